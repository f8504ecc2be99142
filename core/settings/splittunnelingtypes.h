#pragma once

// Split-tunnelling modes of sites and applications, and one entry of the
// application list. The numeric values are stored in the settings.

#include <QMetaType>
#include <QObject>
#include <QString>

namespace tessaro {

namespace route_mode_ns {
Q_NAMESPACE

enum RouteMode {
    VpnAllSites = 0,
    VpnOnlyForwardSites = 1,
    VpnAllExceptSites = 2,
};
Q_ENUM_NS(RouteMode)
} // namespace route_mode_ns

namespace apps_route_mode_ns {
Q_NAMESPACE

enum AppsRouteMode {
    VpnAllApps = 0,
    VpnOnlyForwardApps = 1,
    VpnAllExceptApps = 2,
};
Q_ENUM_NS(AppsRouteMode)
} // namespace apps_route_mode_ns

struct InstalledAppInfo
{
    QString appName;
    QString packageName;
    QString appPath;

    friend bool operator==(const InstalledAppInfo &, const InstalledAppInfo &) = default;
};

} // namespace tessaro

Q_DECLARE_METATYPE(tessaro::InstalledAppInfo)
