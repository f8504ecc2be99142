#pragma once

// Installation of the product's services as Docker containers on a user's
// Linux server, and the operations on servers that are already stored: scan,
// update, removal, status, diagnostics, secret, reboot, connection check and
// the check before connecting that the default container has a client config.
//
// Every operation that works on a server runs as one task on that server's
// queue (tessaro::ServerQueue), off the caller's thread: the asynchronous
// forms (...Async) return a QFuture for a continuation on the caller's
// thread; the blocking forms are for code that already runs on a worker
// thread, wait for the task there, and are refused on the GUI thread. On the
// servers repository's own thread (a console program or a test without a GUI)
// a blocking form runs its task right there, outside the queues, since the
// repository's writes need that thread.
//
// cancelInstallation() cancels every running and queued operation of the
// controller: the busy check stops waiting at once, the running SSH command's
// channel is closed, and the operation returns ServerCancelInstallation.
// Every operation builds its own SshSession and drops it on return. Server
// records change only after the server side succeeded. Writes to the servers
// repository are made on the repository's own thread; reads go through the
// repository's lock. Destroying the controller cancels its operations and
// waits for them within a bound.

#include "core/catalogue/containerprops.h"
#include "core/configs/containerconfig.h"
#include "core/configs/serverconfig.h"
#include "core/configs/servercredentials.h"
#include "core/errorcodes.h"
#include "server/installers/mtprotoinstallers.h"
#include "server/ops/servertaskgroup.h"
#include "server/scripts/scriptvars.h"

#include <QFuture>
#include <QList>
#include <QMap>
#include <QObject>
#include <QPointer>
#include <QProcess>
#include <QString>

#include <atomic>
#include <functional>
#include <memory>
#include <optional>

namespace tessaro::platform {
class SftpDrive;
struct SftpDriveRequest;
}

class ConfiguratorBase;
class InstallerBase;
class SecureAppSettingsRepository;
class SecureServersRepository;
class SshSession;

class InstallController : public QObject
{
    Q_OBJECT

public:
    using PassphraseCallback = std::function<QString()>;
    using ConfiguratorFactory =
        std::function<std::unique_ptr<ConfiguratorBase>(tessaro::Proto proto, SshSession *session)>;

    // Container status of queryDockerContainerStatus.
    enum ContainerStatus { NotFound = 0, Running = 1, Stopped = 2, Unknown = 3 };

    // Results of the asynchronous forms.
    struct InstallResult
    {
        tessaro::ErrorCode error = tessaro::ErrorCode::NoError;
        bool wasContainerInstalled = false;
        // The server a new-server install stored (empty otherwise); set also
        // when error tells of containers that could not be added.
        QString serverId;
        // The containers the server has that could not be added (their
        // client could not be issued); error is the first one's.
        QList<tessaro::DockerContainer> failedContainers;
    };
    struct ScanResult
    {
        tessaro::ErrorCode error = tessaro::ErrorCode::NoError;
        // The containers found that could not be added (their client could
        // not be issued); error is the first one's. The others are stored.
        QList<tessaro::DockerContainer> failedContainers;
    };
    struct StatusResult
    {
        tessaro::ErrorCode error = tessaro::ErrorCode::NoError;
        int status = Unknown; // Unknown whenever error is set
    };
    struct DiagnosticsResult
    {
        tessaro::ErrorCode error = tessaro::ErrorCode::NoError;
        MtProxyContainerDiagnostics diagnostics;
    };
    struct SshCheckResult
    {
        tessaro::ErrorCode error = tessaro::ErrorCode::NoError;
        QString output;
        // The credentials with a private key replaced by its decrypted text.
        tessaro::ServerCredentials credentials;
    };
    struct UpdateResult
    {
        tessaro::ErrorCode error = tessaro::ErrorCode::NoError;
        // The new config with what the configure step read back.
        tessaro::ContainerConfig config;
    };

    // How long the busy check waits between tries, and how often it tries.
    struct BusyCheckWait
    {
        int intervalMs = 10000;
        int tries = 30;
    };

    InstallController(SecureServersRepository *serversRepository, SecureAppSettingsRepository *appSettingsRepository,
                      QObject *parent = nullptr);
    // Cancels the running operations and waits for them within a bound;
    // stops every mounted-drive process.
    ~InstallController() override;

    void setBusyCheckWait(const BusyCheckWait &wait) { m_busyCheckWait = wait; }
    BusyCheckWait busyCheckWait() const { return m_busyCheckWait; }
    // The source of configurators for the administrator's client configs
    // (ConfiguratorBase::createConfigurator unless set).
    void setConfiguratorFactory(const ConfiguratorFactory &factory) { m_configuratorFactory = factory; }

    // The name of the client entry that the administrator's own config
    // creates on the server.
    static QString adminClientName();

    // --- Installation ---------------------------------------------------

    // The whole pipeline; on success config holds what the configure step
    // read back.
    tessaro::ErrorCode setupContainer(const tessaro::ServerCredentials &credentials, tessaro::DockerContainer container,
                                      tessaro::ContainerConfig &config, bool isUpdate = false);

    // A new server from the credentials the user typed in this client (the
    // credentials page): the server is remembered as the user's own, and the
    // configs issued on it run as the user's own.
    tessaro::ErrorCode installServer(const tessaro::ServerCredentials &credentials, tessaro::DockerContainer container,
                                     int port, tessaro::TransportProto transportProto, bool &wasContainerInstalled);
    tessaro::ErrorCode installContainer(const QString &serverId, tessaro::DockerContainer container, int port,
                                        tessaro::TransportProto transportProto, bool &wasContainerInstalled);
    tessaro::ErrorCode installNewContainer(const tessaro::ServerCredentials &credentials,
                                           tessaro::DockerContainer container, int port,
                                           tessaro::TransportProto transportProto, tessaro::ContainerConfig &config);

    tessaro::ErrorCode
    getAlreadyInstalledContainers(const tessaro::ServerCredentials &credentials,
                                  QMap<tessaro::DockerContainer, tessaro::ContainerConfig> &installed,
                                  SshSession &session);
    // Issues this client's config of the container into config. Only on an
    // own server (credentials typed in this client) is it remembered as
    // issued, so that it runs as the user's own; elsewhere it runs restricted,
    // as an imported config does.
    tessaro::ErrorCode generateAdminConfig(tessaro::DockerContainer container,
                                           const tessaro::ServerCredentials &credentials,
                                           tessaro::ContainerConfig &config, SshSession &session, bool ownServer);
    // The same, for one of several containers: a failure is logged under the
    // operation's name and kept in firstFailure when it is the first, so that
    // the caller can go on with the others.
    tessaro::ErrorCode issueAdminConfigNotingFailure(const char *operation, tessaro::DockerContainer container,
                                                     const tessaro::ServerCredentials &credentials,
                                                     tessaro::ContainerConfig &config, SshSession &session,
                                                     bool ownServer, tessaro::ErrorCode &firstFailure);

    // A server from the credentials the user typed (as installServer), with
    // no containers yet. The id of the stored server; empty when it could not
    // be stored.
    QString addEmptyServer(const tessaro::ServerCredentials &credentials);
    bool isServerAlreadyExists(const tessaro::ServerCredentials &credentials, int &serverIndex) const;

    // A new installer for the container kind, without a parent (it is made
    // on the server queue's worker thread); the caller owns it.
    InstallerBase *createInstaller(tessaro::DockerContainer container);

    // The removal script of a container, with the data volume dropped too
    // when asked.
    static QString removeContainerScript(const tessaro::ScriptVars &vars, bool removeDataVolume);

    // --- Asynchronous forms, on the server's queue ------------------------

    QFuture<InstallResult> installServerAsync(const tessaro::ServerCredentials &credentials,
                                              tessaro::DockerContainer container, int port,
                                              tessaro::TransportProto transportProto);
    QFuture<InstallResult> installContainerAsync(const QString &serverId, tessaro::DockerContainer container, int port,
                                                 tessaro::TransportProto transportProto);
    QFuture<ScanResult> scanServerForInstalledContainersAsync(const QString &serverId);
    QFuture<UpdateResult> updateServerConfigAsync(const QString &serverId, tessaro::DockerContainer container,
                                                  const tessaro::ContainerConfig &oldConfig,
                                                  const tessaro::ContainerConfig &newConfig);
    QFuture<tessaro::ErrorCode> removeContainerAsync(const QString &serverId, tessaro::DockerContainer container);
    QFuture<tessaro::ErrorCode> removeAllContainersAsync(const QString &serverId);
    QFuture<tessaro::ErrorCode> rebootServerAsync(const QString &serverId);
    QFuture<tessaro::ErrorCode> setContainerEnabledAsync(const QString &serverId, tessaro::DockerContainer container,
                                                         bool enabled);
    QFuture<StatusResult> queryDockerContainerStatusAsync(const QString &serverId, tessaro::DockerContainer container);
    QFuture<DiagnosticsResult> queryContainerDiagnosticsAsync(const QString &serverId,
                                                              tessaro::DockerContainer container, int port);
    // Empty when the secret could not be read.
    QFuture<QString> fetchDockerContainerSecretAsync(const QString &serverId, tessaro::DockerContainer container);
    // The passphrase callback is called on the queue's worker thread and may
    // wait there (bounded) for the user's answer.
    QFuture<SshCheckResult> checkSshConnectionAsync(const tessaro::ServerCredentials &credentials,
                                                    const PassphraseCallback &passphraseCallback);

    // --- Operations on stored servers -----------------------------------

    tessaro::ErrorCode scanServerForInstalledContainers(const QString &serverId);
    static bool isReinstallContainerRequired(tessaro::DockerContainer container,
                                             const tessaro::ContainerConfig &oldConfig,
                                             const tessaro::ContainerConfig &newConfig);
    tessaro::ErrorCode updateServerConfig(const QString &serverId, tessaro::DockerContainer container,
                                          const tessaro::ContainerConfig &oldConfig,
                                          tessaro::ContainerConfig &newConfig);
    tessaro::ErrorCode updateClientConfig(const QString &serverId, tessaro::DockerContainer container,
                                          const tessaro::ContainerConfig &config);
    tessaro::ErrorCode removeContainer(const QString &serverId, tessaro::DockerContainer container);
    tessaro::ErrorCode removeAllContainers(const QString &serverId);
    tessaro::ErrorCode setContainerEnabled(const QString &serverId, tessaro::DockerContainer container, bool enabled);
    tessaro::ErrorCode queryDockerContainerStatus(const QString &serverId, tessaro::DockerContainer container,
                                                  int &status);
    tessaro::ErrorCode queryContainerDiagnostics(const QString &serverId, tessaro::DockerContainer container, int port,
                                                 MtProxyContainerDiagnostics &diagnostics);
    QString fetchDockerContainerSecret(const QString &serverId, tessaro::DockerContainer container);
    tessaro::ErrorCode rebootServer(const QString &serverId);
    tessaro::ErrorCode checkSshConnection(tessaro::ServerCredentials &credentials, QString &output,
                                          const PassphraseCallback &passphraseCallback);
    // Starts the check on the thread pool; answers with configValidated and,
    // on failure, validationErrorOccurred before it.
    void validateConfig(const QString &serverId);
    // Mounts a server's SFTP share; answers with sftpDriveMountFinished. A
    // drive this controller has mounted there already is checked first
    // (bounded): one that answers is reused, one that does not (its link
    // froze) is let go of, reported disconnected and mounted anew. One that
    // an earlier run of the application left mounted is unmounted first. A
    // server that cannot be reached answers SshTimeoutError.
    tessaro::ErrorCode mountSftpDrive(const tessaro::ServerCredentials &credentials, const QString &port,
                                      const QString &password, const QString &userName);
    // Unmounts every drive this controller mounted and ends their sshfs;
    // waits for nothing. The drives do not depend on the server operations:
    // the end of the application calls this whatever operations still run.
    void unmountSftpDrives();

    // Closes the controller's server operations: no new one starts, the
    // running ones are cancelled and waited for up to timeoutMs; true when
    // none runs any more. For the end of the application.
    bool endOperations(int timeoutMs);

public slots:
    void clearCachedProfile(const QString &serverId, tessaro::DockerContainer container);
    void cancelInstallation();

signals:
    void configValidated(bool isValid);
    void validationErrorOccurred(tessaro::ErrorCode errorCode);
    void serverIsBusy(bool isBusy);
    void clientRevocationRequested(const QString &serverId, const tessaro::ContainerConfig &containerConfig,
                                   tessaro::DockerContainer container);
    void clientAppendRequested(const QString &serverId, const QString &clientId, const QString &clientName,
                               tessaro::DockerContainer container);
    // The outcome of a drive mount that mountSftpDrive started: 0 once the
    // share is mounted, else the error (nothing is left mounted then).
    void sftpDriveMountFinished(tessaro::ErrorCode errorCode);
    // A mounted drive went away by itself (its connection broke, it was
    // unmounted outside); it is no longer this controller's, and a new
    // mountSftpDrive mounts it again.
    void sftpDriveDisconnected(const QString &mountPoint);

private:
    // The bodies of the operations, run as tasks on the server's queue.
    tessaro::ErrorCode setupContainerTask(const tessaro::ServerCredentials &credentials,
                                          tessaro::DockerContainer container, tessaro::ContainerConfig &config,
                                          bool isUpdate);
    tessaro::ErrorCode installServerTask(const tessaro::ServerCredentials &credentials,
                                         tessaro::DockerContainer container, int port,
                                         tessaro::TransportProto transportProto, bool &wasContainerInstalled,
                                         QString *newServerId = nullptr,
                                         QList<tessaro::DockerContainer> *failedContainers = nullptr);
    tessaro::ErrorCode installNewContainerTask(const tessaro::ServerCredentials &credentials,
                                               tessaro::DockerContainer container, int port,
                                               tessaro::TransportProto transportProto,
                                               tessaro::ContainerConfig &config);
    tessaro::ErrorCode installContainerTask(const QString &serverId, tessaro::DockerContainer container, int port,
                                            tessaro::TransportProto transportProto, bool &wasContainerInstalled,
                                            QList<tessaro::DockerContainer> *failedContainers = nullptr);
    tessaro::ErrorCode
    scanServerForInstalledContainersTask(const QString &serverId,
                                         QList<tessaro::DockerContainer> *failedContainers = nullptr);
    tessaro::ErrorCode updateServerConfigTask(const QString &serverId, tessaro::DockerContainer container,
                                              const tessaro::ContainerConfig &oldConfig,
                                              tessaro::ContainerConfig &newConfig);
    tessaro::ErrorCode removeContainerTask(const QString &serverId, tessaro::DockerContainer container);
    tessaro::ErrorCode removeAllContainersTask(const QString &serverId);
    tessaro::ErrorCode setContainerEnabledTask(const QString &serverId, tessaro::DockerContainer container,
                                               bool enabled);
    tessaro::ErrorCode queryDockerContainerStatusTask(const QString &serverId, tessaro::DockerContainer container,
                                                      int &status);
    tessaro::ErrorCode queryContainerDiagnosticsTask(const QString &serverId, tessaro::DockerContainer container,
                                                     int port, MtProxyContainerDiagnostics &diagnostics);
    QString fetchDockerContainerSecretTask(const QString &serverId, tessaro::DockerContainer container);
    tessaro::ErrorCode rebootServerTask(const QString &serverId);
    tessaro::ErrorCode checkSshConnectionTask(tessaro::ServerCredentials &credentials, QString &output,
                                              const PassphraseCallback &passphraseCallback);

    // Runs body (returning an ErrorCode) as a task on the server's queue and
    // waits for it: the blocking forms.
    template <typename Body>
    tessaro::ErrorCode blocking(const char *operation, const tessaro::ServerCredentials &credentials, Body body);
    // Runs body (returning Result) as a task on the stored server's queue;
    // unknown is the result when the server has no complete credentials.
    template <typename Result, typename Body>
    QFuture<Result> submitForServer(const QString &serverId, Result unknown, Body body);
    // The credentials of a stored server, for choosing its queue.
    std::optional<tessaro::ServerCredentials> storedCredentials(const QString &serverId) const;

    // Runs a command whose exit status says that a step's result is on the
    // server (an image, a running container): NoError when it is, else the
    // failure that the step's output and the command's name.
    tessaro::ErrorCode confirmOnServer(const char *operation, const tessaro::ServerCredentials &credentials,
                                       const QString &command, const QString &stepOutput, SshSession &session,
                                       tessaro::ErrorCode fallback = tessaro::ErrorCode::ServerDockerFailedError);
    // Pipeline steps.
    tessaro::ErrorCode isUserInSudo(const tessaro::ServerCredentials &credentials, SshSession &session);
    // The answer of a busy or port check that could not look (sudo refused
    // its tool): logged, and the refusal named by sudo's words, else
    // ServerCheckFailed.
    static tessaro::ErrorCode couldNotLook(const char *operation, const tessaro::ServerCredentials &credentials,
                                           const QString &output);
    tessaro::ErrorCode isServerDpkgBusy(const tessaro::ServerCredentials &credentials, SshSession &session);
    tessaro::ErrorCode installDockerWorker(const tessaro::ServerCredentials &credentials,
                                           tessaro::DockerContainer container, SshSession &session);
    tessaro::ErrorCode isServerPortBusy(const tessaro::ServerCredentials &credentials,
                                        tessaro::DockerContainer container, const tessaro::ContainerConfig &config,
                                        SshSession &session);
    tessaro::ErrorCode prepareHostWorker(const tessaro::ServerCredentials &credentials,
                                         tessaro::DockerContainer container, SshSession &session);
    // Runs a script of sudo commands, its output (both streams) into output
    // when given; the result is the SSH result only: what the script did is
    // asked of the server afterwards.
    tessaro::ErrorCode runSudoScript(const tessaro::ServerCredentials &credentials, const QString &script,
                                     SshSession &session, QString *output = nullptr);
    // Removes the container (and its data volume when asked); see
    // runSudoScript.
    tessaro::ErrorCode removeOldContainer(const tessaro::ServerCredentials &credentials,
                                          tessaro::DockerContainer container, bool removeDataVolume,
                                          SshSession &session, QString *output = nullptr);
    // The names of the server's containers, stopped ones included; none where
    // Docker is not installed. A listing that fails is an error (see
    // commandFailure).
    tessaro::ErrorCode listServerContainers(const tessaro::ServerCredentials &credentials, SshSession &session,
                                            QStringList &names);
    // Starts a new drive for the request; answers as mountSftpDrive.
    tessaro::ErrorCode startSftpDrive(const tessaro::platform::SftpDriveRequest &request);
    // The state Docker reports for the container ("running", "exited", ...)
    // in state; empty when the server's listing has no such container. A
    // refused or failed listing or inspection is an error (see
    // serverCommandFailure), never a missing container.
    tessaro::ErrorCode containerState(const tessaro::ServerCredentials &credentials, SshSession &session,
                                      tessaro::DockerContainer container, QString &state);
    // What the server still has after a removal whose script ended with
    // removal (its SSH result): listed on the removal's session, or, when the
    // connection was lost during the removal or the listing, on one fresh
    // connection, since the server may have done its work before the
    // connection went. NoError with the names in remaining when a listing
    // came; connectionLost tells that the removal's own connection was lost
    // before its script ended. A lost connection that the fresh one cannot
    // list on stays SshConnectionLostError; any other error of the removal
    // or the listing is returned as it is.
    tessaro::ErrorCode containersAfterRemoval(const tessaro::ServerCredentials &credentials, SshSession &session,
                                              tessaro::ErrorCode removal, QStringList &remaining,
                                              bool &connectionLost);
    // The error of a server command that failed by its exit status or by
    // what the server still has: the one the output rules choose from what
    // the server printed, else ServerDockerFailedError. The text is logged.
    static tessaro::ErrorCode commandFailure(const char *operation, const tessaro::ServerCredentials &credentials,
                                             const QString &output);
    tessaro::ErrorCode buildContainerWorker(const tessaro::ServerCredentials &credentials,
                                            tessaro::DockerContainer container, const tessaro::ContainerConfig &config,
                                            SshSession &session);
    tessaro::ErrorCode runContainerWorker(const tessaro::ServerCredentials &credentials,
                                          tessaro::DockerContainer container, const tessaro::ContainerConfig &config,
                                          SshSession &session);
    tessaro::ErrorCode configureContainerWorker(const tessaro::ServerCredentials &credentials,
                                                tessaro::DockerContainer container, tessaro::ContainerConfig &config,
                                                SshSession &session);
    static void updateContainerConfigAfterInstallation(tessaro::DockerContainer container,
                                                       tessaro::ContainerConfig &config, const QString &output);
    tessaro::ErrorCode setupServerFirewall(const tessaro::ServerCredentials &credentials, SshSession &session);
    tessaro::ErrorCode startupContainerWorker(const tessaro::ServerCredentials &credentials,
                                              tessaro::DockerContainer container,
                                              const tessaro::ContainerConfig &config, SshSession &session);

    // The script with the variables filled in; errorCode set when a value
    // was refused (nothing may then be sent).
    static QString filled(const QString &script, const tessaro::ScriptVars &vars, tessaro::ErrorCode &errorCode,
                          tessaro::ScriptTarget target = tessaro::ScriptTarget::ShellCommands);
    static tessaro::ScriptVars baseVars(const tessaro::ServerCredentials &credentials,
                                        tessaro::DockerContainer container);
    static tessaro::ScriptVars containerVars(const tessaro::ServerCredentials &credentials,
                                             tessaro::DockerContainer container,
                                             const tessaro::ContainerConfig &config);

    // The stored admin record of the id with complete credentials.
    std::optional<tessaro::SelfHostedAdminServerConfig> adminServer(const QString &serverId,
                                                                    bool requireCredentials = true) const;
    // Repository writes, made on the repository's thread.
    bool storeServer(const QString &serverId, const QJsonObject &server, tessaro::ServerConfigType kind);
    QString addServer(const QJsonObject &server);

    tessaro::SelfHostedAdminServerConfig newServerRecord(const tessaro::ServerCredentials &credentials) const;
    void emitClientAppend(const QString &serverId, tessaro::DockerContainer container,
                          const tessaro::ContainerConfig &config);
    tessaro::ErrorCode scanAndInstall(const tessaro::ServerCredentials &credentials, tessaro::DockerContainer container,
                                      int port, tessaro::TransportProto transportProto, bool &wasContainerInstalled,
                                      QMap<tessaro::DockerContainer, tessaro::ContainerConfig> &installed);
    tessaro::ErrorCode validateConfigBody(const QString &serverId);
    // Whether the user typed the stored server's credentials in this client.
    bool isOwnServer(const QString &serverId) const;

    SecureServersRepository *m_serversRepository;
    SecureAppSettingsRepository *m_appSettingsRepository;
    // Mounted SFTP drives (and those still mounting); unmounted when the
    // controller goes.
    QList<QPointer<tessaro::platform::SftpDrive>> m_mountDrives;
    BusyCheckWait m_busyCheckWait;
    ConfiguratorFactory m_configuratorFactory;
    // Last, so that it is closed before anything its tasks use goes.
    tessaro::ServerTaskGroup m_tasks;
};
