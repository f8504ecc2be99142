#include "core/ipc/ipcclient.h"
#include "core/logging/logger.h"
#include "tests/support/servicestandin.h"
#include "tests/support/testenv.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonObject>
#include <QLoggingCategory>
#include <QRegularExpression>
#include <QSet>
#include <QStandardPaths>
#include <QTemporaryFile>
#include <QTest>
#include <QThread>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <fcntl.h>
#include <unistd.h>

namespace {

// Groups: 1 time stamp, 2 level, 3 module, 4 message. The module may be empty, which leaves two
// blanks before the colon. Group 3 is greedy, so the split falls at the last " : " of the line; a
// message checked through this pattern must not contain that sequence itself.
const QString kLinePattern = QStringLiteral(
    R"(^\[(\d{4}-\d{2}-\d{2} \d{2}:\d{2}:\d{2}\.\d{3})Z\] \[(DEBUG|INFO|WARNING|ERROR)\] Tessaro (.*) : (.*)$)");

// Sends the process's standard output and error into files for as long as it
// lives, so that the test can see what a log line wrote to the console.
class ConsoleCapture
{
public:
    // Points descriptors 1 and 2 at two temporary files. Working on descriptors catches C stdio
    // and Qt output alike, whichever way a line is written.
    ConsoleCapture()
    {
        // Text still buffered from before belongs to the real console; without the flush it would
        // land in the capture files.
        std::fflush(stdout);
        std::fflush(stderr);
        m_out.open();
        m_err.open();
        // Copies of the old descriptors are the only way back to the console once dup2 has
        // replaced 1 and 2.
        m_savedOut = ::dup(STDOUT_FILENO);
        m_savedErr = ::dup(STDERR_FILENO);
        ::dup2(m_out.handle(), STDOUT_FILENO);
        ::dup2(m_err.handle(), STDERR_FILENO);
    }
    ~ConsoleCapture() { restore(); }

    // Puts the console back. May be called by hand before the destructor calls it again: the
    // second call sees -1 and does nothing.
    void restore()
    {
        if (m_savedOut < 0)
            return;
        // Flushed while the capture files are still in place, so buffered text of the captured
        // stretch does not spill onto the console.
        std::fflush(stdout);
        std::fflush(stderr);
        ::dup2(m_savedOut, STDOUT_FILENO);
        ::dup2(m_savedErr, STDERR_FILENO);
        ::close(m_savedOut);
        ::close(m_savedErr);
        // Marks the copies as closed, so that a later call cannot close descriptor numbers that
        // something else has got since.
        m_savedOut = m_savedErr = -1;
    }

    // Both readers return everything captured so far and may be used while the capture is running.
    // Their result has to be fetched before the object goes, because the temporary files go with
    // it.
    QString out() { return read(m_out); }
    QString err() { return read(m_err); }

private:
    // Opens the file a second time by name. The redirected descriptor shares its position with the
    // QTemporaryFile's own handle, so reading through that handle would move the place where the
    // next output is written.
    static QString read(QTemporaryFile &file)
    {
        std::fflush(stdout);
        std::fflush(stderr);
        QFile reader(file.fileName());
        reader.open(QIODevice::ReadOnly);
        return QString::fromUtf8(reader.readAll());
    }

    QTemporaryFile m_out;
    QTemporaryFile m_err;
    // -1 means there is nothing to put back.
    int m_savedOut = -1;
    int m_savedErr = -1;
};

// A missing or unreadable file gives an empty list, just like an empty one. Blank parts are
// dropped, so "a\nb\n" gives two entries and the closing line end does not add a third.
QStringList fileLines(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

// Compares the tail because the time stamp in front differs from run to run. Takes lines already
// read, not a path, since the warning on a miss goes through the message handler and may itself be
// added to the log.
bool containsLineEndingWith(const QStringList &lines, const QString &tail)
{
    for (const QString &line : lines) {
        if (line.endsWith(tail))
            return true;
    }
    qWarning().noquote() << "no line ends with" << tail << "in" << lines;
    return false;
}

// An empty result stands for "no line"; messageOf then turns it into its marker text, so the
// comparison in the test fails visibly.
QString lastFileLine(const QString &path)
{
    const QStringList lines = fileLines(path);
    return lines.isEmpty() ? QString() : lines.last();
}

// The message part of a log line (after "Tessaro <module> : ").
QString messageOf(const QString &line)
{
    // Without a match the marker carries the offending text into the failure output. The dot does
    // not match a line end, so a whole file passed in here matches only if it holds a single line.
    const QRegularExpressionMatch m = QRegularExpression(kLinePattern).match(line);
    return m.hasMatch() ? m.captured(4) : QStringLiteral("<no log line: %1>").arg(line);
}

// Makes the parent folders and replaces old content. The file is closed on return, so callers can
// check its size at once. A failing QVERIFY leaves just this helper: the test is marked as failed,
// but its next statements still run.
void writeFile(const QString &path, const QByteArray &content)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(content);
}

} // namespace

// QTest runs the slots in the order of their declaration, with init() and cleanup() around each
// test and each data row. A slot ending in _data fills the table for the slot of the same name.
class TestLogger : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void lineFormatAndConsoleStream_data();
    void lineFormatAndConsoleStream();
    void valuesAreJoinedByOneBlank_data();
    void valuesAreJoinedByOneBlank();
    void qtMessages_data();
    void qtMessages();
    void qtMessagesWithoutLogFile();
    void linesFromManyThreadsStayIntact();
    void deInitKeepsConsoleOnly();
    void clearLogsWhileOff();
    void clearLogsWhileOn();
    void logFilesArePrivate();
    void initFailures();
    void serviceLogInProgramData();
    void withoutProgramDataTheServiceLogIsSkipped();
    void cleanUpRemovesTheDataFolder();
    void serviceSwitchWithoutService();
    void serviceSwitchWithStandIn();

private:
    // The folder that Logger::systemLogDir() is expected to build on.
    QString m_programData;
    // Kept as a member because one test overwrites XDG_DATA_DIRS and init() has to bring this
    // value back.
    QByteArray m_dataDirsWithProgramData;
};

void TestLogger::initTestCase()
{
    // Qt builds the application's data folder from these two names, so they come before any path
    // is asked for.
    QCoreApplication::setOrganizationName(QStringLiteral("Quenvar"));
    QCoreApplication::setApplicationName(QStringLiteral("Quenvar"));
    // A local time far from UTC shows whether the time stamps are UTC.
    qputenv("TZ", "Asia/Kathmandu");
    // Makes the C library take up the new zone. Kathmandu is 5 h 45 min ahead of UTC: a line
    // written at 12:00 UTC would read 17:45 if local time were used, far outside the window that
    // lineFormatAndConsoleStream accepts.
    tzset();

    // The service log folder is the first shared data folder whose path
    // contains "ProgramData"; give the test one of its own.
    m_programData = tessaro::test::scratchDir() + QStringLiteral("/ProgramData");
    QDir().mkpath(m_programData);
    // The test's folder stands between two ordinary ones, so the lookup has to go by the path's
    // text and not by its place in the list.
    m_dataDirsWithProgramData = "/usr/local/share:" + QFile::encodeName(m_programData) + ":/usr/share";
    qputenv("XDG_DATA_DIRS", m_dataDirsWithProgramData);

    // The runner gives every test a private data folder; cleanUp removes the
    // application's part of it, so make sure it is not a real user's.
    QVERIFY2(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation)
                 .startsWith(qEnvironmentVariable("XDG_DATA_HOME")),
             "the test must run with a private XDG_DATA_HOME");
    // The prefix check above would also pass with the variable unset, since any path starts with
    // an empty text. This one asks that the data folder and the temporary folder share a parent,
    // for example /run/a/data and /run/a/tmp.
    QCOMPARE(QFileInfo(qEnvironmentVariable("XDG_DATA_HOME")).dir(), QFileInfo(QDir::tempPath()).dir());
}

void TestLogger::init()
{
    qputenv("XDG_DATA_DIRS", m_dataDirsWithProgramData);
    // Lets the tests count lines from zero. File logging is not switched on here, because some
    // tests need it off or expect init to fail.
    QFile::remove(Logger::userLogsFilePath());
}

void TestLogger::cleanup()
{
    // Runs after a failed test as well, so one that left early does not hand an open log to the
    // next.
    Logger::deInit();
    // The next test meets the service afresh.
    IpcClient::ReleaseInstance();
}

// Error is the one level expected on standard error; warnings go to standard output with the rest.
// The level travels as an int and is cast back in the test.
void TestLogger::lineFormatAndConsoleStream_data()
{
    QTest::addColumn<int>("level");
    QTest::addColumn<QString>("tag");
    QTest::addColumn<bool>("toStderr");
    QTest::newRow("debug") << int(Logger::Level::Debug) << "DEBUG" << false;
    QTest::newRow("info") << int(Logger::Level::Info) << "INFO" << false;
    QTest::newRow("warning") << int(Logger::Level::Warning) << "WARNING" << false;
    QTest::newRow("error") << int(Logger::Level::Error) << "ERROR" << true;
}

void TestLogger::lineFormatAndConsoleStream()
{
    QFETCH(int, level);
    QFETCH(QString, tag);
    QFETCH(bool, toStderr);
    QVERIFY(Logger::init(false));

    const Logger logger(QStringLiteral("Module"));
    // One millisecond of slack on either side covers rounding, as the stamp in the line has no
    // finer digits.
    const QDateTime before = QDateTime::currentDateTimeUtc().addMSecs(-1);
    QString out, err;
    {
        // The scope ends before the checks, so that a failure is reported on the real console.
        ConsoleCapture capture;
        switch (Logger::Level(level)) {
        case Logger::Level::Debug:
            logger.debug() << "text";
            break;
        case Logger::Level::Info:
            logger.info() << "text";
            break;
        case Logger::Level::Warning:
            logger.warning() << "text";
            break;
        default:
            logger.error() << "text";
            break;
        }
        out = capture.out();
        err = capture.err();
    }
    const QDateTime after = QDateTime::currentDateTimeUtc().addMSecs(1);

    // Logging is still on here, so the line has to be on disk as soon as its statement has ended,
    // not just after deInit.
    const QStringList lines = fileLines(Logger::userLogsFilePath());
    QCOMPARE(lines.size(), 1);
    const QString line = lines.first();
    const QRegularExpressionMatch m = QRegularExpression(kLinePattern).match(line);
    QVERIFY2(m.hasMatch(), qPrintable(line));
    QCOMPARE(m.captured(2), tag);
    QCOMPARE(m.captured(3), QStringLiteral("Module"));
    QCOMPARE(m.captured(4), QStringLiteral("text"));

    // The time stamp is UTC, not the local time.
    QDateTime stamp = QDateTime::fromString(m.captured(1), QStringLiteral("yyyy-MM-dd hh:mm:ss.zzz"));
    // The parsed value counts as local time. Setting the spec keeps the digits and changes their
    // meaning; otherwise 12:00 would be taken as 12:00 in Kathmandu, which is 06:15 UTC, and the
    // check would fail.
    stamp.setTimeSpec(Qt::UTC);
    QVERIFY2(stamp >= before && stamp <= after, qPrintable(m.captured(1)));

    // The console gets the same line on exactly one of its two streams.
    QCOMPARE(toStderr ? err : out, line + QLatin1Char('\n'));
    QCOMPARE(toStderr ? out : err, QString());
}

void TestLogger::valuesAreJoinedByOneBlank_data()
{
    // Values of different types do not fit one table column, so the number picks a streaming
    // statement in the test's switch.
    QTest::addColumn<int>("shape");
    QTest::addColumn<QString>("message");
    QTest::newRow("nothing streamed") << 0 << "";
    QTest::newRow("text, number, text") << 1 << "a 5 b";
    // The largest 64-bit value, 2^64 - 1; passed on as a signed number it would show as -1.
    QTest::newRow("byte array and big unsigned") << 2 << "bytes 18446744073709551615";
    QTest::newRow("negative and bool") << 3 << "-1 true";
    // Joining "  x" and "y \n" with one blank gives "  x y \n"; the line is expected to hold that
    // without its outer white space.
    QTest::newRow("surrounding blanks trimmed") << 4 << "x y";
}

void TestLogger::valuesAreJoinedByOneBlank()
{
    QFETCH(int, shape);
    QFETCH(QString, message);
    QVERIFY(Logger::init(false));
    const Logger logger(QStringLiteral("Module"));
    {
        ConsoleCapture quiet;
        switch (shape) {
        case 0:
            // Nothing is streamed, yet a line is due: the call alone makes one, with an empty
            // message.
            logger.info();
            break;
        case 1:
            logger.info() << "a" << 5 << QStringLiteral("b");
            break;
        case 2:
            logger.info() << QByteArray("bytes") << quint64(18446744073709551615ULL);
            break;
        case 3:
            logger.info() << -1 << true;
            break;
        default:
            logger.info() << "  x" << QStringLiteral("y \n");
            break;
        }
    }
    const QString line = lastFileLine(Logger::userLogsFilePath());
    QCOMPARE(messageOf(line), message);
    if (message.isEmpty())
        QVERIFY2(line.endsWith(QStringLiteral("Tessaro Module : ")), qPrintable(line));
}

// The written column tells whether the message may reach the file at all. Rows with similar texts
// come in pairs, one dropped and one kept, to pin down how narrowly the handler matches.
void TestLogger::qtMessages_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("written");
    QTest::addColumn<QByteArray>("category");
    QTest::addColumn<QString>("expected"); // what the line shows; empty: the text

    QTest::newRow("debug") << int(QtDebugMsg) << "plain debug" << true << QByteArray() << QString();
    QTest::newRow("info") << int(QtInfoMsg) << "plain info" << true << QByteArray() << QString();
    QTest::newRow("warning") << int(QtWarningMsg) << "plain warning" << true << QByteArray() << QString();
    QTest::newRow("critical") << int(QtCriticalMsg) << "plain critical" << true << QByteArray() << QString();
    QTest::newRow("populating font first")
        << int(QtDebugMsg) << "Populating font family aliases took 5 ms" << false << QByteArray() << QString();
    // The same phrase as in the row above, but not at the start, so the line is kept. The OpenType
    // phrase in the next row is dropped from the middle of a text.
    QTest::newRow("populating font later")
        << int(QtDebugMsg) << "Done: Populating font family aliases" << true << QByteArray() << QString();
    QTest::newRow("opentype anywhere") << int(QtWarningMsg) << "Font X: OpenType support missing for \"Y\"" << false
                                       << QByteArray() << QString();
    QTest::newRow("unknown property first")
        << int(QtWarningMsg) << "Unknown property foo" << false << QByteArray() << QString();
    // Differs from the row above just in its first letter: the match minds case.
    QTest::newRow("unknown property other case")
        << int(QtWarningMsg) << "unknown property foo" << true << QByteArray() << QString();
    QTest::newRow("pixmap") << int(QtWarningMsg) << "Could not create pixmap from :/x.svg" << false << QByteArray()
                            << QString();
    QTest::newRow("stale focus") << int(QtWarningMsg) << "stale focus object QQuickItem(0x1)" << false << QByteArray()
                                 << QString();
    QTest::newRow("blanks and line ends") << int(QtWarningMsg) << "  \n\t \n" << false << QByteArray() << QString();
    // Control characters cannot make a line of their own.
    QTest::newRow("line ends inside") << int(QtWarningMsg) << "proxy 1.2.3.4\n[2026-01-01] [ERROR] forged\r\x1b[2J"
                                      << true << QByteArray()
                                      << "proxy 1.2.3.4\\n[2026-01-01] [ERROR] forged\\r\\x1b[2J";
    // The separator becomes six plain characters, so the three-character text is logged as eight.
    QTest::newRow("unicode line separator")
        << int(QtWarningMsg) << QString::fromUtf8("a\u2028b") << true << QByteArray() << "a\\u2028b";
    // Qt's categories that print call arguments never reach the file.
    QTest::newRow("remote objects") << int(QtDebugMsg) << "xrayStart(secret)" << false
                                    << QByteArray("qt.remoteobjects.io") << QString();
    // The category decides here, not the severity: a warning is dropped as well as a debug
    // message.
    QTest::newRow("remote objects warning")
        << int(QtWarningMsg) << "call(secret)" << false << QByteArray("qt.remoteobjects") << QString();
    QTest::newRow("network") << int(QtDebugMsg) << "GET /?token=secret" << false << QByteArray("qt.network.http2")
                             << QString();
    // The counterpart to the rows above: a name starting with "qt." is not enough to be dropped.
    QTest::newRow("other qt category") << int(QtDebugMsg) << "scene graph ready" << true
                                       << QByteArray("qt.scenegraph.general") << QString();
}

// Checks the handler by itself, with no log file behind it: the secret must not show on either
// stream, and a line end inside a message must come out escaped.
void TestLogger::qtMessagesWithoutLogFile()
{
    // Saving logs is off: the console still gets only what the handler lets through.
    Logger::deInit();
    // An earlier test may have left the logger's handler in place. Going back to Qt's own first
    // shows that installMessageHandler does the work without Logger::init.
    qInstallMessageHandler(nullptr);
    Logger::installMessageHandler();
    ConsoleCapture console;
    // Debug output is switched on for all categories, so a missing message is the handler's doing
    // and not that of a disabled category.
    QLoggingCategory::setFilterRules(QStringLiteral("*.debug=true"));
    const QMessageLogger remote(nullptr, 0, nullptr, "qt.remoteobjects.io");
    remote.debug("xrayStart(vless-id-secret)");
    const QMessageLogger plain(nullptr, 0, nullptr, "default");
    plain.warning("proxy\n[2026-01-01] [ERROR] forged");
    // Filter rules hold for the whole process; clearing them keeps them out of the tests that
    // follow.
    QLoggingCategory::setFilterRules(QString());
    const QString all = console.out() + console.err();
    // Everything has been read by now, and the checks below should report to the real console.
    console.restore();
    QVERIFY2(!all.contains(QStringLiteral("vless-id-secret")), qPrintable(all));
    QVERIFY2(all.contains(QStringLiteral("proxy\\n[2026-01-01] [ERROR] forged")), qPrintable(all));
    QVERIFY2(!all.contains(QStringLiteral("\n[2026-01-01] [ERROR] forged")), qPrintable(all));
}

void TestLogger::qtMessages()
{
    QFETCH(int, type);
    QFETCH(QString, text);
    QFETCH(bool, written);
    QFETCH(QByteArray, category);
    QFETCH(QString, expected);
    QVERIFY(Logger::init(false));
    QString tag;
    {
        ConsoleCapture quiet;
        // "default" is the category name Qt gives to messages logged without one.
        const QMessageLogger qtLogger(nullptr, 0, nullptr, category.isEmpty() ? "default" : category.constData());
        switch (QtMsgType(type)) {
        case QtDebugMsg:
            // The text is passed as an argument and not as the format, so a percent sign in a row
            // would stay plain text.
            qtLogger.debug("%s", qPrintable(text));
            tag = QStringLiteral("DEBUG");
            break;
        case QtInfoMsg:
            qtLogger.info("%s", qPrintable(text));
            tag = QStringLiteral("INFO");
            break;
        case QtWarningMsg:
            qtLogger.warning("%s", qPrintable(text));
            tag = QStringLiteral("WARNING");
            break;
        default:
            // Qt's critical level has no tag of its own in the log and shows as ERROR.
            qtLogger.critical("%s", qPrintable(text));
            tag = QStringLiteral("ERROR");
            break;
        }
    }
    const QStringList lines = fileLines(Logger::userLogsFilePath());
    // A dropped message must leave nothing behind, not even an empty entry with a time stamp.
    if (!written) {
        QCOMPARE(lines, QStringList());
        return;
    }
    QCOMPARE(lines.size(), 1);
    // Messages from the framework carry no module name.
    const QString expectedTail = QStringLiteral("[%1] Tessaro  : %2").arg(tag, expected.isEmpty() ? text : expected);
    QVERIFY2(lines.first().endsWith(expectedTail), qPrintable(lines.first()));
}

// Eight threads write 400 lines each, 3200 in all, half through a Logger and half through Qt's
// handler, so both ways into the file compete with each other.
void TestLogger::linesFromManyThreadsStayIntact()
{
    constexpr int kThreads = 8;
    constexpr int kLines = 400;
    QVERIFY(Logger::init(false));
    const Logger logger(QStringLiteral("Worker"));
    {
        ConsoleCapture quiet;
        QList<QThread *> threads;
        for (int t = 0; t < kThreads; ++t) {
            threads << QThread::create([t, &logger] {
                // Long lines make it more likely that two writers would be caught mixing their
                // text.
                const QString filler(200, QLatin1Char('x'));
                for (int i = 0; i < kLines; ++i) {
                    // Odd numbers go through the Logger, even ones through Qt. noquote keeps
                    // quotation marks off the filler, which has to end the line for the pattern
                    // below.
                    if (i % 2)
                        logger.warning() << "thread" << t << "line" << i << filler;
                    else
                        qWarning().noquote() << "thread" << t << "line" << i << filler;
                }
            });
        }
        for (QThread *thread : threads)
            thread->start();
        // The threads use the logger by reference and write to the captured streams, so they are
        // waited for before the scope ends. A QThread must not be deleted while it runs.
        for (QThread *thread : threads) {
            thread->wait();
            delete thread;
        }
    }

    const QStringList lines = fileLines(Logger::userLogsFilePath());
    // The three checks catch different failures: the count finds lost lines, the pattern finds
    // torn ones, and the set finds duplicates.
    QCOMPARE(lines.size(), kThreads * kLines);
    const QRegularExpression intact(
        QStringLiteral(R"(^\[[^\]]+Z\] \[WARNING\] Tessaro (Worker)? : thread (\d+) line (\d+) x{200}$)"));
    QSet<QString> seen;
    for (const QString &line : lines) {
        const QRegularExpressionMatch m = intact.match(line);
        QVERIFY2(m.hasMatch(), qPrintable(line));
        // The key is thread and line, such as "3/17". With 3200 lines and 3200 different keys, no
        // line was written twice in place of another.
        seen.insert(m.captured(2) + QLatin1Char('/') + m.captured(3));
    }
    QCOMPARE(seen.size(), kThreads * kLines);
}

void TestLogger::deInitKeepsConsoleOnly()
{
    QVERIFY(Logger::init(false));
    // Made while file logging is on, to show that an existing Logger follows deInit as well.
    const Logger logger(QStringLiteral("Module"));
    Logger::deInit();
    QString out;
    {
        ConsoleCapture capture;
        logger.info() << "after deInit";
        qInfo() << "qt after deInit";
        out = capture.out();
    }
    QCOMPARE(fileLines(Logger::userLogsFilePath()), QStringList());
    QVERIFY2(out.contains(QStringLiteral("[INFO] Tessaro Module : after deInit")), qPrintable(out));
    // The message handler stays installed.
    QVERIFY2(out.contains(QStringLiteral("[INFO] Tessaro  : qt after deInit")), qPrintable(out));
}

void TestLogger::clearLogsWhileOff()
{
    // Written by hand, as Logger::init would turn logging on. Clearing has to empty the file, keep
    // it, and not start logging.
    writeFile(Logger::userLogsFilePath(), "old line\n");
    Logger::clearLogs(false);
    QFile file(Logger::userLogsFilePath());
    QVERIFY(file.exists());
    QCOMPARE(file.size(), 0);

    // Logging stays off.
    {
        ConsoleCapture quiet;
        Logger(QStringLiteral("Module")).info() << "not in the file";
    }
    QCOMPARE(QFileInfo(Logger::userLogsFilePath()).size(), 0);
}

// Logs tell what the user did: file and folder are the owner's only, also
// when they were made with looser modes (umask 022).
void TestLogger::logFilesArePrivate()
{
    const QString path = Logger::userLogsFilePath();
    const QString folder = QFileInfo(path).absolutePath();
    // The six group and other bits. Masking with them leaves the owner's rights out of the
    // comparison.
    const auto others = QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ExeGroup |
                        QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther;
    // The first half needs a folder and a file that the logger makes itself.
    QDir(folder).removeRecursively();

    QVERIFY(Logger::init(false));
    QCOMPARE(QFile::permissions(path) & others, QFileDevice::Permissions());
    QCOMPARE(QFile::permissions(folder) & others, QFileDevice::Permissions());
    Logger::deInit();

    // The second half loosens the modes by hand, the file to 0644 and the folder to 0705, with
    // logging off, so that the next init meets existing entries and has to tighten them.
    QVERIFY(QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup |
                                            QFileDevice::ReadOther));
    QVERIFY(QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner |
                                              QFileDevice::ReadOther | QFileDevice::ExeOther));
    QVERIFY(Logger::init(false));
    QCOMPARE(QFile::permissions(path) & others, QFileDevice::Permissions());
    QCOMPARE(QFile::permissions(folder) & others, QFileDevice::Permissions());
}

void TestLogger::clearLogsWhileOn()
{
    QVERIFY(Logger::init(false));
    const Logger logger(QStringLiteral("Module"));
    {
        ConsoleCapture quiet;
        logger.info() << "before clearing";
        Logger::clearLogs(false);
        // Checked while the log is still open for writing. A writer that kept its old position
        // would leave a gap of zero bytes before the next line, and the pattern would no longer
        // match.
        QCOMPARE(QFileInfo(Logger::userLogsFilePath()).size(), 0);
        logger.info() << "first after clearing";
    }
    const QStringList lines = fileLines(Logger::userLogsFilePath());
    QCOMPARE(lines.size(), 1);
    QCOMPARE(messageOf(lines.first()), QStringLiteral("first after clearing"));
    // The whole log is passed as one line, which matches only because a single line is left.
    QCOMPARE(messageOf(Logger::getLogFile().trimmed()), QStringLiteral("first after clearing"));
}

void TestLogger::initFailures()
{
    const QString logPath = Logger::userLogsFilePath();
    const QString logDir = QFileInfo(logPath).absolutePath();

    // The log file name is taken by a folder: a warning, and no log file.
    QVERIFY(QDir().mkpath(logPath));
    QString out;
    {
        ConsoleCapture capture;
        QVERIFY(!Logger::init(false));
        out = capture.out() + capture.err();
    }
    QVERIFY2(out.contains(QStringLiteral("Cannot open log file: ") + logPath), qPrintable(out));
    QVERIFY(QDir(logPath).removeRecursively());

    // The folder cannot be made (its parent is a file): false, silently.
    QVERIFY(QDir(logDir).removeRecursively());
    // A plain file now holds the folder's name, so the folder cannot be created.
    writeFile(logDir, "a file where the folder should be");
    {
        ConsoleCapture capture;
        QVERIFY(!Logger::init(false));
        out = capture.out() + capture.err();
    }
    QCOMPARE(out, QString());
    // Left in place, this file would make Logger::init fail in the tests that follow.
    QVERIFY(QFile::remove(logDir));
}

void TestLogger::serviceLogInProgramData()
{
    const QString dir = Logger::systemLogDir();
    QCOMPARE(dir, m_programData + QStringLiteral("/Quenvar/log"));
    const QString servicePath = dir + QStringLiteral("/Quenvar-service.log");
    // init() removes just the user's log, so an old service log has to be removed here.
    QFile::remove(servicePath);

    QVERIFY(Logger::init(true));
    {
        ConsoleCapture quiet;
        Logger(QStringLiteral("Service")).info() << "service line";
    }
    QCOMPARE(messageOf(Logger::getServiceLogFile().trimmed()), QStringLiteral("service line"));

    Logger::clearLogs(true);
    QCOMPARE(QFileInfo(servicePath).size(), 0);
    QCOMPARE(Logger::getServiceLogFile(), QString());
}

// With no matching shared folder the log folder is an empty text. Appending "/Quenvar-service.log"
// to it would name a file at the root, which is what this test looks for.
void TestLogger::withoutProgramDataTheServiceLogIsSkipped()
{
    qputenv("XDG_DATA_DIRS", "/usr/local/share:/usr/share");
    QCOMPARE(Logger::systemLogDir(), QString());

    const QString atRoot = QDir::rootPath() + QStringLiteral("Quenvar-service.log");
    // A file already there would make the check at the end meaningless.
    QVERIFY2(!QFile::exists(atRoot), "a service log at the root is in the way of this test");

    QVERIFY(!Logger::init(true));
    QCOMPARE(Logger::getServiceLogFile(), QString());

    // Off and on: neither touches a file at the root.
    Logger::clearLogs(true);
    // The user's log does not depend on the shared folder, so this still succeeds and the calls
    // below run with logging on.
    QVERIFY(Logger::init(false));
    {
        ConsoleCapture quiet;
        Logger::clearLogs(true);
        Logger::cleanUp();
        QVERIFY(!Logger::openLogsFolder(true));
    }
    // Noted and removed before the check, because a failing QVERIFY leaves the function and the
    // file would block the next run.
    const bool createdAtRoot = QFile::exists(atRoot);
    if (createdAtRoot)
        QFile::remove(atRoot);
    QVERIFY(!createdAtRoot);
}

void TestLogger::cleanUpRemovesTheDataFolder()
{
    const QString dataDir = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    // A file that is no log, to show that the whole data folder goes and not just the logs in it.
    writeFile(dataDir + QStringLiteral("/settings/other.conf"), "not a log");
    writeFile(Logger::userLogsFilePath(), "app log\n");
    const QString servicePath = Logger::systemLogDir() + QStringLiteral("/Quenvar-service.log");
    writeFile(servicePath, "service log\n");
    // Something next to the application's folder is not touched.
    const QString neighbour =
        QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + QStringLiteral("/OtherApp/keep.txt");
    writeFile(neighbour, "keep");

    Logger::cleanUp();

    QVERIFY(!QFileInfo::exists(dataDir));
    // QFileInfo gives 0 for a missing file too, so this holds whether the service log was emptied
    // or removed.
    QCOMPARE(QFileInfo(servicePath).size(), 0);
    QVERIFY(QFile::exists(neighbour));
}

void TestLogger::serviceSwitchWithoutService()
{
    QVERIFY(Logger::init(false));
    const QString clearWarning = QStringLiteral("[WARNING] Tessaro  : Logger::clearServiceLogs(): Service is not running");
    // Used for polling instead of containsLineEndingWith, whose warning on a miss would be added
    // to the output at every try.
    const auto logged = [](const QString &tail) {
        const QStringList lines = fileLines(Logger::userLogsFilePath());
        return std::any_of(lines.cbegin(), lines.cend(), [&tail](const QString &line) { return line.endsWith(tail); });
    };
    {
        ConsoleCapture quiet;
        QVERIFY(!Logger::setServiceLogsEnabled(true));
        // Clearing the service log does not wait for the absent service: the
        // warning comes later, from the event loop.
        Logger::clearServiceLogs();
        QVERIFY(!logged(clearWarning));
        // Runs the event loop between tries, which the delayed warning needs in order to be
        // written.
        QTRY_VERIFY_WITH_TIMEOUT(logged(clearWarning), 10000);
    }
    const QStringList lines = fileLines(Logger::userLogsFilePath());
    QVERIFY(containsLineEndingWith(
        lines, QStringLiteral("[WARNING] Tessaro  : Logger::setServiceLogsEnabled(): Service is not running")));
    // A miss is the good outcome here, so the helper's "no line ends with" note appears in a
    // passing run too.
    QVERIFY(!containsLineEndingWith(lines, QStringLiteral("Logs transitioned to be enabled")));
}

void TestLogger::serviceSwitchWithStandIn()
{
    tessaro::test::ServiceStandIn standin;
    // Started before the client is first used in this test; cleanup() has dropped the client of
    // the test before, so a new one connects.
    QVERIFY2(standin.start(), standin.errorOutput().constData());
    QVERIFY(Logger::init(false));
    {
        ConsoleCapture quiet;
        QVERIFY(Logger::setServiceLogsEnabled(true));
        QVERIFY(Logger::setServiceLogsEnabled(false));
        Logger::clearServiceLogs();
        QVERIFY(standin.waitForCalls(QStringLiteral("clearLogs"), 1));
    }

    QVERIFY(standin.waitForCalls(QStringLiteral("setLogsEnabled"), 2));
    const QList<QJsonObject> switches = standin.calls(QStringLiteral("setLogsEnabled"));
    // The exact count is compared apart from the wait, so a switch sent twice would show. The
    // arguments then prove the order: on first, off second.
    QCOMPARE(switches.size(), 2);
    QCOMPARE(switches.at(0).value(QLatin1String("args")).toArray(), QJsonArray{true});
    QCOMPARE(switches.at(1).value(QLatin1String("args")).toArray(), QJsonArray{false});
    QCOMPARE(standin.calls(QStringLiteral("clearLogs")).size(), 1);

    const QStringList lines = fileLines(Logger::userLogsFilePath());
    QVERIFY(containsLineEndingWith(
        lines, QStringLiteral("[DEBUG] Tessaro  : Logger::setServiceLogsEnabled(): Logs transitioned to be enabled")));
    QVERIFY(containsLineEndingWith(
        lines, QStringLiteral("[DEBUG] Tessaro  : Logger::setServiceLogsEnabled(): Logs transitioned to be disabled")));
    QVERIFY(
        containsLineEndingWith(lines, QStringLiteral("[DEBUG] Tessaro  : Logger::clearServiceLogs(): Logs cleared")));
}

// Creates a QCoreApplication without a GUI, which gives the service tests an event loop and needs
// no display.
QTEST_GUILESS_MAIN(TestLogger)
#include "tst_logger.moc"
