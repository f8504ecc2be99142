// How the SSH client waits: every wait for the server is bounded, commands
// can be cancelled from another thread, and the client may be destroyed or
// asked for a second operation from another thread during a wait; servers
// that never answer hold up neither other servers nor the global thread pool,
// a bound runs from the request, and a connection that goes silent or breaks
// during a command is found by keepalives. The client runs on a worker
// thread, as it does inside a server queue's task, while the test's thread
// stays free.

#include "server/ssh/sshclient.h"
#include "tests/support/onworker.h"
#include "tests/support/sshserverkit.h"
#include "tests/support/stallingsshserver.h"
#include "tests/support/testenv.h"

#include <QFile>
#include <QScopeGuard>
#include <QTest>
#include <QThreadPool>
#include <QTimer>

#include <atomic>
#include <memory>
#include <thread>
#include <vector>

using tessaro::ErrorCode;
using tessaro::ServerCredentials;
using tessaro::test::SshServerKit;
using tessaro::test::StallingSshServer;

namespace {

enum class Misbehaviour {
    SilentAfterAccept,
    GreetingThenSilence,
    StallAfterKeyExchange,
    StallInOutput,
    EndlessCommand
};

// Bounds short enough for tests; each scenario needs only one of them.
libssh::Client::Timeouts shortTimeouts()
{
    libssh::Client::Timeouts timeouts;
    timeouts.connectMs = 1500;
    timeouts.stepMs = 1500;
    timeouts.commandInactivityMs = 1500;
    return timeouts;
}

// The result of blocking client work run on a worker thread; UnknownError
// when it outlived the test's bound.
template <typename Work>
ErrorCode onWorker(Work work, int timeoutMs = 120000)
{
    return tessaro::test::runOnWorker(std::move(work), timeoutMs).value_or(ErrorCode::UnknownError);
}

// Bounds far beyond the test's time: only a cancel ends such a wait.
libssh::Client::Timeouts patientTimeouts()
{
    libssh::Client::Timeouts timeouts;
    timeouts.connectMs = 300000;
    timeouts.stepMs = 300000;
    timeouts.commandInactivityMs = 300000;
    timeouts.keepaliveMs = 300000;
    return timeouts;
}

// Connects that wait for a server that never answers, each on a thread of
// its own, until they are cancelled when this goes.
class PendingConnects
{
public:
    PendingConnects(const ServerCredentials &credentials, int count)
    {
        for (int i = 0; i < count; ++i) {
            auto client = std::make_unique<libssh::Client>();
            client->setTimeouts(patientTimeouts());
            m_threads.emplace_back([client = client.get(), credentials, this]() {
                client->connectToHost(credentials);
                ++m_ended;
            });
            m_clients.push_back(std::move(client));
        }
    }
    ~PendingConnects()
    {
        for (const auto &client : m_clients)
            client->cancel();
        for (std::thread &thread : m_threads)
            thread.join();
    }
    int ended() const { return m_ended.load(); }

private:
    std::vector<std::unique_ptr<libssh::Client>> m_clients;
    std::vector<std::thread> m_threads;
    std::atomic<int> m_ended = 0;
};

enum class ConnectionFault { Freeze, Reset, Close };

} // namespace

Q_DECLARE_METATYPE(ConnectionFault)

Q_DECLARE_METATYPE(Misbehaviour)

class TestSshClientWaits : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();

    void misbehavingServer_data();
    void misbehavingServer();
    void cancel_data();
    void cancel();
    void destroyDuringOperation_data();
    void destroyDuringOperation();
    void secondOperationDuringFirst();
    void silentServersHoldUpNoOther();
    void boundRunsFromTheRequest_data();
    void boundRunsFromTheRequest();
    void lostConnectionIsFound_data();
    void lostConnectionIsFound();

private:
    ServerCredentials credentialsFor(int port) const;

    SshServerKit kit;
    QString key;
};

void TestSshClientWaits::initTestCase()
{
    QVERIFY2(kit.start(), qPrintable(kit.errorString()));
    key = kit.makeKeyPair(SshServerKit::KeyType::Ed25519, SshServerKit::KeyFormat::OpenSsh).privateKey;
    QVERIFY(!key.isEmpty());
}

void TestSshClientWaits::cleanupTestCase()
{
    kit.stop();
}

ServerCredentials TestSshClientWaits::credentialsFor(int port) const
{
    ServerCredentials credentials = kit.keyCredentials(key);
    credentials.port = port;
    return credentials;
}

void TestSshClientWaits::misbehavingServer_data()
{
    QTest::addColumn<Misbehaviour>("misbehaviour");
    QTest::newRow("silent after accept") << Misbehaviour::SilentAfterAccept;
    QTest::newRow("greeting, then silence") << Misbehaviour::GreetingThenSilence;
    QTest::newRow("stall after key exchange") << Misbehaviour::StallAfterKeyExchange;
    QTest::newRow("stall in the middle of output") << Misbehaviour::StallInOutput;
    QTest::newRow("endless command") << Misbehaviour::EndlessCommand;
}

void TestSshClientWaits::misbehavingServer()
{
    QFETCH(Misbehaviour, misbehaviour);
    std::unique_ptr<StallingSshServer> server;
    switch (misbehaviour) {
    case Misbehaviour::SilentAfterAccept:
        server = std::make_unique<StallingSshServer>(StallingSshServer::Mode::SilentAfterAccept);
        break;
    case Misbehaviour::GreetingThenSilence:
        server = std::make_unique<StallingSshServer>(StallingSshServer::Mode::GreetingThenSilence);
        break;
    case Misbehaviour::StallAfterKeyExchange:
        server = std::make_unique<StallingSshServer>(StallingSshServer::Mode::StallAfterKeyExchange, kit.port());
        break;
    case Misbehaviour::StallInOutput:
        server = std::make_unique<StallingSshServer>(StallingSshServer::Mode::RelayUntilFrozen, kit.port());
        break;
    case Misbehaviour::EndlessCommand:
        break;
    }
    if (server)
        QVERIFY(server->startListening());
    const int port = server ? server->port() : kit.port();

    libssh::Client client;
    client.setTimeouts(shortTimeouts());
    const bool failsAtLogin = misbehaviour == Misbehaviour::SilentAfterAccept ||
                              misbehaviour == Misbehaviour::GreetingThenSilence ||
                              misbehaviour == Misbehaviour::StallAfterKeyExchange;
    if (failsAtLogin) {
        QCOMPARE(onWorker([&] { return client.connectToHost(credentialsFor(port)); }), ErrorCode::SshTimeoutError);
        QVERIFY(!client.isBusy());
        return;
    }

    QCOMPARE(onWorker([&] { return client.connectToHost(credentialsFor(port)); }), ErrorCode::NoError);
    QByteArray out;
    const libssh::Client::OutputCallback collect = [&](const QString &chunk, libssh::Client &) {
        out += chunk.toUtf8();
        if (server)
            server->freeze();
        return ErrorCode::NoError;
    };
    const QString command = server ? QStringLiteral("echo first; while :; do sleep 0.1; echo more; done")
                                   : QStringLiteral("echo first; sleep 600");
    QCOMPARE(onWorker([&] { return client.executeCommand(command, collect, {}); }), ErrorCode::SshTimeoutError);
    QVERIFY(out.startsWith("first\n"));

    if (misbehaviour == Misbehaviour::EndlessCommand) {
        // Only the command was stopped: the session goes on.
        out.clear();
        QCOMPARE(onWorker([&] { return client.executeCommand(QStringLiteral("echo next"), collect, {}); }),
                 ErrorCode::NoError);
        QCOMPARE(out, QByteArray("next\n"));
    }
}

void TestSshClientWaits::cancel_data()
{
    QTest::addColumn<bool>("duringLogin");
    QTest::newRow("running command") << false;
    QTest::newRow("login that waits for the server") << true;
}

void TestSshClientWaits::cancel()
{
    QFETCH(bool, duringLogin);
    // Bounds far beyond the test's time: only the cancellation ends the wait.
    libssh::Client::Timeouts timeouts;
    timeouts.connectMs = 300000;
    timeouts.stepMs = 300000;
    timeouts.commandInactivityMs = 300000;
    libssh::Client client;
    client.setTimeouts(timeouts);

    if (duringLogin) {
        StallingSshServer server(StallingSshServer::Mode::StallAfterKeyExchange, kit.port());
        QVERIFY(server.startListening());
        // The cancel comes from the test's thread while the worker waits.
        QTimer::singleShot(500, &client, &libssh::Client::cancel);
        QCOMPARE(onWorker([&] { return client.connectToHost(credentialsFor(server.port())); }),
                 ErrorCode::SshInterruptedError);
        // The half-made connection is gone; a new login starts over.
        QCOMPARE(onWorker([&] { return client.connectToHost(credentialsFor(kit.port())); }), ErrorCode::NoError);
        QCOMPARE(onWorker([&] { return client.executeCommand(QStringLiteral("true"), {}, {}); }), ErrorCode::NoError);
        return;
    }

    QCOMPARE(onWorker([&] { return client.connectToHost(credentialsFor(kit.port())); }), ErrorCode::NoError);
    client.cancel(); // nothing runs: no effect on what follows
    QTimer::singleShot(500, &client, &libssh::Client::cancel);
    QCOMPARE(onWorker([&] { return client.executeCommand(QStringLiteral("sleep 600"), {}, {}); }),
             ErrorCode::SshInterruptedError);
    QByteArray out;
    QCOMPARE(onWorker([&] {
                 return client.executeCommand(QStringLiteral("echo after"),
                                              [&out](const QString &chunk, libssh::Client &) {
                                                  out += chunk.toUtf8();
                                                  return ErrorCode::NoError;
                                              },
                                              {});
             }),
             ErrorCode::NoError);
    QCOMPARE(out, QByteArray("after\n"));
}

void TestSshClientWaits::destroyDuringOperation_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<bool>("duringLogin");
    QTest::newRow("silent command") << "sleep 600" << false;
    QTest::newRow("output flowing") << "while :; do echo tick; sleep 0.01; done" << false;
    QTest::newRow("login stalled after key exchange") << QString() << true;
}

// The client is destroyed on the test's thread while its operation waits on
// the worker.
void TestSshClientWaits::destroyDuringOperation()
{
    QFETCH(QString, command);
    QFETCH(bool, duringLogin);

    std::unique_ptr<StallingSshServer> server;
    if (duringLogin) {
        server = std::make_unique<StallingSshServer>(StallingSshServer::Mode::StallAfterKeyExchange, kit.port());
        QVERIFY(server->startListening());
    }
    auto *client = new libssh::Client;
    client->setTimeouts(shortTimeouts());
    const ServerCredentials credentials = credentialsFor(server ? server->port() : kit.port());
    if (duringLogin) {
        QTimer::singleShot(300, [client] { delete client; });
        QCOMPARE(onWorker([&] { return client->connectToHost(credentials); }), ErrorCode::SshInterruptedError);
        return;
    }

    QCOMPARE(onWorker([&] { return client->connectToHost(credentials); }), ErrorCode::NoError);
    auto chunks = std::make_shared<std::atomic<int>>(0);
    const libssh::Client::OutputCallback count = [chunks](const QString &, libssh::Client &) {
        ++*chunks;
        return ErrorCode::NoError;
    };
    QTimer::singleShot(300, [client] { delete client; });
    QCOMPARE(onWorker([&] { return client->executeCommand(command, count, count); }), ErrorCode::SshInterruptedError);
    // No output reaches a callback once the client is gone.
    const int seen = chunks->load();
    QTest::qWait(300);
    QCOMPARE(chunks->load(), seen);
}

void TestSshClientWaits::secondOperationDuringFirst()
{
    libssh::Client client;
    QCOMPARE(onWorker([&] { return client.connectToHost(credentialsFor(kit.port())); }), ErrorCode::NoError);
    const QString local = tessaro::test::scratchDir() + QStringLiteral("/second.txt");
    QFile file(local);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("x");
    file.close();

    // From another thread while the command runs, and from an output
    // callback.
    QList<ErrorCode> fromOtherThread;
    QTimer::singleShot(300, &client, [&] {
        QVERIFY(client.isBusy());
        fromOtherThread << client.executeCommand(QStringLiteral("echo nested"), {}, {})
                        << client.scpFileCopy(libssh::ScpOverwriteMode::Replace, local,
                                              QStringLiteral("/tmp/second.txt"), QString())
                        << client.connectToHost(credentialsFor(kit.port()));
    });
    QByteArray out;
    ErrorCode fromCallback = ErrorCode::NoError;
    const libssh::Client::OutputCallback collect = [&](const QString &chunk, libssh::Client &c) {
        if (out.isEmpty())
            fromCallback = c.executeCommand(QStringLiteral("echo nested"), {}, {});
        out += chunk.toUtf8();
        return ErrorCode::NoError;
    };
    QCOMPARE(
        onWorker([&] { return client.executeCommand(QStringLiteral("echo go; sleep 1; echo first"), collect, {}); }),
        ErrorCode::NoError);
    QCOMPARE(out, QByteArray("go\nfirst\n"));
    QCOMPARE(fromOtherThread,
             (QList<ErrorCode>{ErrorCode::InternalError, ErrorCode::InternalError, ErrorCode::InternalError}));
    QCOMPARE(fromCallback, ErrorCode::InternalError);
    QVERIFY(!QFile::exists(kit.serverPath(QStringLiteral("/tmp/second.txt"))));

    // The refused calls left nothing behind: the client works as before.
    out.clear();
    QCOMPARE(onWorker([&] { return client.executeCommand(QStringLiteral("echo again"), collect, {}); }),
             ErrorCode::NoError);
    QCOMPARE(out, QByteArray("again\n"));
}

void TestSshClientWaits::silentServersHoldUpNoOther()
{
    // At least as many connects to a server that never answers as the global
    // pool has threads.
    StallingSshServer silent(StallingSshServer::Mode::SilentAfterAccept);
    QVERIFY(silent.startListening());
    const int count = std::max(8, QThreadPool::globalInstance()->maxThreadCount());
    PendingConnects pending(credentialsFor(silent.port()), count);
    QVERIFY(tessaro::test::waitFor([&] { return silent.acceptedConnections() == count; }, 60000));

    // A server that answers is reached meanwhile, within its own bound...
    libssh::Client healthy;
    QCOMPARE(onWorker([&] { return healthy.connectToHost(credentialsFor(kit.port())); },
                      libssh::Client::defaultTimeouts().connectMs * 2),
             ErrorCode::NoError);
    QCOMPARE(onWorker([&] { return healthy.executeCommand(QStringLiteral("true"), {}, {}); }), ErrorCode::NoError);
    // ... and work of the window on the global pool runs.
    std::atomic<bool> backgroundRan = false;
    QThreadPool::globalInstance()->start([&backgroundRan] { backgroundRan.store(true); });
    QVERIFY(tessaro::test::waitFor([&] { return backgroundRan.load(); }, 30000));
    QCOMPARE(pending.ended(), 0);
}

void TestSshClientWaits::boundRunsFromTheRequest_data()
{
    QTest::addColumn<bool>("cancelled");
    QTest::newRow("bound passes") << false;
    QTest::newRow("cancelled") << true;
}

void TestSshClientWaits::boundRunsFromTheRequest()
{
    // Every thread the clients may use waits for a silent server: an
    // operation asked for now gets none, and it ends at its bound (or at a
    // cancel) all the same, without having started.
    QFETCH(bool, cancelled);
    const int limit = libssh::Client::maxParallelOperations();
    libssh::Client::setMaxParallelOperations(2);
    const auto restore = qScopeGuard([limit] { libssh::Client::setMaxParallelOperations(limit); });
    StallingSshServer silent(StallingSshServer::Mode::SilentAfterAccept);
    QVERIFY(silent.startListening());
    PendingConnects pending(credentialsFor(silent.port()), 2);
    QVERIFY(tessaro::test::waitFor([&] { return silent.acceptedConnections() == 2; }, 60000));

    libssh::Client late;
    libssh::Client::Timeouts timeouts = patientTimeouts();
    if (!cancelled)
        timeouts.connectMs = 1000;
    late.setTimeouts(timeouts);
    if (cancelled)
        QTimer::singleShot(300, &late, &libssh::Client::cancel);
    QCOMPARE(onWorker([&] { return late.connectToHost(credentialsFor(kit.port())); }),
             cancelled ? ErrorCode::SshInterruptedError : ErrorCode::SshTimeoutError);
    QVERIFY(!late.isBusy());
    QCOMPARE(pending.ended(), 0);
}

void TestSshClientWaits::lostConnectionIsFound_data()
{
    QTest::addColumn<ConnectionFault>("fault");
    QTest::newRow("network frozen") << ConnectionFault::Freeze;
    QTest::newRow("connection reset") << ConnectionFault::Reset;
    QTest::newRow("connection closed") << ConnectionFault::Close;
}

void TestSshClientWaits::lostConnectionIsFound()
{
    // The command waits silently for far longer than the test; only the
    // keepalives can tell that the server is gone.
    QFETCH(ConnectionFault, fault);
    StallingSshServer relay(StallingSshServer::Mode::RelayUntilFrozen, kit.port());
    QVERIFY(relay.startListening());
    libssh::Client client;
    libssh::Client::Timeouts timeouts = patientTimeouts();
    timeouts.connectMs = 15000;
    timeouts.keepaliveMs = 1000;
    client.setTimeouts(timeouts);
    QCOMPARE(onWorker([&] { return client.connectToHost(credentialsFor(relay.port())); }), ErrorCode::NoError);

    QByteArray out;
    const libssh::Client::OutputCallback collect = [&](const QString &chunk, libssh::Client &) {
        if (out.isEmpty()) {
            switch (fault) {
            case ConnectionFault::Freeze:
                relay.freeze();
                break;
            case ConnectionFault::Reset:
                relay.cut(StallingSshServer::Cut::Reset);
                break;
            case ConnectionFault::Close:
                relay.cut(StallingSshServer::Cut::Close);
                break;
            }
        }
        out += chunk.toUtf8();
        return ErrorCode::NoError;
    };
    // A quiet command with keepalives answered is not taken for a lost one.
    QCOMPARE(onWorker([&] { return client.executeCommand(QStringLiteral("sleep 3"), {}, {}); }), ErrorCode::NoError);
    QCOMPARE(onWorker([&] { return client.executeCommand(QStringLiteral("echo first; sleep 600"), collect, {}); }),
             ErrorCode::SshConnectionLostError);
    QCOMPARE(out, QByteArray("first\n"));

    // The next login starts over.
    QCOMPARE(onWorker([&] { return client.connectToHost(credentialsFor(kit.port())); }), ErrorCode::NoError);
    out.clear();
    QCOMPARE(onWorker([&] { return client.executeCommand(QStringLiteral("echo again"), collect, {}); }),
             ErrorCode::NoError);
    QCOMPARE(out, QByteArray("again\n"));
}

QTEST_GUILESS_MAIN(TestSshClientWaits)
#include "tst_sshclientwaits.moc"
