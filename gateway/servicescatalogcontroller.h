#pragma once

// Fetches the catalogue of the services the gateway offers to this
// installation ("%1v1/services").

#include "core/errorcodes.h"

#include <QJsonObject>

class SecureAppSettingsRepository;

class ServicesCatalogController
{
public:
    explicit ServicesCatalogController(SecureAppSettingsRepository *settings);

    // Waits for the gateway: worker threads only (on the GUI thread it ends
    // with InternalError at once). On success services holds the reply object (with
    // "user_country_code" and "services"); on failure it is left as it was.
    // 1107 when the reply carries no "services".
    tessaro::ErrorCode fillAvailableServices(QJsonObject &services);

    static constexpr int kRequestTimeoutMsecs = 12000;

private:
    SecureAppSettingsRepository *m_settings;
};
