// The clients table of a server container: the WireGuard status parsing, the
// peer section removal and the id checks as pure functions; listing,
// registration, renames and revocations against the sshd kit's stand-in
// docker, with real easy-rsa in the OpenVPN container and a real userspace
// WireGuard interface in the WireGuard container; the order of the signals.

#include "core/configs/serverconfig.h"
#include "core/settings/secureserversrepository.h"
#include "server/configurators/wireguardfiles.h"
#include "server/users/openvpnclients.h"
#include "server/users/userscontroller.h"
#include "server/users/wireguardclients.h"
#include "tests/support/containerwireguard.h"
#include "tests/support/kitcontainers.h"
#include "tests/support/settingsstorefixture.h"
#include "tests/support/sshserverkit.h"
#include "tests/support/testenv.h"

#include <QDateTime>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMutex>
#include <QProcess>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QSet>
#include <QSignalSpy>
#include <QTest>
#include <QThread>
#include <QThreadPool>

#include <atomic>

using namespace tessaro;
using tessaro::test::SshServerKit;

using Peers = QList<tessaro::clients::WgShowData>;
using Rows = QList<QPair<QString, QString>>;     // client id, client name
using Files = QList<QPair<QString, QByteArray>>; // path in the container, content

// QFETCH and addColumn need these types known to the meta type system. The aliases also keep the
// comma inside QPair away from the macro, which would otherwise split it into two arguments.
Q_DECLARE_METATYPE(Peers)
Q_DECLARE_METATYPE(Rows)
Q_DECLARE_METATYPE(Files)

using tessaro::test::readFile;

namespace {

// A key in the form WireGuard uses: 32 random bytes as base64, which gives 44 characters, the last
// of them an equals sign. clientIdChecks builds its bad keys from these lengths.
QString newKey()
{
    QByteArray bytes(32, Qt::Uninitialized);
    // The range is filled in units of four bytes, so the count of 8 covers exactly the 32 bytes of
    // the array.
    QRandomGenerator::global()->fillRange(reinterpret_cast<quint32 *>(bytes.data()), 8);
    return QString::fromLatin1(bytes.toBase64());
}

// The keys differ from run to run but stay the same within one, so expected texts have to be built
// from these constants and cannot be written out.
const QString kKeyA = newKey();
const QString kKeyB = newKey();
const QString kKeyC = newKey();
const QString kPsk = newKey();
// Written to xray_uuid.key by the tests that need the server to have a client of its own. A
// refresh must leave this id out of the table it builds.
const QString kXrayOwnId = QStringLiteral("0b6f0d4e-8a41-4c43-9d5c-1f2a3b4c5d6e");
const QString kXrayOtherId = QStringLiteral("7c1d2e3f-4a5b-4c6d-8e7f-9a0b1c2d3e4f");

// Without an argument each call makes a new private key. A test that later compares the file has
// to keep the returned text, because a second call would give a different section.
QString interfaceSection(const QString &privateKey = newKey())
{
    return QStringLiteral("[Interface]\nPrivateKey = %1\nAddress = 10.8.1.1/24\nListenPort = 51820\n\n")
        .arg(privateKey);
}

QString peerSection(const QString &key, int host)
{
    return QStringLiteral("[Peer]\nPublicKey = %1\nPresharedKey = %2\nAllowedIPs = 10.8.1.%3/32\n\n")
        .arg(key, kPsk)
        .arg(host);
}

QString containerName(DockerContainer container)
{
    return ContainerProps::containerToString(container);
}

// Twg and Twg2 share the folder /opt/tessaro/twg and with it the path of the clients table, but
// their configuration files differ: wg0.conf for the first, twg0.conf for the second.
QString wgConfigPath(DockerContainer container)
{
    switch (container) {
    case DockerContainer::Twg:
        return QStringLiteral("/opt/tessaro/twg/wg0.conf");
    case DockerContainer::Twg2:
        return QStringLiteral("/opt/tessaro/twg/twg0.conf");
    default:
        return QStringLiteral("/opt/tessaro/wireguard/wg0.conf");
    }
}

// Several tests compare the server's file with this text byte for byte, so the layout has to be
// the one the controller writes: indented, with the name inside userData. Rows made here carry no
// creationDate, and the tests on time stamps build on that.
QByteArray tableText(const Rows &rows)
{
    QJsonArray table;
    for (const auto &[id, name] : rows)
        table.append(QJsonObject{{QStringLiteral("clientId"), id},
                                 {QStringLiteral("userData"), QJsonObject{{QStringLiteral("clientName"), name}}}});
    return QJsonDocument(table).toJson(QJsonDocument::Indented);
}

// Reduces a table to ids and names in their order. Time stamps and live figures drop out, so
// tables can be compared even when those values are not known beforehand.
Rows rowsOf(const QJsonArray &table)
{
    Rows rows;
    for (const QJsonValue &row : table)
        rows.append({row[QStringLiteral("clientId")].toString(),
                     row[QStringLiteral("userData")][QStringLiteral("clientName")].toString()});
    return rows;
}

QJsonArray xrayClients(const QStringList &ids)
{
    QJsonArray clients;
    for (const QString &id : ids)
        clients.append(
            QJsonObject{{QStringLiteral("id"), id}, {QStringLiteral("flow"), QStringLiteral("xtls-rprx-vision")}});
    return clients;
}

// With an empty list the clients array is still there, only empty. xrayRevocationOfTheLastClient
// uses that form as the expected result of removing the only client.
QByteArray xrayServerConfig(const QStringList &ids)
{
    const QJsonObject inbound{
        {QStringLiteral("port"), 443},
        {QStringLiteral("protocol"), QStringLiteral("vless")},
        {QStringLiteral("settings"), QJsonObject{{QStringLiteral("clients"), xrayClients(ids)},
                                                 {QStringLiteral("decryption"), QStringLiteral("none")}}},
        {QStringLiteral("streamSettings"), QJsonObject{{QStringLiteral("network"), QStringLiteral("tcp")},
                                                       {QStringLiteral("security"), QStringLiteral("reality")}}}};
    const QJsonObject root{{QStringLiteral("log"), QJsonObject{{QStringLiteral("loglevel"), QStringLiteral("error")}}},
                           {QStringLiteral("inbounds"), QJsonArray{inbound}},
                           {QStringLiteral("outbounds"),
                            QJsonArray{QJsonObject{{QStringLiteral("protocol"), QStringLiteral("freedom")}}}}};
    return QJsonDocument(root).toJson(QJsonDocument::Indented);
}

// Every signal of the controller in the order of emission, with its
// arguments. The operations run as tasks on the server's queue and emit from
// there: the log records each signal as it is emitted (one task of a server
// at a time), so that it is complete when a blocking form returns.
class SignalLog : public QObject
{
public:
    explicit SignalLog(UsersController *controller)
    {
        // The log object lives in the test's thread while the signals come from another one. An
        // automatic connection would queue them until an event loop runs, and the log would still
        // be empty when a blocking call returns.
        const auto direct = Qt::DirectConnection;
        // Only the number of rows is logged. Tests that need the rows themselves add a QSignalSpy
        // beside the log.
        connect(
            controller, &UsersController::clientsUpdated, this,
            [this](const QJsonArray &clients) { add(QStringLiteral("clientsUpdated(%1)").arg(clients.size())); },
            direct);
        connect(
            controller, &UsersController::clientAdded, this,
            [this](const QJsonObject &client) {
                add(QStringLiteral("clientAdded(%1)").arg(client[QStringLiteral("clientId")].toString()));
            },
            direct);
        connect(
            controller, &UsersController::clientRenamed, this,
            [this](int row, const QString &name) { add(QStringLiteral("clientRenamed(%1,%2)").arg(row).arg(name)); },
            direct);
        connect(
            controller, &UsersController::clientRevoked, this,
            [this](int row) { add(QStringLiteral("clientRevoked(%1)").arg(row)); }, direct);
        // The code is logged as a number: 0 is NoError, and the tests that expect InternalError
        // look for 101.
        connect(
            controller, &UsersController::revokeFinished, this,
            [this](ErrorCode code) { add(QStringLiteral("revokeFinished(%1)").arg(int(code))); }, direct);
        connect(
            controller, &UsersController::adminConfigRevoked, this,
            [this](const QString &, DockerContainer container) {
                add(QStringLiteral("adminConfigRevoked(%1)").arg(containerName(container)));
            },
            direct);
    }

    // Called in whichever thread emits the signal, so the append is guarded.
    void add(const QString &entry)
    {
        QMutexLocker locker(&mutex);
        entries.append(entry);
    }

    QMutex mutex;
    // The tests read and clear this list directly, without the mutex, after the calls that fill it
    // have returned.
    QStringList entries;
};

} // namespace

// The kit and its containers are started once and shared by all the tests, while init gives each
// test a new server record. Files in the containers are not reset, so a test has to write, or
// remove, each file its result depends on.
class TestUsersController : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();

    void wgShowParsing_data();
    void wgShowParsing();
    void peerSectionRemoval_data();
    void peerSectionRemoval();
    void clientIdChecks();

    void incompleteCredentialsChangeNothing_data();
    void incompleteCredentialsChangeNothing();
    void refreshBuildsTheTable_data();
    void refreshBuildsTheTable();
    void refreshFailures_data();
    void refreshFailures();
    void appendRegistersOrRenames();
    void renameRows();
    void failedTableWriteChangesNothing();
    void wireGuardRevocation_data();
    void wireGuardRevocation();
    void refusedIdsRevokeNothing_data();
    void refusedIdsRevokeNothing();
    void xrayRevocationOfTheLastClient();
    void xrayRevocationFailureSignals();
    void revocationByContainerConfig();
    void revocationOnAWorkerWhileRenaming();
    void openVpnRevocationWithEasyRsa();
    void openVpnRevocationFailureKeepsTheRow();
    void readFailureChangesNothing_data();
    void readFailureChangesNothing();
    void revokedWireGuardPeerLeavesTheInterface();
    void refusingServerKeepsTheClients_data();
    void refusingServerKeepsTheClients();
    void revocationIsDoneWhenTheServerDropsTheClient_data();
    void revocationIsDoneWhenTheServerDropsTheClient();
    void wireGuardRevocationWhoseApplyFails();

private:
    // easy-rsa's database with the server's certificate and two clients.
    void makeOpenVpnPki();
    void startContainer(DockerContainer container, const QStringList &runOptions = {});
    void putFile(DockerContainer container, const QString &path, const QByteArray &content);
    QByteArray serverFile(DockerContainer container, const QString &path) const
    {
        return readFile(kit.containerPath(containerName(container), path));
    }
    // Without a container the record holds only the login. With one, the client id is stored as
    // this computer's own client, which decides whether a revocation by row also announces
    // adminConfigRevoked.
    QString addServer(const ServerCredentials &credentials, DockerContainer adminContainer = DockerContainer::None,
                      const QString &adminClientId = {});
    // The docker exec calls of the journal whose command holds the text.
    QList<QStringList> dockerCalls(const QString &text) const;

    SshServerKit kit;
    ServerCredentials credentials;
    std::unique_ptr<tessaro::test::SettingsStoreFixture<SecureServersRepository>> store;
    // Set anew by init. Tests that need a client of this computer clear the servers and replace it
    // with the id of a fuller record.
    QString serverId;
};

void TestUsersController::initTestCase()
{
    QVERIFY2(kit.start(), qPrintable(kit.errorString()));
    const auto key = kit.makeKeyPair(SshServerKit::KeyType::Ed25519, SshServerKit::KeyFormat::OpenSsh);
    credentials = kit.keyCredentials(key.privateKey);
    store = std::make_unique<tessaro::test::SettingsStoreFixture<SecureServersRepository>>(
        QStringLiteral("tst_userscontroller"));
    // An earlier run may have left a settings file; the store is opened again after its removal so
    // that nothing of it stays loaded.
    QFile::remove(store->settings->fileName());
    store->reopen();
    for (const DockerContainer container :
         {DockerContainer::WireGuard, DockerContainer::Twg, DockerContainer::Twg2, DockerContainer::Xray})
        startContainer(container);
    // easy-rsa as the OpenVPN image has it: on the PATH and never asking.
    startContainer(DockerContainer::OpenVpn, tessaro::test::openVpnContainerOptions());
}

void TestUsersController::cleanupTestCase()
{
    store.reset();
    kit.stop();
}

// Qt Test calls this before each test function and before each of its data rows. Failure scenarios
// are cleared because a test that stopped halfway may have left one set, and the journal because
// tests count the commands in it.
void TestUsersController::init()
{
    QVERIFY(store->repository->clearServers());
    serverId = addServer(credentials);
    QVERIFY(!serverId.isEmpty());
    kit.clearScenarios();
    kit.clearJournal();
}

void TestUsersController::startContainer(DockerContainer container, const QStringList &runOptions)
{
    QString error;
    QVERIFY2(tessaro::test::startKitContainer(kit, containerName(container), runOptions, &error), qPrintable(error));
}

// Writes a file into the container as the image or an earlier command would
// have left it (owned by the server's login account); empty content removes it.
void TestUsersController::putFile(DockerContainer container, const QString &path, const QByteArray &content)
{
    QVERIFY(tessaro::test::putKitContainerFile(kit, containerName(container), path, content));
}

// Stores the private key in the password field, as the key login needs it, and returns the id
// under which the controller finds the server.
QString TestUsersController::addServer(const ServerCredentials &serverCredentials, DockerContainer adminContainer,
                                       const QString &adminClientId)
{
    SelfHostedAdminServerConfig server;
    server.hostName = serverCredentials.hostName;
    server.userName = serverCredentials.userName;
    server.password = serverCredentials.secretData;
    server.port = serverCredentials.port;
    // None leaves the record without containers. Any container other than OpenVPN gets a WireGuard
    // record, which is enough for the tests here, as they pass only these two kinds.
    if (adminContainer != DockerContainer::None) {
        ContainerConfig config;
        config.container = adminContainer;
        if (adminContainer == DockerContainer::OpenVpn) {
            OpenVpnProtocolConfig record;
            OpenVpnClientConfig client;
            client.clientId = adminClientId;
            record.clientConfig = client;
            config.protocolConfig = record;
        } else {
            WireGuardProtocolConfig record;
            WireGuardClientConfig client;
            client.clientId = adminClientId;
            // For WireGuard the client id is the public key itself, so the same value fills both
            // fields.
            client.clientPubKey = adminClientId;
            record.clientConfig = client;
            config.protocolConfig = record;
        }
        server.setContainerConfig(adminContainer, config);
        server.defaultContainer = adminContainer;
    }
    return store->repository->addServer(QString(), server.toJson(), ServerConfigType::SelfHostedAdmin);
}

// Joining the arguments with spaces lets the text reach across several of them. The calls come
// back without the program name, so a match starts with "exec".
QList<QStringList> TestUsersController::dockerCalls(const QString &text) const
{
    QList<QStringList> calls;
    for (const QStringList &call : kit.journalCalls(QStringLiteral("docker"))) {
        if (call.value(0) == QLatin1String("exec") && call.join(u' ').contains(text))
            calls.append(call);
    }
    return calls;
}

// ---------------------------------------------------------------- pure parts

void TestUsersController::wgShowParsing_data()
{
    QTest::addColumn<QString>("output");
    QTest::addColumn<Peers>("expected");

    // The interface shows a public key of its own. It belongs to no peer, so a parser that took it
    // for one would return one client too many.
    const QString header = QStringLiteral("interface: wg0\n  public key: %1\n  private key: (hidden)\n"
                                          "  listening port: 51820\n\n")
                               .arg(kKeyC);
    // The times are shortened: "1 minute, 5 seconds ago" becomes "1m, 5s ago". The transfer
    // figures change places: "1.21 KiB received, 3.45 KiB sent" is expected as 3.45 KiB first and
    // 1.21 KiB second. The second peer repeats both with longer values and two allowed addresses.
    QTest::addRow("figures, units and direction")
        << header + QStringLiteral("peer: %1\n  preshared key: (hidden)\n  endpoint: 203.0.113.5:40000\n"
                                   "  allowed ips: 10.8.1.2/32\n  latest handshake: 1 minute, 5 seconds ago\n"
                                   "  transfer: 1.21 KiB received, 3.45 KiB sent\n\n"
                                   "peer: %2\n  allowed ips: 10.8.1.3/32, 10.8.2.0/24\n"
                                   "  latest handshake: 2 days, 1 hour, 3 minutes, 4 seconds ago\n"
                                   "  transfer: 12.00 MiB received, 1.50 GiB sent\n")
                        .arg(kKeyA, kKeyB)
        << Peers{{kKeyA, QStringLiteral("1m, 5s ago"), QStringLiteral("3.45 KiB"), QStringLiteral("1.21 KiB"),
                  QStringLiteral("10.8.1.2/32")},
                 {kKeyB, QStringLiteral("2d, 1h, 3m, 4s ago"), QStringLiteral("1.50 GiB"), QStringLiteral("12.00 MiB"),
                  QStringLiteral("10.8.1.3/32, 10.8.2.0/24")}};
    // A peer that never completed a handshake has no handshake and transfer
    // lines: the next peer's figures must not slide onto it.
    QTest::addRow("peer without handshake")
        << header + QStringLiteral("peer: %1\n  allowed ips: 10.8.1.2/32\n\npeer: %2\n  allowed ips: 10.8.1.3/32\n"
                                   "  latest handshake: 1 hour, 1 day ago\n  transfer: 5 B received, 92 B sent\n")
                        .arg(kKeyA, kKeyB)
        << Peers{{kKeyA, {}, {}, {}, QStringLiteral("10.8.1.2/32")},
                 {kKeyB, QStringLiteral("1h, 1d ago"), QStringLiteral("92 B"), QStringLiteral("5 B"),
                  QStringLiteral("10.8.1.3/32")}};
    // The header of the second interface comes between the peers. It must neither end the parsing
    // nor add a peer, and the figures of the wg1 peer must not reach the wg0 peer before it, which
    // has none.
    QTest::addRow("two interfaces")
        << header + QStringLiteral("peer: %1\n  allowed ips: 10.8.1.2/32\n\n").arg(kKeyA) +
               QStringLiteral("interface: wg1\n  listening port: 51821\n\npeer: %1\n  allowed ips: 10.9.1.2/32\n"
                              "  latest handshake: 10 seconds ago\n  transfer: 1 B received, 2 B sent\n")
                   .arg(kKeyB)
        << Peers{{kKeyA, {}, {}, {}, QStringLiteral("10.8.1.2/32")},
                 {kKeyB, QStringLiteral("10s ago"), QStringLiteral("2 B"), QStringLiteral("1 B"),
                  QStringLiteral("10.9.1.2/32")}};
    // An interface that nobody was added to is a normal state, as is no output at all; both give
    // an empty list.
    QTest::addRow("interface without peers") << header << Peers{};
    QTest::addRow("nothing") << QString() << Peers{};
}

void TestUsersController::wgShowParsing()
{
    QFETCH(QString, output);
    QFETCH(Peers, expected);
    const Peers peers = tessaro::clients::parseWgShowOutput(output);
    // The sizes are compared first so that the loop stays inside both lists. The fields are then
    // compared one by one, so a failure shows which of them differs.
    QCOMPARE(peers.size(), expected.size());
    for (qsizetype i = 0; i < peers.size(); ++i) {
        QCOMPARE(peers[i].clientId, expected[i].clientId);
        QCOMPARE(peers[i].latestHandshake, expected[i].latestHandshake);
        QCOMPARE(peers[i].dataReceived, expected[i].dataReceived);
        QCOMPARE(peers[i].dataSent, expected[i].dataSent);
        QCOMPARE(peers[i].allowedIps, expected[i].allowedIps);
    }
}

// A null expected text means that no section matches: the function must return false and leave the
// configuration as it was.
void TestUsersController::peerSectionRemoval_data()
{
    QTest::addColumn<QString>("config");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("expected");

    // The interface gets kKeyC as its private key, which is also the public key of the third peer.
    // Rows that look for kKeyC thus show whether a match outside a peer's PublicKey line is
    // ignored.
    const QString iface = interfaceSection(kKeyC);
    const QString a = peerSection(kKeyA, 2);
    const QString b = peerSection(kKeyB, 3);
    const QString c = peerSection(kKeyC, 4);
    QTest::addRow("middle peer") << iface + a + b + c << kKeyB << iface + a + c;
    // Both final line feeds are cut off, so the file ends in the middle of the last section's last
    // line. The section must still be found, and the text before it, with its blank line, must
    // remain whole.
    QTest::addRow("last peer without a final line feed") << iface + a + b.chopped(2) << kKeyB << iface + a;
    // The interface's own private key equals the revoked key here: only a
    // peer's PublicKey line counts.
    QTest::addRow("key elsewhere in the file") << iface + a + c << kKeyC << iface + a;
    // The preshared key stands in the peer's section, but on another line. It does not name a
    // client, so nothing is removed.
    QTest::addRow("preshared key is no public key") << iface + a << kPsk << QString();
    QTest::addRow("unknown key") << iface + a + b << kKeyC << QString();
    // Neither section has an empty key, so an empty one must find nothing and must not match the
    // interface section, which has no PublicKey line at all.
    QTest::addRow("empty key keeps the interface") << iface + a << QString() << QString();
    const QString commented = QStringLiteral("# managed by the server\n") + iface;
    // The endpoint's address holds square brackets. Only a line that is a section header may end a
    // section, otherwise the AllowedIPs line below it would stay behind.
    const QString ipv6Peer = QStringLiteral("[Peer]\nPublicKey = %1\nEndpoint = [2001:db8::1]:51820\n"
                                            "AllowedIPs = 10.8.1.5/32\n\n")
                                 .arg(kKeyB);
    QTest::addRow("text before the first section, brackets in values")
        << commented + a + ipv6Peer + c << kKeyB << commented + a + c;
    // The carriage return must not count as part of the key, and the lines that remain must keep
    // their line ends.
    QTest::addRow("crlf lines") << QString(iface + a + b).replace(u'\n', QStringLiteral("\r\n")) << kKeyA
                                << QString(iface + b).replace(u'\n', QStringLiteral("\r\n"));
}

void TestUsersController::peerSectionRemoval()
{
    QFETCH(QString, config);
    QFETCH(QString, key);
    QFETCH(QString, expected);
    // The function changes its argument, so it works on a copy and the original stays at hand for
    // the comparison when nothing was removed.
    QString text = config;
    const bool removed = tessaro::clients::removePeerSection(text, key);
    QCOMPARE(removed, !expected.isNull());
    QCOMPARE(text, removed ? expected : config);
}

void TestUsersController::clientIdChecks()
{
    QVERIFY(tessaro::wireguard::isKey(kKeyA));
    // In order: an empty key, one character short, one too long, the right length with a line feed
    // at the end, ordinary words, and the right length with a character that base64 does not have.
    // The fourth and the last show that checking the length alone is not enough.
    for (const QString &bad :
         {QString(), kKeyA.left(43), kKeyA + u'=', kKeyA.left(43) + u'\n', QStringLiteral("not a key"),
          QString(kKeyA).replace(0, 1, u'!')})
        QVERIFY2(!tessaro::wireguard::isKey(bad), qPrintable(bad));

    // Letters, digits, underscore, hyphen and dot are accepted.
    for (const QString &good : {QStringLiteral("client1"), QStringLiteral("Alice_2026-12.14")})
        QVERIFY2(tessaro::clients::isCertificateName(good), qPrintable(good));
    // Each of these holds something that a shell or a path would read in a special way. The two
    // with a line feed at the edge catch a pattern that is not tied to both ends of the text: a
    // dollar sign alone also matches before a final line feed.
    for (const QString &bad : {QString(), QStringLiteral("a b"), QStringLiteral("a;b"), QStringLiteral("$(id)"),
                               QStringLiteral("a'b"), QStringLiteral("../x"), QStringLiteral("a\nb"),
                               QStringLiteral("abc\n"), QStringLiteral("\nabc")})
        QVERIFY2(!tessaro::clients::isCertificateName(bad), qPrintable(bad));
}

// ------------------------------------------------------ against the server

void TestUsersController::incompleteCredentialsChangeNothing_data()
{
    // The stored column tells whether the server is in the repository at all. The first row uses
    // an id that is not there, the other two a stored record with one field of the login missing.
    QTest::addColumn<QString>("hostName");
    QTest::addColumn<int>("port");
    QTest::addColumn<bool>("stored");

    QTest::addRow("unknown server") << QStringLiteral("127.0.0.1") << 22 << false;
    QTest::addRow("no host name") << QString() << 22 << true;
    QTest::addRow("no port") << QStringLiteral("127.0.0.1") << 0 << true;
}

void TestUsersController::incompleteCredentialsChangeNothing()
{
    QFETCH(QString, hostName);
    QFETCH(int, port);
    QFETCH(bool, stored);
    ServerCredentials incomplete = credentials;
    incomplete.hostName = hostName;
    incomplete.port = port;
    // The credentials are complete apart from the host and port of the data row, so the refusal
    // can only come from those.
    const QString id = stored ? addServer(incomplete) : QStringLiteral("no-such-server");
    // The container holds a peer and no table. If an operation went through in spite of the
    // missing login data, it would find that client and write a table, which the last check would
    // see.
    putFile(DockerContainer::WireGuard, wgConfigPath(DockerContainer::WireGuard),
            (interfaceSection() + peerSection(kKeyA, 2)).toUtf8());
    putFile(DockerContainer::WireGuard, QStringLiteral("/opt/tessaro/wireguard/clientsTable"), QByteArray());

    UsersController controller(store->repository.get());
    SignalLog log(&controller);
    // A refresh that fails on the server's files announces an empty table, as refreshFailures
    // shows. This one ends earlier and must stay silent.
    QCOMPARE(controller.updateClients(id, DockerContainer::WireGuard), ErrorCode::InternalError);
    QCOMPARE(controller.appendClient(id, kKeyB, QStringLiteral("Bob"), DockerContainer::WireGuard),
             ErrorCode::InternalError);
    ContainerConfig config;
    QCOMPARE(controller.revokeClient(id, config, DockerContainer::WireGuard), ErrorCode::InternalError);
    QCOMPARE(log.entries, QStringList());
    // No docker command may have run, which shows that the calls gave up before they did anything
    // on the server.
    QVERIFY(kit.journalCalls(QStringLiteral("docker")).isEmpty());
    QVERIFY(!QFileInfo::exists(kit.containerPath(containerName(DockerContainer::WireGuard),
                                                 QStringLiteral("/opt/tessaro/wireguard/clientsTable"))));
}

void TestUsersController::refreshBuildsTheTable_data()
{
    QTest::addColumn<DockerContainer>("container");
    QTest::addColumn<QString>("tablePath");
    QTest::addColumn<QByteArray>("storedTable");
    QTest::addColumn<Files>("serverFiles");
    QTest::addColumn<Rows>("expected");
    // Tells whether the refresh writes the table file. It does so when it had to build or convert
    // the table, and leaves the file alone when that was already usable.
    QTest::addColumn<bool>("written");

    const QString wgTable = QStringLiteral("/opt/tessaro/wireguard/clientsTable");
    // Built once and reused, because each call of interfaceSection would make another private key.
    const QByteArray twoPeers = (interfaceSection() + peerSection(kKeyA, 2) + peerSection(kKeyB, 3)).toUtf8();
    const Files wgFiles{{wgConfigPath(DockerContainer::WireGuard), twoPeers}};

    // Clients found in the server's configuration have no name yet. They are called "Client" with
    // a number counted from 0, in the order of the file.
    QTest::addRow("missing table, two peers")
        << DockerContainer::WireGuard << wgTable << QByteArray() << wgFiles
        << Rows{{kKeyA, QStringLiteral("Client 0")}, {kKeyB, QStringLiteral("Client 1")}} << true;
    QTest::addRow("empty table file") << DockerContainer::WireGuard << wgTable << QByteArray("") << wgFiles
                                      << Rows{{kKeyA, QStringLiteral("Client 0")}, {kKeyB, QStringLiteral("Client 1")}}
                                      << true;
    QTest::addRow("legacy twg reads wg0.conf")
        << DockerContainer::Twg << QStringLiteral("/opt/tessaro/twg/clientsTable") << QByteArray()
        << Files{{wgConfigPath(DockerContainer::Twg), twoPeers}}
        << Rows{{kKeyA, QStringLiteral("Client 0")}, {kKeyB, QStringLiteral("Client 1")}} << true;
    // The empty content removes wg0.conf, so a refresh that read the older file name would find no
    // peers.
    QTest::addRow("twg reads twg0.conf")
        << DockerContainer::Twg2 << QStringLiteral("/opt/tessaro/twg/clientsTable") << QByteArray()
        << Files{{wgConfigPath(DockerContainer::Twg2), twoPeers}, {wgConfigPath(DockerContainer::Twg), QByteArray()}}
        << Rows{{kKeyA, QStringLiteral("Client 0")}, {kKeyB, QStringLiteral("Client 1")}} << true;
    // The older file is an object with the ids as its keys. Alice keeps her name but not her
    // creationDate, and the peer she does not cover is added. Its number counts the clients found,
    // not the rows, so it is "Client 0" although it stands in row 1.
    QTest::addRow("older object form, then discovery of the rest")
        << DockerContainer::WireGuard << wgTable
        << QStringLiteral(R"({"%1": {"clientName": "Alice", "creationDate": "dropped"}})").arg(kKeyA).toUtf8()
        << wgFiles << Rows{{kKeyA, QStringLiteral("Alice")}, {kKeyB, QStringLiteral("Client 0")}} << true;
    // The stored table lacks kKeyA although the server has that peer: a table that already has
    // rows in the current form is not completed from the configuration. It is stored in compact
    // form, so any rewrite would show as a change of layout.
    QTest::addRow("stored table is kept as it is")
        << DockerContainer::WireGuard << wgTable
        << QJsonDocument::fromJson(tableText({{kKeyB, QStringLiteral("Bob")}})).toJson(QJsonDocument::Compact)
        << wgFiles << Rows{{kKeyB, QStringLiteral("Bob")}} << false;
    // The key file ends with a line feed while the id in the configuration does not. The two must
    // still be recognised as the same, or the server's own client would appear as a row.
    QTest::addRow("xray skips the server's own id")
        << DockerContainer::Xray << QStringLiteral("/opt/tessaro/xray/clientsTable") << QByteArray()
        << Files{{QStringLiteral("/opt/tessaro/xray/server.json"), xrayServerConfig({kXrayOwnId, kXrayOtherId})},
                 {QStringLiteral("/opt/tessaro/xray/xray_uuid.key"), kXrayOwnId.toUtf8() + '\n'}}
        << Rows{{kXrayOtherId, QStringLiteral("Client 0")}} << true;
}

void TestUsersController::refreshBuildsTheTable()
{
    QFETCH(DockerContainer, container);
    QFETCH(QString, tablePath);
    QFETCH(QByteArray, storedTable);
    QFETCH(Files, serverFiles);
    QFETCH(Rows, expected);
    QFETCH(bool, written);
    for (const auto &[path, content] : serverFiles)
        putFile(container, path, content);
    // An empty stored table removes the file, so a table written by the previous data row cannot
    // take the place of the one to be built.
    putFile(container, tablePath, storedTable);

    UsersController controller(store->repository.get());
    QSignalSpy updated(&controller, &UsersController::clientsUpdated);
    QCOMPARE(controller.updateClients(serverId, container), ErrorCode::NoError);
    // A refresh announces its result once, also when it had to build and write the table first.
    QCOMPARE(updated.size(), 1);
    QCOMPARE(rowsOf(updated.first().first().toJsonArray()), expected);
    QCOMPARE(rowsOf(controller.clientsTable(serverId, container)), expected);
    // Compared as bytes, so a rewrite with the same rows but another layout would be noticed too.
    QCOMPARE(serverFile(container, tablePath), written ? tableText(expected) : storedTable);
}

void TestUsersController::refreshFailures_data()
{
    // The rows stop one level later each time on the way to inbounds[0].settings.clients: no JSON,
    // no inbounds, an empty list, no settings, no clients.
    QTest::addColumn<QByteArray>("serverConfig");

    QTest::addRow("not json") << QByteArray("{ not json");
    QTest::addRow("no inbounds") << QByteArray(R"({"outbounds": []})");
    QTest::addRow("empty inbounds") << QByteArray(R"({"inbounds": []})");
    QTest::addRow("no settings") << QByteArray(R"({"inbounds": [{"port": 443}]})");
    QTest::addRow("no clients") << QByteArray(R"({"inbounds": [{"settings": {}}]})");
}

void TestUsersController::refreshFailures()
{
    QFETCH(QByteArray, serverConfig);
    putFile(DockerContainer::Xray, QStringLiteral("/opt/tessaro/xray/server.json"), serverConfig);
    // Without a table the refresh has to look into the server's configuration, and only there does
    // it meet the broken content.
    putFile(DockerContainer::Xray, QStringLiteral("/opt/tessaro/xray/clientsTable"), QByteArray());

    UsersController controller(store->repository.get());
    QSignalSpy updated(&controller, &UsersController::clientsUpdated);
    QCOMPARE(controller.updateClients(serverId, DockerContainer::Xray), ErrorCode::InternalError);
    // A failed refresh still announces a table, an empty one, so a view does not go on showing
    // rows that could not be confirmed.
    QCOMPARE(updated.size(), 1);
    QCOMPARE(updated.first().first().toJsonArray(), QJsonArray());
    // No table may be written from a configuration that could not be understood; an empty one
    // would look like a server without clients.
    QVERIFY(!QFileInfo::exists(
        kit.containerPath(containerName(DockerContainer::Xray), QStringLiteral("/opt/tessaro/xray/clientsTable"))));
}

void TestUsersController::appendRegistersOrRenames()
{
    const auto container = DockerContainer::WireGuard;
    const QString tablePath = QStringLiteral("/opt/tessaro/wireguard/clientsTable");
    // The configuration holds only kKeyA. Registering kKeyB succeeds all the same, so appendClient
    // keeps the table and does not look for the peer.
    putFile(container, wgConfigPath(container), (interfaceSection() + peerSection(kKeyA, 2)).toUtf8());
    putFile(container, tablePath, tableText({{kKeyA, QStringLiteral("Alice")}}));

    UsersController controller(store->repository.get());
    // The log gives the order of the signals, and the spy keeps the full row that clientAdded
    // carries.
    SignalLog log(&controller);
    QSignalSpy added(&controller, &UsersController::clientAdded);

    // A new id: a row with a time stamp, announced, and in the file.
    QCOMPARE(controller.appendClient(serverId, kKeyB, QStringLiteral("Bob"), container), ErrorCode::NoError);
    // appendClient refreshes the table first, which announces the one stored row. Then come the
    // new row and the table of two.
    QCOMPARE(log.entries,
             (QStringList{QStringLiteral("clientsUpdated(1)"), QStringLiteral("clientAdded(%1)").arg(kKeyB),
                          QStringLiteral("clientsUpdated(2)")}));
    const QJsonObject bob = added.first().first().toJsonObject();
    QCOMPARE(bob[QStringLiteral("userData")][QStringLiteral("clientName")].toString(), QStringLiteral("Bob"));
    // The stamp is text in Qt's own date format; only its validity is checked, since its value
    // depends on the time of the run.
    QVERIFY(
        QDateTime::fromString(bob[QStringLiteral("userData")][QStringLiteral("creationDate")].toString(), Qt::TextDate)
            .isValid());
    const QJsonArray stored = QJsonDocument::fromJson(serverFile(container, tablePath)).array();
    QCOMPARE(rowsOf(stored), (Rows{{kKeyA, QStringLiteral("Alice")}, {kKeyB, QStringLiteral("Bob")}}));
    // The row that was announced and the row in the file are the same object, stamp included.
    QCOMPARE(stored.at(1).toObject(), bob);

    // A known id: renamed with a new stamp, no new row.
    log.entries.clear();
    // The first clientsUpdated(2) belongs to the refresh, the second to the changed name.
    // clientAdded must not appear, because the id is already in the table.
    QCOMPARE(controller.appendClient(serverId, kKeyA, QStringLiteral("Anna"), container), ErrorCode::NoError);
    QCOMPARE(log.entries, (QStringList{QStringLiteral("clientsUpdated(2)"), QStringLiteral("clientsUpdated(2)")}));
    QCOMPARE(added.size(), 1);
    const QJsonArray renamed = QJsonDocument::fromJson(serverFile(container, tablePath)).array();
    QCOMPARE(rowsOf(renamed), (Rows{{kKeyA, QStringLiteral("Anna")}, {kKeyB, QStringLiteral("Bob")}}));
    // The row came from tableText without a stamp, so this one was added by registering the known
    // id again.
    QVERIFY(renamed.at(0)[QStringLiteral("userData")].toObject().contains(QStringLiteral("creationDate")));
}

void TestUsersController::renameRows()
{
    const auto container = DockerContainer::Xray;
    const QString tablePath = QStringLiteral("/opt/tessaro/xray/clientsTable");
    const QByteArray table = tableText({{kXrayOtherId, QStringLiteral("Olga")}});
    putFile(container, tablePath, table);

    UsersController controller(store->repository.get());
    QCOMPARE(controller.updateClients(serverId, container), ErrorCode::NoError);
    SignalLog log(&controller);
    // The table has one row, so 0 is the only valid index; 1 and -1 lie just beside it. Both forms
    // of the call must refuse them before anything is announced or written.
    for (const int row : {1, -1}) {
        QCOMPARE(controller.renameClient(serverId, row, QStringLiteral("X"), container), ErrorCode::InternalError);
        QCOMPARE(controller.renameClient(serverId, row, QStringLiteral("X"), container, true),
                 ErrorCode::InternalError);
    }
    QCOMPARE(log.entries, QStringList());
    QCOMPARE(serverFile(container, tablePath), table);

    QCOMPARE(controller.renameClient(serverId, 0, QStringLiteral("Oleg"), container), ErrorCode::NoError);
    // A rename announces the single row and not the whole table.
    QCOMPARE(log.entries, QStringList{QStringLiteral("clientRenamed(0,Oleg)")});
    const QJsonArray stored = QJsonDocument::fromJson(serverFile(container, tablePath)).array();
    QCOMPARE(rowsOf(stored), (Rows{{kXrayOtherId, QStringLiteral("Oleg")}}));
    // Unlike appendClient with a known id, a plain rename leaves the row without a creation date.
    QVERIFY(!stored.at(0)[QStringLiteral("userData")].toObject().contains(QStringLiteral("creationDate")));
}

// A table that the server could not write (its disk is full) is no change:
// the call fails, nothing is announced, and the table shown and the server's
// file stay as they were.
void TestUsersController::failedTableWriteChangesNothing()
{
    const auto container = DockerContainer::Xray;
    const QString tablePath = QStringLiteral("/opt/tessaro/xray/clientsTable");
    const QByteArray table = tableText({{kXrayOtherId, QStringLiteral("Olga")}});
    putFile(container, tablePath, table);

    UsersController controller(store->repository.get());
    QCOMPARE(controller.updateClients(serverId, container), ErrorCode::NoError);
    // Kept from before the failure, so that the table in memory can be compared in full and not
    // only by its names.
    const QJsonArray shown = controller.clientsTable(serverId, container);
    SignalLog log(&controller);
    // Set after the refresh, so the table is already loaded and only the copy into the container
    // fails.
    kit.setScenario(QStringLiteral("docker-cp"), QStringLiteral("no-space"));

    QCOMPARE(controller.renameClient(serverId, 0, QStringLiteral("Oleg"), container),
             ErrorCode::ServerDockerFailedError);
    QCOMPARE(log.entries, QStringList());
    QCOMPARE(controller.clientsTable(serverId, container), shown);
    QCOMPARE(serverFile(container, tablePath), table);

    // A new client: the refresh before it is announced, the new row is not.
    QCOMPARE(controller.appendClient(serverId, QStringLiteral("1f8e3c2a-5b6d-4e7f-8a9b-0c1d2e3f4a5b"),
                                     QStringLiteral("Nina"), container),
             ErrorCode::ServerDockerFailedError);
    QCOMPARE(log.entries, QStringList{QStringLiteral("clientsUpdated(1)")});
    QCOMPARE(controller.clientsTable(serverId, container), shown);
    QCOMPARE(serverFile(container, tablePath), table);

    kit.clearScenario(QStringLiteral("docker-cp"));
    // The same rename works as soon as the copy does, so the failed attempts left nothing behind
    // that would block it.
    QCOMPARE(controller.renameClient(serverId, 0, QStringLiteral("Oleg"), container), ErrorCode::NoError);
    QCOMPARE(rowsOf(QJsonDocument::fromJson(serverFile(container, tablePath)).array()),
             (Rows{{kXrayOtherId, QStringLiteral("Oleg")}}));
}

void TestUsersController::wireGuardRevocation_data()
{
    QTest::addColumn<DockerContainer>("container");
    QTest::addColumn<QString>("tablePath");
    QTest::addColumn<QString>("syncCommand");
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("adminClientId");
    QTest::addColumn<QStringList>("expectedSignals");

    // Row 1 of three is revoked: the row is announced first, then the table of the two that
    // remain, and last the end of the operation with code 0.
    const QStringList plain{QStringLiteral("clientRevoked(1)"), QStringLiteral("clientsUpdated(2)"),
                            QStringLiteral("revokeFinished(0)")};
    // The administrator's client here is kKeyA, not the revoked kKeyB, so adminConfigRevoked is
    // not expected. The strip step drops the lines that only wg-quick understands, such as
    // Address, because wg syncconf would refuse them.
    QTest::addRow("wireguard") << DockerContainer::WireGuard << QStringLiteral("/opt/tessaro/wireguard/clientsTable")
                               << QStringLiteral("wg syncconf wg0 <(wg-quick strip /opt/tessaro/wireguard/wg0.conf)")
                               << 1 << kKeyA << plain;
    QTest::addRow("legacy twg") << DockerContainer::Twg << QStringLiteral("/opt/tessaro/twg/clientsTable")
                                << QStringLiteral("wg syncconf wg0 <(wg-quick strip /opt/tessaro/twg/wg0.conf)") << 1
                                << QString() << plain;
    // The newer container has its own tools and interface name: twg and twg-quick work on twg0.
    QTest::addRow("twg") << DockerContainer::Twg2 << QStringLiteral("/opt/tessaro/twg/clientsTable")
                         << QStringLiteral("twg syncconf twg0 <(twg-quick strip /opt/tessaro/twg/twg0.conf)") << 1
                         << QString() << plain;
    // Differs from the first row only in the administrator's id, now the revoked kKeyB. The extra
    // signal must come before the row is reported as gone.
    QTest::addRow("the administrator's own client")
        << DockerContainer::WireGuard << QStringLiteral("/opt/tessaro/wireguard/clientsTable")
        << QStringLiteral("wg syncconf wg0 <(wg-quick strip /opt/tessaro/wireguard/wg0.conf)") << 1 << kKeyB
        << QStringList{QStringLiteral("adminConfigRevoked(tessaro-wireguard)"), QStringLiteral("clientRevoked(1)"),
                       QStringLiteral("clientsUpdated(2)"), QStringLiteral("revokeFinished(0)")};
}

void TestUsersController::wireGuardRevocation()
{
    QFETCH(DockerContainer, container);
    QFETCH(QString, tablePath);
    QFETCH(QString, syncCommand);
    QFETCH(int, row);
    QFETCH(QString, adminClientId);
    QFETCH(QStringList, expectedSignals);
    // init has stored a plain server. It is replaced by one whose record holds the administrator's
    // client.
    if (!adminClientId.isEmpty()) {
        QVERIFY(store->repository->clearServers());
        serverId = addServer(credentials, DockerContainer::WireGuard, adminClientId);
    }
    // Kept in a variable with a fixed key, because the whole file is compared with this text after
    // the revocation.
    const QString iface = interfaceSection(kKeyB);
    putFile(container, wgConfigPath(container),
            (iface + peerSection(kKeyA, 2) + peerSection(kKeyB, 3) + peerSection(kKeyC, 4)).toUtf8());
    putFile(container, tablePath, QByteArray());

    UsersController controller(store->repository.get());
    QCOMPARE(controller.updateClients(serverId, container), ErrorCode::NoError);
    // Makes sure that the row to be revoked really is kKeyB before the test relies on it.
    QCOMPARE(rowsOf(controller.clientsTable(serverId, container)).value(row).first, kKeyB);
    // The refresh has used docker as well; clearing the journal here leaves only the commands of
    // the revocation.
    kit.clearJournal();
    SignalLog log(&controller);
    QSignalSpy updated(&controller, &UsersController::clientsUpdated);

    QCOMPARE(controller.revokeClient(serverId, row, container), ErrorCode::NoError);
    QCOMPARE(log.entries, expectedSignals);
    // The last client keeps the name "Client 2": removing a row does not number the others again.
    const Rows left{{kKeyA, QStringLiteral("Client 0")}, {kKeyC, QStringLiteral("Client 2")}};
    QCOMPARE(rowsOf(updated.first().first().toJsonArray()), left);
    // Exactly the revoked peer's section is gone; the interface (whose key
    // equals the revoked one here) and the other peers are as they were.
    QCOMPARE(QString::fromUtf8(serverFile(container, wgConfigPath(container))),
             iface + peerSection(kKeyA, 2) + peerSection(kKeyC, 4));
    QCOMPARE(serverFile(container, tablePath), tableText(left));
    const QList<QStringList> synced = dockerCalls(QStringLiteral("syncconf"));
    QCOMPARE(synced.size(), 1);
    // The command uses <( ), which bash has and a plain sh need not have, so the call must go
    // through bash -c with the command as one argument.
    QCOMPARE(synced.first(), (QStringList{QStringLiteral("exec"), QStringLiteral("-i"), containerName(container),
                                          QStringLiteral("bash"), QStringLiteral("-c"), syncCommand}));
}

void TestUsersController::refusedIdsRevokeNothing_data()
{
    QTest::addColumn<DockerContainer>("container");
    QTest::addColumn<QString>("clientId");

    // Each id carries a space or shell characters that would create the file "pwned" or add an
    // option if it were put into a command, and the last one is empty.
    for (const QString &id :
         {QStringLiteral("client1; touch /opt/tessaro/pwned"), QStringLiteral("$(touch /opt/tessaro/pwned)"),
          QStringLiteral("client1' ; touch /opt/tessaro/pwned ; '"), QStringLiteral("client1 --x"), QString()})
        QTest::addRow("openvpn %s", qPrintable(id)) << DockerContainer::OpenVpn << id;
    // An empty key, a word and the first 20 characters of a real key: none of them has the form of
    // a public key.
    for (const QString &id : {QString(), QStringLiteral("Peer"), kKeyA.left(20)})
        QTest::addRow("wireguard %s", qPrintable(id)) << DockerContainer::WireGuard << id;
}

void TestUsersController::refusedIdsRevokeNothing()
{
    QFETCH(DockerContainer, container);
    QFETCH(QString, clientId);
    const QString tablePath = UsersController::clientsTablePath(container);
    // The id comes from the table file itself, which is where the controller reads it. The refresh
    // takes the row over as it is, and the check has to come with the revocation.
    const QByteArray table = tableText({{clientId, QStringLiteral("Mallory")}});
    const QByteArray wgConfig = (interfaceSection() + peerSection(kKeyA, 2)).toUtf8();
    putFile(container, tablePath, table);
    if (container == DockerContainer::WireGuard)
        putFile(container, wgConfigPath(container), wgConfig);

    UsersController controller(store->repository.get());
    QCOMPARE(controller.updateClients(serverId, container), ErrorCode::NoError);
    kit.clearJournal();
    SignalLog log(&controller);
    QCOMPARE(controller.revokeClient(serverId, 0, container), ErrorCode::InternalError);
    // A refused revocation still announces the unchanged table and its end, so a caller that waits
    // for revokeFinished is not left waiting.
    QCOMPARE(log.entries, (QStringList{QStringLiteral("clientsUpdated(1)"), QStringLiteral("revokeFinished(101)")}));
    QCOMPARE(controller.clientsTable(serverId, container).size(), 1);
    // The id is refused before a docker command is sent, so there is nothing to undo on the
    // server.
    QCOMPARE(kit.journalCalls(QStringLiteral("docker")), QList<QStringList>());
    QCOMPARE(serverFile(container, tablePath), table);
    if (container == DockerContainer::WireGuard)
        QCOMPARE(serverFile(container, wgConfigPath(container)), wgConfig);
    // This file would exist if a shell had run the commands inside one of the ids.
    QVERIFY(!QFileInfo::exists(kit.containerPath(containerName(container), QStringLiteral("/opt/tessaro/pwned"))));
}

void TestUsersController::xrayRevocationOfTheLastClient()
{
    const auto container = DockerContainer::Xray;
    const QString configPath = QStringLiteral("/opt/tessaro/xray/server.json");
    // The server's own id is only in the key file and not in this list, so removing the one client
    // leaves the list empty.
    putFile(container, configPath, xrayServerConfig({kXrayOtherId}));
    putFile(container, QStringLiteral("/opt/tessaro/xray/xray_uuid.key"), kXrayOwnId.toUtf8());
    putFile(container, QStringLiteral("/opt/tessaro/xray/clientsTable"), QByteArray());

    UsersController controller(store->repository.get());
    QCOMPARE(controller.updateClients(serverId, container), ErrorCode::NoError);
    QCOMPARE(rowsOf(controller.clientsTable(serverId, container)), (Rows{{kXrayOtherId, QStringLiteral("Client 0")}}));
    kit.clearJournal();
    SignalLog log(&controller);

    QCOMPARE(controller.revokeClient(serverId, 0, container), ErrorCode::NoError);
    QCOMPARE(log.entries, (QStringList{QStringLiteral("clientRevoked(0)"), QStringLiteral("clientsUpdated(0)"),
                                       QStringLiteral("revokeFinished(0)")}));
    const QByteArray written = serverFile(container, configPath);
    QJsonObject expected = QJsonDocument::fromJson(xrayServerConfig({})).object();
    QCOMPARE(QJsonDocument::fromJson(written).object(), expected);
    // Beyond the content, the layout is checked: the file must be written indented, so it stays
    // readable on the server.
    QCOMPARE(written, QJsonDocument(expected).toJson(QJsonDocument::Indented));
    // The table file stays in place as an empty array once its last row is gone.
    QCOMPARE(QJsonDocument::fromJson(serverFile(container, QStringLiteral("/opt/tessaro/xray/clientsTable"))).array(),
             QJsonArray());
    // Xray reads its configuration when it starts, so the removed client loses its access only
    // with a restart of the container.
    QVERIFY(kit.journalCalls(QStringLiteral("docker"))
                .contains(QStringList{QStringLiteral("restart"), containerName(container)}));
}

void TestUsersController::xrayRevocationFailureSignals()
{
    const auto container = DockerContainer::Xray;
    const QString configPath = QStringLiteral("/opt/tessaro/xray/server.json");
    const QByteArray table = tableText({{kXrayOtherId, QStringLiteral("Olga")}});
    putFile(container, QStringLiteral("/opt/tessaro/xray/clientsTable"), table);
    // The table knows a client that the server's list does not have. Revoking it has to fail and
    // keep the row, because nothing was taken from the server.
    putFile(container, configPath, QByteArray(R"({"inbounds": [{"settings": {"clients": []}}]})"));

    UsersController controller(store->repository.get());
    QCOMPARE(controller.updateClients(serverId, container), ErrorCode::NoError);
    kit.clearJournal();
    SignalLog log(&controller);
    QCOMPARE(controller.revokeClient(serverId, 0, container), ErrorCode::InternalError);
    QCOMPARE(log.entries, (QStringList{QStringLiteral("clientsUpdated(1)"), QStringLiteral("revokeFinished(101)")}));
    QCOMPARE(serverFile(container, QStringLiteral("/opt/tessaro/xray/clientsTable")), table);
    // The configuration did not change, so a restart would only cut the connections of the other
    // clients.
    QVERIFY(!kit.journalCalls(QStringLiteral("docker"))
                 .contains(QStringList{QStringLiteral("restart"), containerName(container)}));
}

void TestUsersController::revocationByContainerConfig()
{
    const auto container = DockerContainer::WireGuard;
    const QString tablePath = QStringLiteral("/opt/tessaro/wireguard/clientsTable");
    const QByteArray config = (interfaceSection() + peerSection(kKeyA, 2) + peerSection(kKeyB, 3)).toUtf8();
    putFile(container, wgConfigPath(container), config);
    putFile(container, tablePath, tableText({{kKeyA, QStringLiteral("Alice")}, {kKeyB, QStringLiteral("Bob")}}));

    // Builds the form a caller holds: a container's configuration with this computer's client in
    // it. Only the client id is filled in, since that is what the row is looked up by.
    const auto adminConfig = [](const QString &clientId) {
        WireGuardProtocolConfig record;
        WireGuardClientConfig client;
        client.clientId = clientId;
        record.clientConfig = client;
        ContainerConfig containerConfig;
        containerConfig.container = DockerContainer::WireGuard;
        containerConfig.protocolConfig = record;
        return containerConfig;
    };

    UsersController controller(store->repository.get());
    SignalLog log(&controller);
    // An id the table does not know: nothing is revoked.
    QCOMPARE(controller.revokeClient(serverId, adminConfig(kKeyC), container), ErrorCode::NoError);
    // An unknown id is no error: the refresh is announced and the call ends there. This form does
    // not emit revokeFinished, neither here nor after the successful revocation below.
    QCOMPARE(log.entries, QStringList{QStringLiteral("clientsUpdated(2)")});
    QCOMPARE(serverFile(container, wgConfigPath(container)), config);
    QVERIFY(dockerCalls(QStringLiteral("syncconf")).isEmpty());

    log.entries.clear();
    // The stored server has no container of its own here, so adminConfigRevoked follows from the
    // configuration that was passed in.
    QCOMPARE(controller.revokeClient(serverId, adminConfig(kKeyB), container), ErrorCode::NoError);
    QCOMPARE(log.entries,
             (QStringList{QStringLiteral("clientsUpdated(2)"), QStringLiteral("adminConfigRevoked(tessaro-wireguard)"),
                          QStringLiteral("clientRevoked(1)"), QStringLiteral("clientsUpdated(1)")}));
    QCOMPARE(rowsOf(QJsonDocument::fromJson(serverFile(container, tablePath)).array()),
             (Rows{{kKeyA, QStringLiteral("Alice")}}));
    QCOMPARE(QString::fromUtf8(serverFile(container, wgConfigPath(container))),
             QString::fromUtf8(config).remove(peerSection(kKeyB, 3)));
}

// The user interface revokes on a worker of the thread pool; the GUI thread
// may rename meanwhile. Both changes end up in the table and its file, and
// the signals reach the GUI thread in their order.
void TestUsersController::revocationOnAWorkerWhileRenaming()
{
    const auto container = DockerContainer::WireGuard;
    const QString tablePath = QStringLiteral("/opt/tessaro/wireguard/clientsTable");
    const QString iface = interfaceSection();
    putFile(container, wgConfigPath(container),
            (iface + peerSection(kKeyA, 2) + peerSection(kKeyB, 3) + peerSection(kKeyC, 4)).toUtf8());
    putFile(container, tablePath, QByteArray());

    UsersController controller(store->repository.get());
    // Loads the table first, because both operations address their clients by row and need the
    // rows to exist.
    QCOMPARE(controller.updateClients(serverId, container), ErrorCode::NoError);
    SignalLog log(&controller);
    bool allOnGuiThread = true;
    // This object lives in the main thread, so an automatic connection must deliver the signal
    // there even though it is emitted elsewhere. The log cannot show this, as it is connected
    // directly.
    connect(&controller, &UsersController::revokeFinished, this,
            [&] { allOnGuiThread = allOnGuiThread && QThread::currentThread() == thread(); });
    connect(&controller, &UsersController::clientRevoked, this,
            [&] { allOnGuiThread = allOnGuiThread && QThread::currentThread() == thread(); });

    // The value -1 stands for "not finished". NoError is 0, so the wait below cannot end before
    // the worker has stored its result.
    std::atomic<int> revoked{-1};
    QThreadPool::globalInstance()->start([&] { revoked = int(controller.revokeClient(serverId, 1, container)); });
    // The two operations may run in either order. The rename addresses row 0, which does not move
    // when row 1 is removed, so the result is the same both ways.
    QCOMPARE(controller.renameClient(serverId, 0, QStringLiteral("Anna"), container), ErrorCode::NoError);
    QTRY_COMPARE_WITH_TIMEOUT(revoked.load(), int(ErrorCode::NoError), 180000);
    // The worker's function refers to local variables of this test, so it must have ended before
    // they go.
    QVERIFY(QThreadPool::globalInstance()->waitForDone(180000));
    QTRY_VERIFY(log.entries.contains(QStringLiteral("revokeFinished(0)")));
    QVERIFY(allOnGuiThread);

    const QStringList revocation{QStringLiteral("clientRevoked(1)"), QStringLiteral("clientsUpdated(2)"),
                                 QStringLiteral("revokeFinished(0)")};
    // The rename may fall before, between or after the signals of the revocation. Taking its entry
    // out leaves the three whose order is fixed.
    QStringList revocationSignals = log.entries;
    revocationSignals.removeAll(QStringLiteral("clientRenamed(0,Anna)"));
    QCOMPARE(revocationSignals, revocation);
    QVERIFY(log.entries.contains(QStringLiteral("clientRenamed(0,Anna)")));

    const Rows expected{{kKeyA, QStringLiteral("Anna")}, {kKeyC, QStringLiteral("Client 2")}};
    QCOMPARE(rowsOf(controller.clientsTable(serverId, container)), expected);
    QCOMPARE(rowsOf(QJsonDocument::fromJson(serverFile(container, tablePath)).array()), expected);
    QCOMPARE(QString::fromUtf8(serverFile(container, wgConfigPath(container))),
             iface + peerSection(kKeyA, 2) + peerSection(kKeyC, 4));
}

void TestUsersController::openVpnRevocationWithEasyRsa()
{
    const auto container = DockerContainer::OpenVpn;
    const QString name = containerName(container);
    // This computer's own client is another one whose name merely begins
    // with the revoked one's.
    QVERIFY(store->repository->clearServers());
    // client10 starts with client1, the name revoked below. The expected signals hold no
    // adminConfigRevoked, so the two names have to be compared in full.
    serverId = addServer(credentials, container, QStringLiteral("client10"));
    putFile(container, QStringLiteral("/opt/tessaro/openvpn/clientsTable"), QByteArray());
    // With the table removed above and the database in place, the refresh has to find the clients
    // in easy-rsa's index.
    makeOpenVpnPki();

    UsersController controller(store->repository.get());
    QCOMPARE(controller.updateClients(serverId, container), ErrorCode::NoError);
    // The server's own certificate is no client.
    QCOMPARE(rowsOf(controller.clientsTable(serverId, container)), (Rows{{QStringLiteral("client1"), QStringLiteral("Client 0")},
                                                      {QStringLiteral("client2"), QStringLiteral("Client 1")}}));

    SignalLog log(&controller);
    QCOMPARE(controller.revokeClient(serverId, 0, container), ErrorCode::NoError);
    QCOMPARE(log.entries, (QStringList{QStringLiteral("clientRevoked(0)"), QStringLiteral("clientsUpdated(1)"),
                                       QStringLiteral("revokeFinished(0)")}));
    QCOMPARE(rowsOf(QJsonDocument::fromJson(serverFile(container, QStringLiteral("/opt/tessaro/openvpn/clientsTable")))
                        .array()),
             (Rows{{QStringLiteral("client2"), QStringLiteral("Client 1")}}));

    // The database marks client1 revoked, client2 still valid, and the
    // revocation list beside the server's files names client1's serial.
    QString revokedSerial;
    bool client2Valid = false;
    for (const QString &line :
         QString::fromUtf8(serverFile(container, QStringLiteral("/opt/tessaro/openvpn/pki/index.txt"))).split(u'\n')) {
        // The fields are separated by tabs: state, expiry, revocation date, serial, file name,
        // subject. A valid entry has an empty revocation date, and since split keeps empty fields
        // the serial is number 3 in both cases.
        const QStringList fields = line.split(u'\t');
        if (line.endsWith(QLatin1String("/CN=client1")) && fields.value(0) == QLatin1String("R"))
            revokedSerial = fields.value(3);
        if (line.endsWith(QLatin1String("/CN=client2")))
            client2Valid = fields.value(0) == QLatin1String("V");
    }
    // An empty serial would be found in any list, so its presence is checked before it is searched
    // for.
    QVERIFY(!revokedSerial.isEmpty());
    QVERIFY(client2Valid);
    QProcess openssl;
    // Runs on the test machine and reads the container's file through the kit's folder. OpenSSL
    // turns the signed list into text that can be searched.
    openssl.start(QStringLiteral("openssl"),
                  {QStringLiteral("crl"), QStringLiteral("-noout"), QStringLiteral("-text"), QStringLiteral("-in"),
                   kit.containerPath(name, QStringLiteral("/opt/tessaro/openvpn/crl.pem"))});
    QVERIFY(openssl.waitForFinished(30000));
    const QString crl = QString::fromUtf8(openssl.readAllStandardOutput());
    // Serials are hexadecimal, and the two sources may write the letters in different case.
    QVERIFY2(crl.contains(QStringLiteral("Serial Number: %1").arg(revokedSerial), Qt::CaseInsensitive),
             qPrintable(crl));
    // One entry only: the certificate of client2 and the server's own are not in the list.
    QCOMPARE(crl.count(QStringLiteral("Serial Number:")), 1);
}

void TestUsersController::makeOpenVpnPki()
{
    QString error;
    QVERIFY2(tessaro::test::makeKitOpenVpnPki(kit, containerName(DockerContainer::OpenVpn), &error),
             qPrintable(error));
}

// easy-rsa cannot revoke without the CA's key: the failure is reported and
// the client keeps its row (and its access stays visible to the user).
void TestUsersController::openVpnRevocationFailureKeepsTheRow()
{
    const auto container = DockerContainer::OpenVpn;
    const QString name = containerName(container);
    const QString tablePath = QStringLiteral("/opt/tessaro/openvpn/clientsTable");
    const QByteArray table =
        tableText({{QStringLiteral("client1"), QStringLiteral("Alice")}, {QStringLiteral("client2"), QStringLiteral("Bob")}});
    // The last check wants each certificate to be valid, so the test sets up the database itself
    // and does not rely on the one an earlier test revoked from.
    makeOpenVpnPki();
    putFile(container, tablePath, table);
    const QString caKey = kit.containerPath(name, QStringLiteral("/opt/tessaro/openvpn/pki/private/ca.key"));
    QVERIFY(QFile::rename(caKey, caKey + QStringLiteral(".aside")));

    UsersController controller(store->repository.get());
    QCOMPARE(controller.updateClients(serverId, container), ErrorCode::NoError);
    SignalLog log(&controller);
    // The result is kept and the key moved back before it is judged. A failed comparison leaves
    // the function at once, and the container would stay without its key for later tests.
    const ErrorCode revoked = controller.revokeClient(serverId, 0, container);
    QVERIFY(QFile::rename(caKey + QStringLiteral(".aside"), caKey));
    QCOMPARE(revoked, ErrorCode::InternalError);
    QCOMPARE(log.entries, (QStringList{QStringLiteral("clientsUpdated(2)"), QStringLiteral("revokeFinished(101)")}));
    QCOMPARE(serverFile(container, tablePath), table);
    QCOMPARE(rowsOf(controller.clientsTable(serverId, container)).size(), 2);
    const QString index = QString::fromUtf8(serverFile(container, QStringLiteral("/opt/tessaro/openvpn/pki/index.txt")));
    // Each line still starts with V, so the failed attempt has not marked a client as revoked in
    // the database either.
    for (const QString &line : index.split(u'\n', Qt::SkipEmptyParts))
        QVERIFY2(line.startsWith(u'V'), qPrintable(line));
}

// The stand-in docker fails every read of one file: the table and its names
// stay exactly as they were, nothing is rebuilt or written, and the error
// is reported.
void TestUsersController::readFailureChangesNothing_data()
{
    QTest::addColumn<QString>("operation");
    QTest::addColumn<QString>("failingRead");

    // The tail of the read command's arguments: the file's path after the
    // script (a write names the path too, in other commands).
    const QString tableRead = QStringLiteral("fi sh /opt/tessaro/wireguard/clientsTable");
    // All four operations read the table file from the server before they act, so each of them
    // must notice this failure.
    for (const QString &operation :
         {QStringLiteral("refresh"), QStringLiteral("register"), QStringLiteral("rename"), QStringLiteral("revoke")})
        QTest::addRow("%s, table read fails", qPrintable(operation)) << operation << tableRead;
    // Here the table can be read and the failure comes one step later, at the configuration from
    // which the peer would be removed.
    QTest::addRow("revoke, server config read fails")
        << QStringLiteral("revoke") << QStringLiteral("fi sh /opt/tessaro/wireguard/wg0.conf");
}

void TestUsersController::readFailureChangesNothing()
{
    QFETCH(QString, operation);
    QFETCH(QString, failingRead);
    const auto container = DockerContainer::WireGuard;
    const QString tablePath = QStringLiteral("/opt/tessaro/wireguard/clientsTable");
    const QByteArray config = (interfaceSection() + peerSection(kKeyA, 2) + peerSection(kKeyB, 3)).toUtf8();
    const Rows names{{kKeyA, QStringLiteral("Alice")}, {kKeyB, QStringLiteral("Bob")}};
    const QByteArray table = tableText(names);
    putFile(container, wgConfigPath(container), config);
    putFile(container, tablePath, table);

    UsersController controller(store->repository.get());
    QCOMPARE(controller.updateClients(serverId, container), ErrorCode::NoError);
    SignalLog log(&controller);
    // Set only after a good refresh, so the controller already holds both rows and the test can
    // see whether it loses them.
    kit.setScenario(QStringLiteral("docker-exec-fail"), failingRead);
    ErrorCode result = ErrorCode::NoError;
    if (operation == QLatin1String("refresh"))
        result = controller.updateClients(serverId, container);
    else if (operation == QLatin1String("register"))
        result = controller.appendClient(serverId, kKeyC, QStringLiteral("Carol"), container);
    else if (operation == QLatin1String("rename"))
        result = controller.renameClient(serverId, 1, QStringLiteral("Robert"), container);
    else
        result = controller.revokeClient(serverId, 1, container);
    // Cleared before the checks, so that a failed one does not leave the scenario in force.
    kit.clearScenario(QStringLiteral("docker-exec-fail"));

    QVERIFY(result != ErrorCode::NoError);
    QCOMPARE(serverFile(container, tablePath), table);
    QCOMPARE(serverFile(container, wgConfigPath(container)), config);
    // Without a change of the configuration there is nothing to apply to the interface.
    QVERIFY(dockerCalls(QStringLiteral("syncconf")).isEmpty());
    // A failed refresh announces an empty table. The other operations keep the rows they had,
    // including their names.
    if (operation == QLatin1String("refresh"))
        QCOMPARE(log.entries, QStringList{QStringLiteral("clientsUpdated(0)")});
    else
        QCOMPARE(rowsOf(controller.clientsTable(serverId, container)), names);
    // The signal carries the same code that the call returned.
    if (operation == QLatin1String("revoke"))
        QVERIFY(log.entries.contains(QStringLiteral("revokeFinished(%1)").arg(int(result))));
}

void TestUsersController::revokedWireGuardPeerLeavesTheInterface()
{
    // This test needs a real interface. Where the machine cannot provide one it is skipped, with
    // the reason in the test's output.
    const QString reason = tessaro::test::ContainerWireGuard::unavailableReason();
    if (!reason.isEmpty())
        QSKIP(qPrintable(reason));
    const auto container = DockerContainer::WireGuard;
    const QString name = containerName(container);
    putFile(container, wgConfigPath(container),
            (interfaceSection() + peerSection(kKeyA, 2) + peerSection(kKeyB, 3)).toUtf8());
    putFile(container, QStringLiteral("/opt/tessaro/wireguard/clientsTable"), QByteArray());

    tessaro::test::ContainerWireGuard wireGuard;
    QString error;
    QVERIFY2(wireGuard.start(kit, name, QStringLiteral("wg0"), &error), qPrintable(error));
    // Asks the running interface and not its file, with one public key on each line of the answer.
    const auto peers = [&] {
        const auto shown = kit.runCommand(QStringLiteral("sudo docker exec -i %1 wg show wg0 peers").arg(name));
        return QString::fromUtf8(shown.out).split(u'\n', Qt::SkipEmptyParts);
    };
    // The interface as the server brings it up from its file.
    const auto loaded =
        kit.runCommand(QStringLiteral("sudo docker exec -i %1 bash -c 'wg syncconf wg0 <(wg-quick strip %2)'")
                           .arg(name, wgConfigPath(container)));
    QVERIFY2(loaded.exitCode == 0, loaded.err.constData());
    const QStringList before = peers();
    // Compared as sets, because the order in which wg lists its peers is not part of what is
    // tested.
    QCOMPARE(QSet<QString>(before.begin(), before.end()), (QSet<QString>{kKeyA, kKeyB}));

    UsersController controller(store->repository.get());
    QCOMPARE(controller.updateClients(serverId, container), ErrorCode::NoError);
    const QJsonArray table = controller.clientsTable(serverId, container);
    QCOMPARE(rowsOf(table), (Rows{{kKeyA, QStringLiteral("Client 0")}, {kKeyB, QStringLiteral("Client 1")}}));
    // Live figures come from the interface (no handshake yet: allowed IPs only).
    QCOMPARE(table.at(1)[QStringLiteral("userData")][QStringLiteral("allowed_ips")].toString(),
             QStringLiteral("10.8.1.3/32"));
    // A peer that has not connected yet has no such field at all, not an empty one.
    QVERIFY(!table.at(1)[QStringLiteral("userData")].toObject().contains(QStringLiteral("latestHandshake")));

    QCOMPARE(controller.revokeClient(serverId, 0, container), ErrorCode::NoError);
    // The file alone would not show this: the peer has to be gone from the interface that carries
    // the traffic.
    QCOMPARE(peers(), QStringList{kKeyB});
    wireGuard.stop();
}

// A server whose sudo refuses, or whose Docker daemon is down: every
// operation on its clients fails with the server's reason (not a failed file
// read), and the table, its file and the peers stay as they were.
void TestUsersController::refusingServerKeepsTheClients_data()
{
    QTest::addColumn<QString>("operation");
    QTest::addColumn<QString>("scenario"); // key=value; "sudo=missing": no sudo at all
    QTest::addColumn<ErrorCode>("expected");

    // Each state of the server has one expected error, whichever operation meets it. A terminal
    // being required and the account not being allowed share the same one.
    const QList<QPair<QString, ErrorCode>> states{
        {QStringLiteral("sudo=password-required"), ErrorCode::ServerUserPasswordRequired},
        {QStringLiteral("sudo=requiretty"), ErrorCode::ServerUserNotAllowedInSudoers},
        {QStringLiteral("sudo=not-allowed"), ErrorCode::ServerUserNotAllowedInSudoers},
        {QStringLiteral("sudo=missing"), ErrorCode::ServerSudoPackageIsNotPreinstalled},
        {QStringLiteral("docker-daemon=down"), ErrorCode::ContainerRuntimeServiceNotRunning},
    };
    // Four operations with five states each give 20 rows.
    for (const QString &operation :
         {QStringLiteral("refresh"), QStringLiteral("register"), QStringLiteral("rename"), QStringLiteral("revoke")}) {
        for (const auto &[scenario, expected] : states)
            QTest::addRow("%s, %s", qPrintable(operation), qPrintable(scenario)) << operation << scenario << expected;
    }
}

void TestUsersController::refusingServerKeepsTheClients()
{
    QFETCH(QString, operation);
    QFETCH(QString, scenario);
    QFETCH(ErrorCode, expected);
    const auto container = DockerContainer::WireGuard;
    const QString tablePath = QStringLiteral("/opt/tessaro/wireguard/clientsTable");
    const QByteArray config = (interfaceSection() + peerSection(kKeyA, 2) + peerSection(kKeyB, 3)).toUtf8();
    const Rows names{{kKeyA, QStringLiteral("Alice")}, {kKeyB, QStringLiteral("Bob")}};
    const QByteArray table = tableText(names);
    putFile(container, wgConfigPath(container), config);
    putFile(container, tablePath, table);

    UsersController controller(store->repository.get());
    // The table is loaded while the server still answers, so the rows exist before the failure
    // sets in.
    QCOMPARE(controller.updateClients(serverId, container), ErrorCode::NoError);
    SignalLog log(&controller);
    // A missing program cannot be played by a scenario of that program, so the tool itself is
    // taken away from the kit and put back later.
    const bool sudoMissing = scenario == QLatin1String("sudo=missing");
    if (sudoMissing)
        QVERIFY(kit.removeTool(QStringLiteral("sudo")));
    else
        kit.setScenario(scenario.section(u'=', 0, 0), scenario.section(u'=', 1));
    ErrorCode result = ErrorCode::NoError;
    if (operation == QLatin1String("refresh"))
        result = controller.updateClients(serverId, container);
    else if (operation == QLatin1String("register"))
        result = controller.appendClient(serverId, kKeyC, QStringLiteral("Carol"), container);
    else if (operation == QLatin1String("rename"))
        result = controller.renameClient(serverId, 1, QStringLiteral("Robert"), container);
    else
        result = controller.revokeClient(serverId, 1, container);
    // The server is put back in order before the first comparison, since a failed one ends the
    // function and later tests use the same kit.
    kit.clearScenarios();
    if (sudoMissing)
        QVERIFY(kit.restoreTool(QStringLiteral("sudo")));

    QCOMPARE(result, expected);
    QCOMPARE(serverFile(container, tablePath), table);
    QCOMPARE(serverFile(container, wgConfigPath(container)), config);
    // Only a refresh replaces the table by an empty one; after the other operations the rows must
    // still be there.
    if (operation == QLatin1String("refresh"))
        QCOMPARE(log.entries, QStringList{QStringLiteral("clientsUpdated(0)")});
    else
        QCOMPARE(rowsOf(controller.clientsTable(serverId, container)), names);
    // Only the last signal is checked, since revokeFinished has to close the revocation in each of
    // these states.
    if (operation == QLatin1String("revoke"))
        QCOMPARE(log.entries.last(), QStringLiteral("revokeFinished(%1)").arg(int(expected)));
}

// A revocation is done only once the server no longer serves the client:
// a restart of Xray or an apply of the WireGuard peers that fails keeps the
// row (the client keeps its access until then) and names the failure.
void TestUsersController::revocationIsDoneWhenTheServerDropsTheClient_data()
{
    QTest::addColumn<DockerContainer>("container");
    QTest::addColumn<QString>("scenario");

    // The scenario names a docker command that fails, here the restart that makes Xray read its
    // changed configuration.
    QTest::addRow("Xray, restart fails") << DockerContainer::Xray << QStringLiteral("docker-fail=restart");
    // The stand-in's TessaroWG interface keeps the peers it was last given.
    QTest::addRow("TessaroWG, apply fails") << DockerContainer::Twg2 << QStringLiteral("docker-exec-fail=syncconf");
}

void TestUsersController::revocationIsDoneWhenTheServerDropsTheClient()
{
    QFETCH(DockerContainer, container);
    QFETCH(QString, scenario);
    QString tablePath;
    QString revoked;
    if (container == DockerContainer::Xray) {
        tablePath = QStringLiteral("/opt/tessaro/xray/clientsTable");
        revoked = kXrayOtherId;
        putFile(container, QStringLiteral("/opt/tessaro/xray/server.json"),
                xrayServerConfig({kXrayOwnId, kXrayOtherId}));
        putFile(container, QStringLiteral("/opt/tessaro/xray/xray_uuid.key"), kXrayOwnId.toUtf8());
    } else {
        tablePath = QStringLiteral("/opt/tessaro/twg/clientsTable");
        revoked = kKeyB;
        putFile(container, wgConfigPath(container),
                (interfaceSection() + peerSection(kKeyA, 2) + peerSection(kKeyB, 3)).toUtf8());
        // Gives the interface its two peers first. Without this the check that the peer is served
        // would fail before the revocation starts.
        const auto loaded =
            kit.runCommand(QStringLiteral("sudo docker exec -i %1 bash -c 'twg syncconf twg0 <(twg-quick strip %2)'")
                               .arg(containerName(container), wgConfigPath(container)));
        QVERIFY2(loaded.exitCode == 0, loaded.err.constData());
    }
    // For Xray the first row is the server's own id. It may stand here because a stored table with
    // rows is taken over as it is.
    const Rows names{{container == DockerContainer::Xray ? kXrayOwnId : kKeyA, QStringLiteral("Alice")},
                     {revoked, QStringLiteral("Bob")}};
    const QByteArray table = tableText(names);
    putFile(container, tablePath, table);
    // For TessaroWG this asks the running interface for the revoked key. For Xray there is no such
    // query, so it answers true and the final check leaves Xray out.
    const auto served = [&]() {
        if (container == DockerContainer::Xray)
            return true; // Xray serves what it read when it started
        const auto shown =
            kit.runCommand(QStringLiteral("sudo docker exec -i %1 twg show twg0").arg(containerName(container)));
        return shown.out.contains(revoked.toUtf8());
    };
    QVERIFY(served());

    UsersController controller(store->repository.get());
    QCOMPARE(controller.updateClients(serverId, container), ErrorCode::NoError);
    SignalLog log(&controller);
    // The text is split at the equals sign: "docker-fail=restart" sets the scenario docker-fail to
    // restart.
    kit.setScenario(scenario.section(u'=', 0, 0), scenario.section(u'=', 1));
    const ErrorCode result = controller.revokeClient(serverId, 1, container);
    kit.clearScenarios();
    QCOMPARE(result, ErrorCode::ServerDockerFailedError);
    // The unchanged table is announced with its two rows, and clientRevoked must be absent,
    // because the client can still connect.
    QCOMPARE(log.entries,
             (QStringList{QStringLiteral("clientsUpdated(2)"), QStringLiteral("revokeFinished(%1)").arg(int(result))}));
    QCOMPARE(rowsOf(controller.clientsTable(serverId, container)), names);
    QCOMPARE(serverFile(container, tablePath), table);
    QVERIFY(served());

    // Once the server lets it, the same revocation goes through.
    QCOMPARE(controller.revokeClient(serverId, 1, container), ErrorCode::NoError);
    // The second attempt used row 1 again, which works only because the failed one had kept that
    // row.
    QCOMPARE(rowsOf(controller.clientsTable(serverId, container)), Rows{names.first()});
    if (container != DockerContainer::Xray)
        QVERIFY(!served());
}

// A real interface whose apply (wg syncconf) fails: the peer stays on the
// running interface, so the row stays and the revocation fails; once the
// apply works, the peer leaves the interface and the row goes.
void TestUsersController::wireGuardRevocationWhoseApplyFails()
{
    const QString reason = tessaro::test::ContainerWireGuard::unavailableReason();
    if (!reason.isEmpty())
        QSKIP(qPrintable(reason));
    const auto container = DockerContainer::WireGuard;
    const QString name = containerName(container);
    const QString tablePath = QStringLiteral("/opt/tessaro/wireguard/clientsTable");
    putFile(container, wgConfigPath(container),
            (interfaceSection() + peerSection(kKeyA, 2) + peerSection(kKeyB, 3)).toUtf8());
    const Rows names{{kKeyA, QStringLiteral("Alice")}, {kKeyB, QStringLiteral("Bob")}};
    putFile(container, tablePath, tableText(names));

    tessaro::test::ContainerWireGuard wireGuard;
    QString error;
    QVERIFY2(wireGuard.start(kit, name, QStringLiteral("wg0"), &error), qPrintable(error));
    const auto peers = [&] {
        const auto shown = kit.runCommand(QStringLiteral("sudo docker exec -i %1 wg show wg0 peers").arg(name));
        return QString::fromUtf8(shown.out).split(u'\n', Qt::SkipEmptyParts);
    };
    const auto loaded =
        kit.runCommand(QStringLiteral("sudo docker exec -i %1 bash -c 'wg syncconf wg0 <(wg-quick strip %2)'")
                           .arg(name, wgConfigPath(container)));
    QVERIFY2(loaded.exitCode == 0, loaded.err.constData());
    // Shows that the peer was on the interface to begin with, so that its presence after the
    // failed attempt means something.
    QVERIFY(peers().contains(kKeyB));

    // The container's own wg refuses to apply a configuration.
    const QString localFolder = kit.containerPath(name, QStringLiteral("/usr/local"));
    // Noted before putFile creates the folder, so that the cleanup removes it only if this test
    // made it.
    const bool hadLocal = QFileInfo::exists(localFolder);
    // Refuses syncconf and hands everything else to the real program, so listing the peers goes on
    // working. It is put in place only now because loading the peers above uses syncconf too.
    // Being in /usr/local/bin, it is found before the one in /usr/bin.
    putFile(container, QStringLiteral("/usr/local/bin/wg"),
            QByteArray("#!/bin/sh\nif [ \"$1\" = syncconf ]; then\n"
                       "    echo 'Unable to modify interface: Operation not permitted' >&2\n    exit 1\nfi\n"
                       "exec /usr/bin/wg \"$@\"\n"));
    // The shell runs only executable files, so the script needs these permissions to take the
    // place of the real wg.
    QVERIFY(QFile::setPermissions(kit.containerPath(name, QStringLiteral("/usr/local/bin/wg")),
                                  QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner |
                                      QFileDevice::ReadOther | QFileDevice::ExeOther | QFileDevice::ReadGroup |
                                      QFileDevice::ExeGroup));

    UsersController controller(store->repository.get());
    QCOMPARE(controller.updateClients(serverId, container), ErrorCode::NoError);
    // The result is kept until the script is gone again, since a failed check at this point would
    // leave it in the container for later tests.
    const ErrorCode failed = controller.revokeClient(serverId, 1, container);
    // Empty content removes the script, so the second revocation reaches the real wg.
    putFile(container, QStringLiteral("/usr/local/bin/wg"), QByteArray());
    if (!hadLocal)
        QDir(localFolder).removeRecursively();
    QCOMPARE(failed, ErrorCode::ServerDockerFailedError);
    // The interface still serves the client, which is why its row has to stay.
    QVERIFY(peers().contains(kKeyB));
    QCOMPARE(rowsOf(controller.clientsTable(serverId, container)), names);
    QCOMPARE(serverFile(container, tablePath), tableText(names));

    QCOMPARE(controller.revokeClient(serverId, 1, container), ErrorCode::NoError);
    // The second attempt brings both sides in line: the peer has left the interface, and its row
    // goes with it.
    QCOMPARE(peers(), QStringList{kKeyA});
    QCOMPARE(rowsOf(controller.clientsTable(serverId, container)), Rows{names.first()});
    wireGuard.stop();
}

QTEST_GUILESS_MAIN(TestUsersController)
#include "tst_userscontroller.moc"
