/*
 * Fetches the service catalogue on a worker thread and hands the answer to the services model on
 * this object's own thread. Each request has its own watcher, and m_running counts the requests
 * still open. The counter and the model are touched only outside the worker, so neither needs a
 * lock. The getters pass on what the model holds for the selected service.
 */
#include "ui/controllers/servicescataloguicontroller.h"

#include "gateway/models/apiservicesmodel.h"
#include "gateway/servicescatalogcontroller.h"

#include <QFutureWatcher>
#include <QtConcurrent/QtConcurrentRun>

#include <utility>

using tessaro::ErrorCode;

namespace {
using Reply = std::pair<ErrorCode, QJsonObject>;
} // namespace

ServicesCatalogUiController::ServicesCatalogUiController(ServicesCatalogController *servicesCatalogController,
                                                         ApiServicesModel *apiServicesModel, QObject *parent)
    : QObject(parent), m_servicesCatalogController(servicesCatalogController), m_apiServicesModel(apiServicesModel)
{
}

// Does not refuse a second call while one is running: both requests run, and each fills the model
// when it finishes.
bool ServicesCatalogUiController::fillAvailableServices()
{
    ServicesCatalogController *catalogue = m_servicesCatalogController;
    // The catalogue controller lives until the process ends; the answer is
    // dropped when this object goes first (the watcher is its child).
    auto *watcher = new QFutureWatcher<Reply>(this);
    connect(watcher, &QFutureWatcher<Reply>::finished, this, [this, watcher] {
        // Deletion is deferred because this code runs inside the watcher's own signal, and the
        // watcher is still needed below.
        watcher->deleteLater();
        // Counted down before the result is reported, so that a receiver of the finished signal
        // already sees busy as false when this was the last request.
        if (--m_running == 0)
            emit busyChanged();
        const QFuture<Reply> future = watcher->future();
        // result() needs a stored result, and a future can finish without one; that case is
        // reported as an internal error.
        const Reply reply = future.resultCount() > 0 ? future.result() : Reply{ErrorCode::InternalError, {}};
        if (reply.first != ErrorCode::NoError) {
            emit errorOccurred(reply.first);
            emit fillAvailableServicesFinished(false);
            return;
        }
        m_apiServicesModel->updateModel(reply.second);
        // An empty catalogue is still a success, but it has no row to select.
        if (m_apiServicesModel->rowCount() > 0)
            m_apiServicesModel->setServiceIndex(0);
        emit fillAvailableServicesFinished(true);
    });
    // With two overlapping requests the counter goes 1, 2, 1, 0, and busyChanged is emitted only
    // at the first 1 and at 0.
    if (++m_running == 1)
        emit busyChanged();
    // The future is set after connecting, so that a fast answer cannot finish unnoticed. The
    // worker captures the catalogue pointer and not this object.
    watcher->setFuture(QtConcurrent::run([catalogue] {
        QJsonObject services;
        const ErrorCode code = catalogue->fillAvailableServices(services);
        return Reply{code, services};
    }));
    return true;
}

QJsonObject ServicesCatalogUiController::getSelectedServiceInfo() const
{
    return m_apiServicesModel->getSelectedServiceInfo();
}

QString ServicesCatalogUiController::getSelectedServiceType() const
{
    return m_apiServicesModel->getSelectedServiceType();
}

QString ServicesCatalogUiController::getSelectedServiceProtocol() const
{
    return m_apiServicesModel->getSelectedServiceProtocol();
}

QString ServicesCatalogUiController::getSelectedServiceName() const
{
    return m_apiServicesModel->getSelectedServiceName();
}

QJsonArray ServicesCatalogUiController::getSelectedServiceCountries() const
{
    return m_apiServicesModel->getSelectedServiceCountries();
}

QString ServicesCatalogUiController::getCountryCode() const
{
    return m_apiServicesModel->getCountryCode();
}

QString ServicesCatalogUiController::getStoreEndpoint() const
{
    return m_apiServicesModel->getStoreEndpoint();
}

QVariant ServicesCatalogUiController::getSelectedServiceData(const QString &roleString) const
{
    return m_apiServicesModel->getSelectedServiceData(roleString);
}
