// The WireGuard-family driver against the tunnel backend stand-in in
// scripted mode: what it writes on the pipe, the states it reports, the
// tunnel addresses it learns and how it ends.

#include "tests/support/testenv.h"
#include "tests/support/tunnelbackendstandin.h"
#include "vpn/protocols/wireguardprotocol.h"

#include <QHostAddress>
#include <QJsonArray>
#include <QJsonDocument>
#include <QSignalSpy>
#include <QTest>

using tessaro::test::TunnelBackendStandIn;
using tessaro::test::waitFor;

namespace {

// Bound in milliseconds for the waits in these tests, apart from the one in unreachablePipe, which
// has to outlast the connection retries.
constexpr int kWaitMs = 5000;

// The client object's key is built from the protocol, so "twg" gives "twg_config_data". The host
// name appears twice, in the client object and on top, because connectsThroughPipe checks that the
// driver replaces both.
QJsonObject configuration(const QString &protocol, const QString &hostName = QStringLiteral("203.0.113.5"))
{
    const QJsonObject client{
        {QStringLiteral("hostName"), hostName},
        {QStringLiteral("port"), QStringLiteral("51820")},
        {QStringLiteral("client_ip"), QStringLiteral("10.8.1.2")},
        {QStringLiteral("client_priv_key"), QStringLiteral("cHJpdmF0ZQ==")},
        {QStringLiteral("server_pub_key"), QStringLiteral("c2VydmVy")},
        {QStringLiteral("allowed_ips"), QJsonArray{QStringLiteral("0.0.0.0/0"), QStringLiteral("::/0")}},
        {QStringLiteral("mtu"), QStringLiteral("1376")},
    };
    return QJsonObject{
        {QStringLiteral("protocol"), protocol},
        {protocol + QStringLiteral("_config_data"), client},
        {QStringLiteral("hostName"), hostName},
        {QStringLiteral("dns1"), QStringLiteral("1.1.1.1")},
        {QStringLiteral("dns2"), QStringLiteral("1.0.0.1")},
        {QStringLiteral("killSwitchOption"), QStringLiteral("false")},
    };
}

// A message without a type gives an empty string instead of being left out, so positions match
// those in received().
QStringList receivedTypes(const TunnelBackendStandIn &backend)
{
    QStringList types;
    for (const QJsonObject &message : backend.received())
        types << message.value(QStringLiteral("type")).toString();
    return types;
}

// Comparing the whole list checks the order of the states and also that no further state was
// reported. States from before the spy was made are not in it.
QList<Vpn::ConnectionState> states(const QSignalSpy &spy)
{
    QList<Vpn::ConnectionState> result;
    for (const QVariantList &arguments : spy)
        result << arguments.at(0).value<Vpn::ConnectionState>();
    return result;
}

} // namespace

// Each test makes its own backend and driver and the class has no members, so the tests can run in
// any order or alone.
class TestWireguardProtocol : public QObject
{
    Q_OBJECT

private slots:
    void connectsThroughPipe_data();
    void connectsThroughPipe();
    void tunnelAddresses();
    void backendEndsConnection();
    void stopBeforeReady();
    void destructionDeactivates();
    void unreachablePipe();
};

// The protocol ends up both in the "protocol" value and in the name of the client object's key, so
// the second row shows that the driver finds its settings under either key.
void TestWireguardProtocol::connectsThroughPipe_data()
{
    QTest::addColumn<QString>("protocol");
    QTest::newRow("WireGuard") << QStringLiteral("wireguard");
    QTest::newRow("TessaroWG") << QStringLiteral("twg");
}

void TestWireguardProtocol::connectsThroughPipe()
{
    QFETCH(QString, protocol);
    TunnelBackendStandIn backend;
    QVERIFY(backend.start());

    // A name instead of the numeric default, so that there is something to resolve and the address
    // checks below mean something.
    WireguardProtocol driver(configuration(protocol, QStringLiteral("localhost")));
    QSignalSpy stateSpy(&driver, &VpnProtocol::connectionStateChanged);
    // The pipe connection starts with the driver.
    QVERIFY(backend.waitForReceived(QStringLiteral("status")));
    // Exactly one message: before start() the driver asks for the status and nothing else.
    QVERIFY(waitFor([&] { return backend.received().size() == 1; }, kWaitMs));
    // The backend has the request, but the driver still has to read the answer. The pause runs the
    // event loop so that start() finds the pipe ready.
    QTest::qWait(100);

    // NoError means that the attempt has begun. Connected follows later through the event loop.
    QCOMPARE(driver.start(), tessaro::error_code_ns::NoError);
    QVERIFY(waitFor([&] { return driver.isConnected(); }, kWaitMs));
    // No intermediate state is expected from the driver: a Connecting in the list would fail here.
    QCOMPARE(states(stateSpy), QList<Vpn::ConnectionState>{Vpn::Connected});
    // Cut to two entries because the driver asks for the status again after the handshake, and
    // that request may already be in the list.
    QCOMPARE(receivedTypes(backend).mid(0, 2), (QStringList{QStringLiteral("status"), QStringLiteral("activate")}));

    // The host name went out as an address, in the client object and on top.
    const QJsonObject activate = backend.received(QStringLiteral("activate")).first();
    // QHostAddress is null for text that is not an IP address, so an unresolved "localhost" fails
    // here.
    QVERIFY(!QHostAddress(activate.value(QStringLiteral("serverIpv4AddrIn")).toString()).isNull());
    const QJsonObject raw = driver.rawConfig();
    QVERIFY(!QHostAddress(raw.value(QStringLiteral("hostName")).toString()).isNull());
    // Two valid addresses are not enough: a name can resolve to several, and the stored
    // configuration has to hold the one that was activated.
    QCOMPARE(raw.value(protocol + QStringLiteral("_config_data")).toObject().value(QStringLiteral("hostName")),
             activate.value(QStringLiteral("serverIpv4AddrIn")));

    driver.stop();
    // Checked without a wait: stop() reports Disconnected itself and does not hold it back until
    // the backend reacts.
    QVERIFY(driver.isDisconnected());
    QVERIFY(backend.waitForReceived(QStringLiteral("deactivate")));
    QCOMPARE(driver.lastError(), tessaro::error_code_ns::NoError);
}

void TestWireguardProtocol::tunnelAddresses()
{
    TunnelBackendStandIn backend;
    QVERIFY(backend.start());
    WireguardProtocol driver(configuration(QStringLiteral("wireguard")));
    // Each emission carries the gateway first and the device address second.
    QSignalSpy addresses(&driver, &VpnProtocol::tunnelAddressesUpdated);
    QVERIFY(backend.waitForReceived(QStringLiteral("status")));
    QTest::qWait(100);
    driver.start();

    // The handshake brings the device address; the status it asks for brings
    // the gateway.
    QVERIFY(waitFor([&] { return addresses.size() == 2; }, kWaitMs));
    QCOMPARE(addresses.at(0), (QVariantList{QString(), QStringLiteral("10.8.1.2")}));
    QCOMPARE(addresses.at(1), (QVariantList{QStringLiteral("203.0.113.5"), QStringLiteral("10.8.1.2")}));
    QCOMPARE(driver.vpnGateway(), QStringLiteral("203.0.113.5"));

    // Builds one message line. The newline ends the message, so two results can be joined and sent
    // in a single write. An empty argument gives a key with an empty value, not a missing key.
    const auto status = [](const char *gateway, const char *address) {
        return QJsonDocument(QJsonObject{{QStringLiteral("type"), QStringLiteral("status")},
                                         {QStringLiteral("serverIpv4Gateway"), QString::fromLatin1(gateway)},
                                         {QStringLiteral("deviceIpv4Address"), QString::fromLatin1(address)},
                                         {QStringLiteral("txBytes"), 1},
                                         {QStringLiteral("rxBytes"), 2}})
                   .toJson(QJsonDocument::Compact) +
               '\n';
    };
    // The same addresses again, or empty ones: nothing new.
    QVERIFY(backend.send(status("203.0.113.5", "10.8.1.2") + status("", "")));
    // A new address with no gateway keeps the old gateway.
    QVERIFY(backend.send(status("", "10.8.1.9")));
    QVERIFY(waitFor([&] { return addresses.size() == 3; }, kWaitMs));
    QCOMPARE(addresses.at(2), (QVariantList{QStringLiteral("203.0.113.5"), QStringLiteral("10.8.1.9")}));
    // Leaves time for an unwanted fourth emission before the final count.
    QTest::qWait(100);
    QCOMPARE(addresses.size(), 3);
}

// Two drivers use one backend in turn. The inner blocks destroy the first driver before the second
// one connects.
void TestWireguardProtocol::backendEndsConnection()
{
    TunnelBackendStandIn backend;
    QVERIFY(backend.start());
    {
        // A "disconnected" line from the backend.
        WireguardProtocol driver(configuration(QStringLiteral("wireguard")));
        QVERIFY(backend.waitForReceived(QStringLiteral("status")));
        QTest::qWait(100);
        driver.start();
        QVERIFY(waitFor([&] { return driver.isConnected(); }, kWaitMs));
        // The newline stands in an ordinary literal next to the raw one, since a raw literal would
        // send a backslash and an "n" and the line would not end.
        QVERIFY(backend.send(R"({"type":"disconnected"})" "\n"));
        QVERIFY(waitFor([&] { return driver.isDisconnected(); }, kWaitMs));
    }
    {
        // The backend closing the pipe.
        WireguardProtocol driver(configuration(QStringLiteral("wireguard")));
        QVERIFY(backend.waitForReceived(QStringLiteral("status"), 2));
        QTest::qWait(100);
        driver.start();
        QVERIFY(waitFor([&] { return driver.isConnected(); }, kWaitMs));
        QVERIFY(backend.closeClients());
        QVERIFY(waitFor([&] { return driver.isDisconnected(); }, kWaitMs));
        // A pipe that closes on an established connection counts as its end, not as an error.
        QCOMPARE(driver.lastError(), tessaro::error_code_ns::NoError);
    }
}

void TestWireguardProtocol::stopBeforeReady()
{
    // The backend has not answered the first status yet: stop writes nothing
    // and still ends in Disconnected.
    TunnelBackendStandIn backend;
    // An empty list of replies leaves the status request recorded but unanswered, which keeps the
    // driver from becoming ready.
    backend.setReplies(QStringLiteral("status"), QJsonArray{});
    QVERIFY(backend.start());
    WireguardProtocol driver(configuration(QStringLiteral("wireguard")));
    QSignalSpy stateSpy(&driver, &VpnProtocol::connectionStateChanged);
    QVERIFY(backend.waitForReceived(QStringLiteral("status")));
    driver.stop();
    QCOMPARE(states(stateSpy), QList<Vpn::ConnectionState>{Vpn::Disconnected});
    // Gives a stray "deactivate" time to arrive; without the pause the next check could pass too
    // early.
    QTest::qWait(200);
    QCOMPARE(receivedTypes(backend), QStringList{QStringLiteral("status")});
}

void TestWireguardProtocol::destructionDeactivates()
{
    TunnelBackendStandIn backend;
    QVERIFY(backend.start());
    // On the heap so that the test chooses the moment of destruction. stop() is not called, so the
    // "deactivate" has to come from the destructor.
    auto *driver = new WireguardProtocol(configuration(QStringLiteral("wireguard")));
    QVERIFY(backend.waitForReceived(QStringLiteral("status")));
    QTest::qWait(100);
    driver->start();
    QVERIFY(waitFor([&] { return driver->isConnected(); }, kWaitMs));
    delete driver;

    // "deactivate" reached the backend before the pipe closed.
    QVERIFY(waitFor(
        [&] {
            // One copy of the journal serves both the empty check and last(), so the list cannot
            // change between them.
            const QList<QJsonObject> journal = backend.journal();
            return !journal.isEmpty() && journal.last().value(QStringLiteral("event")).toString() == "closed";
        },
        kWaitMs));
    QStringList events;
    for (const QJsonObject &entry : backend.journal()) {
        const QString event = entry.value(QStringLiteral("event")).toString();
        // A received message is shown by its type and another event by its own name, so
        // {"event":"received","message":{"type":"deactivate"}} becomes "deactivate" while
        // {"event":"closed"} stays "closed".
        events << (event == QLatin1String("received")
                       ? entry.value(QStringLiteral("message")).toObject().value(QStringLiteral("type")).toString()
                       : event);
    }
    QCOMPARE(events.mid(events.size() - 2), (QStringList{QStringLiteral("deactivate"), QStringLiteral("closed")}));
}

void TestWireguardProtocol::unreachablePipe()
{
    // No backend: after the controller's retries the attempt fails with the
    // helper service's error, then the driver is Disconnected.
    WireguardProtocol driver(configuration(QStringLiteral("wireguard")));
    QSignalSpy stateSpy(&driver, &VpnProtocol::connectionStateChanged);
    // An absent pipe is not known yet when start() returns, so the failure shows up later as a
    // state.
    QCOMPARE(driver.start(), tessaro::error_code_ns::NoError);
    QVERIFY(waitFor([&] { return driver.isDisconnected(); }, 15000));
    // Error comes first here and Disconnected last, so the driver ends in Disconnected while
    // lastError() keeps the reason.
    QCOMPARE(states(stateSpy), (QList<Vpn::ConnectionState>{Vpn::Error, Vpn::Disconnected}));
    QCOMPARE(driver.lastError(), tessaro::error_code_ns::TessaroServiceConnectionFailed);
}

// QCoreApplication is enough: the tests need an event loop for sockets and signals, but no
// display.
QTEST_GUILESS_MAIN(TestWireguardProtocol)
#include "tst_wireguardprotocol.moc"
