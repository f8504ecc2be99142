#pragma once

// The TessaroWG protocol record, shared by the legacy and the current
// container ("protocol_version" tells them apart). TessaroWG is WireGuard
// with traffic obfuscation: junk packets, padded messages, replaced message
// headers and special junk packet templates, whose values must be the same
// on server and client.

#include "core/configs/vpnprotocolrecord.h"
#include "core/configs/wireguardprotocolconfig.h"

#include <QJsonObject>
#include <QString>

namespace tessaro {

// The obfuscation values and tunnel parameters, held by the server part and
// copied into the client part.
struct TwgObfuscationConfig
{
    QString jc;   // "Jc": junk packets sent before a handshake
    QString jmin; // "Jmin"
    QString jmax; // "Jmax"
    QString s1;   // "S1": padding of handshake initiations
    QString s2;   // "S2": padding of handshake responses
    QString s3;   // "S3": padding of cookie replies (protocol version 2)
    QString s4;   // "S4": padding of transport data (protocol version 2)
    QString h1;   // "H1".."H4": header values replacing the message types
    QString h2;
    QString h3;
    QString h4;
    QString i1; // "I1".."I5": special junk packet templates
    QString i2;
    QString i3;
    QString i4;
    QString i5;
    QString headerProtectionKey;
    QString contentPaddingAddition;
    QString rekeyAfterTime;
    QString rekeyTimeout;
    QString rejectAfterTime;
    QString keepaliveTimeout;
    QString maxHandshakeAttempts;

    bool operator==(const TwgObfuscationConfig &) const = default;
};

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

struct TwgClientConfig : WireGuardClientConfig, TwgObfuscationConfig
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
