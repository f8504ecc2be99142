#include "transfer/sharelinks/xrayconfigfilter.h"

#include "transfer/sharelinks/sharelinks.h"

#include <QHostAddress>
#include <QJsonArray>
#include <QJsonDocument>
#include <QMap>
#include <QSet>

#include <algorithm>
#include <utility>

namespace ShareLinks {

namespace {

using XrayAllowList::jsonText;
using XrayAllowList::LocalHosts;
using XrayAllowList::Reason;
using XrayAllowList::Removal;
using XrayAllowList::sameName;

const QString kLoopback = QStringLiteral("127.0.0.1");

// The names the filter and the rest of the client read, in the spelling
// they use; another spelling of one of them is written so.
const QStringList kInboundNames = XrayAllowList::keptMembers(XrayAllowList::inboundLevel());
const QStringList kSocksSettingsNames{QStringLiteral("auth"), QStringLiteral("accounts"), QStringLiteral("udp"),
                                      QStringLiteral("ip"), QStringLiteral("userLevel")};
const QStringList kAccountNames{QStringLiteral("user"), QStringLiteral("pass")};
// A log file that is none: "" writes to the core's output, "none" nowhere.
const QStringList kNoLogFile{QString(), QStringLiteral("none")};

bool isKnown(const QStringList &known, const QString &name)
{
    return std::any_of(known.begin(), known.end(),
                       [&name](const QString &kept) { return name.compare(kept, Qt::CaseInsensitive) == 0; });
}

// Leaves one member per name in object, names compared as the core compares
// them: of members whose names differ only in spelling, the one spelled as
// in known stays (else the first), and it is renamed to that spelling. The
// others are listed in removed as "<what> "<name>" beside "<kept>"".
void oneMemberPerName(QJsonObject &object, const QStringList &known, const QString &what, QList<Removal> *removed)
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
        for (const QString &name : known) {
            if (names.first().compare(name, Qt::CaseInsensitive) == 0)
                canonical = name;
        }
        const QString kept = names.contains(canonical) ? canonical : names.first();
        for (const QString &name : names) {
            if (name == kept)
                continue;
            object.remove(name);
            if (removed)
                removed->append({Reason::Unknown, QStringLiteral("%1\"%2\" beside \"%3\"").arg(what, name, kept)});
        }
        if (!canonical.isEmpty() && kept != canonical)
            object.insert(canonical, object.take(kept));
    }
}

// object's member value as an object with one member per name (see
// oneMemberPerName).
QJsonObject normalisedObject(const QJsonValue &value, const QStringList &known, const QString &what,
                             QList<Removal> *removed)
{
    QJsonObject object = value.toObject();
    oneMemberPerName(object, known, what, removed);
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

// The first string value of a member named name in any spelling, or empty.
QString stringOf(const QJsonObject &object, QLatin1String name)
{
    for (const QJsonValue &value : valuesOf(object, name)) {
        if (value.isString())
            return value.toString();
    }
    return QString();
}

// The objects of every member named name (any spelling) of object: the
// member itself when it is an object, its object entries when an array.
QList<QJsonObject> objectsOf(const QJsonObject &object, QLatin1String name)
{
    QList<QJsonObject> objects;
    for (const QJsonValue &value : valuesOf(object, name)) {
        if (value.isObject())
            objects.append(value.toObject());
        const QJsonArray entries = value.toArray();
        for (const QJsonValue &entry : entries) {
            if (entry.isObject())
                objects.append(entry.toObject());
        }
    }
    return objects;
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
    QString text = stringOf(outbound, QLatin1String("protocol"));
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

// A WireGuard outbound on the core's own network stack: "noKernelTun" true
// (a false one is named).
void keepOffKernel(QJsonObject &settings, const QString &where, QList<Removal> &removed)
{
    for (auto it = settings.begin(); it != settings.end();) {
        if (!sameName(it.key(), QLatin1String("noKernelTun"))) {
            ++it;
            continue;
        }
        if (it.value() != QJsonValue(true))
            removed.append({Reason::SystemNetwork, QStringLiteral("wireguard settings member \"%1\": %2 in %3")
                                                       .arg(it.key(), jsonText(it.value()), where)});
        it = settings.erase(it);
    }
    settings.insert(QStringLiteral("noKernelTun"), true);
}

// Restricts one outbound to what the client keeps of it (XrayAllowList):
// its protocol's settings, its stream settings with every transport and
// security block, and the rest of its members. Returns why the outbound
// goes whole, or an empty text: of a protocol the client does not take
// from an import, over a local socket or another transport it does not
// know, to a server that is no host name or address, or a plain proxy on
// this computer.
Removal restrictOutbound(QJsonObject &outbound, const LocalHosts &hosts, QList<Removal> &removed)
{
    const QString where = describeOutbound(outbound);
    const XrayAllowList::Level *settingsLevel = nullptr;
    bool known = true;
    for (const QJsonValue &protocol : valuesOf(outbound, QLatin1String("protocol"))) {
        const XrayAllowList::Level *level =
            protocol.isString() ? XrayAllowList::protocolLevel(protocol.toString()) : nullptr;
        known = known && level && (!settingsLevel || level == settingsLevel);
        settingsLevel = level;
    }
    if (!known || !settingsLevel)
        return {Reason::Unknown, QStringLiteral("%1 of a protocol this client does not take").arg(where)};
    const bool wireGuard = sameName(stringOf(outbound, QLatin1String("protocol")), QLatin1String("wireguard"));
    QList<Removal> own;
    Removal reason;
    for (auto it = outbound.begin(); it != outbound.end() && reason.text.isEmpty(); ++it) {
        if (!sameName(it.key(), QLatin1String("settings")))
            continue;
        if (it.value().isObject() || (wireGuard && it.value().isNull())) {
            QJsonObject settings = it.value().toObject();
            reason = XrayAllowList::restrict(settings, *settingsLevel, where, hosts, own);
            if (wireGuard)
                keepOffKernel(settings, where, own);
            it.value() = settings;
        } else if (!it.value().isNull()) {
            reason = {Reason::Unknown,
                      QStringLiteral("with settings of an unknown kind: %1").arg(jsonText(it.value()))};
        }
    }
    if (reason.text.isEmpty() && wireGuard && valuesOf(outbound, QLatin1String("settings")).isEmpty()) {
        QJsonObject settings;
        keepOffKernel(settings, where, own);
        outbound.insert(QStringLiteral("settings"), settings);
    }
    if (reason.text.isEmpty())
        reason = XrayAllowList::restrict(outbound, XrayAllowList::outboundLevel(), where, hosts, own);
    if (!reason.text.isEmpty())
        return {reason.reason, QStringLiteral("%1 %2").arg(where, reason.text)};
    removed += own;
    return Removal{};
}

// DNS: the hosts, whose names are domain conditions (a plain string, split
// at commas as a list) and whose values are addresses or names; one host
// goes, not all of them. Then the name servers and the rest (XrayAllowList).
void restrictDns(QJsonObject &dns, const LocalHosts &localHosts, QList<Removal> &removed)
{
    QJsonObject hostsMembers;
    for (auto it = dns.begin(); it != dns.end();) {
        if (!sameName(it.key(), QLatin1String("hosts"))) {
            ++it;
            continue;
        }
        QJsonObject hosts = it.value().toObject();
        for (auto host = hosts.begin(); host != hosts.end();) {
            Removal found = XrayAllowList::refusedDomainList(host.key());
            const QJsonArray addresses = host.value().isArray() ? host.value().toArray() : QJsonArray{host.value()};
            for (const QJsonValue &address : addresses) {
                if (found.text.isEmpty() && !(address.isString() && XrayAllowList::isHostOrAddress(address.toString())))
                    found = {Reason::Unknown, QStringLiteral("of an unknown kind: %1").arg(jsonText(host.value()))};
            }
            if (!found.text.isEmpty()) {
                removed.append({found.reason, QStringLiteral("DNS \"%1\" entry %2").arg(it.key(), found.text)});
                host = hosts.erase(host);
            } else {
                ++host;
            }
        }
        hostsMembers.insert(it.key(), hosts);
        it = dns.erase(it);
    }
    if (const Removal reason = XrayAllowList::restrict(dns, XrayAllowList::dnsLevel(), QString(), localHosts, removed);
        !reason.text.isEmpty()) {
        removed.append({reason.reason, QStringLiteral("DNS %1").arg(reason.text)});
        dns = QJsonObject();
    }
    for (auto it = hostsMembers.constBegin(); it != hostsMembers.constEnd(); ++it)
        dns.insert(it.key(), it.value());
}

// The kept inbound's sniffing: its known members; of the lists of what it
// leaves alone, the entries that name a file or are of a kind the client
// does not know go one by one (each narrows what is left alone).
QJsonObject restrictSniffing(const QJsonValue &value, QList<Removal> &removed)
{
    QJsonObject sniffing = value.toObject();
    for (auto it = sniffing.begin(); it != sniffing.end();) {
        const QString name = it.key();
        if (XrayAllowList::classify(XrayAllowList::inboundLevel(), {QStringLiteral("sniffing"), name}) !=
            Reason::Kept) {
            removed.append({Reason::Unknown, QStringLiteral("inbound sniffing member \"%1\"").arg(name)});
            it = sniffing.erase(it);
            continue;
        }
        const bool domains = sameName(name, QLatin1String("domainsExcluded"));
        if (domains || sameName(name, QLatin1String("ipsExcluded"))) {
            const QJsonArray entries = it.value().isString() ? QJsonArray{it.value()} : it.value().toArray();
            QJsonArray kept;
            for (const QJsonValue &entry : entries) {
                const Removal found = domains ? XrayAllowList::refusedDomainList(QJsonArray{entry})
                                              : XrayAllowList::refusedIpList(QJsonArray{entry});
                if (found.text.isEmpty())
                    kept.append(entry);
                else
                    removed.append(
                        {found.reason, QStringLiteral("inbound sniffing \"%1\" entry %2").arg(name, found.text)});
            }
            it.value() = kept;
        }
        ++it;
    }
    return sniffing;
}

// Leaves in object only the members that path (below the inbound level)
// keeps; the others go and are listed as "<what>"<name>"", with the reason
// the allow-list gives.
void keepKnown(QJsonObject &object, const QStringList &path, const QString &what, QList<Removal> &removed)
{
    for (auto it = object.begin(); it != object.end();) {
        const Reason reason = XrayAllowList::classify(XrayAllowList::inboundLevel(), path + QStringList{it.key()});
        const bool kept = reason == Reason::Kept && (!path.isEmpty() || isKnown(kInboundNames, it.key()));
        if (kept) {
            ++it;
        } else {
            removed.append(
                {reason == Reason::Kept ? Reason::Unknown : reason, QStringLiteral("%1\"%2\"").arg(what, it.key())});
            it = object.erase(it);
        }
    }
}

// The kept SOCKS inbound, built from what the client needs of it.
QJsonObject restrictSocksInbound(QJsonObject inbound, QList<Removal> &removed)
{
    for (auto it = inbound.begin(); it != inbound.end();) {
        if (kInboundNames.contains(it.key())) {
            ++it;
            continue;
        }
        const Reason reason = XrayAllowList::classify(XrayAllowList::inboundLevel(), {it.key()});
        removed.append(
            {reason == Reason::Kept ? Reason::Unknown : reason, QStringLiteral("inbound member \"%1\"").arg(it.key())});
        it = inbound.erase(it);
    }
    if (!isLoopback(inbound.value(QStringLiteral("listen"))))
        inbound.insert(QStringLiteral("listen"), kLoopback);
    if (inbound.contains(QStringLiteral("sniffing")))
        inbound.insert(QStringLiteral("sniffing"),
                       restrictSniffing(inbound.value(QStringLiteral("sniffing")), removed));
    QJsonObject settings = normalisedObject(inbound.value(QStringLiteral("settings")), kSocksSettingsNames,
                                            QStringLiteral("inbound setting "), &removed);
    keepKnown(settings, {QStringLiteral("settings")}, QStringLiteral("inbound setting "), removed);
    // The address of UDP relays the inbound tells its clients: an address.
    if (settings.contains(QStringLiteral("ip")) &&
        QHostAddress(settings.value(QStringLiteral("ip")).toString()).isNull()) {
        removed.append(
            {Reason::Unknown,
             QStringLiteral("inbound setting \"ip\": %1").arg(jsonText(settings.value(QStringLiteral("ip"))))});
        settings.remove(QStringLiteral("ip"));
    }
    QJsonArray accounts = settings.value(QStringLiteral("accounts")).toArray();
    for (auto it = accounts.begin(); it != accounts.end(); ++it) {
        if (!it->isObject())
            continue;
        QJsonObject other = it->toObject();
        for (auto member = other.begin(); member != other.end();) {
            if (isKnown(kAccountNames, member.key())) {
                ++member;
            } else {
                removed.append({Reason::Unknown, QStringLiteral("account member \"%1\"").arg(member.key())});
                member = other.erase(member);
            }
        }
        *it = other;
    }
    const QJsonObject account =
        normalisedObject(accounts.first(), kAccountNames, QStringLiteral("account member "), &removed);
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
    return inbound;
}

void restrictInbounds(QJsonObject &config, QList<Removal> &removed)
{
    // Each inbound read as the core reads it; of the kept one, the members
    // that went are listed too.
    const QJsonArray inbounds = config.value(QStringLiteral("inbounds")).toArray();
    QJsonArray normalised;
    QList<QList<Removal>> inboundDuplicates;
    for (const QJsonValue &value : inbounds) {
        QList<Removal> own;
        normalised.append(normalisedObject(value, kInboundNames, QStringLiteral("inbound member "), &own));
        inboundDuplicates.append(own);
    }
    const int socks = findSocksInbound(normalised);
    for (qsizetype i = 0; i < normalised.size(); ++i) {
        if (i != socks)
            removed.append({Reason::Listener, describeInbound(normalised.at(i).toObject())});
    }
    if (socks >= 0) {
        removed += inboundDuplicates.at(socks);
        config.insert(QStringLiteral("inbounds"),
                      QJsonArray{restrictSocksInbound(normalised.at(socks).toObject(), removed)});
    } else if (config.contains(QStringLiteral("inbounds"))) {
        config.insert(QStringLiteral("inbounds"), QJsonArray());
    }
}

// The outbounds that went, by tag: what the warning says of each.
using GoneTags = QMap<QString, QString>;

void restrictOutbounds(QJsonObject &config, const LocalHosts &hosts, QList<Removal> &removed, GoneTags &gone)
{
    const auto restrictOne = [&](QJsonObject &outbound) {
        const QString tag = stringOf(outbound, QLatin1String("tag"));
        const Removal reason = restrictOutbound(outbound, hosts, removed);
        if (reason.text.isEmpty())
            return true;
        removed.append(reason);
        if (!tag.isEmpty())
            gone.insert(tag, reason.text);
        return false;
    };
    for (const QLatin1String list : {QLatin1String("outbounds"), QLatin1String("outboundDetour")}) {
        if (!config.value(list).isArray())
            continue;
        const QJsonArray outbounds = config.value(list).toArray();
        QJsonArray kept;
        for (const QJsonValue &value : outbounds) {
            QJsonObject outbound = value.toObject();
            if (!value.isObject())
                kept.append(value);
            else if (restrictOne(outbound))
                kept.append(outbound);
        }
        config.insert(list, kept);
    }
    if (config.value(QStringLiteral("outbound")).isObject()) {
        QJsonObject outbound = config.value(QStringLiteral("outbound")).toObject();
        if (restrictOne(outbound))
            config.insert(QStringLiteral("outbound"), outbound);
        else
            config.remove(QStringLiteral("outbound"));
    }
}

// A top-level section restricted to its level; one refused whole goes.
// Returns false when it went.
bool restrictSection(QJsonObject &config, const QString &name, const XrayAllowList::Level &level,
                     const LocalHosts &hosts, QList<Removal> &removed)
{
    if (!config.value(name).isObject())
        return true;
    QJsonObject object = config.value(name).toObject();
    const Removal reason = XrayAllowList::restrict(object, level, QString(), hosts, removed);
    if (reason.text.isEmpty()) {
        config.insert(name, object);
        return true;
    }
    removed.append({reason.reason, QStringLiteral("\"%1\" %2").arg(name, reason.text)});
    config.remove(name);
    return false;
}

void restrictLog(QJsonObject &config, QList<Removal> &removed)
{
    if (!config.value(QStringLiteral("log")).isObject())
        return;
    QJsonObject log = config.value(QStringLiteral("log")).toObject();
    for (auto it = log.begin(); it != log.end();) {
        const Reason reason = XrayAllowList::classify(XrayAllowList::logLevel(), {it.key()});
        if (reason == Reason::Kept) {
            ++it;
        } else if (reason == Reason::LocalFile && it.value().isString() && kNoLogFile.contains(it.value().toString())) {
            ++it;
        } else if (reason == Reason::LocalFile) {
            removed.append({reason, QStringLiteral("log file \"%1\"").arg(it.key())});
            it = log.erase(it);
        } else {
            removed.append({reason, QStringLiteral("log member \"%1\"").arg(it.key())});
            it = log.erase(it);
        }
    }
    QList<Removal> duplicates;
    oneMemberPerName(log,
                     XrayAllowList::keptMembers(XrayAllowList::logLevel()) +
                         QStringList{QStringLiteral("access"), QStringLiteral("error")},
                     QStringLiteral("log member "), &duplicates);
    removed += duplicates;
    config.insert(QStringLiteral("log"), log);
}

// Whether a tag is one a selector names: a selector entry is a prefix of the
// tags it takes.
bool selects(const QJsonObject &object, QLatin1String member, const QString &tag)
{
    for (const QJsonValue &selector : valuesOf(object, member)) {
        const QJsonArray prefixes = selector.isArray() ? selector.toArray() : QJsonArray{selector};
        for (const QJsonValue &prefix : prefixes) {
            if (prefix.isString() && tag.startsWith(prefix.toString()))
                return true;
        }
    }
    return false;
}

QList<QJsonObject> routingEntries(const QJsonObject &config, QLatin1String member)
{
    QList<QJsonObject> entries;
    for (const QJsonObject &routing : objectsOf(config, QLatin1String("routing"))) {
        entries += objectsOf(routing, member);
        for (const QJsonObject &settings : objectsOf(routing, QLatin1String("settings")))
            entries += objectsOf(settings, member);
    }
    return entries;
}

QString describeRule(const QJsonObject &rule, qsizetype index)
{
    const QString tag = stringOf(rule, QLatin1String("ruleTag"));
    return tag.isEmpty() ? QStringLiteral("routing rule %1").arg(index + 1)
                         : QStringLiteral("routing rule \"%1\"").arg(tag);
}

QStringList balancerTags(const QJsonObject &config)
{
    QStringList tags;
    for (const QJsonObject &balancer : routingEntries(config, QLatin1String("balancers")))
        tags.append(stringOf(balancer, QLatin1String("tag")));
    return tags;
}

bool hasSection(const QJsonObject &config, QLatin1String name)
{
    return !valuesOf(config, name).isEmpty();
}

// Why a balancer or an observatory went: the warning's text of it.
QString whyGone(const QList<Removal> &removed, const QString &part, const QString &end = QString())
{
    for (const Removal &removal : removed) {
        if (removal.text.contains(part) && removal.text.endsWith(end))
            return QStringLiteral(": %1").arg(removal.text);
    }
    return QString();
}

// The tag of the outbound that takes what no rule matches: the first one.
QString defaultOutboundTag(const QJsonObject &config)
{
    for (const QLatin1String list : {QLatin1String("outbounds"), QLatin1String("outbound")}) {
        const QList<QJsonObject> outbounds = objectsOf(config, list);
        if (!outbounds.isEmpty())
            return stringOf(outbounds.first(), QLatin1String("tag"));
    }
    return QString();
}

// Where a rule sends what it matches: "the outbound "x"" or "the balancer
// "y"", empty for a rule that names neither.
QString ruleTarget(const QJsonObject &rule)
{
    const QString balancer = stringOf(rule, QLatin1String("balancerTag"));
    if (!balancer.isEmpty())
        return QStringLiteral("the balancer \"%1\"").arg(balancer);
    const QString outbound = stringOf(rule, QLatin1String("outboundTag"));
    return outbound.isEmpty() ? QString() : QStringLiteral("the outbound \"%1\"").arg(outbound);
}

// A rule that went whole lets what it matched fall to the first outbound.
// Unless that is the outbound the rule named, the traffic goes elsewhere
// than written: each such rule is named, with why it went and where its
// traffic would go.
QStringList removedRuleConflicts(const QJsonObject &original, const QJsonObject &config, const LocalHosts &hosts)
{
    const XrayAllowList::Level *ruleLevel = XrayAllowList::levelNamed(QStringLiteral("routing rule"));
    if (!ruleLevel)
        return {};
    const QList<QJsonObject> keptRules = routingEntries(config, QLatin1String("rules"));
    const QString defaultTag = defaultOutboundTag(config);
    const QString fallsTo = defaultTag.isEmpty() ? QStringLiteral("the first outbound")
                                                 : QStringLiteral("the outbound \"%1\"").arg(defaultTag);
    QStringList conflicts;
    const QList<QJsonObject> rules = routingEntries(original, QLatin1String("rules"));
    for (qsizetype i = 0; i < rules.size(); ++i) {
        const QString target = ruleTarget(rules.at(i));
        // What falls through reaches an outbound, never a balancer.
        if (target.isEmpty() || target == fallsTo)
            continue;
        QJsonObject restricted = rules.at(i);
        QList<Removal> scratch;
        QString why = XrayAllowList::restrict(restricted, *ruleLevel, QString(), hosts, scratch).text;
        if (why.isEmpty() && !keptRules.contains(restricted))
            why = QStringLiteral("with the part of the config that holds it");
        if (!why.isEmpty())
            conflicts.append(QStringLiteral("%1 toward %2 is removed (%3), so its traffic would go to %4")
                                 .arg(describeRule(rules.at(i), i), target, why, fallsTo));
    }
    return conflicts;
}

// What in the restricted config refers to a part that went: each pair named.
QStringList conflictsOf(const QJsonObject &original, const QJsonObject &config, const GoneTags &goneOutbounds,
                        const QList<Removal> &removed, const LocalHosts &hosts)
{
    QStringList conflicts = removedRuleConflicts(original, config, hosts);
    const auto outboundGone = [&](const QString &what, const QString &tag) {
        if (goneOutbounds.contains(tag))
            conflicts.append(QStringLiteral("%1 names the outbound \"%2\", which is removed: %3")
                                 .arg(what, tag, goneOutbounds.value(tag)));
    };
    const auto selectedGone = [&](const QString &what, const QJsonObject &object, QLatin1String member) {
        for (auto it = goneOutbounds.constBegin(); it != goneOutbounds.constEnd(); ++it) {
            if (selects(object, member, it.key()))
                conflicts.append(QStringLiteral("%1 selects the outbound \"%2\", which is removed: %3")
                                     .arg(what, it.key(), it.value()));
        }
    };

    const QList<QJsonObject> rules = routingEntries(config, QLatin1String("rules"));
    const QStringList originalBalancers = balancerTags(original);
    const QStringList keptBalancers = balancerTags(config);
    for (qsizetype i = 0; i < rules.size(); ++i) {
        outboundGone(describeRule(rules.at(i), i), stringOf(rules.at(i), QLatin1String("outboundTag")));
        const QString balancer = stringOf(rules.at(i), QLatin1String("balancerTag"));
        if (!balancer.isEmpty() && originalBalancers.contains(balancer) && !keptBalancers.contains(balancer))
            conflicts.append(QStringLiteral("%1 names the balancer \"%2\", which is removed%3")
                                 .arg(describeRule(rules.at(i), i), balancer,
                                      whyGone(removed, QStringLiteral("\"balancers\" entry"),
                                              QStringLiteral(" \"%1\"").arg(balancer))));
    }
    const bool observatoryGone =
        (hasSection(original, QLatin1String("observatory")) && !hasSection(config, QLatin1String("observatory"))) ||
        (hasSection(original, QLatin1String("burstObservatory")) &&
         !hasSection(config, QLatin1String("burstObservatory")));
    for (const QJsonObject &balancer : routingEntries(config, QLatin1String("balancers"))) {
        const QString what = QStringLiteral("the balancer \"%1\"").arg(stringOf(balancer, QLatin1String("tag")));
        selectedGone(what, balancer, QLatin1String("selector"));
        outboundGone(what, stringOf(balancer, QLatin1String("fallbackTag")));
        for (const QJsonObject &strategy : objectsOf(balancer, QLatin1String("strategy"))) {
            const QString type = stringOf(strategy, QLatin1String("type"));
            if (observatoryGone &&
                (sameName(type, QLatin1String("leastPing")) || sameName(type, QLatin1String("leastLoad"))))
                conflicts.append(QStringLiteral("%1 (%2) needs the observatory, which is removed%3")
                                     .arg(what, type, whyGone(removed, QStringLiteral("bservatory\" "))));
        }
    }
    for (const QLatin1String list :
         {QLatin1String("outbounds"), QLatin1String("outboundDetour"), QLatin1String("outbound")}) {
        for (const QJsonObject &outbound : objectsOf(config, list)) {
            const QString what = QStringLiteral("the %1").arg(describeOutbound(outbound));
            for (const QJsonObject &proxy : objectsOf(outbound, QLatin1String("proxySettings")))
                outboundGone(what, stringOf(proxy, QLatin1String("tag")));
            for (const QJsonObject &stream : objectsOf(outbound, QLatin1String("streamSettings"))) {
                for (const QJsonObject &sockopt : objectsOf(stream, QLatin1String("sockopt")))
                    outboundGone(what, stringOf(sockopt, QLatin1String("dialerProxy")));
            }
        }
    }
    for (const QLatin1String name : {QLatin1String("observatory"), QLatin1String("burstObservatory")}) {
        for (const QJsonObject &observatory : objectsOf(config, name))
            selectedGone(QStringLiteral("\"%1\"").arg(name), observatory, QLatin1String("subjectSelector"));
    }
    return conflicts;
}

} // namespace

QStringList XrayFilterResult::texts() const
{
    QStringList list;
    for (const Removal &removal : removed)
        list.append(removal.text);
    return list;
}

namespace {

XrayFilterResult restrictWith(QJsonObject &config, const LocalHosts &hosts)
{
    XrayFilterResult result;
    QList<Removal> &removed = result.removed;
    const QJsonObject original = config;

    // What goes at the top level goes in every spelling, so that the warning
    // names it as the config spelled it; of the rest, one member per name.
    QList<Removal> topLevel;
    for (auto it = config.begin(); it != config.end();) {
        const Reason reason = XrayAllowList::classify(XrayAllowList::topLevel(), {it.key()});
        if (reason == Reason::Kept) {
            ++it;
        } else {
            topLevel.append({reason, QStringLiteral("\"%1\"").arg(it.key())});
            it = config.erase(it);
        }
    }
    QList<Removal> duplicates;
    oneMemberPerName(config, XrayAllowList::keptMembers(XrayAllowList::topLevel()), QString(), &duplicates);

    restrictInbounds(config, removed);
    GoneTags goneOutbounds;
    restrictOutbounds(config, hosts, removed, goneOutbounds);

    // Rules, balancers, name servers and hosts, probes: only what the client
    // knows, nothing read from a file or spoken to on this computer.
    restrictSection(config, QStringLiteral("routing"), XrayAllowList::routingLevel(), hosts, removed);
    restrictSection(config, QStringLiteral("policy"), XrayAllowList::policyLevel(), hosts, removed);
    restrictSection(config, QStringLiteral("observatory"), XrayAllowList::observatoryLevel(), hosts, removed);
    restrictSection(config, QStringLiteral("burstObservatory"), XrayAllowList::burstObservatoryLevel(), hosts, removed);
    restrictSection(config, QStringLiteral("version"), XrayAllowList::versionLevel(), hosts, removed);
    if (config.contains(QStringLiteral("fakedns"))) {
        QJsonObject holder{{QStringLiteral("fakedns"), config.value(QStringLiteral("fakedns"))}};
        const Removal reason = XrayAllowList::restrict(holder, XrayAllowList::topLevel(), QString(), hosts, removed);
        if (reason.text.isEmpty()) {
            config.insert(QStringLiteral("fakedns"), holder.value(QStringLiteral("fakedns")));
        } else {
            removed.append({reason.reason, QStringLiteral("\"fakedns\" %1").arg(reason.text)});
            config.remove(QStringLiteral("fakedns"));
        }
    }
    if (config.value(QStringLiteral("dns")).isObject()) {
        QJsonObject dns = config.value(QStringLiteral("dns")).toObject();
        restrictDns(dns, hosts, removed);
        config.insert(QStringLiteral("dns"), dns);
    }
    restrictLog(config, removed);

    removed += topLevel;
    removed += duplicates;
    result.conflicts = conflictsOf(original, config, goneOutbounds, removed, hosts);
    return result;
}

} // namespace

XrayFilterResult restrictXrayConfig(QJsonObject &config, const XrayAllowList::NameLookups &lookups)
{
    LocalHosts hosts = LocalHosts::ofThisComputer();
    hosts.addConfigHosts(config);
    hosts.addLookups(lookups);
    return restrictWith(config, hosts);
}

QStringList xrayNamesToLookUp(const QJsonObject &config)
{
    QSet<QString> names;
    LocalHosts hosts = LocalHosts::ofThisComputer();
    hosts.addConfigHosts(config);
    hosts.collectNamesToLookUp(&names);
    QJsonObject copy = config;
    restrictWith(copy, hosts);
    QStringList sorted(names.begin(), names.end());
    sorted.sort();
    return sorted;
}

} // namespace ShareLinks
