#pragma once

// A real WireGuard server for tunnel tests: a namespace pair (NetnsPair), the
// server's wireguard-go in its server namespace and the empty client
// namespace beside it where the tunnel backend stand-in brings the client
// interface up. wireguard-go runs in the foreground and is stopped by its
// process id; the namespaces go with the kit, also after a failed test.
// Needs root, iproute2, /dev/net/tun, wireguard-go and wireguard-tools.
//
// Addresses: veth 192.168.77.1 (client) and 192.168.77.2 (server), tunnel
// 10.77.0.2 (client) and 10.77.0.1 (server), server port 51820.

#include "tests/support/netnspair.h"

#include <QJsonObject>
#include <QProcess>
#include <QString>

namespace tessaro::test {

class WireGuardNetnsKit
{
public:
    WireGuardNetnsKit();
    ~WireGuardNetnsKit();
    WireGuardNetnsKit(const WireGuardNetnsKit &) = delete;
    WireGuardNetnsKit &operator=(const WireGuardNetnsKit &) = delete;

    // Why real tunnels cannot run on this machine; empty when they can.
    static QString unavailableReason();

    // Makes the namespaces and starts the server peer; false with a reason.
    bool setUp(QString *error);
    // Stops the server and removes the namespaces (the destructor calls it).
    void tearDown();

    QString clientNamespace() const { return m_namespaces.clientNamespace(); }
    QString serverNamespace() const { return m_namespaces.serverNamespace(); }
    // Interface name for the client's tunnel (for the backend stand-in).
    QString clientInterface() const { return m_namespaces.prefix() + QStringLiteral("wc"); }

    // The client object of a "wireguard" VPN configuration for this server
    // (keys, addresses, endpoint 192.168.77.2:51820, allowed 10.77.0.0/24).
    QJsonObject clientConfig() const;

    // One ping from the client namespace to the server's tunnel address.
    bool pingServer() const;
    bool clientInterfaceExists() const;

    // Makes the namespace's server the one a wg-quick style server config
    // describes (its private key, listen port, peers and the tunnel address
    // of its "Address" line), as a user's server runs it; the address is
    // given back in tunnelAddress. False with a reason.
    bool serveConfig(const QString &serverConfig, QString *tunnelAddress, QString *error);
    // Relays UDP datagrams sent to this port on the client namespace's
    // loopback to the server's veth address and back, so a client config
    // whose endpoint is the loopback reaches the server; stopped by
    // tearDown(). False with a reason.
    bool relayLoopbackToServer(int port, QString *error);
    // One ping from the client namespace to an address.
    bool pingFromClient(const QString &address) const;

private:
    bool run(const QStringList &args, QString *error, const QByteArray &input = {}, QByteArray *output = nullptr) const;
    bool makeKeyPair(QString *privateKey, QString *publicKey, QString *error) const;
    QString writeSecret(const QString &name, const QString &value) const;

    NetnsPair m_namespaces;
    QString m_workDir;
    QProcess m_server;
    QString m_clientPrivate;
    QString m_clientPublic;
    QString m_serverPublic;
    QString m_psk;
    QProcess m_relay;
};

} // namespace tessaro::test
