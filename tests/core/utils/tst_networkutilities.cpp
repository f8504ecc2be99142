/*
 * Checks address validation, the address and domain expressions, name resolution and the choice of
 * an IPv4 gateway. Most slots run over fixed tables, and chooseIpv4Gateway gets adapter lists
 * built by hand, so its selection rule is tested without a real network. The last two slots read
 * the machine they run on and compare the answers with its routing table and interfaces, so they
 * hold for any setup that has a loopback interface named lo.
 */
#include "core/utils/networkutilities.h"

#include <QTest>

#include <sys/socket.h>

using tessaro::platform::AdapterAddresses;

namespace {

// Fills only the index, the name and the gateways, and keeps the gateways in the given order,
// which the selection rows depend on. Index 3 gives the name "if3".
AdapterAddresses adapter(int index, const QStringList &gateways)
{
    AdapterAddresses a;
    a.index = index;
    a.name = QStringLiteral("if%1").arg(index);
    for (const QString &g : gateways)
        a.gateways.append(QHostAddress(g));
    return a;
}

} // namespace

class TestNetworkUtilities : public QObject
{
    Q_OBJECT

private slots:
    void checkIPv4Format_data();
    void checkIPv4Format();
    void checkIPv4OrSubnet_data();
    void checkIPv4OrSubnet();
    void domainRegExp_data();
    void domainRegExp();
    void ipv4RegularExpression_data();
    void ipv4RegularExpression();
    void ipv4WithSubnetRegExp_data();
    void ipv4WithSubnetRegExp();
    void resolveHostAddress_data();
    void resolveHostAddress();
    void resolveLocalName();
    void chooseIpv4Gateway_data();
    void chooseIpv4Gateway();
    void gatewayOfThisSystem();
    void internetAdapterOfThisSystem();
};

void TestNetworkUtilities::checkIPv4Format_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("valid");
    QTest::newRow("plain") << "1.2.3.4" << true;
    QTest::newRow("zeros") << "0.0.0.0" << true;
    QTest::newRow("top") << "255.255.255.255" << true;
    QTest::newRow("empty") << "" << false;
    QTest::newRow("three parts") << "1.2.3" << false;
    QTest::newRow("five parts") << "1.2.3.4.5" << false;
    QTest::newRow("octet too large") << "256.1.1.1" << false;
    // This text has three dots but only three numbers, and the next two rows also contain three
    // dots. Counting dots is therefore not enough to accept an address.
    QTest::newRow("trailing dot") << "1.2.3." << false;
    QTest::newRow("host name") << "a.b.c.d" << false;
    QTest::newRow("mapped IPv6 with three dots") << "::ffff:1.2.3.4" << false;
    QTest::newRow("IPv6") << "::1" << false;
}

void TestNetworkUtilities::checkIPv4Format()
{
    QFETCH(QString, text);
    QFETCH(bool, valid);
    QCOMPARE(NetworkUtilities::checkIPv4Format(text), valid);
}

void TestNetworkUtilities::checkIPv4OrSubnet_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("valid");
    QTest::newRow("address") << "10.0.0.1" << true;
    QTest::newRow("mask 8") << "10.0.0.0/8" << true;
    // The mask range is 0 to 32 with both ends included; 33 is the first value refused.
    QTest::newRow("mask 0") << "0.0.0.0/0" << true;
    QTest::newRow("mask 32") << "10.1.2.3/32" << true;
    QTest::newRow("mask 33") << "10.0.0.0/33" << false;
    QTest::newRow("empty mask") << "10.0.0.0/" << false;
    QTest::newRow("two slashes") << "10.0.0.0/8/1" << false;
    // From here the masks test the spelling, not just the value. A lenient number parser could
    // read "+8", " 8" or "0x8" as 8, but only plain decimal digits are accepted.
    QTest::newRow("negative mask") << "10.0.0.0/-1" << false;
    QTest::newRow("plus sign mask") << "10.0.0.0/+8" << false;
    QTest::newRow("mask with blank") << "10.0.0.0/ 8" << false;
    QTest::newRow("hex mask") << "10.0.0.0/0x8" << false;
    // The part before the slash must be a full address of four numbers, even when the mask is
    // valid.
    QTest::newRow("bad address with mask") << "10.0.0/8" << false;
    QTest::newRow("empty") << "" << false;
    QTest::newRow("slash only") << "/" << false;
}

void TestNetworkUtilities::checkIPv4OrSubnet()
{
    QFETCH(QString, text);
    QFETCH(bool, valid);
    QCOMPARE(NetworkUtilities::checkIPv4OrSubnet(text), valid);
}

void TestNetworkUtilities::domainRegExp_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("matches");
    QTest::newRow("simple") << "example.com" << true;
    QTest::newRow("sub domains") << "a.b-c.example.org" << true;
    QTest::newRow("punycode") << "xn--80ak6aa92e.com" << true;
    QTest::newRow("underscore in label") << "my_host.example.com" << true;
    QTest::newRow("digits") << "1and1.de" << true;
    // A name needs at least one dot, and the last label needs two or more letters, so "localhost"
    // and "example.c" are both refused.
    QTest::newRow("no tld") << "localhost" << false;
    QTest::newRow("one-letter tld") << "example.c" << false;
    // The expression accepts lower case only. Code that matches typed names has to convert them
    // first if upper case should be allowed.
    QTest::newRow("upper case") << "Example.COM" << false;
    // Refusing a numeric last label keeps dotted addresses from being taken for domain names.
    QTest::newRow("numeric tld") << "1.2.3.4" << false;
    QTest::newRow("blank inside") << "exa mple.com" << false;
    QTest::newRow("empty") << "" << false;
}

void TestNetworkUtilities::domainRegExp()
{
    QFETCH(QString, text);
    QFETCH(bool, matches);
    QRegExp re = NetworkUtilities::domainRegExp();
    QVERIFY(re.isValid());
    // exactMatch demands that the whole text matches, so this test passes whether or not the
    // pattern has anchors of its own.
    QCOMPARE(re.exactMatch(text), matches);
}

void TestNetworkUtilities::ipv4RegularExpression_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("matches");
    QTest::newRow("plain") << "192.168.0.1" << true;
    QTest::newRow("zeros") << "0.0.0.0" << true;
    QTest::newRow("top") << "255.255.255.255" << true;
    QTest::newRow("leading zero") << "01.2.3.4" << false;
    QTest::newRow("256") << "256.1.1.1" << false;
    QTest::newRow("three parts") << "1.2.3" << false;
    QTest::newRow("trailing dot") << "1.2.3.4." << false;
    QTest::newRow("with mask") << "1.2.3.4/24" << false;
    QTest::newRow("text around") << "x1.2.3.4" << false;
}

void TestNetworkUtilities::ipv4RegularExpression()
{
    QFETCH(QString, text);
    QFETCH(bool, matches);
    const QRegularExpression re = NetworkUtilities::ipv4RegularExpression();
    QVERIFY(re.isValid());
    QCOMPARE(re.match(text).hasMatch(), matches);
}

void TestNetworkUtilities::ipv4WithSubnetRegExp_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("matches");
    QTest::newRow("address") << "10.0.0.1" << true;
    QTest::newRow("mask") << "10.0.0.0/8" << true;
    QTest::newRow("two-digit mask") << "192.168.1.0/24" << true;
    // The mask has one or two digits, and the slash may only appear together with a mask.
    QTest::newRow("three-digit mask") << "10.0.0.0/100" << false;
    QTest::newRow("empty mask") << "10.0.0.0/" << false;
    QTest::newRow("octet 300") << "300.0.0.0/8" << false;
    QTest::newRow("three parts") << "10.0.0/8" << false;
}

void TestNetworkUtilities::ipv4WithSubnetRegExp()
{
    QFETCH(QString, text);
    QFETCH(bool, matches);
    QRegExp re = NetworkUtilities::ipv4WithSubnetRegExp();
    QVERIFY(re.isValid());
    QCOMPARE(re.exactMatch(text), matches);
}

void TestNetworkUtilities::resolveHostAddress_data()
{
    QTest::addColumn<QString>("text");
    // The texts are already in their shortest standard form, so the comparison holds even if an
    // address is parsed and printed again on the way.
    QTest::newRow("IPv6 loopback") << "::1";
    QTest::newRow("IPv4") << "203.0.113.7";
    QTest::newRow("IPv6") << "2001:db8::5";
}

void TestNetworkUtilities::resolveHostAddress()
{
    // Address texts come back unchanged, with no lookup (the test host has no
    // name server for documentation addresses).
    QFETCH(QString, text);
    QCOMPARE(NetworkUtilities::resolveHostAddress(text), text);
}

void TestNetworkUtilities::resolveLocalName()
{
    // "localhost" is answered from the hosts file, never from the network.
    const QString address = NetworkUtilities::resolveHostAddress(QStringLiteral("localhost"));
    QVERIFY2(QHostAddress(address).isLoopback(), qPrintable(address));
}

void TestNetworkUtilities::chooseIpv4Gateway_data()
{
    QTest::addColumn<QList<AdapterAddresses>>("adapters");
    QTest::addColumn<QString>("gateway");
    QTest::addColumn<int>("index");

    // An empty gateway with index 0 means that nothing was chosen. Real interface indexes start at
    // 1, so 0 cannot be confused with an adapter.
    QTest::newRow("no adapters") << QList<AdapterAddresses>{} << QString() << 0;
    QTest::newRow("no gateways") << QList<AdapterAddresses>{adapter(1, {}), adapter(2, {})} << QString() << 0;
    QTest::newRow("two with gateways: the later wins")
        << QList<AdapterAddresses>{adapter(3, {"192.168.1.1"}), adapter(7, {"10.0.0.1"})} << "10.0.0.1" << 7;
    QTest::newRow("later one without gateway")
        << QList<AdapterAddresses>{adapter(3, {"192.168.1.1"}), adapter(7, {})} << "192.168.1.1" << 3;
    QTest::newRow("only the first gateway counts")
        << QList<AdapterAddresses>{adapter(3, {"192.168.1.1"}), adapter(7, {"fe80::1", "10.0.0.1"})} << "192.168.1.1"
        << 3;
    QTest::newRow("second gateway of an adapter ignored")
        << QList<AdapterAddresses>{adapter(4, {"172.16.0.1", "172.16.0.2"})} << "172.16.0.1" << 4;
}

void TestNetworkUtilities::chooseIpv4Gateway()
{
    QFETCH(QList<AdapterAddresses>, adapters);
    QFETCH(QString, gateway);
    QFETCH(int, index);
    const QPair<QString, int> chosen = NetworkUtilities::chooseIpv4Gateway(adapters);
    QCOMPARE(chosen.first, gateway);
    QCOMPARE(chosen.second, index);
}

void TestNetworkUtilities::gatewayOfThisSystem()
{
    // Whatever this machine's network looks like, the answer agrees with the
    // kernel's default routes.
    QList<tessaro::platform::Ipv4Route> routes;
    QVERIFY(tessaro::platform::readIpv4Routes(routes));
    QStringList defaultGateways;
    for (const auto &route : routes) {
        // All three conditions are needed: a default route that is down cannot be used, and one
        // without a gateway, as on a point-to-point link, has no address to report.
        if (route.isUp() && route.hasGateway() && route.isDefault())
            defaultGateways << QHostAddress(route.gateway).toString();
    }

    const QPair<QString, QNetworkInterface> result = NetworkUtilities::getIpv4GatewayAndInterface();
    // A machine without a default gateway is a valid case, answered by an empty address and an
    // invalid interface.
    if (defaultGateways.isEmpty()) {
        QVERIFY(result.first.isEmpty());
        QVERIFY(!result.second.isValid());
        return;
    }
    // There can be several default routes, so the result only has to be one of them.
    QVERIFY2(defaultGateways.contains(result.first), qPrintable(result.first));
    QVERIFY(result.second.isValid());

    // The address and the interface were checked separately so far. This part makes sure they
    // belong together: one adapter must have the returned index and the returned address as its
    // first gateway.
    QList<AdapterAddresses> adapters;
    QCOMPARE(NetworkUtilities::getAdaptersAddresses(AF_INET, tessaro::platform::kIncludeGateways, adapters), 0u);
    bool found = false;
    // value(0) gives a null address for an adapter without gateways, where at(0) would read past
    // the end of the list.
    for (const AdapterAddresses &a : adapters)
        found = found || (a.index == result.second.index() && a.gateways.value(0).toString() == result.first);
    QVERIFY(found);
}

void TestNetworkUtilities::internetAdapterOfThisSystem()
{
    // interfaceIndexFromName returns 0 for an unknown name, so the check below stops the test
    // before 0 is used as the expected index.
    const int loopback = QNetworkInterface::interfaceIndexFromName(QStringLiteral("lo"));
    QVERIFY(loopback > 0);
    QCOMPARE(NetworkUtilities::getInternetAdapterIndex(QHostAddress(QStringLiteral("127.0.0.1"))), loopback);
    QCOMPARE(NetworkUtilities::getInternetAdapterIndex(QHostAddress(QStringLiteral("127.45.6.7"))), loopback);
    // The best route to one of this machine's own addresses is local as well.
    for (const QNetworkInterface &iface : QNetworkInterface::allInterfaces()) {
        for (const QNetworkAddressEntry &entry : iface.addressEntries()) {
            // The kernel delivers traffic to its own addresses through lo, whichever interface
            // carries them. IPv6 entries are skipped because the lookup answers -1 for IPv6, as
            // the last check shows with ::1.
            if (entry.ip().protocol() == QAbstractSocket::IPv4Protocol && !entry.ip().isLoopback())
                QCOMPARE(NetworkUtilities::getInternetAdapterIndex(entry.ip()), loopback);
        }
    }
    QCOMPARE(NetworkUtilities::getInternetAdapterIndex(QHostAddress(QStringLiteral("::1"))), -1);
}

QTEST_GUILESS_MAIN(TestNetworkUtilities)
#include "tst_networkutilities.moc"
