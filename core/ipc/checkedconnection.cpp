/*
 * Gates a local socket for Qt Remote Objects: bytes pass in either direction only after the
 * socket's folder and the process at the far end have been checked. connectToServer checks the
 * folder, then the queued onConnected checks the peer and sets m_checked, the flag that the read
 * signal and both write methods consult. A failed check leaves the flag false and emits
 * shouldReconnect, so the framework's next attempt starts the sequence again.
 */
#include "core/ipc/checkedconnection.h"

#include "core/logging/logger.h"
#include "platform/ipc/localpeer.h"

#include <QFileInfo>
#include <QMetaObject>

#include <mutex>

namespace tessaro::ipc {

namespace {

const Logger logger(QStringLiteral("IpcClient"));
const QString kScheme = QStringLiteral("quenvar-local");

} // namespace

CheckedClientIo::CheckedClientIo(QObject *parent) : QtROClientIoDevice(parent), m_socket(new QLocalSocket(this))
{
    connect(m_socket, &QLocalSocket::readyRead, this, [this] {
        if (m_checked)
            emit readyRead();
    });
    connect(m_socket, &QLocalSocket::errorOccurred, this, &CheckedClientIo::onError);
    connect(m_socket, &QLocalSocket::stateChanged, this, &CheckedClientIo::onStateChanged);
    // Checked once the socket has settled: the signal comes from inside
    // connectToServer, where the socket must not be closed.
    connect(m_socket, &QLocalSocket::connected, this, &CheckedClientIo::onConnected, Qt::QueuedConnection);
}

CheckedClientIo::~CheckedClientIo()
{
    close();
}

void CheckedClientIo::registerScheme()
{
    static std::once_flag once;
    std::call_once(once, [] { qRegisterRemoteObjectsClient<CheckedClientIo>(kScheme); });
}

QUrl CheckedClientIo::nodeUrl(const QString &socketName)
{
    return QUrl(kScheme + QLatin1Char(':') + socketName, QUrl::TolerantMode);
}

void CheckedClientIo::connectToServer()
{
    if (isOpen())
        return;
    m_checked = false;
    const QString folder = platform::serviceSocketFolder();
    QString error;
    if (!platform::isPrivateFolder(folder, &error)) {
        const QFileInfo info(folder);
        // A missing folder only means that no service runs yet.
        if (info.exists() || info.isSymLink())
            logRefusal(error);
        // Queued, so that the framework hears of the failure after this call has returned and not
        // from inside it.
        QMetaObject::invokeMethod(this, [this] { emit shouldReconnect(this); }, Qt::QueuedConnection);
        return;
    }
    m_socket->connectToServer(platform::serviceSocketPath(url().path()));
}

bool CheckedClientIo::isOpen() const
{
    // Connecting counts as open, so a repeated connectToServer during a pending attempt returns
    // early and leaves the attempt and m_checked alone.
    return !isClosing() &&
           (m_socket->state() == QLocalSocket::ConnectedState || m_socket->state() == QLocalSocket::ConnectingState);
}

QIODevice *CheckedClientIo::connection() const
{
    return m_socket;
}

void CheckedClientIo::write(const QByteArray &data)
{
    // Before the check the data is dropped without an error, not kept for later.
    if (m_checked)
        QtROClientIoDevice::write(data);
}

void CheckedClientIo::write(const QByteArray &data, qint64 size)
{
    if (m_checked)
        QtROClientIoDevice::write(data, size);
}

void CheckedClientIo::doClose()
{
    if (isOpen()) {
        connect(m_socket, &QLocalSocket::disconnected, this, &QObject::deleteLater);
        m_socket->disconnectFromServer();
    } else {
        deleteLater();
    }
}

void CheckedClientIo::doDisconnectFromServer()
{
    m_checked = false;
    m_socket->disconnectFromServer();
}

// An unknown owner counts as a refusal, the same as a wrong one. A false result has side effects:
// refuse has already dropped the socket and asked for a retry, so the caller just returns.
bool CheckedClientIo::peerIsService()
{
    const std::optional<platform::LocalPeer> peer = platform::localPeer(m_socket->socketDescriptor());
    if (!peer) {
        refuse(QStringLiteral("cannot tell who holds %1").arg(url().path()));
        return false;
    }
    if (!platform::isServiceAccount(peer->uid)) {
        refuse(QStringLiteral("%1 is held by another user (uid %2, process %3)")
                   .arg(url().path())
                   .arg(peer->uid)
                   .arg(peer->pid));
        return false;
    }
    return true;
}

void CheckedClientIo::refuse(const QString &reason)
{
    logRefusal(reason);
    m_checked = false;
    m_socket->abort();
    QMetaObject::invokeMethod(this, [this] { emit shouldReconnect(this); }, Qt::QueuedConnection);
}

void CheckedClientIo::logRefusal(const QString &reason)
{
    // The framework keeps trying: one line per reason, not per try.
    if (reason == m_lastRefusal)
        return;
    m_lastRefusal = reason;
    logger.error() << "Refused the service's socket:" << reason;
}

void CheckedClientIo::onStateChanged(QLocalSocket::LocalSocketState state)
{
    // The socket is closing though close() was not called on this channel, so the rest is dropped
    // at once and a new connection asked for.
    if (state == QLocalSocket::ClosingState && !isClosing()) {
        m_checked = false;
        m_socket->abort();
        emit shouldReconnect(this);
    }
}

void CheckedClientIo::onConnected()
{
    // The call is queued, so the socket may have dropped in the meantime. peerIsService comes last
    // because it aborts the socket on failure, which must not happen to a connection already
    // checked.
    if (m_checked || m_socket->state() != QLocalSocket::ConnectedState || !peerIsService())
        return;
    m_checked = true;
    // After a success the same refusal counts as news again and is logged.
    m_lastRefusal.clear();
    initializeDataStream();
    // Bytes that came in before the check had their signal suppressed; without this one they would
    // wait until more data arrived.
    if (m_socket->bytesAvailable() > 0)
        emit readyRead();
}

void CheckedClientIo::onError(QLocalSocket::LocalSocketError error)
{
    switch (error) {
    case QLocalSocket::ServerNotFoundError:
    case QLocalSocket::UnknownSocketError:
    case QLocalSocket::PeerClosedError:
    case QLocalSocket::ConnectionError:
    case QLocalSocket::ConnectionRefusedError:
        // No service there (yet): the framework tries again later.
        emit shouldReconnect(this);
        break;
    default:
        break;
    }
}

} // namespace tessaro::ipc
