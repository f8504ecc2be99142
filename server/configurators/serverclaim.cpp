#include "server/configurators/serverclaim.h"

#include <QDeadlineTimer>
#include <QHash>
#include <QMutex>
#include <QMutexLocker>
#include <QThread>
#include <QWaitCondition>

namespace {

struct Claims
{
    QMutex mutex;
    QWaitCondition released;
    QHash<QString, Qt::HANDLE> owners;
};

Claims &claims()
{
    static Claims instance;
    return instance;
}

} // namespace

QString ServerClaim::keyFor(const tessaro::ServerCredentials &credentials, tessaro::DockerContainer container)
{
    return QStringLiteral("%1:%2/%3")
        .arg(credentials.hostName.trimmed().toLower())
        .arg(credentials.port)
        .arg(tessaro::ContainerProps::containerToString(container));
}

std::unique_ptr<ServerClaim> ServerClaim::acquire(const tessaro::ServerCredentials &credentials,
                                                  tessaro::DockerContainer container, int waitMs)
{
    const QString key = keyFor(credentials, container);
    Claims &all = claims();
    QMutexLocker locker(&all.mutex);
    const QDeadlineTimer deadline(waitMs);
    while (all.owners.contains(key)) {
        if (all.owners.value(key) == QThread::currentThreadId())
            return nullptr;
        if (!all.released.wait(&all.mutex, deadline))
            return nullptr;
    }
    all.owners.insert(key, QThread::currentThreadId());
    return std::unique_ptr<ServerClaim>(new ServerClaim(key));
}

ServerClaim::ServerClaim(QString key)
    : m_key(std::move(key))
{
}

ServerClaim::~ServerClaim()
{
    Claims &all = claims();
    QMutexLocker locker(&all.mutex);
    all.owners.remove(m_key);
    all.released.wakeAll();
}
