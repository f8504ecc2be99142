import QtQuick
import QtQuick.Layouts
import "../Components"
import "../Config"
import "../Controls2"

// The devices linked to a gateway subscription; another device can be
// unlinked from here (this one from the server's page).
PageType {
    id: root

    readonly property string serverId: ServersUiController.processedServerId

    defaultActiveFocusItem: header.backButton

    Component.onCompleted: SubscriptionUiController.updateApiDevicesModel()

    QtObject {
        id: d

        property bool waiting: false
    }
    Connections {
        function onRequestFinished(request, success) {
            if (!d.waiting || request !== "deactivateExternalDevice")
                return;
            d.waiting = false;
            PageController.showBusyIndicator(false);
            if (success) {
                PageController.showNotificationMessage(qsTr("Device unlinked"));
                SubscriptionUiController.updateApiDevicesModel();
            }
        }

        target: SubscriptionUiController
    }
    ColumnLayout {
        anchors.fill: parent
        anchors.margins: GC.defaultMargin
        spacing: 8

        HeaderType {
            id: header

            Layout.fillWidth: true
            backButton.objectName: "apiDevicesBackButton"
            backButtonVisible: true
            descriptionText: qsTr("Manage connected devices")
            headerText: qsTr("Active Devices")

            onBackClicked: PageController.closePage()
        }
        ListView {
            id: devices

            objectName: "devicesList"
            Layout.fillHeight: true
            Layout.fillWidth: true
            clip: true
            model: ApiDevicesModel

            delegate: LabelWithButtonType {
                required property int index
                required property string osVersion
                required property string supportTag
                required property string countryCode
                required property string lastUpdate
                required property bool isCurrentDevice

                objectName: "device" + index
                descriptionText: qsTr("Support tag: %1").arg(supportTag) + "\n" + qsTr("Last updated: %1").arg(lastUpdate)
                rightImageSource: isCurrentDevice ? "" : "qrc:/images/controls/trash.svg"
                text: isCurrentDevice ? qsTr("%1 (current device)").arg(osVersion) : osVersion
                width: devices.width

                onClicked: {
                    if (isCurrentDevice)
                        return;
                    const tag = supportTag;
                    const country = countryCode;
                    questionDrawer.headerText = qsTr("Unlink device %1?").arg(osVersion);
                    questionDrawer.descriptionText = qsTr("The device will be disconnected from your subscription.");
                    questionDrawer.yesButtonFunction = function () {
                        d.waiting = true;
                        PageController.showBusyIndicator(true);
                        SubscriptionUiController.deactivateExternalDevice(root.serverId, tag, country);
                    };
                    questionDrawer.open();
                }
            }
        }
    }
    QuestionDrawer {
        id: questionDrawer

        objectName: "devicesQuestionDrawer"
        noButtonText: qsTr("Cancel")
        yesButtonText: qsTr("Continue")
    }
}
