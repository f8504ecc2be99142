// Export for another person through a real server: the sshd kit's stand-in
// WireGuard container, set up by the real configure script, with a real
// userspace interface. The export issues a client with the real
// configurator, the clients controller records it on the announcement, and
// what was exported imports back to the same server.

#include "core/configs/serverconfig.h"
#include "core/settings/secureappsettingsrepository.h"
#include "core/settings/secureserversrepository.h"
#include "server/scripts/serverscripts.h"
#include "server/ssh/sshsession.h"
#include "server/users/userscontroller.h"
#include "tests/support/containerwireguard.h"
#include "tests/support/settingsstorefixture.h"
#include "tests/support/sshserverkit.h"
#include "transfer/export/exportcontroller.h"
#include "transfer/import/importcontroller.h"
#include "transfer/keys/vpnkey.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QProcess>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>

#include <memory>

using namespace tessaro;
using tessaro::test::SshServerKit;

namespace {

const QString kImage = QStringLiteral("alpine:3.15");
// The Docker name of the container and also the "container" value that an imported server must
// carry; the first test compares against it.
const QString kContainer = QStringLiteral("tessaro-wireguard");
const QString kFolder = QStringLiteral("/opt/tessaro/wireguard");

// An unreadable file gives an empty string, so a missing file shows up as a failed comparison in
// the test that asked.
QString readText(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// Derives the public key with wg itself, so the tests do not lean on the key code of the export
// they check. Empty when wg does not start.
QString wgPublicKey(const QString &privateKey)
{
    QProcess process;
    process.start(QStringLiteral("wg"), {QStringLiteral("pubkey")});
    if (!process.waitForStarted(10000))
        return {};
    process.write(privateKey.toLatin1() + '\n');
    // wg reads its input to the end, so without closing the channel it would wait until the
    // timeout below.
    process.closeWriteChannel();
    // A process that hangs is killed and reaped before its output is read; the caller then sees an
    // incomplete or empty key.
    if (!process.waitForFinished(10000)) {
        process.kill();
        process.waitForFinished();
    }
    return QString::fromLatin1(process.readAllStandardOutput()).trimmed();
}

// The value of "Key = value" in a config text.
QString lineValue(const QString &text, const QString &key)
{
    const QRegularExpression line(QStringLiteral("^%1 = (.*)$").arg(QRegularExpression::escape(key)),
                                  QRegularExpression::MultilineOption);
    return line.match(text).captured(1).trimmed();
}

// The container as it was installed: port and subnet of the server part.
ContainerConfig installedConfig()
{
    // Used both for the variables of the configure script and for the stored server, so the two
    // agree on port and subnet. The import check later expects this port.
    WireGuardProtocolConfig record;
    record.serverConfig.port = QStringLiteral("51820");
    record.serverConfig.subnetAddress = QStringLiteral("10.8.1.0");
    ContainerConfig config;
    config.container = ContainerEnumNS::WireGuard;
    config.protocolConfig = record;
    return config;
}

} // namespace

// Both tests share the server that initTestCase() builds, and the peers they add stay on it. Qt
// Test runs the slots in the order of declaration, and wireGuardForANewPerson() needs an interface
// without peers, so it has to stay first. exportsRunOnTheServersQueue() counts from whatever it
// finds.
class TestExportSsh : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();

    void wireGuardForANewPerson();
    void exportsRunOnTheServersQueue();

private:
    QStringList livePeers() const;

    SshServerKit m_kit;
    ServerCredentials m_credentials;
    tessaro::test::ContainerWireGuard m_wireGuard;
    std::unique_ptr<tessaro::test::SettingsStoreFixture<SecureServersRepository>> m_store;
    // Works on the settings object owned by m_store, so it is declared after the store and
    // destroyed before it.
    std::unique_ptr<SecureAppSettingsRepository> m_appSettings;
    QString m_serverId;
};

// Builds the server in the order its parts depend on: sshd kit, container, server config from the
// configure script, interface, and at last the stored server that the exports look up by
// m_serverId.
void TestExportSsh::initTestCase()
{
    // Asked before anything is started. A skip in initTestCase() skips the tests of the whole
    // class.
    const QString reason = tessaro::test::ContainerWireGuard::unavailableReason();
    if (!reason.isEmpty())
        QSKIP(qPrintable(reason));
    QVERIFY2(m_kit.start(), qPrintable(m_kit.errorString()));
    const auto key = m_kit.makeKeyPair(SshServerKit::KeyType::Ed25519, SshServerKit::KeyFormat::OpenSsh);
    m_credentials = m_kit.keyCredentials(key.privateKey);

    // The container with the server config and keys of the real configure
    // script, and its interface up from that config.
    SshSession session;
    QCOMPARE(session.runScript(m_credentials, QStringLiteral("sudo docker pull %2\nsudo docker run -d --name %1 %2")
                                                  .arg(kContainer, kImage)),
             ErrorCode::NoError);
    // replaceVars() returns the text and reports failure through this variable, so it is checked
    // before the script runs.
    ErrorCode substitution = ErrorCode::NoError;
    const QString script = SshSession::replaceVars(
        containerScript(ContainerScriptType::ConfigureContainer, ContainerEnumNS::WireGuard),
        genBaseVars(m_credentials, ContainerEnumNS::WireGuard) +
            genContainerVars(ContainerEnumNS::WireGuard, installedConfig()),
        ScriptTarget::Shell, &substitution);
    QCOMPARE(substitution, ErrorCode::NoError);
    QCOMPARE(session.runContainerScript(m_credentials, ContainerEnumNS::WireGuard, script), ErrorCode::NoError);
    QString error;
    // The interface must exist before syncconf can load the config into it.
    QVERIFY2(m_wireGuard.start(m_kit, kContainer, QStringLiteral("wg0"), &error), qPrintable(error));
    // "wg-quick strip" drops the keys that wg does not take. The <( ) form needs bash, and the
    // single quotes keep the outer shell from expanding it, so it runs inside the container.
    const auto loaded =
        m_kit.runCommand(QStringLiteral("sudo docker exec -i %1 bash -c 'wg syncconf wg0 <(wg-quick strip %2/wg0.conf)'")
                             .arg(kContainer, kFolder));
    QVERIFY2(loaded.exitCode == 0, loaded.err.constData());
    // The first test expects its own peer to be the sole one, so a leftover is caught here.
    QVERIFY(livePeers().isEmpty());

    m_store = std::make_unique<tessaro::test::SettingsStoreFixture<SecureServersRepository>>(
        QStringLiteral("tst_export_ssh"));
    // Starts from an empty list of servers, whatever the store held before.
    QVERIFY(m_store->repository->clearServers());
    m_appSettings = std::make_unique<SecureAppSettingsRepository>(m_store->settings.get());
    // This pair must come back as dns1 and dns2 when the exported text is imported.
    m_appSettings->setPrimaryDns(QStringLiteral("1.1.1.1"));
    m_appSettings->setSecondaryDns(QStringLiteral("1.0.0.1"));

    SelfHostedAdminServerConfig server;
    server.description = QStringLiteral("Kit");
    server.hostName = m_credentials.hostName;
    server.userName = m_credentials.userName;
    // The login secret is stored with the server on purpose of the export: the connection key made
    // from it must not contain a password.
    server.password = m_credentials.secretData;
    server.port = m_credentials.port;
    server.containers.insert(ContainerEnumNS::WireGuard, installedConfig());
    server.defaultContainer = ContainerEnumNS::WireGuard;
    m_serverId = m_store->repository->addServer(QString(), server.toJson(), ServerConfigType::SelfHostedAdmin);
    QVERIFY(!m_serverId.isEmpty());
}

// The settings repository goes before the store whose settings it uses, and the interface stops
// before the kit that hosts its container. This also runs after a failed initTestCase(), when the
// two pointers may still be null, which reset() accepts.
void TestExportSsh::cleanupTestCase()
{
    m_wireGuard.stop();
    m_appSettings.reset();
    m_store.reset();
    m_kit.stop();
}

// Asks the running interface, not the config file, so a peer that was written but not loaded is
// missing here. wg prints one public key a line; skipping empty parts turns empty output into an
// empty list.
QStringList TestExportSsh::livePeers() const
{
    const auto shown = m_kit.runCommand(QStringLiteral("sudo docker exec -i %1 wg show wg0 peers").arg(kContainer));
    return QString::fromUtf8(shown.out).split(u'\n', Qt::SkipEmptyParts);
}

// Follows one client through the places it must appear in: the exported text, the live interface,
// wg0.conf, the clients table and the re-imported server. Then it does the same more briefly for a
// connection key.
void TestExportSsh::wireGuardForANewPerson()
{
    ExportController exporter(m_store->repository.get(), m_appSettings.get());
    // Without this receiver the export would add a peer but no table row. The table is read right
    // after the export, so the test relies on the row being written by the time the call returns.
    UsersController users(m_store->repository.get());
    // As the application wires them.
    connect(&exporter, &ExportController::appendClientRequested, &users, &UsersController::appendClient);

    // The apostrophe would end a single-quoted shell string, so the row read back below also shows
    // that the name reaches the server unchanged.
    const QString name = QStringLiteral("Anna's phone");
    const ExportResult result = exporter.generateWireGuardConfig(m_serverId, name);
    QCOMPARE(result.errorCode, ErrorCode::NoError);
    QCOMPARE(result.qrCodes.size(), 1);
    QVERIFY(!result.config.contains(u'\r'));
    const QString privateKey = lineValue(result.config, QStringLiteral("PrivateKey"));
    // The public key identifies the client from here on: as peer on the interface, in wg0.conf and
    // as clientId in the table.
    const QString publicKey = wgPublicKey(privateKey);
    // A WireGuard key has 32 bytes, which base64 writes as 44 characters. An empty answer from
    // wgPublicKey() fails here too.
    QCOMPARE(publicKey.size(), 44);

    // A new peer, live on the interface and in the server config.
    QCOMPARE(livePeers(), QStringList{publicKey});
    // containerPath() gives a path that this process can open, so the files are read directly and
    // not through the session code under test.
    const QString serverConfig = readText(m_kit.containerPath(kContainer, kFolder + QStringLiteral("/wg0.conf")));
    const QString psk = readText(m_kit.containerPath(kContainer, kFolder + QStringLiteral("/wireguard_psk.key"))).trimmed();
    // Matched as one block, so the key, the pre-shared key and the address must belong to the same
    // peer and stand in this order.
    QVERIFY2(serverConfig.contains(QStringLiteral("[Peer]\nPublicKey = %1\nPresharedKey = %2\nAllowedIPs = %3\n")
                                       .arg(publicKey, psk, lineValue(result.config, QStringLiteral("Address")))),
             qPrintable(serverConfig));

    // A row of the clients table with the given name, on the server too.
    const QJsonArray table = QJsonDocument::fromJson(
                                 readText(m_kit.containerPath(kContainer, kFolder + QStringLiteral("/clientsTable")))
                                     .toUtf8())
                                 .array();
    QCOMPARE(table.size(), 1);
    QCOMPARE(table.at(0)[QStringLiteral("clientId")].toString(), publicKey);
    QCOMPARE(table.at(0)[QStringLiteral("userData")][QStringLiteral("clientName")].toString(), name);

    // The exported text imports back to this server: its address and port,
    // its key and pre-shared key, the new client's key and address, and the
    // DNS pair of the export.
    ImportController importer(m_store->repository.get(), m_appSettings.get());
    const ImportResult imported = importer.extractConfigFromData(result.config);
    QCOMPARE(imported.errorCode, ErrorCode::NoError);
    QCOMPARE(imported.configType, ConfigType::WireGuard);
    const QJsonObject importedServer = imported.config;
    QCOMPARE(importedServer.value(QStringLiteral("hostName")).toString(), QStringLiteral("127.0.0.1"));
    QCOMPARE(importedServer.value(QStringLiteral("dns1")).toString(), QStringLiteral("1.1.1.1"));
    QCOMPARE(importedServer.value(QStringLiteral("dns2")).toString(), QStringLiteral("1.0.0.1"));
    const QJsonObject entry = importedServer.value(QStringLiteral("containers")).toArray().at(0).toObject();
    QCOMPARE(entry.value(QStringLiteral("container")).toString(), kContainer);
    // last_config is JSON kept as a string inside the entry, so it needs a second parse.
    const QJsonObject client = QJsonDocument::fromJson(entry.value(QStringLiteral("wireguard"))
                                                           .toObject()
                                                           .value(QStringLiteral("last_config"))
                                                           .toString()
                                                           .toUtf8())
                                   .object();
    QCOMPARE(client.value(QStringLiteral("hostName")).toString(), QStringLiteral("127.0.0.1"));
    // toInt() gives 0 for a JSON string, so this also requires the port to be stored as a number.
    QCOMPARE(client.value(QStringLiteral("port")).toInt(), 51820);
    QCOMPARE(client.value(QStringLiteral("client_priv_key")).toString(), privateKey);
    QCOMPARE(client.value(QStringLiteral("psk_key")).toString(), psk);
    QCOMPARE(client.value(QStringLiteral("server_pub_key")).toString(),
             readText(m_kit.containerPath(kContainer, kFolder + QStringLiteral("/wireguard_server_public_key.key")))
                 .trimmed());
    QCOMPARE(client.value(QStringLiteral("client_ip")).toString(), lineValue(result.config, QStringLiteral("Address")));
    // The original text is kept whole beside the fields parsed from it.
    QCOMPARE(client.value(QStringLiteral("config")).toString(), result.config);

    // A connection key for a second person: one more peer and row, and the
    // key imports back to the server it carries.
    const ExportResult key = exporter.generateConnectionConfig(m_serverId, ContainerEnumNS::WireGuard,
                                                               QStringLiteral("Laptop"));
    QCOMPARE(key.errorCode, ErrorCode::NoError);
    // The first export left one peer and one row, so both counts go from 1 to 2, with the new row
    // at index 1.
    QCOMPARE(livePeers().size(), 2);
    QCOMPARE(users.clientsTable(m_serverId, ContainerEnumNS::WireGuard).size(), 2);
    QCOMPARE(users.clientsTable(m_serverId, ContainerEnumNS::WireGuard).at(1)[QStringLiteral("userData")][QStringLiteral("clientName")].toString(),
             QStringLiteral("Laptop"));
    // Opens the key without the importer, to see what is really handed over.
    const QJsonObject carried = QJsonDocument::fromJson(VpnKey::readVpnKey(key.config).bytes).object();
    // The stored server has a password, and the receiver must get access to the tunnel but not to
    // the server's login.
    QVERIFY(!carried.contains(QStringLiteral("password")));
    const ImportResult keyImport = importer.extractConfigFromData(key.config);
    QCOMPARE(keyImport.errorCode, ErrorCode::NoError);
    QCOMPARE(keyImport.configType, ConfigType::Tessaro);
    // The import fills in defaults, so the carried object gets the same ones before the
    // comparison; otherwise a field added on import would count as a difference.
    QJsonObject expected = carried;
    ImportController::applyConfigDefaults(expected);
    QCOMPARE(keyImport.config, expected);
}

// Two exports asked for at once run one after the other on the server's
// queue, off this thread: each gets its own peer and address.
void TestExportSsh::exportsRunOnTheServersQueue()
{
    // No UsersController is connected here, so the checks look at the interface and the exported
    // texts, not at the clients table.
    ExportController exporter(m_store->repository.get(), m_appSettings.get());
    // Counting from the present state lets this test run after the first one, which leaves peers
    // behind, as well as by itself.
    const QStringList before = livePeers();
    QFuture<ExportResult> first = exporter.generateWireGuardConfigAsync(m_serverId, QStringLiteral("first"));
    QFuture<ExportResult> second = exporter.generateWireGuardConfigAsync(m_serverId, QStringLiteral("second"));
    // Keeps this thread's events running while it waits, which a blocking wait on the futures
    // would not. Both exports share the limit of three minutes.
    QTRY_VERIFY_WITH_TIMEOUT(first.isFinished() && second.isFinished(), 180000);
    QCOMPARE(first.result().errorCode, ErrorCode::NoError);
    QCOMPARE(second.result().errorCode, ErrorCode::NoError);
    const QString firstKey = wgPublicKey(lineValue(first.result().config, QStringLiteral("PrivateKey")));
    const QString secondKey = wgPublicKey(lineValue(second.result().config, QStringLiteral("PrivateKey")));
    QVERIFY(firstKey != secondKey);
    // Fresh keys would differ anyway. The addresses are the telling part: two exports that looked
    // at the same list of used addresses could both pick the same free one.
    QVERIFY(lineValue(first.result().config, QStringLiteral("Address")) !=
            lineValue(second.result().config, QStringLiteral("Address")));
    const QStringList after = livePeers();
    // Exactly two more, so neither export replaced the other's peer or one from before.
    QCOMPARE(after.size(), before.size() + 2);
    QVERIFY(after.contains(firstKey) && after.contains(secondKey));

    // A server without credentials answers at once, without a task.
    QFuture<ExportResult> none = exporter.generateWireGuardConfigAsync(QStringLiteral("no such server"), QString());
    // Checked without a turn of the event loop, so the future must already be finished when the
    // call returns.
    QVERIFY(none.isFinished());
    QCOMPARE(none.result().errorCode, ErrorCode::InternalError);
}

// Runs on QCoreApplication, so the test needs no display.
QTEST_GUILESS_MAIN(TestExportSsh)
#include "tst_export_ssh.moc"
