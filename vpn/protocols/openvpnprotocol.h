#pragma once

// Driver of the OpenVpn container. The client's OpenVPN config text goes to
// an owner-only temporary file (removed when the driver goes); the privileged
// service runs openvpn on it as its program 1, told to connect to this
// driver's management server on the loopback address. The management lines
// drive the states (Connecting on start, Connected, Reconnecting,
// Disconnecting; Disconnected when openvpn ends), the traffic counters, the
// learned addresses and the kill switch, which the service applies.
//
// It never blocks its thread: each service reply continues the start from
// the event loop, and stop() ends every wait of the attempt and reports
// Disconnected whatever state the driver was in.

#include "vpn/protocols/managementserver.h"
#include "vpn/protocols/vpnprotocol.h"

#include <QJsonObject>
#include <QSharedPointer>
#include <QString>
#include <QTemporaryFile>

#include <functional>

class IpcInterfaceReplica;
class IpcProcessInterfaceReplica;

class OpenVpnProtocol : public VpnProtocol
{
    Q_OBJECT

public:
    // Writes the config text to the temporary file when the configuration
    // holds the "openvpn" client object.
    explicit OpenVpnProtocol(const QJsonObject &configuration, QObject *parent = nullptr);
    ~OpenVpnProtocol() override;

    // Makes sure a TAP adapter exists (through the service).
    tessaro::ErrorCode prepare() override;
    tessaro::ErrorCode start() override;
    void stop() override;

    // Where the config text was written; empty when there was none.
    QString configFilePath() const { return m_configFileName; }
    // The management socket of the last start.
    QString managementSocketPath() const { return m_managementServer.socketPath(); }
    // The management server itself (tests watch whom it refuses).
    const ManagementServer &managementServer() const { return m_managementServer; }

public slots:
    void onReadyReadDataFromManagementServer();

private:
    void readConfiguration(const QJsonObject &configuration);
    void stopOpenVpn();
    void createProcess(quint64 attempt);
    void startProcess(const QSharedPointer<IpcProcessInterfaceReplica> &process);
    void failWith(tessaro::ErrorCode code);
    void applyKillSwitch(const QSharedPointer<IpcInterfaceReplica> &iface);
    void updateRouteGateway(const QString &line);
    void updateVpnGateway(const QString &line);

    ManagementServer m_managementServer;
    QString m_configFileName;
    QJsonObject m_configData;
    QTemporaryFile m_configFile;
    QSharedPointer<IpcProcessInterfaceReplica> m_openVpnProcess;
    bool m_untrusted = true; // not from the user's own server: restricted
    // Counts starts and stops: a continuation of an earlier attempt finds a
    // different number and does nothing.
    quint64 m_attempt = 0;
};
