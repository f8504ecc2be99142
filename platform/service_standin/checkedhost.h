#pragma once

// Hosts remote objects on one local socket in the service's folder
// (platform/ipc/localpeer.h) and lets only callers of the stand-in's own user
// in: the socket's peer is asked for before the remote-objects framework sees
// the connection, and any other caller is cut off unanswered.

#include <QLocalServer>
#include <QObject>
#include <QRemoteObjectHost>
#include <QString>

#include <functional>

namespace tessaro::standin {

class CheckedHost : public QObject
{
    Q_OBJECT

public:
    explicit CheckedHost(const QString &socketName, QObject *parent = nullptr);
    ~CheckedHost() override;

    // Listens on the socket (replacing a stale one); false with the reason.
    bool listen(QString *error);
    bool enableRemoting(QObject *source);
    void disableRemoting(QObject *source);
    QString socketPath() const;

    // Called with the uid and process id of each caller that is cut off.
    std::function<void(unsigned int uid, qint64 pid)> onRefused;

private:
    void acceptPending();

    QString m_socketName;
    // Declared before the host: the accepted sockets, its children, outlive it.
    QLocalServer m_server;
    QRemoteObjectHost m_host;
};

} // namespace tessaro::standin
