import QtQuick
import QtQuick.Controls
import PageEnum 1.0

// The save of a protocol or service settings page: the guard while the
// edited container carries the active connection, the question before the
// save, and the install controller's call for the server side (through the
// installing page) or for this device only. The container is the processed
// one of the processed server; the page names its protocol.
Item {
    id: root

    property int protocolIndex: -1

    // True when the edited container is the one the active connection runs
    // through: its settings cannot change under the tunnel.
    function isEditedContainerInUse() {
        if (!ConnectionController.isConnected || !ServersUiController.isDefaultServerCurrentlyProcessed())
            return false;
        return ServersUiController.processedContainerIndex === ServersUiController.serverDefaultContainer(ServersUiController.defaultServerId);
    }

    function refusedWhileConnected() {
        if (!root.isEditedContainerInUse())
            return false;
        PageController.showNotificationMessage(qsTr("Unable change settings while there is an active connection"));
        return true;
    }

    // Asks, then applies the edited settings on the server; the installing
    // page shows the work and closes when the install controller reports.
    function saveServerSettings() {
        if (root.refusedWhileConnected())
            return;
        question.ask(qsTr("Save settings?"), qsTr("All users with whom you shared a connection with will no longer be able to connect to it."), function () {
                d.refusal = "";
                d.waitingForStart = true;
                InstallController.updateServerConfig(ServersUiController.processedServerId, ServersUiController.processedContainerIndex, root.protocolIndex);
                d.waitingForStart = false;
                // The frame shows the refusal.
                if (d.refusal !== "")
                    return;
                PageController.goToPage(PageEnum.PageSetupWizardInstalling, true);
            });
    }

    // Asks, then stores the edited settings for this device only.
    function saveClientSettings() {
        if (root.refusedWhileConnected())
            return;
        question.ask(qsTr("Save settings?"), qsTr("Only the settings for this device will be changed"), function () {
                PageController.showBusyIndicator(true);
                InstallController.updateClientConfig(ServersUiController.processedServerId, ServersUiController.processedContainerIndex, root.protocolIndex);
                PageController.showBusyIndicator(false);
            });
    }

    visible: false

    QtObject {
        id: d

        // Set while the update is being started: a refusal (another long
        // operation on the same server) arrives synchronously.
        property bool waitingForStart: false
        property string refusal
    }
    Connections {
        function onOperationRefused(message) {
            if (d.waitingForStart)
                d.refusal = message;
        }

        target: InstallController
    }
    QuestionDrawer {
        id: question

        function ask(header, description, onYes) {
            question.headerText = header;
            question.descriptionText = description;
            question.yesButtonText = qsTr("Continue");
            question.noButtonText = qsTr("Cancel");
            question.yesButtonFunction = onYes;
            question.noButtonFunction = null;
            question.open();
        }

        objectName: "saveSettingsQuestionDrawer"
        parent: Overlay.overlay
    }
}
