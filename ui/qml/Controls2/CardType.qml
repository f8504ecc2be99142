import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Style 1.0
import "TextTypes"

// A framed, clickable card: a header, a body text, an optional footnote and
// an optional picture on the left; a card whose `checked` is bound to a
// choice shows it by the frame's colour (a click never checks it by itself).
AbstractButton {
    id: root

    property string headerText
    property string bodyText
    property string footerText
    property string imageSource
    // Takes part in Tab and arrow-key focus moves.
    property bool isFocusable: true

    hoverEnabled: true
    implicitHeight: content.implicitHeight + topPadding + bottomPadding
    padding: 16

    background: Rectangle {
        border.color: root.checked || root.activeFocus ? TessaroStyle.color.goldenApricot : TessaroStyle.color.charcoalGray
        border.width: 1
        color: root.pressed ? TessaroStyle.color.sheerWhite : (root.hovered ? TessaroStyle.color.translucentWhite : TessaroStyle.color.transparent)
        radius: TessaroStyle.defaultRadius

        FocusRingType {
            shown: root.visualFocus
        }
    }
    contentItem: RowLayout {
        id: content

        spacing: 16

        Image {
            Layout.alignment: Qt.AlignTop
            source: root.imageSource
            sourceSize.height: 32
            sourceSize.width: 32
            visible: root.imageSource !== ""
        }
        ColumnLayout {
            Layout.fillWidth: true
            spacing: 4

            ListItemTitleType {
                Layout.fillWidth: true
                text: root.headerText
                visible: text !== ""
            }
            ParagraphTextType {
                Layout.fillWidth: true
                color: TessaroStyle.color.stoneGray
                text: root.bodyText
                visible: text !== ""
            }
            CaptionTextType {
                Layout.fillWidth: true
                color: TessaroStyle.color.mutedGray
                text: root.footerText
                visible: text !== ""
            }
        }
    }

    Keys.onEnterPressed: root.clicked()
    Keys.onReturnPressed: root.clicked()
}
