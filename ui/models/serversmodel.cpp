/*
 * Serves a snapshot of the server descriptions to Qt views. updateModel replaces the list and the
 * default server's id together, and data reads both by row and role. Whether a row is the default
 * is not stored but found by comparing ids, so setDefaultServerId changes one string and then
 * signals the rows whose answer may differ.
 */
#include "ui/models/serversmodel.h"

ServersModel::ServersModel(QObject *parent) : QAbstractListModel(parent)
{
}

int ServersModel::rowCount(const QModelIndex &parent) const
{
    // The list is flat: a valid parent is a row, and rows have no children.
    return parent.isValid() ? 0 : static_cast<int>(m_descriptions.size());
}

QVariant ServersModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() < 0 || index.row() >= m_descriptions.size())
        return {};
    const tessaro::ServerDescription &server = m_descriptions.at(index.row());
    switch (role) {
    case NameRole:
        return server.serverName;
    case ServerDescriptionRole:
        // Only version 0 gets the host name, appended directly with no separator, so any spacing
        // must already be in the base description.
        if (server.configVersion != 0)
            return server.baseDescription;
        return server.baseDescription + server.hostName;
    case HostNameRole:
        return server.hostName;
    case ServerIdRole:
        return server.serverId;
    case CredentialsLoginRole:
        return server.serverCredentials.userName;
    case IsDefaultRole:
        return server.serverId == m_defaultServerId;
    case HasWriteAccessRole:
        return server.hasWriteAccess;
    case DefaultContainerRole:
        return QVariant::fromValue(server.defaultContainer);
    case HasInstalledContainersRole:
        return server.hasInstalledVpnContainers;
    case IsServerFromGatewayApiRole:
        return server.isServerFromGatewayApi;
    case IsSubscriptionExpiredRole:
        return server.isSubscriptionExpired;
    case IsSubscriptionExpiringSoonRole:
        return server.isSubscriptionExpiringSoon;
    default:
        return {};
    }
}

QHash<int, QByteArray> ServersModel::roleNames() const
{
    // Delegates reach a role by these names, so a new role needs an entry here as well as a case
    // in data.
    return {
        {NameRole, "name"},
        {ServerDescriptionRole, "serverDescription"},
        {HostNameRole, "hostName"},
        {ServerIdRole, "serverId"},
        {CredentialsLoginRole, "credentialsLogin"},
        {IsDefaultRole, "isDefault"},
        {HasWriteAccessRole, "hasWriteAccess"},
        {DefaultContainerRole, "defaultContainer"},
        {HasInstalledContainersRole, "hasInstalledContainers"},
        {IsServerFromGatewayApiRole, "isServerFromGatewayApi"},
        {IsSubscriptionExpiredRole, "isSubscriptionExpired"},
        {IsSubscriptionExpiringSoonRole, "isSubscriptionExpiringSoon"},
    };
}

void ServersModel::updateModel(const QList<tessaro::ServerDescription> &descriptions, const QString &defaultServerId)
{
    // The reset makes views drop their old indexes, since rows may have changed in number and
    // order.
    beginResetModel();
    m_descriptions = descriptions;
    m_defaultServerId = defaultServerId;
    endResetModel();
}

int ServersModel::rowOf(const QString &serverId) const
{
    // An empty id means no server and matches no row; with duplicate ids the first row wins.
    if (serverId.isEmpty())
        return -1;
    for (int row = 0; row < m_descriptions.size(); ++row) {
        if (m_descriptions.at(row).serverId == serverId)
            return row;
    }
    return -1;
}

void ServersModel::setDefaultServerId(const QString &serverId)
{
    if (serverId == m_defaultServerId)
        return;
    // The old row has to be looked up before the id is overwritten, and the signals follow the
    // change so that views read the new state.
    const int oldRow = rowOf(m_defaultServerId);
    const int newRow = rowOf(serverId);
    m_defaultServerId = serverId;
    for (const int row : {oldRow, newRow}) {
        // An id not in the list gives -1 and needs no signal.
        if (row >= 0)
            emit dataChanged(index(row), index(row), {IsDefaultRole});
    }
}
