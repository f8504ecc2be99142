#pragma once

// Hands the result of a server operation's future to an object on its own
// thread, always later: through that thread's event loop, never inside the
// call that starts the operation.
//
// QFuture::then(context, ...) runs its continuation at once, on the calling
// thread, when the future is already finished by the time then() is called
// (a task that ends before its starter attaches the continuation, as a quick
// one on an idle queue does). A controller that starts an operation and
// answers with a signal would then emit the answer before the starting call
// returns, which a caller that connects or waits after the call never sees.
// replyLater() never does that: the handler always runs from the event loop
// of the context's thread, after the starting call has returned.
//
// The handler gets the finished future (look at isCanceled() and
// resultCount() before result(): a task of a closed group is cancelled and
// has no result). When the context goes before the future finishes, the
// handler is not run. Call replyLater() on the context's thread.

#include <QFuture>
#include <QFutureWatcher>
#include <QObject>

#include <utility>

namespace tessaro {

template <typename T, typename Handler>
void replyLater(const QFuture<T> &future, QObject *context, Handler handler)
{
    // The watcher is the context's child: it goes with it, and with it the
    // pending reply. Its signals are always posted events, even for a future
    // that has already finished.
    auto *watcher = new QFutureWatcher<T>(context);
    QObject::connect(watcher, &QFutureWatcherBase::finished, context,
                     [watcher, handler = std::move(handler)]() mutable {
                         const QFuture<T> finished = watcher->future();
                         watcher->deleteLater();
                         handler(finished);
                     });
    watcher->setFuture(future);
}

} // namespace tessaro
