#pragma once

// The applications of this machine that the user can tick to add to the
// split-tunnelling list (QML type "InstalledAppsModel", made by the page).
// The list is read by the platform layer (platform/apps) on a worker
// thread; updateModel() starts a read and the model resets when it is
// done. Selection is kept by row number until getSelectedAppsInfo() takes
// it. GUI thread only.

#include <QAbstractListModel>
#include <QFutureWatcher>
#include <QJsonArray>
#include <QList>
#include <QString>

#include <set>
#include <utility>

namespace tessaro::platform {
struct InstalledApplication;
}

class InstalledAppsModel : public QAbstractListModel
{
    Q_OBJECT

public:
    enum Roles {
        AppNameRole = Qt::UserRole + 1,
        PackageNameRole,
        AppIconRole,
        IsAppSelectedRole,
    };

    explicit InstalledAppsModel(QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    // Replaces the list with {"name", "package"} objects (what a read
    // delivers); the selection is dropped.
    void setApps(const QJsonArray &apps);

public slots:
    void selectedStateChanged(int index, bool selected);
    // One (name, package) pair per selected row, the name falling back to
    // the package; clears the selection.
    QList<std::pair<QString, QString>> getSelectedAppsInfo();
    // Reads the installed applications again (in the background).
    void updateModel();

private:
    QString appName(int row) const;

    QJsonArray m_apps;
    std::set<int> m_selected;
    QFutureWatcher<QJsonArray> m_watcher;
};
