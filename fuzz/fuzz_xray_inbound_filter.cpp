// Restricts arbitrary JSON as an Xray client configuration and checks what
// may reach the core: at most the one SOCKS inbound on the loopback address
// with password authentication and only the members the client builds it
// from, no log files, no api, stats, metrics, transport, environment or
// downloads, in any spelling of their names, and one member per name; a
// second pass finds nothing more to remove.
#include "transfer/sharelinks/sharelinks.h"
#include "transfer/sharelinks/xrayconfigfilter.h"

#include <QHostAddress>
#include <QJsonDocument>
#include <QSet>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    QJsonObject config =
        QJsonDocument::fromJson(QByteArray(reinterpret_cast<const char *>(data), qsizetype(size))).object();
    ShareLinks::restrictXrayConfig(config);

    const QJsonArray inbounds = config.value(QStringLiteral("inbounds")).toArray();
    if (inbounds.size() > 1)
        std::abort();
    if (!inbounds.isEmpty()) {
        const QJsonObject inbound = inbounds.first().toObject();
        if (ShareLinks::findSocksInbound(inbounds) != 0 ||
            !QHostAddress(inbound.value(QStringLiteral("listen")).toString()).isLoopback() ||
            inbound.value(QStringLiteral("settings")).toObject().value(QStringLiteral("auth")).toString() !=
                QLatin1String("password"))
            std::abort();
        for (const QString &key : inbound.keys()) {
            const QStringList kept{QStringLiteral("protocol"), QStringLiteral("tag"),      QStringLiteral("listen"),
                                   QStringLiteral("port"),     QStringLiteral("settings"), QStringLiteral("sniffing")};
            if (!kept.contains(key))
                std::abort();
        }
    }
    // Names as the core reads them: regardless of letter case.
    const auto has = [](const QJsonObject &object, const char *name) {
        const QStringList keys = object.keys();
        return std::any_of(keys.begin(), keys.end(), [name](const QString &key) {
            return key.compare(QLatin1String(name), Qt::CaseInsensitive) == 0;
        });
    };
    const auto oneMemberPerName = [](const QJsonObject &object) {
        QSet<QString> names;
        for (const QString &key : object.keys())
            names.insert(key.toCaseFolded());
        return names.size() == object.size();
    };
    // A log file only as none: "" (the core's output) or "none".
    const QJsonObject log = config.value(QStringLiteral("log")).toObject();
    for (auto it = log.constBegin(); it != log.constEnd(); ++it) {
        const bool file = it.key().compare(QLatin1String("access"), Qt::CaseInsensitive) == 0 ||
                          it.key().compare(QLatin1String("error"), Qt::CaseInsensitive) == 0;
        if (file && !(it.value().isString() && (it.value().toString().isEmpty() || it.value().toString() == "none")))
            std::abort();
    }
    if (!oneMemberPerName(log) || !oneMemberPerName(config))
        std::abort();
    for (const char *member :
         {"api", "stats", "metrics", "reverse", "inbound", "inboundDetour", "transport", "env", "geodata"}) {
        if (has(config, member))
            std::abort();
    }
    if (!ShareLinks::restrictXrayConfig(config).isEmpty())
        std::abort();
    return 0;
}
