#pragma once

// A one-shot event that a task on another thread can wait for with a bound.

#include <chrono>
#include <condition_variable>
#include <mutex>

namespace tessaro::test {

struct Gate
{
    std::mutex mutex;
    std::condition_variable opened;
    bool open = false;

    void openGate()
    {
        std::lock_guard locker(mutex);
        open = true;
        opened.notify_all();
    }
    bool waitOpen(int ms)
    {
        std::unique_lock locker(mutex);
        return opened.wait_for(locker, std::chrono::milliseconds(ms), [this] { return open; });
    }
};

} // namespace tessaro::test
