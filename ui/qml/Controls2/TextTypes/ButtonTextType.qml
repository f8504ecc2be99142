import QtQuick
import Style 1.0

// Text inside buttons.
Text {
    color: TessaroStyle.color.paleGray
    font.family: TessaroStyle.fontFamily
    font.pixelSize: 16
    font.weight: Font.DemiBold
    lineHeight: 24
    lineHeightMode: Text.FixedHeight
    textFormat: Text.PlainText
    wrapMode: Text.Wrap
}
