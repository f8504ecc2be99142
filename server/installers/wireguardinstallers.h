#pragma once

// The installers of the WireGuard family: TwgInstaller for the two TessaroWG
// containers (the legacy Twg and the current Twg2), WireguardInstaller for
// the WireGuard container. A new TessaroWG container gets its obfuscation
// values here; both read the subnet (and the TessaroWG values) back from the
// server config inside a running container.

#include "server/installers/installerbase.h"

#include <QString>

class TwgInstaller : public InstallerBase
{
    Q_OBJECT

public:
    using InstallerBase::InstallerBase;

    // The default config with random obfuscation values; Twg2 also gets
    // protocol version "2".
    tessaro::ContainerConfig generateConfig(tessaro::DockerContainer container, int port,
                                            tessaro::TransportProto transportProto) override;
    // Reads the subnet and the obfuscation values of the container's server
    // config. The read's error, with the config unchanged; InternalError
    // without a session. Port and transport are left alone.
    tessaro::ErrorCode extractConfigFromContainer(tessaro::DockerContainer container,
                                                  const tessaro::ServerCredentials &credentials, SshSession *session,
                                                  tessaro::ContainerConfig &config) override;

    // The special junk packet every new server starts with: a DNS response
    // with a random transaction id ("<r 2>") and 42 fixed bytes.
    static QString specialJunkTemplate();

private:
    static void generateObfuscationDefaults(tessaro::TwgServerConfig &serverConfig, bool isTwg2);
};

class WireguardInstaller : public InstallerBase
{
    Q_OBJECT

public:
    using InstallerBase::InstallerBase;

    // Reads the subnet address of the container's server config (without a
    // "/24"). The read's error, with the config unchanged; InternalError
    // without a session.
    tessaro::ErrorCode extractConfigFromContainer(tessaro::DockerContainer container,
                                                  const tessaro::ServerCredentials &credentials, SshSession *session,
                                                  tessaro::ContainerConfig &config) override;
};
