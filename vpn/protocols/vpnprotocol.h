#pragma once

// Base of the protocol drivers. A driver serves one connection attempt: made
// by VpnProtocol::factory for the container kind with the VPN configuration
// object, then prepare() and start(); it reports its progress through
// setConnectionState (repeats are filtered here), traffic through
// setBytesChanged (running totals in, deltas out) and failures through
// setLastError; stop() ends the tunnel. VpnConnection owns the driver and
// uses it on the VPN thread only.
//
// Drivers log through the framework's message logger (qDebug and friends),
// which the application's message handler writes to the log.

#include "core/catalogue/containerprops.h"
#include "core/errorcodes.h"
#include "vpn/vpnconnectionstate.h"

#include <QJsonObject>
#include <QObject>
#include <QString>
#include <QTimer>

#include <functional>

class VpnProtocol : public QObject
{
    Q_OBJECT

public:
    // Makes a driver (without parent) for a configuration object.
    using Creator = std::function<VpnProtocol *(const QJsonObject &configuration)>;

    // The bound of one connection attempt. VpnConnection arms it for every
    // driver it starts; a driver may set a limit of its own (setConnectTimeout).
    static constexpr int kDefaultConnectTimeoutMs = 60000;

    explicit VpnProtocol(const QJsonObject &configuration, QObject *parent = nullptr);
    ~VpnProtocol() override;

    // The driver for the container kind, owned by the caller; null for kinds
    // without a VPN driver (None, the legacy Cloak and ShadowSocks, and the
    // service containers). A driver registered for the kind (registerDriver)
    // comes before the built-in one.
    static VpnProtocol *factory(tessaro::DockerContainer container, const QJsonObject &configuration);

    // Replaces the driver that the factory makes for one container kind
    // (tests register scripted drivers here). Safe from any thread.
    static void registerDriver(tessaro::DockerContainer container, Creator creator);
    // Back to the built-in driver of the kind.
    static void unregisterDriver(tessaro::DockerContainer container);

    // The translated display text of a state; empty for values outside the
    // enumeration.
    static QString textConnectionState(Vpn::ConnectionState state);

    // Work that must precede start(); the base has none.
    virtual tessaro::ErrorCode prepare();
    virtual bool isConnected() const;
    virtual bool isDisconnected() const;
    // Begins connecting; a non-zero result means the attempt failed at once.
    virtual tessaro::ErrorCode start() = 0;
    // Ends the tunnel, reporting the states it passes.
    virtual void stop() = 0;

    Vpn::ConnectionState connectionState() const { return m_connectionState; }
    // The physical default gateway learned while connecting (for routes that
    // must bypass the tunnel).
    QString routeGateway() const { return m_routeGateway; }
    // This client's address inside the tunnel.
    QString vpnLocalAddress() const { return m_vpnLocalAddress; }
    // The gateway inside the tunnel (for DNS and site routes through it).
    QString vpnGateway() const { return m_vpnGateway; }
    tessaro::ErrorCode lastError() const { return m_lastError; }
    // The configuration object the driver was made with.
    const QJsonObject &rawConfig() const { return m_rawConfig; }

    void stopTimeoutTimer();

signals:
    void connectionStateChanged(Vpn::ConnectionState state);
    // Increase since the previous report.
    void bytesChanged(qulonglong receivedBytes, qulonglong sentBytes);
    void protocolError(tessaro::ErrorCode e);
    void timeoutTimerEvent();
    void tunnelAddressesUpdated(QString gateway, QString localAddress);

public slots:
    // The attempt took too long: stop it.
    virtual void onTimeout();
    // Running totals of the tunnel.
    void setBytesChanged(qulonglong receivedBytes, qulonglong sentBytes);
    void setConnectionState(Vpn::ConnectionState state);

protected:
    // Stores the code; a non-zero code also sets the state Error.
    void setLastError(tessaro::ErrorCode code);
    // A driver's own limit of an attempt in Connecting or Reconnecting; 0
    // (the default) switches it off. The timer starts when the driver enters
    // one of those states and stops when it reaches Connected, Disconnected
    // or Error.
    void setConnectTimeout(int ms);

    QString m_routeGateway;
    QString m_vpnLocalAddress;
    QString m_vpnGateway;
    QJsonObject m_rawConfig;

private:
    Vpn::ConnectionState m_connectionState = Vpn::Unknown;
    QTimer *m_timeoutTimer;
    int m_connectTimeoutMs = 0;
    tessaro::ErrorCode m_lastError = tessaro::error_code_ns::NoError;
    qulonglong m_receivedBytes = 0;
    qulonglong m_sentBytes = 0;
};
