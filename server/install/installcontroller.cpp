#include "server/install/installcontroller.h"

#include "core/catalogue/protocolprops.h"
#include "core/logging/logger.h"
#include "core/settings/secureappsettingsrepository.h"
#include "core/settings/secureserversrepository.h"
#include "core/utils/utils.h"
#include "platform/sftp/sftpdrive.h"
#include "server/configurators/configuratorbase.h"
#include "server/installers/installerbase.h"
#include "server/installers/openvpninstaller.h"
#include "server/installers/serviceinstallers.h"
#include "server/installers/wireguardinstallers.h"
#include "server/installers/xrayinstaller.h"
#include "server/scripts/serverscripts.h"
#include "server/ssh/sshsession.h"

#include <QDeadlineTimer>
#include <QFutureWatcher>
#include <QMetaObject>
#include <QPromise>
#include <QRegularExpression>
#include <QSysInfo>
#include <QThread>
#include <QThreadPool>

using namespace tessaro;

namespace {

const Logger logger(QStringLiteral("InstallController"));

const QString kTessaroFolder = QStringLiteral("/opt/tessaro/");
const QString kStartScriptPath = QStringLiteral("/opt/tessaro/start.sh");
constexpr int kConfigureShortOutput = 700;
// The longest slice of the busy check's wait, so that a cancel is seen soon.
constexpr int kBusyWaitSliceMs = 50;

bool isServiceContainer(DockerContainer container)
{
    return ContainerProps::containerService(container) == ServiceType::Other;
}

bool isMtProto(DockerContainer container)
{
    return container == DockerContainer::MtProxy || container == DockerContainer::Telemt;
}

// A port as it may go into a shell command: decimal digits, 1 to 65535.
bool isValidPortText(const QString &port)
{
    if (port.isEmpty() || port.size() > 5)
        return false;
    for (const QChar c : port) {
        if (c < u'0' || c > u'9')
            return false;
    }
    const int value = port.toInt();
    return value >= 1 && value <= 65535;
}

bool isValidTransportText(const QString &transport)
{
    const QList<TransportProto> all{TransportProto::Udp, TransportProto::Tcp, TransportProto::TcpAndUdp};
    for (TransportProto candidate : all) {
        if (transport == ProtocolProps::transportProtoToString(candidate))
            return true;
    }
    return false;
}

const QRegularExpression &sudoersExpression()
{
    static const QRegularExpression expression(QStringLiteral("\\bsudoers\\b"));
    return expression;
}

const QRegularExpression &kernelExpression()
{
    static const QRegularExpression expression(QStringLiteral("Linux\\s+(\\d+)\\.(\\d+)[^\\d]*"));
    return expression;
}

const QRegularExpression &dockerNotFoundExpression()
{
    static const QRegularExpression expression(QStringLiteral("^.*(?:sudo:|docker:).*not found.*$"),
                                               QRegularExpression::MultilineOption);
    return expression;
}

const QRegularExpression &publishedPortExpression()
{
    static const QRegularExpression expression(QStringLiteral("(tessaro[-a-z0-9]*).*?:([0-9]*)->[0-9]*/(udp|tcp).*"));
    return expression;
}

const QRegularExpression &unpublishedPortExpression()
{
    static const QRegularExpression expression(QStringLiteral("(tessaro-(?:torwebsite|dns)).*?([0-9]*)/(udp|tcp).*"));
    return expression;
}

const QRegularExpression &secretExpression()
{
    static const QRegularExpression expression(QStringLiteral("\\[\\*\\]\\s+Secret:\\s+([0-9a-fA-F]{32})"),
                                               QRegularExpression::CaseInsensitiveOption);
    return expression;
}

const QRegularExpression &tgLinkExpression()
{
    static const QRegularExpression expression(QStringLiteral("\\[\\*\\]\\s+tg://\\s+link:\\s+(tg://proxy\\?[^\\s]+)"));
    return expression;
}

// The Telegram short-link host, as the proxies' configure scripts print it.
const QRegularExpression &webLinkExpression()
{
    static const QRegularExpression expression(
        QStringLiteral("\\[\\*\\]\\s+t\\.me\\s+link:\\s+(https://t\\.me/proxy\\?[^\\s]+)"));
    return expression;
}

const QRegularExpression &hexSecretExpression()
{
    static const QRegularExpression expression(QRegularExpression::anchoredPattern(QStringLiteral("[0-9a-fA-F]{32}")));
    return expression;
}

// Group 1 of the expression in the text, or the previous value.
void takeMatch(const QRegularExpression &expression, const QString &text, QString &field)
{
    const QRegularExpressionMatch match = expression.match(text);
    if (match.hasMatch())
        field = match.captured(1);
}

template <typename Record>
void readProxyOutput(Record &record, const QString &output)
{
    takeMatch(secretExpression(), output, record.secret);
    takeMatch(tgLinkExpression(), output, record.tgLink);
    takeMatch(webLinkExpression(), output, record.tmeLink);
}

void uploadSnapshot(SshSession &session, const ServerCredentials &credentials, DockerContainer container,
                    const ContainerConfig &config)
{
    if (container == DockerContainer::MtProxy)
        MtProxyInstaller::uploadClientSettingsSnapshot(session, credentials, container, config);
    else if (container == DockerContainer::Telemt)
        TelemtInstaller::uploadClientSettingsSnapshot(session, credentials, container, config);
}

} // namespace

InstallController::InstallController(SecureServersRepository *serversRepository,
                                     SecureAppSettingsRepository *appSettingsRepository, QObject *parent)
    : QObject(parent), m_serversRepository(serversRepository), m_appSettingsRepository(appSettingsRepository),
      m_configuratorFactory(&ConfiguratorBase::createConfigurator)
{
}

InstallController::~InstallController()
{
    for (const std::shared_ptr<QProcess> &process : std::as_const(m_mountProcesses)) {
        if (!process)
            continue;
        Utils::sendConsoleCtrlEvent(static_cast<int>(process->processId()), 0);
        process->kill();
        process->waitForFinished(30000);
    }
    m_mountProcesses.clear();
}

QString InstallController::adminClientName()
{
    return QStringLiteral("Admin [%1]").arg(QSysInfo::prettyProductName());
}

// ---------------------------------------------------------------- helpers

QString InstallController::filled(const QString &script, const ScriptVars &vars, ErrorCode &errorCode,
                                  ScriptTarget target)
{
    errorCode = ErrorCode::NoError;
    const QString text = SshSession::replaceVars(script, vars, target, &errorCode);
    if (errorCode == ErrorCode::NoError && text.isEmpty() && !script.isEmpty())
        errorCode = ErrorCode::InternalError;
    return text;
}

ScriptVars InstallController::baseVars(const ServerCredentials &credentials, DockerContainer container)
{
    return genBaseVars(credentials, container);
}

ScriptVars InstallController::containerVars(const ServerCredentials &credentials, DockerContainer container,
                                            const ContainerConfig &config)
{
    return genBaseVars(credentials, container) + genContainerVars(container, config);
}

std::optional<SelfHostedAdminServerConfig> InstallController::adminServer(const QString &serverId,
                                                                          bool requireCredentials) const
{
    if (!m_serversRepository)
        return std::nullopt;
    auto record = m_serversRepository->selfHostedAdminServerConfig(serverId);
    if (!record) {
        logger.warning() << "no own server with credentials for" << serverId;
        return std::nullopt;
    }
    if (requireCredentials && !record->credentials().isComplete()) {
        logger.warning() << "incomplete credentials of server" << serverId;
        return std::nullopt;
    }
    return record;
}

bool InstallController::storeServer(const QString &serverId, const QJsonObject &server, ServerConfigType kind)
{
    bool stored = false;
    SecureServersRepository *repository = m_serversRepository;
    const auto store = [&] { stored = repository->editServer(serverId, server, kind); };
    if (QThread::currentThread() == repository->thread())
        store();
    else
        QMetaObject::invokeMethod(repository, store, Qt::BlockingQueuedConnection);
    if (!stored)
        logger.warning() << "the server record could not be stored:" << serverId;
    return stored;
}

QString InstallController::addServer(const QJsonObject &server)
{
    QString serverId;
    SecureServersRepository *repository = m_serversRepository;
    const auto add = [&] { serverId = repository->addServer(QString(), server, ServerConfigType::SelfHostedAdmin); };
    if (QThread::currentThread() == repository->thread())
        add();
    else
        QMetaObject::invokeMethod(repository, add, Qt::BlockingQueuedConnection);
    return serverId;
}

SelfHostedAdminServerConfig InstallController::newServerRecord(const ServerCredentials &credentials) const
{
    SelfHostedAdminServerConfig record;
    record.description = m_serversRepository->nextAvailableServerName();
    record.displayName = record.description.isEmpty() ? credentials.hostName : record.description;
    record.hostName = credentials.hostName;
    record.userName = credentials.userName;
    record.port = credentials.port;
    record.password = credentials.secretData;
    record.defaultContainer = DockerContainer::None;
    return record;
}

void InstallController::emitClientAppend(const QString &serverId, DockerContainer container,
                                         const ContainerConfig &config)
{
    if (isServiceContainer(container) || !config.hasClientConfig())
        return;
    const QString clientId = config.getClientId();
    if (clientId.isEmpty())
        return;
    emit clientAppendRequested(serverId, clientId, adminClientName(), container);
}

// ---------------------------------------------------------------- pipeline

ErrorCode InstallController::setupContainer(const ServerCredentials &credentials, DockerContainer container,
                                            ContainerConfig &config, bool isUpdate)
{
    logger.info() << "InstallController::setupContainer" << ContainerProps::containerToString(container);
    SshSession session;

    ErrorCode error = isUserInSudo(credentials, session);
    if (error != ErrorCode::NoError)
        return error;
    error = isServerDpkgBusy(credentials, session);
    if (error != ErrorCode::NoError)
        return error;
    error = installDockerWorker(credentials, container, session);
    if (error != ErrorCode::NoError)
        return error;
    logger.info() << "InstallController::setupContainer installDockerWorker finished";

    if (!isUpdate) {
        error = isServerPortBusy(credentials, container, config, session);
        if (error != ErrorCode::NoError)
            return error;
    }

    error = prepareHostWorker(credentials, container, session);
    if (error != ErrorCode::NoError)
        return error;
    logger.info() << "InstallController::setupContainer prepareHostWorker finished";

    removeOldContainer(credentials, container, !isUpdate && isMtProto(container), session);
    logger.info() << "InstallController::setupContainer removeContainer finished";
    logger.info() << "buildContainerWorker start";

    error = buildContainerWorker(credentials, container, config, session);
    if (error != ErrorCode::NoError)
        return error;
    logger.info() << "InstallController::setupContainer buildContainerWorker finished";

    error = runContainerWorker(credentials, container, config, session);
    if (error != ErrorCode::NoError)
        return error;
    logger.info() << "InstallController::setupContainer runContainerWorker finished";

    error = configureContainerWorker(credentials, container, config, session);
    if (error != ErrorCode::NoError)
        return error;
    logger.info() << "InstallController::setupContainer configureContainerWorker finished";

    setupServerFirewall(credentials, session);
    logger.info() << "InstallController::setupContainer setupServerFirewall finished";

    return startupContainerWorker(credentials, container, config, session);
}

ErrorCode InstallController::isUserInSudo(const ServerCredentials &credentials, SshSession &session)
{
    ErrorCode error;
    const QString script =
        filled(hostScript(HostScriptType::CheckUserInSudo), baseVars(credentials, DockerContainer::None), error);
    if (error != ErrorCode::NoError)
        return error;
    QString output;
    const auto collect = SshSession::lineCollector(output);
    const ErrorCode result = session.runScript(credentials, script, collect, collect);

    const bool isRoot = credentials.userName == QLatin1String("root");
    if (!isRoot && output.contains(QLatin1String("sudo:")) && !output.contains(QLatin1String("uname:")) &&
        output.contains(QLatin1String("not found")))
        return ErrorCode::ServerSudoPackageIsNotPreinstalled;
    if (!isRoot && !output.contains(QLatin1String("sudo")) && !output.contains(QLatin1String("wheel")))
        return ErrorCode::ServerUserNotInSudo;
    if (output.contains(QLatin1String("can't cd to")) || output.contains(QLatin1String("Permission denied")) ||
        output.contains(QLatin1String("No such file or directory")))
        return ErrorCode::ServerUserDirectoryNotAccessible;
    if (output.contains(sudoersExpression()) || output.contains(QLatin1String("is not allowed to")) ||
        output.contains(QLatin1String("can't do that")))
        return ErrorCode::ServerUserNotAllowedInSudoers;
    if (output.contains(QLatin1String("password is required")) ||
        output.contains(QLatin1String("authentication is required")))
        return ErrorCode::ServerUserPasswordRequired;
    return result;
}

ErrorCode InstallController::isServerDpkgBusy(const ServerCredentials &credentials, SshSession &session)
{
    m_cancelRequested = false;
    ErrorCode error;
    const QString script =
        filled(hostScript(HostScriptType::CheckServerIsBusy), baseVars(credentials, DockerContainer::None), error);
    const BusyCheckWait wait = m_busyCheckWait;

    // The pause between tries sleeps in short slices and reads the cancel
    // flag, which cancelInstallation sets from any thread.
    const auto poll = [&]() -> ErrorCode {
        if (error != ErrorCode::NoError)
            return error;
        for (int tries = 0;;) {
            if (m_cancelRequested)
                return ErrorCode::ServerCancelInstallation;
            QString output;
            const auto collect = SshSession::lineCollector(output);
            session.runScript(credentials, script, collect, collect);
            if (output.contains(QLatin1String("Packet manager not found")))
                return ErrorCode::ServerPacketManagerError;
            if (output.contains(QLatin1String("fuser not installed")) ||
                output.contains(QLatin1String("cat not installed")) || output.isEmpty())
                return ErrorCode::NoError;

            emit serverIsBusy(true);
            const QDeadlineTimer deadline(wait.intervalMs);
            // Short sleeps, not an event loop: nothing queued to this thread
            // runs while the installation is in the middle of its work.
            while (!deadline.hasExpired() && !m_cancelRequested)
                QThread::msleep(
                    static_cast<unsigned long>(std::min<qint64>(kBusyWaitSliceMs, std::max<qint64>(1, deadline.remainingTime()))));
            if (++tries >= wait.tries)
                return ErrorCode::ServerPacketManagerError;
        }
    };
    const ErrorCode result = poll();
    emit serverIsBusy(false);
    return result;
}

ErrorCode InstallController::installDockerWorker(const ServerCredentials &credentials, DockerContainer container,
                                                 SshSession &session)
{
    ErrorCode error;
    const QString script =
        filled(hostScript(HostScriptType::InstallDocker), baseVars(credentials, DockerContainer::None), error);
    if (error != ErrorCode::NoError)
        return error;
    QString output;
    const auto collect = SshSession::lineCollector(output);
    const auto readOut = [collect](const QString &chunk, libssh::Client &client) -> ErrorCode {
        collect(chunk, client);
        if (chunk.contains(QLatin1String("Automatically restart Docker daemon?")))
            return client.writeToChannel(QStringLiteral("yes"));
        return ErrorCode::NoError;
    };
    const ErrorCode result = session.runScript(credentials, script, readOut, collect);
    logger.info() << "InstallController::installDockerWorker" << output;

    if (isMtProto(container)) {
        ErrorCode conntrackError;
        const QString conntrack = filled(hostScript(HostScriptType::InstallConntrack),
                                         baseVars(credentials, DockerContainer::None), conntrackError);
        QString conntrackOutput;
        if (conntrackError == ErrorCode::NoError) {
            const auto collectConntrack = SshSession::lineCollector(conntrackOutput);
            session.runScript(credentials, conntrack, collectConntrack, collectConntrack);
        }
        logger.info() << "InstallController::installDockerWorker install_conntrack:" << conntrackOutput;
    }

    if (container == DockerContainer::Twg2) {
        const QRegularExpressionMatch match = kernelExpression().match(output);
        if (match.hasMatch()) {
            const int major = match.captured(1).toInt();
            const int minor = match.captured(2).toInt();
            if (major < 4 || (major == 4 && minor < 14))
                return ErrorCode::ServerLinuxKernelTooOld;
        }
    }

    if (output.contains(QLatin1String("lock")))
        return ErrorCode::ServerPacketManagerError;
    if (output.contains(QLatin1String("Container runtime is not supported")))
        return ErrorCode::ServerContainerRuntimeNotSupported;
    if (output.contains(dockerNotFoundExpression()))
        return ErrorCode::ServerDockerFailedError;
    if (output.contains(QLatin1String("Container runtime service not running")))
        return ErrorCode::ContainerRuntimeServiceNotRunning;
    return result;
}

ErrorCode InstallController::isServerPortBusy(const ServerCredentials &credentials, DockerContainer container,
                                              const ContainerConfig &config, SshSession &session)
{
    if (container == DockerContainer::Dns)
        return ErrorCode::NoError;

    const Proto proto = ContainerProps::defaultProtocol(container);
    QString port = config.getPort();
    if (port.isEmpty())
        port = QString::number(ProtocolProps::defaultPort(proto));
    QString transport = config.getTransportProto();
    if (transport.isEmpty())
        transport = ProtocolProps::transportProtoToString(ProtocolProps::defaultTransportProto(proto));
    const QStringList fixedPorts = ContainerProps::fixedPortsForContainer(container);

    // The texts go into a shell command: only plain port numbers and the
    // known transport names are accepted.
    bool valid = isValidPortText(port) && isValidTransportText(transport);
    for (const QString &fixed : fixedPorts)
        valid = valid && isValidPortText(fixed);
    if (!valid) {
        logger.warning() << "InstallController::isServerPortBusy: refused port or transport" << port << transport;
        return ErrorCode::InternalError;
    }

    QString base =
        QStringLiteral("which lsof > /dev/null 2>&1 || true && sudo lsof -i -P -n 2>/dev/null | grep -E ':%1 ")
            .arg(port);
    for (const QString &fixed : fixedPorts)
        base += QStringLiteral("|:%1").arg(fixed);

    const ScriptVars vars = baseVars(credentials, container);
    QString output;
    const auto collect = SshSession::lineCollector(output);
    const auto run = [&](const QString &command) -> ErrorCode {
        ErrorCode error;
        const QString text = filled(command, vars, error);
        if (error != ErrorCode::NoError)
            return error;
        return session.runScript(credentials, text, collect, collect);
    };

    ErrorCode result;
    if (transport != QLatin1String("tcpandudp")) {
        QString command = base + QStringLiteral("' | grep -i %1").arg(transport);
        if (transport == QLatin1String("tcp"))
            command += QStringLiteral(" | grep LISTEN");
        result = run(command);
    } else {
        result = run(base + QStringLiteral("' | grep -i tcp") + QStringLiteral(" | grep LISTEN"));
        if (result == ErrorCode::NoError)
            result = run(base + QStringLiteral("' | grep -i udp"));
    }
    if (result != ErrorCode::NoError)
        return result;
    return output.isEmpty() ? ErrorCode::NoError : ErrorCode::ServerPortAlreadyAllocatedError;
}

ErrorCode InstallController::prepareHostWorker(const ServerCredentials &credentials, DockerContainer container,
                                               SshSession &session)
{
    ErrorCode error;
    const QString script = filled(hostScript(HostScriptType::PrepareHost), baseVars(credentials, container), error);
    if (error != ErrorCode::NoError)
        return error;
    return session.runScript(credentials, script);
}

QString InstallController::removeContainerScript(const ScriptVars &vars, bool removeDataVolume)
{
    QString script = hostScript(HostScriptType::RemoveContainer);
    if (removeDataVolume)
        script += QStringLiteral("\nsudo docker volume rm -f $CONTAINER_NAME-data 2>/dev/null || true");
    // One pass over the whole text, so that no inserted value is read again.
    return SshSession::replaceVars(script, vars);
}

ErrorCode InstallController::removeOldContainer(const ServerCredentials &credentials, DockerContainer container,
                                                bool removeDataVolume, SshSession &session)
{
    const QString script = removeContainerScript(baseVars(credentials, container), removeDataVolume);
    if (script.isEmpty())
        return ErrorCode::InternalError;
    return session.runScript(credentials, script);
}

ErrorCode InstallController::buildContainerWorker(const ServerCredentials &credentials, DockerContainer container,
                                                  const ContainerConfig &config, SshSession &session)
{
    const QString dockerfilePath =
        kTessaroFolder + ContainerProps::containerToString(container) + QStringLiteral("/Dockerfile");
    ErrorCode error;
    const QString remove =
        filled(QStringLiteral("sudo rm %1").arg(dockerfilePath), baseVars(credentials, container), error);
    if (error != ErrorCode::NoError)
        return error;
    error = session.runScript(credentials, remove);
    if (error != ErrorCode::NoError)
        return error;

    error = session.uploadFileToHost(credentials, containerScript(ContainerScriptType::Dockerfile, container).toUtf8(),
                                     dockerfilePath, libssh::ScpOverwriteMode::Replace);
    if (error != ErrorCode::NoError)
        return error;

    const QString build =
        filled(hostScript(HostScriptType::BuildContainer), containerVars(credentials, container, config), error);
    if (error != ErrorCode::NoError)
        return error;
    QString output;
    const auto collect = SshSession::lineCollector(output);
    const ErrorCode result = session.runScript(credentials, build, collect, collect);
    if (output.contains(QLatin1String("doesn't work on cgroups v2")))
        return ErrorCode::ServerDockerOnCgroupsV2;
    if (output.contains(QLatin1String("cgroup mountpoint does not exist")))
        return ErrorCode::ServerCgroupMountpoint;
    if (output.contains(QLatin1String("have reached")) && output.contains(QLatin1String("pull rate limit")))
        return ErrorCode::DockerPullRateLimit;
    return result;
}

ErrorCode InstallController::runContainerWorker(const ServerCredentials &credentials, DockerContainer container,
                                                const ContainerConfig &config, SshSession &session)
{
    ErrorCode error;
    const QString script = filled(containerScript(ContainerScriptType::RunContainer, container),
                                  containerVars(credentials, container, config), error);
    if (error != ErrorCode::NoError)
        return error;
    // Docker reports a refused start on its error output: both streams are
    // read, or the texts below would never be seen.
    QString output;
    const auto collect = SshSession::lineCollector(output);
    const ErrorCode result = session.runScript(credentials, script, collect, collect);
    if (output.contains(QLatin1String("address already in use")) ||
        output.contains(QLatin1String("is already in use by container")))
        return ErrorCode::ServerPortAlreadyAllocatedError;
    if (output.contains(QLatin1String("invalid publish")))
        return ErrorCode::ServerDockerFailedError;
    return result;
}

ErrorCode InstallController::configureContainerWorker(const ServerCredentials &credentials, DockerContainer container,
                                                      ContainerConfig &config, SshSession &session)
{
    ErrorCode error;
    const QString script = filled(containerScript(ContainerScriptType::ConfigureContainer, container),
                                  containerVars(credentials, container, config), error, ScriptTarget::Shell);
    if (error != ErrorCode::NoError)
        return error;
    QString output;
    const auto collect = SshSession::lineCollector(output);
    error = session.runContainerScript(credentials, container, script, collect, collect);
    if (error != ErrorCode::NoError)
        return error;

    const QString name = ContainerProps::containerToString(container);
    const bool daemonError = output.contains(QLatin1String("Error response from daemon"), Qt::CaseInsensitive);
    const bool noSuchContainer = output.contains(QLatin1String("No such container"), Qt::CaseInsensitive) &&
                                 output.contains(name, Qt::CaseInsensitive);
    const bool notRunning =
        output.size() < kConfigureShortOutput && output.contains(QLatin1String("is not running"), Qt::CaseInsensitive);
    if (daemonError && (noSuchContainer || notRunning)) {
        logger.warning() << "configureContainerWorker: Docker daemon reports container missing/stopped, output:"
                         << SshSession::maskedForLog(output);
        return ErrorCode::ServerContainerMissingError;
    }

    updateContainerConfigAfterInstallation(container, config, output);
    uploadSnapshot(session, credentials, container, config);
    return ErrorCode::NoError;
}

void InstallController::updateContainerConfigAfterInstallation(DockerContainer container, ContainerConfig &config,
                                                               const QString &output)
{
    if (container == DockerContainer::TorWebSite) {
        if (TorProtocolConfig *tor = config.getTorProtocolConfig()) {
            logger.info() << "tessaro-tor onions" << output;
            tor->site = QString(output).remove(u'\n');
        }
    } else if (container == DockerContainer::MtProxy) {
        if (MtProxyProtocolConfig *record = config.getMtProxyProtocolConfig()) {
            logger.info() << "tessaro mtproxy";
            readProxyOutput(*record, output);
        }
    } else if (container == DockerContainer::Telemt) {
        if (TelemtProtocolConfig *record = config.getTelemtProtocolConfig()) {
            logger.info() << "tessaro-telemt configure stdout";
            readProxyOutput(*record, output);
        }
    }
}

ErrorCode InstallController::setupServerFirewall(const ServerCredentials &credentials, SshSession &session)
{
    ErrorCode error;
    const QString script =
        filled(hostScript(HostScriptType::SetupHostFirewall), baseVars(credentials, DockerContainer::None), error);
    if (error != ErrorCode::NoError)
        return error;
    return session.runScript(credentials, script);
}

ErrorCode InstallController::startupContainerWorker(const ServerCredentials &credentials, DockerContainer container,
                                                    const ContainerConfig &config, SshSession &session)
{
    const QString startScript = containerScript(ContainerScriptType::ContainerStartup, container);
    if (startScript.isEmpty())
        return ErrorCode::NoError;
    const ScriptVars vars = containerVars(credentials, container, config);
    ErrorCode error;
    const QString text = filled(startScript, vars, error, ScriptTarget::Shell);
    if (error != ErrorCode::NoError)
        return error;
    error = session.uploadTextFileToContainer(container, credentials, text, kStartScriptPath,
                                              libssh::ScpOverwriteMode::Replace);
    if (error != ErrorCode::NoError)
        return error;
    const QString command =
        filled(QStringLiteral("sudo docker exec -d $CONTAINER_NAME sh -c \"chmod a+x %1 && %1\"").arg(kStartScriptPath),
               vars, error);
    if (error != ErrorCode::NoError)
        return error;
    return session.runScript(credentials, command);
}

// ---------------------------------------------------------------- installation

ErrorCode InstallController::getAlreadyInstalledContainers(const ServerCredentials &credentials,
                                                           QMap<DockerContainer, ContainerConfig> &installed,
                                                           SshSession &session)
{
    QString output;
    const auto collect = SshSession::lineCollector(output);
    const ErrorCode error = session.runScript(
        credentials, QStringLiteral("sudo docker ps --format '{{.Names}} {{.Ports}}'"), collect, collect);
    if (error != ErrorCode::NoError)
        return error;

    const auto handle = [&](DockerContainer container, int port, TransportProto transport) -> ErrorCode {
        std::unique_ptr<InstallerBase> installer(createInstaller(container));
        ContainerConfig config = InstallerBase::defaultContainerConfig(container, port, transport);
        const ErrorCode result = installer->extractConfigFromContainer(container, credentials, &session, config);
        if (result != ErrorCode::NoError && result != ErrorCode::ServerContainerMissingError)
            return result;
        installed[container] = config;
        return ErrorCode::NoError;
    };

    for (const QString &line : output.split(u'\n', Qt::SkipEmptyParts)) {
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
            const ErrorCode result = handle(container, match.captured(2).toInt(),
                                            ProtocolProps::transportProtoFromString(match.captured(3)));
            if (result != ErrorCode::NoError)
                return result;
            break;
        }
    }
    return ErrorCode::NoError;
}

ErrorCode InstallController::installNewContainer(const ServerCredentials &credentials, DockerContainer container,
                                                 int port, TransportProto transportProto, ContainerConfig &config)
{
    {
        std::unique_ptr<InstallerBase> installer(createInstaller(container));
        config = installer->generateConfig(container, port, transportProto);
    }
    return setupContainer(credentials, container, config, false);
}

ErrorCode InstallController::generateAdminConfig(DockerContainer container, const ServerCredentials &credentials,
                                                 ContainerConfig &config, SshSession &session)
{
    if (isServiceContainer(container))
        return ErrorCode::NoError;
    std::unique_ptr<ConfiguratorBase> configurator;
    if (m_configuratorFactory)
        configurator = m_configuratorFactory(ContainerProps::defaultProtocol(container), &session);
    if (!configurator) {
        logger.warning() << "no configurator issues client configs of" << ContainerProps::containerToString(container);
        return ErrorCode::InternalError;
    }
    DnsSettings dns;
    if (m_appSettingsRepository) {
        dns.primaryDns = m_appSettingsRepository->getPrimaryDns();
        dns.secondaryDns = m_appSettingsRepository->getSecondaryDns();
    }
    ErrorCode error = ErrorCode::NoError;
    ProtocolConfig issued = configurator->createConfig(credentials, container, config, dns, error);
    if (error != ErrorCode::NoError)
        return error;
    config.protocolConfig = std::move(issued);
    return ErrorCode::NoError;
}

ErrorCode InstallController::scanAndInstall(const ServerCredentials &credentials, DockerContainer container, int port,
                                            TransportProto transportProto, bool &wasContainerInstalled,
                                            QMap<DockerContainer, ContainerConfig> &installed)
{
    {
        SshSession session;
        const ErrorCode error = getAlreadyInstalledContainers(credentials, installed, session);
        if (error != ErrorCode::NoError)
            return error;
    }
    wasContainerInstalled = false;
    if (!installed.contains(container)) {
        ContainerConfig config;
        const ErrorCode error = installNewContainer(credentials, container, port, transportProto, config);
        if (error != ErrorCode::NoError)
            return error;
        installed[container] = config;
        wasContainerInstalled = true;
    }
    return ErrorCode::NoError;
}

ErrorCode InstallController::installServer(const ServerCredentials &credentials, DockerContainer container, int port,
                                           TransportProto transportProto, bool &wasContainerInstalled)
{
    QMap<DockerContainer, ContainerConfig> installed;
    ErrorCode error = scanAndInstall(credentials, container, port, transportProto, wasContainerInstalled, installed);
    if (error != ErrorCode::NoError)
        return error;

    QMap<DockerContainer, ContainerConfig> containers;
    {
        SshSession session;
        for (auto it = installed.cbegin(); it != installed.cend(); ++it) {
            ContainerConfig config = it.value();
            error = generateAdminConfig(it.key(), credentials, config, session);
            if (error != ErrorCode::NoError)
                return error;
            containers.insert(it.key(), config);
        }
    }

    SelfHostedAdminServerConfig record = newServerRecord(credentials);
    record.containers = containers;
    record.defaultContainer = container;
    const QString serverId = addServer(record.toJson());
    if (serverId.isEmpty()) {
        logger.warning() << "InstallController::installServer: the new server could not be stored";
        return ErrorCode::InternalError;
    }
    for (auto it = containers.cbegin(); it != containers.cend(); ++it)
        emitClientAppend(serverId, it.key(), it.value());
    return ErrorCode::NoError;
}

ErrorCode InstallController::installContainer(const QString &serverId, DockerContainer container, int port,
                                              TransportProto transportProto, bool &wasContainerInstalled)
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
    for (auto it = installed.cbegin(); it != installed.cend(); ++it) {
        // The record as it is now: containers stored meanwhile stay.
        auto record = adminServer(serverId, false);
        if (!record)
            return ErrorCode::InternalError;
        if (record->getContainerConfig(it.key()).container != DockerContainer::None)
            continue;
        ContainerConfig config = it.value();
        error = generateAdminConfig(it.key(), credentials, config, session);
        if (error != ErrorCode::NoError)
            return error;
        emitClientAppend(serverId, it.key(), config);
        record->setContainerConfig(it.key(), config);
        if (!storeServer(serverId, record->toJson(), ServerConfigType::SelfHostedAdmin))
            return ErrorCode::InternalError;
    }
    return ErrorCode::NoError;
}

void InstallController::addEmptyServer(const ServerCredentials &credentials)
{
    SelfHostedAdminServerConfig record = newServerRecord(credentials);
    if (addServer(record.toJson()).isEmpty())
        logger.warning() << "InstallController::addEmptyServer: the server could not be stored";
}

bool InstallController::isServerAlreadyExists(const ServerCredentials &credentials, int &serverIndex) const
{
    const int count = m_serversRepository->serversCount();
    for (int i = 0; i < count; ++i) {
        const auto record = m_serversRepository->selfHostedAdminServerConfig(m_serversRepository->serverIdAt(i));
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

InstallerBase *InstallController::createInstaller(DockerContainer container)
{
    switch (container) {
    case DockerContainer::TorWebSite:
        return new TorInstaller(this);
    case DockerContainer::Sftp:
        return new SftpInstaller(this);
    case DockerContainer::Socks5Proxy:
        return new Socks5Installer(this);
    case DockerContainer::MtProxy:
        return new MtProxyInstaller(this);
    case DockerContainer::Telemt:
        return new TelemtInstaller(this);
    case DockerContainer::Twg:
    case DockerContainer::Twg2:
        return new TwgInstaller(this);
    case DockerContainer::WireGuard:
        return new WireguardInstaller(this);
    case DockerContainer::OpenVpn:
        return new OpenVpnInstaller(this);
    case DockerContainer::Xray:
    case DockerContainer::SSXray:
        return new XrayInstaller(this);
    default:
        return new InstallerBase(this);
    }
}

// ---------------------------------------------------------------- stored servers

ErrorCode InstallController::scanServerForInstalledContainers(const QString &serverId)
{
    auto record = adminServer(serverId);
    if (!record)
        return ErrorCode::InternalError;
    const ServerCredentials credentials = record->credentials();

    SshSession session;
    QMap<DockerContainer, ContainerConfig> found;
    ErrorCode error = getAlreadyInstalledContainers(credentials, found, session);
    if (error != ErrorCode::NoError)
        return error;

    QMap<DockerContainer, ContainerConfig> containers = record->containers;
    DockerContainer defaultContainer = record->defaultContainer;
    bool changed = false;
    QList<QPair<DockerContainer, ContainerConfig>> appended;
    for (auto it = found.cbegin(); it != found.cend(); ++it) {
        if (containers.contains(it.key()))
            continue;
        ContainerConfig config = it.value();
        error = generateAdminConfig(it.key(), credentials, config, session);
        if (error != ErrorCode::NoError)
            return error;
        appended.append({it.key(), config});
        containers.insert(it.key(), config);
        if (defaultContainer == DockerContainer::None && !isServiceContainer(it.key()))
            defaultContainer = it.key();
        changed = true;
    }
    for (const auto &[container, config] : std::as_const(appended))
        emitClientAppend(serverId, container, config);

    if (changed) {
        record->containers = containers;
        record->defaultContainer = defaultContainer;
        if (!storeServer(serverId, record->toJson(), ServerConfigType::SelfHostedAdmin))
            return ErrorCode::InternalError;
    }
    return ErrorCode::NoError;
}

bool InstallController::isReinstallContainerRequired(DockerContainer container, const ContainerConfig &oldConfig,
                                                     const ContainerConfig &newConfig)
{
    switch (container) {
    case DockerContainer::OpenVpn: {
        const auto *a = oldConfig.getOpenVpnProtocolConfig();
        const auto *b = newConfig.getOpenVpnProtocolConfig();
        return a && b && !a->isServerSettingsEqual(*b);
    }
    case DockerContainer::Twg:
    case DockerContainer::Twg2: {
        const auto *a = oldConfig.getTwgProtocolConfig();
        const auto *b = newConfig.getTwgProtocolConfig();
        return a && b && !a->isServerSettingsEqual(*b);
    }
    case DockerContainer::WireGuard: {
        const auto *a = oldConfig.getWireGuardProtocolConfig();
        const auto *b = newConfig.getWireGuardProtocolConfig();
        return a && b && !a->isServerSettingsEqual(*b);
    }
    case DockerContainer::Xray:
    case DockerContainer::SSXray: {
        const auto *a = oldConfig.getXrayProtocolConfig();
        const auto *b = newConfig.getXrayProtocolConfig();
        return a && b && !a->isServerSettingsEqual(*b);
    }
    case DockerContainer::Socks5Proxy:
        return true;
    case DockerContainer::MtProxy: {
        const auto *a = oldConfig.getMtProxyProtocolConfig();
        const auto *b = newConfig.getMtProxyProtocolConfig();
        return a && b && a->effectivePort() != b->effectivePort();
    }
    case DockerContainer::Telemt: {
        const auto *a = oldConfig.getTelemtProtocolConfig();
        const auto *b = newConfig.getTelemtProtocolConfig();
        return a && b && a->effectivePort() != b->effectivePort();
    }
    default:
        return false;
    }
}

ErrorCode InstallController::updateServerConfig(const QString &serverId, DockerContainer container,
                                                const ContainerConfig &oldConfig, ContainerConfig &newConfig)
{
    bool serverChanged = true;
    switch (container) {
    case DockerContainer::Twg:
    case DockerContainer::Twg2: {
        const auto *a = oldConfig.getTwgProtocolConfig();
        const auto *b = newConfig.getTwgProtocolConfig();
        serverChanged = !(a && b && a->isServerSettingsEqual(*b));
        break;
    }
    case DockerContainer::WireGuard: {
        const auto *a = oldConfig.getWireGuardProtocolConfig();
        const auto *b = newConfig.getWireGuardProtocolConfig();
        serverChanged = !(a && b && a->isServerSettingsEqual(*b));
        break;
    }
    case DockerContainer::MtProxy: {
        const auto *a = oldConfig.getMtProxyProtocolConfig();
        const auto *b = newConfig.getMtProxyProtocolConfig();
        serverChanged = !(a && b && a->isServerSettingsEqual(*b));
        break;
    }
    case DockerContainer::Telemt: {
        const auto *a = oldConfig.getTelemtProtocolConfig();
        const auto *b = newConfig.getTelemtProtocolConfig();
        serverChanged = !(a && b && a->isServerSettingsEqual(*b));
        break;
    }
    default:
        break;
    }

    if (!serverChanged) {
        auto record = adminServer(serverId, false);
        if (!record)
            return ErrorCode::InternalError;
        if (isMtProto(container)) {
            SshSession session;
            uploadSnapshot(session, record->credentials(), container, newConfig);
        }
        record->setContainerConfig(container, newConfig);
        return storeServer(serverId, record->toJson(), ServerConfigType::SelfHostedAdmin) ? ErrorCode::NoError
                                                                                          : ErrorCode::InternalError;
    }

    auto record = adminServer(serverId);
    if (!record)
        return ErrorCode::InternalError;
    const ServerCredentials credentials = record->credentials();
    const bool reinstall = isReinstallContainerRequired(container, oldConfig, newConfig);
    logger.info() << "InstallController::updateServerConfig for container"
                  << ContainerProps::containerToString(container);
    logger.info() << "reinstall required is" << reinstall;

    ErrorCode result = ErrorCode::NoError;
    SshSession session; // connects only when used
    if (reinstall) {
        result = setupContainer(credentials, container, newConfig, true);
    } else {
        result = configureContainerWorker(credentials, container, newConfig, session);
        if (result != ErrorCode::NoError)
            return result;
        result = startupContainerWorker(credentials, container, newConfig, session);
        if (result != ErrorCode::NoError)
            return result;
        if (isMtProto(container))
            result = session.runScript(credentials, QStringLiteral("sudo docker restart ") +
                                                        ContainerProps::containerToString(container));
    }

    if (reinstall || isMtProto(container)) {
        if (result != ErrorCode::NoError)
            return result;
        if (isMtProto(container))
            uploadSnapshot(session, credentials, container, newConfig);
    }

    if (reinstall && !isServiceContainer(container)) {
        // The rebuilt container no longer knows the old client: the stored
        // copy goes, and so does its client part in the settings stored below.
        auto current = adminServer(serverId, false);
        if (current) {
            const ContainerConfig kept = current->getContainerConfig(container);
            current->clearContainerClientConfig(container);
            storeServer(serverId, current->toJson(), ServerConfigType::SelfHostedAdmin);
            emit clientRevocationRequested(serverId, kept, container);
        }
        newConfig.clearClientConfig();
    }

    record = adminServer(serverId, false);
    if (!record)
        return ErrorCode::InternalError;
    record->setContainerConfig(container, newConfig);
    if (!storeServer(serverId, record->toJson(), ServerConfigType::SelfHostedAdmin))
        return ErrorCode::InternalError;
    return result;
}

ErrorCode InstallController::updateClientConfig(const QString &serverId, DockerContainer container,
                                                const ContainerConfig &config)
{
    const ServerConfigType kind = m_serversRepository->serverKind(serverId);
    switch (kind) {
    case ServerConfigType::SelfHostedAdmin: {
        auto record = m_serversRepository->selfHostedAdminServerConfig(serverId);
        if (!record)
            return ErrorCode::InternalError;
        record->setContainerConfig(container, config);
        return storeServer(serverId, record->toJson(), kind) ? ErrorCode::NoError : ErrorCode::InternalError;
    }
    case ServerConfigType::SelfHostedUser: {
        auto record = m_serversRepository->selfHostedUserServerConfig(serverId);
        if (!record)
            return ErrorCode::InternalError;
        record->setContainerConfig(container, config);
        return storeServer(serverId, record->toJson(), kind) ? ErrorCode::NoError : ErrorCode::InternalError;
    }
    case ServerConfigType::Native: {
        auto record = m_serversRepository->nativeServerConfig(serverId);
        if (!record)
            return ErrorCode::InternalError;
        record->setContainerConfig(container, config);
        return storeServer(serverId, record->toJson(), kind) ? ErrorCode::NoError : ErrorCode::InternalError;
    }
    default:
        return ErrorCode::InternalError;
    }
}

ErrorCode InstallController::removeContainer(const QString &serverId, DockerContainer container)
{
    auto record = adminServer(serverId);
    if (!record)
        return ErrorCode::InternalError;
    const ServerCredentials credentials = record->credentials();
    SshSession session;
    const ErrorCode error = removeOldContainer(credentials, container, isMtProto(container), session);
    if (error != ErrorCode::NoError)
        return error;

    record = adminServer(serverId, false);
    if (!record)
        return ErrorCode::InternalError;
    record->containers.remove(container);
    if (record->defaultContainer == container)
        record->defaultContainer = record->containers.isEmpty() ? DockerContainer::None : record->containers.firstKey();
    return storeServer(serverId, record->toJson(), ServerConfigType::SelfHostedAdmin) ? ErrorCode::NoError
                                                                                      : ErrorCode::InternalError;
}

ErrorCode InstallController::removeAllContainers(const QString &serverId)
{
    auto record = adminServer(serverId);
    if (!record)
        return ErrorCode::InternalError;
    SshSession session;
    const ErrorCode error = session.runScript(record->credentials(), hostScript(HostScriptType::RemoveAllContainers));
    if (error != ErrorCode::NoError)
        return error;
    record = adminServer(serverId, false);
    if (!record)
        return ErrorCode::InternalError;
    record->containers.clear();
    record->defaultContainer = DockerContainer::None;
    return storeServer(serverId, record->toJson(), ServerConfigType::SelfHostedAdmin) ? ErrorCode::NoError
                                                                                      : ErrorCode::InternalError;
}

ErrorCode InstallController::setContainerEnabled(const QString &serverId, DockerContainer container, bool enabled)
{
    if (!isMtProto(container))
        return ErrorCode::InternalError;
    auto record = adminServer(serverId);
    if (!record)
        return ErrorCode::InternalError;
    SshSession session;
    const QString command = enabled ? QStringLiteral("sudo docker start %1") : QStringLiteral("sudo docker stop %1");
    const ErrorCode error =
        session.runScript(record->credentials(), command.arg(ContainerProps::containerToString(container)));
    if (error != ErrorCode::NoError)
        return error;

    record = adminServer(serverId, false);
    if (!record)
        return ErrorCode::InternalError;
    ContainerConfig config = record->getContainerConfig(container);
    bool changed = false;
    if (MtProxyProtocolConfig *mtproxy = config.getMtProxyProtocolConfig()) {
        mtproxy->isEnabled = enabled;
        changed = true;
    } else if (TelemtProtocolConfig *telemt = config.getTelemtProtocolConfig()) {
        telemt->isEnabled = enabled;
        changed = true;
    }
    if (changed) {
        record->setContainerConfig(container, config);
        if (!storeServer(serverId, record->toJson(), ServerConfigType::SelfHostedAdmin))
            return ErrorCode::InternalError;
    }
    return ErrorCode::NoError;
}

ErrorCode InstallController::queryDockerContainerStatus(const QString &serverId, DockerContainer container, int &status)
{
    status = Unknown;
    const auto record = adminServer(serverId);
    if (!record)
        return ErrorCode::InternalError;
    SshSession session;
    QString output;
    const ErrorCode error = session.runScript(
        record->credentials(),
        QStringLiteral("sudo docker inspect --format '{{.State.Status}}' %1 2>/dev/null || echo 'not_found'")
            .arg(ContainerProps::containerToString(container)),
        SshSession::rawCollector(output));
    if (error != ErrorCode::NoError)
        return error;
    const QString state = output.trimmed();
    if (state == QLatin1String("running"))
        status = Running;
    else if (state == QLatin1String("not_found") || state.isEmpty())
        status = NotFound;
    else if (state == QLatin1String("exited") || state == QLatin1String("created") || state == QLatin1String("paused"))
        status = Stopped;
    else
        status = Unknown;
    return ErrorCode::NoError;
}

ErrorCode InstallController::queryContainerDiagnostics(const QString &serverId, DockerContainer container, int port,
                                                       MtProxyContainerDiagnostics &diagnostics)
{
    diagnostics = MtProxyContainerDiagnostics();
    const auto record = adminServer(serverId);
    if (!record)
        return ErrorCode::InternalError;
    SshSession session;
    return MtProxyInstaller::queryDiagnostics(session, record->credentials(), container, port, diagnostics);
}

QString InstallController::fetchDockerContainerSecret(const QString &serverId, DockerContainer container)
{
    if (!isMtProto(container))
        return {};
    const auto record = adminServer(serverId);
    if (!record)
        return {};
    SshSession session;
    QString output;
    const ErrorCode error =
        session.runScript(record->credentials(),
                          QStringLiteral("sudo docker exec %1 cat %2")
                              .arg(ContainerProps::containerToString(container), QStringLiteral("/data/secret")),
                          SshSession::rawCollector(output));
    if (error != ErrorCode::NoError)
        return {};
    const QString secret = output.trimmed();
    return hexSecretExpression().match(secret).hasMatch() ? secret : QString();
}

ErrorCode InstallController::rebootServer(const QString &serverId)
{
    const auto record = adminServer(serverId);
    if (!record)
        return ErrorCode::InternalError;
    SshSession session;
    QString output;
    const auto collect = SshSession::lineCollector(output);
    return session.runScript(record->credentials(), QStringLiteral("sudo reboot"), collect, collect);
}

ErrorCode InstallController::checkSshConnection(ServerCredentials &credentials, QString &output,
                                                const PassphraseCallback &passphraseCallback)
{
    SshSession session;
    if (credentials.secretData.contains(QLatin1String("BEGIN")) &&
        credentials.secretData.contains(QLatin1String("PRIVATE KEY"))) {
        if (!passphraseCallback)
            return ErrorCode::SshPrivateKeyError;
        QString decrypted;
        const ErrorCode error = session.decryptPrivateKey(credentials, decrypted, passphraseCallback);
        if (error != ErrorCode::NoError)
            return error;
        credentials.secretData = decrypted;
    }
    ErrorCode error = ErrorCode::NoError;
    output = session.checkSshConnection(credentials, error);
    return error;
}

void InstallController::clearCachedProfile(const QString &serverId, DockerContainer container)
{
    if (isServiceContainer(container))
        return;
    auto record = adminServer(serverId, false);
    if (!record)
        return;
    const ContainerConfig kept = record->getContainerConfig(container);
    record->clearContainerClientConfig(container);
    storeServer(serverId, record->toJson(), ServerConfigType::SelfHostedAdmin);
    emit clientRevocationRequested(serverId, kept, container);
}

void InstallController::cancelInstallation()
{
    m_cancelRequested = true;
}

ErrorCode InstallController::validateConfigBody(const QString &serverId)
{
    const ServerConfigType kind = m_serversRepository->serverKind(serverId);
    std::optional<ServerConfigBase> server;
    switch (kind) {
    case ServerConfigType::SelfHostedAdmin:
        if (auto record = m_serversRepository->selfHostedAdminServerConfig(serverId))
            server = *record;
        break;
    case ServerConfigType::SelfHostedUser:
        if (auto record = m_serversRepository->selfHostedUserServerConfig(serverId))
            server = *record;
        break;
    case ServerConfigType::Native:
        if (auto record = m_serversRepository->nativeServerConfig(serverId))
            server = *record;
        break;
    default:
        break;
    }
    if (!server)
        return ErrorCode::InternalError;

    const DockerContainer container = server->defaultContainer;
    if (container == DockerContainer::None)
        return ErrorCode::NoInstalledContainersError;
    ContainerConfig config = server->getContainerConfig(container);
    if (config.hasClientConfig())
        return ErrorCode::NoError;
    if (kind != ServerConfigType::SelfHostedAdmin)
        return ErrorCode::InternalError;

    const auto record = adminServer(serverId);
    if (!record)
        return ErrorCode::InternalError;
    SshSession session;
    const ErrorCode error = generateAdminConfig(container, record->credentials(), config, session);
    if (error != ErrorCode::NoError)
        return error;
    emitClientAppend(serverId, container, config);

    auto current = adminServer(serverId, false);
    if (!current)
        return ErrorCode::InternalError;
    current->setContainerConfig(container, config);
    return storeServer(serverId, current->toJson(), ServerConfigType::SelfHostedAdmin) ? ErrorCode::NoError
                                                                                       : ErrorCode::InternalError;
}

void InstallController::validateConfig(const QString &serverId)
{
    auto *watcher = new QFutureWatcher<ErrorCode>(this);
    connect(watcher, &QFutureWatcher<ErrorCode>::finished, this, [this, watcher] {
        watcher->deleteLater();
        const ErrorCode result = watcher->result();
        if (result != ErrorCode::NoError)
            emit validationErrorOccurred(result);
        emit configValidated(result == ErrorCode::NoError);
    });
    auto promise = std::make_shared<QPromise<ErrorCode>>();
    watcher->setFuture(promise->future());
    promise->start();
    QThreadPool::globalInstance()->start([this, serverId, promise] {
        promise->addResult(validateConfigBody(serverId));
        promise->finish();
    });
}

ErrorCode InstallController::mountSftpDrive(const ServerCredentials &credentials, const QString &port,
                                            const QString &password, const QString &userName)
{
    platform::SftpDriveRequest request;
    request.hostName = credentials.hostName;
    request.port = port;
    request.userName = userName;
    request.password = password;
    request.driveLetter = Utils::findFreeDriveLetter() + QStringLiteral(":");
    std::shared_ptr<QProcess> process;
    QString message;
    if (!platform::mountSftpDrive(request, process, message)) {
        logger.warning() << "InstallController::mountSftpDrive:" << message;
        return ErrorCode::NotSupportedOnThisPlatform;
    }
    if (process)
        m_mountProcesses.append(process);
    return ErrorCode::NoError;
}
