/*
 * Turns each kind of stored server config into one flat ServerDescription with names, description
 * lines and status flags. Kinds that hold containers start from a shared step that fills host,
 * default container and DNS facts, then add their own fields. Self-hosted and native servers
 * finish by composing their text lines, which reads fields set earlier, so that call comes last.
 * API servers take their lines from the config's own texts instead, and the newer API kind also
 * works out its subscription state.
 */
#include "core/controllers/serverdescription.h"

#include "core/configs/apiutils.h"

#include <algorithm>

namespace tessaro {

namespace {

const QString kDnsPrefix = QStringLiteral("DNS | ");
const QString kSeparator = QStringLiteral(" | ");
// The legacy TessaroWG container issued by this system.
const QString kLegacyTwgName = QStringLiteral("Halvorine Legacy");

// The steps shared by every kind that holds containers.
ServerDescription describeServer(const ServerConfigBase &server)
{
    ServerDescription description;
    description.hostName = server.hostName;
    description.defaultContainer = server.defaultContainer;
    // This comparison is what later decides on the DNS prefix for servers without write access.
    description.primaryDnsIsTessaroDns = server.dns1 == privateDnsResolverAddress();
    description.hasInstalledVpnContainers = hasInstalledVpnContainers(server.containers);
    return description;
}

// The description lines of own and native servers.
void describeLines(ServerDescription &description, const ServerConfigBase &server, bool familyDnsEnabled)
{
    // Expects the host name, DNS flag and write access to be set already. With the prefix and a
    // container named X, the expanded line reads "DNS | host" and the collapsed one "DNS | X |
    // host"; without it they start with the host and with X.
    description.baseDescription = ServerDescription::protocolText(
        server.containers, familyDnsEnabled, description.hasWriteAccess, description.primaryDnsIsTessaroDns);
    description.expandedDescription = description.baseDescription + description.hostName;
    description.collapsedDescription = description.baseDescription +
                                       ServerDescription::containerText(server.defaultContainer, server.containers) +
                                       description.hostName;
}

bool isFreeService(const ApiV2ServerConfig &server)
{
    // The type is worked out from the config's JSON form, so each call serialises the whole
    // server.
    return ApiUtils::getConfigType(server.toJson()) == ServerConfigType::FreeApi;
}

} // namespace

bool hasInstalledVpnContainers(const ContainersMap &containers)
{
    const QList<DockerContainer> kinds = containers.keys();
    return std::any_of(kinds.cbegin(), kinds.cend(), [](DockerContainer container) {
        // SSXray is named explicitly so that it counts whatever service it is listed under. An
        // empty map gives false.
        return ContainerProps::containerService(container) == ProtocolEnumNS::Vpn ||
               container == ContainerEnumNS::SSXray;
    });
}

ServerDescription ServerDescription::fromApiV2ServerConfig(const ApiV2ServerConfig &server, bool)
{
    ServerDescription description = describeServer(server);
    const ApiConfig &api = server.apiConfig;
    description.configVersion = 2;
    description.serverName = server.displayName;
    // The presence of a country code, not of a name, selects the country as the description.
    description.baseDescription = api.serverCountryCode.isEmpty() ? server.description : api.serverCountryName;
    description.expandedDescription = description.baseDescription;
    description.collapsedDescription = description.baseDescription;
    description.isApiV2Server = true;
    description.isServerFromGatewayApi = true;
    description.isPremium = server.isPremium() || server.isExternalPremium();
    description.isCountrySelectionAvailable = !api.availableCountries.isEmpty();
    description.availableCountries = api.availableCountries;
    description.serverCountryCode = api.serverCountryCode;
    description.isAdVisible = api.serviceInfo.isAdVisible;
    description.adHeader = api.serviceInfo.adHeader;
    description.adDescription = api.serviceInfo.adDescription;
    description.adEndpoint = api.serviceInfo.adEndpoint;
    description.isRenewalAvailable = api.serviceInfo.isRenewalAvailable;
    // The two flags come from separate rules, but an expiry reported by the server can never set
    // both, since the second rule rules it out.
    description.isSubscriptionExpired = subscriptionExpired(server);
    description.isSubscriptionExpiringSoon = subscriptionExpiringSoon(server);
    return description;
}

ServerDescription ServerDescription::fromLegacyApiServerConfig(const LegacyApiServerConfig &server, bool)
{
    // A legacy config holds no containers and no DNS of its own.
    ServerDescription description;
    // Fields not set here, among them the container and DNS ones, keep the initial values of
    // ServerDescription.
    description.hostName = server.hostName;
    description.configVersion = 1;
    description.serverName = server.displayName;
    description.baseDescription = server.description;
    description.expandedDescription = description.baseDescription;
    description.collapsedDescription = description.baseDescription;
    description.isLegacyApiServer = true;
    return description;
}

ServerDescription ServerDescription::fromSelfHostedAdminServerConfig(const SelfHostedAdminServerConfig &server,
                                                                     bool familyDnsEnabled)
{
    ServerDescription description = describeServer(server);
    description.serverName = server.displayName;
    // A port of 0 or below means none was stored, and the default port of ServerCredentials takes
    // its place.
    description.serverCredentials = {server.hostName, server.userName, server.password,
                                     server.port > 0 ? server.port : ServerCredentials().port};
    // Both the user name and the password are needed. This has to be set before describeLines,
    // because protocolText picks its DNS rule by it.
    description.hasWriteAccess = !server.userName.isEmpty() && !server.password.isEmpty();
    describeLines(description, server, familyDnsEnabled);
    return description;
}

ServerDescription ServerDescription::fromSelfHostedUserServerConfig(const SelfHostedUserServerConfig &server,
                                                                    bool familyDnsEnabled)
{
    ServerDescription description = describeServer(server);
    description.serverName = server.description;
    // Just the host name goes into the credentials, and hasWriteAccess is not touched, so no login
    // is offered for a server shared with this user.
    description.serverCredentials.hostName = server.hostName;
    describeLines(description, server, familyDnsEnabled);
    return description;
}

ServerDescription ServerDescription::fromNativeServerConfig(const NativeServerConfig &server, bool familyDnsEnabled)
{
    ServerDescription description = describeServer(server);
    description.serverName = server.description;
    describeLines(description, server, familyDnsEnabled);
    return description;
}

QString ServerDescription::protocolText(const ContainersMap &containers, bool familyDnsEnabled, bool hasWriteAccess,
                                        bool primaryDnsIsFamilyDns)
{
    // With write access the prefix needs both the DNS container and the enabled setting: with the
    // setting off there is none, even if the primary DNS is the private resolver. Without write
    // access the address alone decides.
    const bool usesFamilyDns =
        hasWriteAccess ? containers.contains(ContainerEnumNS::Dns) && familyDnsEnabled : primaryDnsIsFamilyDns;
    return usesFamilyDns ? kDnsPrefix : QString();
}

QString ServerDescription::containerText(DockerContainer defaultContainer, const ContainersMap &containers)
{
    // A container without a listed name gives an empty name, leaving just the separator.
    QString name = ContainerProps::containerHumanNames().value(defaultContainer);
    QString suffix;
    if (ContainerProps::isTwgContainer(defaultContainer)) {
        // The default container may be absent from the map or hold no such protocol config; the
        // plain name without a version suffix is used then.
        const auto it = containers.constFind(defaultContainer);
        const TwgProtocolConfig *twg = it != containers.constEnd() ? it->getTwgProtocolConfig() : nullptr;
        if (twg) {
            suffix = ContainerProps::twgVersionSuffix(twg->toJson());
            // Third-party configs of this container keep its regular name but still get the
            // version suffix.
            if (defaultContainer == ContainerEnumNS::Twg && !twg->serverConfig.isThirdPartyConfig)
                name = kLegacyTwgName;
        }
    }
    return name + suffix + kSeparator;
}

bool ServerDescription::subscriptionExpired(const ApiV2ServerConfig &server)
{
    const ApiConfig &api = server.apiConfig;
    // The order of the checks sets their precedence: an in-app purchase is never shown as expired,
    // even if the server says so, while the server's word counts for a free service too. The
    // stored state decides last, for services that are not free.
    if (api.isInAppPurchase)
        return false;
    if (api.subscriptionExpiredByServer)
        return true;
    return !isFreeService(server) && api.isSubscriptionExpired();
}

bool ServerDescription::subscriptionExpiringSoon(const ApiV2ServerConfig &server)
{
    const ApiConfig &api = server.apiConfig;
    // A subscription already reported as expired is left out, so the milder warning does not
    // appear beside the expiry. The remaining cases are judged by the end date.
    if (api.isInAppPurchase || api.subscriptionExpiredByServer || isFreeService(server))
        return false;
    return ApiUtils::isSubscriptionExpiringSoon(api.subscriptionEndDate, expiringSoonDays);
}

} // namespace tessaro
