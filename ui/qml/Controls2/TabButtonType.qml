import QtQuick
import QtQuick.Controls
import Style 1.0
import "TextTypes"

// A tab of a page's own tab bar: its text, with a line under it while the
// tab is the current one. Return selects it as Space does.
TabButton {
    id: root

    // Takes part in Tab and arrow-key focus moves.
    property bool isFocusable: true
    property bool isSelected: TabBar.tabBar ? TabBar.index === TabBar.tabBar.currentIndex : checked

    hoverEnabled: true
    implicitHeight: 48

    background: Rectangle {
        color: root.hovered ? TessaroStyle.color.translucentWhite : TessaroStyle.color.transparent

        Rectangle {
            anchors.bottom: parent.bottom
            anchors.left: parent.left
            anchors.right: parent.right
            color: root.isSelected ? TessaroStyle.color.goldenApricot : TessaroStyle.color.slateGray
            height: root.isSelected ? 2 : 1
        }
        FocusRingType {
            controlRadius: 0
            inset: true
            shown: root.visualFocus
        }
    }
    contentItem: ButtonTextType {
        color: root.isSelected ? TessaroStyle.color.goldenApricot : TessaroStyle.color.mutedGray
        elide: Text.ElideRight
        horizontalAlignment: Text.AlignHCenter
        text: root.text
        verticalAlignment: Text.AlignVCenter
        // One line: a wrapped text would change the width the bar gives it.
        wrapMode: Text.NoWrap
    }

    Keys.onEnterPressed: d.select()
    Keys.onReturnPressed: d.select()

    QtObject {
        id: d

        // Return and Enter select the tab as Space and a click do.
        function select() {
            if (root.TabBar.tabBar)
                root.TabBar.tabBar.setCurrentIndex(root.TabBar.index);
            else
                root.checked = true;
            root.clicked();
        }
    }
}
