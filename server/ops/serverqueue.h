#pragma once

// One serialised queue of operations per user server.
//
// Every operation that reads or writes a server's files or containers
// (installation, update, removal, scan, issuing a client config, listing,
// renaming and revoking clients, export issuing) runs as one task on the
// queue of its server, so that two operations never interleave their
// read-modify-write steps on the same server. A server is its host name
// (without regard to case) and SSH port. Tasks of one server run one after
// the other in the order they were submitted; tasks of different servers run
// in parallel, each on a worker thread of the queues' own thread pool, never
// on the caller's thread.
//
// A task is a callable taking a `const tessaro::CancelToken &`; its result
// (or void) comes back through the returned QFuture, which callers watch
// with a continuation (QFuture::then with a context object, so that the
// continuation runs on the caller's thread) or a QFutureWatcher. Nothing in
// here blocks the caller.
//
//     auto future = ServerQueue::submit(credentials, [=](const CancelToken &cancel) {
//         SshSession session;
//         const auto guard = cancel.onCancel([&session]() { session.cancel(); });
//         return session.runScript(credentials, script);
//     });
//     future.then(this, [this](ErrorCode error) { ... });
//
// A continuation attached with then() runs at once, inside then(), when the
// task has already finished; an answer that must come after the starting
// call has returned goes through replyLater() (server/ops/futurereply.h).
//
// Cancelling: pass a token to submit() and cancel it from any thread, or
// cancel every task of a server with cancelServer(). A task that has not
// started yet still runs (so that its future always gets a result) and sees
// its token already cancelled: it returns its cancel code at once. (The
// tasks of a ServerTaskGroup are dropped instead: see servertaskgroup.h.)
//
// A task submitted from inside a task of the same server runs at once on
// the calling thread (the caller already holds the server's turn); waiting
// on the queue of the own server would otherwise never end.

#include "core/configs/servercredentials.h"
#include "server/ops/canceltoken.h"

#include <QFuture>
#include <QPromise>
#include <QString>

#include <exception>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

namespace tessaro {

class ServerQueue
{
public:
    ServerQueue() = delete;

    // The key of a server's queue: "host:port", the host in lower case.
    static QString serverKey(const ServerCredentials &credentials);
    static QString serverKey(const QString &hostName, int port);

    // Queues task on the server's queue; token is the one the task reads.
    template <typename Task>
    static auto submit(const ServerCredentials &credentials, Task task, const CancelToken &token = CancelToken())
        -> QFuture<std::invoke_result_t<Task &, const CancelToken &>>
    {
        return submitByKey(serverKey(credentials), std::move(task), token);
    }

    template <typename Task>
    static auto submitByKey(const QString &key, Task task, const CancelToken &token = CancelToken())
        -> QFuture<std::invoke_result_t<Task &, const CancelToken &>>
    {
        using Result = std::invoke_result_t<Task &, const CancelToken &>;
        auto promise = std::make_shared<QPromise<Result>>();
        QFuture<Result> future = promise->future();
        auto body = std::make_shared<Task>(std::move(task));
        enqueue(key, token, [promise, body, token]() {
            promise->start();
            try {
                if constexpr (std::is_void_v<Result>) {
                    (*body)(token);
                } else {
                    promise->addResult((*body)(token));
                }
            } catch (...) {
                promise->setException(std::current_exception());
            }
            promise->finish();
        });
        return future;
    }

    // Cancels the tokens of every task of the server that is queued or
    // running now. Any thread.
    static void cancelServer(const ServerCredentials &credentials);
    static void cancelServerByKey(const QString &key);

    // The key of the server whose task the calling thread runs, empty on
    // any other thread.
    static QString currentServerKey();

    // Tasks of the server that are queued or running (for tests and for the
    // busy state of the user interface).
    static int pendingTasks(const QString &key);

    // Waits up to timeoutMs for every queue to run dry; true when they did.
    // For the end of the process and for tests; refuses (false) on a queue
    // thread.
    static bool waitForIdle(int timeoutMs);

private:
    static void enqueue(const QString &key, const CancelToken &token, std::function<void()> job);
};

} // namespace tessaro
