import QtQuick
import QtQuick.Controls
import Style 1.0
import "TextTypes"

// The one text button of the interface: filled by default, outlined or
// plain through its colours.
Button {
    id: root

    // Takes part in Tab and arrow-key focus moves.
    property bool isFocusable: true
    property color defaultColor: TessaroStyle.color.paleGray
    property color hoveredColor: TessaroStyle.color.pearlGray
    property color pressedColor: TessaroStyle.color.stoneGray
    property color disabledColor: TessaroStyle.color.charcoalGray
    property color textColor: TessaroStyle.color.midnightBlack
    property color borderColor: TessaroStyle.color.transparent
    property int borderWidth: 0

    implicitHeight: TessaroStyle.controlHeight
    hoverEnabled: true

    background: Rectangle {
        border.color: root.borderColor
        border.width: root.borderWidth
        color: {
            if (!root.enabled)
                return root.disabledColor;
            if (root.pressed)
                return root.pressedColor;
            return root.hovered ? root.hoveredColor : root.defaultColor;
        }
        radius: TessaroStyle.defaultRadius

        FocusRingType {
            onLightFill: root.enabled && root.defaultColor.a > 0.5 && root.defaultColor.hslLightness > 0.6
            shown: root.visualFocus
        }
    }
    contentItem: ButtonTextType {
        color: root.textColor
        elide: Text.ElideRight
        horizontalAlignment: Text.AlignHCenter
        text: root.text
        verticalAlignment: Text.AlignVCenter
        wrapMode: Text.NoWrap
    }

    Keys.onEnterPressed: root.clicked()
    Keys.onReturnPressed: root.clicked()
}
