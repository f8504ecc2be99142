// Export of stored servers without a server to talk to: the issuing
// configurator is a canned one. Full-access and connection keys, the native
// config texts with their QR codes, the Xray JSON with its vless:// link,
// the client announcements, the client-management requests and every
// error.

#include "exportfixtures.h"

#include "core/configs/apiutils.h"
#include "core/configs/serverconfig.h"
#include "transfer/qr/qrcodehelper.h"

#include <QSignalSpy>
#include <QTest>

using namespace exportfixtures;
using tessaro::ErrorCode;
using tessaro::ExportResult;
using tessaro::ServerConfigType;

// Runs the export methods of one controller against stored servers and compares the returned
// texts, links, QR codes and emitted signals with expected values. What the configurator answers
// is set in m_fixture.script, which also records its calls, so a test fills the script and
// attaches its QSignalSpy before it exports. The data-driven tests of several export kinds name
// the kind by a string that run() turns into a controller call. init() resets the fixture before
// each test function and each data row, and the tests rely on that when they count calls from
// zero.
class TestExportController : public QObject
{
    Q_OBJECT

private slots:
    void init();

    void nativeTexts_data();
    void nativeTexts();
    void xrayExport_data();
    void xrayExport();
    void nativeConfigObjects();
    void fullAccessKey();
    void connectionKey();
    void connectionKeyDns();
    void connectionKeyForServiceContainer();
    void errors_data();
    void errors();
    void clientManagementRequests();

private:
    // An own server with an issued WireGuard admin client, a TessaroWG
    // container of each kind, an Xray container, SFTP storage and no
    // OpenVPN container.
    QString addOfficeServer();
    ExportResult run(const QString &kind, const QString &serverId, DockerContainer container);

    // One fixture serves the whole test object, so a change to its script, settings or store lasts
    // until the next init().
    ExportFixture m_fixture{QStringLiteral("export-controller")};
};

namespace {

// The signal checks expect this name back unchanged, with its space and apostrophe.
const QString kName = QStringLiteral("Anna's phone");

// The order matters: fullAccessKey() replaces entries 0 and 2, the two with a client part, and
// connectionKeyForServiceContainer() takes entry 4, the SFTP one. A container added in front of
// these shifts the indexes there.
QJsonArray officeContainers()
{
    return QJsonArray{
        containerEntry(Container::Twg, object(R"({"config": "twg admin", "clientId": "twg-admin"})")),
        containerEntry(Container::Twg2),
        containerEntry(Container::WireGuard, object(R"({"config": "wg admin", "clientId": "wg-admin"})")),
        containerEntry(Container::Xray),
        containerEntry(Container::Sftp, {}, object(R"({"port": "2222", "userName": "files", "password": "pw"})")),
    };
}

// Builds a client config with one outbound around the given user and stream settings. The user
// text lands between the brackets of the array, so an empty one gives "users": [] and not a broken
// document, while the stream text has to be a complete JSON object.
QString xrayClient(const char *user, const char *stream)
{
    return QStringLiteral(R"({"inbounds": [{"listen": "127.0.0.1", "port": 10808, "protocol": "socks"}],
        "outbounds": [{"protocol": "vless", "settings": {"vnext": [{"address": "203.0.113.5", "port": 443,
        "users": [%1]}]}, "streamSettings": %2}]})")
        .arg(QString::fromLatin1(user), QString::fromLatin1(stream));
}

} // namespace

void TestExportController::init()
{
    m_fixture.reset();
}

QString TestExportController::addOfficeServer()
{
    // nativeTexts() builds the same JSON again to show that the stored server did not change, so
    // the container list and the default container have to be altered in both places.
    return m_fixture.addServer(adminServer(officeContainers(), QStringLiteral("tessaro-wireguard")),
                               ServerConfigType::SelfHostedAdmin);
}

// The container goes on to the controller only for "connection" and "twg"; the other exports fix
// their own or, for "full", cover the whole server. The rows of errors_data() for those kinds
// therefore pass Twg2 without any effect.
ExportResult TestExportController::run(const QString &kind, const QString &serverId, DockerContainer container)
{
    ExportController &c = m_fixture.controller;
    if (kind == QLatin1String("full"))
        return c.generateFullAccessConfig(serverId);
    if (kind == QLatin1String("connection"))
        return c.generateConnectionConfig(serverId, container, kName);
    if (kind == QLatin1String("openvpn"))
        return c.generateOpenVpnConfig(serverId, kName);
    if (kind == QLatin1String("wireguard"))
        return c.generateWireGuardConfig(serverId, kName);
    if (kind == QLatin1String("twg"))
        return c.generateTwgConfig(serverId, container, kName);
    if (kind == QLatin1String("xray"))
        return c.generateXrayConfig(serverId, kName);
    // A mistyped kind in a data table aborts the whole run here, where a default result could pass
    // for a real one. qFatal() does not return, so no return statement has to follow.
    qFatal("unknown export kind");
}

void TestExportController::nativeTexts_data()
{
    // The column names and types have to match the QFETCH lines of nativeTexts(); a mismatch shows
    // up at run time, not when compiling.
    QTest::addColumn<QString>("kind");
    QTest::addColumn<DockerContainer>("container");
    QTest::addColumn<QString>("clientText");
    QTest::addColumn<QString>("clientId");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<int>("codes");

    // The DNS placeholders take the server's pair; CR LF becomes LF, and the
    // final line break gains another.
    QTest::newRow("openvpn, CR LF") << "openvpn" << DockerContainer(Container::OpenVpn)
                                    << "client\r\ndev tun\r\ndhcp-option DNS $PRIMARY_DNS\r\n"
                                       "dhcp-option DNS $SECONDARY_DNS\r\n"
                                    << "ovpn-client-1"
                                    << "client\ndev tun\ndhcp-option DNS 9.9.9.9\n"
                                       "dhcp-option DNS 149.112.112.112\n\n"
                                    << 1;
    // One line has 36 bytes with its line break, so 50 of them make 1,800 and the added break
    // 1,801. Split by 850 that gives chunks of 850, 850 and 101 bytes, hence three codes.
    const QString longText = QStringLiteral("# comment line of the client config\n").repeated(50);
    QTest::newRow("openvpn, one code per 850 bytes")
        << "openvpn" << DockerContainer(Container::OpenVpn) << longText << "ovpn-client-2" << longText + "\n" << 3;
    // The added line break does not depend on how the text ends: "client" gets its first one here,
    // while the texts above that end in one get a second. The empty client id leads nativeTexts()
    // into the branch that expects no announcement.
    QTest::newRow("openvpn, no line break at the end, no client id")
        << "openvpn" << DockerContainer(Container::OpenVpn) << "client" << QString() << "client\n" << 1;
    QTest::newRow("wireguard") << "wireguard" << DockerContainer(Container::WireGuard)
                               << "[Interface]\nDNS = $PRIMARY_DNS, $SECONDARY_DNS\n" << "wg-pub-key"
                               << "[Interface]\nDNS = 9.9.9.9, 149.112.112.112\n\n" << 1;
    // Shows the line break conversion inside the text separately from its end: the CR LF in the
    // middle becomes LF, and the unfinished last line gets the one added break.
    QTest::newRow("tessarowg") << "twg" << DockerContainer(Container::Twg2) << "[Interface]\r\nJc = 4" << "twg-key"
                               << "[Interface]\nJc = 4\n" << 1;
    // The same method serves both TessaroWG containers; errors_data() has the counterpart, a
    // WireGuard container that it refuses.
    QTest::newRow("tessarowg, legacy container")
        << "twg" << DockerContainer(Container::Twg) << "[Interface]\n" << "twg-key" << "[Interface]\n\n" << 1;
}

void TestExportController::nativeTexts()
{
    QFETCH(QString, kind);
    QFETCH(DockerContainer, container);
    QFETCH(QString, clientText);
    QFETCH(QString, clientId);
    QFETCH(QString, expected);
    QFETCH(int, codes);

    const QString serverId = addOfficeServer();
    m_fixture.script.clientText = clientText;
    m_fixture.script.clientId = clientId;
    // The spy records only what is emitted after it is attached, so it has to exist before run().
    QSignalSpy appended(&m_fixture.controller, &ExportController::appendClientRequested);

    const ExportResult result = run(kind, serverId, container);
    QCOMPARE(result.errorCode, ErrorCode::NoError);
    QCOMPARE(result.config, expected);
    QVERIFY(result.nativeConfigString.isEmpty());
    QCOMPARE(result.qrCodes.size(), codes);
    // OpenVPN texts go through the framed series even when one code is enough, so that code holds
    // a header and not the bare text. The other kinds put the plain text into a single code, which
    // is why only the first entry is compared.
    if (kind == QLatin1String("openvpn"))
        QCOMPARE(result.qrCodes, QrCodeHelper::generateQrCodeSeries(expected.toUtf8()));
    else
        QCOMPARE(result.qrCodes.first(), ExportController::generateSingleQrCode(expected.toUtf8()));

    // One client issued with the server's credentials and the DNS pair of
    // the application settings, on the stored (or, for OpenVPN, a default)
    // config of the container.
    QCOMPARE(m_fixture.script.calls.size(), 1);
    const IssueScript::Call &call = m_fixture.script.calls.first();
    QCOMPARE(call.credentials, (tessaro::ServerCredentials{"203.0.113.5", "root", "s3cret-pass", 22}));
    QCOMPARE(call.container, container);
    QCOMPARE(call.config.container, container);
    // The office server has no OpenVPN container, so for those rows this shows that the default
    // config handed to the configurator already has its protocol set.
    QCOMPARE(call.config.getProtocol(), tessaro::ContainerProps::defaultProtocol(container));
    QCOMPARE(call.dns, (tessaro::DnsSettings{"1.1.1.1", "1.0.0.1"}));
    QVERIFY(call.hasSession);

    if (clientId.isEmpty()) {
        QCOMPARE(appended.size(), 0);
    } else {
        QCOMPARE(appended.size(), 1);
        // The comparison covers the order of the arguments as well as their values. The container
        // is wrapped with fromValue() because a plain int in the QVariant would not compare as the
        // same type.
        QCOMPARE(appended.first(), (QVariantList{serverId, clientId, kName, QVariant::fromValue(container)}));
    }
    // Nothing is stored here.
    QCOMPARE(m_fixture.store.repository->selfHostedAdminServerConfig(serverId)->toJson(),
             tessaro::SelfHostedAdminServerConfig::fromJson(
                 adminServer(officeContainers(), QStringLiteral("tessaro-wireguard")))
                 .toJson());
}

void TestExportController::xrayExport_data()
{
    QTest::addColumn<QString>("clientText");
    QTest::addColumn<int>("errorCode");
    QTest::addColumn<QString>("link");

    QTest::newRow("reality") << xrayClient(
        R"({"id": "b831381d-6324-4d53-ad4f-8cda48b30811", "flow": "xtls-rprx-vision", "encryption": "none"})",
        R"({"network": "tcp", "security": "reality", "realitySettings": {"serverName": "www.example.com",
            "publicKey": "Z84J2IelR9ch3k8VtlVhhs5ycBUlXA7wHBWcBrjqnAw", "shortId": "6ba85179e30d4fc2",
            "fingerprint": "firefox", "spiderX": "/path"}})")
                             << 0
                             << "vless://b831381d-6324-4d53-ad4f-8cda48b30811@203.0.113.5:443?encryption=none&"
                                "security=reality&flow=xtls-rprx-vision&sni=www.example.com&fp=firefox&"
                                "pbk=Z84J2IelR9ch3k8VtlVhhs5ycBUlXA7wHBWcBrjqnAw&sid=6ba85179e30d4fc2&"
                                "spiderX=/path#TessaroVPN";
    // Everything missing takes the defaults: VLESS over TCP with Reality,
    // the vision flow and the chrome fingerprint.
    QTest::newRow("defaults") << xrayClient(R"({"id": "uid"})", R"({})") << 0
                              << "vless://uid@203.0.113.5:443?encryption=none&security=reality&"
                                 "flow=xtls-rprx-vision&fp=chrome#TessaroVPN";
    // Under TLS the missing flow and fingerprint are left out of the link, while the Reality row
    // above gets defaults for both. The network appears as type=ws here, whereas tcp, given or
    // assumed, adds no type parameter.
    QTest::newRow("tls without fingerprint")
        << xrayClient(R"({"id": "uid", "encryption": "none"})",
                      R"({"network": "ws", "security": "tls", "tlsSettings": {"serverName": "cdn.example.com"}})")
        << 0 << "vless://uid@203.0.113.5:443?type=ws&encryption=none&security=tls&sni=cdn.example.com#TessaroVPN";
    // With a security value other than Reality or TLS the link has no security parameter at all,
    // and just the default encryption remains.
    QTest::newRow("other security") << xrayClient(R"({"id": "uid"})", R"({"security": "none"})") << 0
                                    << "vless://uid@203.0.113.5:443?encryption=none#TessaroVPN";
    // This row and the next two break the path to the user at different depths: no entry in users,
    // in outbounds and in vnext. Each has to end in an error and not in a link with gaps.
    QTest::newRow("no users") << xrayClient("", R"({})") << 101 << QString();
    QTest::newRow("no outbounds") << QStringLiteral(R"({"outbounds": []})") << 101 << QString();
    QTest::newRow("no servers") << QStringLiteral(R"({"outbounds": [{"settings": {"vnext": []}}]})") << 101
                                << QString();
}

void TestExportController::xrayExport()
{
    QFETCH(QString, clientText);
    QFETCH(int, errorCode);
    QFETCH(QString, link);

    const QString serverId = addOfficeServer();
    m_fixture.script.clientText = clientText;
    m_fixture.script.clientId = QStringLiteral("xray-client");

    const ExportResult result = m_fixture.controller.generateXrayConfig(serverId, kName);
    // Compared as a number because the table stores plain ints, so a failed row prints both codes.
    QCOMPARE(int(result.errorCode), errorCode);
    // The indented JSON of the client config, with one more line break.
    const QByteArray json = QJsonDocument(QJsonDocument::fromJson(clientText.toUtf8()).object())
                                .toJson(QJsonDocument::Indented);
    // Checked for the failing rows too: when no link can be built, the config text is still
    // returned next to the error. The expected text is parsed and written again, which sorts the
    // keys, so spacing and key order in the script do not matter. Indented JSON already ends in a
    // line break, so the result ends in two.
    QCOMPARE(result.config, QString::fromUtf8(json) + QLatin1Char('\n'));
    QCOMPARE(result.nativeConfigString, link);
    QVERIFY(result.qrCodes.isEmpty());
}

void TestExportController::nativeConfigObjects()
{
    const QString serverId = addOfficeServer();
    QSignalSpy appended(&m_fixture.controller, &ExportController::appendClientRequested);
    ExportController &controller = m_fixture.controller;

    // IKEv2: the configurator's JSON text as an object; no client id is
    // announced for it.
    m_fixture.script.clientText = QStringLiteral(R"({"hostName": "203.0.113.5", "userName": "anna"})");
    // The id is set on purpose, so that the missing announcement below comes from the container
    // type and not from an empty id.
    m_fixture.script.clientId = QStringLiteral("anna");
    auto [error, native] = controller.generateNativeConfig(
        serverId, Container::Ipsec, ContainerConfig::fromJson(containerEntry(Container::Ipsec)), kName);
    QCOMPARE(error, ErrorCode::NoError);
    QCOMPARE(native, object(R"({"hostName": "203.0.113.5", "userName": "anna"})"));
    QCOMPARE(appended.size(), 0);

    // WireGuard: {"config": text}, the requested container set on the copy.
    m_fixture.script.clientText = QStringLiteral("[Interface]\n");
    // std::tie assigns to the two names bound above, so all calls in this test share them. The
    // container argument decides here, since the config passed in is an empty default one.
    std::tie(error, native) =
        controller.generateNativeConfig(serverId, Container::WireGuard, ContainerConfig(), kName);
    QCOMPARE(error, ErrorCode::NoError);
    QCOMPARE(native, object(R"({"config": "[Interface]\n"})"));
    QCOMPARE(m_fixture.script.calls.last().config.container, DockerContainer(Container::WireGuard));
    // The script still holds the id "anna" from the IKEv2 step, so this WireGuard client is
    // announced and the count goes from 0 to 1.
    QCOMPARE(appended.size(), 1);

    // Service containers issue nothing and need no server.
    const int configurators = m_fixture.script.configuratorsMade;
    for (const DockerContainer service : {Container::Sftp, Container::Socks5Proxy, Container::MtProxy}) {
        // The server id is unknown, yet the call succeeds with an empty object. That holds only as
        // long as the service containers are sorted out before the server is looked up.
        std::tie(error, native) = controller.generateNativeConfig(QStringLiteral("no such server"), service,
                                                                  ContainerConfig(), kName);
        QCOMPARE(error, ErrorCode::NoError);
        QVERIFY(native.isEmpty());
    }
    // Compared with the count taken before the loop and not with zero, because the IKEv2 and
    // WireGuard steps had already made configurators.
    QCOMPARE(m_fixture.script.configuratorsMade, configurators);
    QCOMPARE(appended.size(), 1);
}

void TestExportController::fullAccessKey()
{
    const QString serverId = addOfficeServer();
    const ExportResult result = m_fixture.controller.generateFullAccessConfig(serverId);
    QCOMPARE(result.errorCode, ErrorCode::NoError);
    QVERIFY(result.config.startsWith(QStringLiteral("vpn://")));
    QVERIFY(result.nativeConfigString.isEmpty());

    // Every container, none with a client part, and the credentials.
    const QJsonObject server = keyServer(result.config);
    QCOMPARE(server.value(QStringLiteral("userName")).toString(), QStringLiteral("root"));
    QCOMPARE(server.value(QStringLiteral("password")).toString(), QStringLiteral("s3cret-pass"));
    QCOMPARE(server.value(QStringLiteral("port")).toInt(), 22);
    QCOMPARE(server.value(QStringLiteral("defaultContainer")).toString(), QStringLiteral("tessaro-wireguard"));
    // The expected list is the stored one with the client parts of the TessaroWG and WireGuard
    // entries taken out. The SFTP entry keeps its port, user name and password, which belong to
    // the service and not to a client.
    QJsonArray expected = officeContainers();
    expected[0] = containerEntry(Container::Twg);
    expected[2] = containerEntry(Container::WireGuard);
    QCOMPARE(server.value(QStringLiteral("containers")).toArray(), expected);

    // The codes carry the key's compressed bytes; no server was asked.
    QCOMPARE(result.qrCodes, QrCodeHelper::generateQrCodeSeries(VpnKey::decodeKeyText(result.config)));
    // Two empty lists would pass the comparison above, so the series is also checked for content.
    QVERIFY(!result.qrCodes.isEmpty());
    QCOMPARE(m_fixture.script.configuratorsMade, 0);
}

void TestExportController::connectionKey()
{
    const QString serverId = addOfficeServer();
    m_fixture.script.clientText = QStringLiteral("[Interface]\nDNS = $PRIMARY_DNS\n");
    m_fixture.script.clientId = QStringLiteral("wg-new-client");
    QSignalSpy appended(&m_fixture.controller, &ExportController::appendClientRequested);

    const ExportResult result = m_fixture.controller.generateConnectionConfig(serverId, Container::WireGuard, kName);
    QCOMPARE(result.errorCode, ErrorCode::NoError);
    QCOMPARE(appended.size(), 1);
    QCOMPARE(appended.first(),
             (QVariantList{serverId, "wg-new-client", kName, QVariant::fromValue(DockerContainer(Container::WireGuard))}));

    // One container with the new client (placeholders kept: the receiving
    // client fills them), no credentials, the server's DNS pair.
    const QJsonObject server = keyServer(result.config);
    // The whole object is compared, so a stray userName, password or port, or a second container,
    // would fail the test. The default container is the exported one.
    QJsonObject expected = object(R"({"description": "Office", "hostName": "203.0.113.5",
        "defaultContainer": "tessaro-wireguard", "dns1": "9.9.9.9", "dns2": "149.112.112.112"})");
    expected.insert(QStringLiteral("containers"),
                    QJsonArray{containerEntry(Container::WireGuard,
                                              object(R"({"config": "[Interface]\nDNS = $PRIMARY_DNS\n",
                                                          "clientId": "wg-new-client"})"))});
    QCOMPARE(server, expected);
    // Without credentials the key is recognised as a server of type SelfHostedUser, although it
    // came from one stored as SelfHostedAdmin.
    QCOMPARE(ApiUtils::getConfigType(server), ServerConfigType::SelfHostedUser);
    QCOMPARE(result.qrCodes, QrCodeHelper::generateQrCodeSeries(VpnKey::decodeKeyText(result.config)));

    // The issuing used the stored config of the container.
    QCOMPARE(m_fixture.script.calls.size(), 1);
    // The configurator received the stored config with the admin's client id, while the key above
    // carries the newly issued "wg-new-client". The new client therefore replaces the old one
    // after the issuing.
    QCOMPARE(m_fixture.script.calls.first().config.getClientId(), QStringLiteral("wg-admin"));
}

void TestExportController::connectionKeyDns()
{
    // A server without DNS of its own: the application's pair, or the
    // server's private resolver when it runs one and the setting prefers it.
    QJsonObject server = adminServer(QJsonArray{containerEntry(Container::Twg2), containerEntry(Container::Dns)},
                                     QStringLiteral("tessaro-twg2"));
    // Two ways of having no usable DNS are covered at once: dns1 is missing and dns2 holds text
    // that is no address. Both have to fall back.
    server.remove(QStringLiteral("dns1"));
    server.insert(QStringLiteral("dns2"), QStringLiteral("not an address"));
    const QString serverId = m_fixture.addServer(server, ServerConfigType::SelfHostedAdmin);
    m_fixture.script.clientText = QStringLiteral("[Interface]\nDNS = $PRIMARY_DNS, $SECONDARY_DNS\n");

    QJsonObject key = keyServer(m_fixture.controller.generateConnectionConfig(serverId, Container::Twg2, kName).config);
    // The server does have a DNS container, but the setting is still off, so both values come from
    // the application.
    QCOMPARE(key.value(QStringLiteral("dns1")).toString(), QStringLiteral("1.1.1.1"));
    QCOMPARE(key.value(QStringLiteral("dns2")).toString(), QStringLiteral("1.0.0.1"));

    m_fixture.appSettings.setUseTessaroDns(true);
    key = keyServer(m_fixture.controller.generateConnectionConfig(serverId, Container::Twg2, kName).config);
    QCOMPARE(key.value(QStringLiteral("dns1")).toString(), QStringLiteral("172.29.172.254"));
    QCOMPARE(key.value(QStringLiteral("dns2")).toString(), QStringLiteral("1.0.0.1"));
    const ExportResult twg = m_fixture.controller.generateTwgConfig(serverId, Container::Twg2, kName);
    // The native text gets the same mixed pair written into its placeholders, where a connection
    // key would keep them.
    QCOMPARE(twg.config, QStringLiteral("[Interface]\nDNS = 172.29.172.254, 1.0.0.1\n\n"));
}

void TestExportController::connectionKeyForServiceContainer()
{
    const QString serverId = addOfficeServer();
    QSignalSpy appended(&m_fixture.controller, &ExportController::appendClientRequested);

    const ExportResult result = m_fixture.controller.generateConnectionConfig(serverId, Container::Sftp, kName);
    QCOMPARE(result.errorCode, ErrorCode::NoError);
    const QJsonObject server = keyServer(result.config);
    // The entry passes into the key as stored, since there is no client to add to it.
    QCOMPARE(server.value(QStringLiteral("containers")).toArray(), QJsonArray{officeContainers().at(4)});
    QCOMPARE(server.value(QStringLiteral("defaultContainer")).toString(), QStringLiteral("tessaro-sftp"));
    // This looks at the server level only, where the password would be the login of the server;
    // the SFTP entry still has a password of its own.
    QVERIFY(!server.contains(QStringLiteral("password")));
    QCOMPARE(m_fixture.script.configuratorsMade, 0);
    QCOMPARE(appended.size(), 0);
}

void TestExportController::errors_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<DockerContainer>("container");
    QTest::addColumn<QString>("server"); // "unknown", "user", "no host", "office"
    QTest::addColumn<int>("configuratorError");
    QTest::addColumn<bool>("noConfigurator");
    QTest::addColumn<int>("errorCode");

    // "full" has to stay first: the loop over the configurator's errors uses mid(1) to skip it,
    // because a full-access key is made without a configurator and could not fail that way.
    const QStringList all{"full", "connection", "openvpn", "wireguard", "twg", "xray"};
    for (const QString &kind : all) {
        QTest::addRow("%s, unknown server", qPrintable(kind))
            << kind << DockerContainer(Container::Twg2) << "unknown" << 0 << false << 101;
        // Shared without credentials: not a server of this user's to export.
        QTest::addRow("%s, server without credentials", qPrintable(kind))
            << kind << DockerContainer(Container::Twg2) << "user" << 0 << false << 101;
    }
    // Credentials without a host: nothing can be issued, but the full-access
    // key needs no connection.
    for (const QString &kind : all) {
        QTest::addRow("%s, no host", qPrintable(kind))
            << kind << DockerContainer(Container::Twg2) << "no host" << 0 << false
            << (kind == QLatin1String("full") ? 0 : 101);
    }
    // The configurator's errors come back unchanged, with nothing else.
    for (const QString &kind : all.mid(1)) {
        QTest::addRow("%s, configurator fails", qPrintable(kind))
            << kind << DockerContainer(Container::Twg2) << "office" << int(ErrorCode::ServerCheckFailed) << false
            << int(ErrorCode::ServerCheckFailed);
        QTest::addRow("%s, no configurator", qPrintable(kind))
            << kind << DockerContainer(Container::Twg2) << "office" << 0 << true << 101;
    }
    // The office server does have a WireGuard container, so the refusal comes from the kind of
    // container and not from a missing entry.
    QTest::newRow("tessarowg export of a WireGuard container")
        << "twg" << DockerContainer(Container::WireGuard) << "office" << 0 << false << 101;
}

void TestExportController::errors()
{
    QFETCH(QString, kind);
    QFETCH(DockerContainer, container);
    QFETCH(QString, server);
    QFETCH(int, configuratorError);
    QFETCH(bool, noConfigurator);
    QFETCH(int, errorCode);

    // Rows with "unknown" match no branch below and keep this id, which is not in the store.
    QString serverId = QStringLiteral("no such server");
    if (server == QLatin1String("office")) {
        serverId = addOfficeServer();
    } else if (server == QLatin1String("user")) {
        QJsonObject json = adminServer(officeContainers(), QStringLiteral("tessaro-wireguard"));
        json.remove(QStringLiteral("password"));
        serverId = m_fixture.addServer(json, ServerConfigType::SelfHostedUser);
    } else if (server == QLatin1String("no host")) {
        QJsonObject json = adminServer(officeContainers(), QStringLiteral("tessaro-wireguard"));
        json.remove(QStringLiteral("hostName"));
        serverId = m_fixture.addServer(json, ServerConfigType::SelfHostedAdmin);
    }
    // An empty id would mean that the fixture could not store the server, and the expected error
    // might then appear for the wrong reason.
    QVERIFY(!serverId.isEmpty());
    m_fixture.script.error = ErrorCode(configuratorError);
    // Even the failing rows get a usable text and client id, so anything that slipped into the
    // result or a signal despite the error would be noticed.
    m_fixture.script.clientText = QStringLiteral("[Interface]\n");
    m_fixture.script.clientId = QStringLiteral("id");
    m_fixture.noConfigurator = noConfigurator;
    QSignalSpy appended(&m_fixture.controller, &ExportController::appendClientRequested);

    const ExportResult result = run(kind, serverId, container);
    QCOMPARE(int(result.errorCode), errorCode);
    // The one row with code 0 is the full-access export without a host; its content is not
    // examined here.
    if (errorCode != 0) {
        QVERIFY(result.config.isEmpty());
        QVERIFY(result.nativeConfigString.isEmpty());
        QVERIFY(result.qrCodes.isEmpty());
        QCOMPARE(appended.size(), 0);
    }
    // Faults in the server data have to be found before a configurator is made. The office rows
    // are left out because their errors can arise after that point.
    if (server != QLatin1String("office"))
        QCOMPARE(m_fixture.script.configuratorsMade, 0);
}

void TestExportController::clientManagementRequests()
{
    ExportController &controller = m_fixture.controller;
    QSignalSpy update(&controller, &ExportController::updateClientsRequested);
    QSignalSpy revoke(&controller, &ExportController::revokeClientRequested);
    QSignalSpy rename(&controller, &ExportController::renameClientRequested);

    // The ids s1 to s3 belong to no stored server, so the requests are passed on without a lookup.
    // The container comes in as an int and leaves in the signal as a DockerContainer.
    controller.updateClientManagementModel(QStringLiteral("s1"), int(Container::WireGuard));
    controller.revokeConfig(3, QStringLiteral("s2"), int(Container::OpenVpn));
    controller.renameClient(4, QStringLiteral("Laptop"), QStringLiteral("s3"), int(Container::Xray));

    QCOMPARE(update.size(), 1);
    QCOMPARE(update.first(), (QVariantList{"s1", QVariant::fromValue(DockerContainer(Container::WireGuard))}));
    QCOMPARE(revoke.size(), 1);
    // The argument order changes on the way: revokeConfig() takes the number 3 before the server
    // id, while the signal has the server first.
    QCOMPARE(revoke.first(), (QVariantList{"s2", 3, QVariant::fromValue(DockerContainer(Container::OpenVpn))}));
    QCOMPARE(rename.size(), 1);
    // renameClient() takes number, name and server, and the signal delivers server, number and
    // name. A different number and id for each request keeps a swap from going unseen.
    QCOMPARE(rename.first(),
             (QVariantList{"s3", 4, "Laptop", QVariant::fromValue(DockerContainer(Container::Xray))}));
}

// The class with Q_OBJECT is defined in this source file and not in a header, so its moc output
// has to be included after it.
QTEST_MAIN(TestExportController)
#include "tst_exportcontroller.moc"
