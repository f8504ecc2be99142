// InstallController: the operations on stored servers (update, removal,
// switches, status, diagnostics, secret, reboot, connection check, the check
// before connecting, drives).

#include "server/install/installcontroller.h"

#include "core/catalogue/protocolprops.h"
#include "core/logging/logger.h"
#include "core/settings/secureappsettingsrepository.h"
#include "core/settings/secureserversrepository.h"
#include "core/utils/utils.h"
#include "platform/sftp/sftpdrive.h"
#include "server/configurators/configuratorbase.h"
#include "server/install/installhelpers.h"
#include "server/install/servercommand.h"
#include "server/ssh/knownhosts.h"
#include "server/installers/installerbase.h"
#include "server/installers/openvpninstaller.h"
#include "server/installers/serviceinstallers.h"
#include "server/installers/wireguardinstallers.h"
#include "server/installers/xrayinstaller.h"
#include "server/ops/futurereply.h"
#include "server/scripts/serverscripts.h"
#include "server/ssh/sshsession.h"

#include <QDeadlineTimer>
#include <QDir>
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

// How long a Mount press waits for a mounted drive to answer before it takes
// the drive for frozen and mounts it anew.
constexpr int kSftpDriveCheckMs = 5000;

} // namespace

// Says whether newConfig needs the container rebuilt rather than reconfigured in place. Where
// protocol parts are compared, both must be present: a part missing on either side gives false,
// and so does a container without a case here. updateServerConfigTask then takes the
// configure-and-start path.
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
    // No comparison here: an update of this container is a rebuild even when the two configs are
    // equal.
    case DockerContainer::Socks5Proxy:
        return true;
    case DockerContainer::MtProxy: {
        const auto *a = oldConfig.getMtProxyProtocolConfig();
        const auto *b = newConfig.getMtProxyProtocolConfig();
        // A new port is the one difference that rebuilds a proxy. With the effective port at 443
        // in both configs, another changed setting gives false, and updateServerConfigTask applies
        // it by configuring, starting and restarting the container. A move from 443 to 8443 gives
        // true.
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

// Brings the server and the stored record to newConfig along one of three paths: the record alone
// when the server's settings are equal, a rebuild through setupContainerTask, or configuring and
// starting in place. The new settings are stored after the server work has succeeded, so a failure
// on the server leaves the stored ones as they were. newConfig belongs to the caller and loses its
// client part after a rebuild.
ErrorCode InstallController::updateServerConfigTask(const QString &serverId, DockerContainer container,
                                                    const ContainerConfig &oldConfig, ContainerConfig &newConfig)
{
    // Stays true until a comparison shows the server's settings to be equal. A missing protocol
    // part, or a container without a case here such as OpenVpn, therefore counts as changed and
    // goes to the server. This is the opposite of isReinstallContainerRequired, where a missing
    // part means no rebuild.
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
        // All the server settings are compared here, while isReinstallContainerRequired looks at
        // the port alone. A changed setting behind an unchanged port therefore gives serverChanged
        // true and reinstall false, which leads to the restart in place.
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

    // The configs differ at most in what the server does not use, so no container is configured or
    // restarted and the record alone takes the new settings.
    if (!serverChanged) {
        auto record = adminServer(serverId, false);
        if (!record)
            return ErrorCode::InternalError;
        // The proxies' snapshot carries the config too, so it is sent again even though the
        // container itself is left as it is. This is the one use of a connection on this path.
        if (isMtProto(container)) {
            SshSession session;
            const auto cancelWatch = ServerTaskGroup::watchSession(session);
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
    const auto cancelWatch = ServerTaskGroup::watchSession(session);
    // The rebuild is given the credentials and not this session, which then serves at most the
    // snapshot upload. In place, the configuration has to be written before the container is
    // started, and a failure in either step ends the task before the record is touched.
    if (reinstall) {
        result = setupContainerTask(credentials, container, newConfig, true);
    } else {
        result = configureContainerWorker(credentials, container, newConfig, session);
        if (result != ErrorCode::NoError)
            return result;
        result = startupContainerWorker(credentials, container, newConfig, session);
        if (result != ErrorCode::NoError)
            return result;
        // The proxy reads its settings when it starts: the restart's exit
        // status says whether the server runs with them.
        if (isMtProto(container))
            result =
                runServerCommand("InstallController::updateServerConfig", session, credentials,
                                 QStringLiteral("sudo docker restart ") + ContainerProps::containerToString(container));
    }

    if (reinstall || isMtProto(container)) {
        // What can still have failed at this point is the rebuild or the proxy's restart, since
        // the in-place steps return their own errors. The check stands before the upload so that
        // the snapshot does not describe settings the server failed to take.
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
            // Copied before the clear: the revocation signal has to carry the client part that the
            // next line takes out of the record.
            const ContainerConfig kept = current->getContainerConfig(container);
            current->clearContainerClientConfig(container);
            storeServer(serverId, current->toJson(), ServerConfigType::SelfHostedAdmin);
            emit clientRevocationRequested(serverId, kept, container);
        }
        // newConfig replaces the container's whole entry below. With its client part left in, that
        // store would bring back the client just removed from the record.
        newConfig.clearClientConfig();
    }

    // Read anew instead of reusing the record from the start: the server work takes time, and the
    // block above may have stored a change of its own, which writing the early copy back would
    // undo.
    record = adminServer(serverId, false);
    if (!record)
        return ErrorCode::InternalError;
    record->setContainerConfig(container, newConfig);
    if (!storeServer(serverId, record->toJson(), ServerConfigType::SelfHostedAdmin))
        return ErrorCode::InternalError;
    return result;
}

// Changes the stored record alone and opens no session. Each kind of server has its own record
// type, so the kind read first selects both the getter and the type the record is stored under. A
// kind without a case, or an id that finds no record, gives InternalError.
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

// Removes one container from the server and then from the record, in the order sudo check,
// removal, listing, record. The listing decides, not the removal's error alone: if the connection
// is lost during the removal and a listing on a new connection no longer has the name, the record
// drops the container and the answer is NoError.
ErrorCode InstallController::removeContainerTask(const QString &serverId, DockerContainer container)
{
    auto record = adminServer(serverId);
    if (!record)
        return ErrorCode::InternalError;
    const ServerCredentials credentials = record->credentials();
    SshSession session;
    const auto cancelWatch = ServerTaskGroup::watchSession(session);
    // A refused sudo removes nothing: the sudo check of the installation
    // comes first.
    ErrorCode error = isUserInSudo(credentials, session);
    if (error != ErrorCode::NoError)
        return error;
    QString output;
    error = removeOldContainer(credentials, container, isMtProto(container), session, &output);
    // What the server did is what it still has: the record drops the
    // container once the server no longer lists it.
    QStringList remaining;
    bool connectionLost = false;
    error = containersAfterRemoval(credentials, session, error, remaining, connectionLost);
    if (error != ErrorCode::NoError)
        return error;
    // The container is still there, so the record stays as it is. After a lost connection the loss
    // is the answer, because the output may have been cut short; otherwise the removal's output
    // goes to commandFailure.
    if (remaining.contains(ContainerProps::containerToString(container)))
        return connectionLost ? ErrorCode::SshConnectionLostError
                              : commandFailure("InstallController::removeContainer", credentials, output);

    record = adminServer(serverId, false);
    if (!record)
        return ErrorCode::InternalError;
    record->containers.remove(container);
    // A default that pointed at the removed container moves to the first one left. The map is
    // tested for emptiness first because firstKey needs at least one entry.
    if (record->defaultContainer == container)
        record->defaultContainer = record->containers.isEmpty() ? DockerContainer::None : record->containers.firstKey();
    return storeServer(serverId, record->toJson(), ServerConfigType::SelfHostedAdmin) ? ErrorCode::NoError
                                                                                      : ErrorCode::InternalError;
}

// Clears the server with one script and keeps partial progress. If three containers are stored and
// the listing still has one of them, the other two leave the record and are gone from it for good,
// while the one left standing makes the task return an error.
ErrorCode InstallController::removeAllContainersTask(const QString &serverId)
{
    auto record = adminServer(serverId);
    if (!record)
        return ErrorCode::InternalError;
    const ServerCredentials credentials = record->credentials();
    SshSession session;
    const auto cancelWatch = ServerTaskGroup::watchSession(session);
    ErrorCode error = isUserInSudo(credentials, session);
    if (error != ErrorCode::NoError)
        return error;
    QString output;
    error = runSudoScript(credentials, hostScript(HostScriptType::RemoveAllContainers), session, &output);
    QStringList remaining;
    bool connectionLost = false;
    // The script's error goes in and is not returned directly, because a lost connection does not
    // say how far the script got. Another error comes back unchanged, without a listing.
    error = containersAfterRemoval(credentials, session, error, remaining, connectionLost);
    // This check has to come before remaining is read. On failure the list can be empty, and the
    // loop below would take that for a server without containers and drop every entry from the
    // record.
    if (error != ErrorCode::NoError)
        return error;

    // The record drops exactly the containers the server no longer has.
    record = adminServer(serverId, false);
    if (!record)
        return ErrorCode::InternalError;
    // A copy of the keys, because the loop removes entries from the map itself. Its size also
    // shows below whether the record lost anything.
    const QList<DockerContainer> stored = record->containers.keys();
    for (const DockerContainer container : stored) {
        if (!remaining.contains(ContainerProps::containerToString(container)))
            record->containers.remove(container);
    }
    // Several entries may have gone, so the default is looked up in what is left. If it is no
    // longer there, the first key takes its place, or None when the map is empty.
    if (!record->containers.contains(record->defaultContainer))
        record->defaultContainer = record->containers.isEmpty() ? DockerContainer::None : record->containers.firstKey();
    if (record->containers.size() != stored.size() &&
        !storeServer(serverId, record->toJson(), ServerConfigType::SelfHostedAdmin))
        return ErrorCode::InternalError;

    // Any of the product's containers still standing: not cleared.
    const bool standing = std::any_of(remaining.cbegin(), remaining.cend(),
                                      [](const QString &name) { return name.startsWith(QLatin1String("tessaro")); });
    // A standing container counts even when the record never held it, while one whose name lacks
    // the prefix does not. The shortened record is already stored here, so an error returned below
    // does not undo it.
    if (!standing)
        return ErrorCode::NoError;
    return connectionLost ? ErrorCode::SshConnectionLostError
                          : commandFailure("InstallController::removeAllContainers", credentials, output);
}

// Finds out what the server still has after a removal. NoError means that remaining was read, on
// the removal's own session or on a new one after a loss; with another answer the caller must not
// use the list. connectionLost lets a caller that finds its container still standing name the loss
// as the cause.
ErrorCode InstallController::containersAfterRemoval(const ServerCredentials &credentials, SshSession &session,
                                                    ErrorCode removal, QStringList &remaining, bool &connectionLost)
{
    remaining.clear();
    // Taken from the removal's error alone. If the removal ended well and the connection went
    // during the listing, this stays false, and a container still standing is judged by the
    // removal's output.
    connectionLost = removal == ErrorCode::SshConnectionLostError;
    ErrorCode error = removal;
    if (error == ErrorCode::NoError)
        error = listServerContainers(credentials, session, remaining);
    // The loss can come from the removal or from the listing just made, and both go on to a new
    // connection. A good listing ends here, and so does another error, for which a second attempt
    // is not made.
    if (error != ErrorCode::SshConnectionLostError)
        return error;

    // A cancelled task asks nothing more of the server.
    if (ServerTaskGroup::current().isCancelled())
        return error;
    logger.warning() << "InstallController: the connection to the server was lost during a removal;"
                        " its containers are listed on a new connection";
    // A connection of its own, with the bounds of every session and the
    // same cancel as the task's.
    SshSession fresh;
    const auto cancelWatch = ServerTaskGroup::watchSession(fresh);
    error = listServerContainers(credentials, fresh, remaining);
    if (error == ErrorCode::NoError)
        return ErrorCode::NoError;
    // Nothing from a failed listing may reach the caller. The answer is the loss that led here,
    // whatever the new session ran into: a timeout on it still comes back as
    // SshConnectionLostError.
    remaining.clear();
    return ErrorCode::SshConnectionLostError;
}

// Starts or stops a proxy container and stores the switch once Docker's state agrees with the
// request. The state outranks the command's exit status: a start that exits with 1 while the state
// reads running is stored and answers NoError, and a stop that exits with 0 while the state still
// reads running is an error and leaves the record alone.
ErrorCode InstallController::setContainerEnabledTask(const QString &serverId, DockerContainer container, bool enabled)
{
    if (!isMtProto(container))
        return ErrorCode::InternalError;
    auto record = adminServer(serverId);
    if (!record)
        return ErrorCode::InternalError;
    const ServerCredentials credentials = record->credentials();
    SshSession session;
    const auto cancelWatch = ServerTaskGroup::watchSession(session);
    const QString name = ContainerProps::containerToString(container);
    const QString command = enabled ? QStringLiteral("sudo docker start %1") : QStringLiteral("sudo docker stop %1");
    // Run directly and not through runServerCommand, because a non-zero status does not end the
    // task here. The outcome is kept until the state is known, and its text then serves for the
    // error.
    const SshSession::CommandOutcome changed = session.runCommand(credentials, command.arg(name));
    if (changed.error != ErrorCode::NoError)
        return changed.error;

    // Stores the switch as the server has it.
    const auto storeSwitch = [this, &serverId, container, enabled]() {
        auto stored = adminServer(serverId, false);
        if (!stored)
            return ErrorCode::InternalError;
        // A copy in which just isEnabled changes, so the other settings are stored as they were
        // read. A config with neither proxy part has no switch to store, which is not an error.
        ContainerConfig config = stored->getContainerConfig(container);
        if (MtProxyProtocolConfig *mtproxy = config.getMtProxyProtocolConfig())
            mtproxy->isEnabled = enabled;
        else if (TelemtProtocolConfig *telemt = config.getTelemtProtocolConfig())
            telemt->isEnabled = enabled;
        else
            return ErrorCode::NoError;
        stored->setContainerConfig(container, config);
        return storeServer(serverId, stored->toJson(), ServerConfigType::SelfHostedAdmin) ? ErrorCode::NoError
                                                                                         : ErrorCode::InternalError;
    };

    // The container's state after the command decides, whatever the command
    // printed: the record follows what the server runs.
    QString state;
    const ErrorCode read = containerState(credentials, session, container, state);
    if (read != ErrorCode::NoError) {
        // Docker said it made the change, and then its state could not be
        // read back (the daemon went away after the command): the record
        // follows Docker's own answer, and the failed read is the answer.
        if (changed.exitStatus == 0) {
            if (const ErrorCode stored = storeSwitch(); stored != ErrorCode::NoError)
                return stored;
        }
        return read;
    }
    // A container that Docker is restarting counts as switched on, so a stop that leaves it in
    // that state has failed. The other states, such as exited, created or paused, count as off.
    const bool running = state == QLatin1String("running") || state == QLatin1String("restarting");
    // Tested before the comparison with enabled: a missing container is not running either, so a
    // request to stop it would otherwise pass as done and be stored.
    if (state.isEmpty()) {
        logger.warning() << "InstallController::setContainerEnabled: the server has no container" << name;
        return ErrorCode::ServerContainerMissingError;
    }
    if (running != enabled)
        return serverCommandFailure("InstallController::setContainerEnabled", credentials, changed.text());
    return storeSwitch();
}

// Reads a container's state with two commands, the listing and then an inspect. NoError with an
// empty state means that there is no such container; one that exists gives a non-empty text, with
// "unknown" standing in for a blank answer. The callers rely on that difference, so an empty state
// must not come back for a container that exists.
ErrorCode InstallController::containerState(const ServerCredentials &credentials, SshSession &session,
                                            DockerContainer container, QString &state)
{
    state.clear();
    // The listing says whether the container exists; a refused or failed
    // listing is its error, never a missing container.
    QStringList names;
    if (const ErrorCode error = listServerContainers(credentials, session, names); error != ErrorCode::NoError)
        return error;
    const QString name = ContainerProps::containerToString(container);
    if (!names.contains(name))
        return ErrorCode::NoError;
    const SshSession::CommandOutcome inspected = session.runCommand(
        credentials, QStringLiteral("sudo docker inspect --format '{{.State.Status}}' %1").arg(name));
    if (inspected.error != ErrorCode::NoError)
        return inspected.error;
    if (inspected.exitStatus != 0)
        return serverCommandFailure("InstallController::containerState", credentials, inspected.text());
    // The last line is Docker's; a login may print before it.
    const QStringList lines = inspected.output.split(u'\n', Qt::SkipEmptyParts);
    // With the output "Welcome\nrunning\n" the split gives two lines, since the empty piece after
    // the last line break is skipped, and state becomes "running". Trimming also takes off a
    // carriage return, which would break the callers' exact comparisons.
    state = lines.isEmpty() ? QStringLiteral("unknown") : lines.last().trimmed();
    if (state.isEmpty())
        state = QStringLiteral("unknown");
    return ErrorCode::NoError;
}

ErrorCode InstallController::queryDockerContainerStatusTask(const QString &serverId, DockerContainer container,
                                                            int &status)
{
    // Set first so that the early returns leave a defined value. Unknown with an error means the
    // state was not read; with NoError it means a state that has no status of its own below.
    status = Unknown;
    const auto record = adminServer(serverId);
    if (!record)
        return ErrorCode::InternalError;
    SshSession session;
    const auto cancelWatch = ServerTaskGroup::watchSession(session);
    QString state;
    const ErrorCode error = containerState(record->credentials(), session, container, state);
    if (error != ErrorCode::NoError)
        return error;
    // The texts are compared exactly, and what is not listed falls to Unknown. A container caught
    // in restarts is therefore Unknown here, although setContainerEnabledTask counts it as
    // switched on.
    if (state.isEmpty())
        status = NotFound;
    else if (state == QLatin1String("running"))
        status = Running;
    else if (state == QLatin1String("exited") || state == QLatin1String("created") || state == QLatin1String("paused"))
        status = Stopped;
    else
        status = Unknown;
    return ErrorCode::NoError;
}

ErrorCode InstallController::queryContainerDiagnosticsTask(const QString &serverId, DockerContainer container, int port,
                                                           MtProxyContainerDiagnostics &diagnostics)
{
    // Cleared before anything can fail, so a caller that passes the same object again does not
    // keep values from an earlier query.
    diagnostics = MtProxyContainerDiagnostics();
    const auto record = adminServer(serverId);
    if (!record)
        return ErrorCode::InternalError;
    SshSession session;
    const auto cancelWatch = ServerTaskGroup::watchSession(session);
    return MtProxyInstaller::queryDiagnostics(session, record->credentials(), container, port, diagnostics);
}

// Gives an empty string for each failure: a container of another kind, no record, a failed read or
// a missing file. The caller cannot tell these apart; the log names the reason when it was the
// read that failed.
QString InstallController::fetchDockerContainerSecretTask(const QString &serverId, DockerContainer container)
{
    if (!isMtProto(container))
        return {};
    const auto record = adminServer(serverId);
    if (!record)
        return {};
    SshSession session;
    const auto cancelWatch = ServerTaskGroup::watchSession(session);
    // The file's own bytes, between the read's markers: whatever a login
    // prints around them is not the secret.
    QByteArray content;
    bool exists = false;
    const ErrorCode error = session.getTextFileFromContainer(container, record->credentials(),
                                                             QStringLiteral("/data/secret"), content, exists);
    // Both have to be tested before content is used: a read that worked but found no file comes
    // back with NoError and exists false.
    if (error != ErrorCode::NoError || !exists) {
        logger.warning() << "InstallController::fetchDockerContainerSecret: the secret could not be read:"
                         << (error != ErrorCode::NoError ? errorKey(error) : QStringLiteral("no such file"));
        return {};
    }
    return MtProxyInstaller::validSecret(content);
}

// Judges the exit status before the SSH error, the reverse of runServerCommand, because a reboot
// that works often ends as an SSH error. A status of 0 is success, a negative status with
// SshConnectionLostError is success too, and a status of 1 from a refused sudo goes to
// serverCommandFailure.
ErrorCode InstallController::rebootServerTask(const QString &serverId)
{
    const auto record = adminServer(serverId);
    if (!record)
        return ErrorCode::InternalError;
    const ServerCredentials credentials = record->credentials();
    SshSession session;
    const auto cancelWatch = ServerTaskGroup::watchSession(session);
    const SshSession::CommandOutcome outcome = session.runCommand(credentials, QStringLiteral("sudo reboot"));
    if (outcome.exitStatus == 0)
        return ErrorCode::NoError;
    // A reboot that goes ahead takes the connection with it, often before
    // the command's status comes back: a connection that ends while the
    // command runs is the server going down. A status that came is the
    // answer (sudo's refusals come back at once).
    if (outcome.exitStatus < 0 &&
        (outcome.error == ErrorCode::NoError || outcome.error == ErrorCode::SshConnectionLostError)) {
        logger.info() << "InstallController::rebootServer: the connection ended with the reboot";
        return ErrorCode::NoError;
    }
    // Other SSH errors, such as a failed login, do not show that the server is going down, so they
    // are returned as they are.
    if (outcome.error != ErrorCode::NoError)
        return outcome.error;
    // The fallback is named because the default one speaks of Docker, which has no part in a
    // reboot.
    return serverCommandFailure("InstallController::rebootServer", credentials, outcome.text(),
                                ErrorCode::ServerCheckFailed);
}

// Tries to connect with credentials that need not belong to a stored server. credentials is both
// input and output: a private key in it is replaced by its decrypted text, so the caller goes on
// with the key that was tested.
ErrorCode InstallController::checkSshConnectionTask(ServerCredentials &credentials, QString &output,
                                                    const PassphraseCallback &passphraseCallback)
{
    SshSession session;
    const auto cancelWatch = ServerTaskGroup::watchSession(session);
    // Both markers are looked for separately because the header differs between key formats:
    // "BEGIN RSA PRIVATE KEY" and "BEGIN OPENSSH PRIVATE KEY" both match. Text without the two
    // markers is passed on unchanged.
    if (credentials.secretData.contains(QLatin1String("BEGIN")) &&
        credentials.secretData.contains(QLatin1String("PRIVATE KEY"))) {
        if (!passphraseCallback)
            return ErrorCode::SshPrivateKeyError;
        QString decrypted;
        const ErrorCode error = session.decryptPrivateKey(credentials, decrypted, passphraseCallback);
        if (error != ErrorCode::NoError)
            return error;
        // Assigned after the decryption has succeeded, so a wrong passphrase leaves the caller's
        // key as it was and the check can be tried again.
        credentials.secretData = decrypted;
    }
    ErrorCode error = ErrorCode::NoError;
    output = session.checkSshConnection(credentials, error);
    return error;
}

// Makes sure that the default container has a client config. One that is already stored is
// accepted without contacting the server; a missing one can be generated for an admin server
// alone, and the other kinds answer InternalError. validateConfig runs this either directly or
// inside a task, depending on whether the server has credentials.
ErrorCode InstallController::validateConfigBody(const QString &serverId)
{
    const ServerConfigType kind = m_serversRepository->serverKind(serverId);
    // The three record types are copied into their common base, which has the default container
    // and the configs read below. The copy loses what the derived type adds, so it serves for
    // reading and the store at the end uses a full admin record.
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
    const auto cancelWatch = ServerTaskGroup::watchSession(session);
    const ErrorCode error =
        generateAdminConfig(container, record->credentials(), config, session, isOwnServer(serverId));
    if (error != ErrorCode::NoError)
        return error;
    // Sent after the generation has succeeded, so a failed one announces no client. It does not
    // wait for the store, and goes out even if the record has disappeared in the meantime.
    emitClientAppend(serverId, container, config);

    // Read again because the record may have changed while the server was working. A server
    // deleted in that time ends here and is not brought back by the store.
    auto current = adminServer(serverId, false);
    if (!current)
        return ErrorCode::InternalError;
    current->setContainerConfig(container, config);
    return storeServer(serverId, current->toJson(), ServerConfigType::SelfHostedAdmin) ? ErrorCode::NoError
                                                                                       : ErrorCode::InternalError;
}

// Starts the check; the answer comes as signals after this call has returned. On failure
// validationErrorOccurred comes first and configValidated(false) follows, while success emits
// configValidated(true) alone.
void InstallController::validateConfig(const QString &serverId)
{
    const auto finish = [this](ErrorCode result) {
        if (result != ErrorCode::NoError)
            emit validationErrorOccurred(result);
        emit configValidated(result == ErrorCode::NoError);
    };
    const auto credentials = storedCredentials(serverId);
    if (!credentials) {
        // A server without credentials has nothing to do on a server; its
        // answer still comes after this call returns, as for the others.
        const ErrorCode result = validateConfigBody(serverId);
        // The lambda holds copies of finish and result, since it runs when this function's locals
        // are gone. With this object as the context, Qt drops the call if the controller is
        // destroyed first.
        QMetaObject::invokeMethod(
            this, [finish, result]() { finish(result); }, Qt::QueuedConnection);
        return;
    }
    // The answer comes from the event loop even when the task is done before
    // this call returns.
    replyLater(m_tasks.submit(*credentials,
                              [this, serverId](const CancelToken &token) {
                                  return withCancelCode(token, validateConfigBody(serverId));
                              }),
               this, [finish](const QFuture<ErrorCode> &future) {
                   // The tests come before result(), which must not be called on a future that
                   // holds no result. A task cancelled before it ran has none and is answered as a
                   // cancelled operation.
                   finish(future.isCanceled() || future.resultCount() == 0 ? ErrorCode::ServerCancelInstallation
                                                                          : future.result());
               });
}

namespace {

// Folds the drive's errors into the codes the rest of the controller uses. The switch lists the
// values and has no default, so a compiler can point out one added later; until it gets a case,
// such a value ends as InternalError.
ErrorCode sftpDriveErrorCode(platform::SftpDriveError error)
{
    switch (error) {
    case platform::SftpDriveError::None:
        return ErrorCode::NoError;
    case platform::SftpDriveError::ProgramMissing:
        return ErrorCode::ExecutableMissing;
    case platform::SftpDriveError::AccessDenied:
        return ErrorCode::SshRequestDeniedError;
    case platform::SftpDriveError::Timeout:
    case platform::SftpDriveError::Unreachable:
        // The server could not be reached, as an SSH session says it.
        return ErrorCode::SshTimeoutError;
    case platform::SftpDriveError::InvalidRequest:
    case platform::SftpDriveError::MountPointBusy:
    case platform::SftpDriveError::Failed:
        break;
    }
    return ErrorCode::InternalError;
}

} // namespace

// Starts a mount, or answers for the drive already on the folder. The return value covers the
// start alone: an error means that nothing was started and no signal follows, and NoError means
// that a mount or a check is under way, whose result comes with sftpDriveMountFinished.
ErrorCode InstallController::mountSftpDrive(const ServerCredentials &credentials, const QString &port,
                                            const QString &password, const QString &userName)
{
    platform::SftpDriveRequest request;
    request.hostName = credentials.hostName;
    request.port = port;
    request.userName = userName;
    request.password = password;
    // The folder follows from the host name and the port, so a repeated request for the same pair
    // gets the same folder. That is how the loop below recognises its drive.
    request.mountPoint = platform::sftpMountPoint(credentials.hostName, port);
    // The host key the SSH sessions accepted for this server.
    request.knownHostsFile = libssh::knownhosts::filePath();

    // A drive of this run on that folder already: it is the one asked for.
    for (const QPointer<platform::SftpDrive> &mounted : std::as_const(m_mountDrives)) {
        // A QPointer turns null when its drive is deleted, so a leftover entry is passed over
        // before it is used. The requested path is cleaned first, so a doubled or trailing slash
        // in it does not hide the match.
        if (!mounted || mounted->mountPoint() != QDir::cleanPath(request.mountPoint))
            continue;
        // A mount still starting, or a check under way, answers when it is
        // done.
        if (!mounted->isMounted() || mounted->isVerifying())
            return ErrorCode::NoError;
        // A link that froze keeps the mount and answers nothing: the drive
        // is checked first (bounded); one that does not answer goes, and is
        // mounted anew.
        connect(
            mounted.data(), &platform::SftpDrive::verified, this,
            [this, request](bool alive) {
                if (alive) {
                    emit sftpDriveMountFinished(ErrorCode::NoError);
                    return;
                }
                // mountSftpDrive returned long ago, so a start that fails has no return value left
                // to carry it and is emitted. A start that succeeds emits nothing here: the new
                // drive's finished handler does so, and a second signal would answer one press
                // twice.
                const ErrorCode error = startSftpDrive(request);
                if (error != ErrorCode::NoError)
                    emit sftpDriveMountFinished(error);
            },
            Qt::SingleShotConnection);
        // Called after the connection is made, so the answer cannot be missed however soon it
        // comes. The connection is single-shot, so a later check of the same drive does not run
        // this handler again.
        mounted->verify(kSftpDriveCheckMs);
        return ErrorCode::NoError;
    }
    return startSftpDrive(request);
}

// Creates a drive, starts its mount and follows it until it fails or goes away. The controller is
// its parent and destroys it at the latest with itself.
ErrorCode InstallController::startSftpDrive(const platform::SftpDriveRequest &request)
{
    auto *drive = new platform::SftpDrive(this);
    QString message;
    if (const platform::SftpDriveError error = drive->mount(request, message);
        error != platform::SftpDriveError::None) {
        logger.warning() << "InstallController::mountSftpDrive:" << message;
        // Deleted at once, which the handlers below must not do: mount has returned, and the drive
        // is neither in the list nor connected to anything here.
        delete drive;
        return sftpDriveErrorCode(error);
    }
    // Listed before the mount has finished, so another press in the meantime finds this drive and
    // does not start a second mount on the same folder.
    m_mountDrives.append(drive);
    connect(drive, &platform::SftpDrive::disconnected, this, [this, drive](const QString &reason) {
        logger.warning() << "InstallController::mountSftpDrive: the drive on" << drive->mountPoint()
                         << "went away:" << reason;
        // Taken off the list first, so a listener that mounts again on the signal below does not
        // find this drive. The deletion waits for the event loop because the drive is still
        // emitting the signal that led here, and its mount point is read once more below.
        m_mountDrives.removeAll(drive);
        drive->deleteLater();
        emit sftpDriveDisconnected(drive->mountPoint());
    });
    connect(drive, &platform::SftpDrive::finished, this,
            [this, drive](platform::SftpDriveError error, const QString &reason) {
                // On success the drive stays listed and the disconnected handler watches it from
                // then on. On failure it leaves the list, so the next press starts afresh. Both
                // outcomes end in the one signal that answers the press.
                if (error == platform::SftpDriveError::None) {
                    logger.info() << "InstallController::mountSftpDrive: mounted on" << drive->mountPoint();
                } else {
                    logger.warning() << "InstallController::mountSftpDrive:" << reason;
                    m_mountDrives.removeAll(drive);
                    drive->deleteLater();
                }
                emit sftpDriveMountFinished(sftpDriveErrorCode(error));
            });
    return ErrorCode::NoError;
}
