#include "core/ipc/ipcreply.h"

#include <QRemoteObjectPendingCallWatcher>

namespace tessaro::ipc {

ReplyWait::ReplyWait(QObject *context, Done done) : QObject(context), m_done(std::move(done)) {}

QPointer<ReplyWait> ReplyWait::start(const QRemoteObjectPendingCall &call, QObject *context, int timeoutMs, Done done)
{
    auto *wait = new ReplyWait(context, std::move(done));
    // The watcher reports a call that has already finished from the event
    // loop too, so done never runs inside the caller's frame.
    auto *watcher = new QRemoteObjectPendingCallWatcher(call, wait);
    connect(watcher, &QRemoteObjectPendingCallWatcher::finished, wait,
            [wait](QRemoteObjectPendingCallWatcher *self) {
                if (self->error() != QRemoteObjectPendingCall::NoError)
                    wait->finish(std::nullopt);
                else
                    wait->finish(self->returnValue());
            });
    auto *timer = new QTimer(wait);
    timer->setSingleShot(true);
    connect(timer, &QTimer::timeout, wait, [wait] { wait->finish(std::nullopt); });
    timer->start(qMax(0, timeoutMs));
    return wait;
}

void ReplyWait::cancel()
{
    QMetaObject::invokeMethod(this, [this] { finish(std::nullopt); }, Qt::QueuedConnection);
}

void ReplyWait::finish(std::optional<QVariant> value)
{
    if (m_finished)
        return;
    m_finished = true;
    deleteLater();
    // done may destroy the context and with it this object: nothing of this
    // object is used after the call.
    const Done done = std::move(m_done);
    done(std::move(value));
}

QPointer<ReplyWait> onTrueReply(const QRemoteObjectPendingCall &call, QObject *context, int timeoutMs,
                                std::function<void(bool)> done)
{
    return onReply<bool>(call, context, timeoutMs,
                         [done = std::move(done)](std::optional<bool> value) { done(value.value_or(false)); });
}

} // namespace tessaro::ipc
