// "This computer" for every member of an Xray config that makes the core
// connect, in every spelling that leads here: the IPv4-mapped forms of the
// unspecified and loopback addresses, this computer's own interface
// addresses (one the test gives its loopback interface in a network
// namespace of its own), names the config's own DNS hosts map here (also
// through a chain of names), names anywhere in the hosts file (also behind
// its first megabyte), and names that a lookup answers with such an address.
// Each kind and spelling goes through the import roads (a config file, a
// vpn:// key) and the connect-time filter; a name only a lookup places here
// is refused by the driver before the core starts (the service stand-in
// shows no xrayStart). The lookups answer from the namespace's own hosts
// file, which the filter itself is not shown.

#include "core/ipc/ipcclient.h"
#include "tests/support/privatehosts.h"
#include "tests/support/servicestandin.h"
#include "tests/support/testenv.h"
#include "transfer/import/nativeconfigparsers.h"
#include "transfer/keys/vpnkey.h"
#include "transfer/sharelinks/xrayconfigfilter.h"
#include "vpn/protocols/xrayprotocol.h"

#include <QCoreApplication>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QNetworkInterface>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <functional>
#include <memory>

using tessaro::test::ServiceStandIn;
using tessaro::test::waitFor;
namespace ec = tessaro::error_code_ns;
using ShareLinks::XrayAllowList::Reason;

namespace {

// Set by main from enterPrivateHosts before a test runs. initTestCase stops while it is false,
// because the cases add addresses to the loopback interface and rely on kResolverHosts for their
// lookups.
bool g_privateHosts = false;

// Upper bound in milliseconds for a driver to reach its outcome in a connect case, which is either
// the error or the xrayStart call.
constexpr int kWaitMs = 20000;
const QString kTun2Socks = QStringLiteral(TESSARO_SOURCE_DIR "/tests/support/tun2socks_standin/tun2socks");

// This computer's own address in the test's namespace, and its mapped form.
const QString kOwnV4 = QStringLiteral("10.200.0.5");
// A separate address for the loopback interface, not derived from kOwnV4. The mapped form of
// kOwnV4 is written out in kSpellings as ::ffff:ac8:5, since 10.200 is 0x0ac8 and 0.5 is 0x0005.
const QString kOwnV6 = QStringLiteral("fd00:ac8::5");

// What the system's resolver answers (the namespace's /etc/hosts); the
// filter reads another hosts file (below), so these names are known here
// only by a lookup.
const QByteArray kResolverHosts = "127.0.0.1 localhost\n"
                                  "127.0.0.1 resolves-here.test sub.resolves-here.test\n"
                                  "10.200.0.5 resolves-to-own.test\n"
                                  "::ffff:0:0 resolves-unspecified.test\n"
                                  "203.0.113.9 resolves-far.test\n";

// Parse errors are not reported: malformed text, or text whose top level is not an object, comes
// back as an empty object. A typo in the constants below therefore shows up only as odd results in
// the cases.
QJsonObject object(const char *json)
{
    return QJsonDocument::fromJson(QByteArray(json)).object();
}

const QJsonObject kSocksInbound = object(R"({"listen": "127.0.0.1", "port": 10808, "protocol": "socks",
    "settings": {"auth": "password", "accounts": [{"user": "u", "pass": "p"}], "udp": true}})");
// This outbound leads to a remote address, so whatever the filter removes or refuses must stem
// from the member under test.
const QJsonObject kProxy = object(R"({"tag": "proxy", "protocol": "vless", "settings": {"vnext": [{
    "address": "203.0.113.31", "port": 443, "users": [{"id": "b831381d-6324-4d53-ad4f-8cda48b30811",
    "encryption": "none"}]}]}})");

// The config's own hosts: names mapped here directly and through a chain.
const QJsonObject kConfigHosts = object(R"({"hosts": {
    "svc.internal.test": "127.0.0.1",
    "domain:mapped-own.test": ["203.0.113.44", "10.200.0.5"],
    "chain-1.test": "chain-2.test", "chain-2.test": ["chain-3.test"], "chain-3.test": "::ffff:7f00:1",
    "loop-a.test": "loop-b.test", "loop-b.test": "loop-a.test",
    "far.test": "198.51.100.20"}})");

QString bracketed(const QString &host)
{
    return host.contains(QLatin1Char(':')) ? QStringLiteral("[%1]").arg(host) : host;
}

// A config whose one member of the kind names host; "proxy" stays the
// first outbound.
using Kind = std::function<QJsonObject(const QString &host)>;

// Puts the outbound under test second, behind kProxy. The two kinds that chain outbounds rely on
// this order, as they edit the entry at index 0.
QJsonObject withOutbound(const QJsonObject &outbound, const QJsonObject &members = {})
{
    QJsonObject config{
        {"inbounds", QJsonArray{kSocksInbound}}, {"outbounds", QJsonArray{kProxy, outbound}}, {"dns", kConfigHosts}};
    // insert replaces a key that is already there, so a "dns" member given here would displace
    // kConfigHosts as a whole. withMembers merges that one key instead.
    for (auto it = members.constBegin(); it != members.constEnd(); ++it)
        config.insert(it.key(), it.value());
    return config;
}

// Serves the kinds whose address sits outside the outbounds, which then hold kProxy alone.
QJsonObject withMembers(const QJsonObject &members)
{
    QJsonObject config{{"inbounds", QJsonArray{kSocksInbound}}, {"outbounds", QJsonArray{kProxy}}};
    QJsonObject dns = kConfigHosts;
    for (auto it = members.constBegin(); it != members.constEnd(); ++it) {
        // The keys of a given "dns" object are added to kConfigHosts. The name server kinds bring
        // just "servers"; if that replaced the object, the hosts would be gone and
        // svc.internal.test would no longer lead here.
        if (it.key() == QLatin1String("dns")) {
            const QJsonObject more = it.value().toObject();
            for (auto m = more.constBegin(); m != more.constEnd(); ++m)
                dns.insert(m.key(), m.value());
        } else {
            config.insert(it.key(), it.value());
        }
    }
    config.insert("dns", dns);
    return config;
}

// The text of a kind is more than a row title: everyNameLeadingHereGoes_data expects a conflict
// instead of a removal when it contains "proxy". That holds for two of the 15 kinds, the proxy
// chain and the dialer proxy, so a new kind must be named with this in mind.
const QList<std::pair<const char *, Kind>> kKinds = {
    {"socks server",
     [](const QString &host) {
         return withOutbound(QJsonObject{
             {"tag", "s"}, {"protocol", "socks"}, {"settings", QJsonObject{{"address", host}, {"port", 1080}}}});
     }},
    {"http server",
     [](const QString &host) {
         return withOutbound(QJsonObject{
             {"tag", "h"},
             {"protocol", "http"},
             {"settings", QJsonObject{{"servers", QJsonArray{QJsonObject{{"address", host}, {"port", 3128}}}}}}});
     }},
    {"freedom redirect",
     [](const QString &host) {
         // Host and port share one string here, so the filter has to split them before it can
         // judge the host: ::ffff:0:0 arrives as [::ffff:0:0]:8080.
         return withOutbound(QJsonObject{{"tag", "r"},
                                         {"protocol", "freedom"},
                                         {"settings", QJsonObject{{"redirect", bracketed(host) + ":8080"}}}});
     }},
    {"dns outbound",
     [](const QString &host) {
         return withOutbound(QJsonObject{
             {"tag", "d"}, {"protocol", "dns"}, {"settings", QJsonObject{{"address", host}, {"port", 53}}}});
     }},
    {"dns outbound rewrite address",
     [](const QString &host) {
         // The address comes without a port, so it has to be judged on its own.
         return withOutbound(
             QJsonObject{{"tag", "d"}, {"protocol", "dns"}, {"settings", QJsonObject{{"rewriteAddress", host}}}});
     }},
    {"socks server list",
     [](const QString &host) {
         // The same protocol as in the first kind, but with the address one level deeper, in
         // settings.servers[0].address instead of settings.address.
         return withOutbound(QJsonObject{
             {"tag", "s"},
             {"protocol", "socks"},
             {"settings", QJsonObject{{"servers", QJsonArray{QJsonObject{{"address", host}, {"port", 1080}}}}}}});
     }},
    {"wireguard endpoint",
     [](const QString &host) {
         return withOutbound(QJsonObject{
             {"tag", "w"},
             {"protocol", "wireguard"},
             {"settings", QJsonObject{{"secretKey", "k"},
                                      {"noKernelTun", true},
                                      {"peers", QJsonArray{QJsonObject{{"endpoint", bracketed(host) + ":51820"},
                                                                       {"publicKey", "p"}}}}}}});
     }},
    {"socks server in a proxy chain",
     [](const QString &host) {
         // "proxy" goes through "up" here. Dropping "up" alone would leave "proxy" with a tag that
         // names nothing, which is why a conflict is expected and not a removal.
         QJsonObject config = withOutbound(QJsonObject{
             {"tag", "up"}, {"protocol", "socks"}, {"settings", QJsonObject{{"address", host}, {"port", 1080}}}});
         // value().toArray() and toObject() return copies. The edited outbound must be put back
         // into the array and the array back into the config, or the chain would not be in the
         // result.
         QJsonArray outbounds = config.value("outbounds").toArray();
         QJsonObject proxy = outbounds.at(0).toObject();
         proxy.insert("proxySettings", QJsonObject{{"tag", "up"}});
         outbounds.replace(0, proxy);
         config.insert("outbounds", outbounds);
         return config;
     }},
    {"socks server as a dialer proxy",
     [](const QString &host) {
         // The same dependency as in the proxy chain, expressed through
         // streamSettings.sockopt.dialerProxy. It too must end in a conflict.
         QJsonObject config = withOutbound(QJsonObject{
             {"tag", "dial"}, {"protocol", "socks"}, {"settings", QJsonObject{{"address", host}, {"port", 1080}}}});
         QJsonArray outbounds = config.value("outbounds").toArray();
         QJsonObject proxy = outbounds.at(0).toObject();
         proxy.insert("streamSettings", QJsonObject{{"sockopt", QJsonObject{{"dialerProxy", "dial"}}}});
         outbounds.replace(0, proxy);
         config.insert("outbounds", outbounds);
         return config;
     }},
    {"observatory probe",
     [](const QString &host) {
         return withMembers({{"observatory", QJsonObject{{"subjectSelector", QJsonArray{"proxy"}},
                                                         {"probeUrl", "http://" + bracketed(host) + "/gen"}}}});
     }},
    {"burst observatory destination",
     [](const QString &host) {
         return withMembers(
             {{"burstObservatory",
               QJsonObject{{"subjectSelector", QJsonArray{"proxy"}},
                           {"pingConfig", QJsonObject{{"destination", "http://" + bracketed(host) + "/gen"}}}}}});
     }},
    {"burst observatory connectivity check",
     [](const QString &host) {
         return withMembers(
             {{"burstObservatory",
               QJsonObject{{"subjectSelector", QJsonArray{"proxy"}},
                           {"pingConfig", QJsonObject{{"connectivity", "http://" + bracketed(host) + "/gen"}}}}}});
     }},
    {"name server object",
     [](const QString &host) {
         // This server answers for one domain only and is given as an object, so its address is
         // found in a member and not in the array entry itself.
         return withMembers(
             {{"dns",
               QJsonObject{{"servers", QJsonArray{QJsonObject{{"address", "tcp://" + bracketed(host) + ":53"},
                                                              {"domains", QJsonArray{"domain:example.org"}}}}}}}});
     }},
    {"name server",
     [](const QString &host) {
         return withMembers(
             {{"dns", QJsonObject{{"servers", QJsonArray{"https://" + bracketed(host) + "/dns-query"}}}}});
     }},
    {"ECH lookup server",
     [](const QString &host) {
         // The address hides inside the first outbound, behind the plus sign of echConfigList, so
         // no second outbound is added. The row still expects one removal and no conflict, which
         // means the config remains importable.
         QJsonObject proxy = kProxy;
         proxy.insert("streamSettings",
                      QJsonObject{{"security", "tls"},
                                  {"tlsSettings", QJsonObject{{"serverName", "example.com"},
                                                              {"echConfigList", "example.com+https://" +
                                                                                    bracketed(host) + "/dns-query"}}}});
         QJsonObject config{
             {"inbounds", QJsonArray{kSocksInbound}}, {"outbounds", QJsonArray{proxy}}, {"dns", kConfigHosts}};
         return config;
     }},
};

// Where a spelling is known to lead here: everywhere, or only at connect
// (a name only a lookup places), or nowhere.
enum class Here { Everywhere, AtConnect, Nowhere };

// host goes into the config exactly as spelled. here selects the table a spelling belongs to and
// the result expected there; name is the row title, and the word "resolves" in it also decides
// whether a remote spelling is tried at connect time.
struct Spelling
{
    const char *name;
    QString host;
    Here here;
};

const QList<Spelling> kSpellings = {
    {"mapped unspecified", QStringLiteral("::ffff:0.0.0.0"), Here::Everywhere},
    {"mapped unspecified, short", QStringLiteral("::ffff:0:0"), Here::Everywhere},
    {"mapped loopback", QStringLiteral("::ffff:127.0.0.1"), Here::Everywhere},
    {"own address", kOwnV4, Here::Everywhere},
    {"own address mapped", QStringLiteral("::ffff:ac8:5"), Here::Everywhere},
    {"own IPv6 address", kOwnV6, Here::Everywhere},
    {"name the config maps here", QStringLiteral("svc.internal.test"), Here::Everywhere},
    {"subdomain the config maps to an own address", QStringLiteral("a.mapped-own.test"), Here::Everywhere},
    {"chain of names the config maps", QStringLiteral("Chain-1.test."), Here::Everywhere},
    {"name the hosts file maps to an own address", QStringLiteral("lan-name.test"), Here::Everywhere},
    {"name behind the hosts file's first megabyte", QStringLiteral("late-name.test"), Here::Everywhere},
    {"name that resolves here", QStringLiteral("resolves-here.test"), Here::AtConnect},
    {"subdomain that resolves here", QStringLiteral("sub.resolves-here.test"), Here::AtConnect},
    {"name that resolves to an own address", QStringLiteral("resolves-to-own.test"), Here::AtConnect},
    {"name that resolves to the mapped unspecified address", QStringLiteral("resolves-unspecified.test"),
     Here::AtConnect},
    {"remote address", QStringLiteral("203.0.113.9"), Here::Nowhere},
    {"remote address mapped", QStringLiteral("::ffff:203.0.113.9"), Here::Nowhere},
    {"name the config maps far", QStringLiteral("far.test"), Here::Nowhere},
    {"names the config maps to each other", QStringLiteral("loop-a.test"), Here::Nowhere},
    {"name that resolves far", QStringLiteral("resolves-far.test"), Here::Nowhere},
};

// Runs a command and waits up to ten seconds. args must not be empty, as its first element is the
// program. On failure the error output is printed, so a failed QVERIFY in initTestCase can be
// understood.
bool run(const QStringList &args)
{
    QProcess process;
    process.start(args.first(), args.mid(1));
    // The wait is tested first because an exit code means nothing before the process has ended. It
    // also yields false when the program could not be started.
    if (!process.waitForFinished(10000) || process.exitCode() != 0) {
        qWarning() << args << process.readAllStandardError();
        return false;
    }
    return true;
}

// The driver expects the client config as JSON text inside the outer object, not as a nested
// object. The config goes in unfiltered, so what is refused later is refused by the driver's own
// check.
QJsonObject vpnConfiguration(const QJsonObject &client)
{
    return QJsonObject{
        {"protocol", "xray"},
        {"xray_config_data", QJsonObject{{"config", QString::fromUtf8(QJsonDocument(client).toJson())}}},
        {"hostName", "203.0.113.31"},
        {"dns1", "1.1.1.1"},
        {"dns2", "1.0.0.1"},
        {"splitTunnelType", 0},
        {"killSwitchOption", "false"},
    };
}

} // namespace

// QtTest calls init and cleanup around each data row, so each row has a service of its own. The
// path of the filter's hosts file, in contrast, is static and is shared by all rows.
class TestXrayThisComputer : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();
    void everyNameLeadingHereGoes_data();
    void everyNameLeadingHereGoes();
    void namesThatResolveHereRefuseTheConnect_data();
    void namesThatResolveHereRefuseTheConnect();

private:
    // Holds the generated hosts file and deletes it with the test object, so it has to live as
    // long as the filter's path points into it.
    QTemporaryDir m_dir;
    // The path the filter used before initTestCase changed it; cleanupTestCase puts it back.
    QString m_hostsFile;
    std::unique_ptr<ServiceStandIn> m_standin;
    int m_run = 0;
};

void TestXrayThisComputer::initTestCase()
{
    // This check must stay first: a failed QVERIFY2 returns at once, so the ip commands below do
    // not touch the interfaces of the real machine.
    QVERIFY2(g_privateHosts, "this test runs in namespaces of its own");
    QVERIFY(m_dir.isValid());
    // An address of this computer's own, on an interface of the namespace.
    QVERIFY(run({"ip", "link", "set", "lo", "up"}));
    QVERIFY(run({"ip", "addr", "add", kOwnV4 + "/32", "dev", "lo"}));
    QVERIFY(run({"ip", "-6", "addr", "add", kOwnV6 + "/128", "dev", "lo"}));
    // Checks that this process sees the new address. Without it the own-address rows would fail
    // for a reason that has nothing to do with the filter.
    QVERIFY(QNetworkInterface::allAddresses().contains(QHostAddress(kOwnV4)));

    // The filter's hosts file: an ad-blocking list of more than a megabyte
    // with a name behind it, and a LAN name of this computer.
    m_hostsFile = ShareLinks::XrayAllowList::hostsFilePath();
    QFile hosts(m_dir.filePath("hosts"));
    QVERIFY(hosts.open(QIODevice::WriteOnly));
    // The two entries differ on purpose: one is separated by a tab, the other by a blank and
    // followed by a comment, so the reader has to cope with both.
    QByteArray text = "127.0.0.1\tlocalhost\n10.200.0.5 lan-name.test # this computer on the LAN\n";
    // Fills up to 1100 * 1024 = 1126400 bytes, past the 1048576 of one megabyte. late-name.test is
    // thus found only if the file is read beyond that point.
    for (int n = 0; text.size() < 1100 * 1024; ++n)
        text += "0.0.0.0 ads" + QByteArray::number(n) + ".example\n";
    text += "127.0.0.1 late-name.test\n";
    hosts.write(text);
    hosts.close();
    // Set after close, which flushes the text, so the filter cannot meet a partly written file.
    ShareLinks::XrayAllowList::setHostsFilePath(hosts.fileName());
}

void TestXrayThisComputer::cleanupTestCase()
{
    ShareLinks::XrayAllowList::setHostsFilePath(m_hostsFile);
}

void TestXrayThisComputer::init()
{
    ++m_run;
    // The counter gives each row a directory of its own, standin1, standin2 and so on, so no row
    // finds what an earlier one left behind.
    m_standin = std::make_unique<ServiceStandIn>(tessaro::test::scratchDir() + QStringLiteral("/standin%1").arg(m_run));
    m_standin->setProgram(3, kTun2Socks);
}

void TestXrayThisComputer::cleanup()
{
    m_standin.reset();
    IpcClient::ReleaseInstance();
}

// Makes 15 kinds times 16 spellings, 240 rows. Spellings known only to a lookup are left to the
// other table, since this test makes no connection.
void TestXrayThisComputer::everyNameLeadingHereGoes_data()
{
    QTest::addColumn<QJsonObject>("config");
    QTest::addColumn<bool>("local");
    QTest::addColumn<bool>("chained");
    for (const auto &[kind, make] : kKinds) {
        for (const Spelling &spelling : kSpellings) {
            if (spelling.here == Here::AtConnect)
                continue;
            QTest::addRow("%s: %s", kind, spelling.name)
                << make(spelling.host) << (spelling.here == Here::Everywhere) << QByteArray(kind).contains("proxy");
        }
    }
}

void TestXrayThisComputer::everyNameLeadingHereGoes()
{
    QFETCH(QJsonObject, config);
    QFETCH(bool, local);
    QFETCH(bool, chained);

    // The connect-time filter.
    QJsonObject restricted = config;
    // The filter edits its argument, so it gets a copy. config stays as written for the comparison
    // and for the imports below.
    const ShareLinks::XrayFilterResult result = ShareLinks::restrictXrayConfig(restricted);
    if (!local) {
        QVERIFY2(result.isEmpty(), qPrintable(result.texts().join('\n') + result.conflicts.join('\n')));
        QCOMPARE(restricted, config);
    } else if (chained) {
        // The outbound another one goes through is refused with both named.
        QCOMPARE(result.conflicts.size(), 1);
    } else {
        // Exactly one member may go, and for the right reason. A second entry would mean that the
        // filter also took something harmless.
        QCOMPARE(result.conflicts, QStringList());
        QCOMPARE(result.removed.size(), 1);
        QCOMPARE(result.removed.first().reason, Reason::LocalService);
    }

    // A config file's import and a vpn:// key's keep or refuse the same.
    const QString text = QString::fromUtf8(QJsonDocument(config).toJson());
    ShareLinks::XrayFilterResult filtered;
    const QJsonObject imported =
        NativeConfigParsers::extractXrayConfig(text, tessaro::ConfigType::Xray, QStringLiteral("x"), &filtered);
    QCOMPARE(filtered.texts(), result.texts());
    QCOMPARE(filtered.conflicts, result.conflicts);
    // Only the chained rows come back empty. In the other local rows the import goes through
    // without the offending member.
    QCOMPARE(imported.isEmpty(), local && chained);

    // Imported once more to get a server object that can be turned into the content of a key.
    QJsonObject server = NativeConfigParsers::extractXrayConfig(QString::fromUtf8(QJsonDocument(config).toJson()),
                                                                tessaro::ConfigType::Xray, QStringLiteral("k"));
    if (server.isEmpty())
        return;
    // The key carries the config as it was written, not as filtered.
    QJsonArray containers = server.value("containers").toArray();
    // Each of these calls returns a copy, so the change travels back level by level: section into
    // container, container into the array, array into server.
    QJsonObject container = containers.at(0).toObject();
    QJsonObject section = container.value("xray").toObject();
    section.insert("last_config", text);
    container.insert("xray", section);
    containers.replace(0, container);
    server.insert("containers", containers);
    // Had last_config kept the text the import filtered, there would be nothing left to remove
    // here and the local rows would fail.
    const ShareLinks::XrayFilterResult fromKey = NativeConfigParsers::restrictXrayContainers(server);
    QCOMPARE(fromKey.texts(), result.texts());
    QCOMPARE(fromKey.conflicts, result.conflicts);
}

void TestXrayThisComputer::namesThatResolveHereRefuseTheConnect_data()
{
    QTest::addColumn<QJsonObject>("config");
    QTest::addColumn<bool>("refused");
    for (const auto &[kind, make] : kKinds) {
        for (const Spelling &spelling : kSpellings) {
            // Keeps the four spellings known at connect time plus resolves-far.test, which is the
            // counter-check: a lookup takes place, the answer is remote and the core must start.
            // The other remote spellings lack "resolves" in their names and are skipped.
            if (spelling.here == Here::Everywhere || !QString::fromUtf8(spelling.name).contains("resolves"))
                continue;
            QTest::addRow("%s: %s", kind, spelling.name) << make(spelling.host) << (spelling.here == Here::AtConnect);
        }
    }
}

void TestXrayThisComputer::namesThatResolveHereRefuseTheConnect()
{
    QFETCH(QJsonObject, config);
    QFETCH(bool, refused);

    // The import cannot know these without a lookup: it keeps them.
    QJsonObject imported = config;
    const ShareLinks::XrayFilterResult atImport = ShareLinks::restrictXrayConfig(imported);
    QVERIFY2(atImport.isEmpty(), qPrintable(atImport.texts().join('\n')));

    // The service has to answer before the driver starts, because both outcomes are read from a
    // driver that could reach it.
    QVERIFY2(m_standin->start(), m_standin->errorOutput().constData());
    XrayProtocol driver(vpnConfiguration(config));
    QSignalSpy errors(&driver, &VpnProtocol::protocolError);
    // start() reports no error even in the rows to be refused. The refusal arrives later, through
    // lastError and the signal, so the return value alone says nothing about it.
    QCOMPARE(driver.start(), ec::NoError);
    if (refused) {
        QVERIFY(waitFor([&] { return driver.lastError() != ec::NoError; }, kWaitMs));
        QCOMPARE(int(driver.lastError()), int(ec::XrayConfigConflictError));
        QCOMPARE(errors.size(), 1);
        // Checked after the error has arrived: the refusal must come before the core is asked to
        // start, not after.
        QVERIFY(m_standin->calls(QStringLiteral("xrayStart")).isEmpty());
    } else {
        // Waiting for the call itself proves that the driver got past its check; a missing error
        // alone could also mean that it was still busy.
        QVERIFY(waitFor([&] { return !m_standin->calls(QStringLiteral("xrayStart")).isEmpty(); }, kWaitMs));
        QCOMPARE(int(driver.lastError()), int(ec::NoError));
    }
    driver.stop();
}

int main(int argc, char **argv)
{
    // Comes before the application object and the tests, so that they find the resolver's hosts in
    // place from the start.
    g_privateHosts = tessaro::test::enterPrivateHosts(argc, argv, kResolverHosts);
    QCoreApplication app(argc, argv);
    TestXrayThisComputer test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_xraythiscomputer.moc"
