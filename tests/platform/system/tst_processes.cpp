#include "platform/system/consolecontrol.h"
#include "platform/system/processes.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QTest>

#include <csignal>

using namespace tessaro::platform;

class TestProcesses : public QObject
{
    Q_OBJECT

private slots:
    void nameMatching_data();
    void nameMatching();
    void listHoldsThisProcess();
    void consoleEventSignals_data();
    void consoleEventSignals();
};

void TestProcesses::nameMatching_data()
{
    QTest::addColumn<QString>("processName");
    QTest::addColumn<QString>("wanted");
    QTest::addColumn<bool>("matches");
    QTest::newRow("same") << QStringLiteral("openvpn") << QStringLiteral("openvpn") << true;
    QTest::newRow("letter case") << QStringLiteral("OpenVPN") << QStringLiteral("openvpn") << true;
    QTest::newRow("wanted with .exe") << QStringLiteral("Quenvar-service") << QStringLiteral("Quenvar-service.exe")
                                      << true;
    QTest::newRow("wanted with .EXE") << QStringLiteral("quenvar-service") << QStringLiteral("Quenvar-service.EXE")
                                      << true;
    QTest::newRow("both with .exe") << QStringLiteral("tool.exe") << QStringLiteral("TOOL.exe") << true;
    QTest::newRow("process with .exe, wanted without")
        << QStringLiteral("openvpn.exe") << QStringLiteral("openvpn") << false;
    QTest::newRow("prefix") << QStringLiteral("openvpn-helper") << QStringLiteral("openvpn") << false;
    QTest::newRow("shorter") << QStringLiteral("openvp") << QStringLiteral("openvpn") << false;
    QTest::newRow("empty wanted") << QStringLiteral("openvpn") << QStringLiteral("") << false;
    QTest::newRow("only .exe") << QStringLiteral("") << QStringLiteral(".exe") << false;
}

void TestProcesses::nameMatching()
{
    QFETCH(QString, processName);
    QFETCH(QString, wanted);
    QFETCH(bool, matches);
    QCOMPARE(processNameMatches(processName, wanted), matches);
}

void TestProcesses::listHoldsThisProcess()
{
    QStringList names;
    QVERIFY(runningProcessNames(names));
    QVERIFY(names.contains(QFileInfo(QCoreApplication::applicationFilePath()).fileName()));
}

void TestProcesses::consoleEventSignals_data()
{
    QTest::addColumn<int>("event");
    QTest::addColumn<int>("signal");
    QTest::newRow("Ctrl+C") << kCtrlCEvent << int(SIGINT);
    QTest::newRow("Ctrl+Break") << kCtrlBreakEvent << int(SIGINT);
    QTest::newRow("close") << 2 << 0;
    QTest::newRow("negative") << -1 << 0;
}

void TestProcesses::consoleEventSignals()
{
    QFETCH(int, event);
    QFETCH(int, signal);
    QCOMPARE(signalForConsoleEvent(event), signal);
}

QTEST_GUILESS_MAIN(TestProcesses)
#include "tst_processes.moc"
