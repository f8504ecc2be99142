// The management server on its own: a socket in a private folder, callers of
// other users refused, one client only, whole lines in, commands out, and
// what a restart does to the listener.

#include "tests/support/otheruser.h"
#include "tests/support/testenv.h"
#include "vpn/protocols/managementserver.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocalSocket>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTest>

#include <sys/stat.h>

using tessaro::test::waitFor;

namespace {

constexpr int kWaitMs = 5000;

bool connectTo(QLocalSocket &client, const QString &path)
{
    client.connectToServer(path);
    return client.waitForConnected(kWaitMs);
}

// Starts the server and connects one client to it.
bool connectClient(ManagementServer &server, QLocalSocket &client)
{
    if (!server.start() || !connectTo(client, server.socketPath()))
        return false;
    // The server has taken the client once its listener is closed.
    return waitFor([&] { return !server.isListening(); }, kWaitMs) &&
           waitFor([&] { return server.writeCommand(QString()) > 0; }, kWaitMs);
}

} // namespace

class TestManagementServer : public QObject
{
    Q_OBJECT

private slots:
    void listensInPrivateFolderAndReportsIt();
    void withoutClientNothingIsReadOrWritten();
    void callerOfAnotherUserIsRefusedAndListenerStays();
    void firstClientOnlyOthersAreRefused();
    void racingClientsOnlyOneIsServed();
    void commandsGoOutAsLines();
    void wholeLinesOnlyFromSplitAndMergedData();
    void overlongLineIsHandedOverInPieces();
    void clientGoneMeansNoClient();
    void restartReplacesListenerAndDropsOldClient();
    void stopClosesListenerButKeepsClient();
};

void TestManagementServer::listensInPrivateFolderAndReportsIt()
{
    ManagementServer server;
    QSignalSpy started(&server, &ManagementServer::serverStarted);
    QVERIFY(server.start());
    QCOMPARE(started.size(), 1);
    QVERIFY(server.isListening());
    const QFileInfo socket(server.socketPath());
    QVERIFY(socket.exists());
    QVERIFY(socket.absolutePath().startsWith(QDir::tempPath()));
    QCOMPARE(QFileInfo(socket.absolutePath()).permissions() & QFileDevice::Permissions(0x0077),
             QFileDevice::Permissions());
    QCOMPARE(QFileInfo(socket.absolutePath()).ownerId(), ::geteuid());
}

void TestManagementServer::withoutClientNothingIsReadOrWritten()
{
    ManagementServer server;
    QCOMPARE(server.writeCommand(QStringLiteral("state on")), 0);
    QTest::ignoreMessage(QtDebugMsg, "Socket is not opened");
    QCOMPARE(server.readLine(), QString());
    QVERIFY(server.start());
    QCOMPARE(server.writeCommand(QStringLiteral("state on")), 0);
}

void TestManagementServer::callerOfAnotherUserIsRefusedAndListenerStays()
{
    ManagementServer server;
    QVERIFY(server.start());
    QSignalSpy refused(&server, &ManagementServer::callerRefused);

    // Another user cannot even reach the socket in its private folder.
    QProcess outsider;
    tessaro::test::startCaller(outsider, server.socketPath(), true);
    QCOMPARE(tessaro::test::nextLine(outsider), QByteArray("refused"));

    // Had the folder let it in, the server still tells it apart and cuts it
    // off before it hears a word.
    const QString shared = tessaro::test::makeSharedFolder();
    QVERIFY(!shared.isEmpty());
    const auto removeShared = qScopeGuard([&] { QDir(shared).removeRecursively(); });
    const QString reachable = shared + QStringLiteral("/management");
    QVERIFY(QFile::rename(server.socketPath(), reachable));
    QCOMPARE(::chmod(QFile::encodeName(reachable).constData(), 0777), 0);
    QProcess intruder;
    tessaro::test::startCaller(intruder, reachable, true);
    QCOMPARE(tessaro::test::nextLine(intruder), QByteArray("closed 0"));
    QCOMPARE(refused.size(), 1);
    QCOMPARE(refused.first().at(0).toUInt(), tessaro::test::otherUser().uid);
    QVERIFY(server.isListening());
    QVERIFY(QFile::rename(reachable, server.socketPath()));

    // openvpn, started by the service, is taken as the client after that.
    QLocalSocket client;
    QVERIFY(connectTo(client, server.socketPath()));
    QVERIFY(waitFor([&] { return server.writeCommand(QStringLiteral("state on")) > 0; }, kWaitMs));
    QVERIFY(outsider.state() == QProcess::NotRunning || outsider.waitForFinished(kWaitMs));
    QVERIFY(intruder.state() == QProcess::NotRunning || intruder.waitForFinished(kWaitMs));
}

void TestManagementServer::firstClientOnlyOthersAreRefused()
{
    ManagementServer server;
    QLocalSocket first;
    QVERIFY(connectClient(server, first));

    QLocalSocket second;
    second.connectToServer(server.socketPath());
    QVERIFY(waitFor([&] { return second.state() == QLocalSocket::UnconnectedState; }, kWaitMs));

    // The first client is still the one that is served.
    QSignalSpy ready(&server, &ManagementServer::readyRead);
    first.write(">INFO:hello\n");
    first.flush();
    QVERIFY(waitFor([&] { return !ready.isEmpty(); }, kWaitMs));
    QCOMPARE(server.readLine(), QStringLiteral(">INFO:hello\n"));
}

void TestManagementServer::racingClientsOnlyOneIsServed()
{
    // Both connect before the server's thread gets to accept either.
    ManagementServer server;
    QVERIFY(server.start());
    QLocalSocket first;
    QLocalSocket second;
    first.connectToServer(server.socketPath());
    second.connectToServer(server.socketPath());
    QVERIFY(waitFor([&] { return server.writeCommand(QStringLiteral("hello")) > 0; }, kWaitMs));
    QVERIFY(!server.isListening());

    // Exactly one of them hears the server; the other is cut off.
    QVERIFY(waitFor(
        [&] {
            const bool firstServed = first.bytesAvailable() > 0;
            const bool secondServed = second.bytesAvailable() > 0;
            const bool firstGone = first.state() == QLocalSocket::UnconnectedState;
            const bool secondGone = second.state() == QLocalSocket::UnconnectedState;
            return (firstServed && secondGone) || (secondServed && firstGone);
        },
        kWaitMs));
}

void TestManagementServer::commandsGoOutAsLines()
{
    ManagementServer server;
    QLocalSocket client;
    QVERIFY(connectClient(server, client));
    QVERIFY(waitFor([&] { return client.bytesAvailable() > 0; }, kWaitMs));
    QCOMPARE(client.readAll(), QByteArray("\n")); // the probe of connectClient
    QCOMPARE(server.writeCommand(QStringLiteral("state on")), 9);
    QCOMPARE(server.writeCommand(QStringLiteral("echo ü")), qint64(QByteArray("echo ü\n").size()));
    QVERIFY(waitFor([&] { return client.bytesAvailable() >= 9 + QByteArray("echo ü\n").size(); }, kWaitMs));
    QCOMPARE(client.readAll(), QByteArray("state on\necho ü\n"));
}

void TestManagementServer::wholeLinesOnlyFromSplitAndMergedData()
{
    ManagementServer server;
    QLocalSocket client;
    QVERIFY(connectClient(server, client));
    QSignalSpy ready(&server, &ManagementServer::readyRead);

    // Half a line: nothing to hand over yet.
    client.write(">BYTECOUNT:10");
    client.flush();
    QVERIFY(waitFor([&] { return !ready.isEmpty(); }, kWaitMs));
    QCOMPARE(server.readLine(), QString());

    // The rest of it together with two more lines.
    ready.clear();
    client.write("24,2048\n>STATE:1,CONNECTED,SUCCESS\r\n>LOG:x\n");
    client.flush();
    QVERIFY(waitFor([&] { return !ready.isEmpty(); }, kWaitMs));
    QCOMPARE(server.readLine(), QStringLiteral(">BYTECOUNT:1024,2048\n"));
    QCOMPARE(server.readLine(), QStringLiteral(">STATE:1,CONNECTED,SUCCESS\r\n"));
    QCOMPARE(server.readLine(), QStringLiteral(">LOG:x\n"));
    QCOMPARE(server.readLine(), QString());
}

void TestManagementServer::overlongLineIsHandedOverInPieces()
{
    ManagementServer server;
    QLocalSocket client;
    QVERIFY(connectClient(server, client));
    QSignalSpy ready(&server, &ManagementServer::readyRead);
    const QByteArray longLine(ManagementServer::kMaxLineBytes + 10, 'a');
    client.write(longLine + '\n');
    client.flush();
    QString received;
    QVERIFY(waitFor(
        [&] {
            for (QString piece = server.readLine(); !piece.isEmpty(); piece = server.readLine())
                received += piece;
            return received.size() == longLine.size() + 1;
        },
        kWaitMs));
    QCOMPARE(received.toLatin1(), longLine + '\n');
}

void TestManagementServer::clientGoneMeansNoClient()
{
    ManagementServer server;
    QLocalSocket client;
    QVERIFY(connectClient(server, client));
    client.disconnectFromServer();
    QVERIFY(waitFor([&] { return server.writeCommand(QStringLiteral("state on")) == 0; }, kWaitMs));
    QTest::ignoreMessage(QtDebugMsg, "Socket is not opened");
    QCOMPARE(server.readLine(), QString());
}

void TestManagementServer::restartReplacesListenerAndDropsOldClient()
{
    ManagementServer server;
    QLocalSocket oldClient;
    QVERIFY(connectClient(server, oldClient));
    const QString firstPath = server.socketPath();

    QVERIFY(server.start());
    QVERIFY(server.socketPath() != firstPath);
    QVERIFY2(!QFileInfo::exists(firstPath), "the old folder goes with the old listener");
    QCOMPARE(server.writeCommand(QStringLiteral("state on")), 0);
    QVERIFY(waitFor([&] { return oldClient.state() == QLocalSocket::UnconnectedState; }, kWaitMs));

    QLocalSocket atFirst;
    atFirst.connectToServer(firstPath);
    QVERIFY(waitFor([&] { return atFirst.state() == QLocalSocket::UnconnectedState; }, kWaitMs));

    QLocalSocket newClient;
    QVERIFY(connectTo(newClient, server.socketPath()));
    QVERIFY(waitFor([&] { return server.writeCommand(QStringLiteral("state on")) > 0; }, kWaitMs));
}

void TestManagementServer::stopClosesListenerButKeepsClient()
{
    ManagementServer server;
    QVERIFY(server.start());
    server.stop();
    QVERIFY(!server.isListening());

    QLocalSocket client;
    QVERIFY(connectClient(server, client));
    server.stop();
    QVERIFY(server.writeCommand(QStringLiteral("log on")) > 0);
}

QTEST_GUILESS_MAIN(TestManagementServer)
#include "tst_managementserver.moc"
