#pragma once

// One gateway request in flight, from the envelope to its outcome, without
// ever blocking: every step continues from a reply's finished signal or a
// timer. When the direct attempt looks blocked it takes one of the two
// fallback roads through proxies:
//   - FirstHealthyProxy: health-check the listed proxies from the start and
//     send through the first healthy one (ends with 1100 without one);
//   - EveryProxy: health-check only while no proxy is selected, try the
//     selected proxy first, then every listed one until a reply is accepted;
//     the outcome is that of the last reply tried.
// One overall deadline bounds the whole request across all fallbacks; when
// it runs out, or on cancel(), every reply in flight is aborted and the
// request ends with 1103.
//
// Lives on the GUI thread (the thread of the application's network
// manager) and deletes itself once finished; its future is finished exactly
// once.

#include "core/errorcodes.h"
#include "gateway/gatewayenvelope.h"

#include <QByteArray>
#include <QFuture>
#include <QJsonObject>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QPromise>
#include <QSslError>
#include <QString>
#include <QStringList>
#include <QTimer>

#include <functional>
#include <utility>

class QNetworkReply;
class SecureAppSettingsRepository;

class GatewayCall : public QObject
{
    Q_OBJECT

public:
    using Result = std::pair<tessaro::ErrorCode, QByteArray>;

    enum class Road { FirstHealthyProxy, EveryProxy };

    struct Options
    {
        QString endpoint;
        bool isDevEnvironment = false;
        int requestTimeoutMsecs = 0;
        bool isStrictKillSwitchEnabled = false;
        QPointer<SecureAppSettingsRepository> settings;
        int deadlineMsecs = 60000;
        Road road = Road::FirstHealthyProxy;
        // A reply that did not decrypt ends with its raw body instead of
        // empty bytes.
        bool keepRawBody = false;
        GatewayReplyShape replyShape = GatewayReplyShape::Object;
    };

    GatewayCall(const Options &options, const QString &endpointTemplate, const QJsonObject &apiPayload);
    ~GatewayCall() override;

    void start();
    // Ends the request now with 1103.
    void cancel();

    QFuture<Result> future() const { return m_future; }
    // Whether an envelope was built and sent (false for 1105 and an
    // encryption failure, and for a request cancelled before it was sent).
    bool wasSent() const { return m_sent; }

private:
    using ReplyHandler = std::function<void(QNetworkReply *reply, const QList<QSslError> &sslErrors)>;

    QNetworkReply *send(const QString &url, bool isPost, int timeoutMsecs, const ReplyHandler &handler);
    // Reads a finished POST reply and decrypts it on a worker thread; next
    // runs on this call's thread unless the call has finished meanwhile.
    void readReply(QNetworkReply *reply, const std::function<void(const GatewayReplyData &data)> &next);
    void sendDirect();
    void startFallback();
    void fetchStorage(int index);
    void proxiesFound(QStringList proxyUrls);
    void checkHealth(int index, const std::function<void(const QString &healthy)> &next);
    void sendViaProxy(const QString &proxyUrl, const std::function<void(bool accepted)> &next);
    void tryListedProxies(int index);
    void finishWith(const GatewayReplyData &data, const QList<QSslError> &sslErrors);
    void finish(const Result &result);

    Options m_options;
    QString m_endpointTemplate;
    QString m_serviceType;
    QString m_userCountryCode;
    QJsonObject m_apiPayload;
    GatewayEnvelope m_envelope;

    QPromise<Result> m_promise;
    QFuture<Result> m_future;
    QTimer m_deadline;
    QList<QPointer<QNetworkReply>> m_replies;
    bool m_sent = false;
    bool m_finished = false;

    // Fallback state.
    QStringList m_storageUrls;
    QString m_cacheKey;
    QByteArray m_cachedPayload;
    QStringList m_proxyUrls;
    GatewayReplyData m_last;
    QList<QSslError> m_sslErrors;
};
