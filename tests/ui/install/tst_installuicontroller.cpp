// The install UI controller against the sshd kit's stand-in server: installs
// on new credentials and on a stored server with their messages and default
// choices, the scan, settings updates, removals, reboot, the private key
// passphrase flow, a second operation on a busy server and the cancel of a
// stalled installation. Nothing here waits in a nested event loop: every
// outcome arrives as a signal.

#include "ui/controllers/installuicontroller.h"

#include "core/controllers/serverscontroller.h"
#include "core/controllers/settingscontroller.h"
#include "core/settings/secureappsettingsrepository.h"
#include "core/settings/secureqsettings.h"
#include "core/settings/secureserversrepository.h"
#include "server/install/installcontroller.h"
#include "server/users/userscontroller.h"
#include "tests/support/memorycredentialstore.h"
#include "tests/support/sshserverkit.h"
#include "tests/vpn/scripteddriver.h"
#include "ui/models/ikev2configmodel.h"
#include "ui/models/mtprotoproxyconfigmodels.h"
#include "ui/models/openvpnconfigmodel.h"
#include "ui/models/protocolsmodel.h"
#include "ui/models/serviceaccountconfigmodels.h"
#include "ui/models/torconfigmodel.h"
#include "ui/models/twgconfigmodel.h"
#include "ui/models/wireguardconfigmodel.h"
#include "ui/models/xrayconfigmodel.h"
#include "vpn/controllers/connectioncontroller.h"
#include "vpn/vpnconnection.h"

#include <QJsonObject>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTest>

#include <memory>

using namespace tessaro;
using tessaro::test::ScriptedDriver;
using tessaro::test::SshServerKit;
namespace C = tessaro::ContainerEnumNS;

namespace {

// Three minutes is the upper limit for steps that run Docker work on the kit's server. A wait ends
// as soon as its signal arrives, so the size of the limit costs time only when a test fails.
constexpr int kInstallWaitMs = 180000;

// Expected messages are built from the same name table the application uses, so a renamed
// container does not break the text comparisons.
QString nameOf(DockerContainer container)
{
    return ContainerProps::containerHumanNames().value(container);
}

} // namespace

// One SSH server, one key and one settings store serve the whole run, while init() builds a new
// set of repositories, controllers and models for each test. What outlives a test, namely
// containers, scenarios, the journal and stored servers, is therefore reset before the next one.
// Installs and removals act on the server itself, so tests compare both the stored record and what
// Docker reports.
class TestInstallUiController : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    // Qt Test pairs this function with hostAndPort() by the _data suffix and runs the test once
    // per row.
    void hostAndPort_data();
    void hostAndPort();
    void installOnNewCredentials();
    void newServerIsTheInstalledOne();
    void alreadyInstalledContainers();
    void installOnStoredServer();
    void partlyDoneAddSaysWhatItDid_data();
    void partlyDoneAddSaysWhatItDid();
    void scanFindsContainers();
    void settingsUpdates();
    void settingsResultKeepsAnotherPagesEdits();
    void removals();
    void refusedRemovalsShowTheError();
    void reboot();
    void rebootRefusedWhileConnected();
    void passphraseFlow();
    void secondOperationIsRefusedAndCancelEndsTheInstall();
    void mtProtoOperationsOnlyForProxies();
    void validateWithoutDefaultServer();

private:
    // Fills the controller's pending credentials, which install() with an empty server id,
    // addEmptyServer() and checkSshConnection() work from.
    void setProcessed(const ServerCredentials &credentials);
    // Returns the id of the new record, or an empty string when the controller did not report the
    // expected success message.
    QString addStoredServer();
    void clearServerContainers();

    // Its containers survive from one test to the next, which is why init() removes them.
    SshServerKit kit;
    // Key login for the kit's server, filled once in initTestCase() and then read by the tests.
    ServerCredentials credentials;
    // Secrets go to this store in memory, so the run does not depend on a system keyring.
    std::shared_ptr<tessaro::test::MemoryCredentialStore> keyring;
    // Setup's repositories hold a plain pointer to this object, so it has to outlive every Setup.
    std::unique_ptr<SecureQSettings> settings;

    // The object graph of the application's install pages, wired by plain pointers. C++ builds
    // members in the order they are declared and destroys them in reverse, so the declaration
    // order below is part of the design: a member may rely on those above it. Moving one changes
    // which objects are still alive during teardown.
    struct Setup
    {
        explicit Setup(SecureQSettings *settings)
            : servers(settings), appSettings(settings), install(&servers, &appSettings),
              serversController(&servers, &appSettings), settingsController(&servers, &appSettings), users(&servers),
              vpn(&servers, &appSettings), connection(&servers, &appSettings, &vpn),
              ui(&install, &serversController, &settingsController, &protocols, &users, &twg, &wireGuard, &openVpn,
                 &xray, &tor, &ikev2, &sftp, &socks5, &mtProxy, &telemt, &connection)
        {
            // The settings store is shared by all tests, so servers stored by the previous test
            // would still be listed here and would upset the server counts and indexes.
            servers.clearServers();
            install.setBusyCheckWait({10, 3});
        }

        // The two repositories come first because nearly everything below receives their
        // addresses. They are also destroyed last.
        SecureServersRepository servers;
        SecureAppSettingsRepository appSettings;
        InstallController install;
        ServersController serversController;
        SettingsController settingsController;
        UsersController users;
        // Declared before the connection controller, which takes its address.
        VpnConnection vpn;
        ConnectionController connection;
        // The models stand above the UI controller, so they are complete when it receives their
        // addresses and still exist while it is destroyed.
        ProtocolsModel protocols;
        TwgConfigModel twg;
        WireGuardConfigModel wireGuard;
        OpenVpnConfigModel openVpn;
        XrayConfigModel xray;
        TorConfigModel tor;
        Ikev2ConfigModel ikev2;
        SftpConfigModel sftp;
        Socks5ProxyConfigModel socks5;
        MtProxyConfigModel mtProxy;
        TelemtConfigModel telemt;
        // Last member on purpose: it points to the controllers and models above and must be the
        // first to go.
        InstallUiController ui;
    };
    // Lives from init() to cleanup(), so a test can use it without a null check.
    std::unique_ptr<Setup> s;
};

// A failed check here makes Qt Test skip the test functions, so none of them runs without a server
// or credentials.
void TestInstallUiController::initTestCase()
{
    // Has to come first, since the key pair and the credentials are both made by the kit.
    QVERIFY2(kit.start(), qPrintable(kit.errorString()));
    const auto key = kit.makeKeyPair(SshServerKit::KeyType::Ed25519, SshServerKit::KeyFormat::OpenSsh);
    credentials = kit.keyCredentials(key.privateKey);
    keyring = std::make_shared<tessaro::test::MemoryCredentialStore>();
    // The store gets its own organization and application name, apart from the real application's
    // settings, and the keyring made just above.
    settings = std::make_unique<SecureQSettings>(QStringLiteral("QuenvarTest"),
                                                 QStringLiteral("tst_installuicontroller"), nullptr, true, keyring);
}

void TestInstallUiController::cleanupTestCase()
{
    // The graph goes before the settings it points to. After a normal run cleanup() has already
    // emptied it and this does nothing.
    s.reset();
    settings.reset();
    kit.stop();
}

void TestInstallUiController::init()
{
    // Objects made on a server queue's worker must not take a parent from
    // the GUI thread.
    QTest::failOnWarning(
        QRegularExpression(QStringLiteral("Cannot create children for a parent that is in a different thread")));
    // Scenarios are cleared before the containers: a leftover "password-required" scenario for
    // sudo, from a test that failed halfway, would also stop the clean-up's own sudo commands. The
    // journal is cleared after them, so the clean-up's calls are not taken for calls of the test.
    kit.clearScenarios();
    clearServerContainers();
    kit.clearJournal();
    s = std::make_unique<Setup>(settings.get());
}

// Qt Test runs this after a failed test too, so the controllers of one test are gone before init()
// builds the next set.
void TestInstallUiController::cleanup()
{
    s.reset();
}

void TestInstallUiController::clearServerContainers()
{
    // The -a flag lists stopped containers as well, and -f removes running ones. With no
    // containers the loop body does not run, whereas a single "docker rm" without names would be
    // an error. The result is not checked.
    kit.runCommand(QStringLiteral("for c in $(sudo docker ps -aq); do sudo docker rm -f $c; done"));
}

void TestInstallUiController::setProcessed(const ServerCredentials &serverCredentials)
{
    // The controller takes host and port as one text, as a user would type them, so the two are
    // joined here. The secret can be a password or a private key; the tests pass the kit's key
    // through the same argument.
    s->ui.setProcessedServerCredentials(
        QStringLiteral("%1:%2").arg(serverCredentials.hostName).arg(serverCredentials.port), serverCredentials.userName,
        serverCredentials.secretData);
}

// Stores the kit's server without installing anything on it, so its record starts with no
// containers. Containers that already run on the machine stay unknown to the record until a scan.
QString TestInstallUiController::addStoredServer()
{
    setProcessed(credentials);
    QSignalSpy added(&s->ui, &InstallUiController::installServerFinished);
    s->ui.addEmptyServer();
    // The signal is expected during the call itself, so the count is read without waiting. A
    // missing signal or another message gives an empty id, which callers can check.
    if (added.count() != 1 || added.at(0).at(0).toString() != QStringLiteral("Server added successfully"))
        return {};
    // New servers are appended, so the last index is the one just added.
    return s->serversController.getServerId(s->serversController.getServersCount() - 1);
}

void TestInstallUiController::hostAndPort_data()
{
    // The column names and types must match the QFETCH lines in hostAndPort().
    QTest::addColumn<QStringList>("hosts");
    QTest::addColumn<QString>("host");
    QTest::addColumn<int>("port");
    QTest::newRow("name and port") << QStringList{"vps.example.org:2222"} << "vps.example.org" << 2222;
    // Two texts are given to the same controller in turn. The second has no port, so the 2222 from
    // the first stays, while the host is replaced.
    QTest::newRow("later host keeps port")
        << QStringList{"a.example.org:2222", "b.example.org"} << "b.example.org" << 2222;
    QTest::newRow("no port") << QStringList{"203.0.113.4"} << "203.0.113.4" << 22;
    // A port that is no number gives 0 and not the default 22, so a typing error is not silently
    // turned into a login on the standard port.
    QTest::newRow("not a number") << QStringList{"host:ssh"} << "host" << 0;
    // The host ends at the first colon. The rest, "22:33", is no number as a whole and gives 0.
    QTest::newRow("two colons") << QStringList{"host:22:33"} << "host" << 0;
}

void TestInstallUiController::hostAndPort()
{
    QFETCH(QStringList, hosts);
    QFETCH(QString, host);
    QFETCH(int, port);
    // Runs the texts against one controller without clearing in between, which is what lets the
    // "later host keeps port" row see the earlier port.
    for (const QString &text : hosts)
        s->ui.setProcessedServerCredentials(text, QStringLiteral("root"), QStringLiteral("pw"));
    QCOMPARE(s->ui.processedServerCredentials().hostName, host);
    QCOMPARE(s->ui.processedServerCredentials().port, port);
    QCOMPARE(s->ui.processedServerCredentials().userName, QStringLiteral("root"));
    // Clearing restores the default port as well as the empty host. Otherwise the next host typed
    // without a port would inherit the old one.
    s->ui.clearProcessedServerCredentials();
    QCOMPARE(s->ui.processedServerCredentials().hostName, QString());
    QCOMPARE(s->ui.processedServerCredentials().port, 22);
}

void TestInstallUiController::installOnNewCredentials()
{
    setProcessed(credentials);
    QSignalSpy finished(&s->ui, &InstallUiController::installServerFinished);
    QSignalSpy failed(&s->ui, &InstallUiController::installationErrorOccurred);
    QSignalSpy busy(&s->ui, &InstallUiController::isBusyChanged);
    // The empty server id selects the path for a new server, which reports through
    // installServerFinished. With an id the same call reports through installContainerFinished.
    s->ui.install(C::Sftp, 2222, TransportProto::Tcp, QString());
    QVERIFY(s->ui.isBusy()); // the call returned at once; the work runs on the server's queue
    QVERIFY(finished.wait(kInstallWaitMs));
    QCOMPARE(failed.count(), 0);
    QCOMPARE(finished.at(0).at(0).toString(), nameOf(C::Sftp) + QStringLiteral(" installed successfully. "));
    QVERIFY(!s->ui.isBusy());
    // One change to busy and one back. A third signal would mean the state flickered during the
    // install.
    QCOMPARE(busy.count(), 2);
    QCOMPARE(s->serversController.getServersCount(), 1);
    const QString serverId = s->serversController.getServerId(0);
    // The first server stored becomes the default without a further call.
    QCOMPARE(s->serversController.getDefaultServerId(), serverId);

    // The same host and port again: only the notice of the stored server.
    QSignalSpy exists(&s->ui, &InstallUiController::serverAlreadyExists);
    // The processed credentials still hold the same host and port, which is how the controller
    // recognises the stored server. The different container and port number make no difference.
    s->ui.install(C::Socks5Proxy, 38090, TransportProto::Tcp, QString());
    QCOMPARE(exists.count(), 1);
    // The signal carries the index of the stored server in the list, here 0 as it is the only one.
    QCOMPARE(exists.at(0).at(0).toInt(), 0);
    QVERIFY(!s->ui.isBusy());
    // Gives a wrongly started install a moment to report, since its outcome would arrive later
    // through the event loop.
    QTest::qWait(50);
    QCOMPARE(finished.count(), 1);
    QCOMPARE(failed.count(), 0);
}

// A server stored after the install stored its own, before the install's
// result arrives (an import of the user, say), is not taken for the new one.
void TestInstallUiController::newServerIsTheInstalledOne()
{
    setProcessed(credentials);
    QString installed;
    QString meanwhile;
    const QJsonObject imported{{"description", "Imported"},
                               {"hostName", "192.0.2.77"},
                               {"userName", "root"},
                               {"password", "not-a-real-password"},
                               {"port", 22}};
    // Uses the storing of the installed server as the moment to add a second one, well before the
    // install's own result is delivered to the window.
    connect(&s->servers, &SecureServersRepository::serverAdded, this, [&](const QString &serverId) {
        // The import added below can raise serverAdded again. The id is set before addServer() is
        // called, so that second run returns here instead of adding servers without end.
        if (!installed.isEmpty())
            return;
        installed = serverId;
        meanwhile = s->servers.addServer(QString(), imported, ServerConfigType::SelfHostedAdmin);
    });
    QSignalSpy finished(&s->ui, &InstallUiController::installServerFinished);
    QSignalSpy failed(&s->ui, &InstallUiController::installationErrorOccurred);
    s->ui.install(C::Sftp, 2226, TransportProto::Tcp, QString());
    QVERIFY(finished.wait(kInstallWaitMs));
    QCOMPARE(failed.count(), 0);
    QCOMPARE(s->serversController.getServersCount(), 2);
    QVERIFY(!meanwhile.isEmpty());
    // The import sits at index 1, after the installed server. Code that took the last server in
    // the list for the new one would make the import the default, and the next check would fail.
    QCOMPARE(s->serversController.getServerId(1), meanwhile);
    QCOMPARE(s->serversController.getDefaultServerId(), installed);
}

void TestInstallUiController::alreadyInstalledContainers()
{
    // The server already runs two containers; the stored record is gone.
    {
        // The block keeps the spies of the preparation apart from those of the real check below,
        // which expect their first signal at index 0.
        setProcessed(credentials);
        QSignalSpy finished(&s->ui, &InstallUiController::installServerFinished);
        s->ui.install(C::Sftp, 2223, TransportProto::Tcp, QString());
        QVERIFY(finished.wait(kInstallWaitMs));
        const QString serverId = s->serversController.getServerId(0);
        QSignalSpy added(&s->ui, &InstallUiController::installContainerFinished);
        s->ui.install(C::Socks5Proxy, 38091, TransportProto::Tcp, serverId);
        QVERIFY(added.wait(kInstallWaitMs));
        // Removes the stored records only. Both containers keep running on the server, which is
        // the state this test needs.
        s->servers.clearServers();
    }

    setProcessed(credentials);
    QSignalSpy finished(&s->ui, &InstallUiController::installServerFinished);
    QSignalSpy failed(&s->ui, &InstallUiController::installationErrorOccurred);
    // The same container and port as before, but with no record of it: the controller has to
    // notice the running container instead of installing a second one.
    s->ui.install(C::Sftp, 2223, TransportProto::Tcp, QString());
    QVERIFY(finished.wait(kInstallWaitMs));
    QCOMPARE(failed.count(), 0);
    // The message has two parts: the first answers the request for SFTP, the second tells that
    // containers found on the server were added too.
    QCOMPARE(finished.at(0).at(0).toString(),
             nameOf(C::Sftp) + QStringLiteral(" is already installed on the server. ") +
                 QStringLiteral("\nAdded containers that were already installed on the server"));
    const auto record = s->serversController.getSelfHostedAdminServerConfig(s->serversController.getServerId(0));
    QVERIFY(record);
    // SOCKS5 was not asked for in this install, yet it has to be in the record.
    QCOMPARE(record->containers.keys(), (QList<DockerContainer>{C::Sftp, C::Socks5Proxy}));
}

void TestInstallUiController::installOnStoredServer()
{
    const QString serverId = addStoredServer();
    QVERIFY(!serverId.isEmpty());
    // With no containers there is nothing to connect with, so the default is None.
    QCOMPARE(s->serversController.getDefaultContainer(serverId), DockerContainer(C::None));
    // The processed credentials are cleared by an install on a stored server.
    setProcessed(credentials);

    QSignalSpy finished(&s->ui, &InstallUiController::installContainerFinished);
    QSignalSpy failed(&s->ui, &InstallUiController::installationErrorOccurred);
    s->ui.install(C::Socks5Proxy, 38092, TransportProto::Tcp, serverId);
    // Checked before waiting: the credentials are dropped when the install starts, not when it
    // ends.
    QCOMPARE(s->ui.processedServerCredentials().hostName, QString());
    QVERIFY(finished.wait(kInstallWaitMs));
    QCOMPARE(failed.count(), 0);
    QCOMPARE(finished.at(0).at(0).toString(), nameOf(C::Socks5Proxy) + QStringLiteral(" installed successfully. "));
    QCOMPARE(finished.at(0).at(1).toBool(), true); // a service
    // A service container never becomes the default container.
    QCOMPARE(s->serversController.getDefaultContainer(serverId), DockerContainer(C::None));

    // An unknown server: an internal error, nothing else.
    s->ui.install(C::Sftp, 2224, TransportProto::Tcp, QStringLiteral("no-such-server"));
    // No wait is needed, as the lookup of the server fails before any work is queued.
    QCOMPARE(failed.count(), 1);
    QCOMPARE(failed.at(0).at(0).value<ErrorCode>(), ErrorCode::InternalError);
}

// The server runs a WireGuard container whose client cannot be issued (it is
// no working WireGuard server). Adding the server for SFTP, or scanning the
// stored server that runs SFTP, stores it with SFTP: the window names what was
// added and what was not, and the server is the current one. WireGuard is then
// added from the server's page.
void TestInstallUiController::partlyDoneAddSaysWhatItDid_data()
{
    QTest::addColumn<bool>("scan");
    // Both rows end in the same state and share the checks on the message and the record; they
    // differ in the signal that brings the message.
    QTest::newRow("add of a new server") << false;
    QTest::newRow("scan of a stored server") << true;
}

void TestInstallUiController::partlyDoneAddSaysWhatItDid()
{
    QFETCH(bool, scan);
    if (scan) {
        // SFTP was installed from elsewhere; the record is gone.
        QFuture<InstallController::InstallResult> install =
            s->install.installServerAsync(credentials, C::Sftp, 2228, TransportProto::Tcp);
        // Polling keeps the event loop running while the install works. Calling result() on an
        // unfinished future would block this thread instead.
        QTRY_VERIFY_WITH_TIMEOUT(install.isFinished(), kInstallWaitMs);
        QCOMPARE(install.result().error, ErrorCode::NoError);
        // Drops any stored server, so that addStoredServer() below starts with an empty record and
        // the final count of one server holds.
        s->servers.clearServers();
    }
    // A plain Alpine image under the application's container name is enough to be found as
    // WireGuard, but it has no WireGuard setup to issue a client from. The pull's exit code is
    // ignored; the run after the semicolon decides the result.
    const auto started = kit.runCommand(QStringLiteral("sudo docker pull alpine:3.15 >/dev/null; sudo docker run -d -p "
                                                       "51820:51820/udp --name tessaro-wireguard alpine:3.15"));
    QVERIFY2(started.exitCode == 0, started.err.constData());
    QSignalSpy failed(&s->ui, &InstallUiController::installationErrorOccurred);
    QString message;
    if (scan) {
        const QString stored = addStoredServer();
        QVERIFY(!stored.isEmpty());
        QSignalSpy scanned(&s->ui, &InstallUiController::scanServerFinished);
        s->ui.scanServerForInstalledContainers(stored);
        // Waits for either outcome, so an error shows at once in the next check and not after
        // three minutes.
        QTRY_VERIFY_WITH_TIMEOUT(scanned.count() + failed.count() > 0, kInstallWaitMs);
        QCOMPARE(failed.count(), 0);
        // True means that the scan added something, even though one of the containers found could
        // not be added.
        QCOMPARE(scanned.at(0).at(0).toBool(), true);
        message = scanned.at(0).at(1).toString();
    } else {
        setProcessed(credentials);
        QSignalSpy finished(&s->ui, &InstallUiController::installServerFinished);
        s->ui.install(C::Sftp, 2228, TransportProto::Tcp, QString());
        QVERIFY(finished.wait(kInstallWaitMs));
        QCOMPARE(failed.count(), 0);
        message = finished.at(0).at(0).toString();
    }
    const QStringList lines = message.split(u'\n');
    // Exactly one line for what was added and one for what was not.
    QCOMPARE(lines.size(), 2);
    QCOMPARE(lines.at(0), QStringLiteral("Added to the application: %1.").arg(nameOf(C::Sftp)));
    // Only the start is compared, because the error's code and text follow it. The whole message
    // is printed if the check fails.
    QVERIFY2(lines.at(1).startsWith(QStringLiteral("Could not be added: %1. ErrorCode: ").arg(nameOf(C::WireGuard))),
             qPrintable(message));
    QCOMPARE(s->serversController.getServersCount(), 1);
    const QString serverId = s->serversController.getServerId(0);
    QCOMPARE(s->serversController.getDefaultServerId(), serverId);
    // WireGuard must be absent from the record: a container without a client would be offered to
    // the user but could not connect.
    QCOMPARE(s->serversController.getServerContainers(serverId).keys(), QList<DockerContainer>{C::Sftp});

    // The server's own container is replaced by a working one from the
    // server's page.
    QCOMPARE(kit.runCommand(QStringLiteral("sudo docker rm -f tessaro-wireguard")).exitCode, 0);
    QSignalSpy added(&s->ui, &InstallUiController::installContainerFinished);
    s->ui.install(C::WireGuard, 51820, TransportProto::Udp, serverId);
    QVERIFY(added.wait(kInstallWaitMs));
    QCOMPARE(failed.count(), 0);
    QCOMPARE(added.at(0).at(0).toString(), nameOf(C::WireGuard) + QStringLiteral(" installed successfully. "));
    // WireGuard comes first though it was added second, so the list does not follow the order of
    // installation.
    QCOMPARE(s->serversController.getServerContainers(serverId).keys(),
             (QList<DockerContainer>{C::WireGuard, C::Sftp}));
    // Unlike SFTP, WireGuard can carry a connection, so it becomes the default container as soon
    // as it is added.
    QCOMPARE(s->serversController.getDefaultContainer(serverId), DockerContainer(C::WireGuard));
}

void TestInstallUiController::scanFindsContainers()
{
    const QString serverId = addStoredServer();
    QSignalSpy scanned(&s->ui, &InstallUiController::scanServerFinished);
    s->ui.scanServerForInstalledContainers(serverId);
    QVERIFY(scanned.wait(kInstallWaitMs));
    // The scan ends normally but reports false, as the server runs no containers yet. This is a
    // result and not an error.
    QCOMPARE(scanned.at(0).at(0).toBool(), false);

    // A container installed from elsewhere is found and added.
    QFuture<InstallController::InstallResult> install =
        s->install.installServerAsync(credentials, C::Sftp, 2225, TransportProto::Tcp);
    QTRY_VERIFY_WITH_TIMEOUT(install.isFinished(), kInstallWaitMs);
    QCOMPARE(install.result().error, ErrorCode::NoError);
    // The new record made below knows nothing of SFTP, so only the scan can bring it in.
    s->servers.clearServers();
    const QString again = addStoredServer();
    s->ui.scanServerForInstalledContainers(again);
    QVERIFY(scanned.wait(kInstallWaitMs));
    // The same spy recorded both scans, hence index 1 for the second.
    QCOMPARE(scanned.at(1).at(0).toBool(), true);
    QVERIFY(s->serversController.getServerContainers(again).contains(C::Sftp));
}

// A save that ends after the user opened the same settings page for another
// server leaves that page's unsaved edits alone.
void TestInstallUiController::settingsResultKeepsAnotherPagesEdits()
{
    setProcessed(credentials);
    QSignalSpy installed(&s->ui, &InstallUiController::installServerFinished);
    s->ui.install(C::Socks5Proxy, 38095, TransportProto::Tcp, QString());
    QVERIFY(installed.wait(kInstallWaitMs));
    const QString saved = s->serversController.getServerId(0);
    // A second server with the same kind of container (stored only).
    QJsonObject copy = s->servers.selfHostedAdminServerConfig(saved)->toJson();
    // The copy needs another host to count as a different server. It is only stored and never
    // contacted, so it need not exist.
    copy.insert("hostName", "192.0.2.78");
    copy.insert("description", "Other");
    const QString other = s->servers.addServer(QString(), copy, ServerConfigType::SelfHostedAdmin);
    QVERIFY(!other.isEmpty());

    s->ui.updateProtocols(saved, C::Socks5Proxy);
    s->ui.openServerSettings(saved, C::Socks5Proxy, Proto::Socks5Proxy);
    // The edit lives in the shared model and is not stored until a save.
    QVERIFY(s->socks5.setData(s->socks5.index(0), QStringLiteral("38096"), Socks5ProxyConfigModel::PortRole));
    QSignalSpy updated(&s->ui, &InstallUiController::updateContainerFinished);
    QSignalSpy failed(&s->ui, &InstallUiController::installationErrorOccurred);
    // The save returns at once and works on the server's queue, which leaves time to open the
    // other page before it ends.
    s->ui.updateServerConfig(saved, C::Socks5Proxy, Proto::Socks5Proxy, false);

    // Meanwhile the other server's page opens and is edited.
    s->ui.updateProtocols(other, C::Socks5Proxy);
    s->ui.openServerSettings(other, C::Socks5Proxy, Proto::Socks5Proxy);
    // The one SOCKS5 model now belongs to the other server's page, and 40001 is an edit the user
    // has not saved.
    QVERIFY(s->socks5.setData(s->socks5.index(0), QStringLiteral("40001"), Socks5ProxyConfigModel::PortRole));

    QVERIFY(updated.wait(kInstallWaitMs));
    QCOMPARE(failed.count(), 0);
    // If the finished save reloaded the model without checking which server is shown, the port
    // would no longer be 40001.
    QCOMPARE(s->socks5.getProtocolConfig().port, QStringLiteral("40001"));
    // The save itself was stored for its own server.
    const ContainerConfig stored = s->serversController.getContainerConfig(saved, C::Socks5Proxy);
    // The save has to take its values from the model when it starts. Read at the end, the model
    // would give 40001, the other page's port.
    QCOMPARE(stored.getSocks5ProxyProtocolConfig()->port, QStringLiteral("38096"));
}

void TestInstallUiController::settingsUpdates()
{
    setProcessed(credentials);
    QSignalSpy installed(&s->ui, &InstallUiController::installServerFinished);
    s->ui.install(C::Socks5Proxy, 38093, TransportProto::Tcp, QString());
    QVERIFY(installed.wait(kInstallWaitMs));
    const QString serverId = s->serversController.getServerId(0);

    // The settings page opens: the model is loaded from the stored record.
    s->ui.openServerSettings(serverId, C::Socks5Proxy, Proto::Socks5Proxy);
    QCOMPARE(s->socks5.getProtocolConfig().port, QStringLiteral("38093"));
    // From here the model holds 38094 while the record still has 38093; the save below has to
    // carry the new port to the server and into the record.
    QVERIFY(s->socks5.setData(s->socks5.index(0), QStringLiteral("38094"), Socks5ProxyConfigModel::PortRole));

    QSignalSpy updated(&s->ui, &InstallUiController::updateContainerFinished);
    QSignalSpy failed(&s->ui, &InstallUiController::installationErrorOccurred);
    s->ui.updateServerConfig(serverId, C::Socks5Proxy, Proto::Socks5Proxy, false);
    QVERIFY(updated.wait(kInstallWaitMs));
    QCOMPARE(failed.count(), 0);
    QCOMPARE(updated.at(0).at(0).toString(), QStringLiteral("Settings updated successfully"));
    // The second argument tells the two kinds of update apart: false here, true after
    // updateClientConfig() further down.
    QCOMPARE(updated.at(0).at(1).toBool(), false);
    QCOMPARE(s->serversController.getContainerConfig(serverId, C::Socks5Proxy).getPort(), QStringLiteral("38094"));
    // The test has not called updateProtocols() yet, so the single row shows that the protocols
    // model is filled along the way.
    QCOMPARE(s->protocols.rowCount(), 1);
    QCOMPARE(s->protocols.data(s->protocols.index(0), ProtocolsModel::ProtocolIndexRole).toInt(),
             int(Proto::Socks5Proxy));

    // A local-only update stores the edited record at once.
    QVERIFY(s->socks5.setData(s->socks5.index(0), QStringLiteral("proxy-user"), Socks5ProxyConfigModel::UserNameRole));
    s->ui.updateClientConfig(serverId, C::Socks5Proxy, Proto::Socks5Proxy);
    // Nothing is sent to the server on this path, so the signal is there when the call returns.
    QCOMPARE(updated.count(), 2);
    QCOMPARE(updated.at(1).at(1).toBool(), true);
    QCOMPARE(s->serversController.getContainerConfig(serverId, C::Socks5Proxy).getSocks5ProxyProtocolConfig()->userName,
             QStringLiteral("proxy-user"));

    // Nothing is collected for DNS: no signal at all.
    s->ui.updateServerConfig(serverId, C::Dns, Proto::Dns);
    s->ui.updateClientConfig(serverId, C::Dns, Proto::Dns);
    QVERIFY(!s->ui.isBusy());
    QCOMPARE(updated.count(), 2);
    QCOMPARE(failed.count(), 0);

    // The protocols model follows the stored container.
    s->ui.updateProtocols(serverId, C::Socks5Proxy);
    QCOMPARE(s->protocols.data(s->protocols.index(0), ProtocolsModel::IsSocks5ProxyRole).toBool(), true);
}

void TestInstallUiController::removals()
{
    setProcessed(credentials);
    QSignalSpy installed(&s->ui, &InstallUiController::installServerFinished);
    s->ui.install(C::Sftp, 2226, TransportProto::Tcp, QString());
    QVERIFY(installed.wait(kInstallWaitMs));
    const QString serverId = s->serversController.getServerId(0);
    // Read now, because the name is needed for the last message, after the server's record is
    // gone.
    const QString serverName = s->serversController.getServerName(serverId);
    QSignalSpy added(&s->ui, &InstallUiController::installContainerFinished);
    s->ui.install(C::Socks5Proxy, 38095, TransportProto::Tcp, serverId);
    QVERIFY(added.wait(kInstallWaitMs));

    QSignalSpy removed(&s->ui, &InstallUiController::removeContainerFinished);
    s->ui.removeContainer(serverId, C::Sftp);
    QVERIFY(removed.wait(kInstallWaitMs));
    QCOMPARE(removed.at(0).at(0).toString(),
             QStringLiteral("%1 has been removed from the server '%2'").arg(nameOf(C::Sftp), serverName));
    // The record loses only the container that was removed.
    QCOMPARE(s->serversController.getServerContainers(serverId).keys(), QList<DockerContainer>{C::Socks5Proxy});

    QSignalSpy allRemoved(&s->ui, &InstallUiController::removeAllContainersFinished);
    s->ui.removeAllContainers(serverId);
    QVERIFY(allRemoved.wait(kInstallWaitMs));
    QCOMPARE(allRemoved.at(0).at(0).toString(),
             QStringLiteral("All containers from server '%1' have been removed").arg(serverName));
    QVERIFY(s->serversController.getServerContainers(serverId).isEmpty());
    // Asks Docker itself, since an empty record alone would not prove that the containers were
    // stopped.
    QVERIFY(!kit.runCommand(QStringLiteral("sudo docker ps")).out.contains("tessaro-"));

    QSignalSpy serverRemoved(&s->ui, &InstallUiController::removeServerFinished);
    // An empty id is ignored without a signal, so no message about a nameless server appears.
    s->ui.removeServer(QString());
    QCOMPARE(serverRemoved.count(), 0);
    s->ui.removeServer(serverId);
    // Removing a server deletes its stored record and reports at once, unlike the removal of
    // containers, which has to wait for the server.
    QCOMPARE(serverRemoved.count(), 1);
    QCOMPARE(serverRemoved.at(0).at(0).toString(), QStringLiteral("Server '%1' was removed").arg(serverName));
    QCOMPARE(s->serversController.getServersCount(), 0);
}

// A server whose sudo asks for a password removes nothing: the window shows
// sudo's error instead of the removal's message, the server keeps its
// containers, and a scan says so instead of finding nothing new.
void TestInstallUiController::refusedRemovalsShowTheError()
{
    setProcessed(credentials);
    QSignalSpy installed(&s->ui, &InstallUiController::installServerFinished);
    s->ui.install(C::Sftp, 2226, TransportProto::Tcp, QString());
    QVERIFY(installed.wait(kInstallWaitMs));
    const QString serverId = s->serversController.getServerId(0);
    // Set after the install, which needs a working sudo itself.
    kit.setScenario(QStringLiteral("sudo"), QStringLiteral("password-required"));

    QSignalSpy failed(&s->ui, &InstallUiController::installationErrorOccurred);
    QSignalSpy removed(&s->ui, &InstallUiController::removeContainerFinished);
    QSignalSpy allRemoved(&s->ui, &InstallUiController::removeAllContainersFinished);
    QSignalSpy scanned(&s->ui, &InstallUiController::scanServerFinished);
    // The three operations run one after another, each waiting for its error. Started together,
    // the later ones would meet a busy server and be refused for that reason instead.
    s->ui.removeContainer(serverId, C::Sftp);
    QVERIFY(failed.wait(kInstallWaitMs));
    s->ui.removeAllContainers(serverId);
    QVERIFY(failed.wait(kInstallWaitMs));
    s->ui.scanServerForInstalledContainers(serverId);
    QVERIFY(failed.wait(kInstallWaitMs));
    QCOMPARE(failed.count(), 3);
    for (const QList<QVariant> &error : std::as_const(failed))
        QCOMPARE(error.at(0).value<ErrorCode>(), ErrorCode::ServerUserPasswordRequired);
    // None of the success signals may come along with the error, or the window would show both
    // messages.
    QCOMPARE(removed.count() + allRemoved.count() + scanned.count(), 0);
    // The container stays in the record, because the server still runs it.
    QCOMPARE(s->serversController.getServerContainers(serverId).keys(), QList<DockerContainer>{C::Sftp});

    // The check on the next line uses sudo too and would fail while the scenario is active.
    kit.clearScenarios();
    QVERIFY(kit.runCommand(QStringLiteral("sudo docker ps")).out.contains("tessaro-sftp"));
}

void TestInstallUiController::reboot()
{
    const QString serverId = addStoredServer();
    const QString name = s->serversController.getServerName(serverId);
    QSignalSpy rebooted(&s->ui, &InstallUiController::rebootServerFinished);

    // Not connected: the reboot goes ahead.
    QVERIFY(!s->connection.isConnected());
    s->ui.rebootServer(serverId);
    QVERIFY(rebooted.wait(kInstallWaitMs));
    QCOMPARE(rebooted.at(0).at(0).toString(), QStringLiteral("Server '%1' was rebooted").arg(name));
    // The message alone could be sent without any work; the journal proves that the reboot command
    // reached the server.
    QVERIFY(!kit.journalCalls(QStringLiteral("reboot")).isEmpty());
}

void TestInstallUiController::rebootRefusedWhileConnected()
{
    const QString serverId = addStoredServer();
    QVERIFY(!serverId.isEmpty());
    const QString name = s->serversController.getServerName(serverId);
    // Makes the server under test the one the connection belongs to, so the reboot is judged
    // against a live tunnel to that same server.
    QVERIFY(s->serversController.setDefaultServer(serverId));
    // A connection to the default server comes up (a scripted driver stands
    // in for the tunnel).
    ScriptedDriver::clearEvents();
    ScriptedDriver::install(C::WireGuard);
    // A failed QVERIFY returns from the function early. The guard removes the scripted driver on
    // that path too, so later tests do not find it still installed.
    const auto uninstall = qScopeGuard([] { ScriptedDriver::uninstall(C::WireGuard); });
    // Starts the connection at the VPN layer, and the connection controller is expected to follow
    // its state.
    s->vpn.connectToVpn(serverId, C::WireGuard,
                        QJsonObject{{QStringLiteral("protocol"), QStringLiteral("wireguard")}});
    QTRY_VERIFY_WITH_TIMEOUT(s->connection.isConnected(), kInstallWaitMs);

    QSignalSpy refused(&s->ui, &InstallUiController::operationRefused);
    QSignalSpy rebooted(&s->ui, &InstallUiController::rebootServerFinished);
    QSignalSpy failed(&s->ui, &InstallUiController::installationErrorOccurred);
    s->ui.rebootServer(serverId);
    // The refusal comes during the call, before the server is marked busy or any command is
    // queued.
    QCOMPARE(refused.count(), 1);
    QCOMPARE(refused.at(0).at(0).toString(),
             QStringLiteral("Disconnect from the server '%1' before rebooting it.").arg(name));
    QVERIFY(!s->ui.isBusy());
    QCOMPARE(rebooted.count(), 0);
    QCOMPARE(failed.count(), 0);
    // The server's journal confirms that no reboot was sent, whatever the signals say.
    QVERIFY(kit.journalCalls(QStringLiteral("reboot")).isEmpty());
}

void TestInstallUiController::passphraseFlow()
{
    const QString passphrase = QStringLiteral("correct horse battery");
    const auto key = kit.makeKeyPair(SshServerKit::KeyType::Ed25519, SshServerKit::KeyFormat::OpenSsh, passphrase);
    const ServerCredentials keyCredentials = kit.keyCredentials(key.privateKey);

    QSignalSpy asked(&s->ui, &InstallUiController::passphraseRequestStarted);
    QSignalSpy answered(&s->ui, &InstallUiController::passphraseRequestFinished);
    QSignalSpy checked(&s->ui, &InstallUiController::sshConnectionChecked);
    QSignalSpy failed(&s->ui, &InstallUiController::installationErrorOccurred);
    // The drawer answers with what the user typed.
    QString typed;
    // Answers from inside the request signal. The lambda holds a reference to the typed text, so
    // one connection serves all attempts, each with its own value.
    connect(&s->ui, &InstallUiController::passphraseRequestStarted, this,
            [this, &typed]() { s->ui.setEncryptedPassphrase(typed); });

    // The right passphrase comes last, because success replaces the stored secret with the
    // decrypted key and ends the need to ask. The empty text stands for a user who confirms
    // without typing.
    const QStringList attempts{QStringLiteral("wrong"), QString(), passphrase};
    for (const QString &attempt : attempts) {
        typed = attempt;
        setProcessed(keyCredentials);
        // The spy collects over all attempts, so each round waits for one more signal than it
        // started with.
        const int before = checked.count();
        // True means that the check was started; its outcome arrives in sshConnectionChecked.
        QVERIFY(s->ui.checkSshConnection());
        QTRY_COMPARE_WITH_TIMEOUT(checked.count(), before + 1, 60000);
        const bool ok = attempt == passphrase;
        QCOMPARE(checked.last().at(0).toBool(), ok);
        if (!ok) {
            QCOMPARE(failed.last().at(0).value<ErrorCode>(), ErrorCode::SshPrivateKeyError);
            // After a failed attempt the encrypted key must be left untouched, so the user can try
            // another passphrase.
            QCOMPARE(s->ui.processedServerCredentials().secretData, key.privateKey);
        }
    }
    QCOMPARE(asked.count(), 3);
    QCOMPARE(answered.count(), 3);
    // One error each for the wrong and the empty passphrase, and none for the right one.
    QCOMPARE(failed.count(), 2);
    // The decrypted key stands in for the encrypted one; it logs in without
    // asking again.
    const QString decrypted = s->ui.processedServerCredentials().secretData;
    QVERIFY(decrypted != key.privateKey);
    QVERIFY(decrypted.contains(QStringLiteral("PRIVATE KEY")));
    QVERIFY(s->ui.checkSshConnection());
    // The fourth check follows three attempts in the loop.
    QTRY_COMPARE_WITH_TIMEOUT(checked.count(), 4, 60000);
    QCOMPARE(checked.last().at(0).toBool(), true);
    // Still three requests: the fourth check used the decrypted key without a question.
    QCOMPARE(asked.count(), 3);
}

void TestInstallUiController::secondOperationIsRefusedAndCancelEndsTheInstall()
{
    // The image build stalls on the server.
    kit.setScenario(QStringLiteral("docker-build"), QStringLiteral("stall"));
    setProcessed(credentials);
    QSignalSpy failed(&s->ui, &InstallUiController::installationErrorOccurred);
    QSignalSpy finished(&s->ui, &InstallUiController::installServerFinished);
    QSignalSpy refused(&s->ui, &InstallUiController::operationRefused);
    s->ui.install(C::Socks5Proxy, 38096, TransportProto::Tcp, QString());
    // Waits until the latest Docker call is the build, so that the cancel hits the stalled step
    // and not an earlier one. The size is tested first because last() must not be called on an
    // empty list.
    QTRY_VERIFY_WITH_TIMEOUT(kit.journalCalls(QStringLiteral("docker")).size() > 0 &&
                                 kit.journalCalls(QStringLiteral("docker")).last().value(0) == QStringLiteral("build"),
                             kInstallWaitMs);
    QVERIFY(s->ui.isBusy());

    // A second long operation on the same server is refused at once.
    s->ui.install(C::Sftp, 2227, TransportProto::Tcp, QString());
    QCOMPARE(refused.count(), 1);
    // The refusal names the host, so the user can tell which server is busy.
    QVERIFY(refused.at(0).at(0).toString().contains(credentials.hostName));

    // Cancelling is a signal of the controller, so the test emits it as the window would.
    emit s->ui.cancelInstallation();
    // The limit of 15 seconds is far below the usual three minutes: the cancel has to break off
    // the stalled command, not wait for it to end.
    QTRY_COMPARE_WITH_TIMEOUT(failed.count(), 1, 15000);
    QCOMPARE(failed.at(0).at(0).value<ErrorCode>(), ErrorCode::ServerCancelInstallation);
    QCOMPARE(finished.count(), 0);
    QVERIFY(!s->ui.isBusy());
    // The server is stored after a successful install, so a cancelled one leaves no half-finished
    // entry.
    QCOMPARE(s->serversController.getServersCount(), 0); // nothing stored
}

void TestInstallUiController::mtProtoOperationsOnlyForProxies()
{
    const QString serverId = addStoredServer();
    QSignalSpy status(&s->ui, &InstallUiController::containerStatusRefreshed);
    QSignalSpy diagnostics(&s->ui, &InstallUiController::containerDiagnosticsRefreshed);
    QSignalSpy secret(&s->ui, &InstallUiController::containerSecretFetched);
    QSignalSpy enabled(&s->ui, &InstallUiController::setContainerEnabledFinished);
    QSignalSpy busy(&s->ui, &InstallUiController::serverIsBusy);
    // SFTP and Xray are no MTProto proxies. The four calls are dropped without a result, an error
    // or a busy notice.
    for (int container : {int(C::Sftp), int(C::Xray)}) {
        s->ui.refreshContainerStatus(serverId, container);
        s->ui.refreshContainerDiagnostics(serverId, container, 443);
        s->ui.fetchContainerSecret(serverId, container);
        s->ui.setContainerEnabled(serverId, container, false);
    }
    // These operations report later through the event loop, so a short pause is needed before zero
    // signals means anything.
    QTest::qWait(100);
    QCOMPARE(status.count() + diagnostics.count() + secret.count() + enabled.count() + busy.count(), 0);

    // A proxy that does not run: status "does not exist", no secret.
    s->ui.refreshContainerStatus(serverId, C::MtProxy);
    QVERIFY(status.wait(60000));
    QCOMPARE(status.at(0).at(0).toInt(), int(InstallController::NotFound));
    // A missing container is a valid answer and comes with error code 0. The unknown server below
    // gives a real error code.
    QCOMPARE(status.at(0).at(1).toInt(), 0);
    s->ui.fetchContainerSecret(serverId, C::Telemt);
    QVERIFY(secret.wait(60000));
    // The signal still arrives, with an empty secret, so a page that waits for it is not left
    // hanging.
    QCOMPARE(secret.at(0).at(0).toString(), QString());

    // A server without credentials: the code with the unknown status.
    s->ui.refreshContainerStatus(QStringLiteral("no-such-server"), C::MtProxy);
    // Even without a server to ask, the answer is delivered as a signal, so the window handles one
    // path for success and failure.
    QVERIFY(status.wait(10000));
    QCOMPARE(status.at(1).at(0).toInt(), int(InstallController::Unknown));
    QCOMPARE(status.at(1).at(1).toInt(), int(ErrorCode::InternalError));
    s->ui.refreshContainerDiagnostics(QStringLiteral("no-such-server"), C::MtProxy, 443);
    QVERIFY(diagnostics.wait(10000));
    // With no measurement possible the third value is -1, which cannot be mistaken for a real
    // count of zero.
    QCOMPARE(diagnostics.at(0).at(2).toInt(), -1);
}

void TestInstallUiController::validateWithoutDefaultServer()
{
    QSignalSpy validated(&s->ui, &InstallUiController::configValidated);
    QSignalSpy failed(&s->ui, &InstallUiController::installationErrorOccurred);
    s->ui.validateConfig();
    // The answer comes during the call, as there is no default server to look into. It is a plain
    // "not valid" and raises no error message.
    QCOMPARE(validated.count(), 1);
    QCOMPARE(validated.at(0).at(0).toBool(), false);
    QCOMPARE(failed.count(), 0);
    QCOMPARE(s->ui.defaultPort(Proto::WireGuard), ProtocolProps::defaultPort(Proto::WireGuard));
    QVERIFY(s->ui.ipAddressRegExp().match(QStringLiteral("10.0.0.1")).hasMatch());
    QVERIFY(!s->ui.ipAddressRegExp().match(QStringLiteral("10.0.0.256")).hasMatch());
}

// The test class is declared in a .cpp file, so the moc output is included right below; without it
// the class's meta-object code would be missing at link time.
QTEST_MAIN(TestInstallUiController)
#include "tst_installuicontroller.moc"
