// InstallController: the installation pipeline, step by step; the texts of the
// servers' output that select each step's error code are in outputrules.

#include "server/install/installcontroller.h"

#include "core/catalogue/protocolprops.h"
#include "core/logging/logger.h"
#include "core/settings/secureappsettingsrepository.h"
#include "core/settings/secureserversrepository.h"
#include "core/utils/utils.h"
#include "server/configurators/configuratorbase.h"
#include "server/install/installhelpers.h"
#include "server/install/outputrules.h"
#include "server/install/servercommand.h"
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
#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>

using namespace tessaro;
using namespace tessaro::installdetail;

namespace {

const Logger logger(QStringLiteral("InstallController"));

// True when the script has a line that is neither blank nor a comment.
bool hasCommands(const QString &script)
{
    const QStringList lines = script.split(u'\n');
    return std::any_of(lines.cbegin(), lines.cend(), [](const QString &line) {
        const QString text = line.trimmed();
        return !text.isEmpty() && !text.startsWith(u'#');
    });
}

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
    // sudo ran the harmless command: the login may use it, whatever its
    // groups are or its login scripts print.
    if (result == ErrorCode::NoError && hasMarkerLine(output, kSudoWorksMarker))
        return ErrorCode::NoError;
    // Otherwise the groups and sudo's messages choose the error's text.
    const bool isRoot = isRootLogin(credentials);
    OutputContext context;
    context.isRoot = isRoot;
    if (const std::optional<ErrorCode> refused = stepFailure(OutputStep::SudoCheck, result, output, context))
        return *refused;
    // A root login needs no sudo: where sudo refuses in words no rule knows,
    // the commands still reach the server.
    if (isRoot)
        return ErrorCode::NoError;
    logger.warning() << "InstallController::isUserInSudo: sudo refused:" << SshSession::maskedForLog(output.left(500));
    return ErrorCode::ServerUserNotAllowedInSudoers;
}

ErrorCode InstallController::couldNotLook(const char *operation, const ServerCredentials &credentials,
                                          const QString &output)
{
    // Nothing is known, and nothing known is never taken for free: sudo's
    // own words name the refusal.
    logger.warning() << operation << ": could not look, sudo does not let the login run the check";
    return serverCommandFailure(operation, credentials, output, ErrorCode::ServerCheckFailed);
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
            const ErrorCode run = session.runScript(credentials, script, collect, collect);
            if (cancel.isCancelled())
                return ErrorCode::ServerCancelInstallation;
            // The script's own last line answers; whatever else the login
            // prints is no answer.
            if (hasMarkerLine(output, kLockFreeMarker))
                return ErrorCode::NoError;
            if (run == ErrorCode::NoError && hasMarkerLine(output, kLockUnknownMarker))
                return couldNotLook("InstallController::isServerDpkgBusy", credentials, output);
            if (!hasMarkerLine(output, kLockHeldMarker)) {
                if (const std::optional<ErrorCode> answer = stepFailure(OutputStep::BusyCheck, run, output))
                    return *answer;
                // The check did not come to its answer: the lock cannot be
                // looked at, and the steps after it judge for themselves.
                logger.warning() << "InstallController::isServerDpkgBusy: no answer from the check:"
                                 << SshSession::maskedForLog(output.left(500));
                return ErrorCode::NoError;
            }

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

    OutputContext context;
    context.container = container;
    return stepFailure(OutputStep::InstallDocker, result, output, context).value_or(ErrorCode::NoError);
}

ErrorCode InstallController::isServerPortBusy(const ServerCredentials &credentials, DockerContainer container,
                                              const ContainerConfig &config, SshSession &session)
{
    if (container == DockerContainer::Dns)
        return ErrorCode::NoError;

    const Proto proto = ContainerProps::defaultProtocol(container);
    // The container's own port (its config's, or its kind's default), then
    // the fixed ports of its kind. A kind whose port cannot be chosen may
    // have only fixed ports (IPsec: 500 and 4500), or none at all (a Tor
    // site listens on no port of the server).
    QStringList ports;
    QString port = config.getPort();
    if (port.isEmpty() && ProtocolProps::defaultPort(proto) > 0)
        port = QString::number(ProtocolProps::defaultPort(proto));
    if (!port.isEmpty() || ProtocolProps::defaultPortChangeable(proto))
        ports.append(port);
    ports += ContainerProps::fixedPortsForContainer(container);
    if (ports.isEmpty())
        return ErrorCode::NoError;
    QString transport = config.getTransportProto();
    if (transport.isEmpty())
        transport = ProtocolProps::transportProtoToString(ProtocolProps::defaultTransportProto(proto));

    // The texts go into a shell command: only plain port numbers and the
    // known transport names are accepted.
    bool valid = isValidTransportText(transport);
    for (const QString &each : std::as_const(ports))
        valid = valid && isValidPortText(each);
    if (!valid) {
        logger.warning() << "InstallController::isServerPortBusy: refused port or transport" << ports.join(u',')
                         << transport;
        return ErrorCode::InternalError;
    }

    // A port ends its address: a blank (a TCP listener's state follows) or
    // the line's end (a UDP socket) comes after it. The last grep's exit
    // status says whether a listener has the port; the command prints that
    // answer as a marker of its own, as a login may print anything.
    // lsof's "nothing found" and an lsof that never ran (sudo refuses it,
    // or asks a password for it) end alike, so lsof is first run on its own
    // (its version), as the login runs it: only its exit status there says
    // that the listing after it is lsof's. A login named root runs it
    // without sudo.
    const QString base =
        QStringLiteral("CUR_USER=$(whoami 2>/dev/null || basename \"$HOME\"); "
                       "if [ \"$CUR_USER\" = root ]; then as_root=; else as_root='sudo -n'; fi; "
                       "if ! $as_root lsof -v >/dev/null 2>&1; then "
                       "$as_root lsof -v 2>&1 | head -n 5; echo %1; "
                       "elif $as_root lsof -i -P -n 2>/dev/null | grep -E ':(%2)( |$)")
            .arg(QLatin1String(kPortUnknownMarker), ports.join(u'|'));
    const QString answer = QStringLiteral(" >/dev/null; then echo %1; else echo %2; fi")
                               .arg(QLatin1String(kPortBusyMarker), QLatin1String(kPortFreeMarker));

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
        result = run(command + answer);
    } else {
        result = run(base + QStringLiteral("' | grep -i tcp") + QStringLiteral(" | grep LISTEN") + answer);
        if (result == ErrorCode::NoError)
            result = run(base + QStringLiteral("' | grep -i udp") + answer);
    }
    if (result != ErrorCode::NoError)
        return result;
    if (hasMarkerLine(output, kPortBusyMarker))
        return ErrorCode::ServerPortAlreadyAllocatedError;
    if (hasMarkerLine(output, kPortUnknownMarker))
        return couldNotLook("InstallController::isServerPortBusy", credentials, output);
    if (!hasMarkerLine(output, kPortFreeMarker)) {
        // The shell never came to the answer: nothing is known of the port,
        // and the start of the container says whether it is taken.
        logger.warning() << "InstallController::isServerPortBusy: no answer from the check:"
                         << SshSession::maskedForLog(output.left(500));
    }
    return ErrorCode::NoError;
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
                                                bool removeDataVolume, SshSession &session, QString *output)
{
    const QString script = removeContainerScript(baseVars(credentials, container), removeDataVolume);
    if (script.isEmpty())
        return ErrorCode::InternalError;
    return runSudoScript(credentials, script, session, output);
}

ErrorCode InstallController::runSudoScript(const ServerCredentials &credentials, const QString &script,
                                           SshSession &session, QString *output)
{
    QString collected;
    const auto collect = SshSession::lineCollector(output ? *output : collected);
    return session.runScript(credentials, script, collect, collect);
}

ErrorCode InstallController::commandFailure(const char *operation, const ServerCredentials &credentials,
                                            const QString &output)
{
    return serverCommandFailure(operation, credentials, output);
}

ErrorCode InstallController::listServerContainers(const ServerCredentials &credentials, SshSession &session,
                                                  QStringList &names)
{
    names.clear();
    // Without Docker the server has no containers.
    const SshSession::CommandOutcome listing = session.runCommand(
        credentials,
        QStringLiteral("command -v docker >/dev/null 2>&1 || exit 0; sudo docker ps -a --format '{{.Names}}'"));
    if (listing.error != ErrorCode::NoError)
        return listing.error;
    if (listing.exitStatus != 0)
        return commandFailure("InstallController::listServerContainers", credentials, listing.text());
    for (const QString &line : listing.output.split(u'\n', Qt::SkipEmptyParts)) {
        const QString name = line.trimmed();
        if (!name.isEmpty())
            names.append(name);
    }
    return ErrorCode::NoError;
}

ErrorCode InstallController::buildContainerWorker(const ServerCredentials &credentials, DockerContainer container,
                                                  const ContainerConfig &config, SshSession &session)
{
    const QString dockerfilePath =
        kTessaroFolder + ContainerProps::containerToString(container) + QStringLiteral("/Dockerfile");
    const QByteArray dockerfile = containerScript(ContainerScriptType::Dockerfile, container).toUtf8();
    // The folder belongs to the login user (the host preparation gives it to
    // them), so the copy replaces an older Dockerfile in one step. A file the
    // login cannot write, left by another account, makes the server refuse
    // the copy: it is removed and the copy made again.
    ErrorCode error =
        session.uploadFileToHost(credentials, dockerfile, dockerfilePath, libssh::ScpOverwriteMode::Replace);
    if (error == ErrorCode::SshScpFailureError || error == ErrorCode::SshRequestDeniedError) {
        const QString remove =
            filled(QStringLiteral("sudo rm -f %1").arg(dockerfilePath), baseVars(credentials, container), error);
        if (error != ErrorCode::NoError)
            return error;
        error = session.runScript(credentials, remove);
        if (error != ErrorCode::NoError)
            return error;
        error = session.uploadFileToHost(credentials, dockerfile, dockerfilePath, libssh::ScpOverwriteMode::Replace);
    }
    if (error != ErrorCode::NoError)
        return error;

    const QString build =
        filled(hostScript(HostScriptType::BuildContainer), containerVars(credentials, container, config), error);
    if (error != ErrorCode::NoError)
        return error;
    QString output;
    const auto collect = SshSession::lineCollector(output);
    const ErrorCode result = session.runScript(credentials, build, collect, collect);
    if (const std::optional<ErrorCode> failure = stepFailure(OutputStep::BuildContainer, result, output))
        return *failure;
    // Built when the server has the image, whatever the build printed.
    return confirmOnServer("InstallController::buildContainerWorker", credentials,
                           QStringLiteral("sudo docker image inspect %1 >/dev/null")
                               .arg(shellQuoted(ContainerProps::containerToString(container))),
                           output, session);
}

ErrorCode InstallController::confirmOnServer(const char *operation, const ServerCredentials &credentials,
                                             const QString &command, const QString &stepOutput, SshSession &session,
                                             ErrorCode fallback)
{
    const SshSession::CommandOutcome outcome = session.runCommand(credentials, command);
    if (outcome.error != ErrorCode::NoError)
        return outcome.error;
    if (outcome.exitStatus == 0)
        return ErrorCode::NoError;
    // The step's own words, then the check's, name the reason.
    return serverCommandFailure(operation, credentials, stepOutput + u'\n' + outcome.text(), fallback);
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
    // read, or its texts would never be seen.
    QString output;
    const auto collect = SshSession::lineCollector(output);
    const ErrorCode result = session.runScript(credentials, script, collect, collect);
    if (const std::optional<ErrorCode> failure = stepFailure(OutputStep::RunContainer, result, output))
        return *failure;
    // Started when the server runs the container, whatever was printed; a
    // container that is not running when no rule names the reason is a
    // missing container, as the next step would find it.
    return confirmOnServer(
        "InstallController::runContainerWorker", credentials,
        QStringLiteral("[ \"$(sudo docker inspect --format '{{.State.Running}}' %1)\" = true ]")
            .arg(shellQuoted(ContainerProps::containerToString(container))),
        output, session, ErrorCode::ServerContainerMissingError);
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
    // A script without a command (the SFTP container's) is neither copied
    // nor run: that would be a copy and five round trips for nothing.
    if (hasCommands(script)) {
        const auto collect = SshSession::lineCollector(output);
        error = session.runContainerScript(credentials, container, script, collect, collect);
        if (error != ErrorCode::NoError)
            return error;
    }

    OutputContext context;
    context.container = container;
    if (const std::optional<ErrorCode> failure = errorFromOutput(OutputStep::ConfigureContainer, output, context)) {
        logger.warning() << "configureContainerWorker: Docker daemon reports container missing/stopped, output:"
                         << SshSession::maskedForLog(output);
        return *failure;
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
