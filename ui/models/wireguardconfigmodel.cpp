/*
 * Serves one WireGuard server record as a single row that a settings page reads and edits by role.
 * updateModel loads a record, fills its gaps with defaults and keeps a second copy, setData then
 * changes only the working copy, and getProtocolConfig hands that copy back. The two copies are
 * compared on their server parts to decide whether the client part may stay, so updateModel has to
 * run before the comparison means anything.
 */
#include "ui/models/wireguardconfigmodel.h"

#include "core/catalogue/protocolprops.h"
#include "ui/models/modelrows.h"

using namespace tessaro;

namespace {

const QString kDefaultMtu = QStringLiteral("1376");

void fillIfEmpty(QString &field, const QString &value)
{
    if (field.isEmpty())
        field = value;
}

} // namespace

WireGuardConfigModel::WireGuardConfigModel(QObject *parent) : QAbstractListModel(parent)
{
}

int WireGuardConfigModel::rowCount(const QModelIndex &parent) const
{
    Q_UNUSED(parent)
    return 1;
}

QVariant WireGuardConfigModel::data(const QModelIndex &index, int role) const
{
    if (!ui::isRowOf(this, index))
        return {};
    switch (role) {
    case SubnetAddressRole:
        return m_current.serverConfig.subnetAddress;
    case PortRole:
        return m_current.serverConfig.port;
    case ClientMtuRole:
        // The client part is optional, so without one the page is shown the default MTU rather
        // than an empty field.
        return m_current.clientConfig ? m_current.clientConfig->mtu : kDefaultMtu;
    default:
        return {};
    }
}

bool WireGuardConfigModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (!ui::isRowOf(this, index))
        return false;
    switch (role) {
    case SubnetAddressRole:
        m_current.serverConfig.subnetAddress = value.toString();
        break;
    case PortRole:
        m_current.serverConfig.port = value.toString();
        break;
    case ClientMtuRole:
        // An MTU edit needs a client part to live in, so a blank one is created first;
        // dereferencing the empty optional would be undefined behaviour.
        if (!m_current.clientConfig)
            m_current.clientConfig = WireGuardClientConfig();
        m_current.clientConfig->mtu = value.toString();
        break;
    default:
        return false;
    }
    emit dataChanged(index, index, {role});
    return true;
}

QHash<int, QByteArray> WireGuardConfigModel::roleNames() const
{
    return {{SubnetAddressRole, "subnetAddress"}, {PortRole, "port"}, {ClientMtuRole, "clientMtu"}};
}

void WireGuardConfigModel::updateModel(DockerContainer container, const WireGuardProtocolConfig &protocolConfig)
{
    beginResetModel();
    m_container = container;
    m_current = protocolConfig;
    WireGuardServerConfig &server = m_current.serverConfig;
    fillIfEmpty(server.subnetAddress, QStringLiteral("10.8.1.0"));
    fillIfEmpty(server.port, QStringLiteral("51820"));
    fillIfEmpty(server.transportProto, ProtocolProps::transportProtoToString(
                                           ProtocolProps::defaultTransportProto(Proto::WireGuard), Proto::WireGuard));
    if (!m_current.clientConfig)
        m_current.clientConfig = WireGuardClientConfig();
    fillIfEmpty(m_current.clientConfig->mtu, kDefaultMtu);
    // The copy is taken after the defaults are filled in, so a filled default does not count as a
    // change by the user.
    m_loaded = m_current;
    endResetModel();
}

WireGuardProtocolConfig WireGuardConfigModel::getProtocolConfig()
{
    // Only server parts are compared, so an MTU edit alone keeps the client part. The clearing
    // acts on the model's own record, not just on the returned value.
    if (!isServerSettingsEqual())
        m_current.clearClientConfig();
    return m_current;
}

bool WireGuardConfigModel::isServerSettingsEqual() const
{
    return m_current.serverConfig.isServerSettingsEqual(m_loaded.serverConfig);
}
