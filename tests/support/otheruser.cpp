#include "tests/support/otheruser.h"

#include "tests/support/testenv.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <pwd.h>
#include <sys/stat.h>

namespace tessaro::test {

namespace {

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
    process.setWorkingDirectory(QStringLiteral("/"));
    process.start(program, args);
}

} // namespace

OtherUser otherUser()
{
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
    if (line.isEmpty() && process.canReadLine())
        line = process.readLine().trimmed();
    return line;
}

QString makeSharedFolder()
{
    QTemporaryDir dir(QStringLiteral("/tmp/tessaro-shared-XXXXXX"));
    dir.setAutoRemove(false);
    if (!dir.isValid())
        return {};
    ::chmod(QFile::encodeName(dir.path()).constData(), 0777);
    return dir.path();
}

} // namespace tessaro::test
