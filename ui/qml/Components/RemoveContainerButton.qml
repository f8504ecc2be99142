import QtQuick
import PageEnum 1.0
import Style 1.0
import "../Controls2"

// Removes a container from its server after the question; refused while
// the tunnel runs through it. The removal shows the removal page until the
// install UI controller reports.
LabelWithButtonType {
    id: root

    required property string serverId
    required property int container
    required property string containerName
    required property bool isActiveContainer
    required property QuestionDrawer questionDrawer

    objectName: "removeContainerButton"
    text: qsTr("Remove %1").arg(root.containerName)
    textColor: TessaroStyle.color.vibrantRed

    onClicked: {
        if (root.isActiveContainer) {
            PageController.showNotificationMessage(qsTr("Cannot remove active container"));
            return;
        }
        root.questionDrawer.headerText = qsTr("Remove %1 from server?").arg(root.containerName);
        root.questionDrawer.descriptionText = qsTr("All users with whom you shared a connection with will no longer be able to connect to it.");
        root.questionDrawer.yesButtonFunction = function () {
            if (root.isActiveContainer) {
                PageController.showNotificationMessage(qsTr("Cannot remove active container"));
                return;
            }
            PageController.goToPage(PageEnum.PageDeinstalling, true);
            InstallController.removeContainer(root.serverId, root.container);
        };
        root.questionDrawer.open();
    }
}
