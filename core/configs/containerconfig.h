#pragma once

// One installed container: its kind and the configuration of the protocol it
// speaks. The operations below work on whichever protocol record is inside;
// the VPN records (TessaroWG, WireGuard, OpenVPN, Xray, IKEv2) have an
// issued client part and the third-party flag, the service records have
// neither and give fixed answers.

#include "core/catalogue/containerprops.h"
#include "core/configs/outoflinemembers.h"
#include "core/configs/protocolconfig.h"

#include <QJsonObject>
#include <QString>

namespace tessaro {

struct ContainerConfig
{
    DockerContainer container = ContainerEnumNS::None;
    ProtocolConfig protocolConfig;

    // The container's default protocol.
    Proto getProtocol() const;

    // The active record, or null when another record is inside. Callers may
    // change the record through the pointer. (No accessor for DNS, which has
    // no settings.)
    TwgProtocolConfig *getTwgProtocolConfig();
    const TwgProtocolConfig *getTwgProtocolConfig() const;
    WireGuardProtocolConfig *getWireGuardProtocolConfig();
    const WireGuardProtocolConfig *getWireGuardProtocolConfig() const;
    OpenVpnProtocolConfig *getOpenVpnProtocolConfig();
    const OpenVpnProtocolConfig *getOpenVpnProtocolConfig() const;
    XrayProtocolConfig *getXrayProtocolConfig();
    const XrayProtocolConfig *getXrayProtocolConfig() const;
    SftpProtocolConfig *getSftpProtocolConfig();
    const SftpProtocolConfig *getSftpProtocolConfig() const;
    Socks5ProxyProtocolConfig *getSocks5ProxyProtocolConfig();
    const Socks5ProxyProtocolConfig *getSocks5ProxyProtocolConfig() const;
    MtProxyProtocolConfig *getMtProxyProtocolConfig();
    const MtProxyProtocolConfig *getMtProxyProtocolConfig() const;
    TelemtProtocolConfig *getTelemtProtocolConfig();
    const TelemtProtocolConfig *getTelemtProtocolConfig() const;
    Ikev2ProtocolConfig *getIkev2ProtocolConfig();
    const Ikev2ProtocolConfig *getIkev2ProtocolConfig() const;
    TorProtocolConfig *getTorProtocolConfig();
    const TorProtocolConfig *getTorProtocolConfig() const;

    // Client part of a VPN record; false/empty/no effect for service records.
    bool hasClientConfig() const;
    void clearClientConfig();
    QString getClientId() const;
    // The client part's native config text.
    QString getNativeConfig() const;
    // Replaces the native config text of an existing client part; never
    // creates one.
    void setNativeConfig(const QString &config);
    // The client part as the object stored under "last_config"; {} without one.
    QJsonObject getClientConfigJson() const;

    bool isThirdPartyConfig() const;
    // The record's port ("443" for an MTProto proxy without one); empty for
    // IKEv2, Tor and DNS.
    QString getPort() const;
    // The stored transport of TessaroWG, WireGuard, OpenVPN and Xray; "tcp"
    // for the MTProto proxies; empty otherwise.
    QString getTransportProto() const;

    // The container entry: {"container": key, <protocol key>: section}.
    QJsonObject toJson() const;
    // Never fails: an unknown or missing container key reads as None, a
    // missing section as the record's defaults.
    static ContainerConfig fromJson(const QJsonObject &json);

    TESSARO_OUT_OF_LINE_MEMBERS(ContainerConfig);
};

} // namespace tessaro
