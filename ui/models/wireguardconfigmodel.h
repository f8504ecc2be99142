#pragma once

// The settings of one WireGuard container while its settings page edits
// them: subnet, port and the client's MTU. getProtocolConfig drops the issued
// client part when the subnet or the port changed.

#include "core/catalogue/containerprops.h"
#include "core/configs/wireguardprotocolconfig.h"

#include <QAbstractListModel>

class WireGuardConfigModel : public QAbstractListModel
{
    Q_OBJECT

public:
    enum Roles {
        SubnetAddressRole = Qt::UserRole + 1,
        PortRole,
        ClientMtuRole,
    };

    explicit WireGuardConfigModel(QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;
    QHash<int, QByteArray> roleNames() const override;

public slots:
    void updateModel(tessaro::DockerContainer container, const tessaro::WireGuardProtocolConfig &protocolConfig);
    tessaro::WireGuardProtocolConfig getProtocolConfig();
    bool isServerSettingsEqual() const;

private:
    tessaro::DockerContainer m_container = tessaro::ContainerEnumNS::None;
    tessaro::WireGuardProtocolConfig m_current;
    tessaro::WireGuardProtocolConfig m_loaded;
};
