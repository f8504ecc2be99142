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

// The settings of an OpenVPN container: subnet, network protocol and port
// (editable for the OpenVPN container itself), encryption, and the extra
// commands of both ends. A save reissues the server's configuration.
PageType {
    id: root
    readonly property bool isReadOnly: !ServersUiController.isProcessedServerHasWriteAccess()
    readonly property var hashes: ["SHA512", "SHA384", "SHA256", "SHA3-512", "SHA3-384", "SHA3-256", "whirlpool", "BLAKE2b512", "BLAKE2s256", "SHA1"]
    readonly property var ciphers: ["AES-256-GCM", "AES-192-GCM", "AES-128-GCM", "AES-256-CBC", "AES-192-CBC", "AES-128-CBC", "ChaCha20-Poly1305", "ARIA-256-CBC", "CAMELLIA-256-CBC"]

    SettingsSaveFlow {
        id: saveFlow
        protocolIndex: ProtocolEnum.OpenVpn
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
                backButton.objectName: "protocolOpenVpnSettingsBackButton"
                headerText: qsTr("OpenVPN settings")

                onBackClicked: PageController.closePage()
            }

            Repeater {
                model: OpenVpnConfigModel
                delegate: ColumnLayout {
                    id: fields
                    required property var model
                    Layout.fillWidth: true
                    spacing: 12
                    TextFieldWithHeaderType {
                        id: openVpnSubnetField
                        objectName: "openVpnSubnetField"
                        Layout.fillWidth: true
                        headerText: qsTr("VPN address subnet")
                        text: fields.model.subnetAddress
                        textField.readOnly: root.isReadOnly
                        validator: RegularExpressionValidator {
                            regularExpression: InstallController.ipAddressRegExp()
                        }
                        onEditingFinished: {
                            if (openVpnSubnetField.text !== fields.model.subnetAddress)
                                fields.model.subnetAddress = openVpnSubnetField.text;
                        }
                    }
                    DropDownType {
                        objectName: "openVpnTransportDropDown"
                        Layout.fillWidth: true
                        headerText: qsTr("Network protocol")
                        model: ["udp", "tcp"]
                        currentIndex: ["udp", "tcp"].indexOf(fields.model.transportProto)
                        enabled: !(root.isReadOnly || !fields.model.isTransportProtoEditable)
                        onActivated: (index, text) => fields.model.transportProto = text
                    }
                    TextFieldWithHeaderType {
                        id: openVpnPortField
                        objectName: "openVpnPortField"
                        Layout.fillWidth: true
                        headerText: qsTr("Port")
                        text: fields.model.port
                        textField.readOnly: root.isReadOnly || !fields.model.isPortEditable
                        validator: IntValidator {
                            bottom: 1
                            top: 65535
                        }
                        onEditingFinished: {
                            if (openVpnPortField.text !== fields.model.port)
                                fields.model.port = openVpnPortField.text;
                        }
                    }
                    SwitcherType {
                        objectName: "openVpnAutoNegotiateSwitch"
                        Layout.fillWidth: true
                        text: qsTr("Auto-negotiate encryption")
                        checked: fields.model.autoNegotiateEncryprion
                        enabled: !(root.isReadOnly)
                        onToggled: fields.model.autoNegotiateEncryprion = checked
                    }
                    DropDownType {
                        objectName: "openVpnHashDropDown"
                        Layout.fillWidth: true
                        headerText: qsTr("Hash")
                        model: root.hashes
                        currentIndex: root.hashes.indexOf(fields.model.hash)
                        enabled: !(root.isReadOnly || fields.model.autoNegotiateEncryprion)
                        onActivated: (index, text) => fields.model.hash = text
                    }
                    DropDownType {
                        objectName: "openVpnCipherDropDown"
                        Layout.fillWidth: true
                        headerText: qsTr("Cipher")
                        model: root.ciphers
                        currentIndex: root.ciphers.indexOf(fields.model.cipher)
                        enabled: !(root.isReadOnly || fields.model.autoNegotiateEncryprion)
                        onActivated: (index, text) => fields.model.cipher = text
                    }
                    SwitcherType {
                        objectName: "openVpnTlsAuthSwitch"
                        Layout.fillWidth: true
                        text: qsTr("TLS auth")
                        checked: fields.model.tlsAuth
                        enabled: !(root.isReadOnly)
                        onToggled: fields.model.tlsAuth = checked
                    }
                    SwitcherType {
                        objectName: "openVpnBlockDnsSwitch"
                        Layout.fillWidth: true
                        text: qsTr("Block DNS requests outside of VPN")
                        checked: fields.model.blockDns
                        enabled: !(root.isReadOnly)
                        onToggled: fields.model.blockDns = checked
                    }
                    TextFieldWithHeaderType {
                        id: openVpnClientCommandsField
                        objectName: "openVpnClientCommandsField"
                        Layout.fillWidth: true
                        headerText: qsTr("Additional client configuration commands")
                        text: fields.model.additionalClientCommands
                        textField.readOnly: root.isReadOnly
                        onEditingFinished: {
                            if (openVpnClientCommandsField.text !== fields.model.additionalClientCommands)
                                fields.model.additionalClientCommands = openVpnClientCommandsField.text;
                        }
                    }
                    TextFieldWithHeaderType {
                        id: openVpnServerCommandsField
                        objectName: "openVpnServerCommandsField"
                        Layout.fillWidth: true
                        headerText: qsTr("Additional server configuration commands")
                        text: fields.model.additionalServerCommands
                        textField.readOnly: root.isReadOnly
                        onEditingFinished: {
                            if (openVpnServerCommandsField.text !== fields.model.additionalServerCommands)
                                fields.model.additionalServerCommands = openVpnServerCommandsField.text;
                        }
                    }
                    BasicButtonType {
                        objectName: "openVpnSaveButton"
                        Layout.fillWidth: true
                        Layout.topMargin: 8
                        enabled: openVpnSubnetField.textField.acceptableInput && openVpnPortField.textField.acceptableInput
                        text: qsTr("Save")
                        visible: !root.isReadOnly
                        onClicked: {
                            const edits = [[openVpnSubnetField, 'subnetAddress'], [openVpnPortField, 'port'], [openVpnClientCommandsField, 'additionalClientCommands'], [openVpnServerCommandsField, 'additionalServerCommands']];
                            for (const [field, role] of edits) {
                                if (fields.model[role] !== field.text)
                                    fields.model[role] = field.text;
                            }
                            saveFlow.saveServerSettings();
                        }
                    }
                }
            }
        }
    }
}
