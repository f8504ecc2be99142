import QtQuick
import Style 1.0

// An outlined button for the second choice beside a BasicButtonType.
BasicButtonType {
    borderColor: TessaroStyle.color.paleGray
    borderWidth: 1
    defaultColor: TessaroStyle.color.transparent
    hoveredColor: TessaroStyle.color.translucentWhite
    pressedColor: TessaroStyle.color.sheerWhite
    textColor: TessaroStyle.color.paleGray
}
