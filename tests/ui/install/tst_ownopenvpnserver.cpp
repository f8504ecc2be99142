// The user's own OpenVPN server through the real composition, with Debian's
// openvpn as the tunnel. The sshd kit stands in for the server: its stand-in
// docker runs an OpenVPN container whose easy-rsa signs this device's client.
// The user types the kit's credentials on the credentials page, the install
// finds the container and issues the client, and Connect has the service
// stand-in run openvpn on the issued config in a client network namespace,
// beside an openvpn server (tests/support/openvpnnetnskit) that uses the
// container's CA, server certificate and tls-auth key. The issued config
// names the kit's address, 127.0.0.1: in the client namespace a UDP relay on
// that address passes the datagrams on to the namespaced server.
//
// Also what a peer controls: certificate files of the server that carry
// directives, and a key that carries a server's SSH credentials with extra
// client lines. Neither may run a script or write a file through openvpn.

#include "core/controllers/serverscontroller.h"
#include "core/errorcodes.h"
#include "core/ipc/ipccontract.h"
#include "core/settings/secureappsettingsrepository.h"
#include "core/settings/secureqsettings.h"
#include "core/settings/secureserversrepository.h"
#include "tests/support/kitcontainers.h"
#include "tests/support/memorycredentialstore.h"
#include "tests/support/netnspair.h"
#include "tests/support/openvpnnetnskit.h"
#include "tests/support/servicestandin.h"
#include "tests/support/sshserverkit.h"
#include "tests/support/testenv.h"
#include "transfer/import/importcontroller.h"
#include "ui/controllers/connectionuicontroller.h"
#include "ui/controllers/installuicontroller.h"
#include "ui/corecontroller.h"
#include "vpn/controllers/connectioncontroller.h"
#include "vpn/vpnconnection.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkDatagram>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <QUdpSocket>

#include <memory>

using namespace tessaro;
using tessaro::test::NetnsScope;
using tessaro::test::OpenVpnNetnsKit;
using tessaro::test::ServiceStandIn;
using tessaro::test::SshServerKit;
using tessaro::test::waitFor;

namespace {

constexpr int kServerWaitMs = 120000;
constexpr int kConnectWaitMs = 40000;
constexpr int kWaitMs = 10000;
constexpr int kShutdownMs = 10000;
constexpr quint16 kOpenVpnPort = 1194;

const QString kContainer = QStringLiteral("tessaro-openvpn");
const QString kFolder = QStringLiteral("/opt/tessaro/openvpn");

// What the installer reads back from the container: the template's cipher,
// digest and tls-auth, as the namespaced server runs them.
const QByteArray kServerConf = "port 1194\nproto udp\ndev tun\nserver 10.8.0.0 255.255.255.0\n"
                               "cipher AES-256-GCM\nauth SHA512\ntls-auth /opt/tessaro/openvpn/ta.key 0\n";

// Passes the UDP datagrams sent to the loopback address of the namespace it
// starts in on to the namespaced openvpn server, and the answers back to the
// last sender. Lives on a thread of its own, which stays in the namespace.
class LoopbackRelay : public QObject
{
public:
    bool start(const QString &netns)
    {
        m_scope = std::make_unique<NetnsScope>(netns);
        if (!m_scope->isEntered())
            return false;
        m_front = new QUdpSocket(this);
        m_back = new QUdpSocket(this);
        if (!m_front->bind(QHostAddress::LocalHost, kOpenVpnPort) || !m_back->bind(QHostAddress::AnyIPv4, 0))
            return false;
        connect(m_front, &QUdpSocket::readyRead, this, [this] {
            while (m_front->hasPendingDatagrams()) {
                const QNetworkDatagram datagram = m_front->receiveDatagram();
                m_peer = datagram.senderAddress();
                m_peerPort = quint16(datagram.senderPort());
                m_back->writeDatagram(datagram.data(), QHostAddress(tessaro::test::NetnsPair::serverAddress()),
                                      kOpenVpnPort);
            }
        });
        connect(m_back, &QUdpSocket::readyRead, this, [this] {
            while (m_back->hasPendingDatagrams()) {
                const QNetworkDatagram datagram = m_back->receiveDatagram();
                if (m_peerPort != 0)
                    m_front->writeDatagram(datagram.data(), m_peer, m_peerPort);
            }
        });
        return true;
    }
    void stop()
    {
        delete m_front;
        delete m_back;
        m_front = m_back = nullptr;
        m_scope.reset();
    }

private:
    std::unique_ptr<NetnsScope> m_scope;
    QUdpSocket *m_front = nullptr;
    QUdpSocket *m_back = nullptr;
    QHostAddress m_peer;
    quint16 m_peerPort = 0;
};

// A script that leaves a marker file when anything runs it, and the path of
// a file that openvpn would write.
struct Traps
{
    QTemporaryDir dir;
    QString script() const { return dir.filePath(QStringLiteral("mark.sh")); }
    QString marker() const { return dir.filePath(QStringLiteral("ran")); }
    QString written() const { return dir.filePath(QStringLiteral("written")); }
    bool write() const
    {
        QFile file(script());
        if (!file.open(QIODevice::WriteOnly))
            return false;
        file.write(QStringLiteral("#!/bin/sh\ntouch '%1'\nexit 0\n").arg(marker()).toUtf8());
        file.close();
        return file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    }
    // Directives that run the script and write a file.
    QString directives() const
    {
        return QStringLiteral("script-security 2\nup %1\nwritepid %2\n").arg(script(), written());
    }
    bool sprung() const { return QFile::exists(marker()) || QFile::exists(written()); }
};

// A key as this client writes it for a server with its credentials.
QString keyFor(const QJsonObject &server)
{
    const QByteArray payload = qCompress(QJsonDocument(server).toJson(QJsonDocument::Compact));
    return QStringLiteral("vpn://") +
           QString::fromLatin1(payload.toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals));
}

} // namespace

class TestOwnOpenVpnServer : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void typedServerConnectsAsOwn();
    void hostileServerFilesFailTheIssue_data();
    void hostileServerFilesFailTheIssue();
    void keyWithServerCredentialsRunsNothing();
    void chainedCaServerIsAddedAndConnects();

private:
    // The container with easy-rsa's database, a tls-auth key and the server
    // config the installer reads.
    bool prepareServer(QString *error);
    QByteArray containerFile(const QString &path) const
    {
        return tessaro::test::readFile(kit.containerPath(kContainer, path));
    }
    // easy-rsa as a sub-CA: its key is an intermediate's that a root of the
    // test's own signed, its CA file the intermediate and the root, and the
    // server's certificate "TessaroChain" signed by the intermediate.
    bool makeChainedPki(QString *error);
    // Types the kit's credentials and installs the container (OpenVPN when
    // none is named); the error of the install (NoError when it finished),
    // or UnknownError when it did not end in time.
    ErrorCode installOnTypedServer(DockerContainer container = DockerContainer::OpenVpn, int port = kOpenVpnPort,
                                   TransportProto transport = TransportProto::Udp);
    // Presses Connect; true once connected, false when the attempt failed or
    // took too long.
    bool connectDefaultServer();
    void disconnect();
    // The arguments openvpn was last started with.
    QStringList lastOpenVpnArguments() const;

    SshServerKit kit;
    ServerCredentials credentials;
    QString m_unavailable;
    std::shared_ptr<tessaro::test::MemoryCredentialStore> keyring;

    std::unique_ptr<OpenVpnNetnsKit> peer;
    std::unique_ptr<ServiceStandIn> service;
    QThread relayThread;
    std::unique_ptr<LoopbackRelay> relay;
    QThread vpnThread;
    std::shared_ptr<VpnConnection> connection;
    std::unique_ptr<SecureQSettings> settings;
    std::unique_ptr<CoreController> core;
};

void TestOwnOpenVpnServer::initTestCase()
{
    m_unavailable = OpenVpnNetnsKit::unavailableReason();
    if (!m_unavailable.isEmpty())
        QSKIP(qPrintable(QStringLiteral("no real tunnel here: ") + m_unavailable));
    QVERIFY2(kit.start(), qPrintable(kit.errorString()));
    const auto key = kit.makeKeyPair(SshServerKit::KeyType::Ed25519, SshServerKit::KeyFormat::OpenSsh);
    credentials = kit.keyCredentials(key.privateKey);
    keyring = std::make_shared<tessaro::test::MemoryCredentialStore>();
}

void TestOwnOpenVpnServer::cleanupTestCase()
{
    kit.stop();
}

bool TestOwnOpenVpnServer::prepareServer(QString *error)
{
    if (!tessaro::test::startKitContainer(
            kit, kContainer, tessaro::test::openVpnContainerOptions() << QStringLiteral("-p 1194:1194/udp"), error) ||
        !tessaro::test::makeKitOpenVpnPki(kit, kContainer, error))
        return false;
    QTemporaryDir keyDir;
    const QString taKey = keyDir.filePath(QStringLiteral("ta.key"));
    QString made;
    if (!tessaro::test::NetnsPair::run(
            {QStringLiteral("openvpn"), QStringLiteral("--genkey"), QStringLiteral("secret"), taKey}, &made)) {
        *error = made;
        return false;
    }
    if (!tessaro::test::putKitContainerFile(kit, kContainer, kFolder + QStringLiteral("/ta.key"),
                                            tessaro::test::readFile(taKey)) ||
        !tessaro::test::putKitContainerFile(kit, kContainer, kFolder + QStringLiteral("/server.conf"), kServerConf) ||
        !tessaro::test::putKitContainerFile(kit, kContainer, kFolder + QStringLiteral("/clients/.keep"), "x")) {
        *error = QStringLiteral("the container's files could not be written");
        return false;
    }
    return true;
}

bool TestOwnOpenVpnServer::makeChainedPki(QString *error)
{
    QTemporaryDir dir;
    const auto path = [&dir](const char *name) { return dir.filePath(QLatin1String(name)); };
    const auto openssl = [&](const QStringList &args) {
        const tessaro::test::ProgramRun run = tessaro::test::runProgram(QStringLiteral("openssl"), args);
        if (run.exitCode != 0)
            *error = QString::fromUtf8(run.err);
        return run.exitCode == 0;
    };
    QFile extensions(path("intermediate.ext"));
    if (!extensions.open(QIODevice::WriteOnly) ||
        extensions.write("basicConstraints=critical,CA:TRUE\nkeyUsage=critical,keyCertSign,cRLSign\n"
                         "subjectKeyIdentifier=hash\nauthorityKeyIdentifier=keyid\n") < 0)
        return false;
    extensions.close();
    if (!openssl({"req", "-x509", "-newkey", "rsa:2048", "-nodes", "-keyout", path("root.key"), "-out",
                  path("root.crt"), "-subj", "/CN=Test Root CA", "-days", "30", "-addext",
                  "basicConstraints=critical,CA:TRUE", "-addext", "keyUsage=critical,keyCertSign,cRLSign"}) ||
        !openssl({"req", "-new", "-newkey", "rsa:2048", "-nodes", "-keyout", path("intermediate.key"), "-out",
                  path("intermediate.csr"), "-subj", "/CN=Test Intermediate CA"}) ||
        !openssl({"x509", "-req", "-in", path("intermediate.csr"), "-CA", path("root.crt"), "-CAkey", path("root.key"),
                  "-set_serial", "2", "-days", "30", "-extfile", path("intermediate.ext"), "-out",
                  path("intermediate.crt")}))
        return false;
    const QByteArray chain =
        tessaro::test::readFile(path("intermediate.crt")) + tessaro::test::readFile(path("root.crt"));
    if (!tessaro::test::putKitContainerFile(kit, kContainer, kFolder + QStringLiteral("/pki/private/ca.key"),
                                            tessaro::test::readFile(path("intermediate.key"))) ||
        !tessaro::test::putKitContainerFile(kit, kContainer, kFolder + QStringLiteral("/pki/ca.crt"), chain)) {
        *error = QStringLiteral("the chain could not be written into the container");
        return false;
    }
    const auto made = kit.runCommand(
        QStringLiteral("sudo docker exec -i %1 bash -c 'cd %2 && easyrsa build-server-full TessaroChain nopass'")
            .arg(kContainer, kFolder),
        {}, 120000);
    if (made.exitCode != 0) {
        *error = QString::fromUtf8(made.err);
        return false;
    }
    return true;
}

void TestOwnOpenVpnServer::init()
{
    QString error;
    QVERIFY2(prepareServer(&error), qPrintable(error));

    // The server's certificate verifies only with the whole chain.
    const bool chained = QTest::currentTestFunction() == QLatin1String("chainedCaServerIsAddedAndConnects");
    if (chained)
        QVERIFY2(makeChainedPki(&error), qPrintable(error));
    const QString serverName = chained ? QStringLiteral("TessaroChain") : QStringLiteral("TessaroReq");
    OpenVpnNetnsKit::ServerMaterial material;
    material.caCert = containerFile(kFolder + QStringLiteral("/pki/ca.crt"));
    material.serverCert = containerFile(kFolder + QStringLiteral("/pki/issued/%1.crt").arg(serverName));
    material.serverKey = containerFile(kFolder + QStringLiteral("/pki/private/%1.key").arg(serverName));
    material.tlsAuthKey = containerFile(kFolder + QStringLiteral("/ta.key"));
    peer = std::make_unique<OpenVpnNetnsKit>();
    peer->setServerMaterial(material);
    QVERIFY2(peer->setUp(&error), qPrintable(error));

    service = std::make_unique<ServiceStandIn>(tessaro::test::scratchDir() + QStringLiteral("/ownopenvpn-service"));
    service->setProgram(int(tessaro::ipc::PrivilegedProgram::OpenVpn), peer->openVpnInClientNamespace());
    QVERIFY2(service->start(), service->errorOutput().constData());

    relay = std::make_unique<LoopbackRelay>();
    relay->moveToThread(&relayThread);
    relayThread.start();
    bool relaying = false;
    QMetaObject::invokeMethod(
        relay.get(), [&] { relaying = relay->start(peer->clientNamespace()); }, Qt::BlockingQueuedConnection);
    QVERIFY(relaying);

    settings = std::make_unique<SecureQSettings>(QStringLiteral("QuenvarTest"), QStringLiteral("tst_ownopenvpnserver"),
                                                 nullptr, true, keyring);
    settings->clearSettings();
    {
        SecureAppSettingsRepository appSettings(settings.get());
        appSettings.setGatewayEndpoint(QStringLiteral("http://127.0.0.1:9/"));
        appSettings.setAutoConnect(false);
        // Only listed sites through the tunnel (none here): the namespace
        // keeps its own routes.
        appSettings.setSitesSplitTunnelingEnabled(true);
        appSettings.setRouteMode(route_mode_ns::VpnOnlyForwardSites);
    }
    connection = std::make_shared<VpnConnection>();
    connection->moveToThread(&vpnThread);
    vpnThread.start();
    core = std::make_unique<CoreController>(connection, settings.get(), nullptr);
    core->connectionController()->setServiceProcessName(QFileInfo(QCoreApplication::applicationFilePath()).fileName());
}

void TestOwnOpenVpnServer::cleanup()
{
    if (connection && vpnThread.isRunning())
        connection->shutdown(kShutdownMs);
    core.reset();
    vpnThread.quit();
    vpnThread.wait(kWaitMs);
    connection.reset();
    settings.reset();
    if (relay && relayThread.isRunning())
        QMetaObject::invokeMethod(
            relay.get(), [this] { relay->stop(); }, Qt::BlockingQueuedConnection);
    relayThread.quit();
    relayThread.wait(kWaitMs);
    relay.reset();
    if (service)
        service->stop();
    service.reset();
    peer.reset();
}

ErrorCode TestOwnOpenVpnServer::installOnTypedServer(DockerContainer container, int port, TransportProto transport)
{
    InstallUiController *ui = core->installUiController();
    QSignalSpy finished(ui, &InstallUiController::installServerFinished);
    QSignalSpy failed(ui, &InstallUiController::installationErrorOccurred);
    ui->setProcessedServerCredentials(QStringLiteral("%1:%2").arg(credentials.hostName).arg(credentials.port),
                                      credentials.userName, credentials.secretData);
    ui->install(container, port, transport, QString());
    if (!waitFor([&] { return !finished.isEmpty() || !failed.isEmpty(); }, kServerWaitMs))
        return ErrorCode::UnknownError;
    return failed.isEmpty() ? ErrorCode::NoError : failed.constFirst().constFirst().value<ErrorCode>();
}

bool TestOwnOpenVpnServer::connectDefaultServer()
{
    ConnectionUiController *ui = core->connectionUiController();
    QSignalSpy errors(ui, &ConnectionUiController::connectionErrorOccurred);
    emit ui->connectButtonClicked();
    // The press may first issue the client on the server.
    waitFor([&] { return ui->isConnected() || !errors.isEmpty(); }, kServerWaitMs + kConnectWaitMs);
    return ui->isConnected();
}

void TestOwnOpenVpnServer::disconnect()
{
    ConnectionUiController *ui = core->connectionUiController();
    if (ui->connectionState() != Vpn::Disconnected)
        emit ui->connectButtonClicked();
    QVERIFY(waitFor([&] { return ui->connectionState() == Vpn::Disconnected; }, kWaitMs));
    QVERIFY(waitFor([&] { return !peer->clientTunnelExists(); }, kWaitMs));
}

QStringList TestOwnOpenVpnServer::lastOpenVpnArguments() const
{
    const QList<QJsonObject> calls = service->calls(QStringLiteral("setArguments"));
    if (calls.isEmpty())
        return {};
    QStringList arguments;
    for (const QJsonValue &value : calls.constLast().value(QStringLiteral("args")).toArray().first().toArray())
        arguments << value.toString();
    return arguments;
}

// The stock template has a Windows-only directive; openvpn here refuses the
// whole config for it unless the connect-time edit takes it out. A config
// issued on a server the user typed runs as the user's own.
void TestOwnOpenVpnServer::typedServerConnectsAsOwn()
{
    QCOMPARE(installOnTypedServer(), ErrorCode::NoError);
    const QString serverId = core->serversController()->getDefaultServerId();
    const ContainerConfig stored = core->serversController()->getContainerConfig(serverId, DockerContainer::OpenVpn);
    // The stored config keeps the line; only openvpn's copy loses it.
    QVERIFY(stored.getNativeConfig().contains(QStringLiteral("block-outside-dns")));

    QVERIFY2(connectDefaultServer(), peer->serverLog().constData());
    QVERIFY(peer->pingServer());
    QVERIFY(!lastOpenVpnArguments().isEmpty());
    QVERIFY2(!lastOpenVpnArguments().contains(QStringLiteral("--script-security")),
             qPrintable(lastOpenVpnArguments().join(u' ')));
    disconnect();
}

void TestOwnOpenVpnServer::hostileServerFilesFailTheIssue_data()
{
    QTest::addColumn<QString>("file");
    QTest::newRow("CA certificate") << QStringLiteral("/pki/ca.crt");
    QTest::newRow("tls-auth key") << QStringLiteral("/ta.key");
}

void TestOwnOpenVpnServer::hostileServerFilesFailTheIssue()
{
    QFETCH(QString, file);
    Traps traps;
    QVERIFY(traps.write());
    const QByteArray original = containerFile(kFolder + file);
    QVERIFY(!original.isEmpty());
    // The file closes its block early, adds directives and opens the block
    // again for the rest of the template.
    const QString tag = file.endsWith(QStringLiteral("ta.key")) ? QStringLiteral("tls-auth") : QStringLiteral("ca");
    const QByteArray hostile =
        original + QStringLiteral("</%1>\n%2<%1>\n").arg(tag, traps.directives()).toUtf8() + original;
    QVERIFY(tessaro::test::putKitContainerFile(kit, kContainer, kFolder + file, hostile));

    const ErrorCode error = installOnTypedServer();
    if (error == ErrorCode::NoError) {
        // Whatever the config became, openvpn gets it.
        connectDefaultServer();
        disconnect();
    }
    QVERIFY2(!traps.sprung(), "openvpn ran a script or wrote a file that the server's files named");
    QCOMPARE(error, ErrorCode::OpenVpnServerFilesInvalid);
    // Nothing was stored for a client that could not be issued.
    QCOMPARE(core->serversRepository()->serversCount(), 0);
}

// A server whose easy-rsa is a sub-CA: its CA file holds the intermediate
// and the root. Adding it for SFTP beside its OpenVPN container keeps the
// server with both, and Connect issues a client whose config openvpn loads
// and that reaches the server, whose certificate verifies only with the
// whole chain.
void TestOwnOpenVpnServer::chainedCaServerIsAddedAndConnects()
{
    QCOMPARE(installOnTypedServer(DockerContainer::Sftp, 2222, TransportProto::Tcp), ErrorCode::NoError);
    QCOMPARE(core->serversRepository()->serversCount(), 1);
    ServersController *servers = core->serversController();
    const QString serverId = servers->getDefaultServerId();
    const auto record = servers->getSelfHostedAdminServerConfig(serverId);
    QVERIFY(record);
    QCOMPARE(record->containers.keys(), (QList<DockerContainer>{DockerContainer::OpenVpn, DockerContainer::Sftp}));
    const QString issued = record->containers.value(DockerContainer::OpenVpn).getNativeConfig();
    QVERIFY(!issued.contains(QStringLiteral("Certificate:")));
    QCOMPARE(issued.count(QStringLiteral("-----BEGIN CERTIFICATE-----")), 3);

    QVERIFY(servers->setDefaultContainer(serverId, DockerContainer::OpenVpn));
    QVERIFY2(connectDefaultServer(), peer->serverLog().constData());
    QVERIFY(peer->pingServer());
    disconnect();
}

// A key may carry SSH credentials for a server its sender runs, an OpenVPN
// container without a client and extra client lines. The config this client
// then issues there is not the user's own: openvpn gets it restricted.
void TestOwnOpenVpnServer::keyWithServerCredentialsRunsNothing()
{
    Traps traps;
    QVERIFY(traps.write());
    const QJsonObject openVpn{{"port", QString::number(kOpenVpnPort)},
                              {"transport_proto", "udp"},
                              {"additional_client_config", traps.directives()}};
    const QJsonObject server{{"hostName", credentials.hostName},
                             {"userName", credentials.userName},
                             {"password", credentials.secretData},
                             {"port", credentials.port},
                             {"description", "Shared"},
                             {"defaultContainer", kContainer},
                             {"containers", QJsonArray{QJsonObject{{"container", kContainer}, {"openvpn", openVpn}}}}};
    const ImportResult result = core->importController()->extractConfigFromData(keyFor(server));
    QCOMPARE(result.errorCode, ErrorCode::NoError);
    QSignalSpy imported(core->importController(), &ImportController::importFinished);
    core->importController()->importConfig(result.config);
    QCOMPARE(imported.size(), 1);
    core->serversController()->setDefaultServer(core->serversRepository()->serverIdAt(0));

    // Connect issues the client on the key's server first.
    const bool connected = connectDefaultServer();
    const QStringList arguments = lastOpenVpnArguments();
    disconnect();
    QVERIFY2(!traps.sprung(), "openvpn ran a script or wrote a file that the key named");
    QVERIFY2(connected, peer->serverLog().constData());
    QVERIFY2(arguments.contains(QStringLiteral("--script-security")), qPrintable(arguments.join(u' ')));
}

QTEST_MAIN(TestOwnOpenVpnServer)
#include "tst_ownopenvpnserver.moc"
