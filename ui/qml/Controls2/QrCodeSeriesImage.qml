import QtQuick

// A QR code, or a series of them shown one after another (a second each)
// for a reader that collects them.
Image {
    id: root

    // The codes as image sources (data URLs).
    property var codes: []
    property int shownIndex: 0
    readonly property int count: root.codes ? root.codes.length : 0

    fillMode: Image.PreserveAspectFit
    source: root.count > 0 ? root.codes[root.shownIndex % root.count] : ""
    visible: root.count > 0

    onCodesChanged: root.shownIndex = 0

    Timer {
        interval: 1000
        repeat: true
        running: root.count > 1 && root.visible

        onTriggered: root.shownIndex = (root.shownIndex + 1) % root.count
    }
}
