#include "platform/service_standin/checkedhost.h"

#include "platform/ipc/localpeer.h"

#include <QDir>
#include <QLocalSocket>
#include <QUrl>

namespace tessaro::standin {

CheckedHost::CheckedHost(const QString &socketName, QObject *parent) : QObject(parent), m_socketName(socketName)
{
    // The framework listens on nothing itself: every connection comes from
    // acceptPending once its caller is known.
    m_host.setHostUrl(QUrl(QStringLiteral("quenvar-checked:") + socketName),
                      QRemoteObjectHost::AllowExternalRegistration);
    connect(&m_server, &QLocalServer::newConnection, this, &CheckedHost::acceptPending);
}

CheckedHost::~CheckedHost()
{
    if (!m_server.isListening())
        return;
    m_server.close();
    // The folder goes with the last socket in it.
    QDir().rmdir(platform::serviceSocketFolder());
}

QString CheckedHost::socketPath() const
{
    return platform::serviceSocketPath(m_socketName);
}

bool CheckedHost::listen(QString *error)
{
    if (!platform::preparePrivateFolder(platform::serviceSocketFolder(), error))
        return false;
    QLocalServer::removeServer(socketPath()); // a stale socket of an earlier run
    m_server.setSocketOptions(QLocalServer::UserAccessOption);
    if (!m_server.listen(socketPath())) {
        if (error)
            *error = m_server.errorString();
        return false;
    }
    return true;
}

bool CheckedHost::enableRemoting(QObject *source)
{
    return m_host.enableRemoting(source);
}

void CheckedHost::disableRemoting(QObject *source)
{
    m_host.disableRemoting(source);
}

void CheckedHost::acceptPending()
{
    while (QLocalSocket *socket = m_server.nextPendingConnection()) {
        const std::optional<platform::LocalPeer> peer = platform::localPeer(socket->socketDescriptor());
        if (!peer || peer->uid != platform::currentUid()) {
            if (onRefused)
                onRefused(peer ? peer->uid : ~0u, peer ? peer->pid : 0);
            socket->abort();
            socket->deleteLater();
            continue;
        }
        // The host keeps writing to a connection until the device closes: a
        // socket whose peer left is closed, so that the host lets it go, and
        // stays (a child of the server) until the host itself is gone.
        connect(socket, &QLocalSocket::disconnected, socket, [socket] { socket->close(); });
        m_host.addHostSideConnection(socket);
    }
}

} // namespace tessaro::standin
