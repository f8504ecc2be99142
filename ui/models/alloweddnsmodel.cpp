/*
 * Offers a list of DNS server addresses to views, one per row, and replaces it as a whole in
 * updateModel.
 */
#include "ui/models/alloweddnsmodel.h"

AllowedDnsModel::AllowedDnsModel(QObject *parent) : QAbstractListModel(parent) {}

int AllowedDnsModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(m_dnsServers.size());
}

QVariant AllowedDnsModel::data(const QModelIndex &index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    if (role == IpRole)
        return m_dnsServers.at(index.row());
    return {};
}

QHash<int, QByteArray> AllowedDnsModel::roleNames() const
{
    return {{IpRole, "ip"}};
}

void AllowedDnsModel::updateModel(const QStringList &dnsServers)
{
    // The list may change only between these two calls, so that views drop their old indexes
    // first.
    beginResetModel();
    m_dnsServers = dnsServers;
    endResetModel();
}
