// The VPN configuration object from server records kept in a real settings
// store (credential store in memory): DNS fallbacks, the client object and
// its MTU, the gateway flag, service containers; then the keys the
// connection adds from the kill-switch and split-tunnelling settings.

#include "core/configs/apiutils.h"
#include "core/settings/secureappsettingsrepository.h"
#include "core/settings/secureserversrepository.h"
#include "tests/core/servers/serverfixtures.h"
#include "vpn/vpnconfiguration.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QTest>

using namespace tessaro::ContainerEnumNS;
using namespace tessaro::route_mode_ns;
using namespace tessaro::apps_route_mode_ns;
using tessaro::ContainerConfig;
using tessaro::DockerContainer;
using tessaro::ErrorCode;
using tessaro::LocalConnectionSettings;
using tessaro::Proto;
using tessaro::vpn::VpnConfigurationBuilder;
namespace ec = tessaro::error_code_ns;

namespace {

// Gives an object one fixed text form: QJsonObject keeps its keys sorted, so equal objects give
// equal strings. The fixtures store client configs in this form, and connectionKeys() compares
// through it.
QString compact(const QJsonObject &object)
{
    return QString::fromUtf8(QJsonDocument(object).toJson(QJsonDocument::Compact));
}

// A container entry whose protocol section carries an issued client config.
QJsonObject containerWithClient(const QString &key, const QString &section, const QJsonObject &client,
                                QJsonObject extra = {})
{
    // The client config goes in as JSON text inside a string, not as a nested object, so readers
    // have to parse it a second time, as builtFromServerRecord() does. Because extra is taken by
    // value, the insert doesn't reach the caller's object.
    extra.insert(QStringLiteral("last_config"), compact(client));
    return fixtures::container(key, section, extra);
}

// Builds a server record that can be varied in one respect: with withCredentials false the user
// name, password and port are left out altogether, not stored empty. The rows for shared and
// imported servers rely on this.
QJsonObject ownServer(const QJsonArray &containers, const QString &defaultContainer, bool withCredentials = true)
{
    QJsonObject server{{QStringLiteral("hostName"), QStringLiteral("203.0.113.5")},
                       {QStringLiteral("description"), QStringLiteral("Own server")},
                       {QStringLiteral("containers"), containers},
                       {QStringLiteral("defaultContainer"), defaultContainer}};
    // The three keys go in together, so a record from here has a full set of SSH credentials or
    // none.
    if (withCredentials) {
        server.insert(QStringLiteral("userName"), QStringLiteral("root"));
        server.insert(QStringLiteral("password"), QStringLiteral("pass"));
        server.insert(QStringLiteral("port"), 22);
    }
    return server;
}

// Has no "mtu" key. Rows that store it as it stands therefore show the default being filled in,
// while wgWithMtu shows a stored value being kept.
const QJsonObject kWireGuardClient{{QStringLiteral("config"), QStringLiteral("[Interface]\n")},
                                   {QStringLiteral("client_ip"), QStringLiteral("10.8.1.2")},
                                   {QStringLiteral("clientId"), QStringLiteral("client-1")}};

// One settings store with both repositories on top of it, so what a test writes through app is
// seen by a builder that reads through servers and app. A builder gets raw pointers from here, so
// the Stores object has to outlive it.
struct Stores
{
    std::shared_ptr<tessaro::test::MemoryCredentialStore> keyring =
        std::make_shared<tessaro::test::MemoryCredentialStore>();
    // Declared before the repositories because they are given its raw pointer. Members are
    // destroyed in reverse order, so app and servers go first and are never left with a dangling
    // pointer.
    std::unique_ptr<SecureQSettings> settings;
    std::unique_ptr<SecureServersRepository> servers;
    std::unique_ptr<SecureAppSettingsRepository> app;

    // Callers pass a new name made from g_store, which keeps the settings of one test row out of
    // the next.
    explicit Stores(const QString &name)
    {
        // Must come first: the two lines below hand settings.get() to the repositories, and before
        // this assignment it would be null.
        settings = std::make_unique<SecureQSettings>(tessaro::test::kTestOrganization, name, nullptr, true, keyring);
        servers = std::make_unique<SecureServersRepository>(settings.get());
        app = std::make_unique<SecureAppSettingsRepository>(settings.get());
    }

    // Stores the record under the config type worked out from the record itself and returns the
    // server's id. Adding the same record twice has to give two different ids;
    // issuedConfigIsOwnOnlyOnTypedServer() depends on that.
    QString add(const QJsonObject &server)
    {
        return servers->addServer(QString(), server, ApiUtils::getConfigType(server));
    }
};

// The settings that decide the keys the connection adds.
struct TunnelSettings
{
    // The defaults describe a plain connection: kill switch on, both kinds of split tunnelling
    // off, lists empty. A row then changes just the fields it is about.
    bool killSwitch = true;
    QStringList allowedDns;
    bool sitesEnabled = false;
    RouteMode routeMode = VpnAllSites;
    // Maps the text the user entered to the address found for it. The value is empty for a name
    // without an address and for an entry that is an address or subnet itself. QVariantMap sorts
    // by key, which fixes the order of the resulting sites.
    QVariantMap sites;
    bool appsEnabled = false;
    AppsRouteMode appsMode = VpnAllApps;
    QList<tessaro::InstalledAppInfo> apps;

    // Writes all the fields, defaults included, so the outcome of a row doesn't hang on what the
    // repository returns for a value that was never set.
    void applyTo(SecureAppSettingsRepository &app) const
    {
        app.setKillSwitchEnabled(killSwitch);
        app.setAllowedDnsServers(allowedDns);
        app.setSitesSplitTunnelingEnabled(sitesEnabled);
        app.setRouteMode(routeMode);
        // Sites are stored per route mode. Using the mode that was just made current means the
        // list is the one that belongs to the active mode; the application list below works the
        // same way.
        app.setVpnSites(routeMode, sites);
        app.setAppsSplitTunnelingEnabled(appsEnabled);
        app.setAppsRouteMode(appsMode);
        app.setVpnApps(appsMode, apps);
    }
};

// Shared by all the tests in this process and raised before use, so the first store is "config1",
// the next "config2", and no two tests or rows get the same name.
int g_store = 0;

} // namespace

// Lets TunnelSettings travel through a QTest column and QFETCH, which hold values as QVariant. The
// macro has to stand at global scope, after the complete type, hence its place outside the unnamed
// namespace.
Q_DECLARE_METATYPE(TunnelSettings)

class TestVpnConfiguration : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test pairs slots by name: the one ending in _data fills the table, then the plain one
    // runs once per row. Renaming one of a pair without the other would break the link.
    void builtFromServerRecord_data();
    void builtFromServerRecord();
    void issuedConfigIsOwnOnlyOnTypedServer();
    void refusedServers();
    void localSettingsAdapterIsApplied();
    void connectionKeys_data();
    void connectionKeys();
};

// Each row gives a stored server, the resolver setting, the container that should be picked and
// the complete object that should come out. The values in a row must follow the order and types of
// the columns added here.
void TestVpnConfiguration::builtFromServerRecord_data()
{
    QTest::addColumn<QJsonObject>("server");
    QTest::addColumn<bool>("useTessaroDns");
    QTest::addColumn<DockerContainer>("container");
    // Compared as a whole, so a key too many in the result fails the row just as a missing or
    // wrong one does.
    QTest::addColumn<QJsonObject>("expected");
    // The container whose stored config this client issued itself.
    QTest::addColumn<QString>("issued");

    // A stored MTU that differs from the default: 1280 has to come out as 1280, which would fail
    // if the default were written over it.
    const QJsonObject wgWithMtu = [] {
        QJsonObject client = kWireGuardClient;
        client.insert(QStringLiteral("mtu"), QStringLiteral("1280"));
        return client;
    }();
    // What kWireGuardClient should look like after the builder has filled in the MTU. It serves as
    // an expected value, not as input. The MTU is a string here, not a number.
    const QJsonObject wgDefaultMtu = [] {
        QJsonObject client = kWireGuardClient;
        client.insert(QStringLiteral("mtu"), QStringLiteral("1376"));
        return client;
    }();
    // "ownServerConfig": only a config this client issued on a server it
    // administers is trusted with what openvpn would run.
    const auto expected = [](const QString &protocol, const QJsonObject &client, const QString &dns1,
                             const QString &dns2, const QString &host, const QString &description, int version,
                             bool ownServer = true) {
        // The key that holds the client object is made from the protocol name, so "wireguard"
        // gives "wireguard_config_data". The ownServerConfig key is expected in every non-empty
        // result, as false where it doesn't apply, not left out.
        return QJsonObject{{protocol + QStringLiteral("_config_data"), client},
                           {QStringLiteral("protocol"), protocol},
                           {QStringLiteral("dns1"), dns1},
                           {QStringLiteral("dns2"), dns2},
                           {QStringLiteral("hostName"), host},
                           {QStringLiteral("description"), description},
                           {QStringLiteral("config_version"), version},
                           {QStringLiteral("ownServerConfig"), ownServer}};
    };

    // A host name as primary DNS falls back to the setting; a missing MTU
    // becomes 1376.
    QJsonObject admin = ownServer({containerWithClient(QStringLiteral("tessaro-wireguard"), QStringLiteral("wireguard"),
                                                       kWireGuardClient)},
                                  QStringLiteral("tessaro-wireguard"));
    admin.insert(QStringLiteral("dns1"), QStringLiteral("dns.example.com"));
    admin.insert(QStringLiteral("dns2"), QStringLiteral("9.9.9.9"));
    QTest::newRow("own server, WireGuard")
        << admin << true << WireGuard
        << expected(QStringLiteral("wireguard"), wgDefaultMtu, QStringLiteral("8.8.4.4"), QStringLiteral("9.9.9.9"),
                    QStringLiteral("203.0.113.5"), QStringLiteral("Own server"), 0)
        << QStringLiteral("tessaro-wireguard");

    // With the private resolver installed and wanted, it is the primary DNS.
    const QJsonObject withResolver =
        ownServer({containerWithClient(QStringLiteral("tessaro-twg2"), QStringLiteral("twg"), wgWithMtu),
                   fixtures::dnsContainer()},
                  QStringLiteral("tessaro-twg2"));
    QTest::newRow("own server with the resolver")
        << withResolver << true << Twg2
        << expected(QStringLiteral("twg"), wgWithMtu, QStringLiteral("172.29.172.254"), QStringLiteral("8.8.8.8"),
                    QStringLiteral("203.0.113.5"), QStringLiteral("Own server"), 0)
        << QStringLiteral("tessaro-twg2");
    // The same record with the setting turned off. An installed resolver is not enough, so dns1
    // goes back to 8.8.4.4.
    QTest::newRow("own server, resolver not wanted")
        << withResolver << false << Twg2
        << expected(QStringLiteral("twg"), wgWithMtu, QStringLiteral("8.8.4.4"), QStringLiteral("8.8.8.8"),
                    QStringLiteral("203.0.113.5"), QStringLiteral("Own server"), 0)
        << QStringLiteral("tessaro-twg2");

    // Shared without credentials: the resolver never counts.
    QTest::newRow("shared server with the resolver")
        << ownServer(withResolver.value(QStringLiteral("containers")).toArray(), QStringLiteral("tessaro-twg2"), false)
        << true << Twg2
        << expected(QStringLiteral("twg"), wgWithMtu, QStringLiteral("8.8.4.4"), QStringLiteral("8.8.8.8"),
                    QStringLiteral("203.0.113.5"), QStringLiteral("Own server"), 0, false)
        << QStringLiteral("tessaro-twg2");

    // A gateway server: version 2; its own IPv4 DNS pair holds.
    QJsonObject gateway = fixtures::gatewayServer(QStringLiteral("tessaro-free"), QStringLiteral("Free"),
                                                  QStringLiteral("Free VPN"));
    // The client stored here has no MTU, and 1376 is expected under the twg protocol too, so the
    // default is not tied to the WireGuard container.
    gateway.insert(QStringLiteral("containers"),
                   QJsonArray{containerWithClient(QStringLiteral("tessaro-twg"), QStringLiteral("twg"), kWireGuardClient)});
    gateway.insert(QStringLiteral("defaultContainer"), QStringLiteral("tessaro-twg"));
    gateway.insert(QStringLiteral("dns1"), QStringLiteral("10.0.0.53"));
    gateway.insert(QStringLiteral("dns2"), QStringLiteral("10.0.0.54"));
    QTest::newRow("gateway server") << gateway << true << Twg
                                    << expected(QStringLiteral("twg"), wgDefaultMtu, QStringLiteral("10.0.0.53"),
                                                QStringLiteral("10.0.0.54"), QStringLiteral("gw.example.net"),
                                                QStringLiteral("Free VPN"), 2, false)
                                    << QString();

    // OpenVPN gets no MTU; an imported server is version 0.
    const QJsonObject ovpnClient{{QStringLiteral("config"), QStringLiteral("client\nremote 192.0.2.44 1194\n")},
                                 {QStringLiteral("clientId"), QStringLiteral("c2")},
                                 {QStringLiteral("block_outside_dns"), false}};
    // The isThirdPartyConfig flag lies next to last_config in the protocol section. The client
    // object is expected back exactly as stored, and the flag doesn't show up in the result.
    QJsonObject native = ownServer({containerWithClient(QStringLiteral("tessaro-openvpn"), QStringLiteral("openvpn"),
                                                        ovpnClient, {{QStringLiteral("isThirdPartyConfig"), true}})},
                                   QStringLiteral("tessaro-openvpn"), false);
    QTest::newRow("native OpenVPN") << native << true << OpenVpn
                                    << expected(QStringLiteral("openvpn"), ovpnClient, QStringLiteral("8.8.4.4"),
                                                QStringLiteral("8.8.8.8"), QStringLiteral("203.0.113.5"),
                                                QStringLiteral("Own server"), 0, false)
                                    << QString();

    // A key that came with the server's SSH credentials makes a server the
    // user administers, not a config this client issued: its OpenVPN config
    // is not the user's own until this client issues one there.
    const QJsonObject ovpnKeyClient{{QStringLiteral("config"), QStringLiteral("client\nscript-security 2\n")},
                                    {QStringLiteral("clientId"), QStringLiteral("c3")},
                                    {QStringLiteral("block_outside_dns"), false}};
    // Shared by the next two rows. The record and settings are the same in both and
    // ownServerConfig alone differs, so the flag can't be derived from the record or its
    // credentials.
    const QJsonObject fromKey =
        ownServer({containerWithClient(QStringLiteral("tessaro-openvpn"), QStringLiteral("openvpn"), ovpnKeyClient)},
                  QStringLiteral("tessaro-openvpn"));
    QTest::newRow("OpenVPN config from a key with credentials")
        << fromKey << true << OpenVpn
        << expected(QStringLiteral("openvpn"), ovpnKeyClient, QStringLiteral("8.8.4.4"), QStringLiteral("8.8.8.8"),
                    QStringLiteral("203.0.113.5"), QStringLiteral("Own server"), 0, false)
        << QString();
    // A non-empty last column makes the test remember the config text as issued and mark the
    // server as the user's own. That turns ownServerConfig from false to true for the same record.
    QTest::newRow("OpenVPN config issued here")
        << fromKey << true << OpenVpn
        << expected(QStringLiteral("openvpn"), ovpnKeyClient, QStringLiteral("8.8.4.4"), QStringLiteral("8.8.8.8"),
                    QStringLiteral("203.0.113.5"), QStringLiteral("Own server"), 0)
        << QStringLiteral("tessaro-openvpn");

    // No client issued yet: an empty client object (with the MTU).
    QTest::newRow("WireGuard without client")
        << ownServer({fixtures::wireguard()}, QStringLiteral("tessaro-wireguard")) << true << WireGuard
        << expected(QStringLiteral("wireguard"), QJsonObject{{QStringLiteral("mtu"), QStringLiteral("1376")}},
                    QStringLiteral("8.8.4.4"), QStringLiteral("8.8.8.8"), QStringLiteral("203.0.113.5"),
                    QStringLiteral("Own server"), 0, false)
        << QString();

    // Service containers and a gateway server without a container give an
    // empty object.
    QTest::newRow("SFTP service") << ownServer(
                                         {fixtures::container(QStringLiteral("tessaro-sftp"), QStringLiteral("sftp"))},
                                         QStringLiteral("tessaro-sftp"))
                                  << true << Sftp << QJsonObject() << QString();
    // Without a container there is nothing to build, yet this is a success: the test expects
    // NoError, the container None and an empty object, not a refusal.
    QTest::newRow("gateway server without container")
        << fixtures::gatewayServer(QStringLiteral("tessaro-premium"), QStringLiteral("Premium"), QString()) << true
        << None << QJsonObject() << QString();
}

// Puts the row into a new store in the order the app state needs: issued configs and DNS settings,
// then the server, then the mark on its id. After that it builds once and checks the error code,
// the container and the whole object.
void TestVpnConfiguration::builtFromServerRecord()
{
    QFETCH(QJsonObject, server);
    QFETCH(bool, useTessaroDns);
    QFETCH(DockerContainer, container);
    QFETCH(QJsonObject, expected);
    QFETCH(QString, issued);

    Stores stores(QStringLiteral("config%1").arg(++g_store));
    // Remembers the stored config as issued by this client. With an empty issued column every
    // entry is skipped, so nothing is remembered and the flag is expected to be false.
    for (const QJsonValue &entry : server.value(QStringLiteral("containers")).toArray()) {
        const QJsonObject container = entry.toObject();
        if (issued.isEmpty() || container.value(QStringLiteral("container")).toString() != issued)
            continue;
        // Goes through all values of the entry, so the name of the protocol section needn't be
        // known. The "container" value is a string: toObject() makes it an empty object, the text
        // to parse is then empty, and the resulting empty client is passed over below.
        for (const QJsonValue &section : container) {
            const QJsonObject client =
                QJsonDocument::fromJson(section.toObject().value(QStringLiteral("last_config")).toString().toUtf8())
                    .object();
            // What is remembered is the config text under its container key, not the whole client
            // object. For kWireGuardClient that is "[Interface]\n" under "tessaro-wireguard".
            if (!client.isEmpty())
                QVERIFY(stores.app->rememberIssuedConfig(issued, client.value(QStringLiteral("config")).toString()));
        }
    }
    stores.app->setPrimaryDns(QStringLiteral("8.8.4.4"));
    stores.app->setSecondaryDns(QStringLiteral("8.8.8.8"));
    stores.app->setUseTessaroDns(useTessaroDns);
    // The id exists only after this call, so the mark for an own server has to be set afterwards.
    const QString id = stores.add(server);
    QVERIFY(stores.servers->indexOfServer(id) >= 0);
    // Issued here: on a server whose credentials the user typed here.
    if (!issued.isEmpty())
        QVERIFY(stores.app->rememberOwnServer(id));

    const VpnConfigurationBuilder builder(stores.servers.get(), stores.app.get());
    QJsonObject configuration;
    // Dns is a value no row expects. Starting from None would let the row without a container pass
    // even if the builder never wrote to got.
    DockerContainer got = Dns;
    QCOMPARE(builder.createConnectionConfiguration(id, configuration, got), ec::NoError);
    QCOMPARE(got, container);
    QCOMPARE(configuration, expected);
}

// A config this client issued counts as the user's own only on a server whose
// credentials the user typed here: not on one that came in a key, and no
// longer after a backup brought the servers back.
void TestVpnConfiguration::issuedConfigIsOwnOnlyOnTypedServer()
{
    // The same record is added twice and the issued text is remembered once for both, so the list
    // of typed servers is the one thing that can tell them apart.
    Stores stores(QStringLiteral("config%1").arg(++g_store));
    const QString text = QStringLiteral("client\nremote 203.0.113.5 1194\n");
    const QJsonObject client{{QStringLiteral("config"), text},
                             {QStringLiteral("clientId"), QStringLiteral("c4")},
                             {QStringLiteral("block_outside_dns"), false}};
    const QJsonObject server =
        ownServer({containerWithClient(QStringLiteral("tessaro-openvpn"), QStringLiteral("openvpn"), client)},
                  QStringLiteral("tessaro-openvpn"));
    // Remembered by container and text, with no server id. This alone must not make a config the
    // user's own, which the check on fromKey shows.
    QVERIFY(stores.app->rememberIssuedConfig(QStringLiteral("tessaro-openvpn"), text));
    const QString fromKey = stores.add(server);
    const QString typed = stores.add(server);
    QVERIFY(stores.app->rememberOwnServer(typed));

    const VpnConfigurationBuilder builder(stores.servers.get(), stores.app.get());
    // True only if the build succeeds and the flag is set; an error also gives false. The
    // configuration is a new object on each call, so an earlier result can't leak into the next.
    const auto isOwn = [&](const QString &id) {
        QJsonObject configuration;
        DockerContainer got = None;
        return builder.createConnectionConfiguration(id, configuration, got) == ec::NoError &&
               configuration.value(QStringLiteral("ownServerConfig")).toBool();
    };
    QVERIFY(!isOwn(fromKey));
    QVERIFY(isOwn(typed));

    // A backup holds the servers with their ids, never the list of typed ones.
    const QByteArray backup = stores.app->backupAppConfig();
    // Searches the raw backup bytes for the key name, so the list would be noticed at any depth of
    // the backup.
    QVERIFY(!backup.contains("ownServerIds"));
    // Restores into the same store, where the typed mark still exists at this moment. The two
    // checks that follow show that restoring drops it, first in the repository and then in what
    // the builder reports for the same id.
    QVERIFY(stores.app->restoreAppConfig(backup));
    QVERIFY(!stores.app->isOwnServer(typed));
    QVERIFY(!isOwn(typed));
}

// A refusal must leave the caller's objects as they were. Both outputs start with recognisable
// values and are compared again after the call.
void TestVpnConfiguration::refusedServers()
{
    Stores stores(QStringLiteral("config%1").arg(++g_store));
    const QString legacy = stores.add(fixtures::legacyServer(QStringLiteral("Old")));
    const VpnConfigurationBuilder builder(stores.servers.get(), stores.app.get());

    // Three ways to be refused with the same error: a stored record of the legacy kind, an id that
    // isn't in the store, and an empty id.
    for (const QString &id : {legacy, QStringLiteral("no-such-server"), QString()}) {
        QJsonObject configuration{{QStringLiteral("kept"), true}};
        DockerContainer container = Dns;
        QCOMPARE(builder.createConnectionConfiguration(id, configuration, container), ec::InternalError);
        // The extra parentheses are needed: the preprocessor doesn't treat braces as grouping, so
        // the comma inside the initialiser would otherwise split the macro argument.
        QCOMPARE(configuration, (QJsonObject{{QStringLiteral("kept"), true}}));
        QCOMPARE(container, Dns);
    }

    // Null repositories have to end in an error, not a crash. The id passed below belongs to a
    // real record, so the refusal doesn't come from an unknown id.
    const VpnConfigurationBuilder withoutRepositories(nullptr, nullptr);
    QJsonObject configuration;
    DockerContainer container = None;
    QCOMPARE(withoutRepositories.createConnectionConfiguration(legacy, configuration, container), ec::InternalError);
}

// The builder accepts a callback that may rewrite a container's config before it goes into the
// result. The test records what the callback is given, then checks that what it returns is what
// comes out.
void TestVpnConfiguration::localSettingsAdapterIsApplied()
{
    Stores stores(QStringLiteral("config%1").arg(++g_store));
    stores.app->setSitesSplitTunnelingEnabled(true);
    stores.app->setRouteMode(VpnAllExceptSites);
    QJsonObject gateway = fixtures::gatewayServer(QStringLiteral("tessaro-premium"), QStringLiteral("P"), QString());
    gateway.insert(QStringLiteral("containers"),
                   QJsonArray{containerWithClient(QStringLiteral("tessaro-wireguard"), QStringLiteral("wireguard"),
                                                  kWireGuardClient)});
    gateway.insert(QStringLiteral("defaultContainer"), QStringLiteral("tessaro-wireguard"));
    const QString id = stores.add(gateway);

    QList<Proto> protocols;
    QList<LocalConnectionSettings> seen;
    // The lambda holds protocols and seen by reference, so both are declared before the builder
    // and stay alive for all its calls.
    const VpnConfigurationBuilder builder(
        stores.servers.get(), stores.app.get(),
        [&](Proto protocol, const LocalConnectionSettings &settings, ContainerConfig config) {
            protocols.append(protocol);
            seen.append(settings);
            // Replaces the stored text "[Interface]\n" with a longer one. The last check on the
            // configuration looks for this text, so it would fail if the callback's return value
            // were ignored.
            config.setNativeConfig(QStringLiteral("[Interface]\nDNS = 1.1.1.1\n"));
            return config;
        });
    QJsonObject configuration;
    DockerContainer container = None;
    QCOMPARE(builder.createConnectionConfiguration(id, configuration, container), ec::NoError);

    // Comparing the whole list also proves that there was exactly one call. The name is qualified
    // because plain WireGuard in this file means the container, not the protocol.
    QCOMPARE(protocols, QList<Proto>{tessaro::ProtocolEnumNS::WireGuard});
    LocalConnectionSettings expected;
    // This test sets no DNS through the settings, and the adapter is expected to get a complete
    // pair all the same, already resolved before the call.
    expected.primaryDns = QStringLiteral("1.1.1.1");
    expected.secondaryDns = QStringLiteral("1.0.0.1");
    expected.isGatewayServer = true;
    expected.sitesSplitTunnelingEnabled = true;
    expected.routeMode = VpnAllExceptSites;
    // Guards the next line: QCOMPARE leaves the test when it fails, so first() is not called on an
    // empty list.
    QCOMPARE(seen.size(), 1);
    QVERIFY(seen.first() == expected);
    QCOMPARE(configuration.value(QStringLiteral("wireguard_config_data")).toObject().value(QStringLiteral("config")),
             QJsonValue(QStringLiteral("[Interface]\nDNS = 1.1.1.1\n")));

    // Service containers and None never reach the adapter.
    protocols.clear();
    for (DockerContainer service : {None, Sftp, Dns, TorWebSite, Socks5Proxy, MtProxy, Telemt}) {
        // Calls the protocol step directly with empty arguments, so no stored server is needed for
        // each service. The result has to be empty as well, not merely left unadapted.
        QVERIFY(builder.createProtocolConfig({}, false, QString(), QString(), 0, ContainerConfig(), service).isEmpty());
    }
    QVERIFY(protocols.isEmpty());
}

// Rows for the keys added after the configuration is built. A row lists just the keys it is about,
// and keys it leaves out aren't compared with it.
void TestVpnConfiguration::connectionKeys_data()
{
    QTest::addColumn<QJsonObject>("input");
    QTest::addColumn<TunnelSettings>("settings");
    QTest::addColumn<QJsonObject>("expected"); // the keys to compare

    // The DNS pair differs from the one in openvpn below. It matters in the "only sites" row,
    // where these two addresses are expected at the end of the site list.
    const auto wireguard = [](const QJsonObject &client) {
        return QJsonObject{{QStringLiteral("protocol"), QStringLiteral("wireguard")},
                           {QStringLiteral("wireguard_config_data"), client},
                           {QStringLiteral("dns1"), QStringLiteral("1.1.1.1")},
                           {QStringLiteral("dns2"), QStringLiteral("1.0.0.1")}};
    };
    const QJsonObject openvpn{{QStringLiteral("protocol"), QStringLiteral("openvpn")},
                              {QStringLiteral("openvpn_config_data"), QJsonObject()},
                              {QStringLiteral("dns1"), QStringLiteral("9.9.9.9")},
                              {QStringLiteral("dns2"), QStringLiteral("149.112.112.112")}};
    const auto strings = [](const QStringList &list) { return QJsonArray::fromStringList(list); };

    TunnelSettings defaults;
    // Even with everything off the keys are present, with 0 and empty arrays. Note the types: the
    // kill switch is the string "true", while the split tunnel types are numbers.
    QTest::newRow("defaults") << openvpn << defaults
                              << QJsonObject{{QStringLiteral("killSwitchOption"), QStringLiteral("true")},
                                             {QStringLiteral("allowedDnsServers"), QJsonArray()},
                                             {QStringLiteral("splitTunnelType"), 0},
                                             {QStringLiteral("splitTunnelSites"), QJsonArray()},
                                             {QStringLiteral("appSplitTunnelType"), 0},
                                             {QStringLiteral("splitTunnelApps"), QJsonArray()}};

    TunnelSettings killSwitchOff;
    killSwitchOff.killSwitch = false;
    killSwitchOff.allowedDns = {QStringLiteral("10.0.0.53"), QStringLiteral("10.0.0.54")};
    QTest::newRow("kill switch off, allowed DNS")
        << openvpn << killSwitchOff
        << QJsonObject{{QStringLiteral("killSwitchOption"), QStringLiteral("false")},
                       {QStringLiteral("allowedDnsServers"), strings(killSwitchOff.allowedDns)}};

    QTest::newRow("allowed IPs as text")
        << wireguard({{QStringLiteral("allowed_ips"), QStringLiteral("0.0.0.0/0, ::/0")}}) << defaults
        << QJsonObject{{QStringLiteral("wireguard_config_data"),
                        QJsonObject{{QStringLiteral("allowed_ips"),
                                     strings({QStringLiteral("0.0.0.0/0"), QStringLiteral("::/0")})}}}};

    // From the config text: the AllowedIPs and PersistentKeepalive lines.
    // Two private networks are no full tunnel: the mode stays, no sites.
    TunnelSettings forward;
    // Four entries for four cases: a name with an address, a subnet that stands for itself, a name
    // without an address, which is dropped, and an address equal to that of the first entry, which
    // may appear only once.
    forward.sitesEnabled = true;
    forward.routeMode = VpnOnlyForwardSites;
    forward.sites = {{QStringLiteral("site.example.com"), QStringLiteral("198.51.100.7")},
                     {QStringLiteral("203.0.113.0/24"), QString()},
                     {QStringLiteral("unresolved.example.com"), QString()},
                     {QStringLiteral("198.51.100.7"), QString()}};
    const QString configText = QStringLiteral("[Interface]\nAddress = 10.8.1.2/32\n[Peer]\n"
                                              "AllowedIPs = 10.0.0.0/8, 192.168.0.0/16\nPersistentKeepalive = 25\n");
    // The values read from the text are added beside it and the text itself stays. The keepalive
    // is kept as the string "25". The type is still 1 although no sites are passed on.
    QTest::newRow("allowed IPs from config text")
        << wireguard({{QStringLiteral("config"), configText}}) << forward
        << QJsonObject{{QStringLiteral("wireguard_config_data"),
                        QJsonObject{{QStringLiteral("config"), configText},
                                    {QStringLiteral("allowed_ips"),
                                     strings({QStringLiteral("10.0.0.0/8"), QStringLiteral("192.168.0.0/16")})},
                                    {QStringLiteral("persistent_keep_alive"), QStringLiteral("25")}}},
                       {QStringLiteral("splitTunnelType"), 1},
                       {QStringLiteral("splitTunnelSites"), QJsonArray()}};

    // One line has no equals sign and the other has no blanks around it, and neither is taken.
    // Without allowed_ips a WireGuard client doesn't count as a full tunnel, so the sites stay out
    // here too.
    const QString noEquals = QStringLiteral("[Peer]\nAllowedIPs\nPersistentKeepalive=25\n");
    QTest::newRow("lines without \" = \" add nothing")
        << wireguard({{QStringLiteral("config"), noEquals}}) << forward
        << QJsonObject{{QStringLiteral("wireguard_config_data"), QJsonObject{{QStringLiteral("config"), noEquals}}},
                       {QStringLiteral("splitTunnelType"), 1},
                       {QStringLiteral("splitTunnelSites"), QJsonArray()}};

    // A full tunnel in "only sites": the addresses in the order of the
    // entered texts (digits before names), each once, then the DNS pair.
    QTest::newRow("only sites, full tunnel")
        << wireguard({{QStringLiteral("allowed_ips"), QStringLiteral("0.0.0.0/0, ::/0")}}) << forward
        << QJsonObject{{QStringLiteral("splitTunnelType"), 1},
                       {QStringLiteral("splitTunnelSites"),
                        strings({QStringLiteral("198.51.100.7"), QStringLiteral("203.0.113.0/24"),
                                 QStringLiteral("1.1.1.1"), QStringLiteral("1.0.0.1")})}};

    // Differs from forward in the mode alone. The type becomes 2 and the DNS pair isn't added,
    // since here the listed addresses are the ones kept out of the tunnel.
    TunnelSettings except = forward;
    except.routeMode = VpnAllExceptSites;
    QTest::newRow("all except sites, other protocols count as full tunnel")
        << openvpn << except
        << QJsonObject{{QStringLiteral("splitTunnelType"), 2},
                       {QStringLiteral("splitTunnelSites"),
                        strings({QStringLiteral("198.51.100.7"), QStringLiteral("203.0.113.0/24")})}};

    // No entry yields an address, so the type falls back to 0, and the DNS pair isn't added on its
    // own. Keeping type 1 would mean a tunnel for just the listed sites with none listed.
    TunnelSettings unresolved = forward;
    unresolved.sites = {{QStringLiteral("a.example.com"), QString()}, {QStringLiteral("b.example.com"), QString()}};
    QTest::newRow("only names never resolved") << openvpn << unresolved
                                               << QJsonObject{{QStringLiteral("splitTunnelType"), 0},
                                                              {QStringLiteral("splitTunnelSites"), QJsonArray()}};

    // The mode and the list are still stored; the switch alone decides, and the type has to be 0
    // with no sites.
    TunnelSettings sitesOff = forward;
    sitesOff.sitesEnabled = false;
    QTest::newRow("site split tunnelling off") << openvpn << sitesOff
                                               << QJsonObject{{QStringLiteral("splitTunnelType"), 0},
                                                              {QStringLiteral("splitTunnelSites"), QJsonArray()}};

    // Turned on with a mode but without applications, this has to come out as type 0, the same as
    // turned off.
    TunnelSettings appsEmpty;
    appsEmpty.appsEnabled = true;
    appsEmpty.appsMode = VpnAllExceptApps;
    QTest::newRow("application list empty") << openvpn << appsEmpty
                                            << QJsonObject{{QStringLiteral("appSplitTunnelType"), 0},
                                                           {QStringLiteral("splitTunnelApps"), QJsonArray()}};

    TunnelSettings apps = appsEmpty;
    // The first entry fills the last field and the second fills the middle one. In both cases the
    // filled one is what ends up in the list; the first field, the name, is not used.
    apps.apps = {{QStringLiteral("Browser"), QString(), QStringLiteral("/usr/bin/browser")},
                 {QStringLiteral("Store"), QStringLiteral("org.example.store"), QString()}};
    QTest::newRow("applications") << openvpn << apps
                                  << QJsonObject{{QStringLiteral("appSplitTunnelType"), 2},
                                                 {QStringLiteral("splitTunnelApps"),
                                                  strings({QStringLiteral("/usr/bin/browser"),
                                                           QStringLiteral("org.example.store")})}};

    // Keeps the mode and both applications from the row before, so the empty result comes from the
    // switch and not from a missing list.
    TunnelSettings appsOff = apps;
    appsOff.appsEnabled = false;
    QTest::newRow("application split tunnelling off")
        << openvpn << appsOff
        << QJsonObject{{QStringLiteral("appSplitTunnelType"), 0}, {QStringLiteral("splitTunnelApps"), QJsonArray()}};
}

void TestVpnConfiguration::connectionKeys()
{
    QFETCH(QJsonObject, input);
    QFETCH(TunnelSettings, settings);
    QFETCH(QJsonObject, expected);

    Stores stores(QStringLiteral("config%1").arg(++g_store));
    // Must run before the two append calls, since they read these values from the repository.
    settings.applyTo(*stores.app);

    // A copy, so that input stays as it was for the comparison at the end.
    QJsonObject configuration = input;
    // Keys of an earlier attempt are replaced.
    configuration.insert(QStringLiteral("splitTunnelSites"), QJsonArray{QStringLiteral("stale")});
    tessaro::vpn::appendKillSwitchConfig(configuration, *stores.app);
    tessaro::vpn::appendSplitTunnelingConfig(configuration, *stores.app);

    // Both sides are turned into small objects with the same key, so a failure prints the key
    // along with the value, and "true" and true stay different. A key missing from the
    // configuration gives an empty object and fails.
    for (auto it = expected.constBegin(); it != expected.constEnd(); ++it)
        QCOMPARE(compact({{it.key(), configuration.value(it.key())}}), compact({{it.key(), it.value()}}));
    // The rest of the object is left alone.
    for (const QString &key : {QStringLiteral("protocol"), QStringLiteral("dns1"), QStringLiteral("dns2")})
        QCOMPARE(configuration.value(key), input.value(key));
    // Checked for every row, including those that don't list the key, because a JSON boolean here
    // would be read differently from the text.
    QCOMPARE(configuration.value(QStringLiteral("killSwitchOption")).type(), QJsonValue::String);
}

// Runs with a core application object and no GUI, so the test needs no display.
QTEST_GUILESS_MAIN(TestVpnConfiguration)
#include "tst_vpnconfiguration.moc"
