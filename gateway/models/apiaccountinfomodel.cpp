/*
 * Presents one account's subscription as a list model with a single row. updateModel copies the
 * account information and parts of the server configuration into members; the roles, read by index
 * or by role name, are worked out from those on each read. Views learn of new data through the
 * model reset. The support contacts are not roles, and their getters read the same stored data.
 */
#include "gateway/models/apiaccountinfomodel.h"

#include "core/configs/apiutils.h"
#include "gateway/models/issuedconfiginfo.h"

#include <QDateTime>

using tessaro::ServerConfigType;

ApiAccountInfoModel::ApiAccountInfoModel(QObject *parent) : QAbstractListModel(parent) {}

int ApiAccountInfoModel::rowCount(const QModelIndex &parent) const
{
    // The row exists even before the first updateModel; a valid parent has no children because the
    // list is flat.
    return parent.isValid() ? 0 : 1;
}

QVariant ApiAccountInfoModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() != 0 || index.column() != 0)
        return {};
    return roleValue(role);
}

QVariant ApiAccountInfoModel::data(const QString &roleString) const
{
    // The table is rebuilt on each call and searched by value; a name that is not in it gives an
    // invalid QVariant.
    const QHash<int, QByteArray> roles = roleNames();
    for (auto it = roles.cbegin(); it != roles.cend(); ++it) {
        if (QString::fromLatin1(it.value()) == roleString)
            return roleValue(it.key());
    }
    return {};
}

QHash<int, QByteArray> ApiAccountInfoModel::roleNames() const
{
    return {
        {SubscriptionStatusRole, "subscriptionStatus"},
        {EndDateRole, "endDate"},
        {ConnectedDevicesRole, "connectedDevices"},
        {ServiceDescriptionRole, "serviceDescription"},
        {IsComponentVisibleRole, "isComponentVisible"},
        {IsSubscriptionRenewalAvailableRole, "isSubscriptionRenewalAvailable"},
        {HasExpiredWorkerRole, "hasExpiredWorker"},
        {IsSubscriptionExpiredRole, "isSubscriptionExpired"},
        {IsSubscriptionExpiringSoonRole, "isSubscriptionExpiringSoon"},
        {IsInAppPurchaseRole, "isInAppPurchase"},
    };
}

QVariant ApiAccountInfoModel::roleValue(int role) const
{
    switch (role) {
    case SubscriptionStatusRole:
        // The end date counts here even for an in-app purchase, whereas the isSubscriptionExpired
        // role is false for one, so the two can differ. A free account is shown as active whatever
        // its date.
        if (!isFreeKind() && ApiUtils::isSubscriptionExpired(m_subscriptionEndDate))
            return QStringLiteral("<p><a style=\"color: #EB5757;\">%1</a>").arg(tr("Inactive"));
        return QStringLiteral("<p><a style=\"color: #28c840;\">%1</a>").arg(tr("Active"));
    case EndDateRole: {
        if (isFreeKind())
            return QString();
        const QDateTime end = ApiUtils::parseSubscriptionDate(m_subscriptionEndDate);
        // Converting to local time can move the day: an end at 23:30 UTC on 31 January reads as 1
        // February at UTC+2. A date that does not parse gives an empty string.
        return end.isValid() ? end.toLocalTime().toString(QStringLiteral("d MMM yyyy")) : QString();
    }
    case ConnectedDevicesRole:
        if (isFreeKind())
            return QString();
        // Both values go into one arg call, so a translation may swap the placeholders; 3 active
        // devices with a limit of 5 read "3 out of 5".
        return tr("%1 out of %2").arg(QString::number(m_activeDeviceCount), QString::number(m_maxDeviceCount));
    case ServiceDescriptionRole:
        return m_subscriptionDescription;
    case IsComponentVisibleRole:
        return m_configType == ServerConfigType::PremiumApi || m_configType == ServerConfigType::ExternalPremiumApi;
    case IsSubscriptionRenewalAvailableRole:
        return m_isRenewalAvailable;
    case HasExpiredWorkerRole:
        return hasExpiredWorker();
    case IsSubscriptionExpiredRole:
        return subscriptionDatesApply() && ApiUtils::isSubscriptionExpired(m_subscriptionEndDate);
    case IsSubscriptionExpiringSoonRole:
        return subscriptionDatesApply() &&
               ApiUtils::isSubscriptionExpiringSoon(m_subscriptionEndDate, kExpiringSoonDays);
    case IsInAppPurchaseRole:
        return m_isInAppPurchase;
    default:
        return {};
    }
}

bool ApiAccountInfoModel::isFreeKind() const
{
    return m_configType == ServerConfigType::FreeApi;
}

// Guards the expired and expiring-soon roles, so both are false for a free account, an in-app
// purchase or an empty date.
bool ApiAccountInfoModel::subscriptionDatesApply() const
{
    return !isFreeKind() && !m_isInAppPurchase && !m_subscriptionEndDate.isEmpty();
}

// One config last downloaded before its worker was updated is enough: a download on Monday and an
// update on Wednesday give true, equal times do not. An entry with a missing or unreadable time is
// passed over.
bool ApiAccountInfoModel::hasExpiredWorker() const
{
    for (const QJsonValue &value : m_issuedConfigs) {
        const IssuedConfigInfo info = IssuedConfigInfo::fromJson(value.toObject());
        const QDateTime lastDownloaded = QDateTime::fromString(info.lastDownloaded, Qt::ISODate);
        const QDateTime workerLastUpdated = QDateTime::fromString(info.workerLastUpdated, Qt::ISODate);
        if (lastDownloaded.isValid() && workerLastUpdated.isValid() && lastDownloaded < workerLastUpdated)
            return true;
    }
    return false;
}

// A key that is missing resets its member to a default, so nothing assigned here carries over from
// the previous account. The type and the in-app flag come from serverConfig, the rest from
// accountInfoObject. The assignments have to stay between beginResetModel and endResetModel, since
// views read the roles again after the reset.
void ApiAccountInfoModel::updateModel(const QJsonObject &accountInfoObject, const QJsonObject &serverConfig)
{
    beginResetModel();
    const auto text = [&accountInfoObject](const char *key) {
        return accountInfoObject.value(QLatin1String(key)).toString();
    };
    m_subscriptionEndDate = text("subscription_end_date");
    // A count sent as text, such as "3", also becomes 0, because toInt does not convert strings.
    m_activeDeviceCount = accountInfoObject.value(QLatin1String("active_device_count")).toInt(0);
    m_maxDeviceCount = accountInfoObject.value(QLatin1String("max_device_count")).toInt(0);
    m_configType = ApiUtils::getConfigType(serverConfig);
    m_subscriptionDescription = text("subscription_description");
    // Without api_config the chain goes through an empty object and ends at false.
    m_isInAppPurchase = serverConfig.value(QLatin1String("api_config"))
                            .toObject()
                            .value(QLatin1String("is_in_app_purchase"))
                            .toBool(false);
    m_isRenewalAvailable = accountInfoObject.value(QLatin1String("is_renewal_available")).toBool(false);
    m_availableCountries = accountInfoObject.value(QLatin1String("available_countries")).toArray();
    m_issuedConfigs = accountInfoObject.value(QLatin1String("issued_configs")).toArray();
    m_supportInfo = accountInfoObject.value(QLatin1String("support_info")).toObject();
    endResetModel();
}

// A missing or non-text entry gives an empty string, as does any key before the first updateModel.
QString ApiAccountInfoModel::supportText(const char *key) const
{
    return m_supportInfo.value(QLatin1String(key)).toString();
}

QString ApiAccountInfoModel::getTelegramBotLink() const
{
    return supportText("telegram");
}

QString ApiAccountInfoModel::getEmailLink() const
{
    return supportText("email");
}

QString ApiAccountInfoModel::getBillingEmailLink() const
{
    return supportText("billing_email");
}

QString ApiAccountInfoModel::getSiteLink() const
{
    // This getter reads website_name and getFullSiteLink reads website, so one can be empty while
    // the other is set.
    return supportText("website_name");
}

QString ApiAccountInfoModel::getFullSiteLink() const
{
    return supportText("website");
}
