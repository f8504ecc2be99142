#pragma once

// Interface of a controller of the service's tunnel backend: the part of the
// WireGuard-family driver that talks to the backend which runs the tunnel.

#include <QDateTime>
#include <QJsonObject>
#include <QObject>
#include <QString>

#include <cstdint>
#include <functional>

class ControllerImpl : public QObject
{
    Q_OBJECT

public:
    explicit ControllerImpl(QObject *parent = nullptr) : QObject(parent) {}
    ~ControllerImpl() override = default;

public slots:
    // Opens the connection to the backend.
    virtual void initialize() = 0;
    // Hands the VPN configuration object of a connection attempt to the
    // backend, which brings the tunnel up.
    virtual void activate(const QJsonObject &configuration) = 0;
    virtual void deactivate() = 0;
    virtual void checkStatus() = 0;
    virtual void cleanupBackendLogs() = 0;

public:
    // The backend's own log, delivered to the callback (empty text when
    // there is none). Not a slot: a callback cannot travel through a queued
    // call.
    virtual void getBackendLogs(std::function<void(const QString &)> callback) = 0;

signals:
    void initialized(bool status, bool connected, const QDateTime &connectionDate);
    void connected(const QString &pubkey, const QDateTime &connectionTimestamp = QDateTime());
    void disconnected();
    void statusUpdated(const QString &serverIpv4Gateway, const QString &deviceIpv4Address, uint64_t txBytes,
                       uint64_t rxBytes);
};
