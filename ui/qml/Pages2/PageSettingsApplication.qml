import QtQuick
import QtQuick.Layouts
import PageEnum 1.0
import Style 1.0
import "../Config"
import "../Controls2"
import "../Components"

// Application settings: screenshots, notifications, start with the system,
// connection on start, the language, logging and the reset of every setting.
PageType {
    id: root

    function resetSettings() {
        if (ServersUiController.isDefaultServerCurrentlyProcessed() && ConnectionController.isConnected) {
            PageController.showNotificationMessage(qsTr("Cannot reset settings during active connection"));
            return;
        }
        resetDrawer.open();
    }

    defaultActiveFocusItem: header.backButton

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
                id: header

                Layout.bottomMargin: 12
                Layout.fillWidth: true
                backButton.objectName: "applicationBackButton"
                backButtonVisible: true
                headerText: qsTr("Application")

                onBackClicked: PageController.closePage()
            }
            SwitcherType {
                objectName: "screenshotsSwitch"
                Layout.fillWidth: true
                checked: SettingsController.screenshotsEnabled
                descriptionText: qsTr("The application window may be captured in screenshots and screen recordings")
                text: qsTr("Allow application screenshots")

                onToggled: SettingsController.toggleScreenshotsEnabled(checked)
            }
            DividerType {
                Layout.fillWidth: true
            }
            SwitcherType {
                objectName: "newsNotificationsSwitch"
                Layout.fillWidth: true
                checked: SettingsController.newsNotificationsEnabled
                descriptionText: qsTr("Mark the settings tab when there is unread news")
                text: qsTr("Enable notifications")

                onToggled: SettingsController.toggleNewsNotificationsEnabled(checked)
            }
            DividerType {
                Layout.fillWidth: true
            }
            SwitcherType {
                objectName: "autoStartSwitch"
                Layout.fillWidth: true
                checked: SettingsController.autoStartEnabled
                descriptionText: qsTr("Launch the application every time the device starts")
                text: qsTr("Auto start")

                onToggled: SettingsController.toggleAutoStart(checked)
            }
            DividerType {
                Layout.fillWidth: true
            }
            SwitcherType {
                objectName: "autoConnectSwitch"
                Layout.fillWidth: true
                checked: SettingsController.autoConnectEnabled
                descriptionText: qsTr("Connect to VPN on application start")
                text: qsTr("Auto connect")

                onToggled: SettingsController.toggleAutoConnect(checked)
            }
            DividerType {
                Layout.fillWidth: true
            }
            SwitcherType {
                objectName: "startMinimizedSwitch"
                Layout.fillWidth: true
                checked: SettingsController.startMinimized
                descriptionText: qsTr("Launch the application minimized")
                enabled: SettingsController.autoStartEnabled
                text: qsTr("Start minimized")

                onToggled: SettingsController.toggleStartMinimized(checked)
            }
            DividerType {
                Layout.fillWidth: true
            }
            LabelWithButtonType {
                objectName: "languageButton"
                Layout.fillWidth: true
                descriptionText: LanguageUiController.currentLanguageName
                rightImageSource: "qrc:/images/controls/chevron-right.svg"
                text: qsTr("Language")

                onClicked: languageDrawer.open()
            }
            DividerType {
                Layout.fillWidth: true
            }
            LabelWithButtonType {
                objectName: "loggingButton"
                Layout.fillWidth: true
                descriptionText: SettingsController.isLoggingEnabled ? qsTr("Enabled") : qsTr("Disabled")
                rightImageSource: "qrc:/images/controls/chevron-right.svg"
                text: qsTr("Logging")

                onClicked: PageController.goToPage(PageEnum.PageSettingsLogging, true)
            }
            DividerType {
                Layout.fillWidth: true
            }
            LabelWithButtonType {
                objectName: "resetSettingsButton"
                Layout.fillWidth: true
                text: qsTr("Reset settings and remove all data from the application")
                textColor: TessaroStyle.color.vibrantRed

                onClicked: root.resetSettings()
            }
        }
    }
    QuestionDrawer {
        id: resetDrawer

        descriptionText: qsTr("All settings will be reset to default. All installed services will still remain on the server.")
        headerText: qsTr("Reset settings and remove all data from the application?")
        noButtonText: qsTr("Cancel")
        objectName: "resetSettingsDrawer"
        yesButtonFunction: function () {
            PageController.showBusyIndicator(true);
            SettingsController.clearSettings();
            PageController.showBusyIndicator(false);
            PageController.goToPageHome();
        }
        yesButtonText: qsTr("Continue")
    }
    DrawerType2 {
        id: languageDrawer

        objectName: "languageDrawer"

        ListView {
            id: languageList

            anchors.fill: parent
            anchors.margins: 16
            clip: true
            model: LanguageModel

            delegate: LabelWithButtonType {
                required property int index
                required property string languageName
                required property int languageIndex

                objectName: "languageItem" + index
                rightImageSource: languageIndex === LanguageUiController.currentLanguageIndex ? "qrc:/images/controls/check.svg" : ""
                text: languageName
                width: ListView.view.width

                onClicked: {
                    languageDrawer.close();
                    LanguageUiController.changeLanguage(languageIndex);
                }
            }
            header: HeaderType {
                headerText: qsTr("Language")
                width: ListView.view.width
            }
        }
    }
}
