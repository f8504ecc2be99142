#pragma once

// Driver of the Xray and SSXray containers. The Xray core and the traffic
// bridge run in the privileged service: the driver hands the client
// configuration (with its local SOCKS inbound prepared) to the service
// (xrayStart), then has the service run tun2socks (privileged program 3),
// which creates the TUN device "tun2" and forwards it to that SOCKS inbound.
// When tun2socks reports its stack the driver has the service give the
// device its address, resolvers and routes, switch IPv6 routing off and apply
// the kill switch and the peer traffic; stop undoes all of it.
//
// Lives on the VPN thread; every service call of the setup and the clean-up
// blocks it for up to 30 s. The tun2socks notifications are queued to it.

#include "vpn/protocols/vpnprotocol.h"

#include <QHostAddress>
#include <QJsonObject>
#include <QList>
#include <QSharedPointer>
#include <QString>

#include <QProcess>

class IpcInterfaceReplica;
class IpcProcessInterfaceReplica;
class QTimer;

class XrayProtocol : public VpnProtocol
{
    Q_OBJECT

public:
    explicit XrayProtocol(const QJsonObject &configuration, QObject *parent = nullptr);
    ~XrayProtocol() override;

    tessaro::ErrorCode start() override;
    void stop() override;

    // How often a tun2socks that ends with "resource busy" is started again,
    // and the pause before each new start.
    static constexpr int kTun2SocksMaxRetries = 5;
    static constexpr int kTun2SocksRetryDelayMs = 400;

private slots:
    void readTun2SocksOutput();
    void onTun2SocksFinished(int exitCode, QProcess::ExitStatus exitStatus);

private:
    tessaro::ErrorCode startXray(const QString &configText);
    tessaro::ErrorCode startTun2Socks();
    tessaro::ErrorCode setupTunnel(const QSharedPointer<IpcInterfaceReplica> &iface);
    void cleanupTunnel(const QSharedPointer<IpcInterfaceReplica> &iface);
    // Ends the tunnel after a failure and reports code as the driver's error.
    void failWith(tessaro::ErrorCode code);

    QJsonObject m_xrayConfig;
    int m_routeMode = 0;
    QList<QHostAddress> m_dnsServers;
    QString m_remoteAddress;
    QString m_socksUser;
    QString m_socksPassword;
    int m_socksPort = 10808;
    QSharedPointer<IpcProcessInterfaceReplica> m_tun2socksProcess;
    int m_tun2socksRetries = 0;
    // The pending restart after "resource busy"; stop cancels it.
    QTimer *m_retryTimer;
};
