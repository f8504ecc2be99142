#include "platform/ipc/tunnelpipe.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tessaro::platform {

namespace {

const QString kFolderName = QStringLiteral("Quenvar-service");
const QString kPipeName = QStringLiteral("tessarovpn");

bool isRootOrSelf(uid_t uid)
{
    return uid == 0 || uid == ::geteuid();
}

void setReason(QString *reason, const QString &text)
{
    if (reason)
        *reason = text;
}

// The folder holding the socket is owned by root or by us and lets nobody
// else in, so no other user can have put a socket of their own there.
bool isOwnerOnlyFolder(const QString &folder, QString *reason)
{
    struct stat info = {};
    if (::stat(QFile::encodeName(folder).constData(), &info) != 0 || !S_ISDIR(info.st_mode)) {
        setReason(reason, QStringLiteral("the pipe folder %1 is missing").arg(folder));
        return false;
    }
    if (!isRootOrSelf(info.st_uid)) {
        setReason(reason, QStringLiteral("the pipe folder %1 belongs to user %2").arg(folder).arg(info.st_uid));
        return false;
    }
    if ((info.st_mode & (S_IRWXG | S_IRWXO)) != 0) {
        setReason(reason, QStringLiteral("the pipe folder %1 is open to other users").arg(folder));
        return false;
    }
    return true;
}

} // namespace

QString tunnelPipeFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation) + QLatin1Char('/') + kFolderName;
}

QString tunnelPipeName()
{
    return tunnelPipeFolder() + QLatin1Char('/') + kPipeName;
}

bool prepareTunnelPipeFolder(const QString &folder, QString *error)
{
    if (!QDir().mkpath(folder)) {
        setReason(error, QStringLiteral("cannot create %1").arg(folder));
        return false;
    }
    const QByteArray path = QFile::encodeName(folder);
    struct stat info = {};
    if (::stat(path.constData(), &info) != 0 || info.st_uid != ::geteuid()) {
        setReason(error, QStringLiteral("%1 belongs to another user").arg(folder));
        return false;
    }
    if (::chmod(path.constData(), S_IRWXU) != 0) {
        setReason(error, QStringLiteral("cannot make %1 owner-only").arg(folder));
        return false;
    }
    return true;
}

bool isTrustedTunnelPeer(qintptr socketDescriptor, const QString &socketPath, QString *reason)
{
    if (!isOwnerOnlyFolder(QFileInfo(socketPath).absolutePath(), reason))
        return false;

    struct ucred credentials = {};
    socklen_t length = sizeof(credentials);
    if (socketDescriptor < 0 ||
        ::getsockopt(int(socketDescriptor), SOL_SOCKET, SO_PEERCRED, &credentials, &length) != 0) {
        setReason(reason, QStringLiteral("the peer's credentials cannot be read"));
        return false;
    }
    if (!isRootOrSelf(credentials.uid)) {
        setReason(reason, QStringLiteral("the peer runs as user %1").arg(credentials.uid));
        return false;
    }
    return true;
}

} // namespace tessaro::platform
