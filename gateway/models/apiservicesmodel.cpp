/*
 * Parses the gateway's service catalogue into rows and keeps track of the selected one.
 * updateModel replaces the rows and repairs the selection, setServiceIndex moves it, and both
 * announce it with serviceSelectionChanged. The getters for the selected service read through
 * selectedServiceItem or data, which return empty values when the selected index is no row.
 * Premium and free services get their own texts, order and availability rules in data; other types
 * take the general branches.
 */
#include "gateway/models/apiservicesmodel.h"

#include <QDateTime>

namespace {

// The match with "service_type" is exact, so a type in another spelling is treated as neither
// premium nor free.
const QString kPremium = QStringLiteral("tessaro-premium");
const QString kFree = QStringLiteral("tessaro-free");

} // namespace

// Parsing cannot fail: a missing field or one of the wrong type becomes an empty string, object or
// array. The names, texts, plans, benefits and price label come from the nested
// "service_description", the rest from the service object itself.
ApiServicesModel::ServiceItem ApiServicesModel::ServiceItem::fromJson(const QJsonObject &service)
{
    const QJsonObject description = service.value(QLatin1String("service_description")).toObject();
    const QJsonValue available = service.value(QLatin1String("is_available"));

    ServiceItem item;
    // Only an explicit false makes a service unavailable; a missing or non-boolean value counts as
    // available.
    item.isAvailable = available.isBool() ? available.toBool() : true;
    item.serviceType = service.value(QLatin1String("service_type")).toString();
    item.serviceProtocol = service.value(QLatin1String("service_protocol")).toString();
    item.storeEndpoint = service.value(QLatin1String("store_endpoint")).toString();
    item.serviceName = description.value(QLatin1String("service_name")).toString();
    item.serviceDescription = description.value(QLatin1String("description")).toString();
    item.cardDescription = description.value(QLatin1String("card_description")).toString();
    item.termsOfUseUrl = description.value(QLatin1String("terms_of_use_url")).toString();
    item.privacyPolicyUrl = description.value(QLatin1String("privacy_policy_url")).toString();
    item.serviceInfo = service.value(QLatin1String("service_info")).toObject();
    item.supportInfo = service.value(QLatin1String("support_info")).toObject();
    item.subscriptionEndDate =
        service.value(QLatin1String("subscription")).toObject().value(QLatin1String("end_date")).toString();
    item.availableCountries = service.value(QLatin1String("available_countries")).toArray();
    item.subscriptionPlans = description.value(QLatin1String("subscription_plans")).toArray();
    item.benefits = description.value(QLatin1String("benefits")).toArray();
    // A label of nothing but spaces becomes empty, so a view can test for an absent price.
    item.minPriceLabel = description.value(QLatin1String("min_price_label")).toString().trimmed();
    return item;
}

ApiServicesModel::ApiServicesModel(QObject *parent) : QAbstractListModel(parent) {}

ApiServicesModel::~ApiServicesModel() = default;

int ApiServicesModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_services.size());
}

QVariant ApiServicesModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() < 0 || index.row() >= m_services.size())
        return {};
    const ServiceItem &item = m_services.at(index.row());
    const bool isPremium = item.serviceType == kPremium;
    const bool isFree = item.serviceType == kFree;

    switch (role) {
    case NameRole:
        return item.serviceName;
    // Premium shows its card text as it is, free adds a notice when unavailable, and any other
    // type shows the general service description instead. The notice is HTML, so the view must
    // render rich text.
    case CardDescriptionRole:
        if (isPremium)
            return item.cardDescription;
        if (isFree) {
            if (item.isAvailable)
                return item.cardDescription;
            return item.cardDescription +
                   tr("<p><a style=\"color: #EB5757;\">Not available in your region. If a protected connection is "
                      "on, turn it off, return to the previous screen, and try again.</a>");
        }
        return item.serviceDescription;
    case ServiceDescriptionRole:
        return item.serviceDescription;
    case IsServiceAvailableRole:
        // Only the free service can be reported as unavailable: a premium one with "is_available"
        // false still gives true here.
        return !(isFree && !item.isAvailable);
    case IsPremiumRole:
        return isPremium;
    case HasSubscriptionPlansRole:
        return !item.subscriptionPlans.isEmpty();
    case PriceRole:
        return item.minPriceLabel;
    case EndDateRole: {
        // A service without a subscription has an empty end date, which does not parse and gives
        // an empty string.
        const QDateTime date = QDateTime::fromString(item.subscriptionEndDate, Qt::ISODate);
        return date.isValid() ? date.toLocalTime().toString(QStringLiteral("d MMM yyyy")) : QString();
    }
    case TermsOfUseUrlRole:
        return item.termsOfUseUrl;
    case PrivacyPolicyUrlRole:
        return item.privacyPolicyUrl;
    case ShowRecommendedRole:
        return isPremium;
    case OrderRole:
        // Premium sorts before free; other types have no order and give an invalid value.
        if (isPremium)
            return 0;
        if (isFree)
            return 1;
        return {};
    default:
        return {};
    }
}

QHash<int, QByteArray> ApiServicesModel::roleNames() const
{
    return {
        {NameRole, "name"},
        {CardDescriptionRole, "cardDescription"},
        {ServiceDescriptionRole, "serviceDescription"},
        {IsServiceAvailableRole, "isServiceAvailable"},
        {IsPremiumRole, "isPremium"},
        {HasSubscriptionPlansRole, "hasSubscriptionPlans"},
        {PriceRole, "price"},
        {EndDateRole, "endDate"},
        {TermsOfUseUrlRole, "termsOfUseUrl"},
        {PrivacyPolicyUrlRole, "privacyPolicyUrl"},
        {ShowRecommendedRole, "showRecommended"},
        {OrderRole, "order"},
    };
}

// Accepts two shapes of reply: an object with a "services" array, or one service whose fields lie
// at the top level.
void ApiServicesModel::updateModel(const QJsonObject &data)
{
    beginResetModel();
    m_services.clear();
    m_countryCode = data.value(QLatin1String("user_country_code")).toString();
    const QJsonArray services = data.value(QLatin1String("services")).toArray();
    // Without a filled array the reply itself is parsed as the one service, and the selection
    // moves to its row. The list therefore has at least one row after every update.
    if (services.isEmpty()) {
        m_services.append(ServiceItem::fromJson(data));
        m_selectedIndex = 0;
    } else {
        for (const QJsonValue &service : services)
            m_services.append(ServiceItem::fromJson(service.toObject()));
    }
    // The selection is kept by row, not by service type. With row 2 selected and only two services
    // left, 2 >= 2 moves it to row 0; with row 1 selected it stays at 1, whichever service is
    // there now.
    if (!m_services.isEmpty() && m_selectedIndex >= m_services.size())
        m_selectedIndex = 0;
    endResetModel();
    // Sent even when the index is unchanged, because the service in that row may be another one.
    // It follows endResetModel so that listeners read the finished rows.
    emit serviceSelectionChanged();
}

void ApiServicesModel::setServiceIndex(int index)
{
    // Stored without a range check; hasSelection judges it at each use, so -1 means that nothing
    // is selected.
    m_selectedIndex = index;
    emit serviceSelectionChanged();
}

bool ApiServicesModel::hasSelection() const
{
    return m_selectedIndex >= 0 && m_selectedIndex < m_services.size();
}

ApiServicesModel::ServiceItem ApiServicesModel::selectedServiceItem() const
{
    // The item is returned by value. Its strings and JSON containers are implicitly shared, so the
    // getters below can afford a whole copy to read one field.
    return hasSelection() ? m_services.at(m_selectedIndex) : ServiceItem();
}

QJsonObject ApiServicesModel::getSelectedServiceInfo() const
{
    return selectedServiceItem().serviceInfo;
}

QString ApiServicesModel::getSelectedServiceType() const
{
    return selectedServiceItem().serviceType;
}

QString ApiServicesModel::getSelectedServiceProtocol() const
{
    return selectedServiceItem().serviceProtocol;
}

QString ApiServicesModel::getSelectedServiceName() const
{
    return selectedServiceItem().serviceName;
}

QJsonArray ApiServicesModel::getSelectedServiceCountries() const
{
    return selectedServiceItem().availableCountries;
}

QString ApiServicesModel::getCountryCode() const
{
    // Belongs to the whole catalogue, so it does not depend on the selection.
    return m_countryCode;
}

QString ApiServicesModel::getStoreEndpoint() const
{
    return selectedServiceItem().storeEndpoint;
}

QVariant ApiServicesModel::getSelectedServiceData(const QString &roleString) const
{
    if (!hasSelection())
        return {};
    const QHash<int, QByteArray> roles = roleNames();
    // Finds the role by its QML name and reads it through data, so "price" gives the same value
    // that a delegate sees for that row. A name that no role has gives an invalid value.
    for (auto it = roles.cbegin(); it != roles.cend(); ++it) {
        if (it.value() == roleString.toUtf8())
            return data(index(m_selectedIndex), it.key());
    }
    return {};
}

// The first row of that type, or -1 when there is none.
int ApiServicesModel::serviceIndexForType(const QString &type) const
{
    for (int row = 0; row < m_services.size(); ++row) {
        if (m_services.at(row).serviceType == type)
            return row;
    }
    return -1;
}
