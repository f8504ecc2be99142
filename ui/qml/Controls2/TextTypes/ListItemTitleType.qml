import QtQuick
import Style 1.0

// Titles of list items.
Text {
    color: TessaroStyle.color.pearlGray
    font.family: TessaroStyle.fontFamily
    font.pixelSize: 18
    font.weight: Font.Medium
    // Set, so that a right-to-left layout mirrors it to the right.
    horizontalAlignment: Text.AlignLeft
    lineHeight: 22 + TessaroStyle.lineHeightAppend
    lineHeightMode: Text.FixedHeight
    textFormat: Text.PlainText
    wrapMode: Text.Wrap
}
