import QtQuick
import "../Controls2"

// Removes a server from the application (what is installed on it stays)
// after the question; refused while the tunnel runs through it.
LabelWithButtonType {
    id: root

    required property string serverId
    required property QuestionDrawer questionDrawer

    function refusedWhileConnected() {
        return guard.refusedFor(root.serverId, qsTr("Cannot remove server during active connection"));
    }

    objectName: "removeServerButton"
    text: qsTr("Remove server from application")

    onClicked: {
        if (root.refusedWhileConnected())
            return;
        root.questionDrawer.headerText = qsTr("Do you want to remove the server from application?");
        root.questionDrawer.descriptionText = qsTr("All installed services and protocols will still remain on the server.");
        root.questionDrawer.yesButtonFunction = function () {
            if (root.refusedWhileConnected())
                return;
            if (ServersUiController.isServerFromApi(root.serverId))
                SubscriptionUiController.removeServer(root.serverId);
            else
                InstallController.removeServer(root.serverId);
        };
        root.questionDrawer.open();
    }

    ConnectionGuard {
        id: guard
    }
}
