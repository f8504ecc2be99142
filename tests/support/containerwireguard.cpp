/*
 * Runs wireguard-go in its own network and mount namespaces while its control socket appears in a
 * container's file tree, so that wg in the container can reach the interface. start() makes the
 * shared folder, launches the Python step that binds the socket, gives the socket to the login
 * account, sends the go-ahead and polls until the container lists the interface. The process and
 * the socket path are the shared state; stop() clears both, and also runs before a start, after a
 * failed wait and on destruction.
 */
#include "tests/support/containerwireguard.h"

#include "tests/support/debianpackages.h"
#include "tests/support/sshserverkit.h"
#include "tests/support/testenv.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QThread>

#include <unistd.h>

namespace tessaro::test {

namespace {

// Each step waits for a state; on a loaded machine starting Python in new
// namespaces takes a while, and the bound only ends a hung step.
constexpr int kStepTimeoutMs = 60000;

// Binds the control socket, says "ready", waits for the go-ahead on standard
// input (the socket is handed over meanwhile) and becomes wireguard-go with
// the socket passed in.
const char kLauncher[] = R"(
import os, socket, sys
path, interface = sys.argv[1], sys.argv[2]
try:
    os.unlink(path)
except FileNotFoundError:
    pass
listener = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
listener.bind(path)
os.chmod(path, 0o700)
listener.listen(16)
print("ready", flush=True)
if sys.stdin.readline().strip() != "go":
    sys.exit(1)
fd = listener.fileno()
os.set_inheritable(fd, True)
environment = dict(os.environ, WG_UAPI_FD=str(fd), WG_PROCESS_FOREGROUND="1")
os.execvpe("wireguard-go", ["wireguard-go", "-f", interface], environment)
)";

} // namespace

ContainerWireGuard::~ContainerWireGuard()
{
    stop();
}

QString ContainerWireGuard::unavailableReason()
{
    if (::geteuid() != 0)
        return QStringLiteral("a WireGuard interface needs root");
    for (const char *program : {"unshare", "python3", "wireguard-go", "wg", "wg-quick"}) {
        if (QStandardPaths::findExecutable(QString::fromLatin1(program)).isEmpty())
            return missingProgramMessage(QString::fromLatin1(program));
    }
    if (!QFileInfo::exists(QStringLiteral("/dev/net/tun")))
        return QStringLiteral("/dev/net/tun is missing");
    return {};
}

// Blocks until the interface is listed or a step fails. error must point to a string, since each
// failure writes to it; on true the process keeps running until stop().
bool ContainerWireGuard::start(const SshServerKit &kit, const QString &container, const QString &interface,
                               QString *error)
{
    stop();
    // The container's /var/run/wireguard, where wg looks for userspace
    // interfaces; readable by the login account.
    QString folder;
    // One level at a time, because mkpath() would create the parents without setting these
    // permissions on them. After the loop, folder is the last level, which holds the socket.
    for (const QString &part :
         {QStringLiteral("/var"), QStringLiteral("/var/run"), QStringLiteral("/var/run/wireguard")}) {
        folder = kit.containerPath(container, part);
        if (!QDir().mkpath(folder) ||
            !QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner |
                                               QFileDevice::ReadGroup | QFileDevice::ExeGroup | QFileDevice::ReadOther |
                                               QFileDevice::ExeOther)) {
            *error = QStringLiteral("cannot make %1").arg(folder);
            return false;
        }
    }
    m_socketPath = folder + QStringLiteral("/%1.sock").arg(interface);

    // unshare and sh hand their process over (exec), so the process id is
    // wireguard-go's in the end.
    const QString mounts = QStringLiteral("mount -t tmpfs tmpfs /run && mkdir /run/wireguard && "
                                          "mount --bind \"$1\" /run/wireguard && exec \"$5\" -c \"$2\" \"$3\" \"$4\"");
    // Standard error goes to the test's own, so standard output carries just the launcher's
    // "ready".
    m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    // After the second "sh", which becomes $0, folder is $1, the launcher text $2, the socket path
    // $3, the interface $4 and Python $5. The bind mount makes the socket bound at $3 show up
    // outside as m_socketPath.
    m_process.start(QStringLiteral("unshare"),
                    {QStringLiteral("--net"), QStringLiteral("--mount"), QStringLiteral("--"), QStringLiteral("sh"),
                     QStringLiteral("-c"), mounts, QStringLiteral("sh"), folder, QString::fromLatin1(kLauncher),
                     QStringLiteral("/run/wireguard/%1.sock").arg(interface), interface, systemPython3()});
    if (!m_process.waitForStarted(kStepTimeoutMs)) {
        *error = QStringLiteral("unshare did not start");
        return false;
    }
    QByteArray said;
    // Shared by both loops: if "ready" takes 20 s, 40 s remain for the interface to be listed.
    const QDeadlineTimer deadline(kStepTimeoutMs);
    while (!said.contains("ready\n") && !deadline.hasExpired() && m_process.state() == QProcess::Running) {
        m_process.waitForReadyRead(200);
        // Collected across reads, as "ready\n" may arrive in pieces.
        said += m_process.readAllStandardOutput();
    }
    // The message is built before stop(), which would end the process and hide whether it hung or
    // exited.
    if (!said.contains("ready\n")) {
        *error = m_process.state() == QProcess::Running
                     ? QStringLiteral("the WireGuard launcher did not come up within %1 ms").arg(kStepTimeoutMs)
                     : QStringLiteral("the WireGuard launcher ended (status %1) before it came up")
                           .arg(m_process.exitCode());
        stop();
        return false;
    }
    if (!kit.giveToLoginUser(m_socketPath)) {
        *error = QStringLiteral("cannot hand the control socket to the login account");
        stop();
        return false;
    }
    m_process.write("go\n");
    m_process.waitForBytesWritten(kStepTimeoutMs);

    // Up once wg inside the container lists the interface.
    while (!deadline.hasExpired()) {
        const auto shown = kit.runCommand(QStringLiteral("sudo docker exec -i %1 wg show interfaces").arg(container));
        // Whole names are compared: "wg0 wg10" does not count as a match for "wg1".
        if (shown.exitCode == 0 &&
            QString::fromUtf8(shown.out).simplified().split(u' ', Qt::SkipEmptyParts).contains(interface))
            return true;
        if (m_process.state() != QProcess::Running)
            break;
        QThread::msleep(100);
    }
    *error = QStringLiteral("wireguard-go did not come up in the container");
    stop();
    return false;
}

void ContainerWireGuard::stop()
{
    if (m_process.state() != QProcess::NotRunning) {
        m_process.terminate();
        if (!m_process.waitForFinished(kStepTimeoutMs)) {
            m_process.kill();
            m_process.waitForFinished(kStepTimeoutMs);
        }
    }
    // Clearing the path makes a repeated stop() harmless.
    if (!m_socketPath.isEmpty()) {
        QFile::remove(m_socketPath);
        m_socketPath.clear();
    }
}

} // namespace tessaro::test
