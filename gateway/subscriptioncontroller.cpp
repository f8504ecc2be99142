/*
 * Obtains VPN service configs from the gateway and keeps the stored servers in step with them. A
 * typical call loads the server by id, makes credentials, builds and posts the request, then
 * decodes the reply and writes the result to the store. Requests block the calling thread, except
 * for getRenewalLink, while store changes are handed to the thread the store lives on. If the
 * gateway demands a captcha, the caller receives its data and continues with the matching captcha
 * method, passing the credentials in again.
 */
#include "gateway/subscriptioncontroller.h"

#include "core/configs/apiutils.h"
#include "core/logging/logger.h"
#include "core/settings/secureappsettingsrepository.h"
#include "core/settings/secureserversrepository.h"
#include "gateway/clientinfo.h"
#include "gateway/gatewayconfigdecoding.h"
#include "gateway/gatewaycontroller.h"
#include "server/configurators/wireguardconfigurator.h"
#include "transfer/keys/vpnkey.h"

#include <QDateTime>
#include <QJsonArray>
#include <QJsonDocument>
#include <QPromise>
#include <QSharedPointer>
#include <QThread>
#include <QUuid>

#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>

using tessaro::ApiConfig;
using tessaro::ApiV2ServerConfig;
using tessaro::ErrorCode;
using GatewayConfigDecoding::kProtocolTwg;
using GatewayConfigDecoding::kProtocolVless;

namespace {

Logger logger(QStringLiteral("SubscriptionController"));

// How long a worker waits for the GUI thread to store a change.
constexpr int kStoreWaitMsecs = 10000;

const QString kConfigEndpoint = QStringLiteral("%1v1/config");
const QString kTrialEndpoint = QStringLiteral("%1v1/trial");
const QString kRevokeConfigEndpoint = QStringLiteral("%1v1/revoke_config");
const QString kNativeConfigEndpoint = QStringLiteral("%1v1/native_config");
const QString kRevokeNativeConfigEndpoint = QStringLiteral("%1v1/revoke_native_config");
const QString kAccountInfoEndpoint = QStringLiteral("%1v1/account_info");
const QString kRenewalLinkEndpoint = QStringLiteral("%1v1/renewal_link");

// These are the codes after which a captcha retry looks for a new captcha in the reply. The first
// attempts look for one after ApiCaptchaRequiredError alone.
bool isCaptchaCode(ErrorCode code)
{
    return code == ErrorCode::ApiCaptchaRequiredError || code == ErrorCode::ApiCaptchaInvalidError ||
           code == ErrorCode::ApiCaptchaRefreshError;
}

// A revocation the gateway answers with "not found" has nothing left to do.
bool isRevoked(ErrorCode code)
{
    return code == ErrorCode::NoError || code == ErrorCode::ApiNotFoundError;
}

// Malformed JSON, or JSON that is not an object, gives an empty object, so later lookups yield
// empty values instead of failing.
QJsonObject replyObject(const QByteArray &reply)
{
    return QJsonDocument::fromJson(reply).object();
}

// An empty value leaves the key out of the request altogether instead of sending an empty text.
void insertText(QJsonObject &object, const char *key, const QString &value)
{
    if (!value.isEmpty())
        object.insert(QLatin1String(key), value);
}

void addCaptchaAnswer(QJsonObject &request, const QString &captchaId, const QString &captchaSolution)
{
    request.insert(QLatin1String("captcha_id"), captchaId);
    request.insert(QLatin1String("captcha_solution"),
                   SubscriptionController::normalizeCaptchaSolution(captchaSolution));
}

// Runs work on owner's thread (the stores change on the GUI thread only)
// and gives its value; nothing when owner's thread did not run it in time.
template <typename R>
std::optional<R> onThreadOf(QObject *owner, const std::function<R()> &work)
{
    // On the owner's own thread the work runs directly: queuing it and then waiting would block
    // the very thread that has to run it. A null owner also runs it in place.
    if (!owner || QThread::currentThread() == owner->thread())
        return work();
    struct State
    {
        // The mutex guards value, which stays empty until the work is done; that is how the waiter
        // tells a result from a timeout.
        std::mutex mutex;
        std::condition_variable condition;
        std::optional<R> value;
    };
    // Ownership is shared because the wait can end while the work is still queued; the lambda then
    // still needs a valid state to write to.
    auto state = std::make_shared<State>();
    // From another thread this queues the lambda in the owner's event loop. If the owner is
    // destroyed first, the lambda is dropped and the wait ends by its timeout.
    QMetaObject::invokeMethod(owner, [state, work] {
        // The work runs outside the lock, which covers just the handing over of its value.
        R value = work();
        {
            const std::lock_guard lock(state->mutex);
            state->value = std::move(value);
        }
        state->condition.notify_all();
    });
    std::unique_lock lock(state->mutex);
    // The predicate handles a value that was set before the wait began, as well as spurious
    // wakeups. A timeout does not cancel the work: it may still change the store after the caller
    // has been told of a failure.
    if (!state->condition.wait_for(lock, std::chrono::milliseconds(kStoreWaitMsecs),
                                   [&state] { return state->value.has_value(); })) {
        logger.error() << "SubscriptionController: the GUI thread did not store the change in time";
    }
    // The value is copied with the lock held, since wait_for takes it again even after a timeout,
    // so a late writer cannot interfere with the copy.
    return state->value;
}

// A request for serviceProtocol needs its credentials: without a key pair
// the gateway would issue a config nobody can use.
bool checkCredentials(const QString &serviceProtocol, const ProtocolData &data)
{
    if (data.isCompleteFor(serviceProtocol))
        return true;
    logger.error() << "SubscriptionController: no client credentials for the protocol" << serviceProtocol;
    return false;
}

// Lets getRenewalLink report an early error through the same kind of future as a real request.
QFuture<std::pair<ErrorCode, QString>> finishedLink(ErrorCode code)
{
    QPromise<std::pair<ErrorCode, QString>> promise;
    promise.start();
    promise.addResult(std::pair<ErrorCode, QString>{code, QString()});
    promise.finish();
    return promise.future();
}

} // namespace

// Because unset fields are omitted, one structure serves different endpoints: an import carries no
// auth_data, and a server country appears just when a caller has set one.
QJsonObject GatewayRequestData::toJsonObject() const
{
    QJsonObject object;
    insertText(object, "os_version", osVersion);
    insertText(object, "app_version", appVersion);
    insertText(object, "app_language", appLanguage);
    insertText(object, "installation_uuid", installationUuid);
    insertText(object, "user_country_code", userCountryCode);
    insertText(object, "server_country_code", serverCountryCode);
    insertText(object, "service_type", serviceType);
    insertText(object, "service_protocol", serviceProtocol);
    if (!authData.isEmpty())
        object.insert(QLatin1String("auth_data"), authData);
    return object;
}

SubscriptionController::SubscriptionController(SecureServersRepository *servers, SecureAppSettingsRepository *settings,
                                               KeyPairGenerator keyPairGenerator)
    : m_servers(servers), m_settings(settings), m_keyPairGenerator(std::move(keyPairGenerator))
{
    // An empty generator is replaced here, so generateProtocolData can call it without a check.
    // The pair holds the private key first and the public key second, and it is unpacked in that
    // order.
    if (!m_keyPairGenerator)
        m_keyPairGenerator = [] {
            const WireguardConfigurator::ConnectionData keys = WireguardConfigurator::generateKeyPair();
            return std::pair{keys.clientPrivKey, keys.clientPubKey};
        };
}

// ---------------------------------------------------------------------------
// Requests

GatewayRequestData SubscriptionController::requestData() const
{
    // Fills the fields that do not depend on a server. Fetching the installation uuid may have to
    // wait for the settings' thread, so even this step can block for up to 10 seconds.
    GatewayRequestData data;
    data.osVersion = ClientInfo::osVersion();
    data.appVersion = ClientInfo::appVersion();
    data.appLanguage = ClientInfo::languageCode(m_settings->getAppLanguage());
    data.installationUuid = installationUuid();
    return data;
}

// Adds what ties a request to an existing subscription. The server country and the protocol are
// left to the callers, because they may ask for values other than the stored ones.
GatewayRequestData SubscriptionController::storedRequestData(const ApiV2ServerConfig &server) const
{
    GatewayRequestData data = requestData();
    data.userCountryCode = server.apiConfig.userCountryCode;
    data.serviceType = server.apiConfig.serviceType;
    data.authData = server.authData.toJson();
    return data;
}

// Blocks until the gateway has answered or the request has failed. For stored servers the test
// flag comes from isTestPurchase; imports and trials pass false, as they have no stored server
// yet.
ErrorCode SubscriptionController::post(const Call &call, QByteArray &reply) const
{
    return GatewayController::fromSettings(m_settings, kRequestTimeoutMsecs, call.isTest)
        ->post(call.endpointTemplate, call.request, reply);
}

// Serves both the first import and its captcha retry, so the two requests are built alike and
// differ by the captcha answer alone.
ErrorCode SubscriptionController::postImport(const QString &userCountryCode, const QString &serviceType,
                                             const QString &serviceProtocol, const ProtocolData &data,
                                             const std::optional<std::pair<QString, QString>> &captchaAnswer,
                                             QByteArray &reply) const
{
    GatewayRequestData fields = requestData();
    fields.userCountryCode = userCountryCode;
    fields.serviceType = serviceType;
    fields.serviceProtocol = serviceProtocol;
    Call call{kConfigEndpoint, fields.toJsonObject(), false};
    appendPublicKey(serviceProtocol, data, call.request);
    if (captchaAnswer)
        addCaptchaAnswer(call.request, captchaAnswer->first, captchaAnswer->second);
    return post(call, reply);
}

// Unlike an import, this sends the stored auth data and takes the test flag from the server. An
// empty newCountryCode leaves server_country_code out of the request.
ErrorCode SubscriptionController::postUpdate(const ApiV2ServerConfig &server, const QString &newCountryCode,
                                             const QString &serviceProtocol, bool isConnectEvent,
                                             const ProtocolData &data,
                                             const std::optional<std::pair<QString, QString>> &captchaAnswer,
                                             QByteArray &reply) const
{
    GatewayRequestData fields = storedRequestData(server);
    fields.serverCountryCode = newCountryCode;
    fields.serviceProtocol = serviceProtocol;
    Call call{kConfigEndpoint, fields.toJsonObject(), server.apiConfig.isTestPurchase};
    appendPublicKey(serviceProtocol, data, call.request);
    // The key is present only for connect events; otherwise it is absent rather than false.
    if (isConnectEvent)
        call.request.insert(QLatin1String("is_connect_event"), true);
    if (captchaAnswer)
        addCaptchaAnswer(call.request, captchaAnswer->first, captchaAnswer->second);
    return post(call, reply);
}

// ---------------------------------------------------------------------------
// New services

ErrorCode SubscriptionController::importServiceFromGateway(const QString &userCountryCode, const QString &serviceType,
                                                           const QString &serviceProtocol, const ProtocolData &data,
                                                           CaptchaInfo *captcha, QString *newServerId)
{
    if (!checkCredentials(serviceProtocol, data))
        return ErrorCode::InternalError;
    QByteArray reply;
    const ErrorCode code = postImport(userCountryCode, serviceType, serviceProtocol, data, std::nullopt, reply);
    // The captcha travels in the body of the error reply. The code is returned whether or not the
    // body could be read, so a caller that passes captcha should check isValid, which keeps its
    // earlier value when no captcha was found.
    if (code == ErrorCode::ApiCaptchaRequiredError) {
        if (captcha)
            extractCaptchaInfo(reply, *captcha);
        return code;
    }
    if (code != ErrorCode::NoError)
        return code;
    // The decoder receives the same data whose public part was in the request, so the config and
    // the credentials belong together.
    return addServerFromReply(reply, serviceType, serviceProtocol, userCountryCode, data, newServerId);
}

ErrorCode SubscriptionController::importServiceWithCaptcha(const QString &userCountryCode, const QString &serviceType,
                                                           const QString &serviceProtocol, const ProtocolData &data,
                                                           const QString &captchaId, const QString &captchaSolution,
                                                           CaptchaInfo *captcha, QString *newServerId)
{
    if (!checkCredentials(serviceProtocol, data))
        return ErrorCode::InternalError;
    QByteArray reply;
    const ErrorCode code = postImport(userCountryCode, serviceType, serviceProtocol, data,
                                      std::make_pair(captchaId, captchaSolution), reply);
    // A retry can fail with a fresh captcha, for example after a wrong answer, so the other
    // captcha codes are accepted here too and the caller can show the new image.
    if (code != ErrorCode::NoError) {
        if (captcha && isCaptchaCode(code))
            extractCaptchaInfo(reply, *captcha);
        return code;
    }
    return addServerFromReply(reply, serviceType, serviceProtocol, userCountryCode, data, newServerId);
}

ErrorCode SubscriptionController::importTrialFromGateway(const QString &userCountryCode, const QString &serviceType,
                                                         const QString &serviceProtocol, const QString &email,
                                                         QString *newServerId)
{
    // An address made of spaces counts as empty and ends the call before keys are made or a
    // request is sent.
    const QString address = email.trimmed();
    if (address.isEmpty())
        return ErrorCode::ApiConfigEmptyError;

    // The trial makes its own credentials, whereas the other imports take them from the caller.
    const ProtocolData data = generateProtocolData(serviceProtocol);
    if (!checkCredentials(serviceProtocol, data))
        return ErrorCode::InternalError;
    GatewayRequestData fields = requestData();
    fields.userCountryCode = userCountryCode;
    fields.serviceType = serviceType;
    fields.serviceProtocol = serviceProtocol;
    Call call{kTrialEndpoint, fields.toJsonObject(), false};
    appendPublicKey(serviceProtocol, data, call.request);
    call.request.insert(QLatin1String("email"), address);

    QByteArray reply;
    const ErrorCode code = post(call, reply);
    if (code != ErrorCode::NoError)
        return code;

    // The config is wrapped twice: the reply holds a key text under "config", and the payload read
    // from that key is JSON again. An empty result at either level is reported as
    // ApiConfigEmptyError.
    const QString key = replyObject(reply).value(QLatin1String("config")).toString();
    if (key.isEmpty())
        return ErrorCode::ApiConfigEmptyError;
    const VpnKey::Payload payload = VpnKey::readVpnKey(key);
    if (payload.bytes.isEmpty())
        return ErrorCode::ApiConfigEmptyError;

    // Stored as the gateway sends it: the trial config is not filled in from
    // the request.
    const QJsonObject config = QJsonDocument::fromJson(payload.bytes).object();
    // A missing or non-numeric version reads as 0 and is refused as well, so nothing but version 2
    // reaches the store.
    if (config.value(QLatin1String("config_version")).toInt() != 2)
        return ErrorCode::InternalError;
    return addServer(config, newServerId);
}

// ---------------------------------------------------------------------------
// Stored services

ErrorCode SubscriptionController::updateServiceFromGateway(const QString &serverId, const QString &newCountryCode,
                                                           bool isConnectEvent, CaptchaInfo *captcha,
                                                           ProtocolData *dataOut)
{
    const auto server = apiServer(serverId);
    if (!server)
        return ErrorCode::InternalError;

    // Starts from the stored protocol and is settled before any credentials are made, because a
    // key pair and a UUID serve different protocols.
    QString protocol = server->apiConfig.serviceProtocol;
    if (!newCountryCode.isEmpty()) {
        // A country without the current protocol switches to its first one;
        // a country not in the list keeps the protocol.
        for (const QJsonValue &value : server->apiConfig.availableCountries) {
            const QJsonObject country = value.toObject();
            if (country.value(QLatin1String("server_country_code")).toString() != newCountryCode)
                continue;
            // If the stored protocol is "a", a country offering "b" and "c" gives "b", while one
            // offering "c" and "a" keeps "a". A missing or empty list keeps the stored protocol
            // too.
            const QJsonArray protocols = country.value(QLatin1String("available_protocols")).toArray();
            if (!protocols.isEmpty() && !protocols.contains(QJsonValue(protocol)))
                protocol = protocols.first().toString();
            // The first entry with the requested code decides; later ones are not looked at.
            break;
        }
    }

    // New credentials are made for each update instead of reusing the ones of the stored config.
    const ProtocolData data = generateProtocolData(protocol);
    if (!checkCredentials(protocol, data))
        return ErrorCode::InternalError;
    QByteArray reply;
    const ErrorCode code = postUpdate(*server, newCountryCode, protocol, isConnectEvent, data, std::nullopt, reply);
    switch (code) {
    case ErrorCode::NoError:
        return updateServerConfigFromReply(serverId, protocol, data, reply);
    // dataOut is written only if a captcha was read and stored in captcha; otherwise it keeps its
    // earlier content.
    case ErrorCode::ApiCaptchaRequiredError:
        // The captcha retry sends these credentials again.
        if (captcha && extractCaptchaInfo(reply, *captcha) && dataOut)
            *dataOut = data;
        return code;
    // The gateway's verdict is recorded locally, so getSubscriptionStatus reports "expired" even
    // if the stored end date still lies ahead. In-app purchases are exempt, as markExpiredByServer
    // leaves them alone.
    case ErrorCode::ApiSubscriptionExpiredError:
        markExpiredByServer(serverId);
        return code;
    default:
        return code;
    }
}

ErrorCode SubscriptionController::updateServiceWithCaptcha(const QString &serverId, const QString &newCountryCode,
                                                           bool isConnectEvent, const ProtocolData &data,
                                                           const QString &captchaId, const QString &captchaSolution,
                                                           CaptchaInfo *captcha)
{
    const auto server = apiServer(serverId);
    if (!server)
        return ErrorCode::InternalError;

    const QString protocol = server->apiConfig.serviceProtocol;
    if (!checkCredentials(protocol, data))
        return ErrorCode::InternalError;
    QByteArray reply;
    const ErrorCode code = postUpdate(*server, newCountryCode, protocol, isConnectEvent, data,
                                      std::make_pair(captchaId, captchaSolution), reply);
    if (code == ErrorCode::NoError)
        return updateServerConfigFromReply(serverId, protocol, data, reply);
    if (captcha && isCaptchaCode(code))
        extractCaptchaInfo(reply, *captcha);
    // The result of the marking is not used: the caller gets the gateway's code even when the
    // change could not be stored.
    if (code == ErrorCode::ApiSubscriptionExpiredError)
        markExpiredByServer(serverId);
    return code;
}

// Fetches the config again when no VPN containers are installed or when the public key has
// expired; otherwise no request is made. Both fetches pass an empty country, which keeps the
// stored protocol, and are sent as connect events.
ErrorCode SubscriptionController::validateAndUpdateConfig(const QString &serverId, bool hasInstalledVpnContainers,
                                                          CaptchaInfo *captcha, ProtocolData *dataOut)
{
    const auto server = apiServer(serverId);
    // A server that is not found has nothing to refresh and counts as success, whereas the update
    // methods report InternalError for it.
    if (!server)
        return ErrorCode::NoError;
    if (!hasInstalledVpnContainers)
        return updateServiceFromGateway(serverId, QString(), true, captcha, dataOut);
    if (server->apiConfig.isPublicKeyExpired()) {
        logger.debug() << "attempt to update api config by expires_at event";
        return updateServiceFromGateway(serverId, QString(), true, captcha, dataOut);
    }
    return ErrorCode::NoError;
}

bool SubscriptionController::markExpiredByServer(const QString &serverId)
{
    // Loaded anew instead of taken from the caller, whose copy dates from before the request;
    // storing that copy could undo changes made in the meantime.
    auto server = apiServer(serverId);
    // True also means that nothing had to be stored, so false stands for a failed write.
    if (!server || server->apiConfig.isInAppPurchase)
        return true;
    server->apiConfig.subscriptionExpiredByServer = true;
    return store(serverId, *server);
}

// ---------------------------------------------------------------------------
// Revocations and native configs

ErrorCode SubscriptionController::revokeDevice(const QString &serverId,
                                               const std::optional<QString> &otherInstallationUuid,
                                               const QString &serverCountryCode)
{
    const auto server = apiServer(serverId);
    if (!server)
        return ErrorCode::NoError;
    // Without a premium service there is nothing to revoke: the call succeeds without a request,
    // and the local containers stay.
    if (!server->isPremium() && !server->isExternalPremium())
        return ErrorCode::NoError;

    GatewayRequestData fields = storedRequestData(*server);
    fields.serverCountryCode = serverCountryCode;
    // Without a value the revocation concerns this device, whose uuid storedRequestData has
    // already filled in.
    if (otherInstallationUuid)
        fields.installationUuid = *otherInstallationUuid;
    const Call call{kRevokeConfigEndpoint, fields.toJsonObject(), server->apiConfig.isTestPurchase};
    QByteArray reply;
    const ErrorCode code = post(call, reply);
    if (!isRevoked(code))
        return code;

    // The local config is dropped only if this installation was the one revoked. The uuids are
    // compared as well, because a caller may name this device explicitly through
    // deactivateExternalDevice.
    if (!otherInstallationUuid || *otherInstallationUuid == installationUuid()) {
        // Read again: the server may have changed while the request ran.
        if (auto current = apiServer(serverId)) {
            // Only the containers go. The auth data and the service fields stay, so a config can
            // be requested again for the same entry.
            current->containers.clear();
            if (!store(serverId, *current))
                return ErrorCode::InternalError;
        }
    }
    return ErrorCode::NoError;
}

ErrorCode SubscriptionController::deactivateDevice(const QString &serverId)
{
    // The lookup here just supplies the stored country; revokeDevice loads the server again for
    // itself.
    const auto server = apiServer(serverId);
    return revokeDevice(serverId, std::nullopt, server ? server->apiConfig.serverCountryCode : QString());
}

ErrorCode SubscriptionController::deactivateExternalDevice(const QString &serverId, const QString &installationUuid,
                                                           const QString &serverCountryCode)
{
    return revokeDevice(serverId, installationUuid, serverCountryCode);
}

ErrorCode SubscriptionController::exportNativeConfig(const QString &serverId, const QString &serverCountryCode,
                                                     QString &nativeConfig)
{
    const auto server = apiServer(serverId);
    if (!server)
        return ErrorCode::InternalError;

    // The key pair is made for this export alone and is not written to the store. The protocol is
    // kProtocolTwg, whatever the server currently uses.
    const ProtocolData data = generateProtocolData(kProtocolTwg);
    if (!checkCredentials(kProtocolTwg, data))
        return ErrorCode::InternalError;
    GatewayRequestData fields = storedRequestData(*server);
    fields.serverCountryCode = serverCountryCode;
    fields.serviceProtocol = kProtocolTwg;
    Call call{kNativeConfigEndpoint, fields.toJsonObject(), server->apiConfig.isTestPurchase};
    call.request.insert(QLatin1String("public_key"), data.wireguardPublicKey);

    QByteArray reply;
    // On failure nativeConfig keeps its earlier content.
    const ErrorCode code = post(call, reply);
    if (code == ErrorCode::NoError) {
        // The private key exists only in the returned text.
        nativeConfig = replyObject(reply).value(QLatin1String("config")).toString();
        // The gateway was sent just the public key, so its text has a placeholder where the
        // private key belongs. Without this replacement the exported config would lack its key.
        nativeConfig.replace(GatewayConfigDecoding::kPrivateKeyPlaceholder, data.wireguardPrivateKey,
                             Qt::CaseSensitive);
    }
    return code;
}

ErrorCode SubscriptionController::revokeNativeConfig(const QString &serverId, const QString &serverCountryCode)
{
    const auto server = apiServer(serverId);
    if (!server)
        return ErrorCode::InternalError;

    GatewayRequestData fields = storedRequestData(*server);
    fields.serverCountryCode = serverCountryCode;
    // Names the same fixed protocol as exportNativeConfig, so both calls refer to the same kind of
    // config.
    fields.serviceProtocol = kProtocolTwg;
    const Call call{kRevokeNativeConfigEndpoint, fields.toJsonObject(), server->apiConfig.isTestPurchase};
    QByteArray reply;
    const ErrorCode code = post(call, reply);
    // "Not found" is turned into success, so revoking the same config a second time is no error.
    return isRevoked(code) ? ErrorCode::NoError : code;
}

// ---------------------------------------------------------------------------
// Account

ErrorCode SubscriptionController::getAccountInfo(const QString &serverId, QJsonObject &accountInfo)
{
    const auto server = apiServer(serverId);
    if (!server)
        return ErrorCode::InternalError;

    // Neither a server country nor a protocol is set here, so both keys are absent from the
    // request.
    Call call{kAccountInfoEndpoint, storedRequestData(*server).toJsonObject(), server->apiConfig.isTestPurchase};
    call.request.insert(QLatin1String("cli_version"), ClientInfo::appVersion());
    call.request.insert(QLatin1String("subscription_status"), getSubscriptionStatus(server->apiConfig));
    QByteArray reply;
    const ErrorCode code = post(call, reply);
    // accountInfo is replaced on success alone; a reply that is no JSON object then leaves it
    // empty.
    if (code == ErrorCode::NoError)
        accountInfo = replyObject(reply);
    return code;
}

// The lookup and the building of the request happen on the calling thread before this returns,
// including a possible wait for the installation uuid. Just the exchange with the gateway is
// asynchronous.
QFuture<std::pair<ErrorCode, QString>> SubscriptionController::getRenewalLink(const QString &serverId)
{
    const auto server = apiServer(serverId);
    if (!server)
        return finishedLink(ErrorCode::InternalError);

    QJsonObject request = storedRequestData(*server).toJsonObject();
    request.insert(QLatin1String("cli_version"), ClientInfo::appVersion());
    request.insert(QLatin1String("subscription_status"), getSubscriptionStatus(server->apiConfig));
    const bool isTest = server->apiConfig.isTestPurchase;
    const QSharedPointer<GatewayController> gateway =
        GatewayController::fromSettings(m_settings, kRequestTimeoutMsecs, isTest);
    // The captured pointer keeps the controller alive until the reply is handled; this object is
    // not captured. A reply without "renewal_url" gives NoError with an empty link, so callers
    // should check the text too.
    return gateway->postAsync(kRenewalLinkEndpoint, request)
        .then([gateway](const GatewayController::Result &result) -> std::pair<ErrorCode, QString> {
            if (result.first != ErrorCode::NoError)
                return {result.first, QString()};
            return {ErrorCode::NoError, replyObject(result.second).value(QLatin1String("renewal_url")).toString()};
        });
}

// Works from the stored server without a request. An unknown server and an empty key give the same
// error.
ErrorCode SubscriptionController::prepareVpnKeyExport(const QString &serverId, QString &vpnKey)
{
    const auto server = apiServer(serverId);
    if (!server)
        return ErrorCode::ApiConfigEmptyError;
    vpnKey = server->vpnKey();
    return vpnKey.isEmpty() ? ErrorCode::ApiConfigEmptyError : ErrorCode::NoError;
}

// ---------------------------------------------------------------------------
// Local changes

bool SubscriptionController::removeApiConfig(const QString &serverId)
{
    auto server = apiServer(serverId);
    if (!server)
        return false;
    // Clears the connection settings but keeps the auth data, country and protocol, so a later
    // update can fetch a new config for the same entry.
    server->dns1.clear();
    server->dns2.clear();
    server->containers.clear();
    server->hostName.clear();
    server->defaultContainer = tessaro::ContainerEnumNS::None;
    server->apiConfig.publicKeyExpiresAt.clear();
    return store(serverId, *server);
}

bool SubscriptionController::removeServer(const QString &serverId)
{
    if (serverId.isEmpty())
        return false;
    if (!apiServer(serverId)) {
        logger.warning() << "SubscriptionController::removeServer: not an Api V2 server, id" << serverId;
        return false;
    }
    // The gateway is told first, because the revocation needs the auth data stored with the
    // server, which is gone after the local removal.
    const ErrorCode code = deactivateDevice(serverId);
    if (!isRevoked(code)) {
        logger.warning() << "SubscriptionController::removeServer: deactivateDevice failed (error" << int(code)
                         << "); removing locally anyway.";
    }
    // The local copy lets the lambda hold the store instead of this object, since it may run late,
    // after the wait has ended.
    SecureServersRepository *servers = m_servers;
    return onThreadOf<bool>(servers, [servers, serverId] { return servers->removeServer(serverId); }).value_or(false);
}

bool SubscriptionController::setCurrentProtocol(const QString &serverId, const QString &protocolName)
{
    auto server = apiServer(serverId);
    if (!server)
        return false;
    // Just the stored name changes. The containers keep the config they hold until a later update
    // replaces it.
    server->apiConfig.serviceProtocol = protocolName;
    return store(serverId, *server);
}

QString SubscriptionController::currentProtocol(const QString &serverId) const
{
    const auto server = apiServer(serverId);
    return server ? server->apiConfig.serviceProtocol : QString();
}

QStringList SubscriptionController::availableProtocols(const QString &serverId) const
{
    const auto server = apiServer(serverId);
    if (!server)
        return {};
    // The list belongs to the country the server is in now: with "nl" stored and entries for "de"
    // and "nl", the protocols of "nl" are returned. If no entry matches, the result is empty.
    for (const QJsonValue &value : server->apiConfig.availableCountries) {
        const QJsonObject country = value.toObject();
        if (country.value(QLatin1String("server_country_code")).toString() != server->apiConfig.serverCountryCode)
            continue;
        QStringList protocols;
        for (const QJsonValue &protocol : country.value(QLatin1String("available_protocols")).toArray())
            protocols.append(protocol.toString());
        return protocols;
    }
    return {};
}

bool SubscriptionController::isVlessProtocol(const QString &serverId) const
{
    return currentProtocol(serverId) == kProtocolVless;
}

// ---------------------------------------------------------------------------
// Helpers

ProtocolData SubscriptionController::generateProtocolData(const QString &serviceProtocol) const
{
    // For a protocol other than these two the data stays empty; callers pass it to
    // checkCredentials before they send anything.
    ProtocolData data;
    if (serviceProtocol == kProtocolTwg) {
        const auto [privateKey, publicKey] = m_keyPairGenerator();
        data.wireguardPrivateKey = privateKey;
        data.wireguardPublicKey = publicKey;
    } else if (serviceProtocol == kProtocolVless) {
        data.vlessUuid = QUuid::createUuid().toString(QUuid::WithoutBraces);
    }
    return data;
}

// VLESS has no key pair here, so the client's UUID is sent under the same "public_key" name. For
// the other protocol the private key stays out of the request, and an unknown protocol adds
// nothing.
void SubscriptionController::appendPublicKey(const QString &serviceProtocol, const ProtocolData &data,
                                             QJsonObject &request)
{
    if (serviceProtocol == kProtocolTwg)
        request.insert(QLatin1String("public_key"), data.wireguardPublicKey);
    else if (serviceProtocol == kProtocolVless)
        request.insert(QLatin1String("public_key"), data.vlessUuid);
}

// The id and the image must both be present, while a missing hint becomes an empty text. When this
// returns false, info has not been touched.
bool SubscriptionController::extractCaptchaInfo(const QByteArray &reply, CaptchaInfo &info)
{
    const QJsonDocument document = QJsonDocument::fromJson(reply);
    if (!document.isObject())
        return false;
    const QJsonObject object = document.object();
    if (!object.contains(QLatin1String("captcha_id")) || !object.contains(QLatin1String("captcha_image")))
        return false;
    info.captchaId = object.value(QLatin1String("captcha_id")).toString();
    info.captchaImageBase64 = object.value(QLatin1String("captcha_image")).toString();
    info.hint = object.value(QLatin1String("hint")).toString();
    info.isValid = true;
    return true;
}

// Keeps the digits and drops whatever stands between them, so " 12-34 " becomes "1234".
QString SubscriptionController::normalizeCaptchaSolution(const QString &text)
{
    QString digits;
    for (const QChar c : text) {
        // Fullwidth digits occupy 0xFF10 to 0xFF19 in the same order as the ASCII ones: 0xFF13 is
        // 3 past the start and becomes '3'.
        const char16_t unit = c.unicode();
        if (unit >= u'0' && unit <= u'9')
            digits.append(c);
        else if (unit >= 0xFF10 && unit <= 0xFF19) // fullwidth digits
            digits.append(QChar(u'0' + (unit - 0xFF10)));
    }
    // A text without any digit is passed on trimmed, so an answer made of letters survives, while
    // a mixed one such as "a1b2" is reduced to "12".
    return digits.isEmpty() ? text.trimmed() : digits;
}

// The order of the checks matters: the gateway's verdict outranks the stored date, and expiry is
// tested before the warning period, so a date in the past is not reported as merely ending soon.
QString SubscriptionController::getSubscriptionStatus(const ApiConfig &apiConfig)
{
    if (apiConfig.subscriptionExpiredByServer)
        return QStringLiteral("expired");
    if (apiConfig.subscriptionEndDate.isEmpty())
        return QStringLiteral("active");
    if (ApiUtils::isSubscriptionExpired(apiConfig.subscriptionEndDate))
        return QStringLiteral("expired");
    if (ApiUtils::isSubscriptionExpiringSoon(apiConfig.subscriptionEndDate, kExpiringSoonDays))
        return QStringLiteral("expire_soon");
    return QStringLiteral("active");
}

// Gives a copy of the stored server, or nothing for an empty id. Changes to the copy take effect
// only once store writes it back.
std::optional<ApiV2ServerConfig> SubscriptionController::apiServer(const QString &serverId) const
{
    if (serverId.isEmpty())
        return std::nullopt;
    return m_servers->apiV2ServerConfig(serverId);
}

QString SubscriptionController::installationUuid() const
{
    // Made and stored on first use: a change of the settings.
    SecureAppSettingsRepository *settings = m_settings;
    // A timeout gives an empty uuid, and toJsonObject then leaves the field out of the request.
    return onThreadOf<QString>(settings, [settings] { return settings->getInstallationUuid(true); })
        .value_or(QString());
}

// Replaces the whole entry, not a single field, so the last writer wins. Load the server shortly
// before changing and storing it.
bool SubscriptionController::store(const QString &serverId, const ApiV2ServerConfig &server)
{
    // Converted before the hand-over, so the lambda carries its own copy and does not depend on
    // the caller's server, which may be gone if it runs late.
    const QJsonObject json = server.toJson();
    SecureServersRepository *servers = m_servers;
    if (onThreadOf<bool>(servers, [servers, serverId, json] {
            return servers->editServer(serverId, json, ApiUtils::getConfigType(json));
        }).value_or(false))
        return true;
    logger.warning() << "SubscriptionController: the server could not be stored, id" << serverId;
    return false;
}

ErrorCode SubscriptionController::addServer(const QJsonObject &config, QString *newServerId)
{
    // The round trip through ApiV2ServerConfig brings a trial config, taken as it was received,
    // into the form in which the other methods store a server.
    const QJsonObject json = ApiV2ServerConfig::fromJson(config).toJson();
    SecureServersRepository *servers = m_servers;
    const QString id = onThreadOf<QString>(servers, [servers, json] {
                           // Looking the id up right after the insertion, on the same thread,
                           // shows whether the store really took the server. An empty id then
                           // stands for a refusal as well as for a timeout.
                           const QString added = servers->addServer(QString(), json, ApiUtils::getConfigType(json));
                           return servers->indexOfServer(added) >= 0 ? added : QString();
                       }).value_or(QString());
    if (id.isEmpty()) {
        logger.warning() << "SubscriptionController: the new gateway server was not stored";
        return ErrorCode::InternalError;
    }
    if (newServerId)
        *newServerId = id;
    return ErrorCode::NoError;
}

// ---------------------------------------------------------------------------
// Storing of a config reply

ErrorCode SubscriptionController::addServerFromReply(const QByteArray &reply, const QString &serviceType,
                                                     const QString &serviceProtocol, const QString &userCountryCode,
                                                     const ProtocolData &data, QString *newServerId)
{
    // The decoder fills this local server, which is stored only if decoding succeeded, so an
    // unusable reply adds no entry.
    ApiV2ServerConfig server;
    const ErrorCode code =
        GatewayConfigDecoding::newServerFromReply(reply, serviceType, serviceProtocol, userCountryCode, data, server);
    if (code != ErrorCode::NoError)
        return code;
    return addServer(server.toJson(), newServerId);
}

ErrorCode SubscriptionController::updateServerConfigFromReply(const QString &serverId, const QString &serviceProtocol,
                                                              const ProtocolData &data, const QByteArray &reply)
{
    // Read again after the request, so changes made while it ran are part of the base for the
    // refreshed server. If the server was removed meanwhile, the call ends with InternalError and
    // does not bring it back.
    const auto stored = apiServer(serverId);
    if (!stored)
        return ErrorCode::InternalError;
    ApiV2ServerConfig server;
    const ErrorCode code =
        GatewayConfigDecoding::refreshedServerFromReply(*stored, serviceProtocol, data, reply, server);
    if (code != ErrorCode::NoError)
        return code;
    // A failed write is reported as an error even though the gateway has already issued the
    // config.
    return store(serverId, server) ? ErrorCode::NoError : ErrorCode::InternalError;
}
