#pragma once

// Driver of the WireGuard family (the Twg, Twg2 and WireGuard containers).
// The service's tunnel backend runs the tunnel; the driver hands it the
// connection parameters over the tunnel pipe (LocalSocketController) and
// turns its reports into connection states: the handshake gives Connected,
// the backend's "disconnected", an unreachable or closed pipe, stop and
// destruction give Disconnected. It sets no error code of its own.

#include "vpn/protocols/vpnprotocol.h"

#include <memory>

class ControllerImpl;

class WireguardProtocol : public VpnProtocol
{
    Q_OBJECT

public:
    // Starts connecting to the pipe at once.
    explicit WireguardProtocol(const QJsonObject &configuration, QObject *parent = nullptr);
    ~WireguardProtocol() override;

    // Resolves the server's host name (in the client object and at the top
    // level) and sends "activate". Always NoError.
    tessaro::ErrorCode start() override;
    void stop() override;

private slots:
    void onStatusUpdated(const QString &gateway, const QString &localAddress);

private:
    std::unique_ptr<ControllerImpl> m_impl;
    // Counts starts and stops: a name lookup of an earlier attempt is dropped.
    quint64 m_attempt = 0;
};
