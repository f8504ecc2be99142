/*
 * Checks how IPv4 routes are read from the kernel's text table and turned into a gateway list for
 * each network adapter. The first two tests work on fixed data: one parses a sample table, the
 * other hands ready-made routes and adapters to assignDefaultGateways(). The last one reads the
 * machine it runs on and compares the result with what Qt reports, so it relies only on the
 * loopback interface being there. The tests share no state and can run in any order.
 */
#include "platform/network/routing.h"

#include <QNetworkInterface>
#include <QTest>

#include <sys/socket.h>

using namespace tessaro::platform;

namespace {

// /proc/net/route as a little-endian machine prints it: each address is its
// network-order bytes read as a native integer.
const QByteArray kTable = "Iface\tDestination\tGateway \tFlags\tRefCnt\tUse\tMetric\tMask\t\tMTU\tWindow\tIRTT\n"
                          "eth0\t00000000\t010200C0\t0003\t0\t0\t100\t00000000\t0\t0\t0\n"
                          "eth0\t000200C0\t00000000\t0001\t0\t0\t0\t00FFFFFF\t0\t0\t0\n"
                          "wlan0\t00000000\t0101A8C0\t0003\t0\t0\t600\t00000000\t0\t0\t0\n"
                          "eth0\t00000000\t FE0200C0\t0003\t0\t0\t50\t00000000\t0\t0\t0\n"
                          "broken line\n"
                          "eth1\tXYZ00000\t00000000\t0001\t0\t0\t0\t00000000\t0\t0\t0\n"
                          "\n";

Ipv4Route route(const char *iface, const char *dest, const char *gateway, quint32 flags, int metric,
                const char *mask = "0.0.0.0")
{
    Ipv4Route r;
    r.interfaceName = QString::fromLatin1(iface);
    r.destination = QHostAddress(QString::fromLatin1(dest)).toIPv4Address();
    r.gateway = QHostAddress(QString::fromLatin1(gateway)).toIPv4Address();
    r.mask = QHostAddress(QString::fromLatin1(mask)).toIPv4Address();
    r.flags = flags;
    r.metric = metric;
    return r;
}

AdapterAddresses adapter(int index, const char *name)
{
    AdapterAddresses a;
    a.index = index;
    a.name = QString::fromLatin1(name);
    return a;
}

// Turns addresses into text, so that a failed comparison prints readable addresses and their
// order.
QStringList texts(const QList<QHostAddress> &addresses)
{
    QStringList out;
    for (const QHostAddress &a : addresses)
        out << a.toString();
    return out;
}

} // namespace

class TestRouting : public QObject
{
    Q_OBJECT

private slots:
    void parsesTheKernelTable();
    void defaultGatewaysPerAdapter();
    void readsThisSystem();
};

void TestRouting::parsesTheKernelTable()
{
    // The parser reads the hex numbers in the machine's own byte order, so on a big-endian machine
    // this text would stand for other addresses.
    if (QSysInfo::ByteOrder != QSysInfo::LittleEndian)
        QSKIP("the sample table is in little-endian form");

    const QList<Ipv4Route> routes = parseProcNetRoute(kTable);
    // Four of the lines are routes. The header, the broken line, the line whose destination is not
    // hex and the empty line are passed over without spoiling the rest.
    QCOMPARE(routes.size(), 4);

    QCOMPARE(routes.at(0).interfaceName, QStringLiteral("eth0"));
    // 010200C0 read as a little-endian integer lies in memory as C0 00 02 01, which is 192.0.2.1.
    QCOMPARE(QHostAddress(routes.at(0).gateway).toString(), QStringLiteral("192.0.2.1"));
    QVERIFY(routes.at(0).isDefault() && routes.at(0).isUp() && routes.at(0).hasGateway());
    QCOMPARE(routes.at(0).metric, 100);

    QCOMPARE(QHostAddress(routes.at(1).destination).toString(), QStringLiteral("192.0.2.0"));
    QCOMPARE(QHostAddress(routes.at(1).mask).toString(), QStringLiteral("255.255.255.0"));
    // Flags 0001 say only that the route is up; the gateway bit is 0x2. The destination is not
    // zero either, so this is no default route.
    QVERIFY(!routes.at(1).isDefault() && !routes.at(1).hasGateway());

    QCOMPARE(routes.at(2).interfaceName, QStringLiteral("wlan0"));
    QCOMPARE(QHostAddress(routes.at(2).gateway).toString(), QStringLiteral("192.168.1.1"));
    // This gateway field has a space before its digits and must still be read. The route stays
    // last although its metric of 50 is lower than the 100 of the first: the parser keeps the
    // table's order.
    QCOMPARE(QHostAddress(routes.at(3).gateway).toString(), QStringLiteral("192.0.2.254"));
}

void TestRouting::defaultGatewaysPerAdapter()
{
    const QList<Ipv4Route> routes = {
        route("eth0", "0.0.0.0", "192.0.2.1", 0x3, 100),
        route("eth0", "192.0.2.0", "0.0.0.0", 0x1, 0, "255.255.255.0"),
        route("wlan0", "0.0.0.0", "192.168.1.1", 0x3, 600),
        route("eth0", "0.0.0.0", "192.0.2.254", 0x3, 50),
        route("eth0", "0.0.0.0", "192.0.2.99", 0x2, 10),             // not up
        route("tun0", "0.0.0.0", "0.0.0.0", 0x1, 0),                 // default without a gateway
        route("eth0", "10.0.0.0", "192.0.2.7", 0x3, 1, "255.0.0.0"), // not a default route
    };
    QList<AdapterAddresses> adapters = {adapter(1, "lo"), adapter(2, "eth0"), adapter(3, "wlan0"), adapter(4, "tun0")};
    adapters[0].gateways << QHostAddress(QStringLiteral("203.0.113.1")); // stale entries are replaced

    assignDefaultGateways(adapters, routes);

    // No route names lo, so its list is emptied; the address put in beforehand must not survive.
    QCOMPARE(texts(adapters.at(0).gateways), QStringList());
    QCOMPARE(texts(adapters.at(1).gateways), (QStringList{"192.0.2.254", "192.0.2.1"}));
    QCOMPARE(texts(adapters.at(2).gateways), QStringList{"192.168.1.1"});
    // tun0 has a default route with no gateway, which must not show up as 0.0.0.0.
    QCOMPARE(texts(adapters.at(3).gateways), QStringList());
}

void TestRouting::readsThisSystem()
{
    QList<AdapterAddresses> adapters;
    QCOMPARE(readAdapters(AF_INET, kIncludeGateways, adapters), kErrorSuccess);
    bool loopbackSeen = false;
    for (const AdapterAddresses &a : adapters) {
        // The index has to be the system's own, since bestRouteInterfaceIndex() below is compared
        // with the same kind of number.
        QCOMPARE(a.index, QNetworkInterface::interfaceIndexFromName(a.name));
        for (const QHostAddress &ip : a.addresses)
            QCOMPARE(ip.protocol(), QAbstractSocket::IPv4Protocol);
        // Gathered over all adapters, because the loopback address may be on any one of them.
        loopbackSeen = loopbackSeen || a.addresses.contains(QHostAddress(QHostAddress::LocalHost));
    }
    QVERIFY(loopbackSeen);

    // 12345 is no address family. It must be refused, not answered with an empty list and success.
    QCOMPARE(readAdapters(12345, 0, adapters), kErrorNotSupported);

    const int loopback = QNetworkInterface::interfaceIndexFromName(QStringLiteral("lo"));
    QCOMPARE(bestRouteInterfaceIndex(QHostAddress(QStringLiteral("127.0.0.1")).toIPv4Address()), loopback);
}

QTEST_GUILESS_MAIN(TestRouting)
#include "tst_routing.moc"
