#pragma once

// The OpenVPN protocol record: the server part the container was installed
// with and the optional client part (the client profile) issued to this
// device.

#include "core/configs/vpnprotocolrecord.h"

#include <QJsonObject>
#include <QString>

namespace tessaro {

struct OpenVpnServerConfig
{
    QString port;
    QString transportProto;
    QString subnetAddress;
    QString subnetMask;
    QString subnetCidr;
    QString cipher;
    QString hash;
    bool ncpDisable = false;
    bool tlsAuth = true; // written only when false, so a missing key means true
    QString additionalClientConfig;
    QString additionalServerConfig;
    bool isThirdPartyConfig = false;

    static OpenVpnServerConfig fromJson(const QJsonObject &json);
    QJsonObject toJson() const;

    // True when a container installed with `other` would be the same; the
    // subnet mask and prefix, the extra client lines and the third-party
    // flag do not count.
    bool isServerSettingsEqual(const OpenVpnServerConfig &other) const;

    bool operator==(const OpenVpnServerConfig &) const = default;
};

struct OpenVpnClientConfig
{
    QString config; // the complete client profile text
    QString clientId;
    bool blockOutsideDns = false; // always written

    static OpenVpnClientConfig fromJson(const QJsonObject &json);
    QJsonObject toJson() const;

    bool operator==(const OpenVpnClientConfig &) const = default;
};

struct OpenVpnProtocolConfig : VpnProtocolRecord<OpenVpnProtocolConfig, OpenVpnServerConfig, OpenVpnClientConfig>
{
    bool operator==(const OpenVpnProtocolConfig &) const = default;
};

} // namespace tessaro
