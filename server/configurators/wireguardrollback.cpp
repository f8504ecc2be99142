#include "server/configurators/wireguardrollback.h"

#include "core/logging/logger.h"
#include "server/configurators/serverclaim.h"
#include "server/configurators/wireguardfiles.h"
#include "server/scripts/scriptvars.h"
#include "server/ssh/sshsession.h"
#include "server/users/clientstable.h"

#include <QHash>
#include <QMutex>
#include <QMutexLocker>

#include <optional>

namespace tessaro::wireguard {

namespace {

const Logger logger(QStringLiteral("WireguardRollback"));

struct Pending
{
    ConfigChange change;
    bool resync = false;
};

// The changes that could not be put back yet, per server and container.
class PendingChanges
{
public:
    static PendingChanges &instance()
    {
        static PendingChanges changes;
        return changes;
    }

    void keep(const QString &key, const Pending &pending)
    {
        const QMutexLocker locker(&m_mutex);
        m_changes.insert(key, pending);
    }

    std::optional<Pending> find(const QString &key) const
    {
        const QMutexLocker locker(&m_mutex);
        const auto it = m_changes.constFind(key);
        if (it == m_changes.cend())
            return std::nullopt;
        return *it;
    }

    void forget(const QString &key)
    {
        const QMutexLocker locker(&m_mutex);
        m_changes.remove(key);
    }

private:
    mutable QMutex m_mutex;
    QHash<QString, Pending> m_changes;
};

// Errors after which the connection is not to be used again.
bool connectionGone(ErrorCode error)
{
    return error == ErrorCode::SshConnectionLostError || error == ErrorCode::SshTimeoutError ||
           error == ErrorCode::SshInternalError;
}

// Writes the bytes as the whole file (removes it when it did not exist and
// nothing is to be kept).
ErrorCode writeBack(SshSession &session, const ServerCredentials &credentials, DockerContainer container,
                    const QString &path, const QByteArray &bytes, bool existed)
{
    const clients::ServerContainer target{session, credentials, container};
    if (!existed && bytes.isEmpty())
        return clients::runHostCommand(
            target, QStringLiteral("sudo docker exec -i $CONTAINER_NAME rm -f %1").arg(shellQuoted(path)));
    const QString text = QString::fromUtf8(bytes);
    if (text.toUtf8() != bytes) {
        // The text copy would not give the same bytes back.
        logger.error() << "The server config is not UTF-8 text and is not written back";
        return ErrorCode::InternalError;
    }
    return session.uploadTextFileToContainer(container, credentials, text, path, libssh::ScpOverwriteMode::Replace);
}

// The running interface takes the file again; its result only goes to the
// log (an interface that is not up loads the file when it starts).
void resyncInterface(SshSession &session, const ServerCredentials &credentials, DockerContainer container)
{
    if (!isWireGuardKind(container))
        return;
    const clients::ServerContainer target{session, credentials, container};
    if (clients::runHostCommand(target, syncConfCommand(container)) != ErrorCode::NoError)
        logger.warning() << "The restored server config was not applied to the running interface";
}

ErrorCode putBack(SshSession &session, const ServerCredentials &credentials, DockerContainer container,
                  const ConfigChange &change, bool resync)
{
    const ErrorCode written = writeBack(session, credentials, container, change.path, change.before, change.existed);
    if (written == ErrorCode::NoError && resync)
        resyncInterface(session, credentials, container);
    return written;
}

} // namespace

bool rollBack(SshSession *session, bool reconnect, const ServerCredentials &credentials, DockerContainer container,
              const ConfigChange &change, bool resync)
{
    ErrorCode result = ErrorCode::SshConnectionLostError;
    if (session && !reconnect)
        result = putBack(*session, credentials, container, change, resync);
    if (connectionGone(result)) {
        // A new connection, where the add's own was lost.
        SshSession fresh;
        result = putBack(fresh, credentials, container, change, resync);
    }
    if (result == ErrorCode::NoError) {
        logger.info() << "The server config is back as it was before the failed add";
        return true;
    }
    logger.error() << "The server config could not be put back now (error" << int(result)
                   << "); it is put back at the next operation on the container";
    keepForLater(credentials, container, change, resync);
    return false;
}

void keepForLater(const ServerCredentials &credentials, DockerContainer container, const ConfigChange &change,
                  bool resync)
{
    PendingChanges::instance().keep(ServerClaim::keyFor(credentials, container), Pending{change, resync});
}

ErrorCode restorePending(SshSession &session, const ServerCredentials &credentials, DockerContainer container)
{
    const QString key = ServerClaim::keyFor(credentials, container);
    const std::optional<Pending> pending = PendingChanges::instance().find(key);
    if (!pending)
        return ErrorCode::NoError;
    const ConfigChange &change = pending->change;

    QByteArray current;
    bool absent = false;
    const ErrorCode read = clients::readContainerFile({session, credentials, container}, change.path, current, absent);
    if (read != ErrorCode::NoError) {
        logger.error() << "The server config to put back could not be read";
        return read;
    }
    // Only the appended bytes go, at the place they were written; what came
    // after them stays. A file changed otherwise since is left as it is.
    const QByteArray written = change.before + change.appended;
    if (absent || !current.startsWith(written)) {
        logger.warning() << "The server config no longer holds the failed add; it is left as it is";
        PendingChanges::instance().forget(key);
        return ErrorCode::NoError;
    }
    ConfigChange restored = change;
    restored.before = change.before + current.mid(written.size());
    const ErrorCode result = putBack(session, credentials, container, restored, pending->resync);
    if (result != ErrorCode::NoError) {
        logger.error() << "The server config could not be put back (error" << int(result) << ")";
        return result;
    }
    logger.info() << "The server config is back as it was before the failed add";
    PendingChanges::instance().forget(key);
    return ErrorCode::NoError;
}

} // namespace tessaro::wireguard
