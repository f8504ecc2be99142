/*
 * Turns requests from the page into calls on IpSplitTunnelingController and answers them with
 * signals. A change to the list follows one order: the controller changes first, updateModel then
 * hands its sites to the model, and the signal goes out last, so a handler already finds the model
 * refilled. A refused add or remove ends without a signal. Import is the one asynchronous path:
 * the file is read at once, parsed on a pool thread and merged on this object's thread.
 */
#include "ui/controllers/ipsplittunnelinguicontroller.h"

#include "core/logging/logger.h"
#include "ui/controllers/systemcontroller.h"
#include "ui/models/ipsplittunnelingmodel.h"
#include "vpn/splittunneling/ipsplittunnelingcontroller.h"

#include <QFutureWatcher>
#include <QtConcurrent/QtConcurrentRun>

#include <optional>
#include <utility>

namespace {

const Logger logger(QStringLiteral("IpSplitTunnelingUiController"));

} // namespace

IpSplitTunnelingUiController::IpSplitTunnelingUiController(IpSplitTunnelingController *controller,
                                                           IpSplitTunnelingModel *model, QObject *parent)
    : QObject(parent), m_controller(controller), m_model(model)
{
    updateModel();
}

void IpSplitTunnelingUiController::updateModel()
{
    m_model->updateModel(m_controller->getSites());
}

QString IpSplitTunnelingUiController::siteError(const QString &text) const
{
    // The check judges the normalised form, not the text as typed.
    if (IpSplitTunnelingController::isValidSiteText(IpSplitTunnelingController::normalizeSiteText(text)))
        return {};
    return tr("Enter a valid IP address or domain name");
}

void IpSplitTunnelingUiController::addSite(const QString &hostname)
{
    // No signal tells of a refusal; the reason for a malformed text has to be asked from siteError
    // separately.
    if (!m_controller->addSite(hostname))
        return;
    updateModel();
    emit finished(tr("New site added: %1").arg(hostname));
}

void IpSplitTunnelingUiController::removeSite(int index)
{
    // The controller removes by name, so the row is first turned into its host name. The name is
    // read before the removal because the message below still needs it after the model has been
    // refilled.
    const QString hostname = m_model->index(index).data(IpSplitTunnelingModel::UrlRole).toString();
    if (!m_controller->removeSite(hostname))
        return;
    updateModel();
    emit finished(tr("Site removed: %1").arg(hostname));
}

void IpSplitTunnelingUiController::removeSites()
{
    m_controller->removeSites();
    updateModel();
    emit finished(tr("Site list cleared!"));
}

void IpSplitTunnelingUiController::importSites(const QString &fileName, bool replaceExisting)
{
    QByteArray data;
    bool isTooLarge = false;
    // Reading happens before the worker starts, so a file that is too large or unreadable is
    // reported at once and the worker deals only with bytes in memory.
    if (!SystemController::readFile(fileName, data, kMaxImportFileSize, isTooLarge)) {
        emit errorOccurred(isTooLarge ? tr("The file is larger than 1 MiB: %1").arg(fileName)
                                      : tr("Can't open file: %1").arg(fileName));
        return;
    }
    // The file is read as a site list on a worker (a list may hold tens of
    // thousands of entries); the list changes only when the whole file was
    // read, back on this thread. The answer is dropped when this object goes
    // first (the watcher is its child).
    using Read = std::pair<std::optional<QMap<QString, QString>>, QString>;
    auto *watcher = new QFutureWatcher<Read>(this);
    // Connected before setFuture, so a worker that ends quickly cannot finish unheard. With this
    // as the context object, the lambda runs on this object's thread.
    connect(watcher, &QFutureWatcher<Read>::finished, this, [this, watcher, replaceExisting] {
        // The watcher is still emitting its own signal here, so it must not be deleted directly.
        watcher->deleteLater();
        const QFuture<Read> future = watcher->future();
        // A cancelled future finishes without a result, and result() may not be asked of it.
        if (future.resultCount() == 0)
            return;
        const Read read = future.result();
        // An empty optional means that reading the list failed, with the reason in second. Nothing
        // has been merged yet, so a failed import leaves the sites as they were.
        if (!read.first) {
            emit errorOccurred(read.second);
            return;
        }
        m_controller->mergeSites(*read.first, replaceExisting);
        updateModel();
        emit finished(tr("Import completed"));
    });
    // The bytes are captured by value because importSites returns while the worker may still run;
    // QByteArray shares its buffer, so this is cheap. Nothing of this object is captured, so the
    // worker does not depend on its lifetime.
    watcher->setFuture(QtConcurrent::run([data] {
        QString errorMessage;
        std::optional<QMap<QString, QString>> sites = IpSplitTunnelingController::readSites(data, errorMessage);
        return Read{std::move(sites), errorMessage};
    }));
}

void IpSplitTunnelingUiController::exportSites(const QString &fileName)
{
    // The file saving says whether it went through.
    if (!SystemController::saveFile(fileName, m_controller->exportSites()))
        logger.info() << "IpSplitTunnelingUiController::exportSites: save or share was cancelled or failed";
}

void IpSplitTunnelingUiController::toggleSplitTunneling(bool enabled)
{
    m_controller->toggleSplitTunneling(enabled);
    emit isSplitTunnelingEnabledChanged();
}

void IpSplitTunnelingUiController::setRouteMode(int routeMode)
{
    // The number is checked before the cast. The test takes VpnAllSites and VpnAllExceptSites as
    // the lowest and highest modes, so a mode added outside that range would be refused.
    if (routeMode < tessaro::route_mode_ns::VpnAllSites || routeMode > tessaro::route_mode_ns::VpnAllExceptSites) {
        logger.warning() << "IpSplitTunnelingUiController::setRouteMode: no such route mode" << routeMode;
        return;
    }
    m_controller->setRouteMode(static_cast<tessaro::route_mode_ns::RouteMode>(routeMode));
    // The sites shown are those of the current mode, so the model is refilled before the change is
    // announced.
    updateModel();
    emit routeModeChanged();
}

int IpSplitTunnelingUiController::getRouteMode() const
{
    return m_controller->getRouteMode();
}

bool IpSplitTunnelingUiController::isSplitTunnelingEnabled() const
{
    return m_controller->isSplitTunnelingEnabled();
}
