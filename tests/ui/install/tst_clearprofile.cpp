// "Clear profile" of an own server's VPN container through the real
// composition, against the sshd kit's stand-in server: the stored client
// config of this device goes, and so does its client on the server
// (WireGuard peer, Xray user, OpenVPN certificate); a revocation that fails
// is shown to the user; and one that ends while the users' list of another
// server is shown leaves that list, and what the user revokes there, alone.

#include "core/configs/serverconfig.h"
#include "core/controllers/serverscontroller.h"
#include "core/settings/secureappsettingsrepository.h"
#include "core/settings/secureqsettings.h"
#include "core/settings/secureserversrepository.h"
#include "server/ops/serverqueue.h"
#include "server/users/userscontroller.h"
#include "tests/support/kitcontainers.h"
#include "tests/support/memorycredentialstore.h"
#include "tests/support/sshserverkit.h"
#include "tests/support/testenv.h"
#include "ui/controllers/exportuicontroller.h"
#include "ui/controllers/installuicontroller.h"
#include "ui/controllers/pagecontroller.h"
#include "ui/corecontroller.h"
#include "ui/models/clientmanagementmodel.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTest>

#include <memory>

using namespace tessaro;
using tessaro::test::SshServerKit;

// One SSH server kit with a container for each of the three protocols runs for the whole test
// program, while the settings and the CoreController are built anew for every test. A test writes
// the clients into the container with prepareServer(), stores a matching server record with
// storeServer() and then calls clearCachedProfile(). The local config is gone when that call
// returns, but the revocation runs on in the background, so the tests wait for a signal or a
// changed file. Whether a client still has access is judged from the kit's files through
// serverKnows(), not from what the client reports. The metatype declaration lets a DockerContainer
// be a column of test data.
Q_DECLARE_METATYPE(tessaro::DockerContainer)

namespace {

// The longest that one wait may take, one minute. The waits end as soon as their condition holds,
// so it costs time only when a test fails.
constexpr int kServerWaitMs = 60000;

// Client ids as the server knows them: the administrator's own (this
// device's) and another person's.
const QString kWireGuardOwn = QStringLiteral("b3duLWNsaWVudC1rZXktb2YtdGhpcy1kZXZpY2UxMjM=");
const QString kWireGuardOther = QStringLiteral("b3RoZXItY2xpZW50LWtleS1vZi1zb21lLXBlcnNvbjE=");
const QString kXrayOwn = QStringLiteral("0b6f0d4e-8a41-4c43-9d5c-1f2a3b4c5d6e");
const QString kXrayOther = QStringLiteral("7c1d2e3f-4a5b-4c6d-8e7f-9a0b1c2d3e4f");
// OpenVPN clients are known by the common name of their certificate: serverKnows() looks for
// "/CN=client1" in the certificate database.
const QString kOpenVpnOwn = QStringLiteral("client1");
const QString kOpenVpnOther = QStringLiteral("client2");

QString containerName(DockerContainer container)
{
    return ContainerProps::containerToString(container);
}

QString ownId(DockerContainer container)
{
    // OpenVPN is the default branch, here and in otherId() and tablePath(): a new container kind
    // needs its own case in all three.
    switch (container) {
    case DockerContainer::WireGuard: return kWireGuardOwn;
    case DockerContainer::Xray: return kXrayOwn;
    default: return kOpenVpnOwn;
    }
}

QString otherId(DockerContainer container)
{
    switch (container) {
    case DockerContainer::WireGuard: return kWireGuardOther;
    case DockerContainer::Xray: return kXrayOther;
    default: return kOpenVpnOther;
    }
}

QByteArray clientsTable(const QStringList &ids)
{
    QJsonArray table;
    // The name is the first six characters of the id. For the OpenVPN ids "client1" and "client2"
    // that is "client" both times, so these two can be told apart only by clientId.
    for (const QString &id : ids)
        table.append(QJsonObject{{"clientId", id}, {"userData", QJsonObject{{"clientName", id.left(6)}}}});
    return QJsonDocument(table).toJson(QJsonDocument::Indented);
}

QByteArray wireGuardConfig(const QStringList &peers)
{
    QString text = QStringLiteral("[Interface]\nPrivateKey = c2DgkbQfPTImhALloDNfb2X9RC1qNOLqUP10NRD3UJD=\n"
                                  "Address = 10.8.1.1/24\nListenPort = 51820\n\n");
    int host = 2;
    for (const QString &peer : peers)
        text += QStringLiteral("[Peer]\nPublicKey = %1\nAllowedIPs = 10.8.1.%2/32\n\n").arg(peer).arg(host++);
    return text.toUtf8();
}

QByteArray xrayConfig(const QStringList &ids)
{
    QJsonArray clients;
    // An Xray user is known by the id alone, so taking the entry out of this array is what ends
    // the access.
    for (const QString &id : ids)
        clients.append(QJsonObject{{"id", id}, {"flow", "xtls-rprx-vision"}});
    const QJsonObject inbound{{"port", 443},
                              {"protocol", "vless"},
                              {"settings", QJsonObject{{"clients", clients}, {"decryption", "none"}}},
                              {"streamSettings", QJsonObject{{"network", "tcp"}, {"security", "reality"}}}};
    return QJsonDocument(QJsonObject{{"inbounds", QJsonArray{inbound}},
                                     {"outbounds", QJsonArray{QJsonObject{{"protocol", "freedom"}}}}})
        .toJson(QJsonDocument::Indented);
}

// The names the users' list shows, top to bottom.
QStringList shownNames(const ClientManagementModel &model)
{
    QStringList names;
    // Reads through the model's role as a view does. The position in the result is the row number,
    // which lets a test look up a name and pass its index as the row.
    for (int row = 0; row < model.rowCount(); ++row)
        names << model.data(model.index(row), ClientManagementModel::ClientNameRole).toString();
    return names;
}

// This device's client config of the container, as an install issued it.
ContainerConfig ownClientConfig(DockerContainer container)
{
    // The client ids set below are the same as those prepareServer() puts on the server; without
    // that match there would be no client there to revoke.
    ContainerConfig config;
    config.container = container;
    if (container == DockerContainer::OpenVpn) {
        OpenVpnProtocolConfig record;
        OpenVpnClientConfig client;
        client.clientId = kOpenVpnOwn;
        client.config = QStringLiteral("client\n");
        record.clientConfig = client;
        config.protocolConfig = record;
    } else if (container == DockerContainer::Xray) {
        XrayProtocolConfig record;
        XrayClientConfig client;
        client.clientId = kXrayOwn;
        client.config = QStringLiteral("{}");
        record.clientConfig = client;
        config.protocolConfig = record;
    } else {
        WireGuardProtocolConfig record;
        WireGuardClientConfig client;
        client.clientId = kWireGuardOwn;
        // The server lists a WireGuard client by its public key, in the clients table as well as
        // under [Peer], so id and key are the same string.
        client.clientPubKey = kWireGuardOwn;
        client.config = QStringLiteral("[Interface]\n");
        record.clientConfig = client;
        config.protocolConfig = record;
    }
    return config;
}

} // namespace

// The kit, its credentials and the keyring last for the whole run; settings and core last for one
// test. Since the tests use the same containers, each one writes its server files again with
// prepareServer() before it relies on them.
class TestClearProfile : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void clearedClientIsRevokedOnTheServer_data();
    void clearedClientIsRevokedOnTheServer();
    void failedRevocationIsShown();
    void revocationElsewhereLeavesTheShownList();

private:
    // The server's files of the container with both clients on them.
    void prepareServer(DockerContainer container);
    // Whether the server still lets the client in.
    bool serverKnows(DockerContainer container, const QString &clientId) const;
    QString tablePath(DockerContainer container) const;
    QByteArray serverFile(DockerContainer container, const QString &path) const
    {
        // Reads the container's file straight from the kit's folder, without an SSH session, so
        // looking does not disturb the operation being tested.
        return tessaro::test::readFile(kit.containerPath(containerName(container), path));
    }
    QString storeServer(DockerContainer container);

    SshServerKit kit;
    ServerCredentials credentials;
    std::shared_ptr<tessaro::test::MemoryCredentialStore> keyring;
    // Declared before core, which holds a raw pointer to it: members are destroyed in reverse
    // order, so core goes first here too.
    std::unique_ptr<SecureQSettings> settings;
    std::unique_ptr<CoreController> core;
};

void TestClearProfile::initTestCase()
{
    qRegisterMetaType<DockerContainer>();
    // Everything below needs the running kit: the key pair, the credentials and the containers all
    // come from it.
    QVERIFY2(kit.start(), qPrintable(kit.errorString()));
    const auto key = kit.makeKeyPair(SshServerKit::KeyType::Ed25519, SshServerKit::KeyFormat::OpenSsh);
    credentials = kit.keyCredentials(key.privateKey);
    QString error;
    // These two start without options; the OpenVPN container needs some of its own and is started
    // separately.
    for (const DockerContainer container : {DockerContainer::WireGuard, DockerContainer::Xray})
        QVERIFY2(tessaro::test::startKitContainer(kit, containerName(container), {}, &error), qPrintable(error));
    QVERIFY2(tessaro::test::startKitContainer(kit, containerName(DockerContainer::OpenVpn),
                                              tessaro::test::openVpnContainerOptions(), &error),
             qPrintable(error));
    // Made once and handed to the settings of every test, so init() can rely on it being there.
    keyring = std::make_shared<tessaro::test::MemoryCredentialStore>();
}

void TestClearProfile::cleanupTestCase()
{
    kit.stop();
}

void TestClearProfile::init()
{
    settings = std::make_unique<SecureQSettings>(QStringLiteral("QuenvarTest"), QStringLiteral("tst_clearprofile"),
                                                 nullptr, true, keyring);
    // The settings have a fixed name, so values of an earlier test or run could still be stored
    // under it. They must go before the core is built on them.
    settings->clearSettings();
    {
        SecureAppSettingsRepository appSettings(settings.get());
        // A loopback address keeps gateway requests on this machine. Like the auto-connect switch
        // it is set before the core exists, so the core finds both in place from the start.
        appSettings.setGatewayEndpoint(QStringLiteral("http://127.0.0.1:9/"));
        appSettings.setAutoConnect(false);
    }
    core = std::make_unique<CoreController>(nullptr, settings.get(), nullptr);
    kit.clearJournal();
}

void TestClearProfile::cleanup()
{
    // The core uses the settings through a raw pointer, so it has to go first.
    core.reset();
    settings.reset();
}

QString TestClearProfile::tablePath(DockerContainer container) const
{
    switch (container) {
    case DockerContainer::WireGuard: return QStringLiteral("/opt/tessaro/wireguard/clientsTable");
    case DockerContainer::Xray: return QStringLiteral("/opt/tessaro/xray/clientsTable");
    default: return QStringLiteral("/opt/tessaro/openvpn/clientsTable");
    }
}

void TestClearProfile::prepareServer(DockerContainer container)
{
    const QString name = containerName(container);
    const QStringList both{ownId(container), otherId(container)};
    // The table is written for every kind; the branches below add the place where the protocol
    // itself looks up its clients.
    QVERIFY(tessaro::test::putKitContainerFile(kit, name, tablePath(container), clientsTable(both)));
    if (container == DockerContainer::WireGuard) {
        QVERIFY(tessaro::test::putKitContainerFile(kit, name, QStringLiteral("/opt/tessaro/wireguard/wg0.conf"),
                                                   wireGuardConfig(both)));
    } else if (container == DockerContainer::Xray) {
        QVERIFY(tessaro::test::putKitContainerFile(kit, name, QStringLiteral("/opt/tessaro/xray/server.json"),
                                                   xrayConfig(both)));
    } else {
        QString error;
        // The certificates come from the kit's helper, not from the list above, so the names it
        // issues have to match kOpenVpnOwn and kOpenVpnOther.
        QVERIFY2(tessaro::test::makeKitOpenVpnPki(kit, name, &error), qPrintable(error));
    }
}

bool TestClearProfile::serverKnows(DockerContainer container, const QString &clientId) const
{
    // An entry in the table is enough to count as known. The answer is false only when the client
    // is gone from the table and also from the protocol's own file.
    if (serverFile(container, tablePath(container)).contains(clientId.toUtf8()))
        return true;
    if (container == DockerContainer::WireGuard)
        return serverFile(container, QStringLiteral("/opt/tessaro/wireguard/wg0.conf")).contains(clientId.toUtf8());
    if (container == DockerContainer::Xray)
        return serverFile(container, QStringLiteral("/opt/tessaro/xray/server.json")).contains(clientId.toUtf8());
    // easy-rsa's database: a certificate that is not revoked.
    const QString index = QString::fromUtf8(serverFile(container, QStringLiteral("/opt/tessaro/openvpn/pki/index.txt")));
    // Each line starts with a status letter and ends with the subject: "V ... /CN=client1" means
    // known, and the same line starting with "R" means revoked.
    for (const QString &line : index.split(u'\n', Qt::SkipEmptyParts)) {
        // Comparing the end of the line together with "/CN=" keeps similar names apart:
        // "/CN=client10" does not match client1. The first matching line decides.
        if (line.endsWith(QStringLiteral("/CN=") + clientId))
            return !line.startsWith(u'R');
    }
    return false;
}

QString TestClearProfile::storeServer(DockerContainer container)
{
    SelfHostedAdminServerConfig server;
    server.description = QStringLiteral("Lab");
    server.hostName = credentials.hostName;
    server.userName = credentials.userName;
    // The record has one field for the secret; here it carries the one that keyCredentials() made
    // from the private key.
    server.password = credentials.secretData;
    server.port = credentials.port;
    // Puts this device's client config into the record, so that there is a profile to clear.
    server.setContainerConfig(container, ownClientConfig(container));
    server.defaultContainer = container;
    // Goes through the core's own repository, so the controllers under test see the server at
    // once. The callers take an empty id as a failure.
    return core->serversRepository()->addServer(QString(), server.toJson(), ServerConfigType::SelfHostedAdmin);
}

void TestClearProfile::clearedClientIsRevokedOnTheServer_data()
{
    QTest::addColumn<DockerContainer>("container");
    QTest::newRow("WireGuard") << DockerContainer::WireGuard;
    QTest::newRow("Xray") << DockerContainer::Xray;
    QTest::newRow("OpenVPN") << DockerContainer::OpenVpn;
}

void TestClearProfile::clearedClientIsRevokedOnTheServer()
{
    QFETCH(DockerContainer, container);
    prepareServer(container);
    // The client must be known at first, or its absence later would prove nothing.
    QVERIFY(serverKnows(container, ownId(container)));
    const QString serverId = storeServer(container);
    QVERIFY(!serverId.isEmpty());

    QSignalSpy cleared(core->installUiController(), &InstallUiController::cachedProfileCleared);
    // showErrorMessage has an overload for an error code and one for a text; qOverload picks which
    // of the two is watched.
    QSignalSpy errors(core->pageController(), qOverload<tessaro::ErrorCode>(&PageController::showErrorMessage));
    core->installUiController()->clearCachedProfile(serverId, int(container));
    // Checked without waiting: the local part must be finished when the call returns, whatever the
    // server does later.
    QCOMPARE(cleared.size(), 1);
    QVERIFY(!core->serversController()->getContainerConfig(serverId, container).hasClientConfig());

    // The old client no longer gets in; the other person still does.
    QTRY_VERIFY_WITH_TIMEOUT(!serverKnows(container, ownId(container)), kServerWaitMs);
    // Read after the wait for the own client, when the server's files have been changed: a
    // revocation that removed too much would show here.
    QVERIFY(serverKnows(container, otherId(container)));
    QCOMPARE(errors.size(), 0);
}

// easy-rsa cannot revoke without the CA's key: the client stays valid on the
// server, and the user is told so.
void TestClearProfile::failedRevocationIsShown()
{
    const DockerContainer container = DockerContainer::OpenVpn;
    prepareServer(container);
    const QString caKey = kit.containerPath(containerName(container), QStringLiteral("/opt/tessaro/openvpn/pki/private/ca.key"));
    // Moved aside in the same folder, so it can be put back by a second rename.
    QVERIFY(QFile::rename(caKey, caKey + QStringLiteral(".aside")));
    const QString serverId = storeServer(container);

    QSignalSpy shown(core->pageController(), qOverload<const QString &>(&PageController::showErrorMessage));
    core->installUiController()->clearCachedProfile(serverId, int(container));
    // The result is kept and not checked right away: a failing check would leave the function
    // here, and the shared kit would stay without its CA key for the tests after it.
    const bool reported = shown.wait(kServerWaitMs);
    QVERIFY(QFile::rename(caKey + QStringLiteral(".aside"), caKey));
    QVERIFY(reported);
    // The text the user sees must be the one built for InternalError, so the code behind the
    // message is checked as well.
    QCOMPARE(shown.constFirst().constFirst().toString(),
             PageController::errorMessageText(tessaro::ErrorCode::InternalError));
    QVERIFY(serverKnows(container, ownId(container)));
}

// Server A's cleared profile is revoked while the users' list of server B
// (another server with the same kind of container) is open: B's list stays
// B's, and a revocation chosen in it takes B's client of that row.
void TestClearProfile::revocationElsewhereLeavesTheShownList()
{
    const DockerContainer container = DockerContainer::WireGuard;
    const QString name = containerName(container);
    prepareServer(container);
    const QString serverA = storeServer(container);
    QVERIFY(!serverA.isEmpty());

    SshServerKit otherKit;
    QVERIFY2(otherKit.start(), qPrintable(otherKit.errorString()));
    // A failing check returns from the test early; the guard stops the second kit on that way out
    // too. It is declared after the kit, so it runs before the kit is destroyed.
    const auto stopOther = qScopeGuard([&otherKit] { otherKit.stop(); });
    const auto key = otherKit.makeKeyPair(SshServerKit::KeyType::Ed25519, SshServerKit::KeyFormat::OpenSsh);
    const ServerCredentials otherCredentials = otherKit.keyCredentials(key.privateKey);
    QString error;
    // The container has the same name on both kits, so only the server tells the two lists apart,
    // which is the mix-up this test looks for.
    QVERIFY2(tessaro::test::startKitContainer(otherKit, name, {}, &error), qPrintable(error));
    const QString alice = QStringLiteral("YWxpY2UtY2xpZW50LWtleS1vZi1zZXJ2ZXItYi0xMjM=");
    const QString bob = QStringLiteral("Ym9iLWNsaWVudC1rZXktb2Ytc2VydmVyLWItMTIzNDU=");
    QJsonArray table;
    table.append(QJsonObject{{"clientId", alice}, {"userData", QJsonObject{{"clientName", "Alice"}}}});
    table.append(QJsonObject{{"clientId", bob}, {"userData", QJsonObject{{"clientName", "Bob"}}}});
    QVERIFY(tessaro::test::putKitContainerFile(otherKit, name, tablePath(container),
                                               QJsonDocument(table).toJson(QJsonDocument::Indented)));
    const QString otherConfig = QStringLiteral("/opt/tessaro/wireguard/wg0.conf");
    QVERIFY(tessaro::test::putKitContainerFile(otherKit, name, otherConfig, wireGuardConfig({alice, bob})));
    SelfHostedAdminServerConfig other;
    other.description = QStringLiteral("Other lab");
    other.hostName = otherCredentials.hostName;
    other.userName = otherCredentials.userName;
    other.password = otherCredentials.secretData;
    other.port = otherCredentials.port;
    ContainerConfig otherContainer;
    otherContainer.container = container;
    // A WireGuard record without a client config: this device has no profile of its own on B, so
    // only A has one to clear.
    otherContainer.protocolConfig = WireGuardProtocolConfig();
    other.setContainerConfig(container, otherContainer);
    other.defaultContainer = container;
    const QString serverB =
        core->serversRepository()->addServer(QString(), other.toJson(), ServerConfigType::SelfHostedAdmin);
    QVERIFY(!serverB.isEmpty());

    // B's users' list is open, as the share page opens it.
    ClientManagementModel *list = core->clientManagementModel();
    ExportUiController *share = core->exportUiController();
    // The list is fetched from the server in the background, so the names are waited for. Alice
    // and Bob must be shown before A's profile is cleared.
    share->updateClientManagementModel(serverB, int(container));
    QTRY_COMPARE_WITH_TIMEOUT(shownNames(*list), (QStringList{QStringLiteral("Alice"), QStringLiteral("Bob")}),
                              kServerWaitMs);

    // A's profile is cleared and its client revoked on A, to the end.
    QSignalSpy revokedOnA(core->usersController(), &UsersController::adminConfigRevoked);
    core->installUiController()->clearCachedProfile(serverA, int(container));
    // Waits for the signal of the revocation itself; the local clearing is over long before, and
    // checking the list then would be too early to notice a late change.
    QTRY_VERIFY_WITH_TIMEOUT(!revokedOnA.isEmpty(), kServerWaitMs);
    QVERIFY(!serverKnows(container, ownId(container)));
    // Whatever the revocation reports has been sent once A's queue has run
    // dry, and reaches the list with the events posted until then.
    const QFuture<int> drained = tessaro::ServerQueue::submit(credentials, [](const tessaro::CancelToken &) { return 0; });
    QTRY_VERIFY_WITH_TIMEOUT(drained.isFinished(), kServerWaitMs);
    // Delivers what is already queued for objects of this thread, so a late update of the list
    // would have happened before the next comparison.
    QCoreApplication::sendPostedEvents();
    QCOMPARE(shownNames(*list), (QStringList{QStringLiteral("Alice"), QStringLiteral("Bob")}));

    // The user revokes Bob on B: Bob loses access to B, nobody else anywhere.
    QSignalSpy revoked(share, &ExportUiController::revokeConfigFinished);
    QSignalSpy failed(share, qOverload<tessaro::ErrorCode>(&ExportUiController::exportErrorOccurred));
    // Bob is in the second row, so the index passed is 1. A row is only a position, so had the
    // list been changed by A's revocation, the same number could mean another client.
    share->revokeConfig(int(shownNames(*list).indexOf(QStringLiteral("Bob"))), serverB, int(container));
    // Waits for either outcome, so a refused revocation ends the wait at once; the next line then
    // decides which of the two it was.
    QTRY_VERIFY_WITH_TIMEOUT(!revoked.isEmpty() || !failed.isEmpty(), kServerWaitMs);
    QCOMPARE(failed.size(), 0);
    const QByteArray otherWireGuard = tessaro::test::readFile(otherKit.containerPath(name, otherConfig));
    // serverKnows() reads only the first kit, so B's WireGuard config is read directly here.
    QVERIFY(!otherWireGuard.contains(bob.toUtf8()));
    QVERIFY(otherWireGuard.contains(alice.toUtf8()));
    // The row leaves the list separately from the server's file, so it gets a wait of its own.
    QTRY_COMPARE_WITH_TIMEOUT(shownNames(*list), QStringList{QStringLiteral("Alice")}, kServerWaitMs);
    // A's other client is still there: revoking on B must not touch the server whose queue ran
    // before.
    QVERIFY(serverKnows(container, otherId(container)));
}

QTEST_MAIN(TestClearProfile)
#include "tst_clearprofile.moc"
