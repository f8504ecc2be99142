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
#include "transfer/import/importcontroller.h"
#include "ui/controllers/languageuicontroller.h"
#include "ui/controllers/pagecontroller.h"
#include "ui/controllers/serversuicontroller.h"
#include "ui/controllers/settingsuicontroller.h"
#include "ui/controllers/uitranslator.h"
#include "ui/controllers/updateuicontroller.h"
#include "ui/corecontroller.h"
#include "ui/models/serversmodel.h"

#include <QQmlApplicationEngine>
#include <QQmlContext>
#include <QSignalSpy>
#include <QTest>

#include <memory>

namespace {

const QString kOrganization = QStringLiteral("QuenvarTest");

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
    explicit Store(const QString &gatewayUrl = QStringLiteral("http://127.0.0.1:9/"))
    {
        static int counter = 0;
        settings = std::make_unique<SecureQSettings>(kOrganization, QStringLiteral("core%1").arg(++counter), nullptr,
                                                     true, keyring);
        settings->clearSettings();
        SecureAppSettingsRepository(settings.get()).setGatewayEndpoint(gatewayUrl);
    }

    std::shared_ptr<tessaro::test::MemoryCredentialStore> keyring =
        std::make_shared<tessaro::test::MemoryCredentialStore>();
    std::unique_ptr<SecureQSettings> settings;
};

} // namespace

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
    void commandLineImport();
    void commandLineConnect();
    void importSelectsServer();
    void serversListFollowsRepository();
    void settingsErrorShown();
    void resetLanguageToSystem();
    void cleanupTestCase();

private:
    // One composition with an engine for the table of names.
    std::unique_ptr<Store> m_namesStore;
    std::unique_ptr<QQmlApplicationEngine> m_namesEngine;
    std::unique_ptr<CoreController> m_namesCore;
};

void TestCoreController::contextNames_data()
{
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
    for (const auto &[name, className] : rows)
        QTest::newRow(name) << QString::fromLatin1(name) << QString::fromLatin1(className);
}

void TestCoreController::contextNames()
{
    QFETCH(QString, name);
    QFETCH(QString, className);
    if (!m_namesCore) {
        m_namesStore = std::make_unique<Store>();
        m_namesEngine = std::make_unique<QQmlApplicationEngine>();
        m_namesCore = std::make_unique<CoreController>(nullptr, m_namesStore->settings.get(), m_namesEngine.get());
    }
    QObject *published = m_namesEngine->rootContext()->contextProperty(name).value<QObject *>();
    QVERIFY2(published, qPrintable(name));
    QCOMPARE(QString::fromLatin1(published->metaObject()->className()), className);
    QCOMPARE(published->parent(), m_namesCore.get());
    QCOMPARE(m_namesCore->publishedNames().count(name), 1);
}

void TestCoreController::cleanupTestCase()
{
    m_namesCore.reset();
    m_namesEngine.reset();
    m_namesStore.reset();
}

void TestCoreController::withoutEngine()
{
    Store store;
    CoreController core(nullptr, store.settings.get(), nullptr);
    QVERIFY(core.publishedNames().isEmpty());
    QVERIFY(!core.focusController());
    // Everything else is built and wired.
    QVERIFY(core.pageController());
    QVERIFY(core.serversUiController());
    QSignalSpy shown(core.pageController(), qOverload<const QString &>(&PageController::showErrorMessage));
    emit core.settingsUiController()->errorOccurred(tessaro::ErrorCode::RestoreBackupInvalidError);
    QCOMPARE(shown.size(), 1);
}

void TestCoreController::translations_data()
{
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<QString>("file");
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
    core.updateTranslator(locale);
    QCOMPARE(core.translator()->loadedFile(), file);
    // Back to English removes the translation again.
    core.updateTranslator(QLocale(QLocale::English));
    QCOMPARE(core.translator()->loadedFile(), QString());
}

void TestCoreController::languageChangeRetranslates()
{
    Store store;
    QQmlApplicationEngine engine;
    CoreController core(nullptr, store.settings.get(), &engine);
    QSignalSpy translated(&core, &CoreController::translationsUpdated);
    QSignalSpy website(&core, &CoreController::websiteUrlChanged);
    QSignalSpy languageTranslated(core.languageUiController(), &LanguageUiController::translationsUpdated);

    core.languageUiController()->changeLanguage(LanguageSettings::AvailableLanguageEnum::Russian);
    QCOMPARE(translated.size(), 1);
    QCOMPARE(website.size(), 1);
    QCOMPARE(website.constFirst().constFirst().toString(), LanguageUiController::siteBaseUrl());
    QCOMPARE(languageTranslated.size(), 1);
    QCOMPARE(core.translator()->loadedFile(), QStringLiteral(":/translations/tessarovpn_ru_RU.qm"));

    core.languageUiController()->changeLanguage(LanguageSettings::AvailableLanguageEnum::English);
    QCOMPARE(translated.size(), 2);
    QCOMPARE(website.size(), 2);
    QCOMPARE(core.translator()->loadedFile(), QString());
}

namespace {

// The test gateway as the build's and the store's gateway while it lives.
struct Gateway
{
    Gateway()
    {
        started = server.start();
        GatewayBuildConfig build;
        build.publicKeyPem = tessaro::test::testGatewayPublicKeyPem();
        build.storageSecret = tessaro::test::kTestStorageSecret;
        GatewayBuildConfig::setCurrent(build);
    }
    ~Gateway() { GatewayBuildConfig::resetCurrent(); }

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

QString addServer(SecureQSettings *settings, const QJsonObject &server)
{
    return SecureServersRepository(settings).addServer(QString(), server, ApiUtils::getConfigType(server));
}

} // namespace

void TestCoreController::startupGatewayRequests_data()
{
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
    Store store(gateway.server.baseUrl());
    if (stored == QLatin1String("own"))
        QVERIFY(!addServer(store.settings.get(), fixtures::adminServer(QStringLiteral("Lab"))).isEmpty());
    if (stored == QLatin1String("gateway")) {
        QVERIFY(!addServer(store.settings.get(), fixtures::gatewayServer(QStringLiteral("tessaro-free"),
                                                                              QStringLiteral("Free"), QString()))
                     .isEmpty());
    }

    CoreController core(nullptr, store.settings.get(), nullptr);
    QSignalSpy shown(core.pageController(), qOverload<const QString &>(&PageController::showErrorMessage));
    // One update lookup; the news only with a gateway server, once, and
    // whatever the gateway answers, no error is shown.
    QTRY_COMPARE_WITH_TIMEOUT(gateway.count(kUpdaterPath), 1, 15000);
    QTRY_COMPARE_WITH_TIMEOUT(gateway.count(kNewsPath), newsFetches, 15000);
    QCOMPARE(gateway.count(kUpdaterPath), 1);
    QCOMPARE(shown.size(), 0);
}

void TestCoreController::gatewayServerAddedFetchesNews()
{
    Gateway gateway;
    QVERIFY(gateway.started);
    Store store(gateway.server.baseUrl());
    CoreController core(nullptr, store.settings.get(), nullptr);
    QTRY_COMPARE_WITH_TIMEOUT(gateway.count(kUpdaterPath), 1, 15000);
    QCOMPARE(gateway.count(kNewsPath), 0);

    QVERIFY(!core.serversRepository()
                 ->addServer(QString(), fixtures::adminServer(QStringLiteral("Lab")),
                             ApiUtils::getConfigType(fixtures::adminServer(QStringLiteral("Lab"))))
                 .isEmpty());
    const QJsonObject premium =
        fixtures::gatewayServer(QStringLiteral("tessaro-premium"), QStringLiteral("Premium"), QString());
    QVERIFY(!core.serversRepository()->addServer(QString(), premium, ApiUtils::getConfigType(premium)).isEmpty());
    QTRY_COMPARE_WITH_TIMEOUT(gateway.count(kNewsPath), 1, 15000);
    QCOMPARE(gateway.count(kNewsPath), 1);
}

void TestCoreController::updateFoundBecomesNews()
{
    Store store;
    CoreController core(nullptr, store.settings.get(), nullptr);
    QSignalSpy drawer(core.pageController(), &PageController::showChangelogDrawer);
    QVERIFY(core.updateUiController()->version().isEmpty());
    emit core.updateUiController()->updateFound();
    QCOMPARE(drawer.size(), 1);
    NewsModel *news = core.newsModel();
    QStringList ids;
    for (int row = 0; row < news->rowCount(); ++row)
        ids << news->data(news->index(row, 0), NewsModel::IdRole).toString();
    QVERIFY2(ids.contains(QStringLiteral("update")), qPrintable(ids.join(QLatin1Char(','))));
}

void TestCoreController::commandLineImport()
{
    Store store;
    CoreController core(nullptr, store.settings.get(), nullptr);
    core.importConfigFromData(QStringLiteral("not a config at all"));
    QCOMPARE(core.serversController()->getServersCount(), 0);

    core.importConfigFromData(wireGuardText(QStringLiteral("192.0.2.1:443")));
    QCOMPARE(core.serversController()->getServersCount(), 1);
    QCOMPARE(core.serversModel()->rowCount(), 1);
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
    QVERIFY(core.serversController()->setDefaultServer(first));

    // An index without a server does nothing.
    core.openConnectionByIndex(2);
    core.openConnectionByIndex(-1);
    QCOMPARE(core.serversController()->getDefaultServerId(), first);

    core.openConnectionByIndex(1);
    QCOMPARE(core.serversController()->getDefaultServerId(), second);
}

void TestCoreController::importSelectsServer()
{
    Store store;
    CoreController core(nullptr, store.settings.get(), nullptr);
    core.importConfigFromData(wireGuardText(QStringLiteral("192.0.2.1:443")));
    const QString first = core.serversController()->getServerId(0);
    QVERIFY(core.serversController()->setDefaultServer(first));

    QSignalSpy processed(core.serversUiController(), &ServersUiController::processedServerIdChanged);
    core.importConfigFromData(wireGuardText(QStringLiteral("192.0.2.2:443")));
    const QString second = core.serversController()->getServerId(1);
    QVERIFY(!second.isEmpty());
    // Not connected: the imported server becomes the default and the
    // processed one.
    QCOMPARE(core.serversController()->getDefaultServerId(), second);
    QCOMPARE(core.serversUiController()->getProcessedServerId(), second);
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
    QSignalSpy defaultChanged(core.serversUiController(), &ServersUiController::defaultServerIdChanged);
    QVERIFY(core.serversController()->setDefaultServer(first));
    QCOMPARE(defaultChanged.size(), 1);
    QCOMPARE(defaultChanged.constFirst().constFirst().toString(), first);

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
    QCOMPARE(shown.constFirst().constFirst().toString(),
             PageController::errorMessageText(tessaro::ErrorCode::RestoreBackupInvalidError));
}

void TestCoreController::resetLanguageToSystem()
{
    Store store;
    CoreController core(nullptr, store.settings.get(), nullptr);
    core.languageUiController()->changeLanguage(LanguageSettings::AvailableLanguageEnum::Russian);
    QCOMPARE(core.settingsController()->getAppLanguage().language(), QLocale::Russian);
    emit core.settingsUiController()->resetLanguageToSystem();
    QCOMPARE(core.languageUiController()->getCurrentLanguageIndex(),
             static_cast<int>(core.languageUiController()->getSystemLanguageEnum()));
}

QTEST_MAIN(TestCoreController)
#include "tst_corecontroller.moc"
