// The composition root over a real settings store (its key in an in-memory
// credential store): the objects published to QML under their names, the
// translation rules, the start-up requests to the test gateway and the
// signal wiring between the objects it builds.

#include "core/configs/apiutils.h"
#include "core/controllers/serverscontroller.h"
#include "core/controllers/settingscontroller.h"
#include "core/settings/secureappsettingsrepository.h"
#include "core/settings/secureqsettings.h"
#include "core/settings/secureserversrepository.h"
#include "gateway/gatewaybuildconfig.h"
#include "gateway/models/newsmodel.h"
#include "tests/core/servers/serverfixtures.h"
#include "tests/support/memorycredentialstore.h"
#include "tests/support/testgateway.h"
#include "server/install/installcontroller.h"
#include "transfer/import/importcontroller.h"
#include "ui/controllers/connectionuicontroller.h"
#include "ui/controllers/installuicontroller.h"
#include "ui/controllers/languageuicontroller.h"
#include "ui/controllers/pagecontroller.h"
#include "ui/controllers/serversuicontroller.h"
#include "ui/controllers/settingsuicontroller.h"
#include "ui/controllers/subscriptionuicontroller.h"
#include "ui/controllers/uitranslator.h"
#include "ui/controllers/updateuicontroller.h"
#include "ui/corecontroller.h"
#include "ui/models/serversmodel.h"
#include "vpn/controllers/connectioncontroller.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QJsonObject>
#include <QPointer>
#include <QQmlApplicationEngine>
#include <QQmlContext>
#include <QSignalSpy>
#include <QTest>
#include <QThreadPool>

#include <memory>

namespace {

// The first of the two names passed to SecureQSettings. With the numbered second name it keeps the
// tests' settings apart from those of an installed program.
const QString kOrganization = QStringLiteral("QuenvarTest");

// Builds a one-peer WireGuard config in which nothing but the endpoint varies, so two calls with
// different endpoints give the import two different servers. The callers pass 192.0.2.x, a range
// reserved for documentation, so no real host is named.
QString wireGuardText(const QString &endpoint)
{
    return QStringLiteral("[Interface]\nPrivateKey = priv\nAddress = 10.0.0.2/32\n\n[Peer]\nPublicKey = pub\n"
                          "AllowedIPs = 0.0.0.0/0\nEndpoint = ") +
           endpoint + QStringLiteral("\n");
}

// A store of its own per test, emptied first; the gateway points at a port
// that refuses (or at the test gateway when one is given).
struct Store
{
    // The keyring already exists when this body runs, because default member initializers are
    // applied first; that is why it can be passed to SecureQSettings here.
    explicit Store(const QString &gatewayUrl = QStringLiteral("http://127.0.0.1:9/"))
    {
        // Shared by the Stores of the whole process: the first gets "core1", the next "core2".
        // Stores that live side by side, as the three in autoConnectAtStart, therefore do not
        // write over each other.
        static int counter = 0;
        settings = std::make_unique<SecureQSettings>(kOrganization, QStringLiteral("core%1").arg(++counter), nullptr,
                                                     true, keyring);
        // The counter starts again at 1 in the next run of the program, so "core1" may still hold
        // what an earlier run left there. Without this step servers from that run could be counted
        // by a test.
        settings->clearSettings();
        // This repository is gone when the constructor ends. What it writes has to stay in the
        // settings object, because that pointer is what a CoreController is given later.
        SecureAppSettingsRepository appSettings(settings.get());
        appSettings.setGatewayEndpoint(gatewayUrl);
        // No press of its own a second after start (the auto-connect test
        // turns it on).
        appSettings.setAutoConnect(false);
    }

    // Declared before the settings that use it, so it is built before them and released after
    // them. Being a fresh object per Store, it carries no key over from another test.
    std::shared_ptr<tessaro::test::MemoryCredentialStore> keyring =
        std::make_shared<tessaro::test::MemoryCredentialStore>();
    // Tests hand out the raw pointer from here, so a Store must outlive the CoreController built
    // on it. Declaring the Store first in a test gives that order, since locals are destroyed in
    // reverse.
    std::unique_ptr<SecureQSettings> settings;
};

} // namespace

// Qt Test runs the private slots in the order they are declared here and calls a slot named with
// the _data suffix first, to fill the rows of its test. Apart from contextNames, which shares one
// composition between its rows, a test builds its own Store and CoreController, so no server,
// default or language passes from one test to the next. Most checks follow one pattern: spy on a
// signal of one built object, act on another, and compare right away when the wiring is direct, or
// poll with QTRY when the answer comes through the event loop.
class TestCoreController : public QObject
{
    Q_OBJECT

private slots:
    void contextNames_data();
    void contextNames();
    void withoutEngine();
    void translations_data();
    void translations();
    void languageChangeRetranslates();
    void startupGatewayRequests_data();
    void startupGatewayRequests();
    void gatewayServerAddedFetchesNews();
    void updateFoundBecomesNews();
    void updateServerFailureShown();
    void commandLineImport();
    void commandLineConnect();
    void importSelectsServer();
    void serversListFollowsRepository();
    void settingsErrorShown();
    void resetLanguageToSystem();
    void connectRoad_data();
    void connectRoad();
    void connectionErrorShownAndDisconnected_data();
    void connectionErrorShownAndDisconnected();
    void autoConnectAtStart();
    void commandLineConnectToggles();
    void installUiWiring();
    void workOutlivingTheEndReachesLiveObjects();
    void renameFailureShown_data();
    void renameFailureShown();
    void cleanupTestCase();

private:
    // One composition with an engine for the table of names.
    std::unique_ptr<Store> m_namesStore;
    // Lies between store and core on purpose: members are destroyed in reverse, so even without
    // cleanupTestCase the core would go before the engine and the settings it was given.
    std::unique_ptr<QQmlApplicationEngine> m_namesEngine;
    std::unique_ptr<CoreController> m_namesCore;
};

void TestCoreController::contextNames_data()
{
    // Each row pairs a name that QML code uses with the C++ class expected behind it. The two
    // often differ: "ConnectionController" is a ConnectionUiController, and "NetworkReachability"
    // and "NetworkReachabilityController" are two names for one class. A renamed or newly
    // published object needs its row changed or added here.
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("className");
    const QList<std::pair<const char *, const char *>> rows = {
        {"ContainersModel", "ContainersModel"},
        {"DefaultServerContainersModel", "ContainersModel"},
        {"ServersModel", "ServersModel"},
        {"LanguageModel", "LanguageModel"},
        {"ApiServicesModel", "ApiServicesModel"},
        {"ApiCountryModel", "ApiCountryModel"},
        {"ApiSubscriptionPlansModel", "ApiSubscriptionPlansModel"},
        {"ApiBenefitsModel", "ApiBenefitsModel"},
        {"ApiAccountInfoModel", "ApiAccountInfoModel"},
        {"ApiDevicesModel", "ApiDevicesModel"},
        {"NewsModel", "NewsModel"},
        {"IpSplitTunnelingModel", "IpSplitTunnelingModel"},
        {"AllowedDnsModel", "AllowedDnsModel"},
        {"AppSplitTunnelingModel", "AppSplitTunnelingModel"},
        {"InstalledAppsModel", "InstalledAppsModel"},
        {"ConnectionController", "ConnectionUiController"},
        {"IpSplitTunnelingController", "IpSplitTunnelingUiController"},
        {"AllowedDnsController", "AllowedDnsUiController"},
        {"AppSplitTunnelingController", "AppSplitTunnelingUiController"},
        {"FocusController", "FocusController"},
        {"LanguageUiController", "LanguageUiController"},
        {"SettingsController", "SettingsUiController"},
        {"PageController", "PageController"},
        {"ServersUiController", "ServersUiController"},
        {"SystemController", "SystemController"},
        {"NetworkReachabilityController", "NetworkReachabilityController"},
        {"NetworkReachability", "NetworkReachabilityController"},
        {"ImportController", "ImportUiController"},
        {"ExportController", "ExportUiController"},
        {"ServicesCatalogUiController", "ServicesCatalogUiController"},
        {"SubscriptionUiController", "SubscriptionUiController"},
        {"ApiNewsController", "ApiNewsUiController"},
        {"UpdateController", "UpdateUiController"},
    };
    // Uses the QML name as the row name too, so a failing row can be run alone by that name from
    // the command line.
    for (const auto &[name, className] : rows)
        QTest::newRow(name) << QString::fromLatin1(name) << QString::fromLatin1(className);
}

void TestCoreController::contextNames()
{
    QFETCH(QString, name);
    QFETCH(QString, className);
    // The first row that runs builds the composition and later rows reuse it. Doing it on demand
    // also works when a single row is chosen on the command line, because no row depends on
    // another having run.
    if (!m_namesCore) {
        m_namesStore = std::make_unique<Store>();
        m_namesEngine = std::make_unique<QQmlApplicationEngine>();
        m_namesCore = std::make_unique<CoreController>(nullptr, m_namesStore->settings.get(), m_namesEngine.get());
    }
    // An unknown name gives an invalid QVariant, which converts to a null pointer. The check below
    // then fails and prints the missing name instead of crashing on the dereference after it.
    QObject *published = m_namesEngine->rootContext()->contextProperty(name).value<QObject *>();
    QVERIFY2(published, qPrintable(name));
    // The class name is read from the object's own meta-object, so it is the real type even though
    // the pointer is a plain QObject.
    QCOMPARE(QString::fromLatin1(published->metaObject()->className()), className);
    // As a child of the composition the object is deleted with it. An object without this parent
    // would have no owner visible to the engine's context, which does not take ownership of
    // context properties.
    QCOMPARE(published->parent(), m_namesCore.get());
    // Guards against one name being published twice, where the later object would silently replace
    // the earlier one in the context.
    QCOMPARE(m_namesCore->publishedNames().count(name), 1);
}

void TestCoreController::cleanupTestCase()
{
    // The core goes first because it was built with raw pointers to the other two. When
    // contextNames was not among the tests run, the three pointers are empty and the resets do
    // nothing.
    m_namesCore.reset();
    m_namesEngine.reset();
    m_namesStore.reset();
}

// With a null engine there is no QML context to publish into, so the list of names stays empty and
// no focus controller is made. The remaining objects must still be built and connected, which most
// tests below rely on, as they pass no engine.
void TestCoreController::withoutEngine()
{
    Store store;
    CoreController core(nullptr, store.settings.get(), nullptr);
    QVERIFY(core.publishedNames().isEmpty());
    QVERIFY(!core.focusController());
    // Everything else is built and wired.
    QVERIFY(core.pageController());
    QVERIFY(core.serversUiController());
    // showErrorMessage has an overload for text and one for an ErrorCode, so qOverload must say
    // which is meant. The settings error arrives here as text.
    QSignalSpy shown(core.pageController(), qOverload<const QString &>(&PageController::showErrorMessage));
    // The test emits the signal itself in place of a failed restore. The spy is compared on the
    // next line without running the event loop, so the connection has to be a direct one.
    emit core.settingsUiController()->errorOccurred(tessaro::ErrorCode::RestoreBackupInvalidError);
    QCOMPARE(shown.size(), 1);
}

void TestCoreController::translations_data()
{
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<QString>("file");
    // The language decides and not the country: Russian with Ukraine still expects the ru_RU file,
    // while Ukrainian with the same country expects uk_UA. English expects an empty file name,
    // meaning that no translation is loaded.
    QTest::newRow("ru_RU") << QLocale(QLocale::Russian, QLocale::Russia)
                           << QStringLiteral(":/translations/tessarovpn_ru_RU.qm");
    QTest::newRow("ru_UA") << QLocale(QLocale::Russian, QLocale::Ukraine)
                           << QStringLiteral(":/translations/tessarovpn_ru_RU.qm");
    QTest::newRow("uk_UA") << QLocale(QLocale::Ukrainian, QLocale::Ukraine)
                           << QStringLiteral(":/translations/tessarovpn_uk_UA.qm");
    QTest::newRow("en_US") << QLocale(QLocale::English, QLocale::UnitedStates) << QString();
}

void TestCoreController::translations()
{
    QFETCH(QLocale, locale);
    QFETCH(QString, file);
    Store store;
    CoreController core(nullptr, store.settings.get(), nullptr);
    // Called directly, without the language controller, so the row's locale is tested whatever
    // language the store or the system has. It replaces whatever the constructor loaded.
    core.updateTranslator(locale);
    QCOMPARE(core.translator()->loadedFile(), file);
    // Back to English removes the translation again.
    core.updateTranslator(QLocale(QLocale::English));
    QCOMPARE(core.translator()->loadedFile(), QString());
}

// Follows one language change from the language controller through the composition: the translator
// loads its file, QML is told to translate again, and the website address is sent out anew.
void TestCoreController::languageChangeRetranslates()
{
    Store store;
    QQmlApplicationEngine engine;
    CoreController core(nullptr, store.settings.get(), &engine);
    // The spies are made after the composition, so what its constructor emits while choosing the
    // first language is not counted. The sizes below are from the changes made in this test alone.
    QSignalSpy translated(&core, &CoreController::translationsUpdated);
    QSignalSpy website(&core, &CoreController::websiteUrlChanged);
    QSignalSpy languageTranslated(core.languageUiController(), &LanguageUiController::translationsUpdated);

    core.languageUiController()->changeLanguage(LanguageSettings::AvailableLanguageEnum::Russian);
    QCOMPARE(translated.size(), 1);
    QCOMPARE(website.size(), 1);
    // The first constFirst() picks the emission, the second its first argument. siteBaseUrl() is
    // evaluated after the switch, so the signal must already carry the address for the new
    // language.
    QCOMPARE(website.constFirst().constFirst().toString(), LanguageUiController::siteBaseUrl());
    QCOMPARE(languageTranslated.size(), 1);
    QCOMPARE(core.translator()->loadedFile(), QStringLiteral(":/translations/tessarovpn_ru_RU.qm"));

    core.languageUiController()->changeLanguage(LanguageSettings::AvailableLanguageEnum::English);
    // Spies add up: 2 means exactly one more emission for the second change. Going back to English
    // must be announced like the first change, although it ends with no file loaded.
    QCOMPARE(translated.size(), 2);
    QCOMPARE(website.size(), 2);
    QCOMPARE(core.translator()->loadedFile(), QString());
}

namespace {

// The test gateway as the build's and the store's gateway while it lives.
struct Gateway
{
    // Sets process-wide state, so a Gateway must be declared before the Store and the
    // CoreController of its test: they then find this build configuration, and it is put back
    // after they are gone. The test macros do not belong in a constructor, so the result of
    // start() is kept in a field that tests check first.
    Gateway()
    {
        started = server.start();
        // Starts from a default build configuration and replaces two values: the public key that
        // goes with the test gateway and the storage secret.
        GatewayBuildConfig build;
        build.publicKeyPem = tessaro::test::testGatewayPublicKeyPem();
        build.storageSecret = tessaro::test::kTestStorageSecret;
        GatewayBuildConfig::setCurrent(build);
    }
    // Puts the process-wide configuration back, so that a later test without a Gateway does not
    // run with the test key.
    ~Gateway() { GatewayBuildConfig::resetCurrent(); }

    // Counts the requests received up to now whose path is exactly the given one. It walks the
    // list afresh on each call, so it can stand inside a QTRY macro, which evaluates it again
    // until the number fits.
    int count(const QString &path) const
    {
        int n = 0;
        for (const tessaro::test::GatewayRequest &request : server.apiRequests())
            n += request.http.path == path ? 1 : 0;
        return n;
    }

    tessaro::test::TestGateway server;
    bool started = false;
};

const QString kNewsPath = QStringLiteral("/v1/news");
const QString kUpdaterPath = QStringLiteral("/v1/updater_endpoint");

// Stores a server through a repository of its own, before a CoreController exists, so that the
// composition finds it at start. The id passed in is empty and the returned one names the new
// server; callers take an empty result as failure. The config type is worked out from the JSON
// itself.
QString addServer(SecureQSettings *settings, const QJsonObject &server)
{
    return SecureServersRepository(settings).addServer(QString(), server, ApiUtils::getConfigType(server));
}

} // namespace

void TestCoreController::startupGatewayRequests_data()
{
    // The column "stored" names what lies in the store before the start, and "newsFetches" is the
    // number of news requests expected. A server the user runs himself gives 0, the same as an
    // empty store; a gateway server gives 1.
    QTest::addColumn<QString>("stored");
    QTest::addColumn<int>("newsFetches");
    QTest::newRow("no servers") << QString() << 0;
    QTest::newRow("own server") << QStringLiteral("own") << 0;
    QTest::newRow("gateway server") << QStringLiteral("gateway") << 1;
}

void TestCoreController::startupGatewayRequests()
{
    QFETCH(QString, stored);
    QFETCH(int, newsFetches);
    Gateway gateway;
    QVERIFY(gateway.started);
    // Pointed at the running test gateway instead of the default port that refuses, since requests
    // that never arrive could not be counted.
    Store store(gateway.server.baseUrl());
    if (stored == QLatin1String("own"))
        QVERIFY(!addServer(store.settings.get(), fixtures::adminServer(QStringLiteral("Lab"))).isEmpty());
    if (stored == QLatin1String("gateway")) {
        QVERIFY(!addServer(store.settings.get(),
                           fixtures::gatewayServer(QStringLiteral("tessaro-free"), QStringLiteral("Free"), QString()))
                     .isEmpty());
    }

    // Built after the server is stored: the requests under test are those the composition makes on
    // its own at start, and they depend on what it finds then.
    CoreController core(nullptr, store.settings.get(), nullptr);
    QSignalSpy shown(core.pageController(), qOverload<const QString &>(&PageController::showErrorMessage));
    // One update lookup; the news only with a gateway server, once, and
    // whatever the gateway answers, no error is shown.
    QTRY_COMPARE_WITH_TIMEOUT(gateway.count(kUpdaterPath), 1, 15000);
    QTRY_COMPARE_WITH_TIMEOUT(gateway.count(kNewsPath), newsFetches, 15000);
    // Counted a second time because waiting for the news ran the event loop again. A repeated
    // lookup in that time would make this 2.
    QCOMPARE(gateway.count(kUpdaterPath), 1);
    QCOMPARE(shown.size(), 0);
}

void TestCoreController::gatewayServerAddedFetchesNews()
{
    Gateway gateway;
    QVERIFY(gateway.started);
    Store store(gateway.server.baseUrl());
    CoreController core(nullptr, store.settings.get(), nullptr);
    // Waits for the start-up lookup first, so the composition has begun its requests before a
    // server is added and the news count of 0 below describes the start without servers.
    QTRY_COMPARE_WITH_TIMEOUT(gateway.count(kUpdaterPath), 1, 15000);
    QCOMPARE(gateway.count(kNewsPath), 0);

    // Goes through the composition's own repository and not through the addServer helper. The
    // helper makes a separate object over the same settings, and signals of that object would
    // reach nobody here.
    QVERIFY(!core.serversRepository()
                 ->addServer(QString(), fixtures::adminServer(QStringLiteral("Lab")),
                             ApiUtils::getConfigType(fixtures::adminServer(QStringLiteral("Lab"))))
                 .isEmpty());
    const QJsonObject premium =
        fixtures::gatewayServer(QStringLiteral("tessaro-premium"), QStringLiteral("Premium"), QString());
    QVERIFY(!core.serversRepository()->addServer(QString(), premium, ApiUtils::getConfigType(premium)).isEmpty());
    QTRY_COMPARE_WITH_TIMEOUT(gateway.count(kNewsPath), 1, 15000);
    // Two servers were added but one request is expected: the self-run server must not cause one.
    // Had it done so, the total would be 2.
    QCOMPARE(gateway.count(kNewsPath), 1);
}

// Emits updateFound by hand, with no version known, and expects both effects at once: the
// changelog drawer is asked for and the news model holds an entry with the id "update".
void TestCoreController::updateFoundBecomesNews()
{
    Store store;
    CoreController core(nullptr, store.settings.get(), nullptr);
    QSignalSpy drawer(core.pageController(), &PageController::showChangelogDrawer);
    QVERIFY(core.updateUiController()->version().isEmpty());
    emit core.updateUiController()->updateFound();
    QCOMPARE(drawer.size(), 1);
    NewsModel *news = core.newsModel();
    // The ids are gathered in a list instead of being searched in the loop, so that a failure can
    // print what the model did contain.
    QStringList ids;
    for (int row = 0; row < news->rowCount(); ++row)
        ids << news->data(news->index(row, 0), NewsModel::IdRole).toString();
    QVERIFY2(ids.contains(QStringLiteral("update")), qPrintable(ids.join(QLatin1Char(','))));
}

void TestCoreController::updateServerFailureShown()
{
    // The gateway names an update server whose version file is far larger
    // than a version can be: the start-up check fails. Nobody asked for it,
    // so no error takes the window; the update controller keeps why for the
    // About page.
    Gateway gateway;
    QVERIFY(gateway.started);
    // The reply sends the updater to the "upd/" folder of the same test server. The version file
    // is served from /upd/VERSION, so the name VERSION is added to this address by the check.
    gateway.server.setApiReply(QJsonObject{{QStringLiteral("url"), gateway.server.baseUrl(QStringLiteral("upd/"))}});
    // 1024 * 1024 bytes is 1,048,576 digits. The content is made of digits alone, so it is the
    // size and not a stray character that makes the file unfit as a version.
    gateway.server.setFile(QStringLiteral("/upd/VERSION"), QByteArray(1024 * 1024, '9'));
    Store store(gateway.server.baseUrl());
    CoreController core(nullptr, store.settings.get(), nullptr);
    // This test watches the ErrorCode overload, unlike most others, because a failed update check
    // reports its code and not a finished text.
    QSignalSpy shown(core.pageController(), qOverload<tessaro::ErrorCode>(&PageController::showErrorMessage));
    // Read by name through the property system, as a QML page would. A wrong name would give an
    // invalid value, hence an empty string, and the wait would run out.
    QTRY_VERIFY_WITH_TIMEOUT(!core.updateUiController()->property("checkFailureText").toString().isEmpty(), 30000);
    QCOMPARE(core.updateUiController()->property("checkFailureText").toString(),
             QStringLiteral("The last check for updates failed: %1")
                 .arg(tessaro::errorString(tessaro::ErrorCode::ApiConfigDownloadError)));
    QCOMPARE(shown.size(), 0);

    // A check the user asks for shows its failure.
    core.updateUiController()->checkForUpdates();
    // The same failure as at the start, now after a request by the user: the error appears exactly
    // once, since the spy was still empty before this call.
    QTRY_COMPARE_WITH_TIMEOUT(shown.size(), 1, 30000);
    QCOMPARE(shown.constFirst().constFirst().value<tessaro::ErrorCode>(), tessaro::ErrorCode::ApiConfigDownloadError);
}

void TestCoreController::commandLineImport()
{
    Store store;
    CoreController core(nullptr, store.settings.get(), nullptr);
    core.importConfigFromData(QStringLiteral("not a config at all"));
    // Text that matches no known format must leave the store untouched, not add a half-filled
    // server.
    QCOMPARE(core.serversController()->getServersCount(), 0);

    core.importConfigFromData(wireGuardText(QStringLiteral("192.0.2.1:443")));
    QCOMPARE(core.serversController()->getServersCount(), 1);
    // The model is compared right after the import, so the row must appear without a run of the
    // event loop.
    QCOMPARE(core.serversModel()->rowCount(), 1);

    // A config that the window would show with its warning first is not
    // imported without one.
    core.importConfigFromData(
        QStringLiteral("client\ndev tun\nremote 192.0.2.7 1194\nscript-security 2\nup /tmp/x.sh\n"));
    // The count stays at the one WireGuard server. The refused OpenVPN text names a script in its
    // "up" line and raises script-security to 2, the level at which OpenVPN runs such user
    // scripts.
    QCOMPARE(core.serversController()->getServersCount(), 1);

    // Nor is an Xray config whose listeners and log files are named in
    // another letter case (the core reads them all the same).
    core.importConfigFromData(QStringLiteral(
        R"({"inbounds": [{"listen": "127.0.0.1", "port": 10808, "protocol": "socks"}],
            "Inbound": {"listen": "0.0.0.0", "port": 1080, "protocol": "socks"},
            "Log": {"Access": "/tmp/access.log"},
            "outbounds": [{"protocol": "vless", "settings": {"vnext": [{"address": "192.0.2.8", "port": 443,
                "users": [{"id": "b831381d-6324-4d53-ad4f-8cda48b30811"}]}]}}]})"));
    QCOMPARE(core.serversController()->getServersCount(), 1);
    // Without them it is imported.
    core.importConfigFromData(QStringLiteral(
        R"({"inbounds": [{"listen": "127.0.0.1", "port": 10808, "protocol": "socks"}],
            "outbounds": [{"protocol": "vless", "settings": {"vnext": [{"address": "192.0.2.8", "port": 443,
                "users": [{"id": "b831381d-6324-4d53-ad4f-8cda48b30811"}]}]}}]})"));
    // The text differs from the refused one by the two missing entries alone, so it was those that
    // stopped it. The count goes from 1 to 2: the WireGuard server and this one.
    QCOMPARE(core.serversController()->getServersCount(), 2);
}

void TestCoreController::commandLineConnect()
{
    Store store;
    CoreController core(nullptr, store.settings.get(), nullptr);
    core.importConfigFromData(wireGuardText(QStringLiteral("192.0.2.1:443")));
    core.importConfigFromData(wireGuardText(QStringLiteral("192.0.2.2:443")));
    QCOMPARE(core.serversController()->getServersCount(), 2);
    const QString first = core.serversController()->getServerId(0);
    const QString second = core.serversController()->getServerId(1);
    // An import makes the new server the default, so after two imports that is the second one.
    // Setting the first again gives the last check a visible change from first to second.
    QVERIFY(core.serversController()->setDefaultServer(first));

    // An index without a server does nothing.
    core.openConnectionByIndex(2);
    // With two servers the valid indices are 0 and 1, so 2 is one past the end and -1 lies below
    // the start. Both must leave the default server as it was.
    core.openConnectionByIndex(-1);
    QCOMPARE(core.serversController()->getDefaultServerId(), first);

    // The chosen server becomes the default before connecting, because the connect road works on
    // the default server. This test looks at that choice; the connection itself is covered by
    // commandLineConnectToggles.
    core.openConnectionByIndex(1);
    QCOMPARE(core.serversController()->getDefaultServerId(), second);
}

void TestCoreController::importSelectsServer()
{
    Store store;
    CoreController core(nullptr, store.settings.get(), nullptr);
    core.importConfigFromData(wireGuardText(QStringLiteral("192.0.2.1:443")));
    const QString first = core.serversController()->getServerId(0);
    // Fixes the default on the first server explicitly, so that its later change to the second can
    // come from nothing but the second import.
    QVERIFY(core.serversController()->setDefaultServer(first));

    QSignalSpy processed(core.serversUiController(), &ServersUiController::processedServerIdChanged);
    core.importConfigFromData(wireGuardText(QStringLiteral("192.0.2.2:443")));
    const QString second = core.serversController()->getServerId(1);
    QVERIFY(!second.isEmpty());
    // Not connected: the imported server becomes the default and the
    // processed one.
    QCOMPARE(core.serversController()->getDefaultServerId(), second);
    QCOMPARE(core.serversUiController()->getProcessedServerId(), second);
    // Asks for at least one emission and not for an exact number, as the import may pass through
    // more than one change of the processed server.
    QVERIFY(!processed.isEmpty());
}

void TestCoreController::serversListFollowsRepository()
{
    Store store;
    CoreController core(nullptr, store.settings.get(), nullptr);
    QCOMPARE(core.serversModel()->rowCount(), 0);
    core.importConfigFromData(wireGuardText(QStringLiteral("192.0.2.1:443")));
    core.importConfigFromData(wireGuardText(QStringLiteral("192.0.2.2:443")));
    QCOMPARE(core.serversModel()->rowCount(), 2);

    const QString first = core.serversController()->getServerId(0);
    // After two imports the default is the second server, so choosing the first is a real change
    // and must be announced once, with the new id as the argument.
    QSignalSpy defaultChanged(core.serversUiController(), &ServersUiController::defaultServerIdChanged);
    QVERIFY(core.serversController()->setDefaultServer(first));
    QCOMPARE(defaultChanged.size(), 1);
    QCOMPARE(defaultChanged.constFirst().constFirst().toString(), first);

    // Removes the server that is the default at this moment. The list must lose its row at once,
    // going from 2 to 1.
    QVERIFY(core.serversController()->removeServer(first));
    QCOMPARE(core.serversModel()->rowCount(), 1);
}

void TestCoreController::settingsErrorShown()
{
    Store store;
    QQmlApplicationEngine engine;
    CoreController core(nullptr, store.settings.get(), &engine);
    QSignalSpy shown(core.pageController(), qOverload<const QString &>(&PageController::showErrorMessage));
    emit core.settingsUiController()->errorOccurred(tessaro::ErrorCode::RestoreBackupInvalidError);
    QCOMPARE(shown.size(), 1);
    // The settings controller sends an ErrorCode and the page controller shows text. Comparing
    // with errorMessageText() checks the conversion on the way, which withoutEngine leaves out.
    QCOMPARE(shown.constFirst().constFirst().toString(),
             PageController::errorMessageText(tessaro::ErrorCode::RestoreBackupInvalidError));
}

void TestCoreController::resetLanguageToSystem()
{
    Store store;
    CoreController core(nullptr, store.settings.get(), nullptr);
    core.languageUiController()->changeLanguage(LanguageSettings::AvailableLanguageEnum::Russian);
    // Confirms that the change reached the stored settings and not just the translator; otherwise
    // the reset below would have nothing to undo.
    QCOMPARE(core.settingsController()->getAppLanguage().language(), QLocale::Russian);
    emit core.settingsUiController()->resetLanguageToSystem();
    // The expected language is asked for at run time, not written down, so the test holds on a
    // machine set to another language.
    QCOMPARE(core.languageUiController()->getCurrentLanguageIndex(),
             static_cast<int>(core.languageUiController()->getSystemLanguageEnum()));
}

namespace {

// The connection controller looks for the privileged service by its process
// name: this test's own process stands for a running service.
QString runningService()
{
    // Gives the bare file name with its extension, if there is one: "/build/tst_corecontroller"
    // becomes "tst_corecontroller". That process is certain to exist while the test runs.
    return QFileInfo(QCoreApplication::applicationFilePath()).fileName();
}
// A name chosen so that no running process has it; with it the service check fails on a machine
// where the real service is installed too.
const QString kAbsentService = QStringLiteral("Quenvar-absent.exe");

// Turns the spy's record into a plain list of states in the order they were emitted. Each recorded
// emission is a list of arguments, and the state is its first one.
QList<Vpn::ConnectionState> statesOf(const QSignalSpy &spy)
{
    QList<Vpn::ConnectionState> states;
    for (const QList<QVariant> &arguments : spy)
        states << arguments.constFirst().value<Vpn::ConnectionState>();
    return states;
}

} // namespace

void TestCoreController::connectRoad_data()
{
    // "stored" picks the kind of server, "validator" names the side that must emit
    // configValidated, and "opens" is both the result that signal must carry and whether a
    // connection is then requested. An empty validator means that no check is waited for.
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("validator");
    QTest::addColumn<bool>("opens");
    // No default server: the road turns back at once, nothing is validated.
    QTest::newRow("no default server") << QString() << QString() << false;
    // An imported config is checked on the install side and opens.
    QTest::newRow("imported config") << QStringLiteral("native") << QStringLiteral("install") << true;
    // A shared server without a client config cannot get one: back to
    // Disconnected.
    QTest::newRow("shared server without config") << QStringLiteral("shared") << QStringLiteral("install") << false;
    // A gateway server is checked by the gateway side (here unreachable).
    QTest::newRow("gateway server") << QStringLiteral("gateway") << QStringLiteral("subscription") << false;
}

void TestCoreController::connectRoad()
{
    QFETCH(QString, stored);
    QFETCH(QString, validator);
    QFETCH(bool, opens);
    Store store;
    if (stored == QLatin1String("shared"))
        QVERIFY(!addServer(store.settings.get(), fixtures::userServer(QStringLiteral("Shared"))).isEmpty());
    if (stored == QLatin1String("gateway")) {
        QVERIFY(!addServer(store.settings.get(),
                           fixtures::gatewayServer(QStringLiteral("tessaro-free"), QStringLiteral("Free"), QString()))
                     .isEmpty());
    }
    CoreController core(nullptr, store.settings.get(), nullptr);
    // Must come before the press: with no service found, the road ends in the service error before
    // any config is prepared, as connectionErrorShownAndDisconnected shows.
    core.connectionController()->setServiceProcessName(runningService());
    // The imported config takes the real import road through the composition, so it is added after
    // the core is built, while the other two kinds are written to the store beforehand.
    if (stored == QLatin1String("native"))
        core.importConfigFromData(wireGuardText(QStringLiteral("192.0.2.1:443")));
    if (!stored.isEmpty()) {
        QCOMPARE(core.serversController()->getServersCount(), 1);
        QVERIFY(core.serversController()->setDefaultServer(core.serversController()->getServerId(0)));
    }

    // The spies start after the servers are in place, so they record what the press causes and
    // nothing from the set-up.
    QSignalSpy states(core.connectionController(), &ConnectionController::connectionStateChanged);
    QSignalSpy installChecked(core.installUiController(), &InstallUiController::configValidated);
    QSignalSpy gatewayChecked(core.subscriptionUiController(), &SubscriptionUiController::configValidated);
    QSignalSpy opened(core.connectionController(), &ConnectionController::openConnectionRequested);

    if (stored.isEmpty())
        emit core.connectionUiController()->prepareConfig(); // the default server went meanwhile
    else
        core.connectionUiController()->toggleConnection();

    // References, because a QSignalSpy cannot be copied. One names the side that must answer, the
    // other the side that must stay silent: for a gateway server the subscription side answers and
    // the install side must not.
    QSignalSpy &checked = validator == QLatin1String("subscription") ? gatewayChecked : installChecked;
    QSignalSpy &other = validator == QLatin1String("subscription") ? installChecked : gatewayChecked;
    if (!validator.isEmpty()) {
        QTRY_COMPARE_WITH_TIMEOUT(checked.size(), 1, 20000);
        QCOMPARE(checked.constFirst().constFirst().toBool(), opens);
    }
    QCOMPARE(other.size(), 0);
    if (opens) {
        QTRY_COMPARE_WITH_TIMEOUT(opened.size(), 1, 10000);
        QCOMPARE(opened.constFirst().constFirst().toString(), core.serversController()->getDefaultServerId());
        // The request to open is the last step looked at, and up to it the state has changed once,
        // to Preparing. A second entry here would mean that the road turned back or went through
        // an extra state.
        QCOMPARE(statesOf(states), QList<Vpn::ConnectionState>{Vpn::Preparing});
    } else {
        QCOMPARE(opened.size(), 0);
        // A refused road still starts with Preparing and has to end in Disconnected, or the button
        // would stay in its busy look. States between the two are left open.
        QCOMPARE(statesOf(states).constFirst(), Vpn::Preparing);
        QCOMPARE(statesOf(states).constLast(), Vpn::Disconnected);
        QVERIFY(!core.connectionUiController()->isConnectionInProgress());
    }
}

void TestCoreController::connectionErrorShownAndDisconnected_data()
{
    QTest::addColumn<bool>("serviceRunning");
    // A code is stored as an int. NoError in the second row does not mean success: it tells the
    // test to take the expected code from the connection controller, which decides it when the
    // error state arrives.
    QTest::addColumn<int>("code");
    // The press finds no service: the check fails before any preparation.
    QTest::newRow("service not running") << false << int(tessaro::ErrorCode::TessaroServiceNotRunning);
    // The connection reports an error state while running.
    QTest::newRow("connection error state") << true << int(tessaro::ErrorCode::NoError);
}

void TestCoreController::connectionErrorShownAndDisconnected()
{
    QFETCH(bool, serviceRunning);
    QFETCH(int, code);
    Store store;
    CoreController core(nullptr, store.settings.get(), nullptr);
    core.connectionController()->setServiceProcessName(serviceRunning ? runningService() : kAbsentService);
    core.importConfigFromData(wireGuardText(QStringLiteral("192.0.2.1:443")));
    QVERIFY(core.serversController()->setDefaultServer(core.serversController()->getServerId(0)));

    QSignalSpy shown(core.pageController(), qOverload<const QString &>(&PageController::showErrorMessage));
    QSignalSpy states(core.connectionController(), &ConnectionController::connectionStateChanged);
    // Sets the error state straight on the connection controller, in place of a tunnel that fails
    // while running. The other row goes through the button, because there the press itself finds
    // the fault.
    if (serviceRunning)
        core.connectionController()->setConnectionState(Vpn::Error);
    else
        core.connectionUiController()->toggleConnection();

    QCOMPARE(shown.size(), 1);
    const auto expected = static_cast<tessaro::ErrorCode>(code);
    // For the row marked NoError the code kept by the controller is used. In the service row the
    // expected code is fixed, so a wrong cause would be noticed.
    const tessaro::ErrorCode reported =
        expected == tessaro::ErrorCode::NoError ? core.connectionController()->getLastConnectionError() : expected;
    QCOMPARE(shown.constFirst().constFirst().toString(), PageController::errorMessageText(reported));
    // Every listener sees the error first, then the state goes back.
    QTRY_VERIFY(!states.isEmpty() && statesOf(states).constLast() == Vpn::Disconnected);
    // The exact order can be demanded here, because the test set the first state itself. For the
    // row without a service just the final state is checked, above and below.
    if (serviceRunning)
        QCOMPARE(statesOf(states), (QList<Vpn::ConnectionState>{Vpn::Error, Vpn::Disconnected}));
    // The UI controller keeps the state the pages see, so it is checked apart from the connection
    // controller: after an error the button must be ready for a new press.
    QCOMPARE(core.connectionUiController()->connectionState(), Vpn::Disconnected);
    QVERIFY(!core.connectionUiController()->isConnected());
    QVERIFY(!core.connectionUiController()->isConnectionInProgress());
}

void TestCoreController::autoConnectAtStart()
{
    // Three starts with auto-connect stored as on, off, and on without a
    // server; only the first presses the button. No service runs, so the
    // press shows that error: a visible trace of the toggle.
    struct Start
    {
        bool autoConnect;
        bool withServer;
        // Store, core and spy are declared in the order they depend on each other, so each Start
        // takes them down in reverse: the spy, then the core, then the settings under it.
        std::unique_ptr<Store> store;
        std::unique_ptr<CoreController> core;
        std::unique_ptr<QSignalSpy> shown;
    };
    // Index 0 has a server but auto-connect off, index 1 has it on without a server, and index 2
    // has both. The last one is expected to press, and the checks below use these indices.
    Start starts[] = {{false, true, {}, {}, {}}, {true, false, {}, {}, {}}, {true, true, {}, {}, {}}};
    for (Start &start : starts) {
        start.store = std::make_unique<Store>();
        // Overrides the "off" that the Store constructor wrote. It has to be stored before the
        // core is built, since it is read for the start.
        SecureAppSettingsRepository(start.store->settings.get()).setAutoConnect(start.autoConnect);
        if (start.withServer) {
            SecureServersRepository repository(start.store->settings.get());
            const QJsonObject server = fixtures::nativeServer(QStringLiteral("Lab"));
            const QString id = repository.addServer(QString(), server, ApiUtils::getConfigType(server));
            QVERIFY(!id.isEmpty());
            // Set by hand because the server is added straight to the repository, without the
            // import that would have made it the default.
            QVERIFY(repository.setDefaultServer(id));
        }
    }
    // The one that toggles starts last, so the others' timers (if any were
    // armed) are due before it.
    for (Start &start : starts) {
        start.core = std::make_unique<CoreController>(nullptr, start.store->settings.get(), nullptr);
        // The service name can be set after construction because the press comes later, from the
        // event loop. Were it to happen inside the constructor, the real service name would be
        // looked up instead.
        start.core->connectionController()->setServiceProcessName(kAbsentService);
        start.shown = std::make_unique<QSignalSpy>(start.core->pageController(),
                                                   qOverload<const QString &>(&PageController::showErrorMessage));
    }
    // Nothing happens at once: the press comes after the window is up.
    QCOMPARE(starts[2].shown->size(), 0);
    // The two other compositions live in the same event loop, so this wait gives their timers the
    // chance to fire as well. That makes the zero counts below mean something.
    QTRY_COMPARE_WITH_TIMEOUT(starts[2].shown->size(), 1, 30000);
    QCOMPARE(starts[2].shown->constFirst().constFirst().toString(),
             PageController::errorMessageText(tessaro::ErrorCode::TessaroServiceNotRunning));
    QCOMPARE(starts[0].shown->size(), 0);
    QCOMPARE(starts[1].shown->size(), 0);
}

void TestCoreController::commandLineConnectToggles()
{
    // The command-line connect takes the button's road: with no service
    // running it reports that, as a press would.
    Store store;
    CoreController core(nullptr, store.settings.get(), nullptr);
    core.connectionController()->setServiceProcessName(kAbsentService);
    core.importConfigFromData(wireGuardText(QStringLiteral("192.0.2.1:443")));
    QSignalSpy shown(core.pageController(), qOverload<const QString &>(&PageController::showErrorMessage));
    // The error is compared without a wait, so the service check has to run inside this call and
    // not later from the event loop.
    core.openConnectionByIndex(0);
    QCOMPARE(shown.size(), 1);
    QCOMPARE(shown.constFirst().constFirst().toString(),
             PageController::errorMessageText(tessaro::ErrorCode::TessaroServiceNotRunning));

    // With the service there, it prepares and opens.
    core.connectionController()->setServiceProcessName(runningService());
    QSignalSpy opened(core.connectionController(), &ConnectionController::openConnectionRequested);
    core.openConnectionByIndex(0);
    // Waits, unlike the failing case above, because preparing and checking the config takes its
    // way through the event loop before the request to open is made.
    QTRY_COMPARE_WITH_TIMEOUT(opened.size(), 1, 20000);
}

// A gateway request of the subscription page still runs when the
// composition goes (the quit's drain has a bound; the request has its own
// time-out): what it goes on to use is still there, and its change lands.
void TestCoreController::workOutlivingTheEndReachesLiveObjects()
{
    Gateway gateway;
    QVERIFY(gateway.started);
    Store store(gateway.server.baseUrl());
    const QString serverId = addServer(
        store.settings.get(), fixtures::gatewayServer(QStringLiteral("tessaro-premium"), QStringLiteral("Premium"), QString()));
    QVERIFY(!serverId.isEmpty());

    // Held by a unique_ptr and not as a local object, because the gateway's handler has to destroy
    // it in the middle of a request.
    auto core = std::make_unique<CoreController>(nullptr, store.settings.get(), nullptr);
    // A QPointer turns null when its object is deleted. If the repository went with the
    // composition, the check at the end would see null instead of reading freed memory.
    const QPointer<SecureServersRepository> servers = core->serversRepository();
    bool ended = false;
    // The handler works on the test's own variables by reference. It destroys the composition
    // while the reply is still owed, so the rest of the removal runs after the core is gone.
    gateway.server.setApiHandler([&](const tessaro::test::GatewayRequest &request) {
        // The request to give the device up is on its way: the program ends.
        if (request.http.path == QLatin1String("/v1/revoke_config") && core) {
            // The condition above also asks whether the core still exists, so a repeated revoke
            // request finds it gone and is just answered.
            core.reset();
            ended = true;
        }
        // The request is answered with success after the core's end, so the removal goes on to its
        // last step. A refusal could leave the server in place and prove nothing.
        return tessaro::test::TestGateway::encryptedReply(request, QJsonObject{{"ok", true}});
    });
    core->subscriptionUiController()->removeServer(serverId);
    QTRY_VERIFY_WITH_TIMEOUT(ended, 15000);
    // Wait for the worker threads of the global pool to finish, with the event loop running so
    // that calls queued to this thread are delivered. Checking the repository earlier could find
    // the server not yet removed.
    QTRY_COMPARE_WITH_TIMEOUT(QThreadPool::globalInstance()->activeThreadCount(), 0, 30000);
    // The request went on to remove the server from a repository that is
    // still there.
    QVERIFY(servers);
    // Reaching 0 shows that the change landed and was not dropped along with the core.
    QCOMPARE(servers->serversCount(), 0);
}

void TestCoreController::renameFailureShown_data()
{
    // "kind" chooses between a stored legacy server and an id that does not exist, "error" is the
    // pop-up text and "notice" the notification. An empty notice means that no notification may
    // appear.
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("error");
    QTest::addColumn<QString>("notice");
    QTest::newRow("legacy gateway config")
        << QStringLiteral("legacy")
        << QStringLiteral("Legacy API v1 configs are no longer supported. Remove this server to continue.")
        << QStringLiteral("Use the remove action to delete this legacy config.");
    QTest::newRow("unknown server") << QStringLiteral("none") << QStringLiteral("The server name could not be saved")
                                    << QString();
}

// A rename that does not take tells the user why, on the error pop-up (and
// the way out as a notification).
void TestCoreController::renameFailureShown()
{
    QFETCH(QString, kind);
    QFETCH(QString, error);
    QFETCH(QString, notice);
    Store store;
    // Kept for the row "unknown server"; the legacy row replaces it with the id of a server it
    // stores before the core is built.
    QString serverId = QStringLiteral("no-such-server");
    if (kind == QLatin1String("legacy")) {
        serverId = addServer(store.settings.get(), fixtures::legacyServer(QStringLiteral("Old")));
        QVERIFY(!serverId.isEmpty());
    }
    CoreController core(nullptr, store.settings.get(), nullptr);
    QSignalSpy shown(core.pageController(), qOverload<const QString &>(&PageController::showErrorMessage));
    QSignalSpy notified(core.pageController(), &PageController::showNotificationMessage);
    core.serversUiController()->editServerName(serverId, QStringLiteral("New name"));
    QCOMPARE(shown.size(), 1);
    QCOMPARE(shown.constFirst().constFirst().toString(), error);
    // The legacy case must give exactly one notification beside the error, the unknown server
    // none: without a stored server there is nothing to remove.
    QCOMPARE(notified.size(), notice.isEmpty() ? 0 : 1);
    if (!notice.isEmpty())
        QCOMPARE(notified.constFirst().constFirst().toString(), notice);
}

void TestCoreController::installUiWiring()
{
    Store store;
    CoreController core(nullptr, store.settings.get(), nullptr);
    InstallUiController *installUi = core.installUiController();

    // The server's package manager is busy: the pages hear it.
    QSignalSpy busy(installUi, &InstallUiController::serverIsBusy);
    // The signal comes from the install controller in the core layer, and the spy listens on the
    // UI controller. Both values must pass, in order; a lost "false" would leave the pages showing
    // a busy server.
    emit core.installController()->serverIsBusy(true);
    emit core.installController()->serverIsBusy(false);
    QCOMPARE(busy.size(), 2);
    QCOMPARE(busy.at(0).constFirst().toBool(), true);
    QCOMPARE(busy.at(1).constFirst().toBool(), false);

    // The key's passphrase is asked through the page controller's drawer,
    // and the drawer's answer reaches the install UI controller.
    QSignalSpy drawer(core.pageController(), &PageController::showPassphraseRequestDrawer);
    QSignalSpy answered(installUi, &InstallUiController::passphraseRequestFinished);
    // A round trip through two controllers: the install side asks, the page controller opens the
    // drawer, and closing the drawer brings the answer back. If either link were missing, the
    // installation would wait for a passphrase that does not come.
    emit installUi->passphraseRequestStarted();
    QCOMPARE(drawer.size(), 1);
    emit core.pageController()->passphraseRequestDrawerClosed(QStringLiteral("typed"));
    QCOMPARE(answered.size(), 1);

    // Typed credentials belong to the server being worked on: choosing a
    // stored server drops them, clearing the choice keeps them.
    core.importConfigFromData(wireGuardText(QStringLiteral("192.0.2.1:443")));
    const QString serverId = core.serversController()->getServerId(0);
    // The import has already made this server the processed one, so it must be cleared first:
    // choosing it again straight away would not be a change.
    QCOMPARE(core.serversUiController()->getProcessedServerId(), serverId);
    installUi->setProcessedServerCredentials(QStringLiteral("203.0.113.9:2222"), QStringLiteral("admin"),
                                             QStringLiteral("pw"));
    QSignalSpy processed(core.serversUiController(), &ServersUiController::processedServerIdChanged);
    core.serversUiController()->setProcessedServerId(QString());
    // Clearing the choice does emit the change signal, so whoever listens has to look at the id:
    // an empty one must not drop the typed credentials.
    QCOMPARE(processed.size(), 1);
    QCOMPARE(installUi->processedServerCredentials().hostName, QStringLiteral("203.0.113.9"));
    core.serversUiController()->setProcessedServerId(serverId);
    const tessaro::ServerCredentials cleared = installUi->processedServerCredentials();
    QVERIFY(cleared.hostName.isEmpty());
    QVERIFY(cleared.userName.isEmpty());
    QVERIFY(cleared.secretData.isEmpty());
    // Dropped credentials go back to their default port, 22 for SSH, and not to the typed 2222 or
    // to 0.
    QCOMPARE(cleared.port, 22);
}

// Creates the application object that the QML engine and the event loop need, then runs the slots.
// The class with Q_OBJECT lives in this source file, so its generated moc code has to be included
// below for the program to link.
QTEST_MAIN(TestCoreController)
#include "tst_corecontroller.moc"
