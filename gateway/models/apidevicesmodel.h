/*
 * Declares a list model that is filled only as a whole, through updateModel, and marks the row of
 * the current installation by its id.
 */
#pragma once

// The devices that use the gateway account.

#include "gateway/models/issuedconfiginfo.h"

#include <QAbstractListModel>
#include <QJsonArray>
#include <QList>
#include <QString>

class ApiDevicesModel : public QAbstractListModel
{
    Q_OBJECT

public:
    // The values start above Qt::UserRole to stay clear of Qt's own roles. A new role also needs a
    // case in data and a name in roleNames.
    enum Roles {
        OsVersionRole = Qt::UserRole + 1,
        // Carries the installation id of the device.
        SupportTagRole,
        CountryCodeRole,
        LastUpdateRole,
        IsCurrentDeviceRole,
    };

    explicit ApiDevicesModel(QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

public slots:
    // The "gateway_account" entries of the account's issued configs.
    void updateModel(const QJsonArray &issuedConfigs, const QString &currentInstallationUuid);

private:
    QList<IssuedConfigInfo> m_devices;
    QString m_currentInstallationUuid;
};
