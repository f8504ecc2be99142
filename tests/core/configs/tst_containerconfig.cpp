// Container entries: which record a container kind reads into, under which
// key it is written back, and the operations that work on any record.

#include "core/configs/containerconfig.h"

#include <QJsonDocument>
#include <QTest>

using namespace tessaro;
using C = DockerContainer;

// Feeds stored entries through ContainerConfig::fromJson and checks the record chosen, the JSON
// written back and the calls that work without knowing the record's type. Qt Test calls a slot
// ending in _data first, then runs the slot of the same name once per row. Configs are built
// inside the slots, so no state passes between them.
class TestContainerConfig : public QObject
{
    Q_OBJECT

private slots:
    void defaultConfig();
    void entries_data();
    void entries();
    void uniformOperations_data();
    void uniformOperations();
    void nativeConfigNeverCreatesClientPart();
    void typedAccessorsChangeInPlace();
};

namespace {

// Malformed text gives an empty object here, not a failure. uniformOperations checks for that,
// because an empty object would otherwise be read as an entry with defaults.
QJsonObject parse(const QByteArray &text)
{
    return QJsonDocument::fromJson(text).object();
}

// QJsonObject keeps its keys sorted, so insertion order does not matter, but expected strings have
// to list their keys in sorted order.
QByteArray text(const QJsonObject &object)
{
    return QJsonDocument(object).toJson(QJsonDocument::Compact);
}

} // namespace

void TestContainerConfig::defaultConfig()
{
    const ContainerConfig config;
    QCOMPARE(config.container, C::None);
    // The twg record is the variant's first alternative, so a config without a container still
    // holds a record for the common calls to act on.
    QVERIFY(config.getTwgProtocolConfig());
    QVERIFY(!config.hasClientConfig());
    QVERIFY(!config.isThirdPartyConfig());
    QCOMPARE(config.getPort(), QString());
    // Comparing the whole text also catches a default that starts being written. The unset port is
    // left out, while I1 to I5 are written even when unset.
    QCOMPARE(text(config.toJson()), QByteArray(R"({"":{"I1":"","I2":"","I3":"","I4":"","I5":""},"container":"none"})"));
}

// The index column is the position in the protocolConfig variant, so reordering its alternatives
// breaks these rows. Records and keys do not map one to one: Twg and Twg2 share index 0 and the
// key twg, while Xray and SSXray share index 3 under two different keys.
void TestContainerConfig::entries_data()
{
    QTest::addColumn<QString>("containerKey");
    QTest::addColumn<int>("container");
    QTest::addColumn<QString>("sectionKey");
    QTest::addColumn<int>("index");

    QTest::newRow("none") << "none" << int(C::None) << "" << 0;
    QTest::newRow("twg") << "tessaro-twg" << int(C::Twg) << "twg" << 0;
    QTest::newRow("twg2") << "tessaro-twg2" << int(C::Twg2) << "twg" << 0;
    QTest::newRow("wireguard") << "tessaro-wireguard" << int(C::WireGuard) << "wireguard" << 1;
    QTest::newRow("openvpn") << "tessaro-openvpn" << int(C::OpenVpn) << "openvpn" << 2;
    QTest::newRow("cloak") << "tessaro-openvpn-cloak" << int(C::Cloak) << "" << 0;
    QTest::newRow("shadowsocks") << "tessaro-shadowsocks" << int(C::ShadowSocks) << "" << 0;
    QTest::newRow("ipsec") << "tessaro-ipsec" << int(C::Ipsec) << "ikev2" << 8;
    QTest::newRow("xray") << "tessaro-xray" << int(C::Xray) << "xray" << 3;
    QTest::newRow("ssxray") << "tessaro-ssxray" << int(C::SSXray) << "ssxray" << 3;
    QTest::newRow("torwebsite") << "tessaro-torwebsite" << int(C::TorWebSite) << "torwebsite" << 9;
    QTest::newRow("dns") << "tessaro-dns" << int(C::Dns) << "dns" << 10;
    QTest::newRow("sftp") << "tessaro-sftp" << int(C::Sftp) << "sftp" << 4;
    QTest::newRow("socks5proxy") << "tessaro-socks5proxy" << int(C::Socks5Proxy) << "socks5proxy" << 5;
    QTest::newRow("mtproxy") << "tessaro-mtproxy" << int(C::MtProxy) << "mtproxy" << 6;
    QTest::newRow("telemt") << "tessaro-telemt" << int(C::Telemt) << "telemt" << 7;
    // An unrecognised key gives None instead of an error. The match is case-sensitive, so the
    // upper-case row ends the same way although tessaro-xray is known.
    QTest::newRow("unknown key") << "tessaro-quic" << int(C::None) << "" << 0;
    QTest::newRow("upper case key") << "TESSARO-XRAY" << int(C::None) << "" << 0;
}

void TestContainerConfig::entries()
{
    QFETCH(QString, containerKey);
    QFETCH(int, container);
    QFETCH(QString, sectionKey);
    QFETCH(int, index);

    // A section stored under every protocol key: only the container's own is
    // read, and only it is written back.
    QJsonObject entry{{"container", containerKey}};
    // One body serves all thirteen sections, since a record takes the keys it knows and ignores
    // the rest: sftp reads the port, torwebsite the site.
    for (const QString key : {"", "twg", "wireguard", "openvpn", "ikev2", "xray", "ssxray", "torwebsite", "dns", "sftp",
                              "socks5proxy", "mtproxy", "telemt"})
        entry.insert(key, QJsonObject{{"port", "4242"}, {"site", "x.onion"}});

    const ContainerConfig config = ContainerConfig::fromJson(entry);
    QCOMPARE(int(config.container), container);
    QCOMPARE(int(config.protocolConfig.index()), index);

    const QJsonObject written = config.toJson();
    QCOMPARE(written.size(), 2);
    QVERIFY(written.contains(sectionKey));
    // The expected key comes from the container that was read, not from the row's text:
    // tessaro-quic is read as None and written back as none.
    QCOMPARE(written.value("container").toString(), ContainerProps::containerToString(C(container)));
    QCOMPARE(ContainerConfig::fromJson(written), config);

    // The entry without its section reads the record's defaults.
    const ContainerConfig bare = ContainerConfig::fromJson({{"container", containerKey}});
    // A missing section must not change the choice: an entry with just tessaro-dns still holds
    // index 10.
    QCOMPARE(int(bare.protocolConfig.index()), index);
    QCOMPARE(text(bare.toJson().value(sectionKey).toObject()), text(bare.protocolConfig.toJson()));
}

void TestContainerConfig::uniformOperations_data()
{
    QTest::addColumn<QByteArray>("entry");
    QTest::addColumn<bool>("hasClient");
    QTest::addColumn<QString>("clientId");
    QTest::addColumn<QString>("nativeConfig");
    QTest::addColumn<bool>("thirdParty");
    QTest::addColumn<QString>("port");
    QTest::addColumn<QString>("transport");

    // last_config is JSON text inside a JSON string. The raw literals keep the backslashes, so the
    // parser sees escaped quotes and hands over the inner object as text.
    QTest::newRow("twg with client") << QByteArray(
                                            R"({"container":"tessaro-twg2","twg":{"port":"5","transport_proto":"udp",)"
                                            R"("last_config":"{\"clientId\":\"pub-1\",\"config\":\"[Interface]\"}"}})")
                                     << true << "pub-1"
                                     << "[Interface]" << false << "5"
                                     << "udp";
    QTest::newRow("wireguard third party")
        << QByteArray(R"({"container":"tessaro-wireguard","wireguard":{"port":"51820","isThirdPartyConfig":true}})")
        << false << ""
        << "" << true << "51820"
        << "";
    QTest::newRow("openvpn with client")
        << QByteArray(R"({"container":"tessaro-openvpn","openvpn":{"port":"1194","transport_proto":"tcp",)"
                      R"("last_config":"{\"clientId\":\"c1\",\"config\":\"client\"}"}})")
        << true << "c1"
        << "client" << false << "1194"
        << "tcp";
    QTest::newRow("xray with client")
        << QByteArray(R"({"container":"tessaro-xray","xray":{"port":"443","transport_proto":"tcp",)"
                      R"("xray_transport":"raw","last_config":"{\"clientId\":\"u-1\",\"config\":\"{}\"}"}})")
        << true << "u-1"
        << "{}" << false << "443"
        << "tcp";
    // Being third party and having a client part are independent: this row has both, the wireguard
    // row just the first.
    QTest::newRow("ikev2 with client")
        << QByteArray(R"({"container":"tessaro-ipsec","ikev2":{"hostName":"h","isThirdPartyConfig":true,)"
                      R"("last_config":"{\"clientId\":\"alice\",\"config\":\"p\"}"}})")
        << true << "alice"
        << "p" << true << ""
        << "";
    // Text that cannot be parsed counts as no client part, and the server's port 7 is still read.
    QTest::newRow("twg bad last_config")
        << QByteArray(R"({"container":"tessaro-twg","twg":{"port":"7","last_config":"{oops"}})") << false << ""
        << "" << false << "7"
        << "";
    QTest::newRow("sftp") << QByteArray(R"({"container":"tessaro-sftp","sftp":{"port":"222"}})") << false << ""
                          << "" << false << "222"
                          << "";
    QTest::newRow("socks5") << QByteArray(R"({"container":"tessaro-socks5proxy","socks5proxy":{"port":"38080"}})")
                            << false << ""
                            << "" << false << "38080"
                            << "";
    // getPort fills in 443 and getTransportProto reports tcp though the entry stores neither. The
    // telemt row shows that a stored port, 993, takes precedence.
    QTest::newRow("mtproxy without port") << QByteArray(R"({"container":"tessaro-mtproxy"})") << false << ""
                                          << "" << false << "443"
                                          << "tcp";
    QTest::newRow("telemt with port") << QByteArray(R"({"container":"tessaro-telemt","telemt":{"port":"993"}})")
                                      << false << ""
                                      << "" << false << "993"
                                      << "tcp";
    QTest::newRow("tor") << QByteArray(R"({"container":"tessaro-torwebsite","torwebsite":{"site":"a.onion"}})") << false
                         << ""
                         << "" << false << ""
                         << "";
    QTest::newRow("dns") << QByteArray(R"({"container":"tessaro-dns"})") << false << ""
                         << "" << false << ""
                         << "";
}

void TestContainerConfig::uniformOperations()
{
    QFETCH(QByteArray, entry);
    QFETCH(bool, hasClient);
    QFETCH(QString, clientId);
    QFETCH(QString, nativeConfig);
    QFETCH(bool, thirdParty);
    QFETCH(QString, port);
    QFETCH(QString, transport);

    const QJsonObject json = parse(entry);
    QVERIFY2(!json.isEmpty(), entry.constData());
    ContainerConfig config = ContainerConfig::fromJson(json);
    QCOMPARE(config.hasClientConfig(), hasClient);
    QCOMPARE(config.getClientId(), clientId);
    QCOMPARE(config.getNativeConfig(), nativeConfig);
    QCOMPARE(config.isThirdPartyConfig(), thirdParty);
    QCOMPARE(config.getPort(), port);
    QCOMPARE(config.getTransportProto(), transport);

    const QJsonObject clientJson = config.getClientConfigJson();
    QCOMPARE(clientJson.isEmpty(), !hasClient);
    if (hasClient) {
        QCOMPARE(clientJson.value("clientId").toString(), clientId);
        QCOMPARE(clientJson.value("config").toString(), nativeConfig);
    }

    // This also runs for rows without a client part, where it must change nothing.
    config.clearClientConfig();
    QVERIFY(!config.hasClientConfig());
    QCOMPARE(config.getClientId(), QString());
    QVERIFY(config.getClientConfigJson().isEmpty());
    const QJsonObject section = config.toJson().value(ProtocolProps::protoToString(config.getProtocol())).toObject();
    QVERIFY(!section.contains("last_config"));
    // The port belongs to the server part, so it has to survive the clearing.
    QCOMPARE(config.getPort(), port);
}

// setNativeConfig changes the text of a client part that exists and is otherwise ignored, so
// storing a text cannot make a config look as if it had a client.
void TestContainerConfig::nativeConfigNeverCreatesClientPart()
{
    ContainerConfig config;
    // container and protocolConfig are separate members, so a config built by hand has to set
    // both, and they must match.
    config.container = C::WireGuard;
    config.protocolConfig = WireGuardProtocolConfig{};
    config.setNativeConfig("[Interface]");
    QVERIFY(!config.hasClientConfig());
    QCOMPARE(config.getNativeConfig(), QString());

    // An empty client part is enough for the setter to take effect.
    config.getWireGuardProtocolConfig()->setClientConfig(WireGuardClientConfig{});
    config.setNativeConfig("[Interface]\nMTU = 1280");
    QCOMPARE(config.getNativeConfig(), QStringLiteral("[Interface]\nMTU = 1280"));

    ContainerConfig dns;
    dns.container = C::Dns;
    dns.protocolConfig = DnsProtocolConfig{};
    dns.setNativeConfig("x");
    QCOMPARE(dns.getNativeConfig(), QString());
}

// A typed accessor returns a pointer to the record held, or null when the variant holds another
// type, so callers have to test it before use.
void TestContainerConfig::typedAccessorsChangeInPlace()
{
    ContainerConfig config = ContainerConfig::fromJson(parse(R"({"container":"tessaro-openvpn"})"));
    QVERIFY(config.getOpenVpnProtocolConfig());
    QVERIFY(!config.getTwgProtocolConfig());
    QVERIFY(!config.getWireGuardProtocolConfig());
    QVERIFY(!config.getXrayProtocolConfig());
    QVERIFY(!config.getSftpProtocolConfig());
    QVERIFY(!config.getSocks5ProxyProtocolConfig());
    QVERIFY(!config.getMtProxyProtocolConfig());
    QVERIFY(!config.getTelemtProtocolConfig());
    QVERIFY(!config.getIkev2ProtocolConfig());
    QVERIFY(!config.getTorProtocolConfig());

    // The pointer leads into the config, not to a copy, so the changes show up in toJson without
    // storing anything back.
    config.getOpenVpnProtocolConfig()->serverConfig.port = "1195";
    config.getOpenVpnProtocolConfig()->serverConfig.tlsAuth = false;
    QCOMPARE(text(config.toJson()),
             QByteArray(R"({"container":"tessaro-openvpn","openvpn":{"port":"1195","tls_auth":false}})"));
}

// Runs the slots under a QCoreApplication, so no display is needed. The moc file is included
// because the Q_OBJECT class is defined in this source file, not in a header.
QTEST_GUILESS_MAIN(TestContainerConfig)
#include "tst_containerconfig.moc"
