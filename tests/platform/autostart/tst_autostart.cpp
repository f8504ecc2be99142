// Start with the user's session on Linux: the XDG autostart entry, and the
// program path written so that a desktop session runs exactly that program.

#include "platform/autostart.h"

#include <QFile>
#include <QTest>

using namespace tessaro::platform;

namespace {

// Checks the autostart entry as a file on disk. Each test writes an entry through
// setAutoStartEnabled and then reads it back, either whole or through this helper, which returns
// the text after the first "Exec=". The table test passes awkward program paths and compares that
// text exactly, escapes included. A file that won't open and an entry without the key both give an
// empty string, which matches no row.
QString execLine(const QString &appName)
{
    QFile file(autoStartEntryPath(appName));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QStringList lines = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));
    for (const QString &line : lines) {
        if (line.startsWith(QStringLiteral("Exec=")))
            return line.mid(5);
    }
    return {};
}

} // namespace

class TestAutoStart : public QObject
{
    Q_OBJECT

private slots:
    void entryLivesInTheUsersAutostartFolder();
    void execLineRunsTheProgram_data();
    void execLineRunsTheProgram();
};

void TestAutoStart::entryLivesInTheUsersAutostartFolder()
{
    // The expected path is built from XDG_CONFIG_HOME, so the run needs that variable set. No
    // Quenvar entry may exist there beforehand, or the first isAutoStartEnabled check fails.
    const QString path = autoStartEntryPath(QStringLiteral("Quenvar"));
    QCOMPARE(path, qEnvironmentVariable("XDG_CONFIG_HOME") + QStringLiteral("/autostart/Quenvar.desktop"));
    QVERIFY(!isAutoStartEnabled(QStringLiteral("Quenvar")));
    // Switching off an entry that does not exist has to count as success.
    QVERIFY(setAutoStartEnabled(QStringLiteral("Quenvar"), QStringLiteral("/opt/quenvar/Quenvar"), false));

    QVERIFY(setAutoStartEnabled(QStringLiteral("Quenvar"), QStringLiteral("/opt/quenvar/Quenvar"), true));
    QVERIFY(isAutoStartEnabled(QStringLiteral("Quenvar")));
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray entry = file.readAll();
    // The group header must be the very first line; the later needles start and end with a newline
    // so that they match whole lines only.
    QVERIFY(entry.startsWith("[Desktop Entry]\n"));
    QVERIFY(entry.contains("\nType=Application\n"));
    QVERIFY(entry.contains("\nName=Quenvar\n"));
    QVERIFY(entry.contains("\nExec=/opt/quenvar/Quenvar --autostart\n"));

    QVERIFY(setAutoStartEnabled(QStringLiteral("Quenvar"), QStringLiteral("/opt/quenvar/Quenvar"), false));
    QVERIFY(!isAutoStartEnabled(QStringLiteral("Quenvar")));
}

void TestAutoStart::execLineRunsTheProgram_data()
{
    QTest::addColumn<QString>("program");
    QTest::addColumn<QString>("exec");
    QTest::newRow("plain") << "/usr/bin/quenvar"
                           << "/usr/bin/quenvar --autostart";
    QTest::newRow("blank") << "/home/a b/Quenvar"
                           << "\"/home/a b/Quenvar\" --autostart";
    // A single % introduces a field code in Exec, so a literal one is doubled, without quotes.
    QTest::newRow("percent") << "/opt/100%/Quenvar"
                             << "/opt/100%%/Quenvar --autostart";
    // Inside quotes '"', '`', '$' and '\' get a backslash; the string level
    // of the file then doubles every backslash.
    QTest::newRow("dollar") << "/opt/$HOME/Quenvar"
                            << "\"/opt/\\\\$HOME/Quenvar\" --autostart";
    QTest::newRow("quote") << "/opt/\"q\"/Quenvar"
                           << "\"/opt/\\\\\"q\\\\\"/Quenvar\" --autostart";
    // One backslash becomes two inside the quotes and four at the string level, hence eight in
    // this C++ literal.
    QTest::newRow("backslash") << "/opt/a\\b/Quenvar"
                               << "\"/opt/a\\\\\\\\b/Quenvar\" --autostart";
    // The line break must come out as the two characters \n; a raw one would end the Exec line
    // early and begin a second.
    QTest::newRow("newline") << "/opt/a\nExec=/bin/evil"
                             << "\"/opt/a\\nExec=/bin/evil\" --autostart";
}

void TestAutoStart::execLineRunsTheProgram()
{
    QFETCH(QString, program);
    QFETCH(QString, exec);
    // The row's tag gives each row its own entry, so a file left by an earlier row can't satisfy
    // this one.
    const QString app = QStringLiteral("Quenvar-") + QString::fromLatin1(QTest::currentDataTag());
    QVERIFY(setAutoStartEnabled(app, program, true));
    QCOMPARE(execLine(app), exec);
}

QTEST_GUILESS_MAIN(TestAutoStart)
#include "tst_autostart.moc"
