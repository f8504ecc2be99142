#pragma once

// The record of one installed Xray container (VLESS with Reality or TLS over
// the raw, xhttp or mKCP transport); the SSXray container uses it too. The
// server part holds what the container was installed with, the optional
// client part the client config issued to this device. Readers never fail:
// missing keys and values of the wrong type give the defaults.

#include "core/configs/outoflinemembers.h"
#include "core/configs/vpnprotocolrecord.h"
#include "core/configs/xraydefaults.h"

#include <QJsonObject>
#include <QString>

#include <optional>

namespace tessaro {

// The "xPadding" object inside "xhttp".
struct XrayXPaddingConfig
{
    QString bytesMin;
    QString bytesMax;
    bool obfsMode = true;
    QString key;
    QString header;
    QString placement = QStringLiteral("Cookie");
    QString method = QStringLiteral("Repeat-x");

    static XrayXPaddingConfig fromJson(const QJsonObject &json);
    QJsonObject toJson() const;

    bool operator==(const XrayXPaddingConfig &) const = default;
};

// The "xmux" object inside "xhttp".
struct XrayXmuxConfig
{
    bool enabled = true;
    QString maxConcurrencyMin = QStringLiteral("0");
    QString maxConcurrencyMax = QStringLiteral("0");
    QString maxConnectionsMin = QStringLiteral("0");
    QString maxConnectionsMax = QStringLiteral("0");
    QString cMaxReuseTimesMin = QStringLiteral("0");
    QString cMaxReuseTimesMax = QStringLiteral("0");
    QString hMaxRequestTimesMin = QStringLiteral("0");
    QString hMaxRequestTimesMax = QStringLiteral("0");
    QString hMaxReusableSecsMin = QStringLiteral("0");
    QString hMaxReusableSecsMax = QStringLiteral("0");
    QString hKeepAlivePeriod;

    static XrayXmuxConfig fromJson(const QJsonObject &json);
    QJsonObject toJson() const;

    bool operator==(const XrayXmuxConfig &) const = default;
};

// The "xhttp" object. The member defaults are those of a new record; a key
// missing from a present object reads as an empty text or false instead
// (padding and multiplexing keep their own defaults).
struct XrayXhttpConfig
{
    QString mode = QStringLiteral("Auto");
    QString host = xrayDefaultCamouflageSite;
    QString path;
    QString headersTemplate = QStringLiteral("HTTP");
    QString uplinkMethod = QStringLiteral("POST");
    bool disableGrpc = true;
    bool disableSse = true;
    QString sessionPlacement = QStringLiteral("Path");
    QString sessionKey = QStringLiteral("Path");
    QString seqPlacement = QStringLiteral("Path");
    QString seqKey;
    QString uplinkDataPlacement = QStringLiteral("Body");
    QString uplinkDataKey;
    QString uplinkChunkSize = QStringLiteral("0");
    QString scMaxBufferedPosts;
    QString scMaxEachPostBytesMin = QStringLiteral("1");
    QString scMaxEachPostBytesMax = QStringLiteral("100");
    QString scMinPostsIntervalMsMin = QStringLiteral("100");
    QString scMinPostsIntervalMsMax = QStringLiteral("800");
    QString scStreamUpServerSecsMin = QStringLiteral("1");
    QString scStreamUpServerSecsMax = QStringLiteral("100");
    XrayXPaddingConfig xPadding;
    XrayXmuxConfig xmux;

    static XrayXhttpConfig fromJson(const QJsonObject &json);
    QJsonObject toJson() const;

    TESSARO_OUT_OF_LINE_MEMBERS(XrayXhttpConfig);
};

// The "mkcp" object.
struct XrayMkcpConfig
{
    QString tti;
    QString uplinkCapacity;
    QString downlinkCapacity;
    QString readBufferSize;
    QString writeBufferSize;
    bool congestion = true;

    static XrayMkcpConfig fromJson(const QJsonObject &json);
    QJsonObject toJson() const;

    bool operator==(const XrayMkcpConfig &) const = default;
};

// The server part; also stored alone as a named preset by the settings page.
struct XrayServerConfig
{
    QString port;
    QString transportProto;
    QString subnetAddress;
    QString site;
    bool isThirdPartyConfig = false;
    QString security;
    QString flow;
    QString fingerprint;
    QString sni;
    QString alpn;
    QString transport;
    XrayXhttpConfig xhttp;
    XrayMkcpConfig mkcp;

    static XrayServerConfig fromJson(const QJsonObject &json);
    QJsonObject toJson() const;

    // Whether a container installed with `other` would be the same; the
    // third-party flag does not count.
    bool isServerSettingsEqual(const XrayServerConfig &other) const;

    TESSARO_OUT_OF_LINE_MEMBERS(XrayServerConfig);
};

// The client part: the complete Xray client configuration as JSON text, the
// local SOCKS port and the VLESS user id of this client.
struct XrayClientConfig
{
    QString config;
    QString localPort;
    QString clientId;

    // The wrapper object {"config", "local_port", "clientId"}; a missing
    // client id is taken from the first VLESS user of the config.
    static XrayClientConfig fromJson(const QJsonObject &json);
    QJsonObject toJson() const;

    bool operator==(const XrayClientConfig &) const = default;
};

struct XrayProtocolConfig : VpnProtocolRecord<XrayProtocolConfig, XrayServerConfig, XrayClientConfig>
{
    // Set while the server part still has to be derived from the client part.
    bool serverConfigDerivationPending = false;

    // Reads a protocol section: the server keys plus an optional
    // "last_config" holding either a raw Xray client configuration or the
    // compact text of the client wrapper object. A client part with a server
    // part that lacks "xray_transport" or came from elsewhere has its server
    // part derived at once.
    static XrayProtocolConfig fromJson(const QJsonObject &section);
    // A raw client configuration is stored unchanged under "last_config"
    // (its local port and client id are derived again when read); anything
    // else as the wrapper object.
    QJsonObject toJson() const;

    // Derives the server part from the client configuration (first outbound:
    // VLESS server entry and stream settings). Returns false and changes
    // nothing when there is no usable client configuration.
    bool updateServerConfigFromClientConfig();

    bool operator==(const XrayProtocolConfig &) const = default;
};

// The address the SOCKS inbound of client configs from older exports
// listens on (the tunnel's own address); the core's inbound now listens on
// the loopback address.
inline constexpr QLatin1String xrayLegacyInboundAddress{"10.33.0.2"};

// Replaces every value of the client configuration's inbounds that is the
// legacy inbound address as a whole ("listen", the SOCKS settings' "ip") by
// "127.0.0.1". Values that only contain it ("110.33.0.25") and the address
// outside the inbounds stay as written. True when a value was replaced.
bool replaceLegacyInboundAddress(QJsonObject &clientConfig);

} // namespace tessaro
