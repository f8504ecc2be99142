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

// Removes a container of that name and runs a new one of a small image (or
// of the image given, built before); false (with the reason in error) when
// it did not start.
bool startKitContainer(const SshServerKit &kit, const QString &name, const QStringList &runOptions = {},
                       QString *error = nullptr, const QString &image = {});

// Builds the image of the Dockerfile under the tag. Its container finds only
// the programs the image ships where the stand-in knows the image's base
// (Debian's slim one): the image of a kind the client installs, as a server
// has it. False (with the reason in error) when the build failed.
bool buildKitImage(const SshServerKit &kit, const QString &tag, const QByteArray &dockerfile,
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
