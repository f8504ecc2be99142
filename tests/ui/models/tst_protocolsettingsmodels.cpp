// The protocol and service settings models: defaults filled on load, the
// client part dropped on server-side edits and kept on client-only edits,
// the TessaroWG version, header and packet-size rules, the OpenVPN transport
// and encryption negotiation, the IKEv2 no-op roles, and the SFTP, SOCKS5 and
// Tor models.

#include "ui/models/ikev2configmodel.h"
#include "ui/models/openvpnconfigmodel.h"
#include "ui/models/serviceaccountconfigmodels.h"
#include "ui/models/torconfigmodel.h"
#include "ui/models/twgconfigmodel.h"
#include "ui/models/wireguardconfigmodel.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QTest>

using namespace tessaro;
namespace C = tessaro::ContainerEnumNS;

namespace {

// The explicit -1 matters: without it QHash::key returns 0 for an unknown name, and 0 is the real
// role of the Tor model's site. A misspelt name would then quietly read that value.
template <typename Model>
QVariant read(const Model &model, const QByteArray &role)
{
    return model.data(model.index(0), model.roleNames().key(role, -1));
}

// Goes through setData just as an editable QML field does, so the checks, the change signal and
// the dropping of the client part are all exercised. The result tells whether the write was
// accepted.
template <typename Model>
bool write(Model &model, const QByteArray &role, const QVariant &value)
{
    return model.setData(model.index(0), value, model.roleNames().key(role, -1));
}

// Tries each published role with indexes the model must not serve. Rows 1 and -1 give invalid
// indexes in a one-row model, while the index from the second instance has a plausible row 0 and
// differs only in its owner. Since all writes must be refused, the model's settings stay as they
// were.
template <typename Model>
void checkOutsideIndexes(Model &model)
{
    Model other;
    for (int role : model.roleNames().keys()) {
        QVERIFY(!model.data(model.index(1), role).isValid());
        QVERIFY(!model.data(model.index(-1), role).isValid());
        QVERIFY(!model.data(other.index(0), role).isValid());
        QVERIFY(!model.setData(model.index(1), QStringLiteral("x"), role));
        QVERIFY(!model.setData(other.index(0), QStringLiteral("x"), role));
    }
    // Here the index is good and the role is not. The number, 256 + 500, lies well beyond the
    // roles these models publish.
    QVERIFY(!model.data(model.index(0), Qt::UserRole + 500).isValid());
    QVERIFY(!model.setData(model.index(0), QStringLiteral("x"), Qt::UserRole + 500));
}

// Supplies a record with a client part that can be recognised by its id. The port is 40000 so that
// the value 1234 written later is a real change; the fields left empty are filled by the load.
TwgProtocolConfig twgWithClient()
{
    TwgProtocolConfig record;
    record.serverConfig.port = QStringLiteral("40000");
    TwgClientConfig client;
    client.clientId = QStringLiteral("client-1");
    client.config = QStringLiteral("[Interface]\n");
    record.clientConfig = client;
    return record;
}

} // namespace

// Each test works on local models, and those with a _data slot run once per row. Most follow the
// same path: load a record, read or write by role name, then compare the record the model hands
// back.
class TestProtocolSettingsModels : public QObject
{
    Q_OBJECT

private slots:
    void twgDefaultsOnLoad();
    void twgKeepsStoredValues();
    void twgServerEditDropsClientPart_data();
    void twgServerEditDropsClientPart();
    void twgVersionRule_data();
    void twgVersionRule();
    void twgFieldChecks_data();
    void twgFieldChecks();
    void twgRolesAndIndexes();
    void wireGuardModel();
    void openVpnTransportAndEditability_data();
    void openVpnTransportAndEditability();
    void openVpnRoles();
    void ikev2Model();
    void serviceAccountModels();
    void torModel();
};

void TestProtocolSettingsModels::twgDefaultsOnLoad()
{
    TwgConfigModel model;
    // Attached before the first load, so the model's row count, indexes and reset signals are
    // watched in the unloaded state as well.
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    QCOMPARE(model.rowCount(), 1);
    // Before a load: empty texts, client roles included.
    QCOMPARE(read(model, "clientMtu").toString(), QString());
    QCOMPARE(read(model, "port").toString(), QString());

    QSignalSpy reset(&model, &QAbstractItemModel::modelReset);
    model.updateModel(C::Twg, TwgProtocolConfig());
    QCOMPARE(reset.count(), 1);
    QCOMPARE(read(model, "subnetAddress").toString(), QStringLiteral("10.8.1.0"));
    QCOMPARE(read(model, "port").toString(), QStringLiteral("55424"));
    QCOMPARE(read(model, "clientMtu").toString(), QStringLiteral("1376"));
    const QString h1 = read(model, "serverInitPacketMagicHeader").toString();
    const QString h2 = read(model, "serverResponsePacketMagicHeader").toString();
    const QString h3 = read(model, "serverUnderloadPacketMagicHeader").toString();
    const QString h4 = read(model, "serverTransportPacketMagicHeader").toString();
    // The header values are not fixed here; the test asks only that each one fits an unsigned
    // 32-bit number and that no two are the same. Equal headers would leave the receiver unable to
    // tell the message types apart.
    for (const QString &header : {h1, h2, h3, h4}) {
        bool ok = false;
        header.toUInt(&ok);
        QVERIFY2(ok, qPrintable(header));
    }
    QVERIFY(!model.isHeadersEqual(h1, h2, h3, h4));
    // Legacy record: S3 and S4 stay empty; the padding defaults keep every
    // message size apart.
    QCOMPARE(read(model, "serverCookieReplyPacketJunkSize").toString(), QString());
    QCOMPARE(read(model, "serverTransportPacketJunkSize").toString(), QString());
    // S3 and S4 are passed as 0 because this record has none. Padding is added to messages of
    // different base lengths, so the check compares the padded totals and not the padding values
    // themselves.
    QVERIFY(!model.isPacketSizeEqual(read(model, "serverInitPacketJunkSize").toInt(),
                                     read(model, "serverResponsePacketJunkSize").toInt(), 0, 0));
    // Client junk values follow the server's.
    QCOMPARE(read(model, "clientJunkPacketCount"), read(model, "serverJunkPacketCount"));
    QCOMPARE(read(model, "clientSpecialJunk1"), read(model, "serverSpecialJunk1"));
    QVERIFY(!read(model, "serverSpecialJunk1").toString().isEmpty());
    QCOMPARE(read(model, "serverSpecialJunk2").toString(), QString());
    QCOMPARE(read(model, "isTwg2").toBool(), false);

    const TwgProtocolConfig loaded = model.getProtocolConfig();
    QCOMPARE(loaded.serverConfig.transportProto, QStringLiteral("udp"));
    // The record came without a client part, and the load has created one to hold the client
    // defaults.
    QVERIFY(loaded.clientConfig.has_value());
    // Defaults filled in by the load must not count as an edit, or a freshly loaded record would
    // at once look changed and lose its client part.
    QVERIFY(model.isServerSettingsEqual());

    // Version 2: S3 and S4 get defaults too, still apart.
    TwgProtocolConfig version2;
    // Loading again on the same model replaces everything from the first load, so the third and
    // fourth sizes read below come from this record alone.
    version2.serverConfig.protocolVersion = QStringLiteral("2");
    model.updateModel(C::Twg2, version2);
    QCOMPARE(read(model, "isTwg2").toBool(), true);
    QVERIFY(!model.isPacketSizeEqual(read(model, "serverInitPacketJunkSize").toInt(),
                                     read(model, "serverResponsePacketJunkSize").toInt(),
                                     read(model, "serverCookieReplyPacketJunkSize").toInt(),
                                     read(model, "serverTransportPacketJunkSize").toInt()));
    QVERIFY(!read(model, "serverCookieReplyPacketJunkSize").toString().isEmpty());
}

// Defaults may only fill gaps. All four headers are given so that none is generated, and the
// client has its own junk count but no special junk, which shows both sides of the rule for client
// values.
void TestProtocolSettingsModels::twgKeepsStoredValues()
{
    TwgProtocolConfig record;
    record.serverConfig.h1 = QStringLiteral("11");
    record.serverConfig.h2 = QStringLiteral("22");
    record.serverConfig.h3 = QStringLiteral("33");
    record.serverConfig.h4 = QStringLiteral("44");
    record.serverConfig.jc = QStringLiteral("7");
    record.serverConfig.i3 = QStringLiteral("<b 0x01>");
    TwgClientConfig client;
    client.mtu = QStringLiteral("1280");
    client.jc = QStringLiteral("9");
    record.clientConfig = client;

    TwgConfigModel model;
    model.updateModel(C::Twg2, record);
    QCOMPARE(read(model, "serverInitPacketMagicHeader").toString(), QStringLiteral("11"));
    QCOMPARE(read(model, "serverTransportPacketMagicHeader").toString(), QStringLiteral("44"));
    QCOMPARE(read(model, "serverJunkPacketCount").toString(), QStringLiteral("7"));
    QCOMPARE(read(model, "clientMtu").toString(), QStringLiteral("1280"));
    QCOMPARE(read(model, "clientJunkPacketCount").toString(), QStringLiteral("9")); // its own value
    // The client record left this field empty, so it takes the server's text. The count above
    // keeps 9 although the server has 7, since a client value that is present wins.
    QCOMPARE(read(model, "clientSpecialJunk3").toString(), QStringLiteral("<b 0x01>"));
}

// The rows split the roles in two groups. Server values are shared with every client, so changing
// one makes an existing client part out of date; client values such as the MTU concern only this
// device.
void TestProtocolSettingsModels::twgServerEditDropsClientPart_data()
{
    QTest::addColumn<QByteArray>("role");
    QTest::addColumn<bool>("keepsClient");
    QTest::newRow("port") << QByteArray("port") << false;
    QTest::newRow("subnet") << QByteArray("subnetAddress") << false;
    QTest::newRow("server junk count") << QByteArray("serverJunkPacketCount") << false;
    QTest::newRow("client mtu") << QByteArray("clientMtu") << true;
    QTest::newRow("client junk count") << QByteArray("clientJunkPacketCount") << true;
}

void TestProtocolSettingsModels::twgServerEditDropsClientPart()
{
    QFETCH(QByteArray, role);
    QFETCH(bool, keepsClient);

    TwgConfigModel model;
    model.updateModel(C::Twg2, twgWithClient());
    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
    // The same text is written to every role, the subnet included, and is accepted each time. The
    // model stores it as typed and leaves checks of the format to its callers.
    QVERIFY(write(model, role, QStringLiteral("1234")));
    QCOMPARE(changed.count(), 1);
    // Only the edited role may be named in the signal, even when the write also means that the
    // client part will be dropped.
    QCOMPARE(changed.at(0).at(2).value<QList<int>>(), QList<int>{model.roleNames().key(role)});
    QCOMPARE(read(model, role).toString(), QStringLiteral("1234"));
    // isServerSettingsEqual compares the server part with the one that was loaded. The record
    // returned below follows the same answer: equal keeps the client part, different removes it.
    QCOMPARE(model.isServerSettingsEqual(), keepsClient);
    const TwgProtocolConfig result = model.getProtocolConfig();
    QCOMPARE(result.clientConfig.has_value(), keepsClient);
    if (keepsClient)
        QCOMPARE(result.clientConfig->clientId, QStringLiteral("client-1"));
}

// An empty version becomes 1.5 as soon as one special junk field holds more than blanks. A version
// that is already set is kept, so 2 is not lowered, and 1.5 stays even after the junk is gone.
void TestProtocolSettingsModels::twgVersionRule_data()
{
    QTest::addColumn<QString>("version");
    QTest::addColumn<QString>("i3");
    QTest::addColumn<bool>("clearI1");
    QTest::addColumn<QString>("expected");
    QTest::newRow("legacy with special junk") << QString() << QStringLiteral("<b 0x02>") << true << "1.5";
    // Nothing was stored in any junk field here, but the load fills I1 with a default, and that
    // alone is enough to raise the version.
    QTest::newRow("legacy with default I1") << QString() << QString() << false << "1.5";
    QTest::newRow("version 2 unchanged") << QStringLiteral("2") << QStringLiteral("<b 0x02>") << true << "2";
    QTest::newRow("all blank stays empty") << QString() << QStringLiteral("   ") << true << "";
    QTest::newRow("1.5 stays") << QStringLiteral("1.5") << QString() << true << "1.5";
}

void TestProtocolSettingsModels::twgVersionRule()
{
    QFETCH(QString, version);
    QFETCH(QString, i3);
    QFETCH(bool, clearI1);
    QFETCH(QString, expected);

    TwgProtocolConfig record;
    record.serverConfig.protocolVersion = version;
    record.serverConfig.i3 = i3;
    TwgConfigModel model;
    model.updateModel(C::Twg2, record);
    // I1 has to be cleared after the load, because a field left empty in the record would be
    // filled again. A single blank is written to show that blank text counts as no junk.
    if (clearI1)
        QVERIFY(write(model, "serverSpecialJunk1", QStringLiteral(" ")));
    QCOMPARE(model.getProtocolConfig().serverConfig.protocolVersion, expected);
}

// The sizes are paddings for WireGuard's four messages of 148, 92, 64 and 32 bytes, and the totals
// must differ. In the first row 10 + 148 and 66 + 92 both give 158, so the messages would have the
// same length.
void TestProtocolSettingsModels::twgFieldChecks_data()
{
    QTest::addColumn<QList<int>>("sizes");
    QTest::addColumn<bool>("equal");
    QTest::newRow("init equals response") << QList<int>{10, 66, 0, 0} << true;
    // Equal paddings do no harm: with 0 everywhere the totals are 148, 92, 64 and 32, which are
    // all different.
    QTest::newRow("all zero") << QList<int>{0, 0, 0, 0} << false;
    QTest::newRow("init equals cookie") << QList<int>{0, 1, 84, 3} << true;
    QTest::newRow("init equals transport") << QList<int>{0, 1, 2, 116} << true;
    // 1 + 92 and 29 + 64 both give 93. The rows around it cover the other pairs, so each of the
    // six possible collisions is tested once.
    QTest::newRow("response equals cookie") << QList<int>{0, 1, 29, 3} << true;
    QTest::newRow("response equals transport") << QList<int>{0, 1, 2, 61} << true;
    QTest::newRow("cookie equals transport") << QList<int>{0, 1, 2, 34} << true;
    // The totals are 198, 192, 84 and 42, so no pair meets although the paddings are large.
    QTest::newRow("apart") << QList<int>{50, 100, 20, 10} << false;
}

void TestProtocolSettingsModels::twgFieldChecks()
{
    QFETCH(QList<int>, sizes);
    QFETCH(bool, equal);
    TwgConfigModel model;
    QCOMPARE(model.isPacketSizeEqual(sizes[0], sizes[1], sizes[2], sizes[3]), equal);
    // One match between any two headers is enough, even when they are not neighbours: here the
    // second equals the fourth. Neither method needs a loaded record.
    QVERIFY(model.isHeadersEqual("1", "2", "3", "2"));
    QVERIFY(model.isHeadersEqual("5", "5", "3", "4"));
    QVERIFY(!model.isHeadersEqual("1", "2", "3", "4"));
}

void TestProtocolSettingsModels::twgRolesAndIndexes()
{
    TwgConfigModel model;
    model.updateModel(C::Twg2, TwgProtocolConfig());
    const auto roles = model.roleNames();
    // The numbers run from 257 to 284 without a gap, which gives 28 roles. The picked values pin
    // both ends and two points between, so a role added or moved in the middle is noticed.
    QCOMPARE(roles.size(), 28);
    QCOMPARE(roles.value(257), QByteArray("subnetAddress"));
    QCOMPARE(roles.value(263), QByteArray("clientSpecialJunk1"));
    QCOMPARE(roles.value(283), QByteArray("serverSpecialJunk5"));
    QCOMPARE(roles.value(284), QByteArray("isTwg2"));
    // The flag is derived from the loaded settings and can only be read.
    QVERIFY(!write(model, "isTwg2", true));
    checkOutsideIndexes(model);

    // A client role written before any load creates an empty client part.
    TwgConfigModel fresh;
    // The value is an integer, as a QML number field may send it, and it is stored as text. With
    // no client part to hold it, the write has to create one first.
    QVERIFY(write(fresh, "clientMtu", 1300));
    QCOMPARE(read(fresh, "clientMtu").toString(), QStringLiteral("1300"));
    QVERIFY(fresh.getProtocolConfig().clientConfig.has_value());
}

void TestProtocolSettingsModels::wireGuardModel()
{
    WireGuardConfigModel model;
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    // This model shows the default MTU even before a load, whereas the TessaroWG model shows empty
    // text at that point.
    QCOMPARE(read(model, "clientMtu").toString(), QStringLiteral("1376")); // no client part yet

    WireGuardProtocolConfig record;
    WireGuardClientConfig client;
    client.clientId = QStringLiteral("wg-1");
    record.clientConfig = client;
    model.updateModel(C::WireGuard, record);
    QCOMPARE(read(model, "subnetAddress").toString(), QStringLiteral("10.8.1.0"));
    QCOMPARE(read(model, "port").toString(), QStringLiteral("51820"));
    QCOMPARE(model.getProtocolConfig().serverConfig.transportProto, QStringLiteral("udp"));
    QCOMPARE(read(model, "clientMtu").toString(), QStringLiteral("1376"));

    // The client edit comes first, while the server part still equals the loaded one, so the
    // client part can be read back. After the port edit below it would be gone from the result.
    QVERIFY(write(model, "clientMtu", QStringLiteral("1280")));
    QVERIFY(model.isServerSettingsEqual());
    QCOMPARE(model.getProtocolConfig().clientConfig->mtu, QStringLiteral("1280"));
    // Text that is no port is stored all the same, and it counts as a server change like any other
    // value.
    QVERIFY(write(model, "port", QStringLiteral("not a port")));
    QCOMPARE(read(model, "port").toString(), QStringLiteral("not a port"));
    QVERIFY(!model.isServerSettingsEqual());
    QVERIFY(!model.getProtocolConfig().clientConfig.has_value());
    checkOutsideIndexes(model);
}

// The record is the same default one in each row, so the container alone decides the transport and
// whether it can be changed. Inside Cloak or ShadowSocks, OpenVPN has to use TCP and its port is
// not for the user to set.
void TestProtocolSettingsModels::openVpnTransportAndEditability_data()
{
    QTest::addColumn<DockerContainer>("container");
    QTest::addColumn<QString>("transport");
    QTest::addColumn<bool>("editable");
    QTest::newRow("openvpn") << DockerContainer(C::OpenVpn) << "udp" << true;
    QTest::newRow("cloak") << DockerContainer(C::Cloak) << "tcp" << false;
    QTest::newRow("shadowsocks") << DockerContainer(C::ShadowSocks) << "tcp" << false;
}

void TestProtocolSettingsModels::openVpnTransportAndEditability()
{
    QFETCH(DockerContainer, container);
    QFETCH(QString, transport);
    QFETCH(bool, editable);

    OpenVpnConfigModel model;
    model.updateModel(container, OpenVpnProtocolConfig());
    QCOMPARE(read(model, "transportProto").toString(), transport);
    QCOMPARE(read(model, "isPortEditable").toBool(), editable);
    QCOMPARE(read(model, "isTransportProtoEditable").toBool(), editable);
    // The remove button follows the same condition as the two editable flags, so one column covers
    // all three.
    QCOMPARE(read(model, "hasRemoveButton").toBool(), editable);
    QCOMPARE(read(model, "subnetAddress").toString(), QStringLiteral("10.8.0.0"));
    QCOMPARE(read(model, "port").toString(), QStringLiteral("1194"));
    QCOMPARE(read(model, "cipher").toString(), QStringLiteral("AES-256-GCM"));
    QCOMPARE(read(model, "hash").toString(), QStringLiteral("SHA512"));
}

void TestProtocolSettingsModels::openVpnRoles()
{
    OpenVpnConfigModel model;
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    QCOMPARE(read(model, "blockDns").toBool(), true); // no client part

    OpenVpnProtocolConfig record;
    // The stored flag has the opposite sense of the role: ncpDisable true reads as automatic
    // negotiation off, and writing true to the role must clear the flag.
    record.serverConfig.ncpDisable = true;
    record.serverConfig.additionalClientConfig = QStringLiteral("route-nopull");
    OpenVpnClientConfig client;
    client.clientId = QStringLiteral("ovpn-1");
    record.clientConfig = client;
    model.updateModel(C::OpenVpn, record);
    // Extra client lines switch DNS blocking on.
    QCOMPARE(read(model, "blockDns").toBool(), true);
    QCOMPARE(read(model, "autoNegotiateEncryprion").toBool(), false);

    QVERIFY(write(model, "autoNegotiateEncryprion", true));
    QCOMPARE(read(model, "autoNegotiateEncryprion").toBool(), true);
    QVERIFY(!model.getProtocolConfig().serverConfig.ncpDisable);
    QVERIFY(!model.getProtocolConfig().clientConfig.has_value()); // a server-side change

    // The edit above was a server change that dropped the client part, so the record is loaded
    // again before a client-only edit is tried.
    model.updateModel(C::OpenVpn, record);
    QVERIFY(write(model, "blockDns", false));
    const OpenVpnProtocolConfig kept = model.getProtocolConfig();
    QVERIFY(kept.clientConfig.has_value());
    // The extra client lines switched blocking on during the load, but a later choice by the user
    // wins and is kept with the client part.
    QCOMPARE(kept.clientConfig->blockOutsideDns, false);
    QVERIFY(!write(model, "isPortEditable", false));
    checkOutsideIndexes(model);
}

// These settings cannot be changed from the page. A write still returns true and sends a signal,
// but nothing is stored and the role reads as empty, so here true does not mean that the value was
// kept.
void TestProtocolSettingsModels::ikev2Model()
{
    Ikev2ConfigModel model;
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    Ikev2ProtocolConfig record;
    record.serverConfig.hostName = QStringLiteral("vpn.example.org");
    record.setClientConfig(QStringLiteral("cfg"), QStringLiteral("vpn.example.org"), QStringLiteral("user"),
                           QStringLiteral("cert"), QStringLiteral("pw"), QStringLiteral("id"));
    model.updateModel(C::Ipsec, record);
    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
    QVERIFY(write(model, "port", QStringLiteral("500")));
    QCOMPARE(changed.count(), 1);
    QCOMPARE(read(model, "port").toString(), QString());
    QVERIFY(write(model, "cipher", QStringLiteral("aes")));
    QCOMPARE(read(model, "cipher").toString(), QString());
    // The whole record is compared, client part included, to show that neither write left a trace.
    QCOMPARE(model.getProtocolConfig(), record);
    checkOutsideIndexes(model);
}

void TestProtocolSettingsModels::serviceAccountModels()
{
    SftpConfigModel sftp;
    QAbstractItemModelTester sftpTester(&sftp, QAbstractItemModelTester::FailureReportingMode::QtTest);
    QCOMPARE(sftp.roleNames().value(258), QByteArray("username"));
    SftpProtocolConfig record;
    record.port = QStringLiteral("2222");
    record.password = QStringLiteral("secret");
    sftp.updateModel(C::Sftp, record);
    // The record had no user name, so the load supplies one. The line below finds it in the record
    // as well, so it would be saved and is not only shown.
    QCOMPARE(read(sftp, "username").toString(), QStringLiteral("sftp_user"));
    QCOMPARE(sftp.getProtocolConfig().userName, QStringLiteral("sftp_user"));
    QCOMPARE(sftp.getProtocolConfig().password, QStringLiteral("secret"));
    QVERIFY(write(sftp, "port", QStringLiteral("22x")));
    QCOMPARE(sftp.getProtocolConfig().port, QStringLiteral("22x")); // stored as typed
    checkOutsideIndexes(sftp);

    Socks5ProxyConfigModel socks;
    Socks5ProxyProtocolConfig socksRecord;
    socksRecord.port = QStringLiteral("1080");
    socks.updateModel(C::Socks5Proxy, socksRecord);
    // SOCKS5 gets no default name: an empty one has to remain empty, and must not be replaced as
    // it is for SFTP.
    QCOMPARE(read(socks, "username").toString(), QString());
    QCOMPARE(socks.getProtocolConfig().userName, QString());
    QSignalSpy changed(&socks, &QAbstractItemModel::dataChanged);
    QVERIFY(write(socks, "username", QStringLiteral("proxy")));
    QVERIFY(write(socks, "password", QStringLiteral("pw")));
    // One signal for each write. The spy was created after the load, so only the two edits are
    // counted.
    QCOMPARE(changed.count(), 2);
    QCOMPARE(socks.getProtocolConfig().userName, QStringLiteral("proxy"));
    QCOMPARE(socks.getProtocolConfig().port, QStringLiteral("1080"));
    checkOutsideIndexes(socks);
}

void TestProtocolSettingsModels::torModel()
{
    TorConfigModel model;
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    // The only role has number 0, the value of Qt::DisplayRole, and not one above Qt::UserRole as
    // in the other models. Comparing the whole hash also shows that nothing else is published.
    QCOMPARE(model.roleNames(), (QHash<int, QByteArray>{{0, "site"}}));
    TorProtocolConfig record;
    record.site = QStringLiteral("abc.onion");
    model.updateModel(C::TorWebSite, record);
    QCOMPARE(read(model, "site").toString(), QStringLiteral("abc.onion"));
    QVERIFY(write(model, "site", QStringLiteral("def.onion")));
    QCOMPARE(model.getProtocolConfig().site, QStringLiteral("def.onion"));
    // A role number that is valid in the other models is unknown here. It must be refused and
    // leave the site unchanged, which the next line checks.
    QVERIFY(!model.setData(model.index(0), QStringLiteral("x"), Qt::UserRole + 1));
    QCOMPARE(model.getProtocolConfig().site, QStringLiteral("def.onion"));
    QVERIFY(!model.data(model.index(1), 0).isValid());
}

// Runs the tests on a core application without a display. The generated moc file has to be
// included after the class, since that class is declared in this source file and not in a header.
QTEST_GUILESS_MAIN(TestProtocolSettingsModels)
#include "tst_protocolsettingsmodels.moc"
