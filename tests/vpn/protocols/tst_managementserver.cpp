// The loopback management server on its own: one client only, whole lines in,
// commands out, and what a restart does to the listener.

#include "tests/support/testenv.h"
#include "vpn/protocols/managementserver.h"

#include <QHostAddress>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>

using tessaro::test::waitFor;

namespace {

constexpr int kWaitMs = 5000;
const QString kLoopback = QStringLiteral("127.0.0.1");

// A port that was free a moment ago.
quint16 freePort()
{
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost, 0);
    return probe.serverPort();
}

// Starts the server on a free port and connects one client to it.
bool connectClient(ManagementServer &server, QTcpSocket &client, quint16 *port = nullptr)
{
    const quint16 chosen = freePort();
    if (!server.start(kLoopback, chosen))
        return false;
    if (port)
        *port = chosen;
    client.connectToHost(QHostAddress::LocalHost, chosen);
    // The server has taken the client once its listener is closed.
    return client.waitForConnected(kWaitMs) && waitFor([&] { return !server.isListening(); }, kWaitMs) &&
           waitFor([&] { return server.writeCommand(QString()) > 0; }, kWaitMs);
}

} // namespace

class TestManagementServer : public QObject
{
    Q_OBJECT

private slots:
    void listensOnLoopbackAndReportsIt();
    void listenFailureIsReported();
    void withoutClientNothingIsReadOrWritten();
    void firstClientOnlyOthersAreRefused();
    void racingClientsOnlyOneIsServed();
    void commandsGoOutAsLines();
    void wholeLinesOnlyFromSplitAndMergedData();
    void overlongLineIsHandedOverInPieces();
    void clientGoneMeansNoClient();
    void restartReplacesListenerAndDropsOldClient();
    void stopClosesListenerButKeepsClient();
};

void TestManagementServer::listensOnLoopbackAndReportsIt()
{
    ManagementServer server;
    QSignalSpy started(&server, &ManagementServer::serverStarted);
    const quint16 port = freePort();
    QVERIFY(server.start(kLoopback, port));
    QCOMPARE(started.size(), 1);
    QVERIFY(server.isListening());
    QCOMPARE(server.serverPort(), unsigned(port));
}

void TestManagementServer::listenFailureIsReported()
{
    QTcpServer taken;
    QVERIFY(taken.listen(QHostAddress::LocalHost, 0));
    ManagementServer server;
    QSignalSpy started(&server, &ManagementServer::serverStarted);
    QTest::ignoreMessage(QtDebugMsg, QRegularExpression(QStringLiteral("^Can't start TCP server, \\d+,.+")));
    QVERIFY(!server.start(kLoopback, taken.serverPort()));
    // Only the loopback address is ever offered; a host text that does not
    // parse must not end up listening on every interface.
    for (const QString &host : {QStringLiteral("not an address"), QStringLiteral("0.0.0.0"), QString()}) {
        QTest::ignoreMessage(QtDebugMsg, QRegularExpression(QStringLiteral("^Can't start TCP server, ")));
        QVERIFY2(!server.start(host, freePort()), qPrintable(host));
    }
    QVERIFY(started.isEmpty());
    QVERIFY(!server.isListening());
}

void TestManagementServer::withoutClientNothingIsReadOrWritten()
{
    ManagementServer server;
    QCOMPARE(server.writeCommand(QStringLiteral("state on")), 0);
    QTest::ignoreMessage(QtDebugMsg, "Socket is not opened");
    QCOMPARE(server.readLine(), QString());
    QVERIFY(server.start(kLoopback, freePort()));
    QCOMPARE(server.writeCommand(QStringLiteral("state on")), 0);
}

void TestManagementServer::firstClientOnlyOthersAreRefused()
{
    ManagementServer server;
    QTcpSocket first;
    quint16 port = 0;
    QVERIFY(connectClient(server, first, &port));

    QTcpSocket second;
    second.connectToHost(QHostAddress::LocalHost, port);
    QVERIFY(waitFor([&] { return second.state() == QAbstractSocket::UnconnectedState; }, kWaitMs));
    QCOMPARE(second.error(), QAbstractSocket::ConnectionRefusedError);

    // The first client is still the one that is served.
    QSignalSpy ready(&server, &ManagementServer::readyRead);
    first.write(">INFO:hello\n");
    QVERIFY(waitFor([&] { return !ready.isEmpty(); }, kWaitMs));
    QCOMPARE(server.readLine(), QStringLiteral(">INFO:hello\n"));
}

void TestManagementServer::racingClientsOnlyOneIsServed()
{
    // Both connect before the server's thread gets to accept either.
    ManagementServer server;
    const quint16 port = freePort();
    QVERIFY(server.start(kLoopback, port));
    QTcpSocket first;
    QTcpSocket second;
    first.connectToHost(QHostAddress::LocalHost, port);
    second.connectToHost(QHostAddress::LocalHost, port);
    QVERIFY(waitFor([&] { return server.writeCommand(QStringLiteral("hello")) > 0; }, kWaitMs));
    QVERIFY(!server.isListening());

    // Exactly one of them hears the server; the other is cut off.
    QVERIFY(waitFor(
        [&] {
            const bool firstServed = first.bytesAvailable() > 0;
            const bool secondServed = second.bytesAvailable() > 0;
            const bool firstGone = first.state() == QAbstractSocket::UnconnectedState;
            const bool secondGone = second.state() == QAbstractSocket::UnconnectedState;
            return (firstServed && secondGone) || (secondServed && firstGone);
        },
        kWaitMs));
}

void TestManagementServer::commandsGoOutAsLines()
{
    ManagementServer server;
    QTcpSocket client;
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
    QTcpSocket client;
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
    QTcpSocket client;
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
    QTcpSocket client;
    QVERIFY(connectClient(server, client));
    client.disconnectFromHost();
    QVERIFY(waitFor([&] { return server.writeCommand(QStringLiteral("state on")) == 0; }, kWaitMs));
    QTest::ignoreMessage(QtDebugMsg, "Socket is not opened");
    QCOMPARE(server.readLine(), QString());
}

void TestManagementServer::restartReplacesListenerAndDropsOldClient()
{
    ManagementServer server;
    QTcpSocket oldClient;
    quint16 firstPort = 0;
    QVERIFY(connectClient(server, oldClient, &firstPort));

    const quint16 secondPort = freePort();
    QVERIFY(server.start(kLoopback, secondPort));
    QCOMPARE(server.serverPort(), unsigned(secondPort));
    QCOMPARE(server.writeCommand(QStringLiteral("state on")), 0);
    QVERIFY(waitFor([&] { return oldClient.state() == QAbstractSocket::UnconnectedState; }, kWaitMs));

    QTcpSocket atFirst;
    atFirst.connectToHost(QHostAddress::LocalHost, firstPort);
    QVERIFY(waitFor([&] { return atFirst.state() == QAbstractSocket::UnconnectedState; }, kWaitMs));
    QCOMPARE(atFirst.error(), QAbstractSocket::ConnectionRefusedError);

    QTcpSocket newClient;
    newClient.connectToHost(QHostAddress::LocalHost, secondPort);
    QVERIFY(newClient.waitForConnected(kWaitMs));
    QVERIFY(waitFor([&] { return server.writeCommand(QStringLiteral("state on")) > 0; }, kWaitMs));
}

void TestManagementServer::stopClosesListenerButKeepsClient()
{
    ManagementServer server;
    QVERIFY(server.start(kLoopback, freePort()));
    server.stop();
    QVERIFY(!server.isListening());

    QTcpSocket client;
    QVERIFY(connectClient(server, client));
    server.stop();
    QVERIFY(server.writeCommand(QStringLiteral("log on")) > 0);
}

QTEST_GUILESS_MAIN(TestManagementServer)
#include "tst_managementserver.moc"
