#pragma once

// The protocols the client speaks, their transports and service types, and
// the fixed facts about each protocol. The lower-case key names of these
// enumerations are stored formats (protocol sections of every config JSON),
// so the enumerators must never be renamed.

#include <QMap>
#include <QObject>
#include <QString>

namespace tessaro {
namespace ProtocolEnumNS {
Q_NAMESPACE

enum Proto : int {
    Unknown = 0,
    OpenVpn,
    WireGuard,
    Twg,
    Ikev2,
    Xray,
    SSXray,
    TorWebSite,
    Dns,
    Sftp,
    Socks5Proxy,
    MtProxy,
    Telemt,
};
Q_ENUM_NS(Proto)

enum TransportProto : int {
    Udp = 0,
    Tcp,
    TcpAndUdp,
};
Q_ENUM_NS(TransportProto)

enum ServiceType : int {
    None = 0,
    Vpn,
    Other,
};
Q_ENUM_NS(ServiceType)

} // namespace ProtocolEnumNS

using Proto = ProtocolEnumNS::Proto;
using TransportProto = ProtocolEnumNS::TransportProto;
using ServiceType = ProtocolEnumNS::ServiceType;

// Stateless catalogue of protocols; every function is static. One instance
// is published to QML.
class ProtocolProps : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    // Every protocol, Unknown to Telemt, in enumeration order.
    static QList<Proto> allProtocols();

    // Lower-case key ("openvpn", "twg", ...); empty for Unknown. The key of
    // the protocol's section in container and server JSON objects.
    static QString protoToString(Proto proto);

    // Key of the protocol's data in a connection's configuration object:
    // protoToString() + "_config_data".
    static QString protoConfigDataKey(Proto proto);

    static int defaultPort(Proto proto);
    static bool defaultPortChangeable(Proto proto);
    static TransportProto defaultTransportProto(Proto proto);
    static bool defaultTransportProtoChangeable(Proto proto);
    static ServiceType protocolService(Proto proto);

    // Port proposed for a new installation: a fresh random port in
    // [30000, 50000) for OpenVPN, WireGuard, TessaroWG and SOCKS5, otherwise
    // the default port.
    static int getPortForInstall(Proto proto);

    // Display names; Unknown has no entry. Built on every call so that
    // translated names follow the current language.
    static QMap<Proto, QString> protocolHumanNames();

    // "udp", "tcp", "tcpandudp". The protocol argument is accepted for
    // callers that have one at hand and does not change the result.
    static QString transportProtoToString(TransportProto transport, Proto proto = ProtocolEnumNS::Unknown);
    // Case-insensitive; Udp when the text names no transport.
    static TransportProto transportProtoFromString(const QString &transport);
};

} // namespace tessaro
