import QtQuick
import QtQuick.Layouts
import PageEnum 1.0
import "../Config"
import "../Controls2"

// A connection key or a config's text, typed or pasted: a vpn:// key is
// one line, a WireGuard or OpenVPN config has many, so Return adds a line
// and the continue button goes on.
PageType {
    id: root

    defaultActiveFocusItem: keyField.textArea

    ColumnLayout {
        anchors.left: parent.left
        anchors.margins: GC.defaultMargin
        anchors.right: parent.right
        anchors.top: parent.top
        spacing: 12

        HeaderType {
            Layout.fillWidth: true
            backButton.objectName: "textKeyBackButton"
            backButtonVisible: true
            descriptionText: qsTr("A line that starts with vpn://...")
            headerText: qsTr("Connection key")

            onBackClicked: PageController.closePage()
        }
        TextAreaType {
            id: keyField

            objectName: "textKeyField"
            Layout.fillWidth: true
            headerText: qsTr("Key")
            // A text larger than the import takes never reaches the field.
            pasteGuard: fromSelection => ImportController.acceptPastedText(fromSelection)
            placeholderText: "vpn://"
        }
        BasicButtonType {
            id: continueButton

            objectName: "textKeyContinueButton"
            Layout.fillWidth: true
            enabled: keyField.text.trim() !== ""
            text: qsTr("Continue")

            onClicked: {
                if (!enabled)
                    return;
                PageController.showBusyIndicator(true);
                const extracted = ImportController.extractConfigFromData(keyField.text.trim());
                PageController.showBusyIndicator(false);
                if (extracted)
                    PageController.goToPage(PageEnum.PageSetupWizardViewConfig, true);
            }
        }
    }
}
