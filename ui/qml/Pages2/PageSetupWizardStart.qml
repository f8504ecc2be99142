import QtQuick
import QtQuick.Layouts
import PageEnum 1.0
import "../Config"
import "../Controls2"
import "../Controls2/TextTypes"

// The first page while no server is stored. Its button stands in the middle
// of the page, clear of the notifications at the bottom of the window (one
// tells that the last server was removed when this page comes).
PageType {
    id: root

    defaultActiveFocusItem: startButton

    ColumnLayout {
        anchors.left: parent.left
        anchors.margins: GC.defaultMargin
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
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
