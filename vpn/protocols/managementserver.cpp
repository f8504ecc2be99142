#include "vpn/protocols/managementserver.h"

#include <QDebug>
#include <QHostAddress>
#include <QTcpServer>
#include <QTcpSocket>

ManagementServer::ManagementServer(QObject *parent) : QObject(parent) {}

ManagementServer::~ManagementServer() = default;

bool ManagementServer::start(const QString &host, unsigned int port)
{
    if (m_tcpServer)
        m_tcpServer->close();
    // The client of an earlier run belongs to the listener being replaced
    // and goes with it; the new run waits for its own client.
    if (m_socket) {
        m_socket->disconnect(this);
        m_socket->disconnectFromHost();
        m_socket->deleteLater();
        m_socket = nullptr;
    }

    m_tcpServer = QSharedPointer<QTcpServer>(new QTcpServer(this), [](QTcpServer *server) { server->deleteLater(); });
    m_tcpServer->setMaxPendingConnections(1);
    connect(m_tcpServer.data(), &QTcpServer::acceptError, this, &ManagementServer::onAcceptError);
    connect(m_tcpServer.data(), &QTcpServer::newConnection, this, &ManagementServer::onNewConnection);

    // The management interface controls openvpn: it is offered on the
    // loopback address only. An address text that does not parse would make
    // the server listen on every interface, so it is refused as well.
    const QHostAddress address(host);
    if (address.isNull() || !address.isLoopback() || port > 65535) {
        qDebug().noquote() << QStringLiteral("Can't start TCP server, %1,%2")
                                  .arg(int(QAbstractSocket::UnsupportedSocketOperationError))
                                  .arg(QStringLiteral("not a loopback address and port: %1 %2").arg(host).arg(port));
        return false;
    }
    if (!m_tcpServer->listen(address, quint16(port))) {
        qDebug().noquote() << QStringLiteral("Can't start TCP server, %1,%2")
                                  .arg(int(m_tcpServer->serverError()))
                                  .arg(m_tcpServer->errorString());
        return false;
    }
    emit serverStarted();
    return true;
}

void ManagementServer::stop()
{
    if (m_tcpServer)
        m_tcpServer->close();
}

bool ManagementServer::isListening() const
{
    return m_tcpServer && m_tcpServer->isListening();
}

unsigned int ManagementServer::serverPort() const
{
    return isListening() ? m_tcpServer->serverPort() : 0;
}

QString ManagementServer::readLine()
{
    if (!m_socket || !m_socket->isOpen()) {
        qDebug() << "Socket is not opened";
        return QString();
    }
    // Only whole lines are handed over: TCP may cut a line anywhere, and a
    // piece of a line would read as a different line.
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
    if (!m_tcpServer)
        return;
    qDebug() << "New incoming connection";
    QTcpSocket *socket = m_tcpServer->nextPendingConnection();
    // One client only: no other can connect once the listener is closed, and
    // one that was already queued is dropped.
    m_tcpServer->close();
    if (socket && !m_socket) {
        m_socket = socket;
        connect(socket, &QTcpSocket::disconnected, this, &ManagementServer::onSocketDisconnected);
        connect(socket, &QTcpSocket::errorOccurred, this, &ManagementServer::onSocketError);
        connect(socket, &QTcpSocket::readyRead, this, &ManagementServer::onReadyRead);
    } else if (socket) {
        dropConnection(socket);
    }
    while (m_tcpServer->hasPendingConnections())
        dropConnection(m_tcpServer->nextPendingConnection());
}

void ManagementServer::dropConnection(QTcpSocket *socket)
{
    if (!socket)
        return;
    qDebug() << "Dropped a further management connection";
    socket->abort();
    socket->deleteLater();
}

void ManagementServer::onReadyRead()
{
    emit readyRead();
}

void ManagementServer::onSocketDisconnected()
{
    if (m_socket)
        m_socket->deleteLater();
}

void ManagementServer::onSocketError(QAbstractSocket::SocketError socketError)
{
    Q_UNUSED(socketError)
    if (m_socket)
        qDebug().noquote() << QStringLiteral("Management server error: %1").arg(m_socket->errorString());
}

void ManagementServer::onAcceptError(QAbstractSocket::SocketError socketError)
{
    qDebug().noquote() << QStringLiteral("Accept error: %1").arg(int(socketError));
}
