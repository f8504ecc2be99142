/*
 * Offers one set of operations on a container whose protocol settings are one of several record
 * types held in a variant. The concepts below test at compile time which members a record type
 * has, and the visitors pick their branch from that, so a new record type is handled by its
 * members and not by a list of names. In JSON the container key decides the protocol, which in
 * turn decides the section's key and the record type to read. The container kind and the active
 * record are separate members, so code that changes one must keep the other in step.
 */
#include "core/configs/containerconfig.h"

#include <type_traits>

namespace tessaro {

TESSARO_DEFINE_OUT_OF_LINE_MEMBERS(ContainerConfig);

namespace {

// Records with an issued client part (the VPN records).
template <typename R>
concept HasClientPart = requires(R r)
{
    // The expression is only checked for validity and never run, so an empty client part does not
    // matter here.
    r.clientConfig->clientId;
};

// Not met by every VPN record: the IKEv2 server part has no port, so getPort falls through to its
// empty answer for it.
template <typename R>
concept HasServerPort = requires(R r)
{
    r.serverConfig.port;
};

template <typename R>
concept HasServerTransport = requires(R r)
{
    r.serverConfig.transportProto;
};

// Holds for the settings type itself and for each class derived from it, whatever members the
// class adds.
template <typename R>
concept IsMtProtoProxy = std::is_base_of_v<MtProtoProxySettings, R>;

// Looks for a port on the record itself, as opposed to one inside its serverConfig.
template <typename R>
concept HasServicePort = requires(R r)
{
    r.port;
};

// Runs the visitor on the active record. std::visit needs the same return type for every
// alternative, so the wrapper converts each answer to Result, which callers must name because it
// cannot be deduced.
template <typename Result, typename Visitor>
Result visitRecord(const ProtocolConfig &config, Visitor &&visitor)
{
    return std::visit([&](const auto &record) -> Result { return visitor(record); }, config.variant());
}

// Config is deduced with or without const, so one template serves both kinds of accessor and a
// const container gives a pointer to const. The pointer leads into the variant itself and must not
// be used after another record has been put there.
template <typename Record, typename Config>
auto *recordOf(Config &config)
{
    return std::get_if<Record>(&config.variant());
}

} // namespace

// Follows from the container kind alone; the record that is active in protocolConfig is not looked
// at.
Proto ContainerConfig::getProtocol() const
{
    return ContainerProps::defaultProtocol(container);
}

// clang-format off
TwgProtocolConfig *ContainerConfig::getTwgProtocolConfig() { return recordOf<TwgProtocolConfig>(protocolConfig); }
const TwgProtocolConfig *ContainerConfig::getTwgProtocolConfig() const { return recordOf<TwgProtocolConfig>(protocolConfig); }
WireGuardProtocolConfig *ContainerConfig::getWireGuardProtocolConfig() { return recordOf<WireGuardProtocolConfig>(protocolConfig); }
const WireGuardProtocolConfig *ContainerConfig::getWireGuardProtocolConfig() const { return recordOf<WireGuardProtocolConfig>(protocolConfig); }
OpenVpnProtocolConfig *ContainerConfig::getOpenVpnProtocolConfig() { return recordOf<OpenVpnProtocolConfig>(protocolConfig); }
const OpenVpnProtocolConfig *ContainerConfig::getOpenVpnProtocolConfig() const { return recordOf<OpenVpnProtocolConfig>(protocolConfig); }
XrayProtocolConfig *ContainerConfig::getXrayProtocolConfig() { return recordOf<XrayProtocolConfig>(protocolConfig); }
const XrayProtocolConfig *ContainerConfig::getXrayProtocolConfig() const { return recordOf<XrayProtocolConfig>(protocolConfig); }
SftpProtocolConfig *ContainerConfig::getSftpProtocolConfig() { return recordOf<SftpProtocolConfig>(protocolConfig); }
const SftpProtocolConfig *ContainerConfig::getSftpProtocolConfig() const { return recordOf<SftpProtocolConfig>(protocolConfig); }
Socks5ProxyProtocolConfig *ContainerConfig::getSocks5ProxyProtocolConfig() { return recordOf<Socks5ProxyProtocolConfig>(protocolConfig); }
const Socks5ProxyProtocolConfig *ContainerConfig::getSocks5ProxyProtocolConfig() const { return recordOf<Socks5ProxyProtocolConfig>(protocolConfig); }
MtProxyProtocolConfig *ContainerConfig::getMtProxyProtocolConfig() { return recordOf<MtProxyProtocolConfig>(protocolConfig); }
const MtProxyProtocolConfig *ContainerConfig::getMtProxyProtocolConfig() const { return recordOf<MtProxyProtocolConfig>(protocolConfig); }
TelemtProtocolConfig *ContainerConfig::getTelemtProtocolConfig() { return recordOf<TelemtProtocolConfig>(protocolConfig); }
const TelemtProtocolConfig *ContainerConfig::getTelemtProtocolConfig() const { return recordOf<TelemtProtocolConfig>(protocolConfig); }
Ikev2ProtocolConfig *ContainerConfig::getIkev2ProtocolConfig() { return recordOf<Ikev2ProtocolConfig>(protocolConfig); }
const Ikev2ProtocolConfig *ContainerConfig::getIkev2ProtocolConfig() const { return recordOf<Ikev2ProtocolConfig>(protocolConfig); }
TorProtocolConfig *ContainerConfig::getTorProtocolConfig() { return recordOf<TorProtocolConfig>(protocolConfig); }
const TorProtocolConfig *ContainerConfig::getTorProtocolConfig() const { return recordOf<TorProtocolConfig>(protocolConfig); }
// clang-format on

bool ContainerConfig::hasClientConfig() const
{
    // The choice has to be made with if constexpr: with a plain if, the client branch would also
    // be compiled for service records, which lack these members.
    return visitRecord<bool>(protocolConfig, []<typename R>(const R &record) {
        if constexpr (HasClientPart<R>)
            return record.hasClientConfig();
        else
            return false;
    });
}

void ContainerConfig::clearClientConfig()
{
    // Calls std::visit directly because visitRecord takes the configuration as const, and this
    // visitor changes the record.
    std::visit(
        []<typename R>(R &record) {
            if constexpr (HasClientPart<R>)
                record.clearClientConfig();
        },
        protocolConfig.variant());
}

QString ContainerConfig::getClientId() const
{
    // An empty text can mean a service record, a VPN record without a client part, or a client
    // part with an empty id; hasClientConfig is the way to ask about the client part itself.
    return visitRecord<QString>(protocolConfig, []<typename R>(const R &record) {
        if constexpr (HasClientPart<R>)
            return record.clientConfig ? record.clientConfig->clientId : QString();
        else
            return QString();
    });
}

QString ContainerConfig::getNativeConfig() const
{
    return visitRecord<QString>(protocolConfig, []<typename R>(const R &record) {
        if constexpr (HasClientPart<R>)
            return record.clientConfig ? record.clientConfig->config : QString();
        else
            return QString();
    });
}

void ContainerConfig::setNativeConfig(const QString &config)
{
    std::visit(
        [&]<typename R>(R &record) {
            if constexpr (HasClientPart<R>) {
                // Writing through an empty client part would be undefined behaviour. Only the text
                // is replaced: the client id and the other client fields keep their values and are
                // not derived again from the new text.
                if (record.clientConfig)
                    record.clientConfig->config = config;
            }
        },
        protocolConfig.variant());
}

QJsonObject ContainerConfig::getClientConfigJson() const
{
    return visitRecord<QJsonObject>(protocolConfig, []<typename R>(const R &record) {
        if constexpr (HasClientPart<R>)
            return record.clientConfig ? record.clientConfig->toJson() : QJsonObject();
        else
            return QJsonObject();
    });
}

bool ContainerConfig::isThirdPartyConfig() const
{
    // The client part serves as the mark of a VPN record here, so each record type that has one
    // must also have serverConfig.isThirdPartyConfig, or this does not compile.
    return visitRecord<bool>(protocolConfig, []<typename R>(const R &record) {
        if constexpr (HasClientPart<R>)
            return record.serverConfig.isThirdPartyConfig;
        else
            return false;
    });
}

QString ContainerConfig::getPort() const
{
    return visitRecord<QString>(protocolConfig, []<typename R>(const R &record) {
        // The order matters. The proxy test comes before the plain port test so that effectivePort
        // can supply "443" when no port is set; a proxy that reached the last test would give its
        // bare port instead.
        if constexpr (HasServerPort<R>)
            return record.serverConfig.port;
        else if constexpr (IsMtProtoProxy<R>)
            return record.effectivePort();
        else if constexpr (HasServicePort<R>)
            return record.port;
        else
            return QString();
    });
}

QString ContainerConfig::getTransportProto() const
{
    return visitRecord<QString>(protocolConfig, []<typename R>(const R &record) {
        if constexpr (HasServerTransport<R>)
            return record.serverConfig.transportProto;
        else if constexpr (IsMtProtoProxy<R>)
            return ProtocolProps::transportProtoToString(ProtocolEnumNS::Tcp);
        else
            return QString();
    });
}

QJsonObject ContainerConfig::toJson() const
{
    QJsonObject json;
    json.insert(QLatin1String("container"), ContainerProps::containerToString(container));
    // The key comes from the container kind and the content from the active record, so a record of
    // another protocol would be stored under the wrong key.
    json.insert(ProtocolProps::protoToString(getProtocol()), protocolConfig.toJson());
    return json;
}

ContainerConfig ContainerConfig::fromJson(const QJsonObject &json)
{
    ContainerConfig config;
    config.container = ContainerProps::containerFromString(json.value(QLatin1String("container")).toString());
    // Needs container to be set already, since the protocol is derived from it. Only the section
    // under this protocol's key is read; sections under other keys are dropped and will not be
    // written back.
    const Proto proto = config.getProtocol();
    const QJsonObject section = json.value(ProtocolProps::protoToString(proto)).toObject();
    config.protocolConfig = ProtocolConfig::fromJson(section, proto);
    return config;
}

} // namespace tessaro
