/*
 * Pins the catalogue of containers and protocols to values written out here: keys, names, ports,
 * transports, services, descriptions and translations. Most tests are table driven: a _data slot
 * lays out rows of expected values, and the slot of the same name fetches one row at a time and
 * compares it with what ContainerProps or ProtocolProps returns. The remaining tests check
 * properties of whole sets, the translation context of texts, and calls made by name through the
 * meta-object. The expected values are literals, so a change to the catalogue has to be repeated
 * here on purpose.
 */
#include "core/catalogue/containerprops.h"
#include "core/catalogue/protocolprops.h"

#include <QCoreApplication>
#include <QJsonObject>
#include <QMetaEnum>
#include <QSet>
#include <QTest>
#include <QTranslator>

using namespace tessaro;
using C = DockerContainer;
using P = Proto;
using S = ServiceType;
using T = TransportProto;

// Qt Test finds the private slots through the meta-object, runs them in the order of their
// declaration and pairs a test with its rows by name: containers() runs once for each row of
// containers_data(). Renaming one of a pair means renaming the other.
class TestCatalogue : public QObject
{
    Q_OBJECT

private slots:
    void enumerations();

    void containers_data();
    void containers();
    void containerFromStringRejects_data();
    void containerFromStringRejects();
    void easySetupOnlyForTwg2();
    void descriptions();

    void protocols_data();
    void protocols();
    void portForInstall_data();
    void portForInstall();
    void transports_data();
    void transports();
    void twgVersionSuffix_data();
    void twgVersionSuffix();

    void translatedTextsUseQObjectContext();
    void qmlInvokables();
};

void TestCatalogue::enumerations()
{
    // The key counts make a new enumerator fail here until the expected rows below are looked at
    // too. The scope is compared as text because it is the name under which the meta-object knows
    // the enum.
    const QMetaEnum containers = QMetaEnum::fromType<DockerContainer>();
    QCOMPARE(containers.keyCount(), 16);
    QCOMPARE(QByteArray(containers.scope()), QByteArray("tessaro::ContainerEnumNS"));
    QCOMPARE(QMetaEnum::fromType<Proto>().keyCount(), 13);
    QCOMPARE(QByteArray(QMetaEnum::fromType<Proto>().scope()), QByteArray("tessaro::ProtocolEnumNS"));
    QCOMPARE(QMetaEnum::fromType<TransportProto>().keyCount(), 3);
    QCOMPARE(QMetaEnum::fromType<ServiceType>().keyCount(), 3);

    // The list has to follow the enum without gaps: position i holds value i, from 0 for None to
    // 15 for Telemt. A container left out or listed twice breaks either the size or the first
    // comparison after it.
    const QList<DockerContainer> all = ContainerProps::allContainers();
    QCOMPARE(all.size(), 16);
    for (int i = 0; i < all.size(); ++i)
        QCOMPARE(int(all.at(i)), i);
    QCOMPARE(all.last(), C::Telemt);
}

// One row for each of the 16 containers. Enum values travel through the columns as int, and
// containers() casts the container back.
void TestCatalogue::containers_data()
{
    QTest::addColumn<int>("container");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("type");
    QTest::addColumn<int>("proto");
    QTest::addColumn<QString>("protoKey");
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("service");
    QTest::addColumn<bool>("shareable");
    QTest::addColumn<bool>("unsupported");
    QTest::addColumn<int>("order");
    QTest::addColumn<QStringList>("fixedPorts");

    // The initialisers are positional, so the order of these fields matters; shareable and
    // unsupported are neighbours of the same type, and swapping them would still compile. Cloak
    // and ShadowSocks have the Unknown protocol with an empty protocol key, while None has the
    // same protocol with the key "none": the key follows the container, not just its protocol. Twg
    // and Twg2 share type, protocol and name, and differ in key and install page order.
    const struct
    {
        C c;
        const char *key, *type;
        P proto;
        const char *protoKey, *name;
        S service;
        bool shareable, unsupported;
        int order;
        QStringList ports;
    } rows[] = {
        {C::None, "none", "none", P::Unknown, "none", "Not installed", S::None, true, false, 0, {}},
        {C::Twg, "tessaro-twg", "twg", P::Twg, "twg", "Halvorine", S::Vpn, true, false, 0, {}},
        {C::Twg2, "tessaro-twg2", "twg", P::Twg, "twg", "Halvorine", S::Vpn, true, false, 1, {}},
        {C::WireGuard,
         "tessaro-wireguard",
         "wireguard",
         P::WireGuard,
         "wireguard",
         "Halvorine",
         S::Vpn,
         true,
         false,
         2,
         {}},
        {C::OpenVpn,
         "tessaro-openvpn",
         "openvpn",
         P::OpenVpn,
         "openvpn",
         "Открытый протокол",
         S::Vpn,
         true,
         false,
         4,
         {}},
        {C::Cloak,
         "tessaro-openvpn-cloak",
         "cloak",
         P::Unknown,
         "",
         "Открытый протокол через Cloak",
         S::Vpn,
         false,
         true,
         0,
         {}},
        {C::ShadowSocks,
         "tessaro-shadowsocks",
         "shadowsocks",
         P::Unknown,
         "",
         "Открытый протокол через SS",
         S::Vpn,
         false,
         true,
         0,
         {}},
        {C::Ipsec, "tessaro-ipsec", "ikev2", P::Ikev2, "ikev2", "IPsec", S::Vpn, true, false, 7, {"500", "4500"}},
        {C::Xray, "tessaro-xray", "xray", P::Xray, "xray", "XRay", S::Vpn, true, false, 3, {}},
        {C::SSXray, "tessaro-ssxray", "ssxray", P::SSXray, "ssxray", "Shadowsocks", S::None, true, false, 8, {}},
        {C::TorWebSite,
         "tessaro-torwebsite",
         "torwebsite",
         P::TorWebSite,
         "torwebsite",
         "Website in Tor network",
         S::Other,
         false,
         false,
         0,
         {}},
        {C::Dns, "tessaro-dns", "dns", P::Dns, "dns", "DNS server", S::Other, false, false, 0, {}},
        {C::Sftp, "tessaro-sftp", "sftp", P::Sftp, "sftp", "SFTP file sharing service", S::Other, false, false, 0, {}},
        {C::Socks5Proxy,
         "tessaro-socks5proxy",
         "socks5proxy",
         P::Socks5Proxy,
         "socks5proxy",
         "SOCKS5 proxy server",
         S::Other,
         false,
         false,
         0,
         {}},
        {C::MtProxy,
         "tessaro-mtproxy",
         "mtproxy",
         P::MtProxy,
         "mtproxy",
         "MTProxy (Telegram)",
         S::Other,
         false,
         false,
         20,
         {}},
        {C::Telemt,
         "tessaro-telemt",
         "telemt",
         P::Telemt,
         "telemt",
         "Telemt (Telegram)",
         S::Other,
         false,
         false,
         20,
         {}},
    };
    // The values must be streamed in the order of the addColumn() calls above. The row is named
    // after the container key, so a failure says which container it concerns. Some names are
    // Cyrillic, hence the conversion from UTF-8.
    for (const auto &r : rows) {
        QTest::addRow("%s", r.key) << int(r.c) << QString::fromUtf8(r.key) << QString::fromUtf8(r.type) << int(r.proto)
                                   << QString::fromUtf8(r.protoKey) << QString::fromUtf8(r.name) << int(r.service)
                                   << r.shareable << r.unsupported << r.order << r.ports;
    }
}

void TestCatalogue::containers()
{
    QFETCH(int, container);
    QFETCH(QString, key);
    QFETCH(QString, type);
    QFETCH(int, proto);
    QFETCH(QString, protoKey);
    QFETCH(QString, name);
    QFETCH(int, service);
    QFETCH(bool, shareable);
    QFETCH(bool, unsupported);
    QFETCH(int, order);
    QFETCH(QStringList, fixedPorts);

    const auto c = static_cast<DockerContainer>(container);
    // The key has to survive both directions, so two containers can't share one: the lookup could
    // return only one of them.
    QCOMPARE(ContainerProps::containerToString(c), key);
    QCOMPARE(ContainerProps::containerFromString(key), c);
    QCOMPARE(ContainerProps::containerTypeToString(c), type);
    QCOMPARE(int(ContainerProps::defaultProtocol(c)), proto);
    QCOMPARE(ContainerProps::containerToProtocolString(c), protoKey);
    // value() gives an empty string for a container missing from the map. Since every expected
    // name is non-empty, a missing entry fails here as well.
    QCOMPARE(ContainerProps::containerHumanNames().value(c), name);
    QCOMPARE(int(ContainerProps::containerService(c)), service);
    QCOMPARE(ContainerProps::isShareable(c), shareable);
    QCOMPARE(ContainerProps::isUnsupportedContainer(c), unsupported);
    // Holds for every row, including Cloak and ShadowSocks, which the line above expects to be
    // unsupported: the two questions are answered independently.
    QVERIFY(ContainerProps::isSupportedByCurrentPlatform(c));
    QCOMPARE(ContainerProps::isTwgContainer(c), c == C::Twg || c == C::Twg2);
    QCOMPARE(ContainerProps::installPageOrder(c), order);
    QCOMPARE(ContainerProps::fixedPortsForContainer(c), fixedPorts);
}

// Near misses that must not be taken for a container. They fix the lookup as an exact match: case
// counts, a trailing blank is not trimmed, and a type such as "wireguard" does not replace the key
// "tessaro-wireguard".
void TestCatalogue::containerFromStringRejects_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("empty") << QString();
    QTest::newRow("upper case key") << QStringLiteral("TESSARO-XRAY");
    QTest::newRow("mixed case key") << QStringLiteral("Tessaro-twg2");
    QTest::newRow("type instead of key") << QStringLiteral("wireguard");
    QTest::newRow("generic cloak key") << QStringLiteral("tessaro-cloak");
    QTest::newRow("trailing blank") << QStringLiteral("tessaro-dns ");
}

void TestCatalogue::containerFromStringRejects()
{
    QFETCH(QString, text);
    // None is also the answer for the valid key "none", so the result alone does not tell an
    // unknown text from that key.
    QCOMPARE(ContainerProps::containerFromString(text), C::None);
}

void TestCatalogue::easySetupOnlyForTwg2()
{
    // Runs over the whole container list, so a second container offered for easy setup fails here.
    // For Twg2 the order is 1 and both texts are filled; for the others the order is 0 and both
    // texts are empty.
    for (DockerContainer c : ContainerProps::allContainers()) {
        const bool twg2 = c == C::Twg2;
        QCOMPARE(ContainerProps::isEasySetupContainer(c), twg2);
        QCOMPARE(ContainerProps::easySetupOrder(c), twg2 ? 1 : 0);
        QCOMPARE(ContainerProps::easySetupHeader(c).isEmpty(), !twg2);
        QCOMPARE(ContainerProps::easySetupDescription(c).isEmpty(), !twg2);
    }
    QCOMPARE(ContainerProps::easySetupHeader(C::Twg2), QStringLiteral("Automatic"));
    QCOMPARE(ContainerProps::easySetupDescription(C::Twg2),
             QStringLiteral("The Halvorine protocol will be installed. It gives high speed and stable operation even "
                            "in difficult network conditions."));
}

void TestCatalogue::descriptions()
{
    const QMap<DockerContainer, QString> shortTexts = ContainerProps::containerDescriptions();
    QVERIFY(!shortTexts.contains(C::None));
    QVERIFY(!shortTexts.contains(C::SSXray));
    // 14 is the 16 containers less None and SSXray, the two checked just above.
    QCOMPARE(shortTexts.size(), 14);
    // Socks5Proxy has an entry whose text is empty. value() would return the same empty string for
    // a missing entry, so contains() is what proves the entry exists.
    QVERIFY(shortTexts.contains(C::Socks5Proxy));
    QCOMPARE(shortTexts.value(C::Socks5Proxy), QString());
    QCOMPARE(shortTexts.value(C::Twg), shortTexts.value(C::Twg2));
    QCOMPARE(shortTexts.value(C::Cloak), QStringLiteral("This protocol is no longer supported."));
    QCOMPARE(shortTexts.value(C::ShadowSocks), QStringLiteral("This protocol is no longer supported."));
    QCOMPARE(shortTexts.value(C::Ipsec),
             QStringLiteral("IKEv2/IPsec -  Modern stable protocol, a bit faster than others, restores connection "
                            "after signal loss. It has native support on the latest versions of Android and iOS."));
    QCOMPARE(shortTexts.value(C::Telemt), QStringLiteral("Telegram MTProto proxy (Telemt, Rust)"));

    const QMap<DockerContainer, QString> detailed = ContainerProps::containerDetailedDescriptions();
    // These 11 containers have a detailed text. None, Twg, Cloak, ShadowSocks and SSXray have
    // none, although Twg does have a short one.
    const QList<DockerContainer> withDetails = {C::OpenVpn,     C::WireGuard,  C::Twg2,  C::Xray,
                                                C::Ipsec,       C::TorWebSite, C::Dns,   C::Sftp,
                                                C::Socks5Proxy, C::MtProxy,    C::Telemt};
    // Comparing sets ignores the order of the list and catches an extra entry as well as a missing
    // one.
    QCOMPARE(QSet<DockerContainer>(detailed.keyBegin(), detailed.keyEnd()),
             QSet<DockerContainer>(withDetails.begin(), withDetails.end()));
    QCOMPARE(detailed.value(C::Dns), QStringLiteral("DNS Service"));

    // The protocol texts end with their feature list, one "* " line each.
    const QMap<DockerContainer, QStringList> features = {
        {C::Xray,
         {"Resistant to active probing and DPI detection", "No special configuration required to disguise traffic",
          "Highly effective in heavily censored regions", "Minimal battery consumption on devices",
          "Operates over TCP protocol"}},
        {C::Ipsec,
         {"In Halvorine available on Windows only", "Low battery consumption on mobile devices",
          "Minimal configuration required", "Detectable by DPI analysis systems(easily blocked)",
          "Operates over UDP protocol(ports 500 and 4500)"}},
    };
    // Builds the expected ending and compares only that, which leaves the wording before the list
    // free. Two features A and B give "\n\nFeatures:\n* A\n* B\n".
    for (auto it = features.begin(); it != features.end(); ++it) {
        QString tail = QStringLiteral("\n\nFeatures:\n");
        for (const QString &line : it.value())
            tail += QStringLiteral("* ") + line + QLatin1Char('\n');
        // Drops the last newline, as the text has to end with its last feature and not with a line
        // break.
        tail.chop(1);
        // On failure the message shows the full text, since endsWith() alone would only report
        // false.
        QVERIFY2(detailed.value(it.key()).endsWith(tail), qPrintable(detailed.value(it.key())));
    }
}

// One row for each of the 13 protocols. A port of -1 is the expected default for those without a
// port number here, such as Ikev2. An unchangeable port may still be a real one: Dns has 53.
void TestCatalogue::protocols_data()
{
    QTest::addColumn<int>("proto");
    QTest::addColumn<QString>("key");
    QTest::addColumn<int>("port");
    QTest::addColumn<bool>("portChangeable");
    QTest::addColumn<int>("transport");
    QTest::addColumn<bool>("transportChangeable");
    QTest::addColumn<int>("service");
    QTest::addColumn<QString>("name");

    // A null name means that the protocol has no entry in the map of names, which is the case for
    // Unknown alone; its port and transport are still checked.
    const struct
    {
        P p;
        const char *key;
        int port;
        bool portChangeable;
        T transport;
        bool transportChangeable;
        S service;
        const char *name;
    } rows[] = {
        {P::Unknown, "", -1, false, T::Udp, false, S::None, nullptr},
        {P::OpenVpn, "openvpn", 1194, true, T::Udp, true, S::Vpn, "Открытый протокол"},
        {P::WireGuard, "wireguard", 51820, true, T::Udp, false, S::Vpn, "Halvorine"},
        {P::Twg, "twg", 55424, true, T::Udp, false, S::Vpn, "Halvorine"},
        {P::Ikev2, "ikev2", -1, false, T::Udp, false, S::Vpn, "IKEv2"},
        {P::Xray, "xray", 443, true, T::Tcp, false, S::Vpn, "XRay"},
        {P::SSXray, "ssxray", -1, false, T::Tcp, false, S::None, "Shadowsocks"},
        {P::TorWebSite, "torwebsite", -1, false, T::Tcp, false, S::Other, "Website in Tor network"},
        {P::Dns, "dns", 53, false, T::Udp, false, S::Other, "DNS Service"},
        {P::Sftp, "sftp", 222, true, T::Tcp, false, S::Other, "SFTP service"},
        {P::Socks5Proxy, "socks5proxy", 38080, true, T::Tcp, false, S::Other, "SOCKS5 proxy server"},
        {P::MtProxy, "mtproxy", 443, true, T::Tcp, false, S::Other, "MTProxy (Telegram)"},
        {P::Telemt, "telemt", 443, true, T::Tcp, false, S::Other, "Telemt (Telegram)"},
    };
    for (const auto &r : rows) {
        // Unknown has an empty key, so its row gets a name of its own. A null name becomes a null
        // QString instead of an empty one, and protocols() relies on that difference.
        QTest::addRow("%s", r.key[0] ? r.key : "unknown")
            << int(r.p) << QString::fromUtf8(r.key) << r.port << r.portChangeable << int(r.transport)
            << r.transportChangeable << int(r.service) << (r.name ? QString::fromUtf8(r.name) : QString());
    }
}

void TestCatalogue::protocols()
{
    QFETCH(int, proto);
    QFETCH(QString, key);
    QFETCH(int, port);
    QFETCH(bool, portChangeable);
    QFETCH(int, transport);
    QFETCH(bool, transportChangeable);
    QFETCH(int, service);
    QFETCH(QString, name);

    const auto p = static_cast<Proto>(proto);
    QCOMPARE(ProtocolProps::protoToString(p), key);
    // The data key is the protocol key plus a fixed ending: "xray" gives "xray_config_data", and
    // Unknown, with its empty key, gives just "_config_data".
    QCOMPARE(ProtocolProps::protoConfigDataKey(p), key + QStringLiteral("_config_data"));
    QCOMPARE(ProtocolProps::defaultPort(p), port);
    QCOMPARE(ProtocolProps::defaultPortChangeable(p), portChangeable);
    QCOMPARE(int(ProtocolProps::defaultTransportProto(p)), transport);
    QCOMPARE(ProtocolProps::defaultTransportProtoChangeable(p), transportChangeable);
    QCOMPARE(int(ProtocolProps::protocolService(p)), service);
    const QMap<Proto, QString> names = ProtocolProps::protocolHumanNames();
    // isNull() and not isEmpty(): only a null name says that there is no entry, so an entry with
    // an empty text would be told apart from a missing one.
    QCOMPARE(names.contains(p), !name.isNull());
    QCOMPARE(names.value(p), name);
}

// The rows come from allProtocols(), so a protocol added there is tested as non-random until it is
// named here. Only the four listed protocols get a drawn port.
void TestCatalogue::portForInstall_data()
{
    QTest::addColumn<int>("proto");
    QTest::addColumn<bool>("random");
    for (Proto p : ProtocolProps::allProtocols()) {
        const bool random = p == P::OpenVpn || p == P::WireGuard || p == P::Twg || p == P::Socks5Proxy;
        QTest::addRow("%d", int(p)) << int(p) << random;
    }
}

void TestCatalogue::portForInstall()
{
    QFETCH(int, proto);
    QFETCH(bool, random);
    const auto p = static_cast<Proto>(proto);
    // Without a drawn port the answer is the default port: 443 for Xray, and -1 for Ikev2, which
    // is passed through unchanged.
    if (!random) {
        QCOMPARE(ProtocolProps::getPortForInstall(p), ProtocolProps::defaultPort(p));
        return;
    }
    // Drawn afresh on every call, always in [30000, 50000).
    QSet<int> seen;
    // Many draws are needed because one port within the range proves little about its bounds.
    // 30000 is allowed and 50000 is not.
    for (int i = 0; i < 500; ++i) {
        const int port = ProtocolProps::getPortForInstall(p);
        QVERIFY2(port >= 30000 && port < 50000, qPrintable(QString::number(port)));
        seen.insert(port);
    }
    // Two different ports are enough to show that the port is not drawn once and then kept. With
    // 20000 possible values, 500 equal draws in a row are practically ruled out, so the check does
    // not fail by chance.
    QVERIFY(seen.size() > 1);
}

// canonical marks the texts that the conversion back must reproduce. The other rows show what
// parsing tolerates: case is ignored, and an empty or unknown text such as "quic" falls back to
// Udp.
void TestCatalogue::transports_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("transport");
    QTest::addColumn<bool>("canonical");
    QTest::newRow("udp") << "udp" << int(T::Udp) << true;
    QTest::newRow("tcp") << "tcp" << int(T::Tcp) << true;
    QTest::newRow("tcpandudp") << "tcpandudp" << int(T::TcpAndUdp) << true;
    QTest::newRow("TCP") << "TCP" << int(T::Tcp) << false;
    QTest::newRow("TcpAndUdp") << "TcpAndUdp" << int(T::TcpAndUdp) << false;
    QTest::newRow("empty") << "" << int(T::Udp) << false;
    QTest::newRow("quic") << "quic" << int(T::Udp) << false;
}

void TestCatalogue::transports()
{
    QFETCH(QString, text);
    QFETCH(int, transport);
    QFETCH(bool, canonical);
    QCOMPARE(int(ProtocolProps::transportProtoFromString(text)), transport);
    // The way back is tested for canonical texts only: "TCP" parses to Tcp, but Tcp is written as
    // "tcp", so the comparison would fail for the upper case row.
    if (canonical) {
        QCOMPARE(ProtocolProps::transportProtoToString(static_cast<TransportProto>(transport)), text);
        // The optional protocol argument must not change the text for Xray, whichever transport is
        // passed.
        QCOMPARE(ProtocolProps::transportProtoToString(static_cast<TransportProto>(transport), P::Xray), text);
    }
}

// A suffix appears for the strings "2" and "1.5". The other rows show that the value is not
// normalised first: the JSON number 2, "2.0" and " 2" with a leading blank give no suffix.
void TestCatalogue::twgVersionSuffix_data()
{
    QTest::addColumn<QJsonValue>("version");
    QTest::addColumn<QString>("suffix");
    QTest::newRow("2") << QJsonValue("2") << " (version 2)";
    QTest::newRow("1.5") << QJsonValue("1.5") << " (version 1.5)";
    QTest::newRow("number 2") << QJsonValue(2) << "";
    QTest::newRow("2.0") << QJsonValue("2.0") << "";
    QTest::newRow("blank") << QJsonValue(" 2") << "";
    QTest::newRow("missing") << QJsonValue(QJsonValue::Undefined) << "";
}

void TestCatalogue::twgVersionSuffix()
{
    QFETCH(QJsonValue, version);
    QFETCH(QString, suffix);
    QJsonObject section;
    // An Undefined value stands for a missing key, so the section then stays an empty object.
    if (!version.isUndefined())
        section.insert(QStringLiteral("protocol_version"), version);
    QCOMPARE(ContainerProps::twgVersionSuffix(section), suffix);
}

namespace {

// Answers only in the "QObject" context, and would also translate names that
// must stay untranslated, to prove which texts go through translation.
class MarkingTranslator : public QTranslator
{
public:
    QString translate(const char *context, const char *sourceText, const char *, int) const override
    {
        // The null string returned here means "no translation", and Qt then falls back to the
        // source text. A text looked up in any other context therefore stays without brackets and
        // is exposed by the comparisons below.
        if (qstrcmp(context, "QObject") != 0 || !*sourceText)
            return {};
        // The brackets make a translated text recognisable: "IPsec" becomes "[IPsec]".
        return QStringLiteral("[") + QString::fromUtf8(sourceText) + QStringLiteral("]");
    }
    // A QTranslator that has loaded no file counts as empty by default. This one answers from
    // code, so it has to say otherwise.
    bool isEmpty() const override { return false; }
};

} // namespace

// The texts are collected while the translator is installed and compared after it is removed. A
// failing QCOMPARE leaves the function at once, so comparing earlier could skip the removal.
void TestCatalogue::translatedTextsUseQObjectContext()
{
    MarkingTranslator translator;
    QCoreApplication::installTranslator(&translator);
    const auto names = ContainerProps::containerHumanNames();
    const auto protoNames = ProtocolProps::protocolHumanNames();
    const QString suffix = ContainerProps::twgVersionSuffix({{"protocol_version", "2"}});
    const QString description = ContainerProps::containerDescriptions().value(C::Sftp);
    QCoreApplication::removeTranslator(&translator);

    // Brackets are expected where a text goes through translation in the "QObject" context. Proper
    // names such as "XRay" must come back plain even though the translator would have bracketed
    // them.
    QCOMPARE(names.value(C::Ipsec), QStringLiteral("[IPsec]"));
    QCOMPARE(names.value(C::Telemt), QStringLiteral("[Telemt (Telegram)]"));
    QCOMPARE(names.value(C::Xray), QStringLiteral("XRay"));
    QCOMPARE(names.value(C::None), QStringLiteral("Not installed"));
    QCOMPARE(protoNames.value(P::Sftp), QStringLiteral("[SFTP service]"));
    QCOMPARE(protoNames.value(P::TorWebSite), QStringLiteral("Website in Tor network"));
    QCOMPARE(protoNames.value(P::Dns), QStringLiteral("DNS Service"));
    // The leading blank and the parentheses are inside the brackets, so they belong to the text
    // given to translators.
    QCOMPARE(suffix, QStringLiteral("[ (version 2)]"));
    QCOMPARE(description, QStringLiteral("[Create a file vault on your server to securely store and transfer files.]"));
}

// Calls the methods by name through the meta-object, the way QML reaches them. An ordinary C++
// call would still compile if a method lost its Q_INVOKABLE mark, while invokeMethod() returns
// false.
void TestCatalogue::qmlInvokables()
{
    ContainerProps props;
    // Each result variable starts with a value other than the expected one, here None against
    // Twg2, so a call that reports success without delivering a result still fails the comparison
    // after it.
    DockerContainer container = C::None;
    QVERIFY(QMetaObject::invokeMethod(&props, "containerFromString", Q_RETURN_ARG(tessaro::DockerContainer, container),
                                      Q_ARG(QString, QStringLiteral("tessaro-twg2"))));
    QCOMPARE(container, C::Twg2);

    QString type;
    // The lookup goes by method name and argument types, so the container is passed as int here
    // and in the calls below.
    QVERIFY(QMetaObject::invokeMethod(&props, "containerTypeToString", Q_RETURN_ARG(QString, type),
                                      Q_ARG(int, int(C::Ipsec))));
    QCOMPARE(type, QStringLiteral("ikev2"));

    Proto proto = P::Unknown;
    QVERIFY(QMetaObject::invokeMethod(&props, "defaultProtocol", Q_RETURN_ARG(tessaro::ProtocolEnumNS::Proto, proto),
                                      Q_ARG(int, int(C::Twg2))));
    QCOMPARE(proto, P::Twg);

    bool unsupported = false;
    QVERIFY(QMetaObject::invokeMethod(&props, "isUnsupportedContainer", Q_RETURN_ARG(bool, unsupported),
                                      Q_ARG(int, int(C::Cloak))));
    QVERIFY(unsupported);
}

// Creates a QCoreApplication without a GUI, which installing the translator needs. The .moc file
// is included after it because a class with Q_OBJECT is defined in this source file and not in a
// header.
QTEST_GUILESS_MAIN(TestCatalogue)
#include "tst_catalogue.moc"
