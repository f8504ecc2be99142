#pragma once

// Stateless helpers about gateway configs and gateway replies: the one
// classifier of stored server objects, the one mapping of a gateway reply to
// an error code, the vpn:// key of a paid service, and subscription dates.

#include "core/configs/serverconfig.h"
#include "core/errorcodes.h"

#include <QByteArray>
#include <QDateTime>
#include <QJsonObject>
#include <QList>
#include <QNetworkReply>
#include <QSslError>
#include <QString>

namespace ApiUtils {

// The kind of a stored server object; never Invalid.
tessaro::ServerConfigType getConfigType(const QJsonObject &server);

// The gateway kinds, which a server's own fields tell at once (LegacyApiA
// and B, FreeApi, PremiumApi, ExternalPremiumApi); Invalid for an own or
// native server, whose kind only getConfigType tells.
tessaro::ServerConfigType getApiConfigType(const QJsonObject &server);
// "config_version" is 1 or 2.
bool isApiConfig(const QJsonObject &server);
// FreeApi, PremiumApi or ExternalPremiumApi.
bool isApiV2ConfigType(tessaro::ServerConfigType type);
// LegacyApiB or LegacyApiA.
bool isLegacyApiConfigType(tessaro::ServerConfigType type);
// A protocol section of one of the containers has "isThirdPartyConfig": true.
bool hasThirdPartyContainers(const QJsonObject &server);

// The error code of a finished gateway reply. The HTTP status that counts is
// the "http_status" the gateway writes into the body; the reply's own error
// text and status code do not change the result.
tessaro::ErrorCode checkNetworkReplyErrors(const QList<QSslError> &sslErrors, const QString &replyErrorString,
                                           QNetworkReply::NetworkError networkError, int httpStatusCode,
                                           const QByteArray &body);
// "message" of a reply object, trimmed; empty when it is no string.
QString getErrorMessage(const QJsonObject &reply);

// Every UTF-16 unit below 0x20 or above 0x7E as "\u" and four lower-case
// hexadecimal digits.
QString escapeUnicode(const QString &text);

// The vpn:// key of a paid gateway service (PremiumApi or
// ExternalPremiumApi), "" for any other object.
QString getPremiumV2VpnKey(const QJsonObject &server);

// An ISO 8601 date (with or without milliseconds) in UTC; invalid for an
// empty text or no date.
QDateTime parseSubscriptionDate(const QString &date);
// The end date lies strictly before now; false for an empty text or no date.
bool isSubscriptionExpired(const QString &endDate);
// The end date lies after now and no later than now plus the given days.
bool isSubscriptionExpiringSoon(const QString &endDate, int days);

} // namespace ApiUtils
