/*
 * Builds two joined network namespaces with the ip program, removes them again, and moves single
 * threads into a namespace through setns. A NetnsPair picks a name prefix when constructed and
 * creates nothing until setUp; both namespaces derive their names from that prefix, so tearDown
 * can find them without a list. m_made links the two: setUp sets it before its first command and
 * tearDown clears it. Both send their commands through run, which reports a failed start, a
 * timeout or a nonzero exit code as false.
 */
#include "tests/support/netnspair.h"

#include "tests/support/debianpackages.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <sched.h>
#include <unistd.h>

namespace tessaro::test {

namespace {

// Namespaces left by a test process that died before it could remove them:
// "tq", six hex digits of the process id, then a counter digit and a suffix.
void removeStaleNamespaces()
{
    const QStringList names = QDir(QStringLiteral("/var/run/netns")).entryList(QDir::Files | QDir::System);
    for (const QString &name : names) {
        // The ten characters are "tq", six digits, the counter digit and the final "c" or "s":
        // process 4711 is 0x1267, so its first client namespace is tq0012671c. A probe name such
        // as tqprobe123 has ten characters too, but "probe1" is no hex number and drops out below.
        if (!name.startsWith(QStringLiteral("tq")) || name.size() != 10)
            continue;
        bool ok = false;
        const qint64 pid = name.mid(2, 6).toLongLong(&ok, 16);
        // A process that still exists may be a parallel run using its namespaces, so its names are
        // left alone.
        if (!ok || pid <= 0 || pid == QCoreApplication::applicationPid() ||
            QFileInfo::exists(QStringLiteral("/proc/%1").arg(pid)))
            continue;
        QProcess remove;
        remove.start(QStringLiteral("ip"), {QStringLiteral("netns"), QStringLiteral("del"), name});
        remove.waitForFinished(NetnsPair::kStepTimeoutMs);
    }
}

bool hasProgram(const QString &program)
{
    return !QStandardPaths::findExecutable(program).isEmpty() ||
           !QStandardPaths::findExecutable(program, {QStringLiteral("/usr/sbin"), QStringLiteral("/sbin")}).isEmpty();
}

} // namespace

NetnsPair::NetnsPair()
{
    // The digit wraps: the first pair of a process gets 1, the tenth 0 and the eleventh 1 again,
    // so at most ten pairs may exist at the same time.
    static int counter = 0;
    // Interface names have at most 15 characters: "tq" + 6 hex digits of
    // the pid + 1 digit of the counter + a suffix of at most 2.
    m_prefix = QStringLiteral("tq%1%2")
                   .arg(QCoreApplication::applicationPid() & 0xffffff, 6, 16, QLatin1Char('0'))
                   .arg(++counter % 10);
}

NetnsPair::~NetnsPair()
{
    tearDown();
}

QString NetnsPair::unavailableReason(const QStringList &programs)
{
    if (::geteuid() != 0)
        return QStringLiteral("network namespaces need root");
    for (const QString &program : QStringList{QStringLiteral("ip"), QStringLiteral("ping")} + programs) {
        if (!hasProgram(program))
            return missingProgramMessage(program);
    }
    if (!QFileInfo::exists(QStringLiteral("/dev/net/tun")))
        return QStringLiteral("/dev/net/tun is missing");
    // Root in a container may still lack the right to make namespaces, so the last test really
    // adds one and deletes it again.
    QProcess probe;
    const QString name = QStringLiteral("tqprobe%1").arg(QCoreApplication::applicationPid());
    probe.start(QStringLiteral("ip"), {QStringLiteral("netns"), QStringLiteral("add"), name});
    if (!probe.waitForFinished(kStepTimeoutMs) || probe.exitCode() != 0)
        return QStringLiteral("network namespaces cannot be made here: ") +
               QString::fromLocal8Bit(probe.readAllStandardError()).trimmed();
    probe.start(QStringLiteral("ip"), {QStringLiteral("netns"), QStringLiteral("del"), name});
    probe.waitForFinished(kStepTimeoutMs);
    return {};
}

bool NetnsPair::run(const QStringList &args, QString *error, const QByteArray &input, QByteArray *output)
{
    QProcess process;
    process.start(args.first(), args.mid(1));
    if (!process.waitForStarted(kStepTimeoutMs)) {
        *error = QStringLiteral("%1 did not start").arg(args.first());
        return false;
    }
    if (!input.isEmpty())
        process.write(input);
    // Closed also without input, so that a program reading standard input sees its end instead of
    // waiting until the timeout.
    process.closeWriteChannel();
    if (!process.waitForFinished(kStepTimeoutMs) || process.exitStatus() != QProcess::NormalExit ||
        process.exitCode() != 0) {
        // Matters after a timeout; a program that has already ended is not affected. The wait lets
        // its last error output arrive before the message is put together.
        process.kill();
        process.waitForFinished(1000);
        *error =
            QStringLiteral("%1 failed: %2")
                .arg(args.join(QLatin1Char(' ')), QString::fromLocal8Bit(process.readAllStandardError()).trimmed());
        return false;
    }
    if (output)
        *output = process.readAllStandardOutput().trimmed();
    return true;
}

bool NetnsPair::setUp(QString *error)
{
    tearDown();
    removeStaleNamespaces();
    const QString client = clientNamespace();
    const QString server = serverNamespace();
    const QString vethClient = m_prefix + QStringLiteral("vc");
    const QString vethServer = m_prefix + QStringLiteral("vs");
    const QString ip = QStringLiteral("ip");

    // Set ahead of the commands so that tearDown still cleans up after a setUp that failed
    // halfway.
    m_made = true;
    // The veth peer is created straight in the server namespace, so no later step has to move it
    // there.
    if (!run({ip, QStringLiteral("netns"), QStringLiteral("add"), client}, error) ||
        !run({ip, QStringLiteral("netns"), QStringLiteral("add"), server}, error) ||
        !run({ip, QStringLiteral("-n"), client, QStringLiteral("link"), QStringLiteral("add"), vethClient,
              QStringLiteral("type"), QStringLiteral("veth"), QStringLiteral("peer"), QStringLiteral("name"),
              vethServer, QStringLiteral("netns"), server},
             error))
        return false;
    // A /30 holds four addresses, .0 to .3, of which .1 and .2 are for hosts: just the two ends.
    // Loopback starts down in a new namespace and has to be raised too.
    for (const auto &[ns, dev, address] : {std::tuple{client, vethClient, clientAddress() + QStringLiteral("/30")},
                                           std::tuple{server, vethServer, serverAddress() + QStringLiteral("/30")}}) {
        if (!run({ip, QStringLiteral("-n"), ns, QStringLiteral("link"), QStringLiteral("set"), QStringLiteral("lo"),
                  QStringLiteral("up")},
                 error) ||
            !run({ip, QStringLiteral("-n"), ns, QStringLiteral("address"), QStringLiteral("add"), address,
                  QStringLiteral("dev"), dev},
                 error) ||
            !run({ip, QStringLiteral("-n"), ns, QStringLiteral("link"), QStringLiteral("set"), dev,
                  QStringLiteral("up")},
                 error))
            return false;
    }
    return true;
}

void NetnsPair::tearDown()
{
    if (!m_made)
        return;
    m_made = false;
    QString ignored;
    for (const QString &ns : {clientNamespace(), serverNamespace()}) {
        // After a failed setUp just one of them may exist. Deleting a namespace destroys its veth
        // end, and the peer goes with it.
        if (QFileInfo::exists(QStringLiteral("/var/run/netns/") + ns))
            run({QStringLiteral("ip"), QStringLiteral("netns"), QStringLiteral("del"), ns}, &ignored);
    }
}

bool NetnsPair::pingFromClient(const QString &address) const
{
    QString ignored;
    return run({QStringLiteral("ip"), QStringLiteral("netns"), QStringLiteral("exec"), clientNamespace(),
                QStringLiteral("ping"), QStringLiteral("-c"), QStringLiteral("1"), QStringLiteral("-W"),
                QStringLiteral("2"), address},
               &ignored);
}

void stopByProcessId(QProcess &process)
{
    if (process.state() == QProcess::NotRunning)
        return;
    // Read before waiting, because QProcess reports 0 once the process has ended.
    const qint64 pid = process.processId();
    if (pid > 0)
        ::kill(pid_t(pid), SIGTERM);
    if (!process.waitForFinished(5000)) {
        if (pid > 0)
            ::kill(pid_t(pid), SIGKILL);
        process.waitForFinished(2000);
    }
}

NetnsScope::NetnsScope(const QString &name)
{
    // A thread can be in another namespace than the rest of its process, so the way back is taken
    // from thread-self. O_CLOEXEC keeps child processes from inheriting the descriptor and holding
    // the namespace open.
    m_home = ::open("/proc/thread-self/ns/net", O_RDONLY | O_CLOEXEC);
    const int target =
        ::open(QStringLiteral("/var/run/netns/%1").arg(name).toLocal8Bit().constData(), O_RDONLY | O_CLOEXEC);
    if (m_home < 0 || target < 0) {
        m_error = QStringLiteral("cannot open the namespaces: %1").arg(QString::fromLocal8Bit(std::strerror(errno)));
    } else if (::setns(target, CLONE_NEWNET) != 0) {
        m_error = QStringLiteral("cannot enter %1: %2").arg(name, QString::fromLocal8Bit(std::strerror(errno)));
    } else {
        m_entered = true;
    }
    if (target >= 0)
        ::close(target);
}

NetnsScope::~NetnsScope()
{
    // setns moves the calling thread, so the scope has to be destroyed on the thread that created
    // it.
    if (m_entered)
        ::setns(m_home, CLONE_NEWNET);
    if (m_home >= 0)
        ::close(m_home);
}

} // namespace tessaro::test
