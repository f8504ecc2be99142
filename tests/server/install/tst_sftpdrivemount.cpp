// "Mount folder" of the SFTP page through the install controller, with real
// sshfs against the test server's SFTP share, in a mount namespace of the
// test's own: a mounted drive that goes away by itself (its sshfs ends, it is
// unmounted outside, its connection is reset, its server goes) is reported as
// disconnected, leaves nothing mounted, and the next mount mounts it again; a
// mount whose sshfs died in an earlier run is detached before its folder is
// touched, and the drive mounts over it.

#include "core/settings/secureappsettingsrepository.h"
#include "core/settings/secureqsettings.h"
#include "core/settings/secureserversrepository.h"
#include "platform/sftp/sftpdrive.h"
#include "server/install/installcontroller.h"
#include "tests/support/memorycredentialstore.h"
#include "tests/support/privatemounts.h"
#include "tests/support/sshserverkit.h"
#include "tests/support/stallingsshserver.h"
#include "tests/support/testenv.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTcpServer>
#include <QTest>

#include <memory>

#include <csignal>
#include <sys/mount.h>

using tessaro::ErrorCode;
using tessaro::ServerCredentials;
using tessaro::test::SshServerKit;
using tessaro::test::StallingSshServer;

namespace {

bool g_privateMounts = false;
// A mount answers within its own bound (20 s); a drive that goes away is
// found within sshfs's own end or the drive's watch of its mount.
constexpr int kMountWaitMs = 40000;
constexpr int kEndMs = 15000;

enum class GoneBy { SshfsKilled, UnmountedOutside, ConnectionReset, ServerGone };
enum class FrozenBy { Nothing, Link, Sshfs };

// The pids of the sshfs processes whose command line names the folder.
QList<int> sshfsFor(const QString &mountPoint)
{
    QList<int> found;
    for (const QString &entry : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile comm(QStringLiteral("/proc/%1/comm").arg(entry));
        if (!comm.open(QIODevice::ReadOnly) || comm.readAll().trimmed() != "sshfs")
            continue;
        QFile cmdline(QStringLiteral("/proc/%1/cmdline").arg(entry));
        if (cmdline.open(QIODevice::ReadOnly) && cmdline.readAll().contains(QFile::encodeName(mountPoint) + '\0'))
            found << entry.toInt();
    }
    return found;
}

} // namespace

Q_DECLARE_METATYPE(GoneBy)
Q_DECLARE_METATYPE(FrozenBy)

class TestSftpDriveMount : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void driveThatWentAwayMountsAgain_data();
    void driveThatWentAwayMountsAgain();
    void deadMountOfAnEarlierRunIsDetachedFirst();
    void serverThatCannotBeReached();
    void mountPressChecksAMountedDrive_data();
    void mountPressChecksAMountedDrive();

private:
    // Starts a mount and waits for its answer; UnknownError when none came.
    ErrorCode mount(const ServerCredentials &share, int port);

    SshServerKit m_kit;
    std::shared_ptr<tessaro::test::MemoryCredentialStore> m_keyring;
    std::unique_ptr<SecureQSettings> m_settings;
    std::unique_ptr<SecureServersRepository> m_servers;
    std::unique_ptr<SecureAppSettingsRepository> m_appSettings;
    std::unique_ptr<InstallController> m_controller;
};

void TestSftpDriveMount::initTestCase()
{
    QVERIFY2(g_privateMounts, "needs a mount namespace of its own (unshare)");
    QVERIFY2(tessaro::platform::sftpDriveMountingAvailable(), "needs sshfs and /dev/fuse");
    QVERIFY2(m_kit.start(), qPrintable(m_kit.errorString()));
    QVERIFY2(m_kit.canUsePasswords(), "password logins need root");
    m_keyring = std::make_shared<tessaro::test::MemoryCredentialStore>();
    m_settings = std::make_unique<SecureQSettings>(QStringLiteral("QuenvarTest"), QStringLiteral("tst_sftpdrivemount"),
                                                   nullptr, true, m_keyring);
}

void TestSftpDriveMount::cleanupTestCase()
{
    m_settings.reset();
    m_kit.stop();
}

void TestSftpDriveMount::init()
{
    m_servers = std::make_unique<SecureServersRepository>(m_settings.get());
    m_appSettings = std::make_unique<SecureAppSettingsRepository>(m_settings.get());
    m_controller = std::make_unique<InstallController>(m_servers.get(), m_appSettings.get());
}

void TestSftpDriveMount::cleanup()
{
    m_controller.reset();
    m_servers.reset();
    m_appSettings.reset();
    QTRY_COMPARE_WITH_TIMEOUT(tessaro::platform::sftpMountPoints(), QStringList(), kEndMs);
}

ErrorCode TestSftpDriveMount::mount(const ServerCredentials &share, int port)
{
    QSignalSpy finished(m_controller.get(), &InstallController::sftpDriveMountFinished);
    const ErrorCode started =
        m_controller->mountSftpDrive(share, QString::number(port), share.secretData, share.userName);
    if (started != ErrorCode::NoError)
        return started;
    if (!finished.wait(kMountWaitMs))
        return ErrorCode::UnknownError;
    return finished.constFirst().constFirst().value<ErrorCode>();
}

void TestSftpDriveMount::driveThatWentAwayMountsAgain_data()
{
    QTest::addColumn<GoneBy>("goneBy");
    QTest::newRow("sshfs ends") << GoneBy::SshfsKilled;
    QTest::newRow("unmounted outside") << GoneBy::UnmountedOutside;
    QTest::newRow("connection reset") << GoneBy::ConnectionReset;
    QTest::newRow("server goes") << GoneBy::ServerGone;
}

void TestSftpDriveMount::driveThatWentAwayMountsAgain()
{
    QFETCH(GoneBy, goneBy);
    // The share is reached through a relay that can break the connection.
    StallingSshServer relay(StallingSshServer::Mode::RelayUntilFrozen, m_kit.port());
    QVERIFY(relay.startListening());
    const ServerCredentials share = m_kit.passwordCredentials();
    const QString mountPoint = tessaro::platform::sftpMountPoint(share.hostName, QString::number(relay.port()));

    QCOMPARE(mount(share, relay.port()), ErrorCode::NoError);
    QCOMPARE(tessaro::platform::sftpMountPoints(), QStringList{mountPoint});
    const QList<int> sshfs = sshfsFor(mountPoint);
    QCOMPARE(sshfs.size(), 1);

    QSignalSpy disconnected(m_controller.get(), &InstallController::sftpDriveDisconnected);
    switch (goneBy) {
    case GoneBy::SshfsKilled:
        // Killed, sshfs leaves its mount behind, dead.
        QCOMPARE(::kill(sshfs.constFirst(), SIGKILL), 0);
        break;
    case GoneBy::UnmountedOutside:
        QCOMPARE(::umount2(QFile::encodeName(mountPoint).constData(), MNT_DETACH), 0);
        break;
    case GoneBy::ConnectionReset:
        relay.cut(StallingSshServer::Cut::Reset);
        break;
    case GoneBy::ServerGone:
        relay.cut(StallingSshServer::Cut::Close);
        break;
    }
    QVERIFY(disconnected.wait(kMountWaitMs) || !disconnected.isEmpty());
    QCOMPARE(disconnected.size(), 1);
    QCOMPARE(disconnected.constFirst().constFirst().toString(), mountPoint);
    // Nothing of the drive is left.
    QTRY_COMPARE_WITH_TIMEOUT(tessaro::platform::sftpMountPoints(), QStringList(), kEndMs);
    QTRY_COMPARE_WITH_TIMEOUT(sshfsFor(mountPoint), QList<int>(), kEndMs);

    // "Mount folder" again mounts it again.
    QCOMPARE(mount(share, relay.port()), ErrorCode::NoError);
    QCOMPARE(tessaro::platform::sftpMountPoints(), QStringList{mountPoint});
    QCOMPARE(sshfsFor(mountPoint).size(), 1);
    QVERIFY(QFileInfo(mountPoint + QStringLiteral("/.")).isDir());

    m_controller->unmountSftpDrives();
    QTRY_COMPARE_WITH_TIMEOUT(tessaro::platform::sftpMountPoints(), QStringList(), kEndMs);
    QTRY_COMPARE_WITH_TIMEOUT(sshfsFor(mountPoint), QList<int>(), kEndMs);
    QTRY_VERIFY_WITH_TIMEOUT(!QFileInfo::exists(mountPoint), kEndMs);
}

void TestSftpDriveMount::deadMountOfAnEarlierRunIsDetachedFirst()
{
    const ServerCredentials share = m_kit.passwordCredentials();
    const QString mountPoint = tessaro::platform::sftpMountPoint(share.hostName, QString::number(share.port));

    // An earlier run's sshfs mounted the folder and was killed: the mount is
    // still there, and any access to the folder fails.
    QVERIFY(QDir().mkpath(mountPoint));
    QProcess earlier;
    earlier.start(QStandardPaths::findExecutable(QStringLiteral("sshfs")),
                  {QStringLiteral("%1@%2:").arg(share.userName, share.hostName), mountPoint, QStringLiteral("-f"),
                   QStringLiteral("-p"), QString::number(share.port), QStringLiteral("-o"),
                   QStringLiteral("password_stdin"), QStringLiteral("-o"), QStringLiteral("StrictHostKeyChecking=no"),
                   QStringLiteral("-o"), QStringLiteral("UserKnownHostsFile=/dev/null")});
    QVERIFY(earlier.waitForStarted());
    earlier.write(share.secretData.toUtf8() + '\n');
    earlier.closeWriteChannel();
    QTRY_COMPARE_WITH_TIMEOUT(tessaro::platform::sftpMountPoints(), QStringList{mountPoint}, kMountWaitMs);
    QTRY_VERIFY_WITH_TIMEOUT(QFileInfo(mountPoint + QStringLiteral("/.")).isDir(), kMountWaitMs);
    earlier.kill();
    QVERIFY(earlier.waitForFinished(kEndMs));
    QCOMPARE(tessaro::platform::sftpMountPoints(), QStringList{mountPoint});
    // Once the kernel's cached view of the folder has expired.
    QTRY_VERIFY_WITH_TIMEOUT(!QFileInfo(mountPoint + QStringLiteral("/.")).isDir(), kMountWaitMs);

    QCOMPARE(mount(share, share.port), ErrorCode::NoError);
    QCOMPARE(tessaro::platform::sftpMountPoints(), QStringList{mountPoint});
    QCOMPARE(sshfsFor(mountPoint).size(), 1);
    QVERIFY(QFileInfo(mountPoint + QStringLiteral("/.")).isDir());

    m_controller->unmountSftpDrives();
    QTRY_COMPARE_WITH_TIMEOUT(tessaro::platform::sftpMountPoints(), QStringList(), kEndMs);
    QTRY_VERIFY_WITH_TIMEOUT(!QFileInfo::exists(mountPoint), kEndMs);
}

// A server that is gone (nothing listens on its port) cannot be reached:
// the answer says so, and nothing is left mounted.
void TestSftpDriveMount::serverThatCannotBeReached()
{
    ServerCredentials share = m_kit.passwordCredentials();
    QTcpServer probe;
    QVERIFY(probe.listen(QHostAddress::LocalHost));
    const int closedPort = probe.serverPort();
    probe.close();
    QCOMPARE(mount(share, closedPort), ErrorCode::SshTimeoutError);
    QCOMPARE(tessaro::platform::sftpMountPoints(), QStringList());
    QTRY_COMPARE_WITH_TIMEOUT(sshfsFor(tessaro::platform::sftpMountPoint(share.hostName, QString::number(closedPort))),
                              QList<int>(), kEndMs);
}

// "Mount folder" on a drive that is mounted checks it first: a drive that
// answers stays as it is; one whose link froze (the network path, or its
// sshfs, stands still) is reported disconnected within the check's bound and
// mounted anew, and the answer is the new mount's.
void TestSftpDriveMount::mountPressChecksAMountedDrive_data()
{
    QTest::addColumn<FrozenBy>("frozenBy");
    QTest::addColumn<ErrorCode>("expected");
    QTest::newRow("drive answers") << FrozenBy::Nothing << ErrorCode::NoError;
    // Nothing passes the path any more: the new mount cannot reach the server.
    QTest::newRow("link frozen") << FrozenBy::Link << ErrorCode::SshTimeoutError;
    // The drive's own end stands still; the server is there.
    QTest::newRow("sshfs frozen") << FrozenBy::Sshfs << ErrorCode::NoError;
}

void TestSftpDriveMount::mountPressChecksAMountedDrive()
{
    QFETCH(FrozenBy, frozenBy);
    QFETCH(ErrorCode, expected);
    StallingSshServer relay(StallingSshServer::Mode::RelayUntilFrozen, m_kit.port());
    QVERIFY(relay.startListening());
    const ServerCredentials share = m_kit.passwordCredentials();
    const QString mountPoint = tessaro::platform::sftpMountPoint(share.hostName, QString::number(relay.port()));
    QCOMPARE(mount(share, relay.port()), ErrorCode::NoError);
    const QList<int> sshfs = sshfsFor(mountPoint);
    QCOMPARE(sshfs.size(), 1);

    QSignalSpy disconnected(m_controller.get(), &InstallController::sftpDriveDisconnected);
    switch (frozenBy) {
    case FrozenBy::Nothing:
        break;
    case FrozenBy::Link:
        relay.freeze();
        break;
    case FrozenBy::Sshfs:
        QCOMPARE(::kill(sshfs.constFirst(), SIGSTOP), 0);
        break;
    }
    QCOMPARE(mount(share, relay.port()), expected);
    if (frozenBy == FrozenBy::Nothing) {
        QCOMPARE(disconnected.size(), 0);
        QCOMPARE(sshfsFor(mountPoint), sshfs);
    } else {
        QCOMPARE(disconnected.size(), 1);
        QCOMPARE(disconnected.constFirst().constFirst().toString(), mountPoint);
        // The frozen sshfs is gone; a new one holds the drive when it mounted.
        QTRY_VERIFY_WITH_TIMEOUT(!sshfsFor(mountPoint).contains(sshfs.constFirst()), kEndMs);
    }
    if (expected == ErrorCode::NoError) {
        QCOMPARE(tessaro::platform::sftpMountPoints(), QStringList{mountPoint});
        QCOMPARE(sshfsFor(mountPoint).size(), 1);
        QVERIFY(QFileInfo(mountPoint + QStringLiteral("/.")).isDir());
    } else {
        QTRY_COMPARE_WITH_TIMEOUT(tessaro::platform::sftpMountPoints(), QStringList(), kEndMs);
    }

    m_controller->unmountSftpDrives();
    QTRY_COMPARE_WITH_TIMEOUT(tessaro::platform::sftpMountPoints(), QStringList(), kEndMs);
    QTRY_COMPARE_WITH_TIMEOUT(sshfsFor(mountPoint), QList<int>(), kEndMs);
}

int main(int argc, char **argv)
{
    g_privateMounts = tessaro::test::enterPrivateMounts(argc, argv);
    QCoreApplication app(argc, argv);
    TestSftpDriveMount test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_sftpdrivemount.moc"
