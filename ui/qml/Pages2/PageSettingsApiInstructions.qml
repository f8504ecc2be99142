import QtQuick
import QtQuick.Layouts
import "../Config"
import "../Controls2"

// Where to read how to connect on each platform, in the interface's
// language.
PageType {
    id: root

    defaultActiveFocusItem: header.backButton

    Flickable {
        anchors.fill: parent
        clip: true
        contentHeight: content.implicitHeight + 2 * GC.defaultMargin

        ColumnLayout {
            id: content

            anchors.left: parent.left
            anchors.margins: GC.defaultMargin
            anchors.right: parent.right
            anchors.top: parent.top
            spacing: 0

            HeaderType {
                id: header

                Layout.bottomMargin: 16
                Layout.fillWidth: true
                backButton.objectName: "apiInstructionsBackButton"
                backButtonVisible: true
                headerText: qsTr("How to connect on another device")

                onBackClicked: PageController.closePage()
            }
            Repeater {
                model: [{
                        "name": "windows",
                        "text": qsTr("Windows"),
                        "path": "instructions/windows"
                    }, {
                        "name": "macos",
                        "text": qsTr("macOS"),
                        "path": "instructions/macos"
                    }, {
                        "name": "linux",
                        "text": qsTr("Linux"),
                        "path": "instructions/linux"
                    }, {
                        "name": "android",
                        "text": qsTr("Android"),
                        "path": "instructions/android"
                    }, {
                        "name": "ios",
                        "text": qsTr("iOS"),
                        "path": "instructions/ios"
                    }, {
                        "name": "routers",
                        "text": qsTr("Routers"),
                        "path": "instructions/routers"
                    }]

                delegate: LabelWithButtonType {
                    required property var modelData

                    objectName: "instructions_" + modelData.name
                    Layout.fillWidth: true
                    rightImageSource: "qrc:/images/controls/chevron-right.svg"
                    text: modelData.text

                    onClicked: SystemController.openExternalUrl(LanguageUiController.getCurrentDocsUrl(modelData.path))
                }
            }
        }
    }
}
