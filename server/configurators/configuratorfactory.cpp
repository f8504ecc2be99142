#include "server/configurators/configuratorbase.h"
#include "server/configurators/ikev2configurator.h"
#include "server/configurators/openvpnconfigurator.h"
#include "server/configurators/wireguardconfigurator.h"
#include "server/configurators/xrayconfigurator.h"

// One line per protocol that issues client configs; every other protocol
// gets none.
std::unique_ptr<ConfiguratorBase> ConfiguratorBase::createConfigurator(tessaro::Proto proto, SshSession *sshSession)
{
    using namespace tessaro::ProtocolEnumNS;
    switch (proto) {
    case OpenVpn:
        return std::make_unique<OpenVpnConfigurator>(sshSession);
    case WireGuard:
        return std::make_unique<WireguardConfigurator>(sshSession, false);
    case Twg:
        return std::make_unique<TwgConfigurator>(sshSession);
    case Ikev2:
        return std::make_unique<Ikev2Configurator>(sshSession);
    case Xray:
    case SSXray:
        return std::make_unique<XrayConfigurator>(sshSession);
    default:
        break;
    }
    return nullptr;
}
