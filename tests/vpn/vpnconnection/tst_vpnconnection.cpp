// VpnConnection on a VPN thread of its own, as in the application, driving a
// scripted driver, with the privileged-service stand-in answering over Qt
// Remote Objects. The GUI side is this test's main thread: it sends the
// requests queued and records the states and errors as they arrive. The
// stand-in's journal shows which service calls were made, in order.

#include "core/logging/logger.h"
#include "core/settings/secureappsettingsrepository.h"
#include "core/settings/secureserversrepository.h"
#include "tests/core/servers/serverfixtures.h"
#include "tests/support/privatehosts.h"
#include "tests/support/servicestandin.h"
#include "tests/support/testenv.h"
#include "tests/vpn/scripteddriver.h"
#include "vpn/vpnconnection.h"

#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QTest>
#include <QThread>

#include <memory>

using namespace tessaro::ContainerEnumNS;
using namespace tessaro::route_mode_ns;
using tessaro::DockerContainer;
using tessaro::ErrorCode;
using tessaro::test::DriverScript;
using tessaro::test::ScriptedDriver;
using tessaro::test::ServiceStandIn;
using tessaro::test::waitFor;
using States = QList<Vpn::ConnectionState>;
namespace ec = tessaro::error_code_ns;

namespace {

const QByteArray kHosts = "127.0.0.1 localhost\n"
                          "127.0.0.9 sites.example.test\n"
                          "127.0.0.21 moved.example.test\n";
// Set once in main() before the tests run. While it is false, tests that need a site name looked
// up skip themselves instead of failing.
bool g_privateHosts = false;

// Upper limit for one wait, not a fixed delay.
constexpr int kWaitMs = 15000;
// Serves both as the id of the stored default server and as the id in each connect request, so the
// two can differ only in their container.
const QString kServerId = QStringLiteral("server-1");
// Log text that serviceAbsent counts; it has to match the logged wording exactly.
const char kNotRunning[] = "IpcClient::withInterface(): Service is not running";

QJsonObject vpnConfiguration(const QString &protocol)
{
    return {{QStringLiteral("protocol"), protocol},
            {protocol + QStringLiteral("_config_data"), QJsonObject()},
            {QStringLiteral("hostName"), QStringLiteral("192.0.2.10")},
            {QStringLiteral("dns1"), QStringLiteral("1.1.1.1")},
            {QStringLiteral("dns2"), QStringLiteral("1.0.0.1")},
            {QStringLiteral("description"), QStringLiteral("Test server")},
            {QStringLiteral("config_version"), 0}};
}

// One journal line as "<slot> <arguments as compact JSON>".
QString callText(const QJsonObject &line)
{
    const QJsonArray args = line.value(QLatin1String("args")).toArray();
    QString text = line.value(QLatin1String("call")).toString();
    if (!args.isEmpty())
        text += QLatin1Char(' ') + QString::fromUtf8(QJsonDocument(args).toJson(QJsonDocument::Compact));
    return text;
}

// Counts log lines that hold both the bracketed level, such as "[ERROR]", and the message anywhere
// in the line. The log is read afresh on each call, and init() empties it, so the counts belong to
// the current test row alone.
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

} // namespace

// Lets a DriverScript travel as a column of a data table, which Qt Test stores by metatype. The
// macro has to stand outside any namespace.
Q_DECLARE_METATYPE(DriverScript)

class TestVpnConnection : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    // A slot ending in _data fills the table for the slot with the same name without the ending.
    // The pairing is by name only, so both must be renamed together.
    void serviceCallsPerRouteMode_data();
    void serviceCallsPerRouteMode();
    void forwardSiteRoutesWaitForTheirDriver();
    void failedStartReportsItsErrorOnce_data();
    void failedStartReportsItsErrorOnce();
    void connectWithoutDriverOrRepositories();
    void connectReplacesRunningDriver();
    void disconnectWithoutDriver();
    void reconnectRestartsEstablishedConnection();
    void reconnectIgnoredUnlessConnected_data();
    void reconnectIgnoredUnlessConnected();
    void serviceSignalsWhileConnected_data();
    void serviceSignalsWhileConnected();
    void serviceSignalsInOtherStates_data();
    void serviceSignalsInOtherStates();
    void serviceAbsent();
    void killSwitchRefresh();
    void arrivalsWaitForTheServiceWait_data();
    void arrivalsWaitForTheServiceWait();
    void driverReportsAfterDisconnectSlots();

private:
    // Sends a request to the connection's thread, queued as the GUI does.
    template <typename Func>
    void request(Func &&func)
    {
        // The connection is the context object, so the function runs in its thread, after what was
        // queued to it earlier. This call returns at once; anything the function captures must
        // therefore still be valid later.
        QMetaObject::invokeMethod(m_connection, std::forward<Func>(func), Qt::QueuedConnection);
    }
    // Runs on the connection's thread and waits for it.
    template <typename Func>
    void onVpnThread(Func &&func)
    {
        // Must not be called from the connection's own thread, where it would wait for itself, and
        // needs that thread's event loop to be running. As it returns only after the function has
        // run, it also orders this thread's next step after it.
        QMetaObject::invokeMethod(m_connection, std::forward<Func>(func), Qt::BlockingQueuedConnection);
    }
    void connectTo(DockerContainer container, const QJsonObject &configuration)
    {
        // Container and configuration are captured by copy because the request runs after this
        // helper has returned.
        request([this, container, configuration] { m_connection->connectToVpn(kServerId, container, configuration); });
    }
    // Lets the VPN thread finish what it was given and takes in its reports.
    void settle()
    {
        // An empty blocking call is enough: it is queued behind the events already waiting for the
        // connection and returns after them. The reports those events caused are by then queued to
        // this thread, and the next step delivers them to the recording lambdas.
        onVpnThread([] {});
        QCoreApplication::processEvents();
    }
    bool waitForState(Vpn::ConnectionState state, int count = 1)
    {
        // Counts how often the state has been recorded since m_states was last cleared, not
        // whether it is the current one. A test that expects a state again must clear the list or
        // ask for a higher count, as with the two Connecting reports of a normal connect.
        return waitFor([&] { return m_states.count(state) >= count; }, kWaitMs);
    }
    // The service calls so far.
    QStringList calls() const;
    // Waits until the journal holds count calls and returns them.
    QStringList waitForCallCount(int count) const;
    // Separate from init() because some tests run with no service at all.
    void startService();

    // Created for each row but started only by startService(), so calls() can read its journal
    // either way.
    std::unique_ptr<ServiceStandIn> m_standin;
    std::shared_ptr<tessaro::test::MemoryCredentialStore> m_keyring;
    // The two repositories below are given a plain pointer to it, so it is created before them and
    // released after them.
    std::unique_ptr<SecureQSettings> m_settings;
    std::unique_ptr<SecureServersRepository> m_servers;
    std::unique_ptr<SecureAppSettingsRepository> m_appSettings;
    std::unique_ptr<QThread> m_thread;
    // Owned by the test through a plain pointer: it has no parent, lives in m_thread, and is
    // deleted in cleanup() when that thread has ended.
    VpnConnection *m_connection = nullptr;
    // Filled and read on the main thread only, because the reports arrive there queued. That is
    // why neither list needs a lock.
    States m_states;
    QList<ErrorCode> m_errors;
    // Raised in each init(), so the first row uses "connection1" and "standin1", the next
    // "connection2" and "standin2", and no row finds the settings or journal of another.
    int m_run = 0;
};

void TestVpnConnection::initTestCase()
{
    QVERIFY(Logger::init(false));
}

void TestVpnConnection::init()
{
    // The tests compare exact numbers of log lines and whole event lists, so nothing may be left
    // over from the row before.
    Logger::clearLogs(false);
    ScriptedDriver::clearEvents();
    // Every container that the tests expect to connect gets a driver with the default script; a
    // test replaces it by installing its own before connecting. Sftp is left out on purpose of its
    // test, which needs a container without a driver. The same list stands in cleanup() and must
    // be kept equal.
    for (DockerContainer container : {Twg, Twg2, WireGuard, OpenVpn, Ipsec, Xray, SSXray})
        ScriptedDriver::install(container);

    m_keyring = std::make_shared<tessaro::test::MemoryCredentialStore>();
    m_settings = std::make_unique<SecureQSettings>(tessaro::test::kTestOrganization,
                                                   QStringLiteral("connection%1").arg(++m_run), nullptr, true,
                                                   m_keyring);
    m_servers = std::make_unique<SecureServersRepository>(m_settings.get());
    m_appSettings = std::make_unique<SecureAppSettingsRepository>(m_settings.get());
    // The default server is a WireGuard server; the connection must follow
    // the container of its request, not the stored default.
    m_servers->addServer(kServerId, fixtures::adminServer(QStringLiteral("Own")),
                         tessaro::ServerConfigType::SelfHostedAdmin);
    QCOMPARE(m_servers->defaultServerId(), kServerId);

    m_standin = std::make_unique<ServiceStandIn>(tessaro::test::scratchDir() +
                                                 QStringLiteral("/standin%1").arg(m_run));
    m_states.clear();
    m_errors.clear();

    m_thread = std::make_unique<QThread>();
    // Created without a parent, since Qt does not move an object that has one to another thread.
    m_connection = new VpnConnection(m_servers.get(), m_appSettings.get());
    m_connection->moveToThread(m_thread.get());
    // The receiver lives in the main thread and the signal is emitted in the VPN thread, so Qt
    // queues the call. States are recorded only while this thread processes events, as it does in
    // QTest::qWait() and settle().
    connect(m_connection, &VpnConnection::connectionStateChanged, this,
            [this](Vpn::ConnectionState state) { m_states.append(state); });
    connect(m_connection, &VpnConnection::vpnProtocolError, this,
            [this](ErrorCode error) { m_errors.append(error); });
    m_thread->start();
}

void TestVpnConnection::cleanup()
{
    // As the application does at shutdown.
    onVpnThread([this] {
        // Unhooking the driver comes first, so that what it reports while being stopped no longer
        // reaches the connection. Both calls have to run before quit(), as the blocking call needs
        // the thread's event loop.
        m_connection->disconnectSlots();
        m_connection->disconnectFromVpn();
    });
    m_thread->quit();
    // The thread must have ended before the connection is deleted from here; otherwise it could
    // still be handling an event for it.
    QVERIFY(m_thread->wait(kWaitMs));
    // Reports still queued to this thread belong to this test.
    QCoreApplication::sendPostedEvents();
    // Goes before the repositories, to which it was given plain pointers.
    delete m_connection;
    m_connection = nullptr;
    m_thread.reset();
    m_standin.reset();
    // The repositories go before the settings they were built on.
    m_appSettings.reset();
    m_servers.reset();
    m_settings.reset();
    for (DockerContainer container : {Twg, Twg2, WireGuard, OpenVpn, Ipsec, Xray, SSXray})
        ScriptedDriver::uninstall(container);
}

void TestVpnConnection::startService()
{
    QVERIFY2(m_standin->start(), m_standin->errorOutput().constData());
}

QStringList TestVpnConnection::calls() const
{
    QStringList result;
    for (const QJsonObject &line : m_standin->journal()) {
        // The journal can hold lines of other kinds; only those with a "call" key count as service
        // calls.
        if (line.contains(QLatin1String("call")))
            result.append(callText(line));
    }
    return result;
}

QStringList TestVpnConnection::waitForCallCount(int count) const
{
    QStringList result;
    // The result of the wait is ignored on purpose. When time runs out, the calls seen so far are
    // returned and the caller's comparison shows what is missing. Calls beyond count that have
    // already arrived are returned too, so an extra one also fails the comparison.
    waitFor(
        [&] {
            result = calls();
            return result.size() >= count;
        },
        kWaitMs);
    return result;
}

void TestVpnConnection::serviceCallsPerRouteMode_data()
{
    QTest::addColumn<DockerContainer>("container");
    QTest::addColumn<QString>("protocol");
    QTest::addColumn<bool>("sitesEnabled");
    // The mode is kept as an int column, hence the int() casts in the rows and the cast back in
    // the test.
    QTest::addColumn<int>("routeMode");
    QTest::addColumn<QStringList>("connectCalls");

    const QString reset = QStringLiteral("resetIpStack");
    const QString flush = QStringLiteral("flushDns");
    const QString dnsRoutes = QStringLiteral(R"(routeAddList ["10.8.0.1",["1.1.1.1","1.0.0.1"]])");
    const QString dropDefault = QStringLiteral(R"(routeDeleteList ["10.8.0.1",["0.0.0.0"]])");

    QTest::newRow("all through VPN, split tunnelling off")
        << OpenVpn << QStringLiteral("openvpn") << false << int(VpnAllSites) << QStringList{reset, flush, dnsRoutes};
    // The mode is the same as in the row before; switching split tunnelling on adds just the
    // removal of the default route.
    QTest::newRow("all through VPN, split tunnelling on")
        << Xray << QStringLiteral("xray") << true << int(VpnAllSites)
        << QStringList{reset, flush, dnsRoutes, dropDefault};
    // The listed addresses go outside the tunnel at once; the name's address
    // follows its lookup, then DNS is flushed.
    QTest::newRow("all except sites")
        << OpenVpn << QStringLiteral("openvpn") << true << int(VpnAllExceptSites)
        << QStringList{reset,
                       flush,
                       dnsRoutes,
                       dropDefault,
                       QStringLiteral(R"(routeAddList ["10.8.0.1",["0.0.0.0/1"]])"),
                       QStringLiteral(R"(routeAddList ["10.8.0.1",["128.0.0.0/1"]])"),
                       QStringLiteral(R"(routeAddList ["192.168.50.1",["192.0.2.10"]])"),
                       QStringLiteral(R"(routeAddList ["192.168.50.1",["203.0.113.0/24","198.51.100.7"]])"),
                       QStringLiteral(R"(routeAddList ["192.168.50.1",["127.0.0.9"]])"),
                       flush};
    // The site routes go through the tunnel, a second after Connected.
    QTest::newRow("only sites")
        << Ipsec << QStringLiteral("ikev2") << true << int(VpnOnlyForwardSites)
        << QStringList{reset,
                       flush,
                       dnsRoutes,
                       dropDefault,
                       QStringLiteral(R"(routeAddList ["10.8.0.1",["203.0.113.0/24","198.51.100.7"]])"),
                       QStringLiteral(R"(routeAddList ["10.8.0.1",["127.0.0.9"]])"),
                       flush};
    // The WireGuard family carries DNS and site routes in its own tunnel.
    for (DockerContainer container : {Twg, Twg2, WireGuard}) {
        // The three rows share their expectations, so the container's name is what tells them
        // apart in the output. Sites are stored for them as well, yet no route call may follow.
        QTest::newRow(qPrintable(QStringLiteral("%1, only sites").arg(tessaro::ContainerProps::containerToString(container))))
            << container << QStringLiteral("wireguard") << true << int(VpnOnlyForwardSites)
            << QStringList{reset, flush};
    }
}

void TestVpnConnection::serviceCallsPerRouteMode()
{
    QFETCH(DockerContainer, container);
    QFETCH(QString, protocol);
    QFETCH(bool, sitesEnabled);
    QFETCH(int, routeMode);
    QFETCH(QStringList, connectCalls);

    // Only rows whose mode uses the site list are skipped; the two with all traffic through the
    // VPN run everywhere.
    if (!g_privateHosts && sitesEnabled && routeMode != VpnAllSites)
        QSKIP("site names need the private hosts file (no user namespaces here)");

    const auto mode = static_cast<RouteMode>(routeMode);
    // The settings are stored before the connect request is sent, so the connection finds them
    // when it runs.
    m_appSettings->setSitesSplitTunnelingEnabled(sitesEnabled);
    m_appSettings->setRouteMode(mode);
    // A network, a name with its known address, and a name not resolved yet.
    m_appSettings->setVpnSites(mode, {{QStringLiteral("203.0.113.0/24"), QString()},
                                      {QStringLiteral("known.example.test"), QStringLiteral("198.51.100.7")},
                                      {QStringLiteral("sites.example.test"), QString()}});
    startService();

    connectTo(container, vpnConfiguration(protocol));
    QVERIFY(waitForState(Vpn::Connected));
    // Connected is reported before the service work for it is complete, so the test waits for the
    // expected number of calls. Site routes through the tunnel, for example, come a second later.
    QCOMPARE(waitForCallCount(connectCalls.size()), connectCalls);

    request([this] { m_connection->disconnectFromVpn(); });
    QVERIFY(waitForState(Vpn::Disconnected));
    // Disconnecting adds the same two calls in every mode. Comparing the whole journal rather than
    // its end also catches a late extra call from the connect.
    const QStringList all = connectCalls + QStringList{QStringLiteral("flushDns"), QStringLiteral("clearSavedRoutes")};
    QCOMPARE(waitForCallCount(all.size()), all);

    // The GUI saw the connection's own Connecting, the driver's reports, and
    // the disconnect's own Disconnecting and Disconnected.
    QCOMPARE(m_states, (States{Vpn::Connecting, Vpn::Connecting, Vpn::Connected, Vpn::Disconnecting,
                               Vpn::Disconnected}));
    // The driver may be destroyed only after Disconnected has reached this thread, so its last
    // event is waited for before the list is compared.
    QVERIFY(waitFor([] { return ScriptedDriver::events().contains(QStringLiteral("destroy 1")); }, kWaitMs));
    QCOMPARE(ScriptedDriver::events(), (QStringList{QStringLiteral("make 1"), QStringLiteral("prepare 1"),
                                                    QStringLiteral("start 1"), QStringLiteral("stop 1"),
                                                    QStringLiteral("destroy 1")}));
    QVERIFY(m_errors.isEmpty());

    // A name's newly resolved address is stored for it.
    if (sitesEnabled && routeMode != VpnAllSites && !tessaro::ContainerProps::isTwgContainer(container) &&
        container != WireGuard) {
        // A name that had not been resolved would give an empty string here. The WireGuard family
        // is left out because it makes no site route calls and so has no lookup to store.
        QCOMPARE(m_appSettings->getVpnSites(mode).value(QStringLiteral("sites.example.test")).toString(),
                 QStringLiteral("127.0.0.9"));
    }

    // The driver got the configuration completed with the kill-switch and
    // split-tunnelling keys.
    const QJsonObject sent = ScriptedDriver::lastConfiguration();
    // The value is the string "true", not a JSON boolean, for which toString() would return an
    // empty string.
    QCOMPARE(sent.value(QLatin1String("killSwitchOption")).toString(), QStringLiteral("true"));
    QVERIFY(sent.contains(QLatin1String("allowedDnsServers")));
    QVERIFY(sent.contains(QLatin1String("splitTunnelSites")));
    QVERIFY(sent.contains(QLatin1String("splitTunnelApps")));
    // A key from the request is still there, so the connection adds to the configuration and does
    // not replace it.
    QCOMPARE(sent.value(QLatin1String("hostName")).toString(), QStringLiteral("192.0.2.10"));
}

// Checks the delayed site routes twice: first with a driver that stays, where both the stored and
// the newly found address are routed, then with one that is gone before the delay ends.
void TestVpnConnection::forwardSiteRoutesWaitForTheirDriver()
{
    if (!g_privateHosts)
        QSKIP("site names need the private hosts file (no user namespaces here)");

    // A name whose address has changed since it was stored.
    m_appSettings->setSitesSplitTunnelingEnabled(true);
    m_appSettings->setRouteMode(VpnOnlyForwardSites);
    m_appSettings->setVpnSites(VpnOnlyForwardSites, {{QStringLiteral("moved.example.test"), QStringLiteral("127.0.0.20")}});
    startService();

    connectTo(OpenVpn, vpnConfiguration(QStringLiteral("openvpn")));
    QVERIFY(waitForState(Vpn::Connected));
    // The first flushDns belongs to Connected and the second closes the site step, so by then the
    // site routes are in the journal.
    QVERIFY(m_standin->waitForCalls(QStringLiteral("flushDns"), 2, kWaitMs));
    QStringList got = calls();
    QCOMPARE(got.mid(4), (QStringList{QStringLiteral(R"(routeAddList ["10.8.0.1",["127.0.0.20"]])"),
                                      QStringLiteral(R"(routeAddList ["10.8.0.1",["127.0.0.21"]])"),
                                      QStringLiteral("flushDns")}));
    QCOMPARE(m_appSettings->getVpnSites(VpnOnlyForwardSites).value(QStringLiteral("moved.example.test")).toString(),
             QStringLiteral("127.0.0.21"));

    // Connected again and at once disconnected: the driver is gone before
    // the site routes are due, so none are added.
    connectTo(OpenVpn, vpnConfiguration(QStringLiteral("openvpn")));
    // The states were not cleared, so the first connection's Connected still counts and the new
    // one is the second.
    QVERIFY(waitForState(Vpn::Connected, 2));
    request([this] { m_connection->disconnectFromVpn(); });
    QVERIFY(waitForState(Vpn::Disconnected));
    // Longer than the second that the site routes wait after Connected, so any that were still due
    // would be in the journal by now.
    QTest::qWait(1500);
    got = calls();
    QCOMPARE(got.filter(QStringLiteral("routeAddList [\"10.8.0.1\",[\"127.0.0.2")).size(), 2);
    QCOMPARE(got.last(), QStringLiteral("clearSavedRoutes"));
}

void TestVpnConnection::failedStartReportsItsErrorOnce_data()
{
    QTest::addColumn<DriverScript>("script");
    QTest::addColumn<States>("states");
    QTest::addColumn<QList<ErrorCode>>("errors");
    QTest::addColumn<ErrorCode>("lastError");

    const ErrorCode code = ec::TessaroServiceConnectionFailed;
    // The driver reports only Connecting and its start then returns the code. The list has two
    // Connecting entries because the connection reports one itself before the driver does.
    DriverScript resultOnly;
    resultOnly.startStates = {Vpn::Connecting};
    resultOnly.startResult = code;
    QTest::newRow("start result only") << resultOnly << States{Vpn::Connecting, Vpn::Connecting, Vpn::Error}
                                       << QList<ErrorCode>{code} << code;

    // The driver fails at once, reporting the error itself.
    DriverScript errorAndResult = resultOnly;
    errorAndResult.startStates = {};
    // The same failure now arrives twice, as the driver's report and as the start result, and must
    // still give one Error and one code. With no start states set, only the connection's own
    // Connecting remains.
    errorAndResult.errorInStart = code;
    QTest::newRow("driver error and start result")
        << errorAndResult << States{Vpn::Connecting, Vpn::Error} << QList<ErrorCode>{code} << code;

    DriverScript signalledTwice = errorAndResult;
    // Adds a third way for the same code to arrive; the expected lists stay as they were.
    signalledTwice.protocolErrorInStart = true;
    QTest::newRow("driver error signalled and start result")
        << signalledTwice << States{Vpn::Connecting, Vpn::Error} << QList<ErrorCode>{code} << code;

    // An Error report without any code still reaches the GUI as an error.
    DriverScript bareError;
    // No code comes with this Error, so no protocol error is sent to the GUI, while lastError()
    // falls back to InternalError.
    bareError.startStates = {Vpn::Connecting, Vpn::Error};
    QTest::newRow("Error without a code") << bareError << States{Vpn::Connecting, Vpn::Connecting, Vpn::Error}
                                          << QList<ErrorCode>{} << ec::InternalError;
}

void TestVpnConnection::failedStartReportsItsErrorOnce()
{
    QFETCH(DriverScript, script);
    QFETCH(States, states);
    QFETCH(QList<ErrorCode>, errors);
    QFETCH(ErrorCode, lastError);

    startService();
    // Replaces the default script from init(); it has to come before the connect, which makes the
    // driver.
    ScriptedDriver::install(OpenVpn, script);
    connectTo(OpenVpn, vpnConfiguration(QStringLiteral("openvpn")));
    QVERIFY(waitForState(Vpn::Error));
    // Connected was never reached, so there is no resetIpStack, only the clean-up that follows
    // Error.
    QCOMPARE(waitForCallCount(2), (QStringList{QStringLiteral("flushDns"), QStringLiteral("clearSavedRoutes")}));
    QTest::qWait(100); // nothing more arrives
    QCOMPARE(m_states, states);
    QCOMPARE(m_errors, errors);
    QCOMPARE(m_connection->lastError(), lastError);
    QCOMPARE(m_connection->connectionState(), Vpn::Error);
}

void TestVpnConnection::connectWithoutDriverOrRepositories()
{
    startService();

    // A service container has no driver.
    connectTo(Sftp, QJsonObject());
    QVERIFY(waitForState(Vpn::Error));
    QCOMPARE(m_states, (States{Vpn::Connecting, Vpn::Error}));
    // The failure shows as a state only; the code can be read from lastError() but is not
    // signalled.
    QVERIFY(m_errors.isEmpty());
    QCOMPARE(m_connection->lastError(), ec::InternalError);
    QCOMPARE(waitForCallCount(2), (QStringList{QStringLiteral("flushDns"), QStringLiteral("clearSavedRoutes")}));
    QVERIFY(ScriptedDriver::events().isEmpty());

    // Without repositories nothing reaches the service or a driver.
    onVpnThread([this] { m_connection->setRepositories(nullptr, nullptr); });
    // Without this, the Error of the first attempt would satisfy the next wait at once.
    m_states.clear();
    connectTo(OpenVpn, vpnConfiguration(QStringLiteral("openvpn")));
    QVERIFY(waitForState(Vpn::Error));
    // There is no Connecting here, unlike in the first attempt: the repositories are checked
    // before anything is reported.
    QCOMPARE(m_states, States{Vpn::Error});
    QCOMPARE(m_connection->lastError(), ec::InternalError);
    QCOMPARE(logged("ERROR", QStringLiteral("VpnConnection::connectToVpn: repositories not initialized")), 1);
    QCOMPARE(logged("ERROR", QStringLiteral("VpnConnection::onConnectionStateChanged: repositories not initialized")),
             1);
    // Still the two calls of the first attempt, so the clean-up for Error is skipped as well when
    // there are no repositories.
    QCOMPARE(calls().size(), 2);
    QVERIFY(ScriptedDriver::events().isEmpty());
    // Puts the repositories back so that the disconnect in cleanup() runs with them.
    onVpnThread([this] { m_connection->setRepositories(m_servers.get(), m_appSettings.get()); });
}

void TestVpnConnection::connectReplacesRunningDriver()
{
    startService();
    connectTo(WireGuard, vpnConfiguration(QStringLiteral("wireguard")));
    QVERIFY(waitForState(Vpn::Connected));
    // Makes the next wait for Connected depend on the second connect alone.
    m_states.clear();

    connectTo(WireGuard, vpnConfiguration(QStringLiteral("wireguard")));
    QVERIFY(waitForState(Vpn::Connected));
    // The old driver is stopped and destroyed before the new one is made,
    // and nothing it reports reaches the GUI: no Disconnected between the
    // new attempt's Connecting and Connected.
    QCOMPARE(m_states, (States{Vpn::Connecting, Vpn::Connecting, Vpn::Connected}));
    // The three events skipped are make 1, prepare 1 and start 1 of the first connect.
    QCOMPARE(ScriptedDriver::events().mid(3),
             (QStringList{QStringLiteral("stop 1"), QStringLiteral("destroy 1"), QStringLiteral("make 2"),
                          QStringLiteral("prepare 2"), QStringLiteral("start 2")}));
    // The old tunnel's saved routes are dropped before the new one is up.
    QCOMPARE(waitForCallCount(5), (QStringList{QStringLiteral("resetIpStack"), QStringLiteral("flushDns"),
                                               QStringLiteral("clearSavedRoutes"), QStringLiteral("resetIpStack"),
                                               QStringLiteral("flushDns")}));
    QCOMPARE(m_connection->lastError(), ec::NoError);
}

// A disconnect with nothing to stop still reports Disconnected and has the service clean up, while
// lastError() gives InternalError for the absent driver.
void TestVpnConnection::disconnectWithoutDriver()
{
    startService();
    request([this] { m_connection->disconnectFromVpn(); });
    QVERIFY(waitForState(Vpn::Disconnected));
    QCOMPARE(waitForCallCount(2), (QStringList{QStringLiteral("flushDns"), QStringLiteral("clearSavedRoutes")}));
    QCOMPARE(m_connection->lastError(), ec::InternalError);
}

void TestVpnConnection::reconnectRestartsEstablishedConnection()
{
    // A driver whose stop goes straight to Disconnected.
    DriverScript script;
    // The default script reports Disconnecting first, and then Disconnected is shown during a
    // reconnect, as serviceSignalsWhileConnected expects. Here Disconnected follows Reconnecting
    // directly and is held back.
    script.stopStates = {Vpn::Disconnected};
    ScriptedDriver::install(WireGuard, script);
    startService();

    connectTo(WireGuard, vpnConfiguration(QStringLiteral("wireguard")));
    QVERIFY(waitForState(Vpn::Connected));
    m_states.clear();
    request([this] { m_connection->reconnectToVpn(); });
    QVERIFY(waitForState(Vpn::Connected));

    // Disconnected is not shown while reconnecting, but the service still
    // clears up for it.
    QCOMPARE(m_states, (States{Vpn::Reconnecting, Vpn::Connecting, Vpn::Connected}));
    // The same driver is stopped and started again. A new connect would instead destroy it and
    // make driver 2.
    QCOMPARE(ScriptedDriver::events().mid(3), (QStringList{QStringLiteral("stop 1"), QStringLiteral("start 1")}));
    // The first two calls belong to the original connect. The next two are the clean-up for the
    // hidden Disconnected, the last two the work for the new Connected.
    QCOMPARE(waitForCallCount(6).mid(2), (QStringList{QStringLiteral("flushDns"), QStringLiteral("clearSavedRoutes"),
                                                      QStringLiteral("resetIpStack"), QStringLiteral("flushDns")}));
}

void TestVpnConnection::reconnectIgnoredUnlessConnected_data()
{
    QTest::addColumn<DriverScript>("script");
    QTest::addColumn<Vpn::ConnectionState>("state");
    QTest::addColumn<int>("count"); // how often the state is reported

    DriverScript connecting;
    connecting.startStates = {Vpn::Connecting};
    // Connecting is reported twice, by the connection and by the driver. Waiting for just the
    // first would take the comparison snapshot too early.
    QTest::newRow("connecting") << connecting << Vpn::Connecting << 2;
    DriverScript failed;
    failed.startStates = {Vpn::Connecting};
    failed.startResult = ec::InternalError;
    QTest::newRow("error") << failed << Vpn::Error << 1;
    DriverScript dropped;
    // The tunnel comes up and drops within one start, so the connection ends in Disconnected
    // without a request to disconnect.
    dropped.startStates = {Vpn::Connecting, Vpn::Connected, Vpn::Disconnected};
    QTest::newRow("tunnel dropped") << dropped << Vpn::Disconnected << 1;
}

void TestVpnConnection::reconnectIgnoredUnlessConnected()
{
    QFETCH(DriverScript, script);
    QFETCH(Vpn::ConnectionState, state);
    QFETCH(int, count);

    startService();
    ScriptedDriver::install(OpenVpn, script);
    connectTo(OpenVpn, vpnConfiguration(QStringLiteral("openvpn")));
    QVERIFY(waitForState(state, count));
    // Takes in reports still on their way, so that anything new after the snapshot can only come
    // from the reconnect request.
    settle();
    const States before = m_states;
    const QStringList events = ScriptedDriver::events();

    onVpnThread([this] { m_connection->reconnectToVpn(); });
    QTest::qWait(100);
    QCOMPARE(m_states, before);
    QCOMPARE(ScriptedDriver::events(), events);
    // Gives the enumerator's name, so the row "connecting" looks for a message ending in "the
    // connection is Connecting".
    const QString key = QLatin1String(QMetaEnum::fromType<Vpn::ConnectionState>().valueToKey(state));
    QCOMPARE(logged("WARNING", QStringLiteral("reconnect ignored, the connection is %1").arg(key)), 1);
}

void TestVpnConnection::serviceSignalsWhileConnected_data()
{
    QTest::addColumn<QByteArray>("command");
    QTest::newRow("network changed") << QByteArray("networkChanged");
    QTest::newRow("wake-up") << QByteArray("wakeup");
}

void TestVpnConnection::serviceSignalsWhileConnected()
{
    QFETCH(QByteArray, command);

    startService();
    // Two connects: the service's signals still restart the tunnel once.
    connectTo(WireGuard, vpnConfiguration(QStringLiteral("wireguard")));
    QVERIFY(waitForState(Vpn::Connected));
    connectTo(WireGuard, vpnConfiguration(QStringLiteral("wireguard")));
    // Count 2, because the states of the first connect are still in the list.
    QVERIFY(waitForState(Vpn::Connected, 2));
    m_states.clear();
    // The events of both connects are left out by their number, as only the restart is of
    // interest.
    const int eventsBefore = ScriptedDriver::events().size();

    QVERIFY(m_standin->command(command));
    QVERIFY(waitForState(Vpn::Connected));
    // Leaves time for a second restart to show itself if one signal were handled twice. The
    // comparison of states and events would then fail.
    QTest::qWait(200);
    QCOMPARE(m_states, (States{Vpn::Reconnecting, Vpn::Disconnecting, Vpn::Disconnected, Vpn::Connecting,
                               Vpn::Connected}));
    QCOMPARE(ScriptedDriver::events().mid(eventsBefore),
             (QStringList{QStringLiteral("stop 2"), QStringLiteral("start 2")}));
}

void TestVpnConnection::serviceSignalsInOtherStates_data()
{
    QTest::addColumn<QByteArray>("command");
    QTest::addColumn<bool>("disconnectFirst");
    QTest::newRow("network changed while connecting") << QByteArray("networkChanged") << false;
    QTest::newRow("wake-up while connecting") << QByteArray("wakeup") << false;
    QTest::newRow("network changed while disconnected") << QByteArray("networkChanged") << true;
    QTest::newRow("wake-up while disconnected") << QByteArray("wakeup") << true;
}

void TestVpnConnection::serviceSignalsInOtherStates()
{
    QFETCH(QByteArray, command);
    QFETCH(bool, disconnectFirst);

    DriverScript connecting;
    // A driver that stops at Connecting keeps the connection in that state for as long as the test
    // needs.
    connecting.startStates = {Vpn::Connecting};
    ScriptedDriver::install(OpenVpn, connecting);
    startService();
    connectTo(OpenVpn, vpnConfiguration(QStringLiteral("openvpn")));
    QVERIFY(waitForState(Vpn::Connecting, 2));
    if (disconnectFirst) {
        request([this] { m_connection->disconnectFromVpn(); });
        QVERIFY(waitForState(Vpn::Disconnected));
    }
    // The snapshot must hold every report of the set-up, or a late one would look like an effect
    // of the signal.
    settle();
    const States before = m_states;
    const QStringList events = ScriptedDriver::events();

    QVERIFY(m_standin->command(command));
    // The signal is queued to the VPN thread; a blocking call after it
    // returns once it was handled.
    QTest::qWait(200);
    settle();
    QCOMPARE(m_states, before);
    QCOMPARE(ScriptedDriver::events(), events);
}

void TestVpnConnection::serviceAbsent()
{
    // No service runs: the driver's start fails as the real drivers do, and
    // every service step is skipped after the client's bounded wait.
    DriverScript script;
    // Makes the driver's start depend on the service, which is not started in this test.
    script.needsService = true;
    ScriptedDriver::install(OpenVpn, script);

    connectTo(OpenVpn, vpnConfiguration(QStringLiteral("openvpn")));
    QVERIFY(waitForState(Vpn::Error));
    QTest::qWait(100);
    QCOMPARE(m_states, (States{Vpn::Connecting, Vpn::Error}));
    QCOMPARE(m_errors, QList<ErrorCode>{ec::TessaroServiceConnectionFailed});
    QCOMPARE(m_connection->lastError(), ec::TessaroServiceConnectionFailed);
    // The signal hook-up, the driver's own check and the clean-up for Error.
    QCOMPARE(logged("WARNING", QLatin1String(kNotRunning)), 3);

    // Even after an Error and with no service to clean up, a disconnect request must end in
    // Disconnected.
    request([this] { m_connection->disconnectFromVpn(); });
    QVERIFY(waitForState(Vpn::Disconnected));
    QCOMPARE(m_states.last(), Vpn::Disconnected);
    QCOMPARE(m_connection->connectionState(), Vpn::Disconnected);
}

void TestVpnConnection::killSwitchRefresh()
{
    startService();
    onVpnThread([this] { m_connection->onKillSwitchModeChanged(true); });
    // The first call must be in the journal before the reply is changed, or it could get the
    // second call's answer.
    QVERIFY(m_standin->waitForCalls(QStringLiteral("refreshKillSwitch"), 1, kWaitMs));
    // The new reply takes effect with reload(), so the service goes on running and its journal
    // continues.
    m_standin->setReply(QStringLiteral("refreshKillSwitch"), false);
    QVERIFY(m_standin->reload());
    onVpnThread([this] { m_connection->onKillSwitchModeChanged(false); });

    QCOMPARE(waitForCallCount(2), (QStringList{QStringLiteral("refreshKillSwitch [true]"),
                                   QStringLiteral("refreshKillSwitch [false]")}));
    settle();
    // The warning is written only when the service's answer is in, which can be after the call
    // shows in the journal, so the log is polled.
    QVERIFY(waitFor(
        [] {
            return logged("WARNING", QStringLiteral("VpnConnection::onKillSwitchModeChanged: Failed to execute remote "
                                                    "refreshKillSwitch call")) == 1;
        },
        kWaitMs));
    // Exactly one success line: the call answered with false must not be logged as a refresh.
    QCOMPARE(logged("DEBUG", QStringLiteral("VpnConnection::onKillSwitchModeChanged: Killswitch refreshed")), 1);
    QCOMPARE(logged("WARNING",
                    QStringLiteral("VpnConnection::onKillSwitchModeChanged: Failed to execute remote refreshKillSwitch call")),
             1);
}

void TestVpnConnection::arrivalsWaitForTheServiceWait_data()
{
    QTest::addColumn<bool>("driverReport");
    QTest::newRow("disconnect request") << false;
    QTest::newRow("driver report") << true;
}

void TestVpnConnection::arrivalsWaitForTheServiceWait()
{
    QFETCH(bool, driverReport);

    // Without the service, each step with it first waits for the service in
    // this thread's event loop, where the requests sent right after the
    // connect arrive. They must not run inside the connect.
    connectTo(OpenVpn, vpnConfiguration(QStringLiteral("openvpn")));
    if (driverReport) {
        // The tunnel drops while the service work of Connected still waits.
        QVERIFY(waitFor([] { return ScriptedDriver::events().contains(QStringLiteral("start 1")); }, kWaitMs));
        // The driver's report is made in the VPN thread, as a driver's own would be. The start
        // event waited for above ensures that there is a newest driver.
        request([] { ScriptedDriver::newest()->report(Vpn::Disconnected); });
    } else {
        // Sent without waiting for anything, so it can arrive during any of the connect's waits
        // for the service.
        request([this] { m_connection->disconnectFromVpn(); });
    }

    QVERIFY(waitForState(Vpn::Disconnected));
    settle();
    // Gives late reports time to arrive, so that Disconnected is checked as the final state and
    // not just as one passed through.
    QTest::qWait(200);
    QCOMPARE(m_connection->connectionState(), Vpn::Disconnected);
    QCOMPARE(m_states.last(), Vpn::Disconnected);
    if (driverReport) {
        // The report ran in order of arrival, after the connect.
        QCOMPARE(m_states, (States{Vpn::Connecting, Vpn::Connecting, Vpn::Connected, Vpn::Disconnected}));
        QCOMPARE(ScriptedDriver::events().mid(0, 3),
                 (QStringList{QStringLiteral("make 1"), QStringLiteral("prepare 1"), QStringLiteral("start 1")}));
    } else {
        // The disconnect ends the connect wherever it was: a driver made
        // meanwhile is gone, and nothing follows Disconnected.
        QCOMPARE(m_states.count(Vpn::Disconnected), 1);
        const QStringList events = ScriptedDriver::events();
        // Either the disconnect came before a driver was made and neither event exists, or one was
        // made and both do. Made without destroyed would mean a driver left over.
        QCOMPARE(events.contains(QStringLiteral("make 1")), events.contains(QStringLiteral("destroy 1")));
    }
}

void TestVpnConnection::driverReportsAfterDisconnectSlots()
{
    startService();
    connectTo(WireGuard, vpnConfiguration(QStringLiteral("wireguard")));
    QVERIFY(waitForState(Vpn::Connected));

    // Traffic deltas pass through (recorded on this thread).
    QList<QPair<qulonglong, qulonglong>> bytes;
    connect(m_connection, &VpnConnection::bytesChanged, this,
            [&bytes](qulonglong received, qulonglong sent) { bytes.append({received, sent}); });
    onVpnThread([] { ScriptedDriver::newest()->setBytesChanged(1000, 100); });
    QVERIFY(waitFor([&] { return bytes.size() == 1; }, kWaitMs));
    // Counting starts from zero, so the first totals of 1000 and 100 come through unchanged as
    // deltas.
    QCOMPARE(bytes.at(0), qMakePair(1000ULL, 100ULL));

    m_states.clear();
    onVpnThread([this] {
        m_connection->disconnectSlots();
        // While the driver was still connected this would bring an Error state, and the next call
        // another bytesChanged. Both run in the same blocking call as disconnectSlots(), so
        // nothing can come between them.
        ScriptedDriver::newest()->fail(ec::InternalError);
        ScriptedDriver::newest()->setBytesChanged(2000, 200);
    });
    QTest::qWait(100);
    QVERIFY(m_states.isEmpty());
    QCOMPARE(bytes.size(), 1);
    // With the driver's reports cut off, the connection keeps the last state it took in, whatever
    // the driver does afterwards.
    QCOMPARE(m_connection->connectionState(), Vpn::Connected);
}

int main(int argc, char **argv)
{
    // Comes before QCoreApplication, because Linux lets a process enter a new user namespace only
    // while it has a single thread. If it cannot be entered, the result is false and the tests
    // that look up site names are skipped.
    g_privateHosts = tessaro::test::enterPrivateHosts(argc, argv, kHosts);
    // Queued signals and the waits in the tests need an application object, which has to exist
    // before the test object is run.
    QCoreApplication app(argc, argv);
    TestVpnConnection test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_vpnconnection.moc"
