#pragma once

// Runs blocking server code (SSH sessions, installation steps) on a worker
// thread of its own while the test's thread keeps its event loop running, as
// the server queues do in the application. The test thread may meanwhile
// cancel, time or inspect the work.

#include <QDeadlineTimer>
#include <QTest>
#include <QThread>

#include <atomic>
#include <memory>
#include <optional>
#include <type_traits>

namespace tessaro::test {

// The result of work, or nothing when it did not end within timeoutMs. The
// work may use the caller's locals: it is waited for in any case (its own
// bounds end it).
template <typename Work>
auto runOnWorker(Work work, int timeoutMs = 120000) -> std::optional<std::invoke_result_t<Work &>>
{
    using Result = std::invoke_result_t<Work &>;
    struct Shared
    {
        std::optional<Result> result;
        std::atomic<bool> done = false;
    };
    auto shared = std::make_shared<Shared>();
    QThread *thread = QThread::create([shared, work = std::move(work)]() mutable {
        shared->result.emplace(work());
        shared->done.store(true);
    });
    // Deleted here after the wait, never by deleteLater: the wait loop below
    // runs events, and a deleteLater there would free the thread before wait().
    thread->start();
    const QDeadlineTimer deadline(timeoutMs);
    while (!shared->done.load() && !deadline.hasExpired())
        QTest::qWait(5);
    const bool inTime = shared->done.load();
    thread->wait();
    delete thread;
    if (!inTime)
        return std::nullopt;
    return shared->result;
}

} // namespace tessaro::test
