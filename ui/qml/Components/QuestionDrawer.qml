import QtQuick
import QtQuick.Layouts
import Style 1.0
import "../Controls2"
import "../Controls2/TextTypes"

// A question with two answers. Each button closes the drawer first and then
// runs its callback. The first Tab lands on the answer that changes nothing
// ("no"), where there is one. No answer takes a click or key the user gave
// before the question was shown (see DrawerType2), and the answer that acts
// ("yes") never opens under the press that asked: where it would lie there
// once the drawer is open, the answer that changes nothing comes first, so
// that a click repeated at that place can only cancel.
DrawerType2 {
    id: root

    readonly property Item firstFocusItem: noButton.visible ? noButton : yesButton
    property string headerText
    property string descriptionText
    property string yesButtonText
    property string noButtonText
    property var yesButtonFunction: null
    property var noButtonFunction: null

    // Whether the answer that acts would lie at the last press (or within
    // the distance of a click series from it) once the drawer is fully open,
    // nearer to it than the answer that changes nothing. The drawer opens at
    // the bottom of the window: the places are counted from there.
    function yesFirstUnderPress() {
        const press = FocusController.lastPressPoint();
        const windowHeight = content.Window.height;
        if (root.noButtonText === "" || press.y < 0 || windowHeight <= 0)
            return false;
        const fromBottom = windowHeight - press.y;
        const secondBottom = root.height - root.topPadding - content.anchors.topMargin - content.implicitHeight;
        const firstBottom = secondBottom + noButton.implicitHeight + answers.rowSpacing;
        const distance = (bottom, height) => Math.max(bottom - fromBottom, fromBottom - bottom - height, 0);
        const toFirst = distance(firstBottom, yesButton.implicitHeight);
        return toFirst <= 2 * Qt.styleHints.mouseDoubleClickDistance && toFirst < distance(secondBottom, noButton.implicitHeight);
    }

    expandedHeight: content.implicitHeight + 48

    onAboutToShow: d.noFirst = root.yesFirstUnderPress()

    QtObject {
        id: d

        // The answer that changes nothing comes first in this opening.
        property bool noFirst: false
    }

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
        GridLayout {
            id: answers

            Layout.fillWidth: true
            Layout.topMargin: 16
            columns: 1
            rowSpacing: 8

            BasicButtonType {
                id: yesButton

                objectName: "questionDrawerYesButton"
                Layout.column: 0
                Layout.fillWidth: true
                Layout.row: d.noFirst ? 1 : 0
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
                Layout.column: 0
                Layout.fillWidth: true
                Layout.row: d.noFirst ? 0 : 1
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
}
