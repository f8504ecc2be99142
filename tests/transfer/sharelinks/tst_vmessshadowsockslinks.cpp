/*
 * Turns VMess, Shadowsocks and SSD links into client configurations and compares them with
 * expected JSON, for good input and bad. VMess comes in two forms with separate parsers: base64 of
 * a JSON object, and a readable URL. Table rows hold the marker UUID in place of the user id, and
 * the helpers fill it in on both the link and the expected side before anything is encoded or
 * compared. The last slot also takes VLESS and Trojan links and hands the resulting configurations
 * to an installed v2ray program, through a temporary file.
 */
#include "transfer/sharelinks/sharelinks.h"

#include "tests/support/testenv.h"

#include <QFile>
#include <QJsonDocument>
#include <QProcess>
#include <QStandardPaths>
#include <QTest>

using namespace ShareLinks;

namespace {

// Objects and arrays need separate branches because QJsonDocument does not take a bare value. An
// absent key turns into {} here, so it cannot be told from an empty object.
QByteArray compact(const QJsonValue &value)
{
    if (value.isArray())
        return QJsonDocument(value.toArray()).toJson(QJsonDocument::Compact);
    return QJsonDocument(value.toObject()).toJson(QJsonDocument::Compact);
}

// Bytes, not QString, because it replaces the marker inside JSON byte arrays; the URL links
// convert it with fromLatin1().
const QByteArray uuid = "27848739-7e62-4138-9fd3-098a63964b6b";

// JSON texts below write the user id as UUID.
QByteArray withUuid(QByteArray json)
{
    // The parameter is a copy, so replacing in place leaves the caller's text alone. Every
    // occurrence of the marker changes, so no other field in a row may contain it.
    return json.replace("UUID", uuid);
}

// Parsing and writing again removes line breaks and sorts the keys, which is why expected literals
// may be wrapped and ordered for reading. Malformed text ends up as {}.
QByteArray normalised(const QByteArray &json)
{
    return compact(QJsonDocument::fromJson(withUuid(json)).object());
}

QJsonObject outboundOf(const QJsonObject &config)
{
    return config.value("outbounds").toArray().at(0).toObject();
}

// The id must be filled in before encoding, since the marker can no longer be found in the base64
// text. The flag picks the alphabet with "-" and "_" and drops the trailing "=", a variant the
// parser has to accept too.
QString vmessJsonLink(const QByteArray &json, bool urlSafeWithoutPadding = false)
{
    const auto options = urlSafeWithoutPadding ? QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals
                                               : QByteArray::Base64Encoding;
    return "vmess://" + QString::fromLatin1(withUuid(json).toBase64(options));
}

} // namespace

// The alias goes in as well as out. VMess and Shadowsocks join a non-empty incoming alias to the
// name in the link with an underscore, while the SSD parser returns the airport name through its
// group argument and a list of errors instead of one.
class TestVmessShadowsocksLinks : public QObject
{
    Q_OBJECT

private slots:
    void vmessJson_data()
    {
        // object is the JSON put into the link; server and stream are the expected first vnext
        // entry and stream settings. vmessJson starts with an empty alias, so the last column is
        // the name from the link alone.
        QTest::addColumn<QByteArray>("object");
        QTest::addColumn<QByteArray>("server");
        QTest::addColumn<QByteArray>("stream");
        QTest::addColumn<QString>("alias");

        // An id and nothing else is what remains when the cipher is auto and the alter id is 0,
        // since these defaults are not written.
        const QByteArray user = R"({"id":"UUID"})";
        // Port and aid arrive as strings; the port must come out as a number. The single host
        // field serves twice, as the Host header and as the TLS server name.
        QTest::newRow("v2 ws tls")
            << QByteArray(R"({"v":"2","ps":"name","add":"example.com","port":"443","id":"UUID","aid":"0","scy":"auto","net":"ws","type":"none","host":"h.example","path":"/p","tls":"tls"})")
            << QByteArray(R"({"address":"example.com","port":443,"users":[)" + user + "]}")
            << QByteArray(R"({"network":"ws","security":"tls","tlsSettings":{"serverName":"h.example"},
                             "wsSettings":{"path":"/p","headers":{"Host":"h.example"}}})")
            << "name";
        QTest::newRow("no scy, no ps, numbers")
            << QByteArray(R"({"v":2,"add":"1.2.3.4","port":8443,"id":"u","net":"tcp"})")
            << QByteArray(R"({"address":"1.2.3.4","port":8443,"users":[{"id":"u","security":"aes-128-gcm"}]})")
            << QByteArray("{}") << "1.2.3.4:8443";
        // Cipher names are case-sensitive: AUTO is not recognised as auto and gives aes-128-gcm,
        // as if scy were absent.
        QTest::newRow("scy in capitals")
            << QByteArray(R"({"v":"2","ps":"n","add":"h","port":"1","id":"u","scy":"AUTO"})")
            << QByteArray(R"({"address":"h","port":1,"users":[{"id":"u","security":"aes-128-gcm"}]})")
            << QByteArray("{}") << "n";
        QTest::newRow("scy chacha")
            << QByteArray(R"({"v":"2","ps":"n","add":"h","port":"1","id":"u","scy":"chacha20-poly1305"})")
            << QByteArray(R"({"address":"h","port":1,"users":[{"id":"u","security":"chacha20-poly1305"}]})")
            << QByteArray("{}") << "n";
        // h2 is written as network http. The host text is split at commas, blanks are trimmed and
        // the empty piece after the last comma is dropped, leaving two entries.
        QTest::newRow("h2 hosts")
            << QByteArray(R"({"v":"2","ps":"n","add":"h","port":"1","id":"u","scy":"auto","net":"h2","host":"a.example, b.example,","path":"/h"})")
            << QByteArray(R"({"address":"h","port":1,"users":[{"id":"u"}]})")
            << QByteArray(R"({"network":"http","httpSettings":{"host":["a.example","b.example"],"path":"/h"}})") << "n";
        QTest::newRow("http without host")
            << QByteArray(R"({"v":"2","ps":"n","add":"h","port":"1","id":"u","scy":"auto","net":"http"})")
            << QByteArray(R"({"address":"h","port":1,"users":[{"id":"u"}]})")
            << QByteArray(R"({"network":"http"})") << "n";
        // An unrecognised transport is treated as tcp and so leaves no trace, whereas the VLESS
        // parser copies the name it finds.
        QTest::newRow("unknown net is tcp")
            << QByteArray(R"({"v":"2","ps":"n","add":"h","port":"1","id":"u","scy":"auto","net":"xyz"})")
            << QByteArray(R"({"address":"h","port":1,"users":[{"id":"u"}]})") << QByteArray("{}") << "n";
        // srtp is no valid header for tcp, so it is ignored; http, in the next row, is the header
        // that does produce tcpSettings.
        QTest::newRow("tcp srtp falls back")
            << QByteArray(R"({"v":"2","ps":"n","add":"h","port":"1","id":"u","scy":"auto","net":"tcp","type":"srtp"})")
            << QByteArray(R"({"address":"h","port":1,"users":[{"id":"u"}]})") << QByteArray("{}") << "n";
        QTest::newRow("tcp http header")
            << QByteArray(R"({"v":"2","ps":"n","add":"h","port":"1","id":"u","scy":"auto","net":"tcp","type":"http"})")
            << QByteArray(R"({"address":"h","port":1,"users":[{"id":"u"}]})")
            << QByteArray(R"({"tcpSettings":{"header":{"type":"http"}}})") << "n";
        QTest::newRow("kcp")
            << QByteArray(R"({"v":"2","ps":"n","add":"h","port":"1","id":"u","scy":"auto","net":"kcp","type":"wechat-video"})")
            << QByteArray(R"({"address":"h","port":1,"users":[{"id":"u"}]})")
            << QByteArray(R"({"network":"kcp","kcpSettings":{"header":{"type":"wechat-video"}}})") << "n";
        // Neither host nor path is given, so cipher and key are omitted, yet the header is still
        // written. The VLESS parser differs: it drops the header when no cipher is named.
        QTest::newRow("quic defaults")
            << QByteArray(R"({"v":"2","ps":"n","add":"h","port":"1","id":"u","scy":"auto","net":"quic","type":"srtp"})")
            << QByteArray(R"({"address":"h","port":1,"users":[{"id":"u"}]})")
            << QByteArray(R"({"network":"quic","quicSettings":{"header":{"type":"srtp"}}})") << "n";
        // The JSON form has no fields of its own for quic: host carries the cipher and path
        // carries the key.
        QTest::newRow("quic with key")
            << QByteArray(R"({"v":"2","ps":"n","add":"h","port":"1","id":"u","scy":"auto","net":"quic","host":"aes-128-gcm","path":"k"})")
            << QByteArray(R"({"address":"h","port":1,"users":[{"id":"u"}]})")
            << QByteArray(R"({"network":"quic","quicSettings":{"security":"aes-128-gcm","key":"k"}})") << "n";
        // For grpc the path field holds the service name.
        QTest::newRow("grpc")
            << QByteArray(R"({"v":"2","ps":"n","add":"h","port":"1","id":"u","scy":"auto","net":"grpc","path":"svc"})")
            << QByteArray(R"({"address":"h","port":1,"users":[{"id":"u"}]})")
            << QByteArray(R"({"network":"grpc","grpcSettings":{"serviceName":"svc"}})") << "n";
        // The address is not used as a substitute server name, so tlsSettings is absent.
        QTest::newRow("tls without host")
            << QByteArray(R"({"v":"2","ps":"n","add":"h","port":"1","id":"u","scy":"auto","tls":"tls"})")
            << QByteArray(R"({"address":"h","port":1,"users":[{"id":"u"}]})") << QByteArray(R"({"security":"tls"})")
            << "n";
        // The presence of aid decides, not its value: 0 is taken and the 4 in alterId is ignored.
        // alterId is read when aid is absent, as the next row shows.
        QTest::newRow("aid wins over alterId")
            << QByteArray(R"({"v":"2","ps":"n","add":"h","port":"1","id":"u","scy":"auto","aid":0,"alterId":4})")
            << QByteArray(R"({"address":"h","port":1,"users":[{"id":"u"}]})") << QByteArray("{}") << "n";
        QTest::newRow("alterId alone")
            << QByteArray(R"({"v":"2","ps":"n","add":"h","port":"1","id":"u","scy":"auto","alterId":4})")
            << QByteArray(R"({"address":"h","port":1,"users":[{"id":"u","alterId":4}]})") << QByteArray("{}") << "n";
        // An object without v uses the older layout, in which host holds path and host separated
        // by a semicolon. "/p ; w.example" splits into "/p" and "w.example" once the blanks are
        // trimmed.
        QTest::newRow("v1 ws host and path")
            << QByteArray(R"({"ps":"n","add":"h","port":"1","id":"u","scy":"auto","net":"ws","host":"/p ; w.example"})")
            << QByteArray(R"({"address":"h","port":1,"users":[{"id":"u"}]})")
            << QByteArray(R"({"network":"ws","wsSettings":{"path":"/p","headers":{"Host":"w.example"}}})") << "n";
        // Without a semicolon the single piece "/only" is taken as the path and no Host header is
        // written.
        QTest::newRow("v1 ws path only")
            << QByteArray(R"({"ps":"n","add":"h","port":"1","id":"u","scy":"auto","net":"ws","host":"/only"})")
            << QByteArray(R"({"address":"h","port":1,"users":[{"id":"u"}]})")
            << QByteArray(R"({"network":"ws","wsSettings":{"path":"/only"}})") << "n";
        // Just one or two pieces can be interpreted; with three, both path and host stay unset.
        QTest::newRow("v1 three pieces")
            << QByteArray(R"({"ps":"n","add":"h","port":"1","id":"u","scy":"auto","net":"h2","host":"a;b;c"})")
            << QByteArray(R"({"address":"h","port":1,"users":[{"id":"u"}]})")
            << QByteArray(R"({"network":"http"})") << "n";
        QTest::newRow("v1 tcp untouched")
            << QByteArray(R"({"ps":"n","add":"h","port":"1","id":"u","scy":"auto","net":"tcp","host":"x;y"})")
            << QByteArray(R"({"address":"h","port":1,"users":[{"id":"u"}]})") << QByteArray("{}") << "n";
    }

    // Runs each object through both base64 variants and expects the same result. Name and error
    // are created anew inside the loop, so the second pass cannot inherit an alias and produce a
    // joined name.
    void vmessJson()
    {
        QFETCH(QByteArray, object);
        QFETCH(QByteArray, server);
        QFETCH(QByteArray, stream);
        QFETCH(QString, alias);

        for (const bool urlSafe : {false, true}) {
            QString name;
            QString error;
            const QJsonObject config = parseVmessLink(vmessJsonLink(object, urlSafe), name, error);
            QVERIFY2(!config.isEmpty(), qPrintable(error));
            // A successful parse must not leave a warning behind either.
            QCOMPARE(error, QString());
            QCOMPARE(name, alias);
            const QJsonObject outbound = outboundOf(config);
            QCOMPARE(outbound.value("protocol").toString(), QStringLiteral("vmess"));
            QCOMPARE(outbound.value("tag").toString(), QStringLiteral("PROXY"));
            QCOMPARE(compact(outbound.value("settings").toObject().value("vnext").toArray().at(0)),
                     normalised(server));
            QCOMPARE(compact(outbound.value("streamSettings")), normalised(stream));
            QCOMPARE(compact(config.value("inbounds")), compact(QJsonArray{makeInbound()}));
        }
    }

    // A caller that already has a name gets both parts: "group" and "n" become "group_n". The
    // returned configuration is ignored, as the alias alone matters here.
    void vmessJsonAliasJoins()
    {
        QString alias = QStringLiteral("group");
        QString error;
        parseVmessLink(vmessJsonLink(R"({"v":"2","ps":"n","add":"h","port":"1","id":"u"})"), alias, error);
        QCOMPARE(alias, QStringLiteral("group_n"));
    }

    void vmessJsonErrors_data()
    {
        // An error of "*" stands for some non-empty message, used where the wording is not fixed.
        // configBuilt is separate because an error and a usable configuration do not exclude each
        // other.
        QTest::addColumn<QString>("link");
        QTest::addColumn<QString>("error");
        QTest::addColumn<bool>("configBuilt");

        QTest::newRow("scheme") << "vless://e30" << "VMess string should start with 'vmess://'" << false;
        // Blanks around the link are trimmed, so this input gets past the scheme check and fails
        // on its empty body.
        QTest::newRow("empty body") << " vmess:// " << "VMess string should be a valid base64 string" << false;
        QTest::newRow("bad base64") << "vmess://!!!!" << "*" << false;
        QTest::newRow("bad json") << vmessJsonLink("{\"v\":") << "*" << false;
        // Valid JSON that is not an object is reported as empty.
        QTest::newRow("json array") << vmessJsonLink("[1]") << "JSON should not be empty" << false;
        QTest::newRow("missing add") << vmessJsonLink(R"({"v":"2","port":1,"id":"u"})") << "add does not exist."
                                     << false;
        // An address made of blanks counts as absent.
        QTest::newRow("blank add") << vmessJsonLink(R"({"v":"2","add":"  ","port":1,"id":"u"})")
                                   << "add does not exist." << false;
        // An absent id sets the error but still returns a configuration. A caller that merely
        // tests for an empty result will not notice it.
        QTest::newRow("missing id") << vmessJsonLink(R"({"v":"2","add":"h","port":1})") << "id does not exist."
                                    << true;
        QTest::newRow("port zero") << vmessJsonLink(R"({"v":"2","add":"h","port":0,"id":"u"})") << "invalid port"
                                   << false;
        // Ports given as text go through the same range check as numbers: "70000" and "x" fail
        // with the same message as 0.
        QTest::newRow("port too big") << vmessJsonLink(R"({"v":"2","add":"h","port":"70000","id":"u"})")
                                      << "invalid port" << false;
        QTest::newRow("port not a number") << vmessJsonLink(R"({"v":"2","add":"h","port":"x","id":"u"})")
                                           << "invalid port" << false;
        QTest::newRow("upper-case scheme") << "VMESS://" + vmessJsonLink(R"({"v":"2","add":"h","port":1,"id":"u"})").mid(8)
                                           << "" << true;
    }

    void vmessJsonErrors()
    {
        QFETCH(QString, link);
        QFETCH(QString, error);
        QFETCH(bool, configBuilt);
        QString alias;
        // The preset text shows whether the parser writes the message at all. On success it must
        // be cleared, as the upper-case row checks.
        QString message = QStringLiteral("stale");
        const QJsonObject config = parseVmessLink(link, alias, message);
        QCOMPARE(!config.isEmpty(), configBuilt);
        if (error == "*")
            QVERIFY(!message.isEmpty() && message != "stale");
        else
            QCOMPARE(message, error);
    }

    void vmessUrl_data()
    {
        // The links have the form transport, optionally "+tls", then a colon, id, dash, alter id,
        // and finally host and port.
        QTest::addColumn<QString>("link");
        QTest::addColumn<QByteArray>("server");
        QTest::addColumn<QByteArray>("stream");
        QTest::addColumn<QString>("alias");

        // The id contains dashes itself, so the alter id is what follows the last one. Here that
        // is 0 and is not written. Unlike in the JSON form, host does not become the TLS server
        // name.
        QTest::newRow("ws tls") << "vmess://ws+tls:" + QString::fromLatin1(uuid) + "-0@example.com:443?path=%2Fws&host=h.example#My%20name"
            << QByteArray(R"({"address":"example.com","port":443,"users":[{"id":"UUID"}]})")
            << QByteArray(R"({"network":"ws","security":"tls","wsSettings":{"path":"/ws","headers":{"Host":"h.example"}}})")
            << "My name";
        // An alter id of 4 is written as a number. Host appears in the headers as an empty string
        // when the link has none, but an absent path adds no key.
        QTest::newRow("ws tls defaults") << "vmess://ws+tls:id-4@h:1"
            << QByteArray(R"({"address":"h","port":1,"users":[{"id":"id","alterId":4}]})")
            << QByteArray(R"({"network":"ws","security":"tls","wsSettings":{"headers":{"Host":""}}})") << "";
        // "x" is not a number, so the alter id is omitted like a 0. Without "+tls" the security
        // key is still there, holding an empty string; the JSON form leaves it out.
        QTest::newRow("tcp plain") << "vmess://tcp:id-x@h:1?type=http"
            << QByteArray(R"({"address":"h","port":1,"users":[{"id":"id"}]})")
            << QByteArray(R"({"security":"","tcpSettings":{"header":{"type":"http"}}})") << "";
        // With no dash to split at, the same text serves as id and as alter id, hence 7 in both.
        QTest::newRow("no dash") << "vmess://tcp:7@h:1"
            << QByteArray(R"({"address":"h","port":1,"users":[{"id":"7","alterId":7}]})")
            << QByteArray(R"({"security":""})") << "";
        // An absent host still gives a list with one empty entry, where the JSON form drops
        // httpSettings altogether.
        QTest::newRow("http") << "vmess://http:id-0@h:1"
            << QByteArray(R"({"address":"h","port":1,"users":[{"id":"id"}]})")
            << QByteArray(R"({"network":"http","security":"","httpSettings":{"host":[""]}})") << "";
        QTest::newRow("kcp") << "vmess://kcp:id-0@[2001:db8::1]:8443?seed=s&type=utp"
            << QByteArray(R"({"address":"2001:db8::1","port":8443,"users":[{"id":"id"}]})")
            << QByteArray(R"({"network":"kcp","security":"","kcpSettings":{"seed":"s","header":{"type":"utp"}}})") << "";
        QTest::newRow("quic") << "vmess://quic:id-0@h:1?security=aes-128-gcm&key=k&type=srtp"
            << QByteArray(R"({"address":"h","port":1,"users":[{"id":"id"}]})")
            << QByteArray(R"({"network":"quic","security":"","quicSettings":{"security":"aes-128-gcm","key":"k","header":{"type":"srtp"}}})")
            << "";
        // tlsServerName is the parameter that fills serverName in tlsSettings.
        QTest::newRow("grpc tls server name") << "vmess://grpc+tls:id-0@h:1?serviceName=svc&tlsServerName=s.example"
            << QByteArray(R"({"address":"h","port":1,"users":[{"id":"id"}]})")
            << QByteArray(R"({"network":"grpc","security":"tls","tlsSettings":{"serverName":"s.example"},"grpcSettings":{"serviceName":"svc"}})")
            << "";
    }

    // The name starts empty, so the joining with an underscore does not come into play;
    // vmessUrlErrors covers that.
    void vmessUrl()
    {
        QFETCH(QString, link);
        QFETCH(QByteArray, server);
        QFETCH(QByteArray, stream);
        QFETCH(QString, alias);
        QString name;
        QString error;
        const QJsonObject config = parseVmessUrl(link, name, error);
        QVERIFY2(!config.isEmpty(), qPrintable(error));
        QCOMPARE(name, alias);
        const QJsonObject outbound = outboundOf(config);
        QCOMPARE(compact(outbound.value("settings").toObject().value("vnext").toArray().at(0)), normalised(server));
        QCOMPARE(compact(outbound.value("streamSettings")), normalised(stream));
    }

    // Certificate checks are turned off only by an explicit "yes".
    void vmessUrlAllowInsecure_data()
    {
        // Accepted words are matched without regard to case, and anything unrecognised, such as
        // "maybe" or an empty value, leaves the checks on.
        QTest::addColumn<QString>("query");
        QTest::addColumn<bool>("insecure");
        for (const char *value : {"true", "TRUE", "1", "yes", "On"})
            QTest::newRow(value) << QStringLiteral("?allowInsecure=%1").arg(value) << true;
        // An empty string would make a nameless row, so that value is listed under the name
        // "empty".
        for (const char *value : {"false", "False", "FALSE", "no", "No", "off", "0", "", "maybe"})
            QTest::newRow(*value ? value : "empty") << QStringLiteral("?allowInsecure=%1").arg(value) << false;
        QTest::newRow("absent") << QString() << false;
    }

    // The link uses tcp+tls because the flag lives in tlsSettings. An absent key reads as false,
    // so the rows expecting false pass whether the parser writes false or nothing.
    void vmessUrlAllowInsecure()
    {
        QFETCH(QString, query);
        QFETCH(bool, insecure);
        QString alias;
        QString error;
        const QJsonObject config = parseVmessUrl("vmess://tcp+tls:id-0@h:1" + query, alias, error);
        QVERIFY2(!config.isEmpty(), qPrintable(error));
        const QJsonObject tls =
            outboundOf(config).value("streamSettings").toObject().value("tlsSettings").toObject();
        QCOMPARE(tls.value("allowInsecure").toBool(), insecure);
    }

    void vmessUrlErrors_data()
    {
        // The alias column shows how far parsing got. Once the URL is valid the name has already
        // been joined, so later failures leave "in_n" or, without a fragment, "in_"; an invalid
        // URL leaves "in" unchanged.
        QTest::addColumn<QString>("link");
        QTest::addColumn<QString>("error");
        QTest::addColumn<QString>("alias");
        // tls on its own is taken as the security part, which leaves the transport empty; that is
        // why nothing follows the colon in the message.
        QTest::newRow("tls alone") << "vmess://tls:id-0@h:1#n" << "Invalid streamSettings protocol: " << "in_n";
        // h2 is accepted in the JSON form but not here, where the transport is called http.
        QTest::newRow("unknown network") << "vmess://h2:id-0@h:1" << "Invalid streamSettings protocol: h2" << "in_";
        QTest::newRow("invalid url") << "vmess://ws:id@h:99999" << "vmess:// url is invalid" << "in";
        QTest::newRow("missing port") << "vmess://ws:id@h" << "missing port" << "in_";
        QTest::newRow("missing host") << "vmess://ws:id@:1" << "empty host" << "in_";
    }

    // The alias is changed even though the call fails, so a caller that tries another parser
    // afterwards has to restore it first.
    void vmessUrlErrors()
    {
        QFETCH(QString, link);
        QFETCH(QString, error);
        QFETCH(QString, alias);
        QString name = QStringLiteral("in");
        QString message;
        QVERIFY(parseVmessUrl(link, name, message).isEmpty());
        QCOMPARE(message, error);
        QCOMPARE(name, alias);
    }

    void ssLinks_data()
    {
        // The server column is the sole entry expected in the server list; ssLinks supplies the
        // rest of the outbound around it.
        QTest::addColumn<QString>("link");
        QTest::addColumn<QString>("incomingAlias");
        QTest::addColumn<QByteArray>("server");
        QTest::addColumn<QString>("alias");

        // In the legacy form everything between the scheme and the "#" is encoded. The password
        // contains an "@", so the split has to be made at the last one: password "pass@word", host
        // 192.168.100.1.
        QTest::newRow("legacy, @ in password")
            << "ss://" + QString::fromLatin1(QByteArray("aes-256-gcm:pass@word@192.168.100.1:8888").toBase64())
                   + "#legacy%20one"
            << "" << QByteArray(R"({"address":"192.168.100.1","port":8888,"method":"aes-256-gcm","password":"pass@word"})")
            << "legacy one";
        QTest::newRow("legacy without padding")
            << "ss://" + QString::fromLatin1(QByteArray("rc4-md5:p@h:1").toBase64(QByteArray::OmitTrailingEquals))
            << "" << QByteArray(R"({"address":"h","port":1,"method":"rc4-md5","password":"p"})") << "";
        // In the SIP002 form only the part before the "@" is encoded, while host and port stay
        // readable. The parser has to tell the two forms apart itself.
        QTest::newRow("sip002 padded") << "ss://YWVzLTI1Ni1nY206dGVzdA==@192.168.100.1:8888#Example1" << ""
            << QByteArray(R"({"address":"192.168.100.1","port":8888,"method":"aes-256-gcm","password":"test"})")
            << "Example1";
        // The same link without padding gives the same server. The incoming alias "grp" is joined
        // to the name.
        QTest::newRow("sip002 unpadded url-safe") << "ss://YWVzLTI1Ni1nY206dGVzdA@192.168.100.1:8888#Example1" << "grp"
            << QByteArray(R"({"address":"192.168.100.1","port":8888,"method":"aes-256-gcm","password":"test"})")
            << "grp_Example1";
        QTest::newRow("sip002 ipv6") << "ss://Y2hhY2hhMjAtaWV0Zi1wb2x5MTMwNTpwYXNz@[2001:db8::1]:8388" << ""
            << QByteArray(R"({"address":"2001:db8::1","port":8388,"method":"chacha20-ietf-poly1305","password":"pass"})")
            << "";
        // The slash and the query after the port are tolerated. The plugin is not carried into the
        // configuration.
        QTest::newRow("sip002 with plugin") << "ss://YWVzLTI1Ni1nY206dGVzdA@192.168.100.1:8888/?plugin=obfs-local%3Bobfs%3Dhttp#P"
            << "" << QByteArray(R"({"address":"192.168.100.1","port":8888,"method":"aes-256-gcm","password":"test"})")
            << "P";
        // SIP002 with plain user info: the form of the 2022 ciphers, whose
        // key is base64 of its own and is percent-encoded in the link.
        QTest::newRow("sip002 plain 2022 cipher")
            << "ss://2022-blake3-aes-128-gcm:YctPZ6U7xPPcU%2Bgp3u%2B0tx%2FtRizJN9K8y%2BuKlW2qjlI%3D@192.0.2.8:8388"
               "#Tessaro%3A%20test%40node"
            << "" << QByteArray(R"({"address":"192.0.2.8","port":8388,"method":"2022-blake3-aes-128-gcm",)"
                                R"("password":"YctPZ6U7xPPcU+gp3u+0tx/tRizJN9K8y+uKlW2qjlI="})")
            << "Tessaro: test@node";
        // The colon between method and password is escaped as well, so the user part must be
        // decoded before it is split. %40 then yields an "@" that belongs to the password.
        QTest::newRow("sip002 plain, encoded colon")
            << "ss://chacha20-ietf-poly1305%3Apeer%40pass@[2001:db8::2]:443#n" << ""
            << QByteArray(R"({"address":"2001:db8::2","port":443,"method":"chacha20-ietf-poly1305",)"
                          R"("password":"peer@pass"})")
            << "n";
        // The padding is percent-encoded here and has to be decoded before the base64 step.
        QTest::newRow("sip002 base64 with encoded padding") << "ss://YWVzLTI1Ni1nY206dGVzdA%3D%3D@192.168.100.1:8888"
            << "" << QByteArray(R"({"address":"192.168.100.1","port":8888,"method":"aes-256-gcm","password":"test"})")
            << "";
    }

    // Compares the complete outbound, not just the server, so the fixed tag, the empty
    // streamSettings and mux, and sendThrough are pinned for every row.
    void ssLinks()
    {
        QFETCH(QString, link);
        QFETCH(QString, incomingAlias);
        QFETCH(QByteArray, server);
        QFETCH(QString, alias);
        QString name = incomingAlias;
        QString error;
        const QJsonObject config = parseSsLink(link, name, error);
        QVERIFY2(!config.isEmpty(), qPrintable(error));
        QCOMPARE(name, alias);
        const QJsonObject outbound = outboundOf(config);
        QCOMPARE(compact(outbound), normalised(R"({"tag":"PROXY","protocol":"shadowsocks","settings":{"servers":[)"
                                                + server + R"(]},"streamSettings":{},"mux":{},"sendThrough":"0.0.0.0"})"));
    }

    void ssErrors_data()
    {
        QTest::addColumn<QString>("link");
        QTest::addColumn<QString>("error");
        // Encodes the whole body, as the legacy form does.
        const auto legacy = [](const char *text) { return "ss://" + QString::fromLatin1(QByteArray(text).toBase64()); };
        QTest::newRow("too short") << "ss:/" << "SS URI is too short";
        // The rows after this one remove one separator at a time. Method, password, host and port
        // are found by position, so each gap has its own message. This text lacks a port colon
        // too, but the method is reported first.
        QTest::newRow("no method colon") << legacy("aes@h") << "Can't find the colon separator between method and password";
        QTest::newRow("no at") << legacy("aes:p-h:1") << "Can't find the at separator between password and hostname";
        QTest::newRow("no port colon") << legacy("aes:p@h") << "Can't find the colon separator between hostname and port";
        QTest::newRow("legacy port not a number") << legacy("aes:p@h:x") << "invalid port";
        QTest::newRow("legacy empty host") << legacy("aes:p@:1") << "empty host";
        QTest::newRow("sip002 no colon") << "ss://" + QString::fromLatin1(QByteArray("aes").toBase64()) + "@h:1"
                                         << "Can't find the colon separator between method and password";
        // The address of a SIP002 link is checked as a URL, so the wording for an absent port
        // differs from the legacy one.
        QTest::newRow("sip002 no port") << QString("ss://YWVzLTI1Ni1nY206dGVzdA@192.168.100.1") << "missing port";
    }

    // Errors are compared in full, and a refused link leaves the alias as it was, unlike in
    // vmessUrlErrors.
    void ssErrors()
    {
        QFETCH(QString, link);
        QFETCH(QString, error);
        QString alias = QStringLiteral("kept");
        QString message;
        QVERIFY(parseSsLink(link, alias, message).isEmpty());
        QCOMPARE(message, error);
        QCOMPARE(alias, QStringLiteral("kept"));
    }

    void ssdServers()
    {
        // Eight entries, of which three are usable. Port, cipher and password are given once for
        // the group, and a server may override the port.
        const QByteArray json = R"({"airport":"Air","port":8388,"encryption":"AES-128-GCM","password":"pw",
            "servers":[{"server":"s1.example","ratio":0.5,"remarks":"First"},
                       {"server":"s2.example","port":70000},
                       {"server":"s3.example","port":9000,"ratio":-1},
                       7,{"port":1},{"server":null},{"server":5},{"server":""}]})";
        QString group;
        QStringList errors;
        const auto servers =
            parseSsdLink("ssd://" + QString::fromLatin1(json.toBase64(QByteArray::Base64UrlEncoding
                                                                      | QByteArray::OmitTrailingEquals)),
                         group, errors);
        QCOMPARE(group, QStringLiteral("Air"));
        QCOMPARE(servers.size(), 3);
        // Names consist of the group, the remark and the rate. Where no remark is given the host
        // and port take its place, and an absent or negative ratio counts as 1.
        QCOMPARE(servers.at(0).first, QStringLiteral("Air - First (rate 0.5)"));
        // 70000 is out of range, so this server falls back to the group's 8388 instead of being
        // skipped.
        QCOMPARE(servers.at(1).first, QStringLiteral("Air - s2.example:8388 (rate 1)"));
        QCOMPARE(servers.at(2).first, QStringLiteral("Air - s3.example:9000 (rate 1)"));
        // The cipher name keeps the capitals it had in the link.
        QCOMPARE(compact(outboundOf(servers.at(0).second).value("settings")),
                 normalised(R"({"servers":[{"address":"s1.example","port":8388,"method":"AES-128-GCM","password":"pw"}]})"));
        QCOMPARE(outboundOf(servers.at(2).second).value("settings").toObject().value("servers").toArray().at(0)
                     .toObject().value("port").toInt(),
                 9000);
        // Bad entries are skipped one by one, with messages in list order, while the rest of the
        // group is kept. Here null counts as a wrong type, whereas a null airport is reported as
        // absent.
        QCOMPARE(errors, (QStringList{"Skipping invalid ssd server: server must be an object",
                                      "Skipping invalid ssd server: missing required field server",
                                      "Skipping invalid ssd server: field server should be of type 'string'",
                                      "Skipping invalid ssd server: field server should be of type 'string'",
                                      "Skipping invalid ssd server: empty host"}));
    }

    void ssdErrors_data()
    {
        QTest::addColumn<QString>("link");
        QTest::addColumn<QString>("error");
        // group is the name left behind by a failed parse. The airport is read first, so failures
        // after it still return "A", while earlier ones return an empty name.
        QTest::addColumn<QString>("group");
        // Encodes with standard padded base64, while ssdServers uses the URL-safe form, so both
        // variants are covered.
        const auto ssd = [](const QByteArray &json) { return "ssd://" + QString::fromLatin1(json.toBase64()); };
        // Completes an object whose port is the thing under test, so that no other field can cause
        // the error.
        const QByteArray tail = R"("encryption":"aes-128-gcm","password":"p","servers":[])";
        QTest::newRow("scheme") << "SSD://e30" << "Invalid ssd link: should begin with ssd://" << "";
        QTest::newRow("base64") << "ssd://!!!" << "Invalid ssd link: base64 parse failed" << "";
        QTest::newRow("json") << ssd("{\"a\"") << "Invalid ssd link: json parse failed" << "";
        QTest::newRow("airport missing") << ssd("{\"port\":1}") << "Invalid ssd link: json: field airport must exist" << "";
        QTest::newRow("airport null") << ssd("{\"airport\":null}") << "Invalid ssd link: json: field airport must exist" << "";
        QTest::newRow("airport number") << ssd("{\"airport\":1}")
                                        << "Invalid ssd link: json: field airport must be of type 'string'" << "";
        QTest::newRow("port missing") << ssd(R"({"airport":"A",)" + tail + "}")
                                      << "Invalid ssd link: json: field port must exist" << "A";
        // A bad port at group level ends the parse, since the servers depend on it as their
        // fallback; a bad port in a single server does not.
        QTest::newRow("port too big") << ssd(R"({"airport":"A","port":70000,)" + tail + "}")
                                      << "Invalid ssd link: json: field port must be valid port number" << "A";
        // Ports must be numbers here. Text such as "8388" is refused, although the VMess JSON form
        // accepts it.
        QTest::newRow("port text") << ssd(R"({"airport":"A","port":"8388",)" + tail + "}")
                                   << "Invalid ssd link: json: field port must be valid port number" << "A";
        QTest::newRow("port zero") << ssd(R"({"airport":"A","port":0,)" + tail + "}")
                                   << "Invalid ssd link: json: field port must be valid port number" << "A";
        // The refusal holds for capitals too. Shadowsocks links have no such check: ssLinks
        // expects rc4-md5 to be accepted.
        QTest::newRow("rc4-md5") << ssd(R"({"airport":"A","port":1,"encryption":"RC4-MD5","password":"p","servers":[]})")
                                 << "Invalid ssd link: rc4-md5 encryption is not supported by v2ray-core" << "A";
        // The cipher "x" passes without complaint, so the password is what gets reported.
        QTest::newRow("password") << ssd(R"({"airport":"A","port":1,"encryption":"x","password":1,"servers":[]})")
                                  << "Invalid ssd link: json: field password must be of type 'string'" << "A";
        QTest::newRow("servers") << ssd(R"({"airport":"A","port":1,"encryption":"x","password":"p","servers":{}})")
                                 << "Invalid ssd link: json: field servers must be an array" << "A";
    }

    // An error at group level gives no servers and exactly one message.
    void ssdErrors()
    {
        QFETCH(QString, link);
        QFETCH(QString, error);
        QFETCH(QString, group);
        QString groupName;
        QStringList errors;
        QVERIFY(parseSsdLink(link, groupName, errors).isEmpty());
        QCOMPARE(errors, QStringList{error});
        QCOMPARE(groupName, group);
    }

    // Client configurations from each form are accepted by the v2ray core's
    // own config check (for the settings this release knows).
    void acceptedByV2ray_data()
    {
        // kind selects the parser in acceptedByV2ray; a word it does not know is treated as ssd,
        // so a new kind needs its own branch there.
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("link");
        QTest::newRow("vmess json ws tls") << "vmess"
            << vmessJsonLink(R"({"v":"2","ps":"n","add":"example.com","port":"443","id":"UUID","aid":"0","scy":"auto","net":"ws","type":"none","host":"example.com","path":"/p","tls":"tls"})");
        // The older layout, without v, combined with TLS and a non-zero alter id: host holds
        // "/p;example.com", path first.
        QTest::newRow("vmess json v1 h2") << "vmess"
            << vmessJsonLink(R"({"ps":"n","add":"example.com","port":443,"id":"UUID","aid":2,"net":"h2","host":"/p;example.com","tls":"tls"})");
        QTest::newRow("vmess json kcp") << "vmess"
            << vmessJsonLink(R"({"v":"2","ps":"n","add":"1.2.3.4","port":"443","id":"UUID","net":"kcp","type":"wechat-video"})");
        QTest::newRow("vmess json tcp http") << "vmess"
            << vmessJsonLink(R"({"v":"2","ps":"n","add":"1.2.3.4","port":"80","id":"UUID","net":"tcp","type":"http","scy":"chacha20-poly1305"})");
        QTest::newRow("vmess url ws tls") << "vmessurl"
            << "vmess://ws+tls:" + QString::fromLatin1(uuid) + "-0@example.com:443?path=%2Fws&host=example.com&tlsServerName=example.com#n";
        QTest::newRow("vmess url kcp") << "vmessurl" << "vmess://kcp:" + QString::fromLatin1(uuid) + "-0@example.com:443?seed=s&type=utp";
        QTest::newRow("ss legacy") << "ss"
            << "ss://" + QString::fromLatin1(QByteArray("aes-256-gcm:pass@192.168.100.1:8888").toBase64());
        QTest::newRow("ss sip002") << "ss" << "ss://Y2hhY2hhMjAtcG9seTEzMDU6cGFzcw@192.168.100.1:8888#n";
        QTest::newRow("ssd") << "ssd"
            << "ssd://" + QString::fromLatin1(QByteArray(R"({"airport":"A","port":8388,"encryption":"aes-128-gcm",
                   "password":"p","servers":[{"server":"s.example"}]})").toBase64());
        QTest::newRow("vless tls ws") << "vless"
            << "vless://" + QString::fromLatin1(uuid) + "@example.com:443?security=tls&sni=example.com&type=ws&path=%2Fws&host=example.com";
        QTest::newRow("trojan tls") << "trojan" << QString("trojan://pw@example.com:443?security=tls&sni=example.com");
    }

    void acceptedByV2ray()
    {
        // Skips instead of failing on machines where the program is not on the search path.
        if (QStandardPaths::findExecutable(QStringLiteral("v2ray")).isEmpty())
            QSKIP("v2ray is not installed (scripts/install-deps.sh installs it)");
        QFETCH(QString, kind);
        QFETCH(QString, link);

        QString alias;
        QString error;
        QJsonObject config;
        if (kind == "vmess")
            config = parseVmessLink(link, alias, error);
        else if (kind == "vmessurl")
            config = parseVmessUrl(link, alias, error);
        else if (kind == "ss")
            config = parseSsLink(link, alias, error);
        else if (kind == "vless")
            config = parseVlessLink(link, alias, error);
        else if (kind == "trojan")
            config = parseTrojanLink(link, alias, error);
        else {
            // SSD yields a list of name and configuration pairs, so the first configuration is
            // checked. Its errors go into a list of their own and would not show in the message
            // below; hence the separate check for an empty list.
            QStringList errors;
            const auto servers = parseSsdLink(link, alias, errors);
            QVERIFY(!servers.isEmpty());
            config = servers.first().second;
        }
        QVERIFY2(!config.isEmpty(), qPrintable(error));

        // The program reads its configuration from a path, so the JSON has to go through a file.
        // The name is the same for every row, which works because rows run one after another.
        const QString path = tessaro::test::scratchDir() + "/v2ray-check.json";
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(QJsonDocument(config).toJson());
        // Closing flushes the text to disk; the program started below might otherwise read an
        // incomplete file.
        file.close();
        QProcess v2ray;
        // Merging error output into standard output lets a single readAll() collect whatever the
        // program says.
        v2ray.setProcessChannelMode(QProcess::MergedChannels);
        v2ray.start(QStringLiteral("v2ray"), {QStringLiteral("-test"), QStringLiteral("-config"), path});
        // Also fails when the program cannot be started. The limit is 30 seconds, given in
        // milliseconds.
        QVERIFY(v2ray.waitForFinished(30000));
        const QByteArray output = v2ray.readAll();
        // Removed before the verdict, because a failed QVERIFY2 returns from the slot at once and
        // would leave the file behind.
        QFile::remove(path);
        // The exit code means something only after a normal exit, so both are tested. On failure
        // the message shows the program's output together with the configuration it was given.
        QVERIFY2(v2ray.exitStatus() == QProcess::NormalExit && v2ray.exitCode() == 0,
                 (output + "\n" + QJsonDocument(config).toJson()).constData());
    }
};

// No GUI is needed; the core application object created here is enough for QProcess.
QTEST_GUILESS_MAIN(TestVmessShadowsocksLinks)
#include "tst_vmessshadowsockslinks.moc"
