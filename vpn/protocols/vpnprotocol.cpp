/*
 * Chooses the driver for a container kind and keeps the state that drivers share. The factory
 * turns away kinds without a tunnel, then prefers a registered creator over the built-in driver. A
 * running driver feeds setConnectionState, which drops repeats, runs the attempt timer and emits
 * the change; when the timer fires, onTimeout leads into the driver's own stop(). Traffic totals
 * become increases here and count from zero again after Disconnected.
 */
#include "vpn/protocols/vpnprotocol.h"

#include "vpn/protocols/builtindrivers.h"

#include <QCoreApplication>
#include <QDebug>
#include <QHash>
#include <QMutex>
#include <QMutexLocker>

namespace {

using tessaro::DockerContainer;

// The mutex guards creators, because a registration may come from another thread than the
// factory's call.
struct DriverRegistry
{
    QMutex mutex;
    QHash<int, VpnProtocol::Creator> creators;
};

// Built on first use, which C++ makes thread-safe, so even a registration during static
// initialisation finds it ready.
DriverRegistry &registry()
{
    static DriverRegistry instance;
    return instance;
}

// The kinds that carry a VPN tunnel; every other kind never gets a driver.
bool isVpnDriverKind(DockerContainer container)
{
    using namespace tessaro::ContainerEnumNS;
    switch (container) {
    case Twg:
    case Twg2:
    case WireGuard:
    case OpenVpn:
    case Ipsec:
    case Xray:
    case SSXray:
        return true;
    default:
        return false;
    }
}

// States that arm the timer. Preparing and Disconnecting belong neither here nor to endsAttempt,
// so entering them leaves a running timer running.
bool isAttemptState(Vpn::ConnectionState state)
{
    return state == Vpn::Connecting || state == Vpn::Reconnecting;
}

bool endsAttempt(Vpn::ConnectionState state)
{
    return state == Vpn::Connected || state == Vpn::Disconnected || state == Vpn::Error;
}

} // namespace

VpnProtocol::VpnProtocol(const QJsonObject &configuration, QObject *parent)
    : QObject(parent), m_rawConfig(configuration), m_timeoutTimer(new QTimer(this))
{
    m_timeoutTimer->setSingleShot(true);
    connect(m_timeoutTimer, &QTimer::timeout, this, &VpnProtocol::onTimeout);
}

VpnProtocol::~VpnProtocol() = default;

VpnProtocol *VpnProtocol::factory(DockerContainer container, const QJsonObject &configuration)
{
    if (!isVpnDriverKind(container))
        return nullptr;
    // The creator is copied under the lock and called after its release: a creator that itself
    // registers a driver would otherwise deadlock on the non-recursive mutex.
    Creator creator;
    {
        DriverRegistry &reg = registry();
        QMutexLocker lock(&reg.mutex);
        creator = reg.creators.value(static_cast<int>(container));
    }
    if (creator)
        return creator(configuration);
    return tessaro::vpn::builtInDriver(container, configuration);
}

void VpnProtocol::registerDriver(DockerContainer container, Creator creator)
{
    DriverRegistry &reg = registry();
    QMutexLocker lock(&reg.mutex);
    // An empty creator removes the entry, which is how unregisterDriver does its work.
    if (creator)
        reg.creators.insert(static_cast<int>(container), std::move(creator));
    else
        reg.creators.remove(static_cast<int>(container));
}

void VpnProtocol::unregisterDriver(DockerContainer container)
{
    registerDriver(container, Creator());
}

QString VpnProtocol::textConnectionState(Vpn::ConnectionState state)
{
    switch (state) {
    case Vpn::Unknown:
        return QCoreApplication::translate("VpnProtocol", "Unknown");
    case Vpn::Disconnected:
        return QCoreApplication::translate("VpnProtocol", "Disconnected");
    case Vpn::Preparing:
        return QCoreApplication::translate("VpnProtocol", "Preparing");
    case Vpn::Connecting:
        return QCoreApplication::translate("VpnProtocol", "Connecting...");
    case Vpn::Connected:
        return QCoreApplication::translate("VpnProtocol", "Connected");
    case Vpn::Disconnecting:
        return QCoreApplication::translate("VpnProtocol", "Disconnecting...");
    case Vpn::Reconnecting:
        return QCoreApplication::translate("VpnProtocol", "Reconnecting...");
    case Vpn::Error:
        return QCoreApplication::translate("VpnProtocol", "Error");
    }
    return QString();
}

tessaro::ErrorCode VpnProtocol::prepare()
{
    return tessaro::error_code_ns::NoError;
}

bool VpnProtocol::isConnected() const
{
    return m_connectionState == Vpn::Connected;
}

bool VpnProtocol::isDisconnected() const
{
    return m_connectionState == Vpn::Disconnected;
}

void VpnProtocol::stopTimeoutTimer()
{
    m_timeoutTimer->stop();
}

void VpnProtocol::setConnectTimeout(int ms)
{
    // A negative limit counts as 0. A new positive limit applies from the next entry into
    // Connecting or Reconnecting; a timer already running keeps its old interval.
    m_connectTimeoutMs = qMax(0, ms);
    if (m_connectTimeoutMs == 0)
        m_timeoutTimer->stop();
}

void VpnProtocol::onTimeout()
{
    qDebug() << "Timeout";
    emit timeoutTimerEvent();
    stop();
}

void VpnProtocol::setBytesChanged(qulonglong receivedBytes, qulonglong sentBytes)
{
    // A total below the previous one means the counters started again: the
    // whole new total is the increase.
    const qulonglong receivedDelta =
        receivedBytes >= m_receivedBytes ? receivedBytes - m_receivedBytes : receivedBytes;
    // With 500 stored, a total of 800 reports 300, and a total of 120 reports 120.
    const qulonglong sentDelta = sentBytes >= m_sentBytes ? sentBytes - m_sentBytes : sentBytes;
    emit bytesChanged(receivedDelta, sentDelta);
    m_receivedBytes = receivedBytes;
    m_sentBytes = sentBytes;
}

void VpnProtocol::setConnectionState(Vpn::ConnectionState state)
{
    qDebug().noquote() << "VpnProtocol::setConnectionState" << textConnectionState(state);
    // A repeated state also leaves the timer alone, so reporting Connecting twice does not prolong
    // the attempt.
    if (state == m_connectionState)
        return;
    if (m_connectionState == Vpn::Disconnected && state == Vpn::Disconnecting)
        return;

    // Stored before the signal goes out, so a slot that asks isConnected() gets the new state.
    m_connectionState = state;
    if (state == Vpn::Disconnected) {
        m_receivedBytes = 0;
        m_sentBytes = 0;
    }
    if (isAttemptState(state) && m_connectTimeoutMs > 0)
        m_timeoutTimer->start(m_connectTimeoutMs);
    else if (endsAttempt(state))
        m_timeoutTimer->stop();

    qDebug().noquote() << QStringLiteral("Connection state: '%1'").arg(textConnectionState(state));
    emit connectionStateChanged(state);
}

void VpnProtocol::setLastError(tessaro::ErrorCode code)
{
    // Stored before the state changes, so a listener to Error can already read lastError().
    m_lastError = code;
    if (code != tessaro::error_code_ns::NoError)
        setConnectionState(Vpn::Error);
    qCritical().noquote() << "VpnProtocol error, code" << code << tessaro::errorString(code);
}
