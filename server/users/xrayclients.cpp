/*
 * Lists and revokes the clients found in the first inbound of the Xray server config, a JSON file
 * kept inside the container. Discovery and revocation both start from readServerConfig and walk
 * the same path: inbounds, its first entry, settings, clients. Discovery only reads, and hands the
 * ids to the table. Revocation edits copies along that path, uploads the whole config, restarts
 * the container and touches the table last, so the order of its steps decides what a failure
 * leaves behind.
 */
#include "server/users/xrayclients.h"

#include "core/logging/logger.h"
#include "server/ssh/sshsession.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>
#include <QStringList>

namespace tessaro::clients {

namespace {

Logger logger(QStringLiteral("UsersController"));

const QString kServerConfigPath = QStringLiteral("/opt/tessaro/xray/server.json");
const QString kUuidPath = QStringLiteral("/opt/tessaro/xray/xray_uuid.key");

// The container's Xray server config as a JSON object.
ErrorCode readServerConfig(const ServerContainer &target, QJsonObject &root)
{
    QByteArray text;
    bool absent = false;
    // The absent flag is not looked at here: an empty text fails the parse below and ends as
    // InternalError.
    const ErrorCode errorCode = readContainerFile(target, kServerConfigPath, text, absent);
    if (errorCode != ErrorCode::NoError) {
        logger.error() << "Failed to get the xray server config file from the server";
        return errorCode;
    }
    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(text, &parseError);
    // A top-level array parses without an error, so the check for an object is needed too. root is
    // assigned only after both passed; on failure the caller's object stays as it was.
    if (parseError.error != QJsonParseError::NoError || !document.isObject()) {
        logger.error() << "Failed to parse xray server config JSON";
        return ErrorCode::InternalError;
    }
    root = document.object();
    return ErrorCode::NoError;
}

} // namespace

ErrorCode discoverXrayClients(const ServerContainer &target, ClientsTable &table)
{
    QJsonObject root;
    if (const ErrorCode errorCode = readServerConfig(target, root); errorCode != ErrorCode::NoError)
        return errorCode;
    // toArray() turns a missing key or a value of another type into an empty array, so the
    // isEmpty() test also catches "inbounds" being a string or an object.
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

    // An entry without an id is logged and skipped, and the remaining entries still count; the
    // structural errors above end the discovery instead.
    QStringList candidates;
    for (const QJsonValue &client : settings.value(QLatin1String("clients")).toArray()) {
        const QJsonObject object = client.toObject();
        if (!object.contains(QLatin1String("id"))) {
            logger.error() << "Missing id in xray client config";
            continue;
        }
        candidates.append(object.value(QLatin1String("id")).toString());
    }

    // A server without its own id file has no own client to skip.
    QByteArray ownIdBytes;
    bool absent = false;
    const ErrorCode ownIdError = readContainerFile(target, kUuidPath, ownIdBytes, absent);
    // The id file may end with a newline: "abc\n" has to become "abc", or the comparison below
    // would not match the config's id.
    const QString ownId = QString::fromUtf8(ownIdBytes).remove(u'\n');
    QStringList ids;
    for (const QString &candidate : std::as_const(candidates)) {
        if (candidate != ownId)
            ids.append(candidate);
    }
    // The ids go to the table before the result of reading the id file is returned, so a caller
    // can get an error and still have a filled table.
    table.addDiscovered(ids);
    return ownIdError;
}

ErrorCode revokeXrayClient(const ServerContainer &target, const QString &clientId, ClientsTable &table)
{
    QJsonObject root;
    ErrorCode errorCode = readServerConfig(target, root);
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

    // Only the first match is removed, and the loop stops there because removeAt() shifts the
    // later indexes. When nothing matches, the list stays as it is and the steps below still run,
    // so a row whose client has already left the config can be cleared as well.
    for (qsizetype i = 0; i < clients.size(); ++i) {
        if (clients.at(i).toObject().value(QLatin1String("id")).toString() == clientId) {
            clients.removeAt(i);
            break;
        }
    }
    // Qt's JSON types are values: clients, settings and inbound are copies, so the change reaches
    // root only by putting each level back into its parent, from the innermost outwards.
    settings.insert(QLatin1String("clients"), clients);
    inbound.insert(QLatin1String("settings"), settings);
    inbounds.replace(0, inbound);
    root.insert(QLatin1String("inbounds"), inbounds);

    // The whole file is written anew from the parsed object, so its spacing and key order may
    // change while its values stay. If a later step fails, the uploaded config already lacks the
    // client.
    errorCode = target.session.uploadTextFileToContainer(
        target.container, target.credentials, QString::fromUtf8(QJsonDocument(root).toJson(QJsonDocument::Indented)),
        kServerConfigPath, libssh::ScpOverwriteMode::Replace);
    if (errorCode != ErrorCode::NoError) {
        logger.error() << "Failed to upload updated xray config";
        return errorCode;
    }

    // Xray reads its clients when it starts: until the restart went through
    // (its exit status), the client keeps its access and its row stays.
    errorCode = runHostCommand(target, QStringLiteral("sudo docker restart $CONTAINER_NAME"));
    if (errorCode != ErrorCode::NoError) {
        logger.error() << "Failed to restart xray container";
        return errorCode;
    }

    table.remove(clientId);
    // By now the client is out of the config and the container has restarted, so a failed upload
    // of the table file is only logged and the revocation still counts as done.
    if (writeClientsTable(target, table) != ErrorCode::NoError)
        logger.error() << "Failed to upload the clientsTable file";
    return ErrorCode::NoError;
}

} // namespace tessaro::clients
