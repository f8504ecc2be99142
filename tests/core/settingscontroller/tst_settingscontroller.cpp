// The settings controller over a real settings store (the session's keyring
// holds its key), with the servers repository, the split-tunnelling
// controllers and the application's signal wiring between them, start with
// the session through its real entry, and the service stand-in for the
// service's log switch.

#include "core/configs/apiutils.h"
#include "core/controllers/migrations.h"
#include "core/controllers/settingscontroller.h"
#include "core/ipc/ipcclient.h"
#include "core/logging/logger.h"
#include "core/settings/secureappsettingsrepository.h"
#include "core/settings/secureqsettings.h"
#include "core/settings/secureserversrepository.h"
#include "platform/autostart.h"
#include "tests/support/servicestandin.h"
#include "tests/support/testenv.h"
#include "ui/coresignalhandlers.h"
#include "vpn/splittunneling/appsplittunnelingcontroller.h"
#include "vpn/splittunneling/ipsplittunnelingcontroller.h"

#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>

#include <memory>

using tessaro::InstalledAppInfo;
using namespace tessaro::route_mode_ns;
using namespace tessaro::apps_route_mode_ns;

namespace {

// The host lies in the range reserved for documentation, so no test can name a real machine.
// backupAndRestoreRoundTrip() searches the backup for this host as text, so the two must change
// together.
const QJsonObject kServer = {{"description", "Lab"},
                             {"hostName", "192.0.2.10"},
                             {"userName", "root"},
                             {"password", "not-a-real-password"},
                             {"port", 22}};

// Asks the platform for the start entry itself, not the controller or the store, so a test notices
// when the stored switch and the session disagree. init() removes the entry under the same
// application name.
bool autoStartEntryExists()
{
    return tessaro::platform::isAutoStartEnabled(QCoreApplication::applicationName());
}

// The objects of the composition root that the settings controller meets,
// wired as in the application, over a store of their own.
struct App
{
    // Built from the store outwards, because each object takes raw pointers to those made before
    // it. The wiring comes last, when both split-tunnelling controllers and the settings
    // controller exist.
    App()
    {
        static int counter = 0;
        // The counter lives as long as the process, so each App opens a store with its own name:
        // the first uses settings1, the next settings2. That keeps one data row from reading what
        // another wrote, and gives a test with two Apps two separate stores.
        settings = std::make_unique<SecureQSettings>(QStringLiteral("QuenvarTest"),
                                                     QStringLiteral("settings%1").arg(++counter));
        appSettings = std::make_unique<SecureAppSettingsRepository>(settings.get());
        servers = std::make_unique<SecureServersRepository>(settings.get());
        sites = std::make_unique<IpSplitTunnelingController>(appSettings.get());
        apps = std::make_unique<AppSplitTunnelingController>(appSettings.get());
        controller = std::make_unique<SettingsController>(servers.get(), appSettings.get());
        CoreSignalHandlers::connectSplitTunneling(controller.get(), sites.get(), apps.get(), &wiring);
    }

    // Returns the id under which the repository keeps the server. Tests compare it with
    // serverIds() to see that the same entry survived, not just that some entry is there.
    QString addServer() { return servers->addServer(QString(), kServer, ApiUtils::getConfigType(kServer)); }

    // Text that doesn't parse gives an empty object, so a check on a value then fails on an
    // undefined one.
    QJsonObject backup() const { return QJsonDocument::fromJson(controller->backupAppConfig()).object(); }

    // Members are destroyed in reverse order: the wiring and the controller go first, the store
    // last. Nothing is therefore left holding a pointer to a repository or store that is already
    // gone; keep this order when adding a member.
    std::unique_ptr<SecureQSettings> settings;
    std::unique_ptr<SecureAppSettingsRepository> appSettings;
    std::unique_ptr<SecureServersRepository> servers;
    std::unique_ptr<IpSplitTunnelingController> sites;
    std::unique_ptr<AppSplitTunnelingController> apps;
    std::unique_ptr<SettingsController> controller;
    QObject wiring;
};

// Every signal of the settings controller, in the order they come.
struct SignalLog
{
    // Modes are written as their numbers and switches as 0 or 1, so "siteMode 2" followed by
    // "siteToggled 1" means mode 2 was announced and then the switch turned on. Sender and context
    // live in one thread, so each entry is added during the emission and the list keeps the order
    // between different signals.
    explicit SignalLog(SettingsController *controller)
    {
        QObject::connect(controller, &SettingsController::siteSplitTunnelingRouteModeChanged, &context,
                         [this](RouteMode mode) { entries << QStringLiteral("siteMode %1").arg(int(mode)); });
        QObject::connect(controller, &SettingsController::siteSplitTunnelingToggled, &context,
                         [this](bool on) { entries << QStringLiteral("siteToggled %1").arg(on); });
        QObject::connect(controller, &SettingsController::appSplitTunnelingRouteModeChanged, &context,
                         [this](AppsRouteMode mode) { entries << QStringLiteral("appMode %1").arg(int(mode)); });
        QObject::connect(controller, &SettingsController::appSplitTunnelingToggled, &context,
                         [this](bool on) { entries << QStringLiteral("appToggled %1").arg(on); });
        QObject::connect(controller, &SettingsController::appSplitTunnelingClearAppsList, &context,
                         [this] { entries << QStringLiteral("clearApps"); });
    }

    // The connections end when this object is destroyed, so the lambdas can't write to a log that
    // is gone. Being a QObject it also forbids copying the struct, which keeps their captured
    // pointer valid.
    QObject context;
    QStringList entries;
};

QByteArray json(const QJsonObject &object)
{
    return QJsonDocument(object).toJson();
}

// Empty parts are skipped because the file's closing line break would otherwise make last() an
// empty text instead of the last line written. An empty log gives an empty list, on which last()
// must not be called.
QStringList logFileLines()
{
    return Logger::getLogFile().split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

} // namespace

class TestSettingsController : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test finds these four by name: the two with TestCase in their name run once around the
    // whole run, init() and cleanup() around each test and, where there is a data table, around
    // each of its rows.
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();

    void firstStart();
    void startMinimizedNeedsAutoStart();
    void backupOfAFreshStore();
    void backupAndRestoreRoundTrip();
    // A slot ending in _data isn't a test; it fills the table for the slot of the same name
    // without the ending, which then runs once for each row.
    void restoreRefusesWhatIsNoSettings_data();
    void restoreRefusesWhatIsNoSettings();
    void restoreWritesOnlyTheBackedUpGroups();
    void restoreReadsSwitches_data();
    void restoreReadsSwitches();
    void restoreDropsForeignApplications_data();
    void restoreDropsForeignApplications();
    void restoreSetsStartWithTheSession_data();
    void restoreSetsStartWithTheSession();
    void clearAll();
    void loggingExpiry_data();
    void loggingExpiry();
    void loggingSwitch();
    void developmentGateway();
    void versionText();
    void migrationVersion_data();
    void migrationVersion();

private:
    // Shared by the whole run, so its recorded calls pile up from test to test. Take a count
    // before the action and compare with that, never with zero.
    std::unique_ptr<tessaro::test::ServiceStandIn> m_service;
};

void TestSettingsController::initTestCase()
{
    m_service = std::make_unique<tessaro::test::ServiceStandIn>();
    QVERIFY2(m_service->start(), m_service->errorOutput().constData());
}

// The start entry belongs to the session, not to an App's store, so a new App alone wouldn't clear
// it. backupOfAFreshStore(), for one, ends with the entry switched on, while other tests expect to
// begin without it.
void TestSettingsController::init()
{
    tessaro::platform::setAutoStartEnabled(QCoreApplication::applicationName(), QCoreApplication::applicationFilePath(),
                                           false);
}

// Runs even when a check has ended the test early, so a log left open by one row isn't still open
// in the next.
void TestSettingsController::cleanup()
{
    Logger::deInit();
}

void TestSettingsController::cleanupTestCase()
{
    IpcClient::ReleaseInstance();
    m_service->stop();
}

// Calls the first-run setup twice on the same store. The first call switches on start with the
// session, start minimised and connecting on start; the second must leave alone what the user has
// since switched off.
void TestSettingsController::firstStart()
{
    App app;
    app.controller->setupAutoStartOnFirstRun();
    QVERIFY(autoStartEntryExists());
    QVERIFY(app.controller->isAutoStartEnabled());
    QVERIFY(app.controller->isStartMinimizedEnabled());
    QVERIFY(app.controller->isAutoConnectEnabled());
    // This stored mark is what tells a first run from a later one.
    QVERIFY(app.appSettings->isAutostartInitialized());

    // The user's later choice stays on the next start.
    app.controller->toggleAutoStart(false);
    app.controller->toggleAutoConnect(false);
    app.controller->setupAutoStartOnFirstRun();
    QVERIFY(!autoStartEntryExists());
    // Read from the repository because the controller's isStartMinimizedEnabled() is false
    // whenever start with the session is off, whatever is stored.
    QVERIFY(!app.appSettings->isStartMinimized());
    QVERIFY(!app.controller->isAutoConnectEnabled());
}

void TestSettingsController::startMinimizedNeedsAutoStart()
{
    App app;
    // The switch is accepted and stored although it has no effect yet. Turning on start with the
    // session afterwards makes it count without a second toggle, which shows that the getter
    // combines both values.
    QVERIFY(app.controller->toggleStartMinimized(true));
    QVERIFY(!app.controller->isStartMinimizedEnabled());
    app.controller->toggleAutoStart(true);
    QVERIFY(app.controller->isStartMinimizedEnabled());
    // Switching start with the session off also switches start minimised off.
    app.controller->toggleAutoStart(false);
    QVERIFY(!app.appSettings->isStartMinimized());
}

void TestSettingsController::backupOfAFreshStore()
{
    App app;
    // The id, the read news and the saved configs are put in the store first, so that their
    // absence from the backup below shows they were left out and not merely never set. Passing
    // true creates the id if there is none.
    QVERIFY(!app.controller->getInstallationUuid(true).isEmpty());
    app.appSettings->setReadNewsIds({QStringLiteral("news-1")});
    app.appSettings->setXraySavedConfigs(QByteArrayLiteral("{}"));

    const QByteArray text = app.controller->backupAppConfig();
    QVERIFY(text.contains("\n    \"")); // indented
    const QJsonObject backup = QJsonDocument::fromJson(text).object();
    QCOMPARE(backup.value("AppPlatform"), QJsonValue("Windows"));
    // Nobody has set these four switches in this store, yet the backup must carry them with their
    // effective values.
    QCOMPARE(backup.value("Conf/autoStart"), QJsonValue(false));
    QCOMPARE(backup.value("Conf/killSwitchEnabled"), QJsonValue(true));
    QCOMPARE(backup.value("Conf/strictKillSwitchEnabled"), QJsonValue(false));
    QCOMPARE(backup.value("Conf/useTessaroDns"), QJsonValue(true));
    for (const char *key : {"Conf/installationUuid", "News/readIds", "Xray/savedConfigs"})
        QVERIFY2(!backup.contains(QLatin1String(key)), key);

    // The forced switches follow the settings.
    app.controller->toggleAutoStart(true);
    app.controller->toggleKillSwitch(false);
    app.controller->toggleStrictKillSwitch(true);
    app.controller->toggleTessaroDns(false);
    // Each of the four is now the reverse of its value above, so a backup that wrote fixed
    // defaults would fail on all of them.
    const QJsonObject changed = app.backup();
    QCOMPARE(changed.value("Conf/autoStart"), QJsonValue(true));
    QCOMPARE(changed.value("Conf/killSwitchEnabled"), QJsonValue(false));
    QCOMPARE(changed.value("Conf/strictKillSwitchEnabled"), QJsonValue(true));
    QCOMPARE(changed.value("Conf/useTessaroDns"), QJsonValue(false));
}

// The two Apps share nothing but the backup bytes, so what the target shows afterwards can only
// come from them. The modes chosen here differ from those clearAll() finds after clearing, so the
// matches can't come from defaults.
void TestSettingsController::backupAndRestoreRoundTrip()
{
    App source;
    const QString serverId = source.addServer();
    source.controller->setPrimaryDns(QStringLiteral("9.9.9.9"));
    source.sites->setRouteMode(VpnAllExceptSites);
    QVERIFY(source.sites->addSite(QStringLiteral("10.0.0.0/8")));
    source.sites->toggleSplitTunneling(true);
    // The mode is set before the application is added because each mode has a list of its own, and
    // the application goes into the list of the current one.
    source.apps->setRouteMode(VpnOnlyForwardApps);
    QVERIFY(source.apps->addApp(AppSplitTunnelingController::appFromPath(QStringLiteral("C:/Apps/browser.exe"))));
    source.apps->toggleSplitTunneling(true);
    const QByteArray backup = source.controller->backupAppConfig();
    // The servers list is in the backup as readable text.
    QVERIFY(QJsonDocument::fromJson(backup).object().value("Servers/serversList").toString().contains("192.0.2.10"));

    App target;
    // The target gets its own id before the restore. The backup carries none, and the last check
    // makes sure the restore neither replaces nor drops this one.
    const QString installationId = target.controller->getInstallationUuid(true);
    SignalLog signalLog(target.controller.get());
    QCOMPARE(target.controller->restoreAppConfigFromData(backup), tessaro::ErrorCode::NoError);
    // Applications come before sites, and the mode before the switch in each pair. Comparing the
    // whole list also shows that no "clearApps" is sent for a backup made on the same platform.
    QCOMPARE(signalLog.entries, QStringList({"appMode 1", "appToggled 1", "siteMode 2", "siteToggled 1"}));

    QCOMPARE(target.servers->serverIds(), QStringList{serverId});
    // Goes further than the id: the entry must still be readable as a self-hosted server with
    // admin access.
    QVERIFY(target.servers->selfHostedAdminServerConfig(serverId).has_value());
    QCOMPARE(target.controller->getPrimaryDns(), QStringLiteral("9.9.9.9"));
    QCOMPARE(target.sites->getRouteMode(), VpnAllExceptSites);
    QCOMPARE(target.sites->getSites(), source.sites->getSites());
    QVERIFY(target.sites->isSplitTunnelingEnabled());
    QCOMPARE(target.apps->getRouteMode(), VpnOnlyForwardApps);
    QCOMPARE(target.apps->getApps(), source.apps->getApps());
    QVERIFY(target.apps->isSplitTunnelingEnabled());
    QCOMPARE(target.controller->getInstallationUuid(false), installationId);
}

void TestSettingsController::restoreRefusesWhatIsNoSettings_data()
{
    QTest::addColumn<QByteArray>("data");
    QTest::newRow("JSON array") << QByteArray(R"([{"Conf/primaryDns": "8.8.8.8"}])");
    QTest::newRow("empty object") << QByteArray("{}");
    QTest::newRow("not JSON") << QByteArray("Conf/primaryDns=8.8.8.8\n");
    // Cut inside the word false. The DNS pair before the cut is complete, yet it must not be
    // taken.
    QTest::newRow("truncated") << QByteArray(R"({"Conf/primaryDns": "8.8.8.8", "Conf/autoStart": fal)");
    QTest::newRow("empty") << QByteArray();
    // Hostile backups: the whole backup is checked before anything is written,
    // so the settings before the servers list stay too.
    const QByteArray dns = R"("Conf/primaryDns": "8.8.8.8", )";
    // Each value is placed after a good DNS setting, giving for the first row an object with a DNS
    // text and a servers list of 42. A valid list is a text that itself holds JSON, so a plain
    // array is refused even with a host in it, and so is a text whose array holds no usable
    // server.
    for (const auto &[tag, list] : std::initializer_list<std::pair<const char *, QByteArray>>{
             {"servers list: number", "42"},
             {"servers list: object", R"({"hostName": "192.0.2.99"})"},
             {"servers list: null", "null"},
             {"servers list: empty text", R"("")"},
             {"servers list: garbage text", R"("not a list at all")"},
             {"servers list: array of texts", R"("[\"junk\", 1]")"},
             {"servers list: empty objects", R"("[{}, {}]")"},
             {"servers list: array, not text", R"([{"hostName": "192.0.2.99"}])"},
         })
        QTest::newRow(tag) << QByteArray("{" + dns + R"("Servers/serversList": )" + list + "}");
    QTest::newRow("default id that is no text") << QByteArray("{" + dns + R"("Servers/defaultServerId": 7})");
    // Group names are matched by exact case, so "conf/" doesn't count as "Conf/". With no key left
    // to restore the result is an error, not a success that did nothing.
    QTest::newRow("only keys outside the backed-up groups")
        << QByteArray(R"({"AppPlatform": "Windows", "Evil/key": "x", "conf/primaryDns": "8.8.8.8"})");
    // The padding alone is 16 * 1024 * 1024 = 16777216 bytes, so the text around it takes the
    // whole over the limit. It is well-formed and its keys are in an allowed group, which leaves
    // the size as the reason for refusal.
    QTest::newRow("larger than 16 MiB") << QByteArray("{" + dns + R"("Conf/padding": ")" +
                                                      QByteArray(16 * 1024 * 1024, 'x') + "\"}");
}

void TestSettingsController::restoreRefusesWhatIsNoSettings()
{
    QFETCH(QByteArray, data);
    App app;
    const QString serverId = app.addServer();
    app.controller->setPrimaryDns(QStringLiteral("9.9.9.9"));
    app.controller->toggleAutoStart(true);
    app.controller->toggleStartMinimized(true);
    // Taken after all the setup. The DNS server set here differs from the one in the data rows, so
    // even a single setting written by the refused restore would show in the comparison.
    const QByteArray before = app.controller->backupAppConfig();
    SignalLog signalLog(app.controller.get());

    QCOMPARE(app.controller->restoreAppConfigFromData(data), tessaro::ErrorCode::RestoreBackupInvalidError);

    // Compares bytes, which relies on equal settings always giving an identical text, key order
    // included.
    QCOMPARE(app.controller->backupAppConfig(), before);
    QCOMPARE(app.servers->serverIds(), QStringList{serverId});
    QVERIFY(autoStartEntryExists());
    QVERIFY(app.controller->isStartMinimizedEnabled());
    QVERIFY(signalLog.entries.isEmpty());

    // Nothing changed in the store itself either.
    SecureServersRepository reread(app.settings.get());
    QCOMPARE(reread.serverIds(), QStringList{serverId});
}

// Keys outside "Conf/" and "Servers/" are never taken from a file.
void TestSettingsController::restoreWritesOnlyTheBackedUpGroups()
{
    App app;
    // One key from an allowed group is enough for the restore to succeed; the others are passed
    // over without an error.
    QCOMPARE(app.controller->restoreAppConfigFromData(
                 R"({"Conf/primaryDns": "8.8.8.8", "Evil/key": "x", "News/readIds": ["1"], "AppPlatform": "Windows"})"),
             tessaro::ErrorCode::NoError);
    QCOMPARE(app.controller->getPrimaryDns(), QStringLiteral("8.8.8.8"));
    QVERIFY(!app.settings->value(QStringLiteral("Evil/key")).isValid());
    QVERIFY(!app.settings->value(QStringLiteral("News/readIds")).isValid());
    // The platform name is used during the restore to judge the application lists, but isn't kept
    // as a setting.
    QVERIFY(!app.settings->value(QStringLiteral("AppPlatform")).isValid());
}

// Only true counts as on, as a JSON value or as text in either letter case; "yes" is off. A
// missing switch is off too: it doesn't mean "keep the present value".
void TestSettingsController::restoreReadsSwitches_data()
{
    QTest::addColumn<QJsonValue>("stored");
    QTest::addColumn<bool>("enabled");
    QTest::newRow("TRUE") << QJsonValue("TRUE") << true;
    QTest::newRow("true") << QJsonValue("true") << true;
    QTest::newRow("JSON true") << QJsonValue(true) << true;
    QTest::newRow("false") << QJsonValue("false") << false;
    QTest::newRow("JSON false") << QJsonValue(false) << false;
    QTest::newRow("yes") << QJsonValue("yes") << false;
    QTest::newRow("missing") << QJsonValue(QJsonValue::Undefined) << false;
}

void TestSettingsController::restoreReadsSwitches()
{
    QFETCH(QJsonValue, stored);
    QFETCH(bool, enabled);
    App app;
    // Both switches start as the opposite of what is expected, so the restore has to change them.
    // In the "missing" row they start on, and a backup without the keys must still turn them off.
    app.apps->toggleSplitTunneling(!enabled);
    app.sites->toggleSplitTunneling(!enabled);

    QJsonObject backup = {{"Conf/appsRouteMode", 1}, {"Conf/routeMode", "2"}, {"Conf/primaryDns", "9.9.9.9"}};
    // Undefined in the table means the key is left out altogether, which is a different case from
    // a stored false.
    if (!stored.isUndefined()) {
        backup.insert("Conf/appsSplitTunnelingEnabled", stored);
        backup.insert("Conf/sitesSplitTunnelingEnabled", stored);
    }
    QCOMPARE(app.controller->restoreAppConfigFromData(json(backup)), tessaro::ErrorCode::NoError);

    QCOMPARE(app.apps->isSplitTunnelingEnabled(), enabled);
    // The stored value is checked apart from the controller's answer, since a restart would go by
    // the store.
    QCOMPARE(app.appSettings->isAppsSplitTunnelingEnabled(), enabled);
    QCOMPARE(app.sites->isSplitTunnelingEnabled(), enabled);
    // Modes come as numbers or as texts holding them.
    QCOMPARE(app.apps->getRouteMode(), VpnOnlyForwardApps);
    QCOMPARE(app.sites->getRouteMode(), VpnAllExceptSites);
    QCOMPARE(app.appSettings->getRouteMode(), VpnAllExceptSites);
}

// A backup that names no platform is taken as one of our own. The comparison is by exact case, so
// "windows" counts as foreign.
void TestSettingsController::restoreDropsForeignApplications_data()
{
    QTest::addColumn<QJsonValue>("platform");
    QTest::addColumn<bool>("kept");
    QTest::newRow("no platform") << QJsonValue(QJsonValue::Undefined) << true;
    QTest::newRow("Windows") << QJsonValue("Windows") << true;
    QTest::newRow("macOS") << QJsonValue("macOS") << false;
    QTest::newRow("windows") << QJsonValue("windows") << false;
}

void TestSettingsController::restoreDropsForeignApplications()
{
    QFETCH(QJsonValue, platform);
    QFETCH(bool, kept);
    App app;
    const QJsonArray apps = {QJsonObject{{"appName", "browser"}, {"packageName", ""}, {"appPath", "/Apps/browser"}}};
    // The same application is put in the lists of both modes while mode 1 is restored. This tells
    // emptying the current mode's list apart from emptying both.
    QJsonObject backup = {{"Conf/appsRouteMode", 1}, {"Conf/ForwardApps", apps}, {"Conf/ExceptApps", apps}};
    if (!platform.isUndefined())
        backup.insert("AppPlatform", platform);

    QCOMPARE(app.controller->restoreAppConfigFromData(json(backup)), tessaro::ErrorCode::NoError);

    const QList<InstalledAppInfo> expected =
        kept ? QList<InstalledAppInfo>{{"browser", "", "/Apps/browser"}} : QList<InstalledAppInfo>{};
    // The mode itself is restored even when its list is dropped.
    QCOMPARE(app.apps->getRouteMode(), VpnOnlyForwardApps);
    QCOMPARE(app.apps->getApps(), expected);
    QCOMPARE(app.appSettings->getVpnApps(VpnOnlyForwardApps), expected);
    // Only the list of the restored mode is emptied.
    QCOMPARE(app.appSettings->getVpnApps(VpnAllExceptApps).size(), 1);
}

void TestSettingsController::restoreSetsStartWithTheSession_data()
{
    QTest::addColumn<QJsonValue>("autoStart");
    QTest::addColumn<bool>("entry");
    QTest::newRow("missing") << QJsonValue(QJsonValue::Undefined) << false;
    QTest::newRow("false") << QJsonValue(false) << false;
    QTest::newRow("true") << QJsonValue(true) << true;
    QTest::newRow("text true") << QJsonValue("true") << true;
}

void TestSettingsController::restoreSetsStartWithTheSession()
{
    QFETCH(QJsonValue, autoStart);
    QFETCH(bool, entry);
    App app;
    // The entry starts as the opposite of the expected result, so each row needs a real change. In
    // the "missing" row it exists beforehand and must be gone afterwards.
    app.controller->toggleAutoStart(!entry);
    app.controller->toggleStartMinimized(true);

    QJsonObject backup = {{"Conf/primaryDns", "9.9.9.9"}, {"Conf/startMinimized", true}};
    if (!autoStart.isUndefined())
        backup.insert("Conf/autoStart", autoStart);
    QCOMPARE(app.controller->restoreAppConfigFromData(json(backup)), tessaro::ErrorCode::NoError);

    QCOMPARE(autoStartEntryExists(), entry);
    // The backup asks for start minimised in every row, but it only stays where start with the
    // session is on. For "false" the entry goes and the stored start-minimised switch goes with
    // it, although the backup holds true.
    QCOMPARE(app.appSettings->isStartMinimized(), entry);
    QCOMPARE(app.controller->isStartMinimizedEnabled(), entry);
}

void TestSettingsController::clearAll()
{
    App app;
    app.addServer();
    const QString installationId = app.controller->getInstallationUuid(true);
    // Switches on the start entry and start minimised, so that clearing has something to remove
    // outside the lists as well.
    app.controller->setupAutoStartOnFirstRun();
    app.sites->setRouteMode(VpnAllExceptSites);
    QVERIFY(app.sites->addSite(QStringLiteral("10.0.0.0/8")));
    app.sites->toggleSplitTunneling(true);
    app.apps->setRouteMode(VpnOnlyForwardApps);
    QVERIFY(app.apps->addApp(AppSplitTunnelingController::appFromPath(QStringLiteral("/Apps/browser"))));
    app.apps->toggleSplitTunneling(true);
    SignalLog signalLog(app.controller.get());

    app.controller->clearSettings();

    // Here sites come before applications, the reverse of the order in a restore. The cleared
    // modes differ in number: 1 is VpnOnlyForwardSites, 2 is VpnAllExceptApps.
    QCOMPARE(signalLog.entries, QStringList({"siteMode 1", "siteToggled 0", "appMode 2", "appToggled 0"}));
    QCOMPARE(app.servers->serversCount(), 0);
    // The split-tunnelling controllers took the modes and stored them.
    QCOMPARE(app.sites->getRouteMode(), VpnOnlyForwardSites);
    QCOMPARE(app.appSettings->getRouteMode(), VpnOnlyForwardSites);
    QVERIFY(app.sites->getSites().isEmpty());
    QVERIFY(!app.appSettings->isSitesSplitTunnelingEnabled());
    QCOMPARE(app.apps->getRouteMode(), VpnAllExceptApps);
    QCOMPARE(app.appSettings->getAppsRouteMode(), VpnAllExceptApps);
    QVERIFY(app.apps->getApps().isEmpty());
    QVERIFY(!app.appSettings->isAppsSplitTunnelingEnabled());
    QVERIFY(!autoStartEntryExists());
    QVERIFY(!app.appSettings->isStartMinimized());
    // The id names the installation, not the user's choices, so clearing the settings keeps it.
    QCOMPARE(app.controller->getInstallationUuid(false), installationId);

    // Cleared for good: a restarted store reads the same.
    SecureServersRepository reread(app.settings.get());
    QCOMPARE(reread.serversCount(), 0);
}

void TestSettingsController::loggingExpiry_data()
{
    QTest::addColumn<bool>("loggingOn");
    QTest::addColumn<qint64>("enabledSecondsAgo"); // -1: no date stored
    QTest::addColumn<bool>("expires");
    const qint64 day = 24 * 3600;
    QTest::newRow("on, 13 days") << true << 13 * day << false;
    // 14 days are 14 * 86400 = 1209600 seconds, and this row stores a date 1209601 seconds back.
    // Time passing during the test only adds to the age, so the row can't slip under the limit.
    QTest::newRow("on, 14 days and a second") << true << 14 * day + 1 << true;
    QTest::newRow("on, 40 days") << true << 40 * day << true;
    // Logging that is on without a known start counts as expired, so it can't run on without end.
    QTest::newRow("on, no date") << true << qint64(-1) << true;
    QTest::newRow("off, 40 days") << false << 40 * day << false;
    QTest::newRow("off, no date") << false << qint64(-1) << false;
}

void TestSettingsController::loggingExpiry()
{
    QFETCH(bool, loggingOn);
    QFETCH(qint64, enabledSecondsAgo);
    QFETCH(bool, expires);
    App app;
    // Written straight to the repository: toggleLogging() would store the present time as the
    // enable date, which would spoil the rows without a date, and would send the service a switch
    // of its own.
    app.appSettings->setSaveLogs(loggingOn);
    if (enabledSecondsAgo >= 0)
        app.appSettings->setLogEnableDate(QDateTime::currentDateTime().addSecs(-enabledSecondsAgo));

    // A log with a line in it; open only while logging is on.
    Logger::clearLogs(false);
    QVERIFY(Logger::init(false));
    // Carries the row's name, so a line left by another row can't be mistaken for this one.
    const QString marker = QStringLiteral("expiry marker %1").arg(QTest::currentDataTag());
    Logger(QStringLiteral("Test")).info() << marker;
    if (!loggingOn)
        Logger::deInit();
    QVERIFY(Logger::getLogFile().contains(marker));
    const qsizetype switchesBefore = m_service->calls(QStringLiteral("setLogsEnabled")).size();
    const qsizetype clearsBefore = m_service->calls(QStringLiteral("clearLogs")).size();
    // Created after the setup above has set the switch, so it records only what the expiry check
    // does.
    QSignalSpy saveLogs(app.appSettings.get(), &SecureAppSettingsRepository::saveLogsChanged);

    app.controller->disableLoggingIfExpired();

    // On for 13 days gives true and not false, so logging stays on; on for 40 days gives false,
    // and the rows that start off stay off.
    QCOMPARE(app.controller->isLoggingEnabled(), loggingOn && !expires);
    // Covers fresh logging and logging that was off already. An old date with logging off must
    // leave the file, the switch and the service alone, so the old lines stay readable.
    if (!expires) {
        QVERIFY(saveLogs.isEmpty());
        QVERIFY(Logger::getLogFile().contains(marker));
        QCOMPARE(m_service->calls(QStringLiteral("setLogsEnabled")).size(), switchesBefore);
        QCOMPARE(m_service->calls(QStringLiteral("clearLogs")).size(), clearsBefore);
        return;
    }
    QCOMPARE(saveLogs.size(), 1);
    QCOMPARE(saveLogs.at(0).at(0).toBool(), false);
    QVERIFY2(Logger::getLogFile().isEmpty(), qPrintable(Logger::getLogFile()));
    // Later lines stay out of the file.
    Logger(QStringLiteral("Test")).info() << "after expiry";
    QVERIFY(Logger::getLogFile().isEmpty());
    // The service was told to stop logging and to empty its log.
    QVERIFY(m_service->waitForCalls(QStringLiteral("setLogsEnabled"), int(switchesBefore) + 1));
    // The number is the total since the start of the run, not the calls still to come: with three
    // recorded before, this waits for the fourth.
    QVERIFY(m_service->waitForCalls(QStringLiteral("clearLogs"), int(clearsBefore) + 1));
    QCOMPARE(m_service->calls(QStringLiteral("setLogsEnabled")).last().value("args").toArray(), QJsonArray{false});
}

void TestSettingsController::loggingSwitch()
{
    App app;
    Logger::clearLogs(false);
    const qsizetype switchesBefore = m_service->calls(QStringLiteral("setLogsEnabled")).size();
    // The second of slack allows for a stored date without its fraction: enabled at 10.7 s and
    // kept as 10 s, it would otherwise seem to lie before the switch was thrown.
    const QDateTime before = QDateTime::currentDateTime().addSecs(-1);

    app.controller->toggleLogging(true);
    QVERIFY(app.controller->isLoggingEnabled());
    const QDateTime enabledAt = app.appSettings->getLogEnableDate();
    QVERIFY(enabledAt.isValid() && enabledAt >= before && enabledAt <= QDateTime::currentDateTime());
    Logger(QStringLiteral("Test")).info() << "while on";
    // Only the end of the line is compared, since the logger puts its own text before the name and
    // the message.
    QVERIFY(logFileLines().last().endsWith(QStringLiteral("Test : while on")));
    // Freshly enabled logging does not expire.
    app.controller->disableLoggingIfExpired();
    QVERIFY(app.controller->isLoggingEnabled());

    app.controller->toggleLogging(false);
    QVERIFY(!app.controller->isLoggingEnabled());
    Logger(QStringLiteral("Test")).info() << "while off";
    QVERIFY(!Logger::getLogFile().contains(QStringLiteral("while off")));
    // Switching off stops new lines but keeps the old ones, unlike an expiry, which empties the
    // file as well.
    QVERIFY(Logger::getLogFile().contains(QStringLiteral("while on")));

    // Two calls are due, one for on and one for off; the expiry check between them must add none.
    // mid() then drops the calls of earlier tests, so the first two entries belong to this one.
    QVERIFY(m_service->waitForCalls(QStringLiteral("setLogsEnabled"), int(switchesBefore) + 2));
    const QList<QJsonObject> switches = m_service->calls(QStringLiteral("setLogsEnabled")).mid(switchesBefore);
    QCOMPARE(switches.at(0).value("args").toArray(), QJsonArray{true});
    QCOMPARE(switches.at(1).value("args").toArray(), QJsonArray{false});

    // Clearing empties the application log and asks the service to empty its own.
    const qsizetype clearsBefore = m_service->calls(QStringLiteral("clearLogs")).size();
    app.controller->clearLogs();
    QVERIFY(Logger::getLogFile().isEmpty());
    QVERIFY(m_service->waitForCalls(QStringLiteral("clearLogs"), int(clearsBefore) + 1));
}

void TestSettingsController::developmentGateway()
{
    App app;
    QVERIFY(!app.controller->isDevModeEnabled());
    const QString builtIn = SecureAppSettingsRepository::builtInGatewayEndpoint();
    QCOMPARE(app.controller->getGatewayEndpoint(), builtIn);

    app.controller->toggleDevGatewayEnv(true);
    QVERIFY(app.controller->isDevGatewayEnv());
    QCOMPARE(app.controller->getGatewayEndpoint(), QStringLiteral("Dev endpoint"));
    // While the switch is on, the controller shows a fixed label and the repository answers this
    // call with an empty text. Switching back must bring the built-in endpoint to both, with no
    // leftover of the development one.
    QCOMPARE(app.appSettings->getGatewayEndpoint(false), QString());

    // The development mode of a run starts from the stored switch.
    SettingsController restarted(app.servers.get(), app.appSettings.get());
    QVERIFY(restarted.isDevModeEnabled());

    app.controller->toggleDevGatewayEnv(false);
    QCOMPARE(app.controller->getGatewayEndpoint(), builtIn);
    QCOMPARE(app.appSettings->getGatewayEndpoint(false), builtIn);

    // The link works one way: a stored gateway switch starts a run in development mode, but
    // enabling that mode leaves the gateway switch off.
    app.controller->enableDevMode();
    QVERIFY(app.controller->isDevModeEnabled());
    QVERIFY(!app.controller->isDevGatewayEnv());
}

void TestSettingsController::versionText()
{
    App app;
    // Four numbers, then in brackets a build date and seven hexadecimal digits. The date has the
    // form of the compiler's __DATE__, which pads a one-digit day with a space, hence the space
    // allowed before the second digit.
    static const QRegularExpression pattern(
        QStringLiteral(R"(^\d+\.\d+\.\d+\.\d+ \((Jan|Feb|Mar|Apr|May|Jun|Jul|Aug|Sep|Oct|Nov|Dec) [ \d]\d \d{4}, )"
                       R"([0-9a-f]{7}\)$)"));
    QVERIFY2(pattern.match(app.controller->getAppVersion()).hasMatch(), qPrintable(app.controller->getAppVersion()));
}

void TestSettingsController::migrationVersion_data()
{
    QTest::addColumn<QString>("version");
    QTest::addColumn<QList<int>>("numbers");
    QTest::newRow("three parts") << "5.0.0" << QList<int>{5, 0, 0, 0};
    QTest::newRow("four parts") << "4.8.1.7" << QList<int>{4, 8, 1, 7};
    // Fewer than three parts give zeros throughout, even for the parts that are there.
    QTest::newRow("two parts") << "4.8" << QList<int>{0, 0, 0, 0};
    // The fourth number is read only when there are exactly four parts, so here the build is 0 and
    // not 4.
    QTest::newRow("five parts") << "1.2.3.4.5" << QList<int>{1, 2, 3, 0};
    // Splits into "a", an empty part and "3". What isn't a number becomes 0, and the empty part
    // keeps its place, so 3 is still the patch number.
    QTest::newRow("no numbers") << "a..3" << QList<int>{0, 0, 3, 0};
}

void TestSettingsController::migrationVersion()
{
    QFETCH(QString, version);
    QFETCH(QList<int>, numbers);
    const Migrations migrations(version);
    // The extra brackets keep the commas inside the braces from being read as separate arguments
    // of the macro.
    QCOMPARE((QList<int>{migrations.majorVersion(), migrations.minorVersion(), migrations.patchVersion(),
                         migrations.buildVersion()}),
             numbers);

    // Without an argument the version is the application's own, so the number expected below has
    // to be raised with the next major version.
    const Migrations current;
    QCOMPARE(current.majorVersion(), 5);
}

// Starts a QCoreApplication without any window system, which also provides the application name
// used for the start entry. The moc file is included after the class because a class with Q_OBJECT
// declared in a .cpp file needs its generated code in the same unit.
QTEST_GUILESS_MAIN(TestSettingsController)
#include "tst_settingscontroller.moc"
