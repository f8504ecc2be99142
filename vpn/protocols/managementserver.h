#pragma once

// The server that openvpn's management interface connects to
// ("--management <socket> unix --management-client"). It listens on a local
// socket in a folder of its own that only this user may enter (the service,
// which runs openvpn, may enter any), and it takes a client only when the
// system says that the process at the other end runs as the service's
// account; any other caller is cut off and the listener stays open for
// openvpn. The first accepted client is the only one: the listener is then
// closed and any further connection that was already queued is dropped. It
// hands complete lines to its owner (readyRead / readLine) and writes
// commands; it knows nothing of the management protocol itself. Used on one
// thread, driven by that thread's event loop.

#include <QObject>
#include <QPointer>
#include <QSharedPointer>
#include <QString>

#include <memory>

class QLocalServer;
class QLocalSocket;
class QTemporaryDir;

class ManagementServer : public QObject
{
    Q_OBJECT

public:
    // A line longer than this without its end is handed over in pieces of
    // this size, so a peer cannot make the buffer grow without bound.
    static constexpr qint64 kMaxLineBytes = 64 * 1024;

    explicit ManagementServer(QObject *parent = nullptr);
    ~ManagementServer() override;

    // Replaces the listener by a new one on a fresh socket in a new private
    // folder; false (with a debug line) when it cannot listen.
    bool start();
    // Closes the listener; an accepted client stays connected.
    void stop();

    // The socket of the current listener (for openvpn's command line); empty
    // before the first start.
    QString socketPath() const { return m_socketPath; }

    // The next complete line from the client, with its "\n"; empty when no
    // complete line is buffered (a partial line waits for the rest) or no
    // client is connected.
    QString readLine();
    // Writes command + "\n"; the number of bytes written, 0 when no client is
    // connected.
    qint64 writeCommand(const QString &command);

    // True while a listener is open (for tests and diagnostics).
    bool isListening() const;

signals:
    void readyRead();
    void serverStarted();
    // A caller that does not run as the service's account was cut off.
    void callerRefused(unsigned int uid, qint64 pid);

private:
    void onNewConnection();
    void onSocketDisconnected();
    void dropConnection(QLocalSocket *socket);

    std::unique_ptr<QTemporaryDir> m_folder;
    QString m_socketPath;
    QSharedPointer<QLocalServer> m_server;
    QPointer<QLocalSocket> m_socket;
};
