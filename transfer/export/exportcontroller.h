#pragma once

// ExportController hands the user's own servers (those set up over SSH) to
// other people and devices:
// - a full-access vpn:// key of a whole server, SSH credentials included;
// - a connection vpn:// key for one container, with a newly issued client
//   and without the credentials;
// - native client configs (OpenVPN, WireGuard, TessaroWG, Xray JSON with its
//   vless:// link) that other VPN apps read.
// Issuing a client logs in to the server and runs the protocol's
// configurator, which registers the client there; the new client is then
// announced with appendClientRequested so that the client-management code
// records it in the server's client table. Nothing is written to the
// servers repository here.
//
// It also forwards the refresh, rename and revoke requests of the
// client-management page as signals.
//
// Lives on the GUI thread and keeps no state between calls. Issuing a client
// runs as a task on the server's queue (tessaro::ServerQueue), so that it
// never interleaves with another operation on the same server: the
// asynchronous forms (...Async) run the whole export there and answer with a
// QFuture; the blocking forms are for code on a worker thread (they wait for
// the server's turn there). On the GUI thread a blocking form issues nothing
// that needs the server: the SSH steps are refused there. Destroying the
// controller cancels its running exports and waits for them within a bound.

#include "core/catalogue/containerprops.h"
#include "core/configs/containerconfig.h"
#include "core/configs/serverconfig.h"
#include "core/errorcodes.h"
#include "server/ops/servertaskgroup.h"

#include <QByteArray>
#include <QFuture>
#include <QJsonObject>
#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <utility>

class ConfiguratorBase;
class SecureAppSettingsRepository;
class SecureServersRepository;
class SshSession;

namespace tessaro {

struct ExportResult
{
    ErrorCode errorCode = ErrorCode::NoError;
    QString config;             // the key or config text to show and save
    QString nativeConfigString; // the vless:// link of an Xray export; empty otherwise
    QStringList qrCodes;        // SVG images as data URLs
};

} // namespace tessaro

class ExportController : public QObject
{
    Q_OBJECT

public:
    // Makes the configurator that issues a client of a protocol over the
    // session (the caller owns it); null when the protocol has none.
    using ConfiguratorFactory =
        std::function<std::unique_ptr<ConfiguratorBase>(tessaro::Proto proto, SshSession *sshSession)>;

    ExportController(SecureServersRepository *serversRepository, SecureAppSettingsRepository *appSettingsRepository,
                     QObject *parent = nullptr);
    ~ExportController() override;

    // Replaces ConfiguratorBase::createConfigurator, for tests that issue
    // clients without a server.
    void setConfiguratorFactory(ConfiguratorFactory factory);

    tessaro::ExportResult generateFullAccessConfig(const QString &serverId);
    tessaro::ExportResult generateConnectionConfig(const QString &serverId, tessaro::DockerContainer container,
                                                   const QString &clientName);
    tessaro::ExportResult generateOpenVpnConfig(const QString &serverId, const QString &clientName);
    tessaro::ExportResult generateWireGuardConfig(const QString &serverId, const QString &clientName);
    tessaro::ExportResult generateTwgConfig(const QString &serverId, tessaro::DockerContainer container,
                                            const QString &clientName);
    tessaro::ExportResult generateXrayConfig(const QString &serverId, const QString &clientName);

    // Issues a client of the container and returns its config for another
    // device: {"config": text} for OpenVPN, WireGuard and TessaroWG, the
    // parsed JSON for IKEv2, Xray and Shadowsocks over Xray. (0, {}) for
    // service containers, which issue nothing.
    std::pair<tessaro::ErrorCode, QJsonObject> generateNativeConfig(const QString &serverId,
                                                                    tessaro::DockerContainer container,
                                                                    const tessaro::ContainerConfig &containerConfig,
                                                                    const QString &clientName);

    // The forms above as tasks on the server's queue.
    QFuture<tessaro::ExportResult> generateConnectionConfigAsync(const QString &serverId,
                                                                 tessaro::DockerContainer container,
                                                                 const QString &clientName);
    QFuture<tessaro::ExportResult> generateOpenVpnConfigAsync(const QString &serverId, const QString &clientName);
    QFuture<tessaro::ExportResult> generateWireGuardConfigAsync(const QString &serverId, const QString &clientName);
    QFuture<tessaro::ExportResult> generateTwgConfigAsync(const QString &serverId, tessaro::DockerContainer container,
                                                          const QString &clientName);
    QFuture<tessaro::ExportResult> generateXrayConfigAsync(const QString &serverId, const QString &clientName);
    QFuture<std::pair<tessaro::ErrorCode, QJsonObject>>
    generateNativeConfigAsync(const QString &serverId, tessaro::DockerContainer container,
                              const tessaro::ContainerConfig &containerConfig, const QString &clientName);
    // Cancels every running and queued export of this controller.
    void cancelExports();
    // Closes the controller's server operations: no new one starts, the
    // running ones are cancelled and waited for up to timeoutMs; true when
    // none runs any more. For the end of the application.
    bool endOperations(int timeoutMs);

    // "vpn://" followed by the URL-safe, unpadded Base64 of the payload.
    static QString makeVpnKey(const QByteArray &payload);
    // One QR code of the text itself, as a data URL.
    static QString generateSingleQrCode(const QByteArray &bytes);

public slots:
    void updateClientManagementModel(const QString &serverId, int containerIndex);
    void revokeConfig(int row, const QString &serverId, int containerIndex);
    void renameClient(int row, const QString &clientName, const QString &serverId, int containerIndex);

signals:
    void appendClientRequested(const QString &serverId, const QString &clientId, const QString &clientName,
                               tessaro::DockerContainer container);
    void updateClientsRequested(const QString &serverId, tessaro::DockerContainer container);
    void revokeClientRequested(const QString &serverId, int row, tessaro::DockerContainer container);
    void revokeFinished(tessaro::ErrorCode errorCode);
    void renameClientRequested(const QString &serverId, int row, const QString &clientName,
                               tessaro::DockerContainer container);

private:
    // Issues a client of the container over a new SSH session; on success
    // containerConfig holds the new client part, adapted for another device
    // when exportDns is given.
    tessaro::ErrorCode issueClient(const tessaro::ServerCredentials &credentials, tessaro::DockerContainer container,
                                   tessaro::ContainerConfig &containerConfig, const tessaro::DnsSettings *exportDns);
    tessaro::ErrorCode issueClientHere(const tessaro::ServerCredentials &credentials,
                                       tessaro::DockerContainer container, tessaro::ContainerConfig &containerConfig,
                                       const tessaro::DnsSettings *exportDns);
    // Runs work (returning T) for the server as a task on its queue; a
    // finished future with failed when the server has no credentials.
    template <typename T, typename Work>
    QFuture<T> onServerQueue(const QString &serverId, Work work, T failed);
    // The native text forms (OpenVPN, WireGuard, TessaroWG): the config of
    // the container's native export with the given QR codes.
    tessaro::ExportResult generateNativeTextConfig(const QString &serverId, tessaro::DockerContainer container,
                                                   const QString &clientName, bool qrSeries);
    // The DNS pair of the application settings.
    tessaro::DnsSettings appDns() const;
    // The pair a server's clients use elsewhere: the server's own DNS, the
    // private resolver or the application settings.
    tessaro::DnsSettings serverDns(const tessaro::SelfHostedAdminServerConfig &server) const;

    SecureServersRepository *m_serversRepository;
    SecureAppSettingsRepository *m_appSettingsRepository;
    ConfiguratorFactory m_configuratorFactory;
    // Last, so that it is closed before anything its tasks use goes.
    tessaro::ServerTaskGroup m_tasks;
};
