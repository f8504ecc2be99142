import QtQuick
import QtQuick.Layouts
import PageEnum 1.0
import "../Config"
import "../Controls2"

// The settings tab: the entries of every settings group.
PageType {
    id: root

    defaultActiveFocusItem: serversButton

    Flickable {
        anchors.fill: parent
        clip: true
        contentHeight: content.implicitHeight + 2 * GC.defaultMargin

        ColumnLayout {
            id: content

            anchors.left: parent.left
            anchors.margins: GC.defaultMargin
            anchors.right: parent.right
            anchors.top: parent.top
            spacing: 4

            HeaderType {
                Layout.bottomMargin: 12
                Layout.fillWidth: true
                headerText: qsTr("Settings")
            }
            LabelWithButtonType {
                id: serversButton

                objectName: "settingsServersButton"
                Layout.fillWidth: true
                leftImageSource: "qrc:/images/controls/server.svg"
                rightImageSource: "qrc:/images/controls/chevron-right.svg"
                text: qsTr("Servers")

                onClicked: PageController.goToPage(PageEnum.PageSettingsServersList, true)
            }
            DividerType {
                Layout.fillWidth: true
            }
            LabelWithButtonType {
                objectName: "settingsConnectionButton"
                Layout.fillWidth: true
                leftImageSource: "qrc:/images/controls/globe.svg"
                rightImageSource: "qrc:/images/controls/chevron-right.svg"
                text: qsTr("Connection")

                onClicked: PageController.goToPage(PageEnum.PageSettingsConnection, true)
            }
            DividerType {
                Layout.fillWidth: true
            }
            LabelWithButtonType {
                objectName: "settingsApplicationButton"
                Layout.fillWidth: true
                leftImageSource: "qrc:/images/controls/settings.svg"
                rightImageSource: "qrc:/images/controls/chevron-right.svg"
                text: qsTr("Application")

                onClicked: PageController.goToPage(PageEnum.PageSettingsApplication, true)
            }
            DividerType {
                Layout.fillWidth: true
                visible: newsButton.visible
            }
            LabelWithButtonType {
                id: newsButton

                objectName: "settingsNewsButton"
                Layout.fillWidth: true
                leftImageSource: "qrc:/images/controls/bell.svg"
                rightImageSource: "qrc:/images/controls/chevron-right.svg"
                text: qsTr("News & Notifications")
                visible: ServersUiController.hasServersFromGatewayApi

                onClicked: {
                    ApiNewsController.fetchNews(true);
                    PageController.goToPage(PageEnum.PageSettingsNewsNotifications, true);
                }
            }
            DividerType {
                Layout.fillWidth: true
            }
            LabelWithButtonType {
                objectName: "settingsBackupButton"
                Layout.fillWidth: true
                leftImageSource: "qrc:/images/controls/refresh-cw.svg"
                rightImageSource: "qrc:/images/controls/chevron-right.svg"
                text: qsTr("Backup")

                onClicked: PageController.goToPage(PageEnum.PageSettingsBackup, true)
            }
            DividerType {
                Layout.fillWidth: true
            }
            LabelWithButtonType {
                objectName: "settingsAboutButton"
                Layout.fillWidth: true
                leftImageSource: "qrc:/images/controls/info.svg"
                rightImageSource: "qrc:/images/controls/chevron-right.svg"
                text: qsTr("About Quenvar")

                onClicked: PageController.goToPage(PageEnum.PageSettingsAbout, true)
            }
            DividerType {
                Layout.fillWidth: true
                visible: devConsoleButton.visible
            }
            LabelWithButtonType {
                id: devConsoleButton

                objectName: "settingsDevConsoleButton"
                Layout.fillWidth: true
                leftImageSource: "qrc:/images/controls/key.svg"
                rightImageSource: "qrc:/images/controls/chevron-right.svg"
                text: qsTr("Dev console")
                visible: SettingsController.isDevModeEnabled

                onClicked: PageController.goToPage(PageEnum.PageDevMenu, true)
            }
            DividerType {
                Layout.fillWidth: true
            }
            LabelWithButtonType {
                objectName: "settingsCloseApplicationButton"
                Layout.fillWidth: true
                leftImageSource: "qrc:/images/controls/close.svg"
                text: qsTr("Close application")

                onClicked: PageController.closeApplication()
            }
        }
    }
}
