// The shared DNS substitution of the configurators and the container-config
// forms of the apply operations.

#include "server/configurators/configuratorbase.h"

#include <QTest>

using namespace tessaro;

namespace {

// Issues nothing: only the default apply operations are under test.
class AdaptOnlyConfigurator : public ConfiguratorBase
{
public:
    AdaptOnlyConfigurator()
        : ConfiguratorBase(nullptr)
    {
    }
    ProtocolConfig createConfig(const ServerCredentials &, DockerContainer, const ContainerConfig &,
                                const DnsSettings &, ErrorCode &errorCode) override
    {
        errorCode = ErrorCode::InternalError;
        return {};
    }
};

ProtocolConfig wireGuardWithText(const QString &text)
{
    WireGuardProtocolConfig record;
    record.clientConfig = WireGuardClientConfig{};
    record.clientConfig->config = text;
    return record;
}

} // namespace

class TestConfiguratorBase : public QObject
{
    Q_OBJECT

private slots:
    void fillsDnsPlaceholders_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected");
        QTest::newRow("both on one line") << "DNS = $PRIMARY_DNS, $SECONDARY_DNS" << "DNS = 1.1.1.1, 9.9.9.9";
        QTest::newRow("second occurrence")
            << "a $PRIMARY_DNS\nb $PRIMARY_DNS $SECONDARY_DNS $SECONDARY_DNS" << "a 1.1.1.1\nb 1.1.1.1 9.9.9.9 9.9.9.9";
        QTest::newRow("lower case kept") << "$primary_dns $Secondary_Dns" << "$primary_dns $Secondary_Dns";
        QTest::newRow("no placeholder") << "[Interface]" << "[Interface]";
    }
    void fillsDnsPlaceholders()
    {
        QFETCH(QString, text);
        QFETCH(QString, expected);
        AdaptOnlyConfigurator configurator;
        ConfiguratorBase &base = configurator;
        const DnsSettings dns{QStringLiteral("1.1.1.1"), QStringLiteral("9.9.9.9")};

        const ProtocolConfig exported = base.applyExportSettings(dns, wireGuardWithText(text));
        QCOMPARE(clientConfigText(exported), expected);

        ConnectionSettings settings;
        settings.primaryDns = dns.primaryDns;
        settings.secondaryDns = dns.secondaryDns;
        const ProtocolConfig local = base.applyLocalSettings(settings, wireGuardWithText(text));
        QCOMPARE(clientConfigText(local), expected);
        // A second pass finds nothing left to fill.
        QCOMPARE(base.applyLocalSettings(settings, local), local);
    }

    void configWithoutClientPartPassesUnchanged()
    {
        AdaptOnlyConfigurator configurator;
        ConfiguratorBase &base = configurator;
        WireGuardProtocolConfig record;
        record.serverConfig.port = QStringLiteral("51820");
        const ProtocolConfig config = record;
        QCOMPARE(base.applyLocalSettings(ConnectionSettings{}, config), config);
        QCOMPARE(base.applyExportSettings(DnsSettings{}, config), config);
    }

    void containerConfigFormsAdaptTheRecordInside()
    {
        AdaptOnlyConfigurator configurator;
        ConfiguratorBase &base = configurator;
        ContainerConfig container;
        container.container = ContainerEnumNS::WireGuard;
        container.protocolConfig = wireGuardWithText(QStringLiteral("DNS = $PRIMARY_DNS, $SECONDARY_DNS"));

        LocalConnectionSettings local;
        local.primaryDns = QStringLiteral("10.0.0.1");
        local.secondaryDns = QStringLiteral("10.0.0.2");
        const ContainerConfig adapted = base.applyLocalSettings(local, container);
        QCOMPARE(adapted.container, ContainerEnumNS::WireGuard);
        QCOMPARE(adapted.getNativeConfig(), QStringLiteral("DNS = 10.0.0.1, 10.0.0.2"));

        const ContainerConfig exported = base.applyExportSettings(DnsSettings{"8.8.8.8", "8.8.4.4"}, container);
        QCOMPARE(exported.getNativeConfig(), QStringLiteral("DNS = 8.8.8.8, 8.8.4.4"));
    }

    void localSettingsMapOntoConnectionSettings()
    {
        LocalConnectionSettings local;
        local.primaryDns = QStringLiteral("a");
        local.secondaryDns = QStringLiteral("b");
        local.isGatewayServer = true;
        local.sitesSplitTunnelingEnabled = true;
        local.routeMode = route_mode_ns::VpnAllExceptSites;
        const ConnectionSettings settings = ConnectionSettings::fromLocal(local);
        QCOMPARE(settings.primaryDns, QStringLiteral("a"));
        QCOMPARE(settings.secondaryDns, QStringLiteral("b"));
        QVERIFY(settings.isApiConfig);
        QVERIFY(settings.isSitesSplitTunnelingEnabled);
        QCOMPARE(settings.routeMode, route_mode_ns::VpnAllExceptSites);
    }

    void factoryMakesNothingForServiceProtocols_data()
    {
        QTest::addColumn<int>("proto");
        for (int proto : {0, 7, 8, 9, 10, 11, 12, 99})
            QTest::newRow(qPrintable(QString::number(proto))) << proto;
    }
    void factoryMakesNothingForServiceProtocols()
    {
        QFETCH(int, proto);
        QVERIFY(!ConfiguratorBase::createConfigurator(static_cast<Proto>(proto), nullptr));
    }
};

QTEST_GUILESS_MAIN(TestConfiguratorBase)
#include "tst_configuratorbase.moc"
