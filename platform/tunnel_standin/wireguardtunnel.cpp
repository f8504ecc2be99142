/*
 * Runs wireguard-go as a child process in a network namespace and configures it. start checks the
 * activation, launches the program, waits for its UAPI socket, sets address and link, sends keys
 * and peer, then adds routes; a failure after launch tears the process down again. From then on a
 * timer polls the same socket for byte counts and the first handshake. These steps block the
 * calling thread, with time limits on the waits.
 */
#include "platform/tunnel_standin/wireguardtunnel.h"

#include <QDeadlineTimer>
#include <QFileInfo>
#include <QHostAddress>
#include <QJsonArray>
#include <QLocalSocket>
#include <QThread>

namespace tessaro::standin {

namespace {

constexpr int kStepTimeoutMs = 5000;
constexpr int kPollIntervalMs = 200;

QString uapiSocketPath(const QString &interfaceName)
{
    // Network namespaces do not separate sockets that have a file path, so this process can reach
    // it from outside the tunnel's namespace.
    return QStringLiteral("/var/run/wireguard/%1.sock").arg(interfaceName);
}

// A base64 WireGuard key as the 64 hex digits UAPI wants; empty when it is
// not a 32-byte key.
QByteArray hexKey(const QJsonValue &value)
{
    const auto decoded = QByteArray::fromBase64Encoding(value.toString().toLatin1(),
                                                        QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded || decoded.decoded.size() != 32)
        return {};
    return decoded.decoded.toHex();
}

} // namespace

WireGuardTunnel::WireGuardTunnel(const QString &netns, const QString &interfaceName, const QString &wireguardGo,
                                 QObject *parent)
    : QObject(parent), m_netns(netns), m_interface(interfaceName), m_wireguardGo(wireguardGo)
{
    m_pollTimer.setInterval(kPollIntervalMs);
    connect(&m_pollTimer, &QTimer::timeout, this, &WireGuardTunnel::poll);
    // Also fires when wireguard-go ends by itself, so polling does not go on against a dead
    // socket.
    connect(&m_process, &QProcess::finished, this, [this] {
        m_pollTimer.stop();
        emit stopped();
    });
}

WireGuardTunnel::~WireGuardTunnel()
{
    // Cut before stop, or the ending process would emit stopped from an object being destroyed.
    m_process.disconnect(this);
    stop();
}

bool WireGuardTunnel::runIp(const QStringList &args, QString *error)
{
    QProcess ip;
    // With -n the ip tool works inside the namespace while this process stays in its own.
    ip.start(QStringLiteral("ip"), QStringList{QStringLiteral("-n"), m_netns} + args);
    if (!ip.waitForFinished(kStepTimeoutMs) || ip.exitStatus() != QProcess::NormalExit || ip.exitCode() != 0) {
        // After a timeout the child is still running and must end before its QProcess is
        // destroyed; if it has already ended, this does nothing.
        ip.kill();
        ip.waitForFinished(1000);
        *error = QStringLiteral("ip %1 failed: %2")
                     .arg(args.join(QLatin1Char(' ')), QString::fromLocal8Bit(ip.readAllStandardError()).trimmed());
        return false;
    }
    return true;
}

// Sends one request over a new connection and reads until the empty line that ends a UAPI reply.
// Success needs "errno=0", so a timeout or a cut-off answer counts as failure.
bool WireGuardTunnel::uapi(const QByteArray &request, QByteArray *reply, QString *error)
{
    QLocalSocket socket;
    socket.connectToServer(uapiSocketPath(m_interface));
    if (!socket.waitForConnected(kStepTimeoutMs)) {
        *error = QStringLiteral("UAPI socket of %1: %2").arg(m_interface, socket.errorString());
        return false;
    }
    socket.write(request);
    socket.flush();
    QByteArray answer;
    // One deadline covers the whole answer, so a slow trickle of data cannot extend the wait.
    const QDeadlineTimer deadline(kStepTimeoutMs);
    while (!answer.contains("\n\n") && !deadline.hasExpired()) {
        if (socket.bytesAvailable() == 0 && !socket.waitForReadyRead(int(deadline.remainingTime())))
            break;
        answer += socket.readAll();
    }
    if (!answer.contains("errno=0\n")) {
        *error = QStringLiteral("UAPI of %1 answered %2")
                     .arg(m_interface, QString::fromLatin1(answer.mid(answer.lastIndexOf("errno="))).trimmed());
        return false;
    }
    *reply = answer;
    return true;
}

bool WireGuardTunnel::start(const QJsonObject &activate, QString *error)
{
    // Ending an earlier run emits stopped before start returns, so the caller can mark the new
    // tunnel up afterwards without it being reset.
    stop();
    // These values survive stop. Without the reset a second run would show old counts and never
    // announce its handshake.
    m_handshakeSeen = false;
    m_txBytes = m_rxBytes = 0;

    const QByteArray privateKey = hexKey(activate.value(QStringLiteral("privateKey")));
    const QByteArray publicKey = hexKey(activate.value(QStringLiteral("serverPublicKey")));
    if (privateKey.isEmpty() || publicKey.isEmpty()) {
        *error = QStringLiteral("activate carries no valid key pair");
        return false;
    }
    const QString address = activate.value(QStringLiteral("deviceIpv4Address")).toString();
    const QString endpoint = activate.value(QStringLiteral("serverIpv4AddrIn")).toString();
    const int port = activate.value(QStringLiteral("serverPort")).toInt();
    if (QHostAddress(endpoint).protocol() != QAbstractSocket::IPv4Protocol || port <= 0 || port > 65535 ||
        QHostAddress(address.section(QLatin1Char('/'), 0, 0)).isNull()) {
        *error = QStringLiteral("activate carries no usable endpoint or device address");
        return false;
    }

    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // Together with -f this keeps wireguard-go in the foreground, so m_process stays attached to
    // the tunnel and its finished signal marks the real end.
    environment.insert(QStringLiteral("WG_PROCESS_FOREGROUND"), QStringLiteral("1"));
    m_process.setProcessEnvironment(environment);
    m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    m_process.setStandardOutputFile(QProcess::nullDevice());
    // "ip netns exec" enters the namespace and then becomes wireguard-go, so
    // the process id is wireguard-go's own.
    m_process.start(QStringLiteral("ip"), {QStringLiteral("netns"), QStringLiteral("exec"), m_netns, m_wireguardGo,
                                           QStringLiteral("-f"), m_interface});
    if (!m_process.waitForStarted(kStepTimeoutMs)) {
        *error = QStringLiteral("wireguard-go did not start: %1").arg(m_process.errorString());
        return false;
    }
    const QDeadlineTimer deadline(kStepTimeoutMs);
    // Ends early if the process dies, instead of using up the five seconds; the check below
    // decides about success.
    while (!QFileInfo::exists(uapiSocketPath(m_interface)) && !deadline.hasExpired() && isRunning())
        QThread::msleep(20);
    if (!QFileInfo::exists(uapiSocketPath(m_interface))) {
        *error = QStringLiteral("wireguard-go made no UAPI socket for %1").arg(m_interface);
        stop();
        return false;
    }

    // Going through QVariant accepts both 1420 and "1420"; a missing value gives an empty text and
    // leaves the MTU alone.
    const QString mtu = activate.value(QStringLiteral("deviceMTU")).toVariant().toString();
    QStringList up{QStringLiteral("link"), QStringLiteral("set"), m_interface};
    if (!mtu.isEmpty())
        up << QStringLiteral("mtu") << mtu;
    up << QStringLiteral("up");
    const QString deviceAddress = address.contains(QLatin1Char('/')) ? address : address + QStringLiteral("/32");
    if (!runIp({QStringLiteral("address"), QStringLiteral("add"), deviceAddress, QStringLiteral("dev"), m_interface},
               error) ||
        !runIp(up, error)) {
        stop();
        return false;
    }

    // Order matters in UAPI: interface settings come first, and the lines after public_key apply
    // to that peer.
    QByteArray request = "set=1\nprivate_key=" + privateKey + "\nreplace_peers=true\npublic_key=" + publicKey + "\n";
    // The preshared key is optional; a missing or malformed one leaves the line out.
    const QByteArray psk = hexKey(activate.value(QStringLiteral("serverPskKey")));
    if (!psk.isEmpty())
        request += "preshared_key=" + psk + "\n";
    request += "endpoint=" + endpoint.toLatin1() + ':' + QByteArray::number(port) + "\n";
    // Read as text such as "25"; a missing or zero value sends no keepalive line.
    const int keepalive = activate.value(QStringLiteral("persistentKeepalive")).toString().toInt();
    if (keepalive > 0)
        request += "persistent_keepalive_interval=" + QByteArray::number(keepalive) + "\n";
    request += "replace_allowed_ips=true\n";
    QStringList routes;
    for (const QJsonValue &value : activate.value(QStringLiteral("allowedIPAddressRanges")).toArray()) {
        const QJsonObject range = value.toObject();
        const QString cidr = QStringLiteral("%1/%2")
                                 .arg(range.value(QStringLiteral("address")).toString())
                                 .arg(range.value(QStringLiteral("range")).toInt());
        request += "allowed_ip=" + cidr.toLatin1() + "\n";
        // IPv6 ranges are allowed for the peer but get no route.
        if (!range.value(QStringLiteral("isIpv6")).toBool())
            routes << cidr;
    }
    // The empty line ends the request.
    request += "\n";
    QByteArray reply;
    if (!uapi(request, &reply, error)) {
        stop();
        return false;
    }
    for (const QString &route : routes) {
        // With "replace" an existing route is no error, as it would be with "add".
        if (!runIp({QStringLiteral("route"), QStringLiteral("replace"), route, QStringLiteral("dev"), m_interface},
                   error)) {
            stop();
            return false;
        }
    }
    m_pollTimer.start();
    return true;
}

// Asks with terminate first and kills after three seconds. If the process was running, its end
// emits stopped while this call waits; if not, no signal is sent.
void WireGuardTunnel::stop()
{
    m_pollTimer.stop();
    if (m_process.state() == QProcess::NotRunning)
        return;
    m_process.terminate();
    if (!m_process.waitForFinished(3000)) {
        m_process.kill();
        m_process.waitForFinished(1000);
    }
}

void WireGuardTunnel::poll()
{
    QByteArray reply;
    QString error;
    // A failed poll keeps the last values, and the next tick tries again.
    if (!uapi("get=1\n\n", &reply, &error))
        return;
    quint64 tx = 0;
    quint64 rx = 0;
    // The peer's handshake time stays 0 until its first handshake, so a value above 0 shows that
    // one took place.
    bool handshake = false;
    for (const QByteArray &line : reply.split('\n')) {
        const qsizetype equals = line.indexOf('=');
        if (equals < 0)
            continue;
        const QByteArray key = line.left(equals);
        const QByteArray value = line.mid(equals + 1);
        if (key == "tx_bytes")
            tx += value.toULongLong();
        else if (key == "rx_bytes")
            rx += value.toULongLong();
        else if (key == "last_handshake_time_sec" && value.toLongLong() > 0)
            handshake = true;
    }
    m_txBytes = tx;
    m_rxBytes = rx;
    // Later polls still see the old handshake time; the flag limits the signal to one per start.
    if (handshake && !m_handshakeSeen) {
        m_handshakeSeen = true;
        emit handshakeCompleted();
    }
}

} // namespace tessaro::standin
