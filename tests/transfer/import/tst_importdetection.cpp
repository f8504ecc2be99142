// What an imported text is taken for and what comes back: the detection
// rules, every share-link prefix, vpn:// keys around every kind (with and
// without compression, inside surrounding text), the refusals (empty text,
// backups, legacy gateway configs, oversized keys and files, Xray configs
// that would route elsewhere than written) and the QR payload fallbacks.

#include "importfixtures.h"

#include "core/configs/apiutils.h"
#include "core/configs/openvpndirectives.h"
#include "server/configurators/xrayconfigurator.h"
#include "transfer/keys/vpnkey.h"
#include "transfer/sharelinks/xrayconfigfilter.h"

#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>

#include <tuple>

#include <sys/stat.h>

using namespace importfixtures;
using tessaro::ConfigType;
using tessaro::ErrorCode;
using tessaro::ImportResult;

class TestImportDetection : public QObject
{
    Q_OBJECT

private slots:
    void detectConfigType_data();
    void detectConfigType();
    void extract_data();
    void extract();
    void shareLinksStoreTheSameServer_data();
    void shareLinksStoreTheSameServer();
    void gatewayConfigKeepsItsKey();
    void ownServerJsonGetsDefaultsAndWarning();
    void oversizedKey();
    void configFiles();
    void filesThatAreNoRegularFiles_data();
    void filesThatAreNoRegularFiles();
    void oversizedText();
    void jsonThatDoesNotParse_data();
    void jsonThatDoesNotParse();
    void hostileXrayConfig();
    void xrayNamesInAnySpelling_data();
    void xrayNamesInAnySpelling();
    void xrayFilesAndSocketsOnEveryRoad_data();
    void xrayFilesAndSocketsOnEveryRoad();
    void openVpnServerModeOnEveryRoad_data();
    void openVpnServerModeOnEveryRoad();
    void xrayReroutingRefusedOnEveryRoad_data();
    void xrayReroutingRefusedOnEveryRoad();
    void qrPayloads_data();
    void qrPayloads();

private:
    ControllerFixture m_fixture{QStringLiteral("import-detection")};
};

namespace {

const char *const kOwnServer = R"({
    "description": "Office", "hostName": "203.0.113.8",
    "containers": [{"container": "tessaro-wireguard",
                    "wireguard": {"port": "51820", "transport_proto": "udp",
                                  "last_config": "{\"config\": \"[Interface]\", \"mtu\": \"1280\"}"}}],
    "defaultContainer": "tessaro-wireguard"})";

const char *const kGatewayV2 = R"({
    "config_version": 2, "description": "Free", "name": "Free",
    "api_config": {"service_type": "tessaro-free", "service_protocol": "twg", "user_country_code": "DE"},
    "auth_data": {"api_key": "k-123"}})";

const char *const kGatewayV1 = R"({
    "config_version": 1, "description": "Old", "api_endpoint": "https://old.example/", "api_key": "k"})";

const char *const kXrayJson = R"({
    "inbounds": [{"listen": "127.0.0.1", "port": 10808, "protocol": "socks"}],
    "outbounds": [{"protocol": "vless", "settings": {"vnext": [{"address": "203.0.113.30", "port": 443}]}}]})";

QString keyOf(const QString &text)
{
    return VpnKey::makeVpnKey(VpnKey::compress(text.toUtf8()));
}

QString base64(const char *text)
{
    return QString::fromLatin1(QByteArray(text).toBase64());
}

} // namespace

void TestImportDetection::detectConfigType_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("type");

    QTest::newRow("backup") << QStringLiteral(R"({"Servers/serversList": "[]"})") << int(ConfigType::Backup);
    QTest::newRow("backup with containers")
        << QStringLiteral(R"({"Servers/serversList": "[{\"containers\": []}]"})") << int(ConfigType::Backup);
    QTest::newRow("containers") << QStringLiteral(R"({"containers": []})") << int(ConfigType::Tessaro);
    QTest::newRow("api_key") << QStringLiteral(R"({"api_key": "k"})") << int(ConfigType::Tessaro);
    QTest::newRow("auth_data") << QStringLiteral(R"({"auth_data": {}})") << int(ConfigType::Tessaro);
    QTest::newRow("credentials without containers")
        << QStringLiteral(R"({"hostName": "h", "userName": "u", "password": "p"})") << int(ConfigType::Tessaro);
    QTest::newRow("host and user only") << QStringLiteral(R"({"hostName": "h", "userName": "u"})")
                                        << int(ConfigType::Invalid);
    QTest::newRow("wireguard") << QStringLiteral("[Interface]\nA = b\n[Peer]\n") << int(ConfigType::WireGuard);
    QTest::newRow("interface only") << QStringLiteral("[Interface]\nA = b\n") << int(ConfigType::Invalid);
    QTest::newRow("xray") << QString::fromLatin1(kXrayJson) << int(ConfigType::Xray);
    QTest::newRow("openvpn tun") << QStringLiteral("client\ndev tun\n") << int(ConfigType::OpenVpn);
    QTest::newRow("openvpn tap") << QStringLiteral("client\ndev tap\n") << int(ConfigType::OpenVpn);
    QTest::newRow("client alone") << QStringLiteral("client\nremote h\n") << int(ConfigType::Invalid);
    QTest::newRow("case counts") << QStringLiteral("CLIENT\nDEV TUN\n") << int(ConfigType::Invalid);
    QTest::newRow("empty") << QString() << int(ConfigType::Invalid);
}

void TestImportDetection::detectConfigType()
{
    QFETCH(QString, text);
    QFETCH(int, type);
    QCOMPARE(int(ImportController::detectConfigType(text)), type);
}

void TestImportDetection::extract_data()
{
    QTest::addColumn<QString>("data");
    QTest::addColumn<int>("error");
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("container"); // key of the first container, "" for none
    QTest::addColumn<QString>("description");

    const int ok = int(ErrorCode::NoError);
    const int invalid = int(ErrorCode::ImportInvalidConfigError);
    const QString xray = QStringLiteral("tessaro-xray");
    const QString ssxray = QStringLiteral("tessaro-ssxray");
    const QString server = QStringLiteral("Server");

    // Share links.
    QTest::newRow("vless") << QStringLiteral("vless://b831381d-6324-4d53-ad4f-8cda48b30811@1.2.3.4:443?security="
                                             "reality&pbk=SbVKOEMjK0sIlbwg4akyBg5mL5KZwwB-ed4eEE7YnRc&type=tcp#REALITY")
                           << ok << int(ConfigType::Xray) << xray << QStringLiteral("REALITY");
    QTest::newRow("vmess url") << QStringLiteral("vmess://ws+tls:27848739-7e62-4138-9fd3-098a63964b6b-0@example.com:"
                                                 "443?path=%2Fws&host=example.com#name")
                               << ok << int(ConfigType::Xray) << xray << QStringLiteral("name");
    QTest::newRow("vmess json") << QStringLiteral("vmess://") +
                                       base64(R"({"v":"2","ps":"json-name","add":"example.com","port":"443",)"
                                              R"("id":"27848739-7e62-4138-9fd3-098a63964b6b","aid":"0","net":"tcp"})")
                                << ok << int(ConfigType::Xray) << xray << QStringLiteral("json-name");
    QTest::newRow("vmess json with @ in it")
        << QStringLiteral("vmess://") + base64(R"({"v":"2","ps":"a@b","add":"example.com","port":"443",)"
                                               R"("id":"27848739-7e62-4138-9fd3-098a63964b6b","aid":"0","net":"tcp"})")
        << ok << int(ConfigType::Xray) << xray << QStringLiteral("a@b");
    QTest::newRow("trojan") << QStringLiteral("trojan://pass@example.com:443?security=tls&sni=example.com#Trojan") << ok
                            << int(ConfigType::Xray) << xray << QStringLiteral("Trojan");
    QTest::newRow("ss") << QStringLiteral("ss://YWVzLTI1Ni1nY206dGVzdA@192.168.100.1:8888#Example1") << ok
                        << int(ConfigType::ShadowSocks) << ssxray << QStringLiteral("Example1");
    QTest::newRow("ssd") << QStringLiteral("ssd://") +
                                base64(R"({"airport":"A","port":8388,"encryption":"aes-128-gcm",)"
                                       R"("password":"p","servers":[{"server":"s1.example","remarks":"r"}]})")
                         << ok << int(ConfigType::ShadowSocks) << ssxray << server;
    QTest::newRow("ss with plugin") << QStringLiteral("ss://YWVzLTI1Ni1nY206dGVzdA@192.168.100.1:8888?plugin=obfs#x")
                                    << invalid << int(ConfigType::Invalid) << QString() << QString();
    QTest::newRow("unreadable vless") << QStringLiteral("vless://") << invalid << int(ConfigType::Invalid) << QString()
                                      << QString();

    // Plain texts of every kind.
    QTest::newRow("own server json") << QString::fromLatin1(kOwnServer) << ok << int(ConfigType::Tessaro)
                                     << QStringLiteral("tessaro-wireguard") << QStringLiteral("Office");
    QTest::newRow("gateway v2 json") << QString::fromLatin1(kGatewayV2) << ok << int(ConfigType::Tessaro) << QString()
                                     << QStringLiteral("Free");
    QTest::newRow("gateway v1 json") << QString::fromLatin1(kGatewayV1) << int(ErrorCode::LegacyApiV1NotSupportedError)
                                     << int(ConfigType::Tessaro) << QString() << QString();
    QTest::newRow("not json but containers")
        << QStringLiteral("containers everywhere") << invalid << int(ConfigType::Tessaro) << QString() << QString();
    QTest::newRow("backup") << QStringLiteral(R"({"Servers/serversList": "[]", "Conf/x": 1})")
                            << int(ErrorCode::ImportBackupFileUseRestoreInstead) << int(ConfigType::Backup) << QString()
                            << QString();
    QTest::newRow("openvpn") << readFixture(QStringLiteral("client.ovpn")) << ok << int(ConfigType::OpenVpn)
                             << QStringLiteral("tessaro-openvpn") << server;
    QTest::newRow("wireguard") << readFixture(QStringLiteral("plain.conf")) << ok << int(ConfigType::WireGuard)
                               << QStringLiteral("tessaro-wireguard") << server;
    QTest::newRow("tessarowg") << readFixture(QStringLiteral("tessarowg.conf")) << ok << int(ConfigType::Twg)
                               << QStringLiteral("tessaro-twg") << server;
    QTest::newRow("wireguard without keys") << QStringLiteral("[Interface]\nAddress = 10.0.0.2\n[Peer]\n") << invalid
                                            << int(ConfigType::WireGuard) << QString() << QString();
    QTest::newRow("xray json") << QString::fromLatin1(kXrayJson) << ok << int(ConfigType::Xray) << xray << server;
    QTest::newRow("empty") << QString() << invalid << int(ConfigType::Invalid) << QString() << QString();
    QTest::newRow("garbage") << QStringLiteral("hello world") << invalid << int(ConfigType::Invalid) << QString()
                             << QString();

    // Keys wrapping every kind.
    QTest::newRow("key of own server") << keyOf(QString::fromLatin1(kOwnServer)) << ok << int(ConfigType::Tessaro)
                                       << QStringLiteral("tessaro-wireguard") << QStringLiteral("Office");
    QTest::newRow("key of openvpn") << keyOf(readFixture(QStringLiteral("client.ovpn"))) << ok
                                    << int(ConfigType::OpenVpn) << QStringLiteral("tessaro-openvpn") << server;
    QTest::newRow("key of tessarowg") << keyOf(readFixture(QStringLiteral("tessarowg.conf"))) << ok
                                      << int(ConfigType::Twg) << QStringLiteral("tessaro-twg") << server;
    QTest::newRow("key of xray json") << keyOf(QString::fromLatin1(kXrayJson)) << ok << int(ConfigType::Xray) << xray
                                      << server;
    QTest::newRow("key of backup") << keyOf(QStringLiteral(R"({"Servers/serversList": "[]"})"))
                                   << int(ErrorCode::ImportBackupFileUseRestoreInstead) << int(ConfigType::Backup)
                                   << QString() << QString();
    QTest::newRow("key of legacy gateway")
        << keyOf(QString::fromLatin1(kGatewayV1)) << int(ErrorCode::LegacyApiV1NotSupportedError)
        << int(ConfigType::Tessaro) << QString() << QString();
    QTest::newRow("uncompressed key") << VpnKey::makeVpnKey(QByteArray(kOwnServer)) << ok << int(ConfigType::Tessaro)
                                      << QStringLiteral("tessaro-wireguard") << QStringLiteral("Office");
    QTest::newRow("key between line breaks")
        << QStringLiteral("\n\n  ") + keyOf(QString::fromLatin1(kOwnServer)) + QStringLiteral("\r\n") << ok
        << int(ConfigType::Tessaro) << QStringLiteral("tessaro-wireguard") << QStringLiteral("Office");
    QTest::newRow("key inside a message")
        << QStringLiteral("Here is your key: ") + keyOf(QString::fromLatin1(kOwnServer)) +
               QStringLiteral(" (valid for a week), enjoy!")
        << ok << int(ConfigType::Tessaro) << QStringLiteral("tessaro-wireguard") << QStringLiteral("Office");
    QTest::newRow("empty key") << QStringLiteral("vpn://") << invalid << int(ConfigType::Invalid) << QString()
                               << QString();
    QTest::newRow("key of garbage") << keyOf(QStringLiteral("nothing to see")) << invalid << int(ConfigType::Invalid)
                                    << QString() << QString();
}

void TestImportDetection::extract()
{
    QFETCH(QString, data);
    QFETCH(int, error);
    QFETCH(int, type);
    QFETCH(QString, container);
    QFETCH(QString, description);

    const ImportResult result = m_fixture.controller.extractConfigFromData(data, QStringLiteral("picked.txt"));
    QCOMPARE(int(result.errorCode), error);
    QCOMPARE(int(result.configType), type);
    QCOMPARE(result.isNativeWireGuardConfig, type == int(ConfigType::WireGuard) && error == 0);
    // The file name is dropped only when the text was not recognised at all.
    QCOMPARE(result.configFileName,
             type == int(ConfigType::Invalid) && error != 0 ? QString() : QStringLiteral("picked.txt"));
    if (error != 0) {
        QVERIFY(result.config.isEmpty());
        return;
    }
    const QJsonObject first = result.config.value(QStringLiteral("containers")).toArray().at(0).toObject();
    QCOMPARE(first.value(QStringLiteral("container")).toString(), container);
    QCOMPARE(result.config.value(QStringLiteral("description")).toString(), description);
    QCOMPARE(result.maliciousWarningText.isEmpty(), container != QLatin1String("tessaro-openvpn"));
}

void TestImportDetection::shareLinksStoreTheSameServer_data()
{
    QTest::addColumn<QString>("link");
    QTest::addColumn<QString>("stored"); // fixture with the server as stored, byte for byte

    const QString uuid = QStringLiteral("b831381d-6324-4d53-ad4f-8cda48b30811");
    QTest::newRow("vless reality") << QStringLiteral("vless://%1@1.2.3.4:443?security=reality&pbk=SbVKOEMjK0sIlbwg4aky"
                                                     "Bg5mL5KZwwB-ed4eEE7YnRc&sni=www.example.com&fp=chrome&sid=6ba85179"
                                                     "e30d4fc2&flow=xtls-rprx-vision&type=tcp#REALITY")
                                          .arg(uuid)
                                   << QStringLiteral("vless-reality.json");
    QTest::newRow("vless ws tls ipv6") << QStringLiteral("vless://%1@[2001:db8::1]:8443?type=ws&security=tls&path=%2Fws"
                                                         "&host=cdn.example.com&sni=cdn.example.com#IPv6%20ws")
                                              .arg(uuid)
                                       << QStringLiteral("vless-ws-ipv6.json");
    QTest::newRow("vless grpc") << QStringLiteral("vless://%1@grpc.example.com:443?type=grpc&serviceName=svc&security="
                                                  "tls&alpn=h2#gRPC")
                                       .arg(uuid)
                                << QStringLiteral("vless-grpc.json");
    QTest::newRow("vmess url") << QStringLiteral("vmess://ws+tls:27848739-7e62-4138-9fd3-098a63964b6b-0@example.com:"
                                                 "443?path=%2Fws&host=example.com#name")
                               << QStringLiteral("vmess-url.json");
    QTest::newRow("vmess json") << QStringLiteral("vmess://") +
                                       base64(R"({"v":"2","ps":"json-name","add":"example.com","port":"443",)"
                                              R"("id":"27848739-7e62-4138-9fd3-098a63964b6b","aid":"0","net":"ws",)"
                                              R"("path":"/ray","host":"example.com","tls":"tls"})")
                                << QStringLiteral("vmess-json.json");
    QTest::newRow("trojan") << QStringLiteral("trojan://pass@example.com:443?security=tls&sni=example.com#Trojan")
                            << QStringLiteral("trojan.json");
    QTest::newRow("trojan ws") << QStringLiteral("trojan://p%40ss@203.0.113.9:2053?type=ws&path=%2Ft&host=t.example"
                                                 "&security=tls#Trojan%20ws")
                               << QStringLiteral("trojan-ws.json");
    QTest::newRow("ss") << QStringLiteral("ss://YWVzLTI1Ni1nY206dGVzdA@192.168.100.1:8888#Example1")
                        << QStringLiteral("ss.json");
    QTest::newRow("ssd") << QStringLiteral("ssd://") +
                                base64(R"({"airport":"A","port":8388,"encryption":"aes-128-gcm",)"
                                       R"("password":"p","servers":[{"server":"s1.example","remarks":"r"}]})")
                         << QStringLiteral("ssd.json");
}

void TestImportDetection::shareLinksStoreTheSameServer()
{
    QFETCH(QString, link);
    QFETCH(QString, stored);

    const ImportResult result = m_fixture.controller.extractConfigFromData(link, QString());
    QCOMPARE(result.errorCode, ErrorCode::NoError);
    // The local SOCKS inbound gets fresh random credentials at every import.
    static const QRegularExpression randomAccount(QStringLiteral(R"((\\"(?:user|pass)\\": \\")[0-9A-Za-z]+)"));
    const QByteArray server = QString::fromUtf8(QJsonDocument(result.config).toJson(QJsonDocument::Compact))
                                  .replace(randomAccount, QStringLiteral("\\1RANDOM"))
                                  .toUtf8();
    QCOMPARE(server.count("RANDOM"), 2);
    // The fixtures hold what the import stored before share links were passed
    // on as parsed objects: the stored server must not change.
    QCOMPARE(server + '\n', readFixture(QStringLiteral("sharelinks/") + stored).toUtf8());
}

void TestImportDetection::gatewayConfigKeepsItsKey()
{
    const QString key = keyOf(QString::fromLatin1(kGatewayV2));
    ImportResult result = m_fixture.controller.extractConfigFromData(key);
    QCOMPARE(result.errorCode, ErrorCode::NoError);
    QCOMPARE(result.config.value(QStringLiteral("api_config")).toObject().value(QStringLiteral("vpn_key")).toString(),
             key);

    const QString pasted = QString::fromLatin1(kGatewayV2);
    result = m_fixture.controller.extractConfigFromData(pasted);
    QCOMPARE(result.config.value(QStringLiteral("api_config")).toObject().value(QStringLiteral("vpn_key")).toString(),
             pasted);
    QCOMPARE(result.config.value(QStringLiteral("auth_data")).toObject().value(QStringLiteral("api_key")).toString(),
             QStringLiteral("k-123"));
}

void TestImportDetection::ownServerJsonGetsDefaultsAndWarning()
{
    QJsonObject server = object(kOwnServer);
    QJsonArray containers = server.value(QStringLiteral("containers")).toArray();
    containers.append(QJsonObject{
        {QStringLiteral("container"), QStringLiteral("tessaro-openvpn")},
        {QStringLiteral("openvpn"),
         QJsonObject{{QStringLiteral("last_config"), QStringLiteral(R"({"config": "client\nup /x.sh\n"})")}}}});
    server.insert(QStringLiteral("containers"), containers);

    const ImportResult result =
        m_fixture.controller.extractConfigFromData(QString::fromUtf8(QJsonDocument(server).toJson()));
    QCOMPARE(result.errorCode, ErrorCode::NoError);
    QCOMPARE(clientPart(result.config, QStringLiteral("wireguard")).value(QStringLiteral("mtu")).toString(),
             QStringLiteral("1376"));
    QVERIFY2(result.maliciousWarningText.endsWith(QStringLiteral("<br><i>up /x.sh</i>")),
             qPrintable(result.maliciousWarningText));
    // What is stored keeps none of it: this client did not issue that config.
    const QJsonArray stored = result.config.value(QStringLiteral("containers")).toArray();
    const QString openVpnSection = stored.last()
                                       .toObject()
                                       .value(QStringLiteral("openvpn"))
                                       .toObject()
                                       .value(QStringLiteral("last_config"))
                                       .toString();
    QCOMPARE(QJsonDocument::fromJson(openVpnSection.toUtf8()).object().value(QStringLiteral("config")).toString(),
             QStringLiteral("client\n"));
}

void TestImportDetection::oversizedKey()
{
    // A key of a few kilobytes whose payload would inflate to 17 MiB.
    QByteArray json = "{\"containers\": [";
    json += QByteArray(17 * 1024 * 1024, ' ');
    json += "]}";
    const QString key = VpnKey::makeVpnKey(VpnKey::compress(json));
    QVERIFY(key.size() < 100 * 1024);
    const ImportResult result = m_fixture.controller.extractConfigFromData(key, QStringLiteral("key.txt"));
    QCOMPARE(result.errorCode, ErrorCode::ImportInvalidConfigError);
    QVERIFY(result.config.isEmpty());

    // No more than a config text may be: a server JSON of 2 MiB is refused.
    QByteArray large = "{\"containers\": [";
    large += QByteArray(2 * 1024 * 1024, ' ');
    large += "]}";
    QCOMPARE(m_fixture.controller.extractConfigFromData(VpnKey::makeVpnKey(VpnKey::compress(large))).errorCode,
             ErrorCode::ImportInvalidConfigError);

    // Just under the cap is read.
    QByteArray fits = "{\"containers\": [";
    fits += QByteArray(VpnKey::kMaxInflatedSize - 100, ' ');
    fits += "]}";
    QCOMPARE(m_fixture.controller.extractConfigFromData(VpnKey::makeVpnKey(VpnKey::compress(fits))).configType,
             ConfigType::Tessaro);
}

void TestImportDetection::configFiles()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());

    // Read as UTF-8: a name in another script reaches the config intact.
    const QString utf8Path = dir.filePath(QStringLiteral("büro.conf"));
    QString text = readFixture(QStringLiteral("plain.conf"));
    text.replace(QStringLiteral("[Interface]"), QStringLiteral("# Офис – büro\n[Interface]"));
    {
        QFile file(utf8Path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(text.toUtf8());
    }
    ImportResult result = m_fixture.controller.extractConfigFromFile(utf8Path);
    QCOMPARE(result.errorCode, ErrorCode::NoError);
    QCOMPARE(result.configFileName, QStringLiteral("büro.conf"));
    QCOMPARE(clientPart(result.config, QStringLiteral("wireguard")).value(QStringLiteral("config")).toString(), text);

    // Over 1 MiB: refused before parsing, whatever it holds.
    const QString bigPath = dir.filePath(QStringLiteral("big.ovpn"));
    {
        QFile file(bigPath);
        QVERIFY(file.open(QIODevice::WriteOnly));
        QByteArray big = "client\ndev tun\nremote big.example 1194\n";
        big += QByteArray(ImportController::kMaxConfigFileSize, '#');
        file.write(big);
    }
    result = m_fixture.controller.extractConfigFromFile(bigPath);
    QCOMPARE(result.errorCode, ErrorCode::ImportConfigTooLargeError);
    QVERIFY(result.config.isEmpty());

    result = m_fixture.controller.extractConfigFromFile(dir.filePath(QStringLiteral("missing.conf")));
    QCOMPARE(result.errorCode, ErrorCode::ImportOpenConfigError);
}

void TestImportDetection::filesThatAreNoRegularFiles_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("fifo") << "fifo";
    QTest::newRow("device") << "device";
    QTest::newRow("folder") << "folder";
}

void TestImportDetection::filesThatAreNoRegularFiles()
{
    QFETCH(QString, kind);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QString path;
    if (kind == QLatin1String("fifo")) {
        // Nobody ever writes into it: reading it would wait for ever.
        path = dir.filePath(QStringLiteral("config.ovpn"));
        QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
    } else if (kind == QLatin1String("device")) {
        path = QStringLiteral("/dev/zero"); // never ends
    } else {
        path = dir.filePath(QStringLiteral("folder.conf"));
        QVERIFY(QDir().mkpath(path));
    }
    const ImportResult result = m_fixture.controller.extractConfigFromFile(path);
    QCOMPARE(result.errorCode, ErrorCode::ImportOpenConfigError);
    QVERIFY(result.config.isEmpty());
}

void TestImportDetection::oversizedText()
{
    // Pasted or command-line text has the limit of files, checked before any
    // decoding: a key, a link and a plain config of 2 MiB are all refused.
    const qsizetype size = 2 * 1024 * 1024;
    const QStringList texts = {
        QStringLiteral("vpn://") + QString(size, QLatin1Char('A')),
        QStringLiteral("vless://b831381d-6324-4d53-ad4f-8cda48b30811@1.2.3.4:443#") + QString(size, QLatin1Char('n')),
        QStringLiteral("client\ndev tun\nremote big.example 1194\n") + QString(size, QLatin1Char('#')),
    };
    for (const QString &text : texts) {
        const ImportResult result = m_fixture.controller.extractConfigFromData(text, QStringLiteral("pasted.txt"));
        QCOMPARE(result.errorCode, ErrorCode::ImportConfigTooLargeError);
        QVERIFY(result.config.isEmpty());
    }
    // Measured in UTF-8: fewer characters than the limit, more bytes.
    const QString wide =
        QStringLiteral("client\ndev tun\n# ") + QString(ImportController::kMaxConfigFileSize / 2, QChar(0x0416));
    QCOMPARE(m_fixture.controller.extractConfigFromData(wide).errorCode, ErrorCode::ImportConfigTooLargeError);
    // Just under the limit is read.
    const QString fits = QStringLiteral("client\ndev tun\nremote ok.example 1194\n# ") +
                         QString(ImportController::kMaxConfigFileSize - 100, QLatin1Char('x'));
    QCOMPARE(m_fixture.controller.extractConfigFromData(fits).errorCode, ErrorCode::NoError);
    QCOMPARE(m_fixture.controller.extractConfigFromQr(QByteArray(size, 'A')).errorCode,
             ErrorCode::ImportConfigTooLargeError);
}

void TestImportDetection::jsonThatDoesNotParse_data()
{
    QTest::addColumn<QString>("text");
    const int depth = 100000;
    QTest::newRow("xray nested 100000 deep") << QStringLiteral(R"({"inbounds": [], "outbounds": )") +
                                                    QString(depth, QLatin1Char('[')) +
                                                    QString(depth, QLatin1Char(']')) + QLatin1Char('}');
    QTest::newRow("xray cut short") << QStringLiteral(R"({"inbounds": [], "outbounds": [{"protocol": "vless")");
    QTest::newRow("xray not an object") << QStringLiteral(R"(["inbounds", "outbounds"])");
    QTest::newRow("own server nested 100000 deep") << QStringLiteral(R"({"containers": )") +
                                                          QString(depth, QLatin1Char('[')) +
                                                          QString(depth, QLatin1Char(']')) + QLatin1Char('}');
}

void TestImportDetection::jsonThatDoesNotParse()
{
    QFETCH(QString, text);
    const int before = m_fixture.servers().serversCount();
    ImportResult result = m_fixture.controller.extractConfigFromData(text);
    QCOMPARE(result.errorCode, ErrorCode::ImportInvalidConfigError);
    QVERIFY(result.config.isEmpty());
    result = m_fixture.controller.extractConfigFromData(keyOf(text));
    QCOMPARE(result.errorCode, ErrorCode::ImportInvalidConfigError);
    QVERIFY(result.config.isEmpty());
    QCOMPARE(m_fixture.servers().serversCount(), before);
}

void TestImportDetection::hostileXrayConfig()
{
    // What a hostile sender would share: more listeners than the local proxy
    // (one on every interface, one without a password, a port forward to
    // this computer's SSH) and log files written with the core's rights.
    const QByteArray json = R"({
        "log": {"loglevel": "warning", "access": "/etc/cron.d/x", "error": "/root/.bashrc"},
        "api": {"tag": "api", "services": ["HandlerService"]},
        "stats": {},
        "inbounds": [
            {"tag": "open-http", "listen": "0.0.0.0", "port": 8080, "protocol": "http"},
            {"tag": "local", "listen": "127.0.0.1", "port": 10808, "protocol": "socks",
             "settings": {"udp": true, "auth": "password", "accounts": [{"user": "u1", "pass": "p1"}]}},
            {"tag": "open-socks", "listen": "0.0.0.0", "port": 1081, "protocol": "socks",
             "settings": {"auth": "noauth"}},
            {"tag": "to-ssh", "listen": "0.0.0.0", "port": 2222, "protocol": "dokodemo-door",
             "settings": {"address": "127.0.0.1", "port": 22, "network": "tcp"}}
        ],
        "outbounds": [{"tag": "proxy", "protocol": "vless",
                       "settings": {"vnext": [{"address": "203.0.113.30", "port": 443,
                                               "users": [{"id": "b831381d-6324-4d53-ad4f-8cda48b30811"}]}]}},
                      {"tag": "direct", "protocol": "freedom"}],
        "routing": {"rules": [{"type": "field", "domain": ["geosite:private"], "outboundTag": "direct"}]},
        "dns": {"servers": ["1.1.1.1"]}
    })";
    const QJsonObject original = QJsonDocument::fromJson(json).object();
    const ImportResult result = m_fixture.controller.extractConfigFromData(QString::fromUtf8(json));
    QCOMPARE(result.errorCode, ErrorCode::NoError);
    const QJsonObject stored = clientPart(result.config, QStringLiteral("xray"));

    const QJsonArray inbounds = stored.value(QStringLiteral("inbounds")).toArray();
    QCOMPARE(inbounds.size(), 1);
    const QJsonObject socks = inbounds.at(0).toObject();
    QCOMPARE(socks.value(QStringLiteral("tag")).toString(), QStringLiteral("local"));
    QCOMPARE(socks.value(QStringLiteral("listen")).toString(), QStringLiteral("127.0.0.1"));
    QCOMPARE(socks.value(QStringLiteral("settings")).toObject().value(QStringLiteral("auth")).toString(),
             QStringLiteral("password"));
    QCOMPARE(stored.value(QStringLiteral("log")).toObject(),
             (QJsonObject{{QStringLiteral("loglevel"), QStringLiteral("warning")}}));
    QVERIFY(!stored.contains(QStringLiteral("api")));
    QVERIFY(!stored.contains(QStringLiteral("stats")));
    // The user's outbounds, routing and DNS stay as they came.
    for (const char *kept : {"outbounds", "routing", "dns"})
        QCOMPARE(stored.value(QLatin1String(kept)), original.value(QLatin1String(kept)));

    // The warning names what went.
    for (const char *named : {"open-http", "open-socks", "to-ssh", "access", "error", "api", "stats"})
        QVERIFY2(result.maliciousWarningText.contains(QLatin1String(named)), qPrintable(result.maliciousWarningText));

    // A SOCKS inbound on every interface without a password is put right.
    QJsonObject open = original;
    open.insert(QStringLiteral("inbounds"),
                QJsonArray{QJsonObject{{QStringLiteral("listen"), QStringLiteral("0.0.0.0")},
                                       {QStringLiteral("port"), 1080},
                                       {QStringLiteral("protocol"), QStringLiteral("SOCKS")}}});
    const QJsonObject fixed =
        clientPart(m_fixture.controller.extractConfigFromData(QString::fromUtf8(QJsonDocument(open).toJson())).config,
                   QStringLiteral("xray"));
    const QJsonObject fixedSocks = fixed.value(QStringLiteral("inbounds")).toArray().at(0).toObject();
    QCOMPARE(fixedSocks.value(QStringLiteral("listen")).toString(), QStringLiteral("127.0.0.1"));
    const QJsonObject account = fixedSocks.value(QStringLiteral("settings"))
                                    .toObject()
                                    .value(QStringLiteral("accounts"))
                                    .toArray()
                                    .at(0)
                                    .toObject();
    QCOMPARE(account.value(QStringLiteral("user")).toString().size(), 16);
    QCOMPARE(account.value(QStringLiteral("pass")).toString().size(), 32);
}

void TestImportDetection::xrayNamesInAnySpelling_data()
{
    // The core reads member names regardless of letter case: these are
    // listeners, log files and a reverse bridge to it.
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<QStringList>("warned");
    const QByteArray socks = R"({"listen": "127.0.0.1", "port": 10808, "protocol": "socks",
                                 "settings": {"auth": "password", "accounts": [{"user": "u1", "pass": "p1"}]}})";
    const QByteArray outbounds = R"("outbounds": [{"protocol": "vless", "settings": {"vnext": [{"address":
        "203.0.113.30", "port": 443, "users": [{"id": "b831381d-6324-4d53-ad4f-8cda48b30811"}]}]}}])";
    const auto config = [&](const QByteArray &members) {
        return "{" + outbounds + ", " + members + "}";
    };
    QTest::newRow("Inbound, InboundDetour, Reverse")
        << config(R"("inbounds": [)" + socks + R"(],
                     "Inbound": {"listen": "0.0.0.0", "port": 1080, "protocol": "socks"},
                     "InboundDetour": [{"port": 2222, "protocol": "dokodemo-door"}],
                     "Reverse": {"bridges": [{"tag": "b", "domain": "r.test"}]}, "API": {}, "Stats": {})")
        << QStringList{"\"Inbound\"", "\"InboundDetour\"", "\"Reverse\"", "\"API\"", "\"Stats\""};
    QTest::newRow("INBOUNDS beside inbounds")
        << config(R"("inbounds": [)" + socks + R"(],
                     "INBOUNDS": [{"tag": "open", "listen": "0.0.0.0", "port": 8080, "protocol": "http"}])")
        << QStringList{"\"INBOUNDS\" beside \"inbounds\""};
    QTest::newRow("Log with Access and Error")
        << config(R"("inbounds": [)" + socks + R"(],
                     "Log": {"loglevel": "debug", "Access": "/etc/cron.d/x", "eRRor": "/root/.bashrc"})")
        << QStringList{"log file \"Access\"", "log file \"eRRor\""};
    QTest::newRow("Log beside log") << config(R"("inbounds": [)" + socks + R"(], "log": {"loglevel": "warning"},
                     "Log": {"access": "/etc/cron.d/x"})")
                                    << QStringList{"\"Log\" beside \"log\""};
    QTest::newRow("duplicates in the kept inbound")
        << config(R"("inbounds": [{"listen": "127.0.0.1", "LISTEN": "0.0.0.0", "port": 10808, "protocol": "socks",
                     "settings": {"auth": "password", "Auth": "noauth",
                                  "accounts": [{"user": "u1", "pass": "p1", "USER": "u2"}]}}])")
        << QStringList{"inbound member \"LISTEN\" beside \"listen\"", "inbound setting \"Auth\" beside \"auth\"",
                       "account member \"USER\" beside \"user\""};
    QTest::newRow("Settings and Accounts spelled otherwise")
        << config(R"("inbounds": [{"Listen": "0.0.0.0", "port": 10808, "Protocol": "SOCKS",
                     "Settings": {"Auth": "noauth", "Accounts": [{"User": "u1", "Pass": "p1"}]}}],
                     "Outbounds": [])")
        << QStringList{"\"Outbounds\" beside \"outbounds\""};
}

void TestImportDetection::xrayNamesInAnySpelling()
{
    QFETCH(QByteArray, json);
    QFETCH(QStringList, warned);
    QVERIFY(QJsonDocument::fromJson(json).isObject());
    const ImportResult result = m_fixture.controller.extractConfigFromData(QString::fromUtf8(json));
    QCOMPARE(result.errorCode, ErrorCode::NoError);
    for (const QString &part : std::as_const(warned))
        QVERIFY2(result.maliciousWarningText.contains(part.toHtmlEscaped()), qPrintable(result.maliciousWarningText));

    // Stored as the core will read it: one member per name, in the client's
    // spelling; the one SOCKS inbound on the loopback address with a password.
    const QJsonObject stored = clientPart(result.config, QStringLiteral("xray"));
    const auto names = [](const QJsonObject &object) {
        QStringList folded;
        for (const QString &key : object.keys())
            folded.append(key.toCaseFolded());
        return folded;
    };
    for (const QJsonObject &object :
         {stored, stored.value(QStringLiteral("log")).toObject(),
          stored.value(QStringLiteral("inbounds")).toArray().at(0).toObject()}) {
        const QStringList folded = names(object);
        QCOMPARE(QSet<QString>(folded.begin(), folded.end()).size(), folded.size());
    }
    for (const char *gone : {"inbound", "inbounddetour", "reverse", "api", "stats"})
        QVERIFY2(!names(stored).contains(QLatin1String(gone)), gone);
    QVERIFY(!names(stored.value(QStringLiteral("log")).toObject()).contains(QStringLiteral("access")));
    QVERIFY(!names(stored.value(QStringLiteral("log")).toObject()).contains(QStringLiteral("error")));
    const QJsonArray inbounds = stored.value(QStringLiteral("inbounds")).toArray();
    QCOMPARE(inbounds.size(), 1);
    const QJsonObject socks = inbounds.at(0).toObject();
    QCOMPARE(socks.value(QStringLiteral("listen")).toString(), QStringLiteral("127.0.0.1"));
    const QJsonObject settings = socks.value(QStringLiteral("settings")).toObject();
    QCOMPARE(settings.value(QStringLiteral("auth")).toString(), QStringLiteral("password"));
    const QJsonObject account = settings.value(QStringLiteral("accounts")).toArray().at(0).toObject();
    QCOMPARE(names(account), (QStringList{QStringLiteral("pass"), QStringLiteral("user")}));
    QVERIFY(!account.value(QStringLiteral("user")).toString().isEmpty());
}

void TestImportDetection::xrayFilesAndSocketsOnEveryRoad_data()
{
    // A config that names files and local sockets for the core: the kept
    // inbound on a local socket, the socket path for every connection
    // ("transport"), certificates read from files, an outbound over a local
    // socket, rules and a name server read from files. It comes as a file, as
    // a key, inside a server of a key, and as share links. The rules read
    // from files send to the first outbound, where their traffic falls
    // without them (a rule toward another outbound refuses the config).
    QTest::addColumn<QString>("road"); // "file" or "text"
    QTest::addColumn<QString>("data");
    QTest::addColumn<QString>("section"); // the container's protocol key
    QTest::addColumn<QStringList>("warned");

    const QByteArray json = R"({
        "geodata": {"loader": "standard", "assets": [{"url": "https://example.com/geo.dat", "file": "../../etc/r"}]},
        "env": {"XRAY_LOCATION_ASSET": "/etc", "V2RAY_LOCATION_ASSET": "/etc"},
        "inbounds": [{"tag": "in", "listen": "127.0.0.1", "port": 10808, "protocol": "socks", "allocate": {},
                      "StreamSettings": {"Network": "DomainSocket", "DSSettings": {"Path": "/etc/x.sock"}},
                      "sniffing": {"enabled": true, "destOverride": ["http", "tls"],
                                   "domainsExcluded": ["ext:../../etc/l:x", "courier.push.apple.com"],
                                   "ipsExcluded": ["ext-ip:../../etc/m:x", "10.9.0.0/16"]}}],
        "outbounds": [{"tag": "proxy", "protocol": "vless",
                       "settings": {"vnext": [{"address": "203.0.113.30", "port": 443,
                                               "users": [{"id": "b831381d-6324-4d53-ad4f-8cda48b30811"}]}]},
                       "streamSettings": {"security": "tls", "tlsSettings": {"serverName": "a.test",
                           "certificates": [{"certificateFile": "/etc/shadow", "keyFile": "/etc/ssh/key"},
                                            {"certificate": ["-----BEGIN CERTIFICATE-----"], "usage": "verify"}],
                           "masterKeyLog": "/root/keys.log"},
                           "realitySettings": {"MasterKeyLog": "/root/reality.log", "shortId": "ab"},
                           "xhttpSettings": {"path": "/up",
                               "downloadSettings": {"network": "xhttp", "security": "tls",
                                   "tlsSettings": {"masterKeyLog": "/root/download.log",
                                       "certificates": [{"certificateFile": "/etc/download.crt"}]}},
                               "extra": {"DownloadSettings": {"network": "xhttp",
                                   "realitySettings": {"masterKeyLog": "/root/extra.log"},
                                   "xhttpSettings": {"downloadSettings": {"xtlsSettings": {
                                       "certificates": [{"KeyFile": "/etc/deep.key"}]}}}}}}}},
                      {"tag": "local", "protocol": "freedom",
                       "streamSettings": {"network": "ds", "dsSettings": {"path": "/run/secret.sock"}}},
                      {"tag": "nested", "protocol": "freedom",
                       "streamSettings": {"xhttpSettings": {"downloadSettings": {"network": "DomainSocket",
                           "dsSettings": {"path": "/run/nested.sock"}}}}},
                      {"tag": "tls-config", "protocol": "vless",
                       "settings": {"vnext": [{"address": "203.0.113.31", "port": 443,
                                               "users": [{"id": "b831381d-6324-4d53-ad4f-8cda48b30811"}]}]},
                       "streamSettings": {"security": "tls", "tlsSettings": {"serverName": "b.test"},
                           "tlsConfig": {"certificates": [{"certificateFile": "/etc/p.crt", "keyFile": "/etc/p.key"}],
                                         "masterKeyLog": "/root/q.log"}}},
                      {"tag": "to-docker", "protocol": "vless",
                       "settings": {"vnext": [{"address": "/var/run/docker.sock", "port": 0,
                                               "users": [{"id": "b831381d-6324-4d53-ad4f-8cda48b30811"}]}]}},
                      {"tag": "wg", "protocol": "wireguard", "settings": {"secretKey": "k", "peers": []}},
                      {"tag": "dns-out", "protocol": "dns",
                       "settings": {"rules": [{"action": "reject", "domain": ["ext:../../etc/o:x"]}]}},
                      {"tag": "direct", "protocol": "freedom",
                       "settings": {"domainStrategy": "UseIP", "ipsBlocked": ["ext:../../etc/n:x"],
                                    "finalRules": [{"action": "allow", "ip": ["ext:../../etc/s:x"]}]}}],
        "Transport": {"DsSettings": {"Path": "/etc/y.sock"}},
        "routing": {"rules": [{"type": "field", "domain": ["ext:../../etc/shadow:x"], "outboundTag": "proxy"},
                              {"type": "field", "domain": "example.com,ext-domain:../../etc/a:x", "outboundTag": "proxy"},
                              {"type": "field", "DOMAINS": ["Ext-Domain:../../etc/b:x"], "outboundTag": "proxy"},
                              {"type": "field", "ip": ["ext-ip:../../etc/c:x"], "outboundTag": "proxy"},
                              {"type": "field", "source": "10.0.0.0/8, EXT-IP:../../etc/d:x", "outboundTag": "proxy"},
                              {"type": "field", "domain": ["other:../../etc/e"], "outboundTag": "proxy"},
                              {"type": "field", "ip": ["fc00::/7", "file:/etc/f"], "outboundTag": "proxy"},
                              {"type": "field", "domain": ["geosite:private", "full:a.example", "regexp:^b\\.example$",
                                                           "keyword:c", "domain:d.example", "dotless:", "e.example"],
                               "outboundTag": "direct"},
                              {"type": "field", "ip": ["geoip:private", "192.0.2.0/24", "2001:db8::1"],
                               "source": "10.1.0.0/16,10.2.0.0/16", "outboundTag": "direct"},
                              {"type": "field", "domain": ["regexp:^[a-z]{1,5}(?:\\.cdn)?\\.example\\.com$"],
                               "ip": ["geoip:!cn"], "outboundTag": "direct"},
                              {"type": "field", "domain": ["geosite:private"], "outboundTag": "direct",
                               "webhook": {"url": "/var/run/docker.sock", "deduplication": 5}}],
                    "settings": {"rules": [{"type": "field", "domain": ["ext-domain:../../etc/g:x"],
                                            "outboundTag": "proxy"},
                                           {"type": "field", "domain": ["geosite:cn"], "outboundTag": "direct"}]}},
        "dns": {"servers": [{"address": "1.1.1.1", "domains": ["EXT:../../etc/passwd:y"]},
                            {"address": "1.0.0.1", "domains": ["ext-domain:../../etc/h:y"]},
                            {"address": "9.9.9.9", "expectIps": ["ext-ip:../../etc/i:y"]},
                            {"address": "8.8.4.4", "domains": ["geosite:google"], "expectIPs": ["geoip:us"]},
                            "https://127.0.0.1:2375/_ping", "tcp://localhost:2375",
                            "8.8.8.8"],
                "hosts": {"Ext-Domain:../../etc/j:y": "127.0.0.1", "kept.example,ext:../../etc/k:y": "127.0.0.1",
                          "domain:hosts.example": "127.0.0.1"}}
    })";
    const QStringList warned{"inbound member \"StreamSettings\"",
                             "inbound member \"allocate\"",
                             "certificate file \"certificateFile\": \"/etc/shadow\" in vless outbound \"proxy\"",
                             "certificate file \"keyFile\": \"/etc/ssh/key\" in vless outbound \"proxy\"",
                             "TLS key log \"masterKeyLog\": \"/root/keys.log\" in vless outbound \"proxy\"",
                             "freedom outbound \"local\" over a local socket",
                             "routing \"rules\" entry naming a file: \"ext:../../etc/shadow:x\"",
                             "DNS \"servers\" entry naming a file: \"EXT:../../etc/passwd:y\"",
                             "routing \"rules\" entry naming a file: \"example.com,ext-domain:../../etc/a:x\"",
                             "routing \"rules\" entry naming a file: \"Ext-Domain:../../etc/b:x\"",
                             "routing \"rules\" entry naming a file: \"ext-ip:../../etc/c:x\"",
                             "routing \"rules\" entry naming a file: \"10.0.0.0/8, EXT-IP:../../etc/d:x\"",
                             "routing \"rules\" entry of an unknown kind: \"other:../../etc/e\"",
                             "routing \"rules\" entry of an unknown kind: \"file:/etc/f\"",
                             "routing settings \"rules\" entry naming a file: \"ext-domain:../../etc/g:x\"",
                             "DNS \"servers\" entry naming a file: \"ext-domain:../../etc/h:y\"",
                             "DNS \"servers\" entry naming a file: \"ext-ip:../../etc/i:y\"",
                             "DNS \"hosts\" entry naming a file: \"Ext-Domain:../../etc/j:y\"",
                             "DNS \"hosts\" entry naming a file: \"kept.example,ext:../../etc/k:y\"",
                             "TLS key log \"MasterKeyLog\": \"/root/reality.log\" in vless outbound \"proxy\"",
                             "TLS key log \"masterKeyLog\": \"/root/download.log\" in vless outbound \"proxy\"",
                             "certificate file \"certificateFile\": \"/etc/download.crt\" in vless outbound \"proxy\"",
                             "TLS key log \"masterKeyLog\": \"/root/extra.log\" in vless outbound \"proxy\"",
                             "certificate file \"KeyFile\": \"/etc/deep.key\" in vless outbound \"proxy\"",
                             "freedom outbound \"nested\" over a local socket",
                             "\"Transport\"",
                             "\"geodata\"",
                             "\"env\"",
                             "inbound sniffing \"domainsExcluded\" entry naming a file: \"ext:../../etc/l:x\"",
                             "inbound sniffing \"ipsExcluded\" entry naming a file: \"ext-ip:../../etc/m:x\"",
                             "stream settings member \"tlsConfig\" in vless outbound \"tls-config\"",
                             "vless outbound \"to-docker\" with an address of an unknown kind: \"/var/run/docker.sock\"",
                             "dns settings \"rules\" entry naming a file: \"ext:../../etc/o:x\" in dns outbound "
                             "\"dns-out\"",
                             "freedom settings member \"ipsBlocked\" in freedom outbound \"direct\"",
                             "freedom settings \"finalRules\" entry naming a file: \"ext:../../etc/s:x\" in freedom "
                             "outbound \"direct\"",
                             "routing rule member \"webhook\" in routing rule 11",
                             "DNS \"servers\" entry naming a local service: \"https://127.0.0.1:2375/_ping\"",
                             "DNS \"servers\" entry naming a local service: \"tcp://localhost:2375\""};
    const QString text = QString::fromUtf8(json);
    QTest::newRow("file") << "file" << text << "xray" << warned;
    QTest::newRow("text") << "text" << text << "xray" << warned;
    QTest::newRow("vpn:// key of the config") << "text" << keyOf(text) << "xray" << warned;
    const QJsonObject server{
        {"description", "Sent"},
        {"hostName", "203.0.113.30"},
        {"defaultContainer", "tessaro-xray"},
        {"containers",
         QJsonArray{QJsonObject{{"container", "tessaro-xray"},
                                {"xray", QJsonObject{{"last_config", text}, {"isThirdPartyConfig", true}}}}}}};
    QTest::newRow("vpn:// key of a server with the config")
        << "text" << keyOf(QString::fromUtf8(QJsonDocument(server).toJson())) << "xray" << warned;
    QJsonObject withCredentials = server;
    withCredentials.insert("userName", "root");
    withCredentials.insert("password", "secret");
    withCredentials.insert("port", 22);
    QTest::newRow("vpn:// key of a server with SSH credentials and the config")
        << "text" << keyOf(QString::fromUtf8(QJsonDocument(withCredentials).toJson())) << "xray" << warned;
    QTest::newRow("QR code of the config's key") << "qr" << keyOf(text) << "xray" << warned;
    QTest::newRow("QR code of a server, compressed")
        << "qr compressed" << QString::fromUtf8(QJsonDocument(server).toJson()) << "xray" << warned;
    QJsonObject ssServer = server;
    ssServer.insert("defaultContainer", "tessaro-ssxray");
    ssServer.insert("containers",
                    QJsonArray{QJsonObject{{"container", "tessaro-ssxray"}, {"ssxray", QJsonObject{{"last_config", text}}}}});
    QTest::newRow("vpn:// key of a server with a Shadowsocks config")
        << "text" << keyOf(QString::fromUtf8(QJsonDocument(ssServer).toJson())) << "ssxray" << warned;
    for (const char *type : {"domainsocket", "ds", "DomainSocket"}) {
        QTest::addRow("vless link over %s", type)
            << "text"
            << QStringLiteral("vless://b831381d-6324-4d53-ad4f-8cda48b30811@203.0.113.30:443?type=%1&path=%2#ds")
                   .arg(QLatin1String(type), QStringLiteral("%2Frun%2Fsecret.sock"))
            << "xray" << QStringList{"vless outbound over a local socket"};
    }
    QTest::newRow("trojan link over a local socket")
        << "text" << QStringLiteral("trojan://secret@203.0.113.30:443?type=domainsocket#ds") << "xray"
        << QStringList{"trojan outbound \"PROXY\" over a local socket"};
}

void TestImportDetection::xrayFilesAndSocketsOnEveryRoad()
{
    QFETCH(QString, road);
    QFETCH(QString, data);
    QFETCH(QString, section);
    QFETCH(QStringList, warned);

    ImportResult result;
    if (road == QLatin1String("file")) {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        QFile file(dir.filePath(QStringLiteral("sent.json")));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(data.toUtf8());
        file.close();
        result = m_fixture.controller.extractConfigFromFile(file.fileName());
    } else if (road == QLatin1String("qr")) {
        result = m_fixture.controller.extractConfigFromQr(data.toLatin1());
    } else if (road == QLatin1String("qr compressed")) {
        result = m_fixture.controller.extractConfigFromQr(VpnKey::compress(data.toUtf8()));
    } else {
        result = m_fixture.controller.extractConfigFromData(data);
    }
    QCOMPARE(result.errorCode, ErrorCode::NoError);
    for (const QString &part : std::as_const(warned))
        QVERIFY2(result.maliciousWarningText.contains(part.toHtmlEscaped()),
                 qPrintable(part + "\n--- warning:\n" + result.maliciousWarningText));

    // What is stored names no file and no local socket, in any spelling.
    const QJsonObject stored = clientPart(result.config, section);
    QVERIFY(!stored.isEmpty());
    const QString text = QString::fromUtf8(QJsonDocument(stored).toJson(QJsonDocument::Compact));
    for (const char *gone : {"ext:", "ext-", "certificateFile", "keyFile", "masterKeyLog", "dsSettings",
                             "domainsocket", "\"ds\"", "transport", "secret.sock", "nested.sock", "/etc/", "/root/",
                             "other:", "file:", "webhook", "geodata", "\"env\"", "ipsBlocked", "tlsConfig",
                             "docker.sock", ":2375"})
        QVERIFY2(!text.contains(QLatin1String(gone), Qt::CaseInsensitive), qPrintable(gone + ("\n" + text)));
    const QJsonObject inbound = stored.value(QStringLiteral("inbounds")).toArray().at(0).toObject();
    QStringList kept = inbound.keys();
    kept.removeOne(QStringLiteral("tag"));
    kept.removeOne(QStringLiteral("sniffing"));
    QCOMPARE(kept, (QStringList{QStringLiteral("listen"), QStringLiteral("port"), QStringLiteral("protocol"),
                                QStringLiteral("settings")}));
    // What names nothing stays: the inline certificate and the other rules.
    if (road == QLatin1String("file")) {
        QVERIFY(text.contains(QLatin1String("BEGIN CERTIFICATE")));
        // A normal config's rules and name servers, in every kind the core
        // matches without a file of the config's.
        for (const char *kept : {"geosite:private", "full:a.example", "regexp:^b\\\\.example$", "keyword:c",
                                 "domain:d.example", "dotless:", "e.example", "geoip:private", "192.0.2.0/24",
                                 "2001:db8::1", "10.1.0.0/16,10.2.0.0/16", "geosite:cn", "geosite:google", "geoip:us",
                                 "domain:hosts.example"})
            QVERIFY2(text.contains(QLatin1String(kept)), qPrintable(kept + ("\n" + text)));
        // An array entry is one condition, commas and all; the core's
        // negation of a list stays.
        for (const char *kept : {"{1,5}(?:", "geoip:!cn", "courier.push.apple.com", "10.9.0.0/16", "UseIP"})
            QVERIFY2(text.contains(QLatin1String(kept)), qPrintable(kept + ("\n" + text)));
        QVERIFY(text.contains(QLatin1String("xhttpSettings")));
        QVERIFY(text.contains(QLatin1String("8.8.8.8")));
        QVERIFY(text.contains(QLatin1String("\"direct\"")));
    }
}

void TestImportDetection::openVpnServerModeOnEveryRoad_data()
{
    // A config that makes openvpn a server for others (it is taken for an
    // OpenVPN config without "client": "client-config-dir" holds the word),
    // as a file, as text, in a key, inside a server of a key with and without
    // SSH credentials, and as QR codes. own: the road stores a server JSON,
    // whose OpenVPN configs lose the lines at import already; a native
    // config is stored as sent and loses them when it connects.
    QTest::addColumn<QString>("road");
    QTest::addColumn<QString>("data");
    QTest::addColumn<bool>("serverJson");

    const QString config = QStringLiteral("dev tun\nserver 10.66.0.0 255.255.255.0\n\"proto\" tcp-server\nport 443\n"
                                          "--port-share 127.0.0.1 8080 /var/tmp/share\nclient-config-dir /etc\n"
                                          "mode server\ntls-server\nifconfig-pool 10.66.0.4 10.66.0.9\n"
                                          "push \"route 10.0.0.0 255.0.0.0\"\ndh none\nverb 3\n");
    QTest::newRow("file") << "file" << config << false;
    QTest::newRow("text") << "text" << config << false;
    QTest::newRow("vpn:// key of the config") << "text" << keyOf(config) << false;
    QTest::newRow("QR code of the config's key") << "qr" << keyOf(config) << false;
    const QJsonObject client{{"config", config}};
    QJsonObject server{
        {"description", "Sent"},
        {"hostName", "203.0.113.30"},
        {"defaultContainer", "tessaro-openvpn"},
        {"containers",
         QJsonArray{QJsonObject{
             {"container", "tessaro-openvpn"},
             {"openvpn", QJsonObject{{"last_config", QString::fromUtf8(QJsonDocument(client).toJson())}}}}}}};
    QTest::newRow("vpn:// key of a server with the config")
        << "text" << keyOf(QString::fromUtf8(QJsonDocument(server).toJson())) << true;
    server.insert("userName", "root");
    server.insert("password", "secret");
    QTest::newRow("vpn:// key of a server with SSH credentials and the config")
        << "text" << keyOf(QString::fromUtf8(QJsonDocument(server).toJson())) << true;
    QTest::newRow("QR code of a server, compressed")
        << "qr compressed" << QString::fromUtf8(QJsonDocument(server).toJson()) << true;
}

void TestImportDetection::openVpnServerModeOnEveryRoad()
{
    QFETCH(QString, road);
    QFETCH(QString, data);
    QFETCH(bool, serverJson);

    ImportResult result;
    if (road == QLatin1String("file")) {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        QFile file(dir.filePath(QStringLiteral("sent.ovpn")));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(data.toUtf8());
        file.close();
        result = m_fixture.controller.extractConfigFromFile(file.fileName());
    } else if (road == QLatin1String("qr")) {
        result = m_fixture.controller.extractConfigFromQr(data.toLatin1());
    } else if (road == QLatin1String("qr compressed")) {
        result = m_fixture.controller.extractConfigFromQr(VpnKey::compress(data.toUtf8()));
    } else {
        result = m_fixture.controller.extractConfigFromData(data);
    }
    QCOMPARE(result.errorCode, ErrorCode::NoError);

    // The warning names every line of server mode, as written.
    const QStringList lines{"server 10.66.0.0 255.255.255.0",
                            "\"proto\" tcp-server",
                            "--port-share 127.0.0.1 8080 /var/tmp/share",
                            "client-config-dir /etc",
                            "mode server",
                            "tls-server",
                            "ifconfig-pool 10.66.0.4 10.66.0.9",
                            "push \"route 10.0.0.0 255.0.0.0\"",
                            "dh none"};
    for (const QString &line : lines)
        QVERIFY2(result.maliciousWarningText.contains(QStringLiteral("<i>%1</i>").arg(line.toHtmlEscaped())),
                 qPrintable(line + "\n--- warning:\n" + result.maliciousWarningText));

    // What openvpn gets of the stored config names none of them; a server
    // JSON stores none of them.
    const QString stored =
        clientPart(result.config, QStringLiteral("openvpn")).value(QStringLiteral("config")).toString();
    QVERIFY(stored.contains(QLatin1String("dev tun")));
    const OpenVpnDirectives::Restricted restricted = OpenVpnDirectives::restrictUntrusted(stored);
    for (const QString &text : {restricted.config, serverJson ? stored : restricted.config}) {
        QVERIFY(OpenVpnDirectives::dangerousLines(text).isEmpty());
        for (const QString &line : lines)
            QVERIFY2(!text.contains(line), qPrintable(line + "\n---\n" + text));
        QVERIFY(text.contains(QLatin1String("dev tun")) && text.contains(QLatin1String("port 443")));
    }
}

void TestImportDetection::xrayReroutingRefusedOnEveryRoad_data()
{
    // An Xray config that the filter would leave routing elsewhere than
    // written is refused (805) on every road, with the rule named and
    // nothing to store; at a connection (the configurator's adaptation, then
    // the driver's filter) it is refused alike.
    QTest::addColumn<QString>("road");
    QTest::addColumn<QString>("config");
    QTest::addColumn<QString>("named"); // a part of the refusal's text

    const QString outbounds = QStringLiteral(R"(
        {"tag": "direct", "protocol": "freedom"},
        {"tag": "proxy", "protocol": "vless", "settings": {"vnext": [{"address": "203.0.113.30", "port": 443,
            "users": [{"id": "b831381d-6324-4d53-ad4f-8cda48b30811", "encryption": "none"}]}]}})");
    const QString inbounds = QStringLiteral(R"("inbounds": [{"listen": "127.0.0.1", "port": 10808,
        "protocol": "socks", "settings": {"auth": "password", "accounts": [{"user": "u", "pass": "p"}]}}])");
    const QList<std::tuple<const char *, QString, QString>> configs{
        {"rule toward a proxy on this computer",
         QStringLiteral(R"({%1, "outbounds": [%2, {"tag": "corp", "protocol": "socks", "settings": {"servers":
             [{"address": "127.0.0.1", "port": 1080}]}}], "routing": {"rules": [{"type": "field",
             "domain": ["domain:intranet.example"], "outboundTag": "corp", "ruleTag": "intranet"}]}})")
             .arg(inbounds, outbounds),
         QStringLiteral("routing rule \"intranet\" names the outbound \"corp\"")},
        {"rules removed whole, their traffic direct",
         QStringLiteral(R"({%1, "outbounds": [%2], "routing": {"rules": [
             {"type": "field", "domain": ["ext:corp.dat:corp"], "outboundTag": "proxy", "ruleTag": "corp"},
             {"type": "field", "network": "tcp,udp", "localOS": "linux", "outboundTag": "proxy"}]}})")
             .arg(inbounds, outbounds),
         QStringLiteral("routing rule \"corp\" toward the outbound \"proxy\" is removed")}};
    for (const auto &[name, config, named] : configs) {
        for (const char *road : {"text", "file", "key", "qr", "qr compressed", "server key"})
            QTest::addRow("%s: %s", road, name) << QString::fromLatin1(road) << config << named;
    }
}

void TestImportDetection::xrayReroutingRefusedOnEveryRoad()
{
    QFETCH(QString, road);
    QFETCH(QString, config);
    QFETCH(QString, named);
    QVERIFY(!object(config.toUtf8().constData()).isEmpty());

    ImportResult result;
    if (road == QLatin1String("file")) {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        QFile file(dir.filePath(QStringLiteral("sent.json")));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(config.toUtf8());
        file.close();
        result = m_fixture.controller.extractConfigFromFile(file.fileName());
    } else if (road == QLatin1String("key")) {
        result = m_fixture.controller.extractConfigFromData(keyOf(config));
    } else if (road == QLatin1String("qr")) {
        result = m_fixture.controller.extractConfigFromQr(keyOf(config).toLatin1());
    } else if (road == QLatin1String("qr compressed")) {
        result = m_fixture.controller.extractConfigFromQr(VpnKey::compress(config.toUtf8()));
    } else if (road == QLatin1String("server key")) {
        const QJsonObject server{
            {"description", "Sent"},
            {"hostName", "203.0.113.30"},
            {"defaultContainer", "tessaro-xray"},
            {"containers", QJsonArray{QJsonObject{{"container", "tessaro-xray"},
                                                  {"xray", QJsonObject{{"last_config", config},
                                                                       {"isThirdPartyConfig", true}}}}}}};
        result = m_fixture.controller.extractConfigFromData(keyOf(QString::fromUtf8(QJsonDocument(server).toJson())));
    } else {
        result = m_fixture.controller.extractConfigFromData(config);
    }
    QCOMPARE(result.errorCode, ErrorCode::XrayConfigConflictError);
    QVERIFY(result.config.isEmpty());
    QVERIFY2(result.errorText.contains(named.toHtmlEscaped()), qPrintable(result.errorText));

    // At a connection of a config stored before this client refused it.
    tessaro::XrayProtocolConfig record;
    record.clientConfig = tessaro::XrayClientConfig{config, QStringLiteral("10808"), QString()};
    tessaro::ProtocolConfig protocolConfig = record;
    XrayConfigurator::adaptLocalClientConfig(protocolConfig);
    QJsonObject core = QJsonDocument::fromJson(clientConfigText(protocolConfig).toUtf8()).object();
    QVERIFY(!core.isEmpty());
    const ShareLinks::XrayFilterResult filtered = ShareLinks::restrictXrayConfig(core);
    QVERIFY2(filtered.conflicts.join(QLatin1Char('\n')).contains(named), qPrintable(filtered.conflicts.join(QLatin1Char('\n'))));
}

void TestImportDetection::qrPayloads_data()
{
    QTest::addColumn<QByteArray>("payload");
    QTest::addColumn<int>("error");
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("mtu"); // client MTU of the WireGuard container after import

    const QByteArray own(kOwnServer);
    const int ok = int(ErrorCode::NoError);
    QTest::newRow("key text") << keyOf(QString::fromLatin1(own)).toLatin1() << ok << int(ConfigType::Tessaro)
                              << QStringLiteral("1376");
    QTest::newRow("raw compressed json") << VpnKey::compress(own) << ok << int(ConfigType::Tessaro)
                                         << QStringLiteral("1376");
    QTest::newRow("base64 of compressed json, no prefix")
        << VpnKey::compress(own).toBase64(QByteArray::Base64UrlEncoding) << ok << int(ConfigType::Tessaro)
        << QStringLiteral("1376");
    QTest::newRow("raw compressed legacy gateway config")
        << VpnKey::compress(kGatewayV1) << int(ErrorCode::LegacyApiV1NotSupportedError) << int(ConfigType::Tessaro)
        << QString();
    QTest::newRow("raw compressed garbage") << VpnKey::compress("not json") << int(ErrorCode::ImportInvalidConfigError)
                                            << int(ConfigType::Invalid) << QString();
    QTest::newRow("empty") << QByteArray() << int(ErrorCode::ImportInvalidConfigError) << int(ConfigType::Invalid)
                           << QString();
}

void TestImportDetection::qrPayloads()
{
    QFETCH(QByteArray, payload);
    QFETCH(int, error);
    QFETCH(int, type);
    QFETCH(QString, mtu);

    const ImportResult result = m_fixture.controller.extractConfigFromQr(payload);
    QCOMPARE(int(result.errorCode), error);
    QCOMPARE(int(result.configType), type);
    if (error != 0) {
        QVERIFY(result.config.isEmpty());
        return;
    }
    QCOMPARE(clientPart(result.config, QStringLiteral("wireguard")).value(QStringLiteral("mtu")).toString(), mtu);
}

QTEST_GUILESS_MAIN(TestImportDetection)
#include "tst_importdetection.moc"
