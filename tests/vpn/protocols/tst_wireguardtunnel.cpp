// A real WireGuard tunnel: the tunnel backend stand-in runs wireguard-go in
// a network namespace from the "activate" message, with a WireGuard server
// in a second namespace. Skips, saying why, where namespaces or TUN devices
// cannot be made.

#include "tests/support/testenv.h"
#include "tests/support/tunnelbackendstandin.h"
#include "tests/support/wireguardnetnskit.h"
#include "vpn/protocols/localsocketcontroller.h"
#include "vpn/protocols/wireguardprotocol.h"

#include <QSignalSpy>
#include <QTest>

using tessaro::test::TunnelBackendStandIn;
using tessaro::test::WireGuardNetnsKit;
using tessaro::test::waitFor;

namespace {

// Covers the way from activation to connected, which here includes starting wireguard-go and a
// real handshake.
constexpr int kHandshakeWaitMs = 15000;

// The host name is a literal, while the client object comes from the kit. statusCountsTraffic
// expects the same address back as the gateway, so the two have to change together.
QJsonObject configuration(const WireGuardNetnsKit &kit)
{
    return QJsonObject{
        {QStringLiteral("protocol"), QStringLiteral("wireguard")},
        {QStringLiteral("wireguard_config_data"), kit.clientConfig()},
        {QStringLiteral("hostName"), QStringLiteral("192.168.77.2")},
        {QStringLiteral("dns1"), QStringLiteral("1.1.1.1")},
        {QStringLiteral("dns2"), QStringLiteral("1.0.0.1")},
        {QStringLiteral("killSwitchOption"), QStringLiteral("false")},
        {QStringLiteral("splitTunnelType"), 0},
    };
}

} // namespace

// Qt Test runs initTestCase once before the tests; each test then reads its result and skips
// itself if no tunnel can be made.
class TestWireguardTunnel : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void driverConnectsAndDisconnects();
    void statusCountsTraffic();

private:
    // Empty where a real tunnel can be made, otherwise the reason that goes into the skip message.
    QString m_unavailable;
};

void TestWireguardTunnel::initTestCase()
{
    m_unavailable = WireGuardNetnsKit::unavailableReason();
}

void TestWireguardTunnel::driverConnectsAndDisconnects()
{
    if (!m_unavailable.isEmpty())
        QSKIP(qPrintable(QStringLiteral("no real tunnel here: ") + m_unavailable));
    // Declared before the backend and the driver, and so destroyed after them: the namespaces stay
    // until nothing uses them any more.
    WireGuardNetnsKit kit;
    QString error;
    QVERIFY2(kit.setUp(&error), qPrintable(error));
    TunnelBackendStandIn backend;
    backend.setRealTunnel(kit.clientNamespace(), kit.clientInterface());
    QVERIFY(backend.start());

    WireguardProtocol driver(configuration(kit));
    QVERIFY(backend.waitForReceived(QStringLiteral("status")));
    QTest::qWait(100);
    QCOMPARE(driver.start(), tessaro::error_code_ns::NoError);
    // The tunnel is built in the backend's process, so its error output is the useful message when
    // the wait fails.
    QVERIFY2(waitFor([&] { return driver.isConnected(); }, kHandshakeWaitMs), backend.errorOutput().constData());
    QVERIFY(kit.clientInterfaceExists());
    // The connected state is the driver's word; a ping shows that packets really cross the tunnel.
    QVERIFY(kit.pingServer());

    driver.stop();
    QVERIFY(driver.isDisconnected());
    // stop() reports Disconnected at once while the backend removes the interface in its own time,
    // hence a wait here and none for the state.
    QVERIFY(waitFor([&] { return !kit.clientInterfaceExists(); }, 10000));
    QVERIFY(!kit.pingServer());
}

void TestWireguardTunnel::statusCountsTraffic()
{
    if (!m_unavailable.isEmpty())
        QSKIP(qPrintable(QStringLiteral("no real tunnel here: ") + m_unavailable));
    WireGuardNetnsKit kit;
    QString error;
    QVERIFY2(kit.setUp(&error), qPrintable(error));
    TunnelBackendStandIn backend;
    backend.setRealTunnel(kit.clientNamespace(), kit.clientInterface());
    QVERIFY(backend.start());

    // The controller is used without the driver so that the test itself decides when a status is
    // requested.
    LocalSocketController controller;
    QSignalSpy initialized(&controller, &ControllerImpl::initialized);
    QSignalSpy connected(&controller, &ControllerImpl::connected);
    QSignalSpy status(&controller, &ControllerImpl::statusUpdated);
    controller.initialize();
    QVERIFY(waitFor([&] { return !initialized.isEmpty(); }, 5000));
    controller.activate(configuration(kit));
    QVERIFY(waitFor([&] { return !connected.isEmpty(); }, kHandshakeWaitMs));
    // The signal names the peer by its public key, which has to be the server's.
    QCOMPARE(connected.first().at(0).toString(), kit.clientConfig().value(QStringLiteral("server_pub_key")).toString());

    // Requests a status and returns its sent and received bytes, arguments 2 and 3 of the signal.
    // Comparing with the earlier size makes sure that last() is an answer that came after the
    // request. A timeout gives {0, 0}, which fails the checks on both callers' side.
    const auto counts = [&] {
        const int before = int(status.size());
        controller.checkStatus();
        if (!waitFor([&] { return status.size() > before; }, 5000))
            return std::pair<quint64, quint64>{0, 0};
        const QVariantList last = status.last();
        return std::pair<quint64, quint64>{last.at(2).toULongLong(), last.at(3).toULongLong()};
    };
    // Let the backend's byte counts catch up with the handshake.
    QTest::qWait(500);
    const auto [txBefore, rxBefore] = counts();
    // The handshake alone already sends bytes, so zero would mean that the counts are not real.
    QVERIFY(txBefore > 0);
    QCOMPARE(status.last().at(0).toString(), QStringLiteral("192.168.77.2"));
    QCOMPARE(status.last().at(1).toString(), QStringLiteral("10.77.0.2"));

    QVERIFY(kit.pingServer());
    QVERIFY(kit.pingServer());
    quint64 tx = txBefore;
    quint64 rx = rxBefore;
    // The counts may lag behind the pings, so the status is asked for again until both have grown.
    // A timed-out request returns zeros and just leads to another try.
    QVERIFY(waitFor(
        [&] {
            const auto [t, r] = counts();
            tx = t;
            rx = r;
            return tx > txBefore && rx > rxBefore;
        },
        10000));

    controller.deactivate();
    QVERIFY(waitFor([&] { return !kit.clientInterfaceExists(); }, 10000));
}

QTEST_GUILESS_MAIN(TestWireguardTunnel)
#include "tst_wireguardtunnel.moc"
