/*
 * Starts gateway requests as GatewayCall objects and hands back their outcome, either as a future
 * or to a blocked worker thread. Each request takes its own copy of the options, so a setter
 * affects later requests alone. postAsync() creates and starts the call directly, while post()
 * queues that work to the GUI thread and sleeps on a PostWait until the call, cancel() or its own
 * time limit completes it. Shared holds the options and weak references to running calls and
 * waits, which is how cancel() finds them from another thread.
 */
#include "gateway/gatewaycontroller.h"

#include "core/logging/logger.h"
#include "core/settings/secureappsettingsrepository.h"
#include "gateway/gatewaycall.h"
#include "gateway/gatewayproxyfallback.h"

#include <QCoreApplication>
#include <QList>
#include <QPointer>
#include <QThread>

#include <chrono>
#include <condition_variable>
#include <mutex>

using tessaro::ErrorCode;

namespace {

Logger logger(QStringLiteral("GatewayController"));

// Beyond the deadline, how long post() waits for a GUI thread that does not
// run its events (e.g. while the program ends).
constexpr int kPostGraceMsecs = 5000;

bool onGuiThread()
{
    // Without an application object this is false, so post() needs its separate check for one.
    const QCoreApplication *application = QCoreApplication::instance();
    return application && QThread::currentThread() == application->thread();
}

// The outcome post() waits for.
struct PostWait
{
    std::mutex mutex;
    std::condition_variable condition;
    // Set once, under the mutex. Whoever sets it first decides the outcome: the finished call,
    // cancel() or the time limit in post().
    bool done = false;
    GatewayController::Result result;
    bool sent = false;

    void complete(const GatewayController::Result &value, bool wasSent)
    {
        {
            const std::lock_guard lock(mutex);
            if (done)
                return;
            done = true;
            result = value;
            sent = wasSent;
        }
        // Notifies after the lock is released, so the woken thread does not run straight into a
        // held mutex.
        condition.notify_all();
    }
};

} // namespace

// What the controller's requests share with it, from any thread.
struct GatewayController::Shared
{
    std::mutex mutex;
    GatewayCall::Options options;
    // Touched under the mutex; the calls themselves only on the GUI thread.
    QList<QPointer<GatewayCall>> calls;
    // Weak, because post() owns the wait: once it has returned, the entry expires and the next
    // post() drops it.
    QList<std::weak_ptr<PostWait>> waits;

    void add(GatewayCall *call)
    {
        const std::lock_guard lock(mutex);
        // Calls delete themselves when finished, which leaves null pointers here. Dropping them on
        // each add keeps the list from growing.
        calls.removeIf([](const QPointer<GatewayCall> &p) { return !p; });
        calls.append(call);
    }
};

GatewayController::GatewayController(const QString &endpoint, bool isDevEnvironment, int requestTimeoutMsecs,
                                     bool isStrictKillSwitchEnabled, SecureAppSettingsRepository *settings,
                                     QObject *parent)
    : QObject(parent), m_shared(std::make_shared<Shared>())
{
    // No lock is needed yet, as no other thread can know this object during construction.
    GatewayCall::Options &options = m_shared->options;
    options.endpoint = endpoint;
    options.isDevEnvironment = isDevEnvironment;
    options.requestTimeoutMsecs = requestTimeoutMsecs;
    options.isStrictKillSwitchEnabled = isStrictKillSwitchEnabled;
    options.settings = settings;
    options.deadlineMsecs = kDefaultDeadlineMsecs;
}

GatewayController::~GatewayController()
{
    cancel();
}

QSharedPointer<GatewayController> GatewayController::fromSettings(SecureAppSettingsRepository *settings,
                                                                  int requestTimeoutMsecs, bool isTestPurchase)
{
    // Callers get a controller even without settings, one with an empty endpoint and both flags
    // off, so they need no null check.
    if (!settings)
        return QSharedPointer<GatewayController>::create(QString(), false, requestTimeoutMsecs, false, nullptr);
    return QSharedPointer<GatewayController>::create(settings->getGatewayEndpoint(isTestPurchase),
                                                     settings->isDevGatewayEnv(isTestPurchase), requestTimeoutMsecs,
                                                     settings->isStrictKillSwitchEnabled(), settings);
}

void GatewayController::setDeadline(int msecs)
{
    const std::lock_guard lock(m_shared->mutex);
    m_shared->options.deadlineMsecs = msecs;
}

void GatewayController::setReplyShape(GatewayReplyShape shape)
{
    const std::lock_guard lock(m_shared->mutex);
    m_shared->options.replyShape = shape;
}

int GatewayController::deadline() const
{
    const std::lock_guard lock(m_shared->mutex);
    return m_shared->options.deadlineMsecs;
}

QFuture<GatewayController::Result> GatewayController::postAsync(const QString &endpointTemplate,
                                                                const QJsonObject &apiPayload)
{
    GatewayCall::Options options;
    {
        const std::lock_guard lock(m_shared->mutex);
        options = m_shared->options;
    }
    options.road = GatewayCall::Road::FirstHealthyProxy;
    auto *call = new GatewayCall(options, endpointTemplate, apiPayload);
    const QFuture<Result> future = call->future();
    // Registered before start(), so that cancel() can reach the call from its first step. The
    // future was taken earlier because the call may delete itself once it has finished.
    m_shared->add(call);
    call->start();
    return future;
}

ErrorCode GatewayController::post(const QString &endpointTemplate, const QJsonObject &apiPayload,
                                  QByteArray &responseBody)
{
    // The call runs on the GUI thread's event loop. Blocking that thread here would stop the very
    // events the wait depends on.
    if (onGuiThread()) {
        logger.error() << "GatewayController::post() refused on the GUI thread: it would freeze the window;"
                       << "use postAsync()";
        return ErrorCode::InternalError;
    }
    QCoreApplication *application = QCoreApplication::instance();
    if (!application) {
        logger.error() << "GatewayController::post(): no application object";
        return ErrorCode::InternalError;
    }

    GatewayCall::Options options;
    {
        const std::lock_guard lock(m_shared->mutex);
        options = m_shared->options;
    }
    options.road = GatewayCall::Road::EveryProxy;
    options.keepRawBody = true;

    auto wait = std::make_shared<PostWait>();
    {
        // The wait is listed before the call is queued, so cancel() can also release a post()
        // whose call does not exist yet.
        const std::lock_guard lock(m_shared->mutex);
        m_shared->waits.removeIf([](const std::weak_ptr<PostWait> &w) { return w.expired(); });
        m_shared->waits.append(wait);
    }
    const std::weak_ptr<Shared> weakShared = m_shared;
    const std::weak_ptr<PostWait> weakWait = wait;
    // The lambda holds weak pointers: if post() has given up or the controller is gone by the time
    // the GUI thread gets to it, no request is started.
    QMetaObject::invokeMethod(application, [options, endpointTemplate, apiPayload, weakShared, weakWait] {
        const std::shared_ptr<PostWait> pending = weakWait.lock();
        const std::shared_ptr<Shared> shared = weakShared.lock();
        if (!pending || !shared)
            return;
        {
            const std::lock_guard lock(pending->mutex);
            if (pending->done) // cancelled before it started
                return;
        }
        auto *call = new GatewayCall(options, endpointTemplate, apiPayload);
        shared->add(call);
        // Attached before start(), so no outcome can be missed. The captured pending keeps the
        // PostWait alive even if post() has stopped waiting by then.
        call->future().then(QtFuture::Launch::Sync,
                            [pending, call](const Result &result) { pending->complete(result, call->wasSent()); });
        call->start();
    });

    // The grace lets the call's own deadline report first: with the default 60000 ms, post() gives
    // up after 65000 ms. A deadline of 0 or less means waiting without a limit.
    const auto bound = std::chrono::milliseconds(qMax(0, options.deadlineMsecs) + kPostGraceMsecs);
    std::unique_lock lock(wait->mutex);
    if (options.deadlineMsecs > 0) {
        if (!wait->condition.wait_for(lock, bound, [&wait] { return wait->done; })) {
            // The lock is held again here, so setting done makes a later complete() return without
            // touching the result.
            wait->done = true;
            wait->result = {ErrorCode::ApiConfigTimeoutError, {}};
            logger.warning() << "GatewayController::post(): no outcome within the deadline";
        }
    } else {
        wait->condition.wait(lock, [&wait] { return wait->done; });
    }
    // After a timeout or a cancel() sent is false, so the caller's buffer keeps its old content
    // even if the request had already gone out.
    if (wait->sent)
        responseBody = wait->result.second;
    return wait->result.first;
}

void GatewayController::cancel()
{
    QList<QPointer<GatewayCall>> calls;
    QList<std::weak_ptr<PostWait>> waits;
    {
        // The lists are taken out under the lock and worked on after it is released, so completing
        // waits and cancelling calls never runs with this mutex held.
        const std::lock_guard lock(m_shared->mutex);
        calls = std::exchange(m_shared->calls, {});
        waits = std::exchange(m_shared->waits, {});
    }
    // Waiting workers are released first and directly, without needing the GUI thread. The outcome
    // their calls report later is ignored, because done is already set.
    for (const std::weak_ptr<PostWait> &weak : waits) {
        if (const std::shared_ptr<PostWait> wait = weak.lock())
            wait->complete({ErrorCode::ApiConfigTimeoutError, {}}, false);
    }
    if (calls.isEmpty())
        return;
    const auto cancelCalls = [calls] {
        for (const QPointer<GatewayCall> &call : calls) {
            if (call)
                call->cancel();
        }
    };
    // Calls may be touched on the GUI thread alone, so another thread queues the work there. A
    // call can end in the meantime, which is why each pointer is checked when the lambda runs.
    if (onGuiThread())
        cancelCalls();
    else if (QCoreApplication *application = QCoreApplication::instance())
        QMetaObject::invokeMethod(application, cancelCalls);
}

QString GatewayController::selectedProxy()
{
    return GatewayProxyFallback::selectedProxy();
}

void GatewayController::resetSelectedProxy()
{
    GatewayProxyFallback::resetSelectedProxy();
}
