#pragma once

// The protocol of the container opened in a server's settings: its name,
// the pages of its server-side and client-side settings, its key and the
// issued client config as text. One row, none for the None container.

#include "core/configs/containerconfig.h"

#include <QAbstractListModel>

class ProtocolsModel : public QAbstractListModel
{
    Q_OBJECT

public:
    enum Roles {
        ProtocolNameRole = Qt::UserRole + 1,
        ServerProtocolPageRole,
        ClientProtocolPageRole,
        ProtocolIndexRole,
        ProtocolStringRole,
        RawConfigRole,
        IsClientProtocolExistsRole,
        IsWireGuardRole,
        IsTwgRole,
        IsOpenVpnRole,
        IsXrayRole,
        IsSftpRole,
        IsIpsecRole,
        IsSocks5ProxyRole,
        IsMtProxyRole,
        IsTelemtRole,
    };

    explicit ProtocolsModel(QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QHash<int, QByteArray> roleNames() const override;

public slots:
    void updateModel(const tessaro::ContainerConfig &containerConfig);

private:
    tessaro::ContainerConfig m_config;
};
