#include "server/configurators/configuratorbase.h"
#include "server/configurators/ikev2configurator.h"
#include "server/configurators/openvpnconfigurator.h"

// One line per protocol that issues client configs; every other protocol
// gets none.
std::unique_ptr<ConfiguratorBase> ConfiguratorBase::createConfigurator(tessaro::Proto proto, SshSession *sshSession)
{
    using namespace tessaro::ProtocolEnumNS;
    Q_UNUSED(sshSession)
    switch (proto) {
    case OpenVpn:
        return std::make_unique<OpenVpnConfigurator>(sshSession);
    case WireGuard:
        break;
    case Twg:
        break;
    case Ikev2:
        return std::make_unique<Ikev2Configurator>(sshSession);
    case Xray:
    case SSXray:
        break;
    default:
        break;
    }
    return nullptr;
}
