// Measures what the connection state machine adds to each state transition.
// VpnConnection runs on a VPN thread of its own, as in the application, with
// a driver that reports its states at once, against the service stand-in
// (which answers at once). One cycle is a connect and a disconnect: six
// states reach the GUI side (this program's main thread). The service's own
// reply time for the calls a cycle waits for is measured separately on a
// thread of its own and subtracted. Not a test: it only prints figures.
//
// Usage: bench_vpnconnection [--cycles N] | grep -v DEBUG

#include "core/ipc/ipcclient.h"
#include "core/ipc/ipcinterfaces.h"
#include "core/settings/secureappsettingsrepository.h"
#include "core/settings/secureqsettings.h"
#include "core/settings/secureserversrepository.h"
#include "tests/support/memorycredentialstore.h"
#include "tests/support/servicestandin.h"
#include "vpn/protocols/vpnprotocol.h"
#include "vpn/vpnconnection.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>

#include <cstdio>
#include <memory>

using namespace tessaro::ContainerEnumNS;
using tessaro::DockerContainer;

namespace {

constexpr int kStatesPerCycle = 6;
constexpr int kWaitMs = 30000;

class InstantDriver : public VpnProtocol
{
public:
    explicit InstantDriver(const QJsonObject &configuration) : VpnProtocol(configuration)
    {
        m_vpnGateway = QStringLiteral("10.8.0.1");
        m_routeGateway = QStringLiteral("192.168.50.1");
    }
    tessaro::ErrorCode start() override
    {
        setConnectionState(Vpn::Connecting);
        setConnectionState(Vpn::Connected);
        return tessaro::error_code_ns::NoError;
    }
    void stop() override
    {
        setConnectionState(Vpn::Disconnecting);
        setConnectionState(Vpn::Disconnected);
    }
};

QJsonObject configurationFor(const QString &protocol)
{
    return {{QStringLiteral("protocol"), protocol},
            {protocol + QStringLiteral("_config_data"), QJsonObject()},
            {QStringLiteral("hostName"), QStringLiteral("192.0.2.10")},
            {QStringLiteral("dns1"), QStringLiteral("1.1.1.1")},
            {QStringLiteral("dns2"), QStringLiteral("1.0.0.1")}};
}

// Mean time of the service calls one cycle waits for (two flushDns and one
// clearSavedRoutes), from a thread with its own service connection.
double serviceTimePerCycleMs(int rounds)
{
    double result = -1;
    std::unique_ptr<QThread> thread(QThread::create([&] {
        IpcClient::withInterface([&](const QSharedPointer<IpcInterfaceReplica> &iface) {
            const auto wait = [](auto reply) { return reply.waitForFinished(kWaitMs); };
            wait(iface->flushDns()); // warm-up
            QElapsedTimer timer;
            timer.start();
            for (int i = 0; i < rounds; ++i) {
                wait(iface->flushDns());
                wait(iface->flushDns());
                wait(iface->clearSavedRoutes());
            }
            result = timer.nsecsElapsed() / 1e6 / rounds;
        });
    }));
    thread->start();
    thread->wait();
    return result;
}

} // namespace

int main(int argc, char **argv)
{
    // Private folders: the service's sockets and the settings go here.
    QTemporaryDir root;
    if (!root.isValid())
        return 1;
    qputenv("TMPDIR", root.path().toLocal8Bit());
    qputenv("XDG_CONFIG_HOME", (root.path() + QStringLiteral("/config")).toLocal8Bit());
    qputenv("XDG_DATA_HOME", (root.path() + QStringLiteral("/data")).toLocal8Bit());
    QCoreApplication app(argc, argv);

    int cycles = 200;
    const QStringList args = app.arguments();
    const int at = args.indexOf(QStringLiteral("--cycles"));
    if (at >= 0 && at + 1 < args.size())
        cycles = qMax(1, args.at(at + 1).toInt());

    tessaro::test::ServiceStandIn standin(root.path() + QStringLiteral("/standin"));
    if (!standin.start()) {
        std::fprintf(stderr, "the service stand-in did not start: %s\n", standin.errorOutput().constData());
        return 1;
    }

    auto keyring = std::make_shared<tessaro::test::MemoryCredentialStore>();
    SecureQSettings settings(QStringLiteral("QuenvarBench"), QStringLiteral("bench"), nullptr, true, keyring);
    SecureServersRepository servers(&settings);
    SecureAppSettingsRepository appSettings(&settings);

    for (DockerContainer container : {WireGuard, OpenVpn})
        VpnProtocol::registerDriver(container, [](const QJsonObject &c) -> VpnProtocol * { return new InstantDriver(c); });

    QThread vpnThread;
    auto *connection = new VpnConnection(&servers, &appSettings);
    connection->moveToThread(&vpnThread);
    // A cycle ends when its Disconnected state arrives: the state signal
    // itself ends the wait, so the figures hold no polling interval.
    int disconnects = 0;
    int awaitedDisconnects = 0;
    int states = 0;
    QEventLoop cycleEnd;
    QTimer bound;
    bound.setSingleShot(true);
    QObject::connect(&bound, &QTimer::timeout, &cycleEnd, &QEventLoop::quit);
    QObject::connect(connection, &VpnConnection::connectionStateChanged, &app, [&](Vpn::ConnectionState state) {
        ++states;
        if (state == Vpn::Disconnected && ++disconnects >= awaitedDisconnects)
            cycleEnd.quit();
    });
    vpnThread.start();

    const double serviceMs = serviceTimePerCycleMs(cycles);
    std::printf("service replies per cycle (2x flushDns, clearSavedRoutes): %.3f ms\n", serviceMs);

    bool ok = true;
    for (const auto &[container, protocol] :
         {std::pair{WireGuard, QStringLiteral("wireguard")}, std::pair{OpenVpn, QStringLiteral("openvpn")}}) {
        const QJsonObject configuration = configurationFor(protocol);
        const auto cycle = [&] {
            awaitedDisconnects = disconnects + 1;
            QMetaObject::invokeMethod(
                connection, [&] { connection->connectToVpn(QStringLiteral("bench"), container, configuration); },
                Qt::QueuedConnection);
            QMetaObject::invokeMethod(connection, [&] { connection->disconnectFromVpn(); }, Qt::QueuedConnection);
            bound.start(kWaitMs);
            if (disconnects < awaitedDisconnects)
                cycleEnd.exec();
            bound.stop();
            return disconnects >= awaitedDisconnects;
        };
        if (!cycle()) { // warm-up
            ok = false;
            break;
        }
        states = 0;
        QElapsedTimer timer;
        timer.start();
        for (int i = 0; i < cycles && ok; ++i)
            ok = cycle();
        const double totalMs = timer.nsecsElapsed() / 1e6;
        if (!ok || states != cycles * kStatesPerCycle) {
            std::fprintf(stderr, "%s: cycles did not complete (%d states)\n", qPrintable(protocol), states);
            ok = false;
            break;
        }
        const double perCycle = totalMs / cycles;
        const double overhead = (perCycle - serviceMs) / kStatesPerCycle;
        std::printf("%-9s %d cycles: %.3f ms per cycle, %.3f ms per transition, %.3f ms per transition beyond "
                    "the service's replies (aim: under 5 ms)\n",
                    qPrintable(protocol), cycles, perCycle, perCycle / kStatesPerCycle, overhead);
    }

    QMetaObject::invokeMethod(connection, [&] { connection->disconnectSlots(); }, Qt::BlockingQueuedConnection);
    vpnThread.quit();
    vpnThread.wait();
    delete connection;
    standin.stop();
    return ok ? 0 : 1;
}
