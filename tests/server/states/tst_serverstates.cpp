// Every server operation against every state of a server that the sshd kit
// can play: one table. Each cell states its answer: an operation is done only
// when the server holds its result, a refusal names the server's reason, and
// what the client stores (the server record, the clients table) follows what
// the server has, whatever the answer.
//
// The operations are the test functions (so that each runs as a ctest entry
// of its own); their rows are the states. The states of a sudo user share
// one kit, those of a login named root another; a state is a set of the
// kit's scenario switches, a tool taken away, a relay between the client and
// the kit that resets or stalls the connection while a Docker command (or a
// file copy) of the operation runs, or, for the operations on a stored
// server, a record that leads to a port where nothing listens, to a server
// that takes the connection and never speaks, or to a server that no longer
// takes the stored key. The keepalive interval is scaled down to one second,
// so that a stall of 2.5 intervals (as ~30 s of a stalled network against
// the interval of 15 s) stays short.

#include "core/configs/serverconfig.h"
#include "core/settings/secureappsettingsrepository.h"
#include "core/settings/secureqsettings.h"
#include "core/settings/secureserversrepository.h"
#include "server/configurators/configuratorbase.h"
#include "server/configurators/wireguardfiles.h"
#include "server/install/installcontroller.h"
#include "server/installers/installerbase.h"
#include "server/scripts/serverscripts.h"
#include "server/ssh/sshclient.h"
#include "server/ssh/sshsession.h"
#include "server/users/userscontroller.h"
#include "tests/support/containerwireguard.h"
#include "tests/support/kitcontainers.h"
#include "platform/sftp/sftpdrive.h"
#include "tests/support/memorycredentialstore.h"
#include "tests/support/privatemounts.h"
#include "tests/support/sshserverkit.h"
#include "tests/support/stallingsshserver.h"
#include "tests/support/testenv.h"

#include <QFile>
#include <QFileInfo>
#include <QFuture>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QSet>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTest>
#include <QtConcurrent/QtConcurrentRun>

#include <cerrno>
#include <clocale>
#include <cstring>
#include <functional>
#include <memory>
#include <optional>

using namespace tessaro;
using tessaro::test::SshServerKit;
using tessaro::test::StallingSshServer;

namespace {

enum class State {
    Healthy,
    LoginPrintsOnStdout,
    LoginPrintsOnStderr,
    LocaleWarning,
    SudoWantsPassword,
    SudoRequiresTty,
    SudoNotAllowedOnHost,
    SudoNotInstalled,
    // sudo lists the busy and port checks' tools (fuser, lsof) as allowed
    // but asks a password to run them.
    SudoAsksPasswordForCheckTools,
    RootWithSudo,
    RootWithoutSudo,
    RootWithRequirettySudo,
    SudoThroughOtherGroup,
    DockerInstalledButStopped,
    DaemonDownDuringOperation,
    CommandInContainerFails,
    ConnectionResets,
    ConnectionStalls,
    // Only for the operations on a stored server: the record leads where
    // the server cannot be reached or no longer lets the client in.
    NothingListens,
    // The same with the desktop in another language (the C library's
    // messages, and libssh's texts with them, in Russian).
    NothingListensInRussian,
    // A host name that does not resolve.
    UnresolvableName,
    NeverSpeaks,
    RefusesKey,
    // Only for the issue of a WireGuard client: applying the server config
    // to the running interface fails, as a daemon error on the exec or
    // inside the container.
    SyncconfDaemonError,
    SyncconfFailsInContainer,
    // ... and the question whether the interface runs meets a daemon error
    // while it runs.
    SyncconfFailsAndInterfaceCheckFails,
    // The interface is not up and the server config with the new peer does
    // not load (a line wg-quick refuses).
    ConfigDoesNotLoad,
    // The server config ends without a line break after another client's
    // peer: the add goes through, or (with the apply failing) leaves the
    // file as it was.
    NoFinalLineBreak,
    NoFinalLineBreakSyncconfFails,
    // The apply ends in an SSH error: the command outlives the client's
    // bound of silence, the connection resets under it, or the connection
    // resets and the server stays out of reach until the next operation.
    SyncconfTimesOut,
    SyncconfConnectionResets,
    SyncconfServerGone,
    // Only for a rename of an OpenVPN client: the network stalls for 35 s
    // while a file is copied (with the client's real bounds).
    CopyStalls,
};

struct StateRow
{
    State state;
    const char *name;
};

const QList<StateRow> kStates{
    {State::Healthy, "healthy"},
    {State::LoginPrintsOnStdout, "login prints on stdout"},
    {State::LoginPrintsOnStderr, "login prints on stderr"},
    {State::LocaleWarning, "locale warning"},
    {State::SudoWantsPassword, "sudo wants a password"},
    {State::SudoRequiresTty, "sudo requiretty"},
    {State::SudoNotAllowedOnHost, "sudo not allowed on this host"},
    {State::SudoNotInstalled, "sudo not installed"},
    {State::SudoAsksPasswordForCheckTools, "sudo lists fuser and lsof but asks a password to run them"},
    {State::RootWithSudo, "root with sudo"},
    {State::RootWithoutSudo, "root without sudo"},
    {State::RootWithRequirettySudo, "root with requiretty sudo"},
    {State::SudoThroughOtherGroup, "sudo through another group"},
    {State::DockerInstalledButStopped, "docker installed but stopped"},
    {State::DaemonDownDuringOperation, "docker daemon down during the operation"},
    {State::CommandInContainerFails, "a command inside the container fails"},
    {State::ConnectionResets, "connection resets"},
    {State::ConnectionStalls, "connection stalls"},
};

const QList<StateRow> kUnreachableStates{
    {State::NothingListens, "nothing listens on the port"},
    {State::NothingListensInRussian, "nothing listens on the port, LANGUAGE=ru"},
    {State::UnresolvableName, "the host name does not resolve"},
    {State::NeverSpeaks, "the server accepts and never speaks"},
    {State::RefusesKey, "the server refuses the stored key"},
};

bool isRootState(State state)
{
    return state == State::RootWithSudo || state == State::RootWithoutSudo || state == State::RootWithRequirettySudo;
}

bool isConnectionState(State state)
{
    return state == State::ConnectionResets || state == State::ConnectionStalls || state == State::CopyStalls ||
           state == State::SyncconfConnectionResets || state == State::SyncconfServerGone;
}

// The answer a cell expects.
struct Expect
{
    enum Kind {
        // Done: NoError, and the server holds the result.
        Done,
        // Refused with this code: the server does not hold the result.
        Refused,
        // Either done (the server holds the result), or refused with this
        // code (NoError here: any code): an operation that may have gone
        // through before the server's state changed under it.
        DoneOrRefused,
    };
    Kind kind = Done;
    ErrorCode code = ErrorCode::NoError;
};

Expect done()
{
    return {Expect::Done, ErrorCode::NoError};
}

Expect refused(ErrorCode code)
{
    return {Expect::Refused, code};
}

Expect doneOrRefused(ErrorCode code = ErrorCode::NoError)
{
    return {Expect::DoneOrRefused, code};
}

// What sudo's refusal of the state is named by, or nothing when sudo works.
std::optional<ErrorCode> sudoRefusal(State state)
{
    switch (state) {
    case State::SudoWantsPassword:
        return ErrorCode::ServerUserPasswordRequired;
    case State::SudoRequiresTty:
    case State::SudoNotAllowedOnHost:
        return ErrorCode::ServerUserNotAllowedInSudoers;
    case State::SudoNotInstalled:
        return ErrorCode::ServerSudoPackageIsNotPreinstalled;
    default:
        return std::nullopt;
    }
}

// What an operation needs of the server, which decides its answer in the
// states where a part of the server does not work.
struct Needs
{
    bool sudo = true;
    bool docker = true;
    // Runs a command inside a container (which the state makes fail).
    bool containerCommand = false;
    // A stopped Docker daemon is started by the operation (installations).
    bool startsDocker = false;
    // Looks at the package manager's lock and the ports with fuser and lsof
    // (installations).
    bool checksServer = false;
};

Expect expectedAnswer(State state, const Needs &needs)
{
    // The SSH result comes first: a server that cannot be reached says so
    // (as a scan says it), never by a rule about sudo or Docker.
    switch (state) {
    case State::NothingListens:
    case State::NothingListensInRussian:
    case State::UnresolvableName:
    case State::NeverSpeaks:
        return refused(ErrorCode::SshTimeoutError);
    case State::RefusesKey:
        return refused(ErrorCode::SshRequestDeniedError);
    default:
        break;
    }
    if (needs.sudo) {
        if (const std::optional<ErrorCode> refusal = sudoRefusal(state))
            return refused(*refusal);
    }
    // A check that could not run its tool could not look: never "free".
    if (state == State::SudoAsksPasswordForCheckTools && needs.checksServer)
        return refused(ErrorCode::ServerUserPasswordRequired);
    switch (state) {
    case State::DockerInstalledButStopped:
        return needs.docker && !needs.startsDocker ? refused(ErrorCode::ContainerRuntimeServiceNotRunning) : done();
    case State::DaemonDownDuringOperation:
        return needs.docker ? doneOrRefused(ErrorCode::ContainerRuntimeServiceNotRunning) : done();
    case State::CommandInContainerFails:
        return needs.containerCommand ? doneOrRefused() : done();
    case State::ConnectionResets:
        return doneOrRefused(ErrorCode::SshConnectionLostError);
    default:
        return done();
    }
}

// The clients table of a container as rows of id and name.
using Rows = QList<QPair<QString, QString>>;

Rows rowsOf(const QJsonArray &table)
{
    Rows rows;
    for (const QJsonValue &row : table)
        rows.append({row[QStringLiteral("clientId")].toString(),
                     row[QStringLiteral("userData")][QStringLiteral("clientName")].toString()});
    return rows;
}

QByteArray tableText(const Rows &rows)
{
    QJsonArray table;
    for (const auto &[id, name] : rows)
        table.append(QJsonObject{{QStringLiteral("clientId"), id},
                                 {QStringLiteral("userData"), QJsonObject{{QStringLiteral("clientName"), name}}}});
    return QJsonDocument(table).toJson(QJsonDocument::Indented);
}

QString newKey()
{
    QByteArray bytes(32, '\0');
    for (char &byte : bytes)
        byte = char(QRandomGenerator::global()->generate() & 0xff);
    return QString::fromLatin1(bytes.toBase64());
}

QString containerName(DockerContainer container)
{
    return ContainerProps::containerToString(container);
}

// Where each kind with a clients table keeps it, and the file that holds
// its clients on the server.
QString tablePath(DockerContainer container)
{
    switch (container) {
    case DockerContainer::Twg2:
        return QStringLiteral("/opt/tessaro/twg/clientsTable");
    case DockerContainer::OpenVpn:
        return QStringLiteral("/opt/tessaro/openvpn/clientsTable");
    default:
        return QStringLiteral("/opt/tessaro/xray/clientsTable");
    }
}

const QString kXrayOwnId = QStringLiteral("0b6f0d4e-8a41-4c43-9d5c-1f2a3b4c5d6e");
const QString kXrayFirstId = QStringLiteral("7c1d2e3f-4a5b-4c6d-8e7f-9a0b1c2d3e4f");
const QString kXraySecondId = QStringLiteral("1f8e3c2a-5b6d-4e7f-8a9b-0c1d2e3f4a5b");

QByteArray xrayServerConfig(const QStringList &ids)
{
    QJsonArray clients;
    for (const QString &id : ids)
        clients.append(
            QJsonObject{{QStringLiteral("id"), id}, {QStringLiteral("flow"), QStringLiteral("xtls-rprx-vision")}});
    const QJsonObject inbound{
        {QStringLiteral("port"), 443},
        {QStringLiteral("protocol"), QStringLiteral("vless")},
        {QStringLiteral("settings"),
         QJsonObject{{QStringLiteral("clients"), clients}, {QStringLiteral("decryption"), QStringLiteral("none")}}}};
    return QJsonDocument(QJsonObject{{QStringLiteral("inbounds"), QJsonArray{inbound}}}).toJson();
}

// One administrator's client: issued without a server for the WireGuard
// kinds, none for the others (the stored record needs none).
class StubConfigurator : public ConfiguratorBase
{
public:
    using ConfiguratorBase::ConfiguratorBase;

    ProtocolConfig createConfig(const ServerCredentials &, DockerContainer, const ContainerConfig &containerConfig,
                                const DnsSettings &, ErrorCode &errorCode) override
    {
        errorCode = ErrorCode::NoError;
        return containerConfig.protocolConfig;
    }
};

// The kit's account on the server and the client's way to it.
struct Server
{
    SshServerKit *kit = nullptr;
    ServerCredentials credentials;
};

constexpr int kOperationWaitMs = 240000;
// A mount answers within its own bound (20 s); a drive that goes away is
// found within sshfs's own end or the drive's watch of its mount.
constexpr int kMountWaitMs = 40000;
constexpr int kDriveEndMs = 15000;

bool g_privateMounts = false;
// The stall of the network, in keepalive intervals of one second: longer
// than one interval and shorter than the intervals that may go unanswered.
constexpr int kKeepaliveMs = 1000;
constexpr int kStallMs = 2500;
// A stall of the network during a file copy, with the client's real bounds.
constexpr int kCopyStallMs = 35000;

} // namespace

Q_DECLARE_METATYPE(State)

class TestServerStates : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void installOnNewServer_data() { statesTable({}, true, false); }
    void installOnNewServer();
    void addProtocol_data() { statesTable(); }
    void addProtocol();
    void scan_data() { statesTable(); }
    void scan();
    void removeContainer_data() { statesTable(); }
    void removeContainer();
    void clearServer_data() { statesTable(); }
    void clearServer();
    void renameClient_data();
    void renameClient();
    void revokeClient_data() { statesTable(kClientKinds); }
    void revokeClient();
    void reboot_data() { statesTable({}, false); }
    void reboot();
    void enableDisable_data() { statesTable({DockerContainer::MtProxy, DockerContainer::Telemt}); }
    void enableDisable();
    void status_data() { statesTable(); }
    void status();
    void driveMount_data() { statesTable({}, true, false); }
    void driveMount();
    void addClient_data();
    void addClient();
    void readProxyPage_data() { statesTable({DockerContainer::MtProxy, DockerContainer::Telemt}); }
    void readProxyPage();

private:
    inline static const QList<DockerContainer> kClientKinds{DockerContainer::Twg2, DockerContainer::OpenVpn,
                                                            DockerContainer::Xray};

    // Rows: every state, for each of the kinds when given. Without
    // connection states when the operation runs no Docker command that the
    // connection could break in; the unreachable servers only for the
    // operations on a stored server.
    static void statesTable(const QList<DockerContainer> &kinds = {}, bool withConnectionStates = true,
                            bool storedServer = true);
    static void addRow(State state, const char *name, DockerContainer kind);

    // The server of the state, reset to a healthy one without containers.
    Server &serverFor(State state);
    // The credentials the client uses in the state (through a relay for the
    // connection states).
    ServerCredentials clientCredentials(State state);
    // Puts the state onto the server (after the operation's fixture was
    // made on the healthy server) and takes it away again.
    void applyState(State state, const QString &dockerCommand);
    void clearState();
    // Runs the operation on a worker thread, breaking or stalling the
    // connection while its Docker command runs in the connection states.
    ErrorCode runOperation(State state, const std::function<ErrorCode()> &operation);
    // Checks the answer against the cell's expectation; serverHolds says
    // whether the server holds the result, recordFollows whether what the
    // client stores is what the server has (both read on the healthy
    // server).
    void checkCell(const Expect &expect, ErrorCode answer, bool serverHolds, bool recordFollows);

    // Stores the server record (the last one is the one an unreachable
    // state changes).
    QString addRecord(const ServerCredentials &credentials, const QMap<DockerContainer, ContainerConfig> &containers,
                      DockerContainer defaultContainer);
    // The credentials of the record the unreachable state leaves.
    ServerCredentials unreachableCredentials(State state);
    std::optional<SelfHostedAdminServerConfig> record(const QString &serverId) const
    {
        return m_servers->selfHostedAdminServerConfig(serverId);
    }
    void startContainer(const QString &name, const QStringList &options = {});
    QStringList containersOnServer(bool runningOnly = false) const;
    bool containerRunning(const QString &name) const { return containersOnServer(true).contains(name); }
    QByteArray serverFile(DockerContainer container, const QString &path) const
    {
        return tessaro::test::readFile(m_server->kit->containerPath(containerName(container), path));
    }
    void putFile(DockerContainer container, const QString &path, const QByteArray &content);
    // A container of the kind with two clients in its table and its own
    // files; rows as the server has them.
    Rows prepareClients(DockerContainer container);
    // The ids of the clients the server's own files hold (not the table).
    QStringList serverClientIds(DockerContainer container) const;

    SshServerKit m_userKit;
    std::unique_ptr<SshServerKit> m_rootKit;
    ServerCredentials m_userCredentials;
    ServerCredentials m_rootCredentials;
    Server m_cellServer;
    Server *m_server = nullptr;
    std::unique_ptr<StallingSshServer> m_relay;
    std::unique_ptr<StallingSshServer> m_silentServer;
    std::unique_ptr<tessaro::test::ContainerWireGuard> m_wireGuard;
    QString m_strangerKey;
    QString m_lastRecordId;
    std::shared_ptr<tessaro::test::MemoryCredentialStore> m_keyring;
    std::unique_ptr<SecureQSettings> m_settings;
    std::unique_ptr<SecureServersRepository> m_servers;
    std::unique_ptr<SecureAppSettingsRepository> m_appSettings;
    std::unique_ptr<InstallController> m_controller;
    libssh::Client::Timeouts m_savedTimeouts;
    // The desktop's language, while a state changes it.
    bool m_languageChanged = false;
    QByteArray m_savedLanguage;
    QByteArray m_savedMessagesLocale;
};

void TestServerStates::statesTable(const QList<DockerContainer> &kinds, bool withConnectionStates,
                                   bool storedServer)
{
    QTest::addColumn<State>("state");
    QTest::addColumn<DockerContainer>("kind");
    QList<StateRow> states = kStates;
    if (storedServer)
        states += kUnreachableStates;
    for (const StateRow &row : std::as_const(states)) {
        if (!withConnectionStates && isConnectionState(row.state))
            continue;
        if (kinds.isEmpty()) {
            addRow(row.state, row.name, DockerContainer::None);
            continue;
        }
        for (const DockerContainer kind : kinds)
            addRow(row.state, row.name, kind);
    }
}

void TestServerStates::addRow(State state, const char *name, DockerContainer kind)
{
    if (kind == DockerContainer::None)
        QTest::addRow("%s", name) << state << kind;
    else
        QTest::addRow("%s: %s", qPrintable(containerName(kind)), name) << state << kind;
}

void TestServerStates::renameClient_data()
{
    statesTable(kClientKinds);
    // A copy to the server that stalls as long as a command may stall.
    addRow(State::CopyStalls, "a file copy stalls for 35 s", DockerContainer::OpenVpn);
}

void TestServerStates::addClient_data()
{
    const QList<DockerContainer> kinds{DockerContainer::WireGuard, DockerContainer::Twg2};
    statesTable(kinds);
    for (const DockerContainer kind : kinds) {
        addRow(State::SyncconfDaemonError, "syncconf meets a daemon error", kind);
        addRow(State::SyncconfFailsInContainer, "syncconf fails inside the container", kind);
        addRow(State::SyncconfFailsAndInterfaceCheckFails,
               "syncconf fails and the interface check meets a daemon error", kind);
        addRow(State::NoFinalLineBreak, "the server config has no final line break", kind);
        addRow(State::NoFinalLineBreakSyncconfFails, "no final line break and syncconf fails", kind);
        addRow(State::SyncconfTimesOut, "syncconf outlives the bound of silence", kind);
        addRow(State::SyncconfConnectionResets, "the connection resets during syncconf", kind);
        addRow(State::SyncconfServerGone, "the server is out of reach from syncconf to the next operation", kind);
    }
    // The stand-in of the TessaroWG image's tool reads no configuration.
    addRow(State::ConfigDoesNotLoad, "the interface is down and its file does not load", DockerContainer::WireGuard);
}

void TestServerStates::initTestCase()
{
    QVERIFY2(m_userKit.start(), qPrintable(m_userKit.errorString()));
    m_userCredentials = m_userKit.keyCredentials(
        m_userKit.makeKeyPair(SshServerKit::KeyType::Ed25519, SshServerKit::KeyFormat::OpenSsh).privateKey);
    SshServerKit::Options rootOptions;
    rootOptions.accountName = QStringLiteral("root");
    m_rootKit = std::make_unique<SshServerKit>(rootOptions);
    QVERIFY2(m_rootKit->start(), qPrintable(m_rootKit->errorString()));
    m_rootCredentials = m_rootKit->keyCredentials(
        m_rootKit->makeKeyPair(SshServerKit::KeyType::Ed25519, SshServerKit::KeyFormat::OpenSsh).privateKey);
    QCOMPARE(m_rootCredentials.userName, QStringLiteral("root"));
    // A key that neither server takes.
    m_strangerKey =
        m_userKit.makeKeyPair(SshServerKit::KeyType::Ed25519, SshServerKit::KeyFormat::OpenSsh, {}, false).privateKey;

    m_savedTimeouts = libssh::Client::defaultTimeouts();
    libssh::Client::Timeouts timeouts = m_savedTimeouts;
    timeouts.keepaliveMs = kKeepaliveMs;
    libssh::Client::setDefaultTimeouts(timeouts);

    m_keyring = std::make_shared<tessaro::test::MemoryCredentialStore>();
    m_settings = std::make_unique<SecureQSettings>(QStringLiteral("QuenvarTest"), QStringLiteral("tst_serverstates"),
                                                   nullptr, true, m_keyring);
}

void TestServerStates::cleanupTestCase()
{
    libssh::Client::setDefaultTimeouts(m_savedTimeouts);
    m_controller.reset();
    m_servers.reset();
    m_appSettings.reset();
    m_settings.reset();
    if (m_rootKit)
        m_rootKit->stop();
    m_userKit.stop();
}

void TestServerStates::init()
{
    m_servers = std::make_unique<SecureServersRepository>(m_settings.get());
    m_servers->clearServers();
    m_appSettings = std::make_unique<SecureAppSettingsRepository>(m_settings.get());
    m_controller = std::make_unique<InstallController>(m_servers.get(), m_appSettings.get());
    m_controller->setBusyCheckWait({10, 3});
    m_controller->setConfiguratorFactory([](Proto, SshSession *session) -> std::unique_ptr<ConfiguratorBase> {
        return std::make_unique<StubConfigurator>(session);
    });
}

void TestServerStates::cleanup()
{
    if (m_server)
        clearState();
    m_controller.reset();
    m_relay.reset();
    m_silentServer.reset();
    m_wireGuard.reset();
    m_lastRecordId.clear();
    libssh::Client::Timeouts timeouts = m_savedTimeouts;
    timeouts.keepaliveMs = kKeepaliveMs;
    libssh::Client::setDefaultTimeouts(timeouts);
    m_appSettings.reset();
    m_servers.reset();
    m_server = nullptr;
}

Server &TestServerStates::serverFor(State state)
{
    SshServerKit *kit = isRootState(state) ? m_rootKit.get() : &m_userKit;
    m_cellServer = {kit, isRootState(state) ? m_rootCredentials : m_userCredentials};
    m_server = &m_cellServer;
    kit->clearScenarios();
    for (const QString &tool : {QStringLiteral("docker"), QStringLiteral("sudo")})
        kit->restoreTool(tool);
    for (const QString &file :
         {QStringLiteral("systemctl.json"), QStringLiteral("docker-daemon-calls.json"),
          QStringLiteral("docker-waiting"), QStringLiteral("docker-release"), QStringLiteral("docker-held"),
          QStringLiteral("copy-waiting"), QStringLiteral("copy-release")})
        QFile::remove(kit->stateDir() + u'/' + file);
    const auto removed = kit->runCommand(
        QStringLiteral("for c in $(sudo docker ps -aq); do sudo docker rm -f $c >/dev/null; done; sudo rm -rf "
                       "/opt/tessaro"));
    if (removed.exitCode != 0)
        qWarning() << "the containers of the last cell could not be removed:" << removed.err;
    kit->clearJournal();
    if (isConnectionState(state)) {
        m_relay = std::make_unique<StallingSshServer>(StallingSshServer::Mode::RelayUntilFrozen, kit->port());
        if (!m_relay->startListening())
            qWarning() << "the relay did not start";
    }
    if (state == State::CopyStalls) {
        // The client's own bounds: a stall of 35 s against the keepalive
        // interval of 15 s.
        libssh::Client::setDefaultTimeouts(m_savedTimeouts);
    }
    return m_cellServer;
}

ServerCredentials TestServerStates::unreachableCredentials(State state)
{
    ServerCredentials credentials = m_server->credentials;
    switch (state) {
    case State::UnresolvableName:
        // .invalid is reserved for names that never resolve.
        credentials.hostName = QStringLiteral("no-such-server.invalid");
        break;
    case State::NothingListens:
    case State::NothingListensInRussian: {
        // A port that was free a moment ago, and nothing listens on it now.
        QTcpServer probe;
        if (probe.listen(QHostAddress::LocalHost))
            credentials.port = probe.serverPort();
        probe.close();
        break;
    }
    case State::NeverSpeaks:
        m_silentServer = std::make_unique<StallingSshServer>(StallingSshServer::Mode::SilentAfterAccept);
        if (!m_silentServer->startListening())
            qWarning() << "the silent server did not start";
        credentials.port = m_silentServer->port();
        break;
    case State::RefusesKey:
        credentials.secretData = m_strangerKey;
        break;
    default:
        break;
    }
    return credentials;
}

ServerCredentials TestServerStates::clientCredentials(State state)
{
    ServerCredentials credentials = m_server->credentials;
    if (isConnectionState(state) && m_relay)
        credentials.port = m_relay->port();
    return credentials;
}

void TestServerStates::applyState(State state, const QString &dockerCommand)
{
    SshServerKit &kit = *m_server->kit;
    switch (state) {
    case State::Healthy:
    case State::RootWithSudo:
        break;
    case State::LoginPrintsOnStdout:
        kit.setScenario(QStringLiteral("login-banner"),
                        QStringLiteral("Welcome to the server! Last update: 0xdeadbeef"));
        break;
    case State::LoginPrintsOnStderr:
        kit.setScenario(QStringLiteral("login-message"),
                        QStringLiteral("-bash: /home/admin/.cargo/env: No such file or directory"));
        break;
    case State::LocaleWarning:
        kit.setScenario(QStringLiteral("login-locale"), QStringLiteral("xx_YY.UTF-8"));
        break;
    case State::SudoWantsPassword:
        kit.setScenario(QStringLiteral("sudo"), QStringLiteral("password-required"));
        break;
    case State::SudoRequiresTty:
    case State::RootWithRequirettySudo:
        kit.setScenario(QStringLiteral("sudo"), QStringLiteral("requiretty"));
        break;
    case State::SudoNotAllowedOnHost:
        kit.setScenario(QStringLiteral("sudo"), QStringLiteral("not-allowed-host"));
        break;
    case State::SudoNotInstalled:
    case State::RootWithoutSudo:
        QVERIFY(kit.removeTool(QStringLiteral("sudo")));
        break;
    case State::SudoAsksPasswordForCheckTools:
        kit.setScenario(QStringLiteral("sudo-password"), QStringLiteral("fuser,lsof"));
        break;
    case State::SudoThroughOtherGroup:
        kit.setScenario(QStringLiteral("groups"), QStringLiteral("google-sudoers"));
        break;
    case State::DockerInstalledButStopped:
        kit.setScenario(QStringLiteral("docker-service"), QStringLiteral("inactive"));
        kit.setScenario(QStringLiteral("docker-daemon"), QStringLiteral("service"));
        break;
    case State::DaemonDownDuringOperation:
        // The operation's first Docker command is answered; the daemon
        // stops then.
        kit.setScenario(QStringLiteral("docker-daemon"), QStringLiteral("down-after:1"));
        break;
    case State::CommandInContainerFails:
        kit.setScenario(QStringLiteral("docker-exec-command-fail"), QStringLiteral("/"));
        break;
    case State::ConnectionResets:
        kit.setScenario(QStringLiteral("docker-hold"), dockerCommand);
        break;
    case State::ConnectionStalls:
        kit.setScenario(QStringLiteral("docker-wait"), dockerCommand);
        break;
    case State::CopyStalls:
        kit.setScenario(QStringLiteral("copy-wait"));
        break;
    case State::SyncconfDaemonError:
        kit.setScenario(QStringLiteral("docker-exec-fail"), QStringLiteral("syncconf"));
        break;
    case State::SyncconfFailsInContainer:
    case State::NoFinalLineBreakSyncconfFails:
        kit.setScenario(QStringLiteral("docker-exec-command-fail"), QStringLiteral("syncconf"));
        break;
    case State::SyncconfFailsAndInterfaceCheckFails:
        // Every question about the interface by name or for the running
        // ones; the listing of the peers is answered.
        kit.setScenario(QStringLiteral("docker-exec-command-fail"), QStringLiteral("syncconf"));
        kit.setScenario(QStringLiteral("docker-exec-fail"), QStringLiteral("show wg0|show twg0|show interfaces"));
        break;
    case State::ConfigDoesNotLoad:
    case State::NoFinalLineBreak:
        break;
    case State::SyncconfTimesOut: {
        kit.setScenario(QStringLiteral("docker-exec-wait"), QStringLiteral("syncconf"));
        libssh::Client::Timeouts timeouts = libssh::Client::defaultTimeouts();
        timeouts.commandInactivityMs = 5000;
        libssh::Client::setDefaultTimeouts(timeouts);
        break;
    }
    case State::SyncconfConnectionResets:
        kit.setScenario(QStringLiteral("docker-exec-hold"), QStringLiteral("syncconf"));
        break;
    case State::SyncconfServerGone: {
        kit.setScenario(QStringLiteral("docker-exec-hold"), QStringLiteral("syncconf"));
        // Each try to reach the server again ends within this bound.
        libssh::Client::Timeouts timeouts = libssh::Client::defaultTimeouts();
        timeouts.connectMs = 3000;
        libssh::Client::setDefaultTimeouts(timeouts);
        break;
    }
    case State::NothingListens:
    case State::NothingListensInRussian:
    case State::UnresolvableName:
    case State::NeverSpeaks:
    case State::RefusesKey: {
        // The record made on the healthy server now leads where the server
        // cannot be reached, or where it no longer takes the key.
        const ServerCredentials credentials = unreachableCredentials(state);
        if (state == State::NothingListensInRussian) {
            m_savedLanguage = qgetenv("LANGUAGE");
            m_savedMessagesLocale = std::setlocale(LC_MESSAGES, nullptr);
            m_languageChanged = true;
            QVERIFY(std::setlocale(LC_MESSAGES, "C.UTF-8"));
            qputenv("LANGUAGE", "ru");
            QVERIFY2(QByteArray(std::strerror(ECONNREFUSED)) != "Connection refused",
                     "the C library's messages in Russian are missing (libc-l10n)");
        }
        if (m_lastRecordId.isEmpty())
            break;
        auto stored = record(m_lastRecordId);
        QVERIFY(stored);
        stored->hostName = credentials.hostName;
        stored->port = credentials.port;
        stored->password = credentials.secretData;
        QVERIFY(m_servers->editServer(m_lastRecordId, stored->toJson(), ServerConfigType::SelfHostedAdmin));
        if (state == State::NeverSpeaks) {
            // The connection's bound ends each try; shorter, for the table.
            libssh::Client::Timeouts timeouts = libssh::Client::defaultTimeouts();
            timeouts.connectMs = 3000;
            libssh::Client::setDefaultTimeouts(timeouts);
        }
        break;
    }
    }
}

void TestServerStates::clearState()
{
    if (m_languageChanged) {
        if (m_savedLanguage.isNull())
            qunsetenv("LANGUAGE");
        else
            qputenv("LANGUAGE", m_savedLanguage);
        std::setlocale(LC_MESSAGES, m_savedMessagesLocale.constData());
        m_languageChanged = false;
    }
    SshServerKit &kit = *m_server->kit;
    kit.clearScenarios();
    kit.restoreTool(QStringLiteral("sudo"));
    QFile::remove(kit.stateDir() + QStringLiteral("/systemctl.json"));
}

ErrorCode TestServerStates::runOperation(State state, const std::function<ErrorCode()> &operation)
{
    SshServerKit &kit = *m_server->kit;
    QFuture<ErrorCode> running = QtConcurrent::run(operation);
    const QString held = kit.stateDir() + QStringLiteral("/docker-held");
    const QString waiting = kit.stateDir() + QStringLiteral("/docker-waiting");
    if (state == State::ConnectionResets || state == State::SyncconfConnectionResets ||
        state == State::SyncconfServerGone) {
        // The Docker command hangs until its connection goes; a server gone
        // takes no new connection either (until resumed below).
        if (tessaro::test::waitFor([&] { return QFile::exists(held) || running.isFinished(); }, kOperationWaitMs) &&
            !running.isFinished()) {
            if (state != State::ConnectionResets) {
                // Only the apply hangs: what the client does after it runs.
                kit.clearScenario(QStringLiteral("docker-exec-hold"));
            }
            if (state == State::SyncconfServerGone)
                m_relay->pause();
            m_relay->cut(StallingSshServer::Cut::Reset);
        }
    } else if (state == State::CopyStalls) {
        // The copy waits, silent, at its start while the network stalls for
        // longer than one step of the client and shorter than the stall a
        // command waits out.
        const QString copyWaiting = kit.stateDir() + QStringLiteral("/copy-waiting");
        if (tessaro::test::waitFor([&] { return QFile::exists(copyWaiting) || running.isFinished(); },
                                   kOperationWaitMs) &&
            !running.isFinished()) {
            kit.clearScenario(QStringLiteral("copy-wait"));
            m_relay->pause();
            QFile release(kit.stateDir() + QStringLiteral("/copy-release"));
            release.open(QIODevice::WriteOnly);
            release.close();
            kit.giveToLoginUser(release.fileName());
            QTest::qWait(kCopyStallMs);
            m_relay->resume();
        }
    } else if (state == State::ConnectionStalls) {
        // The Docker command waits, silent, while the network stalls.
        if (tessaro::test::waitFor([&] { return QFile::exists(waiting) || running.isFinished(); }, kOperationWaitMs) &&
            !running.isFinished()) {
            kit.clearScenario(QStringLiteral("docker-wait"));
            m_relay->pause();
            QTest::qWait(kStallMs);
            m_relay->resume();
            QFile release(kit.stateDir() + QStringLiteral("/docker-release"));
            release.open(QIODevice::WriteOnly);
            release.close();
            kit.giveToLoginUser(release.fileName());
        }
    }
    if (!tessaro::test::waitFor([&] { return running.isFinished(); }, kOperationWaitMs)) {
        qWarning() << "the operation did not end";
        m_controller->cancelInstallation();
        tessaro::test::waitFor([&] { return running.isFinished(); }, kOperationWaitMs);
        return ErrorCode::UnknownError;
    }
    kit.clearScenarios();
    if (state == State::SyncconfServerGone) {
        // The server is back.
        m_relay->resume();
    }
    if (QFile::exists(waiting)) {
        // A command that still waits goes on.
        QFile release(kit.stateDir() + QStringLiteral("/docker-release"));
        release.open(QIODevice::WriteOnly);
        release.close();
        kit.giveToLoginUser(release.fileName());
        tessaro::test::waitFor([&] { return !QFile::exists(waiting); }, kOperationWaitMs);
    }
    if (QFile::exists(held)) {
        // The held command ended with its connection.
        QFile::remove(held);
    }
    clearState();
    return running.result();
}

void TestServerStates::checkCell(const Expect &expect, ErrorCode answer, bool serverHolds, bool recordFollows)
{
    const QByteArray what = QStringLiteral("answer %1, the server %2 the result")
                                .arg(int(answer))
                                .arg(serverHolds ? QStringLiteral("holds") : QStringLiteral("does not hold"))
                                .toUtf8();
    switch (expect.kind) {
    case Expect::Done:
        QVERIFY2(answer == ErrorCode::NoError && serverHolds, what.constData());
        break;
    case Expect::Refused:
        QVERIFY2(answer == expect.code && !serverHolds, what.constData());
        break;
    case Expect::DoneOrRefused:
        if (answer == ErrorCode::NoError)
            QVERIFY2(serverHolds, what.constData());
        else if (expect.code != ErrorCode::NoError)
            QVERIFY2(answer == expect.code, what.constData());
        break;
    }
    QVERIFY2(recordFollows, (what + ": what the client stores is not what the server has").constData());
}

QString TestServerStates::addRecord(const ServerCredentials &credentials,
                                    const QMap<DockerContainer, ContainerConfig> &containers,
                                    DockerContainer defaultContainer)
{
    SelfHostedAdminServerConfig server;
    server.description = QStringLiteral("server");
    server.hostName = credentials.hostName;
    server.userName = credentials.userName;
    server.password = credentials.secretData;
    server.port = credentials.port;
    server.containers = containers;
    server.defaultContainer = defaultContainer;
    m_lastRecordId = m_servers->addServer(QString(), server.toJson(), ServerConfigType::SelfHostedAdmin);
    return m_lastRecordId;
}

void TestServerStates::startContainer(const QString &name, const QStringList &options)
{
    QString error;
    // Telemt's container is of its own image (Debian slim, without xxd), as
    // a server has it: its container finds only what that image ships.
    QString image;
    if (name == containerName(DockerContainer::Telemt)) {
        image = name;
        QVERIFY2(tessaro::test::buildKitImage(
                     *m_server->kit, image,
                     containerScript(ContainerScriptType::Dockerfile, DockerContainer::Telemt).toUtf8(), &error),
                 qPrintable(error));
    }
    QVERIFY2(tessaro::test::startKitContainer(*m_server->kit, name, options, &error, image), qPrintable(error));
}

QStringList TestServerStates::containersOnServer(bool runningOnly) const
{
    const auto listing = m_server->kit->runCommand(
        QStringLiteral("sudo docker ps %1 --format '{{.Names}}'").arg(runningOnly ? QString() : QStringLiteral("-a")));
    return QString::fromUtf8(listing.out).split(u'\n', Qt::SkipEmptyParts);
}

void TestServerStates::putFile(DockerContainer container, const QString &path, const QByteArray &content)
{
    QVERIFY(tessaro::test::putKitContainerFile(*m_server->kit, containerName(container), path, content));
}

Rows TestServerStates::prepareClients(DockerContainer container)
{
    Rows rows;
    switch (container) {
    case DockerContainer::Twg2: {
        startContainer(containerName(container));
        const QString first = newKey();
        const QString second = newKey();
        const auto peer = [](const QString &key, int host) {
            return QStringLiteral("[Peer]\nPublicKey = %1\nAllowedIPs = 10.8.1.%2/32\n\n").arg(key).arg(host);
        };
        putFile(container, QStringLiteral("/opt/tessaro/twg/twg0.conf"),
                (QStringLiteral("[Interface]\nPrivateKey = %1\nAddress = 10.8.1.1/24\nListenPort = 51820\n\n")
                     .arg(newKey()) +
                 peer(first, 2) + peer(second, 3))
                    .toUtf8());
        rows = {{first, QStringLiteral("Anna")}, {second, QStringLiteral("Bob")}};
        break;
    }
    case DockerContainer::OpenVpn: {
        startContainer(containerName(container), tessaro::test::openVpnContainerOptions());
        QString error;
        [&] {
            QVERIFY2(tessaro::test::makeKitOpenVpnPki(*m_server->kit, containerName(container), &error),
                     qPrintable(error));
        }();
        rows = {{QStringLiteral("client1"), QStringLiteral("Anna")},
                {QStringLiteral("client2"), QStringLiteral("Bob")}};
        break;
    }
    default:
        startContainer(containerName(container));
        putFile(container, QStringLiteral("/opt/tessaro/xray/server.json"),
                xrayServerConfig({kXrayFirstId, kXraySecondId}));
        putFile(container, QStringLiteral("/opt/tessaro/xray/xray_uuid.key"), kXrayOwnId.toUtf8());
        rows = {{kXrayFirstId, QStringLiteral("Anna")}, {kXraySecondId, QStringLiteral("Bob")}};
        break;
    }
    putFile(container, tablePath(container), tableText(rows));
    return rows;
}

QStringList TestServerStates::serverClientIds(DockerContainer container) const
{
    QStringList ids;
    switch (container) {
    case DockerContainer::Twg2: {
        const QString text = QString::fromUtf8(serverFile(container, QStringLiteral("/opt/tessaro/twg/twg0.conf")));
        static const QRegularExpression key(QStringLiteral("^PublicKey = (\\S+)$"),
                                            QRegularExpression::MultilineOption);
        for (auto it = key.globalMatch(text); it.hasNext();)
            ids.append(it.next().captured(1));
        break;
    }
    case DockerContainer::OpenVpn: {
        // The clients whose certificate is still valid.
        const QString index =
            QString::fromUtf8(serverFile(container, QStringLiteral("/opt/tessaro/openvpn/pki/index.txt")));
        for (const QString &line : index.split(u'\n', Qt::SkipEmptyParts)) {
            const int at = line.lastIndexOf(QLatin1String("/CN="));
            if (line.startsWith(u'V') && at >= 0 && line.mid(at + 4) != QLatin1String("TessaroReq"))
                ids.append(line.mid(at + 4));
        }
        break;
    }
    default: {
        const QJsonObject config =
            QJsonDocument::fromJson(serverFile(container, QStringLiteral("/opt/tessaro/xray/server.json"))).object();
        for (const QJsonValue &client :
             config[QStringLiteral("inbounds")][0][QStringLiteral("settings")][QStringLiteral("clients")].toArray())
            ids.append(client[QStringLiteral("id")].toString());
        break;
    }
    }
    return ids;
}

// ---------------------------------------------------------------- installations

// A new server: the scan, the checks, Docker, the container; stored only
// with what the server runs.
void TestServerStates::installOnNewServer()
{
    QFETCH(State, state);
    serverFor(state);
    const ServerCredentials credentials = clientCredentials(state);
    applyState(state, QStringLiteral("build"));
    Needs needs;
    needs.containerCommand = true;
    needs.startsDocker = true;
    needs.checksServer = true;
    const ErrorCode answer = runOperation(state, [&] {
        bool wasInstalled = false;
        return m_controller->installServer(credentials, DockerContainer::Socks5Proxy, 38080, TransportProto::Tcp,
                                           wasInstalled);
    });
    const bool running = containerRunning(QStringLiteral("tessaro-socks5proxy"));
    bool recordFollows = true;
    if (m_servers->serversCount() > 0) {
        const auto stored = record(m_servers->serverIdAt(0));
        recordFollows = stored && (!stored->containers.contains(DockerContainer::Socks5Proxy) || running);
        recordFollows = recordFollows && m_servers->serversCount() == 1;
    }
    checkCell(expectedAnswer(state, needs), answer, running && m_servers->serversCount() == 1, recordFollows);
}

// A further protocol on a stored server.
void TestServerStates::addProtocol()
{
    QFETCH(State, state);
    serverFor(state);
    startContainer(QStringLiteral("tessaro-sftp"), {QStringLiteral("-p 2222:22/tcp")});
    const QString serverId =
        addRecord(clientCredentials(state),
                  {{DockerContainer::Sftp,
                    InstallerBase::defaultContainerConfig(DockerContainer::Sftp, 2222, TransportProto::Tcp)}},
                  DockerContainer::Sftp);
    applyState(state, QStringLiteral("build"));
    Needs needs;
    needs.containerCommand = true;
    needs.startsDocker = true;
    needs.checksServer = true;
    const ErrorCode answer = runOperation(state, [&] {
        bool wasInstalled = false;
        return m_controller->installContainer(serverId, DockerContainer::Socks5Proxy, 38080, TransportProto::Tcp,
                                              wasInstalled);
    });
    const bool running = containerRunning(QStringLiteral("tessaro-socks5proxy"));
    const auto stored = record(serverId);
    QVERIFY(stored);
    const bool recordFollows = stored->containers.contains(DockerContainer::Sftp) &&
                               (!stored->containers.contains(DockerContainer::Socks5Proxy) || running);
    checkCell(expectedAnswer(state, needs), answer,
              running && stored->containers.contains(DockerContainer::Socks5Proxy), recordFollows);
}

// ---------------------------------------------------------------- stored servers

// A container the record lacks is found and stored.
void TestServerStates::scan()
{
    QFETCH(State, state);
    serverFor(state);
    startContainer(QStringLiteral("tessaro-socks5proxy"), {QStringLiteral("-p 38080:1080/tcp")});
    const QString serverId = addRecord(clientCredentials(state), {}, DockerContainer::None);
    applyState(state, QStringLiteral("ps"));
    Needs needs;
    needs.containerCommand = true;
    const ErrorCode answer =
        runOperation(state, [&] { return m_controller->scanServerForInstalledContainers(serverId); });
    const auto stored = record(serverId);
    QVERIFY(stored);
    const bool found = stored->containers.contains(DockerContainer::Socks5Proxy);
    checkCell(expectedAnswer(state, needs), answer, found,
              !found || containerRunning(QStringLiteral("tessaro-socks5proxy")));
}

// One container goes from the server; the record follows.
void TestServerStates::removeContainer()
{
    QFETCH(State, state);
    serverFor(state);
    startContainer(QStringLiteral("tessaro-sftp"), {QStringLiteral("-p 2222:22/tcp")});
    startContainer(QStringLiteral("tessaro-socks5proxy"), {QStringLiteral("-p 38080:1080/tcp")});
    const QString serverId =
        addRecord(clientCredentials(state),
                  {{DockerContainer::Sftp,
                    InstallerBase::defaultContainerConfig(DockerContainer::Sftp, 2222, TransportProto::Tcp)},
                   {DockerContainer::Socks5Proxy,
                    InstallerBase::defaultContainerConfig(DockerContainer::Socks5Proxy, 38080, TransportProto::Tcp)}},
                  DockerContainer::Sftp);
    applyState(state, QStringLiteral("stop"));
    const ErrorCode answer =
        runOperation(state, [&] { return m_controller->removeContainer(serverId, DockerContainer::Socks5Proxy); });
    const QStringList onServer = containersOnServer();
    const auto stored = record(serverId);
    QVERIFY(stored);
    const bool gone = !onServer.contains(QStringLiteral("tessaro-socks5proxy"));
    const bool recordFollows = stored->containers.contains(DockerContainer::Socks5Proxy) == !gone &&
                               stored->containers.contains(DockerContainer::Sftp) &&
                               onServer.contains(QStringLiteral("tessaro-sftp"));
    checkCell(expectedAnswer(state, {}), answer, gone, recordFollows);
}

// Every container goes; the record follows.
void TestServerStates::clearServer()
{
    QFETCH(State, state);
    serverFor(state);
    startContainer(QStringLiteral("tessaro-sftp"), {QStringLiteral("-p 2222:22/tcp")});
    startContainer(QStringLiteral("tessaro-socks5proxy"), {QStringLiteral("-p 38080:1080/tcp")});
    const QString serverId =
        addRecord(clientCredentials(state),
                  {{DockerContainer::Sftp,
                    InstallerBase::defaultContainerConfig(DockerContainer::Sftp, 2222, TransportProto::Tcp)},
                   {DockerContainer::Socks5Proxy,
                    InstallerBase::defaultContainerConfig(DockerContainer::Socks5Proxy, 38080, TransportProto::Tcp)}},
                  DockerContainer::Sftp);
    applyState(state, QStringLiteral("stop"));
    const ErrorCode answer = runOperation(state, [&] { return m_controller->removeAllContainers(serverId); });
    const QStringList onServer = containersOnServer();
    const auto stored = record(serverId);
    QVERIFY(stored);
    bool recordFollows = true;
    for (const DockerContainer container : {DockerContainer::Sftp, DockerContainer::Socks5Proxy})
        recordFollows =
            recordFollows && stored->containers.contains(container) == onServer.contains(containerName(container));
    checkCell(expectedAnswer(state, {}), answer, onServer.filter(QStringLiteral("tessaro-")).isEmpty(), recordFollows);
}

// ---------------------------------------------------------------- clients

// A client of each kind is renamed: the server's table holds the new name,
// and the table shown is the server's.
void TestServerStates::renameClient()
{
    QFETCH(State, state);
    QFETCH(DockerContainer, kind);
    serverFor(state);
    const Rows rows = prepareClients(kind);
    const QString serverId = addRecord(clientCredentials(state), {}, DockerContainer::None);
    UsersController users(m_servers.get());
    QCOMPARE(users.updateClients(serverId, kind), ErrorCode::NoError);
    QCOMPARE(rowsOf(users.clientsTable(serverId, kind)), rows);
    applyState(state, QStringLiteral("exec"));
    Needs needs;
    needs.containerCommand = true;
    const ErrorCode answer =
        runOperation(state, [&] { return users.renameClient(serverId, 1, QStringLiteral("Boris"), kind); });
    const Rows onServer = rowsOf(QJsonDocument::fromJson(serverFile(kind, tablePath(kind))).array());
    const bool renamed = onServer.value(1).second == QLatin1String("Boris");
    const Rows shown = rowsOf(users.clientsTable(serverId, kind));
    checkCell(expectedAnswer(state, needs), answer, renamed, shown == onServer);
}

// A client of each kind is revoked: gone from the server's own files (no
// access left) and from its table; the table shown keeps a client whose
// access stays.
void TestServerStates::revokeClient()
{
    QFETCH(State, state);
    QFETCH(DockerContainer, kind);
    serverFor(state);
    const Rows rows = prepareClients(kind);
    const QString serverId = addRecord(clientCredentials(state), {}, DockerContainer::None);
    UsersController users(m_servers.get());
    QCOMPARE(users.updateClients(serverId, kind), ErrorCode::NoError);
    QCOMPARE(rowsOf(users.clientsTable(serverId, kind)), rows);
    applyState(state, QStringLiteral("exec"));
    Needs needs;
    needs.containerCommand = true;
    const ErrorCode answer = runOperation(state, [&] { return users.revokeClient(serverId, 1, kind); });
    const QString revokedId = rows.at(1).first;
    const bool accessGone = !serverClientIds(kind).contains(revokedId);
    const Rows onServer = rowsOf(QJsonDocument::fromJson(serverFile(kind, tablePath(kind))).array());
    const Rows shown = rowsOf(users.clientsTable(serverId, kind));
    bool shownHasRow = false;
    for (const auto &row : shown)
        shownHasRow = shownHasRow || row.first == revokedId;
    bool tableHasRow = false;
    for (const auto &row : onServer)
        tableHasRow = tableHasRow || row.first == revokedId;
    // Done: no access and no row; otherwise the row stays where the access
    // does.
    const bool serverHolds = accessGone && !tableHasRow;
    checkCell(expectedAnswer(state, needs), answer, serverHolds, shownHasRow == !accessGone);
}

// ---------------------------------------------------------------- host and containers

void TestServerStates::reboot()
{
    QFETCH(State, state);
    serverFor(state);
    const QString serverId = addRecord(clientCredentials(state), {}, DockerContainer::None);
    applyState(state, QString());
    Needs needs;
    needs.docker = false;
    const ErrorCode answer = runOperation(state, [&] { return m_controller->rebootServer(serverId); });
    const bool rebooted = !m_server->kit->journalCalls(QStringLiteral("reboot")).isEmpty();
    checkCell(expectedAnswer(state, needs), answer, rebooted, true);
}

// MTProxy is disabled (a running container stops), Telemt is enabled (a
// stopped container starts); the record's switch follows the container.
void TestServerStates::enableDisable()
{
    QFETCH(State, state);
    QFETCH(DockerContainer, kind);
    serverFor(state);
    const QString name = containerName(kind);
    const bool enable = kind == DockerContainer::Telemt;
    startContainer(name, {QStringLiteral("-p 443:443/tcp")});
    if (enable)
        QCOMPARE(m_server->kit->runCommand(QStringLiteral("sudo docker stop %1").arg(name)).exitCode, 0);
    ContainerConfig config = InstallerBase::defaultContainerConfig(kind, 443, TransportProto::Tcp);
    if (MtProxyProtocolConfig *mtproxy = config.getMtProxyProtocolConfig())
        mtproxy->isEnabled = !enable;
    if (TelemtProtocolConfig *telemt = config.getTelemtProtocolConfig())
        telemt->isEnabled = !enable;
    const QString serverId = addRecord(clientCredentials(state), {{kind, config}}, kind);
    applyState(state, enable ? QStringLiteral("start") : QStringLiteral("stop"));
    const ErrorCode answer =
        runOperation(state, [&] { return m_controller->setContainerEnabled(serverId, kind, enable); });
    const bool running = containerRunning(name);
    const ContainerConfig stored = record(serverId)->getContainerConfig(kind);
    bool recordEnabled = !enable;
    if (const MtProxyProtocolConfig *mtproxy = stored.getMtProxyProtocolConfig())
        recordEnabled = mtproxy->isEnabled;
    if (const TelemtProtocolConfig *telemt = stored.getTelemtProtocolConfig())
        recordEnabled = telemt->isEnabled;
    checkCell(expectedAnswer(state, {}), answer, running == enable, recordEnabled == running);
}

// The status of a running container.
void TestServerStates::status()
{
    QFETCH(State, state);
    serverFor(state);
    startContainer(QStringLiteral("tessaro-socks5proxy"), {QStringLiteral("-p 38080:1080/tcp")});
    const QString serverId =
        addRecord(clientCredentials(state),
                  {{DockerContainer::Socks5Proxy,
                    InstallerBase::defaultContainerConfig(DockerContainer::Socks5Proxy, 38080, TransportProto::Tcp)}},
                  DockerContainer::Socks5Proxy);
    applyState(state, QStringLiteral("inspect"));
    int status = -1;
    const ErrorCode answer = runOperation(state, [&] {
        return m_controller->queryDockerContainerStatus(serverId, DockerContainer::Socks5Proxy, status);
    });
    // An answer is the container's state; a failure says nothing of it.
    const bool statusTrue =
        answer == ErrorCode::NoError ? status == InstallController::Running : status == InstallController::Unknown;
    checkCell(expectedAnswer(state, {}), answer, answer == ErrorCode::NoError && statusTrue, statusTrue);
}

// "Mount folder" of the SFTP share: the drive logs in with the share's own
// account over SFTP and needs neither sudo nor Docker, so it mounts in every
// state of those and of what a login prints. Done means mounted and
// readable; the drive stays within reach through a stall, and a connection
// reset under a mounted drive is reported as its end, leaving nothing
// mounted.
void TestServerStates::driveMount()
{
    QFETCH(State, state);
    QVERIFY2(g_privateMounts, "needs a mount namespace of its own (unshare)");
    QVERIFY2(tessaro::platform::sftpDriveMountingAvailable(), "needs sshfs and /dev/fuse");
    Server &server = serverFor(state);
    QVERIFY2(server.kit->canUsePasswords(), "password logins need root");
    applyState(state, QString());
    ServerCredentials share = m_userKit.passwordCredentials();
    const int port = isConnectionState(state) && m_relay ? m_relay->port() : m_userKit.port();
    const QString mountPoint = tessaro::platform::sftpMountPoint(share.hostName, QString::number(port));

    QSignalSpy finished(m_controller.get(), &InstallController::sftpDriveMountFinished);
    QSignalSpy disconnected(m_controller.get(), &InstallController::sftpDriveDisconnected);
    QCOMPARE(m_controller->mountSftpDrive(share, QString::number(port), share.secretData, share.userName),
             ErrorCode::NoError);
    QVERIFY2(finished.wait(kMountWaitMs), "the mount did not answer");
    const ErrorCode answer = finished.constFirst().constFirst().value<ErrorCode>();
    const bool mounted = tessaro::platform::sftpMountPoints() == QStringList{mountPoint};
    // The mount comes before any reset or stall of the connection.
    checkCell(done(), answer,
              mounted && QFileInfo(mountPoint + QStringLiteral("/.")).isDir(), answer == ErrorCode::NoError || !mounted);

    switch (state) {
    case State::ConnectionStalls:
        m_relay->pause();
        QTest::qWait(kStallMs);
        m_relay->resume();
        QVERIFY2(QFileInfo(mountPoint + QStringLiteral("/.")).isDir(), "the drive did not answer after the stall");
        QCOMPARE(disconnected.size(), 0);
        break;
    case State::ConnectionResets:
        m_relay->cut(StallingSshServer::Cut::Reset);
        QTRY_COMPARE_WITH_TIMEOUT(disconnected.size(), 1, kDriveEndMs);
        QTRY_COMPARE_WITH_TIMEOUT(tessaro::platform::sftpMountPoints(), QStringList(), kDriveEndMs);
        break;
    default:
        break;
    }
    m_controller->unmountSftpDrives();
    QTRY_COMPARE_WITH_TIMEOUT(tessaro::platform::sftpMountPoints(), QStringList(), kDriveEndMs);
}

namespace {

// The public keys of the peers that a listing names (running interface or
// server config): every word that is a WireGuard key.
QSet<QString> keysIn(const QString &text)
{
    QSet<QString> keys;
    for (const QString &word : text.simplified().split(u' ', Qt::SkipEmptyParts)) {
        if (tessaro::wireguard::isKey(word))
            keys.insert(word);
    }
    return keys;
}

} // namespace

// A client of a WireGuard and a TessaroWG container is issued, as the
// export does: the configurator adds the peer and applies the file to the
// running interface, and only a config it hands out gets a row. Done only
// when the running interface lists the new peer, the file holds it and the
// table has its row; otherwise none of the three has it (no peer left in the
// file that the interface does not run, no row for a client that cannot
// connect).
void TestServerStates::addClient()
{
    QFETCH(State, state);
    QFETCH(DockerContainer, kind);
    serverFor(state);
    const QString name = containerName(kind);
    const QString configPath = tessaro::wireguard::serverConfigPath(kind);
    const QString folder = QFileInfo(configPath).path();
    const QString tool = tessaro::wireguard::tool(kind);
    const QString interface = tessaro::wireguard::interfaceName(kind);
    startContainer(name);
    const QString existing = newKey();
    // A hand edit may leave the last line without its line break; a line
    // wg-quick refuses keeps the interface from loading the file.
    const bool noFinalLineBreak = state == State::NoFinalLineBreak || state == State::NoFinalLineBreakSyncconfFails;
    const bool interfaceDown = state == State::ConfigDoesNotLoad;
    putFile(kind, configPath,
            QStringLiteral("[Interface]\nPrivateKey = %1\nAddress = 10.8.1.1/24\nListenPort = 51820\n%3\n"
                           "[Peer]\nPublicKey = %2\nAllowedIPs = 10.8.1.2/32%4")
                .arg(newKey(), existing, interfaceDown ? QStringLiteral("SaveConfig = maybe\n") : QString(),
                     noFinalLineBreak ? QString() : QStringLiteral("\n\n"))
                .toUtf8());
    putFile(kind, tessaro::wireguard::serverPublicKeyPath(kind != DockerContainer::WireGuard), newKey().toUtf8());
    putFile(kind, tessaro::wireguard::presharedKeyPath(kind != DockerContainer::WireGuard), newKey().toUtf8());
    putFile(kind, folder + QStringLiteral("/clientsTable"), tableText({{existing, QStringLiteral("Anna")}}));
    if (kind == DockerContainer::WireGuard && !interfaceDown) {
        // A real interface: wireguard-go in the container's place.
        const QString reason = tessaro::test::ContainerWireGuard::unavailableReason();
        QVERIFY2(reason.isEmpty(), qPrintable(reason));
        m_wireGuard = std::make_unique<tessaro::test::ContainerWireGuard>();
        QString error;
        QVERIFY2(m_wireGuard->start(*m_server->kit, name, interface, &error), qPrintable(error));
    }
    // The interface runs what the file says.
    const auto loaded = m_server->kit->runCommand(
        QStringLiteral("sudo docker exec -i %1 bash -c '%2 syncconf %3 <(%2-quick strip %4)'")
            .arg(name, tool, interface, configPath));
    QVERIFY2(loaded.exitCode == (interfaceDown ? 1 : 0), loaded.err.constData());
    const auto running = [&] {
        return keysIn(QString::fromUtf8(
            m_server->kit->runCommand(QStringLiteral("sudo docker exec -i %1 %2 show all peers").arg(name, tool)).out));
    };
    QCOMPARE(running(), interfaceDown ? QSet<QString>{} : QSet<QString>{existing});
    const QByteArray fileBefore = serverFile(kind, configPath);

    const QString serverId = addRecord(clientCredentials(state), {}, DockerContainer::None);
    UsersController users(m_servers.get());
    QCOMPARE(users.updateClients(serverId, kind), ErrorCode::NoError);
    applyState(state, QStringLiteral("exec"));
    const ServerCredentials credentials = record(serverId)->credentials();
    Needs needs;
    needs.containerCommand = true;
    QString issuedKey;
    const ErrorCode answer = runOperation(state, [&] {
        SshSession session;
        std::unique_ptr<ConfiguratorBase> configurator =
            ConfiguratorBase::createConfigurator(ContainerProps::defaultProtocol(kind), &session);
        if (!configurator)
            return ErrorCode::InternalError;
        ErrorCode errorCode = ErrorCode::NoError;
        ContainerConfig config = InstallerBase::defaultContainerConfig(kind, 51820, TransportProto::Udp);
        config.protocolConfig = configurator->createConfig(credentials, kind, config, DnsSettings{}, errorCode);
        if (errorCode != ErrorCode::NoError)
            return errorCode;
        issuedKey = config.getClientId();
        return users.appendClient(serverId, issuedKey, QStringLiteral("Carol"), kind);
    });
    if (state == State::SyncconfServerGone) {
        // The next operation on the container, with the server back.
        QCOMPARE(users.updateClients(serverId, kind), ErrorCode::NoError);
    }

    // A failed add leaves the server config as it was, byte for byte; one
    // that went through only added lines to it.
    const QByteArray fileAfter = serverFile(kind, configPath);
    if (answer != ErrorCode::NoError)
        QVERIFY2(fileAfter == fileBefore, fileAfter.constData());
    else
        QVERIFY2(fileAfter.startsWith(fileBefore.endsWith('\n') ? fileBefore : fileBefore + '\n'),
                 fileAfter.constData());

    const QSet<QString> inInterface = running() - QSet<QString>{existing};
    QSet<QString> inFile;
    for (const QString &line : QString::fromUtf8(serverFile(kind, configPath)).split(u'\n')) {
        if (line.startsWith(QLatin1String("PublicKey = ")))
            inFile.insert(line.section(u'=', 1).trimmed());
    }
    inFile.remove(existing);
    QSet<QString> inTable;
    for (const auto &[id, clientName] :
         rowsOf(QJsonDocument::fromJson(serverFile(kind, folder + QStringLiteral("/clientsTable"))).array())) {
        if (id != existing)
            inTable.insert(id);
    }
    const bool serverHolds = !issuedKey.isEmpty() && inInterface == QSet<QString>{issuedKey} &&
                             inFile == inInterface && inTable == inInterface;
    // Whatever the answer: the file, the interface and the table agree.
    const bool recordFollows = inFile == inInterface && inTable == inInterface;
    Expect expect = expectedAnswer(state, needs);
    switch (state) {
    case State::SyncconfDaemonError:
    case State::SyncconfFailsInContainer:
    case State::SyncconfFailsAndInterfaceCheckFails:
    case State::ConfigDoesNotLoad:
    case State::NoFinalLineBreakSyncconfFails:
        expect = refused(ErrorCode::ServerDockerFailedError);
        break;
    case State::SyncconfTimesOut:
        expect = refused(ErrorCode::SshTimeoutError);
        break;
    case State::SyncconfConnectionResets:
    case State::SyncconfServerGone:
        expect = refused(ErrorCode::SshConnectionLostError);
        break;
    default:
        break;
    }
    checkCell(expect, answer, serverHolds, recordFollows);
    if (answer != ErrorCode::NoError)
        QVERIFY2(issuedKey.isEmpty(), "a config was handed out for a refused client");
}

// What the page of an MTProto proxy reads: its status, its diagnostics and
// its secret. Done: the container's state, the diagnostics' answer and the
// secret the server holds, whatever a login prints; otherwise the secret
// shown is the server's or none, never another text.
void TestServerStates::readProxyPage()
{
    QFETCH(State, state);
    QFETCH(DockerContainer, kind);
    serverFor(state);
    const QString name = containerName(kind);
    startContainer(name, {QStringLiteral("-p 443:443/tcp")});
    const QByteArray secret = QByteArray("0123456789abcdef").append("fedcba9876543210");
    putFile(kind, QStringLiteral("/data/secret"), secret + '\n');
    const QString serverId = addRecord(clientCredentials(state),
                                       {{kind, InstallerBase::defaultContainerConfig(kind, 443, TransportProto::Tcp)}},
                                       kind);
    applyState(state, QStringLiteral("inspect"));
    int status = -1;
    ErrorCode diagnosed = ErrorCode::UnknownError;
    QString shown;
    const ErrorCode answer = runOperation(state, [&] {
        MtProxyContainerDiagnostics diagnostics;
        diagnosed = m_controller->queryContainerDiagnostics(serverId, kind, 443, diagnostics);
        shown = m_controller->fetchDockerContainerSecret(serverId, kind);
        return m_controller->queryDockerContainerStatus(serverId, kind, status);
    });
    // The secret is read by a command inside the container.
    Needs needs;
    needs.containerCommand = true;
    const Expect expect = expectedAnswer(state, needs);
    const bool statusTrue =
        answer == ErrorCode::NoError ? status == InstallController::Running : status == InstallController::Unknown;
    const QByteArray what = QStringLiteral("secret shown: \"%1\", diagnostics %2").arg(shown).arg(int(diagnosed)).toUtf8();
    if (expect.kind == Expect::Done) {
        QVERIFY2(shown == QLatin1String(secret), what.constData());
        QVERIFY2(diagnosed == ErrorCode::NoError, what.constData());
    } else {
        QVERIFY2(shown.isEmpty() || shown == QLatin1String(secret), what.constData());
    }
    checkCell(expect, answer, answer == ErrorCode::NoError && statusTrue, statusTrue);
}

int main(int argc, char **argv)
{
    g_privateMounts = tessaro::test::enterPrivateMounts(argc, argv);
    // A cell may make an OpenVPN PKI or install a container: on a busy
    // machine that can take longer than a test function's default bound.
    if (qEnvironmentVariableIsEmpty("QTEST_FUNCTION_TIMEOUT"))
        qputenv("QTEST_FUNCTION_TIMEOUT", "900000");
    QCoreApplication app(argc, argv);
    TestServerStates test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}
#include "tst_serverstates.moc"
