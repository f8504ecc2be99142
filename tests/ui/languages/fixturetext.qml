// One visible translatable text.
import QtQuick

Window {
    width: 200
    height: 100
    visible: true

    Text {
        objectName: "settingsText"
        text: qsTr("Settings")
    }
}
