#pragma once

// The local settings that a protocol's configurator applies to a stored
// client config before a connection: the DNS pair in force, whether the
// server is a gateway service, and site split tunnelling.

#include "core/settings/splittunnelingtypes.h"

#include <QString>

namespace tessaro {

struct LocalConnectionSettings
{
    QString primaryDns;
    QString secondaryDns;
    bool isGatewayServer = false;
    bool sitesSplitTunnelingEnabled = false;
    route_mode_ns::RouteMode routeMode = route_mode_ns::VpnAllSites;

    bool operator==(const LocalConnectionSettings &) const = default;
};

} // namespace tessaro
