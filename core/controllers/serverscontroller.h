#pragma once

// The user interface's way to read and change stored servers without knowing
// their kinds: each operation asks the servers repository for the server's
// kind, reads the record of that kind and answers, or writes the record back
// with the same kind. Also builds the rows of the servers list. GUI thread
// only; keeps no state of its own.

#include "core/configs/apiv2serverconfig.h"
#include "core/configs/containerconfig.h"
#include "core/configs/serverconfig.h"
#include "core/configs/servercredentials.h"
#include "core/controllers/serverdescription.h"

#include <QList>
#include <QObject>
#include <QString>

#include <optional>

class SecureAppSettingsRepository;
class SecureServersRepository;

class ServersController : public QObject
{
    Q_OBJECT

public:
    // Makes the first server the default when servers exist and the default
    // is not one of them.
    ServersController(SecureServersRepository *serversRepository, SecureAppSettingsRepository *appSettingsRepository,
                      QObject *parent = nullptr);

    int getServersCount() const;
    QString getServerId(int index) const;
    QString getDefaultServerId() const;
    // False when the change could not be made or stored.
    bool setDefaultServer(const QString &serverId);

    // The record's display name; without one the 1-based list position, and
    // the id itself when it is not in the list.
    QString getServerName(const QString &serverId) const;
    // True when the name was stored (gateway, own, shared and native servers).
    bool editServerName(const QString &serverId, const QString &name);
    // False when nothing was removed (unknown id, or not stored).
    bool removeServer(const QString &serverId);

    // None for an unknown id or a legacy gateway config.
    tessaro::DockerContainer getDefaultContainer(const QString &serverId) const;
    // False when there is no such server or the change was not stored.
    bool setDefaultContainer(const QString &serverId, tessaro::DockerContainer container);
    tessaro::ContainersMap getServerContainers(const QString &serverId) const;
    // The stored config, or a default config whose container is None.
    tessaro::ContainerConfig getContainerConfig(const QString &serverId, tessaro::DockerContainer container) const;
    bool hasInstalledVpnContainers(const QString &serverId) const;

    // The SSH credentials of an own server when host, user, secret and a port
    // are all there; otherwise empty texts and port 22.
    tessaro::ServerCredentials getServerCredentials(const QString &serverId) const;
    std::optional<tessaro::ApiV2ServerConfig> getApiV2ServerConfig(const QString &serverId) const;
    std::optional<tessaro::SelfHostedAdminServerConfig> getSelfHostedAdminServerConfig(const QString &serverId) const;

    // A stored gateway service has exactly these user country, service type
    // and service protocol.
    bool hasApiV2Server(const QString &userCountryCode, const QString &serviceType,
                        const QString &serviceProtocol) const;

    // One row per server, in list order; servers of no known kind are left out.
    QList<tessaro::ServerDescription> buildServerDescriptions(bool familyDnsEnabled) const;

private:
    SecureServersRepository *m_serversRepository;
    SecureAppSettingsRepository *m_appSettingsRepository;
};
