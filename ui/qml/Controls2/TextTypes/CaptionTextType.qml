import QtQuick
import Style 1.0

// Small explanatory text under fields and items.
Text {
    color: TessaroStyle.color.mutedGray
    font.family: TessaroStyle.fontFamily
    font.pixelSize: 13
    font.weight: Font.Normal
    // Set, so that a right-to-left layout mirrors it to the right.
    horizontalAlignment: Text.AlignLeft
    lineHeight: 16 + TessaroStyle.lineHeightAppend
    lineHeightMode: Text.FixedHeight
    textFormat: Text.PlainText
    wrapMode: Text.Wrap
}
