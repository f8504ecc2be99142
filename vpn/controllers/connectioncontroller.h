#pragma once

// The GUI-thread front of the connection. It checks whether a server can be
// connected at all, builds the VPN configuration object of its default
// container, sends the server's pre-connection probes, and hands the request
// to VpnConnection on the VPN thread. It passes the connection's states back
// to the GUI and lets the GUI show states of its own. It never talks to the
// service.
//
// The probes run on a worker thread; the connect request leaves once they
// are done. A newer open or a close drops a request whose probes still run.

#include "core/errorcodes.h"
#include "vpn/vpnconfiguration.h"
#include "vpn/vpnconnectionstate.h"

#include <QJsonObject>
#include <QObject>
#include <QPointer>
#include <QString>

#include <atomic>
#include <memory>

class SecureAppSettingsRepository;
class SecureServersRepository;
class VpnConnection;

class ConnectionController : public QObject
{
    Q_OBJECT

public:
    using LocalSettingsAdapter = tessaro::vpn::VpnConfigurationBuilder::LocalSettingsAdapter;

    ConnectionController(SecureServersRepository *serversRepository,
                         SecureAppSettingsRepository *appSettingsRepository, VpnConnection *vpnConnection,
                         QObject *parent = nullptr);
    ~ConnectionController() override;

    tessaro::ErrorCode validateConnection(const QString &serverId) const;
    tessaro::ErrorCode openConnection(const QString &serverId);
    void closeConnection();
    // Shows a state of the GUI's own (Preparing, Disconnected after an
    // error); the connection is not told.
    void setConnectionState(Vpn::ConnectionState state);
    bool isConnected() const;
    tessaro::ErrorCode getLastConnectionError() const;
    void onKillSwitchModeChanged(bool enabled);

    // The adaptation of a client config to the local settings. The default
    // is the protocol's configurator (ConfiguratorBase::applyLocalSettings);
    // an empty adapter sends the stored config as it is.
    void setLocalSettingsAdapter(LocalSettingsAdapter adapter) { m_adapter = std::move(adapter); }
    // The executable that must run for a connect ("Quenvar-service.exe").
    void setServiceProcessName(const QString &name) { m_serviceProcessName = name; }

signals:
    void connectionStateChanged(Vpn::ConnectionState state);
    void openConnectionRequested(const QString &serverId, tessaro::DockerContainer container,
                                 const QJsonObject &vpnConfiguration);
    void closeConnectionRequested();
    void killSwitchModeChangedRequested(bool enabled);

private:
    tessaro::ErrorCode createConnectionConfiguration(const QString &serverId, QJsonObject &configuration,
                                                     tessaro::DockerContainer &container) const;
    // Drops the request whose probes are still running, if any.
    void cancelPendingOpen();

    SecureServersRepository *m_serversRepository;
    SecureAppSettingsRepository *m_appSettingsRepository;
    QPointer<VpnConnection> m_vpnConnection;
    LocalSettingsAdapter m_adapter;
    QString m_serviceProcessName;
    // Set to drop the request of the probe run in progress.
    std::shared_ptr<std::atomic<bool>> m_pendingCancel;
};
