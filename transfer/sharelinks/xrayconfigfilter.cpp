#include "transfer/sharelinks/xrayconfigfilter.h"

#include "transfer/sharelinks/sharelinks.h"

#include <QHostAddress>
#include <QJsonArray>
#include <QJsonDocument>
#include <QMap>

#include <algorithm>
#include <initializer_list>
#include <utility>

namespace ShareLinks {

namespace {

const QString kLoopback = QStringLiteral("127.0.0.1");

using Names = std::initializer_list<QLatin1String>;

// The names the filter and the rest of the client read, in the spelling
// they use; another spelling of one of them is written so.
const Names kTopLevelNames{QLatin1String("log"),      QLatin1String("routing"),       QLatin1String("dns"),
                           QLatin1String("inbounds"), QLatin1String("outbounds"),     QLatin1String("policy"),
                           QLatin1String("outbound"), QLatin1String("outboundDetour")};
// The local inbound is the client's own: the members it is built from (the
// tag names it to the config's routing rules; sniffing finds the names
// behind the client's DNS answers). Every other member goes, its stream
// settings first among them: they could put the inbound on a local socket
// of any path (which the core binds, with a lock file it creates and
// deletes beside it) or read its certificates from files.
const Names kInboundNames{QLatin1String("protocol"), QLatin1String("tag"),      QLatin1String("listen"),
                          QLatin1String("port"),     QLatin1String("settings"), QLatin1String("sniffing")};
const Names kSocksSettingsNames{QLatin1String("auth"), QLatin1String("accounts"), QLatin1String("udp"),
                                QLatin1String("ip"), QLatin1String("userLevel")};
const Names kAccountNames{QLatin1String("user"), QLatin1String("pass")};
const Names kLogNames{QLatin1String("loglevel")};

// Members that go whatever their value: the v2ray-era inbounds, the api,
// stats and metrics ports, "reverse", which makes the client a bridge: the
// remote side's portal then reaches whatever the client machine serves,
// loopback included; and "transport", the transport settings of every
// connection that does not set its own, local socket paths among them.
const Names kLegacyInbounds{QLatin1String("inbound"), QLatin1String("inboundDetour")};
const Names kControlMembers{QLatin1String("api"), QLatin1String("stats"), QLatin1String("metrics"),
                            QLatin1String("reverse"), QLatin1String("transport")};
const Names kLogFiles{QLatin1String("access"), QLatin1String("error")};

// The networks of the core's transport over a local (unix domain) socket.
const Names kLocalSocketNetworks{QLatin1String("domainsocket"), QLatin1String("ds")};
// Members of TLS settings that name files: the certificate and key of a
// certificate. (The file the session keys are written to, "masterKeyLog",
// stands in TLS and REALITY settings alike.)
const Names kCertificateFiles{QLatin1String("certificateFile"), QLatin1String("keyFile")};
const Names kSecuritySettings{QLatin1String("tlsSettings"), QLatin1String("xtlsSettings"),
                              QLatin1String("realitySettings")};
// The prefixes of a rule, domain or IP list read from a file below the
// core's assets folder ("ext:<file>:<list>"); the file name may climb out of
// it. Cores take them in other letter cases too.
const Names kFileListPrefixes{QLatin1String("ext:"), QLatin1String("ext-domain:"), QLatin1String("ext-ip:")};
// What a domain condition may start with: the core's own lists of sites
// (from its assets folder, under a fixed file name) and the kinds of
// matching. A domain without a colon is matched as it is written.
const Names kDomainPrefixes{QLatin1String("geosite:"), QLatin1String("domain:"),  QLatin1String("full:"),
                            QLatin1String("regexp:"),  QLatin1String("keyword:"), QLatin1String("dotless:")};
// What an IP condition may be besides an address or a network.
const QLatin1String kGeoIpPrefix("geoip:");
// The list members the core reads as domain or IP conditions: of a routing
// rule, and of a name server.
const Names kRuleDomainLists{QLatin1String("domain"), QLatin1String("domains")};
const Names kRuleIpLists{QLatin1String("ip"), QLatin1String("source"), QLatin1String("sourceIP"),
                         QLatin1String("localIP")};
const Names kNameServerDomainLists{QLatin1String("domains")};
const Names kNameServerIpLists{QLatin1String("expectIPs"), QLatin1String("expectedIPs"),
                               QLatin1String("unexpectedIPs")};
// Settings nest no deeper than this in any configuration the core reads; a
// deeper part is not looked through but dropped.
constexpr int kMaxNesting = 32;

// The core reads its configuration with Go's JSON decoder, which takes a
// member for a field when the two names are equal regardless of letter case,
// "ſ" (long s) and "K" (Kelvin sign) counting as "s" and "k". Qt's
// case-insensitive comparison folds the same way.
bool sameName(const QString &member, QLatin1String name)
{
    return member.compare(name, Qt::CaseInsensitive) == 0;
}

// Removes every member of object named name in any spelling; the names as
// they were spelled, in the object's order.
QStringList takeMembers(QJsonObject &object, QLatin1String name)
{
    QStringList taken;
    for (auto it = object.begin(); it != object.end();) {
        if (sameName(it.key(), name)) {
            taken.append(it.key());
            it = object.erase(it);
        } else {
            ++it;
        }
    }
    return taken;
}

// Leaves one member per name in object, names compared as the core compares
// them: of members whose names differ only in spelling, the one spelled as
// in known stays (else the first), and it is renamed to that spelling. The
// others are listed in dropped as "<what> "<name>" beside "<kept>"".
void oneMemberPerName(QJsonObject &object, const Names &known, const QString &what, QStringList *dropped)
{
    QMap<QString, QStringList> spellings; // folded name -> names in the object's order
    QStringList order;
    for (auto it = object.constBegin(); it != object.constEnd(); ++it) {
        const QString folded = it.key().toCaseFolded();
        if (!spellings.contains(folded))
            order.append(folded);
        spellings[folded].append(it.key());
    }
    for (const QString &folded : std::as_const(order)) {
        const QStringList names = spellings.value(folded);
        QString canonical;
        for (const QLatin1String name : known) {
            if (sameName(names.first(), name))
                canonical = name;
        }
        const QString kept = names.contains(canonical) ? canonical : names.first();
        for (const QString &name : names) {
            if (name == kept)
                continue;
            object.remove(name);
            if (dropped)
                dropped->append(QStringLiteral("%1\"%2\" beside \"%3\"").arg(what, name, kept));
        }
        if (!canonical.isEmpty() && kept != canonical)
            object.insert(canonical, object.take(kept));
    }
}

// object's member value as an object with one member per name (see
// oneMemberPerName).
QJsonObject normalisedObject(const QJsonValue &value, const Names &known, const QString &what, QStringList *dropped)
{
    QJsonObject object = value.toObject();
    oneMemberPerName(object, known, what, dropped);
    return object;
}

bool isLoopback(const QJsonValue &listen)
{
    const QHostAddress address(listen.toString());
    return !address.isNull() && address.isLoopback();
}

// The values of every member of object named name in any spelling.
QList<QJsonValue> valuesOf(const QJsonObject &object, QLatin1String name)
{
    QList<QJsonValue> values;
    for (auto it = object.constBegin(); it != object.constEnd(); ++it) {
        if (sameName(it.key(), name))
            values.append(it.value());
    }
    return values;
}

QString jsonText(const QJsonValue &value)
{
    if (value.isString())
        return QStringLiteral("\"%1\"").arg(value.toString());
    return QString::fromUtf8(QJsonDocument(QJsonArray{value}).toJson(QJsonDocument::Compact)).mid(1).chopped(1);
}

// "<protocol> inbound [<tag>] on <listen>:<port>", for the warning and the log.
QString describeInbound(const QJsonObject &inbound)
{
    QString text = inbound.value(QStringLiteral("protocol")).toString();
    if (text.isEmpty())
        text = QStringLiteral("unnamed");
    text += QStringLiteral(" inbound");
    const QString tag = inbound.value(QStringLiteral("tag")).toString();
    if (!tag.isEmpty())
        text += QStringLiteral(" \"%1\"").arg(tag);
    const QJsonValue listen = inbound.value(QStringLiteral("listen"));
    const QJsonValue port = inbound.value(QStringLiteral("port"));
    text += QStringLiteral(" on %1:%2")
                .arg(listen.isString() ? listen.toString() : QStringLiteral("0.0.0.0"),
                     port.isDouble() ? QString::number(port.toInteger()) : port.toString());
    return text;
}

// "<protocol> outbound [<tag>]", for the warning.
QString describeOutbound(const QJsonObject &outbound)
{
    QString text;
    for (const QJsonValue &protocol : valuesOf(outbound, QLatin1String("protocol"))) {
        if (protocol.isString())
            text = protocol.toString();
    }
    if (text.isEmpty())
        text = QStringLiteral("unnamed");
    text += QStringLiteral(" outbound");
    for (const QJsonValue &tag : valuesOf(outbound, QLatin1String("tag"))) {
        if (tag.isString() && !tag.toString().isEmpty()) {
            text += QStringLiteral(" \"%1\"").arg(tag.toString());
            break;
        }
    }
    return text;
}

// Takes what names a file out of TLS or REALITY settings: certificates read
// from files (a certificate with a file of its own goes whole; inline ones
// stay) and the key log file.
void restrictTlsSettings(QJsonObject &tls, const QString &where, QStringList &dropped)
{
    for (auto it = tls.begin(); it != tls.end();) {
        if (sameName(it.key(), QLatin1String("masterKeyLog"))) {
            dropped.append(QStringLiteral("TLS key log \"%1\": %2 in %3").arg(it.key(), jsonText(it.value()), where));
            it = tls.erase(it);
        } else {
            ++it;
        }
    }
    for (auto it = tls.begin(); it != tls.end(); ++it) {
        if (!sameName(it.key(), QLatin1String("certificates")) || !it.value().isArray())
            continue;
        const QJsonArray certificates = it.value().toArray();
        QJsonArray kept;
        for (const QJsonValue &value : certificates) {
            const QJsonObject certificate = value.toObject();
            QStringList files;
            for (auto member = certificate.constBegin(); member != certificate.constEnd(); ++member) {
                for (const QLatin1String name : kCertificateFiles) {
                    if (sameName(member.key(), name))
                        files.append(QStringLiteral("certificate file \"%1\": %2 in %3")
                                         .arg(member.key(), jsonText(member.value()), where));
                }
            }
            if (files.isEmpty())
                kept.append(value);
            dropped += files;
        }
        it.value() = kept;
    }
}

bool restrictStreamSettings(QJsonObject &stream, const QString &where, QStringList &dropped, int depth);

// Looks through value for stream settings nested in it: the core takes a
// "downloadSettings" object (of "xhttpSettings", also inside its "extra")
// for a whole stream settings block of its own, with its own network, TLS
// and certificates. Each goes through restrictStreamSettings; false when one
// of them connects over a local socket.
bool restrictNestedStreams(QJsonValue &value, const QString &where, QStringList &dropped, int depth)
{
    if (depth > kMaxNesting) {
        // Deeper than any settings the core reads: nothing of it is kept.
        const bool holdsAnything = (value.isObject() && !value.toObject().isEmpty()) ||
                                   (value.isArray() && !value.toArray().isEmpty());
        if (holdsAnything) {
            dropped.append(QStringLiteral("settings nested too deeply in %1").arg(where));
            value = QJsonObject();
        }
        return true;
    }
    if (value.isArray()) {
        QJsonArray array = value.toArray();
        for (auto it = array.begin(); it != array.end(); ++it) {
            QJsonValue element = *it;
            if (!restrictNestedStreams(element, where, dropped, depth + 1))
                return false;
            *it = element;
        }
        value = array;
    } else if (value.isObject()) {
        QJsonObject object = value.toObject();
        for (auto it = object.begin(); it != object.end(); ++it) {
            QJsonValue member = it.value();
            if (sameName(it.key(), QLatin1String("downloadSettings")) && member.isObject()) {
                QJsonObject nested = member.toObject();
                if (!restrictStreamSettings(nested, where, dropped, depth + 1))
                    return false;
                member = nested;
            } else if (!restrictNestedStreams(member, where, dropped, depth + 1)) {
                return false;
            }
            it.value() = member;
        }
        value = object;
    }
    return true;
}

// Restricts one stream settings block, wherever it stands: the local socket
// settings and what TLS or REALITY would read from or write to files go, in
// this block and in every block nested in it. Returns false when the block
// (or one nested in it) connects over a local socket; the outbound then goes
// whole.
bool restrictStreamSettings(QJsonObject &stream, const QString &where, QStringList &dropped, int depth)
{
    for (const QJsonValue &network : valuesOf(stream, QLatin1String("network"))) {
        for (const QLatin1String local : kLocalSocketNetworks) {
            if (network.isString() && sameName(network.toString(), local))
                return false;
        }
    }
    for (const QString &spelling : takeMembers(stream, QLatin1String("dsSettings")))
        dropped.append(QStringLiteral("local socket settings \"%1\" in %2").arg(spelling, where));
    for (auto it = stream.begin(); it != stream.end(); ++it) {
        const bool security = std::any_of(kSecuritySettings.begin(), kSecuritySettings.end(),
                                          [&it](QLatin1String name) { return sameName(it.key(), name); });
        if (security && it.value().isObject()) {
            QJsonObject settings = it.value().toObject();
            restrictTlsSettings(settings, where, dropped);
            it.value() = settings;
        }
    }
    QJsonValue rest = stream;
    if (!restrictNestedStreams(rest, where, dropped, depth))
        return false;
    stream = rest.toObject();
    return true;
}

// Restricts one outbound: each of its stream settings (in any spelling)
// goes through restrictStreamSettings. Returns false when the outbound
// connects over a local socket; it then goes whole.
bool restrictOutbound(QJsonObject &outbound, QStringList &dropped)
{
    const QString where = describeOutbound(outbound);
    QStringList own;
    for (auto it = outbound.begin(); it != outbound.end(); ++it) {
        if (!sameName(it.key(), QLatin1String("streamSettings")) || !it.value().isObject())
            continue;
        QJsonObject stream = it.value().toObject();
        if (!restrictStreamSettings(stream, where, own, 0)) {
            dropped.append(QStringLiteral("%1 over a local socket").arg(where));
            return false;
        }
        it.value() = stream;
    }
    dropped += own;
    return true;
}

// The parts of a string the core reads as a list: a string of a list member
// is split at every comma, and each part is one entry. Parts are judged with
// the white space around them taken off, so that " ext:x" counts as "ext:x".
QStringList partsOf(const QString &text)
{
    QStringList parts = text.split(QLatin1Char(','));
    for (QString &part : parts)
        part = part.trimmed();
    return parts;
}

// true when a part of text names a list read from a file ("ext:",
// "ext-domain:", "ext-ip:", in any letter case).
bool isFileListText(const QString &text)
{
    const QStringList parts = partsOf(text);
    return std::any_of(parts.begin(), parts.end(), [](const QString &part) {
        return std::any_of(kFileListPrefixes.begin(), kFileListPrefixes.end(),
                           [&part](QLatin1String prefix) { return part.startsWith(prefix, Qt::CaseInsensitive); });
    });
}

// true when every part of a domain list entry is a domain condition the
// client knows: a plain domain, or one of the known prefixes.
bool isKnownDomainText(const QString &text)
{
    const QStringList parts = partsOf(text);
    return std::all_of(parts.begin(), parts.end(), [](const QString &part) {
        const qsizetype colon = part.indexOf(QLatin1Char(':'));
        if (colon < 0)
            return true;
        const QStringView prefix = QStringView(part).first(colon + 1);
        return std::any_of(kDomainPrefixes.begin(), kDomainPrefixes.end(),
                           [prefix](QLatin1String known) { return prefix.compare(known, Qt::CaseInsensitive) == 0; });
    });
}

// true when every part of an IP list entry is an address, a network or a
// "geoip:" list.
bool isKnownIpText(const QString &text)
{
    const QStringList parts = partsOf(text);
    return std::all_of(parts.begin(), parts.end(), [](const QString &part) {
        if (part.startsWith(kGeoIpPrefix, Qt::CaseInsensitive))
            return true;
        if (!QHostAddress(part).isNull())
            return true;
        const std::pair<QHostAddress, int> subnet = QHostAddress::parseSubnet(part);
        return !subnet.first.isNull() && subnet.second >= 0;
    });
}

using TextCheck = bool (*)(const QString &);

// What an entry of routing or DNS holds that the client does not keep, as
// the warning names it ("<kind>: "<text>""), or empty: any string (a value
// or a member name, at any depth) with a part naming a file list; and in the
// list members that the core reads as domains or IPs (names as the core
// matches them), any string with a part of another kind than those checks
// allow.
QString refusedIn(const QJsonValue &value, const QList<std::pair<Names, TextCheck>> &lists, int depth = 0)
{
    if (depth > kMaxNesting)
        return QStringLiteral("settings nested too deeply");
    const auto fileList = [](const QString &text) {
        return isFileListText(text) ? QStringLiteral("naming a file: %1").arg(jsonText(text)) : QString();
    };
    if (value.isString())
        return fileList(value.toString());
    if (value.isArray()) {
        const QJsonArray array = value.toArray();
        for (const QJsonValue &element : array) {
            if (QString found = refusedIn(element, lists, depth + 1); !found.isEmpty())
                return found;
        }
        return QString();
    }
    if (!value.isObject())
        return QString();
    const QJsonObject object = value.toObject();
    for (auto it = object.constBegin(); it != object.constEnd(); ++it) {
        if (QString found = fileList(it.key()); !found.isEmpty())
            return found;
        if (QString found = refusedIn(it.value(), lists, depth + 1); !found.isEmpty())
            return found;
        for (const auto &[names, check] : lists) {
            const bool listed =
                std::any_of(names.begin(), names.end(), [&it](QLatin1String name) { return sameName(it.key(), name); });
            if (!listed)
                continue;
            QJsonArray entries = it.value().isArray() ? it.value().toArray() : QJsonArray{it.value()};
            for (const QJsonValue &entry : std::as_const(entries)) {
                if (entry.isString() && !check(entry.toString()))
                    return QStringLiteral("of an unknown kind: %1").arg(jsonText(entry));
            }
        }
    }
    return QString();
}

// The list members of a routing rule and of a name server, and what their
// strings may hold.
const QList<std::pair<Names, TextCheck>> &ruleLists()
{
    static const QList<std::pair<Names, TextCheck>> lists{{kRuleDomainLists, isKnownDomainText},
                                                          {kRuleIpLists, isKnownIpText}};
    return lists;
}

const QList<std::pair<Names, TextCheck>> &nameServerLists()
{
    static const QList<std::pair<Names, TextCheck>> lists{{kNameServerDomainLists, isKnownDomainText},
                                                          {kNameServerIpLists, isKnownIpText}};
    return lists;
}

// Takes every entry of a list member of section (a rule, a name server, a
// balancer) that holds what refusedIn refuses out of the list; a member that
// is no list goes itself when it holds such a thing. A rule goes whole: with
// only some of its conditions left it would match more than it did.
void dropRefusedEntries(QJsonObject &section, const QString &what, const QList<std::pair<Names, TextCheck>> &lists,
                        QStringList &dropped)
{
    for (auto it = section.begin(); it != section.end();) {
        if (it.value().isArray()) {
            const QJsonArray entries = it.value().toArray();
            QJsonArray kept;
            for (const QJsonValue &entry : entries) {
                if (const QString found = refusedIn(entry, lists); !found.isEmpty())
                    dropped.append(QStringLiteral("%1 \"%2\" entry %3").arg(what, it.key(), found));
                else
                    kept.append(entry);
            }
            it.value() = kept;
        } else if (const QString found = refusedIn(it.value(), lists); !found.isEmpty()) {
            dropped.append(QStringLiteral("%1 \"%2\" %3").arg(what, it.key(), found));
            it = section.erase(it);
            continue;
        }
        ++it;
    }
}

// Routing: rules, balancers and the rest, and the v2ray-era rules under
// "settings", which the core reads as rules too.
void restrictRouting(QJsonObject &routing, QStringList &dropped)
{
    for (auto it = routing.begin(); it != routing.end(); ++it) {
        if (sameName(it.key(), QLatin1String("settings")) && it.value().isObject()) {
            QJsonObject settings = it.value().toObject();
            dropRefusedEntries(settings, QStringLiteral("routing settings"), ruleLists(), dropped);
            it.value() = settings;
        }
    }
    QJsonObject rest;
    for (auto it = routing.begin(); it != routing.end();) {
        if (sameName(it.key(), QLatin1String("settings")) && it.value().isObject()) {
            rest.insert(it.key(), it.value());
            it = routing.erase(it);
        } else {
            ++it;
        }
    }
    dropRefusedEntries(routing, QStringLiteral("routing"), ruleLists(), dropped);
    for (auto it = rest.constBegin(); it != rest.constEnd(); ++it)
        routing.insert(it.key(), it.value());
}

// DNS: name servers with their domain and IP lists, and hosts, whose names
// are domain conditions (one host goes, not all of them).
void restrictDns(QJsonObject &dns, QStringList &dropped)
{
    for (auto it = dns.begin(); it != dns.end();) {
        if (!sameName(it.key(), QLatin1String("hosts")) || !it.value().isObject()) {
            ++it;
            continue;
        }
        QJsonObject hosts = it.value().toObject();
        for (auto host = hosts.begin(); host != hosts.end();) {
            QString found = refusedIn(QJsonObject{{host.key(), host.value()}}, {});
            if (found.isEmpty() && !isKnownDomainText(host.key()))
                found = QStringLiteral("of an unknown kind: %1").arg(jsonText(host.key()));
            if (!found.isEmpty()) {
                dropped.append(QStringLiteral("DNS \"%1\" entry %2").arg(it.key(), found));
                host = hosts.erase(host);
            } else {
                ++host;
            }
        }
        it.value() = hosts;
        ++it;
    }
    QJsonObject hosts;
    for (auto it = dns.begin(); it != dns.end();) {
        if (sameName(it.key(), QLatin1String("hosts")) && it.value().isObject()) {
            hosts.insert(it.key(), it.value());
            it = dns.erase(it);
        } else {
            ++it;
        }
    }
    dropRefusedEntries(dns, QStringLiteral("DNS"), nameServerLists(), dropped);
    for (auto it = hosts.constBegin(); it != hosts.constEnd(); ++it)
        dns.insert(it.key(), it.value());
}

} // namespace

QStringList restrictXrayConfig(QJsonObject &config)
{
    QStringList dropped;

    // What goes whatever its value goes in every spelling first, so that the
    // warning names it as the config spelled it.
    QStringList removedMembers;
    for (const Names &names : {kLegacyInbounds, kControlMembers}) {
        for (const QLatin1String name : names) {
            for (const QString &spelling : takeMembers(config, name))
                removedMembers.append(QStringLiteral("\"%1\"").arg(spelling));
        }
    }
    QStringList duplicates;
    oneMemberPerName(config, kTopLevelNames, QString(), &duplicates);

    // Each inbound read as the core reads it; of the kept one, the members
    // that went are listed too.
    const QJsonArray inbounds = config.value(QStringLiteral("inbounds")).toArray();
    QJsonArray normalised;
    QList<QStringList> inboundDuplicates;
    for (const QJsonValue &value : inbounds) {
        QStringList own;
        normalised.append(normalisedObject(value, kInboundNames, QStringLiteral("inbound member "), &own));
        inboundDuplicates.append(own);
    }
    const int socks = findSocksInbound(normalised);
    for (qsizetype i = 0; i < normalised.size(); ++i) {
        if (i != socks)
            dropped.append(describeInbound(normalised.at(i).toObject()));
    }
    if (socks >= 0) {
        dropped += inboundDuplicates.at(socks);
        QJsonObject inbound = normalised.at(socks).toObject();
        for (auto it = inbound.begin(); it != inbound.end();) {
            const QString name = it.key();
            const bool kept = std::any_of(kInboundNames.begin(), kInboundNames.end(),
                                          [&name](QLatin1String known) { return name == known; });
            if (kept) {
                ++it;
            } else {
                dropped.append(QStringLiteral("inbound member \"%1\"").arg(name));
                it = inbound.erase(it);
            }
        }
        if (!isLoopback(inbound.value(QStringLiteral("listen"))))
            inbound.insert(QStringLiteral("listen"), kLoopback);
        QJsonObject settings = normalisedObject(inbound.value(QStringLiteral("settings")), kSocksSettingsNames,
                                                QStringLiteral("inbound setting "), &dropped);
        QJsonArray accounts = settings.value(QStringLiteral("accounts")).toArray();
        const QJsonObject account =
            normalisedObject(accounts.first(), kAccountNames, QStringLiteral("account member "), &dropped);
        if (account.value(QStringLiteral("user")).toString().isEmpty() ||
            account.value(QStringLiteral("pass")).toString().isEmpty()) {
            settings.insert(QStringLiteral("accounts"),
                            QJsonArray{QJsonObject{{QStringLiteral("user"), randomHexString(8)},
                                                   {QStringLiteral("pass"), randomHexString(16)}}});
        } else {
            accounts[0] = account;
            settings.insert(QStringLiteral("accounts"), accounts);
        }
        settings.insert(QStringLiteral("auth"), QStringLiteral("password"));
        inbound.insert(QStringLiteral("settings"), settings);
        config.insert(QStringLiteral("inbounds"), QJsonArray{inbound});
    } else if (config.contains(QStringLiteral("inbounds"))) {
        config.insert(QStringLiteral("inbounds"), QJsonArray());
    }

    // Outbounds, in the list and in the v2ray-era members.
    for (const QLatin1String list : {QLatin1String("outbounds"), QLatin1String("outboundDetour")}) {
        if (!config.value(list).isArray())
            continue;
        const QJsonArray outbounds = config.value(list).toArray();
        QJsonArray kept;
        for (const QJsonValue &value : outbounds) {
            QJsonObject outbound = value.toObject();
            if (!value.isObject())
                kept.append(value);
            else if (restrictOutbound(outbound, dropped))
                kept.append(outbound);
        }
        config.insert(list, kept);
    }
    if (config.value(QStringLiteral("outbound")).isObject()) {
        QJsonObject outbound = config.value(QStringLiteral("outbound")).toObject();
        if (restrictOutbound(outbound, dropped))
            config.insert(QStringLiteral("outbound"), outbound);
        else
            config.remove(QStringLiteral("outbound"));
    }

    // Rules, name servers and hosts read from files or of kinds the client
    // does not know.
    if (config.value(QStringLiteral("routing")).isObject()) {
        QJsonObject routing = config.value(QStringLiteral("routing")).toObject();
        restrictRouting(routing, dropped);
        config.insert(QStringLiteral("routing"), routing);
    }
    if (config.value(QStringLiteral("dns")).isObject()) {
        QJsonObject dns = config.value(QStringLiteral("dns")).toObject();
        restrictDns(dns, dropped);
        config.insert(QStringLiteral("dns"), dns);
    }

    if (config.value(QStringLiteral("log")).isObject()) {
        QJsonObject log = config.value(QStringLiteral("log")).toObject();
        for (const QLatin1String path : kLogFiles) {
            for (const QString &spelling : takeMembers(log, path))
                dropped.append(QStringLiteral("log file \"%1\"").arg(spelling));
        }
        oneMemberPerName(log, kLogNames, QStringLiteral("log member "), &dropped);
        config.insert(QStringLiteral("log"), log);
    }

    return dropped + removedMembers + duplicates;
}

} // namespace ShareLinks
