/*
 * Checks that a stored Xray section survives reading and writing, and that its server part can be
 * worked out from the client configuration it carries. Sections are built as JSON, with the client
 * configuration as text under "last_config", read through fromJson, compared field by field or as
 * whole records, and written again through toJson. A section that names its transport keeps its
 * stored server part; one that doesn't, or that is marked as imported, has it derived from the
 * client text. The last test sends the same record through a container entry. Tests share only
 * constant fixtures and small builders, so they don't depend on running order.
 */
#include "core/configs/containerconfig.h"
#include "core/configs/xraydefaults.h"
#include "core/configs/xrayprotocolconfig.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QTest>

using namespace tessaro;

// QTest::addColumn and QFETCH pass values through QVariant, which needs these types registered.
// The macro has to stand at global scope, ahead of the first use in a data function.
Q_DECLARE_METATYPE(tessaro::XrayServerConfig)
Q_DECLARE_METATYPE(tessaro::XrayXhttpConfig)

namespace {

// Text that doesn't parse, or whose root is not an object, comes back as an empty object without
// an error. A mistyped fixture therefore shows up as a failed comparison later on.
QJsonObject parse(const QByteArray &text)
{
    return QJsonDocument::fromJson(text).object();
}

// QJsonObject keeps its keys sorted, so the result has one fixed spelling whatever order the
// initialiser used. That lets tests compare it with literal text.
QString compact(const QJsonObject &object)
{
    return QString::fromUtf8(QJsonDocument(object).toJson(QJsonDocument::Compact));
}

// A client configuration as this client issues it: compact, sorted keys, the
// local port written as a string.
const QByteArray realityRawClient =
    R"({"inbounds":[{"listen":"127.0.0.1","port":"10808","protocol":"socks","settings":{"udp":true}}],)"
    R"("log":{"loglevel":"error"},"outbounds":[{"protocol":"vless","settings":{"vnext":[{"address":"203.0.113.7",)"
    R"("port":8443,"users":[{"encryption":"none","flow":"xtls-rprx-vision",)"
    R"("id":"6f1c1a9e-3b5d-4c57-9d0e-2b8f4c0a1e11"}]}]},"streamSettings":{"network":"tcp",)"
    R"("realitySettings":{"fingerprint":"chrome","publicKey":"cHViLWtleQ","serverName":"www.example.org",)"
    R"("shortId":"a1b2","spiderX":""},"security":"reality"}}]})";

// The same kind of document written by hand elsewhere: indented, unsorted,
// with a numeric local port.
const QByteArray tlsXhttpClient = R"({
  "log": {"loglevel": "warning"},
  "inbounds": [{"port": 1080, "listen": "127.0.0.1", "protocol": "socks"}],
  "outbounds": [{
    "protocol": "vless",
    "settings": {"vnext": [{"address": "edge.example.net", "port": 443,
                  "users": [{"id": "0b0e3c1d-5a59-4a6f-8f4e-5c3d2a1b0c9d", "encryption": "none"}]}]},
    "streamSettings": {
      "network": "xhttp",
      "security": "tls",
      "tlsSettings": {"serverName": "edge.example.net", "fingerprint": "firefox", "alpn": ["h2", "http/1.1"]},
      "xhttpSettings": {"mode": "packet-up", "host": "cdn.example.net", "path": "/api/v2",
                        "noGRPCHeader": false}
    }
  }]
})";

// The remote port is text here while the kcp numbers are real JSON numbers, so this document
// covers both spellings. The expected record holds text for both: "2053" for the port, "20" for
// tti.
const QByteArray kcpClient = R"({"inbounds":[{"port":10808,"protocol":"socks"}],
  "outbounds":[{"protocol":"vless","settings":{"vnext":[{"address":"198.51.100.4","port":"2053",
  "users":[{"id":"kcp-user"}]}]},"streamSettings":{"network":"kcp","security":"none",
  "kcpSettings":{"tti":20,"uplinkCapacity":12,"downlinkCapacity":100,"readBufferSize":4,
  "writeBufferSize":4,"congestion":false}}}]})";

// The network here is one that the server part has no value of its own for; the derivation test
// expects it to end as "raw".
const QByteArray grpcClient = R"({"outbounds":[{"protocol":"vless","settings":{"vnext":[{"address":"a.example",
  "port":443,"users":[{"id":"grpc-user"}]}]},"streamSettings":{"network":"grpc","security":"tls",
  "tlsSettings":{"serverName":"a.example"},"grpcSettings":{"serviceName":"svc"}}}]})";

// The user agent ends in a parenthesis followed by a quote, which would close a plain raw string
// early. The "json" delimiter keeps that sequence inside the text.
const QByteArray noNetworkClient = R"json({"outbounds":[{"protocol":"vless","settings":{"vnext":[{"address":"b.example",
  "port":443,"users":[{"id":"plain-user"}]}]},"streamSettings":{"security":"reality",
  "realitySettings":{"serverName":"www.example.com",
  "fingerprint":"Mozilla/5.0 (Windows NT 10.0; Win64; x64) AppleWebKit/537.36 (KHTML, like Gecko)"}}}]})json";

// The user and port are complete, but there is no "streamSettings" object, which is what makes a
// derivation fail and stay pending.
const QByteArray noStreamClient = R"({"outbounds":[{"protocol":"vless","settings":{"vnext":[{"address":"c.example",
  "port":8443,"users":[{"id":"nostream-user","flow":"xtls-rprx-vision"}]}]}}]})";

// Keys used elsewhere in these tests, such as xhttp_path, xpadding_bytes_min and
// xmux_h_keep_alive_period, are absent because a new record doesn't write them. The object is
// compared whole, so an extra key fails as surely as a missing one. Numeric settings are strings,
// and "0" counts as a value to write, unlike an empty text.
QJsonObject expectedDefaultXhttp()
{
    return QJsonObject{
        {"xhttp_mode", "Auto"},
        {"xhttp_host", QString(xrayDefaultCamouflageSite)},
        {"xhttp_headers_template", "HTTP"},
        {"xhttp_uplink_method", "POST"},
        {"xhttp_disable_grpc", true},
        {"xhttp_disable_sse", true},
        {"xhttp_session_placement", "Path"},
        {"xhttp_session_key", "Path"},
        {"xhttp_seq_placement", "Path"},
        {"xhttp_uplink_data_placement", "Body"},
        {"xhttp_uplink_chunk_size", "0"},
        {"xhttp_sc_max_each_post_bytes_min", "1"},
        {"xhttp_sc_max_each_post_bytes_max", "100"},
        {"xhttp_sc_min_posts_interval_ms_min", "100"},
        {"xhttp_sc_min_posts_interval_ms_max", "800"},
        {"xhttp_sc_stream_up_server_secs_min", "1"},
        {"xhttp_sc_stream_up_server_secs_max", "100"},
        {"xPadding",
         QJsonObject{{"xpadding_obfs_mode", true}, {"xpadding_placement", "Cookie"}, {"xpadding_method", "Repeat-x"}}},
        {"xmux", QJsonObject{{"xmux_enabled", true},
                             {"xmux_max_concurrency_min", "0"},
                             {"xmux_max_concurrency_max", "0"},
                             {"xmux_max_connections_min", "0"},
                             {"xmux_max_connections_max", "0"},
                             {"xmux_c_max_reuse_times_min", "0"},
                             {"xmux_c_max_reuse_times_max", "0"},
                             {"xmux_h_max_request_times_min", "0"},
                             {"xmux_h_max_request_times_max", "0"},
                             {"xmux_h_max_reusable_secs_min", "0"},
                             {"xmux_h_max_reusable_secs_max", "0"}}},
    };
}

// The xhttp settings that a present object without any xhttp key reads as:
// texts empty, flags off, padding and multiplexing at their defaults.
XrayXhttpConfig blankXhttp()
{
    // Starting from a new record gives xPadding and xmux their defaults; only the outer level is
    // blanked below.
    XrayXhttpConfig xhttp;
    // Pointers let one loop clear the members in place. A text member added to the type with a
    // non-empty default has to be listed here too, or the expected values will keep that default.
    for (QString *text :
         {&xhttp.mode, &xhttp.host, &xhttp.headersTemplate, &xhttp.uplinkMethod, &xhttp.sessionPlacement,
          &xhttp.sessionKey, &xhttp.seqPlacement, &xhttp.uplinkDataPlacement, &xhttp.uplinkChunkSize,
          &xhttp.scMaxEachPostBytesMin, &xhttp.scMaxEachPostBytesMax, &xhttp.scMinPostsIntervalMsMin,
          &xhttp.scMinPostsIntervalMsMax, &xhttp.scStreamUpServerSecsMin, &xhttp.scStreamUpServerSecsMax})
        text->clear();
    // Both flags are on in a new record, so they have to be switched off by hand to match a
    // present object that lacks their keys.
    xhttp.disableGrpc = false;
    xhttp.disableSse = false;
    return xhttp;
}

// One change to an installed server part, and whether the container would
// still be the same.
const struct
{
    // Shown as the row name in the test output.
    const char *name;
    // The lambdas capture nothing, so they convert to plain function pointers and the table needs
    // no std::function.
    void (*apply)(XrayServerConfig &);
    // The result is relative to the record built in comparesServerSettings: port "443", "tcp",
    // "reality", "xhttp". A row expecting false must set something different from that record; a
    // port row with "443" would change nothing and fail.
    bool stillEqual;
} serverChanges[] = {
    {"nothing", [](XrayServerConfig &) {}, true},
    {"marked as imported", [](XrayServerConfig &s) { s.isThirdPartyConfig = true; }, true},
    {"xmux switched off", [](XrayServerConfig &s) { s.xhttp.xmux.enabled = false; }, false},
    {"padding method", [](XrayServerConfig &s) { s.xhttp.xPadding.method = "Tokenish"; }, false},
    {"xhttp path", [](XrayServerConfig &s) { s.xhttp.path = "/x"; }, false},
    {"mkcp congestion", [](XrayServerConfig &s) { s.mkcp.congestion = false; }, false},
    {"security in other case", [](XrayServerConfig &s) { s.security = "Reality"; }, false},
    {"port", [](XrayServerConfig &s) { s.port = "8443"; }, false},
    {"transport protocol", [](XrayServerConfig &s) { s.transportProto = "udp"; }, false},
    {"subnet", [](XrayServerConfig &s) { s.subnetAddress = "10.8.0.0"; }, false},
    {"site", [](XrayServerConfig &s) { s.site = "www.example.com"; }, false},
    {"flow", [](XrayServerConfig &s) { s.flow = "xtls-rprx-vision"; }, false},
    {"fingerprint", [](XrayServerConfig &s) { s.fingerprint = "firefox"; }, false},
    {"alpn", [](XrayServerConfig &s) { s.alpn = "h2"; }, false},
    {"transport", [](XrayServerConfig &s) { s.transport = "raw"; }, false},
};

} // namespace

// Qt Test runs the private slots as tests. A slot ending in _data is not a test itself: it fills
// the table for the slot with the same name, which then runs once per row.
class TestXrayProtocolConfig : public QObject
{
    Q_OBJECT

private slots:
    void defaultRecordWritesItsDefaults();
    void readsXhttpSettings_data();
    void readsXhttpSettings();
    void normalisesFingerprint_data();
    void normalisesFingerprint();
    void rawClientConfigRoundTripsByteForByte_data();
    void rawClientConfigRoundTripsByteForByte();
    void wrapperClientConfigRoundTrips();
    void unusableLastConfigLeavesNoClientPart_data();
    void unusableLastConfigLeavesNoClientPart();
    void derivesServerPartFromClientConfig_data();
    void derivesServerPartFromClientConfig();
    void derivationNeedsStreamSettings();
    void derivationRunsOnlyWhenNeeded();
    void comparesServerSettings_data();
    void comparesServerSettings();
    void clientPartOperations();
    void containerEntryKeepsXrayRecord_data();
    void containerEntryKeepsXrayRecord();
};

void TestXrayProtocolConfig::defaultRecordWritesItsDefaults()
{
    // Only the two nested objects appear: empty texts such as the port, and the import mark that
    // is off, are left out of the written section.
    const QJsonObject expected{{"xhttp", expectedDefaultXhttp()}, {"mkcp", QJsonObject{{"mkcp_congestion", true}}}};
    QCOMPARE(XrayServerConfig().toJson(), expected);
    // Without a client part the protocol record writes exactly what its server part writes, with
    // no "last_config" key.
    QCOMPARE(XrayProtocolConfig().toJson(), expected);

    // What is written reads back as the same record.
    QCOMPARE(XrayServerConfig::fromJson(expected), XrayServerConfig());
}

void TestXrayProtocolConfig::readsXhttpSettings_data()
{
    // The type given here must match the one in QFETCH exactly, as the value is fetched by type as
    // well as by name.
    QTest::addColumn<QJsonObject>("section");
    QTest::addColumn<XrayXhttpConfig>("expected");

    QTest::newRow("absent: new-record defaults") << QJsonObject{{"port", "443"}} << XrayXhttpConfig();
    // Inside a section an empty object counts as absent and gives defaults, with mode "Auto". The
    // xhttp reader called directly with an empty object gives blank texts instead, so this choice
    // belongs to the server reader.
    QTest::newRow("empty object: new-record defaults") << QJsonObject{{"xhttp", QJsonObject()}} << XrayXhttpConfig();
    QTest::newRow("not an object: new-record defaults") << QJsonObject{{"xhttp", "Auto"}} << XrayXhttpConfig();

    // One known key is enough to make the object count as present, so the host, for one, reads as
    // empty and not as the default site.
    XrayXhttpConfig modeOnly = blankXhttp();
    modeOnly.mode = "Stream-up";
    QTest::newRow("present object: missing keys empty, padding and xmux default")
        << QJsonObject{{"xhttp", QJsonObject{{"xhttp_mode", "Stream-up"}}}} << modeOnly;

    // The nested levels follow a different rule from the outer one: each missing key falls back to
    // its default. Padding keeps method "Repeat-x" next to the given minimum of "100", and xmux
    // keeps its "0" limits although it is switched off.
    XrayXhttpConfig partialNested = blankXhttp();
    partialNested.disableSse = true;
    partialNested.xPadding.bytesMin = "100";
    partialNested.xmux.enabled = false;
    partialNested.xmux.hKeepAlivePeriod = "30";
    QTest::newRow("nested objects: missing keys keep their defaults")
        << QJsonObject{{"xhttp", QJsonObject{{"xhttp_disable_sse", true},
                                             {"xPadding", QJsonObject{{"xpadding_bytes_min", "100"}}},
                                             {"xmux", QJsonObject{{"xmux_enabled", false},
                                                                  {"xmux_h_keep_alive_period", "30"}}}}}}
        << partialNested;

    XrayXhttpConfig wrongTypes = blankXhttp();
    QTest::newRow("values of the wrong type")
        << QJsonObject{{"xhttp", QJsonObject{{"xhttp_path", 5},
                                             {"xhttp_disable_grpc", "true"},
                                             {"xPadding", QJsonObject{{"xpadding_obfs_mode", "false"},
                                                                      {"xpadding_method", QJsonArray()}}},
                                             {"xmux", "on"}}}}
        << wrongTypes;
}

void TestXrayProtocolConfig::readsXhttpSettings()
{
    QFETCH(QJsonObject, section);
    QFETCH(XrayXhttpConfig, expected);

    // The section is read through both entry points, so the server reader and the protocol record
    // can't drift apart.
    const XrayServerConfig server = XrayServerConfig::fromJson(section);
    QCOMPARE(server.xhttp, expected);
    QCOMPARE(XrayProtocolConfig::fromJson(section).serverConfig.xhttp, expected);

    // The xhttp reader alone: an empty object is a present object too.
    QCOMPARE(XrayXhttpConfig::fromJson({}), blankXhttp());
}

void TestXrayProtocolConfig::normalisesFingerprint_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("expected");

    QTest::newRow("browser user agent")
        << "Mozilla/5.0 (Windows NT 10.0; Win64; x64) AppleWebKit/537.36 (KHTML, like Gecko) Chrome/120.0"
        << "chrome";
    // Case is ignored when looking for the browser user agent, and the result is "chrome" even
    // though this text names no Chrome.
    QTest::newRow("user agent in other case") << "MOZILLA/5.0 (X11; Linux x86_64)"
                                              << "chrome";
    QTest::newRow("named fingerprint") << "firefox"
                                       << "firefox";
    // Only the 5.0 form is replaced; this text passes through unchanged, as do named fingerprints
    // and an empty value.
    QTest::newRow("older browser version") << "Mozilla/4.0 (compatible)"
                                           << "Mozilla/4.0 (compatible)";
    QTest::newRow("empty") << ""
                           << "";
}

void TestXrayProtocolConfig::normalisesFingerprint()
{
    QFETCH(QString, stored);
    QFETCH(QString, expected);

    // The replacement happens while reading, so code that uses the record never sees the stored
    // user agent.
    const XrayServerConfig server = XrayServerConfig::fromJson({{"xray_fingerprint", stored}});
    QCOMPARE(server.fingerprint, expected);
}

void TestXrayProtocolConfig::rawClientConfigRoundTripsByteForByte_data()
{
    QTest::addColumn<QByteArray>("clientText");
    QTest::addColumn<QString>("localPort");
    QTest::addColumn<QString>("clientId");

    QTest::newRow("issued by this client, port as a string") << realityRawClient << "10808"
                                                             << "6f1c1a9e-3b5d-4c57-9d0e-2b8f4c0a1e11";
    QTest::newRow("indented and unsorted, port as a number") << tlsXhttpClient << "1080"
                                                             << "0b0e3c1d-5a59-4a6f-8f4e-5c3d2a1b0c9d";
    // A configuration without a local port or user still forms a client part; the two values are
    // just empty. Their absence is not an error.
    QTest::newRow("no inbounds, user without id") << QByteArray(R"({"outbounds": [{"protocol": "freedom"}]})") << ""
                                                  << "";
}

void TestXrayProtocolConfig::rawClientConfigRoundTripsByteForByte()
{
    QFETCH(QByteArray, clientText);
    QFETCH(QString, localPort);
    QFETCH(QString, clientId);

    const QString lastConfig = QString::fromUtf8(clientText);
    // Naming the transport keeps derivation from running. That matters for the row with only a
    // "freedom" outbound, which has no stream settings and would otherwise be left pending.
    const QJsonObject section{{"port", "8443"}, {"xray_transport", "raw"}, {"last_config", lastConfig}};

    const XrayProtocolConfig record = XrayProtocolConfig::fromJson(section);
    QVERIFY(record.hasClientConfig());
    // The text must be kept as received. Parsing and rewriting it would sort the keys and drop the
    // indentation of the handwritten document.
    QCOMPARE(record.clientConfig->config, lastConfig);
    QCOMPARE(record.clientConfig->localPort, localPort);
    QCOMPARE(record.clientConfig->clientId, clientId);
    QVERIFY(!record.serverConfigDerivationPending);

    // Through the stored text of the whole section and back.
    const QByteArray stored = QJsonDocument(record.toJson()).toJson(QJsonDocument::Indented);
    // The client text is a string inside another JSON document, so its quotes and line breaks are
    // escaped on writing and restored here. Indenting the outer document must not touch the inner
    // text.
    const QJsonObject reread = parse(stored);
    QCOMPARE(reread.value("last_config").toString().toUtf8(), clientText);
    QCOMPARE(XrayProtocolConfig::fromJson(reread), record);
}

void TestXrayProtocolConfig::wrapperClientConfigRoundTrips()
{
    const QString config = QStringLiteral("{\"any\":\"text\"}");
    // The second form of "last_config": an object that holds the client text under "config" with
    // its details beside it, instead of the client configuration itself.
    const QString wrapperText = compact({{"config", config}, {"clientId", "abc"}});
    const QJsonObject section{{"xray_transport", "xhttp"}, {"last_config", wrapperText}};

    const XrayProtocolConfig record = XrayProtocolConfig::fromJson(section);
    QVERIFY(record.hasClientConfig());
    QCOMPARE(record.clientConfig->config, config);
    QCOMPARE(record.clientConfig->clientId, QStringLiteral("abc"));
    QCOMPARE(record.clientConfig->localPort, QString());

    const QString written = record.toJson().value("last_config").toString();
    // The wrapper form is kept on writing because the inner text is no client configuration that
    // could stand alone. The empty local port is omitted, and the inner quotes are escaped.
    QCOMPARE(written, QStringLiteral(R"({"clientId":"abc","config":"{\"any\":\"text\"}"})"));
    QCOMPARE(XrayProtocolConfig::fromJson(record.toJson()), record);

    // A wrapper without a client id takes it from the first VLESS user.
    const QJsonObject withoutId{
        {"xray_transport", "raw"},
        {"last_config", compact({{"config", QString::fromUtf8(realityRawClient)}, {"local_port", "10808"}})}};
    // The wrapper gives the port but no client id, so the id has to come from parsing the inner
    // configuration.
    const XrayProtocolConfig derivedId = XrayProtocolConfig::fromJson(withoutId);
    QCOMPARE(derivedId.clientConfig->clientId, QStringLiteral("6f1c1a9e-3b5d-4c57-9d0e-2b8f4c0a1e11"));
    QCOMPARE(derivedId.clientConfig->localPort, QStringLiteral("10808"));

    // A client part whose config is no client configuration is kept in the wrapper.
    XrayProtocolConfig issued;
    // With a transport named, reading the record back doesn't start a derivation, which "not json"
    // could never satisfy.
    issued.serverConfig.transport = "raw";
    // The values go in as config, local port, client id. Three strings in the wrong order would
    // still compile, so the order needs care.
    issued.setClientConfig({"not json", "10808", "id-1"});
    QCOMPARE(issued.toJson().value("last_config").toString(),
             QStringLiteral(R"({"clientId":"id-1","config":"not json","local_port":"10808"})"));
    QCOMPARE(XrayProtocolConfig::fromJson(issued.toJson()), issued);
}

void TestXrayProtocolConfig::unusableLastConfigLeavesNoClientPart_data()
{
    // The column holds a QJsonValue and not a string, so that a row can also supply an object.
    QTest::addColumn<QJsonValue>("lastConfig");

    QTest::newRow("empty") << QJsonValue("");
    QTest::newRow("not JSON") << QJsonValue("{\"outbounds\": [");
    QTest::newRow("JSON array") << QJsonValue("[{\"outbounds\": []}]");
    // The object looks like a wrapper, but only a string is accepted under "last_config"; it has
    // to be wrapper text, not a nested object.
    QTest::newRow("not a string") << QJsonValue(QJsonObject{{"config", "x"}});
}

void TestXrayProtocolConfig::unusableLastConfigLeavesNoClientPart()
{
    QFETCH(QJsonValue, lastConfig);

    const XrayProtocolConfig record = XrayProtocolConfig::fromJson({{"port", "443"}, {"last_config", lastConfig}});
    QVERIFY(!record.hasClientConfig());
    // The section names no transport, which would normally call for derivation, but without a
    // client part there is nothing left to wait for.
    QVERIFY(!record.serverConfigDerivationPending);
    QVERIFY(!record.toJson().contains("last_config"));
    // An unusable client text costs only the client part; the stored server settings are still
    // read.
    QCOMPARE(record.serverConfig.port, QStringLiteral("443"));
}

void TestXrayProtocolConfig::derivesServerPartFromClientConfig_data()
{
    QTest::addColumn<QByteArray>("clientText");
    QTest::addColumn<XrayServerConfig>("expected");

    // What every stored section below holds besides "last_config"; the
    // transport protocol and subnet are never derived.
    XrayServerConfig base;
    // These values must match the section in derivesServerPartFromClientConfig. They differ from
    // those in the client texts, so an old value in the result shows that derivation left that
    // field alone.
    base.port = "1";
    base.transportProto = "tcp";
    base.subnetAddress = "10.0.0.0";
    base.site = "old.example";
    base.fingerprint = "safari";
    base.flow = "old-flow";

    // The fields that every derivation sets; flow is cleared unless the user has one.
    const auto derived = [&base](const char *port, const char *transport, const char *security) {
        // Works on a copy, so one row's changes don't leak into the next.
        XrayServerConfig server = base;
        server.port = port;
        server.flow.clear();
        server.transport = transport;
        server.security = security;
        return server;
    };

    // Network "tcp" is stored as "raw". With reality the server name fills both sni and site,
    // replacing "old.example".
    XrayServerConfig reality = derived("8443", "raw", "reality");
    reality.flow = "xtls-rprx-vision";
    reality.sni = "www.example.org";
    reality.site = "www.example.org";
    reality.fingerprint = "chrome";
    QTest::newRow("reality over raw") << realityRawClient << reality;

    // With tls the server name goes to sni only, so site stays "old.example". The alpn array
    // becomes one text joined by commas.
    XrayServerConfig tls = derived("443", "xhttp", "tls");
    tls.sni = "edge.example.net";
    tls.fingerprint = "firefox";
    tls.alpn = "h2,http/1.1";
    tls.xhttp = blankXhttp();
    // The first letter is raised to match the stored spelling: "packet-up" becomes "Packet-up".
    tls.xhttp.mode = "Packet-up";
    tls.xhttp.host = "cdn.example.net";
    tls.xhttp.path = "/api/v2";
    // The client text says noGRPCHeader is false, so this flag is off. It says nothing about SSE,
    // and a missing key gives true here, unlike the blank record this starts from.
    tls.xhttp.disableGrpc = false;
    tls.xhttp.disableSse = true;
    QTest::newRow("tls over xhttp") << tlsXhttpClient << tls;

    XrayServerConfig kcp = derived("2053", "mkcp", "none");
    // In order: tti, uplink and downlink capacity, read and write buffer size, congestion. The
    // numbers become text. With security "none" there is no server name, so sni stays empty and
    // the old site and fingerprint remain.
    kcp.mkcp = {"20", "12", "100", "4", "4", false};
    QTest::newRow("kcp") << kcpClient << kcp;

    // The client names no fingerprint, so the stored "safari" is kept.
    XrayServerConfig grpc = derived("443", "raw", "tls");
    grpc.sni = "a.example";
    QTest::newRow("grpc gives raw") << grpcClient << grpc;

    // A missing network also gives "raw". The user agent in the client text goes through the same
    // replacement as a stored one and ends as "chrome".
    XrayServerConfig noNetwork = derived("443", "raw", "reality");
    noNetwork.sni = "www.example.com";
    noNetwork.site = "www.example.com";
    noNetwork.fingerprint = "chrome";
    QTest::newRow("no network, user-agent fingerprint") << noNetworkClient << noNetwork;

    // The last entry shows that only the first letter is touched: "Stream-Up" keeps its second
    // capital and is not turned into "Stream-up".
    const QByteArray xhttpModes[] = {"auto", "stream-up", "stream-one", "Stream-Up"};
    const char *expectedModes[] = {"Auto", "Stream-up", "Stream-one", "Stream-Up"};
    for (int i = 0; i < 4; ++i) {
        // No "security" in the stream settings: the stored one stays.
        XrayServerConfig mode = derived("443", "xhttp", "");
        mode.xhttp = blankXhttp();
        mode.xhttp.mode = expectedModes[i];
        // The client text has neither header key, so both flags come out on.
        mode.xhttp.disableGrpc = true;
        mode.xhttp.disableSse = true;
        const QByteArray client = R"({"outbounds":[{"settings":{"vnext":[{"port":443,"users":[{"id":"u"}]}]},)"
                                  R"("streamSettings":{"network":"xhttp","xhttpSettings":{"mode":")" +
                                  xhttpModes[i] + R"("}}}]})";
        QTest::addRow("xhttp mode %s", xhttpModes[i].constData()) << client << mode;
    }
}

void TestXrayProtocolConfig::derivesServerPartFromClientConfig()
{
    QFETCH(QByteArray, clientText);
    QFETCH(XrayServerConfig, expected);

    // A section stored before "xray_transport" existed.
    const QJsonObject section{{"port", "1"},
                              {"transport_proto", "tcp"},
                              {"subnet_address", "10.0.0.0"},
                              {"site", "old.example"},
                              {"xray_fingerprint", "safari"},
                              {"xray_flow", "old-flow"},
                              {"last_config", QString::fromUtf8(clientText)}};
    // Reading alone triggers the derivation, because the section has client text and no transport;
    // no separate call is needed.
    const XrayProtocolConfig record = XrayProtocolConfig::fromJson(section);
    QVERIFY(!record.serverConfigDerivationPending);
    QCOMPARE(record.serverConfig, expected);

    // An imported config is derived even when it names its transport, and
    // stays marked as imported.
    QJsonObject imported = section;
    // This value must be overwritten, not trusted: the reality row still has to end with transport
    // "raw".
    imported.insert("xray_transport", "xhttp");
    imported.insert("isThirdPartyConfig", true);
    const XrayProtocolConfig importedRecord = XrayProtocolConfig::fromJson(imported);
    XrayServerConfig expectedImported = expected;
    expectedImported.isThirdPartyConfig = true;
    QCOMPARE(importedRecord.serverConfig, expectedImported);
}

void TestXrayProtocolConfig::derivationNeedsStreamSettings()
{
    const QJsonObject section{
        {"port", "1"}, {"xray_flow", "old-flow"}, {"last_config", QString::fromUtf8(noStreamClient)}};
    // Not const, because the same record is retried further down.
    XrayProtocolConfig record = XrayProtocolConfig::fromJson(section);
    QVERIFY(record.hasClientConfig());
    QVERIFY(record.serverConfigDerivationPending);
    // A failed derivation changes nothing, not even fields the client text does supply: the port
    // stays "1" though the client has 8443, and the flow stays "old-flow".
    QCOMPARE(record.serverConfig, XrayServerConfig::fromJson(section));
    // The client part is read independently of the derivation, so the user id is available even
    // while the server part is pending.
    QCOMPARE(record.clientConfig->clientId, QStringLiteral("nostream-user"));

    // A later attempt fails the same way and leaves everything as it was.
    const XrayProtocolConfig before = record;
    QVERIFY(!record.updateServerConfigFromClientConfig());
    QCOMPARE(record, before);

    // Once the client config has stream settings, a retry succeeds.
    QJsonObject client = parse(noStreamClient);
    // The JSON containers hand out copies, so a change deep inside has to be put back level by
    // level: outbound into the array, array into the document.
    QJsonArray outbounds = client.value("outbounds").toArray();
    QJsonObject outbound = outbounds.at(0).toObject();
    outbound.insert("streamSettings", QJsonObject{{"network", "tcp"}});
    outbounds[0] = outbound;
    client.insert("outbounds", outbounds);
    // Changing the text doesn't start a derivation by itself; the caller has to ask for it, and
    // success clears the pending flag.
    record.clientConfig->config = compact(client);
    QVERIFY(record.updateServerConfigFromClientConfig());
    QVERIFY(!record.serverConfigDerivationPending);
    QCOMPARE(record.serverConfig.port, QStringLiteral("8443"));
    QCOMPARE(record.serverConfig.flow, QStringLiteral("xtls-rprx-vision"));
    QCOMPARE(record.serverConfig.transport, QStringLiteral("raw"));

    // Nothing to derive from.
    XrayProtocolConfig withoutClient;
    // Three ways to have no source: no client part, an empty client text, and a document with no
    // outbounds. Each returns false, and the server part must still equal a new one afterwards.
    QVERIFY(!withoutClient.updateServerConfigFromClientConfig());
    withoutClient.setClientConfig({"", "10808", "id"});
    QVERIFY(!withoutClient.updateServerConfigFromClientConfig());
    withoutClient.setClientConfig({R"({"outbounds":[]})", "", ""});
    QVERIFY(!withoutClient.updateServerConfigFromClientConfig());
    QCOMPARE(withoutClient.serverConfig, XrayServerConfig());
}

void TestXrayProtocolConfig::derivationRunsOnlyWhenNeeded()
{
    // A section issued by this client names its transport: the stored server
    // part is taken as it is, even where the client config says otherwise.
    const QJsonObject section{{"port", "443"},
                              {"xray_transport", "xhttp"},
                              {"xray_security", "tls"},
                              {"last_config", QString::fromUtf8(realityRawClient)}};
    // The client text would give port "8443", "raw" and "reality", so a derivation that ran by
    // mistake would show in the comparison below.
    const XrayProtocolConfig record = XrayProtocolConfig::fromJson(section);
    QVERIFY(!record.serverConfigDerivationPending);
    QCOMPARE(record.serverConfig, XrayServerConfig::fromJson(section));

    // Without a client part nothing is pending.
    const XrayProtocolConfig bare = XrayProtocolConfig::fromJson({{"port", "443"}, {"isThirdPartyConfig", true}});
    QVERIFY(!bare.serverConfigDerivationPending);
    QVERIFY(bare.serverConfig.isThirdPartyConfig);
}

void TestXrayProtocolConfig::comparesServerSettings_data()
{
    // The row carries an index into serverChanges, which keeps the function pointer out of the
    // column types.
    QTest::addColumn<int>("change");
    QTest::addColumn<bool>("stillEqual");
    for (int i = 0; i < int(std::size(serverChanges)); ++i)
        QTest::newRow(serverChanges[i].name) << i << serverChanges[i].stillEqual;
}

void TestXrayProtocolConfig::comparesServerSettings()
{
    QFETCH(int, change);
    QFETCH(bool, stillEqual);

    XrayServerConfig installed;
    installed.port = "443";
    installed.transportProto = "tcp";
    installed.security = "reality";
    installed.sni = "www.example.org";
    installed.transport = "xhttp";

    XrayServerConfig changed = installed;
    serverChanges[change].apply(changed);
    // Compared in both directions, so a field checked on one side only would be noticed.
    QCOMPARE(installed.isServerSettingsEqual(changed), stillEqual);
    QCOMPARE(changed.isServerSettingsEqual(installed), stillEqual);

    XrayProtocolConfig installedRecord;
    installedRecord.serverConfig = installed;
    XrayProtocolConfig changedRecord;
    changedRecord.serverConfig = changed;
    // Only one of the two records has a client part. The result must not change, because who is
    // connected says nothing about how the server is installed.
    changedRecord.setClientConfig({"{}", "", "someone"});
    QCOMPARE(installedRecord.isServerSettingsEqual(changedRecord), stillEqual);
}

void TestXrayProtocolConfig::clientPartOperations()
{
    XrayProtocolConfig record;
    QVERIFY(!record.hasClientConfig());
    record.setClientConfig({QString::fromUtf8(realityRawClient), "10808", "6f1c1a9e-3b5d-4c57-9d0e-2b8f4c0a1e11"});
    QVERIFY(record.hasClientConfig());
    // Setting a client part again replaces the old one as a whole; the port "10808" is not carried
    // over.
    record.setClientConfig({"{}", "", "other"});
    QCOMPARE(record.clientConfig->clientId, QStringLiteral("other"));
    record.clearClientConfig();
    QVERIFY(!record.hasClientConfig());
    // Clearing removes the key from the written section too, instead of leaving an empty text
    // behind.
    QVERIFY(!record.toJson().contains("last_config"));
}

void TestXrayProtocolConfig::containerEntryKeepsXrayRecord_data()
{
    // Two containers store the same kind of record, each under a section key of its own, and
    // reading has to find the right one.
    QTest::addColumn<QString>("container");
    QTest::addColumn<QString>("sectionKey");

    QTest::newRow("xray") << "tessaro-xray"
                          << "xray";
    QTest::newRow("ssxray") << "tessaro-ssxray"
                            << "ssxray";
}

void TestXrayProtocolConfig::containerEntryKeepsXrayRecord()
{
    QFETCH(QString, container);
    QFETCH(QString, sectionKey);

    XrayServerConfig server;
    server.port = "8443";
    server.transportProto = "tcp";
    server.site = "www.example.org";
    server.security = "reality";
    server.sni = "www.example.org";
    server.flow = "xtls-rprx-vision";
    server.transport = "raw";
    // This flag is on by default, so its value would be lost if the nested objects were not
    // carried through the container entry.
    server.xhttp.xmux.enabled = false;
    QJsonObject section = server.toJson();
    section.insert("last_config", QString::fromUtf8(realityRawClient));
    const QJsonObject entry{{"container", container}, {sectionKey, section}};

    // Through the stored text of a servers list and back.
    const QJsonObject stored = parse(QJsonDocument(entry).toJson(QJsonDocument::Indented));
    const ContainerConfig config = ContainerConfig::fromJson(stored);
    const XrayProtocolConfig *xray = config.getXrayProtocolConfig();
    // A failed QVERIFY leaves the test function at once, so the pointer is not used when no Xray
    // record was found.
    QVERIFY(xray);
    QCOMPARE(xray->serverConfig, server);
    // The whole entry is compared, so the container may neither drop keys nor add new ones on
    // writing.
    QCOMPARE(config.toJson(), entry);
    QCOMPARE(config.toJson().value(sectionKey).toObject().value("last_config").toString().toUtf8(), realityRawClient);

    QVERIFY(config.hasClientConfig());
    QCOMPARE(config.getClientId(), QStringLiteral("6f1c1a9e-3b5d-4c57-9d0e-2b8f4c0a1e11"));
    QCOMPARE(config.getNativeConfig(), QString::fromUtf8(realityRawClient));
    // The client part is given out in wrapper form although it was stored as plain client text.
    // The local port and client id were picked out of that text when it was read.
    QCOMPARE(config.getClientConfigJson(), QJsonObject({{"config", QString::fromUtf8(realityRawClient)},
                                                        {"local_port", "10808"},
                                                        {"clientId", "6f1c1a9e-3b5d-4c57-9d0e-2b8f4c0a1e11"}}));
    QCOMPARE(config.getPort(), QStringLiteral("8443"));
    QCOMPARE(config.getTransportProto(), QStringLiteral("tcp"));
    QVERIFY(!config.isThirdPartyConfig());

    // Clearing works on a copy, so the original configuration keeps its client part.
    ContainerConfig cleared = config;
    cleared.clearClientConfig();
    QVERIFY(!cleared.toJson().value(sectionKey).toObject().contains("last_config"));
}

// Supplies a main function without a GUI application, so the tests run without a display. The
// include after it is needed because the Q_OBJECT class is defined in a source file, not a header.
QTEST_GUILESS_MAIN(TestXrayProtocolConfig)
#include "tst_xrayprotocolconfig.moc"
