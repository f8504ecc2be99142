/*
 * Implements a cancel flag that tasks can poll, wait on or attach handlers to. All copies of a
 * token share one State, whose mutex covers the handler list, the handler runs and the waiting.
 * cancel() sets the flag once, wakes the waiters and calls the handlers, while a Registration
 * takes its own handler out again when released.
 */
#include "server/ops/canceltoken.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <list>
#include <mutex>

namespace tessaro {

struct CancelToken::Registration::Entry
{
    // Weak, because the state's list owns the entries and a strong pointer back would keep both
    // alive forever.
    std::weak_ptr<CancelToken::State> state;
    std::function<void()> handler;
};

struct CancelToken::State
{
    std::atomic<bool> cancelled = false;
    // Guards the handler list and the runs of the handlers: a registration
    // that goes away takes it too, and so waits for a run in progress.
    std::recursive_mutex mutex;
    // The plain condition_variable accepts only std::mutex, not a recursive one.
    std::condition_variable_any wake;
    std::list<std::shared_ptr<Registration::Entry>> handlers;
};

CancelToken::CancelToken() : d(std::make_shared<State>()) {}

bool CancelToken::isCancelled() const
{
    return d->cancelled.load();
}

void CancelToken::cancel() const
{
    std::lock_guard locker(d->mutex);
    if (d->cancelled.exchange(true))
        return;
    d->wake.notify_all();
    for (const auto &entry : d->handlers) {
        if (entry->handler)
            entry->handler();
    }
}

bool CancelToken::waitForCancel(int timeoutMs) const
{
    std::unique_lock locker(d->mutex);
    // A negative timeout counts as 0, and a token already cancelled returns true without waiting.
    return d->wake.wait_for(locker, std::chrono::milliseconds(qMax(0, timeoutMs)),
                            [this]() { return d->cancelled.load(); });
}

CancelToken::Registration CancelToken::onCancel(std::function<void()> handler) const
{
    Registration registration;
    std::lock_guard locker(d->mutex);
    // Tested under the lock, so a concurrent cancel() cannot slip in between this test and the
    // push_back.
    if (d->cancelled.load()) {
        if (handler)
            handler();
        return registration;
    }
    registration.m_entry = std::make_shared<Registration::Entry>();
    registration.m_entry->state = d;
    registration.m_entry->handler = std::move(handler);
    d->handlers.push_back(registration.m_entry);
    return registration;
}

CancelToken::Registration::Registration(Registration &&other) noexcept : m_entry(std::move(other.m_entry)) {}

CancelToken::Registration &CancelToken::Registration::operator=(Registration &&other) noexcept
{
    if (this != &other) {
        release();
        m_entry = std::move(other.m_entry);
    }
    return *this;
}

CancelToken::Registration::~Registration()
{
    release();
}

void CancelToken::Registration::release()
{
    if (!m_entry)
        return;
    if (const std::shared_ptr<State> state = m_entry->state.lock()) {
        std::lock_guard locker(state->mutex);
        state->handlers.remove(m_entry);
    }
    m_entry.reset();
}

} // namespace tessaro
