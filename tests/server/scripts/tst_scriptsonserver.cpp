// The server scripts run for real: through the OpenSSH server of the test kit
// and its stand-in docker, sent the way the client sends them (host scripts
// and run_container.sh command by command, container scripts as one file run
// by bash inside the container). Hostile values in every free-text variable
// arrive literally in the argument or file line meant for them and start
// nothing; the WireGuard-family configure scripts make real keys with
// wireguard-tools; the OpenVPN server config comes out in its fixed order.

#include "core/configs/containerconfig.h"
#include "server/scripts/scriptvars.h"
#include "server/scripts/serverscripts.h"
#include "server/ssh/sshclient.h"
#include "tests/support/sshserverkit.h"
#include "tests/support/testenv.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <QTest>

using namespace tessaro;
using tessaro::test::SshServerKit;

namespace {

// Common start of the names of all files that the hostile values try to create. Those values spell
// it out themselves, so a change here has to be made there too, or markers() would find nothing
// whatever happened.
const QString markName = QStringLiteral("tessaro-mark");

// Values that would change a script if they were inserted as they are.
QStringList hostileValues()
{
    // Between them the values try both kinds of quotes, command substitution, a command separator,
    // a closing backslash, variables, the end word of a here-document and file name patterns. Some
    // marks have a path in /tmp and others are relative, so they would land in the folder the
    // command runs in. The number at the end of a mark tells which value made it.
    return {QStringLiteral("it's"),
            QStringLiteral("say \"hi\" now"),
            QStringLiteral("$(touch /tmp/tessaro-mark-1)"),
            QStringLiteral("`touch tessaro-mark-2`"),
            QStringLiteral("; touch /tmp/tessaro-mark-3 #"),
            QStringLiteral("'; touch tessaro-mark-4; '"),
            QStringLiteral("\"; touch tessaro-mark-5; \""),
            QStringLiteral("trailing backslash\\"),
            QStringLiteral("${HOME} $CONTAINER_NAME \\$x"),
            QStringLiteral("EOF"),
            QStringLiteral("* ?")};
}

QStringList multiLineHostileValues()
{
    // The second value has a line with just EOF, which would end a here-document early and leave
    // the touch as a command. The third has a backslash before a line break, which a shell would
    // swallow, and ends in a line break of its own.
    return {QStringLiteral("first line\nsecond line"), QStringLiteral("x\nEOF\ntouch /tmp/tessaro-mark-6"),
            QStringLiteral("a \\\n$(touch tessaro-mark-7)\n")};
}

// A file that cannot be opened gives an empty string, the same as an empty file, so a missing file
// shows up as a failed comparison with the expected text.
QString readText(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// Creates the missing folders of the path and replaces a file that is already there. Without the
// last argument the file keeps the permissions it was created with, and with it exactly the given
// ones are set.
bool writeFile(const QString &path, const QByteArray &data, QFileDevice::Permissions permissions = {})
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    file.write(data);
    file.close();
    return permissions ? file.setPermissions(permissions) : true;
}

// Works out the public key with the wg tool of the machine that runs the test, apart from the
// script under test. Returns an empty string if the tool cannot be started.
QString wgPublicKey(const QString &privateKey)
{
    QProcess process;
    process.start(QStringLiteral("wg"), {QStringLiteral("pubkey")});
    process.waitForStarted();
    process.write(privateKey.toLatin1() + '\n');
    // Closing the input tells wg that the key is complete.
    process.closeWriteChannel();
    process.waitForFinished(10000);
    return QString::fromLatin1(process.readAllStandardOutput()).trimmed();
}

// Both TessaroWG containers get the same settings except for the port, 41235 for Twg2 and 41234
// otherwise. The numbers return as text in the rows of wireGuardFamilyInstallsAndConfigures_data,
// so both places have to change together. The fields i3 to i5 are left unset on purpose of those
// rows, which expect empty lines for them.
ContainerConfig twgConfig(DockerContainer container)
{
    TwgProtocolConfig twg;
    auto &s = twg.serverConfig;
    s.port = container == DockerContainer::Twg2 ? QStringLiteral("41235") : QStringLiteral("41234");
    s.subnetAddress = QStringLiteral("10.8.1.0");
    s.subnetCidr = QStringLiteral("24");
    s.jc = QStringLiteral("4");
    s.jmin = QStringLiteral("10");
    s.jmax = QStringLiteral("50");
    s.s1 = QStringLiteral("117");
    s.s2 = QStringLiteral("81");
    s.s3 = QStringLiteral("25");
    s.s4 = QStringLiteral("13");
    s.h1 = QStringLiteral("1020325451");
    s.h2 = QStringLiteral("3288052141");
    s.h3 = QStringLiteral("1766607858");
    s.h4 = QStringLiteral("2528465083");
    s.i1 = QStringLiteral("<b 0xf6ab3267fa><c><r 10>");
    s.i2 = QStringLiteral("<b 0x01>");
    ContainerConfig config;
    config.container = container;
    config.protocolConfig = twg;
    return config;
}

} // namespace

class TestScriptsOnServer : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();

    void wireGuardFamilyInstallsAndConfigures_data();
    void wireGuardFamilyInstallsAndConfigures();
    void openVpnServerConfigLinesInOrder();
    void hostileValuesArriveLiterally_data();
    void hostileValuesArriveLiterally();
    void hostileValuesInShippedScripts();
    void hostScriptsRepeatWithoutChange();

private:
    // Text is appended to both fields, so one object passed through a whole script gathers the
    // output of all its commands.
    struct Output
    {
        QString out;
        QString err;
    };

    // Sends a script command by command, as the client's session does.
    ErrorCode runLines(const QString &script, Output *output = nullptr);
    // Runs a script as one file inside the container with bash.
    ErrorCode runInContainer(DockerContainer container, const QString &script, Output *output = nullptr);
    QString substituted(const QString &text, const ScriptVars &vars, ScriptTarget target);
    void installContainer(DockerContainer container, const ContainerConfig &config);
    QStringList markers() const;

    // One server and one session serve all the tests of the class. Between tests init() clears
    // only the journal, so containers and files of an earlier test may still be there.
    SshServerKit kit;
    libssh::Client client;
    ServerCredentials credentials;
};

void TestScriptsOnServer::initTestCase()
{
    QVERIFY2(kit.start(), qPrintable(kit.errorString()));
    // The key is made after the server has started and gives the credentials for the session. The
    // same credentials later feed genBaseVars, so the scripts get the address and user of this
    // server.
    const auto key = kit.makeKeyPair(SshServerKit::KeyType::Ed25519, SshServerKit::KeyFormat::OpenSsh);
    credentials = kit.keyCredentials(key.privateKey);
    QCOMPARE(client.connectToHost(credentials), ErrorCode::NoError);
}

void TestScriptsOnServer::cleanupTestCase()
{
    client.disconnectFromHost();
    kit.stop();
    // Marks can also lie in this machine's own /tmp, where they would outlast the run and make the
    // next one fail, so whatever is found is deleted.
    for (const QString &path : markers())
        QFile::remove(path);
}

void TestScriptsOnServer::init()
{
    kit.clearJournal();
}

// Splits the script into commands and stops at the first one that fails, returning its code with
// the rest unsent. Empty lines are dropped, so an empty script sends nothing and still returns
// NoError; callers that need a command check the text first.
ErrorCode TestScriptsOnServer::runLines(const QString &script, Output *output)
{
    // The output pointer may be null, in which case the text is dropped. Both callbacks return
    // NoError, so reading output is not itself a cause of failure.
    const libssh::Client::OutputCallback out = [output](const QString &chunk, libssh::Client &) {
        if (output)
            output->out += chunk;
        return ErrorCode::NoError;
    };
    const libssh::Client::OutputCallback err = [output](const QString &chunk, libssh::Client &) {
        if (output)
            output->err += chunk;
        return ErrorCode::NoError;
    };
    QString text = script;
    text.remove(u'\r');
    QString pending;
    for (const QString &line : text.split(u'\n', Qt::SkipEmptyParts)) {
        // A line ending in a backslash is held back and joined with the next, keeping the
        // backslash and the line break. For example, "docker run \" followed by "-d x" goes out as
        // one command of two lines, which the remote shell joins itself.
        pending = pending.isEmpty() ? line : pending + u'\n' + line;
        if (line.endsWith(u'\\'))
            continue;
        const QString command = pending;
        pending.clear();
        // Tested on the joined command, so only a number sign at its very beginning makes it a
        // comment.
        if (command.startsWith(u'#'))
            continue;
        if (const ErrorCode code = client.executeCommand(command, out, err); code != ErrorCode::NoError)
            return code;
    }
    return ErrorCode::NoError;
}

// The container's files lie in a folder of the kit, so the script is written there directly,
// replacing the previous one. Only the docker exec that starts it travels over SSH.
ErrorCode TestScriptsOnServer::runInContainer(DockerContainer container, const QString &script, Output *output)
{
    const QString name = ContainerProps::containerToString(container);
    const QString path = QStringLiteral("/opt/tessaro/test-script.sh");
    if (!writeFile(kit.containerPath(name, path), script.toUtf8()))
        return ErrorCode::InternalError;
    return runLines(QStringLiteral("sudo docker exec -i %1 bash %2").arg(name, path), output);
}

QString TestScriptsOnServer::substituted(const QString &text, const ScriptVars &vars, ScriptTarget target)
{
    const ScriptSubstitution result = substituteScriptVars(text, vars, target);
    // A refused substitution is only logged here. The tests that expect a refusal call
    // substituteScriptVars themselves and look at ok().
    if (!result.ok())
        qWarning() << result.errorMessage;
    return result.text;
}

// Goes through the steps of an installation in order: prepare the host, copy the Dockerfile, build
// the image, run the container. A failed check here returns from this helper alone and not from
// the test, so callers have to look at QTest::currentTestFailed() afterwards.
void TestScriptsOnServer::installContainer(DockerContainer container, const ContainerConfig &config)
{
    const QString name = ContainerProps::containerToString(container);
    const ScriptVars base = genBaseVars(credentials, container);
    QCOMPARE(runLines(substituted(hostScript(HostScriptType::PrepareHost), base, ScriptTarget::ShellCommands)),
             ErrorCode::NoError);
    // The Dockerfile goes through a local scratch file because scpFileCopy takes a path. It is
    // sent as it is, without substitution, to the folder that the build command names as its last
    // argument.
    const QString local = tessaro::test::scratchDir() + QStringLiteral("/Dockerfile");
    QVERIFY(writeFile(local, containerScript(ContainerScriptType::Dockerfile, container).toUtf8()));
    QCOMPARE(client.scpFileCopy(libssh::ScpOverwriteMode::Replace, local,
                                QStringLiteral("/opt/tessaro/%1/Dockerfile").arg(name), QStringLiteral("non_desc")),
             ErrorCode::NoError);
    Output build;
    // The host scripts manage with the base variables. Those of the container's own settings are
    // added below, for its run script.
    QCOMPARE(runLines(substituted(hostScript(HostScriptType::BuildContainer), base, ScriptTarget::ShellCommands),
                      &build),
             ErrorCode::NoError);
    QVERIFY2(build.out.contains(QStringLiteral("Successfully tagged %1:latest").arg(name)), qPrintable(build.err));
    // Always a fresh base image and no cached steps.
    QVERIFY(kit.journalCalls(QStringLiteral("docker"))
                .contains(QStringList{"build", "--no-cache", "--pull", "-t", name, "/opt/tessaro/" + name}));
    const ScriptVars vars = base + genContainerVars(container, config);
    const QString run = substituted(containerScript(ContainerScriptType::RunContainer, container), vars,
                                    ScriptTarget::ShellCommands);
    // An empty script would get through runLines without an error, so it is ruled out first.
    QVERIFY(!run.isEmpty());
    Output started;
    QCOMPARE(runLines(run, &started), ErrorCode::NoError);
    Output ps;
    // The format prints a name and a status on each line, so a running container shows as its name
    // followed by " Up". A run command that returned without an error is not taken as proof.
    QCOMPARE(runLines(QStringLiteral("sudo docker ps --format '{{.Names}} {{.Status}}'"), &ps), ErrorCode::NoError);
    QVERIFY2(ps.out.contains(name + QStringLiteral(" Up")), qPrintable(started.err + ps.out));
}

QStringList TestScriptsOnServer::markers() const
{
    QStringList found;
    // The server's /tmp, home folder and container roots all lie in the
    // kit's folder; this machine's own /tmp is looked at as well.
    for (const QString &root : {kit.rootDir(), QStringLiteral("/tmp")}) {
        // The kit's folder is searched through all levels, because a relative mark may land in any
        // working folder. In /tmp the top level is enough, since the hostile values name files
        // directly in it.
        QDirIterator it(root, {markName + u'*'}, QDir::Files | QDir::Hidden | QDir::System,
                        root == QLatin1String("/tmp") ? QDirIterator::NoIteratorFlags : QDirIterator::Subdirectories);
        while (it.hasNext())
            found.append(it.next());
    }
    return found;
}

void TestScriptsOnServer::wireGuardFamilyInstallsAndConfigures_data()
{
    QTest::addColumn<DockerContainer>("container");
    QTest::addColumn<QString>("folder");
    QTest::addColumn<QString>("configName");
    QTest::addColumn<QString>("port");
    QTest::addColumn<QStringList>("obfuscationLines");
    // The lists are put together in the order in which the lines must stand in the config. The
    // current variant has S3 and S4 between S2 and H1. The legacy row leaves them out although
    // twgConfig sets them there too, so it also checks that they are not written.
    const QStringList common = {"Jc = 4", "Jmin = 10", "Jmax = 50", "S1 = 117", "S2 = 81"};
    const QStringList headers = {"H1 = 1020325451", "H2 = 3288052141", "H3 = 1766607858", "H4 = 2528465083"};
    // An unset template still gives its comment line, which then ends with the space after the
    // equals sign.
    const QStringList junk = {"# I1 = <b 0xf6ab3267fa><c><r 10>", "# I2 = <b 0x01>", "# I3 = ", "# I4 = ",
                              "# I5 = "};
    QTest::addRow("wireguard") << DockerContainer::WireGuard << "/opt/tessaro/wireguard" << "wg0.conf" << "51820"
                               << QStringList{};
    QTest::addRow("twg legacy") << DockerContainer::Twg << "/opt/tessaro/twg" << "wg0.conf" << "41234"
                                << common + headers + junk;
    QTest::addRow("twg current") << DockerContainer::Twg2 << "/opt/tessaro/twg" << "twg0.conf" << "41235"
                                 << common + QStringList{"S3 = 25", "S4 = 13"} + headers + junk;
}

void TestScriptsOnServer::wireGuardFamilyInstallsAndConfigures()
{
    QFETCH(DockerContainer, container);
    QFETCH(QString, folder);
    QFETCH(QString, configName);
    QFETCH(QString, port);
    QFETCH(QStringList, obfuscationLines);
    const QString name = ContainerProps::containerToString(container);

    ContainerConfig config = container == DockerContainer::WireGuard ? ContainerConfig{} : twgConfig(container);
    if (container == DockerContainer::WireGuard) {
        config.container = container;
        config.protocolConfig = WireGuardProtocolConfig{};
    }
    installContainer(container, config);
    if (QTest::currentTestFailed())
        return;
    // The journal was emptied before the test began, so these are the docker calls of this
    // installation.
    const auto runCalls = kit.journalCalls(QStringLiteral("docker"));
    bool sawRun = false;
    bool sawConnect = false;
    for (const QStringList &args : runCalls) {
        if (args.value(0) == QLatin1String("run")) {
            sawRun = true;
            // The whole argument list is compared, so an extra, missing or split argument fails.
            // The port appears as host and container side, such as 51820:51820/udp, and the name
            // appears twice at the end, first for the container and then for the image.
            const QStringList expected = {"run", "-d", "--log-driver", "none", "--restart", "always", "--privileged",
                                          "--cap-add=NET_ADMIN", "--cap-add=SYS_MODULE", "-p",
                                          port + u':' + port + QStringLiteral("/udp"), "-v", "/lib/modules:/lib/modules",
                                          "--sysctl=net.ipv4.conf.all.src_valid_mark=1", "--name", name, name};
            QCOMPARE(args, expected);
        }
        if (args == QStringList{"network", "connect", "tessaro-dns-net", name})
            sawConnect = true;
    }
    QVERIFY(sawRun);
    QVERIFY(sawConnect);

    if (container == DockerContainer::Twg2) {
        // The current TessaroWG image brings its own "twg" tools; here the
        // WireGuard tools stand in for them.
        QVERIFY(writeFile(kit.containerPath(name, QStringLiteral("/usr/local/bin/twg")),
                          "#!/bin/sh\nexec wg \"$@\"\n", QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                                                             QFile::ReadOther | QFile::ExeOther | QFile::ReadGroup |
                                                             QFile::ExeGroup));
    }
    const ScriptVars vars = genBaseVars(credentials, container) + genContainerVars(container, config);
    Output output;
    QCOMPARE(runInContainer(container,
                            substituted(containerScript(ContainerScriptType::ConfigureContainer, container), vars,
                                        ScriptTarget::Shell),
                            &output),
             ErrorCode::NoError);
    QCOMPARE(output.out, QString()); // prints nothing

    const QString privateKey = readText(kit.containerPath(name, folder + "/wireguard_server_private_key.key")).trimmed();
    const QString publicKey = readText(kit.containerPath(name, folder + "/wireguard_server_public_key.key")).trimmed();
    const QString psk = readText(kit.containerPath(name, folder + "/wireguard_psk.key")).trimmed();
    // A WireGuard key is 32 bytes, which base64 turns into 44 characters: ten groups of four for
    // the first 30 bytes and one more, with padding, for the last two.
    QCOMPARE(privateKey.size(), 44);
    QCOMPARE(psk.size(), 44);
    QVERIFY(psk != privateKey);
    // The public key is worked out again from the private one, which shows that the two files are
    // a pair and not merely two keys of the right length.
    QCOMPARE(publicKey, wgPublicKey(privateKey));

    const QStringList lines = readText(kit.containerPath(name, folder + u'/' + configName)).split(u'\n');
    const QString subnet = container == DockerContainer::WireGuard ? "10.8.1.0/24" : "10.8.1.0/24";
    // The closing empty string stands for the line break at the end of the file, because splitting
    // the text leaves an empty part after it. For plain WireGuard the list is the four interface
    // lines and that empty part.
    const QStringList expected = QStringList{"[Interface]", "PrivateKey = " + privateKey, "Address = " + subnet,
                                             "ListenPort = " + port} +
                                 obfuscationLines + QStringList{QString()};
    QCOMPARE(lines, expected);
    // Only the owner may read the keys.
    QCOMPARE(QFileInfo(kit.containerPath(name, folder + "/wireguard_server_private_key.key")).permissions() &
                 (QFile::ReadOther | QFile::ReadGroup),
             QFileDevice::Permissions());
}

void TestScriptsOnServer::openVpnServerConfigLinesInOrder()
{
    OpenVpnProtocolConfig record;
    // Two lines in one value, the first with double quotes, so the config has to keep both the
    // line break and the quotes.
    record.serverConfig.additionalServerConfig = QStringLiteral("push \"route 10.0.0.0 255.0.0.0\"\nmax-clients 50");
    ContainerConfig config;
    config.container = DockerContainer::OpenVpn;
    config.protocolConfig = record;
    installContainer(DockerContainer::OpenVpn, config);
    if (QTest::currentTestFailed())
        return;
    const ScriptVars vars =
        genBaseVars(credentials, DockerContainer::OpenVpn) + genContainerVars(DockerContainer::OpenVpn, config);

    // The run script made the certificate authority, the server's
    // certificate and key, the DH parameters, the TLS authentication key and
    // the revocation list without asking anything.
    for (const char *file : {"ca.crt", "TessaroReq.crt", "TessaroReq.key", "dh.pem", "ta.key", "crl.pem"}) {
        const QString path = kit.containerPath(QStringLiteral("tessaro-openvpn"),
                                               QStringLiteral("/opt/tessaro/openvpn/") + QLatin1String(file));
        // QFileInfo gives a size of 0 for a file that does not exist, so this one check covers
        // missing and empty files.
        QVERIFY2(QFileInfo(path).size() > 0, file);
    }
    QVERIFY(QFileInfo(kit.containerPath(QStringLiteral("tessaro-openvpn"), "/opt/tessaro/openvpn/clients")).isDir());
    QVERIFY(readText(kit.containerPath(QStringLiteral("tessaro-openvpn"), "/opt/tessaro/openvpn/crl.pem"))
                .startsWith(QLatin1String("-----BEGIN X509 CRL-----")));

    Output output;
    QCOMPARE(runInContainer(DockerContainer::OpenVpn,
                            substituted(containerScript(ContainerScriptType::ConfigureContainer,
                                                        DockerContainer::OpenVpn),
                                        vars, ScriptTarget::Shell),
                            &output),
             ErrorCode::NoError);
    QCOMPARE(output.out, QString());
    // The lines are compared one by one and in order. The empty string after keepalive, at index
    // 11, is the place of the NCP line, and the last one stands for the final line break.
    const QStringList expected = {"port 1194",
                                  "proto udp",
                                  "dev tun",
                                  "ca /opt/tessaro/openvpn/ca.crt",
                                  "cert /opt/tessaro/openvpn/TessaroReq.crt",
                                  "key /opt/tessaro/openvpn/TessaroReq.key",
                                  "dh /opt/tessaro/openvpn/dh.pem",
                                  "server 10.8.0.0 255.255.255.0",
                                  "ifconfig-pool-persist ipp.txt",
                                  "duplicate-cn",
                                  "keepalive 10 120",
                                  "",
                                  "cipher AES-256-GCM",
                                  "data-ciphers AES-256-GCM",
                                  "auth SHA512",
                                  "user nobody",
                                  "group nobody",
                                  "persist-key",
                                  "persist-tun",
                                  "crl-verify /opt/tessaro/openvpn/crl.pem",
                                  "status openvpn-status.log",
                                  "verb 1",
                                  "tls-server",
                                  "tls-version-min 1.2",
                                  "tls-auth /opt/tessaro/openvpn/ta.key 0",
                                  "push \"route 10.0.0.0 255.0.0.0\"",
                                  "max-clients 50",
                                  ""};
    const QString path = kit.containerPath(QStringLiteral("tessaro-openvpn"), "/opt/tessaro/openvpn/server.conf");
    QCOMPARE(readText(path).split(u'\n'), expected);

    // tls-auth and NCP off, no extra lines: an empty line stands for each.
    record.serverConfig.tlsAuth = false;
    record.serverConfig.ncpDisable = true;
    record.serverConfig.additionalServerConfig.clear();
    // The config holds its own copy of the record, so the changed record has to be assigned again
    // before the variables are made. The container is not installed a second time: the configure
    // script runs again and has to replace the old server.conf.
    config.protocolConfig = record;
    const ScriptVars off =
        genBaseVars(credentials, DockerContainer::OpenVpn) + genContainerVars(DockerContainer::OpenVpn, config);
    QCOMPARE(runInContainer(DockerContainer::OpenVpn,
                            substituted(containerScript(ContainerScriptType::ConfigureContainer,
                                                        DockerContainer::OpenVpn),
                                        off, ScriptTarget::Shell)),
             ErrorCode::NoError);
    // The first 24 lines, up to tls-version-min, stay the same except for index 11, which now
    // reads ncp-disable. Of the three empty strings added, the first stands for the tls-auth line,
    // the second for the additional lines and the third for the final line break.
    QStringList expectedOff = expected.mid(0, 24);
    expectedOff[11] = QStringLiteral("ncp-disable");
    expectedOff << "" << "" << "";
    QCOMPARE(readText(path).split(u'\n'), expectedOff);

    // The container's run script put the server's address on eth0:0 as one
    // argument.
    bool sawAlias = false;
    // The address is not part of the command text. That text says "$1", and the address follows as
    // the last argument of the call, which is what is compared here.
    for (const QStringList &args : kit.journalCalls(QStringLiteral("docker"))) {
        if (args.contains(QLatin1String("ifconfig eth0:0 \"$1\" netmask 255.255.255.255 up")))
            sawAlias = args.last() == QLatin1String("127.0.0.1");
    }
    QVERIFY(sawAlias);
}

// Makes one row for each value, so a failure names the value by its index and the others are still
// tried. The second column chooses between the one-line and the multi-line path of the test.
void TestScriptsOnServer::hostileValuesArriveLiterally_data()
{
    QTest::addColumn<QString>("value");
    QTest::addColumn<bool>("multiLine");
    const QStringList values = hostileValues();
    for (int i = 0; i < values.size(); ++i)
        QTest::addRow("%d", i) << values.at(i) << false;
    const QStringList multi = multiLineHostileValues();
    for (int i = 0; i < multi.size(); ++i)
        QTest::addRow("line breaks %d", i) << multi.at(i) << true;
}

// Builds a script that uses every collected variable in several kinds of quoting, runs it on the
// host and in a container, and compares the arguments recorded in the journal with the values as
// they are. Multi-line values skip the run on the host, where they must be refused.
void TestScriptsOnServer::hostileValuesArriveLiterally()
{
    QFETCH(QString, value);
    QFETCH(bool, multiLine);

    // Every free-text variable that any generator makes.
    ScriptVars freeText;
    QStringList seen;
    const QList<DockerContainer> containers = ContainerProps::allContainers();
    for (const DockerContainer c : containers) {
        ContainerConfig config;
        config.container = c;
        // The same user name and password are offered to the protocol of every container, so that
        // the configs are not made from nothing but defaults.
        config.protocolConfig = ProtocolConfig::fromJson(
            QJsonObject{{"userName", "u"}, {"password", "p"}}, ContainerProps::defaultProtocol(c));
        for (const ScriptVar &v : genBaseVars(credentials, c) + genContainerVars(c, config)) {
            // Many variables come up for more than one container, so a name already seen is passed
            // over.
            if ((v.kind == ScriptValueKind::Text || v.kind == ScriptValueKind::MultiLineText) && !seen.contains(v.name)) {
                seen.append(v.name);
                freeText.append(v);
            }
        }
    }
    // These three guard the collection above. If the generators or their kinds changed so that
    // little was collected, the rest of the test would pass while checking next to nothing.
    QVERIFY(seen.contains(QLatin1String("$SFTP_PASSWORD")));
    QVERIFY(seen.contains(QLatin1String("$OPENVPN_ADDITIONAL_SERVER_CONFIG")));
    QVERIFY(seen.contains(QLatin1String("$MTPROXY_NAT_EXTERNAL_IP")));

    ScriptVars vars;
    // The loop variable is a copy, so the collected list keeps its values. Every variable in the
    // new list gets the same hostile value.
    for (ScriptVar v : freeText) {
        v.value = value;
        vars.append(v);
    }
    // One of the hostile values contains $CONTAINER_NAME. With that variable in the list, a
    // substitution that went over text it had already inserted would turn it into
    // tessaro-wireguard, and the comparison would show it.
    ScriptVars fixed = {ScriptVar{QStringLiteral("$CONTAINER_NAME"), QStringLiteral("tessaro-wireguard"),
                                  ScriptValueKind::Fixed, false}};
    if (multiLine) {
        // One-line fields refuse line breaks before anything is sent.
        const ScriptSubstitution refused = substituteScriptVars(QStringLiteral("echo $REMOTE_HOST\n"), vars);
        QVERIFY(!refused.ok());
        // Once the refusal of one-line fields is checked, only the variables that may hold several
        // lines go on to the run in the container.
        ScriptVars multi;
        for (const ScriptVar &v : vars) {
            if (v.kind == ScriptValueKind::MultiLineText)
                multi.append(v);
        }
        vars = multi;
        // Line by line, a line break would split the command: refused.
        QVERIFY(!substituteScriptVars(QStringLiteral("sudo -n true $OPENVPN_ADDITIONAL_SERVER_CONFIG\n"), vars,
                                      ScriptTarget::ShellCommands)
                     .ok());
    }
    vars += fixed;

    // Each value as a bare word, inside double quotes and inside single
    // quotes, all arguments of one call of the stand-in sudo, which records
    // them; in the container also as lines of an unquoted here-document.
    QString callTemplate = QStringLiteral("sudo -n true");
    QString hereDocLines;
    QStringList expectedCall = {"-n", "true"};
    QStringList expectedLines;
    for (const ScriptVar &v : vars) {
        if (v.kind == ScriptValueKind::Fixed)
            continue;
        // The tag is the name without its dollar sign, so substitution leaves it alone and it
        // marks in the recorded call which variable an argument belongs to.
        const QString tag = v.name.mid(1);
        // Each variable adds a continued line and five arguments. For $REMOTE_HOST these are
        // REMOTE_HOST-bare, the value, REMOTE_HOST-double, the value, and REMOTE_HOST-single: with
        // the value joined to it. The backslash at the start ends the line before, so runLines
        // sends the whole as one command.
        callTemplate += QStringLiteral(" \\\n %1-bare %2 %1-double \"%2\" '%1-single:%2'").arg(tag, v.name);
        expectedCall << tag + "-bare" << value << tag + "-double" << value << tag + "-single:" + value;
        if (v.kind == ScriptValueKind::Text) {
            hereDocLines += QStringLiteral("%1:%2\n").arg(tag, v.name);
            expectedLines << tag + u':' + value;
        }
    }
    callTemplate += u'\n';
    // The script moves to /opt/tessaro first, so a relative mark would land under the container's
    // folder in the kit, where markers() looks.
    QString fileTemplate = QStringLiteral("#!/bin/bash\ncd /opt/tessaro || exit 1\n") + callTemplate;
    // In a multi-line row only multi-line variables are left, so there are no such lines, and the
    // here-document and the check of its file both fall away.
    if (!hereDocLines.isEmpty())
        fileTemplate += QStringLiteral("cat > /opt/tessaro/lines.txt <<EOF\n") + hereDocLines + QStringLiteral("EOF\n");
    const QList<QStringList> expectedCalls = {expectedCall};
    const QString hostTemplate = callTemplate;

    const QString name = QStringLiteral("tessaro-wireguard");
    Output prepared;
    // All on one line, so it goes out as one command. The semicolons let it continue when there is
    // no old container to remove, and its exit status is that of the docker run at the end. The
    // name is the one runInContainer derives for WireGuard.
    QCOMPARE(runLines(QStringLiteral("sudo docker rm -f %1; sudo docker pull alpine:3.15 > /dev/null;"
                                     "sudo docker run -d --name %1 alpine:3.15")
                          .arg(name),
                      &prepared),
             ErrorCode::NoError);
    // The setup above used sudo on the host itself, and those calls must not be counted with the
    // one under test.
    kit.clearJournal();

    if (!multiLine) {
        const ScriptSubstitution host = substituteScriptVars(hostTemplate, vars, ScriptTarget::ShellCommands);
        QVERIFY2(host.ok(), qPrintable(host.errorMessage));
        Output output;
        QCOMPARE(runLines(host.text, &output), ErrorCode::NoError);
        QList<QStringList> calls;
        // The journal also holds calls of other tools and from other places, so only sudo calls
        // made on the host are kept. The comparison then asks for exactly one, which also shows
        // that no value started a second.
        for (const auto &entry : kit.journal()) {
            if (entry.tool == QLatin1String("sudo") && entry.where == QLatin1String("host"))
                calls.append(entry.args);
        }
        QCOMPARE(calls, expectedCalls);
        kit.clearJournal();
    }

    // Inside the container, as one file: the same arguments, and one-line
    // values as lines of an unquoted here-document.
    const ScriptSubstitution file = substituteScriptVars(fileTemplate, vars, ScriptTarget::Shell);
    QVERIFY2(file.ok(), qPrintable(file.errorMessage));
    Output output;
    QCOMPARE(runInContainer(DockerContainer::WireGuard, file.text, &output), ErrorCode::NoError);
    QList<QStringList> calls;
    for (const auto &entry : kit.journal()) {
        // The docker exec that starts the script is a sudo call too, but it is recorded for the
        // host. Comparing the place with the container's name leaves only what the script itself
        // called.
        if (entry.tool == QLatin1String("sudo") && entry.where == name)
            calls.append(entry.args);
    }
    QCOMPARE(calls, expectedCalls);
    const QString linesPath = kit.containerPath(name, QStringLiteral("/opt/tessaro/lines.txt"));
    if (!expectedLines.isEmpty())
        QCOMPARE(readText(linesPath), expectedLines.join(u'\n') + u'\n');
    // Removed so that the next row cannot pass on the file of this one.
    QFile::remove(linesPath);

    QCOMPARE(markers(), QStringList());
}

void TestScriptsOnServer::hostileValuesInShippedScripts()
{
    // The free-text values that the shipped scripts of these folders use:
    // the server's address (an argument of ifconfig inside the OpenVPN
    // container), the special junk templates (comment lines of the
    // TessaroWG config) and the additional OpenVPN server lines (the end
    // of server.conf).
    OpenVpnProtocolConfig openvpn;
    ContainerConfig openvpnConfig;
    openvpnConfig.container = DockerContainer::OpenVpn;
    openvpnConfig.protocolConfig = openvpn;
    // Both containers are installed once, with ordinary values, and then configured again for each
    // hostile value. The one check after both calls is enough, as it asks whether anything in the
    // test has failed so far.
    installContainer(DockerContainer::OpenVpn, openvpnConfig);
    installContainer(DockerContainer::Twg, twgConfig(DockerContainer::Twg));
    if (QTest::currentTestFailed())
        return;

    const QStringList values = hostileValues();
    for (const QString &value : values) {
        // Emptied for each value, so that the call found below belongs to this value and not to
        // the installation or an earlier round.
        kit.clearJournal();
        ScriptVars vars = genBaseVars(credentials, DockerContainer::OpenVpn) +
                          genContainerVars(DockerContainer::OpenVpn, openvpnConfig);
        // The list is generated as usual and only the values are exchanged, so names and kinds
        // stay as the generator gave them and the substitution treats them as it would for real
        // settings.
        for (ScriptVar &v : vars) {
            if (v.name == QLatin1String("$SERVER_IP_ADDRESS") || v.name == QLatin1String("$OPENVPN_ADDITIONAL_SERVER_CONFIG"))
                v.value = value;
        }
        // The command of run_container.sh that uses the address.
        QString aliasCommand;
        // The command is taken from the script by line and so has to stand on a single one. Of a
        // command continued with backslashes, only the line naming the address would be picked up.
        for (const QString &line : containerScript(ContainerScriptType::RunContainer, DockerContainer::OpenVpn)
                                       .split(u'\n')) {
            if (!line.startsWith(u'#') && line.contains(QLatin1String("$SERVER_IP_ADDRESS")))
                aliasCommand = line;
        }
        // With no such line, runLines would get an empty script and report success.
        QVERIFY(!aliasCommand.isEmpty());
        QCOMPARE(runLines(substituted(aliasCommand, vars, ScriptTarget::ShellCommands)), ErrorCode::NoError);
        bool sawAlias = false;
        for (const QStringList &args : kit.journalCalls(QStringLiteral("docker"))) {
            if (args.contains(QLatin1String("ifconfig eth0:0 \"$1\" netmask 255.255.255.255 up")))
                sawAlias = args.last() == value;
        }
        QVERIFY2(sawAlias, qPrintable(value));

        QCOMPARE(runInContainer(DockerContainer::OpenVpn,
                                substituted(containerScript(ContainerScriptType::ConfigureContainer,
                                                            DockerContainer::OpenVpn),
                                            vars, ScriptTarget::Shell)),
                 ErrorCode::NoError);
        const QString conf = readText(kit.containerPath(QStringLiteral("tessaro-openvpn"),
                                                        QStringLiteral("/opt/tessaro/openvpn/server.conf")));
        // The default config has tls-auth on, so its line comes directly before the additional
        // lines. Matching the end of the file shows that the value is whole and that nothing
        // follows it.
        QVERIFY2(conf.endsWith(QStringLiteral("\ntls-auth /opt/tessaro/openvpn/ta.key 0\n") + value + u'\n'),
                 qPrintable(conf));

        ContainerConfig twg = twgConfig(DockerContainer::Twg);
        ScriptVars twgVars = genBaseVars(credentials, DockerContainer::Twg) + genContainerVars(DockerContainer::Twg, twg);
        for (ScriptVar &v : twgVars) {
            if (v.name.startsWith(QLatin1String("$SPECIAL_JUNK_")))
                v.value = value + v.name.right(1);
        }
        QCOMPARE(runInContainer(DockerContainer::Twg,
                                substituted(containerScript(ContainerScriptType::ConfigureContainer,
                                                            DockerContainer::Twg),
                                            twgVars, ScriptTarget::Shell)),
                 ErrorCode::NoError);
        const QStringList lines =
            readText(kit.containerPath(QStringLiteral("tessaro-twg"), QStringLiteral("/opt/tessaro/twg/wg0.conf")))
                .split(u'\n');
        // The last six parts are the five comment lines and the empty part after the final line
        // break.
        QCOMPARE(lines.mid(lines.size() - 6),
                 (QStringList{"# I1 = " + value + "1", "# I2 = " + value + "2", "# I3 = " + value + "3",
                              "# I4 = " + value + "4", "# I5 = " + value + "5", ""}));
    }

    // The multi-line server lines reach server.conf whole.
    for (const QString &value : multiLineHostileValues()) {
        ScriptVars vars = genBaseVars(credentials, DockerContainer::OpenVpn) +
                          genContainerVars(DockerContainer::OpenVpn, openvpnConfig);
        for (ScriptVar &v : vars) {
            if (v.name == QLatin1String("$OPENVPN_ADDITIONAL_SERVER_CONFIG"))
                v.value = value;
        }
        QCOMPARE(runInContainer(DockerContainer::OpenVpn,
                                substituted(containerScript(ContainerScriptType::ConfigureContainer,
                                                            DockerContainer::OpenVpn),
                                            vars, ScriptTarget::Shell)),
                 ErrorCode::NoError);
        const QString conf = readText(kit.containerPath(QStringLiteral("tessaro-openvpn"),
                                                        QStringLiteral("/opt/tessaro/openvpn/server.conf")));
        QVERIFY2(conf.endsWith(QStringLiteral("\ntls-auth /opt/tessaro/openvpn/ta.key 0\n") + value + u'\n'),
                 qPrintable(conf));
        // A line break in a comment line would start a config line: refused.
        ContainerConfig twg = twgConfig(DockerContainer::Twg);
        ScriptVars twgVars = genBaseVars(credentials, DockerContainer::Twg) + genContainerVars(DockerContainer::Twg, twg);
        for (ScriptVar &v : twgVars) {
            // One variable is enough to have the whole script refused. The substitution is called
            // directly here and nothing is sent to the server.
            if (v.name == QLatin1String("$SPECIAL_JUNK_1"))
                v.value = value;
        }
        QVERIFY(!substituteScriptVars(containerScript(ContainerScriptType::ConfigureContainer, DockerContainer::Twg),
                                      twgVars, ScriptTarget::Shell)
                     .ok());
    }
    // Looked at once, after all rounds, since a mark stays where it was made until it is deleted.
    QCOMPARE(markers(), QStringList());
}

// Runs the two host scripts twice in a row, as happens when a second container is installed on the
// same host, and then checks that the second round added nothing.
void TestScriptsOnServer::hostScriptsRepeatWithoutChange()
{
    const ScriptVars base = genBaseVars(credentials, DockerContainer::WireGuard);
    for (int round = 0; round < 2; ++round) {
        QCOMPARE(runLines(substituted(hostScript(HostScriptType::PrepareHost), base, ScriptTarget::ShellCommands)),
                 ErrorCode::NoError);
        QCOMPARE(runLines(substituted(hostScript(HostScriptType::SetupHostFirewall), base,
                                      ScriptTarget::ShellCommands)),
                 ErrorCode::NoError);
    }
    Output networks;
    QCOMPARE(runLines(QStringLiteral("sudo docker network ls --format '{{.Name}}'"), &networks), ErrorCode::NoError);
    // The name has to appear exactly once: a count of 0 would mean that the network was not made,
    // and 2 that the second round made it again.
    QCOMPARE(networks.out.count(QLatin1String("tessaro-dns-net")), 1);
    int appends = 0;
    // The calls of both rounds are in the journal, because it is cleared only before the test.
    // Rules appended again in the second round would bring the count to 14.
    for (const QStringList &args : kit.journalCalls(QStringLiteral("iptables"))) {
        if (args.contains(QLatin1String("-A")))
            ++appends;
    }
    // Seven rules, each appended once over both runs.
    QCOMPARE(appends, 7);

    Output kernel;
    // The output of this script is compared by its beginning only, since what follows the system's
    // name differs between machines.
    QCOMPARE(runLines(substituted(hostScript(HostScriptType::CheckConnection), base, ScriptTarget::ShellCommands),
                      &kernel),
             ErrorCode::NoError);
    QVERIFY(kernel.out.startsWith(QLatin1String("Linux")));
}

// The class is declared in this source file and not in a header, so the file that moc generates
// for it has to be included below, after the class is complete.
QTEST_GUILESS_MAIN(TestScriptsOnServer)
#include "tst_scriptsonserver.moc"
