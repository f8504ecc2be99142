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

// The settings of a WireGuard connection that belong to this device only:
// the tunnel's MTU. Saving changes nothing on the server.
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
                backButton.objectName: "protocolWireGuardClientSettingsBackButton"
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
                        id: wireGuardMtuField
                        objectName: "wireGuardMtuField"
                        Layout.fillWidth: true
                        headerText: qsTr("MTU")
                        text: fields.model.clientMtu
                        textField.readOnly: false
                        validator: IntValidator {
                            bottom: 576
                            top: 65535
                        }
                        onEditingFinished: {
                            if (wireGuardMtuField.text !== fields.model.clientMtu)
                                fields.model.clientMtu = wireGuardMtuField.text;
                        }
                    }
                    BasicButtonType {
                        objectName: "wireGuardClientSaveButton"
                        Layout.fillWidth: true
                        Layout.topMargin: 8
                        enabled: wireGuardMtuField.textField.acceptableInput
                        text: qsTr("Save")
                        visible: true
                        onClicked: {
                            fields.model.clientMtu = wireGuardMtuField.text;
                            saveFlow.saveClientSettings();
                        }
                    }
                }
            }
        }
    }
}
