/*
 * Classifies server configs, turns API replies into error codes, builds the key text of premium
 * servers and judges subscription end dates. Classification starts from config_version and
 * api_config; configs that match no API kind are sorted by their containers and credentials. Reply
 * checking combines Qt's network result with the http_status found in the JSON body. Key building
 * first asks getConfigType(), then assembles JSON by hand, escapes it to ASCII, compresses it and
 * encodes it as base64url text.
 */
#include "core/configs/apiutils.h"

#include "core/configs/jsonfields.h"
#include "core/logging/logger.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QMetaEnum>

#ifndef TESSARO_LEGACY_API_TAG_A
#define TESSARO_LEGACY_API_TAG_A ""
#endif
#ifndef TESSARO_LEGACY_API_TAG_B
#define TESSARO_LEGACY_API_TAG_B ""
#endif

using tessaro::ErrorCode;
using tessaro::ServerConfigType;

namespace ApiUtils {

namespace {

Logger logger(QStringLiteral("ApiUtils"));

// Opens the payload of every paid-service key, where a big-endian
// uncompressed length would stand.
const QByteArray keyHeader = QByteArray::fromHex("000000ff");

constexpr int kKeyCompressionLevel = 6;

// Texts in the "api_endpoint" of version-1 configs that tell the two legacy
// services apart (build settings).
const QString legacyTagA = QStringLiteral(TESSARO_LEGACY_API_TAG_A);
const QString legacyTagB = QStringLiteral(TESSARO_LEGACY_API_TAG_B);

QString networkErrorName(QNetworkReply::NetworkError error)
{
    // valueToKey() returns null for a value without an enumerator; the bare number is logged then.
    const char *key = QMetaEnum::fromType<QNetworkReply::NetworkError>().valueToKey(error);
    return key ? QString::fromLatin1(key) : QString::number(int(error));
}

ErrorCode statusError(const QJsonObject &reply)
{
    // The status comes from the JSON body. A missing or non-numeric http_status becomes -1, which
    // matches no case and fails the >= 300 test at the end, so such a reply counts as no error.
    const int status = reply.value(QLatin1String("http_status")).toInt(-1);
    const QString message = getErrorMessage(reply);
    const auto mentions = [&message](const char *text) {
        return message.contains(QLatin1String(text), Qt::CaseInsensitive);
    };
    switch (status) {
    case 429:
        return ErrorCode::ApiRateLimitError;
    case 409:
        return mentions("trial subscription already used") ? ErrorCode::ApiTrialAlreadyUsedError
                                                           : ErrorCode::ApiConfigLimitError;
    case 404:
        return ErrorCode::ApiNotFoundError;
    case 408:
        return ErrorCode::ApiConfigTimeoutError;
    case 501:
        return ErrorCode::ApiUpdateRequestError;
    case 422:
        // Compared whole and case-sensitively, unlike mentions(); only the surrounding white space
        // is gone, because getErrorMessage() trims it. A different wording yields the general
        // download error.
        return message == QLatin1String("Failed to retrieve subscription information. Is it activated?")
                   ? ErrorCode::ApiSubscriptionExpiredError
                   : ErrorCode::ApiConfigDownloadError;
    case 402:
        // The order matters: a reply that says invalid_captcha and also carries a captcha_image
        // must give ApiCaptchaInvalidError, so both message tests precede the look at the captcha
        // members. A 402 with none of these signs is about the subscription itself.
        if (mentions("refresh_captcha"))
            return ErrorCode::ApiCaptchaRefreshError;
        if (mentions("invalid_captcha"))
            return ErrorCode::ApiCaptchaInvalidError;
        if (reply.contains(QLatin1String("captcha_id")) || reply.contains(QLatin1String("captcha_image")) ||
            mentions("rate_limit_exceeded"))
            return ErrorCode::ApiCaptchaRequiredError;
        return ErrorCode::ApiSubscriptionNotActiveError;
    default:
        break;
    }
    // Decides the statuses without a case: 500 gives ApiConfigDownloadError, 200 gives NoError.
    return status >= 300 ? ErrorCode::ApiConfigDownloadError : ErrorCode::NoError;
}

// A JSON string's contents: the text with double quotes and backslashes
// escaped. Other characters are left to escapeUnicode.
QString quoted(const QString &value)
{
    QString escaped = value;
    // Backslashes go first: the other way round, the backslash put before a double quote would
    // itself be doubled and the quote would end the string early.
    escaped.replace(QLatin1Char('\\'), QLatin1String("\\\\"));
    escaped.replace(QLatin1Char('"'), QLatin1String("\\\""));
    return QLatin1Char('"') + escaped + QLatin1Char('"');
}

// Inserts the value as it stands, so it must already be JSON: a quoted() text, a number or a
// finished object. The key is not escaped.
QString member(const char *key, const QString &value)
{
    return QLatin1Char('"') + QLatin1String(key) + QLatin1String("\": ") + value;
}

} // namespace

ServerConfigType getConfigType(const QJsonObject &server)
{
    // Invalid only means "no API kind" here and is not passed on; the later tests always settle on
    // another type. As this test comes first, an API config with third-party containers keeps its
    // API type.
    const ServerConfigType apiType = getApiConfigType(server);
    if (apiType != ServerConfigType::Invalid)
        return apiType;
    if (hasThirdPartyContainers(server))
        return ServerConfigType::Native;
    return tessaro::SelfHostedAdminServerConfig::fromJson(server).hasCredentials() ? ServerConfigType::SelfHostedAdmin
                                                                                   : ServerConfigType::SelfHostedUser;
}

ServerConfigType getApiConfigType(const QJsonObject &server)
{
    const int version = server.value(QLatin1String("config_version")).toInt(0);
    if (version == 1) {
        // Tag A is tried first, so an endpoint containing both texts is LegacyApiA.
        const QString endpoint = server.value(QLatin1String("api_endpoint")).toString();
        if (endpoint.contains(legacyTagA))
            return ServerConfigType::LegacyApiA;
        if (endpoint.contains(legacyTagB))
            return ServerConfigType::LegacyApiB;
    }
    // A version-1 config that matched neither tag is still classified by its service_type, like
    // version 2.
    if (version == 1 || version == 2) {
        const QString serviceType =
            server.value(QLatin1String("api_config")).toObject().value(QLatin1String("service_type")).toString();
        if (serviceType == QLatin1String("tessaro-premium"))
            return ServerConfigType::PremiumApi;
        if (serviceType == QLatin1String("tessaro-free"))
            return ServerConfigType::FreeApi;
        if (serviceType == QLatin1String("external-premium"))
            return ServerConfigType::ExternalPremiumApi;
    }
    return ServerConfigType::Invalid;
}

bool isApiConfig(const QJsonObject &server)
{
    const int version = server.value(QLatin1String("config_version")).toInt(0);
    // Looks at the version alone, so it is true even where getApiConfigType() returns Invalid for
    // an unlisted service_type.
    return version == 1 || version == 2;
}

bool isApiV2ConfigType(ServerConfigType type)
{
    return type == ServerConfigType::FreeApi || type == ServerConfigType::PremiumApi ||
           type == ServerConfigType::ExternalPremiumApi;
}

bool isLegacyApiConfigType(ServerConfigType type)
{
    return type == ServerConfigType::LegacyApiB || type == ServerConfigType::LegacyApiA;
}

bool hasThirdPartyContainers(const QJsonObject &server)
{
    const QJsonArray containers = server.value(QLatin1String("containers")).toArray();
    for (const QJsonValue &element : containers) {
        const QJsonObject container = element.toObject();
        for (auto it = container.begin(); it != container.end(); ++it) {
            // Each member besides "container" is taken for a protocol section; a value that is no
            // object is read as an empty one. One flagged section is enough for the whole server.
            if (it.key() == QLatin1String("container"))
                continue;
            if (tessaro::json::readThirdPartyFlag(it.value().toObject()))
                return true;
        }
    }
    return false;
}

ErrorCode checkNetworkReplyErrors(const QList<QSslError> &sslErrors, const QString &replyErrorString,
                                  QNetworkReply::NetworkError networkError, int httpStatusCode, const QByteArray &body)
{
    Q_UNUSED(replyErrorString)
    Q_UNUSED(httpStatusCode)

    if (!sslErrors.isEmpty()) {
        auto line = logger.debug();
        line << "ApiUtils::checkNetworkReplyErrors(): SSL errors:";
        for (const QSslError &error : sslErrors)
            line << error.errorString();
        return ErrorCode::ApiConfigSslError;
    }
    // Timeouts and cancelled requests are settled before the body is looked at, so whatever
    // arrived of it cannot change the result.
    if (networkError == QNetworkReply::TimeoutError || networkError == QNetworkReply::OperationCanceledError) {
        logger.debug() << "ApiUtils::checkNetworkReplyErrors():" << networkErrorName(networkError);
        return ErrorCode::ApiConfigTimeoutError;
    }
    if (networkError == QNetworkReply::OperationNotImplementedError) {
        logger.debug() << "ApiUtils::checkNetworkReplyErrors():" << networkErrorName(networkError);
        return ErrorCode::ApiUpdateRequestError;
    }

    // Read before the general network error test, because Qt reports HTTP error statuses as
    // network errors too: a body with http_status 429 gives ApiRateLimitError instead of
    // ApiConfigDownloadError. It also catches an error status in a reply that Qt considers
    // successful. A body that is not a JSON object is passed over.
    const QJsonDocument document = QJsonDocument::fromJson(body);
    if (document.isObject()) {
        const ErrorCode code = statusError(document.object());
        if (code != ErrorCode::NoError)
            return code;
    }
    if (networkError != QNetworkReply::NoError) {
        logger.debug() << "ApiUtils::checkNetworkReplyErrors(): something went wrong:"
                       << networkErrorName(networkError);
        return ErrorCode::ApiConfigDownloadError;
    }
    return ErrorCode::NoError;
}

QString getErrorMessage(const QJsonObject &reply)
{
    const QJsonValue message = reply.value(QLatin1String("message"));
    // A missing or non-string message becomes empty text, so the comparisons in statusError()
    // simply do not match.
    return message.isString() ? message.toString().trimmed() : QString();
}

QString escapeUnicode(const QString &text)
{
    QString result;
    result.reserve(text.size());
    for (const QChar c : text) {
        const ushort unit = c.unicode();
        if (unit < 0x20 || unit > 0x7E)
            result += QStringLiteral("\\u%1").arg(unit, 4, 16, QLatin1Char('0'));
        else
            result += c;
    }
    return result;
}

QString getPremiumV2VpnKey(const QJsonObject &server)
{
    const ServerConfigType type = getConfigType(server);
    // Other server types get an empty string, which callers must tell apart from a key.
    if (type != ServerConfigType::PremiumApi && type != ServerConfigType::ExternalPremiumApi)
        return QString();

    // Absent objects or members do not stop the build; they end up as empty strings in the key.
    const QJsonObject api = server.value(QLatin1String("api_config")).toObject();
    const QJsonObject auth = server.value(QLatin1String("auth_data")).toObject();
    const auto text = [](const QJsonObject &object, const char *key) {
        return quoted(object.value(QLatin1String(key)).toString());
    };
    // Any fraction is cut off, so the key holds a plain integer.
    const int configVersion = static_cast<int>(server.value(QLatin1String("config_version")).toDouble());

    // Built by hand: the members stand in this order, which a generic JSON
    // writer would not keep.
    const QString apiConfig = QLatin1Char('{') + member("service_type", text(api, "service_type")) +
                              QLatin1String(", ") + member("service_protocol", text(api, "service_protocol")) +
                              QLatin1String(", ") + member("user_country_code", text(api, "user_country_code")) +
                              QLatin1Char('}');
    const QString authData = QLatin1Char('{') + member("api_key", text(auth, "api_key")) + QLatin1Char('}');
    const QString json = QLatin1Char('{') + member("name", text(server, "name")) + QLatin1String(", ") +
                         member("description", text(server, "description")) + QLatin1String(", ") +
                         member("config_version", QString::number(configVersion)) + QLatin1String(", ") +
                         member("api_config", apiConfig) + QLatin1String(", ") + member("auth_data", authData) +
                         QLatin1Char('}');

    // qCompress writes the length in front of a zlib stream; the key has the
    // fixed header there instead.
    QByteArray payload = qCompress(escapeUnicode(json).toUtf8(), kKeyCompressionLevel);
    // The header has four bytes, exactly the size of the length field, so the zlib stream behind
    // it stays intact. A longer one would overwrite the start of the stream.
    payload.replace(0, keyHeader.size(), keyHeader);
    // The URL variant uses - and _ in place of + and /; trailing = padding is kept.
    return QStringLiteral("vpn://") + QString::fromLatin1(payload.toBase64(QByteArray::Base64UrlEncoding));
}

QDateTime parseSubscriptionDate(const QString &date)
{
    // The ISO reader takes fractions of a second too.
    const QDateTime parsed = QDateTime::fromString(date, Qt::ISODate);
    // A text without a zone is read as local time, so the UTC result then depends on the machine's
    // time zone. Unreadable text gives an invalid QDateTime, which callers must check.
    return parsed.isValid() ? parsed.toUTC() : QDateTime();
}

bool isSubscriptionExpired(const QString &endDate)
{
    const QDateTime end = parseSubscriptionDate(endDate);
    // An empty or unreadable date counts as not expired.
    return end.isValid() && end < QDateTime::currentDateTimeUtc();
}

bool isSubscriptionExpiringSoon(const QString &endDate, int days)
{
    const QDateTime end = parseSubscriptionDate(endDate);
    if (!end.isValid())
        return false;
    const QDateTime now = QDateTime::currentDateTimeUtc();
    // Already ended subscriptions are excluded, while an end exactly the given number of days
    // ahead is included. With days = 3, an end 2 days away gives true and one 4 days away false;
    // with 0 the result is always false.
    return end > now && end <= now.addDays(days);
}

} // namespace ApiUtils
