import QtQuick
import QtQuick.Layouts
import PageEnum 1.0
import "../Config"
import "../Controls2"
import "../Controls2/TextTypes"
import "../Components"

// The sources of a new connection: a key, a file, a QR code, an own server
// and, on the first start, a backup and the logs.
PageType {
    id: root

    readonly property bool isFirstStart: PageController.isStartPageVisible()
    // No camera reader on this platform: the QR code entry stays hidden.
    readonly property bool hasCamera: false

    function extractFromFile() {
        const fileName = SystemController.getFileName(qsTr("Open config file"), qsTr("Config files (*.vpn *.ovpn *.conf *.json)"));
        if (fileName === "")
            return;
        PageController.showBusyIndicator(true);
        const extracted = ImportController.extractConfigFromFile(fileName);
        PageController.showBusyIndicator(false);
        if (extracted)
            PageController.goToPage(PageEnum.PageSetupWizardViewConfig, true);
    }

    defaultActiveFocusItem: keyField.textField

    LogsExport {
        id: logsExport
    }
    BackupRestore {
        id: backupRestore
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
            spacing: 12

            HeaderType {
                Layout.fillWidth: true
                backButton.objectName: "configSourceBackButton"
                backButtonVisible: root.isFirstStart
                headerText: qsTr("Connection")

                onBackClicked: PageController.closePage()
            }
            TextFieldWithHeaderType {
                id: keyField

                objectName: "insertKeyField"
                Layout.fillWidth: true
                headerText: qsTr("Insert key")
                // Every key the import takes fits; a larger paste is refused
                // with the import's message and never reaches the field.
                maximumLength: ImportController.maxKeyFieldLength
                pasteGuard: fromSelection => ImportController.acceptPastedText(fromSelection)
                placeholderText: "vpn://"
            }
            RowLayout {
                Layout.fillWidth: true
                spacing: 8

                SecondaryButtonType {
                    objectName: "insertKeyButton"
                    Layout.fillWidth: true
                    text: qsTr("Insert")

                    onClicked: {
                        if (!ImportController.acceptPastedText(false))
                            return;
                        keyField.text = "";
                        keyField.textField.paste();
                    }
                }
                BasicButtonType {
                    objectName: "insertKeyContinueButton"
                    Layout.fillWidth: true
                    enabled: keyField.text !== ""
                    text: qsTr("Continue")

                    onClicked: {
                        PageController.showBusyIndicator(true);
                        const extracted = ImportController.extractConfigFromData(keyField.text.trim());
                        PageController.showBusyIndicator(false);
                        if (extracted)
                            PageController.goToPage(PageEnum.PageSetupWizardViewConfig, true);
                    }
                }
            }
            Header2TextType {
                Layout.fillWidth: true
                Layout.topMargin: 16
                text: qsTr("Other connection options")
            }
            CardType {
                objectName: "kestruneCard"
                Layout.fillWidth: true
                bodyText: qsTr("Pay for a VPN subscription with Kestrune and get a connection key to insert here.")
                footerText: qsTr("Opens the Kestrune web site")
                headerText: "Kestrune"

                onClicked: SystemController.openExternalUrl(LanguageUiController.getKestruneUrl())
            }
            LabelWithButtonType {
                objectName: "gatewayServicesButton"
                Layout.fillWidth: true
                descriptionText: qsTr("Ready-made connections from Tessaro")
                leftImageSource: "qrc:/images/controls/globe.svg"
                rightImageSource: "qrc:/images/controls/chevron-right.svg"
                text: qsTr("VPN by Tessaro")

                onClicked: PageController.goToPage(PageEnum.PageSetupWizardApiServicesList, true)
            }
            LabelWithButtonType {
                objectName: "connectionKeyButton"
                Layout.fillWidth: true
                leftImageSource: "qrc:/images/controls/key.svg"
                rightImageSource: "qrc:/images/controls/chevron-right.svg"
                text: qsTr("Connection key")

                onClicked: PageController.goToPage(PageEnum.PageSetupWizardTextKey, true)
            }
            LabelWithButtonType {
                objectName: "configFileButton"
                Layout.fillWidth: true
                leftImageSource: "qrc:/images/controls/file.svg"
                rightImageSource: "qrc:/images/controls/chevron-right.svg"
                text: qsTr("File with connection settings")

                onClicked: root.extractFromFile()
            }
            LabelWithButtonType {
                objectName: "qrCodeButton"
                Layout.fillWidth: true
                leftImageSource: "qrc:/images/controls/qr-code.svg"
                rightImageSource: "qrc:/images/controls/chevron-right.svg"
                text: qsTr("QR code")
                visible: root.hasCamera

                onClicked: PageController.goToPage(PageEnum.PageSetupWizardQrReader, true)
            }
            LabelWithButtonType {
                objectName: "ownServerButton"
                Layout.fillWidth: true
                descriptionText: qsTr("Install the services on your own server over SSH")
                leftImageSource: "qrc:/images/controls/server.svg"
                rightImageSource: "qrc:/images/controls/chevron-right.svg"
                text: qsTr("Self-hosted VPN")

                onClicked: PageController.goToPage(PageEnum.PageSetupWizardCredentials, true)
            }
            DividerType {
                Layout.fillWidth: true
                visible: root.isFirstStart
            }
            LabelWithButtonType {
                objectName: "restoreBackupButton"
                Layout.fillWidth: true
                rightImageSource: "qrc:/images/controls/chevron-right.svg"
                text: qsTr("Restore from backup")
                visible: root.isFirstStart

                onClicked: backupRestore.restore()
            }
            SwitcherType {
                objectName: "enableLogsSwitch"
                Layout.fillWidth: true
                checked: SettingsController.isLoggingEnabled
                text: qsTr("Enable logs")
                visible: root.isFirstStart

                onToggled: SettingsController.toggleLogging(checked)
            }
            LabelWithButtonType {
                objectName: "exportClientLogsButton"
                Layout.fillWidth: true
                rightImageSource: "qrc:/images/controls/chevron-right.svg"
                text: qsTr("Export client logs")
                visible: root.isFirstStart

                onClicked: logsExport.exportLogs(false)
            }
            LabelWithButtonType {
                objectName: "supportTagButton"
                Layout.fillWidth: true
                descriptionText: SettingsController.getInstallationUuid()
                leftImageSource: "qrc:/images/controls/copy.svg"
                text: qsTr("Support tag")
                visible: root.isFirstStart

                onClicked: {
                    if (descriptionText === "")
                        return;
                    GC.copyToClipBoard(descriptionText);
                    PageController.showNotificationMessage(qsTr("Copied"));
                }
            }
        }
    }
}
