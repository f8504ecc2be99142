#pragma once

// The installers of the two MTProto proxies, MTProxy and Telemt. Besides the
// proxy's own files, each container keeps a client-settings snapshot: the
// JSON object of the application's record of its settings, in the
// container's data volume, so that another installation of the application
// that scans the server recovers every setting. The extract operations merge
// that snapshot and the proxy secret into the record; the upload operations
// write the snapshot after every configuration.

#include "server/installers/installerbase.h"

#include <QString>

// Result of the proxy diagnostics.
struct MtProxyContainerDiagnostics
{
    // A listening TCP socket on the proxy port exists on the host.
    bool portReachable = false;
    // The host reaches the Telegram service's proxy-secret endpoint over HTTPS.
    bool upstreamReachable = false;
    // Distinct public source addresses with an established TCP connection to
    // the proxy port; -1 when unknown.
    int clientsConnected = -1;
    // Modification time of the proxy's configuration file, to the second and
    // without zone, or "unknown".
    QString lastConfigRefresh;
    QString statsEndpoint;

    bool operator==(const MtProxyContainerDiagnostics &) const = default;
};

class MtProxyInstaller : public InstallerBase
{
    Q_OBJECT

public:
    using InstallerBase::InstallerBase;

    // Merges "/data/tessaro-mtproxy-client.json" (keys present in the
    // snapshot replace the record's) and a valid "/data/secret" into the
    // record. Never fails: anything unreadable is ignored.
    tessaro::ErrorCode extractConfigFromContainer(tessaro::DockerContainer container,
                                                  const tessaro::ServerCredentials &credentials, SshSession *session,
                                                  tessaro::ContainerConfig &config) override;

    // Writes the record's compact JSON to "/data/tessaro-mtproxy-client.json"
    // in the container; a failure is only logged.
    static void uploadClientSettingsSnapshot(SshSession &session, const tessaro::ServerCredentials &credentials,
                                             tessaro::DockerContainer container,
                                             const tessaro::ContainerConfig &config);

    // Runs the diagnostics for an MTProxy or Telemt container listening on
    // port. SSH errors are returned with diagnostics at their initial
    // values; InternalError for another container.
    static tessaro::ErrorCode queryDiagnostics(SshSession &session, const tessaro::ServerCredentials &credentials,
                                               tessaro::DockerContainer container, int port,
                                               MtProxyContainerDiagnostics &diagnostics);

    // The command line of queryDiagnostics, and the reading of its output.
    static QString diagnosticsCommand(tessaro::DockerContainer container, int port);
    static void parseDiagnostics(const QString &output, MtProxyContainerDiagnostics &diagnostics);

    // A proxy secret as read from the server: the trimmed text when it is
    // exactly 32 hexadecimal digits, else empty.
    static QString validSecret(const QByteArray &data);
};

class TelemtInstaller : public InstallerBase
{
    Q_OBJECT

public:
    using InstallerBase::InstallerBase;

    // As MtProxyInstaller, with "/data/tessaro-telemt-client.json".
    tessaro::ErrorCode extractConfigFromContainer(tessaro::DockerContainer container,
                                                  const tessaro::ServerCredentials &credentials, SshSession *session,
                                                  tessaro::ContainerConfig &config) override;

    static void uploadClientSettingsSnapshot(SshSession &session, const tessaro::ServerCredentials &credentials,
                                             tessaro::DockerContainer container,
                                             const tessaro::ContainerConfig &config);
};
