// The end of the composition while a server operation still runs, against
// the sshd kit's stand-in server: an operation that outlasts the bounded end
// of its controller's tasks (here the users' list read, waiting for its
// container while another operation holds it, as a configurator does while
// it issues a client) finds its controller still there when it goes on, and
// ends.

#include "core/configs/serverconfig.h"
#include "core/settings/secureappsettingsrepository.h"
#include "core/settings/secureqsettings.h"
#include "core/settings/secureserversrepository.h"
#include "server/configurators/serverclaim.h"
#include "server/ops/serverqueue.h"
#include "server/users/userscontroller.h"
#include "tests/support/kitcontainers.h"
#include "tests/support/memorycredentialstore.h"
#include "tests/support/sshserverkit.h"
#include "tests/support/testenv.h"
#include "ui/corecontroller.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPointer>
#include <QTest>

#include <memory>

using namespace tessaro;
using tessaro::test::SshServerKit;

namespace {

constexpr int kServerWaitMs = 60000;

const QString kClientKey = QStringLiteral("Y2xpZW50LWtleS1vZi1hLXBlcnNvbi1vbi10aGUtbGFiMTI=");

} // namespace

class TestServerWorkAtQuit : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();

    void operationOutlastingTheEndKeepsItsController();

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

void TestServerWorkAtQuit::operationOutlastingTheEndKeepsItsController()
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

    // Another operation holds the container: the list's read waits for it,
    // and no cancel reaches that wait.
    std::unique_ptr<ServerClaim> held = ServerClaim::acquire(credentials, container, 0);
    QVERIFY(held);
    const QPointer<UsersController> users = core->usersController();
    const QFuture<ErrorCode> read = users->updateClientsAsync(serverId, container);
    const QString serverKey = ServerQueue::serverKey(credentials);
    QTRY_COMPARE_WITH_TIMEOUT(ServerQueue::pendingTasks(serverKey), 1, kServerWaitMs);
    QVERIFY(!read.isFinished());

    // The application ends (its composition goes) while the read waits.
    kit.clearSessionCommands();
    core.reset();
    QVERIFY(!read.isFinished());
    // The controller the operation still reaches is there.
    QVERIFY(users);

    // The container comes free: the read goes on, against a live controller,
    // and ends as called off without going to the server.
    held.reset();
    QTRY_VERIFY_WITH_TIMEOUT(read.isFinished(), kServerWaitMs);
    QCOMPARE(read.result(), ErrorCode::ServerCancelInstallation);
    QCOMPARE(kit.sessionCommands(), QStringList());
    QVERIFY(ServerQueue::waitForIdle(kServerWaitMs));
    settings.reset();
}

QTEST_MAIN(TestServerWorkAtQuit)
#include "tst_serverworkatquit.moc"
