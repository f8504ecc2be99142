// The user's journeys of managing a server and of going wrong on the way,
// driven through the real main window of the real composition only as a
// user drives it (clicks on the items' centres, keys typed into the focused
// field, bounded waits for what is shown), with the sshd kit as the user's
// server:
// - bad input: a wrong SSH password, an unreachable server, a damaged
//   connection key and a file that is not a config each show their error,
//   nothing stored changes and the app goes on working;
// - sharing: a connection issued for a new person shows that person on the
//   share page's Users tab, and revoking it takes the row away; a revocation
//   asked from the user's drawer by keys and cancelled gives the focus back
//   to the user's row;
// - managing: the server renamed, a protocol setting saved after the
//   confirmation, the container removed and the server removed, each with
//   the result the app shows;
// - a kind whose port cannot be chosen (IPsec, on its fixed ports 500 and
//   4500) installed from its installation page;
// - a fresh server reached as root, without sudo, set up from the first
//   start as a new user sets up their own server.

#include "core/catalogue/containerprops.h"
#include "core/catalogue/protocolprops.h"
#include "core/controllers/serverscontroller.h"
#include "core/settings/secureqsettings.h"
#include "server/install/installcontroller.h"
#include "tests/support/containerwireguard.h"
#include "tests/support/sshserverkit.h"
#include "tests/support/testenv.h"
#include "tests/ui/journeys/journeykit.h"
#include "tests/ui/support/compositionkit.h"
#include "tests/ui/support/qmlframekit.h"
#include "ui/controllers/installuicontroller.h"
#include "ui/controllers/pagecontroller.h"
#include "ui/controllers/serversuicontroller.h"
#include "ui/corecontroller.h"

#include <QFile>
#include <QFileInfo>
#include <QQuickItem>
#include <QQuickWindow>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTcpServer>

#include <memory>

using tessaro::ContainerProps;
using tessaro::DockerContainer;
using tessaro::ErrorCode;
using tessaro::test::SshServerKit;
using tessaro::uitest::CompositionKit;
using tessaro::uitest::focusedControl;
using tessaro::uitest::nameOf;
using tessaro::uitest::QmlMessageCollector;
using tessaro::uitest::WindowUser;

namespace {

constexpr int kSshWaitMs = 60000;
constexpr int kInstallWaitMs = 240000;

// The whole stored state of the app as its backup holds it.
QByteArray storedState(const CompositionKit &kit)
{
    return kit.settings()->backupAppConfig();
}

// A port of this machine no one listens on.
quint16 closedPort()
{
    QTcpServer probe;
    if (!probe.listen(QHostAddress::LocalHost))
        return 0;
    const quint16 port = probe.serverPort();
    probe.close();
    return port;
}

} // namespace

class tst_JourneysManage : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void badServerCredentials_data();
    void badServerCredentials();
    void badImport_data();
    void badImport();
    void sharedUserShownAndRevoked();
    void cancelledRevocationGivesTheFocusBack_data();
    void cancelledRevocationGivesTheFocusBack();
    void revocationByKeysKeepsTheFocusInTheList();
    void manageServer();
    void installFixedPortKind();
    void ownServerAsRootWithoutSudo();

private:
    // The user's way home from wherever the app is, and what home shows.
    void backHomeAndUsable();
    // Installs WireGuard on the kit's server as the own-server setup does
    // (from no containers) and returns the stored server's id.
    QString installWireGuard();
    // Settings, servers, the server: the server's page with its tabs.
    void openServerPage(const QString &serverName);

    SshServerKit m_ssh;
    std::unique_ptr<QmlMessageCollector> m_messages;
    std::unique_ptr<CompositionKit> m_kit;
    std::unique_ptr<WindowUser> m_user;
};

void tst_JourneysManage::initTestCase()
{
    QVERIFY2(m_ssh.start(), qPrintable(m_ssh.errorString()));
}

void tst_JourneysManage::cleanupTestCase()
{
    m_ssh.runCommand(QStringLiteral("for c in $(sudo docker ps -aq); do sudo docker rm -f $c; done"));
    m_ssh.stop();
}

void tst_JourneysManage::init()
{
    m_messages = std::make_unique<QmlMessageCollector>();
    m_kit = std::make_unique<CompositionKit>();
    m_user = std::make_unique<WindowUser>(*m_kit);
}

void tst_JourneysManage::cleanup()
{
    m_user.reset();
    m_kit.reset();
    const QString warnings = m_messages->qmlWarnings();
    m_messages.reset();
    QVERIFY2(warnings.isEmpty(), qPrintable(warnings));
}

void tst_JourneysManage::backHomeAndUsable()
{
    WindowUser &user = *m_user;
    if (user.isOpen(QStringLiteral("errorPopup")))
        QVERIFY2(user.click(QStringLiteral("errorPopupCloseButton")), qPrintable(user.lastError()));
    QTRY_VERIFY(!user.isOpen(QStringLiteral("errorPopup")));
    QVERIFY2(user.click(QStringLiteral("homeTabButton")), qPrintable(user.lastError()));
    QVERIFY2(user.waitForPage(QStringLiteral("PageHome")), qPrintable(user.lastError()));
    QTRY_VERIFY(!user.isOpen(QStringLiteral("busyIndicator")));
    // The app answers: the settings open and home comes back.
    QVERIFY2(user.click(QStringLiteral("settingsTabButton")), qPrintable(user.lastError()));
    QVERIFY2(user.waitForPage(QStringLiteral("PageSettings")), qPrintable(user.lastError()));
    QVERIFY2(user.click(QStringLiteral("settingsServersButton")), qPrintable(user.lastError()));
    QVERIFY2(user.waitForPage(QStringLiteral("PageSettingsServersList")), qPrintable(user.lastError()));
    QVERIFY2(user.click(QStringLiteral("homeTabButton")), qPrintable(user.lastError()));
    QVERIFY2(user.waitForPage(QStringLiteral("PageHome")), qPrintable(user.lastError()));
}

// ---------------------------------------------------------------- bad input

void tst_JourneysManage::badServerCredentials_data()
{
    QTest::addColumn<bool>("reachable");
    QTest::addColumn<QString>("secret");
    QTest::addColumn<int>("expected");

    QTest::newRow("wrong SSH password") << true << QStringLiteral("not-the-password")
                                        << int(ErrorCode::SshRequestDeniedError);
    // Nothing listens on the port: the server cannot be reached.
    QTest::newRow("unreachable server") << false << QStringLiteral("any-password") << int(ErrorCode::SshTimeoutError);
}

void tst_JourneysManage::badServerCredentials()
{
    QFETCH(bool, reachable);
    QFETCH(QString, secret);
    QFETCH(int, expected);

    CompositionKit &kit = *m_kit;
    WindowUser &user = *m_user;
    kit.storeFixtureServers();
    QVERIFY(kit.load());
    const QByteArray before = storedState(kit);

    // "+" → own server → the server's address, login and password.
    QVERIFY2(user.click(QStringLiteral("plusTabButton")), qPrintable(user.lastError()));
    QVERIFY2(user.waitForPage(QStringLiteral("PageSetupWizardConfigSource")), qPrintable(user.lastError()));
    QVERIFY2(user.click(QStringLiteral("ownServerButton")), qPrintable(user.lastError()));
    QVERIFY2(user.waitForPage(QStringLiteral("PageSetupWizardCredentials")), qPrintable(user.lastError()));
    const int port = reachable ? m_ssh.port() : closedPort();
    QVERIFY(port > 0);
    QVERIFY2(user.typeInto(QStringLiteral("serverAddressField"), QStringLiteral("%1:%2").arg(m_ssh.host()).arg(port)),
             qPrintable(user.lastError()));
    QVERIFY2(user.typeInto(QStringLiteral("serverLoginField"), m_ssh.userName()), qPrintable(user.lastError()));
    QVERIFY2(user.typeInto(QStringLiteral("serverSecretField"), secret), qPrintable(user.lastError()));
    QVERIFY2(user.click(QStringLiteral("credentialsContinueButton")), qPrintable(user.lastError()));

    QTRY_VERIFY_WITH_TIMEOUT(user.isOpen(QStringLiteral("errorPopup")), kSshWaitMs);
    const QString shown = user.popupText(QStringLiteral("errorPopup"));
    QCOMPARE(shown, tessaro::errorString(ErrorCode(expected)));
    // The secret typed is never shown back.
    QVERIFY(!shown.contains(secret));
    QTRY_VERIFY(!user.isOpen(QStringLiteral("busyIndicator")));
    QCOMPARE(kit.currentPage(), CompositionKit::pagePath(QStringLiteral("PageSetupWizardCredentials")));
    kit.saveScreenshot(QStringLiteral("journey-bad-credentials-%1").arg(reachable ? "password" : "unreachable"));
    QCOMPARE(storedState(kit), before);

    backHomeAndUsable();
    QCOMPARE(storedState(kit), before);
}

void tst_JourneysManage::badImport_data()
{
    QTest::addColumn<bool>("fromFile");
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<int>("expected");

    // A key whose payload was cut in the middle of its compressed data.
    QTest::newRow("damaged vpn:// key") << false << QByteArray("vpn://AAAAZnicq1ZKzs8rSc0r0VFQUMrLL0lVsgIAQB8G")
                                        << int(ErrorCode::ImportInvalidConfigError);
    QTest::newRow("file that is not a config")
        << true << QByteArray("Shopping list\n- milk\n- bread\n") << int(ErrorCode::ImportInvalidConfigError);
}

void tst_JourneysManage::badImport()
{
    QFETCH(bool, fromFile);
    QFETCH(QByteArray, content);
    QFETCH(int, expected);

    CompositionKit &kit = *m_kit;
    WindowUser &user = *m_user;
    kit.storeFixtureServers();
    QVERIFY(kit.load());
    const QByteArray before = storedState(kit);

    QVERIFY2(user.click(QStringLiteral("plusTabButton")), qPrintable(user.lastError()));
    QVERIFY2(user.waitForPage(QStringLiteral("PageSetupWizardConfigSource")), qPrintable(user.lastError()));
    QString file;
    if (fromFile) {
        file = tessaro::test::scratchDir() + QStringLiteral("/notes.conf");
        QFile out(file);
        QVERIFY(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
        out.write(content);
        out.close();
        // The user picks the file in the dialog and accepts it.
        QVERIFY2(user.answerFileDialog(file), qPrintable(user.lastError()));
        QVERIFY2(user.click(QStringLiteral("configFileButton")), qPrintable(user.lastError()));
    } else {
        QVERIFY2(user.click(QStringLiteral("connectionKeyButton")), qPrintable(user.lastError()));
        QVERIFY2(user.waitForPage(QStringLiteral("PageSetupWizardTextKey")), qPrintable(user.lastError()));
        QVERIFY2(user.typeInto(QStringLiteral("textKeyField"), QString::fromLatin1(content)),
                 qPrintable(user.lastError()));
        QVERIFY2(user.click(QStringLiteral("textKeyContinueButton")), qPrintable(user.lastError()));
    }

    QTRY_VERIFY_WITH_TIMEOUT(user.isOpen(QStringLiteral("errorPopup")), 10000);
    const QString shown = user.popupText(QStringLiteral("errorPopup"));
    QCOMPARE(shown, tessaro::errorString(ErrorCode(expected)));
    QTRY_VERIFY(!user.isOpen(QStringLiteral("busyIndicator")));
    // The user stays where the bad input was given.
    QVERIFY(kit.currentPage() == CompositionKit::pagePath(QStringLiteral("PageSetupWizardConfigSource")) ||
            kit.currentPage() == CompositionKit::pagePath(QStringLiteral("PageSetupWizardTextKey")));
    kit.saveScreenshot(QStringLiteral("journey-bad-import-%1").arg(fromFile ? "file" : "key"));
    QCOMPARE(storedState(kit), before);
    if (!file.isEmpty())
        QFile::remove(file);

    backHomeAndUsable();
    QCOMPARE(storedState(kit), before);
}

// ---------------------------------------------------------------- on the server

QString tst_JourneysManage::installWireGuard()
{
    m_ssh.runCommand(QStringLiteral("for c in $(sudo docker ps -aq); do sudo docker rm -f $c; done"));
    InstallUiController *install = m_kit->core()->installUiController();
    m_kit->core()->installController()->setBusyCheckWait({10, 3});
    const tessaro::ServerCredentials credentials = m_ssh.passwordCredentials();
    install->setProcessedServerCredentials(QStringLiteral("%1:%2").arg(credentials.hostName).arg(credentials.port),
                                           credentials.userName, credentials.secretData);
    QSignalSpy installed(install, &InstallUiController::installServerFinished);
    QSignalSpy failed(install, &InstallUiController::installationErrorOccurred);
    install->install(DockerContainer::WireGuard, 51820,
                     tessaro::ProtocolProps::defaultTransportProto(tessaro::Proto::WireGuard), QString());
    if (!QTest::qWaitFor([&] { return !installed.isEmpty() || !failed.isEmpty(); }, kInstallWaitMs) ||
        installed.isEmpty()) {
        qWarning() << "WireGuard was not installed on the kit's server" << failed;
        return {};
    }
    ServersController *servers = m_kit->core()->serversController();
    return servers->getServerId(servers->getServersCount() - 1);
}

void tst_JourneysManage::openServerPage(const QString &serverName)
{
    CompositionKit &kit = *m_kit;
    WindowUser &user = *m_user;
    QVERIFY2(user.click(QStringLiteral("settingsTabButton")), qPrintable(user.lastError()));
    QVERIFY2(user.waitForPage(QStringLiteral("PageSettings")), qPrintable(user.lastError()));
    QVERIFY2(user.click(QStringLiteral("settingsServersButton")), qPrintable(user.lastError()));
    QVERIFY2(user.waitForPage(QStringLiteral("PageSettingsServersList")), qPrintable(user.lastError()));
    QTRY_VERIFY(kit.find(QStringLiteral("serverItem0")));
    QCOMPARE(kit.find(QStringLiteral("serverItem0"))->property("text").toString(), serverName);
    QVERIFY2(user.click(QStringLiteral("serverItem0")), qPrintable(user.lastError()));
    QVERIFY2(user.waitForPage(QStringLiteral("PageSettingsServerInfo")), qPrintable(user.lastError()));
}

void tst_JourneysManage::sharedUserShownAndRevoked()
{
    const QString reason = tessaro::test::ContainerWireGuard::unavailableReason();
    QVERIFY2(reason.isEmpty(), qPrintable(reason));
    CompositionKit &kit = *m_kit;
    WindowUser &user = *m_user;
    const QString serverId = installWireGuard();
    QVERIFY(!serverId.isEmpty());
    QVERIFY(kit.load());
    tessaro::test::ContainerWireGuard wireGuard;
    QString error;
    QVERIFY2(wireGuard.start(m_ssh, ContainerProps::containerToString(DockerContainer::WireGuard),
                             QStringLiteral("wg0"), &error),
             qPrintable(error));
    QVERIFY2(user.waitForPage(QStringLiteral("PageHome")), qPrintable(user.lastError()));

    // Share → a name for the new person → WireGuard → Share.
    QVERIFY2(user.shareWireGuardConfig(QStringLiteral("Anna phone"), kSshWaitMs), qPrintable(user.lastError()));

    // Back on the share page, the Users tab lists the new person.
    QVERIFY2(user.click(QStringLiteral("shareConnectionBackButton")), qPrintable(user.lastError()));
    QVERIFY2(user.waitForPage(QStringLiteral("PageShare")), qPrintable(user.lastError()));
    QVERIFY2(user.click(QStringLiteral("shareUsersTab")), qPrintable(user.lastError()));
    QString row;
    QTRY_VERIFY_WITH_TIMEOUT(
        !(row = user.rowShowing(QStringLiteral("shareClient"), QStringLiteral("Anna phone"))).isEmpty(), kSshWaitMs);
    // The list is read under the busy indicator; the page answers once it goes.
    QTRY_VERIFY_WITH_TIMEOUT(!user.isOpen(QStringLiteral("busyIndicator")), kSshWaitMs);
    kit.saveScreenshot(QStringLiteral("journey-share-users"));

    // Revoked after the question: the row goes and the app says so.
    QVERIFY2(user.click(row), qPrintable(user.lastError()));
    QTRY_VERIFY(user.isOpen(QStringLiteral("clientInfoDrawer")));
    QVERIFY2(user.click(QStringLiteral("revokeClientButton")), qPrintable(user.lastError()));
    QVERIFY2(user.answer(QStringLiteral("shareQuestionDrawer"), true), qPrintable(user.lastError()));
    QTRY_COMPARE_WITH_TIMEOUT(user.popupText(QStringLiteral("notificationPopup")), QStringLiteral("Config revoked"),
                              kSshWaitMs);
    QTRY_VERIFY_WITH_TIMEOUT(user.rowShowing(QStringLiteral("shareClient"), QStringLiteral("Anna phone")).isEmpty(),
                             kSshWaitMs);
    // The administrator's own row stays.
    QVERIFY(kit.find(QStringLiteral("shareClient0")));

    wireGuard.stop();
}

void tst_JourneysManage::cancelledRevocationGivesTheFocusBack_data()
{
    QTest::addColumn<bool>("escape");
    QTest::newRow("Cancel") << false;
    QTest::newRow("Escape") << true;
}

// Share > Users > a user's row (Return) > Revoke (Return): the question
// opens as the user's drawer closes. Cancelled by keys or with Escape, the
// focus is on the user's row again, with its ring, Tab goes on from there,
// and the user is still listed.
void tst_JourneysManage::cancelledRevocationGivesTheFocusBack()
{
    QFETCH(bool, escape);
    CompositionKit &kit = *m_kit;
    WindowUser &user = *m_user;
    QVERIFY(!installWireGuard().isEmpty());
    QVERIFY(kit.load());
    kit.window()->requestActivate();
    QVERIFY(QTest::qWaitForWindowActive(kit.window()));
    QVERIFY2(user.waitForPage(QStringLiteral("PageHome")), qPrintable(user.lastError()));
    QVERIFY2(user.click(QStringLiteral("shareTabButton")), qPrintable(user.lastError()));
    QVERIFY2(user.waitForPage(QStringLiteral("PageShare")), qPrintable(user.lastError()));
    QVERIFY2(user.click(QStringLiteral("shareUsersTab")), qPrintable(user.lastError()));
    QTRY_VERIFY_WITH_TIMEOUT(kit.find(QStringLiteral("shareClient0")), kSshWaitMs);
    QTRY_VERIFY_WITH_TIMEOUT(!user.isOpen(QStringLiteral("busyIndicator")), kSshWaitMs);
    QTRY_VERIFY(!user.isMoving());

    const auto focused = [&kit] {
        for (QQuickItem *item = kit.window()->activeFocusItem(); item; item = item->parentItem()) {
            if (item->property("isFocusable").toBool())
                return item->objectName();
        }
        return QStringLiteral("(none)");
    };
    const auto hasRing = [&kit] {
        for (QQuickItem *item = kit.window()->activeFocusItem(); item; item = item->parentItem()) {
            if (item->property("isFocusable").toBool())
                return item->property("visualFocus").toBool();
        }
        return false;
    };
    const auto stepTo = [&](const QString &name) {
        QStringList visited;
        for (int i = 0; i < 30 && focused() != name; ++i) {
            QTest::keyClick(kit.window(), Qt::Key_Tab);
            visited << focused();
        }
        QVERIFY2(focused() == name, qPrintable(visited.join(QLatin1String(", "))));
    };
    stepTo(QStringLiteral("shareClient0"));
    if (QTest::currentTestFailed())
        return;
    const QString person = kit.find(QStringLiteral("shareClient0"))->property("text").toString();
    QTest::keyClick(kit.window(), Qt::Key_Return);
    QTRY_VERIFY(user.isOpen(QStringLiteral("clientInfoDrawer")) && !user.isMoving());
    stepTo(QStringLiteral("revokeClientButton"));
    if (QTest::currentTestFailed())
        return;
    QTest::keyClick(kit.window(), Qt::Key_Return);
    QTRY_VERIFY(user.isOpen(QStringLiteral("shareQuestionDrawer")) && !user.isMoving());
    QTRY_VERIFY(!user.isOpen(QStringLiteral("clientInfoDrawer")));
    if (escape) {
        QTest::keyClick(kit.window(), Qt::Key_Escape);
    } else {
        QTest::keyClick(kit.window(), Qt::Key_Tab);
        QCOMPARE(focused(), QStringLiteral("questionDrawerNoButton"));
        QTest::keyClick(kit.window(), Qt::Key_Return);
    }
    QTRY_VERIFY(!user.isOpen(QStringLiteral("shareQuestionDrawer")) && !user.isMoving());
    QTRY_COMPARE(focused(), QStringLiteral("shareClient0"));
    QVERIFY2(hasRing(), "the user's row shows no focus ring");
    kit.saveScreenshot(QStringLiteral("journey-revoke-cancelled"));
    QCOMPARE(kit.find(QStringLiteral("shareClient0"))->property("text").toString(), person);
    // Tab goes on from the row, inside the page.
    QTest::keyClick(kit.window(), Qt::Key_Tab);
    QVERIFY(focused() != QLatin1String("(none)") && focused() != QLatin1String("shareClient0"));
    QCOMPARE(kit.currentPage(), CompositionKit::pagePath(QStringLiteral("PageShare")));
    // Escape from the page itself now acts on the page: no drawer is left
    // counted as open.
    QCOMPARE(kit.core()->pageController()->getDrawerDepth(), 0);
}

// Share > Users with two people shared: the first one's row (Return) >
// Revoke (Return) > Continue by keys. The list is read again under the busy
// indicator; when it has closed, the focus is on the row that took the
// revoked one's place (or the last row), with its ring, and Tab goes on
// inside the page.
void tst_JourneysManage::revocationByKeysKeepsTheFocusInTheList()
{
    const QString reason = tessaro::test::ContainerWireGuard::unavailableReason();
    QVERIFY2(reason.isEmpty(), qPrintable(reason));
    CompositionKit &kit = *m_kit;
    WindowUser &user = *m_user;
    QVERIFY(!installWireGuard().isEmpty());
    QVERIFY2(user.loadActive(), qPrintable(user.lastError()));
    tessaro::test::ContainerWireGuard wireGuard;
    QString error;
    QVERIFY2(wireGuard.start(m_ssh, ContainerProps::containerToString(DockerContainer::WireGuard),
                             QStringLiteral("wg0"), &error),
             qPrintable(error));
    QVERIFY2(user.waitForPage(QStringLiteral("PageHome")), qPrintable(user.lastError()));
    for (const QString &person : {QStringLiteral("Anna phone"), QStringLiteral("Boris laptop")}) {
        QVERIFY2(user.shareWireGuardConfig(person, kSshWaitMs), qPrintable(user.lastError()));
        QVERIFY2(user.click(QStringLiteral("shareConnectionBackButton")), qPrintable(user.lastError()));
        QVERIFY2(user.waitForPage(QStringLiteral("PageShare")), qPrintable(user.lastError()));
        QVERIFY2(user.click(QStringLiteral("homeTabButton")), qPrintable(user.lastError()));
        QVERIFY2(user.waitForPage(QStringLiteral("PageHome")), qPrintable(user.lastError()));
    }
    QVERIFY2(user.click(QStringLiteral("shareTabButton")), qPrintable(user.lastError()));
    QVERIFY2(user.waitForPage(QStringLiteral("PageShare")), qPrintable(user.lastError()));
    QVERIFY2(user.click(QStringLiteral("shareUsersTab")), qPrintable(user.lastError()));
    QString row;
    QTRY_VERIFY_WITH_TIMEOUT(
        !(row = user.rowShowing(QStringLiteral("shareClient"), QStringLiteral("Anna phone"))).isEmpty(), kSshWaitMs);
    QTRY_VERIFY_WITH_TIMEOUT(!user.rowShowing(QStringLiteral("shareClient"), QStringLiteral("Boris laptop")).isEmpty(),
                             kSshWaitMs);
    QTRY_VERIFY_WITH_TIMEOUT(!user.isOpen(QStringLiteral("busyIndicator")), kSshWaitMs);
    QTRY_VERIFY(!user.isMoving());
    QObject *list = kit.find(QStringLiteral("shareClientsList"));
    QVERIFY(list);
    const int rows = list->property("count").toInt();
    const int revoked = row.mid(QStringLiteral("shareClient").size()).toInt();

    QVERIFY2(user.stepFocusTo(row, Qt::Key_Tab, 40), qPrintable(user.lastError()));
    QTest::keyClick(kit.window(), Qt::Key_Return);
    QTRY_VERIFY(user.isOpen(QStringLiteral("clientInfoDrawer")) && !user.isMoving());
    QVERIFY2(user.stepFocusTo(QStringLiteral("revokeClientButton"), Qt::Key_Tab, 20), qPrintable(user.lastError()));
    QTest::keyClick(kit.window(), Qt::Key_Return);
    QTRY_VERIFY(user.isOpen(QStringLiteral("shareQuestionDrawer")) && !user.isMoving());
    QVERIFY2(user.stepFocusTo(QStringLiteral("questionDrawerYesButton"), Qt::Key_Tab, 4),
             qPrintable(user.lastError()));
    QTest::keyClick(kit.window(), Qt::Key_Return);
    QTRY_COMPARE_WITH_TIMEOUT(user.popupText(QStringLiteral("notificationPopup")), QStringLiteral("Config revoked"),
                              kSshWaitMs);
    QTRY_VERIFY_WITH_TIMEOUT(user.rowShowing(QStringLiteral("shareClient"), QStringLiteral("Anna phone")).isEmpty(),
                             kSshWaitMs);
    QTRY_VERIFY_WITH_TIMEOUT(!user.isOpen(QStringLiteral("busyIndicator")) && !user.isMoving(), kSshWaitMs);
    const int standIn = qMin(revoked, rows - 2);
    QTRY_COMPARE(nameOf(focusedControl(kit.window())), QStringLiteral("shareClient%1").arg(standIn));
    QVERIFY2(focusedControl(kit.window())->property("visualFocus").toBool(), "the row shows no focus ring");
    kit.saveScreenshot(QStringLiteral("journey-revoked-by-keys"));
    // The keys go on from the row: a step back reaches the row above it,
    // never the page's top.
    QTest::keyClick(kit.window(), standIn > 0 ? Qt::Key_Backtab : Qt::Key_Tab);
    const QString next = nameOf(focusedControl(kit.window()));
    if (standIn > 0)
        QCOMPARE(next, QStringLiteral("shareClient%1").arg(standIn - 1));
    QVERIFY2(next != QLatin1String("shareConnectionTab"), qPrintable(next));
    QCOMPARE(kit.currentPage(), CompositionKit::pagePath(QStringLiteral("PageShare")));
    wireGuard.stop();
}

void tst_JourneysManage::manageServer()
{
    CompositionKit &kit = *m_kit;
    WindowUser &user = *m_user;
    const QString serverId = installWireGuard();
    QVERIFY(!serverId.isEmpty());
    QVERIFY(kit.load());
    ServersController *servers = kit.core()->serversController();
    QVERIFY2(user.waitForPage(QStringLiteral("PageHome")), qPrintable(user.lastError()));
    openServerPage(servers->getServerName(serverId));

    // Rename.
    QVERIFY2(user.click(QStringLiteral("renameServerButton")), qPrintable(user.lastError()));
    QTRY_VERIFY(user.isOpen(QStringLiteral("renameServerDrawer")));
    QVERIFY2(user.typeInto(QStringLiteral("serverNameField"), QStringLiteral("Berlin box")),
             qPrintable(user.lastError()));
    QVERIFY2(user.click(QStringLiteral("saveServerNameButton")), qPrintable(user.lastError()));
    QTRY_VERIFY(!user.isOpen(QStringLiteral("renameServerDrawer")));
    QCOMPARE(servers->getServerName(serverId), QStringLiteral("Berlin box"));
    QObject *infoPage = kit.find(CompositionKit::pagePath(QStringLiteral("PageSettingsServerInfo")));
    QVERIFY(infoPage);
    QTRY_COMPARE(infoPage->property("serverName").toString(), QStringLiteral("Berlin box"));

    // A protocol setting: WireGuard's port, saved after the question.
    QVERIFY2(user.click(QStringLiteral("protocolsTab")), qPrintable(user.lastError()));
    const QString wireGuardRow = QStringLiteral("protocolContainer%1").arg(int(DockerContainer::WireGuard));
    QTRY_VERIFY(kit.item(wireGuardRow) && kit.item(wireGuardRow)->isVisible());
    QVERIFY2(user.click(wireGuardRow), qPrintable(user.lastError()));
    QVERIFY2(user.waitForPage(QStringLiteral("PageSettingsServerProtocol")), qPrintable(user.lastError()));
    const QString serverSettings = QStringLiteral("serverSettings%1").arg(int(tessaro::Proto::WireGuard));
    QTRY_VERIFY(kit.item(serverSettings));
    QVERIFY2(user.click(serverSettings), qPrintable(user.lastError()));
    QVERIFY2(user.waitForPage(QStringLiteral("PageProtocolWireGuardSettings")), qPrintable(user.lastError()));
    QVERIFY2(user.typeInto(QStringLiteral("wireGuardPortField"), QStringLiteral("51999")),
             qPrintable(user.lastError()));
    QVERIFY2(user.click(QStringLiteral("wireGuardSaveButton")), qPrintable(user.lastError()));
    QTRY_VERIFY(user.isOpen(QStringLiteral("saveSettingsQuestionDrawer")));
    QObject *question = kit.find(QStringLiteral("saveSettingsQuestionDrawer"));
    QCOMPARE(question->property("headerText").toString(), QStringLiteral("Save settings?"));
    QVERIFY2(user.answer(QStringLiteral("saveSettingsQuestionDrawer"), true), qPrintable(user.lastError()));
    QTRY_COMPARE_WITH_TIMEOUT(user.popupText(QStringLiteral("notificationPopup")),
                              QStringLiteral("Settings updated successfully"), kInstallWaitMs);
    QFile onServer(m_ssh.containerPath(ContainerProps::containerToString(DockerContainer::WireGuard),
                                       QStringLiteral("/opt/tessaro/wireguard/wg0.conf")));
    QVERIFY(onServer.open(QIODevice::ReadOnly));
    QVERIFY(QString::fromUtf8(onServer.readAll()).contains(QStringLiteral("ListenPort = 51999")));
    onServer.close();

    // Remove the container after the question: the server has it no more.
    // The installing page showed the work and gave the settings page back.
    QVERIFY2(user.waitForPage(QStringLiteral("PageProtocolWireGuardSettings")), qPrintable(user.lastError()));
    QTRY_VERIFY(!user.isMoving());
    QVERIFY2(user.click(QStringLiteral("protocolWireGuardSettingsBackButton")), qPrintable(user.lastError()));
    QVERIFY2(user.waitForPage(QStringLiteral("PageSettingsServerProtocol")), qPrintable(user.lastError()));
    QVERIFY2(user.click(QStringLiteral("removeContainerButton")), qPrintable(user.lastError()));
    QVERIFY2(user.answer(QStringLiteral("serverProtocolQuestionDrawer"), true), qPrintable(user.lastError()));
    const QString removedText =
        QStringLiteral("%1 has been removed from the server '%2'")
            .arg(ContainerProps::containerHumanNames().value(DockerContainer::WireGuard), QStringLiteral("Berlin box"));
    QTRY_COMPARE_WITH_TIMEOUT(user.popupText(QStringLiteral("notificationPopup")), removedText, kInstallWaitMs);
    QVERIFY2(user.waitForPage(QStringLiteral("PageSettingsServerInfo")), qPrintable(user.lastError()));
    QVERIFY(!servers->getServerContainers(serverId).contains(DockerContainer::WireGuard));
    const auto listed = m_ssh.runCommand(QStringLiteral("sudo docker ps -a --format '{{.Names}}'"));
    QVERIFY(!listed.out.contains("tessaro-wireguard"));

    // Remove the server from the app after the question.
    QVERIFY2(user.click(QStringLiteral("managementTab")), qPrintable(user.lastError()));
    QTRY_VERIFY(kit.item(QStringLiteral("removeServerButton")) &&
                kit.item(QStringLiteral("removeServerButton"))->isVisible());
    QVERIFY2(user.click(QStringLiteral("removeServerButton")), qPrintable(user.lastError()));
    QVERIFY2(user.answer(QStringLiteral("serverDataQuestionDrawer"), true), qPrintable(user.lastError()));
    QTRY_COMPARE(user.popupText(QStringLiteral("notificationPopup")),
                 QStringLiteral("Server 'Berlin box' was removed"));
    QCOMPARE(servers->getServersCount(), 0);
    QTRY_VERIFY(kit.currentPage() != CompositionKit::pagePath(QStringLiteral("PageSettingsServerInfo")));
    kit.saveScreenshot(QStringLiteral("journey-manage-removed"));
}

// The server page offers IPsec ("+"); its installation page shows the fixed
// ports it uses, in a field that cannot be edited, and Install installs it on
// the server.
void tst_JourneysManage::installFixedPortKind()
{
    CompositionKit &kit = *m_kit;
    WindowUser &user = *m_user;
    const QString serverId = installWireGuard();
    QVERIFY(!serverId.isEmpty());
    QVERIFY(kit.load());
    ServersController *servers = kit.core()->serversController();
    QVERIFY2(user.waitForPage(QStringLiteral("PageHome")), qPrintable(user.lastError()));
    openServerPage(servers->getServerName(serverId));

    QVERIFY2(user.click(QStringLiteral("protocolsTab")), qPrintable(user.lastError()));
    const QString ipsecRow = QStringLiteral("protocolContainer%1").arg(int(DockerContainer::Ipsec));
    QTRY_VERIFY(kit.item(ipsecRow) && kit.item(ipsecRow)->isVisible());
    QVERIFY2(user.click(ipsecRow), qPrintable(user.lastError()));
    QVERIFY2(user.waitForPage(QStringLiteral("PageSetupWizardProtocolSettings")), qPrintable(user.lastError()));
    QTRY_VERIFY(!user.isMoving());
    QQuickItem *ports = kit.item(QStringLiteral("installPortField"));
    QVERIFY(ports && ports->isVisible());
    QCOMPARE(ports->property("headerText").toString(), QStringLiteral("Ports"));
    QCOMPARE(user.textOf(QStringLiteral("installPortField")), QStringLiteral("500, 4500"));
    QVERIFY(!ports->isEnabled());
    kit.saveScreenshot(QStringLiteral("journey-install-ipsec"));

    QVERIFY2(user.click(QStringLiteral("installButton")), qPrintable(user.lastError()));
    const QString installed = QStringLiteral("%1 installed successfully. ")
                                  .arg(ContainerProps::containerHumanNames().value(DockerContainer::Ipsec));
    QTRY_VERIFY_WITH_TIMEOUT(user.popupText(QStringLiteral("notificationPopup")).startsWith(installed.trimmed()) ||
                                 user.isOpen(QStringLiteral("errorPopup")),
                             kInstallWaitMs);
    QVERIFY2(!user.isOpen(QStringLiteral("errorPopup")), qPrintable(user.popupText(QStringLiteral("errorPopup"))));
    QVERIFY(servers->getServerContainers(serverId).contains(DockerContainer::Ipsec));
    const auto listed = m_ssh.runCommand(QStringLiteral("sudo docker ps -a --format '{{.Names}}'"));
    QVERIFY2(listed.out.contains(ContainerProps::containerToString(DockerContainer::Ipsec).toUtf8()), listed.out.constData());
}

// The main road of a new user with a fresh server: logged in as root, which
// has no sudo yet. The easy setup installs (and installs sudo on the way),
// and home shows the new server.
void tst_JourneysManage::ownServerAsRootWithoutSudo()
{
    SshServerKit::Options options;
    options.accountName = QStringLiteral("root");
    SshServerKit root(options);
    QVERIFY2(root.start(), qPrintable(root.errorString()));
    QVERIFY(root.removeTool(QStringLiteral("sudo")));
    CompositionKit &kit = *m_kit;
    WindowUser &user = *m_user;
    QVERIFY(kit.load());
    kit.core()->installController()->setBusyCheckWait({10, 3});

    QVERIFY2(user.waitForPage(QStringLiteral("PageSetupWizardStart")), qPrintable(user.lastError()));
    QVERIFY2(user.click(QStringLiteral("startButton")), qPrintable(user.lastError()));
    QVERIFY2(user.waitForPage(QStringLiteral("PageSetupWizardConfigSource")), qPrintable(user.lastError()));
    QVERIFY2(user.click(QStringLiteral("ownServerButton")), qPrintable(user.lastError()));
    QVERIFY2(user.waitForPage(QStringLiteral("PageSetupWizardCredentials")), qPrintable(user.lastError()));
    const QString address = QStringLiteral("%1:%2").arg(root.host()).arg(root.port());
    QVERIFY2(user.typeInto(QStringLiteral("serverAddressField"), address), qPrintable(user.lastError()));
    QVERIFY2(user.typeInto(QStringLiteral("serverLoginField"), QStringLiteral("root")), qPrintable(user.lastError()));
    QVERIFY2(user.typeInto(QStringLiteral("serverSecretField"), root.password()), qPrintable(user.lastError()));
    QVERIFY2(user.click(QStringLiteral("credentialsContinueButton")), qPrintable(user.lastError()));
    QVERIFY2(user.waitForPage(QStringLiteral("PageSetupWizardEasy"), kSshWaitMs), qPrintable(user.lastError()));
    QTRY_VERIFY(kit.find(QStringLiteral("easySetupItem0")));
    QVERIFY2(user.click(QStringLiteral("easyContinueButton")), qPrintable(user.lastError()));

    QTRY_VERIFY_WITH_TIMEOUT(user.isOpen(QStringLiteral("errorPopup")) || user.isShown(QStringLiteral("tabBar")),
                             kInstallWaitMs);
    QVERIFY2(!user.isOpen(QStringLiteral("errorPopup")), qPrintable(user.popupText(QStringLiteral("errorPopup"))));
    QVERIFY2(user.waitForPage(QStringLiteral("PageHome")), qPrintable(user.lastError()));
    ServersController *servers = kit.core()->serversController();
    QCOMPARE(servers->getServersCount(), 1);
    const QString serverId = servers->getServerId(0);
    QCOMPARE(servers->getDefaultServerId(), serverId);
    QCOMPARE(servers->getServerCredentials(serverId).userName, QStringLiteral("root"));
    QCOMPARE(servers->getServerContainers(serverId).size(), 1);
    // sudo is there now, and the container runs.
    QVERIFY(QFileInfo::exists(root.rootDir() + QStringLiteral("/tools/sudo")));
    const auto listed = root.runCommand(QStringLiteral("docker ps --format '{{.Names}}'"));
    QVERIFY2(listed.out.contains(
                 ContainerProps::containerToString(servers->getServerContainers(serverId).firstKey()).toUtf8()),
             listed.out.constData());
    root.stop();
}

TESSARO_COMPOSITION_TEST_MAIN(tst_JourneysManage)
#include "tst_journeys_manage.moc"
