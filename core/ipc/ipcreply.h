#pragma once

// Waiting for a reply of the privileged service without blocking the caller's
// thread and without a nested event loop: the continuation runs from the
// thread's own event loop when the reply arrives, when the bound passes, or
// when the caller cancels. Nothing runs once the context object is gone, so
// a continuation never reaches a destroyed driver.

#include <QObject>
#include <QPointer>
#include <QRemoteObjectPendingCall>
#include <QTimer>
#include <QVariant>

#include <functional>
#include <memory>
#include <optional>

namespace tessaro::ipc {

// Calls done once with the reply's value, or with nothing when the call
// failed, gave no reply within timeoutMs, or the wait was cancelled through
// the returned handle. Never calls done from inside this function.
class ReplyWait : public QObject
{
    Q_OBJECT

public:
    using Done = std::function<void(std::optional<QVariant>)>;

    // Ends the wait now: done is called with nothing (from the event loop).
    void cancel();

    static QPointer<ReplyWait> start(const QRemoteObjectPendingCall &call, QObject *context, int timeoutMs, Done done);

private:
    ReplyWait(QObject *context, Done done);
    void finish(std::optional<QVariant> value);

    Done m_done;
    bool m_finished = false;
};

// The reply as a value of T, or nothing (see ReplyWait).
template <typename T>
QPointer<ReplyWait> onReply(const QRemoteObjectPendingCall &call, QObject *context, int timeoutMs,
                            std::function<void(std::optional<T>)> done)
{
    return ReplyWait::start(call, context, timeoutMs, [done = std::move(done)](std::optional<QVariant> value) {
        if (!value || !value->canConvert<T>())
            done(std::nullopt);
        else
            done(value->value<T>());
    });
}

// The one test of a service step: it answered, in time, and with true.
QPointer<ReplyWait> onTrueReply(const QRemoteObjectPendingCall &call, QObject *context, int timeoutMs,
                                std::function<void(bool)> done);

} // namespace tessaro::ipc
