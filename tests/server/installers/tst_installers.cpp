// The installers: the default settings of every container kind, the new
// SFTP and SOCKS5 accounts, and the read-backs of the Tor, SFTP, SOCKS5,
// MTProxy and Telemt containers against the sshd kit's stand-in docker, with
// good and bad container output; the MTProto proxies' snapshots and the
// diagnostics.

#include "server/installers/installerbase.h"
#include "server/installers/mtprotoinstallers.h"
#include "server/installers/serviceinstallers.h"
#include "server/scripts/serverscripts.h"
#include "server/ssh/sshsession.h"
#include "tests/support/sshserverkit.h"
#include "tests/support/testenv.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QRegularExpression>
#include <QTcpServer>
#include <QTest>

#include <pwd.h>
#include <unistd.h>

using namespace tessaro;
using tessaro::test::SshServerKit;

// QTest::addColumn and QFETCH carry values as QVariant, so the type has to be declared to the
// meta-type system before the data tables below use it. The macro must stand at global scope,
// outside the unnamed namespace.
Q_DECLARE_METATYPE(tessaro::ContainerConfig)

using tessaro::test::readFile;

namespace {

// The image startContainer pulls and runs for every kind. The tests put the files they need into
// the container themselves, so the image's own content plays no part.
const QString kImage = QStringLiteral("alpine:3.15");
// 32 hex digits in both cases: the secret parser has to accept upper case and give it back
// unchanged. The records below start with kSecretB, so a read that finds kSecretA shows up as a
// change.
const QString kSecretA = QStringLiteral("0123456789abcdef0123456789ABCDEF");
const QString kSecretB = QStringLiteral("fedcba9876543210fedcba9876543210");

// Creates the missing parent folders first, then replaces the content. A folder that could not be
// made shows up as a failed open, and a short write also counts as failure.
bool writeFile(const QString &path, const QByteArray &content)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(content) != content.size())
        return false;
    return true;
}

// Makes a folder inside a stand-in container as the image would have it,
// owned by the server's login user.
bool makeImageFolder(const SshServerKit &kit, const QString &container, const QString &path)
{
    // The path grows by one part per round: /usr/local/3proxy gives /usr, /usr/local and
    // /usr/local/3proxy, each made and handed over in turn. A single mkpath of the whole path
    // would leave the new parent folders with the test's own user. Skipping empty parts drops the
    // one before the leading slash, which would otherwise add a second slash.
    QString sofar;
    for (const QString &part : path.split(u'/', Qt::SkipEmptyParts)) {
        sofar += u'/' + part;
        const QString local = kit.containerPath(container, sofar);
        if (!QDir().mkpath(local))
            return false;
        if (!kit.giveToLoginUser(local))
            return false;
    }
    return true;
}

// Sets nothing but the kind and its record, so that comparing a whole ContainerConfig with the
// result also catches a field an installer filled in without being asked.
ContainerConfig withRecord(DockerContainer container, const ProtocolConfig &record)
{
    ContainerConfig config;
    config.container = container;
    config.protocolConfig = record;
    return config;
}

// For records that keep the port directly, as SFTP, SOCKS5, MTProxy and Telemt do. Everything else
// stays as the record's constructor leaves it.
template <typename Record>
Record withPort(const QString &port)
{
    Record record;
    record.port = port;
    return record;
}

// For the VPN kinds, whose port and transport sit in the nested serverConfig. The transport is the
// lower-case text of the enum value passed to the installer, for example "udp" for
// TransportProto::Udp.
template <typename Record>
Record withServerPort(const QString &port, const QString &transport)
{
    Record record;
    record.serverConfig.port = port;
    record.serverConfig.transportProto = transport;
    return record;
}

// The port differs from the 443 that snapshotUploadAndNothingForOtherKinds gives to its scanned
// default, so an equal record afterwards must have come from the snapshot. Keep it different when
// changing either value.
MtProxyProtocolConfig mtProxyRecord()
{
    MtProxyProtocolConfig record;
    record.port = QStringLiteral("8443");
    record.secret = kSecretB;
    record.tag = QStringLiteral("tag1");
    record.transportMode = QStringLiteral("faketls");
    record.tlsDomain = QStringLiteral("example.org");
    record.additionalSecrets = {kSecretA};
    record.workersMode = QStringLiteral("manual");
    record.workers = QStringLiteral("4");
    return record;
}

TelemtProtocolConfig telemtRecord()
{
    TelemtProtocolConfig record;
    record.port = QStringLiteral("9443");
    record.secret = kSecretB;
    record.userName = QStringLiteral("alice");
    record.maskEnabled = false;
    record.tlsDomain = QStringLiteral("example.net");
    return record;
}

} // namespace

class TestInstallers : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    // Qt Test runs this before every test function and again before every row of a data-driven
    // one.
    void init();

    void defaultContainerConfig_data();
    void defaultContainerConfig();
    void baseInstallerLeavesConfigAlone();
    void newAccountsAreRandom();
    void parsers_data();
    void parsers();

    void torReadBack_data();
    void torReadBack();
    void sftpReadBack();
    void socks5ReadBack();
    void mtProtoSnapshots_data();
    void mtProtoSnapshots();
    void snapshotUploadAndNothingForOtherKinds();
    void diagnosticsOutputParsing_data();
    void diagnosticsOutputParsing();
    void diagnosticsOnServer();

private:
    // Replaces any container of this kind by a new one. The checks inside it return from this
    // helper only: after a failure the test is marked as failed, but its caller goes on.
    void startContainer(DockerContainer container, const QStringList &extraRunOptions = {},
                        const QString &command = {});
    // The local path that stands for a path inside the container, so that a test can place files
    // there without going through SSH.
    QString containerPath(DockerContainer container, const QString &path) const
    {
        return kit.containerPath(ContainerProps::containerToString(container), path);
    }

    // One server for the whole class, started in initTestCase. Containers and their volumes
    // outlive a test, as init clears only scenarios and the journal; a test that needs a clean
    // state has to make it itself.
    SshServerKit kit;
    ServerCredentials credentials;
};

void TestInstallers::initTestCase()
{
    QVERIFY2(kit.start(), qPrintable(kit.errorString()));
    // The kit has to be running before the key is made and turned into credentials. Every session
    // below logs in with this key, not with a password.
    const auto key = kit.makeKeyPair(SshServerKit::KeyType::Ed25519, SshServerKit::KeyFormat::OpenSsh);
    credentials = kit.keyCredentials(key.privateKey);
}

void TestInstallers::cleanupTestCase()
{
    kit.stop();
}

void TestInstallers::init()
{
    kit.clearScenarios();
    kit.clearJournal();
}

void TestInstallers::startContainer(DockerContainer container, const QStringList &extraRunOptions,
                                    const QString &command)
{
    // The same name serves docker and the kit's folder for the container, so files written through
    // containerPath land in the container started here.
    const QString name = ContainerProps::containerToString(container);
    SshSession session;
    // The old container goes first because the name is fixed and each data row starts it again.
    // The four-argument form of arg fills all places in one pass, so a percent sign in an option
    // or command is not taken for another place.
    QCOMPARE(session.runScript(credentials, QStringLiteral("sudo docker rm -f %1\nsudo docker pull %2\n"
                                                           "sudo docker run -d %3 --name %1 %2 %4")
                                                .arg(name, kImage, extraRunOptions.join(u' '), command)),
             ErrorCode::NoError);
    // Shows that the container's file tree is there before a test writes into it.
    QVERIFY(QFileInfo(kit.containerPath(name, QStringLiteral("/tmp"))).isDir());
}

void TestInstallers::defaultContainerConfig_data()
{
    QTest::addColumn<DockerContainer>("container");
    QTest::addColumn<int>("port");
    QTest::addColumn<TransportProto>("transport");
    QTest::addColumn<ContainerConfig>("expected");

    const auto udp = TransportProto::Udp;
    const auto tcp = TransportProto::Tcp;
    QTest::addRow("openvpn") << DockerContainer::OpenVpn << 1194 << udp
                             << withRecord(DockerContainer::OpenVpn,
                                           withServerPort<OpenVpnProtocolConfig>("1194", "udp"));
    QTest::addRow("openvpn tcp") << DockerContainer::OpenVpn << 443 << tcp
                                 << withRecord(DockerContainer::OpenVpn,
                                               withServerPort<OpenVpnProtocolConfig>("443", "tcp"));
    QTest::addRow("wireguard") << DockerContainer::WireGuard << 51820 << udp
                               << withRecord(DockerContainer::WireGuard,
                                             withServerPort<WireGuardProtocolConfig>("51820", "udp"));
    // Twg and Twg2 use the same record type, so their rows differ in the container field and the
    // port alone.
    QTest::addRow("twg legacy") << DockerContainer::Twg << 55424 << udp
                                << withRecord(DockerContainer::Twg, withServerPort<TwgProtocolConfig>("55424", "udp"));
    QTest::addRow("twg current") << DockerContainer::Twg2 << 41000 << udp
                                 << withRecord(DockerContainer::Twg2,
                                               withServerPort<TwgProtocolConfig>("41000", "udp"));
    QTest::addRow("xray") << DockerContainer::Xray << 443 << tcp
                          << withRecord(DockerContainer::Xray, withServerPort<XrayProtocolConfig>("443", "tcp"));
    // The port and transport are passed but must leave no trace: the expected record is a plain
    // Ikev2ProtocolConfig. The tor and dns rows expect the same for their kinds.
    QTest::addRow("ipsec has no port") << DockerContainer::Ipsec << 500 << udp
                                       << withRecord(DockerContainer::Ipsec, Ikev2ProtocolConfig{});
    QTest::addRow("tor") << DockerContainer::TorWebSite << 80 << tcp
                         << withRecord(DockerContainer::TorWebSite, TorProtocolConfig{});
    QTest::addRow("dns") << DockerContainer::Dns << 53 << udp << withRecord(DockerContainer::Dns, DnsProtocolConfig{});
    QTest::addRow("sftp") << DockerContainer::Sftp << 222 << tcp
                          << withRecord(DockerContainer::Sftp, withPort<SftpProtocolConfig>("222"));
    QTest::addRow("socks5") << DockerContainer::Socks5Proxy << 38080 << tcp
                            << withRecord(DockerContainer::Socks5Proxy, withPort<Socks5ProxyProtocolConfig>("38080"));
    QTest::addRow("mtproxy") << DockerContainer::MtProxy << 443 << tcp
                             << withRecord(DockerContainer::MtProxy, withPort<MtProxyProtocolConfig>("443"));
    QTest::addRow("telemt") << DockerContainer::Telemt << 8443 << tcp
                            << withRecord(DockerContainer::Telemt, withPort<TelemtProtocolConfig>("8443"));
    // For None the expected record is an untouched TwgProtocolConfig, so the port 1 passed in must
    // not appear in it.
    QTest::addRow("none keeps an empty record")
        << DockerContainer::None << 1 << udp << withRecord(DockerContainer::None, TwgProtocolConfig{});
}

void TestInstallers::defaultContainerConfig()
{
    QFETCH(DockerContainer, container);
    QFETCH(int, port);
    QFETCH(TransportProto, transport);
    QFETCH(ContainerConfig, expected);
    const ContainerConfig config = InstallerBase::defaultContainerConfig(container, port, transport);
    // Compared first because a wrong record type then fails with both indexes in the message,
    // while the full comparison below can only say that it was false.
    QCOMPARE(config.protocolConfig.index(), expected.protocolConfig.index());
    QVERIFY(config == expected);
    QVERIFY(!config.hasClientConfig());
    InstallerBase base;
    QVERIFY(base.generateConfig(container, port, transport) == expected);
    // The proxies take the base defaults unchanged.
    MtProxyInstaller mtproxy;
    // Each of these installers is asked for every row's kind, not just its own: a TelemtInstaller
    // given WireGuard must still return the WireGuard defaults. SftpInstaller and Socks5Installer
    // are left out, since they add a new account to the record.
    TelemtInstaller telemt;
    TorInstaller tor;
    QVERIFY(mtproxy.generateConfig(container, port, transport) == expected);
    QVERIFY(telemt.generateConfig(container, port, transport) == expected);
    QVERIFY(tor.generateConfig(container, port, transport) == expected);
}

void TestInstallers::baseInstallerLeavesConfigAlone()
{
    InstallerBase base;
    ContainerConfig config = withRecord(DockerContainer::Dns, DnsProtocolConfig{});
    const ContainerConfig before = config;
    SshSession session;
    // Called once with a session and once with none: the base version must report success without
    // using either. The empty docker journal below confirms that the server was not asked.
    QCOMPARE(base.extractConfigFromContainer(DockerContainer::Dns, credentials, &session, config), ErrorCode::NoError);
    QCOMPARE(base.extractConfigFromContainer(DockerContainer::Ipsec, credentials, nullptr, config), ErrorCode::NoError);
    QVERIFY(config == before);
    QVERIFY(kit.journalCalls(QStringLiteral("docker")).isEmpty());
}

void TestInstallers::newAccountsAreRandom()
{
    // Sixteen letters and digits. Without colons or blanks the password also fits the
    // colon-separated account texts that the two parseAccount functions take apart.
    const QRegularExpression password(QStringLiteral("^[A-Za-z0-9]{16}$"));
    SftpInstaller sftp;
    Socks5Installer socks5;
    const ContainerConfig a = sftp.generateConfig(DockerContainer::Sftp, 2222, TransportProto::Tcp);
    // Same arguments as for the first one, so only the password may differ. With 62 possible
    // characters in 16 places, two equal draws are practically ruled out and the comparison below
    // does not fail by chance.
    const ContainerConfig b = sftp.generateConfig(DockerContainer::Sftp, 2222, TransportProto::Tcp);
    QCOMPARE(a.getSftpProtocolConfig()->userName, QStringLiteral("sftp_user"));
    QCOMPARE(a.getSftpProtocolConfig()->port, QStringLiteral("2222"));
    QVERIFY(password.match(a.getSftpProtocolConfig()->password).hasMatch());
    QVERIFY(a.getSftpProtocolConfig()->password != b.getSftpProtocolConfig()->password);

    const ContainerConfig c = socks5.generateConfig(DockerContainer::Socks5Proxy, 38080, TransportProto::Tcp);
    QCOMPARE(c.getSocks5ProxyProtocolConfig()->userName, QStringLiteral("proxy_user"));
    QCOMPARE(c.getSocks5ProxyProtocolConfig()->port, QStringLiteral("38080"));
    QVERIFY(password.match(c.getSocks5ProxyProtocolConfig()->password).hasMatch());
}

void TestInstallers::parsers_data()
{
    // One table for four parsers, chosen by kind. Parsers that yield a single value have it in
    // first and leave second empty; where found is false, neither is compared.
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("input");
    QTest::addColumn<bool>("found");
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("second");

    // The command as docker prints it, in brackets. Split at the colons it gives sftp_user, Pw1,
    // two empty fields and upload; the first two are the account.
    QTest::addRow("sftp docker list form") << "sftp"
                                           << "[sftp_user:Pw1:::upload]\n"
                                           << true << "sftp_user"
                                           << "Pw1";
    QTest::addRow("sftp exactly one colon") << "sftp"
                                            << "user:pass" << true << "user"
                                            << "pass";
    QTest::addRow("sftp blanks trimmed") << "sftp"
                                         << "[ user : pass :::upload]" << true << "user"
                                         << "pass";
    // Four colons in a row put an empty field where the password belongs. That is still an
    // account, with an empty password, unlike the next row, where no colon means no account at
    // all.
    QTest::addRow("sftp empty password") << "sftp"
                                         << "[user::::upload]" << true << "user"
                                         << "";
    QTest::addRow("sftp no colon") << "sftp"
                                   << "[/entrypoint]" << false << ""
                                   << "";
    QTest::addRow("sftp empty list") << "sftp"
                                     << "[]\n"
                                     << false << ""
                                     << "";
    QTest::addRow("sftp nothing") << "sftp"
                                  << "" << false << ""
                                  << "";

    // A 3proxy users entry is name, type and password. CL marks a password in clear text, which
    // can be read back; the CR entry further down holds a hash, from which no password can be
    // recovered, so it counts as not found.
    QTest::addRow("socks5 users line") << "socks5"
                                       << "#!/bin/3proxy\ntimeouts 1 5\nusers proxy_user:CL:Ab12\nauth strong\n"
                                       << true << "proxy_user"
                                       << "Ab12";
    QTest::addRow("socks5 empty users line") << "socks5"
                                             << "timeouts 1\n\nauth none\n"
                                             << false << ""
                                             << "";
    QTest::addRow("socks5 other type") << "socks5"
                                       << "users bob:CR:$1$x$y\n"
                                       << false << ""
                                       << "";

    // 56 characters from a to z and 2 to 7 before the suffix: the 32 letters and digits once, then
    // the 24 letters a to x. The older form below has 16. Both lengths are accepted, but in lower
    // case only.
    const QString v3 = QStringLiteral("abcdefghijklmnopqrstuvwxyz234567abcdefghijklmnopqrstuvwx.onion");
    QTest::addRow("onion v3 with line feed") << "tor" << v3 + "\n" << true << v3 << "";
    QTest::addRow("onion v2") << "tor"
                              << "abcdefghij234567.onion" << true << "abcdefghij234567.onion"
                              << "";
    QTest::addRow("onion error text")
        << "tor"
        << "cat: can't open '/var/lib/tor/hidden_service/hostname': No such file or directory" << false << ""
        << "";
    // Each line alone would be valid, but the whole output has to be one name; the parser must not
    // pick the first of several.
    QTest::addRow("onion two names") << "tor" << v3 + "\n" + v3 + "\n"
                                     << false << ""
                                     << "";
    QTest::addRow("onion upper case") << "tor" << v3.toUpper() << false << ""
                                      << "";

    QTest::addRow("secret") << "secret" << kSecretA << true << kSecretA << "";
    // Blanks and the line feed around the secret are dropped. Inside it they are not: the row with
    // two lines has 32 hex digits in all, 16 and 16, and must still be refused.
    QTest::addRow("secret with blanks and line feed") << "secret"
                                                      << "  " + kSecretA + "\n"
                                                      << true << kSecretA << "";
    QTest::addRow("secret 31 digits") << "secret" << kSecretA.left(31) << false << ""
                                      << "";
    QTest::addRow("secret 33 digits") << "secret" << kSecretA + "0" << false << ""
                                      << "";
    QTest::addRow("secret not hex") << "secret" << kSecretA.left(31) + "g" << false << ""
                                    << "";
    QTest::addRow("secret two lines") << "secret" << kSecretA.left(16) + "\n" + kSecretA.mid(16) << false << ""
                                      << "";
}

void TestInstallers::parsers()
{
    QFETCH(QString, kind);
    QFETCH(QString, input);
    QFETCH(bool, found);
    QFETCH(QString, first);
    QFETCH(QString, second);
    QString a;
    QString b;
    bool ok = false;
    if (kind == QLatin1String("sftp")) {
        ok = SftpInstaller::parseAccount(input, a, b);
    } else if (kind == QLatin1String("socks5")) {
        ok = Socks5Installer::parseAccount(input.toUtf8(), a, b);
    } else if (kind == QLatin1String("tor")) {
        // onionHostName and validSecret have no separate success flag: an empty string is their
        // way of saying that the input was refused.
        a = TorInstaller::onionHostName(input);
        ok = !a.isEmpty();
    } else {
        // Reached for the "secret" rows, and for any kind not named above, so a new kind needs its
        // own branch before this one.
        a = MtProxyInstaller::validSecret(input.toUtf8());
        ok = !a.isEmpty();
    }
    QCOMPARE(ok, found);
    // After a refusal the contents of a and b are left open; callers may rely on them only when
    // the parser reported success.
    if (found) {
        QCOMPARE(a, first);
        QCOMPARE(b, second);
    }
}

void TestInstallers::torReadBack_data()
{
    QTest::addColumn<bool>("running");
    QTest::addColumn<QByteArray>("hostnameFile"); // empty: no file
    QTest::addColumn<ErrorCode>("result");
    QTest::addColumn<QString>("site");

    const QString v3 = QStringLiteral("abcdefghijklmnopqrstuvwxyz234567abcdefghijklmnopqrstuvwx.onion");
    QTest::addRow("host name with line feed") << true << (v3 + "\n").toUtf8() << ErrorCode::NoError << v3;
    // The file holds a lone line feed because an empty byte array in this column already means
    // that no file is written.
    QTest::addRow("empty file") << true << QByteArray("\n") << ErrorCode::ServerContainerMissingError << "old.onion";
    QTest::addRow("no file") << true << QByteArray() << ErrorCode::ServerContainerMissingError << "old.onion";
    QTest::addRow("unexpected text") << true << QByteArray("Tor is starting\n")
                                     << ErrorCode::ServerContainerMissingError << "old.onion";
    QTest::addRow("no container") << false << QByteArray() << ErrorCode::ServerContainerMissingError << "old.onion";
}

void TestInstallers::torReadBack()
{
    QFETCH(bool, running);
    QFETCH(QByteArray, hostnameFile);
    QFETCH(ErrorCode, result);
    QFETCH(QString, site);

    SshSession session;
    if (running) {
        startContainer(DockerContainer::TorWebSite);
        if (!hostnameFile.isEmpty())
            QVERIFY(writeFile(
                containerPath(DockerContainer::TorWebSite, QStringLiteral("/var/lib/tor/hidden_service/hostname")),
                hostnameFile));
    } else {
        // Rows before this one leave their container running, as nothing removes it between rows,
        // so the case without a container has to remove it.
        QCOMPARE(session.runScript(credentials, QStringLiteral("sudo docker rm -f tessaro-torwebsite")),
                 ErrorCode::NoError);
    }
    // The record starts with a site already known. The failing rows expect "old.onion" afterwards,
    // which shows that a failed read does not wipe or replace it.
    TorProtocolConfig old;
    old.site = QStringLiteral("old.onion");
    ContainerConfig config = withRecord(DockerContainer::TorWebSite, old);
    TorInstaller installer;
    QCOMPARE(installer.extractConfigFromContainer(DockerContainer::TorWebSite, credentials, &session, config), result);
    QCOMPARE(config.getTorProtocolConfig()->site, site);
}

void TestInstallers::sftpReadBack()
{
    // A full round trip: the generated account goes into the variables of the run script, ends up
    // in the container's command, and has to be read back from there.
    SftpInstaller installer;
    ContainerConfig generated = installer.generateConfig(DockerContainer::Sftp, 2222, TransportProto::Tcp);
    const QString password = generated.getSftpProtocolConfig()->password;

    // Started by the folder's own run script.
    SshSession session;
    QCOMPARE(session.runScript(credentials, QStringLiteral("sudo docker rm -f tessaro-sftp\n"
                                                           "sudo docker pull tessaro-sftp")),
             ErrorCode::NoError);
    // The container variables are made from the generated record, which is how the random password
    // gets into the script. A variable missing from the two lists would leave the account
    // incomplete and the read-back below would fail.
    const QString run = SshSession::replaceVars(
        containerScript(ContainerScriptType::RunContainer, DockerContainer::Sftp),
        genBaseVars(credentials, DockerContainer::Sftp) + genContainerVars(DockerContainer::Sftp, generated));
    QCOMPARE(session.runScript(credentials, run), ErrorCode::NoError);

    // Starts from the plain defaults, which lack the generated password, so a match can only come
    // from the container. The port is already 2222 here and must survive the read.
    ContainerConfig scanned = InstallerBase::defaultContainerConfig(DockerContainer::Sftp, 2222, TransportProto::Tcp);
    QCOMPARE(installer.extractConfigFromContainer(DockerContainer::Sftp, credentials, &session, scanned),
             ErrorCode::NoError);
    QCOMPARE(scanned.getSftpProtocolConfig()->userName, QStringLiteral("sftp_user"));
    QCOMPARE(scanned.getSftpProtocolConfig()->password, password);
    QCOMPARE(scanned.getSftpProtocolConfig()->port, QStringLiteral("2222"));

    // A container without the account in its command, and no container.
    startContainer(DockerContainer::Sftp);
    // Both failing cases use the same record in turn and must leave it equal to this copy. They
    // also share one error code, so a caller cannot tell a missing container from one without an
    // account.
    ContainerConfig unread = InstallerBase::defaultContainerConfig(DockerContainer::Sftp, 2222, TransportProto::Tcp);
    const ContainerConfig before = unread;
    QCOMPARE(installer.extractConfigFromContainer(DockerContainer::Sftp, credentials, &session, unread),
             ErrorCode::ServerContainerMissingError);
    QVERIFY(unread == before);
    QCOMPARE(session.runScript(credentials, QStringLiteral("sudo docker rm -f tessaro-sftp")), ErrorCode::NoError);
    QCOMPARE(installer.extractConfigFromContainer(DockerContainer::Sftp, credentials, &session, unread),
             ErrorCode::ServerContainerMissingError);
    QVERIFY(unread == before);
}

void TestInstallers::socks5ReadBack()
{
    startContainer(DockerContainer::Socks5Proxy);
    // The folder has to exist, and belong to the login user, before the configure script runs for
    // this container.
    QVERIFY(makeImageFolder(kit, ContainerProps::containerToString(DockerContainer::Socks5Proxy),
                            QStringLiteral("/usr/local/3proxy")));
    Socks5Installer installer;
    SshSession session;
    const ContainerConfig generated =
        installer.generateConfig(DockerContainer::Socks5Proxy, 38080, TransportProto::Tcp);
    const QString configure =
        SshSession::replaceVars(containerScript(ContainerScriptType::ConfigureContainer, DockerContainer::Socks5Proxy),
                                genBaseVars(credentials, DockerContainer::Socks5Proxy) +
                                    genContainerVars(DockerContainer::Socks5Proxy, generated),
                                ScriptTarget::Shell);
    // Takes both output streams of the script. It must stay empty, so a message printed by a
    // command fails the test even when the script as a whole reports success.
    QString out;
    QCOMPARE(session.runContainerScript(credentials, DockerContainer::Socks5Proxy, configure,
                                        SshSession::rawCollector(out), SshSession::rawCollector(out)),
             ErrorCode::NoError);
    QVERIFY2(out.isEmpty(), qPrintable(out));

    ContainerConfig scanned =
        InstallerBase::defaultContainerConfig(DockerContainer::Socks5Proxy, 38080, TransportProto::Tcp);
    QCOMPARE(installer.extractConfigFromContainer(DockerContainer::Socks5Proxy, credentials, &session, scanned),
             ErrorCode::NoError);
    // Compares the whole record rather than single fields, so the port and the account must both
    // match what was generated.
    QCOMPARE(scanned.protocolConfig.toJson(), generated.protocolConfig.toJson());

    // Without a "users" line, with no file, without a session or for another
    // kind: unchanged, and still no error.
    Socks5ProxyProtocolConfig kept = *generated.getSocks5ProxyProtocolConfig();
    // This name appears in no file the test writes, so a record changed by mistake cannot look the
    // same as the kept one.
    kept.userName = QStringLiteral("kept");
    const ContainerConfig before = withRecord(DockerContainer::Socks5Proxy, kept);
    const QString cfg =
        containerPath(DockerContainer::Socks5Proxy, QStringLiteral("/usr/local/3proxy/conf/3proxy.cfg"));
    // The first round overwrites the configuration with one that has no users line; the empty
    // array of the second round stands for removing the file. The order matters, since the removal
    // has to find a file. Unlike the SFTP and Tor read-backs, this one reports no error when it
    // finds nothing.
    for (const QByteArray &content : {QByteArray("timeouts 1 5\n\nauth none\n"), QByteArray()}) {
        if (content.isEmpty())
            QVERIFY(QFile::remove(cfg));
        else
            QVERIFY(writeFile(cfg, content));
        ContainerConfig config = before;
        QCOMPARE(installer.extractConfigFromContainer(DockerContainer::Socks5Proxy, credentials, &session, config),
                 ErrorCode::NoError);
        QVERIFY(config == before);
    }
    ContainerConfig config = before;
    QCOMPARE(installer.extractConfigFromContainer(DockerContainer::Socks5Proxy, credentials, nullptr, config),
             ErrorCode::NoError);
    QCOMPARE(installer.extractConfigFromContainer(DockerContainer::Sftp, credentials, &session, config),
             ErrorCode::NoError);
    QVERIFY(config == before);
}

void TestInstallers::mtProtoSnapshots_data()
{
    QTest::addColumn<DockerContainer>("container");
    QTest::addColumn<QByteArray>("snapshot"); // empty: no file
    QTest::addColumn<QByteArray>("secretFile");
    QTest::addColumn<QJsonObject>("changes"); // expected changes of the record's JSON

    // Both proxies have to follow the same rules, so each row is made for both. Their JSON keys
    // differ only in the prefix, and "port" has none.
    for (const DockerContainer container : {DockerContainer::MtProxy, DockerContainer::Telemt}) {
        const QString prefix =
            container == DockerContainer::MtProxy ? QStringLiteral("mtproxy_") : QStringLiteral("telemt_");
        const char *kind = container == DockerContainer::MtProxy ? "mtproxy" : "telemt";
        const QJsonObject partial{{prefix + "tls_domain", "changed.example"}};
        QTest::addRow("%s: partial snapshot", kind)
            << container << QJsonDocument(partial).toJson(QJsonDocument::Compact) << QByteArray() << partial;
        // The snapshot names kSecretB and the secret file kSecretA: the file wins, while the port
        // still comes from the snapshot. The blanks and line feed around the file's secret must
        // not reach the record.
        QTest::addRow("%s: snapshot and secret", kind)
            << container << QJsonDocument(QJsonObject{{"port", "1443"}, {prefix + "secret", kSecretB}}).toJson()
            << QByteArray("  " + kSecretA.toUtf8() + "\n")
            << QJsonObject{{"port", "1443"}, {prefix + "secret", kSecretA}};
        // Valid JSON, but not an object, so the port "1" inside it must not be taken. The secret
        // file is read all the same: a useless snapshot does not end the read-back.
        QTest::addRow("%s: array ignored, secret read", kind)
            << container << QByteArray("[{\"port\":\"1\"}]") << kSecretA.toUtf8()
            << QJsonObject{{prefix + "secret", kSecretA}};
        // The text breaks off after a complete port entry. Nothing may be taken from it, so the
        // record keeps its own port.
        QTest::addRow("%s: broken JSON ignored", kind)
            << container << QByteArray("{\"port\": \"1\",") << QByteArray() << QJsonObject{};
        QTest::addRow("%s: short secret ignored", kind)
            << container << QByteArray() << kSecretA.left(31).toUtf8() << QJsonObject{};
        QTest::addRow("%s: long secret ignored", kind)
            << container << QByteArray() << (kSecretA + "a").toUtf8() << QJsonObject{};
        QTest::addRow("%s: non-hex secret ignored", kind)
            << container << QByteArray() << (kSecretA.left(31) + "z").toUtf8() << QJsonObject{};
    }
}

void TestInstallers::mtProtoSnapshots()
{
    QFETCH(DockerContainer, container);
    QFETCH(QByteArray, snapshot);
    QFETCH(QByteArray, secretFile);
    QFETCH(QJsonObject, changes);

    const bool mtproxy = container == DockerContainer::MtProxy;
    // The data lies in a named volume, which outlives the container that startContainer replaces.
    const QString volume = ContainerProps::containerToString(container) + QStringLiteral("-data");
    startContainer(container, {QStringLiteral("-v"), volume + QStringLiteral(":/data")});
    const QString snapshotPath = mtproxy ? QStringLiteral("/data/tessaro-mtproxy-client.json")
                                         : QStringLiteral("/data/tessaro-telemt-client.json");
    // Files of the row before are still in the volume and would be read again, so both are
    // removed. The results are ignored because either file may be absent.
    QFile::remove(containerPath(container, snapshotPath));
    QFile::remove(containerPath(container, QStringLiteral("/data/secret")));
    if (!snapshot.isEmpty())
        QVERIFY(writeFile(containerPath(container, snapshotPath), snapshot));
    if (!secretFile.isEmpty())
        QVERIFY(writeFile(containerPath(container, QStringLiteral("/data/secret")), secretFile));

    SshSession session;
    ContainerConfig config = mtproxy ? withRecord(container, mtProxyRecord()) : withRecord(container, telemtRecord());
    // The expected record is the starting one with the row's changes on top; insert replaces a key
    // that is already there. In the row with snapshot and secret, MTProxy's port goes from 8443 to
    // 1443 and its secret from kSecretB to kSecretA, and every other key has to stay as it was.
    QJsonObject expected = config.protocolConfig.toJson();
    for (auto it = changes.constBegin(); it != changes.constEnd(); ++it)
        expected.insert(it.key(), it.value());

    const ErrorCode result =
        mtproxy ? MtProxyInstaller().extractConfigFromContainer(container, credentials, &session, config)
                : TelemtInstaller().extractConfigFromContainer(container, credentials, &session, config);
    QCOMPARE(result, ErrorCode::NoError);
    QCOMPARE(config.protocolConfig.toJson(), expected);
}

void TestInstallers::snapshotUploadAndNothingForOtherKinds()
{
    for (const DockerContainer container : {DockerContainer::MtProxy, DockerContainer::Telemt}) {
        const bool mtproxy = container == DockerContainer::MtProxy;
        const QString volume = ContainerProps::containerToString(container) + QStringLiteral("-data");
        startContainer(container, {QStringLiteral("-v"), volume + QStringLiteral(":/data")});
        const QString path = containerPath(container, mtproxy ? QStringLiteral("/data/tessaro-mtproxy-client.json")
                                                              : QStringLiteral("/data/tessaro-telemt-client.json"));
        // A valid secret left in the volume by another test would override the one in the
        // snapshot, and the record read back below would no longer equal the uploaded one.
        QFile::remove(containerPath(container, QStringLiteral("/data/secret")));
        const ContainerConfig uploaded =
            mtproxy ? withRecord(container, mtProxyRecord()) : withRecord(container, telemtRecord());
        SshSession session;
        if (mtproxy)
            MtProxyInstaller::uploadClientSettingsSnapshot(session, credentials, container, uploaded);
        else
            TelemtInstaller::uploadClientSettingsSnapshot(session, credentials, container, uploaded);
        // The file must hold exactly the compact JSON of the record, byte for byte. The upload
        // returns no result that is looked at here, so the file is what proves it.
        const QByteArray written = readFile(path);
        QCOMPARE(written, QJsonDocument(uploaded.protocolConfig.toJson()).toJson(QJsonDocument::Compact));

        // Another installation recovers every setting from the snapshot.
        ContainerConfig scanned = InstallerBase::defaultContainerConfig(container, 443, TransportProto::Tcp);
        if (mtproxy)
            MtProxyInstaller().extractConfigFromContainer(container, credentials, &session, scanned);
        else
            TelemtInstaller().extractConfigFromContainer(container, credentials, &session, scanned);
        QVERIFY(scanned == uploaded);

        // Wrong kind, no session or another record: nothing is read.
        kit.clearJournal();
        // The kind is right but the record belongs to SFTP, so there is nowhere to put the proxy's
        // settings. The calls below cover the other two cases: the other proxy's kind, and no
        // session.
        ContainerConfig other = withRecord(container, SftpProtocolConfig{});
        const ContainerConfig otherBefore = other;
        if (mtproxy) {
            QCOMPARE(MtProxyInstaller().extractConfigFromContainer(container, credentials, &session, other),
                     ErrorCode::NoError);
            QCOMPARE(
                MtProxyInstaller().extractConfigFromContainer(DockerContainer::Telemt, credentials, &session, scanned),
                ErrorCode::NoError);
            QCOMPARE(MtProxyInstaller().extractConfigFromContainer(container, credentials, nullptr, scanned),
                     ErrorCode::NoError);
        } else {
            QCOMPARE(TelemtInstaller().extractConfigFromContainer(container, credentials, &session, other),
                     ErrorCode::NoError);
            QCOMPARE(
                TelemtInstaller().extractConfigFromContainer(DockerContainer::MtProxy, credentials, &session, scanned),
                ErrorCode::NoError);
        }
        QVERIFY(other == otherBefore);
        QVERIFY(scanned == uploaded);
        // The journal was cleared after the upload and the scan, both of which used the server.
        // Empty now, it shows that the refused calls returned before running docker.
        QVERIFY(kit.journalCalls(QStringLiteral("docker")).isEmpty());
    }

    // A failed upload is only logged.
    SshSession session;
    QCOMPARE(session.runScript(credentials, QStringLiteral("sudo docker rm -f tessaro-mtproxy")), ErrorCode::NoError);
    // With its container removed, the upload has no place to write. There is no result to compare;
    // the test passes when the call simply returns.
    MtProxyInstaller::uploadClientSettingsSnapshot(session, credentials, DockerContainer::MtProxy,
                                                   withRecord(DockerContainer::MtProxy, mtProxyRecord()));
}

void TestInstallers::diagnosticsOutputParsing_data()
{
    QTest::addColumn<QString>("output");
    QTest::addColumn<bool>("port");
    QTest::addColumn<bool>("upstream");
    QTest::addColumn<int>("clients");
    QTest::addColumn<QString>("refresh");

    QTest::addRow("all good") << "PORT_OK=yes\nTG_OK=yes\nCLIENTS=3\nCONF_TIME=2026-12-01 10:20:30\nSTATS=\n"
                              << true << true << 3 << "2026-12-01 10:20:30";
    QTest::addRow("all bad") << "PORT_OK=no\nTG_OK=no\nCLIENTS=0\nCONF_TIME=unknown\nSTATS=\n"
                             << false << false << 0 << "unknown";
    // A count that cannot be read becomes 0, while a missing CLIENTS line leaves the initial -1,
    // as the next row shows. The two must stay distinct: -1 means that nothing was reported.
    QTest::addRow("count not a number") << "CLIENTS=many\n" << false << false << 0 << "";
    QTest::addRow("nothing printed") << "" << false << false << -1 << "";
    QTest::addRow("blank lines and case") << "\n\nport_ok=yes\nPORT_OK= yes \n\n" << true << false << -1 << "";
}

void TestInstallers::diagnosticsOutputParsing()
{
    QFETCH(QString, output);
    QFETCH(bool, port);
    QFETCH(bool, upstream);
    QFETCH(int, clients);
    QFETCH(QString, refresh);
    // A new object for each row, since values the output does not mention keep what they had:
    // false, -1 and empty text.
    MtProxyContainerDiagnostics diagnostics;
    MtProxyInstaller::parseDiagnostics(output, diagnostics);
    QCOMPARE(diagnostics.portReachable, port);
    QCOMPARE(diagnostics.upstreamReachable, upstream);
    QCOMPARE(diagnostics.clientsConnected, clients);
    QCOMPARE(diagnostics.lastConfigRefresh, refresh);
    QCOMPARE(diagnostics.statsEndpoint, QString());
}

void TestInstallers::diagnosticsOnServer()
{
    // A real listener gives the test a free port and makes the port check succeed. It has to stay
    // open until the first query is done.
    QTcpServer listening;
    QVERIFY(listening.listen(QHostAddress::LocalHost));
    const int port = listening.serverPort();
    const QString p = QString::number(port);
    // One connection as conntrack lists it: first the client's direction, with the proxy's port as
    // destination, then the reply, with the addresses and ports swapped. The last argument sets
    // another destination port; left out, it is the listener's.
    const auto entry = [&p](const QString &state, const QString &source, const QString &dport = {}) {
        const QString d = dport.isEmpty() ? p : dport;
        return QStringLiteral("tcp      6 431999 %1 src=%2 dst=10.0.0.1 sport=51000 dport=%3 src=10.0.0.1 dst=%2 "
                              "sport=%3 dport=51000 [ASSURED] mark=0 use=1\n")
            .arg(state, source, d);
    };
    // Nine entries that must count as three clients. The repeated address counts once, the
    // addresses in 192.168, 10 and 172.20 are private, one connection is in TIME_WAIT, and the
    // last one goes to port 1 instead of the proxy's.
    const QString table = entry("ESTABLISHED", "203.0.113.5") + entry("ESTABLISHED", "203.0.113.5") +
                          entry("ESTABLISHED", "198.51.100.7") + entry("ESTABLISHED", "192.168.1.10") +
                          entry("ESTABLISHED", "10.1.2.3") + entry("ESTABLISHED", "172.20.0.9") +
                          entry("ESTABLISHED", "172.32.0.9") + entry("TIME_WAIT", "198.51.100.99") +
                          entry("ESTABLISHED", "198.51.100.42", "1");
    QVERIFY(kit.writeStateFile(QStringLiteral("conntrack.txt"), table.toUtf8()));

    const QString volume = QStringLiteral("tessaro-mtproxy-data");
    startContainer(DockerContainer::MtProxy, {QStringLiteral("-v"), volume + QStringLiteral(":/data")});
    // Written just now, so the refresh time asked for below has to come back as a date and not as
    // "unknown".
    QVERIFY(writeFile(containerPath(DockerContainer::MtProxy, QStringLiteral("/data/proxy-multi.conf")), "proxy"));
    kit.setScenario(QStringLiteral("curl-stdout"), QString());

    SshSession session;
    MtProxyContainerDiagnostics diagnostics;
    QCOMPARE(MtProxyInstaller::queryDiagnostics(session, credentials, DockerContainer::MtProxy, port, diagnostics),
             ErrorCode::NoError);
    QVERIFY(diagnostics.portReachable);
    QVERIFY(diagnostics.upstreamReachable);
    // 203.0.113.5, 198.51.100.7 and 172.32.0.9 (outside 172.16/12).
    QCOMPARE(diagnostics.clientsConnected, 3);
    // Only the form is checked, for example 2026-12-01 10:20:30, because the time itself changes
    // with every run.
    QVERIFY2(QRegularExpression(QStringLiteral("^\\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d:\\d\\d$"))
                 .match(diagnostics.lastConfigRefresh)
                 .hasMatch(),
             qPrintable(diagnostics.lastConfigRefresh));
    QCOMPARE(diagnostics.statsEndpoint, QString());
    // value(0) gives an empty entry when curl was never called, so the check fails in the normal
    // way instead of reading past the end of the list.
    QVERIFY(kit.journalCalls(QStringLiteral("curl"))
                .value(0)
                .contains(QStringLiteral("https://core.telegram.org/getProxySecret")));

    // No conntrack, no upstream, no listener, no container: the defaults of
    // the script, not the unknown -1.
    listening.close();
    // Drops the curl scenario set above, so the upstream check has no prepared answer and must
    // fail.
    kit.clearScenarios();
    QVERIFY(kit.removeTool(QStringLiteral("conntrack")));
    // The second query goes to the Telemt container, which must be absent; queryDiagnostics serves
    // both proxies, though it belongs to MtProxyInstaller.
    QCOMPARE(session.runScript(credentials, QStringLiteral("sudo docker rm -f tessaro-telemt")), ErrorCode::NoError);
    QCOMPARE(MtProxyInstaller::queryDiagnostics(session, credentials, DockerContainer::Telemt, port, diagnostics),
             ErrorCode::NoError);
    // Put back straight after the query, ahead of the value checks, because a failing check leaves
    // the function at once.
    QVERIFY(kit.restoreTool(QStringLiteral("conntrack")));
    // The same object still held true, true and 3 from the first query, so these checks also show
    // that a query replaces old values.
    QVERIFY(!diagnostics.portReachable);
    QVERIFY(!diagnostics.upstreamReachable);
    QCOMPARE(diagnostics.clientsConnected, 0);
    QCOMPARE(diagnostics.lastConfigRefresh, QStringLiteral("unknown"));

    // Another kind is refused; an SSH failure leaves the initial values.
    QCOMPARE(MtProxyInstaller::queryDiagnostics(session, credentials, DockerContainer::Sftp, port, diagnostics),
             ErrorCode::InternalError);
    // The query before left a count of 0 and "unknown" in the object; a refused call must reset
    // it, so the count is back at -1 and the texts are empty.
    QVERIFY(diagnostics == MtProxyContainerDiagnostics{});
    ServerCredentials wrong = credentials;
    // No SSH server is expected on port 1, so the login cannot even start. The test asks for any
    // error rather than a certain code, and uses a session of its own for the failing connection.
    wrong.port = 1;
    SshSession failing;
    QVERIFY(MtProxyInstaller::queryDiagnostics(failing, wrong, DockerContainer::MtProxy, port, diagnostics) !=
            ErrorCode::NoError);
    QVERIFY(diagnostics == MtProxyContainerDiagnostics{});
}

// Runs the tests with a QCoreApplication, which gives the SSH and socket code an event loop
// without needing a display. The moc file is included below because a class with Q_OBJECT is
// defined in this source file and not in a header.
QTEST_GUILESS_MAIN(TestInstallers)
#include "tst_installers.moc"
