#include "vpn/vpnconnection.h"

#include "core/ipc/ipcclient.h"
#include "core/ipc/ipcinterfaces.h"
#include "core/ipc/ipcreply.h"
#include "core/logging/logger.h"
#include "core/settings/secureappsettingsrepository.h"
#include "core/settings/secureserversrepository.h"
#include "core/utils/networkutilities.h"
#include "vpn/hostlookup.h"
#include "vpn/protocols/vpnprotocol.h"
#include "vpn/vpnconfiguration.h"

#include <QHostAddress>
#include <QHostInfo>
#include <QMetaEnum>
#include <QSemaphore>
#include <QThread>
#include <QTimer>

#include <memory>
#include <utility>

namespace {

using tessaro::DockerContainer;
using tessaro::ErrorCode;
using Replica = QSharedPointer<IpcInterfaceReplica>;
namespace ec = tessaro::error_code_ns;
namespace rm = tessaro::route_mode_ns;
namespace cfg = tessaro::vpn::config_key;

const Logger logger(QStringLiteral("VpnConnection"));

// Longest wait for a reply of the service.
constexpr int kServiceReplyWaitMs = 30000;
// Delay of the site routes in "only listed sites" mode, so that the tunnel's
// own routes are in place first.
constexpr int kForwardSitesDelayMs = 1000;

template <typename Enum>
QString enumKey(Enum value)
{
    return QLatin1String(QMetaEnum::fromType<Enum>().valueToKey(static_cast<int>(value)));
}

// Whether the service holds the tunnel of a container (it runs its core and
// its adapter): losing the service takes such a tunnel down. The IKEv2
// tunnel is the system dialer's own.
bool tunnelHeldByService(DockerContainer container)
{
    using namespace tessaro::ContainerEnumNS;
    switch (container) {
    case Twg:
    case Twg2:
    case WireGuard:
    case OpenVpn:
    case Xray:
    case SSXray:
        return true;
    default:
        return false;
    }
}

bool endsAttempt(Vpn::ConnectionState state)
{
    return state == Vpn::Connected || state == Vpn::Error || state == Vpn::Disconnected;
}

} // namespace

VpnConnection::VpnConnection(SecureServersRepository *serversRepository,
                             SecureAppSettingsRepository *appSettingsRepository, QObject *parent)
    : QObject(parent), m_serversRepository(serversRepository), m_appSettingsRepository(appSettingsRepository),
      m_attemptTimer(new QTimer(this))
{
    qRegisterMetaType<Vpn::ConnectionState>();
    qRegisterMetaType<tessaro::DockerContainer>();
    qRegisterMetaType<tessaro::ErrorCode>();
    qRegisterMetaType<QJsonObject>();
    m_attemptTimer->setSingleShot(true);
    m_attemptTimer->setInterval(VpnProtocol::kDefaultConnectTimeoutMs);
    connect(m_attemptTimer, &QTimer::timeout, this, [this] {
        serialized(StepKind::Other, [this](Done done) { onAttemptTimeout(std::move(done)); });
    });
}

VpnConnection::~VpnConnection()
{
    destroyDriver();
}

void VpnConnection::setAttemptTimeout(int ms)
{
    m_attemptTimer->setInterval(qMax(1, ms));
}

// ---- operations, one at a time --------------------------------------------

void VpnConnection::serialized(StepKind kind, Step step)
{
    if (m_shutDown)
        return;
    m_keptSteps.append({kind, std::move(step)});
    if (!m_busy)
        runNextStep();
}

void VpnConnection::runNextStep()
{
    if (m_busy || m_keptSteps.isEmpty())
        return;
    m_busy = true;
    const Step step = m_keptSteps.takeFirst().step;
    const quint64 generation = m_generation;
    auto finished = std::make_shared<bool>(false);
    step([this, finished, generation] {
        Q_UNUSED(generation)
        if (*finished)
            return;
        *finished = true;
        m_busy = false;
        // The next step starts from the event loop, never inside a frame of
        // the step that ended (which may be a driver's own call).
        QMetaObject::invokeMethod(this, &VpnConnection::runNextStep, Qt::QueuedConnection);
    });
}

void VpnConnection::interrupt()
{
    ++m_generation;
    if (m_cancelCurrent) {
        const Done cancel = std::move(m_cancelCurrent);
        m_cancelCurrent = nullptr;
        cancel();
    }
    for (const QPointer<tessaro::ipc::ReplyWait> &wait : std::as_const(m_waits)) {
        if (wait)
            wait->cancel();
    }
    m_waits.clear();
    // Requests and reports kept so far are superseded; other kept work (the
    // kill-switch refresh, site routes) stays.
    m_keptSteps.removeIf([](const KeptStep &kept) { return kept.kind != StepKind::Other; });
}

void VpnConnection::awaitTrue(const QRemoteObjectPendingCall &call, std::function<void(bool)> done)
{
    const quint64 generation = m_generation;
    m_waits.append(tessaro::ipc::onTrueReply(call, this, kServiceReplyWaitMs,
                                             [this, generation, done](bool ok) {
                                                 // An interrupted wait neither succeeded nor failed.
                                                 if (generation != m_generation)
                                                     return done(true);
                                                 done(ok);
                                             }));
    m_waits.removeIf([](const QPointer<tessaro::ipc::ReplyWait> &wait) { return wait.isNull(); });
}

void VpnConnection::withService(std::function<void(const Replica &, Done)> func, Done done)
{
    const quint64 generation = m_generation;
    IpcClient::whenReady(this, [this, generation, func, done](const Replica &iface) {
        if (!iface) {
            if (generation == m_generation)
                logger.warning() << "IpcClient::withInterface(): Service is not running";
            done();
            return;
        }
        func(iface, done);
    });
}

// ---- state ----------------------------------------------------------------

Vpn::ConnectionState VpnConnection::connectionState() const
{
    return static_cast<Vpn::ConnectionState>(m_connectionState.load());
}

ErrorCode VpnConnection::lastError() const
{
    const auto code = static_cast<ErrorCode>(m_lastError.load());
    if (code == ec::NoError && !m_hasDriver)
        return ec::InternalError;
    return code;
}

void VpnConnection::setRepositories(SecureServersRepository *serversRepository,
                                    SecureAppSettingsRepository *appSettingsRepository)
{
    m_serversRepository = serversRepository;
    m_appSettingsRepository = appSettingsRepository;
}

void VpnConnection::storeState(Vpn::ConnectionState state)
{
    if (state == Vpn::Error && m_lastError == ec::NoError) {
        // An error without a code of its own still reaches the user as one.
        const ErrorCode driverError = m_driver ? m_driver->lastError() : ec::NoError;
        m_lastError = driverError != ec::NoError ? driverError : ec::InternalError;
    }
    if (endsAttempt(state))
        endAttempt();
    m_connectionState = state;
    emit connectionStateChanged(state);
}

void VpnConnection::applyState(Vpn::ConnectionState state, Done then)
{
    runSideEffects(state, [this, state, then] {
        storeState(state);
        then();
    });
}

void VpnConnection::armAttempt()
{
    m_attemptTimer->start();
}

void VpnConnection::endAttempt()
{
    m_attemptTimer->stop();
}

void VpnConnection::destroyDriver()
{
    if (!m_driver)
        return;
    // Its reports end here: the next attempt hears nothing of this driver.
    m_driver->disconnect(this);
    QSharedPointer<VpnProtocol> driver = std::move(m_driver);
    m_driver.reset();
    m_hasDriver = false;
    driver->stop();
    // Destroyed now, before anything of a new attempt exists. Operations
    // start from the event loop, so no frame of the driver is on the stack.
    driver.reset();
}

// ---- requests -------------------------------------------------------------

void VpnConnection::connectToVpn(const QString &serverId, DockerContainer container,
                                 const QJsonObject &vpnConfiguration)
{
    interrupt();
    serialized(StepKind::Request, [=, this](Done done) { connectNow(serverId, container, vpnConfiguration, done); });
}

void VpnConnection::connectNow(const QString &serverId, DockerContainer container,
                               const QJsonObject &vpnConfiguration, Done done)
{
    m_lastError = ec::NoError;
    m_container = container;
    SecureAppSettingsRepository *appSettings = m_appSettingsRepository;
    if (!m_serversRepository || !appSettings) {
        logger.error() << "VpnConnection::connectToVpn: repositories not initialized";
        m_lastError = ec::InternalError;
        applyState(Vpn::Error, done);
        return;
    }

    logger.debug() << QStringLiteral("Trying to connect to VPN, server id is %1, container is %2, route mode is")
                          .arg(serverId, tessaro::ContainerProps::containerToString(container))
                   << enumKey(appSettings->getRouteMode());

    const QString hostName = vpnConfiguration.value(QLatin1String(cfg::hostName)).toString();
    const quint64 generation = m_generation;
    // The lookup ends early when a newer request interrupts it.
    auto *lookup = new QObject(this);
    m_cancelCurrent = [lookup, done] {
        delete lookup;
        done();
    };
    tessaro::vpn::resolveHostAddress(
        hostName, lookup, tessaro::vpn::kHostLookupDeadlineMs,
        [this, lookup, generation, hostName, container, vpnConfiguration, done](const QString &address) {
            m_cancelCurrent = nullptr;
            lookup->deleteLater();
            if (generation != m_generation)
                return done(); // superseded by a newer request
            m_remoteAddress = address;
            applyState(Vpn::Connecting, [this, generation, hostName, address, container, vpnConfiguration, done] {
                if (generation != m_generation)
                    return done();
                m_vpnConfiguration = vpnConfiguration;
                // The drivers get the address looked up here, so that none
                // of them looks the name up again without a deadline.
                if (address != hostName) {
                    m_vpnConfiguration.insert(QLatin1String(cfg::hostName), address);
                    const QString clientKey = vpnConfiguration.value(QLatin1String(cfg::protocol)).toString() +
                                              QStringLiteral("_config_data");
                    QJsonObject client = m_vpnConfiguration.value(clientKey).toObject();
                    if (client.value(QLatin1String(cfg::hostName)).toString() == hostName) {
                        client.insert(QLatin1String(cfg::hostName), address);
                        m_vpnConfiguration.insert(clientKey, client);
                    }
                }
                if (m_driver) {
                    destroyDriver();
                    // The old tunnel's routes go with it.
                    IpcClient::whenReady(IpcClient::Instance(), [](const Replica &iface) {
                        if (iface)
                            iface->clearSavedRoutes();
                    });
                }
                startDriver(container, done);
            });
        });
}

void VpnConnection::startDriver(DockerContainer container, Done done)
{
    SecureAppSettingsRepository *appSettings = m_appSettingsRepository;
    tessaro::vpn::appendKillSwitchConfig(m_vpnConfiguration, *appSettings);
    tessaro::vpn::appendSplitTunnelingConfig(m_vpnConfiguration, *appSettings);

    VpnProtocol *driver = VpnProtocol::factory(container, m_vpnConfiguration);
    if (!driver) {
        logger.error() << "VpnConnection::connectToVpn: no VPN driver for container"
                       << tessaro::ContainerProps::containerToString(container);
        m_lastError = ec::InternalError;
        applyState(Vpn::Error, done);
        return;
    }
    m_driver.reset(driver);
    m_hasDriver = true;

    connect(driver, &VpnProtocol::protocolError, this, &VpnConnection::onProtocolError);
    connect(driver, &VpnProtocol::connectionStateChanged, this, &VpnConnection::setConnectionState);
    connect(driver, &VpnProtocol::bytesChanged, this, &VpnConnection::onBytesChanged);

    driver->prepare();
    connectServiceSignals();

    armAttempt();
    m_startReports.clear();
    runStart(done);
}

void VpnConnection::runStart(Done done)
{
    m_starting = true;
    m_errorReportedInStart = ec::NoError;
    const ErrorCode code = m_driver->start();
    m_starting = false;
    // What the driver reported inside start() comes first, in order; then
    // the start's own result.
    handleStartReports(m_driver.data(), std::exchange(m_startReports, {}), [this, code, done] {
        if (code != ec::NoError)
            failStart(code, done);
        else
            done();
    });
}

void VpnConnection::handleStartReports(VpnProtocol *driver, QList<Vpn::ConnectionState> reports, Done done)
{
    if (reports.isEmpty())
        return done();
    const Vpn::ConnectionState state = reports.takeFirst();
    const QPointer<VpnProtocol> guarded(driver);
    handleDriverReport(
        driver, state, [this, guarded, reports, done] { handleStartReports(guarded.data(), reports, done); },
        ReportOrigin::Start);
}

void VpnConnection::connectServiceSignals()
{
    IpcClient::whenReady(this, [this](const Replica &iface) {
        if (!iface) {
            logger.warning() << "IpcClient::withInterface(): Service is not running";
            return;
        }
        // Made once per service connection of this thread: a second connect
        // must not restart the tunnel twice on one network change.
        connect(iface.data(), &IpcInterfaceReplica::networkChanged, this, &VpnConnection::reconnectToVpn,
                static_cast<Qt::ConnectionType>(Qt::QueuedConnection | Qt::UniqueConnection));
        connect(iface.data(), &IpcInterfaceReplica::wakeup, this, &VpnConnection::reconnectToVpn,
                static_cast<Qt::ConnectionType>(Qt::QueuedConnection | Qt::UniqueConnection));
        connect(iface.data(), &QRemoteObjectReplica::stateChanged, this, &VpnConnection::onServiceStateChanged,
                static_cast<Qt::ConnectionType>(Qt::QueuedConnection | Qt::UniqueConnection));
    });
}

void VpnConnection::onServiceStateChanged(QRemoteObjectReplica::State state)
{
    if (state == QRemoteObjectReplica::Valid)
        return;
    serialized(StepKind::Report, [this](Done done) { serviceLostNow(std::move(done)); });
}

void VpnConnection::serviceLostNow(Done done)
{
    const Vpn::ConnectionState state = connectionState();
    const bool live = state == Vpn::Connecting || state == Vpn::Connected || state == Vpn::Reconnecting;
    if (!m_driver || !live || !tunnelHeldByService(m_container))
        return done();
    logger.error() << "VpnConnection: the connection to the service was lost while it held the tunnel";
    endAttempt();
    m_lastError = ec::TessaroServiceConnectionFailed;
    // The driver stays readable for its last error, but reports no more.
    m_driver->disconnect(this);
    m_driver->stop();
    applyState(Vpn::Error, [this, done] {
        emit vpnProtocolError(ec::TessaroServiceConnectionFailed);
        done();
    });
}

void VpnConnection::failStart(ErrorCode code, Done done)
{
    m_lastError = code;
    auto report = [this, code, done] {
        if (m_errorReportedInStart != code)
            emit vpnProtocolError(code);
        done();
    };
    if (connectionState() != Vpn::Error)
        applyState(Vpn::Error, report);
    else
        report();
}

void VpnConnection::onProtocolError(ErrorCode error)
{
    if (error != ec::NoError)
        m_lastError = error;
    if (m_starting)
        m_errorReportedInStart = error;
    emit vpnProtocolError(error);
}

void VpnConnection::reconnectToVpn()
{
    serialized(StepKind::Request, [this](Done done) { reconnectNow(std::move(done)); });
}

void VpnConnection::reconnectNow(Done done)
{
    if (!m_driver)
        return done();
    const Vpn::ConnectionState state = connectionState();
    if (state != Vpn::Connected) {
        logger.warning() << "VpnConnection::reconnectToVpn: reconnect ignored, the connection is"
                         << enumKey(state);
        return done();
    }
    logger.debug() << "Reconnect triggered. Reconnecting to the server";
    applyState(Vpn::Reconnecting, [this, done] {
        if (!m_driver)
            return done();
        armAttempt();
        // The stop's reports are taken in order with the start's.
        m_startReports.clear();
        m_starting = true;
        m_driver->stop();
        m_lastError = ec::NoError;
        runStart(done);
    });
}

void VpnConnection::disconnectFromVpn()
{
    interrupt();
    serialized(StepKind::Request, [this](Done done) { disconnectNow(std::move(done)); });
}

void VpnConnection::disconnectNow(Done done)
{
    endAttempt();
    if (!m_driver) {
        runSideEffects(Vpn::Disconnected, [this, done] {
            if (connectionState() != Vpn::Reconnecting)
                storeState(Vpn::Disconnected);
            done();
        });
        return;
    }
    applyState(Vpn::Disconnecting, [this, done] {
        // Whatever state the driver is in, the disconnect ends here.
        destroyDriver();
        applyState(Vpn::Disconnected, done);
    });
}

void VpnConnection::onAttemptTimeout(Done done)
{
    if (!m_driver || endsAttempt(connectionState()))
        return done();
    logger.error() << "VpnConnection: the connection attempt did not finish in time";
    const ErrorCode driverError = m_driver->lastError();
    m_lastError = driverError != ec::NoError ? driverError : ec::InternalError;
    // The driver stays readable for its last error, but reports no more.
    m_driver->disconnect(this);
    m_driver->stop();
    const ErrorCode code = static_cast<ErrorCode>(m_lastError.load());
    applyState(Vpn::Error, [this, code, done] {
        emit vpnProtocolError(code);
        done();
    });
}

void VpnConnection::disconnectSlots()
{
    if (m_driver)
        m_driver->disconnect(this);
}

bool VpnConnection::shutdown(int timeoutMs)
{
    if (QThread::currentThread() == thread()) {
        // Nobody can wait for this thread on itself: the teardown is sent,
        // not awaited.
        interrupt();
        m_shutDown = true;
        destroyDriver();
        return false;
    }
    // The caller deletes this object once its thread has stopped: as that
    // thread ends, it and its children (reply waits still counting down)
    // go to the caller's thread, so that nothing of them is torn down from
    // a thread that no longer runs.
    QThread *caller = QThread::currentThread();
    connect(
        thread(), &QThread::finished, this,
        [this, caller] {
            if (thread() == QThread::currentThread())
                moveToThread(caller);
        },
        Qt::DirectConnection);
    auto finished = std::make_shared<QSemaphore>();
    QMetaObject::invokeMethod(
        this,
        [this, finished] {
            interrupt();
            m_keptSteps.clear();
            m_keptSteps.append({StepKind::Request, [this, finished](Done done) {
                                    shutdownNow([finished, done] {
                                        finished->release();
                                        done();
                                    });
                                }});
            m_shutDown = true;
            runNextStep();
        },
        Qt::QueuedConnection);
    return finished->tryAcquire(1, qMax(0, timeoutMs));
}

void VpnConnection::shutdownNow(Done done)
{
    endAttempt();
    destroyDriver();
    // The service runs the calls of this connection in order: once the
    // saved routes are cleared, the driver's teardown sent before is done.
    withService(
        [this](const Replica &iface, Done serviceDone) {
            iface->flushDns();
            awaitTrue(iface->clearSavedRoutes(), [serviceDone](bool) { serviceDone(); });
        },
        [this, done] {
            m_connectionState = Vpn::Disconnected;
            done();
        });
}

// ---- driver reports -------------------------------------------------------

void VpnConnection::setConnectionState(Vpn::ConnectionState state)
{
    auto *driver = qobject_cast<VpnProtocol *>(sender());
    if (!driver)
        driver = m_driver.data();
    if (m_starting && driver == m_driver.data()) {
        m_startReports.append(state);
        return;
    }
    const QPointer<VpnProtocol> guarded(driver);
    serialized(StepKind::Report, [this, guarded, state](Done done) {
        handleDriverReport(guarded.data(), state, std::move(done));
    });
}

void VpnConnection::handleDriverReport(VpnProtocol *driver, Vpn::ConnectionState state, Done done,
                                       ReportOrigin origin)
{
    // A report of a driver that is no longer the current one is dropped.
    if (!driver || driver != m_driver.data())
        return done();
    if (state == Vpn::Connecting || state == Vpn::Reconnecting) {
        if (!m_attemptTimer->isActive())
            armAttempt();
    }
    // A driver that gives up while connecting ends the attempt without a
    // connection: that is an error with its reason (the driver's last error),
    // never a quiet return to Disconnected. A stop the user asked for drops
    // the driver before its reports, and the reports of a start are those of
    // its own set-up.
    if (state == Vpn::Disconnected && connectionState() == Vpn::Connecting &&
        origin == ReportOrigin::Running) {
        logger.error() << "VpnConnection: the driver ended the connection attempt without a connection";
        state = Vpn::Error;
    }
    runSideEffects(state, [this, state, done] {
        if (!(state == Vpn::Disconnected && connectionState() == Vpn::Reconnecting))
            storeState(state);
        done();
    });
}

void VpnConnection::onBytesChanged(qulonglong receivedBytes, qulonglong sentBytes)
{
    emit bytesChanged(receivedBytes, sentBytes);
}

// ---- service work ---------------------------------------------------------

void VpnConnection::onKillSwitchModeChanged(bool enabled)
{
    serialized(StepKind::Other, [this, enabled](Done done) {
        withService(
            [this, enabled](const Replica &iface, Done serviceDone) {
                logReply(iface->refreshKillSwitch(enabled), [](bool ok) {
                    if (ok)
                        logger.debug() << "VpnConnection::onKillSwitchModeChanged: Killswitch refreshed";
                    else
                        logger.warning()
                            << "VpnConnection::onKillSwitchModeChanged: Failed to execute remote refreshKillSwitch call";
                });
                serviceDone();
            },
            done);
    });
}

void VpnConnection::onConnectionStateChanged(Vpn::ConnectionState state)
{
    runSideEffects(state, [] {});
}

void VpnConnection::runSideEffects(Vpn::ConnectionState state, Done done)
{
    SecureAppSettingsRepository *appSettings = m_appSettingsRepository;
    if (!m_serversRepository || !appSettings) {
        logger.error() << "VpnConnection::onConnectionStateChanged: repositories not initialized";
        return done();
    }
    if (state != Vpn::Disconnected && state != Vpn::Error && state != Vpn::Connected)
        return done();

    // The calls go out before the state is stored and emitted, and the
    // service runs them in that order; their replies are only logged. So a
    // service that hangs never holds a state back from the user.
    withService(
        [this, state, appSettings](const Replica &iface, Done serviceDone) {
            auto flushDns = [this, iface] {
                logReply(iface->flushDns(), [](bool ok) {
                    if (ok)
                        logger.debug() << "VpnConnection::onConnectionStateChanged: Successfully flushed DNS";
                    else
                        logger.warning() << "VpnConnection::onConnectionStateChanged: Failed to flush DNS";
                });
            };
            if (state == Vpn::Disconnected || state == Vpn::Error) {
                flushDns();
                logReply(iface->clearSavedRoutes(), [](bool ok) {
                    if (ok)
                        logger.debug() << "VpnConnection::onConnectionStateChanged: Successfully cleared saved routes";
                    else
                        logger.warning() << "VpnConnection::onConnectionStateChanged: Failed to clear saved routes";
                });
                return serviceDone();
            }

            iface->resetIpStack();
            flushDns();
            // The WireGuard family carries DNS and split tunnelling in its
            // own tunnel configuration.
            if (tessaro::vpn::isWireGuardFamily(m_container))
                return serviceDone();

            const QString vpnGateway = m_driver ? m_driver->vpnGateway() : QString();
            const QString routeGateway = m_driver ? m_driver->routeGateway() : QString();
            iface->routeAddList(vpnGateway, {m_vpnConfiguration.value(QLatin1String(cfg::dns1)).toString(),
                                             m_vpnConfiguration.value(QLatin1String(cfg::dns2)).toString()});
            if (!appSettings->isSitesSplitTunnelingEnabled())
                return serviceDone();

            iface->routeDeleteList(vpnGateway, {QStringLiteral("0.0.0.0")});
            switch (appSettings->getRouteMode()) {
            case rm::VpnOnlyForwardSites:
                if (m_driver) {
                    const QPointer<VpnProtocol> driver(m_driver.data());
                    // Bound to the driver: it does not fire once that driver is gone.
                    QTimer::singleShot(kForwardSitesDelayMs, driver.data(), [this, driver] {
                        serialized(StepKind::Other, [this, driver](Done siteDone) {
                            // Only for the driver that is still the current one.
                            if (driver && m_driver.data() == driver.data())
                                addSitesRoutes(driver->vpnGateway(), rm::VpnOnlyForwardSites);
                            siteDone();
                        });
                    });
                }
                break;
            case rm::VpnAllExceptSites:
                iface->routeAddList(vpnGateway, {QStringLiteral("0.0.0.0/1")});
                iface->routeAddList(vpnGateway, {QStringLiteral("128.0.0.0/1")});
                iface->routeAddList(routeGateway, {m_remoteAddress});
                addSitesRoutes(routeGateway, rm::VpnAllExceptSites);
                break;
            case rm::VpnAllSites:
                break;
            }
            serviceDone();
        },
        done);
}

void VpnConnection::logReply(const QRemoteObjectPendingCall &call, std::function<void(bool)> log)
{
    const quint64 generation = m_generation;
    tessaro::ipc::onTrueReply(call, this, kServiceReplyWaitMs, [this, generation, log](bool ok) {
        // A wait that a shutdown ended is not a failure of the service.
        if (ok || generation == m_generation || !m_shutDown)
            log(ok);
    });
}

void VpnConnection::addSitesRoutes(const QString &gateway, RouteMode mode)
{
    SecureAppSettingsRepository *appSettings = m_appSettingsRepository;
    if (!appSettings) {
        logger.error() << "VpnConnection::addSitesRoutes: repositories not initialized";
        return;
    }

    const QVariantMap sites = appSettings->getVpnSites(mode);
    QStringList addresses;
    QStringList names;
    for (auto it = sites.cbegin(); it != sites.cend(); ++it) {
        const QString storedIp = it.value().toString();
        if (NetworkUtilities::checkIPv4OrSubnet(it.key())) {
            addresses.append(it.key());
        } else {
            names.append(it.key());
            if (NetworkUtilities::checkIPv4OrSubnet(storedIp))
                addresses.append(storedIp);
        }
    }
    addresses.removeDuplicates();

    IpcClient::whenReady(this, [gateway, addresses](const Replica &iface) {
        if (iface)
            iface->routeAddList(gateway, addresses);
        else
            logger.warning() << "IpcClient::withInterface(): Service is not running";
    });

    for (const QString &name : names) {
        tessaro::vpn::lookupHost(name, this, tessaro::vpn::kHostLookupDeadlineMs,
                                 [this, gateway, mode, name, addresses](const QHostInfo &info) {
                                     serialized(StepKind::Other, [=, this](Done done) {
                                         addResolvedSite(gateway, mode, name, addresses, info);
                                         done();
                                     });
                                 });
    }
}

void VpnConnection::addResolvedSite(const QString &gateway, RouteMode mode, const QString &name,
                                    const QStringList &knownAddresses, const QHostInfo &info)
{
    QString address;
    for (const QHostAddress &candidate : info.addresses()) {
        if (candidate.protocol() == QAbstractSocket::IPv4Protocol) {
            address = candidate.toString();
            break;
        }
    }
    if (address.isEmpty())
        return;
    const bool isNew = !knownAddresses.contains(address);
    if (isNew) {
        if (SecureAppSettingsRepository *settings = m_appSettingsRepository)
            settings->addVpnSite(mode, name, address);
    }
    IpcClient::whenReady(this, [gateway, address, isNew](const Replica &iface) {
        if (!iface) {
            logger.warning() << "IpcClient::withInterface(): Service is not running";
            return;
        }
        if (isNew)
            iface->routeAddList(gateway, {address});
        tessaro::ipc::onTrueReply(iface->flushDns(), IpcClient::Instance(), kServiceReplyWaitMs, [](bool ok) {
            if (!ok)
                logger.warning() << "VpnConnection::addSitesRoutes: Failed to flush DNS";
        });
    });
}
