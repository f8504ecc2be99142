import QtQuick
import QtQuick.Layouts
import Style 1.0
import "../Controls2"
import "../Controls2/TextTypes"

// One user of a shared server: the facts the server keeps about the user,
// the new name ("Rename") and the revocation ("Revoke").
DrawerType2 {
    id: root

    property int row: -1
    property string clientName
    property string creationDate
    property string latestHandshake
    property string dataReceived
    property string dataSent
    property string allowedIps

    signal renameRequested(int row, string name)
    signal revokeRequested(int row, string name)

    // client: an item with the client's role values.
    function show(row, client) {
        root.row = row;
        root.clientName = client.clientName;
        root.creationDate = client.creationDate;
        root.latestHandshake = client.latestHandshake;
        root.dataReceived = client.dataReceived;
        root.dataSent = client.dataSent;
        root.allowedIps = client.allowedIps;
        nameField.text = client.clientName;
        root.open();
    }

    expandedHeight: content.implicitHeight + 48

    // The new name's field takes the keys from the moment the drawer starts
    // to open (shows): nothing the user types at once is lost.
    onVisibleChanged: {
        if (visible)
            nameField.forceFieldFocus();
    }

    ColumnLayout {
        id: content

        anchors.left: parent.left
        anchors.margins: 16
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.topMargin: 24
        spacing: 8

        Header2TextType {
            Layout.fillWidth: true
            text: root.clientName
        }
        Repeater {
            model: [qsTr("Creation date: %1").arg(root.creationDate), qsTr("Latest handshake: %1").arg(root.latestHandshake), qsTr("Data received: %1").arg(root.dataReceived), qsTr("Data sent: %1").arg(root.dataSent), qsTr("Allowed IPs: %1").arg(root.allowedIps)]

            delegate: CaptionTextType {
                required property string modelData

                Layout.fillWidth: true
                text: modelData
            }
        }
        TextFieldWithHeaderType {
            id: nameField

            objectName: "clientNameField"
            Layout.fillWidth: true
            Layout.topMargin: 8
            errorText: text.trim() === "" ? qsTr("Client name cannot be empty") : ""
            headerText: qsTr("Client name")
            placeholderText: qsTr("Rename")
            maximumLength: 30
        }
        BasicButtonType {
            objectName: "renameClientButton"
            Layout.fillWidth: true
            enabled: nameField.text.trim() !== "" && nameField.text.trim() !== root.clientName
            text: qsTr("Save")

            onClicked: {
                const row = root.row;
                const name = nameField.text.trim();
                root.close();
                root.renameRequested(row, name);
            }
        }
        SecondaryButtonType {
            objectName: "revokeClientButton"
            Layout.fillWidth: true
            text: qsTr("Revoke")
            textColor: TessaroStyle.color.vibrantRed

            onClicked: {
                const row = root.row;
                const name = root.clientName;
                root.close();
                root.revokeRequested(row, name);
            }
        }
    }
}
