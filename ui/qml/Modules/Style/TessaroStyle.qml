pragma Singleton
import QtQuick

// The colour palette and the shared sizes of the interface. Pages and
// controls take every colour from here.
QtObject {
    readonly property ColorPalette color: ColorPalette {
    }

    readonly property int defaultRadius: 8
    readonly property int controlHeight: 56
    readonly property int smallControlHeight: 40
    readonly property int drawerRadius: 16
    readonly property string fontFamily: "Inter"
    // Added to the height of every line of text: the Burmese script stacks
    // its marks higher and lower than the others.
    readonly property int lineHeightAppend: LanguageUiController.lineHeightAppend
    // The mark of the control that has the keyboard focus: a ring this wide,
    // this far outside the control's edge.
    readonly property color focusRingColor: color.white
    readonly property int focusRingWidth: 2
    readonly property int focusRingOffset: 3
    // On a light filled control (the "Connect" button) a light ring would
    // melt into the control: the ring is dark and lies inside its edge.
    readonly property color focusRingOnLightColor: color.midnightBlack
    readonly property int focusRingOnLightWidth: 3

    // Whether an icon shows a direction (an arrow or a chevron pointing left
    // or right): a right-to-left layout draws those mirrored, and no others.
    function isDirectionalImage(source) {
        return /\/(arrow|chevron)-(left|right)\.svg$/.test(String(source));
    }
}
