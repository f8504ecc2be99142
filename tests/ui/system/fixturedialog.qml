// A window with a file dialog of the main page's shape: the properties the
// system controller fills and an open() that only counts; the test plays the
// user and reports the dialog closed through the controller.
import QtQuick

Window {
    width: 200
    height: 200
    visible: true

    QtObject {
        property string acceptLabel
        property var nameFilters: []
        property string defaultSuffix
        property bool isSaveMode
        property url selectedFile
        property int openCount: 0

        function open() {
            openCount += 1
        }

        objectName: "mainFileDialog"
    }
}
