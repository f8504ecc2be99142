#pragma once

// The countries of a gateway service, with the state of the native configs
// issued for them.

#include "gateway/models/issuedconfiginfo.h"

#include <QAbstractListModel>
#include <QHash>
#include <QJsonArray>
#include <QList>
#include <QString>

class ApiCountryModel : public QAbstractListModel
{
    Q_OBJECT
    Q_PROPERTY(int currentIndex READ getCurrentIndex WRITE setCurrentIndex NOTIFY currentIndexChanged)

public:
    enum Roles {
        CountryNameRole = Qt::UserRole + 1,
        CountryCodeRole,
        CountryImageCodeRole,
        IsIssuedRole,
        IsWorkerExpiredRole,
    };

    struct CountryItem
    {
        QString countryName;
        QString countryCode;
    };

    explicit ApiCountryModel(QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

public slots:
    // The row whose code is currentCountryCode becomes the current one; with
    // no such row the current index stays.
    void updateModel(const QJsonArray &countries, const QString &currentCountryCode);
    // The "country_config" entries of the account's issued configs.
    void updateIssuedConfigsInfo(const QJsonArray &issuedConfigs);
    int getCurrentIndex() const { return m_currentIndex; }
    void setCurrentIndex(int index);

signals:
    void currentIndexChanged(int index);

private:
    QList<CountryItem> m_countries;
    QHash<QString, IssuedConfigInfo> m_issuedConfigs;
    // Before any country is chosen the first row counts as current.
    int m_currentIndex = 0;
};
