// The containers model over fixture container maps: one row per container
// kind whatever is installed, the legacy TessaroWG texts, the rules for
// unsupported and service kinds, the None row and rows outside the model.

#include "ui/models/containersmodel.h"

#include "core/catalogue/containerprops.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QTest>

using namespace tessaro;
namespace C = tessaro::ContainerEnumNS;

namespace {

// Feeds ContainersModel small maps of container configs through updateModel and reads the answers
// back by role name. This helper builds a config from an empty protocol object; for an imported
// one it goes through JSON, sets isThirdPartyConfig in the section of the container's protocol and
// parses the result again. A row's number equals the container's enum value, so the tests use
// either: row 1 is Twg, row 3 WireGuard, row 12 Sftp. Each test makes its own model, so nothing
// carries over between them.
ContainerConfig config(DockerContainer container, bool thirdParty = false)
{
    ContainerConfig result;
    result.container = container;
    result.protocolConfig = ProtocolConfig::fromJson({}, ContainerProps::defaultProtocol(container));
    if (thirdParty) {
        QJsonObject json = result.toJson();
        QJsonObject section = json.value(ContainerProps::containerToProtocolString(container)).toObject();
        section.insert(QStringLiteral("isThirdPartyConfig"), true);
        json.insert(ContainerProps::containerToProtocolString(container), section);
        result = ContainerConfig::fromJson(json);
    }
    return result;
}

// Returns the value unconverted, so a comparison also sees its type. For a name the model lacks,
// key() gives 0, which is Qt::DisplayRole.
QVariant roleOf(const ContainersModel &model, int row, const QByteArray &name)
{
    return model.data(model.index(row), model.roleNames().key(name));
}

} // namespace

class TestContainersModel : public QObject
{
    Q_OBJECT

private slots:
    void rolesOfEveryRow_data();
    void rolesOfEveryRow();
    void roleIdsFollowTheTable();
    void legacyTwgTexts();
    void noneRowAndOutsideRows();
    void installedQueriesAndProcessedContainer();
};

// The expectations assume the map that rolesOfEveryRow sets, with WireGuard as the only installed
// container. Changing that map changes the isInstalled rows here.
void TestContainersModel::rolesOfEveryRow_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<QByteArray>("role");
    QTest::addColumn<QVariant>("expected");

    QTest::newRow("twg not installed: not allowed") << 1 << QByteArray("isInstallationAllowed") << QVariant(false);
    QTest::newRow("twg not installed: legacy name") << 1 << QByteArray("name") << QVariant("Halvorine Legacy");
    QTest::newRow("twg not installed") << 1 << QByteArray("isInstalled") << QVariant(false);
    QTest::newRow("twg2 easy setup") << 2 << QByteArray("isEasySetupContainer") << QVariant(true);
    QTest::newRow("twg2 easy order") << 2 << QByteArray("easySetupOrder") << QVariant(1);
    QTest::newRow("twg2 allowed") << 2 << QByteArray("isInstallationAllowed") << QVariant(true);
    // Unsupported kinds are refused for installation but still count as VPN containers, so
    // isVpnContainer alone does not tell whether a kind can be installed.
    for (int row : {5, 6}) {
        const QByteArray tag = row == 5 ? "cloak" : "shadowsocks";
        QTest::newRow(tag + " unsupported") << row << QByteArray("isUnsupportedContainer") << QVariant(true);
        QTest::newRow(tag + " not allowed") << row << QByteArray("isInstallationAllowed") << QVariant(false);
        QTest::newRow(tag + " vpn") << row << QByteArray("isVpnContainer") << QVariant(true);
    }
    QTest::newRow("none service type") << 0 << QByteArray("serviceType") << QVariant(0);
    QTest::newRow("ssxray service type") << 9 << QByteArray("serviceType") << QVariant(0);
    // SSXray is neither a VPN nor a service kind. This is why both installed queries answer false
    // further down when it is the only container.
    QTest::newRow("ssxray not vpn") << 9 << QByteArray("isVpnContainer") << QVariant(false);
    QTest::newRow("ssxray not service") << 9 << QByteArray("isServiceContainer") << QVariant(false);
    QTest::newRow("sftp service") << 12 << QByteArray("isServiceContainer") << QVariant(true);
    QTest::newRow("sftp flag") << 12 << QByteArray("isSftp") << QVariant(true);
    QTest::newRow("ipsec flag") << 7 << QByteArray("isIpsec") << QVariant(true);
    QTest::newRow("dns flag") << 11 << QByteArray("isDns") << QVariant(true);
    QTest::newRow("tor flag") << 10 << QByteArray("isTorWebsite") << QVariant(true);
    QTest::newRow("socks flag") << 13 << QByteArray("isSocks5Proxy") << QVariant(true);
    QTest::newRow("mtproxy flag") << 14 << QByteArray("isMtProxy") << QVariant(true);
    QTest::newRow("telemt flag") << 15 << QByteArray("isTelemt") << QVariant(true);
    // Telemt has a flag of its own, and isMtProxy does not cover it.
    QTest::newRow("telemt is not mtproxy") << 15 << QByteArray("isMtProxy") << QVariant(false);
    QTest::newRow("container id") << 8 << QByteArray("dockerContainer") << QVariant(8);
    QTest::newRow("container key") << 3 << QByteArray("containerString")
                                   << QVariant(ContainerProps::containerToString(C::WireGuard));
    QTest::newRow("wireguard installed") << 3 << QByteArray("isInstalled") << QVariant(true);
    QTest::newRow("openvpn not installed") << 4 << QByteArray("isInstalled") << QVariant(false);
    // A row that is not installed must answer false; an invalid value would not equal
    // QVariant(false).
    QTest::newRow("not installed: no third party") << 4 << QByteArray("isThirdPartyConfig") << QVariant(false);
}

void TestContainersModel::rolesOfEveryRow()
{
    QFETCH(int, row);
    QFETCH(QByteArray, role);
    QFETCH(QVariant, expected);

    ContainersModel model;
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    model.updateModel({{C::WireGuard, config(C::WireGuard)}});
    // One container is installed, yet all 16 kinds have a row, numbered 0 to 15.
    QCOMPARE(model.rowCount(), 16);
    // Catches a misspelt role: key() then returns 0, which is not among the model's role ids.
    QVERIFY(model.roleNames().contains(model.roleNames().key(role)));
    QCOMPARE(roleOf(model, row, role), expected);
}

// The ids are pinned because they have a gap: 257 to 271 are 15 roles, 272 is unused, and 273 to
// 285 are 13 more, which makes the 28 checked at the end. A role inserted in the middle would
// shift those after it.
void TestContainersModel::roleIdsFollowTheTable()
{
    ContainersModel model;
    const auto roles = model.roleNames();
    QCOMPARE(roles.value(257), QByteArray("name"));
    QCOMPARE(roles.value(271), QByteArray("isCurrentlyProcessed"));
    QVERIFY(!roles.contains(272));
    QCOMPARE(roles.value(273), QByteArray("isSupported"));
    QCOMPARE(roles.value(285), QByteArray("isTelemt"));
    QCOMPARE(roles.size(), 28);
}

// The name depends on the third-party flag and not on whether Twg is installed: rolesOfEveryRow
// finds the legacy name with Twg absent, and here it stays with Twg present until an imported
// config replaces it.
void TestContainersModel::legacyTwgTexts()
{
    ContainersModel model;
    const QString catalogueName = ContainerProps::containerHumanNames().value(C::Twg);
    model.updateModel({{C::Twg, config(C::Twg)}});
    QCOMPARE(roleOf(model, 1, "name").toString(), QStringLiteral("Halvorine Legacy"));
    QVERIFY(roleOf(model, 1, "description").toString().startsWith(QStringLiteral("Halvorine is a fast")));
    QCOMPARE(roleOf(model, 1, "isInstalled").toBool(), true);
    QCOMPARE(roleOf(model, 1, "isThirdPartyConfig").toBool(), false);

    // An imported config shows the catalogue's texts.
    model.updateModel({{C::Twg, config(C::Twg, true)}});
    QCOMPARE(roleOf(model, 1, "isThirdPartyConfig").toBool(), true);
    QCOMPARE(roleOf(model, 1, "name").toString(), catalogueName);
    QCOMPARE(roleOf(model, 1, "description").toString(), ContainerProps::containerDescriptions().value(C::Twg));
}

void TestContainersModel::noneRowAndOutsideRows()
{
    ContainersModel model;
    // None is put into the map on purpose: its row must give an empty object even when a config is
    // stored for it.
    model.updateModel({{C::None, config(C::None)}, {C::Sftp, config(C::Sftp)}});
    QCOMPARE(roleOf(model, 0, "config").toJsonObject(), QJsonObject());
    QCOMPARE(model.getContainerConfig(0), QJsonObject());
    QCOMPARE(model.getContainerConfig(12), config(C::Sftp).toJson());
    // Rows end at 15, so 16 is the first one outside.
    QCOMPARE(model.getContainerConfig(16), QJsonObject());

    // Rows 16 and -1 and indexes of no model give nothing for any role.
    ContainersModel other;
    // Runs over ids 257 to 285, which takes in every named role and the unused 272.
    for (int role = Qt::UserRole + 1; role <= Qt::UserRole + 29; ++role) {
        QVERIFY(!model.data(model.index(16), role).isValid());
        QVERIFY(!model.data(model.index(-1), role).isValid());
        // Row 3 exists in this model too, so only the index's owner can be the reason to refuse
        // it.
        QVERIFY(!model.data(other.index(3), role).isValid());
        // A list has one column, so column 1 lies outside it although the row is valid.
        QVERIFY(!model.data(model.index(3, 1), role).isValid());
    }
    QVERIFY(!model.data(model.index(3), Qt::UserRole + 16).isValid()); // 272
    QVERIFY(!model.data(model.index(3), Qt::DisplayRole).isValid());
}

void TestContainersModel::installedQueriesAndProcessedContainer()
{
    ContainersModel model;
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    QVERIFY(!model.hasInstalledServices());
    QVERIFY(!model.hasInstalledProtocols());
    QCOMPARE(model.getProcessedContainerName(), QString());

    // Attached just before the update, so the count of 1 means that replacing the map takes
    // exactly one reset.
    QSignalSpy reset(&model, &QAbstractItemModel::modelReset);
    model.updateModel({{C::Sftp, config(C::Sftp)}});
    QCOMPARE(reset.count(), 1);
    QVERIFY(model.hasInstalledServices());
    QVERIFY(!model.hasInstalledProtocols());
    // updateModel replaces the whole map and does not add to it: Sftp is gone after this call, so
    // the services query turns false again.
    model.updateModel({{C::SSXray, config(C::SSXray)}});
    QVERIFY(!model.hasInstalledServices());
    QVERIFY(!model.hasInstalledProtocols());
    model.updateModel({{C::Xray, config(C::Xray)}});
    QVERIFY(model.hasInstalledProtocols());

    QVERIFY(model.isServiceContainer(C::Dns));
    QVERIFY(!model.isServiceContainer(C::Xray));
    // A number that is no container kind gives a plain false.
    QVERIFY(!model.isServiceContainer(-1));
    // Only Xray is in the map at this point, so these answers do not need the container to be
    // installed.
    QVERIFY(!model.isInstallationAllowed(C::Twg));
    QVERIFY(!model.isInstallationAllowed(C::Cloak));
    QVERIFY(model.isInstallationAllowed(C::Twg2));
    // Compared with the catalogue's own answer and not with a fixed value, since it may differ
    // between platforms.
    QCOMPARE(model.isSupportedByCurrentPlatform(C::Xray), ContainerProps::isSupportedByCurrentPlatform(C::Xray));
    // The default protocol of a container, by which pages find its port.
    QCOMPARE(model.defaultProtocol(C::WireGuard), int(tessaro::ProtocolEnumNS::Proto::WireGuard));
    QCOMPARE(model.defaultProtocol(C::Xray), int(tessaro::ProtocolEnumNS::Proto::Xray));
    QCOMPARE(model.defaultProtocol(C::None), int(ContainerProps::defaultProtocol(C::None)));

    // The processed container changes what the rows say, without a signal.
    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
    // The role is worked out from the stored index when it is read, so the rows answer correctly
    // at once. No dataChanged is sent, so a view is not prompted to read them again.
    model.setProcessedContainerIndex(C::Xray);
    QCOMPARE(changed.count(), 0);
    QCOMPARE(roleOf(model, C::Xray, "isCurrentlyProcessed").toBool(), true);
    QCOMPARE(roleOf(model, C::WireGuard, "isCurrentlyProcessed").toBool(), false);
    QCOMPARE(model.getProcessedContainerName(), ContainerProps::containerHumanNames().value(C::Xray));
    // The processed name follows the same rule as the name role: Twg has no imported config here,
    // so its legacy name is given.
    model.setProcessedContainerIndex(C::Twg);
    QCOMPARE(model.getProcessedContainerName(), QStringLiteral("Halvorine Legacy"));
    // With -1 no container is being processed, and the name is empty as it was at the start.
    model.setProcessedContainerIndex(-1);
    QCOMPARE(model.getProcessedContainerName(), QString());
    model.openContainerSettings(C::Xray);
}

QTEST_GUILESS_MAIN(TestContainersModel)
#include "tst_containersmodel.moc"
