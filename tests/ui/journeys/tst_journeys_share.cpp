// The user's journeys of sharing and importing, driven through the real main
// window of the real composition only as a user drives it, with the sshd kit
// as the user's server:
// - a WireGuard connection issued for a new person on the share page and
//   saved through the file dialog as an owner-only file that holds the
//   config shown; that file, as saved, imported on a fresh install through
//   the import pages connects to the server that issued it;
// - a vpn:// key and an Xray share link typed on the key page become a
//   server of the list, shown on the home page;
// - the share page's connection formats follow the chosen server and
//   protocol at once, by mouse or by keys, and the listed native format is
//   the one shared.

#include "core/catalogue/containerprops.h"
#include "core/catalogue/protocolprops.h"
#include "core/configs/apiutils.h"
#include "core/controllers/serverscontroller.h"
#include "core/settings/secureserversrepository.h"
#include "server/install/installcontroller.h"
#include "tests/support/containerwireguard.h"
#include "tests/support/sshserverkit.h"
#include "tests/support/testenv.h"
#include "tests/ui/journeys/journeykit.h"
#include "tests/ui/support/compositionkit.h"
#include "tests/ui/support/qmlframekit.h"
#include "transfer/export/exportcontroller.h"
#include "ui/controllers/exportuicontroller.h"
#include "ui/controllers/installuicontroller.h"
#include "ui/controllers/serversuicontroller.h"
#include "ui/corecontroller.h"

#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QQuickItem>
#include <QQuickWindow>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QSignalSpy>

#include <memory>

using tessaro::ContainerProps;
using tessaro::DockerContainer;
using tessaro::test::SshServerKit;
using tessaro::uitest::CompositionKit;
using tessaro::uitest::JourneyKit;
using tessaro::uitest::QmlMessageCollector;
using tessaro::uitest::WindowUser;

namespace {

constexpr int kSshWaitMs = 60000;
constexpr int kInstallWaitMs = 240000;
constexpr int kConnectWaitMs = 30000;

QString wireGuardKey()
{
    const QJsonObject server{
        {QStringLiteral("hostName"), QStringLiteral("203.0.113.9")},
        {QStringLiteral("description"), QStringLiteral("Office")},
        {QStringLiteral("defaultContainer"), QStringLiteral("tessaro-wireguard")},
        {QStringLiteral("containers"),
         QJsonArray{QJsonObject{
             {QStringLiteral("container"), QStringLiteral("tessaro-wireguard")},
             {QStringLiteral("wireguard"), QJsonObject{{QStringLiteral("port"), QStringLiteral("51820")}}}}}}};
    return ExportController::makeVpnKey(QJsonDocument(server).toJson(QJsonDocument::Compact));
}

} // namespace

class tst_JourneysShare : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void shareSaveImportAndConnect();
    void importKeyAndShareLink_data();
    void importKeyAndShareLink();
    void formatsFollowTheChoice();

private:
    // The own-server setup on the kit with WireGuard, and the container's
    // tunnel started on the kit's stand-in server.
    void installKitWireGuard(SshServerKit &ssh, tessaro::test::ContainerWireGuard &wireGuard);

    std::unique_ptr<QmlMessageCollector> m_messages;
    std::unique_ptr<CompositionKit> m_kit;
    std::unique_ptr<WindowUser> m_user;
};

void tst_JourneysShare::init()
{
    m_messages = std::make_unique<QmlMessageCollector>();
    m_kit = std::make_unique<CompositionKit>();
    m_user = std::make_unique<WindowUser>(*m_kit);
}

void tst_JourneysShare::cleanup()
{
    m_user.reset();
    m_kit.reset();
    const QString warnings = m_messages->qmlWarnings();
    m_messages.reset();
    QVERIFY2(warnings.isEmpty(), qPrintable(warnings));
}

void tst_JourneysShare::installKitWireGuard(SshServerKit &ssh, tessaro::test::ContainerWireGuard &wireGuard)
{
    InstallUiController *install = m_kit->core()->installUiController();
    m_kit->core()->installController()->setBusyCheckWait({10, 3});
    const tessaro::ServerCredentials credentials = ssh.passwordCredentials();
    install->setProcessedServerCredentials(QStringLiteral("%1:%2").arg(credentials.hostName).arg(credentials.port),
                                           credentials.userName, credentials.secretData);
    QSignalSpy installed(install, &InstallUiController::installServerFinished);
    install->install(DockerContainer::WireGuard, 51820,
                     tessaro::ProtocolProps::defaultTransportProto(tessaro::Proto::WireGuard), QString());
    QVERIFY(installed.wait(kInstallWaitMs));
    QString error;
    QVERIFY2(wireGuard.start(ssh, ContainerProps::containerToString(DockerContainer::WireGuard), QStringLiteral("wg0"),
                             &error),
             qPrintable(error));
}

void tst_JourneysShare::shareSaveImportAndConnect()
{
    const QString reason = tessaro::test::ContainerWireGuard::unavailableReason();
    QVERIFY2(reason.isEmpty(), qPrintable(reason));
    SshServerKit ssh;
    QVERIFY2(ssh.start(), qPrintable(ssh.errorString()));
    CompositionKit &kit = *m_kit;
    WindowUser &user = *m_user;

    // The user's server with WireGuard installed, as the own-server setup
    // leaves it.
    tessaro::test::ContainerWireGuard wireGuard;
    installKitWireGuard(ssh, wireGuard);
    if (QTest::currentTestFailed())
        return;
    QVERIFY(kit.load());
    QVERIFY2(user.waitForPage(QStringLiteral("PageHome")), qPrintable(user.lastError()));

    // Share → a name for the new person → WireGuard → Share.
    QVERIFY2(user.shareWireGuardConfig(QStringLiteral("Anna laptop"), kSshWaitMs), qPrintable(user.lastError()));
    QTRY_VERIFY(!user.isOpen(QStringLiteral("busyIndicator")));
    const QString shown = kit.core()->exportUiController()->getConfig();
    QVERIFY(shown.startsWith(QStringLiteral("[Interface]\n")));
    // The page and the file name offered carry the person's name.
    QVERIFY(kit.saveScreenshot(QStringLiteral("share")).size() > 0);

    // Saved through the file dialog: the user takes the offered name in a
    // folder of theirs.
    const QString chosen = tessaro::test::scratchDir() + QStringLiteral("/anna-laptop.conf");
    QFile::remove(chosen);
    QVERIFY2(user.answerFileDialog(chosen), qPrintable(user.lastError()));
    QVERIFY2(user.click(QStringLiteral("saveConfigButton")), qPrintable(user.lastError()));
    QTRY_VERIFY(user.popupText(QStringLiteral("notificationPopup")).startsWith(QLatin1String("File saved: ")));
    QFile saved(chosen);
    QVERIFY(saved.open(QIODevice::ReadOnly));
    QCOMPARE(QString::fromUtf8(saved.readAll()), shown);
    QCOMPARE(QFileInfo(chosen).permissions() & (QFile::ReadGroup | QFile::ReadOther), QFile::Permissions());
    saved.close();

    // The server as the configurator left it: its keys, port and the new
    // person's peer.
    QFile serverFile(ssh.containerPath(ContainerProps::containerToString(DockerContainer::WireGuard),
                                       QStringLiteral("/opt/tessaro/wireguard/wg0.conf")));
    QVERIFY(serverFile.open(QIODevice::ReadOnly));
    const QString serverConfig = QString::fromUtf8(serverFile.readAll());
    serverFile.close();
    wireGuard.stop();
    ssh.runCommand(QStringLiteral("for c in $(sudo docker ps -aq); do sudo docker rm -f $c; done"));
    ssh.stop();
    m_user.reset();
    m_kit.reset();

    // A second install with an empty store and a real connection. The
    // server's WireGuard runs in the tunnel kit's namespace, reached at the
    // file's endpoint on the loopback through a relay.
    JourneyKit journey;
    QString error;
    QVERIFY2(journey.start(&error), qPrintable(error));
    QString serverTunnelAddress;
    QVERIFY2(journey.tunnelPeer().serveConfig(serverConfig, &serverTunnelAddress, &error), qPrintable(error));
    static const QRegularExpression endpointLine(QStringLiteral("^Endpoint = 127\\.0\\.0\\.1:(\\d+)$"),
                                                 QRegularExpression::MultilineOption);
    const QRegularExpressionMatch endpoint = endpointLine.match(shown);
    QVERIFY2(endpoint.hasMatch(), qPrintable(shown));
    QVERIFY2(journey.tunnelPeer().relayLoopbackToServer(endpoint.captured(1).toInt(), &error), qPrintable(error));

    // Start page → file with connection settings → the saved file → the
    // config before import, as plain WireGuard → Connect → home.
    QVERIFY2(journey.user().waitForPage(QStringLiteral("PageSetupWizardStart")),
             qPrintable(journey.user().lastError()));
    QVERIFY2(journey.user().click(QStringLiteral("startButton")), qPrintable(journey.user().lastError()));
    QVERIFY2(journey.user().waitForPage(QStringLiteral("PageSetupWizardConfigSource")),
             qPrintable(journey.user().lastError()));
    QVERIFY2(journey.user().answerFileDialog(chosen), qPrintable(journey.user().lastError()));
    QVERIFY2(journey.user().click(QStringLiteral("configFileButton")), qPrintable(journey.user().lastError()));
    QVERIFY2(journey.user().waitForPage(QStringLiteral("PageSetupWizardViewConfig")),
             qPrintable(journey.user().lastError()));
    QVERIFY(journey.user().isShown(QStringLiteral("trustWarningText")));
    QVERIFY(journey.user().isShown(QStringLiteral("nativeWireGuardCheckBox")));
    QVERIFY(!journey.app().find(QStringLiteral("nativeWireGuardCheckBox"))->property("checked").toBool());
    QVERIFY(!journey.user().isShown(QStringLiteral("maliciousWarningText")));
    QVERIFY2(journey.user().click(QStringLiteral("viewConfigConnectButton")), qPrintable(journey.user().lastError()));
    QVERIFY2(journey.user().waitForPage(QStringLiteral("PageHome")), qPrintable(journey.user().lastError()));
    QVERIFY(!journey.app().find(QStringLiteral("errorPopup"))->property("opened").toBool());
    SecureServersRepository *servers = journey.app().core()->serversRepository();
    QTRY_COMPARE(servers->serversCount(), 1);
    ServersController *serversController = journey.app().core()->serversController();
    const QString serverId = serversController->getDefaultServerId();
    QCOMPARE(serversController->getDefaultContainer(serverId), DockerContainer::WireGuard);
    QCOMPARE(journey.user().textOf(QStringLiteral("defaultServerButton")), serversController->getServerName(serverId));

    // Connect: traffic passes the tunnel to the server's own tunnel address.
    QCOMPARE(journey.user().textOf(QStringLiteral("connectButton")), QStringLiteral("Connect"));
    QVERIFY(!journey.tunnelPeer().pingFromClient(serverTunnelAddress));
    QVERIFY2(journey.user().click(QStringLiteral("connectButton")), qPrintable(journey.user().lastError()));
    QTRY_COMPARE_WITH_TIMEOUT(journey.user().textOf(QStringLiteral("connectButton")), QStringLiteral("Connected"),
                              kConnectWaitMs);
    QVERIFY(journey.tunnelPeer().clientInterfaceExists());
    QVERIFY2(journey.tunnelPeer().pingFromClient(serverTunnelAddress), qPrintable(serverTunnelAddress));

    // Disconnect: the tunnel goes.
    QVERIFY2(journey.user().click(QStringLiteral("connectButton")), qPrintable(journey.user().lastError()));
    QTRY_COMPARE_WITH_TIMEOUT(journey.user().textOf(QStringLiteral("connectButton")), QStringLiteral("Connect"),
                              kConnectWaitMs);
    QTRY_VERIFY_WITH_TIMEOUT(!journey.tunnelPeer().clientInterfaceExists(), kConnectWaitMs);
    QVERIFY(!journey.tunnelPeer().pingFromClient(serverTunnelAddress));

    // What the user saved is what connected: the file is as it was.
    QVERIFY(saved.open(QIODevice::ReadOnly));
    QCOMPARE(QString::fromUtf8(saved.readAll()), shown);
    saved.close();
    QFile::remove(chosen);
    journey.stop();
}

void tst_JourneysShare::importKeyAndShareLink_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("serverName");
    QTest::addColumn<int>("container");

    QTest::newRow("vpn:// key") << wireGuardKey() << QStringLiteral("Office") << int(DockerContainer::WireGuard);
    QTest::newRow("Xray share link") << QStringLiteral("vless://6f1c1a9e-3b5d-4c57-9d0e-2b8f4c0a1e11@198.51.100.20:443"
                                                       "?encryption=none&security=tls&sni=example.com&type=tcp#Travel")
                                     << QString() << int(DockerContainer::Xray);
}

void tst_JourneysShare::importKeyAndShareLink()
{
    QFETCH(QString, key);
    QFETCH(QString, serverName);
    QFETCH(int, container);

    CompositionKit &kit = *m_kit;
    WindowUser &user = *m_user;
    QVERIFY(kit.load());
    // First start: the start page, the sources, the key page.
    QVERIFY2(user.waitForPage(QStringLiteral("PageSetupWizardStart")), qPrintable(user.lastError()));
    QVERIFY2(user.click(QStringLiteral("startButton")), qPrintable(user.lastError()));
    QVERIFY2(user.waitForPage(QStringLiteral("PageSetupWizardConfigSource")), qPrintable(user.lastError()));
    QVERIFY2(user.click(QStringLiteral("connectionKeyButton")), qPrintable(user.lastError()));
    QVERIFY2(user.waitForPage(QStringLiteral("PageSetupWizardTextKey")), qPrintable(user.lastError()));
    QVERIFY2(user.typeInto(QStringLiteral("textKeyField"), key), qPrintable(user.lastError()));
    QVERIFY2(user.click(QStringLiteral("textKeyContinueButton")), qPrintable(user.lastError()));
    QVERIFY2(user.waitForPage(QStringLiteral("PageSetupWizardViewConfig")), qPrintable(user.lastError()));
    QVERIFY(kit.item(QStringLiteral("trustWarningText"))->isVisible());
    QVERIFY2(user.click(QStringLiteral("viewConfigConnectButton")), qPrintable(user.lastError()));

    // Home shows the new server as the chosen one.
    QVERIFY2(user.waitForPage(QStringLiteral("PageHome")), qPrintable(user.lastError()));
    QTRY_VERIFY(!user.isOpen(QStringLiteral("busyIndicator")));
    ServersController *servers = kit.core()->serversController();
    QCOMPARE(servers->getServersCount(), 1);
    const QString serverId = servers->getDefaultServerId();
    QCOMPARE(servers->getDefaultContainer(serverId), DockerContainer(container));
    const QString shownName = kit.find(QStringLiteral("defaultServerButton"))->property("text").toString();
    QCOMPARE(shownName, servers->getServerName(serverId));
    if (!serverName.isEmpty())
        QCOMPARE(shownName, serverName);
    QVERIFY(!user.isOpen(QStringLiteral("errorPopup")));
}

// Two servers of the user's: the kit's with WireGuard, and one with only
// XRay. Each choice of a server (a click, or Return on the focused row)
// shows at once the formats of its protocol and no other; the WireGuard
// format listed is then shared as a WireGuard config from the kit's server.
void tst_JourneysShare::formatsFollowTheChoice()
{
    const QString reason = tessaro::test::ContainerWireGuard::unavailableReason();
    QVERIFY2(reason.isEmpty(), qPrintable(reason));
    SshServerKit ssh;
    QVERIFY2(ssh.start(), qPrintable(ssh.errorString()));
    const auto stopSsh = qScopeGuard([&ssh] {
        ssh.runCommand(QStringLiteral("for c in $(sudo docker ps -aq); do sudo docker rm -f $c; done"));
        ssh.stop();
    });
    CompositionKit &kit = *m_kit;
    WindowUser &user = *m_user;

    tessaro::test::ContainerWireGuard wireGuard;
    installKitWireGuard(ssh, wireGuard);
    if (QTest::currentTestFailed())
        return;
    const auto stopWireGuard = qScopeGuard([&wireGuard] { wireGuard.stop(); });
    const QJsonObject xrayOnly{
        {QStringLiteral("hostName"), QStringLiteral("203.0.113.9")},
        {QStringLiteral("userName"), QStringLiteral("root")},
        {QStringLiteral("password"), QStringLiteral("fixture-pass")},
        {QStringLiteral("port"), 22},
        {QStringLiteral("containers"),
         QJsonArray{QJsonObject{{QStringLiteral("container"), ContainerProps::containerToString(DockerContainer::Xray)},
                                {ContainerProps::containerTypeToString(DockerContainer::Xray),
                                 QJsonObject{{QStringLiteral("port"), QStringLiteral("443")}}}}}},
        {QStringLiteral("defaultContainer"), ContainerProps::containerToString(DockerContainer::Xray)}};
    SecureServersRepository *repository = kit.core()->serversRepository();
    const QString xrayServer = repository->addServer(QString(), xrayOnly, ApiUtils::getConfigType(xrayOnly));
    QVERIFY(!xrayServer.isEmpty());
    QVERIFY(kit.load());
    QVERIFY2(user.waitForPage(QStringLiteral("PageHome")), qPrintable(user.lastError()));
    QVERIFY2(user.click(QStringLiteral("shareTabButton")), qPrintable(user.lastError()));
    QVERIFY2(user.waitForPage(QStringLiteral("PageShare")), qPrintable(user.lastError()));

    ServersController *servers = kit.core()->serversController();
    const QString kitName = servers->getServerName(servers->getServerId(0));
    QString kitRow;
    QString xrayRow;
    QTRY_VERIFY(!(kitRow = user.rowShowing(QStringLiteral("shareServer"), kitName)).isEmpty());
    QTRY_VERIFY(
        !(xrayRow = user.rowShowing(QStringLiteral("shareServer"), servers->getServerName(xrayServer))).isEmpty());
    QVERIFY(kitRow != xrayRow);
    const auto offered = [&] {
        QStringList formats;
        for (const char *name :
             {"shareFormatKey", "shareFormatOpenVpn", "shareFormatWireGuard", "shareFormatTwg", "shareFormatXray"}) {
            if (user.isShown(QLatin1String(name)))
                formats << QLatin1String(name);
        }
        return formats;
    };
    const QStringList wireGuardFormats{"shareFormatKey", "shareFormatWireGuard"};
    const QStringList xrayFormats{"shareFormatKey", "shareFormatXray"};
    const auto chooseByKeys = [&](const QString &row) {
        QQuickItem *item = kit.item(row);
        QVERIFY(item);
        item->forceActiveFocus(Qt::TabFocusReason);
        QTRY_VERIFY(item->hasActiveFocus());
        QTest::keyClick(kit.window(), Qt::Key_Return);
    };

    for (int round = 0; round < 2; ++round) {
        QVERIFY2(user.click(xrayRow), qPrintable(user.lastError()));
        QCOMPARE(offered(), xrayFormats);
        QVERIFY2(user.click(kitRow), qPrintable(user.lastError()));
        QCOMPARE(offered(), wireGuardFormats);
        chooseByKeys(xrayRow);
        QCOMPARE(offered(), xrayFormats);
        chooseByKeys(kitRow);
        QCOMPARE(offered(), wireGuardFormats);
    }
    kit.saveScreenshot(QStringLiteral("journey-share-formats"));

    // The listed native format, shared.
    QVERIFY2(user.typeInto(QStringLiteral("shareClientNameField"), QStringLiteral("Ben tablet")),
             qPrintable(user.lastError()));
    QVERIFY2(user.click(QStringLiteral("shareFormatWireGuard")), qPrintable(user.lastError()));
    QVERIFY2(user.click(QStringLiteral("shareButton")), qPrintable(user.lastError()));
    QVERIFY2(user.waitForPage(QStringLiteral("PageShareConnection"), kSshWaitMs), qPrintable(user.lastError()));
    QTRY_VERIFY(!user.isOpen(QStringLiteral("busyIndicator")));
    QVERIFY(kit.core()->exportUiController()->getConfig().startsWith(QStringLiteral("[Interface]\n")));
}

TESSARO_COMPOSITION_TEST_MAIN(tst_JourneysShare)
#include "tst_journeys_share.moc"
