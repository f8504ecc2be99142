import QtQuick
import QtQuick.Controls
import Style 1.0

// The one drawer of the interface: it slides up from the bottom over a
// dimmed window. Open drawers are counted by the page controller, so that
// Escape closes the top one first, and while open a drawer is the focus
// root: Tab and the arrow keys stay inside it. An open drawer holds the
// keyboard focus, so its content maps the keys that its controls leave as
// the frame does: Escape and Back reach the page controller, which closes
// the top drawer. A drawer takes no click and no answering key (Return,
// Enter, Space) before it has been fully open for a moment, nor a key held
// since before it opened: the focus controller holds them back, so that the
// second click of a double click on the row that opened it answers nothing.
Drawer {
    id: root

    property real expandedHeight: parent ? parent.height * 0.9 : 0
    property int depthIndex: 0

    QtObject {
        id: d

        // Set when the page controller's Escape handling closes this drawer:
        // the controller then counts the drawer out itself.
        property bool closedByDepthKey: false
    }

    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
    dragMargin: 0
    edge: Qt.BottomEdge
    height: expandedHeight
    interactive: false
    modal: true
    width: parent ? parent.width : 0

    contentItem: FrameKeyHandler {
        focus: true
    }
    Overlay.modal: Rectangle {
        color: TessaroStyle.color.translucentMidnightBlack
    }
    background: Rectangle {
        border.color: TessaroStyle.color.slateGray
        border.width: 1
        color: TessaroStyle.color.onyxBlack
        radius: TessaroStyle.drawerRadius

        // Square the lower corners: only the top edge is rounded.
        Rectangle {
            anchors.bottom: parent.bottom
            anchors.left: parent.left
            anchors.right: parent.right
            color: TessaroStyle.color.onyxBlack
            height: TessaroStyle.drawerRadius
        }
    }

    onClosed: {
        FocusController.dropRootObject(root);
        if (!d.closedByDepthKey)
            PageController.decrementDrawerDepth(root.depthIndex);
        d.closedByDepthKey = false;
    }
    // The drawer is a focus root from the moment it starts to slide in: it
    // remembers the control it was opened from before the focus moves into
    // it, and gives the focus back there when it closes. Each opening starts
    // with the focus on no control of its own: a control that had it in an
    // earlier opening (an answer given then) takes no key of this one.
    onAboutToShow: {
        root.contentItem.focus = true;
        FocusController.pushRootObject(root);
        root.depthIndex = PageController.incrementDrawerDepth();
    }

    Connections {
        function onDrawerDepthDropped(closedIndex) {
            if (root.visible && root.depthIndex > closedIndex)
                root.depthIndex = root.depthIndex - 1;
        }

        function onCloseTopDrawer() {
            if (root.visible && root.depthIndex === PageController.getDrawerDepth()) {
                d.closedByDepthKey = true;
                root.close();
            }
        }

        target: PageController
    }
}
