// The subscription services against the test gateway on 127.0.0.1: what each
// call sends, how a returned config becomes a stored gateway server, and
// what captchas, rate limits, expired subscriptions, revocations and an
// unreachable gateway do to the stored servers.

#include "core/configs/apiutils.h"
#include "core/configs/apiv2serverconfig.h"
#include "core/errorcodes.h"
#include "core/logging/logger.h"
#include "core/settings/secureappsettingsrepository.h"
#include "core/settings/secureserversrepository.h"
#include "gateway/clientinfo.h"
#include "gateway/gatewaybuildconfig.h"
#include "gateway/gatewaycontroller.h"
#include "gateway/subscriptioncontroller.h"
#include "server/configurators/wireguardconfigurator.h"
#include "tests/support/onworker.h"
#include "tests/support/settingsstorefixture.h"
#include "tests/support/testgateway.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFutureWatcher>
#include <QJsonArray>
#include <QJsonDocument>
#include <QSignalSpy>
#include <QSysInfo>
#include <QTest>
#include <QUuid>

#include <openssl/evp.h>

#include <functional>
#include <memory>

using tessaro::ApiV2ServerConfig;
using tessaro::ErrorCode;
using tessaro::ServerConfigType;
using tessaro::test::GatewayRequest;
using tessaro::test::HttpResponse;
using tessaro::test::TestGateway;

using Call = std::function<void(SubscriptionController &, const QString &serverId)>;
// The macro lets the function object travel through a test data column as a QVariant, and it has
// to stand outside any namespace. A Call returns nothing: requestKeys() looks at the request it
// causes, not at its result.
Q_DECLARE_METATYPE(Call)
using Operation = std::function<ErrorCode(SubscriptionController &, const QString &serverId)>;
// Unlike a Call, an Operation hands back its error code, which failuresChangeNothing() compares
// with the expected one.
Q_DECLARE_METATYPE(Operation)
Q_DECLARE_METATYPE(ErrorCode)

namespace {

// The gateway is sent the public key alone, so its configs carry this text where the private key
// belongs, and the client fills it in. The tests look for it in both directions: gone after a
// "twg" import, still there for "vless".
const QString kPlaceholder = QStringLiteral("$WIREGUARD_CLIENT_PRIVATE_KEY");
// The fixed credentials the controller under test makes for "twg".
const QString kPrivateKey = QStringLiteral("cHFiayK5ML6sJKysu7KmqYqeOPDlwBJluL3bObG0bYU=");
// The two keys are compared as text in these tests. Whether a public key really belongs to its
// private key is checked in keyPair(), on generated pairs.
const QString kPublicKey = QStringLiteral("cHVibGljLWtleS1vZi10aGUtY2xpZW50LTMyYnl0ZXM=");

// The credentials of a "twg" request.
ProtocolData twgCredentials()
{
    // The vless id stays empty, which is also what generateProtocolData("twg") returns.
    ProtocolData data;
    data.wireguardPrivateKey = kPrivateKey;
    data.wireguardPublicKey = kPublicKey;
    return data;
}

QJsonObject parse(const QByteArray &json)
{
    // Text that is no JSON object gives an empty object here, so a broken "last_config" shows up
    // as a failed comparison of its values.
    return QJsonDocument::fromJson(json).object();
}

QString compact(const QJsonObject &object)
{
    // QJsonObject keeps its keys sorted, so equal objects give equal text. The expected
    // "last_config" is compared as such a string, which means the code under test has to write
    // compact JSON as well.
    return QString::fromUtf8(QJsonDocument(object).toJson(QJsonDocument::Compact));
}

// A key as the gateway writes it: level 6 and the fixed 00 00 00 FF prefix
// in place of the length.
QString gatewayKey(const QJsonObject &server)
{
    // qCompress() puts the uncompressed size in front of the zlib data as four big-endian bytes.
    // The prefix written over it reads as 255, while the JSON of these servers is longer, so a
    // decoder must not take the number for the real size.
    QByteArray payload = qCompress(QJsonDocument(server).toJson(QJsonDocument::Compact), 6);
    payload[0] = 0;
    payload[1] = 0;
    payload[2] = 0;
    payload[3] = char(0xFF);
    // The URL alphabet and the missing "=" signs are part of the format: a decoder has to accept
    // unpadded text. plainKey() keeps the padding, so the two helpers cover both spellings.
    return QStringLiteral("vpn://") +
           QString::fromLatin1(payload.toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals));
}

// A key whose payload is the JSON text itself.
QString plainKey(const QJsonObject &server)
{
    // No compression and no length prefix here, and the JSON is indented. A decoder that always
    // uncompresses would fail on such a key.
    return QStringLiteral("vpn://") +
           QString::fromLatin1(QJsonDocument(server).toJson().toBase64(QByteArray::Base64UrlEncoding));
}

QJsonObject twgClientPart()
{
    // The placeholder stands in two places, inside the text of "config" and alone in
    // "client_priv_key". Both have to be replaced; replacing one would leave a config that names
    // two different keys.
    return {{"config", "[Interface]\nPrivateKey = " + kPlaceholder + "\nAddress = 10.8.1.2/32\n"},
            {"client_priv_key", kPlaceholder},
            {"client_pub_key", "Y2xpZW50"},
            {"server_pub_key", "c2VydmVy"},
            {"hostName", "198.51.100.7"},
            {"Jc", "4"},
            {"Jmin", "10"},
            {"Jmax", "50"},
            {"S1", "15"},
            {"S2", "18"},
            {"H1", "101"},
            {"H2", "102"},
            {"H3", "103"},
            {"H4", "104"},
            {"I1", "<b 0xf6ab>"},
            {"HeaderProtectionKey", "hpk-1"}};
}

QJsonArray availableCountries()
{
    // Three situations for the choice of a protocol: "nl" offers vless but not twg, "de" offers
    // both, and "fr" is listed with an empty list. The tests add "us" as a country that is not
    // listed at all.
    return QJsonArray{QJsonObject{{"server_country_code", "nl"}, {"available_protocols", QJsonArray{"vless"}}},
                      QJsonObject{{"server_country_code", "de"}, {"available_protocols", QJsonArray{"twg", "vless"}}},
                      QJsonObject{{"server_country_code", "fr"}, {"available_protocols", QJsonArray{}}}};
}

// The server object a "twg" config key carries. The section holds a stale
// "Jc" and an "I2" that the client part no longer has.
QJsonObject twgKeyServer(const QString &host = QStringLiteral("198.51.100.7"))
{
    // The differing values show where a parameter was taken from: after the rewrite "Jc" must be
    // 4, from the client part, not 9, and "I2" must be gone. "last_config" is JSON held as a
    // string inside JSON, so its content has to be parsed a second time.
    const QJsonObject section{{"port", "51820"},
                              {"transport_proto", "udp"},
                              {"Jc", "9"},
                              {"I2", "<b 0xdead>"},
                              {"last_config", compact(twgClientPart())}};
    // "ad_header" says "from the key" here and "from the reply" in configReply(), so a test can
    // tell which of the two service infos was stored. The object has no "service_type" and no
    // "service_protocol"; an import has to add them from its arguments.
    return {{"config_version", 2},
            {"name", "Gateway DE"},
            {"description", "Tessaro service"},
            {"hostName", host},
            {"dns1", "1.1.1.1"},
            {"dns2", "1.0.0.1"},
            {"defaultContainer", "tessaro-twg"},
            {"containers", QJsonArray{QJsonObject{{"container", "tessaro-twg"}, {"twg", section}}}},
            {"api_config", QJsonObject{{"server_country_code", "de"},
                                       {"server_country_name", "Germany"},
                                       {"available_countries", availableCountries()},
                                       {"subscription", QJsonObject{{"end_date", "2031-01-01T00:00:00Z"}}},
                                       {"public_key", QJsonObject{{"expires_at", "2031-02-01T00:00:00Z"}}},
                                       {"service_info", QJsonObject{{"ad_header", "from the key"}}}}}};
}

QJsonObject configReply(const QString &key)
{
    // "service_info" lies beside the key, not inside it. With an empty key the object still serves
    // fillApiConfig(), which gets its server object already decoded.
    return {{"config", key},
            {"service_info", QJsonObject{{"is_renewal_available", true}, {"ad_header", "from the reply"}}}};
}

QByteArray bytes(const QJsonObject &object)
{
    return QJsonDocument(object).toJson(QJsonDocument::Compact);
}

QJsonObject storedPremium(const QString &serviceType = QStringLiteral("tessaro-premium"))
{
    QJsonObject server = twgKeyServer(QStringLiteral("198.51.100.1"));
    QJsonObject api = server.value("api_config").toObject();
    api.insert("service_type", serviceType);
    api.insert("service_protocol", "twg");
    api.insert("user_country_code", "at");
    api.insert("server_country_code", "de");
    api.insert("vpn_key", "vpn://stored-key");
    server.insert("api_config", api);
    server.insert("name", "Premium");
    server.insert("auth_data", QJsonObject{{"api_key", "api-key-123"}});
    server.insert("crc", 7);
    // The round trip brings the object into the form that ApiV2ServerConfig itself writes, which
    // is also the form stored() returns.
    return ApiV2ServerConfig::fromJson(server).toJson();
}

QJsonObject section(const QJsonObject &server)
{
    // Looks at the first container, which is enough because the fixture servers have one. A
    // missing part gives an empty object, so the value read from it compares as empty.
    return server.value("containers").toArray().first().toObject().value("twg").toObject();
}

HttpResponse gatewayError(const GatewayRequest &request, int status, const QJsonObject &extra = {})
{
    QJsonObject reply = extra;
    // Written after the extras are copied, so the status argument wins over an "http_status" among
    // them. The same number goes into the encrypted body and into the HTTP status of the reply.
    reply.insert("http_status", status);
    return TestGateway::encryptedReply(request, reply, status);
}

// The X25519 public key of a base64 private key, computed here on OpenSSL.
QString publicKeyOf(const QString &privateKeyBase64)
{
    // This is a second way to the public key, independent of the generator under test, so an error
    // in the generator cannot confirm itself.
    const QByteArray raw = QByteArray::fromBase64(privateKeyBase64.toLatin1());
    EVP_PKEY *key = EVP_PKEY_new_raw_private_key(
        EVP_PKEY_X25519, nullptr, reinterpret_cast<const unsigned char *>(raw.constData()), size_t(raw.size()));
    // OpenSSL gives no key object for raw data of the wrong length. The empty string then differs
    // from the public key it is compared with, and the test fails there.
    if (!key)
        return {};
    QByteArray publicKey(32, '\0');
    // The size goes in and out: on entry it has to state the room in the buffer, and an X25519
    // public key takes 32 bytes.
    size_t size = 32;
    EVP_PKEY_get_raw_public_key(key, reinterpret_cast<unsigned char *>(publicKey.data()), &size);
    // The key object belongs to this function, so it is released once the raw bytes have been
    // copied out.
    EVP_PKEY_free(key);
    return QString::fromLatin1(publicKey.toBase64());
}

} // namespace

// Each case gets its own stores, gateway and controller from init(). Calls that block on the
// gateway go through runOnWorker(), while getRenewalLink() returns a future and is watched from
// the test thread. updateServerConfigFromReply() takes the reply as bytes and is called directly.
class TestSubscriptionController : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    // Decoding and storing of a returned config.
    void extractConfigFromReply_data();
    void extractConfigFromReply();
    void fillApiConfig();
    void importStoresNewServer();
    void importFailuresAddNothing_data();
    void importFailuresAddNothing();
    void refreshKeepsWhatTheGatewayDoesNotSend_data();
    void refreshKeepsWhatTheGatewayDoesNotSend();
    void refreshFailuresLeaveServer();
    void serverRemovedWhileWaitingStaysRemoved();

    // Requests.
    void requestKeys_data();
    void requestKeys();
    void countryChangeChoosesProtocol_data();
    void countryChangeChoosesProtocol();
    void validateAndUpdateConfig_data();
    void validateAndUpdateConfig();

    // Gateway answers.
    void captchaOnImport();
    void captchaOnUpdate();
    void normalizeCaptchaSolution_data();
    void normalizeCaptchaSolution();
    void rateLimit();
    void expiredSubscription_data();
    void expiredSubscription();
    void revocation_data();
    void revocation();
    void revokeOtherDevice();
    void removeServerWhileOffline();
    void trial();
    void nativeConfig();
    void accountInfoAndRenewalLink();
    void localOperations();
    void subscriptionStatus_data();
    void subscriptionStatus();
    void keyPair();
    void failuresChangeNothing_data();
    void failuresChangeNothing();

private:
    // A borrowed pointer: the fixture owns the repository, and makeController() passes the pointer
    // on to the controller. It must not be used after cleanup() has dropped the fixture.
    SecureServersRepository *servers() { return m_servers->repository.get(); }
    SecureAppSettingsRepository *settings() { return m_settings->repository.get(); }
    std::unique_ptr<SubscriptionController> makeController();
    QString addServer(const QJsonObject &server);
    QJsonObject stored(const QString &serverId);
    // Needs at least one recorded request, since last() must not be called on an empty list. Cases
    // that expect no request compare the size of the list instead.
    GatewayRequest lastRequest() const { return m_gateway->apiRequests().last(); }
    // Every request's decrypted payload as text.
    QString allRequestPayloads() const;

    // Members are destroyed in reverse order, so the controller goes before the stores whose
    // pointers it was given. cleanup() keeps the same rule.
    std::unique_ptr<tessaro::test::SettingsStoreFixture<SecureServersRepository>> m_servers;
    std::unique_ptr<tessaro::test::SettingsStoreFixture<SecureAppSettingsRepository>> m_settings;
    std::unique_ptr<TestGateway> m_gateway;
    std::unique_ptr<SubscriptionController> m_controller;
};

// Runs once, before the first init(), so the meta type and the logger are there when the first
// controller is made.
void TestSubscriptionController::initTestCase()
{
    qRegisterMetaType<ErrorCode>();
    QVERIFY(Logger::init(false));
}

// Qt Test calls this before each test function and again for each data row, so no row sees servers
// or requests of the one before it.
void TestSubscriptionController::init()
{
    // The build settings are process-wide and are set before the stores and the controller are
    // created. The public key is the test gateway's, so the gateway can open what the controller
    // encrypts; cleanup() takes the settings back.
    GatewayBuildConfig config;
    config.publicKeyPem = tessaro::test::testGatewayPublicKeyPem();
    config.storageSecret = tessaro::test::kTestStorageSecret;
    GatewayBuildConfig::setCurrent(config);
    // The chosen proxy is reset by a static call, so it is not tied to one controller, and a
    // choice made in an earlier case could otherwise carry over.
    GatewayController::resetSelectedProxy();

    // Every case starts from empty stores: each fixture brings a new
    // in-memory keyring, which cannot read what an earlier case encrypted.
    m_settings = std::make_unique<tessaro::test::SettingsStoreFixture<SecureAppSettingsRepository>>(
        QStringLiteral("tst_subscription_settings"));
    m_servers = std::make_unique<tessaro::test::SettingsStoreFixture<SecureServersRepository>>(
        QStringLiteral("tst_subscription_servers"));
    // The file names are known only from the fixtures, so these are built first, then the files
    // are deleted, and reopen() makes the repositories start over without the old content.
    for (const QString &file : {m_settings->settings->fileName(), m_servers->settings->fileName()})
        QFile::remove(file);
    m_settings->reopen();
    m_servers->reopen();
    settings()->clearSettings();
    QVERIFY(servers()->clearServers());

    m_gateway = std::make_unique<TestGateway>();
    QVERIFY(m_gateway->start());
    // Set after start(), because the address comes from the running gateway. The endpoint is
    // stored in the settings that the controller was given, so the requests go to this gateway.
    QVERIFY(settings()->setGatewayEndpoint(m_gateway->baseUrl()));
    // A fixed language makes the requests independent of the machine: requestKeys() expects "de",
    // the language part of de_DE.
    QVERIFY(settings()->setAppLanguage(QLocale(QStringLiteral("de_DE"))));
    m_controller = makeController();
}

void TestSubscriptionController::cleanup()
{
    // The controller goes first, since it works on the repositories and the gateway. The stores
    // follow, and the process-wide build settings are reset last.
    m_controller.reset();
    m_gateway.reset();
    m_servers.reset();
    m_settings.reset();
    GatewayBuildConfig::resetCurrent();
}

std::unique_ptr<SubscriptionController> TestSubscriptionController::makeController()
{
    // The third argument replaces the generator of key pairs, so the public key in a request is
    // known beforehand. The private key comes first in the pair; both are plain strings, so the
    // compiler would not notice a swap.
    return std::make_unique<SubscriptionController>(servers(), settings(), [] {
        return std::pair<QString, QString>{kPrivateKey, kPublicKey};
    });
}

QString TestSubscriptionController::addServer(const QJsonObject &server)
{
    // The kind of server is worked out from the object itself, so this helper also takes a server
    // that does not belong to the gateway, as in removeServerWhileOffline().
    const QString id = servers()->addServer(QString(), server, ApiUtils::getConfigType(server));
    // The id is looked up again, and an empty string means that the server did not get into the
    // list.
    return servers()->indexOfServer(id) >= 0 ? id : QString();
}

QJsonObject TestSubscriptionController::stored(const QString &serverId)
{
    // Without a stored config for the id the result is an empty object, so a comparison with an
    // earlier, filled state fails instead of reading through an empty result.
    const auto server = servers()->apiV2ServerConfig(serverId);
    return server ? server->toJson() : QJsonObject();
}

QString TestSubscriptionController::allRequestPayloads() const
{
    QString text;
    for (const GatewayRequest &request : m_gateway->apiRequests())
        text += compact(request.payload);
    return text;
}

// ---------------------------------------------------------------------------

void TestSubscriptionController::extractConfigFromReply_data()
{
    // The rows feed the decoder directly, so the reply is the already decrypted JSON. For a
    // failing row the expected object is not used: the test compares with its own marker.
    QTest::addColumn<QByteArray>("reply");
    QTest::addColumn<QString>("protocol");
    QTest::addColumn<ErrorCode>("code");
    QTest::addColumn<QJsonObject>("expected");

    // The "twg" rewrite: key substituted, parameters moved, stale ones gone.
    QJsonObject rewritten = twgKeyServer();
    {
        QJsonObject client = twgClientPart();
        client.insert("config", "[Interface]\nPrivateKey = " + kPrivateKey + "\nAddress = 10.8.1.2/32\n");
        client.insert("client_priv_key", kPrivateKey);
        // "port" and "transport_proto" are what the rewrite keeps of the old section, besides the
        // renewed "last_config". The old "Jc" and "I2" are left out on purpose, because parameters
        // have to come from the client part.
        QJsonObject twg{{"port", "51820"}, {"transport_proto", "udp"}, {"last_config", compact(client)}};
        // Runs over the decoder's own list of parameter names and takes those present in the
        // client part. "Jc" thus gets 4, while "I2" is absent from the client part and so does not
        // appear in the section either.
        for (const QString &key : GatewayConfigDecoding::twgParameterKeys()) {
            if (client.contains(key))
                twg.insert(key, client.value(key));
        }
        rewritten.insert("containers", QJsonArray{QJsonObject{{"container", "tessaro-twg"}, {"twg", twg}}});
    }
    QTest::newRow("twg, gateway key") << bytes(configReply(gatewayKey(twgKeyServer()))) << "twg" << ErrorCode::NoError
                                      << rewritten;
    // The same expected object as for the compressed key: how the key was packed must make no
    // difference to the result.
    QTest::newRow("twg, uncompressed key")
        << bytes(configReply(plainKey(twgKeyServer()))) << "twg" << ErrorCode::NoError << rewritten;

    // Other protocols: the decoded object unchanged, placeholder and all.
    QTest::newRow("vless unchanged") << bytes(configReply(gatewayKey(twgKeyServer()))) << "vless" << ErrorCode::NoError
                                     << twgKeyServer();

    // A reply without "config" is an error of its own, even though the rest of it is valid JSON.
    QTest::newRow("no config") << bytes({{"service_info", QJsonObject{}}}) << "twg" << ErrorCode::ApiConfigEmptyError
                               << QJsonObject();
    // Only the prefix, with nothing behind it. The row uses "vless", so the error has to arise in
    // the decoding itself and not in the "twg" rewrite.
    QTest::newRow("empty key") << bytes(configReply("vpn://")) << "vless" << ErrorCode::ApiConfigEmptyError
                               << QJsonObject();
    QTest::newRow("reply no JSON") << QByteArray("<html>") << "twg" << ErrorCode::ApiConfigEmptyError << QJsonObject();
    // The rewrite needs a container to work on. A missing list and an empty one, put back four
    // lines further down, must give the same error and not a config without a tunnel.
    QJsonObject noContainers = twgKeyServer();
    noContainers.remove("containers");
    QTest::newRow("twg without containers")
        << bytes(configReply(gatewayKey(noContainers))) << "twg" << ErrorCode::ApiConfigEmptyError << QJsonObject();
    noContainers.insert("containers", QJsonArray());
    QTest::newRow("twg with empty containers")
        << bytes(configReply(gatewayKey(noContainers))) << "twg" << ErrorCode::ApiConfigEmptyError << QJsonObject();
    // The text is valid base64, but what it decodes to is neither compressed data nor JSON.
    QTest::newRow("twg key not JSON") << bytes(configReply("vpn://" +
                                                           QString::fromLatin1(QByteArray("no json here").toBase64())))
                                      << "twg" << ErrorCode::ApiConfigEmptyError << QJsonObject();
}

void TestSubscriptionController::extractConfigFromReply()
{
    QFETCH(QByteArray, reply);
    QFETCH(QString, protocol);
    QFETCH(ErrorCode, code);
    QFETCH(QJsonObject, expected);

    ProtocolData data;
    data.wireguardPrivateKey = kPrivateKey;
    // The output object starts with a marker. After an error it must still be there, so a caller
    // can pass in a filled object and does not find it half overwritten.
    const QJsonObject untouched{{"untouched", true}};
    QJsonObject config = untouched;
    QCOMPARE(GatewayConfigDecoding::extractConfigFromReply(reply, protocol, data, config), code);
    QCOMPARE(config, code == ErrorCode::NoError ? expected : untouched);
    // Limited to "twg", because the "vless" row expects the placeholder and the old parameters to
    // be left as they were.
    if (code == ErrorCode::NoError && protocol == QLatin1String("twg")) {
        QVERIFY(!compact(config).contains(kPlaceholder));
        QCOMPARE(section(config).value("Jc").toString(), QStringLiteral("4"));
        QVERIFY(!section(config).contains("I2"));
    }
}

void TestSubscriptionController::fillApiConfig()
{
    const QByteArray reply = bytes(configReply(QString()));
    QJsonObject config = twgKeyServer();
    // Changes the object in place. The service type, protocol and user country come from the
    // arguments, the service info from the reply, and what the key already holds, such as the
    // server country, stays.
    GatewayConfigDecoding::fillApiConfig(config, "tessaro-free", "twg", "at", reply);
    const QJsonObject api = config.value("api_config").toObject();
    QCOMPARE(api.value("service_type").toString(), QStringLiteral("tessaro-free"));
    QCOMPARE(api.value("service_protocol").toString(), QStringLiteral("twg"));
    QCOMPARE(api.value("user_country_code").toString(), QStringLiteral("at"));
    QCOMPARE(api.value("service_info").toObject(), configReply(QString()).value("service_info").toObject());
    QCOMPARE(api.value("server_country_code").toString(), QStringLiteral("de")); // from the key

    // Not version 2: the key's own "service_info" stays.
    QJsonObject legacy = twgKeyServer();
    // The version decides whether the reply's service info is taken over. With 1 the "ad_header"
    // keeps the text from the key, although the reply brings another one.
    legacy.insert("config_version", 1);
    GatewayConfigDecoding::fillApiConfig(legacy, "tessaro-free", "twg", "at", reply);
    QCOMPARE(legacy.value("api_config").toObject().value("service_info").toObject().value("ad_header").toString(),
             QStringLiteral("from the key"));
}

void TestSubscriptionController::importStoresNewServer()
{
    // With one server already stored, the test can see that the import appends, at index 1, and
    // leaves the default alone.
    const QString existing = addServer(storedPremium());
    m_gateway->setApiReply(configReply(gatewayKey(twgKeyServer())));

    CaptchaInfo captcha;
    ProtocolData data;
    data.wireguardPrivateKey = kPrivateKey;
    data.wireguardPublicKey = kPublicKey;
    // The gateway replies without asking for a captcha, so the record passed in must remain
    // invalid.
    QCOMPARE(*tessaro::test::runOnWorker(
                 [&] { return m_controller->importServiceFromGateway("at", "tessaro-free", "twg", data, &captcha); }),
             ErrorCode::NoError);
    QVERIFY(!captcha.isValid);

    QCOMPARE(servers()->serversCount(), 2);
    QCOMPARE(servers()->defaultServerId(), existing); // an existing default stays
    const QString id = servers()->serverIdAt(1);
    // The key names no service type, so the kind "free" can only follow from the type passed to
    // the import and written into the stored object.
    QCOMPARE(servers()->serverKind(id), ServerConfigType::FreeApi);
    const auto server = servers()->apiV2ServerConfig(id);
    QVERIFY(server);
    QCOMPARE(server->apiConfig.serviceType, QStringLiteral("tessaro-free"));
    QCOMPARE(server->apiConfig.serviceProtocol, QStringLiteral("twg"));
    QCOMPARE(server->apiConfig.userCountryCode, QStringLiteral("at"));
    QCOMPARE(server->apiConfig.serverCountryCode, QStringLiteral("de"));
    QVERIFY(server->apiConfig.serviceInfo.isRenewalAvailable);
    QCOMPARE(server->apiConfig.serviceInfo.adHeader, QStringLiteral("from the reply"));
    QCOMPARE(server->hostName, QStringLiteral("198.51.100.7"));
    QCOMPARE(server->name, QStringLiteral("Gateway DE"));

    // The private key is in the stored config where the placeholder was,
    // and in no request; the gateway got the public key.
    const QJsonObject json = server->toJson();
    // The search also covers "last_config", although that is JSON inside a string: escaping
    // changes quotes and line breaks, not the characters of the placeholder.
    QVERIFY(!compact(json).contains(kPlaceholder));
    const QJsonObject twg = section(json);
    const QJsonObject client = parse(twg.value("last_config").toString().toUtf8());
    QCOMPARE(client.value("client_priv_key").toString(), kPrivateKey);
    QVERIFY(client.value("config").toString().contains("PrivateKey = " + kPrivateKey));
    QCOMPARE(twg.value("Jc").toString(), QStringLiteral("4"));
    QCOMPARE(twg.value("HeaderProtectionKey").toString(), QStringLiteral("hpk-1"));
    // A missing key reads as an empty string, so this holds when the stale "I2" is gone.
    QCOMPARE(twg.value("I2").toString(), QString());
    QCOMPARE(lastRequest().payload.value("public_key").toString(), kPublicKey);
    // Looks through the payloads of every recorded request, not just the last, since the private
    // key must not leave the device in any of them.
    QVERIFY(!allRequestPayloads().contains(kPrivateKey));

    // The first server of an empty list becomes the default.
    servers()->clearServers();
    QCOMPARE(*tessaro::test::runOnWorker(
                 [&] { return m_controller->importServiceFromGateway("at", "tessaro-free", "twg", data, &captcha); }),
             ErrorCode::NoError);
    QCOMPARE(servers()->defaultServerId(), servers()->serverIdAt(0));
}

void TestSubscriptionController::importFailuresAddNothing_data()
{
    QTest::addColumn<QJsonObject>("reply");
    QTest::addColumn<int>("status");
    QTest::addColumn<ErrorCode>("code");

    // Such a key can be decoded, but an import accepts version 2. The failure is therefore
    // InternalError and not the error for an empty config.
    QJsonObject legacy = twgKeyServer();
    legacy.insert("config_version", 1);
    QTest::newRow("config version 1") << configReply(gatewayKey(legacy)) << 200 << ErrorCode::InternalError;
    // A missing version is treated like a wrong one; it is not taken to mean the current version.
    QJsonObject noVersion = twgKeyServer();
    noVersion.remove("config_version");
    QTest::newRow("no config version") << configReply(gatewayKey(noVersion)) << 200 << ErrorCode::InternalError;
    QTest::newRow("no config") << QJsonObject{{"service_info", QJsonObject{}}} << 200 << ErrorCode::ApiConfigEmptyError;
    // The status stands in the body and in the HTTP reply alike. 404 and 409 must stay distinct
    // codes, so that "not found" and "limit reached" can be told apart.
    QTest::newRow("not found") << QJsonObject{{"http_status", 404}} << 404 << ErrorCode::ApiNotFoundError;
    QTest::newRow("limit") << QJsonObject{{"http_status", 409}} << 409 << ErrorCode::ApiConfigLimitError;
}

void TestSubscriptionController::importFailuresAddNothing()
{
    QFETCH(QJsonObject, reply);
    QFETCH(int, status);
    QFETCH(ErrorCode, code);

    const QString existing = addServer(storedPremium());
    // Taken from the store, not from the fixture, so the comparison at the end shows whether the
    // failed import touched the server that was already there.
    const QJsonObject before = stored(existing);
    m_gateway->setApiReply(reply, status);
    const ProtocolData data = twgCredentials();
    CaptchaInfo captcha;
    QCOMPARE(*tessaro::test::runOnWorker(
                 [&] { return m_controller->importServiceFromGateway("at", "tessaro-free", "twg", data, &captcha); }),
             code);
    QCOMPARE(servers()->serversCount(), 1);
    QCOMPARE(stored(existing), before);
    QVERIFY(!captcha.isValid);
}

void TestSubscriptionController::refreshKeepsWhatTheGatewayDoesNotSend_data()
{
    // The flag is the one thing that differs between the rows, and it decides whose name survives
    // the refresh.
    QTest::addColumn<bool>("nameOverridden");
    QTest::newRow("gateway name") << false;
    QTest::newRow("name given by the user") << true;
}

void TestSubscriptionController::refreshKeepsWhatTheGatewayDoesNotSend()
{
    QFETCH(bool, nameOverridden);

    QJsonObject old = storedPremium();
    QJsonObject api = old.value("api_config").toObject();
    // These fields are given values that the reply does not carry, so the checks below can tell a
    // kept value from a replaced one. The expired flag starts as true to make its clearing
    // visible.
    api.insert("is_test_purchase", true);
    api.insert("is_in_app_purchase", true);
    api.insert("subscription_expired_by_server", true);
    api.insert("server_country_code", "nl");
    api.insert("available_countries", QJsonArray{QJsonObject{{"server_country_code", "nl"}}});
    api.insert("public_key", QJsonObject{{"expires_at", "2020-01-01T00:00:00Z"}});
    old.insert("api_config", api);
    old.insert("hostName", "192.0.2.99");
    old.insert("dns1", "9.9.9.9");
    if (nameOverridden) {
        old.insert("name", "My VPN");
        // The flag and the name go together. Without the flag the stored name would count as the
        // gateway's own and be replaced by "Gateway DE".
        old.insert("nameOverriddenByUser", true);
    }
    const QString id = addServer(old);
    QVERIFY(!id.isEmpty());

    // The key of the reply carries other ones, and an API key of its own.
    QJsonObject key = twgKeyServer();
    // The reply competes for the fields that belong to the stored server: API key, checksum and
    // connection key. A refresh that simply stored the decoded object would end up with these
    // values.
    key.insert("auth_data", QJsonObject{{"api_key", "from-the-key"}});
    key.insert("crc", 99);
    QJsonObject keyApi = key.value("api_config").toObject();
    keyApi.insert("vpn_key", "vpn://from-the-key");
    key.insert("api_config", keyApi);
    ProtocolData data;
    data.wireguardPrivateKey = kPrivateKey;
    // Works on the bytes of a reply, so this test makes no request and needs no worker.
    QCOMPARE(m_controller->updateServerConfigFromReply(id, "twg", data, bytes(configReply(gatewayKey(key)))),
             ErrorCode::NoError);

    const auto server = servers()->apiV2ServerConfig(id);
    QVERIFY(server);
    // The server is replaced in place. If it were removed and added again, its position or id
    // would change, and other parts that refer to the id would lose it.
    QCOMPARE(servers()->indexOfServer(id), 0);
    // Kept.
    QCOMPARE(server->apiConfig.vpnKey, QStringLiteral("vpn://stored-key"));
    QVERIFY(server->apiConfig.isTestPurchase);
    QVERIFY(server->apiConfig.isInAppPurchase);
    QCOMPARE(server->authData.apiKey, QStringLiteral("api-key-123"));
    QCOMPARE(server->crc, 7);
    QCOMPARE(server->apiConfig.serviceType, QStringLiteral("tessaro-premium"));
    QCOMPARE(server->apiConfig.userCountryCode, QStringLiteral("at"));
    // A successful refresh is the proof that the subscription works again, so the flag from an
    // earlier 422 is cleared.
    QVERIFY(!server->apiConfig.subscriptionExpiredByServer);
    // With the flag set, "My VPN" stays; without it, "Premium" gives way to the name in the key.
    // The display name has to follow the same choice.
    QCOMPARE(server->name, nameOverridden ? QStringLiteral("My VPN") : QStringLiteral("Gateway DE"));
    QCOMPARE(server->displayName, server->name);
    QCOMPARE(server->nameOverriddenByUser, nameOverridden);
    // Replaced by the key.
    QCOMPARE(server->hostName, QStringLiteral("198.51.100.7"));
    QCOMPARE(server->dns1, QStringLiteral("1.1.1.1"));
    QCOMPARE(server->apiConfig.serverCountryCode, QStringLiteral("de"));
    QCOMPARE(server->apiConfig.serverCountryName, QStringLiteral("Germany"));
    // The list is replaced as a whole: the stored one had a single entry for "nl", and the new one
    // has three countries.
    QCOMPARE(server->apiConfig.availableCountries, availableCountries());
    QCOMPARE(server->apiConfig.publicKeyExpiresAt, QStringLiteral("2031-02-01T00:00:00Z"));
    QCOMPARE(server->apiConfig.subscriptionEndDate, QStringLiteral("2031-01-01T00:00:00Z"));
    QCOMPARE(server->apiConfig.serviceInfo.adHeader, QStringLiteral("from the reply"));
    QCOMPARE(section(server->toJson()).value("Jc").toString(), QStringLiteral("4"));
}

void TestSubscriptionController::refreshFailuresLeaveServer()
{
    const QString id = addServer(storedPremium());
    const QJsonObject before = stored(id);
    ProtocolData data;
    QJsonObject legacy = twgKeyServer();
    legacy.insert("config_version", 1);
    QJsonObject noContainers = twgKeyServer();
    noContainers.remove("containers");

    // This reply has containers and decodes, so the version is what fails. The next two have no
    // usable config and give ApiConfigEmptyError instead.
    QCOMPARE(m_controller->updateServerConfigFromReply(id, "twg", data, bytes(configReply(gatewayKey(legacy)))),
             ErrorCode::InternalError);
    QCOMPARE(m_controller->updateServerConfigFromReply(id, "twg", data, bytes(configReply(gatewayKey(noContainers)))),
             ErrorCode::ApiConfigEmptyError);
    QCOMPARE(m_controller->updateServerConfigFromReply(id, "twg", data, "{}"), ErrorCode::ApiConfigEmptyError);
    QCOMPARE(stored(id), before);
    // The reply is valid this time and just the id is unknown. The config must not be stored as a
    // new server, which the count below confirms.
    QCOMPARE(m_controller->updateServerConfigFromReply("no-such-id", "twg", data,
                                                       bytes(configReply(gatewayKey(twgKeyServer())))),
             ErrorCode::InternalError);
    QCOMPARE(servers()->serversCount(), 1);
}

void TestSubscriptionController::serverRemovedWhileWaitingStaysRemoved()
{
    const QString id = addServer(storedPremium());
    const QString other = addServer(storedPremium());
    // The user removes the server while the refresh waits for its answer.
    m_gateway->setApiHandler([this, id](const GatewayRequest &request) {
        servers()->removeServer(id);
        return TestGateway::encryptedReply(request, configReply(gatewayKey(twgKeyServer())));
    });
    // The reply itself is good, yet the result is an error: the refresh has to look the server up
    // again by id and must not bring back what the user removed.
    QCOMPARE(*tessaro::test::runOnWorker(
                 [&] { return m_controller->updateServiceFromGateway(id, QString(), false, nullptr, nullptr); }),
             ErrorCode::InternalError);
    QCOMPARE(servers()->indexOfServer(id), -1);
    QCOMPARE(servers()->serverIds(), QStringList{other});
}

// ---------------------------------------------------------------------------

void TestSubscriptionController::requestKeys_data()
{
    // A row holds the call, the path it must reach, fields that must be there with their values,
    // and names that must not appear. The absent names matter as much, since they keep data out of
    // requests that have no use for it.
    QTest::addColumn<Call>("call");
    QTest::addColumn<QByteArray>("path");
    QTest::addColumn<QJsonObject>("present");
    QTest::addColumn<QStringList>("absent");

    const QJsonObject auth{{"api_key", "api-key-123"}};
    // The calls below copy these credentials by value, because they run after this function has
    // returned.
    ProtocolData twg;
    twg.wireguardPrivateKey = kPrivateKey;
    twg.wireguardPublicKey = kPublicKey;
    ProtocolData vless;
    // For "vless" this id travels in the "public_key" field, in the place where a "twg" request
    // has its key.
    vless.vlessUuid = QStringLiteral("0b9c4d3e-5a6f-4b7c-8d9e-0f1a2b3c4d5e");

    // A free import has no API key yet, so "auth_data" must be left out entirely instead of being
    // sent empty.
    QTest::newRow("import") << Call([=](SubscriptionController &c, const QString &) {
        CaptchaInfo captcha;
        *tessaro::test::runOnWorker(
            [&] { return c.importServiceFromGateway("at", "tessaro-free", "twg", twg, &captcha); });
    }) << QByteArray("/v1/config")
                            << QJsonObject{{"user_country_code", "at"},
                                           {"service_type", "tessaro-free"},
                                           {"service_protocol", "twg"},
                                           {"public_key", kPublicKey}}
                            << QStringList{"server_country_code", "auth_data", "captcha_id",
                                           "captcha_solution",    "email",     "is_connect_event"};
    QTest::newRow("import vless") << Call([=](SubscriptionController &c, const QString &) {
        CaptchaInfo captcha;
        *tessaro::test::runOnWorker(
            [&] { return c.importServiceFromGateway("at", "tessaro-free", "vless", vless, &captcha); });
    }) << QByteArray("/v1/config") << QJsonObject{{"service_protocol", "vless"}, {"public_key", vless.vlessUuid}}
                                  << QStringList{"auth_data"};
    // The credentials of "twg" are passed along, but the protocol decides what is sent. For a
    // protocol with no key of its own "public_key" is missing.
    QTest::newRow("import, other protocol: no public key") << Call([=](SubscriptionController &c, const QString &) {
        CaptchaInfo captcha;
        *tessaro::test::runOnWorker(
            [&] { return c.importServiceFromGateway("at", "tessaro-free", "ikev2", twg, &captcha); });
    }) << QByteArray("/v1/config") << QJsonObject{{"service_protocol", "ikev2"}}
                                                           << QStringList{"public_key"};
    // The answer is typed as three fullwidth digits, a blank and letters, and is sent as "123". No
    // captcha record is passed, which has to be allowed.
    QTest::newRow("import with captcha") << Call([=](SubscriptionController &c, const QString &) {
        *tessaro::test::runOnWorker([&] {
            return c.importServiceWithCaptcha("at", "tessaro-free", "twg", twg, "captcha-7",
                                              QString::fromUtf8("\xEF\xBC\x91\xEF\xBC\x92\xEF\xBC\x93 ab"), nullptr);
        });
    }) << QByteArray("/v1/config")
                                         << QJsonObject{{"user_country_code", "at"},
                                                        {"service_type", "tessaro-free"},
                                                        {"public_key", kPublicKey},
                                                        {"captcha_id", "captcha-7"},
                                                        {"captcha_solution", "123"}}
                                         << QStringList{"server_country_code", "auth_data", "email"};
    // The address is sent without the blanks around it. The call takes no credentials, so the key
    // in the request comes from the controller's own key maker.
    QTest::newRow("trial") << Call([](SubscriptionController &c, const QString &) {
        *tessaro::test::runOnWorker(
            [&] { return c.importTrialFromGateway("at", "tessaro-premium", "twg", "  user@example.org "); });
    }) << QByteArray("/v1/trial")
                           << QJsonObject{{"user_country_code", "at"},
                                          {"service_type", "tessaro-premium"},
                                          {"service_protocol", "twg"},
                                          {"public_key", kPublicKey},
                                          {"email", "user@example.org"}}
                           << QStringList{"server_country_code", "auth_data", "captcha_id"};
    QTest::newRow("update, connect event")
        << Call([](SubscriptionController &c, const QString &id) {
               *tessaro::test::runOnWorker(
                   [&] { return c.updateServiceFromGateway(id, "de", true, nullptr, nullptr); });
           })
        << QByteArray("/v1/config")
        << QJsonObject{{"user_country_code", "at"}, {"server_country_code", "de"}, {"service_type", "tessaro-premium"},
                       {"service_protocol", "twg"}, {"auth_data", auth},           {"public_key", kPublicKey},
                       {"is_connect_event", true}}
        << QStringList{"captcha_id", "email"};
    // An empty country means "stay where you are". The stored country "de" is then not sent, and
    // the flag for a connect event appears only when it is true.
    QTest::newRow("update, same country") << Call([](SubscriptionController &c, const QString &id) {
        *tessaro::test::runOnWorker([&] { return c.updateServiceFromGateway(id, QString(), false, nullptr, nullptr); });
    }) << QByteArray("/v1/config") << QJsonObject{{"service_protocol", "twg"}, {"auth_data", auth}}
                                          << QStringList{"server_country_code", "is_connect_event", "captcha_id"};
    // "nl" offers just vless, yet "twg" is sent. The retry has to repeat the credentials of the
    // first request, so a new choice of protocol would not fit them.
    QTest::newRow("update with captcha") << Call([=](SubscriptionController &c, const QString &id) {
        *tessaro::test::runOnWorker(
            [&] { return c.updateServiceWithCaptcha(id, "nl", true, twg, "captcha-8", " 42 ", nullptr); });
    }) << QByteArray("/v1/config") << QJsonObject{{"user_country_code", "at"}, {"server_country_code", "nl"},
                                                  {"service_protocol", "twg"}, // no protocol choice here
                                                  {"auth_data", auth},         {"public_key", kPublicKey},
                                                  {"is_connect_event", true},  {"captcha_id", "captcha-8"},
                                                  {"captcha_solution", "42"}}
                                         << QStringList{"email"};
    // Here the stored country is sent, unlike in a refresh for the same country: it tells the
    // gateway which config to revoke. No key is needed for that.
    QTest::newRow("revoke this device") << Call([](SubscriptionController &c, const QString &id) {
        *tessaro::test::runOnWorker([&] { return c.deactivateDevice(id); });
    }) << QByteArray("/v1/revoke_config")
                                        << QJsonObject{{"user_country_code", "at"},
                                                       {"server_country_code", "de"},
                                                       {"service_type", "tessaro-premium"},
                                                       {"auth_data", auth}}
                                        << QStringList{"service_protocol", "public_key"};
    // The installation id is the other device's and replaces this one's in the request.
    // requestKeys() takes that into account when it checks the common fields.
    QTest::newRow("revoke another device") << Call([](SubscriptionController &c, const QString &id) {
        *tessaro::test::runOnWorker([&] { return c.deactivateExternalDevice(id, "other-device-uuid", "fr"); });
    }) << QByteArray("/v1/revoke_config")
                                           << QJsonObject{{"installation_uuid", "other-device-uuid"},
                                                          {"server_country_code", "fr"},
                                                          {"service_type", "tessaro-premium"},
                                                          {"auth_data", auth}}
                                           << QStringList{"service_protocol", "public_key"};
    // The country comes from the argument and not from the server, which is stored with "de". A
    // new config needs a key, so "public_key" is present, while the revocation below goes without
    // one.
    QTest::newRow("native config")
        << Call([](SubscriptionController &c, const QString &id) {
               QString config;
               *tessaro::test::runOnWorker([&] { return c.exportNativeConfig(id, "fr", config); });
           })
        << QByteArray("/v1/native_config")
        << QJsonObject{{"user_country_code", "at"}, {"server_country_code", "fr"}, {"service_type", "tessaro-premium"},
                       {"service_protocol", "twg"}, {"auth_data", auth},           {"public_key", kPublicKey}}
        << QStringList{"is_connect_event"};
    QTest::newRow("revoke native config")
        << Call([](SubscriptionController &c, const QString &id) {
               *tessaro::test::runOnWorker([&] { return c.revokeNativeConfig(id, "fr"); });
           })
        << QByteArray("/v1/revoke_native_config")
        << QJsonObject{{"server_country_code", "fr"}, {"service_protocol", "twg"}, {"auth_data", auth}}
        << QStringList{"public_key"};
    // The status is worked out on the client. The stored end date lies ahead, so "active" is sent.
    QTest::newRow("account information") << Call([](SubscriptionController &c, const QString &id) {
        QJsonObject info;
        *tessaro::test::runOnWorker([&] { return c.getAccountInfo(id, info); });
    }) << QByteArray("/v1/account_info")
                                         << QJsonObject{{"user_country_code", "at"},
                                                        {"service_type", "tessaro-premium"},
                                                        {"auth_data", auth},
                                                        {"cli_version", ClientInfo::appVersion()},
                                                        {"subscription_status", "active"}}
                                         << QStringList{"server_country_code", "service_protocol", "public_key"};
    QTest::newRow("renewal link") << Call([](SubscriptionController &c, const QString &id) {
        QFutureWatcher<std::pair<ErrorCode, QString>> watcher;
        // The spy is connected before the future is set, so a call that ends at once cannot slip
        // past it.
        QSignalSpy finished(&watcher, &QFutureWatcherBase::finished);
        watcher.setFuture(c.getRenewalLink(id));
        // QVERIFY leaves just this lambda when it fails, not the test around it; requestKeys()
        // therefore asks for failures after the call.
        QVERIFY(finished.wait(30000));
    }) << QByteArray("/v1/renewal_link")
                                  << QJsonObject{{"user_country_code", "at"},
                                                 {"service_type", "tessaro-premium"},
                                                 {"auth_data", auth},
                                                 {"cli_version", ClientInfo::appVersion()},
                                                 {"subscription_status", "active"}}
                                  << QStringList{"server_country_code", "service_protocol"};
}

void TestSubscriptionController::requestKeys()
{
    QFETCH(Call, call);
    QFETCH(QByteArray, path);
    QFETCH(QJsonObject, present);
    QFETCH(QStringList, absent);

    const QString id = addServer(storedPremium());
    m_gateway->setApiReply(QJsonObject{{"http_status", 404}}, 404); // nothing is stored
    // The result is ignored. With the 404 some operations fail and others, such as a revocation,
    // count it as success; the request is what matters here.
    call(*m_controller, id);
    // A failed check inside the call has returned from its lambda only. Without this test the
    // function would go on and might read a request that was never made.
    if (QTest::currentTestFailed())
        return;

    // Exactly one, so a hidden retry or an additional lookup would fail here. It also makes sure
    // that there is a last request to read.
    QCOMPARE(m_gateway->apiRequests().size(), 1);
    const GatewayRequest request = lastRequest();
    // Checked before the payload is read: if the envelope could not be opened, the comparisons
    // below would fail without showing the reason.
    QVERIFY2(request.envelopeOk, qPrintable(request.error));
    QCOMPARE(request.http.path, path);
    const QJsonObject payload = request.payload;
    // The values are compared as JSON values, so "auth_data" must match as a whole object and a
    // number would not pass for a string.
    for (auto it = present.constBegin(); it != present.constEnd(); ++it)
        QVERIFY2(payload.value(it.key()) == it.value(), qPrintable(it.key() + ": " + compact(payload)));
    for (const QString &key : absent)
        QVERIFY2(!payload.contains(key), qPrintable(key));
    // The common fields.
    QCOMPARE(payload.value("os_version").toString(), QSysInfo::productType());
    QCOMPARE(payload.value("app_version").toString(), ClientInfo::appVersion());
    QCOMPARE(payload.value("app_language").toString(), QStringLiteral("de"));
    // The row that revokes another device expects that device's id, already compared above. In the
    // other rows the id has to be the one kept in the settings.
    if (!present.contains("installation_uuid"))
        QCOMPARE(payload.value("installation_uuid").toString(), settings()->getInstallationUuid(false));
    QVERIFY(!payload.value("installation_uuid").toString().isEmpty());
    QVERIFY(!compact(payload).contains(kPrivateKey));
}

void TestSubscriptionController::countryChangeChoosesProtocol_data()
{
    // The server is stored with "twg". The protocol changes only where the new country has a list
    // without it, as "nl" does; an empty list or an unknown country gives no reason to switch.
    QTest::addColumn<QString>("country");
    QTest::addColumn<QString>("protocol");

    QTest::newRow("country with vless only") << "nl"
                                             << "vless";
    QTest::newRow("country with twg") << "de"
                                      << "twg";
    QTest::newRow("country with an empty list") << "fr"
                                                << "twg";
    QTest::newRow("country not listed") << "us"
                                        << "twg";
}

void TestSubscriptionController::countryChangeChoosesProtocol()
{
    QFETCH(QString, country);
    QFETCH(QString, protocol);

    const QString id = addServer(storedPremium());
    // The first round fails on purpose: it shows what was asked for, and that a refused change
    // leaves the stored protocol alone.
    m_gateway->setApiReply(QJsonObject{{"http_status", 404}}, 404);
    QCOMPARE(*tessaro::test::runOnWorker(
                 [&] { return m_controller->updateServiceFromGateway(id, country, false, nullptr, nullptr); }),
             ErrorCode::ApiNotFoundError);
    const QJsonObject payload = lastRequest().payload;
    QCOMPARE(payload.value("service_protocol").toString(), protocol);
    QCOMPARE(payload.value("server_country_code").toString(), country);
    const QString publicKey = payload.value("public_key").toString();
    if (protocol == QLatin1String("vless"))
        QVERIFY2(!QUuid::fromString(publicKey).isNull() && publicKey.size() == 36, qPrintable(publicKey));
    else
        QCOMPARE(publicKey, kPublicKey);
    QCOMPARE(m_controller->currentProtocol(id), QStringLiteral("twg")); // nothing stored on failure

    // On success the server takes the chosen protocol.
    m_gateway->setApiReply(configReply(gatewayKey(twgKeyServer())));
    QCOMPARE(*tessaro::test::runOnWorker(
                 [&] { return m_controller->updateServiceFromGateway(id, country, false, nullptr, nullptr); }),
             ErrorCode::NoError);
    // The reply is the same "twg" key for each country, so "vless" for "nl" can only come from the
    // protocol that was requested, not from the config received.
    QCOMPARE(m_controller->currentProtocol(id), protocol);
    QCOMPARE(m_controller->isVlessProtocol(id), protocol == QLatin1String("vless"));
}

void TestSubscriptionController::validateAndUpdateConfig_data()
{
    QTest::addColumn<bool>("hasContainers");
    QTest::addColumn<QString>("expiresAt");
    QTest::addColumn<bool>("updates");

    const QDateTime now = QDateTime::currentDateTimeUtc();
    // The key would be valid for another 30 days, so the missing containers alone must cause the
    // download.
    QTest::newRow("no config downloaded") << false << now.addDays(30).toString(Qt::ISODate) << true;
    // One minute is enough: there is no grace period of that length after the expiry.
    QTest::newRow("key expired a minute ago") << true << now.addSecs(-60).toString(Qt::ISODate) << true;
    QTest::newRow("key valid") << true << now.addDays(1).toString(Qt::ISODate) << false;
    QTest::newRow("no expiry") << true << QString() << false;
    // The date is understood in RFC 2822 form as well as in ISO form. The past and the future row
    // together show that it is really compared and not merely rejected.
    QTest::newRow("RFC 2822, past") << true << now.addDays(-1).toString(Qt::RFC2822Date) << true;
    QTest::newRow("RFC 2822, future") << true << now.addDays(1).toString(Qt::RFC2822Date) << false;
    // Text that is no date counts like a missing expiry, so an odd value from the gateway does not
    // cause a download on every connect.
    QTest::newRow("no date") << true << QStringLiteral("soon") << false;
}

void TestSubscriptionController::validateAndUpdateConfig()
{
    QFETCH(bool, hasContainers);
    QFETCH(QString, expiresAt);
    QFETCH(bool, updates);

    QJsonObject server = storedPremium();
    QJsonObject api = server.value("api_config").toObject();
    if (expiresAt.isEmpty())
        api.remove("public_key");
    else
        api.insert("public_key", QJsonObject{{"expires_at", expiresAt}});
    server.insert("api_config", api);
    const QString id = addServer(server);
    // A valid reply is set for the quiet rows too. A request sent by mistake would then succeed,
    // and the count below is what reveals it.
    m_gateway->setApiReply(configReply(gatewayKey(twgKeyServer())));

    CaptchaInfo captcha;
    ProtocolData dataOut;
    QCOMPARE(*tessaro::test::runOnWorker(
                 [&] { return m_controller->validateAndUpdateConfig(id, hasContainers, &captcha, &dataOut); }),
             ErrorCode::NoError);
    QCOMPARE(m_gateway->apiRequests().size(), updates ? 1 : 0);
    if (updates) {
        const QJsonObject payload = lastRequest().payload;
        // The update runs as part of connecting, so it is marked as a connect event, and it names
        // no country because none is being changed.
        QCOMPARE(payload.value("is_connect_event"), QJsonValue(true));
        QVERIFY(!payload.contains("server_country_code"));
        QCOMPARE(servers()->apiV2ServerConfig(id)->apiConfig.publicKeyExpiresAt,
                 QStringLiteral("2031-02-01T00:00:00Z"));
    }

    // Servers of other kinds have nothing to validate.
    QCOMPARE(*tessaro::test::runOnWorker(
                 [&] { return m_controller->validateAndUpdateConfig("no-such-id", false, &captcha, &dataOut); }),
             ErrorCode::NoError);
    // The unknown id was passed with "no containers", which forces a download for a gateway
    // server. The count has not moved, so nothing was sent for it.
    QCOMPARE(m_gateway->apiRequests().size(), updates ? 1 : 0);
}

// ---------------------------------------------------------------------------

void TestSubscriptionController::captchaOnImport()
{
    ProtocolData data;
    data.wireguardPrivateKey = kPrivateKey;
    data.wireguardPublicKey = kPublicKey;
    // Counts the requests that reach the gateway. The first asks for a captcha, the second calls
    // the answer wrong, and from the third on the digits decide: "12" brings a refresh message,
    // "1234" the config.
    int round = 0;
    m_gateway->setApiHandler([&round](const GatewayRequest &request) {
        ++round;
        if (round == 1)
            return gatewayError(request, 402,
                                {{"captcha_id", "c1"}, {"captcha_image", "aW1hZ2Ux"}, {"hint", "type the digits"}});
        if (round == 2)
            return gatewayError(request, 402,
                                {{"message", "invalid_captcha"}, {"captcha_id", "c2"}, {"captcha_image", "aW1hZ2Uy"}});
        if (request.payload.value("captcha_solution").toString() != QLatin1String("1234"))
            return gatewayError(request, 402, {{"message", "refresh_captcha"}});
        return TestGateway::encryptedReply(request, configReply(gatewayKey(twgKeyServer())));
    });

    // One record is carried through the first three calls, as a dialog would do it, so values left
    // over from an earlier round can be noticed.
    CaptchaInfo captcha;
    QCOMPARE(*tessaro::test::runOnWorker(
                 [&] { return m_controller->importServiceFromGateway("at", "tessaro-free", "twg", data, &captcha); }),
             ErrorCode::ApiCaptchaRequiredError);
    QVERIFY(captcha.isValid);
    QCOMPARE(captcha.captchaId, QStringLiteral("c1"));
    QCOMPARE(captcha.captchaImageBase64, QStringLiteral("aW1hZ2Ux"));
    QCOMPARE(captcha.hint, QStringLiteral("type the digits"));
    QCOMPARE(servers()->serversCount(), 0);

    // A wrong answer brings a new captcha (without a hint).
    QCOMPARE(*tessaro::test::runOnWorker([&] {
        // The id is read from the same record that receives the new captcha. The request must
        // still carry the old "c1", even though the record holds "c2" afterwards.
        return m_controller->importServiceWithCaptcha("at", "tessaro-free", "twg", data, captcha.captchaId, "99",
                                                      &captcha);
    }),
             ErrorCode::ApiCaptchaInvalidError);
    QCOMPARE(lastRequest().payload.value("captcha_id").toString(), QStringLiteral("c1"));
    QCOMPARE(captcha.captchaId, QStringLiteral("c2"));
    // The second captcha came without a hint, so the one from the first must be cleared and not
    // shown with the new picture.
    QCOMPARE(captcha.hint, QString());
    QCOMPARE(servers()->serversCount(), 0);

    // A refresh request without a new captcha leaves the record as it was.
    QCOMPARE(*tessaro::test::runOnWorker([&] {
        return m_controller->importServiceWithCaptcha("at", "tessaro-free", "twg", data, "c2", "12", &captcha);
    }),
             ErrorCode::ApiCaptchaRefreshError);
    // The reply had neither an id nor a picture. Emptying the record would leave the user with
    // nothing to answer.
    QCOMPARE(captcha.captchaId, QStringLiteral("c2"));

    // Solved, with fullwidth digits and blanks.
    QCOMPARE(*tessaro::test::runOnWorker([&] {
        return m_controller->importServiceWithCaptcha("at", "tessaro-free", "twg", data, "c2",
                                                      QString::fromUtf8(" \xEF\xBC\x91\xEF\xBC\x92 3 4 "), nullptr);
    }),
             ErrorCode::NoError);
    // Blanks at the ends and between the digits are gone, and the two fullwidth digits have become
    // ASCII: 1, 2, 3, 4.
    QCOMPARE(lastRequest().payload.value("captcha_solution").toString(), QStringLiteral("1234"));
    QCOMPARE(servers()->serversCount(), 1);
    QCOMPARE(servers()->serverKind(servers()->serverIdAt(0)), ServerConfigType::FreeApi);
}

void TestSubscriptionController::captchaOnUpdate()
{
    const QString id = addServer(storedPremium());
    const QJsonObject before = stored(id);
    // Fresh credentials per request, so the retry must resend the first ones.
    int keys = 0;
    // Numbered keys make a second generation visible: the first pair ends in "1", another one
    // would end in "2". This controller works on the same stores as the shared one.
    SubscriptionController controller(servers(), settings(), [&keys] {
        ++keys;
        return std::pair<QString, QString>{kPrivateKey + QString::number(keys), kPublicKey + QString::number(keys)};
    });
    m_gateway->setApiHandler([](const GatewayRequest &request) {
        // The handler tells the retry from the first request by the captcha id alone and returns
        // the config for it, whatever the answer was.
        if (!request.payload.contains("captcha_id"))
            return gatewayError(request, 402, {{"captcha_id", "u1"}, {"captcha_image", "aW1n"}});
        return TestGateway::encryptedReply(request, configReply(gatewayKey(twgKeyServer())));
    });

    CaptchaInfo captcha;
    ProtocolData dataOut;
    QCOMPARE(*tessaro::test::runOnWorker(
                 [&] { return controller.updateServiceFromGateway(id, QString(), true, &captcha, &dataOut); }),
             ErrorCode::ApiCaptchaRequiredError);
    QVERIFY(captcha.isValid);
    // The caller gets back exactly the credentials that the request used. It has to keep them,
    // because the retry is a separate call and the controller is handed them again.
    QCOMPARE(dataOut.wireguardPublicKey, lastRequest().payload.value("public_key").toString());
    QCOMPARE(dataOut.wireguardPrivateKey, kPrivateKey + "1");
    QCOMPARE(stored(id), before);

    QCOMPARE(*tessaro::test::runOnWorker([&] {
        return controller.updateServiceWithCaptcha(id, QString(), true, dataOut, captcha.captchaId, "7", &captcha);
    }),
             ErrorCode::NoError);
    // Still one generation after two requests, so the retry took the credentials it was given.
    QCOMPARE(keys, 1);
    QCOMPARE(lastRequest().payload.value("public_key").toString(), kPublicKey + "1");
    const QJsonObject client = parse(section(stored(id)).value("last_config").toString().toUtf8());
    // The private key in the stored config belongs to the public key that was sent. With a fresh
    // pair on the retry the two could differ, and the tunnel would not come up.
    QCOMPARE(client.value("client_priv_key").toString(), kPrivateKey + "1");
}

void TestSubscriptionController::normalizeCaptchaSolution_data()
{
    // If the text contains digits, they alone are kept, as ASCII: " 4-2 " becomes "42". If there
    // are none, the text is sent without the blanks around it, so captchas made of letters work
    // too.
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("sent");

    QTest::newRow("fullwidth digits and letters")
        << QString::fromUtf8("\xEF\xBC\x91\xEF\xBC\x92\xEF\xBC\x93xyz") << "123";
    QTest::newRow("letters with blanks") << "  abc  "
                                         << "abc";
    QTest::newRow("digits among others") << " 4-2 "
                                         << "42";
    QTest::newRow("empty") << ""
                           << "";
}

void TestSubscriptionController::normalizeCaptchaSolution()
{
    QFETCH(QString, typed);
    QFETCH(QString, sent);
    QCOMPARE(SubscriptionController::normalizeCaptchaSolution(typed), sent);
}

void TestSubscriptionController::rateLimit()
{
    const QString id = addServer(storedPremium());
    const QJsonObject before = stored(id);
    m_gateway->setApiReply(QJsonObject{{"http_status", 429}, {"message", "too many requests"}}, 429);
    CaptchaInfo captcha;
    ProtocolData dataOut;
    QCOMPARE(*tessaro::test::runOnWorker(
                 [&] { return m_controller->updateServiceFromGateway(id, QString(), true, &captcha, &dataOut); }),
             ErrorCode::ApiRateLimitError);
    QCOMPARE(*tessaro::test::runOnWorker([&] {
        return m_controller->importServiceFromGateway("at", "tessaro-free", "twg", twgCredentials(), &captcha);
    }),
             ErrorCode::ApiRateLimitError);
    // A rate limit is not a captcha request: the record stays invalid, so no dialog would be
    // opened for it.
    QVERIFY(!captcha.isValid);
    // The credentials are handed out for a captcha retry. There is none here, so the caller's
    // record stays empty.
    QCOMPARE(dataOut.wireguardPublicKey, QString());
    QCOMPARE(stored(id), before);
    QCOMPARE(servers()->serversCount(), 1);
}

void TestSubscriptionController::expiredSubscription_data()
{
    // An in-app purchase is handled apart because the gateway's answer must not mark it as
    // expired. The captcha column sends the same refusal through the retry call.
    QTest::addColumn<bool>("inApp");
    QTest::addColumn<bool>("withCaptcha");
    QTest::newRow("bought elsewhere") << false << false;
    QTest::newRow("bought elsewhere, captcha retry") << false << true;
    QTest::newRow("in-app purchase") << true << false;
}

void TestSubscriptionController::expiredSubscription()
{
    QFETCH(bool, inApp);
    QFETCH(bool, withCaptcha);

    QJsonObject server = storedPremium();
    QJsonObject api = server.value("api_config").toObject();
    api.insert("is_in_app_purchase", inApp);
    server.insert("api_config", api);
    const QString id = addServer(server);
    // Read after the purchase flag has been set, so for the in-app row it is the complete state
    // that must still be there at the end.
    const QJsonObject before = stored(id);
    m_gateway->setApiReply(
        QJsonObject{{"http_status", 422}, {"message", "Failed to retrieve subscription information. Is it activated?"}},
        422);

    // Both ways of refreshing have to treat the refusal alike, in the returned code and in what
    // they do to the stored server.
    const ErrorCode code =
        withCaptcha ? *tessaro::test::runOnWorker([&] {
            return m_controller->updateServiceWithCaptcha(id, QString(), false, twgCredentials(), "c", "1", nullptr);
        })
                    : *tessaro::test::runOnWorker([&] {
                          return m_controller->updateServiceFromGateway(id, QString(), false, nullptr, nullptr);
                      });
    QCOMPARE(code, ErrorCode::ApiSubscriptionExpiredError);
    const auto after = servers()->apiV2ServerConfig(id);
    // The error code is the same for both kinds of purchase, and only the stored flag differs.
    QCOMPARE(after->apiConfig.subscriptionExpiredByServer, !inApp);
    if (inApp) {
        QCOMPARE(stored(id), before);
        return;
    }
    // The stored end date still lies ahead, so "expired" comes from the flag, which has precedence
    // over the date.
    QCOMPARE(SubscriptionController::getSubscriptionStatus(after->apiConfig), QStringLiteral("expired"));
    // The refusal sets the flag and leaves the tunnel config in place. The earlier state is turned
    // back into the config type, so that like is compared with like.
    QCOMPARE(after->containers, ApiV2ServerConfig::fromJson(before).containers);

    // The next successful refresh clears the flag.
    m_gateway->setApiReply(configReply(gatewayKey(twgKeyServer())));
    QCOMPARE(*tessaro::test::runOnWorker(
                 [&] { return m_controller->updateServiceFromGateway(id, QString(), false, nullptr, nullptr); }),
             ErrorCode::NoError);
    QVERIFY(!servers()->apiV2ServerConfig(id)->apiConfig.subscriptionExpiredByServer);
}

void TestSubscriptionController::revocation_data()
{
    QTest::addColumn<QString>("serviceType");
    QTest::addColumn<int>("status");
    QTest::addColumn<ErrorCode>("code");
    // "sent" tells whether a request goes out, "cleared" whether the containers are gone
    // afterwards. They are separate because a request can be sent and refused.
    QTest::addColumn<bool>("sent");
    QTest::addColumn<bool>("cleared");

    QTest::newRow("premium, revoked") << "tessaro-premium" << 200 << ErrorCode::NoError << true << true;
    QTest::newRow("external, revoked") << "external-premium" << 200 << ErrorCode::NoError << true << true;
    // The goal, that the gateway no longer has this device, is already reached, so 404 counts as
    // success and the local config is dropped as well.
    QTest::newRow("premium, gateway does not know it")
        << "tessaro-premium" << 404 << ErrorCode::NoError << true << true;
    // After a 500 it is open whether the device was revoked. The config stays, and the operation
    // can be repeated.
    QTest::newRow("premium, gateway fails")
        << "tessaro-premium" << 500 << ErrorCode::ApiConfigDownloadError << true << false;
    // A free service succeeds without asking the gateway, and its config is kept.
    QTest::newRow("free: nothing to revoke") << "tessaro-free" << 200 << ErrorCode::NoError << false << false;
}

void TestSubscriptionController::revocation()
{
    QFETCH(QString, serviceType);
    QFETCH(int, status);
    QFETCH(ErrorCode, code);
    QFETCH(bool, sent);
    QFETCH(bool, cleared);

    const QString id = addServer(storedPremium(serviceType));
    const QJsonObject before = stored(id);
    // Makes sure there is something to clear; without containers the rows that expect them gone
    // would prove nothing.
    QVERIFY(!before.value("containers").toArray().isEmpty());
    m_gateway->setApiReply(QJsonObject{{"http_status", status}}, status);

    QCOMPARE(*tessaro::test::runOnWorker([&] { return m_controller->deactivateDevice(id); }), code);
    QCOMPARE(m_gateway->apiRequests().size(), sent ? 1 : 0);
    if (cleared) {
        // Nothing but the containers may disappear. Host address, DNS and key expiry stay, in
        // contrast to removeApiConfig(), which empties those too.
        QJsonObject expected = before;
        expected.remove("containers");
        QCOMPARE(stored(id), expected);
    } else {
        QCOMPARE(stored(id), before);
    }
    // An unknown id has nothing to revoke and is reported as success, so a caller need not check
    // for it first.
    QCOMPARE(*tessaro::test::runOnWorker([&] { return m_controller->deactivateDevice("no-such-id"); }),
             ErrorCode::NoError);
}

void TestSubscriptionController::revokeOtherDevice()
{
    const QString id = addServer(storedPremium());
    const QJsonObject before = stored(id);
    m_gateway->setApiReply(QJsonObject{{"ok", true}});

    QCOMPARE(
        *tessaro::test::runOnWorker([&] { return m_controller->deactivateExternalDevice(id, "another-device", "de"); }),
        ErrorCode::NoError);
    // The config on this device does not belong to the one that was revoked, so it stays.
    QCOMPARE(stored(id), before);

    // With this device's own id the call acts like deactivateDevice(): the containers are dropped,
    // and a 404 counts as success here too.
    m_gateway->setApiReply(QJsonObject{{"http_status", 404}}, 404);
    QCOMPARE(*tessaro::test::runOnWorker([&] {
        return m_controller->deactivateExternalDevice(id, settings()->getInstallationUuid(true), "de");
    }),
             ErrorCode::NoError);
    QVERIFY(!stored(id).contains("containers"));
}

void TestSubscriptionController::removeServerWhileOffline()
{
    const QString keep = addServer(storedPremium());
    const QString id = addServer(storedPremium());
    // From here on nothing answers, so the revocation of this device cannot reach the gateway.
    m_gateway->stop();

    // The removal has to succeed all the same, otherwise a user without a connection could not get
    // rid of a server.
    QVERIFY(*tessaro::test::runOnWorker([&] { return m_controller->removeServer(id); }));
    QCOMPARE(servers()->serverIds(), QStringList{keep});

    // Other servers are not this controller's to remove.
    QJsonObject own{{"hostName", "192.0.2.1"}, {"userName", "root"}, {"password", "secret"}};
    const QString ownId = addServer(own);
    QVERIFY(!ownId.isEmpty());
    QVERIFY(!*tessaro::test::runOnWorker([&] { return m_controller->removeServer(ownId); }));
    QVERIFY(!*tessaro::test::runOnWorker([&] { return m_controller->removeServer(QString()); }));
    // One gateway server and the one just added are left.
    QCOMPARE(servers()->serversCount(), 2);
}

void TestSubscriptionController::trial()
{
    // The address consists of blanks and is empty once they are cut off. It is refused before a
    // request is made, as the count below shows.
    QCOMPARE(*tessaro::test::runOnWorker(
                 [&] { return m_controller->importTrialFromGateway("at", "tessaro-premium", "twg", "   "); }),
             ErrorCode::ApiConfigEmptyError);
    QCOMPARE(m_gateway->apiRequests().size(), 0);

    // Stored as the gateway sends it.
    QJsonObject key = twgKeyServer();
    // A trial key brings its own service type, protocol and API key. A normal import would fill in
    // the first two from its arguments.
    QJsonObject api = key.value("api_config").toObject();
    api.insert("service_type", "tessaro-premium");
    api.insert("service_protocol", "twg");
    key.insert("api_config", api);
    key.insert("auth_data", QJsonObject{{"api_key", "trial-key"}});
    m_gateway->setApiReply(configReply(gatewayKey(key)));
    QCOMPARE(*tessaro::test::runOnWorker([&] {
        // The country "xx" appears nowhere in the key. If the call wrote its arguments into the
        // server, the comparison below would find it.
        return m_controller->importTrialFromGateway("xx", "tessaro-premium", "twg", "me@example.org");
    }),
             ErrorCode::NoError);
    QCOMPARE(servers()->serversCount(), 1);
    const auto server = servers()->apiV2ServerConfig(servers()->serverIdAt(0));
    QVERIFY(server);
    // Compared as a whole, so the reply's service info must not be merged in either: "ad_header"
    // keeps the text from the key. The round trip puts both sides into the same form.
    QCOMPARE(server->toJson(), ApiV2ServerConfig::fromJson(key).toJson());
    QCOMPARE(server->authData.apiKey, QStringLiteral("trial-key"));

    // The version rule of the normal import holds for a trial as well.
    QJsonObject legacy = key;
    legacy.insert("config_version", 1);
    m_gateway->setApiReply(configReply(gatewayKey(legacy)));
    QCOMPARE(*tessaro::test::runOnWorker([&] {
        return m_controller->importTrialFromGateway("at", "tessaro-premium", "twg", "me@example.org");
    }),
             ErrorCode::InternalError);
    m_gateway->setApiReply(QJsonObject{{"config", ""}});
    QCOMPARE(*tessaro::test::runOnWorker([&] {
        return m_controller->importTrialFromGateway("at", "tessaro-premium", "twg", "me@example.org");
    }),
             ErrorCode::ApiConfigEmptyError);
    // A 409 with this message has a code of its own here, while the 409 in the import rows means
    // the limit for configs.
    m_gateway->setApiReply(QJsonObject{{"http_status", 409}, {"message", "Trial subscription already used"}}, 409);
    QCOMPARE(*tessaro::test::runOnWorker([&] {
        return m_controller->importTrialFromGateway("at", "tessaro-premium", "twg", "me@example.org");
    }),
             ErrorCode::ApiTrialAlreadyUsedError);
    // Still the one server from the successful trial; the three failures added nothing.
    QCOMPARE(servers()->serversCount(), 1);
}

void TestSubscriptionController::nativeConfig()
{
    const QString id = addServer(storedPremium());
    const QJsonObject before = stored(id);
    m_gateway->setApiReply(QJsonObject{{"config", "[Interface]\nPrivateKey = " + kPlaceholder + "\n"}});
    QString config;
    QCOMPARE(*tessaro::test::runOnWorker([&] { return m_controller->exportNativeConfig(id, "de", config); }),
             ErrorCode::NoError);
    QCOMPARE(config, "[Interface]\nPrivateKey = " + kPrivateKey + "\n");
    // An export is for use elsewhere, so the server's own config must not change.
    QCOMPARE(stored(id), before);

    m_gateway->setApiReply(QJsonObject{{"http_status", 404}}, 404);
    // The marker shows that the output is written on success only.
    QString untouched = QStringLiteral("kept");
    QCOMPARE(*tessaro::test::runOnWorker([&] { return m_controller->exportNativeConfig(id, "de", untouched); }),
             ErrorCode::ApiNotFoundError);
    QCOMPARE(untouched, QStringLiteral("kept"));
    // The 404 set above is still in force. For the export it was an error, for the revocation it
    // is success, because there is nothing left to revoke.
    QCOMPARE(*tessaro::test::runOnWorker([&] { return m_controller->revokeNativeConfig(id, "de"); }),
             ErrorCode::NoError);
    m_gateway->setApiReply(QJsonObject{{"http_status", 500}}, 500);
    QCOMPARE(*tessaro::test::runOnWorker([&] { return m_controller->revokeNativeConfig(id, "de"); }),
             ErrorCode::ApiConfigDownloadError);
    // For an unknown server these two calls report an error, unlike deactivateDevice(), which
    // treats it as nothing to do.
    QCOMPARE(*tessaro::test::runOnWorker([&] { return m_controller->exportNativeConfig("no-such-id", "de", config); }),
             ErrorCode::InternalError);
    QCOMPARE(*tessaro::test::runOnWorker([&] { return m_controller->revokeNativeConfig("no-such-id", "de"); }),
             ErrorCode::InternalError);
}

void TestSubscriptionController::accountInfoAndRenewalLink()
{
    const QString id = addServer(storedPremium());
    const QJsonObject info{{"subscription_end_date", "2031-01-01T00:00:00Z"}, {"max_device_count", 5}};
    m_gateway->setApiReply(info);
    QJsonObject accountInfo;
    QCOMPARE(*tessaro::test::runOnWorker([&] { return m_controller->getAccountInfo(id, accountInfo); }),
             ErrorCode::NoError);
    // The reply is handed on unchanged, without a selection of fields; reading it is left to the
    // caller.
    QCOMPARE(accountInfo, info);
    QCOMPARE(*tessaro::test::runOnWorker([&] { return m_controller->getAccountInfo("no-such-id", accountInfo); }),
             ErrorCode::InternalError);

    // The call returns at once with a future, so the watcher and the event loop carry the wait.
    // The lambda turns this into a plain result for the comparisons below.
    const auto renewal = [this](const QString &serverId) {
        QFutureWatcher<std::pair<ErrorCode, QString>> watcher;
        QSignalSpy finished(&watcher, &QFutureWatcherBase::finished);
        watcher.setFuture(m_controller->getRenewalLink(serverId));
        // A future that has already ended is not waited for, which saves up to 30 seconds on a
        // signal that may not come again.
        if (!watcher.isFinished())
            finished.wait(30000);
        return watcher.future().result();
    };
    m_gateway->setApiReply(QJsonObject{{"renewal_url", "https://store.example/renew"}});
    QCOMPARE(renewal(id), std::make_pair(ErrorCode::NoError, QStringLiteral("https://store.example/renew")));
    // A reply without the link is no error: the code is NoError and the link is empty, so a caller
    // has to look at both.
    m_gateway->setApiReply(QJsonObject{{"other", 1}});
    QCOMPARE(renewal(id), std::make_pair(ErrorCode::NoError, QString()));
    m_gateway->setApiReply(QJsonObject{{"http_status", 409}}, 409);
    QCOMPARE(renewal(id), std::make_pair(ErrorCode::ApiConfigLimitError, QString()));
    // The failure for an unknown id also arrives through the future, so callers have one way of
    // handling errors.
    QCOMPARE(renewal("no-such-id"), std::make_pair(ErrorCode::InternalError, QString()));
}

void TestSubscriptionController::localOperations()
{
    const QString id = addServer(storedPremium());
    // This server gets no connection key, which is the case that prepareVpnKeyExport() has to
    // report as an empty config.
    QJsonObject free = storedPremium("tessaro-free");
    QJsonObject freeApi = free.value("api_config").toObject();
    freeApi.remove("vpn_key");
    free.insert("api_config", freeApi);
    const QString freeId = addServer(free);

    // The list is looked up for the stored country, so "de" gives both protocols in the order in
    // which the gateway listed them.
    QCOMPARE(m_controller->availableProtocols(id), (QStringList{"twg", "vless"})); // stored country "de"
    m_controller->setCurrentProtocol(id, "vless");
    QVERIFY(m_controller->isVlessProtocol(id));
    QCOMPARE(m_controller->currentProtocol(id), QStringLiteral("vless"));
    QCOMPARE(m_controller->currentProtocol("no-such-id"), QString());
    QVERIFY(m_controller->availableProtocols("no-such-id").isEmpty());

    QString key;
    QCOMPARE(m_controller->prepareVpnKeyExport(id, key), ErrorCode::NoError);
    QCOMPARE(key, QStringLiteral("vpn://stored-key"));
    key.clear();
    QCOMPARE(m_controller->prepareVpnKeyExport(freeId, key), ErrorCode::ApiConfigEmptyError);
    QCOMPARE(m_controller->prepareVpnKeyExport("no-such-id", key), ErrorCode::ApiConfigEmptyError);

    // Drops what a download brought: containers, addresses, default container and key expiry. The
    // API key and the country stay, and with them a later refresh can ask for a new config.
    m_controller->removeApiConfig(id);
    const auto server = servers()->apiV2ServerConfig(id);
    QVERIFY(server->containers.isEmpty());
    QVERIFY(server->hostName.isEmpty());
    QVERIFY(server->dns1.isEmpty() && server->dns2.isEmpty());
    QCOMPARE(server->defaultContainer, tessaro::ContainerEnumNS::None);
    QVERIFY(server->apiConfig.publicKeyExpiresAt.isEmpty());
    QCOMPARE(server->authData.apiKey, QStringLiteral("api-key-123"));
    QCOMPARE(server->apiConfig.serverCountryCode, QStringLiteral("de"));
    // Covers the whole case: none of these operations may contact the gateway.
    QCOMPARE(m_gateway->apiRequests().size(), 0);
}

void TestSubscriptionController::subscriptionStatus_data()
{
    QTest::addColumn<QString>("endDate");
    QTest::addColumn<bool>("expiredByServer");
    QTest::addColumn<QString>("status");

    // The rows lie a day on either side of 30 days, so a run that takes a while cannot tip them
    // over, and the exact limit is left open. The first row has 100 days left and is still
    // "expired", because the server's word comes before the date.
    const QDateTime now = QDateTime::currentDateTimeUtc();
    QTest::newRow("expired by the server") << now.addDays(100).toString(Qt::ISODate) << true << "expired";
    QTest::newRow("no end date") << QString() << false << "active";
    QTest::newRow("past") << now.addDays(-1).toString(Qt::ISODate) << false << "expired";
    QTest::newRow("29 days ahead") << now.addDays(29).toString(Qt::ISODate) << false << "expire_soon";
    QTest::newRow("31 days ahead") << now.addDays(31).toString(Qt::ISODate) << false << "active";
}

void TestSubscriptionController::subscriptionStatus()
{
    QFETCH(QString, endDate);
    QFETCH(bool, expiredByServer);
    QFETCH(QString, status);
    // The status depends on these two fields of the config alone, so no stored server and no
    // gateway is needed.
    tessaro::ApiConfig config;
    config.subscriptionEndDate = endDate;
    config.subscriptionExpiredByServer = expiredByServer;
    QCOMPARE(SubscriptionController::getSubscriptionStatus(config), status);
}

void TestSubscriptionController::keyPair()
{
    const auto keys = WireguardConfigurator::generateKeyPair();
    const QString privateKey = keys.clientPrivKey;
    const QString publicKey = keys.clientPubKey;
    QCOMPARE(QByteArray::fromBase64(privateKey.toLatin1()).size(), 32);
    QCOMPARE(QByteArray::fromBase64(publicKey.toLatin1()).size(), 32);
    // OpenSSL derives the public key from the private one, so this checks that the two belong
    // together, which equal lengths would not show.
    QCOMPARE(publicKeyOf(privateKey), publicKey);
    // A second pair must differ, which catches a generator that returns a constant.
    QVERIFY(WireguardConfigurator::generateKeyPair().clientPrivKey != privateKey);

    // The controller's default maker is this one.
    SubscriptionController controller(servers(), settings());
    const ProtocolData data = controller.generateProtocolData("twg");
    QCOMPARE(publicKeyOf(data.wireguardPrivateKey), data.wireguardPublicKey);
    QVERIFY(data.vlessUuid.isEmpty());
    const ProtocolData vless = controller.generateProtocolData("vless");
    // 36 characters are the id with hyphens and without braces, the form that requests carry.
    QCOMPARE(vless.vlessUuid.size(), 36);
    QVERIFY(!vless.vlessUuid.contains('{'));
    QVERIFY(vless.wireguardPrivateKey.isEmpty());
    // Names of protocols are case-sensitive. An unknown one gives empty credentials, not an error
    // at this point.
    const ProtocolData other = controller.generateProtocolData("TWG");
    QVERIFY(other.wireguardPrivateKey.isEmpty() && other.vlessUuid.isEmpty());
}

void TestSubscriptionController::failuresChangeNothing_data()
{
    QTest::addColumn<Operation>("operation");
    QTest::addColumn<bool>("keyMakerFails");
    QTest::addColumn<bool>("unwritable"); // a folder where the servers' settings file should be
    QTest::addColumn<ErrorCode>("code");
    QTest::addColumn<bool>("sends");

    // Half a pair: the request could be sent with it, but the placeholder in the reply could never
    // be replaced, so the import has to stop before sending.
    ProtocolData publicOnly;
    publicOnly.wireguardPublicKey = kPublicKey;
    const Operation importWith = [](SubscriptionController &c, const QString &) {
        return c.importServiceFromGateway("at", "tessaro-free", "twg", twgCredentials(), nullptr);
    };
    const Operation update = [](SubscriptionController &c, const QString &id) {
        return c.updateServiceFromGateway(id, QString(), false, nullptr, nullptr);
    };
    // Two of the operations report success as a bool. This maps them to the codes of the others,
    // so one column serves each row.
    const auto asCode = [](bool stored) { return stored ? ErrorCode::NoError : ErrorCode::InternalError; };

    // No key pair: nothing is sent, nothing stored.
    QTest::newRow("import, empty key pair") << Operation([](SubscriptionController &c, const QString &) {
        return c.importServiceFromGateway("at", "tessaro-free", "twg", ProtocolData{}, nullptr);
    }) << false << false << ErrorCode::InternalError
                                            << false;
    QTest::newRow("import, no private key") << Operation([publicOnly](SubscriptionController &c, const QString &) {
        return c.importServiceWithCaptcha("at", "tessaro-free", "twg", publicOnly, "c", "1", nullptr);
    }) << false << false << ErrorCode::InternalError
                                            << false;
    QTest::newRow("trial, key maker fails") << Operation([](SubscriptionController &c, const QString &) {
        return c.importTrialFromGateway("at", "tessaro-premium", "twg", "me@example.org");
    }) << true << false << ErrorCode::InternalError
                                            << false;
    // Compare the row "update, store fails" below: the same operation, but here it has to stop
    // before the request, because there is no key to send.
    QTest::newRow("update, key maker fails") << update << true << false << ErrorCode::InternalError << false;
    QTest::newRow("native config, key maker fails") << Operation([](SubscriptionController &c, const QString &id) {
        QString config;
        return c.exportNativeConfig(id, "de", config);
    }) << true << false << ErrorCode::InternalError << false;

    // The store fails: the code says so and the stored servers stay.
    QTest::newRow("import, store fails") << importWith << false << true << ErrorCode::InternalError << true;
    // The request has gone out and the reply is good, so the failure arises in the last step. The
    // caller must hear of it, or it would connect with a config that is not stored.
    QTest::newRow("update, store fails") << update << false << true << ErrorCode::InternalError << true;
    // The gateway has already revoked the device when the store fails. The result is still an
    // error, and the containers must remain.
    QTest::newRow("revoke, store fails") << Operation([](SubscriptionController &c, const QString &id) {
        return c.deactivateDevice(id);
    }) << false << true << ErrorCode::InternalError
                                         << true;
    // This operation and the next one are purely local, so no request is expected, and the failed
    // write is the single cause of the error.
    QTest::newRow("drop config, store fails")
        << Operation([asCode](SubscriptionController &c, const QString &id) { return asCode(c.removeApiConfig(id)); })
        << false << true << ErrorCode::InternalError << false;
    QTest::newRow("protocol, store fails") << Operation([asCode](SubscriptionController &c, const QString &id) {
        return asCode(c.setCurrentProtocol(id, "vless"));
    }) << false << true << ErrorCode::InternalError
                                           << false;
}

void TestSubscriptionController::failuresChangeNothing()
{
    QFETCH(Operation, operation);
    QFETCH(bool, keyMakerFails);
    QFETCH(bool, unwritable);
    QFETCH(ErrorCode, code);
    QFETCH(bool, sends);

    const QString id = addServer(storedPremium());
    const QJsonObject before = stored(id);
    // The reply is valid in each row, so an error can only come from the key maker, the
    // credentials or the store.
    m_gateway->setApiReply(configReply(gatewayKey(twgKeyServer())));
    // Returns a pair of empty strings, which is how a failed generation looks to the controller.
    SubscriptionController failingKeys(servers(), settings(), [] { return std::pair<QString, QString>{}; });
    SubscriptionController &controller = keyMakerFails ? failingKeys : *m_controller;
    (void)settings()->getInstallationUuid(true); // made before the store is broken

    const QString path = m_servers->settings->fileName();
    if (unwritable) {
        // A folder under the name of the settings file makes writing fail without touching access
        // rights, which would not stop an administrator account. The file must exist at this
        // point, so the server added above has to be on disk already.
        QVERIFY(QFile::remove(path));
        QVERIFY(QDir().mkpath(path));
    }
    const ErrorCode result = *tessaro::test::runOnWorker([&] { return operation(controller, id); });
    // Taken away before the comparisons, since each of them can end the function. A folder left
    // behind would reach the next case, and init() deletes plain files only.
    if (unwritable)
        QVERIFY(QDir(path).removeRecursively());
    QCOMPARE(result, code);
    // A failed write must not leave the changed server in the repository either: what it returns
    // has to match the state from before the operation.
    QCOMPARE(stored(id), before);
    QCOMPARE(servers()->serversCount(), 1);
    // Tells the two groups of failures apart: those that have to stop before the request and those
    // that show up after the reply.
    QCOMPARE(!m_gateway->apiRequests().isEmpty(), sends);
}

// Supplies main() and the application object whose event loop the network calls and the signal
// spies need. The generated moc code is included below because the test class is declared in a
// source file.
QTEST_MAIN(TestSubscriptionController)
#include "tst_subscriptioncontroller.moc"
