/*
 * Runs the catalogue, news and update controllers and their item models against two local HTTP
 * servers, one acting as the gateway and one as the update server. Each test starts from cleared
 * settings and newly started servers; init also points the settings at the gateway and sets the
 * process-wide build configuration and signing key, which cleanup puts back. Catalogue and news
 * tests check the request the gateway received as well as the result. Update tests follow a chain:
 * the gateway's reply names the update server, the controller reads VERSION there, and for a newer
 * version it announces the update and can then fetch manifest, signature and installer. Signals,
 * log lines, request logs and leftover folders serve as evidence of how a step ended.
 */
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
#include "gateway/releasemanifest.h"
#include "gateway/servicescatalogcontroller.h"
#include "gateway/updatecontroller.h"
#include "platform/update/installersignature.h"
#include "tests/support/onworker.h"
#include "tests/support/settingsstorefixture.h"
#include "tests/support/testenv.h"
#include "tests/support/testgateway.h"

#include <QAbstractItemModelTester>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QSysInfo>
#include <QTest>
#include <QVersionNumber>

#include <memory>

using tessaro::ErrorCode;
using tessaro::test::GatewayRequest;
using tessaro::test::HttpResponse;
using tessaro::test::TestGateway;

// Lets an ErrorCode travel inside a QVariant. The data tables fetch it with QFETCH, and the signal
// spies read it back from checkFailed and installFailed with value<ErrorCode>(); both fail to
// compile without this.
Q_DECLARE_METATYPE(ErrorCode)

namespace {

// An upper bound in milliseconds for the waits, not a pause: a passing test goes on as soon as its
// condition holds, so a generous value costs time just when something fails.
constexpr int kWaitMs = 30000;

// Builds one catalogue entry as the gateway would send it. isAvailable is a QJsonValue so that
// tests can pass a bool, a string or a number. An undefined value leaves "is_available" out, while
// a null one is stored as null.
QJsonObject service(const QString &type, const QJsonValue &isAvailable, const QString &name)
{
    // The texts derive from name so that a test can tell which field the model showed: "Premium
    // card" comes from card_description, "Premium description" from description. The blanks around
    // the price are there for servicesModelRoles, which expects "from 3 EUR" without them.
    QJsonObject description{{QStringLiteral("service_name"), name},
                            {QStringLiteral("description"), name + QStringLiteral(" description")},
                            {QStringLiteral("card_description"), name + QStringLiteral(" card")},
                            {QStringLiteral("terms_of_use_url"), QStringLiteral("https://example.org/terms")},
                            {QStringLiteral("privacy_policy_url"), QStringLiteral("https://example.org/privacy")},
                            {QStringLiteral("min_price_label"), QStringLiteral("  from 3 EUR  ")}};
    QJsonObject object{{QStringLiteral("service_type"), type},
                       {QStringLiteral("service_protocol"), QStringLiteral("twg")},
                       {QStringLiteral("store_endpoint"), QStringLiteral("https://store.example/") + type},
                       {QStringLiteral("service_info"), QJsonObject{{QStringLiteral("type"), type}}},
                       {QStringLiteral("available_countries"), QJsonArray{QStringLiteral("de"), QStringLiteral("nl")}},
                       {QStringLiteral("service_description"), description}};
    // Inserted after the rest because an initializer list cannot leave out a key depending on a
    // condition.
    if (!isAvailable.isUndefined())
        object.insert(QStringLiteral("is_available"), isAvailable);
    return object;
}

// The paths of the update server's requests.
QStringList paths(const TestGateway &server)
{
    // An entry holds the method as well as the path, for example "GET /upd/VERSION", so
    // comparisons have to include the "GET " prefix.
    return server.requestLog();
}

QString newerVersion(int segment)
{
    QList<int> parts = QVersionNumber::fromString(ClientInfo::appVersion()).segments();
    while (parts.size() < 4)
        parts.append(0);
    parts[segment] += 1;
    // The numbers to the right restart at zero, as in a real release, so the result is higher by
    // the chosen segment alone.
    for (int i = segment + 1; i < parts.size(); ++i)
        parts[i] = 0;
    return QVersionNumber(parts).toString();
}

} // namespace

// Qt Test runs the private slots as tests, with init before and cleanup after each one, and for a
// test with a _data slot before and after each of its rows. Rows therefore share nothing but the
// log file, the temporary folder and other process-wide state that init does not reset.
class TestGatewayServices : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void catalogueRequestAndReply();
    void catalogueFailures();
    void servicesModelRoles();
    void servicesModelSelection();

    void newsWithoutGatewayServers();
    void newsRequestAndReplies();
    void parseNewsReply_data();
    void parseNewsReply();
    void newsModelOrderAndUpdateItem();
    void newsModelReadIdsSurviveRestart();

    void updateFoundOrNot_data();
    void updateFoundOrNot();
    void updateServerUrlSlashes();
    void updateLookupWithoutUrl();
    void installerStartsOnlyWhenSigned_data();
    void installerStartsOnlyWhenSigned();
    void updateServerMisbehaves_data();
    void updateServerMisbehaves();
    void installerDownloadThatDripsEnds();
    void installerDownloadThatStallsEnds();
    void updateRequestsFollowNoRedirect_data();
    void updateRequestsFollowNoRedirect();
    void versionTexts_data();
    void versionTexts();

private:
    // Asks the fixture on each call instead of keeping the pointer, because the fixture owns the
    // repository. After m_store->reopen() a test has to call this again, and nothing may use the
    // result once cleanup has run.
    SecureAppSettingsRepository *settings() { return m_store->repository.get(); }
    // Serves a signed release of version on the update server (version
    // file, manifest, signature; the installer as installerResponse) and
    // returns the installer's path there.
    QString serveRelease(const QString &version, const QByteArray &installer, const HttpResponse &installerResponse);
    // Runs a check and waits until the version file was asked for and the
    // check ended (a second check then reaches the gateway).
    bool runCheck(UpdateController &controller, QSignalSpy &found);

    // Owns the settings storage of one test. The raw settings object inside it also backs the
    // SecureServersRepository that the news tests build.
    std::unique_ptr<tessaro::test::SettingsStoreFixture<SecureAppSettingsRepository>> m_store;
    // Plays the gateway: it decrypts the API requests, which tests read from apiRequests(), and
    // answers with the reply set by setApiReply or setApiHandler.
    std::unique_ptr<TestGateway> m_gateway;
    // Plays the update server. It has the same class as the gateway but is used for plain files,
    // so tests look at requestLog() here and not at apiRequests().
    std::unique_ptr<TestGateway> m_updates;
};

void TestGatewayServices::initTestCase()
{
    // The update tests read the log back through Logger::getLogFile() to learn why something was
    // refused, so they depend on the logger being set up first.
    QVERIFY(Logger::init(false));
}

void TestGatewayServices::init()
{
    // The key and the secret belong to the test gateway, so requests encrypted with this
    // configuration can be read by m_gateway. A test that wants a gateway without a key replaces
    // the configuration itself.
    GatewayBuildConfig config;
    config.publicKeyPem = tessaro::test::testGatewayPublicKeyPem();
    config.storageSecret = tessaro::test::kTestStorageSecret;
    GatewayBuildConfig::setCurrent(config);
    // The chosen proxy is static state of GatewayController. Without the reset, a choice made in
    // an earlier test could decide where this test's requests go.
    GatewayController::resetSelectedProxy();
    // Matches the private key behind signWithTestUpdateKey, so manifests signed by the tests pass
    // the signature check.
    InstallerSignature::setTrustedPublicKeyPem(tessaro::test::testUpdateSigningPublicKeyPem());

    m_store = std::make_unique<tessaro::test::SettingsStoreFixture<SecureAppSettingsRepository>>(
        QStringLiteral("tst_gatewayservices"));
    // Drops settings left in the store by an earlier test, such as the app language or the ids of
    // read news. It has to come before setGatewayEndpoint below, whose value would otherwise be
    // wiped as well.
    m_store->repository->clearSettings();
    m_gateway = std::make_unique<TestGateway>();
    m_updates = std::make_unique<TestGateway>();
    QVERIFY(m_gateway->start());
    QVERIFY(m_updates->start());
    QVERIFY(settings()->setGatewayEndpoint(m_gateway->baseUrl()));
}

void TestGatewayServices::cleanup()
{
    // The controllers and models are locals of the test functions, so they are gone by now and
    // none still holds the repository that m_store frees. The two static resets also undo what a
    // single test changed, such as the empty configuration in catalogueFailures or the empty key
    // in the "unconfigured" row.
    m_gateway.reset();
    m_updates.reset();
    m_store.reset();
    GatewayBuildConfig::resetCurrent();
    InstallerSignature::resetTrustedPublicKeyPem();
}

void TestGatewayServices::catalogueRequestAndReply()
{
    const QJsonObject reply{
        {QStringLiteral("user_country_code"), QStringLiteral("de")},
        {QStringLiteral("services"), QJsonArray{service(QStringLiteral("tessaro-free"), {}, "Free")}}};
    // The reply is kept in a variable so that it can be compared as a whole further down: the
    // controller must hand over the complete object, "user_country_code" included, and not just
    // the "services" array.
    m_gateway->setApiReply(reply);
    // A locale with a territory is chosen on purpose. The request must carry the language part
    // alone, so de_DE is expected as "de".
    QVERIFY(settings()->setAppLanguage(QLocale(QStringLiteral("de_DE"))));

    QJsonObject services;
    QCOMPARE(*tessaro::test::runOnWorker(
                 [&] { return ServicesCatalogController(settings()).fillAvailableServices(services); }),
             ErrorCode::NoError);
    QCOMPARE(services, reply);

    QCOMPARE(m_gateway->apiRequests().size(), 1);
    const GatewayRequest request = m_gateway->apiRequests().first();
    QCOMPARE(request.http.path, QByteArray("/v1/services"));
    QCOMPARE(request.payload.value(QStringLiteral("os_version")).toString(), QSysInfo::productType());
    QCOMPARE(request.payload.value(QStringLiteral("cli_name")).toString(), QStringLiteral("Quenvar"));
    QCOMPARE(request.payload.value(QStringLiteral("app_language")).toString(), QStringLiteral("de"));
    const QString version = request.payload.value(QStringLiteral("app_version")).toString();
    QVERIFY2(QRegularExpression(QStringLiteral("^\\d+\\.\\d+\\.\\d+\\.\\d+$")).match(version).hasMatch(),
             qPrintable(version));
    // Pins the payload to the four fields checked above. A field added to the catalogue request
    // makes this fail until the test names it too.
    QCOMPARE(request.payload.size(), 4);
}

void TestGatewayServices::catalogueFailures()
{
    // A marker value that no reply contains. It goes in as the output argument and must come out
    // unchanged after each failure, which shows that fillAvailableServices writes its result on
    // success and leaves the caller's object alone otherwise.
    const QJsonObject before{{QStringLiteral("kept"), true}};

    // The exchange itself succeeds here and the JSON is valid, but "services" is missing. That has
    // an error code of its own, apart from the HTTP failures below.
    m_gateway->setApiReply(QJsonObject{{QStringLiteral("other"), 1}});
    QJsonObject services = before;
    QCOMPARE(*tessaro::test::runOnWorker(
                 [&] { return ServicesCatalogController(settings()).fillAvailableServices(services); }),
             ErrorCode::ApiServicesMissingError);
    QCOMPARE(services, before);

    // The status is given twice, in the body as "http_status" and as the HTTP status of the
    // response.
    m_gateway->setApiReply(QJsonObject{{QStringLiteral("http_status"), 404},
                                       {QStringLiteral("message"), QStringLiteral("Account not found.")}},
                           404);
    QCOMPARE(*tessaro::test::runOnWorker(
                 [&] { return ServicesCatalogController(settings()).fillAvailableServices(services); }),
             ErrorCode::ApiNotFoundError);
    QCOMPARE(services, before);

    // A default-constructed configuration has no public key, so the request cannot be encrypted.
    // This case comes last because the two before it need the configuration that init made.
    GatewayBuildConfig::setCurrent(GatewayBuildConfig());
    QCOMPARE(*tessaro::test::runOnWorker(
                 [&] { return ServicesCatalogController(settings()).fillAvailableServices(services); }),
             ErrorCode::ApiMissingTgwPublicKey);
    QCOMPARE(services, before);
}

void TestGatewayServices::servicesModelRoles()
{
    ApiServicesModel model;
    // Listens to the model's signals and checks its structure after each change. In QtTest mode a
    // violation, such as a row count that does not fit the announced reset or insertion, fails the
    // running test.
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);

    // "is_available" is false here, yet the model is expected to report the premium service as
    // available. The subscription's end date feeds the endDate role.
    QJsonObject premium = service(QStringLiteral("tessaro-premium"), false, QStringLiteral("Premium"));
    premium.insert(QStringLiteral("subscription"),
                   QJsonObject{{QStringLiteral("end_date"), QStringLiteral("2027-03-05T12:00:00Z")}});
    // QJsonObject has value semantics: toObject() returns a copy, so the changed description must
    // be inserted into premium again or the plans would be lost.
    QJsonObject premiumDescription = premium.value(QStringLiteral("service_description")).toObject();
    premiumDescription.insert(QStringLiteral("subscription_plans"), QJsonArray{QJsonObject{{QStringLiteral("id"), 1}}});
    premium.insert(QStringLiteral("service_description"), premiumDescription);
    const QJsonObject freeBlocked = service(QStringLiteral("tessaro-free"), false, QStringLiteral("Free"));
    // A string instead of a bool for "is_available", and below a number together with a type that
    // merely ends in "premium". They show how the model treats types and values it does not know.
    const QJsonObject freeText = service(QStringLiteral("tessaro-free"), QStringLiteral("no"), QStringLiteral("Free2"));
    const QJsonObject other = service(QStringLiteral("external-premium"), 0, QStringLiteral("Other"));

    // Created before updateModel so that it catches the signal the update emits. One update must
    // announce the selection once, however many rows it brings.
    QSignalSpy selection(&model, &ApiServicesModel::serviceSelectionChanged);
    model.updateModel(QJsonObject{{QStringLiteral("user_country_code"), QStringLiteral("nl")},
                                  {QStringLiteral("services"), QJsonArray{premium, freeBlocked, freeText, other}}});
    QCOMPARE(selection.size(), 1);
    QCOMPARE(model.rowCount(), 4);
    QCOMPARE(model.getCountryCode(), QStringLiteral("nl"));

    const QHash<int, QByteArray> roles = model.roleNames();
    // Pins the first and the last checked role to their numbers, so a role inserted between them
    // or a changed order is noticed.
    QCOMPARE(roles.value(Qt::UserRole + 1), QByteArray("name"));
    QCOMPARE(roles.value(Qt::UserRole + 12), QByteArray("order"));
    // Looks a cell up by role name. QHash::key returns 0 for an unknown name, which is
    // Qt::DisplayRole, and the model has no data for that role. A mistyped name therefore reads as
    // an invalid value and not as an error.
    const auto value = [&model, &roles](int row, const char *name) {
        return model.data(model.index(row), roles.key(name));
    };

    // row: premium (unavailable but still available to buy)
    QCOMPARE(value(0, "name").toString(), QStringLiteral("Premium"));
    QCOMPARE(value(0, "cardDescription").toString(), QStringLiteral("Premium card"));
    QCOMPARE(value(0, "isServiceAvailable").toBool(), true);
    QCOMPARE(value(0, "isPremium").toBool(), true);
    QCOMPARE(value(0, "showRecommended").toBool(), true);
    QCOMPARE(value(0, "hasSubscriptionPlans").toBool(), true);
    QCOMPARE(value(0, "price").toString(), QStringLiteral("from 3 EUR"));
    // The expected text goes through local time as the model's does, so the test holds in any time
    // zone. Noon UTC on 5 March is still the 5th in UTC+1 but already 01:00 on the 6th in UTC+13.
    QCOMPARE(value(0, "endDate").toString(), QDateTime::fromString(QStringLiteral("2027-03-05T12:00:00Z"), Qt::ISODate)
                                                 .toLocalTime()
                                                 .toString(QStringLiteral("d MMM yyyy")));
    QCOMPARE(value(0, "order").toInt(), 0);
    // row: free, not available in the region
    QVERIFY(
        value(1, "cardDescription").toString().startsWith(QLatin1String("Free card<p><a style=\"color: #EB5757;\">")));
    QCOMPARE(value(1, "isServiceAvailable").toBool(), false);
    QCOMPARE(value(1, "isPremium").toBool(), false);
    QCOMPARE(value(1, "hasSubscriptionPlans").toBool(), false);
    QCOMPARE(value(1, "endDate").toString(), QString());
    QCOMPARE(value(1, "order").toInt(), 1);
    // row: "is_available" as a string counts as true
    QCOMPARE(value(2, "cardDescription").toString(), QStringLiteral("Free2 card"));
    QCOMPARE(value(2, "isServiceAvailable").toBool(), true);
    // row: another type shows its description and has no order
    QCOMPARE(value(3, "cardDescription").toString(), QStringLiteral("Other description"));
    QCOMPARE(value(3, "serviceDescription").toString(), QStringLiteral("Other description"));
    QVERIFY(!value(3, "order").isValid());
    QCOMPARE(value(3, "termsOfUseUrl").toString(), QStringLiteral("https://example.org/terms"));
    QCOMPARE(value(3, "privacyPolicyUrl").toString(), QStringLiteral("https://example.org/privacy"));

    // Row 4 is one past the end, so index() returns an invalid index, and data() must answer that
    // with an invalid value instead of reading past the list.
    QVERIFY(!model.data(model.index(4), roles.key("name")).isValid());
    QVERIFY(!model.data(model.index(0), Qt::DisplayRole).isValid());
}

void TestGatewayServices::servicesModelSelection()
{
    ApiServicesModel model;
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    // Before the first update there is no row to select, and the model must still return a default
    // item.
    QCOMPARE(model.selectedServiceItem().isAvailable, false);

    const QJsonArray services{service(QStringLiteral("tessaro-premium"), true, QStringLiteral("P")),
                              service(QStringLiteral("tessaro-free"), true, QStringLiteral("F"))};
    model.updateModel(QJsonObject{{QStringLiteral("services"), services}});
    QCOMPARE(model.serviceIndexForType(QStringLiteral("tessaro-free")), 1);
    QCOMPARE(model.serviceIndexForType(QStringLiteral("unknown")), -1);

    // Set up after the first updateModel, whose own signal would otherwise be counted together
    // with the one from setServiceIndex.
    QSignalSpy selection(&model, &ApiServicesModel::serviceSelectionChanged);
    model.setServiceIndex(1);
    QCOMPARE(selection.size(), 1);
    QCOMPARE(model.getSelectedServiceType(), QStringLiteral("tessaro-free"));
    QCOMPARE(model.getSelectedServiceName(), QStringLiteral("F"));
    QCOMPARE(model.getSelectedServiceProtocol(), QStringLiteral("twg"));
    QCOMPARE(model.getStoreEndpoint(), QStringLiteral("https://store.example/tessaro-free"));
    // The extra parentheses are needed because the preprocessor does not treat braces as grouping:
    // without them the comma between "de" and "nl" would split the argument of QCOMPARE.
    QCOMPARE(model.getSelectedServiceCountries(), (QJsonArray{QStringLiteral("de"), QStringLiteral("nl")}));
    QCOMPARE(model.getSelectedServiceInfo().value(QStringLiteral("type")).toString(), QStringLiteral("tessaro-free"));
    QCOMPARE(model.getSelectedServiceData(QStringLiteral("order")).toInt(), 1);
    QVERIFY(!model.getSelectedServiceData(QStringLiteral("noSuchRole")).isValid());

    // The selection survives an update that keeps it in range.
    model.updateModel(QJsonObject{{QStringLiteral("services"), services}});
    QCOMPARE(model.getSelectedServiceName(), QStringLiteral("F"));

    // With two rows, -1 lies before the list, 2 is the first index past it and 99 is far outside.
    // None of them may leave the earlier selection in place: the getters have to return empty
    // values until a valid index is set.
    for (int index : {-1, 2, 99}) {
        model.setServiceIndex(index);
        QCOMPARE(model.getSelectedServiceType(), QString());
        QVERIFY(model.getSelectedServiceInfo().isEmpty());
        QVERIFY(!model.getSelectedServiceData(QStringLiteral("name")).isValid());
        QCOMPARE(model.selectedServiceItem().isAvailable, false);
    }

    // An empty "services" array: one row built from the reply itself.
    QJsonObject single = service(QStringLiteral("tessaro-premium"), true, QStringLiteral("Only"));
    // The service's fields sit at the top level of the reply, next to the empty array, and the
    // model has to take its row from there.
    single.insert(QStringLiteral("services"), QJsonArray());
    model.updateModel(single);
    QCOMPARE(model.rowCount(), 1);
    // The loop above left the selection at 99. That the name is found shows that an update moves a
    // selection outside the new list to its first row.
    QCOMPARE(model.getSelectedServiceName(), QStringLiteral("Only"));
}

void TestGatewayServices::newsWithoutGatewayServers()
{
    // Without a servers repository the result is ready when fetchNews returns, so the test checks
    // isFinished() without waiting. A future that finished later would fail here.
    QFuture<NewsController::Result> noRepository = NewsController(settings(), nullptr).fetchNews();
    QVERIFY(noRepository.isFinished());
    QCOMPARE(noRepository.result().first, ErrorCode::InternalError);

    // Works on the same settings storage as the fixture and is empty after init. Having no servers
    // is not an error: the news list is empty with NoError, and the gateway is not contacted.
    SecureServersRepository servers(m_store->settings.get());
    QFuture<NewsController::Result> none = NewsController(settings(), &servers).fetchNews();
    QVERIFY(none.isFinished());
    QCOMPARE(none.result().first, ErrorCode::NoError);
    QVERIFY(none.result().second.isEmpty());
    QVERIFY(m_gateway->requestLog().isEmpty());
}

void TestGatewayServices::newsRequestAndReplies()
{
    SecureServersRepository servers(m_store->settings.get());
    const auto addGatewayServer = [&servers](const QString &type, const QString &country) {
        tessaro::ApiV2ServerConfig server;
        server.name = type;
        server.apiConfig.serviceType = type;
        server.apiConfig.userCountryCode = country;
        const QJsonObject json = server.toJson();
        servers.addServer(QString(), json, ApiUtils::getConfigType(json));
    };
    // The three servers are chosen for what must be merged. "tessaro-premium" appears twice and
    // may be sent once, "de" appears twice and may be sent once, and the empty country must be
    // left out.
    addGatewayServer(QStringLiteral("tessaro-free"), QStringLiteral("de"));
    addGatewayServer(QStringLiteral("tessaro-premium"), QStringLiteral("de"));
    addGatewayServer(QStringLiteral("tessaro-premium"), QString());
    QCOMPARE(servers.serversCount(), 3);
    QVERIFY(settings()->setAppLanguage(QLocale(QStringLiteral("ru_RU"))));

    const QJsonArray news{QJsonObject{{QStringLiteral("id"), QStringLiteral("n1")}}};
    m_gateway->setApiReply(QJsonObject{{QStringLiteral("news"), news}});
    NewsController controller(settings(), &servers);
    QFuture<NewsController::Result> future = controller.fetchNews();
    // Unlike the cases without a server, this one needs a network exchange, so the future is
    // polled until it finishes or the time is up.
    QVERIFY(tessaro::test::waitFor([&future] { return future.isFinished(); }, kWaitMs));
    QCOMPARE(future.result().first, ErrorCode::NoError);
    QCOMPARE(future.result().second, news);

    QCOMPARE(m_gateway->apiRequests().size(), 1);
    const GatewayRequest request = m_gateway->apiRequests().first();
    QCOMPARE(request.http.path, QByteArray("/v1/news"));
    QCOMPARE(request.payload.value(QStringLiteral("locale")).toString(), QStringLiteral("ru"));
    QCOMPARE(request.payload.value(QStringLiteral("user_country_code")).toArray(), QJsonArray{QStringLiteral("de")});
    QStringList types;
    for (const QJsonValue &type : request.payload.value(QStringLiteral("service_type")).toArray())
        types.append(type.toString());
    // The order of the service types in the request is not part of what is tested, so they are
    // sorted before the comparison.
    types.sort();
    QCOMPARE(types, QStringList({QStringLiteral("tessaro-free"), QStringLiteral("tessaro-premium")}));

    // The news may also come as a bare array.
    m_gateway->setApiHandler([&news](const GatewayRequest &request) {
        // setApiReply takes an object, so an array has to be encoded by hand. It is encrypted with
        // the key and iv that came with this very request, since the client decrypts the answer
        // with those.
        return HttpResponse{200, "application/octet-stream",
                            TestGateway::aesEncrypt(QJsonDocument(news).toJson(), request.key, request.iv)};
    });
    QFuture<NewsController::Result> bare = controller.fetchNews();
    QVERIFY(tessaro::test::waitFor([&bare] { return bare.isFinished(); }, kWaitMs));
    QCOMPARE(bare.result().first, ErrorCode::NoError);
    QCOMPARE(bare.result().second, news);

    // A gateway error comes back as the code.
    m_gateway->setApiReply(QJsonObject{{QStringLiteral("http_status"), 429}}, 429);
    QFuture<NewsController::Result> failed = controller.fetchNews();
    QVERIFY(tessaro::test::waitFor([&failed] { return failed.isFinished(); }, kWaitMs));
    // Any error code will do here; which code belongs to which reply is not fixed by this test.
    // The news must be empty so that a failure cannot pass for a result.
    QVERIFY(failed.result().first != ErrorCode::NoError);
    QVERIFY(failed.result().second.isEmpty());
}

void TestGatewayServices::parseNewsReply_data()
{
    QTest::addColumn<ErrorCode>("code");
    QTest::addColumn<QByteArray>("reply");
    QTest::addColumn<ErrorCode>("expectedCode");
    QTest::addColumn<int>("count");

    // The two accepted shapes are a bare array and an object with a "news" array. Replies of
    // neither shape count as no news and keep NoError.
    QTest::newRow("array") << ErrorCode::NoError << QByteArray(R"([{"id":"a"},{"id":"b"}])") << ErrorCode::NoError << 2;
    QTest::newRow("object") << ErrorCode::NoError << QByteArray(R"({"news":[{"id":"a"}]})") << ErrorCode::NoError << 1;
    QTest::newRow("news not an array") << ErrorCode::NoError << QByteArray(R"({"news":{}})") << ErrorCode::NoError << 0;
    QTest::newRow("not json") << ErrorCode::NoError << QByteArray("<html>") << ErrorCode::NoError << 0;
    // The reply is a valid array with one item on purpose: an error from the request must win over
    // whatever the body holds, so the code is passed on and the count is 0.
    QTest::newRow("error") << ErrorCode::ApiRateLimitError << QByteArray(R"([{"id":"a"}])")
                           << ErrorCode::ApiRateLimitError << 0;
}

void TestGatewayServices::parseNewsReply()
{
    QFETCH(ErrorCode, code);
    QFETCH(QByteArray, reply);
    QFETCH(ErrorCode, expectedCode);
    QFETCH(int, count);
    // The static parser needs neither a server nor an event loop, so these cases run without a
    // request.
    const NewsController::Result result = NewsController::parseNewsReply(code, reply);
    QCOMPARE(result.first, expectedCode);
    QCOMPARE(result.second.size(), count);
}

void TestGatewayServices::newsModelOrderAndUpdateItem()
{
    NewsModel model(settings());
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    QSignalSpy unread(&model, &NewsModel::hasUnreadChanged);

    const auto item = [](const QString &id, const QString &timestamp) {
        return QJsonObject{{QStringLiteral("id"), id},
                           {QStringLiteral("title"), id + QStringLiteral(" title")},
                           {QStringLiteral("content"), id + QStringLiteral(" content")},
                           {QStringLiteral("timestamp"), timestamp}};
    };
    // Six entries go in and three stay. The object without an id, the one with an empty id and the
    // plain string are dropped, since read marks are kept by id. The rest are ordered newest
    // first, and "bad", whose timestamp cannot be parsed, goes to the end instead of being
    // dropped.
    model.updateModel(QJsonArray{item(QStringLiteral("old"), QStringLiteral("2026-01-01T10:00:00Z")),
                                 item(QStringLiteral("bad"), QStringLiteral("yesterday")),
                                 QJsonObject{{QStringLiteral("title"), QStringLiteral("no id")}},
                                 item(QString(), QStringLiteral("2026-05-01T10:00:00Z")),
                                 QStringLiteral("not an object"),
                                 item(QStringLiteral("new"), QStringLiteral("2026-06-01T10:00:00Z"))});
    QCOMPARE(unread.size(), 1);
    const QHash<int, QByteArray> roles = model.roleNames();
    const auto value = [&model, &roles](int row, const char *name) {
        return model.data(model.index(row), roles.key(name));
    };
    QCOMPARE(model.rowCount(), 3);
    QCOMPARE(value(0, "id").toString(), QStringLiteral("new"));
    QCOMPARE(value(1, "id").toString(), QStringLiteral("old"));
    QCOMPARE(value(2, "id").toString(), QStringLiteral("bad"));
    QCOMPARE(value(0, "title").toString(), QStringLiteral("new title"));
    QCOMPARE(value(0, "content").toString(), QStringLiteral("new content"));
    // The model shows the timestamp in local time. The expected text is converted the same way, so
    // it does not depend on the time zone of the machine.
    QCOMPARE(
        value(0, "timestamp").toString(),
        QDateTime::fromString(QStringLiteral("2026-06-01T10:00:00Z"), Qt::ISODate).toLocalTime().toString(Qt::ISODate));
    QCOMPARE(value(0, "isUpdate").toBool(), false);
    QVERIFY(!model.data(model.index(0), Qt::DisplayRole).isValid());
    QVERIFY(model.hasUnread());

    // processedIndex: only rows of the list that differ from the current one.
    QSignalSpy processed(&model, &NewsModel::processedIndexChanged);
    // Set through the property system, as a QML binding would do it, so the property's declaration
    // is tested along with its setter.
    model.setProperty("processedIndex", 1);
    QCOMPARE(processed.size(), 1);
    QCOMPARE(value(1, "isProcessed").toBool(), true);
    for (int index : {1, -1, 3})
        model.setProperty("processedIndex", index);
    // None of the three values may emit: 1 is already the current index, and -1 and 3 lie outside
    // the rows 0 to 2. The count thus stays at the one signal from before.
    QCOMPARE(processed.size(), 1);
    QCOMPARE(model.processedIndex(), 1);

    // The update item goes on top and stays there after a new fetch.
    model.setUpdateNews(QString(), QStringLiteral("ignored"), QString());
    // An update item without an id is ignored, so the row count is unchanged.
    QCOMPARE(model.rowCount(), 3);
    model.setUpdateNews(QStringLiteral("update-9"), QStringLiteral("Update"), QStringLiteral("text"));
    model.updateModel(QJsonArray{item(QStringLiteral("new"), QStringLiteral("2026-06-01T10:00:00Z"))});
    // One row is the update item and one is the fetched "new". A fetch replaces the earlier news
    // but must keep the item given by setUpdateNews, which no reply contains.
    QCOMPARE(model.rowCount(), 2);
    QCOMPARE(value(0, "id").toString(), QStringLiteral("update-9"));
    QCOMPARE(value(0, "isUpdate").toBool(), true);

    // Row 1 is "new", so after this call the update item in row 0 is the one unread entry left.
    // Skipping the update must then turn hasUnread to false.
    model.markAsRead(1);
    QVERIFY(model.hasUnread());
    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
    model.markUpdateAsSkipped();
    QCOMPARE(changed.size(), 1);
    // The third argument of dataChanged lists the changed roles. Naming "read" alone spares a view
    // from reloading the other roles of the row.
    QCOMPARE(changed.first().at(2).value<QList<int>>(), QList<int>{roles.key("read")});
    QCOMPARE(value(0, "read").toBool(), true);
    QVERIFY(!model.hasUnread());

    // Marking a read item again emits nothing.
    const qsizetype unreadSignals = unread.size();
    // Row 0 is read already and row 5 does not exist. Both calls must return without a signal,
    // which the two counters below confirm.
    model.markAsRead(0);
    model.markAsRead(5);
    QCOMPARE(changed.size(), 1);
    QCOMPARE(unread.size(), unreadSignals);
}

void TestGatewayServices::newsModelReadIdsSurviveRestart()
{
    {
        // The inner block ends this model's life before the store is reopened, because the model
        // was given the repository that reopening may replace.
        NewsModel model(settings());
        model.updateModel(QJsonArray{QJsonObject{{QStringLiteral("id"), QStringLiteral("a")}},
                                     QJsonObject{{QStringLiteral("id"), QStringLiteral("b")}}});
        model.markAsRead(0);
        model.markAsRead(1);
    }
    m_store->reopen();
    // settings() is called again instead of reusing a pointer from before the reopening. The new
    // model has to learn from storage that "a" was read.
    NewsModel model(settings());
    model.updateModel(QJsonArray{QJsonObject{{QStringLiteral("id"), QStringLiteral("a")}},
                                 QJsonObject{{QStringLiteral("id"), QStringLiteral("c")}}});
    const int idRole = model.roleNames().key("id");
    const int readRole = model.roleNames().key("read");
    // The items have no timestamps, so the test does not rely on their order and recognises a row
    // by its id.
    for (int row = 0; row < model.rowCount(); ++row) {
        const bool isA = model.data(model.index(row), idRole).toString() == QLatin1String("a");
        QCOMPARE(model.data(model.index(row), readRole).toBool(), isA);
    }
    QVERIFY(model.hasUnread()); // "c" is new
    QStringList ids = settings()->getReadNewsIds();
    ids.sort();
    // "b" is still stored although the second list no longer contains it: an update of the model
    // does not remove ids of items that have gone.
    QCOMPARE(ids, QStringList({QStringLiteral("a"), QStringLiteral("b")}));
}

// A check that finds nothing newer emits no updateFound, so the end is detected indirectly. A call
// made during a running check is ignored, and one that reaches the gateway proves that the first
// is over. Starting from 0 lookups, the first check makes 1, the repeated calls add nothing while
// it runs, and a count of 2 means it ended. That further check may still be running on return, so
// callers test for "more than 0" findings, not for exactly one.
bool TestGatewayServices::runCheck(UpdateController &controller, QSignalSpy &found)
{
    const qsizetype lookups = m_gateway->apiRequests().size();
    controller.checkForUpdates();
    controller.checkForUpdates(); // ignored while the first runs
    // The check has ended once a new one reaches the gateway.
    const bool ended = tessaro::test::waitFor(
        [&] {
            if (m_gateway->apiRequests().size() > lookups + 1)
                return true;
            // Calls again just after the update server has been asked for something, so a check
            // that gets no further than the gateway runs into the time limit. This relies on the
            // log of m_updates being empty at the start, which holds for one call per test.
            if (m_gateway->apiRequests().size() == lookups + 1 && !m_updates->requestLog().isEmpty())
                controller.checkForUpdates();
            return false;
        },
        kWaitMs);
    // The spy is not looked at here; callers examine it after the return.
    Q_UNUSED(found)
    return ended;
}

void TestGatewayServices::updateFoundOrNot_data()
{
    QTest::addColumn<QString>("version");
    QTest::addColumn<bool>("changelogServed");
    QTest::addColumn<bool>("found");

    const QString current = ClientInfo::appVersion();
    QTest::newRow("same version") << current << true << false;
    QTest::newRow("same with suffix") << current + QStringLiteral("-beta2") << true << false;
    QTest::newRow("higher last number") << newerVersion(3) << true << true;
    QTest::newRow("higher second number") << newerVersion(1) << true << true;
    // A missing changelog must not hold an update back; the text is then empty.
    QTest::newRow("no changelog") << newerVersion(2) << false << true;
}

void TestGatewayServices::updateFoundOrNot()
{
    QFETCH(QString, version);
    QFETCH(bool, changelogServed);
    QFETCH(bool, found);

    m_gateway->setApiReply(QJsonObject{{QStringLiteral("url"), m_updates->baseUrl(QStringLiteral("upd/"))}});
    // The blanks and the line break around the version must be removed, since version() is
    // compared with the bare text below.
    m_updates->setFile(QStringLiteral("/upd/VERSION"), "  " + version.toUtf8() + "\n");
    if (changelogServed)
        m_updates->setFile(QStringLiteral("/upd/CHANGELOG"), "### Fixed\n- things ü\n");
    // The date is expected without its surrounding blanks, whereas the changelog above must keep
    // its line breaks and its non-ASCII letter.
    m_updates->setFile(QStringLiteral("/upd/RELEASE_DATE"), " 2026-12-01 \n");

    UpdateController controller(settings());
    QSignalSpy updateFound(&controller, &UpdateController::updateFound);
    QVERIFY(runCheck(controller, updateFound));
    // More than one signal is possible because runCheck starts another check on the same
    // controller.
    QCOMPARE(updateFound.size() > 0, found);
    // Holds for the rows without a finding too: the version read from the server is kept even when
    // it is not newer.
    QCOMPARE(controller.version(), version);

    const GatewayRequest lookup = m_gateway->apiRequests().first();
    QCOMPARE(lookup.http.path, QByteArray("/v1/updater_endpoint"));
    QCOMPARE(lookup.payload.value(QStringLiteral("cli_version")).toString(), ClientInfo::appVersion());
    QCOMPARE(lookup.payload.value(QStringLiteral("os_version")).toString(), QSysInfo::productType());
    QCOMPARE(lookup.payload.value(QStringLiteral("installation_uuid")).toString(),
             settings()->getInstallationUuid(false));
    // Without this line the comparison above would also pass if both ids were empty.
    QVERIFY(!settings()->getInstallationUuid(false).isEmpty());

    QCOMPARE(paths(*m_updates).first(), QStringLiteral("GET /upd/VERSION"));
    if (found) {
        QCOMPARE(controller.changelog(), changelogServed ? QStringLiteral("### Fixed\n- things ü\n") : QString());
        QCOMPARE(controller.releaseDate(), QStringLiteral("2026-12-01"));
    } else {
        // For a version that is not newer the check stops after VERSION and does not ask for the
        // changelog.
        QVERIFY(!paths(*m_updates).contains(QStringLiteral("GET /upd/CHANGELOG")));
    }
}

void TestGatewayServices::updateServerUrlSlashes()
{
    // Of two trailing slashes one is removed, one stays.
    m_updates->setFile(QStringLiteral("/b//VERSION"), newerVersion(3).toUtf8());
    // The address ends in "b//". With one slash removed it is "b/", and joining "/VERSION" gives
    // "/b//VERSION", the path under which the file is served.
    m_gateway->setApiReply(QJsonObject{{QStringLiteral("url"), m_updates->baseUrl(QStringLiteral("b//"))}});
    UpdateController controller(settings());
    QSignalSpy updateFound(&controller, &UpdateController::updateFound);
    QVERIFY(runCheck(controller, updateFound));
    QVERIFY(updateFound.size() > 0);
    QCOMPARE(paths(*m_updates).first(), QStringLiteral("GET /b//VERSION"));
    // No changelog is served in this test. The request still shows in the log, which is enough to
    // see that the path is built in the same way.
    QVERIFY(paths(*m_updates).contains(QStringLiteral("GET /b//CHANGELOG")));
}

void TestGatewayServices::updateLookupWithoutUrl()
{
    // The reply is valid but names no address. runCheck cannot be used here, because it waits for
    // a request to the update server and none will come.
    m_gateway->setApiReply(QJsonObject{{QStringLiteral("other"), 1}});
    UpdateController controller(settings());
    QSignalSpy updateFound(&controller, &UpdateController::updateFound);
    controller.checkForUpdates();
    // The check ends (a second one reaches the gateway) without a finding.
    QVERIFY(tessaro::test::waitFor(
        [&] {
            // Repeated on each poll, since calls made while the first check runs are ignored. The
            // second request at the gateway shows that the first check has finished.
            controller.checkForUpdates();
            return m_gateway->apiRequests().size() >= 2;
        },
        kWaitMs));
    QCOMPARE(updateFound.size(), 0);

    // Without an address there is nothing to download. The call must return and leave a log line
    // instead of sending a request.
    controller.runInstaller();
    QVERIFY(Logger::getLogFile().contains(QLatin1String("UpdateController : Download URL is empty")));
}

void TestGatewayServices::installerStartsOnlyWhenSigned_data()
{
    // The rows fall into three groups. "good" starts. Three fail at the signature, because it is
    // wrong, absent or has no key to be checked with. Four have a valid signature but contents
    // that do not fit: another version, another hash, no JSON, or a version with text after it.
    QTest::addColumn<QString>("release"); // how the release on the update server is made
    QTest::addColumn<QString>("refusal"); // the log line of the refusal; empty: it starts
    const QString signature = QStringLiteral("Installer signature check failed, the installer is not started:");
    const QString refused = QStringLiteral("Installer refused, it is not started:");
    QTest::newRow("good signature") << QStringLiteral("good") << QString();
    QTest::newRow("bad signature") << QStringLiteral("bad") << signature;
    QTest::newRow("missing signature") << QStringLiteral("missing") << signature;
    QTest::newRow("no trusted key") << QStringLiteral("unconfigured") << signature;
    QTest::newRow("older signed installer under a higher version") << QStringLiteral("older") << refused;
    QTest::newRow("installer hash differs") << QStringLiteral("hash") << refused;
    QTest::newRow("manifest unreadable") << QStringLiteral("garbled") << refused;
    QTest::newRow("signed version with a suffix") << QStringLiteral("suffix") << refused;
}

void TestGatewayServices::installerStartsOnlyWhenSigned()
{
    QFETCH(QString, release);
    QFETCH(QString, refusal);

    // The stand-in installer leaves a marker with its folder and mode.
    const QString marker = tessaro::test::scratchDir() + QStringLiteral("/installer-ran-") + release;
    // A marker from an earlier run would make a refused installer look as if it had started.
    QFile::remove(marker);
    // The script writes the mode and path of itself and of its folder, one per line. It writes to
    // a .tmp name and then renames it, so the marker appears with its full content and the polling
    // test cannot read half of it. The -c option is that of GNU stat.
    const QByteArray installer = "#!/bin/sh\nstat -c '%a %n' \"$0\" \"$(dirname \"$0\")\" > '" + marker.toUtf8() +
                                 ".tmp' && mv '" + marker.toUtf8() + ".tmp' '" + marker.toUtf8() + "'\n";
    const QString version = newerVersion(3);
    const QString fileName = QStringLiteral("/upd/TessaroVPN_%1_windows_x64.exe").arg(version);
    m_gateway->setApiReply(QJsonObject{{QStringLiteral("url"), m_updates->baseUrl(QStringLiteral("upd"))}});
    m_updates->setFile(QStringLiteral("/upd/VERSION"), version.toUtf8());
    m_updates->setFile(fileName, installer);

    // The signed manifest: the version and the installer's SHA-256.
    QString signedVersion = release == QLatin1String("older") ? ClientInfo::appVersion() : version;
    // "older" signs the running app's version while VERSION announces a higher one, so a genuine
    // old release cannot be passed off as new. "suffix" adds text that
    // ReleaseManifest::parseVersion refuses.
    if (release == QLatin1String("suffix"))
        signedVersion += QStringLiteral(" garbage");
    // For "hash" the manifest describes other bytes than the server sends. The signature is valid,
    // so the refusal can come from the hash comparison alone.
    const QByteArray signedInstaller = release == QLatin1String("hash") ? QByteArray("another installer") : installer;
    QByteArray manifest = QJsonDocument(QJsonObject{{QStringLiteral("version"), signedVersion},
                                                    {QStringLiteral("sha256"),
                                                     QString::fromLatin1(QCryptographicHash::hash(
                                                         signedInstaller, QCryptographicHash::Sha256).toHex())}})
                              .toJson();
    // Replaced before the signing below, so even the unreadable manifest carries a correct
    // signature and gets as far as being parsed.
    if (release == QLatin1String("garbled"))
        manifest = "version=" + version.toUtf8();
    m_updates->setFile(fileName + QStringLiteral(".manifest"), manifest);
    // The "bad" signature is made with the right key but over another text, so it is well formed
    // and still does not match the manifest. For "missing" no file is set and the request for it
    // fails.
    if (release == QLatin1String("bad"))
        m_updates->setFile(fileName + QStringLiteral(".manifest.sig"), tessaro::test::signWithTestUpdateKey("other"));
    else if (release != QLatin1String("missing"))
        m_updates->setFile(fileName + QStringLiteral(".manifest.sig"), tessaro::test::signWithTestUpdateKey(manifest));
    if (release == QLatin1String("unconfigured"))
        InstallerSignature::setTrustedPublicKeyPem(QByteArray());

    UpdateController controller(settings());
    // Leaves the started script five seconds to look at its own folder before the download is
    // removed, and still ends well within the wait at the bottom of the test.
    controller.setCleanupDelay(5000);
    QSignalSpy updateFound(&controller, &UpdateController::updateFound);
    controller.checkForUpdates();
    QVERIFY(updateFound.wait(kWaitMs));

    // Lists the download folders in the shared temporary folder. Folders from other runs may
    // exist, so the test compares the lists before and after instead of expecting none.
    const auto downloadFolders = [] {
        return QDir(QDir::tempPath()).entryList({QStringLiteral("TessaroVPN-update-*")}, QDir::Dirs);
    };
    const QStringList foldersBefore = downloadFolders();
    const QString logLine = refusal.isEmpty() ? QStringLiteral("Installation process started with PID:") : refusal;
    // The log is shared by the rows, and several of them expect the same line. Counting beforehand
    // makes sure that a new line is waited for, not one that an earlier row wrote.
    const qsizetype linesBefore = Logger::getLogFile().count(logLine);
    controller.runInstaller();
    QVERIFY(tessaro::test::waitFor([&] { return Logger::getLogFile().count(logLine) > linesBefore; }, kWaitMs));
    if (refusal.isEmpty()) {
        QVERIFY(tessaro::test::waitFor([&marker] { return QFileInfo::exists(marker); }, kWaitMs));
        QFile file(marker);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QList<QByteArray> lines = file.readAll().trimmed().split('\n');
        // The first line is the installer and the second its folder, for example "700
        // /tmp/TessaroVPN-update-x/TessaroVPN_installer.exe". Mode 700 gives the owner alone
        // access, and mid(4) further down cuts off "700 " to leave the path.
        QCOMPARE(lines.size(), 2);
        // Started from its own owner-only folder in the temporary folder.
        QVERIFY2(lines[0].startsWith("700 ") && lines[0].endsWith("/TessaroVPN_installer.exe"), lines[0].constData());
        QVERIFY2(lines[1].startsWith("700 "), lines[1].constData());
        QVERIFY(
            QString::fromUtf8(lines[1].mid(4)).startsWith(QDir::tempPath() + QStringLiteral("/TessaroVPN-update-")));
    } else {
        // The refusal has been logged by now, so the decision is made and a marker would mean that
        // the installer ran in spite of it.
        QVERIFY(!QFileInfo::exists(marker));
        // A release refused for its version is not even downloaded.
        if (release == QLatin1String("older"))
            QVERIFY(!paths(*m_updates).contains(QStringLiteral("GET ") + fileName));
    }
    // Nothing of the download is left behind.
    QVERIFY(tessaro::test::waitFor([&] { return downloadFolders() == foldersBefore; }, kWaitMs));
}

void TestGatewayServices::updateServerMisbehaves_data()
{
    QTest::addColumn<QString>("misbehaviour");
    QTest::addColumn<ErrorCode>("error");
    // A server that is too slow or silent ends in a timeout, one that sends too much in a download
    // error. The size limit is tested with and without an announced length.
    QTest::newRow("version file drips") << QStringLiteral("drip") << ErrorCode::ApiConfigTimeoutError;
    QTest::newRow("version file never answered") << QStringLiteral("silent") << ErrorCode::ApiConfigTimeoutError;
    QTest::newRow("version file too large") << QStringLiteral("large") << ErrorCode::ApiConfigDownloadError;
    QTest::newRow("version file too large, length unsaid") << QStringLiteral("largedrip")
                                                           << ErrorCode::ApiConfigDownloadError;
}

void TestGatewayServices::updateServerMisbehaves()
{
    QFETCH(QString, misbehaviour);
    QFETCH(ErrorCode, error);

    const QByteArray version = newerVersion(3).toUtf8();
    m_gateway->setApiReply(QJsonObject{{QStringLiteral("url"), m_updates->baseUrl(QStringLiteral("upd/"))}});
    const QString path = QStringLiteral("/upd/VERSION");
    // The dripped body and the large one both begin with a valid newer version followed by blanks.
    // Since blanks are trimmed, a controller without limits would accept them and report an
    // update, which the check on updateFound below would catch.
    if (misbehaviour == QLatin1String("drip"))
        m_updates->setFileResponse(path, HttpResponse::drip(version + QByteArray(200, ' '), 2000));
    else if (misbehaviour == QLatin1String("silent"))
        m_updates->setFileResponse(path, HttpResponse::silent());
    else if (misbehaviour == QLatin1String("large"))
        m_updates->setFile(path, version + QByteArray(1024 * 1024, ' '));
    else { // says no length and keeps sending
        // Without a Content-Length the size cannot be judged from the response head, so the limit
        // has to act on the bytes as they arrive.
        HttpResponse response = HttpResponse::drip(QByteArray(4096, '9'), 1);
        response.omitContentLength = true;
        m_updates->setFileResponse(path, response);
    }

    UpdateController controller(settings());
    QSignalSpy updateFound(&controller, &UpdateController::updateFound);
    QSignalSpy failed(&controller, &UpdateController::checkFailed);
    controller.checkForUpdates();
    // Longer than kWaitMs because the test does not shorten the controller's own time limit, which
    // has to expire before checkFailed comes.
    QVERIFY(failed.wait(60000));
    QCOMPARE(failed.first().first().value<ErrorCode>(), error);
    QCOMPARE(updateFound.size(), 0);

    // The next check starts afresh and finds the update once the server
    // behaves.
    m_updates->setFile(path, version);
    // Uses the same controller, so a check that had failed without clearing its running state
    // would ignore this call and no updateFound would follow.
    controller.checkForUpdates();
    QVERIFY(updateFound.wait(kWaitMs));
    QCOMPARE(controller.version(), QString::fromUtf8(version));
    QCOMPARE(failed.size(), 1);
}

void TestGatewayServices::installerDownloadThatDripsEnds()
{
    const QString version = newerVersion(3);
    const QString fileName = QStringLiteral("/upd/TessaroVPN_%1_windows_x64.exe").arg(version);
    const QByteArray installer(64, 'x');
    const QByteArray manifest =
        QJsonDocument(QJsonObject{{QStringLiteral("version"), version},
                                  {QStringLiteral("sha256"),
                                   QString::fromLatin1(
                                       QCryptographicHash::hash(installer, QCryptographicHash::Sha256).toHex())}})
            .toJson();
    m_gateway->setApiReply(QJsonObject{{QStringLiteral("url"), m_updates->baseUrl(QStringLiteral("upd"))}});
    m_updates->setFile(QStringLiteral("/upd/VERSION"), version.toUtf8());
    m_updates->setFile(fileName + QStringLiteral(".manifest"), manifest);
    m_updates->setFile(fileName + QStringLiteral(".manifest.sig"), tessaro::test::signWithTestUpdateKey(manifest));
    // Manifest and signature are served normally, so the installation reaches the installer
    // itself, and this transfer alone is slow.
    m_updates->setFileResponse(fileName, HttpResponse::drip(installer, 1000));

    UpdateController controller(settings());
    // Limits the download as a whole. Bytes keep arriving, so it is this deadline that has to end
    // the transfer, and it is set low to keep the test short.
    controller.setInstallerDeadline(3000);
    QSignalSpy updateFound(&controller, &UpdateController::updateFound);
    QSignalSpy failed(&controller, &UpdateController::installFailed);
    controller.checkForUpdates();
    QVERIFY(updateFound.wait(kWaitMs));

    const auto downloadFolders = [] {
        return QDir(QDir::tempPath()).entryList({QStringLiteral("TessaroVPN-update-*")}, QDir::Dirs);
    };
    const QStringList foldersBefore = downloadFolders();
    controller.runInstaller();
    QVERIFY(failed.wait(kWaitMs));
    QCOMPARE(failed.first().first().value<ErrorCode>(), ErrorCode::ApiConfigTimeoutError);
    // Compared at once, without waiting: when installFailed is emitted the download folder must
    // already be gone. The delayed removal applies to an installer that was started.
    QCOMPARE(downloadFolders(), foldersBefore);

    // The next installation starts afresh.
    const qsizetype installerGets = paths(*m_updates).count(QStringLiteral("GET ") + fileName);
    // The update found earlier stays available, so the installation can be tried again without
    // another check.
    controller.runInstaller();
    QVERIFY(failed.wait(kWaitMs));
    // Exactly one more request for the installer shows that the second attempt downloads anew and
    // neither reuses the partial file nor asks twice.
    QCOMPARE(paths(*m_updates).count(QStringLiteral("GET ") + fileName), installerGets + 1);
}

// The manifest's hash is computed from installer, while the bytes sent are decided by
// installerResponse. A test can thus disturb the transfer and keep a manifest that is correctly
// signed. A test that wants another answer for one of these files has to set it after this call,
// which would otherwise overwrite it.
QString TestGatewayServices::serveRelease(const QString &version, const QByteArray &installer,
                                          const HttpResponse &installerResponse)
{
    const QString fileName = QStringLiteral("/upd/TessaroVPN_%1_windows_x64.exe").arg(version);
    const QByteArray manifest =
        QJsonDocument(QJsonObject{{QStringLiteral("version"), version},
                                  {QStringLiteral("sha256"),
                                   QString::fromLatin1(
                                       QCryptographicHash::hash(installer, QCryptographicHash::Sha256).toHex())}})
            .toJson();
    m_gateway->setApiReply(QJsonObject{{QStringLiteral("url"), m_updates->baseUrl(QStringLiteral("upd"))}});
    m_updates->setFile(QStringLiteral("/upd/VERSION"), version.toUtf8());
    m_updates->setFile(QStringLiteral("/upd/CHANGELOG"), "### Fixed\n- things\n");
    m_updates->setFile(QStringLiteral("/upd/RELEASE_DATE"), "2026-12-01");
    m_updates->setFile(fileName + QStringLiteral(".manifest"), manifest);
    m_updates->setFile(fileName + QStringLiteral(".manifest.sig"), tessaro::test::signWithTestUpdateKey(manifest));
    m_updates->setFileResponse(fileName, installerResponse);
    // Callers append ".manifest" or ".manifest.sig" to this path to reach the files that belong to
    // the installer.
    return fileName;
}

void TestGatewayServices::installerDownloadThatStallsEnds()
{
    // The installer's server sends the head and a part of the body, then
    // nothing while the connection stays open: the download ends after the
    // stall bound, with the overall deadline far away.
    const QByteArray installer(64 * 1024, 'x');
    serveRelease(newerVersion(3), installer, HttpResponse::stalling(installer, 1000));

    UpdateController controller(settings());
    // Limits the time without new data, not the whole download. The overall deadline keeps its
    // default here, so an end within the wait points to this limit.
    controller.setInstallerStallLimit(1500);
    QSignalSpy updateFound(&controller, &UpdateController::updateFound);
    QSignalSpy failed(&controller, &UpdateController::installFailed);
    controller.checkForUpdates();
    QVERIFY(updateFound.wait(kWaitMs));

    const auto downloadFolders = [] {
        return QDir(QDir::tempPath()).entryList({QStringLiteral("TessaroVPN-update-*")}, QDir::Dirs);
    };
    const QStringList foldersBefore = downloadFolders();
    controller.runInstaller();
    QVERIFY(failed.wait(kWaitMs));
    // The overall deadline gives the same code, as installerDownloadThatDripsEnds shows, so the
    // code cannot tell the two apart. The log line checked next does.
    QCOMPARE(failed.first().first().value<ErrorCode>(), ErrorCode::ApiConfigTimeoutError);
    // Said as the cause, not as the deadline or a network error.
    QVERIFY2(Logger::getLogFile().contains(
                 QLatin1String("UpdateController : Fetching the installer stopped: no data came for 1500 ms")),
             qPrintable(Logger::getLogFile().right(2000)));
    QCOMPARE(downloadFolders(), foldersBefore);
}

void TestGatewayServices::updateRequestsFollowNoRedirect_data()
{
    // Which file of the update server answers with a redirect to another
    // server (another port on 127.0.0.1), and how the check or the
    // installation ends.
    QTest::addColumn<QString>("file"); // a path under the release's installer path when it starts with "."
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("outcome"); // "checkFailed", "updateFound" or "installFailed"
    // The outcomes follow from what each file is needed for. Without VERSION the check fails.
    // Changelog and release date are optional, so the update is still found. Manifest, signature
    // and installer are fetched during the installation, which then fails.
    QTest::newRow("version, 302") << QStringLiteral("/upd/VERSION") << 302 << QStringLiteral("checkFailed");
    QTest::newRow("version, 301") << QStringLiteral("/upd/VERSION") << 301 << QStringLiteral("checkFailed");
    QTest::newRow("changelog, 307") << QStringLiteral("/upd/CHANGELOG") << 307 << QStringLiteral("updateFound");
    QTest::newRow("release date, 308") << QStringLiteral("/upd/RELEASE_DATE") << 308 << QStringLiteral("updateFound");
    QTest::newRow("manifest, 302") << QStringLiteral(".manifest") << 302 << QStringLiteral("installFailed");
    QTest::newRow("signature, 302") << QStringLiteral(".manifest.sig") << 302 << QStringLiteral("installFailed");
    // An empty name stands for the installer itself, since the test appends it to the installer's
    // path.
    QTest::newRow("installer, 302") << QString() << 302 << QStringLiteral("installFailed");
}

void TestGatewayServices::updateRequestsFollowNoRedirect()
{
    QFETCH(QString, file);
    QFETCH(int, status);
    QFETCH(QString, outcome);

    // The other server would serve whatever was asked.
    TestGateway other;
    QVERIFY(other.start());
    const QString version = newerVersion(3);
    const QByteArray installer = "#!/bin/sh\nexit 0\n";
    // Sets up a complete release first, so the redirect added below is the one thing wrong with
    // it.
    const QString installerPath = serveRelease(version, installer, HttpResponse::json(installer));
    // ".manifest" becomes the installer's path plus ".manifest", an empty name becomes the
    // installer's path, and "/upd/VERSION" is taken as it is.
    const QString path = file.isEmpty() || file.startsWith(QLatin1Char('.')) ? installerPath + file : file;
    // The target exists on the other server, so a redirect that was followed would succeed and
    // show up in that server's log.
    other.setFile(path, "served by another server");
    // baseUrl adds the slash before the path, so the leading one is cut off: "/upd/VERSION" is
    // passed as "upd/VERSION".
    const QString target = other.baseUrl(path.mid(1));
    m_updates->setFileResponse(path, HttpResponse::redirect(status, target));

    UpdateController controller(settings());
    controller.setCleanupDelay(1000);
    QSignalSpy updateFound(&controller, &UpdateController::updateFound);
    QSignalSpy checkFailed(&controller, &UpdateController::checkFailed);
    QSignalSpy installFailed(&controller, &UpdateController::installFailed);
    controller.checkForUpdates();
    if (outcome == QLatin1String("checkFailed")) {
        QVERIFY(checkFailed.wait(kWaitMs));
        QCOMPARE(checkFailed.first().first().value<ErrorCode>(), ErrorCode::ApiConfigDownloadError);
        QCOMPARE(updateFound.size(), 0);
    } else {
        QVERIFY(updateFound.wait(kWaitMs));
        // Each text must be empty exactly when its own file was redirected. This also shows that
        // losing one of the two does not cost the other.
        QCOMPARE(controller.changelog().isEmpty(), path.endsWith(QLatin1String("/CHANGELOG")));
        QCOMPARE(controller.releaseDate().isEmpty(), path.endsWith(QLatin1String("/RELEASE_DATE")));
    }
    if (outcome == QLatin1String("installFailed")) {
        controller.runInstaller();
        QVERIFY(installFailed.wait(kWaitMs));
        QCOMPARE(installFailed.first().first().value<ErrorCode>(), ErrorCode::ApiConfigDownloadError);
    }
    // The refusal says why, and the other server saw nothing.
    QVERIFY2(Logger::getLogFile().contains(QStringLiteral("refused: the update server redirects it to %1 and "
                                                          "redirects are not followed")
                                               .arg(target)),
             qPrintable(Logger::getLogFile().right(2000)));
    // An empty log is stronger than an unused answer: the other server must not even be contacted.
    QCOMPARE(other.requestLog(), QStringList());
}

void TestGatewayServices::versionTexts_data()
{
    // A signed version is read more strictly than the VERSION file, where a suffix and surrounding
    // blanks are tolerated. Here the text must consist of numbers and single dots from beginning
    // to end, one number being enough.
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("version"); // empty: refused
    QTest::newRow("four numbers") << QStringLiteral("4.8.2.0") << QStringLiteral("4.8.2.0");
    QTest::newRow("one number") << QStringLiteral("99") << QStringLiteral("99");
    QTest::newRow("trailing text") << QStringLiteral("99.0 garbage") << QString();
    QTest::newRow("dash suffix") << QStringLiteral("4.8.2-beta2") << QString();
    QTest::newRow("trailing newline") << QStringLiteral("4.8\n") << QString();
    QTest::newRow("leading blank") << QStringLiteral(" 4.8") << QString();
    QTest::newRow("prefix") << QStringLiteral("v4.8") << QString();
    QTest::newRow("empty part") << QStringLiteral("4..8") << QString();
    QTest::newRow("trailing dot") << QStringLiteral("4.8.") << QString();
    // 99999999999 does not fit into the 32-bit int that QVersionNumber keeps for a segment, so the
    // text is refused instead of yielding a wrong number.
    QTest::newRow("huge number") << QStringLiteral("99999999999.0") << QString();
    QTest::newRow("empty") << QString() << QString();
}

void TestGatewayServices::versionTexts()
{
    QFETCH(QString, text);
    QFETCH(QString, version);
    const QVersionNumber parsed = ReleaseManifest::parseVersion(text);
    // A null version means refused, and it must come exactly for the rows with an empty
    // expectation. For the others the round trip through toString shows that no number was lost.
    QCOMPARE(parsed.isNull(), version.isEmpty());
    if (!version.isEmpty())
        QCOMPARE(parsed.toString(), version);
}

QTEST_MAIN(TestGatewayServices)
#include "tst_gatewayservices.moc"
