/*
 * Holds one service account for editing, with the record's type left to the subclasses. Each
 * subclass picks a default user name and passes its own record through the base's load and record
 * templates; between the two, setData changes the fields one by one.
 */
#include "ui/models/serviceaccountconfigmodels.h"

#include "ui/models/modelrows.h"

using namespace tessaro;

ServiceAccountConfigModel::ServiceAccountConfigModel(const QString &defaultUserName, QObject *parent)
    : QAbstractListModel(parent), m_defaultUserName(defaultUserName)
{
}

int ServiceAccountConfigModel::rowCount(const QModelIndex &parent) const
{
    Q_UNUSED(parent)
    return 1;
}

QVariant ServiceAccountConfigModel::data(const QModelIndex &index, int role) const
{
    if (!ui::isRowOf(this, index))
        return {};
    switch (role) {
    case PortRole:
        return m_port;
    case UserNameRole:
        // The default is put in on reading only; m_userName itself stays empty after the user
        // clears it.
        return m_userName.isEmpty() ? m_defaultUserName : m_userName;
    case PasswordRole:
        return m_password;
    default:
        return {};
    }
}

bool ServiceAccountConfigModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (!ui::isRowOf(this, index))
        return false;
    switch (role) {
    case PortRole:
        m_port = value.toString();
        break;
    case UserNameRole:
        m_userName = value.toString();
        break;
    case PasswordRole:
        m_password = value.toString();
        break;
    default:
        // An unknown role changes nothing and sends no signal.
        return false;
    }
    emit dataChanged(index, index, {role});
    return true;
}

QHash<int, QByteArray> ServiceAccountConfigModel::roleNames() const
{
    return {{PortRole, "port"}, {UserNameRole, "username"}, {PasswordRole, "password"}};
}

SftpConfigModel::SftpConfigModel(QObject *parent) : ServiceAccountConfigModel(QStringLiteral("sftp_user"), parent)
{
}

void SftpConfigModel::updateModel(DockerContainer container, const SftpProtocolConfig &protocolConfig)
{
    load(container, protocolConfig);
}

SftpProtocolConfig SftpConfigModel::getProtocolConfig() const
{
    // Builds a new record from the current fields, so edits made since the load are included.
    return record<SftpProtocolConfig>();
}

// With no default name, an empty user name stays empty, both on loading and on reading.
Socks5ProxyConfigModel::Socks5ProxyConfigModel(QObject *parent) : ServiceAccountConfigModel(QString(), parent)
{
}

void Socks5ProxyConfigModel::updateModel(DockerContainer container, const Socks5ProxyProtocolConfig &protocolConfig)
{
    load(container, protocolConfig);
}

Socks5ProxyProtocolConfig Socks5ProxyConfigModel::getProtocolConfig() const
{
    return record<Socks5ProxyProtocolConfig>();
}
