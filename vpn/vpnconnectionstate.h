#pragma once

// The states of a VPN connection, shared by the protocol drivers, the
// connection state machine, the controllers, the tray and QML. The numeric
// values are part of the QML interface.

#include <QObject>

namespace Vpn {
Q_NAMESPACE

enum ConnectionState : int {
    Unknown = 0,
    Disconnected = 1,
    Preparing = 2,
    Connecting = 3,
    Connected = 4,
    Disconnecting = 5,
    Reconnecting = 6,
    Error = 7,
};
Q_ENUM_NS(ConnectionState)

} // namespace Vpn
