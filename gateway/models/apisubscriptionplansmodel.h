#pragma once

// The subscription plans of the selected gateway service.

#include <QAbstractListModel>
#include <QJsonArray>
#include <QList>
#include <QString>
#include <QVariantMap>

class ApiSubscriptionPlansModel : public QAbstractListModel
{
    Q_OBJECT

public:
    enum Roles {
        BillingPeriodRole = Qt::UserRole + 1,
        PriceLabelRole,
        SubtitleRole,
        RecommendedRole,
        CheckoutUrlRole,
        IsTrialRole,
        ServiceProtocolRole,
        StoreProductIdRole,
    };

    struct PlanItem
    {
        QString billingPeriod;
        QString priceLabel;
        QString subtitle;
        bool recommended = false;
        QString checkoutUrl;
        bool isTrial = false;
        QString serviceProtocol;
        QString storeProductId;
    };

    explicit ApiSubscriptionPlansModel(QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    // The service's "subscription_plans"; every object element, in order.
    void updateModel(const QJsonArray &plans);

    // Every role name with the row's value; empty for a row out of range.
    Q_INVOKABLE QVariantMap planAt(int row) const;
    // The first recommended row; 0 when there is none.
    Q_INVOKABLE int recommendedRowIndex() const;

private:
    QList<PlanItem> m_plans;
};
