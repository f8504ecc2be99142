#pragma once

// Servers issued by the product's gateway: the records of gateway API
// version 2 (free, paid and externally bought services), with the gateway
// part ("api_config") and the API key ("auth_data"), and the reader of the
// legacy version-1 configs, which are only listed and refused.

#include "core/configs/outoflinemembers.h"
#include "core/configs/serverconfig.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QString>

namespace tessaro {

// The "service_info" object of the gateway part.
struct ApiServiceInfo
{
    bool isAdVisible = false;
    bool isRenewalAvailable = false;
    QString adHeader;
    QString adDescription;
    QString adEndpoint;

    bool operator==(const ApiServiceInfo &) const = default;
};

// The gateway part of a gateway server ("api_config").
struct ApiConfig
{
    QString serviceType;
    QString serviceProtocol;
    QString userCountryCode;
    QString serverCountryCode;
    QString serverCountryName;
    QString vpnKey;
    QString subscriptionEndDate; // "subscription"."end_date"
    int activeDeviceCount = 0;
    int maxDeviceCount = 0;
    int issuedConfigs = 0;
    QJsonArray availableCountries; // carried unchanged
    ApiServiceInfo serviceInfo;
    QString publicKeyExpiresAt; // "public_key"."expires_at"
    QString stackType;
    QString cliVersion;
    bool isTestPurchase = false;
    bool isInAppPurchase = false;
    bool subscriptionExpiredByServer = false;

    static ApiConfig fromJson(const QJsonObject &json);
    // Never empty: "service_info" always carries its two flags.
    QJsonObject toJson() const;

    // "service_type" is exactly "tessaro-premium" / "external-premium".
    bool isPremium() const;
    bool isExternalPremium() const;

    // The subscription end date (ISO 8601) lies strictly before now; false
    // when it is empty or no date.
    bool isSubscriptionExpired() const;
    // The public key's expiry (ISO 8601, else RFC 2822) lies before now;
    // false when it is empty or no date.
    bool isPublicKeyExpired() const;

    bool operator==(const ApiConfig &) const = default;
};

// The "auth_data" object: the API key of the service.
struct ApiAuthData
{
    QString apiKey;

    static ApiAuthData fromJson(const QJsonObject &json);
    // {"api_key": key} when the key is not empty, else {}.
    QJsonObject toJson() const { return toJson(apiKey); }
    static QJsonObject toJson(const QString &apiKey);

    bool operator==(const ApiAuthData &) const = default;
};

struct ApiV2ServerConfig : ServerConfigBase
{
    QJsonArray sendPayload; // pre-connection probes, carried unchanged
    QString name;           // the service name given by the gateway
    bool nameOverriddenByUser = false;
    int crc = 0;
    int configVersion = 2;
    ApiConfig apiConfig;
    ApiAuthData authData;

    static ApiV2ServerConfig fromJson(const QJsonObject &json);
    QJsonObject toJson() const;
    // The display name fromJson gives: the service name, else the description.
    static QString displayNameOf(const QJsonObject &json);

    bool isPremium() const { return apiConfig.isPremium(); }
    bool isExternalPremium() const { return apiConfig.isExternalPremium(); }
    QString serviceType() const { return apiConfig.serviceType; }
    QString serviceProtocol() const { return apiConfig.serviceProtocol; }

    // The stored key when there is one, else the key built from this record
    // (empty for services other than the paid ones).
    QString vpnKey() const;

    TESSARO_OUT_OF_LINE_MEMBERS(ApiV2ServerConfig);
};

// A version-1 gateway config: read for listing only, never written.
struct LegacyApiServerConfig
{
    QString description;
    QString displayName;
    QString hostName;
    int crc = 0;
    int configVersion = 1;
    QString apiEndpoint;

    static LegacyApiServerConfig fromJson(const QJsonObject &json);
    // The display name fromJson gives: the description.
    static QString displayNameOf(const QJsonObject &json);

    bool operator==(const LegacyApiServerConfig &) const = default;
};

} // namespace tessaro
