#pragma once

// The client end of the pipe to the service's tunnel backend. Each side sends
// one compact JSON object per line. The controller connects with a bounded
// number of retries, turns a VPN configuration object into the "activate"
// message, sends "deactivate", "status", "logs" and "cleanlogs", and reports
// the backend's lines through the signals of ControllerImpl.
//
// Two things go beyond a plain pipe client:
// - an "activate" given while the pipe is not connected yet (the controller
//   is still retrying) is kept and sent once it connects; a newer "activate"
//   or a "deactivate" replaces it;
// - "activate" carries the private key, so nothing but "status" is written
//   before the peer has been checked to be the service
//   (tessaro::platform::isTrustedTunnelPeer); a peer that fails the check is
//   dropped like a pipe that closed.

#include "vpn/protocols/controllerimpl.h"

#include <QByteArray>
#include <QLocalSocket>
#include <QTimer>
#include <optional>

class LocalSocketController final : public ControllerImpl
{
    Q_OBJECT

public:
    enum State : qint32 { Idle = 0, Connecting = 1, Ready = 2 };

    // The first connection attempt is followed by up to kMaxRetries retries,
    // kRetryIntervalMs apart.
    static constexpr int kMaxRetries = 10;
    // The longest line taken from the backend; a longer one is dropped.
    static constexpr qint64 kMaxLineBytes = 64 * 1024;
    static constexpr int kRetryIntervalMs = 500;

    // The pipe defaults to tessaro::platform::tunnelPipeName().
    explicit LocalSocketController(const QString &pipeName = QString());
    ~LocalSocketController() override;

    State state() const { return m_state; }
    QString pipeName() const { return m_pipeName; }
    // For tests: a shorter pause between connection attempts.
    void setRetryInterval(int milliseconds) { m_retryInterval = milliseconds; }
    int retryInterval() const { return m_retryInterval; }

    void initialize() override;
    void activate(const QJsonObject &configuration) override;
    void deactivate() override;
    void checkStatus() override;
    void getBackendLogs(std::function<void(const QString &)> callback) override;
    void cleanupBackendLogs() override;

private slots:
    void connectToDaemon();
    void onConnected();
    void readData();
    void onErrorOccurred(QLocalSocket::LocalSocketError error);

private:
    void parseCommand(const QByteArray &line);
    void parseInitialStatus(const QJsonObject &message);
    void parseStatus(const QJsonObject &message);
    void parseBackendFailure(const QJsonObject &message);
    bool canWrite() const;
    void write(const QJsonObject &message);

    State m_state = Idle;
    QLocalSocket *m_socket = nullptr;
    QByteArray m_buffer;
    // Set while the rest of an over-long line is dropped.
    bool m_discardingLine = false;
    QString m_deviceIpv4Address;
    std::function<void(const QString &)> m_logsCallback;
    QTimer m_retryTimer;
    qint32 m_retryCount = 0;

    QString m_pipeName;
    int m_retryInterval = kRetryIntervalMs;
    // Set once the peer of the current connection has passed the check.
    bool m_peerTrusted = false;
    // The socket reports a closed peer both as an error and as its
    // disconnection; one loss is handled once.
    bool m_peerClosedHandled = false;
    std::optional<QJsonObject> m_pendingActivate;
};
