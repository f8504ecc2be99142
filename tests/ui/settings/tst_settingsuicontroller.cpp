// The settings UI controller over the real settings store (its key in the
// session's keyring), with the servers repository, the settings controller
// and the language controller wired as the application wires them.

#include "core/configs/apiutils.h"
#include "core/controllers/serverscontroller.h"
#include "core/controllers/settingscontroller.h"
#include "core/settings/secureappsettingsrepository.h"
#include "core/settings/secureqsettings.h"
#include "core/settings/secureserversrepository.h"
#include "tests/support/settingsstorefixture.h"
#include "tests/support/testenv.h"
#include "ui/controllers/languageuicontroller.h"
#include "ui/controllers/settingsuicontroller.h"
#include "ui/models/languagemodel.h"

#include <QFile>
#include <QJsonObject>
#include <QSignalSpy>
#include <QTest>

#include <memory>

#include <sys/stat.h>

namespace {

// The address is from a range reserved for documentation, so it belongs to no real host. The port
// is a JSON number here, not a string.
const QJsonObject kServer = {{"description", "Lab"},
                             {"hostName", "192.0.2.10"},
                             {"userName", "root"},
                             {"password", "not-a-real-password"},
                             {"port", 22}};

// The objects of the composition root that the settings UI controller
// meets, over a store of their own.
struct App
{
    // Builds the objects in the order of their needs, each from raw pointers to those made before
    // it. A line moved up would pass on a null pointer, because the unique_ptr it reads is still
    // empty.
    App()
    {
        // The count gives each App an application name of its own, "settingsui1", "settingsui2"
        // and so on, so what one test stores isn't read by another.
        static int counter = 0;
        settings = std::make_unique<SecureQSettings>(tessaro::test::kTestOrganization,
                                                     QStringLiteral("settingsui%1").arg(++counter));
        appSettings = std::make_unique<SecureAppSettingsRepository>(settings.get());
        servers = std::make_unique<SecureServersRepository>(settings.get());
        serversController = std::make_unique<ServersController>(servers.get(), appSettings.get());
        controller = std::make_unique<SettingsController>(servers.get(), appSettings.get());
        ui = std::make_unique<SettingsUiController>(controller.get(), serversController.get());
        language = std::make_unique<LanguageUiController>(controller.get(), &languages);
        // The language wiring of the application.
        QObject::connect(ui.get(), &SettingsUiController::resetLanguageToSystem, language.get(),
                         [this] { language->changeLanguage(language->getSystemLanguageEnum()); });
        // Connected after the language wiring, and slots run in the order of their connections.
        // When resetLanguageToSystem is noted in the list, the language has therefore already been
        // changed.
        recordSignals();
    }

    // The config type is derived from the same JSON that is stored, so the two can't drift apart.
    // The returned id is needed to remove the server again.
    QString addServer() { return servers->addServer(QString(), kServer, ApiUtils::getConfigType(kServer)); }

    // Every change signal of the UI controller, in the order they come.
    void recordSignals()
    {
        // The UI controller is both sender and context, so the recording ends with it. The three
        // helpers differ by what the signal carries: plain notes the name alone, flag adds a bool
        // and text adds a string.
        SettingsUiController *c = ui.get();
        const auto plain = [this, c](auto signal, const char *name) {
            QObject::connect(c, signal, c, [this, name] { seen << QString::fromLatin1(name); });
        };
        // The bool is written as a number, so tessaroDnsToggled with true is recorded as
        // "tessaroDnsToggled(1)". The expected lists in the tests rely on this form.
        const auto flag = [this, c](auto signal, const char *name) {
            QObject::connect(c, signal, c,
                             [this, name](bool on) { seen << QStringLiteral("%1(%2)").arg(QLatin1String(name)).arg(on); });
        };
        // Name and value go into one arg() call, which fills both places in a single pass. A value
        // that itself contains "%1" would be kept as it is.
        const auto text = [this, c](auto signal, const char *name) {
            QObject::connect(c, signal, c, [this, name](const QString &value) {
                seen << QStringLiteral("%1(%2)").arg(QLatin1String(name), value);
            });
        };
        plain(&SettingsUiController::primaryDnsChanged, "primaryDnsChanged");
        plain(&SettingsUiController::secondaryDnsChanged, "secondaryDnsChanged");
        plain(&SettingsUiController::loggingStateChanged, "loggingStateChanged");
        plain(&SettingsUiController::killSwitchEnabledChanged, "killSwitchEnabledChanged");
        flag(&SettingsUiController::strictKillSwitchEnabledChanged, "strictKillSwitchEnabledChanged");
        plain(&SettingsUiController::restoreBackupFinished, "restoreBackupFinished");
        text(&SettingsUiController::changeSettingsFinished, "changeSettingsFinished");
        // Error codes are recorded by number, as in "errorOccurred(1200)", so the tests compare
        // them as plain text.
        QObject::connect(c, &SettingsUiController::errorOccurred, c, [this](tessaro::ErrorCode code) {
            seen << QStringLiteral("errorOccurred(%1)").arg(int(code));
        });
        flag(&SettingsUiController::tessaroDnsToggled, "tessaroDnsToggled");
        plain(&SettingsUiController::appLanguageChanged, "appLanguageChanged");
        plain(&SettingsUiController::resetLanguageToSystem, "resetLanguageToSystem");
        plain(&SettingsUiController::devModeEnabled, "devModeEnabled");
        text(&SettingsUiController::gatewayEndpointChanged, "gatewayEndpointChanged");
        flag(&SettingsUiController::devGatewayEnvChanged, "devGatewayEnvChanged");
        flag(&SettingsUiController::isHomeAdLabelVisibleChanged, "isHomeAdLabelVisibleChanged");
        plain(&SettingsUiController::autoStartChanged, "autoStartChanged");
        plain(&SettingsUiController::startMinimizedChanged, "startMinimizedChanged");
        plain(&SettingsUiController::autoConnectChanged, "autoConnectChanged");
        plain(&SettingsUiController::newsNotificationsEnabledChanged, "newsNotificationsEnabledChanged");
        plain(&SettingsUiController::screenshotsEnabledChanged, "screenshotsEnabledChanged");
    }

    // Hands over the recorded signals and empties the list, so each comparison covers exactly what
    // came since the last call. An unexpected extra signal fails a test as surely as a missing
    // one.
    QStringList take()
    {
        const QStringList list = seen;
        seen.clear();
        return list;
    }

    // A restore from a file: the file is read off the GUI thread, and the
    // outcome's signals come when it has been read.
    QStringList restore(const QString &fileName)
    {
        // The wait below ends as soon as the list isn't empty, so signals left from earlier steps
        // would end it before the file has been read.
        take();
        ui->restoreAppConfig(fileName);
        // The outcome arrives through the event loop, which qWaitFor keeps running for up to ten
        // seconds. If nothing comes, the text "no outcome" shows up in the failed comparison
        // instead of a test that hangs.
        if (!QTest::qWaitFor([this] { return !seen.isEmpty(); }, 10000))
            return {QStringLiteral("no outcome")};
        // The signals of one outcome come together.
        QCoreApplication::processEvents();
        return take();
    }

    // Destroyed from the bottom up, so each object goes before those it holds pointers to: the UI
    // controller before the two controllers it uses, and those before the repositories and the
    // store.
    std::unique_ptr<SecureQSettings> settings;
    std::unique_ptr<SecureAppSettingsRepository> appSettings;
    std::unique_ptr<SecureServersRepository> servers;
    std::unique_ptr<ServersController> serversController;
    std::unique_ptr<SettingsController> controller;
    std::unique_ptr<SettingsUiController> ui;
    // Held by value and therefore ready before the constructor body runs, where the language
    // controller takes its address. It stands above that controller, so it also outlives it.
    LanguageModel languages;
    std::unique_ptr<LanguageUiController> language;
    QStringList seen;
};

QString scratchFile(const QString &name)
{
    return tessaro::test::scratchDir() + QLatin1Char('/') + name;
}

} // namespace

// Each test function builds an App with an empty store of its own. Most checks compare the full
// list of recorded signals, so they fix the order of the signals and not only their presence.
class TestSettingsUiController : public QObject
{
    Q_OBJECT

private slots:
    void switchSignals();
    void killSwitchSignals();
    void gatewaySignals();
    void backupAndRestore();
    void restoreFromUnopenableFile();
    void restoreFromPipeOrDevice_data();
    void restoreFromPipeOrDevice();
    void restoreInvalidBackup_data();
    void restoreInvalidBackup();
    void clearSettingsResetsLanguage();
    void fixedAnswers();
};

// Goes through the switches one at a time and checks two things for each: which signals it emits,
// and that the getter gives the new value afterwards.
void TestSettingsUiController::switchSignals()
{
    App app;
    app.ui->toggleTessaroDns(false);
    QCOMPARE(app.take(), QStringList{"tessaroDnsToggled(0)"});
    QVERIFY(!app.ui->isTessaroDnsEnabled());
    app.ui->toggleTessaroDns(true);
    QCOMPARE(app.take(), QStringList{"tessaroDnsToggled(1)"});

    // Written through the property system, the way a page writes it, whereas the secondary DNS
    // below uses the setter directly. Both ways must store the value and notify.
    app.ui->setProperty("primaryDns", QStringLiteral("9.9.9.9"));
    QCOMPARE(app.take(), QStringList{"primaryDnsChanged"});
    QCOMPARE(app.ui->getPrimaryDns(), QStringLiteral("9.9.9.9"));
    app.ui->setSecondaryDns(QStringLiteral("149.112.112.112"));
    QCOMPARE(app.take(), QStringList{"secondaryDnsChanged"});
    QCOMPARE(app.ui->getSecondaryDns(), QStringLiteral("149.112.112.112"));

    app.ui->toggleLogging(false);
    QCOMPARE(app.take(), QStringList{"loggingStateChanged"});
    QVERIFY(!app.ui->isLoggingEnabled());

    // Three switches are flipped before the list is read, so the expected list also proves that
    // each emits just its own signal.
    app.ui->toggleAutoConnect(true);
    app.ui->toggleNewsNotificationsEnabled(false);
    app.ui->toggleScreenshotsEnabled(false);
    // Each switch notifies its property, which the pages bind to.
    QCOMPARE(app.take(),
             (QStringList{"autoConnectChanged", "newsNotificationsEnabledChanged", "screenshotsEnabledChanged"}));
    QVERIFY(app.ui->isAutoConnectEnabled());
    QVERIFY(!app.ui->isNewsNotificationsEnabled());
    QVERIFY(!app.ui->isScreenshotsEnabled());
    // Reads the same switches by property name. A getter can be right while the property the pages
    // bind to is missing or misnamed, and property() would then give an invalid value that reads
    // as false.
    QCOMPARE(app.ui->property("autoConnectEnabled").toBool(), true);
    QCOMPARE(app.ui->property("newsNotificationsEnabled").toBool(), false);
    QCOMPARE(app.ui->property("screenshotsEnabled").toBool(), false);
    QCOMPARE(app.ui->property("tessaroDnsEnabled").toBool(), true);

    // Start-minimized depends on autostart, so a change of autostart notifies both properties.
    app.ui->toggleAutoStart(true);
    QCOMPARE(app.take(), (QStringList{"autoStartChanged", "startMinimizedChanged"}));
    QVERIFY(app.ui->isAutoStartEnabled());
    app.ui->toggleStartMinimized(true);
    QCOMPARE(app.take(), QStringList{"startMinimizedChanged"});
    QVERIFY(app.ui->isStartMinimizedEnabled());
    // Start-minimized was on before this call. Switching autostart off takes it down as well,
    // which is why its getter is false below although nobody switched it off directly.
    app.ui->toggleAutoStart(false);
    QCOMPARE(app.take(), (QStringList{"autoStartChanged", "startMinimizedChanged"}));
    QVERIFY(!app.ui->isStartMinimizedEnabled());

    app.ui->enableDevMode();
    QCOMPARE(app.take(), QStringList{"devModeEnabled"});
    QVERIFY(app.ui->isDevModeEnabled());

    // The call hides the label, so the signal carries the new visibility, 0.
    app.ui->disableHomeAdLabel();
    QCOMPARE(app.take(), QStringList{"isHomeAdLabelVisibleChanged(0)"});
    QVERIFY(!app.ui->isHomeAdLabelVisible());
}

// The strict switch is stored separately from the main one. What toggleKillSwitch() reports for it
// is the stored value when the main switch goes on, and 0 when it goes off.
void TestSettingsUiController::killSwitchSignals()
{
    App app;
    app.ui->toggleStrictKillSwitch(true);
    QCOMPARE(app.take(), QStringList{"strictKillSwitchEnabledChanged(1)"});
    // Strict was stored as on a moment ago, so switching the main one on reports it with 1.
    app.ui->toggleKillSwitch(true);
    QCOMPARE(app.take(), (QStringList{"killSwitchEnabledChanged", "strictKillSwitchEnabledChanged(1)"}));
    // Off also reports the strict switch off, though it stays stored on.
    app.ui->toggleKillSwitch(false);
    QCOMPARE(app.take(), (QStringList{"killSwitchEnabledChanged", "strictKillSwitchEnabledChanged(0)"}));
    QVERIFY(!app.ui->isKillSwitchEnabled());
    QVERIFY(app.ui->isStrictKillSwitchEnabled());
    // Now the stored strict value is off. Switching the main one on must report 0, which shows
    // that the 1 seen earlier came from the store and isn't a fixed answer.
    app.ui->toggleStrictKillSwitch(false);
    app.ui->toggleKillSwitch(true);
    app.take();
    // The switch is already on here, and both signals still come: the call notifies without
    // checking for a change.
    app.ui->toggleKillSwitch(true);
    QCOMPARE(app.take(), (QStringList{"killSwitchEnabledChanged", "strictKillSwitchEnabledChanged(0)"}));
}

void TestSettingsUiController::gatewaySignals()
{
    App app;
    // Read before anything is overridden, since the reset below must bring back exactly this
    // endpoint.
    const QString builtIn = app.ui->getGatewayEndpoint();
    const QString endpoint = QStringLiteral("https://gateway.example.net/");
    app.ui->setGatewayEndpoint(endpoint);
    QCOMPARE(app.take(), QStringList{"gatewayEndpointChanged(" + endpoint + ")"});
    QCOMPARE(app.ui->getGatewayEndpoint(), endpoint);
    app.ui->resetGatewayEndpoint();
    QCOMPARE(app.take(), QStringList{"gatewayEndpointChanged(" + builtIn + ")"});
    // The environment decides which endpoint is in use, so the endpoint is reported first and the
    // flag after it. The expected text reads the endpoint after the switch, so no development
    // address has to be written here.
    app.ui->toggleDevGatewayEnv(true);
    QCOMPARE(app.take(), (QStringList{"gatewayEndpointChanged(" + app.ui->getGatewayEndpoint() + ")",
                                      "devGatewayEnvChanged(1)"}));
    QVERIFY(app.ui->isDevGatewayEnv());

    // A controller made while the development gateway is on shows the
    // development switches for the run.
    SettingsController settings(app.servers.get(), app.appSettings.get());
    // A second UI controller over the same repositories stands for a new start of the application.
    // Nobody calls enableDevMode() on it; the stored gateway flag alone makes it show the
    // development switches.
    SettingsUiController again(&settings, app.serversController.get());
    QVERIFY(again.isDevModeEnabled());
    app.ui->toggleDevGatewayEnv(false);
}

// Stores known values, backs them up, changes each of them and restores. The values differ between
// the two steps, so a restore that did nothing could not pass.
void TestSettingsUiController::backupAndRestore()
{
    App app;
    const QString server = app.addServer();
    QVERIFY(!server.isEmpty());
    QVERIFY(app.controller->setAppLanguage(QLocale(QLocale::Russian)));
    app.ui->toggleTessaroDns(false);
    app.ui->setPrimaryDns(QStringLiteral("9.9.9.9"));
    // Drops the signals of the preparation, so the empty list expected after the backups speaks
    // for the backups alone.
    app.take();

    const QString file = scratchFile(QStringLiteral("backup.backup"));
    QVERIFY(app.ui->backupAppConfig(file));
    QVERIFY(QFile::exists(file));
    // A folder that does not exist: the save is reported as failed.
    QVERIFY(!app.ui->backupAppConfig(scratchFile(QStringLiteral("missing-folder/backup.backup"))));
    // QFile::permissions() also sets bits for the current user beside those of owner, group and
    // others. The mask keeps the nine classic bits, without which the comparison would fail on a
    // correct file.
    const QFile::Permissions all = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup
                                   | QFile::WriteGroup | QFile::ExeGroup | QFile::ReadOther | QFile::WriteOther
                                   | QFile::ExeOther;
    // Only the owner may read and write the file, mode 0600, because it holds the stored servers.
    QCOMPARE(QFile::permissions(file) & all, QFile::ReadOwner | QFile::WriteOwner);
    // A backup reports through its return value alone: neither the one that worked nor the one
    // that failed has emitted a signal.
    QCOMPARE(app.take(), QStringList());

    // Change everything the backup holds, then restore it.
    QVERIFY(app.controller->setAppLanguage(QLocale(QLocale::English)));
    app.ui->toggleTessaroDns(true);
    app.ui->setPrimaryDns(QStringLiteral("1.1.1.1"));
    // With the server removed the count is 0, so the count of 1 at the end can only come from the
    // backup.
    QVERIFY(app.servers->removeServer(server));
    app.take();

    // Language and DNS are reported before restoreBackupFinished, and the five switches the pages
    // bind to are notified after it, because their stored values may have been replaced.
    QCOMPARE(app.restore(file), (QStringList{"appLanguageChanged", "tessaroDnsToggled(0)", "restoreBackupFinished",
                                             "autoStartChanged", "startMinimizedChanged", "autoConnectChanged",
                                             "newsNotificationsEnabledChanged", "screenshotsEnabledChanged"}));
    QCOMPARE(app.controller->getAppLanguage().language(), QLocale::Russian);
    QVERIFY(!app.ui->isTessaroDnsEnabled());
    QCOMPARE(app.ui->getPrimaryDns(), QStringLiteral("9.9.9.9"));
    QCOMPARE(app.servers->serversCount(), 1);
}

void TestSettingsUiController::restoreFromUnopenableFile()
{
    App app;
    // A path that doesn't exist and a path that is a folder give the same code, and no other
    // signal comes with it.
    QCOMPARE(app.restore(scratchFile(QStringLiteral("no-such-backup"))), QStringList{"errorOccurred(1200)"});
    // A folder cannot be read as a backup either.
    QCOMPARE(app.restore(tessaro::test::scratchDir()), QStringList{"errorOccurred(1200)"});
}

void TestSettingsUiController::restoreFromPipeOrDevice_data()
{
    QTest::addColumn<QString>("fileName");
    // A pipe nobody writes to: opening it would wait for a writer for ever.
    const QString fifo = scratchFile(QStringLiteral("backup-fifo"));
    // mkfifo fails if the name already exists, for instance after a run that stopped before its
    // cleanup, so a leftover is removed first.
    QFile::remove(fifo);
    QCOMPARE(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    QTest::newRow("fifo") << fifo;
    // A device without an end: reading it would grow the process until it
    // runs out of memory.
    QTest::newRow("/dev/zero") << QStringLiteral("/dev/zero");
}

// Only regular files are read as backups; the window never waits for one.
void TestSettingsUiController::restoreFromPipeOrDevice()
{
    QFETCH(QString, fileName);
    App app;
    app.ui->setPrimaryDns(QStringLiteral("9.9.9.9"));
    // The backup bytes serve as a snapshot of the settings. Comparing them again after the refused
    // restore shows that nothing the backup covers was touched.
    const QByteArray before = app.controller->backupAppConfig();
    // If the file were opened after all, the pipe would keep the reader waiting and this would
    // fail with "no outcome" after ten seconds.
    QCOMPARE(app.restore(fileName), QStringList{"errorOccurred(1200)"});
    QCOMPARE(app.controller->backupAppConfig(), before);
    // Runs for both rows. In the second the pipe is already gone, and remove() merely returns
    // false, which nobody checks.
    QFile::remove(scratchFile(QStringLiteral("backup-fifo")));
}

// The rows fail at different depths: the first two aren't JSON at all, "{}" is valid JSON with
// nothing in it, and "[1, 2]" is valid but not an object. Parsing without an error is therefore
// not enough for a restore.
void TestSettingsUiController::restoreInvalidBackup_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::newRow("empty") << QByteArray();
    QTest::newRow("not json") << QByteArray("this is no backup");
    QTest::newRow("empty object") << QByteArray("{}");
    QTest::newRow("array") << QByteArray("[1, 2]");
}

// Tries the same bad content in two ways, from a file and as data. Both must report the same code
// and leave the settings and the server in place.
void TestSettingsUiController::restoreInvalidBackup()
{
    QFETCH(QByteArray, content);
    App app;
    app.addServer();
    app.ui->setPrimaryDns(QStringLiteral("9.9.9.9"));
    app.take();
    const QByteArray before = app.controller->backupAppConfig();

    const QString file = scratchFile(QStringLiteral("invalid.backup"));
    QFile out(file);
    // The rows share one file name, so old content must go. Without truncation, "{}" written over
    // "this is no backup" would leave "{}is is no backup", which is a different case.
    QVERIFY(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
    out.write(content);
    // Closing writes out the buffered bytes before the restore opens the file by its name.
    out.close();
    // A different code from the 1200 of a file that can't be read: here the file was read and its
    // content refused.
    QCOMPARE(app.restore(file), QStringList{"errorOccurred(904)"});
    QCOMPARE(app.controller->backupAppConfig(), before);

    // No file has to be read here, so the signal comes during the call and take() can follow
    // without waiting.
    app.ui->restoreAppConfigFromData(content);
    QCOMPARE(app.take(), QStringList{"errorOccurred(904)"});
    QCOMPARE(app.servers->serversCount(), 1);
}

// Covers the chain from the UI controller's resetLanguageToSystem through the wiring in App to the
// language controller, which stores the system language in place of the German set first.
void TestSettingsUiController::clearSettingsResetsLanguage()
{
    App app;
    QVERIFY(app.controller->setAppLanguage(QLocale(QLocale::German)));
    app.take();
    // Listens to the repository instead of the UI controller, so it sees that the language was
    // really stored. It is made after German was set and counts only what clearing causes.
    QSignalSpy languageChanged(app.appSettings.get(), &SecureAppSettingsRepository::appLanguageChanged);
    app.ui->clearSettings();
    // The switches notify first, then the language is reset, and the message for the user comes
    // last, when the rest is done.
    QCOMPARE(app.take(), (QStringList{"autoStartChanged", "startMinimizedChanged", "autoConnectChanged",
                                      "newsNotificationsEnabledChanged", "screenshotsEnabledChanged",
                                      "resetLanguageToSystem",
                                      "changeSettingsFinished(All settings have been reset to default values)"}));
    QVERIFY(languageChanged.size() >= 1);
    // The system language of the test machine isn't known and may not be one the application
    // offers. The expected value is therefore worked out with the same mapping, and the check
    // after it makes sure that the stored locale has the language of the mapped entry.
    QCOMPARE(LanguageSettings::fromLocale(app.controller->getAppLanguage()),
             LanguageSettings::fromLocale(QLocale::system()));
    QCOMPARE(app.controller->getAppLanguage().language(),
             LanguageSettings::localeLanguage(LanguageSettings::fromLocale(QLocale::system())));
}

// Answers that don't depend on any step of the test. The installation id is the one with state: it
// must exist in a fresh store, and a second read must give the same id instead of a new one.
void TestSettingsUiController::fixedAnswers()
{
    App app;
    QVERIFY(!app.ui->isCameraPresent());
    QVERIFY(!app.ui->isOnTv());
    QVERIFY(app.ui->isNotificationPermissionGranted());
    const QString id = app.ui->getInstallationUuid();
    QVERIFY(!id.isEmpty());
    QCOMPARE(app.ui->getInstallationUuid(), id);
    QCOMPARE(app.ui->getAppVersion(), app.controller->getAppVersion());
}

// The application object that this main() creates is needed by App::restore(), which waits in the
// event loop for its signals.
QTEST_MAIN(TestSettingsUiController)
#include "tst_settingsuicontroller.moc"
