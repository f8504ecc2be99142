#pragma once

// The list of container kinds behind the QML lists of protocols and
// services: one row per kind of tessaro::DockerContainer (the row number is
// the container id), installed or not, combining the catalogue with the
// installed containers of one server. It shows exactly the map last given
// to updateModel and never reads the repository itself.

#include "core/controllers/serverdescription.h"

#include <QAbstractListModel>
#include <QJsonObject>

class ContainersModel : public QAbstractListModel
{
    Q_OBJECT

public:
    enum Roles {
        NameRole = Qt::UserRole + 1,
        DescriptionRole,
        DetailedDescriptionRole,
        ServiceTypeRole,
        ConfigRole,
        IsThirdPartyConfigRole,
        DockerContainerRole,
        ContainerStringRole,
        IsEasySetupContainerRole,
        EasySetupHeaderRole,
        EasySetupDescriptionRole,
        EasySetupOrderRole,
        IsInstallationAllowedRole,
        IsInstalledRole,
        IsCurrentlyProcessedRole,
        UnusedRole, // 272: not used
        IsSupportedRole,
        IsShareableRole,
        IsUnsupportedContainerRole,
        InstallPageOrderRole,
        IsVpnContainerRole,
        IsServiceContainerRole,
        IsIpsecRole,
        IsDnsRole,
        IsSftpRole,
        IsTorWebsiteRole,
        IsSocks5ProxyRole,
        IsMtProxyRole,
        IsTelemtRole,
    };

    explicit ContainersModel(QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QHash<int, QByteArray> roleNames() const override;

    Q_INVOKABLE void openContainerSettings(int containerIndex);

public slots:
    void updateModel(const tessaro::ContainersMap &containers);
    void setProcessedContainerIndex(int containerIndex);
    QString getProcessedContainerName() const;
    QJsonObject getContainerConfig(int containerIndex) const;
    bool isSupportedByCurrentPlatform(int containerIndex) const;
    bool isServiceContainer(int containerIndex) const;
    bool hasInstalledServices() const;
    bool hasInstalledProtocols() const;
    bool isInstallationAllowed(tessaro::DockerContainer container) const;
    // The protocol a container installs by default (its port and transport
    // come from that protocol), as the protocol enumeration's value.
    int defaultProtocol(int containerIndex) const;

private:
    QVariant valueAt(int row, int role) const;

    tessaro::ContainersMap m_containers;
    int m_processedContainerIndex = -1;
};
