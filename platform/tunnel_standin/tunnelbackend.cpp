/*
 * Serves the tunnel pipe and turns incoming JSON lines into replies. Bytes gather in a client's
 * buffer, readLines cuts them into lines, and handleLine journals a message before passing it to
 * the script's actions or, without a scripted entry, to defaultReply. The script, the last
 * activation and the tunnel state are shared by the connections, while the buffer and the
 * first-status flag belong to one client. A socket call can report a disconnect from inside
 * itself, so a client is not freed while its lines are being handled. At startup the script and
 * journal must be set before listen, because onConnect actions run on acceptance.
 */
#include "platform/tunnel_standin/tunnelbackend.h"

#include "platform/ipc/tunnelpipe.h"
#include "platform/tunnel_standin/wireguardtunnel.h"

#include <QCryptographicHash>
#include <QFileInfo>
#include <QJsonDocument>
#include <QLocalSocket>
#include <QPointer>
#include <QTimer>

namespace tessaro::standin {

namespace {

const QString kPrivateKey = QStringLiteral("privateKey");

QJsonObject typeOnly(const char *type)
{
    return QJsonObject{{QStringLiteral("type"), QString::fromLatin1(type)}};
}

// The message as the journal keeps it: the private key only as its hash.
QJsonObject withoutSecrets(QJsonObject message)
{
    // The parameter is a copy, so the caller's message keeps the real key, which
    // WireGuardTunnel::start still needs.
    if (message.contains(kPrivateKey)) {
        const QByteArray key = message.value(kPrivateKey).toString().toUtf8();
        message.insert(kPrivateKey, QStringLiteral("sha256:") +
                                        QString::fromLatin1(QCryptographicHash::hash(key, QCryptographicHash::Sha256).toHex()));
    }
    return message;
}

} // namespace

// State of one connection. It is created in onNewConnection and freed by readLines after a close,
// or by the backend's destructor.
struct TunnelBackend::Client
{
    QLocalSocket *socket = nullptr;
    // Holds the start of a line whose newline has not arrived yet.
    QByteArray buffer;
    // Set by the first status answer, scripted or default; it selects the form of later default
    // answers.
    bool statusAnswered = false;
    // Lines are being handled; a close seen meanwhile waits for them.
    bool reading = false;
    // Set by onClosed; readLines frees the client when it sees this after its loop.
    bool closed = false;
    // This side ended the connection: what the client wrote after that is
    // not read.
    bool closedHere = false;
};

TunnelBackend::TunnelBackend(QObject *parent) : QObject(parent)
{
    // Limits access to the socket to the same user; it takes effect in listen, so it must be set
    // earlier.
    m_server.setSocketOptions(QLocalServer::UserAccessOption);
    connect(&m_server, &QLocalServer::newConnection, this, &TunnelBackend::onNewConnection);
}

TunnelBackend::~TunnelBackend()
{
    for (Client *client : std::as_const(m_clients)) {
        // The sockets belong to the server and outlive this loop. Their signals are cut first, or
        // a late disconnect would reach onClosed with a deleted client.
        client->socket->disconnect(this);
        delete client;
    }
    m_server.close();
}

bool TunnelBackend::loadScript(const QString &path, QString *error)
{
    // Emptied before reading, so a failed reload leaves no script and messages get the default
    // replies.
    m_script = {};
    if (path.isEmpty())
        return true;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        *error = QStringLiteral("cannot read %1").arg(path);
        return false;
    }
    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(file.readAll(), &parseError);
    if (!document.isObject()) {
        *error = QStringLiteral("%1 is not a JSON object: %2").arg(path, parseError.errorString());
        return false;
    }
    m_script = document.object();
    return true;
}

bool TunnelBackend::openJournal(const QString &path, QString *error)
{
    if (path.isEmpty())
        return true;
    m_journal.setFileName(path);
    // Appending keeps the entries of earlier runs.
    if (!m_journal.open(QIODevice::WriteOnly | QIODevice::Append)) {
        *error = QStringLiteral("cannot write %1").arg(path);
        return false;
    }
    return true;
}

void TunnelBackend::setRealMode(WireGuardTunnel *tunnel)
{
    m_tunnel = tunnel;
    // The handshake comes after the activate call has returned, so the public key is taken from
    // the stored activation and the message goes to the connected clients, not just to the one
    // that asked.
    connect(tunnel, &WireGuardTunnel::handshakeCompleted, this, [this] {
        log(QStringLiteral("handshake completed"));
        for (Client *client : std::as_const(m_clients)) {
            writeLine(client->socket, QJsonObject{{QStringLiteral("type"), QStringLiteral("connected")},
                                                  {QStringLiteral("pubkey"),
                                                   m_activation.value(QStringLiteral("serverPublicKey"))}});
        }
    });
    // Runs for a requested stop as well as when the process ends by itself; later status replies
    // then carry empty addresses.
    connect(tunnel, &WireGuardTunnel::stopped, this, [this] {
        log(QStringLiteral("tunnel stopped"));
        m_tunnelUp = false;
    });
}

bool TunnelBackend::listen(const QString &pipeName, QString *error)
{
    if (!tessaro::platform::prepareTunnelPipeFolder(QFileInfo(pipeName).absolutePath(), error))
        return false;
    QLocalServer::removeServer(pipeName); // a stale socket of an earlier run
    if (!m_server.listen(pipeName)) {
        *error = QStringLiteral("cannot listen on %1: %2").arg(pipeName, m_server.errorString());
        return false;
    }
    return true;
}

void TunnelBackend::sendToAll(const QByteArray &bytes)
{
    for (Client *client : std::as_const(m_clients)) {
        // Nothing is added to the bytes, so part of a line can be sent too.
        client->socket->write(bytes);
        client->socket->flush();
    }
}

void TunnelBackend::closeAll()
{
    // Works on a copy, because disconnecting can lead through onClosed to readLines, which removes
    // the client from m_clients.
    const QList<Client *> clients = m_clients;
    for (Client *client : clients) {
        // Must be set before disconnecting: the disconnect may free the client at once, and
        // readLines has to see the flag to skip unread lines.
        client->closedHere = true;
        client->socket->disconnectFromServer();
    }
}

void TunnelBackend::onNewConnection()
{
    // One signal may stand for several waiting connections, so the queue is emptied.
    while (QLocalSocket *socket = m_server.nextPendingConnection()) {
        auto *client = new Client{socket, {}, false};
        m_clients.append(client);
        connect(socket, &QLocalSocket::readyRead, this, [this, client] { onReadyRead(client); });
        connect(socket, &QLocalSocket::disconnected, this, [this, client] { onClosed(client); });
        journal(QJsonObject{{QStringLiteral("event"), QStringLiteral("connected")}});
        runActions(socket, m_script.value(QStringLiteral("onConnect")).toArray());
    }
}

void TunnelBackend::onClosed(Client *client)
{
    if (!m_clients.contains(client))
        return;
    // A reply written after the client closed ends the connection while its
    // last lines (a "deactivate" after a "status") are still unread: they are
    // handled first, as the service handles what reached it.
    client->closed = true;
    // If the close arrives from inside handleLine, the readLines call already running sees the
    // flag when its loop ends; a nested call would free the client beneath it.
    if (!client->reading)
        readLines(client);
}

void TunnelBackend::onReadyRead(Client *client)
{
    if (!client->reading)
        readLines(client);
}

void TunnelBackend::readLines(Client *client)
{
    client->reading = true;
    // Takes what has arrived and leaves an unfinished line for the next call: with "a\nb\nc" in
    // the buffer, "a" and "b" are handled and "c" stays.
    client->buffer.append(client->socket->readAll());
    qsizetype end = 0;
    // The flag is tested again for each line, since handling one may run a scripted close; the
    // lines after it are then dropped.
    while (!client->closedHere && (end = client->buffer.indexOf('\n')) >= 0) {
        const QByteArray line = client->buffer.left(end).trimmed();
        client->buffer.remove(0, end + 1);
        if (!line.isEmpty())
            handleLine(client, line);
    }
    client->reading = false;
    if (!client->closed)
        return;
    m_clients.removeOne(client);
    journal(QJsonObject{{QStringLiteral("event"), QStringLiteral("closed")}});
    // This code can run inside a signal of the socket, so the socket is deleted later from the
    // event loop. The client itself goes now and must not be used after readLines returns.
    client->socket->deleteLater();
    delete client;
}

void TunnelBackend::handleLine(Client *client, const QByteArray &line)
{
    const QJsonDocument document = QJsonDocument::fromJson(line);
    if (!document.isObject()) {
        journal(QJsonObject{{QStringLiteral("event"), QStringLiteral("received")},
                            {QStringLiteral("raw"), QString::fromUtf8(line)}});
        return;
    }
    const QJsonObject message = document.object();
    journal(QJsonObject{{QStringLiteral("event"), QStringLiteral("received")},
                        {QStringLiteral("message"), withoutSecrets(message)}});
    const QString type = message.value(QStringLiteral("type")).toString();
    const QJsonObject replies = m_script.value(QStringLiteral("replies")).toObject();
    // A scripted entry replaces the default completely, even when its array is empty: the message
    // then gets no reply, and a scripted "activate" or "deactivate" does not touch the tunnel.
    if (replies.contains(type)) {
        // Counts as the first answer, so if a reload removes this entry, the next status gets the
        // full default form.
        if (type == QLatin1String("status"))
            client->statusAnswered = true;
        runActions(client->socket, replies.value(type).toArray());
        return;
    }
    defaultReply(client, type, message);
}

void TunnelBackend::defaultReply(Client *client, const QString &type, const QJsonObject &message)
{
    QLocalSocket *socket = client->socket;
    if (type == QLatin1String("status")) {
        if (!client->statusAnswered) {
            client->statusAnswered = true;
            writeLine(socket, QJsonObject{{QStringLiteral("type"), QStringLiteral("status")},
                                          {QStringLiteral("connected"), false}});
        } else {
            writeLine(socket, statusReply());
        }
    } else if (type == QLatin1String("activate")) {
        // Stored before the tunnel starts, because the handshake message and status replies read
        // from it.
        m_activation = withoutSecrets(message);
        // Without a tunnel there is no handshake to wait for, so "connected" goes out at once.
        if (!m_tunnel) {
            log(QStringLiteral("activated (scripted)"));
            m_tunnelUp = true;
            writeLine(socket, QJsonObject{{QStringLiteral("type"), QStringLiteral("connected")},
                                          {QStringLiteral("pubkey"), message.value(QStringLiteral("serverPublicKey"))}});
            return;
        }
        // The presence of either key is enough; its value is not looked at.
        if (message.contains(QStringLiteral("Jc")) || message.contains(QStringLiteral("H1"))) {
            log(QStringLiteral("TessaroWG obfuscation is not available in real mode"));
            writeLine(socket, QJsonObject{{QStringLiteral("type"), QStringLiteral("backendFailure")},
                                          {QStringLiteral("errorCode"), 0}});
            return;
        }
        QString error;
        // Blocks until the tunnel is configured or has failed. On success no reply is written
        // here: the handshake handler from setRealMode sends "connected".
        if (!m_tunnel->start(message, &error)) {
            log(QStringLiteral("activation failed: ") + error);
            writeLine(socket, QJsonObject{{QStringLiteral("type"), QStringLiteral("backendFailure")},
                                          {QStringLiteral("errorCode"), 0}});
            return;
        }
        m_tunnelUp = true;
        log(QStringLiteral("tunnel started"));
    } else if (type == QLatin1String("deactivate")) {
        if (m_tunnel)
            m_tunnel->stop();
        // Stopping a running tunnel already clears this through its stopped signal; scripted mode
        // has no such signal and needs it here.
        m_tunnelUp = false;
        log(QStringLiteral("deactivated"));
        writeLine(socket, typeOnly("disconnected"));
    } else if (type == QLatin1String("logs")) {
        writeLine(socket, QJsonObject{{QStringLiteral("type"), QStringLiteral("logs")},
                                      {QStringLiteral("logs"), m_log.join(QLatin1Char('|'))}});
    } else if (type == QLatin1String("cleanlogs")) {
        m_log.clear();
    }
}

QJsonObject TunnelBackend::statusReply() const
{
    const bool up = m_tunnelUp;
    // The counts are sent as doubles, which are exact up to 2^53 bytes.
    const double tx = m_tunnel ? double(m_tunnel->txBytes()) : 0;
    const double rx = m_tunnel ? double(m_tunnel->rxBytes()) : 0;
    return QJsonObject{
        {QStringLiteral("type"), QStringLiteral("status")},
        {QStringLiteral("serverIpv4Gateway"),
         up ? m_activation.value(QStringLiteral("serverIpv4Gateway")).toString() : QString()},
        {QStringLiteral("deviceIpv4Address"),
         up ? m_activation.value(QStringLiteral("deviceIpv4Address")).toString() : QString()},
        {QStringLiteral("txBytes"), tx},
        {QStringLiteral("rxBytes"), rx},
    };
}

void TunnelBackend::runActions(QLocalSocket *socket, const QJsonArray &actions)
{
    // Becomes null when the socket is destroyed, which can happen while a delay is pending.
    QPointer<QLocalSocket> guard(socket);
    for (qsizetype i = 0; i < actions.size(); ++i) {
        if (!guard)
            return;
        const QJsonObject action = actions.at(i).toObject();
        // For [line, delayMs 500, close] the line is written, [close] is scheduled and this call
        // ends. The remaining actions are a copy, so a reload during the wait does not change
        // them.
        if (action.contains(QStringLiteral("delayMs"))) {
            // The rest runs later, so the backend keeps reading meanwhile.
            const QJsonArray rest = QJsonArray::fromVariantList(actions.toVariantList().mid(i + 1));
            QTimer::singleShot(action.value(QStringLiteral("delayMs")).toInt(), this, [this, guard, rest] {
                if (guard)
                    runActions(guard, rest);
            });
            return;
        }
        // An action does one thing: if it has several keys, delayMs wins, then send, line and
        // close.
        if (action.contains(QStringLiteral("send"))) {
            socket->write(action.value(QStringLiteral("send")).toString().toUtf8());
            socket->flush();
        } else if (action.contains(QStringLiteral("line"))) {
            writeLine(socket, action.value(QStringLiteral("line")).toObject());
        } else if (action.value(QStringLiteral("close")).toBool()) {
            // The loop must finish before the disconnect below, which may remove the client from
            // m_clients at once.
            for (Client *client : std::as_const(m_clients)) {
                if (client->socket == socket)
                    client->closedHere = true;
            }
            socket->disconnectFromServer();
            // Actions listed after a close are dropped.
            return;
        }
    }
}

void TunnelBackend::writeLine(QLocalSocket *socket, const QJsonObject &message)
{
    // A delayed action or a handshake can come while the socket is already closing.
    if (socket->state() != QLocalSocket::ConnectedState)
        return;
    // Compact JSON contains no raw newline, so the added one marks the end of the message.
    socket->write(QJsonDocument(message).toJson(QJsonDocument::Compact) + '\n');
    socket->flush();
}

void TunnelBackend::journal(const QJsonObject &entry)
{
    if (!m_journal.isOpen())
        return;
    m_journal.write(QJsonDocument(entry).toJson(QJsonDocument::Compact) + '\n');
    // Flushed per entry, so a test reading the file alongside sees events as they happen.
    m_journal.flush();
}

void TunnelBackend::log(const QString &line)
{
    m_log.append(line);
}

} // namespace tessaro::standin
