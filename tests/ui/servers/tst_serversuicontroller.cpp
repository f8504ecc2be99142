// The servers UI controller and the servers list model over a real servers
// repository and settings store, with the containers models it feeds.

#include "tests/core/servers/serverfixtures.h"

#include "core/configs/apiutils.h"
#include "core/controllers/serverscontroller.h"
#include "core/controllers/settingscontroller.h"
#include "core/settings/secureappsettingsrepository.h"
#include "ui/controllers/serversuicontroller.h"
#include "ui/models/containersmodel.h"
#include "ui/models/serversmodel.h"

#include <QAbstractItemModelTester>
#include <QJsonArray>
#include <QJsonDocument>
#include <QSignalSpy>
#include <QTest>

using namespace fixtures;
using tessaro::DockerContainer;
namespace C = tessaro::ContainerEnumNS;

namespace {

// Gives a new name on each call, "serversui-1" and then "serversui-2", so no two Setups in one run
// ask for a store under the same name and servers added by one test don't turn up in the next.
QString uniqueApp()
{
    static int n = 0;
    return QStringLiteral("serversui-%1").arg(++n);
}

// A container keeps its client part under last_config as JSON text inside the outer JSON, not as a
// nested object. The helpers below therefore turn the inner object into a string with this
// function before inserting it.
QString jsonText(const QJsonObject &object)
{
    return QString::fromUtf8(QJsonDocument(object).toJson(QJsonDocument::Compact));
}

// A WireGuard container with an issued client part.
QJsonObject wireguardWithClient(const QStringList &allowedIps, const QString &configText)
{
    // The port is a number in the client part, while the container around it holds it as the
    // string "51820". An empty allowedIps leaves the allowed_ips key out altogether, so a caller
    // can build a client part that has only the text of its config.
    QJsonObject client{{"config", configText}, {"hostName", "203.0.113.5"}, {"port", 51820}};
    if (!allowedIps.isEmpty())
        client.insert("allowed_ips", QJsonArray::fromStringList(allowedIps));
    return wireguard({{"port", "51820"}, {"last_config", jsonText(client)}});
}

// The profile is wrapped twice: it becomes the "config" value of a small object, and that object's
// JSON text becomes last_config. An empty configText still yields a client part, only one with an
// empty profile.
QJsonObject openVpnWithClient(const QString &configText)
{
    return container(QStringLiteral("tessaro-openvpn"), QStringLiteral("openvpn"),
                     {{"last_config", jsonText({{"config", configText}})}});
}

// The server comes in by value, so the inserts change a copy and the caller's object keeps its own
// containers. Both keys are replaced if the fixture has already set them. The function doesn't
// check that defaultContainer names one of the given containers, so callers have to keep the two
// in step.
QJsonObject withContainers(QJsonObject server, const QJsonArray &containers, const QString &defaultContainer)
{
    server.insert(QStringLiteral("containers"), containers);
    server.insert(QStringLiteral("defaultContainer"), defaultContainer);
    return server;
}

// Store, repositories, controllers, models and the UI controller, wired to
// the repository as the application wires them.
struct Setup
{
    // The repository's signals drive the model: adding, editing or removing a server refills it
    // through updateModel(), while a change of default goes to a slot of its own, which lets the
    // model report single rows instead of a reset. A test therefore only has to change the
    // repository and can read the model straight afterwards.
    Setup()
        : store(uniqueApp()), appSettings(store.settings.get()), servers(store.repository.get(), &appSettings),
          settings(store.repository.get(), &appSettings),
          ui(&servers, &settings, &model, &containers, &defaultContainers)
    {
        // The UI controller is the context object of these connections, so they end when it is
        // destroyed. It is the last member and goes first, which means no lambda can run on a
        // controller that is already gone.
        SecureServersRepository *repository = store.repository.get();
        QObject::connect(repository, &SecureServersRepository::serverAdded, &ui, [this] { ui.updateModel(); });
        QObject::connect(repository, &SecureServersRepository::serverEdited, &ui, [this] { ui.updateModel(); });
        QObject::connect(repository, &SecureServersRepository::serverRemoved, &ui, [this] { ui.updateModel(); });
        QObject::connect(repository, &SecureServersRepository::defaultServerChanged, &ui,
                         &ServersUiController::onDefaultServerChanged);
        // No repository signal has come yet at this point, so the first fill has to be asked for
        // by hand.
        ui.updateModel();
    }

    // The config type is worked out from the server's own JSON, so this one helper serves admin,
    // shared, native, gateway and legacy servers alike. The returned id is what the tests use for
    // later lookups.
    QString add(const QJsonObject &server) { return store.repository->addServer(QString(), server, ApiUtils::getConfigType(server)); }

    // Members are built in the order they are declared here, whatever the initializer list says.
    // The store comes first because the repositories and controllers take pointers from it, and
    // the UI controller last because it takes the addresses of the others. Moving a line can hand
    // out a pointer to something not yet built.
    Store store;
    SecureAppSettingsRepository appSettings;
    ServersController servers;
    SettingsController settings;
    ServersModel model;
    // Two models of the same class go to the UI controller side by side, so swapping them in the
    // constructor call would still compile. This first one follows the processed server, as
    // processedServer() checks.
    ContainersModel containers;
    ContainersModel defaultContainers;
    ServersUiController ui;
};

// Looks a role up by its name, as a QML delegate does, by searching the hash backwards from value
// to key. QHash::key() gives 0 for a name that isn't there, so a misspelt role name doesn't fail
// here but asks the model for role 0.
QVariant role(const ServersModel &model, int row, const QByteArray &name)
{
    return model.data(model.index(row), model.roleNames().key(name));
}

} // namespace

// Qt Test runs each private slot as a test, and a slot ending in _data fills the rows for the slot
// of the same name without that ending. Tests that need servers build their own Setup, so they
// don't depend on the order they run in.
class TestServersUiController : public QObject
{
    Q_OBJECT

private slots:
    void rolesOfEveryKind();
    void roleTable();
    void defaultRowChange();
    void splitTunnelingTest_data();
    void splitTunnelingTest();
    void defaultServerSplitTunneling_data();
    void defaultServerSplitTunneling();
    void processedServer();
    void removingLastServerClearsProcessedServer();
    void gatewayServersSignal();
    void installedServicesNames();
    void legacyRenameFails();
    void unknownIds();
};

// Checks the model twice. The loop compares each role with the description the servers controller
// built, which proves that the model passes the values on. The fixed expectations after it catch
// the case where controller and model agree on a wrong value.
void TestServersUiController::rolesOfEveryKind()
{
    Setup setup;
    // Attached before the servers are added, so the tester also watches the model while it is
    // refilled. In QtTest mode a broken model rule is reported as a test failure.
    QAbstractItemModelTester tester(&setup.model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    const QString admin = setup.add(adminServer(QStringLiteral("Admin")));
    const QString user = setup.add(userServer(QStringLiteral("Shared")));
    const QString native = setup.add(nativeServer(QStringLiteral("Imported")));
    const QString gateway =
        setup.add(gatewayServer(QStringLiteral("tessaro-premium"), QStringLiteral("Premium"), QStringLiteral("Paid")));
    QCOMPARE(setup.model.rowCount(), 4);
    QCOMPARE(setup.ui.getServersCount(), 4);

    // Each role shows the row's description as the servers controller
    // built it; own and native servers add the host to the description.
    const QList<tessaro::ServerDescription> rows = setup.servers.buildServerDescriptions(false);
    // Without this check an empty list would skip the loop and the comparisons in it would pass
    // unseen.
    QCOMPARE(rows.size(), 4);
    for (int row = 0; row < rows.size(); ++row) {
        const tessaro::ServerDescription &d = rows.at(row);
        QCOMPARE(role(setup.model, row, "name").toString(), d.serverName);
        // With configVersion 0 the host name is joined straight onto the base description. No
        // separator is added here, so one that should show has to be part of the base description
        // already. With other versions the base description stands alone.
        QCOMPARE(role(setup.model, row, "serverDescription").toString(),
                 d.configVersion == 0 ? d.baseDescription + d.hostName : d.baseDescription);
        QCOMPARE(role(setup.model, row, "hostName").toString(), d.hostName);
        QCOMPARE(role(setup.model, row, "serverId").toString(), d.serverId);
        QCOMPARE(role(setup.model, row, "credentialsLogin").toString(), d.serverCredentials.userName);
        QCOMPARE(role(setup.model, row, "hasWriteAccess").toBool(), d.hasWriteAccess);
        QCOMPARE(role(setup.model, row, "defaultContainer").value<DockerContainer>(), d.defaultContainer);
        QCOMPARE(role(setup.model, row, "hasInstalledContainers").toBool(), d.hasInstalledVpnContainers);
        QCOMPARE(role(setup.model, row, "isServerFromGatewayApi").toBool(), d.isServerFromGatewayApi);
        QCOMPARE(role(setup.model, row, "isSubscriptionExpired").toBool(), d.isSubscriptionExpired);
        QCOMPARE(role(setup.model, row, "isSubscriptionExpiringSoon").toBool(), d.isSubscriptionExpiringSoon);
        // The description doesn't supply this value: the expected one comes from comparing the
        // row's id with the default id, so it is true for the admin row, the first one added.
        QCOMPARE(role(setup.model, row, "isDefault").toBool(), d.serverId == setup.servers.getDefaultServerId());
    }
    // What sets the kinds apart.
    QCOMPARE(role(setup.model, 0, "serverId").toString(), admin);
    // Rows keep the order in which the servers were added: admin 0, shared 1, native 2, gateway 3.
    // Only the admin row is expected to be writable and to show a login; the shared row gives an
    // empty login, not a missing role.
    QVERIFY(role(setup.model, 0, "hasWriteAccess").toBool());
    QCOMPARE(role(setup.model, 0, "credentialsLogin").toString(), QStringLiteral("root"));
    QVERIFY(role(setup.model, 0, "serverDescription").toString().endsWith(QStringLiteral("203.0.113.5")));
    QCOMPARE(role(setup.model, 1, "serverId").toString(), user);
    QVERIFY(!role(setup.model, 1, "hasWriteAccess").toBool());
    QCOMPARE(role(setup.model, 1, "credentialsLogin").toString(), QString());
    QCOMPARE(role(setup.model, 2, "serverId").toString(), native);
    QVERIFY(!role(setup.model, 2, "hasWriteAccess").toBool());
    QCOMPARE(role(setup.model, 3, "serverId").toString(), gateway);
    QVERIFY(role(setup.model, 3, "isServerFromGatewayApi").toBool());
    QVERIFY(!role(setup.model, 3, "serverDescription").toString().contains(QStringLiteral("gw.example.net")));
    // Both questions are about the list as a whole, so one admin server and one gateway server
    // among the four are enough to make them true.
    QVERIFY(setup.ui.hasServerWithWriteAccess());
    QVERIFY(setup.ui.hasServersFromGatewayApi());
    // The UI controller gives the container as a plain int, hence the cast. An id it doesn't know
    // gives -1, as unknownIds() shows.
    QCOMPARE(setup.ui.serverDefaultContainer(admin), int(C::WireGuard));
    QVERIFY(setup.ui.isServerHasWriteAccess(admin));
    QVERIFY(!setup.ui.isServerHasWriteAccess(user));
    QVERIFY(setup.ui.isServerFromApi(gateway));
}

// Pins the numbers of the roles as well as their names. They run without a gap from 257, one above
// Qt::UserRole, so "name" is 257 and the twelfth, "isSubscriptionExpiringSoon", is 257 + 11 = 268.
// A role inserted in the middle shifts those after it and fails here.
void TestServersUiController::roleTable()
{
    ServersModel model;
    const QHash<int, QByteArray> names = model.roleNames();
    const QList<QByteArray> expected{"name",
                                     "serverDescription",
                                     "hostName",
                                     "serverId",
                                     "credentialsLogin",
                                     "isDefault",
                                     "hasWriteAccess",
                                     "defaultContainer",
                                     "hasInstalledContainers",
                                     "isServerFromGatewayApi",
                                     "isSubscriptionExpired",
                                     "isSubscriptionExpiringSoon"};
    // The loop below only looks for expected names, so an extra role in the model would slip
    // through without this comparison of sizes.
    QCOMPARE(names.size(), expected.size());
    for (int i = 0; i < expected.size(); ++i)
        QCOMPARE(names.value(257 + i), expected.at(i));
    tessaro::ServerDescription one;
    one.serverId = QStringLiteral("a");
    model.updateModel({one}, QStringLiteral("a"));
    // The edges of what data() accepts: 256 lies just below the first role and 269 just above the
    // last, row 1 is past the only row, and the last index is invalid. Each must give an invalid
    // QVariant.
    QVERIFY(!model.data(model.index(0), 256).isValid());
    QVERIFY(!model.data(model.index(0), 269).isValid());
    QVERIFY(!model.data(model.index(1), 257).isValid());
    QVERIFY(!model.data(QModelIndex(), 257).isValid());
}

// A new default server must reach views as two small row changes and not as a reset, which would
// make a view drop and rebuild its rows.
void TestServersUiController::defaultRowChange()
{
    Setup setup;
    const QString first = setup.add(adminServer(QStringLiteral("One")));
    const QString second = setup.add(userServer(QStringLiteral("Two")));
    const QString third = setup.add(nativeServer(QStringLiteral("Three")));
    // Nothing has chosen a default so far: the first server added to an empty repository becomes
    // it.
    QCOMPARE(setup.ui.getDefaultServerId(), first);
    QAbstractItemModelTester tester(&setup.model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    // The spies are made after the servers are added, since each add refills the model and would
    // be counted too.
    QSignalSpy changed(&setup.model, &QAbstractItemModel::dataChanged);
    QSignalSpy reset(&setup.model, &QAbstractItemModel::modelReset);
    QSignalSpy defaultChanged(&setup.ui, &ServersUiController::defaultServerIdChanged);

    // Setting the id that is already the default must stay silent.
    setup.model.setDefaultServerId(first);
    QCOMPARE(changed.size(), 0);

    // The default moves from row 0 to row 2. Row 0 loses its mark and row 2 gains it, which makes
    // two signals of one row each, while row 1 is not mentioned.
    setup.ui.setDefaultServer(third);
    QCOMPARE(changed.size(), 2);
    QCOMPARE(reset.size(), 0);
    for (const QList<QVariant> &signal : std::as_const(changed)) {
        // The signal names IsDefaultRole alone, so a view needs to refresh only that role of the
        // row and can leave the others as they are.
        QCOMPARE(signal.at(2).value<QList<int>>(), QList<int>{ServersModel::IsDefaultRole});
    }
    // The order is part of the check: the row that loses the mark is reported before the row that
    // gains it.
    QCOMPARE(changed.at(0).at(0).toModelIndex().row(), 0);
    QCOMPARE(changed.at(1).at(0).toModelIndex().row(), 2);
    QVERIFY(role(setup.model, 2, "isDefault").toBool());
    QVERIFY(!role(setup.model, 0, "isDefault").toBool());
    QCOMPARE(defaultChanged.size(), 1);
    QCOMPARE(defaultChanged.at(0).at(0).toString(), third);
    QCOMPARE(setup.ui.getDefaultServerName(), setup.ui.serverName(third));

    // From an id not in the list only the new row changes.
    changed.clear();
    // No row has the id "gone", so row 2 loses the mark and none gains it: one signal. This goes
    // to the model directly and leaves the repository's default on the third server, so from here
    // on the two disagree on purpose.
    setup.model.setDefaultServerId(QStringLiteral("gone"));
    QCOMPARE(changed.size(), 1);
    changed.clear();
    setup.model.setDefaultServerId(second);
    QCOMPARE(changed.size(), 1);
    QCOMPARE(changed.at(0).at(0).toModelIndex().row(), 1);
}

void TestServersUiController::splitTunnelingTest_data()
{
    QTest::addColumn<QStringList>("allowedIps");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("split");
    QTest::newRow("10.0.0.0/8") << QStringList{"10.0.0.0/8"} << QString() << true;
    QTest::newRow("two private nets") << QStringList{"10.0.0.0/8", "192.168.0.0/16"} << QString() << true;
    QTest::newRow("0.0.0.0/0 in the list") << QStringList{"0.0.0.0/0", "::/0"}
                                           << QStringLiteral("AllowedIPs = 0.0.0.0/0, ::/0") << false;
    QTest::newRow("list wins over text") << QStringList{"0.0.0.0/0"} << QStringLiteral("AllowedIPs = 10.0.0.0/8")
                                         << false;
    QTest::newRow("text, all traffic") << QStringList{} << QStringLiteral("[Peer]\nAllowedIPs = 0.0.0.0/0, ::/0\n")
                                       << false;
    QTest::newRow("text, part") << QStringList{} << QStringLiteral("[Peer]\nAllowedIPs = 10.0.0.0/8\n") << true;
    // A text that names no AllowedIPs, like an empty one, gives no evidence of a split and counts
    // as false.
    QTest::newRow("text without AllowedIPs") << QStringList{} << QStringLiteral("[Peer]\nEndpoint = a:1\n") << false;
    QTest::newRow("nothing") << QStringList{} << QString() << false;
}

// hasSplitTunneling() is static and works on its arguments alone, so no Setup is needed.
void TestServersUiController::splitTunnelingTest()
{
    QFETCH(QStringList, allowedIps);
    QFETCH(QString, text);
    QFETCH(bool, split);
    QCOMPARE(ServersUiController::hasSplitTunneling(allowedIps, text), split);
}

// These rows take the whole way from a stored server to the answer, including the parsing of
// last_config, where splitTunnelingTest() hands over values that are already parsed.
void TestServersUiController::defaultServerSplitTunneling_data()
{
    QTest::addColumn<QJsonObject>("container");
    QTest::addColumn<QString>("defaultContainer");
    QTest::addColumn<bool>("split");
    QTest::newRow("WireGuard 10.0.0.0/8")
        << wireguardWithClient({"10.0.0.0/8"}, QStringLiteral("[Peer]\nAllowedIPs = 10.0.0.0/8\n"))
        << "tessaro-wireguard" << true;
    QTest::newRow("WireGuard 0.0.0.0/0")
        << wireguardWithClient({"0.0.0.0/0"}, QStringLiteral("[Peer]\nAllowedIPs = 0.0.0.0/0, ::/0\n"))
        << "tessaro-wireguard" << false;
    // wireguard() is used without a last_config here, so there is no client part to judge and the
    // answer is false.
    QTest::newRow("WireGuard without client part") << wireguard() << "tessaro-wireguard" << false;
    QTest::newRow("OpenVPN without redirect-gateway")
        << openVpnWithClient(QStringLiteral("client\nremote 203.0.113.5 1194\nroute 10.0.0.0 255.0.0.0\n"))
        << "tessaro-openvpn" << true;
    QTest::newRow("OpenVPN with redirect-gateway")
        << openVpnWithClient(QStringLiteral("client\nremote 203.0.113.5 1194\nredirect-gateway def1\n"))
        << "tessaro-openvpn" << false;
    // An empty profile has no redirect-gateway either, yet it must not count as split. The absence
    // of the option means something only in a profile with text.
    QTest::newRow("OpenVPN empty profile") << openVpnWithClient(QString()) << "tessaro-openvpn" << false;
    QTest::newRow("service container") << dnsContainer() << "tessaro-dns" << false;
}

void TestServersUiController::defaultServerSplitTunneling()
{
    QFETCH(QJsonObject, container);
    QFETCH(QString, defaultContainer);
    QFETCH(bool, split);
    Setup setup;
    // The only server in the store is also its default, so the question about the default server
    // is answered from this row's container.
    setup.add(withContainers(userServer(QStringLiteral("Split")), {container}, defaultContainer));
    QCOMPARE(setup.ui.isDefaultServerDefaultContainerHasSplitTunneling(), split);
}

// Follows the choice of the processed server and then of the processed container, and checks that
// both reach the containers model.
void TestServersUiController::processedServer()
{
    Setup setup;
    const QString admin = setup.add(withContainers(adminServer(QStringLiteral("Admin")),
                                                   {wireguard(), dnsContainer()}, "tessaro-wireguard"));
    const QString user = setup.add(userServer(QStringLiteral("Shared")));
    QSignalSpy processed(&setup.ui, &ServersUiController::processedServerIdChanged);
    QSignalSpy reset(&setup.containers, &QAbstractItemModel::modelReset);

    // An id that isn't in the list is refused without a signal, and the processed id stays empty.
    setup.ui.setProcessedServerId(QStringLiteral("not-there"));
    QCOMPARE(processed.size(), 0);
    QCOMPARE(setup.ui.getProcessedServerId(), QString());

    // One change gives one signal carrying the new id, and one reset of the containers model,
    // which now shows this server's containers.
    setup.ui.setProcessedServerId(admin);
    QCOMPARE(processed.size(), 1);
    QCOMPARE(processed.at(0).at(0).toString(), admin);
    QCOMPARE(reset.size(), 1);
    // A row number in the containers model is the container's enum value, so index(C::Dns) finds
    // DNS directly, wherever it stands in the server's own array.
    QVERIFY(setup.containers.data(setup.containers.index(C::Dns), ContainersModel::IsInstalledRole).toBool());
    QVERIFY(setup.ui.isDefaultServerCurrentlyProcessed());
    QVERIFY(setup.ui.isProcessedServerHasWriteAccess());
    // Choosing the same server again emits nothing, so the count stays at 1.
    setup.ui.setProcessedServerId(admin);
    QCOMPARE(processed.size(), 1);

    // The shared server is neither the default nor writable, so both answers that were true for
    // the admin server turn false.
    setup.ui.setProcessedServerId(user);
    QVERIFY(!setup.ui.isDefaultServerCurrentlyProcessed());
    QVERIFY(!setup.ui.isProcessedServerHasWriteAccess());

    QSignalSpy index(&setup.ui, &ServersUiController::processedContainerIndexChanged);
    // Set twice on purpose: the second call changes nothing and must not signal, which is why one
    // signal is expected below.
    setup.ui.setProcessedContainerIndex(C::WireGuard);
    setup.ui.setProcessedContainerIndex(C::WireGuard);
    QCOMPARE(index.size(), 1);
    QCOMPARE(setup.ui.getProcessedContainerIndex(), int(C::WireGuard));
    // The choice is handed on to the containers model, which marks the row and answers with the
    // container's human name.
    QVERIFY(setup.containers.data(setup.containers.index(C::WireGuard), ContainersModel::IsCurrentlyProcessedRole)
                .toBool());
    QCOMPARE(setup.containers.getProcessedContainerName(),
             tessaro::ContainerProps::containerHumanNames().value(C::WireGuard));
}

// Once the last server is gone the processed id must be cleared too, or it would go on naming a
// server that no longer exists.
void TestServersUiController::removingLastServerClearsProcessedServer()
{
    Setup setup;
    const QString only = setup.add(adminServer(QStringLiteral("Only")));
    setup.ui.setProcessedServerId(only);
    // Made after the server was chosen, so the first signal it holds is the one from the removal.
    QSignalSpy processed(&setup.ui, &ServersUiController::processedServerIdChanged);
    setup.ui.removeServerAtIndex(0);
    QCOMPARE(setup.ui.getServersCount(), 0);
    QCOMPARE(setup.model.rowCount(), 0);
    QCOMPARE(setup.ui.getProcessedServerId(), QString());
    // The number of signals is left open; what counts is that the first one already carries the
    // empty id.
    QVERIFY(processed.size() >= 1);
    QCOMPARE(processed.at(0).at(0).toString(), QString());
    // With no default server left, the name getters answer with empty strings.
    QCOMPARE(setup.ui.getDefaultServerName(), QString());
    QCOMPARE(setup.ui.getDefaultServerDefaultContainerName(), QString());
    // Removing with no id changes nothing.
    setup.ui.removeServerAtIndex(0);
}

// The signal tells that the answer to hasServersFromGatewayApi() has changed, not that the number
// of gateway servers has. The first gateway server turns false into true and signals; the second
// leaves it true, and the count stays at 1.
void TestServersUiController::gatewayServersSignal()
{
    Setup setup;
    setup.add(adminServer(QStringLiteral("Own")));
    QSignalSpy gateway(&setup.ui, &ServersUiController::hasServersFromGatewayApiChanged);
    setup.add(gatewayServer(QStringLiteral("tessaro-free"), QStringLiteral("Free"), QStringLiteral("Free service")));
    QCOMPARE(gateway.size(), 1);
    QVERIFY(setup.ui.hasServersFromGatewayApi());
    setup.add(gatewayServer(QStringLiteral("tessaro-premium"), QStringLiteral("Paid"), QStringLiteral("Paid")));
    QCOMPARE(gateway.size(), 1);

    // A gateway server with countries to choose asks for the country list
    // when it becomes the processed server.
    const QJsonArray countries{QJsonObject{{"server_country_code", "DE"}, {"server_country_name", "Germany"}},
                               QJsonObject{{"server_country_code", "NL"}, {"server_country_name", "Netherlands"}}};
    // The server's own country code is stored in lower case, "de", while the list of countries has
    // "DE". The flag path expected further down needs the upper-case form.
    const QString withCountries = setup.add(gatewayServer(
        QStringLiteral("tessaro-premium"), QStringLiteral("Countries"), QStringLiteral("Paid"),
        {{"server_country_code", "de"}, {"available_countries", countries}}));
    QSignalSpy countryModel(&setup.ui, &ServersUiController::updateApiCountryModel);
    setup.ui.setProcessedServerId(withCountries);
    QCOMPARE(countryModel.size(), 1);
    QVERIFY(setup.ui.isServerCountrySelectionAvailable(withCountries));
    QVERIFY(setup.ui.processedServerIsPremium());
    // The image path belongs to the default server, so this server has to become the default
    // first. Its code "de" must then appear as DE.svg.
    setup.ui.setDefaultServer(withCountries);
    QCOMPARE(setup.ui.getDefaultServerImagePathCollapsed(),
             QStringLiteral("qrc:/countriesFlags/images/flagKit/DE.svg"));
    QVERIFY(setup.ui.isDefaultServerFromApi());
}

// The containers are stored as MTProxy, WireGuard, SFTP, DNS, but the names are expected as DNS,
// SFTP, MTProxy. The result thus has an order of its own, and the VPN container is left out
// because it is not a service.
void TestServersUiController::installedServicesNames()
{
    Setup setup;
    setup.add(withContainers(adminServer(QStringLiteral("Services")),
                             {container("tessaro-mtproxy", "mtproxy"), wireguard(), container("tessaro-sftp", "sftp"),
                              dnsContainer()},
                             "tessaro-wireguard"));
    QCOMPARE(setup.ui.getAllInstalledServicesName(0), (QStringList{"DNS", "SFTP", "MTProxy"}));
    // Index 1 is one past the only server and -1 stands for no row; both give an empty list.
    QCOMPARE(setup.ui.getAllInstalledServicesName(1), QStringList());
    QCOMPARE(setup.ui.getAllInstalledServicesName(-1), QStringList());
}

// A legacy server can be stored but not renamed. The attempt gives two signals, an error that says
// why and a finished message that says what to do, while a rename of an ordinary server afterwards
// goes through.
void TestServersUiController::legacyRenameFails()
{
    Setup setup;
    const QString legacy = setup.add(legacyServer(QStringLiteral("Old")));
    // If adding had failed, the rename would fail for a different reason and the test would prove
    // nothing.
    QVERIFY(!legacy.isEmpty());
    QSignalSpy errors(&setup.ui, &ServersUiController::errorOccurred);
    QSignalSpy finished(&setup.ui, &ServersUiController::finished);
    setup.ui.editServerName(legacy, QStringLiteral("New"));
    QCOMPARE(errors.size(), 1);
    QCOMPARE(errors.at(0).at(0).toString(),
             QStringLiteral("Legacy API v1 configs are no longer supported. Remove this server to continue."));
    QCOMPARE(finished.size(), 1);
    QCOMPARE(finished.at(0).at(0).toString(), QStringLiteral("Use the remove action to delete this legacy config."));

    const QString own = setup.add(adminServer(QStringLiteral("Own")));
    setup.ui.editServerName(own, QStringLiteral("Renamed"));
    QCOMPARE(setup.ui.serverName(own), QStringLiteral("Renamed"));
    // Still the one error from the legacy server, so the ordinary rename has added none.
    QCOMPARE(errors.size(), 1);
}

// Lookups that find nothing answer with a fixed value of their return type: -1 for a number, an
// empty string for text, false for a flag. One server is present, so the searches run over a list
// that isn't empty.
void TestServersUiController::unknownIds()
{
    Setup setup;
    setup.add(adminServer(QStringLiteral("Own")));
    const QString unknown = QStringLiteral("no-such-id");
    QCOMPARE(setup.ui.serverDefaultContainer(unknown), -1);
    QCOMPARE(setup.ui.getServerIndexById(unknown), -1);
    QCOMPARE(setup.ui.getServerIndexById(QString()), -1);
    // The lookup by row number follows the same rule: row 5 is far past the only row and gives an
    // empty id.
    QCOMPARE(setup.ui.getServerId(5), QString());
    QCOMPARE(setup.ui.serverName(unknown), QString());
    QVERIFY(!setup.ui.isServerFromApi(unknown));
    QCOMPARE(setup.ui.serverAdEndpoint(unknown), QString());
}

// Supplies main() with an application object. The moc file is included below because the class
// with Q_OBJECT is declared in this source file and not in a header.
QTEST_MAIN(TestServersUiController)
#include "tst_serversuicontroller.moc"
