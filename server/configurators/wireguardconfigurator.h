#pragma once

// Issues WireGuard clients on the user's own server (and, with the TessaroWG
// flag, clients of the legacy TessaroWG container): makes the client's key
// pair here, picks the next free tunnel address from the server config inside
// the container, appends a peer for the client to that config, applies the
// file to the running interface, and fills the client template.
//
// generateKeyPair is also the key-pair maker of the gateway services.
//
// An issue holds the claim of its server and container (ServerClaim) from
// the read of the peers until the interface has the new one, so issues and
// revocations of one container never rewrite each other's peers; the
// addresses handed out while issues run are also remembered per host and
// container, so that no two issues ever get the same address.

#include "server/configurators/configuratorbase.h"
#include "server/configurators/wireguardrollback.h"
#include "server/scripts/serverscripts.h"

#include <QHostAddress>
#include <QList>
#include <QMap>
#include <QSet>
#include <QString>

class WireguardConfigurator : public ConfiguratorBase
{
    Q_OBJECT

public:
    // The client's keys and the peer's place on the server.
    struct ConnectionData
    {
        QString clientPrivKey; // base64 of 32 bytes
        QString clientPubKey;  // base64 of 32 bytes
        QString clientIP;      // dotted IPv4
        QString serverPubKey;
        QString pskKey;
        QString host;
        QString port;
    };

    WireguardConfigurator(SshSession *sshSession, bool isTwg, QObject *parent = nullptr);

    tessaro::ProtocolConfig createConfig(const tessaro::ServerCredentials &credentials,
                                         tessaro::DockerContainer container,
                                         const tessaro::ContainerConfig &containerConfig,
                                         const tessaro::DnsSettings &dns, tessaro::ErrorCode &errorCode) override;
    using ConfiguratorBase::applyExportSettings;
    using ConfiguratorBase::applyLocalSettings;

    // A new X25519 key pair from 32 bytes of OpenSSL's private random
    // generator; only clientPrivKey and clientPubKey are set, both empty when
    // OpenSSL fails.
    static ConnectionData generateKeyPair();

    // The addresses of the "AllowedIPs = a.b.c.d" entries of a server config,
    // in file order; entries that are no address are skipped with a warning.
    static QList<QHostAddress> parseAllowedIps(const QString &serverConfigLines);
    // The address after the last peer of the list (the subnet address when
    // there is none): last byte 254 or 255 moves on to the next /24 block's
    // address 1. The subnet is the WireGuard server part's, else the
    // TessaroWG one's, else 10.8.1.0. An address that the list or `taken`
    // already holds is passed over, so no two peers share one.
    static QHostAddress nextFreeClientIp(const QList<QHostAddress> &ips,
                                         const tessaro::WireGuardServerConfig *wireGuardServerConfig,
                                         const tessaro::TwgServerConfig *twgServerConfig,
                                         const QSet<quint32> &taken = {});

    // "Key = value" lines of a WireGuard-family config: lines are trimmed,
    // "[Section]" lines skipped, the others split at " = "; a line giving
    // exactly two parts stores its trimmed value under its trimmed key (a
    // later equal key wins).
    static QMap<QString, QString> parseKeyValueLines(const QString &text);

    // Where the server config of a container of this family lives.
    static QString serverConfigPath(tessaro::DockerContainer container);

protected:
    const bool m_isTwg;
    const QString m_serverConfigPath;
    const QString m_serverPublicKeyPath;
    const QString m_serverPskKeyPath;
    const tessaro::ContainerScriptType m_configTemplate;
    const QString m_defaultPort;

private:
    ConnectionData prepareWireguardConfig(const tessaro::ServerCredentials &credentials,
                                          tessaro::DockerContainer container,
                                          const tessaro::WireGuardServerConfig *wireGuardServerConfig,
                                          const tessaro::TwgServerConfig *twgServerConfig,
                                          const tessaro::DnsSettings &dns, tessaro::ErrorCode &errorCode);
    // Applies the server config to the running interface: NoError once the
    // interface lists the new peer, or when the tool answers that the
    // interface is not up and the file with the new peer loads (the
    // interface takes it when it starts); otherwise the server's reason.
    tessaro::ErrorCode applyNewPeer(const tessaro::ServerCredentials &credentials, tessaro::DockerContainer container,
                                    const QString &configPath, const QString &publicKey,
                                    const tessaro::DnsSettings &dns);
    // Puts the server config back as the add read it (see wireguardrollback.h);
    // session is null when it is gone. resync: the add had applied its file.
    void rollBackAdd(SshSession *session, const tessaro::ServerCredentials &credentials,
                     tessaro::DockerContainer container, const tessaro::wireguard::ConfigChange &change,
                     tessaro::ErrorCode failure, bool resync);
    // A key file of the container, line feeds removed; SshScpFailureError
    // when it holds no WireGuard key.
    QString readServerKey(const tessaro::ServerCredentials &credentials, tessaro::DockerContainer container,
                          const QString &path, tessaro::ErrorCode &errorCode);
};

// The TessaroWG configurator: the WireGuard flow with the obfuscation values
// of the filled client text carried into a TessaroWG record.
class TwgConfigurator : public WireguardConfigurator
{
    Q_OBJECT

public:
    explicit TwgConfigurator(SshSession *sshSession, QObject *parent = nullptr);

    tessaro::ProtocolConfig createConfig(const tessaro::ServerCredentials &credentials,
                                         tessaro::DockerContainer container,
                                         const tessaro::ContainerConfig &containerConfig,
                                         const tessaro::DnsSettings &dns, tessaro::ErrorCode &errorCode) override;
};
