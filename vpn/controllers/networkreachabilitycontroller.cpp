/*
 * Reduces the platform's reachability to a yes or no for internet access: follow() loads a backend
 * and takes its current value, and onReachabilityChanged() signals only when the answer flips.
 */
#include "vpn/controllers/networkreachabilitycontroller.h"

NetworkReachabilityController::NetworkReachabilityController(QObject *parent)
    : NetworkReachabilityController(QString(), parent)
{
}

NetworkReachabilityController::NetworkReachabilityController(const QString &backend, QObject *parent)
    : QObject(parent)
{
    follow(backend);
}

void NetworkReachabilityController::follow(const QString &backend)
{
    const bool loaded =
        backend.isEmpty() ? QNetworkInformation::loadDefaultBackend() : QNetworkInformation::loadBackendByName(backend);
    QNetworkInformation *info = loaded ? QNetworkInformation::instance() : nullptr;
    // Without a backend nothing is connected and both members keep their initial values.
    if (!info)
        return;
    m_hasBackend = true;
    // Read once by hand, because the signal reports only later changes.
    onReachabilityChanged(info->reachability());
    connect(info, &QNetworkInformation::reachabilityChanged, this,
            &NetworkReachabilityController::onReachabilityChanged);
}

void NetworkReachabilityController::onReachabilityChanged(QNetworkInformation::Reachability reachability)
{
    // Unknown counts as access; Disconnected, Local and Site do not.
    const bool access = reachability == QNetworkInformation::Reachability::Online ||
                        reachability == QNetworkInformation::Reachability::Unknown;
    if (access == m_hasInternetAccess)
        return;
    m_hasInternetAccess = access;
    emit hasInternetAccessChanged();
}
