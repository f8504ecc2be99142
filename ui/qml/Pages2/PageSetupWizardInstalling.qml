import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import PageEnum 1.0
import Style 1.0
import "../Config"
import "../Controls2"
import "../Controls2/TextTypes"

// Installation in progress on the processed server; the install controller
// reports the result by its signals.
PageType {
    id: root

    property bool serverIsBusy: false

    defaultActiveFocusItem: null

    Connections {
        function onServerIsBusy(isBusy) {
            root.serverIsBusy = isBusy;
        }

        function onInstallContainerFinished(message, isServiceInstall) {
            PageController.closePage();
            PageController.closePage();
            const current = root.stackView ? root.stackView.currentItem : null;
            const path = current ? current.objectName : "";
            if (path === PageController.getPagePath(PageEnum.PageHome))
                PageController.restorePageHomeState(true);
            else if (path === PageController.getPagePath(PageEnum.PageSetupWizardProtocols))
                PageController.goToPage(PageEnum.PageHome, true);
            PageController.showNotificationMessage(message);
        }

        function onInstallServerFinished(message) {
            PageController.goToPageHome();
            PageController.showNotificationMessage(message);
        }

        function onServerAlreadyExists(serverIndex) {
            PageController.goToStartPage();
            ServersUiController.processedServerId = ServersUiController.getServerId(serverIndex);
            PageController.goToPage(PageEnum.PageSettingsServerInfo, false);
            PageController.showErrorMessage(qsTr("The server has already been added to the application"));
        }

        target: InstallController
    }
    ColumnLayout {
        anchors.left: parent.left
        anchors.margins: GC.defaultMargin
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        spacing: 16

        Header1TextType {
            Layout.fillWidth: true
            text: qsTr("Installing")
        }
        ProgressBar {
            objectName: "installProgressBar"
            Layout.fillWidth: true
            indeterminate: true
        }
        ParagraphTextType {
            objectName: "installingText"
            Layout.fillWidth: true
            color: TessaroStyle.color.mutedGray
            text: root.serverIsBusy ? qsTr("The server is busy with another software installing packages. The installation waits until it finishes; you can cancel it.") : qsTr("Usually it takes no more than 5 minutes")
        }
        SecondaryButtonType {
            objectName: "cancelInstallationButton"
            Layout.fillWidth: true
            text: qsTr("Cancel installation")
            visible: root.serverIsBusy

            onClicked: InstallController.cancelInstallation()
        }
    }
}
