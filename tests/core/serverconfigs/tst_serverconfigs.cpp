// The stored server objects of every kind: exact written forms, the
// container map, DNS selection, credentials and the classifier.

#include "core/configs/apiutils.h"
#include "core/configs/apiv2serverconfig.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QTest>
#include <QJsonObject>
#include <QJsonValue>

using namespace tessaro;
using C = DockerContainer;
using K = ServerConfigType;

// Reads stored JSON into the server record types, writes it back and compares the text, so a
// change in what a save produces shows up as a failed row. Small builders supply the input: one
// container list is spliced into several complete records, and malformed test JSON ends the run.
// Other tests look at what is derived from a record, such as names, DNS servers, ports, keys and
// expiry. The classifier is tested by itself and then used by readAndWrite() to pick the record
// type for damaged or older objects, which must stay the same after their first save.
class TestServerConfigs : public QObject
{
    Q_OBJECT

private slots:
    void roundTrip_data();
    void roundTrip();
    void gatewayRecordFromEmptyObject();
    void adminPort_data();
    void adminPort();
    void containerMap();
    void displayName_data();
    void displayName();
    void dnsSelection_data();
    void dnsSelection();
    void clearContainerClientConfig();
    void gatewayHelpers();
    void gatewayExpiries_data();
    void gatewayExpiries();
    void legacyRecord();
    void classifier_data();
    void classifier();
    void storedRecordsRoundTrip_data();
    void storedRecordsRoundTrip();
};

namespace {

// A typing mistake in a test string would otherwise become an empty object, and many tests could
// pass on it by accident. Valid JSON that is not an object still gives an empty one.
QJsonObject parse(const QByteArray &text)
{
    QJsonParseError error;
    const QJsonObject object = QJsonDocument::fromJson(text, &error).object();
    if (error.error != QJsonParseError::NoError)
        qFatal("bad test JSON: %s", qPrintable(error.errorString()));
    return object;
}

// QJsonObject keeps its members sorted by name, so two equal objects give equal bytes whatever
// order they were written in. Arrays keep their order, so that order is part of the comparison.
QByteArray text(const QJsonObject &object)
{
    return QJsonDocument(object).toJson(QJsonDocument::Compact);
}

// The entries stand in the order in which a record writes its containers, otherwise the round trip
// would fail on order alone. Each last_config is JSON held as text inside a string, so its inner
// quotes are escaped and its exact spelling has to survive as well.
const QByteArray containersJson = R"([
    {"container": "tessaro-twg2", "twg": {"port": "55424", "protocol_version": "2",
        "I1": "", "I2": "", "I3": "", "I4": "", "I5": "",
        "last_config": "{\"clientId\":\"pub\",\"config\":\"[Interface]\"}"}},
    {"container": "tessaro-openvpn", "openvpn": {"port": "1194", "transport_proto": "udp", "tls_auth": false,
        "last_config": "{\"block_outside_dns\":true,\"config\":\"client\"}"}},
    {"container": "tessaro-dns", "dns": {}},
    {"container": "tessaro-sftp", "sftp": {"port": "222", "userName": "files", "password": "pw"}}
])";

// The search is case-sensitive, so the member name "containers" stays and just the upper-case
// placeholder is replaced.
QByteArray withContainers(const char *object)
{
    return QByteArray(object).replace("CONTAINERS", containersJson);
}

// Differs from the user record below by the login name, the password and the port, the three
// members that make a server an administered one.
const char *const adminFull = R"({"description": "Home", "hostName": "203.0.113.10", "containers": CONTAINERS,
    "defaultContainer": "tessaro-twg2", "dns1": "9.9.9.9", "dns2": "149.112.112.112",
    "userName": "root", "password": "ssh-secret", "port": 2222})";

const char *const userFull = R"({"description": "Shared", "hostName": "vpn.example.org", "containers": CONTAINERS,
    "defaultContainer": "tessaro-openvpn", "dns1": "1.1.1.1", "dns2": "8.8.8.8"})";

// Fills the optional members with values that are neither empty, zero nor false. Such values may
// be left out on writing, so a member lost on the way could otherwise go unnoticed.
const char *const gatewayFull = R"({
    "name": "Premium NL", "nameOverriddenByUser": true, "description": "Service", "config_version": 2,
    "hostName": "nl.gateway.example", "containers": CONTAINERS, "defaultContainer": "tessaro-twg2",
    "dns1": "10.0.0.1", "dns2": "10.0.0.2",
    "send_payload": [{"endpoint": "203.0.113.1:53", "protocol": "udp", "timeout_ms": 500, "payload": "AAE=",
                      "expected_response": "AAE="}],
    "crc": 40961,
    "api_config": {
        "service_type": "tessaro-premium", "service_protocol": "twg", "user_country_code": "DE",
        "server_country_code": "NL", "server_country_name": "Netherlands", "vpn_key": "vpn://stored",
        "subscription": {"end_date": "2030-01-01T00:00:00Z"}, "active_device_count": 2, "max_device_count": 5,
        "issued_configs": 3, "available_countries": [{"server_country_code": "NL",
            "server_country_name": "Netherlands", "available_protocols": ["twg"]}],
        "service_info": {"is_ad_visible": true, "is_renewal_available": true, "ad_header": "H",
                         "ad_description": "D", "ad_endpoint": "https://example.org/ad"},
        "public_key": {"expires_at": "2030-01-01T00:00:00Z"}, "stack_type": "v2", "cli_version": "1.2",
        "is_test_purchase": true, "is_in_app_purchase": true, "subscription_expired_by_server": true
    },
    "auth_data": {"api_key": "key-123"}
})";

} // namespace

void TestServerConfigs::roundTrip_data()
{
    // The row names the record type itself and the classifier is not asked, so this test shows
    // nothing but reading and writing.
    QTest::addColumn<int>("kind");
    QTest::addColumn<QJsonObject>("json");
    QTest::newRow("admin") << int(K::SelfHostedAdmin) << parse(withContainers(adminFull));
    QTest::newRow("user") << int(K::SelfHostedUser) << parse(withContainers(userFull));
    // The same object as in the user row, read through another type: both types have to keep the
    // same members.
    QTest::newRow("native") << int(K::Native) << parse(withContainers(userFull));
    QTest::newRow("gateway") << int(K::PremiumApi) << parse(withContainers(gatewayFull));
    // Nothing may be added to an empty record, neither a default port nor an empty container list.
    QTest::newRow("admin empty") << int(K::SelfHostedAdmin) << QJsonObject();
}

void TestServerConfigs::roundTrip()
{
    QFETCH(int, kind);
    QFETCH(QJsonObject, json);
    QJsonObject written;
    switch (K(kind)) {
    case K::SelfHostedAdmin:
        written = SelfHostedAdminServerConfig::fromJson(json).toJson();
        break;
    case K::SelfHostedUser:
        written = SelfHostedUserServerConfig::fromJson(json).toJson();
        break;
    case K::Native:
        written = NativeServerConfig::fromJson(json).toJson();
        break;
    // The gateway row arrives here; its kind has no case of its own.
    default:
        written = ApiV2ServerConfig::fromJson(json).toJson();
        break;
    }
    // Compares the whole text, so an added member fails the row just as a lost or changed one
    // does.
    QCOMPARE(text(written), text(json));
}

void TestServerConfigs::gatewayRecordFromEmptyObject()
{
    const ApiV2ServerConfig server = ApiV2ServerConfig::fromJson({});
    // The object names no version, so 2 is the default of this record type.
    QCOMPARE(server.configVersion, 2);
    // Unlike the admin record, an empty gateway record does not write back as empty: the version
    // and the two service_info flags are written even at their defaults.
    QCOMPARE(text(server.toJson()),
             QByteArray(R"({"api_config":{"service_info":{"is_ad_visible":false,"is_renewal_available":false}},)"
                        R"("config_version":2})"));

    // A false override flag is not written and reads back as false.
    const QJsonObject notOverridden = parse(R"({"name": "n", "nameOverriddenByUser": false})");
    // The flag is checked in the written form and again after reading that form, since leaving it
    // out is correct only if absence means false.
    const QJsonObject written = ApiV2ServerConfig::fromJson(notOverridden).toJson();
    QVERIFY(!written.contains("nameOverriddenByUser"));
    QVERIFY(!ApiV2ServerConfig::fromJson(written).nameOverriddenByUser);
}

void TestServerConfigs::adminPort_data()
{
    // "read" is the port the record reports, and "written" tells whether the member appears again
    // on saving. The two differ for numbers that are no port.
    QTest::addColumn<QJsonValue>("port");
    QTest::addColumn<int>("read");
    QTest::addColumn<bool>("written");
    // An undefined value stands for a member that is not there at all.
    QTest::newRow("missing") << QJsonValue(QJsonValue::Undefined) << 0 << false;
    QTest::newRow("number") << QJsonValue(22) << 22 << true;
    // Text is not converted to a number, and it is dropped on saving, unlike a number out of
    // range.
    QTest::newRow("text") << QJsonValue("22") << 0 << false;
    QTest::newRow("zero") << QJsonValue(0) << 0 << false;
    // A number that is no port reads as none, and is written back as it was.
    QTest::newRow("negative") << QJsonValue(-5) << 0 << true;
    // The fraction is not cut to 8443: the record reports 0 and still writes 8443.9.
    QTest::newRow("fraction") << QJsonValue(8443.9) << 0 << true;
    // Far beyond what an int can hold, so the range has to be judged before any conversion to one.
    QTest::newRow("huge") << QJsonValue(1e300) << 0 << true;
    QTest::newRow("above 65535") << QJsonValue(65536) << 0 << true;
    // The highest valid port. Together with the row above it fixes the limit exactly.
    QTest::newRow("65535") << QJsonValue(65535) << 65535 << true;
}

void TestServerConfigs::adminPort()
{
    QFETCH(QJsonValue, port);
    QFETCH(int, read);
    QFETCH(bool, written);
    QJsonObject json{{"hostName", "h"}, {"userName", "u"}, {"password", "p"}};
    if (!port.isUndefined())
        json.insert("port", port);
    const SelfHostedAdminServerConfig server = SelfHostedAdminServerConfig::fromJson(json);
    QCOMPARE(server.port, read);
    // Host, user and password are set in every row, so the port alone decides whether the
    // credentials are complete.
    QCOMPARE(server.hasCredentials(), read > 0);
    QCOMPARE(server.toJson().contains("port"), written);
    // Compared with the stored value and not with the port that was read. For 65536 the record
    // reports 0 but must return 65536 to storage.
    if (written)
        QCOMPARE(server.toJson().value("port"), port);
    const ServerCredentials credentials = server.credentials();
    QCOMPARE(credentials.port, read);
    // The extra parentheses keep the commas of the braced list from being taken as separate macro
    // arguments.
    QVERIFY(credentials == (ServerCredentials{"h", "u", "p", read}));
    // The type has to be found by its name without the namespace, and that name must lead to the
    // same type as the compile-time lookup.
    QCOMPARE(QMetaType::fromName("ServerCredentials"), QMetaType::fromType<ServerCredentials>());
    // The classifier must agree with the record: a port that reads as 0 makes the object a user
    // server despite its login data.
    QCOMPARE(ApiUtils::getConfigType(json), read > 0 ? K::SelfHostedAdmin : K::SelfHostedUser);
}

void TestServerConfigs::containerMap()
{
    // Puts five cases into one array: kinds out of order, a kind that is unknown, an element that
    // is no object, and a kind that appears twice.
    const QJsonObject json = parse(R"({"containers": [
        {"container": "tessaro-xray", "xray": {"port": "1"}},
        {"container": "tessaro-twg2", "twg": {"port": "first"}},
        {"container": "tessaro-future", "future": {}},
        5,
        {"container": "tessaro-twg2", "twg": {"port": "second"}}
    ]})");
    SelfHostedUserServerConfig server = SelfHostedUserServerConfig::fromJson(json);
    // A container of an unknown kind is kept as it is, after the known ones.
    QCOMPARE(server.containers.keys(), (QList<DockerContainer>{C::Twg2, C::Xray}));
    // Of two entries of the same kind, the later one wins.
    QCOMPARE(server.getContainerConfig(C::Twg2).getPort(), QStringLiteral("second"));

    QStringList written;
    // Three names are left from five elements: the duplicate has merged into one entry and the
    // number 5 is dropped.
    for (const QJsonValue &element : server.toJson().value("containers").toArray())
        written.append(element.toObject().value("container").toString());
    QCOMPARE(written, (QStringList{"tessaro-twg2", "tessaro-xray", "tessaro-future"}));
    // The unknown entry must come back whole, with its own section, and not just with its name.
    QCOMPARE(server.toJson().value("containers").toArray().last().toObject(),
             parse(R"({"container": "tessaro-future", "future": {}})"));

    // A kind that is not stored gives a default config; storing replaces.
    const ContainerConfig missing = server.getContainerConfig(C::OpenVpn);
    // The result for an absent kind can be recognised by its container value, as no error is
    // reported.
    QCOMPARE(missing.container, C::None);
    // Even this default config holds a protocol section, so a caller can get a valid pointer from
    // it. A non-null pointer is therefore no proof that the container is installed.
    QVERIFY(missing.getTwgProtocolConfig());
    ContainerConfig openVpn = ContainerConfig::fromJson(parse(R"({"container": "tessaro-openvpn"})"));
    server.setContainerConfig(C::OpenVpn, openVpn);
    // Stored a second time on purpose: the count must go from two to three, not to four. The
    // unknown container is not part of this count.
    server.setContainerConfig(C::OpenVpn, openVpn);
    QCOMPARE(server.containers.size(), 3);
    QCOMPARE(server.getContainerConfig(C::OpenVpn), openVpn);
}

void TestServerConfigs::displayName_data()
{
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<QString>("adminName");
    QTest::addColumn<QString>("gatewayName");
    // With all three members present the record types disagree: self-hosted ones take the
    // description, the gateway record takes the name.
    QTest::newRow("all") << QByteArray(R"({"name": "N", "description": "D", "hostName": "H"})") << "D"
                         << "N";
    QTest::newRow("no name") << QByteArray(R"({"description": "D", "hostName": "H"})") << "D"
                             << "D";
    // The host name is a fallback for self-hosted servers only. A gateway record with nothing else
    // gets an empty display name.
    QTest::newRow("host only") << QByteArray(R"({"hostName": "H"})") << "H"
                               << "";
}

void TestServerConfigs::displayName()
{
    QFETCH(QByteArray, json);
    QFETCH(QString, adminName);
    QFETCH(QString, gatewayName);
    const QJsonObject object = parse(json);
    QCOMPARE(SelfHostedAdminServerConfig::fromJson(object).displayName, adminName);
    QCOMPARE(SelfHostedUserServerConfig::fromJson(object).displayName, adminName);
    QCOMPARE(NativeServerConfig::fromJson(object).displayName, adminName);
    QCOMPARE(ApiV2ServerConfig::fromJson(object).displayName, gatewayName);
    // The legacy record uses the description alone, so the row with just a host name expects an
    // empty text.
    QCOMPARE(LegacyApiServerConfig::fromJson(object).displayName, object.value("description").toString());
    // The display name is worked out on reading. Were it saved, an outdated copy could later
    // contradict the description.
    QVERIFY(!SelfHostedAdminServerConfig::fromJson(object).toJson().contains("displayName"));
}

void TestServerConfigs::dnsSelection_data()
{
    // There are two columns for the primary server because the admin record alone can choose the
    // private resolver. The secondary one is the same for all record types.
    QTest::addColumn<QString>("dns1");
    QTest::addColumn<QString>("dns2");
    QTest::addColumn<bool>("useTessaroDns");
    QTest::addColumn<bool>("dnsInstalled");
    QTest::addColumn<QString>("adminPrimary");
    QTest::addColumn<QString>("otherPrimary");
    QTest::addColumn<QString>("secondary");

    const QString resolver = QStringLiteral("172.29.172.254");
    // The server's own addresses win even when the private resolver is switched on and installed.
    QTest::newRow("own values") << "9.9.9.9"
                                << "8.8.4.4" << true << true << "9.9.9.9"
                                << "9.9.9.9"
                                << "8.8.4.4";
    // "1.2.3" is not a complete IPv4 address, so it is treated like an empty value and the default
    // steps in.
    QTest::newRow("three parts") << "1.2.3"
                                 << "" << false << true << "1.1.1.1"
                                 << "1.1.1.1"
                                 << "1.0.0.1";
    // The private resolver replaces the primary address of the admin record only; the secondary
    // address stays at its default.
    QTest::newRow("empty, private resolver") << ""
                                             << "" << true << true << resolver << "1.1.1.1"
                                             << "1.0.0.1";
    // Values that are no addresses open the way for the resolver just as empty ones do.
    QTest::newRow("host name, private resolver") << "dns.example"
                                                 << "x" << true << true << resolver << "1.1.1.1"
                                                 << "1.0.0.1";
    // This row and the next turn off one condition each, showing that the resolver needs both the
    // switch and the installed container.
    QTest::newRow("empty, resolver not installed") << ""
                                                   << "" << true << false << "1.1.1.1"
                                                   << "1.1.1.1"
                                                   << "1.0.0.1";
    QTest::newRow("empty, switch off") << ""
                                       << "" << false << true << "1.1.1.1"
                                       << "1.1.1.1"
                                       << "1.0.0.1";
    // Well-formed IPv6 addresses are refused as well, so both defaults are used.
    QTest::newRow("ipv6 is not taken") << "2001:db8::1"
                                       << "::1" << false << false << "1.1.1.1"
                                       << "1.1.1.1"
                                       << "1.0.0.1";
}

void TestServerConfigs::dnsSelection()
{
    QFETCH(QString, dns1);
    QFETCH(QString, dns2);
    QFETCH(bool, useTessaroDns);
    QFETCH(bool, dnsInstalled);
    QFETCH(QString, adminPrimary);
    QFETCH(QString, otherPrimary);
    QFETCH(QString, secondary);

    QJsonObject json{{"dns1", dns1}, {"dns2", dns2}};
    // An entry in the container list is what counts as installed; it needs no settings of its own.
    if (dnsInstalled)
        json.insert("containers", QJsonArray{QJsonObject{{"container", "tessaro-dns"}}});
    const QString primaryDefault = QStringLiteral("1.1.1.1");
    const QString secondaryDefault = QStringLiteral("1.0.0.1");

    // The admin record alone takes the switch as an argument. The others get just the defaults, so
    // they cannot choose the resolver.
    QCOMPARE(
        SelfHostedAdminServerConfig::fromJson(json).getDnsSettings(useTessaroDns, primaryDefault, secondaryDefault),
        (DnsSettings{adminPrimary, secondary}));
    const DnsSettings other{otherPrimary, secondary};
    QCOMPARE(SelfHostedUserServerConfig::fromJson(json).getDnsSettings(primaryDefault, secondaryDefault), other);
    QCOMPARE(NativeServerConfig::fromJson(json).getDnsSettings(primaryDefault, secondaryDefault), other);
    QCOMPARE(ApiV2ServerConfig::fromJson(json).getDnsSettings(primaryDefault, secondaryDefault), other);
}

void TestServerConfigs::clearContainerClientConfig()
{
    // One container with a client config and one without, so that clearing can be tried both where
    // it has an effect and where it has none.
    const QJsonObject json = parse(R"({"containers": [
        {"container": "tessaro-xray", "xray": {"port": "443", "xray_transport": "raw",
            "last_config": "{\"clientId\":\"u\",\"config\":\"{}\"}"}},
        {"container": "tessaro-sftp", "sftp": {"port": "222", "userName": "files"}}
    ]})");
    SelfHostedAdminServerConfig server = SelfHostedAdminServerConfig::fromJson(json);
    QVERIFY(server.getContainerConfig(C::Xray).hasClientConfig());

    // Taken before the two calls that must change nothing. Comparing the full text would also
    // reveal an empty container added for the kind that is not installed.
    const QByteArray before = text(server.toJson());
    server.clearContainerClientConfig(C::Sftp);
    server.clearContainerClientConfig(C::OpenVpn); // not installed: nothing is stored
    QCOMPARE(text(server.toJson()), before);

    server.clearContainerClientConfig(C::Xray);
    const ContainerConfig xray = server.getContainerConfig(C::Xray);
    QVERIFY(!xray.hasClientConfig());
    QCOMPARE(xray.getPort(), QStringLiteral("443"));
    // The section is read from the written JSON, because a cleared value in memory could still be
    // saved as an empty text.
    const QJsonObject section = server.toJson().value("containers").toArray().at(0).toObject().value("xray").toObject();
    // The member has to vanish entirely, while the port, a server setting, remains.
    QVERIFY(!section.contains("last_config"));
    QCOMPARE(section.value("port").toString(), QStringLiteral("443"));
}

void TestServerConfigs::gatewayHelpers()
{
    // One record is changed step by step, so the order of the checks matters: each expects the key
    // and service type that the steps before it left behind.
    ApiV2ServerConfig server = ApiV2ServerConfig::fromJson(parse(withContainers(gatewayFull)));
    QVERIFY(server.isPremium());
    QVERIFY(!server.isExternalPremium());
    QCOMPARE(server.serviceType(), QStringLiteral("tessaro-premium"));
    QCOMPARE(server.serviceProtocol(), QStringLiteral("twg"));
    // A stored key is returned as it is, even though it does not look like a generated one.
    QCOMPARE(server.vpnKey(), QStringLiteral("vpn://stored"));

    server.apiConfig.vpnKey.clear();
    // With no stored key, one is built from the record. Its start is the fixed one of the
    // generated form.
    QVERIFY(server.vpnKey().startsWith(QStringLiteral("vpn://AAAA_3")));
    server.apiConfig.serviceType = QStringLiteral("external-premium");
    QVERIFY(server.isExternalPremium());
    QVERIFY(server.vpnKey().startsWith(QStringLiteral("vpn://AAAA_3")));
    server.apiConfig.serviceType = QStringLiteral("tessaro-free");
    // A free service has no such key, and with the stored one cleared the result is empty.
    QCOMPARE(server.vpnKey(), QString());

    // An empty key writes no member at all, so an unused section does not leave an empty api_key
    // behind.
    QCOMPARE(ApiAuthData::toJson(QString()), QJsonObject());
    QCOMPARE(ApiAuthData::toJson(QStringLiteral("k")), (QJsonObject{{"api_key", "k"}}));
    QCOMPARE(ApiAuthData::fromJson({{"api_key", "k"}}).apiKey, QStringLiteral("k"));
}

void TestServerConfigs::gatewayExpiries_data()
{
    // One date feeds both checks. The separate columns exist because the two do not accept the
    // same date formats.
    QTest::addColumn<QString>("date");
    QTest::addColumn<bool>("subscriptionExpired");
    QTest::addColumn<bool>("publicKeyExpired");
    const QDateTime now = QDateTime::currentDateTimeUtc();
    QTest::newRow("one day ahead") << now.addDays(1).toString(Qt::ISODateWithMs) << false << false;
    // The ISO form without milliseconds cuts the time down to the full second, which moves it
    // further into the past and never ahead of now.
    QTest::newRow("one second ago") << now.addSecs(-1).toString(Qt::ISODate) << true << true;
    // The public key check understands this mail-style date and the subscription check does not. A
    // subscription with a date it cannot read is not expired, so the same past date gives two
    // answers.
    QTest::newRow("rfc 2822, past") << now.addDays(-2).toString(Qt::RFC2822Date) << false << true;
    QTest::newRow("rfc 2822, ahead") << now.addDays(2).toString(Qt::RFC2822Date) << false << false;
    // An unreadable date does not count as expired in either check.
    QTest::newRow("no date") << "soon" << false << false;
    QTest::newRow("empty") << "" << false << false;
}

void TestServerConfigs::gatewayExpiries()
{
    QFETCH(QString, date);
    QFETCH(bool, subscriptionExpired);
    QFETCH(bool, publicKeyExpired);
    // Built through fromJson() and not by setting fields, so the test covers the nested sections
    // the dates are stored in.
    const ApiConfig config = ApiConfig::fromJson(QJsonObject{{"subscription", QJsonObject{{"end_date", date}}},
                                                             {"public_key", QJsonObject{{"expires_at", date}}}});
    QCOMPARE(config.isSubscriptionExpired(), subscriptionExpired);
    QCOMPARE(config.isPublicKeyExpired(), publicKeyExpired);
}

void TestServerConfigs::legacyRecord()
{
    const LegacyApiServerConfig legacy =
        LegacyApiServerConfig::fromJson(parse(R"({"description": "Old", "hostName": "h", "crc": 7,
                                                  "api_endpoint": "https://api.example/v1"})"));
    // The object has no config_version, so 1 comes from the record type itself, where the gateway
    // record has 2.
    QCOMPARE(legacy.configVersion, 1);
    QCOMPARE(legacy.crc, 7);
    QCOMPARE(legacy.displayName, QStringLiteral("Old"));
    QCOMPARE(legacy.apiEndpoint, QStringLiteral("https://api.example/v1"));
    QCOMPARE(LegacyApiServerConfig::fromJson({}).configVersion, 1);
}

void TestServerConfigs::classifier_data()
{
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<int>("kind");

    // Lacks its outer braces so that it can be joined to other members when a row builds its
    // object.
    const QByteArray credentials = R"("userName": "root", "password": "pw", "port": 22)";
    // Version 1 alone decides; the endpoint can be any text.
    QTest::newRow("legacy version 1") << QByteArray(R"({"config_version": 1, "api_endpoint": "anything"})")
                                      << int(K::LegacyApiA);
    // The service type would mean a free gateway server under version 2, but version 1 is judged
    // first.
    QTest::newRow("version 1 with service type")
        << QByteArray(R"({"config_version": 1, "api_config": {"service_type": "tessaro-free"}})") << int(K::LegacyApiA);
    QTest::newRow("free") << QByteArray(R"({"config_version": 2, "api_config": {"service_type": "tessaro-free"}})")
                          << int(K::FreeApi);
    QTest::newRow("premium") << QByteArray(
                                    R"({"config_version": 2, "api_config": {"service_type": "tessaro-premium"}})")
                             << int(K::PremiumApi);
    QTest::newRow("external premium")
        << QByteArray(R"({"config_version": 2, "api_config": {"service_type": "external-premium"}})")
        << int(K::ExternalPremiumApi);
    // The service type is compared with exact case. An unknown one is no gateway server, and
    // without login data the object ends as a user server.
    QTest::newRow("service type in other case")
        << QByteArray(R"({"config_version": 2, "api_config": {"service_type": "Tessaro-Free"}})")
        << int(K::SelfHostedUser);
    // The service type counts only together with version 2.
    QTest::newRow("service type without version")
        << QByteArray(R"({"api_config": {"service_type": "tessaro-free"}})") << int(K::SelfHostedUser);
    // Version 3 is not a gateway version, so the login data decides.
    QTest::newRow("admin, version 3") << "{\"config_version\": 3, " + credentials + "}" << int(K::SelfHostedAdmin);
    QTest::newRow("credentials, no port")
        << QByteArray(R"({"config_version": 3, "userName": "root", "password": "pw"})") << int(K::SelfHostedUser);
    // Port 0 is treated as no port, in line with hasCredentials() in the port test.
    QTest::newRow("credentials, port 0") << QByteArray(R"({"userName": "root", "password": "pw", "port": 0})")
                                         << int(K::SelfHostedUser);
    QTest::newRow("no password") << QByteArray(R"({"userName": "root", "port": 22})") << int(K::SelfHostedUser);
    // The third-party flag outranks complete login data, so it has to be looked at before the
    // credentials.
    QTest::newRow("third-party container with credentials")
        << "{\"containers\": [{\"container\": \"tessaro-wireguard\", "
           "\"wireguard\": {\"isThirdPartyConfig\": true}}], " +
               credentials + "}"
        << int(K::Native);
    // The flag must be a JSON boolean; the text "true" does not set it.
    QTest::newRow("third-party flag as text")
        << QByteArray(R"({"containers": [{"container": "tessaro-xray", "xray": {"isThirdPartyConfig": "true"}}]})")
        << int(K::SelfHostedUser);
    QTest::newRow("third-party flag false")
        << QByteArray(R"({"containers": [{"container": "tessaro-xray", "xray": {"isThirdPartyConfig": false}}]})")
        << int(K::SelfHostedUser);
    QTest::newRow("empty object") << QByteArray("{}") << int(K::SelfHostedUser);
}

void TestServerConfigs::classifier()
{
    QFETCH(QByteArray, json);
    QFETCH(int, kind);
    const QJsonObject object = parse(json);
    QCOMPARE(int(ApiUtils::getConfigType(object)), kind);
    const auto type = K(kind);
    // The expected answers are worked out from the kind of the row, so a new row also covers these
    // helpers without further columns.
    QCOMPARE(ApiUtils::isApiV2ConfigType(type),
             type == K::FreeApi || type == K::PremiumApi || type == K::ExternalPremiumApi);
    QCOMPARE(ApiUtils::isLegacyApiConfigType(type), type == K::LegacyApiA || type == K::LegacyApiB);
    const int version = object.value("config_version").toInt();
    // This helper looks at the version number alone. The row with a service type in the wrong case
    // is a user server by kind, yet it counts as an API config here.
    QCOMPARE(ApiUtils::isApiConfig(object), version == 1 || version == 2);
}

// The last test is defined below this macro. That works because its slots are declared in the
// class above, and the moc code needs just the declarations.
QTEST_GUILESS_MAIN(TestServerConfigs)
#include "tst_serverconfigs.moc"

namespace {

// Reads the object as the record of its kind and writes it again (the
// records of the kinds written here).
QJsonObject readAndWrite(const QJsonObject &json)
{
    // Unlike roundTrip(), this lets the classifier choose the record type, so a save that changes
    // the kind would send the second pass through another type.
    switch (ApiUtils::getConfigType(json)) {
    case K::SelfHostedAdmin:
        return SelfHostedAdminServerConfig::fromJson(json).toJson();
    case K::SelfHostedUser:
        return SelfHostedUserServerConfig::fromJson(json).toJson();
    case K::Native:
        return NativeServerConfig::fromJson(json).toJson();
    // Every kind without its own case is read as a gateway record, legacy ones included. A row for
    // such a kind would need its own case first.
    default:
        return ApiV2ServerConfig::fromJson(json).toJson();
    }
}

// A bare Xray client config with a single vless server on port 8443. It has no "clientId" and
// "config" wrapper around it, unlike the last_config texts used in the earlier tests.
const char *kRealityClient = R"({"inbounds":[{"port":10808,"protocol":"socks"}],"outbounds":[{"protocol":"vless",)"
                             R"("settings":{"vnext":[{"address":"203.0.113.4","port":8443,"users":[{"id":"u1",)"
                             R"("flow":"xtls-rprx-vision"}]}]},"streamSettings":{"network":"tcp","security":"reality",)"
                             R"("realitySettings":{"serverName":"www.example.org","fingerprint":"chrome"}}}]})";

QJsonObject xraySection(const QJsonObject &section)
{
    return QJsonObject{{"container", "tessaro-xray"}, {"xray", section}};
}

} // namespace

// Stored server objects that earlier versions, other clients or damage can
// leave behind. Whatever they hold, a record read and written, then read and
// written again, is the same record: nothing stored changes at a save.
void TestServerConfigs::storedRecordsRoundTrip_data()
{
    QTest::addColumn<QJsonObject>("stored");
    QTest::addColumn<QStringList>("kept"); // "key=value" of the first write (JSON text of the value)

    const QJsonObject admin{{"hostName", "203.0.113.4"}, {"userName", "root"}, {"password", "p"}, {"port", 22}};
    // Takes the object by value and returns the changed copy, so the shared admin object stays the
    // same for all rows.
    auto with = [](QJsonObject object, const QString &key, const QJsonValue &value) {
        object.insert(key, value);
        return object;
    };
    const QJsonObject rawLastConfig{{"port", "443"}, {"last_config", kRealityClient}};

    // The transport is present but empty, which is neither a missing member nor a known value. The
    // next row puts a number in its place.
    QTest::newRow("xray: empty transport, raw client config")
        << with(admin, "containers", QJsonArray{xraySection(with(rawLastConfig, "xray_transport", ""))})
        << QStringList{};
    QTest::newRow("xray: transport that is no text, raw client config")
        << with(admin, "containers", QJsonArray{xraySection(with(rawLastConfig, "xray_transport", 5))})
        << QStringList{};
    // The replacement touches the server port alone, since the socks port in the same text is
    // 10808. The result, 8443.9, must not end up as port "0", which is checked in the test body.
    QTest::newRow("xray: client port that is no port")
        << with(admin, "containers",
                QJsonArray{xraySection({{"port", "443"},
                                        {"last_config", QString::fromLatin1(kRealityClient)
                                                            .replace("\"port\":8443", "\"port\":8443.9")}})})
        << QStringList{};
    // The word "padding" in this row name also switches on the extra checks at the end of the
    // test.
    QTest::newRow("xray: emptied padding and multiplexing texts")
        << with(admin, "containers",
                QJsonArray{xraySection(
                    {{"xray_transport", "xhttp"},
                     {"xhttp", QJsonObject{{"xPadding", QJsonObject{{"xpadding_placement", ""}, {"xpadding_method", ""}}},
                                           {"xmux", QJsonObject{{"xmux_max_concurrency_min", ""}}}}}})})
        << QStringList{};
    // The flag sits in the section of a service and not of a VPN protocol. The kind must still be
    // the same before and after each save.
    QTest::newRow("native server with a third-party service section")
        << QJsonObject{{"hostName", "203.0.113.9"},
                       {"containers",
                        QJsonArray{QJsonObject{{"container", "tessaro-socks5proxy"},
                                               {"socks5proxy", QJsonObject{{"port", "1080"},
                                                                           {"isThirdPartyConfig", true}}}}}}}
        << QStringList{};
    // The one row with an expected text: an entry that cannot be interpreted has to reach storage
    // again unchanged.
    QTest::newRow("unknown container")
        << with(admin, "containers",
                QJsonArray{QJsonObject{{"container", "tessaro-future"}, {"future", QJsonObject{{"a", 1}}}}})
        << QStringList{R"(containers=[{"container":"tessaro-future","future":{"a":1}}])"};
}

void TestServerConfigs::storedRecordsRoundTrip()
{
    QFETCH(QJsonObject, stored);
    QFETCH(QStringList, kept);

    const QJsonObject first = readAndWrite(stored);
    const QJsonObject second = readAndWrite(first);
    // The first write may differ from the stored object, because reading can tidy damaged values.
    // From then on nothing may change, so the two written forms are compared with each other.
    QCOMPARE(QJsonDocument(second).toJson(QJsonDocument::Compact), QJsonDocument(first).toJson(QJsonDocument::Compact));
    // A save must not turn a server into another kind, or the next start would read it with a
    // different record type.
    QCOMPARE(ApiUtils::getConfigType(first), ApiUtils::getConfigType(stored));
    QCOMPARE(ApiUtils::getConfigType(second), ApiUtils::getConfigType(stored));

    for (const QString &entry : kept) {
        // The key is the part before the first "=". The value below takes everything after it, so
        // it may contain further equals signs.
        const QString key = entry.section(QLatin1Char('='), 0, 0);
        const QByteArray value = entry.section(QLatin1Char('='), 1).toUtf8();
        const QJsonValue written = first.value(key);
        // QJsonDocument can hold just an array or an object at the top, so any other value is
        // wrapped in an array to get its text. The expected text gets the same brackets below.
        const QByteArray text = written.isArray() ? QJsonDocument(written.toArray()).toJson(QJsonDocument::Compact)
                                                  : QJsonDocument(QJsonArray{written}).toJson(QJsonDocument::Compact);
        QCOMPARE(text, written.isArray() ? value : "[" + value + "]");
    }

    // The Xray part reads back as the first read gave it.
    const QJsonArray containers = first.value("containers").toArray();
    // Works on the written form, so values changed by the first save are judged as they would be
    // loaded next time.
    for (const QJsonValue &container : containers) {
        const ContainerConfig once = ContainerConfig::fromJson(container.toObject());
        // Repeats the stability check for each container alone, which tells a fault in a container
        // from one in the server record around it.
        QCOMPARE(ContainerConfig::fromJson(once.toJson()).toJson(), once.toJson());
        // Containers of another kind give a null pointer and skip the Xray checks.
        if (const XrayProtocolConfig *xray = once.getXrayProtocolConfig()) {
            // An unusable port must not be turned into the text "0", which would then be stored as
            // though it were a real setting.
            QVERIFY(xray->serverConfig.port != QLatin1String("0"));
            if (QByteArray(QTest::currentDataTag()).contains("padding")) {
                // Texts that were emptied have to stay empty through the save and the next read. A
                // default filled in here would change the settings of a server nobody edited.
                QCOMPARE(xray->serverConfig.xhttp.xPadding.placement, QString());
                QCOMPARE(xray->serverConfig.xhttp.xPadding.method, QString());
                QCOMPARE(xray->serverConfig.xhttp.xmux.maxConcurrencyMin, QString());
            }
        }
    }
}
