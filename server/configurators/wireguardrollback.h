#pragma once

// Putting back what a WireGuard client add wrote into a container's server
// config when the add fails: the file goes back to the bytes the add read
// under its claim, never "without the section that matches" (which can take
// another client with it).
//
// A failed add rolls back at once, over its own connection, or over a new
// one where its connection was lost. When the server cannot be reached at
// all (or the add was cancelled), the change is kept in this process, per
// server and container, and put back by restorePending at the start of the
// next operation on that container; that restore takes back only the bytes
// the add appended, and leaves a file that was changed otherwise since as it
// is.

#include "core/catalogue/containerprops.h"
#include "core/configs/servercredentials.h"
#include "core/errorcodes.h"

#include <QByteArray>
#include <QString>

class SshSession;

namespace tessaro::wireguard {

// What an add did to the server config: the bytes it read (existed clear:
// there was no file) and the bytes it appended to them.
struct ConfigChange
{
    QString path;
    QByteArray before;
    bool existed = true;
    QByteArray appended;
};

// Puts the file back to change.before now, and applies it to the running
// interface when resync is set (the add had applied its file). session may
// be null (destroyed); reconnect says that its connection was lost. When
// that cannot be done, the change is kept for restorePending. Returns
// whether the file was put back now.
bool rollBack(SshSession *session, bool reconnect, const ServerCredentials &credentials, DockerContainer container,
              const ConfigChange &change, bool resync);

// Keeps the change for restorePending without trying the server now (an
// add that was cancelled).
void keepForLater(const ServerCredentials &credentials, DockerContainer container, const ConfigChange &change,
                  bool resync);

// Puts back the change kept for the server and container, if any, under the
// caller's claim. NoError when none is kept, or when it was put back or the
// file no longer holds it; otherwise the error of the server, and the change
// stays kept.
ErrorCode restorePending(SshSession &session, const ServerCredentials &credentials, DockerContainer container);

} // namespace tessaro::wireguard
