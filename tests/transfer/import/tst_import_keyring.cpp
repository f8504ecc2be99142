// Imports into the real settings store, whose key lives in the session's
// keyring: native configs of every kind and servers carried by vpn:// keys
// are stored as parsed and read back the same after a restart, with every
// value of their client parts (obfuscation values included).

#include "importfixtures.h"

#include "core/configs/serverconfig.h"
#include "transfer/keys/vpnkey.h"

#include <QSignalSpy>
#include <QTest>

using namespace importfixtures;
using tessaro::ConfigType;
using tessaro::ErrorCode;
using tessaro::ServerConfigType;

class TestImportKeyring : public QObject
{
    Q_OBJECT

private slots:
    void nativeConfigsSurviveRestart();
    void keyRoundTrip_data();
    void keyRoundTrip();
};

namespace {

const QString kApp = QStringLiteral("import-keyring");

// The real settings store with the servers repository and an import
// controller over it.
struct RealStore
{
    RealStore()
        : settings(tessaro::test::kTestOrganization, kApp, nullptr, true), servers(&settings), appSettings(&settings),
          controller(&servers, &appSettings)
    {
    }

    SecureQSettings settings;
    SecureServersRepository servers;
    SecureAppSettingsRepository appSettings;
    ImportController controller;
};

// The client part of the stored record's only container, as JSON.
QJsonObject storedClientPart(const tessaro::NativeServerConfig &record)
{
    if (record.containers.size() != 1)
        return QJsonObject();
    return record.containers.first().getClientConfigJson();
}

// The server with every "last_config" text replaced by the object it holds:
// the import writes client parts in the indented form, keys may carry the
// compact one.
QJsonObject withParsedClientParts(QJsonObject server)
{
    QJsonArray containers = server.value(QStringLiteral("containers")).toArray();
    for (qsizetype i = 0; i < containers.size(); ++i) {
        QJsonObject container = containers.at(i).toObject();
        for (const QString &key : container.keys()) {
            QJsonObject section = container.value(key).toObject();
            if (!section.contains(QStringLiteral("last_config")))
                continue;
            section.insert(
                QStringLiteral("last_config"),
                QJsonDocument::fromJson(section.value(QStringLiteral("last_config")).toString().toUtf8()).object());
            container.insert(key, section);
        }
        containers.replace(i, container);
    }
    server.insert(QStringLiteral("containers"), containers);
    return server;
}

} // namespace

void TestImportKeyring::nativeConfigsSurviveRestart()
{
    struct Case
    {
        QString file;
        QString protocolKey;
        QJsonObject (*expected)(const QString &);
    };
    const QList<Case> cases = {
        {QStringLiteral("client.ovpn"), QStringLiteral("openvpn"), &openVpnServer},
        {QStringLiteral("plain.conf"), QStringLiteral("wireguard"), &plainWireGuardServer},
        {QStringLiteral("tessarowg.conf"), QStringLiteral("twg"), &tessaroWgServer},
    };
    QStringList names;
    {
        RealStore store;
        store.servers.clearServers();
        QSignalSpy finished(&store.controller, &ImportController::importFinished);
        for (const Case &c : cases) {
            const tessaro::ImportResult result = store.controller.extractConfigFromFile(fixturePath(c.file));
            QCOMPARE(result.errorCode, ErrorCode::NoError);
            const QString name = result.config.value(QStringLiteral("description")).toString();
            QCOMPARE(result.config, c.expected(name));
            names.append(name);
            store.controller.importConfig(result.config);
        }
        QCOMPARE(finished.count(), cases.size());
    }
    // Each import took the next free name.
    QCOMPARE(names, (QStringList{QStringLiteral("Server"), QStringLiteral("Server 2"), QStringLiteral("Server 3")}));

    RealStore restarted;
    const QStringList ids = restarted.servers.serverIds();
    QCOMPARE(ids.size(), cases.size());
    for (int i = 0; i < cases.size(); ++i) {
        QCOMPARE(restarted.servers.serverKind(ids.at(i)), ServerConfigType::Native);
        const std::optional<tessaro::NativeServerConfig> record = restarted.servers.nativeServerConfig(ids.at(i));
        QVERIFY(record);
        const QJsonObject expected = cases.at(i).expected(names.at(i));
        QCOMPARE(*record, tessaro::NativeServerConfig::fromJson(expected));
        // Every value of the parsed client part is in the stored record.
        const QJsonObject stored = storedClientPart(*record);
        const QJsonObject parsed = clientPart(expected, cases.at(i).protocolKey);
        for (auto it = parsed.begin(); it != parsed.end(); ++it)
            QVERIFY2(stored.value(it.key()) == it.value(), qPrintable(cases.at(i).file + QLatin1Char(' ') + it.key()));
    }
}

void TestImportKeyring::keyRoundTrip_data()
{
    QTest::addColumn<QJsonObject>("server");
    QTest::addColumn<int>("kind");

    const QString twgClient = QStringLiteral(
        R"({"config": "[Interface]\n", "client_priv_key": "k", "mtu": "1376", "Jc": "3", "S3": "7", "I1": "<t>"})");
    QJsonObject full = object(R"({"description": "Office", "hostName": "203.0.113.10", "userName": "admin",
        "password": "ssh-pass", "port": 2222, "dns1": "1.1.1.1", "dns2": "9.9.9.9",
        "defaultContainer": "tessaro-twg2",
        "containers": [
            {"container": "tessaro-twg2", "twg": {"port": "41000", "transport_proto": "udp",
             "protocol_version": "2", "Jc": "3", "S3": "7", "H1": "11", "I1": "<t>"}},
            {"container": "tessaro-xray", "xray": {"port": "443", "xray_transport": "raw"}},
            {"container": "tessaro-dns", "dns": {}}]})");
    QTest::newRow("full access") << full << int(ServerConfigType::SelfHostedAdmin);

    QJsonObject connection = object(R"({"description": "Shared", "hostName": "203.0.113.11",
        "defaultContainer": "tessaro-twg2", "dns1": "1.1.1.1", "dns2": "1.0.0.1",
        "containers": [{"container": "tessaro-twg2", "twg": {"port": "41000", "transport_proto": "udp"}}]})");
    QJsonObject section = connection.value(QStringLiteral("containers"))
                              .toArray()
                              .at(0)
                              .toObject()
                              .value(QStringLiteral("twg"))
                              .toObject();
    section.insert(QStringLiteral("last_config"), twgClient);
    connection.insert(QStringLiteral("containers"),
                      QJsonArray{QJsonObject{{QStringLiteral("container"), QStringLiteral("tessaro-twg2")},
                                             {QStringLiteral("twg"), section}}});
    QTest::newRow("connection") << connection << int(ServerConfigType::SelfHostedUser);
}

void TestImportKeyring::keyRoundTrip()
{
    QFETCH(QJsonObject, server);
    QFETCH(int, kind);

    RealStore store;
    store.servers.clearServers();
    const QString key = VpnKey::serverToVpnKey(server);
    QVERIFY(key.startsWith(QStringLiteral("vpn://")));

    const tessaro::ImportResult result = store.controller.extractConfigFromData(key);
    QCOMPARE(result.errorCode, ErrorCode::NoError);
    QCOMPARE(result.configType, ConfigType::Tessaro);
    QCOMPARE(withParsedClientParts(result.config), withParsedClientParts(server));

    QSignalSpy finished(&store.controller, &ImportController::importFinished);
    store.controller.importConfig(result.config);
    QCOMPARE(finished.count(), 1);
    const QString id = store.servers.serverIdAt(0);
    QCOMPARE(int(store.servers.serverKind(id)), kind);
    if (kind == int(ServerConfigType::SelfHostedAdmin))
        QCOMPARE(store.servers.selfHostedAdminServerConfig(id)->toJson(),
                 tessaro::SelfHostedAdminServerConfig::fromJson(server).toJson());
    else
        QCOMPARE(store.servers.selfHostedUserServerConfig(id)->toJson(),
                 tessaro::SelfHostedUserServerConfig::fromJson(server).toJson());
}

QTEST_GUILESS_MAIN(TestImportKeyring)
#include "tst_import_keyring.moc"
