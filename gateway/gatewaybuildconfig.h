#pragma once

// The gateway values a build is made with: the gateway's RSA public key, the
// three lists of proxy storage base URLs and the secret of the storage files.
// They come from the build configuration (CMake cache variables), never from
// the sources. Tests and tools may put other values in place for the whole
// process; everything else only reads current().

#include <QByteArray>
#include <QString>
#include <QStringList>

struct GatewayBuildConfig
{
    // PEM text of the gateway's public key (SubjectPublicKeyInfo).
    QByteArray publicKeyPem;
    // Base URLs ending in "/", separated by ", ".
    QString devStorageEndpoints;
    QString storageEndpoints;
    QString storageEndpoints2;
    QString storageSecret;

    // The values this build was configured with.
    static GatewayBuildConfig builtIn();

    // The values in use (GUI thread): builtIn() unless replaced.
    static GatewayBuildConfig current();
    static void setCurrent(const GatewayBuildConfig &config);
    static void resetCurrent();

    // A ", "-separated list of base URLs, empty parts skipped.
    static QStringList splitEndpointList(const QString &list);
};
