// The subscription UI controller against the test gateway: the captcha flow
// of imports, updates and the connect road (with and without a readable
// image, refreshes, solutions), duplicate imports, country changes and
// reloads, removals, and the default server after an import.

#include "core/configs/apiutils.h"
#include "core/configs/apiv2serverconfig.h"
#include "core/controllers/serverscontroller.h"
#include "core/controllers/settingscontroller.h"
#include "core/errorcodes.h"
#include "core/logging/logger.h"
#include "core/settings/secureappsettingsrepository.h"
#include "core/settings/secureserversrepository.h"
#include "gateway/gatewaybuildconfig.h"
#include "gateway/gatewaycontroller.h"
#include "gateway/models/apiaccountinfomodel.h"
#include "gateway/models/apibenefitsmodel.h"
#include "gateway/models/apicountrymodel.h"
#include "gateway/models/apidevicesmodel.h"
#include "gateway/models/apiservicesmodel.h"
#include "gateway/models/apisubscriptionplansmodel.h"
#include "gateway/servicescatalogcontroller.h"
#include "gateway/subscriptioncontroller.h"
#include "tests/support/settingsstorefixture.h"
#include "tests/support/testgateway.h"
#include "ui/controllers/subscriptionuicontroller.h"
#include "vpn/controllers/connectioncontroller.h"

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using tessaro::ErrorCode;
using tessaro::test::GatewayRequest;
using tessaro::test::HttpResponse;
using tessaro::test::TestGateway;

// QSignalSpy keeps signal arguments as QVariant, so an error code can be read back with
// value<ErrorCode>() because the type is declared to the meta-type system here and registered in
// initTestCase().
Q_DECLARE_METATYPE(ErrorCode)

namespace {

// Upper limit for one wait. Waiting ends as soon as the signal or condition arrives, so a generous
// limit costs time only in a test that fails.
constexpr int kWaitMs = 30000;
// Marks the place of the private key in a config the gateway sends. nativeConfigExport() checks
// that it is gone from the saved file, so the replies and that check have to use the same text.
const QString kPlaceholder = QStringLiteral("$WIREGUARD_CLIENT_PRIVATE_KEY");

// JSON as a one-line string. A config key holds its "last_config" as text inside the outer JSON,
// so the inner object has to be serialized before it is inserted.
QString compact(const QJsonObject &object)
{
    return QString::fromUtf8(QJsonDocument(object).toJson(QJsonDocument::Compact));
}

// A small PNG as the gateway sends captcha images.
QString pngBase64()
{
    // Encoded at run time by Qt itself, so the picture is readable by the same image code that
    // later checks it. The result is bare base64, without a data URL prefix. The buffer must be
    // open for writing before save() is called.
    QImage image(60, 24, QImage::Format_RGB32);
    image.fill(Qt::white);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return QString::fromLatin1(bytes.toBase64());
}

// A config key as the gateway writes it.
QString gatewayKey(const QJsonObject &server)
{
    // qCompress() puts the uncompressed length in the first four bytes, big-endian. The four
    // assignments replace it with 00 00 00 FF, which reads as 255 although the JSON is longer, so
    // code that unpacks the key can't take the real size from there.
    QByteArray payload = qCompress(QJsonDocument(server).toJson(QJsonDocument::Compact), 6);
    payload[0] = 0;
    payload[1] = 0;
    payload[2] = 0;
    payload[3] = char(0xFF);
    // URL-safe alphabet without the trailing "=" signs. A reader has to decode with the same
    // alphabet and accept the absent padding.
    return QStringLiteral("vpn://") +
           QString::fromLatin1(payload.toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals));
}

// The server a "twg" config key carries.
QJsonObject twgKeyServer()
{
    // The inner client config carries the placeholder twice, in the config text and in
    // "client_priv_key", because the gateway never learns the private key. Code that fills in the
    // key has to reach this nested JSON.
    const QJsonObject client{{"config", "[Interface]\nPrivateKey = " + kPlaceholder + "\nAddress = 10.8.1.2/32\n"},
                             {"client_priv_key", kPlaceholder},
                             {"client_pub_key", "Y2xpZW50"},
                             {"server_pub_key", "c2VydmVy"},
                             {"hostName", "198.51.100.7"}};
    // "last_config" is a string that holds JSON, not a nested object, hence the call to compact().
    const QJsonObject section{{"port", "51820"}, {"transport_proto", "udp"}, {"last_config", compact(client)}};
    // The "api_config" part has the country and the expiry but no service type, protocol or API
    // key. storedPremium() adds those for a server that is already in the store.
    return {{"config_version", 2},
            {"name", "Gateway DE"},
            {"hostName", "198.51.100.7"},
            {"defaultContainer", "tessaro-twg"},
            {"containers", QJsonArray{QJsonObject{{"container", "tessaro-twg"}, {"twg", section}}}},
            {"api_config", QJsonObject{{"server_country_code", "de"},
                                       {"server_country_name", "Germany"},
                                       {"public_key", QJsonObject{{"expires_at", "2031-02-01T00:00:00Z"}}}}}};
}

// The success answer of most handlers here. The reply is built from the request it answers, so a
// handler must pass on the very request it was given.
HttpResponse configReply(const GatewayRequest &request)
{
    return TestGateway::encryptedReply(request, QJsonObject{{"config", gatewayKey(twgKeyServer())}});
}

// An encrypted error reply with the status in two places: as "http_status" in the body and as the
// status of the HTTP response. The body value is inserted after the extra fields, so it replaces
// an "http_status" given among them.
HttpResponse gatewayError(const GatewayRequest &request, int status, const QJsonObject &extra = {})
{
    QJsonObject reply = extra;
    reply.insert("http_status", status);
    return TestGateway::encryptedReply(request, reply, status);
}

// A captcha demand, sent as status 402. A null image leaves "captcha_image" out of the reply
// altogether, while an empty but non-null string would be sent as an empty field.
HttpResponse captchaReply(const GatewayRequest &request, const QString &id, const QString &image)
{
    QJsonObject extra{{"captcha_id", id}};
    if (!image.isNull())
        extra.insert("captcha_image", image);
    return gatewayError(request, 402, extra);
}

// A stored premium "twg" gateway server.
QJsonObject storedPremium(const QString &name, bool withConfig = true)
{
    // Starts from the server a config key would give and adds what an import leaves in the store.
    // With withConfig false the containers go but the account data stays: a server that is known
    // and still has to fetch its VPN config.
    QJsonObject server = twgKeyServer();
    if (!withConfig) {
        server.remove("containers");
        server.remove("defaultContainer");
    }
    // value() returns a copy, so the changed object has to be put back with insert() below.
    // Without that step the added fields would be lost.
    QJsonObject api = server.value("api_config").toObject();
    api.insert("service_type", "tessaro-premium");
    api.insert("service_protocol", "twg");
    api.insert("user_country_code", "at");
    api.insert("vpn_key", "vpn://stored-key");
    api.insert("available_countries",
               QJsonArray{QJsonObject{{"server_country_code", "nl"}, {"available_protocols", QJsonArray{"twg"}}}});
    server.insert("api_config", api);
    server.insert("name", name);
    server.insert("auth_data", QJsonObject{{"api_key", "api-key-123"}});
    // The round trip through ApiV2ServerConfig gives the JSON the form that class writes itself,
    // so the tests store the same shape as the program rather than a hand-written one.
    return tessaro::ApiV2ServerConfig::fromJson(server).toJson();
}

// A service list with the free service as its only entry, so index 0 selects it. Its name "Free"
// comes back in the message importCaptchaSolved() expects, "Free installed successfully."
QJsonObject catalogue()
{
    return {{"user_country_code", "at"},
            {"services", QJsonArray{QJsonObject{{"service_type", "tessaro-free"},
                                                {"service_protocol", "twg"},
                                                {"service_description", QJsonObject{{"service_name", "Free"}}}}}}};
}

} // namespace

// Runs the real controllers, models and repositories against a local gateway. Qt Test calls init()
// before and cleanup() after each test function and each data row, so no test sees the servers of
// another. A typical test sets the gateway's answer, attaches spies, calls m_ui, waits for a
// signal and then checks the signals, the last request and the stored servers. Slots ending in
// "_data" supply the rows for the slot of the same name.
class TestSubscriptionUiController : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void captchaImages_data();
    void captchaImages();
    void importCaptchaWithoutReadableImage_data();
    void importCaptchaWithoutReadableImage();
    void importCaptchaSolved();
    void refreshOnPendingImportEndsFlow();
    void refreshOnPendingUpdateReplacesCredentials();
    void captchaOnTheConnectRoad();
    void duplicateFreeImportSendsNothing();
    void defaultServerAfterImport_data();
    void defaultServerAfterImport();
    void defaultServerIsTheImportedOne();
    void removeApiConfigFailureIsReported_data();
    void removeApiConfigFailureIsReported();
    void updateMessages_data();
    void updateMessages();
    void removeServerNamesTheOldName();
    void fillAvailableServicesSelectsFirst();
    void vpnKeyExport();
    void trialAlreadyUsed();
    void renewalLink_data();
    void renewalLink();
    void accountInfoReloadFillsModels();
    void nativeConfigExport();

private:
    // Borrowed pointer, owned by the store fixture. It is usable between init() and cleanup(); the
    // fixture is gone after that.
    SecureServersRepository *servers() { return m_servers->repository.get(); }
    SecureAppSettingsRepository *settings() { return m_settings->repository.get(); }
    QString addServer(const QJsonObject &server);
    // Takes the last entry without checking for an empty list, so call it only once a request is
    // known to have arrived, for instance after a wait for its result.
    GatewayRequest lastRequest() const { return m_gateway->apiRequests().last(); }

    // Declared in order of dependency. C++ destroys members in reverse, so the UI controller,
    // which holds raw pointers to the others, goes first and the stores go last. cleanup() follows
    // the same order, and a new member should be placed by the same rule.
    std::unique_ptr<tessaro::test::SettingsStoreFixture<SecureAppSettingsRepository>> m_settings;
    std::unique_ptr<tessaro::test::SettingsStoreFixture<SecureServersRepository>> m_servers;
    std::unique_ptr<TestGateway> m_gateway;
    std::unique_ptr<ServersController> m_serversController;
    std::unique_ptr<SettingsController> m_settingsController;
    std::unique_ptr<ConnectionController> m_connectionController;
    std::unique_ptr<ServicesCatalogController> m_catalogue;
    std::unique_ptr<SubscriptionController> m_subscription;
    std::unique_ptr<ApiServicesModel> m_servicesModel;
    std::unique_ptr<ApiSubscriptionPlansModel> m_plansModel;
    std::unique_ptr<ApiBenefitsModel> m_benefitsModel;
    std::unique_ptr<ApiAccountInfoModel> m_accountModel;
    std::unique_ptr<ApiCountryModel> m_countryModel;
    std::unique_ptr<ApiDevicesModel> m_devicesModel;
    std::unique_ptr<SubscriptionUiController> m_ui;
    // Number of key pairs handed out in the current test. init() sets it back to 0, so the first
    // pair of a test is "private-1" and "public-1".
    int m_keys = 0;
};

void TestSubscriptionUiController::initTestCase()
{
    // The spies can only record arguments of types known at run time, so this has to happen before
    // a spy on errorOccurred is created. A failed check in initTestCase() keeps all the tests from
    // running.
    qRegisterMetaType<ErrorCode>();
    QVERIFY(Logger::init(false));
}

void TestSubscriptionUiController::init()
{
    // The build config is static state shared by the whole process. It is set before any
    // controller is created, with the key of the test gateway, and cleanup() takes it back.
    GatewayBuildConfig config;
    config.publicKeyPem = tessaro::test::testGatewayPublicKeyPem();
    config.storageSecret = tessaro::test::kTestStorageSecret;
    GatewayBuildConfig::setCurrent(config);
    // The selected proxy is static as well. Without the reset, a choice made during one test would
    // carry over into the next.
    GatewayController::resetSelectedProxy();

    // The fixtures are created first because they know the names of their files. The files are
    // then deleted and the stores reopened, so entries left by a run that broke off can't reach
    // this test.
    m_settings = std::make_unique<tessaro::test::SettingsStoreFixture<SecureAppSettingsRepository>>(
        QStringLiteral("tst_subscriptionui_settings"));
    m_servers = std::make_unique<tessaro::test::SettingsStoreFixture<SecureServersRepository>>(
        QStringLiteral("tst_subscriptionui_servers"));
    for (const QString &file : {m_settings->settings->fileName(), m_servers->settings->fileName()})
        QFile::remove(file);
    m_settings->reopen();
    m_servers->reopen();
    settings()->clearSettings();
    QVERIFY(servers()->clearServers());

    m_gateway = std::make_unique<TestGateway>();
    QVERIFY(m_gateway->start());
    // Comes after start(), when the gateway is listening, and after clearSettings(), so that the
    // clearing can't take the endpoint away again.
    QVERIFY(settings()->setGatewayEndpoint(m_gateway->baseUrl()));

    m_serversController = std::make_unique<ServersController>(servers(), settings());
    m_settingsController = std::make_unique<SettingsController>(servers(), settings());
    m_connectionController = std::make_unique<ConnectionController>(servers(), settings(), nullptr);
    m_catalogue = std::make_unique<ServicesCatalogController>(settings());
    // Fresh credentials per request, numbered.
    m_keys = 0;
    // Replaces the key generator with a counter, which makes key use visible in the requests. The
    // same number after a captcha means the pair was kept, a higher one means a new pair was
    // drawn. The lambda captures this, so the controller must not outlive the test object.
    m_subscription = std::make_unique<SubscriptionController>(servers(), settings(), [this] {
        ++m_keys;
        return std::pair<QString, QString>{QStringLiteral("private-%1").arg(m_keys),
                                           QStringLiteral("public-%1").arg(m_keys)};
    });
    m_servicesModel = std::make_unique<ApiServicesModel>();
    m_plansModel = std::make_unique<ApiSubscriptionPlansModel>();
    m_benefitsModel = std::make_unique<ApiBenefitsModel>();
    m_accountModel = std::make_unique<ApiAccountInfoModel>();
    m_countryModel = std::make_unique<ApiCountryModel>();
    m_devicesModel = std::make_unique<ApiDevicesModel>();
    // Takes plain pointers and no ownership. Everything passed here has to exist until m_ui is
    // destroyed.
    m_ui = std::make_unique<SubscriptionUiController>(
        m_serversController.get(), m_servicesModel.get(), m_catalogue.get(), m_subscription.get(), m_plansModel.get(),
        m_benefitsModel.get(), m_accountModel.get(), m_countryModel.get(), m_devicesModel.get(),
        m_settingsController.get(), m_connectionController.get());
    // The catalogue is put into the model directly, without a gateway request, so request logs
    // start empty. Selecting index 0 makes the free service the one importFreeFromGateway() asks
    // for.
    m_servicesModel->updateModel(catalogue());
    m_servicesModel->setServiceIndex(0);
}

// A null m_ui means init() stopped before creating it, so there is nothing to wait for.
void TestSubscriptionUiController::cleanup()
{
    // Requests still on their way end before the stores go.
    if (m_ui)
        QTRY_VERIFY_WITH_TIMEOUT(!m_ui->isBusy(), kWaitMs);
    // Users before what they use: the UI controller, then the controllers, the gateway and last
    // the two stores. Changing the order would leave a controller with a pointer to a destroyed
    // repository.
    m_ui.reset();
    m_subscription.reset();
    m_catalogue.reset();
    m_connectionController.reset();
    m_settingsController.reset();
    m_serversController.reset();
    m_gateway.reset();
    m_servers.reset();
    m_settings.reset();
    GatewayBuildConfig::resetCurrent();
}

// Stores a server and returns its id, or an empty string if the repository doesn't list it
// afterwards. Callers can therefore check the result with isEmpty().
QString TestSubscriptionUiController::addServer(const QJsonObject &server)
{
    // The empty first argument leaves the id to the repository, which returns it. The config type
    // is worked out from the JSON, so a changed "api_config" is stored under the type that fits
    // it.
    const QString id = servers()->addServer(QString(), server, ApiUtils::getConfigType(server));
    return servers()->indexOfServer(id) >= 0 ? id : QString();
}

// ---------------------------------------------------------------------------

void TestSubscriptionUiController::captchaImages_data()
{
    QTest::addColumn<QString>("image");
    QTest::addColumn<bool>("showable");

    QTest::newRow("png") << pngBase64() << true;
    // Decodes without trouble but holds plain text, so the check has to look at the decoded bytes
    // and not just at the encoding.
    QTest::newRow("text, not an image") << QString::fromLatin1(QByteArray("digits 1234").toBase64()) << false;
    QTest::newRow("not base64") << "%%%not base64%%%" << false;
    QTest::newRow("empty") << "" << false;
    // One byte more than the limit, the smallest size that is over it. Taking the constant from
    // the controller keeps the row right when the limit changes.
    QTest::newRow("larger than the cap")
        << QString::fromLatin1(QByteArray(SubscriptionUiController::kMaxCaptchaImageBytes + 1, 'x').toBase64())
        << false;
    // A picture header that claims a giant image.
    QImage huge(1, 1, QImage::Format_RGB32);
    // The inner block closes the buffer before the bytes are used. The picture is really 1 x 1;
    // only its header is changed below.
    QByteArray png;
    {
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        huge.save(&buffer, "PNG");
    }
    // The width field starts as 00 00 00 01. Setting its second byte to 1 gives 00 01 00 01, which
    // reads as 65537 pixels, while the height stays 1. The row stays tiny in bytes, so it is the
    // claimed size that makes it giant, not the amount of data.
    png[16] = 0; // width 0x00010000 (big-endian at offset 16 of the IHDR)
    png[17] = 1;
    QTest::newRow("giant header") << QString::fromLatin1(png.toBase64()) << false;
    // A drawing is no picture: within every cap, it can take the window's
    // thread for minutes to draw.
    const QByteArray svg = R"(<svg xmlns="http://www.w3.org/2000/svg" width="64" height="32">)"
                           R"(<circle cx="16" cy="16" r="8" fill-opacity="0.5"/></svg>)";
    QTest::newRow("svg drawing") << QString::fromLatin1(svg.toBase64()) << false;
    // The second picture format the check has to accept. Qt reads and writes JPEG through an image
    // format plugin, so this row needs that plugin where the test runs.
    QImage small(8, 8, QImage::Format_RGB32);
    small.fill(Qt::white);
    QByteArray jpeg;
    {
        QBuffer buffer(&jpeg);
        buffer.open(QIODevice::WriteOnly);
        small.save(&buffer, "JPEG");
    }
    QTest::newRow("jpeg") << QString::fromLatin1(jpeg.toBase64()) << true;
}

void TestSubscriptionUiController::captchaImages()
{
    QFETCH(QString, image);
    QFETCH(bool, showable);
    // A static function that decides from the string alone: no request is sent and no controller
    // state is involved.
    QCOMPARE(SubscriptionUiController::isShowableCaptchaImage(image), showable);
}

void TestSubscriptionUiController::importCaptchaWithoutReadableImage_data()
{
    QTest::addColumn<QString>("image"); // null: no "captcha_image" at all
    // The null string travels through the handler to captchaReply(), which then omits the field.
    // The other row sends the field with bytes that don't decode to a picture. Both must end the
    // same way.
    QTest::newRow("no image") << QString();
    QTest::newRow("image that is no picture") << QString::fromLatin1(QByteArray("<svg onload=x>").toBase64());
}

// A 1117 without a readable captcha is the error it is: no dialog.
void TestSubscriptionUiController::importCaptchaWithoutReadableImage()
{
    QFETCH(QString, image);
    m_gateway->setApiHandler([image](const GatewayRequest &request) { return captchaReply(request, "c1", image); });
    QSignalSpy errors(m_ui.get(), &SubscriptionUiController::errorOccurred);
    QSignalSpy captcha(m_ui.get(), &SubscriptionUiController::captchaRequired);
    QSignalSpy finished(m_ui.get(), &SubscriptionUiController::requestFinished);
    // True only says that the request was started. The outcome comes later through
    // requestFinished, with the name of the operation as its first argument and the success as its
    // second.
    QVERIFY(m_ui->importFreeFromGateway());
    QVERIFY(finished.wait(kWaitMs));
    QCOMPARE(finished.at(0).at(0).toString(), QStringLiteral("importFreeFromGateway"));
    QCOMPARE(finished.at(0).at(1).toBool(), false);
    QCOMPARE(errors.size(), 1);
    QCOMPARE(errors.at(0).at(0).value<ErrorCode>(), ErrorCode::ApiCaptchaRequiredError);
    QCOMPARE(captcha.size(), 0);
    // No captcha may stay pending either. Otherwise the controller would wait for an answer to a
    // dialog the user never saw.
    QVERIFY(!m_ui->isCaptchaAwaitingUser());
    QCOMPARE(servers()->serversCount(), 0);
}

void TestSubscriptionUiController::importCaptchaSolved()
{
    const QString image = pngBase64();
    // The handler keeps no state and decides by the solution in the request: none gives captcha
    // "c1", a wrong one such as "99" gives "c2" with a hint, and "1234" gives the config.
    m_gateway->setApiHandler([image](const GatewayRequest &request) {
        const QString solution = request.payload.value("captcha_solution").toString();
        if (solution.isEmpty())
            return gatewayError(request, 402, {{"captcha_id", "c1"}, {"captcha_image", image}});
        if (solution != QLatin1String("1234"))
            return gatewayError(request, 402, {{"message", "invalid_captcha"}, {"captcha_id", "c2"},
                                               {"captcha_image", image}, {"hint", "<b>Try</b> again"}});
        return configReply(request);
    });
    QSignalSpy captcha(m_ui.get(), &SubscriptionUiController::captchaRequired);
    QSignalSpy dismissed(m_ui.get(), &SubscriptionUiController::captchaFlowDismissRequested);
    QSignalSpy installed(m_ui.get(), &SubscriptionUiController::installServerFromApiFinished);
    QSignalSpy errors(m_ui.get(), &SubscriptionUiController::errorOccurred);

    QVERIFY(m_ui->importFreeFromGateway());
    QVERIFY(m_ui->isBusy());
    QVERIFY(captcha.wait(kWaitMs));
    // captchaRequired carries the id, the image and the text for the dialog. The first reply has
    // no "hint", so the controller's own prompt is used.
    QCOMPARE(captcha.at(0).at(0).toString(), QStringLiteral("c1"));
    QCOMPARE(captcha.at(0).at(1).toString(), image);
    QCOMPARE(captcha.at(0).at(2).toString(), QStringLiteral("Enter the digits from the image to continue"));
    QVERIFY(m_ui->isCaptchaAwaitingUser());
    QCOMPARE(m_ui->pendingCaptchaAction().action, 0);
    QCOMPARE(m_ui->pendingCaptchaAction().serviceType, QStringLiteral("tessaro-free"));
    // Kept to compare with the request that finally succeeds. The key must stay the same through
    // both answers, the wrong one and the right one.
    const QString publicKey = lastRequest().payload.value("public_key").toString();
    QVERIFY(!publicKey.isEmpty());

    // A wrong answer: a new captcha, its hint as the gateway wrote it (the
    // dialog shows it as plain text).
    m_ui->onCaptchaSolved("c1", "99");
    // wait() returns on the next emission after the call, not on those already recorded. The new
    // captcha is therefore entry 1 of the spy.
    QVERIFY(captcha.wait(kWaitMs));
    QCOMPARE(captcha.at(1).at(0).toString(), QStringLiteral("c2"));
    QCOMPARE(captcha.at(1).at(2).toString(), QStringLiteral("<b>Try</b> again"));
    QVERIFY(m_ui->isCaptchaAwaitingUser());
    // A captcha that can be shown is a step of the flow and not an error, and that holds for a
    // rejected answer too.
    QCOMPARE(errors.size(), 0);

    m_ui->onCaptchaSolved("c2", "1234");
    QVERIFY(installed.wait(kWaitMs));
    QCOMPARE(installed.at(0).at(0).toString(), QStringLiteral("Free installed successfully."));
    QCOMPARE(installed.at(0).at(1).toInt(), -1);
    // One dismissal for the whole flow. The wrong answer in between only replaced the captcha and
    // left the dialog open.
    QCOMPARE(dismissed.size(), 1);
    QVERIFY(!m_ui->isCaptchaAwaitingUser());
    QCOMPARE(errors.size(), 0);
    // The credentials of the first request went with the solution.
    QCOMPARE(lastRequest().payload.value("public_key").toString(), publicKey);
    QCOMPARE(lastRequest().payload.value("captcha_id").toString(), QStringLiteral("c2"));
    QCOMPARE(servers()->serversCount(), 1);
    // The store was empty before, so the imported server also becomes the default one.
    QCOMPARE(m_serversController->getDefaultServerId(), servers()->serverIdAt(0));

    // Nothing pending any more: a late answer sends nothing.
    const int requests = m_gateway->apiRequests().size();
    m_ui->onCaptchaSolved("c2", "1234");
    m_ui->onRefreshCaptchaRequested();
    QVERIFY(!m_ui->isBusy());
    QCOMPARE(m_gateway->apiRequests().size(), requests);
}

void TestSubscriptionUiController::refreshOnPendingImportEndsFlow()
{
    const QString image = pngBase64();
    // Counts the requests: the first gets a captcha, each later one the config. The handler holds
    // a reference to this local variable, so the test must have received its last reply before it
    // returns.
    int round = 0;
    m_gateway->setApiHandler([image, &round](const GatewayRequest &request) {
        if (++round == 1)
            return captchaReply(request, "c1", image);
        return configReply(request);
    });
    QSignalSpy captcha(m_ui.get(), &SubscriptionUiController::captchaRequired);
    QSignalSpy dismissed(m_ui.get(), &SubscriptionUiController::captchaFlowDismissRequested);
    QSignalSpy installed(m_ui.get(), &SubscriptionUiController::installServerFromApiFinished);
    QVERIFY(m_ui->importFreeFromGateway());
    QVERIFY(captcha.wait(kWaitMs));

    // A refresh repeats the import without a captcha id. Here the gateway answers with the config
    // instead of a new captcha, so the flow has to finish by itself: the dialog is dismissed, the
    // server is installed and the captcha spy stays at 1.
    m_ui->onRefreshCaptchaRequested();
    QVERIFY(installed.wait(kWaitMs));
    QCOMPARE(dismissed.size(), 1);
    QCOMPARE(captcha.size(), 1);
    QVERIFY(!m_ui->isCaptchaAwaitingUser());
    QVERIFY(!lastRequest().payload.contains("captcha_id"));
    QCOMPARE(servers()->serversCount(), 1);
}

void TestSubscriptionUiController::refreshOnPendingUpdateReplacesCredentials()
{
    const QString id = addServer(storedPremium(QStringLiteral("Premium")));
    QVERIFY(!id.isEmpty());
    const QString image = pngBase64();
    int round = 0;
    // A request without "captcha_id" gets a captcha named after its number, one with an id gets
    // the config. Traced: the update gives "u1", the refresh gives "u2", and the answer to "u2"
    // brings the config as the third request.
    m_gateway->setApiHandler([image, &round](const GatewayRequest &request) {
        ++round;
        if (!request.payload.contains("captcha_id"))
            return captchaReply(request, QStringLiteral("u%1").arg(round), image);
        return configReply(request);
    });
    QSignalSpy captcha(m_ui.get(), &SubscriptionUiController::captchaRequired);
    QSignalSpy dismissed(m_ui.get(), &SubscriptionUiController::captchaFlowDismissRequested);
    QSignalSpy updated(m_ui.get(), &SubscriptionUiController::updateServerFromApiFinished);

    // Empty country code and name ask for a plain refresh of the stored server, not for a change
    // of country.
    QVERIFY(m_ui->updateServiceFromGateway(id, QString(), QString()));
    QVERIFY(captcha.wait(kWaitMs));
    QCOMPARE(lastRequest().payload.value("public_key").toString(), QStringLiteral("public-1"));
    QCOMPARE(m_ui->pendingCaptchaAction().action, 1);
    QCOMPARE(m_ui->pendingCaptchaAction().updateCredentials.wireguardPublicKey, QStringLiteral("public-1"));

    // For an update, a refresh draws a new key pair, and the pending action has to take it over.
    // If it kept "public-1", the solution of "u2" would go out with a key from a different request
    // than the one that brought "u2".
    m_ui->onRefreshCaptchaRequested();
    QVERIFY(captcha.wait(kWaitMs));
    QCOMPARE(captcha.at(1).at(0).toString(), QStringLiteral("u2"));
    QCOMPARE(lastRequest().payload.value("public_key").toString(), QStringLiteral("public-2"));
    QCOMPARE(m_ui->pendingCaptchaAction().updateCredentials.wireguardPublicKey, QStringLiteral("public-2"));

    m_ui->onCaptchaSolved("u2", "77");
    QVERIFY(updated.wait(kWaitMs));
    QCOMPARE(dismissed.size(), 1);
    QCOMPARE(lastRequest().payload.value("public_key").toString(), QStringLiteral("public-2"));
    QCOMPARE(lastRequest().payload.value("captcha_id").toString(), QStringLiteral("u2"));
    // The flag of the original update has to survive the detour through the captcha.
    QCOMPARE(lastRequest().payload.value("is_connect_event").toBool(), true);
    // Three requests but two key pairs: one for the update, one for the refresh, and none for the
    // solution, which reuses the second.
    QCOMPARE(m_keys, 2);
    QVERIFY(!m_ui->isCaptchaAwaitingUser());
}

// The connect attempt ends at once with false; the solved captcha then
// validates the config, which starts the connection.
void TestSubscriptionUiController::captchaOnTheConnectRoad()
{
    // Stored without containers, so there is no config to connect with and validateConfig() has to
    // ask the gateway.
    const QString id = addServer(storedPremium(QStringLiteral("Premium"), false));
    // validateConfig() takes no id and works on the default server, so that has to be set first.
    QVERIFY(m_serversController->setDefaultServer(id));
    const QString image = pngBase64();
    m_gateway->setApiHandler([image](const GatewayRequest &request) {
        if (!request.payload.contains("captcha_id"))
            return captchaReply(request, "v1", image);
        return configReply(request);
    });
    QSignalSpy validated(m_ui.get(), &SubscriptionUiController::configValidated);
    QSignalSpy captcha(m_ui.get(), &SubscriptionUiController::captchaRequired);
    QSignalSpy dismissed(m_ui.get(), &SubscriptionUiController::captchaFlowDismissRequested);
    QSignalSpy updated(m_ui.get(), &SubscriptionUiController::updateServerFromApiFinished);

    m_ui->validateConfig();
    QVERIFY(validated.wait(kWaitMs));
    QCOMPARE(validated.size(), 1);
    QCOMPARE(validated.at(0).at(0).toBool(), false);
    QCOMPARE(captcha.size(), 1);
    // The mark that ties the captcha to a connect attempt. With it, a solved captcha is reported
    // through configValidated and not through updateServerFromApiFinished, which is why the latter
    // stays at 0 below.
    QVERIFY(m_ui->pendingCaptchaAction().validateOnSuccess);

    m_ui->onCaptchaSolved("v1", "5");
    QVERIFY(validated.wait(kWaitMs));
    QCOMPARE(validated.size(), 2);
    QCOMPARE(validated.at(1).at(0).toBool(), true);
    QCOMPARE(dismissed.size(), 1);
    QCOMPARE(updated.size(), 0);
    // The fetched config was stored and not just reported: the server had no containers at the
    // start.
    QVERIFY(m_serversController->hasInstalledVpnContainers(id));

    // Without a default server nothing is asked.
    QVERIFY(servers()->clearServers());
    const int requests = m_gateway->apiRequests().size();
    // The result is checked without a wait, because with no default server the signal has to come
    // before validateConfig() returns.
    m_ui->validateConfig();
    QCOMPARE(validated.size(), 3);
    QCOMPARE(validated.at(2).at(0).toBool(), false);
    QCOMPARE(m_gateway->apiRequests().size(), requests);
}

void TestSubscriptionUiController::duplicateFreeImportSendsNothing()
{
    QJsonObject server = storedPremium(QStringLiteral("Free"));
    QJsonObject api = server.value("api_config").toObject();
    // Turns the stored premium server into a free one with the same protocol and user country as
    // the catalogue entry. In defaultServerAfterImport() the server stays premium and the same
    // import goes through.
    api.insert("service_type", "tessaro-free");
    server.insert("api_config", api);
    QVERIFY(!addServer(server).isEmpty());

    QSignalSpy errors(m_ui.get(), &SubscriptionUiController::errorOccurred);
    // Refused before a request is made: false comes back at once, the error has already been
    // emitted, and the gateway's log stays empty.
    QVERIFY(!m_ui->importFreeFromGateway());
    QCOMPARE(errors.size(), 1);
    QCOMPARE(errors.at(0).at(0).value<ErrorCode>(), ErrorCode::ApiConfigAlreadyAdded);
    QVERIFY(!m_ui->isBusy());
    QVERIFY(m_gateway->requestLog().isEmpty());
    QCOMPARE(servers()->serversCount(), 1);
}

void TestSubscriptionUiController::defaultServerAfterImport_data()
{
    QTest::addColumn<bool>("connected");
    QTest::newRow("disconnected: the new server") << false;
    QTest::newRow("connected: unchanged") << true;
}

void TestSubscriptionUiController::defaultServerAfterImport()
{
    QFETCH(bool, connected);
    // A premium server, so that the free import isn't turned down as a duplicate.
    const QString first = addServer(storedPremium(QStringLiteral("In use")));
    QVERIFY(m_serversController->setDefaultServer(first));
    // Supplies the connection state from the test, so no real VPN connection is needed. While
    // connected, an import must not move the default away from the server in use.
    m_ui->setConnectedQuery([connected] { return connected; });
    m_gateway->setApiHandler([](const GatewayRequest &request) { return configReply(request); });

    QSignalSpy installed(m_ui.get(), &SubscriptionUiController::installServerFromApiFinished);
    QVERIFY(m_ui->importFreeFromGateway());
    QVERIFY(installed.wait(kWaitMs));
    QCOMPARE(servers()->serversCount(), 2);
    // The import is appended, so it sits at index 1 behind the server added first.
    QCOMPARE(m_serversController->getDefaultServerId(), connected ? first : servers()->serverIdAt(1));
}

// A server added after the request stored its own, before its result
// arrives (an import of the user, say), is not taken for the new one.
void TestSubscriptionUiController::defaultServerIsTheImportedOne()
{
    const QString first = addServer(storedPremium(QStringLiteral("Earlier")));
    QVERIFY(m_serversController->setDefaultServer(first));
    m_ui->setConnectedQuery([] { return false; });
    m_gateway->setApiHandler([](const GatewayRequest &request) { return configReply(request); });
    QString meanwhile;
    bool adding = false;
    // addServer() emits serverAdded itself, before its result is assigned to meanwhile. The adding
    // flag stops that nested call; without it each added server would add another. It is never set
    // back, so exactly one extra server appears.
    const QMetaObject::Connection follow =
        connect(servers(), &SecureServersRepository::serverAdded, this, [&](const QString &) {
            if (adding || !meanwhile.isEmpty())
                return;
            adding = true;
            meanwhile = addServer(storedPremium(QStringLiteral("Added meanwhile")));
        });
    // The slot refers to local variables, while its context object, the test, lives on. A failed
    // QCOMPARE returns early, so a scope guard disconnects on every way out.
    const auto stopFollowing = qScopeGuard([follow] { disconnect(follow); });

    QSignalSpy installed(m_ui.get(), &SubscriptionUiController::installServerFromApiFinished);
    QVERIFY(m_ui->importFreeFromGateway());
    QVERIFY(installed.wait(kWaitMs));
    QCOMPARE(servers()->serversCount(), 3);
    QVERIFY(!meanwhile.isEmpty());
    // Index 0 is the earlier server, 1 the imported one and 2 the one added meanwhile. Code that
    // took the last entry for the import would choose index 2.
    const QString stored = servers()->serverIdAt(1);
    QCOMPARE(servers()->serverIdAt(2), meanwhile);
    QCOMPARE(m_serversController->getDefaultServerId(), stored);
}

void TestSubscriptionUiController::removeApiConfigFailureIsReported_data()
{
    QTest::addColumn<bool>("stored");
    QTest::addColumn<bool>("removed");
    QTest::newRow("stored gateway server") << true << true;
    QTest::newRow("no such server") << false << false;
}

void TestSubscriptionUiController::removeApiConfigFailureIsReported()
{
    QFETCH(bool, stored);
    QFETCH(bool, removed);
    const QString id = stored ? addServer(storedPremium(QStringLiteral("Premium"))) : QStringLiteral("no-such-id");
    QSignalSpy done(m_ui.get(), &SubscriptionUiController::apiConfigRemoved);
    QSignalSpy errors(m_ui.get(), &SubscriptionUiController::errorOccurred);
    // The signals are checked right after the call, so this removal works without a round trip
    // through the event loop. It clears the containers of the server and keeps its entry, which
    // can still be read by id below.
    m_ui->removeApiConfig(id);
    QCOMPARE(done.size(), removed ? 1 : 0);
    QCOMPARE(errors.size(), removed ? 0 : 1);
    if (removed)
        QVERIFY(m_serversController->getApiV2ServerConfig(id)->containers.isEmpty());
    else
        QCOMPARE(errors.at(0).at(0).value<ErrorCode>(), ErrorCode::InternalError);
}

void TestSubscriptionUiController::updateMessages_data()
{
    QTest::addColumn<QString>("countryCode");
    QTest::addColumn<QString>("countryName");
    QTest::addColumn<bool>("reload");
    // Names the one outcome signal a row expects. The same value tells the gateway handler whether
    // to answer with an error or with a config, so it has to match the strings compared in
    // updateMessages().
    QTest::addColumn<QString>("signal");
    QTest::addColumn<QString>("message");
    // Expected value of "is_connect_event": true for a plain refresh, also when that refresh
    // fails, and false for a change of country or a reload.
    QTest::addColumn<bool>("connectEvent");

    QTest::newRow("refresh") << "" << "" << false << "update" << "" << true;
    QTest::newRow("country change") << "nl" << "Netherlands" << false << "country"
                                    << "Successfully changed the country of connection to Netherlands" << false;
    QTest::newRow("country name as markup") << "nl" << "<i>NL</i>" << false << "country"
                                            << "Successfully changed the country of connection to <i>NL</i>"
                                            << false;
    QTest::newRow("reload") << "" << "" << true << "reload" << "API config reloaded" << false;
    QTest::newRow("expired") << "" << "" << false << "expired" << "" << true;
    QTest::newRow("gateway error") << "" << "" << false << "error" << "" << true;
}

void TestSubscriptionUiController::updateMessages()
{
    QFETCH(QString, countryCode);
    QFETCH(QString, countryName);
    QFETCH(bool, reload);
    QFETCH(QString, signal);
    QFETCH(QString, message);
    QFETCH(bool, connectEvent);

    const QString id = addServer(storedPremium(QStringLiteral("Premium")));
    m_gateway->setApiHandler([signal](const GatewayRequest &request) {
        // A 422 with this message means an expired subscription and has a signal of its own. The
        // 500 below has no such meaning and goes to errorOccurred.
        if (signal == QLatin1String("expired"))
            return gatewayError(request, 422,
                                {{"message", "Failed to retrieve subscription information. Is it activated?"}});
        if (signal == QLatin1String("error"))
            return gatewayError(request, 500);
        return configReply(request);
    });
    QSignalSpy updated(m_ui.get(), &SubscriptionUiController::updateServerFromApiFinished);
    QSignalSpy country(m_ui.get(), &SubscriptionUiController::changeApiCountryFinished);
    QSignalSpy reloaded(m_ui.get(), &SubscriptionUiController::reloadServerFromApiFinished);
    QSignalSpy expired(m_ui.get(), &SubscriptionUiController::subscriptionExpiredOnServer);
    QSignalSpy errors(m_ui.get(), &SubscriptionUiController::errorOccurred);
    QSignalSpy finished(m_ui.get(), &SubscriptionUiController::requestFinished);

    QVERIFY(m_ui->updateServiceFromGateway(id, countryCode, countryName, reload));
    // Waits for requestFinished, which comes on success and on failure, and not for the expected
    // signal. That way the other four can be checked to have stayed silent.
    QVERIFY(finished.wait(kWaitMs));
    QCOMPARE(lastRequest().payload.value("is_connect_event").toBool(), connectEvent);
    QCOMPARE(updated.size(), signal == QLatin1String("update") ? 1 : 0);
    QCOMPARE(country.size(), signal == QLatin1String("country") ? 1 : 0);
    QCOMPARE(reloaded.size(), signal == QLatin1String("reload") ? 1 : 0);
    QCOMPARE(expired.size(), signal == QLatin1String("expired") ? 1 : 0);
    QCOMPARE(errors.size(), signal == QLatin1String("error") ? 1 : 0);
    if (signal == QLatin1String("country"))
        QCOMPARE(country.at(0).at(0).toString(), message);
    if (signal == QLatin1String("reload"))
        QCOMPARE(reloaded.at(0).at(0).toString(), message);
    QCOMPARE(finished.at(0).at(1).toBool(), signal != QLatin1String("expired") && signal != QLatin1String("error"));
}

void TestSubscriptionUiController::removeServerNamesTheOldName()
{
    // The message has to quote the name as plain text, with its markup unchanged. The server is
    // gone by the time the message is read, so the name must be taken before the removal.
    const QString id = addServer(storedPremium(QStringLiteral("Office <b>VPN</b>")));
    m_gateway->setApiHandler([](const GatewayRequest &request) {
        return TestGateway::encryptedReply(request, QJsonObject{{"ok", true}});
    });
    QSignalSpy removed(m_ui.get(), &SubscriptionUiController::apiServerRemoved);
    m_ui->removeServer(id);
    QVERIFY(removed.wait(kWaitMs));
    QCOMPARE(removed.at(0).at(0).toString(), QStringLiteral("Server 'Office <b>VPN</b>' was removed"));
    QCOMPARE(servers()->serversCount(), 0);

    // An unknown server: nothing removed, no message.
    QSignalSpy finished(m_ui.get(), &SubscriptionUiController::requestFinished);
    // requestFinished comes for an unknown id too, with false, so a page waiting for the end of
    // the request isn't left hanging. The removal spy stays at the 1 from before.
    m_ui->removeServer(QStringLiteral("no-such-id"));
    QVERIFY(finished.wait(kWaitMs));
    QCOMPARE(finished.at(0).at(1).toBool(), false);
    QCOMPARE(removed.size(), 1);
}

void TestSubscriptionUiController::fillAvailableServicesSelectsFirst()
{
    QJsonObject reply = catalogue();
    QJsonArray services = reply.value("services").toArray();
    QJsonObject premium{{"service_type", "tessaro-premium"},
                        {"service_protocol", "twg"},
                        {"service_description",
                         QJsonObject{{"service_name", "Premium"},
                                     {"subscription_plans", QJsonArray{QJsonObject{{"price_label", "3 EUR"}}}},
                                     {"benefits", QJsonArray{QJsonObject{{"title", "Fast"}}, QJsonObject{{"title", "Many"}}}}}}};
    // Put in front of the free service that init() had selected. The expected type therefore shows
    // that the selection moved to the new first entry and wasn't just left alone.
    services.prepend(premium);
    reply.insert("services", services);
    m_gateway->setApiReply(reply);
    // Emptied first, so the two rows counted below can only come from the gateway's reply.
    m_servicesModel->updateModel(QJsonObject());

    QSignalSpy finished(m_ui.get(), &SubscriptionUiController::requestFinished);
    QVERIFY(m_ui->fillAvailableServices());
    QVERIFY(finished.wait(kWaitMs));
    QCOMPARE(finished.at(0).at(1).toBool(), true);
    QCOMPARE(m_servicesModel->rowCount(), 2);
    QCOMPARE(m_servicesModel->getSelectedServiceType(), QStringLiteral("tessaro-premium"));
    // The selection fed the plans and benefits of the selected service.
    QCOMPARE(m_plansModel->rowCount(), 1);
    QCOMPARE(m_benefitsModel->rowCount(), 2);
}

void TestSubscriptionUiController::vpnKeyExport()
{
    const QString id = addServer(storedPremium(QStringLiteral("Premium")));
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QSignalSpy ready(m_ui.get(), &SubscriptionUiController::vpnKeyExportReady);
    QSignalSpy errors(m_ui.get(), &SubscriptionUiController::errorOccurred);
    QSignalSpy finished(m_ui.get(), &SubscriptionUiController::requestFinished);

    m_ui->prepareVpnKeyExport(id);
    QVERIFY(ready.wait(kWaitMs));
    // Read through the property system by name, the way QML reads it, so a renamed property fails
    // here.
    QCOMPARE(m_ui->property("vpnKey").toString(), QStringLiteral("vpn://stored-key"));
    QCOMPARE(m_ui->property("qrCodesCount").toInt(), 1);
    QCOMPARE(m_ui->property("qrCodes").toStringList().size(), 1);

    // No file name: refused at once.
    QVERIFY(!m_ui->exportVpnKey(id, QString()));
    QCOMPARE(errors.size(), 1);
    QCOMPARE(errors.at(0).at(0).value<ErrorCode>(), ErrorCode::PermissionsError);

    const QString path = dir.filePath(QStringLiteral("premium.vpn"));
    // The condition below looks at the name of the operation and not just at the count, so an
    // entry from another operation isn't taken for the end of this export.
    finished.clear();
    QVERIFY(m_ui->exportVpnKey(id, path));
    QTRY_VERIFY_WITH_TIMEOUT(!finished.isEmpty() && finished.last().at(0).toString() == QLatin1String("exportVpnKey"),
                             kWaitMs);
    QCOMPARE(finished.last().at(1).toBool(), true);
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    // The file holds the key alone, without a line break or any other text.
    QCOMPARE(file.readAll(), QByteArray("vpn://stored-key"));

    // A server without a key: reported, nothing written, the last key kept.
    const QString other = dir.filePath(QStringLiteral("other.vpn"));
    finished.clear();
    // True again, because the export was started. That the server has no key turns up later and is
    // reported through errorOccurred and requestFinished.
    QVERIFY(m_ui->exportVpnKey(QStringLiteral("no-such-id"), other));
    QTRY_VERIFY_WITH_TIMEOUT(!finished.isEmpty() && finished.last().at(0).toString() == QLatin1String("exportVpnKey"),
                             kWaitMs);
    QCOMPARE(finished.last().at(1).toBool(), false);
    QCOMPARE(errors.size(), 2);
    QCOMPARE(errors.at(1).at(0).value<ErrorCode>(), ErrorCode::ApiConfigEmptyError);
    QVERIFY(!QFile::exists(other));
    QCOMPARE(m_ui->getVpnKey(), QStringLiteral("vpn://stored-key"));
    // The key comes from the stored server, so the whole test must not have reached the gateway.
    QVERIFY(m_gateway->requestLog().isEmpty());
}

void TestSubscriptionUiController::trialAlreadyUsed()
{
    m_gateway->setApiReply(QJsonObject{{"http_status", 409}, {"message", "Trial subscription already used"}}, 409);
    QSignalSpy trial(m_ui.get(), &SubscriptionUiController::trialEmailError);
    QSignalSpy errors(m_ui.get(), &SubscriptionUiController::errorOccurred);
    QSignalSpy finished(m_ui.get(), &SubscriptionUiController::requestFinished);
    QVERIFY(m_ui->importTrialFromGateway(QStringLiteral("anna@example.org")));
    // The call itself emits an empty message, which clears what an earlier attempt left at the
    // email field. The real message follows as the second emission, once the gateway has answered.
    QCOMPARE(trial.size(), 1);
    QCOMPARE(trial.at(0).at(0).toString(), QString());
    QVERIFY(finished.wait(kWaitMs));
    QCOMPARE(trial.size(), 2);
    QVERIFY(trial.at(1).at(0).toString().startsWith(
        QStringLiteral("This email address has already been used to activate a trial.")));
    // A used trial belongs to the email field, so it must not appear as a general error as well.
    QCOMPARE(errors.size(), 0);
    QCOMPARE(lastRequest().payload.value("email").toString(), QStringLiteral("anna@example.org"));
    QCOMPARE(servers()->serversCount(), 0);
}

void TestSubscriptionUiController::renewalLink_data()
{
    QTest::addColumn<QString>("link");
    QTest::addColumn<bool>("offered");
    QTest::addColumn<int>("errorCode");

    QTest::newRow("https") << "https://store.example/renew?x=1" << true << 0;
    // A reply without a link is no error: nothing is offered and nothing is reported. The 0 in the
    // last column stands for "no error expected".
    QTest::newRow("none") << "" << false << 0;
    // This row and the next carry well-formed links with schemes other than https. They have to be
    // held back and reported, not passed on to the page.
    QTest::newRow("local file") << "file:///etc/passwd" << false << int(ErrorCode::InternalError);
    QTest::newRow("script") << "javascript:alert(1)" << false << int(ErrorCode::InternalError);
}

// Only links the one URL opener would open reach the page.
void TestSubscriptionUiController::renewalLink()
{
    QFETCH(QString, link);
    QFETCH(bool, offered);
    QFETCH(int, errorCode);

    const QString id = addServer(storedPremium(QStringLiteral("Premium")));
    // An empty link in the row means a reply that lacks "renewal_url" altogether, not one with an
    // empty value.
    m_gateway->setApiReply(link.isEmpty() ? QJsonObject{{"other", 1}} : QJsonObject{{"renewal_url", link}});
    QSignalSpy received(m_ui.get(), &SubscriptionUiController::renewalLinkReceived);
    QSignalSpy errors(m_ui.get(), &SubscriptionUiController::errorOccurred);
    QSignalSpy finished(m_ui.get(), &SubscriptionUiController::requestFinished);
    m_ui->getRenewalLink(id);
    QVERIFY(finished.wait(kWaitMs));
    QCOMPARE(received.size(), offered ? 1 : 0);
    if (offered)
        QCOMPARE(received.at(0).at(0).toString(), link);
    QCOMPARE(errors.size(), errorCode == 0 ? 0 : 1);
    if (errorCode != 0)
        QCOMPARE(errors.at(0).at(0).value<ErrorCode>(), ErrorCode(errorCode));

    // Without a server id nothing is asked.
    const int requests = m_gateway->apiRequests().size();
    m_ui->getRenewalLink(QString());
    // Reads the last error, since the rows differ in how many came before. The error has to be
    // there without a wait, as nothing is sent for an empty id.
    QCOMPARE(errors.last().at(0).value<ErrorCode>(), ErrorCode::InternalError);
    QCOMPARE(m_gateway->apiRequests().size(), requests);
}

void TestSubscriptionUiController::accountInfoReloadFillsModels()
{
    const QString id = addServer(storedPremium(QStringLiteral("Premium")));
    m_gateway->setApiReply(QJsonObject{{"subscription_end_date", "2031-01-01T00:00:00Z"},
                                       {"max_device_count", 5},
                                       {"available_countries", QJsonArray{QJsonObject{{"server_country_code", "nl"},
                                                                                     {"server_country_name", "NL"}},
                                                                         QJsonObject{{"server_country_code", "de"},
                                                                                     {"server_country_name", "DE"}}}},
                                       {"issued_configs", QJsonArray{QJsonObject{{"installation_uuid", "other-device"},
                                                                                 {"source_type", "gateway_account"},
                                                                                 {"server_country_code", "de"}}}}});
    QSignalSpy finished(m_ui.get(), &SubscriptionUiController::requestFinished);
    QSignalSpy errors(m_ui.get(), &SubscriptionUiController::errorOccurred);
    QVERIFY(m_ui->getAccountInfo(id, true));
    QVERIFY(m_ui->isBusy());
    QVERIFY(finished.wait(kWaitMs));
    QCOMPARE(finished.at(0).at(0).toString(), QStringLiteral("getAccountInfo"));
    QCOMPARE(finished.at(0).at(1).toBool(), true);
    QCOMPARE(errors.size(), 0);
    // Both sides are derived from the same reply, so they would also agree if both were empty. The
    // check for more than 0 below rules that out.
    QCOMPARE(m_countryModel->rowCount(), int(m_accountModel->getAvailableCountries().size()));
    // The one issued config in the reply carries a foreign installation id and becomes the single
    // row of the device list.
    QCOMPARE(m_devicesModel->rowCount(), 1);
    QVERIFY(m_countryModel->rowCount() > 0);

    // A server that is gone: the code of the gateway call.
    QVERIFY(m_ui->getAccountInfo(QStringLiteral("no-such-id"), false));
    // Waits for the next emission, so the failed call is entry 1 of the spy and the first call
    // remains entry 0.
    QVERIFY(finished.wait(kWaitMs));
    QCOMPARE(finished.at(1).at(1).toBool(), false);
    QCOMPARE(errors.size(), 1);
}

// Saved owner-only, then the account is read again (it lists one more
// config).
void TestSubscriptionUiController::nativeConfigExport()
{
    const QString id = addServer(storedPremium(QStringLiteral("Premium")));
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    m_gateway->setApiHandler([](const GatewayRequest &request) {
        // The export leads to two kinds of request, so the handler tells them apart by the end of
        // the path: account data for one, a config with the key placeholder for the other.
        if (request.http.path.endsWith("/account_info"))
            return TestGateway::encryptedReply(request, QJsonObject{{"max_device_count", 5}});
        return TestGateway::encryptedReply(request,
                                           QJsonObject{{"config", "[Interface]\nPrivateKey = " + kPlaceholder + "\n"}});
    });
    QSignalSpy errors(m_ui.get(), &SubscriptionUiController::errorOccurred);
    QSignalSpy finished(m_ui.get(), &SubscriptionUiController::requestFinished);

    // Without a file name the export is refused at once, before anything is sent, so no config is
    // issued that couldn't be saved.
    QVERIFY(!m_ui->exportNativeConfig(id, QStringLiteral("de"), QString()));
    QCOMPARE(errors.size(), 1);
    QCOMPARE(errors.at(0).at(0).value<ErrorCode>(), ErrorCode::PermissionsError);
    QVERIFY(m_gateway->requestLog().isEmpty());

    const QString path = dir.filePath(QStringLiteral("de.conf"));
    QVERIFY(m_ui->exportNativeConfig(id, QStringLiteral("de"), path));
    // One call gives two results, first the export and then the account reading it triggers. The
    // condition counts them, because a single wait() would return after the first.
    QTRY_VERIFY_WITH_TIMEOUT(finished.size() >= 2, kWaitMs);
    QCOMPARE(finished.at(0).at(0).toString(), QStringLiteral("exportNativeConfig"));
    QCOMPARE(finished.at(0).at(1).toBool(), true);
    QCOMPARE(finished.at(1).at(0).toString(), QStringLiteral("getAccountInfo"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray saved = file.readAll();
    QVERIFY(saved.startsWith("[Interface]\nPrivateKey = "));
    // The placeholder has to be replaced before saving, since a config that still contains it has
    // no usable private key.
    QVERIFY(!saved.contains(kPlaceholder.toUtf8()));
    // Only the read bits of group and others are looked at, and none may be set. The file contains
    // a private key.
    QCOMPARE(QFile::permissions(path) & (QFile::ReadGroup | QFile::ReadOther), QFileDevice::Permissions());
    QCOMPARE(errors.size(), 1);

    // A gateway failure: reported, nothing written.
    m_gateway->setApiReply(QJsonObject{{"http_status", 404}}, 404);
    const QString other = dir.filePath(QStringLiteral("nl.conf"));
    finished.clear();
    QVERIFY(m_ui->exportNativeConfig(id, QStringLiteral("nl"), other));
    QVERIFY(finished.wait(kWaitMs));
    QCOMPARE(finished.at(0).at(1).toBool(), false);
    QCOMPARE(errors.size(), 2);
    // The target file must not exist after a failure, not even empty, so the user doesn't mistake
    // it for an exported config.
    QVERIFY(!QFile::exists(other));
}

// Runs with a QCoreApplication, so no display is needed; QImage works without a GUI application.
// The .moc include below is required because the Q_OBJECT class is defined in a .cpp file.
QTEST_GUILESS_MAIN(TestSubscriptionUiController)
#include "tst_subscriptionuicontroller.moc"
