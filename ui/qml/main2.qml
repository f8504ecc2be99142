import QtQuick
import QtQuick.Controls
import PageEnum 1.0
import Style 1.0
import "Config"
import "Controls2"
import "Components"
import "Pages2"

// The one application window: the page frame and every window-wide popup,
// drawer and dialog through which the controllers speak to the user.
ApplicationWindow {
    id: root

    // Fills the question drawer and opens it. Each button closes the drawer
    // and then runs its callback.
    function showQuestionDrawer(headerText, descriptionText, yesButtonText, noButtonText, yesButtonFunction, noButtonFunction) {
        questionDrawer.headerText = headerText;
        questionDrawer.descriptionText = descriptionText;
        questionDrawer.yesButtonText = yesButtonText;
        questionDrawer.noButtonText = noButtonText;
        questionDrawer.yesButtonFunction = yesButtonFunction;
        questionDrawer.noButtonFunction = noButtonFunction;
        questionDrawer.open();
    }

    // Links go through the system controller's one opener (web and mail
    // links only), which reports a link it could not open.
    function openWebLink(url) {
        SystemController.openExternalUrl(String(url));
    }

    objectName: "mainWindow"
    color: TessaroStyle.color.midnightBlack
    height: GC.screenHeight
    maximumHeight: 800
    maximumWidth: 600
    minimumHeight: GC.isDesktop() ? 640 : 0
    minimumWidth: GC.isDesktop() ? 360 : 0
    title: "Quenvar"
    visible: GC.isMobile()
    width: GC.screenWidth

    // Right-to-left languages (their translations say so) mirror the layout.
    LayoutMirroring.childrenInherit: true
    LayoutMirroring.enabled: Application.layoutDirection === Qt.RightToLeft

    onClosing: close => {
        close.accepted = false;
        PageController.closeWindow();
    }

    Connections {
        function onRaiseMainWindow() {
            root.show();
            root.raise();
            root.requestActivate();
        }

        function onHideMainWindow() {
            root.hide();
        }

        function onShowErrorMessage(errorMessage) {
            errorPopup.showError(errorMessage);
        }

        function onShowNotificationMessage(message) {
            notificationPopup.showNotification(message);
        }

        function onShowPassphraseRequestDrawer() {
            passphraseDrawer.open();
        }

        function onGoToPageSettingsBackup() {
            PageController.goToPage(PageEnum.PageSettingsBackup, true);
        }

        function onShowChangelogDrawer() {
            changelogDrawer.open();
        }

        function onShowBusyIndicator(visible) {
            busyIndicator.visible = visible;
            PageController.disableControls(visible);
        }

        function onUnsupportedConnectDrawerRequested() {
            root.showQuestionDrawer(qsTr("This subscription format is no longer supported"), qsTr("This legacy subscription type can no longer be used to connect in this application version.\nRemove the server from the app to continue."), qsTr("Continue"), qsTr("Cancel"), function () {
                    if (ConnectionController.isConnected) {
                        PageController.showNotificationMessage(qsTr("Cannot remove server during active connection"));
                        return;
                    }
                    PageController.showBusyIndicator(true);
                    InstallController.removeServer(ServersUiController.getDefaultServerId());
                    PageController.showBusyIndicator(false);
                }, null);
        }

        target: PageController
    }
    Connections {
        // The link is shown as text for the user to open by hand.
        function onExternalUrlFailed(url) {
            PageController.showErrorMessage(qsTr("The link could not be opened: %1").arg(GC.escapeHtml(url)));
        }

        // The folder is shown as text for the user to open by hand.
        function onFolderOpenFailed(folder) {
            PageController.showErrorMessage(qsTr("The folder could not be opened: %1").arg(GC.escapeHtml(folder)));
        }

        // Every save and export says whether it went through, and where.
        function onFileSaveFailed(fileName, reason) {
            PageController.showErrorMessage(qsTr("The file could not be saved: %1\n%2").arg(GC.escapeHtml(fileName)).arg(GC.escapeHtml(reason)));
        }

        function onFileSaved(fileName) {
            PageController.showNotificationMessage(qsTr("File saved: %1").arg(fileName));
        }

        target: SystemController
    }
    Connections {
        function onChangeSettingsFinished(finishedMessage) {
            PageController.showNotificationMessage(finishedMessage);
        }

        target: SettingsController
    }
    Connections {
        function onCaptchaRequired(captchaId, captchaImageBase64, hint) {
            if (captchaDialog.opened)
                PageController.showBusyIndicator(false);
            captchaDialog.fill(captchaId, captchaImageBase64, hint);
            captchaDialog.open();
        }

        function onCaptchaFlowDismissRequested() {
            PageController.showBusyIndicator(false);
            captchaDialog.close();
        }

        function onErrorOccurred() {
            if (captchaDialog.opened)
                PageController.showBusyIndicator(false);
        }

        function onSubscriptionExpiredOnServer() {
            let serverId = ServersUiController.getDefaultServerId();
            subscriptionExpiredDrawer.serverId = serverId;
            subscriptionExpiredDrawer.serverName = ServersUiController.serverName(serverId);
            subscriptionExpiredDrawer.renewalAvailable = ServersUiController.isServerRenewalAvailable(serverId);
            subscriptionExpiredDrawer.open();
        }

        function onRenewalLinkReceived(url) {
            root.openWebLink(url);
        }

        target: SubscriptionUiController
    }

    // Keys that no control takes land here.
    Item {
        id: defaultFocusItem

        objectName: "defaultFocusItem"
        focus: true

        Keys.forwardTo: [keyHandler]
    }
    FrameKeyHandler {
        id: keyHandler
    }
    PageStart {
        id: pageStart

        objectName: "pageStart"
        anchors.fill: parent
    }
    // Notifications show over the page, clear of the tab bar: a press on
    // one reaches nothing under it, and every tab stays in reach.
    Item {
        anchors.bottomMargin: pageStart.tabBarHeight
        anchors.fill: parent

        PopupType {
            id: notificationPopup

            objectName: "notificationPopup"
        }
    }
    Item {
        anchors.fill: parent

        PopupType {
            id: errorPopup

            objectName: "errorPopup"
            textFormat: Text.RichText

            onLinkActivated: link => root.openWebLink(LanguageUiController.getCurrentDocsUrl(link))
        }
    }
    Item {
        anchors.fill: parent

        CaptchaDialog {
            id: captchaDialog

            objectName: "captchaDialog"

            onRefreshRequested: SubscriptionUiController.onRefreshCaptchaRequested()
            onSolved: (captchaId, solution) => {
                PageController.showBusyIndicator(true);
                Qt.callLater(() => SubscriptionUiController.onCaptchaSolved(captchaId, solution));
            }
        }
    }
    Item {
        anchors.fill: parent

        PassphraseRequestDrawer {
            id: passphraseDrawer

            objectName: "passphraseRequestDrawer"

            onCancelled: PageController.passphraseRequestCancelled()
            onOpened: PageController.showBusyIndicator(false)
            onPassphraseEntered: passphrase => {
                PageController.passphraseRequestDrawerClosed(passphrase);
                if (passphrase !== "")
                    PageController.showBusyIndicator(true);
            }
        }
    }
    Item {
        anchors.fill: parent

        QuestionDrawer {
            id: questionDrawer

            objectName: "questionDrawer"
        }
    }
    Item {
        anchors.fill: parent

        SubscriptionExpiredDrawer {
            id: subscriptionExpiredDrawer

            property string serverId
            property bool accountInfoPending: false

            objectName: "subscriptionExpiredDrawer"

            onRenewRequested: {
                if (ServersUiController.isServerRenewalAvailable(serverId) && !ApiAccountInfoModel.data("isInAppPurchase"))
                    SubscriptionUiController.getRenewalLink(serverId);
            }
            // The support page opens once the account information (with the
            // contacts) has arrived.
            onSupportRequested: {
                PageController.showBusyIndicator(true);
                accountInfoPending = SubscriptionUiController.getAccountInfo(serverId, false);
                if (!accountInfoPending)
                    PageController.showBusyIndicator(false);
            }

            Connections {
                function onRequestFinished(request, success) {
                    if (request !== "getAccountInfo" || !subscriptionExpiredDrawer.accountInfoPending)
                        return;
                    subscriptionExpiredDrawer.accountInfoPending = false;
                    PageController.showBusyIndicator(false);
                    if (!success)
                        return;
                    subscriptionExpiredDrawer.close();
                    PageController.goToPage(PageEnum.PageSettingsApiSupport, true);
                }

                target: SubscriptionUiController
            }
        }
    }
    Item {
        anchors.fill: parent

        BusyIndicatorType {
            id: busyIndicator

            objectName: "busyIndicator"
            z: 100
        }
    }
    Item {
        anchors.fill: parent

        FileChooserDialog {
            id: mainFileDialog

            objectName: "mainFileDialog"

            onAccepted: SystemController.fileDialogClosed(true)
            onRejected: SystemController.fileDialogClosed(false)
        }
    }
    Item {
        anchors.fill: parent

        ChangelogDrawer {
            id: changelogDrawer

            objectName: "changelogDrawer"
            changelogText: UpdateController.changelogText
            headerText: UpdateController.headerText

            onUpdateRequested: {
                PageController.showBusyIndicator(true);
                UpdateController.runInstaller();
                PageController.showBusyIndicator(false);
            }
        }
    }
}
