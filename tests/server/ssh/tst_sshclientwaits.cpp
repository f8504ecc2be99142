// How the SSH client waits: every wait for the server is bounded while the
// caller's event loop keeps running, commands can be cancelled, and the
// client may be destroyed or asked for a second operation during a wait.

#include "server/ssh/sshclient.h"
#include "tests/support/sshserverkit.h"
#include "tests/support/stallingsshserver.h"
#include "tests/support/testenv.h"

#include <QFile>
#include <QPointer>
#include <QTest>
#include <QTimer>

#include <atomic>
#include <memory>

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

// Counts the ticks of a timer on the calling thread: a wait that blocked the
// thread's event loop would let none through.
class TickCounter
{
public:
    TickCounter()
    {
        QObject::connect(&m_timer, &QTimer::timeout, &m_timer, [this] { ++m_ticks; });
        m_timer.start(10);
    }
    int ticks() const { return m_ticks; }

private:
    QTimer m_timer;
    int m_ticks = 0;
};

} // namespace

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
        TickCounter ticks;
        QCOMPARE(client.connectToHost(credentialsFor(port)), ErrorCode::SshTimeoutError);
        QVERIFY(ticks.ticks() > 0);
        QVERIFY(!client.isBusy());
        return;
    }

    QCOMPARE(client.connectToHost(credentialsFor(port)), ErrorCode::NoError);
    QByteArray out;
    const libssh::Client::OutputCallback collect = [&](const QString &chunk, libssh::Client &) {
        out += chunk.toUtf8();
        if (server)
            server->freeze();
        return ErrorCode::NoError;
    };
    const QString command = server ? QStringLiteral("echo first; while :; do sleep 0.1; echo more; done")
                                   : QStringLiteral("echo first; sleep 600");
    {
        TickCounter ticks;
        QCOMPARE(client.executeCommand(command, collect, {}), ErrorCode::SshTimeoutError);
        QVERIFY(ticks.ticks() > 0);
    }
    QVERIFY(out.startsWith("first\n"));

    if (misbehaviour == Misbehaviour::EndlessCommand) {
        // Only the command was stopped: the session goes on.
        out.clear();
        QCOMPARE(client.executeCommand(QStringLiteral("echo next"), collect, {}), ErrorCode::NoError);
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
        QTimer::singleShot(500, &client, &libssh::Client::cancel);
        QCOMPARE(client.connectToHost(credentialsFor(server.port())), ErrorCode::SshInterruptedError);
        // The half-made connection is gone; a new login starts over.
        QCOMPARE(client.connectToHost(credentialsFor(kit.port())), ErrorCode::NoError);
        QCOMPARE(client.executeCommand(QStringLiteral("true"), {}, {}), ErrorCode::NoError);
        return;
    }

    QCOMPARE(client.connectToHost(credentialsFor(kit.port())), ErrorCode::NoError);
    client.cancel(); // nothing runs: no effect on what follows
    QTimer::singleShot(500, &client, &libssh::Client::cancel);
    QCOMPARE(client.executeCommand(QStringLiteral("sleep 600"), {}, {}), ErrorCode::SshInterruptedError);
    QByteArray out;
    QCOMPARE(client.executeCommand(QStringLiteral("echo after"),
                                   [&out](const QString &chunk, libssh::Client &) {
                                       out += chunk.toUtf8();
                                       return ErrorCode::NoError;
                                   },
                                   {}),
             ErrorCode::NoError);
    QCOMPARE(out, QByteArray("after\n"));
}

void TestSshClientWaits::destroyDuringOperation_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<bool>("directDelete");
    QTest::addColumn<bool>("duringLogin");
    QTest::newRow("deleteLater, silent command") << "sleep 600" << false << false;
    QTest::newRow("deleteLater, output flowing") << "while :; do echo tick; sleep 0.01; done" << false << false;
    QTest::newRow("delete, output flowing") << "while :; do echo tick; sleep 0.01; done" << true << false;
    QTest::newRow("deleteLater, login stalled after key exchange") << QString() << false << true;
}

void TestSshClientWaits::destroyDuringOperation()
{
    QFETCH(QString, command);
    QFETCH(bool, directDelete);
    QFETCH(bool, duringLogin);

    std::unique_ptr<StallingSshServer> server;
    if (duringLogin) {
        server = std::make_unique<StallingSshServer>(StallingSshServer::Mode::StallAfterKeyExchange, kit.port());
        QVERIFY(server->startListening());
    }
    auto *client = new libssh::Client;
    client->setTimeouts(shortTimeouts());
    QPointer<libssh::Client> alive(client);
    const ServerCredentials credentials = credentialsFor(server ? server->port() : kit.port());
    const auto destroy = [client, directDelete] {
        if (directDelete)
            delete client;
        else
            client->deleteLater();
    };
    if (duringLogin) {
        QTimer::singleShot(300, destroy);
        QCOMPARE(client->connectToHost(credentials), ErrorCode::SshInterruptedError);
        QVERIFY(alive.isNull());
        return;
    }

    QCOMPARE(client->connectToHost(credentials), ErrorCode::NoError);
    auto chunks = std::make_shared<std::atomic<int>>(0);
    const libssh::Client::OutputCallback count = [chunks](const QString &, libssh::Client &) {
        ++*chunks;
        return ErrorCode::NoError;
    };
    QTimer::singleShot(300, destroy);
    QCOMPARE(client->executeCommand(command, count, count), ErrorCode::SshInterruptedError);
    QVERIFY(alive.isNull());
    // No output reaches a callback once the client is gone.
    const int seen = chunks->load();
    QTest::qWait(300);
    QCOMPARE(chunks->load(), seen);
}

void TestSshClientWaits::secondOperationDuringFirst()
{
    libssh::Client client;
    QCOMPARE(client.connectToHost(credentialsFor(kit.port())), ErrorCode::NoError);
    const QString local = tessaro::test::scratchDir() + QStringLiteral("/second.txt");
    QFile file(local);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("x");
    file.close();

    // From an event handled during the wait, and from an output callback.
    QList<ErrorCode> fromEvent;
    QTimer::singleShot(300, &client, [&] {
        QVERIFY(client.isBusy());
        fromEvent << client.executeCommand(QStringLiteral("echo nested"), {}, {})
                  << client.scpFileCopy(libssh::ScpOverwriteMode::Replace, local, QStringLiteral("/tmp/second.txt"),
                                        QString())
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
    QCOMPARE(client.executeCommand(QStringLiteral("echo go; sleep 1; echo first"), collect, {}), ErrorCode::NoError);
    QCOMPARE(out, QByteArray("go\nfirst\n"));
    QCOMPARE(fromEvent,
             (QList<ErrorCode>{ErrorCode::InternalError, ErrorCode::InternalError, ErrorCode::InternalError}));
    QCOMPARE(fromCallback, ErrorCode::InternalError);
    QVERIFY(!QFile::exists(kit.serverPath(QStringLiteral("/tmp/second.txt"))));

    // The refused calls left nothing behind: the client works as before.
    out.clear();
    QCOMPARE(client.executeCommand(QStringLiteral("echo again"), collect, {}), ErrorCode::NoError);
    QCOMPARE(out, QByteArray("again\n"));
}

QTEST_GUILESS_MAIN(TestSshClientWaits)
#include "tst_sshclientwaits.moc"
