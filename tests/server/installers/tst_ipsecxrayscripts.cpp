// The container folders of IPsec and Xray: the files of each folder, syntax
// and shellcheck of every script once filled in, the "docker run" options,
// and the configure scripts run for real inside the sshd kit's stand-in
// containers: Xray with the kit's stand-in xray in each of its output forms,
// IPsec with the real NSS certutil making the IKEv2 certificates.

#include "server/scripts/serverscripts.h"
#include "server/ssh/sshsession.h"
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

#include <sys/stat.h>

using namespace tessaro;
using tessaro::test::SshServerKit;

// Both enums serve as QTest columns, and addColumn needs a type that the meta-type system knows.
// The macro has to stand at global scope, outside any namespace.
Q_DECLARE_METATYPE(tessaro::ScriptTarget)
Q_DECLARE_METATYPE(tessaro::ContainerScriptType)

using tessaro::test::ProgramRun;
using tessaro::test::runProgram;
using tessaro::test::readFile;

namespace {

// startContainer runs this bare image for both containers, not one built from their Dockerfiles.
// What a configure script expects to find, such as folders and tools, is therefore put in place by
// the tests before the script runs.
const QString kImage = QStringLiteral("alpine:3.15");
// The key pair that the kit's stand-in xray prints.
const QString kPrivateKey = QStringLiteral("aGT6JAW8WXWmoMOfwQZuw4H7LSDthl69yKJuo2t2QIh");
// Compared with the whole key file, so a label or a further output line that slips into the file
// shows up as a difference.
const QString kPublicKey = QStringLiteral("cHVibGljLWtleS1vZi10aGUta2l0LXN0YW5kLWluLXg");

// Empty strings are allowed and are passed on as they are. The tests then expect the configure
// script to end up with its own default site and port 443.
ContainerConfig xrayConfig(const QString &site, const QString &port)
{
    XrayProtocolConfig record;
    record.serverConfig.site = site;
    record.serverConfig.port = port;
    ContainerConfig config;
    config.container = DockerContainer::Xray;
    config.protocolConfig = record;
    return config;
}

// The container and the type held by protocolConfig have to match, so Xray gets its own record
// here and any other container gets a default Ikev2ProtocolConfig. The 8443 set here is the port
// that runScriptOptions expects in the published ports.
ContainerConfig configFor(DockerContainer container)
{
    if (container == DockerContainer::Xray)
        return xrayConfig(QStringLiteral("www.example.com"), QStringLiteral("8443"));
    ContainerConfig config;
    config.container = container;
    config.protocolConfig = Ikev2ProtocolConfig{};
    return config;
}

} // namespace

// One kit and one set of credentials serve all tests of the class. A test that configures a
// container starts a fresh one, adds what the script needs, sets a scenario if it wants one, runs
// the script over SSH and then reads the resulting files straight from this machine's disk.
class TestIpsecXrayScripts : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test finds these three by name: the first runs once before all tests, the second once at
    // the end, and init before each test function and each of its data rows.
    void initTestCase();
    void cleanupTestCase();
    void init();

    void folderFiles();
    // A slot ending in _data fills the table for the test of the same name without the ending, so
    // the two names have to change together.
    void scriptsPassSyntaxAndShellcheck_data();
    void scriptsPassSyntaxAndShellcheck();
    void runScriptOptions_data();
    void runScriptOptions();

    void xrayConfigureWritesServerConfig_data();
    void xrayConfigureWritesServerConfig();
    void xrayConfigureWithoutKeyPairWritesNothing();

    void ipsecConfigure();
    void ipsecConfigureOnCoreOs();
    void ipsecConfigureStopsWithoutCertificate();

private:
    // Returns void because QCOMPARE and QVERIFY leave a function with a plain return. The helpers
    // below return bool instead, so that the test itself can check them.
    void startContainer(DockerContainer container);
    bool makeContainerFolder(DockerContainer container, const QString &path);
    bool makeContainerFile(DockerContainer container, const QString &path, const QByteArray &content,
                           bool executable = false);
    // Call it after startContainer, which replaces the container, and before the configure script
    // runs.
    bool prepareIpsecContainer();
    // The tests that check the filled-in text use this same list, so the names they search for are
    // the ones that were handed to replaceVars.
    ScriptVars varsFor(DockerContainer container, const ContainerConfig &config) const
    {
        return genBaseVars(credentials, container) + genContainerVars(container, config);
    }
    ErrorCode runConfigure(DockerContainer container, const ContainerConfig &config, QString &out, QString &err);
    // Turns a path inside the container into the path on this machine where the kit keeps that
    // file. This is how tests plant and read container files without going through docker.
    QString containerPath(DockerContainer container, const QString &path) const
    {
        return kit.containerPath(ContainerProps::containerToString(container), path);
    }
    // Gives the rules of one chain in their stored order, or an empty list when the table or chain
    // is not there.
    QStringList ipsecRules(const QString &table, const QString &chain) const;

    // Started once and kept for all tests; init clears the scenarios and the journal in between,
    // but not the containers.
    SshServerKit kit;
    ServerCredentials credentials;
};

void TestIpsecXrayScripts::initTestCase()
{
    // When a check fails in initTestCase, Qt Test does not go on to the test functions, so they
    // can take a running kit and filled credentials for granted.
    QVERIFY2(kit.start(), qPrintable(kit.errorString()));
    const auto key = kit.makeKeyPair(SshServerKit::KeyType::Ed25519, SshServerKit::KeyFormat::OpenSsh);
    credentials = kit.keyCredentials(key.privateKey);
}

void TestIpsecXrayScripts::cleanupTestCase()
{
    kit.stop();
}

void TestIpsecXrayScripts::init()
{
    // Without this, a scenario such as "xray-x25519" set to "none" would still hold in the next
    // test and make its Xray script find no key pair.
    kit.clearScenarios();
    kit.clearJournal();
}

void TestIpsecXrayScripts::startContainer(DockerContainer container)
{
    const QString name = ContainerProps::containerToString(container);
    SshSession session;
    // The old container goes first because docker refuses a second one of the same name, and
    // several tests and data rows start the same container. For Xray the last line becomes "sudo
    // docker run -d --name tessaro-xray alpine:3.15".
    QCOMPARE(session.runScript(credentials, QStringLiteral("sudo docker rm -f %1\nsudo docker pull %2\n"
                                                           "sudo docker run -d --name %1 %2")
                                                .arg(name, kImage)),
             ErrorCode::NoError);
    // Shows that the container's files can be reached from this machine, which the file helpers
    // and the later checks depend on.
    QVERIFY(QFileInfo(containerPath(container, QStringLiteral("/tmp"))).isDir());
}

bool TestIpsecXrayScripts::makeContainerFolder(DockerContainer container, const QString &path)
{
    QString sofar;
    // Goes down one level at a time so that each folder on the way is handed over, not just the
    // last. "/opt/tessaro/xray" handles "/opt", then "/opt/tessaro", then "/opt/tessaro/xray".
    // Folders that exist already are no error, since mkpath accepts them.
    for (const QString &part : path.split(u'/', Qt::SkipEmptyParts)) {
        sofar += u'/' + part;
        const QString local = containerPath(container, sofar);
        if (!QDir().mkpath(local) || !kit.giveToLoginUser(local))
            return false;
    }
    return true;
}

bool TestIpsecXrayScripts::makeContainerFile(DockerContainer container, const QString &path,
                                             const QByteArray &content, bool executable)
{
    // The parent folder is made first, because QFile::open does not create missing folders.
    if (!makeContainerFolder(container, QFileInfo(path).path()))
        return false;
    const QString local = containerPath(container, path);
    QFile file(local);
    // An existing file is replaced. Empty content is fine too: write then returns 0, which equals
    // the size, and this is how prepareIpsecContainer makes its empty /etc files.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(content) != content.size())
        return false;
    // Closing writes out the buffered bytes before the mode and the owner change and before a
    // script reads the file.
    file.close();
    if (executable && ::chmod(QFile::encodeName(local).constData(), 0755) != 0)
        return false;
    return kit.giveToLoginUser(local);
}

// The result is either a substitution error, in which case nothing was sent to the server, or the
// outcome of running the script in the container. What the script printed lands in out and err,
// kept apart so that tests can ask for silence on one and a message on the other.
ErrorCode TestIpsecXrayScripts::runConfigure(DockerContainer container, const ContainerConfig &config, QString &out,
                                             QString &err)
{
    ErrorCode substituted = ErrorCode::NoError;
    const QString script =
        SshSession::replaceVars(containerScript(ContainerScriptType::ConfigureContainer, container),
                                varsFor(container, config), ScriptTarget::Shell, &substituted);
    // A script with a failed substitution must not run, as it could hold unfilled variable names.
    if (substituted != ErrorCode::NoError)
        return substituted;
    SshSession session;
    return session.runContainerScript(credentials, container, script, SshSession::rawCollector(out),
                                      SshSession::rawCollector(err));
}

void TestIpsecXrayScripts::folderFiles()
{
    for (const DockerContainer container : {DockerContainer::Ipsec, DockerContainer::Xray}) {
        // The resource folder name comes from scriptFolder, while the container name used with
        // docker comes from ContainerProps; "ipsec" and "tessaro-ipsec" are not interchangeable.
        const QString folder = scriptFolder(container);
        for (const char *name : {"Dockerfile", "run_container.sh", "configure_container.sh", "start.sh"}) {
            // Reads the resource itself, because the line-end check needs the stored bytes. The
            // text from containerScript has plain LF ends, as the "FROM alpine:3.15\n" check
            // further down shows.
            QFile raw(QStringLiteral(":/server_scripts/%1/%2").arg(folder, QLatin1String(name)));
            QVERIFY2(raw.open(QIODevice::ReadOnly), name);
            const QByteArray data = raw.readAll();
            // Stored with CR-LF line ends, like every resource script.
            QCOMPARE(data.count('\n'), data.count("\r\n"));
        }
        QVERIFY(containerScript(ContainerScriptType::Dockerfile, container)
                    .contains(QLatin1String("LABEL maintainer=\"TessaroVPN\"")));
    }
    // IPsec: the base image keeps its own entry point; start.sh is empty.
    const QString ipsec = containerScript(ContainerScriptType::Dockerfile, DockerContainer::Ipsec);
    QVERIFY(ipsec.startsWith(QLatin1String("FROM ")));
    QVERIFY(ipsec.contains(QLatin1String("mkdir -p /opt/tessaro")));
    QVERIFY(!ipsec.contains(QLatin1String("ENTRYPOINT")));
    QVERIFY(QFile::exists(QStringLiteral(":/server_scripts/ipsec/start.sh")));
    // An empty startup script is a valid state here: scriptsPassSyntaxAndShellcheck_data leaves it
    // out on the same ground.
    QCOMPARE(containerScript(ContainerScriptType::ContainerStartup, DockerContainer::Ipsec), QString());
    QVERIFY(!QFile::exists(QStringLiteral(":/server_scripts/ipsec/template.json")));

    // Xray: a pinned release, checked against a pinned digest before use.
    const QString xray = containerScript(ContainerScriptType::Dockerfile, DockerContainer::Xray);
    QVERIFY(xray.startsWith(QLatin1String("FROM alpine:3.15\n")));
    QVERIFY(xray.contains(QLatin1String("ARG XRAY_RELEASE=v25.8.3\n")));
    // A SHA-256 digest is 256 bits, which makes 64 hex digits. The digest belongs to one zip file,
    // so a change of XRAY_RELEASE needs a new digest as well as a new version in the check above.
    QVERIFY(QRegularExpression(QStringLiteral("\nARG XRAY_ZIP_SHA256=[0-9a-f]{64}\n")).match(xray).hasMatch());
    const qsizetype check = xray.indexOf(QLatin1String("| sha256sum -c -"));
    QVERIFY(check > 0);
    // Compares places in the text, so the digest check has to stand before the unpacking. If the
    // unzip command were missing, indexOf would give -1 and the comparison would fail too.
    QVERIFY(check < xray.indexOf(QLatin1String("unzip -o /root/xray.zip -d /usr/bin")));
    QVERIFY(xray.contains(QLatin1String("/releases/download/${XRAY_RELEASE}/Xray-linux-64.zip")));
    // The space in front ties the match to the start of a word, so a short name such as "xz" is
    // not found at the end of a longer one.
    for (const char *package : {"curl", "unzip", "bash", "openssl", "netcat-openbsd", "dumb-init", "rng-tools", "xz"})
        QVERIFY2(xray.contains(QLatin1Char(' ') + QLatin1String(package)), package);
    // The line continuation and the indent are part of the compared text, so a mere re-layout of
    // these Dockerfile lines fails here.
    QVERIFY(xray.contains(QLatin1String("'net.core.somaxconn = 4096' \\\n    'net.core.default_qdisc = fq' \\\n")));
    QVERIFY(xray.contains(QLatin1String("'net.ipv4.tcp_congestion_control = bbr'")));
    QVERIFY(!xray.contains(QLatin1String("cubic")));
    QVERIFY(!xray.contains(QLatin1String("hybla")));
    QVERIFY(xray.contains(QLatin1String("ENV TZ=Asia/Shanghai")));
    QVERIFY(xray.contains(QLatin1String("ENTRYPOINT [ \"dumb-init\", \"/opt/tessaro/start.sh\" ]")));
    QVERIFY(!xray.contains(QLatin1String("\nCMD")));
    // The client template is present, though no operation reads it.
    QVERIFY(!containerScript(ContainerScriptType::XrayTemplate, DockerContainer::Xray).isEmpty());
}

void TestIpsecXrayScripts::scriptsPassSyntaxAndShellcheck_data()
{
    QTest::addColumn<DockerContainer>("container");
    QTest::addColumn<ContainerScriptType>("type");
    for (const DockerContainer container : {DockerContainer::Ipsec, DockerContainer::Xray}) {
        for (const ContainerScriptType type : {ContainerScriptType::RunContainer,
                                               ContainerScriptType::ConfigureContainer,
                                               ContainerScriptType::ContainerStartup}) {
            // An empty script gets no row, since the test demands non-empty text. The IPsec
            // startup script is such a case.
            if (containerScript(type, container).isEmpty())
                continue;
            QTest::addRow("%s/%s", qPrintable(scriptFolder(container)), qPrintable(containerScriptName(type)))
                << container << type;
        }
    }
}

void TestIpsecXrayScripts::scriptsPassSyntaxAndShellcheck()
{
    QFETCH(DockerContainer, container);
    QFETCH(ContainerScriptType, type);
    // Fails instead of skipping, so a machine without the tool cannot report success for scripts
    // that were not looked at.
    if (QStandardPaths::findExecutable(QStringLiteral("shellcheck")).isEmpty())
        QFAIL("shellcheck is not installed (scripts/install-deps.sh installs it)");
    // The run script goes to the server's own shell and is held to plain sh, with ShellCommands as
    // its substitution target. The scripts that run inside the container are bash and use Shell.
    const bool run = type == ContainerScriptType::RunContainer;
    const QString shell = run ? QStringLiteral("sh") : QStringLiteral("bash");

    const ScriptVars vars = varsFor(container, configFor(container));
    // Starts as an error, so the check below passes only if replaceVars itself sets NoError.
    ErrorCode error = ErrorCode::UnknownError;
    const QString text = SshSession::replaceVars(containerScript(type, container), vars,
                                                 run ? ScriptTarget::ShellCommands : ScriptTarget::Shell, &error);
    QCOMPARE(error, ErrorCode::NoError);
    QVERIFY(!text.isEmpty());
    // No variable name may survive the substitution. The search is for plain text, so a shell
    // variable of the script whose name merely begins with one of these names fails as well.
    for (const ScriptVar &var : vars)
        QVERIFY2(!text.contains(var.name), qPrintable(var.name));

    const QByteArray script = text.toUtf8();
    // With -n the shell parses the text from its input but runs nothing. A run script has to parse
    // in both sh and bash; for the other scripts both entries are bash.
    for (const QString &syntaxShell : {shell, QStringLiteral("bash")}) {
        const ProgramRun syntax = runProgram(syntaxShell, {QStringLiteral("-n")}, script);
        QVERIFY2(syntax.exitCode == 0, syntax.err.constData());
    }
    // The lone dash makes shellcheck read its input, and --shell fixes the dialect. It exits with
    // non-zero on warnings as well as on errors, so a new warning also fails the row.
    const ProgramRun check =
        runProgram(QStringLiteral("shellcheck"), {QStringLiteral("--shell=") + shell, QStringLiteral("-")}, script);
    QVERIFY2(check.exitCode == 0, (check.out + check.err).constData());
}

void TestIpsecXrayScripts::runScriptOptions_data()
{
    QTest::addColumn<DockerContainer>("container");
    QTest::addColumn<QStringList>("expected");
    // The words after "docker", one list entry per shell word, and their order counts. IPsec
    // passes "--restart=always" as one word where Xray passes two. The last entry is the image,
    // which has the same name as the container.
    QTest::addRow("ipsec") << DockerContainer::Ipsec
                           << QStringList{"run",           "-d",           "--privileged", "--log-driver",
                                          "none",          "--restart=always", "-p",       "500:500/udp",
                                          "-p",            "4500:4500/udp", "--name",      "tessaro-ipsec",
                                          "tessaro-ipsec"};
    QTest::addRow("xray") << DockerContainer::Xray
                          << QStringList{"run",      "-d",          "--privileged",     "--log-driver",
                                         "none",     "--restart",   "always",           "--cap-add=NET_ADMIN",
                                         "-p",       "8443:8443/tcp", "--name",         "tessaro-xray",
                                         "tessaro-xray"};
}

void TestIpsecXrayScripts::runScriptOptions()
{
    QFETCH(DockerContainer, container);
    QFETCH(QStringList, expected);
    const QString name = ContainerProps::containerToString(container);
    SshSession session;
    // Sets up what the run script relies on: no container of that name, an image called like the
    // container, and the network that the container is joined to afterwards.
    QCOMPARE(session.runScript(credentials,
                               QStringLiteral("sudo docker rm -f %1\nsudo docker pull %1\n"
                                              "sudo docker network create --subnet 172.29.172.0/24 tessaro-dns-net")
                                   .arg(name)),
             ErrorCode::NoError);
    // Drops the set-up calls, so that what the journal holds below comes from the run script.
    kit.clearJournal();
    ErrorCode error = ErrorCode::UnknownError;
    const QString run = SshSession::replaceVars(containerScript(ContainerScriptType::RunContainer, container),
                                                varsFor(container, configFor(container)),
                                                ScriptTarget::ShellCommands, &error);
    QCOMPARE(error, ErrorCode::NoError);
    QString out;
    // Both streams go into one string, so the search for "Error" at the end covers normal and
    // error output together.
    QCOMPARE(session.runScript(credentials, run, SshSession::lineCollector(out), SshSession::lineCollector(out)),
             ErrorCode::NoError);
    QList<QStringList> runs;
    QList<QStringList> connects;
    // value() gives an empty string when a call has too few words, so a bare "docker" call is
    // passed over without reading past the end of the list.
    for (const QStringList &args : kit.journalCalls(QStringLiteral("docker"))) {
        if (args.value(0) == QLatin1String("run"))
            runs.append(args);
        if (args.value(0) == QLatin1String("network") && args.value(1) == QLatin1String("connect"))
            connects.append(args);
    }
    // Also guards first() on the next line, because a failed QCOMPARE leaves the test before an
    // empty list is touched.
    QCOMPARE(runs.size(), 1);
    QCOMPARE(runs.first(), expected);
    // Exactly one connect is allowed, so a second network or a repeated call fails here.
    QCOMPARE(connects, (QList<QStringList>{{"network", "connect", "tessaro-dns-net", name}}));
    QVERIFY2(!out.contains(QLatin1String("Error")), qPrintable(out));
}

void TestIpsecXrayScripts::xrayConfigureWritesServerConfig_data()
{
    QTest::addColumn<QString>("x25519Form");
    QTest::addColumn<QString>("site");
    QTest::addColumn<QString>("port");
    // Empty settings reach the script, and the expected result is then built with the default site
    // and port 443.
    QTest::addRow("labelled key pair, default settings") << "labels" << "" << "";
    QTest::addRow("newer release with a further line") << "password" << "www.example.com" << "8443";
    // The site's real text is a"b\c.example. Both special characters need escaping in server.json;
    // pasted in raw, the quote would end the string early and jq would refuse the file.
    QTest::addRow("site with quote and backslash") << "labels" << "a\"b\\c.example" << "2053";
}

void TestIpsecXrayScripts::xrayConfigureWritesServerConfig()
{
    QFETCH(QString, x25519Form);
    QFETCH(QString, site);
    QFETCH(QString, port);
    startContainer(DockerContainer::Xray);
    // The script writes its key files and server.json here. The container runs the bare image, so
    // the folder is made by hand.
    QVERIFY(makeContainerFolder(DockerContainer::Xray, QStringLiteral("/opt/tessaro/xray")));
    // Has to be set before the script runs, since it selects the form in which the kit's xray
    // prints the key pair.
    kit.setScenario(QStringLiteral("xray-x25519"), x25519Form);

    QString out;
    QString err;
    QCOMPARE(runConfigure(DockerContainer::Xray, xrayConfig(site, port), out, err), ErrorCode::NoError);
    QCOMPARE(out, QString());
    QCOMPARE(err, QString());

    // Gives the file's text with its line end. The two ids are trimmed before use, while the two
    // keys are compared with exactly one newline after them.
    const auto keyFile = [this](const char *name) {
        return QString::fromUtf8(
            readFile(containerPath(DockerContainer::Xray, QStringLiteral("/opt/tessaro/xray/") + QLatin1String(name))));
    };
    // The id is made by the script, so the test can check only its form (8-4-4-4-12 hex digits)
    // and then expect that same value inside server.json.
    const QString clientId = keyFile("xray_uuid.key").trimmed();
    QVERIFY2(QRegularExpression(QStringLiteral("^[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}$"))
                 .match(clientId)
                 .hasMatch(),
             qPrintable(clientId));
    // Sixteen hex digits stand for eight bytes.
    const QString shortId = keyFile("xray_short_id.key").trimmed();
    QVERIFY2(QRegularExpression(QStringLiteral("^[0-9a-f]{16}$")).match(shortId).hasMatch(), qPrintable(shortId));
    QCOMPARE(keyFile("xray_private.key"), kPrivateKey + u'\n');
    QCOMPARE(keyFile("xray_public.key"), kPublicKey + u'\n');

    // server.json is valid JSON (checked with jq as well) with the fields
    // the configurator and the installer read back.
    const QString serverJsonPath = containerPath(DockerContainer::Xray, QStringLiteral("/opt/tessaro/xray/server.json"));
    const QByteArray serverJson = readFile(serverJsonPath);
    if (QStandardPaths::findExecutable(QStringLiteral("jq")).isEmpty())
        QFAIL("jq is not installed (scripts/install-deps.sh installs it)");
    // With -e, jq fails not only on broken JSON but also when the result is null or false.
    const ProgramRun jq = runProgram(QStringLiteral("jq"), {QStringLiteral("-e"), QStringLiteral(".")}, serverJson);
    QVERIFY2(jq.exitCode == 0, jq.err.constData());
    QJsonParseError parseError;
    const QJsonObject server = QJsonDocument::fromJson(serverJson, &parseError).object();
    QCOMPARE(parseError.error, QJsonParseError::NoError);
    const QString expectedSite = site.isEmpty() ? QStringLiteral("www.microsoft.com") : site;
    // The port goes in without quotes and so has to be a JSON number. The site is left out of this
    // text and added below through the JSON classes, because the row with a quote and a backslash
    // would break the literal.
    const QJsonObject expected = QJsonDocument::fromJson(QStringLiteral(R"({
        "log": {"loglevel": "error"},
        "inbounds": [{
            "port": %1,
            "protocol": "vless",
            "settings": {"clients": [{"id": "%2", "flow": "xtls-rprx-vision"}], "decryption": "none"},
            "streamSettings": {"network": "tcp", "security": "reality", "realitySettings": {
                "dest": "", "serverNames": [], "privateKey": "%3", "shortIds": ["%4"]}}}],
        "outbounds": [{"protocol": "freedom"}]})")
                                                                 .arg(port.isEmpty() ? QStringLiteral("443") : port,
                                                                      clientId, kPrivateKey, shortId)
                                                                 .toUtf8())
                                      .object();
    QJsonObject wanted = expected;
    {
        // The JSON classes hand out copies, so each level is taken out, changed and put back from
        // the inside outwards. Leaving out one of the insert or replace steps would drop the
        // change without any error.
        QJsonArray inbounds = wanted.value(QLatin1String("inbounds")).toArray();
        QJsonObject inbound = inbounds.at(0).toObject();
        QJsonObject stream = inbound.value(QLatin1String("streamSettings")).toObject();
        QJsonObject reality = stream.value(QLatin1String("realitySettings")).toObject();
        reality.insert(QLatin1String("dest"), expectedSite + QLatin1String(":443"));
        reality.insert(QLatin1String("serverNames"), QJsonArray{expectedSite});
        stream.insert(QLatin1String("realitySettings"), reality);
        inbound.insert(QLatin1String("streamSettings"), stream);
        inbounds.replace(0, inbound);
        wanted.insert(QLatin1String("inbounds"), inbounds);
    }
    // Compares the whole object, so an extra or missing field fails, while the order of the keys
    // does not matter.
    QCOMPARE(server, wanted);
    QVERIFY(server.value(QLatin1String("inbounds")).toArray().at(0).toObject().value(QLatin1String("port")).isDouble());
    // The private key is the owner's only.
    QCOMPARE(QFileInfo(serverJsonPath).permissions() & (QFile::ReadOther | QFile::ReadGroup), QFile::Permissions());
}

void TestIpsecXrayScripts::xrayConfigureWithoutKeyPairWritesNothing()
{
    startContainer(DockerContainer::Xray);
    QVERIFY(makeContainerFolder(DockerContainer::Xray, QStringLiteral("/opt/tessaro/xray")));
    kit.setScenario(QStringLiteral("xray-x25519"), QStringLiteral("none"));
    QString out;
    QString err;
    // The script ends with NoError even without a key pair. The message on the error output and
    // the missing files are what tell this case from a successful run.
    QCOMPARE(runConfigure(DockerContainer::Xray, xrayConfig({}, {}), out, err), ErrorCode::NoError);
    QVERIFY2(err.contains(QLatin1String("no key pair")), qPrintable(err));
    // The id files are not in this list: the test makes no claim about whether they exist after
    // the early stop.
    for (const char *name : {"server.json", "xray_private.key", "xray_public.key"})
        QVERIFY2(!QFile::exists(containerPath(DockerContainer::Xray, QStringLiteral("/opt/tessaro/xray/") +
                                                                         QLatin1String(name))),
                 name);
}

bool TestIpsecXrayScripts::prepareIpsecContainer()
{
    const DockerContainer c = DockerContainer::Ipsec;
    // The container's own /etc entries (the rest of /etc is this machine's,
    // read-only).
    for (const char *folder : {"/etc/xl2tpd", "/etc/ppp", "/etc/ipsec.d", "/var/log"}) {
        if (!makeContainerFolder(c, QLatin1String(folder)))
            return false;
    }
    // The files start out empty, so the text that ipsecConfigure finds in ipsec.conf later was put
    // there by the script.
    for (const char *file : {"/etc/ipsec.conf", "/etc/ipsec.secrets"}) {
        if (!makeContainerFile(c, QLatin1String(file), QByteArray()))
            return false;
    }
    // The image's IPsec tool: "initnss" makes the NSS database; every call
    // is recorded.
    const QByteArray ipsecTool = "#!/bin/sh\n"
                                 "echo \"$*\" >> /var/log/ipsec-calls\n"
                                 "if [ \"$1\" = initnss ] && [ ! -f /etc/ipsec.d/cert9.db ]; then\n"
                                 "    certutil -N -d sql:/etc/ipsec.d --empty-password\n"
                                 "fi\n";
    // The tool only records "pluto" and "auto" calls and starts nothing. Since it appends, the log
    // keeps the order of the calls and grows over several runs in the same container. The test for
    // cert9.db, the certificate file of an "sql:" database, leaves an existing database alone on a
    // second run.
    if (!makeContainerFile(c, QStringLiteral("/usr/local/sbin/ipsec"), ipsecTool, true))
        return false;
    // The kit's firewall and uname stand-ins come first on the script's PATH.
    for (const char *tool : {"iptables", "uname"}) {
        const QString link = containerPath(c, QStringLiteral("/usr/local/sbin/") + QLatin1String(tool));
        // QFile::link does not replace an existing file, so an old entry has to go first.
        QFile::remove(link);
        if (!QFile::link(QFileInfo(kit.rootDir() + QStringLiteral("/tools/") + QLatin1String(tool)).canonicalFilePath(), link))
            return false;
    }
    return true;
}

QStringList TestIpsecXrayScripts::ipsecRules(const QString &table, const QString &chain) const
{
    // For the filter table and INPUT the rules sit under "iptables.filter", "chains", "INPUT",
    // "rules". A missing file or key gives an empty object at that step and so an empty list at
    // the end, which is why callers check the size before they use first() or last().
    const QJsonObject state =
        QJsonDocument::fromJson(readFile(kit.stateDir() + QStringLiteral("/docker/containers/tessaro-ipsec/iptables.json")))
            .object();
    QStringList rules;
    for (const QJsonValue &rule : state.value(QStringLiteral("iptables.") + table)
                                      .toObject()
                                      .value(QLatin1String("chains"))
                                      .toObject()
                                      .value(chain)
                                      .toObject()
                                      .value(QLatin1String("rules"))
                                      .toArray())
        rules.append(rule.toString());
    return rules;
}

void TestIpsecXrayScripts::ipsecConfigure()
{
    // The certificates are made by the real certutil, so without it the test cannot say anything
    // and fails.
    if (QStandardPaths::findExecutable(QStringLiteral("certutil")).isEmpty())
        QFAIL("certutil is not installed (scripts/install-deps.sh installs libnss3-tools)");
    startContainer(DockerContainer::Ipsec);
    QVERIFY(prepareIpsecContainer());
    const ContainerConfig config = configFor(DockerContainer::Ipsec);

    QString out;
    QString err;
    QCOMPARE(runConfigure(DockerContainer::Ipsec, config, out, err), ErrorCode::NoError);
    // Progress texts (no /dev/ppp in the stand-in container).
    const QStringList lines = out.split(u'\n');
    QVERIFY2(lines.contains(QLatin1String("Warning: /dev/ppp is missing, and IPsec/L2TP mode may not work. Please use")),
             qPrintable(out));
    QVERIFY2(lines.contains(QLatin1String("Applying fix for Android MTU/MSS issues...")), qPrintable(out));
    QVERIFY2(lines.contains(QLatin1String("Starting IPsec service...")), qPrintable(out));
    // The L2TP daemon is not in the stand-in container: its error shows and
    // the script goes on.
    QVERIFY2(err.contains(QLatin1String("/usr/sbin/xl2tpd")), qPrintable(err));

    const auto file = [this](const char *path) {
        return QString::fromUtf8(readFile(containerPath(DockerContainer::Ipsec, QLatin1String(path))));
    };
    // The text is split and compared line by line, so indent and value must match in full: "
    // ikev2=never" does not pass as part of a longer line.
    const QString ipsecConf = file("/etc/ipsec.conf");
    for (const char *line :
         {"version 2.0", "config setup",
          "  virtual-private=%v4:10.0.0.0/8,%v4:192.168.0.0/16,%v4:172.16.0.0/12,%v4:!192.168.42.0/24,%v4:!192.168.43.0/24",
          "  uniqueids=no", "conn shared", "  leftid=127.0.0.1", "  ikev2=never",
          "  ike=aes256-sha2,aes128-sha2,aes256-sha1,aes128-sha1,aes256-sha2;modp2048,aes128-sha1;modp2048",
          "  phase2alg=aes_gcm-null,aes128-sha1,aes256-sha1,aes256-sha2_512,aes128-sha2,aes256-sha2",
          "  sha2-truncbug=yes", "conn l2tp-psk", "  leftprotoport=17/1701", "conn xauth-psk",
          "  rightaddresspool=192.168.43.10-192.168.43.250", "  modecfgdns=\"8.8.8.8,8.8.4.4\"",
          "  cisco-unity=yes", "include /etc/ipsec.d/*.conf"})
        QVERIFY2(ipsecConf.split(u'\n').contains(QLatin1String(line)), line);
    // The include has to be the last line and appear with a single line end, so nothing may be
    // appended after it.
    QVERIFY(ipsecConf.endsWith(QLatin1String("include /etc/ipsec.d/*.conf\n")));

    const QString xl2tpd = file("/etc/xl2tpd/xl2tpd.conf");
    for (const char *line : {"[global]", "port = 1701", "[lns default]", "ip range = 192.168.42.10-192.168.42.250",
                             "local ip = 192.168.42.1", "pppoptfile = /etc/ppp/options.xl2tpd", "length bit = yes"})
        QVERIFY2(xl2tpd.split(u'\n').contains(QLatin1String(line)), line);
    const QString pppOptions = file("/etc/ppp/options.xl2tpd");
    // Both DNS servers must follow the other options, with the first one on top.
    QVERIFY(pppOptions.endsWith(QLatin1String("connect-delay 5000\nms-dns 8.8.8.8\nms-dns 8.8.4.4\n")));

    const QString ikev2 = file("/etc/ipsec.d/ikev2.conf");
    for (const char *line : {"conn ikev2-cp", "  leftcert=127.0.0.1", "  leftid=127.0.0.1", "  rightid=%fromcert",
                             "  rightaddresspool=192.168.43.10-192.168.43.250", "  ikev2=insist",
                             "  modecfgdns=8.8.8.8,8.8.4.4"})
        QVERIFY2(ikev2.split(u'\n').contains(QLatin1String(line)), line);

    // Secrets files: present and the owner's only.
    for (const char *path : {"/etc/ipsec.secrets", "/etc/ppp/chap-secrets", "/etc/ipsec.d/passwd"}) {
        const QFileInfo info(containerPath(DockerContainer::Ipsec, QLatin1String(path)));
        QVERIFY2(info.exists(), path);
        // Clears the owner's read and write bits and expects nothing to be left: 0600 passes, 0640
        // leaves ReadGroup and 0700 leaves the execute bit. The User flags are cleared as well
        // because Qt reports the current user's rights in addition to the owner's.
        QCOMPARE(info.permissions() & ~(QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser),
                 QFile::Permissions());
    }
    QVERIFY(QFileInfo(containerPath(DockerContainer::Ipsec, QStringLiteral("/opt/tessaro/ikev2/clients"))).isDir());

    // The NSS database: the CA and the server certificate named after the
    // server address, with their trust flags.
    const QString db = QStringLiteral("sql:") + containerPath(DockerContainer::Ipsec, QStringLiteral("/etc/ipsec.d"));
    // Opens the container's database directly from this machine. Without a name, -L lists the
    // certificates with their trust flags.
    const ProgramRun list = runProgram(QStringLiteral("certutil"), {"-L", "-d", db});
    QCOMPARE(list.exitCode, 0);
    // In the first column C and T trust the CA to issue server and client certificates. A u marks
    // a certificate whose private key is in the database, which is optional in this pattern but
    // required for the server certificate below.
    QVERIFY2(QRegularExpression(QStringLiteral("\nIKEv2 VPN CA\\s+CTu?,u?,u?\n")).match(list.out).hasMatch(),
             list.out.constData());
    QVERIFY2(QRegularExpression(QStringLiteral("\n127\\.0\\.0\\.1\\s+u,u,u\n")).match(list.out).hasMatch(),
             list.out.constData());
    QCOMPARE(list.out.count("IKEv2 VPN CA"), 1);
    const ProgramRun server = runProgram(QStringLiteral("certutil"), {"-L", "-d", db, "-n", "127.0.0.1"});
    QCOMPARE(server.exitCode, 0);
    for (const char *text : {"Issuer: \"O=IKEv2 VPN,CN=IKEv2 VPN CA\"", "Subject: \"O=IKEv2 VPN,CN=127.0.0.1\"",
                             "IP Address: 127.0.0.1", "DNS name: \"127.0.0.1\"", "TLS Web Server Authentication",
                             "Digital Signature", "Key Encipherment"})
        QVERIFY2(server.out.contains(text), text);
    const ProgramRun ca = runProgram(QStringLiteral("certutil"), {"-L", "-d", db, "-n", "IKEv2 VPN CA"});
    QVERIFY2(ca.out.contains("Is a CA with no maximum path length."), ca.out.constData());
    // Each certificate has a serial number of its own (clock-based ones
    // repeat within a second, and the CA then refuses the second one).
    const QRegularExpression serialNumber(QStringLiteral("Serial Number: (\\d+)"));
    // captured(1) is empty when no decimal number follows on the same line. Both serials are
    // therefore checked for content first; otherwise one missing serial would differ from the
    // other and pass as unequal.
    const QString caSerial = serialNumber.match(QString::fromLatin1(ca.out)).captured(1);
    const QString serverSerial = serialNumber.match(QString::fromLatin1(server.out)).captured(1);
    QVERIFY2(!caSerial.isEmpty() && !serverSerial.isEmpty(), ca.out.constData());
    QVERIFY(caSerial != serverSerial);

    // The exported CA: base64 without the begin and end lines.
    const QString exported = file("/etc/ipsec.d/ca_cert_base64.p12");
    QVERIFY(!exported.contains(QLatin1String("CERTIFICATE")));
    // With -a certutil prints the certificate as PEM text. Once the begin and end lines are
    // removed, the rest must be the exported file, apart from carriage returns and outer blanks.
    const ProgramRun pem = runProgram(QStringLiteral("certutil"), {"-L", "-d", db, "-n", "IKEv2 VPN CA", "-a"});
    QString body = QString::fromLatin1(pem.out);
    body.remove(QRegularExpression(QStringLiteral("[^\n]*CERTIFICATE[^\n]*\n")));
    QCOMPARE(exported.trimmed().remove(u'\r'), body.trimmed().remove(u'\r'));

    // Firewall: the rules in order, client-to-client traffic blocked.
    const QStringList input = ipsecRules(QStringLiteral("filter"), QStringLiteral("INPUT"));
    // iptables acts on the first rule that matches, so the order is part of the result. The first
    // rule drops L2TP packets that did not come through IPsec, and the last drops whatever else
    // still reaches UDP port 1701.
    QCOMPARE(input.size(), 6);
    QCOMPARE(input.first(), QStringLiteral("-p udp --dport 1701 -m policy --dir in --pol none -j DROP"));
    QCOMPARE(input.last(), QStringLiteral("-p udp --dport 1701 -j DROP"));
    const QStringList forward = ipsecRules(QStringLiteral("filter"), QStringLiteral("FORWARD"));
    // The last rule has no condition and matches all packets, so a rule placed after it would have
    // no effect. The drops between clients stand near the top for the same reason, ahead of later
    // rules that could let the packets through.
    QCOMPARE(forward.size(), 12);
    QCOMPARE(forward.at(0), QStringLiteral("-m conntrack --ctstate INVALID -j DROP"));
    QCOMPARE(forward.at(1), QStringLiteral("-i ppp+ -o ppp+ -s 192.168.42.0/24 -d 192.168.42.0/24 -j DROP"));
    QCOMPARE(forward.at(4), QStringLiteral("-s 192.168.43.0/24 -o ppp+ -j DROP"));
    QCOMPARE(forward.last(), QStringLiteral("-j DROP"));
    // The second rule has "--pol none" so that packets leaving through an IPsec policy, such as
    // replies to connected clients, keep their source address.
    QCOMPARE(ipsecRules(QStringLiteral("nat"), QStringLiteral("POSTROUTING")),
             (QStringList{"-s 192.168.42.0/24 -o eth0 -j MASQUERADE",
                          "-s 192.168.43.0/24 -o eth0 -m policy --dir out --pol none -j MASQUERADE"}));
    QCOMPARE(ipsecRules(QStringLiteral("mangle"), QStringLiteral("FORWARD")).size(), 2);

    const QString calls = file("/var/log/ipsec-calls");
    // The database has to exist before certificates go into it, and the connection can be added
    // only once its file is written. This check stands before the second run, whose calls would be
    // appended to the same log.
    QCOMPARE(calls, QStringLiteral("initnss\npluto --config /etc/ipsec.conf\nauto --add ikev2-cp\n"));

    // A second run adds no INPUT, FORWARD or nat rules and keeps the
    // certificates.
    out.clear();
    err.clear();
    // Runs in the same container without a new startContainer, so rules, files and certificates of
    // the first run are still there.
    QCOMPARE(runConfigure(DockerContainer::Ipsec, config, out, err), ErrorCode::NoError);
    // Comparing whole lists catches a rule that moved as well as one that was added twice.
    QCOMPARE(ipsecRules(QStringLiteral("filter"), QStringLiteral("INPUT")), input);
    QCOMPARE(ipsecRules(QStringLiteral("filter"), QStringLiteral("FORWARD")), forward);
    QCOMPARE(ipsecRules(QStringLiteral("nat"), QStringLiteral("POSTROUTING")).size(), 2);
    const ProgramRun again = runProgram(QStringLiteral("certutil"), {"-L", "-d", db});
    QCOMPARE(again.out, list.out);
    // The listing shows only names and flags, which a newly made CA would share. The exported
    // certificate would differ, so this is what proves that the old one was kept.
    QCOMPARE(file("/etc/ipsec.d/ca_cert_base64.p12"), exported);
}

void TestIpsecXrayScripts::ipsecConfigureOnCoreOs()
{
    startContainer(DockerContainer::Ipsec);
    QVERIFY(prepareIpsecContainer());
    // An IKEv2 connection written by an older installation.
    QVERIFY(makeContainerFile(DockerContainer::Ipsec, QStringLiteral("/etc/ipsec.d/ikev2.conf"),
                              "conn ikev2-cp\n  ike-frag=yes\n"));
    // Has effect because prepareIpsecContainer linked the kit's uname into the container, where
    // the script asks for the kernel release.
    kit.setScenario(QStringLiteral("kernel-release"), QStringLiteral("4.19.0-CoreOS-stable"));

    // Only the connection's rename is looked at here: turn IKEv2 off so the
    // file is not written anew.
    ScriptVars vars = varsFor(DockerContainer::Ipsec, configFor(DockerContainer::Ipsec));
    // The value is changed in the list before substitution, which is why runConfigure, with its
    // own list, is not used here. If the name did not match, IKEv2 would stay on and the checks at
    // the end would fail.
    for (ScriptVar &var : vars) {
        if (var.name == QLatin1String("$IPSEC_VPN_DISABLE_IKEV2"))
            var.value = QStringLiteral("yes");
    }
    ErrorCode substituted = ErrorCode::UnknownError;
    const QString script =
        SshSession::replaceVars(containerScript(ContainerScriptType::ConfigureContainer, DockerContainer::Ipsec), vars,
                                ScriptTarget::Shell, &substituted);
    QCOMPARE(substituted, ErrorCode::NoError);
    SshSession session;
    QString out;
    QString err;
    QCOMPARE(session.runContainerScript(credentials, DockerContainer::Ipsec, script, SshSession::rawCollector(out),
                                        SshSession::rawCollector(err)),
             ErrorCode::NoError);
    const QString ipsecConf =
        QString::fromUtf8(readFile(containerPath(DockerContainer::Ipsec, QStringLiteral("/etc/ipsec.conf"))));
    // The line ends on both sides pin the complete line. Compared with the list in ipsecConfigure,
    // "aes256-sha2_512" is gone and the rest keeps its order.
    QVERIFY2(ipsecConf.contains(QLatin1String(
                 "\n  phase2alg=aes_gcm-null,aes128-sha1,aes256-sha1,aes128-sha2,aes256-sha2\n")),
             qPrintable(ipsecConf));
    // Compares the whole file: "ike-frag" has become "fragmentation" and nothing else was added or
    // lost.
    QCOMPARE(QString::fromUtf8(readFile(containerPath(DockerContainer::Ipsec, QStringLiteral("/etc/ipsec.d/ikev2.conf")))),
             QStringLiteral("conn ikev2-cp\n  fragmentation=yes\n"));
    // With IKEv2 off, the last call is "auto --delete" where ipsecConfigure sees "auto --add".
    QCOMPARE(QString::fromUtf8(readFile(containerPath(DockerContainer::Ipsec, QStringLiteral("/var/log/ipsec-calls")))),
             QStringLiteral("initnss\npluto --config /etc/ipsec.conf\nauto --delete ikev2-cp\n"));
    // No CA file is exported either, so the certificate step was left out as a whole.
    QVERIFY(!QFile::exists(containerPath(DockerContainer::Ipsec, QStringLiteral("/etc/ipsec.d/ca_cert_base64.p12"))));
}

// certutil cannot make the certificate authority: the script says so and
// stops before it writes the IKEv2 connection.
void TestIpsecXrayScripts::ipsecConfigureStopsWithoutCertificate()
{
    if (QStandardPaths::findExecutable(QStringLiteral("certutil")).isEmpty())
        QFAIL("certutil is not installed (scripts/install-deps.sh installs libnss3-tools)");
    startContainer(DockerContainer::Ipsec);
    QVERIFY(prepareIpsecContainer());
    // Lists work, making a certificate fails.
    const QByteArray failingCertutil = "#!/bin/sh\n"
                                       "for a in \"$@\"; do [ \"$a\" = -S ] && { echo 'SEC_ERROR_IO' >&2; exit 255; }; done\n"
                                       "exec /usr/bin/certutil \"$@\"\n";
    // Works because /usr/local/bin comes before /usr/bin on the script's PATH. A call with -S
    // exits with 255; others, such as the -N that makes the database, go on to the real tool. The
    // full path there is needed, as a plain "certutil" would find this script again.
    QVERIFY(makeContainerFile(DockerContainer::Ipsec, QStringLiteral("/usr/local/bin/certutil"), failingCertutil, true));
    QString out;
    QString err;
    // The returned code is deliberately left unchecked: the message and the missing connection
    // file decide the test.
    runConfigure(DockerContainer::Ipsec, configFor(DockerContainer::Ipsec), out, err);
    QVERIFY2(err.contains(QLatin1String("Error: could not make the IKEv2 certificate authority")), qPrintable(err));
    QVERIFY(!QFileInfo::exists(containerPath(DockerContainer::Ipsec, QStringLiteral("/etc/ipsec.d/ikev2.conf"))));
    QVERIFY(QFile::remove(containerPath(DockerContainer::Ipsec, QStringLiteral("/usr/local/bin/certutil"))));
}

// Runs the tests with a QCoreApplication, so no display is needed. The moc file is included
// because the Q_OBJECT class is declared in this source file and not in a header.
QTEST_GUILESS_MAIN(TestIpsecXrayScripts)
#include "tst_ipsecxrayscripts.moc"
