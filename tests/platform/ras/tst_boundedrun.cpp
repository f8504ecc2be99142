// Bounded program runs: output and exit code, a program that is missing,
// one that outlives its bound and one cancelled from another thread.

#include "platform/ras/boundedrun.h"

#include <QTest>

#include <atomic>
#include <thread>

using tessaro::platform::BoundedRunResult;
using tessaro::platform::runBounded;

// Runs small shell commands and sleeps through runBounded and checks the result it returns. The
// cases cover a normal exit, a program that can't start, a run stopped by its bound, one stopped
// by a flag set from a second thread, and output cut at a limit. Short commands get a generous
// bound, so that a slow machine does not turn them into timeouts.
class TestBoundedRun : public QObject
{
    Q_OBJECT

private slots:
    void outputAndExitCode_data();
    void outputAndExitCode();
    void missingProgram();
    void boundEndsARun();
    void cancelEndsARun();
    void outputIsLimited();
};

void TestBoundedRun::outputAndExitCode_data()
{
    QTest::addColumn<QString>("script");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QByteArray>("output");

    // Standard error has to land in the same output as standard output, in the order written.
    QTest::newRow("success") << "echo out; echo err >&2" << 0 << QByteArray("out\nerr\n");
    QTest::newRow("failure") << "echo refused; exit 3" << 3 << QByteArray("refused\n");
    // cat returns only when its input ends, so the child must see end of file at once instead of
    // waiting for input until the bound.
    QTest::newRow("empty input") << "cat; echo end" << 0 << QByteArray("end\n");
}

void TestBoundedRun::outputAndExitCode()
{
    QFETCH(QString, script);
    QFETCH(int, exitCode);
    QFETCH(QByteArray, output);
    const BoundedRunResult result = runBounded(QStringLiteral("sh"), {QStringLiteral("-c"), script}, 60000);
    QVERIFY(result.started);
    QCOMPARE(result.exitCode, exitCode);
    QCOMPARE(result.output, output);
    QCOMPARE(result.succeeded(), exitCode == 0);
}

void TestBoundedRun::missingProgram()
{
    const BoundedRunResult result = runBounded(QStringLiteral("/nonexistent/tessaro-program"), {}, 60000);
    QVERIFY(!result.started);
    QVERIFY(!result.succeeded());
}

void TestBoundedRun::boundEndsARun()
{
    const BoundedRunResult result = runBounded(QStringLiteral("sleep"), {QStringLiteral("600")}, 300);
    QVERIFY(result.started);
    QVERIFY(result.timedOut);
    QVERIFY(!result.succeeded());
}

void TestBoundedRun::cancelEndsARun()
{
    std::atomic<bool> cancel{false};
    // The flag is atomic because this thread sets it while runBounded is watching it from the
    // other.
    std::thread canceller([&cancel] {
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        cancel = true;
    });
    const BoundedRunResult result =
        runBounded(QStringLiteral("sleep"), {QStringLiteral("600")}, 600000, &cancel);
    // Join before the checks: a failing QVERIFY returns at once, and destroying a thread that is
    // still joinable terminates the program.
    canceller.join();
    QVERIFY(result.started);
    QVERIFY(result.cancelled);
    // A cancelled run must not also be reported as timed out.
    QVERIFY(!result.timedOut);
    QVERIFY(!result.succeeded());
}

void TestBoundedRun::outputIsLimited()
{
    const BoundedRunResult result =
        runBounded(QStringLiteral("sh"), {QStringLiteral("-c"), QStringLiteral("head -c 100000 /dev/zero")}, 60000,
                   nullptr, 1000);
    // head writes 100000 bytes but only 1000 are kept; exit code 0 shows that reaching the limit
    // does not make the run fail.
    QCOMPARE(result.exitCode, 0);
    QCOMPARE(result.output.size(), 1000);
}

QTEST_GUILESS_MAIN(TestBoundedRun)
#include "tst_boundedrun.moc"
