// Issuing and revoking clients at the same time on one server, as the user
// interface and exports do from several threads: for Xray, WireGuard and
// OpenVPN, each round issues a client (configurator, then registration) and
// revokes another one of each kind, all six at once, on one controller and
// one server of the sshd kit. After every round the revoked clients are gone
// from the server and from their table and stay gone, every issued client is
// in both, and each container's table holds exactly its own clients.

#include "core/configs/serverconfig.h"
#include "core/settings/secureserversrepository.h"
#include "server/configurators/configuratorbase.h"
#include "server/configurators/wireguardfiles.h"
#include "server/configurators/xrayconfigurator.h"
#include "server/scripts/serverscripts.h"
#include "server/ssh/sshsession.h"
#include "server/users/userscontroller.h"
#include "tests/support/containerwireguard.h"
#include "tests/support/settingsstorefixture.h"
#include "tests/support/sshserverkit.h"
#include "tests/support/testenv.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSet>
#include <QTest>
#include <QThread>

#include <functional>
#include <memory>

using namespace tessaro;
using tessaro::test::SshServerKit;
using tessaro::test::readFile;

namespace {

// Each round revokes the client in row 0 and issues one more, so a table that starts a round with
// one row ends it with one row. From round 2 on, the revoked client is therefore one that an
// earlier round issued.
constexpr int kRounds = 8;
// Ten minutes, 600000 ms. The limit is counted anew for each thread that is waited for, not for
// the round as a whole.
constexpr int kThreadWaitMs = 10 * 60 * 1000;

const QString kImage = QStringLiteral("alpine:3.15");
// The same id is the first client in kXrayServerJson and the content of xray_uuid.key.
// serverClients takes it out of the server's list because the clients table leaves the server's
// own client out, so the three places have to agree.
const QString kXrayOwnId = QStringLiteral("0b6f0d4e-8a41-4c43-9d5c-1f2a3b4c5d6e");
const QString kXrayFirstClient = QStringLiteral("7c1d2e3f-4a5b-4c6d-8e7f-9a0b1c2d3e4f");

// Raw text, so the client ids are written out here and not taken from the constants. serverClients
// reads the path inbounds[0].settings.clients, and the short id is the value that initTestCase
// writes to xray_short_id.key.
const QByteArray kXrayServerJson = R"({
  "log": {"loglevel": "warning"},
  "inbounds": [{
    "listen": "0.0.0.0",
    "port": 443,
    "protocol": "vless",
    "settings": {
      "clients": [{"id": "0b6f0d4e-8a41-4c43-9d5c-1f2a3b4c5d6e", "flow": "xtls-rprx-vision"},
                  {"id": "7c1d2e3f-4a5b-4c6d-8e7f-9a0b1c2d3e4f", "flow": "xtls-rprx-vision"}],
      "decryption": "none"
    },
    "streamSettings": {
      "network": "tcp",
      "security": "reality",
      "realitySettings": {
        "show": false,
        "dest": "www.example.org:443",
        "serverNames": ["www.example.org"],
        "privateKey": "SERVER-PRIVATE-KEY",
        "shortIds": ["6ba85179e30d4fc2"],
        "fingerprint": "firefox"
      }
    }
  }],
  "outbounds": [{"protocol": "freedom", "tag": "direct"}]
})";

QString containerName(DockerContainer container)
{
    return ContainerProps::containerToString(container);
}

// The settings a kind is set up and issued with. initTestCase fills the WireGuard configure script
// from them and issueAndRegister hands them to the configurator, so both work on the same subnet.
// A container without a case of its own gets an OpenVPN record with default values.
ContainerConfig storedConfig(DockerContainer container)
{
    ContainerConfig config;
    config.container = container;
    switch (container) {
    case DockerContainer::Xray: {
        XrayProtocolConfig record;
        record.serverConfig.port = QStringLiteral("443");
        record.serverConfig.site = QStringLiteral("www.example.org");
        record.serverConfig.security = QStringLiteral("reality");
        record.serverConfig.flow = QStringLiteral("xtls-rprx-vision");
        record.serverConfig.transport = QStringLiteral("tcp");
        config.protocolConfig = record;
        break;
    }
    case DockerContainer::WireGuard: {
        WireGuardProtocolConfig record;
        record.serverConfig.subnetAddress = QStringLiteral("10.8.1.0");
        config.protocolConfig = record;
        break;
    }
    default:
        config.protocolConfig = OpenVpnProtocolConfig{};
        break;
    }
    return config;
}

// Must pair with the record types of storedConfig: both treat a container without a case as
// OpenVPN, so a new kind needs a case in each.
Proto protoOf(DockerContainer container)
{
    switch (container) {
    case DockerContainer::Xray:
        return Proto::Xray;
    case DockerContainer::WireGuard:
        return Proto::WireGuard;
    default:
        return Proto::OpenVpn;
    }
}

// A set drops order and repeated ids, which lets the table be compared with the server's list in
// one step. Text that is not a JSON array gives an empty set, and a row without an id adds an
// empty string, so neither passes for a good table.
QSet<QString> tableIds(const QByteArray &text)
{
    QSet<QString> ids;
    for (const QJsonValue &row : QJsonDocument::fromJson(text).array())
        ids.insert(row[QStringLiteral("clientId")].toString());
    return ids;
}

// A row outside the table gives an empty string, since QJsonArray::at returns an undefined value
// there.
QString idAt(const QJsonArray &table, int row)
{
    return table.at(row)[QStringLiteral("clientId")].toString();
}

} // namespace

class TestClientsConcurrency : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void issueAndRevokeAtOnce();

private:
    void startContainer(DockerContainer container, const QStringList &runOptions = {});
    void putFile(DockerContainer container, const QString &path, const QByteArray &content);
    QByteArray serverFile(DockerContainer container, const QString &path) const
    {
        return readFile(kit.containerPath(containerName(container), path));
    }
    // The clients the server itself knows, by kind.
    QSet<QString> serverClients(DockerContainer container) const;
    // Issues a client with the kind's configurator and registers it; its id.
    QString issueAndRegister(UsersController &controller, DockerContainer container, int number, ErrorCode &errorCode);

    // The containers, the WireGuard interface and the SSH logins all depend on the kit, so it
    // starts first and stops last.
    SshServerKit kit;
    ServerCredentials credentials;
    // The WireGuard container's running interface, which an issue and a
    // revocation are judged by.
    tessaro::test::ContainerWireGuard wireGuard;
    // Held by pointer because it is created only in initTestCase. The controllers get a plain
    // pointer to its repository, so it has to outlive each of them.
    std::unique_ptr<tessaro::test::SettingsStoreFixture<SecureServersRepository>> store;
    QString serverId;
};

// Brings up the server, then the stored record of it, then the three containers. The order
// matters: the credentials come from the running kit, and the WireGuard interface needs the file
// that the configure script writes. The last step leaves each kind with one client that round 1
// can revoke.
void TestClientsConcurrency::initTestCase()
{
    QVERIFY2(kit.start(), qPrintable(kit.errorString()));
    const auto key = kit.makeKeyPair(SshServerKit::KeyType::Ed25519, SshServerKit::KeyFormat::OpenSsh);
    credentials = kit.keyCredentials(key.privateKey);
    store = std::make_unique<tessaro::test::SettingsStoreFixture<SecureServersRepository>>(
        QStringLiteral("tst_clientsconcurrency"));
    // A settings file left by an earlier run would bring its servers along; removing it and
    // opening the store again starts from an empty one.
    QFile::remove(store->settings->fileName());
    store->reopen();
    SelfHostedAdminServerConfig server;
    server.hostName = credentials.hostName;
    server.userName = credentials.userName;
    // The login uses a key, and the private key travels in the field that otherwise holds a
    // password.
    server.password = credentials.secretData;
    server.port = credentials.port;
    serverId = store->repository->addServer(QString(), server.toJson(), ServerConfigType::SelfHostedAdmin);
    QVERIFY(!serverId.isEmpty());
    // Set on the class before a configurator exists, so that the configurators created later in
    // the threads already run with 20 ms.
    XrayConfigurator::setRealityKeyRetryDelayMs(20);

    // Xray: the server file with the server's own client and one more.
    startContainer(DockerContainer::Xray);
    putFile(DockerContainer::Xray, QStringLiteral("/opt/tessaro/xray/server.json"), kXrayServerJson);
    putFile(DockerContainer::Xray, QStringLiteral("/opt/tessaro/xray/xray_uuid.key"), kXrayOwnId.toUtf8() + '\n');
    putFile(DockerContainer::Xray, QStringLiteral("/opt/tessaro/xray/xray_public.key"),
            QByteArrayLiteral("Zx1PubKey_abcdefghijklmnopqrstuvwxyz0123456\n"));
    putFile(DockerContainer::Xray, QStringLiteral("/opt/tessaro/xray/xray_short_id.key"),
            QByteArrayLiteral("6ba85179e30d4fc2\n"));

    // WireGuard: the server config and keys as the configure script makes
    // them.
    startContainer(DockerContainer::WireGuard);
    {
        const DockerContainer container = DockerContainer::WireGuard;
        ErrorCode substitution = ErrorCode::NoError;
        // The script's placeholders are filled from the general and the container's own variables.
        // A failed substitution is reported through the last argument and checked before the
        // script is run, so a half filled script does not reach the container.
        const QString script = SshSession::replaceVars(
            containerScript(ContainerScriptType::ConfigureContainer, container),
            genBaseVars(credentials, container) + genContainerVars(container, storedConfig(container)),
            ScriptTarget::Shell, &substitution);
        QCOMPARE(substitution, ErrorCode::NoError);
        SshSession session;
        QCOMPARE(session.runContainerScript(credentials, container, script), ErrorCode::NoError);
        QVERIFY(QFileInfo::exists(kit.containerPath(containerName(container), wireguard::serverConfigPath(container))));
        // Without a working interface the issue and the revocation of WireGuard clients could not
        // be judged, so a reason here fails the whole test instead of skipping a part.
        const QString reason = tessaro::test::ContainerWireGuard::unavailableReason();
        QVERIFY2(reason.isEmpty(), qPrintable(reason));
        QString error;
        QVERIFY2(wireGuard.start(kit, containerName(container), wireguard::interfaceName(container), &error),
                 qPrintable(error));
    }

    // OpenVPN: easy-rsa's database with the server's certificate and one
    // client, as the image has it (on the PATH, never asking).
    startContainer(DockerContainer::OpenVpn,
                   {QStringLiteral("-e EASYRSA_BATCH=1"), QStringLiteral("-e EASYRSA_ALGO=ec"),
                    QStringLiteral("-e PATH=/usr/share/easy-rsa:/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:"
                                   "/sbin:/bin")});
    // putFile creates the folders above a file, so one small file is enough to make the clients
    // folder exist.
    putFile(DockerContainer::OpenVpn, QStringLiteral("/opt/tessaro/openvpn/clients/.keep"), QByteArray("x"));
    putFile(DockerContainer::OpenVpn, QStringLiteral("/opt/tessaro/openvpn/ta.key"),
            QByteArrayLiteral("-----BEGIN OpenVPN Static key V1-----\n00112233\n-----END OpenVPN Static key V1-----\n"));
    // The steps build on each other (an empty database, the CA, then certificates signed by it),
    // and && passes the first failure on as the exit code. TessaroReq is the name that
    // serverClients leaves out; client1 is the client that round 1 revokes.
    const auto made = kit.runCommand(
        QStringLiteral("sudo docker exec -i %1 bash -c 'cd /opt/tessaro/openvpn && easyrsa init-pki && "
                       "easyrsa build-ca nopass && easyrsa build-server-full TessaroReq nopass && "
                       "easyrsa build-client-full client1 nopass'")
            .arg(containerName(DockerContainer::OpenVpn)),
        {}, 120000);
    QVERIFY2(made.exitCode == 0, made.err.constData());

    // A first WireGuard client, so that every kind has one to revoke.
    UsersController controller(store->repository.get());
    ErrorCode errorCode = ErrorCode::NoError;
    issueAndRegister(controller, DockerContainer::WireGuard, 0, errorCode);
    QCOMPARE(errorCode, ErrorCode::NoError);
}

// The interface runs inside a container of the kit, so it is stopped while the kit is still up.
void TestClientsConcurrency::cleanupTestCase()
{
    wireGuard.stop();
    store.reset();
    kit.stop();
}

// Removes a container of the same name before it starts the new one. The arguments are put in by
// one arg call, so a percent sign inside the run options would not be taken for a placeholder.
void TestClientsConcurrency::startContainer(DockerContainer container, const QStringList &runOptions)
{
    SshSession session;
    QCOMPARE(session.runScript(credentials, QStringLiteral("sudo docker rm -f %1\nsudo docker pull %2\n"
                                                           "sudo docker run -d %3 --name %1 %2")
                                                .arg(containerName(container), kImage, runOptions.join(u' '))),
             ErrorCode::NoError);
}

// Creates the folders one level at a time, because each has to be handed to the login account and
// not only the last. For /opt/tessaro/xray/server.json the loop visits /opt, /opt/tessaro and
// /opt/tessaro/xray, and leaves the file name to the code after it.
void TestClientsConcurrency::putFile(DockerContainer container, const QString &path, const QByteArray &content)
{
    const QString name = containerName(container);
    QString sofar;
    const QStringList parts = path.split(u'/', Qt::SkipEmptyParts);
    for (qsizetype i = 0; i + 1 < parts.size(); ++i) {
        sofar += u'/' + parts.at(i);
        const QString folder = kit.containerPath(name, sofar);
        QVERIFY(QDir().mkpath(folder));
        QVERIFY(kit.giveToLoginUser(folder));
    }
    QFile file(kit.containerPath(name, path));
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(file.write(content), content.size());
    // Closing writes out what is still buffered before the file changes hands.
    file.close();
    QVERIFY(kit.giveToLoginUser(file.fileName()));
}

// Reads the files the server works with, not the clients table, so that the two can be checked
// against each other. A missing or unreadable file gives an empty set, which then differs from the
// table.
QSet<QString> TestClientsConcurrency::serverClients(DockerContainer container) const
{
    QSet<QString> ids;
    if (container == DockerContainer::Xray) {
        const QJsonObject root =
            QJsonDocument::fromJson(serverFile(container, QStringLiteral("/opt/tessaro/xray/server.json"))).object();
        for (const QJsonValue &client :
             root[QStringLiteral("inbounds")][0][QStringLiteral("settings")][QStringLiteral("clients")].toArray())
            ids.insert(client[QStringLiteral("id")].toString());
        ids.remove(kXrayOwnId);
    } else if (container == DockerContainer::WireGuard) {
        for (const QString &line :
             QString::fromUtf8(serverFile(container, wireguard::serverConfigPath(container))).split(u'\n')) {
            if (line.startsWith(QLatin1String("PublicKey = ")))
                ids.insert(line.mid(12).trimmed());
        }
    } else {
        // Valid certificates of easy-rsa's database, less the server's own.
        for (const QString &line :
             QString::fromUtf8(serverFile(container, QStringLiteral("/opt/tessaro/openvpn/pki/index.txt")))
                 .split(u'\n', Qt::SkipEmptyParts)) {
            // The fields are separated by tabs: the first is the state, the last the subject. A
            // line that starts with V and ends with /CN=client1 gives client1; a revoked entry
            // starts with R and is passed over.
            const QStringList fields = line.split(u'\t');
            const QString name = fields.last().section(QStringLiteral("/CN="), -1);
            if (fields.value(0) == QLatin1String("V") && name != QLatin1String("TessaroReq"))
                ids.insert(name);
        }
    }
    return ids;
}

// Runs in several threads at once, so each call opens its own SSH session and builds its own
// configurator. The session is declared first because the configurator keeps using it and must be
// destroyed before it.
QString TestClientsConcurrency::issueAndRegister(UsersController &controller, DockerContainer container, int number,
                                                 ErrorCode &errorCode)
{
    SshSession session;
    const std::unique_ptr<ConfiguratorBase> configurator =
        ConfiguratorBase::createConfigurator(protoOf(container), &session);
    errorCode = ErrorCode::NoError;
    ContainerConfig issued;
    issued.container = container;
    issued.protocolConfig =
        configurator->createConfig(credentials, container, storedConfig(container),
                                   DnsSettings{QStringLiteral("1.1.1.1"), QStringLiteral("1.0.0.1")}, errorCode);
    // A client that could not be created is not registered; the caller sees the error and an empty
    // id.
    if (errorCode != ErrorCode::NoError)
        return {};
    const QString id = issued.getClientId();
    // From here the error code tells how the registration went. The number appears only in the
    // shown name, as in "Issued 3".
    errorCode = controller.appendClient(serverId, id, QStringLiteral("Issued %1").arg(number), container);
    return id;
}

void TestClientsConcurrency::issueAndRevokeAtOnce()
{
    const QList<DockerContainer> kinds = {DockerContainer::Xray, DockerContainer::WireGuard, DockerContainer::OpenVpn};
    UsersController controller(store->repository.get());
    // Kept across the rounds, so a client that comes back in a later round, for example through a
    // table written from an outdated copy, is still noticed.
    QHash<DockerContainer, QSet<QString>> everRevoked;
    // The tables are loaded once; every later round works on the tables the
    // controller remembers from the round before (checked against the
    // server at the end of each round).
    for (const DockerContainer container : kinds)
        QCOMPARE(controller.updateClients(serverId, container), ErrorCode::NoError);

    for (int round = 1; round <= kRounds; ++round) {
        // The results start as UnknownError, so one that was not written cannot pass for success.
        // The two threads of a kind write different fields, and the main thread reads them only
        // after both have ended, so no lock is needed.
        struct Outcome
        {
            QString revokedId;
            QString issuedId;
            ErrorCode revoked = ErrorCode::UnknownError;
            ErrorCode issued = ErrorCode::UnknownError;
        };
        QHash<DockerContainer, Outcome> outcomes;
        for (const DockerContainer container : kinds) {
            const QJsonArray shown = controller.clientsTable(serverId, container);
            QVERIFY2(!shown.isEmpty(), qPrintable(containerName(container)));
            // The id is noted before the threads start. A new client is added at the end of the
            // table, so row 0 is the same client whether the issue or the revocation comes first.
            outcomes[container].revokedId = idAt(shown, 0);
        }

        std::vector<std::unique_ptr<QThread>> threads;
        for (const DockerContainer container : kinds) {
            // The loop above has already inserted each kind, so this lookup adds nothing to the
            // hash and the pointers stay valid while the threads run.
            Outcome *outcome = &outcomes[container];
            threads.emplace_back(QThread::create([this, &controller, container, outcome, round] {
                outcome->issuedId = issueAndRegister(controller, container, round, outcome->issued);
            }));
            threads.emplace_back(QThread::create(
                [&controller, this, container, outcome] { outcome->revoked = controller.revokeClient(serverId, 0, container); }));
        }
        // Starting the threads only after all six exist brings their starts close together, which
        // is what makes them overlap.
        for (const auto &thread : threads)
            thread->start();
        for (const auto &thread : threads)
            QVERIFY(thread->wait(QDeadlineTimer(kThreadWaitMs)));

        for (const DockerContainer container : kinds) {
            const Outcome &outcome = outcomes.value(container);
            const QString kind = QStringLiteral("round %1, %2").arg(round).arg(containerName(container));
            QVERIFY2(outcome.issued == ErrorCode::NoError, qPrintable(kind));
            QVERIFY2(outcome.revoked == ErrorCode::NoError, qPrintable(kind));
            everRevoked[container].insert(outcome.revokedId);

            const QSet<QString> onServer = serverClients(container);
            const QSet<QString> inTable = tableIds(serverFile(container, UsersController::clientsTablePath(container)));
            QVERIFY2(onServer.contains(outcome.issuedId), qPrintable(kind));
            QVERIFY2(inTable.contains(outcome.issuedId), qPrintable(kind));
            QVERIFY2(!onServer.intersects(everRevoked.value(container)), qPrintable(kind));
            QVERIFY2(!inTable.intersects(everRevoked.value(container)), qPrintable(kind));
            // The table holds this container's clients and nothing else.
            QCOMPARE(inTable, onServer);
            // The controller's own copy must match too, since the next round picks its row 0 from
            // that copy.
            QCOMPARE(tableIds(QJsonDocument(controller.clientsTable(serverId, container)).toJson()), onServer);
        }
    }
}

// Runs with a core application only, so the test needs no display.
QTEST_GUILESS_MAIN(TestClientsConcurrency)
#include "tst_clientsconcurrency.moc"
