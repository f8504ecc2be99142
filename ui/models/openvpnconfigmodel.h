#pragma once

// The settings of one OpenVPN container while its settings page edits them.
// Port and transport are editable only for the OpenVPN container itself;
// getProtocolConfig drops the issued client part when the server settings
// changed.

#include "core/catalogue/containerprops.h"
#include "core/configs/openvpnprotocolconfig.h"

#include <QAbstractListModel>

class OpenVpnConfigModel : public QAbstractListModel
{
    Q_OBJECT

public:
    enum Roles {
        SubnetAddressRole = Qt::UserRole + 1,
        TransportProtoRole,
        PortRole,
        AutoNegotiateEncryprionRole,
        HashRole,
        CipherRole,
        TlsAuthRole,
        BlockDnsRole,
        AdditionalClientCommandsRole,
        AdditionalServerCommandsRole,
        IsPortEditableRole,
        IsTransportProtoEditableRole,
        HasRemoveButtonRole,
    };

    explicit OpenVpnConfigModel(QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;
    QHash<int, QByteArray> roleNames() const override;

public slots:
    void updateModel(tessaro::DockerContainer container, const tessaro::OpenVpnProtocolConfig &protocolConfig);
    tessaro::OpenVpnProtocolConfig getProtocolConfig();

private:
    tessaro::DockerContainer m_container = tessaro::ContainerEnumNS::None;
    tessaro::OpenVpnProtocolConfig m_current;
    tessaro::OpenVpnProtocolConfig m_loaded;
};
