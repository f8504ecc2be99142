/*
 * Serves one container's OpenVPN settings to a view as a single row whose roles are the fields.
 * updateModel comes first: it takes the settings in, fills the gaps with defaults and keeps a
 * second copy as the baseline. setData then edits the working copy alone, and getProtocolConfig
 * compares the server parts of the two to decide whether the client part may stay.
 */
#include "ui/models/openvpnconfigmodel.h"

#include "ui/models/modelrows.h"

using namespace tessaro;

namespace {

// Keeps a value that is already set; an empty string counts as not set.
void fillIfEmpty(QString &field, const QString &value)
{
    if (field.isEmpty())
        field = value;
}

} // namespace

OpenVpnConfigModel::OpenVpnConfigModel(QObject *parent) : QAbstractListModel(parent)
{
}

// The row is there even before updateModel has run; data then reads default-constructed settings.
int OpenVpnConfigModel::rowCount(const QModelIndex &parent) const
{
    Q_UNUSED(parent)
    return 1;
}

QVariant OpenVpnConfigModel::data(const QModelIndex &index, int role) const
{
    if (!ui::isRowOf(this, index))
        return {};
    const OpenVpnServerConfig &server = m_current.serverConfig;
    const bool isOpenVpn = m_container == ContainerEnumNS::OpenVpn;
    switch (role) {
    case SubnetAddressRole:
        return server.subnetAddress;
    case TransportProtoRole:
        return server.transportProto;
    case PortRole:
        return server.port;
    // Stored as a disable flag but shown as an enable switch, so ncpDisable = false reads as true
    // here; setData inverts it back.
    case AutoNegotiateEncryprionRole:
        return !server.ncpDisable;
    case HashRole:
        return server.hash;
    case CipherRole:
        return server.cipher;
    case TlsAuthRole:
        return server.tlsAuth;
    case BlockDnsRole:
        // This setting lives in the client part, which may be absent; without one the role reads
        // as true.
        return m_current.clientConfig ? m_current.clientConfig->blockOutsideDns : true;
    case AdditionalClientCommandsRole:
        return server.additionalClientConfig;
    case AdditionalServerCommandsRole:
        return server.additionalServerConfig;
    // These three roles depend on the container, not on the settings, and setData refuses them
    // through its default case.
    case IsPortEditableRole:
    case IsTransportProtoEditableRole:
    case HasRemoveButtonRole:
        return isOpenVpn;
    default:
        return {};
    }
}

// Stores the value as given, with no check of its content. An accepted role is announced through
// dataChanged even when the value is the same as before; an unknown or read-only role returns
// false and signals nothing.
bool OpenVpnConfigModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (!ui::isRowOf(this, index))
        return false;
    OpenVpnServerConfig &server = m_current.serverConfig;
    switch (role) {
    case SubnetAddressRole:
        server.subnetAddress = value.toString();
        break;
    case TransportProtoRole:
        server.transportProto = value.toString();
        break;
    case PortRole:
        server.port = value.toString();
        break;
    case AutoNegotiateEncryprionRole:
        server.ncpDisable = !value.toBool();
        break;
    case HashRole:
        server.hash = value.toString();
        break;
    case CipherRole:
        server.cipher = value.toString();
        break;
    case TlsAuthRole:
        server.tlsAuth = value.toBool();
        break;
    case BlockDnsRole:
        // Creates the client part first, since the flag has no place to go without it.
        if (!m_current.clientConfig)
            m_current.clientConfig = OpenVpnClientConfig();
        m_current.clientConfig->blockOutsideDns = value.toBool();
        break;
    case AdditionalClientCommandsRole:
        server.additionalClientConfig = value.toString();
        break;
    case AdditionalServerCommandsRole:
        server.additionalServerConfig = value.toString();
        break;
    default:
        return false;
    }
    emit dataChanged(index, index, {role});
    return true;
}

QHash<int, QByteArray> OpenVpnConfigModel::roleNames() const
{
    return {
        {SubnetAddressRole, "subnetAddress"},
        {TransportProtoRole, "transportProto"},
        {PortRole, "port"},
        {AutoNegotiateEncryprionRole, "autoNegotiateEncryprion"},
        {HashRole, "hash"},
        {CipherRole, "cipher"},
        {TlsAuthRole, "tlsAuth"},
        {BlockDnsRole, "blockDns"},
        {AdditionalClientCommandsRole, "additionalClientCommands"},
        {AdditionalServerCommandsRole, "additionalServerCommands"},
        {IsPortEditableRole, "isPortEditable"},
        {IsTransportProtoEditableRole, "isTransportProtoEditable"},
        {HasRemoveButtonRole, "hasRemoveButton"},
    };
}

void OpenVpnConfigModel::updateModel(DockerContainer container, const OpenVpnProtocolConfig &protocolConfig)
{
    beginResetModel();
    m_container = container;
    m_current = protocolConfig;
    OpenVpnServerConfig &server = m_current.serverConfig;
    fillIfEmpty(server.subnetAddress, QStringLiteral("10.8.0.0"));
    fillIfEmpty(server.port, QStringLiteral("1194"));
    // The transport default follows the container: an empty value becomes udp for OpenVpn and tcp
    // for any other container, while a stored value is kept in both cases.
    fillIfEmpty(server.transportProto,
                container == ContainerEnumNS::OpenVpn ? QStringLiteral("udp") : QStringLiteral("tcp"));
    fillIfEmpty(server.cipher, QStringLiteral("AES-256-GCM"));
    fillIfEmpty(server.hash, QStringLiteral("SHA512"));
    if (!m_current.clientConfig)
        m_current.clientConfig = OpenVpnClientConfig();
    if (!m_current.clientConfig->blockOutsideDns && !server.additionalClientConfig.isEmpty())
        m_current.clientConfig->blockOutsideDns = true;
    // Taken after the defaults are filled in, so a default put into an empty field does not count
    // as a change in getProtocolConfig.
    m_loaded = m_current;
    endResetModel();
}

// Not a plain getter: when the server settings differ from the baseline, the client part is
// cleared in the working copy itself. The baseline stays as loaded until the next updateModel, so
// later calls compare against the same state.
OpenVpnProtocolConfig OpenVpnConfigModel::getProtocolConfig()
{
    if (!m_current.serverConfig.isServerSettingsEqual(m_loaded.serverConfig))
        m_current.clearClientConfig();
    return m_current;
}
