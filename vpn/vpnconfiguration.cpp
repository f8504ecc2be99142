/*
 * Builds the JSON object that describes one connection attempt and completes it with settings read
 * at connect time. createConnectionConfiguration loads the server record, picks the DNS servers
 * for its kind and passes its default container to createProtocolConfig, which adapts the client
 * config and writes the base keys. The append functions come second and change that same object:
 * appendSplitTunnelingConfig reads the protocol, DNS and client data that the builder wrote, so it
 * needs them in place. VpnConnection::startDriver calls both before it creates the driver. Nothing
 * is cached here, so a changed setting takes effect the next time these functions run.
 */
#include "vpn/vpnconfiguration.h"

#include "core/catalogue/protocolprops.h"
#include "core/configs/apiv2serverconfig.h"
#include "core/logging/logger.h"
#include "core/settings/secureappsettingsrepository.h"
#include "core/settings/secureserversrepository.h"
#include "core/utils/networkutilities.h"

#include <QJsonArray>
#include <QStringList>

namespace tessaro::vpn {

namespace {

const Logger logger(QStringLiteral("VpnConnection"));

// These four keys belong to the client object nested under the protocol's data key, while the
// config_key names are used here on the outer object.
const QString kAllowedIps = QStringLiteral("allowed_ips");
const QString kPersistentKeepAlive = QStringLiteral("persistent_keep_alive");
const QString kConfigText = QStringLiteral("config");
const QString kMtu = QStringLiteral("mtu");

QString key(const char *name)
{
    return QLatin1String(name);
}

// Keeps order and duplicates; an empty list becomes an empty array, so the keys filled from it are
// present even when there is nothing to list.
QJsonArray toArray(const QStringList &texts)
{
    QJsonArray array;
    for (const QString &text : texts)
        array.append(text);
    return array;
}

// The list entries of "a, b, c", each without surrounding blanks.
QStringList splitList(const QString &text)
{
    // QString::split keeps empty parts, so an empty text gives one empty entry and not an empty
    // list.
    QStringList parts = text.split(QStringLiteral(", "));
    for (QString &part : parts)
        part = part.trimmed();
    return parts;
}

// The part after " = " of the first line of the config text that contains
// the name; empty when no such line or no " = " in it.
std::optional<QString> configLineValue(const QString &configText, const QString &name)
{
    const QStringList lines = configText.split(QLatin1Char('\n'));
    for (const QString &line : lines) {
        if (!line.contains(name))
            continue;
        const QStringList parts = line.split(QStringLiteral(" = "));
        if (parts.size() >= 2)
            return parts.at(1).trimmed();
        return std::nullopt;
    }
    return std::nullopt;
}

// Normalises a WireGuard-family client object; returns whether it sends all
// traffic through the tunnel.
bool normaliseWireGuardClient(QJsonObject &client)
{
    const QString configText = client.value(kConfigText).toString();
    const QJsonValue allowed = client.value(kAllowedIps);
    // A text is turned into an array, an absent key is filled from the config text, and an array
    // already stored is left alone, so a second run changes nothing here.
    if (allowed.isString()) {
        client.insert(kAllowedIps, toArray(splitList(allowed.toString())));
    } else if (allowed.isUndefined()) {
        if (const auto value = configLineValue(configText, QStringLiteral("AllowedIPs")))
            client.insert(kAllowedIps, toArray(splitList(*value)));
    }
    if (!client.contains(kPersistentKeepAlive)) {
        if (const auto value = configLineValue(configText, QStringLiteral("PersistentKeepalive")))
            client.insert(kPersistentKeepAlive, *value);
    }
    const QJsonArray ips = client.value(kAllowedIps).toArray();
    return ips.contains(QStringLiteral("0.0.0.0/0")) && ips.contains(QStringLiteral("::/0"));
}

// Turns the stored map (entered text to resolved address) into a list of addresses. An entry that
// is itself an address or network is used as entered, a name is replaced by its stored address,
// and a name without a valid one is left out. Two names that share an address yield it once.
QStringList siteAddresses(const QVariantMap &sites)
{
    QStringList addresses;
    for (auto it = sites.cbegin(); it != sites.cend(); ++it) {
        QString address;
        if (NetworkUtilities::checkIPv4OrSubnet(it.key()))
            address = it.key();
        else if (NetworkUtilities::checkIPv4OrSubnet(it.value().toString()))
            address = it.value().toString();
        if (!address.isEmpty() && !addresses.contains(address))
            addresses.append(address);
    }
    return addresses;
}

QString enabledText(bool enabled)
{
    return enabled ? QStringLiteral("enabled") : QStringLiteral("disabled");
}

} // namespace

// Membership has effects beyond this file: createProtocolConfig fills in a missing MTU for these
// containers, and VpnConnection::runSideEffects returns for them before it adds DNS and site
// routes through the service.
bool isWireGuardFamily(DockerContainer container)
{
    using namespace ContainerEnumNS;
    return container == Twg || container == Twg2 || container == WireGuard;
}

bool killSwitchEnabled(const QJsonObject &configuration)
{
    const QJsonValue value = configuration.value(QLatin1String(config_key::killSwitchOption));
    if (value.isBool())
        return value.toBool();
    // Going through QVariant gives other JSON types a text as well: a missing key becomes empty
    // and the number 0 becomes "0", so both read as off.
    const QString text = value.toVariant().toString();
    return !text.isEmpty() && text != QLatin1String("0") &&
           text.compare(QLatin1String("false"), Qt::CaseInsensitive) != 0;
}

// The repositories are kept as plain pointers and not owned, so they must outlive the builder.
VpnConfigurationBuilder::VpnConfigurationBuilder(const SecureServersRepository *servers,
                                                 const SecureAppSettingsRepository *appSettings,
                                                 LocalSettingsAdapter adapter)
    : m_servers(servers), m_appSettings(appSettings), m_adapter(std::move(adapter))
{
}

ErrorCode VpnConfigurationBuilder::createConnectionConfiguration(const QString &serverId, QJsonObject &configuration,
                                                                 DockerContainer &container) const
{
    if (!m_servers || !m_appSettings)
        return error_code_ns::InternalError;

    const QString primaryDefault = m_appSettings->getPrimaryDns();
    const QString secondaryDefault = m_appSettings->getSecondaryDns();

    // Points into one of the optionals below. They are declared outside the switch so that the
    // record stays alive until the end of the function.
    const ServerConfigBase *record = nullptr;
    DnsSettings dns;
    bool isGatewayServer = false;
    int configVersion = 0;

    std::optional<ApiV2ServerConfig> gateway;
    std::optional<SelfHostedAdminServerConfig> admin;
    std::optional<SelfHostedUserServerConfig> user;
    std::optional<NativeServerConfig> native;

    // Each kind has its own record type and its own rule for DNS, with the application's servers
    // passed as defaults. Only a self-hosted admin server also takes the useTessaroDns setting
    // into account. A record that cannot be loaded leaves the pointer null, as does a kind not
    // listed.
    switch (m_servers->serverKind(serverId)) {
    case ServerConfigType::FreeApi:
    case ServerConfigType::PremiumApi:
    case ServerConfigType::ExternalPremiumApi:
        gateway = m_servers->apiV2ServerConfig(serverId);
        if (gateway) {
            record = &*gateway;
            dns = gateway->getDnsSettings(primaryDefault, secondaryDefault);
            isGatewayServer = true;
            configVersion = 2;
        }
        break;
    case ServerConfigType::SelfHostedAdmin:
        admin = m_servers->selfHostedAdminServerConfig(serverId);
        if (admin) {
            record = &*admin;
            dns = admin->getDnsSettings(m_appSettings->useTessaroDns(), primaryDefault, secondaryDefault);
        }
        break;
    case ServerConfigType::SelfHostedUser:
        user = m_servers->selfHostedUserServerConfig(serverId);
        if (user) {
            record = &*user;
            dns = user->getDnsSettings(primaryDefault, secondaryDefault);
        }
        break;
    case ServerConfigType::Native:
        native = m_servers->nativeServerConfig(serverId);
        if (native) {
            record = &*native;
            dns = native->getDnsSettings(primaryDefault, secondaryDefault);
        }
        break;
    default:
        break;
    }
    if (!record)
        return error_code_ns::InternalError;

    // Set before the call below, which uses it both to look up the container config and to choose
    // the protocol.
    container = record->defaultContainer;
    configuration = createProtocolConfig(dns, isGatewayServer, record->hostName, record->description, configVersion,
                                         record->getContainerConfig(container), container);
    // A service container or None leaves the object empty, and the function still returns NoError;
    // callers must check for an empty object themselves.
    if (!configuration.isEmpty()) {
        // Only a config this client issued on a server whose credentials the
        // user typed here is the user's own; a server that came in a key, a
        // file or a backup makes none of its configs own, even where this
        // client issued them.
        const ContainerConfig stored = record->getContainerConfig(container);
        const bool issuedHere =
            m_appSettings &&
            m_appSettings->isIssuedConfig(ContainerProps::containerToString(container), stored.getNativeConfig());
        const bool typedHere = m_appSettings && m_appSettings->isOwnServer(serverId);
        // All four conditions must hold. For example, an admin server restored from a backup has
        // typedHere false, so the key is written as false even if this client issued the config.
        configuration.insert(key(config_key::ownServerConfig),
                             admin.has_value() && !stored.isThirdPartyConfig() && issuedHere && typedHere);
    }
    return error_code_ns::NoError;
}

QJsonObject VpnConfigurationBuilder::createProtocolConfig(const DnsSettings &dns, bool isGatewayServer,
                                                          const QString &hostName, const QString &description,
                                                          int configVersion, const ContainerConfig &containerConfig,
                                                          DockerContainer container) const
{
    QJsonObject configuration;
    if (ContainerProps::containerService(container) == ProtocolEnumNS::Other)
        return configuration;
    const Proto protocol = ContainerProps::defaultProtocol(container);
    // None (and any kind without a protocol) has no configurator to apply.
    if (protocol == ProtocolEnumNS::Unknown)
        return configuration;

    // The adapter works on a copy, so local settings reach this attempt only and the stored config
    // stays as it was.
    ContainerConfig adapted = containerConfig;
    if (m_adapter) {
        LocalConnectionSettings settings;
        settings.primaryDns = dns.primaryDns;
        settings.secondaryDns = dns.secondaryDns;
        settings.isGatewayServer = isGatewayServer;
        if (m_appSettings) {
            settings.sitesSplitTunnelingEnabled = m_appSettings->isSitesSplitTunnelingEnabled();
            settings.routeMode = m_appSettings->getRouteMode();
        }
        adapted = m_adapter(protocol, settings, containerConfig);
    }

    QJsonObject client = adapted.getClientConfigJson();
    if (isWireGuardFamily(container) && client.value(kMtu).toString().isEmpty())
        client.insert(kMtu, kDefaultWireGuardMtu);

    // appendSplitTunnelingConfig finds the client object again as the protocol name plus
    // "_config_data", so this key must keep that form.
    configuration.insert(ProtocolProps::protoConfigDataKey(protocol), client);
    configuration.insert(key(config_key::protocol), ProtocolProps::protoToString(protocol));
    configuration.insert(key(config_key::dns1), dns.primaryDns);
    configuration.insert(key(config_key::dns2), dns.secondaryDns);
    configuration.insert(key(config_key::hostName), hostName);
    configuration.insert(key(config_key::description), description);
    configuration.insert(key(config_key::configVersion), configVersion);
    return configuration;
}

void appendKillSwitchConfig(QJsonObject &configuration, const SecureAppSettingsRepository &appSettings)
{
    configuration.insert(key(config_key::killSwitchOption),
                         appSettings.isKillSwitchEnabled() ? QStringLiteral("true") : QStringLiteral("false"));
    configuration.insert(key(config_key::allowedDnsServers), toArray(appSettings.getAllowedDnsServers()));
}

void appendSplitTunnelingConfig(QJsonObject &configuration, const SecureAppSettingsRepository &appSettings)
{
    using namespace route_mode_ns;

    const QString protocol = configuration.value(key(config_key::protocol)).toString();
    // Stays true for protocols outside the branch below, so their site list is applied without
    // looking at allowed addresses.
    bool fullTunnel = true;
    if (protocol == QLatin1String("twg") || protocol == QLatin1String("wireguard")) {
        const QString dataKey = protocol + QStringLiteral("_config_data");
        QJsonObject client = configuration.value(dataKey).toObject();
        fullTunnel = normaliseWireGuardClient(client);
        // The client object was read out as a copy, so the normalised one has to be written back
        // to take effect.
        configuration.insert(dataKey, client);
    }

    const bool sitesEnabled = appSettings.isSitesSplitTunnelingEnabled();
    int siteType = VpnAllSites;
    QStringList sites;
    if (sitesEnabled) {
        const RouteMode mode = appSettings.getRouteMode();
        siteType = mode;
        // When the config itself routes only some networks, the user's sites are not added: the
        // mode is still reported, with an empty list.
        if (fullTunnel) {
            sites = siteAddresses(appSettings.getVpnSites(mode));
            // With no usable address, for instance when no listed name has been resolved yet, the
            // type falls back to all sites. Otherwise "only listed sites" would go out with
            // nothing to forward.
            if (sites.isEmpty()) {
                siteType = VpnAllSites;
            } else if (mode == VpnOnlyForwardSites) {
                // In this mode only listed addresses use the tunnel, so the DNS servers are listed
                // too: two sites give four entries. The opposite mode must not get them, as that
                // would exclude DNS from the tunnel.
                sites.append(configuration.value(key(config_key::dns1)).toString());
                sites.append(configuration.value(key(config_key::dns2)).toString());
            }
        }
    }
    configuration.insert(key(config_key::splitTunnelType), siteType);
    configuration.insert(key(config_key::splitTunnelSites), toArray(sites));

    const bool appsEnabled = appSettings.isAppsSplitTunnelingEnabled();
    int appType = apps_route_mode_ns::VpnAllApps;
    QStringList apps;
    if (appsEnabled) {
        const auto mode = appSettings.getAppsRouteMode();
        // The path identifies an application where there is one, and the package name is the
        // fallback.
        for (const InstalledAppInfo &app : appSettings.getVpnApps(mode))
            apps.append(app.appPath.isEmpty() ? app.packageName : app.appPath);
        // An empty application list keeps the type at all apps, the same fallback as for sites.
        if (!apps.isEmpty())
            appType = mode;
    }
    configuration.insert(key(config_key::appSplitTunnelType), appType);
    configuration.insert(key(config_key::splitTunnelApps), toArray(apps));

    // Logs the type actually written, which can differ from the stored mode: split tunnelling may
    // show as enabled next to the all-sites value when the list was empty.
    logger.debug() << QStringLiteral("Site split tunneling is %1, route mode is %2")
                          .arg(enabledText(sitesEnabled))
                          .arg(siteType);
    logger.debug() << QStringLiteral("App split tunneling is %1, route mode is %2")
                          .arg(enabledText(appsEnabled))
                          .arg(appType);
}

} // namespace tessaro::vpn
