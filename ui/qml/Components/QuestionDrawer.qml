import QtQuick
import QtQuick.Layouts
import Style 1.0
import "../Controls2"
import "../Controls2/TextTypes"

// A question with two answers. Each button closes the drawer first and then
// runs its callback. The first Tab lands on the answer that changes nothing
// ("no"), where there is one. No answer takes a click or key the user gave
// before the question was shown (see DrawerType2).
DrawerType2 {
    id: root

    readonly property Item firstFocusItem: noButton.visible ? noButton : yesButton
    property string headerText
    property string descriptionText
    property string yesButtonText
    property string noButtonText
    property var yesButtonFunction: null
    property var noButtonFunction: null

    expandedHeight: content.implicitHeight + 48

    ColumnLayout {
        id: content

        anchors.left: parent.left
        anchors.margins: 16
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.topMargin: 24
        spacing: 8

        Header2TextType {
            Layout.fillWidth: true
            text: root.headerText
        }
        ParagraphTextType {
            Layout.fillWidth: true
            color: TessaroStyle.color.mutedGray
            text: root.descriptionText
        }
        BasicButtonType {
            id: yesButton

            objectName: "questionDrawerYesButton"
            Layout.fillWidth: true
            Layout.topMargin: 16
            text: root.yesButtonText

            onClicked: {
                let callback = root.yesButtonFunction;
                root.close();
                if (callback)
                    callback();
            }
        }
        SecondaryButtonType {
            id: noButton

            objectName: "questionDrawerNoButton"
            Layout.fillWidth: true
            text: root.noButtonText
            visible: text !== ""

            onClicked: {
                let callback = root.noButtonFunction;
                root.close();
                if (callback)
                    callback();
            }
        }
    }
}
