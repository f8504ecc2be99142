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
// Nothing here blocks the thread or spins a nested event loop: a service
// reply or a name lookup continues the operation from the event loop, and
// each wait is bounded. Operations run one at a time; requests and driver
// reports that arrive meanwhile are kept and run in order afterwards, except
// that a connect, a disconnect or the shutdown ends the waits of the
// operation in progress at once and drops what it supersedes.
//
// It owns the attempt: every driver it starts gets the attempt bound, a new
// attempt destroys the old driver first and hears nothing more from it, and
// every disconnect ends in Disconnected. When the service's channel drops
// while it holds the tunnel, the connection ends in Error with
// TessaroServiceConnectionFailed.

#include "core/catalogue/containerprops.h"
#include "core/errorcodes.h"
#include "core/settings/splittunnelingtypes.h"
#include "vpn/vpnconnectionstate.h"

#include <QJsonObject>
#include <QObject>
#include <QRemoteObjectReplica>
#include <QSharedPointer>
#include <QString>

#include <QList>
#include <QPointer>

#include <atomic>
#include <functional>

class QHostInfo;
class QTimer;
class SecureAppSettingsRepository;
class SecureServersRepository;
class VpnProtocol;
class IpcInterfaceReplica;
class QRemoteObjectPendingCall;
namespace tessaro::ipc {
class ReplyWait;
}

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

    // The bound of one connection attempt (default 60 s): an attempt that has
    // not reached Connected, Error or Disconnected by then is stopped and
    // ends in Error. Call on the connection's thread or before it starts.
    void setAttemptTimeout(int ms);

    // For the application's shutdown, from another thread: ends every wait,
    // stops the driver and waits (up to timeoutMs) until the service has
    // taken the tunnel down. Nothing the driver reports reaches the GUI
    // afterwards. True when the teardown was confirmed in time. When the
    // connection's thread ends, the object passes to the calling thread,
    // which may then delete it.
    bool shutdown(int timeoutMs = 5000);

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
    using Done = std::function<void()>;
    using Step = std::function<void(Done)>;
    enum class StepKind { Request, Report, Other };
    struct KeptStep
    {
        StepKind kind;
        Step step;
    };

    // Runs the service work of the state, then stores and emits it, then
    // calls then.
    void applyState(Vpn::ConnectionState state, Done then);
    void storeState(Vpn::ConnectionState state);
    // The service work of a state; done once its replies are in (or their
    // waits ended).
    void runSideEffects(Vpn::ConnectionState state, Done done);
    void onProtocolError(tessaro::ErrorCode error);
    // A failed start: Error and the code, each once per failure.
    void failStart(tessaro::ErrorCode code, Done done);
    // Stops and destroys the driver; nothing it reports reaches this object.
    void destroyDriver();
    void connectServiceSignals();
    // The service's channel of this thread dropped or came back; a tunnel
    // the service held is gone with it: Error with its code.
    void onServiceStateChanged(QRemoteObjectReplica::State state);
    void serviceLostNow(Done done);
    void addSitesRoutes(const QString &gateway, RouteMode mode);
    // Whether the driver reported inside its start() (its own set-up) or
    // while it runs.
    enum class ReportOrigin { Start, Running };
    void handleDriverReport(VpnProtocol *driver, Vpn::ConnectionState state, Done done,
                            ReportOrigin origin = ReportOrigin::Running);
    void connectNow(const QString &serverId, tessaro::DockerContainer container, const QJsonObject &vpnConfiguration,
                    Done done);
    void startDriver(tessaro::DockerContainer container, Done done);
    void runStart(Done done);
    void handleStartReports(VpnProtocol *driver, QList<Vpn::ConnectionState> reports, Done done);
    void disconnectNow(Done done);
    void reconnectNow(Done done);
    void onAttemptTimeout(Done done);
    void shutdownNow(Done done);
    void addResolvedSite(const QString &gateway, RouteMode mode, const QString &name,
                         const QStringList &knownAddresses, const QHostInfo &info);
    void armAttempt();
    void endAttempt();

    // Runs step when nothing else is in progress on this thread, else after
    // everything in progress and everything kept before it.
    void serialized(StepKind kind, Step step);
    // Ends the waits of the operation in progress and drops the kept
    // requests and driver reports: a new request supersedes them.
    void interrupt();
    void runNextStep();
    // A service call whose reply the operation awaits (bounded); the wait
    // ends early on interrupt(). done(true) for a true reply.
    void awaitTrue(const QRemoteObjectPendingCall &call, std::function<void(bool)> done);
    // Logs the reply of a call when it comes (bounded); nothing waits for it.
    void logReply(const QRemoteObjectPendingCall &call, std::function<void(bool)> log);
    // Runs func with the service when it answers within 1000 ms, else logs
    // that it is not running; then (after func's own waits) done.
    void withService(std::function<void(const QSharedPointer<IpcInterfaceReplica> &, Done)> func, Done done);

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
    QList<Vpn::ConnectionState> m_startReports;
    bool m_busy = false;
    bool m_shutDown = false;
    QList<KeptStep> m_keptSteps;
    // Counts interrupts: a wait of an interrupted operation ends at once and
    // logs nothing.
    quint64 m_generation = 0;
    QList<QPointer<tessaro::ipc::ReplyWait>> m_waits;
    // Ends the wait of the operation in progress that is not a service reply
    // (a name lookup) and finishes the operation.
    Done m_cancelCurrent;
    QTimer *m_attemptTimer;
    tessaro::ErrorCode m_errorReportedInStart = tessaro::error_code_ns::NoError;
};
