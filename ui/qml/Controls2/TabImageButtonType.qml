import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Style 1.0

// A button of the main tab bar: an icon, bright while its tab is selected.
// Return and Enter press it as Space does.
AbstractButton {
    id: root

    // Takes part in Tab and arrow-key focus moves.
    property bool isFocusable: true
    property string image
    property bool isSelected: false

    Layout.fillWidth: true
    focusPolicy: Qt.TabFocus
    hoverEnabled: true
    implicitHeight: 48

    background: Rectangle {
        color: root.hovered ? TessaroStyle.color.translucentWhite : TessaroStyle.color.transparent
        radius: TessaroStyle.defaultRadius

        FocusRingType {
            inset: true
            shown: root.visualFocus
        }
    }
    contentItem: Item {
        IconImage {
            anchors.centerIn: parent
            color: root.isSelected ? TessaroStyle.color.goldenApricot : TessaroStyle.color.charcoalGray
            height: 24
            source: root.image
            sourceSize.height: 24
            sourceSize.width: 24
            width: 24
        }
    }

    Keys.onEnterPressed: root.clicked()
    Keys.onReturnPressed: root.clicked()
}
