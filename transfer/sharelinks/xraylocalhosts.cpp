/*
 * Decides whether a host name or address leads back to this computer. A name is first normalised,
 * then tried as a literal address, as "localhost", in the hosts file, in the lookup answers and
 * last through the config's own hosts, which can lead on to further names. Addresses are compared
 * as 16-byte keys, so an IPv4 address and its mapped IPv6 form are equal. The parsed hosts file is
 * shared behind a mutex, while the config hosts, answers and interface addresses belong to one
 * object. Config hosts and answers count only for questions asked after they were added.
 */
#include "transfer/sharelinks/xraylocalhosts.h"

#include "platform/network/hostsfile.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QMutex>
#include <QNetworkInterface>

#include <cstring>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#endif

namespace ShareLinks::XrayAllowList {

// The hosts file as parsed: each name with the addresses it is mapped to
// (indexes into addresses, 16-byte keys).
struct HostsTable
{
    QList<QByteArray> addresses;
    // A multi-hash, because a name may stand on several lines with different addresses and each of
    // them has to be checked.
    QMultiHash<QString, qsizetype> names;
};

namespace {

// An address as 16 bytes of IPv6, an IPv4 address in its mapped form
// (::ffff:a.b.c.d); the scope of an IPv6 address does not count.
QByteArray keyOf(const QHostAddress &address)
{
    QByteArray key(16, '\0');
    if (address.protocol() == QAbstractSocket::IPv4Protocol) {
        const quint32 v4 = address.toIPv4Address();
        key[10] = char(0xff);
        key[11] = char(0xff);
        key[12] = char(v4 >> 24);
        key[13] = char(v4 >> 16);
        key[14] = char(v4 >> 8);
        key[15] = char(v4);
    } else {
        // A null address would also land here and come out equal to "::", so parseHosts and
        // isLocalAddress turn null addresses away before asking for a key.
        const Q_IPV6ADDR v6 = address.toIPv6Address();
        std::memcpy(key.data(), v6.c, 16);
    }
    return key;
}

bool isMappedV4(const QByteArray &key)
{
    static const char prefix[12] = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, char(0xff), char(0xff)};
    return std::memcmp(key.constData(), prefix, 12) == 0;
}

// Loopback (127.0.0.0/8, ::1) or unspecified (0.0.0.0, ::), in any form.
bool isLoopbackOrUnspecified(const QByteArray &key)
{
    static const QByteArray unspecified(16, '\0');
    // Built by length, since a string literal would end at its first zero byte.
    static const QByteArray loopback = QByteArray(15, '\0') + '\1';
    if (isMappedV4(key))
        return quint8(key.at(12)) == 127 || key.right(4) == QByteArray(4, '\0');
    return key == unspecified || key == loopback;
}

bool isSpace(char c)
{
    // No '\n', as the parser cuts the lines first; '\r' is here so that a file with Windows line
    // ends does not leave it stuck to the last name.
    return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f';
}

// The hosts file's lines: an address, then the names it stands for; "#"
// starts a comment. Lines without an address are passed over. Read without
// regular expressions: an ad-blocking file holds tens of thousands of lines.
std::shared_ptr<HostsTable> parseHosts(const QByteArray &text);

struct HostsFileCache
{
    QMutex mutex;
    QString path = tessaro::platform::systemHostsFilePath();
    // What the table was read from: path, size, times; empty when never read.
    QString stamp;
    // Points to a const table, so a caller can go on reading its copy of the pointer without the
    // lock while a newer table takes its place here.
    std::shared_ptr<const HostsTable> table;
};

HostsFileCache &hostsFileCache()
{
    static HostsFileCache cache;
    return cache;
}

// What tells one version of the file from another: its size, times and
// (where there is one) inode; empty when there is no file.
QString stampOf(const QString &path)
{
#ifdef Q_OS_UNIX
    struct stat status
    {
    };
    if (::stat(QFile::encodeName(path).constData(), &status) != 0)
        return QString();
    // The inode differs when an editor saves by replacing the file, and the change time moves even
    // when a program sets the modification time back.
    const qint64 numbers[] = {qint64(status.st_size),        qint64(status.st_ino),
                              qint64(status.st_mtim.tv_sec), qint64(status.st_mtim.tv_nsec),
                              qint64(status.st_ctim.tv_sec), qint64(status.st_ctim.tv_nsec)};
    // The raw bytes are only compared within this process, so their byte order does not matter.
    return QString::fromLatin1(QByteArray(reinterpret_cast<const char *>(numbers), sizeof(numbers)).toHex());
#else
    const QFileInfo info(path);
    if (!info.exists())
        return QString();
    return QStringLiteral("%1|%2|%3")
        .arg(info.size())
        .arg(info.lastModified().toMSecsSinceEpoch())
        .arg(info.metadataChangeTime().toMSecsSinceEpoch());
#endif
}

bool followsPrefix(const QString &text, QLatin1String prefix)
{
    return text.startsWith(prefix, Qt::CaseInsensitive);
}

} // namespace

namespace {

std::shared_ptr<HostsTable> parseHosts(const QByteArray &text)
{
    auto table = std::make_shared<HostsTable>();
    QHash<QByteArray, qsizetype> indexOfText; // address as written -> index
    QHash<QByteArray, qsizetype> indexOfKey;
    const char *p = text.constData();
    const char *const end = p + text.size();
    while (p < end) {
        const char *lineEnd = static_cast<const char *>(std::memchr(p, '\n', size_t(end - p)));
        if (!lineEnd)
            lineEnd = end;
        const char *comment = static_cast<const char *>(std::memchr(p, '#', size_t(lineEnd - p)));
        const char *stop = comment ? comment : lineEnd;
        qsizetype index = -1;
        bool first = true;
        while (p < stop) {
            while (p < stop && isSpace(*p))
                ++p;
            const char *word = p;
            while (p < stop && !isSpace(*p))
                ++p;
            // Only blanks were left before the comment or the line's end.
            if (word == p)
                break;
            const QByteArray token(word, p - word);
            if (first) {
                first = false;
                auto known = indexOfText.constFind(token);
                if (known != indexOfText.constEnd()) {
                    index = known.value();
                } else {
                    const QHostAddress address(QString::fromLatin1(token));
                    // Leaves the line at once, so its names are never stored with an index of -1.
                    if (address.isNull())
                        break;
                    const QByteArray key = keyOf(address);
                    index = indexOfKey.value(key, -1);
                    if (index < 0) {
                        index = table->addresses.size();
                        table->addresses.append(key);
                        indexOfKey.insert(key, index);
                    }
                    indexOfText.insert(token, index);
                }
                continue;
            }
            table->names.insert(lookupName(QString::fromUtf8(token)), index);
        }
        // After a last line without a newline this lies beyond end, which is why the loop tests
        // for less than end.
        p = lineEnd + 1;
    }
    return table;
}

// The hosts file's table, read again only when the file changed.
std::shared_ptr<const HostsTable> hostsTable()
{
    // The lock is not held while the file is examined and read, so a slow disk does not block
    // other threads. Two threads may then parse the same file at once, and each gets a complete
    // table.
    HostsFileCache &cache = hostsFileCache();
    QString path;
    {
        QMutexLocker lock(&cache.mutex);
        path = cache.path;
    }
    // Taken before the file is read: if the file changes in between, the newer text is kept under
    // the older stamp and the next call reads again. In the other order, old text could stay
    // cached under the new stamp.
    const QString stamp = stampOf(path);
    {
        QMutexLocker lock(&cache.mutex);
        // The table is tested too, because a missing file has an empty stamp, just like a cache
        // that was never filled.
        if (cache.table && cache.path == path && cache.stamp == stamp)
            return cache.table;
    }
    QByteArray text;
    QFile file(path);
    if (file.open(QIODevice::ReadOnly))
        text = file.readAll();
    std::shared_ptr<const HostsTable> table = parseHosts(text);
    QMutexLocker lock(&cache.mutex);
    // setHostsFilePath may have run since the path was copied; a table of the former path is then
    // returned but not cached.
    if (cache.path == path) {
        cache.stamp = stamp;
        cache.table = table;
    }
    return table;
}

} // namespace

// "[::1]" becomes "::1" and "Example.COM." becomes "example.com". Names have to pass through here
// before they are stored or compared, or equal hosts would not match.
QString lookupName(const QString &host)
{
    QString name = host;
    if (name.startsWith(QLatin1Char('[')) && name.endsWith(QLatin1Char(']')))
        name = name.mid(1).chopped(1);
    if (name.endsWith(QLatin1Char('.')))
        name.chop(1);
    return name.toCaseFolded();
}

LocalHosts LocalHosts::ofThisComputer()
{
    LocalHosts hosts;
    // The object keeps this table for its whole life; a later change of the file shows only in
    // objects made afterwards.
    hosts.m_hostsFile = hostsTable();
    return hosts;
}

void LocalHosts::addConfigHosts(const QJsonObject &config)
{
    // Walks all members instead of asking for "dns", since an object can hold several spellings of
    // it and the names under each have to count.
    for (auto dns = config.constBegin(); dns != config.constEnd(); ++dns) {
        if (dns.key().compare(QLatin1String("dns"), Qt::CaseInsensitive) != 0 || !dns.value().isObject())
            continue;
        const QJsonObject dnsObject = dns.value().toObject();
        for (auto member = dnsObject.constBegin(); member != dnsObject.constEnd(); ++member) {
            if (member.key().compare(QLatin1String("hosts"), Qt::CaseInsensitive) != 0)
                continue;
            const QJsonObject map = member.value().toObject();
            for (auto entry = map.constBegin(); entry != map.constEnd(); ++entry) {
                QStringList values;
                const QJsonArray array = entry.value().isArray() ? entry.value().toArray() : QJsonArray{entry.value()};
                for (const QJsonValue &value : array) {
                    if (value.isString())
                        values.append(value.toString());
                }
                if (values.isEmpty())
                    continue;
                // The name is a domain condition; a plain string is split
                // at commas, as the core reads it.
                const QStringList conditions = entry.key().split(QLatin1Char(','));
                // The key "full:a.com, domain:b.org" gives two entries with the same values.
                for (QString condition : conditions) {
                    condition = condition.trimmed();
                    ConfigHost host;
                    host.values = values;
                    if (followsPrefix(condition, QLatin1String("domain:"))) {
                        host.match = ConfigHost::Match::Domain;
                        host.pattern = lookupName(condition.mid(7));
                    } else if (followsPrefix(condition, QLatin1String("full:"))) {
                        // The match stays at its default, Full.
                        host.pattern = lookupName(condition.mid(5));
                    } else if (followsPrefix(condition, QLatin1String("keyword:"))) {
                        host.match = ConfigHost::Match::Keyword;
                        // Not passed through lookupName: this is a fragment of a name, so a dot at
                        // its end is part of what has to match.
                        host.pattern = condition.mid(8).toCaseFolded();
                    } else if (followsPrefix(condition, QLatin1String("dotless:"))) {
                        host.match = ConfigHost::Match::Dotless;
                        host.pattern = condition.mid(8).toCaseFolded();
                    } else if (followsPrefix(condition, QLatin1String("regexp:"))) {
                        host.match = ConfigHost::Match::Regexp;
                        host.expression =
                            QRegularExpression(condition.mid(7), QRegularExpression::CaseInsensitiveOption);
                        if (!host.expression.isValid())
                            continue;
                    } else if (condition.contains(QLatin1Char(':'))) {
                        // "geosite:" lists live in the core's data files;
                        // the client cannot tell which names they hold.
                        continue;
                    } else {
                        host.pattern = lookupName(condition);
                    }
                    m_configHosts.append(host);
                }
            }
        }
    }
}

void LocalHosts::addLookups(const NameLookups &lookups)
{
    // Appends, so answers from several calls, or under spellings that normalise to one name, add
    // up.
    for (auto it = lookups.constBegin(); it != lookups.constEnd(); ++it)
        m_lookups[lookupName(it.key())] += it.value();
}

bool LocalHosts::isLocal(const QString &host) const
{
    QSet<QString> seen;
    return leadsHere(lookupName(host), 0, seen);
}

bool LocalHosts::isLocalAddress(const QHostAddress &address) const
{
    return !address.isNull() && isLocalKey(keyOf(address));
}

bool LocalHosts::isLocalKey(const QByteArray &key) const
{
    // The fixed addresses come first, so a question about loopback does not read the interfaces.
    if (isLoopbackOrUnspecified(key))
        return true;
    // Read once per object: an interface address that appears later is not seen by it. This const
    // method fills the member without a lock, which relies on the object staying on one thread.
    if (!m_interfaces) {
        QSet<QByteArray> keys;
        const QList<QHostAddress> addresses = QNetworkInterface::allAddresses();
        for (const QHostAddress &address : addresses)
            keys.insert(keyOf(address));
        m_interfaces = std::move(keys);
    }
    return m_interfaces->contains(key);
}

bool LocalHosts::matches(const ConfigHost &host, const QString &name) const
{
    switch (host.match) {
    case ConfigHost::Match::Full:
        return name == host.pattern;
    case ConfigHost::Match::Domain:
        // For the pattern "b.org", "a.b.org" matches because the character before the suffix, at 7
        // - 5 - 1 = 1, is a dot; "ab.org" has an "a" there and does not. The size test keeps that
        // index from going negative.
        return name == host.pattern || (name.endsWith(host.pattern) && name.size() > host.pattern.size() &&
                                        name.at(name.size() - host.pattern.size() - 1) == QLatin1Char('.'));
    case ConfigHost::Match::Keyword:
        return name.contains(host.pattern);
    case ConfigHost::Match::Dotless:
        return !name.contains(QLatin1Char('.')) && name.contains(host.pattern);
    case ConfigHost::Match::Regexp:
        // The match is not anchored, so the expression may hit in any part of the name unless it
        // has its own anchors.
        return host.expression.match(name).hasMatch();
    }
    return false;
}

bool LocalHosts::leadsHere(const QString &name, int depth, QSet<QString> &seen) const
{
    QHostAddress address;
    // A literal address is settled here and so never reaches the names to look up.
    if (address.setAddress(name))
        return isLocalAddress(address);
    if (name == QLatin1String("localhost") || name.endsWith(QLatin1String(".localhost")))
        return true;
    // Ends loops such as a to b to a, and bounds the work when many entries match. False here only
    // closes this branch; the callers go on with their other values.
    if (seen.contains(name) || seen.size() >= kMaxNamesFollowed)
        return false;
    seen.insert(name);
    if (m_hostsFile) {
        // Entries with equal keys lie next to each other in the hash, so the loop ends at the
        // first other key.
        for (auto it = m_hostsFile->names.constFind(name); it != m_hostsFile->names.constEnd() && it.key() == name;
             ++it) {
            if (isLocalKey(m_hostsFile->addresses.at(it.value())))
                return true;
        }
    }
    if (const auto answer = m_lookups.constFind(name); answer != m_lookups.constEnd()) {
        for (const QHostAddress &found : answer.value()) {
            if (isLocalAddress(found))
                return true;
        }
    }
    // The name asked for has depth 0, so names at depths 0 to 7 are followed further; one at depth
    // 8 is still checked against the hosts file and the answers above.
    if (depth < kMaxHostChain) {
        for (const ConfigHost &host : m_configHosts) {
            if (!matches(host, name))
                continue;
            for (const QString &value : host.values) {
                if (leadsHere(lookupName(value), depth + 1, seen))
                    return true;
            }
        }
    }
    // Reached only when nothing placed the name here. Names met on the way are added too: if the
    // config maps a to b, b goes in first and then a.
    if (m_toLookUp)
        m_toLookUp->insert(name);
    return false;
}

QString hostsFilePath()
{
    HostsFileCache &cache = hostsFileCache();
    QMutexLocker lock(&cache.mutex);
    return cache.path;
}

void setHostsFilePath(const QString &path)
{
    HostsFileCache &cache = hostsFileCache();
    QMutexLocker lock(&cache.mutex);
    cache.path = path;
    // Dropping both makes the next hostsTable call read the new path; LocalHosts objects that
    // already exist keep their old table.
    cache.stamp.clear();
    cache.table.reset();
}

} // namespace ShareLinks::XrayAllowList
