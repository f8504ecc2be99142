import QtQuick
import QtQuick.Layouts
import Style 1.0
import "../Config"
import "TextTypes"

// A read-only value with its label and a "Copy" button that puts the
// value on the clipboard and notifies "Copied".
ColumnLayout {
    id: root

    property string headerText
    property string text
    property bool isSecret: false
    property bool contentHidden: isSecret

    signal copied

    function copy() {
        GC.copyToClipBoard(root.text);
        PageController.showNotificationMessage(qsTr("Copied"));
        root.copied();
    }

    spacing: 4

    LabelTextType {
        Layout.fillWidth: true
        text: root.headerText
        visible: text !== ""
    }
    RowLayout {
        Layout.fillWidth: true
        spacing: 8

        ParagraphTextType {
            objectName: root.objectName !== "" ? root.objectName + "Value" : "copyFieldValue"
            Layout.fillWidth: true
            text: root.contentHidden ? "\u2022".repeat(Math.min(root.text.length, 16)) : root.text
            wrapMode: Text.WrapAnywhere
        }
        ImageButtonType {
            objectName: root.objectName !== "" ? root.objectName + "EyeButton" : "copyFieldEyeButton"
            image: root.contentHidden ? "qrc:/images/controls/eye-off.svg" : "qrc:/images/controls/eye.svg"
            visible: root.isSecret
            Accessible.name: root.contentHidden ? qsTr("Show") : qsTr("Hide")

            onClicked: root.contentHidden = !root.contentHidden
        }
        BasicButtonType {
            objectName: root.objectName !== "" ? root.objectName + "CopyButton" : "copyFieldCopyButton"
            Layout.preferredHeight: TessaroStyle.smallControlHeight
            enabled: root.text !== ""
            text: qsTr("Copy")

            onClicked: root.copy()
        }
    }
}
