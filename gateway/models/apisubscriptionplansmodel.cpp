/*
 * Turns the subscription plans of a service into list rows and also gives QML direct access to a
 * single plan. updateModel replaces all rows inside a reset. planAt builds its map from roleNames
 * and data, so a plan looks the same there as in a delegate, and recommendedRowIndex offers a row
 * to preselect.
 */
#include "gateway/models/apisubscriptionplansmodel.h"

#include <QJsonObject>

ApiSubscriptionPlansModel::ApiSubscriptionPlansModel(QObject *parent) : QAbstractListModel(parent) {}

int ApiSubscriptionPlansModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_plans.size());
}

QVariant ApiSubscriptionPlansModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() < 0 || index.row() >= m_plans.size())
        return {};
    const PlanItem &plan = m_plans.at(index.row());
    switch (role) {
    case BillingPeriodRole:
        return plan.billingPeriod;
    case PriceLabelRole:
        return plan.priceLabel;
    case SubtitleRole:
        return plan.subtitle;
    case RecommendedRole:
        return plan.recommended;
    case CheckoutUrlRole:
        return plan.checkoutUrl;
    case IsTrialRole:
        return plan.isTrial;
    case ServiceProtocolRole:
        return plan.serviceProtocol;
    case StoreProductIdRole:
        return plan.storeProductId;
    default:
        return {};
    }
}

QHash<int, QByteArray> ApiSubscriptionPlansModel::roleNames() const
{
    return {
        {BillingPeriodRole, "billingPeriod"},     {PriceLabelRole, "priceLabel"},         {SubtitleRole, "subtitle"},
        {RecommendedRole, "recommended"},         {CheckoutUrlRole, "checkoutUrl"},       {IsTrialRole, "isTrial"},
        {ServiceProtocolRole, "serviceProtocol"}, {StoreProductIdRole, "storeProductId"},
    };
}

void ApiSubscriptionPlansModel::updateModel(const QJsonArray &plans)
{
    beginResetModel();
    m_plans.clear();
    // An upper bound: skipped elements only leave spare capacity.
    m_plans.reserve(plans.size());
    for (const QJsonValue &value : plans) {
        // Only non-objects are skipped. An object without known fields still becomes a row, with
        // empty texts and false flags.
        if (!value.isObject())
            continue;
        const QJsonObject plan = value.toObject();
        PlanItem item;
        item.billingPeriod = plan.value(QLatin1String("billing_period")).toString();
        item.priceLabel = plan.value(QLatin1String("price_label")).toString();
        item.subtitle = plan.value(QLatin1String("subtitle")).toString();
        // Only a JSON true counts; the string "true" or the number 1 gives false.
        item.recommended = plan.value(QLatin1String("recommended")).toBool();
        item.checkoutUrl = plan.value(QLatin1String("checkout_url")).toString();
        item.isTrial = plan.value(QLatin1String("is_trial")).toBool();
        item.serviceProtocol = plan.value(QLatin1String("service_protocol")).toString();
        item.storeProductId = plan.value(QLatin1String("store_product_id")).toString();
        m_plans.append(item);
    }
    endResetModel();
}

QVariantMap ApiSubscriptionPlansModel::planAt(int row) const
{
    // Without this check the map would hold every role name with an invalid value, and a caller
    // could not tell a bad row by an empty map.
    if (row < 0 || row >= m_plans.size())
        return {};
    QVariantMap plan;
    const QHash<int, QByteArray> roles = roleNames();
    // The keys are the QML role names, such as "priceLabel". A role added to both roleNames and
    // data appears here without further change.
    for (auto it = roles.cbegin(); it != roles.cend(); ++it)
        plan.insert(QString::fromLatin1(it.value()), data(index(row), it.key()));
    return plan;
}

// With the flags false, true, true the result is 1. An empty list also gives 0, which is then no
// valid row; planAt(0) returns an empty map in that case.
int ApiSubscriptionPlansModel::recommendedRowIndex() const
{
    for (int row = 0; row < m_plans.size(); ++row) {
        if (m_plans.at(row).recommended)
            return row;
    }
    return 0;
}
