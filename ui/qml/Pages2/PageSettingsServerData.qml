import QtQuick
import QtQuick.Layouts
import PageEnum 1.0
import "../Components"
import Style 1.0
import "../Config"
import "../Controls2"

// The management of the processed server: reboot, scan for installed
// services, removal of its containers or of the server itself, and for a
// gateway server the reset of its gateway config. Each asks first; the
// actions that would cut the tunnel are refused while it runs through this
// server.
PageType {
    id: root

    readonly property string serverId: ServersUiController.processedServerId
    readonly property string serverName: ServersUiController.serverName(serverId)
    readonly property bool isGatewayServer: ServersUiController.isServerFromApi(serverId)

    // True (and the notification shown) when the tunnel runs through the
    // processed server.
    function refusedWhileConnected(message) {
        return connectionGuard.refusedFor(root.serverId, message);
    }

    function ask(headerText, descriptionText, action) {
        questionDrawer.headerText = headerText;
        questionDrawer.descriptionText = descriptionText;
        questionDrawer.yesButtonFunction = action;
        questionDrawer.open();
    }

    ConnectionGuard {
        id: connectionGuard
    }
    Connections {
        // A scan that could not add every container found names those
        // added and those that failed.
        function onScanServerFinished(isInstalledContainerFound, partlyAddedMessage) {
            PageController.showBusyIndicator(false);
            if (partlyAddedMessage !== "")
                PageController.showNotificationMessage(partlyAddedMessage);
            else
                PageController.showNotificationMessage(isInstalledContainerFound ? qsTr("All installed containers have been added to the application") : qsTr("No new installed containers found"));
        }

        function onRebootServerFinished(message) {
            PageController.showBusyIndicator(false);
            PageController.showNotificationMessage(message);
        }

        function onInstallationErrorOccurred() {
            PageController.showBusyIndicator(false);
        }

        // The frame shows the refusal.
        function onOperationRefused() {
            PageController.showBusyIndicator(false);
        }

        target: InstallController
    }
    Flickable {
        anchors.fill: parent
        clip: true
        contentHeight: content.implicitHeight

        ColumnLayout {
            id: content

            anchors.left: parent.left
            anchors.right: parent.right
            anchors.top: parent.top
            spacing: 0

            LabelWithButtonType {
                objectName: "checkServerButton"
                Layout.fillWidth: true
                descriptionText: qsTr("Add to the application the services already installed on the server")
                text: qsTr("Check the server for previously installed services")
                visible: !root.isGatewayServer

                onClicked: {
                    PageController.showBusyIndicator(true);
                    InstallController.scanServerForInstalledContainers(root.serverId);
                }
            }
            LabelWithButtonType {
                objectName: "rebootServerButton"
                Layout.fillWidth: true
                text: qsTr("Reboot server")
                visible: !root.isGatewayServer

                onClicked: {
                    if (root.refusedWhileConnected(qsTr("Cannot reboot server during active connection")))
                        return;
                    root.ask(qsTr("Do you want to reboot the server?"), qsTr("The reboot process may take approximately 30 seconds. Are you sure you wish to proceed?"), function () {
                            if (root.refusedWhileConnected(qsTr("Cannot reboot server during active connection")))
                                return;
                            PageController.showBusyIndicator(true);
                            InstallController.rebootServer(root.serverId);
                        });
                }
            }
            RemoveServerButton {
                Layout.fillWidth: true
                questionDrawer: questionDrawer
                serverId: root.serverId
            }
            LabelWithButtonType {
                objectName: "clearServerButton"
                Layout.fillWidth: true
                text: qsTr("Clear server from Quenvar software")
                textColor: TessaroStyle.color.vibrantRed
                visible: !root.isGatewayServer

                onClicked: {
                    if (root.refusedWhileConnected(qsTr("Cannot remove server during active connection")))
                        return;
                    root.ask(qsTr("Do you want to clear server from Quenvar software?"), qsTr("All users whom you shared a connection with will no longer be able to connect to it."), function () {
                            if (root.refusedWhileConnected(qsTr("Cannot remove server during active connection")))
                                return;
                            PageController.goToPage(PageEnum.PageDeinstalling, true);
                            InstallController.removeAllContainers(root.serverId);
                        });
                }
            }
            LabelWithButtonType {
                objectName: "resetApiConfigButton"
                Layout.fillWidth: true
                text: qsTr("Reset API config")
                visible: root.isGatewayServer

                onClicked: {
                    if (root.refusedWhileConnected(qsTr("Cannot reset API config during active connection")))
                        return;
                    root.ask(qsTr("Do you want to reset API config?"), "", function () {
                            if (root.refusedWhileConnected(qsTr("Cannot reset API config during active connection")))
                                return;
                            SubscriptionUiController.removeApiConfig(root.serverId);
                        });
                }
            }
        }
    }
    QuestionDrawer {
        id: questionDrawer

        objectName: "serverDataQuestionDrawer"
        noButtonText: qsTr("Cancel")
        yesButtonText: qsTr("Continue")
    }
}
