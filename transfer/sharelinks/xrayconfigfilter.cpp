#include "transfer/sharelinks/xrayconfigfilter.h"

#include "transfer/sharelinks/sharelinks.h"

#include <QHostAddress>
#include <QJsonArray>

namespace ShareLinks {

namespace {

const QString kLoopback = QStringLiteral("127.0.0.1");

bool isLoopback(const QJsonValue &listen)
{
    const QHostAddress address(listen.toString());
    return !address.isNull() && address.isLoopback();
}

// "<protocol> inbound [<tag>] on <listen>:<port>", for the warning and the log.
QString describeInbound(const QJsonValue &value)
{
    const QJsonObject inbound = value.toObject();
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

    const QJsonArray inbounds = config.value(QStringLiteral("inbounds")).toArray();
    const int socks = findSocksInbound(inbounds);
    for (qsizetype i = 0; i < inbounds.size(); ++i) {
        if (i != socks)
            dropped.append(describeInbound(inbounds.at(i)));
    }
    if (socks >= 0) {
        QJsonObject inbound = inbounds.at(socks).toObject();
        if (!isLoopback(inbound.value(QStringLiteral("listen"))))
            inbound.insert(QStringLiteral("listen"), kLoopback);
        QJsonObject settings = inbound.value(QStringLiteral("settings")).toObject();
        const QJsonObject account = settings.value(QStringLiteral("accounts")).toArray().first().toObject();
        if (account.value(QStringLiteral("user")).toString().isEmpty() ||
            account.value(QStringLiteral("pass")).toString().isEmpty()) {
            settings.insert(QStringLiteral("accounts"),
                            QJsonArray{QJsonObject{{QStringLiteral("user"), randomHexString(8)},
                                                   {QStringLiteral("pass"), randomHexString(16)}}});
        }
        settings.insert(QStringLiteral("auth"), QStringLiteral("password"));
        inbound.insert(QStringLiteral("settings"), settings);
        config.insert(QStringLiteral("inbounds"), QJsonArray{inbound});
    } else if (config.contains(QStringLiteral("inbounds"))) {
        config.insert(QStringLiteral("inbounds"), QJsonArray());
    }

    for (const char *legacy : {"inbound", "inboundDetour"}) {
        if (config.contains(QLatin1String(legacy))) {
            config.remove(QLatin1String(legacy));
            dropped.append(QStringLiteral("\"%1\"").arg(QLatin1String(legacy)));
        }
    }

    if (config.value(QStringLiteral("log")).isObject()) {
        QJsonObject log = config.value(QStringLiteral("log")).toObject();
        for (const char *path : {"access", "error"}) {
            if (log.contains(QLatin1String(path))) {
                log.remove(QLatin1String(path));
                dropped.append(QStringLiteral("log file \"%1\"").arg(QLatin1String(path)));
            }
        }
        config.insert(QStringLiteral("log"), log);
    }

    // "reverse" makes the client a bridge: the remote side's portal then
    // reaches whatever the client machine serves, loopback included.
    for (const char *member : {"api", "stats", "metrics", "reverse"}) {
        if (config.contains(QLatin1String(member))) {
            config.remove(QLatin1String(member));
            dropped.append(QStringLiteral("\"%1\"").arg(QLatin1String(member)));
        }
    }
    return dropped;
}

} // namespace ShareLinks
