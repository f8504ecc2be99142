/*
 * Lists installed applications and remembers which rows are ticked. A read goes from updateModel
 * to a pool thread, comes back through a future that m_watcher follows, and ends in setApps on the
 * model's own thread. Ticks are plain row numbers, so they hold only for the list they were made
 * on, and taking them with getSelectedAppsInfo also removes them.
 */
#include "ui/models/installedappsmodel.h"

#include "platform/apps/installedapps.h"

#include <QJsonObject>
#include <QPromise>
#include <QThreadPool>

#include <memory>

namespace {

const QString kName = QStringLiteral("name");
const QString kPackage = QStringLiteral("package");

} // namespace

InstalledAppsModel::InstalledAppsModel(QObject *parent) : QAbstractListModel(parent)
{
    // The watcher signals on the thread it lives in, so the model is reset there and never from
    // the pool.
    connect(&m_watcher, &QFutureWatcher<QJsonArray>::finished, this, [this] {
        const QFuture<QJsonArray> future = m_watcher.future();
        // A cancelled future finishes as well, but without a result to fetch; the old list then
        // stays.
        if (future.resultCount() > 0)
            setApps(future.result());
    });
}

int InstalledAppsModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(m_apps.size());
}

QString InstalledAppsModel::appName(int row) const
{
    // The row must lie inside m_apps; callers check it beforehand.
    const QJsonObject app = m_apps.at(row).toObject();
    const QString name = app.value(kName).toString();
    return name.isEmpty() ? app.value(kPackage).toString() : name;
}

QVariant InstalledAppsModel::data(const QModelIndex &index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const int row = index.row();
    switch (role) {
    case AppNameRole:
        return appName(row);
    case PackageNameRole:
    case AppIconRole:
        // The icon role carries the package text as well, not image data.
        return m_apps.at(row).toObject().value(kPackage).toString();
    case IsAppSelectedRole:
        return m_selected.count(row) > 0;
    default:
        return {};
    }
}

QHash<int, QByteArray> InstalledAppsModel::roleNames() const
{
    return {{AppNameRole, "appName"},
            {PackageNameRole, "packageName"},
            {AppIconRole, "appIcon"},
            {IsAppSelectedRole, "isAppSelected"}};
}

void InstalledAppsModel::setApps(const QJsonArray &apps)
{
    beginResetModel();
    m_apps = apps;
    // The old numbers would tick whatever applications now stand in those rows.
    m_selected.clear();
    endResetModel();
}

void InstalledAppsModel::selectedStateChanged(int index, bool selected)
{
    if (index < 0 || index >= m_apps.size())
        return;
    if (selected)
        m_selected.insert(index);
    else
        m_selected.erase(index);
    const QModelIndex changed = this->index(index);
    emit dataChanged(changed, changed, {IsAppSelectedRole});
}

QList<std::pair<QString, QString>> InstalledAppsModel::getSelectedAppsInfo()
{
    QList<std::pair<QString, QString>> apps;
    // The set is ordered, so the pairs follow the list: ticking row 4 and then row 1 gives row 1
    // first.
    for (int row : m_selected) {
        if (row < m_apps.size())
            apps.append({appName(row), m_apps.at(row).toObject().value(kPackage).toString()});
    }
    // Emptied before the signals go out, because data answers from m_selected and a view that
    // reads during dataChanged must already find the rows unticked.
    const std::set<int> selected = std::exchange(m_selected, {});
    for (int row : selected) {
        if (row < m_apps.size()) {
            const QModelIndex changed = index(row);
            emit dataChanged(changed, changed, {IsAppSelectedRole});
        }
    }
    return apps;
}

void InstalledAppsModel::updateModel()
{
    // The read runs on the pool; a newer read replaces the one watched, and
    // a model deleted meanwhile takes its watcher with it.
    auto promise = std::make_shared<QPromise<QJsonArray>>();
    m_watcher.setFuture(promise->future());
    // The task holds the promise and not the model, so it can end after the model is gone. The
    // shared pointer is needed because a QPromise cannot be copied.
    QThreadPool::globalInstance()->start([promise] {
        promise->start();
        QJsonArray apps;
        const QList<tessaro::platform::InstalledApplication> found = tessaro::platform::installedApplications();
        for (const auto &app : found)
            apps.append(QJsonObject{{kName, app.name}, {kPackage, app.package}});
        promise->addResult(apps);
        promise->finish();
    });
}
