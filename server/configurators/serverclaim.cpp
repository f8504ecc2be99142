/*
 * Holds one process-wide table that maps a claim's name to the thread that owns it, under one
 * mutex. acquire adds the entry once the name is free and returns an object whose destructor
 * removes the entry and wakes the waiting threads, which then look at the table again.
 */
#include "server/configurators/serverclaim.h"

#include "server/ops/servertaskgroup.h"

#include <QDeadlineTimer>
#include <QHash>
#include <QMutex>
#include <QMutexLocker>
#include <QThread>
#include <QWaitCondition>

namespace {

// How often a wait for a claim looks whether its operation was cancelled.
constexpr qint64 kCancelLookMs = 100;

struct Claims
{
    QMutex mutex;
    QWaitCondition released;
    QHash<QString, Qt::HANDLE> owners;
};

Claims &claims()
{
    // C++ initialises a function-local static once, even when two threads make the first call
    // together, so both get the same table.
    static Claims instance;
    return instance;
}

} // namespace

QString ServerClaim::keyFor(const tessaro::ServerCredentials &credentials, tessaro::DockerContainer container)
{
    return QStringLiteral("%1:%2/%3")
        .arg(credentials.hostName.trimmed().toLower())
        .arg(credentials.port)
        .arg(tessaro::ContainerProps::containerToString(container));
}

std::unique_ptr<ServerClaim> ServerClaim::acquire(const tessaro::ServerCredentials &credentials,
                                                  tessaro::DockerContainer container, int waitMs)
{
    const QString key = keyFor(credentials, container);
    // The running operation's cancel ends the wait: it is looked at between
    // short waits, so that no handler has to take the claims' lock.
    const tessaro::CancelToken cancel = tessaro::ServerTaskGroup::current();
    Claims &all = claims();
    QMutexLocker locker(&all.mutex);
    const QDeadlineTimer deadline(waitMs);
    while (all.owners.contains(key)) {
        if (all.owners.value(key) == QThread::currentThreadId() || cancel.isCancelled() || deadline.hasExpired())
            return nullptr;
        const qint64 slice = deadline.isForever() ? kCancelLookMs : qMin(kCancelLookMs, deadline.remainingTime());
        // wait gives up the mutex while it sleeps, so the owner's destructor can take it. Waking
        // proves nothing, since one condition serves all names; the loop checks key, cancel and
        // deadline anew.
        all.released.wait(&all.mutex, QDeadlineTimer(slice));
    }
    if (cancel.isCancelled())
        return nullptr;
    all.owners.insert(key, QThread::currentThreadId());
    return std::unique_ptr<ServerClaim>(new ServerClaim(key));
}

ServerClaim::ServerClaim(QString key)
    : m_key(std::move(key))
{
}

ServerClaim::~ServerClaim()
{
    Claims &all = claims();
    QMutexLocker locker(&all.mutex);
    all.owners.remove(m_key);
    all.released.wakeAll();
}
