#include "vpn/protocols/wireguardprotocol.h"

#include "core/utils/networkutilities.h"
#include "vpn/protocols/localsocketcontroller.h"

#include <QThread>

namespace {

const QString kProtocol = QStringLiteral("protocol");
const QString kHostName = QStringLiteral("hostName");
const QString kConfigDataSuffix = QStringLiteral("_config_data");

// Time the backend gets to read "deactivate" before the pipe closes.
constexpr unsigned long kDeactivateGraceMs = 200;

} // namespace

WireguardProtocol::WireguardProtocol(const QJsonObject &configuration, QObject *parent)
    : VpnProtocol(configuration, parent), m_impl(std::make_unique<LocalSocketController>())
{
    connect(m_impl.get(), &ControllerImpl::connected, this,
            [this](const QString &, const QDateTime &) { setConnectionState(Vpn::Connected); });
    connect(m_impl.get(), &ControllerImpl::disconnected, this, [this] { setConnectionState(Vpn::Disconnected); });
    connect(m_impl.get(), &ControllerImpl::statusUpdated, this,
            [this](const QString &gateway, const QString &address, uint64_t, uint64_t) {
                onStatusUpdated(gateway, address);
            });
    m_impl->initialize();
}

WireguardProtocol::~WireguardProtocol()
{
    m_impl->deactivate();
    QThread::msleep(kDeactivateGraceMs);
    m_impl.reset();
}

tessaro::ErrorCode WireguardProtocol::start()
{
    const QString configKey = m_rawConfig.value(kProtocol).toString() + kConfigDataSuffix;
    QJsonObject client = m_rawConfig.value(configKey).toObject();
    client.insert(kHostName, NetworkUtilities::resolveHostAddress(client.value(kHostName).toString()));
    m_rawConfig.insert(configKey, client);
    m_rawConfig.insert(kHostName, NetworkUtilities::resolveHostAddress(m_rawConfig.value(kHostName).toString()));

    m_impl->activate(m_rawConfig);
    return tessaro::error_code_ns::NoError;
}

void WireguardProtocol::stop()
{
    m_impl->deactivate();
}

void WireguardProtocol::onStatusUpdated(const QString &gateway, const QString &localAddress)
{
    const QString oldGateway = m_vpnGateway;
    const QString oldLocalAddress = m_vpnLocalAddress;
    if (!gateway.isEmpty())
        m_vpnGateway = gateway;
    if (!localAddress.isEmpty())
        m_vpnLocalAddress = localAddress;

    if ((!m_vpnGateway.isEmpty() && m_vpnGateway != oldGateway) ||
        (!m_vpnLocalAddress.isEmpty() && m_vpnLocalAddress != oldLocalAddress)) {
        emit tunnelAddressesUpdated(m_vpnGateway, m_vpnLocalAddress);
    }
}
