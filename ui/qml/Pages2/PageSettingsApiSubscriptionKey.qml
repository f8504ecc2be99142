import QtQuick
import QtQuick.Layouts
import "../Config"
import "../Controls2"
import "../Controls2/TextTypes"

// The subscription key of a gateway server: copied, saved as a file, shown
// as text or as its QR codes in turn.
PageType {
    id: root

    readonly property string serverId: ServersUiController.processedServerId

    defaultActiveFocusItem: header.backButton

    Component.onCompleted: {
        d.pendingRequest = "prepareVpnKeyExport";
        PageController.showBusyIndicator(true);
        SubscriptionUiController.prepareVpnKeyExport(root.serverId);
    }

    QtObject {
        id: d

        property string pendingRequest
    }
    Connections {
        function onRequestFinished(request, success) {
            if (request !== d.pendingRequest)
                return;
            d.pendingRequest = "";
            // The file saving says whether the key was saved.
            PageController.showBusyIndicator(false);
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
            spacing: 8

            HeaderType {
                id: header

                Layout.fillWidth: true
                backButton.objectName: "subscriptionKeyBackButton"
                backButtonVisible: true
                headerText: qsTr("Subscription Key")

                onBackClicked: PageController.closePage()
            }
            BasicButtonType {
                objectName: "copyKeyButton"
                Layout.fillWidth: true
                enabled: SubscriptionUiController.vpnKey !== ""
                text: qsTr("Copy key")

                onClicked: {
                    SubscriptionUiController.copyVpnKeyToClipboard();
                    PageController.showNotificationMessage(qsTr("Copied"));
                }
            }
            SecondaryButtonType {
                objectName: "saveKeyButton"
                Layout.fillWidth: true
                enabled: SubscriptionUiController.vpnKey !== ""
                text: qsTr("Save key as a file")

                onClicked: {
                    const fileName = SystemController.getFileName(qsTr("Save key as a file"), qsTr("Config files (*.vpn)"), "quenvar_subscription.vpn", true, ".vpn");
                    if (fileName === "")
                        return;
                    d.pendingRequest = "exportVpnKey";
                    PageController.showBusyIndicator(true);
                    SubscriptionUiController.exportVpnKey(root.serverId, fileName);
                }
            }
            LabelWithButtonType {
                id: showKeyButton

                objectName: "showKeyTextButton"
                Layout.fillWidth: true
                checkable: true
                rightImageSource: "qrc:/images/controls/chevron-down.svg"
                text: qsTr("Show key text")
            }
            TextAreaType {
                objectName: "keyText"
                Layout.fillWidth: true
                readOnly: true
                text: SubscriptionUiController.vpnKey
                visible: showKeyButton.checked
            }
            QrCodeSeriesImage {
                objectName: "subscriptionKeyQrCode"
                Layout.alignment: Qt.AlignHCenter
                Layout.preferredHeight: width
                Layout.preferredWidth: Math.min(content.width, 320)
                codes: SubscriptionUiController.qrCodes
            }
        }
    }
}
