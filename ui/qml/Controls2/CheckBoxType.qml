import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Style 1.0
import "TextTypes"

// A check box with its text and an optional description; the box comes
// before the text: on the left, or on the right in a right-to-left layout.
CheckBox {
    id: root

    // Takes part in Tab and arrow-key focus moves.
    property bool isFocusable: true
    property string descriptionText

    hoverEnabled: true
    implicitHeight: Math.max(TessaroStyle.controlHeight, content.implicitHeight + topPadding + bottomPadding)
    leftPadding: root.mirrored ? root.padding : box.width + 16
    rightPadding: root.mirrored ? box.width + 16 : root.padding

    background: Item {
        FocusRingType {
            shown: root.visualFocus
        }
    }
    contentItem: ColumnLayout {
        id: content

        spacing: 2

        ListItemTitleType {
            Layout.fillWidth: true
            text: root.text
        }
        CaptionTextType {
            Layout.fillWidth: true
            text: root.descriptionText
            visible: text !== ""
        }
    }
    indicator: Rectangle {
        id: box

        border.color: root.checked || root.activeFocus ? TessaroStyle.color.goldenApricot : TessaroStyle.color.charcoalGray
        border.width: 1
        color: root.checked ? TessaroStyle.color.richBrown : TessaroStyle.color.transparent
        implicitHeight: 24
        implicitWidth: 24
        radius: 4
        x: root.mirrored ? root.width - width : 0
        y: (root.height - height) / 2

        IconImage {
            anchors.centerIn: parent
            color: TessaroStyle.color.goldenApricot
            source: "qrc:/images/controls/check.svg"
            sourceSize.height: 18
            sourceSize.width: 18
            visible: root.checked
        }
    }

    Keys.onEnterPressed: root.toggle()
    Keys.onReturnPressed: root.toggle()
}
