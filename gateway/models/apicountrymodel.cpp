/*
 * Lists the countries of a service and joins them with the account's issued configs by country
 * code. updateModel fills the rows and updateIssuedConfigsInfo fills a hash beside them; data
 * looks the code up at read time, so the two may be called in either order. Each resets the model,
 * since either can change what the rows show.
 */
#include "gateway/models/apicountrymodel.h"

#include <QJsonObject>

ApiCountryModel::ApiCountryModel(QObject *parent) : QAbstractListModel(parent) {}

int ApiCountryModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_countries.size());
}

QVariant ApiCountryModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() < 0 || index.row() >= m_countries.size())
        return {};
    const CountryItem &country = m_countries.at(index.row());
    // The lookup uses the code exactly as received; the upper-case form serves only as the image
    // code.
    const auto issued = m_issuedConfigs.constFind(country.countryCode);
    switch (role) {
    case CountryNameRole:
        return country.countryName;
    case CountryCodeRole:
        return country.countryCode;
    case CountryImageCodeRole:
        return country.countryCode.toUpper();
    case IsIssuedRole:
        return issued != m_issuedConfigs.constEnd();
    case IsWorkerExpiredRole:
        // Both times are ISO 8601 text compared as strings, which follows time order as long as
        // they share one format and time zone. A config without a download time has an empty
        // string, which sorts before any worker time and so counts as expired.
        return issued != m_issuedConfigs.constEnd() && issued->lastDownloaded < issued->workerLastUpdated;
    default:
        return {};
    }
}

QHash<int, QByteArray> ApiCountryModel::roleNames() const
{
    return {
        {CountryNameRole, "countryName"},           {CountryCodeRole, "countryCode"},
        {CountryImageCodeRole, "countryImageCode"}, {IsIssuedRole, "isIssued"},
        {IsWorkerExpiredRole, "isWorkerExpired"},
    };
}

void ApiCountryModel::updateModel(const QJsonArray &countries, const QString &currentCountryCode)
{
    beginResetModel();
    m_countries.clear();
    for (int i = 0; i < countries.size(); ++i) {
        const QJsonObject country = countries.at(i).toObject();
        CountryItem item{country.value(QLatin1String("server_country_name")).toString(),
                         country.value(QLatin1String("server_country_code")).toString()};
        // Every element becomes a row, so i is also the row number. If several rows have the code,
        // the last one wins.
        if (item.countryCode == currentCountryCode) {
            m_currentIndex = i;
            emit currentIndexChanged(i);
        }
        m_countries.append(item);
    }
    endResetModel();
}

void ApiCountryModel::updateIssuedConfigsInfo(const QJsonArray &issuedConfigs)
{
    beginResetModel();
    m_issuedConfigs.clear();
    for (const QJsonValue &value : issuedConfigs) {
        const IssuedConfigInfo info = IssuedConfigInfo::fromJson(value.toObject());
        // A later entry for the same country replaces the earlier one.
        if (info.sourceType == QLatin1String("country_config"))
            m_issuedConfigs.insert(info.serverCountryCode, info);
    }
    endResetModel();
}

void ApiCountryModel::setCurrentIndex(int index)
{
    // No role depends on the current index, so no dataChanged is needed here.
    m_currentIndex = index;
    emit currentIndexChanged(index);
}
