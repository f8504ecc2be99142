/*
 * Recovers OpenVPN server settings from the configuration text of a running container.
 * extractConfigFromContainer fetches the text, parseServerConf splits it into a key map, and
 * applyServerConf copies the wanted values into the OpenVPN record of config. A failed read is
 * logged and returned to the caller.
 */
#include "server/installers/openvpninstaller.h"

#include "core/logging/logger.h"
#include "server/ssh/sshsession.h"

using namespace tessaro;

namespace {

const Logger logger(QStringLiteral("OpenVpnInstaller"));

} // namespace

QMap<QString, QString> OpenVpnInstaller::parseServerConf(const QString &serverConf)
{
    QMap<QString, QString> values;
    for (const QString &rawLine : serverConf.split(u'\n', Qt::KeepEmptyParts)) {
        const QString line = rawLine.trimmed();
        if (line.isEmpty() || line.startsWith(u'#'))
            continue;
        // The first word is the key and the rest is joined again: "cipher AES-256-GCM" gives
        // cipher and AES-256-GCM. A bare option such as persist-key has one part and is left out.
        QStringList parts = line.split(u' ', Qt::KeepEmptyParts);
        if (parts.size() < 2)
            continue;
        const QString key = parts.takeFirst();
        values.insert(key, parts.join(u' '));
    }
    return values;
}

void OpenVpnInstaller::applyServerConf(const QString &serverConf, ContainerConfig &config)
{
    OpenVpnProtocolConfig *record = config.getOpenVpnProtocolConfig();
    if (!record)
        return;
    // A missing subnet, cipher or hash leaves the record's value alone, but the two flags are
    // always written, as false when the text lacks them. ncp-disable stands alone on its line, so
    // the map cannot show it.
    const QMap<QString, QString> values = parseServerConf(serverConf);
    OpenVpnServerConfig &server = record->serverConfig;
    const QString subnet = values.value(QStringLiteral("server"));
    if (!subnet.isEmpty())
        server.subnetAddress = subnet.split(u' ').constFirst();
    // These two flags look at the whole text, commented lines included.
    server.ncpDisable = serverConf.contains(QStringLiteral("ncp-disable"));
    server.tlsAuth = serverConf.contains(QStringLiteral("tls-auth"));
    if (const QString cipher = values.value(QStringLiteral("cipher")); !cipher.isEmpty())
        server.cipher = cipher;
    // Map keys match as a whole, so a tls-auth line is not taken for auth.
    if (const QString hash = values.value(QStringLiteral("auth")); !hash.isEmpty())
        server.hash = hash;
}

ErrorCode OpenVpnInstaller::extractConfigFromContainer(DockerContainer container, const ServerCredentials &credentials,
                                                       SshSession *session, ContainerConfig &config)
{
    if (!session)
        return ErrorCode::NoError;
    ErrorCode errorCode = ErrorCode::NoError;
    const QString serverConf = QString::fromUtf8(session->getTextFileFromContainer(
        container, credentials, QStringLiteral("/opt/tessaro/openvpn/server.conf"), errorCode));
    // Must return before applyServerConf, which would clear both flags if given an empty text.
    if (errorCode != ErrorCode::NoError) {
        logger.warning() << "OpenVpnInstaller::extractConfigFromContainer(): server.conf not read:"
                         << static_cast<int>(errorCode);
        return errorCode;
    }
    applyServerConf(serverConf, config);
    return ErrorCode::NoError;
}
