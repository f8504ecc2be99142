import QtQuick

// The guard of actions that would cut the tunnel: refused, with the
// message as a notification, while the connection runs through the server.
QtObject {
    function refusedFor(serverId, message) {
        if (!ConnectionController.isConnected || serverId !== ServersUiController.defaultServerId)
            return false;
        PageController.showNotificationMessage(message);
        return true;
    }
}
