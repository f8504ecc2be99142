#include "tests/support/sshserverkit.h"
#include "tests/support/debianpackages.h"
#include "tests/support/testenv.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHostAddress>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMap>
#include <QProcess>
#include <QRandomGenerator>
#include <QScopeGuard>
#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>

#include <cerrno>
#include <grp.h>
#include <pwd.h>
#include <signal.h>
#include <sys/mount.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <fcntl.h>
#include <sched.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <mutex>
#include <utility>
#include <vector>

namespace tessaro::test {

namespace {

const QString kSshd = QStringLiteral("/usr/sbin/sshd");
const char kTestAccount[] = "tessaro-sshtest";
// The login account's ids are the first free ones counting down from here.
constexpr uid_t kFirstAccountId = 59999;
const QString kKitParentDir = QStringLiteral("/var/tmp");
constexpr int kStartAttempts = 5;
constexpr int kStartTimeoutMs = 15000;
// The client port that the sessions of runCommand() name in SSH_CLIENT (they
// have no connection).
constexpr int kRunCommandClientPort = 50022;
// Files of the kit that the server's login user and tools read.
constexpr QFileDevice::Permissions kPublicFile =
    QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther;

struct Account
{
    QString name;
    QString home;
    uid_t uid = 0;
    gid_t gid = 0;
};

// The account of a passwd entry (getpwnam, getpwuid); false without one.
bool accountFrom(const passwd *entry, Account &account)
{
    if (!entry)
        return false;
    account = {QString::fromLocal8Bit(entry->pw_name), QString::fromLocal8Bit(entry->pw_dir), entry->pw_uid,
               entry->pw_gid};
    return true;
}

// Starts a program with input on its standard input and waits for its end,
// killing it after timeoutMs; false when it did not start or end in time.
bool runToEnd(QProcess &process, const QString &program, const QStringList &arguments, const QByteArray &input,
              int timeoutMs)
{
    process.start(program, arguments);
    if (!process.waitForStarted(10000))
        return false;
    if (!input.isEmpty())
        process.write(input);
    process.closeWriteChannel();
    if (!process.waitForFinished(timeoutMs)) {
        process.kill();
        process.waitForFinished(5000);
        return false;
    }
    return true;
}

int exitCodeOf(const QProcess &process)
{
    return process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
}

// Runs a program to its end; returns its exit code, -1 when it did not run.
int runProgram(const QString &program, const QStringList &arguments, const QByteArray &input = {},
               QByteArray *output = nullptr, int timeoutMs = 60000)
{
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    if (!runToEnd(process, program, arguments, input, timeoutMs))
        return -1;
    if (output)
        *output = process.readAll();
    return exitCodeOf(process);
}

// The passwd, group and shadow files the kit's sshd sees in place of this
// machine's: this machine's entries plus the kit's login account. They are
// bind-mounted over /etc in a mount namespace of sshd's own, so the account
// exists only for this server and vanishes with it.
struct AccountFiles
{
    QByteArray passwd;
    QByteArray group;
    QByteArray shadow;
};

// This machine's file without any entry of the given name (an empty name keeps
// every entry).
QByteArray machineEntriesWithout(const QString &file, const QByteArray &name)
{
    QFile source(file);
    if (!source.open(QIODevice::ReadOnly))
        return {};
    QByteArray result;
    for (const QByteArray &line : source.readAll().split('\n')) {
        if (!line.isEmpty() && !line.startsWith(name + ':'))
            result += line + '\n';
    }
    return result;
}

// A user and group id that no account or group of this machine has.
bool freeAccountId(uid_t &id)
{
    for (id = kFirstAccountId; id > kFirstAccountId - 1000; --id) {
        if (!getpwuid(id) && !getgrgid(gid_t(id)))
            return true;
    }
    return false;
}

// The SHA-512 crypt form of a password, made by openssl.
QByteArray passwordHash(const QString &password, QString &error)
{
    QByteArray output;
    if (runProgram(QStringLiteral("openssl"), {QStringLiteral("passwd"), QStringLiteral("-6"), QStringLiteral("-stdin")},
                   password.toUtf8() + '\n', &output) != 0 ||
        !output.startsWith("$6$")) {
        error = QStringLiteral("openssl passwd failed: %1").arg(QString::fromLocal8Bit(output));
        return {};
    }
    return output.trimmed();
}

bool makeAccountFiles(const Account &account, const QString &password, const QString &shell, AccountFiles &files,
                      QString &error, bool mustChangePassword = false)
{
    const QByteArray name = account.name.toLocal8Bit();
    const QByteArray hash = passwordHash(password, error);
    if (hash.isEmpty())
        return false;
    const QByteArray id = QByteArray::number(account.uid);
    // Changed yesterday: sshd asks for no password change and it never ages.
    // Changed on day 0 (mustChangePassword): it must be changed at this login.
    const QByteArray changed =
        mustChangePassword ? QByteArray("0") : QByteArray::number(QDate(1970, 1, 1).daysTo(QDate::currentDate()) - 1);
    // The kit's entries come first, so that a lookup by name finds them. A
    // login named root keeps this machine's root entries after them: they
    // still answer a lookup by id 0 (sshd's own), never one by the name.
    const QByteArray machineName = name == "root" ? QByteArray() : name;
    files.passwd = name + ":x:" + id + ':' + QByteArray::number(account.gid) +
                   ":Tessaro SSH test server account:" + account.home.toLocal8Bit() + ':' + QFile::encodeName(shell) + '\n' +
                   machineEntriesWithout(QStringLiteral("/etc/passwd"), machineName);
    files.group = name + ":x:" + QByteArray::number(account.gid) + ":\n" +
                  machineEntriesWithout(QStringLiteral("/etc/group"), machineName);
    files.shadow = name + ':' + hash + ':' + changed + ":0:99999:7:::\n" +
                   machineEntriesWithout(QStringLiteral("/etc/shadow"), machineName);
    return true;
}

QString randomPassword()
{
    static const char alphabet[] = "ABCDEFGHJKLMNPQRSTUVWXYZabcdefghijkmnopqrstuvwxyz23456789";
    QString result;
    for (int i = 0; i < 32; ++i)
        result += QLatin1Char(alphabet[QRandomGenerator::system()->bounded(int(sizeof alphabet) - 1)]);
    return result;
}

void chownTree(const QString &path, uid_t uid, gid_t gid)
{
    namespace fs = std::filesystem;
    std::error_code ec;
    ::lchown(QFile::encodeName(path).constData(), uid, gid);
    for (auto it = fs::recursive_directory_iterator(QFile::encodeName(path).toStdString(), ec);
         !ec && it != fs::recursive_directory_iterator(); it.increment(ec))
        ::lchown(it->path().c_str(), uid, gid);
}

void removeTree(const QString &path)
{
    namespace fs = std::filesystem;
    std::error_code ec;
    const fs::path root(QFile::encodeName(path).toStdString());
    // Folders made read-only inside the server must not keep their content.
    for (auto it = fs::recursive_directory_iterator(root, ec); !ec && it != fs::recursive_directory_iterator();
         it.increment(ec)) {
        if (it->is_directory(ec) && !it->is_symlink(ec))
            fs::permissions(it->path(), fs::perms::owner_all, fs::perm_options::add, ec);
    }
    fs::remove_all(root, ec);
}

bool writeFile(const QString &path, const QByteArray &content, QFileDevice::Permissions permissions)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(content) != content.size())
        return false;
    file.close();
    return file.setPermissions(permissions);
}

int freeLoopbackPort()
{
    QTcpServer server;
    if (!server.listen(QHostAddress::LocalHost, 0))
        return 0;
    return server.serverPort();
}

// Kills the process group of pid when the process still belongs to this kit
// (its command line names the kit's folder), so that a reused process id is
// never hit.
void killKitProcessGroup(pid_t pid, const QString &kitRoot)
{
    if (pid <= 1)
        return;
    QFile cmdline(QStringLiteral("/proc/%1/cmdline").arg(pid));
    if (!cmdline.open(QIODevice::ReadOnly) || !cmdline.readAll().contains(QFile::encodeName(kitRoot)))
        return;
    ::kill(-pid, SIGKILL);
}

// The stand-in docker's containers by name, as its state file keeps them.
QJsonObject dockerContainers(const QString &kitRoot)
{
    QFile dockerState(kitRoot + QStringLiteral("/state/docker/state.json"));
    if (!dockerState.open(QIODevice::ReadOnly))
        return {};
    return QJsonDocument::fromJson(dockerState.readAll()).object()["containers"].toObject();
}

// The start time of a process (the 22nd field of its stat file); empty when
// it is gone.
QByteArray processStartTime(pid_t pid)
{
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return {};
    const QByteArray text = stat.readAll();
    const QList<QByteArray> fields = text.mid(text.lastIndexOf(')') + 2).split(' ');
    return fields.size() > 19 ? fields[19] : QByteArray();
}

void endKitProcesses(const QString &kitRoot)
{
    // A session's process group, while its first process (the session's
    // command, named in the file with its start time) still runs.
    const QDir sessions(kitRoot + QStringLiteral("/state/sessions"));
    for (const QString &name : sessions.entryList(QDir::Files)) {
        QFile session(sessions.filePath(name));
        if (!session.open(QIODevice::ReadOnly))
            continue;
        const QList<QByteArray> fields = session.readAll().trimmed().split(' ');
        const pid_t pid = pid_t(name.toInt());
        if (pid > 1 && fields.size() == 2 && !fields[1].isEmpty() && processStartTime(pid) == fields[1])
            ::kill(-pid, SIGKILL);
    }
    for (const QJsonValue &container : dockerContainers(kitRoot)) {
        for (const QJsonValue &pid : container.toObject()["pids"].toArray())
            killKitProcessGroup(pid_t(pid.toInt()), kitRoot);
    }
}

// Removes what kits of test processes that ended without stopping them left.
void sweepAbandonedKits()
{
    const QDir parent(kKitParentDir);
    for (const QString &name : parent.entryList({QStringLiteral("tessaro-sshd-*")}, QDir::Dirs)) {
        const QString kitRoot = parent.filePath(name);
        QFile owner(kitRoot + QStringLiteral("/owner"));
        if (!owner.open(QIODevice::ReadOnly))
            continue;
        const pid_t pid = pid_t(owner.readAll().trimmed().toInt());
        if (pid <= 0 || ::kill(pid, 0) == 0 || errno != ESRCH)
            continue;
        endKitProcesses(kitRoot);
        removeTree(kitRoot);
    }
}

} // namespace

struct SshServerKit::Private
{
    Options options;
    Account account;
    bool asRoot = false;
    QString password;
    QString root;
    int port = 0;
    std::unique_ptr<QProcess> sshd;
    QString error;
    QMap<QString, QString> scenarios;
    int keyCounter = 0;
    // runCommand's shared connection: an OpenSSH client of the kit's own
    // (ssh -M -N), started by the first command after each start of sshd and
    // ended before sshd is stopped.
    int launches = 0;
    std::mutex sharedConnection;
    pid_t sharedConnectionPid = 0;
    QString sharedConnectionPath() const { return path(QStringLiteral("keys/shared-%1").arg(launches)); }
    void openSharedConnection(const QStringList &sshArguments);
    void closeSharedConnection();

    QString path(const QString &relative) const { return root + QLatin1Char('/') + relative; }
    bool prepareFolder();
    bool makeHostKey();
    bool sshKeygen(const QStringList &arguments);
    bool writeConfig();
    bool launch();
    void stopSshd();
    void writeScenarios();
};

void SshServerKit::Private::writeScenarios()
{
    QByteArray text;
    for (auto it = scenarios.cbegin(); it != scenarios.cend(); ++it)
        text += (it.key() + QLatin1Char('=') + it.value()).toUtf8() + '\n';
    writeFile(path(QStringLiteral("state/scenarios")), text, kPublicFile);
}

SshServerKit::SshServerKit() : SshServerKit(Options{}) {}

SshServerKit::SshServerKit(const Options &options) : d(std::make_unique<Private>())
{
    d->options = options;
}

SshServerKit::~SshServerKit()
{
    stop();
}

bool SshServerKit::Private::prepareFolder()
{
    QByteArray pattern = QFile::encodeName(kKitParentDir + QStringLiteral("/tessaro-sshd-XXXXXX"));
    if (!::mkdtemp(pattern.data())) {
        error = QStringLiteral("cannot create the kit folder under %1").arg(kKitParentDir);
        return false;
    }
    root = QFile::decodeName(pattern);
    ::chmod(pattern.constData(), 0755);
    if (asRoot)
        account.home = path(QStringLiteral("host/home"));
    writeFile(path(QStringLiteral("owner")), QByteArray::number(::getpid()), kPublicFile);
    // The test runner's mark: it finds a folder its test did not remove.
    if (const QByteArray run = qgetenv("TESSARO_TEST_RUN_ID"); !run.isEmpty())
        writeFile(path(QStringLiteral("run")), run, kPublicFile);

    const QDir dir(root);
    for (const char *sub :
         {"etc", "keys", "tools/.removed", "state/sessions", "state/docker", "host/opt", "host/tmp", "host/home"}) {
        if (!dir.mkpath(QString::fromLatin1(sub))) {
            error = QStringLiteral("cannot create %1/%2").arg(root, QString::fromLatin1(sub));
            return false;
        }
    }
    // Whatever the umask: the login user reads the configuration and the
    // tools, only root the kit's keys.
    for (const char *sub :
         {"etc", "tools", "tools/.removed", "state", "state/sessions", "state/docker", "host", "host/opt", "host/home"})
        ::chmod(QFile::encodeName(path(QString::fromLatin1(sub))).constData(), 0755);
    ::chmod(QFile::encodeName(path(QStringLiteral("keys"))).constData(), 0700);
    ::chmod(QFile::encodeName(path(QStringLiteral("host/tmp"))).constData(), 01777);

    // The stand-in tools are copied, so that a kit can take one off the PATH.
    const QDir source(QStringLiteral(TESSARO_SOURCE_DIR "/tests/support/server_tools"));
    for (const QString &sub : {QString(), QStringLiteral("_kit")}) {
        const QDir from(source.filePath(sub));
        dir.mkpath(QStringLiteral("tools/") + sub);
        for (const QFileInfo &info : from.entryInfoList(QDir::Files | QDir::System | QDir::NoDotAndDotDot)) {
            const QString target =
                path(QStringLiteral("tools/") + (sub.isEmpty() ? QString() : sub + "/") + info.fileName());
            const bool copied = info.isSymLink() ? QFile::link(QFileInfo(info.symLinkTarget()).fileName(), target)
                                                 : QFile::copy(info.absoluteFilePath(), target);
            if (!copied) {
                error = QStringLiteral("cannot copy %1").arg(info.absoluteFilePath());
                return false;
            }
        }
    }
    // The compiled ones (built with the tests) beside them; the kit takes
    // them off the PATH and puts them back as it does the Python ones.
    for (const char *program : {"_kit/kit-session", "sudo", "docker", "sysctl", "iptables", "fuser", "lsof", "groups",
                                "uname", "systemctl", "reboot", "conntrack", "apt-get"}) {
        const QString from =
            QStringLiteral(TESSARO_KIT_PROGRAMS_DIR "/") + QFileInfo(QString::fromLatin1(program)).fileName();
        const QString to = path(QStringLiteral("tools/") + QString::fromLatin1(program));
        if (!QFile::copy(from, to) ||
            !QFile::setPermissions(to, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup |
                                           QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther)) {
            error = QStringLiteral("cannot copy %1 (built with the tests)").arg(from);
            return false;
        }
    }
    if (!QFile::link(QStringLiteral("iptables"), path(QStringLiteral("tools/ip6tables")))) {
        error = QStringLiteral("cannot link ip6tables to iptables");
        return false;
    }
    if (!writeFile(path(QStringLiteral("state/journal.jsonl")), {}, kPublicFile))
        return false;
    if (!writeFile(path(QStringLiteral("state/commands.log")), {}, kPublicFile))
        return false;
    for (const char *sub : {"tools", "state", "host"})
        chownTree(path(QString::fromLatin1(sub)), account.uid, account.gid);
    if (asRoot) {
        AccountFiles files;
        // With the session sandbox, sshd starts it as the account's shell
        // (the forced command then names it again): one program less for
        // every command. It gives its commands bash, and SHELL names bash.
        const QString shell =
            options.sandbox ? path(QStringLiteral("tools/_kit/kit-session")) : QStringLiteral("/bin/bash");
        if (!makeAccountFiles(account, password, shell, files, error,
                              options.keyboardInteractive == Options::KeyboardInteractive::PasswordAndSecondQuestion))
            return false;
        // The PAM service of a keyboard-interactive login: the password of
        // the kit's account, nothing else.
        // With a password that must be changed, pam_unix's account check
        // asks for a new one after the password.
        const bool secondQuestion =
            options.keyboardInteractive == Options::KeyboardInteractive::PasswordAndSecondQuestion;
        const QByteArray pamService = secondQuestion ? QByteArray("auth required pam_unix.so\n"
                                                                  "account required pam_unix.so\n"
                                                                  "session required pam_permit.so\n"
                                                                  "password required pam_unix.so\n")
                                                     : QByteArray("auth required pam_unix.so\n"
                                                                  "account required pam_permit.so\n"
                                                                  "session required pam_permit.so\n"
                                                                  "password required pam_deny.so\n");
        if (options.keyboardInteractive != Options::KeyboardInteractive::Off &&
            !writeFile(path(QStringLiteral("etc/pam-sshd")), pamService, kPublicFile)) {
            error = QStringLiteral("cannot write the PAM service file");
            return false;
        }
        if (!writeFile(path(QStringLiteral("etc/passwd")), files.passwd, kPublicFile) ||
            !writeFile(path(QStringLiteral("etc/group")), files.group, kPublicFile) ||
            !writeFile(path(QStringLiteral("keys/shadow")), files.shadow,
                       QFileDevice::ReadOwner | QFileDevice::WriteOwner)) {
            error = QStringLiteral("cannot write the account files");
            return false;
        }
    }

    // The kit's own client key, for runCommand() and the OpenSSH client.
    const QString clientKey = path(QStringLiteral("keys/client_ed25519"));
    if (!sshKeygen({QStringLiteral("-t"), QStringLiteral("ed25519"), QStringLiteral("-N"), QString(),
                    QStringLiteral("-C"), QStringLiteral("kit-client"), QStringLiteral("-f"), clientKey}))
        return false;
    QFile pub(clientKey + QStringLiteral(".pub"));
    if (!pub.open(QIODevice::ReadOnly) ||
        !writeFile(path(QStringLiteral("etc/authorized_keys")), pub.readAll(), kPublicFile)) {
        error = QStringLiteral("cannot write the authorized keys");
        return false;
    }
    return makeHostKey();
}

bool SshServerKit::Private::makeHostKey()
{
    const QString key = path(QStringLiteral("etc/ssh_host_ed25519_key"));
    QFile::remove(key);
    QFile::remove(key + QStringLiteral(".pub"));
    return sshKeygen({QStringLiteral("-t"), QStringLiteral("ed25519"), QStringLiteral("-N"), QString(),
                      QStringLiteral("-C"), QStringLiteral("kit-host"), QStringLiteral("-f"), key});
}

bool SshServerKit::Private::sshKeygen(const QStringList &arguments)
{
    QByteArray output;
    if (runProgram(QStringLiteral("ssh-keygen"), QStringList{QStringLiteral("-q")} + arguments, {}, &output) == 0)
        return true;
    error = QStringLiteral("ssh-keygen failed: %1").arg(QString::fromLocal8Bit(output));
    return false;
}

bool SshServerKit::Private::writeConfig()
{
    QFile hostPub(path(QStringLiteral("etc/ssh_host_ed25519_key.pub")));
    if (!hostPub.open(QIODevice::ReadOnly))
        return false;
    const QList<QByteArray> fields = hostPub.readAll().trimmed().split(' ');
    if (fields.size() < 2)
        return false;
    const QByteArray knownHosts =
        QStringLiteral("[127.0.0.1]:%1 ").arg(port).toLatin1() + fields[0] + ' ' + fields[1] + '\n';
    if (!writeFile(path(QStringLiteral("etc/known_hosts")), knownHosts, kPublicFile))
        return false;

    QStringList lines = {
        QStringLiteral("Port %1").arg(port),
        QStringLiteral("ListenAddress 127.0.0.1"),
        QStringLiteral("HostKey %1").arg(path(QStringLiteral("etc/ssh_host_ed25519_key"))),
        QStringLiteral("PidFile none"),
        QStringLiteral("UsePAM no"),
        QStringLiteral("StrictModes no"),
        QStringLiteral("PermitRootLogin no"),
        QStringLiteral("AllowUsers %1").arg(account.name),
        QStringLiteral("AuthorizedKeysFile %1").arg(path(QStringLiteral("etc/authorized_keys"))),
        QStringLiteral("PubkeyAuthentication yes"),
        QStringLiteral("PasswordAuthentication %1").arg(asRoot ? QStringLiteral("yes") : QStringLiteral("no")),
        QStringLiteral("KbdInteractiveAuthentication no"),
        QStringLiteral("PermitEmptyPasswords no"),
        QStringLiteral("PermitUserEnvironment no"),
        QStringLiteral("AllowTcpForwarding no"),
        QStringLiteral("AllowAgentForwarding no"),
        QStringLiteral("X11Forwarding no"),
        QStringLiteral("PermitTunnel no"),
        QStringLiteral("PrintMotd no"),
        QStringLiteral("PrintLastLog no"),
        QStringLiteral("UseDNS no"),
        QStringLiteral("MaxStartups 64"),
        QStringLiteral("MaxSessions 64"),
        QStringLiteral("LoginGraceTime 30"),
        QStringLiteral("LogLevel VERBOSE"),
        QStringLiteral("SetEnv PATH=%1:/usr/bin:/bin LANG=C.UTF-8").arg(path(QStringLiteral("tools"))),
        // The server's SFTP share (mounted as a drive by the client).
        QStringLiteral("Subsystem sftp /usr/lib/openssh/sftp-server"),
    };
    if (options.sandbox)
        lines << QStringLiteral("ForceCommand %1").arg(path(QStringLiteral("tools/_kit/kit-session")));
    if (asRoot && options.keyboardInteractive != Options::KeyboardInteractive::Off) {
        // Later lines of the same keyword are ignored by sshd: these go first.
        lines.prepend(QStringLiteral("KbdInteractiveAuthentication yes"));
        lines.prepend(QStringLiteral("PasswordAuthentication no"));
        lines.prepend(QStringLiteral("UsePAM yes"));
    }
    return writeFile(path(QStringLiteral("etc/sshd_config")), lines.join(QLatin1Char('\n')).toUtf8() + '\n',
                     kPublicFile);
}

void SshServerKit::Private::openSharedConnection(const QStringList &sshArguments)
{
    const std::lock_guard lock(sharedConnection);
    if (sharedConnectionPid > 0 || !sshd)
        return;
    QList<QByteArray> words = {QByteArrayLiteral("ssh"),
                               QByteArrayLiteral("-M"),
                               QByteArrayLiteral("-N"),
                               QByteArrayLiteral("-o"),
                               QByteArrayLiteral("ControlPersist=no"),
                               QByteArrayLiteral("-o"),
                               "ControlPath=" + QFile::encodeName(sharedConnectionPath())};
    for (const QString &argument : sshArguments)
        words << argument.toLocal8Bit();
    std::vector<char *> argv;
    for (QByteArray &word : words)
        argv.push_back(word.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    for (int fd : {0, 1, 2})
        posix_spawn_file_actions_addopen(&actions, fd, "/dev/null", fd == 0 ? O_RDONLY : O_WRONLY, 0);
    pid_t pid = 0;
    if (posix_spawnp(&pid, "ssh", &actions, nullptr, argv.data(), environ) == 0)
        sharedConnectionPid = pid;
    posix_spawn_file_actions_destroy(&actions);
}

void SshServerKit::Private::closeSharedConnection()
{
    const std::lock_guard lock(sharedConnection);
    if (sharedConnectionPid <= 0)
        return;
    ::kill(sharedConnectionPid, SIGTERM);
    int status = 0;
    while (::waitpid(sharedConnectionPid, &status, 0) < 0 && errno == EINTR) {
    }
    sharedConnectionPid = 0;
}

bool SshServerKit::Private::launch()
{
    ++launches;
    if (!writeConfig()) {
        error = QStringLiteral("cannot write the sshd configuration");
        return false;
    }
    sshd = std::make_unique<QProcess>();
    sshd->setProgram(kSshd);
    // -r: a connection is served by a fork of the listening sshd, not by a
    // newly started one (the configuration is only written before the start).
    sshd->setArguments({QStringLiteral("-D"), QStringLiteral("-e"), QStringLiteral("-r"), QStringLiteral("-f"),
                        path(QStringLiteral("etc/sshd_config"))});
    sshd->setStandardOutputFile(path(QStringLiteral("sshd.log")), QIODevice::Append);
    sshd->setStandardErrorFile(path(QStringLiteral("sshd.log")), QIODevice::Append);
    sshd->setStandardInputFile(QProcess::nullDevice());
    // Its own process group, so that stopping it also ends its connections;
    // it ends with the test process, should that end without stopping it.
    // As root it runs in a mount namespace of its own, where the kit's
    // account files stand over this machine's: the login account exists for
    // this server only, and the namespace goes with its last process.
    struct Mount
    {
        QByteArray from;
        const char *to;
    };
    std::vector<Mount> mounts;
    if (asRoot)
        mounts = {{QFile::encodeName(path(QStringLiteral("etc/passwd"))), "/etc/passwd"},
                  {QFile::encodeName(path(QStringLiteral("etc/group"))), "/etc/group"},
                  {QFile::encodeName(path(QStringLiteral("keys/shadow"))), "/etc/shadow"}};
    if (asRoot && options.keyboardInteractive != Options::KeyboardInteractive::Off)
        mounts.push_back({QFile::encodeName(path(QStringLiteral("etc/pam-sshd"))), "/etc/pam.d/sshd"});
    sshd->setChildProcessModifier([mounts] {
        ::setsid();
        ::prctl(PR_SET_PDEATHSIG, SIGTERM);
        if (mounts.empty())
            return;
        if (::unshare(CLONE_NEWNS) != 0 || ::mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
            ::_exit(126);
        for (const Mount &m : mounts) {
            if (::mount(m.from.constData(), m.to, nullptr, MS_BIND, nullptr) != 0)
                ::_exit(126);
        }
    });
    sshd->start();
    if (!sshd->waitForStarted(10000)) {
        error = QStringLiteral("cannot run %1: %2").arg(kSshd, sshd->errorString());
        return false;
    }

    bool ended = false;
    const bool greeted = waitFor(
        [this, &ended] {
            ended = sshd->state() != QProcess::Running;
            if (ended)
                return true;
            QTcpSocket socket;
            socket.connectToHost(QHostAddress::LocalHost, quint16(port));
            return socket.waitForConnected(500) && socket.waitForReadyRead(2000) &&
                   socket.readLine().startsWith("SSH-2.0-");
        },
        kStartTimeoutMs);
    if (greeted && !ended)
        return true;
    error = ended ? QStringLiteral("sshd ended at start") : QStringLiteral("sshd did not accept connections in time");
    return false;
}

void SshServerKit::Private::stopSshd()
{
    closeSharedConnection();
    if (!sshd)
        return;
    if (sshd->state() != QProcess::NotRunning) {
        const pid_t pid = pid_t(sshd->processId());
        ::kill(-pid, SIGTERM);
        if (!sshd->waitForFinished(5000)) {
            ::kill(-pid, SIGKILL);
            sshd->waitForFinished(5000);
        }
    }
    sshd.reset();
}

bool SshServerKit::start()
{
    if (isRunning())
        return true;
    d->error.clear();
    d->asRoot = ::geteuid() == 0;
    if (d->asRoot) {
        if (!QDir().mkpath(QStringLiteral("/run/sshd"))) {
            d->error = QStringLiteral("cannot create /run/sshd");
            return false;
        }
        if (d->root.isEmpty()) {
            uid_t id = 0;
            if (!freeAccountId(id)) {
                d->error = QStringLiteral("no free user id for the test account");
                return false;
            }
            // The home folder is the kit's own (set with the folder).
            const QString name =
                d->options.accountName.isEmpty() ? QString::fromLatin1(kTestAccount) : d->options.accountName;
            d->account = {name, QString(), id, gid_t(id)};
            d->password = randomPassword();
        }
    } else if (!accountFrom(getpwuid(getuid()), d->account)) {
        d->error = QStringLiteral("no passwd entry for the current user");
        return false;
    }
    if (!QFileInfo::exists(kSshd)) {
        d->error = missingProgramMessage(kSshd);
        return false;
    }
    if (d->root.isEmpty()) {
        sweepAbandonedKits();
        if (!d->prepareFolder())
            return false;
    }

    for (int attempt = 0; attempt < kStartAttempts; ++attempt) {
        d->port = freeLoopbackPort();
        if (d->port > 0 && d->launch())
            return true;
        d->stopSshd();
        // Another program may have taken the port in between: try another.
    }
    d->error += QStringLiteral("; sshd log:\n") + sshdLog();
    return false;
}

bool SshServerKit::restart(bool newHostKey)
{
    d->stopSshd();
    if (newHostKey && !d->makeHostKey())
        return false;
    for (int attempt = 0; attempt < kStartAttempts; ++attempt) {
        if (d->launch())
            return true;
        d->stopSshd();
        QThread::msleep(200);
    }
    return false;
}

void SshServerKit::stop()
{
    if (d->root.isEmpty())
        return;
    endKitProcesses(d->root);
    d->stopSshd();
    removeTree(d->root);
    d->root.clear();
    d->port = 0;
}

bool SshServerKit::isRunning() const
{
    return d->sshd && d->sshd->state() == QProcess::Running;
}

QString SshServerKit::errorString() const
{
    return d->error;
}

QString SshServerKit::sshdLog() const
{
    QFile log(d->path(QStringLiteral("sshd.log")));
    return log.open(QIODevice::ReadOnly) ? QString::fromLocal8Bit(log.readAll()) : QString();
}

int SshServerKit::port() const
{
    return d->port;
}

QString SshServerKit::userName() const
{
    return d->account.name;
}

bool SshServerKit::canUsePasswords() const
{
    return d->asRoot && !d->password.isEmpty();
}

QString SshServerKit::password() const
{
    return d->password;
}

ServerCredentials SshServerKit::passwordCredentials() const
{
    return {host(), userName(), password(), port()};
}

ServerCredentials SshServerKit::keyCredentials(const QString &privateKeyText) const
{
    return {host(), userName(), privateKeyText, port()};
}

SshServerKit::KeyPair SshServerKit::makeKeyPair(KeyType type, KeyFormat format, const QString &passphrase,
                                                bool authorize)
{
    KeyPair pair;
    pair.privateKeyPath = d->path(QStringLiteral("keys/user_key_%1").arg(++d->keyCounter));
    QStringList arguments = {
        QStringLiteral("-N"), passphrase,          QStringLiteral("-C"), QStringLiteral("kit-user-key"),
        QStringLiteral("-f"), pair.privateKeyPath, QStringLiteral("-t")};
    switch (type) {
    case KeyType::Ed25519:
        arguments << QStringLiteral("ed25519");
        break;
    case KeyType::Rsa:
        arguments << QStringLiteral("rsa") << QStringLiteral("-b") << QStringLiteral("2048");
        break;
    case KeyType::Ecdsa:
        arguments << QStringLiteral("ecdsa") << QStringLiteral("-b") << QStringLiteral("256");
        break;
    }
    if (format == KeyFormat::Pem)
        arguments << QStringLiteral("-m") << QStringLiteral("PEM");
    if (!d->sshKeygen(arguments))
        return {};
    QFile privateFile(pair.privateKeyPath);
    QFile publicFile(pair.privateKeyPath + QStringLiteral(".pub"));
    if (!privateFile.open(QIODevice::ReadOnly) || !publicFile.open(QIODevice::ReadOnly))
        return {};
    pair.privateKey = QString::fromUtf8(privateFile.readAll());
    pair.publicKey = QString::fromUtf8(publicFile.readAll()).trimmed();
    if (authorize)
        authorizeKey(pair.publicKey);
    return pair;
}

bool SshServerKit::authorizeKey(const QString &publicKeyLine)
{
    QFile file(d->path(QStringLiteral("etc/authorized_keys")));
    if (!file.open(QIODevice::Append))
        return false;
    return file.write(publicKeyLine.trimmed().toUtf8() + '\n') > 0;
}

QStringList SshServerKit::openSshArguments() const
{
    return {QStringLiteral("-F"),
            QStringLiteral("/dev/null"),
            QStringLiteral("-i"),
            d->path(QStringLiteral("keys/client_ed25519")),
            QStringLiteral("-o"),
            QStringLiteral("IdentitiesOnly=yes"),
            QStringLiteral("-o"),
            QStringLiteral("BatchMode=yes"),
            QStringLiteral("-o"),
            QStringLiteral("StrictHostKeyChecking=yes"),
            QStringLiteral("-o"),
            QStringLiteral("UserKnownHostsFile=%1").arg(d->path(QStringLiteral("etc/known_hosts"))),
            QStringLiteral("-o"),
            QStringLiteral("GlobalKnownHostsFile=/dev/null"),
            QStringLiteral("-o"),
            QStringLiteral("LogLevel=ERROR"),
            QStringLiteral("-p"),
            QString::number(d->port),
            QStringLiteral("%1@%2").arg(userName(), host())};
}

SshServerKit::CommandResult SshServerKit::runCommand(const QString &command, const QByteArray &standardInput,
                                                     int timeoutMs) const
{
    CommandResult result;
    if (d->options.sandbox && d->sshd && d->sshd->state() == QProcess::Running) {
        // A session of the server without a connection: the session wrapper
        // as sshd starts it for a command (its user, environment, mount
        // namespace, working folder and session), so that the command sees
        // what a client's does and is recorded as one.
        QProcess session;
        QProcessEnvironment environment;
        const QString shell = d->asRoot ? d->path(QStringLiteral("tools/_kit/kit-session"))
                                        : QFile::decodeName(getpwuid(d->account.uid) ? getpwuid(d->account.uid)->pw_shell
                                                                                      : "/bin/sh");
        const QString client = QStringLiteral("127.0.0.1 %1").arg(kRunCommandClientPort);
        for (const auto &[key, value] :
             {std::pair{QStringLiteral("USER"), d->account.name},
              {QStringLiteral("LOGNAME"), d->account.name},
              {QStringLiteral("HOME"), d->account.home},
              {QStringLiteral("PATH"), d->path(QStringLiteral("tools")) + QStringLiteral(":/usr/bin:/bin")},
              {QStringLiteral("MAIL"), QStringLiteral("/var/mail/") + d->account.name},
              {QStringLiteral("SHELL"), shell},
              {QStringLiteral("LANG"), QStringLiteral("C.UTF-8")},
              {QStringLiteral("SSH_CLIENT"), client + QStringLiteral(" %1").arg(d->port)},
              {QStringLiteral("SSH_CONNECTION"), client + QStringLiteral(" 127.0.0.1 %1").arg(d->port)},
              {QStringLiteral("SSH_ORIGINAL_COMMAND"), command}})
            environment.insert(key, value);
        session.setProcessEnvironment(environment);
        // As root sshd has a mount namespace of its own (where the kit's
        // account exists): the session enters it, then becomes the account.
        const int mounts =
            d->asRoot ? ::open(QStringLiteral("/proc/%1/ns/mnt").arg(d->sshd->processId()).toLocal8Bit().constData(),
                               O_RDONLY | O_CLOEXEC)
                      : -1;
        if (d->asRoot && mounts < 0)
            return result;
        const Account account = d->account;
        const QByteArray home = QFile::encodeName(account.home);
        session.setChildProcessModifier([mounts, account, home, asRoot = d->asRoot] {
            ::setsid();
            if (asRoot) {
                const gid_t group = account.gid;
                if (::setns(mounts, CLONE_NEWNS) != 0 || ::setgroups(1, &group) != 0 || ::setgid(account.gid) != 0 ||
                    ::setuid(account.uid) != 0)
                    ::_exit(255);
            }
            if (::chdir(home.constData()) != 0)
                ::_exit(255);
        });
        const bool ran = runToEnd(session, d->path(QStringLiteral("tools/_kit/kit-session")), {}, standardInput,
                                  timeoutMs);
        if (mounts >= 0)
            ::close(mounts);
        if (!ran)
            return result;
        result.out = session.readAllStandardOutput();
        result.err = session.readAllStandardError();
        // What ssh reports for a command that a signal ended.
        result.exitCode = session.exitStatus() == QProcess::NormalExit ? session.exitCode() : 255;
        return result;
    }
    QProcess ssh;
    // The kit's own commands share one connection once it is open: each is a
    // session of its own on it, as before, without a login of its own. Until
    // then (and should it end) a command makes its own connection.
    d->openSharedConnection(openSshArguments());
    const QStringList shared = {QStringLiteral("-o"), QStringLiteral("ControlMaster=no"), QStringLiteral("-o"),
                                QStringLiteral("ControlPath=%1").arg(d->sharedConnectionPath())};
    if (!runToEnd(ssh, QStringLiteral("ssh"), shared + openSshArguments() << QStringLiteral("--") << command,
                  standardInput, timeoutMs))
        return result;
    result.out = ssh.readAllStandardOutput();
    result.err = ssh.readAllStandardError();
    result.exitCode = exitCodeOf(ssh);
    return result;
}

QString SshServerKit::rootDir() const
{
    return d->root;
}

QString SshServerKit::stateDir() const
{
    return d->path(QStringLiteral("state"));
}

QString SshServerKit::serverPath(const QString &pathOnServer) const
{
    QString path = pathOnServer;
    if (path == QLatin1String("~") || path.startsWith(QLatin1String("~/")))
        path = d->account.home + path.mid(1);
    if (!d->options.sandbox)
        return path;
    const auto under = [&path](const QString &folder) {
        return path == folder || path.startsWith(folder + QLatin1Char('/'));
    };
    if (under(d->account.home))
        return d->path(QStringLiteral("host/home")) + path.mid(d->account.home.size());
    if (under(QStringLiteral("/tmp")))
        return d->path(QStringLiteral("host/tmp")) + path.mid(4);
    if (under(QStringLiteral("/opt")))
        return d->path(QStringLiteral("host/opt")) + path.mid(4);
    return path;
}

QString SshServerKit::containerPath(const QString &container, const QString &pathInContainer) const
{
    const QString path = QDir::cleanPath(QLatin1Char('/') + pathInContainer);
    QString best;
    QString volume;
    for (const QJsonValue &mount : dockerContainers(d->root)[container].toObject()["mounts"].toArray()) {
        const QString target = mount["target"].toString();
        if (mount["type"].toString() == QLatin1String("volume") &&
            (path == target || path.startsWith(target + QLatin1Char('/'))) && target.size() > best.size()) {
            best = target;
            volume = mount["source"].toString();
        }
    }
    if (!best.isEmpty())
        return d->path(QStringLiteral("state/docker/volumes/") + volume) + path.mid(best.size());
    return d->path(QStringLiteral("state/docker/containers/%1/root").arg(container)) +
           (path == QLatin1String("/") ? QString() : path);
}

QList<SshServerKit::JournalEntry> SshServerKit::journal() const
{
    QList<JournalEntry> entries;
    for (const QJsonObject &line : readJsonLines(d->path(QStringLiteral("state/journal.jsonl")))) {
        if (line.isEmpty())
            continue;
        JournalEntry entry{line["tool"].toString(), {}, line["where"].toString()};
        for (const QJsonValue &arg : line["args"].toArray())
            entry.args << arg.toString();
        entries << entry;
    }
    return entries;
}

QList<QStringList> SshServerKit::journalCalls(const QString &tool) const
{
    QList<QStringList> calls;
    for (const JournalEntry &entry : journal()) {
        if (entry.tool == tool)
            calls << entry.args;
    }
    return calls;
}

void SshServerKit::clearJournal()
{
    QFile file(d->path(QStringLiteral("state/journal.jsonl")));
    file.open(QIODevice::WriteOnly | QIODevice::Truncate);
}

QStringList SshServerKit::sessionCommands() const
{
    QFile file(d->path(QStringLiteral("state/commands.log")));
    QStringList commands;
    if (!file.open(QIODevice::ReadOnly))
        return commands;
    for (const QByteArray &line : file.readAll().split('\n')) {
        if (!line.isEmpty())
            commands << QString::fromUtf8(QByteArray::fromBase64(line));
    }
    return commands;
}

void SshServerKit::clearSessionCommands()
{
    QFile file(d->path(QStringLiteral("state/commands.log")));
    file.open(QIODevice::WriteOnly | QIODevice::Truncate);
}

void SshServerKit::setScenario(const QString &key, const QString &value)
{
    d->scenarios[key] = value;
    d->writeScenarios();
}

void SshServerKit::clearScenario(const QString &key)
{
    d->scenarios.remove(key);
    d->writeScenarios();
}

void SshServerKit::clearScenarios()
{
    d->scenarios.clear();
    QFile::remove(d->path(QStringLiteral("state/scenarios")));
}

bool SshServerKit::removeTool(const QString &name)
{
    return QFile::rename(d->path(QStringLiteral("tools/") + name), d->path(QStringLiteral("tools/.removed/") + name));
}

bool SshServerKit::restoreTool(const QString &name)
{
    return QFile::rename(d->path(QStringLiteral("tools/.removed/") + name), d->path(QStringLiteral("tools/") + name));
}

bool SshServerKit::giveToLoginUser(const QString &path) const
{
    return !d->asRoot || ::chown(QFile::encodeName(path).constData(), d->account.uid, d->account.gid) == 0;
}

bool SshServerKit::writeStateFile(const QString &name, const QByteArray &content)
{
    const QString file = d->path(QStringLiteral("state/") + name);
    if (!writeFile(file, content, kPublicFile))
        return false;
    return ::chown(QFile::encodeName(file).constData(), d->account.uid, d->account.gid) == 0 || !d->asRoot;
}

} // namespace tessaro::test
