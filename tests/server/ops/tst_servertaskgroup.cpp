// The tasks one owner has on the server queues: a task called off while it
// waits behind another task of its server (its owner gone, the group's
// cancel, the server's cancel) never runs and its future ends cancelled, so
// nothing reaches an owner that is gone; a task that runs when its owner
// goes is waited for. The same for the controllers that own such a group,
// each destroyed or cancelled with an operation queued.

#include "core/configs/serverconfig.h"
#include "core/settings/secureappsettingsrepository.h"
#include "core/settings/secureserversrepository.h"
#include "server/install/installcontroller.h"
#include "server/ops/servertaskgroup.h"
#include "server/users/userscontroller.h"
#include "tests/support/gate.h"
#include "tests/support/settingsstorefixture.h"
#include "transfer/export/exportcontroller.h"

#include <QFile>
#include <QObject>
#include <QTest>
#include <QThread>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>

using namespace tessaro;

namespace {

// Upper limit in milliseconds for the waits in this test. A wait ends as soon as its condition
// holds, so the full 30 seconds pass only when something hangs.
constexpr int kBoundMs = 30000;

using tessaro::test::Gate;

// Holds a server's turn until released (or its own token is cancelled).
struct Blocker
{
    // The task in the queue copies both pointers into its lambda, so each gate lives as long as
    // whichever side lets go of it last, this object or the task.
    std::shared_ptr<Gate> started = std::make_shared<Gate>();
    std::shared_ptr<Gate> release = std::make_shared<Gate>();
    QFuture<void> future;

    explicit Blocker(const ServerCredentials &server)
    {
        // The gate started opens from inside the task, so a test that waits for it knows that the
        // blocker has the server's turn and is not merely queued for it.
        future = ServerQueue::submit(server, [started = started, release = release](const CancelToken &token) {
            started->openGate();
            // Cancelling the token opens the same gate that the destructor opens, so the wait
            // below has a single condition to watch, besides its time limit.
            const auto wake = token.onCancel([release]() { release->openGate(); });
            release->waitOpen(kBoundMs);
        });
    }
    // The gate has to open before the wait. The other way round, the destructor would sit until
    // the task's own wait reached kBoundMs. Once this returns, the task is over and the tasks
    // queued behind it can have their turn.
    ~Blocker()
    {
        release->openGate();
        future.waitForFinished();
    }
};

// An owner whose task and continuation use the owner itself.
class Owner : public QObject
{
public:
    // The close stands in the destructor's body because the counters and the QObject base still
    // exist there. A task that is still running uses this object, so it has to end before any of
    // that is torn down.
    ~Owner() override { tasks.close(); }

    // Queues a task that sets ran, counts runs up and returns the new count, so the first task of
    // an owner that really runs answers 1. The future handed back is that of the task, not that of
    // the continuation attached to it.
    QFuture<int> start(const ServerCredentials &server, const std::shared_ptr<std::atomic<bool>> &ran)
    {
        QFuture<int> future = tasks.submit(server, [this, ran](const CancelToken &) {
            ran->store(true);
            return ++runs;
        });
        // With this object as the context, the continuation runs in the owner's thread through its
        // event loop, so answers needs no lock. It takes a plain int, so Qt skips it for a
        // cancelled future and the count stays as it was.
        future.then(this, [this](int) { ++answers; });
        return future;
    }

    ServerTaskGroup tasks;
    int runs = 0;
    int answers = 0;
};

enum class CallOff { DestroyOwner, CancelGroup, CancelServer };

// Each value stands for one asynchronous call of a controller. The values of one controller are
// listed together, as controllerWithAnOperationQueued builds one controller for each such group.
enum class Operation {
    UsersRefresh,
    UsersAppend,
    InstallScan,
    InstallRemoveContainer,
    InstallStatus,
    ExportWireGuard,
    ExportNative
};

} // namespace

// Qt Test keeps column values in QVariant, which needs the type declared. The macro specialises a
// template of Qt's, so it has to stand at global scope, outside the unnamed namespace.
Q_DECLARE_METATYPE(CallOff)
Q_DECLARE_METATYPE(Operation)

class TestServerTaskGroup : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();

    void queuedTaskCalledOffNeverRuns_data();
    void queuedTaskCalledOffNeverRuns();
    void runningTaskIsAwaitedWhenTheOwnerGoes();
    void controllerWithAnOperationQueued_data();
    void controllerWithAnOperationQueued();
    void blockingCallCalledOffWhileQueued_data();
    void blockingCallCalledOffWhileQueued();

private:
    // A stored server whose queue the tests hold; nothing listens on it, and
    // no task of it may reach it.
    ServerCredentials m_server;
    // The controllers find the server by this id, while the blocker is queued by m_server. Both
    // have to describe the same server, or an operation would not wait behind the blocker.
    QString m_serverId;
    std::unique_ptr<test::SettingsStoreFixture<SecureServersRepository>> m_store;
    // Built on the settings object inside m_store, so it is declared after it and released before
    // it.
    std::unique_ptr<SecureAppSettingsRepository> m_appSettings;
};

void TestServerTaskGroup::initTestCase()
{
    m_server.hostName = QStringLiteral("127.0.0.1");
    m_server.port = 9;
    m_server.userName = QStringLiteral("root");
    m_server.secretData = QStringLiteral("not-a-password");
    m_store =
        std::make_unique<test::SettingsStoreFixture<SecureServersRepository>>(QStringLiteral("tst_servertaskgroup"));
    // A file left behind by an earlier run is deleted before the store is reopened, so that the
    // tests begin without its servers. The settings repository is made after that, from the
    // settings object of the reopened store.
    QFile::remove(m_store->settings->fileName());
    m_store->reopen();
    m_appSettings = std::make_unique<SecureAppSettingsRepository>(m_store->settings.get());

    SelfHostedAdminServerConfig server;
    // These fields are copied from m_server and not typed again, so that the stored server and the
    // credentials given to the blocker agree. The pending counts of 2 further down depend on it.
    server.hostName = m_server.hostName;
    server.userName = m_server.userName;
    server.password = m_server.secretData;
    server.port = m_server.port;
    ContainerConfig wireGuard;
    wireGuard.container = DockerContainer::WireGuard;
    server.setContainerConfig(DockerContainer::WireGuard, wireGuard);
    server.defaultContainer = DockerContainer::WireGuard;
    m_serverId = m_store->repository->addServer(QString(), server.toJson(), ServerConfigType::SelfHostedAdmin);
    QVERIFY(!m_serverId.isEmpty());
}

void TestServerTaskGroup::cleanupTestCase()
{
    // Tasks may still use the repositories, so the queues have to run empty before those are
    // released. The file name is read first as well, since the settings object goes with the store
    // and the file is deleted last.
    QVERIFY(ServerQueue::waitForIdle(kBoundMs));
    const QString file = m_store->settings->fileName();
    m_appSettings.reset();
    m_store.reset();
    QFile::remove(file);
}

void TestServerTaskGroup::queuedTaskCalledOffNeverRuns_data()
{
    QTest::addColumn<CallOff>("callOff");
    QTest::newRow("owner destroyed") << CallOff::DestroyOwner;
    QTest::newRow("group cancelled") << CallOff::CancelGroup;
    QTest::newRow("server cancelled") << CallOff::CancelServer;
}

void TestServerTaskGroup::queuedTaskCalledOffNeverRuns()
{
    QFETCH(CallOff, callOff);
    auto blocker = std::make_unique<Blocker>(m_server);
    // From here on the blocker has the turn, so whatever is submitted next for this server has to
    // queue behind it.
    QVERIFY(blocker->started->waitOpen(kBoundMs));

    auto owner = std::make_unique<Owner>();
    const auto ran = std::make_shared<std::atomic<bool>>(false);
    QFuture<int> queued = owner->start(m_server, ran);
    std::atomic<bool> cancelSeen = false;
    // A handler for cancellation has to return the future's own type, hence the int. The flag is a
    // local taken by reference, and the test waits for it below before it goes on.
    queued.onCanceled([&cancelSeen]() {
        cancelSeen = true;
        return 0;
    });
    // Two pending tasks: the blocker and the owner's. The group counts one, because the blocker
    // went straight to ServerQueue and belongs to no group.
    QCOMPARE(ServerQueue::pendingTasks(ServerQueue::serverKey(m_server)), 2);
    QCOMPARE(owner->tasks.activeTasks(), 1);

    // The blocker still holds the turn in all three cases, so the task is certain to be waiting,
    // not running, when it is called off.
    switch (callOff) {
    case CallOff::DestroyOwner:
        owner.reset();
        break;
    case CallOff::CancelGroup:
        owner->tasks.cancelAll();
        break;
    case CallOff::CancelServer:
        ServerQueue::cancelServer(m_server);
        break;
    }
    // Only now is the turn free. A task that had merely been marked and not dropped would run at
    // this point and set ran.
    blocker.reset();

    QTRY_VERIFY_WITH_TIMEOUT(queued.isFinished(), kBoundMs);
    QVERIFY(queued.isCanceled());
    QCOMPARE(queued.resultCount(), 0);
    QVERIFY(!ran->load());
    QTRY_VERIFY_WITH_TIMEOUT(cancelSeen.load(), kBoundMs);
    if (!owner)
        return;
    // The owner lives on: nothing of the dropped task is left, nothing was
    // answered, and its next task runs as usual.
    QCOMPARE(owner->tasks.activeTasks(), 0);
    QCOMPARE(owner->answers, 0);
    // The result of 1 shows that the dropped task did not touch the counter: runs was still 0, and
    // this task raised it to 1.
    QFuture<int> next = owner->start(m_server, ran);
    QTRY_COMPARE_WITH_TIMEOUT(owner->answers, 1, kBoundMs);
    QCOMPARE(next.result(), 1);
    QVERIFY(ran->load());
}

// The task reports whether the cancel reached it and sets finished just before it returns. The
// order of these steps lets the test tell an owner that waited from one that merely asked the task
// to stop.
void TestServerTaskGroup::runningTaskIsAwaitedWhenTheOwnerGoes()
{
    auto owner = std::make_unique<Owner>();
    const auto started = std::make_shared<Gate>();
    const auto finished = std::make_shared<std::atomic<bool>>(false);
    QFuture<bool> running = owner->tasks.submit(m_server, [started, finished](const CancelToken &token) {
        started->openGate();
        const bool cancelled = token.waitForCancel(kBoundMs);
        finished->store(true);
        return cancelled;
    });
    QVERIFY(started->waitOpen(kBoundMs));
    // The close cancels the running task and waits for its end.
    owner.reset();
    // Checked once, without retrying: the flag must already be set when the owner's destructor
    // returns.
    QVERIFY(finished->load());
    QTRY_VERIFY_WITH_TIMEOUT(running.isFinished(), kBoundMs);
    // A task that had started keeps its answer. Its token was cancelled, but the function ran to
    // its end, so the future is finished with the result true and does not count as cancelled.
    QVERIFY(!running.isCanceled());
    QVERIFY(running.result());
}

void TestServerTaskGroup::controllerWithAnOperationQueued_data()
{
    QTest::addColumn<Operation>("operation");
    QTest::addColumn<bool>("destroy");
    const QList<std::pair<const char *, Operation>> operations = {
        {"users refresh", Operation::UsersRefresh},
        {"users append", Operation::UsersAppend},
        {"install scan", Operation::InstallScan},
        {"install container removal", Operation::InstallRemoveContainer},
        {"install container status", Operation::InstallStatus},
        {"export WireGuard config", Operation::ExportWireGuard},
        {"export native config", Operation::ExportNative},
    };
    // Seven operations in two ways each make fourteen rows.
    for (const auto &[name, operation] : operations) {
        QTest::addRow("%s, controller destroyed", name) << operation << true;
        QTest::addRow("%s, operations cancelled", name) << operation << false;
    }
}

void TestServerTaskGroup::controllerWithAnOperationQueued()
{
    QFETCH(Operation, operation);
    QFETCH(bool, destroy);
    SecureServersRepository *servers = m_store->repository.get();
    auto blocker = std::make_unique<Blocker>(m_server);
    QVERIFY(blocker->started->waitOpen(kBoundMs));

    // Held as a plain QObject, so one variable serves all three controllers and its virtual
    // destructor deletes the right one. The cancel function keeps a raw pointer to the controller,
    // so it may be called only while this still holds it.
    std::unique_ptr<QObject> controller;
    std::function<void()> cancel;
    // A QFuture<void> made from a typed future shares its state but drops the result type, so
    // operations with different results can be watched through one variable.
    QFuture<void> queued;
    switch (operation) {
    case Operation::UsersRefresh:
    case Operation::UsersAppend: {
        auto *users = new UsersController(servers);
        controller.reset(users);
        cancel = [users]() { users->cancelOperations(); };
        queued = QFuture<void>(operation == Operation::UsersRefresh
                                   ? users->updateClientsAsync(m_serverId, DockerContainer::WireGuard)
                                   : users->appendClientAsync(m_serverId, QStringLiteral("client"),
                                                              QStringLiteral("Client"), DockerContainer::WireGuard));
        break;
    }
    case Operation::InstallScan:
    case Operation::InstallRemoveContainer:
    case Operation::InstallStatus: {
        auto *install = new InstallController(servers, m_appSettings.get());
        controller.reset(install);
        cancel = [install]() { install->cancelInstallation(); };
        if (operation == Operation::InstallScan)
            queued = QFuture<void>(install->scanServerForInstalledContainersAsync(m_serverId));
        else if (operation == Operation::InstallRemoveContainer)
            queued = QFuture<void>(install->removeContainerAsync(m_serverId, DockerContainer::WireGuard));
        else
            queued = QFuture<void>(install->queryDockerContainerStatusAsync(m_serverId, DockerContainer::WireGuard));
        break;
    }
    case Operation::ExportWireGuard:
    case Operation::ExportNative: {
        auto *exporter = new ExportController(servers, m_appSettings.get());
        controller.reset(exporter);
        cancel = [exporter]() { exporter->cancelExports(); };
        ContainerConfig config;
        config.container = DockerContainer::WireGuard;
        queued = operation == Operation::ExportWireGuard
                     ? QFuture<void>(exporter->generateWireGuardConfigAsync(m_serverId, QStringLiteral("Client")))
                     : QFuture<void>(exporter->generateNativeConfigAsync(m_serverId, DockerContainer::WireGuard, config,
                                                                         QStringLiteral("Client")));
        break;
    }
    }
    // The count is polled, so an operation may take a while to hand in its task. Calling off
    // before the task is in the queue would test a different case.
    QTRY_COMPARE_WITH_TIMEOUT(ServerQueue::pendingTasks(ServerQueue::serverKey(m_server)), 2, kBoundMs);
    QVERIFY(!queued.isFinished());

    if (destroy)
        controller.reset();
    else
        cancel();
    blocker.reset();

    // Run, it would have tried the server (nothing listens there) and ended
    // with an error code, on a controller that may be gone.
    QTRY_VERIFY_WITH_TIMEOUT(queued.isFinished(), kBoundMs);
    QVERIFY(queued.isCanceled());
    QTRY_COMPARE_WITH_TIMEOUT(ServerQueue::pendingTasks(ServerQueue::serverKey(m_server)), 0, kBoundMs);
}

void TestServerTaskGroup::blockingCallCalledOffWhileQueued_data()
{
    QTest::addColumn<bool>("users");
    QTest::newRow("users refresh") << true;
    QTest::newRow("SSH check of the installer") << false;
}

void TestServerTaskGroup::blockingCallCalledOffWhileQueued()
{
    // The blocking forms run on a worker thread; called off while their task
    // waits in the queue, they answer with the cancel code.
    QFETCH(bool, users);
    auto blocker = std::make_unique<Blocker>(m_server);
    QVERIFY(blocker->started->waitOpen(kBoundMs));
    UsersController usersController(m_store->repository.get());
    InstallController installController(m_store->repository.get(), m_appSettings.get());

    // The value -1 stands until the worker has its answer, so the poll below cannot take the
    // starting value for the expected code.
    std::atomic<int> answer = -1;
    ServerCredentials credentials = m_server;
    // The call blocks until its task has ended, so it gets a thread of its own and leaves the test
    // thread free to cancel it. The lambda refers to locals of this method, which therefore has to
    // wait for the thread before it returns.
    std::unique_ptr<QThread> caller(QThread::create([&]() {
        QString output;
        const ErrorCode error = users ? usersController.updateClients(m_serverId, DockerContainer::WireGuard)
                                      : installController.checkSshConnection(credentials, output, {});
        answer = static_cast<int>(error);
    }));
    caller->start();
    QTRY_COMPARE_WITH_TIMEOUT(ServerQueue::pendingTasks(ServerQueue::serverKey(m_server)), 2, kBoundMs);
    if (users)
        usersController.cancelOperations();
    else
        installController.cancelInstallation();
    blocker.reset();
    QTRY_COMPARE_WITH_TIMEOUT(answer.load(), static_cast<int>(ErrorCode::ServerCancelInstallation), kBoundMs);
    QVERIFY(caller->wait(kBoundMs));
}

// A core application without a display is enough here. Its event loop runs during the QTRY waits
// and delivers the continuations bound to an owner.
QTEST_GUILESS_MAIN(TestServerTaskGroup)
#include "tst_servertaskgroup.moc"
