#include "server/users/userscontroller.h"

#include "core/configs/serverconfig.h"
#include "core/logging/logger.h"
#include "core/settings/secureserversrepository.h"
#include "server/configurators/serverclaim.h"
#include "server/configurators/wireguardfiles.h"
#include "server/ssh/sshsession.h"
#include "server/users/clientstable.h"
#include "server/users/openvpnclients.h"
#include "server/users/wireguardclients.h"
#include "server/users/xrayclients.h"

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

QString tableKey(const QString &serverId, DockerContainer container)
{
    return serverId + u'\n' + ContainerProps::containerToString(container);
}

} // namespace

UsersController::UsersController(SecureServersRepository *serversRepository, QObject *parent)
    : QObject(parent), m_serversRepository(serversRepository)
{
}

QJsonArray UsersController::clientsTable(const QString &serverId, DockerContainer container) const
{
    QMutexLocker locker(&m_tablesMutex);
    return m_tables.value(tableKey(serverId, container));
}

QString UsersController::clientsTablePath(DockerContainer container)
{
    return clients::clientsTablePath(container);
}

void UsersController::remember(const QString &serverId, DockerContainer container, const QJsonArray &rows)
{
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
    if (!needsDiscovery)
        return ErrorCode::NoError;

    if (target.container == DockerContainer::OpenVpn)
        errorCode = clients::discoverOpenVpnClients(target, table);
    else if (wireguard::isWireGuardKind(target.container))
        errorCode = clients::discoverWireGuardClients(target, table);
    else if (target.container == DockerContainer::Xray)
        errorCode = clients::discoverXrayClients(target, table);
    if (errorCode != ErrorCode::NoError)
        return errorCode;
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
        emit clientsUpdated(QJsonArray());
        return result;
    }
    if (wireguard::isWireGuardKind(target.container))
        clients::addWireGuardFigures(target, table);
    remember(serverId, target.container, table.rows());
    emit clientsUpdated(table.rows());
    return result;
}

ErrorCode UsersController::updateClients(const QString &serverId, DockerContainer container)
{
    const std::optional<ServerCredentials> credentials = credentialsFor(serverId);
    if (!credentials) {
        logger.error() << kNoCredentials;
        return ErrorCode::InternalError;
    }
    SshSession session;
    const ServerContainer target{session, *credentials, container};
    const std::unique_ptr<ServerClaim> claim = ServerClaim::acquire(*credentials, container);
    if (!claim) {
        logger.error() << kClaimRefused;
        emit clientsUpdated(QJsonArray());
        return ErrorCode::InternalError;
    }
    ClientsTable table;
    return refresh(serverId, target, table);
}

ErrorCode UsersController::appendClient(const QString &serverId, const QString &clientId, const QString &clientName,
                                        DockerContainer container)
{
    const std::optional<ServerCredentials> credentials = credentialsFor(serverId);
    if (!credentials) {
        logger.error() << kNoCredentials;
        return ErrorCode::InternalError;
    }
    SshSession session;
    const ServerContainer target{session, *credentials, container};
    const std::unique_ptr<ServerClaim> claim = ServerClaim::acquire(*credentials, container);
    if (!claim) {
        logger.error() << kClaimRefused;
        return ErrorCode::InternalError;
    }
    ClientsTable table;
    if (const ErrorCode loaded = refresh(serverId, target, table); loaded != ErrorCode::NoError)
        return loaded;

    const qsizetype existing = table.rowOf(clientId);
    QJsonObject row;
    if (existing >= 0)
        table.rename(existing, clientName, true);
    else
        row = table.append(clientId, clientName);
    // The in-memory table keeps the change even when the write fails.
    remember(serverId, container, table.rows());
    const ErrorCode written = clients::writeClientsTable(target, table);
    if (written != ErrorCode::NoError) {
        logger.error() << kTableUploadFailed;
        return written;
    }
    if (existing < 0)
        emit clientAdded(row);
    emit clientsUpdated(table.rows());
    return ErrorCode::NoError;
}

ErrorCode UsersController::renameClient(const QString &serverId, int row, const QString &userName,
                                        DockerContainer container, bool addTimeStamp)
{
    const ClientsTable shown(clientsTable(serverId, container));
    if (row < 0 || row >= shown.size()) {
        logger.error() << "Rename of a row outside the clients table:" << row;
        return ErrorCode::InternalError;
    }
    const std::optional<ServerCredentials> credentials = credentialsFor(serverId);
    if (!credentials) {
        logger.error() << kNoCredentials;
        return ErrorCode::InternalError;
    }
    const QString clientId = shown.clientIdAt(row);
    SshSession session;
    const ServerContainer target{session, *credentials, container};
    const std::unique_ptr<ServerClaim> claim = ServerClaim::acquire(*credentials, container);
    if (!claim) {
        logger.error() << kClaimRefused;
        return ErrorCode::InternalError;
    }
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
    table.rename(current, userName, addTimeStamp);
    const ErrorCode written = clients::writeClientsTable(target, table);
    if (written != ErrorCode::NoError) {
        logger.error() << kTableUploadFailed;
        return written;
    }
    remember(serverId, container, table.rows());
    if (addTimeStamp || current != row)
        emit clientsUpdated(table.rows());
    else
        emit clientRenamed(row, userName);
    return ErrorCode::NoError;
}

ErrorCode UsersController::renameClient(const QString &serverId, int row, const QString &userName,
                                        DockerContainer container)
{
    return renameClient(serverId, row, userName, container, false);
}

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

ErrorCode UsersController::revokeClient(const QString &serverId, int index, DockerContainer container)
{
    const ClientsTable shown(clientsTable(serverId, container));
    if (index < 0 || index >= shown.size()) {
        logger.error() << "Revocation of a row outside the clients table:" << index;
        return ErrorCode::InternalError;
    }
    const QString clientId = shown.clientIdAt(index);
    const std::optional<ServerCredentials> credentials = credentialsFor(serverId);
    if (!credentials) {
        logger.error() << kNoCredentials;
        return ErrorCode::InternalError;
    }
    if (!clients::hasClientsTable(container)) {
        logger.error() << kUnexpectedContainer;
        return ErrorCode::InternalError;
    }

    const auto failed = [&](ErrorCode errorCode) {
        emit clientsUpdated(clientsTable(serverId, container));
        emit revokeFinished(errorCode);
        return errorCode;
    };
    // An id that cannot name a client goes nowhere near the server.
    if ((container == DockerContainer::OpenVpn && !clients::isCertificateName(clientId)) ||
        (wireguard::isWireGuardKind(container) && !wireguard::isKey(clientId))) {
        logger.error() << "Refused to revoke a client with an invalid id";
        return failed(ErrorCode::InternalError);
    }
    ErrorCode errorCode = ErrorCode::NoError;
    {
        SshSession session;
        const ServerContainer target{session, *credentials, container};
        const std::unique_ptr<ServerClaim> claim = ServerClaim::acquire(*credentials, container);
        if (!claim) {
            logger.error() << kClaimRefused;
            return failed(ErrorCode::InternalError);
        }
        ClientsTable table;
        QByteArray stored;
        errorCode = clients::readClientsTable(target, table, stored);
        if (errorCode != ErrorCode::NoError) {
            logger.error() << "Failed to get the clientsTable file from the server";
            return failed(errorCode);
        }
        errorCode = revokeByKind(target, clientId, table);
        if (errorCode != ErrorCode::NoError)
            return failed(errorCode);
        remember(serverId, container, table.rows());
    }

    const std::optional<SelfHostedAdminServerConfig> server =
        m_serversRepository->selfHostedAdminServerConfig(serverId);
    if (!server) {
        logger.error() << "The server record is gone after the revocation";
        return ErrorCode::InternalError;
    }
    const QString ownId = server->getContainerConfig(container).getClientId().trimmed();
    if (!ownId.isEmpty() && ownId == clientId.trimmed())
        emit adminConfigRevoked(serverId, container);
    emit clientRevoked(index);
    emit clientsUpdated(clientsTable(serverId, container));
    emit revokeFinished(ErrorCode::NoError);
    return ErrorCode::NoError;
}

ErrorCode UsersController::revokeClient(const QString &serverId, const ContainerConfig &containerConfig,
                                        DockerContainer container)
{
    const std::optional<ServerCredentials> credentials = credentialsFor(serverId);
    if (!credentials) {
        logger.error() << kNoCredentials;
        return ErrorCode::InternalError;
    }
    SshSession session;
    const ServerContainer target{session, *credentials, container};
    const std::unique_ptr<ServerClaim> claim = ServerClaim::acquire(*credentials, container);
    if (!claim) {
        logger.error() << kClaimRefused;
        return ErrorCode::InternalError;
    }
    ClientsTable table;
    if (const ErrorCode loaded = refresh(serverId, target, table); loaded != ErrorCode::NoError)
        return loaded;
    if (!clients::hasClientsTable(container)) {
        logger.error() << kUnexpectedContainer;
        return ErrorCode::InternalError;
    }

    const QString clientId = containerConfig.getClientId();
    const qsizetype row = table.rowOf(clientId);
    if (row < 0)
        return ErrorCode::NoError;
    const ErrorCode errorCode = revokeByKind(target, clientId, table);
    if (errorCode == ErrorCode::NoError) {
        remember(serverId, container, table.rows());
        emit adminConfigRevoked(serverId, container);
        emit clientRevoked(int(row));
        emit clientsUpdated(table.rows());
    }
    return errorCode;
}
