#include "vpn/protocols/builtindrivers.h"

#include "vpn/protocols/vpnprotocol.h"

namespace tessaro::vpn {

VpnProtocol *builtInDriver(DockerContainer container, const QJsonObject &configuration)
{
    Q_UNUSED(configuration)
    using namespace ContainerEnumNS;
    switch (container) {
    // The WireGuard family (Twg, Twg2, WireGuard), OpenVpn, Ipsec and the
    // Xray kinds (Xray, SSXray) get their drivers here as they are built.
    case Twg:
    case Twg2:
    case WireGuard:
    case OpenVpn:
    case Ipsec:
    case Xray:
    case SSXray:
        return nullptr;
    // No VPN driver: the legacy kinds and the service containers.
    case None:
    case Cloak:
    case ShadowSocks:
    case TorWebSite:
    case Dns:
    case Sftp:
    case Socks5Proxy:
    case MtProxy:
    case Telemt:
        return nullptr;
    }
    return nullptr;
}

} // namespace tessaro::vpn
