/*
 * Decides whether a direct gateway reply calls for a retry through a proxy, and works out where
 * proxies are listed. storageUrls gives the storage files to try in order;
 * proxyUrlsFromStorageFile decrypts a payload and keeps the usable URLs, and getCachedProxyUrls
 * takes a cached payload down the same path. The selected proxy is one string shared by the whole
 * process and has no lock, so its callers have to stay on one thread.
 */
#include "gateway/gatewayproxyfallback.h"

#include "core/logging/logger.h"
#include "core/utils/cryptoutils.h"
#include "gateway/gatewaybuildconfig.h"

#include <QCryptographicHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMetaEnum>
#include <QUrl>

#include <algorithm>
#include <random>

namespace {

Logger logger(QStringLiteral("GatewayController"));

QString &selectedProxyUrl()
{
    static QString url;
    return url;
}

// The proxy base URLs of a list text; nothing when the text is no JSON
// array. Entries that are not http or https URLs are skipped.
std::optional<QStringList> proxyUrlsFromListText(const QString &text)
{
    const QJsonDocument document = QJsonDocument::fromJson(text.toUtf8());
    // An empty array is a valid list without proxies, which differs from the nullopt given for
    // text that is no array.
    if (!document.isArray())
        return std::nullopt;
    QStringList urls;
    for (const QJsonValue &value : document.array()) {
        // An entry that is not a string becomes empty text, has no host and is skipped.
        const QString entry = value.toString();
        const QUrl url(entry, QUrl::StrictMode);
        const QString scheme = url.scheme().toLower();
        if (url.isValid() && !url.host().isEmpty() &&
            (scheme == QLatin1String("http") || scheme == QLatin1String("https"))) {
            urls.append(entry);
        } else {
            logger.warning() << "GatewayController: skipping a proxy URL that is not an http or https URL:" << entry;
        }
    }
    return urls;
}

} // namespace

QString GatewayProxyFallback::selectedProxy()
{
    return selectedProxyUrl();
}

void GatewayProxyFallback::setSelectedProxy(const QString &url)
{
    selectedProxyUrl() = url;
}

void GatewayProxyFallback::resetSelectedProxy()
{
    selectedProxyUrl().clear();
}

QString GatewayProxyFallback::networkErrorName(QNetworkReply::NetworkError error)
{
    const char *name = QMetaEnum::fromType<QNetworkReply::NetworkError>().valueToKey(error);
    return name ? QString::fromLatin1(name) : QString::number(error);
}

// The tests run in order and the first match decides. An undecrypted reply is retried whatever its
// status; a decrypted one is still retried after a timeout or when its bytes contain lower-case
// "html" anywhere. What is left is judged by the status in the JSON.
bool GatewayProxyFallback::shouldRetryViaProxy(QNetworkReply::NetworkError networkError, const QByteArray &replyBytes,
                                               bool decrypted)
{
    if (!decrypted) {
        logger.debug() << "failed to decrypt the data";
        return true;
    }
    if (networkError == QNetworkReply::TimeoutError || networkError == QNetworkReply::OperationCanceledError) {
        logger.debug() << "timeout occurred";
        logger.debug() << networkErrorName(networkError);
        return true;
    }
    if (replyBytes.contains("html")) {
        logger.debug() << "the response contains an html tag";
        return true;
    }

    const QJsonObject reply = QJsonDocument::fromJson(replyBytes).object();
    // This is the status written in the JSON, not that of the HTTP reply. A missing or non-numeric
    // value, or an array reply, gives -1 and falls to the default case.
    const int httpStatus = reply.value(QLatin1String("http_status")).toInt(-1);
    const QString message = reply.value(QLatin1String("message")).toString().trimmed();
    const auto retryLogged = [networkError] {
        logger.debug() << "retry via proxy:" << networkErrorName(networkError);
        return true;
    };

    // A case that returns false overrides networkError: 409 ends the attempts even with an error
    // set, whereas 500 is retried with an error and not without one.
    switch (httpStatus) {
    case 402:
    case 408:
    case 409:
        return false;
    case 404: {
        // Substrings of the raw reply, matched with case, so the last entry does not cover the QR
        // one and both are needed.
        static const char *const kFinal[] = {"No active configuration found for", "No non-revoked public key found for",
                                             "Account not found.", "QR session not found", "Session not found"};
        for (const char *text : kFinal) {
            if (replyBytes.contains(text))
                return false;
        }
        return retryLogged();
    }
    case 422:
        // Here the trimmed message has to match as a whole, unlike the substring searches for 404
        // and 501.
        if (message == QLatin1String("Failed to retrieve subscription information. Is it activated?"))
            return false;
        return true;
    case 501:
        if (replyBytes.contains("client version update is required"))
            return false;
        return retryLogged();
    default:
        if (networkError != QNetworkReply::NoError)
            return retryLogged();
        return false;
    }
}

QString GatewayProxyFallback::proxyCacheKey(const QString &serviceType, const QString &userCountryCode)
{
    return QStringLiteral("service_%1_country_%2").arg(serviceType, userCountryCode);
}

void GatewayProxyFallback::appendStorageFileUrls(QStringList &urls, const QStringList &baseUrls,
                                                 const QString &serviceType, const QString &userCountryCode)
{
    if (!serviceType.isEmpty()) {
        // Base64url keeps the name usable as one path segment. For type vpn and country DE, the 16
        // bytes of endpoints-vpn-DE become 22 characters before the extension.
        const QByteArray name = QStringLiteral("endpoints-%1-%2").arg(serviceType, userCountryCode).toUtf8();
        const QString file =
            QString::fromLatin1(name.toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals)) +
            QStringLiteral(".json");
        // The base is joined without a separator, so it has to end with one already.
        for (const QString &base : baseUrls)
            urls.append(base + file);
    }
    for (const QString &base : baseUrls)
        urls.append(base + QStringLiteral("endpoints.json"));
}

QStringList GatewayProxyFallback::storageUrls(bool isDevEnvironment, const QString &serviceType,
                                              const QString &userCountryCode)
{
    const GatewayBuildConfig build = GatewayBuildConfig::current();
    const QStringList lists = isDevEnvironment ? QStringList{build.devStorageEndpoints}
                                               : QStringList{build.storageEndpoints, build.storageEndpoints2};
    QStringList urls;
    // Each list is shuffled on its own, so the files of the second list come after those of the
    // first. With a service type, lists of two and one base URLs give 4 + 2 = 6 files, the
    // specific ones first within each list.
    for (const QString &list : lists) {
        QStringList baseUrls = GatewayBuildConfig::splitEndpointList(list);
        shuffleProxyUrls(baseUrls);
        appendStorageFileUrls(urls, baseUrls, serviceType, userCountryCode);
    }
    return urls;
}

std::pair<QString, bool> GatewayProxyFallback::decryptStoragePayload(const QByteArray &payload, bool isDevEnvironment)
{
    // The limit applies to the payload as it arrives, before Base64 decoding: 65536 bytes pass,
    // 65537 give empty text and false.
    if (payload.size() > kMaxStorageFileSize)
        return {};
    if (isDevEnvironment)
        return {QString::fromUtf8(payload), true};
    const QByteArray digest =
        QCryptographicHash::hash(GatewayBuildConfig::current().storageSecret.toUtf8(), QCryptographicHash::Sha512);
    // SHA-512 gives 64 bytes: 0 to 31 are the key, 32 to 47 the IV, and the last 16 are left over.
    // The split must match the one the files were encrypted with.
    const QByteArray key = digest.left(32);
    const QByteArray iv = digest.mid(32, 16);
    const QByteArray ciphertext = QByteArray::fromBase64(payload);
    if (ciphertext.isEmpty())
        return {};
    const QByteArray text = CryptoUtils::decryptAes256Cbc(ciphertext, key, iv);
    return {QString::fromUtf8(text), !text.isEmpty()};
}

std::optional<QStringList> GatewayProxyFallback::proxyUrlsFromStorageFile(const QByteArray &payload,
                                                                          bool isDevEnvironment)
{
    const auto [text, ok] = decryptStoragePayload(payload, isDevEnvironment);
    return ok ? proxyUrlsFromListText(text) : std::nullopt;
}

QStringList GatewayProxyFallback::getCachedProxyUrls(const QByteArray &cachedPayload, bool isDevEnvironment)
{
    if (cachedPayload.isEmpty())
        return {};
    const std::optional<QStringList> urls = proxyUrlsFromStorageFile(cachedPayload, isDevEnvironment);
    // Also reached when the payload decrypts but holds no JSON array.
    if (!urls) {
        logger.error() << "error decrypting cached proxy urls payload";
        return {};
    }
    return *urls;
}

void GatewayProxyFallback::shuffleProxyUrls(QStringList &urls)
{
    std::random_device device;
    std::mt19937 generator(device());
    std::shuffle(urls.begin(), urls.end(), generator);
}
