#pragma once

// What a real program does with files and sockets, seen with strace: an
// executable that runs the program (and everything it starts) under strace
// with its own arguments, logging every call that names a path (open, create,
// unlink, rename, stat, chdir, chroot, ...) and every socket call (bind,
// connect, ...) with whole strings, for a test that must show which paths a
// program never touches. The executable takes the place of the program where
// the program is started by someone else (the service stand-in's cores). A
// SIGTERM to it reaches the program, as to the program itself (strace runs
// with -I2, which hands its own fatal signal on to its child). The wrapper and
// the log live in a folder of the test's, removed by the test.

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace tessaro::test {

class SyscallTrace
{
public:
    // The wrapper and its log go into dir (created when missing) as
    // <name> and <name>.strace.
    SyscallTrace(const QString &dir, const QString &name);

    // Why strace cannot run here; empty when it can.
    static QString unavailableReason();

    // Writes the executable that runs `exec <before...> strace ... <program>
    // "$@"` (before: for example "ip netns exec <name>"); false when it
    // cannot be written. The log starts empty.
    bool write(const QString &program, const QStringList &before = {});
    QString executable() const { return m_executable; }

    // The logged calls that mention fragment (a path or a part of one), as
    // strace wrote them.
    QStringList callsNaming(const QString &fragment) const;
    // true when the log holds at least one call (the program ran traced).
    bool hasCalls() const;

private:
    QByteArray log() const;

    QString m_executable;
    QString m_logPath;
};

} // namespace tessaro::test
