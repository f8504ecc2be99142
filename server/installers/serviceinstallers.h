#pragma once

// The installers of the Tor web site, SFTP and SOCKS5 proxy containers.

#include "server/installers/installerbase.h"

// Reads the onion host name of the published web site.
class TorInstaller : public InstallerBase
{
    Q_OBJECT

public:
    using InstallerBase::InstallerBase;

    // SSH errors of its one command; ServerContainerMissingError when the
    // container prints no onion host name.
    tessaro::ErrorCode extractConfigFromContainer(tessaro::DockerContainer container,
                                                  const tessaro::ServerCredentials &credentials, SshSession *session,
                                                  tessaro::ContainerConfig &config) override;

    // The onion host name in a read-back, or empty when the text is none.
    static QString onionHostName(const QString &output);
};

// The user "sftp_user" with a random password; reads the account back from
// the container's command.
class SftpInstaller : public InstallerBase
{
    Q_OBJECT

public:
    using InstallerBase::InstallerBase;

    tessaro::ContainerConfig generateConfig(tessaro::DockerContainer container, int port,
                                            tessaro::TransportProto transportProto) override;
    // SSH errors of its one command; ServerContainerMissingError when the
    // command shows no account.
    tessaro::ErrorCode extractConfigFromContainer(tessaro::DockerContainer container,
                                                  const tessaro::ServerCredentials &credentials, SshSession *session,
                                                  tessaro::ContainerConfig &config) override;

    // Reads "name:password:..." out of what Docker prints for the container's
    // command ("[name:password:::upload]"); false when it holds no account.
    static bool parseAccount(const QString &output, QString &userName, QString &password);
};

// The user "proxy_user" with a random password; reads the account back from
// the proxy's config file. Never fails.
class Socks5Installer : public InstallerBase
{
    Q_OBJECT

public:
    using InstallerBase::InstallerBase;

    tessaro::ContainerConfig generateConfig(tessaro::DockerContainer container, int port,
                                            tessaro::TransportProto transportProto) override;
    tessaro::ErrorCode extractConfigFromContainer(tessaro::DockerContainer container,
                                                  const tessaro::ServerCredentials &credentials, SshSession *session,
                                                  tessaro::ContainerConfig &config) override;

    // The account of a 3proxy config's "users" line; false when there is none.
    static bool parseAccount(const QByteArray &configText, QString &userName, QString &password);
};
