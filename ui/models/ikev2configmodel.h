#pragma once

// The IKEv2 container's record for the protocol pages. IKEv2 has no port or
// cipher of its own to edit: both roles read empty and accept writes without
// storing them; the record goes back unchanged.

#include "core/catalogue/containerprops.h"
#include "core/configs/ikev2protocolconfig.h"

#include <QAbstractListModel>

class Ikev2ConfigModel : public QAbstractListModel
{
    Q_OBJECT

public:
    enum Roles {
        PortRole = Qt::UserRole + 1,
        CipherRole,
    };

    explicit Ikev2ConfigModel(QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;
    QHash<int, QByteArray> roleNames() const override;

public slots:
    void updateModel(tessaro::DockerContainer container, const tessaro::Ikev2ProtocolConfig &protocolConfig);
    tessaro::Ikev2ProtocolConfig getProtocolConfig();

private:
    tessaro::DockerContainer m_container = tessaro::ContainerEnumNS::None;
    tessaro::Ikev2ProtocolConfig m_current;
};
