#pragma once

// The containers of the sshd kit's stand-in docker as a test prepares them:
// a running container of a name, files written into it as the image or an
// earlier command would have left them, and the easy-rsa database of an
// OpenVPN container with the server's certificate and two clients.

#include "tests/support/sshserverkit.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace tessaro::test {

// Removes a container of that name and runs a new one of a small image;
// false (with the reason in error) when it did not start.
bool startKitContainer(const SshServerKit &kit, const QString &name, const QStringList &runOptions = {},
                       QString *error = nullptr);

// The run options of an OpenVPN container: easy-rsa on the PATH, never asking.
QStringList openVpnContainerOptions();

// Writes the file (owned by the server's login account, its folders too); a
// null content removes it. False when it could not be written.
bool putKitContainerFile(const SshServerKit &kit, const QString &name, const QString &path,
                         const QByteArray &content);

// easy-rsa's database under /opt/tessaro/openvpn: a CA, the server's
// certificate "TessaroReq" and the clients "client1" and "client2". The
// first call of a process has easy-rsa make it; later ones get a copy of
// that one.
bool makeKitOpenVpnPki(const SshServerKit &kit, const QString &name, QString *error = nullptr);

} // namespace tessaro::test
