// The privileged-service stand-in as a tool: it refuses configurations it
// cannot honour with a clear message, keeps its socket private to the user
// and in the temporary folder it is given, refuses to run twice there, and
// removes its socket when it is stopped. The client's "service is running"
// check sees it under the service's executable name.

#include "core/ipc/checkedconnection.h"
#include "core/ipc/ipccontract.h"
#include "core/ipc/ipcinterfaces.h"
#include "core/utils/utils.h"
#include "platform/ipc/localpeer.h"
#include "tests/support/servicestandin.h"
#include "tests/support/testenv.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QTest>

using tessaro::test::ServiceStandIn;

class TestServiceStandIn : public QObject
{
    Q_OBJECT

private slots:
    void badConfigurationIsRefused_data();
    void badConfigurationIsRefused();
    void socketIsPrivateAndRemovedOnStop();
    void secondInstanceIsRefused();
    void runsUnderServiceExecutableName();
    void stopsCleanlyAfterClients_data();
    void stopsCleanlyAfterClients();
};

void TestServiceStandIn::badConfigurationIsRefused_data()
{
    QTest::addColumn<QJsonObject>("config");
    QTest::addColumn<QString>("message");

    QTest::newRow("unknown slot") << QJsonObject{{"replies", QJsonObject{{"flushDnz", true}}}}
                                  << "unknown slot \"flushDnz\"";
    // flushDns replies with a bool, so even a text such as "yes" is refused and not converted.
    QTest::newRow("wrong reply type") << QJsonObject{{"replies", QJsonObject{{"flushDns", "yes"}}}}
                                      << "the reply of \"flushDns\" must be of type bool";
    // The list itself is right, but its element is a number; the elements are checked as well as
    // the outer type.
    QTest::newRow("list of numbers") << QJsonObject{{"replies", QJsonObject{{"getTapList", QJsonArray{1}}}}}
                                     << "the reply of \"getTapList\" must be of type QStringList";
    // The rule form, an object with "value", is checked like a bare reply. This slot returns
    // nothing, so it can have no value.
    QTest::newRow("reply for one-way slot")
        << QJsonObject{{"replies", QJsonObject{{"resetIpStack", QJsonObject{{"value", true}}}}}}
        << "the reply of \"resetIpStack\" must be of type void";
    QTest::newRow("negative delay") << QJsonObject{{"replies", QJsonObject{{"flushDns", QJsonObject{{"delayMs", -5}}}}}}
                                    << "\"delayMs\" of \"flushDns\"";
    // The known key is "delayMs". A mistyped key must stop the start, or the delay would be
    // missing without notice.
    QTest::newRow("unknown rule key") << QJsonObject{{"replies", QJsonObject{{"flushDns", QJsonObject{{"delay", 5}}}}}}
                                      << "unknown key \"delay\"";
    // Programs are keyed by number, so the word "one" is refused as a key.
    QTest::newRow("program number") << QJsonObject{{"programs", QJsonObject{{"one", "/bin/true"}}}}
                                    << "bad entry \"one\"";
}

void TestServiceStandIn::badConfigurationIsRefused()
{
    QFETCH(QJsonObject, config);
    QFETCH(QString, message);

    ServiceStandIn standin;
    // The configuration has to be in place before start(), which is where it is judged.
    standin.config() = config;
    QVERIFY(!standin.start());
    QVERIFY2(standin.errorOutput().contains(message.toUtf8()), standin.errorOutput().constData());
}

void TestServiceStandIn::socketIsPrivateAndRemovedOnStop()
{
    const QString tempDir = tessaro::test::scratchDir() + QStringLiteral("/own-tmp");
    QVERIFY(QDir().mkpath(tempDir));
    ServiceStandIn standin;
    standin.setTempDir(tempDir);
    QVERIFY2(standin.start(), standin.errorOutput().constData());

    const QString folder = tempDir + QStringLiteral("/quenvar-service-%1").arg(tessaro::platform::currentUid());
    const QFileInfo socket(folder + QStringLiteral("/local:TessaroVpnIpcInterface"));
    QVERIFY(socket.exists());
    // Masks out the owner's bits and compares the rest with an empty set: no group or other right
    // may be left. What the owner may do is not checked.
    QCOMPARE(socket.permissions() & (QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ExeGroup |
                                     QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther),
             QFileDevice::Permissions());
    // The folder is held to the same rule, as its rights decide who can reach the socket at all.
    QCOMPARE(QFileInfo(folder).permissions() & (QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ExeGroup |
                                                 QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther),
             QFileDevice::Permissions());
    QVERIFY(!QFileInfo::exists(tessaro::platform::serviceSocketPath(QStringLiteral("local:TessaroVpnIpcInterface"))));

    QVERIFY(standin.stop());
    // Asks by path with the static call, since the QFileInfo above may still hold what it read
    // while the socket existed.
    QVERIFY(!QFileInfo::exists(socket.filePath()));
}

void TestServiceStandIn::secondInstanceIsRefused()
{
    ServiceStandIn first(tessaro::test::scratchDir() + QStringLiteral("/first"));
    QVERIFY2(first.start(), first.errorOutput().constData());
    // The two have separate folders of their own but no setTempDir() call, so they meet only at
    // the service's socket.
    ServiceStandIn second(tessaro::test::scratchDir() + QStringLiteral("/second"));
    QVERIFY(!second.start());
    QVERIFY2(second.errorOutput().contains("a service already answers"), second.errorOutput().constData());
    // The refused start must not have harmed the first one, for instance by removing its socket.
    // It still answers a command.
    QVERIFY(first.command("wakeup"));
}

void TestServiceStandIn::runsUnderServiceExecutableName()
{
    ServiceStandIn standin;
    QVERIFY2(standin.start(), standin.errorOutput().constData());
    QVERIFY(Utils::processIsRunning(Utils::executableName(QStringLiteral("Quenvar-service"))));
}

void TestServiceStandIn::stopsCleanlyAfterClients_data()
{
    QTest::addColumn<bool>("clientLeavesFirst");
    QTest::newRow("client still connected") << false;
    QTest::newRow("client gone") << true;
}

void TestServiceStandIn::stopsCleanlyAfterClients()
{
    QFETCH(bool, clientLeavesFirst);
    ServiceStandIn standin;
    QVERIFY2(standin.start(), standin.errorOutput().constData());
    // The node can open the checked connection's address only once its scheme is registered, so
    // this comes before connectToNode().
    tessaro::ipc::CheckedClientIo::registerScheme();
    auto node = std::make_unique<QRemoteObjectNode>();
    node->connectToNode(tessaro::ipc::CheckedClientIo::nodeUrl(tessaro::ipc::serviceName()));
    // Declared after the node, so it is destroyed before it when the test ends with the client
    // still connected. The branch below keeps the same order by hand.
    std::unique_ptr<IpcInterfaceReplica> replica(node->acquire<IpcInterfaceReplica>());
    QVERIFY(tessaro::test::waitFor([&] { return replica->isInitialized(); }, 5000));
    if (clientLeavesFirst) {
        replica.reset();
        node.reset();
        // The stand-in has seen the client go once it answers a command.
        QVERIFY(standin.command("wakeup"));
    }
    // SIGTERM: the stand-in ends on its own, with no crash.
    QVERIFY(standin.stop());
    // Stopping in time is not enough: a crash on the signal would end the process too, so the way
    // it ended is checked separately.
    QVERIFY2(standin.exitedNormally(), standin.errorOutput().constData());
}

QTEST_GUILESS_MAIN(TestServiceStandIn)
#include "tst_servicestandin.moc"
