import QtQuick
import Style 1.0

// Page titles.
Text {
    color: TessaroStyle.color.paleGray
    font.family: TessaroStyle.fontFamily
    font.pixelSize: 32
    font.weight: Font.Bold
    lineHeight: 38
    lineHeightMode: Text.FixedHeight
    textFormat: Text.PlainText
    wrapMode: Text.Wrap
}
