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

// The SOCKS5 proxy on the server: its address, port and account. Changing
// them reconfigures the proxy on the server after a question; an empty user
// name or password is refused.
PageType {
    id: root
    readonly property bool isReadOnly: !ServersUiController.isProcessedServerHasWriteAccess()

    SettingsSaveFlow {
        id: saveFlow
        protocolIndex: ProtocolEnum.Socks5Proxy
    }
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
                backButton.objectName: "serviceSocksProxySettingsBackButton"
                headerText: qsTr("SOCKS5 proxy settings")

                onBackClicked: PageController.closePage()
            }

            Repeater {
                model: Socks5ProxyConfigModel
                delegate: ColumnLayout {
                    id: fields
                    required property var model
                    Layout.fillWidth: true
                    spacing: 12
                    CopyFieldType {
                        objectName: "socksHostField"
                        Layout.fillWidth: true
                        headerText: qsTr("Host")
                        text: ServersUiController.serverHostName(ServersUiController.processedServerId)
                    }
                    TextFieldWithHeaderType {
                        id: socksPortField
                        objectName: "socksPortField"
                        Layout.fillWidth: true
                        headerText: qsTr("Port")
                        text: fields.model.port
                        textField.readOnly: root.isReadOnly
                        validator: IntValidator {
                            bottom: 1
                            top: 65535
                        }
                    }
                    TextFieldWithHeaderType {
                        id: socksUserNameField
                        objectName: "socksUserNameField"
                        Layout.fillWidth: true
                        headerText: qsTr("User name")
                        text: fields.model.username
                        textField.readOnly: root.isReadOnly
                    }
                    TextFieldWithHeaderType {
                        id: socksPasswordField
                        objectName: "socksPasswordField"
                        Layout.fillWidth: true
                        headerText: qsTr("Password")
                        text: fields.model.password
                        textField.readOnly: root.isReadOnly
                        isSecret: true
                    }
                    BasicButtonType {
                        objectName: "socksSaveButton"
                        Layout.fillWidth: true
                        Layout.topMargin: 8
                        text: qsTr("Change connection settings")
                        visible: !root.isReadOnly
                        onClicked: {
                            socksPortField.errorText = socksPortField.textField.acceptableInput ? "" : qsTr("The port must be in the range of 1 to 65535");
                            socksUserNameField.errorText = socksUserNameField.text === "" ? qsTr("Username cannot be empty") : "";
                            socksPasswordField.errorText = socksPasswordField.text === "" ? qsTr("Password cannot be empty") : "";
                            if (socksPortField.errorText !== "" || socksUserNameField.errorText !== "" || socksPasswordField.errorText !== "")
                                return;
                            fields.model.port = socksPortField.text;
                            fields.model.username = socksUserNameField.text;
                            fields.model.password = socksPasswordField.text;
                            saveFlow.saveServerSettings();
                        }
                    }
                }
            }
        }
    }
}
