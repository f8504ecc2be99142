#pragma once

// The tasks that one owner (a controller) has on the server queues.
//
// An owner submits its server operations through its group: each runs as a
// task on its server's queue (tessaro::ServerQueue) with a cancel token of
// its own, and the group can cancel all of them at once (a "cancel" button).
// When the owner goes, it closes the group first: no new task starts, the
// running ones are cancelled, and the owner waits for them within a bound.
// A task that is cancelled before its turn comes (by cancelAll(), by the
// close of its group, or by ServerQueue::cancelServer while it waits in its
// server's queue) is not run at all; its future is cancelled (watch it with
// QFuture::onCanceled, or look at isCanceled()). So a task that uses its
// owner never starts after the owner has closed its group and gone: the close
// waits for the tasks that run, and those still queued are dropped.
//
// Inside a task, current() is the task's token: the blocking steps of an
// operation read it without passing it through every call, register
// SshSession::cancel with it (watchSession), and sleep with waitForCancel.
//
// The blocking form run() is for code that already runs on a worker thread:
// it runs the task on the server's queue and waits for its result (at once
// when the calling thread already holds the server's turn). On the GUI
// thread it is refused.

#include "server/ops/canceltoken.h"
#include "server/ops/serverqueue.h"
#include "server/ops/workerthread.h"

#include <QFuture>
#include <QPromise>
#include <QString>

#include <condition_variable>
#include <exception>
#include <list>
#include <memory>
#include <mutex>
#include <type_traits>

class SshSession;

namespace tessaro {

class ServerTaskGroup
{
public:
    ServerTaskGroup();
    // Closes the group with the default bound.
    ~ServerTaskGroup();
    ServerTaskGroup(const ServerTaskGroup &) = delete;
    ServerTaskGroup &operator=(const ServerTaskGroup &) = delete;

    // How long close() waits by default for running tasks.
    static constexpr int kDefaultCloseWaitMs = 5000;

    template <typename Task>
    auto submit(const ServerCredentials &credentials, Task task)
        -> QFuture<std::invoke_result_t<Task &, const CancelToken &>>
    {
        using Result = std::invoke_result_t<Task &, const CancelToken &>;
        const std::shared_ptr<Shared> shared = m_shared;
        const CancelToken token;
        auto promise = std::make_shared<QPromise<Result>>();
        QFuture<Result> future = promise->future();
        if (!shared->admit(token)) {
            // Closed: nothing runs, the future is cancelled.
            dropped(*promise);
            return future;
        }
        ServerQueue::submit(
            credentials,
            [shared, promise, task = std::move(task)](const CancelToken &own) mutable {
                const Scope scope(shared, own);
                if (!scope.started()) {
                    dropped(*promise);
                    return;
                }
                promise->start();
                try {
                    if constexpr (std::is_void_v<Result>) {
                        task(own);
                    } else {
                        promise->addResult(task(own));
                    }
                } catch (...) {
                    promise->setException(std::current_exception());
                }
                promise->finish();
            },
            token);
        return future;
    }

    // Blocking form: the task's result; refused on the GUI thread and when
    // the group is closed, cancelled when the task was called off before
    // it ran.
    template <typename Task, typename Result = std::invoke_result_t<Task &, const CancelToken &>>
    Result run(const char *operation, const ServerCredentials &credentials, Task task, Result refused, Result cancelled)
    {
        return awaitResult(
            operation, [&]() { return submit(credentials, std::move(task)); }, refused, cancelled);
    }
    template <typename Task, typename Result = std::invoke_result_t<Task &, const CancelToken &>>
    Result run(const char *operation, const ServerCredentials &credentials, Task task, Result refused)
    {
        return run(operation, credentials, std::move(task), refused, refused);
    }

    // Blocking wait for the task start() hands to a queue: its result;
    // refused on the GUI thread, cancelled when the task ended without one.
    template <typename Start, typename Result>
    static Result awaitResult(const char *operation, Start start, Result refused, Result cancelled)
    {
        if (refuseBlockingOnGuiThread(operation))
            return refused;
        QFuture<Result> future = start();
        future.waitForFinished();
        if (future.isCanceled() || future.resultCount() == 0)
            return cancelled;
        return future.result();
    }
    template <typename Start, typename Result>
    static Result awaitResult(const char *operation, Start start, Result refused)
    {
        return awaitResult(operation, std::move(start), refused, refused);
    }

    // Runs the task right here on the calling thread as a task of the group
    // (current() is its token, cancelAll() reaches it), but outside the
    // server queues. For owners whose tasks need the calling thread's event
    // loop (a console program that blocks on the thread its stores live on);
    // refused on the GUI thread and when the group is closed.
    template <typename Task, typename Result = std::invoke_result_t<Task &, const CancelToken &>>
    Result runHere(const char *operation, Task task, Result refused)
    {
        if (refuseBlockingOnGuiThread(operation))
            return refused;
        const CancelToken token;
        if (!m_shared->admit(token))
            return refused;
        const Scope scope(m_shared, token);
        if (!scope.started())
            return refused;
        return task(token);
    }

    // Cancels every task of the group that is queued or running. Any thread.
    void cancelAll();
    // Stops new tasks, cancels the running ones and waits up to timeoutMs
    // for them to end; true when none runs any more.
    bool close(int timeoutMs = kDefaultCloseWaitMs);
    // Tasks of the group that are queued or running.
    int activeTasks() const;

    // The token of the group task that the calling thread runs; a token
    // that is never cancelled on any other thread.
    static CancelToken current();
    // Cancels the session's running command when the current task is
    // cancelled, for as long as the returned registration lives.
    [[nodiscard]] static CancelToken::Registration watchSession(SshSession &session);

private:
    struct Shared
    {
        mutable std::mutex mutex;
        std::condition_variable idle;
        std::list<CancelToken> tokens; // queued and running
        int running = 0;
        bool closed = false;

        bool admit(const CancelToken &token);
        // Counts the task as running, unless it or the group was cancelled
        // first; then the task is dropped from the group and false returned.
        // One step under the lock, so that close() either waits for the task
        // or the task never starts.
        bool begin(const CancelToken &token);
        void end(const CancelToken &token);
    };

    // Marks the calling thread as running a task of the group, when the task
    // may still start (started()).
    class Scope
    {
    public:
        Scope(const std::shared_ptr<Shared> &shared, const CancelToken &token);
        ~Scope();
        Scope(const Scope &) = delete;
        Scope &operator=(const Scope &) = delete;

        bool started() const { return m_started; }

    private:
        std::shared_ptr<Shared> m_shared;
        CancelToken m_token;
        const CancelToken *m_outer;
        bool m_started;
    };

    // Ends a task's future as cancelled, without a result.
    template <typename Result>
    static void dropped(QPromise<Result> &promise)
    {
        promise.start();
        promise.future().cancel();
        promise.finish();
    }

    std::shared_ptr<Shared> m_shared;
};

} // namespace tessaro
