// The protocol driver base through a minimal driver: which state reports pass,
// how running totals become deltas, errors, the overall time limit of an
// attempt, the display texts, and the factory by container kind.

#include "vpn/protocols/openvpnprotocol.h"
#include "vpn/protocols/vpnprotocol.h"
#include "vpn/protocols/wireguardprotocol.h"

#include <QSignalSpy>
#include <QTest>

using namespace tessaro::ContainerEnumNS;
using tessaro::DockerContainer;
using tessaro::ErrorCode;
using States = QList<Vpn::ConnectionState>;

// QTest::addColumn and QFETCH find their type through Qt's metatype system, so the list of states
// must be known there before it can be a data column.
Q_DECLARE_METATYPE(States)

namespace {

// Does no tunnel work, so what the tests see is the behaviour of the base alone. The using
// declarations take over the base constructors and let the tests call the two setters directly.
class BareDriver : public VpnProtocol
{
public:
    using VpnProtocol::VpnProtocol;
    using VpnProtocol::setConnectTimeout;
    using VpnProtocol::setLastError;

    // Reports Connecting and returns at once. It never gets to Connected by itself, so each test
    // decides whether and when the attempt succeeds.
    tessaro::ErrorCode start() override
    {
        setConnectionState(Vpn::Connecting);
        return tessaro::error_code_ns::NoError;
    }
    // Goes through both closing states before returning, so the driver is already Disconnected
    // when the caller goes on.
    void stop() override
    {
        ++stops;
        setConnectionState(Vpn::Disconnecting);
        setConnectionState(Vpn::Disconnected);
    }

    int stops = 0;
};

// Takes the first argument of each recorded signal, in the order of emission, so a whole run can
// be compared with one list.
States emitted(const QSignalSpy &spy)
{
    States states;
    for (const QList<QVariant> &args : spy)
        states.append(args.at(0).value<Vpn::ConnectionState>());
    return states;
}

} // namespace

// The tests share no driver, so they do not depend on their order. Only factoryByContainer changes
// something that outlives it, the driver registration, and it takes that back itself.
class TestVpnProtocol : public QObject
{
    Q_OBJECT

private slots:
    void reportsPassTheFilter_data();
    void reportsPassTheFilter();
    void totalsBecomeDeltas();
    void lastErrorSetsErrorOnce();
    void attemptIsStoppedAfterItsTimeLimit();
    void stateTexts();
    void factoryByContainer_data();
    void factoryByContainer();
};

// The states in "reported" are fed in one by one, and "expected" is what the signal has to carry.
// No row may expect an empty list, because the test reads expected.last().
void TestVpnProtocol::reportsPassTheFilter_data()
{
    QTest::addColumn<States>("reported");
    QTest::addColumn<States>("expected");

    using namespace Vpn;
    QTest::newRow("a full attempt") << States{Connecting, Connected, Disconnecting, Disconnected}
                                    << States{Connecting, Connected, Disconnecting, Disconnected};
    QTest::newRow("repeats are dropped") << States{Connecting, Connecting, Connected, Connected}
                                         << States{Connecting, Connected};
    // Once the state is Disconnected, the late Disconnecting is dropped. The state has then not
    // moved, so the final Disconnected is a repeat and is dropped too: four reports, two signals.
    QTest::newRow("no Disconnecting after Disconnected")
        << States{Connected, Disconnected, Disconnecting, Disconnected}
        << States{Connected, Disconnected};
    QTest::newRow("the initial Unknown is not reported again") << States{Unknown, Connecting}
                                                                 << States{Connecting};
    // The counterpart of the rows above: the filter must not swallow the normal end of a
    // connection.
    QTest::newRow("Disconnected after Disconnecting") << States{Disconnecting, Disconnected}
                                                       << States{Disconnecting, Disconnected};
}

void TestVpnProtocol::reportsPassTheFilter()
{
    QFETCH(States, reported);
    QFETCH(States, expected);

    // The braces matter: with round brackets this line would declare a function instead of a
    // driver.
    BareDriver driver{QJsonObject()};
    QCOMPARE(driver.connectionState(), Vpn::Unknown);
    QSignalSpy spy(&driver, &VpnProtocol::connectionStateChanged);
    for (Vpn::ConnectionState state : reported)
        driver.setConnectionState(state);
    QCOMPARE(emitted(spy), expected);
    // A dropped report must not change the stored state silently either, so the state has to match
    // the last signal.
    QCOMPARE(driver.connectionState(), expected.last());
    QCOMPARE(driver.isConnected(), expected.last() == Vpn::Connected);
    QCOMPARE(driver.isDisconnected(), expected.last() == Vpn::Disconnected);
}

void TestVpnProtocol::totalsBecomeDeltas()
{
    BareDriver driver{QJsonObject()};
    QSignalSpy spy(&driver, &VpnProtocol::bytesChanged);
    // Reads the newest signal at each call. The values are taken as 64-bit numbers so that the
    // large totals below survive.
    const auto last = [&spy] {
        return qMakePair(spy.last().at(0).toULongLong(), spy.last().at(1).toULongLong());
    };

    driver.setConnectionState(Vpn::Connected);
    driver.setBytesChanged(1000, 200);
    QCOMPARE(last(), qMakePair(1000ULL, 200ULL));
    // 1500 - 1000 gives 500 and 200 - 200 gives 0; a direction without traffic is still reported,
    // as zero.
    driver.setBytesChanged(1500, 200);
    QCOMPARE(last(), qMakePair(500ULL, 0ULL));

    // Totals beyond 32 bits.
    driver.setBytesChanged(5'000'000'000ULL, 4'300'000'000ULL);
    // The differences, 4,999,998,500 and 4,299,999,800, are themselves above the 32-bit limit of
    // 4,294,967,295, so a cut to 32 bits anywhere would show.
    QCOMPARE(last(), qMakePair(5'000'000'000ULL - 1500ULL, 4'300'000'000ULL - 200ULL));

    // Disconnected zeroes the totals: the next report is the whole total.
    driver.setConnectionState(Vpn::Disconnected);
    driver.setConnectionState(Vpn::Connected);
    driver.setBytesChanged(300, 30);
    QCOMPARE(last(), qMakePair(300ULL, 30ULL));

    // Counters that start again without a Disconnected in between give the
    // new total, not a wrapped-around difference.
    driver.setBytesChanged(10, 5);
    // The totals before were 300 and 30. An unsigned 10 - 300 would come out as
    // 18446744073709551326.
    QCOMPARE(last(), qMakePair(10ULL, 5ULL));
    // Five reports, five signals: zeroing the totals on Disconnected sends none of its own.
    QCOMPARE(spy.size(), 5);
}

void TestVpnProtocol::lastErrorSetsErrorOnce()
{
    BareDriver driver{QJsonObject()};
    QCOMPARE(driver.lastError(), tessaro::error_code_ns::NoError);
    QSignalSpy spy(&driver, &VpnProtocol::connectionStateChanged);

    driver.setConnectionState(Vpn::Connecting);
    driver.setLastError(tessaro::error_code_ns::TessaroServiceConnectionFailed);
    driver.setLastError(tessaro::error_code_ns::TessaroServiceConnectionFailed);
    driver.setLastError(tessaro::error_code_ns::InternalError);
    // Three errors give one Error state, while lastError() follows the newest code. The extra
    // parentheses keep the comma in the braces from splitting the macro's arguments.
    QCOMPARE(emitted(spy), (States{Vpn::Connecting, Vpn::Error}));
    QCOMPARE(driver.lastError(), tessaro::error_code_ns::InternalError);

    // Clearing the error changes no state.
    driver.setLastError(tessaro::error_code_ns::NoError);
    QCOMPARE(spy.size(), 2);
    QCOMPARE(driver.lastError(), tessaro::error_code_ns::NoError);
}

void TestVpnProtocol::attemptIsStoppedAfterItsTimeLimit()
{
    BareDriver driver{QJsonObject()};
    driver.setConnectTimeout(50);
    QSignalSpy timeouts(&driver, &VpnProtocol::timeoutTimerEvent);

    // An attempt that arrives in time is left alone.
    driver.start();
    driver.setConnectionState(Vpn::Connected);
    // Four times the limit, so a timer still running after Connected would have fired by now.
    QTest::qWait(200);
    QCOMPARE(timeouts.size(), 0);
    QCOMPARE(driver.stops, 0);

    // One that stays in Reconnecting is stopped.
    driver.setConnectionState(Vpn::Reconnecting);
    // Returns as soon as the signal comes; the long bound only leaves room for a slow machine. The
    // limit applies here although start() was not called again.
    QVERIFY(timeouts.wait(5000));
    QCOMPARE(driver.stops, 1);
    QCOMPARE(driver.connectionState(), Vpn::Disconnected);

    // Switched off, nothing stops the attempt.
    driver.setConnectTimeout(0);
    driver.start();
    QTest::qWait(200);
    // The spy counts over the whole test, so the one timeout is still the one from Reconnecting
    // above.
    QCOMPARE(timeouts.size(), 1);

    // The driver can end the limit itself.
    driver.setConnectTimeout(50);
    driver.setConnectionState(Vpn::Reconnecting);
    driver.stopTimeoutTimer();
    QTest::qWait(200);
    QCOMPARE(timeouts.size(), 1);
}

void TestVpnProtocol::stateTexts()
{
    // The position in the list is the numeric value of the state, so the order here must follow
    // the enum.
    const QStringList expected{QStringLiteral("Unknown"),        QStringLiteral("Disconnected"),
                               QStringLiteral("Preparing"),      QStringLiteral("Connecting..."),
                               QStringLiteral("Connected"),      QStringLiteral("Disconnecting..."),
                               QStringLiteral("Reconnecting..."), QStringLiteral("Error")};
    for (int state = 0; state < expected.size(); ++state)
        QCOMPARE(VpnProtocol::textConnectionState(static_cast<Vpn::ConnectionState>(state)), expected.at(state));
    // The eight texts cover 0 to 7. The values just outside, 8 and -1, must give an empty text.
    QCOMPARE(VpnProtocol::textConnectionState(static_cast<Vpn::ConnectionState>(8)), QString());
    QCOMPARE(VpnProtocol::textConnectionState(static_cast<Vpn::ConnectionState>(-1)), QString());
}

void TestVpnProtocol::factoryByContainer_data()
{
    QTest::addColumn<DockerContainer>("container");
    QTest::addColumn<bool>("hasDriver");

    // Each container kind gets a row, so a newly added kind is tested as having no driver until it
    // is listed here.
    for (DockerContainer container : tessaro::ContainerProps::allContainers()) {
        const bool vpn = QList<DockerContainer>{Twg, Twg2, WireGuard, OpenVpn, Ipsec, Xray, SSXray}.contains(container);
        QTest::newRow(qPrintable(tessaro::ContainerProps::containerToString(container))) << container << vpn;
    }
}

void TestVpnProtocol::factoryByContainer()
{
    QFETCH(DockerContainer, container);
    QFETCH(bool, hasDriver);

    const QJsonObject configuration{{QStringLiteral("hostName"), QStringLiteral("192.0.2.1")}};
    QJsonObject seen;
    VpnProtocol::registerDriver(container, [&seen](const QJsonObject &config) -> VpnProtocol * {
        seen = config;
        return new BareDriver(config);
    });
    std::unique_ptr<VpnProtocol> driver(VpnProtocol::factory(container, configuration));
    // The registered function refers to the local variable seen. It is removed before the first
    // check, since a failing QCOMPARE leaves the function at once and would keep the registration
    // alive.
    VpnProtocol::unregisterDriver(container);

    // A registered driver is made only for the kinds that carry a tunnel.
    QCOMPARE(bool(driver), hasDriver);
    if (hasDriver) {
        QVERIFY(dynamic_cast<BareDriver *>(driver.get()));
        // The unique_ptr is the owner, so a parent, which would delete the driver as well, is not
        // allowed.
        QVERIFY(!driver->parent());
        QCOMPARE(seen, configuration);
        QCOMPARE(driver->rawConfig(), configuration);
        QCOMPARE(driver->connectionState(), Vpn::Unknown);
    } else {
        // The configuration is not empty, so an empty seen proves that the registered function was
        // not even called.
        QVERIFY(seen.isEmpty());
    }

    // Without a registration the built-in choice holds again.
    std::unique_ptr<VpnProtocol> builtIn(VpnProtocol::factory(container, configuration));
    // This also holds for a null pointer; the checks below tell a missing driver from one of the
    // right type.
    QVERIFY(!dynamic_cast<BareDriver *>(builtIn.get()));
    if (!hasDriver)
        QVERIFY(!builtIn);
    // The WireGuard family is driven over the service's tunnel pipe.
    if (QList<DockerContainer>{Twg, Twg2, WireGuard}.contains(container))
        QVERIFY(dynamic_cast<WireguardProtocol *>(builtIn.get()));
    if (container == OpenVpn)
        QVERIFY(dynamic_cast<OpenVpnProtocol *>(builtIn.get()));
}

// The time limit and the spy's wait need an event loop but no GUI, which a plain core application
// provides.
QTEST_GUILESS_MAIN(TestVpnProtocol)
#include "tst_vpnprotocol.moc"
