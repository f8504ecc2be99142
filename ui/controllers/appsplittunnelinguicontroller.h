#pragma once

// The application split-tunnelling page's controller (published as
// "AppSplitTunnelingController"): adds the programs the user picks (as
// files, or from InstalledAppsModel) and removes them through
// AppSplitTunnelingController, keeps AppSplitTunnelingModel in step and
// reports each result as a translated text. GUI thread only.

#include <QList>
#include <QObject>
#include <QString>

#include <utility>

class AppSplitTunnelingController;
class AppSplitTunnelingModel;

class AppSplitTunnelingUiController : public QObject
{
    Q_OBJECT
    Q_PROPERTY(int routeMode READ getRouteMode WRITE setRouteMode NOTIFY routeModeChanged)
    Q_PROPERTY(bool isSplitTunnelingEnabled READ isSplitTunnelingEnabled NOTIFY isSplitTunnelingEnabledChanged)

public:
    // Neither object is owned; both must outlive this one. Fills the model.
    AppSplitTunnelingUiController(AppSplitTunnelingController *controller, AppSplitTunnelingModel *model,
                                  QObject *parent = nullptr);

public slots:
    // The program at appPath, listed by its file name.
    void addApp(const QString &appPath);
    // (name, package) pairs of InstalledAppsModel::getSelectedAppsInfo;
    // applications listed already are skipped.
    void addApps(const QList<std::pair<QString, QString>> &apps);
    void removeApp(int index);
    void toggleSplitTunneling(bool enabled);
    void setRouteMode(int routeMode);
    int getRouteMode() const;
    bool isSplitTunnelingEnabled() const;
    void updateModel();

signals:
    void routeModeChanged();
    void isSplitTunnelingEnabledChanged();
    void finished(const QString &message);
    void errorOccurred(const QString &errorMessage);

private:
    AppSplitTunnelingController *m_controller;
    AppSplitTunnelingModel *m_model;
};
