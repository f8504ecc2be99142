#pragma once

// The records of the two MTProto proxies for the Telegram messenger, MTProxy
// and Telemt. Both are service records (everything at the top level, no
// client part) with the same settings under keys prefixed "mtproxy_" or
// "telemt_" ("port" has no prefix); Telemt has four settings more. The same
// JSON object is also uploaded to the server as the client-settings
// snapshot.

#include <QJsonObject>
#include <QString>
#include <QStringList>

namespace tessaro {

// The settings both proxies share.
struct MtProtoProxySettings
{
    QString port; // empty means "443"
    QString secret;
    QString tag;
    QString tgLink;
    QString tmeLink;
    bool isEnabled = true;
    QString publicHost;
    QString transportMode; // "standard" or "faketls"; empty means "standard"
    QString tlsDomain;
    QStringList additionalSecrets;
    QString workersMode; // "auto" or "manual"; empty means "auto"
    QString workers;
    bool natEnabled = false;
    QString natInternalIp;
    QString natExternalIp;
    bool isThirdPartyConfig = false;

    // The port wherever one is needed: "443" when empty.
    QString effectivePort() const;

    bool operator==(const MtProtoProxySettings &) const = default;
};

struct MtProxyProtocolConfig : MtProtoProxySettings
{
    static MtProxyProtocolConfig fromJson(const QJsonObject &json);
    QJsonObject toJson() const;

    // True when the two describe the same server-side setup (no reinstall
    // needed). Empty values compare as their meaning ("443", "standard",
    // "auto"), additional secrets as sets without empty entries; the share
    // links do not count.
    bool isServerSettingsEqual(const MtProxyProtocolConfig &other) const;

    bool operator==(const MtProxyProtocolConfig &) const = default;
};

struct TelemtProtocolConfig : MtProtoProxySettings
{
    bool maskEnabled = true;
    bool tlsEmulation = false;
    bool useMiddleProxy = true;
    QString userName;

    static TelemtProtocolConfig fromJson(const QJsonObject &json);
    QJsonObject toJson() const;

    // As for MTProxy, with the four Telemt settings compared exactly.
    bool isServerSettingsEqual(const TelemtProtocolConfig &other) const;

    bool operator==(const TelemtProtocolConfig &) const = default;
};

} // namespace tessaro
