#pragma once

// The clients issued on one container of one of the user's servers, as the
// users controller last read the server's clients table. The model only
// shows the table and mirrors a rename.
//
// The list belongs to one server and container, the one the page asked for
// (showClientsOf): a table read for another server or container (the
// revocation of a cleared profile on another server that ends while this
// list is shown, say) never replaces it, since the page's rename and revoke
// act on the rows of the shown server's table.

#include "core/catalogue/containerprops.h"

#include <QAbstractListModel>
#include <QJsonArray>
#include <QString>

class ClientManagementModel : public QAbstractListModel
{
    Q_OBJECT

public:
    enum Roles {
        ClientIdRole = Qt::UserRole + 1,
        ClientNameRole,
        CreationDateRole,
        LatestHandshakeRole,
        DataReceivedRole,
        DataSentRole,
        AllowedIpsRole,
    };

    explicit ClientManagementModel(QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QHash<int, QByteArray> roleNames() const override;

    // The server and container whose clients the list shows.
    QString shownServerId() const { return m_serverId; }
    tessaro::DockerContainer shownContainer() const { return m_container; }

public slots:
    // The list now belongs to the server and container; another one than
    // before starts empty until its table comes.
    void showClientsOf(const QString &serverId, tessaro::DockerContainer container);
    // The table read for a server and container; ignored unless it is the
    // one the list shows.
    void updateModelOf(const QJsonArray &clients, const QString &serverId, tessaro::DockerContainer container);
    // A rename made on a server and container; ignored unless it is the one
    // the list shows.
    void updateClientNameOf(int row, const QString &newName, const QString &serverId,
                            tessaro::DockerContainer container);

    // Replace the list or rename a row whatever server it belongs to.
    void updateModel(const QJsonArray &clients);
    void updateClientName(int row, const QString &newName);

private:
    bool isShown(const QString &serverId, tessaro::DockerContainer container) const;

    QJsonArray m_clients;
    QString m_serverId;
    tessaro::DockerContainer m_container = tessaro::DockerContainer::None;
};
