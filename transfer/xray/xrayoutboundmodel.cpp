/*
 * Turns the records of an Xray outbound's stream settings and VMess servers into JSON, leaving out
 * what equals the defaults. Members are compared with those of a freshly constructed record, and
 * the ones that differ are converted by an overload chosen by type, which for a nested record
 * calls its own toJson and so descends the tree. A nested record is compared as a whole first, so
 * an unchanged one leaves no key. Whoever reads the output has to assume the same defaults for the
 * absent keys.
 */
#include "transfer/xray/xrayoutboundmodel.h"

#include <QJsonArray>

namespace ShareLinks {

namespace {

// For these types the plain functions win over the templates below, which would try to call toJson
// on a QString, int or bool and fail to compile.
QJsonValue toValue(const QString &value) { return value; }
QJsonValue toValue(int value) { return value; }
QJsonValue toValue(bool value) { return value; }
QJsonValue toValue(const QStringList &value) { return QJsonArray::fromStringList(value); }

QJsonValue toValue(const XrayTextMap &value)
{
    QJsonObject object;
    for (auto it = value.cbegin(); it != value.cend(); ++it)
        object.insert(it.key(), it.value());
    return object;
}

QJsonValue toValue(const XrayTextListMap &value)
{
    QJsonObject object;
    for (auto it = value.cbegin(); it != value.cend(); ++it)
        object.insert(it.key(), QJsonArray::fromStringList(it.value()));
    return object;
}

// Takes any type without a closer overload, which therefore must have a toJson method.
template <typename Record>
QJsonValue toValue(const Record &record)
{
    return record.toJson();
}

// More specialised than the template above, so a list of records comes here. A record that is all
// defaults still adds an empty object, which keeps the number and order of the entries.
template <typename Record>
QJsonValue toValue(const QList<Record> &records)
{
    QJsonArray array;
    for (const Record &record : records)
        array.append(record.toJson());
    return array;
}

// Writes value under key when it differs from the default.
template <typename T>
void putChanged(QJsonObject &object, const char *key, const T &value, const T &fallback)
{
    // Needs only operator== of T. For a nested record that operator has to cover each member: if a
    // change is in one it ignores, the whole record counts as unchanged and is left out.
    if (!(value == fallback))
        object.insert(QLatin1String(key), toValue(value));
}

void putHeaderType(QJsonObject &object, const QString &headerType)
{
    // Compared with the literal "none", not with the record's default. A type such as "utp"
    // becomes {"header": {"type": "utp"}}, one level deeper than the flat headerType field.
    if (headerType != QLatin1String("none"))
        object.insert(QStringLiteral("header"), QJsonObject{{QStringLiteral("type"), headerType}});
}

} // namespace

QJsonObject XraySockopt::toJson() const
{
    // The defaults come from the record's own member initialisers, so changing one there also
    // changes which values are written here. A new member needs its own line below, or it is lost
    // without any error.
    const XraySockopt d;
    QJsonObject o;
    putChanged(o, "mark", mark, d.mark);
    putChanged(o, "tcpFastOpen", tcpFastOpen, d.tcpFastOpen);
    putChanged(o, "tproxy", tproxy, d.tproxy);
    putChanged(o, "tcpKeepAliveInterval", tcpKeepAliveInterval, d.tcpKeepAliveInterval);
    return o;
}

// The file paths and the inline contents are handled independently: whichever differ from their
// defaults are written, and nothing here makes one exclude the other.
QJsonObject XrayCertificate::toJson() const
{
    const XrayCertificate d;
    QJsonObject o;
    putChanged(o, "usage", usage, d.usage);
    putChanged(o, "certificateFile", certificateFile, d.certificateFile);
    putChanged(o, "keyFile", keyFile, d.keyFile);
    putChanged(o, "certificate", certificate, d.certificate);
    putChanged(o, "key", key, d.key);
    return o;
}

QJsonObject XrayTlsSettings::toJson() const
{
    const XrayTlsSettings d;
    QJsonObject o;
    putChanged(o, "serverName", serverName, d.serverName);
    putChanged(o, "allowInsecure", allowInsecure, d.allowInsecure);
    putChanged(o, "enableSessionResumption", enableSessionResumption, d.enableSessionResumption);
    putChanged(o, "disableSystemRoot", disableSystemRoot, d.disableSystemRoot);
    putChanged(o, "alpn", alpn, d.alpn);
    putChanged(o, "pinnedPeerCertificateChainSha256", pinnedPeerCertificateChainSha256,
               d.pinnedPeerCertificateChainSha256);
    // The list is compared as a whole; once it differs, all its certificates are written.
    putChanged(o, "certificates", certificates, d.certificates);
    return o;
}

// Writes the same keys as the TLS settings except "pinnedPeerCertificateChainSha256".
QJsonObject XrayXtlsSettings::toJson() const
{
    const XrayXtlsSettings d;
    QJsonObject o;
    putChanged(o, "serverName", serverName, d.serverName);
    putChanged(o, "allowInsecure", allowInsecure, d.allowInsecure);
    putChanged(o, "enableSessionResumption", enableSessionResumption, d.enableSessionResumption);
    putChanged(o, "disableSystemRoot", disableSystemRoot, d.disableSystemRoot);
    putChanged(o, "alpn", alpn, d.alpn);
    putChanged(o, "certificates", certificates, d.certificates);
    return o;
}

XrayTextListMap XrayHttpRequest::defaultHeaders()
{
    // Each header name maps to a list of values, written as a JSON array even when it holds one.
    // The long User-Agent texts are adjacent literals that join into one string, so the space at
    // the end of each broken piece has to stay.
    return {
        {QStringLiteral("Accept-Encoding"), {QStringLiteral("gzip, deflate")}},
        {QStringLiteral("Connection"), {QStringLiteral("keep-alive")}},
        {QStringLiteral("Host"), {QStringLiteral("www.bing.com"), QStringLiteral("www.wikipedia.org")}},
        {QStringLiteral("Pragma"), {QStringLiteral("no-cache")}},
        {QStringLiteral("User-Agent"),
         {QStringLiteral("Mozilla/5.0 (Windows NT 10.0; WOW64) AppleWebKit/537.36 (KHTML, like Gecko) "
                         "Chrome/53.0.2785.143 Safari/537.36"),
          QStringLiteral("Mozilla/5.0 (iPhone; CPU iPhone OS 10_0_2 like Mac OS X) AppleWebKit/601.1 (KHTML, "
                         "like Gecko) CriOS/53.0.2785.109 Mobile/14A456 Safari/601.1.46")}},
    };
}

QJsonObject XrayHttpRequest::toJson() const
{
    const XrayHttpRequest d;
    QJsonObject o;
    putChanged(o, "version", version, d.version);
    putChanged(o, "method", method, d.method);
    putChanged(o, "path", path, d.path);
    // Compared as one map: changing only "Host" writes all the headers, not just that one, so the
    // output never has to be merged with the default headers.
    putChanged(o, "headers", headers, d.headers);
    return o;
}

XrayTextListMap XrayHttpResponse::defaultHeaders()
{
    return {
        {QStringLiteral("Connection"), {QStringLiteral("keep-alive")}},
        {QStringLiteral("Content-Type"), {QStringLiteral("application/octet-stream"), QStringLiteral("video/mpeg")}},
        {QStringLiteral("Pragma"), {QStringLiteral("no-cache")}},
        {QStringLiteral("Transfer-Encoding"), {QStringLiteral("chunked")}},
    };
}

QJsonObject XrayHttpResponse::toJson() const
{
    const XrayHttpResponse d;
    QJsonObject o;
    putChanged(o, "version", version, d.version);
    putChanged(o, "status", status, d.status);
    putChanged(o, "reason", reason, d.reason);
    // As with the request, one changed header brings the whole map into the output.
    putChanged(o, "headers", headers, d.headers);
    return o;
}

QJsonObject XrayTcpHeader::toJson() const
{
    const XrayTcpHeader d;
    // The type is written even at its default, so this object is never empty, unlike those of the
    // records that write only changes.
    QJsonObject o{{QStringLiteral("type"), type}};
    putChanged(o, "request", request, d.request);
    putChanged(o, "response", response, d.response);
    return o;
}

QJsonObject XrayTcpSettings::toJson() const
{
    // Has no comparison of its own; XrayStreamSettings leaves the whole "tcpSettings" out when it
    // equals the default, and otherwise the header appears with at least its type.
    return QJsonObject{{QStringLiteral("header"), header.toJson()}};
}

QJsonObject XrayKcpSettings::toJson() const
{
    const XrayKcpSettings d;
    QJsonObject o;
    putChanged(o, "mtu", mtu, d.mtu);
    putChanged(o, "tti", tti, d.tti);
    putChanged(o, "uplinkCapacity", uplinkCapacity, d.uplinkCapacity);
    putChanged(o, "downlinkCapacity", downlinkCapacity, d.downlinkCapacity);
    putChanged(o, "congestion", congestion, d.congestion);
    putChanged(o, "readBufferSize", readBufferSize, d.readBufferSize);
    putChanged(o, "writeBufferSize", writeBufferSize, d.writeBufferSize);
    putChanged(o, "seed", seed, d.seed);
    // The header type goes through the helper because its place in the JSON is nested, while the
    // members above map to keys of the same name.
    putHeaderType(o, headerType);
    return o;
}

QJsonObject XrayWsSettings::toJson() const
{
    const XrayWsSettings d;
    QJsonObject o;
    putChanged(o, "path", path, d.path);
    putChanged(o, "headers", headers, d.headers);
    putChanged(o, "maxEarlyData", maxEarlyData, d.maxEarlyData);
    putChanged(o, "useBrowserForwarding", useBrowserForwarding, d.useBrowserForwarding);
    putChanged(o, "earlyDataHeaderName", earlyDataHeaderName, d.earlyDataHeaderName);
    return o;
}

QJsonObject XrayHttpSettings::toJson() const
{
    const XrayHttpSettings d;
    QJsonObject o;
    putChanged(o, "host", host, d.host);
    putChanged(o, "path", path, d.path);
    putChanged(o, "method", method, d.method);
    putChanged(o, "headers", headers, d.headers);
    return o;
}

QJsonObject XrayDsSettings::toJson() const
{
    const XrayDsSettings d;
    QJsonObject o;
    putChanged(o, "path", path, d.path);
    return o;
}

QJsonObject XrayQuicSettings::toJson() const
{
    const XrayQuicSettings d;
    QJsonObject o;
    putChanged(o, "security", security, d.security);
    putChanged(o, "key", key, d.key);
    putHeaderType(o, headerType);
    return o;
}

// Tests for empty and false directly instead of using a default record, so "multiMode" appears
// only as true and an absent key means false.
QJsonObject XrayGrpcSettings::toJson() const
{
    QJsonObject o;
    if (!serviceName.isEmpty())
        o.insert(QStringLiteral("serviceName"), serviceName);
    if (multiMode)
        o.insert(QStringLiteral("multiMode"), true);
    return o;
}

// The settings of each transport are written whenever they differ from their defaults, whatever
// network names. With only the WebSocket path changed, the result holds "wsSettings" but no
// "network" key, and settings left over from another transport are written as well.
QJsonObject XrayStreamSettings::toJson() const
{
    const XrayStreamSettings d;
    QJsonObject o;
    putChanged(o, "network", network, d.network);
    putChanged(o, "security", security, d.security);
    putChanged(o, "sockopt", sockopt, d.sockopt);
    putChanged(o, "tlsSettings", tlsSettings, d.tlsSettings);
    putChanged(o, "xtlsSettings", xtlsSettings, d.xtlsSettings);
    putChanged(o, "tcpSettings", tcpSettings, d.tcpSettings);
    putChanged(o, "kcpSettings", kcpSettings, d.kcpSettings);
    putChanged(o, "wsSettings", wsSettings, d.wsSettings);
    putChanged(o, "httpSettings", httpSettings, d.httpSettings);
    putChanged(o, "dsSettings", dsSettings, d.dsSettings);
    putChanged(o, "quicSettings", quicSettings, d.quicSettings);
    putChanged(o, "grpcSettings", grpcSettings, d.grpcSettings);
    return o;
}

// An alterId, security or level left at its default is simply absent, so the object may hold no
// more than the id.
QJsonObject XrayVmessUser::toJson() const
{
    const XrayVmessUser d;
    QJsonObject o;
    putChanged(o, "id", id, d.id);
    putChanged(o, "alterId", alterId, d.alterId);
    putChanged(o, "security", security, d.security);
    putChanged(o, "level", level, d.level);
    return o;
}

QJsonObject XrayVmessServer::toJson() const
{
    const XrayVmessServer d;
    QJsonObject o;
    putChanged(o, "address", address, d.address);
    putChanged(o, "port", port, d.port);
    // Each user passes through XrayVmessUser::toJson by way of the list overload. A port equal to
    // the default is left out like any other member, so a missing "port" does not mean that none
    // was set.
    putChanged(o, "users", users, d.users);
    return o;
}

} // namespace ShareLinks
