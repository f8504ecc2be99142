#pragma once

// The Tor web site's one setting, its onion address, as a one-row model whose
// single role is the display role under the name "site".

#include "core/catalogue/containerprops.h"
#include "core/configs/serviceprotocolconfigs.h"

#include <QAbstractListModel>

class TorConfigModel : public QAbstractListModel
{
    Q_OBJECT

public:
    enum Roles {
        SiteRole = Qt::DisplayRole,
    };

    explicit TorConfigModel(QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;
    QHash<int, QByteArray> roleNames() const override;

public slots:
    void updateModel(tessaro::DockerContainer container, const tessaro::TorProtocolConfig &protocolConfig);
    tessaro::TorProtocolConfig getProtocolConfig() const;

private:
    tessaro::DockerContainer m_container = tessaro::ContainerEnumNS::None;
    tessaro::TorProtocolConfig m_config;
};
