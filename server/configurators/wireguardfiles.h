#pragma once

// Where the WireGuard family (WireGuard and both TessaroWG kinds) keeps its
// files inside the container, which tool and interface serve it, and what a
// WireGuard key looks like: the one definition that the configurators and
// the clients table use.

#include "core/catalogue/containerprops.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace tessaro::wireguard {

// WireGuard, Twg or Twg2.
bool isWireGuardKind(DockerContainer container);

// The server config with the peers: "/opt/tessaro/twg/wg0.conf" for the
// legacy Twg, "/opt/tessaro/twg/twg0.conf" for Twg2,
// "/opt/tessaro/wireguard/wg0.conf" for WireGuard; empty for other kinds.
QString serverConfigPath(DockerContainer container);
// The server's public key and the preshared key files of a WireGuard
// (twg = false) or TessaroWG (twg = true) container.
QString serverPublicKeyPath(bool twg);
QString presharedKeyPath(bool twg);

// The command line tool and the interface: "twg" and "twg0" for Twg2, "wg"
// and "wg0" otherwise.
QString tool(DockerContainer container);
QString interfaceName(DockerContainer container);
// The host command that applies the container's server config to its
// running interface ($CONTAINER_NAME still to be filled).
QString syncConfCommand(DockerContainer container);
// The host command that lists the peers' public keys of every running
// interface of the container ($CONTAINER_NAME still to be filled); no
// interface up lists none.
QString showPeersCommand(DockerContainer container);
// The host command that asks the container's tool for the names of its
// running interfaces ($CONTAINER_NAME still to be filled): a marker line,
// then the tool's answer; its exit status is the tool's.
QString showInterfacesCommand(DockerContainer container);
// The interface names of that command's output (none: no interface is up),
// or nothing when the output holds no answer of the tool. Whatever a login
// prints before it names no interface.
std::optional<QStringList> runningInterfaces(const QString &output);
// Whether a listing of that command names the peer: a line "<interface>
// <key>", or "peer: <key>" where a tool lists more. Whatever a login prints
// around it names no key.
bool listsPeer(const QString &listing, const QString &publicKey);

// Whether the text is a WireGuard key as the tools write it: base64 of
// exactly 32 bytes, in its canonical form.
bool isKey(const QString &text);

} // namespace tessaro::wireguard
