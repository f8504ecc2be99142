import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Style 1.0
import "../Controls2"
import "../Controls2/TextTypes"

// What the new version brings, with "Update" and "Skip".
DrawerType2 {
    id: root

    property string headerText
    property string changelogText

    signal updateRequested

    ColumnLayout {
        anchors.fill: parent
        anchors.margins: 16
        anchors.topMargin: 24
        spacing: 12

        Header2TextType {
            objectName: "changelogHeaderText"
            Layout.fillWidth: true
            text: root.headerText
        }
        ScrollView {
            Layout.fillHeight: true
            Layout.fillWidth: true
            clip: true

            ParagraphTextType {
                objectName: "changelogText"
                text: root.changelogText
                textFormat: Text.PlainText
                width: root.width - 32
            }
        }
        BasicButtonType {
            objectName: "changelogUpdateButton"
            Layout.fillWidth: true
            text: qsTr("Update")

            onClicked: root.updateRequested()
        }
        SecondaryButtonType {
            objectName: "changelogSkipButton"
            Layout.fillWidth: true
            text: qsTr("Skip")

            onClicked: root.close()
        }
    }
}
