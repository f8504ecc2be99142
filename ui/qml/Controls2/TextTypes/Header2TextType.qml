import QtQuick
import Style 1.0

// Titles of drawers, dialogs and sections.
Text {
    color: TessaroStyle.color.paleGray
    font.family: TessaroStyle.fontFamily
    font.pixelSize: 24
    font.weight: Font.Bold
    lineHeight: 30
    lineHeightMode: Text.FixedHeight
    textFormat: Text.PlainText
    wrapMode: Text.Wrap
}
