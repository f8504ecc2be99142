/*
 * Gives tests blocking helpers for child processes, polling and small files. runProgram takes a
 * child from start to exit and falls back on stopProcess when time runs out. waitForProcessLine
 * parses the output of a running child inside waitFor, which keeps the calling thread's Qt events
 * flowing between polls. The scratch folder and the Python path are worked out once per process
 * and then kept.
 */
#include "tests/support/testenv.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QStandardPaths>
#include <QThread>

#include <csignal>

namespace tessaro::test {

QString systemPython3()
{
    static const QString python = [] {
        const QString system = QStringLiteral("/usr/bin/python3");
        return QFileInfo(system).isExecutable() ? system : QStringLiteral("python3");
    }();
    return python;
}

QString scratchDir()
{
    // The static initialiser runs once, so changing TMPDIR after the first call has no effect in
    // this process.
    static const QString dir = [] {
        QString base = qEnvironmentVariable("TMPDIR");
        if (base.isEmpty())
            base = QDir::tempPath();
        const QString path = base + QStringLiteral("/scratch");
        QDir().mkpath(path);
        return path;
    }();
    return dir;
}

bool waitFor(const std::function<bool()> &pred, int timeoutMs)
{
    QDeadlineTimer deadline(timeoutMs);
    // The condition is tested before the deadline, so one that already holds succeeds even with a
    // timeout of 0.
    while (!pred()) {
        if (deadline.hasExpired())
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(5);
    }
    return true;
}

ProgramRun runProgram(const QString &program, const QStringList &args, const QByteArray &input, int timeoutMs)
{
    QProcess process;
    process.start(program, args);
    ProgramRun result;
    if (!process.waitForStarted(10000))
        return result;
    process.write(input);
    // A child that reads its input to the end would otherwise wait for more until the timeout.
    process.closeWriteChannel();
    if (!process.waitForFinished(timeoutMs)) {
        // On a timeout the result keeps exitCode -1 and empty out and err; whatever the child
        // printed is dropped.
        stopProcess(process, 5000);
        return result;
    }
    result.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    result.out = process.readAllStandardOutput();
    result.err = process.readAllStandardError();
    return result;
}

QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QList<QJsonObject> readJsonLines(const QString &path)
{
    QList<QJsonObject> lines;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return lines;
    // The empty piece after the last newline, or a line still being written, does not parse and is
    // skipped, so a growing file can be polled.
    const QList<QByteArray> raw = file.readAll().split('\n');
    for (const QByteArray &line : raw) {
        const QJsonDocument doc = QJsonDocument::fromJson(line);
        if (doc.isObject())
            lines.append(doc.object());
    }
    return lines;
}

bool stopProcess(QProcess &process, int timeoutMs)
{
    if (process.state() == QProcess::NotRunning)
        return true;
    const qint64 id = process.processId();
    // The check matters because kill() with pid 0 would signal the caller's whole process group.
    if (id > 0)
        ::kill(static_cast<pid_t>(id), SIGTERM);
    if (process.waitForFinished(timeoutMs))
        return true;
    if (id > 0)
        ::kill(static_cast<pid_t>(id), SIGKILL);
    // Reaps the killed child; the result stays false to tell that SIGTERM was not enough.
    process.waitForFinished(timeoutMs);
    return false;
}

bool waitForProcessLine(QProcess &process, QByteArray &buffer, const QByteArray &line,
                        const QByteArray &errorPrefix, int timeoutMs)
{
    bool found = false;
    const bool done = waitFor(
        [&] {
            buffer += process.readAllStandardOutput();
            qsizetype end;
            // Only complete lines are taken; a partial tail stays in buffer for the next poll or
            // call. With "rea" and then "dy\nok", the line "ready" is seen and "ok" remains.
            while ((end = buffer.indexOf('\n')) >= 0) {
                const QByteArray got = buffer.left(end);
                buffer.remove(0, end + 1);
                if (got == line) {
                    found = true;
                    return true;
                }
                if (!errorPrefix.isEmpty() && got.startsWith(errorPrefix))
                    return true;
            }
            // Tested after the output is drained, so a line printed just before the exit still
            // counts.
            return process.state() == QProcess::NotRunning;
        },
        timeoutMs);
    return done && found;
}

} // namespace tessaro::test
