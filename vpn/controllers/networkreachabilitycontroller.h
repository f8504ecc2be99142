#pragma once

// Whether the computer can reach the internet, for the QML pages (the proxy
// service pages skip their status requests while it is false). Follows the
// platform's network-information backend; without one it stays true.

#include <QNetworkInformation>
#include <QObject>
#include <QString>

class NetworkReachabilityController : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool hasInternetAccess READ hasInternetAccess NOTIFY hasInternetAccessChanged)

public:
    // Loads the platform's default backend.
    explicit NetworkReachabilityController(QObject *parent = nullptr);
    // Loads the named backend instead (an empty name: the default one); a
    // backend that does not load leaves the value true for good.
    NetworkReachabilityController(const QString &backend, QObject *parent);

    bool hasInternetAccess() const { return m_hasInternetAccess; }
    // Whether a backend was loaded and is followed.
    bool hasBackend() const { return m_hasBackend; }

public slots:
    // A reachability report of the backend (tests feed their own here).
    void onReachabilityChanged(QNetworkInformation::Reachability reachability);

signals:
    void hasInternetAccessChanged();

private:
    void follow(const QString &backend);

    bool m_hasInternetAccess = true;
    bool m_hasBackend = false;
};
