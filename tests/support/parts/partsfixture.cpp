// A small Qt Test program for the test of the test split (tst_testparts): a
// function before and one after a table whose rows have names that CMake's
// list rules would garble (partsfixture.h). Steered from outside:
//   TESSARO_PARTS_FIXTURE_FAIL    "<function>" or "named/<row index>": that
//                                 case fails;
//   TESSARO_PARTS_FIXTURE_SKIP    the same: that case skips;
//   TESSARO_PARTS_FIXTURE_EXIT    the same: the program ends there with
//                                 status 0, before Qt Test closes its run;
//   TESSARO_PARTS_FIXTURE_ROWS    more rows of `named`, their names parted
//                                 by "|";
//   TESSARO_PARTS_FIXTURE_RECORD  a file to which every case that runs adds
//                                 "<TESSARO_PARTS_FIXTURE_AS>\t<function>\t<row>\n".
#include "tests/support/parts/partsfixture.h"

#include <QFile>
#include <QTest>

#include <cstdlib>

namespace {

QByteArray currentCase()
{
    const QByteArray function = QTest::currentTestFunction();
    if (function != "named")
        return function;
    return "named/" + QByteArray::number(partsFixtureRows().indexOf(QTest::currentDataTag()));
}

} // namespace

class PartsFixture : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        const QByteArray record = qgetenv("TESSARO_PARTS_FIXTURE_RECORD");
        if (!record.isEmpty()) {
            QFile file(QString::fromLocal8Bit(record));
            QVERIFY(file.open(QIODevice::Append | QIODevice::Unbuffered));
            // One write, so that entries running side by side do not mix their lines.
            const QByteArray line = qgetenv("TESSARO_PARTS_FIXTURE_AS") + '\t' + QTest::currentTestFunction() + '\t' +
                                    QByteArray(QTest::currentDataTag()) + '\n';
            QCOMPARE(file.write(line), line.size());
        }
        if (qgetenv("TESSARO_PARTS_FIXTURE_EXIT") == currentCase())
            std::exit(0);
        if (qgetenv("TESSARO_PARTS_FIXTURE_SKIP") == currentCase())
            QSKIP("skipped as asked");
        if (qgetenv("TESSARO_PARTS_FIXTURE_FAIL") == currentCase())
            QFAIL("failed as asked");
    }

    void first() {}

    void named_data()
    {
        QTest::addColumn<int>("unused");
        for (const QByteArray &row : partsFixtureRows())
            QTest::newRow(row.constData()) << 0;
        const QByteArray more = qgetenv("TESSARO_PARTS_FIXTURE_ROWS");
        if (!more.isEmpty()) {
            for (const QByteArray &row : more.split('|'))
                QTest::newRow(row.constData()) << 0;
        }
    }
    void named() {}

    void last() {}
};

QTEST_GUILESS_MAIN(PartsFixture)
#include "partsfixture.moc"
