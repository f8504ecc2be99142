#pragma once

// The one client of the gateway HTTP API. A request's JSON travels in an
// encrypted envelope (gatewayenvelope.h); when the direct attempt looks
// blocked, the same request is resent through proxies listed in encrypted
// storage files (gatewayproxyfallback.h); each request runs as a GatewayCall.
//
// postAsync() is the form for the GUI thread: it returns at once and its
// future finishes on the GUI thread, e.g.
//     auto gateway = GatewayController::fromSettings(settings, 12000);
//     gateway->postAsync("%1v1/services", request)
//         .then(this, [gateway](const GatewayController::Result &result) { ... });
// post() waits for the outcome and is for worker threads only: on the GUI
// thread it refuses (InternalError and an error log line) instead of
// freezing the window. Every request ends within the overall deadline
// (60 s unless set otherwise) across all its fallbacks; cancel() and the
// controller's destruction end running requests at once with 1103.
// Decrypted requests and replies are never logged.

#include "core/errorcodes.h"
#include "gateway/gatewayenvelope.h"

#include <QByteArray>
#include <QFuture>
#include <QJsonObject>
#include <QObject>
#include <QSharedPointer>
#include <QString>

#include <memory>
#include <utility>

class SecureAppSettingsRepository;

class GatewayController : public QObject
{
    Q_OBJECT

public:
    using Result = std::pair<tessaro::ErrorCode, QByteArray>;

    static constexpr int kDefaultDeadlineMsecs = 60000;

    GatewayController(const QString &endpoint, bool isDevEnvironment, int requestTimeoutMsecs,
                      bool isStrictKillSwitchEnabled, SecureAppSettingsRepository *settings, QObject *parent = nullptr);
    ~GatewayController() override;

    // A controller with the gateway endpoint, development flag and kill-switch
    // flag of the settings (the test gateway's for a test purchase).
    static QSharedPointer<GatewayController> fromSettings(SecureAppSettingsRepository *settings,
                                                          int requestTimeoutMsecs, bool isTestPurchase = false);

    // The overall bound of each later request, across all fallbacks.
    void setDeadline(int msecs);
    int deadline() const;

    // What a reply must decrypt to for later requests to accept it: a JSON
    // object (the default), or for calls that take one, also an array.
    // Anything else counts as a reply that did not decrypt (1106).
    void setReplyShape(GatewayReplyShape shape);

    // Sends apiPayload to endpointTemplate ("%1v1/services": "%1" becomes the
    // base URL); the future finishes on the GUI thread with the code and the
    // reply bytes (decrypted, or raw for codes other than 0 and 1106; empty
    // for 1103, 1105 and 1106). GUI thread.
    QFuture<Result> postAsync(const QString &endpointTemplate, const QJsonObject &apiPayload);

    // The same for worker threads, waiting for the outcome; it tries every
    // proxy until one answers. responseBody gets the decrypted reply, or the
    // raw body when it did not decrypt; it is untouched when nothing was
    // sent. On the GUI thread: InternalError at once.
    tessaro::ErrorCode post(const QString &endpointTemplate, const QJsonObject &apiPayload, QByteArray &responseBody);

    // Ends every running request of this controller now with 1103. Any
    // thread.
    void cancel();

    // The process-wide selected proxy base URL (empty when none), and its
    // reset (tests, and a change of gateway endpoint).
    static QString selectedProxy();
    static void resetSelectedProxy();

private:
    struct Shared;
    std::shared_ptr<Shared> m_shared;
};
