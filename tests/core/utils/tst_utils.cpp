/*
 * Checks JSON and base64 helpers, executable names, drive letter selection, random strings, and
 * the process functions. The text helpers run over tables of input and expected output. The
 * process tests start a real child through ProbeProcess under a random name, wait until it runs,
 * and then look it up or interrupt it; the child is killed and its file removed when the probe
 * goes out of scope. Expected log messages are registered before the call that writes them.
 */
#include "core/utils/utils.h"
#include "tests/support/testenv.h"

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QSet>
#include <QTest>

namespace {

// Starts a copy of sleep(1) under a name of its own, so that the process
// check can look for a name no other process has.
class ProbeProcess
{
public:
    explicit ProbeProcess(const QString &name)
    {
        m_path = tessaro::test::scratchDir() + QLatin1Char('/') + name;
        // QFile::copy does not overwrite, so a leftover file of the same name has to go first.
        QFile::remove(m_path);
        QFile::copy(QStringLiteral("/bin/sleep"), m_path);
        QFile::setPermissions(m_path, QFile::ReadOwner | QFile::ExeOwner);
        // start() returns before the child runs, so each test calls waitForStarted before using
        // the process. The 60 seconds limit how long a child can live if the test itself dies.
        m_process.start(m_path, {QStringLiteral("60")});
    }
    ~ProbeProcess()
    {
        // The process is stopped before its executable is deleted, and waiting for it also
        // collects its exit status. A probe that already ended is left alone.
        if (m_process.state() != QProcess::NotRunning) {
            m_process.kill();
            m_process.waitForFinished(5000);
        }
        QFile::remove(m_path);
    }
    QProcess &process() { return m_process; }

private:
    QString m_path;
    QProcess m_process;
};

} // namespace

class TestUtils : public QObject
{
    Q_OBJECT

private slots:
    void jsonObjectFromString_data();
    void jsonObjectFromString();
    void jsonObjectToString();
    void jsonParseErrorString_data();
    void jsonParseErrorString();
    void base64UrlDecode_data();
    void base64UrlDecode();
    void executableName();
    void freeDriveLetter_data();
    void freeDriveLetter();
    void findFreeDriveLetterWithoutDriveLetters();
    void randomString_data();
    void randomString();
    void randomStringUsesWholeAlphabet();
    void processIsRunning();
    void sendConsoleCtrlEvent_data();
    void sendConsoleCtrlEvent();
    void sendConsoleCtrlEventRefusals_data();
    void sendConsoleCtrlEventRefusals();
};

void TestUtils::jsonObjectFromString_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QJsonObject>("expected");
    const QJsonObject ab{{"a", 1}, {"b", "x"}};
    QTest::newRow("object") << R"({"a":1,"b":"x"})" << ab;
    QTest::newRow("surrounding blanks and line ends") << "  \n\t{\"a\":1,\"b\":\"x\"}\r\n  " << ab;
    // Valid JSON that is not an object gives the same empty object as broken text.
    // jsonParseErrorString treats the array differently and reports no error.
    QTest::newRow("array") << "[1,2]" << QJsonObject();
    QTest::newRow("broken") << "{\"a\":" << QJsonObject();
    QTest::newRow("empty") << "" << QJsonObject();
    QTest::newRow("plain text") << "vless://x" << QJsonObject();
}

void TestUtils::jsonObjectFromString()
{
    QFETCH(QString, text);
    QFETCH(QJsonObject, expected);
    QCOMPARE(Utils::jsonObjectFromString(text), expected);
}

void TestUtils::jsonObjectToString()
{
    const QJsonObject object{{"b", "é"}, {"a", 1}};
    // QJsonObject keeps its keys sorted, so "a" comes first although "b" was inserted first. The
    // accented letter is written as it is, not as an escape.
    QCOMPARE(Utils::jsonObjectToString(object, QJsonDocument::Compact), QStringLiteral(R"({"a":1,"b":"é"})"));
    const QString indented = Utils::jsonObjectToString(object, QJsonDocument::Indented);
    QVERIFY(indented.contains(QLatin1Char('\n')));
    QCOMPARE(Utils::jsonObjectFromString(indented), object);
}

void TestUtils::jsonParseErrorString_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("valid");
    QTest::newRow("object") << R"({"a":[1,2]})" << true;
    QTest::newRow("array") << "[1]" << true;
    QTest::newRow("unterminated") << "{\"a\":1" << false;
    QTest::newRow("empty") << "" << false;
    QTest::newRow("text") << "hello" << false;
}

void TestUtils::jsonParseErrorString()
{
    QFETCH(QString, text);
    QFETCH(bool, valid);
    // The message is registered only for rows that fail to parse, since Qt Test reports a
    // registered message that never arrives as a failure.
    if (!valid)
        QTest::ignoreMessage(QtDebugMsg, QRegularExpression(QStringLiteral("^WARNING: Json parse returns: .+")));
    const QString error = Utils::jsonParseErrorString(text);
    QCOMPARE(error.isEmpty(), valid);
}

void TestUtils::base64UrlDecode_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("decoded");
    QTest::newRow("padded") << "aGVsbG8=" << QStringLiteral("hello");
    QTest::newRow("without padding") << "aGVsbG8" << QStringLiteral("hello");
    // The characters "_" and "-" stand for "/" and "+" of the standard alphabet. "P34_" decodes to
    // 3F 7E 3F and "fn5-" to 7E 7E 7E, the same bytes as in the next row.
    QTest::newRow("url-safe alphabet") << "P34_fn5-" << QStringLiteral("?~?~~~");
    QTest::newRow("standard alphabet") << "P34/fn5+" << QStringLiteral("?~?~~~");
    QTest::newRow("utf-8") << "0J_RgNC40LLQtdGC" << QStringLiteral("Привет");
    // Dropping the "*" leaves "aGVsbG8", the unpadded text from above.
    QTest::newRow("foreign characters skipped") << "aGVs*bG8" << QStringLiteral("hello");
    QTest::newRow("empty") << "" << QStringLiteral("");
}

void TestUtils::base64UrlDecode()
{
    QFETCH(QString, text);
    QFETCH(QString, decoded);
    QCOMPARE(Utils::base64UrlDecode(text), decoded);
}

void TestUtils::executableName()
{
    QCOMPARE(Utils::executableName(QStringLiteral("openvpn")), QStringLiteral("openvpn.exe"));
    // With the second argument set, the name is placed in the directory of the running program,
    // here the test's own.
    QCOMPARE(Utils::executableName(QStringLiteral("Quenvar-service"), true),
             QCoreApplication::applicationDirPath() + QStringLiteral("/Quenvar-service.exe"));
}

void TestUtils::freeDriveLetter_data()
{
    QTest::addColumn<quint32>("used");
    QTest::addColumn<QString>("letter");
    // Bit 0 stands for A and bit 25 for Z, and a set bit means the letter is in use. C gives 1 <<
    // 2 = 4.
    const auto bit = [](char c) { return quint32(1) << (c - 'A'); };
    const quint32 all = (quint32(1) << 26) - 1;
    QTest::newRow("everything but M") << (all & ~bit('M')) << "M";
    // The search goes down from Z, so Z is offered when only C is used, and Y once Z is taken.
    QTest::newRow("only C") << bit('C') << "Z";
    QTest::newRow("Z taken") << (bit('C') | bit('Z')) << "Y";
    // Letters A to E are not offered even when they are free, so this row ends like the one with
    // all letters taken.
    QTest::newRow("F to Z taken, A to E free") << (all & ~(bit('A') | bit('B') | bit('C') | bit('D') | bit('E'))) << "";
    QTest::newRow("all taken") << all << "";
}

void TestUtils::freeDriveLetter()
{
    QFETCH(quint32, used);
    QFETCH(QString, letter);
    if (letter.isEmpty())
        QTest::ignoreMessage(QtDebugMsg, "Can't find free drive letter");
    QCOMPARE(Utils::freeDriveLetter(used), letter);
}

void TestUtils::findFreeDriveLetterWithoutDriveLetters()
{
    // This system has no drive letters to offer.
    QTest::ignoreMessage(QtDebugMsg, QRegularExpression(QStringLiteral("^GetLogicalDrives failed. Error code: \\d+$")));
    QCOMPARE(Utils::findFreeDriveLetter(), QString());
}

void TestUtils::randomString_data()
{
    QTest::addColumn<int>("length");
    QTest::newRow("0") << 0;
    QTest::newRow("-3") << -3;
    QTest::newRow("1") << 1;
    QTest::newRow("16") << 16;
    QTest::newRow("32") << 32;
}

void TestUtils::randomString()
{
    QFETCH(int, length);
    const QString s = Utils::randomString(length);
    // A negative length counts as zero: -3 gives an empty string.
    QCOMPARE(s.size(), qMax(length, 0));
    static const QRegularExpression allowed(QStringLiteral("^[A-Za-z0-9]*$"));
    QVERIFY2(allowed.match(s).hasMatch(), qPrintable(s));
    if (length >= 16)
        QVERIFY(s != Utils::randomString(length));
}

void TestUtils::randomStringUsesWholeAlphabet()
{
    const QString s = Utils::randomString(20000);
    QSet<QChar> seen(s.begin(), s.end());
    // The alphabet has 26 + 26 + 10 = 62 characters. In 20000 draws each is expected about 320
    // times, so one missing by chance is practically impossible.
    QCOMPARE(seen.size(), 62);
}

void TestUtils::processIsRunning()
{
    const QString name = QStringLiteral("TessaroProbe-") + Utils::randomString(8);
    ProbeProcess probe(name);
    QVERIFY(probe.process().waitForStarted(5000));

    QVERIFY(Utils::processIsRunning(name));
    // The lookup ignores case, and it also finds the process by the name with ".exe" added,
    // although the probe's file has no such ending.
    QVERIFY(Utils::processIsRunning(name.toLower()));
    QVERIFY(Utils::processIsRunning(Utils::executableName(name)));
    // The name must match in full. It has 21 characters, while the kernel's short process name
    // holds 15, so this name and the shortened one below would look the same if only that were
    // compared.
    QVERIFY(!Utils::processIsRunning(name + QStringLiteral("x")));
    QVERIFY(!Utils::processIsRunning(name.left(name.size() - 1)));

    probe.process().kill();
    // Waiting also reaps the child. Until then a killed process can stay in the process table and
    // might still be found.
    QVERIFY(probe.process().waitForFinished(5000));
    QVERIFY(!Utils::processIsRunning(name));
}

void TestUtils::sendConsoleCtrlEvent_data()
{
    QTest::addColumn<int>("event");
    QTest::newRow("Ctrl+C") << 0;
    QTest::newRow("Ctrl+Break") << 1;
}

void TestUtils::sendConsoleCtrlEvent()
{
    QFETCH(int, event);
    ProbeProcess probe(QStringLiteral("TessaroCtrl-") + Utils::randomString(8));
    QVERIFY(probe.process().waitForStarted(5000));

    QVERIFY(Utils::sendConsoleCtrlEvent(int(probe.process().processId()), event));
    // The call only sends the interrupt, so its effect is awaited here. QProcess reports a process
    // ended by a signal as CrashExit.
    QVERIFY(probe.process().waitForFinished(10000));
    // sleep has no handler: the interrupt ends it.
    QCOMPARE(probe.process().exitStatus(), QProcess::CrashExit);
}

void TestUtils::sendConsoleCtrlEventRefusals_data()
{
    QTest::addColumn<int>("processId");
    QTest::addColumn<int>("event");
    // The value -100 is replaced in the test by the probe's process id, which is not known while
    // the rows are built. This row therefore has a valid target and is refused only for its event,
    // since 0 and 1 are the ones accepted above.
    QTest::newRow("unknown event") << -100 << 2;
    // For kill(), 0 addresses the caller's own process group and -1 every process it may signal,
    // so letting either through would reach far more than one target.
    QTest::newRow("process group 0") << 0 << 0;
    QTest::newRow("every process") << -1 << 0;
    QTest::newRow("own process") << int(QCoreApplication::applicationPid()) << 0;
}

void TestUtils::sendConsoleCtrlEventRefusals()
{
    QFETCH(int, processId);
    QFETCH(int, event);
    ProbeProcess probe(QStringLiteral("TessaroCtrl-") + Utils::randomString(8));
    QVERIFY(probe.process().waitForStarted(5000));
    if (processId == -100)
        processId = int(probe.process().processId());

    QVERIFY(!Utils::sendConsoleCtrlEvent(processId, event));
    // Neither the probe nor this test was interrupted.
    QVERIFY(!probe.process().waitForFinished(200));
    QCOMPARE(probe.process().state(), QProcess::Running);
}

QTEST_GUILESS_MAIN(TestUtils)
#include "tst_utils.moc"
