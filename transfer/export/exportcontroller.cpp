#include "transfer/export/exportcontroller.h"

#include "core/logging/logger.h"
#include "core/settings/secureappsettingsrepository.h"
#include "core/settings/secureserversrepository.h"
#include "server/configurators/configuratorbase.h"
#include "server/ssh/sshsession.h"
#include "transfer/keys/vpnkey.h"
#include "transfer/qr/qrcodehelper.h"
#include "transfer/sharelinks/sharelinks.h"

#include <QJsonArray>
#include <QJsonDocument>

using tessaro::ContainerConfig;
using tessaro::DockerContainer;
using tessaro::ErrorCode;
using tessaro::ExportResult;
using tessaro::SelfHostedAdminServerConfig;
namespace Container = tessaro::ContainerEnumNS;
namespace Protocol = tessaro::ProtocolEnumNS;

namespace {

Logger logger(QStringLiteral("ExportController"));

// Every vless link carries this name, whatever the server or the client is called.
const QString kVlessLinkName = QStringLiteral("TessaroVPN");

// The stored config of the container, or the default one of its kind.
ContainerConfig storedOrDefault(const SelfHostedAdminServerConfig &server, DockerContainer container)
{
    if (server.containers.contains(container))
        return server.getContainerConfig(container);
    // Only the name of the kind is given, so everything else is what fromJson yields for missing
    // keys.
    return ContainerConfig::fromJson(
        QJsonObject{{QStringLiteral("container"), tessaro::ContainerProps::containerToString(container)}});
}

// Line ends as other apps expect them: carriage returns dropped and every
// line ended by a line break (a text that ended with one gains another).
QString nativeText(QString text)
{
    // "a\r\nb" becomes "a\nb\n", while "a\n" splits into "a" and an empty line and becomes
    // "a\n\n". An empty text becomes a single line break.
    text.remove(QLatin1Char('\r'));
    QString result;
    for (const QString &line : text.split(QLatin1Char('\n')))
        result += line + QLatin1Char('\n');
    return result;
}

// The compressed server object a vpn:// key and its QR codes carry.
QByteArray keyPayload(const QJsonObject &server)
{
    return VpnKey::compress(QJsonDocument(server).toJson(QJsonDocument::Indented));
}

// A key and its QR series. A key too long for a series is still given, with
// no codes (logged by the QR code helper).
void fillKeyResult(ExportResult &result, const QByteArray &payload)
{
    // The key and the codes are made from the same bytes, so scanning and pasting import the same
    // server object.
    result.config = ExportController::makeVpnKey(payload);
    result.qrCodes = QrCodeHelper::generateQrCodeSeries(payload);
}

// Kinds whose client id generateNativeConfig announces through appendClientRequested.
// generateConnectionConfig does not ask this and goes by the id alone.
bool issuesClientId(tessaro::Proto proto)
{
    return proto == Protocol::OpenVpn || proto == Protocol::WireGuard || proto == Protocol::Twg ||
           proto == Protocol::Xray;
}

// Kinds whose native config is plain text, which generateNativeConfig wraps under the key
// "config". For the others, Xray among them, the text is parsed as a JSON object.
bool hasTextConfig(tessaro::Proto proto)
{
    return proto == Protocol::OpenVpn || proto == Protocol::WireGuard || proto == Protocol::Twg;
}

} // namespace

// The repositories are kept as plain pointers and not deleted here, so they have to outlive the
// controller and its jobs.
ExportController::ExportController(SecureServersRepository *serversRepository,
                                   SecureAppSettingsRepository *appSettingsRepository, QObject *parent)
    : QObject(parent), m_serversRepository(serversRepository), m_appSettingsRepository(appSettingsRepository),
      m_configuratorFactory(&ConfiguratorBase::createConfigurator)
{
}

ExportController::~ExportController()
{
    // The jobs hold a plain pointer to this controller, so the group is closed before any member
    // is destroyed.
    m_tasks.close();
}

void ExportController::cancelExports()
{
    m_tasks.cancelAll();
}

// Closes the same task group as the destructor, but with the caller's time limit, and hands back
// the answer of close.
bool ExportController::endOperations(int timeoutMs)
{
    return m_tasks.close(timeoutMs);
}

// Checks the server on the calling thread. Without a server or complete credentials, work is
// dropped unrun and the future is ready at once with the value failed. The jobs capture only the
// server id and look the server up again, so they see its state at the time they run, not at the
// time they were queued.
template <typename T, typename Work>
QFuture<T> ExportController::onServerQueue(const QString &serverId, Work work, T failed)
{
    const std::optional<SelfHostedAdminServerConfig> server =
        m_serversRepository->selfHostedAdminServerConfig(serverId);
    if (!server || !server->credentials().isComplete())
        return QtFuture::makeReadyFuture(std::move(failed));
    // work takes no argument, so the token stops here. The lambda is mutable so that a work that
    // changes its own captures can be called too.
    return m_tasks.submit(server->credentials(),
                          [work = std::move(work)](const tessaro::CancelToken &) mutable { return work(); });
}

namespace {

// What a future holds when its job could not be queued: the same InternalError the direct calls
// give for an unknown server.
ExportResult failedExport()
{
    ExportResult result;
    result.errorCode = ErrorCode::InternalError;
    return result;
}

} // namespace

QFuture<ExportResult> ExportController::generateConnectionConfigAsync(const QString &serverId,
                                                                      DockerContainer container,
                                                                      const QString &clientName)
{
    // The arguments are references and the job may run after the caller has returned, so the
    // lambda copies them. The other async methods do the same.
    return onServerQueue(
        serverId,
        [this, serverId, container, clientName]() { return generateConnectionConfig(serverId, container, clientName); },
        failedExport());
}

QFuture<ExportResult> ExportController::generateOpenVpnConfigAsync(const QString &serverId, const QString &clientName)
{
    return onServerQueue(
        serverId, [this, serverId, clientName]() { return generateOpenVpnConfig(serverId, clientName); },
        failedExport());
}

QFuture<ExportResult> ExportController::generateWireGuardConfigAsync(const QString &serverId, const QString &clientName)
{
    return onServerQueue(
        serverId, [this, serverId, clientName]() { return generateWireGuardConfig(serverId, clientName); },
        failedExport());
}

QFuture<ExportResult> ExportController::generateTwgConfigAsync(const QString &serverId, DockerContainer container,
                                                               const QString &clientName)
{
    // The container kind is not checked before queueing; generateTwgConfig refuses a wrong one
    // inside the job.
    return onServerQueue(
        serverId,
        [this, serverId, container, clientName]() { return generateTwgConfig(serverId, container, clientName); },
        failedExport());
}

QFuture<ExportResult> ExportController::generateXrayConfigAsync(const QString &serverId, const QString &clientName)
{
    return onServerQueue(
        serverId, [this, serverId, clientName]() { return generateXrayConfig(serverId, clientName); }, failedExport());
}

QFuture<std::pair<ErrorCode, QJsonObject>>
ExportController::generateNativeConfigAsync(const QString &serverId, DockerContainer container,
                                            const ContainerConfig &containerConfig, const QString &clientName)
{
    // Unlike the other exports, this one works on the container config the caller passes in, as it
    // was when the job was queued.
    return onServerQueue(
        serverId,
        [this, serverId, container, containerConfig, clientName]() {
            return generateNativeConfig(serverId, container, containerConfig, clientName);
        },
        std::pair<ErrorCode, QJsonObject>(ErrorCode::InternalError, QJsonObject()));
}

// An empty function brings the built-in factory back, which lets issueClientHere call the member
// without testing it.
void ExportController::setConfiguratorFactory(ConfiguratorFactory factory)
{
    m_configuratorFactory = factory ? std::move(factory) : ConfiguratorFactory(&ConfiguratorBase::createConfigurator);
}

QString ExportController::makeVpnKey(const QByteArray &payload)
{
    return VpnKey::makeVpnKey(payload);
}

QString ExportController::generateSingleQrCode(const QByteArray &bytes)
{
    return QrCodeHelper::singleQrCode(bytes);
}

// The app's own DNS pair. issueClientHere issues with it, while exports carry the pair from
// serverDns, which also weighs in the server and the useTessaroDns setting.
tessaro::DnsSettings ExportController::appDns() const
{
    return {m_appSettingsRepository->getPrimaryDns(), m_appSettingsRepository->getSecondaryDns()};
}

tessaro::DnsSettings ExportController::serverDns(const SelfHostedAdminServerConfig &server) const
{
    const tessaro::DnsSettings app = appDns();
    return server.getDnsSettings(m_appSettingsRepository->useTessaroDns(), app.primaryDns, app.secondaryDns);
}

// Issues a new client and writes it into containerConfig, which is both input and output. A null
// exportDns leaves out the export settings.
ErrorCode ExportController::issueClient(const tessaro::ServerCredentials &credentials, DockerContainer container,
                                        ContainerConfig &containerConfig, const tessaro::DnsSettings *exportDns)
{
    // On the GUI thread nothing may wait for the server: the SSH steps of the
    // configurator are refused there, and what needs none still works.
    if (tessaro::isGuiThread())
        return issueClientHere(credentials, container, containerConfig, exportDns);
    // The job uses the caller's variables by reference, so run must not return while the job is
    // still working. The async methods get here from inside a job of the same group, so run is
    // also called from within one.
    return m_tasks.run(
        "ExportController::issueClient", credentials,
        [&](const tessaro::CancelToken &) {
            return issueClientHere(credentials, container, containerConfig, exportDns);
        },
        ErrorCode::InternalError, ErrorCode::ServerCancelInstallation);
}

ErrorCode ExportController::issueClientHere(const tessaro::ServerCredentials &credentials, DockerContainer container,
                                            ContainerConfig &containerConfig, const tessaro::DnsSettings *exportDns)
{
    const tessaro::Proto proto = tessaro::ContainerProps::defaultProtocol(container);
    // Both live until the end of this call only: the configurator is
    // destroyed before the session it uses.
    auto sshSession = std::make_unique<SshSession>();
    // Declared between the session and the configurator, so it is released after the configurator
    // but while the session still exists.
    const auto cancelWatch = tessaro::ServerTaskGroup::watchSession(*sshSession);
    // The configurator gets a bare pointer to the session and does not keep it alive.
    std::unique_ptr<ConfiguratorBase> configurator = m_configuratorFactory(proto, sshSession.get());
    if (!configurator) {
        logger.error() << "ExportController::issueClient: no configurator for container"
                       << tessaro::ContainerProps::containerToString(container);
        return ErrorCode::InternalError;
    }

    ErrorCode errorCode = ErrorCode::NoError;
    // Failure is told through errorCode, so the returned config may be used only after the check
    // below.
    tessaro::ProtocolConfig issued =
        configurator->createConfig(credentials, container, containerConfig, appDns(), errorCode);
    if (errorCode != ErrorCode::NoError) {
        logger.warning() << "ExportController::issueClient: issuing a client of"
                         << tessaro::ContainerProps::containerToString(container) << "failed with" << int(errorCode);
        return errorCode;
    }
    // The new client has to be in place before applyExportSettings, which receives the whole
    // container config and returns its replacement.
    containerConfig.protocolConfig = std::move(issued);
    if (exportDns)
        containerConfig =
            static_cast<ConfiguratorBase &>(*configurator).applyExportSettings(*exportDns, containerConfig);
    return ErrorCode::NoError;
}

// Issues a client and returns its config as JSON: {"config": text} for OpenVpn, WireGuard and Twg,
// and the parsed object itself for other kinds. Each successful call issues another client.
std::pair<ErrorCode, QJsonObject> ExportController::generateNativeConfig(const QString &serverId,
                                                                         DockerContainer container,
                                                                         const ContainerConfig &containerConfig,
                                                                         const QString &clientName)
{
    // Kinds of service Other have no client to issue. They succeed with an empty object, and as
    // this comes before the server lookup, even an unknown server id gives NoError.
    if (tessaro::ContainerProps::containerService(container) == tessaro::ServiceType::Other)
        return {ErrorCode::NoError, QJsonObject()};

    const tessaro::Proto proto = tessaro::ContainerProps::defaultProtocol(container);
    const std::optional<SelfHostedAdminServerConfig> server =
        m_serversRepository->selfHostedAdminServerConfig(serverId);
    if (!server || !server->credentials().isComplete())
        return {ErrorCode::InternalError, QJsonObject()};

    const tessaro::DnsSettings exportDns = serverDns(*server);
    // issueClient writes into its argument, so it gets a copy and the caller's config stays as it
    // was.
    ContainerConfig config = containerConfig;
    config.container = container;
    const ErrorCode errorCode = issueClient(server->credentials(), container, config, &exportDns);
    if (errorCode != ErrorCode::NoError)
        return {errorCode, QJsonObject()};

    const QString text = config.getNativeConfig();
    QJsonObject native;
    // In the JSON case a text that does not parse as an object ends up as an empty object with
    // NoError, so callers must check for the fields they need.
    if (hasTextConfig(proto))
        native.insert(QStringLiteral("config"), text);
    else
        native = QJsonDocument::fromJson(text.toUtf8()).object();

    if (issuesClientId(proto)) {
        // Without an id there is nothing to list, so no signal is sent. Otherwise it goes out
        // before this method returns, in an async export therefore before the future has its
        // result.
        const QString clientId = config.getClientId();
        if (!clientId.isEmpty())
            emit appendClientRequested(serverId, clientId, clientName, container);
    }
    return {ErrorCode::NoError, native};
}

ExportResult ExportController::generateNativeTextConfig(const QString &serverId, DockerContainer container,
                                                        const QString &clientName, bool qrSeries)
{
    ExportResult result;
    // Needed here only to pick the stored container config; generateNativeConfig looks the server
    // up again and checks the credentials.
    const std::optional<SelfHostedAdminServerConfig> server =
        m_serversRepository->selfHostedAdminServerConfig(serverId);
    if (!server) {
        result.errorCode = ErrorCode::InternalError;
        return result;
    }
    const auto [errorCode, native] =
        generateNativeConfig(serverId, container, storedOrDefault(*server, container), clientName);
    if (errorCode != ErrorCode::NoError) {
        result.errorCode = errorCode;
        return result;
    }
    result.config = nativeText(native.value(QStringLiteral("config")).toString());
    // The codes are made from the normalised text, so a scanned config equals result.config byte
    // for byte.
    const QByteArray bytes = result.config.toUtf8();
    if (qrSeries) {
        result.qrCodes = QrCodeHelper::generateQrCodeSeries(bytes);
    } else {
        const QString code = generateSingleQrCode(bytes);
        // An empty code means that none could be made. The export still succeeds with its text,
        // and qrCodes stays empty.
        if (!code.isEmpty())
            result.qrCodes.append(code);
    }
    return result;
}

ExportResult ExportController::generateOpenVpnConfig(const QString &serverId, const QString &clientName)
{
    // OpenVpn is exported as a series of codes; WireGuard and Twg below get a single one.
    return generateNativeTextConfig(serverId, Container::OpenVpn, clientName, true);
}

ExportResult ExportController::generateWireGuardConfig(const QString &serverId, const QString &clientName)
{
    return generateNativeTextConfig(serverId, Container::WireGuard, clientName, false);
}

ExportResult ExportController::generateTwgConfig(const QString &serverId, DockerContainer container,
                                                 const QString &clientName)
{
    // Several container kinds count as Twg, so the caller names one. Any other kind is refused
    // here, before a client is issued on the server.
    if (!tessaro::ContainerProps::isTwgContainer(container)) {
        ExportResult result;
        result.errorCode = ErrorCode::InternalError;
        return result;
    }
    return generateNativeTextConfig(serverId, container, clientName, false);
}

// Gives the issued client in two forms: the full JSON in config and a vless link in
// nativeConfigString. The link is built from the first user of the first server of the first
// outbound. No QR codes are made.
ExportResult ExportController::generateXrayConfig(const QString &serverId, const QString &clientName)
{
    ExportResult result;
    const std::optional<SelfHostedAdminServerConfig> server =
        m_serversRepository->selfHostedAdminServerConfig(serverId);
    if (!server) {
        result.errorCode = ErrorCode::InternalError;
        return result;
    }
    const auto [errorCode, native] =
        generateNativeConfig(serverId, Container::Xray, storedOrDefault(*server, Container::Xray), clientName);
    if (errorCode != ErrorCode::NoError) {
        result.errorCode = errorCode;
        return result;
    }
    result.config = nativeText(QString::fromUtf8(QJsonDocument(native).toJson(QJsonDocument::Indented)));

    const QJsonArray outbounds = native.value(QStringLiteral("outbounds")).toArray();
    // at(0) on an empty QJsonArray gives an undefined value, which turns into an empty object. The
    // whole chain can thus be read first and checked once below.
    const QJsonObject outbound = outbounds.at(0).toObject();
    const QJsonObject settings = outbound.value(QStringLiteral("settings")).toObject();
    const QJsonObject stream = outbound.value(QStringLiteral("streamSettings")).toObject();
    const QJsonArray vnext = settings.value(QStringLiteral("vnext")).toArray();
    const QJsonObject vnextServer = vnext.at(0).toObject();
    const QJsonArray users = vnextServer.value(QStringLiteral("users")).toArray();
    // By now the client has been issued and config is filled, so callers have to go by errorCode
    // and not by whether there is a text.
    if (outbounds.isEmpty() || vnext.isEmpty() || users.isEmpty()) {
        logger.warning() << "ExportController::generateXrayConfig: the issued client config has no outbound, server "
                            "or user";
        result.errorCode = ErrorCode::InternalError;
        return result;
    }
    const QJsonObject user = users.at(0).toObject();

    ShareLinks::VlessLinkData data;
    data.address = vnextServer.value(QStringLiteral("address")).toString();
    data.port = vnextServer.value(QStringLiteral("port")).toInt(0);
    data.id = user.value(QStringLiteral("id")).toString();
    // Passing the field's present value as the fallback keeps the default of VlessLinkData when
    // the key is missing or not a string. The address and the id become empty instead, and the
    // port becomes 0.
    data.flow = user.value(QStringLiteral("flow")).toString(data.flow);
    data.encryption = user.value(QStringLiteral("encryption")).toString(data.encryption);
    data.network = stream.value(QStringLiteral("network")).toString(data.network);
    data.security = stream.value(QStringLiteral("security")).toString(data.security);
    // The security value decides which settings object is read. With any other value the server
    // name, keys and fingerprint keep their defaults.
    if (data.security == QLatin1String("reality")) {
        const QJsonObject reality = stream.value(QStringLiteral("realitySettings")).toObject();
        data.serverName = reality.value(QStringLiteral("serverName")).toString();
        data.publicKey = reality.value(QStringLiteral("publicKey")).toString();
        data.shortId = reality.value(QStringLiteral("shortId")).toString();
        // Without a fingerprint the link says chrome here, while in the tls branch it gets an
        // empty one.
        data.fingerprint = reality.value(QStringLiteral("fingerprint")).toString(QStringLiteral("chrome"));
        data.spiderX = reality.value(QStringLiteral("spiderX")).toString();
    } else if (data.security == QLatin1String("tls")) {
        const QJsonObject tls = stream.value(QStringLiteral("tlsSettings")).toObject();
        data.serverName = tls.value(QStringLiteral("serverName")).toString();
        data.fingerprint = tls.value(QStringLiteral("fingerprint")).toString();
    }
    result.nativeConfigString = ShareLinks::generateVlessLink(data, kVlessLinkName);
    return result;
}

// Makes a key for the server as a whole. The user name, password and port stay as stored, so
// whoever holds the key gets the access that generateConnectionConfig strips out. Nothing is
// issued and the server is not contacted, so complete credentials are not required.
ExportResult ExportController::generateFullAccessConfig(const QString &serverId)
{
    ExportResult result;
    std::optional<SelfHostedAdminServerConfig> server = m_serversRepository->selfHostedAdminServerConfig(serverId);
    if (!server) {
        result.errorCode = ErrorCode::InternalError;
        return result;
    }
    // Client configs belong to this device and are removed from each container. The loop edits the
    // local copy, so the stored server keeps them.
    for (ContainerConfig &config : server->containers)
        config.clearClientConfig();
    fillKeyResult(result, keyPayload(server->toJson()));
    return result;
}

// Makes a key for one container with a newly issued client and without the server login. The login
// is needed for issuing, so it is cleared only afterwards.
ExportResult ExportController::generateConnectionConfig(const QString &serverId, DockerContainer container,
                                                        const QString &clientName)
{
    ExportResult result;
    std::optional<SelfHostedAdminServerConfig> server = m_serversRepository->selfHostedAdminServerConfig(serverId);
    if (!server || !server->credentials().isComplete()) {
        result.errorCode = ErrorCode::InternalError;
        return result;
    }

    ContainerConfig config = storedOrDefault(*server, container);
    // A container of service Other has no client, but still gets a key with its stored or default
    // config.
    if (tessaro::ContainerProps::containerService(container) != tessaro::ServiceType::Other) {
        config.container = container;
        // No export DNS is passed: the DNS pair travels in the server object instead, as dns1 and
        // dns2.
        const ErrorCode errorCode = issueClient(server->credentials(), container, config, nullptr);
        if (errorCode != ErrorCode::NoError) {
            result.errorCode = errorCode;
            return result;
        }
        const QString clientId = config.getClientId();
        if (!clientId.isEmpty())
            emit appendClientRequested(serverId, clientId, clientName, container);
    }

    // Has to come before the clearing below, because getDnsSettings must see the server as stored,
    // with all its containers.
    const tessaro::DnsSettings dns = serverDns(*server);
    // Both container collections are emptied, so the key describes the requested container and
    // nothing else on the server.
    server->containers.clear();
    server->unknownContainers.clear();
    server->containers.insert(container, config);
    server->defaultContainer = container;
    server->userName.clear();
    server->password.clear();
    server->port = 0;
    // Cleared together with port so that no form of the port stays in the key. Undefined is given
    // explicitly because a default QJsonValue is Null.
    server->unreadablePort = QJsonValue(QJsonValue::Undefined);
    server->dns1 = dns.primaryDns;
    server->dns2 = dns.secondaryDns;
    fillKeyResult(result, keyPayload(server->toJson()));
    return result;
}

// This and the two methods below only pass the request on by signal; the receiver does the work.
// containerIndex is the numeric value of a DockerContainer and is cast as it is.
void ExportController::updateClientManagementModel(const QString &serverId, int containerIndex)
{
    emit updateClientsRequested(serverId, DockerContainer(containerIndex));
}

void ExportController::revokeConfig(int row, const QString &serverId, int containerIndex)
{
    // The signals take the server id first, unlike these methods, which start with the row.
    emit revokeClientRequested(serverId, row, DockerContainer(containerIndex));
}

void ExportController::renameClient(int row, const QString &clientName, const QString &serverId, int containerIndex)
{
    emit renameClientRequested(serverId, row, clientName, DockerContainer(containerIndex));
}
