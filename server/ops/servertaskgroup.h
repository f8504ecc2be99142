#pragma once

// The tasks that one owner (a controller) has on the server queues.
//
// An owner submits its server operations through its group: each runs as a
// task on its server's queue (tessaro::ServerQueue) with a cancel token of
// its own, and the group can cancel all of them at once (a "cancel" button).
// When the owner goes, it closes the group first: no new task starts, the
// running ones are cancelled, and the owner waits for them within a bound.
// A task of a closed group is not run; its future is cancelled (watch it
// with QFuture::onCanceled, or look at isCanceled()).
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
#include <QString>

#include <condition_variable>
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
        const std::shared_ptr<Shared> shared = m_shared;
        const CancelToken token;
        if (!shared->admit(token)) {
            // Closed: nothing runs, the future is cancelled.
            QPromise<std::invoke_result_t<Task &, const CancelToken &>> promise;
            auto future = promise.future();
            promise.start();
            future.cancel();
            promise.finish();
            return future;
        }
        return ServerQueue::submit(
            credentials,
            [shared, task = std::move(task)](const CancelToken &own) mutable {
                const Scope scope(shared, own);
                return task(own);
            },
            token);
    }

    // Blocking form: the task's result, or refused on the GUI thread and
    // when the group is closed.
    template <typename Task, typename Result = std::invoke_result_t<Task &, const CancelToken &>>
    Result run(const char *operation, const ServerCredentials &credentials, Task task, Result refused)
    {
        return awaitResult(
            operation, [&]() { return submit(credentials, std::move(task)); }, refused);
    }

    // Blocking wait for the task start() hands to a queue: its result, or
    // refused on the GUI thread and when the task ended without one.
    template <typename Start, typename Result>
    static Result awaitResult(const char *operation, Start start, Result refused)
    {
        if (refuseBlockingOnGuiThread(operation))
            return refused;
        QFuture<Result> future = start();
        future.waitForFinished();
        if (future.isCanceled() || future.resultCount() == 0)
            return refused;
        return future.result();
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
        void begin();
        void end(const CancelToken &token);
    };

    // Marks the calling thread as running a task of the group.
    class Scope
    {
    public:
        Scope(const std::shared_ptr<Shared> &shared, const CancelToken &token);
        ~Scope();
        Scope(const Scope &) = delete;
        Scope &operator=(const Scope &) = delete;

    private:
        std::shared_ptr<Shared> m_shared;
        CancelToken m_token;
        const CancelToken *m_outer;
    };

    std::shared_ptr<Shared> m_shared;
};

} // namespace tessaro
