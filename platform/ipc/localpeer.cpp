#include "platform/ipc/localpeer.h"

#include <QDir>
#include <QFile>

#include <cerrno>
#include <cstring>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tessaro::platform {

std::optional<LocalPeer> localPeer(qintptr socketDescriptor)
{
    if (socketDescriptor < 0)
        return std::nullopt;
    struct ucred credentials = {};
    socklen_t length = sizeof credentials;
    if (::getsockopt(int(socketDescriptor), SOL_SOCKET, SO_PEERCRED, &credentials, &length) != 0 ||
        length != sizeof credentials)
        return std::nullopt;
    return LocalPeer{static_cast<unsigned int>(credentials.uid), static_cast<qint64>(credentials.pid)};
}

unsigned int currentUid()
{
    return static_cast<unsigned int>(::geteuid());
}

bool isServiceAccount(unsigned int uid)
{
    return uid == 0 || uid == currentUid();
}

namespace {

// True for a real folder of this user that no other user may write to: a
// name in it cannot be taken by anyone else first.
bool isClosedToOthers(const QString &path)
{
    struct stat info = {};
    if (path.isEmpty() || ::lstat(QFile::encodeName(path).constData(), &info) != 0)
        return false;
    return S_ISDIR(info.st_mode) && static_cast<unsigned int>(info.st_uid) == currentUid() &&
           (info.st_mode & (S_IWGRP | S_IWOTH)) == 0;
}

} // namespace

QString serviceSocketFolder()
{
    const QString name = QStringLiteral("quenvar-service-%1").arg(currentUid());
    // A shared temporary folder (/tmp) would let another user take the
    // predictable name first and keep the service from starting.
    const QString temp = QDir::tempPath();
    if (isClosedToOthers(temp))
        return temp + QLatin1Char('/') + name;
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (isClosedToOthers(runtime))
        return runtime + QLatin1Char('/') + name;
    if (currentUid() == 0)
        return QStringLiteral("/run/") + name;
    return QDir::homePath() + QStringLiteral("/.") + name;
}

QString serviceSocketPath(const QString &socketName)
{
    return serviceSocketFolder() + QLatin1Char('/') + socketName;
}

bool isPrivateFolder(const QString &path, QString *error)
{
    auto fail = [error](const QString &reason) {
        if (error)
            *error = reason;
        return false;
    };
    struct stat info = {};
    if (::lstat(QFile::encodeName(path).constData(), &info) != 0)
        return fail(QStringLiteral("%1: %2").arg(path, QString::fromLocal8Bit(std::strerror(errno))));
    if (!S_ISDIR(info.st_mode))
        return fail(QStringLiteral("%1 is not a folder").arg(path));
    const unsigned int owner = static_cast<unsigned int>(info.st_uid);
    if (owner == currentUid()) {
        if ((info.st_mode & 077) != 0)
            return fail(QStringLiteral("%1 is open to other users").arg(path));
    } else if (owner == 0) {
        // A folder of the service: its group may be the user's, others stay out.
        if ((info.st_mode & 007) != 0 || (info.st_mode & 020) != 0)
            return fail(QStringLiteral("%1 is open to other users").arg(path));
    } else {
        return fail(QStringLiteral("%1 belongs to another user (uid %2)").arg(path).arg(owner));
    }
    return true;
}

bool preparePrivateFolder(const QString &path, QString *error)
{
    const QByteArray encoded = QFile::encodeName(path);
    if (::mkdir(encoded.constData(), 0700) != 0 && errno != EEXIST) {
        if (error)
            *error = QStringLiteral("%1: %2").arg(path, QString::fromLocal8Bit(std::strerror(errno)));
        return false;
    }
    return isPrivateFolder(path, error);
}

} // namespace tessaro::platform
