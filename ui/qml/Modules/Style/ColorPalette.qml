import QtQuick

// The colours of the interface, reached as TessaroStyle.color.
QtObject {
    readonly property color transparent: "transparent"
    readonly property color midnightBlack: "#0E0E11"
    readonly property color onyxBlack: "#1C1D21"
    readonly property color slateGray: "#2C2D30"
    readonly property color charcoalGray: "#494B50"
    readonly property color mutedGray: "#878B91"
    readonly property color stoneGray: "#A8ACB2"
    readonly property color paleGray: "#D7D8DB"
    readonly property color pearlGray: "#ECEEF2"
    readonly property color white: "#FFFFFF"
    readonly property color goldenApricot: "#FBB26A"
    readonly property color burntOrange: "#A85809"
    readonly property color mutedBrown: "#84603D"
    readonly property color richBrown: "#633303"
    readonly property color deepBrown: "#402102"
    readonly property color vibrantRed: "#EB5757"
    readonly property color softGreen: "#6FCF97"
    readonly property color translucentWhite: "#1AFFFFFF"
    readonly property color translucentMidnightBlack: "#CC0E0E11"
    readonly property color sheerWhite: "#0DFFFFFF"
}
