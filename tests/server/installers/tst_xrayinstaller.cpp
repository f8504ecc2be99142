// The Xray installer's read-back of a running container's server.json,
// through the sshd kit's stand-in container: which field each key of the
// file fills and in which spelling, what stays as it was, and that every
// failure leaves the config exactly as it came in.

#include "server/installers/xrayinstaller.h"
#include "server/ssh/sshsession.h"
#include "tests/support/sshserverkit.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTcpServer>
#include <QTest>

using namespace tessaro;
using tessaro::test::SshServerKit;

namespace {

// The path inside the container. initTestCase creates its directories one by one, so a change here
// has to be made there too.
const QString kServerJson = QStringLiteral("/opt/tessaro/xray/server.json");

// The config a scan passes in: the default record of a container found on
// port 8443, with a few values that differ from what the rows' files give,
// so that every change the read makes shows.
ContainerConfig scannedConfig()
{
    // The old texts tell "not read" from "read as empty": "old-flow" stays when the file lists no
    // clients and goes away when the first client has no flow. The three booleans start as false
    // because an absent congestion key, a nested padding block and an xmux object each have to
    // turn theirs to true. Chunk size 7 and tti 11 show whether those keys were taken.
    ContainerConfig config = InstallerBase::defaultContainerConfig(DockerContainer::Xray, 8443, TransportProto::Tcp);
    XrayServerConfig &s = config.getXrayProtocolConfig()->serverConfig;
    s.site = QStringLiteral("old.example");
    s.sni = QStringLiteral("old-sni.example");
    s.flow = QStringLiteral("old-flow");
    s.alpn = QStringLiteral("h2");
    s.xhttp.xPadding.obfsMode = false;
    s.xhttp.xmux.enabled = false;
    s.xhttp.uplinkChunkSize = QStringLiteral("7");
    s.mkcp.congestion = false;
    s.mkcp.tti = QStringLiteral("11");
    return config;
}

// Sets a value at a path of nested objects ("xhttp/xPadding/xpadding_key");
// the JSON form leaves empty texts out.
void setPath(QJsonObject &object, const QStringList &path, const QJsonValue &value)
{
    if (path.size() == 1) {
        // An empty text in a row's changes means that the field must end up empty. toJson() drops
        // such a field, so the key is removed here; inserting "" would make the expected object
        // differ from a correct result.
        if (value == QJsonValue(QString()))
            object.remove(path.first());
        else
            object.insert(path.first(), value);
        return;
    }
    // toObject() returns a copy, so the changed inner object has to be put back into its parent
    // after the recursion. A missing level starts as an empty object. The path
    // "xhttp/xPadding/xpadding_key" goes two levels down this way before the value is set.
    QJsonObject inner = object.value(path.first()).toObject();
    setPath(inner, path.mid(1), value);
    object.insert(path.first(), inner);
}

// Without an Xray record the result is an empty object, so a read that swapped the record fails
// the comparison instead of dereferencing null.
QJsonObject serverPartJson(const ContainerConfig &config)
{
    const XrayProtocolConfig *record = config.getXrayProtocolConfig();
    return record ? record->serverConfig.toJson() : QJsonObject();
}

// Wraps one inbound into a whole server file. The log and outbounds sections surround it as extra
// content that must not influence the read.
QByteArray inboundFile(const QJsonObject &inbound)
{
    QJsonObject server;
    server.insert(QStringLiteral("log"), QJsonObject{{"loglevel", "error"}});
    server.insert(QStringLiteral("inbounds"), QJsonArray{inbound});
    server.insert(QStringLiteral("outbounds"), QJsonArray{QJsonObject{{"protocol", "freedom"}}});
    return QJsonDocument(server).toJson(QJsonDocument::Indented);
}

// Text that is not a valid JSON object gives an empty object without an error. A typo in a row's
// literal therefore shows up as a mismatch in the test, not as a parse failure.
QJsonObject parse(const char *json)
{
    return QJsonDocument::fromJson(QByteArray(json)).object();
}

} // namespace

class TestXrayInstaller : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();

    void valueSpellings();
    void readBack_data();
    void readBack();
    void failuresChangeNothing_data();
    void failuresChangeNothing();
    void readErrorIsReturned();

private:
    bool putServerJson(const QByteArray &content);

    SshServerKit kit;
    ServerCredentials credentials;
};

void TestXrayInstaller::initTestCase()
{
    QVERIFY2(kit.start(), qPrintable(kit.errorString()));
    const auto key = kit.makeKeyPair(SshServerKit::KeyType::Ed25519, SshServerKit::KeyFormat::OpenSsh);
    credentials = kit.keyCredentials(key.privateKey);
    SshSession session;
    QCOMPARE(session.runScript(credentials, QStringLiteral("sudo docker pull alpine:3.15\n"
                                                           "sudo docker run -d --name tessaro-xray alpine:3.15")),
             ErrorCode::NoError);
    // mkpath could create the whole path at once, but the directories are handed to the login user
    // one at a time: /opt, /opt/tessaro, then /opt/tessaro/xray. Handing over only the last would
    // leave the upper two as they were created.
    QString sofar;
    for (const QString &part : {QStringLiteral("opt"), QStringLiteral("tessaro"), QStringLiteral("xray")}) {
        sofar += u'/' + part;
        const QString local = kit.containerPath(QStringLiteral("tessaro-xray"), sofar);
        QVERIFY(QDir().mkpath(local));
        QVERIFY(kit.giveToLoginUser(local));
    }
}

void TestXrayInstaller::cleanupTestCase()
{
    kit.stop();
}

// Puts the row's file in place of the previous one. Removing the old file first matters for the
// null case, which means "no file at all"; an empty but non-null array writes an empty file. Tests
// must therefore keep QByteArray() and QByteArray("") apart. The file is closed before it is
// handed over, so its bytes are written by then.
bool TestXrayInstaller::putServerJson(const QByteArray &content)
{
    const QString path = kit.containerPath(QStringLiteral("tessaro-xray"), kServerJson);
    QFile::remove(path);
    if (content.isNull())
        return true;
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(content) != content.size())
        return false;
    file.close();
    return kit.giveToLoginUser(path);
}

void TestXrayInstaller::valueSpellings()
{
    using namespace tessaro::xrayinstaller;
    // The four known words are matched in lower case only and get a capital letter; an empty text
    // falls back to Path. Anything else passes through unchanged, even PATH, or body, which is a
    // word for the uplink data but not for this function.
    const QList<std::pair<const char *, const char *>> placements = {
        {"", "Path"},         {"path", "Path"},     {"cookie", "Cookie"}, {"header", "Header"},
        {"query", "Query"},   {"Query", "Query"},   {"PATH", "PATH"},     {"body", "body"},
    };
    for (const auto &[in, out] : placements)
        QCOMPARE(placementFromServer(QString::fromLatin1(in)), QString::fromLatin1(out));
    const QList<std::pair<const char *, const char *>> uplink = {
        {"", "Body"},       {"body", "Body"},     {"auto", "Auto"}, {"header", "Header"},
        {"cookie", "Cookie"}, {"Body", "Body"},   {"path", "path"},
    };
    for (const auto &[in, out] : uplink)
        QCOMPARE(uplinkDataPlacementFromServer(QString::fromLatin1(in)), QString::fromLatin1(out));
    // A text that starts with mozilla/5.0, in whatever case, is a browser's user agent and not a
    // fingerprint name, so it becomes chrome, as does an empty text. Mozilla/4.0 lacks that prefix
    // and is kept.
    const QList<std::pair<const char *, const char *>> fingerprints = {
        {"", "chrome"},
        {"firefox", "firefox"},
        {"mozilla/5.0 (x11; linux x86_64)", "chrome"},
        {"Mozilla/5.0 (Windows NT 10.0; Win64; x64) AppleWebKit/537.36", "chrome"},
        {"MOZILLA/5.0", "chrome"},
        {"Mozilla/4.0", "Mozilla/4.0"},
    };
    for (const auto &[in, out] : fingerprints)
        QCOMPARE(normalizeFingerprint(QString::fromLatin1(in)), QString::fromLatin1(out));
}

// A row pairs a file with the fields that must change. Fallback results have to be listed too,
// since the read sets transport, security and mostly the fingerprint even when the file lacks
// their keys. A field that is not listed is asserted to keep the value from scannedConfig.
void TestXrayInstaller::readBack_data()
{
    QTest::addColumn<QByteArray>("file");
    // Changed fields of the server part, by path of its JSON form; every
    // other field keeps the value it came in with.
    QTest::addColumn<QJsonObject>("changes");

    // The port is a number in the file and a text in the record, and network tcp is stored as raw.
    // One server name fills both the SNI and the site. The file has no fingerprint, so chrome is
    // filled in, and the old alpn "h2" stays.
    QTest::addRow("as the configure script writes it")
        << inboundFile(parse(R"({"port": 443, "protocol": "vless",
            "settings": {"clients": [{"id": "c1", "flow": "xtls-rprx-vision"}], "decryption": "none"},
            "streamSettings": {"network": "tcp", "security": "reality",
              "realitySettings": {"dest": "www.example.com:443", "serverNames": ["www.example.com"],
                                  "privateKey": "pk", "shortIds": ["0123456789abcdef"]}}})"))
        << parse(R"({"port": "443", "xray_transport": "raw", "xray_security": "reality",
                     "xray_sni": "www.example.com", "site": "www.example.com", "xray_fingerprint": "chrome",
                     "xray_flow": "xtls-rprx-vision"})");
    // A missing port leaves 8443, and missing reality settings leave the old SNI and site.
    // Transport, security and fingerprint are filled with their fallbacks all the same.
    QTest::addRow("no network, no security, no port")
        << inboundFile(parse(R"({"streamSettings": {}})"))
        << parse(R"({"xray_transport": "raw", "xray_security": "reality", "xray_fingerprint": "chrome"})");
    QTest::addRow("serverNames wins over serverName")
        << inboundFile(parse(R"({"streamSettings": {"security": "reality", "realitySettings":
              {"serverNames": ["first.example", "second.example"], "serverName": "single.example",
               "fingerprint": "firefox"}}})"))
        << parse(R"({"xray_transport": "raw", "xray_security": "reality", "xray_sni": "first.example",
                     "site": "first.example", "xray_fingerprint": "firefox"})");
    // An empty list counts as present: it blanks the SNI and the site, and serverName is not
    // consulted. The next row shows serverName used when the list is absent.
    QTest::addRow("empty serverNames")
        << inboundFile(parse(R"({"streamSettings": {"realitySettings":
              {"serverNames": [], "serverName": "single.example"}}})"))
        << parse(R"({"xray_transport": "raw", "xray_security": "reality", "xray_sni": "", "site": "",
                     "xray_fingerprint": "chrome"})");
    QTest::addRow("serverName alone, user-agent fingerprint")
        << inboundFile(parse(R"({"streamSettings": {"realitySettings":
              {"serverName": "single.example", "fingerprint": "mozilla/5.0 (x11; linux x86_64) gecko"}}})"))
        << parse(R"({"xray_transport": "raw", "xray_security": "reality", "xray_sni": "single.example",
                     "site": "single.example", "xray_fingerprint": "chrome"})");
    // With tls the server name fills only the SNI, so the site stays old.example. The alpn list is
    // joined with commas, its spelling unchanged.
    QTest::addRow("tls with alpn")
        << inboundFile(parse(R"({"streamSettings": {"network": "raw", "security": "tls", "tlsSettings":
              {"serverName": "tls.example", "fingerprint": "safari", "alpn": ["HTTP/2", "HTTP/1.1"]}}})"))
        << parse(R"({"xray_transport": "raw", "xray_security": "tls", "xray_sni": "tls.example",
                     "xray_fingerprint": "safari", "xray_alpn": "HTTP/2,HTTP/1.1"})");
    // With a security that is neither reality nor tls even the fingerprint keeps its old value,
    // though both settings blocks are there.
    QTest::addRow("other security reads no settings")
        << inboundFile(parse(R"({"streamSettings": {"security": "none",
              "realitySettings": {"serverNames": ["x.example"]}, "tlsSettings": {"serverName": "y.example"}}})"))
        << parse(R"({"xray_transport": "raw", "xray_security": "none"})");
    QTest::addRow("tcp reads no transport settings")
        << inboundFile(parse(R"({"streamSettings": {"network": "tcp",
              "kcpSettings": {"tti": 50, "congestion": true}, "xhttpSettings": {"mode": "packet-up"}}})"))
        << parse(R"({"xray_transport": "raw", "xray_security": "reality", "xray_fingerprint": "chrome"})");
    // Only the exact spelling xhttp selects that transport. XHTTP falls back to raw, so its
    // settings block is not read either.
    QTest::addRow("network compared exactly")
        << inboundFile(parse(R"({"streamSettings": {"network": "XHTTP", "xhttpSettings": {"mode": "packet-up"}}})"))
        << parse(R"({"xray_transport": "raw", "xray_security": "reality", "xray_fingerprint": "chrome"})");
    // A missing congestion key means true, which shows because the record came in with false. A
    // missing tti, in contrast, keeps the old 11.
    QTest::addRow("kcp without congestion")
        << inboundFile(parse(R"({"streamSettings": {"network": "kcp",
              "kcpSettings": {"uplinkCapacity": 12, "downlinkCapacity": 100, "readBufferSize": 2,
                              "writeBufferSize": 3}}})"))
        << parse(R"({"xray_transport": "mkcp", "xray_security": "reality", "xray_fingerprint": "chrome",
                     "mkcp/mkcp_uplink_capacity": "12", "mkcp/mkcp_downlink_capacity": "100",
                     "mkcp/mkcp_read_buffer_size": "2", "mkcp/mkcp_write_buffer_size": "3",
                     "mkcp/mkcp_congestion": true})");
    // An explicit false is respected, so congestion needs no entry here. The capacities and buffer
    // sizes, absent from the file, keep their old values.
    QTest::addRow("kcp with congestion off and a tti")
        << inboundFile(parse(R"({"streamSettings": {"network": "kcp",
              "kcpSettings": {"tti": 20, "congestion": false}}})"))
        << parse(R"({"xray_transport": "mkcp", "xray_security": "reality", "xray_fingerprint": "chrome",
                     "mkcp/mkcp_tti": "20"})");
    QTest::addRow("flow: no settings")
        << inboundFile(parse(R"({"streamSettings": {}, "protocol": "vless"})"))
        << parse(R"({"xray_transport": "raw", "xray_security": "reality", "xray_fingerprint": "chrome"})");
    QTest::addRow("flow: empty clients")
        << inboundFile(parse(R"({"streamSettings": {}, "settings": {"clients": []}})"))
        << parse(R"({"xray_transport": "raw", "xray_security": "reality", "xray_fingerprint": "chrome"})");
    // Only the first client counts. Its missing flow blanks the field, even though the second
    // client has one; the two rows above keep "old-flow" because there is no client to look at.
    QTest::addRow("flow: first client without flow")
        << inboundFile(parse(R"({"streamSettings": {}, "settings": {"clients": [{"id": "a"},
              {"id": "b", "flow": "xtls-rprx-vision"}]}})"))
        << parse(R"({"xray_transport": "raw", "xray_security": "reality", "xray_fingerprint": "chrome",
                     "xray_flow": ""})");
    // With the main keys absent, method and scSessionPlacement supply the uplink method and the
    // session placement. Non-empty headers give the template HTTP, and a missing key for SSE gives
    // true. A range as chunk size yields its lower end, 64. The 5000000000 does not fit 32 bits
    // and must come through whole. The empty scMinPostsIntervalMs leaves its limits alone, while
    // the empty xmux object already switches xmux on.
    QTest::addRow("xhttp, fallback keys and an empty xmux")
        << inboundFile(parse(R"({"port": 8080, "streamSettings": {"network": "xhttp", "security": "reality",
              "realitySettings": {"serverNames": ["cdn.example"]},
              "xhttpSettings": {"mode": "packet-up", "host": "h.example", "path": "/p",
                "headers": {"X-A": "1"}, "method": "PUT", "noGRPCHeader": false,
                "scSessionPlacement": "query", "seqPlacement": "cookie", "scUplinkDataPlacement": "auto",
                "sessionKey": "sk", "seqKey": "qk", "uplinkDataKey": "uk",
                "uplinkChunkSize": {"from": 64, "to": 128}, "scMaxBufferedPosts": 5000000000,
                "scMaxEachPostBytes": {"from": 1000, "to": 2000}, "scMinPostsIntervalMs": {},
                "scStreamUpServerSecs": {"from": 5, "to": 9}, "xmux": {}}}})"))
        << parse(R"({"port": "8080", "xray_transport": "xhttp", "xray_security": "reality",
                     "xray_sni": "cdn.example", "site": "cdn.example", "xray_fingerprint": "chrome",
                     "xhttp/xhttp_mode": "Packet-up", "xhttp/xhttp_host": "h.example", "xhttp/xhttp_path": "/p",
                     "xhttp/xhttp_headers_template": "HTTP", "xhttp/xhttp_uplink_method": "PUT",
                     "xhttp/xhttp_disable_grpc": false, "xhttp/xhttp_disable_sse": true,
                     "xhttp/xhttp_session_placement": "Query", "xhttp/xhttp_seq_placement": "Cookie",
                     "xhttp/xhttp_uplink_data_placement": "Auto", "xhttp/xhttp_session_key": "sk",
                     "xhttp/xhttp_seq_key": "qk", "xhttp/xhttp_uplink_data_key": "uk",
                     "xhttp/xhttp_uplink_chunk_size": "64", "xhttp/xhttp_sc_max_buffered_posts": "5000000000",
                     "xhttp/xhttp_sc_max_each_post_bytes_min": "1000",
                     "xhttp/xhttp_sc_max_each_post_bytes_max": "2000",
                     "xhttp/xhttp_sc_stream_up_server_secs_min": "5",
                     "xhttp/xhttp_sc_stream_up_server_secs_max": "9",
                     "xhttp/xmux/xmux_enabled": true})");
    QTest::addRow("xhttp, nested padding and xmux ranges")
        << inboundFile(parse(R"({"streamSettings": {"network": "xhttp", "xhttpSettings": {
                "mode": "stream-one", "uplinkHTTPMethod": "GET", "method": "PUT", "headers": {},
                "sessionPlacement": "header", "scSessionPlacement": "query", "uplinkDataPlacement": "BODY",
                "uplinkChunkSize": 4096, "xhttpUplinkChunkSize": 99,
                "xPadding": {"xPaddingKey": "pk", "xPaddingHeader": "X-P", "xPaddingPlacement": "queryInHeader",
                             "xPaddingMethod": "TOKENISH", "xPaddingBytes": {"from": 10, "to": 20}},
                "xmux": {"maxConcurrency": {"from": 2, "to": 4}, "hMaxReusableSecs": {"from": 60, "to": 90},
                         "hKeepAlivePeriod": 30}}}})"))
        << parse(R"({"xray_transport": "xhttp", "xray_security": "reality", "xray_fingerprint": "chrome",
                     "xhttp/xhttp_mode": "Stream-one", "xhttp/xhttp_host": "", "xhttp/xhttp_path": "",
                     "xhttp/xhttp_uplink_method": "GET", "xhttp/xhttp_disable_grpc": true,
                     "xhttp/xhttp_disable_sse": true, "xhttp/xhttp_session_placement": "Header",
                     "xhttp/xhttp_seq_placement": "Path", "xhttp/xhttp_uplink_data_placement": "BODY",
                     "xhttp/xhttp_session_key": "", "xhttp/xhttp_seq_key": "", "xhttp/xhttp_uplink_data_key": "",
                     "xhttp/xPadding/xpadding_obfs_mode": true, "xhttp/xPadding/xpadding_key": "pk",
                     "xhttp/xPadding/xpadding_header": "X-P", "xhttp/xPadding/xpadding_placement": "Query in header",
                     "xhttp/xPadding/xpadding_method": "Tokenish", "xhttp/xPadding/xpadding_bytes_min": "10",
                     "xhttp/xPadding/xpadding_bytes_max": "20",
                     "xhttp/xmux/xmux_enabled": true, "xhttp/xmux/xmux_max_concurrency_min": "2",
                     "xhttp/xmux/xmux_max_concurrency_max": "4", "xhttp/xmux/xmux_h_max_reusable_secs_min": "60",
                     "xhttp/xmux/xmux_h_max_reusable_secs_max": "90", "xhttp/xmux/xmux_h_keep_alive_period": "30"})");
    // A flat xPaddingObfsMode makes the read take the flat padding keys and pass over the nested
    // block, so the key is blanked and "ignored" must not appear. Without uplinkChunkSize the
    // fallback key supplies 99. An empty mode becomes Auto, and the unknown method "other" is
    // kept.
    QTest::addRow("xhttp, flat padding switched off")
        << inboundFile(parse(R"({"streamSettings": {"network": "xhttp", "xhttpSettings": {
                "mode": "", "xhttpUplinkChunkSize": 99, "xPaddingObfsMode": false, "xPaddingPlacement": "Cookie",
                "xPaddingMethod": "other", "xPadding": {"xPaddingKey": "ignored"}}}})"))
        << parse(R"({"xray_transport": "xhttp", "xray_security": "reality", "xray_fingerprint": "chrome",
                     "xhttp/xhttp_mode": "Auto", "xhttp/xhttp_host": "", "xhttp/xhttp_path": "",
                     "xhttp/xhttp_uplink_method": "", "xhttp/xhttp_disable_grpc": true,
                     "xhttp/xhttp_disable_sse": true, "xhttp/xhttp_session_placement": "Path",
                     "xhttp/xhttp_seq_placement": "Path", "xhttp/xhttp_uplink_data_placement": "Body",
                     "xhttp/xhttp_session_key": "", "xhttp/xhttp_seq_key": "", "xhttp/xhttp_uplink_data_key": "",
                     "xhttp/xhttp_uplink_chunk_size": "99",
                     "xhttp/xPadding/xpadding_obfs_mode": false, "xhttp/xPadding/xpadding_key": "",
                     "xhttp/xPadding/xpadding_header": "", "xhttp/xPadding/xpadding_placement": "Cookie",
                     "xhttp/xPadding/xpadding_method": "other"})");
    // Packet-Up is neither empty nor one of the known lower-case words, so the mode keeps its
    // incoming value. The other xhttp fields are still reset to their fallbacks; padding, xmux and
    // the chunk size, with no key in the file, are left alone.
    QTest::addRow("xhttp, unknown mode stays")
        << inboundFile(parse(R"({"streamSettings": {"network": "xhttp", "xhttpSettings": {"mode": "Packet-Up"}}})"))
        << parse(R"({"xray_transport": "xhttp", "xray_security": "reality", "xray_fingerprint": "chrome",
                     "xhttp/xhttp_host": "", "xhttp/xhttp_path": "", "xhttp/xhttp_uplink_method": "",
                     "xhttp/xhttp_disable_grpc": true, "xhttp/xhttp_disable_sse": true,
                     "xhttp/xhttp_session_placement": "Path", "xhttp/xhttp_seq_placement": "Path",
                     "xhttp/xhttp_uplink_data_placement": "Body", "xhttp/xhttp_session_key": "",
                     "xhttp/xhttp_seq_key": "", "xhttp/xhttp_uplink_data_key": ""})");
}

void TestXrayInstaller::readBack()
{
    QFETCH(QByteArray, file);
    QFETCH(QJsonObject, changes);
    QVERIFY(putServerJson(file));

    const ContainerConfig before = scannedConfig();
    // The expected object is the incoming record's JSON with the row's changes laid over it, so a
    // field the read touches by mistake fails the comparison as well.
    QJsonObject expected = serverPartJson(before);
    for (auto it = changes.constBegin(); it != changes.constEnd(); ++it)
        setPath(expected, it.key().split(u'/'), it.value());

    ContainerConfig config = before;
    SshSession session;
    XrayInstaller installer;
    QCOMPARE(installer.extractConfigFromContainer(DockerContainer::Xray, credentials, &session, config),
             ErrorCode::NoError);
    const QJsonObject actual = serverPartJson(config);
    // Prints the differing top-level keys before the comparison fails; a difference inside xhttp
    // or mkcp prints that whole block. The values are wrapped in an object because QJsonDocument
    // holds only an object or an array, not a bare value.
    if (actual != expected) {
        for (auto it = expected.constBegin(); it != expected.constEnd(); ++it) {
            if (actual.value(it.key()) != it.value())
                qWarning().noquote() << it.key() << "expected"
                                     << QJsonDocument(QJsonObject{{"v", it.value()}}).toJson(QJsonDocument::Compact)
                                     << "got"
                                     << QJsonDocument(QJsonObject{{"v", actual.value(it.key())}})
                                            .toJson(QJsonDocument::Compact);
        }
    }
    QCOMPARE(actual, expected);
    // Only the server part is read.
    QCOMPARE(config.getXrayProtocolConfig()->clientConfig, before.getXrayProtocolConfig()->clientConfig);
    QCOMPARE(config.container, before.container);
}

void TestXrayInstaller::failuresChangeNothing_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<bool>("xrayRecord");
    // A file the read could use, so the row that passes in a WireGuard record can fail only
    // because of the record.
    const QByteArray good = inboundFile(parse(R"({"port": 1, "streamSettings": {"network": "kcp"}})"));
    QTest::addRow("no file") << QByteArray() << true;
    QTest::addRow("empty file") << QByteArray("") << true;
    QTest::addRow("not JSON") << QByteArray("{\"inbounds\": [") << true;
    QTest::addRow("an array") << QByteArray("[{\"inbounds\": []}]") << true;
    QTest::addRow("no inbounds") << QByteArray("{\"outbounds\": []}") << true;
    QTest::addRow("empty inbounds") << QByteArray("{\"inbounds\": []}") << true;
    QTest::addRow("inbounds not an array") << QByteArray("{\"inbounds\": {\"port\": 1}}") << true;
    // The port and the flow are present and readable, yet neither may reach the config when
    // streamSettings is missing.
    QTest::addRow("no streamSettings")
        << QByteArray("{\"inbounds\": [{\"port\": 1, \"settings\": {\"clients\": [{\"flow\": \"f\"}]}}]}") << true;
    QTest::addRow("another protocol's record") << good << false;
}

void TestXrayInstaller::failuresChangeNothing()
{
    QFETCH(QByteArray, file);
    QFETCH(bool, xrayRecord);
    QVERIFY(putServerJson(file));

    ContainerConfig before = scannedConfig();
    // Only the record is exchanged; the container type stays Xray. Unlike the WireGuard-family
    // installers, which report success for a foreign record, this one must answer InternalError.
    if (!xrayRecord)
        before.protocolConfig = WireGuardProtocolConfig{};
    ContainerConfig config = before;
    SshSession session;
    XrayInstaller installer;
    QCOMPARE(installer.extractConfigFromContainer(DockerContainer::Xray, credentials, &session, config),
             ErrorCode::InternalError);
    // Compares the whole config, not just the JSON of the server part, so a half-applied read
    // shows wherever it happened.
    QCOMPARE(config, before);
}

void TestXrayInstaller::readErrorIsReturned()
{
    // With a usable file in place, an error can come only from the connection.
    QVERIFY(putServerJson(inboundFile(parse(R"({"port": 1, "streamSettings": {}})"))));
    // A port where no server listens.
    QTcpServer closed;
    // Listening without a port number lets the system pick a free one. serverPort() has to be read
    // before close(), since it returns 0 once the server has stopped listening.
    QVERIFY(closed.listen(QHostAddress::LocalHost));
    ServerCredentials unreachable = credentials;
    unreachable.port = closed.serverPort();
    closed.close();

    const ContainerConfig before = scannedConfig();
    ContainerConfig config = before;
    XrayInstaller installer;
    // The session is null here, and the result must still not be InternalError, the code used for
    // unusable content and foreign records. So the caller can tell a failed connection from a bad
    // file.
    const ErrorCode error = installer.extractConfigFromContainer(DockerContainer::Xray, unreachable, nullptr, config);
    QVERIFY(error != ErrorCode::NoError);
    QVERIFY(error != ErrorCode::InternalError);
    QCOMPARE(config, before);
}

QTEST_GUILESS_MAIN(TestXrayInstaller)
#include "tst_xrayinstaller.moc"
