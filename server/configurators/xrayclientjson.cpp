// The Xray client configuration issued for a VLESS client, the stream
// settings shared with the server's inbound, and the adaptation of a stored
// client configuration for the local Xray core.

#include "core/configs/xraydefaults.h"
#include "core/configs/xrayprotocolconfig.h"
#include "server/configurators/xrayconfigurator.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonValue>

using namespace tessaro;

namespace {

// Kept as text because the same value goes into the inbound of the issued JSON and into localPort
// of the record; one constant keeps the two equal.
const QString kLocalSocksPort = QStringLiteral("10808");
const QString kDefaultFingerprint = QStringLiteral("chrome");

bool equalsIgnoringCase(const QString &a, const QString &b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// Decimal text as a number; anything that does not parse is 0.
int toInt(const QString &text)
{
    return text.toInt(nullptr, 10);
}

// The 64-bit twin of toInt, for counts and periods that may not fit an int; empty text or text
// that does not parse gives 0 here too.
qint64 toInt64(const QString &text)
{
    return text.toLongLong(nullptr, 10);
}

// Builds the from/to object in which the core takes a range. Nothing is ordered or clamped here,
// so callers must pass the bounds in the right order; equal bounds mean one fixed value.
QJsonObject range(qint64 from, qint64 to)
{
    return QJsonObject{{QStringLiteral("from"), from}, {QStringLiteral("to"), to}};
}

QString orDefault(const QString &value, const QString &fallback)
{
    return value.isEmpty() ? fallback : value;
}

QString defaultSite()
{
    return QString(xrayDefaultCamouflageSite);
}

QString fingerprintOf(const XrayServerConfig &server)
{
    return orDefault(server.fingerprint, kDefaultFingerprint);
}

QString serverNameOf(const XrayServerConfig &server)
{
    return orDefault(server.sni, defaultSite());
}

QJsonObject tlsSettings(const XrayServerConfig &server)
{
    QJsonObject tls;
    tls.insert(QStringLiteral("serverName"), serverNameOf(server));
    QJsonArray alpn;
    // The list is split at commas and trimmed, so "h2, http/1.1" gives two entries. The default
    // steps in for an empty field, not for one of separators alone: "," yields no entry, and the
    // key is then left out rather than written as an empty array.
    for (const QString &part : orDefault(server.alpn, QStringLiteral("HTTP/2")).split(u',')) {
        const QString trimmed = part.trimmed();
        if (!trimmed.isEmpty())
            alpn.append(trimmed);
    }
    if (!alpn.isEmpty())
        tls.insert(QStringLiteral("alpn"), alpn);
    tls.insert(QStringLiteral("fingerprint"), fingerprintOf(server));
    return tls;
}

// Holds just what the record itself knows. buildClientProtocolConfig adds the client's publicKey
// and shortId, and buildServerStreamSettings the server's serverNames and dest.
QJsonObject realitySettings(const XrayServerConfig &server)
{
    return QJsonObject{{QStringLiteral("fingerprint"), fingerprintOf(server)},
                       {QStringLiteral("serverName"), serverNameOf(server)}};
}

// A placement key ("sessionPlacement", "seqPlacement"): left out when empty
// or "None".
void addPlacement(QJsonObject &target, const QString &key, const QString &stored)
{
    // The test for "None" ignores case, so "none" is left out as well. Other words are
    // lower-cased, which turns a stored "Header" into "header".
    if (!stored.isEmpty() && !equalsIgnoringCase(stored, QStringLiteral("None")))
        target.insert(key, stored.toLower());
}

void addIfNonEmpty(QJsonObject &target, const QString &key, const QString &stored)
{
    if (!stored.isEmpty())
        target.insert(key, stored);
}

QJsonObject xmuxSettings(const XrayXmuxConfig &xmux)
{
    QJsonObject object;
    XrayConfigurator::addRange(object, QStringLiteral("maxConcurrency"), xmux.maxConcurrencyMin,
                               xmux.maxConcurrencyMax);
    XrayConfigurator::addRange(object, QStringLiteral("maxConnections"), xmux.maxConnectionsMin,
                               xmux.maxConnectionsMax);
    XrayConfigurator::addRange(object, QStringLiteral("cMaxReuseTimes"), xmux.cMaxReuseTimesMin,
                               xmux.cMaxReuseTimesMax);
    XrayConfigurator::addRange(object, QStringLiteral("hMaxRequestTimes"), xmux.hMaxRequestTimesMin,
                               xmux.hMaxRequestTimesMax);
    XrayConfigurator::addRange(object, QStringLiteral("hMaxReusableSecs"), xmux.hMaxReusableSecsMin,
                               xmux.hMaxReusableSecsMax);
    if (!xmux.hKeepAlivePeriod.isEmpty())
        object.insert(QStringLiteral("hKeepAlivePeriod"), toInt64(xmux.hKeepAlivePeriod));
    return object;
}

// Translates the stored texts of the xhttp transport into the core's JSON. Some fields are written
// every time, with a default where unset (host, mode, uplinkHTTPMethod); others are left out when
// unset (path, the keys, the sc ranges); the padding details and xmux depend on their own switch.
QJsonObject xhttpSettings(const XrayXhttpConfig &xhttp)
{
    QJsonObject object;
    const QString host = orDefault(xhttp.host, defaultSite());
    object.insert(QStringLiteral("host"), host);
    addIfNonEmpty(object, QStringLiteral("path"), xhttp.path);
    object.insert(QStringLiteral("mode"), XrayConfigurator::xhttpModeValue(xhttp.mode));
    if (equalsIgnoringCase(xhttp.headersTemplate, QStringLiteral("HTTP")))
        object.insert(QStringLiteral("headers"), QJsonObject{{QStringLiteral("Host"), host}});
    object.insert(QStringLiteral("uplinkHTTPMethod"), orDefault(xhttp.uplinkMethod.toUpper(), QStringLiteral("POST")));
    object.insert(QStringLiteral("noGRPCHeader"), xhttp.disableGrpc);
    object.insert(QStringLiteral("noSSEHeader"), xhttp.disableSse);
    addPlacement(object, QStringLiteral("sessionPlacement"), xhttp.sessionPlacement);
    addPlacement(object, QStringLiteral("seqPlacement"), xhttp.seqPlacement);
    addIfNonEmpty(object, QStringLiteral("sessionKey"), xhttp.sessionKey);
    addIfNonEmpty(object, QStringLiteral("seqKey"), xhttp.seqKey);
    object.insert(QStringLiteral("uplinkDataPlacement"),
                  XrayConfigurator::uplinkDataPlacementValue(xhttp.uplinkDataPlacement));
    addIfNonEmpty(object, QStringLiteral("uplinkDataKey"), xhttp.uplinkDataKey);

    // Unset and "0" are treated alike and write no key. Other text becomes a range with equal
    // bounds: "4096" gives from 4096 to 4096.
    const QString chunk = orDefault(xhttp.uplinkChunkSize, QStringLiteral("0"));
    if (chunk != QLatin1String("0")) {
        const int size = toInt(chunk);
        object.insert(QStringLiteral("uplinkChunkSize"), range(size, size));
    }
    if (!xhttp.scMaxBufferedPosts.isEmpty())
        object.insert(QStringLiteral("scMaxBufferedPosts"), toInt64(xhttp.scMaxBufferedPosts));
    // With both bounds empty the key is absent. With one set, the default fills the other: a
    // maximum of "50" alone gives from 1 to 50 here.
    XrayConfigurator::addRangeWithDefaults(object, QStringLiteral("scMaxEachPostBytes"), xhttp.scMaxEachPostBytesMin,
                                           xhttp.scMaxEachPostBytesMax, QStringLiteral("1"), QStringLiteral("100"));
    XrayConfigurator::addRangeWithDefaults(object, QStringLiteral("scMinPostsIntervalMs"),
                                           xhttp.scMinPostsIntervalMsMin, xhttp.scMinPostsIntervalMsMax,
                                           QStringLiteral("100"), QStringLiteral("800"));
    XrayConfigurator::addRangeWithDefaults(object, QStringLiteral("scStreamUpServerSecs"),
                                           xhttp.scStreamUpServerSecsMin, xhttp.scStreamUpServerSecsMax,
                                           QStringLiteral("1"), QStringLiteral("100"));

    const XrayXPaddingConfig &padding = xhttp.xPadding;
    object.insert(QStringLiteral("xPaddingObfsMode"), padding.obfsMode);
    if (padding.obfsMode) {
        if (!padding.bytesMin.isEmpty() || !padding.bytesMax.isEmpty()) {
            // 1 and 256 stand in for a missing bound, and qMax keeps the range from running
            // backwards: a minimum of "300" with no maximum would give 300 to 256 and becomes 300
            // to 300, while "100" alone gives 100 to 256.
            const int from = padding.bytesMin.isEmpty() ? 1 : toInt(padding.bytesMin);
            const int to = padding.bytesMax.isEmpty() ? 256 : toInt(padding.bytesMax);
            object.insert(QStringLiteral("xPaddingBytes"), range(from, qMax(from, to)));
        }
        object.insert(QStringLiteral("xPaddingKey"), orDefault(padding.key, QStringLiteral("x_padding")));
        object.insert(QStringLiteral("xPaddingHeader"), orDefault(padding.header, QStringLiteral("X-Padding")));
        object.insert(QStringLiteral("xPaddingPlacement"),
                      XrayConfigurator::xPaddingPlacementValue(orDefault(padding.placement, QStringLiteral("Cookie"))));
        object.insert(QStringLiteral("xPaddingMethod"),
                      XrayConfigurator::xPaddingMethodValue(orDefault(padding.method, QStringLiteral("Repeat-x"))));
    }

    // An enabled section in which no value is set is left out, so the core does not get an empty
    // xmux object.
    if (xhttp.xmux.enabled) {
        const QJsonObject xmux = xmuxSettings(xhttp.xmux);
        if (!xmux.isEmpty())
            object.insert(QStringLiteral("xmux"), xmux);
    }
    return object;
}

// Unlike most xhttp fields, each number is written even when unset, with its fallback. The
// fallback is for empty text: a stored "0" stays 0, and text that does not parse also becomes 0.
QJsonObject kcpSettings(const XrayMkcpConfig &mkcp)
{
    const auto number = [](const QString &text, int fallback) { return text.isEmpty() ? fallback : toInt(text); };
    return QJsonObject{
        {QStringLiteral("tti"), number(mkcp.tti, 50)},
        {QStringLiteral("uplinkCapacity"), number(mkcp.uplinkCapacity, 5)},
        {QStringLiteral("downlinkCapacity"), number(mkcp.downlinkCapacity, 20)},
        {QStringLiteral("readBufferSize"), number(mkcp.readBufferSize, 2)},
        {QStringLiteral("writeBufferSize"), number(mkcp.writeBufferSize, 2)},
        {QStringLiteral("congestion"), mkcp.congestion},
    };
}

QString compactText(const QJsonObject &object)
{
    return QString::fromUtf8(QJsonDocument(object).toJson(QJsonDocument::Compact));
}

} // namespace

// Blanks around the value are dropped first, so " Packet-up " gives "packet-up" and a field of
// blanks alone counts as unset. An unknown mode is not rejected here but passed on in lower case.
QString XrayConfigurator::xhttpModeValue(const QString &stored)
{
    const QString value = stored.trimmed();
    if (value.isEmpty())
        return QStringLiteral("auto");
    // "Auto", "Packet-up", "Stream-up" and "Stream-one" are their own lower
    // case, like any other value.
    return value.toLower();
}

QString XrayConfigurator::uplinkDataPlacementValue(const QString &stored)
{
    if (stored.isEmpty())
        return QStringLiteral("body");
    if (equalsIgnoringCase(stored, QStringLiteral("Query")))
        return QStringLiteral("header");
    // This value is compared and passed on without trimming.
    return stored.toLower();
}

QString XrayConfigurator::xPaddingPlacementValue(const QString &stored)
{
    const QString value = stored.trimmed();
    if (value.isEmpty())
        return QStringLiteral("cookie");
    // These spellings all end in one mixed-case value, so they must be caught before the
    // lower-casing below, which would turn "queryInHeader" into "queryinheader".
    if (equalsIgnoringCase(value, QStringLiteral("Body")) || value.contains(QStringLiteral("queryInHeader"), Qt::CaseInsensitive)
        || equalsIgnoringCase(value, QStringLiteral("Query in header")))
        return QStringLiteral("queryInHeader");
    return value.toLower();
}

QString XrayConfigurator::xPaddingMethodValue(const QString &stored)
{
    const QString value = stored.trimmed();
    if (value.isEmpty() || equalsIgnoringCase(value, QStringLiteral("Random"))
        || equalsIgnoringCase(value, QStringLiteral("Zero")))
        return QStringLiteral("repeat-x");
    return value.toLower();
}

// A range with one bound set is still written, and the empty bound counts as 0: "" and "16" give
// from 0 to 16. With both empty the target is not touched.
void XrayConfigurator::addRange(QJsonObject &target, const QString &key, const QString &minText,
                                const QString &maxText)
{
    if (minText.isEmpty() && maxText.isEmpty())
        return;
    target.insert(key, range(toInt(minText), toInt(maxText)));
}

// Differs from addRange in the half-set case, where the missing bound takes its default instead of
// 0. The defaults do not make an unset range appear: with both texts empty nothing is written.
void XrayConfigurator::addRangeWithDefaults(QJsonObject &target, const QString &key, const QString &minText,
                                            const QString &maxText, const QString &defaultMin,
                                            const QString &defaultMax)
{
    if (minText.isEmpty() && maxText.isEmpty())
        return;
    target.insert(key, range(toInt(orDefault(minText, defaultMin)), toInt(orDefault(maxText, defaultMax))));
}

// Both ends start from this object: buildClientProtocolConfig and buildServerStreamSettings each
// add what their side needs for REALITY. Transport and security are matched exactly, case
// included, and a transport other than "xhttp" and "mkcp" becomes plain tcp without a section of
// its own.
QJsonObject XrayConfigurator::buildStreamSettings(const XrayServerConfig &serverConfig)
{
    QJsonObject stream;
    const QString &transport = serverConfig.transport;
    const QString &security = serverConfig.security;
    if (transport == QLatin1String("xhttp"))
        stream.insert(QStringLiteral("network"), QStringLiteral("xhttp"));
    else if (transport == QLatin1String("mkcp"))
        stream.insert(QStringLiteral("network"), QStringLiteral("kcp"));
    else
        stream.insert(QStringLiteral("network"), QStringLiteral("tcp"));
    stream.insert(QStringLiteral("security"), security);

    if (security == QLatin1String("tls"))
        stream.insert(QStringLiteral("tlsSettings"), tlsSettings(serverConfig));
    else if (security == QLatin1String("reality"))
        stream.insert(QStringLiteral("realitySettings"), realitySettings(serverConfig));

    if (transport == QLatin1String("xhttp"))
        stream.insert(QStringLiteral("xhttpSettings"), xhttpSettings(serverConfig.xhttp));
    else if (transport == QLatin1String("mkcp"))
        stream.insert(QStringLiteral("kcpSettings"), kcpSettings(serverConfig.mkcp));
    return stream;
}

// Builds the whole client document from values already at hand, without contacting the server.
// createConfig calls it after applyServerSettings has added clientId there. The two REALITY values
// are used for that security alone and may be empty otherwise.
XrayProtocolConfig XrayConfigurator::buildClientProtocolConfig(const QString &hostName,
                                                               const XrayServerConfig &serverConfig,
                                                               const QString &clientId,
                                                               const QString &realityPublicKey,
                                                               const QString &realityShortId)
{
    QJsonObject user{{QStringLiteral("id"), clientId}, {QStringLiteral("encryption"), QStringLiteral("none")}};
    // The flow has to agree with the one applyServerSettings stores for this client; both come
    // from the same record, and an empty flow leaves the key out on both sides.
    if (!serverConfig.flow.isEmpty())
        user.insert(QStringLiteral("flow"), serverConfig.flow);

    const int port = serverConfig.port.isEmpty() ? 443 : toInt(serverConfig.port);
    const QJsonObject server{{QStringLiteral("address"), hostName},
                             {QStringLiteral("port"), port},
                             {QStringLiteral("users"), QJsonArray{user}}};

    QJsonObject stream = buildStreamSettings(serverConfig);
    if (serverConfig.security == QLatin1String("reality")) {
        QJsonObject reality = stream.value(QStringLiteral("realitySettings")).toObject();
        reality.insert(QStringLiteral("publicKey"), realityPublicKey);
        reality.insert(QStringLiteral("shortId"), realityShortId);
        reality.insert(QStringLiteral("spiderX"), QString());
        stream.insert(QStringLiteral("realitySettings"), reality);
    }

    const QJsonObject outbound{{QStringLiteral("protocol"), QStringLiteral("vless")},
                               {QStringLiteral("settings"), QJsonObject{{QStringLiteral("vnext"), QJsonArray{server}}}},
                               {QStringLiteral("streamSettings"), stream}};
    const QJsonObject inbound{{QStringLiteral("listen"), QStringLiteral("127.0.0.1")},
                              {QStringLiteral("port"), kLocalSocksPort},
                              {QStringLiteral("protocol"), QStringLiteral("socks")},
                              {QStringLiteral("settings"), QJsonObject{{QStringLiteral("udp"), true}}}};
    const QJsonObject root{{QStringLiteral("log"), QJsonObject{{QStringLiteral("loglevel"), QStringLiteral("error")}}},
                           {QStringLiteral("inbounds"), QJsonArray{inbound}},
                           {QStringLiteral("outbounds"), QJsonArray{outbound}}};

    XrayProtocolConfig record;
    record.serverConfig = serverConfig;
    XrayClientConfig client;
    client.config = compactText(root);
    client.localPort = kLocalSocksPort;
    client.clientId = clientId;
    record.clientConfig = client;
    return record;
}

// Changes the configuration first as text, then as JSON. A second run on its own result adds no
// second DNS part, because the "dns-out" tag left by the first run is found.
void XrayConfigurator::adaptLocalClientConfig(ProtocolConfig &protocolConfig)
{
    const QString original = clientConfigText(protocolConfig);
    if (original.isEmpty())
        return;
    QString text = original;
    // The core takes a fingerprint name such as "chrome", not a user agent prefix. The replacement
    // runs over the raw text, so it also reaches a configuration that is not a JSON object.
    if (text.contains(QStringLiteral("Mozilla/5.0"), Qt::CaseInsensitive))
        text.replace(QStringLiteral("Mozilla/5.0"), QStringLiteral("chrome"), Qt::CaseInsensitive);
    // The legacy inbound address is replaced where it stands as a value of
    // its own, never inside another text (a server at 110.33.0.25 stays).
    const QJsonDocument document = QJsonDocument::fromJson(text.toUtf8());
    if (document.isObject()) {
        QJsonObject root = document.object();
        const bool addressReplaced = replaceLegacyInboundAddress(root);
        // The search covers the whole text, not just the tags: wherever "dns-out" occurs, the
        // configuration counts as having its DNS part already.
        if (!text.contains(QStringLiteral("dns-out"), Qt::CaseSensitive)) {
            addLocalDnsAndRouting(root);
            text = compactText(root);
        } else if (addressReplaced) {
            text = compactText(root);
        }
    }
    if (text != original)
        setClientConfigText(protocolConfig, text);
}

// Makes the local core answer DNS itself: names get addresses from a fake pool, sniffing on the
// socks inbounds turns such an address back into its name, and port 53 is routed to a DNS
// outbound. The parts depend on each other, so they are added together or, when a dns outbound
// exists already, not at all.
void XrayConfigurator::addLocalDnsAndRouting(QJsonObject &clientJson)
{
    QJsonArray outbounds = clientJson.value(QStringLiteral("outbounds")).toArray();
    for (const QJsonValue &outbound : std::as_const(outbounds)) {
        if (outbound.toObject().value(QStringLiteral("protocol")).toString() == QLatin1String("dns"))
            return;
    }

    // The pool lies in a range reserved for benchmark tests, so it does not collide with public
    // hosts. A /15 holds 131072 addresses, so 65535 entries fit.
    clientJson.insert(QStringLiteral("fakedns"),
                      QJsonArray{QJsonObject{{QStringLiteral("ipPool"), QStringLiteral("198.18.0.0/15")},
                                             {QStringLiteral("poolSize"), 65535}}});
    clientJson.insert(QStringLiteral("dns"), QJsonObject{{QStringLiteral("queryStrategy"), QStringLiteral("UseIPv4")},
                                                         {QStringLiteral("servers"), QJsonArray{QStringLiteral("fakedns")}}});

    QJsonArray inbounds = clientJson.value(QStringLiteral("inbounds")).toArray();
    for (qsizetype i = 0; i < inbounds.size(); ++i) {
        QJsonObject inbound = inbounds.at(i).toObject();
        if (!equalsIgnoringCase(inbound.value(QStringLiteral("protocol")).toString(), QStringLiteral("socks")))
            continue;
        // The "fakedns" entry maps a pool address back to the name it was given out for; without
        // it a connection would leave with an address that leads nowhere. The other entries read
        // the name from the traffic itself, which needs metadataOnly off, and with routeOnly off
        // the name found replaces the destination.
        inbound.insert(QStringLiteral("sniffing"),
                       QJsonObject{{QStringLiteral("enabled"), true},
                                   {QStringLiteral("destOverride"),
                                    QJsonArray{QStringLiteral("fakedns"), QStringLiteral("tls"), QStringLiteral("http"),
                                               QStringLiteral("quic")}},
                                   {QStringLiteral("metadataOnly"), false},
                                   {QStringLiteral("routeOnly"), false}});
        QJsonObject settings = inbound.value(QStringLiteral("settings")).toObject();
        settings.insert(QStringLiteral("udp"), true);
        inbound.insert(QStringLiteral("settings"), settings);
        inbounds[i] = inbound;
    }
    clientJson.insert(QStringLiteral("inbounds"), inbounds);

    if (!outbounds.isEmpty()) {
        // The core sends traffic that matches no rule to the first outbound, so this one is
        // treated as the proxy.
        QJsonObject first = outbounds.at(0).toObject();
        // A tag that is there already stays, since existing routing rules may refer to it.
        if (!first.contains(QStringLiteral("tag")))
            first.insert(QStringLiteral("tag"), QStringLiteral("proxy"));

        QJsonObject stream = first.value(QStringLiteral("streamSettings")).toObject();
        QJsonObject sockopt = stream.value(QStringLiteral("sockopt")).toObject();
        sockopt.insert(QStringLiteral("tcpMaxSeg"), 1340);
        stream.insert(QStringLiteral("sockopt"), sockopt);
        first.insert(QStringLiteral("streamSettings"), stream);

        // Only an outbound that has servers under "vnext" (VLESS, VMess) is
        // touched there: the core reads no "vnext" of Trojan, Shadowsocks or
        // freedom, and the client writes none it would not read.
        QJsonObject settings = first.value(QStringLiteral("settings")).toObject();
        if (settings.contains(QStringLiteral("vnext"))) {
            QJsonArray vnext = settings.value(QStringLiteral("vnext")).toArray();
            for (qsizetype i = 0; i < vnext.size(); ++i) {
                // Values read from a QJsonArray or QJsonObject are copies here. The change to a
                // user therefore has to be carried back level by level, through users, server,
                // vnext and settings to the outbound; a missed step would lose it without an
                // error.
                QJsonObject server = vnext.at(i).toObject();
                QJsonArray users = server.value(QStringLiteral("users")).toArray();
                for (qsizetype j = 0; j < users.size(); ++j) {
                    QJsonObject user = users.at(j).toObject();
                    user.remove(QStringLiteral("flow"));
                    users[j] = user;
                }
                server.insert(QStringLiteral("users"), users);
                vnext[i] = server;
            }
            settings.insert(QStringLiteral("vnext"), vnext);
            first.insert(QStringLiteral("settings"), settings);
        }

        first.insert(QStringLiteral("mux"),
                     QJsonObject{{QStringLiteral("enabled"), true}, {QStringLiteral("concurrency"), 8}});
        outbounds[0] = first;
    }
    // Appended and not put in front, because the first place makes an outbound the default, and
    // unmatched traffic would then go to the DNS handler.
    outbounds.append(QJsonObject{{QStringLiteral("protocol"), QStringLiteral("dns")},
                                 {QStringLiteral("tag"), QStringLiteral("dns-out")}});
    clientJson.insert(QStringLiteral("outbounds"), outbounds);

    QJsonObject routing = clientJson.value(QStringLiteral("routing")).toObject();
    QJsonArray rules = routing.value(QStringLiteral("rules")).toArray();
    // Rules are tried in order and the first match wins, so this one goes in front; behind a
    // broader rule it would not see the queries to port 53. The existing rules are kept after it.
    rules.prepend(QJsonObject{{QStringLiteral("type"), QStringLiteral("field")},
                              {QStringLiteral("port"), 53},
                              {QStringLiteral("outboundTag"), QStringLiteral("dns-out")}});
    routing.insert(QStringLiteral("rules"), rules);
    clientJson.insert(QStringLiteral("routing"), routing);
}
