import QtQuick
import Style 1.0

// Body text.
Text {
    color: TessaroStyle.color.paleGray
    font.family: TessaroStyle.fontFamily
    font.pixelSize: 16
    font.weight: Font.Normal
    // Set, so that a right-to-left layout mirrors it to the right.
    horizontalAlignment: Text.AlignLeft
    lineHeight: 24 + TessaroStyle.lineHeightAppend
    lineHeightMode: Text.FixedHeight
    textFormat: Text.PlainText
    wrapMode: Text.Wrap
}
