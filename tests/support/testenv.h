#pragma once

// Helpers every test may use: a private temporary folder per test run, and
// small waits that never depend on wall-clock assertions.

#include <QJsonObject>
#include <QList>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <functional>

namespace tessaro::test {

// Directory of the current test's private scratch space (created on first
// use under $TMPDIR, which the test runner already made private).
QString scratchDir();

// Spins the event loop until pred() is true or timeoutMs elapses.
bool waitFor(const std::function<bool()> &pred, int timeoutMs);

// Stops a stand-in process by its pid: SIGTERM, then SIGKILL when it has not
// ended within timeoutMs. True when it ended on SIGTERM (or was not running).
bool stopProcess(QProcess &process, int timeoutMs);

// Reads the process's standard output into buffer, line by line, until the
// line `line` arrives (true), a line starting with errorPrefix arrives, the
// process ends or timeoutMs passes (false).
bool waitForProcessLine(QProcess &process, QByteArray &buffer, const QByteArray &line,
                        const QByteArray &errorPrefix, int timeoutMs);

// What a program run to its end gave.
struct ProgramRun
{
    // -1 when it did not start, crashed or was stopped for taking too long.
    int exitCode = -1;
    QByteArray out;
    QByteArray err;
};

// Runs program with args, writes input to its standard input and closes it,
// and waits for its end; after timeoutMs it is stopped (stopProcess).
ProgramRun runProgram(const QString &program, const QStringList &args, const QByteArray &input = {},
                      int timeoutMs = 60000);

// The system's Python 3 (/usr/bin/python3; python3 of the PATH where there
// is none), which the kits' scripts are written for. A Python set up ahead
// of it on the PATH (a version manager's shim starts several shells first)
// can take seconds to start on a busy machine.
QString systemPython3();

// The whole file; empty when it cannot be read.
QByteArray readFile(const QString &path);

// The JSON objects of a JSON-lines file (one object per line), skipping lines
// that are not objects; empty when the file cannot be read.
QList<QJsonObject> readJsonLines(const QString &path);

} // namespace tessaro::test
