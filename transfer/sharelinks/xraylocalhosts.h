#pragma once

// "This computer" as a connection of the Xray core can reach it: every name
// and address that leads here. An address leads here when it is a loopback
// address, the unspecified address, an address of one of this computer's
// interfaces (the tunnel's and the LAN's included), or the IPv4-mapped form
// of one of those ("::ffff:0:0", "::ffff:127.0.0.1", "::ffff:ac8:5"). A name
// leads here when it is "localhost" or one of its subdomains, when the
// hosts file maps it to such an address, when the config's own "dns"."hosts"
// maps it to such an address or to a name that leads here (followed as far
// as kMaxHostChain steps), or when a name lookup answered it with such an
// address.
//
// The hosts file (the platform's own: "/etc/hosts" here) is read whole and
// parsed once per change of the file (its path, size and times), not at
// every filter run; the interface addresses are read when a check first
// needs them. A LocalHosts is used on one thread; the hosts file cache is
// shared and guarded.

#include <QHash>
#include <QHostAddress>
#include <QJsonObject>
#include <QList>
#include <QRegularExpression>
#include <QSet>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

namespace ShareLinks::XrayAllowList {

// Answers of name lookups: a name (as lookupName gives it) and the addresses
// it resolved to.
using NameLookups = QHash<QString, QList<QHostAddress>>;

// The hosts file as parsed (xraylocalhosts.cpp).
struct HostsTable;

class LocalHosts
{
public:
    // This computer as the system knows it now: the hosts file at
    // hostsFilePath() (a missing file adds no names) and the interfaces.
    static LocalHosts ofThisComputer();

    // Adds the names config's own "dns"."hosts" (in any spelling) maps.
    void addConfigHosts(const QJsonObject &config);
    // Adds the answers of name lookups.
    void addLookups(const NameLookups &lookups);
    // While names is set, every name that only a lookup could place (not an
    // address, not known here to lead here) is added to it when asked of.
    void collectNamesToLookUp(QSet<QString> *names) { m_toLookUp = names; }

    // Whether host (a name, an address, a bracketed IPv6 address) leads to
    // this computer.
    bool isLocal(const QString &host) const;
    bool isLocalAddress(const QHostAddress &address) const;

    // The steps of the config's own hosts followed from one name.
    static constexpr int kMaxHostChain = 8;
    // The names looked at for one question, whatever the chains hold.
    static constexpr int kMaxNamesFollowed = 256;

private:
    struct ConfigHost
    {
        enum class Match { Full, Domain, Keyword, Regexp, Dotless };
        Match match = Match::Full;
        QString pattern;
        QRegularExpression expression;
        QStringList values;
    };
    bool leadsHere(const QString &name, int depth, QSet<QString> &seen) const;
    bool matches(const ConfigHost &host, const QString &name) const;
    bool isLocalKey(const QByteArray &key) const;

    std::shared_ptr<const HostsTable> m_hostsFile;
    QList<ConfigHost> m_configHosts;
    NameLookups m_lookups;
    QSet<QString> *m_toLookUp = nullptr;
    // The interfaces' addresses as 16-byte IPv6 (IPv4 as mapped), read when
    // first needed.
    mutable std::optional<QSet<QByteArray>> m_interfaces;
};

// A host as LocalHosts compares it: without the brackets of an IPv6
// address and a trailing dot, case folded.
QString lookupName(const QString &host);

// The hosts file read for LocalHosts (the platform's own unless a test set
// another).
QString hostsFilePath();
void setHostsFilePath(const QString &path);

} // namespace ShareLinks::XrayAllowList
