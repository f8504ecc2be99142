/*
 * Tests how the Xray outbound structs turn into JSON and how they compare. The rule behind most
 * cases is that a member equal to its default is left out, so an untouched struct writes {}. The
 * stream test takes a fresh XrayStreamSettings per row, applies that row's edit function and
 * compares the JSON with the expected text. It also ties this to operator==, while the remaining
 * slots cover VMess users and servers and the equality of the HTTP and TLS structs.
 */
#include "transfer/xray/xrayoutboundmodel.h"

#include <QJsonDocument>
#include <QTest>

#include <functional>

using namespace ShareLinks;

namespace {

QByteArray compact(const QJsonObject &object)
{
    return QJsonDocument(object).toJson(QJsonDocument::Compact);
}

// Parsing and rewriting the expected text removes the line breaks and indentation of the raw
// literals and sorts the keys, so they can be laid out freely. Malformed text turns into {}.
QByteArray normalised(const QByteArray &json)
{
    return compact(QJsonDocument::fromJson(json).object());
}

using StreamEdit = std::function<void(XrayStreamSettings &)>;

} // namespace

// Qt Test stores column values by meta type, so the function type must be declared before
// addColumn and QFETCH can use it. The macro specialises a Qt template and has to stand outside
// the anonymous namespace.
Q_DECLARE_METATYPE(StreamEdit)

class TestXrayOutboundModel : public QObject
{
    Q_OBJECT

private slots:
    // Each row changes a default stream and gives the JSON it must write.
    void streamOmission_data()
    {
        QTest::addColumn<StreamEdit>("edit");
        QTest::addColumn<QByteArray>("expected");

        // The lambda is wrapped in StreamEdit explicitly because the row operator takes the type
        // it is given, and that type must match the column.
        QTest::newRow("default") << StreamEdit([](XrayStreamSettings &) {}) << QByteArray("{}");
        QTest::newRow("ws with root path") << StreamEdit([](XrayStreamSettings &s) {
            s.network = "ws";
            // "/" is the default path, so wsSettings has nothing to write and disappears as a
            // whole; only the network remains.
            s.wsSettings.path = "/";
        }) << QByteArray(R"({"network":"ws"})");
        // The default is the word "none", so an empty string counts as a change and is written.
        QTest::newRow("empty security differs from none")
            << StreamEdit([](XrayStreamSettings &s) { s.security = ""; }) << QByteArray(R"({"security":""})");
        // Omission depends on the current value, not on whether the member was ever assigned:
        // going to "tls" and back to "none" leaves no trace.
        QTest::newRow("security none again") << StreamEdit([](XrayStreamSettings &s) {
            s.security = "tls";
            s.security = "none";
        }) << QByteArray("{}");
        QTest::newRow("tcp http header") << StreamEdit([](XrayStreamSettings &s) {
            s.tcpSettings.header.type = "http";
        }) << QByteArray(R"({"tcpSettings":{"header":{"type":"http"}}})");
        // Only the changed path appears inside request; its other members, such as the prefilled
        // headers, stay out while they equal their defaults.
        QTest::newRow("tcp header request path") << StreamEdit([](XrayStreamSettings &s) {
            s.tcpSettings.header.type = "http";
            s.tcpSettings.header.request.path = {"/a"};
        }) << QByteArray(R"({"tcpSettings":{"header":{"type":"http","request":{"path":["/a"]}}}})");
        // Once the header is written for any reason, its type is written too, even when it is
        // still "none". In the next row nothing else differs, so the whole header is dropped.
        QTest::newRow("tcp header response status") << StreamEdit([](XrayStreamSettings &s) {
            s.tcpSettings.header.response.status = "404";
        }) << QByteArray(R"({"tcpSettings":{"header":{"type":"none","response":{"status":"404"}}}})");
        QTest::newRow("tcp header type none") << StreamEdit([](XrayStreamSettings &s) {
            s.tcpSettings.header.type = "none";
        }) << QByteArray("{}");
        QTest::newRow("kcp mtu") << StreamEdit([](XrayStreamSettings &s) { s.kcpSettings.mtu = 1200; })
                                 << QByteArray(R"({"kcpSettings":{"mtu":1200}})");
        // The flat headerType member becomes a nested object, header with a type inside; the quic
        // settings follow the same shape.
        QTest::newRow("kcp header and seed") << StreamEdit([](XrayStreamSettings &s) {
            s.kcpSettings.headerType = "utp";
            s.kcpSettings.seed = "s";
            s.kcpSettings.congestion = true;
        }) << QByteArray(R"({"kcpSettings":{"congestion":true,"seed":"s","header":{"type":"utp"}}})");
        // An entry with an empty value still makes the map differ from its default, so Host is
        // written as "".
        QTest::newRow("ws empty host header") << StreamEdit([](XrayStreamSettings &s) {
            s.wsSettings.headers.insert("Host", "");
        }) << QByteArray(R"({"wsSettings":{"headers":{"Host":""}}})");
        QTest::newRow("ws early data") << StreamEdit([](XrayStreamSettings &s) {
            s.wsSettings.maxEarlyData = 2048;
            s.wsSettings.earlyDataHeaderName = "Sec-WebSocket-Protocol";
            s.wsSettings.useBrowserForwarding = true;
        }) << QByteArray(R"({"wsSettings":{"maxEarlyData":2048,"earlyDataHeaderName":"Sec-WebSocket-Protocol",
                              "useBrowserForwarding":true}})");
        QTest::newRow("http hosts and headers") << StreamEdit([](XrayStreamSettings &s) {
            s.httpSettings.host = {"a", "b"};
            s.httpSettings.method = "GET";
            s.httpSettings.headers.insert("X", {"1", "2"});
        }) << QByteArray(R"({"httpSettings":{"host":["a","b"],"method":"GET","headers":{"X":["1","2"]}}})");
        // An empty list equals the default, so neither host nor httpSettings is written.
        QTest::newRow("http empty host list") << StreamEdit([](XrayStreamSettings &s) {
            s.httpSettings.host = {};
        }) << QByteArray("{}");
        QTest::newRow("ds path") << StreamEdit([](XrayStreamSettings &s) { s.dsSettings.path = "/sock"; })
                                 << QByteArray(R"({"dsSettings":{"path":"/sock"}})");
        QTest::newRow("quic") << StreamEdit([](XrayStreamSettings &s) {
            s.quicSettings.security = "aes-128-gcm";
            s.quicSettings.key = "k";
            s.quicSettings.headerType = "srtp";
        }) << QByteArray(R"({"quicSettings":{"security":"aes-128-gcm","key":"k","header":{"type":"srtp"}}})");
        QTest::newRow("quic header only none") << StreamEdit([](XrayStreamSettings &s) {
            s.quicSettings.headerType = "none";
        }) << QByteArray("{}");
        QTest::newRow("grpc multi only") << StreamEdit([](XrayStreamSettings &s) { s.grpcSettings.multiMode = true; })
                                         << QByteArray(R"({"grpcSettings":{"multiMode":true}})");
        QTest::newRow("grpc service") << StreamEdit([](XrayStreamSettings &s) { s.grpcSettings.serviceName = "svc"; })
                                      << QByteArray(R"({"grpcSettings":{"serviceName":"svc"}})");
        QTest::newRow("sockopt") << StreamEdit([](XrayStreamSettings &s) {
            s.sockopt.mark = 255;
            s.sockopt.tproxy = "redirect";
        }) << QByteArray(R"({"sockopt":{"mark":255,"tproxy":"redirect"}})");
        // A default certificate inside the list is written as {} rather than skipped, so the array
        // keeps the same number of entries as the list.
        QTest::newRow("tls with certificate") << StreamEdit([](XrayStreamSettings &s) {
            s.security = "tls";
            s.tlsSettings.serverName = "example.com";
            s.tlsSettings.alpn = {"http/1.1"};
            s.tlsSettings.pinnedPeerCertificateChainSha256 = {"abc="};
            XrayCertificate certificate;
            certificate.usage = "verify";
            certificate.certificate = {"-----BEGIN CERTIFICATE-----"};
            s.tlsSettings.certificates = {certificate, XrayCertificate()};
        }) << QByteArray(R"({"security":"tls","tlsSettings":{"serverName":"example.com","alpn":["http/1.1"],
                              "pinnedPeerCertificateChainSha256":["abc="],
                              "certificates":[{"usage":"verify","certificate":["-----BEGIN CERTIFICATE-----"]},{}]}})");
        QTest::newRow("tls allow insecure false stays out") << StreamEdit([](XrayStreamSettings &s) {
            s.tlsSettings.allowInsecure = false;
        }) << QByteArray("{}");
        QTest::newRow("xtls") << StreamEdit([](XrayStreamSettings &s) {
            s.xtlsSettings.allowInsecure = true;
            s.xtlsSettings.disableSystemRoot = true;
            s.xtlsSettings.enableSessionResumption = true;
        }) << QByteArray(R"({"xtlsSettings":{"allowInsecure":true,"disableSystemRoot":true,
                              "enableSessionResumption":true}})");
    }

    void streamOmission()
    {
        QFETCH(StreamEdit, edit);
        QFETCH(QByteArray, expected);
        XrayStreamSettings stream;
        edit(stream);
        QCOMPARE(compact(stream.toJson()), normalised(expected));
        // A stream must equal a default one exactly when its row expects no output. The comparison
        // uses the raw column text, so such rows have to be spelled {} without spaces.
        QCOMPARE(stream == XrayStreamSettings(), expected == "{}");
    }

    void vmessServer()
    {
        XrayVmessUser user;
        QCOMPARE(compact(user.toJson()), QByteArray("{}"));
        user.id = "27848739-7e62-4138-9fd3-098a63964b6b";
        QCOMPARE(compact(user.toJson()), QByteArray(R"({"id":"27848739-7e62-4138-9fd3-098a63964b6b"})"));

        XrayVmessServer server;
        QCOMPARE(compact(server.toJson()), QByteArray("{}"));
        server.address = "example.com";
        // The list holds a copy of the user, so the later edits to user reach the server only
        // after users is assigned again. Until the port is set below, it is left out of the JSON.
        server.users = {user};
        QCOMPARE(compact(server.toJson()),
                 normalised(R"({"address":"example.com","users":[{"id":"27848739-7e62-4138-9fd3-098a63964b6b"}]})"));
        server.port = 443;
        user.alterId = 4;
        // Unlike the stream's security, "none" is not the default for a user, so it is written.
        user.security = "none";
        user.level = 1;
        server.users = {user};
        QCOMPARE(compact(server.toJson()),
                 normalised(R"({"address":"example.com","port":443,"users":[{"id":"27848739-7e62-4138-9fd3-098a63964b6b",
                              "alterId":4,"security":"none","level":1}]})"));
    }

    // Two default requests are equal although their header maps come prefilled, here with two
    // values each for User-Agent and Host.
    void equalityIsMemberwise()
    {
        XrayHttpRequest a;
        XrayHttpRequest b;
        QVERIFY(a == b);
        QCOMPARE(a.headers.value("User-Agent").size(), 2);
        QCOMPARE(a.headers.value("Host").size(), 2);
        // Changing the list of one header is enough to make the requests differ, so the comparison
        // reaches into the map's values.
        b.headers["Pragma"] = {"no-cache", "x"};
        QVERIFY(!(a == b));
        XrayHttpResponse r;
        QCOMPARE(r.headers.value("Content-Type"), (QStringList{"application/octet-stream", "video/mpeg"}));
        XrayTlsSettings t1;
        XrayTlsSettings t2;
        // With "h2" on one side only, the TLS structs differ; after the same list is set on the
        // other they are equal again.
        t2.alpn = {"h2"};
        QVERIFY(!(t1 == t2));
        t1.alpn = {"h2"};
        QVERIFY(t1 == t2);
    }
};

// The moc file has to be included after the class, since its generated code needs the complete
// definition.
QTEST_GUILESS_MAIN(TestXrayOutboundModel)
#include "tst_xrayoutboundmodel.moc"
