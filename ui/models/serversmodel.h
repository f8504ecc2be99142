#pragma once

// The list of stored servers that the pages show: one row per server
// description, and which of them is the default server. The servers UI
// controller feeds it; a change of the default server repaints only the
// "isDefault" role of the old and the new default row.

#include "core/controllers/serverdescription.h"

#include <QAbstractListModel>
#include <QList>
#include <QString>

class ServersModel : public QAbstractListModel
{
    Q_OBJECT

public:
    enum Roles {
        NameRole = Qt::UserRole + 1,
        ServerDescriptionRole,
        HostNameRole,
        ServerIdRole,
        CredentialsLoginRole,
        IsDefaultRole,
        HasWriteAccessRole,
        DefaultContainerRole,
        HasInstalledContainersRole,
        IsServerFromGatewayApiRole,
        IsSubscriptionExpiredRole,
        IsSubscriptionExpiringSoonRole,
    };

    explicit ServersModel(QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QHash<int, QByteArray> roleNames() const override;

    void updateModel(const QList<tessaro::ServerDescription> &descriptions, const QString &defaultServerId);
    void setDefaultServerId(const QString &serverId);
    QString defaultServerId() const { return m_defaultServerId; }

private:
    int rowOf(const QString &serverId) const;

    QList<tessaro::ServerDescription> m_descriptions;
    QString m_defaultServerId;
};
