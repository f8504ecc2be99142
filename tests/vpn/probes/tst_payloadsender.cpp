// Pre-connection probes: the payload tags, then whole entries against UDP and
// TCP peers of this test on 127.0.0.1 (reply as expected, another reply, a
// longer one, none, a closed port). The probes run on a worker thread as the
// connection controller runs them; the peers answer on this thread. The
// program runs in namespaces of its own where names outside its hosts file go
// to a resolver that never answers.

#include "core/logging/logger.h"
#include "tests/support/privatehosts.h"
#include "tests/support/testenv.h"
#include "vpn/hostlookup.h"
#include "vpn/probes/payloadsender.h"

#include <QElapsedTimer>
#include <QJsonArray>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>
#include <QThread>
#include <QUdpSocket>

#include <atomic>
#include <functional>
#include <memory>

using tessaro::test::waitFor;

namespace {

// What a peer answers to the bytes it got; empty: nothing.
using Answer = std::function<QByteArray(const QByteArray &)>;

// Counts the log lines that hold both the bracketed level and the message, each matched as a
// substring, so a fragment such as "unknown payload tag" works too. The tests compare with exactly
// 1 or 0, so a message logged twice fails as well as a missing one.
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

// Answers from the thread that made it: readyRead arrives through that thread's event loop, so
// replies go out only while the test thread processes events. The socket is declared last and so
// is destroyed first, which ends the handler before the members it uses are gone.
class UdpPeer
{
public:
    explicit UdpPeer(Answer answer) : m_answer(std::move(answer))
    {
        // Port 0 lets the system pick a free port; endpoint() reads back which one it was.
        m_socket.bind(QHostAddress::LocalHost, 0);
        QObject::connect(&m_socket, &QUdpSocket::readyRead, [this] {
            // Drains all waiting datagrams, because readyRead is not emitted again for datagrams
            // left unread. The buffer takes the size of the pending datagram, since readDatagram
            // drops whatever does not fit.
            while (m_socket.hasPendingDatagrams()) {
                QByteArray data(m_socket.pendingDatagramSize(), Qt::Uninitialized);
                QHostAddress from;
                quint16 port = 0;
                m_socket.readDatagram(data.data(), data.size(), &from, &port);
                received += data;
                const QByteArray reply = m_answer(data);
                // UDP can carry an empty datagram, which would still be an answer; a silent peer
                // must send none at all.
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

// The TCP counterpart of UdpPeer. Accepted sockets are children of the server and are deleted with
// it; the server is declared last, so that happens before the answer function and the received
// bytes are destroyed.
class TcpPeer
{
public:
    explicit TcpPeer(Answer answer) : m_answer(std::move(answer))
    {
        m_server.listen(QHostAddress::LocalHost, 0);
        QObject::connect(&m_server, &QTcpServer::newConnection, [this] {
            // One newConnection signal can stand for several waiting connections, so the loop runs
            // until the queue returns null.
            while (QTcpSocket *client = m_server.nextPendingConnection()) {
                QObject::connect(client, &QTcpSocket::readyRead, client, [this, client] {
                    // The answer is worked out for each chunk that arrives, not for a whole
                    // message, as TCP keeps no message boundaries. The payloads used here are only
                    // two bytes long.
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
    // The system hands out a free port; its number is read while the server listens, and the
    // server closes it when it goes out of scope on return.
    QTcpServer server;
    server.listen(QHostAddress::LocalHost, 0);
    return QStringLiteral("127.0.0.1:%1").arg(server.serverPort());
}

// Builds one probe entry. An empty expected text and a negative timeout leave their keys out of
// the object instead of writing an empty or negative value.
QJsonObject entry(const QString &protocol, const QString &endpoint, const QString &payload,
                  const QString &expected = QString(), int timeoutMs = 2000)
{
    QJsonObject object{{QStringLiteral("protocol"), protocol},
                       {QStringLiteral("endpoint"), endpoint},
                       {QStringLiteral("payload"), payload}};
    if (!expected.isEmpty())
        object.insert(QStringLiteral("expected_response"), expected);
    // Zero is a value of its own and is written; only a negative number, such as the -1 of
    // missingTimeoutCountsAsZero, yields an entry without the key.
    if (timeoutMs >= 0)
        object.insert(QStringLiteral("timeout_ms"), timeoutMs);
    return object;
}

// Runs the probes on a worker thread while this thread serves the peers.
bool sendOnWorker(const QJsonArray &payloads, int boundMs = 60000)
{
    // The list is captured by value, so the worker does not depend on the caller's array.
    std::unique_ptr<QThread> worker(QThread::create([payloads] { PayloadSender::sendPayloads(payloads); }));
    worker->start();
    const bool finished = waitFor([&] { return worker->isFinished(); }, boundMs);
    // Joins the thread even when the bound has passed, because destroying a running QThread aborts
    // the program. The bound therefore decides the returned result, not the latest moment at which
    // this function returns.
    worker->wait();
    return finished;
}

// Written once in main before any test runs; the two stalled-resolver tests require it to be true.
bool g_namespaces = false;
// The whole hosts file handed to the namespaces. The stalled name must stay out of it, or its
// lookup would be settled without the resolver.
const QByteArray kHosts = "127.0.0.1 localhost\n";
const QString kStalledName = QStringLiteral("probe.stalled.test");

// The resolver of the test's namespaces: takes queries and never answers.
class StalledResolver
{
public:
    // Port 53 is where DNS queries go, so no other port would do. It is a privileged port, which
    // is one reason the tests check for the namespaces before they call this.
    bool listen() { return m_socket.bind(QHostAddress(QLatin1String(tessaro::test::kStalledResolverAddress)), 53); }
    // Nothing reads the datagrams, so the first query stays pending and this remains true from
    // then on.
    bool asked() const { return m_socket.hasPendingDatagrams(); }

private:
    QUdpSocket m_socket;
};

// The bytes that the text "<b 0x01ff>" stands for; the peers must have received exactly these.
const QByteArray kHello = QByteArray::fromHex("01ff");

} // namespace

class TestPayloadSender : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { QVERIFY(Logger::init(false)); }
    // Qt Test calls this before each test function and each data row, so the counts from logged()
    // cover one row only.
    void init() { Logger::clearLogs(false); }

    void payloadTags_data();
    void payloadTags();
    void invalidEntriesAreSkipped_data();
    void invalidEntriesAreSkipped();
    void replies_data();
    void replies();
    void missingTimeoutCountsAsZero();
    void listGoesOnAfterFailures();
    void overCapPayloadIsRefused_data();
    void overCapPayloadIsRefused();
    void stalledResolverEndsWithinDeadline();
    void stalledLookupEndsOnCancel();
};

// Each row splits the result into a fixed start, compared byte by byte, and a number of random
// bytes, of which only the count can be checked. In the first row 01 ff plus 4 random bytes makes
// 6; the text between the tags adds nothing.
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
    // An unknown tag is passed over with a warning and does not end the parse: the <b 01> after it
    // still yields its byte.
    QTest::newRow("unknown tag") << QStringLiteral("<x 12><b 01>") << QByteArray::fromHex("01") << 0
                                 << QStringLiteral("x");
    QTest::newRow("tags without argument") << QStringLiteral("<b><r>") << QByteArray() << 0 << QString();
    QTest::newRow("no random bytes for 0, negative or unreadable counts")
        << QStringLiteral("<r 0><r -3><r many>") << QByteArray() << 0 << QString();
    // Without a tag even valid hex digits are plain text and yield no bytes.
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
    // A row with an unknown tag needs one warning that names it; the other rows must have no such
    // warning for any tag, hence the shorter text.
    if (!unknownTag.isEmpty())
        QCOMPARE(logged("WARNING", QStringLiteral("PayloadSender: unknown payload tag %1").arg(unknownTag)), 1);
    else
        QCOMPARE(logged("WARNING", QStringLiteral("unknown payload tag")), 0);
}

void TestPayloadSender::invalidEntriesAreSkipped_data()
{
    QTest::addColumn<QJsonObject>("probe");
    QTest::addColumn<QString>("warning");

    // Ports 0 and 65536 lie just outside the valid range of 1 to 65535. The other endpoints lack a
    // host, a port or the colon, or have a letter after the digits.
    for (const QString &endpoint : {QStringLiteral("127.0.0.1:0"), QStringLiteral("127.0.0.1:65536"),
                                    QStringLiteral(":5353"), QStringLiteral("127.0.0.1:"),
                                    QStringLiteral("127.0.0.1"), QStringLiteral("127.0.0.1:53x")}) {
        QTest::newRow(qPrintable(endpoint)) << entry(QStringLiteral("udp"), endpoint, QStringLiteral("<b 01>"))
                                            << QStringLiteral("PayloadSender: skipping entry 0 - invalid endpoint %1")
                                                   .arg(endpoint);
    }
    QTest::newRow("payload over the limit")
        << entry(QStringLiteral("udp"), QStringLiteral("127.0.0.1:9"), QStringLiteral("<r 2147483647>"))
        << QStringLiteral("PayloadSender: skipping entry 0 - payload: an <r> tag of 2147483647 bytes is over the "
                          "limit of 65536 bytes");
    // Each tag alone is within 65536 bytes, but the two add up to 80000. The payload of this entry
    // is valid, so the refusal can come only from the expected response.
    QTest::newRow("expected response over the limit")
        << entry(QStringLiteral("udp"), QStringLiteral("127.0.0.1:9"), QStringLiteral("<b 01>"),
                 QStringLiteral("<r 40000><r 40000>"))
        << QStringLiteral("PayloadSender: skipping entry 0 - expected response: a payload of 80000 bytes is over "
                          "the limit of 65536 bytes");
    // Endpoint and payload are valid here, leaving the protocol as the one reason to skip the
    // entry.
    QTest::newRow("unsupported protocol")
        << entry(QStringLiteral("sctp"), QStringLiteral("127.0.0.1:9"), QStringLiteral("<b 01>"))
        << QStringLiteral("PayloadSender: skipping entry 0 - unsupported protocol sctp");
}

void TestPayloadSender::invalidEntriesAreSkipped()
{
    QFETCH(QJsonObject, probe);
    QFETCH(QString, warning);
    // The list holds this single probe, which is why the expected warnings all speak of entry 0.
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

    // Runs the same five cases over both protocols, so that UDP and TCP must report them with the
    // same level and wording.
    for (const QString &protocol : {QStringLiteral("udp"), QStringLiteral("tcp")}) {
        const auto row = [&](const char *name) { return qPrintable(protocol + QLatin1String(", ") + QLatin1String(name)); };
        QTest::newRow(row("expected reply")) << protocol << QByteArray::fromHex("cafe") << QStringLiteral("<b cafe>")
                                             << QStringLiteral("INFO") << QStringLiteral("expected response received from");
        QTest::newRow(row("other reply")) << protocol << QByteArray::fromHex("beef") << QStringLiteral("<b cafe>")
                                          << QStringLiteral("WARNING") << QStringLiteral("response mismatch from");
        // The reply begins with the expected bytes cafe and has one more; it must count as a
        // mismatch, so comparing only the beginning would not do.
        QTest::newRow(row("longer reply")) << protocol << QByteArray::fromHex("cafe00") << QStringLiteral("<b cafe>")
                                           << QStringLiteral("WARNING") << QStringLiteral("response mismatch from");
        QTest::newRow(row("no reply")) << protocol << QByteArray() << QStringLiteral("<b cafe>")
                                       << QStringLiteral("WARNING") << QStringLiteral("response timeout from");
        // The peer does answer here, but the empty expected text makes entry() leave the key out,
        // so success is reported as sent, not as received.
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
    // Both peers exist in every row; the protocol decides whose endpoint is probed and whose bytes
    // are checked.
    UdpPeer udp(answer);
    TcpPeer tcp(answer);
    const QString endpoint = protocol == QLatin1String("udp") ? udp.endpoint() : tcp.endpoint();

    // The 500 ms timeout keeps the silent rows short, since they have to wait it out in full.
    QVERIFY(sendOnWorker({entry(protocol, endpoint, QStringLiteral("<b 0x01ff>"), expected, 500)}));
    // A worker that awaits no reply can finish before this thread has read the payload, so the
    // arrival is waited for separately. The comparison is exact: extra bytes fail it too.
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
    // The peers send back what they get, so each entry expects its own payload as the response.
    const Answer echo = [](const QByteArray &data) { return data; };
    TcpPeer tcp(echo);
    UdpPeer udp(echo);
    // Taken after both peers hold their ports. Taken earlier, the freed port could be handed to
    // the TCP peer and would no longer be closed.
    const QString closed = closedEndpoint();

    // The entry numbers in the log are positions in this list. The string at position 1 is no
    // probe, yet the two after it are still reported as entries 2 and 3.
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

void TestPayloadSender::overCapPayloadIsRefused_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("error"); // empty: within the limit

    const QString limit = QStringLiteral(" over the limit of 65536 bytes");
    QTest::newRow("random bytes at the limit") << QStringLiteral("<r 65536>") << QString();
    // Two hex digits make one byte, so 131072 digits give exactly 65536 bytes.
    QTest::newRow("hex bytes at the limit") << QStringLiteral("<b %1>").arg(QString(2 * 65536, QLatin1Char('a')))
                                            << QString();
    QTest::newRow("random bytes one over") << QStringLiteral("<r 65537>")
                                           << QStringLiteral("an <r> tag of 65537 bytes is") + limit;
    QTest::newRow("largest count") << QStringLiteral("<r 2147483647>")
                                   << QStringLiteral("an <r> tag of 2147483647 bytes is") + limit;
    // The message must show the count in full, so it may not be cut down to an int before it is
    // compared and reported.
    QTest::newRow("count beyond int") << QStringLiteral("<r 99999999999>")
                                      << QStringLiteral("an <r> tag of 99999999999 bytes is") + limit;
    QTest::newRow("hex bytes one over") << QStringLiteral("<b %1>").arg(QString(2 * 65537, QLatin1Char('a')))
                                        << QStringLiteral("a <b> tag of 65537 bytes is") + limit;
    // Neither tag is over the limit, but 65536 + 1 = 65537 is; the message then blames the
    // payload, not a tag.
    QTest::newRow("tags within, sum over") << QStringLiteral("<r 65536><b 01>")
                                           << QStringLiteral("a payload of 65537 bytes is") + limit;
}

void TestPayloadSender::overCapPayloadIsRefused()
{
    QFETCH(QString, text);
    QFETCH(QString, error);
    // Starts with text so that the rows within the limit show that a successful parse clears an
    // old error.
    QString reported = QStringLiteral("stale");
    const QByteArray bytes = PayloadSender::parsePayload(text, &reported);
    QCOMPARE(reported, error);
    // A refused text yields no bytes at all, not the part that fitted: "<r 65536><b 01>" gives 0,
    // not 65536. The accepted rows all sit exactly at the limit, so a smaller accepted row would
    // need its own expected size.
    QCOMPARE(bytes.size(), error.isEmpty() ? PayloadSender::kMaxPayloadBytes : 0);
}

void TestPayloadSender::stalledResolverEndsWithinDeadline()
{
    QVERIFY2(g_namespaces, "needs user namespaces for the resolver stand-in");
    StalledResolver resolver;
    // Bound before the worker starts, so that the query finds a socket that keeps it.
    QVERIFY(resolver.listen());
    const Answer echo = [](const QByteArray &data) { return data; };
    UdpPeer udp(echo);

    // The resolver stalls for minutes; the entry ends after the lookup
    // deadline and the next entry is still sent.
    const QJsonArray payloads{entry(QStringLiteral("tcp"), kStalledName + QStringLiteral(":443"), QStringLiteral("<b 01>")),
                              entry(QStringLiteral("udp"), udp.endpoint(), QStringLiteral("<b 01ff>"),
                                    QStringLiteral("<b 01ff>"))};
    QElapsedTimer took;
    took.start();
    // The 30 seconds must stay above the lookup deadline plus the time of the second probe, or the
    // test fails on its own bound.
    QVERIFY(sendOnWorker(payloads, 30000));
    qInfo("probes with a stalled resolver ended after %lld ms", took.elapsed());
    // Shows that the name really went to the resolver; without this, a lookup that failed for
    // another reason could look like a stall.
    QVERIFY(resolver.asked());
    QCOMPARE(logged("WARNING", QStringLiteral("PayloadSender: skipping entry 0 - no address for %1 within %2 ms")
                                   .arg(kStalledName)
                                   .arg(tessaro::vpn::kHostLookupDeadlineMs)),
             1);
    QCOMPARE(logged("INFO", QStringLiteral("PayloadSender: entry 1 - udp expected response received from %1")
                                .arg(udp.endpoint())),
             1);
}

void TestPayloadSender::stalledLookupEndsOnCancel()
{
    QVERIFY2(g_namespaces, "needs user namespaces for the resolver stand-in");
    StalledResolver resolver;
    QVERIFY(resolver.listen());
    // Shared with the worker while it runs, hence atomic. The address below is a plain string and
    // is read only after wait() has joined the thread.
    std::atomic<bool> cancel = false;
    QString address = QStringLiteral("unset");
    // A deadline far beyond the wait below: only the cancel can end it.
    std::unique_ptr<QThread> worker(QThread::create(
        [&] { address = tessaro::vpn::resolveHostAddressBlocking(kStalledName, 600000, &cancel); }));
    worker->start();
    // Cancelling only once the query has arrived makes sure that a lookup in progress is
    // interrupted, not one that has yet to begin.
    QVERIFY(waitFor([&] { return resolver.asked(); }, 10000));
    QVERIFY(!worker->isFinished());
    cancel = true;
    QVERIFY(waitFor([&] { return worker->isFinished(); }, 10000));
    worker->wait();
    // The string started as "unset", so an empty value shows that the cancelled call returned and
    // gave no address.
    QCOMPARE(address, QString());
}

int main(int argc, char **argv)
{
    // Comes before the application object, while the process has a single thread: Linux refuses a
    // new user namespace to a process with several. A false result does not stop the program; only
    // the tests that need the resolver fail.
    g_namespaces = tessaro::test::enterStalledResolver(argc, argv, kHosts);
    QCoreApplication app(argc, argv);
    TestPayloadSender test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_payloadsender.moc"
