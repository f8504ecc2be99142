/*
 * Maps a container kind to a freshly allocated protocol driver, which the caller has to own;
 * related kinds share one driver class.
 */
#include "vpn/protocols/builtindrivers.h"

#include "vpn/protocols/ikev2protocol.h"
#include "vpn/protocols/openvpnprotocol.h"
#include "vpn/protocols/vpnprotocol.h"
#include "vpn/protocols/wireguardprotocol.h"
#include "vpn/protocols/xrayprotocol.h"

namespace tessaro::vpn {

VpnProtocol *builtInDriver(DockerContainer container, const QJsonObject &configuration)
{
    using namespace ContainerEnumNS;
    // With no default, a compiler that checks enum switches can report a kind added without a
    // case; the return after the switch covers values that match none.
    switch (container) {
    case Twg:
    case Twg2:
    case WireGuard:
        return new WireguardProtocol(configuration);
    case OpenVpn:
        return new OpenVpnProtocol(configuration);
    case Xray:
    case SSXray:
        return new XrayProtocol(configuration);
    case Ipsec:
        return new Ikev2Protocol(configuration);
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
