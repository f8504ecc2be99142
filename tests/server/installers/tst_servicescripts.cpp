// The container folders of the Tor web site, DNS, SFTP, SOCKS5 proxy, MTProxy
// and Telemt: the files each folder has, syntax and shellcheck of every
// script once filled in, the "docker run" options of each run script, and the
// configure and start scripts run for real inside the sshd kit's stand-in
// containers (stand-in curl for the outside services).

#include "server/scripts/serverscripts.h"
#include "server/ssh/sshsession.h"
#include "tests/support/onworker.h"
#include "tests/support/sshserverkit.h"
#include "tests/support/testenv.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTest>
#include <QTimer>

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace tessaro;
using tessaro::test::SshServerKit;

// Test rows turn into ContainerConfig records, which varsFor makes into script variables and
// SshSession::replaceVars writes into the script text. That text is then either piped to a local
// shell and to shellcheck, or sent over SSH to the kit, where it works on a container. Results
// come back as collected output, as the kit's journal of docker calls, or as files read straight
// from the container's folder on the test machine. The tests share one kit and one set of
// credentials, both made ready in initTestCase. Scenarios and journal are cleared before each row,
// but containers are not, so startContainer first removes the one of the same name. The metatype
// lines let these types be columns of the test tables.
Q_DECLARE_METATYPE(tessaro::ContainerConfig)
Q_DECLARE_METATYPE(tessaro::ScriptTarget)
Q_DECLARE_METATYPE(tessaro::ContainerScriptType)

using tessaro::test::ProgramRun;
using tessaro::test::readFile;
using tessaro::test::runProgram;
using tessaro::test::systemPython3;

namespace {

// startContainer uses this one image whatever the service is. Folders or programs that a service's
// own image would bring are therefore put in place by the test, as makeImageFolder does for
// /usr/local/3proxy.
const QString kImage = QStringLiteral("alpine:3.15");
// Both secrets have 32 hex digits, this one in lower case and the next in upper case. A script
// that changed the case of a secret would fail the comparisons that expect kSecretB back.
const QString kSecretA = QStringLiteral("0123456789abcdef0123456789abcdef");
const QString kSecretB = QStringLiteral("FEDCBA9876543210FEDCBA9876543210");
// Drives the folder checks and the syntax rows. The docker option rows are listed by hand in
// runScriptOptions_data, so a new container needs an entry in both places.
const QList<DockerContainer> kFolders = {DockerContainer::TorWebSite, DockerContainer::Dns,
                                         DockerContainer::Sftp,       DockerContainer::Socks5Proxy,
                                         DockerContainer::MtProxy,    DockerContainer::Telemt};

// Only the container and its record are set, everything else keeps its default. Nothing here
// checks that the record's type belongs to the container, so the caller has to pass a matching
// pair.
ContainerConfig withRecord(DockerContainer container, const ProtocolConfig &record)
{
    ContainerConfig config;
    config.container = container;
    config.protocolConfig = record;
    return config;
}

// Settings with every field filled, for the syntax checks.
ContainerConfig fullConfig(DockerContainer container)
{
    switch (container) {
    case DockerContainer::Sftp: {
        SftpProtocolConfig r;
        r.port = QStringLiteral("2222");
        r.userName = QStringLiteral("sftp_user");
        // The quote, the blank and the dollar sign each break a badly quoted shell word. The run
        // script has to hand them on unchanged: runScriptOptions expects the single argument
        // "sftp_user:Pw'1 $x:::upload".
        r.password = QStringLiteral("Pw'1 $x");
        return withRecord(container, r);
    }
    case DockerContainer::Socks5Proxy: {
        Socks5ProxyProtocolConfig r;
        r.port = QStringLiteral("38080");
        r.userName = QStringLiteral("proxy_user");
        r.password = QStringLiteral("Pw1");
        return withRecord(container, r);
    }
    case DockerContainer::MtProxy: {
        MtProxyProtocolConfig r;
        r.port = QStringLiteral("8443");
        r.secret = kSecretA;
        // A single quote would end a single-quoted shell string. mtProxyStartArguments expects the
        // tag to reach the program as t'ag.
        r.tag = QStringLiteral("t'ag");
        r.transportMode = QStringLiteral("faketls");
        r.tlsDomain = QStringLiteral("example.org");
        r.publicHost = QStringLiteral("proxy.example.com");
        // The empty entry in the middle must be skipped by the start script and not passed on as
        // an empty secret. The two others arrive in this order as separate -S options.
        r.additionalSecrets = {kSecretB, QString(), kSecretA};
        // With the manual mode the start script passes the number below, and the test sees it as
        // "-M 4".
        r.workersMode = QStringLiteral("manual");
        r.workers = QStringLiteral("4");
        r.natEnabled = true;
        r.natInternalIp = QStringLiteral("10.0.0.2");
        r.natExternalIp = QStringLiteral("198.51.100.3");
        return withRecord(container, r);
    }
    case DockerContainer::Telemt: {
        TelemtProtocolConfig r;
        r.port = QStringLiteral("9443");
        r.secret = kSecretA;
        // A double quote would end a TOML basic string, so this value tries the other kind of
        // quoting than the MTProxy tag does.
        r.tag = QStringLiteral("t\"ag");
        r.transportMode = QStringLiteral("faketls");
        r.publicHost = QStringLiteral("proxy.example.com");
        r.additionalSecrets = {kSecretB};
        r.userName = QStringLiteral("alice");
        return withRecord(container, r);
    }
    case DockerContainer::TorWebSite:
        return withRecord(container, TorProtocolConfig{});
    // Of the containers in kFolders only Dns gets here. A container added to that list without a
    // case of its own would silently receive a DNS record.
    default:
        return withRecord(container, DnsProtocolConfig{});
    }
}

// Gives the UTF-8 bytes as lower-case hex, the form in which a fake TLS secret carries its domain.
// For example "example.org" becomes 6578616d706c652e6f7267.
QString hexOf(const QString &text)
{
    return QString::fromLatin1(text.toUtf8().toHex());
}

} // namespace

// Qt Test runs the private slots, calling a test once for each row of the slot with the same name
// and the ending _data. initTestCase must succeed first, because the helpers need a running kit
// and filled credentials. The helpers split the work: startContainer makes a fresh container,
// makeImageFolder adds folders to it, runInContainer executes a script there and containerPath
// finds the files it wrote.
class TestServiceScripts : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();

    void folderFiles();
    void scriptsPassSyntaxAndShellcheck_data();
    void scriptsPassSyntaxAndShellcheck();
    void runScriptOptions_data();
    void runScriptOptions();

    void torConfigureWaitsForTheHostName();
    void socks5ConfigLines_data();
    void socks5ConfigLines();
    void mtProxyConfigurePrintsLinks_data();
    void mtProxyConfigurePrintsLinks();
    void mtProxyStartArguments();
    void telemtConfigIsToml_data();
    void telemtConfigIsToml();

private:
    void startContainer(DockerContainer container, const QStringList &runOptions = {});
    bool makeImageFolder(DockerContainer container, const QString &path);
    // Joins the variables made from the credentials and the container with those made from its
    // settings. Running, syntax checks and docker options all take their list from here, so they
    // see the same values. The credentials are read at the time of the call, so initTestCase has
    // to have set them.
    ScriptVars varsFor(DockerContainer container, const ContainerConfig &config) const
    {
        return genBaseVars(credentials, container) + genContainerVars(container, config);
    }
    // Fills the folder's script in and runs it in the container.
    ErrorCode runInContainer(DockerContainer container, ContainerScriptType type, const ContainerConfig &config,
                             QString &out, QString &err);
    // Translates a path inside the container into the local path of the same file, so a test can
    // read and write container files with plain QFile calls. The container is looked up by the
    // name that containerToString gives, which is also the name used in the docker commands.
    QString containerPath(DockerContainer container, const QString &path) const
    {
        return kit.containerPath(ContainerProps::containerToString(container), path);
    }

    SshServerKit kit;
    ServerCredentials credentials;
};

// A failed check here makes Qt Test skip all the test functions, which is right since none of the
// SSH work could succeed without a started kit. The key pair must come after the start, and its
// private half is what later sessions log in with.
void TestServiceScripts::initTestCase()
{
    QVERIFY2(kit.start(), qPrintable(kit.errorString()));
    const auto key = kit.makeKeyPair(SshServerKit::KeyType::Ed25519, SshServerKit::KeyFormat::OpenSsh);
    credentials = kit.keyCredentials(key.privateKey);
}

void TestServiceScripts::cleanupTestCase()
{
    kit.stop();
}

// Qt Test calls this before every data row and not just once per test function. A curl answer set
// for one row would otherwise still be served to the next, for example an address service that the
// next row expects to fail.
void TestServiceScripts::init()
{
    kit.clearScenarios();
    kit.clearJournal();
}

// Replaces any container of the same name by a new one, so that each row starts without the files
// of the row before. Named volumes passed in runOptions are a separate matter: tests that mount
// /data delete the old secret themselves.
void TestServiceScripts::startContainer(DockerContainer container, const QStringList &runOptions)
{
    const QString name = ContainerProps::containerToString(container);
    SshSession session;
    // The removal has to come first, because docker refuses a second container with a name in use.
    // The options are joined with blanks and not quoted, so an option must not contain a blank or
    // a shell character. With no options %3 is empty and leaves only a double blank, which the
    // shell ignores.
    QCOMPARE(session.runScript(credentials, QStringLiteral("sudo docker rm -f %1\nsudo docker pull %2\n"
                                                           "sudo docker run -d %3 --name %1 %2")
                                                .arg(name, kImage, runOptions.join(u' '))),
             ErrorCode::NoError);
    // Confirms that the kit has really laid out the container's file tree at the place
    // containerPath points to. The later file checks depend on that.
    QVERIFY(QFileInfo(kit.containerPath(name, QStringLiteral("/tmp"))).isDir());
}

// Creates a folder inside the container one level at a time, so that every level on the way is
// handed to the login user. One mkpath for the whole path would leave the parents with their old
// owner. For "/usr/local/3proxy" it handles /usr, /usr/local and /usr/local/3proxy in turn. Levels
// that exist already are no error. It stops with false at the first failure and leaves what it has
// made so far.
bool TestServiceScripts::makeImageFolder(DockerContainer container, const QString &path)
{
    QString sofar;
    for (const QString &part : path.split(u'/', Qt::SkipEmptyParts)) {
        sofar += u'/' + part;
        const QString local = containerPath(container, sofar);
        if (!QDir().mkpath(local) || !kit.giveToLoginUser(local))
            return false;
    }
    return true;
}

// Fills in the script first and returns the substitution error without opening a session if that
// fails. Otherwise the script runs in the container over a new session, with its two output
// streams kept apart in out and err. It reports through its return value and uses no QTest macros,
// so the Tor test can call it from a worker thread.
ErrorCode TestServiceScripts::runInContainer(DockerContainer container, ContainerScriptType type,
                                             const ContainerConfig &config, QString &out, QString &err)
{
    ErrorCode substituted = ErrorCode::NoError;
    const QString script = SshSession::replaceVars(containerScript(type, container), varsFor(container, config),
                                                   ScriptTarget::Shell, &substituted);
    if (substituted != ErrorCode::NoError)
        return substituted;
    SshSession session;
    return session.runContainerScript(credentials, container, script, SshSession::rawCollector(out),
                                      SshSession::rawCollector(err));
}

// Looks only at the resources built into the program, so it needs no container. It fixes which
// files a folder has and the few Dockerfile lines that the other steps rely on.
void TestServiceScripts::folderFiles()
{
    for (const DockerContainer container : kFolders) {
        const QString folder = scriptFolder(container);
        const QString dockerfile = containerScript(ContainerScriptType::Dockerfile, container);
        QVERIFY2(dockerfile.contains(QLatin1String("LABEL maintainer=\"TessaroVPN\"")), qPrintable(folder));
        // The Telemt file starts with a syntax directive for the image builder, which only counts
        // as one at the very top of a Dockerfile. The other files must begin directly with their
        // base image.
        QVERIFY2(dockerfile.startsWith(
                     QLatin1String(container == DockerContainer::Telemt ? "# syntax=docker/dockerfile:1" : "FROM ")),
                 qPrintable(folder));
        QVERIFY(!containerScript(ContainerScriptType::RunContainer, container).isEmpty());
        // Stored with CR-LF line ends, like every resource script.
        QFile raw(QStringLiteral(":/server_scripts/%1/run_container.sh").arg(folder));
        // Opened without the text flag, because that flag would turn CR-LF into plain line feeds
        // while reading and hide what is checked here.
        QVERIFY(raw.open(QIODevice::ReadOnly));
        QVERIFY(raw.readAll().contains("\r\n"));

        // DNS and SFTP have nothing to configure after the start, yet their folders still hold the
        // file. Testing existence and emptiness separately tells an empty script from a missing
        // one.
        const bool emptyConfigure = container == DockerContainer::Dns || container == DockerContainer::Sftp;
        QVERIFY(QFile::exists(QStringLiteral(":/server_scripts/%1/configure_container.sh").arg(folder)));
        QCOMPARE(containerScript(ContainerScriptType::ConfigureContainer, container).isEmpty(), emptyConfigure);
        // These three containers boot through a start script of their own. Their Dockerfiles must
        // name it as the entry point and must also hold a command that never ends, since a
        // container stops when its main process does.
        const bool hasStart = container == DockerContainer::Socks5Proxy || container == DockerContainer::MtProxy ||
                              container == DockerContainer::Telemt;
        QCOMPARE(QFile::exists(QStringLiteral(":/server_scripts/%1/start.sh").arg(folder)), hasStart);
        if (hasStart) {
            QVERIFY(dockerfile.contains(QLatin1String("ENTRYPOINT [ \"/bin/sh\", \"/opt/tessaro/start.sh\" ]")));
            QVERIFY(dockerfile.contains(QLatin1String("tail -f /dev/null")));
        }
    }
    QVERIFY(containerScript(ContainerScriptType::Dockerfile, DockerContainer::Socks5Proxy)
                .startsWith(QLatin1String("FROM 3proxy/3proxy:0.9.5")));
    const QString dns = containerScript(ContainerScriptType::Dockerfile, DockerContainer::Dns);
    for (const char *line : {"forward-tls-upstream: yes", "forward-addr: 1.1.1.1@853", "forward-addr: 1.0.0.1@853",
                             "stub-first: yes", "domain-insecure:", "/opt/unbound/etc/unbound/forward-records.conf"})
        QVERIFY2(dns.contains(QLatin1String(line)), line);
    // An exact count, so adding or removing a stub zone in the Dockerfile has to be matched here.
    QCOMPARE(dns.count(QLatin1String("stub-zone:")), 5);
    // The Telemt release is pinned and its download verified.
    const QString telemt = containerScript(ContainerScriptType::Dockerfile, DockerContainer::Telemt);
    QVERIFY(telemt.contains(QLatin1String("sha256sum -c")));
    // Any non-empty value directly after the equals sign will do, so moving to another release
    // needs no change here. A download path with /latest/ is ruled out below, because its content
    // changes over time and could no longer match a fixed checksum.
    QVERIFY(QRegularExpression(QStringLiteral("ARG TELEMT_VERSION=\\S+")).match(telemt).hasMatch());
    QVERIFY(!telemt.contains(QLatin1String("/latest/")));
}

// Makes one row for each script that has content. DNS and SFTP get no row for their empty
// configure scripts, and a folder without a start script gets none for that either.
void TestServiceScripts::scriptsPassSyntaxAndShellcheck_data()
{
    QTest::addColumn<DockerContainer>("container");
    QTest::addColumn<ContainerScriptType>("type");
    QTest::addColumn<ScriptTarget>("target");
    QTest::addColumn<QString>("shell");
    for (const DockerContainer container : kFolders) {
        for (const ContainerScriptType type :
             {ContainerScriptType::RunContainer, ContainerScriptType::ConfigureContainer,
              ContainerScriptType::ContainerStartup}) {
            if (containerScript(type, container).isEmpty())
                continue;
            // Run scripts are filled in for a different target than the scripts that run inside a
            // container. The test has to use the same target as real use, or it would check a
            // differently quoted text.
            const bool run = type == ContainerScriptType::RunContainer;
            // Only the Tor configure script is checked as bash. The others have to do with plain
            // sh, so a bash feature creeping into one of them is reported by shellcheck.
            const bool usesBash = container == DockerContainer::TorWebSite && !run;
            QTest::addRow("%s/%s", qPrintable(scriptFolder(container)), qPrintable(containerScriptName(type)))
                << container << type << (run ? ScriptTarget::ShellCommands : ScriptTarget::Shell)
                << (usesBash ? "bash" : "sh");
        }
    }
}

// Fills a script with the full settings and hands the result to the shells and to shellcheck on
// standard input. Nothing is executed: -n makes a shell parse only. Checking the text after the
// substitution also catches values that were put in with wrong quoting, such as the quotes in the
// SFTP password.
void TestServiceScripts::scriptsPassSyntaxAndShellcheck()
{
    QFETCH(DockerContainer, container);
    QFETCH(ContainerScriptType, type);
    QFETCH(ScriptTarget, target);
    QFETCH(QString, shell);
    if (QStandardPaths::findExecutable(QStringLiteral("shellcheck")).isEmpty())
        QFAIL("shellcheck is not installed (scripts/install-deps.sh installs it)");

    const ScriptVars vars = varsFor(container, fullConfig(container));
    // Starts as an error on purpose. The comparison below can then pass only if replaceVars really
    // wrote NoError into it.
    ErrorCode error = ErrorCode::UnknownError;
    const QString text = SshSession::replaceVars(containerScript(type, container), vars, target, &error);
    QCOMPARE(error, ErrorCode::NoError);
    QVERIFY(!text.isEmpty());
    // Every variable of the lists was filled in.
    for (const ScriptVar &var : vars)
        QVERIFY2(!text.contains(var.name), qPrintable(var.name));

    const QByteArray script = text.toUtf8();
    // The script has to parse in its own shell and in bash as well. What sh is differs between
    // systems, so the second pass gives one result that does not depend on it.
    for (const QString &syntaxShell : {shell, QStringLiteral("bash")}) {
        const ProgramRun syntax = runProgram(syntaxShell, {QStringLiteral("-n")}, script);
        QVERIFY2(syntax.exitCode == 0, syntax.err.constData());
    }
    // The text arrives on standard input without a file name, so the dialect is named explicitly.
    // Shellcheck ends with a non-zero code for findings of any level, notes on style included, so
    // a script passes only without findings.
    const ProgramRun check =
        runProgram(QStringLiteral("shellcheck"), {QStringLiteral("--shell=") + shell, QStringLiteral("-")}, script);
    QVERIFY2(check.exitCode == 0, (check.out + check.err).constData());
}

// Each expected list holds the words exactly as docker receives them, after the shell has removed
// the quotes. Order counts too: swapping two options in a run script fails the row even if docker
// would treat both the same.
void TestServiceScripts::runScriptOptions_data()
{
    QTest::addColumn<DockerContainer>("container");
    QTest::addColumn<QStringList>("expected");
    // No -p here: the Tor site publishes no port on the host, and this row would fail if one were
    // added.
    QTest::addRow("website_tor") << DockerContainer::TorWebSite << QStringList{"run",
                                                                               "-d",
                                                                               "--log-driver",
                                                                               "none",
                                                                               "--restart",
                                                                               "always",
                                                                               "--name",
                                                                               "tessaro-torwebsite",
                                                                               "tessaro-torwebsite"};
    // The DNS container has no published port either. It is reached at a fixed address in its own
    // docker network, which is why the network must exist before the run script starts.
    QTest::addRow("dns") << DockerContainer::Dns
                         << QStringList{"run",
                                        "-d",
                                        "--log-driver",
                                        "none",
                                        "--restart",
                                        "always",
                                        "--network",
                                        "tessaro-dns-net",
                                        "--ip=172.29.172.254",
                                        "--name",
                                        "tessaro-dns",
                                        "tessaro-dns"};
    // The host port comes from the settings while the container side stays at 22. The account is
    // the last word, after the image name, and must stay one argument in spite of its blank.
    QTest::addRow("sftp") << DockerContainer::Sftp
                          << QStringList{"run",       "-d",           "--log-driver", "none",
                                         "--restart", "always",       "-p",           "2222:22/tcp",
                                         "--name",    "tessaro-sftp", "tessaro-sftp", "sftp_user:Pw'1 $x:::upload"};
    // The same port stands on both sides, because the proxy itself listens on the configured port:
    // its configuration gets a "socks -p" line with that number. Unlike the other rows this one
    // has no --log-driver option.
    QTest::addRow("socks5_proxy") << DockerContainer::Socks5Proxy << QStringList{"run",
                                                                                 "-d",
                                                                                 "--restart",
                                                                                 "always",
                                                                                 "-p",
                                                                                 "38080:38080/tcp",
                                                                                 "--name",
                                                                                 "tessaro-socks5proxy",
                                                                                 "tessaro-socks5proxy"};
    // The named volume keeps /data, with the secret in it, when the container is replaced. The
    // configure and start tests mount the same volume.
    QTest::addRow("mtproxy") << DockerContainer::MtProxy
                             << QStringList{"run",
                                            "-d",
                                            "--log-driver",
                                            "none",
                                            "--restart",
                                            "always",
                                            "-p",
                                            "8443:8443/tcp",
                                            "-v",
                                            "tessaro-mtproxy-data:/data",
                                            "--name",
                                            "tessaro-mtproxy",
                                            "tessaro-mtproxy"};
    // The ulimit entry sets the soft and the hard limit of open files, both to 65536. Every client
    // connection of a proxy takes at least one file descriptor.
    QTest::addRow("telemt") << DockerContainer::Telemt
                            << QStringList{"run",
                                           "-d",
                                           "--log-driver",
                                           "none",
                                           "--restart",
                                           "always",
                                           "--ulimit",
                                           "nofile=65536:65536",
                                           "-p",
                                           "9443:9443/tcp",
                                           "-v",
                                           "tessaro-telemt-data:/data",
                                           "--name",
                                           "tessaro-telemt",
                                           "tessaro-telemt"};
}

// Runs the real run script and compares the docker call that the kit has written down with the
// expected words. Afterwards it asks docker whether the container is there, so a right command
// line with a failed start does not pass.
void TestServiceScripts::runScriptOptions()
{
    QFETCH(DockerContainer, container);
    QFETCH(QStringList, expected);
    const QString name = ContainerProps::containerToString(container);
    SshSession session;
    // Prepares what the run script takes for granted: no container of that name, an image named
    // like the container, and the network that the DNS container joins. Pulling an image under the
    // container's name makes it available without building it.
    QCOMPARE(session.runScript(credentials,
                               QStringLiteral("sudo docker rm -f %1\nsudo docker pull %1\n"
                                              "sudo docker network create --subnet 172.29.172.0/24 tessaro-dns-net")
                                   .arg(name)),
             ErrorCode::NoError);
    // Cleared after the preparation, so that the journal holds only the calls made by the run
    // script itself.
    kit.clearJournal();
    const QString run = SshSession::replaceVars(containerScript(ContainerScriptType::RunContainer, container),
                                                varsFor(container, fullConfig(container)));
    QString out;
    QCOMPARE(session.runScript(credentials, run, SshSession::lineCollector(out), SshSession::lineCollector(out)),
             ErrorCode::NoError);
    QList<QStringList> runs;
    // The script may make other docker calls as well, so only those whose first word is "run" are
    // collected. There must be exactly one.
    for (const QStringList &args : kit.journalCalls(QStringLiteral("docker"))) {
        if (args.value(0) == QLatin1String("run"))
            runs.append(args);
    }
    QCOMPARE(runs.size(), 1);
    QCOMPARE(runs.first(), expected);
    QString ps;
    QCOMPARE(session.runScript(credentials, QStringLiteral("sudo docker ps --format '{{.Names}}'"),
                               SshSession::rawCollector(ps)),
             ErrorCode::NoError);
    // The list is split into lines and compared as whole names. A plain text search would also
    // accept a longer name that contains this one.
    QVERIFY2(ps.split(u'\n').contains(name), qPrintable(out + ps));
    if (container == DockerContainer::Dns) {
        QString ip;
        QCOMPARE(session.runScript(credentials,
                                   QStringLiteral("sudo docker inspect --format "
                                                  "'{{.NetworkSettings.Networks.tessaro-dns-net.IPAddress}}' "
                                                  "tessaro-dns"),
                                   SshSession::rawCollector(ip)),
                 ErrorCode::NoError);
        QCOMPARE(ip.trimmed(), QStringLiteral("172.29.172.254"));
    }
}

// Covers both ends of the wait: a host name that turns up while the script is polling, and one
// that never comes. In either case the script ends without an error, so a caller can tell them
// apart only by whether the output is empty.
void TestServiceScripts::torConfigureWaitsForTheHostName()
{
    startContainer(DockerContainer::TorWebSite);
    const QString hostnameFile =
        containerPath(DockerContainer::TorWebSite, QStringLiteral("/var/lib/tor/hidden_service/hostname"));
    // Has the shape of a current onion address: 56 characters from the base32 alphabet, here the
    // 32 letters and digits once and then 24 of them again, followed by .onion.
    const QString onion = QStringLiteral("abcdefghijklmnopqrstuvwxyz234567abcdefghijklmnopqrstuvwx.onion");

    // Tor writes the name a moment after the script began to wait.
    QTimer::singleShot(1500, this, [&] {
        // The folder is created here too, so the script must cope with a missing folder and not
        // just a missing file. Capturing by reference works because the test function is still
        // waiting for the worker when the timer fires.
        QDir().mkpath(QFileInfo(hostnameFile).absolutePath());
        QFile file(hostnameFile);
        if (file.open(QIODevice::WriteOnly))
            file.write(onion.toUtf8() + '\n');
    });
    QString out;
    QString err;
    // The script runs on a worker, as in a server queue's task, while the
    // timer above fires on the test's thread.
    const ContainerConfig config = fullConfig(DockerContainer::TorWebSite);
    // If the worker delivers no result, value_or turns that into UnknownError, so the comparison
    // fails and cannot pass by accident.
    QCOMPARE(tessaro::test::runOnWorker([&] {
                 return runInContainer(DockerContainer::TorWebSite, ContainerScriptType::ConfigureContainer, config,
                                       out, err);
             }).value_or(ErrorCode::UnknownError),
             ErrorCode::NoError);
    // Exactly the name and one line end. Any progress message from the waiting loop would become
    // part of the host name for whoever reads this output.
    QCOMPARE(out, onion + u'\n');
    QCOMPARE(err, QString());

    // A name that never appears: nothing at all is printed.
    QVERIFY(QFile::remove(hostnameFile));
    // Emptied so that the check below sees only the second run. No file is written this time, so
    // the script can run on the test's own thread, and it must give up waiting by itself.
    out.clear();
    QCOMPARE(runInContainer(DockerContainer::TorWebSite, ContainerScriptType::ConfigureContainer,
                            fullConfig(DockerContainer::TorWebSite), out, err),
             ErrorCode::NoError);
    QCOMPARE(out, QString());
    QCOMPARE(err, QString());
}

// The refused rows show the rule for bad accounts: the users line stays empty but auth stays
// "strong", so nobody can log in. Only an empty password gives "none", an open proxy. Falling back
// to "none" for a refused account would open the proxy to everyone although a password had been
// set.
void TestServiceScripts::socks5ConfigLines_data()
{
    QTest::addColumn<QString>("user");
    QTest::addColumn<QString>("password");
    QTest::addColumn<QString>("usersLine");
    QTest::addColumn<QString>("auth");
    QTest::addColumn<bool>("refused");
    QTest::addRow("account") << "proxy_user"
                             << "Ab12xyz"
                             << "users proxy_user:CL:Ab12xyz"
                             << "strong" << false;
    QTest::addRow("no password") << "proxy_user"
                                 << ""
                                 << ""
                                 << "none" << false;
    // The configuration separates its words with blanks, so "a b" would not arrive as one
    // password.
    QTest::addRow("blank in password") << "proxy_user"
                                       << "a b"
                                       << ""
                                       << "strong" << true;
    QTest::addRow("include syntax") << "proxy_user"
                                    << "$/etc/passwd"
                                    << ""
                                    << "strong" << true;
    QTest::addRow("backslash and quote") << "u\\\""
                                         << "pw"
                                         << ""
                                         << "strong" << true;
    // The users line has the form name:CL:password, with colons between the fields. With "a:CL:b"
    // as password the line would have more fields than intended.
    QTest::addRow("second field separator") << "user"
                                            << "a:CL:b"
                                            << ""
                                            << "strong" << true;
}

// Writes the configuration through the real script and then reads it back line by line. The log
// format is checked by doing what 3proxy does, filling in the macros, and parsing the result as
// JSON.
void TestServiceScripts::socks5ConfigLines()
{
    QFETCH(QString, user);
    QFETCH(QString, password);
    QFETCH(QString, usersLine);
    QFETCH(QString, auth);
    QFETCH(bool, refused);
    startContainer(DockerContainer::Socks5Proxy);
    QVERIFY(makeImageFolder(DockerContainer::Socks5Proxy, QStringLiteral("/usr/local/3proxy")));

    Socks5ProxyProtocolConfig record;
    record.port = QStringLiteral("1080");
    record.userName = user;
    record.password = password;
    QString out;
    QString err;
    QCOMPARE(runInContainer(DockerContainer::Socks5Proxy, ContainerScriptType::ConfigureContainer,
                            withRecord(DockerContainer::Socks5Proxy, record), out, err),
             ErrorCode::NoError);
    QCOMPARE(err, QString());
    // A refused account is not an error of the script, which still ends with NoError. The printed
    // line is the only sign of it, so a caller has to look for this text.
    QCOMPARE(out.contains(QLatin1String("[*] SOCKS5 account refused")), refused);
    const QString config = QString::fromUtf8(
        readFile(containerPath(DockerContainer::Socks5Proxy, QStringLiteral("/usr/local/3proxy/conf/3proxy.cfg"))));
    const QStringList got = config.split(u'\n');
    // Eight lines and the empty piece after the last line end. The number is the same for every
    // row because a missing account leaves an empty line in place of the users line.
    QCOMPARE(got.size(), 9);
    QCOMPARE(got.mid(0, 4), (QStringList{"#!/bin/3proxy", "config /usr/local/3proxy/conf/3proxy.cfg",
                                         "timeouts 1 5 30 60 180 1800 15 60", usersLine}));
    QCOMPARE(got.at(4), QStringLiteral("log /usr/local/3proxy/logs/3proxy.log"));
    QVERIFY(got.at(5).startsWith(QLatin1String("logformat ")));
    QCOMPARE(got.mid(6), (QStringList{"auth " + auth, "socks -p1080", ""}));

    // The log format is one JSON object per record once 3proxy has filled
    // in its macros (numbers bare, texts quoted).
    QString format = got.at(5).mid(QStringLiteral("logformat L").size());
    // Upper and lower case are different macros, %t and %T for example, and replace tells them
    // apart by default. None of the values contains a percent sign, so a later step of the loop
    // cannot change what an earlier one put in.
    const QList<QPair<QString, QString>> macros = {
        {"%t", "1700000000"},  {"%N", "SOCKS5"},      {"%p", "1080"},         {"%E", "0"},   {"%U", "proxy_user"},
        {"%C", "203.0.113.5"}, {"%c", "50000"},       {"%R", "198.51.100.1"}, {"%r", "443"}, {"%O", "10"},
        {"%I", "20"},          {"%n", "example.org"}, {"%T", "CONNECT"}};
    for (const auto &[macro, value] : macros)
        format.replace(macro, value);
    QJsonParseError parseError;
    const QJsonObject record3proxy = QJsonDocument::fromJson(format.toUtf8(), &parseError).object();
    QCOMPARE(parseError.error, QJsonParseError::NoError);
    // toInt gives 0 for a JSON string, so this also fails if the format puts the port in quotes.
    QCOMPARE(record3proxy.value("client").toObject().value("port").toInt(), 50000);
    QCOMPARE(record3proxy.value("request").toObject().value("hostname").toString(), QStringLiteral("example.org"));
    QCOMPARE(record3proxy.value("time_unix").toInteger(), 1700000000);
}

// The rows cover where the secret comes from, how it is checked, and how the address for the links
// is found. An empty expectedSecret means that the script must make up a new one.
void TestServiceScripts::mtProxyConfigurePrintsLinks_data()
{
    QTest::addColumn<QString>("givenSecret");
    QTest::addColumn<QByteArray>("storedSecret");
    QTest::addColumn<QString>("mode");
    QTest::addColumn<QString>("domain");
    QTest::addColumn<QString>("publicHost");
    QTest::addColumn<QString>("ipScenarios");    // host=answer|...
    QTest::addColumn<QString>("expectedSecret"); // empty: a new one
    QTest::addColumn<QString>("expectedHost");

    // A secret is already stored, but none is given in the settings. The test then demands a
    // secret other than the stored one, so configuring again without a secret changes the links.
    QTest::addRow("new secret, standard, detected address") << "" << QByteArray(kSecretB.toUtf8()) << "standard"
                                                            << ""
                                                            << ""
                                                            << "api.ipify.org=203.0.113.9"
                                                            << ""
                                                            << "203.0.113.9";
    QTest::addRow("given secret kept over the stored one") << kSecretA << QByteArray(kSecretB.toUtf8()) << "standard"
                                                           << ""
                                                           << ""
                                                           << "api.ipify.org=203.0.113.9" << kSecretA << "203.0.113.9";
    QTest::addRow("fake TLS with domain and public host") << kSecretA << QByteArray() << "faketls"
                                                          << "example.org"
                                                          << "proxy.example.com"
                                                          << "" << kSecretA << "proxy.example.com";
    // One digit short of 32. Such a secret is neither padded nor refused with an error, but
    // replaced by a new one.
    QTest::addRow("31 digits replaced") << kSecretA.left(31) << QByteArray() << "standard"
                                        << ""
                                        << "h.example"
                                        << ""
                                        << ""
                                        << "h.example";
    QTest::addRow("non-hex replaced") << kSecretA.left(31) + "x" << QByteArray() << "standard"
                                      << ""
                                      << "h.example"
                                      << ""
                                      << ""
                                      << "h.example";
    // The first service has no answer set. The second sends an address with a command after it,
    // which must be passed over as no address and must not be run. The third answers with an IPv6
    // address, which goes into the link as it is, without brackets.
    QTest::addRow("first address service fails, odd answer skipped")
        << kSecretA << QByteArray() << "standard"
        << ""
        << ""
        << "ipv4.icanhazip.com=1.2.3.4; touch /tmp/x|ifconfig.me=2001:db8::7" << kSecretA << "2001:db8::7";
}

// Sets up the stored secret and the answers of the outside services, runs the configure script and
// follows one secret through everything it writes: the printed line, the file in /data and both
// links. Because a new secret is random, the later checks use the one read from the output.
void TestServiceScripts::mtProxyConfigurePrintsLinks()
{
    QFETCH(QString, givenSecret);
    QFETCH(QByteArray, storedSecret);
    QFETCH(QString, mode);
    QFETCH(QString, domain);
    QFETCH(QString, publicHost);
    QFETCH(QString, ipScenarios);
    QFETCH(QString, expectedSecret);
    QFETCH(QString, expectedHost);

    startContainer(DockerContainer::MtProxy, {QStringLiteral("-v"), QStringLiteral("tessaro-mtproxy-data:/data")});
    const QString secretFile = containerPath(DockerContainer::MtProxy, QStringLiteral("/data/secret"));
    // The data volume may still hold the secret of an earlier row, which the removal of the
    // container does not have to clear. Rows without a stored secret need the file to be absent.
    QFile::remove(secretFile);
    if (!storedSecret.isEmpty()) {
        QFile file(secretFile);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(storedSecret + '\n');
        file.close();
        // The file was written by the test, so it is handed to the login user. The script has to
        // be able to replace it with the secret it settles on.
        QVERIFY(kit.giveToLoginUser(secretFile));
    }
    // One answer for the whole host. The script fetches two files from it, which is why
    // proxy-multi.conf and proxy-secret hold the same text at the end.
    kit.setScenario(QStringLiteral("curl-stdout@core.telegram.org"), QStringLiteral("telegram-data"));
    for (const QString &item : ipScenarios.split(u'|', Qt::SkipEmptyParts)) {
        const qsizetype eq = item.indexOf(u'=');
        kit.setScenario(QStringLiteral("curl-stdout@") + item.left(eq), item.mid(eq + 1));
    }

    MtProxyProtocolConfig record;
    record.port = QStringLiteral("8443");
    record.secret = givenSecret;
    record.transportMode = mode;
    record.tlsDomain = domain;
    record.publicHost = publicHost;
    QString out;
    QString err;
    QCOMPARE(runInContainer(DockerContainer::MtProxy, ContainerScriptType::ConfigureContainer,
                            withRecord(DockerContainer::MtProxy, record), out, err),
             ErrorCode::NoError);

    const QStringList printed = out.split(u'\n', Qt::SkipEmptyParts);
    // The install step searches this output, so the number of lines and the labels are part of an
    // agreement with it. Changing a label in the script means changing the reader as well.
    QCOMPARE(printed.size(), 5);
    QCOMPARE(printed.at(0), QStringLiteral("[*] MTProxy configuration"));
    const QRegularExpressionMatch secretLine =
        QRegularExpression(QStringLiteral("^\\[\\*\\] Secret:    ([0-9a-fA-F]{32})$")).match(printed.at(1));
    QVERIFY2(secretLine.hasMatch(), qPrintable(out + err));
    const QString secret = secretLine.captured(1);
    if (expectedSecret.isEmpty()) {
        QVERIFY(secret != kSecretA && secret != kSecretB);
        QVERIFY(secret != givenSecret.left(32));
    } else {
        QCOMPARE(secret, expectedSecret);
    }
    QCOMPARE(QString::fromUtf8(readFile(secretFile)), secret + u'\n');

    const bool fakeTls = mode == QLatin1String("faketls");
    // A fake TLS secret is "ee", the 32 digits and the domain in hex. For example.org that is 2 +
    // 32 + 22 = 56 characters. In the other mode the line is still printed, with nothing after its
    // label.
    const QString fakeTlsSecret = fakeTls ? QStringLiteral("ee") + secret + hexOf(domain) : QString();
    QCOMPARE(printed.at(2), QStringLiteral("[*] FakeTLS:   ") + fakeTlsSecret);
    // Outside fake TLS the link carries "dd" and the 32 digits, 34 characters in all. The file in
    // /data keeps the bare 32 digits in both modes.
    const QString linkSecret = fakeTls ? fakeTlsSecret : QStringLiteral("dd") + secret;
    const QString query = QStringLiteral("server=%1&port=8443&secret=%2").arg(expectedHost, linkSecret);
    QCOMPARE(printed.at(3), QStringLiteral("[*] tg:// link:   tg://proxy?") + query);
    QCOMPARE(printed.at(4), QStringLiteral("[*] t.me link:   https://t.me/proxy?") + query);

    // What the install step reads from these lines.
    QCOMPARE(QRegularExpression(QStringLiteral("\\[\\*\\]\\s+tg://\\s+link:\\s+(tg://proxy\\?[^\\s]+)"))
                 .match(out)
                 .captured(1),
             QStringLiteral("tg://proxy?") + query);
    QCOMPARE(readFile(containerPath(DockerContainer::MtProxy, QStringLiteral("/data/proxy-multi.conf"))),
             QByteArray("telegram-data"));
    QCOMPARE(readFile(containerPath(DockerContainer::MtProxy, QStringLiteral("/data/proxy-secret"))),
             QByteArray("telegram-data"));
}

// Puts a small shell script in the place of the proxy program, so the start script's command line
// can be read back word by word. Values that need careful quoting come from fullConfig.
void TestServiceScripts::mtProxyStartArguments()
{
    startContainer(DockerContainer::MtProxy, {QStringLiteral("-v"), QStringLiteral("tessaro-mtproxy-data:/data")});
    // The image's proxy program, here one that prints its arguments.
    QVERIFY(makeImageFolder(DockerContainer::MtProxy, QStringLiteral("/usr/local/bin")));
    const QString program = containerPath(DockerContainer::MtProxy, QStringLiteral("/usr/local/bin/mtproto-proxy"));
    {
        QFile file(program);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // Prints each argument on a line of its own between angle brackets. That shows where one
        // argument ends and the next begins, and an empty one would appear as <>.
        file.write("#!/bin/sh\nfor a in \"$@\"; do printf '<%s>\\n' \"$a\"; done\n");
        file.close();
        // Without the execute rights the start script could not run the program at all, as a file
        // newly made by QFile has none.
        QVERIFY(file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadOther |
                                    QFile::ExeOther | QFile::ReadGroup | QFile::ExeGroup));
        QVERIFY(kit.giveToLoginUser(program));
    }
    const QString secretFile = containerPath(DockerContainer::MtProxy, QStringLiteral("/data/secret"));
    {
        QFile file(secretFile);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // The stored secret differs from the one in the settings, which is kSecretA. That shows
        // which of the two the start script uses: the first -S is expected to be this one.
        file.write(kSecretB.toUtf8() + '\n');
    }

    QString out;
    QString err;
    QCOMPARE(runInContainer(DockerContainer::MtProxy, ContainerScriptType::ContainerStartup,
                            fullConfig(DockerContainer::MtProxy), out, err),
             ErrorCode::NoError);
    // The first -S is the stored secret and the next two come from the additional ones. The list
    // kSecretB, empty, kSecretA gives two options: the empty entry is dropped, while kSecretB is
    // passed again although it is already the main secret.
    const QStringList expected = {"Container startup",
                                  "<-u>",
                                  "<root>",
                                  "<-p>",
                                  "<2398>",
                                  "<-H>",
                                  "<8443>",
                                  "<-S>",
                                  "<" + kSecretB + ">",
                                  "<-S>",
                                  "<" + kSecretB + ">",
                                  "<-S>",
                                  "<" + kSecretA + ">",
                                  "<--aes-pwd>",
                                  "</data/proxy-secret>",
                                  "<-M>",
                                  "<4>",
                                  "<-C>",
                                  "<60000>",
                                  "<--allow-skip-dh>",
                                  "<--nat-info>",
                                  "<10.0.0.2:198.51.100.3>",
                                  "<-P>",
                                  "<t'ag>",
                                  "<--domain>",
                                  "<example.org>",
                                  "</data/proxy-multi.conf>"};
    // Skipping empty lines cannot hide an empty argument, because the program would print it as
    // <>.
    QCOMPARE(out.split(u'\n', Qt::SkipEmptyParts), expected);
}

// The first row fills each text with characters that mean something to the shell or to TOML:
// quotes, backslashes, command substitutions and a tab. The others cover empty settings, which
// must fall back to defaults, and a secret with a wrong digit.
void TestServiceScripts::telemtConfigIsToml_data()
{
    QTest::addColumn<QString>("givenSecret");
    QTest::addColumn<QString>("tag");
    QTest::addColumn<QString>("publicHost");
    QTest::addColumn<QString>("domain");
    QTest::addColumn<QString>("userName");
    QTest::addColumn<QString>("mode");
    QTest::addColumn<QStringList>("extras");
    QTest::addColumn<QStringList>("expectedExtras");

    // The domain ends in a backslash and u0041, which a TOML reader would turn into the letter A
    // if the backslash were not escaped. Of the five extra secrets the word "bad", the empty one
    // and the one with 31 digits are dropped, which leaves kSecretB and kSecretA.
    QTest::addRow("hostile values") << kSecretA << "t\"ag\\ $(touch /tmp/x) 'q' `id`\tend"
                                    << "h\"ost\\\\"
                                    << "dom\"ain]\\u0041"
                                    << "us\"er = \"x\"\\"
                                    << "faketls" << QStringList{kSecretB, "bad", "", kSecretA.left(31), kSecretA}
                                    << QStringList{kSecretB, kSecretA};
    QTest::addRow("plain, new secret") << ""
                                       << ""
                                       << ""
                                       << ""
                                       << ""
                                       << "standard" << QStringList{} << QStringList{};
    QTest::addRow("invalid secret replaced") << kSecretA.left(31) + "z"
                                             << "abc"
                                             << "proxy.example.com"
                                             << "example.org"
                                             << "bob"
                                             << "standard" << QStringList{kSecretB} << QStringList{kSecretB};
}

// Runs the configure script and reads its configuration with a real TOML parser instead of
// comparing text. The layout of the file is therefore free to change, as long as the parsed values
// stay the same.
void TestServiceScripts::telemtConfigIsToml()
{
    QFETCH(QString, givenSecret);
    QFETCH(QString, tag);
    QFETCH(QString, publicHost);
    QFETCH(QString, domain);
    QFETCH(QString, userName);
    QFETCH(QString, mode);
    QFETCH(QStringList, extras);
    QFETCH(QStringList, expectedExtras);

    startContainer(DockerContainer::Telemt, {QStringLiteral("-v"), QStringLiteral("tessaro-telemt-data:/data")});
    // Clears what an earlier row may have left in the volume, so that the secret found later comes
    // from this run.
    QFile::remove(containerPath(DockerContainer::Telemt, QStringLiteral("/data/secret")));
    TelemtProtocolConfig record;
    record.port = QStringLiteral("9443");
    record.secret = givenSecret;
    record.tag = tag;
    record.publicHost = publicHost;
    record.tlsDomain = domain;
    record.userName = userName;
    record.transportMode = mode;
    record.additionalSecrets = extras;
    // These three are set apart from each other, one false and two true, and are looked up again
    // in the parsed file below.
    record.useMiddleProxy = false;
    record.maskEnabled = true;
    record.tlsEmulation = true;

    QString out;
    QString err;
    QCOMPARE(runInContainer(DockerContainer::Telemt, ContainerScriptType::ConfigureContainer,
                            withRecord(DockerContainer::Telemt, record), out, err),
             ErrorCode::NoError);
    QCOMPARE(err, QString());
    const QStringList printed = out.split(u'\n');
    // Five lines and the empty piece after the last line end.
    QCOMPARE(printed.size(), 6);
    QCOMPARE(printed.at(0), QStringLiteral("[*] Tessaro Telemt: configure script start"));
    QCOMPARE(printed.at(1), QStringLiteral("[*] Telemt configuration"));
    // Taking the text after the label before the label is checked does no harm: past the end of a
    // short line mid returns an empty string, and the next check then fails with the whole output
    // as message.
    const QString secret = printed.at(2).mid(QStringLiteral("[*] Secret:    ").size());
    QVERIFY2(printed.at(2).startsWith(QLatin1String("[*] Secret:    ")), qPrintable(out));
    QVERIFY(QRegularExpression(QStringLiteral("^[0-9a-fA-F]{32}$")).match(secret).hasMatch());
    // A well-formed secret must be kept as it is, any other must be replaced. An empty one counts
    // as malformed, so the row without a secret also takes the second branch.
    if (givenSecret.size() == 32 && QRegularExpression(QStringLiteral("^[0-9a-f]{32}$")).match(givenSecret).hasMatch())
        QCOMPARE(secret, givenSecret);
    else
        QVERIFY(secret != givenSecret);
    // Both link lines carry only their label. The configure script gives no Telemt link here, so a
    // reader of this output must be ready for an empty value.
    QCOMPARE(printed.mid(3), (QStringList{"[*] tg:// link:   ", "[*] t.me link:   ", ""}));

    const QString secretFile = containerPath(DockerContainer::Telemt, QStringLiteral("/data/secret"));
    QCOMPARE(QString::fromUtf8(readFile(secretFile)), secret + u'\n');
    // Masks out the rights of others that matter and demands that none is left. The owner's rights
    // are not looked at.
    QCOMPARE(QFileInfo(secretFile).permissions() & (QFile::ReadGroup | QFile::ReadOther | QFile::WriteOther),
             QFileDevice::Permissions());

    // The file parses as TOML and holds every value exactly.
    const QString configFile = containerPath(DockerContainer::Telemt, QStringLiteral("/data/config.toml"));
    const QByteArray toml = readFile(configFile);
    // The three escaped bytes are the dash of the heading in UTF-8. Comparing bytes shows that the
    // script text came through SSH and the shell without a change of encoding.
    QVERIFY(toml.startsWith("### Tessaro Telemt \xe2\x80\x94 generated\n"));
    // Python's own TOML reader prints the file as JSON, which Qt can parse. The Python found by
    // systemPython3 must have the tomllib module. On a parse error the message includes the whole
    // file.
    const ProgramRun parsed =
        runProgram(systemPython3(),
                   {QStringLiteral("-c"),
                    QStringLiteral("import json, sys, tomllib; print(json.dumps(tomllib.load(sys.stdin.buffer)))")},
                   toml);
    QVERIFY2(parsed.exitCode == 0, (parsed.err + toml).constData());
    const QJsonObject c = QJsonDocument::fromJson(parsed.out).object();
    const QJsonObject general = c.value("general").toObject();
    // Compared as a JSON value because toBool gives false for a missing key as well, which would
    // let an absent setting pass.
    QCOMPARE(general.value("use_middle_proxy"), QJsonValue(false));
    QCOMPARE(general.value("log_level").toString(), QStringLiteral("normal"));
    // Control characters other than tab cannot be held; the rest arrives.
    QCOMPARE(general.contains("ad_tag"), !tag.isEmpty());
    // An empty tag leaves the key out altogether, as the check before this one demands. For a
    // missing key toString gives an empty string, so this comparison fits both cases.
    QCOMPARE(general.value("ad_tag").toString(), tag);
    const bool fakeTls = mode == QLatin1String("faketls");
    // Secure and tls are opposites, and classic is off in both modes. Comparing the whole object
    // also catches an extra mode.
    QCOMPARE(general.value("modes").toObject(),
             (QJsonObject{{"classic", false}, {"secure", !fakeTls}, {"tls", fakeTls}}));
    const QJsonObject links = general.value("links").toObject();
    QCOMPARE(links.value("show").toString(), QStringLiteral("*"));
    QCOMPARE(links.contains("public_host"), !publicHost.isEmpty());
    QCOMPARE(links.value("public_host").toString(), publicHost);
    QCOMPARE(links.value("public_port").toInt(), 9443);
    QCOMPARE(c.value("server").toObject().value("port").toInt(), 9443);
    const QJsonObject api = c.value("server").toObject().value("api").toObject();
    // The interface listens on all addresses of the container, but its whitelist holds only the
    // loopback range. The run script publishes just the proxy port, so 9091 is not mapped to the
    // host.
    QCOMPARE(api,
             (QJsonObject{{"enabled", true}, {"listen", "0.0.0.0:9091"}, {"whitelist", QJsonArray{"127.0.0.0/8"}}}));
    QCOMPARE(c.value("server").toObject().value("listeners").toArray(), (QJsonArray{QJsonObject{{"ip", "0.0.0.0"}}}));
    const QJsonObject censorship = c.value("censorship").toObject();
    // Without a domain in the settings the script must write the program's own default. Taking the
    // constant here keeps the test in step with it.
    QCOMPARE(censorship.value("tls_domain").toString(), domain.isEmpty() ? QString(mtProtoDefaultTlsDomain) : domain);
    QCOMPARE(censorship.value("mask"), QJsonValue(true));
    QCOMPARE(censorship.value("tls_emulation"), QJsonValue(true));
    QCOMPARE(censorship.value("tls_front_dir").toString(), QStringLiteral("/data/tlsfront"));

    // The main user gets the printed secret, under the name "tessaro" if none is set. The name is
    // a key in the TOML file, so one with quotes and blanks must be written as a quoted key.
    QJsonObject users{{userName.isEmpty() ? QStringLiteral("tessaro") : userName, secret}};
    // Numbers are given after the malformed secrets have been dropped, so there are no gaps. In
    // the first row kSecretB becomes extra_1 and kSecretA extra_2, though they stood first and
    // fifth in the settings.
    for (int i = 0; i < expectedExtras.size(); ++i)
        users.insert(QStringLiteral("extra_%1").arg(i + 1), expectedExtras.at(i));
    QCOMPARE(c.value("access").toObject().value("users").toObject(), users);
    // The configuration names this folder as tls_front_dir, so the script has to create it as well
    // as mention it.
    QVERIFY(QFileInfo(containerPath(DockerContainer::Telemt, QStringLiteral("/data/tlsfront"))).isDir());
    // Nothing that a value held was run.
    QVERIFY(!QFileInfo::exists(containerPath(DockerContainer::Telemt, QStringLiteral("/tmp/x"))));
}

// Builds a main function with a core application only, so the test runs on machines without a
// display. The moc file is included below it because the class with Q_OBJECT is defined in this
// source file and not in a header.
QTEST_GUILESS_MAIN(TestServiceScripts)
#include "tst_servicescripts.moc"
