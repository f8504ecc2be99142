import QtQuick
import QtQuick.Layouts
import SortFilterProxyModel 0.2
import Style 1.0
import "../Config"
import "../Controls2"
import "../Controls2/TextTypes"

// Full access to a server: whoever gets this key manages the server as the
// user does, so the page says so before it is made.
PageType {
    id: root

    property string serverId: ServersUiController.processedServerId

    defaultActiveFocusItem: header.backButton

    Component.onCompleted: {
        if (root.serverId === "" || !ServersUiController.isServerHasWriteAccess(root.serverId) || ServersUiController.isServerFromApi(root.serverId))
            root.serverId = fullAccessServers.count > 0 ? fullAccessServers.get(0).serverId : ""; // qmllint disable
    }

    SortFilterProxyModel {
        id: fullAccessServers

        sourceModel: ServersModel

        // qmllint disable
        filters: [
            ValueFilter {
                roleName: "hasWriteAccess"
                value: true
            },
            ValueFilter {
                roleName: "isServerFromGatewayApi"
                value: false
            }
        ]
        // qmllint enable
    }
    Connections {
        function onExportConfigChanged() {
            if (!d.waiting || ExportController.config === "")
                return;
            d.waiting = false;
            PageController.showBusyIndicator(false);
            const name = ServersUiController.serverName(root.serverId);
            PageController.goToShareConnectionPage(qsTr("Quenvar full access to ") + name, qsTr("File with full access settings to ") + name, qsTr("Save Quenvar config"), ".vpn", "quenvar_full_access_" + name);
        }

        target: ExportController
    }
    QtObject {
        id: d

        property bool waiting: false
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
                backButton.objectName: "fullAccessBackButton"
                backButtonVisible: true
                headerText: qsTr("Full access to the server and VPN")

                onBackClicked: PageController.closePage()
            }
            ParagraphTextType {
                Layout.fillWidth: true
                color: TessaroStyle.color.vibrantRed
                text: qsTr("We recommend that you use full access to the server only for your own additional devices.\nIf you share full access with other people, they can remove and add protocols and services to the server, which will cause the VPN to work incorrectly for all users.")
            }
            LabelTextType {
                Layout.fillWidth: true
                Layout.topMargin: 8
                text: qsTr("Server")
            }
            Repeater {
                model: fullAccessServers

                delegate: LabelWithButtonType {
                    required property int index
                    required property string name
                    required property string serverId

                    objectName: "fullAccessServer" + index
                    Layout.fillWidth: true
                    checked: serverId === root.serverId
                    rightImageSource: checked ? "qrc:/images/controls/check.svg" : ""
                    text: name

                    onClicked: root.serverId = serverId
                }
            }
            BasicButtonType {
                objectName: "shareFullAccessButton"
                Layout.fillWidth: true
                Layout.topMargin: 16
                enabled: root.serverId !== ""
                text: qsTr("Share")

                onClicked: {
                    d.waiting = true;
                    PageController.showBusyIndicator(true);
                    ExportController.generateFullAccessConfig(root.serverId);
                    // The full-access key is made from the stored server
                    // alone: a failure has already been reported.
                    if (d.waiting && ExportController.config === "") {
                        d.waiting = false;
                        PageController.showBusyIndicator(false);
                    }
                }
            }
        }
    }
}
