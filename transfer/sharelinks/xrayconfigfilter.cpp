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
// Members of an outbound's TLS settings that name files: the certificate
// and key of a certificate, and the file the session keys are written to.
const Names kCertificateFiles{QLatin1String("certificateFile"), QLatin1String("keyFile")};
// The prefix of a rule or domain list read from a file below the core's
// assets folder ("ext:<file>:<list>"); the file name may climb out of it.
const QLatin1String kFileListPrefix("ext:");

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

// Takes what names a file out of TLS settings: certificates read from
// files (a certificate with a file of its own goes whole; inline ones stay)
// and the key log file.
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

// Restricts one outbound: in each of its stream settings (in any spelling)
// the local socket settings and what TLS would read from files go. Returns
// false when the outbound itself connects over a local socket; it then goes
// whole.
bool restrictOutbound(QJsonObject &outbound, QStringList &dropped)
{
    const QString where = describeOutbound(outbound);
    QStringList own;
    for (auto it = outbound.begin(); it != outbound.end(); ++it) {
        if (!sameName(it.key(), QLatin1String("streamSettings")) || !it.value().isObject())
            continue;
        QJsonObject stream = it.value().toObject();
        for (const QJsonValue &network : valuesOf(stream, QLatin1String("network"))) {
            for (const QLatin1String local : kLocalSocketNetworks) {
                if (network.isString() && sameName(network.toString(), local)) {
                    dropped.append(QStringLiteral("%1 over a local socket").arg(where));
                    return false;
                }
            }
        }
        for (const QString &spelling : takeMembers(stream, QLatin1String("dsSettings")))
            own.append(QStringLiteral("local socket settings \"%1\" in %2").arg(spelling, where));
        for (auto tls = stream.begin(); tls != stream.end(); ++tls) {
            if ((sameName(tls.key(), QLatin1String("tlsSettings")) ||
                 sameName(tls.key(), QLatin1String("xtlsSettings"))) &&
                tls.value().isObject()) {
                QJsonObject settings = tls.value().toObject();
                restrictTlsSettings(settings, where, own);
                tls.value() = settings;
            }
        }
        it.value() = stream;
    }
    dropped += own;
    return true;
}

// true when value is, or holds anywhere (as a value or a member name), the
// name of a list read from a file; the first such name goes to found.
bool namesFileList(const QJsonValue &value, QString *found)
{
    const auto isFileList = [found](const QString &text) {
        if (!text.startsWith(kFileListPrefix, Qt::CaseInsensitive))
            return false;
        *found = text;
        return true;
    };
    if (value.isString())
        return isFileList(value.toString());
    if (value.isArray()) {
        const QJsonArray array = value.toArray();
        for (const QJsonValue &element : array) {
            if (namesFileList(element, found))
                return true;
        }
    } else if (value.isObject()) {
        const QJsonObject object = value.toObject();
        for (auto it = object.constBegin(); it != object.constEnd(); ++it) {
            if (isFileList(it.key()) || namesFileList(it.value(), found))
                return true;
        }
    }
    return false;
}

// Takes every entry that names a list read from a file out of "routing" or
// "dns": of each member of theirs, the elements of a list (a rule, a name
// server) and the members of an object (a host) that hold such a name, or
// the member itself.
void dropFileLists(QJsonObject &section, const QString &what, QStringList &dropped)
{
    for (auto it = section.begin(); it != section.end();) {
        QString found;
        if (it.value().isArray()) {
            const QJsonArray entries = it.value().toArray();
            QJsonArray kept;
            for (const QJsonValue &entry : entries) {
                if (namesFileList(entry, &found))
                    dropped.append(QStringLiteral("%1 \"%2\" entry naming a file: \"%3\"").arg(what, it.key(), found));
                else
                    kept.append(entry);
            }
            it.value() = kept;
        } else if (it.value().isObject()) {
            QJsonObject entries = it.value().toObject();
            for (auto entry = entries.begin(); entry != entries.end();) {
                if (namesFileList(QJsonObject{{entry.key(), entry.value()}}, &found)) {
                    dropped.append(QStringLiteral("%1 \"%2\" entry naming a file: \"%3\"").arg(what, it.key(), found));
                    entry = entries.erase(entry);
                } else {
                    ++entry;
                }
            }
            it.value() = entries;
        } else if (namesFileList(it.value(), &found)) {
            dropped.append(QStringLiteral("%1 \"%2\" naming a file: \"%3\"").arg(what, it.key(), found));
            it = section.erase(it);
            continue;
        }
        ++it;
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

    // Rules, name servers and hosts read from files.
    for (const auto &[name, what] : {std::pair{QStringLiteral("routing"), QStringLiteral("routing")},
                                     std::pair{QStringLiteral("dns"), QStringLiteral("DNS")}}) {
        if (!config.value(name).isObject())
            continue;
        QJsonObject section = config.value(name).toObject();
        dropFileLists(section, what, dropped);
        config.insert(name, section);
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
