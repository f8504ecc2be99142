import QtQuick
import QtQuick.Controls
import Style 1.0

// The busy indicator over the whole window: it takes every click and every
// key while a long call runs (it is a modal pop-up for the focus controller,
// which gives the focus back when the last modal pop-up has closed).
Popup {
    id: root

    anchors.centerIn: parent
    closePolicy: Popup.NoAutoClose
    focus: true
    modal: true
    padding: 0

    Overlay.modal: Rectangle {
        color: TessaroStyle.color.translucentMidnightBlack
    }
    background: Item {
    }
    contentItem: BusyIndicator {
        implicitHeight: 64
        implicitWidth: 64
        running: root.visible

        contentItem: Item {
            implicitHeight: 64
            implicitWidth: 64

            Rectangle {
                id: ring

                anchors.fill: parent
                border.color: TessaroStyle.color.goldenApricot
                border.width: 4
                color: TessaroStyle.color.transparent
                radius: width / 2
            }
            Rectangle {
                color: TessaroStyle.color.onyxBlack
                height: parent.height / 2
                transformOrigin: Item.BottomRight
                width: parent.width / 2

                RotationAnimator on rotation  {
                    duration: 1000
                    from: 0
                    loops: Animation.Infinite
                    running: root.visible
                    to: 360
                }
            }
        }
    }

    onAboutToShow: FocusController.pushModalRoot(root)
    onClosed: FocusController.dropModalRoot(root)
}
