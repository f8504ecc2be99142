#include "transfer/sharelinks/xrayconfigfilter.h"

#include "transfer/sharelinks/sharelinks.h"
#include "transfer/sharelinks/xrayallowlist.h"

#include <QHostAddress>
#include <QJsonArray>
#include <QJsonDocument>
#include <QMap>

#include <algorithm>
#include <initializer_list>
#include <utility>

namespace ShareLinks {

namespace {

using XrayAllowList::jsonText;
using XrayAllowList::sameName;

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
const Names kLogNames{QLatin1String("loglevel"), QLatin1String("dnsLog")};

// Members that go whatever their value: the v2ray-era inbounds, the api,
// stats and metrics ports, "reverse", which makes the client a bridge: the
// remote side's portal then reaches whatever the client machine serves,
// loopback included; and "transport", the transport settings of every
// connection that does not set its own, local socket paths among them.
const Names kLegacyInbounds{QLatin1String("inbound"), QLatin1String("inboundDetour")};
const Names kControlMembers{QLatin1String("api"), QLatin1String("stats"), QLatin1String("metrics"),
                            QLatin1String("reverse"), QLatin1String("transport")};
const Names kLogFiles{QLatin1String("access"), QLatin1String("error")};

// What the kept inbound's sniffing may hold: the lists of destinations it
// leaves alone are domain and IP conditions (judged as in routing rules).
const Names kSniffingNames{QLatin1String("enabled"), QLatin1String("destOverride"), QLatin1String("metadataOnly"),
                           QLatin1String("routeOnly"), QLatin1String("domainsExcluded"),
                           QLatin1String("ipsExcluded")};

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

// Restricts one outbound to what the client keeps of it (XrayAllowList):
// its protocol's settings, its stream settings with every transport and
// security block, and the rest of its members. Returns false when the
// outbound goes whole: of a protocol the client does not take from an
// import, over a local socket or another transport it does not know, to a
// server that is no host name or address.
bool restrictOutbound(QJsonObject &outbound, QStringList &dropped)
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
    if (!known || !settingsLevel) {
        dropped.append(QStringLiteral("%1 of a protocol this client does not take").arg(where));
        return false;
    }
    QStringList own;
    QString reason;
    for (auto it = outbound.begin(); it != outbound.end() && reason.isEmpty(); ++it) {
        if (!XrayAllowList::sameName(it.key(), QLatin1String("settings")))
            continue;
        if (it.value().isObject()) {
            QJsonObject settings = it.value().toObject();
            reason = XrayAllowList::restrict(settings, *settingsLevel, where, own);
            it.value() = settings;
        } else if (!it.value().isNull()) {
            reason = QStringLiteral("with settings of an unknown kind: %1").arg(XrayAllowList::jsonText(it.value()));
        }
    }
    if (reason.isEmpty())
        reason = XrayAllowList::restrict(outbound, XrayAllowList::outboundLevel(), where, own);
    if (!reason.isEmpty()) {
        dropped.append(QStringLiteral("%1 %2").arg(where, reason));
        return false;
    }
    dropped += own;
    return true;
}

// DNS: the hosts, whose names are domain conditions (a plain string, split
// at commas as a list) and whose values are addresses or names; one host
// goes, not all of them. Then the name servers and the rest (XrayAllowList).
void restrictDns(QJsonObject &dns, QStringList &dropped)
{
    QJsonObject hostsMembers;
    for (auto it = dns.begin(); it != dns.end();) {
        if (!XrayAllowList::sameName(it.key(), QLatin1String("hosts"))) {
            ++it;
            continue;
        }
        QJsonObject hosts = it.value().toObject();
        for (auto host = hosts.begin(); host != hosts.end();) {
            QString found = XrayAllowList::refusedDomainList(host.key());
            const QJsonArray addresses =
                host.value().isArray() ? host.value().toArray() : QJsonArray{host.value()};
            for (const QJsonValue &address : addresses) {
                if (found.isEmpty() && !(address.isString() && XrayAllowList::isHostOrAddress(address.toString())))
                    found = QStringLiteral("of an unknown kind: %1").arg(XrayAllowList::jsonText(host.value()));
            }
            if (!found.isEmpty()) {
                dropped.append(QStringLiteral("DNS \"%1\" entry %2").arg(it.key(), found));
                host = hosts.erase(host);
            } else {
                ++host;
            }
        }
        hostsMembers.insert(it.key(), hosts);
        it = dns.erase(it);
    }
    if (const QString reason = XrayAllowList::restrict(dns, XrayAllowList::dnsLevel(), QString(), dropped);
        !reason.isEmpty()) {
        dropped.append(QStringLiteral("DNS %1").arg(reason));
        dns = QJsonObject();
    }
    for (auto it = hostsMembers.constBegin(); it != hostsMembers.constEnd(); ++it)
        dns.insert(it.key(), it.value());
}

// The kept inbound's sniffing: its known members; of the lists of what it
// leaves alone, the entries that name a file or are of a kind the client
// does not know go one by one (each narrows what is left alone).
QJsonObject restrictSniffing(const QJsonValue &value, QStringList &dropped)
{
    QJsonObject sniffing = value.toObject();
    for (auto it = sniffing.begin(); it != sniffing.end();) {
        const QString name = it.key();
        const bool known = std::any_of(kSniffingNames.begin(), kSniffingNames.end(),
                                       [&name](QLatin1String kept) { return XrayAllowList::sameName(name, kept); });
        if (!known) {
            dropped.append(QStringLiteral("inbound sniffing member \"%1\"").arg(name));
            it = sniffing.erase(it);
            continue;
        }
        const bool domains = XrayAllowList::sameName(name, QLatin1String("domainsExcluded"));
        if (domains || XrayAllowList::sameName(name, QLatin1String("ipsExcluded"))) {
            const QJsonArray entries =
                it.value().isString() ? QJsonArray{it.value()} : it.value().toArray();
            QJsonArray kept;
            for (const QJsonValue &entry : entries) {
                const QString found = domains ? XrayAllowList::refusedDomainList(QJsonArray{entry})
                                              : XrayAllowList::refusedIpList(QJsonArray{entry});
                if (found.isEmpty())
                    kept.append(entry);
                else
                    dropped.append(QStringLiteral("inbound sniffing \"%1\" entry %2").arg(name, found));
            }
            it.value() = kept;
        }
        ++it;
    }
    return sniffing;
}

// Leaves in object only the members named in known (any spelling); the
// others go and are listed as "<what>"<name>"".
void keepKnown(QJsonObject &object, const Names &known, const QString &what, QStringList &dropped)
{
    for (auto it = object.begin(); it != object.end();) {
        const QString name = it.key();
        const bool kept = std::any_of(known.begin(), known.end(),
                                      [&name](QLatin1String k) { return XrayAllowList::sameName(name, k); });
        if (kept) {
            ++it;
        } else {
            dropped.append(QStringLiteral("%1\"%2\"").arg(what, name));
            it = object.erase(it);
        }
    }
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
    // Of the rest, what the client does not know goes too.
    keepKnown(config, kTopLevelNames, QString(), removedMembers);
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
        if (inbound.contains(QStringLiteral("sniffing")))
            inbound.insert(QStringLiteral("sniffing"), restrictSniffing(inbound.value(QStringLiteral("sniffing")), dropped));
        QJsonObject settings = normalisedObject(inbound.value(QStringLiteral("settings")), kSocksSettingsNames,
                                                QStringLiteral("inbound setting "), &dropped);
        keepKnown(settings, kSocksSettingsNames, QStringLiteral("inbound setting "), dropped);
        // The address of UDP relays the inbound tells its clients: an address.
        if (settings.contains(QStringLiteral("ip")) &&
            QHostAddress(settings.value(QStringLiteral("ip")).toString()).isNull()) {
            dropped.append(QStringLiteral("inbound setting \"ip\": %1")
                               .arg(XrayAllowList::jsonText(settings.value(QStringLiteral("ip")))));
            settings.remove(QStringLiteral("ip"));
        }
        QJsonArray accounts = settings.value(QStringLiteral("accounts")).toArray();
        for (auto it = accounts.begin(); it != accounts.end(); ++it) {
            if (!it->isObject())
                continue;
            QJsonObject other = it->toObject();
            keepKnown(other, kAccountNames, QStringLiteral("account member "), dropped);
            *it = other;
        }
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

    // Rules, balancers, name servers and hosts: only what the client knows,
    // nothing read from a file or spoken to on this computer.
    for (const QLatin1String section : {QLatin1String("routing"), QLatin1String("policy")}) {
        if (!config.value(section).isObject())
            continue;
        QJsonObject object = config.value(section).toObject();
        const QString reason = XrayAllowList::restrict(
            object, section == QLatin1String("routing") ? XrayAllowList::routingLevel() : XrayAllowList::policyLevel(),
            QString(), dropped);
        if (reason.isEmpty()) {
            config.insert(section, object);
        } else {
            dropped.append(QStringLiteral("\"%1\" %2").arg(section, reason));
            config.remove(section);
        }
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
        keepKnown(log, kLogNames, QStringLiteral("log member "), dropped);
        oneMemberPerName(log, kLogNames, QStringLiteral("log member "), &dropped);
        config.insert(QStringLiteral("log"), log);
    }

    return dropped + removedMembers + duplicates;
}

} // namespace ShareLinks
