#pragma once

// The OpenVPN container's installer: reads the live server settings (subnet,
// cipher, hash, tls-auth and ncp-disable) back out of server.conf.

#include "server/installers/installerbase.h"

#include <QMap>

class OpenVpnInstaller : public InstallerBase
{
    Q_OBJECT

public:
    using InstallerBase::InstallerBase;

    // SSH errors of the read leave config unchanged. Port and transport are
    // not read here (they come from the container scan).
    tessaro::ErrorCode extractConfigFromContainer(tessaro::DockerContainer container,
                                                  const tessaro::ServerCredentials &credentials, SshSession *session,
                                                  tessaro::ContainerConfig &config) override;

    // Applies a server.conf text to the OpenVPN record of config (nothing
    // when it holds another record).
    static void applyServerConf(const QString &serverConf, tessaro::ContainerConfig &config);

    // "key value..." lines of a server.conf: blank and "#" lines skipped, a
    // later key replaces an earlier one.
    static QMap<QString, QString> parseServerConf(const QString &serverConf);
};
