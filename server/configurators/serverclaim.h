#pragma once

// A claim on the files of one container of one server. Every operation that
// reads a file of the container, changes it and writes it back (a client
// issued into the Xray server config or a WireGuard peer list, an easy-rsa
// or NSS database change, a clients table edit, a revocation) holds the claim
// of that server and container from its read to its write, so that two such
// operations never overlap and the later write never drops the earlier
// change. Operations on other servers or containers do not wait.
//
// A claim names the host (case-insensitive), SSH port and container. A
// second operation on another thread waits, bounded, until the first one has
// released the claim. The thread that holds a claim cannot take it again
// (that would be an operation started from an event handled while the first
// one waits for the server): it fails at once instead of waiting for itself.
// The claim is released when the object is destroyed. A cancel of the
// operation that waits (its server task's token) ends the wait within about
// a tenth of a second, without the claim.

#include "core/catalogue/containerprops.h"
#include "core/configs/servercredentials.h"

#include <QString>

#include <memory>

class ServerClaim
{
public:
    // How long an operation waits for another one on the same container
    // before giving up. Each SSH exchange of the other operation is bounded
    // on its own.
    static constexpr int kDefaultWaitMs = 10 * 60 * 1000;

    ServerClaim(const ServerClaim &) = delete;
    ServerClaim &operator=(const ServerClaim &) = delete;
    ~ServerClaim();

    // The claim, or null when this thread holds it already, the wait ran
    // out or the running operation was cancelled.
    static std::unique_ptr<ServerClaim> acquire(const tessaro::ServerCredentials &credentials,
                                                tessaro::DockerContainer container, int waitMs = kDefaultWaitMs);

    // The name of the claim of a server and container.
    static QString keyFor(const tessaro::ServerCredentials &credentials, tessaro::DockerContainer container);

private:
    explicit ServerClaim(QString key);

    QString m_key;
};
