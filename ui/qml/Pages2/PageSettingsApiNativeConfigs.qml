import QtQuick
import QtQuick.Layouts
import "../Components"
import "../Config"
import "../Controls2"

// Native config files of a gateway server, one per location: saved to a
// file, or revoked so that a new one is made next time.
PageType {
    id: root

    readonly property string serverId: ServersUiController.processedServerId

    function exportConfig(countryCode, countryName) {
        const fileName = SystemController.getFileName(qsTr("Save config"), qsTr("Config files (*.conf)"), "quenvar_" + countryCode + ".conf", true, ".conf");
        if (fileName === "")
            return;
        d.pendingRequest = "exportNativeConfig";
        PageController.showBusyIndicator(true);
        SubscriptionUiController.exportNativeConfig(root.serverId, countryCode, fileName);
    }

    function revokeConfig(countryCode, countryName) {
        questionDrawer.headerText = qsTr("Revoke the configuration file for %1?").arg(countryName);
        questionDrawer.descriptionText = qsTr("The file will stop working. Generate a new configuration file to connect again.");
        questionDrawer.yesButtonFunction = function () {
            d.pendingRequest = "revokeNativeConfig";
            PageController.showBusyIndicator(true);
            SubscriptionUiController.revokeNativeConfig(root.serverId, countryCode);
        };
        questionDrawer.open();
    }

    defaultActiveFocusItem: header.backButton

    Component.onCompleted: SubscriptionUiController.updateApiCountryModel()

    QtObject {
        id: d

        property string pendingRequest
    }
    Connections {
        function onRequestFinished(request, success) {
            if (request !== d.pendingRequest)
                return;
            d.pendingRequest = "";
            PageController.showBusyIndicator(false);
            if (!success)
                return;
            // The file saving says whether a config was saved.
            if (request !== "exportNativeConfig")
                PageController.showNotificationMessage(qsTr("Config revoked"));
            SubscriptionUiController.updateApiCountryModel();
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
            backButton.objectName: "nativeConfigsBackButton"
            backButtonVisible: true
            descriptionText: qsTr("Configuration files for connecting with other VPN applications")
            headerText: qsTr("Configuration Files")

            onBackClicked: PageController.closePage()
        }
        ListView {
            id: countries

            objectName: "nativeConfigsList"
            Layout.fillHeight: true
            Layout.fillWidth: true
            clip: true
            model: ApiCountryModel

            delegate: ColumnLayout {
                id: countryItem

                required property int index
                required property string countryName
                required property string countryCode
                required property bool isIssued

                spacing: 0
                width: countries.width

                LabelWithButtonType {
                    objectName: "exportNativeConfig" + countryItem.index
                    Layout.fillWidth: true
                    descriptionText: countryItem.isIssued ? qsTr("Save the configuration file") : qsTr("Generate a new configuration file")
                    rightImageSource: "qrc:/images/controls/file.svg"
                    text: countryItem.countryName

                    onClicked: root.exportConfig(countryItem.countryCode, countryItem.countryName)
                }
                LabelWithButtonType {
                    objectName: "revokeNativeConfig" + countryItem.index
                    Layout.fillWidth: true
                    text: qsTr("Revoke")
                    visible: countryItem.isIssued

                    onClicked: root.revokeConfig(countryItem.countryCode, countryItem.countryName)
                }
                DividerType {
                    Layout.fillWidth: true
                }
            }
        }
    }
    QuestionDrawer {
        id: questionDrawer

        objectName: "nativeConfigsQuestionDrawer"
        noButtonText: qsTr("Cancel")
        yesButtonText: qsTr("Continue")
    }
}
