// The first journeys of a user through the whole client: the first start
// with an empty store up to an own server installed on the sshd kit and shown
// at home; connecting and disconnecting through the service with a real
// WireGuard tunnel. Each step is what a user does: clicks on items, typing
// into fields, waiting for pages and reading what they show.

#include "core/configs/serverconfig.h"
#include "core/settings/secureserversrepository.h"
#include "tests/ui/journeys/journeykit.h"
#include "tests/ui/support/qmlframekit.h"
#include "ui/corecontroller.h"
#include "ui/tray/systemtraynotificationhandler.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QQuickItem>
#include <QQuickWindow>
#include <QtTest/QTest>

#include <memory>

using tessaro::uitest::JourneyKit;
using tessaro::uitest::ShownTexts;
using tessaro::uitest::QmlMessageCollector;

namespace {

constexpr int kSshWaitMs = 60000;
constexpr int kInstallWaitMs = 240000;
constexpr int kConnectWaitMs = 30000;

} // namespace

class tst_JourneysFirst : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void firstStartWithOwnServer();
    void connectAndDisconnect();

private:
    QString trayIcon() const;
    void noQmlWarnings();

    std::unique_ptr<QmlMessageCollector> m_messages;
    std::unique_ptr<JourneyKit> m_kit;
};

void tst_JourneysFirst::initTestCase()
{
    m_messages = std::make_unique<QmlMessageCollector>();
    m_kit = std::make_unique<JourneyKit>();
    QString error;
    QVERIFY2(m_kit->start(&error), qPrintable(error));
}

void tst_JourneysFirst::cleanupTestCase()
{
    m_kit.reset();
    m_messages.reset();
}

QString tst_JourneysFirst::trayIcon() const
{
    auto *tray = dynamic_cast<SystemTrayNotificationHandler *>(m_kit->app().core()->notificationHandler());
    return tray ? tray->iconFileName() : QString();
}

void tst_JourneysFirst::noQmlWarnings()
{
    const QString warnings = m_messages->qmlWarnings();
    QVERIFY2(warnings.isEmpty(), qPrintable(warnings));
}

void tst_JourneysFirst::firstStartWithOwnServer()
{
    JourneyKit &kit = *m_kit;
    // An empty store starts on the start page, without the tab bar.
    QVERIFY2(kit.user().waitForPage(QStringLiteral("PageSetupWizardStart")), qPrintable(kit.user().lastError()));
    QVERIFY(!kit.user().isShown(QStringLiteral("tabBar")));
    kit.app().saveScreenshot(QStringLiteral("journey-first-start"));

    QVERIFY2(kit.user().click(QStringLiteral("startButton")), qPrintable(kit.user().lastError()));
    QVERIFY2(kit.user().waitForPage(QStringLiteral("PageSetupWizardConfigSource")), qPrintable(kit.user().lastError()));
    QVERIFY2(kit.user().click(QStringLiteral("ownServerButton")), qPrintable(kit.user().lastError()));
    QVERIFY2(kit.user().waitForPage(QStringLiteral("PageSetupWizardCredentials")), qPrintable(kit.user().lastError()));

    const QString address = QStringLiteral("%1:%2").arg(kit.server().host()).arg(kit.server().port());
    QVERIFY2(kit.user().typeInto(QStringLiteral("serverAddressField"), address), qPrintable(kit.user().lastError()));
    QVERIFY2(kit.user().typeInto(QStringLiteral("serverLoginField"), kit.server().userName()), qPrintable(kit.user().lastError()));
    QVERIFY2(kit.user().typeInto(QStringLiteral("serverSecretField"), kit.server().password()), qPrintable(kit.user().lastError()));
    QCOMPARE(kit.user().textOf(QStringLiteral("serverAddressField")), address);
    QVERIFY2(kit.user().click(QStringLiteral("credentialsContinueButton")), qPrintable(kit.user().lastError()));

    // The server answered: the easy setup offers its first choice.
    QVERIFY2(kit.user().waitForPage(QStringLiteral("PageSetupWizardEasy"), kSshWaitMs), qPrintable(kit.user().lastError()));
    QTRY_VERIFY(kit.app().find(QStringLiteral("easySetupItem0")));
    QVERIFY(kit.app().find(QStringLiteral("easySetupItem0"))->property("checked").toBool());
    QVERIFY2(kit.user().click(QStringLiteral("easyContinueButton")), qPrintable(kit.user().lastError()));
    QVERIFY2(kit.user().waitForPage(QStringLiteral("PageSetupWizardInstalling")), qPrintable(kit.user().lastError()));

    // Installed: home, with the tab bar, the server as the default one and
    // the installation's message.
    QVERIFY2(kit.user().waitForPage(QStringLiteral("PageHome"), kInstallWaitMs), qPrintable(kit.user().lastError()));
    QTRY_VERIFY(kit.user().isShown(QStringLiteral("tabBar")));
    QTRY_VERIFY(!kit.user().notification().isEmpty());
    QVERIFY2(kit.app().find(QStringLiteral("errorPopup"))->property("opened").toBool() == false,
             qPrintable(kit.user().textOf(QStringLiteral("errorPopup"))));
    // A new own server takes the first free name.
    const QString name = QStringLiteral("Server");
    QCOMPARE(kit.user().textOf(QStringLiteral("defaultServerButton")), name);

    QVERIFY2(kit.user().click(QStringLiteral("defaultServerButton")), qPrintable(kit.user().lastError()));
    QObject *drawer = kit.app().find(QStringLiteral("serversDrawer"));
    QTRY_VERIFY(drawer->property("opened").toBool());
    QVERIFY(kit.user().isShown(QStringLiteral("serverItem0")));
    QCOMPARE(kit.user().textOf(QStringLiteral("serverItem0")), name);
    QVERIFY(!kit.app().find(QStringLiteral("serverItem1")));
    kit.app().saveScreenshot(QStringLiteral("journey-servers-list"));
    // Picking the server that is already the default one closes the list.
    QVERIFY2(kit.user().click(QStringLiteral("serverItem0")), qPrintable(kit.user().lastError()));
    QTRY_VERIFY(!drawer->property("visible").toBool());

    // The store holds the server with its installed container.
    SecureServersRepository *servers = kit.app().core()->serversRepository();
    QCOMPARE(servers->serversCount(), 1);
    const auto stored = servers->selfHostedAdminServerConfig(servers->defaultServerId());
    QVERIFY(stored.has_value());
    QCOMPARE(stored->hostName, kit.server().host());
    QCOMPARE(stored->containers.size(), 1);
    noQmlWarnings();
}

void tst_JourneysFirst::connectAndDisconnect()
{
    JourneyKit &kit = *m_kit;
    // Goes on from the first journey's home page.
    QVERIFY2(kit.user().waitForPage(QStringLiteral("PageHome")), qPrintable(kit.user().lastError()));
    // The user adds the WireGuard server of the tunnel's namespace by its
    // config ("+", key, the config pasted, connect), once the installation's
    // message over the tab bar has gone.
    QTRY_VERIFY_WITH_TIMEOUT(kit.user().notification().isEmpty(), 10000);
    QVERIFY2(kit.user().click(QStringLiteral("plusTabButton")), qPrintable(kit.user().lastError()));
    QVERIFY2(kit.user().waitForPage(QStringLiteral("PageSetupWizardConfigSource")), qPrintable(kit.user().lastError()));
    QVERIFY2(kit.user().click(QStringLiteral("connectionKeyButton")), qPrintable(kit.user().lastError()));
    QVERIFY2(kit.user().waitForPage(QStringLiteral("PageSetupWizardTextKey")), qPrintable(kit.user().lastError()));
    QVERIFY2(kit.user().pasteInto(QStringLiteral("textKeyField"), kit.tunnelPeerConfigText()), qPrintable(kit.user().lastError()));
    QVERIFY2(kit.user().click(QStringLiteral("textKeyContinueButton")), qPrintable(kit.user().lastError()));
    QVERIFY2(kit.user().waitForPage(QStringLiteral("PageSetupWizardViewConfig")), qPrintable(kit.user().lastError()));
    QVERIFY2(kit.user().click(QStringLiteral("viewConfigConnectButton")), qPrintable(kit.user().lastError()));
    QVERIFY2(kit.user().waitForPage(QStringLiteral("PageHome")), qPrintable(kit.user().lastError()));
    QTRY_COMPARE(kit.app().core()->serversRepository()->serversCount(), 2);

    // Connect: the button goes through its texts to Connected, traffic passes
    // the tunnel, the tray shows the connection.
    QQuickItem *button = kit.app().item(QStringLiteral("connectButton"));
    QVERIFY(button);
    QCOMPARE(kit.user().textOf(QStringLiteral("connectButton")), QStringLiteral("Connect"));
    QCOMPARE(trayIcon(), QStringLiteral("default.png"));
    ShownTexts shown(button);
    QVERIFY2(kit.user().click(QStringLiteral("connectButton")), qPrintable(kit.user().lastError()));
    QTRY_COMPARE_WITH_TIMEOUT(kit.user().textOf(QStringLiteral("connectButton")), QStringLiteral("Connected"), kConnectWaitMs);
    QCOMPARE(shown.texts.first(), QStringLiteral("Preparing..."));
    QVERIFY2(shown.texts.contains(QStringLiteral("Connecting...")), qPrintable(shown.texts.join(QLatin1Char('|'))));
    QVERIFY(kit.tunnelPeer().clientInterfaceExists());
    QVERIFY(kit.tunnelPeer().pingServer());
    QTRY_COMPARE(trayIcon(), QStringLiteral("active.png"));
    kit.app().saveScreenshot(QStringLiteral("journey-home-connected"));

    // Disconnect: back to Disconnected, the tunnel gone.
    shown.texts.clear();
    QVERIFY2(kit.user().click(QStringLiteral("connectButton")), qPrintable(kit.user().lastError()));
    QTRY_COMPARE_WITH_TIMEOUT(kit.user().textOf(QStringLiteral("connectButton")), QStringLiteral("Connect"), kConnectWaitMs);
    QCOMPARE(shown.texts.first(), QStringLiteral("Disconnecting..."));
    QTRY_VERIFY_WITH_TIMEOUT(!kit.tunnelPeer().clientInterfaceExists(), kConnectWaitMs);
    QVERIFY(!kit.tunnelPeer().pingServer());
    QTRY_COMPARE(trayIcon(), QStringLiteral("default.png"));
    noQmlWarnings();
}

TESSARO_COMPOSITION_TEST_MAIN(tst_JourneysFirst)
#include "tst_journeys_first.moc"
