/*
 * Gathers the distinct country codes and service types of the stored gateway servers, posts them
 * with the app language and turns the reply into a JSON array. When the server store is null or no
 * server supplies a value, fetchNews answers with a future that is already finished, so a caller
 * handles these cases like a completed request. Parsing is a separate static step that runs once
 * the request has ended.
 */
#include "gateway/newscontroller.h"

#include "core/logging/logger.h"
#include "core/settings/secureappsettingsrepository.h"
#include "core/settings/secureserversrepository.h"
#include "gateway/clientinfo.h"
#include "gateway/gatewaycontroller.h"

#include <QJsonDocument>
#include <QSet>
#include <QSharedPointer>

using tessaro::ErrorCode;

namespace {

Logger logger(QStringLiteral("NewsController"));

const QString kUserCountryCode = QStringLiteral("user_country_code");
const QString kServiceType = QStringLiteral("service_type");

QFuture<NewsController::Result> finished(const NewsController::Result &result)
{
    // A result can only be added between start and finish; after finish the promise ignores it.
    QPromise<NewsController::Result> promise;
    promise.start();
    promise.addResult(result);
    promise.finish();
    return promise.future();
}

QJsonArray toArray(const QSet<QString> &values)
{
    QJsonArray array;
    for (const QString &value : values)
        array.append(value);
    return array;
}

} // namespace

NewsController::NewsController(SecureAppSettingsRepository *settings, SecureServersRepository *servers)
    : m_settings(settings), m_servers(servers)
{
}

QJsonObject NewsController::getGatewayStacks() const
{
    // Sets drop duplicates: two servers in "de" and one in "fr" give two codes. Their iteration
    // order is unspecified, so the arrays can come out in a different order from run to run.
    QSet<QString> countries;
    QSet<QString> serviceTypes;
    if (m_servers) {
        for (const QString &id : m_servers->serverIds()) {
            const std::optional<tessaro::ApiV2ServerConfig> server = m_servers->apiV2ServerConfig(id);
            // Ids for which the store gives no API v2 config contribute nothing.
            if (!server)
                continue;
            if (!server->apiConfig.userCountryCode.isEmpty())
                countries.insert(server->apiConfig.userCountryCode);
            if (!server->apiConfig.serviceType.isEmpty())
                serviceTypes.insert(server->apiConfig.serviceType);
        }
    }
    if (countries.isEmpty() && serviceTypes.isEmpty())
        return {};
    // Both keys are present even if just one set has values; the other array is then empty.
    return QJsonObject{{kUserCountryCode, toArray(countries)}, {kServiceType, toArray(serviceTypes)}};
}

QFuture<NewsController::Result> NewsController::fetchNews()
{
    if (!m_servers) {
        logger.warning() << "SecureServersRepository is null, skip fetchNews";
        return finished({ErrorCode::InternalError, {}});
    }
    const QJsonObject stacks = getGatewayStacks();
    if (stacks.isEmpty()) {
        logger.debug() << "No Gateway stacks, skip fetchNews";
        return finished({ErrorCode::NoError, {}});
    }

    const QSharedPointer<GatewayController> gateway = GatewayController::fromSettings(m_settings, kRequestTimeoutMsecs);
    // The news come as an array, or as an object holding one.
    gateway->setReplyShape(GatewayReplyShape::ObjectOrArray);
    const QJsonObject request{
        {QStringLiteral("locale"), ClientInfo::languageCode(m_settings->getAppLanguage())},
        {kUserCountryCode, stacks.value(kUserCountryCode)},
        {kServiceType, stacks.value(kServiceType)},
    };
    // The continuation captures the shared pointer to keep the controller alive until the reply is
    // parsed, since the local one ends when this method returns.
    return gateway->postAsync(QStringLiteral("%1v1/news"), request)
        .then([gateway](const GatewayController::Result &reply) { return parseNewsReply(reply.first, reply.second); });
}

NewsController::Result NewsController::parseNewsReply(ErrorCode code, const QByteArray &reply)
{
    // On an error the body is not read, and the error code is passed on with an empty array.
    if (code != ErrorCode::NoError)
        return {code, {}};
    const QJsonDocument document = QJsonDocument::fromJson(reply);
    if (document.isArray())
        return {ErrorCode::NoError, document.array()};
    if (document.isObject()) {
        const QJsonValue news = document.object().value(QLatin1String("news"));
        // An object whose "news" is missing or no array counts as success without news, as does a
        // reply that is not JSON.
        return {ErrorCode::NoError, news.isArray() ? news.toArray() : QJsonArray()};
    }
    return {ErrorCode::NoError, {}};
}
