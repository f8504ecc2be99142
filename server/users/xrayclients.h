#pragma once

// The clients of the Xray container in the clients table: discovery from the
// VLESS clients of the server config and revocation by editing that config.
// Both run under the container's claim, the one the Xray configurator holds
// while it adds a client, so a revocation never writes back a config read
// before another client was added, nor an issue one read before a
// revocation.

#include "server/users/clientstable.h"

#include <QString>

namespace tessaro::clients {

ErrorCode discoverXrayClients(const ServerContainer &target, ClientsTable &table);
// Removes the client from the server config and restarts the container;
// once the restart went through, the row goes from the table (and the table
// file). A failed restart keeps the row and says why.
ErrorCode revokeXrayClient(const ServerContainer &target, const QString &clientId, ClientsTable &table);

} // namespace tessaro::clients
