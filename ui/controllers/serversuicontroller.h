#pragma once

// The QML front of the stored servers: keeps a copy of the server
// descriptions, feeds the servers list model and the two containers models
// (the processed server's and the default server's), answers the pages'
// questions about the default server and any server by id, and holds the
// processed server (the one a settings or setup page works on) with its
// processed container. Reads servers only through the servers controller;
// updateModel rebuilds the list on every repository change. GUI thread only.

#include "core/controllers/serverdescription.h"

#include <QList>
#include <QObject>
#include <QString>

class ContainersModel;
class ServersController;
class ServersModel;
class SettingsController;

class ServersUiController : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString defaultServerId READ getDefaultServerId NOTIFY defaultServerIdChanged)
    Q_PROPERTY(QString defaultServerName READ getDefaultServerName NOTIFY defaultServerIdChanged)
    Q_PROPERTY(QString defaultServerDefaultContainerName READ getDefaultServerDefaultContainerName NOTIFY
                   defaultServerIdChanged)
    Q_PROPERTY(QString defaultServerDescriptionCollapsed READ getDefaultServerDescriptionCollapsed NOTIFY
                   defaultServerIdChanged)
    Q_PROPERTY(QString defaultServerImagePathCollapsed READ getDefaultServerImagePathCollapsed NOTIFY
                   defaultServerIdChanged)
    Q_PROPERTY(QString defaultServerDescriptionExpanded READ getDefaultServerDescriptionExpanded NOTIFY
                   defaultServerIdChanged)
    Q_PROPERTY(bool isDefaultServerDefaultContainerHasSplitTunneling READ
                   isDefaultServerDefaultContainerHasSplitTunneling NOTIFY defaultServerIdChanged)
    Q_PROPERTY(bool isDefaultServerFromApi READ isDefaultServerFromApi NOTIFY defaultServerIdChanged)
    Q_PROPERTY(bool isAdVisible READ isAdVisible NOTIFY defaultServerIdChanged)
    Q_PROPERTY(QString adHeader READ adHeader NOTIFY defaultServerIdChanged)
    Q_PROPERTY(QString adDescription READ adDescription NOTIFY defaultServerIdChanged)
    Q_PROPERTY(QString processedServerId READ getProcessedServerId WRITE setProcessedServerId NOTIFY
                   processedServerIdChanged)
    Q_PROPERTY(int processedContainerIndex READ getProcessedContainerIndex WRITE setProcessedContainerIndex NOTIFY
                   processedContainerIndexChanged)
    Q_PROPERTY(bool processedServerIsPremium READ processedServerIsPremium NOTIFY processedServerIdChanged)
    Q_PROPERTY(bool hasServersFromGatewayApi READ hasServersFromGatewayApi NOTIFY hasServersFromGatewayApiChanged)

public:
    // None of the objects is owned; all must outlive this one.
    ServersUiController(ServersController *serversController, SettingsController *settingsController,
                        ServersModel *serversModel, ContainersModel *containersModel,
                        ContainersModel *defaultServerContainersModel, QObject *parent = nullptr);

    // Rebuilds the list from the stored servers (not for QML: the signal
    // wiring calls it on every change of the servers).
    void updateModel();

    // The split-tunnelling test of a WireGuard-family client config: its
    // allowed IPs, else its config text, route only part of the traffic.
    static bool hasSplitTunneling(const QStringList &allowedIps, const QString &configText);

public slots:
    QString getDefaultServerId() const;
    QString getDefaultServerName() const;
    QString getDefaultServerDescriptionCollapsed() const;
    QString getDefaultServerDescriptionExpanded() const;
    QString getDefaultServerDefaultContainerName() const;
    QString getDefaultServerImagePathCollapsed() const;
    bool isDefaultServerDefaultContainerHasSplitTunneling() const;
    bool isDefaultServerFromApi() const;

    bool hasServerWithWriteAccess() const;
    bool hasServersFromGatewayApi() const;

    QString serverName(const QString &serverId) const;
    QString serverHostName(const QString &serverId) const;
    bool isServerFromApi(const QString &serverId) const;
    bool isServerCountrySelectionAvailable(const QString &serverId) const;
    bool isServerHasWriteAccess(const QString &serverId) const;
    bool serverHasInstalledContainers(const QString &serverId) const;
    QString serverAdEndpoint(const QString &serverId) const;
    bool isServerRenewalAvailable(const QString &serverId) const;
    bool isServerSubscriptionExpired(const QString &serverId) const;
    bool isServerSubscriptionExpiringSoon(const QString &serverId) const;
    int serverDefaultContainer(const QString &serverId) const;

    bool isAdVisible() const;
    QString adHeader() const;
    QString adDescription() const;

    QString getProcessedServerId() const;
    void setProcessedServerId(const QString &serverId);
    int getProcessedContainerIndex() const;
    void setProcessedContainerIndex(int index);
    bool processedServerIsPremium() const;
    bool isDefaultServerCurrentlyProcessed() const;
    bool isProcessedServerHasWriteAccess() const;

    QString getServerId(int index) const;
    int getServerIndexById(const QString &serverId) const;
    int getServersCount() const;
    QStringList getAllInstalledServicesName(int serverIndex) const;

    void removeServer(const QString &serverId);
    void removeServerAtIndex(int index);
    void editServerName(const QString &serverId, const QString &name);
    void setDefaultServer(const QString &serverId);
    void setDefaultServerAtIndex(int index);
    void setDefaultContainer(const QString &serverId, int containerIndex);
    void setDefaultContainerAtIndex(int index, int containerIndex);
    void toggleTessaroDns(bool enabled);

    void onDefaultServerChanged(const QString &defaultServerId);

signals:
    void errorOccurred(const QString &errorMessage);
    void finished(const QString &message);
    void defaultServerIdChanged(const QString &serverId);
    void processedServerIdChanged(const QString &serverId);
    void processedContainerIndexChanged(int index);
    void hasServersFromGatewayApiChanged();
    void updateApiCountryModel();

private:
    // The cached description of an id; an empty one when there is none.
    tessaro::ServerDescription description(const QString &serverId) const;
    const tessaro::ServerDescription *find(const QString &serverId) const;
    // What a newly processed server needs: its country list or its
    // containers.
    void refreshProcessedServer(const tessaro::ServerDescription &server);
    void refreshDefaultContainers(const QString &defaultServerId);

    ServersController *m_serversController;
    SettingsController *m_settingsController;
    ServersModel *m_serversModel;
    ContainersModel *m_containersModel;
    ContainersModel *m_defaultServerContainersModel;
    QList<tessaro::ServerDescription> m_descriptions;
    QString m_processedServerId;
    int m_processedContainerIndex = -1;
};
