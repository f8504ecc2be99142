// InstallController: construction, the server records, the server queue and the
// blocking and asynchronous forms of the operations, cancelling.

#include "server/install/installcontroller.h"

#include "core/catalogue/protocolprops.h"
#include "core/logging/logger.h"
#include "core/settings/secureappsettingsrepository.h"
#include "core/settings/secureserversrepository.h"
#include "core/utils/utils.h"
#include "platform/sftp/sftpdrive.h"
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
#include <utility>

using namespace tessaro;
using namespace tessaro::installdetail;

namespace {

const Logger logger(QStringLiteral("InstallController"));

} // namespace

namespace {

// How often an operation that waits for the repository's thread looks at its
// cancellation.
constexpr int kRepositoryPollMs = 50;

} // namespace

// The repository pointers are stored as given. Most helpers below check the servers repository
// before using it, but newServerRecord dereferences it directly. The configurator factory starts
// as ConfiguratorBase::createConfigurator, held as a member, so which configurators are made
// depends on that member and not on a fixed call.
InstallController::InstallController(SecureServersRepository *serversRepository,
                                     SecureAppSettingsRepository *appSettingsRepository, QObject *parent)
    : QObject(parent), m_serversRepository(serversRepository), m_appSettingsRepository(appSettingsRepository),
      m_configuratorFactory(&ConfiguratorBase::createConfigurator)
{
}

InstallController::~InstallController()
{
    // The operations still running are cancelled and waited for (bounded):
    // they use this controller.
    m_tasks.close();
    // Comes after the task group is closed, so that operations which ended within the wait can no
    // longer reach the drives being deleted here.
    unmountSftpDrives();
}

// The member list is swapped for an empty one before the first delete. A second call, or one made
// while a drive is being destroyed, therefore finds nothing to delete, and no drive is deleted
// twice.
void InstallController::unmountSftpDrives()
{
    // Each drive is unmounted and its sshfs ended; nothing waits here.
    const QList<QPointer<platform::SftpDrive>> drives = std::exchange(m_mountDrives, {});
    // A drive that was already destroyed elsewhere has a null QPointer, and deleting null does
    // nothing, so stale entries need no check.
    for (const QPointer<platform::SftpDrive> &drive : drives)
        delete drive.data();
}

// The name under which this computer's own client is announced by emitClientAppend. On a system
// whose product name is "Ubuntu 22.04.4 LTS" it gives "Admin [Ubuntu 22.04.4 LTS]", so the text
// changes when the system is upgraded and does not identify one machine.
QString InstallController::adminClientName()
{
    return QStringLiteral("Admin [%1]").arg(QSysInfo::prettyProductName());
}

// ---------------------------------------------------------------- helpers

QString InstallController::filled(const QString &script, const ScriptVars &vars, ErrorCode &errorCode,
                                  ScriptTarget target)
{
    // Whatever the caller had in errorCode is overwritten, so an earlier error must be handled
    // before calling this.
    errorCode = ErrorCode::NoError;
    const QString text = SshSession::replaceVars(script, vars, target, &errorCode);
    // A script with content that comes out empty is reported as InternalError, so the caller does
    // not take an empty command for a valid one. An empty script is accepted: it gives empty text
    // and NoError. An error already set by replaceVars is kept.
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

// Gives a copy of the stored record, so changes to it have no effect until they are passed to
// storeServer. The result is empty when there is no repository, when the id has no own-server
// record, or when credentials are required and incomplete. Callers that change nothing but the
// stored record pass false for requireCredentials, as clearCachedProfile does.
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

namespace {

// Runs work on the repository's thread and waits for it there, within the
// current task's cancellation: a cancelled (or closing) operation stops
// waiting, and work that has not run yet is then dropped.
template <typename Work>
bool onRepositoryThread(QObject *repository, Work work)
{
    // On the repository's own thread the work must run directly. A queued call could not start
    // there, because the event loop that would deliver it would be blocked in the wait below.
    if (QThread::currentThread() == repository->thread()) {
        work();
        return true;
    }
    // Shared by the waiting thread and the queued call; the mutex guards both flags. It is held
    // through a shared_ptr because a cancelled waiter returns while the queued call may still be
    // pending, and that call must still find a valid mutex and flag.
    struct Handoff
    {
        std::mutex mutex;
        std::condition_variable done;
        bool finished = false;
        bool abandoned = false;
    };
    const auto handoff = std::make_shared<Handoff>();
    QMetaObject::invokeMethod(
        repository,
        [handoff, work]() mutable {
            {
                // The lock covers this check but not the work itself, so a waiter can still notice
                // a cancellation while the work is running. In that case the waiter returns false
                // although the work goes on to finish, which is why the results callers write to
                // must outlive their own stack frame.
                std::lock_guard locker(handoff->mutex);
                if (handoff->abandoned)
                    return;
            }
            work();
            std::lock_guard locker(handoff->mutex);
            // Set under the mutex, so the waiter cannot test the flag, find it false and then miss
            // the notification before it goes to sleep.
            handoff->finished = true;
            handoff->done.notify_all();
        },
        Qt::QueuedConnection);
    // Taken on the calling thread, since the token wanted is that of the task waiting here, not of
    // whatever the repository's thread is doing.
    const CancelToken token = ServerTaskGroup::current();
    std::unique_lock locker(handoff->mutex);
    // The predicate is tested before the first sleep, so work that finished before this point is
    // not missed. After that the wait ends on the notification or after 50 ms. A timeout without a
    // finish gives false and enters the body, which checks for cancellation and then waits again.
    while (!handoff->done.wait_for(locker, std::chrono::milliseconds(kRepositoryPollMs),
                                   [&handoff]() { return handoff->finished; })) {
        if (token.isCancelled()) {
            // The lock is held again when wait_for returns, so this cannot fall in the middle of
            // the queued call's own check. If the call has not got that far, it will see the flag
            // and drop the work.
            handoff->abandoned = true;
            logger.warning() << "the operation was cancelled before the server record was stored";
            return false;
        }
    }
    return true;
}

} // namespace

// Replaces the stored record of serverId and can be called from a task or from the repository's
// thread. True means that the edit ran and the repository accepted it. False also covers a missing
// repository and a wait that was cancelled.
bool InstallController::storeServer(const QString &serverId, const QJsonObject &server, ServerConfigType kind)
{
    // Shared and atomic because the edit may still run after a cancelled wait has returned; the
    // queued call then writes to this object and not to a dead local variable.
    const auto stored = std::make_shared<std::atomic<bool>>(false);
    // The guarded pointer is tested twice: here before handing the work over, and again on the
    // repository's thread when the edit starts, because time can pass between the two.
    const QPointer<SecureServersRepository> repository(m_serversRepository);
    const bool ran =
        repository && onRepositoryThread(repository.data(), [repository, stored, serverId, server, kind]() {
            if (repository)
                stored->store(repository->editServer(serverId, server, kind));
        });
    if (!ran || !stored->load())
        logger.warning() << "the server record could not be stored:" << serverId;
    return ran && stored->load();
}

// Adds the record as an own server with credentials and returns the id the repository gave it. The
// result is empty when there is no repository or the wait was cancelled, so callers must check it
// before using it as an id.
QString InstallController::addServer(const QJsonObject &server)
{
    // A plain shared string is enough here, unlike the atomic in storeServer. It is read only when
    // the work is known to have finished, and the mutex of the handoff orders the write before
    // that read.
    const auto serverId = std::make_shared<QString>();
    const QPointer<SecureServersRepository> repository(m_serversRepository);
    const bool ran = repository && onRepositoryThread(repository.data(), [repository, serverId, server]() {
                         if (repository)
                             *serverId = repository->addServer(QString(), server, ServerConfigType::SelfHostedAdmin);
                     });
    return ran ? *serverId : QString();
}

bool InstallController::isOwnServer(const QString &serverId) const
{
    return m_appSettingsRepository && m_appSettingsRepository->isOwnServer(serverId);
}

// Builds a record from the credentials without storing it; it gets an id only through addServer.
// It needs a servers repository, which supplies the next free name.
SelfHostedAdminServerConfig InstallController::newServerRecord(const ServerCredentials &credentials) const
{
    SelfHostedAdminServerConfig record;
    record.description = m_serversRepository->nextAvailableServerName();
    // The host name stands in when the repository offers no name. With the name "Server 2" both
    // description and displayName are "Server 2"; with an empty one, description stays empty and
    // displayName is the host name.
    record.displayName = record.description.isEmpty() ? credentials.hostName : record.description;
    record.hostName = credentials.hostName;
    record.userName = credentials.userName;
    record.port = credentials.port;
    record.password = credentials.secretData;
    record.defaultContainer = DockerContainer::None;
    return record;
}

// Asks for the newly made client to be added to the server's client list, by signal and not by a
// direct call. Nothing is emitted for service containers, for a config without a client part, or
// for a client without an id, since such an entry could not be matched to a client later.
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

// ---------------------------------------------------------------- queue

template <typename Body>
ErrorCode InstallController::blocking(const char *operation, const ServerCredentials &credentials, Body body)
{
    // The body runs to its end before withCancelCode looks at the token, so a cancellation that
    // arrives during the operation can still decide the code that is returned.
    const auto task = [&body](const CancelToken &token) { return withCancelCode(token, body()); };
    // A worker that stores a record hands the edit to the repository's thread through
    // onRepositoryThread. If that thread were waiting for the worker at the same time, neither
    // could go on, so here the task runs in place.
    if (m_serversRepository && QThread::currentThread() == m_serversRepository->thread())
        return m_tasks.runHere(operation, task, ErrorCode::InternalError);
    return m_tasks.run(operation, credentials, task, ErrorCode::InternalError, ErrorCode::ServerCancelInstallation);
}

// Empty unless the server has a record with complete credentials. The methods below use it in two
// ways: as an early check, and to tell the task group which server the task belongs to. The tasks
// themselves receive the server id.
std::optional<ServerCredentials> InstallController::storedCredentials(const QString &serverId) const
{
    const auto record = adminServer(serverId);
    if (!record)
        return std::nullopt;
    return record->credentials();
}

// Works from the given credentials and needs no stored record. The config is passed on by
// reference, so what the task writes into it reaches the caller.
ErrorCode InstallController::setupContainer(const ServerCredentials &credentials, DockerContainer container,
                                            ContainerConfig &config, bool isUpdate)
{
    return blocking("InstallController::setupContainer", credentials,
                    [&]() { return setupContainerTask(credentials, container, config, isUpdate); });
}

ErrorCode InstallController::installNewContainer(const ServerCredentials &credentials, DockerContainer container,
                                                 int port, TransportProto transportProto, ContainerConfig &config)
{
    return blocking("InstallController::installNewContainer", credentials,
                    [&]() { return installNewContainerTask(credentials, container, port, transportProto, config); });
}

// For a server given by its credentials alone. The blocking form reports just the error and
// whether the container was installed; installServerAsync also returns the server id and the
// containers that failed.
ErrorCode InstallController::installServer(const ServerCredentials &credentials, DockerContainer container, int port,
                                           TransportProto transportProto, bool &wasContainerInstalled)
{
    return blocking("InstallController::installServer", credentials, [&]() {
        return installServerTask(credentials, container, port, transportProto, wasContainerInstalled);
    });
}

ErrorCode InstallController::installContainer(const QString &serverId, DockerContainer container, int port,
                                              TransportProto transportProto, bool &wasContainerInstalled)
{
    // Read on the caller's thread before anything is queued. An unknown server or one with
    // incomplete credentials ends the call with InternalError, without using the task group. The
    // other blocking forms that take a server id do the same, apart from updateServerConfig.
    const auto credentials = storedCredentials(serverId);
    if (!credentials)
        return ErrorCode::InternalError;
    return blocking("InstallController::installContainer", *credentials, [&]() {
        return installContainerTask(serverId, container, port, transportProto, wasContainerInstalled);
    });
}

ErrorCode InstallController::scanServerForInstalledContainers(const QString &serverId)
{
    const auto credentials = storedCredentials(serverId);
    if (!credentials)
        return ErrorCode::InternalError;
    return blocking("InstallController::scanServerForInstalledContainers", *credentials,
                    [&]() { return scanServerForInstalledContainersTask(serverId); });
}

ErrorCode InstallController::updateServerConfig(const QString &serverId, DockerContainer container,
                                                const ContainerConfig &oldConfig, ContainerConfig &newConfig)
{
    const auto credentials = storedCredentials(serverId);
    if (!credentials) {
        // A record without complete credentials can still take settings that
        // change nothing on the server.
        if (refuseBlockingOnGuiThread("InstallController::updateServerConfig"))
            return ErrorCode::InternalError;
        // Runs directly on the caller's thread, because without credentials there is no server to
        // queue it for. It therefore has no order relative to queued tasks, and its code does not
        // pass through withCancelCode.
        return updateServerConfigTask(serverId, container, oldConfig, newConfig);
    }
    return blocking("InstallController::updateServerConfig", *credentials,
                    [&]() { return updateServerConfigTask(serverId, container, oldConfig, newConfig); });
}

ErrorCode InstallController::removeContainer(const QString &serverId, DockerContainer container)
{
    const auto credentials = storedCredentials(serverId);
    if (!credentials)
        return ErrorCode::InternalError;
    return blocking("InstallController::removeContainer", *credentials,
                    [&]() { return removeContainerTask(serverId, container); });
}

ErrorCode InstallController::removeAllContainers(const QString &serverId)
{
    const auto credentials = storedCredentials(serverId);
    if (!credentials)
        return ErrorCode::InternalError;
    return blocking("InstallController::removeAllContainers", *credentials,
                    [&]() { return removeAllContainersTask(serverId); });
}

ErrorCode InstallController::setContainerEnabled(const QString &serverId, DockerContainer container, bool enabled)
{
    const auto credentials = storedCredentials(serverId);
    if (!credentials)
        return ErrorCode::InternalError;
    return blocking("InstallController::setContainerEnabled", *credentials,
                    [&]() { return setContainerEnabledTask(serverId, container, enabled); });
}

ErrorCode InstallController::queryDockerContainerStatus(const QString &serverId, DockerContainer container, int &status)
{
    // Set before the credentials check, so the caller has a defined value even when the method
    // returns early. The diagnostics below are reset for the same reason.
    status = Unknown;
    const auto credentials = storedCredentials(serverId);
    if (!credentials)
        return ErrorCode::InternalError;
    return blocking("InstallController::queryDockerContainerStatus", *credentials,
                    [&]() { return queryDockerContainerStatusTask(serverId, container, status); });
}

ErrorCode InstallController::queryContainerDiagnostics(const QString &serverId, DockerContainer container, int port,
                                                       MtProxyContainerDiagnostics &diagnostics)
{
    diagnostics = MtProxyContainerDiagnostics();
    const auto credentials = storedCredentials(serverId);
    if (!credentials)
        return ErrorCode::InternalError;
    return blocking("InstallController::queryContainerDiagnostics", *credentials,
                    [&]() { return queryContainerDiagnosticsTask(serverId, container, port, diagnostics); });
}

// An empty string is the sole sign of failure: an unknown server and a secret that could not be
// read look the same to the caller.
QString InstallController::fetchDockerContainerSecret(const QString &serverId, DockerContainer container)
{
    const auto credentials = storedCredentials(serverId);
    if (!credentials)
        return {};
    QString secret;
    // The body returns NoError whatever happens, and the code of blocking is not used, because the
    // result travels in the captured string.
    blocking("InstallController::fetchDockerContainerSecret", *credentials, [&]() {
        secret = fetchDockerContainerSecretTask(serverId, container);
        return ErrorCode::NoError;
    });
    return secret;
}

ErrorCode InstallController::rebootServer(const QString &serverId)
{
    const auto credentials = storedCredentials(serverId);
    if (!credentials)
        return ErrorCode::InternalError;
    return blocking("InstallController::rebootServer", *credentials, [&]() { return rebootServerTask(serverId); });
}

ErrorCode InstallController::checkSshConnection(ServerCredentials &credentials, QString &output,
                                                const PassphraseCallback &passphraseCallback)
{
    // The task takes the caller's credentials by non-const reference and may change them while it
    // runs. The task group gets this separate copy, so the server it is told about stays the same
    // throughout.
    const ServerCredentials target = credentials;
    return blocking("InstallController::checkSshConnection", target,
                    [&]() { return checkSshConnectionTask(credentials, output, passphraseCallback); });
}

QFuture<InstallController::InstallResult> InstallController::installServerAsync(const ServerCredentials &credentials,
                                                                                DockerContainer container, int port,
                                                                                TransportProto transportProto)
{
    // The arguments are captured by value because the task can run after this method has returned.
    // What the blocking form writes through references is collected in the result instead.
    return m_tasks.submit(credentials, [this, credentials, container, port, transportProto](const CancelToken &token) {
        InstallResult result;
        result.error = withCancelCode(token, installServerTask(credentials, container, port, transportProto,
                                                               result.wasContainerInstalled, &result.serverId,
                                                               &result.failedContainers));
        return result;
    });
}

QFuture<InstallController::InstallResult> InstallController::installContainerAsync(const QString &serverId,
                                                                                   DockerContainer container, int port,
                                                                                   TransportProto transportProto)
{
    // The lookup happens at the time of the call, not when the task starts. For an unknown server
    // a task is still submitted, with default credentials, so the caller gets a future in every
    // case and finds InternalError in its result.
    const auto credentials = storedCredentials(serverId);
    return m_tasks.submit(
        credentials.value_or(ServerCredentials()),
        [this, serverId, container, port, transportProto, known = credentials.has_value()](const CancelToken &token) {
            InstallResult result;
            result.error = known ? withCancelCode(token, installContainerTask(serverId, container, port, transportProto,
                                                                              result.wasContainerInstalled,
                                                                              &result.failedContainers))
                                 : ErrorCode::InternalError;
            return result;
        });
}

QFuture<InstallController::ScanResult> InstallController::scanServerForInstalledContainersAsync(const QString &serverId)
{
    const auto credentials = storedCredentials(serverId);
    return m_tasks.submit(
        credentials.value_or(ServerCredentials()),
        [this, serverId, known = credentials.has_value()](const CancelToken &token) {
            ScanResult result;
            // An unknown server is answered before the scan task is called, and that InternalError
            // does not pass through withCancelCode. Containers that failed are listed separately
            // from the overall error.
            result.error = known ? withCancelCode(token, scanServerForInstalledContainersTask(
                                                             serverId, &result.failedContainers))
                                 : ErrorCode::InternalError;
            return result;
        });
}

QFuture<InstallController::UpdateResult> InstallController::updateServerConfigAsync(const QString &serverId,
                                                                                    DockerContainer container,
                                                                                    const ContainerConfig &oldConfig,
                                                                                    const ContainerConfig &newConfig)
{
    const auto credentials = storedCredentials(serverId);
    // Unlike its neighbours, this does not turn missing credentials into an error. As in the
    // blocking form, the task still runs, since some settings change nothing on the server.
    return m_tasks.submit(credentials.value_or(ServerCredentials()), [this, serverId, container, oldConfig,
                                                                      newConfig](const CancelToken &token) {
        UpdateResult result;
        // The task works on this copy and may change it, so the caller must take the final
        // settings from the result and not from the newConfig it passed in. After an error the
        // copy holds whatever the task left there.
        result.config = newConfig;
        result.error = withCancelCode(token, updateServerConfigTask(serverId, container, oldConfig, result.config));
        return result;
    });
}

QFuture<ErrorCode> InstallController::removeContainerAsync(const QString &serverId, DockerContainer container)
{
    const auto credentials = storedCredentials(serverId);
    return m_tasks.submit(credentials.value_or(ServerCredentials()),
                          [this, serverId, container, known = credentials.has_value()](const CancelToken &token) {
                              return known ? withCancelCode(token, removeContainerTask(serverId, container))
                                           : ErrorCode::InternalError;
                          });
}

QFuture<ErrorCode> InstallController::removeAllContainersAsync(const QString &serverId)
{
    const auto credentials = storedCredentials(serverId);
    return m_tasks.submit(credentials.value_or(ServerCredentials()),
                          [this, serverId, known = credentials.has_value()](const CancelToken &token) {
                              return known ? withCancelCode(token, removeAllContainersTask(serverId))
                                           : ErrorCode::InternalError;
                          });
}

// The common path of the asynchronous calls below. Credentials are looked up at once and the body
// runs later as a task; without them the future yields the value of unknown and the body is not
// called. A server that gains credentials while the task is waiting still gets unknown, because
// the lookup is not repeated. The body outlives this call, so it must capture its arguments by
// value.
template <typename Result, typename Body>
QFuture<Result> InstallController::submitForServer(const QString &serverId, Result unknown, Body body)
{
    const auto credentials = storedCredentials(serverId);
    return m_tasks.submit(credentials.value_or(ServerCredentials()),
                          [unknown, body, known = credentials.has_value()](const CancelToken &token) mutable {
                              return known ? body(token) : unknown;
                          });
}

QFuture<ErrorCode> InstallController::rebootServerAsync(const QString &serverId)
{
    return submitForServer(serverId, ErrorCode::InternalError, [this, serverId](const CancelToken &token) {
        return withCancelCode(token, rebootServerTask(serverId));
    });
}

QFuture<ErrorCode> InstallController::setContainerEnabledAsync(const QString &serverId, DockerContainer container,
                                                               bool enabled)
{
    return submitForServer(serverId, ErrorCode::InternalError,
                           [this, serverId, container, enabled](const CancelToken &token) {
                               return withCancelCode(token, setContainerEnabledTask(serverId, container, enabled));
                           });
}

QFuture<InstallController::StatusResult> InstallController::queryDockerContainerStatusAsync(const QString &serverId,
                                                                                           DockerContainer container)
{
    return submitForServer(serverId, StatusResult{ErrorCode::InternalError, Unknown},
                           [this, serverId, container](const CancelToken &token) {
                               StatusResult result;
                               result.error =
                                   withCancelCode(token, queryDockerContainerStatusTask(serverId, container, result.status));
                               // The task may have written a status before it failed or was
                               // cancelled. Resetting it keeps a caller that reads just the status
                               // from taking that value for a real answer.
                               if (result.error != ErrorCode::NoError)
                                   result.status = Unknown;
                               return result;
                           });
}

QFuture<InstallController::DiagnosticsResult>
InstallController::queryContainerDiagnosticsAsync(const QString &serverId, DockerContainer container, int port)
{
    return submitForServer(serverId, DiagnosticsResult{ErrorCode::InternalError, {}},
                           [this, serverId, container, port](const CancelToken &token) {
                               // Starts from default diagnostics; after an error they are left as
                               // the task filled them, so the error has to be checked first.
                               DiagnosticsResult result;
                               result.error = withCancelCode(
                                   token, queryContainerDiagnosticsTask(serverId, container, port, result.diagnostics));
                               return result;
                           });
}

QFuture<QString> InstallController::fetchDockerContainerSecretAsync(const QString &serverId, DockerContainer container)
{
    return submitForServer(serverId, QString(), [this, serverId, container](const CancelToken &token) {
        const QString secret = fetchDockerContainerSecretTask(serverId, container);
        // A plain string has no room for an error code, so a cancelled request is reported as an
        // empty secret even if the text had already been read.
        return token.isCancelled() ? QString() : secret;
    });
}

QFuture<InstallController::SshCheckResult>
InstallController::checkSshConnectionAsync(const ServerCredentials &credentials,
                                           const PassphraseCallback &passphraseCallback)
{
    // The callback is kept by the queued task, so anything it refers to must stay valid until the
    // future has finished.
    return m_tasks.submit(credentials, [this, credentials, passphraseCallback](const CancelToken &token) {
        SshCheckResult result;
        // The captured credentials are const inside the lambda, while the check needs a record it
        // can change. The caller gets the possibly changed credentials back through the result.
        result.credentials = credentials;
        result.error =
            withCancelCode(token, checkSshConnectionTask(result.credentials, result.output, passphraseCallback));
        return result;
    });
}

// Removes the client part from the stored record and asks for that client's revocation by signal.
// It runs on the caller's thread, outside the task group, and opens no connection itself. Service
// containers are left alone.
void InstallController::clearCachedProfile(const QString &serverId, DockerContainer container)
{
    if (isServiceContainer(container))
        return;
    // Complete credentials are not required, because this method itself changes nothing beyond the
    // stored record.
    auto record = adminServer(serverId, false);
    if (!record)
        return;
    // Copied before the clearing, because the signal must carry the client data that identifies
    // whom to revoke, and the record no longer has it afterwards.
    const ContainerConfig kept = record->getContainerConfig(container);
    record->clearContainerClientConfig(container);
    storeServer(serverId, record->toJson(), ServerConfigType::SelfHostedAdmin);
    emit clientRevocationRequested(serverId, kept, container);
}

void InstallController::cancelInstallation()
{
    // Applies to the whole task group, so scans, updates and removals on other servers are
    // cancelled as well as an installation. An operation waiting in onRepositoryThread notices
    // this at its next poll.
    m_tasks.cancelAll();
}

// The same closing of the task group that the destructor performs, but with the caller's own time
// limit and with the group's answer handed back.
bool InstallController::endOperations(int timeoutMs)
{
    return m_tasks.close(timeoutMs);
}
