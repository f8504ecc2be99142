/*
 * Serves an array of client objects as list rows, each decoded from JSON only when a view asks for
 * one of its roles. The array is tied to one server and container: showClientsOf sets the pair and
 * empties the list, and tables or renames that arrive with a pair of their own pass only when it
 * matches. The plain update methods skip that match and act on whatever is stored.
 */
#include "ui/models/clientmanagementmodel.h"

#include "ui/models/modelrows.h"

#include <QJsonObject>

namespace {

const QString kUserData = QStringLiteral("userData");
const QString kClientName = QStringLiteral("clientName");

// The text of a string value; anything else (missing, number, object) is
// shown as an empty text.
QString textOf(const QJsonValue &value)
{
    return value.isString() ? value.toString() : QString();
}

} // namespace

ClientManagementModel::ClientManagementModel(QObject *parent) : QAbstractListModel(parent)
{
}

int ClientManagementModel::rowCount(const QModelIndex &parent) const
{
    Q_UNUSED(parent)
    return static_cast<int>(m_clients.size());
}

QVariant ClientManagementModel::data(const QModelIndex &index, int role) const
{
    if (!tessaro::ui::isRowOf(this, index))
        return {};
    const QJsonObject client = m_clients.at(index.row()).toObject();
    // A missing userData, or one that is no object, becomes an empty object here, so the roles
    // read from it show empty text.
    const QJsonObject userData = client.value(kUserData).toObject();
    switch (role) {
    case ClientIdRole:
        return textOf(client.value(QLatin1String("clientId")));
    case ClientNameRole:
        return textOf(userData.value(kClientName));
    case CreationDateRole:
        return textOf(userData.value(QLatin1String("creationDate")));
    case LatestHandshakeRole:
        return textOf(userData.value(QLatin1String("latestHandshake")));
    case DataReceivedRole:
        return textOf(userData.value(QLatin1String("dataReceived")));
    case DataSentRole:
        return textOf(userData.value(QLatin1String("dataSent")));
    case AllowedIpsRole:
        // The stored key is written with an underscore, while QML knows the role as allowedIps.
        return textOf(userData.value(QLatin1String("allowed_ips")));
    default:
        return {};
    }
}

QHash<int, QByteArray> ClientManagementModel::roleNames() const
{
    return {
        {ClientIdRole, "clientId"},           {ClientNameRole, "clientName"}, {CreationDateRole, "creationDate"},
        {LatestHandshakeRole, "latestHandshake"}, {DataReceivedRole, "dataReceived"}, {DataSentRole, "dataSent"},
        {AllowedIpsRole, "allowedIps"},
    };
}

void ClientManagementModel::showClientsOf(const QString &serverId, tessaro::DockerContainer container)
{
    // Asking again for the pair already shown keeps its rows; without this return a repeated
    // request would blank a table that has already arrived.
    if (isShown(serverId, container))
        return;
    beginResetModel();
    m_serverId = serverId;
    m_container = container;
    m_clients = QJsonArray();
    endResetModel();
}

bool ClientManagementModel::isShown(const QString &serverId, tessaro::DockerContainer container) const
{
    // An empty server id matches nothing, not even the empty m_serverId that the model starts
    // with.
    return !serverId.isEmpty() && serverId == m_serverId && container == m_container;
}

void ClientManagementModel::updateModelOf(const QJsonArray &clients, const QString &serverId,
                                          tessaro::DockerContainer container)
{
    if (isShown(serverId, container))
        updateModel(clients);
}

void ClientManagementModel::updateClientNameOf(int row, const QString &newName, const QString &serverId,
                                               tessaro::DockerContainer container)
{
    if (isShown(serverId, container))
        updateClientName(row, newName);
}

void ClientManagementModel::updateModel(const QJsonArray &clients)
{
    beginResetModel();
    m_clients = clients;
    endResetModel();
}

void ClientManagementModel::updateClientName(int row, const QString &newName)
{
    // With three clients, rows 0 to 2 go on; -1 and 3 change nothing and send no signal.
    if (row < 0 || row >= m_clients.size())
        return;
    // The JSON objects taken out here are copies, so the new name has to travel back outwards:
    // into userData, then the client, then the array. Leaving out one of these steps would lose
    // the rename.
    QJsonObject client = m_clients.at(row).toObject();
    QJsonObject userData = client.value(kUserData).toObject();
    userData.insert(kClientName, newName);
    client.insert(kUserData, userData);
    m_clients.replace(row, client);
    const QModelIndex changed = index(row);
    emit dataChanged(changed, changed, {ClientNameRole});
}
