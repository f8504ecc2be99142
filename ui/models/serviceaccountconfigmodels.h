#pragma once

// The settings of the SFTP file storage and of the SOCKS5 proxy: a port and
// an account (user name, password), one row, texts stored as typed (the page
// and the server-side update check them).

#include "core/catalogue/containerprops.h"
#include "core/configs/serviceprotocolconfigs.h"

#include <QAbstractListModel>

class ServiceAccountConfigModel : public QAbstractListModel
{
    Q_OBJECT

public:
    enum Roles {
        PortRole = Qt::UserRole + 1,
        UserNameRole,
        PasswordRole,
    };

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;
    QHash<int, QByteArray> roleNames() const override;

protected:
    // defaultUserName: what an empty user name reads as and is loaded as
    // (empty for none).
    ServiceAccountConfigModel(const QString &defaultUserName, QObject *parent);

    template <typename Record>
    void load(tessaro::DockerContainer container, const Record &record)
    {
        beginResetModel();
        m_container = container;
        m_port = record.port;
        m_userName = record.userName.isEmpty() ? m_defaultUserName : record.userName;
        m_password = record.password;
        m_isThirdPartyConfig = record.isThirdPartyConfig;
        endResetModel();
    }

    template <typename Record>
    Record record() const
    {
        Record result;
        result.port = m_port;
        result.userName = m_userName;
        result.password = m_password;
        result.isThirdPartyConfig = m_isThirdPartyConfig;
        return result;
    }

private:
    const QString m_defaultUserName;
    tessaro::DockerContainer m_container = tessaro::ContainerEnumNS::None;
    QString m_port;
    QString m_userName;
    QString m_password;
    bool m_isThirdPartyConfig = false;
};

class SftpConfigModel : public ServiceAccountConfigModel
{
    Q_OBJECT

public:
    explicit SftpConfigModel(QObject *parent = nullptr);

public slots:
    void updateModel(tessaro::DockerContainer container, const tessaro::SftpProtocolConfig &protocolConfig);
    tessaro::SftpProtocolConfig getProtocolConfig() const;
};

class Socks5ProxyConfigModel : public ServiceAccountConfigModel
{
    Q_OBJECT

public:
    explicit Socks5ProxyConfigModel(QObject *parent = nullptr);

public slots:
    void updateModel(tessaro::DockerContainer container, const tessaro::Socks5ProxyProtocolConfig &protocolConfig);
    tessaro::Socks5ProxyProtocolConfig getProtocolConfig() const;
};
