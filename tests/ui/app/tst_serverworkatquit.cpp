// The end of the composition while a server operation still runs, against
// the sshd kit's stand-in server: an operation that waits for its container
// while another operation holds it (the users' list read, as a configurator
// waits while another issues a client) is called off at the end and goes no
// further to the server. Also the SFTP drives (real sshfs, in a mount
// namespace of the test's own): the end unmounts them while an operation on a
// server that never answers is still connecting, and the next start mounts
// again, over a drive an earlier run left mounted.

#include "core/configs/serverconfig.h"
#include "core/settings/secureappsettingsrepository.h"
#include "core/settings/secureqsettings.h"
#include "core/settings/secureserversrepository.h"
#include "platform/sftp/sftpdrive.h"
#include "server/configurators/serverclaim.h"
#include "server/install/installcontroller.h"
#include "server/ops/serverqueue.h"
#include "server/users/userscontroller.h"
#include "tests/support/kitcontainers.h"
#include "tests/support/memorycredentialstore.h"
#include "tests/support/privatemounts.h"
#include "tests/support/sshserverkit.h"
#include "tests/support/stallingsshserver.h"
#include "tests/support/testenv.h"
#include "ui/corecontroller.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPointer>
#include <QProcess>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTest>

#include <memory>

using namespace tessaro;
using tessaro::test::SshServerKit;

namespace {

constexpr int kServerWaitMs = 60000;

const QString kClientKey = QStringLiteral("Y2xpZW50LWtleS1vZi1hLXBlcnNvbi1vbi10aGUtbGFiMTI=");

// The end of the composition: its cancelled operations end within about a
// second, and a drive within its sshfs's own end.
constexpr int kEndMs = 10000;

bool g_privateMounts = false;

// The pids of the sshfs processes whose command line names the folder.
QStringList sshfsFor(const QString &mountPoint)
{
    QStringList found;
    for (const QString &entry : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile comm(QStringLiteral("/proc/%1/comm").arg(entry));
        if (!comm.open(QIODevice::ReadOnly) || comm.readAll().trimmed() != "sshfs")
            continue;
        QFile cmdline(QStringLiteral("/proc/%1/cmdline").arg(entry));
        if (cmdline.open(QIODevice::ReadOnly) && cmdline.readAll().contains(QFile::encodeName(mountPoint)))
            found << entry;
    }
    return found;
}

SecureQSettings *newSettings(std::unique_ptr<SecureQSettings> &settings,
                             const std::shared_ptr<tessaro::test::MemoryCredentialStore> &keyring, bool clear)
{
    settings = std::make_unique<SecureQSettings>(QStringLiteral("QuenvarTest"), QStringLiteral("tst_serverworkatquit"),
                                                 nullptr, true, keyring);
    if (clear) {
        settings->clearSettings();
        SecureAppSettingsRepository appSettings(settings.get());
        appSettings.setGatewayEndpoint(QStringLiteral("http://127.0.0.1:9/"));
        appSettings.setAutoConnect(false);
    }
    return settings.get();
}

} // namespace

class TestServerWorkAtQuit : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();

    void operationWaitingForItsContainerEndsAtQuit();
    void quitDuringAScanOfASilentServerUnmountsTheDrive();

private:
    SshServerKit kit;
    ServerCredentials credentials;
};

void TestServerWorkAtQuit::initTestCase()
{
    QVERIFY2(kit.start(), qPrintable(kit.errorString()));
    const auto key = kit.makeKeyPair(SshServerKit::KeyType::Ed25519, SshServerKit::KeyFormat::OpenSsh);
    credentials = kit.keyCredentials(key.privateKey);
    const QString name = ContainerProps::containerToString(DockerContainer::WireGuard);
    QString error;
    QVERIFY2(tessaro::test::startKitContainer(kit, name, {}, &error), qPrintable(error));
    const QJsonArray table{
        QJsonObject{{"clientId", kClientKey}, {"userData", QJsonObject{{"clientName", "Someone"}}}}};
    QVERIFY(tessaro::test::putKitContainerFile(kit, name, QStringLiteral("/opt/tessaro/wireguard/clientsTable"),
                                               QJsonDocument(table).toJson(QJsonDocument::Indented)));
}

void TestServerWorkAtQuit::cleanupTestCase()
{
    kit.stop();
}

void TestServerWorkAtQuit::operationWaitingForItsContainerEndsAtQuit()
{
    const DockerContainer container = DockerContainer::WireGuard;
    auto settings = std::make_unique<SecureQSettings>(QStringLiteral("QuenvarTest"),
                                                      QStringLiteral("tst_serverworkatquit"), nullptr, true,
                                                      std::make_shared<tessaro::test::MemoryCredentialStore>());
    settings->clearSettings();
    {
        SecureAppSettingsRepository appSettings(settings.get());
        appSettings.setGatewayEndpoint(QStringLiteral("http://127.0.0.1:9/"));
        appSettings.setAutoConnect(false);
    }
    auto core = std::make_unique<CoreController>(nullptr, settings.get(), nullptr);
    SelfHostedAdminServerConfig server;
    server.description = QStringLiteral("Lab");
    server.hostName = credentials.hostName;
    server.userName = credentials.userName;
    server.password = credentials.secretData;
    server.port = credentials.port;
    ContainerConfig config;
    config.container = container;
    config.protocolConfig = WireGuardProtocolConfig();
    server.setContainerConfig(container, config);
    server.defaultContainer = container;
    const QString serverId =
        core->serversRepository()->addServer(QString(), server.toJson(), ServerConfigType::SelfHostedAdmin);
    QVERIFY(!serverId.isEmpty());

    // Another operation holds the container: the list's read waits for it.
    std::unique_ptr<ServerClaim> held = ServerClaim::acquire(credentials, container, 0);
    QVERIFY(held);
    const QPointer<UsersController> users = core->usersController();
    const QFuture<ErrorCode> read = users->updateClientsAsync(serverId, container);
    const QString serverKey = ServerQueue::serverKey(credentials);
    QTRY_COMPARE_WITH_TIMEOUT(ServerQueue::pendingTasks(serverKey), 1, kServerWaitMs);
    QVERIFY(!read.isFinished());

    // The application ends (its composition goes) while the read waits: the
    // end's cancel reaches the wait, and the read ends as called off without
    // going to the server, the container still held by the other operation.
    kit.clearSessionCommands();
    core.reset();
    QVERIFY(read.isFinished());
    QCOMPARE(read.result(), ErrorCode::ServerCancelInstallation);
    QVERIFY(!users);
    QCOMPARE(kit.sessionCommands(), QStringList());
    QVERIFY(ServerQueue::waitForIdle(kServerWaitMs));
    held.reset();
    settings.reset();
}

void TestServerWorkAtQuit::quitDuringAScanOfASilentServerUnmountsTheDrive()
{
    QVERIFY2(g_privateMounts, "needs a mount namespace of its own (unshare)");
    QVERIFY2(tessaro::platform::sftpDriveMountingAvailable(), "needs sshfs and /dev/fuse");
    QVERIFY2(kit.canUsePasswords(), "password logins need root");
    const ServerCredentials share = kit.passwordCredentials();
    const QString sharePort = QString::number(share.port);
    const QString mountPoint = tessaro::platform::sftpMountPoint(share.hostName, sharePort);

    // A server that takes the connection and never says a word.
    tessaro::test::StallingSshServer silent(tessaro::test::StallingSshServer::Mode::SilentAfterAccept);
    QVERIFY(silent.startListening());

    auto keyring = std::make_shared<tessaro::test::MemoryCredentialStore>();
    std::unique_ptr<SecureQSettings> settings;
    auto core = std::make_unique<CoreController>(nullptr, newSettings(settings, keyring, true), nullptr);
    SelfHostedAdminServerConfig server;
    server.description = QStringLiteral("Silent");
    server.hostName = QStringLiteral("127.0.0.1");
    server.userName = QStringLiteral("root");
    server.password = QStringLiteral("never-asked");
    server.port = silent.port();
    const QString silentId =
        core->serversRepository()->addServer(QString(), server.toJson(), ServerConfigType::SelfHostedAdmin);
    QVERIFY(!silentId.isEmpty());

    const auto mountDrive = [&](InstallController *controller) {
        QSignalSpy mounted(controller, &InstallController::sftpDriveMountFinished);
        const ErrorCode started = controller->mountSftpDrive(share, sharePort, share.secretData, share.userName);
        if (started != ErrorCode::NoError)
            return started;
        if (!mounted.wait(kServerWaitMs))
            return ErrorCode::UnknownError;
        return mounted.constFirst().constFirst().value<ErrorCode>();
    };
    QCOMPARE(mountDrive(core->installController()), ErrorCode::NoError);
    QCOMPARE(tessaro::platform::sftpMountPoints(), QStringList{mountPoint});
    QCOMPARE(sshfsFor(mountPoint).size(), 1);

    // The scan connects to the silent server; the application ends meanwhile.
    const QFuture<InstallController::ScanResult> scan =
        core->installController()->scanServerForInstalledContainersAsync(silentId);
    ServerCredentials silentCredentials = share;
    silentCredentials.port = silent.port();
    const QString silentKey = ServerQueue::serverKey(silentCredentials);
    QTRY_COMPARE_WITH_TIMEOUT(ServerQueue::pendingTasks(silentKey), 1, kServerWaitMs);
    QVERIFY(!scan.isFinished());
    core.reset();

    // Nothing of the drive is left: no mount, no sshfs, no folder.
    QTRY_COMPARE_WITH_TIMEOUT(tessaro::platform::sftpMountPoints(), QStringList(), kEndMs);
    QTRY_COMPARE_WITH_TIMEOUT(sshfsFor(mountPoint), QStringList(), kEndMs);
    QTRY_VERIFY_WITH_TIMEOUT(!QFileInfo::exists(mountPoint), kEndMs);
    // The cancel reached the connect that was still going on.
    QTRY_VERIFY_WITH_TIMEOUT(scan.isFinished(), kEndMs);
    QCOMPARE(scan.result().error, ErrorCode::ServerCancelInstallation);
    QVERIFY(ServerQueue::waitForIdle(kServerWaitMs));

    // An earlier run that ended without its end (killed) left its drive
    // mounted, its sshfs in the background.
    QVERIFY(QDir().mkpath(mountPoint));
    QProcess leftover;
    leftover.start(QStandardPaths::findExecutable(QStringLiteral("sshfs")),
                   {QStringLiteral("%1@%2:").arg(share.userName, share.hostName), mountPoint, QStringLiteral("-p"),
                    sharePort, QStringLiteral("-o"), QStringLiteral("password_stdin"), QStringLiteral("-o"),
                    QStringLiteral("StrictHostKeyChecking=no"), QStringLiteral("-o"),
                    QStringLiteral("UserKnownHostsFile=/dev/null")});
    QVERIFY(leftover.waitForStarted());
    leftover.write(share.secretData.toUtf8() + '\n');
    leftover.closeWriteChannel();
    QVERIFY(leftover.waitForFinished(kServerWaitMs));
    QTRY_COMPARE_WITH_TIMEOUT(tessaro::platform::sftpMountPoints(), QStringList{mountPoint}, kEndMs);

    // The next start mounts the drive again.
    core = std::make_unique<CoreController>(nullptr, newSettings(settings, keyring, false), nullptr);
    QCOMPARE(mountDrive(core->installController()), ErrorCode::NoError);
    QCOMPARE(tessaro::platform::sftpMountPoints(), QStringList{mountPoint});
    QTRY_COMPARE_WITH_TIMEOUT(sshfsFor(mountPoint).size(), 1, kEndMs);
    QVERIFY(QDir(mountPoint).exists());

    core.reset();
    QTRY_COMPARE_WITH_TIMEOUT(tessaro::platform::sftpMountPoints(), QStringList(), kEndMs);
    QTRY_COMPARE_WITH_TIMEOUT(sshfsFor(mountPoint), QStringList(), kEndMs);
    settings.reset();
}

int main(int argc, char **argv)
{
    g_privateMounts = tessaro::test::enterPrivateMounts(argc, argv);
    QApplication app(argc, argv);
    TestServerWorkAtQuit test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_serverworkatquit.moc"
