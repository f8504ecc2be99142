/*
 * Builds the paths and shell commands for WireGuard-family containers and reads the text those
 * commands print. The command builders combine the tool, interface and config path chosen for the
 * container kind, and leave $CONTAINER_NAME in the text. runningInterfaces reads the output of
 * showInterfacesCommand, and listsPeer searches a peer listing for a key. Nothing here runs a
 * command or keeps state.
 */
#include "server/configurators/wireguardfiles.h"

#include <QByteArray>
#include <QStringList>

#include <algorithm>

namespace tessaro::wireguard {

namespace {

constexpr int kKeySize = 32;
// Base64 turns 32 bytes into 11 groups of 4 characters, the last one padded with a single "=".
constexpr int kKeyTextSize = 44;
// The line before the tool's list of running interfaces.
constexpr const char *kInterfacesMarker = "tessaro:interfaces";

} // namespace

bool isWireGuardKind(DockerContainer container)
{
    return container == DockerContainer::WireGuard || container == DockerContainer::Twg ||
           container == DockerContainer::Twg2;
}

QString serverConfigPath(DockerContainer container)
{
    switch (container) {
    case DockerContainer::Twg:
        return QStringLiteral("/opt/tessaro/twg/wg0.conf");
    case DockerContainer::Twg2:
        return QStringLiteral("/opt/tessaro/twg/twg0.conf");
    case DockerContainer::WireGuard:
        return QStringLiteral("/opt/tessaro/wireguard/wg0.conf");
    // Other kinds get a null path, so check isWireGuardKind before building a command from it.
    default:
        return {};
    }
}

QString serverPublicKeyPath(bool twg)
{
    return twg ? QStringLiteral("/opt/tessaro/twg/wireguard_server_public_key.key")
               : QStringLiteral("/opt/tessaro/wireguard/wireguard_server_public_key.key");
}

QString presharedKeyPath(bool twg)
{
    return twg ? QStringLiteral("/opt/tessaro/twg/wireguard_psk.key")
               : QStringLiteral("/opt/tessaro/wireguard/wireguard_psk.key");
}

QString tool(DockerContainer container)
{
    return container == DockerContainer::Twg2 ? QStringLiteral("twg") : QStringLiteral("wg");
}

QString interfaceName(DockerContainer container)
{
    return container == DockerContainer::Twg2 ? QStringLiteral("twg0") : QStringLiteral("wg0");
}

QString syncConfCommand(DockerContainer container)
{
    // The single quotes keep the host shell from expanding <(...), so the strip runs inside the
    // container; bash is needed for that syntax. The strip drops the wg-quick keys that syncconf
    // does not accept.
    return QStringLiteral("sudo docker exec -i $CONTAINER_NAME bash -c '%1 syncconf %2 <(%1-quick strip %3)'")
        .arg(tool(container), interfaceName(container), serverConfigPath(container));
}

QString showPeersCommand(DockerContainer container)
{
    return QStringLiteral("sudo docker exec -i $CONTAINER_NAME %1 show all peers").arg(tool(container));
}

QString showInterfacesCommand(DockerContainer container)
{
    return QStringLiteral("sudo docker exec -i $CONTAINER_NAME sh -c 'echo %1 && %2 show interfaces'")
        .arg(QLatin1String(kInterfacesMarker), tool(container));
}

std::optional<QStringList> runningInterfaces(const QString &output)
{
    const QStringList lines = output.split(u'\n');
    // Searching from the end makes the last marker win over earlier output.
    for (qsizetype i = lines.size() - 1; i >= 0; --i) {
        if (QStringView(lines.at(i)).trimmed() != QLatin1String(kInterfacesMarker))
            continue;
        // The tool answers with one line of names (an empty one when none
        // is up).
        return i + 1 < lines.size() ? lines.at(i + 1).simplified().split(u' ', Qt::SkipEmptyParts) : QStringList();
    }
    // No marker means the echo never showed up, which differs from an empty list, where no
    // interface was named.
    return std::nullopt;
}

bool listsPeer(const QString &listing, const QString &publicKey)
{
    if (publicKey.isEmpty())
        return false;
    // simplified() turns tabs into spaces, so the key is compared as a whole word, never as part
    // of one.
    const QStringList lines = listing.split(u'\n', Qt::SkipEmptyParts);
    return std::any_of(lines.cbegin(), lines.cend(),
                       [&publicKey](const QString &line) { return line.simplified().split(u' ').contains(publicKey); });
}

bool isKey(const QString &text)
{
    if (text.size() != kKeyTextSize)
        return false;
    const QByteArray latin = text.toLatin1();
    const auto decoded = QByteArray::fromBase64Encoding(latin, QByteArray::AbortOnBase64DecodingErrors);
    // Encoding again rejects a text whose last character carries stray bits: 43 characters hold
    // 258 bits, two more than the key.
    return decoded.decodingStatus == QByteArray::Base64DecodingStatus::Ok && decoded.decoded.size() == kKeySize &&
           decoded.decoded.toBase64() == latin;
}

} // namespace tessaro::wireguard
