pragma Singleton
import QtQuick
import SortFilterProxyModel 0.2

// The filter sets of the containers model that pages share, each one filter
// for a SortFilterProxyModel over "ContainersModel" or
// "DefaultServerContainersModel": VPN containers that are installed or may
// be installed here, service containers, and the installed containers.
QtObject {
    id: root

    // qmllint disable
    readonly property Filter vpnContainers: AllOf {
        ValueFilter {
            roleName: "isVpnContainer"
            value: true
        }
        AnyOf {
            ValueFilter {
                roleName: "isInstalled"
                value: true
            }
            AllOf {
                ValueFilter {
                    roleName: "isInstallationAllowed"
                    value: true
                }
                ValueFilter {
                    roleName: "isSupported"
                    value: true
                }
            }
        }
    }
    readonly property Filter serviceContainers: ValueFilter {
        roleName: "isServiceContainer"
        value: true
    }
    readonly property Filter installedContainers: ValueFilter {
        roleName: "isInstalled"
        value: true
    }
    // qmllint enable
}
