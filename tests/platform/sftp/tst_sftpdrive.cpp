// SFTP drives through sshfs against the test server's SFTP share: a file
// written through the mount reaches the server, the password is on no command
// line, the drive's end unmounts it and ends sshfs, and a wrong password or an
// unknown host key is refused with nothing left mounted. The program runs in
// a mount namespace of its own.

#include "platform/sftp/sftpdrive.h"
#include "tests/support/privatemounts.h"
#include "tests/support/sshserverkit.h"
#include "tests/support/testenv.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSignalSpy>
#include <QTest>

#include <memory>

using tessaro::platform::SftpDrive;
using tessaro::platform::SftpDriveError;
using tessaro::platform::SftpDriveRequest;
using tessaro::test::SshServerKit;

// Lets the enum travel in a QVariant, which is how QSignalSpy keeps the arguments of finished().
Q_DECLARE_METATYPE(tessaro::platform::SftpDriveError)

namespace {

// Set once in main() and checked in initTestCase(), so that a missing namespace shows up as a test
// failure with a message.
bool g_privateMounts = false;
// The time mount() is given. The tests wait five seconds longer for finished(), so the drive's own
// time-out would be reported before the test gives up.
constexpr int kMountBoundMs = 30000;

// The processes of this machine whose command line holds text.
QStringList commandLinesWith(const QByteArray &text)
{
    QStringList found;
    for (const QString &entry : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        // Only folders with a number for a name are processes; /proc holds others too.
        bool isPid = false;
        entry.toInt(&isPid);
        if (!isPid)
            continue;
        QFile file(QStringLiteral("/proc/%1/cmdline").arg(entry));
        // A process may end between the listing and the read; it is then passed over. The
        // arguments in cmdline are separated by null bytes, so a text inside one argument is found
        // whole.
        if (file.open(QIODevice::ReadOnly) && file.readAll().contains(text))
            found << entry;
    }
    return found;
}

// Whether an sshfs started by this test still runs.
// The public part of a fresh ed25519 key ("ssh-ed25519 AAAA..."), not the
// server's.
QByteArray otherHostKey()
{
    // Both files are removed first because ssh-keygen asks before it overwrites a key, and nobody
    // is there to answer.
    const QString base = tessaro::test::scratchDir() + QStringLiteral("/other_host_key");
    QFile::remove(base);
    QFile::remove(base + QStringLiteral(".pub"));
    QProcess keygen;
    // The empty argument after -N is the passphrase: with none given, ssh-keygen would ask for
    // one.
    keygen.start(QStringLiteral("ssh-keygen"),
                 {QStringLiteral("-q"), QStringLiteral("-t"), QStringLiteral("ed25519"), QStringLiteral("-N"), QString(),
                  QStringLiteral("-f"), base});
    keygen.waitForFinished(10000);
    QFile pub(base + QStringLiteral(".pub"));
    QByteArray key;
    // The file reads "type key comment". The first two fields are kept, which is the part a
    // known_hosts line needs after the host. If no key was made, the result is empty.
    if (pub.open(QIODevice::ReadOnly))
        key = pub.readAll().split(' ').mid(0, 2).join(' ');
    QFile::remove(base);
    QFile::remove(base + QStringLiteral(".pub"));
    return key;
}

// Counts only sshfs processes whose parent is this program, so a drive the user has mounted
// elsewhere does not disturb the tests.
bool anySshfsRunning()
{
    const QByteArray self = QByteArray::number(QCoreApplication::applicationPid());
    for (const QString &entry : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        // Entries that are not processes, and processes that have just ended, have no stat file to
        // open and are skipped.
        QFile file(QStringLiteral("/proc/%1/stat").arg(entry));
        if (!file.open(QIODevice::ReadOnly))
            continue;
        // "pid (comm) state ppid ..."
        const QByteArray stat = file.readAll();
        // The last bracket is searched for because a process name may itself contain brackets and
        // spaces.
        const qsizetype close = stat.lastIndexOf(')');
        // Skips the bracket and the space after it. From "412 (sshfs) S 300 ..." this leaves "S",
        // "300" and so on, so index 1 is the parent's id.
        const QList<QByteArray> rest = stat.mid(close + 2).split(' ');
        if (stat.contains("(sshfs)") && rest.value(1) == self)
            return true;
    }
    return false;
}

} // namespace

class TestSftpDrive : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();

    void mountedShareReachesServerAndGoesWithTheDrive();
    void refusedMountLeavesNothing_data();
    void refusedMountLeavesNothing();
    void unknownHostKeyIsRecorded_data();
    void unknownHostKeyIsRecorded();
    void requestsRefusedBeforeAnythingStarts_data();
    void requestsRefusedBeforeAnythingStarts();
    void mountPointIsOnePerServer();

private:
    SftpDriveRequest request() const;

    SshServerKit m_kit;
    QString m_knownHosts;
};

void TestSftpDrive::initTestCase()
{
    qRegisterMetaType<SftpDriveError>();
    // A failure in initTestCase() keeps Qt Test from running the other tests, so nothing is
    // mounted outside a private namespace.
    QVERIFY2(g_privateMounts, "needs a mount namespace of its own (unshare)");
    QVERIFY2(tessaro::platform::sftpDriveMountingAvailable(), "needs sshfs and /dev/fuse");
    QVERIFY2(m_kit.start(), qPrintable(m_kit.errorString()));
    // The drive logs in with a password, which the test server can check only when it runs as
    // root.
    QVERIFY2(m_kit.canUsePasswords(), "password logins need root");
    m_knownHosts = tessaro::test::scratchDir() + QStringLiteral("/known_hosts");
    // QFile::copy() does not overwrite, so a file left from an earlier run would make the copy
    // fail. A copy is used so that the server kit's own file stays as it is.
    QFile::remove(m_knownHosts);
    QVERIFY(QFile::copy(m_kit.rootDir() + QStringLiteral("/etc/known_hosts"), m_knownHosts));
}

void TestSftpDrive::cleanupTestCase()
{
    m_kit.stop();
    QFile::remove(m_knownHosts);
}

// A request that the server accepts. The tests that expect a refusal start from it and change what
// they are about, so the rest cannot be the cause.
SftpDriveRequest TestSftpDrive::request() const
{
    SftpDriveRequest r;
    r.hostName = m_kit.host();
    r.port = QString::number(m_kit.port());
    r.userName = m_kit.userName();
    r.password = m_kit.password();
    r.knownHostsFile = m_knownHosts;
    return r;
}

void TestSftpDrive::mountedShareReachesServerAndGoesWithTheDrive()
{
    const SftpDriveRequest r = request();
    auto drive = std::make_unique<SftpDrive>();
    // The spy has to exist before mount() is called, or an early finished() would be missed.
    QSignalSpy finished(drive.get(), &SftpDrive::finished);
    QString message;
    // None here only says that the mount was started. Whether it worked comes later, with
    // finished().
    QCOMPARE(drive->mount(r, message, kMountBoundMs), SftpDriveError::None);
    QVERIFY(finished.wait(kMountBoundMs + 5000));
    QCOMPARE(finished.size(), 1);
    QVERIFY2(finished.at(0).at(0).value<SftpDriveError>() == SftpDriveError::None,
             qPrintable(finished.at(0).at(1).toString()));
    QVERIFY(drive->isMounted());
    const QString mountPoint = tessaro::platform::sftpMountPoint(r.hostName, r.port);
    QCOMPARE(drive->mountPoint(), mountPoint);
    QVERIFY(mountPoint.startsWith(QDir::homePath() + QStringLiteral("/Quenvar/")));
    // The list must hold this mount point and no other, which also shows that earlier tests left
    // none behind.
    QCOMPARE(tessaro::platform::sftpMountPoints(), QStringList{mountPoint});

    // A file written through the mount is on the server.
    QFile file(mountPoint + QStringLiteral("/through-the-drive.txt"));
    QVERIFY(file.open(QIODevice::WriteOnly));
    // The text is 22 bytes long with its line end.
    QCOMPARE(file.write("written on the client\n"), qint64(22));
    // Closing flushes what Qt and sshfs still hold; only after that is the server's copy compared.
    file.close();
    QCOMPARE(tessaro::test::readFile(m_kit.serverPath(QStringLiteral("~/through-the-drive.txt"))),
             QByteArray("written on the client\n"));

    // The password is on no command line while the drive is mounted.
    QVERIFY(!r.password.isEmpty());
    // An empty password would be found in every command line, hence the check before it. The
    // search covers all processes that can be read, among them sshfs and the ssh it starts.
    QCOMPARE(commandLinesWith(r.password.toUtf8()), QStringList());

    // Destroying the drive is the way to unmount it here; the test makes no separate call.
    drive.reset();
    // Checked at once, without a wait: the share has to be unmounted by the time the destructor
    // returns. The process and the folder get up to ten seconds more.
    QCOMPARE(tessaro::platform::sftpMountPoints(), QStringList());
    QTRY_VERIFY_WITH_TIMEOUT(!anySshfsRunning(), 10000);
    QTRY_VERIFY_WITH_TIMEOUT(!QFileInfo::exists(mountPoint), 10000);
    // Removing the mount point must not reach through it: the file on the server has to be still
    // there. The test then deletes it itself.
    QVERIFY(QFile::exists(m_kit.serverPath(QStringLiteral("~/through-the-drive.txt"))));
    QFile::remove(m_kit.serverPath(QStringLiteral("~/through-the-drive.txt")));
}

void TestSftpDrive::refusedMountLeavesNothing_data()
{
    QTest::addColumn<QString>("password"); // empty: the right one
    QTest::addColumn<bool>("keyChanged");
    QTest::addColumn<QString>("knownHostsName"); // in the scratch folder
    QTest::newRow("wrong password") << QStringLiteral("not-the-password") << false << QString();
    // The password is the right one here, so only the host key can cause the refusal.
    QTest::newRow("host key changed") << QString() << true << QStringLiteral("other_known_hosts");
    // ssh would take the path as two files, or expand %h, if it were not quoted.
    QTest::newRow("host key changed, path with a space and a percent sign")
        << QString() << true << QStringLiteral("other known_hosts %h, \"\\x\"");
}

void TestSftpDrive::refusedMountLeavesNothing()
{
    QFETCH(QString, password);
    QFETCH(bool, keyChanged);
    QFETCH(QString, knownHostsName);

    SftpDriveRequest r = request();
    if (!password.isEmpty())
        r.password = password;
    // In the wrong password row the name is empty and this is only the scratch folder. It is used
    // and removed only when keyChanged is set.
    const QString otherKnownHosts = tessaro::test::scratchDir() + QLatin1Char('/') + knownHostsName;
    // What an unquoted "other known_hosts ..." would be cut down to at its first space. The end of
    // the test checks that no such file appeared.
    const QString firstWord = tessaro::test::scratchDir() + QStringLiteral("/other");
    if (keyChanged) {
        // The server's entry holds another key than the one it shows.
        r.knownHostsFile = otherKnownHosts;
        QFile file(r.knownHostsFile);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // A host on a port of its own is listed as "[host]:port" in known_hosts. The entry must
        // match the server, or ssh would see an unknown host and record it instead of a changed
        // key. The file closes at the end of this block, before ssh reads it.
        file.write(QStringLiteral("[%1]:%2 ").arg(r.hostName, r.port).toUtf8() + otherHostKey() + '\n');
    }
    auto drive = std::make_unique<SftpDrive>();
    QSignalSpy finished(drive.get(), &SftpDrive::finished);
    QString message;
    // A wrong password or key shows only once ssh talks to the server, so the start itself
    // succeeds and the refusal comes through finished().
    QCOMPARE(drive->mount(r, message, kMountBoundMs), SftpDriveError::None);
    QVERIFY(finished.wait(kMountBoundMs + 5000));
    QCOMPARE(finished.size(), 1);
    const QString reason = finished.at(0).at(1).toString();
    QVERIFY2(finished.at(0).at(0).value<SftpDriveError>() == SftpDriveError::AccessDenied, qPrintable(reason));
    // The reason may be shown to the user, so the password that was tried must not be in it.
    QVERIFY2(!reason.contains(r.password), qPrintable(reason));
    QVERIFY(!drive->isMounted());
    QCOMPARE(tessaro::platform::sftpMountPoints(), QStringList());
    // The folder made for the mount must be gone as well, not just the mount.
    QVERIFY(!QFileInfo::exists(tessaro::platform::sftpMountPoint(r.hostName, r.port)));
    drive.reset();
    // Also with the drive gone, no sshfs may stay behind, for instance one still waiting for a
    // password.
    QTRY_VERIFY_WITH_TIMEOUT(!anySshfsRunning(), 10000);
    // ssh never wrote to a file named after part of the path.
    QVERIFY(!QFileInfo::exists(firstWord));
    if (keyChanged)
        QFile::remove(otherKnownHosts);
}

void TestSftpDrive::unknownHostKeyIsRecorded_data()
{
    QTest::addColumn<QString>("knownHostsName"); // in the scratch folder
    QTest::newRow("plain path") << QStringLiteral("fresh_known_hosts");
    // The same characters as in the changed key test: a space, a percent sign, a comma, quotes and
    // a backslash. Here ssh has to write to the path, not only read it.
    QTest::newRow("path with a space and a percent sign") << QStringLiteral("fresh known_hosts %h, \"\\x\"");
}

void TestSftpDrive::unknownHostKeyIsRecorded()
{
    // As with the client's SSH sessions, the first connection to a server
    // records its key, in the file named; the drive mounts.
    QFETCH(QString, knownHostsName);
    SftpDriveRequest r = request();
    r.knownHostsFile = tessaro::test::scratchDir() + QLatin1Char('/') + knownHostsName;
    // The file must not exist, so that the key read back below can only come from this connection.
    QFile::remove(r.knownHostsFile);
    auto drive = std::make_unique<SftpDrive>();
    QSignalSpy finished(drive.get(), &SftpDrive::finished);
    QString message;
    QCOMPARE(drive->mount(r, message, kMountBoundMs), SftpDriveError::None);
    QVERIFY(finished.wait(kMountBoundMs + 5000));
    QVERIFY2(finished.at(0).at(0).value<SftpDriveError>() == SftpDriveError::None,
             qPrintable(finished.at(0).at(1).toString()));
    QFile recorded(r.knownHostsFile);
    QVERIFY(recorded.open(QIODevice::ReadOnly));
    // The entry may be hashed (the system's ssh settings decide); its key is
    // the server's.
    QFile serverKnown(m_knownHosts);
    QVERIFY(serverKnown.open(QIODevice::ReadOnly));
    // A line reads "host type key", so index 2 is the key itself.
    const QByteArray serverKey = serverKnown.readAll().trimmed().split(' ').value(2);
    QVERIFY(!serverKey.isEmpty());
    // Only the key is searched for: hashing changes the host field and leaves the key readable.
    QVERIFY(recorded.readAll().contains(serverKey));
    drive.reset();
    QTRY_VERIFY_WITH_TIMEOUT(!anySshfsRunning(), 10000);
    QFile::remove(r.knownHostsFile);
}

void TestSftpDrive::requestsRefusedBeforeAnythingStarts_data()
{
    QTest::addColumn<QString>("host");
    QTest::addColumn<QString>("port");
    QTest::addColumn<QString>("user");
    QTest::addColumn<bool>("knownHosts");
    QTest::addColumn<int>("error");
    // Kept as an int because the column is one, which lets QCOMPARE print the value.
    const int invalid = int(SftpDriveError::InvalidRequest);
    // A host beginning with a dash could be taken as an option on a command line, and this option
    // names a program to run.
    QTest::newRow("host that reads as an option") << "-oProxyCommand=x" << "22" << "u" << true << invalid;
    // The user and host are written as user@host, so an extra @ would shift where the host begins.
    QTest::newRow("user with a host in it") << "127.0.0.1" << "22" << "u@evil" << true << invalid;
    QTest::newRow("user that reads as an option") << "127.0.0.1" << "22" << "-F/x" << true << invalid;
    // 70000 is a number, but above 65535, the highest port.
    QTest::newRow("port out of range") << "127.0.0.1" << "70000" << "u" << true << invalid;
    // The text begins with a good number, so the whole of it has to be checked and not just its
    // start.
    QTest::newRow("port not a number") << "127.0.0.1" << "22 -v" << "u" << true << invalid;
    // With no file named, there would be nowhere to check or record the server's key.
    QTest::newRow("no known_hosts file named") << "127.0.0.1" << "22" << "u" << false << invalid;
}

void TestSftpDrive::requestsRefusedBeforeAnythingStarts()
{
    QFETCH(QString, host);
    QFETCH(QString, port);
    QFETCH(QString, user);
    QFETCH(bool, knownHosts);
    QFETCH(int, error);

    SftpDriveRequest r = request();
    r.hostName = host;
    r.port = port;
    r.userName = user;
    if (!knownHosts)
        r.knownHostsFile.clear();
    SftpDrive drive;
    QSignalSpy finished(&drive, &SftpDrive::finished);
    QString message;
    // These refusals come straight from mount(), unlike a wrong password, which is reported later.
    QCOMPARE(int(drive.mount(r, message, kMountBoundMs)), error);
    QVERIFY(!message.isEmpty());
    QVERIFY(!anySshfsRunning());
    // A refused request sends no finished(), so a caller gets one answer and not two.
    QCOMPARE(finished.size(), 0);
}

// Each server and port has its own folder name. Slashes and colons become underscores, and a name
// that would begin with a dot gets one in front: "../../etc" gives "_.._.._etc", a single folder
// below the base. An empty port adds nothing to the name.
void TestSftpDrive::mountPointIsOnePerServer()
{
    const QString base = QDir::homePath() + QStringLiteral("/Quenvar/");
    // Port 22, the usual one for SSH, is left out of the name; any other, like the 2222 below, is
    // added after an underscore.
    QCOMPARE(tessaro::platform::sftpMountPoint(QStringLiteral("vpn.example.com"), QStringLiteral("22")),
             base + QStringLiteral("vpn.example.com"));
    QCOMPARE(tessaro::platform::sftpMountPoint(QStringLiteral("203.0.113.5"), QStringLiteral("2222")),
             base + QStringLiteral("203.0.113.5_2222"));
    // Nothing in a host text can leave the folder.
    QCOMPARE(tessaro::platform::sftpMountPoint(QStringLiteral("../../etc"), QString()),
             base + QStringLiteral("_.._.._etc"));
    // Each colon becomes one underscore, so the double colon gives two and stays visible in the
    // name.
    QCOMPARE(tessaro::platform::sftpMountPoint(QStringLiteral("2001:db8::1"), QStringLiteral("22")),
             base + QStringLiteral("2001_db8__1"));
}

int main(int argc, char **argv)
{
    // Comes before everything else, so that whatever is started later, sshfs included, inherits
    // the mount namespace. The result is only kept here and judged in initTestCase().
    g_privateMounts = tessaro::test::enterPrivateMounts(argc, argv);
    QCoreApplication app(argc, argv);
    TestSftpDrive test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_sftpdrive.moc"
