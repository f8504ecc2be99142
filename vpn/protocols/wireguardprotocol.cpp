/*
 * Resolves the host names in the configuration, passes it to the controller and turns the
 * controller's signals into connection states. start() looks up the client object's host, then the
 * top-level one, and activates the controller once both addresses stand in m_rawConfig. A stop()
 * or a new start() raises the attempt number, which makes pending lookups drop out.
 */
#include "vpn/protocols/wireguardprotocol.h"

#include "vpn/hostlookup.h"
#include "vpn/protocols/localsocketcontroller.h"

namespace {

const QString kProtocol = QStringLiteral("protocol");
const QString kHostName = QStringLiteral("hostName");
const QString kConfigDataSuffix = QStringLiteral("_config_data");

} // namespace

WireguardProtocol::WireguardProtocol(const QJsonObject &configuration, QObject *parent)
    : VpnProtocol(configuration, parent), m_impl(std::make_unique<LocalSocketController>())
{
    connect(m_impl.get(), &ControllerImpl::connected, this,
            [this](const QString &, const QDateTime &) { setConnectionState(Vpn::Connected); });
    // The service's tunnel pipe could not be reached in all the retries: the
    // attempt fails with that reason before the pipe's end is reported.
    connect(m_impl.get(), &ControllerImpl::initialized, this, [this](bool status, bool, const QDateTime &) {
        if (!status)
            setLastError(tessaro::error_code_ns::TessaroServiceConnectionFailed);
    });
    connect(m_impl.get(), &ControllerImpl::disconnected, this, [this] { setConnectionState(Vpn::Disconnected); });
    connect(m_impl.get(), &ControllerImpl::statusUpdated, this,
            [this](const QString &gateway, const QString &address, uint64_t, uint64_t) {
                onStatusUpdated(gateway, address);
            });
    // Comes after the connects, so that a signal sent from within initialize() is not lost.
    m_impl->initialize();
}

WireguardProtocol::~WireguardProtocol()
{
    // "deactivate" is flushed to the pipe before it closes: the backend
    // reads it after the close.
    m_impl->deactivate();
    // Released while the driver is still whole, so a signal sent during the controller's
    // destruction would meet a complete object.
    m_impl.reset();
}

tessaro::ErrorCode WireguardProtocol::start()
{
    // The names are looked up with a deadline, without blocking the thread;
    // a stop meanwhile ends the start.
    const quint64 attempt = ++m_attempt;
    // For example, the protocol "wireguard" gives the key "wireguard_config_data".
    const QString configKey = m_rawConfig.value(kProtocol).toString() + kConfigDataSuffix;
    const QString clientHost = m_rawConfig.value(configKey).toObject().value(kHostName).toString();
    tessaro::vpn::resolveHostAddress(
        clientHost, this, tessaro::vpn::kHostLookupDeadlineMs, [this, attempt, configKey](const QString &clientAddress) {
            if (attempt != m_attempt)
                return;
            // Qt's JSON objects are values: the changed copy has to be inserted again to reach
            // m_rawConfig.
            QJsonObject client = m_rawConfig.value(configKey).toObject();
            client.insert(kHostName, clientAddress);
            m_rawConfig.insert(configKey, client);
            tessaro::vpn::resolveHostAddress(
                m_rawConfig.value(kHostName).toString(), this, tessaro::vpn::kHostLookupDeadlineMs,
                [this, attempt](const QString &address) {
                    // Checked a second time because a stop can fall between the two lookups.
                    if (attempt != m_attempt)
                        return;
                    m_rawConfig.insert(kHostName, address);
                    m_impl->activate(m_rawConfig);
                });
        });
    return tessaro::error_code_ns::NoError;
}

void WireguardProtocol::stop()
{
    ++m_attempt;
    m_impl->deactivate();
}

void WireguardProtocol::onStatusUpdated(const QString &gateway, const QString &localAddress)
{
    const QString oldGateway = m_vpnGateway;
    const QString oldLocalAddress = m_vpnLocalAddress;
    // An empty field keeps the address learned earlier.
    if (!gateway.isEmpty())
        m_vpnGateway = gateway;
    if (!localAddress.isEmpty())
        m_vpnLocalAddress = localAddress;

    // One changed address is enough to report both; a status that repeats the known pair is
    // silent.
    if ((!m_vpnGateway.isEmpty() && m_vpnGateway != oldGateway) ||
        (!m_vpnLocalAddress.isEmpty() && m_vpnLocalAddress != oldLocalAddress)) {
        emit tunnelAddressesUpdated(m_vpnGateway, m_vpnLocalAddress);
    }
}
