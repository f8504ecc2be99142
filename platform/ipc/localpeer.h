#pragma once

// Who is at the other end of a local socket, and whether a folder of local
// sockets is private. The privileged service and its client meet on local
// sockets in a folder that only the user and the service may enter, and each
// side asks the operating system who the other is before it trusts a
// connection (SO_PEERCRED on Linux). A Windows implementation would check the
// named pipe's owner and client process token here instead.

#include <QString>

#include <optional>

namespace tessaro::platform {

struct LocalPeer
{
    unsigned int uid = 0;
    qint64 pid = 0;
};

// The process that holds the other end of the connected local socket fd;
// nothing when the system cannot tell.
std::optional<LocalPeer> localPeer(qintptr socketDescriptor);

// This process's user id.
unsigned int currentUid();

// Accounts the service may run as: the system account (root) or, for the
// stand-in, this user's own.
bool isServiceAccount(unsigned int uid);

// The folder that holds the service's local sockets for this user,
// "quenvar-service-<uid>", in a folder no other user may write to: the
// temporary folder when it is this user's own, else the user's runtime
// folder, else /run for the system account, else (".quenvar-service-<uid>")
// the home folder.
QString serviceSocketFolder();
// The path of a socket name in that folder.
QString serviceSocketPath(const QString &socketName);

// True when path is a real folder (not a link) that belongs to this user or
// to the system account and that no other user may enter, list or write;
// otherwise false with the reason in error.
bool isPrivateFolder(const QString &path, QString *error = nullptr);

// Makes path an owner-only folder of this user (0700), or checks that an
// existing one is private. False with the reason when it is not.
bool preparePrivateFolder(const QString &path, QString *error = nullptr);

} // namespace tessaro::platform
