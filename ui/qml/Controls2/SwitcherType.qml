import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Style 1.0
import "TextTypes"

// A switch with its text and an optional description before it: on the
// left, or on the right in a right-to-left layout, where the switch is on
// the left and is on when its knob is on the left.
Switch {
    id: root

    // Takes part in Tab and arrow-key focus moves.
    property bool isFocusable: true
    property string descriptionText

    // The padding is part of the height: a two-line description stays
    // inside the row, above the divider that follows it.
    bottomPadding: 8
    hoverEnabled: true
    implicitHeight: Math.max(TessaroStyle.controlHeight, content.implicitHeight + topPadding + bottomPadding)
    leftPadding: root.mirrored ? indicatorTrack.width + 8 : 0
    rightPadding: root.mirrored ? 0 : indicatorTrack.width + 8
    topPadding: 8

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
        id: indicatorTrack

        color: root.checked ? TessaroStyle.color.richBrown : TessaroStyle.color.charcoalGray
        implicitHeight: 32
        implicitWidth: 52
        radius: height / 2
        x: root.mirrored ? 0 : root.width - width
        y: (root.height - height) / 2

        Rectangle {
            color: root.checked ? TessaroStyle.color.goldenApricot : TessaroStyle.color.mutedGray
            height: 24
            radius: height / 2
            width: 24
            x: root.visualPosition > 0.5 ? parent.width - width - 4 : 4
            y: 4

            Behavior on x  {
                PropertyAnimation {
                    duration: 150
                }
            }
        }
    }
}
