// The stored JSON forms of the protocol records: exact keys, omission rules,
// bad input, and the comparisons that decide whether a container must be
// reinstalled.

#include "core/configs/protocolconfig.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QTest>

using namespace tessaro;
using P = Proto;

// Checks the records section by section: stored JSON goes through fromJson and toJson and is
// compared as compact text, then isServerSettingsEqual and two static Twg checks are tested on
// their own. The _data slots supply the rows for the slots of the same name. Fixtures pass through
// section(), which brings them to the stored form, and several serve twice: as round-trip input
// and as the base in which serverSettingsEqual changes one key at a time.
class TestProtocolConfigs : public QObject
{
    Q_OBJECT

private slots:
    void roundTrip_data();
    void roundTrip();
    void defaultsWrittenForm_data();
    void defaultsWrittenForm();
    void wrongTypes_data();
    void wrongTypes();
    void unusableLastConfig_data();
    void unusableLastConfig();
    void clientPartOperations();

    void serverSettingsEqual_data();
    void serverSettingsEqual();
    void protocolVersionIsReadFromThisSideOnly();
    void mtProtoNormalisations_data();
    void mtProtoNormalisations();
    void headersEqual_data();
    void headersEqual();
    void packetSizeEqual_data();
    void packetSizeEqual();
};

namespace {

// A JSON object from text; a "last_config" given as an object is turned into
// its compact text, the form in which records store it.
QJsonObject section(const char *text)
{
    // The error is collected so that a typo in a fixture ends the run. Otherwise it would become
    // an empty object, and a test that expects defaults could pass by accident.
    QJsonParseError error;
    QJsonObject object = QJsonDocument::fromJson(QByteArray(text), &error).object();
    if (error.error != QJsonParseError::NoError)
        qFatal("bad test JSON: %s", qPrintable(error.errorString()));
    // A last_config that is already text or has another type is left alone. An object loses its
    // spaces and gets sorted keys, which gives the exact text that toJson has to reproduce.
    const QJsonValue last = object.value(QLatin1String("last_config"));
    if (last.isObject())
        object.insert(QLatin1String("last_config"),
                      QString::fromUtf8(QJsonDocument(last.toObject()).toJson(QJsonDocument::Compact)));
    return object;
}

// Comparing text keeps types apart: the number 55424 and the string "55424" are written
// differently. Key order plays no part, since QJsonObject sorts its keys.
QByteArray text(const QJsonObject &object)
{
    return QJsonDocument(object).toJson(QJsonDocument::Compact);
}

// The port is text in the server part and a number in the client part, and a round trip has to
// keep that difference. The version is 2, so S3 and S4 count when serverSettingsEqual_data takes
// this fixture as its base.
const char *const twgFull = R"({
    "port": "55424", "transport_proto": "udp", "protocol_version": "2",
    "subnet_address": "10.8.1.0", "subnet_cidr": "24",
    "Jc": "4", "Jmin": "10", "Jmax": "50", "S1": "15", "S2": "20", "S3": "25", "S4": "30",
    "H1": "1001", "H2": "1002", "H3": "1003", "H4": "1004",
    "I1": "<b 0x01>", "I2": "<b 0x02>", "I3": "<b 0x03>", "I4": "<b 0x04>", "I5": "<b 0x05>",
    "HeaderProtectionKey": "hpk", "ContentPaddingAddition": "8", "RekeyAfterTime": "120",
    "RekeyTimeout": "5", "RejectAfterTime": "180", "KeepaliveTimeout": "10", "MaxHandshakeAttempts": "3",
    "isThirdPartyConfig": true,
    "last_config": {
        "config": "[Interface]\nAddress = 10.8.1.2/32\n", "hostName": "203.0.113.5", "port": 55424,
        "client_ip": "10.8.1.2", "client_priv_key": "cpriv", "client_pub_key": "cpub",
        "server_pub_key": "spub", "psk_key": "psk", "clientId": "cpub",
        "allowed_ips": ["0.0.0.0/0", "::/0"], "persistent_keep_alive": "25", "mtu": "1280",
        "Jc": "4", "Jmin": "10", "Jmax": "50", "S1": "15", "S2": "20", "S3": "25", "S4": "30",
        "H1": "1001", "H2": "1002", "H3": "1003", "H4": "1004",
        "I1": "<b 0x01>", "I2": "<b 0x02>", "I3": "<b 0x03>", "I4": "<b 0x04>", "I5": "<b 0x05>",
        "HeaderProtectionKey": "hpk", "ContentPaddingAddition": "8", "RekeyAfterTime": "120",
        "RekeyTimeout": "5", "RejectAfterTime": "180", "KeepaliveTimeout": "10", "MaxHandshakeAttempts": "3",
        "isObfuscationEnabled": true
    }
})";

const char *const wireGuardFull = R"({
    "port": "51820", "transport_proto": "udp", "subnet_address": "10.8.1.0", "subnet_mask": "255.255.255.0",
    "subnet_cidr": "24", "isThirdPartyConfig": true,
    "last_config": {
        "config": "[Interface]\n", "hostName": "vpn.example.org", "port": 51820, "client_ip": "10.8.1.3",
        "client_priv_key": "a", "client_pub_key": "b", "server_pub_key": "c", "psk_key": "d", "clientId": "b",
        "allowed_ips": ["0.0.0.0/0"], "persistent_keep_alive": "25", "mtu": "1376", "isObfuscationEnabled": true
    }
})";

// A plain WireGuard client switched to obfuscated traffic keeps the values.
const char *const wireGuardObfuscated = R"({
    "port": "51820", "transport_proto": "udp", "isThirdPartyConfig": true,
    "last_config": {
        "config": "[Interface]\n", "hostName": "vpn.example.org", "port": 51820, "client_ip": "10.8.1.3",
        "client_priv_key": "a", "server_pub_key": "c", "allowed_ips": ["0.0.0.0/0"], "mtu": "1376",
        "Jc": "5", "Jmin": "10", "Jmax": "50", "S1": "0", "S2": "0", "S3": "0", "S4": "0",
        "H1": "1", "H2": "2", "H3": "3", "H4": "4", "I1": "<r 2><b 0x8180>", "isObfuscationEnabled": true
    }
})";

// ncp_disable and tls_auth hold the opposite of their defaults. At a default they would be left
// out of the written form, and the round trip would fail.
const char *const openVpnFull = R"({
    "port": "1194", "transport_proto": "tcp", "subnet_address": "10.8.0.0", "subnet_mask": "255.255.255.0",
    "subnet_cidr": "24", "cipher": "AES-256-GCM", "hash": "SHA512", "ncp_disable": true, "tls_auth": false,
    "additional_client_config": "verb 3", "additional_server_config": "push \"redirect-gateway\"",
    "isThirdPartyConfig": true,
    "last_config": {"config": "client\ndev tun\n", "clientId": "client-1", "block_outside_dns": true}
})";

// hostName occurs in both the server and the client part. The two are separate fields, so one must
// not be filled from the other.
const char *const ikev2Full = R"({
    "hostName": "203.0.113.9", "isThirdPartyConfig": true,
    "last_config": {"config": "params", "hostName": "203.0.113.9", "userName": "alice", "cert": "MIIB",
                    "password": "bundle-pass", "clientId": "alice"}
})";

// The additional secrets are out of order: a round trip has to keep s2 before s1, although the
// comparison of server settings ignores their order.
const char *const mtProxyFull = R"({
    "port": "8443", "mtproxy_secret": "ee00", "mtproxy_tag": "abcd", "mtproxy_tg_link": "tg://proxy?x",
    "mtproxy_tme_link": "https://t.me/proxy?x", "mtproxy_is_enabled": false,
    "mtproxy_public_host": "proxy.example.org", "mtproxy_transport_mode": "faketls",
    "mtproxy_tls_domain": "www.example.com", "mtproxy_additional_secrets": ["s2", "s1"],
    "mtproxy_workers_mode": "manual", "mtproxy_workers": "4", "mtproxy_nat_enabled": true,
    "mtproxy_nat_internal_ip": "10.0.0.5", "mtproxy_nat_external_ip": "198.51.100.5"
})";

// The five flags hold the opposite of their defaults. They are written at either value, so a flag
// that was not read would come back as its default and change the text.
const char *const telemtFull = R"({
    "port": "993", "telemt_secret": "dd11", "telemt_tag": "ef01", "telemt_tg_link": "tg://proxy?y",
    "telemt_tme_link": "https://t.me/proxy?y", "telemt_is_enabled": false,
    "telemt_public_host": "198.51.100.7", "telemt_transport_mode": "faketls",
    "telemt_tls_domain": "cdn.example.net", "telemt_mask_enabled": false, "telemt_tls_emulation": true,
    "telemt_use_middle_proxy": false, "telemt_user_name": "tg-user",
    "telemt_additional_secrets": ["x1"], "telemt_workers_mode": "manual", "telemt_workers": "2",
    "telemt_nat_enabled": true, "telemt_nat_internal_ip": "10.1.1.1", "telemt_nat_external_ip": "203.0.113.1"
})";

// Serves both sftp and socks5proxy, whose records store the same three keys.
const char *const accountFull = R"({"port": "2222", "userName": "storage", "password": "s3cret"})";

// Reads both sections and asks the first record to compare itself with the second. The order of a
// and b matters for Twg, where the version in a sets the rule for S3 and S4. MtProxy and Telemt
// compare the protocol record itself, the others its server part.
bool compareServers(Proto proto, const QJsonObject &a, const QJsonObject &b)
{
    switch (proto) {
    case P::Twg:
        return TwgServerConfig::fromJson(a).isServerSettingsEqual(TwgServerConfig::fromJson(b));
    case P::WireGuard:
        return WireGuardServerConfig::fromJson(a).isServerSettingsEqual(WireGuardServerConfig::fromJson(b));
    case P::OpenVpn:
        return OpenVpnServerConfig::fromJson(a).isServerSettingsEqual(OpenVpnServerConfig::fromJson(b));
    case P::MtProxy:
        return MtProxyProtocolConfig::fromJson(a).isServerSettingsEqual(MtProxyProtocolConfig::fromJson(b));
    case P::Telemt:
        return TelemtProtocolConfig::fromJson(a).isServerSettingsEqual(TelemtProtocolConfig::fromJson(b));
    // A protocol without a comparison ends the run, because a plain false could be mistaken for
    // the answer a row expects. The return after the switch is there for the compiler and is not
    // reached.
    default:
        qFatal("no comparison for this protocol");
    }
    return false;
}

} // namespace

// A section does not name its protocol, so the row has to supply it: accountFull is read as index
// 4 for Sftp and as index 5 for Socks5Proxy.
void TestProtocolConfigs::roundTrip_data()
{
    QTest::addColumn<int>("proto");
    QTest::addColumn<int>("index");
    QTest::addColumn<QJsonObject>("json");
    QTest::newRow("twg") << int(P::Twg) << 0 << section(twgFull);
    QTest::newRow("wireguard") << int(P::WireGuard) << 1 << section(wireGuardFull);
    QTest::newRow("wireguard obfuscated") << int(P::WireGuard) << 1 << section(wireGuardObfuscated);
    QTest::newRow("openvpn") << int(P::OpenVpn) << 2 << section(openVpnFull);
    QTest::newRow("sftp") << int(P::Sftp) << 4 << section(accountFull);
    QTest::newRow("socks5proxy") << int(P::Socks5Proxy) << 5 << section(accountFull);
    QTest::newRow("mtproxy") << int(P::MtProxy) << 6 << section(mtProxyFull);
    QTest::newRow("telemt") << int(P::Telemt) << 7 << section(telemtFull);
    QTest::newRow("ikev2") << int(P::Ikev2) << 8 << section(ikev2Full);
    QTest::newRow("torwebsite") << int(P::TorWebSite) << 9 << section(R"({"site": "abc.onion"})");
    // The dns record stores nothing, so its round trip starts and ends with an empty object.
    QTest::newRow("dns") << int(P::Dns) << 10 << QJsonObject();
}

// For a full section, writing has to undo reading exactly. A key that is dropped, renamed, added
// or given another type changes the text.
void TestProtocolConfigs::roundTrip()
{
    QFETCH(int, proto);
    QFETCH(int, index);
    QFETCH(QJsonObject, json);
    const ProtocolConfig config = ProtocolConfig::fromJson(json, static_cast<Proto>(proto));
    // The index shows which alternative was built. Records with the same keys, such as the two
    // account ones, could otherwise pass for each other.
    QCOMPARE(int(config.index()), index);
    const QJsonObject written = config.toJson();
    QCOMPARE(text(written), text(json));
    // The client part is stored as compact text, byte for byte what was read.
    QCOMPARE(written.value("last_config"), json.value("last_config"));
}

// Shows which fields are written even at their defaults. That set is part of the stored form, so a
// key that newly appears or vanishes fails here.
void TestProtocolConfigs::defaultsWrittenForm_data()
{
    QTest::addColumn<QJsonObject>("written");
    QTest::addColumn<QJsonObject>("expected");
    // The twg server part writes I1 to I5 even when they are empty, and so does the record that
    // contains it. The client part leaves the same keys out, as its own row shows.
    const QJsonObject templatesOnly = section(R"({"I1": "", "I2": "", "I3": "", "I4": "", "I5": ""})");
    QTest::newRow("twg server") << TwgServerConfig{}.toJson() << templatesOnly;
    QTest::newRow("twg record") << TwgProtocolConfig{}.toJson() << templatesOnly;
    QTest::newRow("twg client") << TwgClientConfig{}.toJson() << QJsonObject();
    QTest::newRow("wireguard server") << WireGuardServerConfig{}.toJson() << QJsonObject();
    QTest::newRow("wireguard client") << WireGuardClientConfig{}.toJson() << QJsonObject();
    QTest::newRow("openvpn server") << OpenVpnServerConfig{}.toJson() << QJsonObject();
    // block_outside_dns is written even when false, unlike the server flags ncp_disable and
    // tls_auth, which are left out at their defaults.
    QTest::newRow("openvpn client") << OpenVpnClientConfig{}.toJson() << section(R"({"block_outside_dns": false})");
    QTest::newRow("ikev2") << Ikev2ProtocolConfig{}.toJson() << QJsonObject();
    QTest::newRow("sftp") << SftpProtocolConfig{}.toJson() << QJsonObject();
    QTest::newRow("socks5") << Socks5ProxyProtocolConfig{}.toJson() << QJsonObject();
    QTest::newRow("tor") << TorProtocolConfig{}.toJson() << QJsonObject();
    // Keys that the record does not know are dropped on reading and do not come back on writing.
    QTest::newRow("dns") << DnsProtocolConfig::fromJson(section(R"({"anything": "x"})")).toJson() << QJsonObject();
    // A proxy counts as enabled unless told otherwise, and both flags are written at either value.
    QTest::newRow("mtproxy") << MtProxyProtocolConfig{}.toJson()
                             << section(R"({"mtproxy_is_enabled": true, "mtproxy_nat_enabled": false})");
    QTest::newRow("telemt") << TelemtProtocolConfig{}.toJson()
                            << section(R"({"telemt_is_enabled": true, "telemt_mask_enabled": true,
                                           "telemt_tls_emulation": false, "telemt_use_middle_proxy": true,
                                           "telemt_nat_enabled": false})");
    // Reading an empty section gives the defaults: the same written form.
    QTest::newRow("telemt from {}") << TelemtProtocolConfig::fromJson({}).toJson() << TelemtProtocolConfig{}.toJson();
    QTest::newRow("openvpn from {}") << OpenVpnProtocolConfig::fromJson({}).toJson() << QJsonObject();
}

void TestProtocolConfigs::defaultsWrittenForm()
{
    QFETCH(QJsonObject, written);
    QFETCH(QJsonObject, expected);
    QCOMPARE(text(written), text(expected));
}

// A value of the wrong type counts as missing: nothing is converted between text, numbers and
// flags, and the rest of the section is still read. Elements inside arrays have rules of their
// own, which differ between the records.
void TestProtocolConfigs::wrongTypes_data()
{
    QTest::addColumn<int>("proto");
    QTest::addColumn<QJsonObject>("input");
    QTest::addColumn<QJsonObject>("written");

    // The numbers for port and Jc are dropped, the text for H1 stays, and I1 falls back to its
    // empty default, which is written.
    QTest::newRow("twg numbers under text keys")
        << int(P::Twg) << section(R"({"port": 55424, "Jc": 4, "H1": "7", "I1": 5})")
        << section(R"({"H1": "7", "I1": "", "I2": "", "I3": "", "I4": "", "I5": ""})");
    // The client port must be a number, so the text 55424 is dropped. In allowed_ips the element 5
    // becomes an empty string instead of vanishing, so the list keeps both positions.
    QTest::newRow("twg client port as text, odd allowed ips")
        << int(P::Twg)
        << section(R"({"last_config": {"port": "55424", "allowed_ips": ["10.0.0.0/8", 5], "mtu": 1280}})")
        << section(R"({"I1": "", "I2": "", "I3": "", "I4": "", "I5": "",
                       "last_config": {"allowed_ips": ["10.0.0.0/8", ""]}})");
    // The text "true" does not set the flag. It stays false, and false is left out.
    QTest::newRow("wireguard third-party flag as text")
        << int(P::WireGuard) << section(R"({"isThirdPartyConfig": "true", "subnet_mask": 24})") << QJsonObject();
    // The text "false" leaves tls_auth at its default, true, and 1 does not turn on ncp_disable.
    // Both are then at their defaults and are left out.
    QTest::newRow("openvpn flags of other types")
        << int(P::OpenVpn) << section(R"({"tls_auth": "false", "ncp_disable": 1, "cipher": ["x"]})") << QJsonObject();
    // A real false has to be written, since leaving it out would turn it back into true at the
    // next read.
    QTest::newRow("openvpn tls_auth false kept")
        << int(P::OpenVpn) << section(R"({"tls_auth": false})") << section(R"({"tls_auth": false})");
    // The client part still exists although its one field was unusable, so last_config is written
    // as the text of an empty object.
    QTest::newRow("ikev2 numbers") << int(P::Ikev2) << section(R"({"hostName": 1, "last_config": {"cert": 2}})")
                                   << section(R"({"last_config": {}})");
    QTest::newRow("sftp numbers") << int(P::Sftp) << section(R"({"port": 222, "userName": "u"})")
                                  << section(R"({"userName": "u"})");
    QTest::newRow("tor number") << int(P::TorWebSite) << section(R"({"site": 7})") << QJsonObject();
    // Secrets are handled differently from allowed_ips: the empty string and the number are both
    // removed, and the list, now empty, is left out. The 0 leaves the enabled flag at true.
    QTest::newRow("mtproxy secrets empty and number")
        << int(P::MtProxy)
        << section(R"({"port": 443, "mtproxy_additional_secrets": ["", 5], "mtproxy_is_enabled": 0})")
        << section(R"({"mtproxy_is_enabled": true, "mtproxy_nat_enabled": false})");
    // Both flags fall back to their defaults, so masking stays on and emulation stays off,
    // whatever the texts say.
    QTest::newRow("telemt flags as text")
        << int(P::Telemt) << section(R"({"telemt_mask_enabled": "false", "telemt_tls_emulation": "true"})")
        << TelemtProtocolConfig{}.toJson();
}

void TestProtocolConfigs::wrongTypes()
{
    QFETCH(int, proto);
    QFETCH(QJsonObject, input);
    QFETCH(QJsonObject, written);
    QCOMPARE(text(ProtocolConfig::fromJson(input, static_cast<Proto>(proto)).toJson()), text(written));
}

// In the first five rows last_config is text that does not hold a JSON object; in the last two it
// is not text at all.
void TestProtocolConfigs::unusableLastConfig_data()
{
    QTest::addColumn<QJsonValue>("lastConfig");
    QTest::newRow("empty text") << QJsonValue("");
    QTest::newRow("not json") << QJsonValue("{\"config\": ");
    QTest::newRow("array") << QJsonValue("[{\"config\": \"x\"}]");
    QTest::newRow("number text") << QJsonValue("42");
    QTest::newRow("string text") << QJsonValue("\"config\"");
    // An object stored directly is refused, since the client part has to be text. It is built by
    // hand here because section() would turn it into text and so make it usable.
    QTest::newRow("object instead of text") << QJsonValue(QJsonObject{{"config", "x"}});
    QTest::newRow("number") << QJsonValue(5);
}

// A client part that cannot be read is treated as absent, not as an error and not as an empty
// client part.
void TestProtocolConfigs::unusableLastConfig()
{
    QFETCH(QJsonValue, lastConfig);
    for (Proto proto : {P::Twg, P::WireGuard, P::OpenVpn, P::Ikev2}) {
        // One input fits the four protocols: Ikev2 reads hostName and the others read port, and
        // that key is the one that must survive.
        QJsonObject input{{"port", "1234"}, {"hostName", "203.0.113.1"}, {"last_config", lastConfig}};
        const ProtocolConfig config = ProtocolConfig::fromJson(input, proto);
        const QJsonObject written = config.toJson();
        // The loop runs inside a single row, so the message has to name the protocol that failed.
        QVERIFY2(!written.contains("last_config"), qPrintable(ProtocolProps::protoToString(proto)));
        // The server part is kept.
        const QString kept = proto == P::Ikev2 ? QStringLiteral("hostName") : QStringLiteral("port");
        QVERIFY(written.contains(kept));
    }
}

void TestProtocolConfigs::clientPartOperations()
{
    OpenVpnProtocolConfig openVpn;
    QVERIFY(!openVpn.hasClientConfig());
    openVpn.setClientConfig(OpenVpnClientConfig{"profile", "id-1", true});
    QVERIFY(openVpn.hasClientConfig());
    // Setting a client part again replaces the old one as a whole, so nothing of id-1 may be left
    // in the written text.
    openVpn.setClientConfig(OpenVpnClientConfig{"profile 2", "id-2", false});
    QCOMPARE(openVpn.clientConfig->clientId, QStringLiteral("id-2"));
    const QJsonObject written = openVpn.toJson();
    // The client part is a string, not a nested object, and its keys are sorted: block_outside_dns
    // comes first although it was the last value given above.
    QCOMPARE(written.value("last_config").toString(),
             QStringLiteral(R"({"block_outside_dns":false,"clientId":"id-2","config":"profile 2"})"));
    openVpn.clearClientConfig();
    QVERIFY(!openVpn.hasClientConfig());
    QVERIFY(!openVpn.toJson().contains("last_config"));

    Ikev2ProtocolConfig ikev2;
    ikev2.serverConfig.hostName = "203.0.113.9";
    // This overload takes six strings, so swapped arguments would still compile. Distinct values
    // let the comparison below catch that.
    ikev2.setClientConfig("c", "h", "u", "cert", "pw", "id");
    // The extra parentheses are needed because the preprocessor would take the commas inside the
    // braces as separators between macro arguments.
    QVERIFY(*ikev2.clientConfig == (Ikev2ClientConfig{"c", "h", "u", "cert", "pw", "id"}));
    QVERIFY(Ikev2ProtocolConfig::fromJson(ikev2.toJson()) == ikev2);
}

// Builds one row per key with the answer expected when just that key changes. true means the
// change leaves the settings equal, so it does not call for a reinstall. A new server setting
// needs an entry here to be covered.
void TestProtocolConfigs::serverSettingsEqual_data()
{
    QTest::addColumn<int>("proto");
    QTest::addColumn<QJsonObject>("base");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QJsonValue>("value");
    QTest::addColumn<bool>("equal");

    const auto rows = [](Proto proto, const char *name, const QJsonObject &base,
                         const QList<std::pair<const char *, bool>> &keys) {
        for (const auto &[key, equal] : keys) {
            const QJsonValue old = base.value(QLatin1String(key));
            // A flag is flipped and a text gets a 9 appended: 55424 becomes 554249 and udp becomes
            // udp9. The result need not be a valid setting, since it just has to differ.
            const QJsonValue changed = old.isBool() ? QJsonValue(!old.toBool()) : QJsonValue(old.toString() + "9");
            // addRow formats the name at once and the key is copied into a QString, so the key
            // pointer has to live no longer than this call.
            QTest::addRow("%s %s", name, key) << int(proto) << base << QString(key) << changed << equal;
        }
    };

    QJsonObject twg = section(twgFull);
    // The comparison reads the server part alone, so the client part is taken out of the base.
    twg.remove("last_config");
    // Under version 2, S3 and S4 count like S1 and S2. The transport, the subnet size, the timing
    // values and the third-party flag may differ without making the servers unequal.
    rows(P::Twg, "twg v2", twg,
         {{"port", false},
          {"transport_proto", true},
          {"protocol_version", true},
          {"subnet_address", false},
          {"subnet_cidr", true},
          {"Jc", false},
          {"Jmin", false},
          {"Jmax", false},
          {"S1", false},
          {"S2", false},
          {"S3", false},
          {"S4", false},
          {"H1", false},
          {"H2", false},
          {"H3", false},
          {"H4", false},
          {"I1", false},
          {"I2", false},
          {"I3", false},
          {"I4", false},
          {"I5", false},
          {"HeaderProtectionKey", false},
          {"ContentPaddingAddition", true},
          {"RekeyAfterTime", true},
          {"RekeyTimeout", true},
          {"RejectAfterTime", true},
          {"KeepaliveTimeout", true},
          {"MaxHandshakeAttempts", true},
          {"isThirdPartyConfig", true}});
    // For these two versions S3 and S4 are ignored. The S2 row makes sure that the other sizes
    // still count.
    for (const char *version : {"", "1.5"}) {
        QJsonObject older = twg;
        older.insert("protocol_version", version);
        rows(P::Twg, *version ? "twg v1.5" : "twg legacy", older, {{"S3", true}, {"S4", true}, {"S2", false}});
    }

    QJsonObject wireGuard = section(wireGuardFull);
    wireGuard.remove("last_config");
    // For WireGuard the port and the subnet address decide; the remaining keys may differ.
    rows(P::WireGuard, "wireguard", wireGuard,
         {{"port", false},
          {"subnet_address", false},
          {"transport_proto", true},
          {"subnet_mask", true},
          {"subnet_cidr", true},
          {"isThirdPartyConfig", true}});

    QJsonObject openVpn = section(openVpnFull);
    openVpn.remove("last_config");
    // Unlike for Twg and WireGuard, the transport counts here. Of the two additional texts, the
    // server's counts and the client's does not.
    rows(P::OpenVpn, "openvpn", openVpn,
         {{"subnet_address", false},
          {"port", false},
          {"transport_proto", false},
          {"cipher", false},
          {"hash", false},
          {"ncp_disable", false},
          {"tls_auth", false},
          {"additional_server_config", false},
          {"subnet_mask", true},
          {"subnet_cidr", true},
          {"additional_client_config", true},
          {"isThirdPartyConfig", true}});

    // The names lack the proxy's prefix because both proxies follow these rules. Changed links
    // leave the servers equal. The additional secrets are an array, which does not fit the
    // helper's two ways of changing a value, so mtProtoNormalisations covers them.
    const QList<std::pair<const char *, bool>> proxyKeys = {
        {"port", false},
        {"secret", false},
        {"tag", false},
        {"tg_link", true},
        {"tme_link", true},
        {"is_enabled", false},
        {"public_host", false},
        {"transport_mode", false},
        {"tls_domain", false},
        {"workers_mode", false},
        {"workers", false},
        {"nat_enabled", false},
        {"nat_internal_ip", false},
        {"nat_external_ip", false},
    };
    for (const auto &[proto, prefix, full] :
         {std::tuple{P::MtProxy, "mtproxy_", mtProxyFull}, std::tuple{P::Telemt, "telemt_", telemtFull}}) {
        // This list owns the prefixed names, while keyRefs below holds bare pointers into them, so
        // it has to stay alive and unchanged until rows returns.
        QList<std::pair<QByteArray, bool>> keys;
        // port is stored without a prefix and the other names with one: secret becomes
        // mtproxy_secret or telemt_secret.
        for (const auto &[key, equal] : proxyKeys)
            keys.append({qstrcmp(key, "port") == 0 ? QByteArray(key) : QByteArray(prefix) + key, equal});
        // Four further Telemt settings, three flags and the user name, also count as server
        // settings.
        if (proto == P::Telemt) {
            for (const char *key : {"mask_enabled", "tls_emulation", "use_middle_proxy", "user_name"})
                keys.append({QByteArray(prefix) + key, false});
        }
        QList<std::pair<const char *, bool>> keyRefs;
        for (const auto &[key, equal] : keys)
            keyRefs.append({key.constData(), equal});
        rows(proto, prefix, section(full), keyRefs);
    }
}

void TestProtocolConfigs::serverSettingsEqual()
{
    QFETCH(int, proto);
    QFETCH(QJsonObject, base);
    QFETCH(QString, key);
    QFETCH(QJsonValue, value);
    QFETCH(bool, equal);
    // insert would quietly add a missing key, so a misspelt name could give the expected answer
    // without testing the intended field.
    QVERIFY2(base.contains(key), qPrintable(key));
    QJsonObject changed = base;
    changed.insert(key, value);
    const auto p = static_cast<Proto>(proto);
    // Without this check, an unequal result could come from something other than the changed key.
    QVERIFY(compareServers(p, base, base));
    QCOMPARE(compareServers(p, base, changed), equal);
    // The answer has to be the same from either side. The version row is left out because the left
    // side's version sets the rule, and swapping changes which version that is.
    if (key != QLatin1String("protocol_version"))
        QCOMPARE(compareServers(p, changed, base), equal);
}

void TestProtocolConfigs::protocolVersionIsReadFromThisSideOnly()
{
    // Only the first config's version decides whether S3 and S4 count.
    const QJsonObject legacy = section(R"({"S3": "1", "S4": "2"})");
    const QJsonObject current = section(R"({"protocol_version": "2", "S3": "5", "S4": "2"})");
    // The left side has no version, so the different S3 values, 1 and 5, are ignored; S4 is 2 on
    // both sides.
    QVERIFY(compareServers(P::Twg, legacy, current));
    // Swapped, the left side has version 2 and S3 counts, so the same pair is unequal. Callers
    // have to mind which config they ask.
    QVERIFY(!compareServers(P::Twg, current, legacy));
}

// Values that are written differently but mean the same setting must compare equal, or a container
// would be reinstalled for nothing. The rows with a real difference make sure that normalising
// does not hide it.
void TestProtocolConfigs::mtProtoNormalisations_data()
{
    QTest::addColumn<QString>("a");
    QTest::addColumn<QString>("b");
    QTest::addColumn<bool>("equal");
    // %1 is the key prefix of the proxy.
    QTest::newRow("empty port is 443") << R"({"port": ""})"
                                       << R"({"port": "443"})" << true;
    // The missing port counts as 443, so 444 differs from it.
    QTest::newRow("other port") << R"({})"
                                << R"({"port": "444"})" << false;
    QTest::newRow("empty transport is standard") << R"({})"
                                                 << R"({"%1transport_mode": "standard"})" << true;
    QTest::newRow("faketls") << R"({})"
                             << R"({"%1transport_mode": "faketls"})" << false;
    QTest::newRow("empty workers mode is auto") << R"({"%1workers_mode": ""})"
                                                << R"({"%1workers_mode": "auto"})" << true;
    QTest::newRow("manual workers") << R"({})"
                                    << R"({"%1workers_mode": "manual"})" << false;
    // Empty entries are dropped and order is ignored: the second list comes down to a and b, which
    // matches b and a.
    QTest::newRow("secrets in another order with empties") << R"({"%1additional_secrets": ["b", "a"]})"
                                                           << R"({"%1additional_secrets": ["a", "", "b", ""]})" << true;
    // Duplicates are not removed, so two entries against three are unequal.
    QTest::newRow("secret duplicated on one side") << R"({"%1additional_secrets": ["a", "b"]})"
                                                   << R"({"%1additional_secrets": ["a", "b", "a"]})" << false;
    // The second side also lacks the tme link, which makes no difference either.
    QTest::newRow("links only") << R"({"%1tg_link": "tg://a", "%1tme_link": "https://t.me/a"})"
                                << R"({"%1tg_link": "tg://b"})" << true;
    QTest::newRow("enabled flag missing is true") << R"({})"
                                                  << R"({"%1is_enabled": true})" << true;
    QTest::newRow("disabled") << R"({})"
                              << R"({"%1is_enabled": false})" << false;
}

void TestProtocolConfigs::mtProtoNormalisations()
{
    QFETCH(QString, a);
    QFETCH(QString, b);
    QFETCH(bool, equal);
    for (const auto &[proto, prefix] : {std::pair{P::MtProxy, "mtproxy_"}, std::pair{P::Telemt, "telemt_"}}) {
        // replace changes the string it is called on, so it works on a copy. Otherwise the Telemt
        // pass would find the mtproxy_ prefix filled in and no %1 left.
        const QJsonObject left = section(QString(a).replace("%1", prefix).toUtf8().constData());
        const QJsonObject right = section(QString(b).replace("%1", prefix).toUtf8().constData());
        QCOMPARE(compareServers(proto, left, right), equal);
        // Normalising has to treat both sides alike, so the swapped call must give the same
        // answer.
        QCOMPARE(compareServers(proto, right, left), equal);
    }
}

// The answer is true when two of the four headers are the same, which is a clash. Four headers
// form six pairs and there is a row for each, so a pair left out of the check shows up.
void TestProtocolConfigs::headersEqual_data()
{
    QTest::addColumn<QStringList>("headers");
    QTest::addColumn<bool>("equal");
    QTest::newRow("all distinct") << QStringList{"1", "2", "3", "4"} << false;
    QTest::newRow("h1 h4") << QStringList{"1", "2", "3", "1"} << true;
    QTest::newRow("h1 h2") << QStringList{"1", "1", "3", "4"} << true;
    QTest::newRow("h1 h3") << QStringList{"1", "2", "1", "4"} << true;
    QTest::newRow("h2 h3") << QStringList{"1", "2", "2", "4"} << true;
    QTest::newRow("h2 h4") << QStringList{"1", "2", "3", "2"} << true;
    QTest::newRow("h3 h4") << QStringList{"1", "2", "3", "3"} << true;
    // Headers are compared as text, and case matters.
    QTest::newRow("case differs") << QStringList{"a", "A", "b", "B"} << false;
}

void TestProtocolConfigs::headersEqual()
{
    QFETCH(QStringList, headers);
    QFETCH(bool, equal);
    QCOMPARE(TwgServerConfig::isHeadersEqual(headers[0], headers[1], headers[2], headers[3]), equal);
}

// The sizes S1 to S4 are added to the fixed WireGuard message sizes: 148 bytes for an initiation,
// 92 for a response, 64 for a cookie reply and 32 for an empty data packet. The answer is true
// when two of the sums coincide, not when two of the added sizes do.
void TestProtocolConfigs::packetSizeEqual_data()
{
    QTest::addColumn<QList<int>>("sizes");
    QTest::addColumn<bool>("equal");
    // Four equal additions are no clash, since 148, 92, 64 and 32 still differ.
    QTest::newRow("zeros") << QList<int>{0, 0, 0, 0} << false;
    // 148 + 10 and 92 + 66 are both 158.
    QTest::newRow("response = initiation") << QList<int>{10, 66, 0, 0} << true;
    // 148 + 1 and 64 + 85 are both 149.
    QTest::newRow("cookie = initiation") << QList<int>{1, 0, 85, 0} << true;
    // 148 + 2 and 32 + 118 are both 150.
    QTest::newRow("data = initiation") << QList<int>{2, 0, 0, 118} << true;
    // 92 + 3 and 64 + 31 are both 95.
    QTest::newRow("cookie = response") << QList<int>{0, 3, 31, 0} << true;
    // 92 + 4 and 32 + 64 are both 96.
    QTest::newRow("data = response") << QList<int>{0, 4, 0, 64} << true;
    // 64 + 0 and 32 + 32 are both 64.
    QTest::newRow("data = cookie") << QList<int>{0, 0, 0, 32} << true;
    // The sums are 158, 157, 159 and 156: one byte apart in places, but distinct, so the check
    // must be exact.
    QTest::newRow("near misses") << QList<int>{10, 65, 95, 124} << false;
    QTest::newRow("typical values") << QList<int>{15, 20, 25, 30} << false;
}

// The list holds the sizes in the order S1 to S4, that is initiation, response, cookie and data;
// another order would pair them with the wrong message sizes.
void TestProtocolConfigs::packetSizeEqual()
{
    QFETCH(QList<int>, sizes);
    QFETCH(bool, equal);
    QCOMPARE(TwgServerConfig::isPacketSizeEqual(sizes[0], sizes[1], sizes[2], sizes[3]), equal);
}

// The records need no window system, so a QCoreApplication is enough to run these tests.
QTEST_GUILESS_MAIN(TestProtocolConfigs)
#include "tst_protocolconfigs.moc"
