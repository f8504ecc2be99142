import QtQuick
import QtQuick.Layouts
import PageEnum 1.0
import SortFilterProxyModel 0.2
import "../Config"
import "../Controls2"

// The protocol containers of the processed server: an installed one opens
// its settings (a kind no longer supported says so there and here); one not
// installed yet is listed, to be installed, only on a server the user may
// change and only when the containers model allows installing it here.
PageType {
    id: root

    readonly property string serverId: ServersUiController.processedServerId
    readonly property bool hasWriteAccess: ServersUiController.isServerHasWriteAccess(serverId)

    function openContainer(dockerContainer, isInstalled) {
        ServersUiController.processedContainerIndex = dockerContainer;
        if (isInstalled)
            PageController.goToPage(PageEnum.PageSettingsServerProtocol, true);
        else
            PageController.goToPage(PageEnum.PageSetupWizardProtocolSettings, true);
    }

    SortFilterProxyModel {
        id: protocolContainers

        sourceModel: ContainersModel

        // qmllint disable
        filters: [
            ValueFilter {
                roleName: "isVpnContainer"
                value: true
            },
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
            },
            ValueFilter {
                enabled: !root.hasWriteAccess
                roleName: "isInstalled"
                value: true
            }
        ]
        sorters: [
            RoleSorter {
                roleName: "installPageOrder"
            }
        ]
        // qmllint enable
    }
    Flickable {
        anchors.fill: parent
        clip: true
        contentHeight: content.implicitHeight

        ColumnLayout {
            id: content

            anchors.left: parent.left
            anchors.right: parent.right
            anchors.top: parent.top
            spacing: 0

            Repeater {
                model: protocolContainers

                delegate: ColumnLayout {
                    id: containerItem

                    required property int index
                    required property string name
                    required property string description
                    required property int dockerContainer
                    required property bool isInstalled
                    required property bool isUnsupportedContainer

                    Layout.fillWidth: true
                    spacing: 0

                    LabelWithButtonType {
                        objectName: "protocolContainer" + containerItem.dockerContainer
                        Layout.fillWidth: true
                        descriptionText: {
                            if (containerItem.isUnsupportedContainer)
                                return qsTr("This protocol is no longer supported.");
                            return containerItem.isInstalled ? containerItem.description : qsTr("Not installed");
                        }
                        rightImageSource: containerItem.isInstalled ? "qrc:/images/controls/chevron-right.svg" : "qrc:/images/controls/plus.svg"
                        text: containerItem.name

                        onClicked: root.openContainer(containerItem.dockerContainer, containerItem.isInstalled)
                    }
                    DividerType {
                        Layout.fillWidth: true
                    }
                }
            }
        }
    }
}
