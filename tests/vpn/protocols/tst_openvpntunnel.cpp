// A real OpenVPN tunnel: the OpenVPN driver, the service stand-in running
// Debian's openvpn as privileged program 1 inside a client network namespace,
// and an openvpn server in a second namespace. The driver's thread enters
// the client namespace, so that openvpn there reaches the management server
// on the loopback address. Skips, saying why, where namespaces or TUN
// devices cannot be made.

#include "core/ipc/ipcclient.h"
#include "core/ipc/ipccontract.h"
#include "core/configs/openvpndirectives.h"
#include "core/ipc/ipcinterfaces.h"
#include "server/configurators/openvpnconfigurator.h"
#include "tests/support/netnspair.h"
#include "tests/support/openvpnnetnskit.h"
#include "tests/support/servicestandin.h"
#include "tests/support/syscalltrace.h"
#include "tests/support/testenv.h"
#include "tests/support/v2rayprocess.h"
#include "vpn/protocols/openvpnprotocol.h"

#include <QDir>
#include <QJsonArray>
#include <QNetworkInterface>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTest>

using tessaro::test::NetnsScope;
using tessaro::test::OpenVpnNetnsKit;
using tessaro::test::ServiceStandIn;
using tessaro::test::waitFor;
using namespace tessaro::error_code_ns;

namespace {

// The bound of a wait that must end connected: a connection through the
// namespace kit takes seconds, a busy machine may need far more.
constexpr int kConnectWaitMs = 90000;
// How long an attempt is watched where either outcome is an answer (the
// wait runs to its end when openvpn neither connects nor gives up).
constexpr int kConnectTryMs = 30000;
constexpr int kWaitMs = 10000;

QJsonObject configuration(const QString &configText, bool ownServer = false)
{
    QJsonObject result{
        {QStringLiteral("protocol"), QStringLiteral("openvpn")},
        {QStringLiteral("openvpn_config_data"), QJsonObject{{QStringLiteral("config"), configText}}},
        {QStringLiteral("hostName"), tessaro::test::NetnsPair::serverAddress()},
        {QStringLiteral("killSwitchOption"), QStringLiteral("true")},
    };
    if (ownServer)
        result.insert(QStringLiteral("ownServerConfig"), true);
    return result;
}

// A script that leaves a marker file when anything runs it.
struct MarkerScript
{
    QTemporaryDir dir;
    QString script() const { return dir.filePath(QStringLiteral("mark.sh")); }
    QString marker() const { return dir.filePath(QStringLiteral("ran")); }
    bool write() const
    {
        QFile file(script());
        if (!file.open(QIODevice::WriteOnly))
            return false;
        file.write(QStringLiteral("#!/bin/sh\ntouch '%1'\nexit 0\n").arg(marker()).toUtf8());
        file.close();
        return file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    }
};

QList<Vpn::ConnectionState> states(const QSignalSpy &spy)
{
    QList<Vpn::ConnectionState> result;
    for (const QVariantList &arguments : spy)
        result << arguments.at(0).value<Vpn::ConnectionState>();
    return result;
}

// The text the driver gets from the configurator's connect-time edits (DNS
// filled in, redirect-gateway taken out; split tunnelling for listed sites
// adds nothing).
QString editedForConnect(const QString &text)
{
    tessaro::OpenVpnClientConfig client;
    client.config = text;
    tessaro::OpenVpnProtocolConfig record;
    record.clientConfig = client;
    tessaro::LocalConnectionSettings local;
    local.primaryDns = QStringLiteral("1.1.1.1");
    local.sitesSplitTunnelingEnabled = true;
    local.routeMode = tessaro::route_mode_ns::VpnOnlyForwardSites;
    OpenVpnConfigurator configurator(nullptr);
    const tessaro::ProtocolConfig adapted =
        configurator.applyLocalSettings(tessaro::ConnectionSettings::fromLocal(local), tessaro::ProtocolConfig(record));
    return std::get<tessaro::OpenVpnProtocolConfig>(adapted.variant()).clientConfig->config;
}

// A SOCKS5 proxy on the loopback address that asks for a user name and
// password and keeps every byte it is sent.
class CredentialsTrap : public QObject
{
public:
    bool listen() { return m_server.listen(QHostAddress::LocalHost); }
    quint16 port() const { return m_server.serverPort(); }
    QByteArray received() const { return m_received; }
    CredentialsTrap()
    {
        QObject::connect(&m_server, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket *socket = m_server.nextPendingConnection()) {
                socket->setParent(this);
                QObject::connect(socket, &QTcpSocket::readyRead, this, [this, socket] {
                    const bool greeting = m_received.isEmpty();
                    m_received += socket->readAll();
                    if (greeting)
                        socket->write(QByteArray("\x05\x02", 2)); // user name and password, please
                });
            }
        });
    }

private:
    QTcpServer m_server;
    QByteArray m_received;
};

// A driver whose connection attempt has a time limit of the test's choice.
class LimitedDriver : public OpenVpnProtocol
{
public:
    using OpenVpnProtocol::OpenVpnProtocol;
    void limitAttempt(int ms) { setConnectTimeout(ms); }
};

} // namespace

class TestOpenVpnTunnel : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();
    void connectsCountsTrafficAndDisconnects();
    void untrustedServerNeverConnects();
    void importedConfigRunsNothing();
    void ownServerConfigKeepsItsDirectives();
    void editsNeverUncoverHiddenDirectives();
    void proxyCredentialsFileInConnectionBlockIsNeverRead();
    void importedDaemonStaysInDriversHands();
    void importedConfigOpensNoNamedFile_data();
    void importedConfigOpensNoNamedFile();
    void importedConfigServesNoOne_data();
    void importedConfigServesNoOne();
    void importedConfigRunsNoSystemProgramAndWaitsForNoOne_data();
    void importedConfigRunsNoSystemProgramAndWaitsForNoOne();
    void normalConfigsConnect_data();
    void normalConfigsConnect();

private:
    QString m_unavailable;
};

void TestOpenVpnTunnel::initTestCase()
{
    m_unavailable = OpenVpnNetnsKit::unavailableReason();
}

void TestOpenVpnTunnel::cleanup()
{
    IpcClient::ReleaseInstance();
}

void TestOpenVpnTunnel::connectsCountsTrafficAndDisconnects()
{
    if (!m_unavailable.isEmpty())
        QSKIP(qPrintable(QStringLiteral("no real tunnel here: ") + m_unavailable));
    OpenVpnNetnsKit kit;
    QString error;
    QVERIFY2(kit.setUp(&error), qPrintable(error));
    ServiceStandIn standin;
    standin.setProgram(int(tessaro::ipc::PrivilegedProgram::OpenVpn), kit.openVpnInClientNamespace());
    QVERIFY2(standin.start(), standin.errorOutput().constData());

    NetnsScope inClient(kit.clientNamespace());
    QVERIFY2(inClient.isEntered(), qPrintable(inClient.error()));
    {
        OpenVpnProtocol driver(configuration(kit.clientConfig()));
        QSignalSpy stateSpy(&driver, &VpnProtocol::connectionStateChanged);
        QSignalSpy bytes(&driver, &VpnProtocol::bytesChanged);
        QSignalSpy errors(&driver, &VpnProtocol::protocolError);
        QCOMPARE(driver.start(), NoError);
        QVERIFY2(waitFor([&] { return driver.isConnected() || driver.connectionState() == Vpn::Disconnected; },
                         kConnectWaitMs),
                 kit.serverLog().constData());
        QVERIFY2(driver.isConnected(), kit.serverLog().constData());
        QCOMPARE(states(stateSpy), (QList<Vpn::ConnectionState>{Vpn::Connecting, Vpn::Connected}));
        QVERIFY(errors.isEmpty());

        // What openvpn learned and reported on its management connection.
        QCOMPARE(driver.vpnLocalAddress(), OpenVpnNetnsKit::clientTunnelAddress());
        QCOMPARE(driver.vpnGateway(), OpenVpnNetnsKit::clientTunnelPeer());
        QCOMPARE(driver.routeGateway(), tessaro::test::NetnsPair::serverAddress());

        // The tunnel device got its kill switch and peer traffic calls.
        QVERIFY(standin.waitForCalls(QStringLiteral("enablePeerTraffic")));
        const int tunIndex = QNetworkInterface::interfaceIndexFromName(QStringLiteral("tun0"));
        QVERIFY(tunIndex > 0);
        const QJsonObject peerTraffic =
            standin.calls(QStringLiteral("enablePeerTraffic")).first().value("args").toArray().first().toObject();
        QCOMPARE(peerTraffic.value(QStringLiteral("vpnAdapterIndex")).toInt(), tunIndex);
        QCOMPARE(peerTraffic.value(QStringLiteral("vpnGateway")).toString(), OpenVpnNetnsKit::clientTunnelPeer());
        QCOMPARE(standin.calls(QStringLiteral("enableKillSwitch")).size(), 1);

        // Traffic through the tunnel shows in the counters. openvpn writes
        // its counters only when its loop wakes up: for traffic, or at the
        // latest for its 10 s keep-alive ping; so the wait is longer than that.
        QVERIFY(kit.pingServer());
        QVERIFY(waitFor(
            [&] {
                qulonglong received = 0;
                for (const QVariantList &change : bytes)
                    received += change.at(0).toULongLong();
                return received > 0;
            },
            kConnectWaitMs));

        stateSpy.clear();
        driver.stop();
        QCOMPARE(states(stateSpy), (QList<Vpn::ConnectionState>{Vpn::Disconnecting, Vpn::Disconnected}));
        QVERIFY(standin.waitForCalls(QStringLiteral("disableKillSwitch")));
        // openvpn ends on the SIGTERM command and takes its device with it.
        QVERIFY(waitFor([&] { return !kit.clientTunnelExists(); }, kWaitMs));
    }
}

void TestOpenVpnTunnel::untrustedServerNeverConnects()
{
    if (!m_unavailable.isEmpty())
        QSKIP(qPrintable(QStringLiteral("no real tunnel here: ") + m_unavailable));
    OpenVpnNetnsKit kit;
    QString error;
    QVERIFY2(kit.setUp(&error), qPrintable(error));
    ServiceStandIn standin;
    standin.setProgram(int(tessaro::ipc::PrivilegedProgram::OpenVpn), kit.openVpnInClientNamespace());
    QVERIFY2(standin.start(), standin.errorOutput().constData());

    NetnsScope inClient(kit.clientNamespace());
    QVERIFY2(inClient.isEntered(), qPrintable(inClient.error()));
    // openvpn reports a failed handshake as a restart, not as a fatal error:
    // the driver follows it into Reconnecting, never reaches Connected, and
    // the attempt's time limit ends it.
    LimitedDriver driver(configuration(kit.clientConfig(true)));
    driver.limitAttempt(6000);
    QSignalSpy stateSpy(&driver, &VpnProtocol::connectionStateChanged);
    QSignalSpy errors(&driver, &VpnProtocol::protocolError);
    QSignalSpy timeout(&driver, &VpnProtocol::timeoutTimerEvent);
    QCOMPARE(driver.start(), NoError);
    QVERIFY(waitFor([&] { return !timeout.isEmpty(); }, kConnectWaitMs));
    const QList<Vpn::ConnectionState> seen = states(stateSpy);
    QVERIFY(!seen.contains(Vpn::Connected));
    QCOMPARE(seen.mid(0, 2), (QList<Vpn::ConnectionState>{Vpn::Connecting, Vpn::Reconnecting}));
    QCOMPARE(seen.last(), Vpn::Disconnected);
    QVERIFY(errors.isEmpty());
    QVERIFY(!kit.clientTunnelExists());
}

void TestOpenVpnTunnel::importedConfigRunsNothing()
{
    if (!m_unavailable.isEmpty())
        QSKIP(qPrintable(QStringLiteral("no real tunnel here: ") + m_unavailable));
    MarkerScript mark;
    QVERIFY(mark.write());
    OpenVpnNetnsKit kit;
    QString error;
    QVERIFY2(kit.setUp(&error), qPrintable(error));
    ServiceStandIn standin;
    standin.setProgram(int(tessaro::ipc::PrivilegedProgram::OpenVpn), kit.openVpnInClientNamespace());
    QVERIFY2(standin.start(), standin.errorOutput().constData());

    // What a hostile sender would share: scripts on, three spellings of up,
    // and a plugin that runs its command when the tunnel goes down.
    const QString hostile = QStringLiteral("script-security 2\nup %1\n--up %1\n\"up\" %1\n"
                                           "plugin /usr/lib/x86_64-linux-gnu/openvpn/plugins/"
                                           "openvpn-plugin-down-root.so %1\n")
                                .arg(mark.script());

    NetnsScope inClient(kit.clientNamespace());
    QVERIFY2(inClient.isEntered(), qPrintable(inClient.error()));
    {
        OpenVpnProtocol driver(configuration(kit.clientConfig() + hostile));
        QCOMPARE(driver.start(), NoError);
        QVERIFY2(waitFor([&] { return driver.isConnected() || driver.connectionState() == Vpn::Disconnected; },
                         kConnectWaitMs),
                 kit.serverLog().constData());
        QVERIFY2(driver.isConnected(), kit.serverLog().constData());
        QVERIFY(kit.pingServer());
        driver.stop();
        QVERIFY(waitFor([&] { return !kit.clientTunnelExists(); }, kWaitMs));
    }
    QVERIFY2(!QFile::exists(mark.marker()), "a script of the imported config ran");
}

void TestOpenVpnTunnel::ownServerConfigKeepsItsDirectives()
{
    if (!m_unavailable.isEmpty())
        QSKIP(qPrintable(QStringLiteral("no real tunnel here: ") + m_unavailable));
    MarkerScript mark;
    QVERIFY(mark.write());
    OpenVpnNetnsKit kit;
    QString error;
    QVERIFY2(kit.setUp(&error), qPrintable(error));
    ServiceStandIn standin;
    standin.setProgram(int(tessaro::ipc::PrivilegedProgram::OpenVpn), kit.openVpnInClientNamespace());
    QVERIFY2(standin.start(), standin.errorOutput().constData());

    NetnsScope inClient(kit.clientNamespace());
    QVERIFY2(inClient.isEntered(), qPrintable(inClient.error()));
    {
        // A config this client issued on the user's own server keeps its up script.
        const QString own = QStringLiteral("script-security 2\nup %1\n").arg(mark.script());
        OpenVpnProtocol driver(configuration(kit.clientConfig() + own, true));
        QCOMPARE(driver.start(), NoError);
        QVERIFY2(waitFor([&] { return driver.isConnected() || driver.connectionState() == Vpn::Disconnected; },
                         kConnectWaitMs),
                 kit.serverLog().constData());
        QVERIFY2(driver.isConnected(), kit.serverLog().constData());
        QVERIFY(QFile::exists(mark.marker()));
        driver.stop();
        QVERIFY(waitFor([&] { return !kit.clientTunnelExists(); }, kWaitMs));
    }
}

void TestOpenVpnTunnel::editsNeverUncoverHiddenDirectives()
{
    if (!m_unavailable.isEmpty())
        QSKIP(qPrintable(QStringLiteral("no real tunnel here: ") + m_unavailable));
    MarkerScript mark;
    QVERIFY(mark.write());
    OpenVpnNetnsKit kit;
    QString error;
    QVERIFY2(kit.setUp(&error), qPrintable(error));
    ServiceStandIn standin;
    standin.setProgram(int(tessaro::ipc::PrivilegedProgram::OpenVpn), kit.openVpnInClientNamespace());
    QVERIFY2(standin.start(), standin.errorOutput().constData());

    // openvpn reads the first 255 bytes of a long line as redirect-gateway
    // and the rest as a line of its own: here the opening and the closing
    // tag of a block that hides scripts. The edit that takes
    // redirect-gateway out must leave them hidden, even for a config run as
    // the user's own.
    const QString start = QStringLiteral("redirect-gateway def1 ");
    const QString padded = start + QString(255 - start.size(), QLatin1Char('x'));
    const QString hidden = padded + QStringLiteral("<connection>\nscript-security 2\nup %1\n").arg(mark.script()) +
                           padded + QStringLiteral("</connection>\n");
    const QString edited = editedForConnect(kit.clientConfig() + hidden);

    NetnsScope inClient(kit.clientNamespace());
    QVERIFY2(inClient.isEntered(), qPrintable(inClient.error()));
    {
        OpenVpnProtocol driver(configuration(edited, true));
        QCOMPARE(driver.start(), NoError);
        // openvpn refuses scripts inside a connection block and ends.
        QVERIFY2(waitFor([&] { return driver.isConnected() || driver.connectionState() == Vpn::Disconnected; },
                         kConnectWaitMs),
                 kit.serverLog().constData());
        QVERIFY(!driver.isConnected());
        driver.stop();
        QVERIFY(waitFor([&] { return !kit.clientTunnelExists(); }, kWaitMs));
    }
    QVERIFY2(!QFile::exists(mark.marker()), "a hidden script ran");

    // Imported, the same config loses the block and connects.
    {
        OpenVpnProtocol driver(configuration(edited));
        QCOMPARE(driver.start(), NoError);
        QVERIFY2(waitFor([&] { return driver.isConnected() || driver.connectionState() == Vpn::Disconnected; },
                         kConnectWaitMs),
                 kit.serverLog().constData());
        QVERIFY2(driver.isConnected(), kit.serverLog().constData());
        driver.stop();
        QVERIFY(waitFor([&] { return !kit.clientTunnelExists(); }, kWaitMs));
    }
    QVERIFY2(!QFile::exists(mark.marker()), "a hidden script ran");
}

void TestOpenVpnTunnel::proxyCredentialsFileInConnectionBlockIsNeverRead()
{
    if (!m_unavailable.isEmpty())
        QSKIP(qPrintable(QStringLiteral("no real tunnel here: ") + m_unavailable));
    // A file only root may read, whose first two lines openvpn would send
    // to the proxy as user name and password.
    QTemporaryDir secretDir;
    QVERIFY(secretDir.isValid());
    const QString secretPath = secretDir.filePath(QStringLiteral("secret"));
    {
        QFile secret(secretPath);
        QVERIFY(secret.open(QIODevice::WriteOnly));
        secret.write("root-only-user\nroot-only-secret\n");
        secret.close();
        QVERIFY(secret.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner));
    }
    OpenVpnNetnsKit kit;
    QString error;
    QVERIFY2(kit.setUp(&error), qPrintable(error));
    ServiceStandIn standin;
    standin.setProgram(int(tessaro::ipc::PrivilegedProgram::OpenVpn), kit.openVpnInClientNamespace());
    QVERIFY2(standin.start(), standin.errorOutput().constData());

    NetnsScope inClient(kit.clientNamespace());
    QVERIFY2(inClient.isEntered(), qPrintable(inClient.error()));
    CredentialsTrap trap;
    QVERIFY(trap.listen());
    // The connection block comes first: openvpn tries it before the plain remote.
    const QString block = QStringLiteral("<connection>\nremote %1 1194 udp\nsocks-proxy 127.0.0.1 %2 %3\n"
                                         "</connection>\n")
                              .arg(tessaro::test::NetnsPair::serverAddress())
                              .arg(trap.port())
                              .arg(secretPath);
    {
        OpenVpnProtocol driver(configuration(block + kit.clientConfig()));
        QCOMPARE(driver.start(), NoError);
        QVERIFY2(waitFor([&] { return driver.isConnected() || driver.connectionState() == Vpn::Disconnected; },
                         kConnectWaitMs),
                 kit.serverLog().constData());
        QVERIFY2(driver.isConnected(), kit.serverLog().constData());
        driver.stop();
        QVERIFY(waitFor([&] { return !kit.clientTunnelExists(); }, kWaitMs));
    }
    QVERIFY2(!trap.received().contains("root-only"), trap.received().constData());
}

void TestOpenVpnTunnel::importedDaemonStaysInDriversHands()
{
    if (!m_unavailable.isEmpty())
        QSKIP(qPrintable(QStringLiteral("no real tunnel here: ") + m_unavailable));
    OpenVpnNetnsKit kit;
    QString error;
    QVERIFY2(kit.setUp(&error), qPrintable(error));
    ServiceStandIn standin;
    standin.setProgram(int(tessaro::ipc::PrivilegedProgram::OpenVpn), kit.openVpnInClientNamespace());
    QVERIFY2(standin.start(), standin.errorOutput().constData());

    NetnsScope inClient(kit.clientNamespace());
    QVERIFY2(inClient.isEntered(), qPrintable(inClient.error()));
    {
        // A detached openvpn would leave the process the service started:
        // the driver would see it end while the tunnel stays up.
        OpenVpnProtocol driver(configuration(kit.clientConfig() + QStringLiteral("daemon quenvar\n")));
        QSignalSpy stateSpy(&driver, &VpnProtocol::connectionStateChanged);
        QCOMPARE(driver.start(), NoError);
        QVERIFY2(waitFor([&] { return driver.isConnected() || driver.connectionState() == Vpn::Disconnected; },
                         kConnectWaitMs),
                 kit.serverLog().constData());
        QVERIFY2(driver.isConnected(), kit.serverLog().constData());
        QVERIFY(kit.pingServer());
        QVERIFY(!states(stateSpy).contains(Vpn::Disconnected));
        driver.stop();
        // The driver's stop ends openvpn and its tunnel.
        QVERIFY(waitFor([&] { return !kit.clientTunnelExists(); }, kWaitMs));
    }
}

void TestOpenVpnTunnel::importedConfigOpensNoNamedFile_data()
{
    // A line that names a file or a folder for the privileged openvpn ("%1"),
    // in a folder of the test's that no call of openvpn may name.
    QTest::addColumn<QString>("line");
    QTest::addColumn<bool>("namesFolder");
    QTest::newRow("dev-node") << QStringLiteral("dev-node %1\n") << false;
    QTest::newRow("--dev-node quoted") << QStringLiteral("--dev-node \"%1\"\n") << false;
    QTest::newRow("askpass") << QStringLiteral("askpass %1\n") << false;
    QTest::newRow("\"askpass\" quoted") << QStringLiteral("\"askpass\" '%1'\n") << false;
    QTest::newRow("chroot") << QStringLiteral("chroot %1\n") << true;
    QTest::newRow("'chroot'") << QStringLiteral("'chroot' %1\n") << true;
    QTest::newRow("cd") << QStringLiteral("cd %1\n") << true;
    QTest::newRow("--cd") << QStringLiteral("--cd %1\n") << true;
}

void TestOpenVpnTunnel::importedConfigOpensNoNamedFile()
{
    QFETCH(QString, line);
    QFETCH(bool, namesFolder);
    if (!m_unavailable.isEmpty())
        QSKIP(qPrintable(QStringLiteral("no real tunnel here: ") + m_unavailable));
    if (const QString reason = tessaro::test::SyscallTrace::unavailableReason(); !reason.isEmpty())
        QSKIP(qPrintable(reason));
    // A file of seventeen bytes and an empty folder, in a folder whose name
    // no call may hold.
    QTemporaryDir named;
    QVERIFY(named.isValid());
    const QString file = named.filePath(QStringLiteral("named-file"));
    const QString folder = named.filePath(QStringLiteral("named-folder"));
    const QByteArray bytes = "seventeen bytes!\n";
    {
        QFile f(file);
        QVERIFY(f.open(QIODevice::WriteOnly));
        QCOMPARE(f.write(bytes), bytes.size());
    }
    QVERIFY(QDir().mkpath(folder));

    OpenVpnNetnsKit kit;
    QString error;
    QVERIFY2(kit.setUp(&error), qPrintable(error));
    QTemporaryDir traceDir;
    QVERIFY(traceDir.isValid());
    tessaro::test::SyscallTrace trace(traceDir.path(), QStringLiteral("openvpn"));
    QVERIFY(trace.write(QStringLiteral("openvpn"), {QStringLiteral("ip"), QStringLiteral("netns"),
                                                    QStringLiteral("exec"), kit.clientNamespace()}));
    ServiceStandIn standin;
    standin.setProgram(int(tessaro::ipc::PrivilegedProgram::OpenVpn), trace.executable());
    QVERIFY2(standin.start(), standin.errorOutput().constData());

    NetnsScope inClient(kit.clientNamespace());
    QVERIFY2(inClient.isEntered(), qPrintable(inClient.error()));
    bool connected = false;
    {
        OpenVpnProtocol driver(configuration(kit.clientConfig() + line.arg(namesFolder ? folder : file)));
        QCOMPARE(driver.start(), NoError);
        waitFor([&] { return driver.isConnected() || driver.connectionState() == Vpn::Disconnected; }, kConnectTryMs);
        connected = driver.isConnected();
        driver.stop();
        QVERIFY(waitFor([&] { return !kit.clientTunnelExists(); }, kWaitMs));
    }
    // The stand-in ends what it started when it ends itself: the trace is whole.
    QVERIFY(standin.stop());
    QVERIFY2(trace.hasCalls(), "openvpn did not run");
    const QStringList calls = trace.callsNaming(named.path());
    QVERIFY2(calls.isEmpty(), qPrintable(calls.join(QLatin1Char('\n'))));
    QFile f(file);
    QVERIFY(f.open(QIODevice::ReadOnly));
    QCOMPARE(f.readAll(), bytes);
    QVERIFY2(connected, kit.serverLog().constData());
}

void TestOpenVpnTunnel::importedConfigServesNoOne_data()
{
    // Lines that make openvpn a server for others: it listens on every
    // address at port %1, hands what is no OpenVPN on to a service that only
    // listens on the loopback address (port %2), with a file per connection
    // in the folder %3, and reads a file per client from the folder %4. The
    // server rows stand on the kit's keys without "client" (a config need
    // not say it to be imported as OpenVPN: "client-config-dir" holds the
    // word); the client rows on the kit's whole client config, which still
    // connects once they are gone.
    QTest::addColumn<QString>("lines");
    QTest::addColumn<bool>("client");
    const QString portShare = QStringLiteral("port %1\nport-share 127.0.0.1 %2 %3\nclient-config-dir %4\n");
    QTest::newRow("server, proto tcp-server")
        << QStringLiteral("server 10.66.0.0 255.255.255.0\nproto tcp-server\ndh none\n") + portShare << false;
    QTest::newRow("--server, quoted proto tcp4-server, --port-share")
        << QStringLiteral("--server 10.66.0.0 255.255.255.0\n\"proto\" 'tcp4-server'\n--dh none\nport %1\n"
                          "--port-share 127.0.0.1 %2 \"%3\"\n'client-config-dir' %4\n")
        << false;
    QTest::newRow("mode server, tls-server, ifconfig-pool")
        << QStringLiteral("mode server\ntls-server\ntopology subnet\nifconfig 10.66.0.1 255.255.255.0\n"
                          "ifconfig-pool 10.66.0.2 10.66.0.9 255.255.255.0\nproto tcp6-server\ndh none\n") +
               portShare
        << false;
    QTest::newRow("server-bridge") << QStringLiteral("dev tap\nserver-bridge\nproto tcp-server\ndh none\n") + portShare
                                   << false;
    QTest::newRow("client with server lines")
        << QStringLiteral("client-config-dir %4\nccd-exclusive\nifconfig-pool 10.66.0.2 10.66.0.9\n"
                          "push \"route 10.0.0.0 255.0.0.0\"\nclient-to-client\nport-share 127.0.0.1 %2 %3\n")
        << true;
}

void TestOpenVpnTunnel::importedConfigServesNoOne()
{
    QFETCH(QString, lines);
    QFETCH(bool, client);
    if (!m_unavailable.isEmpty())
        QSKIP(qPrintable(QStringLiteral("no real tunnel here: ") + m_unavailable));
    if (const QString reason = tessaro::test::SyscallTrace::unavailableReason(); !reason.isEmpty())
        QSKIP(qPrintable(reason));
    QTemporaryDir named;
    QVERIFY(named.isValid());
    const QString shareFolder = named.filePath(QStringLiteral("share"));
    const QString clientFolder = named.filePath(QStringLiteral("clients"));
    QVERIFY(QDir().mkpath(shareFolder));
    QVERIFY(QDir().mkpath(clientFolder));

    OpenVpnNetnsKit kit;
    QString error;
    QVERIFY2(kit.setUp(&error), qPrintable(error));
    QTemporaryDir traceDir;
    QVERIFY(traceDir.isValid());
    tessaro::test::SyscallTrace trace(traceDir.path(), QStringLiteral("openvpn"));
    QVERIFY(trace.write(QStringLiteral("openvpn"), {QStringLiteral("ip"), QStringLiteral("netns"),
                                                    QStringLiteral("exec"), kit.clientNamespace()}));
    ServiceStandIn standin;
    standin.setProgram(int(tessaro::ipc::PrivilegedProgram::OpenVpn), trace.executable());
    QVERIFY2(standin.start(), standin.errorOutput().constData());

    NetnsScope inClient(kit.clientNamespace());
    QVERIFY2(inClient.isEntered(), qPrintable(inClient.error()));
    // The loopback-only service, which must never hear from a stranger.
    QTcpServer service;
    QVERIFY(service.listen(QHostAddress::LocalHost));
    int accepted = 0;
    connect(&service, &QTcpServer::newConnection, &service, [&] {
        while (QTcpSocket *socket = service.nextPendingConnection()) {
            ++accepted;
            socket->setParent(&service);
        }
    });
    const int port = tessaro::test::freeLoopbackPort();
    QVERIFY(port > 0);

    QString base = kit.clientConfig();
    if (!client) {
        // The kit's keys and device, without what makes it a client.
        QStringList kept;
        for (const QString &line : base.split(QLatin1Char('\n'))) {
            const QString word = line.section(QLatin1Char(' '), 0, 0);
            if (!QStringList{"client", "remote", "nobind", "remote-cert-tls", "proto", "connect-retry"}.contains(word))
                kept.append(line);
        }
        base = kept.join(QLatin1Char('\n'));
    }
    QString added = lines;
    added.replace(QStringLiteral("%1"), QString::number(port))
        .replace(QStringLiteral("%2"), QString::number(service.serverPort()))
        .replace(QStringLiteral("%3"), shareFolder)
        .replace(QStringLiteral("%4"), clientFolder);
    const QString config = base + added;
    bool connected = false;
    {
        OpenVpnProtocol driver(configuration(config));
        QCOMPARE(driver.start(), NoError);
        // openvpn connects, ends, or (as a server) listens.
        waitFor(
            [&] {
                return driver.isConnected() || driver.connectionState() == Vpn::Disconnected ||
                       !tessaro::test::listeningAddresses(port).isEmpty();
            },
            kConnectTryMs);
        connected = driver.isConnected();
        // A stranger on the network asks the port for a web page.
        QTcpSocket stranger;
        stranger.connectToHost(tessaro::test::NetnsPair::clientAddress(), quint16(port));
        waitFor(
            [&] {
                return stranger.state() == QAbstractSocket::ConnectedState ||
                       stranger.state() == QAbstractSocket::UnconnectedState;
            },
            kWaitMs);
        if (stranger.state() == QAbstractSocket::ConnectedState) {
            stranger.write("GET / HTTP/1.0\r\nHost: stranger\r\n\r\n");
            stranger.flush();
            waitFor([&] { return accepted > 0 || stranger.state() != QAbstractSocket::ConnectedState; }, kWaitMs);
        }
        driver.stop();
        waitFor([&] { return !kit.clientTunnelExists(); }, kWaitMs);
    }
    QVERIFY(standin.stop());
    QVERIFY2(trace.hasCalls(), "openvpn did not run");
    // Nothing reached the loopback-only service, no folder was named, and
    // openvpn listened for no one.
    QCOMPARE(accepted, 0);
    const QStringList folders = trace.callsNaming(named.path());
    QVERIFY2(folders.isEmpty(), qPrintable(folders.join(QLatin1Char('\n'))));
    const QStringList loopback = trace.callsNaming(QStringLiteral("htons(%1)").arg(service.serverPort()));
    QVERIFY2(loopback.isEmpty(), qPrintable(loopback.join(QLatin1Char('\n'))));
    const QStringList listens = trace.callsNaming(QStringLiteral("listen("));
    QVERIFY2(listens.isEmpty(), qPrintable(listens.join(QLatin1Char('\n'))));
    QVERIFY(QDir(shareFolder).isEmpty());
    QCOMPARE(connected, client);
}

void TestOpenVpnTunnel::importedConfigRunsNoSystemProgramAndWaitsForNoOne_data()
{
    // Lines of a Windows config that name the folder openvpn runs route.exe
    // and netsh.exe from ("%1", a folder of the test's), or a method that
    // runs them; and lines that hold openvpn on the management socket. Left
    // in, the first ones end openvpn here (they are Windows' own) and the
    // others keep it waiting: the attempt would never connect.
    QTest::addColumn<QString>("lines");
    QTest::newRow("win-sys") << QStringLiteral("win-sys '%1'\n");
    QTest::newRow("--win-sys quoted, route-method exe")
        << QStringLiteral("--win-sys \"%1\"\nroute-method exe\n");
    QTest::newRow("ip-win32 netsh") << QStringLiteral("ip-win32 netsh\n");
    QTest::newRow("register-dns") << QStringLiteral("register-dns\n");
    QTest::newRow("management-hold") << QStringLiteral("management-hold\n");
    QTest::newRow("management-query-passwords, auth-retry interact")
        << QStringLiteral("management-query-passwords\nauth-retry interact\n");
    QTest::newRow("setenv opt win-sys") << QStringLiteral("setenv opt win-sys '%1'\n");
}

void TestOpenVpnTunnel::importedConfigRunsNoSystemProgramAndWaitsForNoOne()
{
    QFETCH(QString, lines);
    if (!m_unavailable.isEmpty())
        QSKIP(qPrintable(QStringLiteral("no real tunnel here: ") + m_unavailable));
    if (const QString reason = tessaro::test::SyscallTrace::unavailableReason(); !reason.isEmpty())
        QSKIP(qPrintable(reason));
    QTemporaryDir named;
    QVERIFY(named.isValid());
    const QString folder = named.filePath(QStringLiteral("system32"));
    QVERIFY(QDir().mkpath(folder));

    OpenVpnNetnsKit kit;
    QString error;
    QVERIFY2(kit.setUp(&error), qPrintable(error));
    QTemporaryDir traceDir;
    QVERIFY(traceDir.isValid());
    tessaro::test::SyscallTrace trace(traceDir.path(), QStringLiteral("openvpn"));
    QVERIFY(trace.write(QStringLiteral("openvpn"), {QStringLiteral("ip"), QStringLiteral("netns"),
                                                    QStringLiteral("exec"), kit.clientNamespace()}));
    ServiceStandIn standin;
    standin.setProgram(int(tessaro::ipc::PrivilegedProgram::OpenVpn), trace.executable());
    QVERIFY2(standin.start(), standin.errorOutput().constData());

    NetnsScope inClient(kit.clientNamespace());
    QVERIFY2(inClient.isEntered(), qPrintable(inClient.error()));
    bool connected = false;
    {
        OpenVpnProtocol driver(configuration(kit.clientConfig() + QString(lines).replace(QStringLiteral("%1"), folder)));
        QCOMPARE(driver.start(), NoError);
        waitFor([&] { return driver.isConnected() || driver.connectionState() == Vpn::Disconnected; }, kConnectTryMs);
        connected = driver.isConnected() && kit.pingServer();
        driver.stop();
        QVERIFY(waitFor([&] { return !kit.clientTunnelExists(); }, kWaitMs));
    }
    QVERIFY(standin.stop());
    QVERIFY2(trace.hasCalls(), "openvpn did not run");
    const QStringList calls = trace.callsNaming(named.path());
    QVERIFY2(calls.isEmpty(), qPrintable(calls.join(QLatin1Char('\n'))));
    QVERIFY2(connected, kit.serverLog().constData());
}

void TestOpenVpnTunnel::normalConfigsConnect_data()
{
    // The OpenVPN clients of the normal config corpus, with the kit's server
    // and keys filled in.
    QTest::addColumn<QString>("path");
    const QDir dir(QStringLiteral(TESSARO_SOURCE_DIR "/tests/transfer/corpus/openvpn"));
    const QStringList names = dir.entryList({QStringLiteral("*.ovpn")}, QDir::Files, QDir::Name);
    QVERIFY(!names.isEmpty());
    for (const QString &name : names)
        QTest::newRow(qPrintable(name)) << dir.filePath(name);
}

void TestOpenVpnTunnel::normalConfigsConnect()
{
    QFETCH(QString, path);
    if (!m_unavailable.isEmpty())
        QSKIP(qPrintable(QStringLiteral("no real tunnel here: ") + m_unavailable));
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QString text = QString::fromUtf8(file.readAll());
    OpenVpnNetnsKit kit;
    if (text.contains(QStringLiteral("{{TLS_CRYPT_V2}}")))
        kit.useTlsCryptV2();
    QString error;
    QVERIFY2(kit.setUp(&error), qPrintable(error));
    const QString keys = kit.clientConfig();
    const auto block = [&keys](const QString &name) {
        const QString open = QStringLiteral("<%1>\n").arg(name);
        const qsizetype start = keys.indexOf(open) + open.size();
        return keys.mid(start, keys.indexOf(QStringLiteral("</%1>").arg(name)) - start);
    };
    text.replace(QStringLiteral("{{REMOTE}}"), tessaro::test::NetnsPair::serverAddress())
        .replace(QStringLiteral("{{CA}}"), block(QStringLiteral("ca")))
        .replace(QStringLiteral("{{CERT}}"), block(QStringLiteral("cert")))
        .replace(QStringLiteral("{{KEY}}"), block(QStringLiteral("key")))
        .replace(QStringLiteral("{{TLS_CRYPT_V2}}"), kit.tlsCryptV2ClientKey());
    // Nothing of it goes: openvpn gets the text as it was sent.
    const OpenVpnDirectives::Restricted restricted = OpenVpnDirectives::restrictUntrusted(text);
    QCOMPARE(restricted.removed, QStringList());
    QCOMPARE(restricted.config, text);

    ServiceStandIn standin;
    standin.setProgram(int(tessaro::ipc::PrivilegedProgram::OpenVpn), kit.openVpnInClientNamespace());
    QVERIFY2(standin.start(), standin.errorOutput().constData());
    NetnsScope inClient(kit.clientNamespace());
    QVERIFY2(inClient.isEntered(), qPrintable(inClient.error()));
    {
        OpenVpnProtocol driver(configuration(text));
        QCOMPARE(driver.start(), NoError);
        QVERIFY2(waitFor([&] { return driver.isConnected() || driver.connectionState() == Vpn::Disconnected; },
                         kConnectWaitMs),
                 kit.serverLog().constData());
        QVERIFY2(driver.isConnected(), kit.serverLog().constData());
        QVERIFY(kit.pingServer());
        driver.stop();
        QVERIFY(waitFor([&] { return !kit.clientTunnelExists(); }, kWaitMs));
    }
}

QTEST_GUILESS_MAIN(TestOpenVpnTunnel)
#include "tst_openvpntunnel.moc"
