// The split-tunnelling and allowed-DNS UI controllers over the core list
// controllers on a real settings store (its key in an in-memory keyring),
// with the models the pages show; the installed-applications model over
// .desktop files in folders of this test.

#include "core/logging/logger.h"
#include "core/settings/secureappsettingsrepository.h"
#include "platform/apps/installedapps.h"
#include "tests/support/settingsstorefixture.h"
#include "tests/support/testenv.h"
#include "ui/controllers/alloweddnsuicontroller.h"
#include "ui/controllers/appsplittunnelinguicontroller.h"
#include "ui/controllers/ipsplittunnelinguicontroller.h"
#include "ui/models/alloweddnsmodel.h"
#include "ui/models/appsplittunnelingmodel.h"
#include "ui/models/installedappsmodel.h"
#include "ui/models/ipsplittunnelingmodel.h"
#include "vpn/splittunneling/alloweddnscontroller.h"
#include "vpn/splittunneling/appsplittunnelingcontroller.h"
#include "vpn/splittunneling/ipsplittunnelingcontroller.h"

#include <QAbstractItemModelTester>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using Fixture = tessaro::test::SettingsStoreFixture<SecureAppSettingsRepository>;

namespace {

// The tests act on a UI controller the way a page would and compare what it leaves behind: the
// messages it sent, the rows of its model, and what the settings store holds. Sites, Apps and Dns
// each build that chain afresh, from store to core controller to UI controller and model, and
// record the messages as text. Tests clear the recorded messages after preparing a list, so that
// only the step under test is compared. This counter goes into the store names, so each fixture of
// a run gets a name of its own.
int g_store = 0;

// Every message of a UI controller, as "finished: text" or "error: text".
template <typename Controller>
QStringList *recordMessages(Controller *controller, QStringList *messages)
{
    // The controller is also the context object, so the connection ends with it. The lambda keeps
    // the bare list pointer, so the list must exist whenever the controller emits.
    QObject::connect(controller, &Controller::finished, controller,
                     [messages](const QString &text) { messages->append(QStringLiteral("finished: ") + text); });
    QObject::connect(controller, &Controller::errorOccurred, controller,
                     [messages](const QString &text) { messages->append(QStringLiteral("error: ") + text); });
    return messages;
}

// Turns column 0 of a model into text for one role, in display order, so a comparison also checks
// the order of the rows.
QStringList column(const QAbstractItemModel &model, int role)
{
    QStringList values;
    for (int row = 0; row < model.rowCount(); ++row)
        values << model.index(row, 0).data(role).toString();
    return values;
}

// True only if the file opened and took every byte. An existing file of that name is overwritten.
bool writeFile(const QString &path, const QByteArray &data)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(data) == data.size();
}

// A JSON text padded with blanks to exactly size bytes.
QByteArray padded(const QByteArray &json, qsizetype size)
{
    // Blanks after a JSON value are legal, so the padded text parses like the original and only
    // its size differs. The size must not be below that of the JSON.
    return json + QByteArray(size - json.size(), ' ');
}

// The site controllers on a store of their own. Members are built in the order declared and
// destroyed in reverse, so the UI controller goes before the core controller and the model it
// points to, and the core controller before the store. Keep that order when adding members.
struct Sites
{
    // The counter is raised before use, and the three fixture types share it, so numbers are not
    // repeated between them.
    Sites() : store(QStringLiteral("ipsplitui%1").arg(++g_store))
    {
        core = std::make_unique<IpSplitTunnelingController>(store.repository.get());
        ui = std::make_unique<IpSplitTunnelingUiController>(core.get(), &model);
        // Connected last, so the list holds nothing the controller may have sent while being
        // constructed.
        recordMessages(ui.get(), &messages);
    }
    Fixture store;
    IpSplitTunnelingModel model;
    // Attached before the controllers exist, so the first filling of the model is checked as well.
    QAbstractItemModelTester tester{&model, QAbstractItemModelTester::FailureReportingMode::QtTest};
    std::unique_ptr<IpSplitTunnelingController> core;
    std::unique_ptr<IpSplitTunnelingUiController> ui;
    QStringList messages;
};

// The same chain for applications, with the same dependence on member order as in Sites.
struct Apps
{
    Apps() : store(QStringLiteral("appsplitui%1").arg(++g_store))
    {
        core = std::make_unique<AppSplitTunnelingController>(store.repository.get());
        ui = std::make_unique<AppSplitTunnelingUiController>(core.get(), &model);
        recordMessages(ui.get(), &messages);
    }
    Fixture store;
    AppSplitTunnelingModel model;
    QAbstractItemModelTester tester{&model, QAbstractItemModelTester::FailureReportingMode::QtTest};
    std::unique_ptr<AppSplitTunnelingController> core;
    std::unique_ptr<AppSplitTunnelingUiController> ui;
    QStringList messages;
};

// The same chain for DNS servers, again relying on the order of its members.
struct Dns
{
    Dns() : store(QStringLiteral("dnsui%1").arg(++g_store))
    {
        core = std::make_unique<AllowedDnsController>(store.repository.get());
        ui = std::make_unique<AllowedDnsUiController>(core.get(), &model);
        recordMessages(ui.get(), &messages);
    }
    Fixture store;
    AllowedDnsModel model;
    QAbstractItemModelTester tester{&model, QAbstractItemModelTester::FailureReportingMode::QtTest};
    std::unique_ptr<AllowedDnsController> core;
    std::unique_ptr<AllowedDnsUiController> ui;
    QStringList messages;
};

} // namespace

class TestSplitTunnelingUiControllers : public QObject
{
    Q_OBJECT

private slots:
    // Several tests read the log back to check what was written there, so logging has to work
    // before the first of them. A failure here stops the whole run.
    void initTestCase() { QVERIFY(Logger::init(false)); }
    // Runs before every test and every data row, so a log line found by a test was written during
    // that same row.
    void init() { Logger::clearLogs(false); }

    void siteMessages();
    void siteImport_data();
    void siteImport();
    void largeSiteListIsReadOffTheGuiThread();
    void siteExport();
    void siteModeAndSwitch();

    void appMessages();
    void appModeAndSwitch();

    void dnsAdd_data();
    void dnsAdd();
    void dnsRemove();
    void dnsImport_data();
    void dnsImport();
    void dnsExport();

    void installedAppsFromDesktopEntries();
    void execLinePrograms_data();
    void execLinePrograms();

private:
    // One folder for the whole run, removed at its end. Tests share it, so each uses file names of
    // its own, the data-driven imports by adding the row's tag.
    QTemporaryDir m_dir;
};

void TestSplitTunnelingUiControllers::siteMessages()
{
    Sites sites;
    // QML delegates use these names, so renaming a role breaks the pages without a compile error.
    QCOMPARE(sites.model.roleNames().value(Qt::UserRole + 1), QByteArray("url"));
    QCOMPARE(sites.model.roleNames().value(Qt::UserRole + 2), QByteArray("ip"));

    sites.ui->addSite(QStringLiteral("192.0.2.1"));
    // The message repeats the text as entered, but the list keeps only the host: site.invalid,
    // without scheme and path.
    sites.ui->addSite(QStringLiteral("https://site.invalid/path"));
    // Not a site: no message at all; a name listed already: none either.
    sites.ui->addSite(QStringLiteral("nodots"));
    // This is the host already stored from the URL above, so it counts as listed although the text
    // entered differs.
    sites.ui->addSite(QStringLiteral("site.invalid"));
    QCOMPARE(sites.messages, (QStringList{QStringLiteral("finished: New site added: 192.0.2.1"),
                                          QStringLiteral("finished: New site added: https://site.invalid/path")}));
    QCOMPARE(column(sites.model, IpSplitTunnelingModel::UrlRole),
             (QStringList{QStringLiteral("192.0.2.1"), QStringLiteral("site.invalid")}));

    sites.messages.clear();
    // The list has two rows, so both 5 and -1 are outside it. Such a removal changes nothing and
    // sends nothing.
    sites.ui->removeSite(5);
    sites.ui->removeSite(-1);
    QVERIFY(sites.messages.isEmpty());
    sites.ui->removeSite(0);
    QCOMPARE(sites.messages, QStringList{QStringLiteral("finished: Site removed: 192.0.2.1")});
    QCOMPARE(column(sites.model, IpSplitTunnelingModel::UrlRole), QStringList{QStringLiteral("site.invalid")});

    sites.ui->removeSites();
    QCOMPARE(sites.messages.last(), QStringLiteral("finished: Site list cleared!"));
    QCOMPARE(sites.model.rowCount(), 0);
    // The stored list is asked for by mode, because each route mode has a list of its own.
    QVERIFY(sites.store.repository->getVpnSites(sites.core->getRouteMode()).isEmpty());
}

void TestSplitTunnelingUiControllers::siteImport_data()
{
    QTest::addColumn<QByteArray>("content"); // the file; "<missing>" none, "<folder>" a folder
    QTest::addColumn<bool>("replaceExisting");
    QTest::addColumn<QString>("message"); // %1: the file name
    QTest::addColumn<QStringList>("sites");

    // What siteImport() puts into the store before every import, in this order. Rows that expect a
    // failure expect exactly this list back.
    const QStringList kept{QStringLiteral("198.51.100.1"), QStringLiteral("kept.example")};
    // Of the three entries, the middle one is dropped because its name has no dot, even though it
    // carries an address. The last is reduced to its host, new.example.
    const QByteArray good = R"([{"hostname": "10.0.0.0/8", "ip": ""},
                                {"hostname": "nodots", "ip": "1.2.3.4"},
                                {"hostname": "https://new.example/x", "ip": "203.0.113.4"}])";
    // Without replacing, the imported names follow those already there, which makes four rows. The
    // skipped entry does not turn the result into an error.
    QTest::newRow("one invalid entry skipped")
        << good << false << "finished: Import completed"
        << (kept + QStringList{QStringLiteral("10.0.0.0/8"), QStringLiteral("new.example")});
    QTest::newRow("replacing") << good << true << "finished: Import completed"
                               << QStringList{QStringLiteral("10.0.0.0/8"), QStringLiteral("new.example")};
    // The limit itself is still allowed: 1,048,576 bytes pass, and the next row but one expects
    // one byte more to fail.
    QTest::newRow("exactly 1 MiB") << padded(good, 1024 * 1024) << true << "finished: Import completed"
                                   << QStringList{QStringLiteral("10.0.0.0/8"), QStringLiteral("new.example")};
    // Failures leave the stored list as it was, even when replacing.
    QTest::newRow("larger than 1 MiB") << padded(good, 1024 * 1024 + 1) << true
                                       << "error: The file is larger than 1 MiB: %1" << kept;
    QTest::newRow("missing file") << QByteArray("<missing>") << true << "error: Can't open file: %1" << kept;
    QTest::newRow("a folder") << QByteArray("<folder>") << true << "error: Can't open file: %1" << kept;
    // The words after the colon are those of QJsonParseError::errorString() for an illegal value.
    // A plain list of addresses, one on each line, is not accepted.
    QTest::newRow("not JSON") << QByteArray("10.0.0.1\nexample.com\n") << true
                              << "error: Failed to parse JSON data: illegal value" << kept;
    // A single site object is valid JSON but is not taken as a list of one.
    QTest::newRow("not an array") << QByteArray(R"({"hostname": "a.example"})") << true
                                  << "error: The JSON data is not an array" << kept;
}

void TestSplitTunnelingUiControllers::siteImport()
{
    QFETCH(QByteArray, content);
    QFETCH(bool, replaceExisting);
    QFETCH(QString, message);
    QFETCH(QStringList, sites);

    Sites fixture;
    fixture.ui->addSite(QStringLiteral("198.51.100.1"));
    QString setupError;
    // This entry goes in through the core controller, so the UI controller has no part in it. That
    // is why its model is refreshed next.
    QVERIFY(fixture.core->importSites(R"([{"hostname": "kept.example", "ip": "192.0.2.9"}])", false, setupError));
    fixture.ui->updateModel();
    // Needed for the wait below, which ends at the first message: one left over from the
    // preparation would end it before the import had answered.
    fixture.messages.clear();

    QString fileName = m_dir.filePath(QStringLiteral("sites-%1.json").arg(QTest::currentDataTag()));
    // A folder with the file's name makes the path exist while it still cannot be opened as a
    // file. For "<missing>" nothing is created at all.
    if (content == "<folder>")
        QVERIFY(QDir().mkpath(fileName));
    else if (content != "<missing>")
        QVERIFY(writeFile(fileName, content));

    fixture.ui->importSites(fileName, replaceExisting);
    // The list is read on a worker: the answer comes later.
    QTRY_VERIFY_WITH_TIMEOUT(!fixture.messages.isEmpty(), 10000);
    // Exactly one message is expected for each import. Where the text has no %1, arg() returns it
    // unchanged.
    QCOMPARE(fixture.messages, QStringList{message.arg(fileName)});
    QCOMPARE(column(fixture.model, IpSplitTunnelingModel::UrlRole), sites);
    // What is stored is what is shown, also after a restart.
    fixture.store.reopen();
    // A new controller on the reopened repository, so the list comes from the store and not from
    // what the first controller remembers. The fixture's own controllers are not used after the
    // reopening.
    IpSplitTunnelingController reopened(fixture.store.repository.get());
    QStringList stored;
    for (const auto &site : reopened.getSites())
        stored << site.first;
    // Order was already compared on the model. Here only the content counts, so both lists are
    // sorted first.
    stored.sort();
    sites.sort();
    QCOMPARE(stored, sites);
}

void TestSplitTunnelingUiControllers::largeSiteListIsReadOffTheGuiThread()
{
    // 21,000 sites: the call returns at once; the list comes with the answer.
    constexpr int kSites = 21000;
    // Every host name is different, so none can be dropped as a duplicate and the row count must
    // match exactly.
    QJsonArray entries;
    for (int i = 0; i < kSites; ++i)
        entries.append(QJsonObject{{QStringLiteral("hostname"), QStringLiteral("site%1.example.com").arg(i)},
                                   {QStringLiteral("ip"), QString()}});
    const QString fileName = m_dir.filePath(QStringLiteral("sites-large.json"));
    QVERIFY(writeFile(fileName, QJsonDocument(entries).toJson(QJsonDocument::Compact)));

    Sites fixture;
    fixture.ui->importSites(fileName, true);
    // No event loop has run since the call, so a message or a row here would mean that the import
    // finished inside the call and blocked the GUI thread.
    QVERIFY(fixture.messages.isEmpty());
    QCOMPARE(fixture.model.rowCount(), 0);
    // Waiting runs the event loop, which lets the worker's result arrive. The limit is longer than
    // in siteImport() because of the size of the list.
    QTRY_VERIFY_WITH_TIMEOUT(!fixture.messages.isEmpty(), 30000);
    QCOMPARE(fixture.messages, QStringList{QStringLiteral("finished: Import completed")});
    QCOMPARE(fixture.model.rowCount(), kSites);
}

void TestSplitTunnelingUiControllers::siteExport()
{
    Sites sites;
    sites.ui->addSite(QStringLiteral("192.0.2.1"));
    // Drops the message about the added site, so that the list shows only what the export sends.
    sites.messages.clear();

    const QString fileName = m_dir.filePath(QStringLiteral("sites-export.json"));
    sites.ui->exportSites(fileName);
    // The file saving itself says that the file was saved.
    QCOMPARE(sites.messages, QStringList{});
    // Read straight after the call, without waiting: unlike the import, the export has finished
    // when it returns.
    QFile file(fileName);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QJsonArray exported = QJsonDocument::fromJson(file.readAll()).array();
    QCOMPARE(exported.size(), 1);
    // The same key that an import reads, inside an array of objects.
    QCOMPARE(exported.at(0).toObject().value(QStringLiteral("hostname")).toString(), QStringLiteral("192.0.2.1"));

    // A failed write says nothing to the user, only to the log.
    sites.messages.clear();
    // The parent folder does not exist, so the file cannot be created.
    sites.ui->exportSites(m_dir.filePath(QStringLiteral("no-such-folder/sites.json")));
    QVERIFY(sites.messages.isEmpty());
    QVERIFY(Logger::getLogFile().contains(
        QStringLiteral("IpSplitTunnelingUiController::exportSites: save or share was cancelled or failed")));
}

void TestSplitTunnelingUiControllers::siteModeAndSwitch()
{
    Sites sites;
    QSignalSpy modeChanged(sites.ui.get(), &IpSplitTunnelingUiController::routeModeChanged);
    QSignalSpy switched(sites.ui.get(), &IpSplitTunnelingUiController::isSplitTunnelingEnabledChanged);
    // Read by property name, as QML does, which also checks that the property is declared. A fresh
    // store starts in the mode that forwards only the listed sites.
    QCOMPARE(sites.ui->property("routeMode").toInt(), int(tessaro::route_mode_ns::VpnOnlyForwardSites));
    sites.ui->addSite(QStringLiteral("192.0.2.1"));

    // Each mode has its own list.
    QVERIFY(sites.ui->setProperty("routeMode", int(tessaro::route_mode_ns::VpnAllExceptSites)));
    // Setting the property must signal once, reach the repository and switch the model to the
    // other mode's list, which is still empty.
    QCOMPARE(modeChanged.size(), 1);
    QCOMPARE(sites.ui->getRouteMode(), int(tessaro::route_mode_ns::VpnAllExceptSites));
    QCOMPARE(sites.store.repository->getRouteMode(), tessaro::route_mode_ns::VpnAllExceptSites);
    QCOMPARE(sites.model.rowCount(), 0);
    sites.ui->setRouteMode(int(tessaro::route_mode_ns::VpnOnlyForwardSites));
    // The address added before the switch is back, so changing the mode hides a list and does not
    // erase it.
    QCOMPARE(column(sites.model, IpSplitTunnelingModel::UrlRole), QStringList{QStringLiteral("192.0.2.1")});
    // A value that is no mode changes nothing.
    sites.ui->setRouteMode(7);
    // Still two signals, one for each real change above; the refused value 7 adds none.
    QCOMPARE(modeChanged.size(), 2);
    QCOMPARE(sites.ui->getRouteMode(), int(tessaro::route_mode_ns::VpnOnlyForwardSites));

    // Despite its name the method does not flip the switch: it takes the wanted state, on here and
    // off further down.
    sites.ui->toggleSplitTunneling(true);
    QCOMPARE(switched.size(), 1);
    QVERIFY(sites.ui->property("isSplitTunnelingEnabled").toBool());
    QVERIFY(sites.store.repository->isSitesSplitTunnelingEnabled());
    sites.ui->toggleSplitTunneling(false);
    QVERIFY(!sites.ui->isSplitTunnelingEnabled());
}

void TestSplitTunnelingUiControllers::appMessages()
{
    Apps apps;
    QCOMPARE(apps.model.roleNames().value(Qt::UserRole + 1), QByteArray("appPath"));

    // The full path identifies the application, while messages and list show only its last part.
    // Adding the same path again is reported as an error, where a duplicate site passes in
    // silence.
    apps.ui->addApp(QStringLiteral("/opt/browser/bin/browser"));
    apps.ui->addApp(QStringLiteral("/opt/browser/bin/browser"));
    QCOMPARE(apps.messages, (QStringList{QStringLiteral("finished: Application added: browser"),
                                         QStringLiteral("error: The application has already been added")}));

    apps.messages.clear();
    // Two of the three share a path. The first one wins, so Mail stays and "Mail again" is left
    // out. The whole batch gets one message, and the duplicate is not reported.
    apps.ui->addApps({{QStringLiteral("Mail"), QStringLiteral("/usr/bin/mail-client")},
                      {QStringLiteral("Mail again"), QStringLiteral("/usr/bin/mail-client")},
                      {QStringLiteral("Editor"), QStringLiteral("/usr/bin/editor")}});
    QCOMPARE(apps.messages, QStringList{QStringLiteral("finished: The selected applications have been added")});
    // The list shows names, never paths; the page searches and sorts on them.
    QCOMPARE(column(apps.model, AppSplitTunnelingModel::AppPathRole),
             (QStringList{QStringLiteral("browser"), QStringLiteral("Mail"), QStringLiteral("Editor")}));

    apps.messages.clear();
    // With three rows, 3 is one past the end. Nothing is removed, but a message with an empty name
    // is still sent, unlike removeSite(), which stays silent.
    apps.ui->removeApp(3);
    QCOMPARE(apps.messages, QStringList{QStringLiteral("finished: Application removed: ")});
    QCOMPARE(apps.model.rowCount(), 3);
    apps.ui->removeApp(0);
    QCOMPARE(apps.messages.last(), QStringLiteral("finished: Application removed: browser"));
    QCOMPARE(column(apps.model, AppSplitTunnelingModel::AppPathRole),
             (QStringList{QStringLiteral("Mail"), QStringLiteral("Editor")}));
    // The store follows the removal: Mail and Editor remain for the current mode.
    QCOMPARE(apps.store.repository->getVpnApps(apps.core->getRouteMode()).size(), 2);
}

void TestSplitTunnelingUiControllers::appModeAndSwitch()
{
    Apps apps;
    QSignalSpy modeChanged(apps.ui.get(), &AppSplitTunnelingUiController::routeModeChanged);
    QSignalSpy switched(apps.ui.get(), &AppSplitTunnelingUiController::isSplitTunnelingEnabledChanged);
    // Applications start in the opposite mode to sites: everything goes through the VPN except
    // what is listed.
    QCOMPARE(apps.ui->getRouteMode(), int(tessaro::apps_route_mode_ns::VpnAllExceptApps));
    apps.ui->addApp(QStringLiteral("/usr/bin/one"));

    // setProperty() returns true only for a declared property that takes the value, so this also
    // checks the binding the page uses.
    QVERIFY(apps.ui->setProperty("routeMode", int(tessaro::apps_route_mode_ns::VpnOnlyForwardApps)));
    QCOMPARE(modeChanged.size(), 1);
    QCOMPARE(apps.model.rowCount(), 0);
    apps.ui->setRouteMode(int(tessaro::apps_route_mode_ns::VpnAllExceptApps));
    // The application is listed again after returning to its mode, as each mode keeps a separate
    // list.
    QCOMPARE(column(apps.model, AppSplitTunnelingModel::AppPathRole), QStringList{QStringLiteral("one")});
    apps.ui->setRouteMode(-1);
    // Two signals for the two changes; -1 is no mode and is ignored.
    QCOMPARE(modeChanged.size(), 2);

    apps.ui->toggleSplitTunneling(true);
    QCOMPARE(switched.size(), 1);
    QVERIFY(apps.ui->property("isSplitTunnelingEnabled").toBool());
    QVERIFY(apps.store.repository->isAppsSplitTunnelingEnabled());
}

void TestSplitTunnelingUiControllers::dnsAdd_data()
{
    QTest::addColumn<QString>("ip");
    QTest::addColumn<QStringList>("messages");
    QTest::addColumn<QStringList>("listed");

    const QString invalid = QStringLiteral("error: The address does not look like a valid IP address");
    // The server that dnsAdd() enters before each row, so every expected list begins with it.
    const QStringList one{QStringLiteral("9.9.9.9")};
    QTest::newRow("new") << "1.1.1.1" << QStringList{QStringLiteral("finished: New DNS server added: 1.1.1.1")}
                         << (one + QStringList{QStringLiteral("1.1.1.1")});
    QTest::newRow("listed already") << "9.9.9.9" << QStringList{QStringLiteral("error: DNS server already exists: 9.9.9.9")}
                                    << one;
    // Empty input is ignored without a message, while any other text that is not an address below
    // gets the error.
    QTest::newRow("empty") << "" << QStringList() << one;
    // An octet ends at 255, so 256 is just beyond the range.
    QTest::newRow("octet too large") << "1.1.1.256" << QStringList{invalid} << one;
    QTest::newRow("three octets") << "1.1.1" << QStringList{invalid} << one;
    // Octets are checked as written: 01 is refused although its number would be in range.
    QTest::newRow("leading zero") << "01.1.1.1" << QStringList{invalid} << one;
    QTest::newRow("trailing dot") << "1.1.1.1." << QStringList{invalid} << one;
    // In many regular expressions a plain $ also matches before a final line break. This row makes
    // sure that such a line break is not let through.
    QTest::newRow("line break") << "1.1.1.1\n" << QStringList{invalid} << one;
    QTest::newRow("name") << "dns.example" << QStringList{invalid} << one;
    // A valid IPv6 address, refused because the list takes only IPv4 addresses.
    QTest::newRow("IPv6") << "2001:db8::1" << QStringList{invalid} << one;
}

void TestSplitTunnelingUiControllers::dnsAdd()
{
    QFETCH(QString, ip);
    QFETCH(QStringList, messages);
    QFETCH(QStringList, listed);

    Dns dns;
    QCOMPARE(dns.model.roleNames().value(Qt::UserRole + 1), QByteArray("ip"));
    dns.ui->addDns(QStringLiteral("9.9.9.9"));
    dns.messages.clear();
    dns.ui->addDns(ip);
    QCOMPARE(dns.messages, messages);
    QCOMPARE(column(dns.model, AllowedDnsModel::IpRole), listed);
    // The store must hold the same servers in the same order as the model, also when the input was
    // refused.
    QCOMPARE(dns.store.repository->getAllowedDnsServers(), listed);
}

void TestSplitTunnelingUiControllers::dnsRemove()
{
    Dns dns;
    dns.ui->addDns(QStringLiteral("9.9.9.9"));
    dns.ui->addDns(QStringLiteral("1.1.1.1"));
    dns.messages.clear();
    // Row 0 is the server added first, as the list keeps the order of entry.
    dns.ui->removeDns(0);
    QCOMPARE(dns.messages, QStringList{QStringLiteral("finished: DNS server removed: 9.9.9.9")});
    QCOMPARE(column(dns.model, AllowedDnsModel::IpRole), QStringList{QStringLiteral("1.1.1.1")});
    // One row is left, so 4 is out of range: the message comes with an empty address and the
    // stored list stays as it is.
    dns.ui->removeDns(4);
    QCOMPARE(dns.messages.last(), QStringLiteral("finished: DNS server removed: "));
    QCOMPARE(dns.store.repository->getAllowedDnsServers(), QStringList{QStringLiteral("1.1.1.1")});
}

void TestSplitTunnelingUiControllers::dnsImport_data()
{
    QTest::addColumn<QByteArray>("content"); // the file; "<missing>" none
    QTest::addColumn<bool>("replaceExisting");
    QTest::addColumn<QString>("message"); // %1: the file name
    QTest::addColumn<QStringList>("listed");

    const QStringList kept{QStringLiteral("9.9.9.9")};
    // One new address, one with an octet over 255, a number instead of a string, and the address
    // that dnsImport() has already entered.
    const QByteArray mixed = R"(["1.1.1.1", "1.1.1.300", 8, "9.9.9.9"])";
    QTest::newRow("one valid, one invalid")
        << mixed << false << "finished: Import completed" << (kept + QStringList{QStringLiteral("1.1.1.1")});
    QTest::newRow("replacing") << mixed << true << "finished: Import completed"
                               << QStringList{QStringLiteral("1.1.1.1"), QStringLiteral("9.9.9.9")};
    QTest::newRow("exactly 1 MiB") << padded(mixed, 1024 * 1024) << false << "finished: Import completed"
                                   << (kept + QStringList{QStringLiteral("1.1.1.1")});
    // Failures leave the stored list as it was, even when replacing.
    QTest::newRow("larger than 1 MiB") << padded(mixed, 1024 * 1024 + 1) << true
                                       << "error: The file is larger than 1 MiB: %1" << kept;
    QTest::newRow("missing file") << QByteArray("<missing>") << true << "error: Can't open file: %1" << kept;
    // Here the message names the file, where the site import gives the parser's own reason.
    QTest::newRow("not JSON") << QByteArray("1.1.1.1\n8.8.8.8\n") << true
                              << "error: Failed to parse JSON data from file: %1" << kept;
    QTest::newRow("not an array") << QByteArray(R"({"dns": ["1.1.1.1"]})") << true
                                  << "error: The JSON data is not an array in file: %1" << kept;
    // The length is given because the data starts with a zero byte; without it the array would end
    // there and be empty.
    QTest::newRow("binary") << QByteArray("\x00\x01\xff\xfe", 4) << true
                            << "error: Failed to parse JSON data from file: %1" << kept;
}

void TestSplitTunnelingUiControllers::dnsImport()
{
    QFETCH(QByteArray, content);
    QFETCH(bool, replaceExisting);
    QFETCH(QString, message);
    QFETCH(QStringList, listed);

    Dns dns;
    dns.ui->addDns(QStringLiteral("9.9.9.9"));
    dns.messages.clear();
    const QString fileName = m_dir.filePath(QStringLiteral("dns-%1.json").arg(QTest::currentDataTag()));
    if (content != "<missing>")
        QVERIFY(writeFile(fileName, content));

    dns.ui->importDns(fileName, replaceExisting);
    // Compared directly after the call: the DNS import answers before it returns, so there is no
    // waiting as in siteImport().
    QCOMPARE(dns.messages, QStringList{message.arg(fileName)});
    QCOMPARE(column(dns.model, AllowedDnsModel::IpRole), listed);
    // Reopening the store shows that the list was really saved, and for the failed rows that the
    // old one survived.
    dns.store.reopen();
    QCOMPARE(dns.store.repository->getAllowedDnsServers(), listed);
    // Rows that complete all use the mixed list, so each must have logged its bad address. The
    // user gets no message about it.
    if (message.contains(QLatin1String("completed")))
        QVERIFY(Logger::getLogFile().contains(QStringLiteral("1.1.1.300 is not a valid IP address")));
}

void TestSplitTunnelingUiControllers::dnsExport()
{
    Dns dns;
    dns.ui->addDns(QStringLiteral("9.9.9.9"));
    dns.ui->addDns(QStringLiteral("1.1.1.1"));
    dns.messages.clear();

    const QString fileName = m_dir.filePath(QStringLiteral("dns-export.json"));
    dns.ui->exportDns(fileName);
    // The file saving itself says that the file was saved.
    QCOMPARE(dns.messages, QStringList{});
    QFile file(fileName);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray written = file.readAll();
    // Compared byte for byte: a plain array of strings, indented, in list order. A change of
    // format shows up here.
    QCOMPARE(written, QJsonDocument(QJsonArray{QStringLiteral("9.9.9.9"), QStringLiteral("1.1.1.1")})
                          .toJson(QJsonDocument::Indented));

    // The exported file imports again as the same list.
    Dns other;
    // A second fixture has its own empty store, so whatever it lists came from the file.
    other.ui->importDns(fileName, true);
    QCOMPARE(other.store.repository->getAllowedDnsServers(),
             (QStringList{QStringLiteral("9.9.9.9"), QStringLiteral("1.1.1.1")}));

    dns.messages.clear();
    // As with sites, a failed save leaves no message for the user and can only be seen in the log.
    dns.ui->exportDns(m_dir.filePath(QStringLiteral("no-such-folder/dns.json")));
    QVERIFY(dns.messages.isEmpty());
    QVERIFY(Logger::getLogFile().contains(
        QStringLiteral("AllowedDnsUiController::exportDns: save or share was cancelled or failed")));
}

void TestSplitTunnelingUiControllers::installedAppsFromDesktopEntries()
{
    // A home folder and a system folder of .desktop files, and programs.
    const QString home = m_dir.filePath(QStringLiteral("xdg-home"));
    const QString system = m_dir.filePath(QStringLiteral("xdg-system"));
    const QString bin = m_dir.filePath(QStringLiteral("bin"));
    QVERIFY(QDir().mkpath(home + QStringLiteral("/applications")));
    // One entry goes into a subfolder, to check that the search descends into it.
    QVERIFY(QDir().mkpath(system + QStringLiteral("/applications/vendor")));
    QVERIFY(QDir().mkpath(bin));
    // Writes a small script and gives its owner the right to run it. That right matters:
    // execLinePrograms() expects no program for a file without it.
    const auto program = [&](const QString &name) {
        const QString path = bin + QLatin1Char('/') + name;
        writeFile(path, "#!/bin/sh\n");
        QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        return path;
    };
    const QString browser = program(QStringLiteral("browser"));
    // The space in the name means that the path must be quoted in the Exec line below.
    const QString editor = program(QStringLiteral("text editor"));
    const QString mail = program(QStringLiteral("mail"));
    const QString hidden = program(QStringLiteral("hidden"));
    const auto entry = [](const QString &folder, const QString &name, const QString &body) {
        return writeFile(folder + QStringLiteral("/applications/") + name, body.toUtf8());
    };
    // The field code %u stands for a URL filled in at launch and is not part of the program. arg()
    // replaces only %1 and leaves it alone.
    QVERIFY(entry(system, QStringLiteral("browser.desktop"),
                  QStringLiteral("[Desktop Entry]\nType=Application\nName=Browser\nExec=%1 %u\n").arg(browser)));
    // Quotes hold the path with the space together. The second group describes an extra action;
    // its Name and Exec must not replace those of the main entry.
    QVERIFY(entry(system, QStringLiteral("vendor/editor.desktop"),
                  QStringLiteral("[Desktop Entry]\nType=Application\nName=Editor\nExec=\"%1\" --new %F\n"
                                 "[Desktop Action New]\nName=Other\nExec=/nonexistent\n")
                      .arg(editor)));
    // There is no Name, and the program stands behind env and an assignment. The entry is still
    // expected, under the path of its program.
    QVERIFY(entry(system, QStringLiteral("mail.desktop"),
                  QStringLiteral("[Desktop Entry]\nType=Application\nExec=env LANG=C %1\n").arg(mail)));
    // The program exists, but NoDisplay keeps the entry out of menus, and it must stay out of this
    // list too.
    QVERIFY(entry(system, QStringLiteral("settings.desktop"),
                  QStringLiteral("[Desktop Entry]\nType=Application\nName=Settings\nNoDisplay=true\nExec=%1\n")
                      .arg(browser)));
    QVERIFY(entry(system, QStringLiteral("link.desktop"),
                  QStringLiteral("[Desktop Entry]\nType=Link\nName=Site\nURL=https://example.com\n")));
    // An entry whose program is not on the disk is expected to be left out.
    QVERIFY(entry(system, QStringLiteral("gone.desktop"),
                  QStringLiteral("[Desktop Entry]\nType=Application\nName=Gone\nExec=/nonexistent/gone\n")));
    QVERIFY(entry(system, QStringLiteral("hidden.desktop"),
                  QStringLiteral("[Desktop Entry]\nType=Application\nName=Hidden\nExec=%1\n").arg(hidden)));
    // The user's own entry of the same id hides the system's.
    QVERIFY(entry(home, QStringLiteral("hidden.desktop"), QStringLiteral("[Desktop Entry]\nHidden=true\n")));
    // Well-formed apart from its length: the padding of 300 KiB is one long comment line. The
    // entry is expected to be missing from the list.
    QVERIFY(writeFile(system + QStringLiteral("/applications/huge.desktop"),
                      "[Desktop Entry]\nType=Application\nName=Huge\nExec=" + browser.toUtf8() + "\n"
                          + QByteArray(300 * 1024, '#')));

    // Both variables must be set before updateModel() looks for entries. They apply to the whole
    // process, so they are removed at the end of the test.
    qputenv("XDG_DATA_HOME", home.toUtf8());
    // The second folder does not exist, and the search has to cope with that.
    qputenv("XDG_DATA_DIRS", (system + QStringLiteral(":") + m_dir.filePath(QStringLiteral("absent"))).toUtf8());

    InstalledAppsModel model;
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    QCOMPARE(model.roleNames().value(Qt::UserRole + 1), QByteArray("appName"));
    QCOMPARE(model.roleNames().value(Qt::UserRole + 2), QByteArray("packageName"));
    QCOMPARE(model.roleNames().value(Qt::UserRole + 3), QByteArray("appIcon"));
    QCOMPARE(model.roleNames().value(Qt::UserRole + 4), QByteArray("isAppSelected"));
    // Created before the update, so the reset cannot be missed. wait() needs a signal that arrives
    // while it runs, so the model must fill after updateModel() has returned.
    QSignalSpy reset(&model, &QAbstractItemModel::modelReset);
    model.updateModel();
    QVERIFY(reset.wait(10000));

    // Without a name the program shows (and sorts, here first).
    QCOMPARE(column(model, InstalledAppsModel::AppNameRole),
             (QStringList{mail, QStringLiteral("Browser"), QStringLiteral("Editor")}));
    // Three entries are left. The package name is the full path of the program, without quotes,
    // field codes or the env prefix, and the icon role carries the same path.
    QCOMPARE(column(model, InstalledAppsModel::PackageNameRole), (QStringList{mail, browser, editor}));
    QCOMPARE(column(model, InstalledAppsModel::AppIconRole), (QStringList{mail, browser, editor}));

    // Rows are mail, Browser and Editor. Editor is selected and then deselected, and row 9 does
    // not exist, so two applications stay selected.
    model.selectedStateChanged(1, true);
    model.selectedStateChanged(0, true);
    model.selectedStateChanged(2, true);
    model.selectedStateChanged(2, false);
    model.selectedStateChanged(9, true);
    QVERIFY(model.index(0).data(InstalledAppsModel::IsAppSelectedRole).toBool());
    QVERIFY(!model.index(2).data(InstalledAppsModel::IsAppSelectedRole).toBool());
    // Returns pairs of shown name and program path, and empties the selection as it does so. The
    // pairs are kept because a second call returns none.
    QList<std::pair<QString, QString>> selected = model.getSelectedAppsInfo();
    // Sorted so that the comparison does not depend on the order of the selection. The path of
    // mail starts with a slash, which sorts before the B of Browser.
    std::sort(selected.begin(), selected.end());
    QCOMPARE(selected, (QList<std::pair<QString, QString>>{{mail, mail}, {QStringLiteral("Browser"), browser}}));
    // Taking the selection clears it.
    QVERIFY(!model.index(0).data(InstalledAppsModel::IsAppSelectedRole).toBool());
    QVERIFY(model.getSelectedAppsInfo().isEmpty());

    // The page hands the selection to the application list.
    Apps apps;
    apps.ui->addApps(selected);
    QCOMPARE(column(apps.model, AppSplitTunnelingModel::AppPathRole), (QStringList{mail, QStringLiteral("Browser")}));
    // The list shows the name, but what is stored for the VPN is the program's path.
    QCOMPARE(apps.store.repository->getVpnApps(apps.core->getRouteMode()).at(1).packageName, browser);

    qunsetenv("XDG_DATA_HOME");
    qunsetenv("XDG_DATA_DIRS");
}

void TestSplitTunnelingUiControllers::execLinePrograms_data()
{
    QTest::addColumn<QString>("exec");
    QTest::addColumn<QString>("program");

    // A bare name is looked up on PATH. The system may find it in another folder than the one
    // written here, which the test allows for by comparing canonical paths.
    QTest::newRow("on PATH") << "sh -c true" << "/usr/bin/sh";
    QTest::newRow("absolute") << "/bin/sh %U" << "/bin/sh";
    QTest::newRow("quoted") << "\"/bin/sh\" --flag" << "/bin/sh";
    // env and its assignments are skipped, so the program is sh and not env.
    QTest::newRow("env prefix") << "env A=1 B=2 sh" << "/usr/bin/sh";
    QTest::newRow("field code only") << "%U" << "";
    QTest::newRow("missing program") << "no-such-program-here --x" << "";
    // A placeholder: the test swaps it for the path of a real file that nobody may execute.
    QTest::newRow("not executable") << "<plain file>" << "";
    QTest::newRow("empty") << "" << "";
}

void TestSplitTunnelingUiControllers::execLinePrograms()
{
    QFETCH(QString, exec);
    QFETCH(QString, program);
    if (exec == QLatin1String("<plain file>")) {
        exec = m_dir.filePath(QStringLiteral("plain-file"));
        QVERIFY(writeFile(exec, "text\n"));
        // The permissions are set explicitly, without the right to execute, so the result does not
        // depend on the defaults for new files.
        QVERIFY(QFile::setPermissions(exec, QFile::ReadOwner | QFile::WriteOwner));
    }
    const QString found = tessaro::platform::programOfExecLine(exec);
    // An expected failure is compared directly. canonicalFilePath() is also empty for a path that
    // does not exist, so comparing through it would let a wrong path pass as "nothing found".
    if (program.isEmpty())
        QCOMPARE(found, QString());
    else
        QCOMPARE(QFileInfo(found).canonicalFilePath(), QFileInfo(program).canonicalFilePath());
}

// Provides an application object and event loop without a GUI, which the waits above need, so the
// tests run without a display.
QTEST_GUILESS_MAIN(TestSplitTunnelingUiControllers)
#include "tst_splittunnelinguicontrollers.moc"
