/*
 * Passes the page's edits of the application list and its routing settings to the split-tunnelling
 * controller, which holds the data. The model is a copy for display: after a change to the list or
 * the route mode it is refilled from getApps(), and then the page is told. Both pointers are used
 * without a null check, from the constructor on.
 */
#include "ui/controllers/appsplittunnelinguicontroller.h"

#include "core/logging/logger.h"
#include "ui/models/appsplittunnelingmodel.h"
#include "vpn/splittunneling/appsplittunnelingcontroller.h"

#include <QFileInfo>

namespace {

const Logger logger(QStringLiteral("AppSplitTunnelingUiController"));

} // namespace

AppSplitTunnelingUiController::AppSplitTunnelingUiController(AppSplitTunnelingController *controller,
                                                             AppSplitTunnelingModel *model, QObject *parent)
    : QObject(parent), m_controller(controller), m_model(model)
{
    updateModel();
}

void AppSplitTunnelingUiController::updateModel()
{
    m_model->updateModel(m_controller->getApps());
}

void AppSplitTunnelingUiController::addApp(const QString &appPath)
{
    // The path is turned into an app record first, because the controller takes records. A refused
    // record leaves the model as it was.
    const tessaro::InstalledAppInfo app = AppSplitTunnelingController::appFromPath(appPath);
    if (!m_controller->addApp(app)) {
        emit errorOccurred(tr("The application has already been added"));
        return;
    }
    updateModel();
    emit finished(tr("Application added: %1").arg(app.appName));
}

void AppSplitTunnelingUiController::addApps(const QList<std::pair<QString, QString>> &apps)
{
    if (apps.isEmpty()) {
        emit finished(tr("No applications were selected"));
        return;
    }
    // The pairs carry no file path, so that field stays empty. The model is refilled once after
    // the loop, not per application.
    for (const auto &[appName, packageName] : apps)
        m_controller->addApp({appName, packageName, QString()});
    updateModel();
    emit finished(tr("The selected applications have been added"));
}

void AppSplitTunnelingUiController::removeApp(int index)
{
    // The name must be read before the removal; afterwards the row is gone or belongs to the next
    // application.
    const QString name =
        QFileInfo(m_model->index(index).data(AppSplitTunnelingModel::AppPathRole).toString()).fileName();
    m_controller->removeApp(index);
    updateModel();
    emit finished(tr("Application removed: %1").arg(name));
}

void AppSplitTunnelingUiController::toggleSplitTunneling(bool enabled)
{
    m_controller->toggleSplitTunneling(enabled);
    emit isSplitTunnelingEnabledChanged();
}

void AppSplitTunnelingUiController::setRouteMode(int routeMode)
{
    // QML passes a plain int, so the range is checked before the cast to the enum. A refused value
    // changes nothing and emits no routeModeChanged.
    if (routeMode < tessaro::apps_route_mode_ns::VpnAllApps
        || routeMode > tessaro::apps_route_mode_ns::VpnAllExceptApps) {
        logger.warning() << "AppSplitTunnelingUiController::setRouteMode: no such route mode" << routeMode;
        return;
    }
    m_controller->setRouteMode(static_cast<tessaro::apps_route_mode_ns::AppsRouteMode>(routeMode));
    updateModel();
    emit routeModeChanged();
}

int AppSplitTunnelingUiController::getRouteMode() const
{
    return m_controller->getRouteMode();
}

bool AppSplitTunnelingUiController::isSplitTunnelingEnabled() const
{
    return m_controller->isSplitTunnelingEnabled();
}
