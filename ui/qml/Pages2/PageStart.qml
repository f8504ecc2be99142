import QtQuick
import QtQuick.Layouts
import PageEnum 1.0
import Style 1.0
import "../Config"
import "../Controls2"

// The page frame: the page stack above the tab bar. Tabs replace the whole
// stack; every other navigation pushes or pops.
PageType {
    id: root

    property bool isControlsDisabled: false
    property bool isTabBarDisabled: false
    // The room the tab bar takes at the bottom (none while it is hidden):
    // notifications show above it, never over a tab.
    readonly property real tabBarHeight: tabBar.height

    function pagePath(page) {
        return PageController.getPagePath(page);
    }

    function isCurrentPage(page) {
        return tabBarStackView.currentPagePath() === root.pagePath(page);
    }

    function goToTab(index, page) {
        tabBar.setCurrentIndex(index);
        tabBarStackView.replaceAll(root.pagePath(page));
    }

    function goToHomeTab() {
        ServersUiController.processedServerId = ServersUiController.getDefaultServerId();
        root.goToTab(0, PageEnum.PageHome);
    }

    function showStartOrHome() {
        if (PageController.isStartPageVisible()) {
            tabBar.visible = false;
            tabBarStackView.replaceAll(root.pagePath(PageEnum.PageSetupWizardStart));
        } else {
            tabBar.visible = true;
            root.goToHomeTab();
        }
    }

    function closePageIfCurrent(page) {
        if (root.isCurrentPage(page))
            PageController.closePage();
    }

    function onServerRemoved(message) {
        if (ServersUiController.getServersCount() === 0) {
            PageController.goToPageHome();
        } else {
            PageController.goToStartPage();
            PageController.goToPage(PageEnum.PageSettingsServersList, true);
        }
        PageController.showNotificationMessage(message);
    }

    function goHomeAndNotify(message) {
        PageController.goToPageHome();
        PageController.showNotificationMessage(message);
    }

    function showInstallError(error) {
        PageController.showBusyIndicator(false);
        PageController.showErrorMessage(error);
        if (root.isCurrentPage(PageEnum.PageSetupWizardInstalling) || root.isCurrentPage(PageEnum.PageDeinstalling))
            PageController.closePage();
    }

    function updateShareVisibility() {
        shareTabButton.visible = SettingsController.isOnTv() ? false : ServersUiController.hasServerWithWriteAccess();
    }

    Component.onCompleted: root.updateShareVisibility()

    Connections {
        function onGoToPageHome() {
            root.showStartOrHome();
        }

        function onGoToPageSettings() {
            root.goToTab(2, PageEnum.PageSettings);
        }

        function onGoToPageViewConfig() {
            tabBarStackView.gotoPage(root.pagePath(PageEnum.PageSetupWizardViewConfig), true);
        }

        function onGoToShareConnectionPage(headerText, configContentHeaderText, configCaption, configExtension, configFileName) {
            tabBarStackView.gotoPage(root.pagePath(PageEnum.PageShareConnection), true, {
                    "headerText": headerText,
                    "configContentHeaderText": configContentHeaderText,
                    "configCaption": configCaption,
                    "configExtension": configExtension,
                    "configFileName": configFileName
                });
        }

        function onGoToPage(page, slide) {
            tabBarStackView.gotoPage(root.pagePath(page), slide);
        }

        function onClosePage() {
            tabBarStackView.closePage();
        }

        function onGoToStartPage() {
            tabBarStackView.gotoStartPage();
        }

        function onEscapePressed() {
            if (root.isControlsDisabled || root.isTabBarDisabled)
                return;
            if (root.isCurrentPage(PageEnum.PageShare) || root.isCurrentPage(PageEnum.PageSettings) || root.isCurrentPage(PageEnum.PageSetupWizardConfigSource))
                PageController.goToPageHome();
            else
                PageController.closePage();
        }

        function onDisableControls(disabled) {
            root.isControlsDisabled = disabled;
        }

        function onDisableTabBar(disabled) {
            root.isTabBarDisabled = disabled;
        }

        target: PageController
    }
    Connections {
        function onNoInstalledContainers() {
            PageController.setTriggeredByConnectButton(true);
            ServersUiController.processedServerId = ServersUiController.getDefaultServerId();
            PageController.goToPage(PageEnum.PageSetupWizardEasy, true);
        }

        target: ConnectionController
    }
    Connections {
        function onInstallationErrorOccurred(error) {
            root.showInstallError(error);
        }

        // The message is the server's own output: shown as text, not markup.
        function onWrongInstallationUser(message) {
            root.showInstallError(GC.escapeHtml(message));
        }

        // A long operation refused because another one runs on the same
        // server: the page that waits for it leaves, and the refusal (which
        // names the server) is shown as text.
        function onOperationRefused(message) {
            root.showInstallError(GC.escapeHtml(message));
        }

        function onUpdateContainerFinished(message, closePage) {
            PageController.showNotificationMessage(message);
            if (closePage)
                PageController.closePage();
        }

        function onCachedProfileCleared(message) {
            PageController.showNotificationMessage(message);
        }

        // The message names a folder of the user's: shown as text.
        function onSftpDriveDisconnected(message) {
            PageController.showErrorMessage(GC.escapeHtml(message));
        }

        function onRemoveServerFinished(message) {
            root.onServerRemoved(message);
        }

        function onRemoveAllContainersFinished(message) {
            root.closePageIfCurrent(PageEnum.PageDeinstalling);
            PageController.showNotificationMessage(message);
        }

        function onRemoveContainerFinished(message) {
            root.closePageIfCurrent(PageEnum.PageDeinstalling);
            PageController.closePage();
            PageController.showNotificationMessage(message);
        }

        target: InstallController
    }
    Connections {
        function onImportErrorOccurred(error) {
            PageController.showErrorMessageWithDetail(error, ImportController.errorDetailText);
        }

        function onRestoreAppConfig(data) {
            PageController.showBusyIndicator(true);
            SettingsController.restoreAppConfigFromData(data);
            PageController.showBusyIndicator(false);
        }

        target: ImportController
    }
    Connections {
        function onLoggingDisableByWatcher() {
            PageController.showNotificationMessage(qsTr("Logging was disabled after 14 days, log files were deleted"));
        }

        function onRestoreBackupFinished() {
            PageController.showNotificationMessage(qsTr("Settings restored from backup file"));
            PageController.goToPageHome();
        }

        function onLoggingStateChanged() {
            if (SettingsController.isLoggingEnabled)
                PageController.showNotificationMessage(qsTr("Logging is enabled. Note that logs will be automatically disabled after 14 days, and all log files will be deleted."));
        }

        target: SettingsController
    }
    Connections {
        function onErrorOccurred(error) {
            PageController.showErrorMessage(error);
        }

        function onApiConfigRemoved(message) {
            PageController.showNotificationMessage(message);
        }

        function onApiServerRemoved(message) {
            root.onServerRemoved(message);
        }

        function onInstallServerFromApiFinished(message) {
            root.goHomeAndNotify(message);
        }

        function onChangeApiCountryFinished(message) {
            root.goHomeAndNotify(message);
        }

        function onReloadServerFromApiFinished(message) {
            root.goHomeAndNotify(message);
        }

        target: SubscriptionUiController
    }
    Connections {
        function onModelReset() {
            root.updateShareVisibility();
        }

        target: ServersModel
    }
    StackViewType {
        id: tabBarStackView

        objectName: "tabBarStackView"
        anchors.bottom: tabBar.top
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        enabled: !root.isControlsDisabled

        Component.onCompleted: root.showStartOrHome()
        Keys.forwardTo: [keyHandler]
    }
    FrameKeyHandler {
        id: keyHandler
    }
    // The tab bar: four image buttons in a row; a hidden button takes no
    // room. Keys its buttons leave are mapped as on the page stack.
    Rectangle {
        id: tabBar

        property int currentIndex: 0

        function setCurrentIndex(index) {
            tabBar.currentIndex = index;
        }

        objectName: "tabBar"
        anchors.bottom: parent.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        border.color: TessaroStyle.color.slateGray
        border.width: 1
        color: TessaroStyle.color.onyxBlack
        enabled: !root.isControlsDisabled && !root.isTabBarDisabled
        height: visible ? tabButtons.implicitHeight + 8 + 8 + PageController.safeAreaBottomMargin : 0

        Keys.forwardTo: [keyHandler]

        RowLayout {
            id: tabButtons

            anchors.bottomMargin: 8 + PageController.safeAreaBottomMargin
            anchors.fill: parent
            anchors.leftMargin: 96
            anchors.rightMargin: 96
            anchors.topMargin: 8
            spacing: 0

            TabImageButtonType {
                id: homeTabButton

                objectName: "homeTabButton"
                image: "qrc:/images/controls/home.svg"
                isSelected: tabBar.currentIndex === 0
                Accessible.name: qsTr("Home")

                onClicked: root.goToHomeTab()
            }
            TabImageButtonType {
                id: shareTabButton

                objectName: "shareTabButton"
                image: "qrc:/images/controls/share-2.svg"
                isSelected: tabBar.currentIndex === 1
                Accessible.name: qsTr("Share")

                onClicked: root.goToTab(1, PageEnum.PageShare)
            }
            TabImageButtonType {
                id: settingsTabButton

                objectName: "settingsTabButton"
                image: ServersUiController.hasServersFromGatewayApi && NewsModel.hasUnread && SettingsController.newsNotificationsEnabled ? "qrc:/images/controls/settings-news.svg" : "qrc:/images/controls/settings.svg"
                isSelected: tabBar.currentIndex === 2
                Accessible.name: qsTr("Settings")

                onClicked: root.goToTab(2, PageEnum.PageSettings)
            }
            TabImageButtonType {
                id: plusTabButton

                objectName: "plusTabButton"
                image: "qrc:/images/controls/plus.svg"
                isSelected: tabBar.currentIndex === 3
                Accessible.name: qsTr("Add connection")

                onClicked: root.goToTab(3, PageEnum.PageSetupWizardConfigSource)
            }
        }
    }
}
