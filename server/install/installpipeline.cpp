// InstallController: the installation pipeline, step by step, and the texts of
// the servers' output that select each step's error code.

#include "server/install/installcontroller.h"

#include "core/catalogue/protocolprops.h"
#include "core/logging/logger.h"
#include "core/settings/secureappsettingsrepository.h"
#include "core/settings/secureserversrepository.h"
#include "core/utils/utils.h"
#include "server/configurators/configuratorbase.h"
#include "server/install/installhelpers.h"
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

const Logger logger(QStringLiteral("InstallController"));

} // namespace

ErrorCode InstallController::setupContainerTask(const ServerCredentials &credentials, DockerContainer container,
                                                ContainerConfig &config, bool isUpdate)
{
    logger.info() << "InstallController::setupContainer" << ContainerProps::containerToString(container);
    SshSession session;
    const auto cancelWatch = ServerTaskGroup::watchSession(session);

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
    ErrorCode error;
    const QString script =
        filled(hostScript(HostScriptType::CheckServerIsBusy), baseVars(credentials, DockerContainer::None), error);
    const BusyCheckWait wait = m_busyCheckWait;
    // The operation's token: cancelInstallation ends the pause between tries
    // at once, and the running check through the session.
    const CancelToken cancel = ServerTaskGroup::current();

    const auto poll = [&]() -> ErrorCode {
        if (error != ErrorCode::NoError)
            return error;
        for (int tries = 0;;) {
            if (cancel.isCancelled())
                return ErrorCode::ServerCancelInstallation;
            QString output;
            const auto collect = SshSession::lineCollector(output);
            session.runScript(credentials, script, collect, collect);
            if (cancel.isCancelled())
                return ErrorCode::ServerCancelInstallation;
            if (output.contains(QLatin1String("Packet manager not found")))
                return ErrorCode::ServerPacketManagerError;
            if (output.contains(QLatin1String("fuser not installed")) ||
                output.contains(QLatin1String("cat not installed")) || output.isEmpty())
                return ErrorCode::NoError;

            emit serverIsBusy(true);
            if (cancel.waitForCancel(wait.intervalMs))
                return ErrorCode::ServerCancelInstallation;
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
