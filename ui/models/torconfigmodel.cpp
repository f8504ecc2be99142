/*
 * Keeps a whole Tor record but opens only its site to views: updateModel loads the record, setData
 * edits the site, and getProtocolConfig hands the record back.
 */
#include "ui/models/torconfigmodel.h"

#include "ui/models/modelrows.h"

using namespace tessaro;

TorConfigModel::TorConfigModel(QObject *parent) : QAbstractListModel(parent)
{
}

int TorConfigModel::rowCount(const QModelIndex &parent) const
{
    // One row whatever the parent, and also before the first load.
    Q_UNUSED(parent)
    return 1;
}

QVariant TorConfigModel::data(const QModelIndex &index, int role) const
{
    if (!ui::isRowOf(this, index) || role != SiteRole)
        return {};
    return m_config.site;
}

bool TorConfigModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (!ui::isRowOf(this, index) || role != SiteRole)
        return false;
    m_config.site = value.toString();
    emit dataChanged(index, index, {role});
    return true;
}

QHash<int, QByteArray> TorConfigModel::roleNames() const
{
    return {{SiteRole, "site"}};
}

void TorConfigModel::updateModel(DockerContainer container, const TorProtocolConfig &protocolConfig)
{
    beginResetModel();
    m_container = container;
    m_config = protocolConfig;
    endResetModel();
}

TorProtocolConfig TorConfigModel::getProtocolConfig() const
{
    // Fields other than the site come back just as they were loaded.
    return m_config;
}
