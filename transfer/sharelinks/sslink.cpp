#include "transfer/sharelinks/linkcommon.h"
#include "transfer/sharelinks/sharelinks.h"

#include "core/utils/utils.h"

#include <QLocale>
#include <QUrl>

namespace ShareLinks {

namespace {

using detail::tr;

QJsonObject shadowsocksConfig(const QString &host, const QString &method, const QString &password, int port)
{
    return detail::clientConfig(makeOutbound(QStringLiteral("PROXY"), QStringLiteral("shadowsocks"),
                                             makeShadowsocksServer({{host, method, password, port}}), {}, {},
                                             QStringLiteral("0.0.0.0")));
}

bool isPresent(const QJsonObject &object, const QString &key)
{
    const QJsonValue value = object.value(key);
    return !value.isNull() && !value.isUndefined();
}

// A JSON integer from 0 to 65535, else -1.
int portValue(const QJsonValue &value)
{
    const int port = value.toInt(-1);
    return port >= 0 && port <= 65535 ? port : -1;
}

} // namespace

QJsonObject parseSsLink(const QString &link, QString &alias, QString &error)
{
    if (link.size() < 5) {
        error = tr("SS URI is too short");
        return {};
    }
    QString body = link.mid(5);
    QString fragment;
    if (const qsizetype hash = body.lastIndexOf(QLatin1Char('#')); hash >= 0) {
        fragment = body.mid(hash + 1);
        body.truncate(hash);
    }

    QString host;
    QString method;
    QString password;
    int port = 0;
    if (!body.contains(QLatin1Char('@'))) {
        // Legacy form: base64 of method:password@host:port.
        const QString decoded = QString::fromUtf8(QByteArray::fromBase64(body.toUtf8()));
        const qsizetype colon = decoded.indexOf(QLatin1Char(':'));
        if (colon < 0) {
            error = tr("Can't find the colon separator between method and password");
            return {};
        }
        method = decoded.left(colon);
        const QString rest = decoded.mid(colon + 1);
        const qsizetype at = rest.lastIndexOf(QLatin1Char('@'));
        if (at < 0) {
            error = tr("Can't find the at separator between password and hostname");
            return {};
        }
        password = rest.left(at);
        const QString hostPort = rest.mid(at + 1);
        const qsizetype portColon = hostPort.lastIndexOf(QLatin1Char(':'));
        if (portColon < 0) {
            error = tr("Can't find the colon separator between hostname and port");
            return {};
        }
        host = hostPort.left(portColon);
        port = hostPort.mid(portColon + 1).toInt();
    } else {
        // The user info is base64 of "method:password", or (SIP002, the form
        // of the 2022 ciphers) "method:password" itself, percent-encoded: a
        // colon or a percent sign is never part of base64. The plain form is
        // read as the URL it is (a user-typed address would take the method
        // for a scheme).
        const QString rawUserInfo = body.left(body.lastIndexOf(QLatin1Char('@')));
        const bool plain = rawUserInfo.contains(QLatin1Char(':')) || rawUserInfo.contains(QLatin1Char('%'));
        const QUrl url =
            plain ? QUrl(QStringLiteral("ss://") + body, QUrl::TolerantMode) : QUrl::fromUserInput(body, QString());
        host = url.host(QUrl::FullyDecoded);
        port = url.port();
        QString userInfo = plain ? detail::percentDecoded(rawUserInfo) : QString();
        // base64 whose padding was percent-encoded is still base64.
        if (!userInfo.contains(QLatin1Char(':')))
            userInfo = Utils::base64UrlDecode(plain ? userInfo : url.userName(QUrl::FullyDecoded));
        const qsizetype colon = userInfo.indexOf(QLatin1Char(':'));
        if (colon < 0) {
            error = tr("Can't find the colon separator between method and password");
            return {};
        }
        method = userInfo.left(colon);
        password = userInfo.mid(colon + 1);
    }
    // Without a usable address and port there is nothing to connect to.
    if (const QString reason = detail::addressError(host, port); !reason.isEmpty()) {
        error = reason;
        return {};
    }

    const QString name = QUrl::fromPercentEncoding(fragment.toUtf8());
    alias = alias.isEmpty() ? name : alias + QLatin1Char('_') + name;
    return shadowsocksConfig(host, method, password, port);
}

QList<QPair<QString, QJsonObject>> parseSsdLink(const QString &link, QString &groupName, QStringList &errors)
{
    if (!link.startsWith(QLatin1String("ssd://"))) {
        errors << tr("Invalid ssd link: should begin with ssd://");
        return {};
    }
    const QString decoded = Utils::base64UrlDecode(link.mid(6));
    if (decoded.isEmpty()) {
        errors << tr("Invalid ssd link: base64 parse failed");
        return {};
    }
    if (!Utils::jsonParseErrorString(decoded).isEmpty()) {
        errors << tr("Invalid ssd link: json parse failed");
        return {};
    }
    const QJsonObject root = Utils::jsonObjectFromString(decoded);

    const auto mustExist = [&](const QString &key) {
        if (isPresent(root, key))
            return true;
        errors << tr("Invalid ssd link: json: field %1 must exist").arg(key);
        return false;
    };
    const auto mustBeText = [&](const QString &key) {
        if (!mustExist(key))
            return false;
        if (root.value(key).isString())
            return true;
        errors << tr("Invalid ssd link: json: field %1 must be of type 'string'").arg(key);
        return false;
    };

    if (!mustBeText(QStringLiteral("airport")))
        return {};
    groupName = root.value(QStringLiteral("airport")).toString();
    if (!mustExist(QStringLiteral("port")))
        return {};
    const int defaultPort = portValue(root.value(QStringLiteral("port")));
    // A default port of 0 would give servers nothing to connect to.
    if (defaultPort < 1) {
        errors << tr("Invalid ssd link: json: field %1 must be valid port number").arg(QStringLiteral("port"));
        return {};
    }
    if (!mustBeText(QStringLiteral("encryption")))
        return {};
    const QString encryption = root.value(QStringLiteral("encryption")).toString();
    if (encryption.toLower() == QLatin1String("rc4-md5")) {
        errors << tr("Invalid ssd link: rc4-md5 encryption is not supported by v2ray-core");
        return {};
    }
    if (!mustBeText(QStringLiteral("password")))
        return {};
    const QString password = root.value(QStringLiteral("password")).toString();
    if (!mustExist(QStringLiteral("servers")))
        return {};
    if (!root.value(QStringLiteral("servers")).isArray()) {
        errors << tr("Invalid ssd link: json: field %1 must be an array").arg(QStringLiteral("servers"));
        return {};
    }

    QList<QPair<QString, QJsonObject>> result;
    const QString serverKey = QStringLiteral("server");
    for (const QJsonValue &entry : root.value(QStringLiteral("servers")).toArray()) {
        if (!entry.isObject()) {
            errors << tr("Skipping invalid ssd server: server must be an object");
            continue;
        }
        const QJsonObject server = entry.toObject();
        if (!server.contains(serverKey)) {
            errors << tr("Skipping invalid ssd server: missing required field %1").arg(serverKey);
            continue;
        }
        if (!server.value(serverKey).isString()) {
            errors << tr("Skipping invalid ssd server: field %1 should be of type 'string'").arg(serverKey);
            continue;
        }
        const QString host = server.value(serverKey).toString();
        if (host.isEmpty()) {
            errors << tr("Skipping invalid ssd server: empty host");
            continue;
        }
        int port = portValue(server.value(QStringLiteral("port")));
        if (port < 1)
            port = defaultPort;
        const QJsonValue remarks = server.value(QStringLiteral("remarks"));
        const QString displayName =
            remarks.isString() ? remarks.toString() : host + QLatin1Char(':') + QString::number(port);
        const QJsonValue ratioValue = server.value(QStringLiteral("ratio"));
        double ratio = ratioValue.isDouble() ? ratioValue.toDouble() : 1.0;
        if (ratio == -1.0)
            ratio = 1.0;
        const QString name =
            QStringLiteral("%1 - %2 (rate %3)")
                .arg(groupName, displayName, QString::number(ratio, 'g', QLocale::FloatingPointShortest));
        result.append({name, shadowsocksConfig(host, encryption, password, port)});
    }
    return result;
}

} // namespace ShareLinks
