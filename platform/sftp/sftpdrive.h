#pragma once

// Mounting a server's SFTP share as a drive. On this platform the share is
// mounted with sshfs (FUSE) on a folder of the user's: "Quenvar" in the home
// folder, one subfolder per server (drive letters have no meaning here). The
// password reaches sshfs on its standard input, never on a command line; the
// server's host key must already be in the client's own known_hosts file (the
// one the SSH sessions use). sshfs runs in the foreground for as long as the
// drive is mounted; the SftpDrive object owns it, and the drive is unmounted
// when the object goes.
//
// Nothing here blocks, and nothing that may hang on a mount point (any access
// to the folder, which a FUSE mount whose server went silent can hold) runs
// on the caller's thread: mount() checks the request, detaches an sshfs mount
// that an earlier run left on the folder (by the mount table alone, before
// the folder is touched) and returns; the folder is made and checked on a
// worker thread of the drives' own, then sshfs starts; finished() reports the
// outcome once, within the given bound. A mounted drive that goes away by
// itself (sshfs ends, the share is unmounted outside, the connection breaks)
// reports disconnected() once and leaves nothing mounted; the object can then
// be dropped and a new drive mounted.

#include <QDeadlineTimer>
#include <QObject>
#include <QString>
#include <QStringList>

class QProcess;
class QTimer;

namespace tessaro::platform {

struct SftpDriveRequest
{
    QString hostName;
    QString port;
    QString userName;
    QString password; // handed to the program on its input, never on its command line
    // Where the share appears. Empty: sftpMountPoint(hostName, port).
    QString mountPoint;
    // The known_hosts file of the client's SSH sessions: a key found there
    // must match; a server not found there has its key recorded on first use.
    QString knownHostsFile;
};

enum class SftpDriveError {
    None,
    ProgramMissing, // no sshfs or no FUSE here
    InvalidRequest, // host, port or user name unusable
    MountPointBusy, // the folder cannot be made, or something is there already
    AccessDenied,   // password refused, or host key unknown or changed
    Timeout,        // no mount within the bound
    Unreachable,    // the server could not be reached (refused, no route, gone)
    Failed,         // sshfs ended for another reason
};

// The folder a server's share is mounted on: <home>/Quenvar/<host>[_<port>].
QString sftpMountPoint(const QString &hostName, const QString &port);

// The folders under <home>/Quenvar where a share is mounted now.
QStringList sftpMountPoints();

// Whether this platform can mount SFTP drives at all (sshfs and /dev/fuse).
bool sftpDriveMountingAvailable();

class SftpDrive : public QObject
{
    Q_OBJECT

public:
    explicit SftpDrive(QObject *parent = nullptr);
    // Unmounts the share and ends sshfs; waits for nothing.
    ~SftpDrive() override;

    // Starts the mount. An error found before anything starts is returned
    // (errorMessage says why, without the password) and finished() does not
    // follow; otherwise None, and finished() follows once.
    SftpDriveError mount(const SftpDriveRequest &request, QString &errorMessage, int timeoutMs = 20000);

    bool isMounted() const { return m_mounted; }
    QString mountPoint() const { return m_mountPoint; }

    // Checks that the mounted share still answers: one access that goes to
    // the server (no cache answers it) on the drives' worker, within
    // timeoutMs. verified(true) once it answered; otherwise the drive lets go
    // of sshfs and the mount, reports disconnected() with the reason, then
    // verified(false). Does nothing unless mounted, or while a check runs.
    void verify(int timeoutMs);
    bool isVerifying() const { return m_verifying; }

signals:
    // None once the share is mounted, else why not; nothing is left mounted
    // or running after an error.
    void finished(tessaro::platform::SftpDriveError error, const QString &message);
    // The mounted share went away by itself; message says how (sshfs's last
    // words, without the password). Nothing is left mounted or running.
    void disconnected(const QString &message);
    // The outcome of verify().
    void verified(bool alive);

private:
    void check();
    void prepareFolder();
    void folderPrepared(const QString &error);
    void probeAnswered(bool reachable);
    void verifyAnswered(quint64 round, bool alive, const QString &reason);
    void processEnded();
    void fail(SftpDriveError error, const QString &message);
    void release();

    QProcess *m_process = nullptr;
    QTimer *m_poll = nullptr;
    QDeadlineTimer m_deadline;
    QString m_mountPoint;
    int m_timeoutMs = 0;
    bool m_mounted = false;
    bool m_reported = false;
    // A first access through the mount is under way: sshfs shows the mount
    // before the server has accepted the login, so only an answered access
    // proves it.
    bool m_probing = false;
    // sshfs waits until a mount that an earlier run left is detached, then
    // until its folder is made and checked on the worker.
    bool m_waitingForLeftover = false;
    bool m_preparing = false;
    // The mount and the folder were let go of (release()).
    bool m_released = false;
    // A check of a mounted share (verify()) is under way; answers of an
    // earlier round are not counted.
    bool m_verifying = false;
    quint64 m_verifyRound = 0;
};

} // namespace tessaro::platform
