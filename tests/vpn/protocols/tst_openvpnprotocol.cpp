// The OpenVPN driver against the service stand-in, with a stand-in openvpn
// as privileged program 1 and a scripted management peer in its place on the
// management connection: the config file, what start asks of the service,
// how management lines drive states, counters and addresses, and how the
// driver stops.

#include "core/ipc/ipcclient.h"
#include "core/ipc/ipccontract.h"
#include "core/ipc/ipcinterfaces.h"
#include "platform/ipc/localpeer.h"
#include "tests/support/otheruser.h"
#include "tests/support/servicestandin.h"
#include "tests/support/testenv.h"
#include "vpn/protocols/openvpnprotocol.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHostAddress>
#include <QJsonArray>
#include <QLocalSocket>
#include <QNetworkInterface>
#include <QProcess>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTest>

using tessaro::test::ServiceStandIn;
using tessaro::test::waitFor;
using namespace tessaro::error_code_ns;

namespace {

constexpr int kWaitMs = 5000;
const QString kServer = QStringLiteral("192.0.2.10");
const QString kConfigText = QStringLiteral("client\ndev tun\nremote 192.0.2.10 1194 udp\n"
                                           "<key>\n-----BEGIN PRIVATE KEY-----\nc2VjcmV0\n"
                                           "-----END PRIVATE KEY-----\n</key>\n");

QJsonObject configuration(const QString &killSwitch = QStringLiteral("false"))
{
    return QJsonObject{
        {QStringLiteral("protocol"), QStringLiteral("openvpn")},
        {QStringLiteral("openvpn_config_data"), QJsonObject{{QStringLiteral("config"), kConfigText}}},
        {QStringLiteral("hostName"), kServer},
        {QStringLiteral("killSwitchOption"), killSwitch},
    };
}

QList<Vpn::ConnectionState> states(const QSignalSpy &spy)
{
    QList<Vpn::ConnectionState> result;
    for (const QVariantList &arguments : spy)
        result << arguments.at(0).value<Vpn::ConnectionState>();
    return result;
}

// openvpn's side of the management connection, played from a script.
class ManagementPeer
{
public:
    bool connectTo(const QString &path)
    {
        m_socket.connectToServer(path);
        return m_socket.waitForConnected(kWaitMs);
    }
    void send(const QByteArray &data)
    {
        m_socket.write(data);
        m_socket.flush();
    }
    // The commands received so far, one per line.
    QStringList commands()
    {
        m_received += m_socket.readAll();
        QStringList lines = QString::fromUtf8(m_received).split(QLatin1Char('\n'));
        lines.removeLast(); // what follows the last end of line
        return lines;
    }
    bool waitForCommand(const QString &command)
    {
        return waitFor([&] { return commands().contains(command); }, kWaitMs);
    }
    QLocalSocket &socket() { return m_socket; }

private:
    QLocalSocket m_socket;
    QByteArray m_received;
};

// A driver whose connection attempt has a short time limit.
class ShortTimeoutDriver : public OpenVpnProtocol
{
public:
    using OpenVpnProtocol::OpenVpnProtocol;
    void limitAttempt(int ms) { setConnectTimeout(ms); }
};

} // namespace

class TestOpenVpnProtocol : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void configFileIsOwnerOnlyAndGoesWithDriver();
    void configFileGoesAfterFailedStart();
    void missingConfigIsError();
    void prepareChecksTapAdapter_data();
    void prepareChecksTapAdapter();
    void startRunsOpenVpnThroughService();
    void refusedServerExemptionStopsStart();
    void managementServerFailureIsError();
    void recordedSessionDrivesStatesAndCounters();
    void splitAndMergedLinesReadAsWholeLines();
    void stateLines_data();
    void stateLines();
    void fatalLines_data();
    void fatalLines();
    void byteCountsThatSetNothing();
    void routeGatewayLines_data();
    void routeGatewayLines();
    void pushReplySetsAddressesAndAppliesKillSwitch_data();
    void pushReplySetsAddressesAndAppliesKillSwitch();
    void secondManagementConnectionIsRefused();
    void intruderOfAnotherUserFirstIsRefused();
    void stopSendsSigtermToConnectedOpenVpn();
    void stopWithoutManagementClientClosesProcess();
    void processEndMeansDisconnected();
    void peerThatNeverConnectsTimesOut();

private:
    // Starts the stand-in and a driver, and connects the scripted peer.
    bool startConnected(OpenVpnProtocol &driver, ManagementPeer &peer);

    std::unique_ptr<ServiceStandIn> m_standin;
    QString m_exitFlag;
};

void TestOpenVpnProtocol::initTestCase()
{
    // The stand-in openvpn: records its arguments and runs until the test
    // lets it end or the service stops it.
    const QString dir = tessaro::test::scratchDir();
    m_exitFlag = dir + QStringLiteral("/openvpn-exit");
    const QString script = dir + QStringLiteral("/openvpn");
    QFile file(script);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(QStringLiteral("#!/bin/sh\necho \"$@\" > '%1/openvpn-args'\n"
                              "while [ ! -e '%2' ]; do sleep 0.05; done\nexit 3\n")
                   .arg(dir, m_exitFlag)
                   .toUtf8());
    file.close();
    file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
}

void TestOpenVpnProtocol::init()
{
    QFile::remove(m_exitFlag);
    m_standin = std::make_unique<ServiceStandIn>();
    m_standin->setProgram(int(tessaro::ipc::PrivilegedProgram::OpenVpn),
                          tessaro::test::scratchDir() + QStringLiteral("/openvpn"));
}

void TestOpenVpnProtocol::cleanup()
{
    QFile(m_exitFlag).open(QIODevice::WriteOnly);
    m_standin.reset();
    IpcClient::ReleaseInstance();
}

bool TestOpenVpnProtocol::startConnected(OpenVpnProtocol &driver, ManagementPeer &peer)
{
    if (!m_standin->isRunning() && !m_standin->start())
        return false;
    if (driver.start() != NoError || driver.connectionState() != Vpn::Connecting)
        return false;
    if (!m_standin->waitForCalls(QStringLiteral("start")))
        return false;
    return peer.connectTo(driver.managementSocketPath()) &&
           waitFor([&] { return driver.connectionState() == Vpn::Connecting; }, kWaitMs);
}

void TestOpenVpnProtocol::configFileIsOwnerOnlyAndGoesWithDriver()
{
    QString path;
    {
        OpenVpnProtocol driver(configuration());
        path = driver.configFilePath();
        QVERIFY(!path.isEmpty());
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(QString::fromUtf8(file.readAll()), kConfigText);
        QCOMPARE(file.permissions() & (QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ReadOther |
                                       QFileDevice::WriteOther | QFileDevice::ExeGroup | QFileDevice::ExeOther),
                 QFileDevice::Permissions());
    }
    QVERIFY(!QFileInfo::exists(path));
}

void TestOpenVpnProtocol::configFileGoesAfterFailedStart()
{
    // Without the service no process can be made: the start fails after the
    // config was written, once the wait for the service has ended.
    QString path;
    {
        OpenVpnProtocol driver(configuration());
        path = driver.configFilePath();
        QCOMPARE(driver.start(), NoError);
        QVERIFY(waitFor([&] { return driver.connectionState() == Vpn::Error; }, kWaitMs));
        QCOMPARE(driver.lastError(), TessaroServiceConnectionFailed);
        QVERIFY(QFileInfo::exists(path));
    }
    QVERIFY(!QFileInfo::exists(path));
}

void TestOpenVpnProtocol::missingConfigIsError()
{
    QVERIFY(m_standin->start());
    QJsonObject withoutConfig = configuration();
    withoutConfig.remove(QStringLiteral("openvpn_config_data"));
    OpenVpnProtocol driver(withoutConfig);
    QVERIFY(driver.configFilePath().isEmpty());
    QSignalSpy stateSpy(&driver, &VpnProtocol::connectionStateChanged);
    QCOMPARE(driver.start(), OpenVpnConfigMissing);
    QCOMPARE(driver.lastError(), OpenVpnConfigMissing);
    QCOMPARE(states(stateSpy), QList<Vpn::ConnectionState>{Vpn::Error});
    QVERIFY(m_standin->calls(QStringLiteral("createPrivilegedProcess")).isEmpty());
}

void TestOpenVpnProtocol::prepareChecksTapAdapter_data()
{
    QTest::addColumn<bool>("service");
    QTest::addColumn<QJsonObject>("replies");
    QTest::addColumn<int>("installs");

    // The check runs beside the start and only logs what it found: prepare
    // itself never holds the attempt up.
    QTest::newRow("adapter present") << true << QJsonObject{} << 0;
    QTest::newRow("adapter installed") << true
                                       << QJsonObject{{"getTapList", QJsonArray{}}, {"checkAndInstallDriver", true}}
                                       << 1;
    QTest::newRow("installation fails") << true
                                        << QJsonObject{{"getTapList", QJsonArray{}}, {"checkAndInstallDriver", false}}
                                        << 1;
    QTest::newRow("adapter list unanswered") << true << QJsonObject{{"getTapList", QJsonObject{{"noReply", true}}}}
                                             << 0;
    QTest::newRow("no service") << false << QJsonObject{} << 0;
}

void TestOpenVpnProtocol::prepareChecksTapAdapter()
{
    QFETCH(bool, service);
    QFETCH(QJsonObject, replies);
    QFETCH(int, installs);
    for (auto it = replies.constBegin(); it != replies.constEnd(); ++it)
        m_standin->setReply(it.key(), it.value());
    if (service)
        QVERIFY(m_standin->start());

    OpenVpnProtocol driver(configuration());
    QCOMPARE(driver.prepare(), NoError);
    if (service) {
        QVERIFY(m_standin->waitForCalls(QStringLiteral("getTapList"), 1, kWaitMs));
        if (installs > 0)
            QVERIFY(m_standin->waitForCalls(QStringLiteral("checkAndInstallDriver"), installs, kWaitMs));
        QTest::qWait(200);
        QCOMPARE(m_standin->calls(QStringLiteral("checkAndInstallDriver")).size(), installs);
    }
    if (m_standin->isRunning())
        QVERIFY(m_standin->command("release"));
}

void TestOpenVpnProtocol::startRunsOpenVpnThroughService()
{
    QVERIFY(m_standin->start());
    OpenVpnProtocol driver(configuration());
    QSignalSpy stateSpy(&driver, &VpnProtocol::connectionStateChanged);
    QCOMPARE(driver.start(), NoError);
    QCOMPARE(states(stateSpy), QList<Vpn::ConnectionState>{Vpn::Connecting});

    // The server is let through the kill switch before anything starts.
    QVERIFY(m_standin->waitForCalls(QStringLiteral("addKillSwitchAllowedRange")));
    const QList<QJsonObject> allowed = m_standin->calls(QStringLiteral("addKillSwitchAllowedRange"));
    QCOMPARE(allowed.size(), 1);
    QCOMPARE(allowed.first().value("args").toArray().first().toArray(), QJsonArray{kServer});

    const QString socketPath = driver.managementSocketPath();
    QVERIFY(tessaro::platform::isPrivateFolder(QFileInfo(socketPath).absolutePath()));
    QVERIFY(m_standin->waitForCalls(QStringLiteral("start")));
    const QList<QJsonObject> program = m_standin->calls(QStringLiteral("setProgram"));
    QCOMPARE(program.size(), 1);
    QCOMPARE(program.first().value("args").toArray(), QJsonArray{1});
    const QList<QJsonObject> arguments = m_standin->calls(QStringLiteral("setArguments"));
    QCOMPARE(arguments.size(), 1);
    // Not from the user's own server: scripts off, whatever the file says.
    const QJsonArray expected{QStringLiteral("--config"),
                              driver.configFilePath(),
                              QStringLiteral("--script-security"),
                              QStringLiteral("1"),
                              QStringLiteral("--management"),
                              socketPath,
                              QStringLiteral("unix"),
                              QStringLiteral("--management-client")};
    QCOMPARE(arguments.first().value("args").toArray().first().toArray(), expected);

    // The program really ran with those arguments.
    const QString argsFile = tessaro::test::scratchDir() + QStringLiteral("/openvpn-args");
    QVERIFY(waitFor([&] { return QFileInfo(argsFile).size() > 0; }, kWaitMs));
    QFile args(argsFile);
    QVERIFY(args.open(QIODevice::ReadOnly));
    QCOMPARE(QString::fromUtf8(args.readAll()).trimmed(),
             QStringLiteral("--config %1 --script-security 1 --management %2 unix --management-client")
                 .arg(driver.configFilePath(), socketPath));
    args.remove();
}

void TestOpenVpnProtocol::refusedServerExemptionStopsStart()
{
    m_standin->setReply(QStringLiteral("addKillSwitchAllowedRange"), false);
    QVERIFY(m_standin->start());
    OpenVpnProtocol driver(configuration());
    QSignalSpy stateSpy(&driver, &VpnProtocol::connectionStateChanged);
    QSignalSpy errors(&driver, &VpnProtocol::protocolError);
    QCOMPARE(driver.start(), NoError);
    QVERIFY(waitFor([&] { return driver.lastError() == TessaroServiceConnectionFailed; }, kWaitMs));
    QCOMPARE(states(stateSpy), (QList<Vpn::ConnectionState>{Vpn::Connecting, Vpn::Disconnecting, Vpn::Disconnected,
                                                            Vpn::Error}));
    QCOMPARE(errors.size(), 1);
    QVERIFY(m_standin->calls(QStringLiteral("createPrivilegedProcess")).isEmpty());
}

void TestOpenVpnProtocol::managementServerFailureIsError()
{
    QVERIFY(m_standin->start());
    // A temporary folder whose path leaves no room for a socket name.
    const QString deep = tessaro::test::scratchDir() + QLatin1Char('/') + QString(110, QLatin1Char('d'));
    QVERIFY(QDir().mkpath(deep));
    const QByteArray tmp = qgetenv("TMPDIR");
    qputenv("TMPDIR", QFile::encodeName(deep));
    const auto restore = qScopeGuard([&] { qputenv("TMPDIR", tmp); });
    OpenVpnProtocol driver(configuration());
    QCOMPARE(driver.start(), OpenVpnManagementServerError);
    QCOMPARE(driver.connectionState(), Vpn::Error);
    QCOMPARE(driver.lastError(), OpenVpnManagementServerError);
    QVERIFY(m_standin->calls(QStringLiteral("createPrivilegedProcess")).isEmpty());
}

void TestOpenVpnProtocol::recordedSessionDrivesStatesAndCounters()
{
    OpenVpnProtocol driver(configuration());
    ManagementPeer peer;
    QVERIFY(startConnected(driver, peer));
    QSignalSpy stateSpy(&driver, &VpnProtocol::connectionStateChanged);
    QSignalSpy bytes(&driver, &VpnProtocol::bytesChanged);

    // Lines as openvpn 2.6 wrote them on its management connection (recorded
    // from the real tunnel test).
    peer.send(">INFO:OpenVPN Management Interface Version 5 -- type 'help' for more info\r\n");
    QVERIFY(peer.waitForCommand(QStringLiteral("log on")));
    QCOMPARE(peer.commands(), (QStringList{QStringLiteral("state on"), QStringLiteral("log on")}));
    peer.send(
        ">LOG:1797272836,,MANAGEMENT: >STATE:1797272836,AUTH,,,,,,\r\n"
        ">STATE:1797272836,AUTH,,,,,,\r\n"
        ">LOG:1797272836,,TLS: Initial packet from [AF_INET]192.168.77.2:1194, sid=270ea7c0 6c3afc36\r\n"
        ">LOG:1797272836,,VERIFY OK: depth=1, CN=Tessaro test ca\r\n"
        ">LOG:1797272836,I,[server] Peer Connection Initiated with [AF_INET]192.168.77.2:1194\r\n"
        ">LOG:1797272836,,PUSH: Received control message: 'PUSH_REPLY,route 10.78.0.1,topology net30,ping 10,"
        "ping-restart 60,ifconfig 10.78.0.6 10.78.0.5,peer-id 0,cipher AES-256-GCM,"
        "protocol-flags cc-exit tls-ekm dyn-tls-crypt,tun-mtu 1500'\r\n"
        ">LOG:1797272836,,OPTIONS IMPORT: --ifconfig/up options modified\r\n"
        ">LOG:1797272836,,net_route_v4_best_gw query: dst 0.0.0.0\r\n"
        ">LOG:1797272836,,net_route_v4_best_gw result: via 192.168.77.2 dev tq00582d1vc\r\n"
        ">LOG:1797272836,,ROUTE_GATEWAY 192.168.77.2/255.255.255.252 IFACE=tq00582d1vc HWADDR=7a:00:f3:75:13:28\r\n"
        ">LOG:1797272836,I,TUN/TAP device tun0 opened\r\n"
        ">LOG:1797272836,,MANAGEMENT: >STATE:1797272836,ASSIGN_IP,,10.78.0.6,,,,\r\n"
        ">STATE:1797272836,ASSIGN_IP,,10.78.0.6,,,,\r\n"
        ">LOG:1797272836,I,net_addr_ptp_v4_add: 10.78.0.6 peer 10.78.0.5 dev tun0\r\n"
        ">LOG:1797272836,,MANAGEMENT: >STATE:1797272836,ADD_ROUTES,,,,,,\r\n"
        ">STATE:1797272836,ADD_ROUTES,,,,,,\r\n"
        ">LOG:1797272836,I,Initialization Sequence Completed\r\n"
        ">LOG:1797272836,,MANAGEMENT: >STATE:1797272836,CONNECTED,SUCCESS,10.78.0.6,192.168.77.2,1194,,\r\n"
        ">STATE:1797272836,CONNECTED,SUCCESS,10.78.0.6,192.168.77.2,1194,,\r\n"
        ">LOG:1797272836,,Data Channel: cipher 'AES-256-GCM', peer-id: 0\r\n");
    QVERIFY(waitFor([&] { return driver.isConnected(); }, kWaitMs));
    QCOMPARE(states(stateSpy), QList<Vpn::ConnectionState>{Vpn::Connected});
    QVERIFY(peer.waitForCommand(QStringLiteral("bytecount 1")));
    QCOMPARE(driver.routeGateway(), QStringLiteral("192.168.77.2"));
    QCOMPARE(driver.vpnLocalAddress(), QStringLiteral("10.78.0.6"));
    QCOMPARE(driver.vpnGateway(), QStringLiteral("10.78.0.5"));

    peer.send(">BYTECOUNT:1024,2048\r\n");
    QVERIFY(waitFor([&] { return bytes.size() == 1; }, kWaitMs));
    peer.send(">BYTECOUNT:3000,2500\r\n");
    QVERIFY(waitFor([&] { return bytes.size() == 2; }, kWaitMs));
    QCOMPARE(bytes.at(0), (QVariantList{1024ULL, 2048ULL}));
    QCOMPARE(bytes.at(1), (QVariantList{1976ULL, 452ULL}));

    // The connection time limit ended with Connected.
    QSignalSpy timeout(&driver, &VpnProtocol::timeoutTimerEvent);
    QTest::qWait(50);
    QVERIFY(timeout.isEmpty());
}

void TestOpenVpnProtocol::splitAndMergedLinesReadAsWholeLines()
{
    OpenVpnProtocol driver(configuration());
    ManagementPeer peer;
    QVERIFY(startConnected(driver, peer));
    QSignalSpy bytes(&driver, &VpnProtocol::bytesChanged);

    // A count cut in the middle of a number is one count once complete.
    peer.send(">STATE:1,CONNECTED,SUCCESS,10.8.0.6,192.168.77.2,1194,,\r\n>BYTECOUNT:10");
    QVERIFY(waitFor([&] { return driver.isConnected(); }, kWaitMs));
    QTest::qWait(50);
    QVERIFY(bytes.isEmpty());
    peer.send("24,2048\r\n");
    QVERIFY(waitFor([&] { return bytes.size() == 1; }, kWaitMs));
    QCOMPARE(bytes.at(0), (QVariantList{1024ULL, 2048ULL}));

    // Two counts and a blank line in one piece: both counts arrive.
    peer.send(">BYTECOUNT:2000,3000\r\n\r\n>BYTECOUNT:2500,3100\r\n");
    QVERIFY(waitFor([&] { return bytes.size() == 3; }, kWaitMs));
    QCOMPARE(bytes.at(1), (QVariantList{976ULL, 952ULL}));
    QCOMPARE(bytes.at(2), (QVariantList{500ULL, 100ULL}));
}

void TestOpenVpnProtocol::stateLines_data()
{
    QTest::addColumn<QByteArray>("lines");
    QTest::addColumn<QList<Vpn::ConnectionState>>("expected");

    using L = QList<Vpn::ConnectionState>;
    QTest::newRow("connected") << QByteArray(">STATE:1,CONNECTED,SUCCESS,10.8.0.6,192.168.77.2,1194,,\n")
                               << L{Vpn::Connected};
    QTest::newRow("reconnecting") << QByteArray(
                                         ">STATE:1,CONNECTED,SUCCESS,,,,,\n>STATE:2,RECONNECTING,ping-restart,,,,,\n")
                                  << L{Vpn::Connected, Vpn::Reconnecting};
    QTest::newRow("exiting") << QByteArray(">STATE:1,EXITING,SIGTERM,,,,,\n") << L{Vpn::Disconnecting};
    QTest::newRow("other states") << QByteArray(">STATE:1,WAIT,,,,,,\n>STATE:1,AUTH,,,,,,\n") << L{};
    QTest::newRow("not a state line") << QByteArray(">LOG:1,,CONNECTED,SUCCESS in a log line\n") << L{};
}

void TestOpenVpnProtocol::stateLines()
{
    QFETCH(QByteArray, lines);
    QFETCH(QList<Vpn::ConnectionState>, expected);
    OpenVpnProtocol driver(configuration());
    ManagementPeer peer;
    QVERIFY(startConnected(driver, peer));
    QSignalSpy stateSpy(&driver, &VpnProtocol::connectionStateChanged);
    peer.send(lines + ">LOG:end\n");
    peer.send(">BYTECOUNT:1,1\n"); // a marker: everything before it was read
    QSignalSpy bytes(&driver, &VpnProtocol::bytesChanged);
    QVERIFY(waitFor([&] { return !bytes.isEmpty(); }, kWaitMs));
    QCOMPARE(states(stateSpy), expected);
}

void TestOpenVpnProtocol::fatalLines_data()
{
    QTest::addColumn<QByteArray>("line");
    QTest::addColumn<int>("expected");
    QTest::newRow("adapters in use")
        << QByteArray(">FATAL:All tap-windows6 adapters on this system are currently in use or disabled.\n")
        << int(OpenVpnAdaptersInUseError);
    QTest::newRow("other fatal") << QByteArray(">FATAL:Cannot open TUN/TAP dev /dev/net/tun\n")
                                 << int(OpenVpnUnknownError);
    QTest::newRow("fatal log line") << QByteArray(">LOG:1,F,Exiting due to fatal error: FATAL thing\n")
                                    << int(OpenVpnUnknownError);
}

void TestOpenVpnProtocol::fatalLines()
{
    QFETCH(QByteArray, line);
    QFETCH(int, expected);
    OpenVpnProtocol driver(configuration());
    ManagementPeer peer;
    QVERIFY(startConnected(driver, peer));
    QSignalSpy errors(&driver, &VpnProtocol::protocolError);
    QSignalSpy stateSpy(&driver, &VpnProtocol::connectionStateChanged);

    // The line after the fatal one waits for the next data.
    peer.send(line + ">STATE:1,CONNECTED,SUCCESS,,,,,\n");
    QVERIFY(waitFor([&] { return !errors.isEmpty(); }, kWaitMs));
    QCOMPARE(errors.size(), 1);
    QCOMPARE(int(errors.first().at(0).value<tessaro::ErrorCode>()), expected);
    QTest::qWait(50);
    QVERIFY(stateSpy.isEmpty());
    QCOMPARE(driver.connectionState(), Vpn::Connecting);
    peer.send(">LOG:1,,next\n");
    QVERIFY(waitFor([&] { return driver.isConnected(); }, kWaitMs));
}

void TestOpenVpnProtocol::byteCountsThatSetNothing()
{
    OpenVpnProtocol driver(configuration());
    ManagementPeer peer;
    QVERIFY(startConnected(driver, peer));
    QSignalSpy bytes(&driver, &VpnProtocol::bytesChanged);
    peer.send(">BYTECOUNT:1024\n>BYTECOUNT:\n>BYTECOUNT:abc,12\n>BYTECOUNT:-5,12\n"
              ">BYTECOUNT:1,1 >BYTECOUNT: 7 , 9 \n");
    QVERIFY(waitFor([&] { return !bytes.isEmpty(); }, kWaitMs));
    QTest::qWait(50);
    // Only the last line counts, read after its last tag.
    QCOMPARE(bytes.size(), 1);
    QCOMPARE(bytes.first(), (QVariantList{7ULL, 9ULL}));
}

void TestOpenVpnProtocol::routeGatewayLines_data()
{
    QTest::addColumn<QByteArray>("line");
    QTest::addColumn<QString>("expected");
    QTest::newRow("route gateway with mask")
        << QByteArray(">LOG:1,I,ROUTE_GATEWAY 192.168.1.1/255.255.255.0 IFACE=eth0 HWADDR=52:54:00:12:34:56\n")
        << QStringLiteral("192.168.1.1");
    QTest::newRow("route gateway without mask")
        << QByteArray(">LOG:1,I,ROUTE_GATEWAY ON_LINK IFACE=eth0\n") << QString();
    QTest::newRow("nothing after the tag") << QByteArray(">LOG:1,I,ROUTE_GATEWAY\n") << QString();
    QTest::newRow("best gateway, six words")
        << QByteArray(">LOG:1,,net_route_v4_best_gw result: via 10.0.2.2 dev eth0\n") << QStringLiteral("10.0.2.2");
    QTest::newRow("best gateway, other word count")
        << QByteArray(">LOG:1,,net_route_v4_best_gw query: dst 0.0.0.0\n") << QString();
}

void TestOpenVpnProtocol::routeGatewayLines()
{
    QFETCH(QByteArray, line);
    QFETCH(QString, expected);
    OpenVpnProtocol driver(configuration());
    ManagementPeer peer;
    QVERIFY(startConnected(driver, peer));
    QSignalSpy bytes(&driver, &VpnProtocol::bytesChanged);
    peer.send(line + ">BYTECOUNT:1,1\n");
    QVERIFY(waitFor([&] { return !bytes.isEmpty(); }, kWaitMs));
    QCOMPARE(driver.routeGateway(), expected);
}

void TestOpenVpnProtocol::pushReplySetsAddressesAndAppliesKillSwitch_data()
{
    QTest::addColumn<QString>("killSwitch");
    QTest::addColumn<int>("killSwitchCalls");
    QTest::newRow("kill switch on") << QStringLiteral("true") << 2;
    QTest::newRow("kill switch \"1\"") << QStringLiteral("1") << 2;
    QTest::newRow("kill switch off") << QStringLiteral("FALSE") << 0;
    QTest::newRow("kill switch \"0\"") << QStringLiteral("0") << 0;
    QTest::newRow("kill switch empty") << QString() << 0;
}

void TestOpenVpnProtocol::pushReplySetsAddressesAndAppliesKillSwitch()
{
    QFETCH(QString, killSwitch);
    QFETCH(int, killSwitchCalls);
    // The tunnel address is one this machine has: the loopback address.
    int loopbackIndex = -1;
    for (const QNetworkInterface &netInterface : QNetworkInterface::allInterfaces()) {
        for (const QNetworkAddressEntry &entry : netInterface.addressEntries()) {
            if (entry.ip() == QHostAddress::LocalHost)
                loopbackIndex = netInterface.index();
        }
    }
    QVERIFY(loopbackIndex >= 0);

    OpenVpnProtocol driver(configuration(killSwitch));
    ManagementPeer peer;
    QVERIFY(startConnected(driver, peer));
    // Every option with "ifconfig" in it and three words counts, but only
    // when both words are addresses: text from the management peer must not
    // reach the service as routes or rules. The IPv6 option further on holds
    // a prefix length and a closing quote, so it is left out.
    const QByteArray push = ">LOG:1,,PUSH: Received control message: 'PUSH_REPLY,route-gateway 127.0.0.9,"
                            "ifconfig 127.0.0.1 255.0.0.0,peer-id 0,ifconfig-ipv6 fd00::2/64 fd00::1'\n";
    peer.send(push + push);
    QVERIFY(m_standin->waitForCalls(QStringLiteral("enablePeerTraffic"), 2));
    QCOMPARE(driver.vpnLocalAddress(), QStringLiteral("127.0.0.1"));
    QCOMPARE(driver.vpnGateway(), QStringLiteral("255.0.0.0"));

    const QList<QJsonObject> peerTraffic = m_standin->calls(QStringLiteral("enablePeerTraffic"));
    QCOMPARE(peerTraffic.size(), 2);
    const QJsonObject sent = peerTraffic.first().value("args").toArray().first().toObject();
    QCOMPARE(sent.value(QStringLiteral("vpnAdapterIndex")).toInt(), loopbackIndex);
    QCOMPARE(sent.value(QStringLiteral("vpnGateway")).toString(), QStringLiteral("255.0.0.0"));
    QCOMPARE(sent.value(QStringLiteral("vpnServer")).toString(), kServer);

    const QList<QJsonObject> killSwitchCallsMade = m_standin->calls(QStringLiteral("enableKillSwitch"));
    QCOMPARE(killSwitchCallsMade.size(), killSwitchCalls);
    if (killSwitchCalls > 0) {
        // The first time without the learned keys, the second with them.
        const QJsonArray first = killSwitchCallsMade.at(0).value("args").toArray();
        const QJsonArray second = killSwitchCallsMade.at(1).value("args").toArray();
        QVERIFY(!first.at(0).toObject().contains(QStringLiteral("vpnAdapterIndex")));
        QCOMPARE(first.at(1).toInt(), loopbackIndex);
        QCOMPARE(second.at(0).toObject().value(QStringLiteral("vpnGateway")).toString(), QStringLiteral("255.0.0.0"));
    }
}

void TestOpenVpnProtocol::secondManagementConnectionIsRefused()
{
    OpenVpnProtocol driver(configuration());
    ManagementPeer peer;
    QVERIFY(startConnected(driver, peer));
    peer.send(">INFO:OpenVPN Management Interface Version 5\n");
    QVERIFY(peer.waitForCommand(QStringLiteral("log on")));

    QLocalSocket second;
    second.connectToServer(driver.managementSocketPath());
    QVERIFY(waitFor([&] { return second.state() == QLocalSocket::UnconnectedState; }, kWaitMs));

    peer.send(">STATE:1,CONNECTED,SUCCESS,,,,,\n");
    QVERIFY(waitFor([&] { return driver.isConnected(); }, kWaitMs));
}

void TestOpenVpnProtocol::intruderOfAnotherUserFirstIsRefused()
{
    QVERIFY(m_standin->start());
    OpenVpnProtocol driver(configuration());
    QSignalSpy refused(&driver.managementServer(), &ManagementServer::callerRefused);
    QCOMPARE(driver.start(), NoError);
    QVERIFY(m_standin->waitForCalls(QStringLiteral("start")));

    // Another user gets there before openvpn: its folder keeps it out, and
    // where the folder would not, the server tells it apart and cuts it off.
    QProcess outsider;
    tessaro::test::startCaller(outsider, driver.managementSocketPath(), true);
    QCOMPARE(tessaro::test::nextLine(outsider), QByteArray("refused"));
    const QString shared = tessaro::test::makeSharedFolder();
    QVERIFY(!shared.isEmpty());
    const auto removeShared = qScopeGuard([&] { QDir(shared).removeRecursively(); });
    const QString reachable = shared + QStringLiteral("/management");
    QVERIFY(QFile::rename(driver.managementSocketPath(), reachable));
    QVERIFY(QFile::setPermissions(reachable, QFileDevice::Permissions(0x7777)));
    QProcess intruder;
    tessaro::test::startCaller(intruder, reachable, true);
    QCOMPARE(tessaro::test::nextLine(intruder), QByteArray("closed 0"));
    QCOMPARE(refused.size(), 1);
    QVERIFY(QFile::rename(reachable, driver.managementSocketPath()));

    // openvpn comes next and the tunnel comes up.
    ManagementPeer peer;
    QVERIFY(peer.connectTo(driver.managementSocketPath()));
    peer.send(">INFO:OpenVPN Management Interface Version 5\n");
    QVERIFY(peer.waitForCommand(QStringLiteral("log on")));
    peer.send(">STATE:1,CONNECTED,SUCCESS,,,,,\n");
    QVERIFY(waitFor([&] { return driver.isConnected(); }, kWaitMs));
    QVERIFY(outsider.state() == QProcess::NotRunning || outsider.waitForFinished(kWaitMs));
    QVERIFY(intruder.state() == QProcess::NotRunning || intruder.waitForFinished(kWaitMs));
}

void TestOpenVpnProtocol::stopSendsSigtermToConnectedOpenVpn()
{
    OpenVpnProtocol driver(configuration());
    ManagementPeer peer;
    QVERIFY(startConnected(driver, peer));
    peer.send(">STATE:1,CONNECTED,SUCCESS,,,,,\n");
    QVERIFY(waitFor([&] { return driver.isConnected(); }, kWaitMs));
    QSignalSpy stateSpy(&driver, &VpnProtocol::connectionStateChanged);

    driver.stop();
    QCOMPARE(states(stateSpy), (QList<Vpn::ConnectionState>{Vpn::Disconnecting, Vpn::Disconnected}));
    QVERIFY(peer.waitForCommand(QStringLiteral("signal SIGTERM")));
    QVERIFY(m_standin->waitForCalls(QStringLiteral("disableKillSwitch")));
    QTest::qWait(50);
    QVERIFY(m_standin->calls(QStringLiteral("close")).isEmpty());

    // openvpn's own report of its exit after that changes nothing.
    peer.send(">STATE:2,EXITING,SIGTERM,,,,,\n");
    QTest::qWait(50);
    QCOMPARE(driver.connectionState(), Vpn::Disconnected);
}

void TestOpenVpnProtocol::stopWithoutManagementClientClosesProcess()
{
    QVERIFY(m_standin->start());
    OpenVpnProtocol driver(configuration());
    QCOMPARE(driver.start(), NoError);
    QVERIFY(m_standin->waitForCalls(QStringLiteral("start")));
    driver.stop();
    QCOMPARE(driver.connectionState(), Vpn::Disconnected);
    QVERIFY(m_standin->waitForCalls(QStringLiteral("close")));
    // Nobody can reach the management socket any more.
    QLocalSocket late;
    late.connectToServer(driver.managementSocketPath());
    QVERIFY(waitFor([&] { return late.state() == QLocalSocket::UnconnectedState; }, kWaitMs));
}

void TestOpenVpnProtocol::processEndMeansDisconnected()
{
    OpenVpnProtocol driver(configuration());
    ManagementPeer peer;
    QVERIFY(startConnected(driver, peer));
    peer.send(">STATE:1,CONNECTED,SUCCESS,,,,,\n");
    QVERIFY(waitFor([&] { return driver.isConnected(); }, kWaitMs));
    QFile(m_exitFlag).open(QIODevice::WriteOnly);
    QVERIFY(waitFor([&] { return driver.isDisconnected(); }, kWaitMs));
}

void TestOpenVpnProtocol::peerThatNeverConnectsTimesOut()
{
    QVERIFY(m_standin->start());
    ShortTimeoutDriver driver(configuration());
    driver.limitAttempt(300);
    QSignalSpy timeout(&driver, &VpnProtocol::timeoutTimerEvent);
    QCOMPARE(driver.start(), NoError);
    QVERIFY(waitFor([&] { return !timeout.isEmpty(); }, kWaitMs));
    QCOMPARE(driver.connectionState(), Vpn::Disconnected);
    QVERIFY(m_standin->waitForCalls(QStringLiteral("close")));
}

QTEST_GUILESS_MAIN(TestOpenVpnProtocol)
#include "tst_openvpnprotocol.moc"
