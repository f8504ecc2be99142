/*
 * Turns standard input and termination signals into Qt signals on the event loop. Input bytes
 * collect in m_buffer until a newline completes a command. A signal handler sends one byte through
 * a socket pair, whose other end wakes readSignal. The pair is file-wide because a signal handler
 * is given no object, so one channel can exist at a time.
 */
#include "platform/service_standin/controlchannel.h"

#include <QSocketNotifier>

#include <csignal>
#include <cstdio>
#include <sys/socket.h>
#include <unistd.h>

namespace tessaro::standin {

namespace {

int g_signalPipe[2] = {-1, -1};

// Runs in signal context, where little beyond write may be called; the emit waits for readSignal.
void onTerminationSignal(int)
{
    const char byte = 1;
    [[maybe_unused]] const ssize_t written = ::write(g_signalPipe[1], &byte, 1);
}

} // namespace

ControlChannel::ControlChannel(QObject *parent) : QObject(parent)
{
    m_input = new QSocketNotifier(STDIN_FILENO, QSocketNotifier::Read, this);
    connect(m_input, &QSocketNotifier::activated, this, &ControlChannel::readInput);

    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, g_signalPipe) == 0) {
        m_signals = new QSocketNotifier(g_signalPipe[0], QSocketNotifier::Read, this);
        connect(m_signals, &QSocketNotifier::activated, this, &ControlChannel::readSignal);
        struct sigaction action = {};
        action.sa_handler = onTerminationSignal;
        sigemptyset(&action.sa_mask);
        action.sa_flags = SA_RESTART;
        sigaction(SIGTERM, &action, nullptr);
        sigaction(SIGINT, &action, nullptr);
    }
}

ControlChannel::~ControlChannel()
{
    if (m_signals) {
        signal(SIGTERM, SIG_DFL);
        signal(SIGINT, SIG_DFL);
        ::close(g_signalPipe[0]);
        ::close(g_signalPipe[1]);
    }
}

void ControlChannel::reply(const QByteArray &line)
{
    std::fwrite(line.constData(), 1, static_cast<size_t>(line.size()), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

void ControlChannel::readInput()
{
    char chunk[4096];
    const ssize_t n = ::read(STDIN_FILENO, chunk, sizeof chunk);
    if (n <= 0) {
        // End of input: nobody can send commands any more.
        m_input->setEnabled(false);
        return;
    }
    // One read may bring several commands or part of one: "wake" stays buffered until "up\n"
    // arrives, and then "wakeup" is emitted.
    m_buffer.append(chunk, n);
    qsizetype end;
    while ((end = m_buffer.indexOf('\n')) >= 0) {
        const QByteArray command = m_buffer.left(end).trimmed();
        m_buffer.remove(0, end + 1);
        if (!command.isEmpty())
            emit commandReceived(command);
    }
}

void ControlChannel::readSignal()
{
    char byte;
    [[maybe_unused]] const ssize_t n = ::read(g_signalPipe[0], &byte, 1);
    emit quitRequested();
}

} // namespace tessaro::standin
