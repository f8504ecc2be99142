#include "transfer/sharelinks/linkcommon.h"
#include "transfer/sharelinks/sharelinks.h"

#include <QCoreApplication>
#include <QUrl>

namespace ShareLinks {

namespace detail {

QString tr(const char *text)
{
    return QCoreApplication::translate("ShareLinks", text);
}

QJsonObject clientConfig(const QJsonObject &outbound)
{
    return QJsonObject{
        {QStringLiteral("outbounds"), QJsonArray{outbound}},
        {QStringLiteral("inbounds"), QJsonArray{makeInbound()}},
    };
}

QString percentDecoded(const QString &value)
{
    return QUrl::fromPercentEncoding(value.toUtf8());
}

QString addressError(const QString &host, int port)
{
    if (host.isEmpty())
        return tr("empty host");
    if (port == -1)
        return tr("missing port");
    if (port < 1 || port > 65535)
        return tr("invalid port");
    return {};
}

QJsonObject streamSettingsFromQuery(const QUrlQuery &query)
{
    QJsonObject stream;
    const auto has = [&](const char *key) { return query.hasQueryItem(QString::fromLatin1(key)); };
    const auto value = [&](const char *key) { return query.queryItemValue(QString::fromLatin1(key)); };
    const auto valueOr = [&](const char *key, const QString &fallback) {
        return has(key) ? value(key) : fallback;
    };
    const QString none = QStringLiteral("none");
    const QString root = QStringLiteral("/");

    const QString type = valueOr("type", QStringLiteral("tcp"));
    if (type != QLatin1String("tcp"))
        setJsonPathValue(stream, type, makeJsonPath({"network"}));

    if (type == QLatin1String("kcp")) {
        if (has("seed"))
            setJsonPathValue(stream, value("seed"), makeJsonPath({"kcpSettings", "seed"}));
        const QString headerType = valueOr("headerType", none);
        if (headerType != none)
            setJsonPathValue(stream, headerType, makeJsonPath({"kcpSettings", "header", "type"}));
    } else if (type == QLatin1String("http")) {
        const QString path = percentDecoded(valueOr("path", root));
        if (path != root)
            setJsonPathValue(stream, path, makeJsonPath({"httpSettings", "path"}));
        if (has("host")) {
            setJsonPathValue(stream, QJsonArray::fromStringList(value("host").split(QLatin1Char(','))),
                             makeJsonPath({"httpSettings", "host"}));
        }
    } else if (type == QLatin1String("ws")) {
        const QString path = percentDecoded(valueOr("path", root));
        if (path != root)
            setJsonPathValue(stream, path, makeJsonPath({"wsSettings", "path"}));
        if (has("host"))
            setJsonPathValue(stream, value("host"), makeJsonPath({"wsSettings", "headers", "Host"}));
    } else if (type == QLatin1String("quic")) {
        if (has("quicSecurity")) {
            const QString quicSecurity = value("quicSecurity");
            setJsonPathValue(stream, quicSecurity, makeJsonPath({"quicSettings", "security"}));
            if (quicSecurity != none)
                setJsonPathValue(stream, value("key"), makeJsonPath({"quicSettings", "key"}));
            const QString headerType = valueOr("headerType", none);
            if (headerType != none)
                setJsonPathValue(stream, headerType, makeJsonPath({"quicSettings", "header", "type"}));
        }
    } else if (type == QLatin1String("grpc")) {
        if (has("serviceName")) {
            setJsonPathValue(stream, percentDecoded(value("serviceName")),
                             makeJsonPath({"grpcSettings", "serviceName"}));
        }
        if (has("mode")) {
            setJsonPathValue(stream, percentDecoded(value("mode")) == QLatin1String("multi"),
                             makeJsonPath({"grpcSettings", "multiMode"}));
        }
    }

    const QString security = valueOr("security", none);
    if (security != none)
        setJsonPathValue(stream, security, makeJsonPath({"security"}));
    const char *securityObject = security == QLatin1String("xtls")  ? "xtlsSettings"
                                 : security == QLatin1String("tls") ? "tlsSettings"
                                                                    : "realitySettings";

    if (has("sni"))
        setJsonPathValue(stream, value("sni"), makeJsonPath({securityObject, "serverName"}));
    if (has("alpn")) {
        QStringList alpn = percentDecoded(value("alpn")).split(QLatin1Char(','));
        alpn.removeAll(QStringLiteral("h2"));
        if (!alpn.isEmpty())
            setJsonPathValue(stream, QJsonArray::fromStringList(alpn), makeJsonPath({securityObject, "alpn"}));
    }
    if (security == QLatin1String("reality")) {
        const QList<QPair<const char *, const char *>> realityRows = {
            {"fp", "fingerprint"}, {"pbk", "publicKey"}, {"spiderX", "spiderX"}, {"sid", "shortId"}};
        for (const auto &[parameter, member] : realityRows) {
            if (has(parameter))
                setJsonPathValue(stream, percentDecoded(value(parameter)), makeJsonPath({"realitySettings", member}));
        }
    }
    return stream;
}

} // namespace detail

} // namespace ShareLinks
