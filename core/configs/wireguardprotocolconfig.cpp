/*
 * Converts the server and client parts of a WireGuard configuration to and from JSON. Text fields
 * go through key tables, and the other types are handled one by one. The client work sits in
 * readCommon and writeCommon, which the TessaroWG client part calls too, so a change there alters
 * both stored formats.
 */
#include "core/configs/wireguardprotocolconfig.h"

namespace tessaro {

TESSARO_DEFINE_OUT_OF_LINE_MEMBERS(WireGuardClientConfig);

using namespace json;

namespace {

using S = WireGuardServerConfig;
// The port is a text in this part and a number in the client part, which is why only this table
// lists it.
constexpr TextKey<S> serverTexts[] = {
    {"port", &S::port},
    {"transport_proto", &S::transportProto},
    {"subnet_address", &S::subnetAddress},
    {"subnet_mask", &S::subnetMask},
    {"subnet_cidr", &S::subnetCidr},
};

using C = WireGuardClientConfig;
constexpr TextKey<C> clientTexts[] = {
    {"config", &C::config},
    {"hostName", &C::hostName},
    {"client_ip", &C::clientIp},
    {"client_priv_key", &C::clientPrivKey},
    {"client_pub_key", &C::clientPubKey},
    {"server_pub_key", &C::serverPubKey},
    {"psk_key", &C::pskKey},
    {"clientId", &C::clientId},
    {"persistent_keep_alive", &C::persistentKeepAlive},
    {"mtu", &C::mtu},
};

} // namespace

WireGuardServerConfig WireGuardServerConfig::fromJson(const QJsonObject &json)
{
    WireGuardServerConfig server;
    readFields<S>(json, server, serverTexts);
    server.isThirdPartyConfig = readThirdPartyFlag(json);
    return server;
}

QJsonObject WireGuardServerConfig::toJson() const
{
    QJsonObject json;
    writeFields<S>(json, *this, serverTexts);
    writeThirdPartyFlag(json, isThirdPartyConfig);
    return json;
}

bool WireGuardServerConfig::isServerSettingsEqual(const WireGuardServerConfig &other) const
{
    // A text comparison: an empty port does not equal one that spells out a number.
    return subnetAddress == other.subnetAddress && port == other.port;
}

void WireGuardClientConfig::readCommon(const QJsonObject &json)
{
    readFields<C>(json, *this, clientTexts);
    readFields<TwgObfuscationConfig>(json, *this, twgObfuscationTexts());
    const QJsonValue storedPort = json.value(QLatin1String("port"));
    // A stored 70000 is out of range: port becomes 0 and unreadablePort keeps 70000 for
    // writeCommon.
    port = readPortNumber(storedPort);
    unreadablePort = unreadablePortNumber(storedPort);
    allowedIps = readTextList(json, QStringLiteral("allowed_ips"));
    // Only a JSON boolean counts; the text "true" reads as false.
    isObfuscationEnabled = json.value(QLatin1String("isObfuscationEnabled")).toBool(false);
}

void WireGuardClientConfig::writeCommon(QJsonObject &json) const
{
    writeFields<C>(json, *this, clientTexts);
    writeFields<TwgObfuscationConfig>(json, *this, twgObfuscationTexts());
    // A positive port wins over the kept value; with neither, the key is left out.
    if (port > 0)
        json.insert(QLatin1String("port"), port);
    else if (!unreadablePort.isUndefined())
        json.insert(QLatin1String("port"), unreadablePort);
    writeTextList(json, QStringLiteral("allowed_ips"), allowedIps);
    // A stored false is not written back, which is harmless because a missing key reads as false.
    if (isObfuscationEnabled)
        json.insert(QLatin1String("isObfuscationEnabled"), true);
}

WireGuardClientConfig WireGuardClientConfig::fromJson(const QJsonObject &json)
{
    WireGuardClientConfig client;
    client.readCommon(json);
    return client;
}

QJsonObject WireGuardClientConfig::toJson() const
{
    QJsonObject json;
    writeCommon(json);
    return json;
}

} // namespace tessaro
