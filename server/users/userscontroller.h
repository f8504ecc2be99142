#pragma once

// The clients issued on the VPN containers of the user's own servers
// (OpenVPN, WireGuard, both TessaroWG kinds and Xray): listing, registration,
// renames and revocations.
//
// Each container of each server has its own table (see ClientsTable); the
// controller keeps the table last loaded for every server and container, so
// that the row numbers the user interface shows keep their meaning. Every
// change is a read-modify-write of that container's files on the server,
// done while holding the container's claim (ServerClaim), the same one the
// configurators hold while they issue a client: a change never writes back
// what it read before another operation changed it. The per-kind work lives
// in openvpnclients, wireguardclients and xrayclients.
//
// Every slot works synchronously on its caller's thread with an SSH session
// of its own; the user interface calls the revocation by row on a worker of
// the thread pool. The remembered tables are only touched under a lock that
// is never held while waiting for the server.

#include "core/catalogue/containerprops.h"
#include "core/configs/containerconfig.h"
#include "core/configs/servercredentials.h"
#include "core/errorcodes.h"

#include <QHash>
#include <QJsonArray>
#include <QJsonObject>
#include <QMutex>
#include <QObject>
#include <QString>

#include <optional>

class SecureServersRepository;

namespace tessaro::clients {
class ClientsTable;
struct ServerContainer;
} // namespace tessaro::clients

class UsersController : public QObject
{
    Q_OBJECT

public:
    // serversRepository is not owned and must outlive the controller.
    explicit UsersController(SecureServersRepository *serversRepository, QObject *parent = nullptr);

    // A copy of the table of the server's container last loaded by
    // updateClients, with the changes made since; empty when none was loaded.
    QJsonArray clientsTable(const QString &serverId, tessaro::DockerContainer container) const;

    // The path of the container's table file; empty for kinds without one.
    static QString clientsTablePath(tessaro::DockerContainer container);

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
    // Revokes the client of a row of the loaded table of the container.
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

    // Reads the table, builds it from the server's state when empty and
    // writes it then (writeFailed tells a failure of that write from one of
    // the read or the discovery). The caller holds the container's claim.
    static tessaro::ErrorCode loadTable(const tessaro::clients::ServerContainer &target,
                                        tessaro::clients::ClientsTable &table, bool &writeFailed);
    // loadTable, live figures, remembering the table and clientsUpdated.
    tessaro::ErrorCode refresh(const QString &serverId, const tessaro::clients::ServerContainer &target,
                               tessaro::clients::ClientsTable &table);
    // Revocation of one client on the server, by kind; on success the row of
    // the client is gone from the table (and from its file).
    static tessaro::ErrorCode revokeByKind(const tessaro::clients::ServerContainer &target, const QString &clientId,
                                           tessaro::clients::ClientsTable &table);

    void remember(const QString &serverId, tessaro::DockerContainer container, const QJsonArray &rows);

    SecureServersRepository *m_serversRepository;
    mutable QMutex m_tablesMutex;
    // The tables last loaded, by server id and container.
    QHash<QString, QJsonArray> m_tables;
};
