/*
 * Maps a protocol value to a newly made configurator that the caller owns. WireGuard and Twg get
 * an object built on the given session; the other values reach the final null return, so callers
 * must test the result.
 */
#include "server/configurators/configuratorbase.h"
#include "server/configurators/wireguardconfigurator.h"

// One line per protocol that issues client configs; every other protocol
// gets none.
std::unique_ptr<ConfiguratorBase> ConfiguratorBase::createConfigurator(tessaro::Proto proto, SshSession *sshSession)
{
    using namespace tessaro::ProtocolEnumNS;
    Q_UNUSED(sshSession)
    switch (proto) {
    case OpenVpn:
        break;
    case WireGuard:
        return std::make_unique<WireguardConfigurator>(sshSession, false);
    case Twg:
        return std::make_unique<TwgConfigurator>(sshSession);
    case Ikev2:
        break;
    case Xray:
    case SSXray:
        break;
    default:
        break;
    }
    return nullptr;
}
