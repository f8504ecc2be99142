import QtQuick
import QtQuick.Layouts
import "../Config"
import "../Controls2"

// Holds the place of the tab page until its content is built.
PageType {
    id: root

    HeaderType {
        anchors.left: parent.left
        anchors.margins: GC.defaultMargin
        anchors.right: parent.right
        anchors.top: parent.top
        headerText: qsTr("Settings")
    }
}
