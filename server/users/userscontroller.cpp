/*
 * Loads, extends, renames and revokes the clients of a server's container, and remembers in
 * m_tables the rows last shown. The operations go through submit, which queues a task with its own
 * SSH session and runs the work under the container's claim. The work reads the table from the
 * server again, changes it, and remembers the new rows once the change has succeeded there.
 * Callers name a client by its row in the remembered table; that row is turned into a client id
 * before queueing, since rows can shift meanwhile. Async forms return a future, plain forms wait
 * for it. Tasks and callers share m_tables under m_tablesMutex.
 */
#include "server/users/userscontroller.h"

#include "core/configs/serverconfig.h"
#include "core/logging/logger.h"
#include "core/settings/secureserversrepository.h"
#include "server/configurators/serverclaim.h"
#include "server/configurators/wireguardfiles.h"
#include "server/configurators/wireguardrollback.h"
#include "server/ops/workerthread.h"
#include "server/ssh/sshsession.h"
#include "server/users/clientstable.h"
#include "server/users/openvpnclients.h"
#include "server/users/wireguardclients.h"
#include "server/users/xrayclients.h"

#include <QFuture>
#include <QMutexLocker>

using namespace tessaro;
using tessaro::clients::ClientsTable;
using tessaro::clients::ServerContainer;

namespace {

Logger logger(QStringLiteral("UsersController"));

const QString kTableUploadFailed = QStringLiteral("Failed to upload the clientsTable file to the server");
const QString kUnexpectedContainer = QStringLiteral("Internal error: received unexpected container type");
const QString kNoCredentials = QStringLiteral("No complete SSH credentials for the server");
const QString kClaimRefused = QStringLiteral("The server's container is held by another operation");

// The line feed keeps the two parts apart: without it, "s1" with "2x" and "s12" with "x" would
// share one key.
QString tableKey(const QString &serverId, DockerContainer container)
{
    return serverId + u'\n' + ContainerProps::containerToString(container);
}

} // namespace

// Running tasks consult the repository too (see revokeRowTask), so it has to live as long as they
// do.
UsersController::UsersController(SecureServersRepository *serversRepository, QObject *parent)
    : QObject(parent), m_serversRepository(serversRepository)
{
}

UsersController::~UsersController()
{
    // The operations still running use this controller.
    m_tasks.close();
}

// A task called off while it waits for its claim sends nothing; one called off during its work
// reports ServerCancelInstallation, unless the work still succeeded.
void UsersController::cancelOperations()
{
    m_tasks.cancelAll();
}

bool UsersController::endOperations(int timeoutMs)
{
    return m_tasks.close(timeoutMs);
}

// Looks up the credentials on the calling thread and queues the work with its own copy of them.
// refused runs on the task's thread, and just when the claim could not be had; missing credentials
// or a failed rollback show in the result alone.
QFuture<ErrorCode> UsersController::submit(const QString &serverId, DockerContainer container, ContainerWork work,
                                           std::function<void()> refused)
{
    const std::optional<ServerCredentials> credentials = credentialsFor(serverId);
    if (!credentials) {
        logger.error() << kNoCredentials;
        return QtFuture::makeReadyFuture(ErrorCode::InternalError);
    }
    return m_tasks.submit(*credentials, [credentials = *credentials, container, work = std::move(work),
                                         refused = std::move(refused)](const CancelToken &token) {
        // The order of these locals matters, because they are destroyed in reverse: the claim is
        // released first, then the cancel watch ends, and the session disconnects last. target
        // holds references to the session and to the captured credentials, so the work must not
        // keep it beyond its own run.
        SshSession session;
        const auto cancelWatch = ServerTaskGroup::watchSession(session);
        const ServerContainer target{session, credentials, container};
        // The queue keeps other operations of this client off the server;
        // the claim keeps off the configurators that run outside it.
        const std::unique_ptr<ServerClaim> claim = ServerClaim::acquire(credentials, container);
        // Called off while it waited for the container (at the end of the
        // application, say): nothing more goes to the server.
        if (token.isCancelled())
            return ErrorCode::ServerCancelInstallation;
        // Tested after the cancellation, so that a wait that was called off counts as cancelled
        // and does not trigger the refused callback.
        if (!claim) {
            logger.error() << kClaimRefused;
            if (refused)
                refused();
            return ErrorCode::InternalError;
        }
        // A WireGuard add that could not take its peer back (the server was
        // out of reach) has it taken back first.
        if (wireguard::isWireGuardKind(container)) {
            // Comes before the work, which would otherwise read and change a configuration that
            // still holds the leftover peer. When it fails, the work does not start.
            const ErrorCode restored = wireguard::restorePending(session, credentials, container);
            if (restored != ErrorCode::NoError)
                return token.isCancelled() ? ErrorCode::ServerCancelInstallation : restored;
        }
        const ErrorCode result = work(target);
        // A cancelled command comes back as an SSH error, which is reported as the cancellation it
        // was. A success stays a success, since the change is already on the server.
        return token.isCancelled() && result != ErrorCode::NoError ? ErrorCode::ServerCancelInstallation : result;
    });
}

QJsonArray UsersController::clientsTable(const QString &serverId, DockerContainer container) const
{
    QMutexLocker locker(&m_tablesMutex);
    // A table not loaded yet gives an empty array; the server is not asked.
    return m_tables.value(tableKey(serverId, container));
}

QString UsersController::clientsTablePath(DockerContainer container)
{
    return clients::clientsTablePath(container);
}

void UsersController::remember(const QString &serverId, DockerContainer container, const QJsonArray &rows)
{
    // The lock ends with this function, so a slot called directly by a signal emitted afterwards
    // can call clientsTable without a deadlock.
    QMutexLocker locker(&m_tablesMutex);
    m_tables.insert(tableKey(serverId, container), rows);
}

std::optional<ServerCredentials> UsersController::credentialsFor(const QString &serverId) const
{
    if (!m_serversRepository)
        return std::nullopt;
    const std::optional<SelfHostedAdminServerConfig> server =
        m_serversRepository->selfHostedAdminServerConfig(serverId);
    if (!server)
        return std::nullopt;
    const ServerCredentials credentials = server->credentials();
    if (!credentials.isComplete())
        return std::nullopt;
    return credentials;
}

// Reads the table and, where the file gives no usable rows, rebuilds it from the server's state.
// An error with writeFailed set means that the table in memory is complete and just its storing
// failed; with any other error the table must not be used.
ErrorCode UsersController::loadTable(const ServerContainer &target, ClientsTable &table, bool &writeFailed)
{
    writeFailed = false;
    if (!clients::hasClientsTable(target.container)) {
        table = ClientsTable();
        return ErrorCode::NoError;
    }
    QByteArray stored;
    bool needsDiscovery = false;
    ErrorCode errorCode = clients::readClientsTable(target, table, stored, &needsDiscovery);
    if (errorCode != ErrorCode::NoError) {
        // Nothing is rebuilt or written from a read that failed: the names
        // in the file would be lost.
        logger.error() << "Failed to get the clientsTable file from the server";
        return errorCode;
    }
    // A non-empty array counts as complete: clients that the server knows but the file does not
    // are not looked for.
    if (!needsDiscovery)
        return ErrorCode::NoError;

    // Discovery adds to what fromStored made, so names converted from the older object form are
    // kept.
    if (target.container == DockerContainer::OpenVpn)
        errorCode = clients::discoverOpenVpnClients(target, table);
    else if (wireguard::isWireGuardKind(target.container))
        errorCode = clients::discoverWireGuardClients(target, table);
    else if (target.container == DockerContainer::Xray)
        errorCode = clients::discoverXrayClients(target, table);
    if (errorCode != ErrorCode::NoError)
        return errorCode;
    // Avoids rewriting an unchanged file. With no clients found, a missing file (no bytes) differs
    // from the text "[", line feed, "]", line feed, so an empty table is stored; the next load
    // finds equal bytes and writes nothing.
    if (table.text() != stored) {
        errorCode = clients::writeClientsTable(target, table);
        if (errorCode != ErrorCode::NoError) {
            logger.error() << kTableUploadFailed;
            writeFailed = true;
            return errorCode;
        }
    }
    return ErrorCode::NoError;
}

ErrorCode UsersController::refresh(const QString &serverId, const ServerContainer &target, ClientsTable &table)
{
    bool writeFailed = false;
    const ErrorCode result = loadTable(target, table, writeFailed);
    // A failed write of a rebuilt table is reported, the refresh goes on.
    if (result != ErrorCode::NoError && !writeFailed) {
        // The listeners get an empty list, while the remembered table keeps its earlier rows.
        emit clientsUpdated(QJsonArray(), serverId, target.container);
        return result;
    }
    // The figures come after loadTable's write, so a plain refresh passes them to the listeners
    // without storing them.
    if (wireguard::isWireGuardKind(target.container))
        clients::addWireGuardFigures(target, table);
    remember(serverId, target.container, table.rows());
    emit clientsUpdated(table.rows(), serverId, target.container);
    // Still the write error when storing failed: the rows are shown, but appendTask and
    // revokeOwnTask stop on it.
    return result;
}

QFuture<ErrorCode> UsersController::updateClientsAsync(const QString &serverId, DockerContainer container)
{
    return submit(
        serverId, container,
        [this, serverId](const ServerContainer &target) {
            ClientsTable table;
            return refresh(serverId, target, table);
        },
        [this, serverId, container]() { emit clientsUpdated(QJsonArray(), serverId, container); });
}

ErrorCode UsersController::updateClients(const QString &serverId, DockerContainer container)
{
    return ServerTaskGroup::awaitResult(
        "UsersController::updateClients", [&]() { return updateClientsAsync(serverId, container); },
        ErrorCode::InternalError, ErrorCode::ServerCancelInstallation);
}

QFuture<ErrorCode> UsersController::appendClientAsync(const QString &serverId, const QString &clientId,
                                                      const QString &clientName, DockerContainer container)
{
    // The arguments are captured by value, because the caller may have returned before the task
    // runs.
    return submit(serverId, container, [this, serverId, clientId, clientName](const ServerContainer &target) {
        return appendTask(serverId, clientId, clientName, target);
    });
}

ErrorCode UsersController::appendClient(const QString &serverId, const QString &clientId, const QString &clientName,
                                        DockerContainer container)
{
    return ServerTaskGroup::awaitResult(
        "UsersController::appendClient", [&]() { return appendClientAsync(serverId, clientId, clientName, container); },
        ErrorCode::InternalError, ErrorCode::ServerCancelInstallation);
}

ErrorCode UsersController::appendTask(const QString &serverId, const QString &clientId, const QString &clientName,
                                      const ServerContainer &target)
{
    ClientsTable table;
    // The full refresh is needed before a row is added. Appending to a missing table without
    // discovery would store a one-row array, which later loads take as complete, and the server's
    // other clients would stay unlisted.
    if (const ErrorCode loaded = refresh(serverId, target, table); loaded != ErrorCode::NoError)
        return loaded;

    // A known id is renamed and stamped anew instead of getting a second row; clientAdded is then
    // not emitted.
    const qsizetype existing = table.rowOf(clientId);
    QJsonObject row;
    if (existing >= 0)
        table.rename(existing, clientName, true);
    else
        row = table.append(clientId, clientName);
    // The table shown changes only once the server holds the change.
    const ErrorCode written = clients::writeClientsTable(target, table);
    if (written != ErrorCode::NoError) {
        logger.error() << kTableUploadFailed;
        return written;
    }
    remember(serverId, target.container, table.rows());
    if (existing < 0)
        emit clientAdded(row);
    emit clientsUpdated(table.rows(), serverId, target.container);
    return ErrorCode::NoError;
}

QFuture<ErrorCode> UsersController::renameClientAsync(const QString &serverId, int row, const QString &userName,
                                                      DockerContainer container, bool addTimeStamp)
{
    // The row number refers to the table shown at the moment of the call, so it is checked and
    // turned into an id here and not in the task.
    const ClientsTable shown(clientsTable(serverId, container));
    if (row < 0 || row >= shown.size()) {
        logger.error() << "Rename of a row outside the clients table:" << row;
        return QtFuture::makeReadyFuture(ErrorCode::InternalError);
    }
    return submit(serverId, container,
                  [this, serverId, row, clientId = shown.clientIdAt(row), userName,
                   addTimeStamp](const ServerContainer &target) {
                      return renameTask(serverId, row, clientId, userName, addTimeStamp, target);
                  });
}

ErrorCode UsersController::renameClient(const QString &serverId, int row, const QString &userName,
                                        DockerContainer container, bool addTimeStamp)
{
    return ServerTaskGroup::awaitResult(
        "UsersController::renameClient",
        [&]() { return renameClientAsync(serverId, row, userName, container, addTimeStamp); }, ErrorCode::InternalError,
        ErrorCode::ServerCancelInstallation);
}

ErrorCode UsersController::renameClient(const QString &serverId, int row, const QString &userName,
                                        DockerContainer container)
{
    return renameClient(serverId, row, userName, container, false);
}

ErrorCode UsersController::renameTask(const QString &serverId, int row, const QString &clientId,
                                      const QString &userName, bool addTimeStamp, const ServerContainer &target)
{
    // The row is found again in the table as the server holds it now.
    ClientsTable table;
    QByteArray stored;
    if (const ErrorCode read = clients::readClientsTable(target, table, stored); read != ErrorCode::NoError) {
        logger.error() << "Failed to get the clientsTable file from the server";
        return read;
    }
    const qsizetype current = table.rowOf(clientId);
    if (current < 0) {
        logger.error() << "The client to rename is no longer in the clients table";
        return ErrorCode::InternalError;
    }
    // The row was just found in this same table, so rename cannot fail here.
    table.rename(current, userName, addTimeStamp);
    const ErrorCode written = clients::writeClientsTable(target, table);
    if (written != ErrorCode::NoError) {
        logger.error() << kTableUploadFailed;
        return written;
    }
    remember(serverId, target.container, table.rows());
    // clientRenamed carries a row and a name, which is enough only if the row has not moved and
    // the date is unchanged. If the view showed the client at row 3 and it is now at row 2, the
    // signal would rename the wrong entry, so the whole table is sent.
    if (addTimeStamp || current != row)
        emit clientsUpdated(table.rows(), serverId, target.container);
    else
        emit clientRenamed(row, userName, serverId, target.container);
    return ErrorCode::NoError;
}

// Checks that the client is listed before anything on the server changes. The function of each
// kind is relied on to withdraw the access and store the shortened table, as revokeOpenVpnClient
// does; the callers here just remember the result.
ErrorCode UsersController::revokeByKind(const ServerContainer &target, const QString &clientId, ClientsTable &table)
{
    if (table.rowOf(clientId) < 0) {
        logger.error() << "The client to revoke is not in the clients table";
        return ErrorCode::InternalError;
    }
    if (wireguard::isWireGuardKind(target.container))
        return clients::revokeWireGuardClient(target, clientId, table);
    if (target.container == DockerContainer::OpenVpn)
        return clients::revokeOpenVpnClient(target, clientId, table);
    if (target.container == DockerContainer::Xray)
        return clients::revokeXrayClient(target, clientId, table);
    logger.error() << kUnexpectedContainer;
    return ErrorCode::InternalError;
}

QFuture<ErrorCode> UsersController::revokeClientAsync(const QString &serverId, int index, DockerContainer container)
{
    const ClientsTable shown(clientsTable(serverId, container));
    if (index < 0 || index >= shown.size()) {
        logger.error() << "Revocation of a row outside the clients table:" << index;
        return QtFuture::makeReadyFuture(ErrorCode::InternalError);
    }
    const QString clientId = shown.clientIdAt(index);
    // submit looks the credentials up again, so a server record removed in between is still
    // caught.
    if (!credentialsFor(serverId)) {
        logger.error() << kNoCredentials;
        return QtFuture::makeReadyFuture(ErrorCode::InternalError);
    }
    if (!clients::hasClientsTable(container)) {
        logger.error() << kUnexpectedContainer;
        return QtFuture::makeReadyFuture(ErrorCode::InternalError);
    }
    return submit(
        serverId, container,
        [this, serverId, index, clientId](const ServerContainer &target) {
            return revokeRowTask(serverId, index, clientId, target);
        },
        [this, serverId, container]() {
            // Same signals in the same order as failed in revokeRowTask, so a listener waiting for
            // revokeFinished also hears of a refused claim.
            emit clientsUpdated(clientsTable(serverId, container), serverId, container);
            emit revokeFinished(ErrorCode::InternalError);
        });
}

ErrorCode UsersController::revokeClient(const QString &serverId, int index, DockerContainer container)
{
    return ServerTaskGroup::awaitResult(
        "UsersController::revokeClient", [&]() { return revokeClientAsync(serverId, index, container); },
        ErrorCode::InternalError, ErrorCode::ServerCancelInstallation);
}

ErrorCode UsersController::revokeRowTask(const QString &serverId, int index, const QString &clientId,
                                         const ServerContainer &target)
{
    const DockerContainer container = target.container;
    // Sends the remembered rows and not the local table: revokeOpenVpnClient, for one, removes the
    // row before its write, so after a failed write the local table already lacks a client that
    // the file still lists.
    const auto failed = [&](ErrorCode errorCode) {
        emit clientsUpdated(clientsTable(serverId, container), serverId, container);
        emit revokeFinished(errorCode);
        return errorCode;
    };
    // An id that cannot name a client goes nowhere near the server.
    if ((container == DockerContainer::OpenVpn && !clients::isCertificateName(clientId)) ||
        (wireguard::isWireGuardKind(container) && !wireguard::isKey(clientId))) {
        logger.error() << "Refused to revoke a client with an invalid id";
        return failed(ErrorCode::InternalError);
    }
    ClientsTable table;
    QByteArray stored;
    // Read without discovery: a client missing from the file makes revokeByKind fail before it
    // touches the server.
    ErrorCode errorCode = clients::readClientsTable(target, table, stored);
    if (errorCode != ErrorCode::NoError) {
        logger.error() << "Failed to get the clientsTable file from the server";
        return failed(errorCode);
    }
    errorCode = revokeByKind(target, clientId, table);
    if (errorCode != ErrorCode::NoError)
        return failed(errorCode);
    // Remembered before the server record is looked up, so the revoked row is gone from m_tables
    // even when that record is too.
    remember(serverId, container, table.rows());

    // The repository cannot be null here: credentialsFor gives nothing without one, and submit
    // then queues no task.
    const std::optional<SelfHostedAdminServerConfig> server =
        m_serversRepository->selfHostedAdminServerConfig(serverId);
    if (!server) {
        logger.error() << "The server record is gone after the revocation";
        return ErrorCode::InternalError;
    }
    // Tells whether the revoked client is the one in this application's own stored configuration.
    // Both ids are trimmed, so "abc" followed by a line feed still matches "abc"; an empty own id
    // matches nothing.
    const QString ownId = server->getContainerConfig(container).getClientId().trimmed();
    if (!ownId.isEmpty() && ownId == clientId.trimmed())
        emit adminConfigRevoked(serverId, container);
    emit clientRevoked(index);
    emit clientsUpdated(table.rows(), serverId, container);
    emit revokeFinished(ErrorCode::NoError);
    return ErrorCode::NoError;
}

// Revokes the client named in the given configuration instead of a shown row. The id is copied out
// before queueing, so the configuration need not outlive the call.
QFuture<ErrorCode> UsersController::revokeClientAsync(const QString &serverId, const ContainerConfig &containerConfig,
                                                      DockerContainer container)
{
    return submit(serverId, container,
                  [this, serverId, clientId = containerConfig.getClientId()](const ServerContainer &target) {
                      return revokeOwnTask(serverId, clientId, target);
                  });
}

ErrorCode UsersController::revokeClient(const QString &serverId, const ContainerConfig &containerConfig,
                                        DockerContainer container)
{
    return ServerTaskGroup::awaitResult(
        "UsersController::revokeClient", [&]() { return revokeClientAsync(serverId, containerConfig, container); },
        ErrorCode::InternalError, ErrorCode::ServerCancelInstallation);
}

ErrorCode UsersController::revokeOwnTask(const QString &serverId, const QString &clientId,
                                         const ServerContainer &target)
{
    ClientsTable table;
    if (const ErrorCode loaded = refresh(serverId, target, table); loaded != ErrorCode::NoError)
        return loaded;
    // refresh succeeds with an empty table for kinds without one, so without this check the
    // missing row below would report success.
    if (!clients::hasClientsTable(target.container)) {
        logger.error() << kUnexpectedContainer;
        return ErrorCode::InternalError;
    }
    const qsizetype row = table.rowOf(clientId);
    // A client that is not listed has nothing left to revoke, so this counts as success.
    if (row < 0)
        return ErrorCode::NoError;
    const ErrorCode errorCode = revokeByKind(target, clientId, table);
    if (errorCode == ErrorCode::NoError) {
        remember(serverId, target.container, table.rows());
        emit adminConfigRevoked(serverId, target.container);
        // The row was taken before the removal, so it matches the table that refresh has just
        // sent. The full table follows, and the outcome reaches the caller through the result,
        // without revokeFinished.
        emit clientRevoked(int(row));
        emit clientsUpdated(table.rows(), serverId, target.container);
    }
    return errorCode;
}
