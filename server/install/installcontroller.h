#pragma once

// Installation of the product's services as Docker containers on a user's
// Linux server, and the operations on servers that are already stored: scan,
// update, removal, status, diagnostics, secret, reboot, connection check and
// the check before connecting that the default container has a client config.
//
// Every operation builds its own SshSession and drops it on return. Server
// records change only after the server side succeeded. Writes to the servers
// repository are made on the repository's own thread (operations may run on
// the thread pool); reads go through the repository's lock.

#include "core/catalogue/containerprops.h"
#include "core/configs/containerconfig.h"
#include "core/configs/serverconfig.h"
#include "core/configs/servercredentials.h"
#include "core/errorcodes.h"
#include "server/installers/mtprotoinstallers.h"
#include "server/scripts/scriptvars.h"

#include <QList>
#include <QMap>
#include <QObject>
#include <QProcess>
#include <QString>

#include <atomic>
#include <functional>
#include <memory>
#include <optional>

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

    // How long the busy check waits between tries, and how often it tries.
    struct BusyCheckWait
    {
        int intervalMs = 10000;
        int tries = 30;
    };

    InstallController(SecureServersRepository *serversRepository, SecureAppSettingsRepository *appSettingsRepository,
                      QObject *parent = nullptr);
    // Stops every mounted-drive process.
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
    tessaro::ErrorCode generateAdminConfig(tessaro::DockerContainer container,
                                           const tessaro::ServerCredentials &credentials,
                                           tessaro::ContainerConfig &config, SshSession &session);

    void addEmptyServer(const tessaro::ServerCredentials &credentials);
    bool isServerAlreadyExists(const tessaro::ServerCredentials &credentials, int &serverIndex) const;

    // A new installer for the container kind; the caller owns it.
    InstallerBase *createInstaller(tessaro::DockerContainer container);

    // The removal script of a container, with the data volume dropped too
    // when asked.
    static QString removeContainerScript(const tessaro::ScriptVars &vars, bool removeDataVolume);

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
    tessaro::ErrorCode mountSftpDrive(const tessaro::ServerCredentials &credentials, const QString &port,
                                      const QString &password, const QString &userName);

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

private:
    // Pipeline steps.
    tessaro::ErrorCode isUserInSudo(const tessaro::ServerCredentials &credentials, SshSession &session);
    tessaro::ErrorCode isServerDpkgBusy(const tessaro::ServerCredentials &credentials, SshSession &session);
    tessaro::ErrorCode installDockerWorker(const tessaro::ServerCredentials &credentials,
                                           tessaro::DockerContainer container, SshSession &session);
    tessaro::ErrorCode isServerPortBusy(const tessaro::ServerCredentials &credentials,
                                        tessaro::DockerContainer container, const tessaro::ContainerConfig &config,
                                        SshSession &session);
    tessaro::ErrorCode prepareHostWorker(const tessaro::ServerCredentials &credentials,
                                         tessaro::DockerContainer container, SshSession &session);
    tessaro::ErrorCode removeOldContainer(const tessaro::ServerCredentials &credentials,
                                          tessaro::DockerContainer container, bool removeDataVolume,
                                          SshSession &session);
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

    SecureServersRepository *m_serversRepository;
    SecureAppSettingsRepository *m_appSettingsRepository;
    std::atomic_bool m_cancelRequested{false};
    QList<std::shared_ptr<QProcess>> m_mountProcesses;
    BusyCheckWait m_busyCheckWait;
    ConfiguratorFactory m_configuratorFactory;
};
