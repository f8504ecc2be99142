// The test split (SPLIT in tessaro_add_test) with the parts fixture, whose
// rows have names that CMake's list rules would garble: the program split by
// rows, by groups of rows, in groups of functions and whole passes
// unchanged with every function and row run once, a failure put into any
// function or row fails CTest, a skip hides no failure, and the parts check
// fails when a function or a split row has no entry; an entry of a program
// that exits with 0 without Qt Test's totals fails. The fixture's entries
// come from a small CMake project (parts/project), configured and built once
// for every entry of this test by the fixture entry "tst_testparts-project";
// each run of this test works on a copy of its own of the entries' folder,
// and CTest runs them through the real runners.
#include "tests/support/parts/partsfixture.h"

#include <algorithm>

#include <QDir>
#include <QFile>
#include <QMap>
#include <QProcess>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>

namespace {

// A whole CTest run of the fixture's entries takes a few seconds; the bound
// only ends a hung one.
constexpr int kRunBoundMs = 300000;

struct Run
{
    int exitCode = -1;
    QString output;
    // The entries that did not pass, with CTest's word for them ("Failed",
    // "Skipped", ...).
    QMap<QString, QString> notPassed;
};

Run run(const QString &program, const QStringList &arguments, const QProcessEnvironment &environment = {})
{
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.setProcessEnvironment(environment.isEmpty() ? QProcessEnvironment::systemEnvironment() : environment);
    process.start(program, arguments);
    Run result;
    if (!process.waitForFinished(kRunBoundMs)) {
        process.kill();
        process.waitForFinished(10000);
        result.output = QStringLiteral("%1 did not end within its bound").arg(program);
        return result;
    }
    result.output = QString::fromUtf8(process.readAll());
    result.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    // CTest's closing list: "\t 23 - whole (Failed)".
    static const QRegularExpression line(QStringLiteral("^\\s+\\d+ - (\\S+) \\((\\w+)\\)$"),
                                         QRegularExpression::MultilineOption);
    for (auto it = line.globalMatch(result.output); it.hasNext();) {
        const auto match = it.next();
        result.notPassed.insert(match.captured(1), match.captured(2));
    }
    return result;
}

// "name=status" items as a map.
QMap<QString, QString> statuses(const QStringList &items)
{
    QMap<QString, QString> map;
    for (const QString &item : items)
        map.insert(item.section(QLatin1Char('='), 0, 0), item.section(QLatin1Char('='), 1));
    return map;
}

const QStringList kRegistrations = {QStringLiteral("byrows"), QStringLiteral("rowgroups"), QStringLiteral("ingroups"),
                                    QStringLiteral("whole")};

} // namespace

class TestTestParts : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void unchangedProgramRunsEveryFunctionAndRowOnce();
    void injectedFailureFailsItsEntry_data();
    void injectedFailureFailsItsEntry();
    void skipHidesNoFailure_data();
    void skipHidesNoFailure();
    void partsCheckFailsForARowAddedAfterTheBuild();
    void partsCheckFailsForWhatHasNoEntry_data();
    void partsCheckFailsForWhatHasNoEntry();
    void rowsQtTestCannotRunAloneFailTheParts_data();
    void rowsQtTestCannotRunAloneFailTheParts();
    void programWithoutTotalsFails();

private:
    Run ctest(const QStringList &arguments, const QMap<QString, QString> &fixture = {}) const;

    QTemporaryDir m_dir;
    QString m_build;
};

void TestTestParts::initTestCase()
{
    QVERIFY(m_dir.isValid());
    // The entries' folder as the fixture entry built it. CTest keeps its logs
    // and timings in the folder it runs, and one function changes a list of
    // parts: each run of this test takes a copy of its own of the files CTest
    // reads, with the built folder's path made the copy's.
    const QDir built(QStringLiteral(TESSARO_PARTS_BUILD));
    QVERIFY2(built.exists(QStringLiteral("CTestTestfile.cmake")),
             "the parts project is not built: the CTest entry tst_testparts-project builds it");
    m_build = m_dir.filePath(QStringLiteral("build"));
    QVERIFY(QDir().mkpath(m_build));
    const QStringList files = built.entryList(
        {QStringLiteral("CTestTestfile.cmake"), QStringLiteral("*_parts.cmake"), QStringLiteral("*_parts.txt")},
        QDir::Files);
    QVERIFY(files.contains(QStringLiteral("byrows_parts.txt")));
    for (const QString &name : files) {
        QFile from(built.filePath(name));
        QVERIFY2(from.open(QIODevice::ReadOnly), qPrintable(from.fileName()));
        QByteArray content = from.readAll();
        if (!name.endsWith(QLatin1String(".txt")))
            content.replace(built.absolutePath().toUtf8(), QDir(m_build).absolutePath().toUtf8());
        QFile to(QDir(m_build).filePath(name));
        QVERIFY(to.open(QIODevice::WriteOnly));
        QCOMPARE(to.write(content), content.size());
    }
}

Run TestTestParts::ctest(const QStringList &arguments, const QMap<QString, QString> &fixture) const
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (auto it = fixture.cbegin(); it != fixture.cend(); ++it)
        environment.insert(QStringLiteral("TESSARO_PARTS_FIXTURE_") + it.key(), it.value());
    return run(QStringLiteral(TESSARO_PARTS_CTEST),
               QStringList{QStringLiteral("--test-dir"), m_build, QStringLiteral("-j4"),
                           QStringLiteral("--output-on-failure")} +
                   arguments,
               environment);
}

void TestTestParts::unchangedProgramRunsEveryFunctionAndRowOnce()
{
    const QByteArrayList rows = partsFixtureRows();
    // Every row of `named` an entry of its own in "byrows", the rows in three
    // entries in "rowgroups", the functions in two entries in "ingroups".
    QStringList entries;
    for (const QString &name : {QStringLiteral("byrows"), QStringLiteral("rowgroups")}) {
        entries << name + QStringLiteral(":first");
        for (int group = 1; group <= (name == QStringLiteral("byrows") ? rows.size() : 3); ++group)
            entries << name + QStringLiteral(":named:") + QString::number(group);
        entries << name + QStringLiteral(":last") << name + QStringLiteral(":parts");
    }
    entries << QStringLiteral("ingroups:part1") << QStringLiteral("ingroups:part2") << QStringLiteral("ingroups:parts")
            << QStringLiteral("whole");
    const Run listed = ctest({QStringLiteral("-N"), QStringLiteral("-L"), QStringLiteral("^fixture$")});
    QCOMPARE(listed.exitCode, 0);
    QStringList listedEntries;
    static const QRegularExpression entry(QStringLiteral("^\\s*Test\\s+#\\d+: (\\S+)$"),
                                          QRegularExpression::MultilineOption);
    for (auto it = entry.globalMatch(listed.output); it.hasNext();)
        listedEntries << it.next().captured(1);
    QCOMPARE(listedEntries, entries);

    const QString record = m_dir.filePath(QStringLiteral("record.txt"));
    QFile::remove(record);
    const Run ran = ctest({QStringLiteral("-L"), QStringLiteral("^fixture$")}, {{QStringLiteral("RECORD"), record}});
    QVERIFY2(ran.exitCode == 0 && ran.notPassed.isEmpty(), qPrintable(ran.output));

    // Each function and row ran once in each registration, with its row's
    // name as the program was given it.
    QByteArrayList expected;
    for (const QString &name : kRegistrations) {
        const QByteArray as = name.toUtf8();
        expected << as + "\tfirst\t" << as + "\tlast\t";
        for (const QByteArray &row : rows)
            expected << as + "\tnamed\t" + row;
    }
    QFile file(record);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QByteArrayList recorded = file.readAll().split('\n');
    QCOMPARE(recorded.takeLast(), QByteArray());
    std::sort(expected.begin(), expected.end());
    std::sort(recorded.begin(), recorded.end());
    QCOMPARE(recorded, expected);
}

void TestTestParts::injectedFailureFailsItsEntry_data()
{
    QTest::addColumn<QString>("spot");
    // The failed entry of each registration.
    QTest::addColumn<QStringList>("failed");

    QTest::newRow("function before the rows")
        << QStringLiteral("first")
        << QStringList{QStringLiteral("byrows:first"), QStringLiteral("rowgroups:first"),
                       QStringLiteral("ingroups:part1"), QStringLiteral("whole")};
    QTest::newRow("function after the rows")
        << QStringLiteral("last")
        << QStringList{QStringLiteral("byrows:last"), QStringLiteral("rowgroups:last"),
                       QStringLiteral("ingroups:part2"), QStringLiteral("whole")};
    const QByteArrayList rows = partsFixtureRows();
    for (int index = 0; index < rows.size(); ++index) {
        // "rowgroups:named:" is one of its three groups of rows.
        QTest::addRow("row \"%s\"", rows.at(index).constData())
            << QStringLiteral("named/%1").arg(index)
            << QStringList{QStringLiteral("byrows:named:%1").arg(index + 1), QStringLiteral("rowgroups:named:"),
                           QStringLiteral("ingroups:part2"), QStringLiteral("whole")};
    }
}

void TestTestParts::injectedFailureFailsItsEntry()
{
    QFETCH(QString, spot);
    QFETCH(QStringList, failed);

    const Run ran =
        ctest({QStringLiteral("-L"), QStringLiteral("^fixture$"), QStringLiteral("-E"), QStringLiteral(":parts$")},
              {{QStringLiteral("FAIL"), spot}});
    QVERIFY2(ran.exitCode != 0, qPrintable(ran.output));
    QCOMPARE(ran.notPassed.size(), failed.size());
    for (const QString &expected : failed) {
        const auto found = std::find_if(ran.notPassed.keyValueBegin(), ran.notPassed.keyValueEnd(), [&](auto item) {
            return expected.endsWith(QLatin1Char(':')) ? item.first.startsWith(expected) : item.first == expected;
        });
        QVERIFY2(found != ran.notPassed.keyValueEnd(), qPrintable(expected + QLatin1Char('\n') + ran.output));
        QCOMPARE((*found).second, QStringLiteral("Failed"));
    }
}

void TestTestParts::skipHidesNoFailure_data()
{
    QTest::addColumn<QString>("skip");
    QTest::addColumn<QString>("fail");
    QTest::addColumn<QStringList>("notPassed");

    // "ingroups:part2" and "whole" run both the skipped row and the failed
    // function.
    QTest::newRow("a skipped row and a failed function")
        << QStringLiteral("named/0") << QStringLiteral("last")
        << QStringList{QStringLiteral("byrows:named:1=Skipped"),    QStringLiteral("byrows:last=Failed"),
                       QStringLiteral("rowgroups:named:1=Skipped"), QStringLiteral("rowgroups:last=Failed"),
                       QStringLiteral("ingroups:part2=Failed"),     QStringLiteral("whole=Failed")};
    QTest::newRow("a skipped function and a failed row")
        << QStringLiteral("last") << QStringLiteral("named/1")
        << QStringList{QStringLiteral("byrows:named:2=Failed"),    QStringLiteral("byrows:last=Skipped"),
                       QStringLiteral("rowgroups:named:1=Failed"), QStringLiteral("rowgroups:last=Skipped"),
                       QStringLiteral("ingroups:part2=Failed"),    QStringLiteral("whole=Failed")};
    QTest::newRow("a skipped row alone") << QStringLiteral("named/0") << QString()
                                         << QStringList{QStringLiteral("byrows:named:1=Skipped"),
                                                        QStringLiteral("rowgroups:named:1=Skipped"),
                                                        QStringLiteral("ingroups:part2=Skipped"),
                                                        QStringLiteral("whole=Skipped")};
}

void TestTestParts::skipHidesNoFailure()
{
    QFETCH(QString, skip);
    QFETCH(QString, fail);
    QFETCH(QStringList, notPassed);

    const Run ran =
        ctest({QStringLiteral("-L"), QStringLiteral("^fixture$"), QStringLiteral("-E"), QStringLiteral(":parts$")},
              {{QStringLiteral("SKIP"), skip}, {QStringLiteral("FAIL"), fail}});
    QCOMPARE(ran.notPassed, statuses(notPassed));
    // CTest fails the run for a failed entry, not for a skipped one.
    QVERIFY2((ran.exitCode != 0) == !fail.isEmpty(), qPrintable(ran.output));
}

void TestTestParts::partsCheckFailsForARowAddedAfterTheBuild()
{
    // The entries were made from the rows the program had when it was built.
    const QString late = QStringLiteral("late [row");
    const Run ran =
        ctest({QStringLiteral("-L"), QStringLiteral("^fixture$"), QStringLiteral("-R"), QStringLiteral(":parts$")},
              {{QStringLiteral("ROWS"), late}});
    // A function not split by rows may name its rows at run time.
    QCOMPARE(ran.notPassed,
             statuses({QStringLiteral("byrows:parts=Failed"), QStringLiteral("rowgroups:parts=Failed")}));
    QVERIFY2(ran.output.contains(QStringLiteral("row \"%1\" of named has no entry").arg(late)), qPrintable(ran.output));
}

void TestTestParts::partsCheckFailsForWhatHasNoEntry_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("told");

    QTest::newRow("function after the rows")
        << QStringLiteral("PartsFixture last") << QStringLiteral("function last has no entry");
    QTest::newRow("row ending in a backslash") << QStringLiteral("PartsFixture named ends in a backslash\\")
                                               << QStringLiteral("row \"ends in a backslash\\\" of named has no entry");
    QTest::newRow("row with an open bracket") << QStringLiteral("PartsFixture named open [bracket")
                                              << QStringLiteral("row \"open [bracket\" of named has no entry");
}

void TestTestParts::partsCheckFailsForWhatHasNoEntry()
{
    QFETCH(QString, line);
    QFETCH(QString, told);

    // The list the entries are made from loses one line, as a list read
    // wrongly would.
    const QString list = QDir(m_build).filePath(QStringLiteral("byrows_parts.txt"));
    QFile file(list);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray kept = file.readAll();
    file.close();
    QByteArrayList lines = kept.split('\n');
    QVERIFY(lines.removeOne(line.toUtf8()));
    const auto restore = qScopeGuard([&] {
        QFile back(list);
        if (!back.open(QIODevice::WriteOnly | QIODevice::Truncate) || back.write(kept) != kept.size())
            qFatal("cannot restore %s", qPrintable(list));
    });
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QVERIFY(file.write(lines.join('\n')) > 0);
    file.close();

    const Run ran = ctest({QStringLiteral("-R"), QStringLiteral("^byrows:parts$")});
    QCOMPARE(ran.notPassed, statuses({QStringLiteral("byrows:parts=Failed")}));
    QVERIFY2(ran.output.contains(told), qPrintable(ran.output));
}

void TestTestParts::rowsQtTestCannotRunAloneFailTheParts_data()
{
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QString>("row");

    // "named::x" reads as a scoped name, "named:" as every row.
    QTest::newRow("name beginning with a colon") << QStringLiteral("leadingcolon") << QStringLiteral(":leading colon");
    QTest::newRow("empty name") << QStringLiteral("emptyrow") << QString();
}

void TestTestParts::rowsQtTestCannotRunAloneFailTheParts()
{
    QFETCH(QString, entry);
    QFETCH(QString, row);

    const Run ran = ctest({QStringLiteral("-L"), QStringLiteral("^%1$").arg(entry)});
    QCOMPARE(ran.notPassed, statuses({entry + QStringLiteral(":parts=Failed")}));
    QVERIFY2(
        ran.output.contains(QStringLiteral("named has a row named \"%1\", which Qt Test cannot run alone").arg(row)),
        qPrintable(ran.output));
}

void TestTestParts::programWithoutTotalsFails()
{
    // Both exit with 0: a program that prints nothing, and the fixture ending
    // in the middle of its run, before Qt Test reports its totals.
    const Run ran = ctest({QStringLiteral("-L"), QStringLiteral("^totals$")});
    QCOMPARE(ran.notPassed, statuses({QStringLiteral("silent=Failed"), QStringLiteral("endsearly=Failed")}));
    QVERIFY2(ran.exitCode != 0, qPrintable(ran.output));
    QCOMPARE(ran.output.count(QStringLiteral("reported no totals")), 2);
}

QTEST_GUILESS_MAIN(TestTestParts)
#include "tst_testparts.moc"
