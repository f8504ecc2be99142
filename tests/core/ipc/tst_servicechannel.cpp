// The channel between the client and the privileged service: both ends ask
// the system who the other is before they trust a connection, and the
// sockets live in a folder that only the user and the service may enter.
// Another local user (nobody) plays the intruder.

#include "core/ipc/ipcinterfaces.h"
#include "core/logging/logger.h"
#include "platform/ipc/localpeer.h"
#include "tests/support/otheruser.h"
#include "tests/support/servicestandin.h"
#include "tests/support/testenv.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>
#include <unistd.h>

using tessaro::test::ServiceStandIn;

namespace {

using tessaro::test::nextLine;
using tessaro::test::otherUser;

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
    void nameTakenInSharedTempFolderDoesNotStopService();
};

void TestServiceChannel::initTestCase()
{
    QVERIFY(Logger::init(false));
    QVERIFY2(otherUser().uid != 0, "the account nobody is needed");
    QVERIFY2(tessaro::platform::currentUid() != otherUser().uid, "runs as a user other than nobody");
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
    const QString shared = tessaro::test::makeSharedFolder();
    QVERIFY(!shared.isEmpty());
    const auto removeShared = qScopeGuard([&] { QDir(shared).removeRecursively(); });
    const QString intruderSocket = shared + QStringLiteral("/socket");
    QProcess intruder;
    tessaro::test::startListener(intruder, intruderSocket, true);
    QCOMPARE(nextLine(intruder), QByteArray("ready"));

    QString error;
    QVERIFY2(tessaro::platform::preparePrivateFolder(tessaro::platform::serviceSocketFolder(), &error),
             qPrintable(error));
    const QString servicePath = tessaro::platform::serviceSocketPath(QStringLiteral("local:TessaroVpnIpcInterface"));
    QVERIFY(QFile::rename(intruderSocket, servicePath));

    QVERIFY(!flushDnsThroughClient());
    QTRY_VERIFY_WITH_TIMEOUT(loggedRefusal(QStringLiteral("held by another user (uid %1").arg(otherUser().uid)), 5000);
    // The client hung up without sending a byte.
    QCOMPARE(nextLine(intruder), QByteArray("closed 0"));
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
        QCOMPARE(::chown(QFile::encodeName(folder).constData(), otherUser().uid, otherUser().gid), 0);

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
    const QString shared = tessaro::test::makeSharedFolder();
    QVERIFY(!shared.isEmpty());
    const auto removeShared = qScopeGuard([&] { QDir(shared).removeRecursively(); });
    const QString reachable = shared + QStringLiteral("/socket");
    QVERIFY(QFile::rename(servicePath, reachable));
    QCOMPARE(::chmod(QFile::encodeName(reachable).constData(), 0777), 0);

    QProcess caller;
    tessaro::test::startCaller(caller, reachable, true);
    QCOMPARE(nextLine(caller), QByteArray("closed 0"));
    const auto noted = [&standin] {
        for (const QJsonObject &line : standin.journal()) {
            if (line.value(QLatin1String("refusedCaller")).toInteger() == otherUser().uid)
                return true;
        }
        return false;
    };
    QTRY_VERIFY_WITH_TIMEOUT(noted(), 5000);

    // The same socket keeps a caller of the service's own user.
    QProcess own;
    tessaro::test::startCaller(own, reachable, false);
    QVERIFY(nextLine(own).startsWith("open"));

    QVERIFY(QFile::rename(reachable, servicePath));
    QVERIFY(flushDnsThroughClient());
    QVERIFY(standin.stop());
    QVERIFY(caller.state() == QProcess::NotRunning || caller.waitForFinished(5000));
    QVERIFY(own.state() == QProcess::NotRunning || own.waitForFinished(5000));
}

void TestServiceChannel::nameTakenInSharedTempFolderDoesNotStopService()
{
    // The temporary folder is shared with every user, and nobody has made
    // the service's folder name there first.
    const QString shared = tessaro::test::makeSharedFolder();
    QVERIFY(!shared.isEmpty());
    QCOMPARE(::chmod(QFile::encodeName(shared).constData(), 01777), 0);
    QTemporaryDir runtime; // the user's own runtime folder
    QVERIFY(runtime.isValid());
    const QByteArray savedTemp = qgetenv("TMPDIR");
    const QByteArray savedRuntime = qgetenv("XDG_RUNTIME_DIR");
    const auto restore = qScopeGuard([&] {
        qputenv("TMPDIR", savedTemp);
        qputenv("XDG_RUNTIME_DIR", savedRuntime);
        QDir(shared).removeRecursively();
    });
    qputenv("TMPDIR", QFile::encodeName(shared));
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime.path()));
    const QString taken = shared + QStringLiteral("/quenvar-service-%1").arg(tessaro::platform::currentUid());
    QCOMPARE(::mkdir(QFile::encodeName(taken).constData(), 0700), 0);
    QCOMPARE(::chown(QFile::encodeName(taken).constData(), otherUser().uid, otherUser().gid), 0);

    ServiceStandIn standin;
    standin.setTempDir(shared);
    QVERIFY2(standin.start(), standin.errorOutput().constData());
    QVERIFY(tessaro::platform::serviceSocketFolder().startsWith(runtime.path() + QLatin1Char('/')));
    QVERIFY(flushDnsThroughClient());
    QVERIFY(standin.stop());
    IpcClient::ReleaseInstance();
}

QTEST_GUILESS_MAIN(TestServiceChannel)
#include "tst_servicechannel.moc"
