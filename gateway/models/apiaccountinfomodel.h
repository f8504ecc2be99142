#pragma once

// The account information of one gateway server as the gateway returns it
// ("%1v1/account_info"): one row of named roles for the subscription pages,
// the raw arrays of available countries and issued configs for the country
// and devices models, and the support contacts.

#include "core/configs/serverconfig.h"

#include <QAbstractListModel>
#include <QJsonArray>
#include <QJsonObject>
#include <QString>
#include <QVariant>

class ApiAccountInfoModel : public QAbstractListModel
{
    Q_OBJECT

public:
    enum Roles {
        SubscriptionStatusRole = Qt::UserRole + 1,
        ConnectedDevicesRole,
        ServiceDescriptionRole,
        EndDateRole,
        IsComponentVisibleRole,
        IsSubscriptionRenewalAvailableRole,
        HasExpiredWorkerRole,
        IsSubscriptionExpiredRole,
        IsSubscriptionExpiringSoonRole,
        IsInAppPurchaseRole,
    };

    static constexpr int kExpiringSoonDays = 30;

    explicit ApiAccountInfoModel(QObject *parent = nullptr);

    // Always one row.
    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

public slots:
    // Reads everything anew from the gateway's reply and the server object.
    void updateModel(const QJsonObject &accountInfoObject, const QJsonObject &serverConfig);
    // The value of the named role; invalid for a name no role has.
    QVariant data(const QString &roleString) const;

    QJsonArray getAvailableCountries() const { return m_availableCountries; }
    QJsonArray getIssuedConfigsInfo() const { return m_issuedConfigs; }

    QString getTelegramBotLink() const;
    QString getEmailLink() const;
    QString getBillingEmailLink() const;
    QString getSiteLink() const;
    QString getFullSiteLink() const;

private:
    QVariant roleValue(int role) const;
    bool isFreeKind() const;
    bool hasExpiredWorker() const;
    // The free kind, an in-app purchase and an unknown end date never count
    // as expired or expiring.
    bool subscriptionDatesApply() const;
    QString supportText(const char *key) const;

    QString m_subscriptionEndDate;
    int m_activeDeviceCount = 0;
    int m_maxDeviceCount = 0;
    tessaro::ServerConfigType m_configType = tessaro::ServerConfigType::Invalid;
    QString m_subscriptionDescription;
    bool m_isInAppPurchase = false;
    bool m_isRenewalAvailable = false;
    QJsonArray m_availableCountries;
    QJsonArray m_issuedConfigs;
    QJsonObject m_supportInfo;
};
