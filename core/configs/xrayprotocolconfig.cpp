/*
 * Converts the stored JSON record of an Xray container to typed structs and back, and derives
 * server settings from a full Xray client configuration. Tables of key and member pairs drive both
 * reading and writing, so the two directions cannot drift apart. Reading a protocol section fills
 * the server part first, then the client part, and lastly rebuilds the server part from the first
 * outbound when the section names no transport or is marked third-party. The order matters,
 * because that last step overwrites just what the client configuration can tell and keeps the
 * rest. A separate walk at the end rewrites an outdated inbound address in place.
 */
#include "core/configs/xrayprotocolconfig.h"

#include "core/configs/jsonfields.h"

#include <QJsonArray>
#include <QStringList>

namespace tessaro {

TESSARO_DEFINE_OUT_OF_LINE_MEMBERS(XrayXhttpConfig);
TESSARO_DEFINE_OUT_OF_LINE_MEMBERS(XrayServerConfig);

namespace {

using json::BoolKey;
using json::readFields;
using json::TextKey;
using json::writeFields;

using P = XrayXPaddingConfig;
// The quoted keys are the stored format, so changing one would make the value in records already
// saved read as missing. A new text member needs a row here to be both read and written.
constexpr TextKey<P> paddingTexts[] = {
    {"xpadding_bytes_min", &P::bytesMin}, {"xpadding_bytes_max", &P::bytesMax},  {"xpadding_key", &P::key},
    {"xpadding_header", &P::header},      {"xpadding_placement", &P::placement}, {"xpadding_method", &P::method},
};
constexpr BoolKey<P> paddingBools[] = {{"xpadding_obfs_mode", &P::obfsMode}};

using M = XrayXmuxConfig;
constexpr TextKey<M> xmuxTexts[] = {
    {"xmux_max_concurrency_min", &M::maxConcurrencyMin},
    {"xmux_max_concurrency_max", &M::maxConcurrencyMax},
    {"xmux_max_connections_min", &M::maxConnectionsMin},
    {"xmux_max_connections_max", &M::maxConnectionsMax},
    {"xmux_c_max_reuse_times_min", &M::cMaxReuseTimesMin},
    {"xmux_c_max_reuse_times_max", &M::cMaxReuseTimesMax},
    {"xmux_h_max_request_times_min", &M::hMaxRequestTimesMin},
    {"xmux_h_max_request_times_max", &M::hMaxRequestTimesMax},
    {"xmux_h_max_reusable_secs_min", &M::hMaxReusableSecsMin},
    {"xmux_h_max_reusable_secs_max", &M::hMaxReusableSecsMax},
    {"xmux_h_keep_alive_period", &M::hKeepAlivePeriod},
};
constexpr BoolKey<M> xmuxBools[] = {{"xmux_enabled", &M::enabled}};

using H = XrayXhttpConfig;
constexpr TextKey<H> xhttpTexts[] = {
    {"xhttp_mode", &H::mode},
    {"xhttp_host", &H::host},
    {"xhttp_path", &H::path},
    {"xhttp_headers_template", &H::headersTemplate},
    {"xhttp_uplink_method", &H::uplinkMethod},
    {"xhttp_session_placement", &H::sessionPlacement},
    {"xhttp_session_key", &H::sessionKey},
    {"xhttp_seq_placement", &H::seqPlacement},
    {"xhttp_seq_key", &H::seqKey},
    {"xhttp_uplink_data_placement", &H::uplinkDataPlacement},
    {"xhttp_uplink_data_key", &H::uplinkDataKey},
    {"xhttp_uplink_chunk_size", &H::uplinkChunkSize},
    {"xhttp_sc_max_buffered_posts", &H::scMaxBufferedPosts},
    {"xhttp_sc_max_each_post_bytes_min", &H::scMaxEachPostBytesMin},
    {"xhttp_sc_max_each_post_bytes_max", &H::scMaxEachPostBytesMax},
    {"xhttp_sc_min_posts_interval_ms_min", &H::scMinPostsIntervalMsMin},
    {"xhttp_sc_min_posts_interval_ms_max", &H::scMinPostsIntervalMsMax},
    {"xhttp_sc_stream_up_server_secs_min", &H::scStreamUpServerSecsMin},
    {"xhttp_sc_stream_up_server_secs_max", &H::scStreamUpServerSecsMax},
};
constexpr BoolKey<H> xhttpBools[] = {{"xhttp_disable_grpc", &H::disableGrpc}, {"xhttp_disable_sse", &H::disableSse}};

using K = XrayMkcpConfig;
constexpr TextKey<K> mkcpTexts[] = {
    {"mkcp_tti", &K::tti},
    {"mkcp_uplink_capacity", &K::uplinkCapacity},
    {"mkcp_downlink_capacity", &K::downlinkCapacity},
    {"mkcp_read_buffer_size", &K::readBufferSize},
    {"mkcp_write_buffer_size", &K::writeBufferSize},
};
constexpr BoolKey<K> mkcpBools[] = {{"mkcp_congestion", &K::congestion}};

using S = XrayServerConfig;
// This table also decides what isServerSettingsEqual compares: a member added here counts as a
// difference between installations. The third-party flag is kept out for that reason and has its
// own read and write calls.
constexpr TextKey<S> serverTexts[] = {
    {"port", &S::port},
    {"transport_proto", &S::transportProto},
    {"subnet_address", &S::subnetAddress},
    {"site", &S::site},
    {"xray_security", &S::security},
    {"xray_flow", &S::flow},
    {"xray_fingerprint", &S::fingerprint},
    {"xray_sni", &S::sni},
    {"xray_alpn", &S::alpn},
    {"xray_transport", &S::transport},
};

using C = XrayClientConfig;
constexpr TextKey<C> clientTexts[] = {
    {"config", &C::config},
    {"local_port", &C::localPort},
    {"clientId", &C::clientId},
};

const QLatin1String browserUserAgent{"Mozilla/5.0"};

// Old configs stored a whole browser user agent as the TLS fingerprint.
QString normalisedFingerprint(const QString &fingerprint)
{
    // "Mozilla/5.0 (X11; Linux)" becomes "chrome", while a plain name such as "firefox" and an
    // empty text pass through unchanged.
    return fingerprint.contains(browserUserAgent, Qt::CaseInsensitive) ? QStringLiteral("chrome") : fingerprint;
}

// A port or size given as a JSON number or as a decimal string, as decimal
// text; empty for anything else.
QString integerText(const QJsonValue &value)
{
    if (value.isDouble()) {
        // A fraction or a number beyond the integers is no value at all.
        const double number = value.toDouble();
        // The cast drops the fraction, so 8443.9 becomes 8443, differs from the original and gives
        // an empty text. The bound of 9.0e15 lies just below 2^53 (about 9.007e15), up to which a
        // double holds each integer exactly.
        if (number != double(qint64(number)) || number > 9.0e15 || number < -9.0e15)
            return {};
        return QString::number(qint64(number));
    }
    if (value.isString()) {
        bool ok = false;
        // Going through a number also normalises the text: " 0443 " comes out as "443". "8443.9"
        // and "abc" fail to parse and fall through to the empty result.
        const qint64 number = value.toString().trimmed().toLongLong(&ok);
        if (ok)
            return QString::number(number);
    }
    return {};
}

// The first element of an array as an object; empty when there is none.
QJsonObject firstObject(const QJsonValue &array)
{
    // Qt's conversions give an empty array or object for a value of another type, so lookups can
    // be chained without checks and simply end up empty.
    const QJsonArray elements = array.toArray();
    return elements.isEmpty() ? QJsonObject() : elements.at(0).toObject();
}

// A client configuration stored as it is, rather than inside the wrapper.
bool isRawClientConfig(const QJsonObject &object)
{
    // The wrapper object keeps the configuration as text under "config", so that key rules out the
    // raw form even if "outbounds" is there too. Reading and writing both use this test, which
    // keeps their choice of form consistent.
    return object.contains(QLatin1String("outbounds")) && !object.contains(QLatin1String("config"));
}

// The VLESS user id of the first user of the first server of the first
// outbound; empty when any step is missing.
QString clientIdOf(const QJsonObject &clientConfig)
{
    // The path followed is outbounds[0].settings.vnext[0].users[0].id. Further outbounds, servers
    // and users are ignored.
    const QJsonObject server = firstObject(firstObject(clientConfig.value(QLatin1String("outbounds")))
                                               .value(QLatin1String("settings"))
                                               .toObject()
                                               .value(QLatin1String("vnext")));
    return firstObject(server.value(QLatin1String("users"))).value(QLatin1String("id")).toString();
}

QString localPortOf(const QJsonObject &clientConfig)
{
    // The first inbound is the one that counts. Its port may be 1080 or "1080", and both give
    // "1080"; a missing port gives an empty text.
    const QJsonArray inbounds = clientConfig.value(QLatin1String("inbounds")).toArray();
    if (inbounds.isEmpty())
        return {};
    return integerText(inbounds.at(0).toObject().value(QLatin1String("port")));
}

QString xhttpModeSetting(const QString &mode)
{
    // The client configuration spells modes in lower case, while the stored record uses
    // capitalised names such as the default "Auto". A mode not listed here is passed on unchanged
    // rather than lost.
    if (mode == QLatin1String("auto"))
        return QStringLiteral("Auto");
    if (mode == QLatin1String("packet-up"))
        return QStringLiteral("Packet-up");
    if (mode == QLatin1String("stream-up"))
        return QStringLiteral("Stream-up");
    if (mode == QLatin1String("stream-one"))
        return QStringLiteral("Stream-one");
    return mode;
}

// The xhttp settings of a client's "xhttpSettings": mode, host, path, uplink
// method and the two header switches; everything else empty or default.
XrayXhttpConfig xhttpFromClientSettings(const QJsonObject &settings)
{
    // The values are first gathered under the stored key names and then read by
    // XrayXhttpConfig::fromJson. That way a setting the client does not carry ends up empty
    // instead of taking the default of a new record, such as the default host.
    QJsonObject xhttp;
    const QString mode = settings.value(QLatin1String("mode")).toString();
    if (!mode.isEmpty())
        xhttp.insert(QLatin1String("xhttp_mode"), xhttpModeSetting(mode));
    const std::pair<const char *, const char *> texts[] = {
        {"host", "xhttp_host"}, {"path", "xhttp_path"}, {"uplinkHTTPMethod", "xhttp_uplink_method"}};
    for (const auto &[from, to] : texts) {
        if (settings.contains(QLatin1String(from)))
            xhttp.insert(QLatin1String(to), settings.value(QLatin1String(from)));
    }
    // Both switches are inserted even when the client lacks them, because fromJson reads a missing
    // switch as off, whereas a missing header setting in the client configuration counts as on
    // here.
    xhttp.insert(QLatin1String("xhttp_disable_grpc"), settings.value(QLatin1String("noGRPCHeader")).toBool(true));
    xhttp.insert(QLatin1String("xhttp_disable_sse"), settings.value(QLatin1String("noSSEHeader")).toBool(true));
    return XrayXhttpConfig::fromJson(xhttp);
}

XrayMkcpConfig mkcpFromClientSettings(const QJsonObject &settings)
{
    // Unlike the xhttp counterpart this starts from the member defaults: the texts are empty and
    // congestion is on.
    XrayMkcpConfig mkcp;
    const std::pair<const char *, QString XrayMkcpConfig::*> numbers[] = {
        {"tti", &XrayMkcpConfig::tti},
        {"uplinkCapacity", &XrayMkcpConfig::uplinkCapacity},
        {"downlinkCapacity", &XrayMkcpConfig::downlinkCapacity},
        {"readBufferSize", &XrayMkcpConfig::readBufferSize},
        {"writeBufferSize", &XrayMkcpConfig::writeBufferSize},
    };
    for (const auto &[key, member] : numbers) {
        // A tti of 50 or "50" is stored as "50"; a present value that is no integer is stored as
        // an empty text.
        if (settings.contains(QLatin1String(key)))
            mkcp.*member = integerText(settings.value(QLatin1String(key)));
    }
    const QJsonValue congestion = settings.value(QLatin1String("congestion"));
    // Anything but a JSON boolean, such as the text "false", leaves congestion at its default of
    // true.
    if (congestion.isBool())
        mkcp.congestion = congestion.toBool();
    return mkcp;
}

// Texts are written only when not empty, and a missing key reads as the
// default: a text emptied on purpose whose default is not empty is written
// as an empty text, so that it reads back empty.
template <typename Record, std::size_t N>
void writeEmptiedTexts(QJsonObject &json, const Record &record, const TextKey<Record> (&texts)[N])
{
    // A default-constructed record supplies the defaults to compare with, so changing a member's
    // initial value in the header changes what is written here too.
    const Record defaults;
    for (const auto &field : texts) {
        // For example, a padding placement emptied by the user is written as "", since its default
        // is "Cookie". An empty bytesMin is left out, because it is empty by default and reads
        // back the same without a key.
        if ((record.*field.member).isEmpty() && !(defaults.*field.member).isEmpty())
            json.insert(QLatin1String(field.key), QString());
    }
}

} // namespace

XrayXPaddingConfig XrayXPaddingConfig::fromJson(const QJsonObject &json)
{
    XrayXPaddingConfig padding;
    readFields<P>(json, padding, paddingTexts, paddingBools);
    return padding;
}

QJsonObject XrayXPaddingConfig::toJson() const
{
    QJsonObject json;
    writeFields<P>(json, *this, paddingTexts, paddingBools);
    writeEmptiedTexts(json, *this, paddingTexts);
    return json;
}

XrayXmuxConfig XrayXmuxConfig::fromJson(const QJsonObject &json)
{
    XrayXmuxConfig xmux;
    readFields<M>(json, xmux, xmuxTexts, xmuxBools);
    return xmux;
}

QJsonObject XrayXmuxConfig::toJson() const
{
    QJsonObject json;
    writeFields<M>(json, *this, xmuxTexts, xmuxBools);
    // This matters for the limits, whose default is "0": without it an emptied limit would come
    // back as "0".
    writeEmptiedTexts(json, *this, xmuxTexts);
    return json;
}

XrayXhttpConfig XrayXhttpConfig::fromJson(const QJsonObject &json)
{
    // Inside a present object a missing key means empty or off, unlike the
    // defaults of a new record; padding and multiplexing keep theirs.
    XrayXhttpConfig xhttp;
    // The clearing has to come before readFields, which fills in what the object holds. An object
    // with nothing but "xhttp_mode" therefore yields an empty host, not the default site.
    for (const auto &field : xhttpTexts)
        (xhttp.*field.member).clear();
    for (const auto &field : xhttpBools)
        xhttp.*field.member = false;
    readFields<H>(json, xhttp, xhttpTexts, xhttpBools);
    const QJsonValue padding = json.value(QLatin1String("xPadding"));
    // A missing or mistyped "xPadding" leaves the padding defaults in place, since the loops above
    // do not touch the nested records; "xmux" below works the same way.
    if (padding.isObject())
        xhttp.xPadding = XrayXPaddingConfig::fromJson(padding.toObject());
    const QJsonValue xmux = json.value(QLatin1String("xmux"));
    if (xmux.isObject())
        xhttp.xmux = XrayXmuxConfig::fromJson(xmux.toObject());
    return xhttp;
}

QJsonObject XrayXhttpConfig::toJson() const
{
    QJsonObject json;
    // No pass for emptied texts is needed at this level: fromJson clears each text before reading,
    // so a key left out reads back as empty.
    writeFields<H>(json, *this, xhttpTexts, xhttpBools);
    // Both nested objects are inserted without a condition, so the result is never an empty
    // object. XrayServerConfig::fromJson relies on this, as it takes an empty "xhttp" for a
    // missing one and would bring back the defaults.
    json.insert(QLatin1String("xPadding"), xPadding.toJson());
    json.insert(QLatin1String("xmux"), xmux.toJson());
    return json;
}

XrayMkcpConfig XrayMkcpConfig::fromJson(const QJsonObject &json)
{
    XrayMkcpConfig mkcp;
    readFields<K>(json, mkcp, mkcpTexts, mkcpBools);
    return mkcp;
}

QJsonObject XrayMkcpConfig::toJson() const
{
    QJsonObject json;
    // The mKCP texts are all empty by default, so an omitted key already reads back as the empty
    // text it stood for.
    writeFields<K>(json, *this, mkcpTexts, mkcpBools);
    return json;
}

XrayServerConfig XrayServerConfig::fromJson(const QJsonObject &json)
{
    XrayServerConfig server;
    readFields<S>(json, server, serverTexts);
    server.isThirdPartyConfig = json::readThirdPartyFlag(json);
    // The replacement happens on the record in memory, so an old user agent is gone from the
    // stored data once the record is written again.
    server.fingerprint = normalisedFingerprint(server.fingerprint);

    const QJsonObject xhttp = json.value(QLatin1String("xhttp")).toObject();
    // A missing, mistyped or empty object keeps the defaults of a new record, such as mode "Auto".
    // As soon as one key is present, the stricter reading applies, in which missing keys mean
    // empty or off.
    if (!xhttp.isEmpty())
        server.xhttp = XrayXhttpConfig::fromJson(xhttp);
    const QJsonObject mkcp = json.value(QLatin1String("mkcp")).toObject();
    if (!mkcp.isEmpty())
        server.mkcp = XrayMkcpConfig::fromJson(mkcp);
    return server;
}

QJsonObject XrayServerConfig::toJson() const
{
    QJsonObject json;
    writeFields<S>(json, *this, serverTexts);
    json::writeThirdPartyFlag(json, isThirdPartyConfig);
    const QJsonObject xhttpJson = xhttp.toJson();
    if (!xhttpJson.isEmpty())
        json.insert(QLatin1String("xhttp"), xhttpJson);
    const QJsonObject mkcpJson = mkcp.toJson();
    if (!mkcpJson.isEmpty())
        json.insert(QLatin1String("mkcp"), mkcpJson);
    return json;
}

bool XrayServerConfig::isServerSettingsEqual(const XrayServerConfig &other) const
{
    // The nested settings are compared in their written form, so what counts as a difference is
    // what would be stored. A member added to them takes part once toJson writes it.
    return json::textsEqual<S>(*this, other, serverTexts) && xhttp.toJson() == other.xhttp.toJson() &&
           mkcp.toJson() == other.mkcp.toJson();
}

XrayClientConfig XrayClientConfig::fromJson(const QJsonObject &json)
{
    XrayClientConfig client;
    readFields<C>(json, client, clientTexts);
    // A stored id takes precedence; the config text is parsed just when there is none. A text that
    // is no JSON object, or has no outbounds, leaves the id empty without an error.
    if (client.clientId.isEmpty()) {
        const auto config = json::parseObject(client.config);
        if (config && !config->value(QLatin1String("outbounds")).toArray().isEmpty())
            client.clientId = clientIdOf(*config);
    }
    return client;
}

QJsonObject XrayClientConfig::toJson() const
{
    QJsonObject json;
    writeFields<C>(json, *this, clientTexts);
    return json;
}

XrayProtocolConfig XrayProtocolConfig::fromJson(const QJsonObject &section)
{
    XrayProtocolConfig protocol;
    protocol.serverConfig = XrayServerConfig::fromJson(section);

    // Text that is missing or does not parse ends the reading here: the server part stays as read,
    // there is no client part and no derivation is marked as pending.
    const QString lastConfig = json::readText(section, json::lastConfigKey());
    const auto stored = json::parseObject(lastConfig);
    if (!stored)
        return protocol;

    // The raw form keeps the original text byte for byte, and the port and user id are picked out
    // of the parsed copy.
    if (isRawClientConfig(*stored))
        protocol.clientConfig = XrayClientConfig{lastConfig, localPortOf(*stored), clientIdOf(*stored)};
    else
        protocol.clientConfig = XrayClientConfig::fromJson(*stored);

    // Without a transport (older records, or an empty or non-text value) the
    // server part is taken from the client configuration, at every read, so
    // that a written record reads back the same.
    if (json::readText(section, QStringLiteral("xray_transport")).isEmpty() ||
        protocol.serverConfig.isThirdPartyConfig) {
        // The flag goes up before the attempt and is lowered by the callee on success. If the
        // client configuration has no usable outbound, it stays set and shows that the server part
        // is still as stored.
        protocol.serverConfigDerivationPending = true;
        protocol.updateServerConfigFromClientConfig();
    }
    return protocol;
}

QJsonObject XrayProtocolConfig::toJson() const
{
    QJsonObject section = serverConfig.toJson();
    if (!clientConfig)
        return section;
    // The form is chosen by the config text itself, not by how the record was read. A wrapper
    // around a complete Xray configuration is therefore written back raw, without its separate
    // port and id, while a text that does not parse stays in the wrapper.
    const auto config = json::parseObject(clientConfig->config);
    if (config && isRawClientConfig(*config))
        section.insert(json::lastConfigKey(), clientConfig->config);
    else
        json::writeLastConfig(section, clientConfig->toJson());
    return section;
}

bool XrayProtocolConfig::updateServerConfigFromClientConfig()
{
    // The checks down to the stream settings come before the first assignment to the server part,
    // which is what keeps a failed call free of side effects. New preconditions belong here, not
    // further down.
    if (!clientConfig || clientConfig->config.isEmpty())
        return false;
    const auto config = json::parseObject(clientConfig->config);
    if (!config)
        return false;
    const QJsonArray outbounds = config->value(QLatin1String("outbounds")).toArray();
    if (outbounds.isEmpty())
        return false;
    const QJsonObject outbound = outbounds.at(0).toObject();
    const QJsonObject stream = outbound.value(QLatin1String("streamSettings")).toObject();
    if (stream.isEmpty())
        return false;

    XrayServerConfig &server = serverConfig;

    const QJsonObject vnext =
        firstObject(outbound.value(QLatin1String("settings")).toObject().value(QLatin1String("vnext")));
    // Only a port number replaces the stored port (not 0, 8443.9 or 65536).
    bool isNumber = false;
    // integerText gives an empty text for a missing or fractional port, and toInt then reports
    // failure. A value such as 5000000000 passes the first step but does not fit an int, so it is
    // refused as well.
    const int port = integerText(vnext.value(QLatin1String("port"))).toInt(&isNumber);
    if (isNumber && port >= 1 && port <= 65535)
        server.port = QString::number(port);
    // In contrast to the port, the flow is overwritten even when the client has none: an absent
    // flow means no flow, so an old stored one must not survive.
    server.flow = firstObject(vnext.value(QLatin1String("users"))).value(QLatin1String("flow")).toString();

    // A stream without "network" counts as "tcp" and is stored as "raw". Names other than "xhttp"
    // and "kcp" end up as "raw" too, and "kcp" is stored under the name "mkcp".
    const QString network = stream.value(QLatin1String("network")).toString(QStringLiteral("tcp"));
    if (network == QLatin1String("xhttp"))
        server.transport = QStringLiteral("xhttp");
    else if (network == QLatin1String("kcp"))
        server.transport = QStringLiteral("mkcp");
    else
        server.transport = QStringLiteral("raw");

    // When the client names no security, the stored value stays and decides which of the two
    // branches below is taken.
    if (stream.contains(QLatin1String("security")))
        server.security = stream.value(QLatin1String("security")).toString();

    if (server.security == QLatin1String("reality")) {
        const QJsonObject reality = stream.value(QLatin1String("realitySettings")).toObject();
        server.sni = reality.value(QLatin1String("serverName")).toString();
        // The site follows the server name only when there is one, so a Reality configuration
        // without it clears the SNI but keeps the stored site.
        if (!server.sni.isEmpty())
            server.site = server.sni;
        const QString fingerprint = reality.value(QLatin1String("fingerprint")).toString();
        if (!fingerprint.isEmpty())
            server.fingerprint = normalisedFingerprint(fingerprint);
    } else if (server.security == QLatin1String("tls")) {
        const QJsonObject tls = stream.value(QLatin1String("tlsSettings")).toObject();
        server.sni = tls.value(QLatin1String("serverName")).toString();
        const QString fingerprint = tls.value(QLatin1String("fingerprint")).toString();
        if (!fingerprint.isEmpty())
            server.fingerprint = fingerprint;
        // The list ["h2", "http/1.1"] becomes the text "h2,http/1.1". Entries that are not texts
        // are skipped, and a missing or empty list keeps the stored value.
        const QJsonArray alpn = tls.value(QLatin1String("alpn")).toArray();
        if (!alpn.isEmpty()) {
            QStringList protocols;
            for (const QJsonValue &value : alpn) {
                if (value.isString())
                    protocols << value.toString();
            }
            server.alpn = protocols.join(QLatin1Char(','));
        }
    }

    // The block of the chosen transport is replaced as a whole, so earlier settings that the
    // client does not carry are dropped rather than mixed in. The block of the other transport,
    // and both blocks for "raw", stay as they were.
    if (server.transport == QLatin1String("xhttp"))
        server.xhttp = xhttpFromClientSettings(stream.value(QLatin1String("xhttpSettings")).toObject());
    else if (server.transport == QLatin1String("mkcp"))
        server.mkcp = mkcpFromClientSettings(stream.value(QLatin1String("kcpSettings")).toObject());

    serverConfigDerivationPending = false;
    return true;
}

namespace {

// Settings nest no deeper than this in any inbound the core reads.
constexpr int kMaxInboundNesting = 32;

// Rewrites a value in place and tells the caller whether anything changed. The Qt JSON containers
// hold values, so each level works on a copy that the level above has to store again; without that
// chain of write-backs a deep replacement would be lost.
bool replaceLegacyAddressIn(QJsonValue &value, int depth)
{
    // The "inbounds" array is at depth 0, an inbound at 1, its "listen" text at 2 and the "ip"
    // inside its settings at 3. Values beyond depth 32 are left as they are, which bounds the
    // recursion.
    if (depth > kMaxInboundNesting)
        return false;
    bool replaced = false;
    if (value.isString() && value.toString() == xrayLegacyInboundAddress) {
        value = QStringLiteral("127.0.0.1");
        return true;
    }
    if (value.isObject()) {
        QJsonObject object = value.toObject();
        for (auto it = object.begin(); it != object.end(); ++it) {
            QJsonValue member = it.value();
            if (replaceLegacyAddressIn(member, depth + 1)) {
                it.value() = member;
                replaced = true;
            }
        }
        // The loop does not stop at the first hit, so several matches in one object are replaced
        // before the copy is stored once.
        if (replaced)
            value = object;
    } else if (value.isArray()) {
        QJsonArray array = value.toArray();
        for (auto it = array.begin(); it != array.end(); ++it) {
            QJsonValue entry = *it;
            if (replaceLegacyAddressIn(entry, depth + 1)) {
                *it = entry;
                replaced = true;
            }
        }
        if (replaced)
            value = array;
    }
    return replaced;
}

} // namespace

bool replaceLegacyInboundAddress(QJsonObject &clientConfig)
{
    bool replaced = false;
    // The core reads member names regardless of letter case.
    for (auto it = clientConfig.begin(); it != clientConfig.end(); ++it) {
        // JSON names differ by case, so "inbounds" and "Inbounds" can both be present; the loop
        // goes on after a match to cover each of them.
        if (it.key().compare(QLatin1String("inbounds"), Qt::CaseInsensitive) != 0)
            continue;
        QJsonValue inbounds = it.value();
        // The walk starts at the array, not at the whole configuration, which keeps the same
        // address in outbounds or routing untouched.
        if (inbounds.isArray() && replaceLegacyAddressIn(inbounds, 0)) {
            it.value() = inbounds;
            replaced = true;
        }
    }
    return replaced;
}

} // namespace tessaro
