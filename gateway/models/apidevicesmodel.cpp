/*
 * Lists the issued configs that belong to devices and tells which of them is this installation.
 * updateModel filters the account's issued configs and keeps the current installation id beside
 * them; data then formats the date and compares the ids on each read.
 */
#include "gateway/models/apidevicesmodel.h"

#include <QDateTime>
#include <QJsonObject>

ApiDevicesModel::ApiDevicesModel(QObject *parent) : QAbstractListModel(parent) {}

int ApiDevicesModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_devices.size());
}

QVariant ApiDevicesModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() < 0 || index.row() >= m_devices.size())
        return {};
    const IssuedConfigInfo &device = m_devices.at(index.row());
    switch (role) {
    case OsVersionRole:
        return device.osVersion;
    case SupportTagRole:
        return device.installationUuid;
    case CountryCodeRole:
        return device.serverCountryCode;
    case LastUpdateRole: {
        // The date is shown in local time, so "2024-03-31T23:30:00Z" reads as 1 April at UTC+2. A
        // missing or malformed date gives an empty string.
        const QDateTime date = QDateTime::fromString(device.lastDownloaded, Qt::ISODate);
        return date.isValid() ? date.toLocalTime().toString(QStringLiteral("d MMM yyyy")) : QString();
    }
    case IsCurrentDeviceRole:
        return device.installationUuid == m_currentInstallationUuid;
    default:
        return {};
    }
}

QHash<int, QByteArray> ApiDevicesModel::roleNames() const
{
    return {
        {OsVersionRole, "osVersion"},   {SupportTagRole, "supportTag"},           {CountryCodeRole, "countryCode"},
        {LastUpdateRole, "lastUpdate"}, {IsCurrentDeviceRole, "isCurrentDevice"},
    };
}

void ApiDevicesModel::updateModel(const QJsonArray &issuedConfigs, const QString &currentInstallationUuid)
{
    beginResetModel();
    // Replaced within the reset because isCurrentDevice depends on it; views read every row again
    // afterwards.
    m_currentInstallationUuid = currentInstallationUuid;
    m_devices.clear();
    for (const QJsonValue &value : issuedConfigs) {
        const IssuedConfigInfo info = IssuedConfigInfo::fromJson(value.toObject());
        // Other kinds, such as "country_config", are left to the country model.
        if (info.sourceType == QLatin1String("gateway_account"))
            m_devices.append(info);
    }
    endResetModel();
}
