import QtQuick
import QtQuick.Layouts
import Style 1.0
import "../Config"
import "../Controls2"
import "../Controls2/TextTypes"

// Reading a connection from QR codes with the camera. This platform has no
// camera reader: the page says so and offers the other ways to add a
// connection.
PageType {
    id: root

    defaultActiveFocusItem: backToSourcesButton

    ColumnLayout {
        anchors.left: parent.left
        anchors.margins: GC.defaultMargin
        anchors.right: parent.right
        anchors.top: parent.top
        spacing: 16

        HeaderType {
            Layout.fillWidth: true
            backButton.objectName: "qrReaderBackButton"
            backButtonVisible: true
            headerText: qsTr("QR code")

            onBackClicked: PageController.closePage()
        }
        ParagraphTextType {
            objectName: "noCameraText"
            Layout.fillWidth: true
            color: TessaroStyle.color.mutedGray
            text: qsTr("No camera is available on this device. Paste the connection key or open the file with connection settings instead.")
        }
        BasicButtonType {
            id: backToSourcesButton

            objectName: "qrReaderOtherOptionsButton"
            Layout.fillWidth: true
            text: qsTr("Other connection options")

            onClicked: PageController.closePage()
        }
    }
}
