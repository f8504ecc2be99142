import QtQuick
import QtQuick.Layouts
import PageEnum 1.0
import Style 1.0
import "../Config"
import "../Controls2"
import "../Controls2/TextTypes"

// The extracted config before it is imported: its file name, warnings, the
// text on demand and "Connect".
PageType {
    id: root

    property bool contentShown: false
    readonly property string configFileName: ImportController.configFileName
    readonly property string configText: ImportController.configText
    readonly property string maliciousWarning: ImportController.maliciousWarningText
    readonly property bool isNativeWireGuard: ImportController.isNativeWireGuardConfig

    defaultActiveFocusItem: connectButton

    Component.onDestruction: {
        ImportController.clearConfigFileName();
    }

    Connections {
        function onImportFinished() {
            PageController.showBusyIndicator(false);
            PageController.goToPageHome();
        }

        function onImportErrorOccurred(error, goToPageHome) {
            PageController.showBusyIndicator(false);
            if (goToPageHome)
                PageController.goToStartPage();
            else
                PageController.closePage();
        }

        target: ImportController
    }
    Flickable {
        anchors.bottom: connectButton.top
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        clip: true
        contentHeight: content.implicitHeight + 2 * GC.defaultMargin

        ColumnLayout {
            id: content

            anchors.left: parent.left
            anchors.margins: GC.defaultMargin
            anchors.right: parent.right
            anchors.top: parent.top
            spacing: 12

            HeaderType {
                objectName: "viewConfigHeader"
                Layout.fillWidth: true
                backButton.objectName: "viewConfigBackButton"
                backButtonVisible: true
                descriptionText: root.configFileName
                headerText: qsTr("New connection")

                onBackClicked: PageController.closePage()
            }
            ParagraphTextType {
                objectName: "maliciousWarningText"
                Layout.fillWidth: true
                color: TessaroStyle.color.vibrantRed
                // Built with its quoted lines escaped.
                text: root.maliciousWarning
                textFormat: Text.RichText
                visible: text !== ""
            }
            CaptionTextType {
                objectName: "trustWarningText"
                Layout.fillWidth: true
                color: TessaroStyle.color.goldenApricot
                text: qsTr("Use connection codes only from sources you trust. Codes from public sources may have been created to intercept your data.")
            }
            // Read at "Connect": the config is converted only if the box is
            // ticked then.
            CheckBoxType {
                id: nativeWireGuardCheckBox

                objectName: "nativeWireGuardCheckBox"
                Layout.fillWidth: true
                text: qsTr("Turn into a TessaroWG connection")
                visible: root.isNativeWireGuard
            }
            LabelWithButtonType {
                objectName: "showContentButton"
                Layout.fillWidth: true
                rightImageSource: root.contentShown ? "qrc:/images/controls/chevron-down.svg" : "qrc:/images/controls/chevron-right.svg"
                text: root.contentShown ? qsTr("Collapse content") : qsTr("Show content")

                onClicked: root.contentShown = !root.contentShown
            }
            CaptionTextType {
                objectName: "configContentText"
                Layout.fillWidth: true
                font.family: "monospace"
                text: root.configText
                textFormat: Text.PlainText
                visible: root.contentShown
                wrapMode: Text.WrapAnywhere
            }
        }
    }
    BasicButtonType {
        id: connectButton

        objectName: "viewConfigConnectButton"
        anchors.bottom: parent.bottom
        anchors.left: parent.left
        anchors.margins: GC.defaultMargin
        anchors.right: parent.right
        text: qsTr("Connect")

        onClicked: {
            if (root.isNativeWireGuard && nativeWireGuardCheckBox.checked)
                ImportController.processNativeWireGuardConfig();
            PageController.showBusyIndicator(true);
            ImportController.importConfig();
        }
    }
}
