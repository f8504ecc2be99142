#pragma once

// Issues OpenVPN clients on the user's server and adapts issued profiles.
//
// The client's RSA key and certificate request are made here; only the
// request travels to the server, where easy-rsa inside the OpenVPN container
// signs it. The profile is the container folder's template.ovpn with the CA
// certificate, the client certificate and key and (when tls-auth is on) the
// TLS authentication key put in. The private key never leaves this computer
// except inside the returned profile, and is never logged.

#include "server/configurators/configuratorbase.h"

class OpenVpnConfigurator : public ConfiguratorBase
{
    Q_OBJECT

public:
    // The material of one new client.
    struct ConnectionData
    {
        QString clientId;   // 32 random letters and digits; the certificate's common name
        QString request;    // PEM certificate request
        QString privKey;    // PEM private key (PKCS#8, unencrypted)
        QString clientCert; // signed certificate read back from the server
        QString caCert;
        QString taKey;
        QString host;
    };

    explicit OpenVpnConfigurator(SshSession *sshSession, QObject *parent = nullptr);

    // Errors: OpenSslFailed when no key or request could be made, the SSH
    // codes of the upload, signing and reads, ServerContainerMissingError when
    // the container is gone, SshScpFailureError when a certificate or the TLS
    // key came back empty, InternalError without a session or when the
    // template cannot be filled.
    tessaro::ProtocolConfig createConfig(const tessaro::ServerCredentials &credentials,
                                         tessaro::DockerContainer container,
                                         const tessaro::ContainerConfig &containerConfig,
                                         const tessaro::DnsSettings &dns, tessaro::ErrorCode &errorCode) override;
    // DNS placeholders; for configs of the user's own servers also the
    // routing lines of the split-tunnelling mode and, with the private
    // resolver as primary, no secondary resolver.
    tessaro::ProtocolConfig applyLocalSettings(const tessaro::ConnectionSettings &settings,
                                               tessaro::ProtocolConfig protocolConfig) override;
    // DNS placeholders, full-tunnel routing, and no Windows-only DNS blocking.
    tessaro::ProtocolConfig applyExportSettings(const tessaro::DnsSettings &dns,
                                                tessaro::ProtocolConfig protocolConfig) override;

    // The text without the lines whose trimmed form starts with "#"; ends
    // with a line break.
    static QString removeCommentLines(const QString &text);

    // The common name and the other subject entries of a new request.
    // Entries that OpenSSL refuses as written are left out (see .cpp).
    static ConnectionData createCertRequest();

private:
    ConnectionData prepareOpenVpnConfig(const tessaro::ServerCredentials &credentials,
                                        tessaro::DockerContainer container, const tessaro::DnsSettings &dns,
                                        tessaro::ErrorCode &errorCode);
    tessaro::ErrorCode signCert(tessaro::DockerContainer container, const tessaro::ServerCredentials &credentials,
                                const QString &clientId);
};
