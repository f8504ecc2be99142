#pragma once

// The live VPN connection. Lives on the application's VPN thread and is
// reached from the GUI thread through queued slot calls: it completes the
// VPN configuration object, creates the protocol driver for the container,
// drives it, and around the driver's state reports asks the privileged
// service (through this thread's IpcClient) to flush DNS, reset the IP stack,
// add and remove routes and refresh the kill switch. Every state it stores is
// emitted, after the service work for it, through connectionStateChanged.
//
// The GUI thread never touches the driver: connectionState() and lastError()
// read copies that this object publishes.
//
// Waiting for the service spins a local event loop on this thread. Requests,
// late driver reports, name-lookup results and timers that arrive meanwhile
// are not run inside that wait: they are kept and run, in order of arrival,
// once the operation in progress has finished. A released driver is deleted
// from the event loop, never under a frame that may still use it.

#include "core/catalogue/containerprops.h"
#include "core/errorcodes.h"
#include "core/settings/splittunnelingtypes.h"
#include "vpn/vpnconnectionstate.h"

#include <QJsonObject>
#include <QObject>
#include <QSharedPointer>
#include <QString>

#include <atomic>
#include <functional>

class QHostInfo;
class SecureAppSettingsRepository;
class SecureServersRepository;
class VpnProtocol;

class VpnConnection : public QObject
{
    Q_OBJECT

public:
    using RouteMode = tessaro::route_mode_ns::RouteMode;

    explicit VpnConnection(SecureServersRepository *serversRepository = nullptr,
                           SecureAppSettingsRepository *appSettingsRepository = nullptr, QObject *parent = nullptr);
    ~VpnConnection() override;

    // The state last stored and emitted. Safe from any thread.
    Vpn::ConnectionState connectionState() const;
    // The error of the current attempt: the code its start failed with or
    // the driver reported, else the driver's own; InternalError when there
    // is no driver and nothing failed. Safe from any thread.
    tessaro::ErrorCode lastError() const;

public slots:
    void connectToVpn(const QString &serverId, tessaro::DockerContainer container,
                      const QJsonObject &vpnConfiguration);
    void disconnectFromVpn();
    // Restarts the driver of an established connection (also on the
    // service's network-change and wake-up signals).
    void reconnectToVpn();
    void onKillSwitchModeChanged(bool enabled);
    // Nothing the current driver reports afterwards reaches this object.
    void disconnectSlots();

    // A state reported by the driver.
    void setConnectionState(Vpn::ConnectionState state);
    // The service work for a state; runs before the state is stored.
    void onConnectionStateChanged(Vpn::ConnectionState state);
    void onBytesChanged(qulonglong receivedBytes, qulonglong sentBytes);

    // The composition root passes the repositories once they exist.
    void setRepositories(SecureServersRepository *serversRepository,
                         SecureAppSettingsRepository *appSettingsRepository);

signals:
    void connectionStateChanged(Vpn::ConnectionState state);
    void bytesChanged(qulonglong receivedBytes, qulonglong sentBytes);
    void vpnProtocolError(tessaro::ErrorCode error);

private:
    // Runs the service work of the state, then stores and emits it.
    void applyState(Vpn::ConnectionState state);
    void storeState(Vpn::ConnectionState state);
    void onProtocolError(tessaro::ErrorCode error);
    // A failed start: Error and the code, each once per failure.
    void failStart(tessaro::ErrorCode code);
    void releaseDriver();
    void connectServiceSignals();
    void addSitesRoutes(const QString &gateway, RouteMode mode);
    void handleDriverReport(Vpn::ConnectionState state);
    void connectNow(const QString &serverId, tessaro::DockerContainer container, const QJsonObject &vpnConfiguration);
    void disconnectNow();
    void reconnectNow();
    void addResolvedSite(const QString &gateway, RouteMode mode, const QString &name,
                         const QStringList &knownAddresses, const QHostInfo &info);

    // Runs step now when nothing else is in progress on this thread, else
    // after everything in progress and everything kept before it.
    void serialized(std::function<void()> step);
    void runKeptSteps();
    // Runs a step with the service, counting it as a wait in progress.
    template <typename Func>
    void withService(Func &&func);

    QSharedPointer<VpnProtocol> m_driver;
    std::atomic<SecureServersRepository *> m_serversRepository;
    std::atomic<SecureAppSettingsRepository *> m_appSettingsRepository;
    QJsonObject m_vpnConfiguration;
    // The container of the current attempt: the routes and the kill switch
    // follow it, whatever the default server has become meanwhile.
    tessaro::DockerContainer m_container = tessaro::ContainerEnumNS::None;
    QString m_remoteAddress;
    std::atomic<int> m_connectionState = Vpn::Unknown;
    std::atomic<int> m_lastError = tessaro::error_code_ns::NoError;
    std::atomic<bool> m_hasDriver = false;
    // Set while the driver's start() runs; an error it reports then is not
    // reported again for the start's result.
    bool m_starting = false;
    int m_busy = 0;          // operations in progress on this thread
    int m_serviceWaits = 0;  // of which waiting for the service
    QList<std::function<void()>> m_keptSteps;
    tessaro::ErrorCode m_errorReportedInStart = tessaro::error_code_ns::NoError;
};
