// The application settings repository over a real settings store (the
// credential store kept in memory): defaults, every setting surviving a
// restart, signals, the installation id, site and application lists also
// through backup and restore, clearing, the gateway endpoint and start with
// the user's session.

#include "core/settings/secureappsettingsrepository.h"
#include "core/settings/settingsfileformat.h"
#include "platform/autostart.h"
#include "tests/support/settingsstorefixture.h"

#include <QCoreApplication>
#include <QFile>
#include <QJsonArray>
#include <QJsonObject>
#include <QSettings>
#include <QSignalSpy>
#include <QTest>
#include <QThread>
#include <QUuid>

#include <functional>

using tessaro::InstalledAppInfo;
using namespace tessaro::route_mode_ns;
using namespace tessaro::apps_route_mode_ns;

namespace {

// Together with a fixture's app name this names the store on disk. Tests use the pair to open a
// second QSettings on the same data and look at raw keys and values without going through the
// repository.
const QString &kOrg = tessaro::test::kTestOrganization;

// One settings store and its repository, reopened on demand as after a restart.
using Fixture = tessaro::test::SettingsStoreFixture<SecureAppSettingsRepository>;

using Getter = std::function<QVariant(const SecureAppSettingsRepository &)>;

// Every plain getter with its default on a fresh store.
const QList<std::tuple<const char *, Getter, QVariant>> &defaults()
{
    using R = SecureAppSettingsRepository;
    // Built once, on the first call, and then shared by the fresh-store test and the clearing
    // test, so a getter added here is checked in both. Results are compared as QVariant: the two
    // route modes are cast to int, and the application list is reduced to its size. The expected
    // language is taken from the system's locale name, so it differs from machine to machine.
    static const QList<std::tuple<const char *, Getter, QVariant>> table = {
        {"primaryDns", [](const R &r) { return r.getPrimaryDns(); }, QStringLiteral("1.1.1.1")},
        {"secondaryDns", [](const R &r) { return r.getSecondaryDns(); }, QStringLiteral("1.0.0.1")},
        {"useTessaroDns", [](const R &r) { return r.useTessaroDns(); }, true},
        {"killSwitch", [](const R &r) { return r.isKillSwitchEnabled(); }, true},
        {"strictKillSwitch", [](const R &r) { return r.isStrictKillSwitchEnabled(); }, false},
        {"autoConnect", [](const R &r) { return r.isAutoConnect(); }, true},
        {"startMinimized", [](const R &r) { return r.isStartMinimized(); }, false},
        {"autostartInitialized", [](const R &r) { return r.isAutostartInitialized(); }, false},
        {"saveLogs", [](const R &r) { return r.isSaveLogs(); }, false},
        {"logEnableDate", [](const R &r) { return r.getLogEnableDate(); }, QDateTime()},
        {"screenshots", [](const R &r) { return r.isScreenshotsEnabled(); }, true},
        {"newsNotifications", [](const R &r) { return r.isNewsNotificationsEnabled(); }, true},
        {"homeAdLabel", [](const R &r) { return r.isHomeAdLabelVisible(); }, true},
        {"devGatewayEnv", [](const R &r) { return r.isDevGatewayEnv(false); }, false},
        {"appLanguage", [](const R &r) { return r.getAppLanguage(); }, QLocale(QLocale::system().name())},
        {"routeMode", [](const R &r) { return int(r.getRouteMode()); }, 0},
        {"sitesSplitTunneling", [](const R &r) { return r.isSitesSplitTunnelingEnabled(); }, false},
        {"appsRouteMode", [](const R &r) { return int(r.getAppsRouteMode()); }, 0},
        {"appsSplitTunneling", [](const R &r) { return r.isAppsSplitTunnelingEnabled(); }, false},
        {"allowedDns", [](const R &r) { return r.getAllowedDnsServers(); }, QStringList()},
        {"forwardSites", [](const R &r) { return r.getVpnSites(VpnOnlyForwardSites); }, QVariantMap()},
        {"exceptApps", [](const R &r) { return r.getVpnApps(VpnAllExceptApps).size(); }, 0},
        {"readNewsIds", [](const R &r) { return r.getReadNewsIds(); }, QStringList()},
        {"xraySavedConfigs", [](const R &r) { return r.getXraySavedConfigs(); }, QByteArray()},
        {"proxyUrls", [](const R &r) { return r.getProxyUrls(QStringLiteral("main")); }, QByteArray()},
    };
    return table;
}

// Stops at the first getter that differs and reports its table name. QVERIFY2 returns only from
// this helper, so the calling test is marked as failed but carries on with its next statement.
void checkDefaults(const SecureAppSettingsRepository &repository)
{
    for (const auto &[name, getter, expected] : defaults())
        QVERIFY2(getter(repository) == expected, name);
}

// The first entry leaves its second field empty and the second fills all three, so every test that
// stores and reads this list covers both shapes.
const QList<InstalledAppInfo> kApps = {
    {QStringLiteral("firefox"), QString(), QStringLiteral("/usr/bin/firefox")},
    {QStringLiteral("Telegram"), QStringLiteral("org.telegram.desktop"), QStringLiteral("/opt/Telegram/Telegram")},
};

// Builds the map shape that getVpnSites() returns, host to address, with the address held as a
// string in a QVariant. A host listed twice would keep its last address, because insert()
// replaces.
QVariantMap sites(std::initializer_list<std::pair<QString, QString>> entries)
{
    QVariantMap map;
    for (const auto &[host, ip] : entries)
        map.insert(host, ip);
    return map;
}

} // namespace

// Qt Test runs each private slot as a test of its own. The tests share no members: each builds its
// own fixtures, and every fixture gets a name used nowhere else in this class, which keeps their
// stores apart. A new test needs a new name too.
class TestSecureAppSettingsRepository : public QObject
{
    Q_OBJECT

private slots:
    void freshStoreGivesDefaults();
    void settingsSurviveARestart();
    void settersAnnounceTheirChanges();
    void installationIdHasNoBraces();
    void siteListsFollowTheirRules();
    void appListsAreKeptPerMode();
    void listsSurviveBackupAndRestore();
    void clearKeepsOnlyTheInstallationId();
    void gatewayEndpoint();
    void proxyUrlsNeedAName();
    void concurrentSiteAdditionsAreAllKept();
    void autoStartOnAndOff();
};

void TestSecureAppSettingsRepository::freshStoreGivesDefaults()
{
    // Nothing is set before the check, so every value has to come from a getter's own fallback.
    Fixture f(QStringLiteral("defaults"));
    checkDefaults(*f.repository);
}

// Writes each setting through one repository and reads it back through the next. Every boolean is
// set to the opposite of its entry in defaults(), so a setter that reports success but stores
// nothing shows up as the default after the reopen.
void TestSecureAppSettingsRepository::settingsSurviveARestart()
{
    Fixture f(QStringLiteral("restart"));
    SecureAppSettingsRepository &r = *f.repository;
    // The current time carries milliseconds and the later comparison is exact, so the store has to
    // keep the date to the millisecond. Three days back also tells the stored date from one taken
    // anew at the time of reading.
    const QDateTime enabledAt = QDateTime::currentDateTime().addDays(-3);
    QVERIFY(r.setPrimaryDns(QStringLiteral("9.9.9.9")));
    QVERIFY(r.setSecondaryDns(QStringLiteral("149.112.112.112")));
    QVERIFY(r.setUseTessaroDns(false));
    QVERIFY(r.setKillSwitchEnabled(false));
    QVERIFY(r.setStrictKillSwitchEnabled(true));
    QVERIFY(r.setAutoConnect(false));
    QVERIFY(r.setStartMinimized(true));
    QVERIFY(r.setAutostartInitialized(true));
    QVERIFY(r.setSaveLogs(true));
    QVERIFY(r.setLogEnableDate(enabledAt));
    QVERIFY(r.setScreenshotsEnabled(false));
    QVERIFY(r.setNewsNotificationsEnabled(false));
    // This call takes no value: it only switches the label off. clearKeepsOnlyTheInstallationId()
    // shows that clearing the settings brings the label back.
    QVERIFY(r.disableHomeAdLabel());
    QVERIFY(r.setDevGatewayEnv(true));
    QVERIFY(r.setAppLanguage(QLocale(QLocale::German, QLocale::Switzerland)));
    QVERIFY(r.setRouteMode(VpnAllExceptSites));
    QVERIFY(r.setSitesSplitTunnelingEnabled(true));
    QVERIFY(r.setAppsRouteMode(VpnOnlyForwardApps));
    QVERIFY(r.setAppsSplitTunnelingEnabled(true));
    QVERIFY(r.setAllowedDnsServers({QStringLiteral("10.0.0.53")}));
    QVERIFY(r.setVpnSites(VpnOnlyForwardSites, sites({{QStringLiteral("example.org"), QStringLiteral("")}})));
    QVERIFY(r.setVpnApps(VpnAllExceptApps, kApps));
    QVERIFY(r.setReadNewsIds({QStringLiteral("n1"), QStringLiteral("n2")}));
    QVERIFY(r.setXraySavedConfigs(QByteArrayLiteral("{\"a\":1}")));
    QVERIFY(r.setProxyUrls(QStringLiteral("main"), QByteArrayLiteral("https://proxy.example/")));

    // From here on the values must come from the store. The reference is taken again from
    // f.repository, since r belongs to the repository from before the restart.
    f.reopen();
    const SecureAppSettingsRepository &s = *f.repository;
    QCOMPARE(s.getPrimaryDns(), QStringLiteral("9.9.9.9"));
    QCOMPARE(s.getSecondaryDns(), QStringLiteral("149.112.112.112"));
    QCOMPARE(s.useTessaroDns(), false);
    QCOMPARE(s.isKillSwitchEnabled(), false);
    QCOMPARE(s.isStrictKillSwitchEnabled(), true);
    QCOMPARE(s.isAutoConnect(), false);
    QCOMPARE(s.isStartMinimized(), true);
    QCOMPARE(s.isAutostartInitialized(), true);
    QCOMPARE(s.isSaveLogs(), true);
    QCOMPARE(s.getLogEnableDate(), enabledAt);
    QCOMPARE(s.isScreenshotsEnabled(), false);
    QCOMPARE(s.isNewsNotificationsEnabled(), false);
    QCOMPARE(s.isHomeAdLabelVisible(), false);
    // The argument has to be false here. With true the answer is true even when nothing was
    // stored, as gatewayEndpoint() checks, and the stored value would not be tested.
    QCOMPARE(s.isDevGatewayEnv(false), true);
    QCOMPARE(s.getAppLanguage(), QLocale(QLocale::German, QLocale::Switzerland));
    // The language is kept as the plain locale name, language and territory, not as a serialized
    // QLocale. German in Switzerland therefore reads "de_CH" in the raw store.
    QCOMPARE(QSettings(tessaro::settingsFileFormat(), QSettings::UserScope, kOrg, f.app).value(QStringLiteral("Conf/appLanguage")).toString(), QStringLiteral("de_CH"));
    QCOMPARE(s.getRouteMode(), VpnAllExceptSites);
    QCOMPARE(s.isSitesSplitTunnelingEnabled(), true);
    QCOMPARE(s.getAppsRouteMode(), VpnOnlyForwardApps);
    QCOMPARE(s.isAppsSplitTunnelingEnabled(), true);
    QCOMPARE(s.getAllowedDnsServers(), QStringList{QStringLiteral("10.0.0.53")});
    QCOMPARE(s.getVpnSites(VpnOnlyForwardSites), sites({{QStringLiteral("example.org"), QStringLiteral("")}}));
    QCOMPARE(s.getVpnApps(VpnAllExceptApps), kApps);
    QCOMPARE(s.getReadNewsIds(), (QStringList{QStringLiteral("n1"), QStringLiteral("n2")}));
    QCOMPARE(s.getXraySavedConfigs(), QByteArrayLiteral("{\"a\":1}"));
    QCOMPARE(s.getProxyUrls(QStringLiteral("main")), QByteArrayLiteral("https://proxy.example/"));
}

void TestSecureAppSettingsRepository::settersAnnounceTheirChanges()
{
    Fixture f(QStringLiteral("signals"));
    SecureAppSettingsRepository &r = *f.repository;
    using R = SecureAppSettingsRepository;
    // The spies must exist before the first setter runs, since a spy records only what is emitted
    // after its construction.
    QSignalSpy language(&r, &R::appLanguageChanged);
    QSignalSpy dns(&r, &R::allowedDnsServersChanged);
    QSignalSpy apps(&r, &R::appsChanged);
    QSignalSpy routeMode(&r, &R::routeModeChanged);
    QSignalSpy appsRouteMode(&r, &R::appsRouteModeChanged);
    QSignalSpy sitesSplit(&r, &R::sitesSplitTunnelingEnabledChanged);
    QSignalSpy appsSplit(&r, &R::appsSplitTunnelingEnabledChanged);
    QSignalSpy tessaroDns(&r, &R::useTessaroDnsChanged);
    QSignalSpy saveLogs(&r, &R::saveLogsChanged);
    QSignalSpy screenshots(&r, &R::screenshotsEnabledChanged);

    // Setting the value it already has still announces it.
    r.setAppLanguage(QLocale(QLocale::French));
    r.setAllowedDnsServers({QStringLiteral("10.0.0.53")});
    r.setVpnApps(VpnOnlyForwardApps, kApps);
    r.setRouteMode(VpnAllSites);
    r.setAppsRouteMode(VpnAllExceptApps);
    // By defaults() this is already false, and useTessaroDns below is already true. Both calls
    // still have to produce one signal each.
    r.setSitesSplitTunnelingEnabled(false);
    r.setAppsSplitTunnelingEnabled(true);
    r.setUseTessaroDns(true);
    r.setSaveLogs(true);
    r.setScreenshotsEnabled(false);

    // A spy is a list of argument lists, so comparing it whole checks the count and the arguments
    // together. A setter that emitted twice would fail here even with the right value.
    QCOMPARE(language, (QList<QVariantList>{{QLocale(QLocale::French)}}));
    QCOMPARE(dns, (QList<QVariantList>{{QStringList{QStringLiteral("10.0.0.53")}}}));
    // The signal carries only the mode whose list changed, not the applications, so a receiver has
    // to fetch the list itself. The enum is wrapped with fromValue() to compare as its own type
    // and not as an int.
    QCOMPARE(apps, (QList<QVariantList>{{QVariant::fromValue(VpnOnlyForwardApps)}}));
    QCOMPARE(routeMode, (QList<QVariantList>{{QVariant::fromValue(VpnAllSites)}}));
    QCOMPARE(appsRouteMode, (QList<QVariantList>{{QVariant::fromValue(VpnAllExceptApps)}}));
    QCOMPARE(sitesSplit, (QList<QVariantList>{{false}}));
    QCOMPARE(appsSplit, (QList<QVariantList>{{true}}));
    QCOMPARE(tessaroDns, (QList<QVariantList>{{true}}));
    QCOMPARE(saveLogs, (QList<QVariantList>{{true}}));
    QCOMPARE(screenshots, (QList<QVariantList>{{false}}));
}

// The argument of getInstallationUuid() decides whether a missing id is created. With false the
// call only reports, with true it creates one and stores it.
void TestSecureAppSettingsRepository::installationIdHasNoBraces()
{
    Fixture f(QStringLiteral("uuid"));
    QCOMPARE(f.repository->getInstallationUuid(false), QString());
    // The key must still be absent here: asking with false may neither create an id nor leave an
    // empty entry behind.
    QVERIFY(!QSettings(tessaro::settingsFileFormat(), QSettings::UserScope, kOrg, f.app).contains(QStringLiteral("Conf/installationUuid")));

    const QString id = f.repository->getInstallationUuid(true);
    // 32 hexadecimal digits and 4 hyphens make 36 characters. The braces that QUuid::toString()
    // adds by default would make it 38.
    QCOMPARE(id.size(), 36);
    QVERIFY(!id.contains(QLatin1Char('{')) && !id.contains(QLatin1Char('}')));
    QVERIFY(!QUuid::fromString(id).isNull());
    f.reopen();
    // Asking with true creates an id only when none is stored. A second id here would mean the
    // installation changes identity with each start.
    QCOMPARE(f.repository->getInstallationUuid(true), id);
    QCOMPARE(f.repository->getInstallationUuid(false), id);

    // An id stored with braces is returned without them and also rewritten in the store, even
    // though the call passes false. The raw value is read through a separate QSettings to show
    // that the rewrite took place and not just a trim on reading.
    Fixture old(QStringLiteral("uuidBraces"));
    old.settings->setValue(QStringLiteral("Conf/installationUuid"), QLatin1Char('{') + id + QLatin1Char('}'));
    QCOMPARE(old.repository->getInstallationUuid(false), id);
    QCOMPARE(QSettings(tessaro::settingsFileFormat(), QSettings::UserScope, kOrg, old.app).value(QStringLiteral("Conf/installationUuid")).toString(), id);
}

void TestSecureAppSettingsRepository::siteListsFollowTheirRules()
{
    Fixture f(QStringLiteral("sites"));
    SecureAppSettingsRepository &r = *f.repository;
    QSignalSpy changed(&r, &SecureAppSettingsRepository::sitesChanged);
    const QString host = QStringLiteral("example.org");

    QVERIFY(r.addVpnSite(VpnOnlyForwardSites, host, QString()));  // a new host may come without an address
    QVERIFY(!r.addVpnSite(VpnOnlyForwardSites, host, QString())); // a known one keeps its address
    // Two calls, one signal: the refused addition returns false and stays silent.
    QCOMPARE(changed.size(), 1);
    // A known host does accept a real address. The next call, again without one, is refused and
    // must not wipe the address just stored.
    QVERIFY(r.addVpnSite(VpnOnlyForwardSites, host, QStringLiteral("93.184.216.34")));
    QVERIFY(!r.addVpnSite(VpnOnlyForwardSites, host, QString()));
    QCOMPARE(r.getVpnSites(VpnOnlyForwardSites), sites({{host, QStringLiteral("93.184.216.34")}}));
    QCOMPARE(r.getVpnSites(VpnAllExceptSites), QVariantMap()); // each mode has its own list

    // One entry replaces a known host's address, .34 by .35, and the other adds a subnet that has
    // no address.
    QMap<QString, QString> more{{host, QStringLiteral("93.184.216.35")}, {QStringLiteral("10.1.0.0/16"), QString()}};
    changed.clear();
    QVERIFY(r.addVpnSites(VpnOnlyForwardSites, more));
    // Unlike the single addition, the bulk call succeeds and announces itself even with nothing to
    // add, which gives the second of the two signals.
    QVERIFY(r.addVpnSites(VpnOnlyForwardSites, {}));
    QCOMPARE(changed.size(), 2);
    QCOMPARE(r.getVpnSites(VpnOnlyForwardSites),
             sites({{host, QStringLiteral("93.184.216.35")}, {QStringLiteral("10.1.0.0/16"), QString()}}));

    changed.clear();
    // Removing an unknown host returns false without a signal. The removals that follow give three
    // signals: one for the host and one for each removeAllVpnSites() call, although the second
    // finds the list already empty.
    QVERIFY(!r.removeVpnSite(VpnOnlyForwardSites, QStringLiteral("unknown.example")));
    QCOMPARE(changed.size(), 0);
    QVERIFY(r.removeVpnSite(VpnOnlyForwardSites, host));
    QCOMPARE(r.getVpnSites(VpnOnlyForwardSites).keys(), QStringList{QStringLiteral("10.1.0.0/16")});
    QVERIFY(r.removeAllVpnSites(VpnOnlyForwardSites));
    QVERIFY(r.removeAllVpnSites(VpnOnlyForwardSites));
    QCOMPARE(changed.size(), 3);
    // As with applications, the signal names only the mode, and the receiver reads the list again.
    QCOMPARE(changed.last(), QVariantList{QVariant::fromValue(VpnOnlyForwardSites)});
    QCOMPARE(r.getVpnSites(VpnOnlyForwardSites), QVariantMap());
}

void TestSecureAppSettingsRepository::appListsAreKeptPerMode()
{
    Fixture f(QStringLiteral("apps"));
    QVERIFY(f.repository->setVpnApps(VpnOnlyForwardApps, kApps));
    QCOMPARE(f.repository->getVpnApps(VpnOnlyForwardApps), kApps);
    QVERIFY(f.repository->getVpnApps(VpnAllExceptApps).isEmpty());

    // Entries lacking a key read it as empty text.
    f.settings->setValue(QStringLiteral("Conf/ExceptApps"),
                         QJsonArray{QJsonObject{{QStringLiteral("appPath"), QStringLiteral("/bin/true")}}});
    // The same mode was read as empty a few lines above and the store was then changed behind the
    // repository. The getter must therefore look at the store again and not repeat its earlier
    // answer.
    QCOMPARE(f.repository->getVpnApps(VpnAllExceptApps),
             (QList<InstalledAppInfo>{{QString(), QString(), QStringLiteral("/bin/true")}}));
}

void TestSecureAppSettingsRepository::listsSurviveBackupAndRestore()
{
    Fixture source(QStringLiteral("backupSource"));
    const QVariantMap forward = sites({{QStringLiteral("example.org"), QStringLiteral("93.184.216.34")},
                                       {QStringLiteral("intranet.example"), QString()}});
    QVERIFY(source.repository->setVpnSites(VpnOnlyForwardSites, forward));
    QVERIFY(source.repository->setVpnApps(VpnAllExceptApps, kApps));
    QVERIFY(source.repository->setAllowedDnsServers({QStringLiteral("10.0.0.53"), QStringLiteral("10.0.0.54")}));
    QVERIFY(source.repository->setRouteMode(VpnOnlyForwardSites));
    // The id is created only so that its absence from the backup proves something. A backup
    // restored on another installation must not carry the identity along.
    source.repository->getInstallationUuid(true);
    // A second start reads what the first one wrote back from the file.
    source.reopen();
    const QByteArray backup = source.repository->backupAppConfig();
    QVERIFY(!backup.contains("installationUuid"));

    Fixture target(QStringLiteral("backupTarget"));
    QVERIFY(target.repository->restoreAppConfig(backup));
    // The first pass checks the repository that did the restore, the second one opened afterwards.
    // Values that were restored only in memory would pass the first and fail the second.
    for (int restart = 0; restart < 2; ++restart) {
        QCOMPARE(target.repository->getVpnSites(VpnOnlyForwardSites), forward);
        QCOMPARE(target.repository->getVpnApps(VpnAllExceptApps), kApps);
        QCOMPARE(target.repository->getAllowedDnsServers(),
                 (QStringList{QStringLiteral("10.0.0.53"), QStringLiteral("10.0.0.54")}));
        QCOMPARE(target.repository->getRouteMode(), VpnOnlyForwardSites);
        // Asked with false so that the check itself creates no id. With true, the first pass would
        // store one.
        QCOMPARE(target.repository->getInstallationUuid(false), QString());
        target.reopen();
    }
}

void TestSecureAppSettingsRepository::clearKeepsOnlyTheInstallationId()
{
    Fixture f(QStringLiteral("clear"));
    SecureAppSettingsRepository &r = *f.repository;
    // Created before clearing and compared afterwards, since the id is the one value
    // clearSettings() must leave in place.
    const QString id = r.getInstallationUuid(true);
    r.setPrimaryDns(QStringLiteral("9.9.9.9"));
    r.setKillSwitchEnabled(false);
    r.setRouteMode(VpnAllExceptSites);
    // This site list, and the application list set next, belong to modes that defaults() does not
    // read. If clearing missed them, only the check of the raw keys below would notice.
    r.addVpnSite(VpnAllExceptSites, QStringLiteral("example.org"), QString());
    r.setVpnApps(VpnAllApps, kApps);
    r.disableHomeAdLabel();
    QSignalSpy cleared(&r, &SecureAppSettingsRepository::settingsCleared);

    r.clearSettings();

    QCOMPARE(cleared.size(), 1);
    QCOMPARE(r.getInstallationUuid(false), id);
    // Run before the raw keys are listed, so it also shows that reading a default does not write
    // it to the store.
    checkDefaults(r);
    // The id must be the only key left, so cleared settings are removed and not overwritten with
    // their defaults.
    QCOMPARE(QSettings(tessaro::settingsFileFormat(), QSettings::UserScope, kOrg, f.app).allKeys(), QStringList{QStringLiteral("Conf/installationUuid")});
    f.reopen();
    QCOMPARE(f.repository->getInstallationUuid(false), id);
    checkDefaults(*f.repository);
}

// The endpoint in use and the stored one can differ, so this test looks at both, before and after
// a restart.
void TestSecureAppSettingsRepository::gatewayEndpoint()
{
    Fixture f(QStringLiteral("gateway"));
    const QString builtIn = SecureAppSettingsRepository::builtInGatewayEndpoint();
    QVERIFY(builtIn.startsWith(QStringLiteral("http://")) && builtIn.endsWith(QLatin1Char('/')));
    // With nothing stored, false gives the built-in address and true gives an empty string, so the
    // built-in address does not stand in for the other environment.
    QCOMPARE(f.repository->getGatewayEndpoint(false), builtIn);
    QCOMPARE(f.repository->getGatewayEndpoint(true), QString());
    QCOMPARE(f.repository->isDevGatewayEnv(true), true);

    QVERIFY(f.repository->setGatewayEndpoint(QStringLiteral("http://gw.example:80/")));
    f.reopen();
    QCOMPARE(f.repository->getGatewayEndpoint(false), QStringLiteral("http://gw.example:80/"));

    // Clearing takes effect at once and leaves the running repository without an endpoint. The
    // next start finds empty text in the store and falls back to the built-in address.
    QVERIFY(f.repository->clearGatewayEndpoint());
    QCOMPARE(f.repository->getGatewayEndpoint(false), QString());
    f.reopen();
    QCOMPARE(f.repository->getGatewayEndpoint(false), builtIn);
    // Compared as a QVariant on purpose: a missing key would give an invalid QVariant, which is
    // not equal to one holding an empty string. The key must be present and empty, even after the
    // start that fell back to the built-in address.
    QCOMPARE(f.settings->value(QStringLiteral("Conf/gatewayEndpoint")), QVariant(QString()));

    // Resetting, in contrast to clearing, writes the built-in address itself into the store.
    QVERIFY(f.repository->resetGatewayEndpoint());
    QCOMPARE(QSettings(tessaro::settingsFileFormat(), QSettings::UserScope, kOrg, f.app).value(QStringLiteral("Conf/gatewayEndpoint")).toString(), builtIn);
}

void TestSecureAppSettingsRepository::proxyUrlsNeedAName()
{
    Fixture f(QStringLiteral("proxy"));
    // The name becomes the last part of the storage key, as in Conf/proxyUrls/eu, so an empty one
    // is refused on writing and gives an empty result on reading.
    QVERIFY(!f.repository->setProxyUrls(QString(), QByteArrayLiteral("x")));
    QVERIFY(f.repository->setProxyUrls(QStringLiteral("eu"), QByteArrayLiteral("a")));
    QCOMPARE(f.repository->getProxyUrls(QString()), QByteArray());
    // The exact list shows that the refused call left no key behind. Conf/encrypted is there
    // although the test never writes it by name, so code that counts or lists keys has to expect
    // it.
    QCOMPARE(QSettings(tessaro::settingsFileFormat(), QSettings::UserScope, kOrg, f.app).allKeys(),
             (QStringList{QStringLiteral("Conf/encrypted"), QStringLiteral("Conf/proxyUrls/eu")}));
}

// The connection records resolved addresses from its own thread while the
// user edits the list: no addition may be lost.
void TestSecureAppSettingsRepository::concurrentSiteAdditionsAreAllKept()
{
    Fixture f(QStringLiteral("concurrent"));
    constexpr int perThread = 2000;
    // Each thread uses its own prefix, "vpn0" to "vpn1999" and "ui0" to "ui1999", so no two
    // additions share a host and every one must leave an entry. The fixture is captured by
    // reference because both threads have to work on the same repository.
    auto add = [&f](const QString &prefix) {
        for (int i = 0; i < perThread; ++i)
            f.repository->addVpnSite(VpnOnlyForwardSites, prefix + QString::number(i), QStringLiteral("10.0.0.1"));
    };
    std::unique_ptr<QThread> worker(QThread::create(add, QStringLiteral("vpn")));
    // Started before this thread begins its own additions, so that the two loops overlap. Run one
    // after the other they could not show a lost update.
    worker->start();
    add(QStringLiteral("ui"));
    // The worker must have finished before the list is counted. The limit of 60 seconds turns a
    // deadlock into a failed test instead of a hang.
    QVERIFY(worker->wait(60000));
    // 2 times 2000 gives 4000 entries. If an addition read the list, and the other thread stored
    // its own copy before the first was written back, one host would vanish and the count would
    // fall short.
    QCOMPARE(f.repository->getVpnSites(VpnOnlyForwardSites).size(), 2 * perThread);
}

// The entry is named after the application, not after the fixture, so it lies outside the
// fixture's own settings. The test expects it to be absent at the start and removes it again at
// the end.
void TestSecureAppSettingsRepository::autoStartOnAndOff()
{
    Fixture f(QStringLiteral("autostart"));
    const QString entry = tessaro::platform::autoStartEntryPath(QCoreApplication::applicationName());
    // Only the end of the path is checked, because the directory before it depends on the user's
    // environment.
    QVERIFY(entry.endsWith(QStringLiteral("/autostart/") + QCoreApplication::applicationName() +
                           QStringLiteral(".desktop")));
    QVERIFY(!f.repository->isAutoStart());

    QVERIFY(f.repository->setAutoStart(true));
    QVERIFY(f.repository->isAutoStart());
    QFile file(entry);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QStringList lines = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));
    // The list is searched for a whole line, so the command must be exactly the program's path
    // followed by --autostart, with nothing before or after it.
    QVERIFY(lines.contains(QStringLiteral("Exec=") + QCoreApplication::applicationFilePath() +
                           QStringLiteral(" --autostart")));

    QVERIFY(f.repository->setAutoStart(false));
    QVERIFY(!f.repository->isAutoStart());
    QVERIFY(!QFile::exists(entry));
    // Switching off what is already off counts as success, so callers need not ask isAutoStart()
    // first.
    QVERIFY(f.repository->setAutoStart(false));
}

// Runs the tests with a QCoreApplication and no GUI, which also supplies the application name and
// path that the autostart test needs. The moc include after it is required because the Q_OBJECT
// class is defined in a source file and not in a header.
QTEST_GUILESS_MAIN(TestSecureAppSettingsRepository)
#include "tst_secureappsettingsrepository.moc"
