#include "core/logging/logger.h"
#include "server/ssh/sshclient.h"
#include "tests/support/sshserverkit.h"
#include "tests/support/testenv.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QScopeGuard>
#include <QTcpServer>
#include <QTest>
#include <QThreadPool>

#include <atomic>
#include <cerrno>
#include <clocale>
#include <cstring>

#include <sys/stat.h>

using tessaro::ErrorCode;
using tessaro::ServerCredentials;
using tessaro::test::SshServerKit;
using KeyType = SshServerKit::KeyType;
using KeyFormat = SshServerKit::KeyFormat;

Q_DECLARE_METATYPE(KeyType)
Q_DECLARE_METATYPE(SshServerKit::Options::KeyboardInteractive)
Q_DECLARE_METATYPE(KeyFormat)
Q_DECLARE_METATYPE(libssh::ScpOverwriteMode)
Q_DECLARE_METATYPE(QFileDevice::FileError)

using tessaro::test::readFile;

namespace {

// What a command gave: both streams in full, and the order in which the
// chunks arrived ('o' for standard output, 'e' for standard error).
struct Output
{
    QByteArray out;
    QByteArray err;
    QString order;
    int largestChunk = 0;

    libssh::Client::OutputCallback stdOut() { return collector(out, QLatin1Char('o')); }
    libssh::Client::OutputCallback stdErr() { return collector(err, QLatin1Char('e')); }

private:
    libssh::Client::OutputCallback collector(QByteArray &stream, QChar tag)
    {
        return [this, &stream, tag](const QString &chunk, libssh::Client &) {
            stream += chunk.toUtf8();
            order += tag;
            largestChunk = std::max(largestChunk, int(chunk.toUtf8().size()));
            return ErrorCode::NoError;
        };
    }
};

ErrorCode run(libssh::Client &client, const QString &command, Output &output)
{
    return client.executeCommand(command, output.stdOut(), output.stdErr());
}

// The SHA256 fingerprints in a known-hosts file, as ssh-keygen prints them.
QStringList knownHostsFingerprints(const QString &path)
{
    QProcess keygen;
    keygen.start(QStringLiteral("ssh-keygen"), {QStringLiteral("-l"), QStringLiteral("-f"), path});
    if (!keygen.waitForFinished(30000))
        return {};
    QStringList fingerprints;
    for (const QString &line : QString::fromUtf8(keygen.readAllStandardOutput()).split(QLatin1Char('\n'))) {
        const QStringList fields = line.split(QLatin1Char(' '));
        if (fields.size() > 1 && fields.at(1).startsWith(QLatin1String("SHA256:")))
            fingerprints += fields.at(1);
    }
    return fingerprints;
}

int modeOf(const QString &path)
{
    struct stat info
    {
    };
    if (::stat(QFile::encodeName(path).constData(), &info) != 0)
        return -1;
    return int(info.st_mode & 07777);
}

bool writeFile(const QString &path, const QByteArray &content)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(content) == content.size();
}

void forgetPassphraseProvider()
{
    QString unused;
    libssh::Client().exportDecryptedPrivateKey({}, unused, {});
}

} // namespace

class TestSshClient : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void cleanup();

    void keyLogin_data();
    void keyLogin();
    void passwordLogin();
    void keyboardInteractiveLogin_data();
    void keyboardInteractiveLogin();
    void failedLoginIsNotReportedLater_data();
    void failedLoginIsNotReportedLater();
    void secretWithoutPrivateKeyIsAPassword();
    void encryptedKey_data();
    void encryptedKey();
    void overlongPassphraseIsCut();
    void passphraseProviderFromSeveralThreads();
    void refusedPort_data();
    void refusedPort();
    void unresolvableHost();
    void changedHostKeyIsRefused();
    void unusableKnownHostsStore();
    void damagedKnownHostsIsRefused_data();
    void damagedKnownHostsIsRefused();
    void knownHostsIsOwnerOnly_data();
    void knownHostsIsOwnerOnly();
    void commandBeforeConnect();

    void outputStreams_data();
    void outputStreams();
    void largeOutputArrivesWhole();
    void largeStdErrDoesNotStall();
    void callbackErrorEndsCommand_data();
    void callbackErrorEndsCommand();
    void writeToChannelFromCallback();
    void runsFromAPoolThread();

    void scpCopies_data();
    void scpCopies();
    void scpMissingLocalFile();
    void scpReplacesAnEarlierUpload_data();
    void scpReplacesAnEarlierUpload();
    void scpToMissingFolder();
    void failedScpDoesNotTaintLaterCommands();

    void fileErrorMapping_data();
    void fileErrorMapping();
    void sshErrorMapping_data();
    void sshErrorMapping();

private:
    ServerCredentials keyCredentials();

    SshServerKit kit;
    QString defaultKey;
};

void TestSshClient::initTestCase()
{
    QVERIFY2(kit.start(), qPrintable(kit.errorString()));
    defaultKey = kit.makeKeyPair(KeyType::Ed25519, KeyFormat::OpenSsh).privateKey;
    QVERIFY(!defaultKey.isEmpty());
}

void TestSshClient::cleanupTestCase()
{
    kit.stop();
}

void TestSshClient::cleanup()
{
    forgetPassphraseProvider();
}

ServerCredentials TestSshClient::keyCredentials()
{
    return kit.keyCredentials(defaultKey);
}

void TestSshClient::keyLogin_data()
{
    QTest::addColumn<KeyType>("type");
    QTest::addColumn<KeyFormat>("format");
    QTest::addColumn<QString>("header");
    QTest::newRow("ed25519, OpenSSH form")
        << KeyType::Ed25519 << KeyFormat::OpenSsh << "-----BEGIN OPENSSH PRIVATE KEY-----";
    QTest::newRow("RSA, PEM form") << KeyType::Rsa << KeyFormat::Pem << "-----BEGIN RSA PRIVATE KEY-----";
    QTest::newRow("ECDSA, OpenSSH form") << KeyType::Ecdsa << KeyFormat::OpenSsh
                                         << "-----BEGIN OPENSSH PRIVATE KEY-----";
}

void TestSshClient::keyLogin()
{
    QFETCH(KeyType, type);
    QFETCH(KeyFormat, format);
    QFETCH(QString, header);
    const SshServerKit::KeyPair key = kit.makeKeyPair(type, format);
    QVERIFY(key.privateKey.startsWith(header));

    libssh::Client client;
    QCOMPARE(client.connectToHost(kit.keyCredentials(key.privateKey)), ErrorCode::NoError);
    Output output;
    QCOMPARE(run(client, QStringLiteral("id -un"), output), ErrorCode::NoError);
    QCOMPARE(output.out, kit.userName().toUtf8() + '\n');
    // Connected: a second call returns at once and the session stays usable.
    QCOMPARE(client.connectToHost(kit.keyCredentials(key.privateKey)), ErrorCode::NoError);
    QCOMPARE(run(client, QStringLiteral("true"), output), ErrorCode::NoError);
    client.disconnectFromHost();

    // The server's key was recorded on first use.
    QFile knownHosts(libssh::Client::knownHostsFilePath());
    QVERIFY(knownHosts.open(QIODevice::ReadOnly));
    QVERIFY(knownHosts.readAll().contains(QStringLiteral("[127.0.0.1]:%1").arg(kit.port()).toUtf8()));
}

void TestSshClient::passwordLogin()
{
    if (!kit.canUsePasswords())
        QSKIP("password logins need the tests to run as root");
    libssh::Client client;
    QCOMPARE(client.connectToHost(kit.passwordCredentials()), ErrorCode::NoError);
    Output output;
    QCOMPARE(run(client, QStringLiteral("id -un"), output), ErrorCode::NoError);
    QCOMPARE(output.out, kit.userName().toUtf8() + '\n');
}

void TestSshClient::keyboardInteractiveLogin_data()
{
    using Questions = SshServerKit::Options::KeyboardInteractive;
    QTest::addColumn<Questions>("questions");
    QTest::addColumn<bool>("rightPassword");
    QTest::addColumn<ErrorCode>("expected");
    QTest::newRow("password prompt") << Questions::Password << true << ErrorCode::NoError;
    QTest::newRow("password prompt, wrong password")
        << Questions::Password << false << ErrorCode::SshRequestDeniedError;
    QTest::newRow("a second question after the password")
        << Questions::PasswordAndSecondQuestion << true << ErrorCode::SshLoginPromptNotSupported;
}

// A server that takes passwords only through keyboard-interactive (its
// password method switched off) logs in with the password as OpenSSH's ssh
// does; a question beyond the password prompt is not answered.
void TestSshClient::keyboardInteractiveLogin()
{
    QFETCH(SshServerKit::Options::KeyboardInteractive, questions);
    QFETCH(bool, rightPassword);
    QFETCH(ErrorCode, expected);
    QVERIFY2(kit.canUsePasswords(), "password logins need the tests to run as root");
    // The other server's key goes into the client's store for this test only.
    const QString store = libssh::Client::knownHostsFilePath();
    const QByteArray storeBefore = readFile(store);
    const auto restoreStore = qScopeGuard([store, storeBefore] {
        QFile file(store);
        if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            file.write(storeBefore);
    });
    SshServerKit::Options options;
    options.keyboardInteractive = questions;
    SshServerKit server(options);
    QVERIFY2(server.start(), qPrintable(server.errorString()));

    ServerCredentials credentials = server.passwordCredentials();
    if (!rightPassword)
        credentials.secretData += QStringLiteral("-wrong");
    libssh::Client client;
    const ErrorCode result = client.connectToHost(credentials);
    QVERIFY2(result == expected, qPrintable(QStringLiteral("%1; sshd: %2").arg(int(result)).arg(server.sshdLog())));
    Output output;
    if (expected == ErrorCode::NoError) {
        QCOMPARE(run(client, QStringLiteral("id -un"), output), ErrorCode::NoError);
        // What the server said besides, should the name be missing.
        QVERIFY2(output.out == server.userName().toUtf8() + '\n',
                 qPrintable(QStringLiteral("out: \"%1\"; err: \"%2\"; sshd: %3")
                                .arg(QString::fromUtf8(output.out), QString::fromUtf8(output.err), server.sshdLog())));
    } else {
        QVERIFY(run(client, QStringLiteral("echo should-not-run"), output) != ErrorCode::NoError);
        QVERIFY(output.out.isEmpty());
    }
    client.disconnectFromHost();
    server.stop();
}

void TestSshClient::failedLoginIsNotReportedLater_data()
{
    QTest::addColumn<bool>("byPassword");
    QTest::newRow("wrong password") << true;
    QTest::newRow("key the server does not know") << false;
}

void TestSshClient::failedLoginIsNotReportedLater()
{
    QFETCH(bool, byPassword);
    if (byPassword && !kit.canUsePasswords())
        QSKIP("password logins need the tests to run as root");
    ServerCredentials wrong = kit.passwordCredentials();
    if (byPassword)
        wrong.secretData += QStringLiteral("-wrong");
    else
        wrong.secretData = kit.makeKeyPair(KeyType::Ed25519, KeyFormat::OpenSsh, {}, false).privateKey;

    libssh::Client client;
    QCOMPARE(client.connectToHost(wrong), ErrorCode::SshRequestDeniedError);
    // The half-open session of the failed login must not pass for a login.
    QCOMPARE(client.connectToHost(wrong), ErrorCode::SshRequestDeniedError);
    Output output;
    QVERIFY(run(client, QStringLiteral("echo should-not-run"), output) != ErrorCode::NoError);
    QVERIFY(output.out.isEmpty());

    const ServerCredentials right = byPassword ? kit.passwordCredentials() : keyCredentials();
    QCOMPARE(client.connectToHost(right), ErrorCode::NoError);
    QCOMPARE(run(client, QStringLiteral("echo ran"), output), ErrorCode::NoError);
    QCOMPARE(output.out, QByteArray("ran\n"));
}

void TestSshClient::secretWithoutPrivateKeyIsAPassword()
{
    // A certificate contains "BEGIN" but is no private key: it is tried as a
    // password (and refused), not imported as a key (which would give 304).
    ServerCredentials credentials = kit.passwordCredentials();
    credentials.secretData = QStringLiteral("-----BEGIN CERTIFICATE-----\nMIIB\n-----END CERTIFICATE-----\n");
    libssh::Client client;
    QCOMPARE(client.connectToHost(credentials), ErrorCode::SshRequestDeniedError);
}

void TestSshClient::encryptedKey_data()
{
    QTest::addColumn<KeyType>("type");
    QTest::addColumn<KeyFormat>("format");
    QTest::newRow("ed25519, OpenSSH form") << KeyType::Ed25519 << KeyFormat::OpenSsh;
    QTest::newRow("RSA, PEM form") << KeyType::Rsa << KeyFormat::Pem;
}

void TestSshClient::encryptedKey()
{
    QFETCH(KeyType, type);
    QFETCH(KeyFormat, format);
    const QString passphrase = QStringLiteral("pässphrase with blanks");
    const SshServerKit::KeyPair key = kit.makeKeyPair(type, format, passphrase);
    const ServerCredentials credentials = kit.keyCredentials(key.privateKey);

    libssh::Client client;
    // No passphrase provider stored yet.
    QCOMPARE(client.connectToHost(credentials), ErrorCode::SshPrivateKeyFormatError);
    QString decrypted;
    QCOMPARE(
        client.exportDecryptedPrivateKey(credentials, decrypted, [] { return QStringLiteral("wrong passphrase"); }),
        ErrorCode::SshPrivateKeyError);
    QVERIFY(decrypted.isEmpty());

    int asked = 0;
    QCOMPARE(client.exportDecryptedPrivateKey(credentials, decrypted,
                                              [&asked, passphrase] {
                                                  ++asked;
                                                  return passphrase;
                                              }),
             ErrorCode::NoError);
    QVERIFY(asked > 0);
    QVERIFY(decrypted.contains(QLatin1String("BEGIN")) && decrypted.contains(QLatin1String("PRIVATE KEY")));
    QVERIFY(!decrypted.contains(QLatin1String("ENCRYPTED")));

    // The decrypted key logs in without a passphrase, and the stored provider
    // now opens the encrypted key for every later connection.
    libssh::Client plain;
    QCOMPARE(plain.connectToHost(kit.keyCredentials(decrypted)), ErrorCode::NoError);
    const int askedBefore = asked;
    QCOMPARE(client.connectToHost(credentials), ErrorCode::NoError);
    QVERIFY(asked > askedBefore);
    Output output;
    QCOMPARE(run(client, QStringLiteral("echo in"), output), ErrorCode::NoError);
    QCOMPARE(output.out, QByteArray("in\n"));
}

void TestSshClient::overlongPassphraseIsCut()
{
    const SshServerKit::KeyPair key = kit.makeKeyPair(KeyType::Ed25519, KeyFormat::OpenSsh, QStringLiteral("short"));
    QString decrypted;
    libssh::Client client;
    QCOMPARE(client.exportDecryptedPrivateKey(kit.keyCredentials(key.privateKey), decrypted,
                                              [] { return QString(100000, QLatin1Char('x')); }),
             ErrorCode::SshPrivateKeyError);
    QCOMPARE(client.connectToHost(kit.keyCredentials(key.privateKey)), ErrorCode::SshPrivateKeyFormatError);
}

void TestSshClient::passphraseProviderFromSeveralThreads()
{
    const QString passphrase = QStringLiteral("shared");
    const SshServerKit::KeyPair key = kit.makeKeyPair(KeyType::Ed25519, KeyFormat::OpenSsh, passphrase, false);
    const ServerCredentials credentials = kit.keyCredentials(key.privateKey);
    std::atomic<int> succeeded = 0;
    QThreadPool pool;
    pool.setMaxThreadCount(4);
    for (int i = 0; i < 16; ++i) {
        pool.start([&] {
            QString decrypted;
            if (libssh::Client().exportDecryptedPrivateKey(credentials, decrypted,
                                                           [passphrase] { return passphrase; }) == ErrorCode::NoError)
                ++succeeded;
        });
    }
    QVERIFY(pool.waitForDone(60000));
    QCOMPARE(succeeded.load(), 16);
}

void TestSshClient::refusedPort_data()
{
    // The desktop's language: the C library's messages (and so libssh's
    // texts) are in it.
    QTest::addColumn<QByteArray>("language");
    QTest::newRow("English") << QByteArray();
    QTest::newRow("Russian (LANGUAGE=ru)") << QByteArray("ru");
}

void TestSshClient::refusedPort()
{
    QFETCH(QByteArray, language);
    const QByteArray savedLanguage = qgetenv("LANGUAGE");
    const QByteArray savedLocale = std::setlocale(LC_MESSAGES, nullptr);
    const auto restore = qScopeGuard([&] {
        if (savedLanguage.isNull())
            qunsetenv("LANGUAGE");
        else
            qputenv("LANGUAGE", savedLanguage);
        std::setlocale(LC_MESSAGES, savedLocale.constData());
    });
    if (!language.isEmpty()) {
        QVERIFY(std::setlocale(LC_MESSAGES, "C.UTF-8"));
        qputenv("LANGUAGE", language);
        QVERIFY2(QByteArray(std::strerror(ECONNREFUSED)) != "Connection refused",
                 "the C library's messages in that language are missing (libc-l10n)");
    }
    int closedPort = 0;
    {
        QTcpServer server;
        QVERIFY(server.listen(QHostAddress::LocalHost, 0));
        closedPort = server.serverPort();
    }
    ServerCredentials credentials = keyCredentials();
    credentials.port = closedPort;
    libssh::Client client;
    // Nothing listens: the server cannot be reached, in any language.
    QCOMPARE(client.connectToHost(credentials), ErrorCode::SshTimeoutError);
}

void TestSshClient::unresolvableHost()
{
    // A name that never resolves (.invalid is reserved for that) names a
    // server that cannot be reached, with the reason in the log.
    ServerCredentials credentials = keyCredentials();
    credentials.hostName = QStringLiteral("no-such-server.invalid");
    libssh::Client client;
    Logger::clearLogs(false);
    QVERIFY(Logger::init(false));
    const ErrorCode answer = client.connectToHost(credentials);
    Logger::deInit();
    QCOMPARE(answer, ErrorCode::SshTimeoutError);
    const QString log = Logger::getLogFile();
    QVERIFY2(log.contains(QLatin1String("no-such-server.invalid")) && log.contains(QLatin1String("does not resolve")),
             qPrintable(log));
}

void TestSshClient::changedHostKeyIsRefused()
{
    {
        libssh::Client client;
        QCOMPARE(client.connectToHost(keyCredentials()), ErrorCode::NoError);
        client.disconnectFromHost();
    }
    const QString store = libssh::Client::knownHostsFilePath();
    const QStringList oldFingerprints = knownHostsFingerprints(store);
    QCOMPARE(oldFingerprints.size(), 1);
    QVERIFY2(kit.restart(true), qPrintable(kit.sshdLog()));
    kit.clearJournal();
    const qsizetype logBefore = kit.sshdLog().size();

    libssh::Client client;
    Logger::clearLogs(false);
    QVERIFY(Logger::init(false));
    QCOMPARE(client.connectToHost(keyCredentials()), ErrorCode::SshRequestDeniedError);
    Logger::deInit();
    const QString log = Logger::getLogFile();
    // Nothing was authenticated: no command can run, on this or a later try.
    QCOMPARE(client.connectToHost(keyCredentials()), ErrorCode::SshRequestDeniedError);
    Output output;
    QVERIFY(run(client, QStringLiteral("uname -a"), output) != ErrorCode::NoError);
    QVERIFY(kit.journalCalls(QStringLiteral("uname")).isEmpty());
    QVERIFY(!kit.sshdLog().mid(logBefore).contains(QLatin1String("Accepted")));

    // Accepting the new key is the user's decision, never the client's: once
    // the old entry is gone, the new key is recorded on first use again.
    QVERIFY(QFile::remove(store));
    QCOMPARE(client.connectToHost(keyCredentials()), ErrorCode::NoError);

    // The refusal was logged in one line that names the file and both keys.
    const QStringList newFingerprints = knownHostsFingerprints(store);
    QCOMPARE(newFingerprints.size(), 1);
    QVERIFY(newFingerprints != oldFingerprints);
    const QStringList lines = log.split(QLatin1Char('\n'));
    QVERIFY2(std::any_of(lines.cbegin(), lines.cend(),
                         [&](const QString &line) {
                             return line.contains(store) && line.contains(oldFingerprints.first()) &&
                                    line.contains(newFingerprints.first());
                         }),
             qPrintable(log));
}

void TestSshClient::unusableKnownHostsStore()
{
    // A store that cannot be written (here: a folder in its place) refuses
    // the connection instead of trusting the server unrecorded.
    const QString store = libssh::Client::knownHostsFilePath();
    QFile::remove(store);
    QVERIFY(QDir().mkpath(store));
    const auto restore = qScopeGuard([store] { QDir(store).removeRecursively(); });
    libssh::Client client;
    QCOMPARE(client.connectToHost(keyCredentials()), ErrorCode::SshInternalError);
    Output output;
    QVERIFY(run(client, QStringLiteral("true"), output) != ErrorCode::NoError);
}

void TestSshClient::damagedKnownHostsIsRefused_data()
{
    QTest::addColumn<QByteArray>("damage");
    QTest::newRow("text that is no entry") << QByteArray("this is not a known hosts line\n");
    QTest::newRow("entry cut short") << QByteArray("[127.0.0.1]:2222 ssh-ed25519\n");
    QTest::newRow("key cut in the middle")
        << QByteArray("[127.0.0.1]:2222 ssh-ed25519 AAAAC3NzaC1lZDI1NTE5AAAAIOMqqnkVzrm0SdG6UOoqKLsabgH5C9okWi0dh2\n");
    QTest::newRow("unknown key type") << QByteArray("[127.0.0.1]:2222 ssh-unknown AAAAB3NzaC1yc2E=\n");
    QTest::newRow("binary garbage") << QByteArray("\x01\x02\xff\xfe garbage \x00 more\n", 20);
}

void TestSshClient::damagedKnownHostsIsRefused()
{
    // A store that cannot be read in full is not taken as one that lacks the
    // host: the server would be trusted anew. The connection is refused and
    // the file is left as it is.
    QFETCH(QByteArray, damage);
    const QString store = libssh::Client::knownHostsFilePath();
    QFile::remove(store);
    {
        libssh::Client client;
        QCOMPARE(client.connectToHost(keyCredentials()), ErrorCode::NoError);
    }
    const QByteArray damaged = readFile(store) + damage;
    QVERIFY(writeFile(store, damaged));
    const auto restore = qScopeGuard([store] { QFile::remove(store); });

    Logger::clearLogs(false);
    QVERIFY(Logger::init(false));
    libssh::Client client;
    QCOMPARE(client.connectToHost(keyCredentials()), ErrorCode::SshInternalError);
    Logger::deInit();
    QVERIFY2(Logger::getLogFile().contains(store), qPrintable(Logger::getLogFile()));
    QCOMPARE(readFile(store), damaged);
    Output output;
    QVERIFY(run(client, QStringLiteral("true"), output) != ErrorCode::NoError);

    // Mended, the store works again.
    QVERIFY(writeFile(store, damaged.left(damaged.size() - damage.size())));
    QCOMPARE(client.connectToHost(keyCredentials()), ErrorCode::NoError);
}

void TestSshClient::knownHostsIsOwnerOnly_data()
{
    QTest::addColumn<bool>("existing");
    QTest::newRow("made by the client") << false;
    QTest::newRow("existing with looser modes") << true;
}

void TestSshClient::knownHostsIsOwnerOnly()
{
    QFETCH(bool, existing);
    const QString store = libssh::Client::knownHostsFilePath();
    const QString folder = QFileInfo(store).absolutePath();
    const mode_t umaskBefore = ::umask(0);
    const auto restore = qScopeGuard([umaskBefore] { ::umask(umaskBefore); });
    QFile::remove(store);
    if (existing) {
        QVERIFY(QDir().mkpath(folder));
        QVERIFY(writeFile(store, QByteArray()));
        QCOMPARE(::chmod(QFile::encodeName(store).constData(), 0666), 0);
        QCOMPARE(::chmod(QFile::encodeName(folder).constData(), 0777), 0);
    } else {
        QVERIFY(QDir(folder).removeRecursively());
    }

    libssh::Client client;
    QCOMPARE(client.connectToHost(keyCredentials()), ErrorCode::NoError);
    QVERIFY(readFile(store).contains(QStringLiteral("[127.0.0.1]:%1").arg(kit.port()).toUtf8()));
    QCOMPARE(modeOf(store), 0600);
    QCOMPARE(modeOf(folder), 0700);
}

void TestSshClient::commandBeforeConnect()
{
    libssh::Client client;
    Output output;
    QCOMPARE(run(client, QStringLiteral("true"), output), ErrorCode::SshInternalError);
    QCOMPARE(client.writeToChannel(QStringLiteral("x")), ErrorCode::NoError);
}

void TestSshClient::outputStreams_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<QByteArray>("out");
    QTest::addColumn<QByteArray>("err");
    QTest::addColumn<QString>("order");
    QTest::newRow("both streams") << "echo to-err >&2; sleep 0.2; echo to-out" << QByteArray("to-out\n")
                                  << QByteArray("to-err\n") << "oe";
    QTest::newRow("standard error only") << "echo only-err >&2" << QByteArray() << QByteArray("only-err\n") << "e";
    QTest::newRow("standard output only") << "printf 'a\\nb'" << QByteArray("a\nb") << QByteArray() << "o";
    QTest::newRow("nothing") << "true" << QByteArray() << QByteArray() << "";
    QTest::newRow("text after a NUL byte is cut") << "printf 'ab\\0cd'" << QByteArray("ab") << QByteArray() << "o";
    QTest::newRow("non-ASCII") << "printf 'Grüße ✓'" << QByteArray("Grüße ✓") << QByteArray() << "o";
    QTest::newRow("failing command is no error")
        << "echo partial; exit 3" << QByteArray("partial\n") << QByteArray() << "o";
}

void TestSshClient::outputStreams()
{
    QFETCH(QString, command);
    QFETCH(QByteArray, out);
    QFETCH(QByteArray, err);
    QFETCH(QString, order);
    libssh::Client client;
    QCOMPARE(client.connectToHost(keyCredentials()), ErrorCode::NoError);
    Output output;
    QCOMPARE(run(client, command, output), ErrorCode::NoError);
    QCOMPARE(output.out, out);
    QCOMPARE(output.err, err);
    // How the server splits a stream into chunks is its own affair; only the
    // order of the streams counts.
    QString streams;
    for (const QChar c : output.order) {
        if (!streams.endsWith(c))
            streams += c;
    }
    QCOMPARE(streams, order);

    // Empty callbacks: the streams are read and dropped.
    QCOMPARE(client.executeCommand(command, {}, {}), ErrorCode::NoError);
}

void TestSshClient::largeOutputArrivesWhole()
{
    libssh::Client client;
    QCOMPARE(client.connectToHost(keyCredentials()), ErrorCode::NoError);
    Output output;
    QCOMPARE(run(client, QStringLiteral("seq 1 40000 | head -c 204800"), output), ErrorCode::NoError);
    QByteArray expected;
    for (int i = 1; expected.size() < 204800; ++i)
        expected += QByteArray::number(i) + '\n';
    expected.truncate(204800);
    QCOMPARE(output.out.size(), 204800);
    QCOMPARE(output.out, expected);
    QVERIFY(output.largestChunk <= 2048);
}

void TestSshClient::largeStdErrDoesNotStall()
{
    // 2 MB on standard error while standard output stays open: more than the
    // channel window holds unless standard error is read as it arrives.
    libssh::Client client;
    QCOMPARE(client.connectToHost(keyCredentials()), ErrorCode::NoError);
    Output output;
    QCOMPARE(run(client, QStringLiteral("echo start; head -c 2097152 /dev/zero | tr '\\0' e >&2; echo end"), output),
             ErrorCode::NoError);
    QCOMPARE(output.out, QByteArray("start\nend\n"));
    QCOMPARE(output.err.size(), 2097152);
    QCOMPARE(output.err.count('e'), 2097152);
    // All of standard output is delivered before standard error.
    QCOMPARE(output.order.indexOf(QLatin1Char('e')), output.order.lastIndexOf(QLatin1Char('o')) + 1);
}

void TestSshClient::callbackErrorEndsCommand_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<bool>("onStdErr");
    QTest::newRow("endless standard output") << "yes" << false;
    QTest::newRow("standard error") << "echo a; echo b >&2; echo c >&2" << true;
}

void TestSshClient::callbackErrorEndsCommand()
{
    QFETCH(QString, command);
    QFETCH(bool, onStdErr);
    libssh::Client client;
    QCOMPARE(client.connectToHost(keyCredentials()), ErrorCode::NoError);
    int calls = 0;
    const libssh::Client::OutputCallback failing = [&calls](const QString &, libssh::Client &) {
        ++calls;
        return ErrorCode::ServerContainerMissingError;
    };
    const libssh::Client::OutputCallback ignore = [](const QString &, libssh::Client &) { return ErrorCode::NoError; };
    QCOMPARE(client.executeCommand(command, onStdErr ? ignore : failing, onStdErr ? failing : ignore),
             ErrorCode::ServerContainerMissingError);
    QCOMPARE(calls, 1);
    // The channel was closed; the session goes on.
    Output output;
    QCOMPARE(run(client, QStringLiteral("echo next"), output), ErrorCode::NoError);
    QCOMPARE(output.out, QByteArray("next\n"));
}

void TestSshClient::writeToChannelFromCallback()
{
    libssh::Client client;
    QCOMPARE(client.connectToHost(keyCredentials()), ErrorCode::NoError);
    QByteArray out;
    const libssh::Client::OutputCallback answer = [&out](const QString &chunk, libssh::Client &c) {
        out += chunk.toUtf8();
        if (chunk.contains(QLatin1String("Automatically restart Docker daemon?")))
            return c.writeToChannel(QStringLiteral("yes, bitte – ✓"));
        return ErrorCode::NoError;
    };
    QCOMPARE(client.executeCommand(QStringLiteral("echo 'Automatically restart Docker daemon? [yes/no]'; read x; "
                                                  "echo \"got:$x\"; printf '%s' \"$x\" | wc -c"),
                                   answer, {}),
             ErrorCode::NoError);
    const QByteArray expectedAnswer = QStringLiteral("yes, bitte – ✓").toUtf8();
    QVERIFY2(out.contains("got:" + expectedAnswer + '\n'), out.constData());
    QVERIFY(out.endsWith(QByteArray::number(expectedAnswer.size()) + '\n'));
}

void TestSshClient::runsFromAPoolThread()
{
    // Install pages run server operations on the global thread pool; their
    // waits must not starve the pool that runs the SSH work, even when the
    // pool has a single thread.
    QThreadPool *pool = QThreadPool::globalInstance();
    const int maxThreads = pool->maxThreadCount();
    pool->setMaxThreadCount(1);
    const auto restore = qScopeGuard([pool, maxThreads] { pool->setMaxThreadCount(maxThreads); });

    std::atomic<int> result = -1;
    QByteArray out;
    const ServerCredentials credentials = keyCredentials();
    pool->start([&] {
        libssh::Client client;
        ErrorCode error = client.connectToHost(credentials);
        if (error == ErrorCode::NoError) {
            Output output;
            error = run(client, QStringLiteral("echo from-pool"), output);
            out = output.out;
        }
        result = error;
    });
    QVERIFY(tessaro::test::waitFor([&] { return result.load() != -1; }, 60000));
    QCOMPARE(result.load(), int(ErrorCode::NoError));
    QCOMPARE(out, QByteArray("from-pool\n"));
}

void TestSshClient::scpCopies_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<libssh::ScpOverwriteMode>("mode");
    QByteArray binary;
    for (int i = 0; i < 50000; ++i)
        binary += char((i * 7 + i / 256) & 0xff);
    QTest::newRow("empty file") << QByteArray() << libssh::ScpOverwriteMode::Replace;
    QTest::newRow("non-ASCII text") << QStringLiteral("Привет, мир ✓\nzweite Zeile: äöü\n").toUtf8()
                                    << libssh::ScpOverwriteMode::Replace;
    QTest::newRow("several chunks, append mode") << binary << libssh::ScpOverwriteMode::Append;
}

void TestSshClient::scpCopies()
{
    QFETCH(QByteArray, content);
    QFETCH(libssh::ScpOverwriteMode, mode);
    const QString local = tessaro::test::scratchDir() + QStringLiteral("/upload.bin");
    QFile file(local);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(file.write(content), content.size());
    file.close();

    libssh::Client client;
    QCOMPARE(client.connectToHost(keyCredentials()), ErrorCode::NoError);
    const QString remote = QStringLiteral("/tmp/%1.tmp").arg(QTest::currentDataTag()).replace(QLatin1Char(' '), '_');
    QCOMPARE(client.scpFileCopy(mode, local, remote, QStringLiteral("non_desc")), ErrorCode::NoError);

    QFile copied(kit.serverPath(remote));
    QVERIFY2(copied.open(QIODevice::ReadOnly), qPrintable(copied.fileName()));
    QCOMPARE(copied.readAll(), content);
    // The session is still usable after a copy.
    Output output;
    QCOMPARE(run(client, QStringLiteral("wc -c < ") + remote, output), ErrorCode::NoError);
    QCOMPARE(output.out.trimmed(), QByteArray::number(content.size()));
}

void TestSshClient::scpMissingLocalFile()
{
    libssh::Client client;
    QCOMPARE(client.connectToHost(keyCredentials()), ErrorCode::NoError);
    QCOMPARE(client.scpFileCopy(libssh::ScpOverwriteMode::Replace, tessaro::test::scratchDir() + "/no-such-file",
                                QStringLiteral("/tmp/never.tmp"), QString()),
             ErrorCode::OpenError);
    QVERIFY(!QFileInfo::exists(kit.serverPath(QStringLiteral("/tmp/never.tmp"))));
    Output output;
    QCOMPARE(run(client, QStringLiteral("echo still-here"), output), ErrorCode::NoError);
}

void TestSshClient::scpReplacesAnEarlierUpload_data()
{
    QTest::addColumn<libssh::ScpOverwriteMode>("mode");
    QTest::newRow("replace") << libssh::ScpOverwriteMode::Replace;
    QTest::newRow("append") << libssh::ScpOverwriteMode::Append;
}

void TestSshClient::scpReplacesAnEarlierUpload()
{
    // The copy always writes the whole file, in both modes; the file is
    // private to the login user, who can replace it by a later upload.
    QFETCH(libssh::ScpOverwriteMode, mode);
    const QString local = tessaro::test::scratchDir() + QStringLiteral("/again.txt");
    const QString remote = QStringLiteral("/opt/again-%1.txt").arg(QTest::currentDataTag());
    libssh::Client client;
    QCOMPARE(client.connectToHost(keyCredentials()), ErrorCode::NoError);
    for (const QByteArray &content : {QByteArray("first, longer content\n"), QByteArray("second\n")}) {
        QFile file(local);
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(content);
        file.close();
        QCOMPARE(client.scpFileCopy(mode, local, remote, QString()), ErrorCode::NoError);
        QFile copied(kit.serverPath(remote));
        QVERIFY(copied.open(QIODevice::ReadOnly));
        QCOMPARE(copied.readAll(), content);
    }
    struct stat info
    {
    };
    QCOMPARE(::stat(QFile::encodeName(kit.serverPath(remote)).constData(), &info), 0);
    QCOMPARE(int(info.st_mode & 07777), 0600);
}

void TestSshClient::scpToMissingFolder()
{
    const QString local = tessaro::test::scratchDir() + QStringLiteral("/small.txt");
    QFile file(local);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("x");
    file.close();
    libssh::Client client;
    QCOMPARE(client.connectToHost(keyCredentials()), ErrorCode::NoError);
    const ErrorCode error = client.scpFileCopy(libssh::ScpOverwriteMode::Replace, local,
                                               QStringLiteral("/tmp/no/such/folder/file.txt"), QString());
    QVERIFY(error != ErrorCode::NoError);
}

void TestSshClient::failedScpDoesNotTaintLaterCommands()
{
    // Each operation reports its own result, not an error that libssh kept
    // from an earlier one.
    const QString local = tessaro::test::scratchDir() + QStringLiteral("/taint.txt");
    QVERIFY(writeFile(local, "x"));
    libssh::Client client;
    QCOMPARE(client.connectToHost(keyCredentials()), ErrorCode::NoError);
    QVERIFY(client.scpFileCopy(libssh::ScpOverwriteMode::Replace, local, QStringLiteral("/tmp/no/such/folder/f.txt"),
                               QString()) != ErrorCode::NoError);
    Output output;
    QCOMPARE(run(client, QStringLiteral("echo fine"), output), ErrorCode::NoError);
    QCOMPARE(output.out, QByteArray("fine\n"));
    QCOMPARE(client.scpFileCopy(libssh::ScpOverwriteMode::Replace, local, QStringLiteral("/tmp/taint.txt"), QString()),
             ErrorCode::NoError);
    QCOMPARE(client.executeCommand(QStringLiteral("cat /tmp/taint.txt"), output.stdOut(), output.stdErr()),
             ErrorCode::NoError);
    QVERIFY(output.out.endsWith("x"));
}

void TestSshClient::fileErrorMapping_data()
{
    QTest::addColumn<QFileDevice::FileError>("fileError");
    QTest::addColumn<ErrorCode>("expected");
    QTest::newRow("no error") << QFileDevice::NoError << ErrorCode::NoError;
    QTest::newRow("read") << QFileDevice::ReadError << ErrorCode::ReadError;
    QTest::newRow("fatal") << QFileDevice::FatalError << ErrorCode::FatalError;
    QTest::newRow("open") << QFileDevice::OpenError << ErrorCode::OpenError;
    QTest::newRow("abort") << QFileDevice::AbortError << ErrorCode::AbortError;
    QTest::newRow("permissions") << QFileDevice::PermissionsError << ErrorCode::PermissionsError;
    QTest::newRow("write") << QFileDevice::WriteError << ErrorCode::UnspecifiedError;
    QTest::newRow("resource") << QFileDevice::ResourceError << ErrorCode::UnspecifiedError;
    QTest::newRow("time-out") << QFileDevice::TimeOutError << ErrorCode::UnspecifiedError;
    QTest::newRow("copy") << QFileDevice::CopyError << ErrorCode::UnspecifiedError;
}

void TestSshClient::fileErrorMapping()
{
    QFETCH(QFileDevice::FileError, fileError);
    QFETCH(ErrorCode, expected);
    QCOMPARE(libssh::Client::toFileErrorCode(fileError), expected);
}

void TestSshClient::sshErrorMapping_data()
{
    QTest::addColumn<int>("libsshCode");
    QTest::addColumn<QString>("text");
    QTest::addColumn<ErrorCode>("expected");
    QTest::newRow("no error") << 0 << QString() << ErrorCode::NoError;
    QTest::newRow("request denied") << 1 << "Access denied for 'password'" << ErrorCode::SshRequestDeniedError;
    QTest::newRow("fatal") << 2 << "Socket error: disconnected" << ErrorCode::SshInternalError;
    QTest::newRow("interrupted") << 3 << "Interrupted" << ErrorCode::SshInterruptedError;
    QTest::newRow("unknown code") << 7 << "Something" << ErrorCode::SshInternalError;
    QTest::newRow("time-out text") << 2 << "Timeout connecting to 192.0.2.1" << ErrorCode::SshTimeoutError;
    QTest::newRow("time-out text wins over denied") << 1 << "Timeout connecting to host" << ErrorCode::SshTimeoutError;
    QTest::newRow("time-out text is case-sensitive")
        << 2 << "timeout connecting to host" << ErrorCode::SshInternalError;
}

void TestSshClient::sshErrorMapping()
{
    QFETCH(int, libsshCode);
    QFETCH(QString, text);
    QFETCH(ErrorCode, expected);
    QCOMPARE(libssh::Client::sshErrorCodeFor(libsshCode, text), expected);
}

QTEST_GUILESS_MAIN(TestSshClient)
#include "tst_sshclient.moc"
