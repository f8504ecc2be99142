// Pre-connection probes: the payload tags, then whole entries against UDP and
// TCP peers of this test on 127.0.0.1 (reply as expected, another reply, a
// longer one, none, a closed port). The probes run on a worker thread as the
// connection controller runs them; the peers answer on this thread.

#include "core/logging/logger.h"
#include "tests/support/testenv.h"
#include "vpn/probes/payloadsender.h"

#include <QJsonArray>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>
#include <QThread>
#include <QUdpSocket>

#include <functional>
#include <memory>

using tessaro::test::waitFor;

namespace {

// What a peer answers to the bytes it got; empty: nothing.
using Answer = std::function<QByteArray(const QByteArray &)>;

int logged(const char *level, const QString &message)
{
    const QString tag = QStringLiteral("[%1]").arg(QLatin1String(level));
    int count = 0;
    for (const QString &line : Logger::getLogFile().split(QLatin1Char('\n'))) {
        if (line.contains(tag) && line.contains(message))
            ++count;
    }
    return count;
}

class UdpPeer
{
public:
    explicit UdpPeer(Answer answer) : m_answer(std::move(answer))
    {
        m_socket.bind(QHostAddress::LocalHost, 0);
        QObject::connect(&m_socket, &QUdpSocket::readyRead, [this] {
            while (m_socket.hasPendingDatagrams()) {
                QByteArray data(m_socket.pendingDatagramSize(), Qt::Uninitialized);
                QHostAddress from;
                quint16 port = 0;
                m_socket.readDatagram(data.data(), data.size(), &from, &port);
                received += data;
                const QByteArray reply = m_answer(data);
                if (!reply.isEmpty())
                    m_socket.writeDatagram(reply, from, port);
            }
        });
    }
    QString endpoint() const { return QStringLiteral("127.0.0.1:%1").arg(m_socket.localPort()); }

    QByteArray received;

private:
    Answer m_answer;
    QUdpSocket m_socket;
};

class TcpPeer
{
public:
    explicit TcpPeer(Answer answer) : m_answer(std::move(answer))
    {
        m_server.listen(QHostAddress::LocalHost, 0);
        QObject::connect(&m_server, &QTcpServer::newConnection, [this] {
            while (QTcpSocket *client = m_server.nextPendingConnection()) {
                QObject::connect(client, &QTcpSocket::readyRead, client, [this, client] {
                    const QByteArray data = client->readAll();
                    received += data;
                    const QByteArray reply = m_answer(data);
                    if (!reply.isEmpty())
                        client->write(reply);
                });
            }
        });
    }
    QString endpoint() const { return QStringLiteral("127.0.0.1:%1").arg(m_server.serverPort()); }

    QByteArray received;

private:
    Answer m_answer;
    QTcpServer m_server;
};

// A loopback port that nothing listens on.
QString closedEndpoint()
{
    QTcpServer server;
    server.listen(QHostAddress::LocalHost, 0);
    return QStringLiteral("127.0.0.1:%1").arg(server.serverPort());
}

QJsonObject entry(const QString &protocol, const QString &endpoint, const QString &payload,
                  const QString &expected = QString(), int timeoutMs = 2000)
{
    QJsonObject object{{QStringLiteral("protocol"), protocol},
                       {QStringLiteral("endpoint"), endpoint},
                       {QStringLiteral("payload"), payload}};
    if (!expected.isEmpty())
        object.insert(QStringLiteral("expected_response"), expected);
    if (timeoutMs >= 0)
        object.insert(QStringLiteral("timeout_ms"), timeoutMs);
    return object;
}

// Runs the probes on a worker thread while this thread serves the peers.
bool sendOnWorker(const QJsonArray &payloads)
{
    std::unique_ptr<QThread> worker(QThread::create([payloads] { PayloadSender::sendPayloads(payloads); }));
    worker->start();
    return waitFor([&] { return worker->isFinished(); }, 60000);
}

const QByteArray kHello = QByteArray::fromHex("01ff");

} // namespace

class TestPayloadSender : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { QVERIFY(Logger::init(false)); }
    void init() { Logger::clearLogs(false); }

    void payloadTags_data();
    void payloadTags();
    void invalidEntriesAreSkipped_data();
    void invalidEntriesAreSkipped();
    void replies_data();
    void replies();
    void missingTimeoutCountsAsZero();
    void listGoesOnAfterFailures();
};

void TestPayloadSender::payloadTags_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("fixed"); // the bytes before the random ones
    QTest::addColumn<int>("randomCount");
    QTest::addColumn<QString>("unknownTag");

    QTest::newRow("hex, text between tags, random") << QStringLiteral("<b 0x01ff> text <r 4>") << kHello << 4 << QString();
    QTest::newRow("upper-case tag words") << QStringLiteral("<B 0X0a0B><R 2>") << QByteArray::fromHex("0a0b") << 2
                                          << QString();
    QTest::newRow("blanks inside the tag") << QStringLiteral("<  b   abcd  >") << QByteArray::fromHex("abcd") << 0
                                           << QString();
    QTest::newRow("unknown tag") << QStringLiteral("<x 12><b 01>") << QByteArray::fromHex("01") << 0
                                 << QStringLiteral("x");
    QTest::newRow("tags without argument") << QStringLiteral("<b><r>") << QByteArray() << 0 << QString();
    QTest::newRow("no random bytes for 0, negative or unreadable counts")
        << QStringLiteral("<r 0><r -3><r many>") << QByteArray() << 0 << QString();
    QTest::newRow("text only") << QStringLiteral("01ff") << QByteArray() << 0 << QString();
}

void TestPayloadSender::payloadTags()
{
    QFETCH(QString, text);
    QFETCH(QByteArray, fixed);
    QFETCH(int, randomCount);
    QFETCH(QString, unknownTag);

    const QByteArray bytes = PayloadSender::parsePayload(text);
    QCOMPARE(bytes.size(), fixed.size() + randomCount);
    QCOMPARE(bytes.left(fixed.size()), fixed);
    if (!unknownTag.isEmpty())
        QCOMPARE(logged("WARNING", QStringLiteral("PayloadSender: unknown payload tag %1").arg(unknownTag)), 1);
    else
        QCOMPARE(logged("WARNING", QStringLiteral("unknown payload tag")), 0);
}

void TestPayloadSender::invalidEntriesAreSkipped_data()
{
    QTest::addColumn<QJsonObject>("probe");
    QTest::addColumn<QString>("warning");

    for (const QString &endpoint : {QStringLiteral("127.0.0.1:0"), QStringLiteral("127.0.0.1:65536"),
                                    QStringLiteral(":5353"), QStringLiteral("127.0.0.1:"),
                                    QStringLiteral("127.0.0.1"), QStringLiteral("127.0.0.1:53x")}) {
        QTest::newRow(qPrintable(endpoint)) << entry(QStringLiteral("udp"), endpoint, QStringLiteral("<b 01>"))
                                            << QStringLiteral("PayloadSender: skipping entry 0 - invalid endpoint %1")
                                                   .arg(endpoint);
    }
    QTest::newRow("unsupported protocol")
        << entry(QStringLiteral("sctp"), QStringLiteral("127.0.0.1:9"), QStringLiteral("<b 01>"))
        << QStringLiteral("PayloadSender: skipping entry 0 - unsupported protocol sctp");
}

void TestPayloadSender::invalidEntriesAreSkipped()
{
    QFETCH(QJsonObject, probe);
    QFETCH(QString, warning);
    QVERIFY(sendOnWorker({probe}));
    QCOMPARE(logged("WARNING", warning), 1);
}

void TestPayloadSender::replies_data()
{
    QTest::addColumn<QString>("protocol");
    QTest::addColumn<QByteArray>("reply"); // empty: the peer stays silent
    QTest::addColumn<QString>("expected");  // expected response text
    QTest::addColumn<QString>("level");
    QTest::addColumn<QString>("result");

    for (const QString &protocol : {QStringLiteral("udp"), QStringLiteral("tcp")}) {
        const auto row = [&](const char *name) { return qPrintable(protocol + QLatin1String(", ") + QLatin1String(name)); };
        QTest::newRow(row("expected reply")) << protocol << QByteArray::fromHex("cafe") << QStringLiteral("<b cafe>")
                                             << QStringLiteral("INFO") << QStringLiteral("expected response received from");
        QTest::newRow(row("other reply")) << protocol << QByteArray::fromHex("beef") << QStringLiteral("<b cafe>")
                                          << QStringLiteral("WARNING") << QStringLiteral("response mismatch from");
        QTest::newRow(row("longer reply")) << protocol << QByteArray::fromHex("cafe00") << QStringLiteral("<b cafe>")
                                           << QStringLiteral("WARNING") << QStringLiteral("response mismatch from");
        QTest::newRow(row("no reply")) << protocol << QByteArray() << QStringLiteral("<b cafe>")
                                       << QStringLiteral("WARNING") << QStringLiteral("response timeout from");
        QTest::newRow(row("no reply awaited")) << protocol << QByteArray::fromHex("cafe") << QString()
                                               << QStringLiteral("INFO") << QStringLiteral("payload sent to");
    }
}

void TestPayloadSender::replies()
{
    QFETCH(QString, protocol);
    QFETCH(QByteArray, reply);
    QFETCH(QString, expected);
    QFETCH(QString, level);
    QFETCH(QString, result);

    const Answer answer = [reply](const QByteArray &) { return reply; };
    UdpPeer udp(answer);
    TcpPeer tcp(answer);
    const QString endpoint = protocol == QLatin1String("udp") ? udp.endpoint() : tcp.endpoint();

    QVERIFY(sendOnWorker({entry(protocol, endpoint, QStringLiteral("<b 0x01ff>"), expected, 500)}));
    QVERIFY(waitFor([&] { return (protocol == QLatin1String("udp") ? udp.received : tcp.received) == kHello; }, 5000));
    QCOMPARE(logged(qPrintable(level), QStringLiteral("PayloadSender: entry 0 - %1 %2 %3").arg(protocol, result, endpoint)),
             1);
}

void TestPayloadSender::missingTimeoutCountsAsZero()
{
    // Without "timeout_ms" nothing is awaited at all: no TCP connect wait,
    // no reply wait.
    const Answer silent = [](const QByteArray &) { return QByteArray(); };
    UdpPeer udp(silent);
    QVERIFY(sendOnWorker({entry(QStringLiteral("udp"), udp.endpoint(), QStringLiteral("<b 01ff>"),
                                QStringLiteral("<b cafe>"), -1)}));
    QCOMPARE(logged("WARNING", QStringLiteral("PayloadSender: entry 0 - udp response timeout from %1").arg(udp.endpoint())),
             1);
}

void TestPayloadSender::listGoesOnAfterFailures()
{
    const Answer echo = [](const QByteArray &data) { return data; };
    TcpPeer tcp(echo);
    UdpPeer udp(echo);
    const QString closed = closedEndpoint();

    const QJsonArray payloads{entry(QStringLiteral("tcp"), closed, QStringLiteral("<b 01>")),
                              QStringLiteral("not an object"),
                              entry(QStringLiteral("tcp"), tcp.endpoint(), QStringLiteral("<b 01ff>"),
                                    QStringLiteral("<b 01ff>")),
                              entry(QStringLiteral("udp"), udp.endpoint(), QStringLiteral("<b 01ff>"),
                                    QStringLiteral("<b 01ff>"))};
    QVERIFY(sendOnWorker(payloads));
    QCOMPARE(logged("WARNING", QStringLiteral("PayloadSender: entry 0 - tcp connect failed to %1").arg(closed)), 1);
    QCOMPARE(logged("INFO", QStringLiteral("PayloadSender: entry 2 - tcp expected response received from %1")
                                .arg(tcp.endpoint())),
             1);
    QCOMPARE(logged("INFO", QStringLiteral("PayloadSender: entry 3 - udp expected response received from %1")
                                .arg(udp.endpoint())),
             1);
}

QTEST_GUILESS_MAIN(TestPayloadSender)
#include "tst_payloadsender.moc"
