// The Xray client configuration issued for a VLESS client (key by key, with
// the JSON types and key order of the stored text), the value mappings, and
// the local adaptation of stored client configurations. Documents made only
// of features that Debian's v2ray understands are also checked by it.

#include "server/configurators/xrayconfigurator.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <functional>

using namespace tessaro;

// Feeds small hand-made server records and stored client texts to XrayConfigurator and compares
// the JSON that comes back as compact text, so a number turned into a string shows up as a
// difference. The data functions change single fields of a default record, the test bodies cut out
// one part of the result by a dotted path, and both rest on the helpers of the unnamed namespace.
// Tests share nothing but constants, so they can run alone or in any order. The last one hands
// documents to an external program and is skipped without it. The metatype declaration lets a
// server record travel as a test data column.
Q_DECLARE_METATYPE(tessaro::XrayServerConfig)

namespace {

// The four constants appear literally in the expected texts below, so changing one means changing
// those strings too. The public key is also searched for as plain text, so it must stay a string
// that no other setting contains.
const QString kHost = QStringLiteral("vpn.example.net");
const QString kClientId = QStringLiteral("9a3b8f4e-2c1d-4e5f-8a7b-6c5d4e3f2a1b");
const QString kPublicKey = QStringLiteral("Zx1Pub_Key-0");
const QString kShortId = QStringLiteral("0a1b2c3d");

using RecordChange = std::function<void(XrayServerConfig &)>;

// Starts from a default-constructed record, so a row names only what it changes and the rest of
// its expected output comes from the record's defaults. A changed default therefore breaks rows
// that never mention the field. The callable must not be empty, since calling an empty
// std::function throws.
XrayServerConfig serverWith(const RecordChange &change)
{
    XrayServerConfig server;
    change(server);
    return server;
}

// Gives one text form for every kind of JSON value, so that a missing key, a null, a number and a
// string all compare as different. The word absent cannot be mistaken for a JSON string, because a
// string keeps its quotes.
QString compact(const QJsonValue &value)
{
    // This check has to come before the wrapping further down: Qt stores an undefined value in an
    // array as null, so a missing key would read as null.
    if (value.isUndefined())
        return QStringLiteral("absent");
    if (value.isArray())
        return QString::fromUtf8(QJsonDocument(value.toArray()).toJson(QJsonDocument::Compact));
    if (value.isObject())
        return QString::fromUtf8(QJsonDocument(value.toObject()).toJson(QJsonDocument::Compact));
    // Scalars: wrap them to see their JSON form.
    const QString wrapped =
        QString::fromUtf8(QJsonDocument(QJsonArray{value}).toJson(QJsonDocument::Compact));
    // Cuts off the brackets of the one-element array: [443] becomes 443, while ["10808"] becomes
    // "10808" with its quotes, which is how the tests tell a port number from a port text.
    return wrapped.mid(1, wrapped.size() - 2);
}

// Follows a path such as outbounds.0.settings.vnext one step at a time, replacing its own copy of
// the value at each step. An empty path has no steps and returns the whole value, which rows use
// to compare a complete object.
QJsonValue at(QJsonValue value, const QString &path)
{
    // A step that reads as an integer is taken as an array index, so an object key made only of
    // digits cannot be reached with this helper.
    for (const QString &step : path.split(u'.', Qt::SkipEmptyParts)) {
        bool isIndex = false;
        const int index = step.toInt(&isIndex);
        if (isIndex) {
            // An index into something that is no array, or past its end, ends the walk as
            // undefined, which compact() shows as absent.
            if (!value.isArray() || index >= value.toArray().size())
                return QJsonValue(QJsonValue::Undefined);
            value = value.toArray().at(index);
        } else {
            // toObject() on anything but an object gives an empty object, so a missing middle step
            // carries on as undefined to the end instead of needing its own check.
            value = value.toObject().value(step);
        }
    }
    return value;
}

// Text that is not a JSON object gives an empty object here, without an error. Callers notice it
// because the values they look up then come out as absent.
QJsonObject parsed(const QString &text)
{
    return QJsonDocument::fromJson(text.toUtf8()).object();
}

// Wraps a text as the client part of a record, with the fields in the order text, local port,
// client id. The server part keeps its defaults, since adaptation and DNS filling are judged by
// the client text.
ProtocolConfig recordWithText(const QString &text)
{
    XrayProtocolConfig record;
    record.clientConfig = XrayClientConfig{text, QStringLiteral("10808"), kClientId};
    return record;
}

// The adaptation changes the record in place and returns nothing, so the result is read back out
// of the same record.
QString adapted(const QString &text)
{
    ProtocolConfig record = recordWithText(text);
    XrayConfigurator::adaptLocalClientConfig(record);
    return clientConfigText(record);
}

} // namespace

// Qt Test runs the private slots as tests and pairs each one with the slot of the same name ending
// in _data, calling the test once per row. Renaming one of a pair without the other breaks the
// link, and QFETCH then finds no columns.
class TestXrayClientJson : public QObject
{
    Q_OBJECT

private slots:
    void defaultXhttpRealityDocument();
    void streamSettings_data();
    void streamSettings();
    void serverEntryPortAndFlow_data();
    void serverEntryPortAndFlow();
    void valueMappings_data();
    void valueMappings();
    void localAdaptation_data();
    void localAdaptation();
    void adaptationLeavesRecordsWithoutText();
    void applyLocalSettingsFillsDnsThenAdapts();
    void v2rayAcceptsPlainDocuments_data();
    void v2rayAcceptsPlainDocuments();
};

// Sets only transport and security, so everything else in the expected text shows a default: port
// 443, the server name, the padding and the ranges. It compares the raw stored text rather than a
// parsed object, which makes it the check on key order and spacing.
void TestXrayClientJson::defaultXhttpRealityDocument()
{
    XrayServerConfig server;
    server.transport = QStringLiteral("xhttp");
    server.security = QStringLiteral("reality");
    const XrayProtocolConfig record =
        XrayConfigurator::buildClientProtocolConfig(kHost, server, kClientId, kPublicKey, kShortId);

    // Keys are sorted by character code, so capitals come before small letters and
    // xPaddingPlacement stands ahead of xmux. The server port is a number while the local port is
    // a string. Unset texts such as flow, path and xPaddingBytes have no key at all, but spiderX
    // is written even though it is empty.
    const QString expected = QStringLiteral(
        R"({"inbounds":[{"listen":"127.0.0.1","port":"10808","protocol":"socks","settings":{"udp":true}}],)"
        R"("log":{"loglevel":"error"},)"
        R"("outbounds":[{"protocol":"vless","settings":{"vnext":[{"address":"vpn.example.net","port":443,)"
        R"("users":[{"encryption":"none","id":"9a3b8f4e-2c1d-4e5f-8a7b-6c5d4e3f2a1b"}]}]},)"
        R"("streamSettings":{"network":"xhttp","realitySettings":{"fingerprint":"chrome",)"
        R"("publicKey":"Zx1Pub_Key-0","serverName":"www.microsoft.com","shortId":"0a1b2c3d","spiderX":""},)"
        R"("security":"reality","xhttpSettings":{"headers":{"Host":"www.microsoft.com"},)"
        R"("host":"www.microsoft.com","mode":"auto","noGRPCHeader":true,"noSSEHeader":true,)"
        R"("scMaxEachPostBytes":{"from":1,"to":100},"scMinPostsIntervalMs":{"from":100,"to":800},)"
        R"("scStreamUpServerSecs":{"from":1,"to":100},"seqPlacement":"path","sessionKey":"Path",)"
        R"("sessionPlacement":"path","uplinkDataPlacement":"body","uplinkHTTPMethod":"POST",)"
        R"("xPaddingHeader":"X-Padding","xPaddingKey":"x_padding","xPaddingMethod":"repeat-x",)"
        R"("xPaddingObfsMode":true,"xPaddingPlacement":"cookie",)"
        R"("xmux":{"cMaxReuseTimes":{"from":0,"to":0},"hMaxRequestTimes":{"from":0,"to":0},)"
        R"("hMaxReusableSecs":{"from":0,"to":0},"maxConcurrency":{"from":0,"to":0},)"
        R"("maxConnections":{"from":0,"to":0}}}}}]})");

    // QVERIFY leaves the test on failure, so the optional is not dereferenced below when it is
    // empty.
    QVERIFY(record.clientConfig.has_value());
    QCOMPARE(record.clientConfig->config, expected);
    QCOMPARE(record.clientConfig->localPort, QStringLiteral("10808"));
    QCOMPARE(record.clientConfig->clientId, kClientId);
    // The server part of the record must equal the input: defaults such as port 443 go into the
    // client text and are not written back into the stored server settings.
    QVERIFY(record.serverConfig == server);
    // The record written and read back keeps the text as issued.
    QCOMPARE(XrayProtocolConfig::fromJson(record.toJson()).clientConfig->config, expected);
}

// Each row gives a server record, the path of the part to look at and its compact form. An empty
// path means the whole stream settings object, and absent means that the key must not be written.
void TestXrayClientJson::streamSettings_data()
{
    QTest::addColumn<XrayServerConfig>("server");
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("expected");

    // Sets the transport before running the row's own change, because the xhttp settings are
    // written only for that transport. Capturing the change by reference is fine here, since
    // serverWith() calls it before returning.
    const auto xhttpWith = [](const RecordChange &change) {
        return serverWith([&](XrayServerConfig &s) {
            s.transport = QStringLiteral("xhttp");
            change(s);
        });
    };

    // The stored name raw is issued as tcp, and the empty security is still written as an empty
    // string rather than left out.
    QTest::newRow("raw: tcp without transport settings")
        << serverWith([](XrayServerConfig &s) { s.transport = QStringLiteral("raw"); }) << ""
        << R"({"network":"tcp","security":""})";
    QTest::newRow("empty transport, tls with alpn list")
        << serverWith([](XrayServerConfig &s) {
               s.security = QStringLiteral("tls");
               s.alpn = QStringLiteral("HTTP/2,HTTP/1.1");
           })
        << ""
        << R"({"network":"tcp","security":"tls","tlsSettings":{"alpn":["HTTP/2","HTTP/1.1"],)"
           R"("fingerprint":"chrome","serverName":"www.microsoft.com"}})";
    // The text splits at the commas into " h2 ", " ", "http/1.1" and "". After trimming, two parts
    // are empty and are dropped, which leaves h2 and http/1.1 in their stored order.
    QTest::newRow("alpn: blank parts dropped, parts trimmed")
        << serverWith([](XrayServerConfig &s) {
               s.security = QStringLiteral("tls");
               s.alpn = QStringLiteral(" h2 , ,http/1.1,");
           })
        << "tlsSettings.alpn" << R"(["h2","http/1.1"])";
    QTest::newRow("alpn: empty gives HTTP/2")
        << serverWith([](XrayServerConfig &s) { s.security = QStringLiteral("tls"); }) << "tlsSettings.alpn"
        << R"(["HTTP/2"])";
    // The HTTP/2 default applies only to an empty text. This one is not empty, so no default is
    // taken, and once its blank parts are dropped the empty list is not written.
    QTest::newRow("alpn: nothing left, key left out")
        << serverWith([](XrayServerConfig &s) {
               s.security = QStringLiteral("tls");
               s.alpn = QStringLiteral(" , ");
           })
        << "tlsSettings.alpn" << "absent";
    QTest::newRow("tls: stored sni and fingerprint")
        << serverWith([](XrayServerConfig &s) {
               s.security = QStringLiteral("tls");
               s.sni = QStringLiteral("cdn.example.com");
               s.fingerprint = QStringLiteral("firefox");
           })
        << "tlsSettings"
        << R"({"alpn":["HTTP/2"],"fingerprint":"firefox","serverName":"cdn.example.com"})";
    // Security is compared exactly, so Reality is passed through as written but brings no
    // realitySettings. The test body compares it the same way and therefore also expects no public
    // key in the issued document.
    QTest::newRow("security differing in case: no reality settings")
        << serverWith([](XrayServerConfig &s) { s.security = QStringLiteral("Reality"); }) << ""
        << R"({"network":"tcp","security":"Reality"})";
    QTest::newRow("transport differing in case counts as tcp")
        << serverWith([](XrayServerConfig &s) { s.transport = QStringLiteral("XHTTP"); }) << ""
        << R"({"network":"tcp","security":""})";
    // Empty fields take defaults: tti 50, uplink 5, downlink 20 and both buffers 2. The stored
    // mkcp is issued under the network name kcp.
    QTest::newRow("mkcp with empty fields")
        << serverWith([](XrayServerConfig &s) {
               s.transport = QStringLiteral("mkcp");
               s.mkcp.congestion = false;
           })
        << ""
        << R"({"kcpSettings":{"congestion":false,"downlinkCapacity":20,"readBufferSize":2,"tti":50,)"
           R"("uplinkCapacity":5,"writeBufferSize":2},"network":"kcp","security":""})";
    // The values are given in the order tti, uplink, downlink, read buffer, write buffer,
    // congestion. The text x4 becomes 0 and not the default 2, because the default stands in only
    // for an empty field.
    QTest::newRow("mkcp with values, text that is no number")
        << serverWith([](XrayServerConfig &s) {
               s.transport = QStringLiteral("mkcp");
               s.mkcp = {QStringLiteral("30"), QStringLiteral("12"), QStringLiteral("100"), QStringLiteral("x4"),
                         QStringLiteral("8"), true};
           })
        << "kcpSettings"
        << R"({"congestion":true,"downlinkCapacity":100,"readBufferSize":0,"tti":30,"uplinkCapacity":12,)"
           R"("writeBufferSize":8})";

    // A lone minimum serves as both bounds, so 300 gives 300 to 300. In the next row a lone
    // maximum of 50 gets 1 as its lower bound.
    QTest::newRow("padding: minimum only")
        << xhttpWith([](XrayServerConfig &s) { s.xhttp.xPadding.bytesMin = QStringLiteral("300"); })
        << "xhttpSettings.xPaddingBytes" << R"({"from":300,"to":300})";
    QTest::newRow("padding: maximum only")
        << xhttpWith([](XrayServerConfig &s) { s.xhttp.xPadding.bytesMax = QStringLiteral("50"); })
        << "xhttpSettings.xPaddingBytes" << R"({"from":1,"to":50})";
    // With 100 and 10 the upper bound is lifted to 100, so the range never runs backwards. The
    // xmux ranges further down are not corrected in this way.
    QTest::newRow("padding: maximum raised to the minimum")
        << xhttpWith([](XrayServerConfig &s) {
               s.xhttp.xPadding.bytesMin = QStringLiteral("100");
               s.xhttp.xPadding.bytesMax = QStringLiteral("10");
           })
        << "xhttpSettings.xPaddingBytes" << R"({"from":100,"to":100})";
    // With the flag off, even the stored minimum of 300 is not written; xPaddingObfsMode false is
    // the only padding key left in the whole object.
    QTest::newRow("padding: obfs off writes only the flag")
        << xhttpWith([](XrayServerConfig &s) {
               s.xhttp.xPadding.obfsMode = false;
               s.xhttp.xPadding.bytesMin = QStringLiteral("300");
           })
        << "xhttpSettings"
        << R"({"headers":{"Host":"www.microsoft.com"},"host":"www.microsoft.com","mode":"auto",)"
           R"("noGRPCHeader":true,"noSSEHeader":true,"scMaxEachPostBytes":{"from":1,"to":100},)"
           R"("scMinPostsIntervalMs":{"from":100,"to":800},"scStreamUpServerSecs":{"from":1,"to":100},)"
           R"("seqPlacement":"path","sessionKey":"Path","sessionPlacement":"path","uplinkDataPlacement":"body",)"
           R"("uplinkHTTPMethod":"POST","xPaddingObfsMode":false,"xmux":{"cMaxReuseTimes":{"from":0,"to":0},)"
           R"("hMaxRequestTimes":{"from":0,"to":0},"hMaxReusableSecs":{"from":0,"to":0},)"
           R"("maxConcurrency":{"from":0,"to":0},"maxConnections":{"from":0,"to":0}}})";
    // The path picks out the placement, where the stored Body turns into queryInHeader. The
    // valueMappings rows go through the remaining spellings.
    QTest::newRow("padding: stored texts mapped")
        << xhttpWith([](XrayServerConfig &s) {
               s.xhttp.xPadding.key = QStringLiteral("pad");
               s.xhttp.xPadding.header = QStringLiteral("X-Pad");
               s.xhttp.xPadding.placement = QStringLiteral("Body");
               s.xhttp.xPadding.method = QStringLiteral("Tokenish");
           })
        << "xhttpSettings.xPaddingPlacement" << R"("queryInHeader")";
    // Cleared texts count as not set, so the method comes out as repeat-x just as in the default
    // document.
    QTest::newRow("padding: empty placement and method take the defaults")
        << xhttpWith([](XrayServerConfig &s) {
               s.xhttp.xPadding.placement.clear();
               s.xhttp.xPadding.method.clear();
           })
        << "xhttpSettings.xPaddingMethod" << R"("repeat-x")";

    // Zero and empty mean the same for the chunk size: no key is written. A positive number such
    // as 1024 becomes a range with equal bounds.
    QTest::newRow("chunk size 0: left out")
        << xhttpWith([](XrayServerConfig &s) { s.xhttp.uplinkChunkSize = QStringLiteral("0"); })
        << "xhttpSettings.uplinkChunkSize" << "absent";
    QTest::newRow("chunk size empty: left out")
        << xhttpWith([](XrayServerConfig &s) { s.xhttp.uplinkChunkSize.clear(); }) << "xhttpSettings.uplinkChunkSize"
        << "absent";
    QTest::newRow("chunk size 1024")
        << xhttpWith([](XrayServerConfig &s) { s.xhttp.uplinkChunkSize = QStringLiteral("1024"); })
        << "xhttpSettings.uplinkChunkSize" << R"({"from":1024,"to":1024})";
    // None is a stored choice that means no key, so it must not reach the client as the text none.
    QTest::newRow("session placement None: left out")
        << xhttpWith([](XrayServerConfig &s) { s.xhttp.sessionPlacement = QStringLiteral("None"); })
        << "xhttpSettings.sessionPlacement" << "absent";
    QTest::newRow("seq placement in lower case")
        << xhttpWith([](XrayServerConfig &s) { s.xhttp.seqPlacement = QStringLiteral("QUERY"); })
        << "xhttpSettings.seqPlacement" << R"("query")";
    QTest::newRow("optional texts as stored")
        << xhttpWith([](XrayServerConfig &s) {
               s.xhttp.path = QStringLiteral("/up");
               s.xhttp.seqKey = QStringLiteral("Seq");
               s.xhttp.uplinkDataKey = QStringLiteral("Data");
               s.xhttp.headersTemplate.clear();
               s.xhttp.host.clear();
               s.xhttp.uplinkMethod = QStringLiteral("put");
               s.xhttp.scMaxBufferedPosts = QStringLiteral("30");
           })
        << "xhttpSettings"
        << R"({"host":"www.microsoft.com","mode":"auto","noGRPCHeader":true,"noSSEHeader":true,"path":"/up",)"
           R"("scMaxBufferedPosts":30,"scMaxEachPostBytes":{"from":1,"to":100},)"
           R"("scMinPostsIntervalMs":{"from":100,"to":800},"scStreamUpServerSecs":{"from":1,"to":100},)"
           R"("seqKey":"Seq","seqPlacement":"path","sessionKey":"Path","sessionPlacement":"path",)"
           R"("uplinkDataKey":"Data","uplinkDataPlacement":"body","uplinkHTTPMethod":"PUT",)"
           R"("xPaddingHeader":"X-Padding","xPaddingKey":"x_padding","xPaddingMethod":"repeat-x",)"
           R"("xPaddingObfsMode":true,"xPaddingPlacement":"cookie","xmux":{"cMaxReuseTimes":{"from":0,"to":0},)"
           R"("hMaxRequestTimes":{"from":0,"to":0},"hMaxReusableSecs":{"from":0,"to":0},)"
           R"("maxConcurrency":{"from":0,"to":0},"maxConnections":{"from":0,"to":0}}})";
    // The Host header takes the record's own xhttp host, not the server name used for TLS or
    // Reality.
    QTest::newRow("headers template in other case")
        << xhttpWith([](XrayServerConfig &s) {
               s.xhttp.headersTemplate = QStringLiteral("http");
               s.xhttp.host = QStringLiteral("front.example.org");
           })
        << "xhttpSettings.headers" << R"({"Host":"front.example.org"})";
    // Defaults fill in bound by bound: the minimum stays 5 and the cleared maximum becomes 800.
    // That happens only while at least one bound is set, as the next row shows by clearing both
    // and losing the key.
    QTest::newRow("sc range: one bound, the other defaulted")
        << xhttpWith([](XrayServerConfig &s) {
               s.xhttp.scMinPostsIntervalMsMin = QStringLiteral("5");
               s.xhttp.scMinPostsIntervalMsMax.clear();
           })
        << "xhttpSettings.scMinPostsIntervalMs" << R"({"from":5,"to":800})";
    QTest::newRow("sc range: both empty, left out")
        << xhttpWith([](XrayServerConfig &s) {
               s.xhttp.scStreamUpServerSecsMin.clear();
               s.xhttp.scStreamUpServerSecsMax.clear();
           })
        << "xhttpSettings.scStreamUpServerSecs" << "absent";
    // The bounds are copied as stored, so 16 to 3 stays as it is. One empty bound becomes 0, two
    // empty bounds drop the key, as for cMaxReuseTimes. The keep-alive of 9999999999 does not fit
    // in 32 bits, so reading it as an int would lose it.
    QTest::newRow("xmux: no defaults, bounds not reordered, 64-bit keep-alive")
        << xhttpWith([](XrayServerConfig &s) {
               s.xhttp.xmux = XrayXmuxConfig{};
               s.xhttp.xmux.maxConcurrencyMin = QStringLiteral("16");
               s.xhttp.xmux.maxConcurrencyMax = QStringLiteral("3");
               s.xhttp.xmux.maxConnectionsMin.clear();
               s.xhttp.xmux.maxConnectionsMax = QStringLiteral("4");
               s.xhttp.xmux.cMaxReuseTimesMin.clear();
               s.xhttp.xmux.cMaxReuseTimesMax.clear();
               s.xhttp.xmux.hKeepAlivePeriod = QStringLiteral("9999999999");
           })
        << "xhttpSettings.xmux"
        << R"({"hKeepAlivePeriod":9999999999,"hMaxRequestTimes":{"from":0,"to":0},)"
           R"("hMaxReusableSecs":{"from":0,"to":0},"maxConcurrency":{"from":16,"to":3},)"
           R"("maxConnections":{"from":0,"to":4}})";
    // Every range has both bounds empty and the keep-alive is unset, so there is nothing to write.
    // The xmux key is then left out instead of holding an empty object.
    QTest::newRow("xmux: nothing set, left out")
        << xhttpWith([](XrayServerConfig &s) {
               XrayXmuxConfig empty;
               empty.maxConcurrencyMin = empty.maxConcurrencyMax = empty.maxConnectionsMin =
                   empty.maxConnectionsMax = empty.cMaxReuseTimesMin = empty.cMaxReuseTimesMax =
                       empty.hMaxRequestTimesMin = empty.hMaxRequestTimesMax = empty.hMaxReusableSecsMin =
                           empty.hMaxReusableSecsMax = QString();
               s.xhttp.xmux = empty;
           })
        << "xhttpSettings.xmux" << "absent";
    // The default bounds alone would produce an xmux object, as the default document shows, so it
    // is the flag that keeps it out here.
    QTest::newRow("xmux: disabled")
        << xhttpWith([](XrayServerConfig &s) { s.xhttp.xmux.enabled = false; }) << "xhttpSettings.xmux"
        << "absent";
    // The stream settings are built from the server record alone, so they cannot hold the key and
    // short id. Those are added when the client document is issued, and the test body checks them
    // there.
    QTest::newRow("reality settings before the additions")
        << serverWith([](XrayServerConfig &s) {
               s.security = QStringLiteral("reality");
               s.sni = QStringLiteral("www.example.org");
               s.fingerprint = QStringLiteral("safari");
           })
        << "realitySettings" << R"({"fingerprint":"safari","serverName":"www.example.org"})";
}

// Checks each row twice: first the stream settings as built directly, then the same part of the
// issued document. This keeps the two from drifting apart, for instance if a later step rewrote a
// value on its way into the stored text.
void TestXrayClientJson::streamSettings()
{
    QFETCH(XrayServerConfig, server);
    QFETCH(QString, path);
    QFETCH(QString, expected);
    const QJsonObject stream = XrayConfigurator::buildStreamSettings(server);
    QCOMPARE(compact(at(stream, path)), expected);

    // The issued document carries the same object; only the Reality
    // additions differ.
    const XrayProtocolConfig record =
        XrayConfigurator::buildClientProtocolConfig(kHost, server, kClientId, kPublicKey, kShortId);
    QJsonObject issued = at(parsed(record.clientConfig->config), QStringLiteral("outbounds.0.streamSettings")).toObject();
    // take() returns a value and removes it from the object, so each addition is checked and
    // stripped in one step. What remains must equal the settings built without the additions.
    if (server.security == QLatin1String("reality")) {
        QJsonObject reality = issued.value(QStringLiteral("realitySettings")).toObject();
        QCOMPARE(compact(reality.take(QStringLiteral("publicKey"))), compact(kPublicKey));
        QCOMPARE(compact(reality.take(QStringLiteral("shortId"))), compact(kShortId));
        // A missing spiderX would come out as absent, so this demands that the key exists and
        // holds an empty string.
        QCOMPARE(compact(reality.take(QStringLiteral("spiderX"))), compact(QString()));
        // value() handed out a copy, so the stripped object has to be put back before the two
        // documents can be compared.
        issued.insert(QStringLiteral("realitySettings"), reality);
    } else {
        // The same key is passed to the builder for every row, so this shows that it does not end
        // up in documents that do not use Reality.
        QVERIFY(!record.clientConfig->config.contains(kPublicKey));
    }
    QCOMPARE(compact(issued), compact(stream));
}

// The expected text holds ID where the client id belongs, and the test body fills it in. An empty
// flow must leave the key out, while a set flow appears between encryption and id because the keys
// are sorted.
void TestXrayClientJson::serverEntryPortAndFlow_data()
{
    QTest::addColumn<QString>("port");
    QTest::addColumn<QString>("flow");
    QTest::addColumn<QString>("expectedVnext");

    QTest::newRow("empty port gives 443, no flow")
        << "" << "" << R"([{"address":"vpn.example.net","port":443,"users":[{"encryption":"none","id":"ID"}]}])";
    QTest::newRow("port as a number, flow kept")
        << "8443" << "xtls-rprx-vision"
        << R"([{"address":"vpn.example.net","port":8443,"users":[{"encryption":"none",)"
           R"("flow":"xtls-rprx-vision","id":"ID"}]}])";
}

void TestXrayClientJson::serverEntryPortAndFlow()
{
    QFETCH(QString, port);
    QFETCH(QString, flow);
    QFETCH(QString, expectedVnext);
    const XrayServerConfig server = serverWith([&](XrayServerConfig &s) {
        s.port = port;
        s.flow = flow;
    });
    const QJsonObject document = parsed(
        XrayConfigurator::buildClientProtocolConfig(kHost, server, kClientId, kPublicKey, kShortId).clientConfig->config);
    // The placeholder is replaced together with its quotes and the match is case-sensitive, so the
    // key "id" is left alone.
    QCOMPARE(compact(at(document, QStringLiteral("outbounds.0.settings.vnext"))),
             QString(expectedVnext).replace(QStringLiteral("\"ID\""), u'"' + kClientId + u'"'));
    // The local inbound's port stays a text whatever the server's port.
    QCOMPARE(compact(at(document, QStringLiteral("inbounds.0.port"))), QStringLiteral("\"10808\""));
    // The issued outbound has no tag. The local adaptation is what adds one, and it uses proxy
    // only where the outbound has none.
    QCOMPARE(at(document, QStringLiteral("outbounds.0.tag")).isUndefined(), true);
}

void TestXrayClientJson::valueMappings_data()
{
    QTest::addColumn<QString>("mapping");
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("expected");

    // The four mappings treat spaces differently. Mode is trimmed, so " Packet-up " works, but
    // uplink is only lowered: " Query" becomes " query" and misses the rule that turns query into
    // header. Placement finds queryinheader anywhere in the text in any case, and method turns
    // random and zero into repeat-x while passing unknown names on in lower case.
    const QList<std::tuple<const char *, const char *, const char *>> rows = {
        {"mode", "", "auto"},
        {"mode", "  ", "auto"},
        {"mode", "Auto", "auto"},
        {"mode", " Packet-up ", "packet-up"},
        {"mode", "STREAM-UP", "stream-up"},
        {"mode", "Stream-one", "stream-one"},
        {"mode", "Custom", "custom"},
        {"uplink", "", "body"},
        {"uplink", "Body", "body"},
        {"uplink", "Auto", "auto"},
        {"uplink", "Query", "header"},
        {"uplink", "query", "header"},
        {"uplink", "Header", "header"},
        {"uplink", "Cookie", "cookie"},
        {"uplink", " Query", " query"},
        {"placement", "", "cookie"},
        {"placement", "Body", "queryInHeader"},
        {"placement", "Query in header", "queryInHeader"},
        {"placement", "use-QUERYINHEADER-please", "queryInHeader"},
        {"placement", " Cookie ", "cookie"},
        {"placement", "Header", "header"},
        {"placement", "Query", "query"},
        {"method", "", "repeat-x"},
        {"method", "Repeat-x", "repeat-x"},
        {"method", "Tokenish", "tokenish"},
        {"method", " random ", "repeat-x"},
        {"method", "Zero", "repeat-x"},
        {"method", "Other", "other"},
    };
    // The stored text stands in quotes in the row name, so that rows such as 'Query' and ' Query'
    // can be told apart in the test output.
    for (const auto &[mapping, stored, expected] : rows)
        QTest::addRow("%s '%s'", mapping, stored) << mapping << stored << expected;
}

// The mapping column selects the function to call. Any name other than mode, uplink or placement
// lands in the method branch, so a new mapping needs its own branch here as well as its rows.
void TestXrayClientJson::valueMappings()
{
    QFETCH(QString, mapping);
    QFETCH(QString, stored);
    QFETCH(QString, expected);
    QString actual;
    if (mapping == QLatin1String("mode"))
        actual = XrayConfigurator::xhttpModeValue(stored);
    else if (mapping == QLatin1String("uplink"))
        actual = XrayConfigurator::uplinkDataPlacementValue(stored);
    else if (mapping == QLatin1String("placement"))
        actual = XrayConfigurator::xPaddingPlacementValue(stored);
    else
        actual = XrayConfigurator::xPaddingMethodValue(stored);
    QCOMPARE(actual, expected);
}

// In the first row, both users lose their flow, the first outbound gains mux and the tag proxy,
// and tcpMaxSeg joins the existing mark of 255 in sockopt. The socks inbound gets sniffing while
// the http inbound stays unchanged, and the fingerprint Mozilla/5.0 becomes chrome.
void TestXrayClientJson::localAdaptation_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");

    // These fragments are pasted into sorted output. Both keys sort before inbounds, so they can
    // open the object, and the trailing comma relies on another key following.
    const QString dnsAdditions =
        QStringLiteral(R"("dns":{"queryStrategy":"UseIPv4","servers":["fakedns"]},)"
                       R"("fakedns":[{"ipPool":"198.18.0.0/15","poolSize":65535}],)");
    // Sorts after settings, so it closes the socks inbound in the expected texts.
    const QString sniffing = QStringLiteral(R"("sniffing":{"destOverride":["fakedns","tls","http","quic"],)"
                                            R"("enabled":true,"metadataOnly":false,"routeOnly":false})");
    const QString dnsOut = QStringLiteral(R"({"protocol":"dns","tag":"dns-out"})");
    // The DNS rule is expected ahead of the stored rules. Xray takes the first routing rule that
    // matches, so a broader rule in front of it would catch the DNS traffic first. The dns
    // outbound goes last instead, because the first outbound is the default one.
    const QString dnsRule = QStringLiteral(R"({"outboundTag":"dns-out","port":53,"type":"field"})");

    // The legacy inbound address is replaced as a value of the inbound; a
    // server address that holds its digits (110.33.0.25) stays as written.
    QTest::newRow("issued VLESS document")
        << QStringLiteral(
               R"({"inbounds":[{"listen":"10.33.0.2","port":"10808","protocol":"socks","settings":{"udp":true}},)"
               R"({"port":8080,"protocol":"http"}],"log":{"loglevel":"error"},)"
               R"("outbounds":[{"protocol":"vless","settings":{"vnext":[{"address":"110.33.0.25","port":443,)"
               R"("users":[{"encryption":"none","flow":"xtls-rprx-vision","id":"u1"},{"flow":"x","id":"u2"}]}]},)"
               R"("streamSettings":{"network":"tcp","security":"tls","sockopt":{"mark":255},)"
               R"("tlsSettings":{"fingerprint":"Mozilla/5.0"}}},{"protocol":"freedom","tag":"direct"}],)"
               R"("routing":{"domainStrategy":"AsIs","rules":[{"outboundTag":"direct","type":"field"}]}})")
        << QStringLiteral(R"({)") + dnsAdditions +
               QStringLiteral(R"("inbounds":[{"listen":"127.0.0.1","port":"10808","protocol":"socks",)"
                              R"("settings":{"udp":true},)") +
               sniffing +
               QStringLiteral(R"(},{"port":8080,"protocol":"http"}],"log":{"loglevel":"error"},)"
                              R"("outbounds":[{"mux":{"concurrency":8,"enabled":true},"protocol":"vless",)"
                              R"("settings":{"vnext":[{"address":"110.33.0.25","port":443,)"
                              R"("users":[{"encryption":"none","id":"u1"},{"id":"u2"}]}]},)"
                              R"("streamSettings":{"network":"tcp","security":"tls",)"
                              R"("sockopt":{"mark":255,"tcpMaxSeg":1340},"tlsSettings":{"fingerprint":"chrome"}},)"
                              R"("tag":"proxy"},{"protocol":"freedom","tag":"direct"},)") +
               dnsOut + QStringLiteral(R"(],"routing":{"domainStrategy":"AsIs","rules":[)") + dnsRule +
               QStringLiteral(R"(,{"outboundTag":"direct","type":"field"}]}})");
    // Missing parts are created and existing ones merged: udp joins the stored auth setting, and
    // streamSettings is made just to hold the sockopt. The inbound is recognised as socks although
    // it is written in capitals, and the tag main is not replaced by proxy.
    QTest::newRow("first outbound not VLESS, own tag kept, socks in other case")
        << QStringLiteral(
               R"({"inbounds":[{"protocol":"SOCKS","settings":{"auth":"password"}}],)"
               R"("outbounds":[{"protocol":"shadowsocks","tag":"main"}]})")
        << QStringLiteral(R"({)") + dnsAdditions +
               QStringLiteral(R"("inbounds":[{"protocol":"SOCKS","settings":{"auth":"password","udp":true},)") +
               sniffing +
               QStringLiteral(R"(}],"outbounds":[{"mux":{"concurrency":8,"enabled":true},)"
                              R"("protocol":"shadowsocks",)"
                              R"("streamSettings":{"sockopt":{"tcpMaxSeg":1340}},"tag":"main"},)") +
               dnsOut + QStringLiteral(R"(],"routing":{"rules":[)") + dnsRule + QStringLiteral(R"(]}})");
    // Both arrays are created when missing. With no outbound to extend, no mux or proxy tag
    // appears, and the dns outbound is the only entry.
    QTest::newRow("no inbounds or outbounds")
        << QStringLiteral(R"({"log":{}})")
        << QStringLiteral(R"({)") + dnsAdditions + QStringLiteral(R"("inbounds":[],"log":{},"outbounds":[)") + dnsOut +
               QStringLiteral(R"(],"routing":{"rules":[)") + dnsRule + QStringLiteral(R"(]}})");
    // The spacing survives, so this text is not written out again as JSON; the fingerprint is
    // replaced in the text itself, in either case. The address under a stays because it does not
    // belong to an inbound.
    QTest::newRow("text with dns-out gets no additions, the fingerprint still replaced")
        << QStringLiteral("{ \"tag\": \"dns-out\", \"fp\": \"mozilla/5.0\", \"a\": \"10.33.0.2\", \"b\": \"MOZILLA/5.0\" }")
        << QStringLiteral("{ \"tag\": \"dns-out\", \"fp\": \"chrome\", \"a\": \"10.33.0.2\", \"b\": \"chrome\" }");
    QTest::newRow("text with dns-out: the legacy inbound address as a value replaced")
        << QStringLiteral(R"({ "Inbounds": [{"listen": "10.33.0.2", "settings": {"ip": "10.33.0.2"}},)"
                          R"( {"listen": "10.33.0.21"}], "outbounds": [{"tag": "dns-out"},)"
                          R"( {"settings": {"servers": [{"address": "110.33.0.25"}, {"address": "10.33.0.2"}]}}],)"
                          R"( "routing": {"rules": [{"ip": ["10.33.0.2/32"], "outboundTag": "dns-out"}]} })")
        << QStringLiteral(R"({"Inbounds":[{"listen":"127.0.0.1","settings":{"ip":"127.0.0.1"}},)"
                          R"({"listen":"10.33.0.21"}],"outbounds":[{"tag":"dns-out"},)"
                          R"({"settings":{"servers":[{"address":"110.33.0.25"},{"address":"10.33.0.2"}]}}],)"
                          R"("routing":{"rules":[{"ip":["10.33.0.2/32"],"outboundTag":"dns-out"}]}})");
    // The outbound is recognised by its protocol even though its tag is resolver, so no second one
    // is added, nor the dns, fakedns and routing parts that go with it.
    QTest::newRow("a dns outbound already: only re-serialised")
        << QStringLiteral(R"({ "outbounds": [ {"tag": "resolver", "protocol": "dns"} ], "x": 1 })")
        << QStringLiteral(R"({"outbounds":[{"protocol":"dns","tag":"resolver"}],"x":1})");
    // The fingerprint is replaced even here because that step works on plain text. The address
    // step needs a parsed document, so the address stays.
    QTest::newRow("text that is not JSON stays") << QStringLiteral("not json 10.33.0.2 mozilla/5.0")
                                                 << QStringLiteral("not json 10.33.0.2 chrome");
    QTest::newRow("JSON array stays") << QStringLiteral("[1, 2]") << QStringLiteral("[1, 2]");
}

void TestXrayClientJson::localAdaptation()
{
    QFETCH(QString, text);
    QFETCH(QString, expected);
    const QString once = adapted(text);
    QCOMPARE(once, expected);
    // A stored text may be adapted again, so a second run must change nothing. The first run
    // leaves a dns outbound behind, and its presence is what stops mux, sniffing and rules from
    // being added twice.
    QCOMPARE(adapted(once), once);
}

// Covers both ways of having no text: a record without any client part, and one whose client part
// holds an empty text. Neither may gain a generated document.
void TestXrayClientJson::adaptationLeavesRecordsWithoutText()
{
    XrayProtocolConfig withoutClient;
    withoutClient.serverConfig.port = QStringLiteral("443");
    ProtocolConfig config = withoutClient;
    XrayConfigurator::adaptLocalClientConfig(config);
    QVERIFY(config == ProtocolConfig(withoutClient));

    ProtocolConfig empty = recordWithText(QString());
    // The adaptation works in place, so a copy has to be taken beforehand to have something to
    // compare with.
    const ProtocolConfig before = empty;
    XrayConfigurator::adaptLocalClientConfig(empty);
    QVERIFY(empty == before);
}

// Follows a record through the two public entry points. Local use fills in the DNS servers and
// then adapts the document, while export only fills in the DNS servers, so an exported text
// carries none of the local additions.
void TestXrayClientJson::applyLocalSettingsFillsDnsThenAdapts()
{
    const std::unique_ptr<ConfiguratorBase> xray = ConfiguratorBase::createConfigurator(Proto::Xray, nullptr);
    const std::unique_ptr<ConfiguratorBase> ssXray = ConfiguratorBase::createConfigurator(Proto::SSXray, nullptr);
    // dynamic_cast gives null for a null pointer as well as for another class, so these lines
    // check both that a configurator was created and that the two protocols share this one.
    QVERIFY(dynamic_cast<XrayConfigurator *>(xray.get()));
    QVERIFY(dynamic_cast<XrayConfigurator *>(ssXray.get()));

    const QString text = QStringLiteral(R"({"dnsList":["$PRIMARY_DNS","$SECONDARY_DNS"],"outbounds":[]})");
    ConnectionSettings settings;
    settings.primaryDns = QStringLiteral("1.1.1.1");
    settings.secondaryDns = QStringLiteral("9.9.9.9");

    const ProtocolConfig local = xray->applyLocalSettings(settings, recordWithText(text));
    const QJsonObject document = parsed(clientConfigText(local));
    QCOMPARE(compact(document.value(QStringLiteral("dnsList"))), QStringLiteral(R"(["1.1.1.1","9.9.9.9"])"));
    // The stored outbounds array was empty, so finding dns-out at index 0 proves that the
    // adaptation ran as well as the DNS filling.
    QCOMPARE(compact(at(document, QStringLiteral("outbounds.0.tag"))), QStringLiteral("\"dns-out\""));
    // Applying the settings to an already local record must give the same record: the placeholders
    // are gone and the dns outbound is present, so neither step has anything left to do.
    QCOMPARE(xray->applyLocalSettings(settings, local), local);

    // Export fills the DNS pair only.
    const ProtocolConfig exported = ssXray->applyExportSettings(settings.dns(), recordWithText(text));
    // The outbounds array is still empty and the rest of the text is unchanged, which shows that
    // no adaptation took place.
    QCOMPARE(clientConfigText(exported),
             QStringLiteral(R"({"dnsList":["1.1.1.1","9.9.9.9"],"outbounds":[]})"));
}

// The rows keep to tcp and kcp, with no security or TLS, and leave out xhttp and Reality. The
// first has an explicit security of none and the last leaves it empty, so both spellings have to
// be accepted.
void TestXrayClientJson::v2rayAcceptsPlainDocuments_data()
{
    QTest::addColumn<XrayServerConfig>("server");
    QTest::newRow("raw, no security") << serverWith([](XrayServerConfig &s) {
        s.transport = QStringLiteral("raw");
        s.security = QStringLiteral("none");
        s.port = QStringLiteral("8443");
    });
    QTest::newRow("raw, tls") << serverWith([](XrayServerConfig &s) {
        s.security = QStringLiteral("tls");
        s.alpn = QStringLiteral("h2,http/1.1");
    });
    QTest::newRow("mkcp, empty security") << serverWith([](XrayServerConfig &s) {
        s.transport = QStringLiteral("mkcp");
    });
}

// Has a real program read the issued document, which catches a wrong key or type that the expected
// texts of the other tests would merely repeat.
void TestXrayClientJson::v2rayAcceptsPlainDocuments()
{
    QFETCH(XrayServerConfig, server);
    // Looks the program up in PATH. Without it the test ends as skipped rather than failed.
    const QString v2ray = QStandardPaths::findExecutable(QStringLiteral("v2ray"));
    if (v2ray.isEmpty())
        QSKIP("v2ray is not installed (scripts/install-deps.sh installs it)");

    const QString issued =
        XrayConfigurator::buildClientProtocolConfig(kHost, server, kClientId, kPublicKey, kShortId).clientConfig->config;
    // The directory and the file in it are deleted when this object goes out of scope, also when a
    // check leaves the function early.
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // Only the issued text: the local adaptation adds fake DNS, which this
    // v2ray release does not know.
    const QString path = dir.filePath(QStringLiteral("client.json"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(issued.toUtf8());
    // Closing writes out the buffered text. Without it the program could read an empty or partial
    // file.
    file.close();

    QProcess process;
    // Joins both output channels, so the message shown on failure is complete wherever the program
    // writes its errors.
    process.setProcessChannelMode(QProcess::MergedChannels);
    // With -test the program only loads and checks the configuration and then exits, so no port is
    // opened and the test does not have to stop a running service.
    process.start(v2ray, {QStringLiteral("-test"), QStringLiteral("-config"), path});
    QVERIFY(process.waitForStarted());
    // Waits at most 60 seconds. After that the process is killed and waited for, so it is no
    // longer running when the QProcess object is destroyed, and QFAIL then leaves the function.
    if (!process.waitForFinished(60000)) {
        process.kill();
        process.waitForFinished();
        QFAIL("v2ray did not finish");
    }
    const QByteArray output = process.readAll();
    // The exit code has a meaning only after a normal exit, so the exit status is checked first.
    // The program's output serves as the failure message.
    QVERIFY2(process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0, output.constData());
    // Asks for the confirmation text as well, so an exit code of 0 without an actual configuration
    // check does not pass.
    QVERIFY2(output.contains("Configuration OK"), output.constData());
}

// Runs the tests with a QCoreApplication, so no display is needed. The moc file has to be included
// below because the class with Q_OBJECT is declared in this source file and not in a header.
QTEST_GUILESS_MAIN(TestXrayClientJson)
#include "tst_xrayclientjson.moc"
