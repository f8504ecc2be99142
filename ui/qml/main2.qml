import QtQuick
import QtQuick.Controls

ApplicationWindow {
    id: root
    width: 380
    height: 640
    visible: true
    title: "Quenvar"

    Label {
        anchors.centerIn: parent
        text: "Quenvar"
    }
}
