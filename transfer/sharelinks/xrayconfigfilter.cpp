#include "transfer/sharelinks/xrayconfigfilter.h"

#include "transfer/sharelinks/sharelinks.h"

#include <QHostAddress>
#include <QJsonArray>
#include <QMap>

#include <initializer_list>

namespace ShareLinks {

namespace {

const QString kLoopback = QStringLiteral("127.0.0.1");

using Names = std::initializer_list<QLatin1String>;

// The names the filter and the rest of the client read, in the spelling
// they use; another spelling of one of them is written so.
const Names kTopLevelNames{QLatin1String("log"),      QLatin1String("routing"),   QLatin1String("dns"),
                           QLatin1String("inbounds"), QLatin1String("outbounds"), QLatin1String("transport"),
                           QLatin1String("policy"),   QLatin1String("outbound"),  QLatin1String("outboundDetour")};
const Names kInboundNames{QLatin1String("protocol"), QLatin1String("tag"),      QLatin1String("listen"),
                          QLatin1String("port"),     QLatin1String("settings"), QLatin1String("streamSettings"),
                          QLatin1String("sniffing"), QLatin1String("allocate")};
const Names kSocksSettingsNames{QLatin1String("auth"), QLatin1String("accounts"), QLatin1String("udp"),
                                QLatin1String("ip"), QLatin1String("userLevel")};
const Names kAccountNames{QLatin1String("user"), QLatin1String("pass")};
const Names kLogNames{QLatin1String("loglevel")};

// Members that go whatever their value: the v2ray-era inbounds, the api,
// stats and metrics ports, and "reverse", which makes the client a bridge:
// the remote side's portal then reaches whatever the client machine serves,
// loopback included.
const Names kLegacyInbounds{QLatin1String("inbound"), QLatin1String("inboundDetour")};
const Names kControlMembers{QLatin1String("api"), QLatin1String("stats"), QLatin1String("metrics"),
                            QLatin1String("reverse")};
const Names kLogFiles{QLatin1String("access"), QLatin1String("error")};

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
