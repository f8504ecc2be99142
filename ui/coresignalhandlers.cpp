#include "ui/coresignalhandlers.h"

#include "core/controllers/settingscontroller.h"
#include "vpn/splittunneling/appsplittunnelingcontroller.h"
#include "vpn/splittunneling/ipsplittunnelingcontroller.h"

CoreSignalHandlers::CoreSignalHandlers(SettingsController *settingsController,
                                       IpSplitTunnelingController *ipSplitTunnelingController,
                                       AppSplitTunnelingController *appSplitTunnelingController, QObject *parent)
    : QObject(parent), m_settingsController(settingsController),
      m_ipSplitTunnelingController(ipSplitTunnelingController),
      m_appSplitTunnelingController(appSplitTunnelingController)
{
}

void CoreSignalHandlers::initAllHandlers()
{
    initSplitTunnelingHandler();
}

void CoreSignalHandlers::initSplitTunnelingHandler()
{
    connect(m_settingsController, &SettingsController::siteSplitTunnelingRouteModeChanged, this,
            [this](tessaro::route_mode_ns::RouteMode mode) { m_ipSplitTunnelingController->setRouteMode(mode); });
    connect(m_settingsController, &SettingsController::siteSplitTunnelingToggled, this,
            [this](bool enabled) { m_ipSplitTunnelingController->toggleSplitTunneling(enabled); });
    connect(
        m_settingsController, &SettingsController::appSplitTunnelingRouteModeChanged, this,
        [this](tessaro::apps_route_mode_ns::AppsRouteMode mode) { m_appSplitTunnelingController->setRouteMode(mode); });
    connect(m_settingsController, &SettingsController::appSplitTunnelingToggled, this,
            [this](bool enabled) { m_appSplitTunnelingController->toggleSplitTunneling(enabled); });
    connect(m_settingsController, &SettingsController::appSplitTunnelingClearAppsList, this,
            [this] { m_appSplitTunnelingController->clearAppsList(); });
}
