/*
 * Converts the server and client parts of the OpenVPN record to and from JSON. One key table per
 * part drives both reading and writing, so a text added to it travels in both directions. The
 * flags are handled by hand next to the tables, each with its own default. The reinstall
 * comparison uses a separate table, so a new server text counts there only once it is added to
 * that one too.
 */
#include "core/configs/openvpnprotocolconfig.h"

namespace tessaro {

using namespace json;

namespace {

using S = OpenVpnServerConfig;
constexpr TextKey<S> serverTexts[] = {
    {"port", &S::port},
    {"transport_proto", &S::transportProto},
    {"subnet_address", &S::subnetAddress},
    {"subnet_mask", &S::subnetMask},
    {"subnet_cidr", &S::subnetCidr},
    {"cipher", &S::cipher},
    {"hash", &S::hash},
    {"additional_client_config", &S::additionalClientConfig},
    {"additional_server_config", &S::additionalServerConfig},
};

// The texts that decide on a reinstall, besides the two flags.
constexpr TextKey<S> comparedTexts[] = {
    {"subnet_address", &S::subnetAddress},
    {"port", &S::port},
    {"transport_proto", &S::transportProto},
    {"cipher", &S::cipher},
    {"hash", &S::hash},
    {"additional_server_config", &S::additionalServerConfig},
};

using C = OpenVpnClientConfig;
constexpr TextKey<C> clientTexts[] = {
    {"config", &C::config},
    {"clientId", &C::clientId},
};

} // namespace

OpenVpnServerConfig OpenVpnServerConfig::fromJson(const QJsonObject &json)
{
    OpenVpnServerConfig server;
    readFields<S>(json, server, serverTexts);
    server.ncpDisable = json.value(QLatin1String("ncp_disable")).toBool(false);
    // A missing or non-boolean value reads as true. toJson relies on this when it leaves the key
    // out for true, so the two defaults must change together.
    server.tlsAuth = json.value(QLatin1String("tls_auth")).toBool(true);
    server.isThirdPartyConfig = readThirdPartyFlag(json);
    return server;
}

QJsonObject OpenVpnServerConfig::toJson() const
{
    QJsonObject json;
    writeFields<S>(json, *this, serverTexts);
    // Stored only when true; fromJson turns the missing key back into false.
    if (ncpDisable)
        json.insert(QLatin1String("ncp_disable"), true);
    if (!tlsAuth)
        json.insert(QLatin1String("tls_auth"), false);
    writeThirdPartyFlag(json, isThirdPartyConfig);
    return json;
}

bool OpenVpnServerConfig::isServerSettingsEqual(const OpenVpnServerConfig &other) const
{
    return textsEqual<S>(*this, other, comparedTexts) && ncpDisable == other.ncpDisable && tlsAuth == other.tlsAuth;
}

OpenVpnClientConfig OpenVpnClientConfig::fromJson(const QJsonObject &json)
{
    OpenVpnClientConfig client;
    readFields<C>(json, client, clientTexts);
    client.blockOutsideDns = json.value(QLatin1String("block_outside_dns")).toBool(false);
    return client;
}

QJsonObject OpenVpnClientConfig::toJson() const
{
    QJsonObject json;
    writeFields<C>(json, *this, clientTexts);
    // Written even when false, unlike ncp_disable above.
    json.insert(QLatin1String("block_outside_dns"), blockOutsideDns);
    return json;
}

} // namespace tessaro
