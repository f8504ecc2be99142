// The share page's road through a real server: the export UI controller
// issues a WireGuard client on the sshd kit's stand-in container (set up by
// the real configure script, with a live userspace interface) while it
// shows busy, keeps the issued config and its QR code, and clears them when
// the next generation fails on the server.

#include "core/configs/serverconfig.h"
#include "core/logging/logger.h"
#include "core/settings/secureappsettingsrepository.h"
#include "core/settings/secureserversrepository.h"
#include "server/scripts/serverscripts.h"
#include "server/ssh/sshsession.h"
#include "tests/support/containerwireguard.h"
#include "tests/support/settingsstorefixture.h"
#include "tests/support/sshserverkit.h"
#include "transfer/export/exportcontroller.h"
#include "ui/controllers/exportuicontroller.h"

#include <QSignalSpy>
#include <QTest>

#include <memory>

using namespace tessaro;
using tessaro::test::SshServerKit;

// The error spy in the test reads its argument back from a QVariant as an ErrorCode, which relies
// on this declaration.
Q_DECLARE_METATYPE(tessaro::ErrorCode)

namespace {

const QString kImage = QStringLiteral("alpine:3.15");
const QString kContainer = QStringLiteral("tessaro-wireguard");
const QString kFolder = QStringLiteral("/opt/tessaro/wireguard");

// Used twice, for the variables of the configure script and for the stored server's container.
// Sharing one record keeps what the exporter reads about the port and subnet equal to what was set
// up.
ContainerConfig installedConfig()
{
    WireGuardProtocolConfig record;
    record.serverConfig.port = QStringLiteral("51820");
    record.serverConfig.subnetAddress = QStringLiteral("10.8.1.0");
    ContainerConfig config;
    config.container = ContainerEnumNS::WireGuard;
    config.protocolConfig = record;
    return config;
}

} // namespace

// The costly setup is done once in initTestCase and kept in the members; the test itself only adds
// a controller on top.
class TestExportUiControllerSsh : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();

    void issueThenFailOnTheServer();

private:
    SshServerKit m_kit;
    ServerCredentials m_credentials;
    tessaro::test::ContainerWireGuard m_wireGuard;
    // Held by pointer because they are created only after the server is ready, and so that
    // cleanupTestCase can choose the order in which they go.
    std::unique_ptr<tessaro::test::SettingsStoreFixture<SecureServersRepository>> m_store;
    std::unique_ptr<SecureAppSettingsRepository> m_appSettings;
    QString m_serverId;
};

// The steps build on each other: sshd, container, configure script, live interface, loaded config,
// stored server. Each check returns at the first failure, and Qt Test then runs no test slot.
void TestExportUiControllerSsh::initTestCase()
{
    qRegisterMetaType<ErrorCode>();
    QVERIFY(Logger::init(false));
    const QString reason = tessaro::test::ContainerWireGuard::unavailableReason();
    QVERIFY2(reason.isEmpty(), qPrintable(reason));
    QVERIFY2(m_kit.start(), qPrintable(m_kit.errorString()));
    const auto key = m_kit.makeKeyPair(SshServerKit::KeyType::Ed25519, SshServerKit::KeyFormat::OpenSsh);
    m_credentials = m_kit.keyCredentials(key.privateKey);

    SshSession session;
    // One arg call fills both places, %2 twice, so the second line becomes: sudo docker run -d
    // --name tessaro-wireguard alpine:3.15.
    QCOMPARE(session.runScript(m_credentials, QStringLiteral("sudo docker pull %2\nsudo docker run -d --name %1 %2")
                                                  .arg(kContainer, kImage)),
             ErrorCode::NoError);
    // Receives a failure to fill in the variables. It is checked before the script is run, so a
    // script with failed substitution does not reach the container.
    ErrorCode substitution = ErrorCode::NoError;
    const QString script = SshSession::replaceVars(
        containerScript(ContainerScriptType::ConfigureContainer, ContainerEnumNS::WireGuard),
        genBaseVars(m_credentials, ContainerEnumNS::WireGuard) +
            genContainerVars(ContainerEnumNS::WireGuard, installedConfig()),
        ScriptTarget::Shell, &substitution);
    QCOMPARE(substitution, ErrorCode::NoError);
    QCOMPARE(session.runContainerScript(m_credentials, ContainerEnumNS::WireGuard, script), ErrorCode::NoError);
    QString error;
    QVERIFY2(m_wireGuard.start(m_kit, kContainer, QStringLiteral("wg0"), &error), qPrintable(error));
    // The <( ) form is a bash feature, hence bash -c, and the single quotes leave it to the shell
    // inside the container. wg-quick strip drops the settings that only wg-quick knows, which wg
    // syncconf would reject.
    const auto loaded =
        m_kit.runCommand(QStringLiteral("sudo docker exec -i %1 bash -c 'wg syncconf wg0 <(wg-quick strip %2/wg0.conf)'")
                             .arg(kContainer, kFolder));
    QVERIFY2(loaded.exitCode == 0, loaded.err.constData());

    m_store = std::make_unique<tessaro::test::SettingsStoreFixture<SecureServersRepository>>(
        QStringLiteral("tst_exportuicontroller_ssh"));
    QVERIFY(m_store->repository->clearServers());
    m_appSettings = std::make_unique<SecureAppSettingsRepository>(m_store->settings.get());

    // Repeats the kit's own address and credentials, so a generation for this server connects to
    // the sshd started above.
    SelfHostedAdminServerConfig server;
    server.description = QStringLiteral("Kit");
    server.hostName = m_credentials.hostName;
    server.userName = m_credentials.userName;
    server.password = m_credentials.secretData;
    server.port = m_credentials.port;
    // The only container on record, which is what makes the OpenVPN request in the test fail.
    server.containers.insert(ContainerEnumNS::WireGuard, installedConfig());
    server.defaultContainer = ContainerEnumNS::WireGuard;
    m_serverId = m_store->repository->addServer(QString(), server.toJson(), ServerConfigType::SelfHostedAdmin);
    QVERIFY(!m_serverId.isEmpty());
}

// Takes things down against the order of setup: the interface stops while the server still runs,
// and the app settings go before the store whose settings object they point to.
void TestExportUiControllerSsh::cleanupTestCase()
{
    m_wireGuard.stop();
    m_appSettings.reset();
    m_store.reset();
    m_kit.stop();
}

void TestExportUiControllerSsh::issueThenFailOnTheServer()
{
    // Declared before the controller, so it outlives the controller that holds a pointer to it.
    ExportController exporter(m_store->repository.get(), m_appSettings.get());
    ExportUiController ui(&exporter);
    QSignalSpy changed(&ui, &ExportUiController::exportConfigChanged);
    QSignalSpy errors(&ui, qOverload<ErrorCode>(&ExportUiController::exportErrorOccurred));
    QSignalSpy issued(&exporter, &ExportController::appendClientRequested);

    // The apostrophe is part of the test: the name must arrive unchanged in the exporter's signal,
    // checked below.
    ui.generateWireGuardConfig(m_serverId, QStringLiteral("Anna's phone"));
    QVERIFY(ui.isBusy());
    QCOMPARE(changed.size(), 1); // cleared at once
    // Allows three minutes, as issuing a client works on the real server over SSH.
    QTRY_VERIFY_WITH_TIMEOUT(!ui.isBusy(), 180000);
    QCOMPARE(errors.size(), 0);
    // One change for the clearing at the start and one for the finished config.
    QCOMPARE(changed.size(), 2);
    QVERIFY(ui.getConfig().startsWith(QStringLiteral("[Interface]\n")));
    QVERIFY(ui.getConfig().contains(QStringLiteral("\nPrivateKey = ")));
    QVERIFY(ui.getConfig().contains(QStringLiteral("\n[Peer]\n")));
    QCOMPARE(ui.property("qrCodesCount").toInt(), 1);
    // Exactly one client is handed over for storing, with its name as the third argument of the
    // signal.
    QCOMPARE(issued.size(), 1);
    QCOMPARE(issued.at(0).at(2).toString(), QStringLiteral("Anna's phone"));

    // OpenVPN is not installed there: the server's error, and the issued
    // WireGuard config is gone from the page.
    ui.generateOpenVpnConfig(m_serverId, QStringLiteral("Laptop"));
    QVERIFY(ui.isBusy());
    QCOMPARE(ui.getConfig(), QString());
    QTRY_VERIFY_WITH_TIMEOUT(!ui.isBusy(), 180000);
    QCOMPARE(errors.size(), 1);
    // Asks only for some error, so the test does not fix which code a missing container gives.
    QVERIFY(errors.at(0).at(0).value<ErrorCode>() != ErrorCode::NoError);
    QCOMPARE(ui.getConfig(), QString());
    QCOMPARE(ui.getNativeConfigString(), QString());
    QCOMPARE(ui.property("qrCodesCount").toInt(), 0);
}

QTEST_GUILESS_MAIN(TestExportUiControllerSsh)
#include "tst_exportuicontroller_ssh.moc"
