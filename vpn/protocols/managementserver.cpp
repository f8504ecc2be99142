#include "vpn/protocols/managementserver.h"

#include "platform/ipc/localpeer.h"

#include <QDebug>
#include <QDir>
#include <QLocalServer>
#include <QLocalSocket>
#include <QTemporaryDir>

ManagementServer::ManagementServer(QObject *parent) : QObject(parent) {}

ManagementServer::~ManagementServer()
{
    if (m_server)
        m_server->close();
}

bool ManagementServer::start()
{
    if (m_server)
        m_server->close();
    // The client of an earlier run belongs to the listener being replaced
    // and goes with it; the new run waits for its own client.
    if (m_socket) {
        m_socket->disconnect(this);
        m_socket->abort();
        m_socket->deleteLater();
        m_socket = nullptr;
    }

    // A folder only this user may enter (QTemporaryDir makes it 0700).
    m_folder = std::make_unique<QTemporaryDir>(QDir::tempPath() + QStringLiteral("/quenvar-openvpn-XXXXXX"));
    QString error;
    if (!m_folder->isValid() || !tessaro::platform::isPrivateFolder(m_folder->path(), &error)) {
        qDebug().noquote() << QStringLiteral("Can't start management server: %1")
                                  .arg(error.isEmpty() ? m_folder->errorString() : error);
        m_socketPath.clear();
        return false;
    }
    m_socketPath = m_folder->filePath(QStringLiteral("management"));

    m_server = QSharedPointer<QLocalServer>(new QLocalServer(this), [](QLocalServer *server) { server->deleteLater(); });
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    connect(m_server.data(), &QLocalServer::newConnection, this, &ManagementServer::onNewConnection);
    if (!m_server->listen(m_socketPath)) {
        qDebug().noquote() << QStringLiteral("Can't start management server: %1").arg(m_server->errorString());
        return false;
    }
    emit serverStarted();
    return true;
}

void ManagementServer::stop()
{
    if (m_server)
        m_server->close();
}

bool ManagementServer::isListening() const
{
    return m_server && m_server->isListening();
}

QString ManagementServer::readLine()
{
    if (!m_socket || !m_socket->isOpen()) {
        qDebug() << "Socket is not opened";
        return QString();
    }
    // Only whole lines are handed over: a stream may cut a line anywhere, and
    // a piece of a line would read as a different line.
    if (!m_socket->canReadLine() && m_socket->bytesAvailable() < kMaxLineBytes)
        return QString();
    return QString::fromUtf8(m_socket->readLine(kMaxLineBytes + 1));
}

qint64 ManagementServer::writeCommand(const QString &command)
{
    if (!m_socket || !m_socket->isOpen())
        return 0;
    const qint64 written = m_socket->write((command + QLatin1Char('\n')).toUtf8());
    m_socket->flush();
    return qMax<qint64>(written, 0);
}

void ManagementServer::onNewConnection()
{
    if (!m_server)
        return;
    while (QLocalSocket *socket = m_server->nextPendingConnection()) {
        if (m_socket) {
            dropConnection(socket);
            continue;
        }
        // openvpn runs under the service: a process of any other account
        // must not steer the tunnel or feed it addresses.
        const std::optional<tessaro::platform::LocalPeer> peer =
            tessaro::platform::localPeer(socket->socketDescriptor());
        if (!peer || !tessaro::platform::isServiceAccount(peer->uid)) {
            qDebug().noquote() << QStringLiteral("Refused a management connection of uid %1")
                                      .arg(peer ? QString::number(peer->uid) : QStringLiteral("unknown"));
            emit callerRefused(peer ? peer->uid : ~0u, peer ? peer->pid : 0);
            dropConnection(socket);
            continue;
        }
        qDebug() << "New incoming connection";
        m_socket = socket;
        // One client only: no other can connect once the listener is closed.
        m_server->close();
        connect(socket, &QLocalSocket::disconnected, this, &ManagementServer::onSocketDisconnected);
        connect(socket, &QLocalSocket::readyRead, this, &ManagementServer::readyRead);
    }
}

void ManagementServer::dropConnection(QLocalSocket *socket)
{
    if (!socket)
        return;
    qDebug() << "Dropped a further management connection";
    socket->abort();
    socket->deleteLater();
}

void ManagementServer::onSocketDisconnected()
{
    if (m_socket) {
        m_socket->deleteLater();
        m_socket = nullptr;
    }
}
