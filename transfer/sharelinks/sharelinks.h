#pragma once

// Share links (vless://, vmess://, ss://, ssd://, trojan://) and the Xray
// client configuration they are read into.
//
// A client configuration is a JSON object with exactly two members:
// "outbounds" (one outbound to the server) and "inbounds" (one local SOCKS
// inbound, see makeInbound). A parser that cannot read its link returns an
// empty object and sets its error text; the alias (display name) is set from
// the link as each parser documents.
//
// Everything here is a free function without state.

#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

#include <initializer_list>
#include <variant>

namespace ShareLinks {

// --- Builders ----------------------------------------------------------------

struct ShadowsocksServerEntry
{
    QString address;
    QString method;
    QString password;
    qint32 port = 0;
};

struct TrojanServerEntry
{
    QString address;
    quint16 port = 0;
    QString password;
};

// One step of a path inside a JSON value: a member name (isKey) or the
// decimal text of an array position.
struct JsonPathStep
{
    QString text;
    bool isKey = true;
};
using JsonPath = QList<JsonPathStep>;

// makeJsonPath({"settings", "vnext", 0, "users", 0, "id"}): texts give key
// steps, integers index steps.
JsonPath makeJsonPath(std::initializer_list<std::variant<const char *, int>> steps);

// Writes value at path inside root, creating the objects and arrays on the
// way (arrays are grown with nulls). A member on the path that is not an
// object (not an array, for an index step) is replaced by a new one; what
// lies off the path stays as it was.
void setJsonPathValue(QJsonObject &root, int value, const JsonPath &path);
void setJsonPathValue(QJsonObject &root, const QString &value, const JsonPath &path);
void setJsonPathValue(QJsonObject &root, bool value, const JsonPath &path);
void setJsonPathValue(QJsonObject &root, const QJsonArray &value, const JsonPath &path);

QJsonObject makeOutbound(const QString &tag, const QString &protocol, const QJsonObject &settings,
                         const QJsonObject &streamSettings, const QJsonObject &mux,
                         const QString &sendThrough);
// {"servers": [{"address", "port", "method", "password"}, ...]}
QJsonObject makeShadowsocksServer(const QList<ShadowsocksServerEntry> &entries);
// {"servers": [{"address", "port", "password"}, ...]}
QJsonObject makeTrojanServer(const QList<TrojanServerEntry> &entries);
// {"listen": "127.0.0.1", "port": 10808, "protocol": "socks", "settings": {"udp": true}}
QJsonObject makeInbound();

// --- Local SOCKS inbound -----------------------------------------------------

struct SocksInboundInfo
{
    QString user;
    QString pass;
    qint32 port = 10808;
};

// Index of the first element of inbounds whose "protocol" is "socks" in any
// letter case; -1 when there is none.
int findSocksInbound(const QJsonArray &inbounds);

// Port, user and password of the first SOCKS inbound (port 10808 and empty
// credentials when there is none or they are missing).
SocksInboundInfo readLocalSocksInbound(const QJsonObject &config);

// Prepares the first SOCKS inbound for a run of the Xray core: a port that
// is free on 127.0.0.1 right now, password authentication (fresh random
// credentials unless the first account already has both), and a listen
// address on the loopback interface (any other address is replaced by
// 127.0.0.1, so the proxy is never reachable from the network). Throws
// std::runtime_error when no port can be bound; config is then unchanged.
SocksInboundInfo ensureLocalSocksInbound(QJsonObject &config);

// 2n lower-case hex digits from n bytes of the system's secure random
// generator; empty for n <= 0.
QString randomHexString(int n);

// --- Links -------------------------------------------------------------------

// The settings an issued Xray client is shared with as a vless:// link.
struct VlessLinkData
{
    QString address;
    QString id;
    qint32 port = 0;
    QString flow = QStringLiteral("xtls-rprx-vision");
    QString encryption = QStringLiteral("none");
    QString network = QStringLiteral("tcp");
    QString security = QStringLiteral("reality");
    QString serverName;
    QString publicKey;
    QString shortId;
    QString fingerprint = QStringLiteral("chrome");
    QString spiderX;
};

QJsonObject parseVlessLink(const QString &link, QString &alias, QString &error);
QString generateVlessLink(const VlessLinkData &data, const QString &name);

QJsonObject parseTrojanLink(const QString &link, QString &alias, QString &error);

// vmess:// followed by base64 of a JSON object (version 2, or version 1
// which is upgraded first).
QJsonObject parseVmessLink(const QString &link, QString &alias, QString &error);
// vmess://network[+tls]:id-alterId@host:port?query#name
QJsonObject parseVmessUrl(const QString &link, QString &alias, QString &error);

QJsonObject parseSsLink(const QString &link, QString &alias, QString &error);
// One (name, configuration) pair per usable server of an ssd:// link.
QList<QPair<QString, QJsonObject>> parseSsdLink(const QString &link, QString &groupName,
                                                QStringList &errors);

} // namespace ShareLinks
