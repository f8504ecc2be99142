/*
 * Builds the JSON that the repository tests feed in and reads back what the repository left in the
 * settings. The free functions return plain objects whose fields alone decide which kind a server
 * is taken for, and withId and listText turn them into a stored list. Store writes such a list
 * while no repository is open and then opens one over it, so loading runs as at a start. Its
 * stored... readers go to the settings on each call, so a test can set them against what the
 * repository holds in memory.
 */
#pragma once

// Small stored server objects of every kind, and a settings store with its
// servers repository that can be reopened as after a restart.

#include "core/settings/secureserversrepository.h"
#include "core/settings/serverslistencoding.h"
#include "tests/support/settingsstorefixture.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStringList>

namespace fixtures {

inline const QString &kOrg = tessaro::test::kTestOrganization;
inline const QString kServersList = QStringLiteral("Servers/serversList");
inline const QString kDefaultServerId = QStringLiteral("Servers/defaultServerId");
inline const QString kDefaultServerIndex = QStringLiteral("Servers/defaultServerIndex");
// Unlike the three settings keys above, this is a key inside each stored server object.
inline const QString kStorageId = QStringLiteral("storageServerId");

// One element of "containers": {"container": key, <section key>: section}.
inline QJsonObject container(const QString &key, const QString &sectionKey, const QJsonObject &section = {})
{
    return {{QStringLiteral("container"), key}, {sectionKey, section}};
}

inline QJsonObject wireguard(const QJsonObject &section = {})
{
    return container(QStringLiteral("tessaro-wireguard"), QStringLiteral("wireguard"), section);
}

inline QJsonObject dnsContainer()
{
    return container(QStringLiteral("tessaro-dns"), QStringLiteral("dns"));
}

// An own server with SSH credentials.
inline QJsonObject adminServer(const QString &description, const QString &host = QStringLiteral("203.0.113.5"))
{
    // User name, password and port are what userServer lacks, and the tests expect SelfHostedAdmin
    // for an object that has them.
    QJsonObject server{{QStringLiteral("hostName"), host},
                       {QStringLiteral("userName"), QStringLiteral("root")},
                       {QStringLiteral("password"), QStringLiteral("s3cret-pass")},
                       {QStringLiteral("port"), 22},
                       {QStringLiteral("containers"), QJsonArray{wireguard()}},
                       {QStringLiteral("defaultContainer"), QStringLiteral("tessaro-wireguard")}};
    if (!description.isEmpty())
        server.insert(QStringLiteral("description"), description);
    return server;
}

// An own server shared without credentials.
inline QJsonObject userServer(const QString &description, const QString &host = QStringLiteral("198.51.100.7"))
{
    QJsonObject server{{QStringLiteral("hostName"), host},
                       {QStringLiteral("containers"), QJsonArray{wireguard()}},
                       {QStringLiteral("defaultContainer"), QStringLiteral("tessaro-wireguard")}};
    if (!description.isEmpty())
        server.insert(QStringLiteral("description"), description);
    return server;
}

// An imported config that this system did not issue.
inline QJsonObject nativeServer(const QString &description, const QString &host = QStringLiteral("192.0.2.44"))
{
    QJsonObject server = userServer(description, host);
    // Replaces the containers set by userServer. The flag inside the section is the sole
    // difference between the two objects, and it alone makes the kind Native.
    server.insert(QStringLiteral("containers"), QJsonArray{wireguard({{QStringLiteral("isThirdPartyConfig"), true}})});
    return server;
}

// A gateway service of the given service type ("tessaro-free",
// "tessaro-premium", "external-premium").
inline QJsonObject gatewayServer(const QString &serviceType, const QString &name, const QString &description,
                                 const QJsonObject &extraApiConfig = {})
{
    QJsonObject api = extraApiConfig;
    // Inserted after the extra fields are copied, so serviceType wins over a "service_type" among
    // them.
    api.insert(QStringLiteral("service_type"), serviceType);
    QJsonObject server{{QStringLiteral("config_version"), 2},
                       {QStringLiteral("hostName"), QStringLiteral("gw.example.net")},
                       {QStringLiteral("api_config"), api}};
    if (!name.isEmpty())
        server.insert(QStringLiteral("name"), name);
    if (!description.isEmpty())
        server.insert(QStringLiteral("description"), description);
    return server;
}

// A version-1 gateway config.
inline QJsonObject legacyServer(const QString &description)
{
    return {{QStringLiteral("config_version"), 1},
            {QStringLiteral("description"), description},
            {QStringLiteral("hostName"), QStringLiteral("legacy.example.net")},
            {QStringLiteral("api_endpoint"), QStringLiteral("https://legacy.example.net/v1")}};
}

inline QJsonObject withId(QJsonObject server, const QString &id)
{
    // The object came by value, so the caller's copy keeps its fields. An id already present is
    // replaced.
    server.insert(kStorageId, id);
    return server;
}

// The settings store with a servers repository, and the stored list as it
// is on disk.
struct Store : tessaro::test::SettingsStoreFixture<SecureServersRepository>
{
    using SettingsStoreFixture::SettingsStoreFixture;

    // Writes a stored list (and default keys) and reopens the repository.
    void store(const QByteArray &listText, const QVariant &defaultId = {}, const QVariant &defaultIndex = {})
    {
        // The old repository goes before its list is changed beneath it; reopen then builds one
        // that loads the new text.
        repository.reset();
        settings->setValue(kServersList, listText);
        // The default arguments are invalid variants and write nothing, so on a fresh store the
        // key stays absent.
        if (defaultId.isValid())
            settings->setValue(kDefaultServerId, defaultId);
        if (defaultIndex.isValid())
            settings->setValue(kDefaultServerIndex, defaultIndex);
        reopen();
    }

    QByteArray storedText() const { return settings->value(kServersList).toByteArray(); }
    QJsonArray storedArray() const
    {
        // Text that cannot be decoded gives an empty array, just as an empty list does; compare
        // storedText to tell them apart.
        return tessaro::ServersListEncoding::decode(storedText()).value_or(QJsonArray());
    }
    QStringList storedIds() const
    {
        QStringList ids;
        const QJsonArray array = storedArray();
        // An element without an id adds an empty string, so positions match the stored array.
        for (const QJsonValue &server : array)
            ids.append(server.toObject().value(kStorageId).toString());
        return ids;
    }
    QString storedDefaultId() const { return settings->value(kDefaultServerId).toString(); }
};

// The older stored form of the list; ServersListEncoding::encode gives the present one.
inline QByteArray listText(const QJsonArray &servers)
{
    return QJsonDocument(servers).toJson(QJsonDocument::Indented);
}

} // namespace fixtures
