// The servers controller over a real servers repository and the rows of the
// servers list: descriptions of every server kind, subscription flags, name
// fallbacks, renaming per kind and the operations that read or write a
// server's containers and credentials.

#include "serverfixtures.h"

#include "core/configs/apiutils.h"
#include "core/controllers/serverdescription.h"
#include "core/controllers/serverscontroller.h"
#include "core/settings/secureappsettingsrepository.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QSignalSpy>
#include <QTest>

using namespace fixtures;
using tessaro::ContainerProps;
using tessaro::DockerContainer;
using tessaro::ServerConfigType;
using tessaro::ServerDescription;
namespace C = tessaro::ContainerEnumNS;

namespace tessaro {

// Shown when two descriptions differ.
char *toString(const ServerDescription &d)
{
    // An arg() call fills the lowest-numbered placeholders still left, so the calls must follow
    // the order of the numbers in the text. The calls with several strings fill theirs in one
    // pass: six for %1 to %6, two for %8 and %9, three for %22 to %24. A new field needs its
    // number and its argument at the same place in the sequence. The secret is printed as *** or
    // as nothing, which keeps it out of the test log.
    const QString text =
        QStringLiteral("{id=%1 name=%2 base=%3 collapsed=%4 expanded=%5 host=%6 version=%7 user=%8 secret=%9 port=%10 "
                       "write=%11 privateDns=%12 default=%13 vpn=%14 legacy=%15 v2=%16 gateway=%17 premium=%18 "
                       "countries=%19 country=%20 ad=%21/%22/%23/%24 renewal=%25 expired=%26 soon=%27}")
            .arg(d.serverId, d.serverName, d.baseDescription, d.collapsedDescription, d.expandedDescription, d.hostName)
            .arg(d.configVersion)
            .arg(d.serverCredentials.userName,
                 d.serverCredentials.secretData.isEmpty() ? QString() : QStringLiteral("***"))
            .arg(d.serverCredentials.port)
            .arg(d.hasWriteAccess)
            .arg(d.primaryDnsIsTessaroDns)
            .arg(int(d.defaultContainer))
            .arg(d.hasInstalledVpnContainers)
            .arg(d.isLegacyApiServer)
            .arg(d.isApiV2Server)
            .arg(d.isServerFromGatewayApi)
            .arg(d.isPremium)
            .arg(d.availableCountries.size())
            .arg(d.serverCountryCode)
            .arg(d.isAdVisible)
            .arg(d.adHeader, d.adDescription, d.adEndpoint)
            .arg(d.isRenewalAvailable)
            .arg(d.isSubscriptionExpired)
            .arg(d.isSubscriptionExpiringSoon);
    // QtTest frees the returned text with delete[], so it has to be a heap copy from qstrdup; a
    // pointer into the temporary byte array would dangle on return.
    return qstrdup(text.toUtf8().constData());
}

} // namespace tessaro

namespace {

// The expected rows are compared with these hosts, so they must stay equal to the ones the
// fixtures put into admin, shared and native servers.
const QString kAdminHost = QStringLiteral("203.0.113.5");
const QString kUserHost = QStringLiteral("198.51.100.7");
const QString kNativeHost = QStringLiteral("192.0.2.44");

// Gives "controller-1", "controller-2" and so on within one run. Setup is built anew for a data
// row, and a fresh name keeps the servers of earlier rows out of its store.
QString uniqueApp()
{
    static int n = 0;
    return QStringLiteral("controller-%1").arg(++n);
}

// The expected texts take the name from the product's own table, so a changed display name does
// not break the rows. A container without an entry gives an empty string.
QString humanName(DockerContainer container)
{
    return ContainerProps::containerHumanNames().value(container);
}

// The server is taken by value, so the caller's object stays as it was. insert() replaces a key
// that is already present, so a container list from the fixture is overwritten, not extended.
QJsonObject withContainers(QJsonObject server, const QJsonArray &containers, const QString &defaultContainer)
{
    server.insert(QStringLiteral("containers"), containers);
    server.insert(QStringLiteral("defaultContainer"), defaultContainer);
    return server;
}

// Works on a copy and replaces an existing value, like withContainers(). The rows use it to change
// a single top-level key, such as "dns1".
QJsonObject with(QJsonObject server, const QString &key, const QJsonValue &value)
{
    server.insert(key, value);
    return server;
}

// Both generations of this container use the same "twg" protocol section; the key ("tessaro-twg"
// or "tessaro-twg2") tells them apart.
QJsonObject twgContainer(const QString &key, const QJsonObject &section)
{
    return container(key, QStringLiteral("twg"), section);
}

// The store, both repositories and the controller.
struct Setup
{
    // Members are built in the order of their declaration, not of this list. The store must stay
    // declared first, because the app settings and the controller are given pointers into it; the
    // reverse order of destruction then takes the controller down before them.
    Setup() : store(uniqueApp()), appSettings(store.settings.get()), controller(store.repository.get(), &appSettings) {}

    // The kind is worked out from the JSON itself, so a fixture's keys decide how the server is
    // stored. With the default empty id the repository picks one, and a test has to go on with the
    // returned id.
    QString add(const QJsonObject &server, const QString &id = QString())
    {
        return store.repository->addServer(id, server, ApiUtils::getConfigType(server));
    }

    // Searches the stored array rather than asking the controller, so a test can tell what was
    // saved from what is shown. An id that is not found gives an empty object, on which value()
    // yields undefined and contains() false.
    QJsonObject stored(const QString &id) const
    {
        const QJsonArray array = store.storedArray();
        for (const QJsonValue &server : array)
            if (server.toObject().value(kStorageId).toString() == id)
                return server.toObject();
        return {};
    }

    // Keep these three in this order: the later ones are constructed from the earlier ones.
    Store store;
    SecureAppSettingsRepository appSettings;
    ServersController controller;
};

// The common part of an own server's row.
ServerDescription ownRow(const QString &name, const QString &host, DockerContainer defaultContainer)
{
    // Fields not set here keep their defaults. The VPN flag starts as true, so a row with service
    // containers alone has to clear it; the server id is filled in by descriptions() after the
    // server is stored.
    ServerDescription d;
    d.serverName = name;
    d.hostName = host;
    d.defaultContainer = defaultContainer;
    d.hasInstalledVpnContainers = true;
    return d;
}

// Reads d.hostName, so the host must be set before this call. With base "DNS | " the expanded line
// is "DNS | " and the host, while the collapsed line has the container text between the two.
// Calling it again overwrites the three lines.
void setLines(ServerDescription &d, const QString &base, const QString &containerText)
{
    d.baseDescription = base;
    d.expandedDescription = base + d.hostName;
    d.collapsedDescription = base + containerText + d.hostName;
}

// A gateway row (configVersion 2) or a legacy gateway row (1), whose lines
// are all the base description.
ServerDescription gatewayRow(int configVersion, const QString &name, const QString &host, const QString &base)
{
    // Version 1 sets just the legacy flag; version 2 sets both the API v2 and the gateway flag.
    // The default container and the VPN flag stay at their defaults, so rows with containers set
    // them afterwards.
    ServerDescription d;
    d.serverName = name;
    d.hostName = host;
    d.configVersion = configVersion;
    d.isLegacyApiServer = configVersion == 1;
    d.isApiV2Server = configVersion == 2;
    d.isServerFromGatewayApi = configVersion == 2;
    d.baseDescription = base;
    d.expandedDescription = base;
    d.collapsedDescription = base;
    return d;
}

// Counts from the current time, so the rows hold on whatever day the test runs; negative days give
// a date in the past. UTC keeps the local time zone and its clock changes out of the result.
QString endDateInDays(int days)
{
    return QDateTime::currentDateTimeUtc().addDays(days).toString(Qt::ISODate);
}

} // namespace

// QtTest pairs a slot with the one of the same name plus "_data" and runs it once per row. The
// tests share no state: those that need a store build their own Setup.
class TestServersController : public QObject
{
    Q_OBJECT

private slots:
    void descriptions_data();
    void descriptions();
    void descriptionListSkipsNothingAndKeepsOrder();
    void adminBuilderPortAndWriteAccess();
    void subscriptionFlags_data();
    void subscriptionFlags();
    void serverNameFallbacks_data();
    void serverNameFallbacks();
    void renamePerKind_data();
    void renamePerKind();
    void containersAndCredentials();
    void defaultContainerPerKind();
    void hasApiV2Server();
    void forwardsListOperations();
};

// The variable d is carried from row to row, and several rows change just what differs from the
// one before. Moving, removing or inserting a row can therefore alter the expectations of those
// after it, unless d is assigned afresh there.
void TestServersController::descriptions_data()
{
    QTest::addColumn<QJsonObject>("server");
    QTest::addColumn<bool>("familyDns");
    QTest::addColumn<ServerDescription>("expected");

    const QString wg = humanName(C::WireGuard) + QStringLiteral(" | ");
    // The default container is named explicitly, so the DNS container next to WireGuard does not
    // show up in the collapsed line.
    const QJsonObject adminWithDns =
        withContainers(adminServer(QStringLiteral("Home")), {wireguard(), dnsContainer()}, "tessaro-wireguard");

    ServerDescription admin = ownRow(QStringLiteral("Home"), kAdminHost, C::WireGuard);
    // An admin server is the kind whose row carries full credentials; write access goes with them,
    // as adminBuilderPortAndWriteAccess() shows by clearing the password.
    admin.serverCredentials = {kAdminHost, QStringLiteral("root"), QStringLiteral("s3cret-pass"), 22};
    admin.hasWriteAccess = true;

    ServerDescription d = admin;
    // For an admin server the "DNS | " prefix needs two things at once: an installed DNS container
    // and the family DNS setting. The next two rows take away one of them each and expect no
    // prefix.
    setLines(d, QStringLiteral("DNS | "), wg);
    QTest::newRow("admin, DNS container, family DNS on") << adminWithDns << true << d;
    d = admin;
    setLines(d, QString(), wg);
    QTest::newRow("admin, DNS container, family DNS off") << adminWithDns << false << d;
    // Uses d unchanged from the row before, since a missing container and a switched-off setting
    // must give the same row.
    QTest::newRow("admin without DNS container, family DNS on") << adminServer(QStringLiteral("Home")) << true << d;
    d = admin;
    // The private address in "dns1" raises the flag, yet the prefix stays away because this server
    // has no DNS container. The flag and the prefix follow separate rules for admin servers.
    d.primaryDnsIsTessaroDns = true;
    setLines(d, QString(), wg);
    QTest::newRow("admin: only the DNS container counts")
        << with(adminServer(QStringLiteral("Home")), "dns1", "172.29.172.254") << true << d;

    ServerDescription shared = ownRow(QStringLiteral("Friend"), kUserHost, C::WireGuard);
    // A shared server's row has a host but no user or secret; the port stays at the default of 22.
    shared.serverCredentials.hostName = kUserHost;
    d = shared;
    // For a shared server the rule is the reverse of the admin one: the address in "dns1" brings
    // the prefix, even with family DNS off.
    d.primaryDnsIsTessaroDns = true;
    setLines(d, QStringLiteral("DNS | "), wg);
    QTest::newRow("shared with the private DNS address, family DNS off")
        << with(userServer(QStringLiteral("Friend")), "dns1", "172.29.172.254") << false << d;
    // Starts again from shared to drop the DNS flag. The server has the DNS container and family
    // DNS is on, which would give an admin server the prefix, but "dns1" is not the private
    // address here.
    d = shared;
    setLines(d, QString(), wg);
    QTest::newRow("shared: the DNS container alone does not count")
        << withContainers(userServer(QStringLiteral("Friend")), {wireguard(), dnsContainer()}, "tessaro-wireguard")
        << true << d;
    // The name in the row stays empty, although getServerName() falls back to the host for such a
    // server (see serverNameFallbacks_data()). The three lines do not contain the name and are
    // unchanged.
    d.serverName.clear();
    QTest::newRow("shared without description has no name") << userServer(QString()) << true << d;

    // Copying shared brings back the name that the previous row cleared.
    d = shared;
    d.defaultContainer = C::Twg;
    // The special name appears for the old container with "isThirdPartyConfig" false; the native
    // row further down has it true and keeps the ordinary name. The version suffix comes from
    // "protocol_version" and goes through tr(), so the expectation follows an installed
    // translation.
    setLines(d, QString(), QStringLiteral("Halvorine Legacy") + QObject::tr(" (version 2)") + QStringLiteral(" | "));
    QTest::newRow("legacy TessaroWG issued here")
        << withContainers(userServer(QStringLiteral("Friend")),
                          {twgContainer("tessaro-twg", {{"protocol_version", "2"}, {"isThirdPartyConfig", false}})},
                          "tessaro-twg")
        << true << d;
    d.defaultContainer = C::Twg2;
    setLines(d, QString(), humanName(C::Twg2) + QObject::tr(" (version 2)") + QStringLiteral(" | "));
    QTest::newRow("current TessaroWG") << withContainers(userServer(QStringLiteral("Friend")),
                                                         {twgContainer("tessaro-twg2", {{"protocol_version", "2"}})},
                                                         "tessaro-twg2")
                                       << true << d;
    // A service container still appears in the collapsed line, but it does not count as an
    // installed VPN.
    d.defaultContainer = C::Sftp;
    d.hasInstalledVpnContainers = false;
    setLines(d, QString(), humanName(C::Sftp) + QStringLiteral(" | "));
    QTest::newRow("service containers only")
        << withContainers(userServer(QStringLiteral("Friend")), {container("tessaro-sftp", "sftp")}, "tessaro-sftp")
        << true << d;
    // The flag has to be set again because the previous row cleared it in the same d.
    d.defaultContainer = C::SSXray;
    d.hasInstalledVpnContainers = true;
    setLines(d, QString(), humanName(C::SSXray) + QStringLiteral(" | "));
    QTest::newRow("SSXray counts as a VPN") << withContainers(userServer(QStringLiteral("Friend")),
                                                              {container("tessaro-ssxray", "ssxray")}, "tessaro-ssxray")
                                            << true << d;

    d = ownRow(QStringLiteral("Imported"), kNativeHost, C::Twg);
    setLines(d, QString(), humanName(C::Twg) + QObject::tr(" (version 1.5)") + QStringLiteral(" | "));
    QTest::newRow("native legacy TessaroWG keeps its name")
        << withContainers(nativeServer(QStringLiteral("Imported")),
                          {twgContainer("tessaro-twg", {{"protocol_version", "1.5"}, {"isThirdPartyConfig", true}})},
                          "tessaro-twg")
        << true << d;
    // Native servers take the prefix from "dns1" as shared ones do, independent of the family DNS
    // setting. As with shared servers, the row's name stays empty without a description.
    d = ownRow(QString(), kNativeHost, C::WireGuard);
    setLines(d, QStringLiteral("DNS | "), wg);
    d.primaryDnsIsTessaroDns = true;
    QTest::newRow("native without description, private DNS address")
        << with(nativeServer(QString()), "dns1", "172.29.172.254") << false << d;

    // The same array goes into the server and into the expected row, so the list must come through
    // storing and reading unchanged and in the same order.
    const QJsonArray countries{QJsonObject{{"server_country_code", "DE"}, {"server_country_name", "Germany"}},
                               QJsonObject{{"server_country_code", "NL"}, {"server_country_name", "Netherlands"}}};
    // The ad texts and the renewal flag sit in this nested object, not directly in the API config
    // where the country keys are.
    const QJsonObject serviceInfo{{"is_ad_visible", true},
                                  {"ad_header", "Header"},
                                  {"ad_description", "Text"},
                                  {"ad_endpoint", "https://ads.example.net"},
                                  {"is_renewal_available", true}};
    const QString gatewayHost = QStringLiteral("gw.example.net");
    // The base line is the country's name, not the description "Paid service", because the server
    // has a country code.
    d = gatewayRow(2, QStringLiteral("Premium"), gatewayHost, QStringLiteral("Germany"));
    d.isPremium = true;
    d.isCountrySelectionAvailable = true;
    d.availableCountries = countries;
    d.serverCountryCode = QStringLiteral("DE");
    d.isAdVisible = true;
    d.adHeader = QStringLiteral("Header");
    d.adDescription = QStringLiteral("Text");
    d.adEndpoint = QStringLiteral("https://ads.example.net");
    d.isRenewalAvailable = true;
    QTest::newRow("gateway with a country") << gatewayServer("tessaro-premium", "Premium", "Paid service",
                                                             {{"server_country_code", "DE"},
                                                              {"server_country_name", "Germany"},
                                                              {"available_countries", countries},
                                                              {"service_info", serviceInfo}})
                                            << true << d;

    // The server has a country name but no country code, so "Germany" is not shown and the lines
    // use the description. The empty name falls back to the description as well.
    d = gatewayRow(2, QStringLiteral("Free service"), gatewayHost, QStringLiteral("Free service"));
    d.defaultContainer = C::Twg2;
    d.hasInstalledVpnContainers = true;
    QTest::newRow("gateway without a country")
        << withContainers(
               gatewayServer("tessaro-free", QString(), "Free service", {{"server_country_name", "Germany"}}),
               {twgContainer("tessaro-twg2", {{"protocol_version", "2"}})}, "tessaro-twg2")
        << true << d;
    // Name and premium flag are the sole differences from the row before: the service type decides
    // about premium, while the lines still show the description.
    d.serverName = QStringLiteral("Bought");
    d.isPremium = true;
    QTest::newRow("gateway bought elsewhere is premium")
        << withContainers(gatewayServer("external-premium", "Bought", "Free service"),
                          {twgContainer("tessaro-twg2", {{"protocol_version", "2"}})}, "tessaro-twg2")
        << true << d;

    // A legacy server has its one text, the description, as name and in all three lines, without
    // host or container text.
    QTest::newRow("legacy gateway") << legacyServer(QStringLiteral("Old")) << true
                                    << gatewayRow(1, QStringLiteral("Old"), QStringLiteral("legacy.example.net"),
                                                  QStringLiteral("Old"));
}

void TestServersController::descriptions()
{
    QFETCH(QJsonObject, server);
    QFETCH(bool, familyDns);
    QFETCH(ServerDescription, expected);

    Setup setup;
    // The id is known only once the repository has stored the server, so it cannot be part of the
    // data row.
    expected.serverId = setup.add(server);
    QCOMPARE(setup.store.repository->serversCount(), 1);

    const QList<ServerDescription> rows = setup.controller.buildServerDescriptions(familyDns);
    QCOMPARE(rows.size(), 1);
    QCOMPARE(rows.first(), expected);
    // The controller also answers this question for a single id; the answer has to agree with the
    // flag in the row.
    QCOMPARE(setup.controller.hasInstalledVpnContainers(expected.serverId), expected.hasInstalledVpnContainers);
}

// Mixes five servers of different kinds, because a kind that the row builder failed to handle
// would show up as a missing row. The ids are collected in the order of adding, which the rows
// must repeat.
void TestServersController::descriptionListSkipsNothingAndKeepsOrder()
{
    Setup setup;
    const QStringList ids{setup.add(legacyServer(QStringLiteral("Old"))), setup.add(adminServer(QStringLiteral("A"))),
                          setup.add(nativeServer(QStringLiteral("N"))),
                          setup.add(gatewayServer("tessaro-free", "Free", QString())),
                          setup.add(userServer(QStringLiteral("U")))};
    const QList<ServerDescription> rows = setup.controller.buildServerDescriptions(true);
    QStringList rowIds;
    QStringList names;
    for (const ServerDescription &row : rows) {
        rowIds.append(row.serverId);
        names.append(row.serverName);
    }
    QCOMPARE(rowIds, ids);
    QCOMPARE(names, (QStringList{"Old", "A", "N", "Free", "U"}));

    // Rows travel through queued connections as a QVariant.
    const QVariant carried = QVariant::fromValue(rows);
    // The round trip needs the list type to be usable in a QVariant, and the comparison uses the
    // rows' own equality. An empty list here would mean that the type was not recognised.
    QCOMPARE(carried.value<QList<ServerDescription>>(), rows);
}

// Calls the row builder directly on a config object, without a store, so that values such as a
// negative port can be set after parsing.
void TestServersController::adminBuilderPortAndWriteAccess()
{
    tessaro::SelfHostedAdminServerConfig server =
        tessaro::SelfHostedAdminServerConfig::fromJson(adminServer(QStringLiteral("Home")));
    // A port that is not positive is replaced in the row: -5 becomes 22, while 2222 below is
    // passed on.
    server.port = -5;
    ServerDescription d = ServerDescription::fromSelfHostedAdminServerConfig(server, true);
    QCOMPARE(d.serverCredentials.port, 22);
    QVERIFY(d.hasWriteAccess);

    server.port = 2222;
    // Host and user name are still there, so this shows that a missing password alone takes the
    // write access away.
    server.password.clear();
    d = ServerDescription::fromSelfHostedAdminServerConfig(server, true);
    QCOMPARE(d.serverCredentials.port, 2222);
    QVERIFY(!d.hasWriteAccess);
}

// The rows fix an order of precedence: an in-app purchase suppresses both flags, then the server's
// own word counts, then the end date. The two flags are never expected together; an expired
// subscription is not also expiring soon.
void TestServersController::subscriptionFlags_data()
{
    QTest::addColumn<QString>("serviceType");
    QTest::addColumn<QJsonObject>("apiConfig");
    QTest::addColumn<bool>("expired");
    QTest::addColumn<bool>("expiringSoon");

    // Builds the nested "subscription" object. The dates are computed when the rows are made,
    // shortly before the tests read the clock, so the rows stay whole days away from the limits.
    const auto ends = [](int days) { return QJsonObject{{"end_date", endDateInDays(days)}}; };
    const QString premium = QStringLiteral("tessaro-premium");
    // Both reasons for "expired" apply, the server's flag and a date three days past, and still
    // neither flag is set, because this is an in-app purchase.
    QTest::newRow("in-app purchase, expired by server and by date")
        << premium
        << QJsonObject{{"is_in_app_purchase", true},
                       {"subscription_expired_by_server", true},
                       {"subscription", ends(-3)}}
        << false << false;
    QTest::newRow("in-app purchase ending soon")
        << premium << QJsonObject{{"is_in_app_purchase", true}, {"subscription", ends(10)}} << false << false;
    // The server's flag wins over an end date 40 days ahead.
    QTest::newRow("expired by server, date far ahead")
        << premium << QJsonObject{{"subscription_expired_by_server", true}, {"subscription", ends(40)}} << true
        << false;
    QTest::newRow("expired by server, date soon")
        << premium << QJsonObject{{"subscription_expired_by_server", true}, {"subscription", ends(10)}} << true
        << false;
    // Ten days ahead counts as soon and 40 days does not, so the limit lies between them; these
    // rows do not fix its exact value.
    QTest::newRow("10 days ahead") << premium << QJsonObject{{"subscription", ends(10)}} << false << true;
    QTest::newRow("40 days ahead") << premium << QJsonObject{{"subscription", ends(40)}} << false << false;
    QTest::newRow("a day ago") << premium << QJsonObject{{"subscription", ends(-1)}} << true << false;
    QTest::newRow("no end date") << premium << QJsonObject() << false << false;
    // A text that cannot be parsed must be treated like a missing date, not as one long past,
    // which would mark the subscription expired.
    QTest::newRow("end date that is no date")
        << premium << QJsonObject{{"subscription", QJsonObject{{"end_date", "soon"}}}} << false << false;
    QTest::newRow("bought elsewhere, 10 days ahead")
        << QStringLiteral("external-premium") << QJsonObject{{"subscription", ends(10)}} << false << true;
    // For the free service the end date has no effect, whether past or near. The last row shows
    // that the server's flag still does.
    QTest::newRow("free service, old end date")
        << QStringLiteral("tessaro-free") << QJsonObject{{"subscription", ends(-30)}} << false << false;
    QTest::newRow("free service, end date soon")
        << QStringLiteral("tessaro-free") << QJsonObject{{"subscription", ends(10)}} << false << false;
    QTest::newRow("free service expired by server")
        << QStringLiteral("tessaro-free") << QJsonObject{{"subscription_expired_by_server", true}} << true << false;
}

void TestServersController::subscriptionFlags()
{
    QFETCH(QString, serviceType);
    QFETCH(QJsonObject, apiConfig);
    QFETCH(bool, expired);
    QFETCH(bool, expiringSoon);

    Setup setup;
    // The config goes through the repository, so the flags are worked out from what was stored and
    // read back, not from the object in the row.
    setup.add(gatewayServer(serviceType, QStringLiteral("Service"), QString(), apiConfig));
    const QList<ServerDescription> rows = setup.controller.buildServerDescriptions(true);
    QCOMPARE(rows.size(), 1);
    QCOMPARE(rows.first().isSubscriptionExpired, expired);
    QCOMPARE(rows.first().isSubscriptionExpiringSoon, expiringSoon);
}

// The ids refer to the six servers that serverNameFallbacks() adds. Positions count from 1 in the
// order of adding: "blank" is the third and "anonymous" the fifth, so a change to that order
// changes the expected "3" and "5".
void TestServersController::serverNameFallbacks_data()
{
    QTest::addColumn<QString>("id");
    QTest::addColumn<QString>("expected");

    QTest::newRow("empty id") << QString() << QString();
    QTest::newRow("admin: its description") << "admin"
                                            << "Home";
    QTest::newRow("shared without description: its host") << "shared" << kUserHost;
    QTest::newRow("no display name: list position") << "blank"
                                                    << "3";
    QTest::newRow("gateway without name: its description") << "gateway"
                                                           << "Described";
    QTest::newRow("gateway without name or description: list position") << "anonymous"
                                                                        << "5";
    QTest::newRow("legacy gateway") << "legacy"
                                    << "Old";
    // An id that is not stored comes back as it is, which gives callers something to show; an
    // empty id gives an empty name.
    QTest::newRow("unknown id: the id") << "not-stored"
                                        << "not-stored";
}

void TestServersController::serverNameFallbacks()
{
    QFETCH(QString, id);
    QFETCH(QString, expected);

    Setup setup;
    setup.add(adminServer(QStringLiteral("Home")), QStringLiteral("admin"));
    setup.add(userServer(QString()), QStringLiteral("shared"));
    // An object without keys is still stored and takes a place in the list, so the servers after
    // it keep their positions.
    setup.add(QJsonObject(), QStringLiteral("blank"));
    setup.add(gatewayServer("tessaro-free", QString(), "Described"), QStringLiteral("gateway"));
    setup.add(gatewayServer("tessaro-premium", QString(), QString()), QStringLiteral("anonymous"));
    setup.add(legacyServer(QStringLiteral("Old")), QStringLiteral("legacy"));
    QCOMPARE(setup.store.repository->serversCount(), 6);

    QCOMPARE(setup.controller.getServerName(id), expected);
}

// storedKeys lists just the keys to check in the saved server: those that must change and some
// that must survive the rename.
void TestServersController::renamePerKind_data()
{
    QTest::addColumn<QJsonObject>("server");
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("renamed");
    QTest::addColumn<QString>("shownName");
    QTest::addColumn<QJsonObject>("storedKeys");

    // A legacy server refuses the rename, so its old name stays both on show and in the store.
    QTest::newRow("legacy gateway") << legacyServer(QStringLiteral("Old")) << "New" << false << "Old"
                                    << QJsonObject{{"description", "Old"}};
    // A gateway server takes the new text in "name" and marks it as the user's own, leaving its
    // description alone. The own servers below keep their name in "description".
    QTest::newRow("gateway") << gatewayServer("tessaro-premium", "Premium", "Paid") << "Mine" << true << "Mine"
                             << QJsonObject{{"name", "Mine"}, {"nameOverriddenByUser", true}, {"description", "Paid"}};
    QTest::newRow("admin") << adminServer(QStringLiteral("Home")) << "Office" << true << "Office"
                           << QJsonObject{{"description", "Office"}, {"userName", "root"}, {"port", 22}};
    QTest::newRow("shared") << userServer(QStringLiteral("Friend")) << "Pal" << true << "Pal"
                            << QJsonObject{{"description", "Pal"}};
    QTest::newRow("native") << nativeServer(QStringLiteral("Imported")) << "Mine" << true << "Mine"
                            << QJsonObject{{"description", "Mine"}};
    // An empty name is accepted and removes the stored description, after which the host is shown
    // instead.
    QTest::newRow("admin, empty name: the host shows")
        << adminServer(QStringLiteral("Home")) << QString() << true << kAdminHost << QJsonObject{{"userName", "root"}};
}

void TestServersController::renamePerKind()
{
    QFETCH(QJsonObject, server);
    QFETCH(QString, name);
    QFETCH(bool, renamed);
    QFETCH(QString, shownName);
    QFETCH(QJsonObject, storedKeys);

    Setup setup;
    const QString id = setup.add(server);
    const ServerConfigType kind = setup.store.repository->serverKind(id);
    // Taken before the rename, so that a refused one can be shown to have left the stored text the
    // same, byte for byte.
    const QByteArray before = setup.store.storedText();
    // Created after the server was added, so it counts the signals of the rename alone.
    QSignalSpy edited(setup.store.repository.get(), &SecureServersRepository::serverEdited);

    QCOMPARE(setup.controller.editServerName(id, name), renamed);

    QCOMPARE(edited.size(), renamed ? 1 : 0);
    QCOMPARE(setup.controller.getServerName(id), shownName);
    // The rename writes the server back to the store, and that must not turn it into another kind.
    QCOMPARE(setup.store.repository->serverKind(id), kind);
    const QJsonObject stored = setup.stored(id);
    for (auto it = storedKeys.constBegin(); it != storedKeys.constEnd(); ++it)
        QCOMPARE(stored.value(it.key()), it.value());
    if (!renamed)
        QCOMPARE(setup.store.storedText(), before);
    // The key has to be gone, not stored as an empty string.
    if (name.isEmpty())
        QVERIFY(!stored.contains(QStringLiteral("description")));

    QVERIFY(!setup.controller.editServerName(QStringLiteral("not-stored"), name));
}

void TestServersController::containersAndCredentials()
{
    Setup setup;
    const QString admin = setup.add(adminServer(QStringLiteral("Home")));
    const QString shared = setup.add(userServer(QStringLiteral("Friend")));
    // Without a password an object with a user name is a shared server.
    const QString noPassword = setup.add(with(userServer(QStringLiteral("Half")), "userName", "root"));
    const QString legacy = setup.add(legacyServer(QStringLiteral("Old")));
    QCOMPARE(setup.store.repository->serverKind(noPassword), ServerConfigType::SelfHostedUser);

    QCOMPARE(setup.controller.getServerCredentials(admin),
             (tessaro::ServerCredentials{kAdminHost, QStringLiteral("root"), QStringLiteral("s3cret-pass"), 22}));
    // Servers that cannot be administered give default credentials without an error. For the
    // shared server this differs from its row, which does carry the host name.
    for (const QString &id : {shared, noPassword, legacy, QStringLiteral("not-stored")})
        QCOMPARE(setup.controller.getServerCredentials(id), tessaro::ServerCredentials());
    // The default port is already 22, so a caller cannot tell missing credentials by the port.
    QCOMPARE(tessaro::ServerCredentials().port, 22);

    const tessaro::ContainerConfig stored = setup.controller.getContainerConfig(admin, C::WireGuard);
    QCOMPARE(stored.container, C::WireGuard);
    QCOMPARE(stored, setup.store.repository->selfHostedAdminServerConfig(admin)->containers.value(C::WireGuard));
    // A container that is not installed, a kind without it and an unknown id give the same result,
    // a config marked C::None, so callers must check that before use.
    QCOMPARE(setup.controller.getContainerConfig(admin, C::OpenVpn).container, C::None);
    QCOMPARE(setup.controller.getContainerConfig(legacy, C::WireGuard).container, C::None);
    QCOMPARE(setup.controller.getContainerConfig(QStringLiteral("not-stored"), C::WireGuard).container, C::None);

    QCOMPARE(setup.controller.getServerContainers(admin).keys(), QList<DockerContainer>{C::WireGuard});
    QVERIFY(setup.controller.getServerContainers(legacy).isEmpty());
    QVERIFY(setup.controller.getServerContainers(QStringLiteral("not-stored")).isEmpty());
    QVERIFY(setup.controller.hasInstalledVpnContainers(admin));
    QVERIFY(!setup.controller.hasInstalledVpnContainers(legacy));

    // The getters for one kind return an empty optional for a server of another kind, so the
    // result has to be tested before it is dereferenced.
    QVERIFY(setup.controller.getSelfHostedAdminServerConfig(admin).has_value());
    QVERIFY(!setup.controller.getSelfHostedAdminServerConfig(shared).has_value());
    QVERIFY(!setup.controller.getApiV2ServerConfig(admin).has_value());
}

void TestServersController::defaultContainerPerKind()
{
    Setup setup;
    const QString native = setup.add(withContainers(
        nativeServer(QStringLiteral("N")),
        {wireguard({{"isThirdPartyConfig", true}}), container("tessaro-xray", "xray", {{"isThirdPartyConfig", true}})},
        "tessaro-wireguard"));
    const QString gateway = setup.add(gatewayServer("tessaro-free", "Free", QString()));
    const QString legacy = setup.add(legacyServer(QStringLiteral("Old")));
    QSignalSpy edited(setup.store.repository.get(), &SecureServersRepository::serverEdited);

    // The new default must be one the server reports again, must be saved under its string key,
    // and must leave the server's kind as it was.
    setup.controller.setDefaultContainer(native, C::Xray);
    QCOMPARE(setup.controller.getDefaultContainer(native), C::Xray);
    QCOMPARE(setup.store.repository->serverKind(native), ServerConfigType::Native);
    QCOMPARE(setup.stored(native).value("defaultContainer").toString(), QStringLiteral("tessaro-xray"));

    setup.controller.setDefaultContainer(gateway, C::Twg2);
    QCOMPARE(setup.controller.getDefaultContainer(gateway), C::Twg2);
    QCOMPARE(setup.store.repository->serverKind(gateway), ServerConfigType::FreeApi);
    // One signal for each of the two changes; the count stays at two through the refused calls
    // below.
    QCOMPARE(edited.size(), 2);

    const QByteArray before = setup.store.storedText();
    // A legacy server and an unknown id are ignored quietly: no signal, no write, and their
    // default container still reads as C::None.
    setup.controller.setDefaultContainer(legacy, C::Twg2);
    setup.controller.setDefaultContainer(QStringLiteral("not-stored"), C::Twg2);
    QCOMPARE(edited.size(), 2);
    QCOMPARE(setup.store.storedText(), before);
    QCOMPARE(setup.controller.getDefaultContainer(legacy), C::None);
    QCOMPARE(setup.controller.getDefaultContainer(QStringLiteral("not-stored")), C::None);
}

void TestServersController::hasApiV2Server()
{
    Setup setup;
    setup.add(gatewayServer("tessaro-premium", "Premium", QString(),
                            {{"user_country_code", "DE"}, {"service_protocol", "twg"}}));
    setup.add(legacyServer(QStringLiteral("Old")));

    // Country, service type and protocol must match together. The calls below change one of them
    // at a time, and the country code is compared with regard to case.
    QVERIFY(setup.controller.hasApiV2Server("DE", "tessaro-premium", "twg"));
    QVERIFY(!setup.controller.hasApiV2Server("de", "tessaro-premium", "twg"));
    QVERIFY(!setup.controller.hasApiV2Server("DE", "tessaro-free", "twg"));
    QVERIFY(!setup.controller.hasApiV2Server("DE", "tessaro-premium", "vless"));
}

void TestServersController::forwardsListOperations()
{
    Setup setup;
    const QString a = setup.add(adminServer(QStringLiteral("A")));
    const QString b = setup.add(userServer(QStringLiteral("B")));
    // The first server added has already become the default by now, so the spy misses that change
    // and counts just the ones made below.
    QSignalSpy changed(setup.store.repository.get(), &SecureServersRepository::defaultServerChanged);
    QSignalSpy removed(setup.store.repository.get(), &SecureServersRepository::serverRemoved);

    QCOMPARE(setup.controller.getServersCount(), 2);
    QCOMPARE(setup.controller.getServerId(1), b);
    // An index past the end gives an empty id, so callers need no check of the count first.
    QCOMPARE(setup.controller.getServerId(2), QString());
    QCOMPARE(setup.controller.getDefaultServerId(), a);

    setup.controller.setDefaultServer(b);
    QCOMPARE(setup.controller.getDefaultServerId(), b);
    // Removes the current default, so the repository must pick another one, and the server left
    // over takes its place.
    setup.controller.removeServer(b);
    QCOMPARE(setup.controller.getDefaultServerId(), a);
    // One change came from setting b as the default, the second from removing it.
    QCOMPARE(changed.size(), 2);
    QCOMPARE(removed.size(), 1);
    QCOMPARE(removed.first().at(0).toString(), b);
    // The signal carries the position the server had before its removal, here 1 for the second of
    // two.
    QCOMPARE(removed.first().at(1).toInt(), 1);

    // A controller made over a repository with servers finds a default.
    ServersController another(setup.store.repository.get(), &setup.appSettings);
    QCOMPARE(another.getDefaultServerId(), a);
}

// Creates the main function with a QCoreApplication, so the test runs without a display.
QTEST_GUILESS_MAIN(TestServersController)
#include "tst_serverscontroller.moc"
