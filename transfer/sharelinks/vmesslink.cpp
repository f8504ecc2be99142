#include "transfer/sharelinks/linkcommon.h"
#include "transfer/sharelinks/sharelinks.h"
#include "transfer/xray/xrayoutboundmodel.h"

#include "core/logging/logger.h"
#include "core/utils/utils.h"

#include <QUrl>
#include <QVariant>

#include <cmath>
#include <limits>

namespace ShareLinks {

namespace {

Logger logger(QStringLiteral("ShareLinks"));

using detail::tr;

QJsonObject vmessConfig(const XrayVmessServer &server, const XrayStreamSettings &stream)
{
    const QJsonObject outbound = makeOutbound(QStringLiteral("PROXY"), QStringLiteral("vmess"),
                                              QJsonObject{{QStringLiteral("vnext"), QJsonArray{server.toJson()}}},
                                              stream.toJson(), {}, QStringLiteral("0.0.0.0"));
    return detail::clientConfig(outbound);
}

// A member's JSON value as text: numbers in decimal, booleans as words.
QString memberText(const QJsonObject &object, const QString &key)
{
    return object.value(key).toVariant().toString();
}

// A number, or a text holding one, as an integer; anything else 0.
int memberInt(const QJsonObject &object, const QString &key)
{
    const QJsonValue value = object.value(key);
    double number = 0;
    if (value.isDouble()) {
        number = value.toDouble();
    } else if (value.isString()) {
        bool ok = false;
        number = value.toString().toDouble(&ok);
        if (!ok)
            return 0;
    } else {
        return 0;
    }
    if (!std::isfinite(number) || number < std::numeric_limits<int>::min()
        || number > std::numeric_limits<int>::max())
        return 0;
    return int(number);
}

// The value of a member under the reader's rule: present, not blank and,
// when there is a choice of values, one of them; else the first candidate;
// else empty with "<name> does not exist." as the error.
QString pickMember(const QJsonObject &object, const QString &key, const QStringList &candidates, QString &error)
{
    if (object.contains(key)) {
        const QString text = memberText(object, key);
        if (!text.trimmed().isEmpty() && (candidates.size() < 2 || candidates.contains(text)))
            return text;
    }
    if (!candidates.isEmpty())
        return candidates.first();
    error = tr("%1 does not exist.").arg(key);
    return {};
}

bool isExplicitTrue(const QString &value)
{
    static const QStringList yes = {QStringLiteral("true"), QStringLiteral("1"), QStringLiteral("yes"),
                                    QStringLiteral("on")};
    return yes.contains(value.toLower());
}

} // namespace

QJsonObject parseVmessLink(const QString &link, QString &alias, QString &error)
{
    error.clear();
    const QString text = link.trimmed();
    if (!text.startsWith(QLatin1String("vmess://"), Qt::CaseInsensitive)) {
        error = tr("VMess string should start with 'vmess://'");
        return {};
    }
    const QString body = text.mid(8);
    if (body.isEmpty()) {
        error = tr("VMess string should be a valid base64 string");
        return {};
    }
    const QString decoded = Utils::base64UrlDecode(body);
    if (const QString parseError = Utils::jsonParseErrorString(decoded); !parseError.isEmpty()) {
        error = parseError;
        return {};
    }
    QJsonObject object = Utils::jsonObjectFromString(decoded);
    if (object.isEmpty()) {
        error = tr("JSON should not be empty");
        return {};
    }

    if (!object.contains(QStringLiteral("v"))) {
        logger.debug() << "Detected deprecated vmess v1. Trying to upgrade...";
        const QString net = object.value(QStringLiteral("net")).toString();
        if (net == QLatin1String("ws") || net == QLatin1String("h2")) {
            const QStringList pieces =
                object.value(QStringLiteral("host")).toString().remove(QLatin1Char(' ')).split(QLatin1Char(';'));
            QString path = QStringLiteral("/");
            QString host;
            if (pieces.size() == 1) {
                path = pieces.at(0);
            } else if (pieces.size() == 2) {
                path = pieces.at(0);
                host = pieces.at(1);
            }
            object.insert(QStringLiteral("path"), path);
            object.insert(QStringLiteral("host"), host);
        }
    }

    const QString ps = pickMember(object, QStringLiteral("ps"),
                                  {memberText(object, QStringLiteral("add")) + QLatin1Char(':')
                                   + memberText(object, QStringLiteral("port"))},
                                  error);
    const QString add = pickMember(object, QStringLiteral("add"), {}, error);
    const QString id = pickMember(object, QStringLiteral("id"), {}, error);
    const QString scy = pickMember(object, QStringLiteral("scy"),
                                   {"aes-128-gcm", "chacha20-poly1305", "auto", "none", "zero"}, error);
    QString type = pickMember(object, QStringLiteral("type"), {"none", "http", "srtp", "utp", "wechat-video"}, error);
    const QString net = pickMember(object, QStringLiteral("net"), {"tcp", "http", "h2", "ws", "kcp", "quic", "grpc"},
                                   error);
    const QString tls = pickMember(object, QStringLiteral("tls"), {"none", "tls"}, error);

    const bool quic = net == QLatin1String("quic");
    const QString path = object.contains(QStringLiteral("path")) ? memberText(object, QStringLiteral("path"))
                         : quic                                  ? QString()
                                                                 : QStringLiteral("/");
    const QString host = object.contains(QStringLiteral("host")) ? memberText(object, QStringLiteral("host"))
                         : quic                                  ? QStringLiteral("none")
                                                                 : QString();
    if ((type == QLatin1String("srtp") || type == QLatin1String("utp") || type == QLatin1String("wechat-video"))
        && !quic && net != QLatin1String("kcp"))
        type = QStringLiteral("none");

    const int port = memberInt(object, QStringLiteral("port"));
    const int alterId = memberInt(object, object.contains(QStringLiteral("aid")) ? QStringLiteral("aid")
                                                                                 : QStringLiteral("alterId"));
    // No server to connect to: refuse instead of writing an unusable config.
    if (add.isEmpty()) {
        error = tr("%1 does not exist.").arg(QStringLiteral("add"));
        return {};
    }
    if (port < 1 || port > 65535) {
        error = tr("invalid port");
        return {};
    }

    XrayVmessUser user;
    user.id = id;
    user.alterId = alterId;
    user.security = scy;
    XrayVmessServer server;
    server.address = add;
    server.port = port;
    server.users = {user};

    XrayStreamSettings stream;
    if (net == QLatin1String("tcp")) {
        stream.tcpSettings.header.type = type;
    } else if (net == QLatin1String("http") || net == QLatin1String("h2")) {
        for (const QString &piece : host.split(QLatin1Char(','))) {
            if (!piece.isEmpty())
                stream.httpSettings.host.append(piece.trimmed());
        }
        stream.httpSettings.path = path;
    } else if (net == QLatin1String("ws")) {
        if (!host.isEmpty())
            stream.wsSettings.headers.insert(QStringLiteral("Host"), host);
        stream.wsSettings.path = path;
    } else if (net == QLatin1String("kcp")) {
        stream.kcpSettings.headerType = type;
    } else if (quic) {
        stream.quicSettings.security = host;
        stream.quicSettings.key = path;
        stream.quicSettings.headerType = type;
    } else if (net == QLatin1String("grpc")) {
        stream.grpcSettings.serviceName = path;
    }
    stream.security = tls;
    if (tls == QLatin1String("tls")) {
        stream.tlsSettings.serverName = host;
        stream.tlsSettings.allowInsecure = false;
    }
    stream.network = net == QLatin1String("h2") ? QStringLiteral("http") : net;

    alias = alias.trimmed().isEmpty() ? ps : alias + QLatin1Char('_') + ps;
    return vmessConfig(server, stream);
}

QJsonObject parseVmessUrl(const QString &link, QString &alias, QString &error)
{
    const QUrl url(link, QUrl::TolerantMode);
    if (!url.isValid()) {
        error = tr("vmess:// url is invalid");
        return {};
    }
    const QString fragment = url.fragment(QUrl::FullyDecoded).trimmed();
    alias = alias.isEmpty() ? fragment : alias + QLatin1Char('_') + fragment;

    bool useTls = false;
    QString network;
    for (const QString &piece : url.userName(QUrl::FullyDecoded).split(QLatin1Char('+'))) {
        if (piece == QLatin1String("tls"))
            useTls = true;
        else
            network = piece;
    }
    static const QStringList networks = {"tcp", "http", "ws", "kcp", "quic", "grpc"};
    if (!networks.contains(network)) {
        error = tr("Invalid streamSettings protocol: ") + network;
        return {};
    }

    const QString host = url.host(QUrl::FullyDecoded);
    const int port = url.port();
    // Without a usable address and port there is nothing to connect to.
    if (const QString reason = detail::addressError(host, port); !reason.isEmpty()) {
        error = reason;
        return {};
    }

    XrayStreamSettings stream;
    stream.network = network;
    stream.security = useTls ? QStringLiteral("tls") : QString();

    XrayVmessUser user;
    const QString password = url.password(QUrl::FullyDecoded);
    const qsizetype dash = password.lastIndexOf(QLatin1Char('-'));
    if (dash >= 0) {
        user.id = password.left(dash);
        user.alterId = password.mid(dash + 1).toInt();
    } else {
        user.id = password;
        user.alterId = password.toInt();
    }
    user.security = QStringLiteral("auto");
    XrayVmessServer server;
    server.address = host;
    server.port = port;
    server.users = {user};

    const QUrlQuery query(url);
    const auto value = [&](const char *key, const QString &fallback) {
        const QString name = QString::fromLatin1(key);
        return query.hasQueryItem(name) ? query.queryItemValue(name, QUrl::FullyDecoded) : fallback;
    };
    const QString root = QStringLiteral("/");
    const QString none = QStringLiteral("none");
    if (network == QLatin1String("tcp")) {
        stream.tcpSettings.header.type = value("type", none);
    } else if (network == QLatin1String("http")) {
        stream.httpSettings.host = QStringList{value("host", QString())};
        stream.httpSettings.path = value("path", root);
    } else if (network == QLatin1String("ws")) {
        stream.wsSettings.headers.insert(QStringLiteral("Host"), value("host", QString()));
        stream.wsSettings.path = value("path", root);
    } else if (network == QLatin1String("kcp")) {
        stream.kcpSettings.seed = value("seed", QString());
        stream.kcpSettings.headerType = value("type", none);
    } else if (network == QLatin1String("quic")) {
        stream.quicSettings.security = value("security", none);
        stream.quicSettings.key = value("key", QString());
        stream.quicSettings.headerType = value("type", none);
    } else if (network == QLatin1String("grpc")) {
        stream.grpcSettings.serviceName = value("serviceName", QString());
    }
    if (useTls) {
        // Certificate checks stay on unless the link explicitly turns them off.
        stream.tlsSettings.allowInsecure = isExplicitTrue(value("allowInsecure", QStringLiteral("false")));
        stream.tlsSettings.serverName = value("tlsServerName", QString());
    }
    return vmessConfig(server, stream);
}

} // namespace ShareLinks
