#pragma once

// The export tests' stored servers, an export controller over a settings
// store with an in-memory keyring, and a configurator that issues canned
// clients without a server.

#include "core/catalogue/protocolprops.h"
#include "core/configs/containerconfig.h"
#include "core/settings/secureappsettingsrepository.h"
#include "core/settings/secureserversrepository.h"
#include "server/configurators/configuratorbase.h"
#include "tests/support/settingsstorefixture.h"
#include "transfer/export/exportcontroller.h"
#include "transfer/keys/vpnkey.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QList>

#include <memory>

namespace exportfixtures {

using tessaro::ContainerConfig;
using tessaro::DockerContainer;
namespace Container = tessaro::ContainerEnumNS;

inline QJsonObject object(const char *json)
{
    QJsonParseError error;
    const QJsonObject result = QJsonDocument::fromJson(QByteArray(json), &error).object();
    if (error.error != QJsonParseError::NoError)
        qFatal("bad test JSON: %s", qPrintable(error.errorString()));
    return result;
}

inline QString compact(const QJsonObject &object)
{
    return QString::fromUtf8(QJsonDocument(object).toJson(QJsonDocument::Compact));
}

// The key of the protocol section in a container entry.
inline QString sectionKey(const QJsonObject &entry)
{
    for (auto it = entry.begin(); it != entry.end(); ++it) {
        if (it.key() != QLatin1String("container"))
            return it.key();
    }
    return QString();
}

// The container entry of a kind with the section's defaults, with a client
// part when client is not empty, and extra section values.
inline QJsonObject containerEntry(DockerContainer container, const QJsonObject &client = {},
                                  const QJsonObject &extra = {})
{
    QJsonObject entry =
        ContainerConfig::fromJson(
            QJsonObject{{QStringLiteral("container"), tessaro::ContainerProps::containerToString(container)}})
            .toJson();
    QString key = sectionKey(entry);
    if (key.isEmpty())
        key = tessaro::ProtocolProps::protoToString(tessaro::ContainerProps::defaultProtocol(container));
    QJsonObject section = entry.value(key).toObject();
    for (auto it = extra.begin(); it != extra.end(); ++it)
        section.insert(it.key(), it.value());
    if (!client.isEmpty())
        section.insert(QStringLiteral("last_config"), compact(client));
    entry.insert(key, section);
    return ContainerConfig::fromJson(entry).toJson();
}

// An own server with credentials, its DNS pair and containers.
inline QJsonObject adminServer(const QJsonArray &containers, const QString &defaultContainer)
{
    QJsonObject server = object(R"({
        "description": "Office", "hostName": "203.0.113.5", "userName": "root", "password": "s3cret-pass",
        "port": 22, "dns1": "9.9.9.9", "dns2": "149.112.112.112"})");
    server.insert(QStringLiteral("containers"), containers);
    server.insert(QStringLiteral("defaultContainer"), defaultContainer);
    return server;
}

// What a canned configurator was asked and what it answers.
struct IssueScript
{
    struct Call
    {
        tessaro::ServerCredentials credentials;
        DockerContainer container = Container::None;
        ContainerConfig config;
        tessaro::DnsSettings dns;
        bool hasSession = false;
    };

    tessaro::ErrorCode error = tessaro::ErrorCode::NoError;
    QString clientText; // the issued client's config text
    QString clientId;
    QList<Call> calls;
    int configuratorsMade = 0;
};

// Issues the scripted client: the given config with a client part
// {"config": clientText, "clientId": clientId}.
class CannedConfigurator : public ConfiguratorBase
{
public:
    CannedConfigurator(IssueScript *script, SshSession *session) : ConfiguratorBase(session), m_script(script) {}

    tessaro::ProtocolConfig createConfig(const tessaro::ServerCredentials &credentials, DockerContainer container,
                                         const ContainerConfig &containerConfig, const tessaro::DnsSettings &dns,
                                         tessaro::ErrorCode &errorCode) override
    {
        m_script->calls.append({credentials, container, containerConfig, dns, m_sshSession != nullptr});
        if (m_script->error != tessaro::ErrorCode::NoError) {
            errorCode = m_script->error;
            return containerConfig.protocolConfig;
        }
        QJsonObject client{{QStringLiteral("config"), m_script->clientText}};
        if (!m_script->clientId.isEmpty())
            client.insert(QStringLiteral("clientId"), m_script->clientId);
        QJsonObject entry = containerConfig.toJson();
        const QString key = sectionKey(entry);
        QJsonObject section = entry.value(key).toObject();
        section.insert(QStringLiteral("last_config"), compact(client));
        entry.insert(key, section);
        return ContainerConfig::fromJson(entry).protocolConfig;
    }

private:
    IssueScript *m_script;
};

// An export controller over a fresh settings store; its configurators are
// canned ones that follow the script (none when noConfigurator is set).
struct ExportFixture
{
    explicit ExportFixture(const QString &app)
        : store(app), appSettings(store.settings.get()), controller(store.repository.get(), &appSettings)
    {
        reset();
    }

    void reset()
    {
        store.repository->clearServers();
        appSettings.setPrimaryDns(QStringLiteral("1.1.1.1"));
        appSettings.setSecondaryDns(QStringLiteral("1.0.0.1"));
        appSettings.setUseTessaroDns(false);
        script = IssueScript();
        noConfigurator = false;
        controller.setConfiguratorFactory([this](tessaro::Proto, SshSession *session) {
            ++script.configuratorsMade;
            return noConfigurator ? nullptr : std::make_unique<CannedConfigurator>(&script, session);
        });
    }

    QString addServer(const QJsonObject &server, tessaro::ServerConfigType kind)
    {
        return store.repository->addServer(QString(), server, kind);
    }

    tessaro::test::SettingsStoreFixture<SecureServersRepository> store;
    SecureAppSettingsRepository appSettings;
    ExportController controller;
    IssueScript script;
    bool noConfigurator = false;
};

// The server object inside a vpn:// key.
inline QJsonObject keyServer(const QString &key)
{
    return QJsonDocument::fromJson(VpnKey::readVpnKey(key).bytes).object();
}

} // namespace exportfixtures
