// The server, sharing and gateway-server pages inside the real main window
// through the real composition, on the kit's fixture servers: every page
// loads without a QML warning for an own, a read-only and a gateway server;
// the actions that would cut a running tunnel are refused with their
// notification and nothing else; a server is renamed from its page; on the
// sshd kit's stand-in WireGuard container a connection is shared and saved
// through the file dialog.

#include "core/catalogue/containerprops.h"
#include "core/configs/serverconfig.h"
#include "core/controllers/serverscontroller.h"
#include "core/settings/secureserversrepository.h"
#include "server/scripts/serverscripts.h"
#include "server/ssh/sshsession.h"
#include "tests/support/containerwireguard.h"
#include "tests/support/onworker.h"
#include "tests/support/sshserverkit.h"
#include "tests/support/testenv.h"
#include "tests/ui/journeys/journeykit.h"
#include "tests/ui/support/compositionkit.h"
#include "tests/ui/support/qmlframekit.h"
#include "ui/controllers/connectionuicontroller.h"
#include "ui/controllers/exportuicontroller.h"
#include "ui/controllers/installuicontroller.h"
#include "ui/controllers/languageuicontroller.h"
#include "ui/controllers/pagecontroller.h"
#include "ui/controllers/serversuicontroller.h"
#include "ui/controllers/subscriptionuicontroller.h"
#include "ui/corecontroller.h"

#include <QFile>
#include <QFileInfo>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QTimer>

using tessaro::DockerContainer;
using tessaro::test::SshServerKit;
using tessaro::uitest::CompositionKit;
using tessaro::uitest::QmlMessageCollector;

namespace {

// Tells which fixture server a test row works on. Rows carry the kind and not an id, because the
// ids come from storeFixtureServers and are known only once the test has built its kit.
enum class ServerKind { Own, ReadOnly, Gateway };

// Own is reached through the default branch, so a kind added to the enum without a case here would
// run on the own server and not fail.
QString serverIdOf(const CompositionKit::FixtureServers &ids, ServerKind kind)
{
    switch (kind) {
    case ServerKind::ReadOnly:
        return ids.readOnly;
    case ServerKind::Gateway:
        return ids.gateway;
    default:
        return ids.own;
    }
}

// A popup that cannot be found counts as closed. refusedWhileConnected relies on this: it asks for
// the question drawers of several pages in one go, whichever of them the current page has. Waiting
// for a misspelt name to open, on the other hand, just times out.
bool isOpen(const CompositionKit &kit, const QString &name)
{
    QObject *popup = kit.find(name);
    return popup && popup->property("opened").toBool();
}

// A click as the user makes it reaches the same handler.
void click(QObject *item)
{
    // QVERIFY returns from the function it stands in. A failed check here marks the test as failed
    // and leaves out the click, while the calling test goes on with its next line.
    QVERIFY(item);
    // invokeMethod would emit the signal on a hidden or disabled item too, which no user could
    // press, so both states are checked first. The object name in the message tells which control
    // it was.
    QVERIFY2(item->property("visible").toBool(), qPrintable(item->objectName()));
    QVERIFY2(item->property("enabled").toBool(), qPrintable(item->objectName()));
    QMetaObject::invokeMethod(item, "clicked");
}

} // namespace

// Test columns hold their values by meta type, which is how addColumn and QFETCH carry a
// ServerKind. The macro has to stand at global scope, so it follows the end of the unnamed
// namespace.
Q_DECLARE_METATYPE(ServerKind)

class TestServerPages : public QObject
{
    Q_OBJECT

private slots:
    void pageLoadsWithoutWarnings_data();
    void pageLoadsWithoutWarnings();
    void screenshotsInRussian();
    void refusedWhileConnected_data();
    void refusedWhileConnected();
    void renameServer();
    void shareOnTheServer();

private:
    // A kit with the fixture servers, loaded, the given server processed
    // (and made the default one) and its WireGuard container chosen.
    bool prepare(CompositionKit &kit, ServerKind kind, bool makeDefault);
    bool open(CompositionKit &kit, const QString &page);

    // Ids of the servers stored in the latest kit, overwritten by each call of prepare. A test
    // that does not call prepare, such as shareOnTheServer, has no valid ids here.
    CompositionKit::FixtureServers m_ids;
};

// The order matters: the servers are stored before load, so that the composition starts with them,
// and the selection follows through the loaded UI controller. Returns false when loading fails or
// when the controller does not report the requested server afterwards.
bool TestServerPages::prepare(CompositionKit &kit, ServerKind kind, bool makeDefault)
{
    m_ids = kit.storeFixtureServers();
    if (!kit.load())
        return false;
    ServersUiController *servers = kit.core()->serversUiController();
    const QString serverId = serverIdOf(m_ids, kind);
    if (makeDefault)
        servers->setDefaultServer(serverId);
    // The processed server is a selection of its own beside the default one. With makeDefault
    // false the default stays as it was after loading, and this call alone picks the server under
    // test.
    servers->setProcessedServerId(serverId);
    servers->setProcessedContainerIndex(int(DockerContainer::WireGuard));
    return servers->getProcessedServerId() == serverId;
}

// Takes the page as text, so that one string serves as the enum key, as the input of pagePath and
// as part of the screenshot's name. Callers must check the result, since nothing is reported from
// in here.
bool TestServerPages::open(CompositionKit &kit, const QString &page)
{
    bool ok = false;
    // An unknown key is reported through ok, so a misspelt page name in a data row ends at once as
    // a failed open and not as a jump to some other page.
    const int value = QMetaEnum::fromType<PageLoader::PageEnum>().keyToValue(page.toLatin1().constData(), &ok);
    if (!ok)
        return false;
    emit kit.core()->pageController()->goToPage(PageLoader::PageEnum(value), false);
    // qWaitFor keeps the event loop running between its checks, so the page change can go on
    // meanwhile. After 5000 ms it gives up and open returns false.
    return QTest::qWaitFor([&] { return kit.currentPage() == CompositionKit::pagePath(page); }, 5000);
}

// The item column names something inside the page that has to become visible, so a row proves that
// the page built its content and not just that its path is current. A new page needs one more row
// here.
void TestServerPages::pageLoadsWithoutWarnings_data()
{
    QTest::addColumn<QString>("page");
    QTest::addColumn<ServerKind>("kind");
    QTest::addColumn<QString>("item");

    const auto row = [](const char *page, ServerKind kind, const char *kindName, const char *item) {
        // The tag reads page/kind, for example "PageSettingsServerData/gateway", since that page
        // has a row for two kinds and the tags must differ. pageLoadsWithoutWarnings cuts the kind
        // out again after the slash.
        QTest::addRow("%s/%s", page, kindName) << QString::fromLatin1(page) << kind << QString::fromLatin1(item);
    };
    row("PageSettingsServersList", ServerKind::Own, "own", "serverItem0");
    row("PageSettingsServerInfo", ServerKind::Own, "own", "managementTab");
    row("PageSettingsServerInfo", ServerKind::ReadOnly, "readOnly", "protocolsTab");
    row("PageSettingsServerProtocols", ServerKind::Own, "own", "protocolContainer3");
    row("PageSettingsServerServices", ServerKind::Own, "own", "serviceContainer12");
    row("PageSettingsServerData", ServerKind::Own, "own", "rebootServerButton");
    row("PageSettingsServerData", ServerKind::Gateway, "gateway", "resetApiConfigButton");
    row("PageSettingsServerProtocol", ServerKind::Own, "own", "removeContainerButton");
    row("PageSettingsServerProtocol", ServerKind::ReadOnly, "readOnly", "clearProfileButton");
    row("PageProtocolRaw", ServerKind::Own, "own", "showRawConfigButton");
    row("PageDeinstalling", ServerKind::Own, "own", "deinstallingProgress");
    row("PageShare", ServerKind::Own, "own", "shareButton");
    row("PageShareFullAccess", ServerKind::Own, "own", "shareFullAccessButton");
    row("PageShareConnection", ServerKind::Own, "own", "showConnectionSettingsButton");
    row("PageSettingsApiServerInfo", ServerKind::Gateway, "gateway", "reloadApiConfigButton");
    row("PageSettingsApiAvailableCountries", ServerKind::Gateway, "gateway", "apiServerSettingsButton");
    row("PageSettingsApiSupport", ServerKind::Gateway, "gateway", "supportTagFieldCopyButton");
    row("PageSettingsApiInstructions", ServerKind::Gateway, "gateway", "instructions_linux");
    row("PageSettingsApiNativeConfigs", ServerKind::Gateway, "gateway", "nativeConfigsBackButton");
    row("PageSettingsApiDevices", ServerKind::Gateway, "gateway", "apiDevicesBackButton");
    row("PageSettingsApiSubscriptionKey", ServerKind::Gateway, "gateway", "showKeyTextButton");
}

void TestServerPages::pageLoadsWithoutWarnings()
{
    QFETCH(QString, page);
    QFETCH(ServerKind, kind);
    QFETCH(QString, item);

    // Declared before the kit, so the collector exists while the main window loads and is
    // destroyed after it.
    QmlMessageCollector messages;
    CompositionKit kit;
    QVERIFY(prepare(kit, kind, false));
    QVERIFY(open(kit, page));
    // The item's existence is waited for before its pointer is taken, so isVisible below is not
    // called on null.
    QTRY_VERIFY2(kit.item(item), qPrintable(item));
    QQuickItem *interactive = kit.item(item);
    QTRY_VERIFY(interactive->isVisible());
    // The tag "PageShare/own" gives the section "own" and so the name "PageShare_own". The result
    // is not checked: here a missing picture does not fail the row.
    kit.saveScreenshot(QStringLiteral("%1_%2").arg(page, QString::fromLatin1(QTest::currentDataTag()).section('/', 1)));
    // Read last, so that messages from opening the page, showing the item and taking the picture
    // count as well as those from loading the window.
    const QString warnings = messages.qmlWarnings();
    QVERIFY2(warnings.isEmpty(), qPrintable(warnings));
}

// The server pages of the user's own server and of a gateway service once
// more with the interface switched to Russian the way the language list
// does it, for review of the translated texts.
void TestServerPages::screenshotsInRussian()
{
    // One kit serves a whole list, so its pages open one after another in the same window. The
    // warnings are read once per list, and a warning from any of its pages fails the test at the
    // end of that list.
    const QList<std::pair<ServerKind, QStringList>> pagesOfKind{
        {ServerKind::Own,
         {"PageSettingsServersList", "PageSettingsServerInfo", "PageSettingsServerProtocols",
          "PageSettingsServerServices", "PageSettingsServerData", "PageSettingsServerProtocol", "PageShare",
          "PageShareFullAccess", "PageShareConnection"}},
        {ServerKind::Gateway,
         {"PageSettingsServerData", "PageSettingsApiServerInfo", "PageSettingsApiAvailableCountries",
          "PageSettingsApiSupport", "PageSettingsApiInstructions", "PageSettingsApiDevices",
          "PageSettingsApiSubscriptionKey"}},
    };
    for (const auto &[kind, pages] : pagesOfKind) {
        QmlMessageCollector messages;
        CompositionKit kit;
        QVERIFY(prepare(kit, kind, false));
        // Comes after prepare has loaded the window, so the language changes in a running
        // interface and the pages below are opened under it.
        kit.core()->languageUiController()->changeLanguage(LanguageSettings::AvailableLanguageEnum::Russian);
        for (const QString &page : pages) {
            QVERIFY2(open(kit, page), qPrintable(page));
            // A window that is not exposed is not drawn, so the picture has to wait for this.
            QTRY_VERIFY(kit.window()->isExposed());
            const QString kindName = kind == ServerKind::Own ? QStringLiteral("own") : QStringLiteral("gateway");
            // The ending keeps these pictures apart from those of pageLoadsWithoutWarnings:
            // "PageShare_own_ru" beside "PageShare_own". An empty result fails the test here.
            QVERIFY2(!kit.saveScreenshot(QStringLiteral("%1_%2_ru").arg(page, kindName)).isEmpty(), qPrintable(page));
        }
        const QString warnings = messages.qmlWarnings();
        QVERIFY2(warnings.isEmpty(), qPrintable(warnings));
    }
}

// The notification column is compared word for word with the popup's text, so a changed message in
// a page needs the same change here. A "%1" in it is filled by the test.
void TestServerPages::refusedWhileConnected_data()
{
    QTest::addColumn<QString>("page");
    QTest::addColumn<ServerKind>("kind");
    QTest::addColumn<Vpn::ConnectionState>("state");
    QTest::addColumn<QString>("item");
    QTest::addColumn<QString>("notification");

    const auto connected = Vpn::ConnectionState::Connected;
    QTest::newRow("remove the active container")
        << "PageSettingsServerProtocol" << ServerKind::Own << connected << "removeContainerButton"
        << "Cannot remove active container";
    QTest::newRow("remove the active container from its options")
        << "PageProtocolRaw" << ServerKind::Own << connected << "removeContainerButton"
        << "Cannot remove active container";
    QTest::newRow("clear the active profile")
        << "PageSettingsServerProtocol" << ServerKind::Own << connected << "clearProfileButton"
        << "Unable to clear %1 profile while there is an active connection";
    QTest::newRow("reboot the server") << "PageSettingsServerData" << ServerKind::Own << connected
                                       << "rebootServerButton" << "Cannot reboot server during active connection";
    QTest::newRow("remove the server") << "PageSettingsServerData" << ServerKind::Own << connected
                                       << "removeServerButton" << "Cannot remove server during active connection";
    QTest::newRow("remove all containers") << "PageSettingsServerData" << ServerKind::Own << connected
                                           << "clearServerButton" << "Cannot remove server during active connection";
    QTest::newRow("reset the gateway config")
        << "PageSettingsServerData" << ServerKind::Gateway << connected << "resetApiConfigButton"
        << "Cannot reset API config during active connection";
    QTest::newRow("reload the gateway config")
        << "PageSettingsApiServerInfo" << ServerKind::Gateway << connected << "reloadApiConfigButton"
        << "Cannot reload API config during active connection";
    QTest::newRow("remove the gateway server")
        << "PageSettingsApiServerInfo" << ServerKind::Gateway << connected << "removeApiServerButton"
        << "Cannot remove server during active connection";
    QTest::newRow("unlink this device") << "PageSettingsApiServerInfo" << ServerKind::Gateway << connected
                                        << "unlinkDeviceButton" << "Cannot unlink device during active connection";
    QTest::newRow("gateway location, connected")
        << "PageSettingsApiAvailableCountries" << ServerKind::Gateway << connected << "country1"
        << "Unable change server location while there is an active connection";
    // Connecting has a row of its own because the page words this refusal differently from the one
    // while connected; the location must stay unchanged in both.
    QTest::newRow("gateway location, connecting")
        << "PageSettingsApiAvailableCountries" << ServerKind::Gateway << Vpn::ConnectionState::Connecting
        << "country1" << "Unable change server location while trying to make an active connection";
}

// Takes the counts, the default server and the stack depth before the click and compares them
// after the notification has shown, when the click has been handled. Checked earlier, "nothing
// happened" could hold just because nothing had happened yet.
void TestServerPages::refusedWhileConnected()
{
    QFETCH(QString, page);
    QFETCH(ServerKind, kind);
    QFETCH(Vpn::ConnectionState, state);
    QFETCH(QString, item);
    QFETCH(QString, notification);

    CompositionKit kit;
    QVERIFY(prepare(kit, kind, true));
    QVERIFY(open(kit, page));
    if (notification.contains(QLatin1String("%1")))
        notification = notification.arg(tessaro::ContainerProps::containerHumanNames().value(DockerContainer::WireGuard));
    // The state changes after the page has opened, so the page has to follow it while on screen;
    // reading it once when the page is built would not be enough.
    kit.setConnectionState(state);

    ServersController *stored = kit.core()->serversController();
    const int serversBefore = stored->getServersCount();
    const QString defaultBefore = stored->getDefaultServerId();
    const int depthBefore = kit.stackDepth();
    // A started request would show as a change of the busy flag, so an empty spy stands for "no
    // request". Both spies are made after the page has opened, which keeps changes during loading
    // out of the count.
    QSignalSpy subscriptionRequests(kit.core()->subscriptionUiController(), &SubscriptionUiController::busyChanged);
    QSignalSpy installRequests(kit.core()->installUiController(), &InstallUiController::isBusyChanged);

    // List views make their rows when they are laid out.
    QTRY_VERIFY2(kit.item(item), qPrintable(item));
    QQuickItem *target = kit.item(item);
    click(target);

    QObject *popup = kit.find(QStringLiteral("notificationPopup"));
    QTRY_VERIFY(popup->property("opened").toBool());
    QCOMPARE(popup->property("text").toString(), notification);
    // Nothing else: no question, no request, no page change, nothing stored.
    for (const char *drawer : {"serverDataQuestionDrawer", "serverProtocolQuestionDrawer", "protocolRawQuestionDrawer",
                               "apiServerInfoQuestionDrawer"})
        QVERIFY2(!isOpen(kit, QLatin1String(drawer)), drawer);
    // Depth and path are both needed: the same page pushed a second time would change the depth
    // but not the path, and a replaced page the path but not the depth.
    QCOMPARE(kit.stackDepth(), depthBefore);
    QCOMPARE(kit.currentPage(), CompositionKit::pagePath(page));
    QVERIFY(!kit.find(QStringLiteral("busyIndicator"))->property("visible").toBool());
    QCOMPARE(subscriptionRequests.size(), 0);
    QCOMPARE(installRequests.size(), 0);
    QCOMPARE(stored->getServersCount(), serversBefore);
    QCOMPARE(stored->getDefaultServerId(), defaultBefore);
}

// Follows a rename from the drawer to the store and back to the page: the field starts with the
// stored name, a blank name cannot be saved, and a padded one is stored trimmed.
void TestServerPages::renameServer()
{
    CompositionKit kit;
    QVERIFY(prepare(kit, ServerKind::Own, false));
    QVERIFY(open(kit, QStringLiteral("PageSettingsServerInfo")));
    ServersController *stored = kit.core()->serversController();

    click(kit.item(QStringLiteral("renameServerButton")));
    QTRY_VERIFY(isOpen(kit, QStringLiteral("renameServerDrawer")));
    QObject *field = kit.find(QStringLiteral("serverNameFieldInput"));
    QVERIFY(field);
    const QString storedName = stored->getServerName(m_ids.own);
    QCOMPARE(field->property("text").toString(), storedName);

    // Blank names are not saved.
    field->setProperty("text", QStringLiteral("   "));
    // Three spaces are not an empty string, so the button is disabled here only if the blanks are
    // left out of account.
    QVERIFY(!kit.item(QStringLiteral("saveServerNameButton"))->isEnabled());
    QCOMPARE(stored->getServerName(m_ids.own), storedName);

    // Two spaces before and one after the name must go, while the one inside stays: the stored
    // result is "Berlin box".
    field->setProperty("text", QStringLiteral("  Berlin box "));
    click(kit.item(QStringLiteral("saveServerNameButton")));
    QTRY_VERIFY(!isOpen(kit, QStringLiteral("renameServerDrawer")));
    QCOMPARE(stored->getServerName(m_ids.own), QStringLiteral("Berlin box"));
    QObject *page = kit.find(CompositionKit::pagePath(QStringLiteral("PageSettingsServerInfo")));
    QVERIFY(page);
    // The store is compared directly once the drawer has closed; the page's own property gets time
    // to follow.
    QTRY_COMPARE(page->property("serverName").toString(), QStringLiteral("Berlin box"));
    kit.saveScreenshot(QStringLiteral("PageSettingsServerInfo_renamed"));
}

// Sets up a container over SSH, starts WireGuard in it, stores that server in a kit, shares a
// connection from the page and saves the result. The server is built by hand, so the fixture
// servers and prepare are not used.
void TestServerPages::shareOnTheServer()
{
    using namespace tessaro;
    // A missing prerequisite fails the test with its reason; the test is not skipped.
    const QString reason = tessaro::test::ContainerWireGuard::unavailableReason();
    QVERIFY2(reason.isEmpty(), qPrintable(reason));
    SshServerKit server;
    QVERIFY2(server.start(), qPrintable(server.errorString()));
    const auto key = server.makeKeyPair(SshServerKit::KeyType::Ed25519, SshServerKit::KeyFormat::OpenSsh);
    const ServerCredentials credentials = server.keyCredentials(key.privateKey);

    // A WireGuard container as the installer leaves it, with a live
    // userspace interface.
    const QString container = QStringLiteral("tessaro-wireguard");
    // This record is used twice: genContainerVars takes the values for the container's set-up
    // script from it, and the kit's server is stored with it. The two must agree, or the
    // application would work with other settings than the container has.
    WireGuardProtocolConfig record;
    record.serverConfig.port = QStringLiteral("51820");
    record.serverConfig.subnetAddress = QStringLiteral("10.8.1.0");
    ContainerConfig installed;
    installed.container = DockerContainer::WireGuard;
    installed.protocolConfig = record;
    // Blocking SSH work is refused on the GUI thread: the set-up runs on a
    // worker, as the server queues run it.
    const auto setUp = tessaro::test::runOnWorker([&]() -> ErrorCode {
        SshSession session;
        // The container gets a fixed name because the later steps, wireGuard.start and docker
        // exec, address it by that name.
        const ErrorCode started = session.runScript(
            credentials, QStringLiteral("sudo docker pull alpine:3.15\nsudo docker run -d --name %1 alpine:3.15").arg(container));
        if (started != ErrorCode::NoError)
            return started;
        ErrorCode substitution = ErrorCode::NoError;
        // replaceVars returns the text and reports trouble through its last argument, so that has
        // to be checked before the script is run in the container.
        const QString script = SshSession::replaceVars(
            containerScript(ContainerScriptType::ConfigureContainer, DockerContainer::WireGuard),
            genBaseVars(credentials, DockerContainer::WireGuard) +
                genContainerVars(DockerContainer::WireGuard, installed),
            ScriptTarget::Shell, &substitution);
        if (substitution != ErrorCode::NoError)
            return substitution;
        return session.runContainerScript(credentials, DockerContainer::WireGuard, script);
    });
    QVERIFY(setUp.has_value());
    QCOMPARE(*setUp, ErrorCode::NoError);
    tessaro::test::ContainerWireGuard wireGuard;
    QString error;
    QVERIFY2(wireGuard.start(server, container, QStringLiteral("wg0"), &error), qPrintable(error));
    // Loads the written configuration file into the running interface. wg-quick strip takes out
    // keys such as Address that belong to wg-quick and that wg would reject, and the <( ) form
    // needs bash, not a plain sh.
    const auto synced = server.runCommand(
        QStringLiteral("sudo docker exec -i %1 bash -c 'wg syncconf wg0 <(wg-quick strip /opt/tessaro/wireguard/wg0.conf)'")
            .arg(container));
    QVERIFY2(synced.exitCode == 0, synced.err.constData());

    CompositionKit kit;
    SelfHostedAdminServerConfig stored;
    stored.description = QStringLiteral("Kit server");
    stored.hostName = credentials.hostName;
    stored.userName = credentials.userName;
    // The secret is the private key made above, although the field is called password. The
    // application logs in with the same credentials as the set-up did.
    stored.password = credentials.secretData;
    stored.port = credentials.port;
    stored.containers.insert(DockerContainer::WireGuard, installed);
    stored.defaultContainer = DockerContainer::WireGuard;
    // Added before load, as prepare does with the fixture servers, so that the composition starts
    // with it.
    const QString serverId =
        kit.core()->serversRepository()->addServer(QString(), stored.toJson(), ServerConfigType::SelfHostedAdmin);
    QVERIFY(!serverId.isEmpty());
    QVERIFY(kit.load());
    kit.core()->serversUiController()->setProcessedServerId(serverId);

    // Share: a WireGuard config for a new user, made on the server.
    QVERIFY(open(kit, QStringLiteral("PageShare")));
    QTRY_VERIFY(kit.item(QStringLiteral("shareContainer3")));
    kit.find(QStringLiteral("shareClientNameFieldInput"))->setProperty("text", QStringLiteral("Anna's phone"));
    click(kit.item(QStringLiteral("shareContainer3")));
    QTRY_VERIFY(kit.item(QStringLiteral("shareFormatWireGuard"))->isVisible());
    click(kit.item(QStringLiteral("shareFormatWireGuard")));
    click(kit.item(QStringLiteral("shareButton")));
    // Making the config is real work over SSH on the server, so the limit is 180000 ms, three
    // minutes, in place of the usual five seconds.
    QTRY_COMPARE_WITH_TIMEOUT(kit.currentPage(), CompositionKit::pagePath(QStringLiteral("PageShareConnection")), 180000);
    ExportUiController *exports = kit.core()->exportUiController();
    QVERIFY(exports->getConfig().startsWith(QStringLiteral("[Interface]\n")));
    QVERIFY(!kit.find(QStringLiteral("busyIndicator"))->property("visible").toBool());
    kit.saveScreenshot(QStringLiteral("PageShareConnection_wireguard"));

    // Saved through the file dialog: the user takes the offered file.
    const QString chosen = tessaro::test::scratchDir() + QStringLiteral("/anna.conf");
    // A file left by an earlier run could otherwise satisfy the checks below without anything
    // having been saved.
    QFile::remove(chosen);
    // The name is given without an extension, while the file is expected as "anna.conf": the
    // ending is added on the way to the dialog. The scratch folder keeps the file out of the
    // user's own folders.
    kit.find(CompositionKit::pagePath(QStringLiteral("PageShareConnection")))
        ->setProperty("configFileName", tessaro::test::scratchDir() + QStringLiteral("/anna"));
    QObject *dialog = kit.find(QStringLiteral("mainFileDialog"));
    QVERIFY(dialog);
    tessaro::uitest::WindowUser user(kit);
    bool taken = false;
    // Armed before the click, because the click returns only after the dialog has been answered;
    // the timer fires in the event loop that runs meanwhile. This is why taken can be checked
    // right after the click.
    QTimer::singleShot(0, dialog, [&] { taken = user.click(QStringLiteral("fileDialogAcceptButton")); });
    click(kit.item(QStringLiteral("saveConfigButton")));
    QVERIFY2(taken, qPrintable(user.lastError()));
    QObject *notification = kit.find(QStringLiteral("notificationPopup"));
    QTRY_VERIFY(notification->property("text").toString().startsWith(QLatin1String("File saved: ")));
    QFile saved(chosen);
    QVERIFY(saved.open(QIODevice::ReadOnly));
    QCOMPARE(QString::fromUtf8(saved.readAll()), exports->getConfig());
    // The file holds a private key. The mask keeps the two read bits alone: a mode of 0600 leaves
    // nothing and passes, 0644 leaves both and fails.
    QCOMPARE(QFileInfo(chosen).permissions() & (QFile::ReadGroup | QFile::ReadOther), QFile::Permissions());
    saved.close();
    QFile::remove(chosen);

    // Stopped in the reverse order of starting, since the interface runs on that server.
    wireGuard.stop();
    server.stop();
}

TESSARO_COMPOSITION_TEST_MAIN(TestServerPages)
#include "tst_serverpages.moc"
