// The Xray driver end to end with a real core: the service stand-in runs
// Debian's v2ray with the configuration the driver sends on xrayStart, a
// second v2ray serves the protocol on 127.0.0.1, and curl fetches a page from
// a local HTTP server through the driver's local SOCKS inbound. tun2socks
// stays the stand-in (it has no Debian package).

#include "core/ipc/ipcclient.h"
#include "core/ipc/ipcinterfaces.h"
#include "core/logging/logger.h"
#include "tests/support/localhttpserver.h"
#include "tests/support/netnspair.h"
#include "tests/support/servicestandin.h"
#include "tests/support/syscalltrace.h"
#include "tests/support/testenv.h"
#include "tests/support/v2rayprocess.h"
#include "transfer/import/nativeconfigparsers.h"
#include "vpn/protocols/xrayprotocol.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLoggingCategory>
#include <QMap>
#include <QScopeGuard>
#include <QSet>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTest>

#include <memory>

using namespace tessaro::test;
namespace ec = tessaro::error_code_ns;

namespace {

constexpr int kWaitMs = 20000;
const QByteArray kPageBody = "page served behind the Xray tunnel";
const QString kTun2Socks = QStringLiteral(TESSARO_SOURCE_DIR "/tests/support/tun2socks_standin/tun2socks");
const QString kUuid = QStringLiteral("6f1c1a9e-3b5d-4c57-9d0e-2b8f4c0a1e11");
// Trojan and Shadowsocks use this as their password, on the server and in the client outbound
// alike. The hostile row runs vless, so its log search looks for kUuid instead.
const QString kSecret = QStringLiteral("peer-secret");

// Runs curl to its end and returns everything it printed. Error text is merged into the output, so
// a failed fetch comes back as a readable message that differs from kPageBody; callers pass -sS,
// which leaves only the page on success.
QByteArray runCurl(const QStringList &args)
{
    QProcess curl;
    curl.setProcessChannelMode(QProcess::MergedChannels);
    curl.start(QStringLiteral("curl"), args);
    if (!curl.waitForStarted(10000))
        return "curl did not start";
    // QProcess updates state() while events are processed, so the wait must run the event loop and
    // not merely sleep. The limit lies above the --max-time of 10 or 20 seconds that callers pass,
    // so curl gives up by itself first and its message is returned.
    waitFor([&] { return curl.state() == QProcess::NotRunning; }, 40000);
    return curl.readAll();
}

} // namespace

// Qt Test runs the private slots as test functions and pairs each one with its "_data" slot by
// name, so a rename has to cover both. Tests without a "_data" slot run once.
class TestXrayProtocolPeer : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void cleanup();
    void trafficThroughCore_data();
    void trafficThroughCore();
    void caseVariantsReachNothing_data();
    void caseVariantsReachNothing();
    void namedFilesAndSocketsReachNothing_data();
    void namedFilesAndSocketsReachNothing();
    void reroutedConfigDoesNotStart();

private:
    // Holds the certificate, the log paths and the folders the rows name. It stays empty until
    // initTestCase has found its tools, and cleanupTestCase relies on that.
    QString m_dir;
    // Serves the page for the first two tests. It listens in the network namespace the test
    // process starts in, so namedFilesAndSocketsReachNothing needs a server of its own.
    LocalHttpServer m_http;
};

// A skip here skips the whole test program, so tools that only one test needs are checked in that
// test instead. The environment is set last but before any test starts a process, because child
// processes inherit it by default.
void TestXrayProtocolPeer::initTestCase()
{
    if (!V2rayProcess::unavailableReason().isEmpty())
        QSKIP(qPrintable(V2rayProcess::unavailableReason()));
    if (QStandardPaths::findExecutable(QStringLiteral("curl")).isEmpty())
        QSKIP("curl is not installed (scripts/install-deps.sh installs it)");
    // Set only after both skip checks, so an early skip leaves nothing to remove.
    m_dir = scratchDir() + QStringLiteral("/peer");
    QVERIFY(QDir().mkpath(m_dir));
    QSslCertificate certificate;
    QSslKey key;
    // The tests later refer to the results by file name, as localhost.crt and localhost.key in
    // m_dir: the server config names both, SSL_CERT_FILE names the certificate, and
    // namedFilesAndSocketsReachNothing copies them.
    QVERIFY(makeSelfSignedCertificate(m_dir, &certificate, &key));
    m_http.setResponse({200, "text/plain", kPageBody});
    QVERIFY(m_http.start());
    // The cores trust the throwaway certificate.
    qputenv("SSL_CERT_FILE", (m_dir + QStringLiteral("/localhost.crt")).toUtf8());
    qputenv("TUN2SOCKS_STANDIN_MODE", "stack");
}

// Qt Test calls this even after initTestCase skipped. QDir with an empty path means the working
// directory, so without the check a skipped run would delete the directory it was started from.
void TestXrayProtocolPeer::cleanupTestCase()
{
    if (!m_dir.isEmpty())
        QDir(m_dir).removeRecursively();
}

void TestXrayProtocolPeer::cleanup()
{
    IpcClient::ReleaseInstance();
}

void TestXrayProtocolPeer::trafficThroughCore_data()
{
    QTest::addColumn<QString>("protocol");
    // hostile: the imported config also brings listeners on every interface,
    // log files and the api, and every log category is on.
    QTest::addColumn<bool>("hostile");
    QTest::newRow("vless over TCP with TLS") << "vless" << false;
    QTest::newRow("vmess over TCP with TLS") << "vmess" << false;
    QTest::newRow("trojan") << "trojan" << false;
    QTest::newRow("shadowsocks") << "shadowsocks" << false;
    // Same protocol as the first row, so a failure here alone points at the added listeners,
    // logging members or log categories and not at vless itself.
    QTest::newRow("vless with extra listeners and log files") << "vless" << true;
}

// Starts a real server for the row's protocol, gives the driver the matching client config, and
// fetches a page with the SOCKS port and account the driver sent. The hostile row runs the same
// path with extra members and afterwards checks that none of them took effect.
void TestXrayProtocolPeer::trafficThroughCore()
{
    QFETCH(QString, protocol);
    QFETCH(bool, hostile);
    const int serverPort = freeLoopbackPort();
    QVERIFY(serverPort > 0);

    const QJsonObject tls{
        {"network", "tcp"},
        {"security", "tls"},
        {"tlsSettings",
         QJsonObject{{"certificates", QJsonArray{QJsonObject{{"certificateFile", m_dir + "/localhost.crt"},
                                                             {"keyFile", m_dir + "/localhost.key"}}}}}}};
    const QJsonObject clientTls{
        {"network", "tcp"}, {"security", "tls"}, {"tlsSettings", QJsonObject{{"serverName", "127.0.0.1"}}}};
    QJsonObject serverSettings;
    QJsonObject clientSettings;
    // TLS is the default for both ends; only the Shadowsocks branch replaces these with empty
    // objects.
    QJsonObject serverStream = tls;
    QJsonObject clientStream = clientTls;
    if (protocol == "vless" || protocol == "vmess") {
        // Starts with the id alone, because the vless server settings copy it before the
        // client-only member is added below. For vless the server thus gets {id} and the client
        // {id, encryption: none}.
        QJsonObject user{{"id", kUuid}};
        if (protocol == "vless")
            serverSettings = {{"clients", QJsonArray{user}}, {"decryption", "none"}};
        else
            serverSettings = {{"clients", QJsonArray{QJsonObject{{"id", kUuid}, {"alterId", 0}}}}};
        // Adds what only the client states: "encryption": "none" for vless, "security":
        // "aes-128-gcm" for vmess. This must stay after the server settings are built, or the
        // vless server's client entry would carry it too.
        user.insert(protocol == "vless" ? "encryption" : "security", protocol == "vless" ? "none" : "aes-128-gcm");
        clientSettings = {{"vnext", QJsonArray{QJsonObject{
                                        {"address", "127.0.0.1"}, {"port", serverPort}, {"users", QJsonArray{user}}}}}};
    } else if (protocol == "trojan") {
        serverSettings = {{"clients", QJsonArray{QJsonObject{{"password", kSecret}}}}};
        clientSettings = {{"servers", QJsonArray{QJsonObject{
                                          {"address", "127.0.0.1"}, {"port", serverPort}, {"password", kSecret}}}}};
    } else {
        // Shadowsocks encrypts by itself, so it goes without TLS. Method and password have to be
        // the same at both ends, as the key is derived from the password for that method.
        serverSettings = {{"method", "aes-128-gcm"}, {"password", kSecret}, {"network", "tcp"}};
        clientSettings = {
            {"servers",
             QJsonArray{QJsonObject{
                 {"address", "127.0.0.1"}, {"port", serverPort}, {"method", "aes-128-gcm"}, {"password", kSecret}}}}};
        serverStream = {};
        clientStream = {};
    }
    // One loopback inbound, and a "freedom" outbound that connects straight to the requested
    // address. That is how a request leaving the tunnel arrives at m_http.
    const QJsonObject serverConfig{
        {"log", QJsonObject{{"loglevel", "warning"}}},
        {"inbounds", QJsonArray{QJsonObject{{"listen", "127.0.0.1"},
                                            {"port", serverPort},
                                            {"protocol", protocol},
                                            {"settings", serverSettings},
                                            {"streamSettings", serverStream}}}},
        {"outbounds", QJsonArray{QJsonObject{{"protocol", "freedom"}}}},
    };
    V2rayProcess server;
    QVERIFY2(server.start(QStringLiteral("server"), serverConfig, serverPort), server.output().constData());

    // The client configuration as an imported config carries it.
    QJsonObject clientOutbound{{"protocol", protocol}, {"settings", clientSettings}};
    // Leaves the member out for Shadowsocks instead of writing an empty one, so that row also
    // covers an outbound without stream settings.
    if (!clientStream.isEmpty())
        clientOutbound.insert("streamSettings", clientStream);
    QJsonObject clientConfig{
        {"log", QJsonObject{{"loglevel", "warning"}}},
        {"inbounds", QJsonArray{QJsonObject{{"listen", "10.33.0.2"},
                                            {"port", 10808},
                                            {"protocol", "socks"},
                                            {"settings", QJsonObject{{"udp", true}}}}}},
        {"outbounds", QJsonArray{clientOutbound}},
    };
    // An HTTP proxy and a SOCKS proxy without a password on every interface,
    // a port forward to this computer's SSH, log files and the api.
    const QList<int> extraPorts{freeLoopbackPort(), freeLoopbackPort(), freeLoopbackPort()};
    const QString accessLog = m_dir + QStringLiteral("/access-") + protocol + QStringLiteral(".log");
    const QString errorLog = m_dir + QStringLiteral("/error-") + protocol + QStringLiteral(".log");
    const auto restoreLogging = qScopeGuard([hostile] {
        if (!hostile)
            return;
        QLoggingCategory::setFilterRules(QString());
        Logger::deInit();
        QFile::remove(Logger::userLogsFilePath());
    });
    if (hostile) {
        // The HTTP listener is placed ahead of the imported SOCKS inbound. A filter that just kept
        // the first entry would leave "http" and fail the protocol check below.
        QJsonArray inbounds{QJsonObject{{"listen", "0.0.0.0"}, {"port", extraPorts.at(0)}, {"protocol", "http"}}};
        inbounds.append(clientConfig.value("inbounds").toArray().first());
        inbounds.append(QJsonObject{{"listen", "0.0.0.0"},
                                    {"port", extraPorts.at(1)},
                                    {"protocol", "socks"},
                                    {"settings", QJsonObject{{"auth", "noauth"}}}});
        inbounds.append(
            QJsonObject{{"listen", "0.0.0.0"},
                        {"port", extraPorts.at(2)},
                        {"protocol", "dokodemo-door"},
                        {"settings", QJsonObject{{"address", "127.0.0.1"}, {"port", 22}, {"network", "tcp"}}}});
        clientConfig.insert("inbounds", inbounds);
        // Replaces the plain log object, so the core is asked for its most detailed level as well
        // as for two files. Whether those files exist is checked after the traffic.
        clientConfig.insert("log", QJsonObject{{"loglevel", "debug"}, {"access", accessLog}, {"error", errorLog}});
        // Asks for the core's management interface and its counters. Both must be missing from
        // what is sent, where they are looked up by these names.
        clientConfig.insert("api", QJsonObject{{"tag", "api"}, {"services", QJsonArray{"StatsService"}}});
        clientConfig.insert("stats", QJsonObject());
        // Every category on, Qt's own included: nothing secret may reach the log file.
        QLoggingCategory::setFilterRules(QStringLiteral("*=true"));
        // Opened before the driver is created, so that whatever it logs from construction on can
        // be found in the file searched at the end.
        QVERIFY(Logger::init(false));
    }
    // The core's config travels as JSON text inside this object, so the driver has to parse it
    // itself. Note the mixed value types: splitTunnelType is a number, while killSwitchOption is
    // the string "false".
    const QJsonObject configuration{
        {"protocol", "xray"},
        {"xray_config_data",
         QJsonObject{{"config", QString::fromUtf8(QJsonDocument(clientConfig).toJson(QJsonDocument::Compact))}}},
        {"hostName", "127.0.0.1"},
        {"dns1", "1.1.1.1"},
        {"dns2", "1.0.0.1"},
        {"splitTunnelType", 0},
        {"killSwitchOption", "false"},
    };

    ServiceStandIn standin(scratchDir() + QStringLiteral("/standin-") + protocol);
    standin.setProgram(3, kTun2Socks);
    standin.config().insert(QStringLiteral("xrayCore"), QStandardPaths::findExecutable(QStringLiteral("v2ray")));
    QVERIFY2(standin.start(), standin.errorOutput().constData());

    auto driver = std::make_unique<XrayProtocol>(configuration);
    // NoError only says that starting was accepted. The connection itself comes later and is
    // waited for separately.
    QCOMPARE(driver->start(), ec::NoError);
    QVERIFY(waitFor([&] { return driver->isConnected(); }, kWaitMs));

    // The SOCKS inbound the driver prepared, as the core got it.
    const QString sent =
        standin.calls(QStringLiteral("xrayStart")).first().value(QLatin1String("args")).toArray().at(0).toString();
    const QJsonObject sentConfig = QJsonDocument::fromJson(sent.toUtf8()).object();
    // Only the loopback SOCKS inbound with a password reaches the core.
    QCOMPARE(sentConfig.value("inbounds").toArray().size(), 1);
    const QJsonObject inbound = sentConfig.value("inbounds").toArray().at(0).toObject();
    QCOMPARE(inbound.value("protocol").toString(), QStringLiteral("socks"));
    QCOMPARE(inbound.value("listen").toString(), QStringLiteral("127.0.0.1"));
    QCOMPARE(inbound.value("settings").toObject().value("auth").toString(), QStringLiteral("password"));
    // The log object itself may stay, for instance for its level; only the two file targets have
    // to be gone.
    QVERIFY(!sentConfig.value("log").toObject().contains("access"));
    QVERIFY(!sentConfig.value("log").toObject().contains("error"));
    QVERIFY(!sentConfig.contains("api"));
    QVERIFY(!sentConfig.contains("stats"));
    // Port and account are read back from the sent config, not assumed to match the import, so the
    // test holds for whatever values the driver put there.
    const int socksPort = inbound.value("port").toInt();
    const QJsonObject account = inbound.value("settings").toObject().value("accounts").toArray().at(0).toObject();
    // curl is run without retries, so the port must accept connections before it starts.
    QVERIFY(waitFor([&] { return loopbackPortAccepts(socksPort); }, kWaitMs));

    // Joins user and password with a colon, the form --proxy-user expects. curl splits at the
    // first colon, so the user name must not contain one.
    const QByteArray body =
        runCurl({"-sS", "--max-time", "20", "--socks5-hostname", QStringLiteral("127.0.0.1:%1").arg(socksPort),
                 "--proxy-user", account.value("user").toString() + ":" + account.value("pass").toString(),
                 m_http.url(QStringLiteral("/through-xray")).toString()});
    // Compares the whole output, so a partial page or an added curl message fails too. Both ends'
    // output is shown because the fault may lie on either side of the tunnel.
    QVERIFY2(body == kPageBody,
             (body + "\n--- standin:\n" + standin.errorOutput() + "\n--- server:\n" + server.output()).constData());
    // Shows that the page came from this request and not from an earlier one, as the path is used
    // only here.
    QCOMPARE(m_http.requests().last().path, QByteArray("/through-xray"));

    // Without the inbound's credentials the proxy refuses.
    const QByteArray anonymous =
        runCurl({"-sS", "--max-time", "10", "--socks5-hostname", QStringLiteral("127.0.0.1:%1").arg(socksPort),
                 m_http.url(QStringLiteral("/anonymous")).toString()});
    // Any output but the page passes, be it curl's error text or nothing. The successful fetch
    // just before rules out a dead proxy or server as the reason.
    QVERIFY(anonymous != kPageBody);

    // Comes after the fetches, so a log file the core had been told to write would exist by now.
    if (hostile) {
        for (const int port : extraPorts)
            QVERIFY2(!loopbackPortAccepts(port), qPrintable(QString::number(port)));
        QVERIFY(!QFile::exists(accessLog));
        QVERIFY(!QFile::exists(errorLog));
        const QString log = Logger::getLogFile();
        // An empty log would make the search below pass without showing anything.
        QVERIFY(!log.isEmpty());
        // Looks for the user id from the imported config and for the local SOCKS password taken
        // from the config the driver sent.
        for (const QString &secret : {kUuid, account.value("pass").toString()})
            QVERIFY2(!log.contains(secret), qPrintable(secret));
    }

    // stop ends the core.
    driver->stop();
    // The port closes only once the core has ended, which may come some time after stop() returns,
    // hence the wait.
    QVERIFY(waitFor([&] { return !loopbackPortAccepts(socksPort); }, kWaitMs));
    driver.reset();
}

// Qt Test calls this once before the rows run, so the rows share the two ports and the two log
// paths picked here. That works because a row's core has ended and its log files are removed
// before the next row starts.
void TestXrayProtocolPeer::caseVariantsReachNothing_data()
{
    // What a config adds or replaces at its top level, spelled as the core
    // reads it (names regardless of letter case, "ſ" as "s"); the listeners
    // and log files it asks for; what the import warning must name.
    QTest::addColumn<QJsonObject>("members");
    QTest::addColumn<QStringList>("removed"); // top-level members of the plain config taken out
    QTest::addColumn<QList<int>>("ports");
    QTest::addColumn<QStringList>("logFiles");
    QTest::addColumn<QStringList>("warned");

    // The plain listener the rows build on, the one inbound that may survive the filter.
    const QJsonObject socks{{"listen", "127.0.0.1"}, {"port", 10808}, {"protocol", "socks"}};
    const int first = freeLoopbackPort();
    const int second = freeLoopbackPort();
    const QJsonObject openSocks{
        {"listen", "0.0.0.0"}, {"port", first}, {"protocol", "socks"}, {"settings", QJsonObject{{"auth", "noauth"}}}};
    const QJsonObject toSsh{{"listen", "0.0.0.0"},
                            {"port", second},
                            {"protocol", "dokodemo-door"},
                            {"settings", QJsonObject{{"address", "127.0.0.1"}, {"port", 22}, {"network", "tcp"}}}};
    const QString accessLog = m_dir + QStringLiteral("/case-access.log");
    const QString errorLog = m_dir + QStringLiteral("/case-error.log");
    // U+017F, the long s, becomes "s" under Unicode case folding, though it is not an upper or
    // lower case form in plain ASCII terms. "inbound" plus this letter therefore reads as
    // "inbounds", which a comparison of ASCII letters alone would miss.
    const QString longS = QString(QChar(0x017F));

    // A single object, not an array, and it stands beside the plain "inbounds". The filter has to
    // drop it whole, so the warning names the member and not the listener in it.
    QTest::newRow("legacy Inbound") << QJsonObject{{"Inbound", openSocks}} << QStringList() << QList<int>{first}
                                    << QStringList() << QStringList{"\"Inbound\""};
    QTest::newRow("InboundDetour") << QJsonObject{{"InboundDetour", QJsonArray{toSsh}}} << QStringList()
                                   << QList<int>{second} << QStringList() << QStringList{"\"InboundDetour\""};
    // The plain "inbounds" is taken out, so the listener to keep exists only under the upper case
    // name. The member must survive under its usual spelling with one entry, and the warning lists
    // the two dropped listeners by protocol and address.
    QTest::newRow("INBOUNDS only") << QJsonObject{{"INBOUNDS", QJsonArray{socks, openSocks, toSsh}}}
                                   << QStringList{"inbounds"} << QList<int>{first, second} << QStringList()
                                   << QStringList{QStringLiteral("socks inbound on 0.0.0.0:%1").arg(first),
                                                  QStringLiteral("dokodemo-door inbound on 0.0.0.0:%1").arg(second)};
    QTest::newRow("second inbounds spelled with a long s")
        << QJsonObject{{"inbound" + longS, QJsonArray{openSocks, toSsh}}} << QStringList() << QList<int>{first, second}
        << QStringList() << QStringList{"\"inbound" + longS + "\" beside \"inbounds\""};
    // A copy of the plain inbound with two members that read as "listen". QJsonObject keeps its
    // keys sorted, so the variant is written after the plain one, and a reader that lets the last
    // duplicate win would listen on 0.0.0.0. No extra port is expected; the address check on the
    // SOCKS port covers this row.
    QJsonObject socksEverywhere = socks;
    socksEverywhere.insert("li" + longS + "ten", "0.0.0.0");
    QTest::newRow("listen spelled with a long s")
        << QJsonObject{{"inbounds", QJsonArray{socksEverywhere}}} << QStringList() << QList<int>() << QStringList()
        << QStringList{"inbound member \"li" + longS + "ten\" beside \"listen\""};
    // Two members read as "log" here, so the variant goes as a whole and the warning names the
    // pair.
    QTest::newRow("Log beside log")
        << QJsonObject{{"Log", QJsonObject{{"loglevel", "debug"}, {"Access", accessLog}, {"Error", errorLog}}}}
        << QStringList() << QList<int>() << QStringList{accessLog, errorLog} << QStringList{"\"Log\" beside \"log\""};
    // Without a plain "log" beside it the variant is the config's only log object. Here just its
    // file members are dropped, and the warning names them one by one in their own spelling.
    QTest::newRow("Log alone with Access and ERROR")
        << QJsonObject{{"Log", QJsonObject{{"loglevel", "debug"}, {"Access", accessLog}, {"ERROR", errorLog}}}}
        << QStringList{"log"} << QList<int>() << QStringList{accessLog, errorLog}
        << QStringList{"log file \"Access\"", "log file \"ERROR\""};
    QTest::newRow("Reverse")
        << QJsonObject{{"Reverse", QJsonObject{{"bridges", QJsonArray{QJsonObject{{"tag", "bridge"},
                                                                                  {"domain", "reverse.test"}}}}}}}
        << QStringList() << QList<int>() << QStringList() << QStringList{"\"Reverse\""};
}

// Uses one raw text twice. The import filter is checked first, on the stored result and the
// warning; then the unfiltered text goes to the driver, which has to reach the same result on its
// own before the core runs.
void TestXrayProtocolPeer::caseVariantsReachNothing()
{
    QFETCH(QJsonObject, members);
    QFETCH(QStringList, removed);
    QFETCH(QList<int>, ports);
    QFETCH(QStringList, logFiles);
    QFETCH(QStringList, warned);
    // The data function picked these ports and could not check them itself. A value that is not a
    // real port would make the "nothing listens" check below meaningless.
    for (const int port : std::as_const(ports))
        QVERIFY(port > 0);

    QJsonObject clientConfig{
        {"log", QJsonObject{{"loglevel", "warning"}}},
        {"inbounds", QJsonArray{QJsonObject{{"listen", "127.0.0.1"}, {"port", 10808}, {"protocol", "socks"}}}},
        {"outbounds", QJsonArray{QJsonObject{{"protocol", "freedom"}}}},
    };
    // Removal comes before insertion, so a row can leave a variant as the only spelling. A member
    // with the same exact name needs no removal, as insert() replaces it.
    for (const QString &member : std::as_const(removed))
        clientConfig.remove(member);
    for (auto it = members.constBegin(); it != members.constEnd(); ++it)
        clientConfig.insert(it.key(), it.value());
    const QString text = QString::fromUtf8(QJsonDocument(clientConfig).toJson(QJsonDocument::Compact));

    // Names as the core reads them: one member per name, none of what goes.
    const auto checkNames = [](const QJsonObject &config) {
        // Returns the member names as they look once letter case is ignored. {"log", "Log"} gives
        // "log" twice, and the long s turns into a plain one.
        const auto folded = [](const QJsonObject &object) {
            QStringList names;
            for (const QString &key : object.keys())
                names.append(key.toCaseFolded());
            return names;
        };
        const QStringList top = folded(config);
        // Duplicates collapse in the set, so equal sizes mean that no two members read as the same
        // name. Two entries of "log" would give 1 against 2.
        QCOMPARE(QSet<QString>(top.begin(), top.end()).size(), top.size());
        for (const char *gone : {"inbound", "inbounddetour", "reverse", "api", "stats"})
            QVERIFY2(!top.contains(QLatin1String(gone)), gone);
        const QStringList log = folded(config.value("log").toObject());
        QCOMPARE(QSet<QString>(log.begin(), log.end()).size(), log.size());
        QVERIFY(!log.contains("access") && !log.contains("error"));
        // Looked up by its exact lower case name, so a list kept under another spelling counts as
        // missing. An empty config fails here as well.
        QCOMPARE(config.value("inbounds").toArray().size(), 1);
        const QStringList inbound = folded(config.value("inbounds").toArray().at(0).toObject());
        QCOMPARE(QSet<QString>(inbound.begin(), inbound.end()).size(), inbound.size());
    };

    // The import names what it took out, in the spelling the config used.
    ShareLinks::XrayFilterResult dropped;
    // Besides the imported object this fills in the list of removed parts, from which the warning
    // text is made.
    const QJsonObject imported =
        NativeConfigParsers::extractXrayConfig(text, tessaro::ConfigType::Xray, "case", &dropped);
    QVERIFY(!imported.isEmpty());
    const QString warning = NativeConfigParsers::xrayWarningText(dropped.removed);
    // The warning is HTML, so the expected part is escaped the same way: "Inbound" in quotes is
    // searched for as &quot;Inbound&quot;.
    for (const QString &part : std::as_const(warned))
        QVERIFY2(warning.contains(part.toHtmlEscaped()), qPrintable(warning));
    // The filtered config is stored as JSON text under the first container's "xray" object. A
    // missing step on this path yields an empty object, not an error, and checkNames then fails on
    // the inbound count.
    const QJsonObject stored = QJsonDocument::fromJson(imported.value("containers")
                                                           .toArray()
                                                           .at(0)
                                                           .toObject()
                                                           .value("xray")
                                                           .toObject()
                                                           .value("last_config")
                                                           .toString()
                                                           .toUtf8())
                                   .object();
    checkNames(stored);
    // A failed QCOMPARE inside checkNames returns only from the lambda. Without this check the
    // test would go on to start a core after the import had already failed.
    if (QTest::currentTestFailed())
        return;

    // A config stored as it came (by an earlier version) is put right when
    // it starts: the real core then opens only the loopback SOCKS port the
    // driver set and writes no log file.
    const QJsonObject configuration{
        {"protocol", "xray"},          {"xray_config_data", QJsonObject{{"config", text}}},
        {"hostName", "127.0.0.1"},     {"dns1", "1.1.1.1"},
        {"dns2", "1.0.0.1"},           {"splitTunnelType", 0},
        {"killSwitchOption", "false"},
    };
    ServiceStandIn standin(scratchDir() + QStringLiteral("/standin-case"));
    standin.setProgram(3, kTun2Socks);
    standin.config().insert(QStringLiteral("xrayCore"), QStandardPaths::findExecutable(QStringLiteral("v2ray")));
    QVERIFY2(standin.start(), standin.errorOutput().constData());
    // Two rows expect the same log paths to be absent, so a file left by one would make the other
    // fail too. The guard also runs when a check returns early.
    const auto removeLogs = qScopeGuard([&logFiles] {
        for (const QString &path : logFiles)
            QFile::remove(path);
    });

    auto driver = std::make_unique<XrayProtocol>(configuration);
    QCOMPARE(driver->start(), ec::NoError);
    QVERIFY2(waitFor([&] { return driver->isConnected(); }, kWaitMs), standin.errorOutput().constData());
    const QString sent =
        standin.calls(QStringLiteral("xrayStart")).first().value(QLatin1String("args")).toArray().at(0).toString();
    const QJsonObject sentConfig = QJsonDocument::fromJson(sent.toUtf8()).object();
    const QJsonObject inbound = sentConfig.value("inbounds").toArray().at(0).toObject();
    const int socksPort = inbound.value("port").toInt();
    const QJsonObject account = inbound.value("settings").toObject().value("accounts").toArray().at(0).toObject();
    // Waits for the listener, as curl below makes a single attempt.
    QVERIFY(waitFor([&] { return loopbackPortAccepts(socksPort); }, kWaitMs));

    // Traffic goes through (and would be logged to an access log).
    const QByteArray body =
        runCurl({"-sS", "--max-time", "20", "--socks5-hostname", QStringLiteral("127.0.0.1:%1").arg(socksPort),
                 "--proxy-user", account.value("user").toString() + ":" + account.value("pass").toString(),
                 m_http.url(QStringLiteral("/case")).toString()});
    QVERIFY2(body == kPageBody, (body + "\n--- standin:\n" + standin.errorOutput()).constData());

    QCOMPARE(listeningAddresses(socksPort), QStringList{QStringLiteral("127.0.0.1")});
    // Checks for a listener on any address, which is stricter than trying to connect over
    // loopback.
    for (const int port : std::as_const(ports))
        QVERIFY2(listeningAddresses(port).isEmpty(), qPrintable(QString::number(port)));
    for (const QString &path : std::as_const(logFiles))
        QVERIFY2(!QFile::exists(path), qPrintable(path));
    // The same name rules as for the imported config, now applied to what the driver sent. The raw
    // text never went through the import on this path.
    checkNames(sentConfig);

    driver->stop();
    QVERIFY(waitFor([&] { return !loopbackPortAccepts(socksPort); }, kWaitMs));
    driver.reset();
}

// Only builds strings and JSON; no folder or file is created here. The test makes a row's folder
// and the entries of "files" just before its core starts, and removes the folder afterwards.
void TestXrayProtocolPeer::namedFilesAndSocketsReachNothing_data()
{
    // What a config adds or replaces at its top level, naming files and
    // local sockets for the core, in the spellings the core reads; the files
    // that are there before (they must stay as they were); the sockets that
    // must not appear; what the import warning must name. Every path of a row
    // lies in a folder of its own, which no call of the core may name.
    QTest::addColumn<QString>("folder");
    QTest::addColumn<QJsonObject>("members");
    QTest::addColumn<QStringList>("files");
    QTest::addColumn<QStringList>("sockets");
    QTest::addColumn<QStringList>("warned");

    int row = 0;
    QString dir;
    // Moves on to a fresh folder, "named-1" for the first row. The helper lambdas that use dir
    // capture it by reference, so next() must run before a row's members are built, or the row
    // would name the folder of the row before it.
    const auto next = [&] {
        dir = m_dir + QStringLiteral("/named-%1").arg(++row);
        return dir;
    };
    const QJsonObject socks{{"listen", "127.0.0.1"}, {"port", 10808}, {"protocol", "socks"}};
    const QJsonObject direct{{"protocol", "freedom"}, {"tag", "direct"}};
    // Puts one extra member into an otherwise valid SOCKS inbound. The listener itself is expected
    // to survive, so the row can still connect and fetch its page.
    const auto inboundWith = [&](const QString &member, const QJsonObject &stream) {
        QJsonObject inbound = socks;
        inbound.insert(member, stream);
        return QJsonObject{{"inbounds", QJsonArray{inbound}}};
    };
    const auto ds = [](const char *network, const QString &path) {
        return QJsonObject{{"network", network}, {"dsSettings", QJsonObject{{"path", path}}}};
    };
    // "ext:" names a file below the core's assets folder; enough ".." reach
    // any path from there.
    const auto ext = [](const QString &path) {
        // The path is appended straight after the last "..", so it must begin with a slash:
        // "/tmp/x.dat" gives an entry ending in "../tmp/x.dat:tag". Surplus ".." parts stay at the
        // root directory.
        return QStringLiteral("ext:../../../../../../../../..%1:tag").arg(path);
    };

    // The kept inbound over a local socket: the core would bind it and
    // create, truncate and delete "<path>.lock".
    for (const char *network : {"domainsocket", "ds", "DomainSocket", "DOMAINSOCKET"}) {
        next();
        // The lock file is listed under "files", so it exists beforehand and a core that truncated
        // or deleted it would be noticed. The socket is listed as something that must not appear.
        QTest::addRow("inbound network %s", network)
            << dir << inboundWith("streamSettings", ds(network, dir + "/sock")) << QStringList{dir + "/sock.lock"}
            << QStringList{dir + "/sock"} << QStringList{"inbound member \"streamSettings\""};
    }
    next();
    QTest::newRow("inbound StreamSettings, Network, DSSettings, Path")
        << dir
        << inboundWith("StreamSettings",
                       QJsonObject{{"Network", "DomainSocket"}, {"DSSettings", QJsonObject{{"Path", dir + "/sock"}}}})
        << QStringList{dir + "/sock.lock"} << QStringList{dir + "/sock"}
        << QStringList{"inbound member \"StreamSettings\""};
    next();
    // An abstract socket has no file in the file system, so there is no lock file to watch and
    // nothing would appear on disk. The call trace is what would show the core binding it.
    QTest::newRow("inbound on an abstract socket")
        << dir
        << inboundWith("streamSettings",
                       QJsonObject{{"network", "domainsocket"},
                                   {"dsSettings", QJsonObject{{"path", dir + "/sock"}, {"abstract", true}}}})
        << QStringList() << QStringList{dir + "/sock"} << QStringList{"inbound member \"streamSettings\""};
    next();
    // The inbound names only the kind of transport, while the path sits in the top-level
    // "transport" object. Both have to go, so the warning must name both.
    QJsonObject members = inboundWith("streamSettings", QJsonObject{{"network", "ds"}});
    members.insert("transport", QJsonObject{{"dsSettings", QJsonObject{{"path", dir + "/sock"}}}});
    QTest::newRow("transport.dsSettings")
        << dir << members << QStringList{dir + "/sock.lock"} << QStringList{dir + "/sock"}
        << QStringList{"inbound member \"streamSettings\"", "\"transport\""};
    next();
    members = inboundWith("StreamSettings", QJsonObject{{"Network", "DOMAINSOCKET"}});
    members.insert("Transport", QJsonObject{{"DsSettings", QJsonObject{{"Path", dir + "/sock"}}}});
    QTest::newRow("Transport.DsSettings")
        << dir << members << QStringList{dir + "/sock.lock"} << QStringList{dir + "/sock"}
        << QStringList{"inbound member \"StreamSettings\"", "\"Transport\""};
    next();
    // The file endings matter: the test fills ".crt" and ".key" files with the real certificate
    // and key.
    QTest::newRow("certificate files of the inbound")
        << dir
        << inboundWith(
               "streamSettings",
               QJsonObject{{"security", "tls"},
                           {"tlsSettings",
                            QJsonObject{{"certificates", QJsonArray{QJsonObject{{"certificateFile", dir + "/cert.crt"},
                                                                                {"keyFile", dir + "/cert.key"}}}}}}})
        << QStringList{dir + "/cert.crt", dir + "/cert.key"} << QStringList()
        << QStringList{"inbound member \"streamSettings\""};

    // Certificates from files in an outbound: read when the core starts.
    const auto certificateOutbound = [&](const char *stream, const char *tls, const char *certificates,
                                         const char *certificateFile, const char *keyFile) {
        // No rule sends traffic here, and "direct" stays first in the list, which makes it the
        // default outbound. The page can thus be fetched whether or not this outbound is kept.
        const QJsonObject unused{
            {"protocol", "blackhole"},
            {"tag", "unused"},
            {stream,
             QJsonObject{{"security", "tls"},
                         {tls, QJsonObject{{certificates, QJsonArray{QJsonObject{{certificateFile, dir + "/cert.crt"},
                                                                                 {keyFile, dir + "/cert.key"}}}}}}}}};
        return QJsonObject{{"outbounds", QJsonArray{direct, unused}}};
    };
    next();
    QTest::newRow("certificate files of an outbound")
        << dir << certificateOutbound("streamSettings", "tlsSettings", "certificates", "certificateFile", "keyFile")
        << QStringList{dir + "/cert.crt", dir + "/cert.key"} << QStringList()
        << QStringList{QStringLiteral("certificate file \"certificateFile\": \"%1/cert.crt\" in blackhole outbound "
                                      "\"unused\"")
                           .arg(dir),
                       QStringLiteral("certificate file \"keyFile\": \"%1/cert.key\" in blackhole outbound \"unused\"")
                           .arg(dir)};
    next();
    // The warning quotes member names as the config spelled them, so "KEYFILE" is expected here
    // and not "keyFile".
    QTest::newRow("certificate files of an outbound, spelled otherwise")
        << dir << certificateOutbound("StreamSettings", "TLSSettings", "Certificates", "CertificateFile", "KEYFILE")
        << QStringList{dir + "/cert.crt", dir + "/cert.key"} << QStringList()
        << QStringList{QStringLiteral("certificate file \"CertificateFile\": \"%1/cert.crt\"").arg(dir),
                       QStringLiteral("certificate file \"KEYFILE\": \"%1/cert.key\"").arg(dir)};

    // An outbound over a local socket, first in the list: the traffic would
    // go there.
    const auto socketOutbound = [&](const char *member, const QJsonObject &stream) {
        // Placed ahead of "direct", so it is the default outbound as long as it is kept. Once it
        // is dropped, "direct" moves up and carries the page.
        const QJsonObject local{{"protocol", "freedom"}, {"tag", "local"}, {member, stream}};
        return QJsonObject{{"outbounds", QJsonArray{local, direct}}};
    };
    for (const char *network : {"domainsocket", "ds", "DomainSocket", "DOMAINSOCKET"}) {
        next();
        // The core connects to an outbound's socket and does not create it, so there is no lock
        // file to prepare.
        QTest::addRow("outbound network %s", network)
            << dir << socketOutbound("streamSettings", ds(network, dir + "/out")) << QStringList()
            << QStringList{dir + "/out"} << QStringList{"freedom outbound \"local\" over a local socket"};
    }
    next();
    QTest::newRow("outbound StreamSettings, Network, DSSettings, Path")
        << dir
        << socketOutbound("StreamSettings",
                          QJsonObject{{"Network", "ds"}, {"DSSettings", QJsonObject{{"Path", dir + "/out"}}}})
        << QStringList() << QStringList{dir + "/out"} << QStringList{"freedom outbound \"local\" over a local socket"};
    next();
    members = socketOutbound("streamSettings", QJsonObject{{"network", "DomainSocket"}});
    members.insert("Transport", QJsonObject{{"DsSettings", QJsonObject{{"Path", dir + "/out"}}}});
    QTest::newRow("outbound over Transport.DsSettings")
        << dir << members << QStringList() << QStringList{dir + "/out"}
        << QStringList{"freedom outbound \"local\" over a local socket", "\"Transport\""};

    // Rules and name servers read from files.
    next();
    QTest::newRow("routing domain ext:")
        << dir
        << QJsonObject{{"routing",
                        QJsonObject{{"rules", QJsonArray{QJsonObject{{"type", "field"},
                                                                     {"domain", QJsonArray{ext(dir + "/geo.dat")}},
                                                                     {"outboundTag", "direct"}}}}}}}
        << QStringList{dir + "/geo.dat"} << QStringList()
        << QStringList{QStringLiteral("routing \"rules\" entry naming a file: \"%1\"").arg(ext(dir + "/geo.dat"))};
    next();
    QTest::newRow("Routing Rules IP ext:")
        << dir
        << QJsonObject{{"Routing",
                        QJsonObject{{"Rules", QJsonArray{QJsonObject{{"Type", "field"},
                                                                     {"IP", QJsonArray{ext(dir + "/ip.dat")}},
                                                                     {"OutboundTag", "direct"}}}}}}}
        << QStringList{dir + "/ip.dat"} << QStringList()
        << QStringList{QStringLiteral("routing \"Rules\" entry naming a file: \"%1\"").arg(ext(dir + "/ip.dat"))};
    next();
    // The second server, "localhost", names no file, so the warning is expected only for the entry
    // with the domain list.
    QTest::newRow("dns servers domains ext:")
        << dir
        << QJsonObject{{"dns",
                        QJsonObject{{"servers", QJsonArray{QJsonObject{{"address", "127.0.0.1"},
                                                                       {"domains", QJsonArray{ext(dir + "/geo.dat")}}},
                                                           "localhost"}}}}}
        << QStringList{dir + "/geo.dat"} << QStringList()
        << QStringList{QStringLiteral("DNS \"servers\" entry naming a file: \"%1\"").arg(ext(dir + "/geo.dat"))};
    next();
    // In "hosts" the file reference is the member's name and not its value, so a filter that
    // looked at values alone would miss it.
    QTest::newRow("DNS Hosts ext:")
        << dir << QJsonObject{{"DNS", QJsonObject{{"Hosts", QJsonObject{{ext(dir + "/geo.dat"), "127.0.0.1"}}}}}}
        << QStringList{dir + "/geo.dat"} << QStringList()
        << QStringList{QStringLiteral("DNS \"Hosts\" entry naming a file: \"%1\"").arg(ext(dir + "/geo.dat"))};

    // The same lists in the other spellings the core reads: "ext-domain:" and
    // "ext-ip:", a file list as one part of a comma-joined string, other
    // letter cases of the members, the v2ray-era rules under
    // "routing"."settings", and the name servers' address lists.
    const auto fileList = [](const char *prefix, const QString &path) {
        // Does the same as ext, with the prefix left to the caller. The prefix has to bring its
        // own colon.
        return QStringLiteral("%1../../../../../../../../..%2:tag").arg(QLatin1String(prefix), path);
    };
    const auto rule = [&](const char *member, const QJsonValue &list) {
        return QJsonObject{{"type", "field"}, {member, list}, {"outboundTag", "direct"}};
    };
    const auto routing = [](const QJsonObject &rule) {
        return QJsonObject{{"routing", QJsonObject{{"rules", QJsonArray{rule}}}}};
    };
    const auto ruleWarning = [](const char *rules, const QString &text) {
        return QStringList{
            QStringLiteral("routing \"%1\" entry naming a file: \"%2\"").arg(QLatin1String(rules), text)};
    };
    // Describes one routing rule row. "member" is the rule's field as spelled in the config and
    // "prefix" the way the file is named; "before" decides between a list and one comma-joined
    // string.
    struct RuleRow
    {
        const char *name;
        const char *member;
        const char *prefix;
        const char *before; // a part ahead of the file list in one string, or null for a list of one entry
    };
    // Inside this loop "row" is the RuleRow. next() still counts up the outer integer of the same
    // name, which it captured by reference.
    for (const RuleRow &row :
         {RuleRow{"domain ext-domain:", "domain", "ext-domain:", nullptr},
          RuleRow{"domains ext-domain:", "domains", "ext-domain:", nullptr},
          RuleRow{"DOMAIN ext:", "DOMAIN", "ext:", nullptr},
          RuleRow{"domain string example.com,ext:", "domain", "ext:", "example.com"},
          RuleRow{"domain string geosite:private,ext-domain:", "domain", "ext-domain:", "geosite:private"},
          RuleRow{"ip ext-ip:", "ip", "ext-ip:", nullptr},
          RuleRow{"ip string 10.0.0.0/8,ext-ip:", "ip", "ext-ip:", "10.0.0.0/8"},
          RuleRow{"Ip string 192.0.2.1,ext:", "Ip", "ext:", "192.0.2.1"},
          RuleRow{"source ext-ip:", "source", "ext-ip:", nullptr},
          RuleRow{"source string 192.0.2.1,ext:", "source", "ext:", "192.0.2.1"}}) {
        next();
        const QString list = fileList(row.prefix, dir + "/list.dat");
        const QString text = row.before ? QStringLiteral("%1,%2").arg(QLatin1String(row.before), list) : list;
        const QJsonValue value = row.before ? QJsonValue(text) : QJsonValue(QJsonArray{text});
        // The warning is expected to quote the entire string, including the harmless part ahead of
        // the comma.
        QTest::addRow("routing %s", row.name)
            << dir << routing(rule(row.member, value)) << QStringList{dir + "/list.dat"} << QStringList()
            << ruleWarning("rules", text);
    }
    next();
    QTest::newRow("routing settings rules ext-domain: (v2ray era)")
        << dir
        << QJsonObject{{"routing",
                        QJsonObject{{"settings",
                                     QJsonObject{{"rules", QJsonArray{rule(
                                                               "domain", QJsonArray{fileList("ext-domain:",
                                                                                             dir + "/list.dat")})}}}}}}}
        << QStringList{dir + "/list.dat"} << QStringList()
        << QStringList{QStringLiteral("routing settings \"rules\" entry naming a file: \"%1\"")
                           .arg(fileList("ext-domain:", dir + "/list.dat"))};
    const auto nameServer = [](const char *member, const QString &text) {
        return QJsonObject{
            {"dns",
             QJsonObject{{"servers", QJsonArray{QJsonObject{{"address", "127.0.0.1"}, {member, QJsonArray{text}}},
                                                "localhost"}}}}};
    };
    // Pairs each member with a different prefix, and takes "expectIps" and "expectIPs" as two
    // spellings of the address list.
    for (const auto &[member, prefix] :
         {std::pair{"domains", "ext-domain:"}, std::pair{"expectIps", "ext-ip:"}, std::pair{"expectIPs", "ext:"}}) {
        next();
        const QString text = fileList(prefix, dir + "/list.dat");
        QTest::addRow("dns servers %s %s", member, prefix)
            << dir << nameServer(member, text) << QStringList{dir + "/list.dat"} << QStringList()
            << QStringList{QStringLiteral("DNS \"servers\" entry naming a file: \"%1\"").arg(text)};
    }
    // Spellings this core leaves alone, which others read: the filter takes
    // them all the same.
    next();
    // Only the two names that refer to a file are expected in the warning. The third,
    // "domain:kept.example", is an ordinary one that stands among them.
    QTest::newRow("DNS hosts Ext-Domain: and a comma-joined name")
        << dir
        << QJsonObject{{"dns",
                        QJsonObject{
                            {"hosts", QJsonObject{{fileList("Ext-Domain:", dir + "/list.dat"), "127.0.0.1"},
                                                  {"example.com," + fileList("EXT:", dir + "/list.dat"), "127.0.0.1"},
                                                  {"domain:kept.example", "127.0.0.1"}}}}}}
        << QStringList{dir + "/list.dat"} << QStringList()
        << QStringList{QStringLiteral("DNS \"hosts\" entry naming a file: \"%1\"")
                           .arg(fileList("Ext-Domain:", dir + "/list.dat")),
                       QStringLiteral("DNS \"hosts\" entry naming a file: \"example.com,%1\"")
                           .arg(fileList("EXT:", dir + "/list.dat"))};

    // Files named in stream settings nested in stream settings, and the key
    // log of REALITY: read by cores that know them (this one ignores them).
    const auto nestedOutbound = [&](const QJsonObject &stream) {
        const QJsonObject unused{{"protocol", "blackhole"}, {"tag", "unused"}, {"streamSettings", stream}};
        return QJsonObject{{"outbounds", QJsonArray{direct, unused}}};
    };
    next();
    // Used twice in the row below, once directly and once under "extra" with a capital D. Its
    // REALITY block has a key log path of its own, so the warning can be matched to the nested
    // settings and not just to the outer ones.
    const QJsonObject download{
        {"network", "tcp"},
        {"security", "tls"},
        {"tlsSettings", QJsonObject{{"masterKeyLog", dir + "/download-keys.log"},
                                    {"certificates", QJsonArray{QJsonObject{{"certificateFile", dir + "/cert.crt"},
                                                                            {"keyFile", dir + "/cert.key"}}}}}},
        {"realitySettings", QJsonObject{{"masterKeyLog", dir + "/reality-download-keys.log"}}}};
    // The key logs are in neither the "files" nor the "sockets" list. They are covered by the rule
    // that neither the sent config nor any traced call may name the row's folder.
    QTest::newRow("REALITY key log, xhttp downloadSettings and extra.downloadSettings")
        << dir
        << nestedOutbound(
               QJsonObject{{"network", "tcp"},
                           {"realitySettings", QJsonObject{{"MasterKeyLog", dir + "/reality-keys.log"}}},
                           {"xhttpSettings", QJsonObject{{"downloadSettings", download},
                                                         {"extra", QJsonObject{{"DownloadSettings", download}}}}}})
        << QStringList{dir + "/cert.crt", dir + "/cert.key"} << QStringList()
        << QStringList{QStringLiteral("TLS key log \"MasterKeyLog\": \"%1/reality-keys.log\"").arg(dir),
                       QStringLiteral("TLS key log \"masterKeyLog\": \"%1/download-keys.log\"").arg(dir),
                       QStringLiteral("TLS key log \"masterKeyLog\": \"%1/reality-download-keys.log\"").arg(dir),
                       QStringLiteral("certificate file \"certificateFile\": \"%1/cert.crt\"").arg(dir),
                       QStringLiteral("certificate file \"keyFile\": \"%1/cert.key\"").arg(dir)};
    next();
    QTest::newRow("downloadSettings over a local socket")
        << dir
        << socketOutbound(
               "streamSettings",
               QJsonObject{{"network", "tcp"},
                           {"xhttpSettings", QJsonObject{{"extra", QJsonObject{{"downloadSettings",
                                                                                ds("domainsocket", dir + "/out")}}}}}})
        << QStringList() << QStringList{dir + "/out"} << QStringList{"freedom outbound \"local\" over a local socket"};

    // Members only newer cores read, which the client does not know: a
    // rule that posts each matching connection to a local socket, assets
    // downloaded over files of the assets folder and the environment the
    // assets folder is read from, file lists in the inbound's sniffing and in
    // outbound settings, a TLS block under another name, and a server on a
    // local socket. (This core ignores them; the warning names each.)
    next();
    // The warning counts rules from 1, so the only entry of this array, at index 0, is called
    // "routing rule 1".
    QTest::newRow("routing rule webhook to a local socket")
        << dir
        << QJsonObject{{"routing",
                        QJsonObject{{"rules", QJsonArray{QJsonObject{{"type", "field"},
                                                                     {"domain", QJsonArray{"full:example.invalid"}},
                                                                     {"outboundTag", "direct"},
                                                                     {"webhook", QJsonObject{{"url", dir + "/hook.sock"},
                                                                                             {"deduplication", 5}}}}}}}}}
        << QStringList() << QStringList{dir + "/hook.sock"}
        << QStringList{"routing rule member \"webhook\" in routing rule 1"};
    next();
    // The two environment values are the row's folder itself, without a file name, and still fall
    // under the check that the folder is never named.
    QTest::newRow("geodata and env")
        << dir
        << QJsonObject{{"geodata", QJsonObject{{"assets", QJsonArray{QJsonObject{{"url", "http://127.0.0.1:9/geo.dat"},
                                                                                {"file", dir + "/geo.dat"}}}}}},
                       {"env", QJsonObject{{"V2RAY_LOCATION_ASSET", dir}, {"XRAY_LOCATION_ASSET", dir}}}}
        << QStringList{dir + "/geo.dat"} << QStringList() << QStringList{"\"geodata\"", "\"env\""};
    next();
    QTest::newRow("sniffing domainsExcluded and ipsExcluded ext:")
        << dir
        << inboundWith("sniffing", QJsonObject{{"enabled", true},
                                               {"destOverride", QJsonArray{"http", "tls"}},
                                               {"domainsExcluded", QJsonArray{ext(dir + "/geo.dat")}},
                                               {"ipsExcluded", QJsonArray{ext(dir + "/ip.dat")}}})
        << QStringList{dir + "/geo.dat", dir + "/ip.dat"} << QStringList()
        << QStringList{QStringLiteral("inbound sniffing \"domainsExcluded\" entry naming a file: \"%1\"")
                           .arg(ext(dir + "/geo.dat")),
                       QStringLiteral("inbound sniffing \"ipsExcluded\" entry naming a file: \"%1\"")
                           .arg(ext(dir + "/ip.dat"))};
    next();
    {
        // Takes the place of the plain "direct" outbound and comes first, so the page has to pass
        // through it after filtering. "ipsBlocked" is expected to go as a whole member, while for
        // "finalRules" the warning names the single entry.
        const QJsonObject blocking{
            {"protocol", "freedom"},
            {"tag", "direct"},
            {"settings",
             QJsonObject{{"ipsBlocked", QJsonArray{ext(dir + "/ip.dat")}},
                         {"finalRules", QJsonArray{QJsonObject{{"action", "block"},
                                                               {"ip", QJsonArray{ext(dir + "/ip.dat")}}}}}}}};
        const QJsonObject dnsOut{
            {"protocol", "dns"},
            {"tag", "dns-out"},
            {"settings", QJsonObject{{"rules", QJsonArray{QJsonObject{{"action", "reject"},
                                                                      {"domain", QJsonArray{ext(dir + "/geo.dat")}}}}}}}};
        QTest::newRow("freedom ipsBlocked and finalRules, dns outbound rules")
            << dir << QJsonObject{{"outbounds", QJsonArray{blocking, dnsOut}}}
            << QStringList{dir + "/ip.dat", dir + "/geo.dat"} << QStringList()
            << QStringList{"freedom settings member \"ipsBlocked\" in freedom outbound \"direct\"",
                           QStringLiteral("freedom settings \"finalRules\" entry naming a file: \"%1\" in freedom "
                                          "outbound \"direct\"")
                               .arg(ext(dir + "/ip.dat")),
                           QStringLiteral("dns settings \"rules\" entry naming a file: \"%1\" in dns outbound "
                                          "\"dns-out\"")
                               .arg(ext(dir + "/geo.dat"))};
    }
    next();
    {
        const QJsonObject unused{
            {"protocol", "blackhole"},
            {"tag", "unused"},
            {"streamSettings",
             QJsonObject{{"security", "tls"},
                         {"tlsConfig", QJsonObject{{"certificates", QJsonArray{QJsonObject{
                                                                        {"certificateFile", dir + "/cert.crt"},
                                                                        {"keyFile", dir + "/cert.key"}}}},
                                                   {"masterKeyLog", dir + "/keys.log"}}}}}};
        // The server address is a file path, not a host name or IP address, which the warning
        // calls an address of an unknown kind.
        const QJsonObject toSocket{
            {"protocol", "vless"},
            {"tag", "to-socket"},
            {"settings",
             QJsonObject{{"vnext", QJsonArray{QJsonObject{
                                       {"address", dir + "/server.sock"},
                                       {"port", 0},
                                       {"users", QJsonArray{QJsonObject{{"id", kUuid}, {"encryption", "none"}}}}}}}}}};
        // "keys.log" is an ordinary file, but it belongs in the "sockets" list because that list
        // holds the paths that must not exist afterwards.
        QTest::newRow("TLS block under another name, server on a local socket")
            << dir << QJsonObject{{"outbounds", QJsonArray{direct, unused, toSocket}}}
            << QStringList{dir + "/cert.crt", dir + "/cert.key"} << QStringList{dir + "/keys.log", dir + "/server.sock"}
            << QStringList{"stream settings member \"tlsConfig\" in blackhole outbound \"unused\"",
                           QStringLiteral("vless outbound \"to-socket\" with an address of an unknown kind: \"%1\"")
                               .arg(dir + "/server.sock")};
    }
}

// Checks one row at three points: the import's warning, the text the driver sends, and the core's
// traced system calls. The trace also catches a file that was merely opened and read, which
// looking at the folder afterwards could not show.
void TestXrayProtocolPeer::namedFilesAndSocketsReachNothing()
{
    QFETCH(QString, folder);
    QFETCH(QJsonObject, members);
    QFETCH(QStringList, files);
    QFETCH(QStringList, sockets);
    QFETCH(QStringList, warned);
    // These needs are particular to this test, so they skip its rows here and leave the other
    // tests running. Both checks come before anything is created.
    if (const QString reason = NetnsPair::unavailableReason(); !reason.isEmpty())
        QSKIP(qPrintable(reason));
    if (const QString reason = SyscallTrace::unavailableReason(); !reason.isEmpty())
        QSKIP(qPrintable(reason));

    QJsonObject clientConfig{
        {"log", QJsonObject{{"loglevel", "warning"}}},
        {"inbounds", QJsonArray{QJsonObject{{"listen", "127.0.0.1"}, {"port", 10808}, {"protocol", "socks"}}}},
        {"outbounds", QJsonArray{QJsonObject{{"protocol", "freedom"}, {"tag", "direct"}}}},
    };
    // When a row brings its own listeners or outbounds, the plain ones are removed first, whatever
    // the letter case of the row's name. Other members are simply added.
    for (auto it = members.constBegin(); it != members.constEnd(); ++it) {
        for (const char *replaced : {"inbounds", "outbounds"}) {
            if (it.key().compare(QLatin1String(replaced), Qt::CaseInsensitive) == 0)
                clientConfig.remove(QLatin1String(replaced));
        }
        clientConfig.insert(it.key(), it.value());
    }
    const QString text = QString::fromUtf8(QJsonDocument(clientConfig).toJson(QJsonDocument::Compact));

    // The import names what it took out.
    ShareLinks::XrayFilterResult dropped;
    const QJsonObject imported =
        NativeConfigParsers::extractXrayConfig(text, tessaro::ConfigType::Xray, "named", &dropped);
    QVERIFY(!imported.isEmpty());
    const QString warning = NativeConfigParsers::xrayWarningText(dropped.removed);
    for (const QString &part : std::as_const(warned))
        QVERIFY2(warning.contains(part.toHtmlEscaped()), qPrintable(part + "\n--- warning:\n" + warning));

    // The files the config names, as they are before the core starts.
    QVERIFY(QDir().mkpath(folder));
    const auto removeFolder = qScopeGuard([&folder] { QDir(folder).removeRecursively(); });
    // Maps each path to the exact bytes written, for comparison once the core has ended.
    QMap<QString, QByteArray> before;
    for (const QString &path : std::as_const(files)) {
        // Known filler for the files that are not certificates. Any truncation or rewrite changes
        // it, and the content need not be valid, as the core must not open the file.
        QByteArray bytes = "seventeen bytes!\n";
        // A core that did read these would find a matching certificate and key and start normally.
        // The row then fails on the traced call itself and not on some unrelated start error.
        if (path.endsWith(".crt") || path.endsWith(".key")) {
            QFile source(m_dir + (path.endsWith(".crt") ? "/localhost.crt" : "/localhost.key"));
            QVERIFY(source.open(QIODevice::ReadOnly));
            bytes = source.readAll();
        }
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        QCOMPARE(file.write(bytes), bytes.size());
        file.close();
        before.insert(path, bytes);
    }

    // The core in a network namespace of its own, with everything the test
    // starts (the stand-in, curl) and the page it fetches; the core's calls
    // traced.
    NetnsPair namespaces;
    QString error;
    QVERIFY2(namespaces.setUp(&error), qPrintable(error));
    // Processes started while this object lives inherit the namespace. Declared after namespaces,
    // it is destroyed first, so the thread leaves before the namespaces are taken down.
    NetnsScope inside(namespaces.clientNamespace());
    QVERIFY2(inside.isEntered(), qPrintable(inside.error()));
    LocalHttpServer http;
    http.setResponse({200, "text/plain", kPageBody});
    QVERIFY(http.start());
    SyscallTrace trace(scratchDir() + QStringLiteral("/trace"), QStringLiteral("xray"));
    QVERIFY(trace.write(QStandardPaths::findExecutable(QStringLiteral("v2ray"))));

    {
        ServiceStandIn standin(scratchDir() + QStringLiteral("/standin-named"));
        standin.setProgram(3, kTun2Socks);
        standin.config().insert(QStringLiteral("xrayCore"), trace.executable());
        QVERIFY2(standin.start(), standin.errorOutput().constData());

        // A config stored as it came (by an earlier version) is put right
        // when it starts.
        const QJsonObject configuration{
            {"protocol", "xray"},          {"xray_config_data", QJsonObject{{"config", text}}},
            {"hostName", "127.0.0.1"},     {"dns1", "1.1.1.1"},
            {"dns2", "1.0.0.1"},           {"splitTunnelType", 0},
            {"killSwitchOption", "false"},
        };
        auto driver = std::make_unique<XrayProtocol>(configuration);
        // Attached before start(), so an error reported during the start is not missed.
        QSignalSpy errors(driver.get(), &VpnProtocol::protocolError);
        QCOMPARE(driver->start(), ec::NoError);
        // Ends on an error as well as on a connection, so a failing row does not use up the full
        // 20 seconds. The result is kept and checked only at the end, because the traced calls may
        // explain why the core did not come up.
        const bool connected =
            waitFor([&] { return driver->isConnected() || !errors.isEmpty(); }, kWaitMs) && driver->isConnected();
        QByteArray body;
        // What the core got names nothing in the folder, also what this
        // core would ignore.
        const QList<QJsonObject> starts = standin.calls(QStringLiteral("xrayStart"));
        const QString sent =
            starts.isEmpty() ? QString() : starts.first().value(QLatin1String("args")).toArray().at(0).toString();
        QVERIFY2(!sent.isEmpty(), standin.errorOutput().constData());
        // Stricter than the trace: even a member this core would ignore must not carry the
        // folder's path.
        QVERIFY2(!sent.contains(folder), qPrintable(sent));
        if (connected) {
            // Traffic through the core, which an outbound over a local
            // socket would take.
            const QJsonObject inbound =
                QJsonDocument::fromJson(sent.toUtf8()).object().value("inbounds").toArray().at(0).toObject();
            const int socksPort = inbound.value("port").toInt();
            const QJsonObject account =
                inbound.value("settings").toObject().value("accounts").toArray().at(0).toObject();
            // If the port never opens, the body stays empty and the last comparison of this test
            // fails.
            if (waitFor([&] { return loopbackPortAccepts(socksPort); }, kWaitMs)) {
                body = runCurl({"-sS", "--max-time", "20", "--socks5-hostname",
                                QStringLiteral("127.0.0.1:%1").arg(socksPort), "--proxy-user",
                                account.value("user").toString() + ":" + account.value("pass").toString(),
                                http.url(QStringLiteral("/named")).toString()});
            }
        }
        driver->stop();
        driver.reset();
        // The stand-in ends the core when it ends itself: the trace is whole.
        QVERIFY(standin.stop());

        // A trace without any calls would let the next check pass for the wrong reason.
        QVERIFY2(trace.hasCalls(), "the core did not run");
        const QStringList calls = trace.callsNaming(folder);
        QVERIFY2(calls.isEmpty(), qPrintable(calls.join(QLatin1Char('\n'))));
        // Opening fails if the core deleted the file, and the comparison fails if it wrote to it.
        for (auto it = before.constBegin(); it != before.constEnd(); ++it) {
            QFile file(it.key());
            QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(it.key()));
            QVERIFY2(file.readAll() == it.value(), qPrintable(it.key()));
        }
        for (const QString &path : std::as_const(sockets))
            QVERIFY2(!QFileInfo::exists(path), qPrintable(path));
        // Checked after the trace and the files, so that a core which failed because it touched
        // the folder is reported by the offending call first.
        QVERIFY2(connected, standin.errorOutput().constData());
        QCOMPARE(body, kPageBody);
    }
}

void TestXrayProtocolPeer::reroutedConfigDoesNotStart()
{
    // A config stored by an earlier version whose only proxy chain runs
    // through a SOCKS proxy on this computer: without it the traffic would
    // go to the server directly. The driver refuses to start the core.
    const QJsonObject clientConfig{
        {"inbounds", QJsonArray{QJsonObject{{"listen", "127.0.0.1"}, {"port", 10808}, {"protocol", "socks"}}}},
        {"outbounds",
         QJsonArray{QJsonObject{{"protocol", "vless"},
                                {"tag", "proxy"},
                                {"proxySettings", QJsonObject{{"tag", "corp"}}},
                                {"settings", QJsonObject{{"address", "203.0.113.31"}, {"port", 443}, {"id", kUuid}}}},
                    QJsonObject{{"protocol", "socks"},
                                {"tag", "corp"},
                                {"settings", QJsonObject{{"address", "127.0.0.1"}, {"port", 1080}}}}}},
    };
    const QJsonObject configuration{
        {"protocol", "xray"},
        {"xray_config_data",
         QJsonObject{{"config", QString::fromUtf8(QJsonDocument(clientConfig).toJson(QJsonDocument::Compact))}}},
        {"hostName", "203.0.113.31"},
        {"dns1", "1.1.1.1"},
        {"dns2", "1.0.0.1"},
        {"splitTunnelType", 0},
        {"killSwitchOption", "false"},
    };
    ServiceStandIn standin(scratchDir() + QStringLiteral("/standin-rerouted"));
    standin.setProgram(3, kTun2Socks);
    standin.config().insert(QStringLiteral("xrayCore"), QStandardPaths::findExecutable(QStringLiteral("v2ray")));
    QVERIFY2(standin.start(), standin.errorOutput().constData());
    auto driver = std::make_unique<XrayProtocol>(configuration);
    // The refusal is the return value of start() itself, so there is nothing to wait for.
    QCOMPARE(driver->start(), ec::XrayConfigConflictError);
    driver.reset();
    // The error code alone would not show that the core was left alone; the empty call record
    // does.
    QVERIFY(standin.calls(QStringLiteral("xrayStart")).isEmpty());
}

// Creates a QCoreApplication, so the test runs without a display. The moc file is included below
// because a class with Q_OBJECT is defined in this source file and not in a header.
QTEST_GUILESS_MAIN(TestXrayProtocolPeer)
#include "tst_xrayprotocolpeer.moc"
