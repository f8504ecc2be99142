#pragma once

// The pipe between the client and the service's WireGuard tunnel backend.
// Windows names it "\\.\pipe\tessarovpn"; here it is a local socket named
// "tessarovpn" in the service's runtime folder, which only its owner may
// enter. The client checks who listens on it before it hands over a private
// key: the socket's folder must be owner-only and owned by root or by the
// client's own user, and the process at the other end (SO_PEERCRED) must run
// as root or as that user.

#include <QString>
#include <QtGlobal>

namespace tessaro::platform {

// "<runtime folder of the user>/Quenvar-service".
QString tunnelPipeFolder();
// The full socket path: tunnelPipeFolder() + "/tessarovpn".
QString tunnelPipeName();

// Service side: creates the pipe's folder when missing and makes it
// owner-only. False with a reason when the folder cannot be made or belongs
// to another user.
bool prepareTunnelPipeFolder(const QString &folder, QString *error);

// Client side: whether the peer of a connected local socket (its descriptor)
// may receive secrets, for a socket at socketPath. False with a reason
// otherwise.
bool isTrustedTunnelPeer(qintptr socketDescriptor, const QString &socketPath, QString *reason);

} // namespace tessaro::platform
