#pragma once

// The cancel signal of one server operation, shared between the task that
// runs the operation and whoever may stop it (the user interface, a
// controller's cancel slot, the server queue). Copies share one state; any
// thread may cancel, any thread may look.
//
// A task reads isCancelled() between its steps, sleeps with waitForCancel()
// instead of a plain sleep, and registers with onCancel() what ends a wait
// that is running right now (for example SshSession::cancel, which closes
// the running command's channel).

#include <QtGlobal>

#include <functional>
#include <memory>

namespace tessaro {

class CancelToken
{
public:
    // A new token that is not cancelled.
    CancelToken();

    bool isCancelled() const;
    // Marks the token cancelled, wakes waitForCancel() and runs the
    // registered handlers on the calling thread. Later calls do nothing.
    void cancel() const;

    // Waits until the token is cancelled or timeoutMs has passed; true when
    // cancelled. Never runs an event loop.
    bool waitForCancel(int timeoutMs) const;

    // Keeps a handler registered for as long as it lives. Destroying it
    // waits for a run of the handler that is in progress on another thread,
    // so that nothing the handler touches goes away under it.
    class Registration
    {
    public:
        Registration() = default;
        Registration(Registration &&other) noexcept;
        Registration &operator=(Registration &&other) noexcept;
        Registration(const Registration &) = delete;
        Registration &operator=(const Registration &) = delete;
        ~Registration();

    private:
        friend class CancelToken;
        struct Entry;
        std::shared_ptr<Entry> m_entry;
        void release();
    };

    // Runs handler when the token is cancelled (at once, on this thread, when
    // it already is). The handler must be quick and must not wait: it runs
    // on the cancelling thread, possibly the GUI thread.
    [[nodiscard]] Registration onCancel(std::function<void()> handler) const;

    bool operator==(const CancelToken &other) const { return d == other.d; }

private:
    struct State;
    std::shared_ptr<State> d;
};

} // namespace tessaro
