#pragma once

// Driver of the Xray and SSXray containers. The Xray core and the traffic
// bridge run in the privileged service: the driver hands the client
// configuration (with its local SOCKS inbound prepared) to the service
// (xrayStart) once the names of the hosts the core would connect to are
// looked up (bounded) and none leads to this computer, then has the service run tun2socks (privileged program 3),
// which creates the TUN device "tun2" and forwards it to that SOCKS inbound.
// When tun2socks reports its stack the driver has the service give the
// device its address, resolvers and routes, switch IPv6 routing off and apply
// the kill switch and the peer traffic; stop undoes all of it.
//
// Lives on the VPN thread and never blocks it: each service reply continues
// the steps from the event loop (bounded by 30 s), and a reply that arrives
// after stop() or for an earlier attempt is dropped. stop() sends the
// clean-up at once and reports Disconnected without waiting for it. tun2socks
// reads the SOCKS credentials from an owner-only file, never from its
// command line.

#include "vpn/protocols/vpnprotocol.h"

#include <QByteArray>
#include <QHash>
#include <QHostAddress>
#include <QJsonObject>
#include <QList>
#include <QSharedPointer>
#include <QString>
#include <QStringList>

#include <QProcess>
#include <QRemoteObjectPendingCall>

#include <functional>
#include <memory>

class IpcInterfaceReplica;
class IpcProcessInterfaceReplica;
class QTemporaryDir;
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
    // tun2socks output is read in lines; a longer line is cut to this size.
    static constexpr int kMaxOutputLineBytes = 4096;

private slots:
    void readTun2SocksOutput();
    void onTun2SocksFinished(int exitCode, QProcess::ExitStatus exitStatus);

private:
    void startXray(const QString &configText);
    void startXrayCore(const QString &configText);
    // The parts of the config the filter removes only for the answers of
    // name lookups (they lead to this computer), and the conflicts then.
    QStringList partsLeadingHere(const QHash<QString, QList<QHostAddress>> &answers) const;
    void startTun2Socks();
    void onTun2SocksProcess(const QSharedPointer<IpcProcessInterfaceReplica> &process);
    void onTun2SocksLine(const QByteArray &line);
    void setupTunnel();
    void setupRoutesAndPeer(int inetAdapterIndex, int vpnAdapterIndex);
    void cleanupTunnel();
    // Continues with next when the call answers true within the bound;
    // otherwise logs failure and fails the attempt with InternalError.
    void expectTrue(const QRemoteObjectPendingCall &call, const char *failure, std::function<void()> next);
    bool isCurrent(quint64 attempt) const { return attempt == m_attempt && !m_stopped; }
    // Writes the tun2socks settings with the credentials; empty on failure.
    QString writeTun2SocksConfig();
    void removeTun2SocksConfig();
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
    // Counts starts and stops: a continuation of an earlier attempt finds a
    // different number and does nothing.
    quint64 m_attempt = 0;
    bool m_stopped = false;
    QSharedPointer<IpcInterfaceReplica> m_iface;
    QByteArray m_outputLine;
    std::unique_ptr<QTemporaryDir> m_configDir;
};
