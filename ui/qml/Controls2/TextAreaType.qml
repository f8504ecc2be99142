import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Style 1.0
import "TextTypes"

// A text area of several lines with a header above it; read-only areas
// show long texts such as a config, which can be selected. In an editable
// area Return adds a line, and Tab and Backtab move the focus on as
// everywhere else instead of typing a tab. A paste that pasteGuard (a
// function, when set, given whether the text comes from the X selection
// pasted with the middle mouse button) refuses does not reach the area.
ColumnLayout {
    id: root

    property string headerText
    property alias text: area.text
    property alias placeholderText: area.placeholderText
    property alias readOnly: area.readOnly
    property alias textArea: area
    property int maximumHeight: 320
    property var pasteGuard: null

    spacing: 4

    LabelTextType {
        Layout.fillWidth: true
        text: root.headerText
        visible: text !== ""
    }
    Rectangle {
        Layout.fillWidth: true
        Layout.preferredHeight: Math.min(root.maximumHeight, Math.max(TessaroStyle.controlHeight * 2, area.implicitHeight + 16))
        border.color: area.activeFocus ? TessaroStyle.color.paleGray : TessaroStyle.color.slateGray
        border.width: 1
        color: TessaroStyle.color.onyxBlack
        radius: TessaroStyle.defaultRadius

        FocusRingType {
            shown: area.activeFocus && (area.focusReason === Qt.TabFocusReason || area.focusReason === Qt.BacktabFocusReason)
        }
        Flickable {
            id: flickable

            anchors.fill: parent
            anchors.margins: 8
            clip: true
            contentHeight: area.implicitHeight

            TextArea.flickable: TextArea {
                id: area

                // An editable area is reached with Tab like the other controls.
                property bool isFocusable: !readOnly

                objectName: root.objectName !== "" ? root.objectName + "Input" : "textAreaInput"
                color: TessaroStyle.color.paleGray
                font.family: TessaroStyle.fontFamily
                font.pixelSize: 14
                placeholderTextColor: TessaroStyle.color.charcoalGray
                selectByMouse: true
                selectedTextColor: TessaroStyle.color.midnightBlack
                selectionColor: TessaroStyle.color.richBrown
                textFormat: TextEdit.PlainText
                wrapMode: TextEdit.WrapAnywhere

                background: Item {
                }

                Keys.onBacktabPressed: FocusController.previousKeyTabItem()
                Keys.onPressed: event => {
                    event.accepted = event.matches(StandardKey.Paste) && root.pasteGuard !== null && !root.pasteGuard(false);
                }
                Keys.onTabPressed: FocusController.nextKeyTabItem()

                // The middle button pastes the X selection when its press and
                // release reach the area; a refused paste keeps both here.
                MouseArea {
                    acceptedButtons: Qt.MiddleButton
                    anchors.fill: parent
                    enabled: !area.readOnly && root.pasteGuard !== null
                    z: 1

                    onPressed: mouse => {
                        mouse.accepted = !root.pasteGuard(true);
                    }
                }
            }
        }
    }
}
