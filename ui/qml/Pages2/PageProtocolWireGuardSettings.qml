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

// The server side of a WireGuard container: its subnet and port. A change
// reissues the server's configuration, so the save asks first; a server with
// read access only shows the values without the save.
PageType {
    id: root
    readonly property bool isReadOnly: !ServersUiController.isProcessedServerHasWriteAccess()

    SettingsSaveFlow {
        id: saveFlow
        protocolIndex: ProtocolEnum.WireGuard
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
                backButton.objectName: "protocolWireGuardSettingsBackButton"
                headerText: qsTr("WireGuard settings")

                onBackClicked: PageController.closePage()
            }

            Repeater {
                model: WireGuardConfigModel
                delegate: ColumnLayout {
                    id: fields
                    required property var model
                    Layout.fillWidth: true
                    spacing: 12
                    TextFieldWithHeaderType {
                        id: wireGuardSubnetField
                        objectName: "wireGuardSubnetField"
                        Layout.fillWidth: true
                        headerText: qsTr("VPN address subnet")
                        text: fields.model.subnetAddress
                        textField.readOnly: root.isReadOnly
                        validator: RegularExpressionValidator {
                            regularExpression: InstallController.ipAddressRegExp()
                        }
                        onEditingFinished: {
                            if (wireGuardSubnetField.text !== fields.model.subnetAddress)
                                fields.model.subnetAddress = wireGuardSubnetField.text;
                        }
                    }
                    TextFieldWithHeaderType {
                        id: wireGuardPortField
                        objectName: "wireGuardPortField"
                        Layout.fillWidth: true
                        headerText: qsTr("Port")
                        text: fields.model.port
                        textField.readOnly: root.isReadOnly
                        validator: IntValidator {
                            bottom: 1
                            top: 65535
                        }
                        onEditingFinished: {
                            if (wireGuardPortField.text !== fields.model.port)
                                fields.model.port = wireGuardPortField.text;
                        }
                    }
                    BasicButtonType {
                        objectName: "wireGuardSaveButton"
                        Layout.fillWidth: true
                        Layout.topMargin: 8
                        enabled: wireGuardSubnetField.textField.acceptableInput && wireGuardPortField.textField.acceptableInput
                        text: qsTr("Save")
                        visible: !root.isReadOnly
                        onClicked: {
                            fields.model.subnetAddress = wireGuardSubnetField.text;
                            fields.model.port = wireGuardPortField.text;
                            saveFlow.saveServerSettings();
                        }
                    }
                }
            }
        }
    }
}
