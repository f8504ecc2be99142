#pragma once

// Everything the gateway does for one user's gateway service: obtaining a
// service config (free, trial, paid), refreshing it or changing its country
// or protocol, refreshing an expired client key, revoking the config of this
// or another device, native configs per country, account information, the
// renewal link, captchas and the removal of a gateway server.
//
// Each call builds its request from the common fields (GatewayRequestData)
// plus its own keys, posts it through a GatewayController of its own, and
// writes what came back into the stored gateway server (API version 2). A
// returned config is decoded by gatewayconfigdecoding.h; the result
// replaces the stored server while the fields the gateway does not send
// survive.
//
// The calls that talk to the gateway wait for it and so run on a worker
// thread (on the GUI thread they end at once with InternalError, see
// GatewayController::post); getRenewalLink is asynchronous and for the GUI
// thread. Stored servers change on the GUI thread: a worker's change is
// handed to it and waited for. Every call reads the stored server again
// after its request: a server removed meanwhile is not brought back. A call
// that cannot store its result reports it (InternalError) and leaves the
// stored server as it was. Nothing here throws; private keys are never
// logged or sent.

#include "core/configs/apiv2serverconfig.h"
#include "core/errorcodes.h"
#include "gateway/gatewayconfigdecoding.h"

#include <QByteArray>
#include <QFuture>
#include <QJsonObject>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <utility>

class SecureAppSettingsRepository;
class SecureServersRepository;

// The fields every subscription request starts with. toJsonObject writes
// each one only when it is not empty.
struct GatewayRequestData
{
    QString osVersion;
    QString appVersion;
    QString appLanguage;
    QString installationUuid;
    QString userCountryCode;
    QString serverCountryCode;
    QString serviceType;
    QString serviceProtocol;
    QJsonObject authData;

    QJsonObject toJsonObject() const;
};

// A captcha the gateway asks the user to solve.
struct CaptchaInfo
{
    QString captchaId;
    QString captchaImageBase64; // passed on unchanged
    QString hint;
    bool isValid = false;
};

class SubscriptionController
{
public:
    // Makes a WireGuard key pair: base64 (private key, public key); both empty
    // on failure. The default is WireguardConfigurator::generateKeyPair.
    using KeyPairGenerator = std::function<std::pair<QString, QString>()>;

    SubscriptionController(SecureServersRepository *servers, SecureAppSettingsRepository *settings,
                           KeyPairGenerator keyPairGenerator = {});

    static constexpr int kRequestTimeoutMsecs = 12000;
    static constexpr int kExpiringSoonDays = 30;

    // Obtaining a service config; a new gateway server is stored on success
    // and its id given in newServerId (when not null).
    tessaro::ErrorCode importServiceFromGateway(const QString &userCountryCode, const QString &serviceType,
                                                const QString &serviceProtocol, const ProtocolData &data,
                                                CaptchaInfo *captcha, QString *newServerId = nullptr);
    tessaro::ErrorCode importServiceWithCaptcha(const QString &userCountryCode, const QString &serviceType,
                                                const QString &serviceProtocol, const ProtocolData &data,
                                                const QString &captchaId, const QString &captchaSolution,
                                                CaptchaInfo *captcha, QString *newServerId = nullptr);
    tessaro::ErrorCode importTrialFromGateway(const QString &userCountryCode, const QString &serviceType,
                                              const QString &serviceProtocol, const QString &email,
                                              QString *newServerId = nullptr);

    // Refreshing a stored gateway server, optionally in another country.
    tessaro::ErrorCode updateServiceFromGateway(const QString &serverId, const QString &newCountryCode,
                                                bool isConnectEvent, CaptchaInfo *captcha, ProtocolData *dataOut);
    tessaro::ErrorCode updateServiceWithCaptcha(const QString &serverId, const QString &newCountryCode,
                                                bool isConnectEvent, const ProtocolData &data, const QString &captchaId,
                                                const QString &captchaSolution, CaptchaInfo *captcha);
    // On the connect road: downloads the config when there is none or when
    // the client key has expired; 0 when nothing was to be done.
    tessaro::ErrorCode validateAndUpdateConfig(const QString &serverId, bool hasInstalledVpnContainers,
                                               CaptchaInfo *captcha, ProtocolData *dataOut);

    // Revocations; "not found" from the gateway counts as done.
    tessaro::ErrorCode deactivateDevice(const QString &serverId);
    tessaro::ErrorCode deactivateExternalDevice(const QString &serverId, const QString &installationUuid,
                                                const QString &serverCountryCode);
    tessaro::ErrorCode exportNativeConfig(const QString &serverId, const QString &serverCountryCode,
                                          QString &nativeConfig);
    tessaro::ErrorCode revokeNativeConfig(const QString &serverId, const QString &serverCountryCode);

    tessaro::ErrorCode getAccountInfo(const QString &serverId, QJsonObject &accountInfo);
    // Finishes on the GUI thread with (code, link).
    QFuture<std::pair<tessaro::ErrorCode, QString>> getRenewalLink(const QString &serverId);
    tessaro::ErrorCode prepareVpnKeyExport(const QString &serverId, QString &vpnKey);

    // Drops the downloaded config (the next connect downloads a new one);
    // false when it could not be stored.
    bool removeApiConfig(const QString &serverId);
    // Revokes this device (failures only logged) and removes the server.
    bool removeServer(const QString &serverId);

    // False when there is no such server or it could not be stored.
    bool setCurrentProtocol(const QString &serverId, const QString &protocolName);
    QString currentProtocol(const QString &serverId) const;
    QStringList availableProtocols(const QString &serverId) const;
    bool isVlessProtocol(const QString &serverId) const;

    ProtocolData generateProtocolData(const QString &serviceProtocol) const;
    static void appendPublicKey(const QString &serviceProtocol, const ProtocolData &data, QJsonObject &request);
    static bool extractCaptchaInfo(const QByteArray &reply, CaptchaInfo &info);
    static QString normalizeCaptchaSolution(const QString &text);
    // "expired", "expire_soon" (within 30 days) or "active".
    static QString getSubscriptionStatus(const tessaro::ApiConfig &apiConfig);

    // Storing of a config reply.
    tessaro::ErrorCode addServerFromReply(const QByteArray &reply, const QString &serviceType,
                                          const QString &serviceProtocol, const QString &userCountryCode,
                                          const ProtocolData &data, QString *newServerId = nullptr);
    tessaro::ErrorCode updateServerConfigFromReply(const QString &serverId, const QString &serviceProtocol,
                                                   const ProtocolData &data, const QByteArray &reply);

private:
    struct Call
    {
        QString endpointTemplate;
        QJsonObject request;
        bool isTest = false;
    };

    GatewayRequestData requestData() const;
    // Request data with the stored server's user country, service type and
    // API key.
    GatewayRequestData storedRequestData(const tessaro::ApiV2ServerConfig &server) const;
    tessaro::ErrorCode post(const Call &call, QByteArray &reply) const;
    tessaro::ErrorCode postImport(const QString &userCountryCode, const QString &serviceType,
                                  const QString &serviceProtocol, const ProtocolData &data,
                                  const std::optional<std::pair<QString, QString>> &captchaAnswer,
                                  QByteArray &reply) const;
    tessaro::ErrorCode postUpdate(const tessaro::ApiV2ServerConfig &server, const QString &newCountryCode,
                                  const QString &serviceProtocol, bool isConnectEvent, const ProtocolData &data,
                                  const std::optional<std::pair<QString, QString>> &captchaAnswer,
                                  QByteArray &reply) const;
    tessaro::ErrorCode revokeDevice(const QString &serverId, const std::optional<QString> &otherInstallationUuid,
                                    const QString &serverCountryCode);
    // Sets "subscription_expired_by_server" after a 1112, unless the
    // purchase is in-app.
    bool markExpiredByServer(const QString &serverId);
    std::optional<tessaro::ApiV2ServerConfig> apiServer(const QString &serverId) const;
    // This installation's id, made on first use.
    QString installationUuid() const;
    bool store(const QString &serverId, const tessaro::ApiV2ServerConfig &server);
    tessaro::ErrorCode addServer(const QJsonObject &config, QString *newServerId = nullptr);

    SecureServersRepository *m_servers;
    SecureAppSettingsRepository *m_settings;
    KeyPairGenerator m_keyPairGenerator;
};
