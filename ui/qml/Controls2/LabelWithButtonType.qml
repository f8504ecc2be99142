import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Style 1.0
import "TextTypes"

// A list item: an optional icon, a title with a description, and an
// optional icon on the right; the whole row is one button. A highlighted
// row is the one chosen in its list.
ItemDelegate {
    id: root

    // Takes part in Tab and arrow-key focus moves.
    property bool isFocusable: true
    property string descriptionText
    property string leftImageSource
    property string rightImageSource
    property color textColor: TessaroStyle.color.paleGray

    hoverEnabled: true
    implicitHeight: Math.max(TessaroStyle.controlHeight, row.implicitHeight + 16)
    leftPadding: 16
    rightPadding: 16

    background: Rectangle {
        border.color: root.highlighted ? TessaroStyle.color.goldenApricot : TessaroStyle.color.transparent
        border.width: root.highlighted ? 1 : 0
        color: {
            if (root.highlighted)
                return TessaroStyle.color.deepBrown;
            if (root.pressed)
                return TessaroStyle.color.sheerWhite;
            return root.hovered ? TessaroStyle.color.translucentWhite : TessaroStyle.color.transparent;
        }

        FocusRingType {
            controlRadius: 0
            inset: true
            shown: root.visualFocus
        }
    }
    contentItem: RowLayout {
        id: row

        spacing: 16

        IconImage {
            color: root.textColor
            mirror: root.mirrored && TessaroStyle.isDirectionalImage(root.leftImageSource)
            source: root.leftImageSource
            sourceSize.height: 24
            sourceSize.width: 24
            visible: root.leftImageSource !== ""
        }
        ColumnLayout {
            Layout.fillWidth: true
            spacing: 2

            ListItemTitleType {
                Layout.fillWidth: true
                color: root.textColor
                text: root.text
            }
            CaptionTextType {
                Layout.fillWidth: true
                text: root.descriptionText
                visible: text !== ""
            }
        }
        IconImage {
            color: TessaroStyle.color.mutedGray
            mirror: root.mirrored && TessaroStyle.isDirectionalImage(root.rightImageSource)
            source: root.rightImageSource
            sourceSize.height: 24
            sourceSize.width: 24
            visible: root.rightImageSource !== ""
        }
    }

    Keys.onEnterPressed: root.clicked()
    Keys.onReturnPressed: root.clicked()
}
