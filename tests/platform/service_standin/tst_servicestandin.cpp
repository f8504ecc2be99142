// The privileged-service stand-in as a tool: it refuses configurations it
// cannot honour with a clear message, keeps its socket private to the user
// and in the temporary folder it is given, refuses to run twice there, and
// removes its socket when it is stopped. The client's "service is running"
// check sees it under the service's executable name.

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
};

void TestServiceStandIn::badConfigurationIsRefused_data()
{
    QTest::addColumn<QJsonObject>("config");
    QTest::addColumn<QString>("message");

    QTest::newRow("unknown slot") << QJsonObject{{"replies", QJsonObject{{"flushDnz", true}}}}
                                  << "unknown slot \"flushDnz\"";
    QTest::newRow("wrong reply type") << QJsonObject{{"replies", QJsonObject{{"flushDns", "yes"}}}}
                                      << "the reply of \"flushDns\" must be of type bool";
    QTest::newRow("list of numbers") << QJsonObject{{"replies", QJsonObject{{"getTapList", QJsonArray{1}}}}}
                                     << "the reply of \"getTapList\" must be of type QStringList";
    QTest::newRow("reply for one-way slot")
        << QJsonObject{{"replies", QJsonObject{{"resetIpStack", QJsonObject{{"value", true}}}}}}
        << "the reply of \"resetIpStack\" must be of type void";
    QTest::newRow("negative delay") << QJsonObject{{"replies", QJsonObject{{"flushDns", QJsonObject{{"delayMs", -5}}}}}}
                                    << "\"delayMs\" of \"flushDns\"";
    QTest::newRow("unknown rule key") << QJsonObject{{"replies", QJsonObject{{"flushDns", QJsonObject{{"delay", 5}}}}}}
                                      << "unknown key \"delay\"";
    QTest::newRow("program number") << QJsonObject{{"programs", QJsonObject{{"one", "/bin/true"}}}}
                                    << "bad entry \"one\"";
}

void TestServiceStandIn::badConfigurationIsRefused()
{
    QFETCH(QJsonObject, config);
    QFETCH(QString, message);

    ServiceStandIn standin;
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
    QCOMPARE(socket.permissions() & (QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ExeGroup |
                                     QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther),
             QFileDevice::Permissions());
    QCOMPARE(QFileInfo(folder).permissions() & (QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ExeGroup |
                                                 QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther),
             QFileDevice::Permissions());
    QVERIFY(!QFileInfo::exists(tessaro::platform::serviceSocketPath(QStringLiteral("local:TessaroVpnIpcInterface"))));

    QVERIFY(standin.stop());
    QVERIFY(!QFileInfo::exists(socket.filePath()));
}

void TestServiceStandIn::secondInstanceIsRefused()
{
    ServiceStandIn first(tessaro::test::scratchDir() + QStringLiteral("/first"));
    QVERIFY2(first.start(), first.errorOutput().constData());
    ServiceStandIn second(tessaro::test::scratchDir() + QStringLiteral("/second"));
    QVERIFY(!second.start());
    QVERIFY2(second.errorOutput().contains("a service already answers"), second.errorOutput().constData());
    QVERIFY(first.command("wakeup"));
}

void TestServiceStandIn::runsUnderServiceExecutableName()
{
    ServiceStandIn standin;
    QVERIFY2(standin.start(), standin.errorOutput().constData());
    QVERIFY(Utils::processIsRunning(Utils::executableName(QStringLiteral("Quenvar-service"))));
}

QTEST_GUILESS_MAIN(TestServiceStandIn)
#include "tst_servicestandin.moc"
