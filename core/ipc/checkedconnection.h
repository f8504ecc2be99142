#pragma once

// The client's end of a connection to one of the privileged service's local
// sockets, as a channel of the remote-objects framework (URL scheme
// "quenvar-local:" followed by the socket name). Before anything passes, the
// socket's folder must be private to this user and the service
// (platform/ipc/localpeer.h) and the process at the other end must run as the
// service's account; a socket held by anyone else is closed unused, and the
// framework tries again later as it does when no service answers.

#include <QtRemoteObjects/qconnectionfactories.h>

#include <QLocalSocket>
#include <QString>
#include <QUrl>

namespace tessaro::ipc {

class CheckedClientIo : public QtROClientIoDevice
{
    Q_OBJECT

public:
    explicit CheckedClientIo(QObject *parent = nullptr);
    ~CheckedClientIo() override;

    // Makes the scheme known to the framework (once per process).
    static void registerScheme();
    // The node URL of a socket name of the service.
    static QUrl nodeUrl(const QString &socketName);

    void connectToServer() override;
    bool isOpen() const override;
    QIODevice *connection() const override;
    void write(const QByteArray &data) override;
    void write(const QByteArray &data, qint64 size) override;

protected:
    void doClose() override;
    void doDisconnectFromServer() override;

private:
    void onStateChanged(QLocalSocket::LocalSocketState state);
    void onConnected();
    void onError(QLocalSocket::LocalSocketError error);
    // True when the connected peer runs as the service's account.
    bool peerIsService();
    // Closes the socket unused and lets the framework try again later.
    void refuse(const QString &reason);
    void logRefusal(const QString &reason);

    QLocalSocket *m_socket;
    bool m_checked = false;
    QString m_lastRefusal;
};

} // namespace tessaro::ipc
