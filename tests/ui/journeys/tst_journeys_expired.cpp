// A premium gateway service whose subscription has expired, through the real
// main window of the real composition with real clicks, the gateway being
// the test gateway on 127.0.0.1:
// - "Connect" meets the gateway's "subscription expired" answer and the
//   drawer says so, with "Renew" only when the service offers renewal;
// - "Support" waits for the account information (the gateway holds it
//   back): the support page opens once it has arrived, with its contacts,
//   and follows a later answer with other contacts.

#include "core/configs/apiutils.h"
#include "core/settings/secureappsettingsrepository.h"
#include "core/settings/secureserversrepository.h"
#include "gateway/gatewaybuildconfig.h"
#include "gateway/gatewaycontroller.h"
#include "tests/support/servicestandin.h"
#include "tests/support/testenv.h"
#include "tests/support/testgateway.h"
#include "tests/ui/journeys/journeykit.h"
#include "tests/ui/support/compositionkit.h"
#include "tests/ui/support/qmlframekit.h"
#include "ui/controllers/subscriptionuicontroller.h"
#include "ui/corecontroller.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonObject>
#include <QQuickItem>

#include <memory>

using tessaro::test::GatewayRequest;
using tessaro::test::HttpResponse;
using tessaro::test::TestGateway;
using tessaro::uitest::CompositionKit;
using tessaro::uitest::QmlMessageCollector;
using tessaro::uitest::WindowUser;

namespace {

// Drives an expired gateway service through the window and compares what the user is shown with
// what the gateway answers. One background service runs for the whole class, while init() builds a
// new gateway, composition and window user for each test function and each data row. A test sets
// m_accountInfo, then calls openExpiredDrawer(), which stores the server before the window loads.
// The gateway's handler reads m_accountInfo and m_hold when a request arrives, so assigning them
// mid-test changes later answers. cleanup() takes the objects down in dependency order and fails
// the test on QML warnings.
constexpr int kWaitMs = 20000;

// A stored premium gateway service without a downloaded config, so that
// "Connect" asks the gateway for one; its subscription ended long ago.
QJsonObject expiredPremium(bool renewalOffered)
{
    // The renewal flag stands here and again in accountInfo(). The tests pass the same value to
    // both, so the stored service and the gateway's answer agree.
    const QJsonObject api{
        {"service_type", "tessaro-premium"},
        {"service_protocol", "twg"},
        {"user_country_code", "at"},
        {"server_country_code", "de"},
        {"server_country_name", "Germany"},
        {"subscription", QJsonObject{{"end_date", "2024-01-01T00:00:00Z"}}},
        {"service_info", QJsonObject{{"is_ad_visible", false}, {"is_renewal_available", renewalOffered}}}};
    // The name returns in the drawer's text: "Premium DE" gives "Premium DE subscription has
    // expired", which openExpiredDrawer() compares word for word.
    return {{"config_version", 2},
            {"name", "Premium DE"},
            {"hostName", "198.51.100.7"},
            {"api_config", api},
            {"auth_data", QJsonObject{{"api_key", "api-key-123"}}}};
}

// Builds the body of the "/account_info" answer. A contact left out of support has no key at all,
// which is how the support test gets a page without a website button.
QJsonObject accountInfo(bool renewalOffered, const QJsonObject &support)
{
    return {{"subscription_end_date", "2024-01-01T00:00:00Z"},
            {"max_device_count", 5},
            {"is_renewal_available", renewalOffered},
            {"support_info", support}};
}

} // namespace

class tst_JourneysExpired : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void renewShownWhenOffered_data();
    void renewShownWhenOffered();
    void supportWaitsForAccountInfo();

private:
    // Stores the service as the default server, loads the window, presses
    // "Connect" and waits until the drawer is open.
    void openExpiredDrawer(bool renewalOffered);
    // Counts from zero in each test, since the gateway and its request list are new.
    int accountInfoRequests() const;

    // "Connect" goes on only while the background service runs.
    std::unique_ptr<tessaro::test::ServiceStandIn> m_service;
    std::unique_ptr<QmlMessageCollector> m_messages;
    std::unique_ptr<TestGateway> m_gateway;
    std::unique_ptr<CompositionKit> m_kit;
    std::unique_ptr<WindowUser> m_user;
    // The account information the gateway gives, and what holds it back.
    QJsonObject m_accountInfo;
    // Null lets the answer go at once; while the object lives the answer waits, and destroying it
    // releases the answer.
    std::unique_ptr<QObject> m_hold;
};

void tst_JourneysExpired::initTestCase()
{
    // Set before the first composition is built, so that the client works with the test gateway's
    // key and storage secret.
    GatewayBuildConfig config;
    config.publicKeyPem = tessaro::test::testGatewayPublicKeyPem();
    config.storageSecret = tessaro::test::kTestStorageSecret;
    GatewayBuildConfig::setCurrent(config);
    m_service = std::make_unique<tessaro::test::ServiceStandIn>(tessaro::test::scratchDir() +
                                                                QStringLiteral("/expired-service"));
    QVERIFY2(m_service->start(), m_service->errorOutput().constData());
}

void tst_JourneysExpired::cleanupTestCase()
{
    // The service is stopped before its folder is removed below.
    if (m_service)
        m_service->stop();
    m_service.reset();
    QDir(tessaro::test::scratchDir() + QStringLiteral("/expired-service")).removeRecursively();
    GatewayBuildConfig::resetCurrent();
}

void tst_JourneysExpired::init()
{
    // The selected proxy is static and outlives a composition, so a choice made in one test would
    // otherwise reach the next, which has another gateway.
    GatewayController::resetSelectedProxy();
    // Created before the composition so that warnings from building and loading the window are
    // collected too.
    m_messages = std::make_unique<QmlMessageCollector>();
    m_gateway = std::make_unique<TestGateway>();
    QVERIFY(m_gateway->start());
    m_gateway->setApiHandler([this](const GatewayRequest &request) {
        if (request.http.path.endsWith("/account_info")) {
            HttpResponse reply = TestGateway::encryptedReply(request, m_accountInfo);
            // The pointer is read when the request arrives, so a test has to create m_hold before
            // the click that causes the request.
            reply.heldBy = m_hold.get();
            return reply;
        }
        // The refusal carries 422 twice, in the encrypted body and as the reply's own argument.
        // Paths that match neither suffix, such as "/v1/renewal_link", get the plain "ok" below.
        if (request.http.path.endsWith("/config"))
            return TestGateway::encryptedReply(
                request,
                QJsonObject{{"http_status", 422},
                            {"message", "Failed to retrieve subscription information. Is it activated?"}},
                422);
        return TestGateway::encryptedReply(request, QJsonObject{{"ok", true}});
    });
    m_kit = std::make_unique<CompositionKit>();
    // The base URL is known once the gateway has started, and the endpoint has to be stored before
    // "Connect" is pressed.
    QVERIFY(m_kit->core()->appSettingsRepository()->setGatewayEndpoint(m_gateway->baseUrl()));
    m_user = std::make_unique<WindowUser>(*m_kit);
}

void tst_JourneysExpired::cleanup()
{
    // Dropping the hold first leaves no answer waiting if a test stopped halfway. The user goes
    // before the composition it was built on, and the gateway after its client.
    m_hold.reset();
    m_user.reset();
    m_kit.reset();
    m_gateway.reset();
    // Read after the composition is gone, so warnings from its teardown count. The text is copied
    // out because a failing QVERIFY2 returns, and the collector must be released before that.
    const QString warnings = m_messages->qmlWarnings();
    m_messages.reset();
    QVERIFY2(warnings.isEmpty(), qPrintable(warnings));
}

int tst_JourneysExpired::accountInfoRequests() const
{
    int count = 0;
    for (const GatewayRequest &request : m_gateway->apiRequests())
        count += request.http.path.endsWith("/account_info") ? 1 : 0;
    return count;
}

void tst_JourneysExpired::openExpiredDrawer(bool renewalOffered)
{
    WindowUser &user = *m_user;
    SecureServersRepository *servers = m_kit->core()->serversRepository();
    const QJsonObject server = expiredPremium(renewalOffered);
    const QString id = servers->addServer(QString(), server, ApiUtils::getConfigType(server));
    QVERIFY(!id.isEmpty());
    // Storing and choosing the server comes before load(): with an empty store the window would
    // start on the setup page, not on PageHome.
    servers->setDefaultServer(id);
    QVERIFY(m_kit->load());
    QVERIFY2(user.waitForPage(QStringLiteral("PageHome")), qPrintable(user.lastError()));
    QVERIFY(!user.isOpen(QStringLiteral("subscriptionExpiredDrawer")));
    QVERIFY2(user.click(QStringLiteral("connectButton")), qPrintable(user.lastError()));
    // Waits for the movement to end as well, because the callers click buttons inside the drawer
    // next. On a timeout the message lists the requests the gateway received.
    QTRY_VERIFY2_WITH_TIMEOUT(user.isOpen(QStringLiteral("subscriptionExpiredDrawer")) && !user.isMoving(),
                              qPrintable(m_gateway->requestLog().join(QLatin1Char(' '))), kWaitMs);
    QCOMPARE(user.textOf(QStringLiteral("subscriptionExpiredText")),
             QStringLiteral("Premium DE subscription has expired"));
}

// ---------------------------------------------------------------- renewal

void tst_JourneysExpired::renewShownWhenOffered_data()
{
    QTest::addColumn<bool>("offered");
    QTest::newRow("renewal offered") << true;
    QTest::newRow("no renewal") << false;
}

void tst_JourneysExpired::renewShownWhenOffered()
{
    QFETCH(bool, offered);
    m_accountInfo = accountInfo(offered, QJsonObject{{"email", "help@example.org"}});
    openExpiredDrawer(offered);
    // A failed QVERIFY inside openExpiredDrawer() returns from that helper alone, so the test has
    // to stop itself here.
    if (QTest::currentTestFailed())
        return;
    WindowUser &user = *m_user;
    // One comparison serves both rows: the button must be shown for true and absent for false.
    QCOMPARE(user.isShown(QStringLiteral("subscriptionRenewButton")), offered);
    QVERIFY(user.isShown(QStringLiteral("subscriptionSupportButton")));
    m_kit->saveScreenshot(QStringLiteral("journey-expired-%1").arg(offered ? "renew" : "no-renew"));
    if (!offered) {
        // Not there for the mouse either.
        QVERIFY(!user.click(QStringLiteral("subscriptionRenewButton")));
        return;
    }
    // "Renew" asks the gateway for the renewal link.
    QVERIFY2(user.click(QStringLiteral("subscriptionRenewButton")), qPrintable(user.lastError()));
    // The test ends at the request, as the gateway's answer holds no link to open.
    QTRY_VERIFY_WITH_TIMEOUT(m_gateway->requestLog().contains(QStringLiteral("POST /v1/renewal_link")), kWaitMs);
}

// ---------------------------------------------------------------- support

void tst_JourneysExpired::supportWaitsForAccountInfo()
{
    WindowUser &user = *m_user;
    m_accountInfo = accountInfo(false, QJsonObject{{"telegram", "@quenvar_help"}, {"email", "help@example.org"}});
    openExpiredDrawer(false);
    if (QTest::currentTestFailed())
        return;

    // The gateway holds the account information back.
    m_hold = std::make_unique<QObject>();
    QVERIFY2(user.click(QStringLiteral("subscriptionSupportButton")), qPrintable(user.lastError()));
    // Waiting for the request proves that the click was handled; without it the two checks below
    // could pass just because nothing had happened yet.
    QTRY_COMPARE_WITH_TIMEOUT(accountInfoRequests(), 1, kWaitMs);
    // Meanwhile no support page without contacts.
    QVERIFY(m_kit->currentPage() != CompositionKit::pagePath(QStringLiteral("PageSettingsApiSupport")));
    QVERIFY(!user.isShown(QStringLiteral("telegramSupportButton")));

    m_hold.reset();
    QVERIFY2(user.waitForPage(QStringLiteral("PageSettingsApiSupport"), kWaitMs), qPrintable(user.lastError()));
    // Retried because the drawer may still be closing when the page is already there.
    QTRY_VERIFY(!user.isOpen(QStringLiteral("subscriptionExpiredDrawer")));
    QVERIFY(user.isShown(QStringLiteral("telegramSupportButton")));
    QVERIFY(user.isShown(QStringLiteral("emailSupportButton")));
    QVERIFY(!user.isShown(QStringLiteral("websiteSupportButton")));
    // A missing item gives an empty string, so the comparison fails with both values printed
    // instead of a null pointer being used.
    const auto description = [this](const QString &name) {
        QObject *item = m_kit->find(name);
        return item ? item->property("descriptionText").toString() : QString();
    };
    QCOMPARE(description(QStringLiteral("telegramSupportButton")), QStringLiteral("@quenvar_help"));
    QCOMPARE(description(QStringLiteral("emailSupportButton")), QStringLiteral("help@example.org"));
    m_kit->saveScreenshot(QStringLiteral("journey-expired-support"));

    // A later answer with other contacts: the open page follows it.
    m_accountInfo = accountInfo(false, QJsonObject{{"website", "support.example.org"}});
    const QString serverId = m_kit->core()->serversRepository()->defaultServerId();
    // m_hold is null by now, so this answer is not held back, and the handler sends the contacts
    // assigned just above.
    QVERIFY(m_kit->core()->subscriptionUiController()->getAccountInfo(serverId, false));
    QTRY_VERIFY_WITH_TIMEOUT(user.isShown(QStringLiteral("websiteSupportButton")), kWaitMs);
    QVERIFY(!user.isShown(QStringLiteral("telegramSupportButton")));
    QVERIFY(!user.isShown(QStringLiteral("emailSupportButton")));
    QCOMPARE(description(QStringLiteral("websiteSupportButton")), QStringLiteral("support.example.org"));
    // The contacts changed in place: the user is still on the support page.
    QVERIFY2(user.waitForPage(QStringLiteral("PageSettingsApiSupport")), qPrintable(user.lastError()));
}

// The include after it is needed because a class with Q_OBJECT is defined in this .cpp, and its
// moc output must be compiled where the class is visible.
TESSARO_COMPOSITION_TEST_MAIN(tst_JourneysExpired)
#include "tst_journeys_expired.moc"
