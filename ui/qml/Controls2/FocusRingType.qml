import QtQuick
import Style 1.0

// The keyboard focus mark of a control: a ring around it while the focus
// came to it from the keyboard (Tab, Backtab, the arrow keys), so that the
// user sees where Space and Return will act. It sits inside the control's
// background; a control inside a clipped list draws it inside its own edge
// (`inset`). On a light filled control the ring is dark and inside the
// control's edge (`onLightFill`), where it stands out from the fill.
Rectangle {
    property bool shown: false
    property bool inset: false
    property bool onLightFill: false
    property real controlRadius: TessaroStyle.defaultRadius

    objectName: "focusRing"
    anchors.fill: parent
    anchors.margins: {
        if (onLightFill)
            return TessaroStyle.focusRingOffset;
        return inset ? 1 : -TessaroStyle.focusRingOffset;
    }
    border.color: onLightFill ? TessaroStyle.focusRingOnLightColor : TessaroStyle.focusRingColor
    border.width: onLightFill ? TessaroStyle.focusRingOnLightWidth : TessaroStyle.focusRingWidth
    color: TessaroStyle.color.transparent
    radius: {
        if (onLightFill)
            return Math.max(0, controlRadius - TessaroStyle.focusRingOffset);
        return inset ? controlRadius : controlRadius + TessaroStyle.focusRingOffset;
    }
    visible: shown
}
