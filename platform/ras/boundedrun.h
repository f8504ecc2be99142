#pragma once

// Runs a program to its end on the calling thread, for the dialer layers
// that drive a command-line tool from a worker thread of their own. The run
// is bounded (it is stopped when it takes longer than its bound) and can be
// cancelled from any thread: the cancel flag is read every tenth of a second
// and the program is then stopped. Standard input is empty; standard output
// and standard error are collected together, up to a limit.

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <atomic>

namespace tessaro::platform {

struct BoundedRunResult
{
    bool started = false;
    bool timedOut = false;
    bool cancelled = false;
    int exitCode = -1; // -1 unless the program ended by itself
    QByteArray output;

    bool succeeded() const { return started && !timedOut && !cancelled && exitCode == 0; }
};

BoundedRunResult runBounded(const QString &program, const QStringList &arguments, int timeoutMs,
                            const std::atomic<bool> *cancel = nullptr, qsizetype maxOutput = 1 << 20);

} // namespace tessaro::platform
