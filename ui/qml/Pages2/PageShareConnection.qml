import QtQuick
import QtQuick.Layouts
import Style 1.0
import "../Config"
import "../Controls2"
import "../Controls2/TextTypes"

// A made connection: its key or config to copy or save to a file, the
// native config string, and its QR codes shown in turn.
PageType {
    id: root

    property string headerText
    property string configContentHeaderText
    property string configCaption
    property string configExtension
    property string configFileName

    function saveToFile() {
        const filter = qsTr("Config files (*%1)").arg(root.configExtension);
        const fileName = SystemController.getFileName(root.configCaption, filter, root.configFileName + root.configExtension, true, root.configExtension);
        // The file saving says whether it went through.
        if (fileName !== "")
            ExportController.exportConfig(fileName);
    }

    defaultActiveFocusItem: header.backButton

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
                backButton.objectName: "shareConnectionBackButton"
                backButtonVisible: true
                descriptionText: root.configContentHeaderText
                headerText: root.headerText

                onBackClicked: PageController.closePage()
            }
            BasicButtonType {
                objectName: "copyConfigButton"
                Layout.fillWidth: true
                enabled: ExportController.config !== ""
                text: qsTr("Copy")

                onClicked: {
                    GC.copyToClipBoard(ExportController.config);
                    PageController.showNotificationMessage(qsTr("Copied"));
                }
            }
            SecondaryButtonType {
                objectName: "copyNativeConfigButton"
                Layout.fillWidth: true
                text: qsTr("Copy config string")
                visible: ExportController.nativeConfigString !== ""

                onClicked: {
                    GC.copyToClipBoard(ExportController.nativeConfigString);
                    PageController.showNotificationMessage(qsTr("Copied"));
                }
            }
            SecondaryButtonType {
                objectName: "saveConfigButton"
                Layout.fillWidth: true
                enabled: ExportController.config !== ""
                text: root.configCaption !== "" ? root.configCaption : qsTr("Save to file")

                onClicked: root.saveToFile()
            }
            LabelWithButtonType {
                id: showSettingsButton

                objectName: "showConnectionSettingsButton"
                Layout.fillWidth: true
                checkable: true
                rightImageSource: "qrc:/images/controls/chevron-down.svg"
                text: qsTr("Show connection settings")
            }
            TextAreaType {
                objectName: "connectionSettingsText"
                Layout.fillWidth: true
                readOnly: true
                text: ExportController.nativeConfigString !== "" ? ExportController.nativeConfigString : ExportController.config
                visible: showSettingsButton.checked
            }
            QrCodeSeriesImage {
                objectName: "shareQrCode"
                Layout.alignment: Qt.AlignHCenter
                Layout.preferredHeight: width
                Layout.preferredWidth: Math.min(content.width, 320)
                codes: ExportController.qrCodes
            }
            CaptionTextType {
                Layout.fillWidth: true
                horizontalAlignment: Text.AlignHCenter
                text: qsTr("To read the QR code in the Quenvar app, open the \"+\" tab and choose \"QR code\"")
                visible: ExportController.qrCodesCount > 0
            }
        }
    }
}
