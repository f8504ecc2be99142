#include "platform/sftp/sftpdrive.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMutex>
#include <QMutexLocker>
#include <QPointer>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QThreadPool>
#include <QTimer>

#include <cerrno>
#include <utility>

#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

namespace tessaro::platform {

namespace {

// How often a starting mount looks whether the share is there.
constexpr int kPollMs = 100;
// How often a mounted drive looks whether its share is still mounted.
constexpr int kWatchMs = 1000;
// How long the end of the process waits for the drives' file work.
constexpr int kShutdownJoinMs = 5000;
// The most of sshfs's output kept for an error message.
constexpr qsizetype kMaxMessage = 2048;

// The drives' own worker threads for everything that touches a folder that
// is or was a mount point: such an access may wait as long as the share's
// server does, and must hold up neither the window nor other work.
QMutex &filePoolMutex()
{
    static QMutex mutex;
    return mutex;
}

QThreadPool *&storedFilePool()
{
    static QThreadPool *pool = nullptr;
    return pool;
}

QThreadPool *filePool()
{
    QMutexLocker locker(&filePoolMutex());
    QThreadPool *&pool = storedFilePool();
    if (!pool) {
        pool = new QThreadPool;
        pool->setObjectName(QStringLiteral("SftpDrive"));
        pool->setMaxThreadCount(16);
    }
    return pool;
}

// Joined when the application object goes; bounded, so that an access that
// hangs on a share cannot hold up the end (the pool is then left behind).
void joinFilePool()
{
    QThreadPool *pool = nullptr;
    {
        QMutexLocker locker(&filePoolMutex());
        pool = std::exchange(storedFilePool(), nullptr);
    }
    if (pool && pool->waitForDone(kShutdownJoinMs))
        delete pool;
}
void joinFilePoolAtShutdown()
{
    qAddPostRoutine(joinFilePool);
}
Q_COREAPP_STARTUP_FUNCTION(joinFilePoolAtShutdown)

// Runs work on the drives' pool and hands its result to done on the
// application's thread, unless the drive is gone by then.
template <typename Result, typename Work, typename Done>
void onFileWorker(SftpDrive *drive, Work work, Done done)
{
    QPointer<SftpDrive> self(drive);
    filePool()->start([self, work = std::move(work), done = std::move(done)]() mutable {
        Result result = work();
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [self, result = std::move(result), done = std::move(done)]() {
                if (self)
                    done(self.data(), result);
            },
            Qt::QueuedConnection);
    });
}

QString quenvarFolder()
{
    return QDir::homePath() + QStringLiteral("/Quenvar");
}

// Mount points of this process's view, with the octal escapes of
// /proc/self/mountinfo undone.
QStringList mountPoints()
{
    QFile file(QStringLiteral("/proc/self/mountinfo"));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    static const QRegularExpression escape(QStringLiteral("\\\\([0-7]{3})"));
    QStringList points;
    for (const QByteArray &line : file.readAll().split('\n')) {
        const QList<QByteArray> fields = line.split(' ');
        if (fields.size() < 5)
            continue;
        QString text = QString::fromUtf8(fields.at(4));
        // Left to right, so an undone escape is never read again.
        for (qsizetype from = 0;;) {
            const QRegularExpressionMatch match = escape.match(text, from);
            if (!match.hasMatch())
                break;
            text.replace(match.capturedStart(), 4, QChar(match.captured(1).toInt(nullptr, 8)));
            from = match.capturedStart() + 1;
        }
        points.append(text);
    }
    return points;
}

bool isMountedAt(const QString &path)
{
    return !path.isEmpty() && mountPoints().contains(QDir::cleanPath(path));
}

// Whether the folder holds an sshfs mount: the file system type follows the
// " - " that ends the optional fields of its line in /proc/self/mountinfo.
bool isSshfsMountAt(const QString &path)
{
    QFile file(QStringLiteral("/proc/self/mountinfo"));
    if (path.isEmpty() || !file.open(QIODevice::ReadOnly))
        return false;
    // The mount point as mountinfo writes it: space, tab, newline and
    // backslash escaped in octal.
    QByteArray escaped;
    for (const char c : QFile::encodeName(QDir::cleanPath(path))) {
        if (c == ' ' || c == '\t' || c == '\n' || c == '\\')
            escaped += '\\' + QByteArray::number(static_cast<unsigned char>(c), 8).rightJustified(3, '0');
        else
            escaped += c;
    }
    for (const QByteArray &line : file.readAll().split('\n')) {
        const QList<QByteArray> fields = line.split(' ');
        const qsizetype separator = fields.indexOf(QByteArray("-"));
        if (fields.size() >= 5 && fields.at(4) == escaped && separator > 0 && separator + 1 < fields.size() &&
            fields.at(separator + 1) == "fuse.sshfs")
            return true;
    }
    return false;
}

QString programPath(const QString &name)
{
    return QStandardPaths::findExecutable(name);
}

// Detaches the share at once; what still uses it keeps it until done.
void detach(const QString &mountPoint)
{
    if (!isMountedAt(mountPoint))
        return;
    if (::geteuid() == 0 && ::umount2(QFile::encodeName(mountPoint).constData(), MNT_DETACH) == 0)
        return;
    QString tool = programPath(QStringLiteral("fusermount3"));
    if (tool.isEmpty())
        tool = programPath(QStringLiteral("fusermount"));
    if (!tool.isEmpty())
        QProcess::startDetached(tool, {QStringLiteral("-u"), QStringLiteral("-z"), mountPoint});
}

bool validUserName(const QString &userName)
{
    static const QRegularExpression unusable(QStringLiteral("[@:/\\s]"));
    return !userName.isEmpty() && !userName.startsWith(QLatin1Char('-')) && !userName.contains(unusable);
}

bool validHostName(const QString &hostName)
{
    static const QRegularExpression unusable(QStringLiteral("[@/\\s\\[\\]]"));
    return !hostName.isEmpty() && !hostName.startsWith(QLatin1Char('-')) && !hostName.contains(unusable);
}

SftpDriveError errorFromOutput(const QString &output)
{
    static const QStringList refused{
        QStringLiteral("Permission denied"),
        QStringLiteral("Host key verification failed"),
        QStringLiteral("REMOTE HOST IDENTIFICATION HAS CHANGED"),
        QStringLiteral("host key"),
    };
    for (const QString &text : refused) {
        if (output.contains(text, Qt::CaseInsensitive))
            return SftpDriveError::AccessDenied;
    }
    if (output.contains(QLatin1String("fuse: device not found")) ||
        (output.contains(QLatin1String("fusermount")) && output.contains(QLatin1String("not found"))))
        return SftpDriveError::ProgramMissing;
    // ssh's words for a server it could not reach or that went before the
    // login: sshfs ended without a mount either way.
    static const QStringList unreachable{
        QStringLiteral("Connection refused"),
        QStringLiteral("No route to host"),
        QStringLiteral("Network is unreachable"),
        QStringLiteral("Connection timed out"),
        QStringLiteral("Could not resolve hostname"),
        QStringLiteral("Connection reset"),
        QStringLiteral("Connection closed"),
        QStringLiteral("connection closed"),
        QStringLiteral("Broken pipe"),
    };
    for (const QString &text : unreachable) {
        if (output.contains(text))
            return SftpDriveError::Unreachable;
    }
    return SftpDriveError::Failed;
}

} // namespace

QString sftpMountPoint(const QString &hostName, const QString &port)
{
    QString name = hostName;
    static const QRegularExpression unsafe(QStringLiteral("[^A-Za-z0-9._-]"));
    name.replace(unsafe, QStringLiteral("_"));
    if (name.isEmpty() || name.startsWith(QLatin1Char('.')))
        name.prepend(QLatin1Char('_'));
    if (!port.isEmpty() && port != QLatin1String("22"))
        name += QLatin1Char('_') + QString::number(port.toUInt());
    return quenvarFolder() + QLatin1Char('/') + name;
}

QStringList sftpMountPoints()
{
    const QString prefix = quenvarFolder() + QLatin1Char('/');
    QStringList points;
    for (const QString &point : mountPoints()) {
        if (point.startsWith(prefix) && !point.mid(prefix.size()).contains(QLatin1Char('/')))
            points.append(point);
    }
    return points;
}

bool sftpDriveMountingAvailable()
{
    return !programPath(QStringLiteral("sshfs")).isEmpty() && QFileInfo::exists(QStringLiteral("/dev/fuse"));
}

SftpDrive::SftpDrive(QObject *parent) : QObject(parent), m_poll(new QTimer(this))
{
    m_poll->setInterval(kPollMs);
    connect(m_poll, &QTimer::timeout, this, &SftpDrive::check);
}

SftpDrive::~SftpDrive()
{
    m_poll->stop();
    if (m_process)
        m_process->disconnect(this);
    release();
}

namespace {

// A path as one word of an ssh config value: ssh splits values at white
// space (a list of known-hosts files) unless quoted, takes a backslash
// inside double quotes as an escape, and expands "%" tokens in file names.
QString sshQuotedPath(const QString &path)
{
    QString quoted = QStringLiteral("\"");
    for (const QChar c : path) {
        if (c == QLatin1Char('"') || c == QLatin1Char('\\'))
            quoted.append(QLatin1Char('\\'));
        quoted.append(c);
        if (c == QLatin1Char('%'))
            quoted.append(QLatin1Char('%'));
    }
    quoted.append(QLatin1Char('"'));
    return quoted;
}

// A value of sshfs's -o list: FUSE splits it at commas and takes a
// backslash as an escape of the next character.
QString sshfsOptionValue(const QString &value)
{
    QString escaped;
    for (const QChar c : value) {
        if (c == QLatin1Char(',') || c == QLatin1Char('\\'))
            escaped.append(QLatin1Char('\\'));
        escaped.append(c);
    }
    return escaped;
}

} // namespace

SftpDriveError SftpDrive::mount(const SftpDriveRequest &request, QString &errorMessage, int timeoutMs)
{
    if (m_process) {
        errorMessage = QStringLiteral("this drive is mounted already");
        return SftpDriveError::MountPointBusy;
    }
    const QString sshfs = programPath(QStringLiteral("sshfs"));
    if (!sftpDriveMountingAvailable()) {
        errorMessage = QStringLiteral("sshfs or FUSE (/dev/fuse) is not available");
        return SftpDriveError::ProgramMissing;
    }
    bool portOk = true;
    const uint port = request.port.isEmpty() ? 22 : request.port.toUInt(&portOk);
    if (!portOk || port < 1 || port > 65535 || !validHostName(request.hostName) || !validUserName(request.userName)) {
        errorMessage = QStringLiteral("invalid host, port or user name");
        return SftpDriveError::InvalidRequest;
    }
    if (request.knownHostsFile.isEmpty()) {
        errorMessage = QStringLiteral("no file of known host keys");
        return SftpDriveError::InvalidRequest;
    }

    const QString mountPoint = QDir::cleanPath(
        request.mountPoint.isEmpty() ? sftpMountPoint(request.hostName, request.port) : request.mountPoint);
    // Only the mount table is read here; the folder itself is touched on the
    // worker, after a leftover mount on it is gone. An sshfs mount in the
    // client's own folder that no drive of this run holds was left by an
    // earlier run that did not end cleanly (its sshfs may be dead, the mount
    // unusable): it is detached and the drive mounted anew. Anything else
    // mounted there is not the client's.
    if (isMountedAt(mountPoint)) {
        if (!isSshfsMountAt(mountPoint) || !mountPoint.startsWith(quenvarFolder() + u'/')) {
            errorMessage = QStringLiteral("%1 is in use").arg(mountPoint);
            return SftpDriveError::MountPointBusy;
        }
        detach(mountPoint);
    }

    // An IPv6 address goes in brackets; the remote path is the user's home.
    const QString host = request.hostName.contains(QLatin1Char(':')) ? QStringLiteral("[%1]").arg(request.hostName)
                                                                      : request.hostName;
    const QString knownHosts = sshfsOptionValue(sshQuotedPath(request.knownHostsFile));
    const int connectSeconds = qMax(1, timeoutMs / 1000);
    QStringList arguments{QStringLiteral("%1@%2:").arg(request.userName, host), mountPoint, QStringLiteral("-f"),
                          QStringLiteral("-p"), QString::number(port)};
    for (const QString &option : {
             QStringLiteral("password_stdin"),
             // The same rule as the client's SSH sessions: a key seen for
             // the first time is recorded, a changed one is refused.
             QStringLiteral("StrictHostKeyChecking=accept-new"),
             QStringLiteral("UserKnownHostsFile=%1").arg(knownHosts),
             QStringLiteral("GlobalKnownHostsFile=/dev/null"),
             QStringLiteral("PubkeyAuthentication=no"),
             QStringLiteral("PreferredAuthentications=password"),
             QStringLiteral("NumberOfPasswordPrompts=1"),
             QStringLiteral("ConnectTimeout=%1").arg(connectSeconds),
             QStringLiteral("ServerAliveInterval=15"),
         })
        arguments << QStringLiteral("-o") << option;

    m_mountPoint = mountPoint;
    m_timeoutMs = timeoutMs;
    m_mounted = false;
    m_reported = false;
    m_process = new QProcess(this);
    m_process->setProgram(sshfs);
    m_process->setArguments(arguments);
    m_process->setProcessChannelMode(QProcess::MergedChannels);
    connect(m_process, &QProcess::started, this, [this, password = request.password.toUtf8() + '\n']() mutable {
        m_process->write(password);
        m_process->closeWriteChannel();
        password.fill('\0');
        password.clear();
    });
    connect(m_process, &QProcess::finished, this, &SftpDrive::processEnded);
    connect(m_process, &QProcess::errorOccurred, this, [this](QProcess::ProcessError error) {
        if (error == QProcess::FailedToStart)
            fail(SftpDriveError::ProgramMissing, QStringLiteral("sshfs did not start: %1").arg(m_process->errorString()));
    });
    m_deadline.setRemainingTime(qMax(0, timeoutMs));
    m_poll->setInterval(kPollMs);
    m_poll->start();
    if (isMountedAt(mountPoint)) {
        // The detach of the leftover mount runs (fusermount, for a user
        // other than root): the folder is made once it is gone.
        m_waitingForLeftover = true;
        return SftpDriveError::None;
    }
    prepareFolder();
    return SftpDriveError::None;
}

void SftpDrive::prepareFolder()
{
    m_preparing = true;
    const QString mountPoint = m_mountPoint;
    onFileWorker<QString>(
        this,
        [mountPoint]() -> QString {
            QDir().mkpath(quenvarFolder());
            if (!QDir().mkpath(mountPoint) ||
                !QFile::setPermissions(mountPoint,
                                       QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner))
                return QStringLiteral("cannot make the folder %1").arg(mountPoint);
            if (isMountedAt(mountPoint) ||
                !QDir(mountPoint).isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden))
                return QStringLiteral("%1 is in use").arg(mountPoint);
            return QString();
        },
        [](SftpDrive *drive, const QString &error) { drive->folderPrepared(error); });
}

void SftpDrive::folderPrepared(const QString &error)
{
    m_preparing = false;
    if (m_reported)
        return;
    if (!error.isEmpty()) {
        fail(SftpDriveError::MountPointBusy, error);
        return;
    }
    m_process->start();
}

void SftpDrive::check()
{
    if (m_mounted) {
        // The share was unmounted outside while sshfs still runs: sshfs is
        // ended, and its end reports the drive gone.
        if (!isMountedAt(m_mountPoint) && m_process && m_process->state() == QProcess::Running)
            m_process->terminate();
        return;
    }
    if (m_reported)
        return;
    if (m_waitingForLeftover) {
        if (isMountedAt(m_mountPoint)) {
            if (m_deadline.hasExpired())
                fail(SftpDriveError::MountPointBusy,
                     QStringLiteral("the earlier mount on %1 did not go").arg(m_mountPoint));
            return;
        }
        m_waitingForLeftover = false;
        prepareFolder();
        return;
    }
    if (!m_preparing && !m_probing && isMountedAt(m_mountPoint) && m_process &&
        m_process->state() == QProcess::Running) {
        // The access may wait for the login on the server: it runs on a
        // worker, and a refused login ends sshfs, which ends the wait.
        m_probing = true;
        const QByteArray path = QFile::encodeName(m_mountPoint);
        onFileWorker<bool>(
            this,
            [path]() {
                struct stat status {};
                return ::stat(path.constData(), &status) == 0 && S_ISDIR(status.st_mode);
            },
            [](SftpDrive *drive, bool reachable) { drive->probeAnswered(reachable); });
    }
    if (m_deadline.hasExpired())
        fail(SftpDriveError::Timeout, QStringLiteral("no mount within %1 ms").arg(m_timeoutMs));
}

void SftpDrive::probeAnswered(bool reachable)
{
    m_probing = false;
    if (m_reported)
        return;
    if (reachable && isMountedAt(m_mountPoint) && m_process && m_process->state() == QProcess::Running) {
        // From now on the poll only watches that the share stays mounted.
        m_poll->setInterval(kWatchMs);
        m_mounted = true;
        m_reported = true;
        emit finished(SftpDriveError::None, QString());
    }
    // Otherwise the login failed or is still going on: sshfs ends with its
    // reason (processEnded), or the next poll asks again until the deadline.
}

void SftpDrive::verify(int timeoutMs)
{
    if (!m_mounted || m_verifying)
        return;
    m_verifying = true;
    const quint64 round = ++m_verifyRound;
    // A share whose link froze holds the access until sshfs gives up (about
    // a minute): the bound decides first.
    QTimer::singleShot(qMax(0, timeoutMs), this, [this, round, timeoutMs]() {
        verifyAnswered(round, false, QStringLiteral("the share did not answer within %1 ms").arg(timeoutMs));
    });
    // statvfs goes to the server every time: sshfs caches the attributes and
    // listings of files, not the file system's figures.
    const QByteArray path = QFile::encodeName(m_mountPoint);
    onFileWorker<int>(
        this,
        [path]() {
            struct statvfs figures {};
            return ::statvfs(path.constData(), &figures) == 0 ? 0 : errno;
        },
        [round](SftpDrive *drive, int error) {
            drive->verifyAnswered(round, error == 0,
                                  QStringLiteral("the share does not answer: %1").arg(qt_error_string(error)));
        });
}

void SftpDrive::verifyAnswered(quint64 round, bool alive, const QString &reason)
{
    if (!m_verifying || round != m_verifyRound)
        return;
    m_verifying = false;
    // The drive went away meanwhile: disconnected() told so already.
    if (!m_mounted) {
        emit verified(false);
        return;
    }
    if (alive && isMountedAt(m_mountPoint)) {
        emit verified(true);
        return;
    }
    // sshfs is ended at once (a frozen link would hold a polite end too);
    // the mount is detached, which also ends the access still waiting.
    m_poll->stop();
    if (m_process && m_process->state() != QProcess::NotRunning)
        m_process->kill();
    release();
    emit disconnected(reason);
    emit verified(false);
}

void SftpDrive::processEnded()
{
    QString output = QString::fromLocal8Bit(m_process->readAll()).trimmed();
    if (output.size() > kMaxMessage)
        output = output.right(kMaxMessage);
    if (m_reported) {
        const bool wasMounted = m_mounted;
        m_poll->stop();
        release();
        // The share went away by itself (connection lost, unmounted
        // outside, sshfs ended).
        if (wasMounted)
            emit disconnected(output.isEmpty() ? QStringLiteral("sshfs ended") : output);
        return;
    }
    fail(errorFromOutput(output), output.isEmpty() ? QStringLiteral("sshfs ended without mounting") : output);
}

void SftpDrive::fail(SftpDriveError error, const QString &message)
{
    if (m_reported)
        return;
    m_poll->stop();
    m_reported = true;
    m_mounted = false;
    release();
    emit finished(error, message);
}

void SftpDrive::release()
{
    m_mounted = false;
    if (m_process && m_process->state() != QProcess::NotRunning)
        m_process->terminate();
    // The mount and the folder are let go of once: a later call (the end of
    // a drive that failed or went away) must not take the folder from a new
    // drive that mounts there meanwhile.
    if (m_released)
        return;
    m_released = true;
    detach(m_mountPoint);
    // The folder goes with the mount once nothing is mounted there.
    if (!m_mountPoint.isEmpty() && !isMountedAt(m_mountPoint))
        QDir().rmdir(m_mountPoint);
}

} // namespace tessaro::platform
