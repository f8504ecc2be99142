/*
 * Holds one protocol's record in a variant and passes JSON work on to whichever record is active.
 * Reading picks the record type from the protocol given by the caller, while writing and comparing
 * go by the type already held.
 */
#include "core/configs/protocolconfig.h"

namespace tessaro {

ProtocolConfig::ProtocolConfig() = default;
ProtocolConfig::ProtocolConfig(const ProtocolConfig &other) = default;
ProtocolConfig::ProtocolConfig(ProtocolConfig &&other) noexcept = default;
ProtocolConfig &ProtocolConfig::operator=(const ProtocolConfig &other) = default;
ProtocolConfig &ProtocolConfig::operator=(ProtocolConfig &&other) noexcept = default;
ProtocolConfig::~ProtocolConfig() = default;

bool ProtocolConfig::operator==(const ProtocolConfig &other) const
{
    // Variants holding different record types compare unequal before any contents are looked at.
    return variant() == other.variant();
}

ProtocolConfig ProtocolConfig::fromJson(const QJsonObject &section, Proto proto)
{
    switch (proto) {
    case Proto::WireGuard:
        return WireGuardProtocolConfig::fromJson(section);
    case Proto::OpenVpn:
        return OpenVpnProtocolConfig::fromJson(section);
    // Both protocols give the same record type, so that type alone does not tell which one was
    // asked for.
    case Proto::Xray:
    case Proto::SSXray:
        return XrayProtocolConfig::fromJson(section);
    case Proto::Sftp:
        return SftpProtocolConfig::fromJson(section);
    case Proto::Socks5Proxy:
        return Socks5ProxyProtocolConfig::fromJson(section);
    case Proto::MtProxy:
        return MtProxyProtocolConfig::fromJson(section);
    case Proto::Telemt:
        return TelemtProtocolConfig::fromJson(section);
    case Proto::Ikev2:
        return Ikev2ProtocolConfig::fromJson(section);
    case Proto::TorWebSite:
        return TorProtocolConfig::fromJson(section);
    case Proto::Dns:
        return DnsProtocolConfig::fromJson(section);
    case Proto::Twg:
        return TwgProtocolConfig::fromJson(section);
    case Proto::Unknown:
        break;
    }
    // Reached for Proto::Unknown: the section is not read, and the result is a default-built Twg
    // record.
    return TwgProtocolConfig{};
}

QJsonObject ProtocolConfig::toJson() const
{
    return std::visit([](const auto &record) { return record.toJson(); }, variant());
}

} // namespace tessaro
