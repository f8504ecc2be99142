#pragma once

// Stored servers. A server is one JSON object in the servers repository, in
// vpn:// keys and in settings backups; each kind of server has a record that
// reads and writes that object. ApiUtils::getConfigType decides which kind a
// stored object is. The gateway kinds are in apiv2serverconfig.h.

#include "core/catalogue/containerprops.h"
#include "core/configs/containerconfig.h"
#include "core/configs/outoflinemembers.h"
#include "core/configs/servercredentials.h"

#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QMap>
#include <QString>

namespace tessaro {

enum class ServerConfigType : int {
    LegacyApiB = 0,         // legacy gateway config of the second legacy service
    FreeApi = 1,            // gateway config, free service ("tessaro-free")
    LegacyApiA = 2,         // legacy gateway config of the first legacy service
    PremiumApi = 3,         // gateway config, paid service ("tessaro-premium")
    ExternalPremiumApi = 5, // gateway config, service bought elsewhere ("external-premium")
    SelfHostedAdmin = 8,    // own server with SSH credentials
    SelfHostedUser = 9,     // own server shared without credentials
    Native = 10,            // imported native config
    Invalid = 11,           // no server (never a classification result)
};

struct DnsSettings
{
    QString primaryDns;
    QString secondaryDns;

    bool operator==(const DnsSettings &) const = default;
};

// The address of the private DNS resolver container on the user's server.
QString privateDnsResolverAddress();

// The fields and operations of every server kind that holds containers.
struct ServerConfigBase
{
    QString description; // the user-visible name
    QString displayName; // derived when read, never written
    QString hostName;
    QMap<DockerContainer, ContainerConfig> containers; // ordered by kind
    // Elements of "containers" of a kind this version does not know (made by
    // a newer one): kept as they are and written back after the known ones.
    QList<QJsonObject> unknownContainers;
    DockerContainer defaultContainer = ContainerEnumNS::None;
    QString dns1;
    QString dns2;

    // A copy of the stored config of the kind, or a default one.
    ContainerConfig getContainerConfig(DockerContainer container) const;
    // Inserts or replaces the config of the kind.
    void setContainerConfig(DockerContainer container, const ContainerConfig &config);

    // dns1/dns2 of the server, each replaced by the default when it is not a
    // dotted IPv4 address.
    DnsSettings getDnsSettings(const QString &primaryDefault, const QString &secondaryDefault) const;

    // The display name of an own or native server's JSON: its description
    // or, without one, its host.
    static QString ownServerDisplayName(const QJsonObject &json);

    TESSARO_OUT_OF_LINE_MEMBERS(ServerConfigBase);

protected:
    // "description", "hostName", "containers", "defaultContainer", "dns1",
    // "dns2". The display name is left to the kind.
    void readCommon(const QJsonObject &json);
    void writeCommon(QJsonObject &json) const;
    // The common fields of an own or native server, named by the description
    // or, without one, by the host.
    void readOwnServer(const QJsonObject &json);
    QJsonObject commonJson() const;
};

// An own server with the SSH credentials it was set up with.
struct SelfHostedAdminServerConfig : ServerConfigBase
{
    QString userName;
    QString password; // SSH password or private key text
    int port = 0;     // 0 when absent
    // A stored "port" number that is no port (a fraction, out of range):
    // kept as it is and written back while port is 0.
    QJsonValue unreadablePort = QJsonValue(QJsonValue::Undefined);

    static SelfHostedAdminServerConfig fromJson(const QJsonObject &json);
    QJsonObject toJson() const;

    // hostName, userName, secretData = password and the stored port (0 too).
    ServerCredentials credentials() const;
    // User name and password non-empty and a port greater than 0.
    bool hasCredentials() const;

    // As for every server, except that a missing or non-IPv4 primary becomes
    // the private resolver's address when useTessaroDns is set and the Dns
    // container is installed.
    using ServerConfigBase::getDnsSettings;
    DnsSettings getDnsSettings(bool useTessaroDns, const QString &primaryDefault,
                               const QString &secondaryDefault) const;

    // Drops the issued client part of a VPN container's stored config;
    // nothing for service containers or kinds that are not stored.
    void clearContainerClientConfig(DockerContainer container);

    TESSARO_OUT_OF_LINE_MEMBERS(SelfHostedAdminServerConfig);
};

// An own server shared with this user without credentials.
struct SelfHostedUserServerConfig : ServerConfigBase
{
    static SelfHostedUserServerConfig fromJson(const QJsonObject &json);
    QJsonObject toJson() const;

    bool operator==(const SelfHostedUserServerConfig &) const = default;
};

// An imported config that this system did not issue.
struct NativeServerConfig : ServerConfigBase
{
    static NativeServerConfig fromJson(const QJsonObject &json);
    QJsonObject toJson() const;

    bool operator==(const NativeServerConfig &) const = default;
};

} // namespace tessaro
