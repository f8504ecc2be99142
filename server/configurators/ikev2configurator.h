#pragma once

// Issues IKEv2 clients on the IPsec container: the container's NSS tools
// make a client certificate signed by the container's CA and export it with
// its key as a PKCS#12 file (empty password), which is read back and
// wrapped, with the host and the client's name, in a small JSON text. The
// apply operations are the base ones; the text has no DNS placeholders.

#include "server/configurators/configuratorbase.h"

#include <QByteArray>

class Ikev2Configurator : public ConfiguratorBase
{
    Q_OBJECT

public:
    // The material of one new client.
    struct ConnectionData
    {
        QByteArray clientCert; // the PKCS#12 file
        QByteArray caCert;     // the CA certificate as base64 text
        QString clientId;      // 16 random letters and digits: nickname, common name, user name
        QString password;      // of the PKCS#12 file: empty
        QString host;
    };

    explicit Ikev2Configurator(SshSession *sshSession, QObject *parent = nullptr);

    // Errors: the SSH codes of the two tools and the two reads,
    // SshScpFailureError when no client file came back (the tools failed in
    // the container), InternalError without a session. The DNS pair is not
    // used.
    tessaro::ProtocolConfig createConfig(const tessaro::ServerCredentials &credentials,
                                         tessaro::DockerContainer container,
                                         const tessaro::ContainerConfig &containerConfig,
                                         const tessaro::DnsSettings &dns, tessaro::ErrorCode &errorCode) override;

    // The client text: indented JSON with "hostName", "userName", "cert"
    // (base64 of the PKCS#12 file) and "password".
    static QString genIkev2Config(const ConnectionData &data);

    // A serial number for a new certificate from the cryptographic random
    // source, 1 to 2^31 - 1 (the largest certutil takes); 0 when the source
    // fails.
    static quint64 randomSerialNumber();

private:
    ConnectionData prepareIkev2Config(const tessaro::ServerCredentials &credentials,
                                      tessaro::DockerContainer container, tessaro::ErrorCode &errorCode);
};
