// Detection of imported texts and dispatch to the parsers.

#include "transfer/import/importcontroller.h"

#include "transfer/import/nativeconfigparsers.h"

#include "core/configs/apiutils.h"
#include "core/logging/logger.h"
#include "core/settings/secureserversrepository.h"
#include "core/utils/utils.h"
#include "transfer/keys/vpnkey.h"
#include "transfer/sharelinks/sharelinks.h"

#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using tessaro::ConfigType;
using tessaro::ErrorCode;
using tessaro::ImportResult;

namespace {

Logger logger(QStringLiteral("ImportController"));

const QString kKeyPrefix = QStringLiteral("vpn://");
const QString kContainers = QStringLiteral("containers");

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

bool isRegularFile(int descriptor)
{
    struct stat status
    {
    };
    return descriptor >= 0 && ::fstat(descriptor, &status) == 0 && S_ISREG(status.st_mode);
}

QJsonObject jsonObjectOf(const QByteArray &bytes)
{
    return QJsonDocument::fromJson(bytes).object();
}

// The result of an imported Xray config after the filter: refused with the
// conflicts named, or (when the config was read) with the warning of what
// went.
void takeXrayFilterResult(const ShareLinks::XrayFilterResult &filtered, ImportResult &result)
{
    if (!filtered.conflicts.isEmpty()) {
        result.config = QJsonObject();
        result.errorCode = ErrorCode::XrayConfigConflictError;
        result.errorText = NativeConfigParsers::xrayConflictText(filtered.conflicts);
        return;
    }
    if (result.config.isEmpty()) {
        result.errorCode = ErrorCode::ImportInvalidConfigError;
        return;
    }
    result.errorCode = ErrorCode::NoError;
    result.maliciousWarningText = NativeConfigParsers::xrayWarningText(filtered.removed);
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
    ShareLinks::XrayFilterResult filtered;
    // The parsed object goes on as it is: no text made and parsed again.
    result.config =
        NativeConfigParsers::extractXrayConfig(config, type, name.isEmpty() ? nextServerName() : name, &filtered);
    takeXrayFilterResult(filtered, result);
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
    NativeConfigParsers::applyConfigDefaults(config);
    if (config.isEmpty()) {
        result.errorCode = ErrorCode::ImportInvalidConfigError;
        return;
    }
    NativeConfigParsers::buildMaliciousWarningText(config, result.maliciousWarningText);
    // The warning quotes what the sender wrote; what is stored keeps none of
    // it (a server JSON from outside would otherwise count as one that this
    // client set up itself).
    NativeConfigParsers::restrictOpenVpnContainers(config);
    // An Xray config inside the server loses what it would open on this
    // computer now, as a file or link of its own does, and the warning says
    // what.
    if (const ShareLinks::XrayFilterResult filtered = NativeConfigParsers::restrictXrayContainers(config);
        !filtered.conflicts.isEmpty()) {
        takeXrayFilterResult(filtered, result);
        return;
    } else if (!filtered.removed.isEmpty()) {
        if (!result.maliciousWarningText.isEmpty())
            result.maliciousWarningText += QLatin1String("<br>");
        result.maliciousWarningText += NativeConfigParsers::xrayWarningText(filtered.removed);
    }
    result.config = config;
}

// The message of ImportConfigTooLargeError names the limit.
static_assert(ImportController::kMaxConfigFileSize == 1024 * 1024, "the too-large message says 1 MB");

bool ImportController::isTextTooLarge(const QString &text)
{
    // A UTF-8 character takes at most three bytes per UTF-16 unit, so only a
    // text near the limit is measured.
    return text.size() > kMaxConfigFileSize ||
           (text.size() * 3 > kMaxConfigFileSize && QStringView(text).toUtf8().size() > kMaxConfigFileSize);
}

ImportResult ImportController::extractConfigFromData(const QString &data, const QString &configFileName)
{
    ImportResult result;
    result.configFileName = configFileName;
    // Pasted and command-line text has the limit of files, checked before
    // anything is decoded.
    if (isTextTooLarge(data)) {
        logger.warning() << "ImportController::extractConfigFromData(): the text is larger than"
                         << qlonglong(kMaxConfigFileSize) << "bytes";
        result.errorCode = ErrorCode::ImportConfigTooLargeError;
        result.configFileName.clear();
        return result;
    }
    QString text = data;

    if (extractFromShareLink(text, result)) {
        if (result.errorCode == ErrorCode::NoError)
            result.configText = text.trimmed();
        return result;
    }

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
        result.config = NativeConfigParsers::extractOpenVpnConfig(text, nextServerName());
        if (result.config.isEmpty())
            result.errorCode = ErrorCode::ImportInvalidConfigError;
        else
            NativeConfigParsers::buildMaliciousWarningText(result.config, result.maliciousWarningText);
        break;
    case ConfigType::WireGuard: {
        ConfigType finalType = ConfigType::WireGuard;
        result.config = NativeConfigParsers::extractWireGuardConfig(text, finalType, nextServerName());
        result.configType = finalType;
        if (result.config.isEmpty())
            result.errorCode = ErrorCode::ImportInvalidConfigError;
        else
            result.isNativeWireGuardConfig = finalType == ConfigType::WireGuard;
        break;
    }
    case ConfigType::Xray: {
        ShareLinks::XrayFilterResult filtered;
        result.config = NativeConfigParsers::extractXrayConfig(text, ConfigType::Xray, nextServerName(), &filtered);
        takeXrayFilterResult(filtered, result);
        break;
    }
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
    if (result.errorCode == ErrorCode::NoError) {
        result.configText = type == ConfigType::Tessaro
                                ? QString::fromUtf8(QJsonDocument::fromJson(text.toUtf8()).toJson(QJsonDocument::Indented))
                                : text;
    }
    return result;
}

ImportResult ImportController::extractConfigFromFile(const QString &filePath)
{
    ImportResult result;
    const QString fileName = QFileInfo(filePath).fileName();
    // Only a regular file is read: a FIFO or a device would block or never
    // end, a folder has nothing to read. Opened without waiting (a FIFO
    // would block the open itself) and checked on the open descriptor, so a
    // file swapped in between is caught as well.
    const int descriptor =
        ::open(QFile::encodeName(filePath).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    QFile file;
    if (descriptor < 0 || !isRegularFile(descriptor) ||
        !file.open(descriptor, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        if (descriptor >= 0 && !file.isOpen())
            ::close(descriptor);
        logger.warning() << "ImportController::extractConfigFromFile(): cannot open" << fileName << "as a regular file";
        result.errorCode = ErrorCode::ImportOpenConfigError;
        return result;
    }
    // Read one byte more than allowed, so that a file that grows while it is
    // read is refused as well.
    const QByteArray bytes = file.read(kMaxConfigFileSize + 1);
    if (bytes.size() > kMaxConfigFileSize || file.size() > kMaxConfigFileSize) {
        logger.warning() << "ImportController::extractConfigFromFile():" << fileName << "is larger than"
                         << qlonglong(kMaxConfigFileSize) << "bytes";
        result.errorCode = ErrorCode::ImportConfigTooLargeError;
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
    if (payload.size() > kMaxConfigFileSize) {
        ImportResult result;
        result.errorCode = ErrorCode::ImportConfigTooLargeError;
        return result;
    }
    // A text that was read is answered as pasted: taken, or refused with
    // its own error and words (a config that would route elsewhere, one too
    // large). Only one that reads as nothing is tried as bytes.
    ImportResult fromText = extractConfigFromData(QString::fromUtf8(payload), QString());
    if (fromText.errorCode != ErrorCode::ImportInvalidConfigError)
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
            // Compressed bytes of a config of another kind than a server of
            // the client's own (an Xray JSON, a native config) are read as
            // that text would be.
            const QString text = QString::fromUtf8(inflated);
            const ConfigType type = detectConfigType(text);
            if (type != ConfigType::Tessaro && type != ConfigType::Invalid)
                return extractConfigFromData(text, QString());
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

QJsonObject ImportController::extractOpenVpnConfig(const QString &text) const
{
    return NativeConfigParsers::extractOpenVpnConfig(text, nextServerName());
}

QJsonObject ImportController::extractWireGuardConfig(const QString &text, ConfigType &type) const
{
    return NativeConfigParsers::extractWireGuardConfig(text, type, nextServerName());
}

QJsonObject ImportController::extractXrayConfig(const QString &text, ConfigType type, const QString &description) const
{
    return NativeConfigParsers::extractXrayConfig(text, type, description.isEmpty() ? nextServerName() : description);
}

void ImportController::buildMaliciousWarningText(const QJsonObject &server, QString &text)
{
    NativeConfigParsers::buildMaliciousWarningText(server, text);
}

void ImportController::applyConfigDefaults(QJsonObject &server)
{
    NativeConfigParsers::applyConfigDefaults(server);
}

QJsonObject ImportController::processNativeWireGuardConfig(const QJsonObject &server)
{
    return NativeConfigParsers::processNativeWireGuardConfig(server);
}

void ImportController::importConfig(const QJsonObject &server)
{
    const QString hostName = server.value(QLatin1String("hostName")).toString();
    const QString userName = server.value(QLatin1String("userName")).toString();
    const QString password = server.value(QLatin1String("password")).toString();
    const int port = server.value(QLatin1String("port")).toInt(0);

    // Adds the object; false when the repository did not take it.
    const auto store = [this](const QJsonObject &object) {
        const QString id = m_serversRepository->addServer(QString(), object, ApiUtils::getConfigType(object));
        return m_serversRepository->indexOfServer(id) >= 0;
    };

    if ((!hostName.isEmpty() && !userName.isEmpty() && !password.isEmpty() && port >= 1) ||
        server.contains(kContainers)) {
        if (store(server)) {
            emit importFinished();
        } else {
            logger.warning() << "ImportController::importConfig(): the servers repository did not store the server";
            emit importErrorOccurred(ErrorCode::ImportInvalidConfigError, false);
        }
        return;
    }

    if (server.contains(QLatin1String("config_version"))) {
        const QByteArray text = QJsonDocument(server).toJson(QJsonDocument::Indented);
        const int crc = qChecksum(QByteArrayView(text), Qt::ChecksumIso3309);
        const QStringList ids = m_serversRepository->serverIds();
        for (const QString &id : ids) {
            const std::optional<tessaro::ApiV2ServerConfig> stored = m_serversRepository->apiV2ServerConfig(id);
            if (stored && stored->crc == crc) {
                emit importErrorOccurred(ErrorCode::ApiConfigAlreadyAdded, true);
                return;
            }
        }
        QJsonObject copy = server;
        copy.insert(QStringLiteral("crc"), crc);
        if (store(copy)) {
            emit importFinished();
        } else {
            logger.warning() << "ImportController::importConfig(): the servers repository did not store the server";
            emit importErrorOccurred(ErrorCode::ImportInvalidConfigError, false);
        }
        return;
    }

    // The object may hold secrets: only its member names are logged.
    logger.debug() << "Failed to import profile";
    logger.debug() << "members:" << server.keys().join(QLatin1String(", "));
    emit importErrorOccurred(ErrorCode::ImportInvalidConfigError, false);
}
