#pragma once

// The configurator of the Xray family (Xray and SSXray containers). It issues
// a VLESS client on the user's own Xray server by editing the server's
// configuration file inside the container, and adapts stored client configs
// for a connection from this computer.
//
// The client JSON operations (buildClientProtocolConfig and the helpers
// below it) are pure: they turn a stored record into the complete Xray client
// configuration and adapt such a configuration for local use, without any
// server access.

#include "server/configurators/configuratorbase.h"

#include <QJsonObject>
#include <QString>

class XrayConfigurator : public ConfiguratorBase
{
    Q_OBJECT

public:
    explicit XrayConfigurator(SshSession *sshSession, QObject *parent = nullptr);

    // Issues a new client on the server (third-party records are returned
    // as they are, without any server access). On failure sets errorCode and
    // returns a default Xray record.
    tessaro::ProtocolConfig createConfig(const tessaro::ServerCredentials &credentials,
                                         tessaro::DockerContainer container,
                                         const tessaro::ContainerConfig &containerConfig,
                                         const tessaro::DnsSettings &dns, tessaro::ErrorCode &errorCode) override;
    // Fills the DNS placeholders, then adapts the client JSON for local use.
    tessaro::ProtocolConfig applyLocalSettings(const tessaro::ConnectionSettings &settings,
                                               tessaro::ProtocolConfig protocolConfig) override;
    using ConfiguratorBase::applyLocalSettings;

    // --- Client JSON ------------------------------------------------------

    // The record of a newly issued client: the server part copied, the client
    // part holding the compact client JSON, the local port "10808" and the
    // client id. The Reality values go into the document only for the
    // "reality" security.
    static tessaro::XrayProtocolConfig buildClientProtocolConfig(const QString &hostName,
                                                                 const tessaro::XrayServerConfig &serverConfig,
                                                                 const QString &clientId,
                                                                 const QString &realityPublicKey,
                                                                 const QString &realityShortId);
    // The stream settings of the client's outbound; the server's inbound is
    // shaped from the same object.
    static QJsonObject buildStreamSettings(const tessaro::XrayServerConfig &serverConfig);
    // Rewrites the client JSON of the record for the local Xray core (legacy
    // values, local DNS and routing). Idempotent; a record without client
    // text is left alone.
    static void adaptLocalClientConfig(tessaro::ProtocolConfig &protocolConfig);
    // The local DNS and routing additions; does nothing when the document
    // already has a "dns" outbound.
    static void addLocalDnsAndRouting(QJsonObject &clientJson);

    static QString xhttpModeValue(const QString &stored);
    static QString uplinkDataPlacementValue(const QString &stored);
    static QString xPaddingPlacementValue(const QString &stored);
    static QString xPaddingMethodValue(const QString &stored);

    // Write {"from", "to"} under key when either bound is non-empty; an empty
    // bound gives 0, or its default.
    static void addRange(QJsonObject &target, const QString &key, const QString &minText, const QString &maxText);
    static void addRangeWithDefaults(QJsonObject &target, const QString &key, const QString &minText,
                                     const QString &maxText, const QString &defaultMin, const QString &defaultMax);

    // --- Server side ------------------------------------------------------

    // The inbound's stream settings in the server file: the generated ones,
    // with the server's own Reality keys, short ids and destination kept.
    static QJsonObject buildServerStreamSettings(const tessaro::XrayServerConfig &serverConfig,
                                                 const QJsonObject &currentStreamSettings);

    // How long the key reading waits between its tries (500 ms unless
    // changed; process-wide, for tests).
    static int realityKeyRetryDelayMs();
    static void setRealityKeyRetryDelayMs(int delayMs);

private:
    tessaro::ErrorCode applyServerSettings(const tessaro::ServerCredentials &credentials,
                                           tessaro::DockerContainer container,
                                           const tessaro::XrayProtocolConfig &record,
                                           const tessaro::DnsSettings &dns, QString &clientId);
    tessaro::ErrorCode readRealityKeyFiles(tessaro::DockerContainer container,
                                           const tessaro::ServerCredentials &credentials, QString &publicKey,
                                           QString &shortId);
    tessaro::ErrorCode uploadServerConfigAndRestart(const tessaro::ServerCredentials &credentials,
                                                    tessaro::DockerContainer container,
                                                    const tessaro::DnsSettings &dns, const QJsonObject &root);
    // One key file, with its tries; empty text on failure.
    tessaro::ErrorCode readKeyFile(tessaro::DockerContainer container, const tessaro::ServerCredentials &credentials,
                                   const QString &path, QString &text);
};
