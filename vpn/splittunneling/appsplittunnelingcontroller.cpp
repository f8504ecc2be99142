/*
 * Holds the list of one route mode in memory, loaded at construction and on a mode switch, and
 * writes it back whole after each edit. The mode and the list must change together, because
 * store() files whatever the list holds under the current mode. The on/off switch is not cached
 * but goes straight to the repository.
 */
#include "vpn/splittunneling/appsplittunnelingcontroller.h"

#include "core/settings/secureappsettingsrepository.h"

#include <QFileInfo>

#include <algorithm>

AppSplitTunnelingController::AppSplitTunnelingController(SecureAppSettingsRepository *repository)
    : m_repository(repository)
{
    m_routeMode = m_repository->getAppsRouteMode();
    if (m_routeMode == tessaro::apps_route_mode_ns::VpnAllApps) {
        m_routeMode = tessaro::apps_route_mode_ns::VpnAllExceptApps;
        m_repository->setAppsRouteMode(m_routeMode);
    }
    m_apps = m_repository->getVpnApps(m_routeMode);
}

tessaro::InstalledAppInfo AppSplitTunnelingController::appFromPath(const QString &path)
{
    return {path.isEmpty() ? QString() : QFileInfo(path).fileName(), QString(), path};
}

bool AppSplitTunnelingController::addApp(const tessaro::InstalledAppInfo &app)
{
    const bool listed = std::any_of(m_apps.cbegin(), m_apps.cend(), [&app](const tessaro::InstalledAppInfo &entry) {
        // The listed entry picks the key. Entries from appFromPath() have no package name, so two
        // programs with the same file name in different folders are both accepted.
        return entry.packageName.isEmpty() ? entry.appPath == app.appPath : entry.packageName == app.packageName;
    });
    if (listed)
        return false;
    m_apps.append(app);
    store();
    return true;
}

void AppSplitTunnelingController::removeApp(int index)
{
    if (index < 0 || index >= m_apps.size())
        return;
    m_apps.removeAt(index);
    store();
}

void AppSplitTunnelingController::clearAppsList()
{
    m_apps.clear();
    store();
}

void AppSplitTunnelingController::setRouteMode(AppsRouteMode mode)
{
    m_routeMode = mode;
    // The old list needs no store() first, since each edit has already written it.
    m_apps = m_repository->getVpnApps(mode);
    m_repository->setAppsRouteMode(mode);
}

bool AppSplitTunnelingController::isSplitTunnelingEnabled() const
{
    return m_repository->isAppsSplitTunnelingEnabled();
}

void AppSplitTunnelingController::toggleSplitTunneling(bool enabled)
{
    m_repository->setAppsSplitTunnelingEnabled(enabled);
}

void AppSplitTunnelingController::store()
{
    m_repository->setVpnApps(m_routeMode, m_apps);
}
