import QtQuick
import QtQuick.Layouts
import PageEnum 1.0
import "../Config"
import "../Controls2"
import "../Controls2/TextTypes"

// The first page while no server is stored.
PageType {
    id: root

    defaultActiveFocusItem: startButton

    ColumnLayout {
        anchors.bottom: parent.bottom
        anchors.left: parent.left
        anchors.margins: GC.defaultMargin
        anchors.right: parent.right
        spacing: 16

        Header1TextType {
            objectName: "startHeaderText"
            Layout.fillWidth: true
            text: qsTr("Let's get started")
        }
        BasicButtonType {
            id: startButton

            objectName: "startButton"
            Layout.fillWidth: true
            text: qsTr("Continue")

            onClicked: PageController.goToPage(PageEnum.PageSetupWizardConfigSource, true)
        }
    }
}
