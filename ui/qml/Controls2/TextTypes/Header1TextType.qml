import QtQuick
import Style 1.0

// Page titles.
Text {
    color: TessaroStyle.color.paleGray
    font.family: TessaroStyle.fontFamily
    font.pixelSize: 32
    font.weight: Font.Bold
    // Set, so that a right-to-left layout mirrors it to the right.
    horizontalAlignment: Text.AlignLeft
    lineHeight: 38 + TessaroStyle.lineHeightAppend
    lineHeightMode: Text.FixedHeight
    textFormat: Text.PlainText
    wrapMode: Text.Wrap
}
