import QtQuick
import Style 1.0

// A thin line between list items.
Rectangle {
    color: TessaroStyle.color.slateGray
    implicitHeight: 1
}
