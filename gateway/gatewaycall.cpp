/*
 * Carries one gateway request from sending to a single result delivered through a future. The
 * request goes to the remembered proxy or, without one, to the configured endpoint. When the reply
 * calls for a retry, a proxy list is fetched from storage, or taken from the cache if that fails,
 * and the same prepared body is sent through proxies as the chosen road dictates. Each network
 * step continues in a callback, and m_finished keeps late callbacks from going on. Every ending
 * meets in finish(), which schedules the object's deletion, so the object must live on the heap.
 */
#include "gateway/gatewaycall.h"

#include "core/logging/logger.h"
#include "core/settings/secureappsettingsrepository.h"
#include "gateway/applicationservices.h"
#include "gateway/gatewayproxyfallback.h"
#include "gateway/killswitchallowance.h"
#include "gateway/replylimits.h"

#include <QCoreApplication>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QThreadPool>
#include <QUrl>

using tessaro::ErrorCode;
namespace Fallback = GatewayProxyFallback;

namespace {

Logger logger(QStringLiteral("GatewayController"));

// The transfer timeout restarts with every byte, so a peer that trickles
// could hold a reply for ever: each reply is also aborted this long after
// it was sent.
int replyDeadline(int timeoutMsecs)
{
    // A timeout of 10000 ms gives a limit of 21000 ms for the whole reply.
    return 2 * timeoutMsecs + 1000;
}

// The threads that decrypt replies: a pool of their own, so that long work
// on the global pool (server operations) never holds a reply back. It goes
// with the application object.
QThreadPool *decryptionPool()
{
    // The QPointer becomes null once the application object has deleted the pool, so no stale
    // pointer is returned.
    static QPointer<QThreadPool> pool;
    if (!pool) {
        pool = new QThreadPool(QCoreApplication::instance());
        pool->setMaxThreadCount(2);
    }
    return pool;
}

// A GET of the fallback (storage file, health check) that did not succeed;
// a redirect is never followed and counts as a failure.
bool getFailed(QNetworkReply *reply)
{
    // With redirects handled manually, a 3xx reply can finish without a network error, so the
    // error code alone would let it pass as success.
    return reply->error() != QNetworkReply::NoError || GatewayReplyData::isRedirect(reply);
}

} // namespace

GatewayCall::GatewayCall(const Options &options, const QString &endpointTemplate, const QJsonObject &apiPayload)
    : m_options(options), m_endpointTemplate(endpointTemplate), m_apiPayload(apiPayload)
{
    m_serviceType = apiPayload.value(QLatin1String("service_type")).toString();
    m_userCountryCode = apiPayload.value(QLatin1String("user_country_code")).toString();
    m_promise.start();
    // The future is taken here, before start(), because start() can finish at once and schedule
    // this object's deletion.
    m_future = m_promise.future();
    m_deadline.setSingleShot(true);
    m_deadline.setTimerType(Qt::PreciseTimer);
    connect(&m_deadline, &QTimer::timeout, this, [this] {
        logger.warning() << "GatewayController: the request ran past its overall deadline of" << m_options.deadlineMsecs
                         << "ms";
        finish({ErrorCode::ApiConfigTimeoutError, {}});
    });
}

GatewayCall::~GatewayCall()
{
    // A request dropped unanswered still ends.
    finish({ErrorCode::ApiConfigTimeoutError, {}});
}

void GatewayCall::start()
{
    // A proxy that worked for an earlier call replaces the configured endpoint, so even the
    // "direct" request may go through a proxy.
    const QString selected = Fallback::selectedProxy();
    const QString base = selected.isEmpty() ? m_options.endpoint : selected;
    const QUrl url(m_endpointTemplate.arg(base), QUrl::TolerantMode);
    m_envelope = GatewayEnvelope::prepare(url, m_options.requestTimeoutMsecs, m_apiPayload);
    if (m_envelope.errorCode != ErrorCode::NoError) {
        finish({m_envelope.errorCode, {}});
        return;
    }
    // One timer spans the kill switch step, the direct request and the whole fallback. Zero or
    // less means no overall limit, leaving only the limits of each reply.
    if (m_options.deadlineMsecs > 0)
        m_deadline.start(m_options.deadlineMsecs);
    // The allowance must be in place before the request leaves, so sending waits for its callback.
    if (m_options.isStrictKillSwitchEnabled)
        KillSwitchAllowance::allow(url, this, [this] { sendDirect(); });
    else
        sendDirect();
}

void GatewayCall::cancel()
{
    finish({ErrorCode::ApiConfigTimeoutError, {}});
}

// Issues one request and passes the finished reply to the handler, unless the call has ended by
// then. A POST reuses the prepared envelope; a GET is a storage or health request. The reply
// belongs to this method, which schedules its deletion before the handler runs, so a handler must
// take what it needs from it before returning to the event loop.
QNetworkReply *GatewayCall::send(const QString &url, bool isPost, int timeoutMsecs, const ReplyHandler &handler)
{
    QNetworkAccessManager *manager = ApplicationServices::networkManager();
    if (!manager) {
        finish({ErrorCode::ApiConfigDownloadError, {}});
        return nullptr;
    }
    QNetworkReply *reply = nullptr;
    if (isPost) {
        // Only the address changes between attempts. Body, key and iv stay those of the envelope,
        // which is why readReply() can decrypt a reply from whichever proxy answered.
        QNetworkRequest request = m_envelope.request;
        request.setUrl(QUrl(url, QUrl::TolerantMode));
        request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
        reply = manager->post(request, m_envelope.requestBody);
        m_sent = true;
    } else {
        QNetworkRequest request{QUrl(url)};
        request.setTransferTimeout(timeoutMsecs);
        request.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/json"));
        // A request never leaves the host it was sent to.
        request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
        reply = manager->get(request);
    }
    // Replies deleted since the last request leave null pointers behind; dropping them keeps the
    // list from growing with each attempt.
    m_replies.removeIf([](const QPointer<QNetworkReply> &p) { return !p; });
    m_replies.append(reply);

    // TLS errors arrive in a signal of their own before the reply finishes. The shared list keeps
    // them until the finished handler reads them.
    auto sslErrors = std::make_shared<QList<QSslError>>();
    connect(reply, &QNetworkReply::sslErrors, this,
            [sslErrors](const QList<QSslError> &errors) { *sslErrors = errors; });
    ReplyLimits::limitDuration(reply, replyDeadline(timeoutMsecs));
    ReplyLimits::limitSize(reply, isPost ? GatewayReplyData::kMaxReplySize : Fallback::kMaxStorageFileSize);
    connect(reply, &QNetworkReply::finished, this, [this, reply, sslErrors, handler] {
        reply->deleteLater();
        if (!m_finished)
            handler(reply, *sslErrors);
    });
    return reply;
}

void GatewayCall::readReply(QNetworkReply *reply, const std::function<void(const GatewayReplyData &data)> &next)
{
    // Decryption and the check of the decrypted text take a while for a
    // large reply: never on the GUI thread.
    auto promise = std::make_shared<QPromise<GatewayReplyData>>();
    QFuture<GatewayReplyData> decrypted = promise->future();
    promise->start();
    // The reply's data is extracted here, on the calling thread, because a QNetworkReply must not
    // be used from a pool thread. The task owns copies of the key, iv and shape and never touches
    // this object, so it can outlive the call.
    decryptionPool()->start(
        [promise, data = GatewayReplyData::read(reply), key = m_envelope.key, iv = m_envelope.iv,
         shape = m_options.replyShape]() mutable {
            data.decrypt(key, iv, shape);
            promise->addResult(std::move(data));
            promise->finish();
        });
    // The continuation runs in this object's thread and is dropped if the object is gone. The
    // deadline may have passed during decryption, hence the second look at m_finished.
    decrypted.then(this, [this, next](const GatewayReplyData &data) {
        if (!m_finished)
            next(data);
    });
}

void GatewayCall::sendDirect()
{
    // The deadline or cancel() may have ended the call while the kill switch allowance was
    // pending.
    if (m_finished)
        return;
    send(m_envelope.request.url().toString(), true, m_options.requestTimeoutMsecs,
         [this](QNetworkReply *reply, const QList<QSslError> &sslErrors) {
             readReply(reply, [this, sslErrors](const GatewayReplyData &data) {
                 m_last = data;
                 m_sslErrors = sslErrors;
                 // TLS errors end the call with this reply; only a reply without them may lead to
                 // the proxies.
                 if (sslErrors.isEmpty() &&
                     Fallback::shouldRetryViaProxy(m_last.networkError, m_last.bytes, m_last.decrypted)) {
                     startFallback();
                     return;
                 }
                 finishWith(m_last, sslErrors);
             });
         });
}

void GatewayCall::startFallback()
{
    const bool isDev = m_options.isDevEnvironment;
    m_storageUrls = Fallback::storageUrls(isDev, m_serviceType, m_userCountryCode);
    m_cacheKey = Fallback::proxyCacheKey(m_serviceType, m_userCountryCode);
    // Without a settings store the cached payload is empty. It is read now but used only when no
    // storage file gives a list.
    m_cachedPayload = m_options.settings ? m_options.settings->getProxyUrls(m_cacheKey) : QByteArray();
    if (m_storageUrls.isEmpty())
        logger.debug() << "empty storage endpoint list";
    fetchStorage(0);
}

void GatewayCall::fetchStorage(int index)
{
    // Reached when each storage address has failed, or at once when there are none.
    if (index >= m_storageUrls.size()) {
        proxiesFound(Fallback::getCachedProxyUrls(m_cachedPayload, m_options.isDevEnvironment));
        return;
    }
    send(m_storageUrls.at(index), false, Fallback::kStorageTimeoutMsecs,
         [this, index](QNetworkReply *reply, const QList<QSslError> &) {
             if (getFailed(reply)) {
                 logger.debug() << Fallback::networkErrorName(reply->error())
                                << reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt()
                                << "go to the next storage endpoint";
                 fetchStorage(index + 1);
                 return;
             }
             const QByteArray body = reply->readAll();
             const std::optional<QStringList> urls =
                 Fallback::proxyUrlsFromStorageFile(body, m_options.isDevEnvironment);
             // No value means the file could not be read, so the next address is tried. An empty
             // list is still a value and ends the search.
             if (!urls) {
                 logger.error() << "error decrypting payload";
                 fetchStorage(index + 1);
                 return;
             }
             // The body is cached as received, not as the decoded list, and only after it has
             // proved readable, so a bad file never replaces a good cached one.
             if (m_options.settings)
                 m_options.settings->setProxyUrls(m_cacheKey, body);
             proxiesFound(*urls);
         });
}

void GatewayCall::proxiesFound(QStringList proxyUrls)
{
    Fallback::shuffleProxyUrls(proxyUrls);
    m_proxyUrls = proxyUrls;

    // This road commits to the first proxy passing the health check and returns its reply whatever
    // it holds. With none healthy, a made-up server error becomes the result in place of the
    // direct reply.
    if (m_options.road == Road::FirstHealthyProxy) {
        checkHealth(0, [this](const QString &healthy) {
            if (healthy.isEmpty()) {
                GatewayReplyData none;
                none.networkError = QNetworkReply::InternalServerError;
                none.errorString = QStringLiteral("empty proxy url");
                finishWith(none, {});
                return;
            }
            Fallback::setSelectedProxy(healthy);
            sendViaProxy(healthy, [this](bool) { finishWith(m_last, m_sslErrors); });
        });
        return;
    }

    // The selected proxy gets the first try and the list follows if its reply is rejected. The
    // lambda is copied into the health callback below, which runs after this method has returned.
    const auto trySelected = [this] {
        const QString selected = Fallback::selectedProxy();
        if (selected.isEmpty()) {
            tryListedProxies(0);
            return;
        }
        sendViaProxy(selected, [this](bool accepted) {
            if (accepted)
                finishWith(m_last, m_sslErrors);
            else
                tryListedProxies(0);
        });
    };
    // A proxy already selected skips the health check; its reply to the real request decides.
    if (!Fallback::selectedProxy().isEmpty()) {
        trySelected();
        return;
    }
    checkHealth(0, [trySelected](const QString &healthy) {
        if (!healthy.isEmpty())
            Fallback::setSelectedProxy(healthy);
        trySelected();
    });
}

// Probes the proxies one at a time, each failure starting the next index, and passes on the first
// that answers. An empty string means the list ran out.
void GatewayCall::checkHealth(int index, const std::function<void(const QString &healthy)> &next)
{
    if (index >= m_proxyUrls.size()) {
        next(QString());
        return;
    }
    const QString proxyUrl = m_proxyUrls.at(index);
    send(proxyUrl + QLatin1String(Fallback::kHealthPath), false, Fallback::kHealthTimeoutMsecs,
         [this, index, proxyUrl, next](QNetworkReply *reply, const QList<QSslError> &) {
             if (getFailed(reply)) {
                 logger.debug() << "go to the next proxy endpoint";
                 checkHealth(index + 1, next);
                 return;
             }
             next(proxyUrl);
         });
}

// Sends the request through one proxy and leaves its reply in m_last before calling next, so the
// callbacks finish with m_last. On roads other than EveryProxy, next always gets true.
void GatewayCall::sendViaProxy(const QString &proxyUrl, const std::function<void(bool accepted)> &next)
{
    logger.debug() << "go to the next proxy endpoint";
    const bool judged = m_options.road == Road::EveryProxy;
    send(m_endpointTemplate.arg(proxyUrl), true, m_options.requestTimeoutMsecs,
         [this, next, judged](QNetworkReply *reply, const QList<QSslError> &sslErrors) {
             readReply(reply, [this, next, judged, sslErrors](const GatewayReplyData &data) {
                 m_last = data;
                 if (!judged) {
                     m_sslErrors = sslErrors;
                     next(true);
                     return;
                 }
                 // After a reply rejected for its TLS errors the next one is
                 // rejected untested; an accepted reply has no TLS errors.
                 const bool accepted =
                     m_sslErrors.isEmpty() &&
                     !Fallback::shouldRetryViaProxy(m_last.networkError, m_last.bytes, m_last.decrypted);
                 if (!accepted)
                     m_sslErrors = sslErrors;
                 next(accepted);
             });
         });
}

void GatewayCall::tryListedProxies(int index)
{
    // With the list used up, the latest reply becomes the result: the last proxy's or, if no proxy
    // was tried, the direct one.
    if (index >= m_proxyUrls.size()) {
        finishWith(m_last, m_sslErrors);
        return;
    }
    const QString proxyUrl = m_proxyUrls.at(index);
    sendViaProxy(proxyUrl, [this, index, proxyUrl](bool accepted) {
        if (!accepted) {
            tryListedProxies(index + 1);
            return;
        }
        // Remembered so that later calls start with this proxy.
        Fallback::setSelectedProxy(proxyUrl);
        finishWith(m_last, m_sslErrors);
    });
}

void GatewayCall::finishWith(const GatewayReplyData &data, const QList<QSslError> &sslErrors)
{
    finish(GatewayCrypto::outcome(sslErrors, data, m_options.keepRawBody));
}

// Ends the call exactly once: the deadline, cancel(), a reply and the destructor can all get here,
// and the first to arrive sets the result.
void GatewayCall::finish(const Result &result)
{
    if (m_finished)
        return;
    m_finished = true;
    m_deadline.stop();
    // The list is emptied before the loop, so nothing that aborting sets off can alter what is
    // being iterated.
    const QList<QPointer<QNetworkReply>> replies = std::exchange(m_replies, {});
    for (const QPointer<QNetworkReply> &reply : replies) {
        if (reply && !reply->isFinished()) {
            // abort() emits finished at once. Disconnecting first keeps the handler from running,
            // and since that handler would have scheduled the deletion, it is done here instead.
            reply->disconnect(this);
            reply->abort();
            reply->deleteLater();
        }
    }
    m_promise.addResult(result);
    m_promise.finish();
    // Deletion waits for the event loop, as callers up the stack may still be inside this object's
    // methods.
    deleteLater();
}
