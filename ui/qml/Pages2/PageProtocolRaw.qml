import QtQuick
import QtQuick.Layouts
import SortFilterProxyModel 0.2
import "../Components"
import "../Config"
import "../Controls2"

// The connection options of a container as they stand in its config, and
// the removal of the container.
PageType {
    id: root

    readonly property string serverId: ServersUiController.processedServerId
    readonly property int container: ServersUiController.processedContainerIndex
    readonly property bool hasWriteAccess: ServersUiController.isServerHasWriteAccess(serverId)
    readonly property bool isActiveContainer: ConnectionController.isConnected && ServersUiController.isDefaultServerCurrentlyProcessed() && ServersUiController.serverDefaultContainer(serverId) === container
    readonly property string containerName: processedContainer.count > 0 ? processedContainer.get(0)["name"] : "" // qmllint disable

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
            spacing: 8

            HeaderType {
                id: header

                Layout.fillWidth: true
                backButton.objectName: "protocolRawBackButton"
                backButtonVisible: true
                headerText: root.containerName

                onBackClicked: PageController.closePage()
            }
            LabelWithButtonType {
                id: showOptionsButton

                objectName: "showRawConfigButton"
                Layout.fillWidth: true
                checkable: true
                rightImageSource: "qrc:/images/controls/chevron-down.svg"
                text: qsTr("Show connection options")
            }
            Repeater {
                model: showOptionsButton.checked ? ProtocolsModel : null

                delegate: TextAreaType {
                    required property string protocolName
                    required property string rawConfig

                    objectName: "rawConfigText"
                    Layout.fillWidth: true
                    headerText: protocolName
                    readOnly: true
                    text: rawConfig
                }
            }
            RemoveContainerButton {
                Layout.fillWidth: true
                container: root.container
                containerName: root.containerName
                isActiveContainer: root.isActiveContainer
                questionDrawer: questionDrawer
                serverId: root.serverId
                visible: root.hasWriteAccess
            }
        }
    }
    QuestionDrawer {
        id: questionDrawer

        objectName: "protocolRawQuestionDrawer"
        noButtonText: qsTr("Cancel")
        yesButtonText: qsTr("Continue")
    }
}
