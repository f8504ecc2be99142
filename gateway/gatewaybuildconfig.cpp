/*
 * Serves the compiled-in gateway values unless a process-wide replacement is set; resetting brings
 * the compiled-in ones back.
 */
#include "gateway/gatewaybuildconfig.h"

#include "gatewaybuildvalues.h"

#include <optional>

namespace {

std::optional<GatewayBuildConfig> &replacement()
{
    static std::optional<GatewayBuildConfig> config;
    return config;
}

} // namespace

GatewayBuildConfig GatewayBuildConfig::builtIn()
{
    using namespace tessaro::gateway_build;
    GatewayBuildConfig config;
    config.publicKeyPem = QByteArray(kPublicKeyPem).trimmed();
    config.devStorageEndpoints = QString::fromUtf8(kDevStorageEndpoints).trimmed();
    config.storageEndpoints = QString::fromUtf8(kStorageEndpoints).trimmed();
    config.storageEndpoints2 = QString::fromUtf8(kStorageEndpoints2).trimmed();
    // Unlike the other values, the secret is not trimmed: whitespace at its ends counts.
    config.storageSecret = QString::fromUtf8(kStorageSecret);
    return config;
}

GatewayBuildConfig GatewayBuildConfig::current()
{
    // The result is a copy, so changing it does not affect what later callers get.
    return replacement().value_or(builtIn());
}

void GatewayBuildConfig::setCurrent(const GatewayBuildConfig &config)
{
    replacement() = config;
}

void GatewayBuildConfig::resetCurrent()
{
    replacement().reset();
}

QStringList GatewayBuildConfig::splitEndpointList(const QString &list)
{
    QStringList result;
    // The separator includes the space: "a/,  b/" gives "a/" and " b/", trimmed to "b/", while
    // "a/,b/" stays one entry.
    for (const QString &part : list.split(QStringLiteral(", "), Qt::SkipEmptyParts)) {
        const QString url = part.trimmed();
        if (!url.isEmpty())
            result.append(url);
    }
    return result;
}
