#pragma once

// The import tests' fixture files, an import controller over a settings
// store with an in-memory keyring, and the expected server objects of the
// fixture configs.

#include "core/settings/secureappsettingsrepository.h"
#include "core/settings/secureserversrepository.h"
#include "tests/support/settingsstorefixture.h"
#include "transfer/import/importcontroller.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <memory>

namespace importfixtures {

inline QString fixturePath(const QString &name)
{
    return QStringLiteral(TESSARO_SOURCE_DIR "/tests/transfer/import/fixtures/") + name;
}

inline QString readFixture(const QString &name)
{
    QFile file(fixturePath(name));
    if (!file.open(QIODevice::ReadOnly))
        qFatal("missing fixture %s", qPrintable(name));
    return QString::fromUtf8(file.readAll());
}

inline QJsonObject object(const char *json)
{
    QJsonParseError error;
    const QJsonObject result = QJsonDocument::fromJson(QByteArray(json), &error).object();
    if (error.error != QJsonParseError::NoError)
        qFatal("bad test JSON: %s", qPrintable(error.errorString()));
    return result;
}

inline QString indented(const QJsonObject &object)
{
    return QString::fromUtf8(QJsonDocument(object).toJson(QJsonDocument::Indented));
}

// A server object of one container whose section gets its client part as
// the indented JSON text of client.
inline QJsonObject nativeServer(const QString &containerKey, const QString &protocolKey, QJsonObject section,
                                const QJsonObject &client, QJsonObject top)
{
    section.insert(QStringLiteral("last_config"), indented(client));
    section.insert(QStringLiteral("isThirdPartyConfig"), true);
    top.insert(QStringLiteral("containers"),
               QJsonArray{QJsonObject{{QStringLiteral("container"), containerKey}, {protocolKey, section}}});
    top.insert(QStringLiteral("defaultContainer"), containerKey);
    return top;
}

// The client part of a section of a server object's first container.
inline QJsonObject clientPart(const QJsonObject &server, const QString &protocolKey)
{
    const QJsonObject section =
        server.value(QStringLiteral("containers")).toArray().at(0).toObject().value(protocolKey).toObject();
    return QJsonDocument::fromJson(section.value(QStringLiteral("last_config")).toString().toUtf8()).object();
}

// Expected server of fixtures/plain.conf.
inline QJsonObject plainWireGuardServer(const QString &description)
{
    QJsonObject client = object(R"({
        "hostName": "198.51.100.20", "port": 51820,
        "client_priv_key": "yAnz5TF+lXXJte14tji3zlMNq+hd2rYUIgJBgB3fBmk=", "client_ip": "10.8.1.5/32",
        "psk_key": "8PXqKxTjHiG7hq0dHbYdQ9h6bRiS8M8Vzjz2ydvv8oU=",
        "server_pub_key": "xTIBA5rboUvnH4htodjb6e697QjLERt1NAB4mZqp8Dg=",
        "persistent_keep_alive": "25", "allowed_ips": ["0.0.0.0/0", "::/0"], "mtu": "1376"})");
    client.insert(QStringLiteral("config"), readFixture(QStringLiteral("plain.conf")));
    return nativeServer(QStringLiteral("tessaro-wireguard"), QStringLiteral("wireguard"),
                        object(R"({"port": "51820", "transport_proto": "udp"})"), client,
                        QJsonObject{{QStringLiteral("hostName"), QStringLiteral("198.51.100.20")},
                                    {QStringLiteral("dns1"), QStringLiteral("1.1.1.1")},
                                    {QStringLiteral("dns2"), QStringLiteral("1.0.0.1")},
                                    {QStringLiteral("description"), description}});
}

// Expected server of fixtures/tessarowg.conf: every obfuscation value kept.
inline QJsonObject tessaroWgServer(const QString &description)
{
    QJsonObject client = object(R"({
        "hostName": "2001:db8::20", "port": 32145,
        "client_priv_key": "oK2ECqYqmgGxM2y5r6kmE5/8bZzA0mDYrbMQYfZ6AU0=", "client_ip": "10.8.1.7/32",
        "psk_key": "Qm1aD2h6yP3vH0gWcXk5sT8rE7uN4bJ9oL2iA6zV1fM=",
        "server_pub_key": "rUeY0mVbBl6QaK1EnD7kN9c6dLr2tYJ8m3c4Fh5gXkA=",
        "persistent_keep_alive": "25", "allowed_ips": ["0.0.0.0/0", "::/0"], "mtu": "1280",
        "Jc": "5", "Jmin": "10", "Jmax": "50", "S1": "21", "S2": "93", "S3": "41", "S4": "12",
        "H1": "1804366611", "H2": "2102453027", "H3": "947318571", "H4": "1327449960",
        "I1": "<r 2><b 0x858000010001000000000669636c6f756403636f6d0000010001c00c000100010000105a00044d583a10>",
        "I2": "<b 0x0102>", "I3": "<r 8>", "I4": "<t>", "I5": "<rc 4>",
        "HeaderProtectionKey": "4f3c2b1a", "ContentPaddingAddition": "16", "RekeyAfterTime": "120",
        "RekeyTimeout": "5", "RejectAfterTime": "180", "KeepaliveTimeout": "10", "MaxHandshakeAttempts": "20"})");
    client.insert(QStringLiteral("config"), readFixture(QStringLiteral("tessarowg.conf")));
    return nativeServer(QStringLiteral("tessaro-twg"), QStringLiteral("twg"),
                        object(R"({"port": "32145", "transport_proto": "udp", "protocol_version": "2"})"), client,
                        QJsonObject{{QStringLiteral("hostName"), QStringLiteral("2001:db8::20")},
                                    {QStringLiteral("dns1"), QStringLiteral("1.1.1.1")},
                                    {QStringLiteral("dns2"), QStringLiteral("1.0.0.1")},
                                    {QStringLiteral("description"), description}});
}

// Expected server of fixtures/client.ovpn.
inline QJsonObject openVpnServer(const QString &description)
{
    const QJsonObject client{{QStringLiteral("config"), readFixture(QStringLiteral("client.ovpn"))}};
    return nativeServer(QStringLiteral("tessaro-openvpn"), QStringLiteral("openvpn"), QJsonObject(), client,
                        QJsonObject{{QStringLiteral("hostName"), QStringLiteral("vpn.example.net")},
                                    {QStringLiteral("dns1"), QStringLiteral("10.8.0.1")},
                                    {QStringLiteral("dns2"), QStringLiteral("9.9.9.9")},
                                    {QStringLiteral("description"), description}});
}

// An import controller over a fresh settings store whose key lives in an
// in-memory keyring.
struct ControllerFixture
{
    explicit ControllerFixture(const QString &app)
        : store(app), appSettings(store.settings.get()), controller(store.repository.get(), &appSettings)
    {
        store.repository->clearServers();
    }

    SecureServersRepository &servers() { return *store.repository; }

    tessaro::test::SettingsStoreFixture<SecureServersRepository> store;
    SecureAppSettingsRepository appSettings;
    ImportController controller;
};

} // namespace importfixtures
