/*
 * Resolves host names through QHostInfo, either on the caller's event loop or by blocking a thread
 * that has none. The asynchronous functions build on lookupHost, which lets an answer and a timer
 * race for one callback. The blocking one hands the query to a detached thread and waits on state
 * that both sides own. Texts that already are addresses bypass the resolver in both address
 * functions.
 */
#include "vpn/hostlookup.h"

#include <QDeadlineTimer>
#include <QHostAddress>
#include <QTimer>

#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>

namespace tessaro::vpn {

void lookupHost(const QString &name, QObject *context, int deadlineMs, std::function<void(const QHostInfo &)> done)
{
    // The waiter ends with the first of the answer and the deadline, and
    // with its context.
    auto *waiter = new QObject(context);
    // Both the answer and the timer end here, and deleteLater leaves the waiter alive until
    // control returns to the event loop, so the property lets only the first one call done.
    auto finish = [waiter, done](const QHostInfo &info) {
        if (waiter->property("finished").toBool())
            return;
        waiter->setProperty("finished", true);
        waiter->deleteLater();
        done(info);
    };
    const int id = QHostInfo::lookupHost(name, waiter, finish);
    QTimer::singleShot(qMax(0, deadlineMs), waiter, [finish, id, name] {
        QHostInfo::abortHostLookup(id);
        QHostInfo timedOut(id);
        timedOut.setHostName(name);
        timedOut.setError(QHostInfo::HostNotFound);
        timedOut.setErrorString(QStringLiteral("no answer within the deadline"));
        finish(timedOut);
    });
}

void lookupHosts(const QStringList &names, QObject *context, int deadlineMs,
                 std::function<void(const QHash<QString, QList<QHostAddress>> &)> done)
{
    if (names.isEmpty()) {
        // No lookup would ever bring the count to zero here; the queued call keeps done from
        // running inside lookupHosts.
        QMetaObject::invokeMethod(context, [done] { done({}); }, Qt::QueuedConnection);
        return;
    }
    struct Answers
    {
        QHash<QString, QList<QHostAddress>> addresses;
        qsizetype pending = 0;
    };
    auto answers = std::make_shared<Answers>();
    // Counts names, not distinct keys: for {a, b, a} it falls from 3 to 0 while the hash ends with
    // two entries.
    answers->pending = names.size();
    for (const QString &name : names) {
        lookupHost(name, context, deadlineMs, [answers, name, done](const QHostInfo &info) {
            answers->addresses.insert(name, info.addresses());
            if (--answers->pending == 0)
                done(answers->addresses);
        });
    }
}

void resolveHostAddress(const QString &host, QObject *context, int deadlineMs, std::function<void(const QString &)> done)
{
    QHostAddress literal;
    if (host.isEmpty() || literal.setAddress(host)) {
        QMetaObject::invokeMethod(context, [done, host] { done(host); }, Qt::QueuedConnection);
        return;
    }
    lookupHost(host, context, deadlineMs, [done](const QHostInfo &info) {
        const QList<QHostAddress> addresses = info.addresses();
        done(addresses.isEmpty() ? QString() : addresses.first().toString());
    });
}

QString resolveHostAddressBlocking(const QString &host, int deadlineMs, const std::atomic<bool> *cancel)
{
    QHostAddress literal;
    if (host.isEmpty() || literal.setAddress(host))
        return host;

    // The lookup runs on a thread of its own, so that the wait can end
    // without it; the state is shared until both sides are done.
    struct Lookup
    {
        std::mutex mutex;
        std::condition_variable done;
        bool finished = false;
        QString address;
    };
    // Held by the thread and the waiter alike, so a resolver that answers after the wait gave up
    // still writes to live memory.
    auto lookup = std::make_shared<Lookup>();
    std::thread([lookup, host] {
        const QList<QHostAddress> addresses = QHostInfo::fromName(host).addresses();
        const std::lock_guard<std::mutex> lock(lookup->mutex);
        lookup->finished = true;
        if (!addresses.isEmpty())
            lookup->address = addresses.first().toString();
        lookup->done.notify_all();
    }).detach();

    constexpr int kSliceMs = 100;
    const QDeadlineTimer deadline(qMax(0, deadlineMs));
    std::unique_lock<std::mutex> lock(lookup->mutex);
    while (!lookup->finished) {
        if (deadline.hasExpired() || (cancel && cancel->load()))
            return {};
        // Setting cancel wakes nobody, so it is polled between short waits: with 250 ms left they
        // last 100, 100 and about 50 ms.
        const qint64 wait = qMin<qint64>(kSliceMs, qMax<qint64>(1, deadline.remainingTime()));
        lookup->done.wait_for(lock, std::chrono::milliseconds(wait));
    }
    return lookup->address;
}

} // namespace tessaro::vpn
