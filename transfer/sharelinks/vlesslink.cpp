#include "transfer/sharelinks/linkcommon.h"
#include "transfer/sharelinks/sharelinks.h"

#include <QUrl>

namespace ShareLinks {

using detail::tr;

QJsonObject parseVlessLink(const QString &link, QString &alias, QString &error)
{
    if (!link.startsWith(QLatin1String("vless://"))) {
        error = tr("VLESS link should start with vless://");
        return {};
    }
    const QUrl url(link, QUrl::TolerantMode);
    if (!url.isValid()) {
        error = tr("link parse failed: %1").arg(url.errorString());
        return {};
    }
    QString host = url.host(QUrl::FullyDecoded);
    if (host.startsWith(QLatin1Char('[')) && host.endsWith(QLatin1Char(']')))
        host = host.mid(1, host.size() - 2);
    if (host.isEmpty()) {
        error = tr("empty host");
        return {};
    }
    const int port = url.port();
    if (const QString reason = detail::addressError(host, port); !reason.isEmpty()) {
        error = reason;
        return {};
    }
    const QString id = url.userInfo(QUrl::PrettyDecoded);
    if (id.isEmpty()) {
        error = tr("missing uuid");
        return {};
    }
    // The name is shown: every escape decoded ("%3A" is a colon).
    const QString fragment = url.fragment(QUrl::FullyDecoded);
    if (!fragment.isEmpty())
        alias = fragment;

    const QUrlQuery query(url);
    QJsonObject outbound;
    setJsonPathValue(outbound, QStringLiteral("vless"), makeJsonPath({"protocol"}));
    setJsonPathValue(outbound, host, makeJsonPath({"settings", "vnext", 0, "address"}));
    setJsonPathValue(outbound, port, makeJsonPath({"settings", "vnext", 0, "port"}));
    setJsonPathValue(outbound, id, makeJsonPath({"settings", "vnext", 0, "users", 0, "id"}));

    const QString encryption = query.hasQueryItem(QStringLiteral("encryption"))
                                   ? query.queryItemValue(QStringLiteral("encryption"))
                                   : QStringLiteral("none");
    setJsonPathValue(outbound, encryption, makeJsonPath({"settings", "vnext", 0, "users", 0, "encryption"}));
    const QString security = query.hasQueryItem(QStringLiteral("security"))
                                 ? query.queryItemValue(QStringLiteral("security"))
                                 : QStringLiteral("none");
    if (security == QLatin1String("xtls") || security == QLatin1String("reality")) {
        setJsonPathValue(outbound, query.queryItemValue(QStringLiteral("flow")),
                         makeJsonPath({"settings", "vnext", 0, "users", 0, "flow"}));
    }

    outbound.insert(QStringLiteral("streamSettings"), detail::streamSettingsFromQuery(query));
    return detail::clientConfig(outbound);
}

QString generateVlessLink(const VlessLinkData &data, const QString &name)
{
    QUrl url;
    url.setScheme(QStringLiteral("vless"));
    url.setUserInfo(data.id, QUrl::TolerantMode);
    url.setHost(data.address, QUrl::DecodedMode);
    url.setPort(data.port);

    const bool reality = data.security == QLatin1String("reality");
    QUrlQuery query;
    const auto add = [&](const char *key, const QString &value) {
        if (!value.isEmpty())
            query.addQueryItem(QString::fromLatin1(key), value);
    };
    if (data.network != QLatin1String("tcp"))
        add("type", data.network);
    add("encryption", data.encryption);
    if (data.security != QLatin1String("none"))
        add("security", data.security);
    if (data.security == QLatin1String("xtls") || reality)
        add("flow", data.flow);
    add("sni", data.serverName);
    if (reality) {
        add("fp", data.fingerprint);
        add("pbk", data.publicKey);
        add("sid", data.shortId);
        add("spiderX", data.spiderX);
    }
    url.setQuery(query);
    if (!name.isEmpty())
        url.setFragment(name);
    return url.toString(QUrl::FullyEncoded);
}

} // namespace ShareLinks
