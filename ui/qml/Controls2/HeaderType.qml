import QtQuick
import QtQuick.Layouts
import Style 1.0
import "TextTypes"

// A page or drawer header: an optional back button, the title and a
// description under it.
ColumnLayout {
    id: root

    property string headerText
    property string descriptionText
    property bool backButtonVisible: false
    property alias backButton: backButton

    signal backClicked

    spacing: 8

    ImageButtonType {
        id: backButton

        objectName: "backButton"
        Layout.leftMargin: -8
        image: "qrc:/images/controls/arrow-left.svg"
        visible: root.backButtonVisible
        Accessible.name: qsTr("Back")

        onClicked: root.backClicked()
    }
    Header1TextType {
        Layout.fillWidth: true
        text: root.headerText
        visible: text !== ""
    }
    ParagraphTextType {
        Layout.fillWidth: true
        color: TessaroStyle.color.mutedGray
        text: root.descriptionText
        visible: text !== ""
    }
}
