/*
 * Turns a gateway's JSON reply into an ApiV2ServerConfig. newServerFromReply() and
 * refreshedServerFromReply() share one path: extractConfigFromReply() unpacks the key into a JSON
 * object, fillApiConfig() adds the details of the request, the config version is checked, and
 * ApiV2ServerConfig::fromJson() builds the record. A refresh then copies selected values of the
 * stored server over the fresh one. A failing step returns its code before server is assigned, so
 * the caller's record stays as it was.
 */
#include "gateway/gatewayconfigdecoding.h"

#include "core/catalogue/containerprops.h"
#include "core/logging/logger.h"
#include "transfer/keys/vpnkey.h"

#include <QJsonArray>
#include <QJsonDocument>

using tessaro::ApiV2ServerConfig;
using tessaro::ErrorCode;
using GatewayConfigDecoding::kProtocolTwg;
using GatewayConfigDecoding::kProtocolVless;

namespace {

// Decoding runs for the subscription controller and logs under its name.
Logger logger(QStringLiteral("SubscriptionController"));


// toInt() gives 0 for a missing field, for the string "2" and for 2.5, so only the JSON number 2
// passes.
bool isConfigVersion2(const QJsonObject &config)
{
    return config.value(QLatin1String("config_version")).toInt() == 2;
}

// Moves the TessaroWG values of the first container's client part into its
// protocol section; false when the config has no containers.
bool moveTwgParameters(QJsonObject &config)
{
    QJsonArray containers = config.value(QLatin1String("containers")).toArray();
    if (containers.isEmpty())
        return false;

    QJsonObject container = containers.first().toObject();
    const QString sectionKey = tessaro::ContainerProps::containerTypeToString(tessaro::ContainerEnumNS::Twg);
    QJsonObject section = container.value(sectionKey).toObject();
    // last_config is a string that itself holds JSON, hence the second parse. When it is missing
    // or malformed, clientPart is an empty object and the loop below removes every listed key from
    // the section.
    const QJsonObject clientPart =
        QJsonDocument::fromJson(section.value(QLatin1String("last_config")).toString().toUtf8()).object();
    // For these keys the section ends up mirroring the client part. With Jc in both and S1 in the
    // section alone, Jc takes the client part's value and S1 is removed. The text in last_config
    // is left unchanged.
    for (const QString &key : GatewayConfigDecoding::twgParameterKeys()) {
        if (clientPart.contains(key))
            section.insert(key, clientPart.value(key));
        else
            section.remove(key);
    }
    // Qt's JSON objects and arrays are values, so section, container and containers are copies.
    // Each has to be written back into the level above it, or the change never reaches config.
    container.insert(sectionKey, section);
    containers.replace(0, container);
    config.insert(QLatin1String("containers"), containers);
    return true;
}

} // namespace

bool ProtocolData::isCompleteFor(const QString &serviceProtocol) const
{
    if (serviceProtocol == kProtocolTwg)
        return !wireguardPrivateKey.isEmpty() && !wireguardPublicKey.isEmpty();
    if (serviceProtocol == kProtocolVless)
        return !vlessUuid.isEmpty();
    // Any other protocol needs no credentials made here, so even an empty ProtocolData is complete
    // for it.
    return true;
}

const QStringList &GatewayConfigDecoding::twgParameterKeys()
{
    // Built on the first call and kept until the program ends, so callers may hold on to the
    // returned reference.
    static const QStringList keys{
        QStringLiteral("Jc"),
        QStringLiteral("Jmin"),
        QStringLiteral("Jmax"),
        QStringLiteral("S1"),
        QStringLiteral("S2"),
        QStringLiteral("H1"),
        QStringLiteral("H2"),
        QStringLiteral("H3"),
        QStringLiteral("H4"),
        QStringLiteral("S3"),
        QStringLiteral("S4"),
        QStringLiteral("I1"),
        QStringLiteral("I2"),
        QStringLiteral("I3"),
        QStringLiteral("I4"),
        QStringLiteral("I5"),
        QStringLiteral("HeaderProtectionKey"),
    };
    return keys;
}

ErrorCode GatewayConfigDecoding::extractConfigFromReply(const QByteArray &reply, const QString &serviceProtocol,
                                                        const ProtocolData &data, QJsonObject &config)
{
    // A reply that is not a JSON object, or whose "config" is missing or not a string, gives an
    // empty key here instead of an error of its own.
    const QString key = QJsonDocument::fromJson(reply).object().value(QLatin1String("config")).toString();
    // The key reader takes the gateway's length prefix as a hint only and
    // accepts an uncompressed payload as well.
    const VpnKey::Payload payload = VpnKey::readVpnKey(key);
    if (payload.tooLarge) {
        logger.debug() << "vpn key too large";
        return ErrorCode::ApiConfigEmptyError;
    }
    if (payload.bytes.isEmpty()) {
        logger.debug() << "empty vpn key";
        return ErrorCode::ApiConfigEmptyError;
    }

    QString text = QString::fromUtf8(payload.bytes);
    if (serviceProtocol == kProtocolTwg) {
        // The gateway only ever saw the public key; the private one goes where
        // it left the placeholder. Without one the config could not connect.
        if (text.contains(kPrivateKeyPlaceholder) && data.wireguardPrivateKey.isEmpty()) {
            logger.error() << "no client private key for the returned config";
            return ErrorCode::InternalError;
        }
        // Replacing in the raw text, before parsing, reaches the placeholder at any depth, even
        // inside the JSON string of last_config. A base64 key has no quotes or backslashes, so it
        // needs no escaping there.
        text.replace(kPrivateKeyPlaceholder, data.wireguardPrivateKey, Qt::CaseSensitive);
        QJsonObject object = QJsonDocument::fromJson(text.toUtf8()).object();
        if (!moveTwgParameters(object)) {
            logger.debug() << "missing containers field";
            return ErrorCode::ApiConfigEmptyError;
        }
        config = object;
        return ErrorCode::NoError;
    }
    // Text that is not a JSON object gives an empty config and still NoError. The version check in
    // the two callers then turns it into InternalError.
    config = QJsonDocument::fromJson(text.toUtf8()).object();
    return ErrorCode::NoError;
}

void GatewayConfigDecoding::fillApiConfig(QJsonObject &config, const QString &serviceType,
                                          const QString &serviceProtocol, const QString &userCountryCode,
                                          const QByteArray &reply)
{
    // Starts from what the gateway itself put into api_config: other fields stay, while the three
    // below are overwritten with the request's values.
    QJsonObject apiConfig = config.value(QLatin1String("api_config")).toObject();
    apiConfig.insert(QLatin1String("service_type"), serviceType);
    apiConfig.insert(QLatin1String("service_protocol"), serviceProtocol);
    apiConfig.insert(QLatin1String("user_country_code"), userCountryCode);
    if (isConfigVersion2(config)) {
        const QJsonObject replyObject = QJsonDocument::fromJson(reply).object();
        if (replyObject.contains(QLatin1String("service_info")))
            apiConfig.insert(QLatin1String("service_info"),
                             replyObject.value(QLatin1String("service_info")).toObject());
    }
    config.insert(QLatin1String("api_config"), apiConfig);
}

ErrorCode GatewayConfigDecoding::newServerFromReply(const QByteArray &reply, const QString &serviceType,
                                                    const QString &serviceProtocol, const QString &userCountryCode,
                                                    const ProtocolData &data, ApiV2ServerConfig &server)
{
    QJsonObject config;
    const ErrorCode code = extractConfigFromReply(reply, serviceProtocol, data, config);
    if (code != ErrorCode::NoError)
        return code;
    fillApiConfig(config, serviceType, serviceProtocol, userCountryCode, reply);
    if (!isConfigVersion2(config))
        return ErrorCode::InternalError;
    server = ApiV2ServerConfig::fromJson(config);
    return ErrorCode::NoError;
}

ErrorCode GatewayConfigDecoding::refreshedServerFromReply(const ApiV2ServerConfig &stored,
                                                          const QString &serviceProtocol, const ProtocolData &data,
                                                          const QByteArray &reply, ApiV2ServerConfig &server)
{
    QJsonObject config;
    const ErrorCode code = extractConfigFromReply(reply, serviceProtocol, data, config);
    if (code != ErrorCode::NoError)
        return code;
    fillApiConfig(config, stored.apiConfig.serviceType, serviceProtocol, stored.apiConfig.userCountryCode, reply);
    if (!isConfigVersion2(config))
        return ErrorCode::InternalError;

    // The gateway does not send these again: they survive the refresh.
    server = ApiV2ServerConfig::fromJson(config);
    // stored is read after server has been overwritten, so the two must not be the same object.
    server.apiConfig.vpnKey = stored.apiConfig.vpnKey;
    server.apiConfig.isTestPurchase = stored.apiConfig.isTestPurchase;
    server.apiConfig.isInAppPurchase = stored.apiConfig.isInAppPurchase;
    server.apiConfig.subscriptionExpiredByServer = false;
    server.authData = stored.authData;
    server.crc = stored.crc;
    // Without a name given by the user, the name that came with the reply stands, so a rename on
    // the gateway's side shows after a refresh.
    if (stored.nameOverriddenByUser) {
        server.name = stored.name;
        server.displayName = stored.displayName;
        server.nameOverriddenByUser = true;
    }
    return ErrorCode::NoError;
}
