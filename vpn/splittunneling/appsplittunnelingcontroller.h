#pragma once

// The applications of split tunnelling, one list per application route mode:
// either only they use the tunnel, or all but them do. The list mirrors the
// stored list of the current mode in the application settings.

#include "core/settings/splittunnelingtypes.h"

#include <QList>

class SecureAppSettingsRepository;

class AppSplitTunnelingController
{
public:
    using AppsRouteMode = tessaro::apps_route_mode_ns::AppsRouteMode;

    // A stored mode "all applications" (also an unset one) becomes "all but
    // the listed applications" and is stored so.
    explicit AppSplitTunnelingController(SecureAppSettingsRepository *repository);

    // False when the application is listed already: by its package name when
    // the listed entry has one, else by its path.
    bool addApp(const tessaro::InstalledAppInfo &app);
    // An index outside the list changes nothing.
    void removeApp(int index);
    void clearAppsList();

    // Switches to the list of mode and stores the mode.
    void setRouteMode(AppsRouteMode mode);
    AppsRouteMode getRouteMode() const { return m_routeMode; }
    QList<tessaro::InstalledAppInfo> getApps() const { return m_apps; }

    bool isSplitTunnelingEnabled() const;
    void toggleSplitTunneling(bool enabled);

    // An entry for the program at path: its file name, no package name.
    static tessaro::InstalledAppInfo appFromPath(const QString &path);

private:
    void store();

    SecureAppSettingsRepository *m_repository;
    AppsRouteMode m_routeMode = tessaro::apps_route_mode_ns::VpnAllExceptApps;
    QList<tessaro::InstalledAppInfo> m_apps;
};
