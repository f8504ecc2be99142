/*
 * Lets a test running as root work with a second, unprivileged account: it starts small Python
 * socket programs under either identity, prepares folders for that account, and can give up root
 * in the calling process. The identity comes from otherUser, which startPython and OtherUserFolder
 * both ask. A test starts a listener, waits for its first line through nextLine, then starts a
 * caller and reads each side's result the same way. OtherUserFolder keeps the reason for a failure
 * in m_error.
 */
#include "tests/support/otheruser.h"

#include "tests/support/testenv.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <grp.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tessaro::test {

namespace {

// "ready" is printed after listen, so a caller started after that line finds the socket. One
// connection is taken and its bytes are counted until the peer closes or stays silent for three
// seconds: a peer that sends 12 bytes and holds on gives "open 12", one that hangs up at once
// gives "closed 0".
const char kListener[] = R"(
import os, socket, sys
s = socket.socket(socket.AF_UNIX)
s.bind(sys.argv[1]); os.chmod(sys.argv[1], 0o777); s.listen(4)
print("ready", flush=True)
s.settimeout(30)
c, _ = s.accept(); c.settimeout(3); n = 0; state = "open"
try:
    while True:
        d = c.recv(4096)
        if not d:
            state = "closed"; break
        n += len(d)
except socket.timeout:
    pass
except ConnectionResetError:
    state = "closed"
print(state, n, flush=True)
)";

// Sends nothing itself. Any failed connect counts as refused, a missing socket file included.
const char kCaller[] = R"(
import socket, sys
c = socket.socket(socket.AF_UNIX)
try:
    c.connect(sys.argv[1])
except OSError:
    print("refused", flush=True); sys.exit(0)
c.settimeout(3); n = 0; state = "open"
try:
    while True:
        d = c.recv(4096)
        if not d:
            state = "closed"; break
        n += len(d)
except socket.timeout:
    pass
except ConnectionResetError:
    state = "closed"
print(state, n, flush=True)
)";

void startPython(QProcess &process, const char *script, const QString &arg, bool asOtherUser)
{
    // The system's python: a per-user installation may be out of nobody's reach.
    const QString python = QStringLiteral("/usr/bin/python3");
    QStringList args;
    QString program = python;
    if (asOtherUser) {
        const OtherUser who = otherUser();
        program = QStringLiteral("setpriv");
        args = {QStringLiteral("--reuid=%1").arg(who.uid), QStringLiteral("--regid=%1").arg(who.gid),
                QStringLiteral("--clear-groups"), python};
    }
    args << QStringLiteral("-c") << QString::fromLatin1(script) << arg;
    // The other account may have no access to the directory the test runs in.
    process.setWorkingDirectory(QStringLiteral("/"));
    process.start(program, args);
}

} // namespace

OtherUser otherUser()
{
    // getpwnam returns storage that a later call may overwrite, so the ids are copied out at once.
    // Without the account a default value results, which OtherUserFolder recognises by uid 0.
    const passwd *entry = ::getpwnam("nobody");
    return entry ? OtherUser{entry->pw_uid, entry->pw_gid} : OtherUser{};
}

void startListener(QProcess &process, const QString &path, bool asOtherUser)
{
    startPython(process, kListener, path, asOtherUser);
}

void startCaller(QProcess &process, const QString &path, bool asOtherUser)
{
    startPython(process, kCaller, path, asOtherUser);
}

QByteArray nextLine(QProcess &process, int timeoutMs)
{
    QByteArray line;
    waitFor(
        [&] {
            if (process.canReadLine())
                line = process.readLine().trimmed();
            return !line.isEmpty() || process.state() == QProcess::NotRunning;
        },
        timeoutMs);
    // The process may have written its last line and ended between the two checks above, so one
    // more look is taken. An empty result means that no line with text came in time.
    if (line.isEmpty() && process.canReadLine())
        line = process.readLine().trimmed();
    return line;
}

QString makeSharedFolder()
{
    QTemporaryDir dir(QStringLiteral("/tmp/tessaro-shared-XXXXXX"));
    // The path outlives this object, so the caller has to delete the folder.
    dir.setAutoRemove(false);
    if (!dir.isValid())
        return {};
    ::chmod(QFile::encodeName(dir.path()).constData(), 0777);
    return dir.path();
}

OtherUserFolder::OtherUserFolder()
    : m_dir(QStringLiteral("/tmp/tessaro-otheruser-XXXXXX"))
{
    const OtherUser who = otherUser();
    if (who.uid == 0) {
        m_error = QStringLiteral("the system has no account nobody");
        return;
    }
    // Others may enter this folder but not write to it, so the account cannot replace the programs
    // copied here; the folders made below are its own.
    if (!m_dir.isValid() || ::chmod(QFile::encodeName(m_dir.path()).constData(), 0755) != 0) {
        m_error = QStringLiteral("cannot make a folder under /tmp: ") + m_dir.errorString();
        return;
    }
    const QStringList folders{QStringLiteral("home"), QStringLiteral("home/.config"), QStringLiteral("home/.local/share"),
                              QStringLiteral("home/.cache"), QStringLiteral("home/tmp"), QStringLiteral("runtime")};
    for (const QString &folder : folders) {
        const QByteArray path = QFile::encodeName(m_dir.filePath(folder));
        if (!QDir().mkpath(m_dir.filePath(folder)) || ::chown(path.constData(), who.uid, who.gid) != 0 ||
            ::chmod(path.constData(), 0700) != 0) {
            m_error = QStringLiteral("cannot make %1 for uid %2").arg(m_dir.filePath(folder)).arg(who.uid);
            return;
        }
    }
    // The folders between the home and the ones above are the user's too.
    const QByteArray local = QFile::encodeName(m_dir.filePath(QStringLiteral("home/.local")));
    // mkpath made .local on the way to share, so up to here it belongs to the calling user.
    if (::chown(local.constData(), who.uid, who.gid) != 0)
        m_error = QStringLiteral("cannot hand %1 to uid %2").arg(QString::fromLocal8Bit(local)).arg(who.uid);
}

QString OtherUserFolder::copyProgram(const QString &path)
{
    const QString copy = m_dir.filePath(QFileInfo(path).fileName());
    // QFile::copy does not overwrite, so an older copy has to go first.
    QFile::remove(copy);
    if (!QFile::copy(path, copy) || ::chmod(QFile::encodeName(copy).constData(), 0755) != 0) {
        m_error = QStringLiteral("cannot copy %1 to %2").arg(path, copy);
        return {};
    }
    return copy;
}

QString OtherUserFolder::home() const
{
    return m_dir.filePath(QStringLiteral("home"));
}

QProcessEnvironment OtherUserFolder::environment() const
{
    // Starts empty: PATH and the other variables of the test are not passed on.
    QProcessEnvironment environment;
    environment.insert(QStringLiteral("HOME"), home());
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), m_dir.filePath(QStringLiteral("runtime")));
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), home() + QStringLiteral("/.config"));
    environment.insert(QStringLiteral("XDG_DATA_HOME"), home() + QStringLiteral("/.local/share"));
    environment.insert(QStringLiteral("XDG_CACHE_HOME"), home() + QStringLiteral("/.cache"));
    environment.insert(QStringLiteral("TMPDIR"), home() + QStringLiteral("/tmp"));
    return environment;
}

void becomeUser(const OtherUser &who)
{
    // The order is fixed: after setuid the process no longer has the right to change its groups.
    // _exit skips the exit handlers, which a forked child would share with its parent.
    if (::setgroups(0, nullptr) != 0 || ::setgid(who.gid) != 0 || ::setuid(who.uid) != 0)
        ::_exit(126);
}

} // namespace tessaro::test
