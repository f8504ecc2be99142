#include "vpn/vpnconnection.h"

#include "core/ipc/ipcclient.h"
#include "core/ipc/ipcinterfaces.h"
#include "core/logging/logger.h"
#include "core/settings/secureappsettingsrepository.h"
#include "core/settings/secureserversrepository.h"
#include "core/utils/networkutilities.h"
#include "vpn/protocols/vpnprotocol.h"
#include "vpn/vpnconfiguration.h"

#include <QHostAddress>
#include <QHostInfo>
#include <QMetaEnum>
#include <QAbstractEventDispatcher>
#include <QThread>
#include <QTimer>

namespace {

using tessaro::DockerContainer;
using tessaro::ErrorCode;
using Replica = QSharedPointer<IpcInterfaceReplica>;
namespace ec = tessaro::error_code_ns;
namespace rm = tessaro::route_mode_ns;

const Logger logger(QStringLiteral("VpnConnection"));

// Longest wait for a reply of the service.
constexpr int kServiceReplyWaitMs = 30000;
// Delay of the site routes in "only listed sites" mode, so that the tunnel's
// own routes are in place first.
constexpr int kForwardSitesDelayMs = 1000;

bool succeeded(QRemoteObjectPendingReply<bool> reply)
{
    return reply.waitForFinished(kServiceReplyWaitMs) && reply.error() == QRemoteObjectPendingCall::NoError &&
           reply.returnValue();
}

bool isWireGuardFamily(DockerContainer container)
{
    using namespace tessaro::ContainerEnumNS;
    return container == Twg || container == Twg2 || container == WireGuard;
}

template <typename Enum>
QString enumKey(Enum value)
{
    return QLatin1String(QMetaEnum::fromType<Enum>().valueToKey(static_cast<int>(value)));
}

void flushDns(const Replica &iface)
{
    if (succeeded(iface->flushDns()))
        logger.debug() << "VpnConnection::onConnectionStateChanged: Successfully flushed DNS";
    else
        logger.warning() << "VpnConnection::onConnectionStateChanged: Failed to flush DNS";
}

// A released driver may still be on the stack (its own signal brought us
// here): it goes from the event loop. Without a running loop (the thread has
// ended) it goes at once.
void releaseDriverObject(VpnProtocol *driver)
{
    if (!driver)
        return;
    if (driver->thread() == QThread::currentThread() && QAbstractEventDispatcher::instance())
        driver->deleteLater();
    else
        delete driver;
}

} // namespace

VpnConnection::VpnConnection(SecureServersRepository *serversRepository,
                             SecureAppSettingsRepository *appSettingsRepository, QObject *parent)
    : QObject(parent), m_serversRepository(serversRepository), m_appSettingsRepository(appSettingsRepository)
{
    qRegisterMetaType<Vpn::ConnectionState>();
    qRegisterMetaType<tessaro::DockerContainer>();
    qRegisterMetaType<tessaro::ErrorCode>();
    qRegisterMetaType<QJsonObject>();
}

VpnConnection::~VpnConnection()
{
    releaseDriver();
}

void VpnConnection::serialized(std::function<void()> step)
{
    if (m_busy > 0) {
        m_keptSteps.append(std::move(step));
        return;
    }
    ++m_busy;
    step();
    --m_busy;
    runKeptSteps();
}

void VpnConnection::runKeptSteps()
{
    while (m_busy == 0 && !m_keptSteps.isEmpty()) {
        const std::function<void()> step = m_keptSteps.takeFirst();
        ++m_busy;
        step();
        --m_busy;
    }
}

template <typename Func>
void VpnConnection::withService(Func &&func)
{
    ++m_serviceWaits;
    IpcClient::withInterface(std::forward<Func>(func));
    --m_serviceWaits;
}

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
    m_connectionState = state;
    emit connectionStateChanged(state);
}

void VpnConnection::applyState(Vpn::ConnectionState state)
{
    onConnectionStateChanged(state);
    storeState(state);
}

void VpnConnection::releaseDriver()
{
    if (m_driver)
        m_driver->disconnect(this);
    m_driver.reset();
    m_hasDriver = false;
}

void VpnConnection::connectToVpn(const QString &serverId, DockerContainer container,
                                 const QJsonObject &vpnConfiguration)
{
    serialized([=, this] { connectNow(serverId, container, vpnConfiguration); });
}

void VpnConnection::connectNow(const QString &serverId, DockerContainer container, const QJsonObject &vpnConfiguration)
{
    m_lastError = ec::NoError;
    m_container = container;
    SecureAppSettingsRepository *appSettings = m_appSettingsRepository;
    if (!m_serversRepository || !appSettings) {
        logger.error() << "VpnConnection::connectToVpn: repositories not initialized";
        m_lastError = ec::InternalError;
        applyState(Vpn::Error);
        return;
    }

    logger.debug() << QStringLiteral("Trying to connect to VPN, server id is %1, container is %2, route mode is")
                          .arg(serverId, tessaro::ContainerProps::containerToString(container))
                   << enumKey(appSettings->getRouteMode());

    m_remoteAddress = NetworkUtilities::resolveHostAddress(
        vpnConfiguration.value(QLatin1String(tessaro::vpn::config_key::hostName)).toString());

    applyState(Vpn::Connecting);
    m_vpnConfiguration = vpnConfiguration;

    if (m_driver) {
        // The old driver's own stop reports still pass; its errors no longer.
        disconnect(m_driver.data(), &VpnProtocol::protocolError, this, nullptr);
        m_driver->stop();
        releaseDriver();
    }

    tessaro::vpn::appendKillSwitchConfig(m_vpnConfiguration, *appSettings);
    tessaro::vpn::appendSplitTunnelingConfig(m_vpnConfiguration, *appSettings);

    VpnProtocol *driver = VpnProtocol::factory(container, m_vpnConfiguration);
    if (!driver) {
        logger.error() << "VpnConnection::connectToVpn: no VPN driver for container"
                       << tessaro::ContainerProps::containerToString(container);
        m_lastError = ec::InternalError;
        applyState(Vpn::Error);
        return;
    }
    m_driver.reset(driver, &releaseDriverObject);
    m_hasDriver = true;

    m_driver->prepare();

    connect(m_driver.data(), &VpnProtocol::protocolError, this, &VpnConnection::onProtocolError);
    connect(m_driver.data(), &VpnProtocol::connectionStateChanged, this, &VpnConnection::setConnectionState);
    connect(m_driver.data(), &VpnProtocol::bytesChanged, this, &VpnConnection::onBytesChanged);

    connectServiceSignals();

    m_starting = true;
    m_errorReportedInStart = ec::NoError;
    const ErrorCode code = m_driver->start();
    m_starting = false;
    if (code != ec::NoError)
        failStart(code);
}

void VpnConnection::connectServiceSignals()
{
    withService([this](const Replica &iface) {
        // Made once per service connection of this thread: a second connect
        // must not restart the tunnel twice on one network change.
        connect(iface.data(), &IpcInterfaceReplica::networkChanged, this, &VpnConnection::reconnectToVpn,
                static_cast<Qt::ConnectionType>(Qt::QueuedConnection | Qt::UniqueConnection));
        connect(iface.data(), &IpcInterfaceReplica::wakeup, this, &VpnConnection::reconnectToVpn,
                static_cast<Qt::ConnectionType>(Qt::QueuedConnection | Qt::UniqueConnection));
    });
}

void VpnConnection::failStart(ErrorCode code)
{
    m_lastError = code;
    if (connectionState() != Vpn::Error)
        applyState(Vpn::Error);
    if (m_errorReportedInStart != code)
        emit vpnProtocolError(code);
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
    serialized([this] { reconnectNow(); });
}

void VpnConnection::reconnectNow()
{
    if (!m_driver)
        return;
    const Vpn::ConnectionState state = connectionState();
    if (state != Vpn::Connected) {
        logger.warning() << "VpnConnection::reconnectToVpn: reconnect ignored, the connection is"
                         << enumKey(state);
        return;
    }
    logger.debug() << "Reconnect triggered. Reconnecting to the server";
    applyState(Vpn::Reconnecting);
    m_driver->stop();
    m_lastError = ec::NoError;
    m_starting = true;
    m_errorReportedInStart = ec::NoError;
    const ErrorCode code = m_driver->start();
    m_starting = false;
    if (code != ec::NoError)
        failStart(code);
}

void VpnConnection::disconnectFromVpn()
{
    serialized([this] { disconnectNow(); });
}

void VpnConnection::disconnectNow()
{
    if (!m_driver) {
        onConnectionStateChanged(Vpn::Disconnected);
        if (connectionState() != Vpn::Reconnecting)
            storeState(Vpn::Disconnected);
        return;
    }
    applyState(Vpn::Disconnecting);
    m_driver->stop();
    releaseDriver();
}

void VpnConnection::disconnectSlots()
{
    if (m_driver)
        m_driver->disconnect();
}

void VpnConnection::onKillSwitchModeChanged(bool enabled)
{
    serialized([this, enabled] {
        withService([enabled](const Replica &iface) {
            if (succeeded(iface->refreshKillSwitch(enabled)))
                logger.debug() << "VpnConnection::onKillSwitchModeChanged: Killswitch refreshed";
            else
                logger.warning()
                    << "VpnConnection::onKillSwitchModeChanged: Failed to execute remote refreshKillSwitch call";
        });
    });
}

void VpnConnection::setConnectionState(Vpn::ConnectionState state)
{
    // A report from inside our own call into the driver is handled at once;
    // one that arrives while the service is awaited, or on its own, waits
    // its turn.
    if (m_busy > 0 && m_serviceWaits == 0)
        handleDriverReport(state);
    else
        serialized([this, state] { handleDriverReport(state); });
}

void VpnConnection::handleDriverReport(Vpn::ConnectionState state)
{
    onConnectionStateChanged(state);
    if (state == Vpn::Disconnected && connectionState() == Vpn::Reconnecting)
        return;
    storeState(state);
}

void VpnConnection::onBytesChanged(qulonglong receivedBytes, qulonglong sentBytes)
{
    emit bytesChanged(receivedBytes, sentBytes);
}

void VpnConnection::onConnectionStateChanged(Vpn::ConnectionState state)
{
    SecureAppSettingsRepository *appSettings = m_appSettingsRepository;
    if (!m_serversRepository || !appSettings) {
        logger.error() << "VpnConnection::onConnectionStateChanged: repositories not initialized";
        return;
    }
    if (state != Vpn::Disconnected && state != Vpn::Error && state != Vpn::Connected)
        return;

    withService([&](const Replica &iface) {
        if (state == Vpn::Disconnected || state == Vpn::Error) {
            flushDns(iface);
            if (succeeded(iface->clearSavedRoutes()))
                logger.debug() << "VpnConnection::onConnectionStateChanged: Successfully cleared saved routes";
            else
                logger.warning() << "VpnConnection::onConnectionStateChanged: Failed to clear saved routes";
            return;
        }

        iface->resetIpStack();
        flushDns(iface);
        // The WireGuard family carries DNS and split tunnelling in its own
        // tunnel configuration.
        if (isWireGuardFamily(m_container))
            return;

        const QString vpnGateway = m_driver ? m_driver->vpnGateway() : QString();
        const QString routeGateway = m_driver ? m_driver->routeGateway() : QString();
        iface->routeAddList(vpnGateway,
                            {m_vpnConfiguration.value(QLatin1String(tessaro::vpn::config_key::dns1)).toString(),
                             m_vpnConfiguration.value(QLatin1String(tessaro::vpn::config_key::dns2)).toString()});
        if (!appSettings->isSitesSplitTunnelingEnabled())
            return;

        iface->routeDeleteList(vpnGateway, {QStringLiteral("0.0.0.0")});
        switch (appSettings->getRouteMode()) {
        case rm::VpnOnlyForwardSites:
            if (m_driver) {
                VpnProtocol *driver = m_driver.data();
                // Bound to the driver: it does not fire once that driver is gone.
                QTimer::singleShot(kForwardSitesDelayMs, driver, [this, driver] {
                    serialized([this, driver] {
                        // Only for the driver that is still the current one.
                        if (m_driver.data() == driver)
                            addSitesRoutes(driver->vpnGateway(), rm::VpnOnlyForwardSites);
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

    withService([&](const Replica &iface) { iface->routeAddList(gateway, addresses); });

    for (const QString &name : names) {
        QHostInfo::lookupHost(name, this, [this, gateway, mode, name, addresses](const QHostInfo &info) {
            serialized([=, this] { addResolvedSite(gateway, mode, name, addresses, info); });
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
    if (!knownAddresses.contains(address)) {
        withService([&](const Replica &iface) { iface->routeAddList(gateway, {address}); });
        if (SecureAppSettingsRepository *settings = m_appSettingsRepository)
            settings->addVpnSite(mode, name, address);
    }
    withService([](const Replica &iface) {
        if (!succeeded(iface->flushDns()))
            logger.warning() << "VpnConnection::addSitesRoutes: Failed to flush DNS";
    });
}
