/*
 * Builds JSON messages for the tunnel backend, sends them over a local socket and turns the
 * replies into signals. connectToDaemon starts an attempt, onConnected checks the peer and asks
 * for the status, and the first status reply moves m_state from Connecting to Ready; from then on
 * parseCommand dispatches lines by their type. Messages leave through write, which depends on
 * canWrite, so the connection and the peer check decide what goes out, while m_state decides which
 * replies are accepted. A failed or lost connection ends in onErrorOccurred, which either arms the
 * retry timer or reports the loss.
 */
#include "vpn/protocols/localsocketcontroller.h"

#include "core/logging/logger.h"
#include "platform/ipc/tunnelpipe.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonValue>
#include <QSignalBlocker>
#include <QStringList>

#include <limits>

namespace {

Logger logger(QStringLiteral("LocalSocketController"));

// Goes into the activate message whatever the configuration holds.
const QString kDeviceIpv6Address = QStringLiteral("fd58:baa6:dead::1");
// When dns1 contains this address, activateMessage leaves the secondary DNS server out.
const QString kTessaroDnsAddress = QStringLiteral("172.29.172.254");

// The obfuscation keys that make a configuration of another protocol a
// TessaroWG one when all of them are present.
const QStringList kObfuscationKeys = {
    QStringLiteral("Jc"), QStringLiteral("Jmin"), QStringLiteral("Jmax"), QStringLiteral("S1"),
    QStringLiteral("S2"), QStringLiteral("S3"), QStringLiteral("S4"), QStringLiteral("H1"),
    QStringLiteral("H2"), QStringLiteral("H3"), QStringLiteral("H4"),
};
// Every TessaroWG member of "activate", in the order they are sent.
const QStringList kTessaroWgMembers = kObfuscationKeys + QStringList{
    QStringLiteral("I1"), QStringLiteral("I2"), QStringLiteral("I3"), QStringLiteral("I4"),
    QStringLiteral("I5"), QStringLiteral("HeaderProtectionKey"), QStringLiteral("ContentPaddingAddition"),
    QStringLiteral("RekeyAfterTime"), QStringLiteral("RekeyTimeout"), QStringLiteral("RejectAfterTime"),
    QStringLiteral("KeepaliveTimeout"), QStringLiteral("MaxHandshakeAttempts"),
};

// Copies the JSON value with its type unchanged. A missing key adds no member at all, so a missing
// setting stays distinct from an empty one; a key that is present with a null value is copied as
// null.
void copyIfPresent(QJsonObject &message, const QString &member, const QJsonObject &source, const QString &key)
{
    const auto it = source.constFind(key);
    if (it != source.constEnd())
        message.insert(member, *it);
}

QJsonObject range(const QString &address, int prefix, bool isIpv6)
{
    return QJsonObject{{QStringLiteral("address"), address},
                       {QStringLiteral("range"), prefix},
                       {QStringLiteral("isIpv6"), isIpv6}};
}

// "address/prefix" or a bare address (a /32).
QJsonObject rangeFromEntry(const QString &entry)
{
    const QStringList parts = entry.split(QLatin1Char('/'));
    if (parts.size() < 2)
        return range(entry, 32, false);
    // Reads the leading digits and stops at the first other character: "24" and "24x" both give
    // 24, and an empty prefix gives 0.
    int prefix = 0;
    for (const QChar c : parts.at(1)) {
        // isDigit also accepts the digits of other scripts, so the second test keeps to ASCII.
        if (!c.isDigit() || c.unicode() > 0x7f)
            break;
        prefix = prefix * 10 + c.digitValue();
        // For "99999" the value runs 9, 99, 999, 9999 and stops there. The largest possible result
        // is 1000 * 10 + 9 = 10009, so the int cannot overflow.
        if (prefix > 1000)
            break; // far beyond any prefix length; keeps the number bounded
    }
    return range(parts.at(0), prefix, false);
}

// Chooses the ranges for the tunnel. An explicit allowed_ips list wins over the split tunnel
// settings; an empty list, or the plain full-tunnel pair, leaves the choice to splitTunnelType.
QJsonArray allowedRanges(const QJsonObject &configuration, const QJsonObject &client)
{
    const QJsonArray allowed = client.value(QStringLiteral("allowed_ips")).toArray();
    const QJsonArray fullTunnel{QStringLiteral("0.0.0.0/0"), QStringLiteral("::/0")};
    QJsonArray ranges;
    if (allowed.isEmpty() || allowed == fullTunnel) {
        // The detour through a variant accepts a number as well as a numeric string. A missing
        // value becomes 0, which means the full tunnel.
        const int splitType = configuration.value(QStringLiteral("splitTunnelType")).toVariant().toInt();
        // Type 2 gets the full ranges too; its sites are listed in excludedAddresses by
        // activateMessage instead.
        if (splitType == 0 || splitType == 2) {
            ranges.append(range(QStringLiteral("0.0.0.0"), 0, false));
            ranges.append(range(QStringLiteral("::"), 0, true));
        } else if (splitType == 1) {
            for (const QJsonValue &site : configuration.value(QStringLiteral("splitTunnelSites")).toArray())
                ranges.append(rangeFromEntry(site.toString()));
        }
        return ranges;
    }
    for (const QJsonValue &entry : allowed)
        ranges.append(rangeFromEntry(entry.toString()));
    return ranges;
}

bool sendsTessaroWgMembers(const QString &protocol, const QJsonObject &client)
{
    if (protocol == QLatin1String("twg"))
        return true;
    // Only the presence of a key counts, not its value. With ten of the eleven keys the answer is
    // false, and then not even those ten are sent.
    for (const QString &key : kObfuscationKeys) {
        if (!client.contains(key))
            return false;
    }
    return true;
}

// Maps the application's configuration to the backend's member names. The client settings sit
// under a key made from the protocol, so "twg" reads "twg_config_data"; if that object is missing,
// the members copied from it are simply left out. The device address is also handed back through
// the pointer, which must not be null, because the backend's "connected" line is later reported
// with it.
QJsonObject activateMessage(const QJsonObject &configuration, QString *deviceIpv4Address)
{
    const QString protocol = configuration.value(QStringLiteral("protocol")).toString();
    const QJsonObject client = configuration.value(protocol + QStringLiteral("_config_data")).toObject();

    QJsonObject message{{QStringLiteral("type"), QStringLiteral("activate")}};
    copyIfPresent(message, QStringLiteral("privateKey"), client, QStringLiteral("client_priv_key"));
    copyIfPresent(message, QStringLiteral("deviceIpv4Address"), client, QStringLiteral("client_ip"));
    *deviceIpv4Address = client.value(QStringLiteral("client_ip")).toString();
    message.insert(QStringLiteral("deviceIpv6Address"), kDeviceIpv6Address);
    copyIfPresent(message, QStringLiteral("serverPublicKey"), client, QStringLiteral("server_pub_key"));
    copyIfPresent(message, QStringLiteral("serverPskKey"), client, QStringLiteral("psk_key"));
    copyIfPresent(message, QStringLiteral("serverIpv4AddrIn"), client, QStringLiteral("hostName"));
    copyIfPresent(message, QStringLiteral("deviceMTU"), client, QStringLiteral("mtu"));
    // Sent in any case and as a number: "51820" and 51820 both give 51820, and a missing port
    // gives 0.
    message.insert(QStringLiteral("serverPort"), client.value(QStringLiteral("port")).toVariant().toInt());
    // The host name fills both serverIpv4AddrIn and serverIpv4Gateway, and it is the first
    // excluded address below.
    copyIfPresent(message, QStringLiteral("serverIpv4Gateway"), client, QStringLiteral("hostName"));
    if (client.contains(QStringLiteral("persistent_keep_alive"))) {
        // Normalised to a string, so 25 and "25" both go out as "25".
        message.insert(QStringLiteral("persistentKeepalive"),
                       client.value(QStringLiteral("persistent_keep_alive")).toVariant().toString());
    }

    copyIfPresent(message, QStringLiteral("primaryDnsServer"), configuration, QStringLiteral("dns1"));
    // A missing dns1 reads as an empty string, which does not contain the address, so dns2 is
    // still copied.
    if (!configuration.value(QStringLiteral("dns1")).toString().contains(kTessaroDnsAddress))
        copyIfPresent(message, QStringLiteral("secondaryDnsServer"), configuration, QStringLiteral("dns2"));

    message.insert(QStringLiteral("allowedIPAddressRanges"), allowedRanges(configuration, client));

    // The server's own address comes first: with a full tunnel, the packets that carry the tunnel
    // would otherwise be routed back into it. Sites of split type 2 follow as plain text, with
    // their prefix still attached.
    QJsonArray excluded;
    if (client.contains(QStringLiteral("hostName")))
        excluded.append(client.value(QStringLiteral("hostName")).toString());
    if (configuration.value(QStringLiteral("splitTunnelType")).toVariant().toInt() == 2) {
        for (const QJsonValue &site : configuration.value(QStringLiteral("splitTunnelSites")).toArray())
            excluded.append(site.toString());
    }
    message.insert(QStringLiteral("excludedAddresses"), excluded);

    copyIfPresent(message, QStringLiteral("vpnDisabledApps"), configuration, QStringLiteral("splitTunnelApps"));
    copyIfPresent(message, QStringLiteral("allowedDnsServers"), configuration, QStringLiteral("allowedDnsServers"));
    copyIfPresent(message, QStringLiteral("killSwitchOption"), configuration, QStringLiteral("killSwitchOption"));

    if (sendsTessaroWgMembers(protocol, client)) {
        // The first eleven members are certain to be there unless the protocol is "twg"; the rest
        // are optional in both cases.
        for (const QString &member : kTessaroWgMembers)
            copyIfPresent(message, member, client, member);
    }
    return message;
}

// Turns a JSON number into a counter without an out-of-range conversion, which is undefined in
// C++. For example, -5 gives 0, 1500.7 gives 1500 and 1e30 gives the largest uint64_t.
uint64_t byteCount(const QJsonValue &value)
{
    const double count = value.toDouble();
    // Written as a negation so that NaN, which fails each comparison, also ends up as 0.
    if (!(count > 0))
        return 0;
    // The largest uint64_t is not representable as a double and rounds up to 2^64, so the test
    // must be >= and not >.
    if (count >= double(std::numeric_limits<uint64_t>::max()))
        return std::numeric_limits<uint64_t>::max();
    return uint64_t(count);
}

QJsonObject typeOnly(const char *type)
{
    return QJsonObject{{QStringLiteral("type"), QString::fromLatin1(type)}};
}

} // namespace

// The socket is a child of the controller. Its errors and its disconnection both lead to
// onErrorOccurred, the latter as PeerClosedError, so one place decides about retries.
LocalSocketController::LocalSocketController(const QString &pipeName)
    : m_socket(new QLocalSocket(this)),
      m_pipeName(pipeName.isEmpty() ? tessaro::platform::tunnelPipeName() : pipeName)
{
    // One failure arms one further attempt; a repeating timer would restart an attempt that is
    // still running.
    m_retryTimer.setSingleShot(true);

    connect(m_socket, &QLocalSocket::connected, this, &LocalSocketController::onConnected);
    connect(m_socket, &QLocalSocket::errorOccurred, this, &LocalSocketController::onErrorOccurred);
    connect(m_socket, &QLocalSocket::disconnected, this,
            [this] { onErrorOccurred(QLocalSocket::PeerClosedError); });
    connect(m_socket, &QLocalSocket::readyRead, this, &LocalSocketController::readData);
    connect(&m_retryTimer, &QTimer::timeout, this, &LocalSocketController::connectToDaemon);
}

// The socket is a child object and is deleted by the QObject base after the members of this class
// are gone, hence the explicit disconnect.
LocalSocketController::~LocalSocketController()
{
    // The socket closes with the controller; its last signals must not
    // reach a controller that is going away.
    m_socket->disconnect(this);
    m_retryTimer.stop();
}

void LocalSocketController::initialize()
{
    logger.debug() << "Initializing";
    // A fresh start gets the full number of retries; the retry timer calls connectToDaemon
    // directly and so keeps the count.
    m_retryCount = 0;
    connectToDaemon();
}

// Starts one attempt, with everything that belongs to a single connection reset first.
// m_pendingActivate and m_retryCount outlive the attempt and are left alone.
void LocalSocketController::connectToDaemon()
{
    m_state = Connecting;
    // The check is valid for one connection, so the next peer has to pass it again.
    m_peerTrusted = false;
    m_peerClosedHandled = false;
    // Half a line from the earlier connection would otherwise be glued to the first line of the
    // new one.
    m_buffer.clear();
    m_discardingLine = false;
    logger.debug() << "Connecting to:" << m_pipeName;
    {
        // Dropping an earlier connection is not a failure of this attempt.
        const QSignalBlocker blocker(m_socket);
        m_socket->abort();
    }
    // The outcome arrives through signals whose handlers read the state set above, so this call
    // comes last.
    m_socket->connectToServer(m_pipeName, QIODevice::ReadWrite);
}

void LocalSocketController::onConnected()
{
    QString reason;
    if (!tessaro::platform::isTrustedTunnelPeer(m_socket->socketDescriptor(), m_pipeName, &reason)) {
        logger.error() << "Refusing the tunnel pipe:" << reason;
        // Handled like a pipe that closed: retried while connecting.
        m_socket->abort();
        return;
    }
    // Must come before checkStatus, because write drops messages until this flag is set.
    m_peerTrusted = true;
    logger.debug() << "Daemon connected";
    // The reply to this request is what moves the state from Connecting to Ready.
    checkStatus();
    if (m_pendingActivate) {
        // Taken out before it is written, so that a later reconnection does not send it a second
        // time.
        const QJsonObject message = *m_pendingActivate;
        m_pendingActivate.reset();
        write(message);
    }
}

void LocalSocketController::activate(const QJsonObject &configuration)
{
    const QJsonObject message = activateMessage(configuration, &m_deviceIpv4Address);
    // Asks canWrite and not m_state: between the peer check and the first status reply the state
    // is still Connecting, yet the message can go out.
    if (canWrite()) {
        m_pendingActivate.reset();
        write(message);
    } else {
        m_pendingActivate = message;
    }
}

// Reports the disconnection at once, without waiting for the backend. The backend's own
// "disconnected" line emits the signal again, so receivers must cope with getting it twice.
void LocalSocketController::deactivate()
{
    logger.debug() << "Deactivating";
    m_pendingActivate.reset();
    if (m_state == Ready)
        write(typeOnly("deactivate"));
    else
        logger.debug() << "No disconnect, controller is not ready";
    emit disconnected();
}

void LocalSocketController::checkStatus()
{
    logger.debug() << "Check status";
    // Connecting is allowed because the first status request is part of setting up the connection.
    if (m_state == Connecting || m_state == Ready)
        write(typeOnly("status"));
}

// Holds one callback at a time. A newer request ends the earlier one with an empty text, and
// outside Ready the callback runs with an empty text before this method returns.
void LocalSocketController::getBackendLogs(std::function<void(const QString &)> callback)
{
    logger.debug() << "Backend logs";
    if (m_logsCallback) {
        // Moved out and cleared before the call, so a callback that asks for logs again does not
        // find itself still registered.
        const auto earlier = std::move(m_logsCallback);
        m_logsCallback = nullptr;
        earlier(QString());
    }
    if (m_state == Ready) {
        m_logsCallback = std::move(callback);
        write(typeOnly("logs"));
    } else if (callback) {
        callback(QString());
    }
}

void LocalSocketController::cleanupBackendLogs()
{
    logger.debug() << "Cleanup logs";
    // Ends a waiting request with an empty text; a "logs" line that arrives afterwards finds no
    // callback and is ignored.
    if (m_logsCallback) {
        const auto pending = std::move(m_logsCallback);
        m_logsCallback = nullptr;
        pending(QString());
    }
    if (m_state == Ready)
        write(typeOnly("cleanlogs"));
}

// Both parts are needed: m_peerTrusted stays set after a connection is lost, until connectToDaemon
// clears it, and the socket state covers that gap.
bool LocalSocketController::canWrite() const
{
    return m_peerTrusted && m_socket->state() == QLocalSocket::ConnectedState;
}

void LocalSocketController::write(const QJsonObject &message)
{
    // A write while the pipe is not connected goes nowhere.
    if (!canWrite())
        return;
    // Compact JSON escapes line breaks inside strings, so the "\n" that follows is the one that
    // ends the message.
    m_socket->write(QJsonDocument(message).toJson(QJsonDocument::Compact));
    m_socket->write("\n");
    m_socket->flush();
}

// Rebuilds lines from a stream that may cut them anywhere. m_buffer and m_discardingLine carry an
// unfinished line over to the next chunk or the next call.
void LocalSocketController::readData()
{
    logger.debug() << "Reading";
    // Read in pieces, so that a peer that never ends its line cannot make the
    // buffer grow: a line longer than the limit is dropped up to its end.
    while (m_socket->bytesAvailable() > 0) {
        const QByteArray chunk = m_socket->read(kMaxLineBytes);
        if (chunk.isEmpty())
            break;
        qsizetype start = 0;
        while (start < chunk.size()) {
            const qsizetype end = chunk.indexOf('\n', start);
            if (!m_discardingLine)
                m_buffer += chunk.mid(start, end < 0 ? -1 : end - start);
            // A line of exactly 65536 bytes still passes; one byte more drops it.
            if (m_buffer.size() > kMaxLineBytes) {
                logger.error() << "Line too long - dropped";
                m_buffer.clear();
                m_discardingLine = true;
            }
            if (end < 0)
                break;
            if (!m_discardingLine) {
                const QByteArray line = m_buffer.trimmed();
                // Emptied before parseCommand, which runs foreign slots and callbacks, so the
                // finished line is not seen again.
                m_buffer.clear();
                if (!line.isEmpty())
                    parseCommand(line);
            }
            // The line break ends the dropped line too; reading resumes with the next one.
            m_discardingLine = false;
            start = end + 1;
        }
    }
}

// Checks the shape of a line, then lets m_state decide what it may mean. While Connecting, a
// "status" is the only type accepted; other lines are logged and dropped.
void LocalSocketController::parseCommand(const QByteArray &line)
{
    const QJsonDocument document = QJsonDocument::fromJson(line);
    if (!document.isObject()) {
        logger.error() << "Invalid JSON - object expected";
        return;
    }
    const QJsonObject message = document.object();
    const QJsonValue typeValue = message.value(QStringLiteral("type"));
    if (!typeValue.isString()) {
        logger.error() << "Invalid JSON - no type";
        return;
    }
    const QString type = typeValue.toString();
    logger.debug() << "Parse command:" << type;

    if (m_state == Idle) {
        logger.error() << "Unexpected command";
        return;
    }
    if (m_state == Connecting) {
        if (type == QLatin1String("status"))
            parseInitialStatus(message);
        else
            logger.error() << "Unexpected command";
        return;
    }

    if (type == QLatin1String("status")) {
        parseStatus(message);
    } else if (type == QLatin1String("connected")) {
        const QJsonValue pubkey = message.value(QStringLiteral("pubkey"));
        if (!pubkey.isString()) {
            logger.error() << "Unexpected pubkey value";
            return;
        }
        logger.debug() << "Handshake completed with:" << pubkey.toString();
        // The real counters come with the reply to this request. Until then receivers get zeros
        // and the address from the last activate.
        checkStatus();
        emit statusUpdated(QString(), m_deviceIpv4Address, 0, 0);
        emit connected(pubkey.toString(), QDateTime());
    } else if (type == QLatin1String("disconnected")) {
        m_retryCount = 0;
        m_retryTimer.stop();
        emit disconnected();
    } else if (type == QLatin1String("backendFailure")) {
        parseBackendFailure(message);
    } else if (type == QLatin1String("logs")) {
        if (!m_logsCallback)
            return;
        const QJsonValue logs = message.value(QStringLiteral("logs"));
        // A '|' stands for a line break in the reply: "a|b" becomes two lines.
        const QString text = logs.isString() ? logs.toString().replace(QLatin1Char('|'), QLatin1Char('\n')) : QString();
        const auto callback = std::move(m_logsCallback);
        m_logsCallback = nullptr;
        callback(text);
    } else {
        logger.warning() << "Invalid command received:" << line;
    }
}

void LocalSocketController::parseInitialStatus(const QJsonObject &message)
{
    m_state = Ready;
    const QJsonValue connectedValue = message.value(QStringLiteral("connected"));
    if (!connectedValue.isBool()) {
        logger.error() << "Invalid JSON for status - connected expected";
        return;
    }
    QDateTime date;
    // A date is required just for a tunnel that is already up; otherwise the signal carries an
    // invalid QDateTime.
    if (connectedValue.toBool()) {
        const QJsonValue dateValue = message.value(QStringLiteral("date"));
        if (!dateValue.isString()) {
            logger.error() << "Invalid JSON for status - date expected";
            return;
        }
        date = QDateTime::fromString(dateValue.toString(), Qt::TextDate);
        if (!date.isValid()) {
            logger.error() << "Invalid JSON for status - date is invalid";
            return;
        }
    }
    emit initialized(true, connectedValue.toBool(), date);
}

// Checks all four members before emitting, so receivers do not see a half-filled status.
void LocalSocketController::parseStatus(const QJsonObject &message)
{
    const QJsonValue gateway = message.value(QStringLiteral("serverIpv4Gateway"));
    if (!gateway.isString()) {
        logger.error() << "Unexpected serverIpv4Gateway value";
        return;
    }
    const QJsonValue address = message.value(QStringLiteral("deviceIpv4Address"));
    if (!address.isString()) {
        logger.error() << "Unexpected deviceIpv4Address value";
        return;
    }
    const QJsonValue txBytes = message.value(QStringLiteral("txBytes"));
    if (!txBytes.isDouble()) {
        logger.error() << "Unexpected txBytes value";
        return;
    }
    const QJsonValue rxBytes = message.value(QStringLiteral("rxBytes"));
    if (!rxBytes.isDouble()) {
        logger.error() << "Unexpected rxBytes value";
        return;
    }
    emit statusUpdated(gateway.toString(), address.toString(), byteCount(txBytes), byteCount(rxBytes));
}

void LocalSocketController::parseBackendFailure(const QJsonObject &message)
{
    if (!message.contains(QStringLiteral("errorCode"))) {
        logger.error() << "generic backend failure error";
        return;
    }
    // Keeps the low eight bits: 258 becomes 2 and counts as a split tunnel failure. The result
    // affects the log text alone; no signal is sent and m_state stays.
    const auto code = quint8(message.value(QStringLiteral("errorCode")).toVariant().toLongLong() & 0xff);
    if (code <= 1)
        logger.error() << "generic backend failure error (fatal or error none)";
    else if (code <= 4)
        logger.error() << "split tunnel backend failure error";
    else
        logger.error() << "invalid backend failure error code";
}

void LocalSocketController::onErrorOccurred(QLocalSocket::LocalSocketError error)
{
    if (error == QLocalSocket::PeerClosedError) {
        if (m_peerClosedHandled)
            return;
        m_peerClosedHandled = true;
    }
    logger.error() << "Error occurred:" << int(error);

    if (m_state == Connecting) {
        // With kMaxRetries at 10, failures 1 to 10 arm the timer and the 11th gives up, after
        // pauses of 10 * 500 ms = 5 s in total by default.
        if (m_retryCount++ < kMaxRetries) {
            m_retryTimer.start(m_retryInterval);
            return;
        }
        // Falls through on purpose: giving up is reported as a failed initialization and then as a
        // disconnection.
        emit initialized(false, false, QDateTime());
    }

    qCritical() << "ControllerError";
    // A connection lost after it was Ready comes straight here and is not retried; initialize
    // starts a new series.
    m_state = Ready;
    m_retryCount = 0;
    m_retryTimer.stop();
    emit disconnected();
}
