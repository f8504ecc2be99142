#pragma once

// Fetches the news that concern the gateway services stored on this
// installation ("%1v1/news").

#include "core/errorcodes.h"

#include <QByteArray>
#include <QFuture>
#include <QJsonArray>
#include <QJsonObject>

#include <utility>

class SecureAppSettingsRepository;
class SecureServersRepository;

class NewsController
{
public:
    using Result = std::pair<tessaro::ErrorCode, QJsonArray>;

    // servers may be null (then there is nothing to ask for).
    NewsController(SecureAppSettingsRepository *settings, SecureServersRepository *servers);

    // (0, empty) without stored gateway servers, without a request.
    QFuture<Result> fetchNews();

    // {"user_country_code": [...], "service_type": [...]} of the stored
    // gateway servers; {} when both are empty.
    QJsonObject getGatewayStacks() const;

    // A news array out of a reply: an array, or an object's "news" array.
    static Result parseNewsReply(tessaro::ErrorCode code, const QByteArray &reply);

    static constexpr int kRequestTimeoutMsecs = 12000;

private:
    SecureAppSettingsRepository *m_settings;
    SecureServersRepository *m_servers;
};
