#pragma once

// The store of the server keys that the SSH client has accepted (libssh's
// known-hosts format), in the application's writable data location. A host
// seen for the first time has its key recorded (trust on first use); a key
// that differs from the recorded one is refused. The file is kept owner-only
// (0600, its folder 0700). A file with a line that is no host key entry is
// never trusted or extended: connections are refused until it is mended
// (libssh skips such lines, so a damaged file would pass for one without the
// host and its key would be trusted anew).

#include <QString>

#include <libssh/libssh.h>

namespace libssh::knownhosts {

enum class HostKeyCheck { Accepted, Changed, StoreFailed };

// The path of the store.
QString filePath();

// Checks the key that the connected session's server offers against the
// store, recording it when the host (host and port) has none yet.
HostKeyCheck checkServerHostKey(ssh_session session, const QString &host, int port);

} // namespace libssh::knownhosts
