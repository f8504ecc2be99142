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
// Every operation runs as one task on the server's queue (ServerQueue), off
// the caller's thread: the ...Async forms return a QFuture with the result,
// and the signals come from the task (queued to receivers on other threads).
// The slots are the blocking forms: they wait for the task and are meant for
// code that already runs on a worker thread; on the GUI thread they are
// refused (101 and a log line). Inside a task the container's claim is held
// from the read of a table to its write, so that the configurators, which
// take the same claim, never interleave with it. The remembered tables are
// only touched under a lock that is never held while waiting for the server.
// Destroying the controller cancels its operations and waits for them within
// a bound.

#include "core/catalogue/containerprops.h"
#include "core/configs/containerconfig.h"
#include "core/configs/servercredentials.h"
#include "core/errorcodes.h"
#include "server/ops/servertaskgroup.h"

#include <QFuture>
#include <QHash>
#include <QJsonArray>
#include <QJsonObject>
#include <QMutex>
#include <QObject>
#include <QString>

#include <functional>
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
    // Cancels the running operations and waits for them within a bound.
    ~UsersController() override;

    // A copy of the table of the server's container last loaded by
    // updateClients, with the changes made since; empty when none was loaded.
    QJsonArray clientsTable(const QString &serverId, tessaro::DockerContainer container) const;

    // The path of the container's table file; empty for kinds without one.
    static QString clientsTablePath(tessaro::DockerContainer container);

    // --- Asynchronous forms, on the server's queue ------------------------
    // The same operations and signals as the slots below; the future gives
    // the result (ServerCancelInstallation when cancelled).
    QFuture<tessaro::ErrorCode> updateClientsAsync(const QString &serverId, tessaro::DockerContainer container);
    QFuture<tessaro::ErrorCode> appendClientAsync(const QString &serverId, const QString &clientId,
                                                  const QString &clientName, tessaro::DockerContainer container);
    QFuture<tessaro::ErrorCode> renameClientAsync(const QString &serverId, int row, const QString &userName,
                                                  tessaro::DockerContainer container, bool addTimeStamp = false);
    QFuture<tessaro::ErrorCode> revokeClientAsync(const QString &serverId, int index,
                                                  tessaro::DockerContainer container);
    QFuture<tessaro::ErrorCode> revokeClientAsync(const QString &serverId,
                                                  const tessaro::ContainerConfig &containerConfig,
                                                  tessaro::DockerContainer container);

    // Cancels every running and queued operation of the controller: the
    // running SSH command's channel is closed. Any thread.
    void cancelOperations();
    // Closes the controller's server operations: no new one starts, the
    // running ones are cancelled and waited for up to timeoutMs; true when
    // none runs any more. For the end of the application.
    bool endOperations(int timeoutMs);

public slots:
    // The blocking forms: for worker threads; refused on the GUI thread.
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
    // The table of the server's container; a list shows it only for the
    // server and container it was read for.
    void clientsUpdated(const QJsonArray &clients, const QString &serverId, tessaro::DockerContainer container);
    void clientAdded(const QJsonObject &client);
    void clientRenamed(int row, const QString &newName, const QString &serverId, tessaro::DockerContainer container);
    void clientRevoked(int row);
    void revokeFinished(tessaro::ErrorCode errorCode);
    void adminConfigRevoked(const QString &serverId, tessaro::DockerContainer container);

private:
    // One operation on one container of one server, run as a task: its own
    // SSH session watched by the task's cancel token and the container's
    // claim; refused is called when the claim cannot be had.
    using ContainerWork = std::function<tessaro::ErrorCode(const tessaro::clients::ServerContainer &target)>;
    QFuture<tessaro::ErrorCode> submit(const QString &serverId, tessaro::DockerContainer container,
                                       ContainerWork work, std::function<void()> refused = {});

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

    // The task bodies.
    tessaro::ErrorCode appendTask(const QString &serverId, const QString &clientId, const QString &clientName,
                                  const tessaro::clients::ServerContainer &target);
    tessaro::ErrorCode renameTask(const QString &serverId, int row, const QString &clientId, const QString &userName,
                                  bool addTimeStamp, const tessaro::clients::ServerContainer &target);
    tessaro::ErrorCode revokeRowTask(const QString &serverId, int index, const QString &clientId,
                                     const tessaro::clients::ServerContainer &target);
    tessaro::ErrorCode revokeOwnTask(const QString &serverId, const QString &clientId,
                                     const tessaro::clients::ServerContainer &target);

    void remember(const QString &serverId, tessaro::DockerContainer container, const QJsonArray &rows);

    SecureServersRepository *m_serversRepository;
    mutable QMutex m_tablesMutex;
    // The tables last loaded, by server id and container.
    QHash<QString, QJsonArray> m_tables;
    // Last, so that it is closed before anything its tasks use goes.
    tessaro::ServerTaskGroup m_tasks;
};
