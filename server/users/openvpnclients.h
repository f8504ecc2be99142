#pragma once

// The clients of the OpenVPN container in the clients table: discovery from
// the issued certificates and revocation through easy-rsa.

#include "server/users/clientstable.h"

#include <QString>

namespace tessaro::clients {

// Whether the text may name a client certificate in a server command: the
// whole text non-empty and made of letters, digits, "_", "." and "-" only.
bool isCertificateName(const QString &text);

// Adds a row for every issued client certificate not yet in the table (the
// server's own certificate is no client).
ErrorCode discoverOpenVpnClients(const ServerContainer &target, ClientsTable &table);
// Revokes the client's certificate with easy-rsa and makes a new revocation
// list. Only when easy-rsa succeeded and the new list names the
// certificate's serial number is the row removed and the table written;
// otherwise the failure is reported and the row stays.
ErrorCode revokeOpenVpnClient(const ServerContainer &target, const QString &clientId, ClientsTable &table);

} // namespace tessaro::clients
