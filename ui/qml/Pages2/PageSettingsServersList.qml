import QtQuick
import QtQuick.Layouts
import PageEnum 1.0
import "../Config"
import "../Controls2"

// Every stored server with its installed services; a server opens its own
// settings, a gateway server its account after the account is loaded.
PageType {
    id: root

    function openServer(index, serverId, isGatewayServer) {
        ServersUiController.processedServerId = serverId;
        if (!isGatewayServer) {
            PageController.goToPage(PageEnum.PageSettingsServerInfo, true);
            return;
        }
        d.pendingServerId = serverId;
        PageController.showBusyIndicator(true);
        SubscriptionUiController.getAccountInfo(serverId, false);
    }

    defaultActiveFocusItem: header.backButton

    QtObject {
        id: d

        property string pendingServerId
    }
    Connections {
        function onRequestFinished(request, success) {
            if (request !== "getAccountInfo" || d.pendingServerId === "")
                return;
            d.pendingServerId = "";
            PageController.showBusyIndicator(false);
            if (success)
                PageController.goToPage(PageEnum.PageSettingsApiServerInfo, true);
        }

        target: SubscriptionUiController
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
                backButton.objectName: "serversListBackButton"
                backButtonVisible: true
                headerText: qsTr("Servers")

                onBackClicked: PageController.closePage()
            }
            Repeater {
                model: ServersModel

                delegate: ColumnLayout {
                    id: serverItem

                    required property int index
                    required property string name
                    required property string serverId
                    required property string serverDescription
                    required property bool isServerFromGatewayApi

                    Layout.fillWidth: true
                    spacing: 0

                    LabelWithButtonType {
                        objectName: "serverItem" + serverItem.index
                        Layout.fillWidth: true
                        descriptionText: serverItem.isServerFromGatewayApi ? serverItem.serverDescription : ServersUiController.getAllInstalledServicesName(serverItem.index).join(", ")
                        rightImageSource: "qrc:/images/controls/chevron-right.svg"
                        text: serverItem.name

                        onClicked: root.openServer(serverItem.index, serverItem.serverId, serverItem.isServerFromGatewayApi)
                    }
                    DividerType {
                        Layout.fillWidth: true
                    }
                }
            }
        }
    }
}
