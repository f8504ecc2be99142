#include "server/ops/serverqueue.h"

#include "core/logging/logger.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QHash>
#include <QMutex>
#include <QMutexLocker>
#include <QThreadPool>
#include <QWaitCondition>

#include <deque>

namespace tessaro {

namespace {

const Logger logger(QStringLiteral("ServerQueue"));

// Servers whose queues may run at the same time; more wait for a free
// thread (still in their own order). A server that never answers holds its
// queue's thread for the bound of its wait: the number is far above the
// servers a user keeps, so that silent servers cannot hold up the others.
// It stays below the SSH clients' own limit of parallel operations, so that
// the queues alone never fill that either.
constexpr int kMaxParallelServers = 128;
// How long the end of the process waits for running tasks.
constexpr int kShutdownWaitMs = 10000;

struct Job
{
    CancelToken token;
    std::function<void()> run;
};

struct Lane
{
    std::deque<Job> queued;
    // The job that runs now, while running is set.
    CancelToken current;
    bool running = false;
};

struct Registry
{
    QMutex mutex;
    QWaitCondition idle;
    QHash<QString, std::shared_ptr<Lane>> lanes;
    int busyLanes = 0;
    QThreadPool *pool = nullptr;
};

Registry &registry()
{
    static Registry instance;
    return instance;
}

thread_local QString t_currentKey;

// The queue threads run libssh and so OpenSSL: they are joined when the
// application object goes, before the exit handlers free OpenSSL's state.
// Bounded, so that a stalled task cannot hold up the end of the process (its
// pool is then left to the operating system).
void joinQueueThreads()
{
    Registry &r = registry();
    QThreadPool *pool = nullptr;
    {
        QMutexLocker locker(&r.mutex);
        for (const auto &lane : std::as_const(r.lanes)) {
            for (const Job &job : lane->queued)
                job.token.cancel();
            if (lane->running)
                lane->current.cancel();
        }
        pool = r.pool;
    }
    if (pool && pool->waitForDone(kShutdownWaitMs)) {
        QMutexLocker locker(&r.mutex);
        if (r.busyLanes == 0) {
            r.pool = nullptr;
            delete pool;
        }
    } else if (pool) {
        logger.warning() << "ServerQueue: server operations still running at exit";
    }
}
void joinQueueThreadsAtShutdown()
{
    qAddPostRoutine(joinQueueThreads);
}
Q_COREAPP_STARTUP_FUNCTION(joinQueueThreadsAtShutdown)

QThreadPool *poolLocked(Registry &r)
{
    if (!r.pool) {
        r.pool = new QThreadPool;
        r.pool->setObjectName(QStringLiteral("ServerQueue"));
        r.pool->setMaxThreadCount(kMaxParallelServers);
    }
    return r.pool;
}

void drain(const QString &key, const std::shared_ptr<Lane> &lane)
{
    Registry &r = registry();
    t_currentKey = key;
    for (;;) {
        Job job;
        {
            QMutexLocker locker(&r.mutex);
            if (lane->queued.empty()) {
                lane->running = false;
                lane->current = CancelToken();
                if (r.lanes.value(key) == lane)
                    r.lanes.remove(key);
                if (--r.busyLanes == 0)
                    r.idle.wakeAll();
                break;
            }
            job = std::move(lane->queued.front());
            lane->queued.pop_front();
            lane->current = job.token;
        }
        job.run();
    }
    t_currentKey.clear();
}

} // namespace

QString ServerQueue::serverKey(const ServerCredentials &credentials)
{
    return serverKey(credentials.hostName, credentials.port);
}

QString ServerQueue::serverKey(const QString &hostName, int port)
{
    return hostName.trimmed().toLower() + QLatin1Char(':') + QString::number(port);
}

void ServerQueue::enqueue(const QString &key, const CancelToken &token, std::function<void()> job)
{
    if (!t_currentKey.isEmpty() && t_currentKey == key) {
        // The caller already holds this server's turn.
        job();
        return;
    }
    Registry &r = registry();
    QMutexLocker locker(&r.mutex);
    std::shared_ptr<Lane> &lane = r.lanes[key];
    if (!lane)
        lane = std::make_shared<Lane>();
    lane->queued.push_back(Job{token, std::move(job)});
    if (lane->running)
        return;
    lane->running = true;
    ++r.busyLanes;
    poolLocked(r)->start([key, lane = lane]() { drain(key, lane); });
}

void ServerQueue::cancelServer(const ServerCredentials &credentials)
{
    cancelServerByKey(serverKey(credentials));
}

void ServerQueue::cancelServerByKey(const QString &key)
{
    Registry &r = registry();
    QList<CancelToken> tokens;
    {
        QMutexLocker locker(&r.mutex);
        const std::shared_ptr<Lane> lane = r.lanes.value(key);
        if (!lane)
            return;
        for (const Job &job : lane->queued)
            tokens.append(job.token);
        if (lane->running)
            tokens.append(lane->current);
    }
    // Outside the lock: the handlers may be slow to return.
    for (const CancelToken &token : std::as_const(tokens))
        token.cancel();
}

QString ServerQueue::currentServerKey()
{
    return t_currentKey;
}

int ServerQueue::pendingTasks(const QString &key)
{
    Registry &r = registry();
    QMutexLocker locker(&r.mutex);
    const std::shared_ptr<Lane> lane = r.lanes.value(key);
    if (!lane)
        return 0;
    return static_cast<int>(lane->queued.size()) + (lane->running ? 1 : 0);
}

bool ServerQueue::waitForIdle(int timeoutMs)
{
    if (!t_currentKey.isEmpty())
        return false;
    Registry &r = registry();
    QDeadlineTimer deadline(timeoutMs);
    QMutexLocker locker(&r.mutex);
    while (r.busyLanes > 0) {
        if (!r.idle.wait(&r.mutex, deadline))
            return r.busyLanes == 0;
    }
    return true;
}

} // namespace tessaro
