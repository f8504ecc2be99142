#pragma once

// A configurator issues client configs for one protocol on the user's server
// (createConfig) and adapts an issued config to the settings of the moment:
// for a connection from this computer (applyLocalSettings) or for use on
// another device (applyExportSettings). Configurators are short-lived: the
// factory makes one for an operation and the caller deletes it. The SSH
// session is not owned and is null when only stored configs are adapted.

#include "core/catalogue/containerprops.h"
#include "core/configs/containerconfig.h"
#include "core/configs/localconnectionsettings.h"
#include "core/configs/protocolconfig.h"
#include "core/configs/serverconfig.h"
#include "core/configs/servercredentials.h"
#include "core/errorcodes.h"
#include "core/settings/splittunnelingtypes.h"

#include <QObject>
#include <QString>

#include <memory>

class SshSession;

namespace tessaro {

// What a connection from this computer asks of a stored config. The DNS pair
// is all the default apply operations read; the rest is read by the OpenVPN
// configurator only.
struct ConnectionSettings
{
    QString primaryDns;
    QString secondaryDns;
    // A gateway-service server of API version 2 (free, premium or external
    // premium).
    bool isApiConfig = false;
    bool isSitesSplitTunnelingEnabled = false;
    route_mode_ns::RouteMode routeMode = route_mode_ns::VpnAllSites;

    static ConnectionSettings fromLocal(const LocalConnectionSettings &local);
    DnsSettings dns() const { return {primaryDns, secondaryDns}; }

    bool operator==(const ConnectionSettings &) const = default;
};

} // namespace tessaro

class ConfiguratorBase : public QObject
{
    Q_OBJECT

public:
    explicit ConfiguratorBase(SshSession *sshSession, QObject *parent = nullptr);

    // The configurator of a protocol, without parent; null for protocols that
    // issue no client configs. The session may be null for configurators
    // that only adapt stored configs.
    static std::unique_ptr<ConfiguratorBase> createConfigurator(tessaro::Proto proto, SshSession *sshSession);

    // Container-config forms for callers that hold whole container configs
    // (connection and export). They run the virtual operations on the
    // container's protocol config. Call them through a ConfiguratorBase
    // reference: a subclass's overrides hide these names.
    tessaro::ContainerConfig applyLocalSettings(const tessaro::LocalConnectionSettings &settings,
                                                tessaro::ContainerConfig containerConfig);
    tessaro::ContainerConfig applyExportSettings(const tessaro::DnsSettings &dns,
                                                 tessaro::ContainerConfig containerConfig);

    // The three operations every caller uses. (Plain virtuals, not slots:
    // the protocol-config variant cannot be a meta type.)

    // Issues a new client of the container on the server. On failure sets
    // errorCode and returns a protocol config without a client part, which
    // the caller must not store.
    virtual tessaro::ProtocolConfig createConfig(const tessaro::ServerCredentials &credentials,
                                                 tessaro::DockerContainer container,
                                                 const tessaro::ContainerConfig &containerConfig,
                                                 const tessaro::DnsSettings &dns, tessaro::ErrorCode &errorCode) = 0;
    // Adapts a stored config for a connection from this computer. The base
    // fills the DNS placeholders.
    virtual tessaro::ProtocolConfig applyLocalSettings(const tessaro::ConnectionSettings &settings,
                                                       tessaro::ProtocolConfig protocolConfig);
    // Adapts a config for export. The base fills the DNS placeholders.
    virtual tessaro::ProtocolConfig applyExportSettings(const tessaro::DnsSettings &dns,
                                                        tessaro::ProtocolConfig protocolConfig);

protected:
    // Replaces "$PRIMARY_DNS" and "$SECONDARY_DNS" (case-sensitive, every
    // occurrence) in the client config text; a config without a client part
    // is left alone.
    static void fillDnsVars(const tessaro::DnsSettings &dns, tessaro::ProtocolConfig &protocolConfig);

    SshSession *m_sshSession = nullptr;
};

// The client config text of the record's client part; empty without one.
QString clientConfigText(const tessaro::ProtocolConfig &protocolConfig);
// Replaces the text of an existing client part; never creates one.
void setClientConfigText(tessaro::ProtocolConfig &protocolConfig, const QString &text);
