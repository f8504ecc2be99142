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

// The settings of a TessaroWG connection that belong to this device only:
// the tunnel's MTU and the special junk packets sent before the handshake.
// Saving changes nothing on the server.
PageType {
    id: root
    readonly property bool isReadOnly: !ServersUiController.isProcessedServerHasWriteAccess()

    SettingsSaveFlow {
        id: saveFlow
        protocolIndex: ProtocolEnum.Twg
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
                backButton.objectName: "protocolTwgClientSettingsBackButton"
                headerText: qsTr("TessaroWG settings")

                onBackClicked: PageController.closePage()
            }

            Repeater {
                model: TwgConfigModel
                delegate: ColumnLayout {
                    id: fields
                    required property var model
                    Layout.fillWidth: true
                    spacing: 12
                    TextFieldWithHeaderType {
                        id: twgMtuField
                        objectName: "twgMtuField"
                        Layout.fillWidth: true
                        headerText: qsTr("MTU")
                        text: fields.model.clientMtu
                        textField.readOnly: false
                        validator: IntValidator {
                            bottom: 576
                            top: 65535
                        }
                        onEditingFinished: {
                            if (twgMtuField.text !== fields.model.clientMtu)
                                fields.model.clientMtu = twgMtuField.text;
                        }
                    }
                    TextFieldWithHeaderType {
                        id: twgClientI1Field
                        objectName: "twgClientI1Field"
                        Layout.fillWidth: true
                        headerText: qsTr("I1 - Special junk packet 1")
                        text: fields.model.clientSpecialJunk1
                        textField.readOnly: false
                        onEditingFinished: {
                            if (twgClientI1Field.text !== fields.model.clientSpecialJunk1)
                                fields.model.clientSpecialJunk1 = twgClientI1Field.text;
                        }
                    }
                    TextFieldWithHeaderType {
                        id: twgClientI2Field
                        objectName: "twgClientI2Field"
                        Layout.fillWidth: true
                        headerText: qsTr("I2 - Special junk packet 2")
                        text: fields.model.clientSpecialJunk2
                        textField.readOnly: false
                        onEditingFinished: {
                            if (twgClientI2Field.text !== fields.model.clientSpecialJunk2)
                                fields.model.clientSpecialJunk2 = twgClientI2Field.text;
                        }
                    }
                    TextFieldWithHeaderType {
                        id: twgClientI3Field
                        objectName: "twgClientI3Field"
                        Layout.fillWidth: true
                        headerText: qsTr("I3 - Special junk packet 3")
                        text: fields.model.clientSpecialJunk3
                        textField.readOnly: false
                        onEditingFinished: {
                            if (twgClientI3Field.text !== fields.model.clientSpecialJunk3)
                                fields.model.clientSpecialJunk3 = twgClientI3Field.text;
                        }
                    }
                    TextFieldWithHeaderType {
                        id: twgClientI4Field
                        objectName: "twgClientI4Field"
                        Layout.fillWidth: true
                        headerText: qsTr("I4 - Special junk packet 4")
                        text: fields.model.clientSpecialJunk4
                        textField.readOnly: false
                        onEditingFinished: {
                            if (twgClientI4Field.text !== fields.model.clientSpecialJunk4)
                                fields.model.clientSpecialJunk4 = twgClientI4Field.text;
                        }
                    }
                    TextFieldWithHeaderType {
                        id: twgClientI5Field
                        objectName: "twgClientI5Field"
                        Layout.fillWidth: true
                        headerText: qsTr("I5 - Special junk packet 5")
                        text: fields.model.clientSpecialJunk5
                        textField.readOnly: false
                        onEditingFinished: {
                            if (twgClientI5Field.text !== fields.model.clientSpecialJunk5)
                                fields.model.clientSpecialJunk5 = twgClientI5Field.text;
                        }
                    }
                    BasicButtonType {
                        objectName: "twgClientSaveButton"
                        Layout.fillWidth: true
                        Layout.topMargin: 8
                        enabled: twgMtuField.textField.acceptableInput
                        text: qsTr("Save")
                        visible: true
                        onClicked: {
                            const edits = [[twgMtuField, 'clientMtu'], [twgClientI1Field, 'clientSpecialJunk1'], [twgClientI2Field, 'clientSpecialJunk2'], [twgClientI3Field, 'clientSpecialJunk3'], [twgClientI4Field, 'clientSpecialJunk4'], [twgClientI5Field, 'clientSpecialJunk5']];
                            for (const [field, role] of edits) {
                                if (fields.model[role] !== field.text)
                                    fields.model[role] = field.text;
                            }
                            saveFlow.saveClientSettings();
                        }
                    }
                }
            }
        }
    }
}
