/*
 * Runs IpcClient against a ServiceStandIn, and in one test against a service with a different
 * interface definition. Calls go from the client through a replica to the service, and the tests
 * compare both the replies and the service's journal of what arrived. Replies and programs are
 * scripted before start(); a later change needs reload(). The log and the main thread's client are
 * shared state: init() empties the log before a test and cleanup() drops the client after it,
 * which is what makes exact counts of log lines possible.
 */
#include "core/ipc/ipcinterfaces.h"
#include "core/ipc/ipccontract.h"
#include "core/logging/logger.h"
#include "platform/ipc/localpeer.h"
#include "tests/support/servicestandin.h"
#include "tests/support/testenv.h"

#include "rep_changed_ipcinterface_source.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QPointer>
#include <QRemoteObjectHost>
#include <QSignalSpy>
#include <QTest>
#include <QThread>

#include <functional>

using tessaro::test::ServiceStandIn;

namespace {

using Replica = QSharedPointer<IpcInterfaceReplica>;
using Call = std::function<QVariant(const Replica &)>;

// An upper limit for waits that should succeed, so a working run ends much sooner. Waits that are
// expected to fail use their own short times, such as 100 or 300 ms.
constexpr int kReplyWaitMs = 5000;
// This must equal the client's message to the last character, because logged() compares it with
// the end of a line.
const char kNotRunning[] = "IpcClient::withInterface(): Service is not running";

// Sends a call with a reply and returns the reply, or an invalid variant
// when none came.
template <typename T>
QVariant replyOf(QRemoteObjectPendingReply<T> reply, int waitMs = kReplyWaitMs)
{
    // A timeout and a failed call both give an invalid variant. That differs from a reply of
    // false, which is a valid variant, so callers that must tell a missing reply from a negative
    // one compare the variant and do not call toBool().
    if (!reply.waitForFinished(waitMs) || reply.error() != QRemoteObjectPendingCall::NoError)
        return {};
    return QVariant::fromValue(reply.returnValue());
}

// How many lines of the log carry this message at this level ("WARNING",
// "ERROR").
int logged(const char *level, const char *message)
{
    // The separator is part of the suffix, so a message that merely ends in the same words is not
    // counted. A matching line contains, say, "[WARNING]" and ends with " : " and the whole
    // message.
    const QString suffix = QStringLiteral(" : ") + QLatin1String(message);
    const QString tag = QStringLiteral("[%1]").arg(QLatin1String(level));
    int count = 0;
    // The whole log is read on each call, so the result is the total since init() last cleared it,
    // not the number of new lines.
    for (const QString &line : Logger::getLogFile().split(QLatin1Char('\n'))) {
        if (line.contains(tag) && line.endsWith(suffix))
            ++count;
    }
    return count;
}

bool flushDnsThroughClient()
{
    // No error handler is passed, so a call without a running service returns false and also logs
    // one kNotRunning warning. Tests that count warnings rely on this. False can also mean that
    // the service answered false or that no reply came.
    return IpcClient::withInterface([](const Replica &iface) { return replyOf(iface->flushDns()).toBool(); });
}

QString writeScript(const QString &name, const QByteArray &body)
{
    const QString path = tessaro::test::scratchDir() + QLatin1Char('/') + name;
    QFile file(path);
    // The empty path is the only sign that the file could not be created; callers hand the result
    // straight on to setProgram().
    if (!file.open(QIODevice::WriteOnly))
        return {};
    file.write("#!/bin/sh\n" + body);
    // The file is closed before it is made executable and used, so its content is on disk and no
    // writer still holds it open when the service runs it.
    file.close();
    file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    return path;
}

// A service that hosts an IpcInterface of another definition.
class ChangedService : public IpcInterfaceSimpleSource
{
public:
    // Answering true means that a false result at the client cannot be this service's own reply;
    // it has to come from the refused connection.
    bool flushDns() override { return true; }
};

} // namespace

// Lets a std::function be stored as a column of the test table and fetched again. The macro has to
// stand at global scope, outside the unnamed namespace that holds the alias.
Q_DECLARE_METATYPE(Call)

class TestIpcClient : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls these three by name: initTestCase() once before everything, init() and
    // cleanup() around each test function and, for a data-driven one, around each of its rows.
    void initTestCase();
    void init();
    void cleanup();

    void withoutServiceEveryPathGivesItsDefault();
    void serviceStartedLaterIsFoundAgainAfterRestart();
    void oneClientPerThread();
    void callsReachServiceWithTheirArguments_data();
    void callsReachServiceWithTheirArguments();
    void scriptedRepliesReachCaller();
    void heldAndLateRepliesCountAsMissing();
    void serviceSignalsReachClient();
    void privilegedProcessRunsProgramByNumber();
    void unknownProgramNumberIsRefused();
    void processNumberNamesItsSocket();
    void droppingProcessHandleReleasesReplicaThenNode();
    void serviceOfAnotherDefinitionIsRefused();
};

void TestIpcClient::initTestCase()
{
    // A failure here keeps the tests from running at all, which is wanted because logged() would
    // have no log to read.
    QVERIFY(Logger::init(false));
}

void TestIpcClient::init()
{
    // Counts such as "exactly one warning" hold only if lines from the previous test or row are
    // gone.
    Logger::clearLogs(false);
}

// Qt Test calls this after a failed test as well, so a connection left over from one test does not
// reach the next.
void TestIpcClient::cleanup()
{
    // Every test starts with a fresh client on the main thread.
    IpcClient::ReleaseInstance();
}

void TestIpcClient::withoutServiceEveryPathGivesItsDefault()
{
    bool ran = false;
    // The four calls differ in the lambda's return type: bool, int, QStringList and void. Without
    // a service the lambda must not run, and the result is the default value of its type: false, 0
    // or an empty list. The lambdas return true, 7 and "tap0", so a result from a lambda that did
    // run could not be mistaken for the default.
    QCOMPARE(IpcClient::withInterface([&](const Replica &) {
                 ran = true;
                 return true;
             }),
             false);
    QCOMPARE(IpcClient::withInterface([&](const Replica &) {
                 ran = true;
                 return 7;
             }),
             0);
    QCOMPARE(IpcClient::withInterface([&](const Replica &) {
                 ran = true;
                 return QStringList{QStringLiteral("tap0")};
             }),
             QStringList());
    IpcClient::withInterface([&](const Replica &) { ran = true; });
    QVERIFY(!ran);
    // One warning for each of the four calls above, including the one that returns nothing.
    QCOMPARE(logged("WARNING", kNotRunning), 4);

    // The caller's own error handler replaces the warning.
    int errors = 0;
    QCOMPARE(IpcClient::withInterface([](const Replica &) { return true; }, [&] { ++errors; }), false);
    QCOMPARE(errors, 1);
    QCOMPARE(logged("WARNING", kNotRunning), 4);

    QVERIFY(IpcClient::Interface().isNull());
    QCOMPARE(logged("ERROR", "IpcClient::Interface(): Failed to initialize replica"), 1);

    // No line of its own for the process creation.
    const QString before = Logger::getLogFile();
    // Comparing the whole log, and not just one message, shows that a failed creation adds no line
    // of any kind. The caller learns of the failure from the null pointer alone.
    QVERIFY(IpcClient::CreatePrivilegedProcess().isNull());
    QCOMPARE(Logger::getLogFile(), before);
}

void TestIpcClient::serviceStartedLaterIsFoundAgainAfterRestart()
{
    ServiceStandIn standin;
    // This call makes the client before any service exists and logs the first of the two warnings
    // counted at the end.
    QVERIFY(!flushDnsThroughClient());

    // The same client, with no action of the caller, finds the service once
    // it runs (the framework reconnects in the background), and again after
    // it was restarted.
    const auto serviceAnswers = [] {
        return tessaro::test::waitFor(
            [] {
                // The empty error handler keeps the attempts made while waiting out of the log.
                // With the default handler the number of warnings would depend on how long the
                // service takes to start.
                return IpcClient::withInterface(
                    [](const Replica &iface) { return replyOf(iface->flushDns()).toBool(); }, [] {});
            },
            kReplyWaitMs);
    };
    QVERIFY2(standin.start(), standin.errorOutput().constData());
    QVERIFY(serviceAnswers());

    // The client notices the lost connection some time after the service has stopped, so the test
    // waits until no valid replica is handed out. Only then is the next call certain to take the
    // "not running" path and log the second warning.
    QVERIFY(standin.stop());
    // Once the client has noticed, calls fail without reaching anything.
    QVERIFY(tessaro::test::waitFor(
        [] { return !IpcClient::withInterface([](const Replica &iface) { return iface->isReplicaValid(); }, [] {}); },
        kReplyWaitMs));
    QVERIFY(!flushDnsThroughClient());

    QVERIFY2(standin.start(), standin.errorOutput().constData());
    QVERIFY(serviceAnswers());
    // The first run also answered a flushDns, so a count of 1 covers only the service's current
    // run. It also shows that the call made while the service was down was not kept and delivered
    // later.
    QCOMPARE(standin.calls(QStringLiteral("flushDns")).size(), 1);
    QCOMPARE(logged("WARNING", kNotRunning), 2);
}

void TestIpcClient::oneClientPerThread()
{
    ServiceStandIn standin;
    QVERIFY2(standin.start(), standin.errorOutput().constData());

    IpcClient *mainClient = IpcClient::Instance();
    QCOMPARE(IpcClient::Instance(), mainClient);
    QVERIFY(flushDnsThroughClient());
    QCOMPARE(IpcClient::Instance(), mainClient);

    IpcClient *workerClient = nullptr;
    bool workerReached = false;
    bool workerReused = false;
    // A QPointer turns null when its object is destroyed, so the end of the worker's client can be
    // seen without touching freed memory.
    QPointer<IpcClient> workerAlive;
    // The lambda writes to local variables by reference. They are read only after wait() has
    // returned, so the two threads never use them at the same time.
    QScopedPointer<QThread> worker(QThread::create([&] {
        workerClient = IpcClient::Instance();
        workerAlive = workerClient;
        workerReached = flushDnsThroughClient();
        workerReused = IpcClient::Instance() == workerClient;
    }));
    worker->start();
    // The limit is doubled because the worker has to connect a client of its own and then wait for
    // a reply.
    QVERIFY(worker->wait(kReplyWaitMs * 2));

    QVERIFY(workerClient);
    // By now the worker's client is gone, so its address may be compared but no longer
    // dereferenced.
    QVERIFY(workerClient != mainClient);
    QVERIFY(workerReached);
    QVERIFY(workerReused);
    QVERIFY2(workerAlive.isNull(), "the thread's client ends with its thread");
    // One call came from each thread, and both reached the same service.
    QCOMPARE(standin.calls(QStringLiteral("flushDns")).size(), 2);
}

void TestIpcClient::callsReachServiceWithTheirArguments_data()
{
    QTest::addColumn<Call>("call");
    QTest::addColumn<QString>("slot");
    QTest::addColumn<QJsonArray>("args");
    QTest::addColumn<QVariant>("reply"); // invalid: a one-way call

    // The row lambda further down captures this object by value, because it runs long after this
    // function has returned.
    const QJsonObject vpnConfig{{QStringLiteral("vpnGateway"), QStringLiteral("10.8.0.1")},
                                {QStringLiteral("vpnServer"), QStringLiteral("203.0.113.5")}};

    QTest::newRow("bool") << Call([](const Replica &r) { return replyOf(r->flushDns()); }) << QStringLiteral("flushDns")
                          << QJsonArray() << QVariant(true);
    QTest::newRow("bool with argument") << Call([](const Replica &r) { return replyOf(r->refreshKillSwitch(false)); })
                                        << QStringLiteral("refreshKillSwitch") << QJsonArray{false} << QVariant(true);
    // The unscripted service answers with the number of addresses it was given, so two entries
    // give 2.
    QTest::newRow("int counts the entries")
        << Call([](const Replica &r) {
               return replyOf(r->routeAddList(QStringLiteral("10.8.0.1"),
                                              {QStringLiteral("1.1.1.1"), QStringLiteral("198.51.100.0/24")}));
           })
        << QStringLiteral("routeAddList")
        << QJsonArray{QStringLiteral("10.8.0.1"),
                      QJsonArray{QStringLiteral("1.1.1.1"), QStringLiteral("198.51.100.0/24")}}
        << QVariant(2);
    QTest::newRow("string list argument")
        << Call([](const Replica &r) { return replyOf(r->addKillSwitchAllowedRange({QStringLiteral("203.0.113.5")})); })
        << QStringLiteral("addKillSwitchAllowedRange")
        << QJsonArray{QJsonValue(QJsonArray{QStringLiteral("203.0.113.5")})} << QVariant(true);
    QTest::newRow("string list") << Call([](const Replica &r) { return replyOf(r->getTapList()); })
                                 << QStringLiteral("getTapList") << QJsonArray()
                                 << QVariant(QStringList{QStringLiteral("TAP-Standin")});
    QTest::newRow("json object and int") << Call([vpnConfig](const Replica &r) {
        return replyOf(r->enableKillSwitch(vpnConfig, 7));
    }) << QStringLiteral("enableKillSwitch")
                                         << QJsonArray{vpnConfig, 7} << QVariant(true);
    QTest::newRow("host addresses") << Call([](const Replica &r) {
        // The addresses are sent as QHostAddress values but appear in the journal as plain
        // strings, which is why the expected arguments are text.
        return replyOf(r->updateResolvers(QStringLiteral("tun2"), {QHostAddress(QStringLiteral("1.1.1.1")),
                                                                   QHostAddress(QStringLiteral("2606:4700::1111"))}));
    }) << QStringLiteral("updateResolvers")
                                    << QJsonArray{QStringLiteral("tun2"), QJsonArray{QStringLiteral("1.1.1.1"),
                                                                                     QStringLiteral("2606:4700::1111")}}
                                    << QVariant(true);
    QTest::newRow("one-way with argument") << Call([](const Replica &r) {
        // A one-way call has no reply to wait for, so the lambda returns an invalid variant by
        // hand to match the row's reply column.
        r->setLogsEnabled(true);
        return QVariant();
    }) << QStringLiteral("setLogsEnabled") << QJsonArray{true}
                                           << QVariant();
    QTest::newRow("one-way") << Call([](const Replica &r) {
        r->resetIpStack();
        return QVariant();
    }) << QStringLiteral("resetIpStack")
                             << QJsonArray() << QVariant();
}

void TestIpcClient::callsReachServiceWithTheirArguments()
{
    QFETCH(Call, call);
    QFETCH(QString, slot);
    QFETCH(QJsonArray, args);
    QFETCH(QVariant, reply);

    ServiceStandIn standin;
    QVERIFY2(standin.start(), standin.errorOutput().constData());

    // For the one-way rows the expected result is an invalid variant, which is also what
    // withInterface() returns when there is no service. This flag tells the two cases apart.
    bool ran = false;
    const QVariant got = IpcClient::withInterface([&](const Replica &iface) {
        ran = true;
        return call(iface);
    });
    QVERIFY(ran);
    QCOMPARE(got, reply);

    // A one-way call returns before the service has received it, so the journal may be read only
    // after this wait.
    QVERIFY(standin.waitForCalls(slot));
    const QList<QJsonObject> calls = standin.calls(slot);
    QCOMPARE(calls.size(), 1);
    QCOMPARE(calls.first().value(QLatin1String("object")).toString(), QStringLiteral("IpcInterface"));
    QCOMPARE(calls.first().value(QLatin1String("args")).toArray(), args);
}

void TestIpcClient::scriptedRepliesReachCaller()
{
    ServiceStandIn standin;
    // The scripted values differ from what the service answers by itself, which is true, 2 and
    // "TAP-Standin" for these calls. Matching replies therefore prove that the script was used.
    standin.setReply(QStringLiteral("flushDns"), false);
    standin.setReply(QStringLiteral("routeAddList"), 1);
    standin.setReply(QStringLiteral("getTapList"), QJsonArray());
    QVERIFY2(standin.start(), standin.errorOutput().constData());

    const Replica iface = IpcClient::Interface();
    QVERIFY(iface);
    QCOMPARE(replyOf(iface->flushDns()), QVariant(false));
    QCOMPARE(replyOf(iface->routeAddList(QStringLiteral("10.8.0.1"),
                                         {QStringLiteral("1.1.1.1"), QStringLiteral("8.8.8.8")})),
             QVariant(1));
    QCOMPARE(replyOf(iface->getTapList()), QVariant(QStringList()));

    // A changed script takes effect without restarting the service.
    standin.setReply(QStringLiteral("flushDns"), true);
    QVERIFY(standin.reload());
    QCOMPARE(replyOf(iface->flushDns()), QVariant(true));
}

void TestIpcClient::heldAndLateRepliesCountAsMissing()
{
    ServiceStandIn standin;
    // With noReply the service records the call but holds its answer until the "release" command,
    // and then answers true.
    standin.setReply(QStringLiteral("addKillSwitchAllowedRange"), QJsonObject{{QStringLiteral("noReply"), true}});
    standin.setReply(QStringLiteral("checkAndInstallDriver"),
                     QJsonObject{{QStringLiteral("value"), false}, {QStringLiteral("delayMs"), 600}});
    // The second script answers false after 600 ms, well beyond the 100 ms wait below and well
    // within kReplyWaitMs.
    QVERIFY2(standin.start(), standin.errorOutput().constData());
    const Replica iface = IpcClient::Interface();
    QVERIFY(iface);

    QRemoteObjectPendingReply<bool> held = iface->addKillSwitchAllowedRange({QStringLiteral("203.0.113.5")});
    QVERIFY(!held.waitForFinished(300));
    QVERIFY(standin.waitForCalls(QStringLiteral("addKillSwitchAllowedRange")));
    QVERIFY(standin.command("release"));
    // A pending reply stays usable after a wait has timed out: waiting on the same object again
    // picks up the answer that was missing before.
    QCOMPARE(replyOf(held), QVariant(true));

    QRemoteObjectPendingReply<bool> late = iface->checkAndInstallDriver();
    QVERIFY(!late.waitForFinished(100));
    // The scripted false arrives as a valid variant, so this also shows that a late answer is not
    // reported as none.
    QCOMPARE(replyOf(late), QVariant(false));
}

void TestIpcClient::serviceSignalsReachClient()
{
    ServiceStandIn standin;
    QVERIFY2(standin.start(), standin.errorOutput().constData());
    const Replica iface = IpcClient::Interface();
    QVERIFY(iface && iface->isReplicaValid());

    // Both spies have to exist before the commands are sent, or a signal could arrive unrecorded.
    // Checking the other spy each time shows that the two signals are not mixed up.
    QSignalSpy networkChanged(iface.data(), &IpcInterfaceReplica::networkChanged);
    QSignalSpy wakeup(iface.data(), &IpcInterfaceReplica::wakeup);
    QVERIFY(standin.command("networkChanged"));
    QTRY_COMPARE_WITH_TIMEOUT(networkChanged.size(), 1, kReplyWaitMs);
    QCOMPARE(wakeup.size(), 0);
    QVERIFY(standin.command("wakeup"));
    QTRY_COMPARE_WITH_TIMEOUT(wakeup.size(), 1, kReplyWaitMs);
    QCOMPARE(networkChanged.size(), 1);
}

void TestIpcClient::privilegedProcessRunsProgramByNumber()
{
    ServiceStandIn standin;
    const QString tun2socks = writeScript(QStringLiteral("tun2socks.sh"), "echo \"stack $*\"\necho warn >&2\n");
    standin.setProgram(int(tessaro::ipc::PrivilegedProgram::Tun2Socks), tun2socks);
    QVERIFY2(standin.start(), standin.errorOutput().constData());

    const QSharedPointer<IpcProcessInterfaceReplica> process = IpcClient::CreatePrivilegedProcess();
    QVERIFY(process);
    QVERIFY(process->isReplicaValid());

    QSignalSpy finished(process.data(), &IpcProcessInterfaceReplica::finished);
    QSignalSpy stateChanged(process.data(), &IpcProcessInterfaceReplica::stateChanged);
    const QStringList args{QStringLiteral("-device"), QStringLiteral("tun://tun2")};
    // The client sends a number and never a path; the service looks up the script registered under
    // that number above.
    process->setProgram(int(tessaro::ipc::PrivilegedProgram::Tun2Socks));
    process->setArguments(args);
    process->start();

    QTRY_COMPARE_WITH_TIMEOUT(finished.size(), 1, kReplyWaitMs);
    QCOMPARE(finished.first().at(0).toInt(), 0);
    QCOMPARE(finished.first().at(1).value<QProcess::ExitStatus>(), QProcess::NormalExit);
    QVERIFY(!stateChanged.isEmpty());
    // The last recorded state is read as soon as finished has arrived, so the change to NotRunning
    // must have reached the client by then.
    QCOMPARE(stateChanged.last().at(0).value<QProcess::ProcessState>(), QProcess::NotRunning);

    QCOMPARE(replyOf(process->readAllStandardOutput()), QVariant(QByteArray("stack -device tun://tun2\n")));
    QCOMPARE(replyOf(process->readAllStandardError()), QVariant(QByteArray("warn\n")));
    // Reading takes the data out of the buffer. A second read gives an empty but valid byte array,
    // not a missing reply.
    QCOMPARE(replyOf(process->readAllStandardOutput()), QVariant(QByteArray()));

    // The calls reached the process object in the order they were sent.
    QStringList order;
    for (const QJsonObject &line : standin.journal()) {
        // The journal also holds calls to the main interface, such as the one that created this
        // process, so the lines are filtered by object name.
        if (line.value(QLatin1String("object")).toString().startsWith(QLatin1String("IpcProcessInterface")))
            order << line.value(QLatin1String("call")).toString();
    }
    // Only the first three calls are compared, because the reads made above follow them in the
    // journal.
    QCOMPARE(order.mid(0, 3),
             (QStringList{QStringLiteral("setProgram"), QStringLiteral("setArguments"), QStringLiteral("start")}));
    QCOMPARE(standin.calls(QStringLiteral("setArguments")).first().value(QLatin1String("args")),
             QJsonValue(QJsonArray{QJsonValue(QJsonArray::fromStringList(args))}));
}

void TestIpcClient::unknownProgramNumberIsRefused()
{
    ServiceStandIn standin;
    standin.setProgram(int(tessaro::ipc::PrivilegedProgram::Tun2Socks),
                       writeScript(QStringLiteral("ok.sh"), "exit 0\n"));
    QVERIFY2(standin.start(), standin.errorOutput().constData());

    const QSharedPointer<IpcProcessInterfaceReplica> process = IpcClient::CreatePrivilegedProcess();
    QVERIFY(process);
    QSignalSpy errors(process.data(), &IpcProcessInterfaceReplica::errorOccurred);
    QSignalSpy finished(process.data(), &IpcProcessInterfaceReplica::finished);
    // Only the Tun2Socks number has a script here, and 2 is not registered.
    process->setProgram(2);
    process->start();

    QTRY_COMPARE_WITH_TIMEOUT(errors.size(), 1, kReplyWaitMs);
    QCOMPARE(errors.first().at(0).value<QProcess::ProcessError>(), QProcess::FailedToStart);
    // A program that never started must not report an end as well, so the caller gets exactly one
    // outcome.
    QCOMPARE(finished.size(), 0);
    bool refused = false;
    for (const QJsonObject &line : standin.journal())
        refused = refused || line.value(QLatin1String("refused")).toInt() == 2;
    QVERIFY(refused);
}

void TestIpcClient::processNumberNamesItsSocket()
{
    ServiceStandIn standin;
    // The number has to be set before start(). It should then turn up in three places: the reply
    // to the creation call, the socket's name and the object's name.
    standin.config().insert(QStringLiteral("firstProcessNumber"), 42);
    QVERIFY2(standin.start(), standin.errorOutput().constData());

    const QSharedPointer<IpcProcessInterfaceReplica> process = IpcClient::CreatePrivilegedProcess();
    QVERIFY(process);
    QVERIFY(process->isReplicaValid());
    QCOMPARE(standin.calls(QStringLiteral("createPrivilegedProcess")).first().value(QLatin1String("reply")).toInt(),
             42);
    const QFileInfo socket(tessaro::platform::serviceSocketPath(QStringLiteral("local:TessaroVpnIpcInterface_42")));
    QVERIFY(socket.exists());
    // The mask keeps the read and write bits of group and others; an empty result means that only
    // the owner may open the socket.
    QCOMPARE(socket.permissions() &
                 (QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ReadOther | QFileDevice::WriteOther),
             QFileDevice::Permissions());

    // The process object answers under that number.
    QCOMPARE(replyOf(process->readAll()), QVariant(QByteArray()));
    QCOMPARE(standin.calls(QStringLiteral("readAll")).first().value(QLatin1String("object")).toString(),
             QStringLiteral("IpcProcessInterface_42"));
}

void TestIpcClient::droppingProcessHandleReleasesReplicaThenNode()
{
    ServiceStandIn standin;
    QVERIFY2(standin.start(), standin.errorOutput().constData());

    QSharedPointer<IpcProcessInterfaceReplica> process = IpcClient::CreatePrivilegedProcess();
    QVERIFY(process);
    // These pointers only observe and hold no ownership, so they show when each object is
    // destroyed without prolonging its life.
    const QPointer<IpcProcessInterfaceReplica> replica = process.data();
    const QPointer<QRemoteObjectNode> node = process->node();
    QVERIFY(node);

    // While a second handle exists, giving up the first must not end the replica; the last handle
    // decides.
    QSharedPointer<IpcProcessInterfaceReplica> copy = process;
    process.reset();
    QVERIFY(replica);
    copy.reset();
    QVERIFY(replica.isNull());
    QVERIFY2(!node.isNull(), "the node outlives its replica until the event loop runs");
    // The node is deleted through a deferred delete event, so it is still there when its replica
    // is destroyed. Sending just these events completes the deletion without running an event
    // loop.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(node.isNull());
}

void TestIpcClient::serviceOfAnotherDefinitionIsRefused()
{
    // No ServiceStandIn runs in this test, so the socket's folder has to be prepared here before
    // the host can listen in it.
    QVERIFY(tessaro::platform::preparePrivateFolder(tessaro::platform::serviceSocketFolder()));
    // The host listens at the address where the client looks for the real service, so the
    // connection itself succeeds and only the interface definition differs.
    QRemoteObjectHost host(
        QUrl(tessaro::ipc::localNodeUrl(tessaro::platform::serviceSocketPath(tessaro::ipc::serviceName()))));
    ChangedService service;
    QVERIFY(host.enableRemoting(&service));

    QVERIFY(!flushDnsThroughClient());
    // To the caller a service with another definition looks just like one that is not running: the
    // same default result and the same warning.
    QCOMPARE(logged("WARNING", kNotRunning), 1);

    // The framework never initialises a replica whose signature differs.
    QVERIFY(IpcClient::Interface().isNull());
    QCOMPARE(logged("ERROR", "IpcClient::Interface(): Failed to initialize replica"), 1);
}

// The sockets and replicas need the event dispatcher of a QCoreApplication, which this macro
// creates before running the tests.
QTEST_GUILESS_MAIN(TestIpcClient)
#include "tst_ipcclient.moc"
