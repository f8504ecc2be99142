/*
 * Asks the privileged service to let one gateway host through the kill switch, then calls the
 * caller back whatever the outcome. An AllowanceRun on the caller's thread resolves the host and
 * posts the address to a service thread; the answer travels back through the application object's
 * thread, where the run finishes. Timers bound the lookup and the service call, so several paths
 * can reach finish, and a flag lets just the first one call back. The run belongs to the context
 * and dies with it.
 */
#include "gateway/killswitchallowance.h"

#include "core/ipc/ipcclient.h"
#include "core/ipc/ipcinterfaces.h"
#include "core/logging/logger.h"

#include <QCoreApplication>
#include <QHostAddress>
#include <QHostInfo>
#include <QObject>
#include <QPointer>
#include <QRemoteObjectPendingCallWatcher>
#include <QThread>
#include <QTimer>

#include <memory>
#include <optional>

namespace {

Logger logger(QStringLiteral("GatewayController"));

constexpr int kAnswerTimeoutMsecs = 1000;
constexpr int kThreadStopMsecs = 3000;

void warnFailed()
{
    logger.warning() << "GatewayController::prepareRequest(): Failed to execute remote addKillSwitchAllowedRange call";
}

// The thread that talks to the service for the allowance: it has its own
// service client, so waiting for the service never holds the GUI thread.
class ServiceThread
{
public:
    static QObject *worker()
    {
        static ServiceThread *instance = [] {
            // Never deleted, because destroying a QThread that still runs aborts the program, and
            // the wait in stop can time out. The post routine runs when the application object is
            // destroyed.
            auto *created = new ServiceThread;
            qAddPostRoutine([] { instance->stop(); });
            return created;
        }();
        return instance->m_worker;
    }

private:
    ServiceThread()
    {
        m_thread.setObjectName(QStringLiteral("KillSwitchAllowance"));
        m_worker = new QObject;
        m_worker->moveToThread(&m_thread);
        QObject::connect(&m_thread, &QThread::finished, m_worker, &QObject::deleteLater);
        m_thread.start();
    }

    void stop()
    {
        m_thread.quit();
        if (!m_thread.wait(kThreadStopMsecs))
            logger.warning() << "KillSwitchAllowance: the service thread did not stop in time";
    }

    QThread m_thread;
    QObject *m_worker = nullptr;
};

// Runs on the service thread: asks the service and reports whether it
// allowed the address (false after kAnswerTimeoutMsecs; nothing when the
// service could not be reached).
void askService(const QString &address, const std::function<void(std::optional<bool>)> &report)
{
    QObject *worker = ServiceThread::worker();
    auto reported = std::make_shared<bool>(false);
    // The answer and the timer can both fire, since deleteLater does not remove the watcher at
    // once; the flag passes on just the first.
    auto once = [reported, report](bool ok) {
        if (std::exchange(*reported, true))
            return;
        report(ok);
    };
    // The lambda below captures this local by reference, so it relies on withInterface calling it
    // before returning, if at all.
    bool reached = false;
    IpcClient::withInterface([&](const QSharedPointer<IpcInterfaceReplica> &iface) {
        reached = true;
        auto *watcher =
            new QRemoteObjectPendingCallWatcher(iface->addKillSwitchAllowedRange(QStringList{address}), worker);
        QObject::connect(watcher, &QRemoteObjectPendingCallWatcher::finished, worker,
                         [watcher, once](QRemoteObjectPendingCallWatcher *) {
                             once(watcher->error() == QRemoteObjectPendingCall::NoError &&
                                  watcher->returnValue().toBool());
                             watcher->deleteLater();
                         });
        // The watcher is the timer's context, so an answer after 400 ms deletes the watcher and
        // the timer is dropped with it.
        QTimer::singleShot(kAnswerTimeoutMsecs, watcher, [watcher, once] {
            once(false);
            watcher->deleteLater();
        });
    });
    if (!reached)
        report(std::nullopt); // withInterface logged that the service is not running
}

// One allowance in progress; lives on the caller's thread as a child of its
// context and deletes itself when it called back.
class AllowanceRun : public QObject
{
public:
    AllowanceRun(QObject *context, std::function<void()> done) : QObject(context), m_done(std::move(done)) {}

    ~AllowanceRun() override
    {
        if (m_lookupId >= 0)
            QHostInfo::abortHostLookup(m_lookupId);
    }

    void start(const QUrl &url)
    {
        const QString host = url.host(QUrl::FullyDecoded);
        if (!QHostAddress(host).isNull()) {
            askFor(host);
            return;
        }
        // With no host there is nothing to allow, and finish runs right here, so done can be
        // called before allow returns.
        if (host.isEmpty()) {
            finish();
            return;
        }
        m_lookupId = QHostInfo::lookupHost(host, this, [this](const QHostInfo &info) {
            m_lookupId = -1;
            const QList<QHostAddress> addresses = info.addresses();
            if (addresses.isEmpty()) {
                logger.warning() << "GatewayController::prepareRequest(): the gateway host name could not be resolved";
                finish();
                return;
            }
            askFor(addresses.first().toString());
        });
        QTimer::singleShot(KillSwitchAllowance::kResolveTimeoutMsecs, this, [this] {
            if (m_lookupId < 0)
                return;
            // An id of -1 means no lookup is in flight, which keeps the destructor from aborting
            // it again.
            QHostInfo::abortHostLookup(std::exchange(m_lookupId, -1));
            logger.warning() << "GatewayController::prepareRequest(): the gateway host name lookup did not finish";
            finish();
        });
    }

private:
    void askFor(const QString &address)
    {
        // Started before the post, so the bound also covers the wait for the service thread. After
        // a lookup of almost 5000 ms, done comes at about 7500 ms.
        QTimer::singleShot(KillSwitchAllowance::kServiceTimeoutMsecs, this, [this] {
            warnFailed();
            finish();
        });
        // The run may be gone when the answer arrives, so the answer is posted to the application
        // object and the pointer is tested on that thread. The run has to live there too, or it
        // could be deleted between the test and its use.
        const QPointer<AllowanceRun> self(this);
        QObject *home = QCoreApplication::instance();
        QMetaObject::invokeMethod(ServiceThread::worker(), [address, self, home] {
            askService(address, [self, home](std::optional<bool> ok) {
                QMetaObject::invokeMethod(home, [self, ok] {
                    if (!self)
                        return;
                    // An empty optional does not equal false, so an unreachable service, already
                    // logged, adds no second warning.
                    if (ok == false)
                        warnFailed();
                    self->finish();
                });
            });
        });
    }

    void finish()
    {
        if (m_finished)
            return;
        m_finished = true;
        // done may destroy the context and this run with it, so the callback is moved to a local,
        // deletion is requested first, and no member is used afterwards.
        const std::function<void()> done = std::move(m_done);
        deleteLater();
        done();
    }

    std::function<void()> m_done;
    int m_lookupId = -1;
    bool m_finished = false;
};

} // namespace

void KillSwitchAllowance::allow(const QUrl &url, QObject *context, std::function<void()> done)
{
    auto *run = new AllowanceRun(context, std::move(done));
    run->start(url);
}
