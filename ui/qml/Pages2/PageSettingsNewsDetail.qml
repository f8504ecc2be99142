import QtQuick
import QtQuick.Layouts
import "../Config"
import "../Controls2"
import "../Controls2/TextTypes"

// One news item: its title, date and text; the item about a new version
// offers the update or skipping it.
PageType {
    id: root

    defaultActiveFocusItem: header.backButton

    Flickable {
        anchors.fill: parent
        clip: true
        contentHeight: column.implicitHeight + 2 * GC.defaultMargin

        ColumnLayout {
            id: column

            anchors.left: parent.left
            anchors.margins: GC.defaultMargin
            anchors.right: parent.right
            anchors.top: parent.top
            spacing: 12

            HeaderType {
                id: header

                Layout.fillWidth: true
                backButton.objectName: "newsDetailBackButton"
                backButtonVisible: true

                onBackClicked: PageController.closePage()
            }
            Repeater {
                model: NewsModel

                delegate: ColumnLayout {
                    id: newsItem

                    required property string title
                    required property string content
                    required property var timestamp
                    required property bool isProcessed
                    required property bool isUpdate

                    Layout.fillWidth: true
                    spacing: 12
                    visible: isProcessed

                    Header1TextType {
                        Layout.fillWidth: true
                        text: newsItem.title
                    }
                    CaptionTextType {
                        Layout.fillWidth: true
                        text: new Date(newsItem.timestamp).toLocaleDateString(Qt.locale(), Locale.ShortFormat)
                    }
                    ParagraphTextType {
                        Layout.fillWidth: true
                        text: newsItem.content
                    }
                    BasicButtonType {
                        objectName: "newsUpdateButton"
                        Layout.fillWidth: true
                        Layout.topMargin: 12
                        text: qsTr("Update")
                        visible: newsItem.isUpdate

                        onClicked: {
                            PageController.showBusyIndicator(true);
                            UpdateController.runInstaller();
                            PageController.showBusyIndicator(false);
                        }
                    }
                    SecondaryButtonType {
                        objectName: "newsSkipButton"
                        Layout.fillWidth: true
                        text: qsTr("Skip")
                        visible: newsItem.isUpdate

                        onClicked: {
                            NewsModel.markUpdateAsSkipped();
                            PageController.closePage();
                        }
                    }
                }
            }
        }
    }
}
