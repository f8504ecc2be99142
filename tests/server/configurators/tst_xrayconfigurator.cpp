// Issuing Xray clients through the real sshd kit and its stand-in docker:
// the server's file is edited, uploaded indented and the container
// restarted; every failure leaves the server's file as it was; issues that
// overlap on one server keep every client.

#include "core/configs/xraydefaults.h"
#include "server/configurators/xrayconfigurator.h"
#include "server/ops/servertaskgroup.h"
#include "server/ssh/sshsession.h"
#include "tests/support/sshserverkit.h"
#include "tests/support/testenv.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QDeadlineTimer>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QSet>
#include <QTest>
#include <QThread>

#include <functional>

using namespace tessaro;
using tessaro::test::SshServerKit;

using tessaro::test::readFile;

namespace {

// Pulled and run once in initTestCase; the tests then address the container by its name,
// tessaro-xray, not by this image.
const QString kImage = QStringLiteral("alpine:3.15");
// Paths as seen inside the container; hostPath turns them into files on this machine. readsOf
// compares them with the last argument of a docker exec call, so they have to be spelled exactly
// as the configurator passes them.
const QString kServerFile = QStringLiteral("/opt/tessaro/xray/server.json");
const QString kPublicKeyFile = QStringLiteral("/opt/tessaro/xray/xray_public.key");
const QString kShortIdFile = QStringLiteral("/opt/tessaro/xray/xray_short_id.key");
// The same id is written out in kServerJson and in the expected text of a serverFileVariants row;
// change all of them together. The same goes for kShortId and the shortIds entry of kServerJson.
const QString kOldClient = QStringLiteral("0b6c1b1e-7d4f-4c55-9a0e-3f0a2f1c0001");
const QString kPublicKey = QStringLiteral("Zx1PubKey_abcdefghijklmnopqrstuvwxyz0123456");
const QString kShortId = QStringLiteral("6ba85179e30d4fc2");

// The server file as the container's configure script leaves it, with one
// client issued before.
const QByteArray kServerJson = R"({
  "log": {"loglevel": "warning"},
  "inbounds": [{
    "listen": "0.0.0.0",
    "port": 443,
    "protocol": "vless",
    "settings": {
      "clients": [{"id": "0b6c1b1e-7d4f-4c55-9a0e-3f0a2f1c0001", "flow": "xtls-rprx-vision"}],
      "decryption": "none"
    },
    "streamSettings": {
      "network": "tcp",
      "security": "reality",
      "realitySettings": {
        "show": false,
        "dest": "www.example.org:443",
        "serverNames": ["www.example.org"],
        "privateKey": "SERVER-PRIVATE-KEY",
        "shortIds": ["6ba85179e30d4fc2"],
        "fingerprint": "firefox"
      },
      "tcpSettings": {"acceptProxyProtocol": false}
    }
  }],
  "outbounds": [{"protocol": "freedom", "tag": "direct"}]
})";

// Returns true only if the file opened and took every byte. The result of mkpath is not looked at,
// since a missing folder makes the open fail anyway.
bool writeFile(const QString &path, const QByteArray &content)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(content) == content.size();
}

// Follows a dotted path one step at a time. A step that parses as a number is an array index, any
// other an object key: "inbounds.0.port" goes key, index 0, key. A missing key, an index out of
// range or a step into the wrong kind of value gives Undefined instead of failing, because toArray
// and toObject then return empty containers. An empty path returns the value itself.
QJsonValue at(QJsonValue value, const QString &path)
{
    for (const QString &step : path.split(u'.', Qt::SkipEmptyParts)) {
        bool isIndex = false;
        const int index = step.toInt(&isIndex);
        value = isIndex ? value.toArray().at(index) : value.toObject().value(step);
    }
    return value;
}

// Text form of any JSON value for QCOMPARE. QJsonObject writes its keys in sorted order, so the
// expected strings in the tests have to list keys alphabetically, whatever order the source file
// used.
QString compact(const QJsonValue &value)
{
    // Handled first because an undefined value put into an array turns into null, and a missing
    // key would then look like an explicit null.
    if (value.isUndefined())
        return QStringLiteral("absent");
    // QJsonDocument holds only an array or an object at its root, so a bare number or string is
    // wrapped in a one-element array: 8443 becomes "[8443]", and cutting the first and last
    // character leaves "8443".
    const QString wrapped = QString::fromUtf8(QJsonDocument(QJsonArray{value}).toJson(QJsonDocument::Compact));
    return wrapped.mid(1, wrapped.size() - 2);
}

XrayServerConfig realityServer()
{
    XrayServerConfig server;
    server.port = QStringLiteral("8443");
    server.site = QStringLiteral("www.example.org");
    server.security = QStringLiteral("reality");
    server.flow = QStringLiteral("xtls-rprx-vision");
    server.transport = QStringLiteral("xhttp");
    server.sni = QStringLiteral("sni.example.org");
    return server;
}

// Only the server part is filled; clientConfig stays empty. The third-party row of the failure
// test relies on that.
ContainerConfig xrayContainer(const XrayServerConfig &server)
{
    XrayProtocolConfig record;
    record.serverConfig = server;
    ContainerConfig config;
    config.container = DockerContainer::Xray;
    config.protocolConfig = record;
    return config;
}

using ServerChange = std::function<void(XrayServerConfig &)>;
using FileChange = std::function<void(QJsonObject &)>;

// Parses kServerJson anew for each call, so one row's edit can't leak into another.
QByteArray serverJsonWith(const FileChange &change)
{
    QJsonObject root = QJsonDocument::fromJson(kServerJson).object();
    change(root);
    return QJsonDocument(root).toJson(QJsonDocument::Indented);
}

// Changes the first inbound of a server file.
FileChange inboundChange(const std::function<void(QJsonObject &)> &change)
{
    // The function is captured by value because the returned change outlives the argument. The
    // array and the inbound are copies, so both have to be put back after the edit; without that
    // the root would stay as it was. Needs at least one inbound in the file.
    return [change](QJsonObject &root) {
        QJsonArray inbounds = root.value(QStringLiteral("inbounds")).toArray();
        QJsonObject inbound = inbounds.at(0).toObject();
        change(inbound);
        inbounds[0] = inbound;
        root.insert(QStringLiteral("inbounds"), inbounds);
    };
}

} // namespace

// Lets ContainerConfig be a QTest data column: addColumn and QFETCH need it known to the meta-type
// system. The macro has to stand outside any namespace and before the first use.
Q_DECLARE_METATYPE(tessaro::ContainerConfig)

class TestXrayConfigurator : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    // Qt Test runs this before every test function and again before each data row, so each row
    // starts from the default files and an empty journal.
    void init();

    void issuesClientOnServer();
    void serverFileVariants_data();
    void serverFileVariants();
    void failuresLeaveServerFileAlone_data();
    void failuresLeaveServerFileAlone();
    void keyReadPauseEndsOnCancel();
    void thirdPartyRecordReturnedWithoutServer();
    void overlappingIssuesKeepEveryClient();

private:
    // Where a file of the Xray container lies on this machine, so tests can prepare and inspect it
    // without going through ssh.
    QString hostPath(const QString &pathInContainer) const
    {
        return kit.containerPath(ContainerProps::containerToString(DockerContainer::Xray), pathInContainer);
    }
    void putServerFiles(const QByteArray &serverJson, const QByteArray &publicKey, const QByteArray &shortId);
    int readsOf(const QString &path) const;
    int restarts() const;

    // One server for all tests. Its journal records the commands it was given, and readsOf and
    // restarts count from that.
    SshServerKit kit;
    ServerCredentials credentials;
};

void TestXrayConfigurator::initTestCase()
{
    QVERIFY2(kit.start(), qPrintable(kit.errorString()));
    const auto key = kit.makeKeyPair(SshServerKit::KeyType::Ed25519, SshServerKit::KeyFormat::OpenSsh);
    credentials = kit.keyCredentials(key.privateKey);
    // The pause is a static setting shared by every configurator in the process. At 20 ms the rows
    // that use up all three tries stay quick.
    XrayConfigurator::setRealityKeyRetryDelayMs(20);

    SshSession session;
    // The one argument fills both %1 places. The container has to be created under the name
    // tessaro-xray, since restarts looks for exactly that name.
    QCOMPARE(session.runScript(credentials, QStringLiteral("sudo docker pull %1\n"
                                                           "sudo docker run -d --name tessaro-xray %1")
                                                .arg(kImage)),
             ErrorCode::NoError);
    QString folder;
    // Goes level by level, /opt, then /opt/tessaro, then /opt/tessaro/xray, because a single
    // mkpath would create all three but leave only the last one to be handed to the login user.
    for (const QString &part : QStringLiteral("opt/tessaro/xray").split(u'/')) {
        folder += u'/' + part;
        QVERIFY(QDir().mkpath(hostPath(folder)));
        QVERIFY(kit.giveToLoginUser(hostPath(folder)));
    }
}

void TestXrayConfigurator::cleanupTestCase()
{
    kit.stop();
}

void TestXrayConfigurator::init()
{
    kit.clearJournal();
    // The key files end in different line breaks, "\r\n" and "\n", so that issuesClientOnServer
    // can check that both kinds are dropped before the values reach the client JSON.
    putServerFiles(kServerJson, kPublicKey.toUtf8() + "\r\n", kShortId.toUtf8() + "\n");
}

// Replaces all three files. A null QByteArray means the file shall not exist, while an empty but
// non-null one, QByteArray(""), writes an empty file; the failure rows use both.
void TestXrayConfigurator::putServerFiles(const QByteArray &serverJson, const QByteArray &publicKey,
                                          const QByteArray &shortId)
{
    const QList<std::pair<QString, QByteArray>> files = {
        {kServerFile, serverJson}, {kPublicKeyFile, publicKey}, {kShortIdFile, shortId}};
    for (const auto &[path, content] : files) {
        // Removed even when nothing is written afterwards, or a "no file" row would still find the
        // file that init put there.
        QFile::remove(hostPath(path));
        if (content.isNull())
            continue;
        QVERIFY(writeFile(hostPath(path), content));
        QVERIFY(kit.giveToLoginUser(hostPath(path)));
    }
}

// Counts docker exec calls whose last argument is this path, so each try at reading a file adds
// one, whether or not it gave any content.
int TestXrayConfigurator::readsOf(const QString &path) const
{
    int count = 0;
    for (const QStringList &args : kit.journalCalls(QStringLiteral("docker"))) {
        // value(0) gives an empty string for an empty list, and the && then keeps last() from
        // being called on it.
        if (args.value(0) == QLatin1String("exec") && args.last() == path)
            ++count;
    }
    return count;
}

int TestXrayConfigurator::restarts() const
{
    int count = 0;
    for (const QStringList &args : kit.journalCalls(QStringLiteral("docker"))) {
        // Compares the whole argument list, so a restart of another container or one with extra
        // options is not counted.
        if (args == QStringList{QStringLiteral("restart"), QStringLiteral("tessaro-xray")})
            ++count;
    }
    return count;
}

void TestXrayConfigurator::issuesClientOnServer()
{
    SshSession session;
    // Created through the factory here, which also checks that Proto::Xray is mapped to a
    // configurator; the other tests construct XrayConfigurator directly.
    const std::unique_ptr<ConfiguratorBase> configurator = ConfiguratorBase::createConfigurator(Proto::Xray, &session);
    QVERIFY(configurator);
    const XrayServerConfig server = realityServer();
    ErrorCode error = ErrorCode::NoError;
    const ProtocolConfig result = configurator->createConfig(credentials, DockerContainer::Xray, xrayContainer(server),
                                                             DnsSettings{}, error);
    QCOMPARE(error, ErrorCode::NoError);

    const auto *record = std::get_if<XrayProtocolConfig>(&result.variant());
    QVERIFY(record);
    QVERIFY(record->serverConfig == server);
    QVERIFY(record->clientConfig.has_value());
    const QString clientId = record->clientConfig->clientId;
    // A lower-case UUID without braces: groups of 8, three times 4, and 12 hex digits. QUuid's
    // default text form, with braces, would not match.
    QVERIFY2(QRegularExpression(QStringLiteral("^[0-9a-f]{8}(-[0-9a-f]{4}){3}-[0-9a-f]{12}$")).match(clientId).hasMatch(),
             qPrintable(clientId));
    QCOMPARE(record->clientConfig->localPort, QStringLiteral("10808"));
    // The client JSON is the one for this host, client and the server's keys
    // (line breaks of the key files dropped).
    const XrayProtocolConfig expected =
        XrayConfigurator::buildClientProtocolConfig(credentials.hostName, server, clientId, kPublicKey, kShortId);
    QCOMPARE(record->clientConfig->config, expected.clientConfig->config);
    // The client JSON has to be a single line, unlike the server file below.
    QVERIFY(!record->clientConfig->config.contains(u'\n'));

    // The server file: indented, the new client appended, the server's own
    // Reality values kept, the rest carried over.
    const QByteArray uploaded = readFile(hostPath(kServerFile));
    // Four spaces is Qt's indented style. kServerJson uses two, so a file left as it was would
    // fail here.
    QVERIFY2(uploaded.startsWith("{\n    \""), uploaded.constData());
    const QJsonObject root = QJsonDocument::fromJson(uploaded).object();
    const QJsonValue inbound = at(root, QStringLiteral("inbounds.0"));
    // The old client comes first and the new one is appended. "flow" stands before "id" only
    // because of the sorted keys.
    QCOMPARE(compact(at(inbound, QStringLiteral("settings.clients"))),
             QStringLiteral(R"([{"flow":"xtls-rprx-vision","id":"%1"},{"flow":"xtls-rprx-vision","id":"%2"}])")
                 .arg(kOldClient, clientId));
    QCOMPARE(compact(at(inbound, QStringLiteral("settings.decryption"))), QStringLiteral("\"none\""));
    // The record keeps the port as text, but the file must get a number: with a string, compact
    // would give "8443" in quotes.
    QCOMPARE(compact(at(inbound, QStringLiteral("port"))), QStringLiteral("8443"));
    QCOMPARE(compact(at(inbound, QStringLiteral("listen"))), QStringLiteral("\"0.0.0.0\""));
    // Two fields come from the record: the fingerprint goes from firefox to chrome, and
    // serverNames becomes the record's sni. dest, privateKey, shortIds and show stay as the server
    // had them; replacing the private key or short ids would break the match with the key files.
    QCOMPARE(compact(at(inbound, QStringLiteral("streamSettings.realitySettings"))),
             QStringLiteral(R"({"dest":"www.example.org:443","fingerprint":"chrome",)"
                            R"("privateKey":"SERVER-PRIVATE-KEY","serverNames":["sni.example.org"],)"
                            R"("shortIds":["6ba85179e30d4fc2"],"show":false})"));
    QCOMPARE(compact(at(inbound, QStringLiteral("streamSettings.network"))), QStringLiteral("\"xhttp\""));
    // The settings of the old transport have to go once the network is no longer tcp.
    QCOMPARE(compact(at(inbound, QStringLiteral("streamSettings.tcpSettings"))), QStringLiteral("absent"));
    QCOMPARE(compact(at(inbound, QStringLiteral("streamSettings.xhttpSettings"))),
             compact(XrayConfigurator::buildStreamSettings(server).value(QStringLiteral("xhttpSettings"))));
    QCOMPARE(compact(root.value(QStringLiteral("log"))), QStringLiteral(R"({"loglevel":"warning"})"));
    QCOMPARE(compact(root.value(QStringLiteral("outbounds"))), QStringLiteral(R"([{"protocol":"freedom","tag":"direct"}])"));

    QCOMPARE(restarts(), 1);
    // Keys read before the file is touched and again for the client JSON.
    QCOMPARE(readsOf(kPublicKeyFile), 2);
    QCOMPARE(readsOf(kShortIdFile), 2);

    // A second issue appends another client and keeps both earlier ones.
    error = ErrorCode::NoError;
    const ProtocolConfig second = configurator->createConfig(credentials, DockerContainer::Xray,
                                                             xrayContainer(server), DnsSettings{}, error);
    QCOMPARE(error, ErrorCode::NoError);
    const QString secondId = std::get<XrayProtocolConfig>(second.variant()).clientConfig->clientId;
    QVERIFY(secondId != clientId);
    const QJsonArray clients =
        at(QJsonDocument::fromJson(readFile(hostPath(kServerFile))).object(), QStringLiteral("inbounds.0.settings.clients"))
            .toArray();
    // One client from kServerJson plus the two issued here, in the order of issue.
    QCOMPARE(clients.size(), 3);
    QCOMPARE(clients.at(1).toObject().value(QStringLiteral("id")).toString(), clientId);
    QCOMPARE(clients.at(2).toObject().value(QStringLiteral("id")).toString(), secondId);
}

// Each row changes one thing about the file or the record and compares only the part of the first
// inbound that the change should affect.
void TestXrayConfigurator::serverFileVariants_data()
{
    QTest::addColumn<QByteArray>("serverJson");
    QTest::addColumn<ContainerConfig>("config");
    // JSON path in the first inbound, and its expected compact form ("NEW"
    // stands for the new client id).
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<bool>("readsKeys");

    // Starts each row from a fresh realityServer, so a row states only how it differs.
    const auto server = [](const ServerChange &change) {
        XrayServerConfig s = realityServer();
        change(s);
        return xrayContainer(s);
    };
    const auto unchanged = [](XrayServerConfig &) {};

    QTest::newRow("no clients key: only the new client")
        << serverJsonWith(inboundChange([](QJsonObject &in) {
               QJsonObject settings = in.value(QStringLiteral("settings")).toObject();
               settings.remove(QStringLiteral("clients"));
               in.insert(QStringLiteral("settings"), settings);
           }))
        << server(unchanged) << "settings.clients" << R"([{"flow":"xtls-rprx-vision","id":"NEW"}])" << true;
    // The old client keeps its flow; an empty flow leaves the key out of the new entry rather than
    // writing an empty string.
    QTest::newRow("empty flow: the new client has only its id")
        << kServerJson << server([](XrayServerConfig &s) { s.flow.clear(); }) << "settings.clients"
        << R"([{"flow":"xtls-rprx-vision","id":"0b6c1b1e-7d4f-4c55-9a0e-3f0a2f1c0001"},{"id":"NEW"}])" << true;
    QTest::newRow("empty port: the inbound's port stays")
        << kServerJson << server([](XrayServerConfig &s) { s.port.clear(); }) << "port" << "443" << true;
    QTest::newRow("no stream settings: created")
        << serverJsonWith(inboundChange([](QJsonObject &in) { in.remove(QStringLiteral("streamSettings")); }))
        << server([](XrayServerConfig &s) { s.sni.clear(); }) << "streamSettings.realitySettings"
        << R"({"dest":"www.example.org:443","fingerprint":"chrome","serverName":"www.microsoft.com",)"
           R"("serverNames":["www.example.org"]})"
        << true;
    // With the site empty too, the default host fills dest, serverNames and serverName alike. The
    // fingerprint still comes from the record.
    QTest::newRow("no reality settings, no site: the default site")
        << serverJsonWith(inboundChange([](QJsonObject &in) {
               in.insert(QStringLiteral("streamSettings"), QJsonObject{{QStringLiteral("network"), QStringLiteral("tcp")}});
           }))
        << server([](XrayServerConfig &s) {
               s.sni.clear();
               s.site.clear();
               s.fingerprint = QStringLiteral("ios");
           })
        << "streamSettings.realitySettings"
        << R"({"dest":"www.microsoft.com:443","fingerprint":"ios","serverName":"www.microsoft.com",)"
           R"("serverNames":["www.microsoft.com"]})"
        << true;
    // An existing block is completed, not rebuilt: PK stays, dest is made from the site plus
    // ":443", serverNames from the sni. No serverName is added, unlike in a newly created block.
    QTest::newRow("existing reality settings without dest get one")
        << serverJsonWith(inboundChange([](QJsonObject &in) {
               in.insert(QStringLiteral("streamSettings"),
                         QJsonObject{{QStringLiteral("realitySettings"),
                                      QJsonObject{{QStringLiteral("privateKey"), QStringLiteral("PK")}}}});
           }))
        << server(unchanged) << "streamSettings.realitySettings"
        << R"({"dest":"www.example.org:443","fingerprint":"chrome","privateKey":"PK","serverNames":["sni.example.org"]})"
        << true;
    // The comparison covers the whole of streamSettings, so any leftover realitySettings or
    // tcpSettings would show. The transport "raw" is written as the network "tcp".
    QTest::newRow("security none: no keys read, old stream settings dropped")
        << kServerJson
        << server([](XrayServerConfig &s) {
               s.security = QStringLiteral("none");
               s.transport = QStringLiteral("raw");
           })
        << "streamSettings" << R"({"network":"tcp","security":"none"})" << false;
    // Only tlsSettings is compared here, so the row says nothing about what the mkcp transport
    // writes.
    QTest::newRow("tls replaces the old settings")
        << kServerJson << server([](XrayServerConfig &s) {
               s.security = QStringLiteral("tls");
               s.transport = QStringLiteral("mkcp");
           })
        << "streamSettings.tlsSettings" << R"({"alpn":["HTTP/2"],"fingerprint":"chrome","serverName":"sni.example.org"})"
        << false;
}

void TestXrayConfigurator::serverFileVariants()
{
    QFETCH(QByteArray, serverJson);
    QFETCH(ContainerConfig, config);
    QFETCH(QString, path);
    QFETCH(QString, expected);
    QFETCH(bool, readsKeys);
    // Overrides the files from init; the keys have no line breaks this time.
    putServerFiles(serverJson, kPublicKey.toUtf8(), kShortId.toUtf8());
    kit.clearJournal();

    SshSession session;
    XrayConfigurator configurator(&session);
    ErrorCode error = ErrorCode::NoError;
    const ProtocolConfig result =
        configurator.createConfig(credentials, DockerContainer::Xray, config, DnsSettings{}, error);
    QCOMPARE(error, ErrorCode::NoError);
    const XrayProtocolConfig &record = std::get<XrayProtocolConfig>(result.variant());
    QVERIFY(record.clientConfig.has_value());

    const QJsonObject root = QJsonDocument::fromJson(readFile(hostPath(kServerFile))).object();
    // "NEW" can only be filled in now, as the id is made during the issue. In rows without it the
    // replacement changes nothing.
    QCOMPARE(compact(at(at(root, QStringLiteral("inbounds.0")), path)),
             QString(expected).replace(QStringLiteral("NEW"), record.clientConfig->clientId));
    QCOMPARE(restarts(), 1);
    // Checks only whether the keys were read at all; the exact counts are checked in
    // issuesClientOnServer.
    QCOMPARE(readsOf(kPublicKeyFile) > 0, readsKeys);
    QCOMPARE(readsOf(kShortIdFile) > 0, readsKeys);
    // Reality is the only security in these rows that puts a public key into the client JSON, so
    // it goes together with the key reads.
    QCOMPARE(record.clientConfig->config.contains(QStringLiteral("publicKey")), readsKeys);
}

// The read counts show how far an issue got before it failed. Keys are read first, then the server
// file, and a value that comes back empty is tried three times in all.
void TestXrayConfigurator::failuresLeaveServerFileAlone_data()
{
    QTest::addColumn<QByteArray>("serverJson"); // null: no file
    QTest::addColumn<QByteArray>("publicKey");  // null: no file
    QTest::addColumn<QByteArray>("shortId");
    QTest::addColumn<ContainerConfig>("config");
    QTest::addColumn<ErrorCode>("expectedError");
    QTest::addColumn<int>("publicKeyReads");
    QTest::addColumn<int>("shortIdReads");
    QTest::addColumn<bool>("serverFileRead");

    const QByteArray key = kPublicKey.toUtf8();
    const QByteArray shortId = kShortId.toUtf8();
    const ContainerConfig reality = xrayContainer(realityServer());
    // The rows about a broken server file mostly use tls, which needs no keys. Their key counts
    // are then 0, and the failure can come only from the file.
    XrayServerConfig plain = realityServer();
    plain.security = QStringLiteral("tls");
    const ContainerConfig tls = xrayContainer(plain);

    // The public key is tried three times and the issue gives up there, so the short id is never
    // asked for: 3 and 0.
    QTest::newRow("empty key files: three tries, server file untouched")
        << kServerJson << QByteArray("") << QByteArray("") << reality << ErrorCode::XrayRealityKeysReadFailed << 3 << 0
        << false;
    // Once the line breaks are dropped nothing is left, so this counts as an empty key.
    QTest::newRow("key file of line breaks only")
        << kServerJson << QByteArray("\r\n\n") << shortId << reality << ErrorCode::XrayRealityKeysReadFailed << 3
        << 0 << false;
    QTest::newRow("no key files") << kServerJson << QByteArray() << QByteArray() << reality
                                  << ErrorCode::XrayRealityKeysReadFailed << 3 << 0 << false;
    // The public key succeeds at the first try, then the short id uses up its three: 1 and 3.
    QTest::newRow("empty short id") << kServerJson << key << QByteArray("") << reality
                                    << ErrorCode::XrayRealityKeysReadFailed << 1 << 3 << false;
    // Uses Reality, so both keys are read once before the file is found invalid. The second read,
    // for the client JSON, is never reached.
    QTest::newRow("inbound without settings, with stream settings")
        << serverJsonWith(inboundChange([](QJsonObject &in) { in.remove(QStringLiteral("settings")); })) << key
        << shortId << reality << ErrorCode::XrayServerConfigInvalid << 1 << 1 << true;
    QTest::newRow("no inbounds")
        << serverJsonWith([](QJsonObject &root) { root.remove(QStringLiteral("inbounds")); }) << key << shortId << tls
        << ErrorCode::XrayServerConfigInvalid << 0 << 0 << true;
    QTest::newRow("empty inbounds")
        << serverJsonWith([](QJsonObject &root) { root.insert(QStringLiteral("inbounds"), QJsonArray()); }) << key
        << shortId << tls << ErrorCode::XrayServerConfigInvalid << 0 << 0 << true;
    QTest::newRow("not JSON") << QByteArray("{\"inbounds\": [") << key << shortId << tls
                              << ErrorCode::XrayServerConfigInvalid << 0 << 0 << true;
    QTest::newRow("JSON array") << QByteArray("[]") << key << shortId << tls << ErrorCode::XrayServerConfigInvalid
                                << 0 << 0 << true;
    QTest::newRow("no server file") << QByteArray() << key << shortId << tls << ErrorCode::XrayServerConfigInvalid
                                    << 0 << 0 << true;

    XrayServerConfig thirdParty = realityServer();
    thirdParty.isThirdPartyConfig = true;
    // A third-party record is returned as it is, so without a client part there is nothing to
    // return. It fails before any of the three files is read.
    QTest::newRow("third-party record without client part")
        << kServerJson << key << shortId << xrayContainer(thirdParty) << ErrorCode::InternalError << 0 << 0 << false;
    // The container type says Xray but the stored record is a WireGuard one, so the type alone
    // must not be relied on.
    ContainerConfig other;
    other.container = DockerContainer::Xray;
    other.protocolConfig = WireGuardProtocolConfig{};
    QTest::newRow("no Xray record") << kServerJson << key << shortId << other << ErrorCode::InternalError << 0 << 0
                                    << false;
}

void TestXrayConfigurator::failuresLeaveServerFileAlone()
{
    QFETCH(QByteArray, serverJson);
    QFETCH(QByteArray, publicKey);
    QFETCH(QByteArray, shortId);
    QFETCH(ContainerConfig, config);
    QFETCH(ErrorCode, expectedError);
    QFETCH(int, publicKeyReads);
    QFETCH(int, shortIdReads);
    QFETCH(bool, serverFileRead);
    putServerFiles(serverJson, publicKey, shortId);
    kit.clearJournal();

    SshSession session;
    XrayConfigurator configurator(&session);
    ErrorCode error = ErrorCode::NoError;
    const ProtocolConfig result =
        configurator.createConfig(credentials, DockerContainer::Xray, config, DnsSettings{}, error);
    QCOMPARE(error, expectedError);
    // On failure the caller gets a default record, never one that is partly filled.
    QVERIFY(result == ProtocolConfig(XrayProtocolConfig{}));

    QCOMPARE(readsOf(kPublicKeyFile), publicKeyReads);
    QCOMPARE(readsOf(kShortIdFile), shortIdReads);
    QCOMPARE(readsOf(kServerFile), serverFileRead ? 1 : 0);
    QCOMPARE(restarts(), 0);
    // Comparing the file's bytes would miss a copy that wrote back the same content, so the
    // journal must hold no docker cp at all.
    for (const QStringList &args : kit.journalCalls(QStringLiteral("docker")))
        QVERIFY2(args.value(0) != QLatin1String("cp"), qPrintable(args.join(u' ')));
    QCOMPARE(readFile(hostPath(kServerFile)), serverJson.isNull() ? QByteArray() : serverJson);
    // The comparison above treats a missing file and an empty one alike; this tells them apart and
    // catches a file created by a failed issue.
    QCOMPARE(QFileInfo::exists(hostPath(kServerFile)), !serverJson.isNull());
}

void TestXrayConfigurator::keyReadPauseEndsOnCancel()
{
    // Empty key files and a pause between the tries far longer than the
    // test's bounds: only the operation's cancel ends it.
    putServerFiles(kServerJson, QByteArray(""), QByteArray(""));
    kit.clearJournal();
    // One hour in milliseconds. If the pause ignored the cancel, the 10 second wait below would
    // run out long before the next try.
    XrayConfigurator::setRealityKeyRetryDelayMs(3600 * 1000);
    // The pause is shared by the whole process, and a failing check returns early, so a guard
    // restores the 20 ms on every way out.
    const auto restoreDelay = qScopeGuard([] { XrayConfigurator::setRealityKeyRetryDelayMs(20); });
    ServerTaskGroup tasks;
    // The task doesn't hand its token to the configurator, so the cancel has to reach the pause
    // inside createConfig without it. The session is created inside the task, for its own use.
    QFuture<ErrorCode> issued = tasks.submit(credentials, [this](const CancelToken &) {
        SshSession session;
        XrayConfigurator configurator(&session);
        ErrorCode error = ErrorCode::NoError;
        configurator.createConfig(credentials, DockerContainer::Xray, xrayContainer(realityServer()), DnsSettings{},
                                  error);
        return error;
    });
    // Waits until the first try has been made. Cancelling earlier could stop the task before it
    // reached the pause, and the test would show nothing about it.
    QTRY_COMPARE_WITH_TIMEOUT(readsOf(kPublicKeyFile), 1, 60000);
    tasks.cancelAll();
    QTRY_VERIFY_WITH_TIMEOUT(issued.isFinished(), 10000);
    // A cancelled pause reports the same error as keys that stayed empty through all tries.
    QCOMPARE(issued.result(), ErrorCode::XrayRealityKeysReadFailed);
    // Still 1: the cancel ends the tries instead of just cutting the pause short and reading
    // again.
    QCOMPARE(readsOf(kPublicKeyFile), 1);
    QCOMPARE(readsOf(kServerFile), 0);
}

void TestXrayConfigurator::thirdPartyRecordReturnedWithoutServer()
{
    XrayProtocolConfig record;
    record.serverConfig = realityServer();
    record.serverConfig.isThirdPartyConfig = true;
    // The client JSON is deliberately not what the configurator would build from this server part,
    // so a rebuilt one would fail the comparison below.
    record.clientConfig = XrayClientConfig{QStringLiteral(R"({"outbounds":[]})"), QStringLiteral("10808"), kOldClient};
    ContainerConfig config = xrayContainer(record.serverConfig);
    // xrayContainer fills only the server part, so the record with its client part is put in
    // afterwards.
    config.protocolConfig = record;

    // No session at all: nothing may reach a server.
    XrayConfigurator configurator(nullptr);
    ErrorCode error = ErrorCode::NoError;
    const ProtocolConfig result = configurator.createConfig(credentials, DockerContainer::Xray, config, {}, error);
    QCOMPARE(error, ErrorCode::NoError);
    QVERIFY(result == ProtocolConfig(record));
    // Looks at the whole journal, not just docker calls, so any command on the server would fail
    // the test.
    QVERIFY(kit.journal().isEmpty());
}

// Each issue reads the server file, adds a client and uploads the result. If two ran those steps
// interleaved, both could read [old], one upload [old, A] and the other [old, B], and A would be
// lost. The configurators share no session or object here, so the ordering has to hold across
// separate instances in one process.
void TestXrayConfigurator::overlappingIssuesKeepEveryClient()
{
    constexpr int kIssues = 3;
    // Both lists get their full size before any thread starts, and each thread writes only its own
    // index, so no lock is needed. Don't append to them from the threads.
    QList<QString> clientIds(kIssues);
    // Starts as an error, so a thread that never stored its result can't pass for a success.
    QList<ErrorCode> errors(kIssues, ErrorCode::UnknownError);
    QList<QThread *> threads;
    for (int i = 0; i < kIssues; ++i) {
        // i is captured by value because the loop variable changes and ends before the threads
        // run; the lists are captured by reference and outlive them.
        threads.append(QThread::create([this, i, &clientIds, &errors] {
            SshSession session;
            XrayConfigurator configurator(&session);
            ErrorCode error = ErrorCode::NoError;
            const ProtocolConfig result = configurator.createConfig(credentials, DockerContainer::Xray,
                                                                    xrayContainer(realityServer()), {}, error);
            errors[i] = error;
            if (const auto *record = std::get_if<XrayProtocolConfig>(&result.variant()); record && record->clientConfig)
                clientIds[i] = record->clientConfig->clientId;
        }));
    }
    // Started only after all are created, to bring the issues as close together as possible.
    for (QThread *thread : std::as_const(threads))
        thread->start();
    for (QThread *thread : std::as_const(threads)) {
        // Waits up to five minutes for each thread. The results are read only after every wait has
        // succeeded, when no thread writes to them any more.
        QVERIFY(thread->wait(QDeadlineTimer(300000)));
        delete thread;
    }

    QSet<QString> onServer;
    const QJsonArray clients =
        at(QJsonDocument::fromJson(readFile(hostPath(kServerFile))).object(), QStringLiteral("inbounds.0.settings.clients"))
            .toArray();
    for (const QJsonValue &client : clients)
        onServer.insert(client.toObject().value(QStringLiteral("id")).toString());
    // Three issues and the old client make 4. The size is taken from the array, not the set, so a
    // client written twice would show here, while the contains checks below catch a lost one.
    QCOMPARE(clients.size(), kIssues + 1);
    QVERIFY(onServer.contains(kOldClient));
    for (int i = 0; i < kIssues; ++i) {
        QCOMPARE(errors.at(i), ErrorCode::NoError);
        QVERIFY2(onServer.contains(clientIds.at(i)), qPrintable(clientIds.at(i)));
    }
    // Every issue restarts the container itself; overlapping ones don't share a restart.
    QCOMPARE(restarts(), kIssues);
}

// Runs the tests with a QCoreApplication, so no display is needed. The moc file has to be included
// below because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_GUILESS_MAIN(TestXrayConfigurator)
#include "tst_xrayconfigurator.moc"
