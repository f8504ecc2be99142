// The protocols model over container configs of every kind: the pages each
// protocol opens, the raw client config's line ends, and the None container.

#include "ui/models/protocolsmodel.h"

#include "ui/controllers/pageloader.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QTest>

using namespace tessaro;
namespace C = tessaro::ContainerEnumNS;
namespace P = PageLoader;

namespace {

// Parsing an empty JSON object with the container's default protocol gives a config that holds the
// right protocol kind and nothing set by hand. The tests use it as it stands for the case with no
// client part.
ContainerConfig configOf(DockerContainer container)
{
    ContainerConfig config;
    config.container = container;
    config.protocolConfig = ProtocolConfig::fromJson({}, ContainerProps::defaultProtocol(container));
    return config;
}

// The pointer from getOpenVpnProtocolConfig() is used unchecked, which holds because configOf()
// was given the OpenVpn container just before. The write through it has to land in config itself,
// since config is what gets returned.
ContainerConfig openVpnWithClientText(const QString &text)
{
    ContainerConfig config = configOf(C::OpenVpn);
    OpenVpnClientConfig client;
    client.config = text;
    config.getOpenVpnProtocolConfig()->clientConfig = client;
    return config;
}

// The role number is found by searching roleNames() backwards from its name. For an unknown name
// QHash::key() returns 0, which is Qt::DisplayRole, so a misspelt role shows up as a wrong or
// invalid value and not as a lookup error.
QVariant roleOf(const ProtocolsModel &model, const QByteArray &name)
{
    return model.data(model.index(0), model.roleNames().key(name));
}

} // namespace

// Qt Test pairs slots by name: pagesAndFlags_data() fills a table, then pagesAndFlags() runs once
// for each row, and the rawConfig pair works the same way. Renaming one slot of a pair without the
// other breaks the link.
class TestProtocolsModel : public QObject
{
    Q_OBJECT

private slots:
    void pagesAndFlags_data();
    void pagesAndFlags();
    void rawConfig_data();
    void rawConfig();
    void noneHasNoRows();
};

// The page and protocol enums are cast to int to fit the int columns. Just WireGuard and Twg2
// expect a client page of their own; the other rows expect the OpenVPN settings page there. An
// empty flag means that none of the "is..." roles may be true.
void TestProtocolsModel::pagesAndFlags_data()
{
    QTest::addColumn<DockerContainer>("container");
    QTest::addColumn<int>("serverPage");
    QTest::addColumn<int>("clientPage");
    QTest::addColumn<int>("proto");
    QTest::addColumn<QByteArray>("flag");

    QTest::newRow("openvpn") << DockerContainer(C::OpenVpn) << int(P::PageProtocolOpenVpnSettings)
                             << int(P::PageProtocolOpenVpnSettings) << int(Proto::OpenVpn) << QByteArray("isOpenVpn");
    QTest::newRow("wireguard") << DockerContainer(C::WireGuard) << int(P::PageProtocolWireGuardSettings)
                               << int(P::PageProtocolWireGuardClientSettings) << int(Proto::WireGuard)
                               << QByteArray("isWireGuard");
    QTest::newRow("twg2") << DockerContainer(C::Twg2) << int(P::PageProtocolTwgSettings)
                          << int(P::PageProtocolTwgClientSettings) << int(Proto::Twg) << QByteArray("isTwg");
    QTest::newRow("ikev2") << DockerContainer(C::Ipsec) << int(P::PageProtocolIKev2Settings)
                           << int(P::PageProtocolOpenVpnSettings) << int(Proto::Ikev2) << QByteArray("isIpsec");
    QTest::newRow("xray") << DockerContainer(C::Xray) << int(P::PageProtocolXraySettings)
                          << int(P::PageProtocolOpenVpnSettings) << int(Proto::Xray) << QByteArray("isXray");
    // SSXray is the one row besides OpenVpn whose server page is the OpenVPN one too, although its
    // protocol index stays its own.
    QTest::newRow("ssxray") << DockerContainer(C::SSXray) << int(P::PageProtocolOpenVpnSettings)
                            << int(P::PageProtocolOpenVpnSettings) << int(Proto::SSXray) << QByteArray();
    QTest::newRow("tor") << DockerContainer(C::TorWebSite) << int(P::PageServiceTorWebsiteSettings)
                         << int(P::PageProtocolOpenVpnSettings) << int(Proto::TorWebSite) << QByteArray();
    QTest::newRow("dns") << DockerContainer(C::Dns) << int(P::PageServiceDnsSettings)
                         << int(P::PageProtocolOpenVpnSettings) << int(Proto::Dns) << QByteArray();
    QTest::newRow("sftp") << DockerContainer(C::Sftp) << int(P::PageServiceSftpSettings)
                          << int(P::PageProtocolOpenVpnSettings) << int(Proto::Sftp) << QByteArray("isSftp");
    QTest::newRow("socks5") << DockerContainer(C::Socks5Proxy) << int(P::PageServiceSocksProxySettings)
                            << int(P::PageProtocolOpenVpnSettings) << int(Proto::Socks5Proxy)
                            << QByteArray("isSocks5Proxy");
    QTest::newRow("mtproxy") << DockerContainer(C::MtProxy) << int(P::PageServiceMtProxySettings)
                             << int(P::PageProtocolOpenVpnSettings) << int(Proto::MtProxy) << QByteArray("isMtProxy");
    QTest::newRow("telemt") << DockerContainer(C::Telemt) << int(P::PageServiceTelemtSettings)
                            << int(P::PageProtocolOpenVpnSettings) << int(Proto::Telemt) << QByteArray("isTelemt");
}

void TestProtocolsModel::pagesAndFlags()
{
    QFETCH(DockerContainer, container);
    QFETCH(int, serverPage);
    QFETCH(int, clientPage);
    QFETCH(int, proto);
    QFETCH(QByteArray, flag);

    ProtocolsModel model;
    // The tester is attached before the load, so it checks the model's signals during
    // updateModel() as well and reports a broken model rule as a test failure.
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    model.updateModel(configOf(container));
    QCOMPARE(model.rowCount(), 1);
    QCOMPARE(roleOf(model, "serverProtocolPage").toInt(), serverPage);
    QCOMPARE(roleOf(model, "clientProtocolPage").toInt(), clientPage);
    QCOMPARE(roleOf(model, "protocolIndex").toInt(), proto);
    QCOMPARE(roleOf(model, "protocolString").toString(), ProtocolProps::protoToString(Proto(proto)));
    QCOMPARE(roleOf(model, "protocolName").toString(), ProtocolProps::protocolHumanNames().value(Proto(proto)));
    // Exactly the flag of its own protocol is set.
    for (const char *name : {"isWireGuard", "isTwg", "isOpenVpn", "isXray", "isSftp", "isIpsec",
                                   "isSocks5Proxy", "isMtProxy", "isTelemt"})
        QCOMPARE(roleOf(model, name).toBool(), name == flag);
    // With one row, index(1) is an invalid index, so this asks data() for a valid role at no row.
    QVERIFY(!model.data(model.index(1), model.roleNames().key("protocolIndex")).isValid());
    // UserRole + 17 is 273, one past the last role, 272, which noneHasNoRows() pins.
    QVERIFY(!model.data(model.index(0), Qt::UserRole + 17).isValid());
}

// The carriage return is dropped and a line feed follows every piece between line feeds. So
// "client\n" splits into "client" and an empty piece and gives "client\n\n", and an empty text is
// one empty piece and gives "\n".
void TestProtocolsModel::rawConfig_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("withClient");
    QTest::addColumn<QString>("raw");
    QTest::addColumn<bool>("exists");
    QTest::newRow("crlf lines") << "client\r\nremote 1.2.3.4" << true << "client\nremote 1.2.3.4\n" << true;
    QTest::newRow("ends in line feed") << "client\n" << true << "client\n\n" << true;
    QTest::newRow("empty client text") << "" << true << "\n" << false;
    QTest::newRow("no client part") << "" << false << "\n" << false;
}

void TestProtocolsModel::rawConfig()
{
    QFETCH(QString, text);
    QFETCH(bool, withClient);
    QFETCH(QString, raw);
    // This follows the client text and not the client part: the row with a client part whose text
    // is empty expects false, the same as the row without one.
    QFETCH(bool, exists);

    ProtocolsModel model;
    model.updateModel(withClient ? openVpnWithClientText(text) : configOf(C::OpenVpn));
    QCOMPARE(roleOf(model, "rawConfig").toString(), raw);
    QCOMPARE(roleOf(model, "isClientProtocolExists").toBool(), exists);
}

void TestProtocolsModel::noneHasNoRows()
{
    ProtocolsModel model;
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    QCOMPARE(model.rowCount(), 0);
    model.updateModel(configOf(C::Xray));
    QCOMPARE(model.rowCount(), 1);
    // Created after the Xray load, so the single reset it counts belongs to the switch to None.
    QSignalSpy reset(&model, &QAbstractItemModel::modelReset);
    model.updateModel(configOf(C::None));
    QCOMPARE(reset.count(), 1);
    QCOMPARE(model.rowCount(), 0);
    QVERIFY(!model.data(model.index(0), model.roleNames().key("protocolName")).isValid());
    // 257 is Qt::UserRole + 1 and 272 is Qt::UserRole + 16. Pinning both ends catches a role added
    // at the front or taken out of the middle, which would shift the numbers.
    QCOMPARE(model.roleNames().value(257), QByteArray("protocolName"));
    QCOMPARE(model.roleNames().value(272), QByteArray("isTelemt"));
}

// A QCoreApplication is enough, as no window is opened. The moc file has to be included below
// because the Q_OBJECT class is declared in this source file and not in a header.
QTEST_GUILESS_MAIN(TestProtocolsModel)
#include "tst_protocolsmodel.moc"
