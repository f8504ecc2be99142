import QtQuick
import QtQuick.Layouts
import PageEnum 1.0
import SortFilterProxyModel 0.2
import Style 1.0
import "../Components"
import "../Config"
import "../Controls2"

// One installed container of the processed server: the server and client
// settings of its protocols, its connection options, the clearing of this
// device's profile and the removal of the container from the server.
PageType {
    id: root

    readonly property string serverId: ServersUiController.processedServerId
    readonly property int container: ServersUiController.processedContainerIndex
    readonly property bool hasWriteAccess: ServersUiController.isServerHasWriteAccess(serverId)
    // The container carries the running tunnel.
    readonly property bool isActiveContainer: ConnectionController.isConnected && ServersUiController.isDefaultServerCurrentlyProcessed() && ServersUiController.serverDefaultContainer(serverId) === container
    readonly property string containerName: processedContainer.count > 0 ? processedContainer.get(0)["name"] : "" // qmllint disable
    readonly property bool isUnsupported: processedContainer.count > 0 && processedContainer.get(0)["isUnsupportedContainer"] === true // qmllint disable

    defaultActiveFocusItem: header.backButton

    Component.onCompleted: InstallController.updateProtocols(root.serverId, root.container)

    SortFilterProxyModel {
        id: processedContainer

        sourceModel: ContainersModel

        // qmllint disable
        filters: [
            ValueFilter {
                roleName: "dockerContainer"
                value: root.container
            }
        ]
        // qmllint enable
    }
    Flickable {
        anchors.fill: parent
        clip: true
        contentHeight: content.implicitHeight + 2 * GC.defaultMargin

        ColumnLayout {
            id: content

            anchors.left: parent.left
            anchors.margins: GC.defaultMargin
            anchors.right: parent.right
            anchors.top: parent.top
            spacing: 0

            HeaderType {
                id: header

                Layout.bottomMargin: 16
                Layout.fillWidth: true
                backButton.objectName: "serverProtocolBackButton"
                backButtonVisible: true
                descriptionText: root.isUnsupported ? qsTr("This protocol is no longer supported.") : ""
                headerText: root.containerName

                onBackClicked: PageController.closePage()
            }
            Repeater {
                model: root.isUnsupported ? null : ProtocolsModel

                delegate: ColumnLayout {
                    id: protocolItem

                    required property string protocolName
                    required property int protocolIndex
                    required property int serverProtocolPage
                    required property int clientProtocolPage
                    required property bool isClientProtocolExists

                    Layout.fillWidth: true
                    spacing: 0

                    LabelWithButtonType {
                        objectName: "serverSettings" + protocolItem.protocolIndex
                        Layout.fillWidth: true
                        descriptionText: qsTr("Server settings")
                        rightImageSource: "qrc:/images/controls/chevron-right.svg"
                        text: protocolItem.protocolName
                        visible: root.hasWriteAccess

                        onClicked: {
                            InstallController.openServerSettings(root.serverId, root.container, protocolItem.protocolIndex);
                            PageController.goToPage(protocolItem.serverProtocolPage, true);
                        }
                    }
                    LabelWithButtonType {
                        objectName: "clientSettings" + protocolItem.protocolIndex
                        Layout.fillWidth: true
                        descriptionText: qsTr("Settings for this device")
                        rightImageSource: "qrc:/images/controls/chevron-right.svg"
                        text: protocolItem.protocolName
                        visible: protocolItem.isClientProtocolExists

                        onClicked: {
                            InstallController.openClientSettings(root.serverId, root.container, protocolItem.protocolIndex);
                            PageController.goToPage(protocolItem.clientProtocolPage, true);
                        }
                    }
                    DividerType {
                        Layout.fillWidth: true
                    }
                }
            }
            LabelWithButtonType {
                objectName: "showConnectionOptionsButton"
                Layout.fillWidth: true
                rightImageSource: "qrc:/images/controls/chevron-right.svg"
                text: qsTr("Show connection options")
                visible: !root.isUnsupported

                onClicked: PageController.goToPage(PageEnum.PageProtocolRaw, true)
            }
            LabelWithButtonType {
                objectName: "clearProfileButton"
                Layout.fillWidth: true
                text: qsTr("Clear %1 profile").arg(root.containerName)
                visible: !root.isUnsupported

                onClicked: {
                    const refusal = qsTr("Unable to clear %1 profile while there is an active connection").arg(root.containerName);
                    if (root.isActiveContainer) {
                        PageController.showNotificationMessage(refusal);
                        return;
                    }
                    questionDrawer.headerText = qsTr("Clear %1 profile?").arg(root.containerName);
                    questionDrawer.descriptionText = qsTr("The connection configuration will be deleted for this device only");
                    questionDrawer.yesButtonFunction = function () {
                        if (root.isActiveContainer) {
                            PageController.showNotificationMessage(refusal);
                            return;
                        }
                        InstallController.clearCachedProfile(root.serverId, root.container);
                    };
                    questionDrawer.open();
                }
            }
            RemoveContainerButton {
                Layout.fillWidth: true
                containerName: root.containerName
                isActiveContainer: root.isActiveContainer
                questionDrawer: questionDrawer
                serverId: root.serverId
                container: root.container
                visible: root.hasWriteAccess
            }
        }
    }
    QuestionDrawer {
        id: questionDrawer

        objectName: "serverProtocolQuestionDrawer"
        noButtonText: qsTr("Cancel")
        yesButtonText: qsTr("Continue")
    }
}
