// The test server kit is a fixture every server test relies on: its sshd, its
// sandbox and the main verbs of its stand-in tools are checked here through
// the OpenSSH client.

#include "tests/support/sshserverkit.h"
#include "tests/support/testenv.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>

#include <pwd.h>
#include <sys/stat.h>

using tessaro::test::SshServerKit;

using tessaro::test::readFile;

namespace {

// What a stand-in call gave, and what it left in the kit's state.
struct ToolCall
{
    // The -1 stays when the program could not be started, overran its time or crashed, because
    // runToEnd() fills the struct only after a normal exit. No normal exit status is negative, so
    // such a call cannot pass for one that ran.
    int exitCode = -1;
    QByteArray out;
    QByteArray err;
    // The text of journal.jsonl after the call, with each time replaced by T so that two calls
    // made at different moments can compare equal.
    QByteArray journal;
    QByteArray state;
    // The entries of filesWithContents() for the state folder, followed by those for the host
    // folder, which is the working folder of the call.
    QStringList files;
};

// Lists everything below root, hidden and special entries included, as paths that keep their
// leading slash: with root /k/state, the file /k/state/docker/x becomes /docker/x. Callers rely on
// that slash when they join root and name again.
QStringList filesBelow(const QString &root)
{
    QStringList files;
    QDirIterator it(root, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext())
        files << it.next().mid(root.size());
    // QDirIterator promises no order, so without the sort two equal trees could give different
    // lists.
    files.sort();
    return files;
}

// The files below a folder as a copy leaves them: each with its mode, its
// modification time and a digest of its contents (the journal and the
// state file, which every call writes, by name only), each folder with its
// mode.
QStringList filesWithContents(const QString &root)
{
    QStringList files;
    for (const QString &name : filesBelow(root)) {
        const QFileInfo info(root + name);
        QFile file(root + name);
        struct stat folder {};
        // QFileInfo::isDir() follows links, hence the separate test that keeps a link to a folder
        // out of this branch. The mode comes from stat() because Qt's permissions have no set-id
        // or sticky bits; the mask 07777 keeps those and drops the file type, so a usual folder
        // reads "755".
        if (info.isDir() && !info.isSymLink() && ::stat(QFile::encodeName(root + name).constData(), &folder) == 0) {
            files << QStringLiteral("%1 %2").arg(name, QString::number(folder.st_mode & 07777, 8));
            continue;
        }
        // The prefix match also takes in neighbours whose names merely begin like the journal or
        // the state file. Links, special files and files that cannot be read are listed by name
        // too. The open comes last in the condition, so a file that gets past it is open and ready
        // to be read for its digest.
        if (!info.isFile() || info.isSymLink() || info.fileName().startsWith(QStringLiteral("journal.jsonl")) ||
            info.fileName().startsWith(QStringLiteral("state.json")) || !file.open(QIODevice::ReadOnly)) {
            files << name;
            continue;
        }
        // The permissions are Qt's flags in hex, not an octal mode: a 0644 file owned by the user
        // running the test gives 6644, where the second digit stands for the current user. The
        // modification time is in milliseconds.
        files << QStringLiteral("%1 %2 %3 %4")
                     .arg(name, QString::number(info.permissions(), 16),
                          QString::number(info.lastModified().toMSecsSinceEpoch()),
                          QString::fromLatin1(QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256)
                                                  .toHex()));
    }
    return files;
}

// Runs a program and waits for it. The result means two things: with a call to fill, true says
// only that the program ended normally, and its exit code is left for the caller to judge; without
// one, true also requires exit code 0, which suits setup steps.
bool runToEnd(const QString &program, const QStringList &args, ToolCall *call = nullptr,
              const QString &folder = QDir::tempPath())
{
    QProcess process;
    process.setWorkingDirectory(folder);
    process.start(program, args);
    // waitForFinished() is also false when the program could not be started, so a missing program
    // and one that takes longer than 60 seconds both end here, with the caller's struct untouched.
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit)
        return false;
    if (call) {
        call->exitCode = process.exitCode();
        call->out = process.readAllStandardOutput();
        call->err = process.readAllStandardError();
    }
    return call || process.exitCode() == 0;
}

} // namespace

// Qt Test runs the private slots in the order they are declared, and a slot ending in _data
// supplies the rows for the one it is named after. The order matters, because all tests share one
// server and its images, containers and files stay from test to test:
// toolsCanBeRemovedAndInstalled() takes docker away and must have put it back before the docker
// tests start.
class TestServerKit : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();

    void sessionsSeeTheServersOwnFolders();
    void sudoNeverGainsPrivilege();
    void sudoRefusals_data();
    void sudoRefusals();
    void loginAccountExistsForTheKitOnly();
    void hostToolsRememberState();
    void hostToolsAnswerAsTheirModels_data();
    void hostToolsAnswerAsTheirModels();
    void toolsCanBeRemovedAndInstalled();
    void dockerImagesContainersAndPorts();
    void dockerExecCopyAndFiles();
    void dockerLifecycle();
    void containerHasOnlyItsImagesPrograms();
    void dockerFailureScenarios_data();
    void dockerFailureScenarios();
    void compiledDockerAnswersAsTheStandIn_data();
    void compiledDockerAnswersAsTheStandIn();
    void stopEndsTheServer();

private:
    SshServerKit::CommandResult ssh(const QString &command, const QByteArray &input = {});
    void buildImage(const QString &name, const QByteArray &dockerfile);
    bool makeDockerBase();

    // One server for the whole run, started in initTestCase() and stopped in cleanupTestCase().
    // init() resets its scenarios and journal only, so tests use image and container names of
    // their own.
    SshServerKit kit;
    // Owns the template folder that makeDockerBase() fills; it is deleted together with the test
    // object.
    QTemporaryDir m_dockerBaseDir;
    // Path of the finished template, empty until makeDockerBase() has completed every step.
    QString m_dockerBase;
};

SshServerKit::CommandResult TestServerKit::ssh(const QString &command, const QByteArray &input)
{
    return kit.runCommand(command, input);
}

// Sends the Dockerfile through standard input into a folder named after the image, then builds
// from that folder. A failed check in here returns from this helper alone: Qt Test records the
// failure, but the calling test goes on to its next statement.
void TestServerKit::buildImage(const QString &name, const QByteArray &dockerfile)
{
    const QString folder = QStringLiteral("/opt/tessaro/") + name;
    const auto result =
        ssh(QStringLiteral("mkdir -p %1 && cat > %1/Dockerfile && sudo docker build --no-cache --pull -t %2 %1")
                .arg(folder, name),
            dockerfile);
    QVERIFY2(result.exitCode == 0, result.err.constData());
    // The build names no tag, so the image has to be reported under the default one, latest.
    QVERIFY(result.out.contains("Successfully tagged " + name.toUtf8() + ":latest"));
}

// When this check fails, Qt Test skips the test functions, so none of them runs against a server
// that is not there.
void TestServerKit::initTestCase()
{
    QVERIFY2(kit.start(), qPrintable(kit.errorString()));
}

void TestServerKit::cleanupTestCase()
{
    kit.stop();
}

// Runs before every test function and every data row. A scenario set by one row therefore cannot
// leak into the next, and the first journal entry a test reads comes from its own commands.
void TestServerKit::init()
{
    kit.clearScenarios();
    kit.clearJournal();
}

void TestServerKit::sessionsSeeTheServersOwnFolders()
{
    const auto result = ssh(QStringLiteral("echo $PATH; touch /tmp/probe /opt/probe ~/probe && echo ok"));
    QCOMPARE(result.exitCode, 0);
    QVERIFY(result.out.startsWith(kit.rootDir().toUtf8() + "/tools:"));
    QVERIFY(result.out.endsWith("ok\n"));
    for (const QString &path :
         {QStringLiteral("/tmp/probe"), QStringLiteral("/opt/probe"), QStringLiteral("~/probe")}) {
        // serverPath() gives the place on this machine where a path of the server is kept. The
        // file must exist there and lie below the kit's root, which shows that the session was
        // redirected and did not write to the real folders.
        QVERIFY2(QFileInfo::exists(kit.serverPath(path)), qPrintable(path));
        QVERIFY(kit.serverPath(path).startsWith(kit.rootDir()));
    }
    QVERIFY(!QFileInfo::exists(QStringLiteral("/opt/probe")));
}

void TestServerKit::sudoNeverGainsPrivilege()
{
    // Gives four lines: the login user's id, 0 under sudo, n-ok, and the login user's id again.
    // The last call bundles two options, -n and -u, and -u takes the next word as the user to
    // become.
    const auto ids = ssh(QStringLiteral("id -u; sudo id -u; sudo -n true && echo n-ok; sudo -nu $(whoami) id -u"));
    QCOMPARE(ids.exitCode, 0);
    const QList<QByteArray> lines = ids.out.trimmed().split('\n');
    QCOMPARE(lines.size(), 4);
    // The login user owns its home folder.
    const uint loginUid = QFileInfo(kit.serverPath(QStringLiteral("~"))).ownerId();
    // The tests may themselves run as root. The login user must then be another account, or the
    // refusals below would prove nothing.
    QVERIFY(loginUid != 0);
    QCOMPARE(lines[0], QByteArray::number(loginUid));
    QCOMPARE(lines[1], QByteArray("0")); // looks like root ...
    QCOMPARE(lines[2], QByteArray("n-ok"));
    QCOMPARE(lines[3], lines[0]);
    // ... but has no power over anything that is not the login user's own.
    const auto denied = ssh(QStringLiteral("sudo touch /etc/tessaro-kit-probe; sudo cat /etc/shadow"));
    // Both commands write to the same error stream, so one "Permission denied" is enough for the
    // check on it. The missing file and the output without root's entry test the touch and the cat
    // separately.
    QVERIFY(!QFileInfo::exists(QStringLiteral("/etc/tessaro-kit-probe")));
    QVERIFY(denied.err.contains("Permission denied"));
    QVERIFY(!denied.out.contains("root:"));
    // Owner-only files of the login user stay reachable, as for root.
    const auto own = ssh(QStringLiteral("echo secret > /tmp/ro && chmod 0400 /tmp/ro && sudo shred -u /tmp/ro && "
                                        "test ! -e /tmp/ro && echo shredded"));
    // Mode 0400 denies writing even to the owner, and shred has to write to the file before it
    // removes it. The word is printed only if the whole && chain succeeded and the file is gone.
    QCOMPARE(own.out, QByteArray("shredded\n"));
    // A journal entry holds the arguments without the tool's own name, so "sudo id -u" is kept as
    // id and -u. init() emptied the journal, which makes this the first sudo of the first command
    // above.
    const QStringList firstSudo = kit.journalCalls(QStringLiteral("sudo")).first();
    QCOMPARE(firstSudo, (QStringList{QStringLiteral("id"), QStringLiteral("-u")}));
}

void TestServerKit::loginAccountExistsForTheKitOnly()
{
    // One line each for the numeric id, the name and the home folder, the sixth field of the
    // account's passwd entry as the server sees it.
    const auto login = ssh(QStringLiteral("id -u; id -un; getent passwd $(id -u) | cut -d: -f6"));
    QCOMPARE(login.exitCode, 0);
    const QList<QByteArray> lines = login.out.trimmed().split('\n');
    QCOMPARE(lines.size(), 3);
    QCOMPARE(lines[1], kit.userName().toLocal8Bit());
    // The server knows the account, this machine does not.
    const uid_t uid = uid_t(lines[0].toUInt());
    // Run as root, the test expects a login account that exists inside the server only. This
    // machine must not know its id, and if the name happens to exist here it has to belong to
    // another id. Without root the session simply runs as the user who started the test.
    if (::geteuid() == 0) {
        QVERIFY(getpwuid(uid) == nullptr);
        const passwd *byName = getpwnam(lines[1].constData());
        QVERIFY(!byName || byName->pw_uid != uid);
        QCOMPARE(lines[2], kit.serverPath(QStringLiteral("~")).toLocal8Bit());
    } else {
        QCOMPARE(uid, ::getuid());
    }
}

void TestServerKit::sudoRefusals_data()
{
    QTest::addColumn<QString>("scenario");
    QTest::addColumn<QByteArray>("message");
    QTest::newRow("password") << "password-required" << QByteArray("sudo: a password is required");
    // The refusal quotes the command line sudo was given, so this text must match the command that
    // sudoRefusals() runs.
    QTest::newRow("not allowed") << "not-allowed" << QByteArray("is not allowed to execute 'apt-get --version'");
    QTest::newRow("sudoers") << "not-in-sudoers" << QByteArray("is not in the sudoers file");
}

void TestServerKit::sudoRefusals()
{
    QFETCH(QString, scenario);
    QFETCH(QByteArray, message);
    kit.setScenario(QStringLiteral("sudo"), scenario);
    // With -n sudo may not ask for a password, so a refusal comes back as an error and the session
    // does not wait for input.
    const auto result = ssh(QStringLiteral("sudo -n apt-get --version"));
    QCOMPARE(result.exitCode, 1);
    QVERIFY2(result.err.contains(message), result.err.constData());
    QVERIFY(kit.journalCalls(QStringLiteral("apt-get")).isEmpty());
}

void TestServerKit::hostToolsRememberState()
{
    const QString rule = QStringLiteral("INPUT -p icmp --icmp-type echo-request -j DROP");
    // The check-or-add line runs twice, as when an installation is repeated. The first -C fails
    // with "Bad rule" and -A adds the rule; the second -C finds it and adds nothing. The listing
    // must therefore hold the rule exactly once.
    const auto firewall = ssh(QStringLiteral("sudo iptables -C %1 || sudo iptables -A %1; sudo iptables -C %1 || "
                                             "sudo iptables -A %1; sudo iptables -S INPUT")
                                  .arg(rule));
    QCOMPARE(firewall.out.count("-A INPUT -p icmp"), 1);
    QVERIFY(firewall.err.contains("Bad rule (does a matching rule exist in that chain?)"));
    // A check of a rule that was not added must fail without adding it; the append that follows is
    // what creates it.
    QVERIFY(ssh(QStringLiteral("sudo iptables -C FORWARD -j DOCKER-USER")).exitCode == 1);
    QCOMPARE(ssh(QStringLiteral("sudo iptables -A FORWARD -j DOCKER-USER")).exitCode, 0);

    // One setting is written and read back in a later call, which shows that the value is kept
    // between processes. The unknown key complains on the error stream only, so standard output
    // has just two lines: the answer to the write and the bare value that -n prints.
    const auto sysctl =
        ssh(QStringLiteral("sudo sysctl -w net.ipv4.ip_forward=1; sudo sysctl net.ipv4.tcp_tw_recycle=0; "
                           "sysctl -n net.ipv4.ip_forward"));
    QCOMPARE(sysctl.out, QByteArray("net.ipv4.ip_forward = 1\n1\n"));
    QVERIFY(sysctl.err.contains("cannot stat /proc/sys/net/ipv4/tcp_tw_recycle"));

    // The scenarios give the state at the start, not a fixed answer: docker begins inactive, and
    // after the start command the same query has to say active.
    kit.setScenario(QStringLiteral("kernel-release"), QStringLiteral("4.13.0-45-generic"));
    kit.setScenario(QStringLiteral("docker-service"), QStringLiteral("inactive"));
    kit.setScenario(QStringLiteral("dpkg-lock"), QStringLiteral("4242"));
    // fuser prints the holder as a blank and a number with no line end on standard output, so the
    // bare echo after it completes that line.
    const auto host = ssh(QStringLiteral("uname -sr; systemctl is-active docker; sudo systemctl start docker; "
                                         "systemctl is-active docker; sudo -n fuser /var/lib/dpkg/lock-frontend "
                                         "2>/dev/null; echo; groups $(whoami)"));
    QCOMPARE(host.out, QStringLiteral("Linux 4.13.0-45-generic\ninactive\nactive\n 4242\n%1 : %1 sudo\n")
                           .arg(kit.userName())
                           .toUtf8());

    const QStringList unameCall = kit.journalCalls(QStringLiteral("uname")).first();
    QCOMPARE(unameCall, QStringList{QStringLiteral("-sr")});
}

// Each row gives a command, the scenarios as key=value, a tool to take away first, the expected
// standard output, and the tool whose journal must hold exactly the listed calls. A %1 in a
// scenario or in the output stands for the login user's name, which is known only once the kit
// runs.
void TestServerKit::hostToolsAnswerAsTheirModels_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<QStringList>("scenarios");
    QTest::addColumn<QString>("removedTool");
    QTest::addColumn<QByteArray>("out");
    QTest::addColumn<QString>("tool");
    QTest::addColumn<QList<QStringList>>("calls");
    const QStringList lock{QStringLiteral("/var/lib/dpkg/lock")};

    // fuser writes names to the error stream and process ids to standard output, so the merged
    // text alternates between them and depends on the order of the writes. /etc/hosts has no
    // holder and is left out; the exit code is still 0, since other files are held.
    QTest::newRow("fuser: held lock files, named on stderr between the holders")
        << "fuser -v /var/lib/dpkg/lock-frontend /etc/hosts /var/cache/apt/x.lck 2>&1; echo \" $?\""
        << QStringList{"dpkg-lock=4242"} << QString()
        << QByteArray("/var/lib/dpkg/lock-frontend: 4242/var/cache/apt/x.lck: 4242\n 0\n") << "fuser"
        << QList<QStringList>{{"-v", "/var/lib/dpkg/lock-frontend", "/etc/hosts", "/var/cache/apt/x.lck"}};
    // With a count of 2 the first two calls report holder 7 and exit with 0. The third finds no
    // holder, prints nothing and exits with 1, which is how a client waiting for the lock sees it
    // released.
    QTest::newRow("fuser: the lock ends after the counted calls")
        << "for i in 1 2 3; do fuser /var/lib/dpkg/lock; echo \" $?\"; done 2>/dev/null"
        << QStringList{"dpkg-lock=7", "dpkg-lock-count=2"} << QString() << QByteArray(" 7 0\n 7 0\n 1\n") << "fuser"
        << QList<QStringList>{lock, lock, lock};
    // The list may mix letter case and have blanks after its commas, and the entry without a port
    // is dropped. Two listeners remain, numbered upwards from 1000. The call without arguments is
    // journaled as an empty list.
    QTest::newRow("lsof: the scenario's listeners, and nothing without -i")
        << "lsof -i -P -n; lsof; echo $?" << QStringList{"lsof-listen=TCP:443, udp:51820,bad"} << QString()
        << QByteArray("COMMAND     PID USER   FD   TYPE DEVICE SIZE/OFF NODE NAME\n"
                      "server     1000 root    4u  IPv4  20000      0t0  TCP *:443 (LISTEN)\n"
                      "server     1001 root    4u  IPv4  20001      0t0  UDP *:51820 \n1\n")
        << "lsof" << QList<QStringList>{{"-i", "-P", "-n"}, {}};
    // The unit is stopped as docker.service and queried as docker, so both spellings must mean the
    // same unit. One inactive unit is enough for exit code 3, even though ssh is active.
    QTest::newRow("systemctl: a stop is kept; status and is-active of several units")
        << "sudo systemctl stop docker.service; systemctl status docker ssh; echo $?; systemctl is-active docker ssh; "
           "echo $?"
        << QStringList() << QString()
        << QByteArray("* docker.service\n     Loaded: loaded (/lib/systemd/system/docker.service; enabled)\n"
                      "     Active: inactive (dead)\n"
                      "* ssh.service\n     Loaded: loaded (/lib/systemd/system/ssh.service; enabled)\n"
                      "     Active: active (running)\n3\ninactive\nactive\n3\n")
        << "systemctl"
        << QList<QStringList>{{"stop", "docker.service"}, {"status", "docker", "ssh"}, {"is-active", "docker", "ssh"}};
    QTest::newRow("systemctl: a stuck unit never starts")
        << "sudo systemctl enable --now docker; systemctl is-active docker; echo $?"
        << QStringList{"docker-service=stuck"} << QString() << QByteArray("inactive\n3\n") << "systemctl"
        << QList<QStringList>{{"enable", "--now", "docker"}, {"is-active", "docker"}};
    // The user's own group comes first and is not repeated, although the scenario names it in
    // second place, and the double blank adds no empty group.
    QTest::newRow("groups: the scenario's groups, and an unknown user")
        << "groups; groups nosuch-kit-user 2>&1; echo $?" << QStringList{"groups=docker  %1 adm"} << QString()
        << QByteArray("%1 docker adm\ngroups: 'nosuch-kit-user': no such user\n1\n") << "groups"
        << QList<QStringList>{{}, {"nosuch-kit-user"}};
    // The kernel name, release and processor come out in that fixed order, whatever the order of
    // the options.
    QTest::newRow("uname: fields in uname's order, and a bad option")
        << "uname -ps --kernel-release; uname -x 2>&1; echo $?" << QStringList{"kernel-release=6.1.0-kit"} << QString()
        << QByteArray("Linux 6.1.0-kit unknown\nuname: invalid option -- 'x'\n1\n") << "uname"
        << QList<QStringList>{{"-ps", "--kernel-release"}, {"-x"}};
    // The first command drops the error stream and shows the one udp flow. In the second, 2>&1
    // comes before >/dev/null, so only the error stream is kept. It must count 2 flows: the table
    // has two with dport=443, and the one with 4430 may not match.
    QTest::newRow("conntrack: the flows of one port, counted on stderr")
        << "conntrack -L -p udp --dport 51820 2>/dev/null; conntrack -L --dport 443 2>&1 >/dev/null" << QStringList()
        << QString()
        << QByteArray("ipv4 2 udp 17 29 src=10.0.0.2 dst=10.0.0.1 sport=40000 dport=51820\n"
                      "conntrack v1.4.7 (conntrack-tools): 2 flow entries have been shown.\n")
        << "conntrack" << QList<QStringList>{{"-L", "-p", "udp", "--dport", "51820"}, {"-L", "--dport", "443"}};
    // In the merged output the error line stands ahead of the progress lines. 100 is the code
    // apt-get uses for errors.
    QTest::newRow("apt-get: an unknown package fails after the package lists")
        << "sudo apt-get -o Dpkg::Use-Pty=0 install -y curl nosuch-package 2>&1; echo $?"
        << QStringList{"apt-get-missing=nosuch-package other"} << QString()
        << QByteArray("E: Unable to locate package nosuch-package\nReading package lists...\n"
                      "Building dependency tree...\nReading state information...\n100\n")
        << "apt-get" << QList<QStringList>{{"-o", "Dpkg::Use-Pty=0", "install", "-y", "curl", "nosuch-package"}};
    // "gone" proves that the tool was really missing before the installation. The sed strips the
    // folder from the path found, because the kit's root differs from run to run.
    QTest::newRow("apt-get: installing a package puts its removed compiled tool back")
        << "command -v conntrack >/dev/null || echo gone; sudo apt-get install -y conntrack; "
           "command -v conntrack | sed 's#.*/##'"
        << QStringList() << "conntrack"
        << QByteArray("gone\nReading package lists...\nBuilding dependency tree...\nReading state information...\n"
                      "Setting up conntrack ...\nconntrack\n")
        << "apt-get" << QList<QStringList>{{"install", "-y", "conntrack"}};
    QTest::newRow("reboot: only noted") << "sudo reboot now; echo $?" << QStringList() << QString()
                                        << QByteArray("0\n") << "reboot" << QList<QStringList>{{"now"}};
}

// The host tools the clients call most answer, journal and keep their state
// as the tools they stand in for do (and as the tests expect of them).
void TestServerKit::hostToolsAnswerAsTheirModels()
{
    QFETCH(QString, command);
    QFETCH(QStringList, scenarios);
    QFETCH(QString, removedTool);
    QFETCH(QByteArray, out);
    QFETCH(QString, tool);
    QFETCH(QList<QStringList>, calls);

    // init() does not touch these two files. Left in place, a unit stopped by one row or a count
    // of lock calls already used up would change the answers of the next row.
    for (const QString &file : {QStringLiteral("systemctl.json"), QStringLiteral("fuser.json")})
        QFile::remove(kit.stateDir() + u'/' + file);
    // The table contains traps for a careless reader: an empty line that must not be counted as a
    // flow, and port 4430, which begins with 443.
    QVERIFY(kit.writeStateFile(QStringLiteral("conntrack.txt"),
                               "ipv4 2 tcp 6 431999 ESTABLISHED src=10.0.0.2 dst=10.0.0.1 sport=40000 dport=443\n\n"
                               "ipv4 2 udp 17 29 src=10.0.0.2 dst=10.0.0.1 sport=40000 dport=51820\n"
                               "ipv4 2 tcp 6 10 src=10.0.0.3 dst=10.0.0.1 sport=40001 dport=443 [ASSURED]\n"
                               "ipv4 2 tcp 6 10 src=10.0.0.3 dst=10.0.0.1 sport=40002 dport=4430\n"));
    for (const QString &scenario : scenarios) {
        // Only the first = separates key and value, so a value may contain more of them.
        const qsizetype eq = scenario.indexOf(u'=');
        kit.setScenario(scenario.left(eq), scenario.mid(eq + 1).replace(QStringLiteral("%1"), kit.userName()));
    }
    if (!removedTool.isEmpty())
        QVERIFY(kit.removeTool(removedTool));
    // A failed QVERIFY or QCOMPARE returns from the function at once. The guard puts the tool back
    // on that way out too, so the rows and tests after this one still find it.
    const auto putBack = qScopeGuard([&] {
        if (!removedTool.isEmpty())
            kit.restoreTool(removedTool);
    });

    const auto result = ssh(command);
    QCOMPARE(result.exitCode, 0);
    QCOMPARE(result.out, out.replace("%1", kit.userName().toUtf8()));
    // The comparison covers the complete list, so a call that is missing, doubled or out of order
    // fails as well as one with wrong arguments.
    QCOMPARE(kit.journalCalls(tool), calls);
}

void TestServerKit::toolsCanBeRemovedAndInstalled()
{
    QVERIFY(kit.removeTool(QStringLiteral("docker")));
    const auto missing = ssh(QStringLiteral("command -v docker || echo none; sudo docker ps"));
    QVERIFY(missing.out.startsWith("none\n"));
    QVERIFY(missing.err.contains("sudo: docker: command not found"));

    kit.setScenario(QStringLiteral("apt-get-docker"), QStringLiteral("podman"));
    // The scenario makes the docker package lead to podman. As -s only simulates an installation,
    // docker must still be missing afterwards.
    const auto dryRun = ssh(QStringLiteral("sudo apt-get -s install docker.io"));
    QVERIFY(dryRun.out.contains("podman"));
    QVERIFY(ssh(QStringLiteral("command -v docker")).exitCode != 0);

    kit.clearScenario(QStringLiteral("apt-get-docker"));
    // This installation brings docker back, and the docker tests declared after this one need it.
    QCOMPARE(ssh(QStringLiteral("sudo apt-get -yq install --install-recommends docker.io")).exitCode, 0);
    const auto installed = ssh(QStringLiteral("docker --version"));
    QCOMPARE(installed.exitCode, 0);
    QVERIFY(installed.out.startsWith("Docker version "));

    // Set last and not cleared here, because init() clears the scenarios before the next test.
    kit.setScenario(QStringLiteral("apt-get"), QStringLiteral("locked"));
    QVERIFY(ssh(QStringLiteral("sudo apt-get -yq update")).err.contains("Could not get lock"));
}

void TestServerKit::dockerImagesContainersAndPorts()
{
    // The network is created only if the listing lacks it, so the line can be repeated. The plain
    // create after it has no such test and must fail on the name.
    const auto network =
        ssh(QStringLiteral("sudo docker network ls | grep -q tessaro-dns-net || sudo docker network create --driver "
                           "bridge --subnet=172.29.172.0/24 "
                           "--opt com.docker.network.bridge.name=tes0 tessaro-dns-net; sudo docker network ls"));
    QVERIFY2(network.out.contains("tessaro-dns-net"), network.err.constData());
    QVERIFY(ssh(QStringLiteral("sudo docker network create tessaro-dns-net"))
                .err.contains("network with name tessaro-dns-net already exists"));

    buildImage(QStringLiteral("tessaro-openvpn"), "FROM alpine:3.15\nRUN apk add --no-cache bash \\\n    curl\n");
    // These ports are exposed but never published, so the listing further down shows them as
    // "53/udp, 53/tcp", without a host address or an arrow.
    buildImage(QStringLiteral("tessaro-dns"), "FROM alpine:3.15\nEXPOSE 53/udp\nEXPOSE 53/tcp\n");
    buildImage(QStringLiteral("tessaro-sftp"), "FROM alpine:3.15\n");

    // The commands are joined by &&, so one failure fails them all. The last container gets a
    // command argument full of colons, which must arrive unchanged as a single word; the
    // inspection of its Config.Cmd below checks that.
    const auto runs = ssh(QStringLiteral(
        "sudo docker run -d --privileged --log-driver none --restart always --cap-add=NET_ADMIN -p 1194:1194/udp "
        "--name tessaro-openvpn tessaro-openvpn && "
        "sudo docker network connect tessaro-dns-net tessaro-openvpn && "
        "sudo docker run -d --log-driver none --restart always --network tessaro-dns-net --ip=172.29.172.254 "
        "--name tessaro-dns tessaro-dns && "
        "sudo docker run -d --restart always -p 2222:22/tcp --name tessaro-sftp tessaro-sftp "
        "'sftp_user:Pa55:::upload'"));
    QVERIFY2(runs.exitCode == 0, runs.err.constData());
    // A detached run prints the full container id, which is 64 hex digits long.
    QCOMPARE(runs.out.split('\n').first().size(), 64);

    const auto ps = ssh(QStringLiteral("sudo docker ps --format '{{.Names}} {{.Ports}}'"));
    const QList<QByteArray> lines = ps.out.trimmed().split('\n');
    // A published port is listed twice, once for IPv4 and once for IPv6.
    QVERIFY(lines.contains("tessaro-openvpn 0.0.0.0:1194->1194/udp, :::1194->1194/udp"));
    QVERIFY(lines.contains("tessaro-dns 53/udp, 53/tcp"));
    QVERIFY(lines.contains("tessaro-sftp 0.0.0.0:2222->22/tcp, :::2222->22/tcp"));

    QCOMPARE(ssh(QStringLiteral("sudo docker inspect --format '{{.Config.Cmd}}' tessaro-sftp")).out,
             QByteArray("[sftp_user:Pa55:::upload]\n"));
    QCOMPARE(ssh(QStringLiteral("sudo docker inspect --format '{{.State.Status}}' tessaro-dns 2>/dev/null || "
                                "echo 'not_found'"))
                 .out,
             QByteArray("running\n"));
    // The counterpart of the check above: for a name that does not exist inspect fails, its
    // message is dropped, and the shell supplies the answer a client looks for.
    QCOMPARE(ssh(QStringLiteral("sudo docker inspect --format '{{.State.Status}}' tessaro-xray 2>/dev/null || "
                                "echo 'not_found'"))
                 .out,
             QByteArray("not_found\n"));
    const auto dnsAddress =
        ssh(QStringLiteral("sudo docker inspect --format '{{json .NetworkSettings.Networks}}' tessaro-dns"));
    QCOMPARE(QJsonDocument::fromJson(dnsAddress.out)["tessaro-dns-net"]["IPAddress"].toString(),
             QStringLiteral("172.29.172.254"));

    // A second container may not take a published port of a running one.
    buildImage(QStringLiteral("tessaro-twg"), "FROM alpine:3.15\n");
    const auto clash = ssh(QStringLiteral("sudo docker run -d -p 1194:1194/udp --name tessaro-twg tessaro-twg"));
    // 125 is the exit code docker run uses for its own failures, as distinct from those of the
    // program in the container.
    QCOMPARE(clash.exitCode, 125);
    QVERIFY(clash.err.contains("port is already allocated"));
    QVERIFY(ssh(QStringLiteral("sudo docker run -d --name tessaro-dns tessaro-dns"))
                .err.contains("is already in use by container"));
    QVERIFY(
        ssh(QStringLiteral("sudo docker run -d -p 1x:1/udp --name other tessaro-dns")).err.contains("invalid publish"));

    // No scenario lists a listener here, so this line has to come from the published port of the
    // running container. The blank after 1194 in the pattern keeps longer port numbers from
    // matching.
    const auto lsof = ssh(QStringLiteral("sudo lsof -i -P -n 2>/dev/null | grep -E ':1194 ' | grep -i udp"));
    QVERIFY(lsof.out.contains("UDP *:1194"));

    const auto images = ssh(QStringLiteral("sudo docker images -a --format table"));
    QVERIFY(images.out.startsWith("REPOSITORY"));
    QVERIFY(images.out.contains("tessaro-dns"));
}

void TestServerKit::dockerExecCopyAndFiles()
{
    buildImage(QStringLiteral("tessaro-xray"), "FROM alpine:3.15\n");
    QCOMPARE(
        ssh(QStringLiteral("sudo docker run -d -v tessaro-xray-data:/data --name tessaro-xray tessaro-xray")).exitCode,
        0);

    // exec -i with standard input, as root of the container, in its folders.
    const auto exec =
        ssh(QStringLiteral("sudo docker exec -i tessaro-xray bash -c 'cat > /opt/tessaro/in.txt; "
                           "id -u; touch /etc/ipsec.d/ipsec.secrets /data/secret /tmp/x; ls /opt/tessaro'"),
            "från stdin\n");
    QVERIFY2(exec.exitCode == 0, exec.err.constData());
    // The program sees itself as user 0, although the session belongs to an ordinary account, and
    // the folder lists only the file written from standard input.
    QCOMPARE(exec.out, QByteArray("0\nin.txt\n"));
    QCOMPARE(readFile(kit.containerPath(QStringLiteral("tessaro-xray"), QStringLiteral("/opt/tessaro/in.txt"))),
             QByteArray("från stdin\n"));
    for (const char *path : {"/etc/ipsec.d/ipsec.secrets", "/data/secret", "/tmp/x"})
        QVERIFY2(QFileInfo::exists(kit.containerPath(QStringLiteral("tessaro-xray"), QString::fromLatin1(path))), path);
    // /data is a mounted volume, so its files must resolve to the volume's folder and not to the
    // container's own.
    QVERIFY(kit.containerPath(QStringLiteral("tessaro-xray"), QStringLiteral("/data/secret")).contains("volumes"));
    // The container's /tmp is separate from the server's, so a file touched in one may not appear
    // in the other.
    QVERIFY(!QFileInfo::exists(kit.serverPath(QStringLiteral("/tmp/x"))));

    // The way uploads reach a container: a host /tmp file, docker cp, cat >>.
    const auto copy = ssh(
        QStringLiteral("printf 'first\\n' > /tmp/a.tmp && sudo docker exec -i tessaro-xray mkdir -p  \"$(dirname "
                       "/opt/tessaro/xray/server.json)\" && "
                       "sudo docker cp /tmp/a.tmp tessaro-xray://opt/tessaro/xray/server.json && "
                       "sudo docker cp /tmp/a.tmp tessaro-xray://tmp/a.tmp && "
                       "sudo docker exec -i tessaro-xray sh -c \"cat /tmp/a.tmp >> /opt/tessaro/xray/server.json\" && "
                       "sudo docker exec -i tessaro-xray sh -c \"od -A n -t x1 -v '/opt/tessaro/xray/server.json'\" && sudo "
                       "shred -u /tmp/a.tmp"));
    // "first" appears twice because docker cp placed it once and cat >> appended the second copy.
    // od prints the bytes as hex with blanks and line ends between them, and fromHex() skips
    // those.
    QVERIFY2(copy.exitCode == 0, copy.err.constData());
    QCOMPARE(QByteArray::fromHex(copy.out), QByteArray("first\nfirst\n"));
    QCOMPARE(
        ssh(QStringLiteral("sudo docker cp tessaro-xray:/opt/tessaro/xray/server.json /tmp/back && cat /tmp/back")).out,
        QByteArray("first\nfirst\n"));

    // Each container has its own firewall; nothing reaches the host's.
    QCOMPARE(ssh(QStringLiteral("sudo docker exec -i tessaro-xray iptables -A INPUT -i wg0 -j ACCEPT")).exitCode, 0);
    QCOMPARE(ssh(QStringLiteral("sudo docker exec -i tessaro-xray iptables -C INPUT -i wg0 -j ACCEPT")).exitCode, 0);
    QCOMPARE(ssh(QStringLiteral("sudo iptables -C INPUT -i wg0 -j ACCEPT")).exitCode, 1);
    const auto calls = kit.journal();
    QVERIFY(std::any_of(calls.cbegin(), calls.cend(), [](const SshServerKit::JournalEntry &entry) {
        return entry.tool == QLatin1String("iptables") && entry.where == QLatin1String("tessaro-xray");
    }));

    // Unknown containers and commands, as Docker reports them.
    const auto unknown = ssh(QStringLiteral("sudo docker exec -i tessaro-nothing ls"));
    QCOMPARE(unknown.exitCode, 1);
    QCOMPARE(unknown.err, QByteArray("Error response from daemon: No such container: tessaro-nothing\n"));
    QVERIFY(
        ssh(QStringLiteral("sudo docker cp /etc/hostname tessaro-nothing:/tmp/x")).err.contains("No such container"));
    QVERIFY(ssh(QStringLiteral("sudo docker exec -i tessaro-xray no-such-program"))
                .err.contains("executable file not found in $PATH"));
}

void TestServerKit::containerHasOnlyItsImagesPrograms()
{
    // Debian's slim base with one package of its own: its container finds
    // the base's programs and the package's, and no other (xxd is none of
    // them), whatever this machine has.
    buildImage(QStringLiteral("tessaro-slim"), "FROM debian:12-slim\n"
                                               "RUN apt-get update && apt-get install -y --no-install-recommends jq && "
                                               "rm -rf /var/lib/apt/lists/*\n");
    QCOMPARE(ssh(QStringLiteral("sudo docker run -d --name tessaro-slim tessaro-slim")).exitCode, 0);
    // od and bash come from the base and jq from the installed package. The echo gives the
    // characters 7b0a and a line end, so od shows 37 62 30 61 0a.
    const auto present = ssh(QStringLiteral(
        "sudo docker exec -i tessaro-slim sh -c 'echo 7b0a | od -A n -t x1 -v && bash -c true && jq -n 1'"));
    QVERIFY2(present.exitCode == 0, present.err.constData());
    QCOMPARE(present.out, QByteArray(" 37 62 30 61 0a\n1\n"));
    // The same missing program gives two exit codes. Here sh starts normally and reports 127
    // itself; in the direct call below docker has nothing to start and answers 126.
    const auto inShell = ssh(QStringLiteral("sudo docker exec -i tessaro-slim sh -c 'xxd -p /etc/hostname'"));
    QCOMPARE(inShell.exitCode, 127);
    QVERIFY(inShell.out.isEmpty());
    const auto direct = ssh(QStringLiteral("sudo docker exec -i tessaro-slim xxd -p /etc/hostname"));
    QCOMPARE(direct.exitCode, 126);
    QVERIFY(direct.err.contains("executable file not found in $PATH"));
    // An image whose base the stand-in does not know finds this machine's.
    buildImage(QStringLiteral("tessaro-other"), "FROM alpine:3.15\n");
    QCOMPARE(ssh(QStringLiteral("sudo docker run -d --name tessaro-other tessaro-other")).exitCode, 0);
    // This passes only on a machine that has xxd installed, since the container falls back to this
    // machine's programs.
    QCOMPARE(ssh(QStringLiteral("sudo docker exec -i tessaro-other sh -c 'command -v xxd'")).exitCode, 0);
}

void TestServerKit::dockerLifecycle()
{
    buildImage(QStringLiteral("tessaro-telemt"), "FROM debian:12-slim\n");
    QCOMPARE(ssh(QStringLiteral("sudo docker run -d -v tessaro-telemt-data:/data --name tessaro-telemt tessaro-telemt"))
                 .exitCode,
             0);
    // The service started by the installation runs detached until the
    // container stops.
    const auto start = ssh(QStringLiteral(
        "sudo docker exec -i tessaro-telemt sh -c 'printf \"#!/bin/bash\\necho Container startup\\ntail -f "
        "/dev/null\\n\" "
        "> /opt/tessaro/start.sh' && "
        "sudo docker exec -d tessaro-telemt sh -c \"chmod a+x /opt/tessaro/start.sh && /opt/tessaro/start.sh\""));
    // The script written here ends in tail -f on /dev/null, which never finishes, so the detached
    // process lives until something stops it.
    QVERIFY2(start.exitCode == 0, start.err.constData());
    QFile state(kit.stateDir() + QStringLiteral("/docker/state.json"));
    QVERIFY(state.open(QIODevice::ReadOnly));
    const QJsonArray pids = QJsonDocument::fromJson(state.readAll())["containers"]["tessaro-telemt"]["pids"].toArray();
    QCOMPARE(pids.size(), 1);
    const QString process = QStringLiteral("/proc/%1").arg(pids.first().toInt());
    QVERIFY(QFileInfo::exists(process));

    QCOMPARE(ssh(QStringLiteral("sudo docker stop tessaro-telemt")).out, QByteArray("tessaro-telemt\n"));
    // The process may take a moment to disappear after docker stop has returned, so the check
    // polls for up to 10 seconds.
    QVERIFY(QTest::qWaitFor([&] { return !QFileInfo::exists(process); }, 10000));
    QCOMPARE(ssh(QStringLiteral("sudo docker inspect --format '{{.State.Status}}' tessaro-telemt")).out,
             QByteArray("exited\n"));
    QVERIFY(ssh(QStringLiteral("sudo docker exec tessaro-telemt cat /data/secret")).err.contains("is not running"));

    // Starting runs the entry point again (the start script).
    QCOMPARE(ssh(QStringLiteral("sudo docker start tessaro-telemt")).exitCode, 0);
    // docker start returns without waiting for the script's output, so the container's log is
    // polled until the line appears.
    QVERIFY(QTest::qWaitFor(
        [&] {
            return readFile(kit.stateDir() + QStringLiteral("/docker/containers/tessaro-telemt/log"))
                .contains("Container startup");
        },
        10000));
    // The restart must leave the container running, because the refusals below depend on it: rm
    // without -f may not remove it, and rmi may not remove an image in use.
    QCOMPARE(ssh(QStringLiteral("sudo docker restart tessaro-telemt")).exitCode, 0);

    const auto running = ssh(QStringLiteral("sudo docker rm tessaro-telemt"));
    QCOMPARE(running.exitCode, 1);
    QVERIFY(running.err.contains("You cannot remove a running container"));
    QVERIFY(ssh(QStringLiteral("sudo docker rmi tessaro-telemt")).err.contains("conflict: unable to remove"));
    const auto removal = ssh(QStringLiteral(
        "sudo docker stop tessaro-telemt; sudo docker rm -fv tessaro-telemt; sudo docker rmi tessaro-telemt; "
        "sudo docker volume rm -f tessaro-telemt-data 2>/dev/null || true; sudo docker volume rm -f tessaro-nothing; "
        "sudo docker ps -a --format '{{.Names}}'; sudo docker volume ls -q"));
    // The commands are separated by semicolons, so this exit code belongs to the last one alone,
    // the volume listing. The checks that follow cover the results of the others.
    QVERIFY2(removal.exitCode == 0, removal.err.constData());
    QVERIFY(removal.out.contains("Untagged: tessaro-telemt:latest"));
    // Asked again in a call of its own, since the output above already contains the container's
    // name from the stop and rm commands.
    QVERIFY(!ssh(QStringLiteral("sudo docker ps -a --format '{{.Names}}'")).out.contains("tessaro-telemt"));
    QVERIFY(!ssh(QStringLiteral("sudo docker volume ls -q")).out.contains("tessaro-telemt-data"));
    QVERIFY(!QFileInfo::exists(kit.stateDir() + QStringLiteral("/docker/containers/tessaro-telemt")));
    QVERIFY(ssh(QStringLiteral("sudo docker stop tessaro-telemt"))
                .err.contains("Error response from daemon: No such container: tessaro-telemt"));
}

void TestServerKit::dockerFailureScenarios_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("command");
    QTest::addColumn<QStringList>("texts");
    // The error stream is merged into standard output because dockerFailureScenarios() searches
    // only the latter.
    const QString build = QStringLiteral("mkdir -p /opt/tessaro/f && printf 'FROM alpine\\nRUN true\\n' > "
                                         "/opt/tessaro/f/Dockerfile && sudo docker build --no-cache --pull -t f "
                                         "/opt/tessaro/f 2>&1");
    QTest::newRow("cgroups v2") << "docker-build"
                                << "cgroups-v2" << build << QStringList{QStringLiteral("doesn't work on cgroups v2")};
    QTest::newRow("cgroup mount point") << "docker-build"
                                        << "cgroup-mountpoint" << build
                                        << QStringList{QStringLiteral("cgroup mountpoint does not exist")};
    // The message is checked in two pieces, so the words between them are left open.
    QTest::newRow("pull rate limit") << "docker-build"
                                     << "pull-rate-limit" << build
                                     << QStringList{QStringLiteral("have reached"), QStringLiteral("pull rate limit")};
    // The build has to succeed with its output thrown away. What remains to be searched comes from
    // the run, the step this scenario makes fail.
    QTest::newRow("address in use")
        << "docker-run"
        << "address-in-use"
        << QStringLiteral("mkdir -p /opt/tessaro/g && echo 'FROM alpine' > /opt/tessaro/g/Dockerfile && "
                          "sudo docker build -t g /opt/tessaro/g >/dev/null && sudo docker run -d -p 443:443/tcp "
                          "--name g g 2>&1")
        << QStringList{QStringLiteral("address already in use")};
    QTest::newRow("daemon down") << "docker-daemon"
                                 << "down" << QStringLiteral("sudo docker ps 2>&1")
                                 << QStringList{QStringLiteral("Is the docker daemon running?")};
}

void TestServerKit::dockerFailureScenarios()
{
    QFETCH(QString, key);
    QFETCH(QString, value);
    QFETCH(QString, command);
    QFETCH(QStringList, texts);
    kit.setScenario(key, value);
    const auto result = ssh(command);
    // Only failure as such is required here; the row's texts tell which failure it was. All of
    // them must appear, not just one.
    QVERIFY(result.exitCode != 0);
    for (const QString &text : texts)
        QVERIFY2(result.out.contains(text.toUtf8()), result.out.constData());
}

void TestServerKit::compiledDockerAnswersAsTheStandIn_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<bool>("newServer"); // no Docker state yet
    QTest::addColumn<QString>("scenarios"); // lines of the scenario file
    // Most rows need only a name and arguments, so the defaults stand for a server that already
    // has containers and has no scenarios set.
    const auto row = [](const char *name, const QStringList &args, bool newServer = false,
                        const QString &scenarios = {}) { QTest::newRow(name) << args << newServer << scenarios; };
    row("ps -aq", {"ps", "-aq"});
    row("ps -q", {"ps", "-q"});
    row("ps names of all", {"ps", "-a", "--format", "{{.Names}}"});
    row("ps names and ports", {"ps", "--format", "{{.Names}} {{.Ports}}"});
    // The C++ source passes a backslash and a letter, not a tab or line end, so docker itself has
    // to translate them. {{ .Image }} tests that blanks inside the braces are accepted.
    row("ps fields, blanks and escapes", {"ps", "-a", "--format={{.ID}}\\t{{ .Image }}|{{.State}}\\n"});
    // The two filters must both hold: "stopped" has a t in its name but is not running.
    row("ps filters", {"ps", "-a", "--filter", "name=t", "-f", "status=running", "--format", "{{.Names}}"});
    row("ps unknown field", {"ps", "--format", "{{.Nope}}"});
    row("ps unknown option", {"ps", "--bogus"});
    row("rm running with -f", {"rm", "-f", "tessaro-socks5proxy"});
    row("rm running without -f", {"rm", "tessaro-socks5proxy"});
    // The unknown name stands in the middle, so the row also shows whether the names after it are
    // still handled and which exit code results.
    row("rm several, one unknown", {"rm", "stopped", "nothere", "paused"});
    row("rm -fv by name and /name", {"rm", "-fv", "two", "/stopped"});
    row("rm of nothing", {"rm"});
    row("pull a known image", {"pull", "alpine:3.15"});
    row("pull a new image", {"pull", "alpine:3.16"});
    row("pull from a registry", {"pull", "-q", "example.org:5000/team/img"});
    row("pull with an empty tag", {"pull", "busybox:"});
    row("pull two names", {"pull", "a", "b"});
    row("stop", {"stop", "two"});
    row("stop several, one unknown", {"stop", "-t", "1", "two", "stopped", "nothere", "paused"});
    row("stop of nothing", {"stop"});
    row("inspect whether it runs", {"inspect", "--format", "{{.State.Running}}", "tessaro-socks5proxy"});
    row("inspect several fields", {"inspect", "-f", "{{.State.Status}} {{.Name}} {{.State.ExitCode}}\\t{{.Config.Image}}",
                                   "two", "stopped", "paused"});
    row("inspect by /name as a container", {"inspect", "--type", "container", "-f", "{{.Id}} {{.State.Paused}}", "/paused"});
    row("inspect an unknown name", {"inspect", "-f", "{{.State.Running}}", "nothere"});
    row("inspect an image", {"inspect", "-f", "{{.State.Running}}", "alpine:3.15"});
    row("inspect a list field", {"inspect", "--format", "{{.Config.Cmd}}", "two"});
    row("inspect all of it", {"inspect", "two"});
    // HOSTNAME can be compared directly because both servers are copies of one template, in which
    // the container already has its id.
    row("exec in a running container", {"exec", "-e", "A=1", "-w", "/tmp", "two", "sh", "-c", "echo $A $HOSTNAME; pwd"});
    row("exec in a stopped container", {"exec", "stopped", "true"});
    // Copies from and to this machine's folder (the call's working folder).
    row("cp into a folder", {"cp", "upload.txt", "two://opt/tessaro/"});
    row("cp to a new name", {"cp", "-a", "upload.txt", "two:/opt/tessaro/./server.json"});
    row("cp into a volume mount", {"cp", "upload.txt", "two:/data"});
    row("cp into a missing folder", {"cp", "upload.txt", "two:/opt/nothere/server.json"});
    row("cp to a folder target that is missing", {"cp", "upload.txt", "two:/opt/nothere/"});
    // Relative paths on this machine's side start from the host folder, which is the working
    // folder of both calls.
    row("cp of a missing file", {"cp", "../host/missing.txt", "two:/tmp/"});
    row("cp of a folder", {"cp", "folder", "two:/tmp/"});
    row("cp out of a volume into a folder", {"cp", "two:/data/in-volume.txt", "folder"});
    row("cp out to a new name", {"cp", "two:/data/in-volume.txt", "back.txt"});
    row("cp out of a missing path", {"cp", "two:/opt/none", "."});
    // The true has the state/docker folder deleted before the call, so both programs start without
    // any Docker state.
    row("ps on a new server", {"ps", "-aq"}, true);
    row("network ls", {"network", "ls"});
    row("network ls names filtered", {"network", "list", "-f", "name=o", "--format", "{{.Name}}\\t{{ .Driver }}"});
    // Scenario switches: one aimed at other calls changes nothing, one that
    // names this call plays its failure.
    const QStringList echo = {"exec", "two", "sh", "-c", "echo ok"};
    // None of these switches fits the call: its line contains neither "syncconf" nor "show wg0",
    // one switch is empty, one aims at stop, and the daemon is up.
    row("exec beside switches for other execs", echo, false,
        QStringLiteral("docker-exec-fail=syncconf|show wg0\ndocker-exec-command-fail=\ndocker-fail=stop\n"
                       "docker-daemon=up\n"));
    // The bar separates alternatives. "nothere" does not fit, but "echo o" is part of "echo ok".
    row("exec whose line an exec failure names", echo, false, QStringLiteral("docker-exec-fail=nothere|echo o\n"));
    row("exec whose line a command failure names", echo, false,
        QStringLiteral("docker-exec-command-fail=sh -c echo\n"));
    row("ps while stop fails", {"ps", "-aq"}, false, QStringLiteral("docker-fail=stop\ndocker-hold=rm\n"));
    row("ps while ps fails", {"ps", "-aq"}, false, QStringLiteral("docker-fail=ps\n"));
    row("ps with a daemon that is down", {"ps", "-aq"}, false, QStringLiteral("docker-daemon=down\n"));
    row("run detached with a name and a port",
        {"run", "-d", "-p", "443:443/tcp", "--name", "tessaro-xray", "alpine:3.15"});
    row("run with volumes, a bind mount and options",
        {"run", "-d", "--restart", "always", "--cap-add", "NET_ADMIN", "--cap-add=SYS_MODULE", "--sysctl",
         "net.ipv4.ip_forward=1", "--sysctl", "net.ipv4.conf.all.src_valid_mark=1", "--privileged", "--log-driver",
         "none", "-v", "fresh:/etc/fresh", "-v", "data:/data", "-v", "/lib/modules:/lib/modules:ro", "-e",
         "EASYRSA_BATCH=1", "--env=A=b c", "--name", "tessaro-twg2", "alpine:3.15", "sleep", "1"});
    row("run of a built image", {"run", "-d", "-p", "8443:8443/tcp", "--name", "tessaro-img", "tessaro-img"});
    // Without --name the container gets a random default name, which the comparison replaces by a
    // fixed word before it looks at state and files.
    row("run without a name", {"run", "-d", "-p", "127.0.0.1:8443:443", "alpine:3.15"});
    row("run on a user network", {"run", "--detach", "--network", "tnet", "--name", "onnet", "alpine:3.15"});
    row("run on a user network at an address",
        {"run", "-d", "--net=tnet", "--ip", "10.10.0.9", "--name", "fixed", "alpine:3.15"});
    row("run with a name in use", {"run", "-d", "--name", "two", "alpine:3.15"});
    // The template's tessaro-socks5proxy already publishes port 38080, so this run meets a port
    // that is taken.
    row("run on a port in use", {"run", "-d", "-p", "38080:1080/tcp", "--name", "other", "alpine:3.15"});
    row("run of an unknown image", {"run", "-d", "--name", "other", "nothere:1"});
    row("run attached", {"run", "--name", "once", "alpine:3.15"});
}

// The server both Docker stand-ins answer from (made once: every row starts
// from a copy of it): images, running, stopped and paused containers, and
// this machine's side of a copy.
bool TestServerKit::makeDockerBase()
{
    // Only the first row pays for building the template; later rows find the path set.
    if (!m_dockerBase.isEmpty())
        return true;
    const QString base = m_dockerBaseDir.filePath(QStringLiteral("base"));
    const QString python = QStringLiteral("/usr/bin/python3");
    const QString source = QStringLiteral(TESSARO_SOURCE_DIR "/tests/support/server_tools/_kit");
    // The layout is the one the calls expect: tools with the compiled program, tools/_kit with the
    // Python files, state for what the calls leave behind, and host as this machine's side of a
    // copy.
    if (!m_dockerBaseDir.isValid() || !QDir().mkpath(base + QStringLiteral("/tools/_kit")) ||
        !QDir().mkpath(base + QStringLiteral("/state")))
        return false;
    for (const QString &file : QDir(source).entryList({QStringLiteral("*.py")}, QDir::Files)) {
        if (!QFile::copy(source + u'/' + file, base + QStringLiteral("/tools/_kit/") + file))
            return false;
    }
    if (!QFile::copy(QStringLiteral(TESSARO_KIT_PROGRAMS_DIR "/docker"), base + QStringLiteral("/tools/docker")))
        return false;
    const QString standIn = base + QStringLiteral("/tools/_kit/docker.py");
    // An image with ports, variables, folders and the programs of its base.
    QFile dockerfile(base + QStringLiteral("/host/img/Dockerfile"));
    if (!QDir().mkpath(base + QStringLiteral("/host/img")) || !dockerfile.open(QIODevice::WriteOnly) ||
        dockerfile.write("FROM debian:12-slim\nENV A=1 B=$A-x\nEXPOSE 8443/tcp 53/udp\n"
                         "RUN mkdir -p /opt/tessaro/x /srv/data && apt-get install -y iproute2\n") <= 0)
        return false;
    // Closing writes out what QFile still holds in its buffer. The build among the commands below
    // reads this file from another process and needs it complete.
    dockerfile.close();
    // The order counts: a container has to run before it can be stopped or paused, and the network
    // must exist before a container joins it. Each line is split at single blanks, so no argument,
    // nor the template's path in the last line, may contain one.
    for (const QString &line : {QStringLiteral("pull alpine:3.15"),
                                QStringLiteral("run -d -p 38080:1080/tcp --name tessaro-socks5proxy alpine:3.15"),
                                QStringLiteral("run -d -p 127.0.0.1:5353:53/udp -p 9000/tcp -v data:/data --name two "
                                               "alpine:3.15"),
                                QStringLiteral("run -d --name stopped alpine:3.15"), QStringLiteral("stop stopped"),
                                QStringLiteral("run -d --name paused alpine:3.15"), QStringLiteral("pause paused"),
                                QStringLiteral("network create --subnet 10.10.0.0/24 tnet"),
                                QStringLiteral("run -d --network tnet --name netted alpine:3.15"),
                                QStringLiteral("build -t tessaro-img %1/host/img").arg(base)}) {
        if (!runToEnd(python, QStringList{QStringLiteral("-IS"), standIn} + line.split(u' ')))
            return false;
    }
    // The journal of these setup calls is removed so that a row's journal holds only its own call.
    // The removal fails if there is no such file, which would mean that the calls above were not
    // journaled.
    if (!QFile::remove(base + QStringLiteral("/state/journal.jsonl")) ||
        !QDir().mkpath(base + QStringLiteral("/host/folder")))
        return false;
    // A file with a mode and a time of its own.
    QFile upload(base + QStringLiteral("/host/upload.txt"));
    // The mode is 0640, readable by owner and group only, so a copy that falls back to a common
    // default mode can be told apart.
    if (!upload.open(QIODevice::WriteOnly) || upload.write("{\"a\": 1}\n") <= 0 ||
        !upload.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup) ||
        !upload.setFileTime(QDateTime::fromSecsSinceEpoch(1577836800), QFileDevice::FileModificationTime))
        return false;
    upload.close();
    // No folder is created for this file: the volume's folder has to exist already from the run of
    // "two" with -v data:/data.
    QFile inVolume(base + QStringLiteral("/state/docker/volumes/data/in-volume.txt"));
    if (!inVolume.open(QIODevice::WriteOnly) || inVolume.write("volume\n") <= 0)
        return false;
    inVolume.close();
    // Set as the last step, so a template that failed halfway is never taken for a finished one.
    m_dockerBase = base;
    return true;
}

// The compiled docker serves its common calls itself and leaves the rest to
// the Python stand-in: either way a call answers, journals and changes the
// state exactly as the stand-in alone does.
void TestServerKit::compiledDockerAnswersAsTheStandIn()
{
    QFETCH(QStringList, args);
    QFETCH(bool, newServer);
    QFETCH(QString, scenarios);
    QVERIFY(makeDockerBase());
    const QString &base = m_dockerBase;
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // This folder must not exist before cp -a runs. cp then makes it a copy of the template,
    // whereas with an existing folder it would put the template inside it.
    const QString work = dir.filePath(QStringLiteral("kit"));
    const QString python = QStringLiteral("/usr/bin/python3");

    // The same folder for both (paths show in what a command prints).
    const auto call = [&](bool compiled) {
        // Each early return hands back a result with an empty journal, which the check after the
        // two calls turns into a failure.
        ToolCall result;
        if (!runToEnd(QStringLiteral("cp"), {QStringLiteral("-a"), base, work}) ||
            (newServer && !QDir(work + QStringLiteral("/state/docker")).removeRecursively()))
            return result;
        // The scenario file lies in the state folder, so its modification time is part of the
        // compared list and is set to a fixed moment. The flush comes first because a later write
        // would change the time again.
        QFile scenarioFile(work + QStringLiteral("/state/scenarios"));
        if (!scenarios.isEmpty() &&
            (!scenarioFile.open(QIODevice::WriteOnly) || scenarioFile.write(scenarios.toUtf8()) <= 0 ||
             !scenarioFile.flush() || !scenarioFile.setFileTime(QDateTime::fromSecsSinceEpoch(1577836800),
                                       QFileDevice::FileModificationTime)))
            return result;
        scenarioFile.close();
        if (compiled)
            runToEnd(work + QStringLiteral("/tools/docker"), args, &result, work + QStringLiteral("/host"));
        else
            runToEnd(python, QStringList{QStringLiteral("-IS"), work + QStringLiteral("/tools/_kit/docker.py")} + args,
                     &result, work + QStringLiteral("/host"));
        // Times, the ids of new images and containers, and the default names
        // of containers differ from call to call.
        QString journal = QString::fromUtf8(readFile(work + QStringLiteral("/state/journal.jsonl")));
        // Only the number after "time" is replaced. Tool, arguments, place and order of the
        // entries still have to match exactly.
        journal.replace(QRegularExpression(QStringLiteral("\"time\": [0-9.]+")), QStringLiteral("\"time\": T"));
        result.journal = journal.toUtf8();
        QString state = QString::fromUtf8(readFile(work + QStringLiteral("/state/docker/state.json")));
        const QRegularExpression defaultName(QStringLiteral("tessaro_[0-9a-f]{8}"));
        state.replace(QRegularExpression(QStringLiteral("\"(created|finished|started)\": [0-9.]+")),
                      QStringLiteral("\"\\1\": T"));
        // Every id in the state becomes the same word, new or not, so this comparison does not
        // tell ids apart. The printed output is treated more strictly below.
        state.replace(QRegularExpression(QStringLiteral("\"id\": \"[0-9a-f]{64}\"")), QStringLiteral("\"id\": ID"));
        state.replace(defaultName, QStringLiteral("tessaro_NAME"));
        result.state = state.toUtf8();
        // Only an output that consists of one id and a line end is replaced, as a detached run
        // prints it. In a longer output the ids stay, and they have to agree, since both copies
        // took them over from the template.
        const QRegularExpression newId(QStringLiteral("\\A[0-9a-f]{64}\n\\z"));
        if (newId.match(QString::fromLatin1(result.out)).hasMatch())
            result.out = "ID\n";
        result.err = QString::fromUtf8(result.err)
                         .replace(QRegularExpression(QStringLiteral("\\b[0-9a-f]{64}\\b")), QStringLiteral("ID"))
                         .toUtf8();
        result.files = filesWithContents(work + QStringLiteral("/state")) +
                       filesWithContents(work + QStringLiteral("/host"));
        result.files.replaceInStrings(defaultName, QStringLiteral("tessaro_NAME"));
        // Clears the path for the second call, which needs the same folder name so that paths in
        // messages match.
        QDir(work).removeRecursively();
        return result;
    };
    // Each call starts from a fresh copy, so the second sees nothing of what the first one
    // changed.
    const ToolCall compiled = call(true);
    const ToolCall standAlone = call(false);
    QVERIFY(!standAlone.journal.isEmpty());
    QCOMPARE(compiled.exitCode, standAlone.exitCode);
    QCOMPARE(compiled.out, standAlone.out);
    QCOMPARE(compiled.err, standAlone.err);
    QCOMPARE(compiled.journal, standAlone.journal);
    QCOMPARE(compiled.state, standAlone.state);
    QCOMPARE(compiled.files, standAlone.files);
}

void TestServerKit::stopEndsTheServer()
{
    // A second server of its own, because stopping the shared one would take it away from the rest
    // of the run. It also shows that two kits can run side by side.
    SshServerKit other;
    QVERIFY2(other.start(), qPrintable(other.errorString()));
    const QString root = other.rootDir();
    // A command that succeeds first proves that the server was up, so the checks after stop() show
    // a real change.
    QCOMPARE(other.runCommand(QStringLiteral("true")).exitCode, 0);
    other.stop();
    QVERIFY(!other.isRunning());
    // The root was read before stop(). The whole folder must be gone, so a stopped kit leaves no
    // files of its own there.
    QVERIFY(!QFileInfo::exists(root));
}

// The tests need an event loop for processes and waiting but no display, so this main creates a
// QCoreApplication. The moc file is included below because the Q_OBJECT class is defined in this
// source file and not in a header.
QTEST_GUILESS_MAIN(TestServerKit)
#include "tst_serverkit.moc"
