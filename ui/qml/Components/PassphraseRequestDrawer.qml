import QtQuick
import QtQuick.Layouts
import Style 1.0
import "../Controls2"
import "../Controls2/TextTypes"

// Asks for the passphrase of an SSH private key while the key is imported.
// "Save" hands the text over; any other way of closing (Escape, a press
// beside the drawer) is a cancel.
DrawerType2 {
    id: root

    property bool closedByUser: false
    property alias passphraseField: passphraseField

    signal passphraseEntered(string passphrase)
    signal cancelled

    expandedHeight: parent ? parent.height * 0.35 + PageController.safeAreaBottomMargin + PageController.imeHeight : 0

    onAboutToShow: {
        root.closedByUser = false;
        passphraseField.clear();
    }
    onClosed: {
        const answered = root.closedByUser;
        const passphrase = passphraseField.text;
        root.closedByUser = false;
        passphraseField.clear();
        if (answered)
            root.passphraseEntered(passphrase);
        else
            root.cancelled();
    }
    // The field takes the keys from the moment the drawer starts to open
    // (shows): nothing the user types at once is lost.
    onVisibleChanged: {
        if (visible)
            passphraseField.forceFieldFocus();
    }

    ColumnLayout {
        anchors.left: parent.left
        anchors.margins: 16
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.topMargin: 24
        spacing: 16

        Header2TextType {
            Layout.fillWidth: true
            text: qsTr("Private key passphrase")
        }
        TextFieldWithHeaderType {
            id: passphraseField

            objectName: "passphraseField"
            Layout.fillWidth: true
            headerText: qsTr("Private key passphrase")
            isSecret: true

            onAccepted: saveButton.clicked()
        }
        BasicButtonType {
            id: saveButton

            objectName: "passphraseSaveButton"
            Layout.fillWidth: true
            text: qsTr("Save")

            onClicked: {
                root.closedByUser = true;
                root.close();
            }
        }
    }
}
