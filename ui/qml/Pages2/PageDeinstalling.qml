import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Style 1.0
import "../Config"
import "../Controls2"
import "../Controls2/TextTypes"

// Shown while containers are removed from the processed server; the tab
// bar stays disabled until the install UI controller reports.
PageType {
    id: root

    readonly property string serverName: ServersUiController.serverName(ServersUiController.processedServerId)

    Component.onCompleted: PageController.disableTabBar(true)
    Component.onDestruction: PageController.disableTabBar(false)

    Connections {
        function onRemoveContainerFinished() {
            PageController.disableTabBar(false);
        }

        function onRemoveAllContainersFinished() {
            PageController.disableTabBar(false);
        }

        function onInstallationErrorOccurred() {
            PageController.disableTabBar(false);
        }

        target: InstallController
    }
    ColumnLayout {
        anchors.left: parent.left
        anchors.margins: GC.defaultMargin
        anchors.right: parent.right
        anchors.top: parent.top
        spacing: 16

        HeaderType {
            Layout.fillWidth: true
            headerText: qsTr("Removing services from %1").arg(root.serverName)
        }
        ProgressBar {
            objectName: "deinstallingProgress"
            Layout.fillWidth: true
            indeterminate: true
        }
        ParagraphTextType {
            Layout.fillWidth: true
            color: TessaroStyle.color.mutedGray
            text: qsTr("Usually it takes no more than 5 minutes")
        }
    }
}
