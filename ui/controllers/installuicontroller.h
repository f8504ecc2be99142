#pragma once

// The pages' front for everything done on the user's own servers: the SSH
// credentials typed on the credentials page and their check (with the
// passphrase of an encrypted private key), installation on a new or a stored
// server, the scan for containers already there, edited container settings
// applied on the server or only locally, removal of containers and servers,
// reboot, switching the MTProto proxies on and off with their status,
// diagnostics and secret, and the check of the default server before a
// connect.
//
// Nothing here blocks the GUI thread or waits in a nested event loop: every
// server operation runs on the server's queue through InstallController's
// asynchronous forms, and its outcome comes back as one of the signals
// below. One long operation (install, settings update, scan, removal,
// reboot) runs per server at a time: a second one on the same server is
// refused with operationRefused instead of racing the first. isBusy tells
// whether any long operation runs. cancelInstallation() cancels the running
// operations through the SSH client's cancel; they end with
// ServerCancelInstallation and store nothing.

#include "core/catalogue/containerprops.h"
#include "core/configs/containerconfig.h"
#include "core/configs/servercredentials.h"
#include "core/errorcodes.h"

#include <QFuture>
#include <QObject>
#include <QRegularExpression>
#include <QSet>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

class ConnectionController;
class Ikev2ConfigModel;
class InstallController;
class MtProxyConfigModel;
class OpenVpnConfigModel;
class ProtocolsModel;
class ServersController;
class SettingsController;
class SftpConfigModel;
class Socks5ProxyConfigModel;
class TelemtConfigModel;
class TorConfigModel;
class TwgConfigModel;
class UsersController;
class WireGuardConfigModel;
class XrayConfigModel;

class InstallUiController : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool isBusy READ isBusy NOTIFY isBusyChanged)

public:
    // Nothing is owned; everything must outlive this object.
    InstallUiController(InstallController *installController, ServersController *serversController,
                        SettingsController *settingsController, ProtocolsModel *protocolsModel,
                        UsersController *usersController, TwgConfigModel *twgConfigModel,
                        WireGuardConfigModel *wireGuardConfigModel, OpenVpnConfigModel *openVpnConfigModel,
                        XrayConfigModel *xrayConfigModel, TorConfigModel *torConfigModel,
                        Ikev2ConfigModel *ikev2ConfigModel, SftpConfigModel *sftpConfigModel,
                        Socks5ProxyConfigModel *socks5ConfigModel, MtProxyConfigModel *mtProxyConfigModel,
                        TelemtConfigModel *telemtConfigModel, ConnectionController *connectionController,
                        QObject *parent = nullptr);
    ~InstallUiController() override;

    // How long a private key's passphrase is waited for.
    static constexpr int kPassphraseWaitMs = 5 * 60 * 1000;

    bool isBusy() const;
    Q_INVOKABLE bool isServerBusy(const QString &serverId) const;

    // The processed credentials (the secret as the pages gave it, or the
    // decrypted key after a successful check).
    tessaro::ServerCredentials processedServerCredentials() const { return m_processedCredentials; }

public slots:
    void install(tessaro::DockerContainer container, int port, tessaro::TransportProto transportProto,
                 const QString &serverId);
    void setProcessedServerCredentials(const QString &hostName, const QString &userName, const QString &secretData);
    void clearProcessedServerCredentials();
    // Starts the check of the processed credentials; its outcome comes as
    // sshConnectionChecked (after installationErrorOccurred or
    // wrongInstallationUser on failure). False when it could not start.
    bool checkSshConnection();
    void setEncryptedPassphrase(const QString &passphrase);
    // The user closed the passphrase question without answering (Escape, a
    // press beside it): the check ends quietly, as cancelled.
    void cancelPassphraseRequest();
    void addEmptyServer();
    void scanServerForInstalledContainers(const QString &serverId);
    void updateServerConfig(const QString &serverId, int containerIndex, int protocolIndex, bool closePage = true);
    void updateClientConfig(const QString &serverId, int containerIndex, int protocolIndex, bool closePage = true);
    void removeServer(const QString &serverId);
    void rebootServer(const QString &serverId);
    void removeAllContainers(const QString &serverId);
    void removeContainer(const QString &serverId, int containerIndex);
    void setContainerEnabled(const QString &serverId, int containerIndex, bool enabled);
    void refreshContainerStatus(const QString &serverId, int containerIndex);
    void refreshContainerDiagnostics(const QString &serverId, int containerIndex, int port);
    void fetchContainerSecret(const QString &serverId, int containerIndex);
    void clearCachedProfile(const QString &serverId, int containerIndex);
    void mountSftpDrive(const QString &serverId, const QString &port, const QString &password,
                        const QString &username);
    void validateConfig();
    void updateProtocols(const QString &serverId, int containerIndex);
    void openServerSettings(const QString &serverId, int containerIndex, int protocolIndex);
    void openClientSettings(const QString &serverId, int containerIndex, int protocolIndex);

    QRegularExpression ipAddressRegExp() const;
    int defaultPort(int protocolIndex) const;
    int getPortForInstall(int protocolIndex) const;
    int defaultTransportProto(int protocolIndex) const;
    bool defaultPortChangeable(int protocolIndex) const;
    bool defaultTransportProtoChangeable(int protocolIndex) const;
    // The ports a container of a kind whose port cannot be chosen uses on the
    // server, as the installation page shows them: its fixed ports (IPsec:
    // 500 and 4500) or its protocol's one port (DNS: 53); none for a kind
    // that uses no port of the server (a Tor site) or whose port is chosen.
    QStringList fixedPorts(int containerIndex) const;

signals:
    void installContainerFinished(const QString &finishMessage, bool isServiceInstall);
    void installServerFinished(const QString &finishMessage);
    void updateContainerFinished(const QString &message, bool closePage);
    // partlyAddedMessage is empty unless some containers found were added
    // and others could not be: then it names both and the error.
    void scanServerFinished(bool isInstalledContainerFound, const QString &partlyAddedMessage);
    void rebootServerFinished(const QString &finishedMessage);
    void removeServerFinished(const QString &finishedMessage);
    void removeAllContainersFinished(const QString &finishedMessage);
    void removeContainerFinished(const QString &finishedMessage);
    void setContainerEnabledFinished(bool enabled);
    void containerStatusRefreshed(int status, int errorCode);
    void containerDiagnosticsRefreshed(bool portReachable, bool upstreamReachable, int clientsConnected,
                                       const QString &lastConfigRefresh, const QString &statsEndpoint);
    void containerSecretFetched(const QString &secret);
    void installationErrorOccurred(tessaro::ErrorCode errorCode);
    void wrongInstallationUser(const QString &message);
    void serverAlreadyExists(int serverIndex);
    void passphraseRequestStarted();
    void passphraseRequestFinished();
    void serverIsBusy(bool isBusy);
    void cancelInstallation();
    void cachedProfileCleared(const QString &message);
    void sftpDriveDisconnected(const QString &message);
    // Part of the interface the pages listen to; not emitted here.
    void apiConfigRemoved(const QString &message);
    void configValidated(bool isValid);
    // The outcome of checkSshConnection.
    void sshConnectionChecked(bool isConnected);
    // An operation that was not started, with the reason for the user.
    void operationRefused(const QString &message);
    void isBusyChanged();

private:
    struct PassphraseRequest;

    // A server's turn for a long operation: false (and operationRefused)
    // when another one runs on it.
    bool beginLongOperation(const QString &key, const QString &serverName);
    void endLongOperation(const QString &key);
    QString storedServerKey(const QString &serverId) const;

    // Calls handler on this object's thread with the future's result, or
    // with nothing when the future was cancelled without one.
    template <typename T, typename Handler>
    void whenFinished(const QFuture<T> &future, Handler handler);

    std::optional<tessaro::ContainerConfig> collectEditedSettings(int containerIndex, int protocolIndex) const;
    void refreshSettingsModel(const QString &serverId, int containerIndex, int protocolIndex);
    void finishSettingsUpdate(const QString &serverId, int containerIndex, int protocolIndex, bool closePage);
    QString installMessage(tessaro::DockerContainer container, bool wasContainerInstalled) const;
    // What an add or a scan that stored some containers and not others did:
    // the containers added, those that failed and the first failure's error.
    QString partlyAddedMessage(const QList<tessaro::DockerContainer> &added,
                               const QList<tessaro::DockerContainer> &failed, tessaro::ErrorCode error) const;
    bool isConnected() const;
    void resetProcessedCredentials();

    InstallController *m_installController;
    ServersController *m_serversController;
    SettingsController *m_settingsController;
    ProtocolsModel *m_protocolsModel;
    UsersController *m_usersController;
    TwgConfigModel *m_twgConfigModel;
    WireGuardConfigModel *m_wireGuardConfigModel;
    OpenVpnConfigModel *m_openVpnConfigModel;
    XrayConfigModel *m_xrayConfigModel;
    TorConfigModel *m_torConfigModel;
    Ikev2ConfigModel *m_ikev2ConfigModel;
    SftpConfigModel *m_sftpConfigModel;
    Socks5ProxyConfigModel *m_socks5ConfigModel;
    MtProxyConfigModel *m_mtProxyConfigModel;
    TelemtConfigModel *m_telemtConfigModel;
    ConnectionController *m_connectionController;

    tessaro::ServerCredentials m_processedCredentials;
    // The passphrase exchange of the running key check, shared with the
    // worker that waits for it.
    std::shared_ptr<PassphraseRequest> m_passphraseRequest;
    bool m_isCheckingSsh = false;
    // Servers (queue keys) with a long operation running.
    QSet<QString> m_busyServers;
    // The container whose settings the settings models hold now, and the one
    // whose protocols the protocols model lists: a result that arrives later
    // is applied to the shared models only while they still show its own
    // container, or nothing yet (never over another page's unsaved edits).
    struct ShownContainer
    {
        QString serverId;
        int containerIndex = -1;
        bool is(const QString &id, int index) const { return serverId == id && containerIndex == index; }
    };
    ShownContainer m_settingsShown;
    ShownContainer m_protocolsShown;
};
