// The channel between the client and the privileged service: both ends ask
// the system who the other is before they trust a connection, and the
// sockets live in a folder that only the user and the service may enter.
// Another local user (nobody) plays the intruder.

#include "core/ipc/ipcinterfaces.h"
#include "core/logging/logger.h"
#include "platform/ipc/localpeer.h"
#include "tests/support/servicestandin.h"
#include "tests/support/testenv.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

using tessaro::test::ServiceStandIn;

namespace {

// Listens on argv[1] (mode 0777 so the client may connect), says "ready",
// takes one connection and reports "closed <bytes>" when the peer hung up or
// "open <bytes>" when it kept the connection without a word for 3 s.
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
print(state, n, flush=True)
)";

// Connects to argv[1] and reports like the listener, after 3 s at most.
const char kCaller[] = R"(
import socket, sys
c = socket.socket(socket.AF_UNIX); c.connect(sys.argv[1]); c.settimeout(3); n = 0; state = "open"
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

struct Nobody
{
    uid_t uid = 0;
    gid_t gid = 0;
};

Nobody nobody()
{
    const passwd *entry = ::getpwnam("nobody");
    return entry ? Nobody{entry->pw_uid, entry->pw_gid} : Nobody{};
}

// python3 running script, as nobody when asNobody.
void startPython(QProcess &process, const char *script, const QString &arg, bool asNobody)
{
    const Nobody who = nobody();
    QStringList args;
    QString program = QStringLiteral("/usr/bin/python3");
    if (asNobody) {
        program = QStringLiteral("setpriv");
        args = {QStringLiteral("--reuid=%1").arg(who.uid), QStringLiteral("--regid=%1").arg(who.gid),
                QStringLiteral("--clear-groups"), QStringLiteral("/usr/bin/python3")};
    }
    args << QStringLiteral("-c") << QString::fromLatin1(script) << arg;
    process.setWorkingDirectory(QStringLiteral("/"));
    process.start(program, args);
}

// The next line of the helper's output (empty after timeoutMs).
QByteArray lineOf(QProcess &process, int timeoutMs = 15000)
{
    QByteArray line;
    tessaro::test::waitFor(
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

bool loggedRefusal(const QString &text)
{
    return Logger::getLogFile().contains(QStringLiteral("Refused the service's socket:")) &&
           Logger::getLogFile().contains(text);
}

bool flushDnsThroughClient()
{
    return IpcClient::withInterface([](const QSharedPointer<IpcInterfaceReplica> &iface) {
        auto reply = iface->flushDns();
        return reply.waitForFinished(5000) && reply.returnValue();
    });
}

// A folder in the shared temporary folder that nobody may write to.
QString openFolder(QTemporaryDir &dir)
{
    ::chmod(QFile::encodeName(dir.path()).constData(), 0777);
    return dir.path();
}

} // namespace

class TestServiceChannel : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void serviceOfOwnUserAnswers();
    void impersonatorOfAnotherUserGetsNothing();
    void folderNotPrivateIsNotUsed_data();
    void folderNotPrivateIsNotUsed();
    void callerOfAnotherUserIsCutOff();
};

void TestServiceChannel::initTestCase()
{
    QVERIFY(Logger::init(false));
    QVERIFY2(nobody().uid != 0, "the account nobody is needed");
    QVERIFY2(tessaro::platform::currentUid() != nobody().uid, "runs as a user other than nobody");
}

void TestServiceChannel::init()
{
    Logger::clearLogs(false);
}

void TestServiceChannel::cleanup()
{
    IpcClient::ReleaseInstance();
    QDir(tessaro::platform::serviceSocketFolder()).removeRecursively();
}

void TestServiceChannel::serviceOfOwnUserAnswers()
{
    ServiceStandIn standin;
    QVERIFY2(standin.start(), standin.errorOutput().constData());

    const QString folder = tessaro::platform::serviceSocketFolder();
    QVERIFY(tessaro::platform::isPrivateFolder(folder));
    QCOMPARE(QFileInfo(folder).permissions() & 0x0077, QFileDevice::Permissions());
    QVERIFY(QFileInfo::exists(tessaro::platform::serviceSocketPath(QStringLiteral("local:TessaroVpnIpcInterface"))));
    QVERIFY(flushDnsThroughClient());

    QVERIFY(standin.stop());
    QVERIFY2(!QFileInfo::exists(folder), "the folder goes with the service's last socket");
}

void TestServiceChannel::impersonatorOfAnotherUserGetsNothing()
{
    // nobody listens in a folder of its own; the socket is then put where
    // the client looks for the service, as if the folder had let it in.
    QTemporaryDir shared(QStringLiteral("/tmp/tessaro-intruder-XXXXXX"));
    QVERIFY(shared.isValid());
    const QString intruderSocket = openFolder(shared) + QStringLiteral("/socket");
    QProcess intruder;
    startPython(intruder, kListener, intruderSocket, true);
    QCOMPARE(lineOf(intruder), QByteArray("ready"));

    QString error;
    QVERIFY2(tessaro::platform::preparePrivateFolder(tessaro::platform::serviceSocketFolder(), &error),
             qPrintable(error));
    const QString servicePath = tessaro::platform::serviceSocketPath(QStringLiteral("local:TessaroVpnIpcInterface"));
    QVERIFY(QFile::rename(intruderSocket, servicePath));

    QVERIFY(!flushDnsThroughClient());
    QTRY_VERIFY_WITH_TIMEOUT(loggedRefusal(QStringLiteral("held by another user (uid %1").arg(nobody().uid)), 5000);
    // The client hung up without sending a byte.
    QCOMPARE(lineOf(intruder), QByteArray("closed 0"));
    QVERIFY(intruder.state() == QProcess::NotRunning || intruder.waitForFinished(5000));
}

void TestServiceChannel::folderNotPrivateIsNotUsed_data()
{
    QTest::addColumn<int>("owner"); // 0: this user, 1: nobody
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("reason");
    QTest::newRow("folder of another user") << 1 << 0700 << QStringLiteral("belongs to another user");
    QTest::newRow("folder open to all") << 0 << 0777 << QStringLiteral("is open to other users");
    QTest::newRow("folder others may enter") << 0 << 0711 << QStringLiteral("is open to other users");
}

void TestServiceChannel::folderNotPrivateIsNotUsed()
{
    QFETCH(int, owner);
    QFETCH(int, mode);
    QFETCH(QString, reason);

    const QString folder = tessaro::platform::serviceSocketFolder();
    QVERIFY(QDir().mkpath(folder));
    QCOMPARE(::chmod(QFile::encodeName(folder).constData(), mode_t(mode)), 0);
    if (owner == 1)
        QCOMPARE(::chown(QFile::encodeName(folder).constData(), nobody().uid, nobody().gid), 0);

    // The stand-in does not host its sockets there ...
    ServiceStandIn standin;
    QVERIFY(!standin.start());
    QVERIFY2(standin.errorOutput().contains(reason.toUtf8()), standin.errorOutput().constData());

    // ... and the client does not look inside.
    QVERIFY(!flushDnsThroughClient());
    QTRY_VERIFY2_WITH_TIMEOUT(loggedRefusal(reason), qPrintable(Logger::getLogFile()), 5000);
}

void TestServiceChannel::callerOfAnotherUserIsCutOff()
{
    ServiceStandIn standin;
    QVERIFY2(standin.start(), standin.errorOutput().constData());
    const QString servicePath = tessaro::platform::serviceSocketPath(QStringLiteral("local:TessaroVpnIpcInterface"));

    // The service's socket is put where nobody can reach it, as if the folder
    // had let nobody in.
    QTemporaryDir shared(QStringLiteral("/tmp/tessaro-caller-XXXXXX"));
    QVERIFY(shared.isValid());
    const QString reachable = openFolder(shared) + QStringLiteral("/socket");
    QVERIFY(QFile::rename(servicePath, reachable));
    QCOMPARE(::chmod(QFile::encodeName(reachable).constData(), 0777), 0);

    QProcess caller;
    startPython(caller, kCaller, reachable, true);
    QCOMPARE(lineOf(caller), QByteArray("closed 0"));
    const auto noted = [&standin] {
        for (const QJsonObject &line : standin.journal()) {
            if (line.value(QLatin1String("refusedCaller")).toInteger() == nobody().uid)
                return true;
        }
        return false;
    };
    QTRY_VERIFY_WITH_TIMEOUT(noted(), 5000);

    // The same socket keeps a caller of the service's own user.
    QProcess own;
    startPython(own, kCaller, reachable, false);
    QVERIFY(lineOf(own).startsWith("open"));

    QVERIFY(QFile::rename(reachable, servicePath));
    QVERIFY(flushDnsThroughClient());
    QVERIFY(standin.stop());
    QVERIFY(caller.state() == QProcess::NotRunning || caller.waitForFinished(5000));
    QVERIFY(own.state() == QProcess::NotRunning || own.waitForFinished(5000));
}

QTEST_GUILESS_MAIN(TestServiceChannel)
#include "tst_servicechannel.moc"
