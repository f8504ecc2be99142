/*
 * Answers fixed questions about a protocol or transport, mostly from switches, and derives the
 * stored keys from the enumerator names with lowerKey(). No state is kept, so calls may come in
 * any order. protoConfigDataKey() builds on protoToString(), and getPortForInstall() falls back to
 * defaultPort(). A new enumerator ends in the default label or final return of each switch until
 * it gets a case of its own.
 */
#include "core/catalogue/protocolprops.h"

#include "core/catalogue/enumkeys.h"

#include <QRandomGenerator>

namespace tessaro {

using namespace ProtocolEnumNS;
using catalogue::lowerKey;
using catalogue::trq;

namespace {

// bounded() leaves its upper limit out, so the ports drawn run from 30000 to 49999.
constexpr int kRandomPortMin = 30000;
constexpr int kRandomPortEnd = 50000; // excluded

} // namespace

QList<Proto> ProtocolProps::allProtocols()
{
    return catalogue::allValues<Proto>();
}

QString ProtocolProps::protoToString(Proto proto)
{
    // Without this test lowerKey() would return "unknown", which looks like a real section key.
    // protoConfigDataKey(Unknown) is therefore just "_config_data".
    if (proto == Proto::Unknown)
        return QString();
    return lowerKey(proto);
}

QString ProtocolProps::protoConfigDataKey(Proto proto)
{
    return protoToString(proto) + QStringLiteral("_config_data");
}

int ProtocolProps::defaultPort(Proto proto)
{
    switch (proto) {
    case Proto::OpenVpn:
        return 1194;
    case Proto::WireGuard:
        return 51820;
    case Proto::Twg:
        return 55424;
    case Proto::Xray:
        return 443;
    case Proto::Dns:
        return 53;
    case Proto::Sftp:
        return 222;
    case Proto::Socks5Proxy:
        return 38080;
    case Proto::MtProxy:
        return 443;
    case Proto::Telemt:
        return 443;
    // These have no default port and get -1, which a caller must test for before using the result
    // as a port.
    case Proto::Unknown:
    case Proto::Ikev2:
    case Proto::SSXray:
    case Proto::TorWebSite:
        break;
    }
    return -1;
}

bool ProtocolProps::defaultPortChangeable(Proto proto)
{
    switch (proto) {
    case Proto::OpenVpn:
    case Proto::WireGuard:
    case Proto::Twg:
    case Proto::Xray:
    case Proto::Sftp:
    case Proto::Socks5Proxy:
    case Proto::MtProxy:
    case Proto::Telemt:
        return true;
    // Dns lands here although defaultPort() gives it 53, so having a default port does not imply
    // that it can be changed.
    default:
        return false;
    }
}

TransportProto ProtocolProps::defaultTransportProto(Proto proto)
{
    switch (proto) {
    case Proto::Xray:
    case Proto::SSXray:
    case Proto::TorWebSite:
    case Proto::Sftp:
    case Proto::Socks5Proxy:
    case Proto::MtProxy:
    case Proto::Telemt:
        return TransportProto::Tcp;
    default:
        return TransportProto::Udp;
    }
}

bool ProtocolProps::defaultTransportProtoChangeable(Proto proto)
{
    return proto == Proto::OpenVpn;
}

ServiceType ProtocolProps::protocolService(Proto proto)
{
    switch (proto) {
    case Proto::OpenVpn:
    case Proto::WireGuard:
    case Proto::Twg:
    case Proto::Ikev2:
    case Proto::Xray:
        return ServiceType::Vpn;
    case Proto::TorWebSite:
    case Proto::Dns:
    case Proto::Sftp:
    case Proto::Socks5Proxy:
    case Proto::MtProxy:
    case Proto::Telemt:
        return ServiceType::Other;
    case Proto::Unknown:
    // SSXray yields None like Unknown, not Vpn as Xray does.
    case Proto::SSXray:
        break;
    }
    return ServiceType::None;
}

int ProtocolProps::getPortForInstall(Proto proto)
{
    switch (proto) {
    case Proto::OpenVpn:
    case Proto::WireGuard:
    case Proto::Twg:
    case Proto::Socks5Proxy:
        return QRandomGenerator::global()->bounded(kRandomPortMin, kRandomPortEnd);
    default:
        // Can be -1, for example for Ikev2.
        return defaultPort(proto);
    }
}

QMap<Proto, QString> ProtocolProps::protocolHumanNames()
{
    // The names are not unique: WireGuard and Twg share one, so a name cannot be mapped back to
    // its protocol.
    return {
        {Proto::OpenVpn, QStringLiteral("Открытый протокол")},
        {Proto::WireGuard, QStringLiteral("Halvorine")},
        {Proto::Twg, QStringLiteral("Halvorine")},
        {Proto::Ikev2, QStringLiteral("IKEv2")},
        {Proto::Xray, QStringLiteral("XRay")},
        {Proto::SSXray, QStringLiteral("Shadowsocks")},
        {Proto::TorWebSite, QStringLiteral("Website in Tor network")},
        {Proto::Dns, QStringLiteral("DNS Service")},
        {Proto::Sftp, trq(QT_TRANSLATE_NOOP("QObject", "SFTP service"))},
        {Proto::Socks5Proxy, trq(QT_TRANSLATE_NOOP("QObject", "SOCKS5 proxy server"))},
        {Proto::MtProxy, trq(QT_TRANSLATE_NOOP("QObject", "MTProxy (Telegram)"))},
        {Proto::Telemt, trq(QT_TRANSLATE_NOOP("QObject", "Telemt (Telegram)"))},
    };
}

QString ProtocolProps::transportProtoToString(TransportProto transport, Proto proto)
{
    Q_UNUSED(proto)
    return lowerKey(transport);
}

TransportProto ProtocolProps::transportProtoFromString(const QString &transport)
{
    // Only the case is evened out, not spaces: "TCP" gives Tcp, but " tcp" matches nothing and
    // gives Udp.
    const QString wanted = transport.toLower();
    for (TransportProto candidate : catalogue::allValues<TransportProto>()) {
        if (lowerKey(candidate) == wanted)
            return candidate;
    }
    return TransportProto::Udp;
}

} // namespace tessaro
