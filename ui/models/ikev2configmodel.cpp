/*
 * Offers one fixed row to the page and carries a protocol record past it: updateModel stores the
 * record, getProtocolConfig hands it back, and nothing written through setData in between reaches
 * it.
 */
#include "ui/models/ikev2configmodel.h"

#include "ui/models/modelrows.h"

using namespace tessaro;

Ikev2ConfigModel::Ikev2ConfigModel(QObject *parent) : QAbstractListModel(parent)
{
}

int Ikev2ConfigModel::rowCount(const QModelIndex &parent) const
{
    // The row exists before the first updateModel too, so index 0 is accepted from the start.
    Q_UNUSED(parent)
    return 1;
}

QVariant Ikev2ConfigModel::data(const QModelIndex &index, int role) const
{
    if (!ui::isRowOf(this, index) || (role != PortRole && role != CipherRole))
        return {};
    return QString();
}

bool Ikev2ConfigModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    Q_UNUSED(value)
    if (!ui::isRowOf(this, index) || (role != PortRole && role != CipherRole))
        return false;
    // Views that hear this read the role again and get the empty text back, not the value they
    // wrote.
    emit dataChanged(index, index, {role});
    return true;
}

QHash<int, QByteArray> Ikev2ConfigModel::roleNames() const
{
    return {{PortRole, "port"}, {CipherRole, "cipher"}};
}

void Ikev2ConfigModel::updateModel(DockerContainer container, const Ikev2ProtocolConfig &protocolConfig)
{
    beginResetModel();
    m_container = container;
    m_current = protocolConfig;
    endResetModel();
}

Ikev2ProtocolConfig Ikev2ConfigModel::getProtocolConfig()
{
    return m_current;
}
