/*
 * Maps the JSON server config of an Xray container onto the server part of the Xray record.
 * extractConfigFromContainer fetches the bytes and applyServerConfig does the rest: it checks the
 * document's structure, copies the current record, fills the copy and stores it back in one
 * assignment. Transport and security are settled first, because they decide whether readSecurity,
 * readXhttp and readKcp have anything to read. The small helpers at the top define what a missing
 * or mistyped JSON value turns into.
 */
#include "server/installers/xrayinstaller.h"

#include "core/logging/logger.h"
#include "server/ssh/sshsession.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonParseError>

using namespace tessaro;

namespace {

const Logger logger(QStringLiteral("XrayInstaller"));

const QLatin1String kServerConfigPath("/opt/tessaro/xray/server.json");

// The string value of a key; empty when missing or not a string.
QString text(const QJsonObject &object, QLatin1String key)
{
    return object.value(key).toString();
}

// The decimal text of a key's value read as an integer; "0" when missing or
// not a number.
QString integerText(const QJsonObject &object, QLatin1String key)
{
    // toInt() also gives 0 for a fraction or a number outside the int range, so 1.5 becomes "0".
    // Callers that want to keep an earlier value must test for the key first.
    return QString::number(object.value(key).toInt());
}

QString integer64Text(const QJsonObject &object, QLatin1String key)
{
    // The 64-bit form of integerText: 3000000000 keeps its digits here, where toInt() would give
    // 0.
    return QString::number(object.value(key).toInteger());
}

// A key's value read as a bool; true when missing or not a bool.
bool flag(const QJsonObject &object, QLatin1String key)
{
    return object.value(key).toBool(true);
}

QString transportFromNetwork(const QString &network)
{
    // The names returned here are the ones applyServerConfig compares with later. Everything
    // except "xhttp" and "kcp" counts as raw, including "tcp" and an empty text.
    if (network == QLatin1String("xhttp"))
        return QStringLiteral("xhttp");
    if (network == QLatin1String("kcp"))
        return QStringLiteral("mkcp");
    return QStringLiteral("raw");
}

QString xhttpModeFromServer(const QString &mode, const QString &current)
{
    // A missing mode arrives as an empty text and means the same as "auto". A mode that matches
    // none of the tests leaves the current setting in place.
    if (mode.isEmpty() || mode == QLatin1String("auto"))
        return QStringLiteral("Auto");
    if (mode == QLatin1String("packet-up"))
        return QStringLiteral("Packet-up");
    if (mode == QLatin1String("stream-up"))
        return QStringLiteral("Stream-up");
    if (mode == QLatin1String("stream-one"))
        return QStringLiteral("Stream-one");
    return current;
}

// The first text, or the second when the first is empty.
QString firstNonEmpty(const QString &first, const QString &second)
{
    return first.isEmpty() ? second : first;
}

void readSecurity(const QJsonObject &stream, XrayServerConfig &record)
{
    // Only "reality" and "tls" are handled; with another security value, sni, site, fingerprint
    // and alpn stay as they were.
    if (record.security == QLatin1String("reality")) {
        const QJsonObject reality = stream.value(QLatin1String("realitySettings")).toObject();
        // The list takes precedence over the single name, and only its first entry is used. at(0)
        // on an empty array gives an undefined value, so an empty list empties both sni and site.
        if (reality.contains(QLatin1String("serverNames"))) {
            const QString name = reality.value(QLatin1String("serverNames")).toArray().at(0).toString();
            record.sni = name;
            record.site = name;
        } else if (reality.contains(QLatin1String("serverName"))) {
            const QString name = text(reality, QLatin1String("serverName"));
            record.sni = name;
            record.site = name;
        }
        // A missing fingerprint is read as an empty text, which normalizeFingerprint turns into
        // "chrome".
        record.fingerprint = xrayinstaller::normalizeFingerprint(text(reality, QLatin1String("fingerprint")));
    } else if (record.security == QLatin1String("tls")) {
        const QJsonObject tls = stream.value(QLatin1String("tlsSettings")).toObject();
        // Unlike the reality branch, this one does not write site.
        record.sni = text(tls, QLatin1String("serverName"));
        record.fingerprint = xrayinstaller::normalizeFingerprint(text(tls, QLatin1String("fingerprint")));
        // The list is stored as one text: "h2" and "http/1.1" become "h2,http/1.1". A missing list
        // gives an empty text.
        QStringList alpn;
        for (const QJsonValue &item : tls.value(QLatin1String("alpn")).toArray())
            alpn.append(item.toString());
        record.alpn = alpn.join(u',');
    }
}

void readXhttp(const QJsonObject &xs, XrayServerConfig &record)
{
    // A reference into record, so the writes below land in the copy that applyServerConfig stores
    // at the end.
    XrayXhttpConfig &h = record.xhttp;
    h.mode = xhttpModeFromServer(text(xs, QLatin1String("mode")), h.mode);
    // Plain texts are assigned without testing for the key, so a missing host or path empties its
    // field.
    h.host = text(xs, QLatin1String("host"));
    h.path = text(xs, QLatin1String("path"));
    // Only the presence of headers is noted; their names and values are not kept. Missing or empty
    // headers leave the template as it was.
    if (!xs.value(QLatin1String("headers")).toObject().isEmpty())
        h.headersTemplate = QStringLiteral("HTTP");
    // The choice depends on the key being there, not on its text: an empty "uplinkHTTPMethod"
    // still wins over "method".
    h.uplinkMethod = xs.contains(QLatin1String("uplinkHTTPMethod")) ? text(xs, QLatin1String("uplinkHTTPMethod"))
                                                                     : text(xs, QLatin1String("method"));
    // Both flags become true when the server gives no value, whatever the record held before.
    h.disableGrpc = flag(xs, QLatin1String("noGRPCHeader"));
    h.disableSse = flag(xs, QLatin1String("noSSEHeader"));
    // Each placement may come under a plain or an "sc" key, and the plain one wins unless it is
    // empty. With neither present, the empty text gives "Path" for the session and sequence
    // placements and "Body" for the uplink data.
    h.sessionPlacement = xrayinstaller::placementFromServer(
        firstNonEmpty(text(xs, QLatin1String("sessionPlacement")), text(xs, QLatin1String("scSessionPlacement"))));
    h.seqPlacement = xrayinstaller::placementFromServer(
        firstNonEmpty(text(xs, QLatin1String("seqPlacement")), text(xs, QLatin1String("scSeqPlacement"))));
    h.uplinkDataPlacement = xrayinstaller::uplinkDataPlacementFromServer(firstNonEmpty(
        text(xs, QLatin1String("uplinkDataPlacement")), text(xs, QLatin1String("scUplinkDataPlacement"))));
    h.sessionKey = text(xs, QLatin1String("sessionKey"));
    h.seqKey = text(xs, QLatin1String("seqKey"));
    h.uplinkDataKey = text(xs, QLatin1String("uplinkDataKey"));

    // This key holds a range, of which only "from" is kept: from 4096 to 8192 is stored as "4096".
    // If it is present but not an object, the field stays and the alternative key is not looked
    // at.
    if (xs.contains(QLatin1String("uplinkChunkSize"))) {
        const QJsonObject chunk = xs.value(QLatin1String("uplinkChunkSize")).toObject();
        if (!chunk.isEmpty())
            h.uplinkChunkSize = integerText(chunk, QLatin1String("from"));
    } else if (xs.contains(QLatin1String("xhttpUplinkChunkSize"))) {
        h.uplinkChunkSize = integerText(xs, QLatin1String("xhttpUplinkChunkSize"));
    }
    if (xs.contains(QLatin1String("scMaxBufferedPosts")))
        h.scMaxBufferedPosts = integer64Text(xs, QLatin1String("scMaxBufferedPosts"));
    // readRange leaves both limits alone when the key is missing or is not an object.
    xrayinstaller::readRange(xs, QStringLiteral("scMaxEachPostBytes"), h.scMaxEachPostBytesMin,
                             h.scMaxEachPostBytesMax);
    xrayinstaller::readRange(xs, QStringLiteral("scMinPostsIntervalMs"), h.scMinPostsIntervalMsMin,
                             h.scMinPostsIntervalMsMax);
    xrayinstaller::readRange(xs, QStringLiteral("scStreamUpServerSecs"), h.scStreamUpServerSecsMin,
                             h.scStreamUpServerSecsMax);

    // The padding keys can sit directly in the xhttp settings or in a nested "xPadding" object.
    // One of these three keys is enough to choose the flat form, and the nested object is then
    // ignored. With neither form, the padding settings stay unchanged.
    if (xs.contains(QLatin1String("xPaddingObfsMode")) || xs.contains(QLatin1String("xPaddingKey")) ||
        !xs.value(QLatin1String("xPaddingBytes")).toObject().isEmpty()) {
        xrayinstaller::readXPadding(xs, record);
    } else {
        const QJsonObject nested = xs.value(QLatin1String("xPadding")).toObject();
        if (!nested.isEmpty()) {
            xrayinstaller::readXPadding(nested, record);
            // A nested object without an explicit mode counts as switched on. This must follow
            // readXPadding, which leaves obfsMode alone when the key is missing.
            if (!nested.contains(QLatin1String("xPaddingObfsMode")))
                h.xPadding.obfsMode = true;
        }
    }

    if (xs.contains(QLatin1String("xmux"))) {
        const QJsonObject xmux = xs.value(QLatin1String("xmux")).toObject();
        XrayXmuxConfig &m = h.xmux;
        // The key alone switches xmux on, even with an empty object. Without the key, enabled
        // keeps its earlier value.
        m.enabled = true;
        xrayinstaller::readRange(xmux, QStringLiteral("maxConcurrency"), m.maxConcurrencyMin, m.maxConcurrencyMax);
        xrayinstaller::readRange(xmux, QStringLiteral("maxConnections"), m.maxConnectionsMin, m.maxConnectionsMax);
        xrayinstaller::readRange(xmux, QStringLiteral("cMaxReuseTimes"), m.cMaxReuseTimesMin, m.cMaxReuseTimesMax);
        xrayinstaller::readRange(xmux, QStringLiteral("hMaxRequestTimes"), m.hMaxRequestTimesMin,
                                 m.hMaxRequestTimesMax);
        xrayinstaller::readRange(xmux, QStringLiteral("hMaxReusableSecs"), m.hMaxReusableSecsMin,
                                 m.hMaxReusableSecsMax);
        if (xmux.contains(QLatin1String("hKeepAlivePeriod")))
            m.hKeepAlivePeriod = integer64Text(xmux, QLatin1String("hKeepAlivePeriod"));
    }
}

void readKcp(const QJsonObject &kcp, XrayMkcpConfig &mkcp)
{
    // Pairs each JSON key with the member it fills, so another integer setting needs just one more
    // row.
    const struct
    {
        const char *key;
        QString XrayMkcpConfig::*field;
    } fields[] = {
        {"tti", &XrayMkcpConfig::tti},
        {"uplinkCapacity", &XrayMkcpConfig::uplinkCapacity},
        {"downlinkCapacity", &XrayMkcpConfig::downlinkCapacity},
        {"readBufferSize", &XrayMkcpConfig::readBufferSize},
        {"writeBufferSize", &XrayMkcpConfig::writeBufferSize},
    };
    for (const auto &[key, field] : fields) {
        const QLatin1String name(key);
        // A missing key must be skipped, since integerText would overwrite the field with "0".
        if (kcp.contains(name))
            mkcp.*field = integerText(kcp, name);
    }
    // Not guarded like the integers above: without the key, congestion becomes true, even if the
    // whole "kcpSettings" object is missing.
    mkcp.congestion = flag(kcp, QLatin1String("congestion"));
}

// Logs the reason and returns the error in one expression, so each failed check can leave with a
// single return.
ErrorCode fail(const char *line)
{
    logger.error() << line;
    return ErrorCode::InternalError;
}

} // namespace

namespace tessaro::xrayinstaller {

QString placementFromServer(const QString &value)
{
    if (value.isEmpty() || value == QLatin1String("path"))
        return QStringLiteral("Path");
    if (value == QLatin1String("cookie"))
        return QStringLiteral("Cookie");
    if (value == QLatin1String("header"))
        return QStringLiteral("Header");
    if (value == QLatin1String("query"))
        return QStringLiteral("Query");
    return value;
}

QString uplinkDataPlacementFromServer(const QString &value)
{
    // Differs from placementFromServer in its default, "Body", and in accepting "auto"; "path" and
    // "query" have no mapping here and pass through.
    if (value.isEmpty() || value == QLatin1String("body"))
        return QStringLiteral("Body");
    if (value == QLatin1String("auto"))
        return QStringLiteral("Auto");
    if (value == QLatin1String("header"))
        return QStringLiteral("Header");
    if (value == QLatin1String("cookie"))
        return QStringLiteral("Cookie");
    return value;
}

QString normalizeFingerprint(const QString &value)
{
    if (value.isEmpty() || value.contains(QLatin1String("Mozilla/5.0"), Qt::CaseInsensitive))
        return QStringLiteral("chrome");
    return value;
}

void readRange(const QJsonObject &source, const QString &key, QString &minimum, QString &maximum)
{
    // toObject() gives an empty object for a missing key or a value of another type, so a plain
    // number does not change the limits.
    const QJsonObject range = source.value(key).toObject();
    if (range.isEmpty())
        return;
    // Once the object has content both limits are written: with only "from" 100 given, they become
    // "100" and "0".
    minimum = integerText(range, QLatin1String("from"));
    maximum = integerText(range, QLatin1String("to"));
}

void readXPadding(const QJsonObject &source, XrayServerConfig &record)
{
    XrayXPaddingConfig &p = record.xhttp.xPadding;
    if (source.contains(QLatin1String("xPaddingObfsMode")))
        p.obfsMode = flag(source, QLatin1String("xPaddingObfsMode"));
    // The four texts are replaced even when their keys are missing; only the mode above and the
    // byte range below can keep earlier values.
    p.key = text(source, QLatin1String("xPaddingKey"));
    p.header = text(source, QLatin1String("xPaddingHeader"));
    p.placement = text(source, QLatin1String("xPaddingPlacement"));
    p.method = text(source, QLatin1String("xPaddingMethod"));
    readRange(source, QStringLiteral("xPaddingBytes"), p.bytesMin, p.bytesMax);

    // The lower-case copy serves the comparison only. "queryInHeader" becomes "Query in header",
    // while an unknown placement keeps the server's spelling.
    const QString placement = p.placement.toLower();
    if (placement == QLatin1String("cookie"))
        p.placement = QStringLiteral("Cookie");
    else if (placement == QLatin1String("header"))
        p.placement = QStringLiteral("Header");
    else if (placement == QLatin1String("query"))
        p.placement = QStringLiteral("Query");
    else if (placement == QLatin1String("queryinheader"))
        p.placement = QStringLiteral("Query in header");

    // Handled like the placement, so "REPEAT-X" becomes "Repeat-x" and an unknown method stays as
    // it was read.
    const QString method = p.method.toLower();
    if (method == QLatin1String("repeat-x"))
        p.method = QStringLiteral("Repeat-x");
    else if (method == QLatin1String("tokenish"))
        p.method = QStringLiteral("Tokenish");
}

} // namespace tessaro::xrayinstaller

ErrorCode XrayInstaller::extractConfigFromContainer(DockerContainer container, const ServerCredentials &credentials,
                                                    SshSession *session, ContainerConfig &config)
{
    // Stands in when the caller passes no session, and lives until this call returns.
    SshSession ownSession;
    SshSession &ssh = session ? *session : ownSession;
    ErrorCode error = ErrorCode::NoError;
    const QByteArray data = ssh.getTextFileFromContainer(container, credentials, kServerConfigPath, error);
    if (error != ErrorCode::NoError)
        return error;
    return applyServerConfig(data, config);
}

ErrorCode XrayInstaller::applyServerConfig(const QByteArray &serverJson, ContainerConfig &config)
{
    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(serverJson, &parseError);
    // Valid JSON whose top level is an array is refused too, since the lookups below need an
    // object.
    if (parseError.error != QJsonParseError::NoError || !document.isObject())
        return fail("Failed to parse server config JSON");
    const QJsonObject server = document.object();
    if (!server.contains(QLatin1String("inbounds")))
        return fail("Server config missing 'inbounds' field");
    // A value that is not an array turns into an empty one, so it ends in the error below.
    const QJsonArray inbounds = server.value(QLatin1String("inbounds")).toArray();
    if (inbounds.isEmpty())
        return fail("Server config has empty 'inbounds' array");
    // Later inbounds are ignored. An entry that is not an object becomes an empty one and fails
    // the next check.
    const QJsonObject inbound = inbounds.at(0).toObject();
    if (!inbound.contains(QLatin1String("streamSettings")))
        return fail("Inbound missing 'streamSettings' field");
    XrayProtocolConfig *xray = config.getXrayProtocolConfig();
    if (!xray)
        return fail("No XrayProtocolConfig in ContainerConfig");

    // Every check passed: from here on fields are written.
    XrayServerConfig record = xray->serverConfig;
    const QJsonObject stream = inbound.value(QLatin1String("streamSettings")).toObject();

    if (inbound.contains(QLatin1String("port")))
        record.port = integerText(inbound, QLatin1String("port"));
    // A missing network means "tcp", which maps to "raw".
    const QString network = stream.contains(QLatin1String("network")) ? text(stream, QLatin1String("network"))
                                                                       : QStringLiteral("tcp");
    record.transport = transportFromNetwork(network);
    // Must be set before readSecurity, which branches on record.security.
    record.security = stream.contains(QLatin1String("security")) ? text(stream, QLatin1String("security"))
                                                                  : QStringLiteral("reality");
    readSecurity(stream, record);

    if (inbound.contains(QLatin1String("settings"))) {
        // The flow comes from the first client alone. Without clients it is kept, but a first
        // client that has no "flow" empties it.
        const QJsonArray clients =
            inbound.value(QLatin1String("settings")).toObject().value(QLatin1String("clients")).toArray();
        if (!clients.isEmpty())
            record.flow = text(clients.at(0).toObject(), QLatin1String("flow"));
    }

    // Compares the mapped name, so "kcp" from the file has to be tested as "mkcp" below. The
    // settings of a transport that is not in use stay unchanged.
    if (record.transport == QLatin1String("xhttp"))
        readXhttp(stream.value(QLatin1String("xhttpSettings")).toObject(), record);
    if (record.transport == QLatin1String("mkcp"))
        readKcp(stream.value(QLatin1String("kcpSettings")).toObject(), record.mkcp);

    xray->serverConfig = record;
    return ErrorCode::NoError;
}
