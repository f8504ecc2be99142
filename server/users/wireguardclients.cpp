/*
 * Reads and edits the WireGuard side of the clients table: peers come from the server's config
 * file, live figures from the tool's show output, and a revocation touches the file, the running
 * interface and the table. The two parsers work on plain text, and the functions that take a
 * ServerContainer fetch that text and pass the results to a ClientsTable. Discovery and figures
 * change only the table in memory, while revocation also writes to the server. Errors are logged
 * and returned to the caller, which has to check them before using the table or an output
 * parameter.
 */
#include "server/users/wireguardclients.h"

#include "core/logging/logger.h"
#include "server/configurators/wireguardfiles.h"
#include "server/ssh/sshsession.h"

#include <QStringList>

namespace tessaro::clients {

namespace {

Logger logger(QStringLiteral("UsersController"));

// Keys of the live figures in a client's table entry.
const QString kLatestHandshake = QStringLiteral("latestHandshake");
const QString kDataReceived = QStringLiteral("dataReceived");
const QString kDataSent = QStringLiteral("dataSent");
const QString kAllowedIps = QStringLiteral("allowed_ips");

// What follows the first ":" of a status line, trimmed.
QString statusValue(const QString &line)
{
    const qsizetype colon = line.indexOf(u':');
    return colon < 0 ? QString() : line.mid(colon + 1).trimmed();
}

QString shortenedAge(QString age)
{
    // The plural forms have to come before the singular ones. With " minute" first, "2 minutes"
    // would become "2ms"; in this order "1 minute, 5 seconds ago" becomes "1m, 5s ago".
    static const QList<QPair<QLatin1String, QLatin1String>> units = {
        {QLatin1String(" days"), QLatin1String("d")},    {QLatin1String(" hours"), QLatin1String("h")},
        {QLatin1String(" minutes"), QLatin1String("m")}, {QLatin1String(" seconds"), QLatin1String("s")},
        {QLatin1String(" day"), QLatin1String("d")},     {QLatin1String(" hour"), QLatin1String("h")},
        {QLatin1String(" minute"), QLatin1String("m")},  {QLatin1String(" second"), QLatin1String("s")},
    };
    for (const auto &[longUnit, shortUnit] : units)
        age.replace(longUnit, shortUnit);
    return age;
}

// Text without the suffix comes back unchanged, so an unexpected format is still shown rather than
// lost.
QString withoutSuffix(const QString &text, QLatin1String suffix)
{
    return text.endsWith(suffix) ? text.left(text.size() - suffix.size()).trimmed() : text;
}

// A header line of a WireGuard config section ("[Peer]", "[Interface]").
bool isSectionHeader(QStringView line)
{
    const QStringView trimmed = line.trimmed();
    return trimmed.startsWith(u'[') && trimmed.endsWith(u']');
}

} // namespace

// Walks the output once, line by line. A "peer:" line opens an entry and the lines after it fill
// that entry until the next peer or interface. A figure the tool doesn't print, such as the
// handshake of a peer that has never connected, stays empty.
QList<WgShowData> parseWgShowOutput(const QString &output)
{
    QList<WgShowData> peers;
    bool inPeer = false;
    for (const QString &line : output.split(u'\n')) {
        if (line.contains(QLatin1String("peer:"))) {
            WgShowData peer;
            peer.clientId = statusValue(line);
            peers.append(peer);
            inPeer = true;
            continue;
        }
        // With several interfaces in the output, this keeps the next interface's own lines from
        // being credited to the last peer of the previous one.
        if (line.contains(QLatin1String("interface:"))) {
            inPeer = false;
            continue;
        }
        if (!inPeer)
            continue;
        WgShowData &peer = peers.last();
        if (line.contains(QLatin1String("latest handshake:"))) {
            peer.latestHandshake = shortenedAge(statusValue(line));
        } else if (line.contains(QLatin1String("transfer:"))) {
            // The tool counts from the server's side, the table from the client's, so the two
            // directions swap: "1.20 MiB received, 3.40 MiB sent" gives dataSent "1.20 MiB" and
            // dataReceived "3.40 MiB".
            const QStringList parts = statusValue(line).split(u',');
            peer.dataSent = withoutSuffix(parts.first().trimmed(), QLatin1String(" received"));
            peer.dataReceived = withoutSuffix(parts.last().trimmed(), QLatin1String(" sent"));
        } else if (line.contains(QLatin1String("allowed ips:"))) {
            peer.allowedIps = statusValue(line);
        }
    }
    return peers;
}

// Cuts the first [Peer] section with this key out of the text, from its header up to the next
// header or the end, and tells whether it did. The config is unchanged when the result is false.
bool removePeerSection(QString &config, const QString &publicKey)
{
    if (publicKey.isEmpty())
        return false;
    // Offsets of the line starts, and the end of the text.
    QList<qsizetype> starts;
    for (qsizetype position = 0; position < config.size();) {
        starts.append(position);
        const qsizetype lineEnd = config.indexOf(u'\n', position);
        position = lineEnd < 0 ? config.size() : lineEnd + 1;
    }
    // The end offset closes the last line, so line i always spans starts[i] to starts[i + 1]. For
    // "[Interface]\n[Peer]\nPublicKey = K\n" the offsets are 0, 12, 19 and 33, and the peer's
    // section is 12 to 33.
    starts.append(config.size());

    qsizetype sectionStart = -1;
    bool isPeer = false;
    bool matches = false;
    const auto removeMatchingSection = [&](qsizetype sectionEnd) {
        if (sectionStart < 0 || !isPeer || !matches)
            return false;
        config.remove(sectionStart, sectionEnd - sectionStart);
        return true;
    };
    for (qsizetype i = 0; i + 1 < starts.size(); ++i) {
        const QStringView line = QStringView(config).mid(starts[i], starts[i + 1] - starts[i]).trimmed();
        if (isSectionHeader(line)) {
            // A section's extent is known only when the next header appears, so the previous one
            // is judged here. Removal makes the stored offsets and the line view stale, hence the
            // immediate return.
            if (removeMatchingSection(starts[i]))
                return true;
            sectionStart = starts[i];
            isPeer = line == QLatin1String("[Peer]");
            matches = false;
        } else if (isPeer && !matches) {
            // Split at the first "=", because a base64 key itself ends in "=".
            const qsizetype equals = line.indexOf(u'=');
            matches = equals > 0 && line.left(equals).trimmed() == QLatin1String("PublicKey") &&
                      line.mid(equals + 1).trimmed() == publicKey;
        }
    }
    // The last section has no header after it and is judged here.
    return removeMatchingSection(config.size());
}

ErrorCode discoverWireGuardClients(const ServerContainer &target, ClientsTable &table)
{
    QByteArray config;
    bool absent = false;
    const ErrorCode errorCode =
        readContainerFile(target, wireguard::serverConfigPath(target.container), config, absent);
    if (errorCode != ErrorCode::NoError) {
        logger.error() << "Failed to get the wg conf file from the server";
        return errorCode;
    }
    QStringList ids;
    for (const QString &line : QString::fromUtf8(config).split(u'\n', Qt::SkipEmptyParts)) {
        // The separator includes its spaces, so the "=" padding at the end of a key isn't split
        // off.
        const QStringList parts = line.split(QStringLiteral(" = "), Qt::SkipEmptyParts);
        if (parts.size() >= 2 && parts.first() == QLatin1String("PublicKey"))
            ids.append(parts.last().trimmed());
    }
    table.addDiscovered(ids);
    return ErrorCode::NoError;
}

ErrorCode addWireGuardFigures(const ServerContainer &target, ClientsTable &table)
{
    const QString tool = wireguard::tool(target.container);
    QString output;
    const ErrorCode errorCode = runHostCommand(
        target, QStringLiteral("sudo docker exec -i $CONTAINER_NAME bash -c '%1 show all'").arg(tool), &output);
    if (errorCode != ErrorCode::NoError) {
        logger.error() << QStringLiteral("Failed to execute %1 show command").arg(tool);
        return errorCode;
    }
    for (const WgShowData &peer : parseWgShowOutput(output)) {
        table.setLiveFigures(peer.clientId, {{kLatestHandshake, peer.latestHandshake},
                                             {kDataReceived, peer.dataReceived},
                                             {kDataSent, peer.dataSent},
                                             {kAllowedIps, peer.allowedIps}});
    }
    return ErrorCode::NoError;
}

ErrorCode isPeerRunning(const ServerContainer &target, const QString &publicKey, bool &listed)
{
    // Stays false when the command fails, so the error code has to be checked before this value is
    // relied on.
    listed = false;
    QString output;
    const ErrorCode errorCode = runHostCommand(target, wireguard::showPeersCommand(target.container), &output);
    if (errorCode != ErrorCode::NoError)
        return errorCode;
    listed = wireguard::listsPeer(output, publicKey);
    return ErrorCode::NoError;
}

// The order matters: config file, running interface, check, then table. The row goes last, so a
// failure before that leaves the client listed and the revocation can be repeated.
ErrorCode revokeWireGuardClient(const ServerContainer &target, const QString &clientId, ClientsTable &table)
{
    // Only a real public key can name the peer to remove.
    if (!wireguard::isKey(clientId)) {
        logger.error() << "Refused to revoke a peer with an invalid public key";
        return ErrorCode::InternalError;
    }
    const QString configPath = wireguard::serverConfigPath(target.container);
    QByteArray bytes;
    bool absent = false;
    ErrorCode errorCode = readContainerFile(target, configPath, bytes, absent);
    // A missing file is reported through absent without an error, but here there must be a config
    // to edit.
    if (errorCode == ErrorCode::NoError && absent)
        errorCode = ErrorCode::ReadError;
    if (errorCode != ErrorCode::NoError) {
        logger.error() << "Failed to get the wg conf file from the server";
        return errorCode;
    }
    QString config = QString::fromUtf8(bytes);
    if (removePeerSection(config, clientId)) {
        errorCode = target.session.uploadTextFileToContainer(target.container, target.credentials, config,
                                                             configPath, libssh::ScpOverwriteMode::Replace);
        if (errorCode != ErrorCode::NoError) {
            logger.error() << "Failed to upload the wg conf file to the server";
            return errorCode;
        }
    } else {
        // Not a failure: an earlier attempt may have changed the file and stopped before the
        // interface or the table was updated, so the remaining steps still run.
        logger.warning() << "The peer to revoke is not in the wg conf file";
    }

    // The running interface drops the peer; the revocation is done only when
    // it no longer lists it, whatever the command's output.
    QString syncOutput;
    const ErrorCode synced = runHostCommand(target, wireguard::syncConfCommand(target.container), &syncOutput);
    // Only a warning, since the peer listing below decides the outcome.
    if (synced != ErrorCode::NoError)
        logger.warning() << QStringLiteral("'%1 syncconf %2' failed on the server")
                                .arg(wireguard::tool(target.container), wireguard::interfaceName(target.container));
    bool listed = false;
    errorCode = isPeerRunning(target, clientId, listed);
    if (errorCode != ErrorCode::NoError) {
        logger.error() << "Failed to list the peers of the running interface";
        return errorCode;
    }
    if (listed) {
        logger.error() << "The running interface still lists the revoked peer";
        // The failed sync explains the remaining peer best; if it reported success, a general
        // error is returned instead.
        return synced != ErrorCode::NoError ? synced : ErrorCode::ServerDockerFailedError;
    }

    table.remove(clientId);
    errorCode = writeClientsTable(target, table);
    if (errorCode != ErrorCode::NoError) {
        logger.error() << "Failed to upload the clientsTable file to the server";
        return errorCode;
    }
    return ErrorCode::NoError;
}

} // namespace tessaro::clients
