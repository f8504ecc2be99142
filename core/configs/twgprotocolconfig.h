#pragma once

// The TessaroWG protocol record, shared by the legacy and the current
// container ("protocol_version" tells them apart). TessaroWG is WireGuard
// with traffic obfuscation: junk packets, padded messages, replaced message
// headers and special junk packet templates, whose values must be the same
// on server and client.

#include "core/configs/twgobfuscationconfig.h"
#include "core/configs/vpnprotocolrecord.h"
#include "core/configs/wireguardprotocolconfig.h"

#include <QJsonObject>
#include <QString>

namespace tessaro {

struct TwgServerConfig : TwgObfuscationConfig
{
    QString port;
    QString transportProto;
    QString protocolVersion; // "2" current, "1.5" intermediate, empty legacy
    QString subnetAddress;
    QString subnetCidr;
    bool isThirdPartyConfig = false;

    static TwgServerConfig fromJson(const QJsonObject &json);
    // "I1".."I5" are always written (as empty texts when empty).
    QJsonObject toJson() const;

    // True when a container installed with `other` would be the same. S3 and
    // S4 count only when this side's protocol version is "2".
    bool isServerSettingsEqual(const TwgServerConfig &other) const;

    // True when any two of the four header values are equal.
    static bool isHeadersEqual(const QString &h1, const QString &h2, const QString &h3, const QString &h4);
    // True when two padded message types would have the same length
    // (initiation 148, response 92, cookie reply 64, data header 32 bytes).
    static bool isPacketSizeEqual(int s1, int s2, int s3, int s4);

    bool operator==(const TwgServerConfig &) const = default;
};

// The WireGuard client part with the obfuscation values filled in.
struct TwgClientConfig : WireGuardClientConfig
{
    static TwgClientConfig fromJson(const QJsonObject &json);
    QJsonObject toJson() const;

    bool operator==(const TwgClientConfig &) const = default;
};

struct TwgProtocolConfig : VpnProtocolRecord<TwgProtocolConfig, TwgServerConfig, TwgClientConfig>
{
    bool operator==(const TwgProtocolConfig &) const = default;
};

} // namespace tessaro
