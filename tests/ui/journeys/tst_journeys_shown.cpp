// What the window shows after the user's actions, checked through the real
// main window of the real composition with real clicks and keys:
// - a long operation refused because another one runs on the same server
//   leaves the page that would wait for it and says why;
// - the logs export says "saved" only when the file was written;
// - a refused kill-switch exception stays in its field for correcting;
// - "Add selected" with nothing ticked says so;
// - a server imported without the right to change it can be removed;
// - an imported config is shown as the user gave it, its warning as rich
//   text and its names as plain text;
// - the WireGuard conversion follows the box as it is at "Connect";
// - the protocols' descriptions of the English interface are English.

#include "core/catalogue/containerprops.h"
#include "core/catalogue/protocolprops.h"
#include "core/logging/logger.h"
#include "core/controllers/serverscontroller.h"
#include "server/install/installcontroller.h"
#include "core/settings/secureqsettings.h"
#include "core/settings/secureserversrepository.h"
#include "tests/support/sshserverkit.h"
#include "tests/support/testenv.h"
#include "tests/ui/journeys/journeykit.h"
#include "tests/ui/support/compositionkit.h"
#include "tests/ui/support/qmlframekit.h"
#include "ui/controllers/exportuicontroller.h"
#include "ui/controllers/installuicontroller.h"
#include "ui/controllers/settingsuicontroller.h"
#include "ui/corecontroller.h"

#include <QDir>
#include <QFile>
#include <QQuickItem>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTextDocument>
#include <QTimer>

#include <memory>

using tessaro::ContainerProps;
using tessaro::DockerContainer;
using tessaro::test::SshServerKit;
using tessaro::uitest::CompositionKit;
using tessaro::uitest::QmlMessageCollector;
using tessaro::uitest::WindowUser;

namespace {

// The upper bound, in milliseconds, for work done on the test server: four minutes. The waits that
// use it end as soon as their condition holds, so a large value costs time only when a test is
// failing.
constexpr int kInstallWaitMs = 240000;

// A WireGuard client config as a user would import it (the keys are the
// test's own).
const char kWireGuardConfig[] = "[Interface]\n"
                                "PrivateKey = YAcM6CH3a7xGagDAo2IS7zv1l3nLxZo1mQ0bnIg8cVG=\n"
                                "Address = 10.8.1.2/32\n"
                                "DNS = 1.1.1.1\n"
                                "\n"
                                "[Peer]\n"
                                "PublicKey = 3rQm5yq2cGv1hVbz2xYt4vWJp0n8kL6sA9dF7gHjK0E=\n"
                                "AllowedIPs = 0.0.0.0/0\n"
                                "Endpoint = 198.51.100.20:51820\n";

// An OpenVPN client config with a line that would run a program; the line
// holds markup characters that must reach the user as they are.
const char kOpenVpnConfig[] = "client\n"
                              "dev tun\n"
                              "proto udp\n"
                              "remote 198.51.100.21 1194\n"
                              "up \"/bin/echo <b>&\\\"\"\n"
                              "<ca>\n"
                              "-----BEGIN CERTIFICATE-----\n"
                              "MIIBszCCAVmgAwIBAgIUFake\n"
                              "-----END CERTIFICATE-----\n"
                              "</ca>\n";

// What a rich text shows to the user.
QString shownRichText(const QString &text)
{
    // The text is laid out as HTML and read back without markup. An escaped tag comes back as the
    // characters the user sees, while an unescaped one is taken as formatting and drops out. A
    // test that searches the result for a name with a bold tag in it therefore fails if the window
    // forgot to escape the name.
    QTextDocument document;
    document.setHtml(text);
    return document.toPlainText();
}

bool hasCyrillic(const QString &text)
{
    // Static, so the pattern is compiled once for the whole run. The range is the basic Cyrillic
    // block, U+0400 to U+04FF; one character from it is enough for a match.
    static const QRegularExpression cyrillic(QStringLiteral("[\\x{0400}-\\x{04FF}]"));
    return text.contains(cyrillic);
}

} // namespace

// The SSH server and the scratch folder live for the whole run, while the message collector, the
// composition and the simulated user are made anew for each test and each data row. A test usually
// stores servers or settings first, then calls load() on the kit, then acts through the user and
// checks both the window and the controllers behind it. What a test leaves on the SSH server is
// still there for the next one.
class tst_JourneysShown : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    // QtTest runs init() and cleanup() around each data row as well as around tests without data,
    // so rows do not share a window or stored servers.
    void init();
    void cleanup();

    void refusedOperationLeavesItsPage();
    void logsExportSaysWhatHappened_data();
    void logsExportSaysWhatHappened();
    void refusedDnsExceptionStaysInField();
    void addSelectedWithNothingTicked();
    void errorQuotesFileNameAsText();
    void driveThatWentAwayIsShown();
    void readOnlyServerRemoved();
    void importedConfigShownAsGiven();
    void wireGuardConversionFollowsBoxAtConnect_data();
    void wireGuardConversionFollowsBoxAtConnect();
    void protocolDescriptionsInEnglish();
    void switchDescriptionsInsideTheirRows_data();
    void switchDescriptionsInsideTheirRows();
    void homeProtocolChoiceFollowsModel_data();
    void homeProtocolChoiceFollowsModel();
    void homeInstallsFromProtocolChoice();
    void homeShowsServerImage();
    void repeatedChoiceStaysChosen();
    void easySetupChoiceStaysChosen();
    void usersListReadUnderBusyIndicator();

private:
    // The row of the home page's protocol choice showing the container, its
    // name or empty; and the rows shown as chosen.
    QString protocolRow(DockerContainer container) const;
    // A list and not a single value, so that a test can tell one marked row from two marked at
    // once or from none. The comparisons expect a list of exactly one container.
    QList<DockerContainer> chosenProtocols() const;
    // Installs WireGuard on the kit's server as the own-server setup does
    // (from no containers), before the window is loaded; false on failure.
    bool installWireGuard();
    // From the first start page to the sources page.
    void openSourcesOnFirstStart();
    // Settings, servers, the server's row: the server's page.
    void openServerPage(int row);
    // The file dialog answered with the file, then the sources page's file
    // entry: the page of the extracted config.
    void importFile(const QString &path);

    // Shared by the tests that need a real server. Containers and scenarios set on it outlast a
    // test, so a test clears its scenario at the end, and installWireGuard() removes old
    // containers before it starts.
    SshServerKit m_ssh;
    QString m_dir;
    // Declared before the kit and the user, so it is destroyed after them if cleanup() has not
    // already released the three. The same order is kept by hand in cleanup().
    std::unique_ptr<QmlMessageCollector> m_messages;
    std::unique_ptr<CompositionKit> m_kit;
    std::unique_ptr<WindowUser> m_user;
};

void tst_JourneysShown::initTestCase()
{
    QVERIFY2(m_ssh.start(), qPrintable(m_ssh.errorString()));
    m_dir = tessaro::test::scratchDir() + QStringLiteral("/shown");
    QVERIFY(QDir().mkpath(m_dir));
}

void tst_JourneysShown::cleanupTestCase()
{
    // The listing includes stopped containers, and the forced removal takes running ones too; with
    // no containers the loop does nothing. It has to come before stop(), since the command is run
    // through the server that stop() ends.
    m_ssh.runCommand(QStringLiteral("for c in $(sudo docker ps -aq); do sudo docker rm -f $c; done"));
    m_ssh.stop();
    QDir(m_dir).removeRecursively();
}

void tst_JourneysShown::init()
{
    // The collector is made first so that QML warnings given while the composition is being built
    // are caught too. The user comes last because it is built on the kit.
    m_messages = std::make_unique<QmlMessageCollector>();
    m_kit = std::make_unique<CompositionKit>();
    m_user = std::make_unique<WindowUser>(*m_kit);
}

void tst_JourneysShown::cleanup()
{
    // The user goes before the kit it works on. The warnings are read after the kit is gone, so
    // those given while the window is being torn down count as well.
    m_user.reset();
    m_kit.reset();
    const QString warnings = m_messages->qmlWarnings();
    // Released before the check and not after it: a failed QVERIFY2 returns from the function at
    // once, and the collector would otherwise live on into the next init(). The text was copied to
    // a local first.
    m_messages.reset();
    QVERIFY2(warnings.isEmpty(), qPrintable(warnings));
}

QString tst_JourneysShown::protocolRow(DockerContainer container) const
{
    // Rows are looked up by their numbered names from 0 until a number has no object, so the names
    // must run without gaps. When the rows do not exist yet the first lookup already fails and the
    // result is empty; callers therefore poll this with QTRY_VERIFY before they click.
    for (int i = 0;; ++i) {
        const QString name = QStringLiteral("protocolChoiceItem%1").arg(i);
        QObject *row = m_kit->find(name);
        if (!row)
            return {};
        // The row is matched by the container value in its model entry and not by its caption,
        // because WireGuard and TessaroWG show the same name. A row whose model is not an object
        // is passed over.
        auto *data = row->property("model").value<QObject *>();
        if (data && data->property("dockerContainer").toInt() == int(container))
            return name;
    }
}

QList<DockerContainer> tst_JourneysShown::chosenProtocols() const
{
    QList<DockerContainer> chosen;
    // The same walk as in protocolRow(), but it goes through to the last row instead of stopping
    // at a match, so a second marked row is found too. With no rows created the list is empty,
    // which looks the same as nothing chosen; wait for a row before comparing.
    for (int i = 0;; ++i) {
        QObject *row = m_kit->find(QStringLiteral("protocolChoiceItem%1").arg(i));
        if (!row)
            return chosen;
        auto *data = row->property("model").value<QObject *>();
        if (row->property("checked").toBool() && data)
            chosen << DockerContainer(data->property("dockerContainer").toInt());
    }
}

bool tst_JourneysShown::installWireGuard()
{
    // Containers left by an earlier test are removed, so that the installation starts from an
    // empty server whatever ran before.
    m_ssh.runCommand(QStringLiteral("for c in $(sudo docker ps -aq); do sudo docker rm -f $c; done"));
    InstallUiController *install = m_kit->core()->installUiController();
    // Set on each call, so a test that needs another waiting time must set its own after this
    // helper, as refusedOperationLeavesItsPage() does.
    m_kit->core()->installController()->setBusyCheckWait({10, 3});
    const tessaro::ServerCredentials credentials = m_ssh.passwordCredentials();
    // The credentials are handed over before install(), which is not given them as arguments. The
    // address and the port travel as one string, host, colon, port, the same form that the easy
    // setup test types into the address field.
    install->setProcessedServerCredentials(QStringLiteral("%1:%2").arg(credentials.hostName).arg(credentials.port),
                                           credentials.userName, credentials.secretData);
    // Both spies are in place before install() is called, so that a signal sent straight away is
    // not missed.
    QSignalSpy installed(install, &InstallUiController::installServerFinished);
    QSignalSpy failed(install, &InstallUiController::installationErrorOccurred);
    install->install(DockerContainer::WireGuard, 51820,
                     tessaro::ProtocolProps::defaultTransportProto(tessaro::Proto::WireGuard), QString());
    // Either signal ends the wait, so a failed installation is reported at once and not after four
    // minutes. A timeout and an error then take the same branch, because in both cases the success
    // spy is empty.
    if (!QTest::qWaitFor([&] { return !installed.isEmpty() || !failed.isEmpty(); }, kInstallWaitMs)
        || installed.isEmpty()) {
        // The reason is logged and false returned, since QVERIFY cannot be used here: it returns
        // without a value, which does not compile in a function returning bool. Callers wrap the
        // call in QVERIFY themselves.
        qWarning() << "WireGuard was not installed on the kit's server" << failed;
        return false;
    }
    return true;
}

void tst_JourneysShown::openSourcesOnFirstStart()
{
    // A failed check here returns from this helper and not from the test that called it; the test
    // is already marked as failed and goes on to its own next check. The first message in the
    // output is therefore the one to read. The start page comes up when no servers are stored, so
    // a test that uses this stores none.
    WindowUser &user = *m_user;
    QVERIFY2(user.waitForPage(QStringLiteral("PageSetupWizardStart")), qPrintable(user.lastError()));
    QVERIFY2(user.click(QStringLiteral("startButton")), qPrintable(user.lastError()));
    QVERIFY2(user.waitForPage(QStringLiteral("PageSetupWizardConfigSource")), qPrintable(user.lastError()));
}

void tst_JourneysShown::openServerPage(int row)
{
    WindowUser &user = *m_user;
    QVERIFY2(user.click(QStringLiteral("settingsTabButton")), qPrintable(user.lastError()));
    QVERIFY2(user.waitForPage(QStringLiteral("PageSettings")), qPrintable(user.lastError()));
    QVERIFY2(user.click(QStringLiteral("settingsServersButton")), qPrintable(user.lastError()));
    QVERIFY2(user.waitForPage(QStringLiteral("PageSettingsServersList")), qPrintable(user.lastError()));
    // The row is the server's position in the list, counted from 0. With the fixture servers, row
    // 0 is the own server and row 1 the read-only one, so reordering the fixture changes which
    // page the tests open.
    QVERIFY2(user.click(QStringLiteral("serverItem%1").arg(row)), qPrintable(user.lastError()));
    QVERIFY2(user.waitForPage(QStringLiteral("PageSettingsServerInfo")), qPrintable(user.lastError()));
}

void tst_JourneysShown::importFile(const QString &path)
{
    WindowUser &user = *m_user;
    // The answer is arranged before the click that brings the dialog up, so that it is ready when
    // the dialog opens.
    QVERIFY2(user.answerFileDialog(path), qPrintable(user.lastError()));
    QVERIFY2(user.click(QStringLiteral("configFileButton")), qPrintable(user.lastError()));
    QVERIFY2(user.waitForPage(QStringLiteral("PageSetupWizardViewConfig")), qPrintable(user.lastError()));
}

// ---------------------------------------------------------------- results

void tst_JourneysShown::refusedOperationLeavesItsPage()
{
    CompositionKit &kit = *m_kit;
    WindowUser &user = *m_user;

    // A server with WireGuard, installed as the own-server setup does.
    InstallUiController *install = kit.core()->installUiController();
    // Installed before the window is loaded, so that it starts with a server present and opens on
    // the home page instead of the first start page.
    QVERIFY(installWireGuard());
    ServersController *servers = kit.core()->serversController();
    // The id is taken from the end of the list, where the server just installed stands. The name
    // is kept because the refusal has to mention it.
    const QString serverId = servers->getServerId(servers->getServersCount() - 1);
    const QString serverName = servers->getServerName(serverId);
    QVERIFY(kit.load());
    QVERIFY2(user.waitForPage(QStringLiteral("PageHome")), qPrintable(user.lastError()));

    // Another installation on that server waits while its package manager
    // is busy (until it is cancelled).
    m_ssh.setScenario(QStringLiteral("dpkg-lock"), QStringLiteral("4242"));
    // This replaces the short waiting time that installWireGuard() has set, so it must stay after
    // that call. With the short one the waiting installation could give up before the user's two
    // attempts are made.
    kit.core()->installController()->setBusyCheckWait({100, 100000});
    QSignalSpy busy(install, &InstallUiController::serverIsBusy);
    QSignalSpy ended(install, &InstallUiController::installationErrorOccurred);
    install->install(DockerContainer::Socks5Proxy, 38080,
                     tessaro::ProtocolProps::defaultTransportProto(tessaro::Proto::Socks5Proxy), serverId);
    // The test goes on once the other installation has reported that it is waiting. Acting earlier
    // could mean that there is nothing on the server yet to be refused for.
    QTRY_VERIFY_WITH_TIMEOUT(!busy.isEmpty(), kInstallWaitMs);

    // The user removes WireGuard meanwhile: refused, and the removal page
    // does not stay.
    openServerPage(0);
    const QString wireGuardRow = QStringLiteral("protocolContainer%1").arg(int(DockerContainer::WireGuard));
    QVERIFY2(user.click(wireGuardRow), qPrintable(user.lastError()));
    QVERIFY2(user.waitForPage(QStringLiteral("PageSettingsServerProtocol")), qPrintable(user.lastError()));
    QVERIFY2(user.click(QStringLiteral("removeContainerButton")), qPrintable(user.lastError()));
    QVERIFY2(user.answer(QStringLiteral("serverProtocolQuestionDrawer"), true), qPrintable(user.lastError()));
    QTRY_VERIFY(user.isOpen(QStringLiteral("errorPopup")));
    // The pop-up has to name the server, since that is what tells the user where the other
    // operation is running.
    QVERIFY2(user.popupText(QStringLiteral("errorPopup")).contains(serverName),
             qPrintable(user.popupText(QStringLiteral("errorPopup"))));
    QVERIFY2(user.waitForPage(QStringLiteral("PageSettingsServerProtocol")), qPrintable(user.lastError()));
    kit.saveScreenshot(QStringLiteral("journey-refused-removal"));
    QVERIFY2(user.click(QStringLiteral("errorPopupCloseButton")), qPrintable(user.lastError()));
    // The pop-up must be gone before the next attempt. Otherwise the later wait for an open pop-up
    // would be met by this one, and a missing refusal of the OpenVPN installation would go
    // unnoticed.
    QTRY_VERIFY(!user.isOpen(QStringLiteral("errorPopup")));

    // And installs OpenVPN: refused, and the installing page does not stay.
    QVERIFY2(user.click(QStringLiteral("serverProtocolBackButton")), qPrintable(user.lastError()));
    QVERIFY2(user.waitForPage(QStringLiteral("PageSettingsServerInfo")), qPrintable(user.lastError()));
    // OpenVPN is not installed on this server, so its row leads to the installation settings and
    // not to the protocol's own page as WireGuard's row did.
    QVERIFY2(user.click(QStringLiteral("protocolContainer%1").arg(int(DockerContainer::OpenVpn))),
             qPrintable(user.lastError()));
    QVERIFY2(user.waitForPage(QStringLiteral("PageSetupWizardProtocolSettings")), qPrintable(user.lastError()));
    QVERIFY2(user.click(QStringLiteral("installButton")), qPrintable(user.lastError()));
    QTRY_VERIFY(user.isOpen(QStringLiteral("errorPopup")));
    QVERIFY2(user.waitForPage(QStringLiteral("PageSetupWizardProtocolSettings")), qPrintable(user.lastError()));
    QVERIFY2(user.click(QStringLiteral("errorPopupCloseButton")), qPrintable(user.lastError()));
    QTRY_VERIFY(!user.isOpen(QStringLiteral("errorPopup")));

    // The tab bar works: home opens.
    QVERIFY2(user.click(QStringLiteral("homeTabButton")), qPrintable(user.lastError()));
    QVERIFY2(user.waitForPage(QStringLiteral("PageHome")), qPrintable(user.lastError()));

    // The order matters: cancel, wait until nothing is running, then lift the lock. With the lock
    // lifted first, the waiting installation could go on and put a container on the server. The
    // scenario has to be cleared because the SSH server is shared with the tests that follow.
    install->cancelInstallation();
    QTRY_VERIFY_WITH_TIMEOUT(!install->isBusy(), kInstallWaitMs);
    m_ssh.clearScenario(QStringLiteral("dpkg-lock"));
}

void tst_JourneysShown::logsExportSaysWhatHappened_data()
{
    QTest::addColumn<bool>("writable");
    QTest::newRow("saved") << true;
    QTest::newRow("not saved") << false;
}

void tst_JourneysShown::logsExportSaysWhatHappened()
{
    QFETCH(bool, writable);
    CompositionKit &kit = *m_kit;
    WindowUser &user = *m_user;
    QVERIFY(kit.load());
    // A log with something in it (an empty one is not offered for saving).
    kit.core()->settingsUiController()->toggleLogging(true);
    static const Logger logger(QStringLiteral("tst_JourneysShown"));
    logger.info() << "a line to export";
    QTRY_VERIFY(!Logger::getLogFile().isEmpty());
    // Enabling the log shows a notice of its own for a while: it is waited
    // out, so that a notice read after the export is the export's answer.
    QTRY_VERIFY(user.notification().startsWith(QLatin1String("Logging is enabled")));
    // Ten seconds, because the notice has to run out by itself, which may take longer than the
    // five seconds QTRY_VERIFY waits by default.
    QTRY_VERIFY_WITH_TIMEOUT(user.notification().isEmpty(), 10000);
    openSourcesOnFirstStart();

    // Not saved: the folder the user chose goes away (a removable disk taken
    // out) between choosing it and pressing Save.
    const QString folder = writable ? m_dir : m_dir + QStringLiteral("/removable");
    const QString path = folder + QStringLiteral("/exported.log");
    // A file left from an earlier run would let the later check for its existence pass without
    // anything having been saved.
    QFile::remove(path);
    // The folder is made for both rows. In the failing one it must exist while the user chooses
    // it, and is removed later from within the dialog.
    QVERIFY(QDir().mkpath(folder));
    QObject *dialog = kit.find(QStringLiteral("mainFileDialog"));
    QVERIFY(dialog);
    bool chosen = false;
    // The click on the export button does not return before the dialog is closed, which is why the
    // result is checked right after it. The dialog therefore has to be answered from the event
    // loop: the timer looks every 20 ms whether it is open and then fills it in.
    QTimer answer;
    answer.setInterval(20);
    QObject::connect(&answer, &QTimer::timeout, dialog, [&] {
        if (!dialog->property("opened").toBool())
            return;
        // Stopped before typing, because the simulated keys and clicks may run events, and another
        // timeout would then start answering the same dialog a second time.
        answer.stop();
        // The newline after the folder is the Enter key, which makes the dialog take the folder
        // before the name is typed. For the failing row the folder is deleted between this and the
        // press on Save.
        chosen = user.typeInto(QStringLiteral("fileDialogFolderField"), folder + QLatin1Char('\n')) &&
                 user.typeInto(QStringLiteral("fileDialogNameField"), QStringLiteral("exported.log"));
        if (!writable)
            QDir(folder).removeRecursively();
        chosen = chosen && user.click(QStringLiteral("fileDialogAcceptButton"));
        // If a step failed, the dialog is rejected so that the click which opened it can return;
        // otherwise the test would hang there. The flag stays false, and the check after the click
        // reports the user's last error.
        if (!chosen)
            QMetaObject::invokeMethod(dialog, "reject");
    });
    // Started before the click, since nothing after the click runs while the dialog is open.
    answer.start();
    QVERIFY2(user.click(QStringLiteral("exportClientLogsButton")), qPrintable(user.lastError()));
    QVERIFY2(chosen, qPrintable(user.lastError()));
    if (writable) {
        QTRY_VERIFY(user.notification().startsWith(QLatin1String("File saved: ")));
        QVERIFY(QFile::exists(path));
    } else {
        QTRY_VERIFY(user.isOpen(QStringLiteral("errorPopup")));
        const QString shown = user.popupText(QStringLiteral("errorPopup"));
        // Compared from the beginning of the text with the full path in it, so the user learns
        // which file is meant; whatever reason follows is left open.
        QVERIFY2(shown.startsWith(QStringLiteral("The file could not be saved: %1").arg(path)), qPrintable(shown));
        // An error must not come together with a notice that the file was saved. This check can be
        // trusted to mean that because the notice about logging was waited out earlier.
        QVERIFY(user.notification().isEmpty());
    }
    QFile::remove(path);
}

void tst_JourneysShown::refusedDnsExceptionStaysInField()
{
    CompositionKit &kit = *m_kit;
    WindowUser &user = *m_user;
    // Stored before load(), so the window opens with servers and its tab bar can be used at once,
    // without going through the first start pages.
    kit.storeFixtureServers();
    QVERIFY(kit.load());
    QVERIFY2(user.click(QStringLiteral("settingsTabButton")), qPrintable(user.lastError()));
    QVERIFY2(user.click(QStringLiteral("settingsConnectionButton")), qPrintable(user.lastError()));
    QVERIFY2(user.waitForPage(QStringLiteral("PageSettingsConnection")), qPrintable(user.lastError()));
    QVERIFY2(user.click(QStringLiteral("connectionKillSwitchButton")), qPrintable(user.lastError()));
    QVERIFY2(user.waitForPage(QStringLiteral("PageSettingsKillSwitch")), qPrintable(user.lastError()));
    QVERIFY2(user.click(QStringLiteral("dnsExceptionsButton")), qPrintable(user.lastError()));
    QVERIFY2(user.waitForPage(QStringLiteral("PageSettingsKillSwitchExceptions")), qPrintable(user.lastError()));

    // A mistyped address: refused, and still there to be corrected.
    QVERIFY2(user.typeInto(QStringLiteral("dnsExceptionField"), QStringLiteral("9.9.9.999")),
             qPrintable(user.lastError()));
    QVERIFY2(user.click(QStringLiteral("addDnsExceptionButton")), qPrintable(user.lastError()));
    QTRY_VERIFY(user.isOpen(QStringLiteral("errorPopup")));
    // Read while the pop-up is still open, so the field must have kept its text through the
    // refusal itself and not got it back on closing.
    QCOMPARE(user.textOf(QStringLiteral("dnsExceptionField")), QStringLiteral("9.9.9.999"));
    QVERIFY2(user.click(QStringLiteral("errorPopupCloseButton")), qPrintable(user.lastError()));
    QTRY_VERIFY(!user.isOpen(QStringLiteral("errorPopup")));

    // Corrected: added, and the field empties.
    QVERIFY2(user.typeInto(QStringLiteral("dnsExceptionField"), QStringLiteral("9.9.9.9")),
             qPrintable(user.lastError()));
    QVERIFY2(user.click(QStringLiteral("addDnsExceptionButton")), qPrintable(user.lastError()));
    // The corrected address has to replace what was in the field. If it were added to the refused
    // text, the notice could not name plain 9.9.9.9.
    QTRY_COMPARE(user.notification(), QStringLiteral("New DNS server added: 9.9.9.9"));
    QCOMPARE(user.textOf(QStringLiteral("dnsExceptionField")), QString());
}

// An error that quotes a file name shows the name as it is in the rich-text
// error pop-up.
void tst_JourneysShown::errorQuotesFileNameAsText()
{
    CompositionKit &kit = *m_kit;
    WindowUser &user = *m_user;
    kit.storeFixtureServers();
    QVERIFY(kit.load());
    QVERIFY2(user.click(QStringLiteral("settingsTabButton")), qPrintable(user.lastError()));
    QVERIFY2(user.click(QStringLiteral("settingsConnectionButton")), qPrintable(user.lastError()));
    QVERIFY2(user.waitForPage(QStringLiteral("PageSettingsConnection")), qPrintable(user.lastError()));
    QVERIFY2(user.click(QStringLiteral("connectionKillSwitchButton")), qPrintable(user.lastError()));
    QVERIFY2(user.waitForPage(QStringLiteral("PageSettingsKillSwitch")), qPrintable(user.lastError()));
    QVERIFY2(user.click(QStringLiteral("dnsExceptionsButton")), qPrintable(user.lastError()));
    QVERIFY2(user.waitForPage(QStringLiteral("PageSettingsKillSwitchExceptions")), qPrintable(user.lastError()));

    // A file too large to read: the error names it.
    const QString tooLarge = m_dir + QStringLiteral("/<b>&\"list.json");
    QFile file(tooLarge);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    // One byte more than 1 MiB, that is 1048577 bytes. If the size accepted for a list grows
    // beyond that, this file must grow too, or the import would end with a different error.
    QVERIFY(file.write(QByteArray(1024 * 1024 + 1, ' ')) > 0);
    file.close();
    QVERIFY2(user.click(QStringLiteral("importExportDnsButton")), qPrintable(user.lastError()));
    // Arranged before the two drawers are answered, because the file dialog comes up in the course
    // of answering them.
    QVERIFY2(user.answerFileDialog(tooLarge), qPrintable(user.lastError()));
    QVERIFY2(user.answer(QStringLiteral("importExportDnsDrawer"), true), qPrintable(user.lastError()));
    QVERIFY2(user.answer(QStringLiteral("importDnsDrawer"), true), qPrintable(user.lastError()));
    QTRY_VERIFY(user.isOpen(QStringLiteral("errorPopup")));
    const QString shown = shownRichText(kit.find(QStringLiteral("errorPopup"))->property("text").toString());
    QVERIFY2(shown.contains(tooLarge), qPrintable(shown));
    QFile::remove(tooLarge);
}

// A mounted SFTP drive that went away by itself (the controller's report of
// it is what the drive tests check with real sshfs): the window says so, the
// folder's name shown as text.
void tst_JourneysShown::driveThatWentAwayIsShown()
{
    CompositionKit &kit = *m_kit;
    WindowUser &user = *m_user;
    kit.storeFixtureServers();
    QVERIFY(kit.load());
    QVERIFY2(user.waitForPage(QStringLiteral("PageHome")), qPrintable(user.lastError()));
    const QString mountPoint = QDir::homePath() + QStringLiteral("/Quenvar/<b>203.0.113.5</b>_2222");
    // The signal is sent by hand from the controller, so no drive has to be mounted; what is
    // checked is how the window reacts to the report.
    emit kit.core()->installController()->sftpDriveDisconnected(mountPoint);
    QTRY_VERIFY(user.isOpen(QStringLiteral("errorPopup")));
    const QString shown = shownRichText(kit.find(QStringLiteral("errorPopup"))->property("text").toString());
    // The whole text is compared and not just searched. A tag lost from the folder's name, or an
    // escape shown literally because it was made twice, both fail here.
    QCOMPARE(shown, QStringLiteral("The SFTP drive on %1 was disconnected").arg(mountPoint));
    kit.saveScreenshot(QStringLiteral("journey-drive-disconnected"));
}

void tst_JourneysShown::addSelectedWithNothingTicked()
{
    CompositionKit &kit = *m_kit;
    WindowUser &user = *m_user;
    kit.storeFixtureServers();
    QVERIFY(kit.load());
    QVERIFY2(user.click(QStringLiteral("settingsTabButton")), qPrintable(user.lastError()));
    QVERIFY2(user.click(QStringLiteral("settingsConnectionButton")), qPrintable(user.lastError()));
    QVERIFY2(user.waitForPage(QStringLiteral("PageSettingsConnection")), qPrintable(user.lastError()));
    QVERIFY2(user.click(QStringLiteral("connectionAppSplitTunnelingButton")), qPrintable(user.lastError()));
    QVERIFY2(user.waitForPage(QStringLiteral("PageSettingsAppSplitTunneling")), qPrintable(user.lastError()));
    QVERIFY2(user.click(QStringLiteral("installedAppsButton")), qPrintable(user.lastError()));
    QTRY_VERIFY(user.isOpen(QStringLiteral("installedAppsDrawer")));
    // Pressed straight after the drawer has opened, with no row touched. The test relies on the
    // drawer opening with nothing ticked.
    QVERIFY2(user.click(QStringLiteral("addSelectedAppsButton")), qPrintable(user.lastError()));
    QTRY_COMPARE(user.notification(), QStringLiteral("No applications were selected"));
}

void tst_JourneysShown::readOnlyServerRemoved()
{
    CompositionKit &kit = *m_kit;
    WindowUser &user = *m_user;
    const CompositionKit::FixtureServers ids = kit.storeFixtureServers();
    QVERIFY(kit.load());
    ServersController *servers = kit.core()->serversController();
    // The count and the name are read before the removal, since afterwards the server can no
    // longer be asked for its name.
    const int before = servers->getServersCount();
    const QString name = servers->getServerName(ids.readOnly);

    // The fixture stores it second.
    openServerPage(1);
    // The management tab is hidden for such a server, so the removal has to be offered elsewhere
    // on the page, which the button clicked below shows.
    QVERIFY(!user.isShown(QStringLiteral("managementTab")));
    kit.saveScreenshot(QStringLiteral("journey-read-only-server"));
    QVERIFY2(user.click(QStringLiteral("removeReadOnlyServerButton")), qPrintable(user.lastError()));
    QVERIFY2(user.answer(QStringLiteral("serverInfoQuestionDrawer"), true), qPrintable(user.lastError()));
    QTRY_COMPARE(user.notification(), QStringLiteral("Server '%1' was removed").arg(name));
    QCOMPARE(servers->getServersCount(), before - 1);
    // The count alone would also be right if a different server had been removed, so the id is
    // looked up too; a negative index means that it is no longer stored.
    QVERIFY(kit.core()->serversRepository()->indexOfServer(ids.readOnly) < 0);
    QVERIFY2(user.waitForPage(QStringLiteral("PageSettingsServersList")), qPrintable(user.lastError()));
}

// ---------------------------------------------------------------- texts

void tst_JourneysShown::importedConfigShownAsGiven()
{
    CompositionKit &kit = *m_kit;
    WindowUser &user = *m_user;
    QVERIFY(kit.load());
    openSourcesOnFirstStart();

    const QString fileName = QStringLiteral("<b>&\"office.ovpn");
    const QString path = m_dir + QLatin1Char('/') + fileName;
    QFile file(path);
    // Opened without text mode, so line ends are written exactly as in the constant. The content
    // shown later is compared with that constant character by character.
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(kOpenVpnConfig);
    file.close();
    importFile(path);

    // The file's name as it is.
    QTRY_COMPARE(kit.find(QStringLiteral("viewConfigHeader"))->property("descriptionText").toString(), fileName);
    // The warning is rich text: its line breaks and emphasis are markup, the
    // dangerous line is shown as written.
    QQuickItem *warning = kit.item(QStringLiteral("maliciousWarningText"));
    QVERIFY(warning && warning->isVisible());
    // The checks that follow read the text as rich text, which matches what the user sees only if
    // the item uses that format too.
    QCOMPARE(warning->property("textFormat").toInt(), int(Qt::RichText));
    const QString shownWarning = shownRichText(warning->property("text").toString());
    // The file's line is searched for by its tag, ampersand and backslashed quotation mark. If the
    // tag were not escaped it would be taken as formatting and be missing here.
    QVERIFY2(shownWarning.contains(QStringLiteral("<b>&\\\"")), qPrintable(shownWarning));
    // The opposite mistake: if the warning's own markup had been escaped along with the quoted
    // line, the line break tag would appear as text. An ampersand entity still visible, checked
    // next, means that the line was escaped twice.
    QVERIFY2(!shownWarning.contains(QStringLiteral("<br>")), qPrintable(shownWarning));
    QVERIFY2(!shownWarning.contains(QStringLiteral("&amp;")), qPrintable(shownWarning));

    // "Show content": the config as the user gave it.
    QVERIFY2(user.click(QStringLiteral("showContentButton")), qPrintable(user.lastError()));
    QTRY_VERIFY(user.isShown(QStringLiteral("configContentText")));
    // The whole config is compared, including the certificate block with its angle brackets and
    // the final line end, so nothing may be trimmed or read as markup on this page.
    QCOMPARE(user.textOf(QStringLiteral("configContentText")), QString::fromLatin1(kOpenVpnConfig));
    kit.saveScreenshot(QStringLiteral("journey-import-warning-and-content"));
    QFile::remove(path);
}

void tst_JourneysShown::wireGuardConversionFollowsBoxAtConnect_data()
{
    QTest::addColumn<int>("clicks");
    // The number of clicks on the box before Connect. Two clicks bring it back to where it was,
    // which shows that the state at Connect counts and not the fact that the box was once ticked.
    QTest::newRow("left as it is") << 0;
    QTest::newRow("ticked") << 1;
    QTest::newRow("ticked and unticked") << 2;
}

void tst_JourneysShown::wireGuardConversionFollowsBoxAtConnect()
{
    QFETCH(int, clicks);
    CompositionKit &kit = *m_kit;
    WindowUser &user = *m_user;
    QVERIFY(kit.load());
    openSourcesOnFirstStart();

    const QString path = m_dir + QStringLiteral("/home.conf");
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(kWireGuardConfig);
    file.close();
    importFile(path);

    QVERIFY(user.isShown(QStringLiteral("nativeWireGuardCheckBox")));
    for (int i = 0; i < clicks; ++i)
        QVERIFY2(user.click(QStringLiteral("nativeWireGuardCheckBox")), qPrintable(user.lastError()));
    // The box starts unticked, so an odd number of clicks leaves it ticked: 0 gives unticked, 1
    // ticked, 2 unticked. The stored config is expected to follow the same rule.
    QCOMPARE(kit.find(QStringLiteral("nativeWireGuardCheckBox"))->property("checked").toBool(), clicks % 2 == 1);
    QVERIFY2(user.click(QStringLiteral("viewConfigConnectButton")), qPrintable(user.lastError()));
    QVERIFY2(user.waitForPage(QStringLiteral("PageHome")), qPrintable(user.lastError()));
    ServersController *servers = kit.core()->serversController();
    QCOMPARE(servers->getServersCount(), 1);
    // The container is WireGuard in all three rows, so the conversion cannot be told from the
    // container; it shows in the stored config alone.
    QCOMPARE(servers->getDefaultContainer(servers->getDefaultServerId()), DockerContainer::WireGuard);
    // Converted: the stored WireGuard config carries the obfuscation.
    const bool converted = kit.settings()->backupAppConfig().contains("isObfuscationEnabled");
    // The key is searched for as plain text in the backup. An unconverted config must therefore
    // lack the key altogether; one stored with the value false would count as converted.
    QCOMPARE(converted, clicks % 2 == 1);
    QFile::remove(path);
}

void tst_JourneysShown::protocolDescriptionsInEnglish()
{
    CompositionKit &kit = *m_kit;
    WindowUser &user = *m_user;
    const CompositionKit::FixtureServers ids = kit.storeFixtureServers();
    QVERIFY(kit.load());
    QCOMPARE(kit.core()->serversController()->getDefaultServerId(), ids.own);
    openServerPage(0);
    kit.saveScreenshot(QStringLiteral("journey-server-protocols-english"));
    // The containers the fixture's own server is expected to have. The list is kept by hand, so a
    // container taken out of the fixture must be taken out here as well.
    const QList<DockerContainer> shown = {DockerContainer::WireGuard, DockerContainer::Twg, DockerContainer::OpenVpn,
                                          DockerContainer::Xray};
    for (DockerContainer container : shown) {
        const QString row = QStringLiteral("protocolContainer%1").arg(int(container));
        // Checked before the row is looked up for its description, so that a missing row gives a
        // readable failure and not a null pointer.
        QVERIFY2(user.isShown(row), qPrintable(row));
        const QString description = kit.find(row)->property("descriptionText").toString();
        // An empty description contains no Cyrillic either, so it has to be refused separately.
        QVERIFY2(!description.isEmpty() && !hasCyrillic(description), qPrintable(description));
    }
}

void tst_JourneysShown::switchDescriptionsInsideTheirRows_data()
{
    // Each row gives the settings button, the page it opens and the switches on that page to be
    // measured. The names must be those of the QML objects, since they are looked up as they
    // stand.
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("page");
    QTest::addColumn<QStringList>("switches");
    QTest::newRow("application") << "settingsApplicationButton" << "PageSettingsApplication"
                                 << QStringList{"screenshotsSwitch", "newsNotificationsSwitch", "autoConnectSwitch"};
    QTest::newRow("connection") << "settingsConnectionButton" << "PageSettingsConnection"
                                << QStringList{"serverDnsSwitch"};
}

// A two-line description stays inside its row: the divider under the row
// does not cut through it.
void tst_JourneysShown::switchDescriptionsInsideTheirRows()
{
    QFETCH(QString, button);
    QFETCH(QString, page);
    QFETCH(QStringList, switches);
    CompositionKit &kit = *m_kit;
    WindowUser &user = *m_user;
    kit.storeFixtureServers();
    QVERIFY(kit.load());
    QVERIFY2(user.click(QStringLiteral("settingsTabButton")), qPrintable(user.lastError()));
    QVERIFY2(user.click(button), qPrintable(user.lastError()));
    QVERIFY2(user.waitForPage(page), qPrintable(user.lastError()));
    // The row's tag goes into the file name, so the pictures of the two pages do not overwrite
    // each other.
    kit.saveScreenshot(QStringLiteral("journey-descriptions-%1").arg(QString::fromLatin1(QTest::currentDataTag())));
    for (const QString &name : switches) {
        QQuickItem *row = kit.item(name);
        QVERIFY2(row && row->isVisible(), qPrintable(name));
        auto *content = row->property("contentItem").value<QQuickItem *>();
        QVERIFY(content);
        // The height the content needs is compared with the height the control has left inside its
        // padding. Half a pixel is allowed for rounding: 40.3 in 40 passes, 41 in 40 fails. The
        // check is repeated for a while because the layout may still be settling after the page
        // has opened.
        QTRY_VERIFY2(content->implicitHeight() <= row->property("availableHeight").toReal() + 0.5,
                     qPrintable(QStringLiteral("%1: text %2 in %3")
                                    .arg(name)
                                    .arg(content->implicitHeight())
                                    .arg(row->property("availableHeight").toReal())));
    }
}

// ---------------------------------------------------------------- home

void tst_JourneysShown::homeProtocolChoiceFollowsModel_data()
{
    QTest::addColumn<int>("current");
    QTest::addColumn<int>("other");
    // WireGuard and TessaroWG carry the same display name.
    QTest::newRow("WireGuard") << int(DockerContainer::WireGuard) << int(DockerContainer::Twg);
    // The same pair the other way round. A choice matched by the display name would mark both rows
    // or the wrong one, and with both directions tested it cannot pass by happening to pick the
    // first.
    QTest::newRow("TessaroWG") << int(DockerContainer::Twg) << int(DockerContainer::WireGuard);
}

void tst_JourneysShown::homeProtocolChoiceFollowsModel()
{
    QFETCH(int, current);
    QFETCH(int, other);
    CompositionKit &kit = *m_kit;
    WindowUser &user = *m_user;
    const CompositionKit::FixtureServers ids = kit.storeFixtureServers();
    ServersController *servers = kit.core()->serversController();
    // Set before load(), so that the home page starts with this protocol as its current one and
    // the test does not depend on the fixture's own default.
    QVERIFY(servers->setDefaultContainer(ids.own, DockerContainer(current)));
    QVERIFY(kit.load());
    QVERIFY2(user.waitForPage(QStringLiteral("PageHome")), qPrintable(user.lastError()));
    QVERIFY2(user.click(QStringLiteral("defaultServerButton")), qPrintable(user.lastError()));
    QTRY_VERIFY(user.isOpen(QStringLiteral("serversDrawer")));
    // The rows appear some time after the drawer has opened. Without this wait the list of chosen
    // ones could be empty simply because there are no rows yet.
    QTRY_VERIFY(!protocolRow(DockerContainer(current)).isEmpty());
    QCOMPARE(chosenProtocols(), QList<DockerContainer>{DockerContainer(current)});

    // The chosen one clicked again stays chosen.
    QVERIFY2(user.click(protocolRow(DockerContainer(current))), qPrintable(user.lastError()));
    QCOMPARE(chosenProtocols(), QList<DockerContainer>{DockerContainer(current)});

    // Connected, another is refused and the mark stays where it was.
    kit.setConnectionState(Vpn::ConnectionState::Connected);
    QVERIFY2(user.click(protocolRow(DockerContainer(other))), qPrintable(user.lastError()));
    QTRY_COMPARE(user.notification(), QStringLiteral("Unable change protocol while there is an active connection"));
    // The mark in the window and the stored default are checked separately, as a click could move
    // one without the other.
    QCOMPARE(chosenProtocols(), QList<DockerContainer>{DockerContainer(current)});
    QCOMPARE(servers->getDefaultContainer(ids.own), DockerContainer(current));
    kit.saveScreenshot(QStringLiteral("journey-home-protocol-refused"));
    // Back to disconnected before the next click, otherwise that choice would be refused like the
    // one before.
    kit.setConnectionState(Vpn::ConnectionState::Disconnected);

    // Disconnected, the choice is taken and shown.
    QVERIFY2(user.click(protocolRow(DockerContainer(other))), qPrintable(user.lastError()));
    QTRY_COMPARE(servers->getDefaultContainer(ids.own), DockerContainer(other));
    QTRY_COMPARE(chosenProtocols(), QList<DockerContainer>{DockerContainer(other)});
}

void tst_JourneysShown::homeInstallsFromProtocolChoice()
{
    CompositionKit &kit = *m_kit;
    WindowUser &user = *m_user;
    InstallUiController *install = kit.core()->installUiController();
    QVERIFY(installWireGuard());
    QVERIFY(kit.load());
    QVERIFY2(user.waitForPage(QStringLiteral("PageHome")), qPrintable(user.lastError()));

    // The server may be changed: its protocol choice offers what is not
    // installed yet; choosing it installs it, and home comes back with the
    // choice open.
    QVERIFY2(user.click(QStringLiteral("defaultServerButton")), qPrintable(user.lastError()));
    QTRY_VERIFY(user.isOpen(QStringLiteral("serversDrawer")));
    // TessaroWG in the form the server takes now.
    DockerContainer offered = DockerContainer::None;
    // The assignment inside the condition is intended: the condition is evaluated repeatedly, Twg2
    // first and then Twg, and stops at the first whose row exists. Afterwards the variable holds
    // the container whose row was found, and the rest of the test uses it.
    QTRY_VERIFY(!protocolRow(offered = DockerContainer::Twg2).isEmpty()
                || !protocolRow(offered = DockerContainer::Twg).isEmpty());
    QVERIFY2(user.click(protocolRow(offered)), qPrintable(user.lastError()));
    QVERIFY2(user.waitForPage(QStringLiteral("PageSetupWizardProtocolSettings")), qPrintable(user.lastError()));
    // Made after WireGuard has been installed and before the button is pressed, so they record
    // this installation and nothing earlier.
    QSignalSpy finished(install, &InstallUiController::installContainerFinished);
    QSignalSpy failed(install, &InstallUiController::installationErrorOccurred);
    QVERIFY2(user.click(QStringLiteral("installButton")), qPrintable(user.lastError()));
    QTRY_VERIFY_WITH_TIMEOUT(!finished.isEmpty() || !failed.isEmpty(), kInstallWaitMs);
    QVERIFY2(failed.isEmpty(), qPrintable(QStringLiteral("TessaroWG was not installed")));
    QVERIFY2(user.waitForPage(QStringLiteral("PageHome")), qPrintable(user.lastError()));
    QTRY_VERIFY(user.isOpen(QStringLiteral("serversDrawer")));
    // The row is looked up anew and not kept from before the installation, because the list may
    // have been rebuilt and its order changed, which would give the container another number.
    QTRY_VERIFY(!protocolRow(offered).isEmpty());
    const QString row = protocolRow(offered);
    QVERIFY(kit.find(row)->property("model").value<QObject *>()->property("isInstalled").toBool());
    kit.saveScreenshot(QStringLiteral("journey-home-after-install"));
}

void tst_JourneysShown::homeShowsServerImage()
{
    CompositionKit &kit = *m_kit;
    WindowUser &user = *m_user;
    const CompositionKit::FixtureServers ids = kit.storeFixtureServers();
    // The gateway server is made the default before loading, because it is the one in the fixture
    // that has a country and therefore a flag.
    QVERIFY(kit.core()->serversController()->setDefaultServer(ids.gateway));
    QVERIFY(kit.load());
    QVERIFY2(user.waitForPage(QStringLiteral("PageHome")), qPrintable(user.lastError()));
    // The server's country flag, collapsed and in the drawer.
    QTRY_VERIFY(user.isShown(QStringLiteral("defaultServerImage")));
    QQuickItem *image = kit.item(QStringLiteral("defaultServerImage"));
    QCOMPARE(image->property("source").toUrl(), QUrl(QStringLiteral("qrc:/countriesFlags/images/flagKit/DE.svg")));
    // The address alone does not prove that there is a picture: a missing file would pass the
    // check above but not reach this state. Loading may take a moment, so the state is waited for.
    QTRY_COMPARE(image->property("status").toInt(), 1); // Image.Ready
    QVERIFY2(user.click(QStringLiteral("defaultServerButton")), qPrintable(user.lastError()));
    QTRY_VERIFY(user.isOpen(QStringLiteral("serversDrawer")));
    QTRY_VERIFY(user.isShown(QStringLiteral("expandedServerImage")));
    kit.saveScreenshot(QStringLiteral("journey-home-server-image"));

    // An own server has none.
    QVERIFY2(user.click(QStringLiteral("serverItem0")), qPrintable(user.lastError()));
    // Clicking a server in the drawer makes it the default one. This is waited for before the flag
    // is checked, so that a flag hidden for another reason does not count.
    QTRY_COMPARE(kit.core()->serversController()->getDefaultServerId(), ids.own);
    QTRY_VERIFY(!user.isShown(QStringLiteral("defaultServerImage")));
}

// A choice row clicked again keeps its mark (the full-access server).
void tst_JourneysShown::repeatedChoiceStaysChosen()
{
    CompositionKit &kit = *m_kit;
    WindowUser &user = *m_user;
    kit.storeFixtureServers();
    QVERIFY(kit.load());
    QVERIFY2(user.click(QStringLiteral("shareTabButton")), qPrintable(user.lastError()));
    QVERIFY2(user.waitForPage(QStringLiteral("PageShare")), qPrintable(user.lastError()));
    QVERIFY2(user.click(QStringLiteral("shareFullAccessButton")), qPrintable(user.lastError()));
    QVERIFY2(user.waitForPage(QStringLiteral("PageShareFullAccess")), qPrintable(user.lastError()));
    QTRY_VERIFY(user.isShown(QStringLiteral("fullAccessServer0")));
    QObject *row = kit.find(QStringLiteral("fullAccessServer0"));
    // The first server is chosen without a click when the page opens, so the first click in the
    // loop already repeats a choice.
    QTRY_VERIFY(row->property("checked").toBool());
    // The state is checked after each of the two clicks. A row that toggles would lose its mark on
    // the first and get it back on the second, so checking at the end alone would miss it.
    for (int i = 0; i < 2; ++i) {
        QVERIFY2(user.click(QStringLiteral("fullAccessServer0")), qPrintable(user.lastError()));
        QVERIFY(row->property("checked").toBool());
        // The visible mark is an image of its own, so it is checked beside the checked state,
        // which could be right while the picture is gone.
        QVERIFY(!row->property("rightImageSource").toString().isEmpty());
    }
}

// The easy setup's rows: a row clicked again keeps its mark, and "Manual"
// takes it from the others.
void tst_JourneysShown::easySetupChoiceStaysChosen()
{
    CompositionKit &kit = *m_kit;
    WindowUser &user = *m_user;
    QVERIFY(kit.load());
    openSourcesOnFirstStart();
    QVERIFY2(user.click(QStringLiteral("ownServerButton")), qPrintable(user.lastError()));
    QVERIFY2(user.waitForPage(QStringLiteral("PageSetupWizardCredentials")), qPrintable(user.lastError()));
    QVERIFY2(user.typeInto(QStringLiteral("serverAddressField"), QStringLiteral("%1:%2").arg(m_ssh.host()).arg(m_ssh.port())),
             qPrintable(user.lastError()));
    QVERIFY2(user.typeInto(QStringLiteral("serverLoginField"), m_ssh.userName()), qPrintable(user.lastError()));
    QVERIFY2(user.typeInto(QStringLiteral("serverSecretField"), m_ssh.passwordCredentials().secretData),
             qPrintable(user.lastError()));
    QVERIFY2(user.click(QStringLiteral("credentialsContinueButton")), qPrintable(user.lastError()));
    // A minute instead of the usual wait, because the page appears after the credentials have been
    // used on the real SSH server of the kit.
    QVERIFY2(user.waitForPage(QStringLiteral("PageSetupWizardEasy"), 60000), qPrintable(user.lastError()));

    QObject *first = kit.find(QStringLiteral("easySetupItem0"));
    QObject *manual = kit.find(QStringLiteral("manualSetupItem"));
    QVERIFY(first && manual);
    // The first row is chosen from the start. The clicks that follow therefore begin with a
    // repeated choice, then move it to Manual, repeat that, and move it back.
    QTRY_VERIFY(first->property("checked").toBool());
    for (int i = 0; i < 2; ++i) {
        QVERIFY2(user.click(QStringLiteral("easySetupItem0")), qPrintable(user.lastError()));
        QVERIFY(first->property("checked").toBool());
        QVERIFY(!manual->property("checked").toBool());
    }
    // Both rows are checked after each click: the one clicked must hold the mark and the other
    // must have lost it, since the rows exclude one another.
    for (int i = 0; i < 2; ++i) {
        QVERIFY2(user.click(QStringLiteral("manualSetupItem")), qPrintable(user.lastError()));
        QVERIFY(manual->property("checked").toBool());
        QVERIFY(!first->property("checked").toBool());
    }
    QVERIFY2(user.click(QStringLiteral("easySetupItem0")), qPrintable(user.lastError()));
    QVERIFY(first->property("checked").toBool());
    QVERIFY(!manual->property("checked").toBool());
}

// The share page's users list is read from the server under the busy
// indicator, which goes once the list is there.
void tst_JourneysShown::usersListReadUnderBusyIndicator()
{
    CompositionKit &kit = *m_kit;
    WindowUser &user = *m_user;
    // A server with a real container is needed here, because the users are read from it; the
    // fixture servers are not used.
    QVERIFY(installWireGuard());
    QVERIFY(kit.load());
    QVERIFY2(user.waitForPage(QStringLiteral("PageHome")), qPrintable(user.lastError()));

    QVERIFY2(user.click(QStringLiteral("shareTabButton")), qPrintable(user.lastError()));
    QVERIFY2(user.waitForPage(QStringLiteral("PageShare")), qPrintable(user.lastError()));
    QObject *busy = kit.find(QStringLiteral("busyIndicator"));
    QVERIFY(busy);
    // The signal is named as a string because the indicator is a QML object with no C++ class to
    // point to. The spy is set before the click, so the opening is recorded even if the list
    // arrives so fast that the indicator is gone again before the test looks.
    QSignalSpy shown(busy, SIGNAL(opened()));
    QVERIFY2(user.click(QStringLiteral("shareUsersTab")), qPrintable(user.lastError()));
    QTRY_VERIFY(!shown.isEmpty());
    // Checked after the opening was recorded: before that the indicator is closed too, and this
    // wait would end without the list having been read.
    QTRY_VERIFY_WITH_TIMEOUT(!user.isOpen(QStringLiteral("busyIndicator")), 60000);
    // The controller must have finished as well, so that an indicator closed too early does not
    // pass for a list that is there.
    QVERIFY(!kit.core()->exportUiController()->isUsersBusy());
}

// The class uses Q_OBJECT inside a source file, so the code generated by moc is included here,
// after the class has been defined; without that line the test would not link.
TESSARO_COMPOSITION_TEST_MAIN(tst_JourneysShown)
#include "tst_journeys_shown.moc"
