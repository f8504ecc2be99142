/*
 * Shows pairs of text as a flat, read-only list: updateModel replaces all the pairs at once, and
 * data hands out the first or second half of a pair according to the role.
 */
#include "ui/models/ipsplittunnelingmodel.h"

IpSplitTunnelingModel::IpSplitTunnelingModel(QObject *parent) : QAbstractListModel(parent) {}

int IpSplitTunnelingModel::rowCount(const QModelIndex &parent) const
{
    // The rows have no children, so a valid parent gives 0.
    return parent.isValid() ? 0 : static_cast<int>(m_sites.size());
}

QVariant IpSplitTunnelingModel::data(const QModelIndex &index, int role) const
{
    // Turns away invalid indexes and rows outside the list before m_sites is read.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const auto &site = m_sites.at(index.row());
    switch (role) {
    case UrlRole:
        return site.first;
    case IpRole:
        return site.second;
    default:
        return {};
    }
}

QHash<int, QByteArray> IpSplitTunnelingModel::roleNames() const
{
    return {{UrlRole, "url"}, {IpRole, "ip"}};
}

void IpSplitTunnelingModel::updateModel(const QList<std::pair<QString, QString>> &sites)
{
    beginResetModel();
    m_sites = sites;
    endResetModel();
}
