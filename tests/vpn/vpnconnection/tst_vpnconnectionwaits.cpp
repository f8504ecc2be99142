// VpnConnection with the real Xray, OpenVPN and IKEv2 drivers on a VPN thread
// of its own, against the privileged-service stand-in: what happens when a
// disconnect, a server switch or the shutdown arrives while a driver waits
// for the service, and how every attempt ends within its bound. The
// stand-in holds a chosen reply ("noReply") to keep a driver in that wait.
// The tun2socks stand-in is privileged program 3; program 1 is a stand-in
// openvpn that speaks the management protocol well enough to connect.

#include "core/ipc/ipcclient.h"
#include "core/ipc/ipccontract.h"
#include "core/settings/secureappsettingsrepository.h"
#include "core/settings/secureserversrepository.h"
#include "platform/ras/remoteaccessdialer.h"
#include "tests/core/servers/serverfixtures.h"
#include "tests/support/servicestandin.h"
#include "tests/support/testenv.h"
#include "tests/support/v2rayprocess.h"
#include "tests/vpn/scripteddriver.h"
#include "vpn/vpnconnection.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QStandardPaths>
#include <QTest>
#include <QThread>

#include <memory>

#include <signal.h>

using namespace tessaro::ContainerEnumNS;
using tessaro::DockerContainer;
using tessaro::ErrorCode;
using tessaro::test::DriverScript;
using tessaro::test::ScriptedDriver;
using tessaro::test::ServiceStandIn;
using tessaro::test::waitFor;
using States = QList<Vpn::ConnectionState>;
namespace ec = tessaro::error_code_ns;
namespace ds = tessaro::platform::dial_state;

namespace {

// An upper limit, not a pause: the waits return as soon as their condition holds, so a passing run
// seldom uses much of it. It also bounds the shutdown and the wait for the VPN thread in
// stopThread().
constexpr int kWaitMs = 15000;
// How long a disconnect may take to end any wait; the figure is printed.
constexpr int kDisconnectBoundMs = 5000;
// init() stores the server under this id and connectTo() passes the same id to connectToVpn(), so
// the two must stay in step.
const QString kServerId = QStringLiteral("server-1");
const QString kTun2Socks = QStringLiteral(TESSARO_SOURCE_DIR "/tests/support/tun2socks_standin/tun2socks");

QJsonObject xrayClient()
{
    const QJsonObject config{
        {QStringLiteral("inbounds"),
         QJsonArray{QJsonObject{{QStringLiteral("listen"), QStringLiteral("127.0.0.1")},
                                {QStringLiteral("port"), 10808},
                                {QStringLiteral("protocol"), QStringLiteral("socks")},
                                {QStringLiteral("settings"), QJsonObject{{QStringLiteral("udp"), true}}}}}},
        {QStringLiteral("outbounds"),
         QJsonArray{QJsonObject{{QStringLiteral("protocol"), QStringLiteral("freedom")}}}},
    };
    // The core's configuration travels as compact JSON text inside a string value, not as a nested
    // object, so it has to be serialised here.
    return {{QStringLiteral("config"), QString::fromUtf8(QJsonDocument(config).toJson(QJsonDocument::Compact))}};
}

// Builds the argument for connectToVpn(). The protocol name chosen in the switch serves twice: as
// the value of "protocol" and as the prefix of the key that holds the client part.
QJsonObject configuration(DockerContainer container)
{
    QString protocol;
    QJsonObject client;
    switch (container) {
    case Xray:
        protocol = QStringLiteral("xray");
        client = xrayClient();
        break;
    case OpenVpn:
        protocol = QStringLiteral("openvpn");
        client = {{QStringLiteral("config"), QStringLiteral("client\ndev tun\nremote 192.0.2.10 1194 udp\n")}};
        break;
    case Ipsec:
        protocol = QStringLiteral("ikev2");
        // The certificate bundle is binary in principle, so it is carried as base64 text; the
        // bytes here are a placeholder that the scripted dialer accepts.
        client = {{QStringLiteral("cert"), QString::fromLatin1(QByteArray("bundle").toBase64())},
                  {QStringLiteral("password"), QStringLiteral("bundle-secret")},
                  {QStringLiteral("hostName"), QStringLiteral("192.0.2.10")}};
        break;
    // WireGuard comes through here with an empty client object, which is enough because init()
    // installs a scripted driver for it.
    default:
        protocol = QStringLiteral("wireguard");
        break;
    }
    // The second key is derived from the protocol: for Xray it becomes "xray_config_data", for
    // Ipsec "ikev2_config_data".
    return {{QStringLiteral("protocol"), protocol},
            {protocol + QStringLiteral("_config_data"), client},
            {QStringLiteral("hostName"), QStringLiteral("192.0.2.10")},
            {QStringLiteral("dns1"), QStringLiteral("1.1.1.1")},
            {QStringLiteral("dns2"), QStringLiteral("1.0.0.1")},
            {QStringLiteral("splitTunnelType"), 0}};
}

// The stand-in openvpn: connects to the management socket named on its
// command line, announces itself, reports the tunnel up and stays until
// stopped.
const char kOpenVpnScript[] = R"(#!/usr/bin/python3
import socket, sys, time
args = sys.argv[1:]
path = args[args.index("--management") + 1]
s = socket.socket(socket.AF_UNIX)
s.connect(path)
s.sendall(b">INFO:OpenVPN Management Interface Version 5\n")
time.sleep(0.2)
s.sendall(b">STATE:1,CONNECTED,SUCCESS,10.8.0.2,192.0.2.10\n")
for line in s.makefile("rb"):
    if line.startswith(b"signal SIGTERM"):
        sys.exit(0)
)";

// The calls that build a tunnel: none may follow a disconnect or a shutdown.
const QStringList kSetupCalls = {
    QStringLiteral("addKillSwitchAllowedRange"), QStringLiteral("createPrivilegedProcess"),
    QStringLiteral("setProgram"),                QStringLiteral("createTun"),
    QStringLiteral("updateResolvers"),           QStringLiteral("routeAddList"),
    QStringLiteral("StopRoutingIpv6"),           QStringLiteral("enableKillSwitch"),
    QStringLiteral("enablePeerTraffic"),
};

QStringList journalCalls(const ServiceStandIn &standin)
{
    QStringList calls;
    for (const QJsonObject &line : standin.journal())
        calls << line.value(QLatin1String("call")).toString();
    return calls;
}

} // namespace

// Each test runs between init() and cleanup(). The connection lives on m_thread, while the test
// object and its recorded lists belong to the main thread. Requests cross over as queued calls,
// and state changes and errors come back as queued signals, so the lists grow only while the main
// thread handles events.
class TestVpnConnectionWaits : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void disconnectDuringServiceWait_data();
    void disconnectDuringServiceWait();
    void serverSwitchKeepsNewTunnel();
    void attemptEndsWithinBound_data();
    void attemptEndsWithinBound();
    void openVpnDisconnectFromError();
    void shutdownDuringServiceWait();
    void serviceLostWhileConnected_data();
    void serviceLostWhileConnected();
    void shutdownWhileRepliesAreOutstanding();

private:
    // Queues the functor on the connection's own thread and returns before it has run. Requests
    // made one after another are handled in that order, and the caller must wait for an effect
    // instead of expecting it on return.
    template <typename Func>
    void request(Func &&func)
    {
        QMetaObject::invokeMethod(m_connection, std::forward<Func>(func), Qt::QueuedConnection);
    }
    void connectTo(DockerContainer container)
    {
        const QJsonObject config = configuration(container);
        // The container and configuration are captured by value because the lambda runs after
        // connectTo() has returned.
        request([this, container, config] { m_connection->connectToVpn(kServerId, container, config); });
    }
    // Counts occurrences since init() cleared the list, not since the call. To wait for a new
    // Disconnected, a caller takes the count first and asks for one more: with 0 seen before, it
    // waits for 1.
    bool waitForState(Vpn::ConnectionState state, int count = 1, int timeoutMs = kWaitMs)
    {
        return waitFor([&] { return m_states.count(state) >= count; }, timeoutMs);
    }
    void stopThread(int shutdownMs = kWaitMs);

    std::unique_ptr<ServiceStandIn> m_standin;
    std::shared_ptr<tessaro::test::MemoryCredentialStore> m_keyring;
    std::unique_ptr<SecureQSettings> m_settings;
    // Both repositories are built on the raw pointer to m_settings, so cleanup() resets them
    // before the settings.
    std::unique_ptr<SecureServersRepository> m_servers;
    std::unique_ptr<SecureAppSettingsRepository> m_appSettings;
    std::unique_ptr<tessaro::platform::ScriptedDialer> m_dialer;
    std::unique_ptr<QThread> m_thread;
    // Created in init() and deleted by hand in stopThread(), because that may happen only after
    // its thread has ended.
    VpnConnection *m_connection = nullptr;
    States m_states;
    QList<ErrorCode> m_errors;
    QString m_openVpn;
    int m_run = 0;
};

void TestVpnConnectionWaits::initTestCase()
{
    m_openVpn = tessaro::test::scratchDir() + QStringLiteral("/openvpn-standin");
    QFile script(m_openVpn);
    QVERIFY(script.open(QIODevice::WriteOnly));
    script.write(kOpenVpnScript);
    script.close();
    // The file is launched as a program through its #! line, which needs the owner's execute
    // permission.
    script.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
}

void TestVpnConnectionWaits::init()
{
    ScriptedDriver::clearEvents();
    // These three containers get scripted drivers; Xray, OpenVpn and Ipsec are left out and keep
    // their real ones.
    for (DockerContainer container : {Twg, Twg2, WireGuard})
        ScriptedDriver::install(container);
    m_dialer = std::make_unique<tessaro::platform::ScriptedDialer>();
    m_dialer->setHangUpSettleMs(0);
    m_dialer->setScript({{ds::Connected, 0, 0}});
    // The instance is a global raw pointer to an object owned here, so cleanup() must clear it
    // before the dialer is destroyed.
    tessaro::platform::RemoteAccessDialer::setInstance(m_dialer.get());

    m_keyring = std::make_shared<tessaro::test::MemoryCredentialStore>();
    m_settings = std::make_unique<SecureQSettings>(tessaro::test::kTestOrganization,
                                                   QStringLiteral("waits%1").arg(++m_run), nullptr, true, m_keyring);
    m_servers = std::make_unique<SecureServersRepository>(m_settings.get());
    m_appSettings = std::make_unique<SecureAppSettingsRepository>(m_settings.get());
    m_servers->addServer(kServerId, fixtures::adminServer(QStringLiteral("Own")),
                         tessaro::ServerConfigType::SelfHostedAdmin);

    m_standin = std::make_unique<ServiceStandIn>(tessaro::test::scratchDir() + QStringLiteral("/waits%1").arg(m_run));
    m_standin->setProgram(int(tessaro::ipc::PrivilegedProgram::Tun2Socks), kTun2Socks);
    m_standin->setProgram(int(tessaro::ipc::PrivilegedProgram::OpenVpn), m_openVpn);
    qputenv("TUN2SOCKS_STANDIN_MODE", "stack");
    m_states.clear();
    m_errors.clear();

    m_thread = std::make_unique<QThread>();
    m_connection = new VpnConnection(m_servers.get(), m_appSettings.get());
    // The object is moved while this thread still owns it and before the new thread starts. It has
    // no parent, which moveToThread() requires.
    m_connection->moveToThread(m_thread.get());
    // Passing this object as context makes signals emitted on the VPN thread arrive queued on the
    // main thread, so m_states and m_errors need no lock.
    connect(m_connection, &VpnConnection::connectionStateChanged, this,
            [this](Vpn::ConnectionState state) { m_states.append(state); });
    connect(m_connection, &VpnConnection::vpnProtocolError, this,
            [this](ErrorCode error) { m_errors.append(error); });
    m_thread->start();
}

// Ends the connection in a fixed order: shutdown, stop the thread, drain pending signals, delete.
// A second call finds no thread and returns, which lets a test call this itself before cleanup()
// does.
void TestVpnConnectionWaits::stopThread(int shutdownMs)
{
    if (!m_thread)
        return;
    if (m_thread->isRunning()) {
        // As the application does at shutdown.
        m_connection->shutdown(shutdownMs);
        // The thread's own service client goes with the thread.
        m_thread->quit();
        // If the thread does not end in time, QVERIFY returns from this function here, so the
        // connection is not deleted under a running thread.
        QVERIFY(m_thread->wait(kWaitMs));
    }
    // Signals already queued for this object are delivered now. Left in the queue, they could land
    // in the lists after the next init() had cleared them.
    QCoreApplication::sendPostedEvents();
    // Deleting a QObject from a thread other than its own is permitted once its own thread has
    // finished, hence the wait() above.
    delete m_connection;
    m_connection = nullptr;
    m_thread.reset();
}

void TestVpnConnectionWaits::cleanup()
{
    // A reply still held would stall the teardown calls that shutdown() waits for, so held replies
    // are released first.
    if (m_standin && m_standin->isRunning())
        m_standin->command("release");
    stopThread();
    m_standin.reset();
    m_appSettings.reset();
    m_servers.reset();
    m_settings.reset();
    tessaro::platform::RemoteAccessDialer::setInstance(nullptr);
    // The dialer must outlive its outstanding notifications, so they are awaited before it is
    // destroyed.
    if (m_dialer)
        m_dialer->waitForNotifications();
    m_dialer.reset();
    // Installed drivers are kept outside this object, so they have to be removed explicitly.
    for (DockerContainer container : {Twg, Twg2, WireGuard})
        ScriptedDriver::uninstall(container);
}

// Each row names a driver and the service call whose reply is withheld, so the disconnect strikes
// at a different point of the setup: six for Xray, two for OpenVPN and one for IKEv2.
void TestVpnConnectionWaits::disconnectDuringServiceWait_data()
{
    QTest::addColumn<DockerContainer>("container");
    QTest::addColumn<QString>("heldSlot");

    for (const char *slot : {"xrayStart", "createPrivilegedProcess", "createTun", "updateResolvers", "routeAddList",
                             "StopRoutingIpv6"})
        QTest::newRow(qPrintable(QStringLiteral("Xray, %1").arg(QLatin1String(slot)))) << Xray << QString::fromLatin1(slot);
    for (const char *slot : {"addKillSwitchAllowedRange", "createPrivilegedProcess"})
        QTest::newRow(qPrintable(QStringLiteral("OpenVPN, %1").arg(QLatin1String(slot))))
            << OpenVpn << QString::fromLatin1(slot);
    QTest::newRow("IKEv2, createPrivilegedProcess") << Ipsec << QStringLiteral("createPrivilegedProcess");
}

void TestVpnConnectionWaits::disconnectDuringServiceWait()
{
    QFETCH(DockerContainer, container);
    QFETCH(QString, heldSlot);

    m_standin->setReply(heldSlot, QJsonObject{{QStringLiteral("noReply"), true}});
    QVERIFY2(m_standin->start(), m_standin->errorOutput().constData());

    connectTo(container);
    // Seeing the call in the journal proves that the request has reached the service.
    // Disconnecting earlier could end the attempt before the wait under test had begun.
    QVERIFY(m_standin->waitForCalls(heldSlot, 1, kWaitMs));

    // The driver waits for the held reply (and the service answers nothing
    // else meanwhile): the disconnect ends that wait.
    const int disconnectedBefore = m_states.count(Vpn::Disconnected);
    QElapsedTimer elapsed;
    elapsed.start();
    request([this] { m_connection->disconnectFromVpn(); });
    QVERIFY(waitForState(Vpn::Disconnected, disconnectedBefore + 1, kDisconnectBoundMs));
    qInfo("Disconnected %lld ms after the request", qint64(elapsed.elapsed()));
    QCOMPARE(m_states.first(), Vpn::Connecting);
    // With the first state Connecting and the last Disconnected, the interrupted attempt must not
    // end in Error.
    QCOMPARE(m_states.last(), Vpn::Disconnected);

    // The reply arrives late, for a driver that is gone: nothing happens,
    // and nothing of the tunnel is built after it.
    const States before = m_states;
    QVERIFY(m_standin->command("release"));
    // The service answers nothing while a reply is held, so the teardown is worked off after the
    // release. Waiting for clearSavedRoutes makes sure the journal read below contains it.
    QVERIFY(m_standin->waitForCalls(QStringLiteral("clearSavedRoutes"), 1, kWaitMs));
    QTest::qWait(500);
    QCOMPARE(m_states, before);
    QCOMPARE(m_connection->connectionState(), Vpn::Disconnected);
    const QStringList calls = journalCalls(*m_standin);
    // The held call is itself a setup call in most rows, so the check starts one past it: for the
    // journal A, held, B it examines B alone.
    const QStringList after = calls.mid(calls.indexOf(heldSlot) + 1);
    for (const QString &call : after)
        QVERIFY2(!kSetupCalls.contains(call), qPrintable(call));
}

void TestVpnConnectionWaits::serverSwitchKeepsNewTunnel()
{
    QVERIFY2(m_standin->start(), m_standin->errorOutput().constData());

    // WireGuard, then Xray, then OpenVPN, each while the previous tunnel is up.
    int connected = 0;
    // Connected is counted over the whole test, so the three rounds wait for totals of 1, 2 and 3.
    for (DockerContainer container : {WireGuard, Xray, OpenVpn}) {
        // Remembers where this attempt begins, so that states of the earlier tunnels stay out of
        // the checks on the slice.
        const qsizetype from = m_states.size();
        connectTo(container);
        QVERIFY2(waitForState(Vpn::Connected, ++connected), qPrintable(tessaro::ContainerProps::containerToString(container)));
        const States attempt = m_states.mid(from);
        QCOMPARE(attempt.first(), Vpn::Connecting);
        QCOMPARE(attempt.last(), Vpn::Connected);
        // A switch must look like one continuous attempt to the user: the old tunnel goes down
        // without its Disconnecting or Disconnected being reported.
        QVERIFY2(!attempt.contains(Vpn::Disconnected) && !attempt.contains(Vpn::Disconnecting),
                 qPrintable(tessaro::ContainerProps::containerToString(container)));
    }

    // The Xray tunnel was taken down before openvpn was started, and nothing
    // of it touches the new tunnel afterwards.
    QStringList calls;
    for (const QJsonObject &line : m_standin->journal())
        calls << line.value(QLatin1String("call")).toString();
    // lastIndexOf() is used because the Xray round may set a program too; the last setProgram
    // belongs to openvpn, the final driver started.
    QVERIFY(calls.lastIndexOf(QStringLiteral("xrayStop")) < calls.lastIndexOf(QStringLiteral("setProgram")));
    const States settled = m_states;
    // That nothing more happens can be shown only by letting time pass with events being handled.
    QTest::qWait(1000);
    QCOMPARE(m_states, settled);
    QCOMPARE(m_connection->connectionState(), Vpn::Connected);
    QVERIFY(m_errors.isEmpty());
}

void TestVpnConnectionWaits::attemptEndsWithinBound_data()
{
    QTest::addColumn<QString>("situation");
    QTest::addColumn<ErrorCode>("error");
    // The silent driver and the unanswered call both run into the attempt's time limit and give
    // InternalError. The missing tun2socks is noticed as such and keeps its own code.
    QTest::newRow("driver that never reports") << "silent driver" << ec::InternalError;
    QTest::newRow("tun2socks that does not start") << "no tun2socks" << ec::Tun2SockExecutableMissing;
    QTest::newRow("service that never answers") << "held xrayStart" << ec::InternalError;
}

void TestVpnConnectionWaits::attemptEndsWithinBound()
{
    QFETCH(QString, situation);
    QFETCH(ErrorCode, error);

    DockerContainer container = Xray;
    if (situation == QLatin1String("silent driver")) {
        // With no start states the driver reports nothing after its start, so the attempt's time
        // limit has to end it.
        DriverScript silent;
        silent.startStates = {};
        // Replaces the driver that init() installed for this container; the next init() installs
        // the default script again.
        ScriptedDriver::install(WireGuard, silent);
        container = WireGuard;
    } else if (situation == QLatin1String("no tun2socks")) {
        m_standin->setProgram(int(tessaro::ipc::PrivilegedProgram::Tun2Socks),
                              tessaro::test::scratchDir() + QStringLiteral("/no-such-tun2socks"));
    } else {
        m_standin->setReply(QStringLiteral("xrayStart"), QJsonObject{{QStringLiteral("noReply"), true}});
    }
    QVERIFY2(m_standin->start(), m_standin->errorOutput().constData());
    // A short bound, so that the test does not wait a minute.
    QMetaObject::invokeMethod(m_connection, [this] { m_connection->setAttemptTimeout(2000); },
                              Qt::BlockingQueuedConnection);

    // The blocking call above has returned, so the 2000 ms limit is in force before the attempt is
    // queued. That call would deadlock if the connection lived on this thread.
    connectTo(container);
    QVERIFY(waitForState(Vpn::Error));
    QCOMPARE(m_connection->connectionState(), Vpn::Error);
    QCOMPARE(m_connection->lastError(), error);
    QVERIFY(m_errors.contains(error));

    // The next disconnect still ends in Disconnected.
    const int disconnectedBefore = m_states.count(Vpn::Disconnected);
    request([this] { m_connection->disconnectFromVpn(); });
    QVERIFY(waitForState(Vpn::Disconnected, disconnectedBefore + 1, kDisconnectBoundMs));
}

void TestVpnConnectionWaits::openVpnDisconnectFromError()
{
    // The server's exemption from the kill switch is refused: the driver
    // ends in Error.
    m_standin->setReply(QStringLiteral("addKillSwitchAllowedRange"), false);
    QVERIFY2(m_standin->start(), m_standin->errorOutput().constData());
    connectTo(OpenVpn);
    QVERIFY(waitForState(Vpn::Error));
    QCOMPARE(m_connection->lastError(), ec::TessaroServiceConnectionFailed);
    // The state must stay Error until the user disconnects, so a short wait gives an unwanted
    // follow-up change time to show.
    QTest::qWait(200);
    QCOMPARE(m_connection->connectionState(), Vpn::Error);

    const int disconnectedBefore = m_states.count(Vpn::Disconnected);
    request([this] { m_connection->disconnectFromVpn(); });
    QVERIFY(waitForState(Vpn::Disconnected, disconnectedBefore + 1, kDisconnectBoundMs));
    QCOMPARE(m_states.last(), Vpn::Disconnected);
    QCOMPARE(m_connection->connectionState(), Vpn::Disconnected);
}

void TestVpnConnectionWaits::shutdownDuringServiceWait()
{
    // A slow service: it answers createTun only after a while, and nothing
    // else meanwhile.
    m_standin->setReply(QStringLiteral("createTun"), QJsonObject{{QStringLiteral("delayMs"), 2000}});
    QVERIFY2(m_standin->start(), m_standin->errorOutput().constData());
    connectTo(Xray);
    // The shutdown has to arrive while createTun is unanswered; the 2000 ms delay leaves room for
    // that after the call is journaled.
    QVERIFY(m_standin->waitForCalls(QStringLiteral("createTun"), 1, kWaitMs));

    // The shutdown returns once the service has taken the tunnel down.
    QVERIFY(m_connection->shutdown(kWaitMs));
    const QStringList calls = journalCalls(*m_standin);
    const qsizetype held = calls.indexOf(QStringLiteral("createTun"));
    // One comparison proves both presence and order: indexOf() searches from the held call onwards
    // and gives -1 for a missing step. With createTun at 5, a step at 8 passes and -1 fails.
    for (const char *step : {"disableKillSwitch", "StartRoutingIpv6", "restoreResolvers", "deleteTun", "xrayStop",
                             "clearSavedRoutes"})
        QVERIFY2(calls.indexOf(QLatin1String(step), held) > held, step);
    QVERIFY(calls.indexOf(QStringLiteral("kill"), held) > held);
    // The late createTun reply built nothing more.
    for (const QString &call : calls.mid(held + 1))
        QVERIFY2(!kSetupCalls.contains(call), qPrintable(call));

    // Nothing reaches the GUI after the shutdown.
    const States before = m_states;
    QTest::qWait(300);
    QCOMPARE(m_states, before);
    // Called here so that the connection is gone at the end of the test; stopThread() in cleanup()
    // then returns at once.
    stopThread();
}

void TestVpnConnectionWaits::serviceLostWhileConnected_data()
{
    QTest::addColumn<DockerContainer>("container");
    QTest::addColumn<bool>("heldByService");
    QTest::newRow("Xray with v2ray as its core") << Xray << true;
    QTest::newRow("OpenVPN") << OpenVpn << true;
    QTest::newRow("WireGuard") << WireGuard << true;
    // The IKEv2 tunnel is held by the dialer and not by a process of the service, so it is
    // expected to survive the service's death.
    QTest::newRow("IKEv2, the dialer's own tunnel") << Ipsec << false;
}

void TestVpnConnectionWaits::serviceLostWhileConnected()
{
    QFETCH(DockerContainer, container);
    QFETCH(bool, heldByService);

    if (container == Xray) {
        QVERIFY2(tessaro::test::V2rayProcess::unavailableReason().isEmpty(),
                 qPrintable(tessaro::test::V2rayProcess::unavailableReason()));
        m_standin->config().insert(QStringLiteral("xrayCore"), QStandardPaths::findExecutable(QStringLiteral("v2ray")));
    }
    QVERIFY2(m_standin->start(), m_standin->errorOutput().constData());
    connectTo(container);
    QVERIFY(waitForState(Vpn::Connected));

    // The service dies without a word.
    QVERIFY(::kill(pid_t(m_standin->pid()), SIGKILL) == 0);
    // SIGKILL cannot be caught, but the exit still has to be noticed here. The later checks then
    // measure from a dead service, and cleanup() sends it no release command.
    QVERIFY(waitFor([this] { return !m_standin->isRunning(); }, kWaitMs));
    // What the killed stand-in could not remove itself: the core's
    // configuration file.
    const QDir temp(QDir::tempPath());
    for (const QString &left : temp.entryList({QStringLiteral("xray-core-*.json")}, QDir::Files))
        QFile::remove(temp.filePath(left));

    if (!heldByService) {
        QTest::qWait(1000);
        QCOMPARE(m_connection->connectionState(), Vpn::Connected);
        QVERIFY(m_errors.isEmpty());
        return;
    }
    // Reported within a few seconds: the error with its code, then the
    // state Error, from which a disconnect ends in Disconnected.
    QVERIFY(waitForState(Vpn::Error, 1, kDisconnectBoundMs));
    // Comparing the whole list requires exactly one report: a second error for the same loss would
    // fail.
    QCOMPARE(m_errors, QList<ErrorCode>{ec::TessaroServiceConnectionFailed});
    QCOMPARE(m_connection->lastError(), ec::TessaroServiceConnectionFailed);
    const int disconnectedBefore = m_states.count(Vpn::Disconnected);
    request([this] { m_connection->disconnectFromVpn(); });
    // The service is gone and cannot confirm a teardown, so this disconnect gets the longer
    // general limit.
    QVERIFY(waitForState(Vpn::Disconnected, disconnectedBefore + 1, kWaitMs));
    QCOMPARE(m_connection->connectionState(), Vpn::Disconnected);
}

namespace {

// qInstallMessageHandler() takes a plain function that cannot capture anything, so the collected
// messages live at namespace scope.
QStringList g_messages;

void collectMessage(QtMsgType, const QMessageLogContext &, const QString &message)
{
    // While this handler is installed, messages are stored instead of printed; their type and
    // origin are dropped.
    g_messages.append(message);
}

} // namespace

void TestVpnConnectionWaits::shutdownWhileRepliesAreOutstanding()
{
    // The service never answers a call whose reply is only logged.
    m_standin->setReply(QStringLiteral("refreshKillSwitch"), QJsonObject{{QStringLiteral("noReply"), true}});
    QVERIFY2(m_standin->start(), m_standin->errorOutput().constData());
    connectTo(WireGuard);
    QVERIFY(waitForState(Vpn::Connected));
    request([this] { m_connection->onKillSwitchModeChanged(true); });
    QVERIFY(m_standin->waitForCalls(QStringLiteral("refreshKillSwitch"), 1, kWaitMs));

    // As the application quits: the thread stops, then the connection is
    // deleted on this thread. Qt has nothing to warn about. (The held reply
    // holds the teardown's own reply too: the shutdown's bound runs out.)
    g_messages.clear();
    // Installed just around the stop and restored straight after, so that Qt Test's surroundings
    // keep their usual output.
    const QtMessageHandler previous = qInstallMessageHandler(collectMessage);
    // With the reply still held, the shutdown uses up its bound; one second replaces the default
    // of fifteen to keep the test short.
    stopThread(1000);
    qInstallMessageHandler(previous);
    // Qt's warnings about objects used or destroyed from the wrong thread contain this phrase. On
    // failure the whole collected output is shown.
    QVERIFY2(g_messages.filter(QStringLiteral("another thread")).isEmpty(),
             qPrintable(g_messages.join(QLatin1Char('\n'))));
}

// The application object comes first because queued signals and timed waits on the main thread
// need its event handling.
int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    TestVpnConnectionWaits test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_vpnconnectionwaits.moc"
