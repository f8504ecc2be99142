/*
 * Posts a description of this client (system, app version, client name and language) to the
 * gateway, waits for the reply and hands its JSON object to the caller. A gateway controller is
 * made for the call and lives until post has returned, so no connection state is kept between
 * calls.
 */
#include "gateway/servicescatalogcontroller.h"

#include "core/settings/secureappsettingsrepository.h"
#include "gateway/clientinfo.h"
#include "gateway/gatewaycontroller.h"

#include <QJsonDocument>

using tessaro::ErrorCode;

ServicesCatalogController::ServicesCatalogController(SecureAppSettingsRepository *settings) : m_settings(settings) {}

ErrorCode ServicesCatalogController::fillAvailableServices(QJsonObject &services)
{
    const QJsonObject request{
        {QStringLiteral("os_version"), ClientInfo::osVersion()},
        {QStringLiteral("app_version"), ClientInfo::appVersion()},
        {QStringLiteral("cli_name"), ClientInfo::clientName()},
        {QStringLiteral("app_language"), ClientInfo::languageCode(m_settings->getAppLanguage())},
    };

    QByteArray reply;
    const ErrorCode code = GatewayController::fromSettings(m_settings, kRequestTimeoutMsecs)
                               ->post(QStringLiteral("%1v1/services"), request, reply);
    if (code != ErrorCode::NoError)
        return code;
    // This searches the raw bytes before anything is parsed, so the word counts wherever it stands
    // in the reply.
    if (!reply.contains("services"))
        return ErrorCode::ApiServicesMissingError;
    services = QJsonDocument::fromJson(reply).object();
    return ErrorCode::NoError;
}
