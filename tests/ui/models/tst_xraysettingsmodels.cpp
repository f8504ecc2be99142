// The Xray server settings model and the Xray settings snapshots: role
// mapping, defaults, the host, SNI, path and port checks, the unsaved-changes
// flag and its signal, the client part on save, and snapshots stored,
// exported, imported (hostile and oversized texts refused), applied and
// removed over a real settings store.

#include "ui/models/xrayconfigmodel.h"
#include "ui/models/xrayconfigsnapshotsmodel.h"

#include "core/configs/xraydefaults.h"
#include "core/settings/secureappsettingsrepository.h"
#include "tests/support/settingsstorefixture.h"

#include <QAbstractItemModelTester>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTest>

using namespace tessaro;
namespace C = tessaro::ContainerEnumNS;

namespace {

// The -1 default matters: without it an unknown name would turn into role 0, Qt::DisplayRole. With
// it, a misspelt name asks for a role number outside the model's range.
QVariant read(const XrayConfigModel &model, const QByteArray &role)
{
    return model.data(model.index(0), model.roleNames().key(role, -1));
}

// Passes on the result of setData(), so a caller that wraps it in QVERIFY fails at the write
// itself when the role is unknown or refused.
bool write(XrayConfigModel &model, const QByteArray &role, const QVariant &value)
{
    return model.setData(model.index(0), value, model.roleNames().key(role, -1));
}

// Builds a record that has a client part, which lets a test see whether the model keeps or drops
// that part. The id and the "{}" text are fixed fillers; without an argument the server part is a
// default-constructed one, so the model's own defaults come into play on load.
XrayProtocolConfig withClient(XrayServerConfig server = {})
{
    XrayProtocolConfig record;
    record.serverConfig = server;
    XrayClientConfig client;
    client.clientId = QStringLiteral("11111111-2222-3333-4444-555555555555");
    client.config = QStringLiteral("{}");
    record.clientConfig = client;
    return record;
}

} // namespace

// There are no init or cleanup slots: each test builds its own models, and the snapshot tests also
// open their own settings through freshSettings(). No test may count on what another one left
// behind.
class TestXraySettingsModels : public QObject
{
    Q_OBJECT

private slots:
    void rolesReadAndWriteTheServerPart();
    void defaultsOnLoad();
    void thirdPartyConfigKeepsEmptyMembers();
    void resetToDefaults();
    void unsavedChangesSignal();
    void clientPartOnSave();
    void hostChecks_data();
    void hostChecks();
    void validationErrors_data();
    void validationErrors();
    void optionLists();

    void snapshotNamesAndStorage_data();
    void snapshotNamesAndStorage();
    void snapshotImportTwice();
    void snapshotImportRefused_data();
    void snapshotImportRefused();
    void snapshotApply();
    void snapshotRemoveLast();
    void snapshotStoreFailureChangesNothing();
    void snapshotStoredGarbage();

private:
    // Binds the shared fixture to the real repository class under one fixed name. As every
    // instance uses that name, a test that needs an empty store has to go through freshSettings().
    struct Settings : tessaro::test::SettingsStoreFixture<SecureAppSettingsRepository>
    {
        Settings() : SettingsStoreFixture(QStringLiteral("tst_xraysettingsmodels")) {}
    };
    std::unique_ptr<Settings> freshSettings();
};

// The settings file's name is known only once a store is open, so the order is open, delete,
// reopen. Without the reopen, the repository could still hold values read before the file was
// deleted.
std::unique_ptr<TestXraySettingsModels::Settings> TestXraySettingsModels::freshSettings()
{
    auto settings = std::make_unique<Settings>();
    QFile::remove(settings->settings->fileName());
    settings->reopen();
    return settings;
}

void TestXraySettingsModels::rolesReadAndWriteTheServerPart()
{
    XrayConfigModel model;
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    const auto roles = model.roleNames();
    // 54 roles with the ends at 257 and 310 leave no gap, as 310 - 257 + 1 = 54. A role inserted
    // anywhere moves the last number and fails here.
    QCOMPARE(roles.size(), 54);
    QCOMPARE(roles.value(257), QByteArray("site"));
    QCOMPARE(roles.value(310), QByteArray("xmuxHKeepAlivePeriod"));

    model.updateModel(C::Xray, XrayProtocolConfig());
    // The two "Min" values differ, 7 and 3, so a role wired to the wrong member shows up in the
    // JSON below.
    QVERIFY(write(model, "xhttpScMaxEachPostBytesMin", QStringLiteral("7")));
    QVERIFY(write(model, "xmuxCMaxReuseTimesMin", QStringLiteral("3")));
    QVERIFY(write(model, "xPaddingObfsMode", false));
    QVERIFY(write(model, "mkcpCongestion", false));
    QVERIFY(write(model, "port", QStringLiteral("12ab")));
    const QJsonObject json = model.getProtocolConfig().serverConfig.toJson();
    // The search texts below have a space after the colon, which QJsonDocument writes in its
    // default indented form and not in the compact one.
    const QString text = QString::fromUtf8(QJsonDocument(json).toJson());
    QVERIFY2(text.contains(QStringLiteral("\"xhttp_sc_max_each_post_bytes_min\": \"7\"")), qPrintable(text));
    QVERIFY2(text.contains(QStringLiteral("\"xmux_c_max_reuse_times_min\": \"3\"")), qPrintable(text));
    QCOMPARE(read(model, "xPaddingObfsMode").toBool(), false);
    QCOMPARE(read(model, "mkcpCongestion").toBool(), false);
    QCOMPARE(read(model, "port").toString(), QStringLiteral("12ab")); // no validation on write

    // Role 356 lies past the last one, 310, and index(1) is invalid in a model of one row. Both
    // must be refused for writing and for reading.
    QVERIFY(!model.setData(model.index(0), 1, Qt::UserRole + 100));
    QVERIFY(!model.setData(model.index(1), 1, Qt::UserRole + 1));
    QVERIFY(!model.data(model.index(1), Qt::UserRole + 1).isValid());
    QVERIFY(!model.data(model.index(0), Qt::UserRole + 100).isValid());
}

// Loads a server part in which just the fingerprint is set and checks what the model fills in. The
// filled values must not count as edits, or every freshly loaded config would look changed.
void TestXraySettingsModels::defaultsOnLoad()
{
    XrayConfigModel model;
    XrayServerConfig server;
    // A browser-like text is not kept as a fingerprint: the load replaces it with "chrome", as
    // checked below.
    server.fingerprint = QStringLiteral("mozilla/5.0 (X11)");
    model.updateModel(C::Xray, withClient(server));
    const QString site = xrayDefaultCamouflageSite;
    QCOMPARE(read(model, "port").toString(), QStringLiteral("443"));
    QCOMPARE(read(model, "site").toString(), site);
    QCOMPARE(read(model, "sni").toString(), site);
    QCOMPARE(read(model, "xhttpHost").toString(), site);
    // The transport role and the transportProto member are separate values: the first defaults to
    // "raw", the second to "tcp".
    QCOMPARE(read(model, "transport").toString(), QStringLiteral("raw"));
    QCOMPARE(read(model, "security").toString(), QStringLiteral("reality"));
    QCOMPARE(read(model, "fingerprint").toString(), QStringLiteral("chrome"));
    QCOMPARE(read(model, "alpn").toString(), QStringLiteral("HTTP/2"));
    QCOMPARE(read(model, "flow").toString(), QString()); // an empty flow stays empty
    QCOMPARE(model.getProtocolConfig().serverConfig.transportProto, QStringLiteral("tcp"));
    QVERIFY(!model.hasUnsavedChanges());
    // The default site has to pass the model's own host check, or an untouched config would fail
    // validation as soon as the host is checked.
    QVERIFY(model.isValidHost(site));
}

// The third-party flag turns off the filling of defaults seen in defaultsOnLoad(), so an imported
// config is shown with its gaps and not with values it never had.
void TestXraySettingsModels::thirdPartyConfigKeepsEmptyMembers()
{
    XrayServerConfig server;
    server.isThirdPartyConfig = true;
    // Cleared by hand so that the host is empty whatever value the struct starts with; the last
    // check then shows that the load added none.
    server.xhttp.host.clear();
    XrayConfigModel model;
    model.updateModel(C::Xray, withClient(server));
    QCOMPARE(read(model, "port").toString(), QString());
    QCOMPARE(read(model, "site").toString(), QString());
    QCOMPARE(read(model, "security").toString(), QString());
    QCOMPARE(read(model, "fingerprint").toString(), QString());
    QCOMPARE(read(model, "xhttpHost").toString(), QString());
}

// The reset replaces the values but not the baseline: the loaded 8443 with "tls" remains what
// counts as saved, so the defaults appear as unsaved edits until they are applied.
void TestXraySettingsModels::resetToDefaults()
{
    XrayConfigModel model;
    XrayServerConfig server;
    server.port = QStringLiteral("8443");
    server.security = QStringLiteral("tls");
    model.updateModel(C::Xray, withClient(server));
    // Both spies start after the load, so they count only the signals of resetToDefaults().
    QSignalSpy unsaved(&model, &XrayConfigModel::hasUnsavedChangesChanged);
    QSignalSpy reset(&model, &QAbstractItemModel::modelReset);
    model.resetToDefaults();
    QCOMPARE(reset.count(), 1);
    // Unlike a load, which leaves an empty flow empty, the reset sets a flow.
    QCOMPARE(read(model, "flow").toString(), QStringLiteral("xtls-rprx-vision"));
    QCOMPARE(read(model, "port").toString(), QStringLiteral("443"));
    QCOMPARE(read(model, "security").toString(), QStringLiteral("reality"));
    QVERIFY(model.hasUnsavedChanges());
    QCOMPARE(unsaved.count(), 1);
}

// hasUnsavedChangesChanged must fire when the flag flips and not on each write. Starting from 443:
// 8443 turns it on (1), 9443 leaves it on (still 1), 443 turns it off (2). Later the new SNI turns
// it on (3) and applyServerConfig() turns it off (4).
void TestXraySettingsModels::unsavedChangesSignal()
{
    XrayConfigModel model;
    model.updateModel(C::Xray, withClient());
    QSignalSpy unsaved(&model, &XrayConfigModel::hasUnsavedChangesChanged);
    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
    QVERIFY(write(model, "port", QStringLiteral("8443")));
    QVERIFY(model.property("hasUnsavedChanges").toBool());
    QVERIFY(write(model, "port", QStringLiteral("9443")));
    QCOMPARE(unsaved.count(), 1); // still unsaved: no second notice
    // The record was loaded with an empty port, yet writing "443" clears the flag. So the baseline
    // is the config after the defaults were filled in, not the one passed to updateModel().
    QVERIFY(write(model, "port", QStringLiteral("443")));
    QVERIFY(!model.hasUnsavedChanges());
    QCOMPARE(unsaved.count(), 2);
    // Unlike the flag's signal, dataChanged comes with each of the three writes.
    QCOMPARE(changed.count(), 3);

    // A loaded config with edits applied becomes the new baseline.
    QVERIFY(write(model, "sni", QStringLiteral("example.org")));
    QCOMPARE(unsaved.count(), 3);
    XrayServerConfig applied = model.getProtocolConfig().serverConfig;
    model.applyServerConfig(applied);
    QVERIFY(!model.hasUnsavedChanges());
    QCOMPARE(unsaved.count(), 4);
    // Applying drops the client part even though the flag is now clear, so the two must not be
    // taken for the same state.
    QVERIFY(!model.getProtocolConfig().clientConfig.has_value());
}

// The client part is handed out only while the server settings equal the loaded ones, because a
// client config made for other server settings no longer fits.
void TestXraySettingsModels::clientPartOnSave()
{
    XrayConfigModel model;
    model.updateModel(C::Xray, withClient());
    // Loading filled in a port, a site and more, and the client part is still there, so the
    // defaults do not count as a change of the server.
    QVERIFY(model.getProtocolConfig().clientConfig.has_value());
    // A change that leaves the server the same (the third-party flag) keeps it.
    QVERIFY(write(model, "sni", QStringLiteral("cdn.example.org")));
    QVERIFY(!model.getProtocolConfig().clientConfig.has_value());

    // A new load starts a new baseline, so the edit above has no effect here, and SSXray follows
    // the same rule as Xray.
    model.updateModel(C::SSXray, withClient());
    QVERIFY(model.getProtocolConfig().clientConfig.has_value());
    QVERIFY(model.isServerSettingsEqual());
}

// Host and SNI share their expected results but for one row: "*.example.com" is good as an SNI and
// bad as a host. Empty and blank texts pass both, so an unset field is no error.
void TestXraySettingsModels::hostChecks_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("host");
    QTest::addColumn<bool>("sni");
    QTest::newRow("empty") << "" << true << true;
    QTest::newRow("blank") << "   " << true << true;
    QTest::newRow("domain") << "example.com" << true << true;
    QTest::newRow("mixed case domain") << "Example.COM" << true << true;
    QTest::newRow("wildcard") << "*.example.com" << false << true;
    // The wildcard prefix needs a domain after it; with nothing left behind "*." the SNI check
    // fails as well.
    QTest::newRow("wildcard alone") << "*." << false << false;
    QTest::newRow("digits only") << "12345" << false << false;
    QTest::newRow("ipv4") << "192.0.2.1" << true << true;
    // Digits and dots that do not make up a full IPv4 address must not slip through as a domain
    // name.
    QTest::newRow("ipv4 with two dots") << "192.0.2" << false << false;
    QTest::newRow("ipv6") << "2001:db8::1" << true << true;
    QTest::newRow("single label") << "localhost" << false << false;
    // 250 + 4 = 254 characters, while DNS allows 253 for a name and 63 for a single label, so this
    // text breaks both limits.
    QTest::newRow("too long") << (QString(250, u'a') + ".com") << false << false;
    QTest::newRow("control character") << "exa\u0001mple.com" << false << false;
    // U+0430 is the Cyrillic letter that looks like a Latin "a". The two names look the same on
    // screen but differ, so only the plain ASCII one passes.
    QTest::newRow("look-alike letter") << "ex\u0430mple.com" << false << false;
    QTest::newRow("space inside") << "exa mple.com" << false << false;
}

void TestXraySettingsModels::hostChecks()
{
    QFETCH(QString, text);
    QFETCH(bool, host);
    QFETCH(bool, sni);
    // Nothing is loaded first: both checks work on the text passed in and need no config in the
    // model.
    XrayConfigModel model;
    QCOMPARE(model.isValidHost(text), host);
    QCOMPARE(model.isValidSni(text), sni);
}

// Each row lists every message it expects, in the fixed order port, SNI, host, path. The list is
// compared as a whole, so a missing, extra or reordered message fails the row.
void TestXraySettingsModels::validationErrors_data()
{
    QTest::addColumn<QString>("port");
    QTest::addColumn<QString>("security");
    QTest::addColumn<QString>("sni");
    QTest::addColumn<QString>("transport");
    QTest::addColumn<QString>("host");
    QTest::addColumn<QString>("path");
    QTest::addColumn<QStringList>("errors");

    const QString portError = QStringLiteral("Port must be in the range of 1 to 65535");
    const QString sniError = QStringLiteral("SNI: enter a valid IP address or domain name");
    const QString hostError = QStringLiteral("Host: enter a valid IP address or domain name");
    const QString pathError = QStringLiteral("Path must start with \"/\"");
    QTest::newRow("all good") << "443" << "reality" << "example.com" << "xhttp" << "example.com" << "/p"
                              << QStringList();
    // An empty port is no error, even though it is not a number in the range.
    QTest::newRow("empty port") << "" << "none" << "" << "raw" << "" << "" << QStringList();
    QTest::newRow("port 0") << "0" << "none" << "" << "raw" << "" << "" << QStringList{portError};
    QTest::newRow("port 65536") << "65536" << "none" << "" << "raw" << "" << "" << QStringList{portError};
    QTest::newRow("port 12ab") << "12ab" << "none" << "" << "raw" << "" << "" << QStringList{portError};
    // QString::toInt() would read "+443" as 443, so a plain conversion with a range check would
    // let this row through; the port has to consist of digits.
    QTest::newRow("port with sign") << "+443" << "none" << "" << "raw" << "" << "" << QStringList{portError};
    QTest::newRow("port 65535") << "65535" << "none" << "" << "raw" << "" << "" << QStringList();
    QTest::newRow("bad sni with tls") << "443" << "tls" << "12345" << "raw" << "" << "" << QStringList{sniError};
    // The SNI that fails with "tls" in the row above is ignored when security is "none".
    QTest::newRow("bad sni without security") << "443" << "none" << "12345" << "raw" << "" << "" << QStringList();
    // Port 1 is the lower bound and the wildcard is a valid SNI, so neither gives an error. The
    // host "a..b" has an empty label and the path "p" lacks its slash, which leaves just these two
    // messages.
    QTest::newRow("bad host and path") << "1" << "reality" << "*.example.com" << "xhttp" << "a..b" << "p"
                                       << QStringList{hostError, pathError};
    // The same bad host and path as in the row above, but with the "raw" transport neither is
    // looked at.
    QTest::newRow("host checked only for xhttp") << "1" << "none" << "" << "raw" << "a..b" << "p" << QStringList();
    QTest::newRow("everything wrong") << "99999" << "reality" << "*." << "xhttp" << "1.2.3" << "x"
                                      << QStringList{portError, sniError, hostError, pathError};
}

// The bad values can get in through the roles because setData() does not validate. Each of the six
// fields is written after the load, so no default from updateModel() can hide an empty value of
// the row.
void TestXraySettingsModels::validationErrors()
{
    QFETCH(QString, port);
    QFETCH(QString, security);
    QFETCH(QString, sni);
    QFETCH(QString, transport);
    QFETCH(QString, host);
    QFETCH(QString, path);
    QFETCH(QStringList, errors);

    XrayConfigModel model;
    model.updateModel(C::Xray, XrayProtocolConfig());
    QVERIFY(write(model, "port", port));
    QVERIFY(write(model, "security", security));
    QVERIFY(write(model, "sni", sni));
    QVERIFY(write(model, "transport", transport));
    QVERIFY(write(model, "xhttpHost", host));
    QVERIFY(write(model, "xhttpPath", path));
    QCOMPARE(model.validationErrors(), errors);
}

void TestXraySettingsModels::optionLists()
{
    XrayConfigModel model;
    // The empty first entry is a real choice and has to stay: an empty flow is kept as it is on
    // load.
    QCOMPARE(model.flowOptions(), (QStringList{"", "xtls-rprx-vision", "xtls-rprx-vision-udp443"}));
    QCOMPARE(model.xhttpSessionPlacementOptions(), model.xhttpSeqPlacementOptions());
    QCOMPARE(model.fingerprintOptions().size(), 9);
    QCOMPARE(model.xPaddingPlacementOptions().last(), QStringLiteral("Query in header"));
    QCOMPARE(model.mkcpDefaultTti(), QStringLiteral("50"));
    QCOMPARE(model.mkcpDefaultDownlinkCapacity(), QStringLiteral("20"));
    // Blanks around a path are ignored, so " /x " counts as starting with a slash, while in "x/"
    // the slash is at the wrong end.
    QVERIFY(model.isValidPath(QStringLiteral(" /x ")));
    QVERIFY(!model.isValidPath(QStringLiteral("x/")));
}

// The name joins a label for the transport and one for the security. The match is exact, so "grpc"
// and also "XHTTP" in capitals fall back to "RAW (TCP)", and an empty security and "TLS" fall back
// to "None".
void TestXraySettingsModels::snapshotNamesAndStorage_data()
{
    QTest::addColumn<QString>("transport");
    QTest::addColumn<QString>("security");
    QTest::addColumn<QString>("name");
    QTest::newRow("xhttp reality") << "xhttp" << "reality" << "XHTTP Reality";
    QTest::newRow("raw none") << "raw" << "none" << "RAW (TCP) None";
    QTest::newRow("mkcp tls") << "mkcp" << "tls" << "mKCP TLS";
    QTest::newRow("unknown") << "grpc" << "" << "RAW (TCP) None";
    QTest::newRow("case matters") << "XHTTP" << "TLS" << "RAW (TCP) None";
}

void TestXraySettingsModels::snapshotNamesAndStorage()
{
    QFETCH(QString, transport);
    QFETCH(QString, security);
    QFETCH(QString, name);

    const auto settings = freshSettings();
    // No XrayConfigModel is needed here, since createFromCurrent() is handed the server config
    // directly.
    XrayConfigSnapshotsModel snapshots(settings->repository.get(), nullptr);
    QAbstractItemModelTester tester(&snapshots, QAbstractItemModelTester::FailureReportingMode::QtTest);
    XrayServerConfig server;
    server.transport = transport;
    server.security = security;
    server.port = QStringLiteral("443");
    QSignalSpy inserted(&snapshots, &QAbstractItemModel::rowsInserted);
    snapshots.createFromCurrent(server);
    QCOMPARE(inserted.count(), 1);
    QCOMPARE(snapshots.rowCount(), 1);
    const QModelIndex row = snapshots.index(0);
    QCOMPARE(snapshots.data(row, XrayConfigSnapshotsModel::ConfigNameRole).toString(), name);
    QVERIFY(QUuid::fromString(snapshots.data(row, XrayConfigSnapshotsModel::ConfigIdRole).toString()).isNull() ==
            false);
    // QUuid::fromString() accepts an id with or without braces, so the check above cannot tell
    // them apart; the stored form is the one without.
    QVERIFY(!snapshots.data(row, XrayConfigSnapshotsModel::ConfigIdRole).toString().contains(u'{'));
    // Day before month.
    const QString date = snapshots.data(row, XrayConfigSnapshotsModel::ConfigDateRole).toString();
    QVERIFY2(QRegularExpression(QStringLiteral("^\\d\\d\\.\\d\\d\\.\\d{4} \\d\\d:\\d\\d$")).match(date).hasMatch(),
             qPrintable(date));
    // Just the first six characters, "dd.MM.", are compared with today; the rest is taken from
    // date itself, so a minute that passes between saving and checking cannot fail the test. The
    // pattern above alone would also accept month before day.
    QCOMPARE(date, QDateTime::currentDateTime().toString(QStringLiteral("dd.MM.yyyy HH:mm")).left(6) + date.mid(6));

    // Stored as a compact array and read back by a new model.
    const QJsonDocument stored = QJsonDocument::fromJson(settings->repository->getXraySavedConfigs());
    QVERIFY(stored.isArray());
    QCOMPARE(stored.array().size(), 1);
    QCOMPARE(stored.array().at(0).toObject().value("displayName").toString(), name);
    // The second model has its row straight after construction, without a call to reload().
    XrayConfigSnapshotsModel again(settings->repository.get(), nullptr);
    QCOMPARE(again.rowCount(), 1);
    QCOMPARE(again.applyConfig(0).transport, transport);
    // Rows outside the list, here 1 and 5 in a list of one, give an empty text and a default
    // config and do not fail.
    QCOMPARE(again.exportToJson(1), QString());
    QCOMPARE(again.applyConfig(5), XrayServerConfig());
}

// An import adds a row and never merges: the same export read twice keeps its id both times, so
// one created plus two imported snapshots make three rows with one id. Ids are therefore not
// unique, and rows have to be addressed by position.
void TestXraySettingsModels::snapshotImportTwice()
{
    const auto settings = freshSettings();
    XrayConfigModel xray;
    XrayServerConfig server;
    server.transport = QStringLiteral("xhttp");
    server.port = QStringLiteral("8443");
    xray.updateModel(C::Xray, withClient(server));
    XrayConfigSnapshotsModel snapshots(settings->repository.get(), &xray);
    // Takes the server part from the xray model passed to the constructor, which is why this test
    // cannot pass nullptr there.
    snapshots.createFromCurrentModel();
    const QString exported = snapshots.exportToJson(0);
    QVERIFY(exported.contains(u'\n')); // indented
    QVERIFY(snapshots.importFromJson(exported));
    QVERIFY(snapshots.importFromJson(exported));
    QCOMPARE(snapshots.rowCount(), 3);
    const QString id = snapshots.data(snapshots.index(0), XrayConfigSnapshotsModel::ConfigIdRole).toString();
    QCOMPARE(snapshots.data(snapshots.index(1), XrayConfigSnapshotsModel::ConfigIdRole).toString(), id);
    QCOMPARE(snapshots.data(snapshots.index(2), XrayConfigSnapshotsModel::ConfigIdRole).toString(), id);
    QCOMPARE(snapshots.applyConfig(2).port, QStringLiteral("8443"));
    QCOMPARE(QJsonDocument::fromJson(settings->repository->getXraySavedConfigs()).array().size(), 3);

    // Missing id and name are made up; the date is the import's.
    QVERIFY(snapshots.importFromJson(QStringLiteral(R"({"createdAt": "2001-01-01T00:00:00",
        "serverConfig": {"port": "1443", "xray_transport": "mkcp", "xray_security": "tls"}})")));
    // Row 3 comes after the three from above, as an import is appended at the end.
    const QModelIndex last = snapshots.index(3);
    QCOMPARE(snapshots.data(last, XrayConfigSnapshotsModel::ConfigNameRole).toString(), QStringLiteral("mKCP TLS"));
    QVERIFY(!snapshots.data(last, XrayConfigSnapshotsModel::ConfigIdRole).toString().isEmpty());
    // The date is shown as "dd.MM.yyyy HH:mm", so had createdAt been taken from the text, the
    // result would end in "2001 00:00".
    QVERIFY(!snapshots.data(last, XrayConfigSnapshotsModel::ConfigDateRole).toString().endsWith(QStringLiteral("2001 00:00")));
}

// An import has to be one JSON object with members of the right type. An array is refused even
// when it holds a single good-looking entry, which is also the form the store itself uses for its
// list.
void TestXraySettingsModels::snapshotImportRefused_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("empty") << QString();
    QTest::newRow("not json") << QStringLiteral("port: 443");
    QTest::newRow("array") << QStringLiteral("[{\"serverConfig\": {}}]");
    QTest::newRow("number") << QStringLiteral("42");
    QTest::newRow("server config not an object") << QStringLiteral("{\"serverConfig\": \"rm -rf /\"}");
    // A missing id is filled in, as snapshotImportTwice() shows, but an id of the wrong type
    // refuses the whole import.
    QTest::newRow("id not a text") << QStringLiteral("{\"id\": {\"x\": 1}, \"serverConfig\": {}}");
    // This is well-formed JSON whose name alone has 1,048,576 characters, so what it tests is the
    // limit on size and not the parser.
    QTest::newRow("oversized") << (QStringLiteral("{\"displayName\": \"") + QString(1024 * 1024, u'a') +
                                   QStringLiteral("\", \"serverConfig\": {}}"));
}

void TestXraySettingsModels::snapshotImportRefused()
{
    QFETCH(QString, text);
    const auto settings = freshSettings();
    XrayConfigSnapshotsModel snapshots(settings->repository.get(), nullptr);
    // One good snapshot is stored first, so that a refused import has something it could damage.
    // An empty list would look the same whether it was kept or wiped.
    XrayServerConfig server;
    server.port = QStringLiteral("443");
    snapshots.createFromCurrent(server);
    const QByteArray before = settings->repository->getXraySavedConfigs();

    QSignalSpy failed(&snapshots, &XrayConfigSnapshotsModel::importFailed);
    QSignalSpy inserted(&snapshots, &QAbstractItemModel::rowsInserted);
    QVERIFY(!snapshots.importFromJson(text));
    QCOMPARE(failed.count(), 1);
    // Each refusal gives the same message whatever the cause, the oversized text included.
    QCOMPARE(failed.at(0).at(0).toString(), QStringLiteral("Invalid JSON format"));
    QCOMPARE(inserted.count(), 0);
    QCOMPARE(snapshots.rowCount(), 1);
    // Comparing the raw bytes shows that the stored list was not even rewritten in another form.
    QCOMPARE(settings->repository->getXraySavedConfigs(), before);
}

// Applying a snapshot replaces the server part of the live model. Row 0 has no port and row 7 does
// not exist; both calls must leave the model alone, its client part included.
void TestXraySettingsModels::snapshotApply()
{
    const auto settings = freshSettings();
    XrayConfigModel xray;
    xray.updateModel(C::Xray, withClient());
    XrayConfigSnapshotsModel snapshots(settings->repository.get(), &xray);
    XrayServerConfig empty;
    snapshots.createFromCurrent(empty);
    XrayServerConfig other;
    other.port = QStringLiteral("9443");
    other.transport = QStringLiteral("xhttp");
    snapshots.createFromCurrent(other);

    // Created after updateModel(), whose own reset would otherwise be counted.
    QSignalSpy reset(&xray, &QAbstractItemModel::modelReset);
    snapshots.applyConfigToCurrentModel(0); // empty port: nothing changes
    snapshots.applyConfigToCurrentModel(7);
    QCOMPARE(reset.count(), 0);
    QVERIFY(xray.getProtocolConfig().clientConfig.has_value());

    snapshots.applyConfigToCurrentModel(1);
    QCOMPARE(reset.count(), 1);
    QCOMPARE(read(xray, "port").toString(), QStringLiteral("9443"));
    QCOMPARE(read(xray, "transport").toString(), QStringLiteral("xhttp"));
    // The snapshot becomes the new baseline, just as with applyServerConfig() in
    // unsavedChangesSignal(), and the client part of the former server goes with it.
    QVERIFY(!xray.hasUnsavedChanges());
    QVERIFY(!xray.getProtocolConfig().clientConfig.has_value());
}

void TestXraySettingsModels::snapshotRemoveLast()
{
    const auto settings = freshSettings();
    XrayConfigSnapshotsModel snapshots(settings->repository.get(), nullptr);
    QAbstractItemModelTester tester(&snapshots, QAbstractItemModelTester::FailureReportingMode::QtTest);
    XrayServerConfig server;
    server.port = QStringLiteral("443");
    snapshots.createFromCurrent(server);
    QSignalSpy removed(&snapshots, &XrayConfigSnapshotsModel::configRemoved);
    // 1 and -1 lie on either side of the only valid row, 0. Neither may send configRemoved, as a
    // listener would take it for a real removal.
    snapshots.removeConfig(1);
    snapshots.removeConfig(-1);
    QCOMPARE(removed.count(), 0);
    snapshots.removeConfig(0);
    QCOMPARE(removed.count(), 1);
    QCOMPARE(removed.at(0).at(0).toInt(), 0);
    QCOMPARE(snapshots.rowCount(), 0);
    // An emptied list is stored as an empty array and not as empty bytes.
    QCOMPARE(settings->repository->getXraySavedConfigs(), QByteArray("[]"));
}

// A list the settings file cannot take is not shown as saved: every change
// says it failed and the list stays as stored.
void TestXraySettingsModels::snapshotStoreFailureChangesNothing()
{
    const auto settings = freshSettings();
    XrayConfigSnapshotsModel snapshots(settings->repository.get(), nullptr);
    QAbstractItemModelTester tester(&snapshots, QAbstractItemModelTester::FailureReportingMode::QtTest);
    XrayServerConfig server;
    server.port = QStringLiteral("443");
    QVERIFY(snapshots.createFromCurrent(server));
    const QByteArray stored = settings->repository->getXraySavedConfigs();

    // A folder where the settings file should be cannot be replaced by it.
    const QString path = settings->settings->fileName();
    // The removal must succeed, which also proves that the first snapshot had reached the disk;
    // mkpath() could not make a folder while a file has that name.
    QVERIFY(QFile::remove(path));
    QVERIFY(QDir().mkpath(path));
    // A failing QVERIFY returns from the function at once, so the clean-up is tied to the scope. A
    // folder left behind would block the settings file of this name for later tests.
    const auto restore = qScopeGuard([&path] { QDir(path).removeRecursively(); });

    QSignalSpy saveFailed(&snapshots, &XrayConfigSnapshotsModel::saveFailed);
    QSignalSpy importFailed(&snapshots, &XrayConfigSnapshotsModel::importFailed);
    QSignalSpy removed(&snapshots, &XrayConfigSnapshotsModel::configRemoved);
    QVERIFY(!snapshots.createFromCurrent(server));
    QCOMPARE(saveFailed.count(), 1);
    // The export works from the list in memory and so succeeds while the file cannot be written.
    // The failed store is reported through importFailed, not saveFailed, which is why saveFailed
    // goes from 1 to just 2 with the removal below.
    QVERIFY(!snapshots.importFromJson(snapshots.exportToJson(0)));
    QCOMPARE(importFailed.count(), 1);
    QVERIFY(!snapshots.removeConfig(0));
    QCOMPARE(saveFailed.count(), 2);
    QCOMPARE(removed.count(), 0);
    QCOMPARE(snapshots.rowCount(), 1);
    // The repository still returns the old bytes, so the refused list does not linger in it as if
    // it had been stored.
    QCOMPARE(settings->repository->getXraySavedConfigs(), stored);

    // Once the file can be written again, a change is stored.
    QDir(path).removeRecursively();
    QVERIFY(snapshots.createFromCurrent(server));
    // The first snapshot plus this one: the changes that failed earlier are not kept back and
    // stored later.
    QCOMPARE(snapshots.rowCount(), 2);
}

void TestXraySettingsModels::snapshotStoredGarbage()
{
    const auto settings = freshSettings();
    // Valid JSON, but an object where a list is expected; the model starts empty and does not
    // fail.
    QVERIFY(settings->repository->setXraySavedConfigs("{\"not\": \"a list\"}"));
    XrayConfigSnapshotsModel snapshots(settings->repository.get(), nullptr);
    QCOMPARE(snapshots.rowCount(), 0);

    // Elements that are not objects load as empty entries, nothing filtered.
    QVERIFY(settings->repository->setXraySavedConfigs("[1, {\"id\": \"a\", \"displayName\": \"A\"}]"));
    QSignalSpy reset(&snapshots, &QAbstractItemModel::modelReset);
    snapshots.reload();
    QCOMPARE(reset.count(), 1);
    QCOMPARE(snapshots.rowCount(), 2);
    QCOMPARE(snapshots.data(snapshots.index(0), XrayConfigSnapshotsModel::ConfigIdRole).toString(), QString());
    QCOMPARE(snapshots.data(snapshots.index(0), XrayConfigSnapshotsModel::ConfigDateRole).toString(), QString());
    QCOMPARE(snapshots.data(snapshots.index(1), XrayConfigSnapshotsModel::ConfigNameRole).toString(),
             QStringLiteral("A"));
}

// The models are driven through direct calls with no view attached, so an application object
// without a GUI is enough.
QTEST_GUILESS_MAIN(TestXraySettingsModels)
#include "tst_xraysettingsmodels.moc"
