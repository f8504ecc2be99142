#pragma once

// Real mode of the tunnel backend stand-in: runs wireguard-go in the
// foreground inside a given network namespace and configures it through its
// UAPI socket from an "activate" message. The namespace and the server peer
// are made by whoever starts the stand-in (the test kit).

#include <QJsonObject>
#include <QObject>
#include <QProcess>
#include <QString>
#include <QTimer>

namespace tessaro::standin {

class WireGuardTunnel : public QObject
{
    Q_OBJECT

public:
    WireGuardTunnel(const QString &netns, const QString &interfaceName, const QString &wireguardGo,
                    QObject *parent = nullptr);
    ~WireGuardTunnel() override;

    // Brings the interface up and configures its one peer. False with a
    // reason (never containing a key) when it cannot.
    bool start(const QJsonObject &activate, QString *error);
    // Stops wireguard-go by its process id; the interface goes with it.
    void stop();
    bool isRunning() const { return m_process.state() != QProcess::NotRunning; }

    quint64 txBytes() const { return m_txBytes; }
    quint64 rxBytes() const { return m_rxBytes; }

signals:
    // The first completed handshake with the peer.
    void handshakeCompleted();
    void stopped();

private:
    bool runIp(const QStringList &args, QString *error);
    bool uapi(const QByteArray &request, QByteArray *reply, QString *error);
    void poll();

    QString m_netns;
    QString m_interface;
    QString m_wireguardGo;
    QProcess m_process;
    QTimer m_pollTimer;
    bool m_handshakeSeen = false;
    quint64 m_txBytes = 0;
    quint64 m_rxBytes = 0;
};

} // namespace tessaro::standin
