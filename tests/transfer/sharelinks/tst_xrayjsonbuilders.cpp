/*
 * Tests the helpers that write Xray JSON by path, build inbounds, outbounds and server lists, and
 * set up or read the local SOCKS inbound of a config. Qt Test calls the private slots by itself
 * and runs a slot that has a twin ending in _data once per row. Most JSON results are compared as
 * compact text, with both sides passing through Qt's JSON classes. The SOCKS tests hand a config
 * to ensureLocalSocksInbound, which edits it in place and returns login and port, then check the
 * returned values, the edited config or both.
 */
#include "transfer/sharelinks/sharelinks.h"

#include <QHostAddress>
#include <QJsonDocument>
#include <QRegularExpression>
#include <QTcpServer>
#include <QTest>

using namespace ShareLinks;

namespace {

// Text that fails to parse, or whose top level is not an object, yields an empty object without an
// error, so a typo in a literal shows up as a failed comparison.
QJsonObject json(const char *text)
{
    return QJsonDocument::fromJson(QByteArray(text)).object();
}

// QJsonObject keeps its keys sorted, so equal objects give equal bytes whatever order the keys
// were inserted or written in.
QByteArray compact(const QJsonObject &object)
{
    return QJsonDocument(object).toJson(QJsonDocument::Compact);
}

// The pattern also accepts an empty string, so callers check the length separately.
bool isLowerHex(const QString &text)
{
    static const QRegularExpression hex(QStringLiteral("^[0-9a-f]*$"));
    return hex.match(text).hasMatch();
}

} // namespace

class TestXrayJsonBuilders : public QObject
{
    Q_OBJECT

private slots:
    // The kind column picks the C++ type of the value that is set, because one column cannot carry
    // text, int, bool and array alike. The path has no column; the test derives it from the
    // expected text.
    void pathSetter_data()
    {
        QTest::addColumn<QByteArray>("before");
        QTest::addColumn<int>("kind"); // 0 text "x", 1 int 7, 2 bool true, 3 array ["a"]
        QTest::addColumn<QByteArray>("after");

        QTest::newRow("nested objects created") << QByteArray("{}") << 0
            << QByteArray(R"({"streamSettings":{"wsSettings":{"path":"x"}}})");
        // Writing to index 2 of an array that does not exist yet needs three slots: 0 and 1 are
        // filled with null and 7 lands in slot 2.
        QTest::newRow("array grown with nulls") << QByteArray("{}") << 1
            << QByteArray(R"({"a":[null,null,7]})");
        QTest::newRow("siblings kept") << QByteArray(R"({"a":[1,2,3,4],"b":"keep"})") << 1
            << QByteArray(R"({"a":[1,2,7,4],"b":"keep"})");
        // A string cannot hold the child key wsSettings, so the setter has to replace "plain" with
        // an object instead of giving up.
        QTest::newRow("text on the path replaced by object")
            << QByteArray(R"({"streamSettings":"plain"})") << 0
            << QByteArray(R"({"streamSettings":{"wsSettings":{"path":"x"}}})");
        QTest::newRow("overwrite boolean") << QByteArray(R"({"streamSettings":{"wsSettings":{"path":"old","k":1}}})")
            << 2 << QByteArray(R"({"streamSettings":{"wsSettings":{"k":1,"path":true}}})");
        QTest::newRow("array value") << QByteArray("{}") << 3
            << QByteArray(R"({"streamSettings":{"wsSettings":{"path":["a"]}}})");
    }

    void pathSetter()
    {
        QFETCH(QByteArray, before);
        QFETCH(int, kind);
        QFETCH(QByteArray, after);

        QJsonObject root = json(before.constData());
        // Rows that expect an array under the key a use the path a, 2; the others use the
        // three-key path. The "array value" row contains ["a"] but not "a":[ and therefore gets
        // the three-key path, so a new row must keep this distinction.
        const bool isArrayRow = after.contains(R"("a":[)");
        const JsonPath path = isArrayRow ? makeJsonPath({"a", 2})
                                         : makeJsonPath({"streamSettings", "wsSettings", "path"});
        switch (kind) {
        case 0: setJsonPathValue(root, QStringLiteral("x"), path); break;
        case 1: setJsonPathValue(root, 7, path); break;
        case 2: setJsonPathValue(root, true, path); break;
        default: setJsonPathValue(root, QJsonArray{QStringLiteral("a")}, path); break;
        }
        QCOMPARE(compact(root), compact(json(after.constData())));
    }

    void pathSetterKeepsExistingArrayElement()
    {
        QJsonObject root = json(R"({"settings":{"vnext":[{"address":"h","users":[{"id":"u"}]}]}})");
        // Qt's JSON containers return nested values as copies, so the setter must write each
        // changed level back. Here the existing element 0 gains a port while its address and users
        // survive.
        setJsonPathValue(root, 443, makeJsonPath({"settings", "vnext", 0, "port"}));
        QCOMPARE(compact(root),
                 compact(json(R"({"settings":{"vnext":[{"address":"h","port":443,"users":[{"id":"u"}]}]}})")));
    }

    void makeJsonPathSteps()
    {
        const JsonPath path = makeJsonPath({"settings", "vnext", 0, "users", 0, "id"});
        QCOMPARE(path.size(), 6);
        QVERIFY(path.at(0).isKey);
        QCOMPARE(path.at(0).text, QStringLiteral("settings"));
        QVERIFY(!path.at(2).isKey);
        // An index is stored as text, so 0 becomes "0", and isKey is what separates it from an
        // object key spelled the same way.
        QCOMPARE(path.at(2).text, QStringLiteral("0"));
    }

    void goldenBuilders()
    {
        QCOMPARE(compact(makeInbound()),
                 compact(json(R"({"listen":"127.0.0.1","port":10808,"protocol":"socks","settings":{"udp":true}})")));

        // The two empty objects passed for stream settings and mux must still appear in the output
        // as {}, not be dropped.
        const QJsonObject outbound = makeOutbound(
            QStringLiteral("PROXY"), QStringLiteral("trojan"),
            makeTrojanServer({{QStringLiteral("h.example"), 443, QStringLiteral("pw")}}), {}, {},
            QStringLiteral("0.0.0.0"));
        QCOMPARE(compact(outbound),
                 compact(json(R"({"tag":"PROXY","protocol":"trojan",
                    "settings":{"servers":[{"address":"h.example","port":443,"password":"pw"}]},
                    "streamSettings":{},"mux":{},"sendThrough":"0.0.0.0"})")));

        // Mind the field order: a Shadowsocks entry is address, method, password, port, while the
        // Trojan entry above puts the port second. Port -1 and an empty password are written as
        // they are, with no omission or range check.
        QCOMPARE(compact(makeShadowsocksServer({{QStringLiteral("a"), QStringLiteral("aes-256-gcm"),
                                                 QStringLiteral("p1"), 8388},
                                                {QStringLiteral("b"), QStringLiteral("none"), QString(), -1}})),
                 compact(json(R"({"servers":[{"address":"a","port":8388,"method":"aes-256-gcm","password":"p1"},
                                             {"address":"b","port":-1,"method":"none","password":""}]})")));
        // An empty server list still produces the servers key with an empty array.
        QCOMPARE(compact(makeShadowsocksServer({})), QByteArray(R"({"servers":[]})"));
        QCOMPARE(compact(makeTrojanServer({})), QByteArray(R"({"servers":[]})"));
    }

    // The argument counts bytes and each byte gives two digits, so 3 yields 6 characters and 16
    // yields 32. Zero and negative counts yield an empty string.
    void randomHex()
    {
        QCOMPARE(randomHexString(0), QString());
        QCOMPARE(randomHexString(-3), QString());
        QCOMPARE(randomHexString(3).size(), 6);
        const QString a = randomHexString(16);
        QCOMPARE(a.size(), 32);
        QVERIFY(isLowerHex(a));
        QVERIFY(a != randomHexString(16));
    }

    // Without a SOCKS inbound there is nothing to edit: the config stays equal to its earlier
    // copy, and the result carries empty credentials with the default port 10808. The same default
    // comes back when inbounds is not an array.
    void noSocksInboundLeavesConfigAlone()
    {
        QJsonObject config = json(R"({"inbounds":[{"protocol":"http","port":1}],"outbounds":[]})");
        const QJsonObject before = config;
        const SocksInboundInfo info = ensureLocalSocksInbound(config);
        QCOMPARE(config, before);
        QCOMPARE(info.user, QString());
        QCOMPARE(info.pass, QString());
        QCOMPARE(info.port, 10808);

        QJsonObject noInbounds = json(R"({"inbounds":"not an array"})");
        QCOMPARE(ensureLocalSocksInbound(noInbounds).port, 10808);
        // The number and the bare string "socks" are skipped because they are not objects, and the
        // protocol name matches regardless of case, which leaves index 2.
        QCOMPARE(findSocksInbound(QJsonArray{1, QStringLiteral("socks"), QJsonObject{{"protocol", "SoCkS"}}}), 2);
    }

    void freshCredentialsAndRealBind()
    {
        // The second account of the first SOCKS inbound and the second SOCKS
        // inbound must not matter; a user without password gets replaced.
        QJsonObject config = json(R"({"inbounds":[
            {"protocol":"SOCKS","port":1,"listen":"127.0.0.1","settings":{"udp":true,
             "accounts":[{"user":"u","pass":""},{"user":"x","pass":"y"}]}},
            {"protocol":"socks","port":2}]})");
        const SocksInboundInfo info = ensureLocalSocksInbound(config);

        // In hex digits, 16 characters stand for 8 bytes of user name and 32 for 16 bytes of
        // password.
        QCOMPARE(info.user.size(), 16);
        QCOMPARE(info.pass.size(), 32);
        QVERIFY(isLowerHex(info.user) && isLowerHex(info.pass));
        // The configured port 1 must be replaced by a newly picked one, not carried over.
        QVERIFY(info.port > 0 && info.port != 1);

        const QJsonArray inbounds = config.value("inbounds").toArray();
        const QJsonObject first = inbounds.at(0).toObject();
        QCOMPARE(first.value("port").toInt(), info.port);
        QCOMPARE(first.value("listen").toString(), QStringLiteral("127.0.0.1"));
        const QJsonObject settings = first.value("settings").toObject();
        QCOMPARE(settings.value("auth").toString(), QStringLiteral("password"));
        QVERIFY(settings.value("udp").toBool());
        // The accounts value is wrapped in an object because compact() takes no bare array. The
        // match proves that both old accounts, including the complete x/y one, gave way to a
        // single generated account.
        QCOMPARE(compact(QJsonObject{{"a", settings.value("accounts")}}),
                 compact(QJsonObject{{"a", QJsonArray{QJsonObject{{"user", info.user}, {"pass", info.pass}}}}}));
        QCOMPARE(inbounds.at(1).toObject().value("port").toInt(), 2);

        // Reading the edited config back must give the same three values, which shows that the
        // returned info was really stored in it.
        const SocksInboundInfo read = readLocalSocksInbound(config);
        QCOMPARE(read.user, info.user);
        QCOMPARE(read.pass, info.pass);
        QCOMPARE(read.port, info.port);

        // The port was free on loopback: it can be bound now, and while it is
        // held a second bind on it fails.
        QTcpServer holder;
        QVERIFY(holder.listen(QHostAddress(QStringLiteral("127.0.0.1")), quint16(info.port)));
        QTcpServer second;
        QVERIFY(!second.listen(QHostAddress(QStringLiteral("127.0.0.1")), quint16(info.port)));
    }

    // Counterpart to the fresh credentials case: the first account has both a user and a password,
    // so it is returned and both accounts stay. Only the auth mode has to change, from noauth to
    // password, for the accounts to apply.
    void existingCredentialsKept()
    {
        QJsonObject config = json(R"({"inbounds":[{"protocol":"socks","port":"x","settings":{
            "auth":"noauth","accounts":[{"user":"alice","pass":"s3cret"},{"user":"bob","pass":"b"}]}}]})");
        const SocksInboundInfo info = ensureLocalSocksInbound(config);
        QCOMPARE(info.user, QStringLiteral("alice"));
        QCOMPARE(info.pass, QStringLiteral("s3cret"));
        const QJsonObject settings =
            config.value("inbounds").toArray().at(0).toObject().value("settings").toObject();
        QCOMPARE(settings.value("accounts").toArray().size(), 2);
        QCOMPARE(settings.value("auth").toString(), QStringLiteral("password"));
    }

    void listenAddressKeptOnLoopback_data()
    {
        QTest::addColumn<QJsonValue>("listen");
        QTest::addColumn<QString>("expected");
        QTest::newRow("ipv4 loopback kept") << QJsonValue("127.0.0.1") << "127.0.0.1";
        QTest::newRow("ipv6 loopback kept") << QJsonValue("::1") << "::1";
        QTest::newRow("any address") << QJsonValue("0.0.0.0") << "127.0.0.1";
        QTest::newRow("legacy tunnel address") << QJsonValue("10.33.0.2") << "127.0.0.1";
        QTest::newRow("missing (core default is all interfaces)") << QJsonValue(QJsonValue::Undefined)
                                                                  << "127.0.0.1";
        QTest::newRow("not text") << QJsonValue(5) << "127.0.0.1";
    }

    void listenAddressKeptOnLoopback()
    {
        QFETCH(QJsonValue, listen);
        QFETCH(QString, expected);
        QJsonObject inbound{{"protocol", "socks"}};
        // The Undefined row leaves the key out entirely, which tests an absent listen rather than
        // an empty one.
        if (!listen.isUndefined())
            inbound.insert("listen", listen);
        QJsonObject config{{"inbounds", QJsonArray{inbound}}};
        ensureLocalSocksInbound(config);
        QCOMPARE(config.value("inbounds").toArray().at(0).toObject().value("listen").toString(), expected);
    }

    void readWithoutChanges()
    {
        const QJsonObject config =
            json(R"({"inbounds":[{"protocol":"socks","port":1080,"settings":{"accounts":[{"user":"u","pass":"p"}]}}]})");
        const SocksInboundInfo info = readLocalSocksInbound(config);
        QCOMPARE(info.user, QStringLiteral("u"));
        QCOMPARE(info.pass, QStringLiteral("p"));
        QCOMPARE(info.port, 1080);
        // The port "1080" is text, not a number, so it is not converted and the default 10808 is
        // returned.
        QCOMPARE(readLocalSocksInbound(json(R"({"inbounds":[{"protocol":"socks","port":"1080"}]})")).port, 10808);
    }
};

// Runs the slots under a QCoreApplication, without a GUI. The moc output is included at the end
// because Q_OBJECT is used in a source file and the generated code needs the full class
// definition.
QTEST_GUILESS_MAIN(TestXrayJsonBuilders)
#include "tst_xrayjsonbuilders.moc"
