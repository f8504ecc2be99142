// The per-server queue of server operations: one server's tasks run one
// after the other in order, different servers' tasks run at the same time,
// results come back as futures, cancelling reaches queued and running tasks,
// and SSH operations on one real server are serialised while two servers
// are worked on in parallel.

#include "server/ops/futurereply.h"
#include "server/ops/serverqueue.h"
#include "server/ssh/sshsession.h"
#include "tests/support/gate.h"
#include "tests/support/sshserverkit.h"
#include "tests/support/stallingsshserver.h"

#include <QFutureWatcher>
#include <QMutex>
#include <QTest>
#include <QThread>

#include <atomic>
#include <memory>
#include <condition_variable>
#include <mutex>

using tessaro::CancelToken;
using tessaro::ErrorCode;
using tessaro::ServerCredentials;
using tessaro::ServerQueue;
using tessaro::test::SshServerKit;
using tessaro::test::StallingSshServer;

namespace {

ServerCredentials server(const QString &host, int port = 22)
{
    ServerCredentials credentials;
    credentials.hostName = host;
    credentials.port = port;
    return credentials;
}

using tessaro::test::Gate;

constexpr int kBoundMs = 30000;

} // namespace

class TestServerQueue : public QObject
{
    Q_OBJECT

private slots:
    void serverKeys_data();
    void serverKeys();
    void oneServerRunsInOrderOneAtATime();
    void twoServersRunInParallel();
    void resultsReachTheCallersThread();
    void replyComesAfterTheStartingCall();
    void cancelReachesQueuedAndRunningTasks();
    void taskOfTheSameServerRunsInline();
    void sshOperationsSerialisedPerServer();
    void cleanupTestCase();
};

void TestServerQueue::serverKeys_data()
{
    QTest::addColumn<QString>("hostA");
    QTest::addColumn<int>("portA");
    QTest::addColumn<QString>("hostB");
    QTest::addColumn<int>("portB");
    QTest::addColumn<bool>("same");
    QTest::newRow("same host and port") << "example.org" << 22 << "example.org" << 22 << true;
    QTest::newRow("host differs in case") << "Example.ORG" << 22 << "example.org" << 22 << true;
    QTest::newRow("other port") << "example.org" << 22 << "example.org" << 2222 << false;
    QTest::newRow("other host") << "10.0.0.1" << 22 << "10.0.0.2" << 22 << false;
}

void TestServerQueue::serverKeys()
{
    QFETCH(QString, hostA);
    QFETCH(int, portA);
    QFETCH(QString, hostB);
    QFETCH(int, portB);
    QFETCH(bool, same);
    QCOMPARE(ServerQueue::serverKey(server(hostA, portA)) == ServerQueue::serverKey(server(hostB, portB)), same);
}

void TestServerQueue::oneServerRunsInOrderOneAtATime()
{
    std::atomic<int> running = 0;
    std::atomic<int> mostAtOnce = 0;
    QMutex orderMutex;
    QList<int> order;
    QList<QFuture<int>> futures;
    for (int i = 0; i < 20; ++i) {
        futures << ServerQueue::submit(server(QStringLiteral("serial.example")), [&, i](const CancelToken &token) {
            const int now = ++running;
            mostAtOnce = std::max(mostAtOnce.load(), now);
            token.waitForCancel(2); // widens the window an overlap would need
            {
                QMutexLocker locker(&orderMutex);
                order << i;
            }
            --running;
            return i * i;
        });
    }
    for (int i = 0; i < futures.size(); ++i) {
        QTRY_VERIFY_WITH_TIMEOUT(futures.at(i).isFinished(), kBoundMs);
        QCOMPARE(futures.at(i).result(), i * i);
    }
    QCOMPARE(mostAtOnce.load(), 1);
    QList<int> expected;
    for (int i = 0; i < 20; ++i)
        expected << i;
    QCOMPARE(order, expected);
    QTRY_COMPARE(ServerQueue::pendingTasks(ServerQueue::serverKey(server(QStringLiteral("serial.example")))), 0);
}

void TestServerQueue::twoServersRunInParallel()
{
    // The first server's task can only end well while the second server's
    // task runs beside it; serialised, it would wait in vain.
    auto secondStarted = std::make_shared<Gate>();
    auto firstSawIt = std::make_shared<Gate>();
    QFuture<bool> first = ServerQueue::submit(server(QStringLiteral("first.example")), [=](const CancelToken &) {
        const bool seen = secondStarted->waitOpen(kBoundMs);
        firstSawIt->openGate();
        return seen;
    });
    QFuture<bool> second = ServerQueue::submit(server(QStringLiteral("second.example")), [=](const CancelToken &) {
        secondStarted->openGate();
        return firstSawIt->waitOpen(kBoundMs);
    });
    QTRY_VERIFY_WITH_TIMEOUT(first.isFinished() && second.isFinished(), 2 * kBoundMs);
    QVERIFY(first.result());
    QVERIFY(second.result());
}

void TestServerQueue::resultsReachTheCallersThread()
{
    QObject context;
    QThread *taskThread = nullptr;
    QThread *continuationThread = nullptr;
    QString value;
    ServerQueue::submit(server(QStringLiteral("then.example")), [&taskThread](const CancelToken &) {
        taskThread = QThread::currentThread();
        return QStringLiteral("done");
    }).then(&context, [&](const QString &result) {
        continuationThread = QThread::currentThread();
        value = result;
    });
    QTRY_COMPARE_WITH_TIMEOUT(value, QStringLiteral("done"), kBoundMs);
    QVERIFY(taskThread != QThread::currentThread());
    QCOMPARE(continuationThread, QThread::currentThread());
}

void TestServerQueue::replyComesAfterTheStartingCall()
{
    // A task that is done before its starter attaches the reply (here: for
    // certain) is still answered from the event loop, never inside the call.
    QFuture<int> done = ServerQueue::submit(server(QStringLiteral("reply.example")),
                                            [](const CancelToken &) { return 7; });
    done.waitForFinished();
    QThread *replyThread = nullptr;
    int value = 0;
    auto context = std::make_unique<QObject>();
    tessaro::replyLater(done, context.get(), [&](const QFuture<int> &future) {
        replyThread = QThread::currentThread();
        value = future.result();
    });
    QCOMPARE(value, 0);
    QTRY_COMPARE_WITH_TIMEOUT(value, 7, kBoundMs);
    QCOMPARE(replyThread, QThread::currentThread());

    // A context that goes first gets no reply.
    Gate gate;
    QFuture<int> pending = ServerQueue::submit(server(QStringLiteral("reply.example")), [&gate](const CancelToken &) {
        gate.waitOpen(kBoundMs);
        return 8;
    });
    bool replied = false;
    tessaro::replyLater(pending, context.get(), [&replied](const QFuture<int> &) { replied = true; });
    context.reset();
    gate.openGate();
    QTRY_VERIFY_WITH_TIMEOUT(pending.isFinished(), kBoundMs);
    QCoreApplication::processEvents();
    QVERIFY(!replied);
}

void TestServerQueue::cancelReachesQueuedAndRunningTasks()
{
    const ServerCredentials target = server(QStringLiteral("cancel.example"));
    // A running task that waits, and two queued behind it.
    auto started = std::make_shared<Gate>();
    CancelToken own;
    QFuture<bool> running = ServerQueue::submit(
        target,
        [started](const CancelToken &token) {
            started->openGate();
            return token.waitForCancel(kBoundMs);
        },
        own);
    QFuture<bool> queued = ServerQueue::submit(target, [](const CancelToken &token) { return token.isCancelled(); });
    QVERIFY(started->waitOpen(kBoundMs));

    // The task's own token first: only that task ends.
    own.cancel();
    QTRY_VERIFY_WITH_TIMEOUT(running.isFinished(), kBoundMs);
    QVERIFY(running.result());
    QTRY_VERIFY_WITH_TIMEOUT(queued.isFinished(), kBoundMs);
    QVERIFY(!queued.result());

    // Then every task of the server at once; another server's task is left.
    auto blocker = std::make_shared<Gate>();
    QFuture<bool> busy = ServerQueue::submit(target, [blocker](const CancelToken &token) {
        blocker->openGate();
        return token.waitForCancel(kBoundMs);
    });
    QFuture<bool> behind = ServerQueue::submit(target, [](const CancelToken &token) { return token.isCancelled(); });
    auto otherStarted = std::make_shared<Gate>();
    CancelToken otherToken;
    QFuture<bool> other = ServerQueue::submit(
        server(QStringLiteral("other.example")),
        [otherStarted](const CancelToken &token) {
            otherStarted->openGate();
            return token.waitForCancel(200);
        },
        otherToken);
    QVERIFY(blocker->waitOpen(kBoundMs));
    QVERIFY(otherStarted->waitOpen(kBoundMs));
    ServerQueue::cancelServer(target);
    QTRY_VERIFY_WITH_TIMEOUT(busy.isFinished() && behind.isFinished() && other.isFinished(), kBoundMs);
    QVERIFY(busy.result());
    QVERIFY(behind.result());
    QVERIFY(!other.result());
    QVERIFY(!otherToken.isCancelled());

    // A handler registered by a task runs on cancel; one released no more.
    CancelToken token;
    int calls = 0;
    {
        const auto registration = token.onCancel([&calls] { ++calls; });
    }
    const auto registration = token.onCancel([&calls] { calls += 10; });
    token.cancel();
    token.cancel();
    QCOMPARE(calls, 10);
    // Registered after the cancel: runs at once.
    const auto late = token.onCancel([&calls] { calls += 100; });
    QCOMPARE(calls, 110);
}

void TestServerQueue::taskOfTheSameServerRunsInline()
{
    const ServerCredentials target = server(QStringLiteral("nested.example"));
    QFuture<int> outer = ServerQueue::submit(target, [target](const CancelToken &) {
        QFuture<int> inner = ServerQueue::submit(target, [](const CancelToken &) { return 7; });
        return inner.isFinished() ? inner.result() : -1;
    });
    QTRY_VERIFY_WITH_TIMEOUT(outer.isFinished(), kBoundMs);
    QCOMPARE(outer.result(), 7);
}

// Two SSH operations on one server: the second waits for the first. The same
// pair on two servers (the real one, and a relay to it on another port):
// both run at once.
void TestServerQueue::sshOperationsSerialisedPerServer()
{
    SshServerKit kit;
    QVERIFY2(kit.start(), qPrintable(kit.errorString()));
    const auto key = kit.makeKeyPair(SshServerKit::KeyType::Ed25519, SshServerKit::KeyFormat::OpenSsh);
    const ServerCredentials direct = kit.keyCredentials(key.privateKey);
    StallingSshServer relay(StallingSshServer::Mode::RelayUntilFrozen, kit.port());
    QVERIFY(relay.startListening());
    ServerCredentials relayed = direct;
    relayed.port = relay.port();

    const QString marker = QStringLiteral("/tmp/queue-marker");
    const auto waitForMarker = [marker](int tries) {
        // Prints "seen" when the marker appears within the tries (0.1 s each).
        return QStringLiteral("i=0; while [ $i -lt %1 ]; do [ -e %2 ] && { echo seen; exit 0; }; sleep 0.1; "
                              "i=$((i+1)); done; echo unseen")
            .arg(tries)
            .arg(marker);
    };
    const auto run = [](const ServerCredentials &credentials, const QString &script) {
        return ServerQueue::submit(credentials, [credentials, script](const CancelToken &token) {
            SshSession session;
            const auto registration = token.onCancel([&session] { session.cancel(); });
            QString out;
            const ErrorCode error = session.runScript(credentials, script, SshSession::rawCollector(out));
            return error == ErrorCode::NoError ? out.trimmed() : QStringLiteral("error %1").arg(int(error));
        });
    };

    // One server: the waiter holds the server's turn, so the marker comes
    // only after it gave up.
    kit.runCommand(QStringLiteral("rm -f ") + marker);
    QFuture<QString> waiter = run(direct, waitForMarker(20));
    QFuture<QString> maker = run(direct, QStringLiteral("touch %1 && echo made").arg(marker));
    QTRY_VERIFY_WITH_TIMEOUT(waiter.isFinished() && maker.isFinished(), 2 * kBoundMs);
    QCOMPARE(waiter.result(), QStringLiteral("unseen"));
    QCOMPARE(maker.result(), QStringLiteral("made"));

    // Two servers: the marker comes while the waiter waits.
    kit.runCommand(QStringLiteral("rm -f ") + marker);
    waiter = run(relayed, waitForMarker(300));
    maker = run(direct, QStringLiteral("touch %1 && echo made").arg(marker));
    QTRY_VERIFY_WITH_TIMEOUT(waiter.isFinished() && maker.isFinished(), 2 * kBoundMs);
    QCOMPARE(waiter.result(), QStringLiteral("seen"));
    QCOMPARE(maker.result(), QStringLiteral("made"));
    kit.runCommand(QStringLiteral("rm -f ") + marker);
    kit.stop();
}

void TestServerQueue::cleanupTestCase()
{
    QVERIFY(ServerQueue::waitForIdle(kBoundMs));
}

QTEST_GUILESS_MAIN(TestServerQueue)
#include "tst_serverqueue.moc"
