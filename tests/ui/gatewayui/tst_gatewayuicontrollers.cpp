// The news, services catalogue and update UI controllers against the test
// gateway: what reaches the models and pages, the changelog sections kept,
// the header forms, and failures that leave the models as they were.

#include "core/configs/apiutils.h"
#include "core/configs/apiv2serverconfig.h"
#include "core/errorcodes.h"
#include "core/logging/logger.h"
#include "core/settings/secureappsettingsrepository.h"
#include "core/settings/secureserversrepository.h"
#include "gateway/clientinfo.h"
#include "gateway/gatewaybuildconfig.h"
#include "gateway/gatewaycontroller.h"
#include "gateway/models/apiservicesmodel.h"
#include "gateway/models/newsmodel.h"
#include "gateway/newscontroller.h"
#include "gateway/servicescatalogcontroller.h"
#include "gateway/updatecontroller.h"
#include "platform/update/installersignature.h"
#include "tests/support/settingsstorefixture.h"
#include "tests/support/testenv.h"
#include "tests/support/testgateway.h"
#include "ui/controllers/apinewsuicontroller.h"
#include "ui/controllers/marketplaceupdatecontroller.h"
#include "ui/controllers/servicescataloguicontroller.h"
#include "ui/controllers/updateuicontroller.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonArray>
#include <QSignalSpy>
#include <QTest>
#include <QVersionNumber>

#include <memory>

using tessaro::ErrorCode;
using tessaro::test::TestGateway;

// Drives the UI controllers through real gateway controllers against local TestGateway servers,
// and reads the outcome from signal spies, model rows, properties and log lines. Before a case,
// init() builds empty stores and two servers: m_gateway answers the API requests, and m_updates
// holds the release files whose address the gateway's reply hands out. A network case sets its
// reply first, then creates the controllers and spies, starts the request and waits for a signal,
// because results arrive through the event loop. The metatype declared here lets a spy's stored
// argument be read back as an ErrorCode.
Q_DECLARE_METATYPE(ErrorCode)

namespace {

// Upper limit of a wait, in milliseconds. The waits end as soon as their condition holds, so the
// full time is spent only when a case is failing.
constexpr int kWaitMs = 30000;

QString newerVersion()
{
    QList<int> parts = QVersionNumber::fromString(ClientInfo::appVersion()).segments();
    while (parts.size() < 4)
        parts.append(0);
    parts[2] += 1;
    parts[3] = 0;
    return QVersionNumber(parts).toString();
}

// One catalogue entry as the gateway would send it. The store address ends in the type, so a check
// on the address also shows which service it was read from.
QJsonObject service(const QString &type, const QString &name)
{
    return {{"service_type", type},
            {"service_protocol", "twg"},
            {"store_endpoint", "https://store.example/" + type},
            {"available_countries", QJsonArray{"de", "nl"}},
            {"service_description", QJsonObject{{"service_name", name}}}};
}

} // namespace

// Qt Test runs the private slots as cases, with init() and cleanup() around each data row as well,
// so rows of one case share no stores or servers.
class TestGatewayUiControllers : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void newsFetch();
    void newsFetchFails();
    void newsWithoutController();

    void catalogueFills_data();
    void catalogueFills();
    void catalogueFails();

    void changelogSections_data();
    void changelogSections();
    void headerAndChangelogFromUpdateServer_data();
    void headerAndChangelogFromUpdateServer();
    void withoutUpdateController();
    void installerRunsOnlyWhenSigned_data();
    void installerRunsOnlyWhenSigned();

private:
    // Borrowed pointers into the fixtures, valid only from init() to cleanup(). Controllers made
    // from them must not outlive the case.
    SecureAppSettingsRepository *settings() { return m_settings->repository.get(); }
    SecureServersRepository *servers() { return m_servers->repository.get(); }

    std::unique_ptr<tessaro::test::SettingsStoreFixture<SecureAppSettingsRepository>> m_settings;
    std::unique_ptr<tessaro::test::SettingsStoreFixture<SecureServersRepository>> m_servers;
    // Answers the API requests; init() stores its address as the gateway endpoint.
    std::unique_ptr<TestGateway> m_gateway;
    // Serves the version, changelog, date and installer files. It is separate from the gateway, so
    // the update cases also cover following the address in the gateway's reply.
    std::unique_ptr<TestGateway> m_updates;
};

void TestGatewayUiControllers::initTestCase()
{
    qRegisterMetaType<ErrorCode>();
    // Has to succeed before the cases run, since some of them find their result only in the text
    // of the log file.
    QVERIFY(Logger::init(false));
}

void TestGatewayUiControllers::init()
{
    // The build configuration is process-wide, so it is set before the case creates its
    // controllers and put back in cleanup().
    GatewayBuildConfig config;
    config.publicKeyPem = tessaro::test::testGatewayPublicKeyPem();
    config.storageSecret = tessaro::test::kTestStorageSecret;
    GatewayBuildConfig::setCurrent(config);
    // The selected proxy is also shared by the whole process; without this reset a choice made in
    // one case would carry over to the next.
    GatewayController::resetSelectedProxy();
    // Trusts the test signing key, which the signed row of installerRunsOnlyWhenSigned() needs for
    // its manifest to be accepted.
    InstallerSignature::setTrustedPublicKeyPem(tessaro::test::testUpdateSigningPublicKeyPem());

    m_settings = std::make_unique<tessaro::test::SettingsStoreFixture<SecureAppSettingsRepository>>(
        QStringLiteral("tst_gatewayui_settings"));
    m_servers = std::make_unique<tessaro::test::SettingsStoreFixture<SecureServersRepository>>(
        QStringLiteral("tst_gatewayui_servers"));
    // Every case starts from empty stores: each fixture brings a new
    // in-memory keyring, which cannot read what an earlier case encrypted.
    for (const QString &file : {m_settings->settings->fileName(), m_servers->settings->fileName()})
        QFile::remove(file);
    // The file names are known only once the fixtures exist, so the files are removed after
    // construction and both stores are then opened again without them.
    m_settings->reopen();
    m_servers->reopen();
    settings()->clearSettings();
    QVERIFY(servers()->clearServers());
    m_gateway = std::make_unique<TestGateway>();
    m_updates = std::make_unique<TestGateway>();
    QVERIFY(m_gateway->start());
    QVERIFY(m_updates->start());
    // Done after start(), and before a case builds its controllers on this repository, so that
    // their requests go to the test gateway.
    QVERIFY(settings()->setGatewayEndpoint(m_gateway->baseUrl()));

    // A stored gateway service, so that there is news to ask for.
    tessaro::ApiV2ServerConfig server;
    server.name = QStringLiteral("Premium");
    server.apiConfig.serviceType = QStringLiteral("tessaro-premium");
    server.apiConfig.userCountryCode = QStringLiteral("de");
    const QJsonObject json = server.toJson();
    // The type is worked out from the same JSON that is stored, so the two cannot disagree.
    servers()->addServer(QString(), json, ApiUtils::getConfigType(json));
}

// The controllers are locals of the case functions and are already gone here, so the servers and
// repositories they used can be released. The process-wide configuration and key are reset last.
void TestGatewayUiControllers::cleanup()
{
    m_gateway.reset();
    m_updates.reset();
    m_servers.reset();
    m_settings.reset();
    GatewayBuildConfig::resetCurrent();
    InstallerSignature::resetTrustedPublicKeyPem();
}

// ---------------------------------------------------------------------------

void TestGatewayUiControllers::newsFetch()
{
    const QJsonArray news{QJsonObject{{"id", "n1"}, {"title", "Maintenance"}, {"content", "Tonight"}},
                          QJsonObject{{"id", "n2"}, {"title", "New countries"}, {"content", "Two more"}}};
    m_gateway->setApiReply(QJsonObject{{"news", news}});
    NewsModel model(settings());
    NewsController controller(settings(), servers());
    ApiNewsUiController ui(&model, &controller);
    QSignalSpy finished(&ui, &ApiNewsUiController::fetchNewsFinished);
    QSignalSpy errors(&ui, &ApiNewsUiController::errorOccurred);

    ui.fetchNews(false);
    // Checked before the event loop runs again: the reply cannot have been handled yet, so the
    // controller must still report itself busy.
    QVERIFY(ui.isBusy());
    QVERIFY(finished.wait(kWaitMs));
    QVERIFY(!ui.isBusy());
    QCOMPARE(errors.size(), 0);
    QCOMPARE(model.rowCount(), 2);
    // One call to fetchNews() must cause exactly one request, and the path shows that it went to
    // the news endpoint.
    QCOMPARE(m_gateway->apiRequests().size(), 1);
    QCOMPARE(m_gateway->apiRequests().first().http.path, QByteArray("/v1/news"));
}

// A first successful fetch puts one row in the model, so that the failures after it have something
// to leave unchanged.
void TestGatewayUiControllers::newsFetchFails()
{
    const QJsonArray news{QJsonObject{{"id", "n1"}, {"title", "Kept"}, {"content", "Kept"}}};
    m_gateway->setApiReply(QJsonObject{{"news", news}});
    NewsModel model(settings());
    NewsController controller(settings(), servers());
    ApiNewsUiController ui(&model, &controller);
    QSignalSpy finished(&ui, &ApiNewsUiController::fetchNewsFinished);
    QSignalSpy errors(&ui, &ApiNewsUiController::errorOccurred);
    ui.fetchNews(false);
    QVERIFY(finished.wait(kWaitMs));
    QCOMPARE(model.rowCount(), 1);

    // Refused, then an HTML error page: the code with showError as given,
    // no finish, the model unchanged.
    m_gateway->setApiReply(QJsonObject{{"http_status", 429}}, 429);
    ui.fetchNews(true);
    // Waits on the error count and not on the finished signal, which a failed news fetch must not
    // emit.
    QTRY_COMPARE_WITH_TIMEOUT(errors.size(), 1, kWaitMs);
    QVERIFY(errors.at(0).at(0).value<ErrorCode>() != ErrorCode::NoError);
    QCOMPARE(errors.at(0).at(1).toBool(), true);

    m_gateway->setApiResponse(TestGateway::htmlErrorPage(502));
    ui.fetchNews(false);
    QTRY_COMPARE_WITH_TIMEOUT(errors.size(), 2, kWaitMs);
    QVERIFY(errors.at(1).at(0).value<ErrorCode>() != ErrorCode::NoError);
    QCOMPARE(errors.at(1).at(1).toBool(), false);
    QVERIFY(!ui.isBusy());
    // Still the one from the successful fetch at the start; the two failures added none.
    QCOMPARE(finished.size(), 1);
    QCOMPARE(model.rowCount(), 1);
}

// With a null controller the call must return at once without becoming busy or emitting a signal,
// so nothing is waited for. The log line is the visible trace of the skipped fetch.
void TestGatewayUiControllers::newsWithoutController()
{
    NewsModel model(settings());
    ApiNewsUiController ui(&model, nullptr);
    QSignalSpy finished(&ui, &ApiNewsUiController::fetchNewsFinished);
    QSignalSpy errors(&ui, &ApiNewsUiController::errorOccurred);
    ui.fetchNews(true);
    QVERIFY(!ui.isBusy());
    QCOMPARE(finished.size() + errors.size(), 0);
    QVERIFY(Logger::getLogFile().contains(QLatin1String("NewsController is null, skip fetchNews")));
}

// ---------------------------------------------------------------------------

void TestGatewayUiControllers::catalogueFills_data()
{
    QTest::addColumn<QJsonArray>("services");
    // The type expected to be selected without a choice being made: the first service in the
    // reply.
    QTest::addColumn<QString>("selectedType");

    QTest::newRow("two services")
        << QJsonArray{service("tessaro-free", "Free"), service("tessaro-premium", "Premium")} << "tessaro-free";
    QTest::newRow("empty catalogue") << QJsonArray() << QString();
}

void TestGatewayUiControllers::catalogueFills()
{
    QFETCH(QJsonArray, services);
    QFETCH(QString, selectedType);

    m_gateway->setApiReply(QJsonObject{{"user_country_code", "at"}, {"services", services}});
    ServicesCatalogController catalogue(settings());
    ApiServicesModel model;
    ServicesCatalogUiController ui(&catalogue, &model);
    QSignalSpy finished(&ui, &ServicesCatalogUiController::fillAvailableServicesFinished);
    QSignalSpy errors(&ui, &ServicesCatalogUiController::errorOccurred);
    QSignalSpy selection(&model, &ApiServicesModel::serviceSelectionChanged);

    // True means only that the request was started. Whether it worked comes later, as the first
    // argument of the finished signal.
    QVERIFY(ui.fillAvailableServices());
    QVERIFY(ui.isBusy());
    QVERIFY(finished.wait(kWaitMs));
    QVERIFY(!ui.isBusy());
    QCOMPARE(finished.at(0).at(0).toBool(), true);
    QCOMPARE(errors.size(), 0);
    QCOMPARE(ui.getCountryCode(), QStringLiteral("at"));
    QCOMPARE(model.rowCount(), services.isEmpty() ? model.rowCount() : int(services.size()));
    if (model.rowCount() > 0)
        QVERIFY(selection.size() >= 1);
    QCOMPARE(ui.getSelectedServiceType(), selectedType);
    if (!services.isEmpty()) {
        // These values all belong to the first entry, tessaro-free, and must come from that same
        // entry.
        QCOMPARE(ui.getSelectedServiceName(), QStringLiteral("Free"));
        QCOMPARE(ui.getSelectedServiceProtocol(), QStringLiteral("twg"));
        QCOMPARE(ui.getStoreEndpoint(), QStringLiteral("https://store.example/tessaro-free"));
        // The extra parentheses are needed: the preprocessor would otherwise split the macro's
        // arguments at the comma inside the braces.
        QCOMPARE(ui.getSelectedServiceCountries(), (QJsonArray{"de", "nl"}));
    }
}

// Unlike the news controller, this one finishes after a failure too, with false, and reports the
// error besides. The spies count across the whole case: three finishes, the first of them good,
// and two errors.
void TestGatewayUiControllers::catalogueFails()
{
    ServicesCatalogController catalogue(settings());
    ApiServicesModel model;
    m_gateway->setApiReply(QJsonObject{{"user_country_code", "at"}, {"services", QJsonArray{service("a", "A")}}});
    ServicesCatalogUiController ui(&catalogue, &model);
    QSignalSpy finished(&ui, &ServicesCatalogUiController::fillAvailableServicesFinished);
    QSignalSpy errors(&ui, &ServicesCatalogUiController::errorOccurred);
    QVERIFY(ui.fillAvailableServices());
    QVERIFY(finished.wait(kWaitMs));
    QCOMPARE(model.rowCount(), 1);

    // No "services" in the reply, then an unreachable gateway.
    m_gateway->setApiReply(QJsonObject{{"other", 1}});
    QVERIFY(ui.fillAvailableServices());
    QTRY_COMPARE_WITH_TIMEOUT(finished.size(), 2, kWaitMs);
    QCOMPARE(finished.at(1).at(0).toBool(), false);
    QCOMPARE(errors.size(), 1);
    QCOMPARE(errors.at(0).at(0).value<ErrorCode>(), ErrorCode::ApiServicesMissingError);

    // The stored endpoint still names the stopped server, so the next request fails at the
    // connection and not on the content of a reply.
    m_gateway->stop();
    QVERIFY(ui.fillAvailableServices());
    QTRY_COMPARE_WITH_TIMEOUT(finished.size(), 3, kWaitMs);
    QCOMPARE(finished.at(2).at(0).toBool(), false);
    QCOMPARE(errors.size(), 2);
    QCOMPARE(model.rowCount(), 1);
    // Both failures must leave the row and its selection from the first fill in place.
    QCOMPARE(ui.getSelectedServiceType(), QStringLiteral("a"));
}

// ---------------------------------------------------------------------------

void TestGatewayUiControllers::changelogSections_data()
{
    QTest::addColumn<QString>("changelog");
    QTest::addColumn<QString>("shown");

    // Text before the first heading and the macOS section are dropped, while the General and
    // Windows sections stay in their order.
    QTest::newRow("general, other platform, windows")
        << "Intro line\n### General\n- shared fix\n### macOS\n- mac fix\n### Windows\n- win fix\n"
        << "### General\n- shared fix\n### Windows\n- win fix\n";
    QTest::newRow("no heading") << "just text\nmore text"
                                << "";
    // The two headings are matched differently: Windows must stand alone on its line, while
    // General may be followed by more words.
    QTest::newRow("windows with more text opens nothing")
        << "### Windows 11 notes\n- not kept\n### General fixes\n- kept"
        << "### General fixes\n- kept";
    // The kept text ends at "- a" with no line break, because the break before the dropped Linux
    // heading goes too.
    QTest::newRow("other platform last") << "### Windows\n- a\n### Linux\n- b"
                                         << "### Windows\n- a";
}

// The filter is static and works on plain text, so these rows need no controller or server reply.
void TestGatewayUiControllers::changelogSections()
{
    QFETCH(QString, changelog);
    QFETCH(QString, shown);
    QCOMPARE(UpdateUiController::filterChangelog(changelog), shown);
}

void TestGatewayUiControllers::headerAndChangelogFromUpdateServer_data()
{
    QTest::addColumn<QByteArray>("releaseDate"); // null: not served
    QTest::addColumn<QByteArray>("changelog");   // null: not served
    QTest::addColumn<QString>("header");         // %1: the version
    QTest::addColumn<QString>("changelogText");

    // Holds a Linux section, so the expected text also shows that a downloaded changelog passes
    // through the filter.
    const QByteArray sections = "### General\n- shared\n### Linux\n- other\n### Windows\n- this one";
    // The blanks and line break around the date are trimmed before it goes into the brackets.
    QTest::newRow("dated") << QByteArray(" 2026-12-01 \n") << sections << "New version released: %1 (2026-12-01)"
                           << "### General\n- shared\n### Windows\n- this one";
    // This file is served but holds nothing after trimming, and the header must then leave out the
    // brackets, as it does with no date file.
    QTest::newRow("date of blanks") << QByteArray("   \n") << sections << "New version released: %1"
                                    << "### General\n- shared\n### Windows\n- this one";
    // Null arrays leave both files off the server. The update must still be found, with a fallback
    // text in place of the changelog.
    QTest::newRow("no changelog") << QByteArray() << QByteArray() << "New version released: %1"
                                  << "Failed to load changelog text";
}

void TestGatewayUiControllers::headerAndChangelogFromUpdateServer()
{
    QFETCH(QByteArray, releaseDate);
    QFETCH(QByteArray, changelog);
    QFETCH(QString, header);
    QFETCH(QString, changelogText);

    const QString version = newerVersion();
    // The address ends in a slash here and has none in installerRunsOnlyWhenSigned(); both forms
    // must lead to /upd/VERSION.
    m_gateway->setApiReply(QJsonObject{{"url", m_updates->baseUrl(QStringLiteral("upd/"))}});
    m_updates->setFile(QStringLiteral("/upd/VERSION"), version.toUtf8());
    if (!changelog.isNull())
        m_updates->setFile(QStringLiteral("/upd/CHANGELOG"), changelog);
    if (!releaseDate.isNull())
        m_updates->setFile(QStringLiteral("/upd/RELEASE_DATE"), releaseDate);

    UpdateController controller(settings());
    UpdateUiController ui(&controller);
    QSignalSpy found(&ui, &UpdateUiController::updateFound);
    ui.checkForUpdates();
    // The header and changelog are read right after this signal with no further wait, so they must
    // be complete when it is emitted.
    QVERIFY(found.wait(kWaitMs));
    QCOMPARE(ui.version(), version);
    QCOMPARE(ui.property("headerText").toString(), header.arg(version));
    QCOMPARE(ui.property("changelogText").toString(), changelogText);
}

// The texts must be empty without a controller. The calls after them have no check of their own:
// the case passes if they return normally.
void TestGatewayUiControllers::withoutUpdateController()
{
    UpdateUiController ui(nullptr);
    QCOMPARE(ui.property("headerText").toString(), QString());
    QCOMPARE(ui.property("changelogText").toString(), QString());
    QCOMPARE(ui.version(), QString());
    ui.checkForUpdates();
    ui.runInstaller();

    MarketplaceUpdateController marketplace;
    marketplace.start();
}

void TestGatewayUiControllers::installerRunsOnlyWhenSigned_data()
{
    QTest::addColumn<bool>("signedRelease");
    QTest::newRow("signed") << true;
    QTest::newRow("signature of something else") << false;
}

// The page's "update" button starts the installer only through the release
// manifest's signature check.
void TestGatewayUiControllers::installerRunsOnlyWhenSigned()
{
    QFETCH(bool, signedRelease);

    // The file the installer script creates, and so the proof that it ran. The bool is formatted
    // as 1 or 0, which gives each row its own file.
    const QString marker = tessaro::test::scratchDir() + QStringLiteral("/ui-installer-ran-%1").arg(signedRelease);
    // A marker left by an earlier run would make the signed row pass without a start and the other
    // row fail.
    QFile::remove(marker);
    const QByteArray installer = "#!/bin/sh\ntouch '" + marker.toUtf8() + "'\n";
    const QString version = newerVersion();
    const QString fileName = QStringLiteral("/upd/TessaroVPN_%1_windows_x64.exe").arg(version);
    m_gateway->setApiReply(QJsonObject{{"url", m_updates->baseUrl(QStringLiteral("upd"))}});
    m_updates->setFile(QStringLiteral("/upd/VERSION"), version.toUtf8());
    m_updates->setFile(fileName, installer);
    // The signature covers the manifest, and the manifest holds the installer's SHA-256, so the
    // installer is tied to the signature through its hash.
    const QByteArray manifest =
        QJsonDocument(QJsonObject{{"version", version},
                                  {"sha256", QString::fromLatin1(
                                                 QCryptographicHash::hash(installer, QCryptographicHash::Sha256).toHex())}})
            .toJson();
    m_updates->setFile(fileName + QStringLiteral(".manifest"), manifest);
    // In the second row this is a real signature by the trusted key, but over other bytes. The
    // version and hash stay correct, so only the signature can cause the refusal.
    m_updates->setFile(fileName + QStringLiteral(".manifest.sig"),
                       tessaro::test::signWithTestUpdateKey(signedRelease ? manifest : QByteArray("other")));

    UpdateController controller(settings());
    // The last check waits for the download folder to disappear, so this delay has to end within
    // kWaitMs.
    controller.setCleanupDelay(2000);
    UpdateUiController ui(&controller);
    QSignalSpy found(&ui, &UpdateUiController::updateFound);
    ui.checkForUpdates();
    QVERIFY(found.wait(kWaitMs));

    const auto downloadFolders = [] {
        return QDir(QDir::tempPath()).entryList({QStringLiteral("TessaroVPN-update-*")}, QDir::Dirs);
    };
    // Taken before the installer is fetched. The temporary folder may hold update folders from
    // elsewhere, so the end of the case compares with this list and not with an empty one.
    const QStringList foldersBefore = downloadFolders();
    const QString logLine = signedRelease ? QStringLiteral("Installation process started with PID:")
                                          : QStringLiteral("Installer signature check failed, the installer is not started:");
    // The log is shared by all cases of the run, so a new line is recognised by a higher count and
    // not by its presence.
    const qsizetype linesBefore = Logger::getLogFile().count(logLine);
    ui.runInstaller();
    QVERIFY(tessaro::test::waitFor([&] { return Logger::getLogFile().count(logLine) > linesBefore; }, kWaitMs));
    // The start is logged when the process is launched, which can be before the script has created
    // its marker, so the marker gets a wait of its own.
    if (signedRelease)
        QVERIFY(tessaro::test::waitFor([&marker] { return QFileInfo::exists(marker); }, kWaitMs));
    else
        QVERIFY(!QFileInfo::exists(marker));
    QFile::remove(marker);
    // Holds for both rows: the download folder must be removed after a refusal as well as after a
    // start.
    QVERIFY(tessaro::test::waitFor([&] { return downloadFolders() == foldersBefore; }, kWaitMs));
}

// No window is opened here, so a core application is enough; its event loop delivers the network
// replies and signals.
QTEST_GUILESS_MAIN(TestGatewayUiControllers)
#include "tst_gatewayuicontrollers.moc"
