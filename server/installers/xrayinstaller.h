#pragma once

// The installer of the Xray and SSXray containers. A new container gets the
// base default config; a running one is read back from its live server
// config ("/opt/tessaro/xray/server.json") into the server part of the Xray
// record, in the value spellings the settings pages and the configurator
// use.

#include "server/installers/installerbase.h"

#include <QJsonObject>
#include <QString>

namespace tessaro {
struct XrayServerConfig;
}

class XrayInstaller : public InstallerBase
{
    Q_OBJECT

public:
    using InstallerBase::InstallerBase;

    // Reads the container's server.json once and fills the record's server
    // part. The session's read error is returned as it is; a file that is
    // not a JSON object, lacks "inbounds" (or has none), whose first inbound
    // lacks "streamSettings", or a config without an Xray record give
    // InternalError. On every error the config is unchanged; keys the file
    // does not give leave their fields as they were.
    tessaro::ErrorCode extractConfigFromContainer(tessaro::DockerContainer container,
                                                  const tessaro::ServerCredentials &credentials, SshSession *session,
                                                  tessaro::ContainerConfig &config) override;

    // The part of the work after the read: the same checks and mapping
    // applied to the file's bytes.
    static tessaro::ErrorCode applyServerConfig(const QByteArray &serverJson, tessaro::ContainerConfig &config);
};

namespace tessaro::xrayinstaller {

// Server spellings of the xhttp placements as the settings show them
// (exact match; other values stay).
QString placementFromServer(const QString &value);
QString uplinkDataPlacementFromServer(const QString &value);
// An empty fingerprint, or a browser user-agent text, gives "chrome".
QString normalizeFingerprint(const QString &value);
// When source[key] is a non-empty object: minimum and maximum become the
// integer texts of its "from" and "to".
void readRange(const QJsonObject &source, const QString &key, QString &minimum, QString &maximum);
// The xPadding fields from a source object (flat xhttp settings or the
// nested "xPadding" object).
void readXPadding(const QJsonObject &source, XrayServerConfig &record);

} // namespace tessaro::xrayinstaller
