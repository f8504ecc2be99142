/*
 * Holds parsed services together with one selected row, and offers them both as model roles and
 * through getters for the selected service. The selection is an index into the rows, so
 * updateModel checks it again whenever the rows change.
 */
#pragma once

// The services catalogue as a list model for QML ("ApiServicesModel"), with
// the service the user has selected.

#include <QAbstractListModel>
#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QString>

class ApiServicesModel : public QAbstractListModel
{
    Q_OBJECT

public:
    // Each role needs a case in data and an entry in roleNames; getSelectedServiceData finds roles
    // through those same names.
    enum Roles {
        NameRole = Qt::UserRole + 1,
        CardDescriptionRole,
        ServiceDescriptionRole,
        IsServiceAvailableRole,
        IsPremiumRole,
        HasSubscriptionPlansRole,
        PriceRole,
        EndDateRole,
        TermsOfUseUrlRole,
        PrivacyPolicyUrlRole,
        ShowRecommendedRole,
        OrderRole,
    };

    struct ServiceItem
    {
        bool isAvailable = false;
        QString serviceType;
        QString serviceProtocol;
        QString storeEndpoint;
        QString serviceName;
        QString serviceDescription;
        QString cardDescription;
        QString termsOfUseUrl;
        QString privacyPolicyUrl;
        QJsonObject serviceInfo;
        // No role exposes this; callers reach it through selectedServiceItem.
        QJsonObject supportInfo;
        QString subscriptionEndDate;
        QJsonArray availableCountries;
        // Kept as raw JSON for the plans model; this model only checks whether it is empty.
        QJsonArray subscriptionPlans;
        // Raw JSON in the form that ApiBenefitsModel::updateModel takes.
        QJsonArray benefits;
        QString minPriceLabel;

        static ServiceItem fromJson(const QJsonObject &service);
    };

    explicit ApiServicesModel(QObject *parent = nullptr);
    ~ApiServicesModel() override;

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    // A copy of the selected item; an empty one (isAvailable false) when the
    // selection is no row.
    ServiceItem selectedServiceItem() const;

public slots:
    void updateModel(const QJsonObject &data);
    void setServiceIndex(int index);

    QJsonObject getSelectedServiceInfo() const;
    QString getSelectedServiceType() const;
    QString getSelectedServiceProtocol() const;
    QString getSelectedServiceName() const;
    QJsonArray getSelectedServiceCountries() const;
    QString getCountryCode() const;
    QString getStoreEndpoint() const;
    QVariant getSelectedServiceData(const QString &roleString) const;
    int serviceIndexForType(const QString &type) const;

signals:
    // Follows every updateModel and setServiceIndex, also when the index stays the same.
    void serviceSelectionChanged();

private:
    bool hasSelection() const;

    QList<ServiceItem> m_services;
    QString m_countryCode;
    // May lie outside the rows, so test hasSelection before using it as an index.
    int m_selectedIndex = 0;
};
