import QtQuick
import PageEnum 1.0
import Style 1.0
import "../Config"
import "../Controls2"
import "../Controls2/TextTypes"

// The news of the gateway services, newest first; opening an item marks it
// read.
PageType {
    id: root

    defaultActiveFocusItem: newsList

    ListView {
        id: newsList

        anchors.fill: parent
        anchors.margins: GC.defaultMargin
        clip: true
        model: NewsModel
        objectName: "newsList"

        delegate: LabelWithButtonType {
            required property int index
            required property string title
            required property var timestamp
            required property bool read

            descriptionText: new Date(timestamp).toLocaleDateString(Qt.locale(), Locale.ShortFormat)
            objectName: "newsItem" + index
            rightImageSource: "qrc:/images/controls/chevron-right.svg"
            text: title
            textColor: read ? TessaroStyle.color.mutedGray : TessaroStyle.color.paleGray
            width: ListView.view.width

            onClicked: {
                NewsModel.markAsRead(index);
                NewsModel.processedIndex = index;
                PageController.goToPage(PageEnum.PageSettingsNewsDetail, true);
            }
        }
        footer: ParagraphTextType {
            color: TessaroStyle.color.mutedGray
            text: qsTr("No news yet")
            visible: newsList.count === 0
            width: ListView.view.width
        }
        header: HeaderType {
            backButton.objectName: "newsBackButton"
            backButtonVisible: true
            headerText: qsTr("News & Notifications")
            width: ListView.view.width

            onBackClicked: PageController.closePage()
        }
    }
}
