import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import PageEnum 1.0
import ProtocolEnum 1.0
import Style 1.0
import "../Config"
import "../Controls2"
import "../Controls2/TextTypes"
import "../Components"

// The SFTP file storage on the server: where to reach it and the account
// to log in with, each value with its copy button, and the mount of the
// storage as a drive on this computer.
PageType {
    id: root
    readonly property bool isReadOnly: !ServersUiController.isProcessedServerHasWriteAccess()

    Flickable {
        anchors.fill: parent
        clip: true
        contentHeight: content.implicitHeight + 2 * GC.defaultMargin
        ColumnLayout {
            id: content
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.top: parent.top
            anchors.margins: GC.defaultMargin
            spacing: 12
            HeaderType {
                Layout.fillWidth: true
                backButtonVisible: true
                backButton.objectName: "serviceSftpSettingsBackButton"
                headerText: qsTr("SFTP settings")

                onBackClicked: PageController.closePage()
            }

            Repeater {
                model: SftpConfigModel
                delegate: ColumnLayout {
                    id: fields
                    required property var model
                    Layout.fillWidth: true
                    spacing: 12
                    CopyFieldType {
                        objectName: "sftpHostField"
                        Layout.fillWidth: true
                        headerText: qsTr("Host")
                        text: ServersUiController.serverHostName(ServersUiController.processedServerId)
                    }
                    CopyFieldType {
                        objectName: "sftpPortField"
                        Layout.fillWidth: true
                        headerText: qsTr("Port")
                        text: fields.model.port
                    }
                    CopyFieldType {
                        objectName: "sftpUserNameField"
                        Layout.fillWidth: true
                        headerText: qsTr("User name")
                        text: fields.model.username
                    }
                    CopyFieldType {
                        objectName: "sftpPasswordField"
                        Layout.fillWidth: true
                        headerText: qsTr("Password")
                        isSecret: true
                        text: fields.model.password
                    }
                    ParagraphTextType {
                        Layout.fillWidth: true
                        Layout.topMargin: 8
                        color: TessaroStyle.color.mutedGray
                        text: qsTr("To mount the server's folder as a drive on this computer, press \"Mount folder\": it is mounted over SFTP with the values above. A file manager with SFTP support (for example, a file manager of your desktop or an SFTP client) can also open it with the host, port, user name and password shown here.")
                    }
                    BasicButtonType {
                        objectName: "sftpMountButton"
                        Layout.fillWidth: true
                        Layout.topMargin: 8
                        text: qsTr("Mount folder")
                        onClicked: InstallController.mountSftpDrive(ServersUiController.processedServerId, fields.model.port, fields.model.password, fields.model.username)
                    }
                }
            }
        }
    }
}
