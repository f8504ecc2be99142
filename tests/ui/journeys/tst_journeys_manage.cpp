// The user's journeys of managing a server and of going wrong on the way,
// driven through the real main window of the real composition only as a
// user drives it (clicks on the items' centres, keys typed into the focused
// field, bounded waits for what is shown), with the sshd kit as the user's
// server:
// - bad input: a wrong SSH password, an unreachable server, a damaged
//   connection key and a file that is not a config each show their error,
//   nothing stored changes and the app goes on working;
// - sharing: a connection issued for a new person shows that person on the
//   share page's Users tab, and revoking it takes the row away;
// - managing: the server renamed, a protocol setting saved after the
//   confirmation, the container removed and the server removed, each with
//   the result the app shows.

#include "core/catalogue/containerprops.h"
#include "core/catalogue/protocolprops.h"
#include "core/controllers/serverscontroller.h"
#include "core/settings/secureqsettings.h"
#include "server/install/installcontroller.h"
#include "tests/support/containerwireguard.h"
#include "tests/support/sshserverkit.h"
#include "tests/support/testenv.h"
#include "tests/ui/journeys/useractions.h"
#include "tests/ui/support/compositionkit.h"
#include "tests/ui/support/qmlframekit.h"
#include "ui/controllers/installuicontroller.h"
#include "ui/controllers/serversuicontroller.h"
#include "ui/corecontroller.h"

#include <QFile>
#include <QQuickItem>
#include <QRegularExpression>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTimer>

#include <memory>

using tessaro::ContainerProps;
using tessaro::DockerContainer;
using tessaro::ErrorCode;
using tessaro::test::SshServerKit;
using tessaro::uitest::CompositionKit;
using tessaro::uitest::QmlMessageCollector;
using namespace tessaro::uitest::user;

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
    void manageServer();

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
}

void tst_JourneysManage::cleanup()
{
    m_kit.reset();
    QStringList warnings;
    for (const QString &message : m_messages->messages()) {
        if (message.contains(QLatin1String("qrc:/")) || message.contains(QLatin1String(".qml")))
            warnings << message;
    }
    m_messages.reset();
    QVERIFY2(warnings.isEmpty(), qPrintable(warnings.join(QLatin1Char('\n'))));
}

void tst_JourneysManage::backHomeAndUsable()
{
    CompositionKit &kit = *m_kit;
    if (isOpen(kit, QStringLiteral("errorPopup")))
        QVERIFY(click(kit, QStringLiteral("errorPopupCloseButton")));
    QTRY_VERIFY(!isOpen(kit, QStringLiteral("errorPopup")));
    QVERIFY(click(kit, QStringLiteral("homeTabButton")));
    QTRY_COMPARE(kit.currentPage(), page("PageHome"));
    QTRY_VERIFY(!isOpen(kit, QStringLiteral("busyIndicator")));
    // The app answers: the settings open and home comes back.
    QVERIFY(click(kit, QStringLiteral("settingsTabButton")));
    QTRY_COMPARE(kit.currentPage(), page("PageSettings"));
    QVERIFY(click(kit, QStringLiteral("settingsServersButton")));
    QTRY_COMPARE(kit.currentPage(), page("PageSettingsServersList"));
    QVERIFY(click(kit, QStringLiteral("homeTabButton")));
    QTRY_COMPARE(kit.currentPage(), page("PageHome"));
}

// ---------------------------------------------------------------- bad input

void tst_JourneysManage::badServerCredentials_data()
{
    QTest::addColumn<bool>("reachable");
    QTest::addColumn<QString>("secret");
    QTest::addColumn<int>("expected");

    QTest::newRow("wrong SSH password") << true << QStringLiteral("not-the-password")
                                        << int(ErrorCode::SshRequestDeniedError);
    QTest::newRow("unreachable server") << false << QStringLiteral("any-password")
                                        << int(ErrorCode::SshInternalError);
}

void tst_JourneysManage::badServerCredentials()
{
    QFETCH(bool, reachable);
    QFETCH(QString, secret);
    QFETCH(int, expected);

    CompositionKit &kit = *m_kit;
    kit.storeFixtureServers();
    QVERIFY(kit.load());
    const QByteArray before = storedState(kit);

    // "+" → own server → the server's address, login and password.
    QVERIFY(click(kit, QStringLiteral("plusTabButton")));
    QTRY_COMPARE(kit.currentPage(), page("PageSetupWizardConfigSource"));
    QVERIFY(click(kit, QStringLiteral("ownServerButton")));
    QTRY_COMPARE(kit.currentPage(), page("PageSetupWizardCredentials"));
    const int port = reachable ? m_ssh.port() : closedPort();
    QVERIFY(port > 0);
    QVERIFY(type(kit, QStringLiteral("serverAddressField"), QStringLiteral("%1:%2").arg(m_ssh.host()).arg(port)));
    QVERIFY(type(kit, QStringLiteral("serverLoginField"), m_ssh.userName()));
    QVERIFY(type(kit, QStringLiteral("serverSecretField"), secret));
    QVERIFY(click(kit, QStringLiteral("credentialsContinueButton")));

    QTRY_VERIFY_WITH_TIMEOUT(isOpen(kit, QStringLiteral("errorPopup")), kSshWaitMs);
    const QString shown = popupText(kit, "errorPopup");
    QCOMPARE(shown, tessaro::errorString(ErrorCode(expected)));
    // The secret typed is never shown back.
    QVERIFY(!shown.contains(secret));
    QTRY_VERIFY(!isOpen(kit, QStringLiteral("busyIndicator")));
    QCOMPARE(kit.currentPage(), page("PageSetupWizardCredentials"));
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
    kit.storeFixtureServers();
    QVERIFY(kit.load());
    const QByteArray before = storedState(kit);

    QVERIFY(click(kit, QStringLiteral("plusTabButton")));
    QTRY_COMPARE(kit.currentPage(), page("PageSetupWizardConfigSource"));
    QString file;
    QTimer answerer;
    if (fromFile) {
        file = tessaro::test::scratchDir() + QStringLiteral("/notes.conf");
        QFile out(file);
        QVERIFY(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
        out.write(content);
        out.close();
        // The user picks the file in the dialog and accepts it.
        QObject *dialog = kit.find(QStringLiteral("mainFileDialog"));
        QVERIFY(dialog);
        answerer.setInterval(20);
        connect(&answerer, &QTimer::timeout, dialog, [dialog, file, &answerer] {
            if (!dialog->property("visible").toBool())
                return;
            answerer.stop();
            dialog->setProperty("selectedFile", QUrl::fromLocalFile(file));
            QMetaObject::invokeMethod(dialog, "accept");
        });
        answerer.start();
        QVERIFY(click(kit, QStringLiteral("configFileButton")));
    } else {
        QVERIFY(click(kit, QStringLiteral("connectionKeyButton")));
        QTRY_COMPARE(kit.currentPage(), page("PageSetupWizardTextKey"));
        QVERIFY(type(kit, QStringLiteral("textKeyField"), QString::fromLatin1(content)));
        QVERIFY(click(kit, QStringLiteral("textKeyContinueButton")));
    }

    QTRY_VERIFY_WITH_TIMEOUT(isOpen(kit, QStringLiteral("errorPopup")), 10000);
    const QString shown = popupText(kit, "errorPopup");
    QCOMPARE(shown, tessaro::errorString(ErrorCode(expected)));
    QTRY_VERIFY(!isOpen(kit, QStringLiteral("busyIndicator")));
    // The user stays where the bad input was given.
    QVERIFY(kit.currentPage() == page("PageSetupWizardConfigSource")
            || kit.currentPage() == page("PageSetupWizardTextKey"));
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
    if (!QTest::qWaitFor([&] { return !installed.isEmpty() || !failed.isEmpty(); }, kInstallWaitMs)
        || installed.isEmpty()) {
        qWarning() << "WireGuard was not installed on the kit's server" << failed;
        return {};
    }
    ServersController *servers = m_kit->core()->serversController();
    return servers->getServerId(servers->getServersCount() - 1);
}

void tst_JourneysManage::openServerPage(const QString &serverName)
{
    CompositionKit &kit = *m_kit;
    QVERIFY(click(kit, QStringLiteral("settingsTabButton")));
    QTRY_COMPARE(kit.currentPage(), page("PageSettings"));
    QVERIFY(click(kit, QStringLiteral("settingsServersButton")));
    QTRY_COMPARE(kit.currentPage(), page("PageSettingsServersList"));
    QTRY_VERIFY(kit.find(QStringLiteral("serverItem0")));
    QCOMPARE(kit.find(QStringLiteral("serverItem0"))->property("text").toString(), serverName);
    QVERIFY(click(kit, QStringLiteral("serverItem0")));
    QTRY_COMPARE(kit.currentPage(), page("PageSettingsServerInfo"));
}

void tst_JourneysManage::sharedUserShownAndRevoked()
{
    const QString reason = tessaro::test::ContainerWireGuard::unavailableReason();
    QVERIFY2(reason.isEmpty(), qPrintable(reason));
    CompositionKit &kit = *m_kit;
    const QString serverId = installWireGuard();
    QVERIFY(!serverId.isEmpty());
    QVERIFY(kit.load());
    tessaro::test::ContainerWireGuard wireGuard;
    QString error;
    QVERIFY2(wireGuard.start(m_ssh, ContainerProps::containerToString(DockerContainer::WireGuard), QStringLiteral("wg0"),
                             &error),
             qPrintable(error));
    QTRY_COMPARE(kit.currentPage(), page("PageHome"));

    // Share → a name for the new person → WireGuard → Share.
    QVERIFY(click(kit, QStringLiteral("shareTabButton")));
    QTRY_COMPARE(kit.currentPage(), page("PageShare"));
    QTRY_VERIFY(kit.item(QStringLiteral("shareFormatWireGuard")) && kit.item(QStringLiteral("shareFormatWireGuard"))->isVisible());
    QVERIFY(type(kit, QStringLiteral("shareClientNameField"), QStringLiteral("Anna phone")));
    QVERIFY(click(kit, QStringLiteral("shareFormatWireGuard")));
    QVERIFY(click(kit, QStringLiteral("shareButton")));
    QTRY_COMPARE_WITH_TIMEOUT(kit.currentPage(), page("PageShareConnection"), kSshWaitMs);

    // Back on the share page, the Users tab lists the new person.
    QVERIFY(click(kit, QStringLiteral("shareConnectionBackButton")));
    QTRY_COMPARE(kit.currentPage(), page("PageShare"));
    QVERIFY(click(kit, QStringLiteral("shareUsersTab")));
    QString row;
    QTRY_VERIFY_WITH_TIMEOUT(!(row = rowShowing(kit, QStringLiteral("shareClient"), QStringLiteral("Anna phone"))).isEmpty(),
                             kSshWaitMs);
    kit.saveScreenshot(QStringLiteral("journey-share-users"));

    // Revoked after the question: the row goes and the app says so.
    QVERIFY(click(kit, row));
    QTRY_VERIFY(isOpen(kit, QStringLiteral("clientInfoDrawer")));
    QVERIFY(click(kit, QStringLiteral("revokeClientButton")));
    QVERIFY(answer(kit, QStringLiteral("shareQuestionDrawer"), true));
    QTRY_COMPARE_WITH_TIMEOUT(popupText(kit, "notificationPopup"), QStringLiteral("Config revoked"), kSshWaitMs);
    QTRY_VERIFY_WITH_TIMEOUT(rowShowing(kit, QStringLiteral("shareClient"), QStringLiteral("Anna phone")).isEmpty(),
                             kSshWaitMs);
    // The administrator's own row stays.
    QVERIFY(kit.find(QStringLiteral("shareClient0")));

    wireGuard.stop();
}

void tst_JourneysManage::manageServer()
{
    CompositionKit &kit = *m_kit;
    const QString serverId = installWireGuard();
    QVERIFY(!serverId.isEmpty());
    QVERIFY(kit.load());
    ServersController *servers = kit.core()->serversController();
    QTRY_COMPARE(kit.currentPage(), page("PageHome"));
    openServerPage(servers->getServerName(serverId));

    // Rename.
    QVERIFY(click(kit, QStringLiteral("renameServerButton")));
    QTRY_VERIFY(isOpen(kit, QStringLiteral("renameServerDrawer")));
    QVERIFY(type(kit, QStringLiteral("serverNameField"), QStringLiteral("Berlin box")));
    QVERIFY(click(kit, QStringLiteral("saveServerNameButton")));
    QTRY_VERIFY(!isOpen(kit, QStringLiteral("renameServerDrawer")));
    QCOMPARE(servers->getServerName(serverId), QStringLiteral("Berlin box"));
    QObject *infoPage = kit.find(page("PageSettingsServerInfo"));
    QVERIFY(infoPage);
    QTRY_COMPARE(infoPage->property("serverName").toString(), QStringLiteral("Berlin box"));

    // A protocol setting: WireGuard's port, saved after the question.
    QVERIFY(click(kit, QStringLiteral("protocolsTab")));
    const QString wireGuardRow = QStringLiteral("protocolContainer%1").arg(int(DockerContainer::WireGuard));
    QTRY_VERIFY(kit.item(wireGuardRow) && kit.item(wireGuardRow)->isVisible());
    QVERIFY(click(kit, wireGuardRow));
    QTRY_COMPARE(kit.currentPage(), page("PageSettingsServerProtocol"));
    const QString serverSettings = QStringLiteral("serverSettings%1").arg(int(tessaro::Proto::WireGuard));
    QTRY_VERIFY(kit.item(serverSettings));
    QVERIFY(click(kit, serverSettings));
    QTRY_COMPARE(kit.currentPage(), page("PageProtocolWireGuardSettings"));
    QVERIFY(type(kit, QStringLiteral("wireGuardPortField"), QStringLiteral("51999")));
    QVERIFY(click(kit, QStringLiteral("wireGuardSaveButton")));
    QTRY_VERIFY(isOpen(kit, QStringLiteral("saveSettingsQuestionDrawer")));
    QObject *question = kit.find(QStringLiteral("saveSettingsQuestionDrawer"));
    QCOMPARE(question->property("headerText").toString(), QStringLiteral("Save settings?"));
    QVERIFY(answer(kit, QStringLiteral("saveSettingsQuestionDrawer"), true));
    QTRY_COMPARE_WITH_TIMEOUT(popupText(kit, "notificationPopup"), QStringLiteral("Settings updated successfully"),
                              kInstallWaitMs);
    QFile onServer(m_ssh.containerPath(ContainerProps::containerToString(DockerContainer::WireGuard),
                                       QStringLiteral("/opt/tessaro/wireguard/wg0.conf")));
    QVERIFY(onServer.open(QIODevice::ReadOnly));
    QVERIFY(QString::fromUtf8(onServer.readAll()).contains(QStringLiteral("ListenPort = 51999")));
    onServer.close();

    // Remove the container after the question: the server has it no more.
    // The installing page showed the work and gave the settings page back.
    QTRY_COMPARE(kit.currentPage(), page("PageProtocolWireGuardSettings"));
    QTRY_VERIFY(!isMoving(kit.window()));
    QVERIFY(click(kit, QStringLiteral("protocolWireGuardSettingsBackButton")));
    QTRY_COMPARE(kit.currentPage(), page("PageSettingsServerProtocol"));
    QVERIFY(click(kit, QStringLiteral("removeContainerButton")));
    QVERIFY(answer(kit, QStringLiteral("serverProtocolQuestionDrawer"), true));
    const QString removedText = QStringLiteral("%1 has been removed from the server '%2'")
                                    .arg(ContainerProps::containerHumanNames().value(DockerContainer::WireGuard),
                                         QStringLiteral("Berlin box"));
    QTRY_COMPARE_WITH_TIMEOUT(popupText(kit, "notificationPopup"), removedText, kInstallWaitMs);
    QTRY_COMPARE(kit.currentPage(), page("PageSettingsServerInfo"));
    QVERIFY(!servers->getServerContainers(serverId).contains(DockerContainer::WireGuard));
    const auto listed = m_ssh.runCommand(QStringLiteral("sudo docker ps -a --format '{{.Names}}'"));
    QVERIFY(!listed.out.contains("tessaro-wireguard"));

    // Remove the server from the app after the question.
    QVERIFY(click(kit, QStringLiteral("managementTab")));
    QTRY_VERIFY(kit.item(QStringLiteral("removeServerButton")) && kit.item(QStringLiteral("removeServerButton"))->isVisible());
    QVERIFY(click(kit, QStringLiteral("removeServerButton")));
    QVERIFY(answer(kit, QStringLiteral("serverDataQuestionDrawer"), true));
    QTRY_COMPARE(popupText(kit, "notificationPopup"), QStringLiteral("Server 'Berlin box' was removed"));
    QCOMPARE(servers->getServersCount(), 0);
    QTRY_VERIFY(kit.currentPage() != page("PageSettingsServerInfo"));
    kit.saveScreenshot(QStringLiteral("journey-manage-removed"));
}

TESSARO_COMPOSITION_TEST_MAIN(tst_JourneysManage)
#include "tst_journeys_manage.moc"
