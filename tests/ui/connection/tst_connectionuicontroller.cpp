// ConnectionUiController over ConnectionController and ServersController on
// a real settings store. The state table and the answers to a press run
// without a connection object (the controller shows the GUI's own states);
// the end-to-end cases run VpnConnection on its own thread with a scripted
// driver against the service stand-in, wired as the application wires the
// button (prepare, then open; an error back to Disconnected).

#include "core/configs/apiutils.h"
#include "core/controllers/serverscontroller.h"
#include "core/logging/logger.h"
#include "core/settings/secureappsettingsrepository.h"
#include "core/settings/secureserversrepository.h"
#include "tests/core/servers/serverfixtures.h"
#include "tests/support/servicestandin.h"
#include "tests/support/testenv.h"
#include "tests/vpn/scripteddriver.h"
#include "ui/controllers/connectionuicontroller.h"
#include "vpn/controllers/connectioncontroller.h"
#include "vpn/vpnconnection.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QScopeGuard>
#include <QJsonArray>
#include <QSignalSpy>
#include <QTest>
#include <QThread>

#include <memory>

using namespace tessaro::ContainerEnumNS;
using tessaro::ErrorCode;
using tessaro::test::DriverScript;
using tessaro::test::ScriptedDriver;
using tessaro::test::waitFor;
namespace ec = tessaro::error_code_ns;

namespace {

// Upper bound for the waits in milliseconds. They return as soon as their condition holds, so only
// a run that fails takes this long.
constexpr int kWaitMs = 15000;
// Raised by each App before use, so the first store is connectionui1, the next connectionui2. No
// two Apps of a run share a store name, and servers added for one data row do not turn up in the
// next.
int g_store = 0;

// The server is taken by value, so the caller's object stays as it was and can serve as the base
// of several rows. insert replaces keys that are already there. Nothing checks that
// defaultContainer names an entry of containers; the 902 row relies on that, passing an empty
// array with "none".
QJsonObject withDefault(QJsonObject server, const QJsonArray &containers, const QString &defaultContainer)
{
    server.insert(QStringLiteral("containers"), containers);
    server.insert(QStringLiteral("defaultContainer"), defaultContainer);
    return server;
}

// A WireGuard container whose issued client has the id.
QJsonObject wireguardClient(const QString &clientId)
{
    // The client goes into last_config as compact JSON text, not as a nested object, so a reader
    // has to parse it or search it as a string. The clientId in it is what revokeCheck asks about.
    const QJsonObject client{{QStringLiteral("clientId"), clientId},
                             {QStringLiteral("config"), QStringLiteral("[Interface]\n")}};
    return fixtures::wireguard(
        {{QStringLiteral("last_config"), QString::fromUtf8(QJsonDocument(client).toJson(QJsonDocument::Compact))}});
}

// The objects of the composition root that the controller meets, over a
// store of their own; connection is null or a VpnConnection on its thread.
struct App
{
    // The objects are built from the bottom up, as each takes raw pointers to the ones before it.
    // A connection gets its repositories before ConnectionController is given the connection.
    // Without one, the tests move the state themselves through setConnectionState.
    explicit App(VpnConnection *connection = nullptr)
    {
        // The keyring is already there at this point: its default initializer runs before the
        // constructor body. Each App has its own, so secrets are not shared between stores either.
        settings = std::make_unique<SecureQSettings>(tessaro::test::kTestOrganization,
                                                     QStringLiteral("connectionui%1").arg(++g_store), nullptr, true,
                                                     keyring);
        servers = std::make_unique<SecureServersRepository>(settings.get());
        appSettings = std::make_unique<SecureAppSettingsRepository>(settings.get());
        serversController = std::make_unique<ServersController>(servers.get(), appSettings.get());
        if (connection)
            connection->setRepositories(servers.get(), appSettings.get());
        controller = std::make_unique<ConnectionController>(servers.get(), appSettings.get(), connection);
        // This test program is the running service process.
        controller->setServiceProcessName(QFileInfo(QCoreApplication::applicationFilePath()).fileName());
        ui = std::make_unique<ConnectionUiController>(controller.get(), serversController.get());
    }

    // Stores the server and returns its id. The first one added becomes the default, and later
    // ones leave that alone: in revokeCheck "own" is the default after three calls, until the test
    // chooses. The type is worked out from the JSON itself, so admin, legacy and gateway fixtures
    // all go through the same call.
    QString add(const QJsonObject &server)
    {
        const QString id = servers->addServer(QString(), server, ApiUtils::getConfigType(server));
        if (serversController->getDefaultServerId().isEmpty())
            serversController->setDefaultServer(id);
        return id;
    }

    // The application's answers to the button and to errors.
    void wireAsTheApplication()
    {
        // Preparing is set before the open, so the button shows "Preparing..." ahead of whatever
        // openConnection brings. Everything here lives in one thread, so the answer runs inside
        // the emit, and toggleConnection returns only after the open has been asked for.
        QObject::connect(ui.get(), &ConnectionUiController::prepareConfig, ui.get(), [this] {
            controller->setConnectionState(Vpn::Preparing);
            ui->openConnection();
        });
        // An error leaves the button in the Error state, and this moves it on to Disconnected.
        // Both show "Connect", so a recorder sees the same entry twice after a failure.
        QObject::connect(ui.get(), &ConnectionUiController::connectionErrorOccurred, ui.get(),
                         [this] { controller->setConnectionState(Vpn::Disconnected); });
    }

    // The order of these members matters. They are destroyed in reverse, ui first and keyring
    // last, so an object goes before the ones it points to. A new member belongs after everything
    // it uses.
    std::shared_ptr<tessaro::test::MemoryCredentialStore> keyring =
        std::make_shared<tessaro::test::MemoryCredentialStore>();
    std::unique_ptr<SecureQSettings> settings;
    std::unique_ptr<SecureServersRepository> servers;
    std::unique_ptr<SecureAppSettingsRepository> appSettings;
    std::unique_ptr<ServersController> serversController;
    std::unique_ptr<ConnectionController> controller;
    std::unique_ptr<ConnectionUiController> ui;
};

// What the button shows after each change: "text|connected|inProgress".
struct ButtonRecorder
{
    // Reads the getters while the change signal is being delivered, so an entry holds what QML
    // would read at that moment, including short steps that a later look at the state would miss.
    // The flags become digits: a connected button gives "Connected|1|0".
    explicit ButtonRecorder(ConnectionUiController *ui) : ui(ui)
    {
        QObject::connect(ui, &ConnectionUiController::connectionStateChanged, ui, [this] {
            // Written as this->ui because the lambda captures only the recorder; a bare ui would
            // name the constructor's parameter, which is not captured.
            shown << QStringLiteral("%1|%2|%3")
                         .arg(this->ui->connectionStateText())
                         .arg(this->ui->isConnected())
                         .arg(this->ui->isConnectionInProgress());
        });
    }
    ConnectionUiController *ui;
    QStringList shown;
};

} // namespace

// Qt Test runs the private slots in the order of declaration. A slot ending in _data is not a test
// of its own: it fills the table for the slot of the same name, which then runs once for each row.
class TestConnectionUiController : public QObject
{
    Q_OBJECT

private slots:
    // Runs once before the tests; if it fails, Qt Test runs none of them.
    void initTestCase() { QVERIFY(Logger::init(false)); }

    void stateTexts_data();
    void stateTexts();
    void pressWhilePreparingNeverDisconnects();
    void pressDuringAConnectionCloses_data();
    void pressDuringAConnectionCloses();
    void pressAnswersTheValidation_data();
    void pressAnswersTheValidation();
    void openWithoutDefaultServer();
    void revokeCheck_data();
    void revokeCheck();
    void connectAndDisconnectEndToEnd();
    void failedConnectShowsTheErrorOnce();
};

// One row for each state. The four states on the way somewhere (Preparing, Connecting,
// Disconnecting, Reconnecting) are in progress. Error and Unknown look just like Disconnected on
// the button and differ only in the error signal, which is why error has its own column.
void TestConnectionUiController::stateTexts_data()
{
    QTest::addColumn<Vpn::ConnectionState>("state");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("connected");
    QTest::addColumn<bool>("inProgress");
    QTest::addColumn<bool>("error");

    QTest::newRow("Disconnected") << Vpn::Disconnected << "Connect" << false << false << false;
    QTest::newRow("Preparing") << Vpn::Preparing << "Preparing..." << false << true << false;
    QTest::newRow("Connecting") << Vpn::Connecting << "Connecting..." << false << true << false;
    QTest::newRow("Connected") << Vpn::Connected << "Connected" << true << false << false;
    QTest::newRow("Disconnecting") << Vpn::Disconnecting << "Disconnecting..." << false << true << false;
    QTest::newRow("Reconnecting") << Vpn::Reconnecting << "Reconnecting..." << false << true << false;
    QTest::newRow("Error") << Vpn::Error << "Connect" << false << false << true;
    QTest::newRow("Unknown") << Vpn::Unknown << "Connect" << false << false << true;
}

void TestConnectionUiController::stateTexts()
{
    QFETCH(Vpn::ConnectionState, state);
    QFETCH(QString, text);
    QFETCH(bool, connected);
    QFETCH(bool, inProgress);
    QFETCH(bool, error);

    App app;
    QCOMPARE(app.ui->connectionStateText(), QStringLiteral("Connect"));
    QVERIFY(!app.ui->isConnected());
    QVERIFY(!app.ui->isConnectionInProgress());

    // From a connected button, so that every flag has to change where it must.
    app.controller->setConnectionState(Vpn::Connected);
    // The spies start after the move to Connected, so they count the change under test and nothing
    // before it.
    QSignalSpy changed(app.ui.get(), &ConnectionUiController::connectionStateChanged);
    QSignalSpy errors(app.ui.get(), &ConnectionUiController::connectionErrorOccurred);
    app.controller->setConnectionState(state);
    // This holds for the Connected row too, where the state is set to what it already is: setting
    // a state is announced even when it is not new.
    QCOMPARE(changed.size(), 1);
    QCOMPARE(app.ui->connectionState(), state);
    QCOMPARE(app.ui->connectionStateText(), text);
    QCOMPARE(app.ui->isConnected(), connected);
    QCOMPARE(app.ui->isConnectionInProgress(), inProgress);
    // The properties QML binds to.
    QCOMPARE(app.ui->property("connectionStateText").toString(), text);
    QCOMPARE(app.ui->property("isConnected").toBool(), connected);
    QCOMPARE(app.ui->property("isConnectionInProgress").toBool(), inProgress);
    // Error and Unknown raise one error signal each, the others none. The code it carries has to
    // be the one the controller keeps as its last error.
    QCOMPARE(errors.size(), error ? 1 : 0);
    if (error)
        QCOMPARE(errors.at(0).at(0).value<ErrorCode>(), app.controller->getLastConnectionError());

    // A language change shows the same state again.
    app.ui->onTranslationsUpdated();
    // The second signal is what makes QML bindings read the text again; without it a button would
    // keep the old language until the next change of state.
    QCOMPARE(changed.size(), 2);
    QCOMPARE(app.ui->connectionStateText(), text);
}

// A press during Preparing is answered with preparingConfig alone. It neither closes anything nor
// starts a second preparation, and the state stays as it was.
void TestConnectionUiController::pressWhilePreparingNeverDisconnects()
{
    VpnConnection connection; // never started: only its requests are watched
    App app(&connection);
    app.add(fixtures::adminServer(QStringLiteral("Own")));
    app.controller->setConnectionState(Vpn::Preparing);
    QSignalSpy preparing(app.ui.get(), &ConnectionUiController::preparingConfig);
    QSignalSpy closes(app.controller.get(), &ConnectionController::closeConnectionRequested);
    QSignalSpy prepare(app.ui.get(), &ConnectionUiController::prepareConfig);

    // The press from QML is handled after the current event, never inside it.
    emit app.ui->connectButtonClicked();
    // Nothing may have happened yet right after the emit. If the press were handled inside it,
    // this check would fail, and the wait below would miss a signal that had already come.
    QCOMPARE(preparing.size(), 0);
    QVERIFY(preparing.wait(kWaitMs));
    QCOMPARE(preparing.size(), 1);
    QCOMPARE(closes.size(), 0);
    QCOMPARE(prepare.size(), 0);
    QCOMPARE(app.ui->connectionState(), Vpn::Preparing);
}

void TestConnectionUiController::pressDuringAConnectionCloses_data()
{
    QTest::addColumn<Vpn::ConnectionState>("state");
    QTest::newRow("Connected") << Vpn::Connected;
    QTest::newRow("Connecting") << Vpn::Connecting;
    QTest::newRow("Reconnecting") << Vpn::Reconnecting;
    QTest::newRow("Disconnecting") << Vpn::Disconnecting;
}

// The connection is declared before the App, so the App with its raw pointers goes first.
// toggleConnection is called directly here, not through the queued button signal, so its result
// can be checked without a wait.
void TestConnectionUiController::pressDuringAConnectionCloses()
{
    QFETCH(Vpn::ConnectionState, state);
    VpnConnection connection;
    App app(&connection);
    app.add(fixtures::adminServer(QStringLiteral("Own")));
    app.controller->setConnectionState(state);
    QSignalSpy closes(app.controller.get(), &ConnectionController::closeConnectionRequested);
    QSignalSpy prepare(app.ui.get(), &ConnectionUiController::prepareConfig);
    app.ui->toggleConnection();
    // The Disconnecting row expects this as well: a press while a close is under way asks for the
    // close once more and does not turn into a new connect.
    QCOMPARE(closes.size(), 1);
    QCOMPARE(prepare.size(), 0);
}

// Each row names the one signal a press has to give. An errorCode of 0 means that no code is
// compared: the legacy gateway and no-containers rows are answered by signals of their own, not by
// connectionErrorOccurred.
void TestConnectionUiController::pressAnswersTheValidation_data()
{
    QTest::addColumn<QJsonObject>("server"); // empty: no server at all
    QTest::addColumn<bool>("serviceRuns");
    QTest::addColumn<QString>("expected"); // the one signal, or "" for none
    QTest::addColumn<int>("errorCode");

    const QJsonObject own = fixtures::adminServer(QStringLiteral("Own"));
    QTest::newRow("connectable") << own << true << "prepareConfig" << 0;
    QTest::newRow("no default server") << QJsonObject() << true << "" << 0;
    QTest::newRow("legacy gateway config (905)")
        << fixtures::legacyServer(QStringLiteral("Old")) << true << "unsupportedConnectDrawerRequested" << 0;
    QTest::newRow("no installed containers (902)")
        << withDefault(own, {}, QStringLiteral("none")) << true << "noInstalledContainers" << 0;
    QTest::newRow("service not running") << own << false << "connectionErrorOccurred"
                                         << int(ec::TessaroServiceNotRunning);
    QTest::newRow("legacy container")
        << withDefault(own,
                       {fixtures::container(QStringLiteral("tessaro-openvpn-cloak"), QStringLiteral("cloak"))},
                       QStringLiteral("tessaro-openvpn-cloak"))
        << true << "connectionErrorOccurred" << int(ec::LegacyContainerNotSupportedError);
}

void TestConnectionUiController::pressAnswersTheValidation()
{
    QFETCH(QJsonObject, server);
    QFETCH(bool, serviceRuns);
    QFETCH(QString, expected);
    QFETCH(int, errorCode);

    VpnConnection connection;
    App app(&connection);
    if (!server.isEmpty())
        app.add(server);
    // Replaces the name set by App's constructor, this test program, which does run. The
    // validation then looks for a process that is not there and takes the service as not running.
    if (!serviceRuns)
        app.controller->setServiceProcessName(QStringLiteral("Quenvar-absent.exe"));

    // All the signals a press can give here go into one list in the order they come. Comparing it
    // with a single entry therefore also shows that the others stayed silent, preparingConfig
    // among them, which no row expects.
    QStringList seen;
    ConnectionUiController *ui = app.ui.get();
    connect(ui, &ConnectionUiController::prepareConfig, this, [&] { seen << QStringLiteral("prepareConfig"); });
    connect(ui, &ConnectionUiController::unsupportedConnectDrawerRequested, this,
            [&] { seen << QStringLiteral("unsupportedConnectDrawerRequested"); });
    connect(ui, &ConnectionUiController::noInstalledContainers, this,
            [&] { seen << QStringLiteral("noInstalledContainers"); });
    QList<ErrorCode> errors;
    connect(ui, &ConnectionUiController::connectionErrorOccurred, this, [&](ErrorCode code) {
        seen << QStringLiteral("connectionErrorOccurred");
        errors << code;
    });
    connect(ui, &ConnectionUiController::preparingConfig, this, [&] { seen << QStringLiteral("preparingConfig"); });
    QSignalSpy changed(ui, &ConnectionUiController::connectionStateChanged);
    // wireAsTheApplication is not called in this test, so nobody answers prepareConfig. Even the
    // connectable row ends at that signal, and no request to open may follow.
    QSignalSpy requests(app.controller.get(), &ConnectionController::openConnectionRequested);
    QSignalSpy closes(app.controller.get(), &ConnectionController::closeConnectionRequested);

    ui->toggleConnection();
    QCOMPARE(seen, expected.isEmpty() ? QStringList() : QStringList{expected});
    if (errorCode != 0)
        QCOMPARE(errors, QList<ErrorCode>{ErrorCode(errorCode)});
    // A press only asks; the state and the connection are left alone.
    QCOMPARE(changed.size(), 0);
    QCOMPARE(ui->connectionStateText(), QStringLiteral("Connect"));
    QCOMPARE(requests.size(), 0);
    QCOMPARE(closes.size(), 0);
}

// The state starts at Preparing, as it would when the application calls openConnection. With no
// server to open, the controller has to go back to Disconnected by itself; otherwise the button
// would stay at "Preparing...", where a press brings only preparingConfig.
void TestConnectionUiController::openWithoutDefaultServer()
{
    VpnConnection connection;
    App app(&connection);
    app.controller->setConnectionState(Vpn::Preparing);
    QSignalSpy requests(app.controller.get(), &ConnectionController::openConnectionRequested);
    app.ui->openConnection();
    QCOMPARE(app.ui->connectionState(), Vpn::Disconnected);
    QCOMPARE(app.ui->connectionStateText(), QStringLiteral("Connect"));
    QCOMPARE(requests.size(), 0);

}

// The first rows are blocked, and the later ones change one thing each: the client, the state, the
// server or the container. A revoke is held back only when all of these point at the connection in
// use.
void TestConnectionUiController::revokeCheck_data()
{
    QTest::addColumn<Vpn::ConnectionState>("state");
    QTest::addColumn<QString>("server"); // "own", "other", "gateway"
    QTest::addColumn<int>("container");
    QTest::addColumn<QString>("clientId");
    QTest::addColumn<bool>("blocked");

    const int wg = int(WireGuard);
    QTest::newRow("connected, client in use") << Vpn::Connected << "own" << wg << "client-1" << true;
    QTest::newRow("connecting, client in use") << Vpn::Connecting << "own" << wg << "client-1" << true;
    // The match is by containment, not equality: "client" is part of the stored "client-1" and
    // blocks, while "client-2" in the next row is not part of it and does not.
    QTest::newRow("part of the id in use") << Vpn::Connected << "own" << wg << "client" << true;
    QTest::newRow("another client") << Vpn::Connected << "own" << wg << "client-2" << false;
    QTest::newRow("disconnected") << Vpn::Disconnected << "own" << wg << "client-1" << false;
    QTest::newRow("after an error") << Vpn::Error << "own" << wg << "client-1" << false;
    QTest::newRow("another server") << Vpn::Connected << "other" << wg << "client-1" << false;
    QTest::newRow("another container") << Vpn::Connected << "own" << int(OpenVpn) << "client-1" << false;
    QTest::newRow("gateway server") << Vpn::Connected << "gateway" << wg << "client-1" << false;
    // An empty text is part of every other text, so the containment match alone would block here.
    // The empty id has to be ruled out separately.
    QTest::newRow("empty client id") << Vpn::Connected << "own" << wg << "" << false;
}

void TestConnectionUiController::revokeCheck()
{
    QFETCH(Vpn::ConnectionState, state);
    QFETCH(QString, server);
    QFETCH(int, container);
    QFETCH(QString, clientId);
    QFETCH(bool, blocked);

    App app;
    const QJsonObject containers = wireguardClient(QStringLiteral("client-1"));
    // All three servers get the same container with the same client id, so a row's answer cannot
    // come from one server simply lacking the client.
    const QString own = app.add(withDefault(fixtures::adminServer(QStringLiteral("Own")), {containers},
                                            QStringLiteral("tessaro-wireguard")));
    const QString other = app.add(withDefault(fixtures::adminServer(QStringLiteral("Other"), QStringLiteral("203.0.113.9")),
                                              {containers}, QStringLiteral("tessaro-wireguard")));
    QJsonObject gatewayServer = withDefault(
        fixtures::gatewayServer(QStringLiteral("tessaro-free"), QStringLiteral("Free"), QStringLiteral("Free VPN")),
        {containers}, QStringLiteral("tessaro-wireguard"));
    const QString gateway = app.add(gatewayServer);
    const QString serverId = server == QLatin1String("own") ? own : server == QLatin1String("other") ? other : gateway;
    // The default server stands for the one connected to. For "own" and "gateway" the server asked
    // about is the default itself, so the gateway row is not blocked although it is in use. For
    // "other" the default is "own", so the question is about a server that is not connected.
    QVERIFY(app.serversController->setDefaultServer(serverId == other ? own : serverId));

    app.controller->setConnectionState(state);
    QCOMPARE(app.ui->isRevokeBlockedDuringActiveConnection(serverId, container, clientId), blocked);
}

void TestConnectionUiController::connectAndDisconnectEndToEnd()
{
    // The driver's functions are static and its state outlasts a test, so events of an earlier
    // test are cleared first, and the guard below uninstalls the driver again.
    ScriptedDriver::clearEvents();
    ScriptedDriver::install(WireGuard);
    tessaro::test::ServiceStandIn standin(tessaro::test::scratchDir() + QStringLiteral("/standin-connectionui"));
    QVERIFY2(standin.start(), standin.errorOutput().constData());

    // On the heap, because it has to be deleted at a set moment: after its thread has stopped and
    // before the App. Locals are destroyed in reverse order, so the guard, declared last, runs
    // first.
    auto *connection = new VpnConnection();
    App app(connection);
    QThread vpnThread;
    // Before the stores go: the thread stopped, the connection deleted.
    const auto stop = qScopeGuard([&] {
        // The guard also runs when a QVERIFY fails, as that returns from the function early. quit
        // only asks the thread's event loop to end, and wait blocks until it has. Deleting the
        // connection earlier could pull it away from a slot still running, and a QThread destroyed
        // while running aborts the program.
        vpnThread.quit();
        vpnThread.wait(kWaitMs);
        delete connection;
        ScriptedDriver::uninstall(WireGuard);
    });
    {
        app.add(withDefault(fixtures::adminServer(QStringLiteral("Own")), {wireguardClient(QStringLiteral("c1"))},
                            QStringLiteral("tessaro-wireguard")));
        // Only the thread an object lives in may move it away, so this is done here, before the
        // start. From then on requests to the connection and its state changes cross between the
        // threads as queued events.
        connection->moveToThread(&vpnThread);
        vpnThread.start();
        app.wireAsTheApplication();
        ButtonRecorder button(app.ui.get());

        emit app.ui->connectButtonClicked();
        QVERIFY(waitFor([&] { return app.ui->isConnected(); }, kWaitMs));
        // Connecting is only looked for somewhere in the list, so the number of steps between the
        // first and the last entry is left open. The disconnect below is compared as a whole:
        // exactly two entries.
        QCOMPARE(button.shown.first(), QStringLiteral("Preparing...|0|1"));
        QVERIFY(button.shown.contains(QStringLiteral("Connecting...|0|1")));
        QCOMPARE(button.shown.last(), QStringLiteral("Connected|1|0"));

        // A revoke of the client in use is refused while connected.
        QVERIFY(app.ui->isRevokeBlockedDuringActiveConnection(app.serversController->getDefaultServerId(),
                                                              int(WireGuard), QStringLiteral("c1")));

        button.shown.clear();
        emit app.ui->connectButtonClicked();
        QVERIFY(waitFor([&] { return app.ui->connectionState() == Vpn::Disconnected; }, kWaitMs));
        QCOMPARE(button.shown, (QStringList{QStringLiteral("Disconnecting...|0|1"), QStringLiteral("Connect|0|0")}));
        QVERIFY(standin.waitForCalls(QStringLiteral("clearSavedRoutes"), 1, kWaitMs));
        QVERIFY(!app.ui->isRevokeBlockedDuringActiveConnection(app.serversController->getDefaultServerId(),
                                                               int(WireGuard), QStringLiteral("c1")));
    }
}

void TestConnectionUiController::failedConnectShowsTheErrorOnce()
{
    const ErrorCode code = ec::TessaroServiceConnectionFailed;
    // The driver goes through no states and fails with the same code twice over, in errorInStart
    // and in startResult. The user must still be shown one error, not two.
    DriverScript script;
    script.startStates = {};
    script.errorInStart = code;
    script.startResult = code;
    ScriptedDriver::clearEvents();
    ScriptedDriver::install(WireGuard, script);
    tessaro::test::ServiceStandIn standin(tessaro::test::scratchDir() + QStringLiteral("/standin-connectionui-error"));
    QVERIFY2(standin.start(), standin.errorOutput().constData());

    auto *connection = new VpnConnection();
    App app(connection);
    QThread vpnThread;
    // Before the stores go: the thread stopped, the connection deleted.
    const auto stop = qScopeGuard([&] {
        vpnThread.quit();
        vpnThread.wait(kWaitMs);
        delete connection;
        ScriptedDriver::uninstall(WireGuard);
    });
    {
        app.add(withDefault(fixtures::adminServer(QStringLiteral("Own")), {wireguardClient(QStringLiteral("c1"))},
                            QStringLiteral("tessaro-wireguard")));
        connection->moveToThread(&vpnThread);
        vpnThread.start();
        app.wireAsTheApplication();
        ButtonRecorder button(app.ui.get());
        QList<ErrorCode> errors;
        // Slots run in the order they were connected, and the application's answer was connected
        // first. For each error the state is therefore back at Disconnected before the code is
        // added to the list.
        connect(app.ui.get(), &ConnectionUiController::connectionErrorOccurred, this,
                [&](ErrorCode error) { errors << error; });

        emit app.ui->connectButtonClicked();
        // The state alone would not do: the press is queued, and the button looks idle before it
        // is handled, so the wait could end before the attempt began. The recorded error proves
        // that it ran.
        QVERIFY(waitFor([&] { return app.ui->connectionState() == Vpn::Disconnected && !errors.isEmpty(); },
                        kWaitMs));
        // Shown once; the return to Disconnected changes nothing visible.
        QCOMPARE(errors, QList<ErrorCode>{code});
        QCOMPARE(button.shown.first(), QStringLiteral("Preparing...|0|1"));
        // The first of the two entries comes from Error, the second from the application's step
        // back to Disconnected.
        QCOMPARE(button.shown.mid(button.shown.size() - 2),
                 (QStringList{QStringLiteral("Connect|0|0"), QStringLiteral("Connect|0|0")}));
        // The return to Disconnected does not wipe the code; it can still be read afterwards.
        QCOMPARE(app.ui->getLastConnectionError(), code);

        // The next press starts a new attempt.
        QSignalSpy prepare(app.ui.get(), &ConnectionUiController::prepareConfig);
        app.ui->toggleConnection();
        QCOMPARE(prepare.size(), 1);
        // The failing script is still installed, so the second attempt ends in the same way and
        // brings the count from 1 to 2. Waiting for it also lets the attempt finish before the
        // guard stops the thread.
        QVERIFY(waitFor([&] { return errors.size() == 2; }, kWaitMs));
        QVERIFY(waitFor([&] { return app.ui->connectionState() == Vpn::Disconnected; }, kWaitMs));
    }
}

// Creates the application object before the tests run. The queued presses need its event loop, and
// App takes the program's file name from it.
QTEST_MAIN(TestConnectionUiController)
#include "tst_connectionuicontroller.moc"
