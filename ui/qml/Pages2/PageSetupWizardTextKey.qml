import QtQuick
import QtQuick.Layouts
import PageEnum 1.0
import "../Config"
import "../Controls2"

// A connection key typed or pasted as text.
PageType {
    id: root

    defaultActiveFocusItem: keyField.textField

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
        TextFieldWithHeaderType {
            id: keyField

            objectName: "textKeyField"
            Layout.fillWidth: true
            headerText: qsTr("Key")
            placeholderText: "vpn://"

            onAccepted: continueButton.clicked()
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
