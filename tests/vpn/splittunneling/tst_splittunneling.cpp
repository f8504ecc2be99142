// The site, application and allowed-DNS lists of split tunnelling over a real
// settings store (credential store in memory). The program runs with its own
// hosts file and no network, so names resolve from that file only.

#include "core/settings/secureappsettingsrepository.h"
#include "tests/support/privatehosts.h"
#include "tests/support/settingsstorefixture.h"
#include "tests/support/testenv.h"
#include "vpn/splittunneling/alloweddnscontroller.h"
#include "vpn/splittunneling/appsplittunnelingcontroller.h"
#include "vpn/splittunneling/ipsplittunnelingcontroller.h"

#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSignalSpy>
#include <QTest>
#include <QThread>
#include <QTimer>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>

using tessaro::InstalledAppInfo;
using namespace tessaro::route_mode_ns;
using namespace tessaro::apps_route_mode_ns;

using Site = IpSplitTunnelingController::Site;
using Sites = QList<Site>;

namespace {

// sites.example.test has an IPv6 address listed ahead of its IPv4 one, so a case can tell whether
// the IPv4 address is picked. missing.example.test is absent on purpose.
const QByteArray kHosts = "127.0.0.1 localhost\n"
                          "::1 sites.example.test\n"
                          "127.0.0.9 sites.example.test\n"
                          "127.0.0.10 other.example.test\n";

// Unlike a hard requirement, false here only skips the case that needs names to resolve.
bool g_privateHosts = false;

// A fresh settings store with its repository for each test.
struct Fixture : tessaro::test::SettingsStoreFixture<SecureAppSettingsRepository>
{
    // The counter makes the store names differ, split1, split2 and so on, so a test that builds
    // two fixtures gets two separate stores.
    Fixture() : SettingsStoreFixture(QStringLiteral("split%1").arg(++counter)) {}

    // Reads past the controllers, so a test can compare what a controller shows with what was
    // really stored.
    QVariantMap stored(RouteMode mode) const { return repository->getVpnSites(mode); }

    static inline int counter = 0;
};

// Drops the order of the list, and of two entries with the same host the later one wins. Use it
// where order is not the point, or to compare with the stored map.
QVariantMap toMap(const Sites &sites)
{
    QVariantMap map;
    for (const auto &[host, ip] : sites)
        map.insert(host, ip);
    return map;
}

// appFromPath supplies name and path; the package is set afterwards. Without one, packageName is
// an empty string and the entry stands for a plain program.
InstalledAppInfo app(const QString &path, const QString &package = QString())
{
    InstalledAppInfo info = AppSplitTunnelingController::appFromPath(path);
    info.packageName = package;
    return info;
}

} // namespace

class TestSplitTunneling : public QObject
{
    Q_OBJECT

private slots:
    void siteModeOnFirstStart_data();
    void siteModeOnFirstStart();
    void addSite_data();
    void addSite();
    void nameIsResolvedInTheBackground();
    void repeatedSites();
    void removeSites();
    void siteListsArePerMode();
    void exportFormat();
    void importSites_data();
    void importSites();
    void importRefusesWhatIsNoArray_data();
    void importRefusesWhatIsNoArray();

    void appModeOnFirstStart();
    void appListRules();
    void appListsArePerMode();
    void outOfRangeRemovalsStoreNothing();

    void allowedDnsAddAndImport();
    void allowedDnsFollowsTheStoredList();

    void replacedSiteListIsNeverSeenEmpty();
    void keyringWaitBlocksNoSiteChange();
};

// -1 means that no mode is stored. Both that and VpnAllSites are expected to end as
// VpnOnlyForwardSites, while a stored VpnAllExceptSites is kept.
void TestSplitTunneling::siteModeOnFirstStart_data()
{
    QTest::addColumn<int>("storedMode");
    QTest::addColumn<int>("expectedMode");
    QTest::newRow("unset") << -1 << int(VpnOnlyForwardSites);
    QTest::newRow("all sites") << int(VpnAllSites) << int(VpnOnlyForwardSites);
    QTest::newRow("except sites") << int(VpnAllExceptSites) << int(VpnAllExceptSites);
}

void TestSplitTunneling::siteModeOnFirstStart()
{
    QFETCH(int, storedMode);
    QFETCH(int, expectedMode);
    Fixture f;
    if (storedMode >= 0)
        f.repository->setRouteMode(RouteMode(storedMode));
    // Stored under the expected mode before the controller exists, so the controller shows this
    // site only if it settles on that mode and loads its list when constructed.
    f.repository->setVpnSites(RouteMode(expectedMode), {{QStringLiteral("10.1.0.0/16"), QString()}});

    IpSplitTunnelingController controller(f.repository.get());
    QCOMPARE(int(controller.getRouteMode()), expectedMode);
    // The mode chosen by the controller must be written back too, or the repository would go on
    // reporting the old one.
    QCOMPARE(int(f.repository->getRouteMode()), expectedMode);
    QCOMPARE(controller.getSites(), Sites({{QStringLiteral("10.1.0.0/16"), QString()}}));
}

void TestSplitTunneling::addSite_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<QString>("storedAs");
    QTest::newRow("url with path") << "https://example.com/a/b" << true << "example.com";
    QTest::newRow("http url") << "http://www.example.org" << true << "www.example.org";
    QTest::newRow("ftp url") << "ftp://files.example.net/pub/" << true << "files.example.net";
    QTest::newRow("network") << "10.0.0.0/8" << true << "10.0.0.0/8";
    QTest::newRow("address") << "192.168.1.20" << true << "192.168.1.20";
    QTest::newRow("address in url") << "http://192.168.1.20/admin" << true << "192.168.1.20";
    // The upper edge of an octet: 255 is accepted here, 256 is refused further down.
    QTest::newRow("address at the top of the range") << "255.255.255.255" << true << "255.255.255.255";
    // Labels made of digits are fine as long as letters follow in a later one. Text of digits and
    // dots alone has to be a full IPv4 address, so 10.1.2 and 10.1.2.3.4 are refused.
    QTest::newRow("name with digit labels") << "1.2.3.example.com" << true << "1.2.3.example.com";
    QTest::newRow("name starting with digits") << "300.example.com" << true << "300.example.com";
    QTest::newRow("octet over 255") << "300.1.2.3" << false << "";
    QTest::newRow("last octet over 255") << "10.1.2.256" << false << "";
    QTest::newRow("octet over 255 in url") << "http://10.999.0.1/admin" << false << "";
    QTest::newRow("network with octet over 255") << "10.0.0.300/24" << false << "";
    // 32 is the longest IPv4 prefix, so 33 is the first value to refuse.
    QTest::newRow("network with mask over 32") << "10.0.0.0/33" << false << "";
    QTest::newRow("three octets") << "10.1.2" << false << "";
    QTest::newRow("five octets") << "10.1.2.3.4" << false << "";
    QTest::newRow("single label") << "intranet" << false << "";
    QTest::newRow("single label in url") << "https://intranet/start" << false << "";
    QTest::newRow("slashes only") << "///" << false << "";
    // Nothing is left once the scheme is taken off, which must count as an empty entry and not as
    // a site.
    QTest::newRow("scheme only") << "https://" << false << "";
    QTest::newRow("empty") << "" << false << "";
    // A dot does not make any text a site.
    QTest::newRow("line feed") << "a.example.com\nb" << false << "";
    QTest::newRow("command substitution") << "$(touch x).example.com" << false << "";
    QTest::newRow("blank inside") << "a example.com" << false << "";
    // 250 letters and ".com" make 254 characters, one more than the 253 a DNS name can have in
    // text form.
    QTest::newRow("longer than a host name") << QString(250, QLatin1Char('a')) + ".com" << false << "";
    QTest::newRow("name in another script") << QString::fromUtf8("пример.рф") << true << QString::fromUtf8("пример.рф");
    QTest::newRow("hyphen and underscore") << "my-host_1.example.com" << true << "my-host_1.example.com";
}

void TestSplitTunneling::addSite()
{
    QFETCH(QString, text);
    QFETCH(bool, accepted);
    QFETCH(QString, storedAs);
    Fixture f;
    IpSplitTunnelingController controller(f.repository.get());

    QCOMPARE(controller.addSite(text), accepted);
    // A refused entry must leave no trace, neither in the list shown nor in the store.
    if (!accepted) {
        QVERIFY(controller.getSites().isEmpty());
        QVERIFY(f.stored(VpnOnlyForwardSites).isEmpty());
        return;
    }
    // The address is still empty, because addSite returns without waiting for a lookup to be
    // recorded.
    QCOMPARE(controller.getSites(), Sites({{storedAs, QString()}}));
    QCOMPARE(f.stored(VpnOnlyForwardSites), QVariantMap({{storedAs, QString()}}));
}

void TestSplitTunneling::nameIsResolvedInTheBackground()
{
    // Without its own hosts file the test would ask the machine's resolver, and the answers would
    // not be predictable.
    if (!g_privateHosts)
        QSKIP("no private hosts file here");
    Fixture f;
    IpSplitTunnelingController controller(f.repository.get());
    QSignalSpy changes(f.repository.get(), &SecureAppSettingsRepository::sitesChanged);

    QVERIFY(controller.addSite(QStringLiteral("https://sites.example.test/login")));
    QCOMPARE(controller.getSites(), Sites({{QStringLiteral("sites.example.test"), QString()}}));
    // The first IPv4 address of the answer is recorded, in the list and stored.
    QVERIFY(tessaro::test::waitFor([&] { return !controller.getSites().first().second.isEmpty(); }, 10000));
    QCOMPARE(controller.getSites(), Sites({{QStringLiteral("sites.example.test"), QStringLiteral("127.0.0.9")}}));
    QCOMPARE(f.stored(VpnOnlyForwardSites), toMap(controller.getSites()));
    // One change for the new entry and one for its address; a third would mean a needless write.
    QCOMPARE(changes.size(), 2);

    // A name that does not resolve stays without an address.
    QVERIFY(controller.addSite(QStringLiteral("missing.example.test")));
    // Added after the missing name, so its answer shows that lookups go on after one has failed.
    QVERIFY(controller.addSite(QStringLiteral("other.example.test")));
    QVERIFY(tessaro::test::waitFor([&] { return controller.getSites().last().second == "127.0.0.10"; }, 10000));
    // Gives a late, wrong result for the missing name time to appear before the store is checked.
    QTest::qWait(50);
    QCOMPARE(f.stored(VpnOnlyForwardSites).value(QStringLiteral("missing.example.test")), QVariant(QString()));
}

void TestSplitTunneling::repeatedSites()
{
    Fixture f;
    IpSplitTunnelingController controller(f.repository.get());
    QSignalSpy changes(f.repository.get(), &SecureAppSettingsRepository::sitesChanged);

    // A name listed again is refused; an address listed again is accepted.
    QVERIFY(controller.addSite(QStringLiteral("example.com")));
    // The URL is cut down to example.com before the list is searched, so another spelling of a
    // listed name counts as a repeat.
    QVERIFY(!controller.addSite(QStringLiteral("https://example.com/other")));
    QVERIFY(controller.addSite(QStringLiteral("10.0.0.0/8")));
    QVERIFY(controller.addSite(QStringLiteral("10.0.0.0/8")));
    QCOMPARE(controller.getSites(),
             Sites({{QStringLiteral("example.com"), QString()}, {QStringLiteral("10.0.0.0/8"), QString()}}));
    // Two changes for four calls: accepting the repeated network returns true but stores nothing
    // again.
    QCOMPARE(changes.size(), 2);
}

void TestSplitTunneling::removeSites()
{
    Fixture f;
    IpSplitTunnelingController controller(f.repository.get());
    for (const char *site : {"10.0.0.0/8", "10.0.0.1", "example.com"})
        QVERIFY(controller.addSite(QString::fromLatin1(site)));

    QVERIFY(controller.removeSite(QStringLiteral("10.0.0.1")));
    // A second removal finds nothing and says so with false.
    QVERIFY(!controller.removeSite(QStringLiteral("10.0.0.1")));
    QVERIFY(!controller.removeSite(QStringLiteral("https://example.com")));
    QCOMPARE(controller.getSites(),
             Sites({{QStringLiteral("10.0.0.0/8"), QString()}, {QStringLiteral("example.com"), QString()}}));
    QCOMPARE(f.stored(VpnOnlyForwardSites), toMap(controller.getSites()));

    // Empties the list of the current mode, in the controller and in the store together.
    controller.removeSites();
    QVERIFY(controller.getSites().isEmpty());
    QVERIFY(f.stored(VpnOnlyForwardSites).isEmpty());
}

void TestSplitTunneling::siteListsArePerMode()
{
    Fixture f;
    IpSplitTunnelingController controller(f.repository.get());
    QSignalSpy modes(f.repository.get(), &SecureAppSettingsRepository::routeModeChanged);
    QVERIFY(controller.addSite(QStringLiteral("10.0.0.0/8")));

    // Changing the mode swaps the list shown for the one stored under the new mode. The network
    // added above must vanish from view without being lost.
    controller.setRouteMode(VpnAllExceptSites);
    QCOMPARE(controller.getRouteMode(), VpnAllExceptSites);
    QCOMPARE(f.repository->getRouteMode(), VpnAllExceptSites);
    QCOMPARE(modes.size(), 1);
    QVERIFY(controller.getSites().isEmpty());
    QVERIFY(controller.addSite(QStringLiteral("172.16.0.0/12")));

    controller.setRouteMode(VpnOnlyForwardSites);
    QCOMPARE(controller.getSites(), Sites({{QStringLiteral("10.0.0.0/8"), QString()}}));
    // The list of the mode just left is still in the store, untouched by the switch back.
    QCOMPARE(f.stored(VpnAllExceptSites), QVariantMap({{QStringLiteral("172.16.0.0/12"), QString()}}));

    controller.toggleSplitTunneling(true);
    QVERIFY(controller.isSplitTunnelingEnabled());
    QVERIFY(f.repository->isSitesSplitTunnelingEnabled());
}

void TestSplitTunneling::exportFormat()
{
    Fixture f;
    // Given as b, then a, but the map orders by key, so the controller loads a first. The network
    // added later goes to the end, which explains the order expected below.
    f.repository->setVpnSites(VpnOnlyForwardSites, {{QStringLiteral("b.example.com"), QStringLiteral("192.0.2.7")},
                                                    {QStringLiteral("a.example.com"), QString()}});
    IpSplitTunnelingController controller(f.repository.get());
    QVERIFY(controller.addSite(QStringLiteral("10.0.0.0/8")));

    const QByteArray exported = controller.exportSites();
    // The match needs a line break and four blanks before the brace, so compact JSON would fail
    // here.
    QVERIFY(exported.contains("\n    {")); // indented
    const QJsonArray expected = {
        QJsonObject{{"hostname", "a.example.com"}, {"ip", ""}},
        QJsonObject{{"hostname", "b.example.com"}, {"ip", "192.0.2.7"}},
        QJsonObject{{"hostname", "10.0.0.0/8"}, {"ip", ""}},
    };
    QCOMPARE(QJsonDocument::fromJson(exported).array(), expected);

    // What is exported imports into an empty list unchanged.
    Fixture other;
    IpSplitTunnelingController importer(other.repository.get());
    QString error;
    QVERIFY(importer.importSites(exported, false, error));
    // Compared as maps, since the promise is the same sites with the same addresses, not the same
    // order.
    QCOMPARE(toMap(importer.getSites()), toMap(controller.getSites()));
}

void TestSplitTunneling::importSites_data()
{
    QTest::addColumn<bool>("replaceExisting");
    QTest::addColumn<Sites>("expected");
    // Existing: a with an address, b without one. The file brings b with an
    // address, a without one, c as a URL, and entries that are no sites.
    QTest::newRow("merge") << false
                           << Sites{{"a.example.com", "192.0.2.1"},
                                    {"b.example.com", "192.0.2.2"},
                                    {"c.example.com", "192.0.2.3"}};
    QTest::newRow("replace") << true
                             << Sites{{"a.example.com", ""},
                                      {"b.example.com", "192.0.2.2"},
                                      {"c.example.com", "192.0.2.3"}};
}

void TestSplitTunneling::importSites()
{
    QFETCH(bool, replaceExisting);
    QFETCH(Sites, expected);
    Fixture f;
    f.repository->setVpnSites(VpnOnlyForwardSites, {{QStringLiteral("a.example.com"), QStringLiteral("192.0.2.1")},
                                                    {QStringLiteral("b.example.com"), QString()}});
    IpSplitTunnelingController controller(f.repository.get());

    const QByteArray file = R"json([
        {"hostname": "b.example.com", "ip": "192.0.2.2"},
        {"hostname": "https://c.example.com/x", "ip": "192.0.2.9"},
        {"hostname": "c.example.com", "ip": "192.0.2.3"},
        {"hostname": "intranet", "ip": "192.0.2.4"},
        {"ip": "192.0.2.5"},
        "d.example.com",
        {"hostname": "a.example.com"},
        {"hostname": "e.example.com\nforged", "ip": "192.0.2.6"},
        {"hostname": "$(touch /tmp/x).example.com", "ip": "192.0.2.7"},
        {"hostname": "f.example.com", "ip": "$(touch /tmp/x)"},
        {"hostname": "g.example.com", "ip": "192.0.2.8\n10.0.0.0"},
        {"hostname": "h.example.com", "ip": "10.0.0.0/8"}
    ])json";
    QString error;
    QVERIFY(controller.importSites(file, replaceExisting, error));
    // Entries that were passed over are no error; the import succeeds and leaves the message
    // empty.
    QVERIFY(error.isEmpty());
    QCOMPARE(toMap(controller.getSites()), toMap(expected));
    // The stored list is the list shown: no known address is lost.
    QCOMPARE(f.stored(VpnOnlyForwardSites), toMap(expected));
}

void TestSplitTunneling::importRefusesWhatIsNoArray_data()
{
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<QString>("messageStart");
    // What follows the colon is not checked, so just the start of the message is compared.
    QTest::newRow("not JSON") << QByteArray("hostname,ip\n") << "Failed to parse JSON data: ";
    QTest::newRow("truncated") << QByteArray(R"([{"hostname": "a.example.com")") << "Failed to parse JSON data: ";
    // Well-formed JSON of the wrong shape, which gets a message of its own instead of the parse
    // error.
    QTest::newRow("object") << QByteArray(R"({"hostname": "a.example.com"})") << "The JSON data is not an array";
}

void TestSplitTunneling::importRefusesWhatIsNoArray()
{
    QFETCH(QByteArray, data);
    QFETCH(QString, messageStart);
    Fixture f;
    const QVariantMap before = {{QStringLiteral("old.example.com"), QStringLiteral("192.0.2.1")}};
    f.repository->setVpnSites(VpnOnlyForwardSites, before);
    IpSplitTunnelingController controller(f.repository.get());

    QString error;
    // Asks for replacement, the harder case: the data must be judged before the old list is
    // touched, otherwise a bad file would cost the user the stored sites.
    QVERIFY(!controller.importSites(data, true, error));
    QVERIFY2(error.startsWith(messageStart), qPrintable(error));
    QCOMPARE(f.stored(VpnOnlyForwardSites), before);
    QCOMPARE(toMap(controller.getSites()), before);
}

void TestSplitTunneling::appModeOnFirstStart()
{
    Fixture f;
    AppSplitTunnelingController controller(f.repository.get());
    QCOMPARE(controller.getRouteMode(), VpnAllExceptApps);
    // The default is stored as well as shown, so later readers of the repository agree with the
    // controller.
    QCOMPARE(f.repository->getAppsRouteMode(), VpnAllExceptApps);

    f.repository->setAppsRouteMode(VpnOnlyForwardApps);
    // A second controller on the same store stands for the next start of the program; it must take
    // over the stored mode and not apply the default again.
    AppSplitTunnelingController again(f.repository.get());
    QCOMPARE(again.getRouteMode(), VpnOnlyForwardApps);
}

void TestSplitTunneling::appListRules()
{
    Fixture f;
    AppSplitTunnelingController controller(f.repository.get());

    const InstalledAppInfo browser = app(QStringLiteral("/opt/browser/browser.exe"));
    QCOMPARE(browser.appName, QStringLiteral("browser.exe"));
    QCOMPARE(browser.appPath, QStringLiteral("/opt/browser/browser.exe"));
    QVERIFY(controller.addApp(browser));
    // Without a package the path identifies a program. The next line has the same file name in
    // another directory and is therefore accepted.
    QVERIFY(!controller.addApp(app(QStringLiteral("/opt/browser/browser.exe"))));
    QVERIFY(controller.addApp(app(QStringLiteral("/opt/other/browser.exe"))));

    // A listed package is matched by its package name, whatever the path.
    QVERIFY(controller.addApp(app(QStringLiteral("/opt/chat/chat"), QStringLiteral("org.example.chat"))));
    QVERIFY(!controller.addApp(app(QStringLiteral("/usr/bin/chat"), QStringLiteral("org.example.chat"))));
    // Same path as a listed entry but another package: the package decides, so this is a new app.
    QVERIFY(controller.addApp(app(QStringLiteral("/opt/chat/chat"), QStringLiteral("org.example.chat2"))));

    QCOMPARE(controller.getApps().size(), 4);
    QCOMPARE(f.repository->getVpnApps(VpnAllExceptApps), controller.getApps());

    // Takes out /opt/other/browser.exe at index 1. The chat entry moves up from 2 to 1, so indexes
    // obtained before a removal are no longer good after it.
    controller.removeApp(1);
    QCOMPARE(controller.getApps().size(), 3);
    QCOMPARE(controller.getApps().at(1).packageName, QStringLiteral("org.example.chat"));
    QCOMPARE(f.repository->getVpnApps(VpnAllExceptApps), controller.getApps());

    controller.clearAppsList();
    QVERIFY(controller.getApps().isEmpty());
    QVERIFY(f.repository->getVpnApps(VpnAllExceptApps).isEmpty());

    controller.toggleSplitTunneling(true);
    QVERIFY(controller.isSplitTunnelingEnabled());
    QVERIFY(f.repository->isAppsSplitTunnelingEnabled());
}

void TestSplitTunneling::appListsArePerMode()
{
    Fixture f;
    AppSplitTunnelingController controller(f.repository.get());
    QVERIFY(controller.addApp(app(QStringLiteral("/opt/a/a.exe"))));

    QSignalSpy modes(f.repository.get(), &SecureAppSettingsRepository::appsRouteModeChanged);
    controller.setRouteMode(VpnOnlyForwardApps);
    QCOMPARE(modes.size(), 1);
    QCOMPARE(f.repository->getAppsRouteMode(), VpnOnlyForwardApps);
    QVERIFY(controller.getApps().isEmpty());
    QVERIFY(controller.addApp(app(QStringLiteral("/opt/b/b.exe"))));

    controller.setRouteMode(VpnAllExceptApps);
    // The first mode's list comes back from the store when its mode returns, without the app added
    // in between.
    QCOMPARE(controller.getApps(), QList<InstalledAppInfo>{app(QStringLiteral("/opt/a/a.exe"))});
    QCOMPARE(f.repository->getVpnApps(VpnOnlyForwardApps),
             QList<InstalledAppInfo>{app(QStringLiteral("/opt/b/b.exe"))});
}

void TestSplitTunneling::outOfRangeRemovalsStoreNothing()
{
    Fixture f;
    AppSplitTunnelingController apps(f.repository.get());
    AllowedDnsController dns(f.repository.get());
    QVERIFY(apps.addApp(app(QStringLiteral("/opt/a/a.exe"))));
    QVERIFY(dns.addDns(QStringLiteral("192.0.2.53")));

    QSignalSpy appChanges(f.repository.get(), &SecureAppSettingsRepository::appsChanged);
    QSignalSpy dnsChanges(f.repository.get(), &SecureAppSettingsRepository::allowedDnsServersChanged);
    // Each list holds one entry, so 0 is the only valid index: -1 lies below the range, 1 equals
    // the size and 100 is far beyond it. None of them may emit a change, since nothing was
    // changed.
    for (int index : {-1, 1, 100}) {
        apps.removeApp(index);
        dns.removeDns(index);
    }
    QCOMPARE(appChanges.size(), 0);
    QCOMPARE(dnsChanges.size(), 0);
    QCOMPARE(apps.getApps().size(), 1);
    QCOMPARE(dns.getDnsServers().size(), 1);

    // The counter-check: a valid index does remove, so the calls above were without effect because
    // of their indexes.
    dns.removeDns(0);
    QVERIFY(dns.getDnsServers().isEmpty());
    QVERIFY(f.repository->getAllowedDnsServers().isEmpty());
}

void TestSplitTunneling::allowedDnsAddAndImport()
{
    Fixture f;
    f.repository->setAllowedDnsServers({QStringLiteral("192.0.2.1")});
    AllowedDnsController controller(f.repository.get());
    QCOMPARE(controller.getDnsServers(), QStringList{QStringLiteral("192.0.2.1")});

    QVERIFY(controller.addDns(QStringLiteral("192.0.2.2")));
    QVERIFY(!controller.addDns(QStringLiteral("192.0.2.2")));

    QSignalSpy changes(f.repository.get(), &SecureAppSettingsRepository::allowedDnsServersChanged);
    // The stored list ends in .1 and .2, and the import brings .3, .1, .3 and .4. The known .1 and
    // the second .3 are skipped and the rest is appended in order, giving .1, .2, .3, .4 with a
    // single change signal for the whole import.
    controller.importDns({QStringLiteral("192.0.2.3"), QStringLiteral("192.0.2.1"), QStringLiteral("192.0.2.3"),
                          QStringLiteral("192.0.2.4")},
                         false);
    const QStringList merged = {QStringLiteral("192.0.2.1"), QStringLiteral("192.0.2.2"), QStringLiteral("192.0.2.3"),
                                QStringLiteral("192.0.2.4")};
    QCOMPARE(controller.getDnsServers(), merged);
    QCOMPARE(f.repository->getAllowedDnsServers(), merged);
    QCOMPARE(changes.size(), 1);

    // Replacing drops the old list but still removes repeats within the new one.
    controller.importDns({QStringLiteral("192.0.2.9"), QStringLiteral("192.0.2.9")}, true);
    QCOMPARE(controller.getDnsServers(), QStringList{QStringLiteral("192.0.2.9")});
    QCOMPARE(f.repository->getAllowedDnsServers(), QStringList{QStringLiteral("192.0.2.9")});
    QCOMPARE(changes.size(), 2);
}

// A restore or a clear of the settings changes the stored list under the
// controller: a later change starts from the stored list, never from an
// older copy.
void TestSplitTunneling::allowedDnsFollowsTheStoredList()
{
    Fixture f;
    AllowedDnsController controller(f.repository.get());
    QVERIFY(controller.addDns(QStringLiteral("192.0.2.1")));

    QVERIFY(f.repository->restoreAppConfig(R"({"Conf/allowedDnsServers": ["198.51.100.1", "198.51.100.2"]})"));
    QVERIFY(controller.addDns(QStringLiteral("192.0.2.3")));
    const QStringList restored{QStringLiteral("198.51.100.1"), QStringLiteral("198.51.100.2"),
                               QStringLiteral("192.0.2.3")};
    QCOMPARE(f.repository->getAllowedDnsServers(), restored);
    QCOMPARE(controller.getDnsServers(), restored);

    f.repository->clearSettings();
    // The same after a clear: the new server stands alone, and none of the earlier ones return
    // with it.
    QVERIFY(controller.addDns(QStringLiteral("192.0.2.4")));
    QCOMPARE(f.repository->getAllowedDnsServers(), QStringList{QStringLiteral("192.0.2.4")});
    QVERIFY(controller.removeDns(0));
    QVERIFY(f.repository->getAllowedDnsServers().isEmpty());
}

// The connection reads the site list on its own thread while an import
// replaces it: it sees the old list or the new one, never an empty one.
void TestSplitTunneling::replacedSiteListIsNeverSeenEmpty()
{
    Fixture f;
    IpSplitTunnelingController controller(f.repository.get());
    // Fetched here once, so that the reader thread uses the repository alone and does not touch
    // the controller, which belongs to this thread.
    const RouteMode mode = controller.getRouteMode();
    // The list has an entry before the reader starts, so an empty read can only come from a
    // replacement in progress.
    QVERIFY(controller.addSite(QStringLiteral("10.0.0.0/8")));

    std::atomic<bool> stop{false};
    std::atomic<int> emptyReads{0};
    std::atomic<int> reads{0};
    QThread *reader = QThread::create([&] {
        while (!stop.load()) {
            if (f.repository->getVpnSites(mode).isEmpty())
                ++emptyReads;
            ++reads;
        }
    });
    reader->start();
    QString error;
    for (int i = 0; i < 300; ++i) {
        // The remainder keeps the second octet between 0 and 249, so each network is valid, and
        // each list differs from the one before it.
        const QByteArray list = QStringLiteral(R"([{"hostname": "10.%1.0.0/16", "ip": ""}])").arg(i % 250).toUtf8();
        QVERIFY(controller.importSites(list, true, error));
    }
    // Zero empty reads prove little if the reader hardly ran, so the test insists on more than
    // 1000 reads.
    QVERIFY(tessaro::test::waitFor([&] { return reads.load() > 1000; }, 10000));
    stop = true;
    // The thread uses local variables by reference, so it must have ended before it is deleted and
    // before this function returns.
    reader->wait();
    delete reader;
    QCOMPARE(emptyReads.load(), 0);
    QCOMPARE(controller.getSites().size(), 1);
}

// The first encrypted access waits for a slow keyring on the GUI thread.
// Meanwhile the VPN thread records resolved addresses, and a GUI event
// handled during the wait edits the site list: neither thread may block the
// other for good (no lock is held while the keyring is waited for).
void TestSplitTunneling::keyringWaitBlocksNoSiteChange()
{
    Fixture f;
    // The delays make the setValue below last long enough for the 50 ms timer to fire while it
    // waits.
    f.keyring->setDelays(400, 100);
    const RouteMode mode = tessaro::route_mode_ns::VpnOnlyForwardSites;

    // A hang is reported rather than waited out.
    std::atomic<bool> done{false};
    // Checks every 100 ms, up to 300 times, so a hang ends the program after about 30 seconds.
    // _Exit skips destructors and joins, which could wait forever on threads that block each
    // other.
    std::thread watchdog([&done] {
        for (int i = 0; i < 300 && !done.load(); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        if (!done.load()) {
            std::fprintf(stderr, "FAIL: the GUI and the VPN thread deadlocked\n");
            std::_Exit(1);
        }
    });

    std::atomic<bool> stop{false};
    std::atomic<int> recorded{0};
    QThread *vpn = QThread::create([&] {
        for (int i = 0; !stop.load(); ++i) {
            f.repository->addVpnSite(mode, QStringLiteral("vpn.example.test"), QStringLiteral("10.0.0.%1").arg(i % 250));
            ++recorded;
        }
    });
    vpn->start();
    bool edited = false;
    // Runs on the main thread, and only if events are handled while setValue waits. If they are
    // not, edited stays false and the check after setValue fails.
    QTimer::singleShot(50, [&] {
        edited = f.repository->addVpnSite(mode, QStringLiteral("gui.example.test"), QStringLiteral("10.1.0.1"));
    });
    // Taken just before the wait, so that the records counted later are known to be made after
    // this point.
    const int before = recorded.load();
    QVERIFY(f.settings->setValue(QStringLiteral("Servers/serversList"), QByteArrayLiteral("[]")));
    QVERIFY(edited);
    // More than ten further records show that the VPN thread is still moving after the keyring
    // wait and was not left blocked.
    QVERIFY(tessaro::test::waitFor([&] { return recorded.load() > before + 10; }, 10000));
    stop = true;
    vpn->wait();
    delete vpn;
    // Must come before join: the watchdog leaves its loop on this flag and would otherwise run its
    // full time and end the program as a failure.
    done = true;
    watchdog.join();
    // Both threads changed the same list. Finding both names shows that neither write was lost
    // under the other.
    QVERIFY(f.repository->getVpnSites(mode).contains(QStringLiteral("gui.example.test")));
    QVERIFY(f.repository->getVpnSites(mode).contains(QStringLiteral("vpn.example.test")));
}

int main(int argc, char **argv)
{
    // Called before the application object is made. The result is kept and not enforced, since
    // most of the cases need no name lookup.
    g_privateHosts = tessaro::test::enterPrivateHosts(argc, argv, kHosts);
    QCoreApplication app(argc, argv);
    TestSplitTunneling test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_splittunneling.moc"
