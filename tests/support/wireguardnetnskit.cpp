/*
 * Runs a real WireGuard server in one network namespace and leaves the client namespace beside it
 * to the code under test. setUp() makes the keys, starts wireguard-go and configures it through wg
 * and ip; clientConfig() then hands out the client half that matches, so its keys are filled in
 * after a successful setUp(). serveConfig() swaps the identity, peers and address of the interface
 * that setUp() brought up, and relayLoopbackToServer() adds a second child process in the client
 * namespace. tearDown() ends both children and then the namespaces, and setUp() begins with it, so
 * a kit can be set up again.
 */
#include "tests/support/wireguardnetnskit.h"

#include "tests/support/testenv.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>

#include <csignal>
#include <sys/prctl.h>
#include <unistd.h>

namespace tessaro::test {

namespace {

constexpr int kStepTimeoutMs = NetnsPair::kStepTimeoutMs;

// Counterpart of clientInterface(), which ends in "wc". Linux takes at most 15 bytes in an
// interface name, so the prefix may have at most 13.
QString serverInterfaceName(const QString &prefix)
{
    return prefix + QStringLiteral("ws");
}

// Keys of a wg-quick config that the interface itself does not take.
bool isWgQuickKey(const QString &key)
{
    // The entries must be lower case, because the key is lowered before the lookup. Keys that are
    // missing here, such as PrivateKey or ListenPort, go on to "wg setconf".
    static const QStringList keys{QStringLiteral("address"), QStringLiteral("dns"),      QStringLiteral("mtu"),
                                  QStringLiteral("table"),   QStringLiteral("preup"),    QStringLiteral("postup"),
                                  QStringLiteral("predown"), QStringLiteral("postdown"), QStringLiteral("saveconfig")};
    return keys.contains(key.toLower());
}

// A UDP relay between the loopback port and the same port of the server:
// one client (the last one heard), datagrams passed on as they come.
const char kRelay[] = R"(
import select, socket, sys
port, server = int(sys.argv[1]), sys.argv[2]
local = socket.socket(socket.AF_INET, socket.SOCK_DGRAM)
local.bind(("127.0.0.1", port))
upstream = socket.socket(socket.AF_INET, socket.SOCK_DGRAM)
upstream.connect((server, port))
print("ready", flush=True)
client = None
while True:
    readable, _, _ = select.select([local, upstream], [], [])
    try:
        if local in readable:
            data, client = local.recvfrom(65535)
            upstream.send(data)
        if upstream in readable:
            data = upstream.recv(65535)
            if client is not None:
                local.sendto(data, client)
    except OSError:
        pass
)";

} // namespace

WireGuardNetnsKit::WireGuardNetnsKit()
{
    m_workDir = scratchDir() + QStringLiteral("/wg-") + m_namespaces.prefix();
    QDir().mkpath(m_workDir);
    // Mode 0700 on the folder, since writeSecret() narrows a key file's own mode just after
    // creating it.
    QFile::setPermissions(m_workDir, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

WireGuardNetnsKit::~WireGuardNetnsKit()
{
    tearDown();
}

QString WireGuardNetnsKit::unavailableReason()
{
    return NetnsPair::unavailableReason({QStringLiteral("wg"), QStringLiteral("wireguard-go")});
}

bool WireGuardNetnsKit::run(const QStringList &args, QString *error, const QByteArray &input, QByteArray *output) const
{
    // The command line never holds a key (keys go through files and standard
    // input), so it may be shown.
    return NetnsPair::run(args, error, input, output);
}

// Pipes the new private key into "wg pubkey". Both results are assigned after both commands
// succeeded, so a failure leaves the caller's strings as they were.
bool WireGuardNetnsKit::makeKeyPair(QString *privateKey, QString *publicKey, QString *error) const
{
    QByteArray privateBytes;
    QByteArray publicBytes;
    if (!run({QStringLiteral("wg"), QStringLiteral("genkey")}, error, {}, &privateBytes) ||
        !run({QStringLiteral("wg"), QStringLiteral("pubkey")}, error, privateBytes + '\n', &publicBytes))
        return false;
    *privateKey = QString::fromLatin1(privateBytes);
    *publicKey = QString::fromLatin1(publicBytes);
    return true;
}

// The path comes back even when the file could not be opened; no error is reported here. The
// callers remove the file once wg has read it.
QString WireGuardNetnsKit::writeSecret(const QString &name, const QString &value) const
{
    const QString path = m_workDir + QLatin1Char('/') + name;
    QFile file(path);
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        // Permissions come before the contents, so the key is not in the file while it still has
        // the default mode.
        file.setPermissions(QFile::ReadOwner | QFile::WriteOwner);
        file.write(value.toLatin1() + '\n');
    }
    return path;
}

// An early return can leave namespaces or the server process behind; the next setUp() or the
// destructor clears them.
bool WireGuardNetnsKit::setUp(QString *error)
{
    tearDown();
    if (!m_namespaces.setUp(error))
        return false;
    const QString server = serverNamespace();
    const QString wgServer = serverInterfaceName(m_namespaces.prefix());
    const QString ip = QStringLiteral("ip");

    QString serverPrivate;
    QByteArray psk;
    if (!makeKeyPair(&m_clientPrivate, &m_clientPublic, error) ||
        !makeKeyPair(&serverPrivate, &m_serverPublic, error) ||
        !run({QStringLiteral("wg"), QStringLiteral("genpsk")}, error, {}, &psk))
        return false;
    m_psk = QString::fromLatin1(psk);

    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // Without foreground mode wireguard-go starts itself again in the background and exits, and
    // m_server would hold the id of a process that is gone.
    environment.insert(QStringLiteral("WG_PROCESS_FOREGROUND"), QStringLiteral("1"));
    m_server.setProcessEnvironment(environment);
    m_server.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    m_server.setStandardOutputFile(QProcess::nullDevice());
    // Runs in the child before exec, and the setting outlives the exec. The kernel then sends
    // SIGTERM when the thread that started the child ends, so a crashed test leaves no server
    // running.
    m_server.setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGTERM); });
    // "ip netns exec" becomes wireguard-go, so the process id is its own.
    m_server.start(ip, {QStringLiteral("netns"), QStringLiteral("exec"), server, QStringLiteral("wireguard-go"),
                        QStringLiteral("-f"), wgServer});
    // The control socket through which wg talks to wireguard-go; once it exists, "wg set" can
    // work.
    const QString socket = QStringLiteral("/var/run/wireguard/%1.sock").arg(wgServer);
    // The wait also ends when the process dies, so the last check tells a socket that appeared
    // from an early exit.
    if (!m_server.waitForStarted(kStepTimeoutMs) ||
        !waitFor([&] { return QFileInfo::exists(socket) || m_server.state() == QProcess::NotRunning; },
                 kStepTimeoutMs) ||
        !QFileInfo::exists(socket)) {
        *error = QStringLiteral("the server's wireguard-go did not come up");
        return false;
    }
    const QString privateFile = writeSecret(QStringLiteral("server.key"), serverPrivate);
    const QString pskFile = writeSecret(QStringLiteral("psk"), m_psk);
    // The first command that fails fills error and skips the rest. The peer's allowed address must
    // equal the client_ip of clientConfig(), and the /24 on the interface gives the server its
    // route back to 10.77.0.2.
    const bool configured =
        run({ip, QStringLiteral("netns"), QStringLiteral("exec"), server, QStringLiteral("wg"), QStringLiteral("set"),
             wgServer, QStringLiteral("listen-port"), QStringLiteral("51820"), QStringLiteral("private-key"),
             privateFile, QStringLiteral("peer"), m_clientPublic, QStringLiteral("preshared-key"), pskFile,
             QStringLiteral("allowed-ips"), QStringLiteral("10.77.0.2/32")},
            error) &&
        run({ip, QStringLiteral("-n"), server, QStringLiteral("address"), QStringLiteral("add"),
             QStringLiteral("10.77.0.1/24"), QStringLiteral("dev"), wgServer},
            error) &&
        run({ip, QStringLiteral("-n"), server, QStringLiteral("link"), QStringLiteral("set"), wgServer,
             QStringLiteral("up")},
            error);
    // Removed whether or not the commands succeeded.
    QFile::remove(privateFile);
    QFile::remove(pskFile);
    return configured;
}

// A namespace lives on while a process runs in it, so the children end first.
void WireGuardNetnsKit::tearDown()
{
    stopByProcessId(m_relay);
    stopByProcessId(m_server);
    m_namespaces.tearDown();
}

// Endpoint, port and tunnel addresses repeat what setUp() gave the server; change them together.
QJsonObject WireGuardNetnsKit::clientConfig() const
{
    return QJsonObject{
        {QStringLiteral("config"), QStringLiteral("[Interface]\nAddress = 10.77.0.2/32\n")},
        {QStringLiteral("hostName"), QStringLiteral("192.168.77.2")},
        {QStringLiteral("port"), QStringLiteral("51820")},
        {QStringLiteral("client_ip"), QStringLiteral("10.77.0.2")},
        {QStringLiteral("client_priv_key"), m_clientPrivate},
        {QStringLiteral("client_pub_key"), m_clientPublic},
        {QStringLiteral("server_pub_key"), m_serverPublic},
        {QStringLiteral("psk_key"), m_psk},
        {QStringLiteral("clientId"), m_clientPublic},
        {QStringLiteral("allowed_ips"), QJsonArray{QStringLiteral("10.77.0.0/24")}},
        {QStringLiteral("persistent_keep_alive"), QStringLiteral("1")},
        {QStringLiteral("mtu"), QStringLiteral("1376")},
        {QStringLiteral("isObfuscationEnabled"), false},
    };
}

// The address sits on the server's WireGuard interface. serveConfig() replaces it, and from then
// on pingFromClient() with the returned tunnelAddress is the check to use.
bool WireGuardNetnsKit::pingServer() const
{
    return m_namespaces.pingFromClient(QStringLiteral("10.77.0.1"));
}

bool WireGuardNetnsKit::clientInterfaceExists() const
{
    // A missing interface is an ordinary answer here, so the reason is dropped.
    QString ignored;
    return run({QStringLiteral("ip"), QStringLiteral("-n"), clientNamespace(), QStringLiteral("link"),
                QStringLiteral("show"), clientInterface()},
               &ignored);
}

bool WireGuardNetnsKit::serveConfig(const QString &serverConfig, QString *tunnelAddress, QString *error)
{
    QStringList interfaceLines;
    QString address;
    bool inInterface = false;
    for (const QString &raw : serverConfig.split(QLatin1Char('\n'))) {
        const QString line = raw.trimmed();
        if (line.startsWith(QLatin1Char('[')))
            inInterface = line.compare(QLatin1String("[Interface]"), Qt::CaseInsensitive) == 0;
        // A line without "=" yields itself as the key, so headers, blank lines and comments are
        // kept.
        const QString key = line.section(QLatin1Char('='), 0, 0).trimmed();
        if (inInterface && isWgQuickKey(key)) {
            // The first Address line wins, and of a comma-separated list the first entry.
            if (key.compare(QLatin1String("Address"), Qt::CaseInsensitive) == 0 && address.isEmpty())
                address = line.section(QLatin1Char('='), 1).section(QLatin1Char(','), 0, 0).trimmed();
            continue;
        }
        interfaceLines.append(line);
    }
    // Without a prefix length ip would assign a /32, which brings no route to the clients. This is
    // checked before the interface is touched, so the previous setup stays.
    if (address.isEmpty() || !address.contains(QLatin1Char('/'))) {
        *error = QStringLiteral("the server config has no tunnel address");
        return false;
    }
    const QString server = serverNamespace();
    const QString wgServer = serverInterfaceName(m_namespaces.prefix());
    const QString ip = QStringLiteral("ip");
    const QString configFile = writeSecret(QStringLiteral("server.conf"), interfaceLines.join(QLatin1Char('\n')));
    // setconf replaces keys and peers as a whole. The flush then drops the old tunnel address
    // before the new one is added; the link is still up from setUp().
    const bool served = run({ip, QStringLiteral("netns"), QStringLiteral("exec"), server, QStringLiteral("wg"),
                             QStringLiteral("setconf"), wgServer, configFile},
                            error) &&
                        run({ip, QStringLiteral("-n"), server, QStringLiteral("address"), QStringLiteral("flush"),
                             QStringLiteral("dev"), wgServer},
                            error) &&
                        run({ip, QStringLiteral("-n"), server, QStringLiteral("address"), QStringLiteral("add"),
                             address, QStringLiteral("dev"), wgServer},
                            error);
    QFile::remove(configFile);
    if (served)
        *tunnelAddress = address.section(QLatin1Char('/'), 0, 0);
    return served;
}

bool WireGuardNetnsKit::relayLoopbackToServer(int port, QString *error)
{
    // One relay at a time: a new call replaces the old one, which also frees its port.
    stopByProcessId(m_relay);
    m_relay.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    m_relay.setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGTERM); });
    // "ip netns exec" becomes Python, so the process id is the relay's.
    m_relay.start(QStringLiteral("ip"), {QStringLiteral("netns"), QStringLiteral("exec"), clientNamespace(),
                                         systemPython3(), QStringLiteral("-c"), QString::fromLatin1(kRelay),
                                         QString::number(port), NetnsPair::serverAddress()});
    QByteArray said;
    // The script prints "ready" after binding its port, so datagrams sent once this returns find a
    // listener.
    if (!m_relay.waitForStarted(kStepTimeoutMs) ||
        !waitForProcessLine(m_relay, said, QByteArrayLiteral("ready"), {}, kStepTimeoutMs)) {
        *error = QStringLiteral("the UDP relay did not come up");
        stopByProcessId(m_relay);
        return false;
    }
    return true;
}

bool WireGuardNetnsKit::pingFromClient(const QString &address) const
{
    return m_namespaces.pingFromClient(address);
}

} // namespace tessaro::test
