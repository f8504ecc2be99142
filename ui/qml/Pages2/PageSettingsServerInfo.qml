import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Style 1.0
import "../Config"
import "../Controls2"
import "../Components"

// One own server: its name (renamed from here) and the tabs of its
// protocols, its services and its management; the last two only for a
// server the user may change. A server imported without the right to change
// it can still be removed from the application here.
PageType {
    id: root

    readonly property string serverId: ServersUiController.processedServerId
    readonly property bool hasWriteAccess: d.writeAccess
    property string serverName: ServersUiController.serverName(serverId)

    defaultActiveFocusItem: header.backButton

    QtObject {
        id: d

        property bool writeAccess: ServersUiController.isServerHasWriteAccess(root.serverId)
    }
    Connections {
        function onModelReset() {
            root.serverName = ServersUiController.serverName(root.serverId);
            d.writeAccess = ServersUiController.isServerHasWriteAccess(root.serverId);
        }

        target: ServersModel
    }
    ColumnLayout {
        anchors.fill: parent
        anchors.margins: GC.defaultMargin
        spacing: 8

        HeaderType {
            id: header

            Layout.fillWidth: true
            backButton.objectName: "serverInfoBackButton"
            backButtonVisible: true
            descriptionText: ServersUiController.serverHostName(root.serverId)
            headerText: root.serverName

            onBackClicked: PageController.closePage()
        }
        BasicButtonType {
            objectName: "renameServerButton"
            Layout.preferredHeight: TessaroStyle.smallControlHeight
            text: qsTr("Rename")

            onClicked: {
                nameField.text = root.serverName;
                renameDrawer.open();
            }
        }
        TabBar {
            id: tabs

            objectName: "serverInfoTabBar"
            Layout.fillWidth: true

            background: Item {
            }

            TabButtonType {
                objectName: "protocolsTab"
                text: qsTr("Protocols")
            }
            TabButtonType {
                objectName: "servicesTab"
                text: qsTr("Services")
                visible: root.hasWriteAccess
                width: visible ? implicitWidth : 0
            }
            TabButtonType {
                objectName: "managementTab"
                text: qsTr("Management")
                visible: root.hasWriteAccess
                width: visible ? implicitWidth : 0
            }
        }
        StackLayout {
            Layout.fillHeight: true
            Layout.fillWidth: true
            currentIndex: root.hasWriteAccess ? tabs.currentIndex : 0

            PageSettingsServerProtocols {
                objectName: "serverProtocolsTabPage"
            }
            PageSettingsServerServices {
                objectName: "serverServicesTabPage"
            }
            PageSettingsServerData {
                objectName: "serverDataTabPage"
            }
        }
        RemoveServerButton {
            objectName: "removeReadOnlyServerButton"
            Layout.fillWidth: true
            questionDrawer: removeQuestionDrawer
            serverId: root.serverId
            visible: !root.hasWriteAccess
        }
    }
    QuestionDrawer {
        id: removeQuestionDrawer

        objectName: "serverInfoQuestionDrawer"
        noButtonText: qsTr("Cancel")
        yesButtonText: qsTr("Continue")
    }
    DrawerType2 {
        id: renameDrawer

        objectName: "renameServerDrawer"
        expandedHeight: renameContent.implicitHeight + 48

        // The field takes the keys from the moment the drawer starts to
        // open (shows): nothing the user types at once is lost.
        onVisibleChanged: {
            if (visible)
                nameField.forceFieldFocus();
        }

        ColumnLayout {
            id: renameContent

            anchors.left: parent.left
            anchors.margins: 16
            anchors.right: parent.right
            anchors.top: parent.top
            anchors.topMargin: 24
            spacing: 16

            TextFieldWithHeaderType {
                id: nameField

                objectName: "serverNameField"
                Layout.fillWidth: true
                errorText: nameField.text.trim() === "" ? qsTr("Server name cannot be empty") : ""
                headerText: qsTr("Server name")
                maximumLength: 30

                onAccepted: saveNameButton.clicked()
            }
            BasicButtonType {
                id: saveNameButton

                objectName: "saveServerNameButton"
                Layout.fillWidth: true
                enabled: nameField.text.trim() !== ""
                text: qsTr("Save")

                onClicked: {
                    const name = nameField.text.trim();
                    if (name === "")
                        return;
                    ServersUiController.editServerName(root.serverId, name);
                    renameDrawer.close();
                }
            }
        }
    }
}
