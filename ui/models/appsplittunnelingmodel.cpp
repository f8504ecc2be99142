/*
 * Offers the split tunneling applications to views, one per row, and replaces the whole list in
 * updateModel.
 */
#include "ui/models/appsplittunnelingmodel.h"

AppSplitTunnelingModel::AppSplitTunnelingModel(QObject *parent) : QAbstractListModel(parent) {}

int AppSplitTunnelingModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(m_apps.size());
}

QVariant AppSplitTunnelingModel::data(const QModelIndex &index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    // The role called appPath delivers the entry's appName; any other role gives an empty value.
    if (role == AppPathRole)
        return m_apps.at(index.row()).appName;
    return {};
}

QHash<int, QByteArray> AppSplitTunnelingModel::roleNames() const
{
    return {{AppPathRole, "appPath"}};
}

void AppSplitTunnelingModel::updateModel(const QList<tessaro::InstalledAppInfo> &apps)
{
    beginResetModel();
    m_apps = apps;
    endResetModel();
}
