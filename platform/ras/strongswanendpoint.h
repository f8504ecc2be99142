#pragma once

// How this client reaches the strongSwan daemon (charon) that makes its IKEv2
// connections, and where that connection's certificates are kept. This is the
// one place that decides both: the dialer (strongswandialer.h) and the
// certificate-import tool that the privileged service runs (program 4,
// platform/certimport) read them from here.
//
// The charon is the client's own (its connections are replaced by the
// client's on every dial). Its control socket is given by the environment
// variable TESSARO_CHARON_VICI (a vici URI such as
// "unix:///run/quenvar/charon.vici"), by default Debian's
// "unix:///var/run/charon.vici". The certificate store is the folder in
// TESSARO_IKEV2_STORE, by default "/var/lib/quenvar/ikev2": the imported
// certificate in x509/, its key in private/, its CAs in x509ca/, and the
// connection's swanctl.conf, all owner-only.

#include <QString>

namespace tessaro::platform {

struct StrongSwanEndpoint
{
    QString viciUri;
    QString storeDir;

    static StrongSwanEndpoint fromEnvironment();

    // The socket path of a "unix://" URI, empty for any other URI.
    QString viciSocketPath() const;
    // True when charon's control socket accepts a connection.
    bool isAnswering() const;

    QString swanctlConf() const { return storeDir + QStringLiteral("/swanctl.conf"); }
    QString certificateFile() const { return storeDir + QStringLiteral("/x509/client.pem"); }
    QString privateKeyFile() const { return storeDir + QStringLiteral("/private/client.pem"); }
    QString caFolder() const { return storeDir + QStringLiteral("/x509ca"); }
};

} // namespace tessaro::platform
