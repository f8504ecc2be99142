import QtQuick
import QtQuick.Controls
import Style 1.0

// A round button that shows one icon.
Button {
    id: root

    // Takes part in Tab and arrow-key focus moves.
    property bool isFocusable: true
    property string image
    property color imageColor: TessaroStyle.color.paleGray
    property color hoveredColor: TessaroStyle.color.translucentWhite
    property color pressedColor: TessaroStyle.color.sheerWhite
    property int imageSize: 24

    implicitHeight: 40
    implicitWidth: 40
    hoverEnabled: true

    background: Rectangle {
        color: root.pressed ? root.pressedColor : (root.hovered ? root.hoveredColor : TessaroStyle.color.transparent)
        radius: width / 2

        FocusRingType {
            controlRadius: root.width / 2
            shown: root.visualFocus
        }
    }
    contentItem: Item {
        IconImage {
            anchors.centerIn: parent
            color: root.imageColor
            height: root.imageSize
            mirror: root.mirrored && TessaroStyle.isDirectionalImage(root.image)
            source: root.image
            sourceSize.height: root.imageSize
            sourceSize.width: root.imageSize
            width: root.imageSize
        }
    }

    Keys.onEnterPressed: root.clicked()
    Keys.onReturnPressed: root.clicked()
}
