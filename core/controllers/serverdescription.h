#pragma once

// One row of the servers list: the server's name, its description lines,
// host, credentials and the flags of gateway services and subscriptions,
// built from the stored record of each server kind.

#include "core/catalogue/containerprops.h"
#include "core/configs/apiv2serverconfig.h"
#include "core/configs/containerconfig.h"
#include "core/configs/serverconfig.h"
#include "core/configs/servercredentials.h"

#include <QJsonArray>
#include <QList>
#include <QMap>
#include <QMetaType>
#include <QString>

namespace tessaro {

using ContainersMap = QMap<DockerContainer, ContainerConfig>;

// True when one of the containers carries a VPN (its service type is Vpn, or
// it is the SSXray container).
bool hasInstalledVpnContainers(const ContainersMap &containers);

struct ServerDescription
{
    QString serverId;
    QString serverName;
    // First part of the description line: the DNS prefix for own and native
    // servers, the country or description for gateway servers.
    QString baseDescription;
    QString hostName;
    int configVersion = 0; // 0 own and native, 1 legacy gateway, 2 gateway
    ServerCredentials serverCredentials;
    bool hasWriteAccess = false;
    bool primaryDnsIsTessaroDns = false;
    DockerContainer defaultContainer = ContainerEnumNS::None;
    bool hasInstalledVpnContainers = false;
    bool isLegacyApiServer = false;
    bool isApiV2Server = false;
    bool isServerFromGatewayApi = false;
    bool isPremium = false;
    bool isCountrySelectionAvailable = false;
    QJsonArray availableCountries;
    QString serverCountryCode;
    bool isAdVisible = false;
    QString adHeader;
    QString adDescription;
    QString adEndpoint;
    bool isRenewalAvailable = false;
    bool isSubscriptionExpired = false;
    bool isSubscriptionExpiringSoon = false;
    QString collapsedDescription;
    QString expandedDescription;

    static ServerDescription fromApiV2ServerConfig(const ApiV2ServerConfig &server, bool familyDnsEnabled);
    static ServerDescription fromLegacyApiServerConfig(const LegacyApiServerConfig &server, bool familyDnsEnabled);
    static ServerDescription fromSelfHostedAdminServerConfig(const SelfHostedAdminServerConfig &server,
                                                             bool familyDnsEnabled);
    static ServerDescription fromSelfHostedUserServerConfig(const SelfHostedUserServerConfig &server,
                                                            bool familyDnsEnabled);
    static ServerDescription fromNativeServerConfig(const NativeServerConfig &server, bool familyDnsEnabled);

    // "DNS | " when the server resolves through its private DNS container:
    // with write access when that container is installed and family DNS is
    // on, otherwise when the server's primary DNS is that container's address.
    static QString protocolText(const ContainersMap &containers, bool familyDnsEnabled, bool hasWriteAccess,
                                bool primaryDnsIsFamilyDns);
    // The default container's name (with the TessaroWG version) and " | ".
    static QString containerText(DockerContainer defaultContainer, const ContainersMap &containers);

    // The subscription flags of a gateway service. An in-app purchase is never
    // shown expired or expiring (the store renews it); otherwise the
    // gateway's own verdict marks it expired, and the end date decides. The
    // free service has no term: only the gateway's verdict counts for it.
    static bool subscriptionExpired(const ApiV2ServerConfig &server);
    static bool subscriptionExpiringSoon(const ApiV2ServerConfig &server);

    // Days before the end date from which a subscription is expiring soon.
    static constexpr int expiringSoonDays = 30;

    bool operator==(const ServerDescription &) const = default;
};

} // namespace tessaro

Q_DECLARE_METATYPE(tessaro::ServerDescription)
