import QtQuick
import QtQuick.Layouts
import PageEnum 1.0
import SortFilterProxyModel 0.2
import "../Config"
import "../Controls2"

// The service containers of the processed server: an installed one opens
// its settings page, one not installed yet its installation.
PageType {
    id: root

    readonly property string serverId: ServersUiController.processedServerId

    component ProtocolProbe: Item {
        required property int protocolIndex
        required property int serverProtocolPage
    }

    Repeater {
        id: protocolProbe

        model: ProtocolsModel

        delegate: ProtocolProbe {
        }
    }
    SortFilterProxyModel {
        id: serviceContainers

        sourceModel: ContainersModel

        // qmllint disable
        filters: [
            ValueFilter {
                roleName: "isServiceContainer"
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
                model: serviceContainers

                delegate: ColumnLayout {
                    id: serviceItem

                    required property string name
                    required property string description
                    required property int dockerContainer
                    required property bool isInstalled

                    Layout.fillWidth: true
                    spacing: 0

                    LabelWithButtonType {
                        objectName: "serviceContainer" + serviceItem.dockerContainer
                        Layout.fillWidth: true
                        descriptionText: serviceItem.isInstalled ? serviceItem.description : qsTr("Not installed")
                        rightImageSource: serviceItem.isInstalled ? "qrc:/images/controls/chevron-right.svg" : "qrc:/images/controls/plus.svg"
                        text: serviceItem.name

                        onClicked: {
                            ServersUiController.processedContainerIndex = serviceItem.dockerContainer;
                            if (!serviceItem.isInstalled) {
                                PageController.goToPage(PageEnum.PageSetupWizardProtocolSettings, true);
                                return;
                            }
                            // The service's own settings page is the one of its
                            // first protocol.
                            InstallController.updateProtocols(root.serverId, serviceItem.dockerContainer);
                            const protocol = protocolProbe.itemAt(0); // qmllint disable
                            if (!protocol)
                                return;
                            InstallController.openServerSettings(root.serverId, serviceItem.dockerContainer, protocol["protocolIndex"]); // qmllint disable
                            PageController.goToPage(protocol["serverProtocolPage"], true); // qmllint disable
                        }
                    }
                    DividerType {
                        Layout.fillWidth: true
                    }
                }
            }
        }
    }
}
