// InstallController: installing onto new and stored servers, and the scan of a
// server for containers installed outside the application.

#include "server/install/installcontroller.h"

#include "core/catalogue/protocolprops.h"
#include "core/logging/logger.h"
#include "core/settings/secureappsettingsrepository.h"
#include "core/settings/secureserversrepository.h"
#include "core/utils/utils.h"
#include "server/configurators/configuratorbase.h"
#include "server/install/installhelpers.h"
#include "server/install/outputrules.h"
#include "server/installers/installerbase.h"
#include "server/installers/openvpninstaller.h"
#include "server/installers/serviceinstallers.h"
#include "server/installers/wireguardinstallers.h"
#include "server/installers/xrayinstaller.h"
#include "server/scripts/serverscripts.h"
#include "server/ssh/sshsession.h"

#include <QDeadlineTimer>
#include <QMetaObject>
#include <QPointer>
#include <QPromise>
#include <QRegularExpression>
#include <QSysInfo>
#include <QThread>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>

using namespace tessaro;
using namespace tessaro::installdetail;

namespace {

// Finds out which containers run on a server, installs the requested one when it is absent, issues
// a client config for what was found, and stores the result in the server's record. The listing of
// running containers becomes a map from container kind to config, and three tasks carry that map
// on: one creates a server record, one extends a stored record, one scans without installing. A
// client config has to be issued before its container enters a record. Where one container fails
// and others succeed, the others are stored and the task still returns the first failure, so an
// error code does not mean that nothing was stored.
const Logger logger(QStringLiteral("InstallController"));

} // namespace

// Turns the output of docker ps into configs: two expressions read the name, port and transport
// from a line, and the container's installer then reads the remaining settings. Entries are added
// to the map without clearing it first, so after a failure it may hold those gathered before it.
// docker ps without -a lists running containers, so a stopped one is not found.
ErrorCode InstallController::getAlreadyInstalledContainers(const ServerCredentials &credentials,
                                                           QMap<DockerContainer, ContainerConfig> &installed,
                                                           SshSession &session)
{
    // A server without Docker has no containers; a listing that fails
    // (sudo refused, the daemon stopped) is a failure, not a server without
    // containers.
    const SshSession::CommandOutcome listing = session.runCommand(
        credentials,
        QStringLiteral("command -v docker >/dev/null 2>&1 || exit 0; sudo docker ps --format '{{.Names}} {{.Ports}}'"));
    // A session error comes first, because the exit status and text mean something only when the
    // command actually ran.
    if (listing.error != ErrorCode::NoError)
        return listing.error;
    if (listing.exitStatus != 0)
        return commandFailure("InstallController::getAlreadyInstalledContainers", credentials, listing.text());
    const QString &output = listing.output;

    // The listed port and transport seed the default config, which the installer then fills from
    // the container. A ServerContainerMissingError is tolerated, and the container is then entered
    // with the config as it stands after that call. If two lines name the same kind, the later one
    // replaces the earlier.
    const auto handle = [&](DockerContainer container, int port, TransportProto transport) -> ErrorCode {
        std::unique_ptr<InstallerBase> installer(createInstaller(container));
        ContainerConfig config = InstallerBase::defaultContainerConfig(container, port, transport);
        const ErrorCode result = installer->extractConfigFromContainer(container, credentials, &session, config);
        if (result != ErrorCode::NoError && result != ErrorCode::ServerContainerMissingError)
            return result;
        installed[container] = config;
        return ErrorCode::NoError;
    };

    // Empty output, as on a server without Docker, gives no lines and so ends in NoError with
    // nothing added.
    for (const QString &line : output.split(u'\n', Qt::SkipEmptyParts)) {
        // The published form is tried first, so a line that fits both expressions is read by that
        // one.
        for (const QRegularExpression *expression : {&publishedPortExpression(), &unpublishedPortExpression()}) {
            const QRegularExpressionMatch match = expression->match(line);
            if (!match.hasMatch())
                continue;
            const DockerContainer container = ContainerProps::containerFromString(match.captured(1));
            if (container == DockerContainer::None || ContainerProps::isUnsupportedContainer(container)) {
                // A known-shaped line of a kind this version does not serve.
                if (expression == &publishedPortExpression())
                    break;
                continue;
            }
            // toInt gives 0 for a capture that is empty or not a number, so handle can receive
            // port 0.
            const ErrorCode result = handle(container, match.captured(2).toInt(),
                                            ProtocolProps::transportProtoFromString(match.captured(3)));
            // One unreadable container ends the whole scan, so that a partial list is not taken
            // for the server's full state.
            if (result != ErrorCode::NoError)
                return result;
            break;
        }
    }
    return ErrorCode::NoError;
}

// The config is generated before the setup that uses it, and it is written to the caller's object
// even if the setup then fails. Callers should use it only after NoError.
ErrorCode InstallController::installNewContainerTask(const ServerCredentials &credentials, DockerContainer container,
                                                     int port, TransportProto transportProto, ContainerConfig &config)
{
    {
        std::unique_ptr<InstallerBase> installer(createInstaller(container));
        config = installer->generateConfig(container, port, transportProto);
    }
    return setupContainerTask(credentials, container, config, false);
}

// Asks the configurator for the protocol's client config and puts it into config. Service
// containers return NoError with config untouched, so callers store them without a client. On a
// failure config also keeps its earlier protocolConfig.
ErrorCode InstallController::generateAdminConfig(DockerContainer container, const ServerCredentials &credentials,
                                                 ContainerConfig &config, SshSession &session, bool ownServer)
{
    if (isServiceContainer(container))
        return ErrorCode::NoError;
    std::unique_ptr<ConfiguratorBase> configurator;
    if (m_configuratorFactory)
        configurator = m_configuratorFactory(ContainerProps::defaultProtocol(container), &session);
    // Reached both when no factory is set and when the factory returns nothing for this protocol.
    if (!configurator) {
        logger.warning() << "no configurator issues client configs of" << ContainerProps::containerToString(container);
        return ErrorCode::InternalError;
    }
    // Without a settings repository the DNS settings keep their default-constructed values.
    DnsSettings dns;
    if (m_appSettingsRepository) {
        dns.primaryDns = m_appSettingsRepository->getPrimaryDns();
        dns.secondaryDns = m_appSettingsRepository->getSecondaryDns();
    }
    ErrorCode error = ErrorCode::NoError;
    // The failure comes back through the last argument, not the return value. The result therefore
    // waits in a local until error has been checked.
    ProtocolConfig issued = configurator->createConfig(credentials, container, config, dns, error);
    if (error != ErrorCode::NoError)
        return error;
    config.protocolConfig = std::move(issued);
    // Issued here, on a server whose credentials the user typed here: this
    // config may run as the user's own. On a server that came in a key, a file
    // or a backup, the server's files and the record's extra client lines come
    // from whoever sent it.
    if (ownServer && m_appSettingsRepository)
        m_appSettingsRepository->rememberIssuedConfig(ContainerProps::containerToString(container),
                                                      config.getNativeConfig());
    return ErrorCode::NoError;
}

// Returns this container's own result, while firstFailure collects the outcome of the caller's
// whole loop. If three containers give NoError, A and B in turn, firstFailure ends as A and B is
// only logged. The caller must start it at NoError.
ErrorCode InstallController::issueAdminConfigNotingFailure(const char *operation, DockerContainer container,
                                                           const ServerCredentials &credentials,
                                                           ContainerConfig &config, SshSession &session, bool ownServer,
                                                           ErrorCode &firstFailure)
{
    const ErrorCode error = generateAdminConfig(container, credentials, config, session, ownServer);
    if (error != ErrorCode::NoError) {
        logger.warning() << QString::fromLatin1(operation) + QStringLiteral(": no client for")
                         << ContainerProps::containerToString(container) << "error" << int(error);
        if (firstFailure == ErrorCode::NoError)
            firstFailure = error;
    }
    return error;
}

// On success the map holds what the scan found plus the requested container, so it is not empty.
// wasContainerInstalled is assigned only once the scan has succeeded, so it says nothing when the
// scan fails.
ErrorCode InstallController::scanAndInstall(const ServerCredentials &credentials, DockerContainer container, int port,
                                            TransportProto transportProto, bool &wasContainerInstalled,
                                            QMap<DockerContainer, ContainerConfig> &installed)
{
    {
        SshSession session;
        // Declared after the session, so it is destroyed before the session it watches.
        const auto cancelWatch = ServerTaskGroup::watchSession(session);
        ErrorCode error = getAlreadyInstalledContainers(credentials, installed, session);
        // The rule table selects this code when a sudo command's output says that Docker's client
        // cannot connect to the daemon. The scan is repeated once; a second failure is returned.
        if (error == ErrorCode::ContainerRuntimeServiceNotRunning) {
            // Docker is installed but its daemon is stopped (after a reboot
            // of a server that does not start it, say): the installation's
            // Docker step starts it, as it would for the installation
            // itself, and the scan then sees the containers the daemon has.
            logger.info() << "InstallController::scanAndInstall: Docker's daemon is stopped; it is started first";
            // The scan only adds entries, so any left by the failed attempt must go before it is
            // repeated.
            installed.clear();
            error = installDockerWorker(credentials, container, session);
            if (error == ErrorCode::NoError)
                error = getAlreadyInstalledContainers(credentials, installed, session);
        }
        if (error != ErrorCode::NoError)
            return error;
    }
    wasContainerInstalled = false;
    // A container already on the server is taken as it is, and the requested port and transport
    // are ignored. Asked for 443 while the listing shows 8443, nothing is installed and the config
    // starts from 8443.
    if (!installed.contains(container)) {
        ContainerConfig config;
        const ErrorCode error = installNewContainerTask(credentials, container, port, transportProto, config);
        if (error != ErrorCode::NoError)
            return error;
        installed[container] = config;
        wasContainerInstalled = true;
    }
    return ErrorCode::NoError;
}

// Scans and installs, issues the clients, then creates one record for all of them. newServerId is
// written once the record is stored, which can happen even when the returned code is a failure, so
// the caller has to look at both.
ErrorCode InstallController::installServerTask(const ServerCredentials &credentials, DockerContainer container,
                                               int port, TransportProto transportProto, bool &wasContainerInstalled,
                                               QString *newServerId, QList<DockerContainer> *failedContainers)
{
    QMap<DockerContainer, ContainerConfig> installed;
    ErrorCode error = scanAndInstall(credentials, container, port, transportProto, wasContainerInstalled, installed);
    if (error != ErrorCode::NoError)
        return error;

    // A container whose client cannot be issued does not cost the others:
    // the server is stored with those that have their client, and the first
    // failure is reported.
    QMap<DockerContainer, ContainerConfig> containers;
    ErrorCode firstFailure = ErrorCode::NoError;
    {
        SshSession session;
        const auto cancelWatch = ServerTaskGroup::watchSession(session);
        for (auto it = installed.cbegin(); it != installed.cend(); ++it) {
            ContainerConfig config = it.value();
            error = issueAdminConfigNotingFailure("InstallController::installServer", it.key(), credentials, config,
                                                  session, true, firstFailure);
            if (error != ErrorCode::NoError) {
                // A cancel is not one container's failure: it ends the task before any record is
                // created.
                if (ServerTaskGroup::current().isCancelled())
                    return error;
                if (failedContainers)
                    failedContainers->append(it.key());
                continue;
            }
            containers.insert(it.key(), config);
        }
    }
    // The map from the scan was not empty, so no containers here means that all of them failed and
    // firstFailure holds an error.
    if (containers.isEmpty())
        return firstFailure;

    SelfHostedAdminServerConfig record = newServerRecord(credentials);
    record.containers = containers;
    // If the requested container got no client, the lowest key in enum order becomes the default.
    // firstKey needs a map that is not empty, which the check above ensures.
    record.defaultContainer = containers.contains(container) ? container : containers.firstKey();
    const QString serverId = addServer(record.toJson());
    if (serverId.isEmpty()) {
        logger.warning() << "InstallController::installServer: the new server could not be stored";
        return ErrorCode::InternalError;
    }
    if (m_appSettingsRepository)
        m_appSettingsRepository->rememberOwnServer(serverId);
    if (newServerId)
        *newServerId = serverId;
    // Clients are announced here rather than in the loop above because the server's id exists only
    // after addServer.
    for (auto it = containers.cbegin(); it != containers.cend(); ++it)
        emitClientAppend(serverId, it.key(), it.value());
    return firstFailure;
}

// Adds to a stored server the requested container and others found beside it. Each is stored as
// soon as its client is issued, so a later failure or cancel leaves the earlier ones in the
// record.
ErrorCode InstallController::installContainerTask(const QString &serverId, DockerContainer container, int port,
                                                  TransportProto transportProto, bool &wasContainerInstalled,
                                                  QList<DockerContainer> *failedContainers)
{
    const auto stored = adminServer(serverId);
    if (!stored)
        return ErrorCode::InternalError;
    const ServerCredentials credentials = stored->credentials();

    QMap<DockerContainer, ContainerConfig> installed;
    ErrorCode error = scanAndInstall(credentials, container, port, transportProto, wasContainerInstalled, installed);
    if (error != ErrorCode::NoError)
        return error;

    SshSession session;

    const auto cancelWatch = ServerTaskGroup::watchSession(session);
    ErrorCode firstFailure = ErrorCode::NoError;
    for (auto it = installed.cbegin(); it != installed.cend(); ++it) {
        // The record as it is now: containers stored meanwhile stay.
        auto record = adminServer(serverId, false);
        if (!record)
            return ErrorCode::InternalError;
        // A config the record already holds wins over the one found on the server, and no second
        // client is issued for it.
        if (record->getContainerConfig(it.key()).container != DockerContainer::None)
            continue;
        ContainerConfig config = it.value();
        // The others are still stored; the first failure is reported.
        error = issueAdminConfigNotingFailure("InstallController::installContainer", it.key(), credentials, config,
                                              session, isOwnServer(serverId), firstFailure);
        if (error != ErrorCode::NoError) {
            if (ServerTaskGroup::current().isCancelled())
                return error;
            if (failedContainers)
                failedContainers->append(it.key());
            continue;
        }
        emitClientAppend(serverId, it.key(), config);
        record->setContainerConfig(it.key(), config);
        if (!storeServer(serverId, record->toJson(), ServerConfigType::SelfHostedAdmin))
            return ErrorCode::InternalError;
    }
    return firstFailure;
}

// Stores a server without scanning it or installing anything. An empty id tells the caller that
// storing failed.
QString InstallController::addEmptyServer(const ServerCredentials &credentials)
{
    SelfHostedAdminServerConfig record = newServerRecord(credentials);
    const QString serverId = addServer(record.toJson());
    if (serverId.isEmpty())
        logger.warning() << "InstallController::addEmptyServer: the server could not be stored";
    else if (m_appSettingsRepository)
        m_appSettingsRepository->rememberOwnServer(serverId);
    return serverId;
}

// Servers are the same when host name and port both match; the user name is not compared. One host
// on ports 22 and 2222 therefore counts as two servers. serverIndex is -1 when there is no match.
bool InstallController::isServerAlreadyExists(const ServerCredentials &credentials, int &serverIndex) const
{
    const int count = m_serversRepository->serversCount();
    for (int i = 0; i < count; ++i) {
        const auto record = m_serversRepository->selfHostedAdminServerConfig(m_serversRepository->serverIdAt(i));
        // Skipped entries still count in i, so serverIndex is a position in the whole repository,
        // not among the admin servers.
        if (!record || !record->credentials().isComplete())
            continue;
        if (record->hostName == credentials.hostName && record->port == credentials.port) {
            serverIndex = i;
            return true;
        }
    }
    serverIndex = -1;
    return false;
}

// The caller owns the returned object; the callers here put it straight into a unique_ptr. The
// result is not null, since kinds without an installer of their own get the base class.
InstallerBase *InstallController::createInstaller(DockerContainer container)
{
    switch (container) {
    case DockerContainer::TorWebSite:
        return new TorInstaller();
    case DockerContainer::Sftp:
        return new SftpInstaller();
    case DockerContainer::Socks5Proxy:
        return new Socks5Installer();
    case DockerContainer::MtProxy:
        return new MtProxyInstaller();
    case DockerContainer::Telemt:
        return new TelemtInstaller();
    case DockerContainer::Twg:
    case DockerContainer::Twg2:
        return new TwgInstaller();
    case DockerContainer::WireGuard:
        return new WireguardInstaller();
    case DockerContainer::OpenVpn:
        return new OpenVpnInstaller();
    case DockerContainer::Xray:
    case DockerContainer::SSXray:
        return new XrayInstaller();
    default:
        return new InstallerBase();
    }
}

// Adds containers found on the server to the record without installing any. Unlike
// installContainerTask it reads the record once and writes it once at the end, so a cancel midway
// stores nothing.
ErrorCode InstallController::scanServerForInstalledContainersTask(const QString &serverId,
                                                                  QList<DockerContainer> *failedContainers)
{
    auto record = adminServer(serverId);
    if (!record)
        return ErrorCode::InternalError;
    const ServerCredentials credentials = record->credentials();

    SshSession session;

    const auto cancelWatch = ServerTaskGroup::watchSession(session);
    QMap<DockerContainer, ContainerConfig> found;
    ErrorCode error = getAlreadyInstalledContainers(credentials, found, session);
    if (error != ErrorCode::NoError)
        return error;

    QMap<DockerContainer, ContainerConfig> containers = record->containers;
    DockerContainer defaultContainer = record->defaultContainer;
    bool changed = false;
    ErrorCode firstFailure = ErrorCode::NoError;
    // Kept aside until the loop ends, so a cancelled scan announces no clients.
    QList<QPair<DockerContainer, ContainerConfig>> appended;
    for (auto it = found.cbegin(); it != found.cend(); ++it) {
        // The scan only adds: a stored container keeps its config, and one missing from the
        // listing stays in the record.
        if (containers.contains(it.key()))
            continue;
        ContainerConfig config = it.value();
        // The others found are still stored; the first failure is reported.
        error = issueAdminConfigNotingFailure("InstallController::scanServerForInstalledContainers", it.key(),
                                              credentials, config, session, isOwnServer(serverId), firstFailure);
        if (error != ErrorCode::NoError) {
            if (ServerTaskGroup::current().isCancelled())
                return error;
            if (failedContainers)
                failedContainers->append(it.key());
            continue;
        }
        appended.append({it.key(), config});
        containers.insert(it.key(), config);
        // A default the record already has is kept. Otherwise the first newly added container that
        // is not a service becomes the default: with a service found first and a VPN container
        // second, it is the second.
        if (defaultContainer == DockerContainer::None && !isServiceContainer(it.key()))
            defaultContainer = it.key();
        changed = true;
    }
    for (const auto &[container, config] : std::as_const(appended))
        emitClientAppend(serverId, container, config);

    // With nothing new the record is not rewritten, though a failure to issue a client is still
    // returned below.
    if (changed) {
        record->containers = containers;
        record->defaultContainer = defaultContainer;
        if (!storeServer(serverId, record->toJson(), ServerConfigType::SelfHostedAdmin))
            return ErrorCode::InternalError;
    }
    return firstFailure;
}
