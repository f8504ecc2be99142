#include "gateway/gatewaycontroller.h"

#include "core/configs/apiutils.h"
#include "core/ipc/ipcclient.h"
#include "core/ipc/ipcinterfaces.h"
#include "core/logging/logger.h"
#include "core/settings/secureappsettingsrepository.h"
#include "core/utils/cryptoutils.h"
#include "core/utils/networkutilities.h"
#include "gateway/applicationservices.h"
#include "gateway/gatewaybuildconfig.h"

#include <QCryptographicHash>
#include <QEventLoop>
#include <QHostAddress>
#include <QJsonArray>
#include <QJsonDocument>
#include <QMetaEnum>
#include <QNetworkAccessManager>
#include <QPointer>
#include <QPromise>
#include <QThreadPool>
#include <QTimer>
#include <QUuid>

#include <openssl/evp.h>
#include <openssl/rsa.h>

#include <algorithm>
#include <chrono>
#include <future>
#include <optional>
#include <random>

using tessaro::ErrorCode;

namespace {

Logger logger(QStringLiteral("GatewayController"));

constexpr int kKeySize = 32;
constexpr int kIvSize = 32;
constexpr int kSaltSize = 8;
constexpr int kStorageTimeoutMsecs = 3000;
constexpr int kHealthTimeoutMsecs = 1000;
constexpr int kKillSwitchWaitMsecs = 1000;
// Bound of the host-name lookup for the kill-switch allowance.
constexpr int kResolveTimeoutMsecs = 5000;
const QString kHealthPath = QStringLiteral("lmbd-health");

QString &selectedProxyUrl()
{
    static QString url;
    return url;
}

QString networkErrorName(QNetworkReply::NetworkError error)
{
    const char *name = QMetaEnum::fromType<QNetworkReply::NetworkError>().valueToKey(error);
    return name ? QString::fromLatin1(name) : QString::number(error);
}

// What post and the fallback keep of one finished reply.
struct ReplyData
{
    QByteArray body;
    QString errorString;
    QNetworkReply::NetworkError networkError = QNetworkReply::NoError;
    int httpStatus = 0;
    QByteArray bytes; // decrypted, or the raw body
    bool decrypted = false;
};

// Reads a finished reply (null: a reply that went away while waiting).
ReplyData readReply(QNetworkReply *reply, const QByteArray &key, const QByteArray &iv)
{
    ReplyData data;
    if (!reply) {
        data.networkError = QNetworkReply::OperationCanceledError;
        data.errorString = QStringLiteral("reply destroyed");
        return data;
    }
    data.body = reply->readAll();
    data.errorString = reply->errorString();
    data.networkError = reply->error();
    data.httpStatus = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    std::tie(data.bytes, data.decrypted) = GatewayController::tryDecryptReply(data.body, key, iv);
    return data;
}

// The outcome of a finished request (the bytes empty for 1106).
GatewayController::Result finalResult(const QList<QSslError> &sslErrors, const ReplyData &data)
{
    const ErrorCode code =
        ApiUtils::checkNetworkReplyErrors(sslErrors, data.errorString, data.networkError, data.httpStatus, data.bytes);
    if (code != ErrorCode::NoError)
        return {code, data.bytes};
    if (data.decrypted)
        return {ErrorCode::NoError, data.bytes};
    logger.error() << "error when decrypting the request body";
    return {ErrorCode::ApiConfigDecryptionError, {}};
}

// Aborts a reply that is still running twice its transfer timeout later: the
// transfer timeout restarts with every byte, so a peer that trickles could
// otherwise hold a request for ever.
void armDeadline(QNetworkReply *reply, int timeoutMsecs)
{
    QTimer::singleShot(2 * timeoutMsecs + 1000, reply, [reply] {
        if (!reply->isFinished())
            reply->abort();
    });
}

QNetworkRequest storageRequest(const QString &url, int timeoutMsecs)
{
    QNetworkRequest request{QUrl(url)};
    request.setTransferTimeout(timeoutMsecs);
    request.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/json"));
    return request;
}

// The proxy base URLs of a list text; nothing when the text is no JSON
// array. Entries that are not http or https URLs are skipped.
std::optional<QStringList> proxyUrlsFromListText(const QString &text)
{
    const QJsonDocument document = QJsonDocument::fromJson(text.toUtf8());
    if (!document.isArray())
        return std::nullopt;
    QStringList urls;
    for (const QJsonValue &value : document.array()) {
        const QString text = value.toString();
        const QUrl url(text, QUrl::StrictMode);
        const QString scheme = url.scheme().toLower();
        if (url.isValid() && !url.host().isEmpty() &&
            (scheme == QLatin1String("http") || scheme == QLatin1String("https"))) {
            urls.append(text);
        } else {
            logger.warning() << "GatewayController: skipping a proxy URL that is not an http or https URL:" << text;
        }
    }
    return urls;
}

} // namespace

// What a request needs of its controller, shared with the requests that run:
// a post that waits keeps it even when the controller goes away.
struct GatewayController::Context
{
    QString endpoint;
    bool isDevEnvironment = false;
    int requestTimeoutMsecs = 0;
    bool isStrictKillSwitchEnabled = false;
    QPointer<SecureAppSettingsRepository> settings;
    // Raised by cancel(); a blocking run stops when it changed.
    quint64 generation = 0;
    QList<QPointer<QNetworkReply>> replies;
    QList<std::weak_ptr<AsyncRequest>> asyncRequests;

    void track(QNetworkReply *reply)
    {
        replies.removeIf([](const QPointer<QNetworkReply> &p) { return !p || p->isFinished(); });
        replies.append(reply);
    }

    // Waits for reply in a local event loop that holds back user input;
    // bounded by armDeadline. Returns the reply, or null when it went away.
    QNetworkReply *waitFor(QNetworkReply *reply, int timeoutMsecs, QList<QSslError> *sslErrors)
    {
        QPointer<QNetworkReply> guard(reply);
        track(reply);
        armDeadline(reply, timeoutMsecs);
        QEventLoop loop;
        if (sslErrors) {
            QObject::connect(reply, &QNetworkReply::sslErrors, &loop,
                             [sslErrors](const QList<QSslError> &errors) { *sslErrors = errors; });
        }
        QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
        QObject::connect(reply, &QObject::destroyed, &loop, &QEventLoop::quit);
        if (!reply->isFinished())
            loop.exec(QEventLoop::ExcludeUserInputEvents);
        return guard.data();
    }
};

struct GatewayController::BlockingRun
{
    std::shared_ptr<Context> context;
    quint64 generation = 0;

    bool cancelled() const { return context->generation != generation; }
};

struct GatewayController::AsyncRequest
{
    QPromise<Result> promise;
    bool finished = false;
    EncryptedRequest request;
    QString endpointTemplate;
    QString serviceType;
    QString userCountryCode;
    QStringList storageUrls;
    QString cacheKey;
    QByteArray cachedPayload;
    QStringList proxyUrls;
    QList<QSslError> sslErrors;

    void finish(const Result &result)
    {
        if (finished)
            return;
        finished = true;
        promise.addResult(result);
        promise.finish();
    }

    // A request dropped unanswered (its controller went away) still ends.
    ~AsyncRequest() { finish({ErrorCode::ApiConfigTimeoutError, {}}); }
};

GatewayController::GatewayController(const QString &endpoint, bool isDevEnvironment, int requestTimeoutMsecs,
                                     bool isStrictKillSwitchEnabled, SecureAppSettingsRepository *settings,
                                     QObject *parent)
    : QObject(parent), m_context(std::make_shared<Context>())
{
    m_context->endpoint = endpoint;
    m_context->isDevEnvironment = isDevEnvironment;
    m_context->requestTimeoutMsecs = requestTimeoutMsecs;
    m_context->isStrictKillSwitchEnabled = isStrictKillSwitchEnabled;
    m_context->settings = settings;
}

GatewayController::~GatewayController()
{
    cancel();
}

void GatewayController::cancel()
{
    ++m_context->generation;
    const QList<std::weak_ptr<AsyncRequest>> requests = std::exchange(m_context->asyncRequests, {});
    for (const std::weak_ptr<AsyncRequest> &weak : requests) {
        if (const std::shared_ptr<AsyncRequest> request = weak.lock())
            request->finish({ErrorCode::ApiConfigTimeoutError, {}});
    }
    const QList<QPointer<QNetworkReply>> replies = m_context->replies;
    for (const QPointer<QNetworkReply> &reply : replies) {
        if (reply && !reply->isFinished())
            reply->abort();
    }
}

QString GatewayController::selectedProxy()
{
    return selectedProxyUrl();
}

void GatewayController::resetSelectedProxy()
{
    selectedProxyUrl().clear();
}

GatewayController::EncryptedRequest GatewayController::prepareRequest(const Context &context,
                                                                      const QString &endpointTemplate,
                                                                      const QJsonObject &apiPayload)
{
    EncryptedRequest result;
    result.request.setTransferTimeout(context.requestTimeoutMsecs);
    result.request.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/json"));
    result.request.setRawHeader("X-Client-Request-ID", QUuid::createUuid().toByteArray(QUuid::WithoutBraces));

    const QString base = selectedProxyUrl().isEmpty() ? context.endpoint : selectedProxyUrl();
    result.request.setUrl(QUrl(endpointTemplate.arg(base), QUrl::TolerantMode));

    // Copied before the service call below, which waits.
    const bool strictKillSwitch = context.isStrictKillSwitchEnabled;
    const QByteArray publicKeyPem = GatewayBuildConfig::current().publicKeyPem;
    if (strictKillSwitch)
        allowThroughKillSwitch(result.request.url());

    result.key = CryptoUtils::generateRandomBytes(kKeySize);
    result.iv = CryptoUtils::generateRandomBytes(kIvSize);
    result.salt = CryptoUtils::generateRandomBytes(kSaltSize);

    const QJsonObject keyDocument{
        {QStringLiteral("aes_key"), QString::fromLatin1(result.key.toBase64())},
        {QStringLiteral("aes_iv"), QString::fromLatin1(result.iv.toBase64())},
        {QStringLiteral("aes_salt"), QString::fromLatin1(result.salt.toBase64())},
    };

    EVP_PKEY *publicKey = CryptoUtils::loadPublicKeyFromPem(publicKeyPem);
    if (!publicKey) {
        logger.error() << "error loading public key from environment variables";
        result.errorCode = ErrorCode::ApiMissingTgwPublicKey;
        return result;
    }
    QByteArray encryptedKey;
    QByteArray encryptedPayload;
    if (result.key.size() == kKeySize && result.iv.size() == kIvSize && result.salt.size() == kSaltSize) {
        encryptedKey = CryptoUtils::rsaEncrypt(QJsonDocument(keyDocument).toJson(), publicKey, RSA_PKCS1_PADDING);
        encryptedPayload = CryptoUtils::encryptAes256Cbc(QJsonDocument(apiPayload).toJson(), result.key, result.iv);
    }
    EVP_PKEY_free(publicKey);
    if (encryptedKey.isEmpty() || encryptedPayload.isEmpty()) {
        logger.error() << "error when encrypting the request body";
        result.errorCode = ErrorCode::ApiConfigDecryptionError;
        return result;
    }

    const QJsonObject body{
        {QStringLiteral("key_payload"), QString::fromLatin1(encryptedKey.toBase64())},
        {QStringLiteral("api_payload"), QString::fromLatin1(encryptedPayload.toBase64())},
    };
    result.requestBody = QJsonDocument(body).toJson();
    return result;
}

void GatewayController::allowThroughKillSwitch(const QUrl &url)
{
    const QString host = url.host(QUrl::FullyDecoded);
    QString address;
    if (!QHostAddress(host).isNull()) {
        address = host;
    } else if (!host.isEmpty()) {
        // The lookup runs on the pool so that a resolver that hangs cannot
        // hold the caller longer than the bound.
        auto promise = std::make_shared<std::promise<QString>>();
        std::future<QString> future = promise->get_future();
        QThreadPool::globalInstance()->start(
            [promise, host] { promise->set_value(NetworkUtilities::resolveHostAddress(host)); });
        if (future.wait_for(std::chrono::milliseconds(kResolveTimeoutMsecs)) == std::future_status::ready)
            address = future.get();
        else
            logger.warning() << "GatewayController::prepareRequest(): the gateway host name lookup did not finish";
    }
    if (address.isEmpty())
        return;

    IpcClient::withInterface([&address](const QSharedPointer<IpcInterfaceReplica> &iface) {
        QRemoteObjectPendingReply<bool> reply = iface->addKillSwitchAllowedRange(QStringList{address});
        if (!reply.waitForFinished(kKillSwitchWaitMsecs) || reply.error() != QRemoteObjectPendingCall::NoError ||
            !reply.returnValue()) {
            logger.warning()
                << "GatewayController::prepareRequest(): Failed to execute remote addKillSwitchAllowedRange call";
        }
    });
}

std::pair<QByteArray, bool> GatewayController::tryDecryptReply(const QByteArray &body, const QByteArray &key,
                                                               const QByteArray &iv)
{
    if (!body.isEmpty()) {
        const QByteArray decrypted = CryptoUtils::decryptAes256Cbc(body, key, iv);
        if (!decrypted.isEmpty())
            return {decrypted, true};
    }
    return {body, false};
}

bool GatewayController::shouldRetryViaProxy(QNetworkReply::NetworkError networkError, const QByteArray &replyBytes,
                                            bool decrypted)
{
    if (!decrypted) {
        logger.debug() << "failed to decrypt the data";
        return true;
    }
    if (networkError == QNetworkReply::TimeoutError || networkError == QNetworkReply::OperationCanceledError) {
        logger.debug() << "timeout occurred";
        logger.debug() << networkErrorName(networkError);
        return true;
    }
    if (replyBytes.contains("html")) {
        logger.debug() << "the response contains an html tag";
        return true;
    }

    const QJsonObject reply = QJsonDocument::fromJson(replyBytes).object();
    const int httpStatus = reply.value(QLatin1String("http_status")).toInt(-1);
    const QString message = reply.value(QLatin1String("message")).toString().trimmed();
    const auto retryLogged = [networkError] {
        logger.debug() << "retry via proxy:" << networkErrorName(networkError);
        return true;
    };

    switch (httpStatus) {
    case 402:
    case 408:
    case 409:
        return false;
    case 404: {
        static const char *const kFinal[] = {"No active configuration found for", "No non-revoked public key found for",
                                             "Account not found.", "QR session not found", "Session not found"};
        for (const char *text : kFinal) {
            if (replyBytes.contains(text))
                return false;
        }
        return retryLogged();
    }
    case 422:
        if (message == QLatin1String("Failed to retrieve subscription information. Is it activated?"))
            return false;
        return true;
    case 501:
        if (replyBytes.contains("client version update is required"))
            return false;
        return retryLogged();
    default:
        if (networkError != QNetworkReply::NoError)
            return retryLogged();
        return false;
    }
}

QString GatewayController::proxyCacheKey(const QString &serviceType, const QString &userCountryCode)
{
    return QStringLiteral("service_%1_country_%2").arg(serviceType, userCountryCode);
}

void GatewayController::appendStorageFileUrls(QStringList &urls, const QStringList &baseUrls,
                                              const QString &serviceType, const QString &userCountryCode)
{
    if (!serviceType.isEmpty()) {
        const QByteArray name = QStringLiteral("endpoints-%1-%2").arg(serviceType, userCountryCode).toUtf8();
        const QString file =
            QString::fromLatin1(name.toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals)) +
            QStringLiteral(".json");
        for (const QString &base : baseUrls)
            urls.append(base + file);
    }
    for (const QString &base : baseUrls)
        urls.append(base + QStringLiteral("endpoints.json"));
}

std::pair<QString, bool> GatewayController::decryptStoragePayload(const QByteArray &payload, bool isDevEnvironment)
{
    if (isDevEnvironment)
        return {QString::fromUtf8(payload), true};
    const QByteArray digest =
        QCryptographicHash::hash(GatewayBuildConfig::current().storageSecret.toUtf8(), QCryptographicHash::Sha512);
    const QByteArray key = digest.left(32);
    const QByteArray iv = digest.mid(32, 16);
    const QByteArray ciphertext = QByteArray::fromBase64(payload);
    if (ciphertext.isEmpty())
        return {};
    const QByteArray text = CryptoUtils::decryptAes256Cbc(ciphertext, key, iv);
    return {QString::fromUtf8(text), !text.isEmpty()};
}

QStringList GatewayController::getCachedProxyUrls(const QByteArray &cachedPayload, bool isDevEnvironment)
{
    if (cachedPayload.isEmpty())
        return {};
    const auto [text, ok] = decryptStoragePayload(cachedPayload, isDevEnvironment);
    const std::optional<QStringList> urls = ok ? proxyUrlsFromListText(text) : std::nullopt;
    if (!urls) {
        logger.error() << "error decrypting cached proxy urls payload";
        return {};
    }
    return *urls;
}

void GatewayController::shuffleProxyUrls(QStringList &urls)
{
    std::random_device device;
    std::mt19937 generator(device());
    std::shuffle(urls.begin(), urls.end(), generator);
}

QStringList GatewayController::storageUrls(bool isDevEnvironment, const QString &serviceType,
                                           const QString &userCountryCode)
{
    const GatewayBuildConfig build = GatewayBuildConfig::current();
    const QStringList lists = isDevEnvironment ? QStringList{build.devStorageEndpoints}
                                               : QStringList{build.storageEndpoints, build.storageEndpoints2};
    QStringList urls;
    for (const QString &list : lists) {
        QStringList baseUrls = GatewayBuildConfig::splitEndpointList(list);
        shuffleProxyUrls(baseUrls);
        appendStorageFileUrls(urls, baseUrls, serviceType, userCountryCode);
    }
    return urls;
}

// ---- blocking form ----

ErrorCode GatewayController::post(const QString &endpointTemplate, const QJsonObject &apiPayload,
                                  QByteArray &responseBody)
{
    // From here on only run (and locals) are used: the waits below let other
    // code run, which may cancel or even delete this controller.
    const BlockingRun run{m_context, m_context->generation};
    Context &context = *run.context;

    const EncryptedRequest request = prepareRequest(context, endpointTemplate, apiPayload);
    if (request.errorCode != ErrorCode::NoError)
        return request.errorCode;
    if (run.cancelled())
        return ErrorCode::ApiConfigTimeoutError;

    QNetworkAccessManager *manager = ApplicationServices::networkManager();
    if (!manager)
        return ErrorCode::ApiConfigDownloadError;

    QList<QSslError> sslErrors;
    QNetworkReply *reply =
        context.waitFor(manager->post(request.request, request.requestBody), context.requestTimeoutMsecs, &sslErrors);
    ReplyData result = readReply(reply, request.key, request.iv);
    if (reply)
        reply->deleteLater();

    if (!run.cancelled() && sslErrors.isEmpty() &&
        shouldRetryViaProxy(result.networkError, result.bytes, result.decrypted)) {
        const QString serviceType = apiPayload.value(QLatin1String("service_type")).toString();
        const QString userCountryCode = apiPayload.value(QLatin1String("user_country_code")).toString();

        const Sender sender = [&request](const QString &url) -> QNetworkReply * {
            QNetworkAccessManager *manager = ApplicationServices::networkManager();
            if (!manager)
                return nullptr;
            QNetworkRequest proxied = request.request;
            proxied.setUrl(QUrl(url, QUrl::TolerantMode));
            return manager->post(proxied, request.requestBody);
        };
        const Judge judge = [&](QNetworkReply *proxyReply, const QList<QSslError> &proxySslErrors) {
            result = readReply(proxyReply, request.key, request.iv);
            if (sslErrors.isEmpty() && !shouldRetryViaProxy(result.networkError, result.bytes, result.decrypted))
                return true;
            sslErrors = proxySslErrors;
            return false;
        };
        retryViaProxies(run, endpointTemplate, serviceType, userCountryCode, sender, judge);
    }

    responseBody = result.bytes;
    if (run.cancelled())
        return ErrorCode::ApiConfigTimeoutError;
    const ErrorCode code = ApiUtils::checkNetworkReplyErrors(sslErrors, result.errorString, result.networkError,
                                                             result.httpStatus, result.bytes);
    if (code != ErrorCode::NoError)
        return code;
    if (result.decrypted)
        return ErrorCode::NoError;
    logger.error() << "error when decrypting the request body";
    return ErrorCode::ApiConfigDecryptionError;
}

void GatewayController::retryViaProxies(const BlockingRun &run, const QString &endpointTemplate,
                                        const QString &serviceType, const QString &userCountryCode,
                                        const Sender &sender, const Judge &judge)
{
    QStringList proxyUrls = getProxyUrls(run, serviceType, userCountryCode);
    shuffleProxyUrls(proxyUrls);

    if (selectedProxyUrl().isEmpty()) {
        for (const QString &proxyUrl : std::as_const(proxyUrls)) {
            QNetworkAccessManager *manager = ApplicationServices::networkManager();
            if (run.cancelled() || !manager)
                return;
            QNetworkReply *reply =
                run.context->waitFor(manager->get(storageRequest(proxyUrl + kHealthPath, kHealthTimeoutMsecs)),
                                     kHealthTimeoutMsecs, nullptr);
            const bool healthy = reply && reply->error() == QNetworkReply::NoError;
            if (reply)
                reply->deleteLater();
            if (healthy) {
                selectedProxyUrl() = proxyUrl;
                break;
            }
        }
    }

    const QString selected = selectedProxyUrl();
    if (!selected.isEmpty() && sendViaProxy(run, endpointTemplate, selected, sender, judge))
        return;

    for (const QString &proxyUrl : std::as_const(proxyUrls)) {
        if (run.cancelled())
            return;
        if (sendViaProxy(run, endpointTemplate, proxyUrl, sender, judge)) {
            selectedProxyUrl() = proxyUrl;
            return;
        }
    }
}

bool GatewayController::sendViaProxy(const BlockingRun &run, const QString &endpointTemplate, const QString &proxyUrl,
                                     const Sender &sender, const Judge &judge)
{
    if (run.cancelled())
        return false;
    logger.debug() << "go to the next proxy endpoint";
    QNetworkReply *reply = sender(endpointTemplate.arg(proxyUrl));
    if (!reply)
        return false;
    QList<QSslError> sslErrors;
    reply = run.context->waitFor(reply, run.context->requestTimeoutMsecs, &sslErrors);
    const bool accepted = judge(reply, sslErrors);
    if (reply)
        reply->deleteLater();
    return accepted;
}

QStringList GatewayController::getProxyUrls(const BlockingRun &run, const QString &serviceType,
                                            const QString &userCountryCode)
{
    Context &context = *run.context;
    const bool isDev = context.isDevEnvironment;
    const QStringList urls = storageUrls(isDev, serviceType, userCountryCode);
    const QString cacheKey = proxyCacheKey(serviceType, userCountryCode);
    const QByteArray cachedPayload = context.settings ? context.settings->getProxyUrls(cacheKey) : QByteArray();

    if (urls.isEmpty()) {
        logger.debug() << "empty storage endpoint list";
        return getCachedProxyUrls(cachedPayload, isDev);
    }

    for (const QString &url : urls) {
        QNetworkAccessManager *manager = ApplicationServices::networkManager();
        if (run.cancelled() || !manager)
            return {};
        QNetworkReply *reply =
            context.waitFor(manager->get(storageRequest(url, kStorageTimeoutMsecs)), kStorageTimeoutMsecs, nullptr);
        if (!reply)
            continue;
        reply->deleteLater();
        if (reply->error() != QNetworkReply::NoError) {
            logger.debug() << networkErrorName(reply->error())
                           << reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt()
                           << "go to the next storage endpoint";
            continue;
        }
        const QByteArray body = reply->readAll();
        const auto [text, ok] = decryptStoragePayload(body, isDev);
        const std::optional<QStringList> proxyUrls = ok ? proxyUrlsFromListText(text) : std::nullopt;
        if (proxyUrls) {
            if (context.settings)
                context.settings->setProxyUrls(cacheKey, body);
            return *proxyUrls;
        }
        logger.error() << "error loading private key from environment variables or decrypting payload" << body;
    }
    return getCachedProxyUrls(cachedPayload, isDev);
}

// ---- asynchronous form ----

QFuture<GatewayController::Result> GatewayController::postAsync(const QString &endpointTemplate,
                                                                const QJsonObject &apiPayload)
{
    auto request = std::make_shared<AsyncRequest>();
    request->promise.start();
    QFuture<Result> future = request->promise.future();
    m_context->asyncRequests.removeIf([](const std::weak_ptr<AsyncRequest> &weak) { return weak.expired(); });
    m_context->asyncRequests.append(request);

    // The kill-switch allowance may wait for the service and let other code
    // run meanwhile.
    QPointer<GatewayController> self(this);
    const std::shared_ptr<Context> context = m_context;
    request->request = prepareRequest(*context, endpointTemplate, apiPayload);
    if (!self || request->finished)
        return future;
    if (request->request.errorCode != ErrorCode::NoError) {
        request->finish({request->request.errorCode, {}});
        return future;
    }
    request->endpointTemplate = endpointTemplate;
    request->serviceType = apiPayload.value(QLatin1String("service_type")).toString();
    request->userCountryCode = apiPayload.value(QLatin1String("user_country_code")).toString();

    QNetworkAccessManager *manager = ApplicationServices::networkManager();
    if (!manager) {
        request->finish({ErrorCode::ApiConfigDownloadError, {}});
        return future;
    }
    QNetworkReply *reply = manager->post(request->request.request, request->request.requestBody);
    context->track(reply);
    armDeadline(reply, context->requestTimeoutMsecs);
    connect(reply, &QNetworkReply::finished, reply, &QObject::deleteLater);
    connect(reply, &QNetworkReply::sslErrors, this,
            [request](const QList<QSslError> &errors) { request->sslErrors = errors; });
    connect(reply, &QNetworkReply::finished, this, [this, request, reply] {
        const ReplyData data = readReply(reply, request->request.key, request->request.iv);
        if (request->finished)
            return;
        if (request->sslErrors.isEmpty() && shouldRetryViaProxy(data.networkError, data.bytes, data.decrypted)) {
            startAsyncFallback(request);
            return;
        }
        request->finish(finalResult(request->sslErrors, data));
    });
    return future;
}

void GatewayController::startAsyncFallback(const std::shared_ptr<AsyncRequest> &request)
{
    const bool isDev = m_context->isDevEnvironment;
    request->storageUrls = storageUrls(isDev, request->serviceType, request->userCountryCode);
    request->cacheKey = proxyCacheKey(request->serviceType, request->userCountryCode);
    request->cachedPayload = m_context->settings ? m_context->settings->getProxyUrls(request->cacheKey) : QByteArray();
    getProxyUrlsAsync(request, 0);
}

void GatewayController::getProxyUrlsAsync(const std::shared_ptr<AsyncRequest> &request, int index)
{
    if (request->finished)
        return;
    const bool isDev = m_context->isDevEnvironment;
    if (index >= request->storageUrls.size()) {
        request->proxyUrls = getCachedProxyUrls(request->cachedPayload, isDev);
        shuffleProxyUrls(request->proxyUrls);
        checkProxyHealthAsync(request, 0);
        return;
    }
    QNetworkAccessManager *manager = ApplicationServices::networkManager();
    if (!manager) {
        request->finish({ErrorCode::ApiConfigDownloadError, {}});
        return;
    }
    QNetworkReply *reply = manager->get(storageRequest(request->storageUrls.at(index), kStorageTimeoutMsecs));
    m_context->track(reply);
    armDeadline(reply, kStorageTimeoutMsecs);
    connect(reply, &QNetworkReply::finished, reply, &QObject::deleteLater);
    connect(reply, &QNetworkReply::finished, this, [this, request, reply, index, isDev] {
        if (request->finished)
            return;
        const auto next = [this, request, index] {
            QMetaObject::invokeMethod(
                this, [this, request, index] { getProxyUrlsAsync(request, index + 1); }, Qt::QueuedConnection);
        };
        if (reply->error() != QNetworkReply::NoError) {
            logger.debug() << reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt()
                           << "go to the next storage endpoint";
            next();
            return;
        }
        const QByteArray body = reply->readAll();
        const auto [text, ok] = decryptStoragePayload(body, isDev);
        const std::optional<QStringList> proxyUrls = ok ? proxyUrlsFromListText(text) : std::nullopt;
        if (!proxyUrls) {
            logger.error() << "error decrypting payload";
            next();
            return;
        }
        if (m_context->settings)
            m_context->settings->setProxyUrls(request->cacheKey, body);
        request->proxyUrls = *proxyUrls;
        shuffleProxyUrls(request->proxyUrls);
        checkProxyHealthAsync(request, 0);
    });
}

void GatewayController::checkProxyHealthAsync(const std::shared_ptr<AsyncRequest> &request, int index)
{
    if (request->finished)
        return;
    if (index >= request->proxyUrls.size()) {
        sendViaProxyAsync(request, QString());
        return;
    }
    QNetworkAccessManager *manager = ApplicationServices::networkManager();
    if (!manager) {
        request->finish({ErrorCode::ApiConfigDownloadError, {}});
        return;
    }
    const QString proxyUrl = request->proxyUrls.at(index);
    QNetworkReply *reply = manager->get(storageRequest(proxyUrl + kHealthPath, kHealthTimeoutMsecs));
    m_context->track(reply);
    armDeadline(reply, kHealthTimeoutMsecs);
    connect(reply, &QNetworkReply::finished, reply, &QObject::deleteLater);
    connect(reply, &QNetworkReply::finished, this, [this, request, reply, index, proxyUrl] {
        if (request->finished)
            return;
        if (reply->error() != QNetworkReply::NoError) {
            logger.debug() << "go to the next proxy endpoint";
            QMetaObject::invokeMethod(
                this, [this, request, index] { checkProxyHealthAsync(request, index + 1); }, Qt::QueuedConnection);
            return;
        }
        selectedProxyUrl() = proxyUrl;
        sendViaProxyAsync(request, proxyUrl);
    });
}

void GatewayController::sendViaProxyAsync(const std::shared_ptr<AsyncRequest> &request, const QString &proxyUrl)
{
    if (request->finished)
        return;
    if (proxyUrl.isEmpty()) {
        ReplyData data;
        data.networkError = QNetworkReply::InternalServerError;
        data.errorString = QStringLiteral("empty proxy url");
        request->finish(finalResult({}, data));
        return;
    }
    QNetworkAccessManager *manager = ApplicationServices::networkManager();
    if (!manager) {
        request->finish({ErrorCode::ApiConfigDownloadError, {}});
        return;
    }
    QNetworkRequest proxied = request->request.request;
    proxied.setUrl(QUrl(request->endpointTemplate.arg(proxyUrl), QUrl::TolerantMode));
    request->sslErrors.clear();
    QNetworkReply *reply = manager->post(proxied, request->request.requestBody);
    m_context->track(reply);
    armDeadline(reply, m_context->requestTimeoutMsecs);
    connect(reply, &QNetworkReply::finished, reply, &QObject::deleteLater);
    connect(reply, &QNetworkReply::sslErrors, this,
            [request](const QList<QSslError> &errors) { request->sslErrors = errors; });
    connect(reply, &QNetworkReply::finished, this, [request, reply] {
        const ReplyData data = readReply(reply, request->request.key, request->request.iv);
        request->finish(finalResult(request->sslErrors, data));
    });
}
