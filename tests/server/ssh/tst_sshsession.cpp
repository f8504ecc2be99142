// The SSH session against the real OpenSSH server of the test kit with its
// stand-in docker: the line rules of runScript, uploads into containers and
// to the host, reading files back out of containers, container scripts,
// masking of secret values in the log, the connection check, key decryption,
// and a session that is cancelled or destroyed during a command.

#include "core/logging/logger.h"
#include "server/scripts/serverscripts.h"
#include "server/ssh/sshsession.h"
#include "tests/support/onworker.h"
#include "tests/support/sshserverkit.h"
#include "tests/support/testenv.h"

#include <QDir>
#include <QFile>
#include <QPointer>
#include <QRegularExpression>
#include <QTest>
#include <QThread>
#include <QTimer>

#include <pwd.h>
#include <unistd.h>

using namespace tessaro;
using tessaro::test::SshServerKit;

// Makes the enum known to Qt's metatype system, through which QTest stores the mode column of
// uploadReplaceAndAppend_data and hands it back in QFETCH. The macro has to stand outside any
// namespace.
Q_DECLARE_METATYPE(libssh::ScpOverwriteMode)

using tessaro::test::readFile;

namespace {

// startContainer pulls and runs this one image under whatever name it is given; the tests tell
// containers apart by name, not by image.
const QString kImage = QStringLiteral("alpine:3.15");

// Replaces the file's content and makes its folder where needed. False means the file could not be
// opened or was written short. Empty content succeeds, since zero bytes written equals its size,
// and leaves an empty file; the "empty file" row of readBackTellsAbsentFromFailed needs that.
bool writeFile(const QString &path, const QByteArray &content)
{
    // QFile does not create parent folders. The result of mkpath is not checked because open fails
    // in turn when the folder is missing.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(content) == content.size();
}

// Temporary files of this process on this machine (QTemporaryFile's names).
QStringList localTemporaryFiles()
{
    // The temporary folder is shared with other programs, so callers compare this list before and
    // after an operation instead of expecting it to be empty. QDir sorts by name unless told
    // otherwise, which lets two lists be compared directly.
    return QDir(QDir::tempPath())
        .entryList({QCoreApplication::applicationName() + QStringLiteral(".*"), QStringLiteral("qt_temp.*")},
                   QDir::Files | QDir::Hidden);
}

// Hands a file made by the test to the server's login user, as if the
// server had written it.
// Files in a folder whose names match a pattern.
QStringList filesIn(const QString &folder, const QString &pattern)
{
    // Returns bare names, with dot files included. A folder that does not exist also gives an
    // empty list, so an empty result alone does not prove that the folder was there.
    return QDir(folder).entryList({pattern}, QDir::Files | QDir::Hidden);
}

// The debug lines of the session that name a sent command, in order: every
// line after "SshSession::Run script" up to "SshSession::runScript finished".
QStringList sentCommandsInLog(const QString &log)
{
    // Works as a small state machine over the log text: the start line switches collecting on, the
    // finish line switches it off, and the commands of several scripts would end up in one list.
    QStringList commands;
    bool inScript = false;
    for (const QString &line : log.split(u'\n')) {
        // Lines of other log categories are skipped even while a script runs, so they cannot be
        // taken for commands.
        const qsizetype at = line.indexOf(QLatin1String(" SshSession : "));
        if (at < 0)
            continue;
        // 14 is the length of the marker " SshSession : " with its three blanks and must change
        // together with it. Trimming also drops blanks in front of a command, so " sudo x" is
        // returned as "sudo x".
        const QString text = line.mid(at + 14).trimmed();
        if (text == QLatin1String("SshSession::Run script")) {
            inScript = true;
        } else if (text.startsWith(QLatin1String("SshSession::runScript finished"))) {
            // Compared by its beginning only, so that text behind these words does not matter; the
            // start line above must match whole.
            inScript = false;
        } else if (inScript) {
            commands.append(text);
        }
    }
    return commands;
}

} // namespace

// QTest calls the test slots in the order of their declaration, and a slot with a _data twin once
// per row of the table the twin fills. They share one server and one set of credentials. Between
// them init resets only the server's scenarios and journal, so a test that needs a container in a
// known state begins with startContainer.
class TestSshSession : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    // QTest finds this slot by its name, like the two above, and calls it before every test and
    // before every single data row.
    void init();

    void runScriptLineRules_data();
    void runScriptLineRules();
    void commentLinesAreNotSent();
    void failingCommandsGoOnCallbackErrorsStop();
    void connectionErrorComesFirst();
    void commandOutcome_data();
    void commandOutcome();

    void uploadReplaceAndAppend_data();
    void uploadReplaceAndAppend();
    void uploadToMissingContainer();
    void uploadThatTheServerFailsIsAnError();
    void uploadFileToHost();
    void everyByteSurvivesReadBack();
    void readBackTellsAbsentFromFailed_data();
    void readBackTellsAbsentFromFailed();
    void floodingCommandHitsTheCap();
    void containerScriptShellAndCleanup_data();
    void containerScriptShellAndCleanup();

    void secretsAreMaskedInTheLog();
    void refusedSubstitutionSendsNothing();
    void checkConnectionAndDecryptKey();
    void cancelFromAnotherThread();

private:
    // Gives the test a fresh container of this name, whatever earlier tests did with it.
    void startContainer(const QString &name);
    // Returns what the script wrote to standard output; result may be null when the test does not
    // care about the code.
    QString runOutput(SshSession &session, const QString &script, ErrorCode *result = nullptr);

    // Runs from initTestCase to cleanupTestCase. Besides the server it gives the paths under which
    // the test sees host and container files on this machine's disk.
    SshServerKit kit;
    // Set once in initTestCase and used by every test. Tests that need another key change a copy,
    // so that the following tests can still log in.
    ServerCredentials credentials;
};

// When a check fails here, QTest runs none of the test functions, so they can take a started
// server and valid credentials for granted.
void TestSshSession::initTestCase()
{
    QVERIFY2(kit.start(), qPrintable(kit.errorString()));
    const auto key = kit.makeKeyPair(SshServerKit::KeyType::Ed25519, SshServerKit::KeyFormat::OpenSsh);
    credentials = kit.keyCredentials(key.privateKey);
}

void TestSshSession::cleanupTestCase()
{
    kit.stop();
}

// Without this a scenario such as the full disk of uploadThatTheServerFailsIsAnError would reach
// into the next test, and journal checks would count the calls of earlier ones.
void TestSshSession::init()
{
    kit.clearScenarios();
    kit.clearJournal();
}

// Removes, pulls and runs in one script. The removal may fail because there is no such container;
// that is harmless here, since a failing command neither stops a script nor changes its result.
void TestSshSession::startContainer(const QString &name)
{
    SshSession session;
    QCOMPARE(session.runScript(credentials, QStringLiteral("sudo docker rm -f %1\nsudo docker pull %2\n"
                                                           "sudo docker run -d --name %1 %2")
                                                .arg(name, kImage)),
             ErrorCode::NoError);
    // NoError says only that the commands were sent, not that docker succeeded. The container's
    // /tmp on disk is the proof that it was created.
    QVERIFY(QFileInfo(kit.containerPath(name, QStringLiteral("/tmp"))).isDir());
}

// Collects standard output only; no callback is given for standard error, so error text does not
// show up in the returned string. The collector writes into the local string, which is enough
// because runScript returns only when the script is over.
QString TestSshSession::runOutput(SshSession &session, const QString &script, ErrorCode *result)
{
    QString out;
    const ErrorCode code = session.runScript(credentials, script, SshSession::rawCollector(out));
    if (result)
        *result = code;
    return out;
}

void TestSshSession::runScriptLineRules_data()
{
    QTest::addColumn<QString>("script");
    QTest::addColumn<QString>("expected");

    // The line of three blanks must be dropped like the empty one. Every printed piece ends in a
    // bar, so a piece that is missing, doubled or out of order changes the result.
    const QString plain = QStringLiteral("printf 'a|'\n\nprintf 'b|'\n   \nprintf 'c|'\n");
    QTest::addRow("LF line ends, empty lines dropped") << plain << "a|b|c|";
    QString crlf = plain;
    // A carriage return left at the end of a line would become part of printf's argument and show
    // up in the output as "a|\r".
    crlf.replace(QStringLiteral("\n"), QStringLiteral("\r\n"));
    QTest::addRow("CR-LF line ends") << crlf << "a|b|c|";
    // Continued lines arrive as one command with their line breaks; were
    // they sent one by one, "two" and "three" would be commands of their own.
    QTest::addRow("three lines joined") << QStringLiteral("printf '%s|' one \\\ntwo \\\nthree\nprintf 'end'")
                                        << "one|two|three|end";
    // printf repeats its format for each argument, so "one" and "two" joined into one command
    // print "one|two|". The carriage return behind the backslash must go too, or the backslash
    // would no longer be the last character of its line.
    QTest::addRow("joined CR-LF") << QStringLiteral("printf '%s|' one \\\r\ntwo\r\n") << "one|two|";
    // Lines are joined before the comment is recognised: the backslash pulls the second line into
    // the comment, so "y|" is not printed and only "z|" remains.
    QTest::addRow("comment swallows its continuation")
        << QStringLiteral("#printf 'x|' \\\nprintf 'y|'\nprintf 'z|'") << "z|";
    // The last line ends in a backslash with nothing to follow. The command stays incomplete and
    // is not sent, yet the script still ends with NoError.
    QTest::addRow("final continued command dropped") << QStringLiteral("printf 'a|'\nprintf 'b|' \\") << "a|";
}

void TestSshSession::runScriptLineRules()
{
    QFETCH(QString, script);
    QFETCH(QString, expected);
    SshSession session;
    // Starts with an error, so the NoError expected below has to come from runScript itself.
    ErrorCode result = ErrorCode::UnknownError;
    QCOMPARE(runOutput(session, script, &result), expected);
    QCOMPARE(result, ErrorCode::NoError);
}

// Only a # in the very first column makes a line a comment for runScript. With a blank in front
// the line is sent, and the remote shell ignores it. The log shows what was sent and the journal
// what ran, so the test looks at both.
void TestSshSession::commentLinesAreNotSent()
{
    SshSession session;
    // The log is emptied first, because sentCommandsInLog would also pick up the commands of
    // earlier scripts.
    Logger::clearLogs(false);
    QVERIFY(Logger::init(false));
    const ErrorCode result = session.runScript(
        credentials, QStringLiteral("#sudo iptables -P FORWARD ACCEPT\r\n sudo iptables -P FORWARD ACCEPT\r\n"
                                    " #sudo iptables -P INPUT ACCEPT\r\n"));
    Logger::deInit();
    QCOMPARE(result, ErrorCode::NoError);
    const QStringList sent = sentCommandsInLog(Logger::getLogFile());
    // The first line of the script is absent. The other two appear without their leading blanks
    // because sentCommandsInLog trims them.
    QCOMPARE(sent, (QStringList{"sudo iptables -P FORWARD ACCEPT", "#sudo iptables -P INPUT ACCEPT"}));
    // Only the line with a blank in front reached the server's iptables.
    QCOMPARE(kit.journalCalls(QStringLiteral("iptables")), (QList<QStringList>{{"-P", "FORWARD", "ACCEPT"}}));
}

// Sets two kinds of failure side by side: a command's exit status is ignored and the next command
// runs, while an error returned by an output callback ends the script at once.
void TestSshSession::failingCommandsGoOnCallbackErrorsStop()
{
    SshSession session;
    ErrorCode result = ErrorCode::UnknownError;
    // The message of ls goes to standard error, which runOutput does not collect, so "next" is the
    // whole output.
    QCOMPARE(runOutput(session, QStringLiteral("false\nls /no/such/folder\nprintf next"), &result),
             QStringLiteral("next"));
    QCOMPARE(result, ErrorCode::NoError);

    // A callback that returns an error ends the script with that error.
    QString out;
    int calls = 0;
    // Returns its error on the first chunk already. The code is one these printf commands would
    // not cause, so finding it as the result shows that it came through unchanged.
    const SshSession::OutputCallback stopper = [&out, &calls](const QString &chunk, libssh::Client &) {
        out += chunk;
        ++calls;
        return ErrorCode::ServerContainerMissingError;
    };
    QCOMPARE(session.runScript(credentials, QStringLiteral("printf first\nprintf second\nprintf third"), stopper),
             ErrorCode::ServerContainerMissingError);
    // "second" and "third" are missing, and the single call shows that no output was delivered
    // after the error.
    QCOMPARE(out, QStringLiteral("first"));
    QCOMPARE(calls, 1);

    // The same session still works afterwards.
    QCOMPARE(runOutput(session, QStringLiteral("printf again")), QStringLiteral("again"));
}

// A login that fails must be reported before any line of the script is sent.
void TestSshSession::connectionErrorComesFirst()
{
    ServerCredentials wrong = credentials;
    // The false at the end sets this pair apart from the one made in initTestCase; the test relies
    // on the server refusing it.
    const auto stranger = kit.makeKeyPair(SshServerKit::KeyType::Ed25519, SshServerKit::KeyFormat::OpenSsh, {}, false);
    wrong.secretData = stranger.privateKey;
    SshSession session;
    QString out;
    const ErrorCode result =
        session.runScript(wrong, QStringLiteral("sudo iptables -L"), SshSession::rawCollector(out));
    QVERIFY(result != ErrorCode::NoError);
    // init emptied the journal, so an empty list means that the script's command did not reach the
    // server.
    QVERIFY(kit.journalCalls(QStringLiteral("iptables")).isEmpty());
    QVERIFY(out.isEmpty());
}

void TestSshSession::commandOutcome_data()
{
    QTest::addColumn<QString>("serverLocale"); // empty: the server's own (C.UTF-8)
    QTest::addColumn<QString>("command");
    QTest::addColumn<int>("exitStatus");
    QTest::addColumn<QString>("output");
    QTest::addColumn<QString>("errors");

    // The doubled backslash is for C++; the remote printf receives \n and turns it into the line
    // break of the expected output.
    QTest::addRow("success") << ""
                             << "printf 'a\\nb'" << 0 << "a\nb"
                             << "";
    // The two streams come back separately, and a status other than 0 is passed on as it is.
    QTest::addRow("failure with its status") << ""
                                             << "echo out; echo err >&2; exit 3" << 3 << "out\n"
                                             << "err\n";
    QTest::addRow("output without a line end") << ""
                                               << "printf x; false" << 1 << "x"
                                               << "";
    // Unlike runScript, runCommand takes the text as one command, line breaks included. The status
    // is that of the last line: 2 from ls, not 0 from true.
    QTest::addRow("several lines") << ""
                                   << "true\nls /no/such/folder" << 2 << ""
                                   << "ls: cannot access '/no/such/folder': No such file or directory\n";
    // A shell comment reaches to the end of its line, so anything put behind the command on that
    // same line would be swallowed with it.
    QTest::addRow("a comment at the end") << ""
                                          << "true # the end" << 0 << ""
                                          << "";
    // Every command runs in the C locale, whatever the server's language:
    // its tools answer in the words the client reads.
    QTest::addRow("C locale") << ""
                              << "printf '%s|%s' \"$LC_ALL\" \"$LANGUAGE\"" << 0 << "C|C"
                              << "";
    // LANG still shows the server's own language, while LC_ALL overrides it. That is why sudo's
    // refusal comes in English and can be compared word for word.
    QTest::addRow("C locale on a German server")
        << "de_DE.UTF-8"
        << "printf '%s|%s' \"$LANG\" \"$LC_ALL\"; sudo -n true" << 1 << "de_DE.UTF-8|C"
        << "sudo: a password is required\n";
}

void TestSshSession::commandOutcome()
{
    QFETCH(QString, serverLocale);
    QFETCH(QString, command);
    QFETCH(int, exitStatus);
    QFETCH(QString, output);
    QFETCH(QString, errors);
    // Only the German row names a locale. It also makes sudo demand a password, which produces the
    // message to compare; init clears both scenarios before the next row.
    if (!serverLocale.isEmpty()) {
        kit.setScenario(QStringLiteral("locale"), serverLocale);
        kit.setScenario(QStringLiteral("sudo"), QStringLiteral("password-required"));
    }
    SshSession session;
    // error tells whether the command could be run at all, exitStatus how it ended. With "exit 3"
    // the error is still NoError and only succeeded() is false.
    const SshSession::CommandOutcome outcome = session.runCommand(credentials, command);
    QCOMPARE(outcome.error, ErrorCode::NoError);
    QCOMPARE(outcome.exitStatus, exitStatus);
    QCOMPARE(outcome.succeeded(), exitStatus == 0);
    QCOMPARE(outcome.output, output);
    QCOMPARE(outcome.errors, errors);
    // A script's commands run in the same locale.
    ErrorCode result = ErrorCode::UnknownError;
    QCOMPARE(runOutput(session, QStringLiteral("printf '%s' \"$LC_ALL\""), &result), QStringLiteral("C"));
    QCOMPARE(result, ErrorCode::NoError);
}

// An empty "before" means that the file does not exist when the upload starts.
void TestSshSession::uploadReplaceAndAppend_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<libssh::ScpOverwriteMode>("mode");
    QTest::addColumn<QByteArray>("before");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("after");

    // Each part breaks under a different mistake: CR-LF when line ends are translated, the umlaut
    // and the euro sign under a wrong encoding, and the quotes, $HOME and `x` when a shell gets to
    // interpret the text.
    const QString text = QStringLiteral("line one\r\nzwei: \u00fc\u00df \u20ac\n'quote' \"double\" $HOME `x`\ttab");
    QTest::addRow("replace, new folder") << "/opt/tessaro/new/folder/file.txt" << libssh::ScpOverwriteMode::Replace
                                         << QByteArray() << text << text.toUtf8();
    // The old content is longer on purpose: writing over it without cutting the file would leave
    // its tail behind "short".
    QTest::addRow("replace existing") << "/opt/tessaro/clientsTable" << libssh::ScpOverwriteMode::Replace
                                      << QByteArray("old content that is longer than the new one\n") << "short"
                                      << QByteArray("short");
    // Append adds no line break of its own, so "[Interface]" and "[Peer]" end up on one line. A
    // caller that wants a separator has to put it into the text.
    QTest::addRow("append without separator")
        << "/opt/tessaro/wg0.conf" << libssh::ScpOverwriteMode::Append << QByteArray("[Interface]") << "[Peer]\n"
        << QByteArray("[Interface][Peer]\n");
    QTest::addRow("append to missing file")
        << "/opt/tessaro/fresh.conf" << libssh::ScpOverwriteMode::Append << QByteArray() << text << text.toUtf8();
    QTest::addRow("relative path under the root") << "data/snapshot.json" << libssh::ScpOverwriteMode::Replace
                                                  << QByteArray() << "{\"a\":1}" << QByteArray("{\"a\":1}");
}

void TestSshSession::uploadReplaceAndAppend()
{
    QFETCH(QString, path);
    QFETCH(libssh::ScpOverwriteMode, mode);
    QFETCH(QByteArray, before);
    QFETCH(QString, text);
    QFETCH(QByteArray, after);

    const QString name = ContainerProps::containerToString(DockerContainer::OpenVpn);
    startContainer(name);
    // Docker takes a relative path from the container's root, so "data/snapshot.json" is looked
    // for at "/data/snapshot.json".
    const QString inContainer = kit.containerPath(name, path.startsWith(u'/') ? path : u'/' + path);
    if (!before.isEmpty()) {
        QVERIFY(writeFile(inContainer, before));
        QVERIFY(kit.giveToLoginUser(inContainer));
    }
    // Taken right before the upload, so that files which were already there do not count against
    // it.
    const QStringList localBefore = localTemporaryFiles();

    SshSession session;
    QCOMPARE(session.uploadTextFileToContainer(DockerContainer::OpenVpn, credentials, text, path, mode),
             ErrorCode::NoError);
    QCOMPARE(readFile(inContainer), after);

    // No temporary copy is left anywhere: on the host, inside the container,
    // or on this machine.
    QCOMPARE(filesIn(kit.serverPath(QStringLiteral("/tmp")), QStringLiteral("*.tmp")), QStringList());
    QCOMPARE(filesIn(kit.containerPath(name, QStringLiteral("/tmp")), QStringLiteral("*.tmp")), QStringList());
    QCOMPARE(localTemporaryFiles(), localBefore);
}

void TestSshSession::uploadToMissingContainer()
{
    SshSession session;
    // Makes sure that the container is absent; the script gives NoError whether or not there was
    // one to remove.
    QCOMPARE(session.runScript(credentials, QStringLiteral("sudo docker rm -f tessaro-sftp")), ErrorCode::NoError);
    for (const auto mode : {libssh::ScpOverwriteMode::Replace, libssh::ScpOverwriteMode::Append}) {
        // Cleared for each mode, or the shred call of the Replace round would also satisfy the
        // check of the Append round.
        kit.clearJournal();
        QCOMPARE(session.uploadTextFileToContainer(DockerContainer::Sftp, credentials, QStringLiteral("data"),
                                                   QStringLiteral("/opt/tessaro/x"), mode),
                 ErrorCode::ServerContainerMissingError);
        // The host copy was shredded all the same.
        QCOMPARE(filesIn(kit.serverPath(QStringLiteral("/tmp")), QStringLiteral("*.tmp")), QStringList());
        // The missing file alone would not show how it was removed, so the journal must also hold
        // a "shred -u" run through sudo. value() gives an empty string for a missing argument,
        // which keeps short calls from failing here.
        bool shredded = false;
        for (const QStringList &args : kit.journalCalls(QStringLiteral("sudo")))
            shredded = shredded || (args.value(0) == QLatin1String("shred") && args.value(1) == QLatin1String("-u"));
        QVERIFY(shredded);
    }
    // A mode that is neither Replace nor Append gets an error of its own, although the container
    // is missing here as well, and it leaves no host copy either.
    QCOMPARE(session.uploadTextFileToContainer(DockerContainer::Sftp, credentials, QStringLiteral("data"),
                                               QStringLiteral("/opt/tessaro/x"),
                                               static_cast<libssh::ScpOverwriteMode>(0x40)),
             ErrorCode::NotImplementedError);
    QCOMPARE(filesIn(kit.serverPath(QStringLiteral("/tmp")), QStringLiteral("*.tmp")), QStringList());
}

// docker cp fails on a full disk: the write is an error, the file stays as
// it was, and no temporary copy is left.
void TestSshSession::uploadThatTheServerFailsIsAnError()
{
    const QString name = ContainerProps::containerToString(DockerContainer::OpenVpn);
    startContainer(name);
    const QString path = QStringLiteral("/opt/tessaro/clientsTable");
    const QString inContainer = kit.containerPath(name, path);
    QVERIFY(writeFile(inContainer, "[]"));
    QVERIFY(kit.giveToLoginUser(inContainer));
    // Set after the container is running and the old file is in place, so that the uploads below
    // are what meets the full disk.
    kit.setScenario(QStringLiteral("docker-cp"), QStringLiteral("no-space"));

    SshSession session;
    // Append must fail as cleanly as Replace: the file still holds "[]", not a mixture of old and
    // new content.
    for (const auto mode : {libssh::ScpOverwriteMode::Replace, libssh::ScpOverwriteMode::Append}) {
        QCOMPARE(session.uploadTextFileToContainer(DockerContainer::OpenVpn, credentials, QStringLiteral("[{}]"), path,
                                                   mode),
                 ErrorCode::ServerDockerFailedError);
        QCOMPARE(readFile(inContainer), QByteArray("[]"));
        QCOMPARE(filesIn(kit.serverPath(QStringLiteral("/tmp")), QStringLiteral("*.tmp")), QStringList());
    }
}

void TestSshSession::uploadFileToHost()
{
    // The cast keeps the low byte of i * 7. As 7 is odd, 256 steps go through all 256 byte values
    // before the pattern repeats; i = 37, for example, gives 259 and so the byte 3. The data thus
    // holds zero bytes and line ends, which must arrive unchanged.
    QByteArray data;
    for (int i = 0; i < 70000; ++i)
        data.append(char(i * 7));
    SshSession session;
    // The target folder is made first, so the test does not depend on the upload creating it.
    QCOMPARE(session.runScript(credentials, QStringLiteral("mkdir -p /opt/tessaro")), ErrorCode::NoError);
    QCOMPARE(session.uploadFileToHost(credentials, data, QStringLiteral("/opt/tessaro/host-file.bin")),
             ErrorCode::NoError);
    QCOMPARE(readFile(kit.serverPath(QStringLiteral("/opt/tessaro/host-file.bin"))), data);
    // Empty data is a valid upload and must create the file, not be skipped.
    QCOMPARE(session.uploadFileToHost(credentials, QByteArray(), QStringLiteral("/opt/tessaro/empty.bin")),
             ErrorCode::NoError);
    // QFileInfo reports size 0 for a missing file too, so existence has to be checked separately.
    QVERIFY(QFileInfo::exists(kit.serverPath(QStringLiteral("/opt/tessaro/empty.bin"))));
    QCOMPARE(QFileInfo(kit.serverPath(QStringLiteral("/opt/tessaro/empty.bin"))).size(), 0);
}

void TestSshSession::everyByteSurvivesReadBack()
{
    const QString name = ContainerProps::containerToString(DockerContainer::Ipsec);
    startContainer(name);
    // 20 rounds of all 256 values make 5120 bytes, with zero bytes, CR and LF among them. Any text
    // conversion on the way back would change them.
    QByteArray all;
    for (int round = 0; round < 20; ++round) {
        for (int i = 0; i < 256; ++i)
            all.append(char(i));
    }
    QVERIFY(writeFile(kit.containerPath(name, QStringLiteral("/etc/ipsec.d/client.p12")), all));
    // Blanks and single quotes in a path break a command whose quoting is wrong, so this name
    // tests how the path is quoted.
    QVERIFY(writeFile(kit.containerPath(name, QStringLiteral("/opt/tessaro/name with 'quote'")), "q"));

    SshSession session;
    ErrorCode error = ErrorCode::UnknownError;
    QCOMPARE(session.getTextFileFromContainer(DockerContainer::Ipsec, credentials,
                                              QStringLiteral("/etc/ipsec.d/client.p12"), error),
             all);
    QCOMPARE(error, ErrorCode::NoError);
    QCOMPARE(session.getTextFileFromContainer(DockerContainer::Ipsec, credentials,
                                              QStringLiteral("/opt/tessaro/name with 'quote'"), error),
             QByteArray("q"));

    // A missing file reads as nothing, without error; a failed read is an
    // error and never passes for a missing file.
    error = ErrorCode::UnknownError;
    QCOMPARE(
        session.getTextFileFromContainer(DockerContainer::Ipsec, credentials, QStringLiteral("/no/such/file"), error),
        QByteArray());
    QCOMPARE(error, ErrorCode::NoError);
    // None of the tests here starts the Dns container, so the read fails for want of a container,
    // not of a file.
    QCOMPARE(session.getTextFileFromContainer(DockerContainer::Dns, credentials, QStringLiteral("/etc/hosts"), error),
             QByteArray());
    QCOMPARE(error, ErrorCode::ServerContainerMissingError);
}

// "exists" and "result" are separate answers: a missing file is not an error, and a failed read
// reports exists as false together with its error.
void TestSshSession::readBackTellsAbsentFromFailed_data()
{
    QTest::addColumn<QString>("container");
    QTest::addColumn<QString>("path");
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<bool>("exists");
    QTest::addColumn<ErrorCode>("result");
    const QString ipsec = ContainerProps::containerToString(DockerContainer::Ipsec);
    QTest::newRow("file") << ipsec << "/opt/tessaro/present" << QByteArray("x\n") << true << ErrorCode::NoError;
    // The content is the same as for the absent file below; only "exists" tells the two apart.
    QTest::newRow("empty file") << ipsec << "/opt/tessaro/empty" << QByteArray() << true << ErrorCode::NoError;
    QTest::newRow("absent file") << ipsec << "/opt/tessaro/absent" << QByteArray() << false << ErrorCode::NoError;
    QTest::newRow("absent folder") << ipsec << "/no/such/folder/file" << QByteArray() << false << ErrorCode::NoError;
    // The path is there but cannot be read as a file. That must come out as ReadError, or a caller
    // would take it for absent and might write a new one.
    QTest::newRow("unreadable: a folder") << ipsec << "/opt/tessaro" << QByteArray() << false << ErrorCode::ReadError;
    QTest::newRow("no container") << ContainerProps::containerToString(DockerContainer::Dns) << "/etc/hosts"
                                  << QByteArray() << false << ErrorCode::ServerContainerMissingError;
}

void TestSshSession::readBackTellsAbsentFromFailed()
{
    QFETCH(QString, container);
    QFETCH(QString, path);
    QFETCH(QByteArray, content);
    QFETCH(bool, exists);
    QFETCH(ErrorCode, result);
    const QString ipsec = ContainerProps::containerToString(DockerContainer::Ipsec);
    // Started for every row, also for "no container": that row asks for Dns, so a running Ipsec
    // container must not make up for it.
    startContainer(ipsec);
    QVERIFY(writeFile(kit.containerPath(ipsec, QStringLiteral("/opt/tessaro/present")), "x\n"));
    QVERIFY(writeFile(kit.containerPath(ipsec, QStringLiteral("/opt/tessaro/empty")), QByteArray()));

    SshSession session;
    // Both outputs start with wrong values, "stale" and the opposite of what is expected, so the
    // call has to set them itself, even when it fails.
    QByteArray read = "stale";
    bool found = !exists;
    QCOMPARE(session.getTextFileFromContainer(ContainerProps::containerFromString(container), credentials, path, read,
                                              found),
             result);
    QCOMPARE(read, content);
    QCOMPARE(found, exists);
}

// A command that writes without end must not fill the client's memory. The cap ends it with
// AbortError, holds for both output streams, and leaves the session usable.
void TestSshSession::floodingCommandHitsTheCap()
{
    SshSession session;
    constexpr qint64 cap = 256 * 1024;
    // Set on this session's own client; the read-back further down uses a new session, so this
    // small cap does not decide its result.
    session.client().setMaxCommandOutputBytes(cap);
    qint64 received = 0;
    // chunk.size() counts characters, which equals bytes here because the flood is plain ASCII.
    const SshSession::OutputCallback count = [&received](const QString &chunk, libssh::Client &) {
        received += chunk.size();
        return ErrorCode::NoError;
    };
    // Far more than the cap on standard output, then on standard error.
    QCOMPARE(session.runScript(credentials, QStringLiteral("yes flood | head -c 200000000"), count, count),
             ErrorCode::AbortError);
    // 200000000 bytes are offered and at most 262144 may be handed to the callbacks.
    QVERIFY2(received <= cap, qPrintable(QString::number(received)));
    received = 0;
    QCOMPARE(session.runScript(credentials, QStringLiteral("yes flood | head -c 200000000 >&2"), count, count),
             ErrorCode::AbortError);
    QVERIFY2(received <= cap, qPrintable(QString::number(received)));
    // The session goes on.
    QCOMPARE(runOutput(session, QStringLiteral("printf after")), QStringLiteral("after"));

    // A file larger than the read-back bound is refused whole.
    const QString ipsec = ContainerProps::containerToString(DockerContainer::Ipsec);
    startContainer(ipsec);
    // One byte over the bound is the smallest file that must be refused.
    QVERIFY(writeFile(kit.containerPath(ipsec, QStringLiteral("/opt/tessaro/large")),
                      QByteArray(SshSession::kMaxFileBytes + 1, 'a')));
    SshSession reader;
    QByteArray content;
    // Starts as true so that the check for false means something: a refused file hands out neither
    // partial content nor a claim that it exists.
    bool exists = true;
    QCOMPARE(reader.getTextFileFromContainer(DockerContainer::Ipsec, credentials, QStringLiteral("/opt/tessaro/large"),
                                             content, exists),
             ErrorCode::AbortError);
    QVERIFY(content.isEmpty());
    QVERIFY(!exists);
}

// The shell depends on the container type, and the script's own first line has no say: each row
// uses the same "#!/bin/sh" script, yet two of them must run it with bash.
void TestSshSession::containerScriptShellAndCleanup_data()
{
    QTest::addColumn<DockerContainer>("container");
    QTest::addColumn<QString>("shell");
    QTest::addRow("telemt runs sh") << DockerContainer::Telemt << "sh";
    QTest::addRow("socks5 runs sh") << DockerContainer::Socks5Proxy << "sh";
    QTest::addRow("mtproxy runs sh") << DockerContainer::MtProxy << "sh";
    QTest::addRow("openvpn runs bash") << DockerContainer::OpenVpn << "bash";
    QTest::addRow("tor runs bash") << DockerContainer::TorWebSite << "bash";
}

void TestSshSession::containerScriptShellAndCleanup()
{
    QFETCH(DockerContainer, container);
    QFETCH(QString, shell);
    const QString name = ContainerProps::containerToString(container);
    startContainer(name);
    // Drops the docker calls of startContainer, so that the journal shows only what
    // runContainerScript does.
    kit.clearJournal();

    SshSession session;
    QString out;
    QString err;
    const QString script =
        QStringLiteral("#!/bin/sh\necho \"in $(hostname)\"\necho oops >&2\nmkdir -p /opt/tessaro/made\n");
    QCOMPARE(session.runContainerScript(credentials, container, script, SshSession::rawCollector(out),
                                        SshSession::rawCollector(err)),
             ErrorCode::NoError);
    // The container's host name is not known to the test, so only the fixed beginning is compared.
    QVERIFY2(out.startsWith(QLatin1String("in ")), qPrintable(out));
    QCOMPARE(err, QStringLiteral("oops\n"));
    QVERIFY(QFileInfo(kit.containerPath(name, QStringLiteral("/opt/tessaro/made"))).isDir());

    QStringList execs;
    for (const QStringList &args : kit.journalCalls(QStringLiteral("docker"))) {
        // Picks the call that ran the script, which has five arguments: exec, -i, the container,
        // the shell and the path. The call that deletes the script can look the same but has rm in
        // place of the shell.
        if (args.value(0) == QLatin1String("exec") && args.size() == 5 && args.value(3) != QLatin1String("rm") &&
            args.value(4).endsWith(QLatin1String(".sh")))
            execs.append(args.join(u' '));
    }
    QCOMPARE(execs.size(), 1);
    const QStringList parts = execs.first().split(u' ');
    QCOMPARE(parts.mid(0, 4), (QStringList{"exec", "-i", name, shell}));
    // The name is 16 letters or digits and differs from run to run, so it is checked by pattern.
    QVERIFY(QRegularExpression(QStringLiteral("^/opt/tessaro/[A-Za-z0-9]{16}\\.sh$")).match(parts.at(4)).hasMatch());
    // The script is gone afterwards, and so are the upload's temporary copies.
    QCOMPARE(filesIn(kit.containerPath(name, QStringLiteral("/opt/tessaro")), QStringLiteral("*.sh")), QStringList());
    QCOMPARE(filesIn(kit.serverPath(QStringLiteral("/tmp")), QStringLiteral("*.tmp")), QStringList());

    // A script of a missing container fails with 202 before anything runs.
    QCOMPARE(session.runScript(credentials, QStringLiteral("sudo docker rm -f %1").arg(name)), ErrorCode::NoError);
    QCOMPARE(session.runContainerScript(credentials, container, script), ErrorCode::ServerContainerMissingError);
}

void TestSshSession::secretsAreMaskedInTheLog()
{
    // The single quote forces the password to be escaped in the shell command, where it no longer
    // stands in its original form. Masking must cover that form too, so the log is searched for
    // the pieces on both sides of the quote.
    const QString password = QStringLiteral("Pw4Masking'x9Q");
    SftpProtocolConfig sftp;
    sftp.port = QStringLiteral("2222");
    sftp.userName = QStringLiteral("sftp_user");
    sftp.password = password;
    ContainerConfig config;
    config.container = DockerContainer::Sftp;
    config.protocolConfig = sftp;

    SshSession session;
    QCOMPARE(session.runScript(credentials, QStringLiteral("sudo docker rm -f tessaro-sftp\n"
                                                           "sudo docker pull tessaro-sftp")),
             ErrorCode::NoError);
    kit.clearJournal();

    // The variables carry the values to be masked, so the script is built the way a real container
    // run builds it, not written by hand.
    const ScriptVars vars =
        genBaseVars(credentials, DockerContainer::Sftp) + genContainerVars(DockerContainer::Sftp, config);
    const QString script =
        SshSession::replaceVars(containerScript(ContainerScriptType::RunContainer, DockerContainer::Sftp), vars);
    QVERIFY(!script.isEmpty());
    Logger::clearLogs(false);
    QVERIFY(Logger::init(false));
    QString out;
    const SshSession::OutputCallback collect = SshSession::lineCollector(out);
    const ErrorCode result = session.runScript(credentials, script, collect, collect);
    Logger::deInit();
    QCOMPARE(result, ErrorCode::NoError);

    const QString log = Logger::getLogFile();
    // Shows that the command was logged at all; with an empty log the checks for the absent
    // password would pass without proving anything.
    QVERIFY2(log.contains(QLatin1String("sudo docker run -d")), qPrintable(log));
    QVERIFY2(!log.contains(QLatin1String("Pw4Masking")), qPrintable(log));
    QVERIFY(!log.contains(QLatin1String("x9Q")));
    QVERIFY(log.contains(QLatin1String("*****")));
    // The server received the password unchanged.
    bool seen = false;
    for (const QStringList &args : kit.journalCalls(QStringLiteral("docker"))) {
        // The last argument of docker run carries user, password and folder joined by colons. It
        // is compared with the plain password, so masking must touch the log only and not the
        // command that is sent.
        if (args.value(0) == QLatin1String("run"))
            seen = args.last() == QStringLiteral("sftp_user:") + password + QStringLiteral(":::upload");
    }
    QVERIFY2(seen, qPrintable(out));
}

// Put into the shell script, the value would turn "echo $SFTP_USER" into two lines, the second
// being the command "sudo iptables -F". For shell commands replaceVars therefore returns an error
// and an empty string; for plain text the same value goes in unchanged.
void TestSshSession::refusedSubstitutionSendsNothing()
{
    // A value with a line break cannot go into a script sent line by line.
    const ScriptVars vars = {ScriptVar{QStringLiteral("$SFTP_USER"), QStringLiteral("a\nsudo iptables -F"),
                                       ScriptValueKind::MultiLineText, false}};
    ErrorCode error = ErrorCode::NoError;
    const QString script =
        SshSession::replaceVars(QStringLiteral("echo $SFTP_USER"), vars, ScriptTarget::ShellCommands, &error);
    QCOMPARE(error, ErrorCode::InternalError);
    QVERIFY(script.isEmpty());
    // Templates take values as they are.
    QCOMPARE(SshSession::replaceVars(QStringLiteral("User = $SFTP_USER"), vars, ScriptTarget::PlainText),
             QStringLiteral("User = a\nsudo iptables -F"));
}

void TestSshSession::checkConnectionAndDecryptKey()
{
    SshSession session;
    ErrorCode error = ErrorCode::UnknownError;
    const QString description = session.checkSshConnection(credentials, error);
    QCOMPARE(error, ErrorCode::NoError);
    QVERIFY(!description.trimmed().isEmpty());
    // The description ends in a line break; code that shows or compares it has to allow for that.
    QVERIFY(description.endsWith(u'\n'));

    const auto encrypted = kit.makeKeyPair(SshServerKit::KeyType::Ed25519, SshServerKit::KeyFormat::OpenSsh,
                                           QStringLiteral("secret phrase"));
    ServerCredentials keyed = credentials;
    keyed.secretData = encrypted.privateKey;
    QString decrypted;
    // The wrong phrase comes first, so the success that follows also shows that a failed attempt
    // does not stand in the way of a later one.
    QCOMPARE(session.decryptPrivateKey(keyed, decrypted, [] { return QStringLiteral("wrong phrase"); }),
             ErrorCode::SshPrivateKeyError);
    QCOMPARE(session.decryptPrivateKey(keyed, decrypted, [] { return QStringLiteral("secret phrase"); }),
             ErrorCode::NoError);
    QVERIFY(decrypted.contains(QLatin1String("PRIVATE KEY")));
    // The key is only of use if the server accepts it. A second session logs in with it, so the
    // connection of the first cannot stand in for this login.
    keyed.secretData = decrypted;
    SshSession second;
    second.checkSshConnection(keyed, error);
    QCOMPARE(error, ErrorCode::NoError);
    // Forget the provider for the other tests of this process.
    QString unused;
    libssh::Client().exportDecryptedPrivateKey({}, unused, {});
}

void TestSshSession::cancelFromAnotherThread()
{
    SshSession session;
    // The session works on a worker, as in a server queue's task; the cancel
    // comes from the test's thread.
    QTimer::singleShot(300, &session, [&session] { session.cancel(); });
    QString out;
    // The worker blocks in runScript while the timer above fires on the test's thread. The cancel
    // comes after 300 ms, well within the 20 seconds of sleep, so it hits the first command and
    // "after" is not printed.
    const auto result = tessaro::test::runOnWorker([&] {
        return session.runScript(credentials, QStringLiteral("sleep 20\nprintf after"), SshSession::rawCollector(out));
    });
    // A worker that returned no value counts as UnknownError and so fails the comparison.
    QCOMPARE(result.value_or(ErrorCode::UnknownError), ErrorCode::SshInterruptedError);
    QVERIFY(out.isEmpty());
    // The session goes on with the next operation.
    QCOMPARE(runOutput(session, QStringLiteral("printf again")), QStringLiteral("again"));
}

// Creates a QCoreApplication and no GUI. The timer of the cancel test needs its event loop, and
// localTemporaryFiles needs its application name.
QTEST_GUILESS_MAIN(TestSshSession)
#include "tst_sshsession.moc"
