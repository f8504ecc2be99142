import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Style 1.0
import "TextTypes"

// A choice from a list: a field showing the header and the current text;
// clicking it opens a drawer with the list, where the current entry is
// ticked. Choosing an entry closes the drawer and reports it through
// activated; the owner stores the choice and sets currentIndex. The model
// is a list of texts.
Item {
    id: root

    property string headerText
    property string drawerHeaderText: headerText
    property string descriptionText
    property string text: d.textAt(currentIndex)
    property string placeholderText
    property var model: []
    property int currentIndex: -1
    property alias drawer: listDrawer

    signal activated(int index, string text)

    function open() {
        if (root.enabled)
            listDrawer.open();
    }

    function close() {
        listDrawer.close();
    }

    implicitHeight: field.implicitHeight
    implicitWidth: field.implicitWidth

    QtObject {
        id: d

        function textAt(index) {
            if (index < 0 || !root.model || index >= root.model.length)
                return "";
            return String(root.model[index]);
        }
    }
    ItemDelegate {
        id: field

        // Takes part in Tab and arrow-key focus moves.
        property bool isFocusable: true

        objectName: root.objectName !== "" ? root.objectName + "Field" : "dropDownField"
        anchors.fill: parent
        enabled: root.enabled
        hoverEnabled: true
        implicitHeight: Math.max(TessaroStyle.controlHeight + 8, row.implicitHeight + 12)
        leftPadding: field.mirrored ? 8 : 16
        rightPadding: field.mirrored ? 16 : 8
        Accessible.description: root.text
        Accessible.name: root.headerText

        background: Rectangle {
            border.color: field.activeFocus ? TessaroStyle.color.paleGray : TessaroStyle.color.slateGray
            border.width: 1
            color: field.hovered ? TessaroStyle.color.translucentWhite : TessaroStyle.color.onyxBlack
            opacity: root.enabled ? 1 : 0.6
            radius: TessaroStyle.defaultRadius

            FocusRingType {
                shown: field.visualFocus
            }
        }
        contentItem: RowLayout {
            id: row

            spacing: 8

            ColumnLayout {
                Layout.fillWidth: true
                spacing: 0

                LabelTextType {
                    Layout.fillWidth: true
                    text: root.headerText
                    visible: text !== ""
                }
                ListItemTitleType {
                    Layout.fillWidth: true
                    color: root.text !== "" ? TessaroStyle.color.paleGray : TessaroStyle.color.charcoalGray
                    elide: Text.ElideRight
                    text: root.text !== "" ? root.text : root.placeholderText
                }
                CaptionTextType {
                    Layout.fillWidth: true
                    text: root.descriptionText
                    visible: text !== ""
                }
            }
            IconImage {
                color: TessaroStyle.color.mutedGray
                source: "qrc:/images/controls/chevron-down.svg"
                sourceSize.height: 24
                sourceSize.width: 24
                visible: root.enabled
            }
        }

        Keys.onEnterPressed: root.open()
        Keys.onReturnPressed: root.open()
        onClicked: root.open()
    }
    DrawerType2 {
        id: listDrawer

        objectName: root.objectName !== "" ? root.objectName + "Drawer" : "dropDownDrawer"
        expandedHeight: parent ? Math.min(parent.height * 0.9, list.contentHeight + header.implicitHeight + 3 * 20) : 0
        parent: Overlay.overlay

        ColumnLayout {
            anchors.fill: parent
            anchors.margins: 20
            spacing: 8

            Header2TextType {
                id: header

                Layout.fillWidth: true
                text: root.drawerHeaderText
                visible: text !== ""
            }
            ListView {
                id: list

                // The keyboard focus walks the entries (each is a control).
                property bool isFocusable: true

                objectName: root.objectName !== "" ? root.objectName + "List" : "dropDownList"
                Layout.fillHeight: true
                Layout.fillWidth: true
                boundsBehavior: Flickable.StopAtBounds
                clip: true
                currentIndex: root.currentIndex
                model: root.model

                delegate: ItemDelegate {
                    id: entry

                    required property int index
                    required property var modelData

                    readonly property string entryText: String(entry.modelData)
                    property bool isFocusable: true

                    objectName: list.objectName + "Item" + index
                    hoverEnabled: true
                    implicitHeight: TessaroStyle.controlHeight
                    leftPadding: 8
                    rightPadding: 8
                    width: ListView.view.width
                    Accessible.name: entryText

                    background: Rectangle {
                        color: entry.pressed ? TessaroStyle.color.sheerWhite : (entry.hovered ? TessaroStyle.color.translucentWhite : TessaroStyle.color.transparent)
                        radius: TessaroStyle.defaultRadius

                        FocusRingType {
                            inset: true
                            shown: entry.visualFocus
                        }
                    }
                    contentItem: RowLayout {
                        spacing: 8

                        ListItemTitleType {
                            Layout.fillWidth: true
                            elide: Text.ElideRight
                            text: entry.entryText
                        }
                        IconImage {
                            color: TessaroStyle.color.goldenApricot
                            opacity: entry.index === root.currentIndex ? 1 : 0
                            source: "qrc:/images/controls/check.svg"
                            sourceSize.height: 24
                            sourceSize.width: 24
                        }
                    }

                    Keys.onEnterPressed: clicked()
                    Keys.onReturnPressed: clicked()
                    onClicked: {
                        listDrawer.close();
                        root.activated(entry.index, entry.entryText);
                    }
                }
            }
        }
    }
}
