#pragma once

// The one client of the gateway HTTP API. A request's JSON travels in an
// envelope: a fresh AES-256 key and IV, encrypted with the gateway's RSA
// public key, and the payload encrypted with them (AES-256-CBC). The reply
// comes back encrypted with the same key. When the direct attempt looks
// blocked, the same encrypted request is resent through proxies whose base
// URLs come from encrypted list files on storage endpoints (cached per
// service type and country); the first good proxy becomes the process-wide
// selected proxy and from then on replaces the gateway endpoint.
//
// Make a controller per request (or short series). post() blocks: it waits
// in local event loops that hold back user input, each bounded by the
// request's timeout. While it waits other events run, so everything it
// needs is copied when it starts; when the controller is cancelled or
// destroyed meanwhile the running post ends at once with 1103. postAsync()
// never blocks; keep the controller alive (QSharedPointer captured in the
// continuation) until its future finishes. Destroying or cancelling the
// controller earlier finishes the future with 1103 and empty bytes.
//
// GUI thread only. Decrypted requests and replies are never logged.

#include "core/errorcodes.h"

#include <QByteArray>
#include <QFuture>
#include <QJsonObject>
#include <QList>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QObject>
#include <QSslError>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <utility>

class SecureAppSettingsRepository;

class GatewayController : public QObject
{
    Q_OBJECT

public:
    using Result = std::pair<tessaro::ErrorCode, QByteArray>;

    // One prepared request, reused unchanged for every resend through proxies.
    struct EncryptedRequest
    {
        QNetworkRequest request;
        QByteArray requestBody;
        QByteArray key;  // 32 bytes, AES-256 key
        QByteArray iv;   // 32 bytes; the first 16 are the CBC IV
        QByteArray salt; // 8 bytes, for the gateway only
        tessaro::ErrorCode errorCode = tessaro::ErrorCode::NoError;
    };

    GatewayController(const QString &endpoint, bool isDevEnvironment, int requestTimeoutMsecs,
                      bool isStrictKillSwitchEnabled, SecureAppSettingsRepository *settings, QObject *parent = nullptr);
    ~GatewayController() override;

    // Sends apiPayload to endpointTemplate ("%1v1/services": "%1" becomes the
    // base URL) and waits. responseBody gets the decrypted reply, or the raw
    // body when it did not decrypt; it is untouched when nothing was sent.
    tessaro::ErrorCode post(const QString &endpointTemplate, const QJsonObject &apiPayload, QByteArray &responseBody);

    // The same without blocking; the future finishes on the GUI thread with
    // the code and the reply bytes (decrypted, or raw for codes other than 0
    // and 1106; empty for 1105 and 1106).
    QFuture<Result> postAsync(const QString &endpointTemplate, const QJsonObject &apiPayload);

    // Ends every request of this controller now: replies in flight are
    // aborted, no further proxy is tried, post returns and futures finish
    // with 1103.
    void cancel();

    // The process-wide selected proxy base URL (empty when none), and its
    // reset (tests, and a change of gateway endpoint).
    static QString selectedProxy();
    static void resetSelectedProxy();

    // The AES-256-CBC decryption of body and true when it gives a non-empty
    // result; otherwise body itself and false.
    static std::pair<QByteArray, bool> tryDecryptReply(const QByteArray &body, const QByteArray &key,
                                                       const QByteArray &iv);
    // Whether a direct reply (one without TLS errors) is to be resent
    // through proxies.
    static bool shouldRetryViaProxy(QNetworkReply::NetworkError networkError, const QByteArray &replyBytes,
                                    bool decrypted);
    // "service_<type>_country_<code>": the cache entry of a proxy list.
    static QString proxyCacheKey(const QString &serviceType, const QString &userCountryCode);
    // Appends the storage file URLs of one list of storage base URLs.
    static void appendStorageFileUrls(QStringList &urls, const QStringList &baseUrls, const QString &serviceType,
                                      const QString &userCountryCode);
    // The list text of a storage file and whether it could be read: the
    // payload itself in the development environment, else the decryption of
    // its Base64 with the key and IV derived from the storage secret.
    static std::pair<QString, bool> decryptStoragePayload(const QByteArray &payload, bool isDevEnvironment);
    // The proxy list of a cached storage file (empty when there is none or
    // it does not decrypt).
    static QStringList getCachedProxyUrls(const QByteArray &cachedPayload, bool isDevEnvironment);
    static void shuffleProxyUrls(QStringList &urls);

private:
    struct Context;
    struct AsyncRequest;
    struct BlockingRun;
    using Sender = std::function<QNetworkReply *(const QString &url)>;
    using Judge = std::function<bool(QNetworkReply *reply, const QList<QSslError> &sslErrors)>;

    static EncryptedRequest prepareRequest(const Context &context, const QString &endpointTemplate,
                                           const QJsonObject &apiPayload);
    static void allowThroughKillSwitch(const QUrl &url);

    // Blocking fallback (post).
    static void retryViaProxies(const BlockingRun &run, const QString &endpointTemplate, const QString &serviceType,
                                const QString &userCountryCode, const Sender &sender, const Judge &judge);
    static bool sendViaProxy(const BlockingRun &run, const QString &endpointTemplate, const QString &proxyUrl,
                             const Sender &sender, const Judge &judge);
    static QStringList getProxyUrls(const BlockingRun &run, const QString &serviceType, const QString &userCountryCode);
    static QStringList storageUrls(bool isDevEnvironment, const QString &serviceType, const QString &userCountryCode);

    // Asynchronous fallback (postAsync): storage files, health checks, one
    // proxy.
    void startAsyncFallback(const std::shared_ptr<AsyncRequest> &request);
    void getProxyUrlsAsync(const std::shared_ptr<AsyncRequest> &request, int index);
    void checkProxyHealthAsync(const std::shared_ptr<AsyncRequest> &request, int index);
    void sendViaProxyAsync(const std::shared_ptr<AsyncRequest> &request, const QString &proxyUrl);

    std::shared_ptr<Context> m_context;
};
