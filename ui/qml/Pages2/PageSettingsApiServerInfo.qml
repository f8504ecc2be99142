import QtQuick
import QtQuick.Layouts
import PageEnum 1.0
import Style 1.0
import "../Components"
import "../Config"
import "../Controls2"
import "../Controls2/TextTypes"

// A gateway server: its subscription, its key, config files, devices,
// support and instructions, and the reload, unlinking and removal of its
// config. The actions that would cut the tunnel are refused while it runs
// through this server.
PageType {
    id: root

    readonly property string serverId: ServersUiController.processedServerId
    readonly property string serverName: ServersUiController.serverName(serverId)

    function refusedWhileConnected(message) {
        return connectionGuard.refusedFor(root.serverId, message);
    }

    // Asks first; the guard is checked again when the answer comes.
    function askThen(headerText, descriptionText, refusal, request, action) {
        if (root.refusedWhileConnected(refusal))
            return;
        questionDrawer.headerText = headerText;
        questionDrawer.descriptionText = descriptionText;
        questionDrawer.yesButtonFunction = function () {
            if (root.refusedWhileConnected(refusal))
                return;
            d.pendingRequest = request;
            PageController.showBusyIndicator(true);
            action();
        };
        questionDrawer.open();
    }

    defaultActiveFocusItem: header.backButton

    QtObject {
        id: d

        property string pendingRequest
    }
    ConnectionGuard {
        id: connectionGuard
    }
    Connections {
        function onRequestFinished(request, success) {
            if (request !== d.pendingRequest)
                return;
            d.pendingRequest = "";
            PageController.showBusyIndicator(false);
            if (success && request === "deactivateDevice") {
                PageController.showNotificationMessage(qsTr("Device unlinked"));
                PageController.goToPageHome();
            }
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
                backButton.objectName: "apiServerInfoBackButton"
                backButtonVisible: true
                headerText: root.serverName

                onBackClicked: PageController.closePage()
            }
            Repeater {
                model: ApiAccountInfoModel

                delegate: ColumnLayout {
                    id: account

                    required property string subscriptionStatus
                    required property string endDate
                    required property string connectedDevices
                    required property bool isComponentVisible
                    required property bool isSubscriptionRenewalAvailable
                    required property bool isInAppPurchase

                    Layout.bottomMargin: 16
                    Layout.fillWidth: true
                    spacing: 8

                    LabelTextType {
                        text: qsTr("Subscription Status")
                    }
                    ParagraphTextType {
                        objectName: "subscriptionStatusText"
                        Layout.fillWidth: true
                        // Built by the account model from its own texts.
                        text: account.subscriptionStatus
                        textFormat: Text.StyledText
                    }
                    LabelTextType {
                        text: qsTr("Valid Until")
                        visible: account.isComponentVisible
                    }
                    ParagraphTextType {
                        Layout.fillWidth: true
                        text: account.endDate
                        visible: account.isComponentVisible
                    }
                    LabelTextType {
                        text: qsTr("Active Connections")
                        visible: account.isComponentVisible
                    }
                    ParagraphTextType {
                        Layout.fillWidth: true
                        text: account.connectedDevices
                        visible: account.isComponentVisible
                    }
                    BasicButtonType {
                        objectName: "renewSubscriptionButton"
                        Layout.fillWidth: true
                        text: qsTr("Renew subscription")
                        visible: account.isSubscriptionRenewalAvailable && !account.isInAppPurchase

                        onClicked: {
                            d.pendingRequest = "getRenewalLink";
                            PageController.showBusyIndicator(true);
                            SubscriptionUiController.getRenewalLink(root.serverId);
                        }
                    }
                }
            }
            Repeater {
                model: [{
                        "name": "subscriptionKeyButton",
                        "text": qsTr("Subscription Key"),
                        "page": PageEnum.PageSettingsApiSubscriptionKey
                    }, {
                        "name": "configurationFilesButton",
                        "text": qsTr("Configuration Files"),
                        "page": PageEnum.PageSettingsApiNativeConfigs
                    }, {
                        "name": "activeDevicesButton",
                        "text": qsTr("Active Devices"),
                        "page": PageEnum.PageSettingsApiDevices
                    }, {
                        "name": "supportButton",
                        "text": qsTr("Support"),
                        "page": PageEnum.PageSettingsApiSupport
                    }, {
                        "name": "instructionsButton",
                        "text": qsTr("How to connect on another device"),
                        "page": PageEnum.PageSettingsApiInstructions
                    }]

                delegate: LabelWithButtonType {
                    required property var modelData

                    objectName: modelData.name
                    Layout.fillWidth: true
                    rightImageSource: "qrc:/images/controls/chevron-right.svg"
                    text: modelData.text

                    onClicked: PageController.goToPage(modelData.page, true)
                }
            }
            LabelWithButtonType {
                objectName: "reloadApiConfigButton"
                Layout.fillWidth: true
                Layout.topMargin: 16
                text: qsTr("Reload API config")

                onClicked: root.askThen(qsTr("Reload API config?"), qsTr("The connection configuration will be fetched from the gateway again."), qsTr("Cannot reload API config during active connection"), "updateServiceFromGateway", function () {
                        SubscriptionUiController.updateServiceFromGateway(root.serverId, "", "", true);
                    })
            }
            LabelWithButtonType {
                objectName: "unlinkDeviceButton"
                Layout.fillWidth: true
                text: qsTr("Unlink this device")

                onClicked: root.askThen(qsTr("Are you sure you want to unlink this device?"), qsTr("This will unlink the device from your subscription. You can reconnect it anytime by pressing \"Reload API config\"."), qsTr("Cannot unlink device during active connection"), "deactivateDevice", function () {
                        SubscriptionUiController.deactivateDevice(root.serverId);
                    })
            }
            LabelWithButtonType {
                objectName: "removeApiServerButton"
                Layout.fillWidth: true
                text: qsTr("Remove from application")
                textColor: TessaroStyle.color.vibrantRed

                onClicked: root.askThen(qsTr("Remove %1 from the application?").arg(root.serverName), qsTr("The subscription stays active; the server can be added again later."), qsTr("Cannot remove server during active connection"), "removeServer", function () {
                        SubscriptionUiController.removeServer(root.serverId);
                    })
            }
        }
    }
    QuestionDrawer {
        id: questionDrawer

        objectName: "apiServerInfoQuestionDrawer"
        noButtonText: qsTr("Cancel")
        yesButtonText: qsTr("Continue")
    }
}
