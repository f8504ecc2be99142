// A user's journey with keys from a provider: on the first start a vpn://
// key, then an Xray share link ("vless://") are pasted on the key page and
// become servers of the list; each connects through a real v2ray server
// (Debian's package) that speaks VLESS over TLS on this computer.
// The service stand-in runs the client's own v2ray core with the
// configuration the driver sends, and the tun2socks stand-in carries TCP
// connections through the SOCKS proxy the driver gave it, as the real bridge
// carries the device's traffic. Traffic is a page of a local web server
// fetched through that bridge, so it passes the bridge and both cores.

#include "core/catalogue/containerprops.h"
#include "core/controllers/serverscontroller.h"
#include "tests/support/localhttpserver.h"
#include "tests/support/testenv.h"
#include "tests/support/v2rayprocess.h"
#include "tests/ui/journeys/journeykit.h"
#include "tests/ui/support/qmlframekit.h"
#include "transfer/export/exportcontroller.h"
#include "ui/corecontroller.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QQuickItem>
#include <QStandardPaths>
#include <QtTest/QTest>

#include <memory>
#include <set>

#include <csignal>

using tessaro::test::LocalHttpServer;
using tessaro::test::V2rayProcess;
using tessaro::uitest::JourneyKit;
using tessaro::uitest::ShownTexts;
using tessaro::uitest::QmlMessageCollector;

namespace {

constexpr int kConnectWaitMs = 30000;
constexpr int kCurlWaitMs = 40000;
const QByteArray kPageBody = "page served behind the Xray peer";
const QString kUuid = QStringLiteral("4b0e8a52-7c1d-4f3e-9a26-5d8c1e7f0b93");
const QString kLinkName = QStringLiteral("Xray peer");
const QString kKeyName = QStringLiteral("Office");

// A provider's vpn:// key for an Xray server: its client configuration as
// the provider wrote it (with the older SOCKS inbound on the tunnel's
// address), for VLESS over TLS to the port.
QString xrayKey(int port)
{
    const QJsonObject user{{"id", kUuid}, {"encryption", "none"}};
    const QJsonObject client{
        {"log", QJsonObject{{"loglevel", "warning"}}},
        {"inbounds", QJsonArray{QJsonObject{{"listen", "10.33.0.2"},
                                            {"port", 10808},
                                            {"protocol", "socks"},
                                            {"settings", QJsonObject{{"udp", true}}}}}},
        {"outbounds",
         QJsonArray{QJsonObject{
             {"protocol", "vless"},
             {"settings", QJsonObject{{"vnext", QJsonArray{QJsonObject{
                                                    {"address", "127.0.0.1"}, {"port", port}, {"users", QJsonArray{user}}}}}}},
             {"streamSettings", QJsonObject{{"network", "tcp"},
                                            {"security", "tls"},
                                            {"tlsSettings", QJsonObject{{"serverName", "127.0.0.1"}}}}}}}},
    };
    const QJsonObject xray{{"last_config", QString::fromUtf8(QJsonDocument(client).toJson(QJsonDocument::Compact))},
                           {"isThirdPartyConfig", true}};
    const QJsonObject server{
        {"hostName", "127.0.0.1"},
        {"description", kKeyName},
        {"defaultContainer", "tessaro-xray"},
        {"containers", QJsonArray{QJsonObject{{"container", "tessaro-xray"}, {"xray", xray}}}},
    };
    return ExportController::makeVpnKey(QJsonDocument(server).toJson(QJsonDocument::Compact));
}

// The processes whose parent is pid.
std::set<qint64> childProcesses(qint64 pid)
{
    std::set<qint64> children;
    const QStringList entries = QDir(QStringLiteral("/proc")).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString &entry : entries) {
        bool number = false;
        const qint64 candidate = entry.toLongLong(&number);
        if (!number)
            continue;
        QFile stat(QStringLiteral("/proc/%1/stat").arg(entry));
        if (!stat.open(QIODevice::ReadOnly))
            continue;
        // "pid (name) state ppid ...": the name may hold spaces and brackets.
        const QByteArray line = stat.readAll();
        const QList<QByteArray> fields = line.mid(line.lastIndexOf(')') + 2).split(' ');
        if (fields.size() > 1 && fields.at(1).toLongLong() == pid)
            children.insert(candidate);
    }
    return children;
}

// The child of pid whose command line holds the text, or 0.
qint64 childRunning(qint64 pid, const QByteArray &text)
{
    for (const qint64 child : childProcesses(pid)) {
        QFile commandLine(QStringLiteral("/proc/%1/cmdline").arg(child));
        if (commandLine.open(QIODevice::ReadOnly) && commandLine.readAll().contains(text))
            return child;
    }
    return 0;
}

} // namespace

class tst_JourneysXray : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void importKeyAndShareLink();
    void connectThroughXray_data();
    void connectThroughXray();
    void bridgeEndsWhileConnected();

private:
    // "+" (or the first start's start button), the key page, the key pasted,
    // the config page's connect: home with the new server.
    void addByKey(const QString &key, bool firstStart);
    // Opens the list of servers and picks the one of that name.
    void pickServer(const QString &name);
    // Clicks Connect and waits for Connected; the texts the button showed.
    QStringList connectAndWait();
    // Fetches the page through the bridge; what curl printed.
    QByteArray fetchThroughBridge(const QString &path);
    void noQmlWarnings();

    std::unique_ptr<QmlMessageCollector> m_messages;
    QString m_dir;
    LocalHttpServer m_http;
    std::unique_ptr<V2rayProcess> m_peer;
    QString m_key;
    QString m_link;
    int m_bridgePort = 0;
    std::unique_ptr<JourneyKit> m_kit;
};

void tst_JourneysXray::initTestCase()
{
    QVERIFY2(V2rayProcess::unavailableReason().isEmpty(), qPrintable(V2rayProcess::unavailableReason()));
    QVERIFY2(!QStandardPaths::findExecutable(QStringLiteral("curl")).isEmpty(),
             "curl is not installed (scripts/install-deps.sh installs it)");
    m_messages = std::make_unique<QmlMessageCollector>();
    m_dir = tessaro::test::scratchDir() + QStringLiteral("/xray-peer");
    QVERIFY(QDir().mkpath(m_dir));
    QSslCertificate certificate;
    QSslKey key;
    QVERIFY(tessaro::test::makeSelfSignedCertificate(m_dir, &certificate, &key));
    // Both cores trust the peer's throwaway certificate; the service
    // stand-in passes this on to the client's core.
    qputenv("SSL_CERT_FILE", (m_dir + QStringLiteral("/localhost.crt")).toUtf8());
    qputenv("TUN2SOCKS_STANDIN_MODE", "stack");
    m_http.setResponse({200, "text/plain", kPageBody});
    QVERIFY(m_http.start());
    // The bridge carries connections to its port on to the web server.
    m_bridgePort = tessaro::test::freeLoopbackPort();
    QVERIFY(m_bridgePort > 0);
    qputenv("TUN2SOCKS_STANDIN_FORWARD",
            QStringLiteral("%1=127.0.0.1:%2").arg(m_bridgePort).arg(m_http.url().port()).toUtf8());

    // The provider's server: VLESS over TCP with TLS.
    const int port = tessaro::test::freeLoopbackPort();
    QVERIFY(port > 0);
    const QJsonObject tls{{"certificates", QJsonArray{QJsonObject{{"certificateFile", m_dir + "/localhost.crt"},
                                                                  {"keyFile", m_dir + "/localhost.key"}}}}};
    const QJsonObject peerConfig{
        {"log", QJsonObject{{"loglevel", "warning"}}},
        {"inbounds", QJsonArray{QJsonObject{
                         {"listen", "127.0.0.1"},
                         {"port", port},
                         {"protocol", "vless"},
                         {"settings", QJsonObject{{"clients", QJsonArray{QJsonObject{{"id", kUuid}}}},
                                                  {"decryption", "none"}}},
                         {"streamSettings", QJsonObject{{"network", "tcp"}, {"security", "tls"}, {"tlsSettings", tls}}}}}},
        {"outbounds", QJsonArray{QJsonObject{{"protocol", "freedom"}}}},
    };
    m_peer = std::make_unique<V2rayProcess>();
    QVERIFY2(m_peer->start(QStringLiteral("xray-peer"), peerConfig, port), m_peer->output().constData());
    // The key and the link as the provider hands them out.
    m_key = xrayKey(port);
    m_link = QStringLiteral("vless://%1@127.0.0.1:%2?encryption=none&security=tls&sni=127.0.0.1&type=tcp#Xray%20peer")
                 .arg(kUuid)
                 .arg(port);

    m_kit = std::make_unique<JourneyKit>();
    QString error;
    QVERIFY2(m_kit->start(&error), qPrintable(error));
    QVERIFY2(m_kit->useXrayCore(&error), qPrintable(error));
}

void tst_JourneysXray::cleanupTestCase()
{
    m_kit.reset();
    m_peer.reset();
    if (!m_dir.isEmpty())
        QDir(m_dir).removeRecursively();
    m_messages.reset();
}

void tst_JourneysXray::noQmlWarnings()
{
    const QString warnings = m_messages->qmlWarnings();
    QVERIFY2(warnings.isEmpty(), qPrintable(warnings));
}

void tst_JourneysXray::addByKey(const QString &key, bool firstStart)
{
    JourneyKit &kit = *m_kit;
    if (firstStart) {
        QVERIFY2(kit.user().waitForPage(QStringLiteral("PageSetupWizardStart")), qPrintable(kit.user().lastError()));
        QVERIFY2(kit.user().click(QStringLiteral("startButton")), qPrintable(kit.user().lastError()));
    } else {
        // Once the last import's message over the tab bar has gone.
        QTRY_VERIFY_WITH_TIMEOUT(kit.user().notification().isEmpty(), 10000);
        QVERIFY2(kit.user().click(QStringLiteral("plusTabButton")), qPrintable(kit.user().lastError()));
    }
    QVERIFY2(kit.user().waitForPage(QStringLiteral("PageSetupWizardConfigSource")), qPrintable(kit.user().lastError()));
    QVERIFY2(kit.user().click(QStringLiteral("connectionKeyButton")), qPrintable(kit.user().lastError()));
    QVERIFY2(kit.user().waitForPage(QStringLiteral("PageSetupWizardTextKey")), qPrintable(kit.user().lastError()));
    QVERIFY2(kit.user().pasteInto(QStringLiteral("textKeyField"), key), qPrintable(kit.user().lastError()));
    QVERIFY2(kit.user().click(QStringLiteral("textKeyContinueButton")), qPrintable(kit.user().lastError()));
    QVERIFY2(kit.user().waitForPage(QStringLiteral("PageSetupWizardViewConfig")), qPrintable(kit.user().lastError()));
    QVERIFY2(kit.user().click(QStringLiteral("viewConfigConnectButton")), qPrintable(kit.user().lastError()));
    QVERIFY2(kit.user().waitForPage(QStringLiteral("PageHome")), qPrintable(kit.user().lastError()));
}

void tst_JourneysXray::importKeyAndShareLink()
{
    JourneyKit &kit = *m_kit;
    ServersController *servers = kit.app().core()->serversController();

    // The vpn:// key on the first start: home shows its server.
    addByKey(m_key, true);
    if (QTest::currentTestFailed())
        return;
    QTRY_COMPARE(servers->getServersCount(), 1);
    QTRY_COMPARE(kit.user().textOf(QStringLiteral("defaultServerButton")), kKeyName);
    QCOMPARE(servers->getDefaultContainer(servers->getDefaultServerId()), tessaro::DockerContainer::Xray);

    // The share link later through "+": its server is the chosen one now,
    // under the link's name.
    addByKey(m_link, false);
    if (QTest::currentTestFailed())
        return;
    QTRY_COMPARE(servers->getServersCount(), 2);
    QTRY_COMPARE(kit.user().textOf(QStringLiteral("defaultServerButton")), kLinkName);
    const QString serverId = servers->getDefaultServerId();
    QCOMPARE(servers->getDefaultContainer(serverId), tessaro::DockerContainer::Xray);
    QCOMPARE(servers->getServerName(serverId), kLinkName);
    QVERIFY(!kit.app().find(QStringLiteral("errorPopup"))->property("opened").toBool());
    noQmlWarnings();
}

QByteArray tst_JourneysXray::fetchThroughBridge(const QString &path)
{
    QProcess curl;
    curl.setProcessChannelMode(QProcess::MergedChannels);
    curl.start(QStringLiteral("curl"), {QStringLiteral("-sS"), QStringLiteral("--max-time"),
                                        QString::number(kCurlWaitMs / 2000),
                                        QStringLiteral("http://127.0.0.1:%1%2").arg(m_bridgePort).arg(path)});
    if (!curl.waitForStarted(10000))
        return "curl did not start";
    // The local web server answers from this thread's events meanwhile.
    tessaro::test::waitFor([&] { return curl.state() == QProcess::NotRunning; }, kCurlWaitMs);
    return curl.readAll();
}

void tst_JourneysXray::connectThroughXray_data()
{
    QTest::addColumn<QString>("server");
    QTest::newRow("share link") << kLinkName;
    QTest::newRow("vpn:// key") << kKeyName;
}

void tst_JourneysXray::connectThroughXray()
{
    QFETCH(QString, server);
    JourneyKit &kit = *m_kit;
    pickServer(server);
    if (QTest::currentTestFailed())
        return;
    const std::set<qint64> before = childProcesses(kit.service().pid());
    const qsizetype stops = kit.service().calls(QStringLiteral("xrayStop")).size();

    // Connect: the button goes through its texts to Connected.
    const QStringList texts = connectAndWait();
    if (QTest::currentTestFailed())
        return;
    QCOMPARE(texts.first(), QStringLiteral("Preparing..."));
    QVERIFY2(texts.contains(QStringLiteral("Connecting...")), qPrintable(texts.join(QLatin1Char('|'))));
    QVERIFY(!kit.app().find(QStringLiteral("errorPopup"))->property("opened").toBool());

    // A page comes through the bridge and the cores.
    const QByteArray body = fetchThroughBridge(QStringLiteral("/through-xray"));
    QVERIFY2(body == kPageBody, (body + "\n--- peer:\n" + m_peer->output()).constData());
    QCOMPARE(m_http.requests().last().path, QByteArray("/through-xray"));

    // Disconnect: back to Connect, the core and the bridge ended: nothing
    // comes through any more.
    ShownTexts shown(kit.app().item(QStringLiteral("connectButton")));
    QVERIFY2(kit.user().click(QStringLiteral("connectButton")), qPrintable(kit.user().lastError()));
    QTRY_COMPARE_WITH_TIMEOUT(kit.user().textOf(QStringLiteral("connectButton")), QStringLiteral("Connect"), kConnectWaitMs);
    QCOMPARE(shown.texts.first(), QStringLiteral("Disconnecting..."));
    QVERIFY(kit.service().waitForCalls(QStringLiteral("xrayStop"), int(stops) + 1));
    QTRY_VERIFY_WITH_TIMEOUT(childProcesses(kit.service().pid()) == before, kConnectWaitMs);
    const int requests = int(m_http.requests().size());
    QVERIFY(fetchThroughBridge(QStringLiteral("/after-disconnect")) != kPageBody);
    QCOMPARE(int(m_http.requests().size()), requests);
    noQmlWarnings();
}

void tst_JourneysXray::pickServer(const QString &name)
{
    JourneyKit &kit = *m_kit;
    QVERIFY2(kit.user().waitForPage(QStringLiteral("PageHome")), qPrintable(kit.user().lastError()));
    // Picking the chosen server again only closes the list.
    QVERIFY2(kit.user().click(QStringLiteral("defaultServerButton")), qPrintable(kit.user().lastError()));
    QObject *drawer = kit.app().find(QStringLiteral("serversDrawer"));
    QVERIFY(drawer);
    QTRY_VERIFY(drawer->property("opened").toBool());
    const QString row = kit.user().rowShowing(QStringLiteral("serverItem"), name);
    QVERIFY2(!row.isEmpty(), qPrintable(name));
    QVERIFY2(kit.user().click(row), qPrintable(kit.user().lastError()));
    QTRY_VERIFY(!drawer->property("visible").toBool());
    QTRY_COMPARE(kit.user().textOf(QStringLiteral("defaultServerButton")), name);
}

QStringList tst_JourneysXray::connectAndWait()
{
    JourneyKit &kit = *m_kit;
    QQuickItem *button = kit.app().item(QStringLiteral("connectButton"));
    if (!button || kit.user().textOf(QStringLiteral("connectButton")) != QLatin1String("Connect")) {
        QTest::qFail("the connect button does not offer Connect", __FILE__, __LINE__);
        return {};
    }
    ShownTexts shown(button);
    if (!kit.user().click(QStringLiteral("connectButton"))) {
        QTest::qFail(qPrintable(kit.user().lastError()), __FILE__, __LINE__);
        return {};
    }
    const bool connected = tessaro::test::waitFor(
        [&] { return kit.user().textOf(QStringLiteral("connectButton")) == QLatin1String("Connected"); }, kConnectWaitMs);
    if (!connected) {
        QTest::qFail(qPrintable(shown.texts.join(QLatin1Char('|')) + QStringLiteral("\n--- service:\n")
                                + QString::fromUtf8(kit.service().errorOutput())),
                     __FILE__, __LINE__);
        return {};
    }
    return shown.texts;
}

void tst_JourneysXray::bridgeEndsWhileConnected()
{
    // The bridge ends under a connection: the user reads the error, the
    // button offers Connect again, the core does not stay behind, and the
    // next Connect works.
    JourneyKit &kit = *m_kit;
    pickServer(kLinkName);
    if (QTest::currentTestFailed())
        return;
    const std::set<qint64> before = childProcesses(kit.service().pid());
    const qsizetype stops = kit.service().calls(QStringLiteral("xrayStop")).size();
    connectAndWait();
    if (QTest::currentTestFailed())
        return;
    const qint64 bridge = childRunning(kit.service().pid(), "socks_forward.py");
    QVERIFY(bridge > 0);
    QCOMPARE(::kill(pid_t(bridge), SIGKILL), 0);

    QTRY_COMPARE_WITH_TIMEOUT(kit.user().textOf(QStringLiteral("connectButton")), QStringLiteral("Connect"), kConnectWaitMs);
    QTRY_VERIFY(kit.user().isOpen(QStringLiteral("errorPopup")));
    // The bridge's end is the error the user reads, with its code.
    const QString shown = kit.user().popupText(QStringLiteral("errorPopup"));
    QVERIFY2(shown.contains(QLatin1String("804")), qPrintable(shown));
    QVERIFY(kit.service().waitForCalls(QStringLiteral("xrayStop"), int(stops) + 1));
    QTRY_VERIFY_WITH_TIMEOUT(childProcesses(kit.service().pid()) == before, kConnectWaitMs);

    QVERIFY2(kit.user().click(QStringLiteral("errorPopupCloseButton")), qPrintable(kit.user().lastError()));
    QTRY_VERIFY(!kit.user().isOpen(QStringLiteral("errorPopup")));
    connectAndWait();
    if (QTest::currentTestFailed())
        return;
    QCOMPARE(fetchThroughBridge(QStringLiteral("/after-reconnect")), kPageBody);
    QVERIFY2(kit.user().click(QStringLiteral("connectButton")), qPrintable(kit.user().lastError()));
    QTRY_COMPARE_WITH_TIMEOUT(kit.user().textOf(QStringLiteral("connectButton")), QStringLiteral("Connect"), kConnectWaitMs);
    QTRY_VERIFY_WITH_TIMEOUT(childProcesses(kit.service().pid()) == before, kConnectWaitMs);
    noQmlWarnings();
}

TESSARO_COMPOSITION_TEST_MAIN(tst_JourneysXray)
#include "tst_journeys_xray.moc"
