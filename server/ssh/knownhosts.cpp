/*
 * Decides whether the key a server offers may be accepted, before any login data is sent to it.
 * checkServerHostKey first makes the store exist with tight modes, then takes the offered key from
 * the session, then reads the whole store itself, and only after that asks libssh for its verdict.
 * The scan can stop a connection but cannot approve one: approval comes from libssh, either as a
 * match or as a newly recorded key. The session must already be connected and have filePath() set
 * as its known-hosts option, so that the scan and libssh read the same file.
 */
#include "server/ssh/knownhosts.h"

#include "core/logging/logger.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMessageAuthenticationCode>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QStringList>

#include <algorithm>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace libssh::knownhosts {

namespace {

const Logger logger(QStringLiteral("libssh::Client"));

// Gives the key type and its SHA-256 fingerprint as one text, such as "ssh-ed25519 SHA256:...",
// for the log. A null key or a failed hash gives "(unknown)" instead of an error. The key stays
// with the caller; the hash and the text that libssh allocates are released here.
QString fingerprintOf(ssh_key key)
{
    unsigned char *hash = nullptr;
    size_t length = 0;
    if (!key || ssh_get_publickey_hash(key, SSH_PUBLICKEY_HASH_SHA256, &hash, &length) != SSH_OK)
        return QStringLiteral("(unknown)");
    char *text = ssh_get_fingerprint_hash(SSH_PUBLICKEY_HASH_SHA256, hash, length);
    ssh_clean_pubkey_hash(&hash);
    const QString fingerprint = QString::fromUtf8(ssh_key_type_to_char(ssh_key_type(key))) + QLatin1Char(' ') +
                                (text ? QString::fromUtf8(text) : QStringLiteral("(unknown)"));
    ssh_string_free_char(text);
    return fingerprint;
}

// What the known-hosts file holds for one host, and whether it is sound.
struct KnownHostsScan
{
    bool readable = true;
    int damagedLine = 0; // first line that is no host key entry (1-based)
    // One text per entry that names the host, so several when it has keys of several types. They
    // serve only the log message about a changed key, not the verdict.
    QStringList storedFingerprints;
};

// Tells whether the first field of an entry names the host. A hashed field has the form
// "|1|salt|hash", both parts in base64, and is matched by computing HMAC-SHA1 of the host with the
// salt as key. A plain field is a comma-separated list, of which one name must be equal, ignoring
// case.
bool hostFieldMatches(const QString &hosts, const QString &hostPattern)
{
    if (hosts.startsWith(QLatin1String("|1|"))) {
        const QStringList parts = hosts.mid(3).split(QLatin1Char('|'));
        if (parts.size() != 2)
            return false;
        const QByteArray salt = QByteArray::fromBase64(parts.at(0).toLatin1());
        const QByteArray hash = QByteArray::fromBase64(parts.at(1).toLatin1());
        return QMessageAuthenticationCode::hash(hostPattern.toUtf8(), salt, QCryptographicHash::Sha1) == hash;
    }
    const QStringList patterns = hosts.split(QLatin1Char(','), Qt::SkipEmptyParts);
    return std::any_of(patterns.cbegin(), patterns.cend(), [&hostPattern](const QString &pattern) {
        return pattern.compare(hostPattern, Qt::CaseInsensitive) == 0;
    });
}

// Checks every line of the file (a line that is not a comment must be a host
// key entry that libssh can read) and collects the keys stored for the host.
KnownHostsScan scanKnownHosts(const QString &path, const QString &host, int port)
{
    KnownHostsScan scan;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        scan.readable = false;
        return scan;
    }
    // Entries carry the port only when it is not the default: port 22 gives "example.org", port
    // 2222 gives "[example.org]:2222".
    const QString hostPattern = port == 22 ? host : QStringLiteral("[%1]:%2").arg(host).arg(port);
    const QList<QByteArray> lines = file.readAll().split('\n');
    for (int i = 0; i < lines.size(); ++i) {
        const QString line = QString::fromUtf8(lines.at(i)).trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        QStringList fields = line.split(QRegularExpression(QStringLiteral("[ \\t]+")));
        if (fields.first().startsWith(QLatin1Char('@'))) {
            // Taking the marker off leaves host, type and key at indexes 0, 1 and 2, as in a line
            // without one.
            const QString marker = fields.takeFirst();
            if (marker != QLatin1String("@cert-authority") && marker != QLatin1String("@revoked")) {
                scan.damagedLine = i + 1;
                return scan;
            }
        }
        const QByteArray typeName = fields.size() >= 3 ? fields.at(1).toLatin1() : QByteArray();
        const enum ssh_keytypes_e type = ssh_key_type_from_name(typeName.constData());
        ssh_key key = nullptr;
        // The field count is tested first, since the later conditions index into the list. The key
        // data is parsed too, so a line cut off in the middle of its key counts as damaged.
        if (fields.size() < 3 || type == SSH_KEYTYPE_UNKNOWN ||
            ssh_pki_import_pubkey_base64(fields.at(2).toLatin1().constData(), type, &key) != SSH_OK) {
            ssh_key_free(key);
            scan.damagedLine = i + 1;
            return scan;
        }
        if (hostFieldMatches(fields.at(0), hostPattern))
            scan.storedFingerprints += fingerprintOf(key);
        ssh_key_free(key);
    }
    return scan;
}

// Creates the known-hosts file (and its folder) when missing and makes both
// owner-only, also when they exist with looser modes.
bool makeKnownHostsPrivate(const QString &path)
{
    const QString folder = QFileInfo(path).absolutePath();
    if (!QDir().mkpath(folder))
        return false;
    if (::chmod(QFile::encodeName(folder).constData(), 0700) != 0)
        logger.warning() << "libssh::Client::connectToHost: cannot make the folder owner-only:" << folder;
    // Without O_TRUNC the entries already stored survive. O_NOFOLLOW makes the call fail when the
    // path itself is a symbolic link. The mode given here applies only to a new file, hence the
    // fchmod below.
    const int fd = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0)
        return false;
    const bool privateFile = ::fchmod(fd, 0600) == 0;
    ::close(fd);
    if (!privateFile)
        logger.warning() << "libssh::Client::connectToHost: cannot make the file owner-only:" << path;
    return true;
}

} // namespace

QString filePath()
{
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) + QStringLiteral("/known_hosts");
}

// Changed is returned only for a key that conflicts with the store; every other failure, a missing
// server key included, is StoreFailed. connectToHost ends the connection on both, before it
// authenticates.
HostKeyCheck checkServerHostKey(ssh_session session, const QString &host, int port)
{
    const QString store = filePath();
    if (!makeKnownHostsPrivate(store)) {
        logger.error() << "libssh::Client::connectToHost: cannot create the known hosts file" << store;
        return HostKeyCheck::StoreFailed;
    }
    ssh_key serverKey = nullptr;
    if (ssh_get_server_publickey(session, &serverKey) != SSH_OK) {
        logger.error() << "libssh::Client::connectToHost: no host key from" << host << ssh_get_error(session);
        return HostKeyCheck::StoreFailed;
    }
    // Kept as text so that the key can be freed before the early returns below.
    const QString serverFingerprint = fingerprintOf(serverKey);
    ssh_key_free(serverKey);

    // libssh skips lines it cannot read, so a damaged file would pass for one
    // without this host and the key would be trusted anew.
    const KnownHostsScan scan = scanKnownHosts(store, host, port);
    if (!scan.readable) {
        logger.error() << "libssh::Client::connectToHost: cannot read the known hosts file" << store;
        return HostKeyCheck::StoreFailed;
    }
    if (scan.damagedLine > 0) {
        logger.error() << "libssh::Client::connectToHost: the known hosts file" << store << "is damaged at line"
                       << scan.damagedLine << "; connection to" << host << "refused until it is mended";
        return HostKeyCheck::StoreFailed;
    }

    switch (ssh_session_is_known_server(session)) {
    case SSH_KNOWN_HOSTS_OK:
        return HostKeyCheck::Accepted;
    case SSH_KNOWN_HOSTS_CHANGED:
    // The host is known, but with a key of another type, for example a stored RSA key and an
    // offered Ed25519 one. It is refused like a changed key, not recorded as an additional one.
    case SSH_KNOWN_HOSTS_OTHER:
        logger.error() << "libssh::Client::connectToHost: the host key of"
                       << QStringLiteral("%1:%2").arg(host).arg(port) << "differs from the one accepted in" << store
                       << "; accepted:"
                       << (scan.storedFingerprints.isEmpty() ? QStringLiteral("(unknown)")
                                                             : scan.storedFingerprints.join(QStringLiteral(", ")))
                       << "; offered now:" << serverFingerprint << "; connection refused";
        return HostKeyCheck::Changed;
    case SSH_KNOWN_HOSTS_NOT_FOUND:
    case SSH_KNOWN_HOSTS_UNKNOWN:
        // First contact: the key is accepted only once it is written, because otherwise the next
        // connection would have nothing to compare with.
        if (ssh_session_update_known_hosts(session) == SSH_OK)
            return HostKeyCheck::Accepted;
        logger.error() << "libssh::Client::connectToHost: cannot record the host key in" << store << ":"
                       << ssh_get_error(session);
        return HostKeyCheck::StoreFailed;
    // Leaves the switch for the shared refusal below, so a failed lookup never counts as an
    // unknown host.
    case SSH_KNOWN_HOSTS_ERROR:
        break;
    }
    logger.error() << "libssh::Client::connectToHost: cannot read the known hosts file" << store << ":"
                   << ssh_get_error(session);
    return HostKeyCheck::StoreFailed;
}

} // namespace libssh::knownhosts
