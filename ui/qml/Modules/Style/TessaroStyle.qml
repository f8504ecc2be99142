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
}
