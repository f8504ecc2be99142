#pragma once

// One config the gateway has issued for the account (an element of the
// account's "issued_configs"): on a device ("gateway_account") or as a native
// config of a country ("country_config").

#include <QJsonObject>
#include <QString>

struct IssuedConfigInfo
{
    QString installationUuid;
    QString workerLastUpdated; // ISO 8601
    QString lastDownloaded;    // ISO 8601
    QString sourceType;
    QString osVersion;
    QString serverCountryName;
    QString serverCountryCode;

    static IssuedConfigInfo fromJson(const QJsonObject &object)
    {
        const auto text = [&object](const char *key) { return object.value(QLatin1String(key)).toString(); };
        return {text("installation_uuid"), text("worker_last_updated"), text("last_downloaded"),    text("source_type"),
                text("os_version"),        text("server_country_name"), text("server_country_code")};
    }
};
