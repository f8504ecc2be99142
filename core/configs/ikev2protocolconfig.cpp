/*
 * Reads and writes the server and client parts of an IKEv2 record as JSON, the server part field
 * by field and the client part through one table used in both directions.
 */
#include "core/configs/ikev2protocolconfig.h"

namespace tessaro {

using namespace json;

namespace {

using C = Ikev2ClientConfig;
// A member added to Ikev2ClientConfig needs an entry here, or it is lost when the record is stored
// and read again.
constexpr TextKey<C> clientTexts[] = {
    {"config", &C::config}, {"hostName", &C::hostName}, {"userName", &C::userName},
    {"cert", &C::cert},     {"password", &C::password}, {"clientId", &C::clientId},
};

} // namespace

Ikev2ServerConfig Ikev2ServerConfig::fromJson(const QJsonObject &json)
{
    Ikev2ServerConfig server;
    server.hostName = readText(json, QStringLiteral("hostName"));
    server.isThirdPartyConfig = readThirdPartyFlag(json);
    return server;
}

QJsonObject Ikev2ServerConfig::toJson() const
{
    QJsonObject json;
    // An empty host and a false flag are both left out, so a default server part gives {}.
    writeText(json, QStringLiteral("hostName"), hostName);
    writeThirdPartyFlag(json, isThirdPartyConfig);
    return json;
}

Ikev2ClientConfig Ikev2ClientConfig::fromJson(const QJsonObject &json)
{
    Ikev2ClientConfig client;
    readFields<C>(json, client, clientTexts);
    return client;
}

QJsonObject Ikev2ClientConfig::toJson() const
{
    QJsonObject json;
    writeFields<C>(json, *this, clientTexts);
    return json;
}

} // namespace tessaro
