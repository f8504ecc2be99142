#pragma once

// The WireGuard protocol record: the server part the container was installed
// with and the optional client part issued to this device.

#include "core/configs/outoflinemembers.h"
#include "core/configs/twgobfuscationconfig.h"
#include "core/configs/vpnprotocolrecord.h"

#include <QJsonObject>
#include <QJsonValue>
#include <QString>
#include <QStringList>

namespace tessaro {

struct WireGuardServerConfig
{
    QString port;
    QString transportProto;
    QString subnetAddress;
    QString subnetMask;
    QString subnetCidr;
    bool isThirdPartyConfig = false;

    static WireGuardServerConfig fromJson(const QJsonObject &json);
    QJsonObject toJson() const;

    // Only the subnet address and the port decide on a reinstall.
    bool isServerSettingsEqual(const WireGuardServerConfig &other) const;

    bool operator==(const WireGuardServerConfig &) const = default;
};

// The client part, also the common part of the TessaroWG client part. The
// obfuscation values are empty for a plain WireGuard client unless its
// config was switched to obfuscated traffic (isObfuscationEnabled).
struct WireGuardClientConfig : TwgObfuscationConfig
{
    QString config; // the native client configuration file text
    QString hostName;
    int port = 0; // a JSON number, unlike the texts of the server part
    // A stored "port" number that is no port (a fraction, out of range):
    // kept as it is and written back while port is 0.
    QJsonValue unreadablePort = QJsonValue(QJsonValue::Undefined);
    QString clientIp;
    QString clientPrivKey;
    QString clientPubKey;
    QString serverPubKey;
    QString pskKey;
    QString clientId;
    QStringList allowedIps;
    QString persistentKeepAlive;
    QString mtu;
    bool isObfuscationEnabled = false;

    static WireGuardClientConfig fromJson(const QJsonObject &json);
    QJsonObject toJson() const;

    TESSARO_OUT_OF_LINE_MEMBERS(WireGuardClientConfig);

protected:
    void readCommon(const QJsonObject &json);
    void writeCommon(QJsonObject &json) const;
};

struct WireGuardProtocolConfig
    : VpnProtocolRecord<WireGuardProtocolConfig, WireGuardServerConfig, WireGuardClientConfig>
{
    bool operator==(const WireGuardProtocolConfig &) const = default;
};

} // namespace tessaro
