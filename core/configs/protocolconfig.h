#pragma once

// The configuration of a container's protocol: exactly one of the
// per-protocol records. The order of the alternatives is fixed (code indexes
// them); a default-built value holds a default TessaroWG record.

#include "core/catalogue/protocolprops.h"
#include "core/configs/ikev2protocolconfig.h"
#include "core/configs/mtprotoproxyconfigs.h"
#include "core/configs/openvpnprotocolconfig.h"
#include "core/configs/outoflinemembers.h"
#include "core/configs/serviceprotocolconfigs.h"
#include "core/configs/twgprotocolconfig.h"
#include "core/configs/wireguardprotocolconfig.h"
#include "core/configs/xrayprotocolconfig.h"

#include <QJsonObject>

#include <variant>

namespace tessaro {

using ProtocolConfigVariant = std::variant<TwgProtocolConfig, // 0: Twg, and every protocol without a record of its own
                                           WireGuardProtocolConfig,   // 1
                                           OpenVpnProtocolConfig,     // 2
                                           XrayProtocolConfig,        // 3: Xray and SSXray
                                           SftpProtocolConfig,        // 4
                                           Socks5ProxyProtocolConfig, // 5
                                           MtProxyProtocolConfig,     // 6
                                           TelemtProtocolConfig,      // 7
                                           Ikev2ProtocolConfig,       // 8
                                           TorProtocolConfig,         // 9: TorWebSite
                                           DnsProtocolConfig>;        // 10

struct ProtocolConfig : ProtocolConfigVariant
{
    using ProtocolConfigVariant::ProtocolConfigVariant;
    using ProtocolConfigVariant::operator=;

    // Built, copied, compared and destroyed out of line (see
    // outoflinemembers.h): the variant's code for eleven records is then made
    // once, not in every file that copies a container's configuration.
    TESSARO_OUT_OF_LINE_MEMBERS(ProtocolConfig);

    // Reads a protocol section with the record of the given protocol;
    // protocols without a record give a default TessaroWG record.
    static ProtocolConfig fromJson(const QJsonObject &section, Proto proto);
    // The section written by the active record (DNS writes {}).
    QJsonObject toJson() const;

    const ProtocolConfigVariant &variant() const { return *this; }
    ProtocolConfigVariant &variant() { return *this; }
};

} // namespace tessaro
