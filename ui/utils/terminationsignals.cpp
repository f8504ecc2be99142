/*
 * Carries a termination signal out of signal context: onSignal() writes a byte to one end of a
 * socket pair, and a notifier on the other end calls the stored function from the event loop.
 */
#include "ui/utils/terminationsignals.h"

#include <QCoreApplication>
#include <QSocketNotifier>

#ifdef Q_OS_UNIX
#include <csignal>
#include <sys/socket.h>
#include <unistd.h>
#endif

namespace tessaro::ui {

#ifdef Q_OS_UNIX
namespace {

int g_signalFds[2] = {-1, -1};

void onSignal(int)
{
    const char byte = 1;
    // Async-signal-safe; a full socket buffer already holds a request.
    [[maybe_unused]] const ssize_t written = ::write(g_signalFds[0], &byte, 1);
}

std::function<void()> &handler()
{
    static std::function<void()> instance;
    return instance;
}

} // namespace

void installTerminationHandler(std::function<void()> onTerminate)
{
    handler() = std::move(onTerminate);
    if (g_signalFds[0] >= 0)
        return;
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0, g_signalFds) != 0)
        return;

    // The notifier and its sockets are ready before sigaction() installs onSignal(), so the
    // handler never writes to an unset descriptor.
    auto *notifier = new QSocketNotifier(g_signalFds[1], QSocketNotifier::Read, QCoreApplication::instance());
    QObject::connect(notifier, &QSocketNotifier::activated, notifier, [] {
        char buffer[16];
        // Reads until the non-blocking socket is empty: three signals waiting together leave three
        // bytes but cause one call.
        while (::read(g_signalFds[1], buffer, sizeof buffer) > 0) {
        }
        if (handler())
            handler()();
    });

    struct sigaction action = {};
    action.sa_handler = onSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    ::sigaction(SIGTERM, &action, nullptr);
    ::sigaction(SIGINT, &action, nullptr);
}
#else
void installTerminationHandler(std::function<void()>) {}
#endif

} // namespace tessaro::ui
