/*
 * Adds a client to an Xray server that runs in a container and returns the matching client
 * configuration. createConfig drives this: the server's JSON file is read over SSH, a new client
 * id is appended to its first inbound, the file is written back and the container restarted, and
 * the id then goes into the client's JSON, with the public key and short id where REALITY is used.
 * Reading, changing and restarting happen under one claim, so that adds do not overwrite each
 * other. Apart from that, applyLocalSettings prepares a finished configuration for this machine
 * without the server.
 */
#include "server/configurators/xrayconfigurator.h"

#include "core/configs/xraydefaults.h"
#include "core/logging/logger.h"
#include "server/configurators/serverclaim.h"
#include "server/install/servercommand.h"
#include "server/ops/servertaskgroup.h"
#include "server/scripts/serverscripts.h"
#include "server/ssh/sshsession.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QUuid>

#include <atomic>

using namespace tessaro;

namespace {

Logger logger(QStringLiteral("XrayConfigurator"));

const QString kServerConfigPath = QStringLiteral("/opt/tessaro/xray/server.json");
const QString kPublicKeyPath = QStringLiteral("/opt/tessaro/xray/xray_public.key");
const QString kShortIdPath = QStringLiteral("/opt/tessaro/xray/xray_short_id.key");
constexpr int kKeyReadTries = 3;

// One value for the whole process, atomic so that it can be changed while a key read runs on
// another thread.
std::atomic<int> keyRetryDelayMs{500};

QString siteOrDefault(const XrayServerConfig &server)
{
    return server.site.isEmpty() ? QString(xrayDefaultCamouflageSite) : server.site;
}

QString errorText(ErrorCode code)
{
    return QString::number(int(code));
}

} // namespace

XrayConfigurator::XrayConfigurator(SshSession *sshSession, QObject *parent)
    : ConfiguratorBase(sshSession, parent)
{
}

int XrayConfigurator::realityKeyRetryDelayMs()
{
    return keyRetryDelayMs.load();
}

void XrayConfigurator::setRealityKeyRetryDelayMs(int delayMs)
{
    keyRetryDelayMs.store(qMax(0, delayMs));
}

// errorCode is written on failure and left alone on success, so the caller must set it to NoError
// beforehand. Every failure returns an empty XrayProtocolConfig.
ProtocolConfig XrayConfigurator::createConfig(const ServerCredentials &credentials, DockerContainer container,
                                              const ContainerConfig &containerConfig, const DnsSettings &dns,
                                              ErrorCode &errorCode)
{
    const XrayProtocolConfig *record = containerConfig.getXrayProtocolConfig();
    if (!record) {
        logger.error() << "No XrayProtocolConfig found";
        errorCode = ErrorCode::InternalError;
        return XrayProtocolConfig{};
    }
    // A third-party profile that has its client part is returned as it stands; no client is added
    // to its server, just as applyServerSettings skips such a record.
    if (record->serverConfig.isThirdPartyConfig && record->hasClientConfig()) {
        logger.info() << "Xray createConfig: returning existing third-party client config without server SSH";
        return *record;
    }

    QString clientId;
    const ErrorCode applied = applyServerSettings(credentials, container, *record, dns, clientId);
    // An empty id counts as a failure even with NoError, which is how a third-party record without
    // a client id ends: a configuration without an id could not identify itself to the server.
    if (applied != ErrorCode::NoError || clientId.isEmpty()) {
        logger.error() << "Failed to prepare server config";
        errorCode = applied != ErrorCode::NoError ? applied : ErrorCode::InternalError;
        return XrayProtocolConfig{};
    }

    QString publicKey;
    QString shortId;
    // applyServerSettings has read these files once already, as a check before it changed the
    // server; this read fetches the values for the client.
    if (record->serverConfig.security == QLatin1String("reality")) {
        const ErrorCode keys = readRealityKeyFiles(container, credentials, publicKey, shortId);
        if (keys != ErrorCode::NoError) {
            errorCode = keys;
            return XrayProtocolConfig{};
        }
    }
    return buildClientProtocolConfig(credentials.hostName, record->serverConfig, clientId, publicKey, shortId);
}

// The configuration comes in by value, so the caller's own copy is not changed. fillDnsVars runs
// first, and adaptLocalClientConfig then parses and rewrites the text it leaves.
ProtocolConfig XrayConfigurator::applyLocalSettings(const ConnectionSettings &settings, ProtocolConfig protocolConfig)
{
    fillDnsVars(settings.dns(), protocolConfig);
    adaptLocalClientConfig(protocolConfig);
    return protocolConfig;
}

// Adds one client to the server's file and restarts the container. clientId is cleared at the
// start and set as the last step, so an id means that the restart went through; the exception is a
// third-party record, whose stored id is returned without contacting the server.
ErrorCode XrayConfigurator::applyServerSettings(const ServerCredentials &credentials, DockerContainer container,
                                                const XrayProtocolConfig &record, const DnsSettings &dns,
                                                QString &clientId)
{
    clientId.clear();
    const XrayServerConfig &server = record.serverConfig;
    if (server.isThirdPartyConfig) {
        logger.info() << "Xray applyServerSettings: skipped (third-party/native profile)";
        if (record.clientConfig)
            clientId = record.clientConfig->clientId;
        return ErrorCode::NoError;
    }

    logger.info() << "Xray applyServerSettings: start" << QStringLiteral("container=%1").arg(int(container))
                  << QStringLiteral("host=%1").arg(credentials.hostName)
                  << QStringLiteral("transport=%1").arg(server.transport)
                  << QStringLiteral("security=%1").arg(server.security)
                  << QStringLiteral("port=%1").arg(server.port) << "appendClient=1";

    if (!m_sshSession) {
        logger.error() << "Xray applyServerSettings: no SSH session";
        return ErrorCode::InternalError;
    }

    // Both values are dropped here. Reading them before the claim and the upload makes missing
    // keys fail while the server is still unchanged; otherwise a client could be added whose
    // configuration cannot be completed.
    if (server.security == QLatin1String("reality")) {
        QString publicKey;
        QString shortId;
        const ErrorCode keys = readRealityKeyFiles(container, credentials, publicKey, shortId);
        if (keys != ErrorCode::NoError) {
            logger.error() << "Xray applyServerSettings: readRealityKeyFiles failed, error=" + errorText(keys);
            return keys;
        }
    }

    // From here until the restart the file is ours.
    const std::unique_ptr<ServerClaim> claim = ServerClaim::acquire(credentials, container);
    // The claim lives until this function returns, by whichever path. Two overlapping adds would
    // both start from the same text, and the later upload would drop the client of the earlier
    // one.
    if (!claim) {
        logger.error() << "Xray applyServerSettings: another client is being added to this server's config";
        return ErrorCode::InternalError;
    }

    ErrorCode readError = ErrorCode::NoError;
    const QByteArray text = m_sshSession->getTextFileFromContainer(container, credentials, kServerConfigPath, readError);
    if (readError != ErrorCode::NoError) {
        logger.error() << "Xray applyServerSettings: getTextFileFromContainer failed, error=" + errorText(readError)
                       << "path=" + kServerConfigPath;
        return readError;
    }
    logger.info() << QStringLiteral("Xray applyServerSettings: read server config, bytes=%1").arg(text.size());

    const QJsonDocument document = QJsonDocument::fromJson(text);
    // The checks from here down to "settings" come before the first change, so a file of another
    // shape stays on the server as it was.
    if (!document.isObject()) {
        logger.error() << "Failed to parse server config JSON";
        return ErrorCode::XrayServerConfigInvalid;
    }
    QJsonObject root = document.object();
    if (!root.contains(QStringLiteral("inbounds"))) {
        logger.error() << "Server config missing 'inbounds' field";
        return ErrorCode::XrayServerConfigInvalid;
    }
    QJsonArray inbounds = root.value(QStringLiteral("inbounds")).toArray();
    if (inbounds.isEmpty()) {
        logger.error() << "Server config has empty 'inbounds' array";
        return ErrorCode::XrayServerConfigInvalid;
    }
    QJsonObject inbound = inbounds.at(0).toObject();
    if (!inbound.contains(QStringLiteral("settings"))) {
        logger.error() << "Inbound missing 'settings' field";
        return ErrorCode::XrayServerConfigInvalid;
    }

    inbound.insert(QStringLiteral("streamSettings"),
                   buildServerStreamSettings(server, inbound.value(QStringLiteral("streamSettings")).toObject()));
    if (!server.port.isEmpty())
        inbound.insert(QStringLiteral("port"), server.port.toInt());

    QJsonObject settings = inbound.value(QStringLiteral("settings")).toObject();
    // A missing list reads as an empty array, so the first client creates it; existing entries are
    // kept and the new one goes behind them.
    QJsonArray clients = settings.value(QStringLiteral("clients")).toArray();
    const QString newClientId = QUuid::createUuid().toString(QUuid::WithoutBraces);
    QJsonObject client{{QStringLiteral("id"), newClientId}};
    if (!server.flow.isEmpty())
        client.insert(QStringLiteral("flow"), server.flow);
    clients.append(client);
    settings.insert(QStringLiteral("clients"), clients);
    inbound.insert(QStringLiteral("settings"), settings);
    // The JSON classes hand out copies, so the changed list is put back step by step, up to the
    // root that is uploaded. Inbounds after the first go back unchanged.
    inbounds[0] = inbound;
    root.insert(QStringLiteral("inbounds"), inbounds);

    const ErrorCode uploaded = uploadServerConfigAndRestart(credentials, container, dns, root);
    if (uploaded != ErrorCode::NoError) {
        logger.error() << "Xray applyServerSettings: upload/restart failed, error=" + errorText(uploaded);
        return uploaded;
    }
    logger.info() << "Xray applyServerSettings: server config uploaded and container restarted";
    logger.info() << "Xray applyServerSettings: done";
    clientId = newClientId;
    return ErrorCode::NoError;
}

// The generated settings are used as they are unless the security is REALITY. There the section
// already on the server is the base, so that entries the record does not know, such as key
// material, survive; losing them would cut off the clients issued so far.
QJsonObject XrayConfigurator::buildServerStreamSettings(const XrayServerConfig &serverConfig,
                                                        const QJsonObject &currentStreamSettings)
{
    QJsonObject stream = buildStreamSettings(serverConfig);
    if (serverConfig.security != QLatin1String("reality"))
        return stream;

    const QJsonObject generated = stream.value(QStringLiteral("realitySettings")).toObject();
    const QJsonObject existing = currentStreamSettings.value(QStringLiteral("realitySettings")).toObject();
    QJsonObject reality = existing.isEmpty() ? generated : existing;
    reality.insert(QStringLiteral("fingerprint"), generated.value(QStringLiteral("fingerprint")));
    QString serverName = serverConfig.sni;
    if (serverName.isEmpty())
        serverName = siteOrDefault(serverConfig);
    reality.insert(QStringLiteral("serverNames"), QJsonArray{serverName});
    // An existing dest is kept; a missing one is made from the site with the HTTPS port appended.
    if (!reality.contains(QStringLiteral("dest")))
        reality.insert(QStringLiteral("dest"), siteOrDefault(serverConfig) + QStringLiteral(":443"));
    stream.insert(QStringLiteral("realitySettings"), reality);
    return stream;
}

// An empty file counts as a failed try, just like a read error. With 3 tries and the initial delay
// of 500 ms there are at most two pauses, about one second of waiting besides the reads. On
// failure text is left empty. The caller must have checked m_sshSession.
ErrorCode XrayConfigurator::readKeyFile(DockerContainer container, const ServerCredentials &credentials,
                                        const QString &path, QString &text)
{
    for (int attempt = 1; attempt <= kKeyReadTries; ++attempt) {
        ErrorCode error = ErrorCode::NoError;
        text = QString::fromUtf8(m_sshSession->getTextFileFromContainer(container, credentials, path, error));
        // Line ends are removed before the test for empty text, so "abc" with a newline gives
        // "abc", and a file holding just a newline is tried again.
        text.remove(u'\n');
        text.remove(u'\r');
        if (error == ErrorCode::NoError && !text.isEmpty())
            return ErrorCode::NoError;
        if (error == ErrorCode::SshInterruptedError) {
            // The session was cancelled or destroyed: no point in trying on.
            text.clear();
            break;
        }
        // The pause between tries ends at once when the operation is
        // cancelled (the token of the server task that runs it).
        if (attempt < kKeyReadTries && ServerTaskGroup::current().waitForCancel(realityKeyRetryDelayMs()))
            break;
    }
    text.clear();
    logger.error() << "Xray readRealityKeyFiles: failed path=" + path;
    return ErrorCode::XrayRealityKeysReadFailed;
}

// Succeeds when both files were read. If the second one fails, publicKey is already filled, so
// callers must go by the return code.
ErrorCode XrayConfigurator::readRealityKeyFiles(DockerContainer container, const ServerCredentials &credentials,
                                                QString &publicKey, QString &shortId)
{
    publicKey.clear();
    shortId.clear();
    if (!m_sshSession) {
        logger.error() << "Xray readRealityKeyFiles: failed path=" + kPublicKeyPath;
        return ErrorCode::XrayRealityKeysReadFailed;
    }
    const ErrorCode publicKeyRead = readKeyFile(container, credentials, kPublicKeyPath, publicKey);
    if (publicKeyRead != ErrorCode::NoError)
        return publicKeyRead;
    return readKeyFile(container, credentials, kShortIdPath, shortId);
}

// Runs under the claim taken in applyServerSettings. The upload comes first, since the restart is
// what loads the file; after a failed upload the container is not restarted.
ErrorCode XrayConfigurator::uploadServerConfigAndRestart(const ServerCredentials &credentials,
                                                         DockerContainer container, const DnsSettings &dns,
                                                         const QJsonObject &root)
{
    const QString text = QString::fromUtf8(QJsonDocument(root).toJson(QJsonDocument::Indented));
    const ErrorCode uploaded = m_sshSession->uploadTextFileToContainer(container, credentials, text,
                                                                       kServerConfigPath,
                                                                       libssh::ScpOverwriteMode::Replace);
    if (uploaded != ErrorCode::NoError) {
        logger.error() << "Failed to upload updated config";
        return uploaded;
    }

    // A command whose variables could not be filled is not run; the substitution error is returned
    // in place of the restart's result.
    ErrorCode substituted = ErrorCode::NoError;
    const QString command =
        SshSession::replaceVars(QStringLiteral("sudo docker restart $CONTAINER_NAME"),
                                genBaseVars(credentials, container, dns.primaryDns, dns.secondaryDns),
                                ScriptTarget::ShellCommands, &substituted);
    // Xray reads its clients when it starts: the restart's exit status says
    // whether the server serves the new client.
    const ErrorCode restarted =
        substituted != ErrorCode::NoError
            ? substituted
            : runServerCommand("XrayConfigurator::uploadServerConfigAndRestart", *m_sshSession, credentials, command);
    if (restarted != ErrorCode::NoError)
        logger.error() << "Failed to restart container";
    return restarted;
}
