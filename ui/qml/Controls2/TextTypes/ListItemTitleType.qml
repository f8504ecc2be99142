import QtQuick
import Style 1.0

// Titles of list items.
Text {
    color: TessaroStyle.color.pearlGray
    font.family: TessaroStyle.fontFamily
    font.pixelSize: 18
    font.weight: Font.Medium
    lineHeight: 22
    lineHeightMode: Text.FixedHeight
    textFormat: Text.PlainText
    wrapMode: Text.Wrap
}
