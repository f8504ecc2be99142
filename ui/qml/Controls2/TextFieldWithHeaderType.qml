import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Style 1.0
import "TextTypes"

// A text field with a header above it and an error text below. A field
// for a secret hides its text; the eye button shows and hides it again. A
// paste that pasteGuard (a function, when set, given whether the text comes
// from the X selection pasted with the middle mouse button) refuses does not
// reach the field.
ColumnLayout {
    id: root

    property string headerText
    property string errorText
    property bool isSecret: false
    property bool contentHidden: isSecret
    property alias text: field.text
    property alias placeholderText: field.placeholderText
    property alias textField: field
    property alias validator: field.validator
    property alias maximumLength: field.maximumLength
    property var pasteGuard: null

    signal editingFinished
    signal accepted

    function clear() {
        field.clear();
    }

    function forceFieldFocus() {
        field.forceActiveFocus();
    }

    spacing: 4

    Rectangle {
        id: frame

        Layout.fillWidth: true
        Layout.preferredHeight: TessaroStyle.controlHeight + 8
        border.color: {
            if (root.errorText !== "")
                return TessaroStyle.color.vibrantRed;
            return field.activeFocus ? TessaroStyle.color.paleGray : TessaroStyle.color.slateGray;
        }
        border.width: 1
        color: TessaroStyle.color.onyxBlack
        radius: TessaroStyle.defaultRadius

        FocusRingType {
            shown: field.activeFocus && (field.focusReason === Qt.TabFocusReason || field.focusReason === Qt.BacktabFocusReason)
        }
        ColumnLayout {
            anchors.bottomMargin: 4
            anchors.fill: parent
            anchors.leftMargin: 16
            anchors.rightMargin: eyeButton.visible ? eyeButton.width + 8 : 16
            anchors.topMargin: 6
            spacing: 0

            LabelTextType {
                Layout.fillWidth: true
                text: root.headerText
                visible: text !== ""
            }
            TextField {
                id: field

                // The field itself takes part in Tab and arrow-key focus moves;
                // scrolled into view, its whole box shows.
                property bool isFocusable: true
                property Item focusFrame: frame

                objectName: root.objectName !== "" ? root.objectName + "Input" : "textFieldInput"
                Layout.fillWidth: true
                Layout.fillHeight: true
                bottomPadding: 0
                color: TessaroStyle.color.paleGray
                echoMode: root.contentHidden ? TextInput.Password : TextInput.Normal
                font.family: TessaroStyle.fontFamily
                font.pixelSize: 16
                // Set, so that a right-to-left layout mirrors it to the right.
                horizontalAlignment: TextInput.AlignLeft
                inputMethodHints: root.isSecret ? Qt.ImhSensitiveData | Qt.ImhNoPredictiveText : Qt.ImhNone
                leftPadding: 0
                placeholderTextColor: TessaroStyle.color.charcoalGray
                rightPadding: 0
                selectByMouse: true
                selectedTextColor: TessaroStyle.color.midnightBlack
                selectionColor: TessaroStyle.color.richBrown
                topPadding: 0

                background: Item {
                }

                Keys.onPressed: event => {
                    event.accepted = event.matches(StandardKey.Paste) && root.pasteGuard !== null && !root.pasteGuard(false);
                }
                onAccepted: root.accepted()
                onEditingFinished: root.editingFinished()

                // The middle button pastes the X selection when its press and
                // release reach the field; a refused paste keeps both here.
                MouseArea {
                    acceptedButtons: Qt.MiddleButton
                    anchors.fill: parent
                    enabled: !field.readOnly && root.pasteGuard !== null
                    z: 1

                    onPressed: mouse => {
                        mouse.accepted = !root.pasteGuard(true);
                    }
                }
            }
        }
        ImageButtonType {
            id: eyeButton

            objectName: root.objectName !== "" ? root.objectName + "EyeButton" : "textFieldEyeButton"
            anchors.right: parent.right
            anchors.rightMargin: 8
            anchors.verticalCenter: parent.verticalCenter
            image: root.contentHidden ? "qrc:/images/controls/eye-off.svg" : "qrc:/images/controls/eye.svg"
            visible: root.isSecret
            Accessible.name: root.contentHidden ? qsTr("Show text") : qsTr("Hide text")

            onClicked: root.contentHidden = !root.contentHidden
        }
    }
    CaptionTextType {
        Layout.fillWidth: true
        color: TessaroStyle.color.vibrantRed
        text: root.errorText
        visible: text !== ""
    }
}
