// ConnectionController over server records in a real settings store: the
// validation codes, the request it sends (or not), the probes of a gateway
// server against a UDP peer of this test, the behaviour without a connection
// object, and one connect and disconnect end to end with VpnConnection on
// its own thread, a scripted driver and the service stand-in.

#include "core/configs/apiutils.h"
#include "core/logging/logger.h"
#include "core/settings/secureappsettingsrepository.h"
#include "core/settings/secureserversrepository.h"
#include "tests/core/servers/serverfixtures.h"
#include "tests/support/servicestandin.h"
#include "tests/support/testenv.h"
#include "tests/vpn/scripteddriver.h"
#include "vpn/controllers/connectioncontroller.h"
#include "vpn/vpnconnection.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QJsonArray>
#include <QSignalSpy>
#include <QTest>
#include <QThread>
#include <QTcpServer>
#include <QUdpSocket>

using namespace tessaro::ContainerEnumNS;
using tessaro::DockerContainer;
using tessaro::ErrorCode;
using tessaro::test::ScriptedDriver;
using tessaro::test::waitFor;
using States = QList<Vpn::ConnectionState>;
namespace ec = tessaro::error_code_ns;

namespace {

// Upper limit for each wait on a socket, thread or process. It has to stay well above the probe
// timeouts of 700 and 2000 ms used below.
constexpr int kWaitMs = 15000;
// Client text with its DNS placeholders unfilled. openSendsTheConfiguration expects them replaced
// while the settings adapter is in place and untouched without one.
const QString kStoredText = QStringLiteral("[Interface]\nDNS = $PRIMARY_DNS, $SECONDARY_DNS\n");

// Works on a copy of the server and replaces both keys, so a fixture such as own in
// validation_data can serve several rows.
QJsonObject withDefault(QJsonObject server, const QJsonArray &containers, const QString &defaultContainer)
{
    server.insert(QStringLiteral("containers"), containers);
    server.insert(QStringLiteral("defaultContainer"), defaultContainer);
    return server;
}

QJsonObject gateway(const QJsonArray &containers, const QString &defaultContainer)
{
    return withDefault(fixtures::gatewayServer(QStringLiteral("tessaro-free"), QStringLiteral("Free"),
                                               QStringLiteral("Free VPN")),
                       containers, defaultContainer);
}

// last_config holds the client settings as a JSON document inside a string, not as a nested
// object; an empty client becomes "{}".
QJsonObject wireguardWithClient(const QJsonObject &client)
{
    return fixtures::wireguard({{QStringLiteral("last_config"),
                                 QString::fromUtf8(QJsonDocument(client).toJson(QJsonDocument::Compact))}});
}

// A settings store with an in-memory keyring and the two repositories on top of it. The
// repositories take the raw settings pointer, so settings is declared before them and is destroyed
// after them.
struct Stores
{
    std::shared_ptr<tessaro::test::MemoryCredentialStore> keyring =
        std::make_shared<tessaro::test::MemoryCredentialStore>();
    std::unique_ptr<SecureQSettings> settings;
    std::unique_ptr<SecureServersRepository> servers;
    std::unique_ptr<SecureAppSettingsRepository> app;

    explicit Stores(const QString &name)
    {
        settings = std::make_unique<SecureQSettings>(tessaro::test::kTestOrganization, name, nullptr, true, keyring);
        servers = std::make_unique<SecureServersRepository>(settings.get());
        app = std::make_unique<SecureAppSettingsRepository>(settings.get());
    }
    // The record goes in with an empty id, and the id that addServer returns is what the tests
    // hand to the controller. The config type is derived from the record itself.
    QString add(const QJsonObject &server)
    {
        return servers->addServer(QString(), server, ApiUtils::getConfigType(server));
    }
};

// Raised before each use, giving the names "controller1", "controller2" and so on, so that no two
// tests or data rows of a run share a store.
int g_store = 0;

// A process name that runs for sure: this test program's own.
QString runningProcessName()
{
    // Keeps the file extension, because the name stands for a whole process name, as
    // "Quenvar-absent.exe" does in validation().
    return QFileInfo(QCoreApplication::applicationFilePath()).fileName();
}

} // namespace

class TestConnectionController : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { QVERIFY(Logger::init(false)); }
    // Several tests search the log, so each test function and data row begins with it cleared.
    void init() { Logger::clearLogs(false); }

    void validation_data();
    void validation();
    void openSendsTheConfiguration();
    void probesRunBeforeTheRequest();
    void closeDropsARequestWaitingForItsProbes();
    void withoutConnectionObject();
    void connectEndToEnd();
};

// Each row but the connectable one departs from a plain setup in one respect, so the returned code
// can be tied to that condition. The id, the service process and the kind of server or container
// are each varied.
void TestConnectionController::validation_data()
{
    QTest::addColumn<QJsonObject>("server"); // empty: no server stored
    QTest::addColumn<bool>("serviceRuns");
    QTest::addColumn<bool>("emptyId");
    QTest::addColumn<ErrorCode>("expected");

    const QJsonObject own = fixtures::adminServer(QStringLiteral("Own"));
    QTest::newRow("connectable") << own << true << false << ec::NoError;
    // The server is stored, but validation() passes an empty string in place of its id.
    QTest::newRow("empty id") << own << true << true << ec::InternalError;
    QTest::newRow("service not running") << own << false << false << ec::TessaroServiceNotRunning;
    // An empty object makes validation() store nothing and ask for "no-such-server".
    QTest::newRow("unknown server") << QJsonObject() << true << false << ec::InternalError;
    QTest::newRow("legacy gateway config") << fixtures::legacyServer(QStringLiteral("Old")) << true << false
                                           << ec::LegacyApiV1NotSupportedError;
    QTest::newRow("legacy container")
        << withDefault(own,
                       {fixtures::container(QStringLiteral("tessaro-openvpn-cloak"), QStringLiteral("cloak"))},
                       QStringLiteral("tessaro-openvpn-cloak"))
        << true << false << ec::LegacyContainerNotSupportedError;
    // An empty container list with the default "none" is an error for own and shared servers,
    // while the gateway row below passes with the same two values.
    QTest::newRow("own server without containers")
        << withDefault(own, {}, QStringLiteral("none")) << true << false << ec::NoInstalledContainersError;
    QTest::newRow("shared server without containers")
        << withDefault(fixtures::userServer(QStringLiteral("Shared")), {}, QStringLiteral("none")) << true << false
        << ec::NoInstalledContainersError;
    // A gateway server may be connected before it has any container, so validation must let it
    // through.
    QTest::newRow("gateway server without container") << gateway({}, QStringLiteral("none")) << true << false
                                                      << ec::NoError;
    // A container that is no VPN passes validation too; openSendsTheConfiguration shows the empty
    // configuration that is sent for it.
    QTest::newRow("service container")
        << withDefault(own, {fixtures::container(QStringLiteral("tessaro-sftp"), QStringLiteral("sftp"))},
                       QStringLiteral("tessaro-sftp"))
        << true << false << ec::NoError;
}

void TestConnectionController::validation()
{
    QFETCH(QJsonObject, server);
    QFETCH(bool, serviceRuns);
    QFETCH(bool, emptyId);
    QFETCH(ErrorCode, expected);

    Stores stores(QStringLiteral("controller%1").arg(++g_store));
    const QString id = server.isEmpty() ? QStringLiteral("no-such-server") : stores.add(server);
    // Validation has to work without a connection object, so none is given.
    ConnectionController controller(stores.servers.get(), stores.app.get(), nullptr);
    // The service counts as running when a process of this name exists. The test's own program is
    // sure to be found and the other name is not, so no real service is needed.
    controller.setServiceProcessName(serviceRuns ? runningProcessName() : QStringLiteral("Quenvar-absent.exe"));
    QCOMPARE(controller.validateConnection(emptyId ? QString() : id), expected);
}

// With no probes in the record, openConnection emits its request before it returns, so the spy can
// be read straight after each call. One controller serves all four calls, and the expected request
// count builds up from step to step.
void TestConnectionController::openSendsTheConfiguration()
{
    Stores stores(QStringLiteral("controller%1").arg(++g_store));
    QJsonObject own = withDefault(fixtures::adminServer(QStringLiteral("Own")),
                                  {wireguardWithClient({{QStringLiteral("clientId"), QStringLiteral("c1")},
                                                        {QStringLiteral("config"), kStoredText}})},
                                  QStringLiteral("tessaro-wireguard"));
    own.insert(QStringLiteral("dns1"), QStringLiteral("resolver.example.com"));
    const QString wg = stores.add(own);
    const QString sftp = stores.add(withDefault(
        fixtures::adminServer(QStringLiteral("Files")),
        {fixtures::container(QStringLiteral("tessaro-sftp"), QStringLiteral("sftp"))}, QStringLiteral("tessaro-sftp")));
    // Both addresses reach the request: the primary one as dns1, and the pair inside the client
    // text.
    stores.app->setPrimaryDns(QStringLiteral("9.9.9.9"));
    stores.app->setSecondaryDns(QStringLiteral("149.112.112.112"));

    ConnectionController controller(stores.servers.get(), stores.app.get(), nullptr);
    // Arguments of the signal: 0 is the server id, 1 the container, 2 the configuration.
    QSignalSpy requests(&controller, &ConnectionController::openConnectionRequested);

    QCOMPARE(controller.openConnection(wg), ec::NoError);
    QCOMPARE(requests.size(), 1);
    QCOMPARE(requests.at(0).at(0).toString(), wg);
    QCOMPARE(requests.at(0).at(1).value<DockerContainer>(), WireGuard);
    const QJsonObject sent = requests.at(0).at(2).toJsonObject();
    QCOMPARE(sent.value(QStringLiteral("dns1")).toString(), QStringLiteral("9.9.9.9"));
    // The client JSON above names no MTU, yet the request has one, and as a string rather than a
    // number.
    QCOMPARE(sent.value(QStringLiteral("wireguard_config_data")).toObject().value(QStringLiteral("mtu")).toString(),
             QStringLiteral("1376"));
    // The WireGuard configurator filled the DNS pair into the client text.
    QCOMPARE(sent.value(QStringLiteral("wireguard_config_data")).toObject().value(QStringLiteral("config")).toString(),
             QStringLiteral("[Interface]\nDNS = 9.9.9.9, 149.112.112.112\n"));

    // A service container sends an empty configuration.
    QCOMPARE(controller.openConnection(sftp), ec::NoError);
    QCOMPARE(requests.size(), 2);
    QCOMPARE(requests.at(1).at(1).value<DockerContainer>(), Sftp);
    // Sftp is no tunnel, so there is nothing to configure; the request itself is still sent.
    QVERIFY(requests.at(1).at(2).toJsonObject().isEmpty());

    // A failed build sends nothing.
    QCOMPARE(controller.openConnection(QStringLiteral("no-such-server")), ec::InternalError);
    // Still the two requests from before: the error is reported by the return value alone.
    QCOMPARE(requests.size(), 2);

    // Without an adapter the stored text goes as it is.
    controller.setLocalSettingsAdapter({});
    QCOMPARE(controller.openConnection(wg), ec::NoError);
    QCOMPARE(requests.size(), 3);
    // The placeholders $PRIMARY_DNS and $SECONDARY_DNS are still in the text, so filling them in
    // is the work of the adapter and not of the controller.
    QCOMPARE(requests.at(2)
                 .at(2)
                 .toJsonObject()
                 .value(QStringLiteral("wireguard_config_data"))
                 .toObject()
                 .value(QStringLiteral("config"))
                 .toString(),
             kStoredText);
}

void TestConnectionController::probesRunBeforeTheRequest()
{
    QUdpSocket peer;
    // Port 0 lets the system choose a free port, so the endpoint string can be built only after
    // the bind.
    QVERIFY(peer.bind(QHostAddress::LocalHost, 0));
    QByteArray received;
    connect(&peer, &QUdpSocket::readyRead, this, [&] {
        // readyRead does not come once for each datagram, so the queue is emptied on every call.
        while (peer.hasPendingDatagrams()) {
            QByteArray data(peer.pendingDatagramSize(), Qt::Uninitialized);
            QHostAddress from;
            quint16 port = 0;
            peer.readDatagram(data.data(), data.size(), &from, &port);
            received += data;
            // Replies to the sender's own address and port with the two bytes that the entry's
            // expected_response "<b cafe>" describes.
            peer.writeDatagram(QByteArray::fromHex("cafe"), from, port);
        }
    });
    const QString endpoint = QStringLiteral("127.0.0.1:%1").arg(peer.localPort());

    Stores stores(QStringLiteral("controller%1").arg(++g_store));
    QJsonObject server = gateway({wireguardWithClient({})}, QStringLiteral("tessaro-wireguard"));
    // Entry 0 has port 0 and is skipped as invalid; entry 1 reaches the peer. Log lines count the
    // entries from 0, which is why the checks at the end name "entry 1" and "entry 0". The payload
    // "<b 0102>" arrives as the two bytes 01 02.
    server.insert(QStringLiteral("send_payload"),
                  QJsonArray{QJsonObject{{QStringLiteral("endpoint"), QStringLiteral("127.0.0.1:0")}},
                             QJsonObject{{QStringLiteral("endpoint"), endpoint},
                                         {QStringLiteral("protocol"), QStringLiteral("udp")},
                                         {QStringLiteral("payload"), QStringLiteral("<b 0102>")},
                                         {QStringLiteral("expected_response"), QStringLiteral("<b cafe>")},
                                         {QStringLiteral("timeout_ms"), 2000}}});
    const QString id = stores.add(server);

    ConnectionController controller(stores.servers.get(), stores.app.get(), nullptr);
    // A snapshot of what the peer had received at the moment of the request. Comparing received
    // itself after the wait would not show which of the two came first.
    QByteArray receivedAtRequest;
    // The marker "none" separates a request sent too early from no request at all: it ends the
    // wait at once and then fails the comparison with 01 02.
    connect(&controller, &ConnectionController::openConnectionRequested, this,
            [&] { receivedAtRequest = received.isEmpty() ? QByteArray("none") : received; });
    // With probes to run, NoError means that the connection was accepted; the request follows
    // later from the event loop.
    QCOMPARE(controller.openConnection(id), ec::NoError);
    QVERIFY(waitFor([&] { return !receivedAtRequest.isEmpty(); }, kWaitMs));

    // The request left after the probe was answered; the invalid entry only
    // cost a log line.
    QCOMPARE(receivedAtRequest, QByteArray::fromHex("0102"));
    const QString log = Logger::getLogFile();
    // The peer's log of bytes proves sending alone; this line proves that the reply came back and
    // matched.
    QVERIFY(log.contains(QStringLiteral("PayloadSender: entry 1 - udp expected response received from %1").arg(endpoint)));
    QVERIFY(log.contains(QStringLiteral("PayloadSender: skipping entry 0 - invalid endpoint 127.0.0.1:0")));
}

void TestConnectionController::closeDropsARequestWaitingForItsProbes()
{
    // A TCP probe that waits for a reply that never comes.
    QTcpServer silent;
    // The server listens but writes nothing, so the probe gets its connection and then waits for
    // the whole timeout.
    QVERIFY(silent.listen(QHostAddress::LocalHost, 0));
    Stores stores(QStringLiteral("controller%1").arg(++g_store));
    QJsonObject server = gateway({wireguardWithClient({})}, QStringLiteral("tessaro-wireguard"));
    // The 700 ms keep the test short and still leave time to call closeConnection while the probe
    // is pending.
    server.insert(QStringLiteral("send_payload"),
                  QJsonArray{QJsonObject{{QStringLiteral("endpoint"), QStringLiteral("127.0.0.1:%1").arg(silent.serverPort())},
                                         {QStringLiteral("protocol"), QStringLiteral("tcp")},
                                         {QStringLiteral("payload"), QStringLiteral("<b 01>")},
                                         {QStringLiteral("expected_response"), QStringLiteral("<b 02>")},
                                         {QStringLiteral("timeout_ms"), 700}}});
    const QString id = stores.add(server);

    VpnConnection connection; // never started: only the signals are watched
    // A real connection object is passed because closeConnection sends nothing without one, as
    // withoutConnectionObject checks.
    ConnectionController controller(stores.servers.get(), stores.app.get(), &connection);
    QSignalSpy requests(&controller, &ConnectionController::openConnectionRequested);
    QSignalSpy closes(&controller, &ConnectionController::closeConnectionRequested);
    QCOMPARE(controller.openConnection(id), ec::NoError);
    // Closed while the probe waits for its reply.
    QVERIFY(waitFor([&] { return silent.hasPendingConnections(); }, kWaitMs));
    // Falls between the probe's connect and its timeout, when the request is still held back.
    controller.closeConnection();
    // The close is passed on at once and does not wait for the probe to finish.
    QCOMPARE(closes.size(), 1);
    // The end of the probe is the moment at which a request that was not dropped would go out, so
    // the test has to last beyond it.
    QVERIFY(waitFor([] { return Logger::getLogFile().contains(QStringLiteral("tcp response timeout from")); },
                    kWaitMs));
    // Keeps the event loop running a little longer; a request queued behind the log line would
    // otherwise be missed and the next check would pass wrongly.
    QTest::qWait(100);
    QCOMPARE(requests.size(), 0);
}

// Without a connection object, requests that need one are dropped without a signal and the queries
// still give defined answers: not connected, and InternalError as the last error.
void TestConnectionController::withoutConnectionObject()
{
    Stores stores(QStringLiteral("controller%1").arg(++g_store));
    ConnectionController controller(stores.servers.get(), stores.app.get(), nullptr);
    QSignalSpy states(&controller, &ConnectionController::connectionStateChanged);
    QSignalSpy closes(&controller, &ConnectionController::closeConnectionRequested);
    QSignalSpy killSwitch(&controller, &ConnectionController::killSwitchModeChangedRequested);

    controller.closeConnection();
    controller.onKillSwitchModeChanged(true);
    QCOMPARE(closes.size(), 0);
    QCOMPARE(killSwitch.size(), 0);
    QVERIFY(!controller.isConnected());
    QCOMPARE(controller.getLastConnectionError(), ec::InternalError);

    // The GUI's own states are passed on.
    controller.setConnectionState(Vpn::Preparing);
    // Emitted again before setConnectionState returns, although no connection object is there to
    // receive it.
    QCOMPARE(states.size(), 1);
    QCOMPARE(states.at(0).at(0).value<Vpn::ConnectionState>(), Vpn::Preparing);
}

// Requests go from the controller on this thread to VpnConnection on vpnThread, and the states
// come back the same way. Set-up and clean-up order matter: the driver and the service must be in
// place before the connect, and the connection may be deleted only once its thread has ended.
void TestConnectionController::connectEndToEnd()
{
    ScriptedDriver::clearEvents();
    // Replaces the WireGuard driver for the whole process until the uninstall at the end, so no
    // real tunnel is opened.
    ScriptedDriver::install(WireGuard);
    tessaro::test::ServiceStandIn standin(tessaro::test::scratchDir() + QStringLiteral("/standin-e2e"));
    QVERIFY2(standin.start(), standin.errorOutput().constData());

    Stores stores(QStringLiteral("controller%1").arg(++g_store));
    const QString id = stores.add(withDefault(fixtures::adminServer(QStringLiteral("Own")), {wireguardWithClient({})},
                                              QStringLiteral("tessaro-wireguard")));

    QThread vpnThread;
    // Created without a parent, since moveToThread refuses an object that has one. It is therefore
    // deleted by hand below.
    auto *connection = new VpnConnection(stores.servers.get(), stores.app.get());
    connection->moveToThread(&vpnThread);
    vpnThread.start();
    {
        // The inner block ends the controller, which holds the raw connection pointer, before the
        // connection is deleted.
        ConnectionController controller(stores.servers.get(), stores.app.get(), connection);
        States states;
        // With this as context the lambda runs on the test's thread, so states needs no lock.
        connect(&controller, &ConnectionController::connectionStateChanged, this,
                [&](Vpn::ConnectionState state) { states.append(state); });

        // The stand-in is the service process of this machine.
        QCOMPARE(controller.validateConnection(id), ec::NoError);
        // The controller adds no Preparing of its own in this run; the single one in the expected
        // list comes from this call.
        controller.setConnectionState(Vpn::Preparing);
        QCOMPARE(controller.openConnection(id), ec::NoError);
        QVERIFY(waitFor([&] { return states.contains(Vpn::Connected); }, kWaitMs));
        QVERIFY(controller.isConnected());
        QCOMPARE(controller.getLastConnectionError(), ec::NoError);

        // Sent while connected; it should reach the service as the one refreshKillSwitch call
        // counted below.
        controller.onKillSwitchModeChanged(false);
        controller.closeConnection();
        QVERIFY(waitFor([&] { return states.contains(Vpn::Disconnected); }, kWaitMs));
        // The whole sequence is compared, repeats included: Connecting arrives twice and is not
        // merged.
        QCOMPARE(states, (States{Vpn::Preparing, Vpn::Connecting, Vpn::Connecting, Vpn::Connected,
                                 Vpn::Disconnecting, Vpn::Disconnected}));
        QVERIFY(!controller.isConnected());
        // Calls to the service arrive on their own time, after the Disconnected state may already
        // have been seen, so this waits instead of reading the list at once.
        QVERIFY(standin.waitForCalls(QStringLiteral("clearSavedRoutes"), 1, kWaitMs));
        QCOMPARE(standin.calls(QStringLiteral("refreshKillSwitch")).size(), 1);
        // Shows that the server's address came through the controller and the connection to the
        // driver.
        QCOMPARE(ScriptedDriver::lastConfiguration().value(QStringLiteral("hostName")).toString(),
                 QStringLiteral("203.0.113.5"));
    }
    vpnThread.quit();
    // quit() just asks the event loop to stop. Deleting the connection from this thread is allowed
    // once the thread it lives on has really finished.
    QVERIFY(vpnThread.wait(kWaitMs));
    delete connection;
    ScriptedDriver::uninstall(WireGuard);
}

// Creates a QCoreApplication, which is enough for sockets, timers and queued signals; no display
// is needed.
QTEST_GUILESS_MAIN(TestConnectionController)
#include "tst_connectioncontroller.moc"
