/*
 * Translates the connection's states into the button's text and flags, and button presses into
 * connection operations. A press arrives as connectButtonClicked and runs toggleConnection, which
 * either closes the connection or validates the default server and emits prepareConfig;
 * openConnection is the separate second step, for when the config is ready. Neither step sets the
 * button's fields: these change in onConnectionStateChanged, when ConnectionController reports a
 * state.
 */
#include "ui/controllers/connectionuicontroller.h"

#include "core/controllers/serverscontroller.h"
#include "gateway/applicationservices.h"
#include "vpn/controllers/connectioncontroller.h"

#include <QNetworkAccessManager>

namespace ec = tessaro::error_code_ns;

ConnectionUiController::ConnectionUiController(ConnectionController *connectionController,
                                               ServersController *serversController, QObject *parent)
    : QObject(parent), m_connectionController(connectionController), m_serversController(serversController),
      m_connectionStateText(tr("Connect"))
{
    // Direct, so the fields are already updated when the controller's emit returns. The slot
    // therefore runs on the emitting thread, which has to be the GUI thread.
    connect(m_connectionController, &ConnectionController::connectionStateChanged, this,
            &ConnectionUiController::onConnectionStateChanged, Qt::DirectConnection);
    // A press from QML is handled after the event that carried it.
    connect(this, &ConnectionUiController::connectButtonClicked, this, &ConnectionUiController::toggleConnection,
            Qt::QueuedConnection);
}

void ConnectionUiController::onConnectionStateChanged(Vpn::ConnectionState state)
{
    m_state = state;
    // Cleared up front, so that Connected is the one state that sets it. The in-progress flag has
    // no such default, and a new case has to set it itself.
    m_isConnected = false;
    bool isError = false;
    switch (state) {
    case Vpn::Disconnected:
        m_isConnectionInProgress = false;
        m_connectionStateText = tr("Connect");
        break;
    case Vpn::Preparing:
        m_isConnectionInProgress = true;
        m_connectionStateText = tr("Preparing...");
        break;
    case Vpn::Connecting:
        m_isConnectionInProgress = true;
        m_connectionStateText = tr("Connecting...");
        break;
    case Vpn::Connected:
        m_isConnected = true;
        m_isConnectionInProgress = false;
        m_connectionStateText = tr("Connected");
        // Connections made before the tunnel came up go the old way.
        if (QNetworkAccessManager *manager = ApplicationServices::networkManager())
            manager->clearConnectionCache();
        break;
    case Vpn::Disconnecting:
        m_isConnectionInProgress = true;
        m_connectionStateText = tr("Disconnecting...");
        break;
    case Vpn::Reconnecting:
        m_isConnectionInProgress = true;
        m_connectionStateText = tr("Reconnecting...");
        break;
    // Both end with the button offering a new attempt, as after a disconnect, but they also report
    // the controller's last error.
    case Vpn::Error:
    case Vpn::Unknown:
        m_isConnectionInProgress = false;
        m_connectionStateText = tr("Connect");
        isError = true;
        break;
    }
    // The error goes out before connectionStateChanged, but the fields are already set, so a
    // handler of either signal reads the new state.
    if (isError)
        emit connectionErrorOccurred(m_connectionController->getLastConnectionError());
    emit connectionStateChanged();
}

void ConnectionUiController::onTranslationsUpdated()
{
    // The button text is stored already translated, so a language change needs the current state
    // handled again to build it anew.
    onConnectionStateChanged(m_state);
}

void ConnectionUiController::toggleConnection()
{
    // This check has to come before the next one: Preparing also counts as in progress, and the
    // press would otherwise close the connection.
    if (m_state == Vpn::Preparing) {
        emit preparingConfig();
        return;
    }
    if (m_isConnected || m_isConnectionInProgress) {
        closeConnection();
        return;
    }
    const QString serverId = m_serversController->getDefaultServerId();
    if (serverId.isEmpty())
        return;
    // Validation opens nothing. On success the work passes to whoever handles prepareConfig, and
    // the connection starts with a later openConnection call.
    const tessaro::ErrorCode code = m_connectionController->validateConnection(serverId);
    if (code == ec::NoError) {
        emit prepareConfig();
        return;
    }
    reportValidationResult(code);
}

void ConnectionUiController::openConnection()
{
    const QString serverId = m_serversController->getDefaultServerId();
    if (serverId.isEmpty()) {
        // With nothing to open, the state is set through the controller rather than in m_state, so
        // the controller and the button do not drift apart.
        m_connectionController->setConnectionState(Vpn::Disconnected);
        return;
    }
    const tessaro::ErrorCode code = m_connectionController->openConnection(serverId);
    if (code != ec::NoError)
        reportValidationResult(code);
}

// Sorts a failure by what the page has to show: two codes have their own signals, and the others
// go out as a connection error. NoError is ignored. The connection state is not touched here.
void ConnectionUiController::reportValidationResult(tessaro::ErrorCode code)
{
    switch (code) {
    case ec::NoError:
        break;
    case ec::LegacyApiV1NotSupportedError:
        emit unsupportedConnectDrawerRequested();
        break;
    case ec::NoInstalledContainersError:
        emit noInstalledContainers();
        break;
    default:
        emit connectionErrorOccurred(code);
        break;
    }
}

void ConnectionUiController::closeConnection()
{
    m_connectionController->closeConnection();
}

tessaro::ErrorCode ConnectionUiController::getLastConnectionError() const
{
    return m_connectionController->getLastConnectionError();
}

bool ConnectionUiController::isRevokeBlockedDuringActiveConnection(const QString &serverId, int containerIndex,
                                                                   const QString &clientId) const
{
    // The checks run from the cheap local ones to those that read server data, and the first that
    // fails means the revocation is not blocked. While disconnected, for example, the answer is
    // false for any client.
    if (clientId.isEmpty() || !(m_isConnected || m_isConnectionInProgress))
        return false;
    if (serverId.isEmpty() || serverId != m_serversController->getDefaultServerId())
        return false;
    // The connection is opened by server id alone, so the server's default container is taken as
    // the one in use.
    const tessaro::DockerContainer container = m_serversController->getDefaultContainer(serverId);
    if (containerIndex != static_cast<int>(container))
        return false;
    if (!m_serversController->getSelfHostedAdminServerConfig(serverId))
        return false;
    const QString inUse = m_serversController->getContainerConfig(serverId, container).getClientId();
    // An empty stored id cannot show that this client is in use, so it does not block.
    return !inUse.isEmpty() && inUse.contains(clientId);
}
