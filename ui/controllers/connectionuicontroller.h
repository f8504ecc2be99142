#pragma once

// The QML face of the connection (published as "ConnectionController"): the
// state of the big connect button (its text, whether it spins, whether it
// shows connected), the connect and disconnect actions, and the check that
// keeps the user from revoking the client config in use. GUI thread only.
// It follows ConnectionController's states and works through its public
// operations; nothing here waits: a press starts an operation and the
// result comes back as a state or a signal.

#include "core/errorcodes.h"
#include "vpn/vpnconnectionstate.h"

#include <QObject>
#include <QString>

class ConnectionController;
class ServersController;

class ConnectionUiController : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool isConnected READ isConnected NOTIFY connectionStateChanged)
    Q_PROPERTY(bool isConnectionInProgress READ isConnectionInProgress NOTIFY connectionStateChanged)
    Q_PROPERTY(QString connectionStateText READ connectionStateText NOTIFY connectionStateChanged)

public:
    // Neither controller is owned; both must outlive this one.
    ConnectionUiController(ConnectionController *connectionController, ServersController *serversController,
                           QObject *parent = nullptr);

    bool isConnected() const { return m_isConnected; }
    bool isConnectionInProgress() const { return m_isConnectionInProgress; }
    QString connectionStateText() const { return m_connectionStateText; }
    Vpn::ConnectionState connectionState() const { return m_state; }

public slots:
    // The button: stops while preparing is refused, a running or finished
    // connection is closed, otherwise the default server is checked and the
    // preparation asked for.
    void toggleConnection();
    // Opens the connection to the default server once its config is ready.
    void openConnection();
    void closeConnection();
    // True while the client config clientId of that server's container is
    // the one in use by the current (or starting) connection.
    bool isRevokeBlockedDuringActiveConnection(const QString &serverId, int containerIndex,
                                               const QString &clientId) const;
    tessaro::ErrorCode getLastConnectionError() const;
    void onConnectionStateChanged(Vpn::ConnectionState state);
    void onTranslationsUpdated();

signals:
    void connectionStateChanged();
    void connectionErrorOccurred(tessaro::ErrorCode errorCode);
    void connectButtonClicked();
    void preparingConfig();
    void prepareConfig();
    void unsupportedConnectDrawerRequested();
    void noInstalledContainers();

private:
    // What a failed validation or open leads to.
    void reportValidationResult(tessaro::ErrorCode code);

    ConnectionController *m_connectionController;
    ServersController *m_serversController;

    Vpn::ConnectionState m_state = Vpn::Disconnected;
    bool m_isConnected = false;
    bool m_isConnectionInProgress = false;
    QString m_connectionStateText;
};
