#pragma once

// A real IKEv2 server and the client's own charon for tunnel tests: a
// namespace pair (NetnsPair) with one strongSwan charon in each, side by
// side. Each charon runs in the foreground with its own strongswan.conf, its
// control socket in the kit's folder and a private /run, and does ESP in
// user space over a TUN device (kernel-libipsec, with UDP encapsulation), so
// no kernel IPsec support is needed. The server (192.168.77.2) takes
// certificate logins from clients of its CA, hands out 10.10.10.0/24 and
// answers on 10.10.9.1 behind the tunnel. A throwaway PKI made with openssl:
// the CA, the server's certificate (its address as name, server and IKE
// usages) and three client bundles (PKCS#12 with the CA): one of the
// server's CA with a password, one issued and exported the way the server's
// configurator does it with the NSS tools (RSA 3072, an empty password), and
// one of an unrelated CA. Charons are stopped by process id; keys and
// namespaces go with the kit, also after a failed test. Needs root,
// iproute2, /dev/net/tun, strongSwan's charon, swanctl, openssl and the NSS
// tools.

#include "platform/ras/strongswanendpoint.h"
#include "tests/support/netnspair.h"

#include <QByteArray>
#include <QProcess>
#include <QString>

namespace tessaro::test {

class StrongSwanNetnsKit
{
public:
    StrongSwanNetnsKit();
    ~StrongSwanNetnsKit();
    StrongSwanNetnsKit(const StrongSwanNetnsKit &) = delete;
    StrongSwanNetnsKit &operator=(const StrongSwanNetnsKit &) = delete;

    // Why real IKEv2 tunnels cannot run on this machine; empty when they can.
    static QString unavailableReason();

    // Makes the namespaces and the PKI, starts both charons and loads the
    // server's connection; false with a reason.
    bool setUp(QString *error);
    // Stops both charons and removes the namespaces and files (the
    // destructor calls it).
    void tearDown();

    // The client's charon and its (empty) certificate store.
    platform::StrongSwanEndpoint clientEndpoint() const;
    enum class Bundle { ServerCa, ServerCaNss, OtherCa };
    QByteArray clientBundle(Bundle bundle) const;
    static QString bundlePassword(Bundle bundle);

    static QString serverAddress() { return NetnsPair::serverAddress(); }
    static QString serverInnerAddress() { return QStringLiteral("10.10.9.1"); }

    // One ping from the client namespace to the server's inner address.
    bool pingThroughTunnel() const { return m_namespaces.pingFromClient(serverInnerAddress()); }
    // True while the server / the client charon holds an established IKE_SA.
    bool serverHasConnection() const;
    bool clientHasConnection() const;
    // The server drops every client connection.
    bool dropFromServer(QString *error) const;
    // Both charons' logs so far (for failure messages).
    QByteArray logs();

private:
    // setUp() without the check of strongSwan's plugins.
    bool start(QString *error);
    bool makePki(QString *error);
    // Issues and exports a client bundle with the configurator's certutil
    // and pk12util commands, from an NSS database holding the kit's CA.
    bool makeNssBundle(QString *error);
    bool startCharon(QProcess &process, const QString &dir, const QString &ns, QString *error);
    bool hasConnection(const QString &dir) const;
    QString file(const QString &name) const { return m_workDir + QLatin1Char('/') + name; }

    NetnsPair m_namespaces;
    QString m_workDir;
    QProcess m_server;
    QProcess m_client;
    QByteArray m_log;
};

} // namespace tessaro::test
