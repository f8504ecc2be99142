#pragma once

// ServicesCatalogUiController: the services pages' access to the gateway's
// catalogue ("ServicesCatalogUiController" in QML), and the selected
// service's data of the services model.
//
// The catalogue request waits for the gateway, so it runs on a worker
// thread: fillAvailableServices returns at once (true when the request
// started) and the answer fills the services model on the GUI thread and
// selects its first row, then fillAvailableServicesFinished(true); a failure
// gives errorOccurred(code) and fillAvailableServicesFinished(false) with
// the model unchanged. busy is true while a request runs. Neither pointer is
// owned.

#include "core/errorcodes.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QObject>
#include <QString>
#include <QVariant>

class ApiServicesModel;
class ServicesCatalogController;

class ServicesCatalogUiController : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool busy READ isBusy NOTIFY busyChanged)

public:
    ServicesCatalogUiController(ServicesCatalogController *servicesCatalogController,
                                ApiServicesModel *apiServicesModel, QObject *parent = nullptr);

    bool isBusy() const { return m_running > 0; }

public slots:
    bool fillAvailableServices();

    QJsonObject getSelectedServiceInfo() const;
    QString getSelectedServiceType() const;
    QString getSelectedServiceProtocol() const;
    QString getSelectedServiceName() const;
    QJsonArray getSelectedServiceCountries() const;
    QString getCountryCode() const;
    QString getStoreEndpoint() const;
    QVariant getSelectedServiceData(const QString &roleString) const;

signals:
    void errorOccurred(tessaro::ErrorCode errorCode);
    void fillAvailableServicesFinished(bool success);
    void busyChanged();

private:
    ServicesCatalogController *m_servicesCatalogController;
    ApiServicesModel *m_apiServicesModel;
    int m_running = 0;
};
