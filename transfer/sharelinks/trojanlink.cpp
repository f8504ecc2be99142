#include "transfer/sharelinks/linkcommon.h"
#include "transfer/sharelinks/sharelinks.h"

#include "core/logging/logger.h"

#include <QUrl>

namespace ShareLinks {

namespace {
Logger logger(QStringLiteral("ShareLinks"));
}

QJsonObject parseTrojanLink(const QString &link, QString &alias, QString &error)
{
    if (!link.startsWith(QLatin1String("trojan://"))) {
        error = QStringLiteral("Invalid Trojan URI");
        return {};
    }
    const QUrl url(link.trimmed(), QUrl::TolerantMode);
    const QString host = url.host(QUrl::FullyDecoded);
    const int port = url.port();
    // Without a usable address and port there is nothing to connect to.
    if (const QString reason = detail::addressError(host, port); !reason.isEmpty()) {
        error = reason;
        return {};
    }

    alias = url.fragment(QUrl::FullyDecoded);
    const QString password = detail::percentDecoded(url.userInfo(QUrl::FullyEncoded));

    const QUrlQuery query(url);
    if (!query.hasQueryItem(QStringLiteral("sni")) && query.hasQueryItem(QStringLiteral("peer")))
        logger.warning() << "use of 'peer' in trojan url is deprecated";

    QJsonObject outbound = makeOutbound(QStringLiteral("PROXY"), QStringLiteral("trojan"),
                                        makeTrojanServer({{host, quint16(port), password}}), {}, {},
                                        QStringLiteral("0.0.0.0"));
    outbound.insert(QStringLiteral("streamSettings"), detail::streamSettingsFromQuery(query));
    return detail::clientConfig(outbound);
}

} // namespace ShareLinks
