// The Xray driver against the privileged-service stand-in over Qt Remote
// Objects, with the tun2socks stand-in (tests/support/tun2socks_standin) as
// privileged program 3. The stand-in's journal shows the service calls in
// order; the driver runs on this test's thread, as on the VPN thread.

#include "core/ipc/ipcclient.h"
#include "core/ipc/ipcinterfaces.h"
#include "tests/support/servicestandin.h"
#include "tests/support/testenv.h"
#include "vpn/protocols/xrayprotocol.h"

#include <QFile>
#include <QJsonArray>
#include <QRegularExpression>
#include <QJsonDocument>
#include <QSignalSpy>
#include <QTest>

#include <QNetworkInterface>
#include <QProcess>

#include <fcntl.h>
#include <memory>
#include <sched.h>
#include <unistd.h>

using tessaro::test::ServiceStandIn;
using tessaro::test::waitFor;
using States = QList<Vpn::ConnectionState>;
namespace ec = tessaro::error_code_ns;

namespace {

// The bound of a wait for the driver: six runs of the bridge with the
// driver's pauses between them fit with room on a busy machine.
constexpr int kWaitMs = 60000;

// Lies in the source tree, whose path comes in through the macro. init() registers it as program
// 3, the number that connectAndStop expects in "setProgram [3]".
const QString kTun2Socks = QStringLiteral(TESSARO_SOURCE_DIR "/tests/support/tun2socks_standin/tun2socks");
const QStringList kDefaultRoutes = {
    QStringLiteral("1.0.0.0/8"),  QStringLiteral("2.0.0.0/7"),   QStringLiteral("4.0.0.0/6"),
    QStringLiteral("8.0.0.0/5"),  QStringLiteral("16.0.0.0/4"),  QStringLiteral("32.0.0.0/3"),
    QStringLiteral("64.0.0.0/2"), QStringLiteral("128.0.0.0/1"),
};

// A client configuration as imported from an older export: the inbound on
// the old TUN address and a legacy fingerprint written in lower case, and a
// second server whose address holds the TUN address's digits.
QJsonObject xrayClientConfig()
{
    const QJsonObject backup{
        {QStringLiteral("tag"), QStringLiteral("backup")},
        {QStringLiteral("protocol"), QStringLiteral("vless")},
        {QStringLiteral("settings"),
         QJsonObject{{QStringLiteral("vnext"),
                      QJsonArray{QJsonObject{
                          {QStringLiteral("address"), QStringLiteral("110.33.0.25")},
                          {QStringLiteral("port"), 443},
                          {QStringLiteral("users"),
                           QJsonArray{QJsonObject{
                               {QStringLiteral("id"), QStringLiteral("6f1c1a9e-3b5d-4c57-9d0e-2b8f4c0a1e11")},
                               {QStringLiteral("encryption"), QStringLiteral("none")}}}}}}}}}};
    // The inbound has a fixed port and no accounts. connectAndStop expects the driver to choose
    // another port and to add a user and password.
    return QJsonObject{
        {QStringLiteral("log"), QJsonObject{{QStringLiteral("loglevel"), QStringLiteral("error")}}},
        {QStringLiteral("inbounds"),
         QJsonArray{QJsonObject{{QStringLiteral("listen"), QStringLiteral("10.33.0.2")},
                                {QStringLiteral("port"), 10808},
                                {QStringLiteral("protocol"), QStringLiteral("socks")},
                                {QStringLiteral("settings"), QJsonObject{{QStringLiteral("udp"), true}}}}}},
        {QStringLiteral("outbounds"),
         QJsonArray{QJsonObject{
             {QStringLiteral("protocol"), QStringLiteral("vless")},
             {QStringLiteral("settings"),
              QJsonObject{{QStringLiteral("vnext"),
                           QJsonArray{QJsonObject{
                               {QStringLiteral("address"), QStringLiteral("192.0.2.10")},
                               {QStringLiteral("port"), 443},
                               {QStringLiteral("users"),
                                QJsonArray{QJsonObject{
                                    {QStringLiteral("id"), QStringLiteral("6f1c1a9e-3b5d-4c57-9d0e-2b8f4c0a1e11")},
                                    {QStringLiteral("encryption"), QStringLiteral("none")}}}}}}}}},
             {QStringLiteral("streamSettings"),
              QJsonObject{{QStringLiteral("network"), QStringLiteral("tcp")},
                          {QStringLiteral("security"), QStringLiteral("tls")},
                          {QStringLiteral("tlsSettings"),
                           QJsonObject{{QStringLiteral("serverName"), QStringLiteral("example.test")},
                                       {QStringLiteral("fingerprint"), QStringLiteral("mozilla/5.0")}}}}}},
                    backup}},
    };
}

// The client configuration is stored as JSON text in "config", not as a nested object, so the
// driver has to parse it; startFails makes use of that with broken text. The key follows the
// protocol, as in "ssxray_config_data" for "ssxray".
QJsonObject vpnConfiguration(const QString &protocol = QStringLiteral("xray"),
                             const QJsonObject &client = xrayClientConfig())
{
    return QJsonObject{
        {QStringLiteral("protocol"), protocol},
        {protocol + QStringLiteral("_config_data"),
         QJsonObject{
             {QStringLiteral("config"), QString::fromUtf8(QJsonDocument(client).toJson(QJsonDocument::Compact))}}},
        {QStringLiteral("hostName"), QStringLiteral("192.0.2.10")},
        {QStringLiteral("dns1"), QStringLiteral("1.1.1.1")},
        {QStringLiteral("dns2"), QStringLiteral("1.0.0.1")},
        {QStringLiteral("splitTunnelType"), 0},
        {QStringLiteral("killSwitchOption"), QStringLiteral("false")},
    };
}

// The calls of the service and of its processes, as "<slot> <args as JSON>";
// the reads of the process output are left out (their number depends on how
// the output arrives).
QStringList serviceCalls(const ServiceStandIn &standin)
{
    QStringList calls;
    for (const QJsonObject &line : standin.journal()) {
        const QString slot = line.value(QLatin1String("call")).toString();
        // Journal lines without a "call" give an empty slot and are skipped as well.
        if (slot.isEmpty() || slot.startsWith(QLatin1String("readAll")))
            continue;
        const QJsonArray args = line.value(QLatin1String("args")).toArray();
        QString text = slot;
        if (!args.isEmpty() && slot != QLatin1String("xrayStart"))
            text += QLatin1Char(' ') + QString::fromUtf8(QJsonDocument(args).toJson(QJsonDocument::Compact));
        calls << text;
    }
    return calls;
}

// Has to use the same compact form as serviceCalls, since the calls are compared as text.
QString argsText(const QJsonArray &args)
{
    return QString::fromUtf8(QJsonDocument(args).toJson(QJsonDocument::Compact));
}

QString routesCall(const QStringList &routes = kDefaultRoutes)
{
    return QStringLiteral("routeAddList ") +
           argsText({QStringLiteral("10.33.0.2"), QJsonArray::fromStringList(routes)});
}

// The clean-up calls on the service itself, in the order the driver makes them. cleanupFollows
// uses the list both as a filter and as the expected order, so each entry has to match the text
// from serviceCalls exactly.
const QStringList kCleanupCalls = {
    QStringLiteral("disableKillSwitch"),    QStringLiteral("StartRoutingIpv6"), QStringLiteral("restoreResolvers"),
    QStringLiteral("deleteTun [\"tun2\"]"), QStringLiteral("xrayStop"),
};
// What stop does to a running tun2socks after the clean-up.
const QStringList kCleanupAndKill =
    kCleanupCalls + QStringList{QStringLiteral("kill"), QStringLiteral("close"), QStringLiteral("waitForFinished [0]")};

// Waits until the calls after the first `from` include every clean-up call.
// The service's own calls and those of the process travel on two
// connections, so only each connection's order is fixed: the tail is
// compared sorted.
bool cleanupFollows(const ServiceStandIn &standin, qsizetype from, const QStringList &expected = kCleanupAndKill)
{
    // Kept outside the lambda so that the last reading is still there for the comparisons and the
    // warning after the wait.
    QStringList tail;
    const bool complete = waitFor(
        [&] {
            tail = serviceCalls(standin).mid(from);
            // More calls than expected also end the wait and are then caught by the comparison,
            // instead of running into the timeout.
            return tail.size() >= expected.size();
        },
        kWaitMs);
    QStringList sortedTail = tail;
    QStringList sortedExpected = expected;
    sortedTail.sort();
    sortedExpected.sort();
    // Sorting keeps duplicates, so a clean-up call made twice fails as surely as a missing one.
    if (!complete || sortedTail != sortedExpected) {
        qWarning() << "clean-up calls:" << tail;
        return false;
    }
    // Within the service's own connection the order is the clean-up's.
    QStringList own = tail;
    // Takes out the calls on the process, such as "kill" and "close", whose place among the others
    // is not fixed. What remains can be compared in order.
    own.removeIf([&](const QString &call) { return !kCleanupCalls.contains(call); });
    return own == kCleanupCalls;
}

// Lists the states in the order reported since the spy was made, so a comparison also catches a
// state too many.
States states(const QSignalSpy &spy)
{
    States result;
    for (const QVariantList &arguments : spy)
        result << arguments.at(0).value<Vpn::ConnectionState>();
    return result;
}

} // namespace

class TestXrayProtocol : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void connectAndStop();
    void tunnelSettings_data();
    void tunnelSettings();
    void killSwitchAndPeerTraffic();
    void setupStepFails_data();
    void setupStepFails();
    void startFails_data();
    void startFails();
    void tun2socksEnds_data();
    void tun2socksEnds();
    void busyRetriesThenConnects();
    void stopDuringRetryWait();
    void factoryMakesXrayDriver();

private:
    // Starts the stand-in with the tun2socks stand-in in the given mode.
    bool startService(const QString &mode = QStringLiteral("stack"));

    // Made new by init(), but not started there, so that a test can set replies first.
    std::unique_ptr<ServiceStandIn> m_standin;
    QString m_counterFile;
    // Number of the current run, which keeps the directories and counter files of the runs apart.
    int m_run = 0;
};

void TestXrayProtocol::init()
{
    // Raised before the names are built, so a counter file left by one data row cannot affect the
    // next.
    ++m_run;
    m_standin = std::make_unique<ServiceStandIn>(tessaro::test::scratchDir() + QStringLiteral("/standin%1").arg(m_run));
    m_standin->setProgram(3, kTun2Socks);
    m_counterFile = tessaro::test::scratchDir() + QStringLiteral("/tun2socks-runs%1").arg(m_run);
}

void TestXrayProtocol::cleanup()
{
    m_standin.reset();
    // The next test's stand-in is a new service: connect to it afresh.
    IpcClient::ReleaseInstance();
}

bool TestXrayProtocol::startService(const QString &mode)
{
    qputenv("TUN2SOCKS_STANDIN_MODE", mode.toUtf8());
    qputenv("TUN2SOCKS_STANDIN_STATE", m_counterFile.toUtf8());
    return m_standin->start();
}

void TestXrayProtocol::connectAndStop()
{
    QVERIFY2(startService(), m_standin->errorOutput().constData());
    XrayProtocol driver(vpnConfiguration());
    QSignalSpy stateSpy(&driver, &VpnProtocol::connectionStateChanged);
    // Both addresses are the TUN address and are known from construction, before start().
    QCOMPARE(driver.vpnLocalAddress(), QStringLiteral("10.33.0.2"));
    QCOMPARE(driver.vpnGateway(), QStringLiteral("10.33.0.2"));

    QCOMPARE(driver.start(), ec::NoError);
    QVERIFY(waitFor([&] { return driver.isConnected(); }, kWaitMs));

    // The configuration went to the core with its SOCKS inbound prepared on
    // the loopback address and the legacy fingerprint replaced; the other
    // server's address as written.
    const QList<QJsonObject> starts = m_standin->calls(QStringLiteral("xrayStart"));
    QCOMPARE(starts.size(), 1);
    const QString sentText = starts.first().value(QLatin1String("args")).toArray().at(0).toString();
    QVERIFY(!sentText.contains(QLatin1String("\"10.33.0.2\"")));
    QVERIFY(sentText.contains(QLatin1String("\"110.33.0.25\"")));
    const QJsonObject sent = QJsonDocument::fromJson(sentText.toUtf8()).object();
    const QJsonObject inbound = sent.value(QLatin1String("inbounds")).toArray().at(0).toObject();
    const QJsonObject account =
        inbound.value(QLatin1String("settings")).toObject().value(QLatin1String("accounts")).toArray().at(0).toObject();
    const QString user = account.value(QLatin1String("user")).toString();
    const QString pass = account.value(QLatin1String("pass")).toString();
    const int port = inbound.value(QLatin1String("port")).toInt();
    QVERIFY(!user.isEmpty() && !pass.isEmpty());
    // The driver picks the port, so the test can check only that it is valid and not the imported
    // one. The value itself then goes into the expected configuration.
    QVERIFY(port > 0 && port != 10808);

    // Starts from the same client configuration and replaces the inbounds, so comparing whole
    // objects also shows any change the driver should not have made elsewhere.
    QJsonObject expected = xrayClientConfig();
    QJsonArray inbounds;
    inbounds.append(QJsonObject{
        {QStringLiteral("listen"), QStringLiteral("127.0.0.1")},
        {QStringLiteral("port"), port},
        {QStringLiteral("protocol"), QStringLiteral("socks")},
        {QStringLiteral("settings"),
         QJsonObject{{QStringLiteral("udp"), true},
                     {QStringLiteral("auth"), QStringLiteral("password")},
                     {QStringLiteral("accounts"),
                      QJsonArray{QJsonObject{{QStringLiteral("user"), user}, {QStringLiteral("pass"), pass}}}}}}});
    expected.insert(QStringLiteral("inbounds"), inbounds);
    // The fingerprint lies deep in nested objects, so it is replaced in the text, where it occurs
    // once.
    const QString expectedText = QString::fromUtf8(QJsonDocument(expected).toJson(QJsonDocument::Compact))
                                     .replace(QStringLiteral("mozilla/5.0"), QStringLiteral("chrome"));
    // Both sides are compared as parsed objects, so the formatting and the order of keys do not
    // matter.
    QCOMPARE(sent, QJsonDocument::fromJson(expectedText.toUtf8()).object());

    // tun2socks read the SOCKS credentials from an owner-only file, gone
    // once its stack is up; its command line names only that file.
    const QJsonArray setArguments =
        m_standin->calls(QStringLiteral("setArguments")).first().value(QLatin1String("args")).toArray().at(0).toArray();
    QCOMPARE(setArguments.size(), 2);
    QCOMPARE(setArguments.at(0).toString(), QStringLiteral("-config"));
    const QString settingsPath = setArguments.at(1).toString();
    // Other processes can read a command line, so the password must not be in it.
    QVERIFY(!argsText(setArguments).contains(pass));
    QVERIFY(!QFile::exists(settingsPath));
    // The journal holds a list of arguments, and the single argument here is a list itself, which
    // gives [["-config","<path>"]]. The explicit QJsonValue makes the braces nest the array;
    // without it they could be read as a plain copy.
    const QString tun2socksArgs = argsText({QJsonValue(setArguments)});
    // The order is part of the check: the core comes first, then tun2socks, then the TUN device,
    // the resolvers, the routes and last IPv6. The whole journal is compared, so an unlisted call
    // such as enableKillSwitch fails too.
    const QStringList connectCalls = {
        QStringLiteral("xrayStart"),
        QStringLiteral("createPrivilegedProcess"),
        QStringLiteral("setProgram [3]"),
        QStringLiteral("setArguments ") + tun2socksArgs,
        QStringLiteral("start"),
        QStringLiteral("createTun [\"tun2\",\"10.33.0.2\"]"),
        QStringLiteral("updateResolvers [\"tun2\",[\"1.1.1.1\",\"1.0.0.1\"]]"),
        routesCall(),
        QStringLiteral("StopRoutingIpv6"),
    };
    QCOMPARE(serviceCalls(*m_standin), connectCalls);

    // Per-connection lines after the stack line change nothing.
    QTest::qWait(400);
    QCOMPARE(serviceCalls(*m_standin), connectCalls);

    driver.stop();
    // Everything after the nine connect calls has to be clean-up: five calls on the service and
    // three on the process.
    QVERIFY(cleanupFollows(*m_standin, connectCalls.size()));
    QCOMPARE(serviceCalls(*m_standin).mid(0, connectCalls.size()), connectCalls);
    // The killed tun2socks reports nothing: no crash error.
    QTest::qWait(500);
    QCOMPARE(driver.lastError(), ec::NoError);
    // A stop that was asked for passes through no Error state, although tun2socks was killed.
    QCOMPARE(states(stateSpy), (States{Vpn::Connected, Vpn::Disconnected}));
}

// Each row changes three settings of the usual configuration. The route mode becomes
// "splitTunnelType", and of the modes 0, 1 and 2 just 0 is expected to add the default routes.
void TestXrayProtocol::tunnelSettings_data()
{
    QTest::addColumn<QString>("dns1");
    QTest::addColumn<int>("routeMode");
    QTest::addColumn<QString>("killSwitch");
    QTest::addColumn<QStringList>("expected"); // the setup calls after "start"

    QTest::newRow("internal resolver alone, all sites")
        << "172.29.172.254" << 0 << "false"
        << QStringList{QStringLiteral("createTun [\"tun2\",\"10.33.0.2\"]"),
                       QStringLiteral("updateResolvers [\"tun2\",[\"172.29.172.254\"]]"), routesCall(),
                       QStringLiteral("StopRoutingIpv6")};
    QTest::newRow("only listed sites: no default routes")
        << "9.9.9.9" << 1 << "0"
        << QStringList{QStringLiteral("createTun [\"tun2\",\"10.33.0.2\"]"),
                       QStringLiteral("updateResolvers [\"tun2\",[\"9.9.9.9\",\"1.0.0.1\"]]"),
                       QStringLiteral("StopRoutingIpv6")};
    // Without an adapter that carries the TUN address the kill switch is
    // skipped (with a warning) and the setup goes on.
    QTest::newRow("all but listed sites, kill switch without adapter")
        << "9.9.9.9" << 2 << "true"
        << QStringList{QStringLiteral("createTun [\"tun2\",\"10.33.0.2\"]"),
                       QStringLiteral("updateResolvers [\"tun2\",[\"9.9.9.9\",\"1.0.0.1\"]]"),
                       QStringLiteral("StopRoutingIpv6")};
}

void TestXrayProtocol::tunnelSettings()
{
    QFETCH(QString, dns1);
    QFETCH(int, routeMode);
    QFETCH(QString, killSwitch);
    QFETCH(QStringList, expected);

    QVERIFY2(startService(), m_standin->errorOutput().constData());
    QJsonObject configuration = vpnConfiguration();
    configuration.insert(QStringLiteral("dns1"), dns1);
    configuration.insert(QStringLiteral("splitTunnelType"), routeMode);
    configuration.insert(QStringLiteral("killSwitchOption"), killSwitch);
    XrayProtocol driver(configuration);
    QCOMPARE(driver.start(), ec::NoError);
    QVERIFY(waitFor([&] { return driver.isConnected(); }, kWaitMs));
    const QStringList calls = serviceCalls(*m_standin);
    // indexOf looks for the exact text "start", so it does not stop at "xrayStart". The calls
    // before it are cut off because setArguments holds a path that is not known beforehand.
    QCOMPARE(calls.mid(calls.indexOf(QStringLiteral("start")) + 1), expected);
}

namespace {

// This thread in a network namespace of its own, with a veth pair: one end
// carries the TUN address, the other routes to the server, while
// the object lives. Needs root.
class PrivateNetwork
{
public:
    // Takes the thread back to the namespace it came from. The kernel removes the private one,
    // with its veth pair, once nothing uses it any more.
    ~PrivateNetwork()
    {
        if (m_original >= 0) {
            ::setns(m_original, CLONE_NEWNET);
            ::close(m_original);
        }
    }

    bool setUp(QString *error)
    {
        // Opened before unshare, because afterwards the same path would name the new namespace. A
        // network namespace belongs to a thread, hence thread-self, and O_CLOEXEC keeps the
        // descriptor out of the ip processes.
        m_original = ::open("/proc/thread-self/ns/net", O_RDONLY | O_CLOEXEC);
        if (m_original < 0 || ::unshare(CLONE_NEWNET) != 0) {
            *error = QStringLiteral("cannot make a network namespace: %1").arg(QString::fromLocal8Bit(strerror(errno)));
            // If unshare failed, the descriptor is still open here and is left to the destructor.
            return false;
        }
        // Children start in this thread's namespace.
        for (const QStringList &args :
             {QStringList{"link", "set", "lo", "up"},
              QStringList{"link", "add", "tx-inet", "type", "veth", "peer", "name", "tx-tun"},
              QStringList{"addr", "add", "192.0.2.1/24", "dev", "tx-inet"},
              QStringList{"addr", "add", "10.33.0.2/24", "dev", "tx-tun"}, QStringList{"link", "set", "tx-inet", "up"},
              QStringList{"link", "set", "tx-tun", "up"}}) {
            QProcess ip;
            // ip writes its complaints to standard error; merged, they end up in the error text
            // below.
            ip.setProcessChannelMode(QProcess::MergedChannels);
            ip.start(QStringLiteral("ip"), args);
            // waitForFinished also returns false when the program could not be started, so a
            // missing ip command ends here too.
            if (!ip.waitForFinished(10000) || ip.exitCode() != 0) {
                *error = QStringLiteral("ip %1: %2").arg(args.join(' '), QString::fromLocal8Bit(ip.readAll()));
                return false;
            }
        }
        return true;
    }

private:
    // Negative until setUp has opened the original namespace, which tells the destructor that
    // there is nothing to restore.
    int m_original = -1;
};

} // namespace

void TestXrayProtocol::killSwitchAndPeerTraffic()
{
    if (::geteuid() != 0)
        QSKIP("needs root for a private network namespace");
    QVERIFY2(startService(), m_standin->errorOutput().constData());
    PrivateNetwork network;
    QString error;
    QVERIFY2(network.setUp(&error), qPrintable(error));
    // Looked up after setUp, when this thread sees the private namespace, so these are the indexes
    // the driver should find as well.
    const int inetIndex = QNetworkInterface::interfaceIndexFromName(QStringLiteral("tx-inet"));
    const int tunIndex = QNetworkInterface::interfaceIndexFromName(QStringLiteral("tx-tun"));
    // The lookup gives 0 for an interface that does not exist.
    QVERIFY(inetIndex > 0 && tunIndex > 0);

    for (const QString &killSwitch : {QStringLiteral("true"), QStringLiteral("false")}) {
        QVERIFY(m_standin->stop());
        QVERIFY2(m_standin->start(), m_standin->errorOutput().constData());
        IpcClient::ReleaseInstance();
        QJsonObject configuration = vpnConfiguration();
        configuration.insert(QStringLiteral("killSwitchOption"), killSwitch);
        XrayProtocol driver(configuration);
        QCOMPARE(driver.start(), ec::NoError);
        QVERIFY(waitFor([&] { return driver.isConnected(); }, kWaitMs));

        const QList<QJsonObject> killSwitchCalls = m_standin->calls(QStringLiteral("enableKillSwitch"));
        if (killSwitch == QLatin1String("true")) {
            QCOMPARE(killSwitchCalls.size(), 1);
            const QJsonArray args = killSwitchCalls.first().value(QLatin1String("args")).toArray();
            // The service gets the full configuration plus the server's address, and as second
            // argument the index of the adapter that carries the TUN address.
            QJsonObject expected = configuration;
            expected.insert(QStringLiteral("vpnServer"), QStringLiteral("192.0.2.10"));
            QCOMPARE(args.at(0).toObject(), expected);
            QCOMPARE(args.at(1).toInt(), tunIndex);
        } else {
            QVERIFY(killSwitchCalls.isEmpty());
        }
        // Peer traffic also without the kill switch.
        const QList<QJsonObject> peerCalls = m_standin->calls(QStringLiteral("enablePeerTraffic"));
        QCOMPARE(peerCalls.size(), 1);
        QJsonObject expectedPeer = configuration;
        expectedPeer.insert(QStringLiteral("inetAdapterIndex"), inetIndex);
        expectedPeer.insert(QStringLiteral("vpnAdapterIndex"), tunIndex);
        expectedPeer.insert(QStringLiteral("vpnGateway"), QStringLiteral("10.33.0.2"));
        expectedPeer.insert(QStringLiteral("vpnServer"), QStringLiteral("192.0.2.10"));
        QCOMPARE(peerCalls.first().value(QLatin1String("args")).toArray().at(0).toObject(), expectedPeer);
        const QStringList calls = serviceCalls(*m_standin);
        // Peer traffic is enabled directly after IPv6 routing is stopped. The pattern ends in ".*"
        // because indexOf wants a match of the whole entry, and this one has arguments behind the
        // slot name.
        QCOMPARE(calls.indexOf(QRegularExpression(QStringLiteral("^enablePeerTraffic.*"))),
                 calls.indexOf(QStringLiteral("StopRoutingIpv6")) + 1);
    }
}

// The reply is a QJsonValue because the slots answer differently: most rows refuse with false,
// while the route call returns a number.
void TestXrayProtocol::setupStepFails_data()
{
    QTest::addColumn<QString>("slot");
    QTest::addColumn<QJsonValue>("reply");
    QTest::newRow("createTun") << "createTun" << QJsonValue(false);
    QTest::newRow("updateResolvers") << "updateResolvers" << QJsonValue(false);
    // The driver sends eight routes, so 7 means that one was not added, and that counts as a
    // failure of the step.
    QTest::newRow("routes: fewer added than sent") << "routeAddList" << QJsonValue(7);
    QTest::newRow("StopRoutingIpv6") << "StopRoutingIpv6" << QJsonValue(false);
}

void TestXrayProtocol::setupStepFails()
{
    QFETCH(QString, slot);
    QFETCH(QJsonValue, reply);
    m_standin->setReply(slot, reply);
    // A failing clean-up step is only a warning: the others still run.
    m_standin->setReply(QStringLiteral("restoreResolvers"), false);
    QVERIFY2(startService(), m_standin->errorOutput().constData());

    XrayProtocol driver(vpnConfiguration());
    QSignalSpy stateSpy(&driver, &VpnProtocol::connectionStateChanged);
    // The setup steps run after start() has returned, so their failure cannot be its result.
    QCOMPARE(driver.start(), ec::NoError);
    QVERIFY(waitFor([&] { return driver.lastError() != ec::NoError; }, kWaitMs));
    QCOMPARE(driver.lastError(), ec::InternalError);
    // Connected is missing because the setup did not finish. Disconnected comes before Error, so
    // the driver ends in Error.
    QCOMPARE(states(stateSpy), (States{Vpn::Disconnected, Vpn::Error}));

    const QStringList calls = serviceCalls(*m_standin);
    // The word boundary lets the pattern match a slot name alone, like StopRoutingIpv6, as well as
    // one followed by arguments, like createTun.
    const qsizetype failed = calls.indexOf(QRegularExpression(QLatin1Char('^') + slot + QStringLiteral("\\b.*")));
    // Not found would be -1, and 0 is the place of xrayStart, which comes before any of these
    // steps.
    QVERIFY(failed > 0);
    // Counting from the call after the failed one shows that no later setup step was tried and
    // that clean-up followed directly. The refused restoreResolvers is still among the expected
    // calls.
    QVERIFY(cleanupFollows(*m_standin, failed + 1));
}

// The rows cover both ways to fail. The last two have a client configuration that cannot be read,
// which start() finds out itself and returns as its result.
void TestXrayProtocol::startFails_data()
{
    QTest::addColumn<bool>("service");
    QTest::addColumn<QJsonObject>("configuration");
    QTest::addColumn<QString>("xrayStartReply"); // "" for the stand-in's own check
    QTest::addColumn<int>("expected");

    // These two fail after start() has returned: the service is asked
    // without waiting.
    QTest::newRow("service not running") << false << vpnConfiguration() << ""
                                         << int(ec::TessaroServiceConnectionFailed);
    QTest::newRow("xrayStart refused") << true << vpnConfiguration() << "false" << int(ec::XrayExecutableCrashed);
    QJsonObject noWrapper = vpnConfiguration();
    noWrapper.remove(QStringLiteral("xray_config_data"));
    QTest::newRow("no client object") << true << noWrapper << "" << int(ec::XrayExecutableCrashed);
    QJsonObject badText = vpnConfiguration();
    // The text breaks off inside the array, so parsing it fails.
    badText.insert(QStringLiteral("xray_config_data"),
                   QJsonObject{{QStringLiteral("config"), QStringLiteral("{\"inbounds\": [")}});
    QTest::newRow("config text not JSON") << true << badText << "" << int(ec::XrayExecutableCrashed);
}

void TestXrayProtocol::startFails()
{
    QFETCH(bool, service);
    QFETCH(QJsonObject, configuration);
    QFETCH(QString, xrayStartReply);
    QFETCH(int, expected);

    if (!xrayStartReply.isEmpty())
        m_standin->setReply(QStringLiteral("xrayStart"), xrayStartReply == QLatin1String("true"));
    if (service)
        QVERIFY2(startService(), m_standin->errorOutput().constData());
    XrayProtocol driver(configuration);
    QSignalSpy errors(&driver, &VpnProtocol::protocolError);
    // True for the rows whose failure arrives through the event loop: no service, or a refused
    // xrayStart. For these the test waits for the error; for the others it checks what start()
    // returns.
    const bool later = !service || !xrayStartReply.isEmpty();
    if (later) {
        QCOMPARE(int(driver.start()), int(ec::NoError));
        QVERIFY(waitFor([&] { return driver.lastError() != ec::NoError; }, kWaitMs));
        QCOMPARE(int(driver.lastError()), expected);
        QCOMPARE(driver.connectionState(), Vpn::Error);
        // A late failure is reported once, even if several things go wrong on the way.
        QCOMPARE(errors.size(), 1);
    } else {
        QCOMPARE(int(driver.start()), expected);
    }
    // When the core does not start, tun2socks must not even be created. Without a service there is
    // no journal to ask.
    if (service)
        QVERIFY(m_standin->calls(QStringLiteral("createPrivilegedProcess")).isEmpty());
}

void TestXrayProtocol::tun2socksEnds_data()
{
    QTest::addColumn<QString>("mode");
    QTest::addColumn<int>("runs");
    QTest::newRow("exit code") << "exit:3" << 1;
    QTest::newRow("crash") << "crash" << 1;
    // Five restarts, then the sixth "resource busy" is an error.
    QTest::newRow("busy six times") << "busy:6" << 6;
}

void TestXrayProtocol::tun2socksEnds()
{
    QFETCH(QString, mode);
    QFETCH(int, runs);
    QVERIFY2(startService(mode), m_standin->errorOutput().constData());

    XrayProtocol driver(vpnConfiguration());
    QSignalSpy stateSpy(&driver, &VpnProtocol::connectionStateChanged);
    QCOMPARE(driver.start(), ec::NoError);
    QVERIFY(waitFor([&] { return driver.lastError() != ec::NoError; }, kWaitMs));
    QCOMPARE(driver.lastError(), ec::Tun2SockExecutableCrashed);
    QCOMPARE(states(stateSpy), (States{Vpn::Disconnected, Vpn::Error}));
    // Each run sets its program once, so these calls count the runs.
    QCOMPARE(m_standin->calls(QStringLiteral("setProgram")).size(), runs);
    // The TUN device is made after the stack is up, and in none of these modes does it come up.
    QVERIFY(m_standin->calls(QStringLiteral("createTun")).isEmpty());
    // The last run's clean-up, whatever the earlier runs left in the journal.
    QVERIFY(waitFor([&] { return serviceCalls(*m_standin).contains(QStringLiteral("xrayStop")); }, kWaitMs));
    const QStringList calls = serviceCalls(*m_standin);
    // The clean-up starts with whichever call reached the journal first, the service's
    // disableKillSwitch or the kill of the process, since they travel on separate connections. The
    // last kill is taken because earlier runs may have left theirs.
    const qsizetype firstCleanup = std::min(calls.indexOf(QStringLiteral("disableKillSwitch")),
                                            calls.lastIndexOf(QStringLiteral("kill")));
    QVERIFY(cleanupFollows(*m_standin, firstCleanup));
}

void TestXrayProtocol::busyRetriesThenConnects()
{
    QVERIFY2(startService(QStringLiteral("busy:2")), m_standin->errorOutput().constData());
    XrayProtocol driver(vpnConfiguration());
    QCOMPARE(driver.start(), ec::NoError);
    QVERIFY(waitFor([&] { return driver.isConnected(); }, kWaitMs));
    // "busy:2" means two busy runs and a third that works, which makes three programs set but a
    // single TUN device.
    QCOMPARE(m_standin->calls(QStringLiteral("setProgram")).size(), 3);
    QCOMPARE(m_standin->calls(QStringLiteral("createTun")).size(), 1);
    // Busy runs that were followed by a working one leave no error behind.
    QCOMPARE(driver.lastError(), ec::NoError);
}

void TestXrayProtocol::stopDuringRetryWait()
{
    // Busy once, so a second run would succeed. A restart that stop() failed to cancel would
    // therefore show up clearly.
    QVERIFY2(startService(QStringLiteral("busy:1")), m_standin->errorOutput().constData());
    XrayProtocol driver(vpnConfiguration());
    QCOMPARE(driver.start(), ec::NoError);
    // The driver has read the busy output and waits to start tun2socks again.
    QVERIFY(m_standin->waitForCalls(QStringLiteral("readAllStandardOutput"), 1, kWaitMs));
    driver.stop();
    QVERIFY(driver.isDisconnected());
    // Three times the delay between runs, long enough for a restart that was still pending to
    // appear in the journal.
    QTest::qWait(3 * XrayProtocol::kTun2SocksRetryDelayMs);
    QCOMPARE(m_standin->calls(QStringLiteral("setProgram")).size(), 1);
    QCOMPARE(m_standin->calls(QStringLiteral("createPrivilegedProcess")).size(), 1);
    QCOMPARE(driver.lastError(), ec::NoError);
    // Checked again after the wait, because a late retry could have changed the state since
    // stop().
    QVERIFY(driver.isDisconnected());
}

void TestXrayProtocol::factoryMakesXrayDriver()
{
    // Two containers lead to the same driver class. Each gets a configuration with its own
    // protocol, since the name of the client object's key depends on it.
    for (const auto &[container, protocol] : {std::pair{tessaro::ContainerEnumNS::Xray, QStringLiteral("xray")},
                                              std::pair{tessaro::ContainerEnumNS::SSXray, QStringLiteral("ssxray")}}) {
        std::unique_ptr<VpnProtocol> driver(VpnProtocol::factory(container, vpnConfiguration(protocol)));
        // qobject_cast gives null both for another driver class and for a null result of the
        // factory, so one check covers both.
        QVERIFY(qobject_cast<XrayProtocol *>(driver.get()));
    }
}

// The test class with its Q_OBJECT stands in this source file and not in a header, which is why
// the moc output is included below.
QTEST_GUILESS_MAIN(TestXrayProtocol)
#include "tst_xrayprotocol.moc"
