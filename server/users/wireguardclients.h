#pragma once

// The clients of the WireGuard family (WireGuard and both TessaroWG kinds) in
// the clients table: discovery from the server config's peers, live figures
// from the tool's status output, and revocation of a peer.

#include "server/users/clientstable.h"

#include <QList>
#include <QString>

namespace tessaro::clients {

// One peer of the WireGuard status output.
struct WgShowData
{
    QString clientId; // the peer's public key
    QString latestHandshake;
    QString dataReceived; // what the client received: the server's sent figure
    QString dataSent;     // what the client sent: the server's received figure
    QString allowedIps;

    bool operator==(const WgShowData &) const = default;
};

// The peers of "wg show all" output. Lines are paired by the peer block that
// holds them: a peer that never completed a handshake has no handshake and
// transfer lines and keeps those fields empty. Handshake ages get shortened
// units ("1 minute, 5 seconds ago" -> "1m, 5s ago").
QList<WgShowData> parseWgShowOutput(const QString &output);

// Removes from a WireGuard server config the first [Peer] section that holds
// the line "PublicKey = <publicKey>"; every other byte of the text stays as
// it was. False (text unchanged) when there is no such peer.
bool removePeerSection(QString &config, const QString &publicKey);

// Adds a row for every peer of the server config not yet in the table (a
// missing config has no peers).
ErrorCode discoverWireGuardClients(const ServerContainer &target, ClientsTable &table);
// Adds the live figures of the status output to the rows of its peers.
ErrorCode addWireGuardFigures(const ServerContainer &target, ClientsTable &table);
// Whether the container's running interfaces list the peer (listed); an
// error when the listing failed on the server.
ErrorCode isPeerRunning(const ServerContainer &target, const QString &publicKey, bool &listed);
// Removes the client's peer from the server config and applies the config
// to the running interface; once the interface no longer lists the peer, its
// row goes from the table (and the table file). While the interface still
// lists it, the row stays and the error says why (the apply's failure).
ErrorCode revokeWireGuardClient(const ServerContainer &target, const QString &clientId, ClientsTable &table);

} // namespace tessaro::clients
