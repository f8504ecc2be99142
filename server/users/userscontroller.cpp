#include "server/users/userscontroller.h"

#include "core/configs/serverconfig.h"
#include "core/logging/logger.h"
#include "core/settings/secureserversrepository.h"
#include "server/scripts/serverscripts.h"
#include "server/ssh/sshsession.h"

#include <QDateTime>
#include <QJsonDocument>
#include <QJsonParseError>
#include <QJsonValue>
#include <QMutexLocker>
#include <QRegularExpression>
#include <QStringList>

using namespace tessaro;

namespace {

Logger logger(QStringLiteral("UsersController"));

const QLatin1String kClientId("clientId");
const QLatin1String kUserData("userData");
const QLatin1String kClientName("clientName");
const QLatin1String kCreationDate("creationDate");
const QLatin1String kLatestHandshake("latestHandshake");
const QLatin1String kDataReceived("dataReceived");
const QLatin1String kDataSent("dataSent");
const QLatin1String kAllowedIps("allowed_ips");

const QString kTableUploadFailed = QStringLiteral("Failed to upload the clientsTable file to the server");
const QString kUnexpectedContainer = QStringLiteral("Internal error: received unexpected container type");

const QString kXrayServerConfigPath = QStringLiteral("/opt/tessaro/xray/server.json");
const QString kXrayUuidPath = QStringLiteral("/opt/tessaro/xray/xray_uuid.key");
// The server's own certificate in the issued-certificates folder.
const QString kOpenVpnServerCertificate = QStringLiteral("TessaroReq.crt");

bool isWireGuardKind(DockerContainer container)
{
    return container == DockerContainer::WireGuard || container == DockerContainer::Twg ||
           container == DockerContainer::Twg2;
}

bool hasClientTable(DockerContainer container)
{
    return isWireGuardKind(container) || container == DockerContainer::OpenVpn || container == DockerContainer::Xray;
}

QString wireGuardConfigPath(DockerContainer container)
{
    switch (container) {
    case DockerContainer::Twg:
        return QStringLiteral("/opt/tessaro/twg/wg0.conf");
    case DockerContainer::Twg2:
        return QStringLiteral("/opt/tessaro/twg/twg0.conf");
    default:
        return QStringLiteral("/opt/tessaro/wireguard/wg0.conf");
    }
}

QString wireGuardTool(DockerContainer container)
{
    return container == DockerContainer::Twg2 ? QStringLiteral("twg") : QStringLiteral("wg");
}

QString wireGuardInterface(DockerContainer container)
{
    return container == DockerContainer::Twg2 ? QStringLiteral("twg0") : QStringLiteral("wg0");
}

QString now()
{
    return QDateTime::currentDateTime().toString(Qt::TextDate);
}

QByteArray tableText(const QJsonArray &table)
{
    return QJsonDocument(table).toJson(QJsonDocument::Indented);
}

// The first row of the client; -1 when none (an empty id matches no row).
qsizetype rowOf(const QJsonArray &table, const QString &clientId)
{
    if (clientId.isEmpty())
        return -1;
    for (qsizetype i = 0; i < table.size(); ++i) {
        const QJsonValue row = table.at(i);
        if (row.isObject() && row.toObject().value(kClientId).toString() == clientId)
            return i;
    }
    return -1;
}

QString clientIdAt(const QJsonArray &table, qsizetype row)
{
    return table.at(row).toObject().value(kClientId).toString();
}

QJsonObject newRow(const QString &clientId, const QString &clientName)
{
    QJsonObject userData;
    userData.insert(kClientName, clientName);
    QJsonObject row;
    row.insert(kClientId, clientId);
    row.insert(kUserData, userData);
    return row;
}

// Adds a row named "Client <n>" for every id not yet in the table, numbering
// from 0.
void addDiscovered(QJsonArray &table, const QStringList &ids)
{
    int number = 0;
    for (const QString &id : ids) {
        if (id.isEmpty() || rowOf(table, id) >= 0)
            continue;
        table.append(newRow(id, QStringLiteral("Client %1").arg(number++)));
    }
}

ErrorCode runHostCommand(SshSession &session, const ServerCredentials &credentials, DockerContainer container,
                         const QString &command, QString *output = nullptr, const ScriptVars &extraVars = {})
{
    ErrorCode substitution = ErrorCode::NoError;
    const QString script = SshSession::replaceVars(command, genBaseVars(credentials, container) + extraVars,
                                                   ScriptTarget::ShellCommands, &substitution);
    if (substitution != ErrorCode::NoError)
        return substitution;
    QString collected;
    const ErrorCode result = session.runScript(credentials, script, SshSession::lineCollector(collected),
                                               SshSession::lineCollector(collected));
    if (output)
        *output = collected;
    return result;
}

// What follows the first ":" of a status line, trimmed.
QString statusValue(const QString &line)
{
    const qsizetype colon = line.indexOf(u':');
    return colon < 0 ? QString() : line.mid(colon + 1).trimmed();
}

QString shortenedAge(QString age)
{
    static const QList<QPair<QLatin1String, QLatin1String>> units = {
        {QLatin1String(" days"), QLatin1String("d")},    {QLatin1String(" hours"), QLatin1String("h")},
        {QLatin1String(" minutes"), QLatin1String("m")}, {QLatin1String(" seconds"), QLatin1String("s")},
        {QLatin1String(" day"), QLatin1String("d")},     {QLatin1String(" hour"), QLatin1String("h")},
        {QLatin1String(" minute"), QLatin1String("m")},  {QLatin1String(" second"), QLatin1String("s")},
    };
    for (const auto &[longUnit, shortUnit] : units)
        age.replace(longUnit, shortUnit);
    return age;
}

QString withoutSuffix(const QString &text, QLatin1String suffix)
{
    return text.endsWith(suffix) ? text.left(text.size() - suffix.size()).trimmed() : text;
}

// A header line of a WireGuard config section ("[Peer]", "[Interface]").
bool isSectionHeader(QStringView line)
{
    const QStringView trimmed = line.trimmed();
    return trimmed.startsWith(u'[') && trimmed.endsWith(u']');
}

} // namespace

UsersController::UsersController(SecureServersRepository *serversRepository, QObject *parent)
    : QObject(parent), m_serversRepository(serversRepository)
{
}

QJsonArray UsersController::clientsTable() const
{
    QMutexLocker locker(&m_tableMutex);
    return m_clientsTable;
}

QString UsersController::clientsTablePath(DockerContainer container)
{
    if (!hasClientTable(container))
        return {};
    return QStringLiteral("/opt/tessaro/%1/clientsTable").arg(ContainerProps::containerTypeToString(container));
}

bool UsersController::isWireGuardKey(const QString &text)
{
    if (text.size() != 44)
        return false;
    const auto decoded = QByteArray::fromBase64Encoding(text.toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    return decoded.decodingStatus == QByteArray::Base64DecodingStatus::Ok && decoded.decoded.size() == 32 &&
           decoded.decoded.toBase64() == text.toLatin1();
}

bool UsersController::isCertificateName(const QString &text)
{
    static const QRegularExpression name(QStringLiteral("^[A-Za-z0-9_.-]+$"));
    return name.match(text).hasMatch();
}

QList<UsersController::WgShowData> UsersController::parseWgShowOutput(const QString &output)
{
    QList<WgShowData> peers;
    bool inPeer = false;
    for (const QString &line : output.split(u'\n')) {
        if (line.contains(QLatin1String("peer:"))) {
            peers.append(WgShowData{statusValue(line), {}, {}, {}, {}});
            inPeer = true;
            continue;
        }
        if (line.contains(QLatin1String("interface:"))) {
            inPeer = false;
            continue;
        }
        if (!inPeer)
            continue;
        WgShowData &peer = peers.last();
        if (line.contains(QLatin1String("latest handshake:"))) {
            peer.latestHandshake = shortenedAge(statusValue(line));
        } else if (line.contains(QLatin1String("transfer:"))) {
            const QStringList parts = statusValue(line).split(u',');
            peer.dataSent = withoutSuffix(parts.first().trimmed(), QLatin1String(" received"));
            peer.dataReceived = withoutSuffix(parts.last().trimmed(), QLatin1String(" sent"));
        } else if (line.contains(QLatin1String("allowed ips:"))) {
            peer.allowedIps = statusValue(line);
        }
    }
    return peers;
}

bool UsersController::removePeerSection(QString &config, const QString &publicKey)
{
    if (publicKey.isEmpty())
        return false;
    // Offsets of the line starts, and the end of the text.
    QList<qsizetype> starts;
    for (qsizetype position = 0; position < config.size();) {
        starts.append(position);
        const qsizetype lineEnd = config.indexOf(u'\n', position);
        position = lineEnd < 0 ? config.size() : lineEnd + 1;
    }
    starts.append(config.size());

    qsizetype sectionStart = -1;
    bool isPeer = false;
    bool matches = false;
    const auto removeMatchingSection = [&](qsizetype sectionEnd) {
        if (sectionStart < 0 || !isPeer || !matches)
            return false;
        config.remove(sectionStart, sectionEnd - sectionStart);
        return true;
    };
    for (qsizetype i = 0; i + 1 < starts.size(); ++i) {
        const QStringView line = QStringView(config).mid(starts[i], starts[i + 1] - starts[i]).trimmed();
        if (isSectionHeader(line)) {
            if (removeMatchingSection(starts[i]))
                return true;
            sectionStart = starts[i];
            isPeer = line == QLatin1String("[Peer]");
            matches = false;
        } else if (isPeer && !matches) {
            const qsizetype equals = line.indexOf(u'=');
            matches = equals > 0 && line.left(equals).trimmed() == QLatin1String("PublicKey") &&
                      line.mid(equals + 1).trimmed() == publicKey;
        }
    }
    return removeMatchingSection(config.size());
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

ErrorCode UsersController::writeTable(SshSession &session, const ServerCredentials &credentials,
                                      DockerContainer container) const
{
    const QByteArray text = tableText(clientsTable());
    return session.uploadTextFileToContainer(container, credentials, QString::fromUtf8(text),
                                             clientsTablePath(container), libssh::ScpOverwriteMode::Replace);
}

void UsersController::removeRow(const QString &clientId)
{
    QMutexLocker locker(&m_tableMutex);
    const qsizetype row = rowOf(m_clientsTable, clientId);
    if (row >= 0)
        m_clientsTable.removeAt(row);
}

ErrorCode UsersController::updateClients(const QString &serverId, DockerContainer container)
{
    const std::optional<ServerCredentials> credentials = credentialsFor(serverId);
    if (!credentials) {
        logger.error() << "No complete SSH credentials for the server";
        return ErrorCode::InternalError;
    }

    SshSession session;
    ErrorCode errorCode = ErrorCode::NoError;
    const QByteArray stored =
        hasClientTable(container)
            ? session.getTextFileFromContainer(container, *credentials, clientsTablePath(container), errorCode)
            : QByteArray();
    if (errorCode != ErrorCode::NoError) {
        logger.error() << "Failed to get the clientsTable file from the server";
        emit clientsUpdated(QJsonArray());
        return errorCode;
    }

    const QJsonDocument document = QJsonDocument::fromJson(stored);
    QJsonArray table = document.isArray() ? document.array() : QJsonArray();

    ErrorCode result = ErrorCode::NoError;
    if (table.isEmpty()) {
        // The older form: {"<client id>": {"clientName": ...}, ...}.
        if (document.isObject()) {
            const QJsonObject old = document.object();
            for (auto it = old.constBegin(); it != old.constEnd(); ++it)
                table.append(newRow(it.key(), it.value().toObject().value(kClientName).toString()));
        }

        ErrorCode discovery = ErrorCode::NoError;
        if (container == DockerContainer::OpenVpn)
            discovery = discoverOpenVpnClients(session, *credentials, container, table);
        else if (isWireGuardKind(container))
            discovery = discoverWireGuardClients(session, *credentials, container, table);
        else if (container == DockerContainer::Xray)
            discovery = discoverXrayClients(session, *credentials, container, table);
        if (discovery != ErrorCode::NoError) {
            emit clientsUpdated(QJsonArray());
            return discovery;
        }

        {
            QMutexLocker locker(&m_tableMutex);
            m_clientsTable = table;
        }
        if (tableText(table) != stored && hasClientTable(container)) {
            const ErrorCode written = writeTable(session, *credentials, container);
            if (written != ErrorCode::NoError) {
                logger.error() << kTableUploadFailed;
                result = written;
            }
        }
    } else {
        QMutexLocker locker(&m_tableMutex);
        m_clientsTable = table;
    }

    if (isWireGuardKind(container)) {
        QList<WgShowData> peers;
        if (wgShow(session, *credentials, container, peers) == ErrorCode::NoError) {
            QMutexLocker locker(&m_tableMutex);
            for (const WgShowData &peer : std::as_const(peers)) {
                const qsizetype row = rowOf(m_clientsTable, peer.clientId);
                if (row < 0)
                    continue;
                QJsonObject object = m_clientsTable.at(row).toObject();
                QJsonObject userData = object.value(kUserData).toObject();
                const QList<QPair<QLatin1String, QString>> figures = {{kLatestHandshake, peer.latestHandshake},
                                                                      {kDataReceived, peer.dataReceived},
                                                                      {kDataSent, peer.dataSent},
                                                                      {kAllowedIps, peer.allowedIps}};
                for (const auto &[key, value] : figures) {
                    if (!value.isEmpty())
                        userData.insert(key, value);
                }
                object.insert(kUserData, userData);
                m_clientsTable.replace(row, object);
            }
        }
    }

    emit clientsUpdated(clientsTable());
    return result;
}

ErrorCode UsersController::discoverOpenVpnClients(SshSession &session, const ServerCredentials &credentials,
                                                  DockerContainer container, QJsonArray &table) const
{
    QString output;
    const ErrorCode errorCode = runHostCommand(
        session, credentials, container,
        QStringLiteral("sudo docker exec -i $CONTAINER_NAME bash -c 'ls /opt/tessaro/openvpn/pki/issued'"), &output);
    if (errorCode != ErrorCode::NoError) {
        logger.error() << "Failed to retrieve the list of issued certificates on the server";
        return errorCode;
    }
    QStringList ids;
    for (const QString &entry : output.split(u'\n', Qt::SkipEmptyParts)) {
        if (entry == kOpenVpnServerCertificate)
            continue;
        ids.append(entry.endsWith(QLatin1String(".crt")) ? entry.chopped(4) : entry);
    }
    addDiscovered(table, ids);
    return ErrorCode::NoError;
}

ErrorCode UsersController::discoverWireGuardClients(SshSession &session, const ServerCredentials &credentials,
                                                    DockerContainer container, QJsonArray &table) const
{
    ErrorCode errorCode = ErrorCode::NoError;
    const QString config = QString::fromUtf8(
        session.getTextFileFromContainer(container, credentials, wireGuardConfigPath(container), errorCode));
    if (errorCode != ErrorCode::NoError) {
        logger.error() << "Failed to get the wg conf file from the server";
        return errorCode;
    }
    QStringList ids;
    for (const QString &line : config.split(u'\n', Qt::SkipEmptyParts)) {
        const QStringList parts = line.split(QStringLiteral(" = "), Qt::SkipEmptyParts);
        if (parts.size() >= 2 && parts.first() == QLatin1String("PublicKey"))
            ids.append(parts.last().trimmed());
    }
    addDiscovered(table, ids);
    return ErrorCode::NoError;
}

ErrorCode UsersController::readXrayServerConfig(SshSession &session, const ServerCredentials &credentials,
                                                DockerContainer container, QJsonObject &root)
{
    ErrorCode errorCode = ErrorCode::NoError;
    const QByteArray text = session.getTextFileFromContainer(container, credentials, kXrayServerConfigPath, errorCode);
    if (errorCode != ErrorCode::NoError) {
        logger.error() << "Failed to get the xray server config file from the server";
        return errorCode;
    }
    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(text, &parseError);
    if (parseError.error != QJsonParseError::NoError || !document.isObject()) {
        logger.error() << "Failed to parse xray server config JSON";
        return ErrorCode::InternalError;
    }
    root = document.object();
    return ErrorCode::NoError;
}

ErrorCode UsersController::discoverXrayClients(SshSession &session, const ServerCredentials &credentials,
                                               DockerContainer container, QJsonArray &table) const
{
    QJsonObject root;
    if (const ErrorCode errorCode = readXrayServerConfig(session, credentials, container, root);
        errorCode != ErrorCode::NoError)
        return errorCode;
    const QJsonArray inbounds = root.value(QLatin1String("inbounds")).toArray();
    if (!root.contains(QLatin1String("inbounds")) || inbounds.isEmpty()) {
        logger.error() << "Invalid xray server config structure";
        return ErrorCode::InternalError;
    }
    const QJsonObject inbound = inbounds.first().toObject();
    if (!inbound.contains(QLatin1String("settings"))) {
        logger.error() << "Missing settings in xray inbound config";
        return ErrorCode::InternalError;
    }
    const QJsonObject settings = inbound.value(QLatin1String("settings")).toObject();
    if (!settings.contains(QLatin1String("clients"))) {
        logger.error() << "Missing clients in xray settings config";
        return ErrorCode::InternalError;
    }

    QStringList candidates;
    for (const QJsonValue &client : settings.value(QLatin1String("clients")).toArray()) {
        const QJsonObject object = client.toObject();
        if (!object.contains(QLatin1String("id"))) {
            logger.error() << "Missing id in xray client config";
            continue;
        }
        candidates.append(object.value(QLatin1String("id")).toString());
    }

    ErrorCode ownIdError = ErrorCode::NoError;
    const QString ownId =
        QString::fromUtf8(session.getTextFileFromContainer(container, credentials, kXrayUuidPath, ownIdError))
            .remove(u'\n');
    QStringList ids;
    for (const QString &candidate : std::as_const(candidates)) {
        if (candidate != ownId)
            ids.append(candidate);
    }
    addDiscovered(table, ids);
    return ownIdError;
}

ErrorCode UsersController::wgShow(SshSession &session, const ServerCredentials &credentials, DockerContainer container,
                                  QList<WgShowData> &data) const
{
    if (!isWireGuardKind(container))
        return ErrorCode::NoError;
    const QString tool = wireGuardTool(container);
    QString output;
    const ErrorCode errorCode =
        runHostCommand(session, credentials, container,
                       QStringLiteral("sudo docker exec -i $CONTAINER_NAME bash -c '%1 show all'").arg(tool), &output);
    if (errorCode != ErrorCode::NoError) {
        logger.error() << QStringLiteral("Failed to execute %1 show command").arg(tool);
        return errorCode;
    }
    data = parseWgShowOutput(output);
    return ErrorCode::NoError;
}

ErrorCode UsersController::appendClient(const QString &serverId, const QString &clientId, const QString &clientName,
                                        DockerContainer container)
{
    const std::optional<ServerCredentials> credentials = credentialsFor(serverId);
    if (!credentials) {
        logger.error() << "No complete SSH credentials for the server";
        return ErrorCode::InternalError;
    }
    const ErrorCode updated = updateClients(serverId, container);
    if (updated != ErrorCode::NoError)
        return updated;

    QJsonObject row;
    {
        QMutexLocker locker(&m_tableMutex);
        const qsizetype existing = rowOf(m_clientsTable, clientId);
        if (existing >= 0) {
            locker.unlock();
            return renameClient(serverId, int(existing), clientName, container, true);
        }
        row = newRow(clientId, clientName);
        QJsonObject userData = row.value(kUserData).toObject();
        userData.insert(kCreationDate, now());
        row.insert(kUserData, userData);
        m_clientsTable.append(row);
    }

    SshSession session;
    const ErrorCode written = writeTable(session, *credentials, container);
    if (written != ErrorCode::NoError) {
        logger.error() << kTableUploadFailed;
        return written;
    }
    emit clientAdded(row);
    emit clientsUpdated(clientsTable());
    return ErrorCode::NoError;
}

ErrorCode UsersController::renameClient(const QString &serverId, int row, const QString &userName,
                                        DockerContainer container, bool addTimeStamp)
{
    {
        QMutexLocker locker(&m_tableMutex);
        if (row < 0 || row >= m_clientsTable.size()) {
            logger.error() << "Rename of a row outside the clients table:" << row;
            return ErrorCode::InternalError;
        }
    }
    const std::optional<ServerCredentials> credentials = credentialsFor(serverId);
    if (!credentials) {
        logger.error() << "No complete SSH credentials for the server";
        return ErrorCode::InternalError;
    }
    {
        QMutexLocker locker(&m_tableMutex);
        if (row >= m_clientsTable.size())
            return ErrorCode::InternalError;
        QJsonObject object = m_clientsTable.at(row).toObject();
        QJsonObject userData = object.value(kUserData).toObject();
        userData.insert(kClientName, userName);
        if (addTimeStamp)
            userData.insert(kCreationDate, now());
        object.insert(kUserData, userData);
        m_clientsTable.replace(row, object);
    }

    SshSession session;
    const ErrorCode written = writeTable(session, *credentials, container);
    if (written != ErrorCode::NoError) {
        logger.error() << kTableUploadFailed;
        return written;
    }
    if (addTimeStamp)
        emit clientsUpdated(clientsTable());
    else
        emit clientRenamed(row, userName);
    return ErrorCode::NoError;
}

ErrorCode UsersController::renameClient(const QString &serverId, int row, const QString &userName,
                                        DockerContainer container)
{
    return renameClient(serverId, row, userName, container, false);
}

ErrorCode UsersController::revokeClient(const QString &serverId, int index, DockerContainer container)
{
    QString clientId;
    {
        QMutexLocker locker(&m_tableMutex);
        if (index < 0 || index >= m_clientsTable.size()) {
            logger.error() << "Revocation of a row outside the clients table:" << index;
            return ErrorCode::InternalError;
        }
        clientId = clientIdAt(m_clientsTable, index);
    }
    const std::optional<ServerCredentials> credentials = credentialsFor(serverId);
    if (!credentials) {
        logger.error() << "No complete SSH credentials for the server";
        return ErrorCode::InternalError;
    }
    if (!hasClientTable(container)) {
        logger.error() << kUnexpectedContainer;
        return ErrorCode::InternalError;
    }

    SshSession session;
    const ErrorCode errorCode = revokeByKind(clientId, container, *credentials, session);
    if (errorCode != ErrorCode::NoError) {
        emit clientsUpdated(clientsTable());
        emit revokeFinished(errorCode);
        return errorCode;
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
    emit clientsUpdated(clientsTable());
    emit revokeFinished(ErrorCode::NoError);
    return ErrorCode::NoError;
}

ErrorCode UsersController::revokeClient(const QString &serverId, const ContainerConfig &containerConfig,
                                        DockerContainer container)
{
    const std::optional<ServerCredentials> credentials = credentialsFor(serverId);
    if (!credentials) {
        logger.error() << "No complete SSH credentials for the server";
        return ErrorCode::InternalError;
    }
    const ErrorCode updated = updateClients(serverId, container);
    if (updated != ErrorCode::NoError)
        return updated;
    if (!hasClientTable(container)) {
        logger.error() << kUnexpectedContainer;
        return ErrorCode::InternalError;
    }

    const QString clientId = containerConfig.getClientId();
    qsizetype row = -1;
    {
        QMutexLocker locker(&m_tableMutex);
        row = rowOf(m_clientsTable, clientId);
    }
    if (row < 0)
        return ErrorCode::NoError;

    SshSession session;
    const ErrorCode errorCode = revokeByKind(clientId, container, *credentials, session);
    if (errorCode == ErrorCode::NoError) {
        emit adminConfigRevoked(serverId, container);
        emit clientRevoked(int(row));
        emit clientsUpdated(clientsTable());
    }
    return errorCode;
}

ErrorCode UsersController::revokeByKind(const QString &clientId, DockerContainer container,
                                        const ServerCredentials &credentials, SshSession &session)
{
    {
        QMutexLocker locker(&m_tableMutex);
        if (rowOf(m_clientsTable, clientId) < 0) {
            logger.error() << "The client to revoke is not in the clients table";
            return ErrorCode::InternalError;
        }
    }
    if (isWireGuardKind(container))
        return revokeWireGuard(clientId, container, credentials, session);
    if (container == DockerContainer::OpenVpn)
        return revokeOpenVpn(clientId, container, credentials, session);
    if (container == DockerContainer::Xray)
        return revokeXray(clientId, container, credentials, session);
    logger.error() << kUnexpectedContainer;
    return ErrorCode::InternalError;
}

ErrorCode UsersController::revokeOpenVpn(const QString &clientId, DockerContainer container,
                                         const ServerCredentials &credentials, SshSession &session)
{
    // The name goes into a shell command; names from restored or imported
    // tables are not trusted.
    if (!isCertificateName(clientId)) {
        logger.error() << "Refused to revoke a certificate with an invalid name";
        return ErrorCode::InternalError;
    }
    const ErrorCode errorCode = runHostCommand(
        session, credentials, container,
        QStringLiteral("sudo docker exec -i $CONTAINER_NAME bash -c 'cd /opt/tessaro/openvpn ; "
                       "easyrsa revoke $REVOKED_CLIENT_ID ; easyrsa gen-crl ; chmod 666 pki/crl.pem ; "
                       "cp pki/crl.pem .'"),
        nullptr, {ScriptVar{QStringLiteral("$REVOKED_CLIENT_ID"), clientId, ScriptValueKind::Word, false}});
    if (errorCode != ErrorCode::NoError) {
        logger.error() << "Failed to revoke the certificate";
        return errorCode;
    }
    removeRow(clientId);
    const ErrorCode written = writeTable(session, credentials, container);
    if (written != ErrorCode::NoError) {
        logger.error() << kTableUploadFailed;
        return written;
    }
    return ErrorCode::NoError;
}

ErrorCode UsersController::revokeWireGuard(const QString &clientId, DockerContainer container,
                                           const ServerCredentials &credentials, SshSession &session)
{
    // Only a real public key can name the peer to remove.
    if (!isWireGuardKey(clientId)) {
        logger.error() << "Refused to revoke a peer with an invalid public key";
        return ErrorCode::InternalError;
    }
    const QString configPath = wireGuardConfigPath(container);
    ErrorCode errorCode = ErrorCode::NoError;
    QString config = QString::fromUtf8(session.getTextFileFromContainer(container, credentials, configPath, errorCode));
    if (errorCode != ErrorCode::NoError) {
        logger.error() << "Failed to get the wg conf file from the server";
        return errorCode;
    }
    if (!removePeerSection(config, clientId))
        logger.warning() << "The peer to revoke is not in the wg conf file";
    errorCode = session.uploadTextFileToContainer(container, credentials, config, configPath,
                                                  libssh::ScpOverwriteMode::Replace);
    if (errorCode != ErrorCode::NoError) {
        logger.error() << "Failed to upload the wg conf file to the server";
        return errorCode;
    }

    removeRow(clientId);
    errorCode = writeTable(session, credentials, container);
    if (errorCode != ErrorCode::NoError) {
        logger.error() << kTableUploadFailed;
        return errorCode;
    }

    const QString tool = wireGuardTool(container);
    const QString interface = wireGuardInterface(container);
    errorCode = runHostCommand(session, credentials, container,
                               QStringLiteral("sudo docker exec -i $CONTAINER_NAME bash -c "
                                              "'%1 syncconf %2 <(%1-quick strip %3)'")
                                   .arg(tool, interface, configPath));
    if (errorCode != ErrorCode::NoError) {
        logger.error()
            << QStringLiteral("Failed to execute command '%1 syncconf %2' on the server").arg(tool, interface);
        return errorCode;
    }
    return ErrorCode::NoError;
}

ErrorCode UsersController::revokeXray(const QString &clientId, DockerContainer container,
                                      const ServerCredentials &credentials, SshSession &session)
{
    QJsonObject root;
    ErrorCode errorCode = readXrayServerConfig(session, credentials, container, root);
    if (errorCode != ErrorCode::NoError)
        return errorCode;
    if (!root.contains(QLatin1String("inbounds"))) {
        logger.error() << "Missing inbounds in xray config";
        return ErrorCode::InternalError;
    }
    QJsonArray inbounds = root.value(QLatin1String("inbounds")).toArray();
    if (inbounds.isEmpty()) {
        logger.error() << "Empty inbounds array in xray config";
        return ErrorCode::InternalError;
    }
    QJsonObject inbound = inbounds.first().toObject();
    if (!inbound.contains(QLatin1String("settings"))) {
        logger.error() << "Missing settings in xray inbound config";
        return ErrorCode::InternalError;
    }
    QJsonObject settings = inbound.value(QLatin1String("settings")).toObject();
    if (!settings.contains(QLatin1String("clients"))) {
        logger.error() << "Missing clients in xray settings";
        return ErrorCode::InternalError;
    }
    QJsonArray clients = settings.value(QLatin1String("clients")).toArray();
    if (clients.isEmpty()) {
        logger.error() << "Empty clients array in xray config";
        return ErrorCode::InternalError;
    }

    for (qsizetype i = 0; i < clients.size(); ++i) {
        if (clients.at(i).toObject().value(QLatin1String("id")).toString() == clientId) {
            clients.removeAt(i);
            break;
        }
    }
    settings.insert(QLatin1String("clients"), clients);
    inbound.insert(QLatin1String("settings"), settings);
    inbounds.replace(0, inbound);
    root.insert(QLatin1String("inbounds"), inbounds);

    errorCode = session.uploadTextFileToContainer(
        container, credentials, QString::fromUtf8(QJsonDocument(root).toJson(QJsonDocument::Indented)),
        kXrayServerConfigPath, libssh::ScpOverwriteMode::Replace);
    if (errorCode != ErrorCode::NoError) {
        logger.error() << "Failed to upload updated xray config";
        return errorCode;
    }

    removeRow(clientId);
    if (writeTable(session, credentials, container) != ErrorCode::NoError)
        logger.error() << "Failed to upload the clientsTable file";

    errorCode = runHostCommand(session, credentials, container, QStringLiteral("sudo docker restart $CONTAINER_NAME"));
    if (errorCode != ErrorCode::NoError) {
        logger.error() << "Failed to restart xray container";
        return errorCode;
    }
    return ErrorCode::NoError;
}
