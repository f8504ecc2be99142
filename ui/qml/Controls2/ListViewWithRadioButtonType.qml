import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Style 1.0
import "TextTypes"

// A list of choices of which one is chosen: each row shows the model's text
// role (and its description role when given) with a radio mark. A row the
// user picks emits `selected(index)`; the owner decides whether the choice
// is taken and sets `selectedIndex`.
ListView {
    id: root

    // The keyboard focus walks the rows (each row is a control).
    property bool isFocusable: true
    property int selectedIndex: 0
    property string textRole: "name"
    property string descriptionRole: ""

    signal selected(int index)

    // The chosen row is kept in view.
    function showSelected() {
        if (root.selectedIndex >= 0 && root.selectedIndex < root.count)
            root.positionViewAtIndex(root.selectedIndex, ListView.Contain);
    }

    clip: true
    implicitHeight: contentHeight
    interactive: contentHeight > height

    onCountChanged: root.showSelected()
    onSelectedIndexChanged: root.showSelected()

    delegate: RadioDelegate {
        id: row

        required property int index
        required property var model
        property bool isFocusable: true

        objectName: root.objectName + "Item" + index
        // The mark follows selectedIndex only: a click asks the owner and
        // never checks the row by itself.
        checkable: false
        checked: index === root.selectedIndex
        hoverEnabled: true
        implicitHeight: Math.max(TessaroStyle.controlHeight, content.implicitHeight + 16)
        // The mark is at the end of the row: on the right, on the left in a
        // right-to-left layout.
        leftPadding: row.mirrored ? mark.width + 32 : 16
        rightPadding: row.mirrored ? 16 : mark.width + 32
        width: ListView.view.width

        background: Rectangle {
            color: row.pressed ? TessaroStyle.color.sheerWhite : (row.hovered ? TessaroStyle.color.translucentWhite : TessaroStyle.color.transparent)

            FocusRingType {
                controlRadius: 0
                inset: true
                shown: row.visualFocus
            }
        }
        contentItem: ColumnLayout {
            id: content

            spacing: 2

            ListItemTitleType {
                Layout.fillWidth: true
                text: row.model[root.textRole] !== undefined ? String(row.model[root.textRole]) : ""
            }
            CaptionTextType {
                Layout.fillWidth: true
                text: root.descriptionRole !== "" && row.model[root.descriptionRole] !== undefined ? String(row.model[root.descriptionRole]) : ""
                visible: text !== ""
            }
        }
        indicator: Rectangle {
            id: mark

            border.color: row.checked || row.activeFocus ? TessaroStyle.color.goldenApricot : TessaroStyle.color.charcoalGray
            border.width: 2
            color: TessaroStyle.color.transparent
            implicitHeight: 24
            implicitWidth: 24
            radius: width / 2
            x: row.mirrored ? 16 : row.width - width - 16
            y: (row.height - height) / 2

            Rectangle {
                anchors.centerIn: parent
                color: TessaroStyle.color.goldenApricot
                height: 12
                radius: width / 2
                visible: row.checked
                width: 12
            }
        }

        Keys.onEnterPressed: clicked()
        Keys.onReturnPressed: clicked()
        onClicked: root.selected(index)
    }
}
