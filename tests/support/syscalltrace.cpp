/*
 * Generates a small shell script that stands in for a program and runs it under strace, then reads
 * back the log. write() must come first, and the script must have run before callsNaming() or
 * hasCalls() can find anything. Both read the log file anew on each call, so they also work while
 * the program is still running.
 */
#include "tests/support/syscalltrace.h"

#include "tests/support/debianpackages.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

namespace tessaro::test {

namespace {

// One word for sh, whatever it holds.
QString shellWord(const QString &word)
{
    // Inside single quotes sh treats only the quote itself as special, so each one closes the
    // string, adds an escaped quote and reopens it: it's becomes 'it'\''s'.
    QString quoted = word;
    quoted.replace(QLatin1Char('\''), QStringLiteral("'\\''"));
    return QLatin1Char('\'') + quoted + QLatin1Char('\'');
}

} // namespace

SyscallTrace::SyscallTrace(const QString &dir, const QString &name)
    : m_executable(dir + QLatin1Char('/') + name), m_logPath(m_executable + QStringLiteral(".strace"))
{
    QDir().mkpath(dir);
}

QString SyscallTrace::unavailableReason()
{
    if (QStandardPaths::findExecutable(QStringLiteral("strace")).isEmpty())
        return missingProgramMessage(QStringLiteral("strace"));
    return {};
}

bool SyscallTrace::write(const QString &program, const QStringList &before)
{
    // Otherwise calls from an earlier run could pass for calls of this one.
    QFile::remove(m_logPath);
    QStringList words;
    for (const QString &word : before)
        words.append(shellWord(word));
    // -f: the program's children and threads too; -s: paths whole; -qq: no
    // notes of its own in the log.
    words << QStringLiteral("strace") << QStringLiteral("-I2") << QStringLiteral("-f") << QStringLiteral("-qq")
          << QStringLiteral("-s") << QStringLiteral("4096") << QStringLiteral("-e")
          << QStringLiteral("trace=%file,%network") << QStringLiteral("-o") << shellWord(m_logPath)
          << shellWord(program) << QStringLiteral("\"$@\"");
    QFile file(m_executable);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    // "$@" stays outside shellWord() so that sh expands it to the caller's arguments. exec
    // replaces the shell, so a signal sent to the script's process id does not stop at sh.
    const QByteArray text = "#!/bin/sh\nexec " + words.join(QLatin1Char(' ')).toUtf8() + '\n';
    const bool written = file.write(text) == text.size();
    file.close();
    // The file is closed before this, since Linux refuses to execute a file still open for
    // writing.
    return written && file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
}

QByteArray SyscallTrace::log() const
{
    QFile file(m_logPath);
    // A log that cannot be opened reads as empty, so check hasCalls() before taking an empty
    // callsNaming() as proof.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QStringList SyscallTrace::callsNaming(const QString &fragment) const
{
    QStringList calls;
    const QList<QByteArray> lines = log().split('\n');
    const QByteArray needle = fragment.toUtf8();
    for (const QByteArray &line : lines) {
        if (line.contains(needle))
            calls.append(QString::fromUtf8(line));
    }
    return calls;
}

bool SyscallTrace::hasCalls() const
{
    return !log().trimmed().isEmpty();
}

} // namespace tessaro::test
