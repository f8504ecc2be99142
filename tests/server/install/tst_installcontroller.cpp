// The install controller against the sshd kit's stand-in server: a whole
// installation of service containers onto new and stored servers, the
// failure texts of every pipeline step and the error codes they select, the
// busy package manager with its waits and cancel, the port check's refusals,
// the scan of a server, status, secret, enable/disable, reboot, removal and
// the check before connecting.

#include "core/settings/secureappsettingsrepository.h"
#include "core/settings/secureqsettings.h"
#include "core/settings/secureserversrepository.h"
#include "platform/sftp/sftpdrive.h"
#include "server/configurators/configuratorbase.h"
#include "server/install/installcontroller.h"
#include "server/install/outputrules.h"
#include "server/installers/installerbase.h"
#include "server/installers/serviceinstallers.h"
#include "server/scripts/serverscripts.h"
#include "server/ssh/sshsession.h"
#include "tests/support/memorycredentialstore.h"
#include "tests/support/sshserverkit.h"
#include "tests/support/stallingsshserver.h"
#include "tests/support/testenv.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonDocument>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTest>
#include <QTimer>

#include <memory>

#include <unistd.h>

using namespace tessaro;
using tessaro::test::SshServerKit;
using tessaro::test::StallingSshServer;

Q_DECLARE_METATYPE(tessaro::ContainerConfig)
Q_DECLARE_METATYPE(tessaro::test::StallingSshServer::Cut)

namespace {

// Issues a WireGuard client without a server: the administrator's config
// path of the controller, for the VPN kinds whose configurators live
// elsewhere.
class StubConfigurator : public ConfiguratorBase
{
public:
    explicit StubConfigurator(SshSession *session, std::shared_ptr<int> calls)
        : ConfiguratorBase(session), m_calls(std::move(calls))
    {
    }

    ProtocolConfig createConfig(const ServerCredentials &, DockerContainer, const ContainerConfig &containerConfig,
                                const DnsSettings &dns, ErrorCode &errorCode) override
    {
        ++*m_calls;
        errorCode = ErrorCode::NoError;
        ProtocolConfig config = containerConfig.protocolConfig;
        if (auto *wireguard = std::get_if<WireGuardProtocolConfig>(&config)) {
            WireGuardClientConfig client;
            client.clientId = QStringLiteral("admin-client-%1").arg(*m_calls);
            client.config = QStringLiteral("[Interface]\nDNS = %1\n").arg(dns.primaryDns);
            wireguard->clientConfig = client;
        }
        return config;
    }

private:
    std::shared_ptr<int> m_calls;
};

ContainerConfig wireguardConfig(const QString &port, const QString &clientId = {})
{
    WireGuardProtocolConfig record;
    record.serverConfig.port = port;
    record.serverConfig.transportProto = QStringLiteral("udp");
    record.serverConfig.subnetAddress = QStringLiteral("10.8.1.0");
    if (!clientId.isEmpty()) {
        WireGuardClientConfig client;
        client.clientId = clientId;
        client.config = QStringLiteral("[Interface]\n");
        record.clientConfig = client;
    }
    ContainerConfig config;
    config.container = DockerContainer::WireGuard;
    config.protocolConfig = record;
    return config;
}

QStringList firstArguments(const QList<QStringList> &calls)
{
    QStringList result;
    for (const QStringList &call : calls)
        result.append(call.value(0));
    return result;
}

// True when every item of wanted appears in list in this order.
bool isSubsequence(const QStringList &wanted, const QStringList &list)
{
    qsizetype at = 0;
    for (const QString &item : list) {
        if (at < wanted.size() && item == wanted.at(at))
            ++at;
    }
    return at == wanted.size();
}

// True when the process has ended (gone, or a zombie that nobody reaped).
bool processEnded(const QByteArray &pid)
{
    QFile stat(QStringLiteral("/proc/%1/stat").arg(QString::fromLatin1(pid)));
    if (!stat.open(QIODevice::ReadOnly))
        return true;
    const QByteArray line = stat.readAll();
    const qsizetype end = line.lastIndexOf(')');
    return end < 0 || line.mid(end + 2, 1) == "Z";
}

int countCallsContaining(const QList<QStringList> &calls, const QString &word)
{
    int count = 0;
    for (const QStringList &call : calls)
        count += call.contains(word) ? 1 : 0;
    return count;
}

} // namespace

class TestInstallController : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void installsServiceContainersEndToEnd();
    void installRoundTrips_data();
    void installRoundTrips();
    void pipelineFailures_data();
    void pipelineFailures();
    void portCheck_data();
    void portCheck();
    void fixedPortCheck_data();
    void fixedPortCheck();
    void mtProxyDataVolumeOnFreshInstallOnly();
    void busyPackageManagerIsAwaited();
    void busyCheckIsCancelled();
    void cancelStopsTheRunningCommand();
    void eventLoopStaysResponsiveDuringInstallation();
    void scanFindsContainers();
    void scanKeepsWhatHasAClient();
    void rootLogin_data();
    void rootLogin();
    void removalJudgesTheServersAnswer_data();
    void removalJudgesTheServersAnswer();
    void recordFollowsWhatTheServerStillHas();
    void removalWithTheConnectionLost_data();
    void removalWithTheConnectionLost();
    void sudoRefusalsInCommandOutput_data();
    void sudoRefusalsInCommandOutput();
    void containerStatusSecretAndSwitches();
    void storedServerOperationsJudgeTheServer_data();
    void storedServerOperationsJudgeTheServer();
    void storedServerOperationsAsRoot_data();
    void storedServerOperationsAsRoot();
    void validateConfig_data();
    void validateConfig();
    void validateConfigIssuesAdminConfig();
    void updateServerConfig();
    void storedServerOperationsNeedCredentials();
    void helpers();

private:
    QString addAdminServer(const ServerCredentials &credentials,
                           const QMap<DockerContainer, ContainerConfig> &containers, DockerContainer defaultContainer);
    void runContainer(const QString &name, const QString &ports, const QString &image = QStringLiteral("alpine:3.15"));
    ServerCredentials closedPortCredentials() const;

    SshServerKit kit;
    ServerCredentials credentials;
    std::shared_ptr<tessaro::test::MemoryCredentialStore> keyring;
    std::unique_ptr<SecureQSettings> settings;
    std::unique_ptr<SecureServersRepository> servers;
    std::unique_ptr<SecureAppSettingsRepository> appSettings;
    std::unique_ptr<InstallController> controller;
    std::shared_ptr<int> configuratorCalls;
};

void TestInstallController::initTestCase()
{
    QVERIFY2(kit.start(), qPrintable(kit.errorString()));
    const auto key = kit.makeKeyPair(SshServerKit::KeyType::Ed25519, SshServerKit::KeyFormat::OpenSsh);
    credentials = kit.keyCredentials(key.privateKey);
    keyring = std::make_shared<tessaro::test::MemoryCredentialStore>();
    settings = std::make_unique<SecureQSettings>(QStringLiteral("QuenvarTest"), QStringLiteral("tst_installcontroller"),
                                                 nullptr, true, keyring);
}

void TestInstallController::cleanupTestCase()
{
    controller.reset();
    servers.reset();
    appSettings.reset();
    settings.reset();
    kit.stop();
}

void TestInstallController::init()
{
    kit.clearScenarios();
    for (const QString &tool : {QStringLiteral("docker"), QStringLiteral("sudo")})
        kit.restoreTool(tool);
    // Every test starts from a server without containers.
    kit.runCommand(QStringLiteral("for c in $(sudo docker ps -aq); do sudo docker rm -f $c; done"));
    kit.clearJournal();

    servers = std::make_unique<SecureServersRepository>(settings.get());
    servers->clearServers();
    appSettings = std::make_unique<SecureAppSettingsRepository>(settings.get());
    controller = std::make_unique<InstallController>(servers.get(), appSettings.get());
    controller->setBusyCheckWait({10, 3});
    configuratorCalls = std::make_shared<int>(0);
    std::shared_ptr<int> calls = configuratorCalls;
    controller->setConfiguratorFactory([calls](Proto proto, SshSession *session) -> std::unique_ptr<ConfiguratorBase> {
        if (proto != Proto::WireGuard)
            return nullptr;
        return std::make_unique<StubConfigurator>(session, calls);
    });
}

void TestInstallController::cleanup()
{
    controller.reset();
    appSettings.reset();
    servers.reset();
}

QString TestInstallController::addAdminServer(const ServerCredentials &serverCredentials,
                                              const QMap<DockerContainer, ContainerConfig> &containers,
                                              DockerContainer defaultContainer)
{
    SelfHostedAdminServerConfig record;
    record.description = QStringLiteral("server");
    record.hostName = serverCredentials.hostName;
    record.userName = serverCredentials.userName;
    record.password = serverCredentials.secretData;
    record.port = serverCredentials.port;
    record.containers = containers;
    record.defaultContainer = defaultContainer;
    return servers->addServer(QString(), record.toJson(), ServerConfigType::SelfHostedAdmin);
}

void TestInstallController::runContainer(const QString &name, const QString &ports, const QString &image)
{
    const auto result = kit.runCommand(
        QStringLiteral("sudo docker pull %1 >/dev/null; sudo docker run -d %2 --name %3 %1").arg(image, ports, name));
    QVERIFY2(result.exitCode == 0, result.err.constData());
}

ServerCredentials TestInstallController::closedPortCredentials() const
{
    // A port that nothing listens on: any connection attempt fails.
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost);
    ServerCredentials closed = credentials;
    closed.port = probe.serverPort();
    probe.close();
    return closed;
}

void TestInstallController::installsServiceContainersEndToEnd()
{
    QSignalSpy appended(controller.get(), &InstallController::clientAppendRequested);
    bool wasInstalled = false;
    QCOMPARE(controller->installServer(credentials, DockerContainer::Sftp, 2222, TransportProto::Tcp, wasInstalled),
             ErrorCode::NoError);
    QVERIFY(wasInstalled);
    QCOMPARE(servers->serversCount(), 1);
    const QString serverId = servers->serverIdAt(0);
    QCOMPARE(servers->serverKind(serverId), ServerConfigType::SelfHostedAdmin);
    auto record = servers->selfHostedAdminServerConfig(serverId);
    QVERIFY(record);
    QCOMPARE(record->credentials(), credentials);
    QCOMPARE(record->defaultContainer, DockerContainer::Sftp);
    QCOMPARE(record->containers.keys(), QList<DockerContainer>{DockerContainer::Sftp});
    const ContainerConfig sftp = record->containers.value(DockerContainer::Sftp);
    QVERIFY(sftp.getSftpProtocolConfig());
    QCOMPARE(sftp.getPort(), QStringLiteral("2222"));
    QVERIFY(!sftp.getSftpProtocolConfig()->password.isEmpty());
    QCOMPARE(appended.count(), 0); // a service container has no client

    // The steps in their order on the server: scan, removal of an old copy,
    // build, run (the SFTP container has nothing to configure inside).
    const QStringList docker = firstArguments(kit.journalCalls(QStringLiteral("docker")));
    QVERIFY2(isSubsequence({"ps", "stop", "rm", "rmi", "build", "run"}, docker), qPrintable(docker.join(u' ')));
    QCOMPARE(countCallsContaining(kit.journalCalls(QStringLiteral("lsof")), QStringLiteral("-i")), 1);
    QVERIFY(QFileInfo::exists(kit.serverPath(QStringLiteral("/opt/tessaro/tessaro-sftp/Dockerfile"))));
    QVERIFY(kit.runCommand(QStringLiteral("sudo docker ps")).out.contains("tessaro-sftp"));

    int status = -1;
    QCOMPARE(controller->queryDockerContainerStatus(serverId, DockerContainer::Sftp, status), ErrorCode::NoError);
    QCOMPARE(status, int(InstallController::Running));

    int index = -2;
    QVERIFY(controller->isServerAlreadyExists(credentials, index));
    QCOMPARE(index, 0);
    ServerCredentials otherUser = credentials;
    otherUser.userName = QStringLiteral("someone-else");
    QVERIFY(controller->isServerAlreadyExists(otherUser, index));
    ServerCredentials otherPort = credentials;
    otherPort.port += 1;
    QVERIFY(!controller->isServerAlreadyExists(otherPort, index));
    QCOMPARE(index, -1);

    // The same container again on new credentials: found by the scan with
    // its account read back, nothing built.
    kit.clearJournal();
    QCOMPARE(controller->installServer(credentials, DockerContainer::Sftp, 2222, TransportProto::Tcp, wasInstalled),
             ErrorCode::NoError);
    QVERIFY(!wasInstalled);
    QCOMPARE(servers->serversCount(), 2);
    QVERIFY(!firstArguments(kit.journalCalls(QStringLiteral("docker"))).contains(QStringLiteral("build")));
    const auto second = servers->selfHostedAdminServerConfig(servers->serverIdAt(1));
    QVERIFY(second);
    const ContainerConfig readBack = second->containers.value(DockerContainer::Sftp);
    QVERIFY2(readBack == sftp, QJsonDocument(readBack.toJson()).toJson().constData());

    // A further container on the stored server, started detached; the
    // default stays.
    kit.clearJournal();
    QCOMPARE(
        controller->installContainer(serverId, DockerContainer::Socks5Proxy, 38080, TransportProto::Tcp, wasInstalled),
        ErrorCode::NoError);
    QVERIFY(wasInstalled);
    QVERIFY(kit.journalCalls(QStringLiteral("docker")).last().mid(0, 2) == (QStringList{"exec", "-d"}));
    record = servers->selfHostedAdminServerConfig(serverId);
    QCOMPARE(record->containers.keys(), (QList<DockerContainer>{DockerContainer::Sftp, DockerContainer::Socks5Proxy}));
    QCOMPARE(record->defaultContainer, DockerContainer::Sftp);
    const ContainerConfig socks = record->containers.value(DockerContainer::Socks5Proxy);
    QVERIFY(socks.getSocks5ProxyProtocolConfig());
    QCOMPARE(socks.getPort(), QStringLiteral("38080"));
    QCOMPARE(socks.getSocks5ProxyProtocolConfig()->userName, QStringLiteral("proxy_user"));

    // Removal: the smallest remaining container becomes the default, the last
    // one leaves None.
    QCOMPARE(controller->removeContainer(serverId, DockerContainer::Sftp), ErrorCode::NoError);
    record = servers->selfHostedAdminServerConfig(serverId);
    QCOMPARE(record->containers.keys(), QList<DockerContainer>{DockerContainer::Socks5Proxy});
    QCOMPARE(record->defaultContainer, DockerContainer::Socks5Proxy);
    QCOMPARE(controller->queryDockerContainerStatus(serverId, DockerContainer::Sftp, status), ErrorCode::NoError);
    QCOMPARE(status, int(InstallController::NotFound));
    QCOMPARE(controller->removeContainer(serverId, DockerContainer::Socks5Proxy), ErrorCode::NoError);
    record = servers->selfHostedAdminServerConfig(serverId);
    QVERIFY(record->containers.isEmpty());
    QCOMPARE(record->defaultContainer, DockerContainer::None);
}

void TestInstallController::installRoundTrips_data()
{
    QTest::addColumn<bool>("foreignDockerfile");
    QTest::newRow("Dockerfile of an earlier install") << false;
    QTest::newRow("Dockerfile the login cannot write") << true;
}

void TestInstallController::installRoundTrips()
{
    QFETCH(bool, foreignDockerfile);
    const QString folder = kit.serverPath(QStringLiteral("/opt/tessaro/tessaro-sftp"));
    QVERIFY(QDir().mkpath(folder));
    QVERIFY(kit.giveToLoginUser(folder));
    {
        QFile stale(folder + QStringLiteral("/Dockerfile"));
        QFile::remove(stale.fileName());
        QVERIFY(stale.open(QIODevice::WriteOnly));
        stale.write("FROM stale\n");
        stale.close();
        if (foreignDockerfile)
            QVERIFY(stale.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadOther));
        else
            QVERIFY(kit.giveToLoginUser(stale.fileName()));
    }

    kit.clearSessionCommands();
    bool wasInstalled = false;
    QCOMPARE(controller->installServer(credentials, DockerContainer::Sftp, 2222, TransportProto::Tcp, wasInstalled),
             ErrorCode::NoError);
    QVERIFY(wasInstalled);
    QCOMPARE(QString::fromUtf8(tessaro::test::readFile(folder + QStringLiteral("/Dockerfile"))),
             containerScript(ContainerScriptType::Dockerfile, DockerContainer::Sftp));

    const QStringList sent = kit.sessionCommands();
    QStringList copies;
    QStringList commands;
    for (const QString &command : sent)
        (command.startsWith(QLatin1String("scp ")) ? copies : commands) << command;
    qInfo("SFTP install: %d SSH commands, %d copies", int(commands.size()), int(copies.size()));

    // The SFTP container has nothing to configure inside: no script is
    // copied into it or run there.
    QVERIFY2(!sent.join(u'\n').contains(QLatin1String("docker cp")), qPrintable(sent.join(u'\n')));
    QVERIFY2(!sent.join(u'\n').contains(QLatin1String("docker exec")), qPrintable(sent.join(u'\n')));
    const QString removal = QStringLiteral("sudo rm -f /opt/tessaro/tessaro-sftp/Dockerfile");
    // Every command starts with the lines that set its locale; what follows
    // them is the command itself.
    for (QString &command : commands)
        command = command.section(u'\n', 1);
    if (foreignDockerfile && ::geteuid() == 0) {
        // The copy fails once; the file is removed and copied again.
        QCOMPARE(copies.size(), 2);
        QVERIFY2(commands.contains(removal), qPrintable(commands.join(u'\n')));
        return;
    }
    // One copy (the Dockerfile, replacing the older one in place) and one
    // command per step: scan, sudo check, busy check, Docker, port check,
    // host preparation, removal of an old copy, build and run (each confirmed
    // on the server: the image is there, the container runs), and the
    // firewall in two: forwarding with its rules, and the network tuning.
    QCOMPARE(copies.size(), 1);
    QVERIFY2(!commands.contains(removal), qPrintable(commands.join(u'\n')));
    QVERIFY2(commands.size() <= 14, qPrintable(commands.join(u'\n')));
}

void TestInstallController::pipelineFailures_data()
{
    QTest::addColumn<DockerContainer>("container");
    QTest::addColumn<int>("port");
    QTest::addColumn<QStringList>("scenarios"); // key=value
    QTest::addColumn<QStringList>("removedTools");
    QTest::addColumn<ErrorCode>("expected");

    const auto socks = DockerContainer::Socks5Proxy;
    const QStringList none;
    const QStringList noDocker{QStringLiteral("docker")};
    QTest::addRow("user in no sudo group")
        << socks << 38081 << QStringList{"groups=", "sudo=not-in-sudoers"} << none << ErrorCode::ServerUserNotInSudo;
    // sudo's rights come from a group of a cloud image's own: sudo works, so
    // the installation goes on.
    QTest::addRow("sudo through another group")
        << socks << 38081 << QStringList{"groups=google-sudoers"} << none << ErrorCode::NoError;
    QTest::addRow("sudo missing") << socks << 38081 << none << QStringList{"sudo"}
                                  << ErrorCode::ServerSudoPackageIsNotPreinstalled;
    QTest::addRow("not in sudoers") << socks << 38081 << QStringList{"sudo=not-in-sudoers"} << none
                                    << ErrorCode::ServerUserNotAllowedInSudoers;
    QTest::addRow("not allowed") << socks << 38081 << QStringList{"sudo=not-allowed"} << none
                                 << ErrorCode::ServerUserNotAllowedInSudoers;
    QTest::addRow("password required") << socks << 38081 << QStringList{"sudo=password-required"} << none
                                       << ErrorCode::ServerUserPasswordRequired;
    // sudo does not let the login run the lock tool or lsof: the checks
    // could not look, which is never "free".
    QTest::addRow("sudo refuses the lock tool") << socks << 38081 << QStringList{"sudo-deny=fuser"} << none
                                                << ErrorCode::ServerUserNotAllowedInSudoers;
    QTest::addRow("sudo refuses lsof") << socks << 38081 << QStringList{"sudo-deny=lsof"} << none
                                       << ErrorCode::ServerUserNotAllowedInSudoers;
    // sudo lists the tool as allowed ("sudo -l" says yes) but asks a
    // password to run it: the check could not look either, even with the
    // lock held or the port taken.
    QTest::addRow("sudo asks a password for the lock tool")
        << socks << 38081 << QStringList{"sudo-password=fuser", "dpkg-lock=4242"} << none
        << ErrorCode::ServerUserPasswordRequired;
    QTest::addRow("sudo asks a password for lsof")
        << socks << 38081 << QStringList{"sudo-password=lsof", "lsof-listen=tcp:38081"} << none
        << ErrorCode::ServerUserPasswordRequired;
    QTest::addRow("package manager stays busy")
        << socks << 38081 << QStringList{"dpkg-lock=4242"} << none << ErrorCode::ServerPacketManagerError;
    QTest::addRow("docker install meets a lock")
        << socks << 38081 << QStringList{"apt-get=locked"} << noDocker << ErrorCode::ServerPacketManagerError;
    QTest::addRow("podman instead of docker") << socks << 38081 << QStringList{"apt-get-docker=podman"} << noDocker
                                              << ErrorCode::ServerContainerRuntimeNotSupported;
    QTest::addRow("docker not installable")
        << socks << 38081 << QStringList{"apt-get-missing=docker.io"} << noDocker << ErrorCode::ServerDockerFailedError;
    QTest::addRow("docker service does not start") << socks << 38081 << QStringList{"docker-service=stuck"} << none
                                                   << ErrorCode::ContainerRuntimeServiceNotRunning;
    // The kernel check of the current TessaroWG kind; a taken port ends a
    // run that passed it.
    QTest::addRow("kernel 4.13") << DockerContainer::Twg2 << 41000
                                 << QStringList{"kernel-release=4.13.0-45-generic", "lsof-listen=udp:41000"} << none
                                 << ErrorCode::ServerLinuxKernelTooOld;
    QTest::addRow("kernel 4.14 passes") << DockerContainer::Twg2 << 41000
                                        << QStringList{"kernel-release=4.14.0", "lsof-listen=udp:41000"} << none
                                        << ErrorCode::ServerPortAlreadyAllocatedError;
    QTest::addRow("kernel 5.4 passes") << DockerContainer::Twg2 << 41000
                                       << QStringList{"kernel-release=5.4.0-100-generic", "lsof-listen=udp:41000"}
                                       << none << ErrorCode::ServerPortAlreadyAllocatedError;
    QTest::addRow("legacy kind has no kernel check")
        << DockerContainer::Twg << 41000 << QStringList{"kernel-release=4.13.0", "lsof-listen=udp:41000"} << none
        << ErrorCode::ServerPortAlreadyAllocatedError;
    QTest::addRow("port taken") << socks << 38081 << QStringList{"lsof-listen=tcp:38081"} << none
                                << ErrorCode::ServerPortAlreadyAllocatedError;
    QTest::addRow("cgroups v2") << socks << 38081 << QStringList{"docker-build=cgroups-v2"} << none
                                << ErrorCode::ServerDockerOnCgroupsV2;
    QTest::addRow("cgroup mount point") << socks << 38081 << QStringList{"docker-build=cgroup-mountpoint"} << none
                                        << ErrorCode::ServerCgroupMountpoint;
    QTest::addRow("pull rate limit") << socks << 38081 << QStringList{"docker-build=pull-rate-limit"} << none
                                     << ErrorCode::DockerPullRateLimit;
    QTest::addRow("run: address in use") << socks << 38081 << QStringList{"docker-run=address-in-use"} << none
                                         << ErrorCode::ServerPortAlreadyAllocatedError;
    QTest::addRow("container not running for configure")
        << socks << 38081 << QStringList{"docker-run=cgroups-v2"} << none << ErrorCode::ServerContainerMissingError;
}

void TestInstallController::pipelineFailures()
{
    QFETCH(DockerContainer, container);
    QFETCH(int, port);
    QFETCH(QStringList, scenarios);
    QFETCH(QStringList, removedTools);
    QFETCH(ErrorCode, expected);

    for (const QString &scenario : scenarios) {
        const qsizetype eq = scenario.indexOf(u'=');
        kit.setScenario(scenario.left(eq), scenario.mid(eq + 1));
    }
    for (const QString &tool : removedTools)
        QVERIFY(kit.removeTool(tool));

    ContainerConfig config;
    QCOMPARE(controller->installNewContainer(credentials, container, port, TransportProto::Udp, config), expected);
    if (expected != ErrorCode::NoError)
        QVERIFY(servers->serversCount() == 0);
}

void TestInstallController::portCheck_data()
{
    QTest::addColumn<QString>("port");
    QTest::addColumn<QString>("transport");
    QTest::addColumn<QString>("listening");
    QTest::addColumn<ErrorCode>("expected");
    QTest::addColumn<int>("lsofRuns");

    QTest::addRow("free") << "51820"
                          << "udp"
                          << "tcp:51820" << ErrorCode::NoError << 1;
    QTest::addRow("taken") << "51820"
                           << "udp"
                           << "udp:51820" << ErrorCode::ServerPortAlreadyAllocatedError << 1;
    QTest::addRow("other port taken") << "51820"
                                      << "udp"
                                      << "udp:518200" << ErrorCode::NoError << 1;
    QTest::addRow("tcp and udp: tcp listener, both runs")
        << "51820"
        << "tcpandudp"
        << "tcp:51820" << ErrorCode::ServerPortAlreadyAllocatedError << 2;
    QTest::addRow("zero") << "0"
                          << "udp"
                          << "" << ErrorCode::InternalError << 0;
    QTest::addRow("too large") << "65536"
                               << "udp"
                               << "" << ErrorCode::InternalError << 0;
    QTest::addRow("command in port") << "443;reboot"
                                     << "udp"
                                     << "" << ErrorCode::InternalError << 0;
    QTest::addRow("quote in port") << "443' -e '"
                                   << "udp"
                                   << "" << ErrorCode::InternalError << 0;
    QTest::addRow("signed port") << "+443"
                                 << "udp"
                                 << "" << ErrorCode::InternalError << 0;
    QTest::addRow("unknown transport") << "51820"
                                       << "sctp"
                                       << "" << ErrorCode::InternalError << 0;
    QTest::addRow("command in transport") << "51820"
                                          << "udp | sh"
                                          << "" << ErrorCode::InternalError << 0;
}

void TestInstallController::portCheck()
{
    QFETCH(QString, port);
    QFETCH(QString, transport);
    QFETCH(QString, listening);
    QFETCH(ErrorCode, expected);
    QFETCH(int, lsofRuns);

    if (!listening.isEmpty())
        kit.setScenario(QStringLiteral("lsof-listen"), listening);
    // The build fails on purpose: a run that passed the port check ends there.
    kit.setScenario(QStringLiteral("docker-build"), QStringLiteral("cgroups-v2"));
    ContainerConfig config = wireguardConfig(port);
    std::get<WireGuardProtocolConfig>(config.protocolConfig).serverConfig.transportProto = transport;

    const ErrorCode passed = ErrorCode::ServerDockerOnCgroupsV2;
    QCOMPARE(controller->setupContainer(credentials, DockerContainer::WireGuard, config, false),
             expected == ErrorCode::NoError ? passed : expected);
    QCOMPARE(countCallsContaining(kit.journalCalls(QStringLiteral("lsof")), QStringLiteral("-i")), lsofRuns);
    if (expected != ErrorCode::NoError)
        QVERIFY(!firstArguments(kit.journalCalls(QStringLiteral("docker"))).contains(QStringLiteral("build")));

    // An update skips the check: the container may listen on its own port.
    if (expected == ErrorCode::ServerPortAlreadyAllocatedError) {
        kit.clearJournal();
        QCOMPARE(controller->setupContainer(credentials, DockerContainer::WireGuard, config, true), passed);
        QVERIFY(kit.journalCalls(QStringLiteral("lsof")).isEmpty());
    }
}

void TestInstallController::fixedPortCheck_data()
{
    QTest::addColumn<DockerContainer>("container");
    QTest::addColumn<QString>("listening");
    QTest::addColumn<ErrorCode>("expected");
    QTest::addColumn<int>("lsofRuns");

    // The build fails on purpose: a run that passed the port check ends there.
    const ErrorCode passed = ErrorCode::ServerDockerOnCgroupsV2;
    // IPsec has no port of its own: its fixed ports are checked.
    QTest::addRow("ipsec, free") << DockerContainer::Ipsec << "udp:51820" << passed << 1;
    QTest::addRow("ipsec, 500 taken") << DockerContainer::Ipsec << "udp:500"
                                      << ErrorCode::ServerPortAlreadyAllocatedError << 1;
    QTest::addRow("ipsec, 4500 taken") << DockerContainer::Ipsec << "udp:4500"
                                       << ErrorCode::ServerPortAlreadyAllocatedError << 1;
    QTest::addRow("ipsec, longer port") << DockerContainer::Ipsec << "udp:45000" << passed << 1;
    // A Tor site listens on no port of the server: nothing to check, and its
    // installation goes on.
    QTest::addRow("tor") << DockerContainer::TorWebSite << "tcp:80" << ErrorCode::NoError << 0;
}

void TestInstallController::fixedPortCheck()
{
    QFETCH(DockerContainer, container);
    QFETCH(QString, listening);
    QFETCH(ErrorCode, expected);
    QFETCH(int, lsofRuns);

    kit.setScenario(QStringLiteral("lsof-listen"), listening);
    kit.setScenario(QStringLiteral("docker-build"), QStringLiteral("cgroups-v2"));
    ContainerConfig config = InstallerBase::defaultContainerConfig(container, -1, TransportProto::Udp);
    QCOMPARE(controller->setupContainer(credentials, container, config, false), expected);
    QCOMPARE(countCallsContaining(kit.journalCalls(QStringLiteral("lsof")), QStringLiteral("-i")), lsofRuns);
}

void TestInstallController::mtProxyDataVolumeOnFreshInstallOnly()
{
    // The build fails on purpose: the removal of the old copy came before.
    kit.setScenario(QStringLiteral("docker-build"), QStringLiteral("cgroups-v2"));
    const QStringList volumeRemoval{"volume", "rm", "-f", "tessaro-mtproxy-data"};
    ContainerConfig config;
    config.container = DockerContainer::MtProxy;
    config.protocolConfig = MtProxyProtocolConfig{};
    std::get<MtProxyProtocolConfig>(config.protocolConfig).port = QStringLiteral("8443");

    QCOMPARE(controller->setupContainer(credentials, DockerContainer::MtProxy, config, false),
             ErrorCode::ServerDockerOnCgroupsV2);
    QVERIFY(kit.journalCalls(QStringLiteral("docker")).contains(volumeRemoval));

    kit.clearJournal();
    QCOMPARE(controller->setupContainer(credentials, DockerContainer::MtProxy, config, true),
             ErrorCode::ServerDockerOnCgroupsV2);
    const auto calls = kit.journalCalls(QStringLiteral("docker"));
    QVERIFY(firstArguments(calls).contains(QStringLiteral("rm")));
    QVERIFY(!calls.contains(volumeRemoval));
}

void TestInstallController::busyPackageManagerIsAwaited()
{
    // Busy for two checks, then free; a taken port ends the run after the
    // check passed.
    kit.setScenario(QStringLiteral("dpkg-lock"), QStringLiteral("4242"));
    kit.setScenario(QStringLiteral("dpkg-lock-count"), QStringLiteral("2"));
    kit.setScenario(QStringLiteral("lsof-listen"), QStringLiteral("tcp:38082"));
    QSignalSpy busy(controller.get(), &InstallController::serverIsBusy);
    ContainerConfig config;
    QCOMPARE(
        controller->installNewContainer(credentials, DockerContainer::Socks5Proxy, 38082, TransportProto::Tcp, config),
        ErrorCode::ServerPortAlreadyAllocatedError);
    QCOMPARE(busy.count(), 3);
    QCOMPARE(busy.at(0).at(0).toBool(), true);
    QCOMPARE(busy.at(1).at(0).toBool(), true);
    QCOMPARE(busy.at(2).at(0).toBool(), false);

    // Still busy after every try.
    kit.clearScenario(QStringLiteral("dpkg-lock-count"));
    busy.clear();
    QCOMPARE(
        controller->installNewContainer(credentials, DockerContainer::Socks5Proxy, 38082, TransportProto::Tcp, config),
        ErrorCode::ServerPacketManagerError);
    QCOMPARE(busy.count(), controller->busyCheckWait().tries + 1);
}

void TestInstallController::busyCheckIsCancelled()
{
    kit.setScenario(QStringLiteral("dpkg-lock"), QStringLiteral("4242"));
    // A wait far longer than the test's limit: only the cancel ends it.
    controller->setBusyCheckWait({3600 * 1000, 30});
    // The user cancels while the installation waits (the flag is read
    // across threads; here it is set from the waiting thread itself).
    connect(
        controller.get(), &InstallController::serverIsBusy, this,
        [this](bool isBusy) {
            if (isBusy)
                controller->cancelInstallation();
        },
        Qt::DirectConnection);
    QSignalSpy busy(controller.get(), &InstallController::serverIsBusy);
    ContainerConfig config;
    QCOMPARE(
        controller->installNewContainer(credentials, DockerContainer::Socks5Proxy, 38083, TransportProto::Tcp, config),
        ErrorCode::ServerCancelInstallation);
    QCOMPARE(busy.count(), 2);
    QCOMPARE(busy.last().at(0).toBool(), false);
    QVERIFY(!firstArguments(kit.journalCalls(QStringLiteral("docker"))).contains(QStringLiteral("build")));

    // A new installation starts without the old cancel.
    kit.clearScenarios();
    kit.setScenario(QStringLiteral("lsof-listen"), QStringLiteral("tcp:38083"));
    QCOMPARE(
        controller->installNewContainer(credentials, DockerContainer::Socks5Proxy, 38083, TransportProto::Tcp, config),
        ErrorCode::ServerPortAlreadyAllocatedError);
}

void TestInstallController::cancelStopsTheRunningCommand()
{
    // The image build hangs on the server; the installation runs on the
    // server's queue while this thread stays free to cancel it.
    kit.setScenario(QStringLiteral("docker-build"), QStringLiteral("stall"));
    QFuture<InstallController::InstallResult> install =
        controller->installServerAsync(credentials, DockerContainer::Socks5Proxy, 38085, TransportProto::Tcp);
    QTRY_VERIFY_WITH_TIMEOUT(
        firstArguments(kit.journalCalls(QStringLiteral("docker"))).contains(QStringLiteral("build")), 120000);
    QElapsedTimer sinceCancel;
    sinceCancel.start();
    controller->cancelInstallation();
    // The channel of the running command is closed within about a second;
    // the bound here only keeps a broken cancel from hanging the test.
    QTRY_VERIFY_WITH_TIMEOUT(install.isFinished(), 15000);
    qInfo() << "the cancelled installation ended after" << sinceCancel.elapsed() << "ms";
    QCOMPARE(install.result().error, ErrorCode::ServerCancelInstallation);
    QCOMPARE(servers->serversCount(), 0);

    // The next installation is not touched by the old cancel.
    kit.clearScenarios();
    kit.setScenario(QStringLiteral("lsof-listen"), QStringLiteral("tcp:38085"));
    install = controller->installServerAsync(credentials, DockerContainer::Socks5Proxy, 38085, TransportProto::Tcp);
    QTRY_VERIFY_WITH_TIMEOUT(install.isFinished(), 120000);
    QCOMPARE(install.result().error, ErrorCode::ServerPortAlreadyAllocatedError);
}

void TestInstallController::eventLoopStaysResponsiveDuringInstallation()
{
    // A timer on this thread (the thread that owns the controller and the
    // repository, as the GUI thread does) measures how long its event loop
    // was held up at worst during a whole installation.
    QElapsedTimer clock;
    clock.start();
    qint64 last = 0;
    qint64 worst = 0;
    int ticks = 0;
    QTimer timer;
    timer.setInterval(10);
    connect(&timer, &QTimer::timeout, &timer, [&] {
        const qint64 now = clock.elapsed();
        worst = std::max(worst, now - last);
        last = now;
        ++ticks;
    });
    timer.start();
    QFuture<InstallController::InstallResult> install =
        controller->installServerAsync(credentials, DockerContainer::Socks5Proxy, 38086, TransportProto::Tcp);
    QTRY_VERIFY_WITH_TIMEOUT(install.isFinished(), 300000);
    timer.stop();
    qInfo() << "installation took" << clock.elapsed() << "ms; worst gap between ticks of a 10 ms timer:" << worst
            << "ms over" << ticks << "ticks";
    QCOMPARE(install.result().error, ErrorCode::NoError);
    QVERIFY(install.result().wasContainerInstalled);
    QVERIFY(ticks > 0);
    QCOMPARE(servers->serversCount(), 1);
}

void TestInstallController::scanFindsContainers()
{
    // A DNS image that publishes nothing but declares its port.
    const auto built = kit.runCommand(
        QStringLiteral("mkdir -p /opt/tessaro/dnsimage && printf 'FROM alpine\\nEXPOSE 53/udp\\n' > "
                       "/opt/tessaro/dnsimage/Dockerfile && sudo docker build -t dnsimage /opt/tessaro/dnsimage"));
    QVERIFY2(built.exitCode == 0, built.err.constData());
    runContainer(QStringLiteral("tessaro-dns"), QString(), QStringLiteral("dnsimage"));
    runContainer(QStringLiteral("tessaro-sftp"), QStringLiteral("-p 2222:22/tcp"));
    runContainer(QStringLiteral("tessaro-wireguard"), QStringLiteral("-p 51820:51820/udp"));
    runContainer(QStringLiteral("tessaro-openvpn-cloak"), QStringLiteral("-p 8443:443/tcp"));
    runContainer(QStringLiteral("tessaro-shadowsocks"), QStringLiteral("-p 6789:6789/tcp"));
    runContainer(QStringLiteral("tessaro-somethingnew"), QStringLiteral("-p 7000:7000/tcp"));
    runContainer(QStringLiteral("unrelated"), QStringLiteral("-p 7001:7001/tcp"));

    controller->addEmptyServer(credentials);
    QCOMPARE(servers->serversCount(), 1);
    const QString serverId = servers->serverIdAt(0);
    auto record = servers->selfHostedAdminServerConfig(serverId);
    QVERIFY(record);
    QVERIFY(record->containers.isEmpty());
    QCOMPARE(record->defaultContainer, DockerContainer::None);
    QVERIFY(!record->description.isEmpty());

    QSignalSpy appended(controller.get(), &InstallController::clientAppendRequested);
    QCOMPARE(controller->scanServerForInstalledContainers(serverId), ErrorCode::NoError);
    record = servers->selfHostedAdminServerConfig(serverId);
    QCOMPARE(record->containers.keys(),
             (QList<DockerContainer>{DockerContainer::WireGuard, DockerContainer::Dns, DockerContainer::Sftp}));
    QCOMPARE(record->defaultContainer, DockerContainer::WireGuard);
    QCOMPARE(record->containers.value(DockerContainer::Sftp).getPort(), QStringLiteral("2222"));
    const ContainerConfig wireguard = record->containers.value(DockerContainer::WireGuard);
    QCOMPARE(wireguard.getPort(), QStringLiteral("51820"));
    QCOMPARE(wireguard.getTransportProto(), QStringLiteral("udp"));
    QVERIFY(wireguard.hasClientConfig());
    // The config was issued here, on a server the user administers: it runs as the user's own.
    QVERIFY(appSettings->isIssuedConfig(QStringLiteral("tessaro-wireguard"), wireguard.getNativeConfig()));
    QCOMPARE(appended.count(), 1);
    QCOMPARE(appended.at(0).at(0).toString(), serverId);
    QCOMPARE(appended.at(0).at(1).toString(), wireguard.getClientId());
    QCOMPARE(appended.at(0).at(2).toString(), InstallController::adminClientName());
    QVERIFY(appended.at(0).at(2).toString().startsWith(QStringLiteral("Admin [")));

    // A second scan finds nothing new and issues nothing.
    const int issued = *configuratorCalls;
    QCOMPARE(controller->scanServerForInstalledContainers(serverId), ErrorCode::NoError);
    QCOMPARE(*configuratorCalls, issued);
    QCOMPARE(appended.count(), 1);
}

void TestInstallController::scanKeepsWhatHasAClient()
{
    runContainer(QStringLiteral("tessaro-sftp"), QStringLiteral("-p 2222:22/tcp"));
    runContainer(QStringLiteral("tessaro-openvpn"), QStringLiteral("-p 1194:1194/udp"));
    const QString serverId = addAdminServer(credentials, {}, DockerContainer::None);
    // No configurator issues OpenVPN clients here: the scan reports that
    // failure, and the SFTP container found beside it is stored.
    QCOMPARE(controller->scanServerForInstalledContainers(serverId), ErrorCode::InternalError);
    QCOMPARE(servers->selfHostedAdminServerConfig(serverId)->containers.keys(),
             QList<DockerContainer>{DockerContainer::Sftp});

    // Adding the server on new credentials for SFTP: the server is stored
    // with its SFTP container, and the OpenVPN failure is reported.
    bool wasInstalled = true;
    QCOMPARE(controller->installServer(credentials, DockerContainer::Sftp, 2222, TransportProto::Tcp, wasInstalled),
             ErrorCode::InternalError);
    QCOMPARE(servers->serversCount(), 2);
    const auto added = servers->selfHostedAdminServerConfig(servers->serverIdAt(1));
    QVERIFY(added);
    QCOMPARE(added->containers.keys(), QList<DockerContainer>{DockerContainer::Sftp});
    QCOMPARE(added->defaultContainer, DockerContainer::Sftp);

    // For OpenVPN alone nothing can be stored: no server either.
    QCOMPARE(kit.runCommand(QStringLiteral("sudo docker rm -f tessaro-sftp")).exitCode, 0);
    QCOMPARE(controller->installServer(credentials, DockerContainer::OpenVpn, 1194, TransportProto::Udp, wasInstalled),
             ErrorCode::InternalError);
    QCOMPARE(servers->serversCount(), 2);
}

void TestInstallController::rootLogin_data()
{
    QTest::addColumn<bool>("withSudo");
    QTest::addRow("root with sudo") << true;
    // A fresh server: root and no sudo. The installation installs sudo;
    // every operation after it finds the server without sudo again.
    QTest::addRow("root without sudo") << false;
}

// A login named root, on a server with and without sudo: a new server and a
// further container are installed, a scan finds a container the record
// lacks, a removal and a clearing remove what they say.
void TestInstallController::rootLogin()
{
    QFETCH(bool, withSudo);
    SshServerKit::Options options;
    options.accountName = QStringLiteral("root");
    SshServerKit rootKit(options);
    QVERIFY2(rootKit.start(), qPrintable(rootKit.errorString()));
    const auto key = rootKit.makeKeyPair(SshServerKit::KeyType::Ed25519, SshServerKit::KeyFormat::OpenSsh);
    const ServerCredentials root = rootKit.keyCredentials(key.privateKey);
    QCOMPARE(root.userName, QStringLiteral("root"));
    QCOMPARE(rootKit.runCommand(QStringLiteral("whoami")).out.trimmed(), QByteArray("root"));
    const QString sudoTool = rootKit.rootDir() + QStringLiteral("/tools/sudo");
    const auto takeSudoAway = [&]() {
        if (!withSudo && QFileInfo::exists(sudoTool))
            QVERIFY(rootKit.removeTool(QStringLiteral("sudo")));
        QCOMPARE(QFileInfo::exists(sudoTool), withSudo);
    };
    const auto running = [&]() {
        return rootKit.runCommand(QStringLiteral("docker ps -a --format '{{.Names}}'")).out.split('\n');
    };

    takeSudoAway();
    bool wasInstalled = false;
    QCOMPARE(controller->installServer(root, DockerContainer::Sftp, 2222, TransportProto::Tcp, wasInstalled),
             ErrorCode::NoError);
    QVERIFY(wasInstalled);
    // The installation installs sudo where it was missing.
    QVERIFY(QFileInfo::exists(sudoTool));
    QCOMPARE(servers->serversCount(), 1);
    const QString serverId = servers->serverIdAt(0);
    QCOMPARE(servers->selfHostedAdminServerConfig(serverId)->containers.keys(),
             QList<DockerContainer>{DockerContainer::Sftp});

    takeSudoAway();
    QCOMPARE(
        controller->installContainer(serverId, DockerContainer::Socks5Proxy, 38080, TransportProto::Tcp, wasInstalled),
        ErrorCode::NoError);
    QVERIFY(wasInstalled);
    QVERIFY(running().contains("tessaro-socks5proxy"));

    // The record forgets the SOCKS5 container; the scan finds it again.
    auto record = servers->selfHostedAdminServerConfig(serverId);
    record->containers.remove(DockerContainer::Socks5Proxy);
    QVERIFY(servers->editServer(serverId, record->toJson(), ServerConfigType::SelfHostedAdmin));
    takeSudoAway();
    QCOMPARE(controller->scanServerForInstalledContainers(serverId), ErrorCode::NoError);
    QCOMPARE(servers->selfHostedAdminServerConfig(serverId)->containers.keys(),
             (QList<DockerContainer>{DockerContainer::Sftp, DockerContainer::Socks5Proxy}));

    takeSudoAway();
    QCOMPARE(controller->removeContainer(serverId, DockerContainer::Sftp), ErrorCode::NoError);
    QVERIFY(!running().contains("tessaro-sftp"));
    QCOMPARE(servers->selfHostedAdminServerConfig(serverId)->containers.keys(),
             QList<DockerContainer>{DockerContainer::Socks5Proxy});

    takeSudoAway();
    QCOMPARE(controller->removeAllContainers(serverId), ErrorCode::NoError);
    QVERIFY(!running().contains("tessaro-socks5proxy"));
    QVERIFY(servers->selfHostedAdminServerConfig(serverId)->containers.isEmpty());
    rootKit.stop();
}

void TestInstallController::removalJudgesTheServersAnswer_data()
{
    QTest::addColumn<bool>("clear");
    QTest::addColumn<QStringList>("scenarios"); // key=value; "sudo=missing": no sudo at all
    QTest::addColumn<ErrorCode>("expected");

    const QList<std::pair<QStringList, ErrorCode>> answers{
        {{}, ErrorCode::NoError},
        // sudo's rights through a group of the image's own, and a login
        // script that prints an error before every command: sudo works, so
        // the removal goes on.
        {{"groups=google-sudoers"}, ErrorCode::NoError},
        {{"login-message=bash: /root/.cargo/env: No such file or directory"}, ErrorCode::NoError},
        {{"sudo=password-required"}, ErrorCode::ServerUserPasswordRequired},
        {{"sudo=not-in-sudoers"}, ErrorCode::ServerUserNotAllowedInSudoers},
        {{"sudo=not-allowed"}, ErrorCode::ServerUserNotAllowedInSudoers},
        {{"sudo=missing"}, ErrorCode::ServerSudoPackageIsNotPreinstalled},
        // sudo 1.9 without a rule for this host, sudo 1.8 without a terminal
        // for the password, "Defaults requiretty" of older RHEL and CentOS.
        {{"sudo=not-allowed-host"}, ErrorCode::ServerUserNotAllowedInSudoers},
        {{"sudo=no-askpass"}, ErrorCode::ServerUserPasswordRequired},
        {{"sudo=requiretty"}, ErrorCode::ServerUserNotAllowedInSudoers},
        // A German server: its sudo answers in the client's words all the
        // same.
        {{"locale=de_DE.UTF-8", "sudo=password-required"}, ErrorCode::ServerUserPasswordRequired},
        {{"locale=de_DE.UTF-8", "sudo=requiretty"}, ErrorCode::ServerUserNotAllowedInSudoers},
        // sudo works, Docker's daemon does not.
        {{"docker-daemon=down"}, ErrorCode::ContainerRuntimeServiceNotRunning},
    };
    for (const bool clear : {false, true}) {
        for (const auto &[scenarios, expected] : answers) {
            QTest::addRow("%s, %s", clear ? "clear" : "remove",
                          scenarios.isEmpty() ? "sudo works" : qPrintable(scenarios.join(u',')))
                << clear << scenarios << expected;
        }
    }
}

void TestInstallController::removalJudgesTheServersAnswer()
{
    QFETCH(bool, clear);
    QFETCH(QStringList, scenarios);
    QFETCH(ErrorCode, expected);

    runContainer(QStringLiteral("tessaro-sftp"), QStringLiteral("-p 2222:22/tcp"));
    runContainer(QStringLiteral("tessaro-socks5proxy"), QStringLiteral("-p 38080:1080/tcp"));
    const QMap<DockerContainer, ContainerConfig> stored{
        {DockerContainer::Sftp,
         InstallerBase::defaultContainerConfig(DockerContainer::Sftp, 2222, TransportProto::Tcp)},
        {DockerContainer::Socks5Proxy,
         InstallerBase::defaultContainerConfig(DockerContainer::Socks5Proxy, 38080, TransportProto::Tcp)},
    };
    const QString serverId = addAdminServer(credentials, stored, DockerContainer::Sftp);

    const bool sudoMissing = scenarios.contains(QStringLiteral("sudo=missing"));
    for (const QString &scenario : scenarios) {
        const qsizetype eq = scenario.indexOf(u'=');
        if (scenario != QLatin1String("sudo=missing"))
            kit.setScenario(scenario.left(eq), scenario.mid(eq + 1));
    }
    if (sudoMissing)
        QVERIFY(kit.removeTool(QStringLiteral("sudo")));

    const ErrorCode result = clear ? controller->removeAllContainers(serverId)
                                   : controller->removeContainer(serverId, DockerContainer::Sftp);
    QCOMPARE(result, expected);

    const auto record = servers->selfHostedAdminServerConfig(serverId);
    QVERIFY(record);
    if (expected != ErrorCode::NoError) {
        // Nothing was removed: the record keeps both containers, and a scan
        // while the server still refuses says so instead of finding nothing.
        QCOMPARE(record->containers.keys(), stored.keys());
        QCOMPARE(record->defaultContainer, DockerContainer::Sftp);
        QCOMPARE(controller->scanServerForInstalledContainers(serverId), expected);
        QCOMPARE(servers->selfHostedAdminServerConfig(serverId)->containers.keys(), stored.keys());
    }

    kit.clearScenarios();
    if (sudoMissing)
        QVERIFY(kit.restoreTool(QStringLiteral("sudo")));
    const QByteArray running = kit.runCommand(QStringLiteral("sudo docker ps --format '{{.Names}}'")).out;
    if (expected != ErrorCode::NoError) {
        QVERIFY2(running.contains("tessaro-sftp") && running.contains("tessaro-socks5proxy"), running.constData());
    } else if (clear) {
        QVERIFY2(!running.contains("tessaro-"), running.constData());
        QVERIFY(record->containers.isEmpty());
        QCOMPARE(record->defaultContainer, DockerContainer::None);
    } else {
        QVERIFY2(!running.contains("tessaro-sftp") && running.contains("tessaro-socks5proxy"), running.constData());
        QCOMPARE(record->containers.keys(), QList<DockerContainer>{DockerContainer::Socks5Proxy});
        QCOMPARE(record->defaultContainer, DockerContainer::Socks5Proxy);
    }
}

// A clearing after which one container still stands: the record drops those
// that are gone and keeps the one the server still has, and the clearing
// fails. A container that someone removed meanwhile leaves the record at a
// removal that finds nothing to remove.
void TestInstallController::recordFollowsWhatTheServerStillHas()
{
    runContainer(QStringLiteral("tessaro-sftp"), QStringLiteral("-p 2222:22/tcp"));
    runContainer(QStringLiteral("tessaro-socks5proxy"), QStringLiteral("-p 38080:1080/tcp"));
    const QMap<DockerContainer, ContainerConfig> stored{
        {DockerContainer::Sftp,
         InstallerBase::defaultContainerConfig(DockerContainer::Sftp, 2222, TransportProto::Tcp)},
        {DockerContainer::Socks5Proxy,
         InstallerBase::defaultContainerConfig(DockerContainer::Socks5Proxy, 38080, TransportProto::Tcp)},
    };
    const QString serverId = addAdminServer(credentials, stored, DockerContainer::Sftp);

    // The daemon cannot remove the SOCKS5 container.
    kit.setScenario(QStringLiteral("docker-rm-busy"), QStringLiteral("tessaro-socks5proxy"));
    QCOMPARE(controller->removeAllContainers(serverId), ErrorCode::ServerDockerFailedError);
    auto record = servers->selfHostedAdminServerConfig(serverId);
    QCOMPARE(record->containers.keys(), QList<DockerContainer>{DockerContainer::Socks5Proxy});
    QCOMPARE(record->defaultContainer, DockerContainer::Socks5Proxy);

    kit.clearScenarios();
    QCOMPARE(kit.runCommand(QStringLiteral("sudo docker rm -f tessaro-socks5proxy")).exitCode, 0);
    QCOMPARE(controller->removeContainer(serverId, DockerContainer::Socks5Proxy), ErrorCode::NoError);
    record = servers->selfHostedAdminServerConfig(serverId);
    QVERIFY(record->containers.isEmpty());
    QCOMPARE(record->defaultContainer, DockerContainer::None);
}

void TestInstallController::removalWithTheConnectionLost_data()
{
    QTest::addColumn<bool>("clear");
    // The docker command of the removal during which the connection goes:
    // after the containers were removed, or before.
    QTest::addColumn<QString>("heldCommand");
    QTest::addColumn<bool>("removed");
    QTest::addColumn<StallingSshServer::Cut>("cut");

    for (const bool clear : {false, true}) {
        for (const bool removed : {true, false}) {
            for (const auto cut : {StallingSshServer::Cut::Reset, StallingSshServer::Cut::Close}) {
                const QString held = !removed ? QStringLiteral("stop")
                                     : clear  ? QStringLiteral("network")
                                              : QStringLiteral("rmi");
                QTest::addRow("%s, connection %s %s", clear ? "clear" : "remove",
                              cut == StallingSshServer::Cut::Reset ? "reset" : "closed",
                              removed ? "after the removal" : "before the removal")
                    << clear << held << removed << cut;
            }
        }
    }
}

// The connection goes while the removal's script runs on the server: the
// record follows what a new connection finds on the server, and the answer
// says the connection was lost where the containers still stand.
void TestInstallController::removalWithTheConnectionLost()
{
    QFETCH(bool, clear);
    QFETCH(QString, heldCommand);
    QFETCH(bool, removed);
    QFETCH(StallingSshServer::Cut, cut);

    runContainer(QStringLiteral("tessaro-sftp"), QStringLiteral("-p 2222:22/tcp"));
    runContainer(QStringLiteral("tessaro-socks5proxy"), QStringLiteral("-p 38080:1080/tcp"));
    const QMap<DockerContainer, ContainerConfig> stored{
        {DockerContainer::Sftp,
         InstallerBase::defaultContainerConfig(DockerContainer::Sftp, 2222, TransportProto::Tcp)},
        {DockerContainer::Socks5Proxy,
         InstallerBase::defaultContainerConfig(DockerContainer::Socks5Proxy, 38080, TransportProto::Tcp)},
    };
    StallingSshServer relay(StallingSshServer::Mode::RelayUntilFrozen, kit.port());
    QVERIFY(relay.startListening());
    ServerCredentials throughRelay = credentials;
    throughRelay.port = relay.port();
    const QString serverId = addAdminServer(throughRelay, stored, DockerContainer::Sftp);

    const QString heldFile = kit.stateDir() + QStringLiteral("/docker-held");
    QFile::remove(heldFile);
    kit.setScenario(QStringLiteral("docker-hold"), heldCommand);
    QFuture<ErrorCode> removal = clear ? controller->removeAllContainersAsync(serverId)
                                       : controller->removeContainerAsync(serverId, DockerContainer::Sftp);
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(heldFile), 60000);
    const int connections = relay.acceptedConnections();
    relay.cut(cut);
    QTRY_VERIFY_WITH_TIMEOUT(removal.isFinished(), 60000);
    kit.clearScenarios();

    // The held command ends with its connection, and the rest of the
    // script with it.
    QFile held(heldFile);
    QVERIFY(held.open(QIODevice::ReadOnly));
    const QByteArray heldPid = held.readAll().trimmed();
    held.close();
    QTRY_VERIFY_WITH_TIMEOUT(processEnded(heldPid), 10000);
    QVERIFY(QFile::remove(heldFile));

    // One new connection, for the listing.
    QCOMPARE(relay.acceptedConnections(), connections + 1);
    const QByteArray running = kit.runCommand(QStringLiteral("sudo docker ps -a --format '{{.Names}}'")).out;
    const auto record = servers->selfHostedAdminServerConfig(serverId);
    QVERIFY(record);
    if (!removed) {
        QCOMPARE(removal.result(), ErrorCode::SshConnectionLostError);
        QVERIFY2(running.contains("tessaro-sftp") && running.contains("tessaro-socks5proxy"), running.constData());
        QCOMPARE(record->containers.keys(), stored.keys());
        QCOMPARE(record->defaultContainer, DockerContainer::Sftp);
    } else if (clear) {
        QCOMPARE(removal.result(), ErrorCode::NoError);
        QVERIFY2(!running.contains("tessaro-"), running.constData());
        QVERIFY(record->containers.isEmpty());
        QCOMPARE(record->defaultContainer, DockerContainer::None);
    } else {
        QCOMPARE(removal.result(), ErrorCode::NoError);
        QVERIFY2(!running.contains("tessaro-sftp") && running.contains("tessaro-socks5proxy"), running.constData());
        QCOMPARE(record->containers.keys(), QList<DockerContainer>{DockerContainer::Socks5Proxy});
        QCOMPARE(record->defaultContainer, DockerContainer::Socks5Proxy);
    }
}

void TestInstallController::sudoRefusalsInCommandOutput_data()
{
    QTest::addColumn<QString>("output");
    QTest::addColumn<int>("expected"); // -1: nothing refused

    // What real shells and sudo print, beside docker's own answers.
    QTest::newRow("bash without sudo") << "bash: line 1: sudo: command not found\n"
                                       << int(ErrorCode::ServerSudoPackageIsNotPreinstalled);
    QTest::newRow("dash without sudo") << "sh: 1: sudo: not found\n"
                                       << int(ErrorCode::ServerSudoPackageIsNotPreinstalled);
    QTest::newRow("zsh without sudo") << "zsh:1: command not found: sudo\n"
                                      << int(ErrorCode::ServerSudoPackageIsNotPreinstalled);
    QTest::newRow("not in sudoers") << "alice is not in the sudoers file.  This incident will be reported.\n"
                                    << int(ErrorCode::ServerUserNotAllowedInSudoers);
    QTest::newRow("command not allowed")
        << "Sorry, user alice is not allowed to execute '/usr/bin/docker ps' as root on vps.\n"
        << int(ErrorCode::ServerUserNotAllowedInSudoers);
    QTest::newRow("password, no terminal")
        << "sudo: a terminal is required to read the password; either use the -S option to read from standard "
           "input or configure an askpass helper\nsudo: a password is required\n"
        << int(ErrorCode::ServerUserPasswordRequired);
    QTest::newRow("docker missing under sudo") << "sudo: docker: command not found\n" << -1;
    QTest::newRow("nothing to remove") << "Error response from daemon: No such container: tessaro-sftp\n"
                                          "Error response from daemon: No such image: tessaro-sftp:latest\n"
                                       << -1;
    QTest::newRow("removed") << "tessaro-sftp\ntessaro-sftp\nUntagged: tessaro-sftp:latest\n" << -1;
    QTest::newRow("no output") << "" << -1;
}

void TestInstallController::sudoRefusalsInCommandOutput()
{
    QFETCH(QString, output);
    QFETCH(int, expected);
    const std::optional<ErrorCode> refused =
        installdetail::errorFromOutput(installdetail::OutputStep::SudoCommand, output);
    QCOMPARE(refused ? int(*refused) : -1, expected);
}

// Reboot, the switches of an MTProto proxy and its status, against every
// way the server can answer: done only when the server did it (the reboot
// reached the server's reboot, the container runs or stands still as asked),
// the error names the server's reason, and the stored switch follows what
// the server runs.
void TestInstallController::storedServerOperationsJudgeTheServer_data()
{
    QTest::addColumn<QString>("operation");
    QTest::addColumn<QStringList>("scenarios"); // key=value; "sudo=missing": no sudo at all
    QTest::addColumn<ErrorCode>("expected");

    struct State
    {
        QStringList scenarios;
        ErrorCode docker; // the answer of the operations through Docker
        ErrorCode reboot;
    };
    const QList<State> states{
        {{}, ErrorCode::NoError, ErrorCode::NoError},
        {{"login-message=bash: /root/.cargo/env: No such file or directory"}, ErrorCode::NoError, ErrorCode::NoError},
        {{"sudo=password-required"}, ErrorCode::ServerUserPasswordRequired, ErrorCode::ServerUserPasswordRequired},
        {{"sudo=requiretty"}, ErrorCode::ServerUserNotAllowedInSudoers, ErrorCode::ServerUserNotAllowedInSudoers},
        {{"sudo=not-allowed-host"}, ErrorCode::ServerUserNotAllowedInSudoers, ErrorCode::ServerUserNotAllowedInSudoers},
        {{"sudo=missing"},
         ErrorCode::ServerSudoPackageIsNotPreinstalled,
         ErrorCode::ServerSudoPackageIsNotPreinstalled},
        {{"locale=de_DE.UTF-8", "sudo=password-required"},
         ErrorCode::ServerUserPasswordRequired,
         ErrorCode::ServerUserPasswordRequired},
        // sudoers lets the login run docker, and nothing else.
        {{"sudo-allow=docker"}, ErrorCode::NoError, ErrorCode::ServerUserNotAllowedInSudoers},
        {{"docker-daemon=down"}, ErrorCode::ContainerRuntimeServiceNotRunning, ErrorCode::NoError},
    };
    for (const char *operation : {"reboot", "enable", "disable", "status"}) {
        for (const State &state : states) {
            const bool reboot = QByteArray(operation) == "reboot";
            QTest::addRow("%s, %s", operation,
                          state.scenarios.isEmpty() ? "healthy" : qPrintable(state.scenarios.join(u',')))
                << QString::fromLatin1(operation) << state.scenarios << (reboot ? state.reboot : state.docker);
        }
    }
    // Docker refuses the switch itself: the container stays as it was.
    QTest::addRow("enable, docker start fails")
        << QStringLiteral("enable") << QStringList{"docker-fail=start"} << ErrorCode::ServerDockerFailedError;
    QTest::addRow("disable, docker stop fails")
        << QStringLiteral("disable") << QStringList{"docker-fail=stop"} << ErrorCode::ServerDockerFailedError;
}

void TestInstallController::storedServerOperationsJudgeTheServer()
{
    QFETCH(QString, operation);
    QFETCH(QStringList, scenarios);
    QFETCH(ErrorCode, expected);

    runContainer(QStringLiteral("tessaro-mtproxy"), QStringLiteral("-p 8443:443/tcp"));
    const bool enable = operation == QLatin1String("enable");
    // An enable starts a stopped proxy; the others find it running.
    if (enable)
        QCOMPARE(kit.runCommand(QStringLiteral("sudo docker stop tessaro-mtproxy")).exitCode, 0);
    ContainerConfig mtproxy;
    mtproxy.container = DockerContainer::MtProxy;
    MtProxyProtocolConfig switched;
    switched.isEnabled = !enable;
    mtproxy.protocolConfig = switched;
    const QString serverId =
        addAdminServer(credentials, {{DockerContainer::MtProxy, mtproxy}}, DockerContainer::MtProxy);
    const auto runs = [this]() {
        return kit.runCommand(QStringLiteral("sudo docker inspect --format '{{.State.Status}}' tessaro-mtproxy"))
                   .out.trimmed() == "running";
    };
    const bool ranBefore = runs();

    const bool sudoMissing = scenarios.contains(QStringLiteral("sudo=missing"));
    for (const QString &scenario : scenarios) {
        const qsizetype eq = scenario.indexOf(u'=');
        if (scenario != QLatin1String("sudo=missing"))
            kit.setScenario(scenario.left(eq), scenario.mid(eq + 1));
    }
    if (sudoMissing)
        QVERIFY(kit.removeTool(QStringLiteral("sudo")));
    kit.clearJournal();

    ErrorCode result = ErrorCode::UnknownError;
    int status = -1;
    if (operation == QLatin1String("reboot"))
        result = controller->rebootServer(serverId);
    else if (operation == QLatin1String("status"))
        result = controller->queryDockerContainerStatus(serverId, DockerContainer::MtProxy, status);
    else
        result = controller->setContainerEnabled(serverId, DockerContainer::MtProxy, enable);
    const bool rebooted = !kit.journalCalls(QStringLiteral("reboot")).isEmpty();

    kit.clearScenarios();
    if (sudoMissing)
        QVERIFY(kit.restoreTool(QStringLiteral("sudo")));
    QCOMPARE(result, expected);

    if (operation == QLatin1String("reboot"))
        QCOMPARE(rebooted, expected == ErrorCode::NoError);
    if (operation == QLatin1String("status") && expected == ErrorCode::NoError)
        QCOMPARE(status, int(InstallController::Running));
    // The stored switch is what the server runs.
    const bool stored = servers->selfHostedAdminServerConfig(serverId)
                            ->getContainerConfig(DockerContainer::MtProxy)
                            .getMtProxyProtocolConfig()
                            ->isEnabled;
    const bool switchedOver = (operation == QLatin1String("enable") || operation == QLatin1String("disable")) &&
                              expected == ErrorCode::NoError;
    QCOMPARE(runs(), switchedOver ? enable : ranBefore);
    QCOMPARE(stored, runs());
}

// The same operations for a login named root, with and without sudo on the
// server: the commands reach the server either way.
void TestInstallController::storedServerOperationsAsRoot_data()
{
    QTest::addColumn<bool>("withSudo");
    QTest::addRow("root with sudo") << true;
    QTest::addRow("root without sudo") << false;
}

void TestInstallController::storedServerOperationsAsRoot()
{
    QFETCH(bool, withSudo);
    SshServerKit::Options options;
    options.accountName = QStringLiteral("root");
    SshServerKit rootKit(options);
    QVERIFY2(rootKit.start(), qPrintable(rootKit.errorString()));
    const auto key = rootKit.makeKeyPair(SshServerKit::KeyType::Ed25519, SshServerKit::KeyFormat::OpenSsh);
    const ServerCredentials root = rootKit.keyCredentials(key.privateKey);
    const auto docker = [&](const QString &command) { return rootKit.runCommand(QStringLiteral("docker ") + command); };
    QCOMPARE(docker(QStringLiteral("pull alpine:3.15")).exitCode, 0);
    QCOMPARE(docker(QStringLiteral("run -d -p 8443:443/tcp --name tessaro-mtproxy alpine:3.15")).exitCode, 0);
    if (!withSudo)
        QVERIFY(rootKit.removeTool(QStringLiteral("sudo")));
    ContainerConfig mtproxy;
    mtproxy.container = DockerContainer::MtProxy;
    mtproxy.protocolConfig = MtProxyProtocolConfig{};
    const QString serverId = addAdminServer(root, {{DockerContainer::MtProxy, mtproxy}}, DockerContainer::MtProxy);
    const auto state = [&]() {
        return docker(QStringLiteral("inspect --format '{{.State.Status}}' tessaro-mtproxy")).out.trimmed();
    };

    int status = -1;
    QCOMPARE(controller->queryDockerContainerStatus(serverId, DockerContainer::MtProxy, status), ErrorCode::NoError);
    QCOMPARE(status, int(InstallController::Running));
    QCOMPARE(controller->setContainerEnabled(serverId, DockerContainer::MtProxy, false), ErrorCode::NoError);
    QCOMPARE(state(), QByteArray("exited"));
    QCOMPARE(controller->queryDockerContainerStatus(serverId, DockerContainer::MtProxy, status), ErrorCode::NoError);
    QCOMPARE(status, int(InstallController::Stopped));
    QCOMPARE(controller->setContainerEnabled(serverId, DockerContainer::MtProxy, true), ErrorCode::NoError);
    QCOMPARE(state(), QByteArray("running"));
    QVERIFY(servers->selfHostedAdminServerConfig(serverId)
                ->getContainerConfig(DockerContainer::MtProxy)
                .getMtProxyProtocolConfig()
                ->isEnabled);
    QCOMPARE(controller->rebootServer(serverId), ErrorCode::NoError);
    QVERIFY(!rootKit.journalCalls(QStringLiteral("reboot")).isEmpty());
    rootKit.stop();
}

void TestInstallController::containerStatusSecretAndSwitches()
{
    runContainer(QStringLiteral("tessaro-mtproxy"), QStringLiteral("-p 8443:443/tcp"));
    runContainer(QStringLiteral("tessaro-telemt"), QStringLiteral("-p 9443:443/tcp"));
    runContainer(QStringLiteral("tessaro-sftp"), QStringLiteral("-p 2222:22/tcp"));
    ContainerConfig mtproxy;
    mtproxy.container = DockerContainer::MtProxy;
    mtproxy.protocolConfig = MtProxyProtocolConfig{};
    ContainerConfig sftp;
    sftp.container = DockerContainer::Sftp;
    sftp.protocolConfig = SftpProtocolConfig{};
    const QString serverId = addAdminServer(
        credentials, {{DockerContainer::MtProxy, mtproxy}, {DockerContainer::Sftp, sftp}}, DockerContainer::MtProxy);

    // Secrets: exactly 32 hexadecimal digits, of the MTProto proxies only.
    struct SecretCase
    {
        const char *content;
        const char *expected;
    };
    const QList<SecretCase> secrets{{"0123456789abcdef0123456789ABCDEF\n", "0123456789abcdef0123456789ABCDEF"},
                                    {"0123456789abcdef0123456789abcde\n", ""},
                                    {"0123456789abcdef0123456789abcdeg", ""},
                                    {"0123456789abcdef0123456789abcdef0", ""},
                                    {"", ""}};
    const QString secretPath = kit.containerPath(QStringLiteral("tessaro-mtproxy"), QStringLiteral("/data/secret"));
    for (const SecretCase &item : secrets) {
        QFile file(secretPath);
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(item.content);
        file.close();
        QVERIFY(kit.giveToLoginUser(secretPath));
        QCOMPARE(controller->fetchDockerContainerSecret(serverId, DockerContainer::MtProxy),
                 QString::fromLatin1(item.expected));
    }
    QFile::copy(secretPath, kit.containerPath(QStringLiteral("tessaro-sftp"), QStringLiteral("/data/secret")));
    kit.clearJournal();
    QCOMPARE(controller->fetchDockerContainerSecret(serverId, DockerContainer::Sftp), QString());
    QVERIFY(kit.journal().isEmpty());
    // Telemt has no file: empty.
    QCOMPARE(controller->fetchDockerContainerSecret(serverId, DockerContainer::Telemt), QString());

    // Switching: only the MTProto proxies, and the flag is stored.
    kit.clearJournal();
    QCOMPARE(controller->setContainerEnabled(serverId, DockerContainer::Sftp, false), ErrorCode::InternalError);
    QVERIFY(kit.journal().isEmpty());
    int status = -1;
    QCOMPARE(controller->setContainerEnabled(serverId, DockerContainer::MtProxy, false), ErrorCode::NoError);
    QVERIFY(!servers->selfHostedAdminServerConfig(serverId)
                 ->getContainerConfig(DockerContainer::MtProxy)
                 .getMtProxyProtocolConfig()
                 ->isEnabled);
    QCOMPARE(controller->queryDockerContainerStatus(serverId, DockerContainer::MtProxy, status), ErrorCode::NoError);
    QCOMPARE(status, int(InstallController::Stopped));
    QCOMPARE(controller->setContainerEnabled(serverId, DockerContainer::MtProxy, true), ErrorCode::NoError);
    QVERIFY(servers->selfHostedAdminServerConfig(serverId)
                ->getContainerConfig(DockerContainer::MtProxy)
                .getMtProxyProtocolConfig()
                ->isEnabled);
    QCOMPARE(controller->queryDockerContainerStatus(serverId, DockerContainer::MtProxy, status), ErrorCode::NoError);
    QCOMPARE(status, int(InstallController::Running));

    // Status: paused counts as stopped, an absent container as not found.
    QVERIFY(kit.runCommand(QStringLiteral("sudo docker pause tessaro-sftp")).exitCode == 0);
    QCOMPARE(controller->queryDockerContainerStatus(serverId, DockerContainer::Sftp, status), ErrorCode::NoError);
    QCOMPARE(status, int(InstallController::Stopped));
    QCOMPARE(controller->queryDockerContainerStatus(serverId, DockerContainer::Xray, status), ErrorCode::NoError);
    QCOMPARE(status, int(InstallController::NotFound));

    // The MTProto proxy removal drops its data volume; the removal of all
    // containers runs the host script and empties the record.
    kit.clearJournal();
    QCOMPARE(controller->removeContainer(serverId, DockerContainer::MtProxy), ErrorCode::NoError);
    QVERIFY(kit.journalCalls(QStringLiteral("docker"))
                .contains(QStringList({"volume", "rm", "-f", "tessaro-mtproxy-data"})));
    QCOMPARE(servers->selfHostedAdminServerConfig(serverId)->defaultContainer, DockerContainer::Sftp);
    QCOMPARE(controller->removeAllContainers(serverId), ErrorCode::NoError);
    QVERIFY(!kit.runCommand(QStringLiteral("sudo docker ps -a")).out.contains("tessaro-"));
    auto record = servers->selfHostedAdminServerConfig(serverId);
    QVERIFY(record->containers.isEmpty());
    QCOMPARE(record->defaultContainer, DockerContainer::None);

    // Reboot reaches the server's reboot command.
    kit.clearJournal();
    QCOMPARE(controller->rebootServer(serverId), ErrorCode::NoError);
    QVERIFY(!kit.journalCalls(QStringLiteral("reboot")).isEmpty());
}

void TestInstallController::validateConfig_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<DockerContainer>("defaultContainer");
    QTest::addColumn<QString>("clientId");
    QTest::addColumn<ErrorCode>("expected");

    const int admin = int(ServerConfigType::SelfHostedAdmin);
    const int shared = int(ServerConfigType::SelfHostedUser);
    const int native = int(ServerConfigType::Native);
    QTest::addRow("no container") << admin << DockerContainer::None << QString()
                                  << ErrorCode::NoInstalledContainersError;
    QTest::addRow("stored client config") << admin << DockerContainer::WireGuard << "stored" << ErrorCode::NoError;
    QTest::addRow("shared with client config")
        << shared << DockerContainer::WireGuard << "stored" << ErrorCode::NoError;
    QTest::addRow("shared without client config")
        << shared << DockerContainer::WireGuard << QString() << ErrorCode::InternalError;
    QTest::addRow("imported without client config")
        << native << DockerContainer::WireGuard << QString() << ErrorCode::InternalError;
    QTest::addRow("admin without client, unreachable")
        << admin << DockerContainer::Sftp << QString() << ErrorCode::NoError; // a service needs no client
}

void TestInstallController::validateConfig()
{
    QFETCH(int, kind);
    QFETCH(DockerContainer, defaultContainer);
    QFETCH(QString, clientId);
    QFETCH(ErrorCode, expected);

    // Credentials that point at a closed port: any SSH attempt would fail.
    const ServerCredentials closed = closedPortCredentials();
    QMap<DockerContainer, ContainerConfig> containers;
    containers.insert(DockerContainer::WireGuard, wireguardConfig(QStringLiteral("51820"), clientId));
    ContainerConfig sftp;
    sftp.container = DockerContainer::Sftp;
    sftp.protocolConfig = SftpProtocolConfig{};
    containers.insert(DockerContainer::Sftp, sftp);

    QString serverId;
    const auto type = ServerConfigType(kind);
    if (type == ServerConfigType::SelfHostedAdmin) {
        serverId = addAdminServer(closed, containers, defaultContainer);
    } else if (type == ServerConfigType::SelfHostedUser) {
        SelfHostedUserServerConfig record;
        record.description = QStringLiteral("shared");
        record.hostName = closed.hostName;
        record.containers = containers;
        record.defaultContainer = defaultContainer;
        serverId = servers->addServer(QString(), record.toJson(), type);
    } else {
        // An imported config: its containers come from elsewhere.
        std::get<WireGuardProtocolConfig>(containers[DockerContainer::WireGuard].protocolConfig)
            .serverConfig.isThirdPartyConfig = true;
        NativeServerConfig record;
        record.description = QStringLiteral("imported");
        record.hostName = closed.hostName;
        record.containers = containers;
        record.defaultContainer = defaultContainer;
        serverId = servers->addServer(QString(), record.toJson(), type);
    }
    QVERIFY(!serverId.isEmpty());
    QCOMPARE(servers->serverKind(serverId), type);

    QSignalSpy validated(controller.get(), &InstallController::configValidated);
    QSignalSpy failed(controller.get(), &InstallController::validationErrorOccurred);
    QSignalSpy appended(controller.get(), &InstallController::clientAppendRequested);
    controller->validateConfig(serverId);
    // The answer comes after the call has returned, also when the check
    // needs no server and its task is done at once.
    QCOMPARE(validated.count(), 0);
    QVERIFY(validated.wait(60000));
    QCOMPARE(validated.count(), 1);
    QCOMPARE(validated.at(0).at(0).toBool(), expected == ErrorCode::NoError);
    if (expected == ErrorCode::NoError) {
        QCOMPARE(failed.count(), 0);
    } else {
        QCOMPARE(failed.count(), 1);
        QCOMPARE(failed.at(0).at(0).value<ErrorCode>(), expected);
    }
    QCOMPARE(appended.count(), 0);
    QCOMPARE(*configuratorCalls, 0);
}

void TestInstallController::validateConfigIssuesAdminConfig()
{
    const QString serverId =
        addAdminServer(credentials, {{DockerContainer::WireGuard, wireguardConfig(QStringLiteral("51820"))}},
                       DockerContainer::WireGuard);
    QSignalSpy validated(controller.get(), &InstallController::configValidated);
    QSignalSpy appended(controller.get(), &InstallController::clientAppendRequested);
    controller->validateConfig(serverId);
    QVERIFY(validated.wait(60000));
    QCOMPARE(validated.at(0).at(0).toBool(), true);
    QCOMPARE(appended.count(), 1);
    const ContainerConfig stored =
        servers->selfHostedAdminServerConfig(serverId)->getContainerConfig(DockerContainer::WireGuard);
    QVERIFY(stored.hasClientConfig());
    QCOMPARE(appended.at(0).at(1).toString(), stored.getClientId());

    // Incomplete credentials: nothing can be issued.
    ServerCredentials noSecret = credentials;
    noSecret.secretData.clear();
    const QString other =
        addAdminServer(noSecret, {{DockerContainer::WireGuard, wireguardConfig("51820")}}, DockerContainer::WireGuard);
    QSignalSpy failed(controller.get(), &InstallController::validationErrorOccurred);
    controller->validateConfig(other);
    QVERIFY(validated.wait(60000));
    QCOMPARE(validated.last().at(0).toBool(), false);
    QCOMPARE(failed.at(0).at(0).value<ErrorCode>(), ErrorCode::InternalError);
}

void TestInstallController::updateServerConfig()
{
    // Equal WireGuard server settings: stored without any connection.
    const ServerCredentials closed = closedPortCredentials();
    const ContainerConfig oldConfig = wireguardConfig(QStringLiteral("51820"), QStringLiteral("old-client"));
    const QString serverId =
        addAdminServer(closed, {{DockerContainer::WireGuard, oldConfig}}, DockerContainer::WireGuard);
    ContainerConfig newConfig = oldConfig;
    std::get<WireGuardProtocolConfig>(newConfig.protocolConfig).clientConfig->mtu = QStringLiteral("1280");
    QCOMPARE(controller->updateServerConfig(serverId, DockerContainer::WireGuard, oldConfig, newConfig),
             ErrorCode::NoError);
    QVERIFY(servers->selfHostedAdminServerConfig(serverId)->getContainerConfig(DockerContainer::WireGuard) ==
            newConfig);
    QVERIFY(kit.journal().isEmpty());

    // A changed port needs the server (the container is rebuilt): the
    // unreachable one is named so, and the record stays.
    ContainerConfig moved = wireguardConfig(QStringLiteral("51821"), QStringLiteral("old-client"));
    QCOMPARE(controller->updateServerConfig(serverId, DockerContainer::WireGuard, newConfig, moved),
             ErrorCode::SshTimeoutError);
    QVERIFY(servers->selfHostedAdminServerConfig(serverId)->getContainerConfig(DockerContainer::WireGuard) ==
            newConfig);

    // A rebuild on the real server: the old client is revoked and the stored
    // config keeps no client part.
    const QString liveId =
        addAdminServer(credentials, {{DockerContainer::WireGuard, oldConfig}}, DockerContainer::WireGuard);
    QSignalSpy revoked(controller.get(), &InstallController::clientRevocationRequested);
    ContainerConfig rebuilt = wireguardConfig(QStringLiteral("51822"), QStringLiteral("old-client"));
    QCOMPARE(controller->updateServerConfig(liveId, DockerContainer::WireGuard, oldConfig, rebuilt),
             ErrorCode::NoError);
    QVERIFY(firstArguments(kit.journalCalls(QStringLiteral("docker"))).contains(QStringLiteral("build")));
    QVERIFY(kit.journalCalls(QStringLiteral("lsof")).isEmpty()); // an update skips the port check
    QCOMPARE(revoked.count(), 1);
    QCOMPARE(revoked.at(0).at(0).toString(), liveId);
    QCOMPARE(revoked.at(0).at(1).value<ContainerConfig>().getClientId(), QStringLiteral("old-client"));
    const ContainerConfig stored =
        servers->selfHostedAdminServerConfig(liveId)->getContainerConfig(DockerContainer::WireGuard);
    QVERIFY(!stored.hasClientConfig());
    QCOMPARE(stored.getPort(), QStringLiteral("51822"));

    // Client-side settings only: no SSH, kinds 8, 9 and 10.
    kit.clearJournal();
    QCOMPARE(controller->updateClientConfig(serverId, DockerContainer::WireGuard, oldConfig), ErrorCode::NoError);
    QVERIFY(servers->selfHostedAdminServerConfig(serverId)->getContainerConfig(DockerContainer::WireGuard) ==
            oldConfig);
    QCOMPARE(controller->updateClientConfig(QStringLiteral("no-such-server"), DockerContainer::WireGuard, oldConfig),
             ErrorCode::InternalError);
    QVERIFY(kit.journal().isEmpty());
}

void TestInstallController::storedServerOperationsNeedCredentials()
{
    ServerCredentials incomplete = credentials;
    incomplete.hostName.clear();
    const QString serverId = addAdminServer(incomplete, {}, DockerContainer::None);
    const QString unknown = QStringLiteral("no-such-server");
    int status = -1;
    MtProxyContainerDiagnostics diagnostics;
    diagnostics.clientsConnected = 7;
    bool wasInstalled = true;
    for (const QString &id : {serverId, unknown}) {
        QCOMPARE(controller->scanServerForInstalledContainers(id), ErrorCode::InternalError);
        QCOMPARE(controller->removeContainer(id, DockerContainer::Sftp), ErrorCode::InternalError);
        QCOMPARE(controller->removeAllContainers(id), ErrorCode::InternalError);
        QCOMPARE(controller->rebootServer(id), ErrorCode::InternalError);
        QCOMPARE(controller->setContainerEnabled(id, DockerContainer::MtProxy, true), ErrorCode::InternalError);
        QCOMPARE(controller->queryDockerContainerStatus(id, DockerContainer::Sftp, status), ErrorCode::InternalError);
        QCOMPARE(status, int(InstallController::Unknown));
        QCOMPARE(controller->queryContainerDiagnostics(id, DockerContainer::MtProxy, 443, diagnostics),
                 ErrorCode::InternalError);
        QVERIFY(diagnostics == MtProxyContainerDiagnostics());
        QCOMPARE(controller->fetchDockerContainerSecret(id, DockerContainer::MtProxy), QString());
        QCOMPARE(controller->installContainer(id, DockerContainer::Sftp, 2222, TransportProto::Tcp, wasInstalled),
                 ErrorCode::InternalError);
    }
    QVERIFY(kit.journal().isEmpty());
}

void TestInstallController::helpers()
{
    // The removal script drops the data volume only when asked.
    const ScriptVars vars = genBaseVars(credentials, DockerContainer::MtProxy);
    const QString keep = InstallController::removeContainerScript(vars, false);
    const QString drop = InstallController::removeContainerScript(vars, true);
    QVERIFY(keep.contains(QStringLiteral("sudo docker rm -fv tessaro-mtproxy")));
    QVERIFY(!keep.contains(QStringLiteral("volume rm")));
    QVERIFY(drop.endsWith(QStringLiteral("\nsudo docker volume rm -f tessaro-mtproxy-data 2>/dev/null || true")));

    // Reinstall decisions.
    ContainerConfig mtOld;
    mtOld.container = DockerContainer::MtProxy;
    mtOld.protocolConfig = MtProxyProtocolConfig{};
    ContainerConfig mtNew = mtOld;
    std::get<MtProxyProtocolConfig>(mtNew.protocolConfig).port = QStringLiteral("443");
    QVERIFY(!InstallController::isReinstallContainerRequired(DockerContainer::MtProxy, mtOld, mtNew));
    std::get<MtProxyProtocolConfig>(mtNew.protocolConfig).port = QStringLiteral("8443");
    QVERIFY(InstallController::isReinstallContainerRequired(DockerContainer::MtProxy, mtOld, mtNew));
    QVERIFY(InstallController::isReinstallContainerRequired(DockerContainer::Socks5Proxy, mtOld, mtOld));
    QVERIFY(!InstallController::isReinstallContainerRequired(DockerContainer::Sftp, mtOld, mtNew));
    QVERIFY(!InstallController::isReinstallContainerRequired(DockerContainer::WireGuard, mtOld, wireguardConfig("1")));
    QVERIFY(InstallController::isReinstallContainerRequired(DockerContainer::WireGuard, wireguardConfig("1"),
                                                            wireguardConfig("2")));

    // Installers by kind.
    const QList<QPair<DockerContainer, const char *>> installers{{DockerContainer::Sftp, "SftpInstaller"},
                                                                 {DockerContainer::Socks5Proxy, "Socks5Installer"},
                                                                 {DockerContainer::TorWebSite, "TorInstaller"},
                                                                 {DockerContainer::MtProxy, "MtProxyInstaller"},
                                                                 {DockerContainer::Telemt, "TelemtInstaller"},
                                                                 {DockerContainer::Dns, "InstallerBase"},
                                                                 {DockerContainer::Ipsec, "InstallerBase"},
                                                                 {DockerContainer::None, "InstallerBase"},
                                                                 {DockerContainer::Twg, "TwgInstaller"},
                                                                 {DockerContainer::Twg2, "TwgInstaller"},
                                                                 {DockerContainer::WireGuard, "WireguardInstaller"},
                                                                 {DockerContainer::OpenVpn, "OpenVpnInstaller"},
                                                                 {DockerContainer::Xray, "XrayInstaller"},
                                                                 {DockerContainer::SSXray, "XrayInstaller"}};
    for (const auto &[container, className] : installers) {
        std::unique_ptr<InstallerBase> installer(controller->createInstaller(container));
        QCOMPARE(installer->metaObject()->className(), className);
        // Made on a queue's worker thread: no parent on the controller's
        // thread; the caller owns it.
        QCOMPARE(installer->parent(), nullptr);
    }

    // A PEM key without a way to ask for its passphrase: 303, credentials
    // unchanged, nothing sent.
    ServerCredentials pem = credentials;
    pem.secretData = QStringLiteral("-----BEGIN RSA PRIVATE KEY-----\nxx\n-----END RSA PRIVATE KEY-----\n");
    const ServerCredentials before = pem;
    QString output;
    QCOMPARE(controller->checkSshConnection(pem, output, {}), ErrorCode::SshPrivateKeyError);
    QVERIFY(pem == before);
    // A key without passphrase is read and logs in; the credentials then
    // hold the key as it was read.
    ServerCredentials good = credentials;
    QCOMPARE(controller->checkSshConnection(good, output, [] { return QString(); }), ErrorCode::NoError);
    QVERIFY(!good.secretData.isEmpty());

    // Clearing the cached profile of a VPN container drops its client part.
    const QString serverId = addAdminServer(
        credentials, {{DockerContainer::WireGuard, wireguardConfig(QStringLiteral("51820"), QStringLiteral("c1"))}},
        DockerContainer::WireGuard);
    QSignalSpy revoked(controller.get(), &InstallController::clientRevocationRequested);
    controller->clearCachedProfile(serverId, DockerContainer::Sftp);
    QCOMPARE(revoked.count(), 0);
    controller->clearCachedProfile(serverId, DockerContainer::WireGuard);
    QCOMPARE(revoked.count(), 1);
    QCOMPARE(revoked.at(0).at(1).value<ContainerConfig>().getClientId(), QStringLiteral("c1"));
    QVERIFY(!servers->selfHostedAdminServerConfig(serverId)
                 ->getContainerConfig(DockerContainer::WireGuard)
                 .hasClientConfig());

    // A drive mount starts and answers later: a password the server refuses
    // ends with the refusal and nothing mounted (the share itself is covered
    // by the SFTP drive test); a user name that reads as an option is refused
    // before anything starts.
    {
        SshSession session; // records the server's host key in the client's known_hosts
        QCOMPARE(session.runScript(credentials, QStringLiteral("true")), ErrorCode::NoError);
    }
    QSignalSpy mounted(controller.get(), &InstallController::sftpDriveMountFinished);
    QCOMPARE(controller->mountSftpDrive(credentials, QString::number(credentials.port), QStringLiteral("pw"),
                                        QStringLiteral("sftp_user")),
             ErrorCode::NoError);
    QVERIFY(mounted.wait(60000));
    QCOMPARE(mounted.at(0).at(0).value<ErrorCode>(), ErrorCode::SshRequestDeniedError);
    QCOMPARE(tessaro::platform::sftpMountPoints(), QStringList());
    QCOMPARE(controller->mountSftpDrive(credentials, QString::number(credentials.port), QStringLiteral("pw"),
                                        QStringLiteral("-oProxyCommand=x")),
             ErrorCode::InternalError);
}

QTEST_GUILESS_MAIN(TestInstallController)
#include "tst_installcontroller.moc"
