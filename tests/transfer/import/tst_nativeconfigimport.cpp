// The native config parsers over real-looking files and their edge cases,
// the post-processing of imported servers (fixed MTU, the warning about
// OpenVPN script directives, the switch of a plain WireGuard config to
// obfuscated traffic), and the import into the servers repository with its
// signals.

#include "importfixtures.h"

#include "core/configs/apiv2serverconfig.h"
#include "core/configs/serverconfig.h"
#include "transfer/import/nativeconfigparsers.h"

#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>

using namespace importfixtures;
using tessaro::ConfigType;
using tessaro::ErrorCode;
using tessaro::ServerConfigType;

// Feeds config texts and server objects to the import code and compares the results exactly, down
// to single JSON members and HTML escapes. Text goes through the extract functions, which give a
// server object with a containers list whose client part is itself JSON text inside the string
// last_config. The post-processing steps then take such a server object, and importConfig stores
// one in the repository and reports through signals. Functions ending in _data fill the rows for
// the test of the same name. The tests share one fixture, so the repository is emptied before each
// run, which lets them check absolute server counts.
class TestNativeConfigImport : public QObject
{
    Q_OBJECT

private slots:
    void init();

    void openVpnFixture();
    void openVpnWithoutDangerousLines();
    void wireGuardFixtures_data();
    void wireGuardFixtures();
    void wireGuardEdgeCases_data();
    void wireGuardEdgeCases();
    void xrayParser();
    void configDefaults();
    void obfuscationForPlainWireGuard();

    void importServers_data();
    void importServers();
    void gatewayConfigAddedOnce();

private:
    // Built once for the whole test object, so the controller and repository outlive the single
    // tests; whatever one test stores stays there until init clears it.
    ControllerFixture m_fixture{QStringLiteral("native-import")};
};

namespace {

// The trailing blank belongs to the expected text: the comparisons are exact, and the list of
// suspicious lines, when there is one, is appended directly after it.
const QString kWarning =
    QStringLiteral("This configuration contains OpenVPN settings. Such configurations can contain malicious scripts, "
                   "so add it only if you fully trust its provider. ");

// A minimal WireGuard config with extra lines.
QString wireGuardText(const QString &extraInterface, const QString &endpoint = QStringLiteral("192.0.2.1:443"))
{
    // The extra text lands at the end of the Interface section, and the newline before the Peer
    // header closes it, so callers can pass a last line without its own newline.
    return QStringLiteral("[Interface]\nPrivateKey = priv\nAddress = 10.0.0.2/32\n") + extraInterface +
           QStringLiteral("\n[Peer]\nPublicKey = pub\nAllowedIPs = 0.0.0.0/0\nEndpoint = ") + endpoint +
           QStringLiteral("\n");
}

} // namespace

// Qt Test calls this before every test function and again before every data row, so rows cannot
// see servers stored by earlier ones.
void TestNativeConfigImport::init()
{
    m_fixture.servers().clearServers();
}

void TestNativeConfigImport::openVpnFixture()
{
    const QString text = readFixture(QStringLiteral("client.ovpn"));
    const QJsonObject server = m_fixture.controller.extractOpenVpnConfig(text);
    QCOMPARE(server, openVpnServer(QStringLiteral("Server")));
    // The client part is the indented JSON text of {"config": <file>}.
    const QString lastConfig = server.value(QStringLiteral("containers"))
                                   .toArray()
                                   .at(0)
                                   .toObject()
                                   .value(QStringLiteral("openvpn"))
                                   .toObject()
                                   .value(QStringLiteral("last_config"))
                                   .toString();
    // The doubled backslashes stand for JSON escapes: the line breaks of the file stay inside one
    // string member, while the real newline and four blanks come from the indented JSON layout.
    QVERIFY(lastConfig.startsWith(QStringLiteral("{\n    \"config\": \"client\\ndev tun\\n")));

    QString warning;
    ImportController::buildMaliciousWarningText(server, warning);
    // The expected list fixes several rules at once: the upper-case DOWN is matched too, the tab
    // after it is kept, and quotes, angle brackets and ampersands of a line are escaped, so a
    // config cannot put its own markup into the warning.
    QCOMPARE(warning,
             kWarning + QStringLiteral("<br>In the imported configuration, potentially dangerous lines were found:"
                                       "<br><i>script-security 2</i>"
                                       "<br><i>up /etc/openvpn/update-resolv-conf</i>"
                                       "<br><i>DOWN\t/etc/openvpn/down.sh</i>"
                                       "<br><i>route-up &quot;/bin/sh -c 'echo &lt;b&gt;owned&lt;/b&gt; &amp; rm -rf "
                                       "~'&quot;</i>"
                                       "<br><i>client-connect /usr/local/bin/connect.sh</i>"));
}

void TestNativeConfigImport::openVpnWithoutDangerousLines()
{
    // The option up-delay begins like the script directive up but must not be reported, so
    // directives have to be matched as whole words. The remote line has no port and still supplies
    // the host name.
    QJsonObject server =
        m_fixture.controller.extractOpenVpnConfig(QStringLiteral("client\ndev tun\nremote 192.0.2.9\nup-delay\n"));
    QCOMPARE(server.value(QStringLiteral("hostName")).toString(), QStringLiteral("192.0.2.9"));
    // The text names no DNS server, so the member has to be missing altogether, not present with
    // an empty value.
    QVERIFY(!server.contains(QStringLiteral("dns1")));
    QString warning;
    ImportController::buildMaliciousWarningText(server, warning);
    // Without a suspicious line the general warning stands alone, with no heading for an empty
    // list.
    QCOMPARE(warning, kWarning);

    // Not an OpenVPN config after all: still a server, without a host.
    server = m_fixture.controller.extractOpenVpnConfig(QStringLiteral("nothing"));
    QCOMPARE(server.value(QStringLiteral("hostName")).toString(), QString());
    QCOMPARE(server.value(QStringLiteral("containers")).toArray().size(), 1);

    // Other kinds leave the text alone.
    warning = QStringLiteral("untouched");
    // The text passed in already has content, so a function that cleared or overwrote it for a
    // WireGuard server would be caught.
    ImportController::buildMaliciousWarningText(plainWireGuardServer(QStringLiteral("x")), warning);
    QCOMPARE(warning, QStringLiteral("untouched"));
}

void TestNativeConfigImport::wireGuardFixtures_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<int>("type");
    QTest::addColumn<QJsonObject>("expected");
    QTest::newRow("wireguard") << QStringLiteral("plain.conf") << int(ConfigType::WireGuard)
                               << plainWireGuardServer(QStringLiteral("Server"));
    QTest::newRow("tessarowg") << QStringLiteral("tessarowg.conf") << int(ConfigType::Twg)
                               << tessaroWgServer(QStringLiteral("Server"));
}

void TestNativeConfigImport::wireGuardFixtures()
{
    QFETCH(QString, file);
    QFETCH(int, type);
    QFETCH(QJsonObject, expected);
    // Starts as Invalid so that a parser which never writes its output parameter fails the type
    // check below.
    ConfigType parsedType = ConfigType::Invalid;
    const QJsonObject server = m_fixture.controller.extractWireGuardConfig(readFixture(file), parsedType);
    QCOMPARE(int(parsedType), type);
    // The client part is compared before the whole object, so a mismatch there is reported on its
    // own and not lost in the larger comparison.
    QCOMPARE(clientPart(server, type == int(ConfigType::Twg) ? QStringLiteral("twg") : QStringLiteral("wireguard")),
             clientPart(expected, type == int(ConfigType::Twg) ? QStringLiteral("twg") : QStringLiteral("wireguard")));
    QCOMPARE(server, expected);
}

void TestNativeConfigImport::wireGuardEdgeCases_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("parsed");
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("version");          // "protocol_version" of the section, "-" when absent
    QTest::addColumn<QJsonObject>("clientValues"); // members the client part must hold
    QTest::addColumn<QJsonObject>("serverValues"); // members the server object must hold ("-": absent)

    // The nine values that together turn a WireGuard config into the Twg type; the rows below drop
    // the first or add to them.
    const QString nine =
        QStringLiteral("Jc = 4\nJmin = 10\nJmax = 50\nS1 = 1\nS2 = 2\nH1 = 5\nH2 = 6\nH3 = 7\nH4 = 8\n");
    const int wg = int(ConfigType::WireGuard);
    const int twg = int(ConfigType::Twg);

    // Only PrivateKey lacks the blanks around its equals sign. The line is then not recognised,
    // the key counts as missing and no server results. In rows that do not parse, the type and
    // version columns are placeholders, since the test returns before reading them.
    QTest::newRow("equals sign without blanks")
        << QStringLiteral("[Interface]\nPrivateKey=priv\nAddress = 10.0.0.2\n[Peer]\nPublicKey = pub\n"
                          "Endpoint = 192.0.2.1:1\n")
        << false << wg << QString() << QJsonObject() << QJsonObject();
    // Splitting the line gives three pieces where two are expected, so it is skipped and the MTU
    // falls back to the default 1376.
    QTest::newRow("two separators in a line are ignored")
        << wireGuardText(QStringLiteral("MTU = 1 = 2")) << true << wg << QStringLiteral("-")
        << object(R"({"mtu": "1376"})") << QJsonObject();
    QTest::newRow("no endpoint") << QStringLiteral("[Interface]\nPrivateKey = p\nAddress = a\n[Peer]\nPublicKey = k\n")
                                 << false << wg << QString() << QJsonObject() << QJsonObject();
    // An empty host is refused, whereas the next row shows that a missing port is filled in with
    // 51820.
    QTest::newRow("endpoint without host") << wireGuardText(QString(), QStringLiteral(":51820")) << false << wg
                                           << QString() << QJsonObject() << QJsonObject();
    QTest::newRow("endpoint without port")
        << wireGuardText(QString(), QStringLiteral("vpn.example.org")) << true << wg << QStringLiteral("-")
        << object(R"({"port": 51820, "hostName": "vpn.example.org"})") << object(R"({"hostName": "vpn.example.org"})");
    // A missing AllowedIPs line is accepted and gives a list holding one empty string, not an
    // empty list.
    QTest::newRow("no allowed ips")
        << QStringLiteral("[Interface]\nPrivateKey = p\nAddress = a\n[Peer]\nPublicKey = k\nEndpoint = h:1\n") << true
        << wg << QStringLiteral("-") << object(R"({"allowed_ips": [""]})") << QJsonObject();
    // The list is split at a comma followed by a blank, so without the blank both ranges remain
    // one element.
    QTest::newRow("allowed ips without blank after comma")
        << wireGuardText(QString()).replace(QStringLiteral("0.0.0.0/0"), QStringLiteral("0.0.0.0/0,::/0")) << true << wg
        << QStringLiteral("-") << object(R"({"allowed_ips": ["0.0.0.0/0,::/0"]})") << QJsonObject();
    // A single address sets neither member: dns1 and dns2 come as a pair or not at all.
    QTest::newRow("one dns address") << wireGuardText(QStringLiteral("DNS = 1.1.1.1")) << true << wg
                                     << QStringLiteral("-") << QJsonObject() << object(R"({"dns1": "-", "dns2": "-"})");
    QTest::newRow("three dns addresses") << wireGuardText(QStringLiteral("DNS = 1.1.1.1, 8.8.8.8, 9.9.9.9")) << true
                                         << wg << QStringLiteral("-") << QJsonObject()
                                         << object(R"({"dns1": "1.1.1.1", "dns2": "9.9.9.9"})");
    QTest::newRow("preshared key, old spelling")
        << wireGuardText(QStringLiteral("PreSharedKey = old")) << true << wg << QStringLiteral("-")
        << object(R"({"psk_key": "old"})") << QJsonObject();
    // Cuts the text after its first newline, which removes the Jc line. With eight values left the
    // config is still plain WireGuard.
    QTest::newRow("eight of nine values") << wireGuardText(nine.mid(nine.indexOf(u'\n') + 1)) << true << wg
                                          << QStringLiteral("-") << QJsonObject() << QJsonObject();
    QTest::newRow("nine values: no version") << wireGuardText(nine) << true << twg << QStringLiteral("-")
                                             << object(R"({"Jc": "4", "H4": "8", "mtu": "1376"})") << QJsonObject();
    // S3 alone is kept in the client part but does not raise the version; that takes S4 as well.
    QTest::newRow("S3 without S4: no version") << wireGuardText(nine + QStringLiteral("S3 = 3")) << true << twg
                                               << QStringLiteral("-") << object(R"({"S3": "3"})") << QJsonObject();
    QTest::newRow("I1 only: 1.5") << wireGuardText(nine + QStringLiteral("I1 = <b 0x00>")) << true << twg
                                  << QStringLiteral("1.5") << object(R"({"I1": "<b 0x00>"})") << QJsonObject();
    QTest::newRow("S3 and S4: 2") << wireGuardText(nine + QStringLiteral("S3 = 3\nS4 = 4\nI2 = <t>")) << true << twg
                                  << QStringLiteral("2") << object(R"({"S3": "3", "S4": "4", "I2": "<t>"})")
                                  << QJsonObject();
}

void TestNativeConfigImport::wireGuardEdgeCases()
{
    QFETCH(QString, text);
    QFETCH(bool, parsed);
    QFETCH(int, type);
    QFETCH(QString, version);
    QFETCH(QJsonObject, clientValues);
    QFETCH(QJsonObject, serverValues);

    ConfigType parsedType = ConfigType::Invalid;
    const QJsonObject server = m_fixture.controller.extractWireGuardConfig(text, parsedType);
    // An empty object is how the parser reports failure, so emptiness is compared with the
    // expected outcome before anything else is read.
    QCOMPARE(!server.isEmpty(), parsed);
    if (!parsed)
        return;
    QCOMPARE(int(parsedType), type);
    const QString protocolKey = type == int(ConfigType::Twg) ? QStringLiteral("twg") : QStringLiteral("wireguard");
    const QJsonObject section =
        server.value(QStringLiteral("containers")).toArray().at(0).toObject().value(protocolKey).toObject();
    // The default passed to toString is returned for an absent member, which lets the marker "-"
    // in the table stand for no version.
    QCOMPARE(section.value(QStringLiteral("protocol_version")).toString(QStringLiteral("-")), version);
    const QJsonObject client = clientPart(server, protocolKey);
    // The port is kept twice, as text in the section and as a number in the client part, and the
    // two must agree. For an endpoint without a port that is "51820" against 51820.
    QCOMPARE(section.value(QStringLiteral("port")).toString(), QString::number(client.value("port").toInt()));
    // Only the members listed in the row are compared, so an empty object in the table checks
    // nothing here.
    for (auto it = clientValues.begin(); it != clientValues.end(); ++it)
        QCOMPARE(client.value(it.key()), it.value());
    for (auto it = serverValues.begin(); it != serverValues.end(); ++it) {
        if (it.value() == QStringLiteral("-"))
            QVERIFY2(!server.contains(it.key()), qPrintable(it.key()));
        else
            QCOMPARE(server.value(it.key()), it.value());
    }
}

void TestNativeConfigImport::xrayParser()
{
    const QString json = QStringLiteral(R"({"outbounds": [{"protocol": "shadowsocks", "settings": {"servers": )"
                                        R"([{"address": "ss.example", "port": 8388}]}}], "inbounds": []})");
    // The address sits in the servers list of the outbound's settings here, while the later case
    // has it under vnext; both must be found. The description comes from the name passed in.
    QJsonObject server = m_fixture.controller.extractXrayConfig(json, ConfigType::ShadowSocks, QStringLiteral("My SS"));
    QCOMPARE(server, nativeServer(QStringLiteral("tessaro-ssxray"), QStringLiteral("ssxray"), QJsonObject(),
                                  object(json.toUtf8().constData()),
                                  QJsonObject{{QStringLiteral("hostName"), QStringLiteral("ss.example")},
                                              {QStringLiteral("description"), QStringLiteral("My SS")}}));

    // Text that is no JSON object gives no server (the import refuses it).
    QVERIFY(m_fixture.controller.extractXrayConfig(QStringLiteral("not json"), ConfigType::Xray, QString()).isEmpty());

    // A parsed config (a share link's) gives the server its compact text
    // gives: the same address (the first non-empty string "address" the text
    // lists, not an earlier list or empty one), the same removals.
    const QJsonObject parsed = object(R"({"outbounds": [{"settings": {"vnext": [{"address": ["not", "this"]},)"
                                      R"( {"address": ""}, {"address": "vless.example", "port": 443}]}}],)"
                                      R"( "inbounds": [{"port": 1080, "protocol": "http"}], "log": {"access": "x"}})");
    // Each call fills its own result, so the removals made on the text path and on the object path
    // can be compared separately from the servers.
    ShareLinks::XrayFilterResult fromText;
    ShareLinks::XrayFilterResult fromObject;
    const QJsonObject textServer = NativeConfigParsers::extractXrayConfig(
        QString::fromUtf8(QJsonDocument(parsed).toJson(QJsonDocument::Compact)), ConfigType::Xray,
        QStringLiteral("Link"), &fromText);
    const QJsonObject objectServer =
        NativeConfigParsers::extractXrayConfig(parsed, ConfigType::Xray, QStringLiteral("Link"), &fromObject);
    QCOMPARE(objectServer, textServer);
    QCOMPARE(objectServer.value(QStringLiteral("hostName")).toString(), QStringLiteral("vless.example"));
    QCOMPARE(fromObject.texts(), fromText.texts());
    // Without this, two empty results would also compare equal and the check above would prove
    // nothing.
    QVERIFY(!fromObject.isEmpty());
}

void TestNativeConfigImport::configDefaults()
{
    // The client part goes in as JSON text in a string, as the parsers produce it, and not as a
    // nested object; an empty string therefore models a container without client settings.
    const auto wgContainer = [](const QString &key, const QString &protocol, const QString &lastConfig) {
        return QJsonObject{{QStringLiteral("container"), key},
                           {protocol, QJsonObject{{QStringLiteral("last_config"), lastConfig}}}};
    };
    const QString mtu1280 = QStringLiteral(R"({"mtu": "1280", "config": "c"})");
    // Entries 2 and 4 are identical, so a different outcome for them can only come from the empty
    // client part at index 3. Entry 0 checks that OpenVPN is passed over without ending the walk.
    QJsonObject server{
        {QStringLiteral("containers"),
         QJsonArray{wgContainer(QStringLiteral("tessaro-openvpn"), QStringLiteral("openvpn"), mtu1280),
                    wgContainer(QStringLiteral("tessaro-twg2"), QStringLiteral("twg"), mtu1280),
                    wgContainer(QStringLiteral("tessaro-wireguard"), QStringLiteral("wireguard"), mtu1280),
                    wgContainer(QStringLiteral("tessaro-twg"), QStringLiteral("twg"), QString()),
                    wgContainer(QStringLiteral("tessaro-wireguard"), QStringLiteral("wireguard"), mtu1280)}}};
    ImportController::applyConfigDefaults(server);
    const QJsonArray containers = server.value(QStringLiteral("containers")).toArray();
    // Reads the MTU by parsing the text in last_config again, because that string is what the
    // defaults have to rewrite.
    const auto mtuOf = [&](int i, const QString &protocol) {
        const QString text =
            containers.at(i).toObject().value(protocol).toObject().value(QStringLiteral("last_config")).toString();
        return QJsonDocument::fromJson(text.toUtf8()).object().value(QStringLiteral("mtu")).toString();
    };
    QCOMPARE(mtuOf(0, QStringLiteral("openvpn")), QStringLiteral("1280"));
    QCOMPARE(mtuOf(1, QStringLiteral("twg")), QStringLiteral("1376"));
    QCOMPARE(mtuOf(2, QStringLiteral("wireguard")), QStringLiteral("1376"));
    // An empty client part ends the walk: what follows stays as it was.
    QCOMPARE(mtuOf(4, QStringLiteral("wireguard")), QStringLiteral("1280"));
}

void TestNativeConfigImport::obfuscationForPlainWireGuard()
{
    const QJsonObject plain = plainWireGuardServer(QStringLiteral("Server"));
    const QJsonObject processed = ImportController::processNativeWireGuardConfig(plain);
    const QJsonObject client = clientPart(processed, QStringLiteral("wireguard"));

    const int jc = client.value(QStringLiteral("Jc")).toString().toInt();
    // The count is not fixed, so only its range of 4 to 6 can be checked; the other values are
    // compared exactly below.
    QVERIFY(jc >= 4 && jc <= 6);
    const QJsonObject fixed = object(R"({"Jmin": "10", "Jmax": "50", "S1": "0", "S2": "0", "S3": "0", "S4": "0",
                                         "H1": "1", "H2": "2", "H3": "3", "H4": "4", "isObfuscationEnabled": true})");
    for (auto it = fixed.begin(); it != fixed.end(); ++it)
        QCOMPARE(client.value(it.key()), it.value());
    // Everything else of the client part is kept.
    QJsonObject rest = client;
    // Takes out what the processing added, I1 included. The remainder must equal the untouched
    // client part, so a lost, changed or unexpected extra member fails the comparison.
    for (const char *key :
         {"Jc", "Jmin", "Jmax", "S1", "S2", "S3", "S4", "H1", "H2", "H3", "H4", "I1", "isObfuscationEnabled"})
        rest.remove(QLatin1String(key));
    QCOMPARE(rest, clientPart(plain, QStringLiteral("wireguard")));

    // I1: two random bytes, then 42 fixed ones: a DNS answer with one
    // question of type A, class IN, and one answer.
    static const QRegularExpression form(QStringLiteral("^<r 2><b 0x([0-9a-f]{84})>$"));
    // The 84 hex digits are the 42 fixed bytes. The two random bytes in front take the place of
    // the DNS transaction id, so offset 0 of the decoded bytes is the flags field, not the id.
    const QRegularExpressionMatch match = form.match(client.value(QStringLiteral("I1")).toString());
    QVERIFY(match.hasMatch());
    const QByteArray dns = QByteArray::fromHex(match.captured(1).toLatin1());
    QVERIFY(quint8(dns.at(0)) & 0x80);                                // a response
    // Four counts of two bytes each follow the flags: one question, one answer, no authority and
    // no additional records.
    QCOMPARE(dns.mid(2, 8), QByteArray::fromHex("0001000100000000")); // one question, one answer
    // The question name starts at offset 10 and ends with a zero byte. The search gives -1 if
    // there is none and 10 for an empty name, and the next check rules out both before the offset
    // is used.
    const qsizetype nameEnd = dns.indexOf('\0', 10);
    QVERIFY(nameEnd > 10);
    QCOMPARE(dns.mid(nameEnd + 1, 4), QByteArray::fromHex("00010001")); // A, IN
    QCOMPARE(dns.size() - (nameEnd + 5), 16); // pointer, type, class, TTL, length, IPv4 address
    // The answer begins five bytes after nameEnd, past the zero byte, type and class. With 42
    // bytes in all and a 16-byte answer, nameEnd is 21 and the answer starts at 26; skipping the
    // two-byte name pointer leads to its type and class at 28.
    QCOMPARE(dns.mid(nameEnd + 5 + 2, 4), QByteArray::fromHex("00010001"));
    // Pointer, type, class and TTL take ten bytes, so the data length is at offset 36; its value 4
    // is the size of an IPv4 address.
    QCOMPARE(dns.mid(nameEnd + 5 + 10, 2), QByteArray::fromHex("0004"));

    const QJsonObject section = processed.value(QStringLiteral("containers"))
                                    .toArray()
                                    .at(0)
                                    .toObject()
                                    .value(QStringLiteral("wireguard"))
                                    .toObject();
    // Although I1 is now set, the section gets no version and stays under the wireguard key,
    // unlike a parsed Twg config, where I1 leads to 1.5.
    QVERIFY(!section.contains(QStringLiteral("protocol_version")));

    // The stored record keeps every value.
    const tessaro::NativeServerConfig record = tessaro::NativeServerConfig::fromJson(processed);
    // Going through the typed record and back to JSON must give the same client part, so a value
    // the record type does not carry would show up as a difference.
    const tessaro::ContainerConfig container = record.containers.value(tessaro::ContainerEnumNS::WireGuard);
    const auto *wireGuard = container.getWireGuardProtocolConfig();
    QVERIFY(wireGuard && wireGuard->clientConfig);
    QCOMPARE(wireGuard->clientConfig->toJson(), client);
}

void TestNativeConfigImport::importServers_data()
{
    QTest::addColumn<QJsonObject>("server");
    QTest::addColumn<int>("error"); // -1: importFinished
    QTest::addColumn<int>("kind");

    // Negative so that the test can tell success from an error code by its sign alone.
    const int finished = -1;
    const int invalid = int(ErrorCode::ImportInvalidConfigError);
    QTest::newRow("openvpn") << openVpnServer(QStringLiteral("Server")) << finished << int(ServerConfigType::Native);
    QTest::newRow("wireguard") << plainWireGuardServer(QStringLiteral("Server")) << finished
                               << int(ServerConfigType::Native);
    QTest::newRow("tessarowg") << tessaroWgServer(QStringLiteral("Server")) << finished
                               << int(ServerConfigType::Native);
    QTest::newRow("own server with credentials")
        << object(R"({"hostName": "203.0.113.4", "userName": "root", "password": "pw", "port": 22})") << finished
        << int(ServerConfigType::SelfHostedAdmin);
    // With no user name or password, the containers member is enough to make this a shared server,
    // even when its list is empty.
    QTest::newRow("shared own server") << object(R"({"hostName": "203.0.113.4", "containers": []})") << finished
                                       << int(ServerConfigType::SelfHostedUser);
    QTest::newRow("credentials with port 0")
        << object(R"({"hostName": "203.0.113.4", "userName": "root", "password": "pw", "port": 0})") << invalid << 0;
    // The port has to be a JSON number: the text "22" is refused in the same way as port 0.
    QTest::newRow("credentials with port as text")
        << object(R"({"hostName": "203.0.113.4", "userName": "root", "password": "pw", "port": "22"})") << invalid << 0;
    QTest::newRow("nothing") << QJsonObject() << invalid << 0;
}

void TestNativeConfigImport::importServers()
{
    QFETCH(QJsonObject, server);
    QFETCH(int, error);
    QFETCH(int, kind);

    // A spy records only what is emitted after its construction, so all three have to exist before
    // importConfig is called. The counts are read straight afterwards, without waiting, so the
    // signals must arrive during the call.
    QSignalSpy finished(&m_fixture.controller, &ImportController::importFinished);
    QSignalSpy failed(&m_fixture.controller, &ImportController::importErrorOccurred);
    QSignalSpy added(&m_fixture.servers(), &SecureServersRepository::serverAdded);
    m_fixture.controller.importConfig(server);

    if (error >= 0) {
        QCOMPARE(finished.count(), 0);
        QCOMPARE(failed.count(), 1);
        QCOMPARE(failed.at(0).at(0).value<ErrorCode>(), ErrorCode(error));
        // The second argument is false for an invalid config; the duplicate import in
        // gatewayConfigAddedOnce expects true.
        QCOMPARE(failed.at(0).at(1).toBool(), false);
        // A refused config must leave nothing behind in the repository.
        QCOMPARE(m_fixture.servers().serversCount(), 0);
        return;
    }
    QCOMPARE(failed.count(), 0);
    QCOMPARE(finished.count(), 1);
    QCOMPARE(added.count(), 1);
    const QString id = added.at(0).at(0).toString();
    QCOMPARE(int(m_fixture.servers().serverKind(id)), kind);
    // Native servers are also compared in full with the record built from the input; for the other
    // kinds the check ends at the kind.
    if (kind == int(ServerConfigType::Native))
        QCOMPARE(*m_fixture.servers().nativeServerConfig(id), tessaro::NativeServerConfig::fromJson(server));
}

void TestNativeConfigImport::gatewayConfigAddedOnce()
{
    const QJsonObject gateway = object(R"({"config_version": 2, "name": "Free", "description": "Free service",
        "api_config": {"service_type": "tessaro-free", "service_protocol": "twg", "user_country_code": "DE"},
        "auth_data": {"api_key": "k-1"}})");
    QSignalSpy finished(&m_fixture.controller, &ImportController::importFinished);
    QSignalSpy failed(&m_fixture.controller, &ImportController::importErrorOccurred);

    m_fixture.controller.importConfig(gateway);
    QCOMPARE(finished.count(), 1);
    const QString id = m_fixture.servers().serverIdAt(0);
    // The stored checksum is taken over the indented JSON form. Compact output of the same object
    // has different bytes, so changing the format would alter the checksum of a config that is
    // already stored.
    const int crc = qChecksum(QJsonDocument(gateway).toJson(QJsonDocument::Indented), Qt::ChecksumIso3309);
    QCOMPARE(m_fixture.servers().apiV2ServerConfig(id)->crc, crc);
    // The checksum is the X.25 one.
    QCOMPARE(qChecksum(QByteArrayView("123456789"), Qt::ChecksumIso3309), quint16(0x906E));

    // Imports the identical object again: it has to be reported as already added, and the count
    // stays at one.
    m_fixture.controller.importConfig(gateway);
    QCOMPARE(failed.count(), 1);
    QCOMPARE(failed.at(0).at(0).value<ErrorCode>(), ErrorCode::ApiConfigAlreadyAdded);
    QCOMPARE(failed.at(0).at(1).toBool(), true);
    QCOMPARE(m_fixture.servers().serversCount(), 1);

    // One more blank inside a text value: another config.
    QJsonObject other = gateway;
    // Blanks within a string survive serialising, unlike layout blanks between members, so the two
    // objects differ in content and both are kept.
    other.insert(QStringLiteral("description"), QStringLiteral("Free  service"));
    m_fixture.controller.importConfig(other);
    // The spy has been counting since the first import, so 2 means the first and third succeeded
    // and the duplicate added nothing.
    QCOMPARE(finished.count(), 2);
    QCOMPARE(m_fixture.servers().serversCount(), 2);
}

// Runs the tests with a core application and no GUI. The moc file included after it is needed
// because the class with Q_OBJECT is defined in a source file and not in a header.
QTEST_GUILESS_MAIN(TestNativeConfigImport)
#include "tst_nativeconfigimport.moc"
