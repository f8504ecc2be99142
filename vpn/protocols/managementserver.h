#pragma once

// The loopback TCP server that openvpn's management interface connects to
// ("--management 127.0.0.1 <port> --management-client"). It takes the first
// connection only: the listener is closed as soon as one client is accepted,
// and any further connection that was already queued is dropped. It hands
// complete lines to its owner (readyRead / readLine) and writes commands; it
// knows nothing of the management protocol itself. Used on one thread,
// driven by that thread's event loop.

#include <QAbstractSocket>
#include <QObject>
#include <QPointer>
#include <QSharedPointer>
#include <QString>

class QTcpServer;
class QTcpSocket;

class ManagementServer : public QObject
{
    Q_OBJECT

public:
    // A line longer than this without its end is handed over in pieces of
    // this size, so a peer cannot make the buffer grow without bound.
    static constexpr qint64 kMaxLineBytes = 64 * 1024;

    explicit ManagementServer(QObject *parent = nullptr);
    ~ManagementServer() override;

    // Replaces the listener by a new one on host:port; false (with a debug
    // line) when it cannot listen.
    bool start(const QString &host, unsigned int port);
    // Closes the listener; an accepted client stays connected.
    void stop();

    // The next complete line from the client, with its "\n"; empty when no
    // complete line is buffered (a partial line waits for the rest) or no
    // client is connected.
    QString readLine();
    // Writes command + "\n"; the number of bytes written, 0 when no client is
    // connected.
    qint64 writeCommand(const QString &command);

    // True while a listener is open (for tests and diagnostics).
    bool isListening() const;
    // The port the listener is bound to, 0 when none.
    unsigned int serverPort() const;

signals:
    void readyRead();
    void serverStarted();

public slots:
    void onAcceptError(QAbstractSocket::SocketError socketError);
    void onNewConnection();
    void onReadyRead();
    void onSocketDisconnected();
    void onSocketError(QAbstractSocket::SocketError socketError);

private:
    void dropConnection(QTcpSocket *socket);

    QSharedPointer<QTcpServer> m_tcpServer;
    QPointer<QTcpSocket> m_socket;
};
