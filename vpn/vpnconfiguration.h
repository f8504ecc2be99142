#pragma once

// The VPN configuration object: the one JSON object that describes a
// connection attempt. VpnConfigurationBuilder makes it on the GUI thread from
// the server record and the stored client config of the server's default
// container; VpnConnection completes it with the kill-switch and
// split-tunnelling keys (appendKillSwitchConfig, appendSplitTunnelingConfig)
// and hands it to the protocol driver. It lives in memory only.
//
// Keys written by the builder: "<protocol>_config_data" (the client object),
// "protocol", "dns1", "dns2", "hostName", "description", "config_version",
// "ownServerConfig".
// Keys added by the connection: "killSwitchOption" ("true"/"false" text),
// "allowedDnsServers", "splitTunnelType", "splitTunnelSites",
// "appSplitTunnelType", "splitTunnelApps".

#include "core/catalogue/containerprops.h"
#include "core/configs/containerconfig.h"
#include "core/configs/localconnectionsettings.h"
#include "core/configs/serverconfig.h"
#include "core/errorcodes.h"

#include <QJsonObject>
#include <QString>

#include <functional>

class SecureAppSettingsRepository;
class SecureServersRepository;

namespace tessaro::vpn {

namespace config_key {
inline constexpr char protocol[] = "protocol";
inline constexpr char dns1[] = "dns1";
inline constexpr char dns2[] = "dns2";
inline constexpr char hostName[] = "hostName";
inline constexpr char description[] = "description";
inline constexpr char configVersion[] = "config_version";
inline constexpr char killSwitchOption[] = "killSwitchOption";
inline constexpr char allowedDnsServers[] = "allowedDnsServers";
inline constexpr char splitTunnelType[] = "splitTunnelType";
inline constexpr char splitTunnelSites[] = "splitTunnelSites";
inline constexpr char appSplitTunnelType[] = "appSplitTunnelType";
inline constexpr char splitTunnelApps[] = "splitTunnelApps";
// true when the config came from the user's own server (issued by this
// client); anything else runs with restrictions (imported, gateway).
inline constexpr char ownServerConfig[] = "ownServerConfig";
} // namespace config_key

// The MTU given to a WireGuard-family client config that stores none.
inline const QString kDefaultWireGuardMtu = QStringLiteral("1376");

class VpnConfigurationBuilder
{
public:
    // Adapts a copy of a container config to the local settings: the
    // protocol's configurator (applyLocalSettings). Without one the stored
    // config is used as it is.
    using LocalSettingsAdapter =
        std::function<ContainerConfig(Proto protocol, const LocalConnectionSettings &settings, ContainerConfig config)>;

    VpnConfigurationBuilder(const SecureServersRepository *servers, const SecureAppSettingsRepository *appSettings,
                            LocalSettingsAdapter adapter = {});

    // The configuration object of the server's default container, and that
    // container. InternalError for an unknown server, a legacy gateway server
    // or missing repositories; nothing is written then.
    ErrorCode createConnectionConfiguration(const QString &serverId, QJsonObject &configuration,
                                            DockerContainer &container) const;

    // The object for one container config. Empty for the service containers
    // and for None (no protocol to describe).
    QJsonObject createProtocolConfig(const DnsSettings &dns, bool isGatewayServer, const QString &hostName,
                                     const QString &description, int configVersion,
                                     const ContainerConfig &containerConfig, DockerContainer container) const;

private:
    const SecureServersRepository *m_servers;
    const SecureAppSettingsRepository *m_appSettings;
    LocalSettingsAdapter m_adapter;
};

// The containers of the WireGuard family (Twg, Twg2, WireGuard): their tunnel
// configuration carries DNS and split tunnelling itself.
bool isWireGuardFamily(DockerContainer container);

// The one reading of "killSwitchOption": a text switch, off when empty, "0"
// or "false" in any letter case; a JSON boolean reads as itself.
bool killSwitchEnabled(const QJsonObject &configuration);

// Adds "killSwitchOption" and "allowedDnsServers" from the settings.
void appendKillSwitchConfig(QJsonObject &configuration, const SecureAppSettingsRepository &appSettings);

// Normalises the client object of the WireGuard family ("allowed_ips" as an
// array, "persistent_keep_alive" from the config text when absent) and adds
// the site and application split-tunnelling keys from the settings.
void appendSplitTunnelingConfig(QJsonObject &configuration, const SecureAppSettingsRepository &appSettings);

} // namespace tessaro::vpn
