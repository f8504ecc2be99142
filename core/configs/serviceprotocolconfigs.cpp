/*
 * Converts the settings of the service containers to and from their JSON sections. SFTP and SOCKS5
 * share one template whose larger members are defined here, while Tor and DNS have functions of
 * their own; all of them carry the third-party flag along.
 */
#include "core/configs/serviceprotocolconfigs.h"

#include "core/configs/jsonfields.h"

namespace tessaro {

using namespace json;

template <typename Derived>
void ServiceAccountConfig<Derived>::readAccount(const QJsonObject &json)
{
    // The port stays a text here and is not checked for range.
    port = readText(json, QStringLiteral("port"));
    userName = readText(json, QStringLiteral("userName"));
    password = readText(json, QStringLiteral("password"));
    isThirdPartyConfig = readThirdPartyFlag(json);
}

template <typename Derived>
QJsonObject ServiceAccountConfig<Derived>::toJson() const
{
    QJsonObject json;
    writeText(json, QStringLiteral("port"), port);
    writeText(json, QStringLiteral("userName"), userName);
    writeText(json, QStringLiteral("password"), password);
    writeThirdPartyFlag(json, isThirdPartyConfig);
    return json;
}

// The header declares these instantiations extern, and the member bodies are visible only in this
// source, so without these lines other users would not link. Another service built on the template
// needs a line in both places.
template struct ServiceAccountConfig<SftpProtocolConfig>;
template struct ServiceAccountConfig<Socks5ProxyProtocolConfig>;

TorProtocolConfig TorProtocolConfig::fromJson(const QJsonObject &json)
{
    // Aggregate initialisation: the values must follow the order in which the members are
    // declared.
    return TorProtocolConfig{readText(json, QStringLiteral("site")), readThirdPartyFlag(json)};
}

QJsonObject TorProtocolConfig::toJson() const
{
    QJsonObject json;
    writeText(json, QStringLiteral("site"), site);
    writeThirdPartyFlag(json, isThirdPartyConfig);
    return json;
}

DnsProtocolConfig DnsProtocolConfig::fromJson(const QJsonObject &json)
{
    return DnsProtocolConfig{readThirdPartyFlag(json)};
}

QJsonObject DnsProtocolConfig::toJson() const
{
    QJsonObject json;
    writeThirdPartyFlag(json, isThirdPartyConfig);
    return json;
}

} // namespace tessaro
