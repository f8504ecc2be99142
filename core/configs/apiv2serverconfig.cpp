#include "core/configs/apiv2serverconfig.h"

#include "core/configs/apiutils.h"
#include "core/configs/jsonfields.h"

#include <QDateTime>

namespace tessaro {

TESSARO_DEFINE_OUT_OF_LINE_MEMBERS(ApiV2ServerConfig);

using namespace json;

namespace {

using A = ApiConfig;
// Both fromJson and toJson walk this table, so an entry added here is read and written alike,
// while a text member without an entry is lost on a round trip unless it is handled by hand, as
// subscriptionEndDate is.
constexpr TextKey<A> apiTexts[] = {
    {"service_type", &A::serviceType},
    {"service_protocol", &A::serviceProtocol},
    {"user_country_code", &A::userCountryCode},
    {"server_country_code", &A::serverCountryCode},
    {"server_country_name", &A::serverCountryName},
    {"vpn_key", &A::vpnKey},
    {"stack_type", &A::stackType},
    {"cli_version", &A::cliVersion},
};
// Reading passes this table to readFields, but toJson walks it in its own loop to store only the
// flags that are true.
constexpr BoolKey<A> apiFlags[] = {
    {"is_test_purchase", &A::isTestPurchase},
    {"is_in_app_purchase", &A::isInAppPurchase},
    {"subscription_expired_by_server", &A::subscriptionExpiredByServer},
};

struct CountKey
{
    const char *key;
    int A::*member;
};
// The counts have no helper in common with the texts and flags; each direction has its own loop
// over this table.
constexpr CountKey apiCounts[] = {
    {"active_device_count", &A::activeDeviceCount},
    {"max_device_count", &A::maxDeviceCount},
    {"issued_configs", &A::issuedConfigs},
};

using I = ApiServiceInfo;
constexpr TextKey<I> serviceInfoTexts[] = {
    {"ad_header", &I::adHeader},
    {"ad_description", &I::adDescription},
    {"ad_endpoint", &I::adEndpoint},
};
constexpr BoolKey<I> serviceInfoFlags[] = {
    {"is_ad_visible", &I::isAdVisible},
    {"is_renewal_available", &I::isRenewalAvailable},
};

// A nested object, when present and not empty.
std::optional<QJsonObject> nestedObject(const QJsonObject &json, const char *key)
{
    // toObject() gives an empty object for a missing key and for a value of another type, so the
    // one test below covers both as well as a stored {}.
    const QJsonObject object = json.value(QLatin1String(key)).toObject();
    if (object.isEmpty())
        return std::nullopt;
    return object;
}

// Leaves out zero and negative values. A count of 3 is stored as 3, while a count of 0 gives no
// key and reads back as 0 through the readers' default.
void writeNumberIfPositive(QJsonObject &json, const char *key, int value)
{
    if (value > 0)
        json.insert(QLatin1String(key), value);
}

} // namespace

ApiConfig ApiConfig::fromJson(const QJsonObject &json)
{
    ApiConfig config;
    readFields<A>(json, config, apiTexts, apiFlags);
    // toInt(0) also gives 0 for a text such as "3" and for a fraction such as 2.5, since it
    // accepts whole JSON numbers only.
    for (const auto &count : apiCounts)
        config.*count.member = json.value(QLatin1String(count.key)).toInt(0);
    config.availableCountries = json.value(QLatin1String("available_countries")).toArray();
    // Three nested objects are flattened into members here, and toJson builds them again. Other
    // keys inside "subscription" or "public_key" are not kept.
    if (const auto subscription = nestedObject(json, "subscription"))
        config.subscriptionEndDate = readText(*subscription, QStringLiteral("end_date"));
    if (const auto info = nestedObject(json, "service_info"))
        readFields<I>(*info, config.serviceInfo, serviceInfoTexts, serviceInfoFlags);
    if (const auto publicKey = nestedObject(json, "public_key"))
        config.publicKeyExpiresAt = readText(*publicKey, QStringLiteral("expires_at"));
    return config;
}

QJsonObject ApiConfig::toJson() const
{
    QJsonObject json;
    writeFields<A>(json, *this, apiTexts);
    // Only true is stored, so a missing key stands for false. The flags of "service_info" below go
    // through writeFields instead.
    for (const auto &flag : apiFlags) {
        if (this->*flag.member)
            json.insert(QLatin1String(flag.key), true);
    }
    for (const auto &count : apiCounts)
        writeNumberIfPositive(json, count.key, this->*count.member);
    if (!availableCountries.isEmpty())
        json.insert(QLatin1String("available_countries"), availableCountries);
    if (!subscriptionEndDate.isEmpty())
        json.insert(QLatin1String("subscription"), QJsonObject{{QStringLiteral("end_date"), subscriptionEndDate}});
    QJsonObject info;
    writeFields<I>(info, serviceInfo, serviceInfoTexts, serviceInfoFlags);
    json.insert(QLatin1String("service_info"), info);
    if (!publicKeyExpiresAt.isEmpty())
        json.insert(QLatin1String("public_key"), QJsonObject{{QStringLiteral("expires_at"), publicKeyExpiresAt}});
    return json;
}

bool ApiConfig::isPremium() const
{
    return serviceType == QLatin1String("tessaro-premium");
}

bool ApiConfig::isExternalPremium() const
{
    return serviceType == QLatin1String("external-premium");
}

// Goes by the end date alone; subscriptionExpiredByServer is a separate statement by the gateway
// and does not change the result.
bool ApiConfig::isSubscriptionExpired() const
{
    return ApiUtils::isSubscriptionExpired(subscriptionEndDate);
}

bool ApiConfig::isPublicKeyExpired() const
{
    // The ISO form is tried first and RFC 2822 only when that fails. The comparison is between
    // moments in time, so an expiry with its own UTC offset needs no conversion.
    QDateTime expiry = ApiUtils::parseSubscriptionDate(publicKeyExpiresAt);
    if (!expiry.isValid())
        expiry = QDateTime::fromString(publicKeyExpiresAt, Qt::RFC2822Date);
    return expiry.isValid() && expiry < QDateTime::currentDateTimeUtc();
}

ApiAuthData ApiAuthData::fromJson(const QJsonObject &json)
{
    return {readText(json, QStringLiteral("api_key"))};
}

QJsonObject ApiAuthData::toJson(const QString &apiKey)
{
    QJsonObject json;
    writeText(json, QStringLiteral("api_key"), apiKey);
    return json;
}

ApiV2ServerConfig ApiV2ServerConfig::fromJson(const QJsonObject &json)
{
    ApiV2ServerConfig server;
    server.readCommon(json);
    server.name = readText(json, QStringLiteral("name"));
    // Taken from the JSON and not from name, so that a fallback never ends up in name: with an
    // empty "name" and the description "Berlin", displayName becomes "Berlin" and name stays
    // empty.
    server.displayName = displayNameOf(json);
    server.nameOverriddenByUser = json.value(QLatin1String("nameOverriddenByUser")).toBool(false);
    server.sendPayload = json.value(QLatin1String("send_payload")).toArray();
    server.crc = json.value(QLatin1String("crc")).toInt(0);
    // A record without a version counts as version 2 here, while the legacy reader below assumes
    // 1.
    server.configVersion = json.value(QLatin1String("config_version")).toInt(2);
    server.apiConfig = ApiConfig::fromJson(json.value(QLatin1String("api_config")).toObject());
    server.authData = ApiAuthData::fromJson(json.value(QLatin1String("auth_data")).toObject());
    return server;
}

QString ApiV2ServerConfig::displayNameOf(const QJsonObject &json)
{
    const QString name = readText(json, QStringLiteral("name"));
    return name.isEmpty() ? readText(json, QStringLiteral("description")) : name;
}

QJsonObject ApiV2ServerConfig::toJson() const
{
    // The base fields come first; an insert below with the same key would replace the base's
    // value.
    QJsonObject json = commonJson();
    writeText(json, QStringLiteral("name"), name);
    if (nameOverriddenByUser)
        json.insert(QLatin1String("nameOverriddenByUser"), true);
    // Written without a condition, because ApiUtils::isApiConfig recognises a gateway server by
    // this number.
    json.insert(QLatin1String("config_version"), configVersion);
    if (!sendPayload.isEmpty())
        json.insert(QLatin1String("send_payload"), sendPayload);
    writeNumberIfPositive(json, "crc", crc);
    // Holds at least "service_info", so a written record has an "api_config" even when the object
    // it was read from had none.
    const QJsonObject api = apiConfig.toJson();
    if (!api.isEmpty())
        json.insert(QLatin1String("api_config"), api);
    const QJsonObject auth = authData.toJson();
    if (!auth.isEmpty())
        json.insert(QLatin1String("auth_data"), auth);
    return json;
}

QString LegacyApiServerConfig::displayNameOf(const QJsonObject &json)
{
    return readText(json, QStringLiteral("description"));
}

// Without a stored key, the whole record is serialised and the key is built from that object, so
// it reflects the current members. The result is not saved in apiConfig, and the next call builds
// it again.
QString ApiV2ServerConfig::vpnKey() const
{
    if (!apiConfig.vpnKey.isEmpty())
        return apiConfig.vpnKey;
    return ApiUtils::getPremiumV2VpnKey(toJson());
}

LegacyApiServerConfig LegacyApiServerConfig::fromJson(const QJsonObject &json)
{
    LegacyApiServerConfig server;
    server.description = readText(json, QStringLiteral("description"));
    server.displayName = displayNameOf(json);
    server.hostName = readText(json, QStringLiteral("hostName"));
    server.crc = json.value(QLatin1String("crc")).toInt(0);
    server.configVersion = json.value(QLatin1String("config_version")).toInt(1);
    server.apiEndpoint = readText(json, QStringLiteral("api_endpoint"));
    return server;
}

} // namespace tessaro
