// OpenVPN clients issued for real: the OpenVPN container is installed on the
// sshd kit's stand-in docker with the shipped scripts (easy-rsa makes the CA,
// the server certificate and the TLS key); the configurator sends its
// request through the real SSH session and the container's easy-rsa signs
// it. The issued certificate must verify against the server's CA, carry the
// client id as common name and match the key, and the exported profile must
// be accepted by Debian's openvpn. Also: the line edits of the apply
// operations, the server.conf reader, and the error paths.

#include "server/configurators/ikev2configurator.h"
#include "server/configurators/openvpnconfigurator.h"
#include "server/installers/openvpninstaller.h"
#include "server/scripts/serverscripts.h"
#include "server/ssh/sshsession.h"
#include "tests/support/childprocess.h"
#include "tests/support/sshserverkit.h"
#include "tests/support/testenv.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QProcess>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QTest>
#include <QTextStream>

using namespace tessaro;
using tessaro::test::SshServerKit;

Q_DECLARE_METATYPE(tessaro::ConnectionSettings)
Q_DECLARE_METATYPE(tessaro::ContainerConfig)
Q_DECLARE_METATYPE(tessaro::DnsSettings)

using tessaro::test::readFile;

namespace {

const QString kContainer = QStringLiteral("tessaro-openvpn");

struct Run
{
    int exitCode = -1;
    QString out;
    QString err;
};

// The shared runner, with the outputs as text.
Run run(const QString &program, const QStringList &args, const QByteArray &input = {}, int timeoutMs = 60000)
{
    const tessaro::test::ProgramRun result = tessaro::test::runProgram(program, args, input, timeoutMs);
    return {result.exitCode, QString::fromUtf8(result.out), QString::fromUtf8(result.err)};
}

QString writeScratch(const QString &name, const QString &text)
{
    const QString path = tessaro::test::scratchDir() + u'/' + name;
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return {};
    file.write(text.toUtf8());
    file.setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    return path;
}

// Replaces the content of a file the container has, keeping its owner and mode.
bool overwrite(const QString &path, const QByteArray &content)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(content) == content.size();
}

// The text between "<tag>" and "</tag>"; null when the block is missing.
QString inlineBlock(const QString &profile, const QString &tag)
{
    const QString open = u'<' + tag + u'>';
    const QString close = QStringLiteral("</") + tag + u'>';
    const qsizetype start = profile.indexOf(open);
    const qsizetype end = profile.indexOf(close);
    if (start < 0 || end < start)
        return {};
    return profile.mid(start + open.size(), end - start - open.size());
}

ContainerConfig openVpnContainerConfig(bool tlsAuth)
{
    OpenVpnProtocolConfig record;
    record.serverConfig.port = QStringLiteral("1194");
    record.serverConfig.transportProto = QStringLiteral("udp");
    record.serverConfig.subnetAddress = QStringLiteral("10.8.0.0");
    record.serverConfig.tlsAuth = tlsAuth;
    ContainerConfig config;
    config.container = DockerContainer::OpenVpn;
    config.protocolConfig = record;
    return config;
}

ProtocolConfig profileRecord(const QString &text)
{
    OpenVpnProtocolConfig record;
    record.clientConfig = OpenVpnClientConfig{text, QStringLiteral("id"), false};
    return record;
}

ConnectionSettings connection(const QString &primary, const QString &secondary, bool api, bool split,
                              route_mode_ns::RouteMode mode)
{
    ConnectionSettings settings;
    settings.primaryDns = primary;
    settings.secondaryDns = secondary;
    settings.isApiConfig = api;
    settings.isSitesSplitTunnelingEnabled = split;
    settings.routeMode = mode;
    return settings;
}

// The part of the shipped template that the apply operations edit.
const QString kProfile = QStringLiteral("client\n"
                                        "redirect-gateway def1 bypass-dhcp\n"
                                        "\n"
                                        "dhcp-option DNS $PRIMARY_DNS\n"
                                        "dhcp-option DNS $SECONDARY_DNS\n"
                                        "block-outside-dns\n"
                                        "\n"
                                        "remote vpn.example.org 1194\n");

// The Windows-only DNS blocking as the config handed to openvpn here has it:
// only the Windows openvpn knows the directive.
#ifdef Q_OS_WIN
const QString kLocalDnsBlocking = QStringLiteral("block-outside-dns\n");
#else
const QString kLocalDnsBlocking;
#endif

QString profileWith(const QString &primary, const QString &secondaryLine, bool redirect = true)
{
    // A removed directive goes with its whole line.
    return QStringLiteral("client\n%1\ndhcp-option DNS %2\n%3%4\nremote vpn.example.org 1194\n")
        .arg(redirect ? QStringLiteral("redirect-gateway def1 bypass-dhcp\n") : QString(), primary,
             secondaryLine.isEmpty() ? QString() : secondaryLine + QLatin1Char('\n'), kLocalDnsBlocking);
}

const QString kFullTunnel = QStringLiteral("\nredirect-gateway def1 ipv6 bypass-dhcp\nblock-ipv6\n");

} // namespace

class TestOpenVpnConfigurator : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();

    void factoryMakesTheseConfigurators();
    void issuedClientVerifiesAgainstServerCa_data();
    void issuedClientVerifiesAgainstServerCa();
    void twoClientsDiffer();
    void applyLocalSettings_data();
    void applyLocalSettings();
    void applyExportSettings_data();
    void applyExportSettings();
    void recordsWithoutClientPassUnchanged();
    void serverConfReader_data();
    void serverConfReader();
    void installerReadsInstalledServer();
    void missingServerFileFailsTheIssue_data();
    void missingServerFileFailsTheIssue();
    void caFileVariants_data();
    void caFileVariants();
    void failedSigningSaysSo();
    void requestThatCannotBeMadeGives800();
    // Last: removes the container.
    void missingContainerGives202();

private:
    ErrorCode installOpenVpn();
    ProtocolConfig issue(const ContainerConfig &config, ErrorCode &errorCode);
    QString containerPath(const QString &path) const { return kit.containerPath(kContainer, path); }

    SshServerKit kit;
    ServerCredentials credentials;
    bool installed = false;
};

ErrorCode TestOpenVpnConfigurator::installOpenVpn()
{
    const DockerContainer container = DockerContainer::OpenVpn;
    const ContainerConfig config = openVpnContainerConfig(true);
    const ScriptVars base = genBaseVars(credentials, container);
    SshSession session;
    ErrorCode code = session.runScript(
        credentials, SshSession::replaceVars(hostScript(HostScriptType::PrepareHost), base));
    if (code != ErrorCode::NoError)
        return code;
    code = session.uploadFileToHost(credentials, containerScript(ContainerScriptType::Dockerfile, container).toUtf8(),
                                    QStringLiteral("/opt/tessaro/%1/Dockerfile").arg(kContainer));
    if (code != ErrorCode::NoError)
        return code;
    code = session.runScript(credentials, SshSession::replaceVars(hostScript(HostScriptType::BuildContainer), base));
    if (code != ErrorCode::NoError)
        return code;
    const ScriptVars vars = base + genContainerVars(container, config);
    code = session.runScript(credentials,
                             SshSession::replaceVars(containerScript(ContainerScriptType::RunContainer, container), vars));
    if (code != ErrorCode::NoError)
        return code;
    return session.runContainerScript(
        credentials, container,
        SshSession::replaceVars(containerScript(ContainerScriptType::ConfigureContainer, container), vars,
                                ScriptTarget::Shell));
}

ProtocolConfig TestOpenVpnConfigurator::issue(const ContainerConfig &config, ErrorCode &errorCode)
{
    SshSession session;
    const auto configurator = ConfiguratorBase::createConfigurator(Proto::OpenVpn, &session);
    errorCode = ErrorCode::NoError;
    return configurator->createConfig(credentials, DockerContainer::OpenVpn, config,
                                      DnsSettings{QStringLiteral("1.1.1.1"), QStringLiteral("1.0.0.1")}, errorCode);
}

void TestOpenVpnConfigurator::initTestCase()
{
    QVERIFY2(kit.start(), qPrintable(kit.errorString()));
    const auto key = kit.makeKeyPair(SshServerKit::KeyType::Ed25519, SshServerKit::KeyFormat::OpenSsh);
    credentials = kit.keyCredentials(key.privateKey);
    QCOMPARE(installOpenVpn(), ErrorCode::NoError);
    // The shipped scripts made the CA, the TLS key and the server config.
    for (const char *file : {"pki/ca.crt", "ta.key", "server.conf"})
        QVERIFY2(!readFile(containerPath(QStringLiteral("/opt/tessaro/openvpn/") + QLatin1String(file))).isEmpty(),
                 file);
    installed = true;
}

void TestOpenVpnConfigurator::cleanupTestCase()
{
    kit.stop();
}

void TestOpenVpnConfigurator::factoryMakesTheseConfigurators()
{
    SshSession session;
    const auto openVpn = ConfiguratorBase::createConfigurator(Proto::OpenVpn, &session);
    QVERIFY(qobject_cast<OpenVpnConfigurator *>(openVpn.get()));
    QVERIFY(!openVpn->parent());
    const auto ikev2 = ConfiguratorBase::createConfigurator(Proto::Ikev2, nullptr);
    QVERIFY(qobject_cast<Ikev2Configurator *>(ikev2.get()));

    // Made for adapting stored configs only, they refuse to issue.
    for (Proto proto : {Proto::OpenVpn, Proto::Ikev2}) {
        const auto adaptOnly = ConfiguratorBase::createConfigurator(proto, nullptr);
        ErrorCode errorCode = ErrorCode::NoError;
        const ProtocolConfig issued = adaptOnly->createConfig(credentials, DockerContainer::OpenVpn,
                                                              openVpnContainerConfig(true), {}, errorCode);
        QCOMPARE(errorCode, ErrorCode::InternalError);
        QVERIFY(!clientConfigText(issued).contains(QStringLiteral("PRIVATE KEY")));
        QVERIFY(issued == (proto == Proto::OpenVpn ? ProtocolConfig(OpenVpnProtocolConfig{})
                                                   : ProtocolConfig(Ikev2ProtocolConfig{})));
    }
}

void TestOpenVpnConfigurator::issuedClientVerifiesAgainstServerCa_data()
{
    QTest::addColumn<bool>("tlsAuth");
    QTest::newRow("tls-auth on") << true;
    QTest::newRow("tls-auth off") << false;
}

void TestOpenVpnConfigurator::issuedClientVerifiesAgainstServerCa()
{
    QFETCH(bool, tlsAuth);
    QVERIFY(installed);
    const ContainerConfig stored = openVpnContainerConfig(tlsAuth);
    ErrorCode errorCode = ErrorCode::NoError;
    const ProtocolConfig issued = issue(stored, errorCode);
    QCOMPARE(errorCode, ErrorCode::NoError);

    const auto *record = std::get_if<OpenVpnProtocolConfig>(&issued.variant());
    QVERIFY(record);
    QVERIFY(record->serverConfig == stored.getOpenVpnProtocolConfig()->serverConfig);
    QVERIFY(record->clientConfig);
    const QString clientId = record->clientConfig->clientId;
    QVERIFY2(QRegularExpression(QStringLiteral("^[A-Za-z0-9]{32}$")).match(clientId).hasMatch(), qPrintable(clientId));
    QCOMPARE(record->clientConfig->blockOutsideDns, false);

    const QString profile = record->clientConfig->config;
    // The DNS lines are filled only when the profile is applied.
    QVERIFY(profile.contains(QStringLiteral("dhcp-option DNS $PRIMARY_DNS\n")));
    QVERIFY(profile.contains(QStringLiteral("dhcp-option DNS $SECONDARY_DNS\n")));
    QVERIFY(profile.contains(QStringLiteral("remote 127.0.0.1 1194\n")));
    QVERIFY(!profile.contains(QStringLiteral("$OPENVPN")));

    // The certificate chain, checked by OpenSSL's own tools.
    const QString caPath = writeScratch(QStringLiteral("ca.crt"), inlineBlock(profile, QStringLiteral("ca")));
    const QString certPath = writeScratch(QStringLiteral("client.crt"), inlineBlock(profile, QStringLiteral("cert")));
    const QString keyText = inlineBlock(profile, QStringLiteral("key"));
    const QString keyPath = writeScratch(QStringLiteral("client.key"), keyText);
    QCOMPARE(readFile(caPath), '\n' + readFile(containerPath(QStringLiteral("/opt/tessaro/openvpn/pki/ca.crt"))) + '\n');
    const Run verify = run(QStringLiteral("openssl"), {"verify", "-CAfile", caPath, "-purpose", "sslclient", certPath});
    QVERIFY2(verify.exitCode == 0 && verify.out.contains(QStringLiteral(": OK")), qPrintable(verify.out + verify.err));
    const Run subject = run(QStringLiteral("openssl"), {"x509", "-in", certPath, "-noout", "-subject", "-nameopt", "RFC2253"});
    QCOMPARE(subject.out.trimmed(), QStringLiteral("subject=CN=") + clientId);

    // The key: PKCS#8, unencrypted, and the one the certificate was made for.
    QVERIFY(keyText.trimmed().startsWith(QStringLiteral("-----BEGIN PRIVATE KEY-----")));
    const Run keyInfo = run(QStringLiteral("openssl"), {"pkey", "-in", keyPath, "-noout", "-text"});
    QVERIFY2(keyInfo.exitCode == 0 && keyInfo.out.contains(QStringLiteral("(2048 bit")) &&
                 keyInfo.out.contains(QStringLiteral("65537")),
             qPrintable(keyInfo.err));
    const Run certKey = run(QStringLiteral("openssl"), {"x509", "-in", certPath, "-noout", "-pubkey"});
    const Run ownKey = run(QStringLiteral("openssl"), {"pkey", "-in", keyPath, "-pubout"});
    QVERIFY(!certKey.out.isEmpty());
    QCOMPARE(certKey.out, ownKey.out);

    // Only the request went to the server: its subject, its signature, and
    // no private key of the client anywhere in the container.
    const QString requestPath = containerPath(QStringLiteral("/opt/tessaro/openvpn/clients/%1.req").arg(clientId));
    const Run request = run(QStringLiteral("openssl"),
                            {"req", "-in", requestPath, "-noout", "-verify", "-subject", "-nameopt", "RFC2253"});
    QVERIFY2(request.exitCode == 0, qPrintable(request.err));
    QVERIFY2(request.out.contains(QStringLiteral("subject=CN=") + clientId + u'\n'), qPrintable(request.out));
    qInfo().noquote() << "request" << request.out.trimmed();
    QVERIFY(!readFile(requestPath).contains("PRIVATE KEY"));
    QVERIFY(!QFile::exists(containerPath(QStringLiteral("/opt/tessaro/openvpn/pki/private/%1.key").arg(clientId))));

    const QString taBlock = inlineBlock(profile, QStringLiteral("tls-auth"));
    if (tlsAuth) {
        QVERIFY(taBlock.contains(QStringLiteral("-----BEGIN OpenVPN Static key V1-----")));
        for (const QString &line : taBlock.split(u'\n'))
            QVERIFY2(!line.trimmed().startsWith(u'#'), qPrintable(line));
        // The key itself as the server has it.
        const QString serverKey = QString::fromUtf8(readFile(containerPath(QStringLiteral("/opt/tessaro/openvpn/ta.key"))));
        QVERIFY(serverKey.contains(u'#'));
        QCOMPARE(taBlock, u'\n' + OpenVpnConfigurator::removeCommentLines(serverKey) + u'\n');
    } else {
        QVERIFY(!profile.contains(QStringLiteral("<tls-auth>")));
        QVERIFY(!profile.contains(QStringLiteral("</tls-auth>")));
        QVERIFY(!profile.contains(QStringLiteral("OpenVPN Static key")));
    }

    // Debian's openvpn takes the exported profile: it gets past parsing the
    // options and loading the certificates and key, and tries the remote
    // (there is no network in its sandbox; it gives up after one try).
    OpenVpnConfigurator configurator(nullptr);
    const ProtocolConfig exported =
        configurator.applyExportSettings(DnsSettings{QStringLiteral("1.1.1.1"), QStringLiteral("1.0.0.1")}, issued);
    const QString exportedPath = writeScratch(QStringLiteral("client.ovpn"), clientConfigText(exported));
    const Run openvpn = run(QStringLiteral("unshare"),
                            {"--net", "--map-root-user", "openvpn", "--config", exportedPath, "--verb", "1",
                             "--connect-retry-max", "1", "--connect-retry", "1", "1"},
                            {}, 60000);
    if (openvpn.err.contains(QStringLiteral("unshare failed")))
        QSKIP(qPrintable(QStringLiteral("no network namespace for openvpn: ") + openvpn.err));
    QVERIFY2(!openvpn.out.contains(QStringLiteral("Options error")), qPrintable(openvpn.out));
    QVERIFY2(!openvpn.out.contains(QStringLiteral("Cannot load")), qPrintable(openvpn.out));
    QVERIFY2(openvpn.out.contains(QStringLiteral("link remote: [AF_INET]127.0.0.1:1194")), qPrintable(openvpn.out));
}

void TestOpenVpnConfigurator::twoClientsDiffer()
{
    QVERIFY(installed);
    ErrorCode first = ErrorCode::NoError;
    ErrorCode second = ErrorCode::NoError;
    const ProtocolConfig a = issue(openVpnContainerConfig(true), first);
    const ProtocolConfig b = issue(openVpnContainerConfig(true), second);
    QCOMPARE(first, ErrorCode::NoError);
    QCOMPARE(second, ErrorCode::NoError);
    const auto &clientA = *std::get<OpenVpnProtocolConfig>(a.variant()).clientConfig;
    const auto &clientB = *std::get<OpenVpnProtocolConfig>(b.variant()).clientConfig;
    QVERIFY(clientA.clientId != clientB.clientId);
    QVERIFY(inlineBlock(clientA.config, QStringLiteral("cert")) != inlineBlock(clientB.config, QStringLiteral("cert")));
    QVERIFY(inlineBlock(clientA.config, QStringLiteral("key")) != inlineBlock(clientB.config, QStringLiteral("key")));
    QCOMPARE(inlineBlock(clientA.config, QStringLiteral("ca")), inlineBlock(clientB.config, QStringLiteral("ca")));
}

void TestOpenVpnConfigurator::applyLocalSettings_data()
{
    using namespace route_mode_ns;
    QTest::addColumn<ConnectionSettings>("settings");
    QTest::addColumn<QString>("expected");

    const QString one = QStringLiteral("1.1.1.1");
    const QString two = QStringLiteral("1.0.0.1");
    const QString privateDns = QStringLiteral("172.29.172.254");
    const QString filled = profileWith(one, QStringLiteral("dhcp-option DNS 1.0.0.1"), false);

    QTest::newRow("gateway config: DNS only")
        << connection(one, two, true, false, VpnAllSites) << profileWith(one, QStringLiteral("dhcp-option DNS 1.0.0.1"));
    QTest::newRow("split tunnelling off") << connection(one, two, false, false, VpnAllSites) << filled + kFullTunnel;
    QTest::newRow("split off ignores the mode")
        << connection(one, two, false, false, VpnAllExceptSites) << filled + kFullTunnel;
    QTest::newRow("all except sites")
        << connection(one, two, false, true, VpnAllExceptSites)
        << filled + QStringLiteral("\nredirect-gateway ipv6 !ipv4 bypass-dhcp\nblock-ipv6\n");
    QTest::newRow("only listed sites") << connection(one, two, false, true, VpnOnlyForwardSites) << filled;
    QTest::newRow("split on, all sites") << connection(one, two, false, true, VpnAllSites) << filled;
    QTest::newRow("private resolver drops the secondary")
        << connection(privateDns, one, false, false, VpnAllSites) << profileWith(privateDns, QString(), false) + kFullTunnel;
    QTest::newRow("secondary that is a prefix of the primary")
        << connection(privateDns, QStringLiteral("172.29.172.25"), false, false, VpnAllSites)
        << profileWith(privateDns, QString(), false) + kFullTunnel;
    QTest::newRow("dots of the secondary are no wildcards")
        << connection(privateDns, QStringLiteral("172.29.172.2.4"), false, false, VpnAllSites)
        << profileWith(privateDns, QString(), false) + kFullTunnel;
    QTest::newRow("private resolver without secondary")
        << connection(privateDns, QString(), false, false, VpnAllSites)
        << profileWith(privateDns, QStringLiteral("dhcp-option DNS "), false) + kFullTunnel;
    QTest::newRow("gateway config keeps the secondary")
        << connection(privateDns, one, true, false, VpnAllSites)
        << profileWith(privateDns, QStringLiteral("dhcp-option DNS 1.1.1.1"));
}

void TestOpenVpnConfigurator::applyLocalSettings()
{
    QFETCH(ConnectionSettings, settings);
    QFETCH(QString, expected);
    OpenVpnConfigurator configurator(nullptr);
    const ProtocolConfig adapted = configurator.applyLocalSettings(settings, profileRecord(kProfile));
    QCOMPARE(clientConfigText(adapted), expected);
    // Only the text changes; the Windows DNS blocking stays for local use
    // on Windows alone (openvpn elsewhere refuses a config that has it).
    QCOMPARE(std::get<OpenVpnProtocolConfig>(adapted.variant()).clientConfig->clientId, QStringLiteral("id"));
#ifdef Q_OS_WIN
    QVERIFY(expected.contains(QStringLiteral("block-outside-dns")));
#else
    QVERIFY(!expected.contains(QStringLiteral("block-outside-dns")));
#endif
    // The stored record itself keeps it.
    QVERIFY(kProfile.contains(QStringLiteral("block-outside-dns")));
}

void TestOpenVpnConfigurator::applyExportSettings_data()
{
    QTest::addColumn<DnsSettings>("dns");
    QTest::addColumn<QString>("expected");
    const QString tail = QStringLiteral("\nremote vpn.example.org 1194\n") + kFullTunnel;
    QTest::newRow("public resolvers") << DnsSettings{QStringLiteral("1.1.1.1"), QStringLiteral("1.0.0.1")}
                                      << QStringLiteral(
                                             "client\n\ndhcp-option DNS 1.1.1.1\ndhcp-option DNS 1.0.0.1\n") +
                                             tail;
    QTest::newRow("private resolver") << DnsSettings{QStringLiteral("172.29.172.254"), QStringLiteral("1.1.1.1")}
                                      << QStringLiteral("client\n\ndhcp-option DNS 172.29.172.254\n") + tail;
}

void TestOpenVpnConfigurator::applyExportSettings()
{
    QFETCH(DnsSettings, dns);
    QFETCH(QString, expected);
    OpenVpnConfigurator configurator(nullptr);
    const ProtocolConfig adapted = configurator.applyExportSettings(dns, profileRecord(kProfile));
    QCOMPARE(clientConfigText(adapted), expected);
    QVERIFY(!expected.contains(QStringLiteral("block-outside-dns")));
}

void TestOpenVpnConfigurator::recordsWithoutClientPassUnchanged()
{
    OpenVpnConfigurator configurator(nullptr);
    OpenVpnProtocolConfig record;
    record.serverConfig.port = QStringLiteral("1194");
    const ProtocolConfig empty = record;
    const ConnectionSettings settings = connection(QStringLiteral("1.1.1.1"), QStringLiteral("1.0.0.1"), false, false,
                                                   route_mode_ns::VpnAllSites);
    QVERIFY(configurator.applyLocalSettings(settings, empty) == empty);
    QVERIFY(configurator.applyExportSettings(settings.dns(), empty) == empty);
}

void TestOpenVpnConfigurator::serverConfReader_data()
{
    QTest::addColumn<QString>("serverConf");
    QTest::addColumn<ContainerConfig>("expected");

    auto expect = [](const QString &subnet, const QString &cipher, const QString &hash, bool tlsAuth, bool ncp) {
        ContainerConfig config = openVpnContainerConfig(true);
        auto &server = config.getOpenVpnProtocolConfig()->serverConfig;
        server.subnetAddress = subnet;
        server.cipher = cipher;
        server.hash = hash;
        server.tlsAuth = tlsAuth;
        server.ncpDisable = ncp;
        return config;
    };

    QTest::newRow("other subnet, cipher and hash")
        << QStringLiteral("port 1194\nserver 10.9.0.0 255.255.255.0\ncipher AES-128-GCM\nauth SHA256\npersist-key\n")
        << expect("10.9.0.0", "AES-128-GCM", "SHA256", false, false);
    QTest::newRow("flags from commented lines, cipher not")
        << QStringLiteral("server 10.8.0.0 255.255.255.0\n# cipher BF-CBC\ncipher AES-256-GCM\n#tls-auth ta.key 0\n"
                          "  # ncp-disable\nauth SHA512\n")
        << expect("10.8.0.0", "AES-256-GCM", "SHA512", true, true);
    QTest::newRow("later line wins, indented lines count")
        << QStringLiteral("cipher AES-128-GCM\n   cipher CHACHA20-POLY1305\r\nauth SHA1\nauth SHA384\n"
                          "tls-auth /opt/tessaro/openvpn/ta.key 0\nncp-disable\n")
        << expect("10.8.0.0", "CHACHA20-POLY1305", "SHA384", true, true);
    QTest::newRow("lone keys and empty values keep the stored fields")
        << QStringLiteral("server\ncipher\n\nauth\n")
        << expect("10.8.0.0", QString(), QString(), false, false);

    ContainerConfig other;
    other.container = DockerContainer::WireGuard;
    other.protocolConfig = WireGuardProtocolConfig{};
    QTest::newRow("another protocol's record is left alone")
        << QStringLiteral("server 10.9.0.0 255.255.255.0\ncipher AES-128-GCM\n") << other;
}

void TestOpenVpnConfigurator::serverConfReader()
{
    QFETCH(QString, serverConf);
    QFETCH(ContainerConfig, expected);
    ContainerConfig config = expected.getOpenVpnProtocolConfig() ? openVpnContainerConfig(true) : expected;
    OpenVpnInstaller::applyServerConf(serverConf, config);
    QVERIFY2(config == expected, qPrintable(QString::fromUtf8(QJsonDocument(config.toJson()).toJson())));
}

void TestOpenVpnConfigurator::installerReadsInstalledServer()
{
    QVERIFY(installed);
    ContainerConfig config = openVpnContainerConfig(false);
    auto &server = config.getOpenVpnProtocolConfig()->serverConfig;
    server.subnetAddress.clear();
    server.ncpDisable = true;
    OpenVpnInstaller installer;
    SshSession session;
    QCOMPARE(installer.extractConfigFromContainer(DockerContainer::OpenVpn, credentials, &session, config),
             ErrorCode::NoError);
    const auto &read = config.getOpenVpnProtocolConfig()->serverConfig;
    QCOMPARE(read.subnetAddress, QStringLiteral("10.8.0.0"));
    QCOMPARE(read.cipher, QStringLiteral("AES-256-GCM"));
    QCOMPARE(read.hash, QStringLiteral("SHA512"));
    QCOMPARE(read.tlsAuth, true);
    QCOMPARE(read.ncpDisable, false);
    QCOMPARE(read.port, QStringLiteral("1194"));

    // A read that fails at SSH level leaves the record alone.
    const auto stranger = kit.makeKeyPair(SshServerKit::KeyType::Ed25519, SshServerKit::KeyFormat::OpenSsh, {}, false);
    ContainerConfig untouched = openVpnContainerConfig(false);
    const ContainerConfig before = untouched;
    SshSession refused;
    const ErrorCode code =
        installer.extractConfigFromContainer(DockerContainer::OpenVpn, kit.keyCredentials(stranger.privateKey),
                                             &refused, untouched);
    QVERIFY(code != ErrorCode::NoError);
    QVERIFY(untouched == before);
}

void TestOpenVpnConfigurator::missingServerFileFailsTheIssue_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<ErrorCode>("expected");
    QTest::newRow("no TLS key") << "/opt/tessaro/openvpn/ta.key" << ErrorCode::SshScpFailureError;
    // Without its CA certificate easy-rsa cannot sign.
    QTest::newRow("no CA certificate") << "/opt/tessaro/openvpn/pki/ca.crt"
                                       << ErrorCode::OpenVpnCertificateSigningFailed;
}

void TestOpenVpnConfigurator::missingServerFileFailsTheIssue()
{
    QFETCH(QString, file);
    QFETCH(ErrorCode, expected);
    QVERIFY(installed);
    const QString path = containerPath(file);
    const QString aside = path + QStringLiteral(".aside");
    QVERIFY(QFile::rename(path, aside));
    ErrorCode errorCode = ErrorCode::NoError;
    const ProtocolConfig issued = issue(openVpnContainerConfig(true), errorCode);
    QVERIFY(QFile::rename(aside, path));
    QCOMPARE(errorCode, expected);
    QVERIFY(!clientConfigText(issued).contains(QStringLiteral("PRIVATE KEY")));
    QVERIFY(issued == ProtocolConfig(OpenVpnProtocolConfig{}));
}

void TestOpenVpnConfigurator::caFileVariants_data()
{
    QTest::addColumn<QString>("variant");
    QTest::addColumn<bool>("accepted");

    QTest::newRow("as easy-rsa wrote it") << "as-written" << true;
    QTest::newRow("readable text before the block") << "readable-text" << true;
    QTest::newRow("CRLF line ends") << "crlf" << true;
    QTest::newRow("trailing spaces") << "trailing-spaces" << true;
    QTest::newRow("chain: intermediate and root") << "chain" << true;
    QTest::newRow("bundle: two roots with a blank line") << "bundle" << true;
    QTest::newRow("text after the block") << "text-after" << false;
    QTest::newRow("text between the blocks") << "text-between" << false;
    QTest::newRow("directive between the blocks") << "directive-between" << false;
    QTest::newRow("damaged base64") << "damaged-base64" << false;
    QTest::newRow("base64 that is no certificate") << "not-a-certificate" << false;
}

// The CA file the server returns, in the shapes real servers have: easy-rsa's
// own, a sub-CA's chain, a bundle during a rollover, edited by hand. Accepted
// shapes give a profile whose client verifies against its CA block and that
// Debian's openvpn loads; the others are refused, and nothing of them reaches
// a profile.
void TestOpenVpnConfigurator::caFileVariants()
{
    QFETCH(QString, variant);
    QFETCH(bool, accepted);
    QVERIFY(installed);

    const QString caPath = containerPath(QStringLiteral("/opt/tessaro/openvpn/pki/ca.crt"));
    const QString caKeyPath = containerPath(QStringLiteral("/opt/tessaro/openvpn/pki/private/ca.key"));
    const QByteArray originalCa = readFile(caPath);
    const QByteArray originalKey = readFile(caKeyPath);
    QVERIFY(originalCa.startsWith("-----BEGIN CERTIFICATE-----"));
    const auto restore = qScopeGuard([&] {
        overwrite(caPath, originalCa);
        overwrite(caKeyPath, originalKey);
    });

    const QString scratch = tessaro::test::scratchDir();
    const auto path = [&](const char *name) { return scratch + u'/' + QLatin1String(name); };
    const auto openssl = [&](const QStringList &args) {
        const Run result = run(QStringLiteral("openssl"), args);
        if (result.exitCode != 0)
            qWarning().noquote() << "openssl" << args.join(u' ') << result.err;
        return result.exitCode == 0;
    };
    // A root of its own, for the chain and the bundle.
    QVERIFY(openssl({"req", "-x509", "-newkey", "rsa:2048", "-nodes", "-keyout", path("root.key"), "-out",
                     path("root.crt"), "-subj", "/CN=Test Root CA", "-days", "30", "-addext",
                     "basicConstraints=critical,CA:TRUE", "-addext", "keyUsage=critical,keyCertSign,cRLSign"}));
    const QByteArray root = readFile(path("root.crt"));

    QByteArray ca = originalCa;
    const QByteArray directive = QStringLiteral("remote attacker.example 1194\n").toUtf8();
    if (variant == QLatin1String("readable-text")) {
        const Run text = run(QStringLiteral("openssl"), {"x509", "-in", caPath, "-text"});
        QVERIFY(text.exitCode == 0 && text.out.startsWith(QStringLiteral("Certificate:")));
        ca = text.out.toUtf8();
    } else if (variant == QLatin1String("crlf")) {
        ca.replace("\n", "\r\n");
    } else if (variant == QLatin1String("trailing-spaces")) {
        ca.replace("\n", "  \t\n");
    } else if (variant == QLatin1String("chain")) {
        // easy-rsa as a sub-CA: its key is the intermediate's, and the CA file
        // holds the intermediate's certificate and the root's.
        const QString extensions =
            writeScratch(QStringLiteral("intermediate.ext"),
                         QStringLiteral("basicConstraints=critical,CA:TRUE\nkeyUsage=critical,keyCertSign,cRLSign\n"
                                        "subjectKeyIdentifier=hash\nauthorityKeyIdentifier=keyid\n"));
        QVERIFY(openssl({"req", "-new", "-newkey", "rsa:2048", "-nodes", "-keyout", path("intermediate.key"), "-out",
                         path("intermediate.csr"), "-subj", "/CN=Test Intermediate CA"}));
        QVERIFY(openssl({"x509", "-req", "-in", path("intermediate.csr"), "-CA", path("root.crt"), "-CAkey",
                         path("root.key"), "-set_serial", "2", "-days", "30", "-extfile", extensions, "-out",
                         path("intermediate.crt")}));
        QVERIFY(overwrite(caKeyPath, readFile(path("intermediate.key"))));
        ca = readFile(path("intermediate.crt")) + root;
    } else if (variant == QLatin1String("bundle")) {
        ca = originalCa + "\n" + root;
    } else if (variant == QLatin1String("text-after")) {
        ca = originalCa + "Issued by the server's CA\n";
    } else if (variant == QLatin1String("text-between")) {
        ca = originalCa + "Certificate of the next root:\n" + root;
    } else if (variant == QLatin1String("directive-between")) {
        ca = originalCa + directive + root;
    } else if (variant == QLatin1String("damaged-base64") || variant == QLatin1String("not-a-certificate")) {
        // The second block is damaged; easy-rsa signs with the first.
        QList<QByteArray> lines = root.split('\n');
        QVERIFY(lines.size() > 4);
        if (variant == QLatin1String("damaged-base64"))
            lines[2] = lines[2].left(10) + "*%" + lines[2].mid(12);
        else
            lines.removeAt(2); // every character is base64, but no DER inside
        ca = originalCa + lines.join('\n');
    }
    QVERIFY(overwrite(caPath, ca));

    ErrorCode errorCode = ErrorCode::NoError;
    const ProtocolConfig issued = issue(openVpnContainerConfig(true), errorCode);
    if (!accepted) {
        QCOMPARE(errorCode, ErrorCode::OpenVpnServerFilesInvalid);
        QVERIFY(issued == ProtocolConfig(OpenVpnProtocolConfig{}));
        return;
    }
    QCOMPARE(errorCode, ErrorCode::NoError);
    const QString profile = clientConfigText(issued);
    QVERIFY2(!profile.contains(u'\r') && !profile.contains(QStringLiteral(" \t")), qPrintable(profile));
    QVERIFY2(!profile.contains(QStringLiteral("Certificate:")), qPrintable(profile));

    // The client verifies against the CA block, the chain only with both
    // of its certificates.
    const QString caBlock = writeScratch(QStringLiteral("ca-block.crt"), inlineBlock(profile, QStringLiteral("ca")));
    const QString certPath = writeScratch(QStringLiteral("client.crt"), inlineBlock(profile, QStringLiteral("cert")));
    const Run verify =
        run(QStringLiteral("openssl"), {"verify", "-CAfile", caBlock, "-purpose", "sslclient", certPath});
    QVERIFY2(verify.exitCode == 0 && verify.out.contains(QStringLiteral(": OK")), qPrintable(verify.out + verify.err));
    if (variant == QLatin1String("chain")) {
        const Run intermediateOnly = run(QStringLiteral("openssl"), {"verify", "-CAfile", path("intermediate.crt"),
                                                                     "-purpose", "sslclient", certPath});
        QVERIFY(intermediateOnly.exitCode != 0);
    }

    OpenVpnConfigurator configurator(nullptr);
    const ProtocolConfig exported =
        configurator.applyExportSettings(DnsSettings{QStringLiteral("1.1.1.1"), QStringLiteral("1.0.0.1")}, issued);
    const QString exportedPath = writeScratch(QStringLiteral("client.ovpn"), clientConfigText(exported));
    const Run openvpn = run(QStringLiteral("unshare"),
                            {"--net", "--map-root-user", "openvpn", "--config", exportedPath, "--verb", "1",
                             "--connect-retry-max", "1", "--connect-retry", "1", "1"},
                            {}, 60000);
    QVERIFY2(!openvpn.out.contains(QStringLiteral("Options error")), qPrintable(openvpn.out));
    QVERIFY2(!openvpn.out.contains(QStringLiteral("Cannot load")), qPrintable(openvpn.out));
    QVERIFY2(openvpn.out.contains(QStringLiteral("link remote: [AF_INET]127.0.0.1:1194")), qPrintable(openvpn.out));
}

// easy-rsa refuses to sign (its CA key is unusable): the issue says the
// signing failed, not that a file could not be copied.
void TestOpenVpnConfigurator::failedSigningSaysSo()
{
    QVERIFY(installed);
    const QString caKeyPath = containerPath(QStringLiteral("/opt/tessaro/openvpn/pki/private/ca.key"));
    const QByteArray originalKey = readFile(caKeyPath);
    QVERIFY(!originalKey.isEmpty());
    const auto restore = qScopeGuard([&] { overwrite(caKeyPath, originalKey); });
    QVERIFY(overwrite(caKeyPath, "not a key\n"));

    ErrorCode errorCode = ErrorCode::NoError;
    const ProtocolConfig issued = issue(openVpnContainerConfig(true), errorCode);
    QCOMPARE(errorCode, ErrorCode::OpenVpnCertificateSigningFailed);
    QVERIFY(issued == ProtocolConfig(OpenVpnProtocolConfig{}));
}

void TestOpenVpnConfigurator::requestThatCannotBeMadeGives800()
{
    // OpenSSL is told to use a provider that does not exist, so no key can be
    // made; the child reports what createConfig returned.
    const QString conf = writeScratch(QStringLiteral("openssl-broken.cnf"),
                                      QStringLiteral("openssl_conf = init\n[init]\nalg_section = algs\n"
                                                     "[algs]\ndefault_properties = provider=tessaro-none\n"));
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("OPENSSL_CONF"), conf);
    const QStringList lines = tessaro::test::runChildProcess({}, env);
    QCOMPARE(lines.value(0), QStringLiteral("code 800"));
    QCOMPARE(lines.value(1), QStringLiteral("default record"));
}

void TestOpenVpnConfigurator::missingContainerGives202()
{
    QVERIFY(installed);
    SshSession session;
    QCOMPARE(session.runScript(credentials, QStringLiteral("sudo docker rm -f %1").arg(kContainer)), ErrorCode::NoError);
    ErrorCode errorCode = ErrorCode::NoError;
    const ProtocolConfig issued = issue(openVpnContainerConfig(true), errorCode);
    QCOMPARE(errorCode, ErrorCode::ServerContainerMissingError);
    QVERIFY(issued == ProtocolConfig(OpenVpnProtocolConfig{}));
}

// The child of requestThatCannotBeMadeGives800. The server does not exist:
// any attempt to reach it would give an SSH error instead of 800.
static int childMain()
{
    SshSession session;
    OpenVpnConfigurator configurator(&session);
    ServerCredentials credentials;
    credentials.hostName = QStringLiteral("127.0.0.1");
    credentials.port = 1;
    credentials.userName = QStringLiteral("nobody");
    credentials.secretData = QStringLiteral("x");
    ErrorCode errorCode = ErrorCode::NoError;
    const ProtocolConfig issued =
        configurator.createConfig(credentials, DockerContainer::OpenVpn, openVpnContainerConfig(true), {}, errorCode);
    QTextStream out(stdout);
    out << "code " << static_cast<int>(errorCode) << '\n';
    out << (issued == ProtocolConfig(OpenVpnProtocolConfig{}) ? "default record" : "client issued") << '\n';
    return 0;
}

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (app.arguments().value(1) == QLatin1String("--child"))
        return childMain();
    TestOpenVpnConfigurator test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_openvpnconfigurator.moc"
