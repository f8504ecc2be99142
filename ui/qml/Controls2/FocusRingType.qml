import QtQuick
import Style 1.0

// The keyboard focus mark of a control: a ring around it while the focus
// came to it from the keyboard (Tab, Backtab, the arrow keys), so that the
// user sees where Space and Return will act. It sits inside the control's
// background; a control inside a clipped list draws it inside its own edge
// (`inset`).
Rectangle {
    property bool shown: false
    property bool inset: false
    property real controlRadius: TessaroStyle.defaultRadius

    objectName: "focusRing"
    anchors.fill: parent
    anchors.margins: inset ? 1 : -TessaroStyle.focusRingOffset
    border.color: TessaroStyle.focusRingColor
    border.width: TessaroStyle.focusRingWidth
    color: TessaroStyle.color.transparent
    radius: inset ? controlRadius : controlRadius + TessaroStyle.focusRingOffset
    visible: shown
}
