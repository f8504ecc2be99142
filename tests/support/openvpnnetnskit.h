#pragma once

// A real OpenVPN server for tunnel tests: a namespace pair (NetnsPair) with
// Debian's openvpn as the server in the server namespace (UDP 1194 on
// 192.168.77.2, pool 10.78.0.0/24 in net30 topology, keepalive, verb 3) and
// a throwaway PKI made with openssl: a CA, the server's and the client's
// certificate, and a second, unrelated CA for a client that must not trust
// the server. The client namespace gets a default route via the server, and
// a wrapper that runs openvpn inside it is offered as the service's program.
// openvpn runs in the foreground and is stopped by its process id; keys and
// namespaces go with the kit, also after a failed test. Needs root, iproute2,
// /dev/net/tun, openvpn and openssl.

#include "tests/support/netnspair.h"

#include <QByteArray>
#include <QProcess>
#include <QString>

#include <optional>

namespace tessaro::test {

class OpenVpnNetnsKit
{
public:
    OpenVpnNetnsKit();
    ~OpenVpnNetnsKit();
    OpenVpnNetnsKit(const OpenVpnNetnsKit &) = delete;
    OpenVpnNetnsKit &operator=(const OpenVpnNetnsKit &) = delete;

    // Why real tunnels cannot run on this machine; empty when they can.
    static QString unavailableReason();

    // What the server runs with in place of the kit's own PKI, for clients
    // issued elsewhere (the sshd kit's easy-rsa): its CA, its certificate and
    // key, and a tls-auth key (direction 0) with the HMAC digest both sides
    // use. Set before setUp; only clients of that CA then get in.
    struct ServerMaterial
    {
        QByteArray caCert;
        QByteArray serverCert;
        QByteArray serverKey;
        QByteArray tlsAuthKey;
        QString auth = QStringLiteral("SHA512");
    };
    void setServerMaterial(const ServerMaterial &material) { m_material = material; }
    // The server asks every client for a tls-crypt-v2 key of its own (set
    // before setUp); tlsCryptV2ClientKey() is one made for a client.
    void useTlsCryptV2() { m_tlsCryptV2 = true; }
    QString tlsCryptV2ClientKey() const { return readFile(QStringLiteral("v2client.key")); }

    // Makes the namespaces and the PKI and starts the server; false with a
    // reason.
    bool setUp(QString *error);
    // Stops the server and removes the namespaces and keys (the destructor
    // calls it).
    void tearDown();

    QString clientNamespace() const { return m_namespaces.clientNamespace(); }
    // The client's config text (keys inline); with trustOtherCa the client
    // trusts the unrelated CA only, so the server's certificate fails.
    QString clientConfig(bool trustOtherCa = false) const;
    // An executable that runs openvpn with its arguments inside the client
    // namespace (the privileged program for the service stand-in).
    QString openVpnInClientNamespace() const;
    // The server's log so far (for failure messages).
    QByteArray serverLog();

    static QString serverTunnelAddress() { return QStringLiteral("10.78.0.1"); }
    // What the server assigns to its first client in net30 topology.
    static QString clientTunnelAddress() { return QStringLiteral("10.78.0.6"); }
    static QString clientTunnelPeer() { return QStringLiteral("10.78.0.5"); }

    // One ping from the client namespace through the tunnel to the server.
    bool pingServer() const { return m_namespaces.pingFromClient(serverTunnelAddress()); }
    // True while the client's tunnel device exists in the client namespace.
    bool clientTunnelExists() const;

private:
    bool makePki(QString *error);
    QString file(const QString &name) const { return m_workDir + QLatin1Char('/') + name; }
    QString readFile(const QString &name) const;

    std::optional<ServerMaterial> m_material;
    bool m_tlsCryptV2 = false;
    NetnsPair m_namespaces;
    QString m_workDir;
    QProcess m_server;
    QByteArray m_serverLog;
};

} // namespace tessaro::test
