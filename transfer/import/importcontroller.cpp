// Detection of imported texts and dispatch to the parsers.

#include "transfer/import/importcontroller.h"

#include "core/configs/apiutils.h"
#include "core/logging/logger.h"
#include "core/settings/secureserversrepository.h"
#include "core/utils/utils.h"
#include "transfer/keys/vpnkey.h"
#include "transfer/sharelinks/sharelinks.h"

#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>

using tessaro::ConfigType;
using tessaro::ErrorCode;
using tessaro::ImportResult;

namespace {

Logger logger(QStringLiteral("ImportController"));

const QString kKeyPrefix = QStringLiteral("vpn://");

bool containsAll(const QString &text, std::initializer_list<const char *> parts)
{
    for (const char *part : parts) {
        if (!text.contains(QLatin1String(part), Qt::CaseSensitive))
            return false;
    }
    return true;
}

bool containsAny(const QString &text, std::initializer_list<const char *> parts)
{
    for (const char *part : parts) {
        if (text.contains(QLatin1String(part), Qt::CaseSensitive))
            return true;
    }
    return false;
}

// The characters a key can be made of, in either Base64 alphabet.
bool isKeyCharacter(QChar c)
{
    return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') || (c >= u'0' && c <= u'9') || c == u'-' || c == u'_' ||
           c == u'+' || c == u'/' || c == u'=';
}

// The key that stands at the first "vpn://" of a longer text ("my key:
// vpn://... thanks"): the prefix and the key characters behind it.
QString keyInText(const QString &text)
{
    const qsizetype start = text.indexOf(kKeyPrefix);
    if (start < 0)
        return QString();
    qsizetype end = start + kKeyPrefix.size();
    while (end < text.size() && isKeyCharacter(text.at(end)))
        ++end;
    return text.mid(start, end - start);
}

QJsonObject jsonObjectOf(const QByteArray &bytes)
{
    return QJsonDocument::fromJson(bytes).object();
}

} // namespace

ImportController::ImportController(SecureServersRepository *serversRepository,
                                   SecureAppSettingsRepository *appSettingsRepository, QObject *parent)
    : QObject(parent), m_serversRepository(serversRepository), m_appSettingsRepository(appSettingsRepository)
{
}

QString ImportController::nextServerName() const
{
    return m_serversRepository->nextAvailableServerName();
}

ConfigType ImportController::detectConfigType(const QString &text)
{
    if (text.contains(QLatin1String("Servers/serversList")))
        return ConfigType::Backup;
    if (containsAny(text, {"containers", "api_key", "auth_data"}))
        return ConfigType::Tessaro;
    if (containsAll(text, {"hostName", "userName", "password"}))
        return ConfigType::Tessaro;
    if (containsAll(text, {"[Interface]", "[Peer]"}))
        return ConfigType::WireGuard;
    if (containsAll(text, {"inbounds", "outbounds"}))
        return ConfigType::Xray;
    if (text.contains(QLatin1String("client")) && containsAny(text, {"dev tun", "dev tap"}))
        return ConfigType::OpenVpn;
    return ConfigType::Invalid;
}

bool ImportController::extractFromShareLink(const QString &text, ImportResult &result) const
{
    QString name;
    QString error;
    QJsonObject config;
    ConfigType type = ConfigType::Xray;

    if (text.startsWith(QLatin1String("vless://")))
        config = ShareLinks::parseVlessLink(text, name, error);
    if (config.isEmpty() && text.startsWith(QLatin1String("vmess://")) && text.contains(QLatin1Char('@')))
        config = ShareLinks::parseVmessUrl(text, name, error);
    if (config.isEmpty() && text.startsWith(QLatin1String("vmess://")))
        config = ShareLinks::parseVmessLink(text, name, error);
    if (config.isEmpty() && text.startsWith(QLatin1String("trojan://")))
        config = ShareLinks::parseTrojanLink(text, name, error);
    if (config.isEmpty() && text.startsWith(QLatin1String("ss://")) && !text.contains(QLatin1String("plugin="))) {
        config = ShareLinks::parseSsLink(text, name, error);
        type = ConfigType::ShadowSocks;
    }
    if (config.isEmpty() && text.startsWith(QLatin1String("ssd://"))) {
        QString groupName;
        QStringList errors;
        const auto servers = ShareLinks::parseSsdLink(text, groupName, errors);
        if (!servers.isEmpty()) {
            config = servers.first().second;
            name.clear();
        }
        type = ConfigType::ShadowSocks;
    }
    if (config.isEmpty())
        return false;

    result.configType = type;
    result.config = extractXrayConfig(Utils::jsonObjectToString(config, QJsonDocument::Compact), type, name);
    result.errorCode = ErrorCode::NoError;
    return true;
}

void ImportController::processTessaroConfig(QJsonObject config, const QString &keyText, ImportResult &result)
{
    if (ApiUtils::isApiConfig(config) && !keyText.isEmpty()) {
        QJsonObject api = config.value(QLatin1String("api_config")).toObject();
        api.insert(QLatin1String("vpn_key"), keyText);
        config.insert(QLatin1String("api_config"), api);
    }
    // Only gateway configs can be of a legacy kind; other servers are not
    // classified here (that reads every container).
    if (ApiUtils::isApiConfig(config) && ApiUtils::isLegacyApiConfigType(ApiUtils::getConfigType(config))) {
        result.errorCode = ErrorCode::LegacyApiV1NotSupportedError;
        result.config = QJsonObject();
        return;
    }
    applyConfigDefaults(config);
    if (config.isEmpty()) {
        result.errorCode = ErrorCode::ImportInvalidConfigError;
        return;
    }
    result.config = config;
    buildMaliciousWarningText(config, result.maliciousWarningText);
}

ImportResult ImportController::extractConfigFromData(const QString &data, const QString &configFileName)
{
    ImportResult result;
    result.configFileName = configFileName;
    QString text = data;

    if (extractFromShareLink(text, result))
        return result;

    ConfigType type = detectConfigType(text);
    if (type == ConfigType::Invalid) {
        // A vpn:// key: wherever the prefix stands, it goes, and the rest is
        // read as the key's body.
        VpnKey::Payload payload = VpnKey::readVpnKey(text);
        if (!payload.tooLarge) {
            QString decoded = QString::fromUtf8(payload.bytes);
            type = detectConfigType(decoded);
            // A key quoted inside a longer message: its own characters only.
            if (type == ConfigType::Invalid && text.contains(kKeyPrefix)) {
                payload = VpnKey::readVpnKey(keyInText(text));
                if (!payload.tooLarge) {
                    decoded = QString::fromUtf8(payload.bytes);
                    type = detectConfigType(decoded);
                }
            }
            if (type != ConfigType::Invalid)
                text = decoded;
        }
        if (payload.tooLarge) {
            logger.warning() << "ImportController::extractConfigFromData(): the key inflates to more than"
                             << qlonglong(VpnKey::kMaxInflatedSize) << "bytes";
            result.errorCode = ErrorCode::ImportInvalidConfigError;
            result.configFileName.clear();
            return result;
        }
    }

    result.configType = type;
    switch (type) {
    case ConfigType::Tessaro:
        processTessaroConfig(QJsonDocument::fromJson(text.toUtf8()).object(), data, result);
        break;
    case ConfigType::OpenVpn:
        result.config = extractOpenVpnConfig(text);
        if (result.config.isEmpty())
            result.errorCode = ErrorCode::ImportInvalidConfigError;
        else
            buildMaliciousWarningText(result.config, result.maliciousWarningText);
        break;
    case ConfigType::WireGuard: {
        ConfigType finalType = ConfigType::WireGuard;
        result.config = extractWireGuardConfig(text, finalType);
        result.configType = finalType;
        if (result.config.isEmpty())
            result.errorCode = ErrorCode::ImportInvalidConfigError;
        else
            result.isNativeWireGuardConfig = finalType == ConfigType::WireGuard;
        break;
    }
    case ConfigType::Xray:
        result.config = extractXrayConfig(text, ConfigType::Xray, QString());
        if (result.config.isEmpty())
            result.errorCode = ErrorCode::ImportInvalidConfigError;
        break;
    case ConfigType::Backup:
        result.errorCode = ErrorCode::ImportBackupFileUseRestoreInstead;
        break;
    case ConfigType::Invalid:
        result.errorCode = ErrorCode::ImportInvalidConfigError;
        result.configFileName.clear();
        break;
    default:
        result.errorCode = ErrorCode::ImportInvalidConfigError;
        break;
    }
    return result;
}

ImportResult ImportController::extractConfigFromFile(const QString &filePath)
{
    ImportResult result;
    const QString fileName = QFileInfo(filePath).fileName();
    QFile file(filePath);
    if (!file.open(QIODevice::ReadOnly)) {
        logger.warning() << "ImportController::extractConfigFromFile(): cannot open" << fileName << ":"
                         << file.errorString();
        result.errorCode = ErrorCode::ImportOpenConfigError;
        return result;
    }
    // Read one byte more than allowed, so that a file that grows while it is
    // read is refused as well.
    const QByteArray bytes = file.read(kMaxConfigFileSize + 1);
    if (bytes.size() > kMaxConfigFileSize || file.size() > kMaxConfigFileSize) {
        logger.warning() << "ImportController::extractConfigFromFile():" << fileName << "is larger than"
                         << qlonglong(kMaxConfigFileSize) << "bytes";
        result.errorCode = ErrorCode::ImportInvalidConfigError;
        return result;
    }
    if (file.error() != QFileDevice::NoError) {
        result.errorCode = ErrorCode::ImportOpenConfigError;
        return result;
    }
    return extractConfigFromData(QString::fromUtf8(bytes), fileName);
}

ImportResult ImportController::extractConfigFromQr(const QByteArray &payload)
{
    ImportResult fromText = extractConfigFromData(QString::fromUtf8(payload), QString());
    if (fromText.errorCode == ErrorCode::NoError)
        return fromText;

    ImportResult result;
    QJsonObject config = jsonObjectOf(payload);
    if (config.isEmpty()) {
        QByteArray inflated;
        const VpnKey::InflateResult inflation = VpnKey::inflate(payload, inflated);
        if (inflation == VpnKey::InflateResult::TooLarge) {
            result.errorCode = ErrorCode::ImportInvalidConfigError;
            return result;
        }
        if (inflation == VpnKey::InflateResult::Inflated) {
            config = jsonObjectOf(inflated);
        } else {
            const VpnKey::Payload decoded = VpnKey::readVpnKey(QString::fromLatin1(payload));
            if (!decoded.tooLarge && !decoded.bytes.isEmpty())
                config = jsonObjectOf(decoded.bytes);
        }
    }
    if (config.isEmpty()) {
        result.errorCode = ErrorCode::ImportInvalidConfigError;
        return result;
    }
    // A server read from the code gets the same checks and defaults as any
    // other import (no key text: the code carried none).
    result.configType = ConfigType::Tessaro;
    processTessaroConfig(config, QString(), result);
    return result;
}
