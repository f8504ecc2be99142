import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import PageEnum 1.0
import ProtocolEnum 1.0
import Style 1.0
import "../Config"
import "../Controls2"
import "../Controls2/TextTypes"
import "../Components"

// The DNS service on the server has no settings: the page says where it can
// be used and offers its removal.
PageType {
    id: root
    readonly property bool isReadOnly: !ServersUiController.isProcessedServerHasWriteAccess()

    // The guards of a removal first: the container of the active connection
    // stays.
    function remove() {
        if (ServersUiController.isDefaultServerCurrentlyProcessed() && ConnectionController.isConnected && ServersUiController.processedContainerIndex === ServersUiController.serverDefaultContainer(ServersUiController.defaultServerId)) {
            PageController.showNotificationMessage(qsTr("Cannot remove active container"));
            return;
        }
        removeQuestion.open();
    }

    Flickable {
        anchors.fill: parent
        clip: true
        contentHeight: content.implicitHeight + 2 * GC.defaultMargin
        ColumnLayout {
            id: content
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.top: parent.top
            anchors.margins: GC.defaultMargin
            spacing: 12
            HeaderType {
                Layout.fillWidth: true
                backButtonVisible: true
                backButton.objectName: "serviceDnsSettingsBackButton"
                headerText: qsTr("DNS service")

                onBackClicked: PageController.closePage()
            }

            ParagraphTextType {
                Layout.fillWidth: true
                color: TessaroStyle.color.mutedGray
                text: qsTr("The DNS service answers only through the VPN tunnel: it is used while connected to this server and cannot be reached from outside.")
            }
            BasicButtonType {
                objectName: "dnsRemoveButton"
                Layout.fillWidth: true
                Layout.topMargin: 8
                text: qsTr("Remove")
                visible: !root.isReadOnly
                onClicked: root.remove()
            }
        }
    }
    QuestionDrawer {
        id: removeQuestion
        objectName: "dnsRemoveQuestionDrawer"
        parent: Overlay.overlay
        headerText: qsTr("Remove the DNS service from the server?")
        descriptionText: qsTr("The service will be removed from the server together with its data.")
        yesButtonText: qsTr("Continue")
        noButtonText: qsTr("Cancel")
        yesButtonFunction: function () {
            PageController.goToPage(PageEnum.PageDeinstalling, true);
            InstallController.removeContainer(ServersUiController.processedServerId, ServersUiController.processedContainerIndex);
        }
    }
}
