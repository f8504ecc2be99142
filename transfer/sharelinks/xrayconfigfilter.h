#pragma once

// What of an Xray client configuration may reach the privileged Xray core.
// The core runs with the service's rights: every inbound is a port (or a
// socket file) it opens, the log paths are files it writes, and "api",
// "stats" and "metrics" are control and metrics ports; "reverse" lets the
// remote side open connections to the client's machine, its loopback
// services included. A configuration from
// outside keeps its outbounds, routing and DNS as they are, and of its
// inbounds only the local SOCKS inbound that the traffic bridge uses: on the
// loopback address, with password authentication.
//
// Free functions without state; safe on any thread.

#include <QJsonObject>
#include <QStringList>

namespace ShareLinks {

// Restricts config in place:
// - of "inbounds", only the first SOCKS inbound stays (see findSocksInbound);
//   its "listen" becomes 127.0.0.1 unless it is a loopback address, its
//   "settings"."auth" "password", and it gets fresh random credentials
//   unless its first account has a user and a password;
// - the v2ray-era "inbound" and "inboundDetour" members go;
// - "log"."access" and "log"."error" go (the level stays);
// - "api", "stats", "metrics" and "reverse" go.
// Returns one short description per removed part, in that order (empty when
// nothing was removed). A listen address or credentials put right are not
// listed.
QStringList restrictXrayConfig(QJsonObject &config);

} // namespace ShareLinks
