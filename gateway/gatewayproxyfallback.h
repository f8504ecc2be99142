#pragma once

// What both roads of the gateway proxy fallback share: the test of whether a
// direct reply looks blocked, the storage files that list proxies (their
// URLs, their decryption, the cache in the settings store) and the
// process-wide selected proxy. The roads themselves run in GatewayCall.

#include <QByteArray>
#include <QNetworkReply>
#include <QString>
#include <QStringList>

#include <optional>
#include <utility>

namespace GatewayProxyFallback {

constexpr int kStorageTimeoutMsecs = 3000;
constexpr int kHealthTimeoutMsecs = 1000;
inline constexpr char kHealthPath[] = "lmbd-health";
// Larger than any storage file (a short list of proxy URLs) or health reply
// can be; a larger one, fetched or cached, is refused.
constexpr qint64 kMaxStorageFileSize = 64 * 1024;

// The process-wide selected proxy base URL (empty when none). GUI thread.
QString selectedProxy();
void setSelectedProxy(const QString &url);
// Tests, and a change of gateway endpoint.
void resetSelectedProxy();

// Whether a direct reply (one without TLS errors) is to be resent through
// proxies.
bool shouldRetryViaProxy(QNetworkReply::NetworkError networkError, const QByteArray &replyBytes, bool decrypted);

// "service_<type>_country_<code>": the cache entry of a proxy list.
QString proxyCacheKey(const QString &serviceType, const QString &userCountryCode);
// Appends the storage file URLs of one list of storage base URLs.
void appendStorageFileUrls(QStringList &urls, const QStringList &baseUrls, const QString &serviceType,
                           const QString &userCountryCode);
// Every storage file URL of one request, in the order they are tried.
QStringList storageUrls(bool isDevEnvironment, const QString &serviceType, const QString &userCountryCode);

// The list text of a storage file and whether it could be read: the payload
// itself in the development environment, else the decryption of its Base64
// with the key and IV derived from the storage secret.
std::pair<QString, bool> decryptStoragePayload(const QByteArray &payload, bool isDevEnvironment);
// The proxy base URLs of a storage file; nothing when it does not decrypt
// or is no JSON array. Entries that are not http(s) URLs are skipped.
std::optional<QStringList> proxyUrlsFromStorageFile(const QByteArray &payload, bool isDevEnvironment);
// The proxy list of a cached storage file (empty when there is none or it
// does not decrypt).
QStringList getCachedProxyUrls(const QByteArray &cachedPayload, bool isDevEnvironment);
void shuffleProxyUrls(QStringList &urls);

QString networkErrorName(QNetworkReply::NetworkError error);

} // namespace GatewayProxyFallback
