#pragma once

// The clients issued on one container of one of the user's servers, as the
// users controller last read the server's clients table. The model only
// shows the table and mirrors a rename.

#include <QAbstractListModel>
#include <QJsonArray>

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

public slots:
    void updateModel(const QJsonArray &clients);
    void updateClientName(int row, const QString &newName);

private:
    QJsonArray m_clients;
};
