#include "platform/ras/boundedrun.h"

#include <chrono>
#include <vector>

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char **environ;

namespace tessaro::platform {

namespace {

constexpr int kPollMs = 100;
constexpr auto kTermGrace = std::chrono::milliseconds(2000);

// Stops the program: SIGTERM, then SIGKILL when it has not ended within the
// grace time; always reaps it.
int stopAndReap(pid_t pid)
{
    ::kill(pid, SIGTERM);
    const auto deadline = std::chrono::steady_clock::now() + kTermGrace;
    int status = 0;
    while (std::chrono::steady_clock::now() < deadline) {
        const pid_t done = ::waitpid(pid, &status, WNOHANG);
        if (done == pid || (done < 0 && errno != EINTR))
            return status;
        ::usleep(20 * 1000);
    }
    ::kill(pid, SIGKILL);
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    return status;
}

} // namespace

BoundedRunResult runBounded(const QString &program, const QStringList &arguments, int timeoutMs,
                            const std::atomic<bool> *cancel, qsizetype maxOutput)
{
    BoundedRunResult result;
    int pipeFds[2];
    if (::pipe2(pipeFds, O_CLOEXEC) != 0)
        return result;

    std::vector<QByteArray> storage;
    storage.reserve(arguments.size() + 1);
    storage.push_back(program.toLocal8Bit());
    for (const QString &argument : arguments)
        storage.push_back(argument.toLocal8Bit());
    std::vector<char *> argv;
    for (QByteArray &item : storage)
        argv.push_back(item.data());
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, pipeFds[1], STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, pipeFds[1], STDERR_FILENO);
    pid_t pid = -1;
    const int spawned = ::posix_spawnp(&pid, argv.front(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(pipeFds[1]);
    if (spawned != 0) {
        ::close(pipeFds[0]);
        return result;
    }
    result.started = true;

    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    bool open = true;
    int status = 0;
    bool reaped = false;
    while (true) {
        if (cancel && cancel->load()) {
            result.cancelled = true;
            break;
        }
        if (std::chrono::steady_clock::now() >= deadline) {
            result.timedOut = true;
            break;
        }
        if (open) {
            pollfd fd{pipeFds[0], POLLIN, 0};
            const int ready = ::poll(&fd, 1, kPollMs);
            if (ready > 0) {
                char buffer[4096];
                const ssize_t got = ::read(pipeFds[0], buffer, sizeof buffer);
                if (got > 0) {
                    if (result.output.size() < maxOutput)
                        result.output.append(buffer, qMin<qsizetype>(got, maxOutput - result.output.size()));
                    continue;
                }
                if (got == 0 || (got < 0 && errno != EINTR && errno != EAGAIN))
                    open = false;
            }
        } else {
            ::usleep(kPollMs * 1000);
        }
        // A program may leave a child behind that keeps the pipe open: its
        // own end counts, not the pipe's.
        const pid_t done = ::waitpid(pid, &status, WNOHANG);
        if (done == pid) {
            reaped = true;
            if (!open)
                break;
            // Read what is still buffered, without waiting for children.
            pollfd fd{pipeFds[0], POLLIN, 0};
            while (::poll(&fd, 1, 0) > 0) {
                char buffer[4096];
                const ssize_t got = ::read(pipeFds[0], buffer, sizeof buffer);
                if (got <= 0)
                    break;
                if (result.output.size() < maxOutput)
                    result.output.append(buffer, qMin<qsizetype>(got, maxOutput - result.output.size()));
            }
            break;
        }
    }
    ::close(pipeFds[0]);
    if (!reaped) {
        stopAndReap(pid);
        return result;
    }
    if (WIFEXITED(status))
        result.exitCode = WEXITSTATUS(status);
    return result;
}

} // namespace tessaro::platform
