// Restricts arbitrary JSON as an Xray client configuration and checks what
// may reach the core: at most the one SOCKS inbound on the loopback address
// with password authentication, no log files, no api, stats or metrics; a
// second pass finds nothing more to remove.
#include "transfer/sharelinks/sharelinks.h"
#include "transfer/sharelinks/xrayconfigfilter.h"

#include <QHostAddress>
#include <QJsonDocument>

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
    }
    const QJsonObject log = config.value(QStringLiteral("log")).toObject();
    if (log.contains(QStringLiteral("access")) || log.contains(QStringLiteral("error")))
        std::abort();
    for (const char *member : {"api", "stats", "metrics", "inbound", "inboundDetour"}) {
        if (config.contains(QLatin1String(member)))
            std::abort();
    }
    if (!ShareLinks::restrictXrayConfig(config).isEmpty())
        std::abort();
    return 0;
}
