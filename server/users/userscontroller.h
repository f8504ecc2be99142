#pragma once

// The table of the clients issued on a VPN container of one of the user's own
// servers (OpenVPN, WireGuard, both TessaroWG kinds and Xray).
//
// The table is a JSON array kept inside the container in
// "/opt/tessaro/<type>/clientsTable"; each row is
// {"clientId": id, "userData": {"clientName": ..., "creationDate": ...}}.
// The controller builds it from the server's real state when the file is
// missing or empty (issued OpenVPN certificates, WireGuard peers, Xray
// clients), converts the older object form, adds live WireGuard figures,
// registers, renames and revokes clients on the server.
//
// Every slot works synchronously on its caller's thread with an SSH session
// of its own (the SSH work itself waits off the thread, see SshSession). The
// user interface calls the revocation by row on a worker of the thread pool,
// the other slots on the GUI thread. The in-memory table is only touched
// under a lock that is never held while waiting for the server, so calls
// from two threads never change it at the same time; a row that a
// revocation removes is found again by its client id.

#include "core/catalogue/containerprops.h"
#include "core/configs/containerconfig.h"
#include "core/configs/servercredentials.h"
#include "core/errorcodes.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QMutex>
#include <QObject>
#include <QString>

#include <optional>

class SecureServersRepository;
class SshSession;

class UsersController : public QObject
{
    Q_OBJECT

public:
    // One peer of the WireGuard status output.
    struct WgShowData
    {
        QString clientId; // the peer's public key
        QString latestHandshake;
        QString dataReceived; // what the client received: the server's sent figure
        QString dataSent;     // what the client sent: the server's received figure
        QString allowedIps;

        bool operator==(const WgShowData &) const = default;
    };

    // serversRepository is not owned and must outlive the controller.
    explicit UsersController(SecureServersRepository *serversRepository, QObject *parent = nullptr);

    // A copy of the table last loaded by updateClients, with the changes
    // made since.
    QJsonArray clientsTable() const;

    // The path of the container's table file; empty for kinds without one.
    static QString clientsTablePath(tessaro::DockerContainer container);

    // The peers of "wg show all" output. Lines are paired by the peer block
    // that holds them: a peer that never completed a handshake has no
    // handshake and transfer lines and keeps those fields empty. Handshake
    // ages get shortened units ("1 minute, 5 seconds ago" -> "1m, 5s ago").
    static QList<WgShowData> parseWgShowOutput(const QString &output);

    // Removes from a WireGuard server config the first [Peer] section that
    // holds the line "PublicKey = <publicKey>"; every other byte of the text
    // stays as it was. False (text unchanged) when there is no such peer.
    static bool removePeerSection(QString &config, const QString &publicKey);

    // Whether the text is a WireGuard public key (base64 of 32 bytes).
    static bool isWireGuardKey(const QString &text);
    // Whether the text may name a client certificate in a server command:
    // non-empty, letters, digits, "_", "." and "-" only.
    static bool isCertificateName(const QString &text);

public slots:
    // Loads the container's table from the server, fills it from the server's
    // state when empty, adds live WireGuard figures; emits clientsUpdated.
    tessaro::ErrorCode updateClients(const QString &serverId, tessaro::DockerContainer container);
    // Registers a newly issued client; an id already in the table is renamed
    // with a new time stamp instead.
    tessaro::ErrorCode appendClient(const QString &serverId, const QString &clientId, const QString &clientName,
                                    tessaro::DockerContainer container);
    tessaro::ErrorCode renameClient(const QString &serverId, int row, const QString &userName,
                                    tessaro::DockerContainer container, bool addTimeStamp);
    tessaro::ErrorCode renameClient(const QString &serverId, int row, const QString &userName,
                                    tessaro::DockerContainer container);
    // Revokes the client of a row of the loaded table.
    tessaro::ErrorCode revokeClient(const QString &serverId, int index, tessaro::DockerContainer container);
    // Revokes the client whose id the config's client part holds (the
    // administrator's own client); 0 when the table has no such client.
    tessaro::ErrorCode revokeClient(const QString &serverId, const tessaro::ContainerConfig &containerConfig,
                                    tessaro::DockerContainer container);

signals:
    void clientsUpdated(const QJsonArray &clients);
    void clientAdded(const QJsonObject &client);
    void clientRenamed(int row, const QString &newName);
    void clientRevoked(int row);
    void revokeFinished(tessaro::ErrorCode errorCode);
    void adminConfigRevoked(const QString &serverId, tessaro::DockerContainer container);

private:
    // The server's SSH credentials when they are complete.
    std::optional<tessaro::ServerCredentials> credentialsFor(const QString &serverId) const;

    // Discovery of the clients on the server; adds rows to table.
    tessaro::ErrorCode discoverOpenVpnClients(SshSession &session, const tessaro::ServerCredentials &credentials,
                                              tessaro::DockerContainer container, QJsonArray &table) const;
    tessaro::ErrorCode discoverWireGuardClients(SshSession &session, const tessaro::ServerCredentials &credentials,
                                                tessaro::DockerContainer container, QJsonArray &table) const;
    tessaro::ErrorCode discoverXrayClients(SshSession &session, const tessaro::ServerCredentials &credentials,
                                           tessaro::DockerContainer container, QJsonArray &table) const;
    // The container's Xray server config as a JSON object.
    static tessaro::ErrorCode readXrayServerConfig(SshSession &session, const tessaro::ServerCredentials &credentials,
                                                   tessaro::DockerContainer container, QJsonObject &root);

    tessaro::ErrorCode wgShow(SshSession &session, const tessaro::ServerCredentials &credentials,
                              tessaro::DockerContainer container, QList<WgShowData> &data) const;

    // Revocation of one client on the server, by kind; on success the row of
    // the client is gone from the table (and from its file).
    tessaro::ErrorCode revokeByKind(const QString &clientId, tessaro::DockerContainer container,
                                    const tessaro::ServerCredentials &credentials, SshSession &session);
    tessaro::ErrorCode revokeOpenVpn(const QString &clientId, tessaro::DockerContainer container,
                                     const tessaro::ServerCredentials &credentials, SshSession &session);
    tessaro::ErrorCode revokeWireGuard(const QString &clientId, tessaro::DockerContainer container,
                                       const tessaro::ServerCredentials &credentials, SshSession &session);
    tessaro::ErrorCode revokeXray(const QString &clientId, tessaro::DockerContainer container,
                                  const tessaro::ServerCredentials &credentials, SshSession &session);

    // Writes the current table to the container's file.
    tessaro::ErrorCode writeTable(SshSession &session, const tessaro::ServerCredentials &credentials,
                                  tessaro::DockerContainer container) const;
    // Removes the first row of the client from the in-memory table.
    void removeRow(const QString &clientId);

    SecureServersRepository *m_serversRepository;
    mutable QMutex m_tableMutex;
    QJsonArray m_clientsTable;
};
