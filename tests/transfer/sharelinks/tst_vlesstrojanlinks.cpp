/*
 * Parses VLESS and Trojan share links into JSON configurations, writes VLESS links back out, and
 * compares both with expected text. Qt Test fills a table from a slot ending in _data, then runs
 * the slot of the same name once per row. The helpers walk from the configuration to its first
 * outbound, server and user, and the larger JSON comparisons send both sides through one
 * serializer. Alias and error are passed by reference, so the slots preload the alias to see what
 * a parser does with it: without a fragment VLESS leaves it alone, while Trojan clears it.
 */
#include "transfer/sharelinks/sharelinks.h"

#include <QJsonDocument>
#include <QTest>

using namespace ShareLinks;

namespace {

// Malformed text does not stop the run: fromJson() then returns a null document whose object is
// empty. A typo in an expected literal therefore counts as {}, so check the literal first when a
// row fails unexpectedly.
QJsonObject json(const QByteArray &text)
{
    return QJsonDocument::fromJson(text).object();
}

// QJsonDocument is built from an array or an object, not from a bare value, hence the two
// branches. Anything else, including the undefined value of an absent key, ends up as {}, so an
// absent object and an empty one compare equal. Object keys come out sorted, which lets expected
// literals list them in any order, but array order still counts.
QByteArray compact(const QJsonValue &value)
{
    if (value.isArray())
        return QJsonDocument(value.toArray()).toJson(QJsonDocument::Compact);
    return QJsonDocument(value.toObject()).toJson(QJsonDocument::Compact);
}

// Each step tolerates a missing key: value() gives undefined, toArray() an empty array, and at(0)
// past the end is undefined again. A wrong shape therefore shows up as an empty object in the
// comparison, not as a crash.
QJsonObject outboundOf(const QJsonObject &config)
{
    return config.value("outbounds").toArray().at(0).toObject();
}

// Fits the VLESS layout, where servers sit under settings.vnext. Trojan keeps its servers under
// settings.servers, so the Trojan slots fetch theirs by hand.
QJsonObject vnextOf(const QJsonObject &config)
{
    return outboundOf(config).value("settings").toObject().value("vnext").toArray().at(0).toObject();
}

QJsonObject userOf(const QJsonObject &config)
{
    return vnextOf(config).value("users").toArray().at(0).toObject();
}

// Kept as QString because it is mostly glued into links; the expected JSON is built from bytes and
// has to convert it with toUtf8().
const QString uuid = QStringLiteral("b831381d-6324-4d53-ad4f-8cda48b30811");

} // namespace

class TestVlessTrojanLinks : public QObject
{
    Q_OBJECT

private slots:
    // Query parameters of a vless:// link and the stream settings and user
    // they give.
    void vlessParameters_data()
    {
        // Names and types of the columns have to agree with the QFETCH lines in vlessParameters,
        // because Qt Test looks them up at run time and the compiler cannot notice a mismatch.
        QTest::addColumn<QString>("query");
        QTest::addColumn<QByteArray>("stream");
        QTest::addColumn<QByteArray>("user");

        // Pieces of JSON text for the expected user. A link that gives neither encryption nor flow
        // must yield plainUser: encryption falls back to none, and there is no flow key at all.
        const QByteArray id = "\"id\":\"" + uuid.toUtf8() + "\"";
        const QByteArray plainUser = "{" + id + ",\"encryption\":\"none\"}";

        // A bare string literal streamed into a row is stored as QString, so the two QByteArray
        // columns need explicit byte arrays. Defaults are left out of the stream settings, which
        // is why this row and the next, which spells out tcp and none, both expect {}.
        QTest::newRow("plain tcp") << "" << QByteArray("{}") << plainUser;
        QTest::newRow("explicit tcp and none") << "type=tcp&security=none" << QByteArray("{}") << plainUser;
        QTest::newRow("encryption") << "encryption=zero" << QByteArray("{}")
                                    << "{" + id + ",\"encryption\":\"zero\"}";
        // Both spx and spiderX are present with different values. The expected "/a b" is the
        // decoded spiderX, so the row fails if spx, which decodes to "/", is given precedence.
        QTest::newRow("reality full")
            << "security=reality&flow=xtls-rprx-vision&sni=www.example.com&fp=chrome&pbk=SbVKOEMjK0sIlbwg4akyBg5mL5KZwwB-ed4eEE7YnRc&sid=6ba85179e30d4fc2&spx=%2F&spiderX=%2Fa%20b"
            << QByteArray(R"({"security":"reality","realitySettings":{"serverName":"www.example.com","fingerprint":"chrome",
                   "publicKey":"SbVKOEMjK0sIlbwg4akyBg5mL5KZwwB-ed4eEE7YnRc","shortId":"6ba85179e30d4fc2","spiderX":"/a b"}})")
            << "{" + id + ",\"encryption\":\"none\",\"flow\":\"xtls-rprx-vision\"}";
        // Two different rules meet here: realitySettings disappears when no parameter fills it,
        // but the user gets a flow key even when the link has none. The comparison tells an empty
        // flow from an absent one.
        QTest::newRow("reality without flow writes empty flow") << "security=reality"
            << QByteArray(R"({"security":"reality"})") << "{" + id + ",\"encryption\":\"none\",\"flow\":\"\"}";
        // Of the five parameters besides security and flow's own value, tls keeps just the server
        // name; fp, pbk and sid have no effect, and the user stays without flow.
        QTest::newRow("tls drops flow and reality parameters")
            << "security=tls&flow=xtls-rprx-vision&sni=a.example&fp=firefox&pbk=k&sid=1"
            << QByteArray(R"({"security":"tls","tlsSettings":{"serverName":"a.example"}})") << plainUser;
        // For xtls the settings object takes its name from the security value, and flow is kept as
        // it is with reality.
        QTest::newRow("xtls") << "security=xtls&flow=xtls-rprx-direct&sni=x.example"
            << QByteArray(R"({"security":"xtls","xtlsSettings":{"serverName":"x.example"}})")
            << "{" + id + ",\"encryption\":\"none\",\"flow\":\"xtls-rprx-direct\"}";
        // With no security given, the server name still lands in realitySettings and no security
        // key is written. The "case-sensitive values" row takes the same route, since TLS in
        // capitals is not recognised as tls.
        QTest::newRow("sni without security goes to reality object") << "sni=s.example"
            << QByteArray(R"({"realitySettings":{"serverName":"s.example"}})") << plainUser;
        // The value decodes to "h2,http/1.1", is split at the comma and loses h2, leaving one
        // entry. When h2 is the sole entry, as in the next row, nothing remains and both alpn and
        // the enclosing tlsSettings are dropped.
        QTest::newRow("alpn h2 removed") << "security=tls&alpn=h2%2Chttp%2F1.1"
            << QByteArray(R"({"security":"tls","tlsSettings":{"alpn":["http/1.1"]}})") << plainUser;
        QTest::newRow("alpn only h2") << "security=tls&alpn=h2"
            << QByteArray(R"({"security":"tls"})") << plainUser;
        // Escapes inside a value must not be taken for delimiters: %3F and %3D decode to "?" and
        // "=" after the query has been split, so the whole "/ws?ed=2048" survives as the path.
        QTest::newRow("ws path and host") << "type=ws&path=%2Fws%3Fed%3D2048&host=cdn.example"
            << QByteArray(R"({"network":"ws","wsSettings":{"path":"/ws?ed=2048","headers":{"Host":"cdn.example"}}})")
            << plainUser;
        // A path of "/" is the default and is not written. With no host either, wsSettings would
        // be empty and is left out.
        QTest::newRow("ws root path") << "type=ws&path=%2F"
            << QByteArray(R"({"network":"ws"})") << plainUser;
        // Splitting "a.example,,b.example" gives three entries, the middle one empty; the parser
        // must not tidy the list.
        QTest::newRow("http hosts keep empty pieces") << "type=http&path=/p&host=a.example,,b.example"
            << QByteArray(R"({"network":"http","httpSettings":{"path":"/p","host":["a.example","","b.example"]}})")
            << plainUser;
        QTest::newRow("kcp") << "type=kcp&seed=s33d&headerType=wechat-video"
            << QByteArray(R"({"network":"kcp","kcpSettings":{"seed":"s33d","header":{"type":"wechat-video"}}})")
            << plainUser;
        // A header type of none counts as no header, and without a seed there is nothing left to
        // put into kcpSettings.
        QTest::newRow("kcp header none") << "type=kcp&headerType=none"
            << QByteArray(R"({"network":"kcp"})") << plainUser;
        QTest::newRow("quic") << "type=quic&quicSecurity=aes-128-gcm&key=k1&headerType=srtp"
            << QByteArray(R"({"network":"quic","quicSettings":{"security":"aes-128-gcm","key":"k1","header":{"type":"srtp"}}})")
            << plainUser;
        // The key is written beside a real cipher but not beside none, although the value none
        // itself is kept.
        QTest::newRow("quic security none has no key") << "type=quic&quicSecurity=none&key=k1"
            << QByteArray(R"({"network":"quic","quicSettings":{"security":"none"}})") << plainUser;
        // quicSecurity decides whether quicSettings exists at all, so a header type on its own is
        // discarded.
        QTest::newRow("quic header without quicSecurity") << "type=quic&headerType=srtp"
            << QByteArray(R"({"network":"quic"})") << plainUser;
        QTest::newRow("grpc multi") << "type=grpc&serviceName=my%20svc&mode=multi"
            << QByteArray(R"({"network":"grpc","grpcSettings":{"serviceName":"my svc","multiMode":true}})")
            << plainUser;
        // Once mode is given, multiMode is written even when false: multi gives true, gun gives
        // false.
        QTest::newRow("grpc other mode") << "type=grpc&mode=gun"
            << QByteArray(R"({"network":"grpc","grpcSettings":{"multiMode":false}})") << plainUser;
        // The network name passes through unchecked, but path and host are dropped because no
        // settings object is known for that type.
        QTest::newRow("unknown type only sets network") << "type=xhttp&path=/x&host=h"
            << QByteArray(R"({"network":"xhttp"})") << plainUser;
        QTest::newRow("case-sensitive values") << "type=WS&security=TLS&sni=c.example"
            << QByteArray(R"({"network":"WS","security":"TLS","realitySettings":{"serverName":"c.example"}})")
            << plainUser;
    }

    // Puts the row's query on a link to one fixed server and compares the whole stream settings
    // and user, so an extra key fails as surely as a missing one. The link has no fragment, hence
    // the alias must still read "kept" afterwards.
    void vlessParameters()
    {
        QFETCH(QString, query);
        QFETCH(QByteArray, stream);
        QFETCH(QByteArray, user);

        QString alias = QStringLiteral("kept");
        QString error;
        const QString link = "vless://" + uuid + "@203.0.113.9:443" + (query.isEmpty() ? "" : "?" + query);
        const QJsonObject config = parseVlessLink(link, alias, error);
        // Checked first so that a failed parse reports the parser's message instead of a string of
        // confusing mismatches below.
        QVERIFY2(!config.isEmpty(), qPrintable(error));
        QCOMPARE(alias, QStringLiteral("kept"));

        const QJsonObject outbound = outboundOf(config);
        // keys() returns sorted names, so the expected list must be alphabetical. It also pins
        // that VLESS outbounds carry no tag, mux or sendThrough, which the Trojan slot does look
        // for.
        QCOMPARE(QStringList(outbound.keys()),
                 (QStringList{"protocol", "settings", "streamSettings"}));
        QCOMPARE(outbound.value("protocol").toString(), QStringLiteral("vless"));
        QCOMPARE(vnextOf(config).value("address").toString(), QStringLiteral("203.0.113.9"));
        QCOMPARE(vnextOf(config).value("port").toInt(), 443);
        QCOMPARE(compact(outbound.value("streamSettings")), compact(json(stream)));
        QCOMPARE(compact(userOf(config)), compact(json(user)));
        QCOMPARE(compact(config.value("inbounds")), compact(QJsonArray{makeInbound()}));
        // inbounds and outbounds are the two expected keys; a new top-level section has to be
        // reflected here.
        QCOMPARE(config.keys().size(), 2);
    }

    void vlessAddressesAndNames_data()
    {
        // The alias column holds the name expected after parsing, given that
        // vlessAddressesAndNames passes in "incoming".
        QTest::addColumn<QString>("link");
        QTest::addColumn<QString>("host");
        QTest::addColumn<int>("port");
        QTest::addColumn<QString>("alias");

        // Brackets belong to the link syntax and must not reach the configuration:
        // "[2001:db8::1]:8443" becomes the bare address and port 8443.
        QTest::newRow("ipv6 in brackets") << "vless://" + uuid + "@[2001:db8::1]:8443?security=tls#v6"
                                          << "2001:db8::1" << 8443 << "v6";
        QTest::newRow("percent-encoded name") << "vless://" + uuid + "@example.com:443#%E6%B5%8B%E8%AF%95%20node"
                                              << "example.com" << 443 << QString::fromUtf8("测试 node");
        // The fragment has to be cut off before it is decoded. Decoding first would turn %23 into
        // a second "#" and %3F into a "?" inside the link.
        QTest::newRow("name with escaped delimiters") << "vless://" + uuid + "@example.com:443#Tessaro%3A%20test%40node%23%3F"
                                                     << "example.com" << 443 << "Tessaro: test@node#?";
        QTest::newRow("no fragment keeps alias") << "vless://" + uuid + "@example.com:443" << "example.com" << 443
                                                 << "incoming";
        // Host names come back in lower case. Port 1 is the lowest accepted value; the error rows
        // cover 0.
        QTest::newRow("upper-case host decoded") << "vless://" + uuid + "@Example.COM:1" << "example.com" << 1
                                                 << "incoming";
    }

    void vlessAddressesAndNames()
    {
        QFETCH(QString, link);
        QFETCH(QString, host);
        QFETCH(int, port);
        QFETCH(QString, alias);
        QString name = QStringLiteral("incoming");
        QString error;
        const QJsonObject config = parseVlessLink(link, name, error);
        QVERIFY2(!config.isEmpty(), qPrintable(error));
        QCOMPARE(vnextOf(config).value("address").toString(), host);
        QCOMPARE(vnextOf(config).value("port").toInt(), port);
        QCOMPARE(name, alias);
    }

    void vlessErrors_data()
    {
        // The error column is compared as a prefix, because the message for an invalid URL goes on
        // with further details.
        QTest::addColumn<QString>("link");
        QTest::addColumn<QString>("error");

        QTest::newRow("scheme") << "VLESS://" + uuid + "@h:1" << "VLESS link should start with vless://";
        QTest::newRow("other scheme") << "vmess://" + uuid + "@h:1" << "VLESS link should start with vless://";
        QTest::newRow("empty host") << "vless://" + uuid + "@:443" << "empty host";
        QTest::newRow("missing port") << "vless://" + uuid + "@example.com" << "missing port";
        QTest::newRow("port zero") << "vless://" + uuid + "@example.com:0" << "invalid port";
        // Without an "@" there is no user part; host and port are valid, so the absent id is what
        // gets reported.
        QTest::newRow("missing uuid") << QString("vless://example.com:443") << "missing uuid";
        QTest::newRow("invalid url") << QString("vless://u@exa mple.com:99999") << "link parse failed: ";
    }

    // On failure a parser returns an empty object, explains itself in message and leaves the
    // caller's alias alone.
    void vlessErrors()
    {
        QFETCH(QString, link);
        QFETCH(QString, error);
        QString alias = QStringLiteral("before");
        QString message;
        QVERIFY(parseVlessLink(link, alias, message).isEmpty());
        QVERIFY2(message.startsWith(error), qPrintable(message));
        QCOMPARE(alias, QStringLiteral("before"));
    }

    // Just address, id and port are set at first, so security, flow and fingerprint in the link
    // come from the defaults of VlessLinkData. Links are compared as whole strings, which fixes
    // the parameter order as well. Empty fields and an empty name leave no trace, not even a
    // trailing "#".
    void vlessWriterDefaults()
    {
        VlessLinkData data;
        data.address = QStringLiteral("198.51.100.7");
        data.id = uuid;
        data.port = 443;
        QCOMPARE(generateVlessLink(data, QString()),
                 "vless://" + uuid + "@198.51.100.7:443?encryption=none&security=reality&flow=xtls-rprx-vision&fp=chrome");

        // The same object is reused with tls. Its flow, fingerprint and newly set public key are
        // still filled but must not be written, because they go out with reality; the server name
        // does appear, and the blank in the name becomes %20.
        data.security = QStringLiteral("tls");
        data.publicKey = QStringLiteral("pk");
        data.serverName = QStringLiteral("s.example");
        QCOMPARE(generateVlessLink(data, QStringLiteral("My server")),
                 "vless://" + uuid + "@198.51.100.7:443?encryption=none&security=tls&sni=s.example#My%20server");
    }

    void vlessRoundTrip_data()
    {
        QTest::addColumn<QString>("security");
        QTest::addColumn<QString>("network");
        QTest::addColumn<QString>("address");
        // The rows vary security, transport and address form together. The IPv6 address must
        // return bare and with its port intact, although its colons need brackets inside the link.
        QTest::newRow("reality") << "reality" << "tcp" << "vpn.example.org";
        QTest::newRow("tls over ws") << "tls" << "ws" << "203.0.113.1";
        QTest::newRow("plain ipv6") << "none" << "tcp" << "2001:db8::7";
    }

    // Feeds the writer's output to the parser, so the two must agree on names, escaping and
    // defaults. Fields that belong to reality are filled for every row, which shows that they
    // vanish for tls and none.
    void vlessRoundTrip()
    {
        QFETCH(QString, security);
        QFETCH(QString, network);
        QFETCH(QString, address);

        VlessLinkData data;
        data.address = address;
        data.id = uuid;
        data.port = 8443;
        data.security = security;
        data.network = network;
        data.serverName = QStringLiteral("www.example.com");
        data.publicKey = QStringLiteral("Z84J2IelR9ch3k8VtlVhhs5ycBUlXA7wHBWcBrjqnAw");
        data.shortId = QStringLiteral("0123abcd");
        data.spiderX = QStringLiteral("/start here");
        // Non-ASCII text and a blank check that the writer encodes the name and the parser decodes
        // it back.
        const QString name = QString::fromUtf8("Büro 1");

        QString alias;
        QString error;
        const QJsonObject config = parseVlessLink(generateVlessLink(data, name), alias, error);
        QVERIFY2(!config.isEmpty(), qPrintable(error));
        QCOMPARE(alias, name);

        const QJsonObject stream = outboundOf(config).value("streamSettings").toObject();
        const QJsonObject user = userOf(config);
        QCOMPARE(vnextOf(config).value("address").toString(), address);
        QCOMPARE(vnextOf(config).value("port").toInt(), 8443);
        QCOMPARE(user.value("id").toString(), uuid);
        QCOMPARE(user.value("encryption").toString(), QStringLiteral("none"));
        // tcp and none are defaults and leave no key behind; reading an absent key gives an empty
        // string, which is what these two lines expect.
        QCOMPARE(stream.value("network").toString(), network == "tcp" ? QString() : network);
        QCOMPARE(stream.value("security").toString(), security == "none" ? QString() : security);

        const bool reality = security == "reality";
        QCOMPARE(user.value("flow").toString(), reality ? data.flow : QString());
        // A link with security none still carries the server name, and the parser files it under
        // realitySettings, as in the "sni without security" row. Hence the choice is between tls
        // and everything else.
        const char *securityObject = security == "tls" ? "tlsSettings" : "realitySettings";
        const QJsonObject settings = stream.value(securityObject).toObject();
        QCOMPARE(settings.value("serverName").toString(), data.serverName);
        QCOMPARE(settings.value("fingerprint").toString(), reality ? data.fingerprint : QString());
        QCOMPARE(settings.value("publicKey").toString(), reality ? data.publicKey : QString());
        QCOMPARE(settings.value("shortId").toString(), reality ? data.shortId : QString());
        QCOMPARE(settings.value("spiderX").toString(), reality ? data.spiderX : QString());
    }

    // Links written in the widely used public share-link formats, with the
    // fields any reader of those formats must find.
    void publicFormatLinks()
    {
        // Both variables are reused by the calls below. Each link has a fragment, so the name left
        // by the previous call is replaced.
        QString alias;
        QString error;
        QJsonObject config = parseVlessLink(
            "vless://b831381d-6324-4d53-ad4f-8cda48b30811@example.com:443?encryption=none&security=tls"
            "&sni=example.com&fp=chrome&type=ws&host=example.com&path=%2Fvless#VLESS-WS-TLS",
            alias, error);
        QCOMPARE(alias, QStringLiteral("VLESS-WS-TLS"));
        // The link asks for fp=chrome, yet tlsSettings holds the server name alone: the
        // fingerprint is not carried over for tls.
        QCOMPARE(compact(outboundOf(config).value("streamSettings")),
                 compact(json(R"({"network":"ws","security":"tls","tlsSettings":{"serverName":"example.com"},
                                 "wsSettings":{"path":"/vless","headers":{"Host":"example.com"}}})")));

        config = parseVlessLink(
            "vless://b831381d-6324-4d53-ad4f-8cda48b30811@1.2.3.4:443?security=reality&encryption=none"
            "&pbk=SbVKOEMjK0sIlbwg4akyBg5mL5KZwwB-ed4eEE7YnRc&headerType=none&fp=chrome&type=tcp"
            "&flow=xtls-rprx-vision&sni=www.microsoft.com&sid=6ba85179e30d4fc2#REALITY",
            alias, error);
        QCOMPARE(alias, QStringLiteral("REALITY"));
        QCOMPARE(userOf(config).value("flow").toString(), QStringLiteral("xtls-rprx-vision"));
        QCOMPARE(outboundOf(config).value("streamSettings").toObject().value("realitySettings").toObject()
                     .value("publicKey").toString(),
                 QStringLiteral("SbVKOEMjK0sIlbwg4akyBg5mL5KZwwB-ed4eEE7YnRc"));

        config = parseVlessLink(
            "vless://b831381d-6324-4d53-ad4f-8cda48b30811@example.com:443?mode=gun&security=tls&encryption=none"
            "&type=grpc&serviceName=grpc-svc&sni=example.com#gRPC",
            alias, error);
        // mode=gun yields an explicit multiMode of false, and the position of parameters in the
        // query makes no difference.
        QCOMPARE(compact(outboundOf(config).value("streamSettings")),
                 compact(json(R"({"network":"grpc","security":"tls","tlsSettings":{"serverName":"example.com"},
                                 "grpcSettings":{"serviceName":"grpc-svc","multiMode":false}})")));

        config = parseTrojanLink("trojan://password1234@example.com:443?security=tls&sni=example.com&type=tcp"
                                 "#Trojan%20TLS",
                                 alias, error);
        QCOMPARE(alias, QStringLiteral("Trojan TLS"));
        QCOMPARE(compact(outboundOf(config).value("settings")),
                 compact(json(R"({"servers":[{"address":"example.com","port":443,"password":"password1234"}]})")));
        QCOMPARE(compact(outboundOf(config).value("streamSettings")),
                 compact(json(R"({"security":"tls","tlsSettings":{"serverName":"example.com"}})")));

        // The plain "trojan-go" style: no security parameter at all.
        config = parseTrojanLink("trojan://f%40ke@[2001:db8::2]:8443?type=ws&path=%2Fws&host=cdn.example#go", alias,
                                 error);
        // %40 lets a password contain "@" without ending the user part: "f%40ke" is read as
        // "f@ke".
        QCOMPARE(compact(outboundOf(config).value("settings")),
                 compact(json(R"({"servers":[{"address":"2001:db8::2","port":8443,"password":"f@ke"}]})")));
        // No security key is added for a Trojan link that does not name one.
        QCOMPARE(compact(outboundOf(config).value("streamSettings")),
                 compact(json(R"({"network":"ws","wsSettings":{"path":"/ws","headers":{"Host":"cdn.example"}}})")));
    }

    void trojanRows_data()
    {
        QTest::addColumn<QString>("link");
        QTest::addColumn<QString>("password");
        QTest::addColumn<QByteArray>("stream");
        QTest::addColumn<QString>("alias");

        // Compare with "surrounding blanks" below: raw blanks around the link are trimmed before
        // decoding, so an escaped leading blank stays part of the name while " \n" at the end is
        // removed.
        QTest::newRow("blank in name") << "trojan://pw@h.example:443#%20name" << "pw" << QByteArray("{}") << " name";
        QTest::newRow("no fragment clears alias") << "trojan://pw@h.example:443" << "pw" << QByteArray("{}") << "";
        // Decoding happens once: %25 becomes "%", and the "w" after it is not read as part of
        // another escape.
        QTest::newRow("escaped password") << "trojan://p%25w%3A%2F@h.example:443" << "p%w:/" << QByteArray("{}") << "";
        QTest::newRow("surrounding blanks") << "trojan://pw@h.example:443#n \n" << "pw" << QByteArray("{}") << "n";
        QTest::newRow("tls sni") << "trojan://pw@h.example:443?security=tls&sni=s.example" << "pw"
            << QByteArray(R"({"security":"tls","tlsSettings":{"serverName":"s.example"}})") << "";
        QTest::newRow("sni without security") << "trojan://pw@h.example:443?sni=s.example" << "pw"
            << QByteArray(R"({"realitySettings":{"serverName":"s.example"}})") << "";
        // flow and encryption are VLESS settings; a Trojan link that carries them gives the same
        // result as one without.
        QTest::newRow("ws host, flow ignored") << "trojan://pw@h.example:443?type=ws&host=w.example&flow=xtls-rprx-vision&encryption=x"
            << "pw" << QByteArray(R"({"network":"ws","wsSettings":{"headers":{"Host":"w.example"}}})") << "";
        // peer is not accepted as another name for sni.
        QTest::newRow("peer alone") << "trojan://pw@h.example:443?peer=p.example" << "pw" << QByteArray("{}") << "";
        QTest::newRow("reality") << "trojan://pw@h.example:443?security=reality&pbk=k&sid=ab&fp=ios" << "pw"
            << QByteArray(R"({"security":"reality","realitySettings":{"publicKey":"k","shortId":"ab","fingerprint":"ios"}})")
            << "";
    }

    // Expects the same host and port for every row, so new rows have to use h.example:443. The
    // alias enters as "incoming" and must leave as the decoded fragment, or empty when there is
    // none.
    void trojanRows()
    {
        QFETCH(QString, link);
        QFETCH(QString, password);
        QFETCH(QByteArray, stream);
        QFETCH(QString, alias);

        QString name = QStringLiteral("incoming");
        QString error;
        const QJsonObject config = parseTrojanLink(link, name, error);
        QVERIFY2(!config.isEmpty(), qPrintable(error));
        QCOMPARE(name, alias);
        const QJsonObject outbound = outboundOf(config);
        QCOMPARE(outbound.value("tag").toString(), QStringLiteral("PROXY"));
        QCOMPARE(outbound.value("protocol").toString(), QStringLiteral("trojan"));
        QCOMPARE(outbound.value("sendThrough").toString(), QStringLiteral("0.0.0.0"));
        // Passes for an absent mux as well as for an empty one, since both read as an empty
        // object.
        QCOMPARE(outbound.value("mux").toObject(), QJsonObject());
        const QJsonObject server = outbound.value("settings").toObject().value("servers").toArray().at(0).toObject();
        QCOMPARE(server.value("password").toString(), password);
        QCOMPARE(server.value("address").toString(), QStringLiteral("h.example"));
        QCOMPARE(server.value("port").toInt(), 443);
        QCOMPARE(compact(outbound.value("streamSettings")), compact(json(stream)));
    }

    void trojanErrors_data()
    {
        QTest::addColumn<QString>("link");
        QTest::addColumn<QString>("error");
        // The messages are compared in full here, unlike in vlessErrors. Neither capitals nor a
        // leading blank are tolerated in front of the scheme.
        QTest::newRow("scheme") << "Trojan://pw@h:1" << "Invalid Trojan URI";
        QTest::newRow("leading blank") << " trojan://pw@h:1" << "Invalid Trojan URI";
        QTest::newRow("no port") << "trojan://pw@h.example" << "missing port";
        QTest::newRow("port zero") << "trojan://pw@h.example:0" << "invalid port";
        QTest::newRow("no host") << "trojan://pw@:443" << "empty host";
        // Host and port are both absent; the host is reported first.
        QTest::newRow("nothing") << "trojan://" << "empty host";
    }

    void trojanErrors()
    {
        QFETCH(QString, link);
        QFETCH(QString, error);
        QString alias = QStringLiteral("before");
        QString message;
        QVERIFY(parseTrojanLink(link, alias, message).isEmpty());
        QCOMPARE(message, error);
        QCOMPARE(alias, QStringLiteral("before"));
    }
};

// Runs without a GUI application object. The moc output is included after it because a Q_OBJECT
// class declared in a .cpp file needs its generated code compiled in the same unit.
QTEST_GUILESS_MAIN(TestVlessTrojanLinks)
#include "tst_vlesstrojanlinks.moc"
