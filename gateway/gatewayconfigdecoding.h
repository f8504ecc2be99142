#pragma once

// The decoding of a gateway config reply into the record of a gateway
// server: the vpn:// key of its "config" is decoded, the client's own
// private key goes where the gateway left the placeholder in a TessaroWG
// config, the TessaroWG parameters of the client part move into the
// protocol section, and the gateway part ("api_config") is filled from the
// request. Free functions: nothing here stores anything.

#include "core/configs/apiv2serverconfig.h"
#include "core/errorcodes.h"

#include <QByteArray>
#include <QJsonObject>
#include <QString>
#include <QStringList>

// Client credentials made for one config request. The gateway gets only the
// public part ("public_key"); the private key stays on this computer.
struct ProtocolData
{
    QString wireguardPrivateKey; // base64 X25519 private key ("twg")
    QString wireguardPublicKey;  // base64 X25519 public key ("twg")
    QString vlessUuid;           // 36 characters, no braces ("vless")

    // Whether the credentials a request for serviceProtocol needs are there.
    bool isCompleteFor(const QString &serviceProtocol) const;
};

namespace GatewayConfigDecoding {

// The service protocols whose credentials the client makes itself.
inline const QString kProtocolTwg = QStringLiteral("twg");
inline const QString kProtocolVless = QStringLiteral("vless");

// Where the gateway leaves the client's private key in a TessaroWG config.
inline const QString kPrivateKeyPlaceholder = QStringLiteral("$WIREGUARD_CLIENT_PRIVATE_KEY");

// The TessaroWG values moved from a returned client part into the protocol
// section, in this order.
const QStringList &twgParameterKeys();

// The server object of a config reply's vpn:// key; 1102 for an empty or
// unreadable key or a TessaroWG config without containers, 101 for a
// TessaroWG config that needs a private key data does not have.
tessaro::ErrorCode extractConfigFromReply(const QByteArray &reply, const QString &serviceProtocol,
                                          const ProtocolData &data, QJsonObject &config);
// Fills "api_config" of config from the request and the reply.
void fillApiConfig(QJsonObject &config, const QString &serviceType, const QString &serviceProtocol,
                   const QString &userCountryCode, const QByteArray &reply);

// The new gateway server of a config reply (101 when it is not of API
// version 2).
tessaro::ErrorCode newServerFromReply(const QByteArray &reply, const QString &serviceType,
                                      const QString &serviceProtocol, const QString &userCountryCode,
                                      const ProtocolData &data, tessaro::ApiV2ServerConfig &server);
// The stored server refreshed by a config reply: what the gateway does not
// send again (its key, purchase flags, API key, crc, a name the user gave)
// survives.
tessaro::ErrorCode refreshedServerFromReply(const tessaro::ApiV2ServerConfig &stored, const QString &serviceProtocol,
                                            const ProtocolData &data, const QByteArray &reply,
                                            tessaro::ApiV2ServerConfig &server);

} // namespace GatewayConfigDecoding
