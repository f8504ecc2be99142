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

// The server side of a TessaroWG container: subnet, port and the
// obfuscation values (junk packets, padding sizes, magic headers and special
// junk packets). A save that would make the peers unable to tell messages
// apart is refused with the reason under the fields.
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
                backButton.objectName: "protocolTwgSettingsBackButton"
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

                    // The four magic headers must differ, and no two padded handshake or
                    // transport messages may come out equally long: the peer tells the
                    // messages apart by them. The checks are the model's.
                    function refusal() {
                        if (TwgConfigModel.isHeadersEqual(twgH1Field.text, twgH2Field.text, twgH3Field.text, twgH4Field.text))
                            return qsTr("The values of the H1-H4 fields must be unique");
                        const s = [twgS1Field.text, twgS2Field.text, twgS3Field.text, twgS4Field.text].map(text => parseInt(text, 10) || 0);
                        if (TwgConfigModel.isPacketSizeEqual(s[0], s[1], s[2], s[3]))
                            return qsTr("The values of the S1-S4 fields must not make two packets of the same size");
                        const required = [twgSubnetField, twgPortField, twgJcField, twgJminField, twgJmaxField, twgS1Field, twgS2Field, twgH1Field, twgH2Field, twgH3Field, twgH4Field];
                        if (required.some(field => !field.textField.acceptableInput))
                            return qsTr("Fill in every field with a valid value");
                        return "";
                    }

                    function save() {
                        twgSaveError.text = fields.refusal();
                        if (twgSaveError.text !== "")
                            return;
                        const edits = [[twgSubnetField, "subnetAddress"], [twgPortField, "port"], [twgJcField, "serverJunkPacketCount"], [twgJminField, "serverJunkPacketMinSize"], [twgJmaxField, "serverJunkPacketMaxSize"], [twgS1Field, "serverInitPacketJunkSize"], [twgS2Field, "serverResponsePacketJunkSize"], [twgS3Field, "serverCookieReplyPacketJunkSize"], [twgS4Field, "serverTransportPacketJunkSize"], [twgH1Field, "serverInitPacketMagicHeader"], [twgH2Field, "serverResponsePacketMagicHeader"], [twgH3Field, "serverUnderloadPacketMagicHeader"], [twgH4Field, "serverTransportPacketMagicHeader"], [twgI1Field, "serverSpecialJunk1"], [twgI2Field, "serverSpecialJunk2"], [twgI3Field, "serverSpecialJunk3"], [twgI4Field, "serverSpecialJunk4"], [twgI5Field, "serverSpecialJunk5"]];
                        for (const [field, role] of edits) {
                            if (fields.model[role] !== field.text)
                                fields.model[role] = field.text;
                        }
                        saveFlow.saveServerSettings();
                    }
                    TextFieldWithHeaderType {
                        id: twgSubnetField
                        objectName: "twgSubnetField"
                        Layout.fillWidth: true
                        headerText: qsTr("VPN address subnet")
                        text: fields.model.subnetAddress
                        textField.readOnly: root.isReadOnly
                        validator: RegularExpressionValidator {
                            regularExpression: InstallController.ipAddressRegExp()
                        }
                        onEditingFinished: {
                            if (twgSubnetField.text !== fields.model.subnetAddress)
                                fields.model.subnetAddress = twgSubnetField.text;
                        }
                    }
                    TextFieldWithHeaderType {
                        id: twgPortField
                        objectName: "twgPortField"
                        Layout.fillWidth: true
                        headerText: qsTr("Port")
                        text: fields.model.port
                        textField.readOnly: root.isReadOnly
                        validator: IntValidator {
                            bottom: 1
                            top: 65535
                        }
                        onEditingFinished: {
                            if (twgPortField.text !== fields.model.port)
                                fields.model.port = twgPortField.text;
                        }
                    }
                    TextFieldWithHeaderType {
                        id: twgJcField
                        objectName: "twgJcField"
                        Layout.fillWidth: true
                        headerText: qsTr("Jc - Junk packet count")
                        text: fields.model.serverJunkPacketCount
                        textField.readOnly: root.isReadOnly
                        validator: IntValidator {
                            bottom: 0
                            top: 2147483647
                        }
                        onEditingFinished: {
                            if (twgJcField.text !== fields.model.serverJunkPacketCount)
                                fields.model.serverJunkPacketCount = twgJcField.text;
                        }
                    }
                    TextFieldWithHeaderType {
                        id: twgJminField
                        objectName: "twgJminField"
                        Layout.fillWidth: true
                        headerText: qsTr("Jmin - Junk packet minimum size")
                        text: fields.model.serverJunkPacketMinSize
                        textField.readOnly: root.isReadOnly
                        validator: IntValidator {
                            bottom: 0
                            top: 2147483647
                        }
                        onEditingFinished: {
                            if (twgJminField.text !== fields.model.serverJunkPacketMinSize)
                                fields.model.serverJunkPacketMinSize = twgJminField.text;
                        }
                    }
                    TextFieldWithHeaderType {
                        id: twgJmaxField
                        objectName: "twgJmaxField"
                        Layout.fillWidth: true
                        headerText: qsTr("Jmax - Junk packet maximum size")
                        text: fields.model.serverJunkPacketMaxSize
                        textField.readOnly: root.isReadOnly
                        validator: IntValidator {
                            bottom: 0
                            top: 2147483647
                        }
                        onEditingFinished: {
                            if (twgJmaxField.text !== fields.model.serverJunkPacketMaxSize)
                                fields.model.serverJunkPacketMaxSize = twgJmaxField.text;
                        }
                    }
                    TextFieldWithHeaderType {
                        id: twgS1Field
                        objectName: "twgS1Field"
                        Layout.fillWidth: true
                        headerText: qsTr("S1 - Init packet junk size")
                        text: fields.model.serverInitPacketJunkSize
                        textField.readOnly: root.isReadOnly
                        validator: IntValidator {
                            bottom: 0
                            top: 2147483647
                        }
                        onEditingFinished: {
                            if (twgS1Field.text !== fields.model.serverInitPacketJunkSize)
                                fields.model.serverInitPacketJunkSize = twgS1Field.text;
                        }
                    }
                    TextFieldWithHeaderType {
                        id: twgS2Field
                        objectName: "twgS2Field"
                        Layout.fillWidth: true
                        headerText: qsTr("S2 - Response packet junk size")
                        text: fields.model.serverResponsePacketJunkSize
                        textField.readOnly: root.isReadOnly
                        validator: IntValidator {
                            bottom: 0
                            top: 2147483647
                        }
                        onEditingFinished: {
                            if (twgS2Field.text !== fields.model.serverResponsePacketJunkSize)
                                fields.model.serverResponsePacketJunkSize = twgS2Field.text;
                        }
                    }
                    TextFieldWithHeaderType {
                        id: twgS3Field
                        objectName: "twgS3Field"
                        Layout.fillWidth: true
                        headerText: qsTr("S3 - Cookie reply packet junk size")
                        text: fields.model.serverCookieReplyPacketJunkSize
                        textField.readOnly: root.isReadOnly
                        visible: fields.model.isTwg2
                        validator: IntValidator {
                            bottom: 0
                            top: 2147483647
                        }
                        onEditingFinished: {
                            if (twgS3Field.text !== fields.model.serverCookieReplyPacketJunkSize)
                                fields.model.serverCookieReplyPacketJunkSize = twgS3Field.text;
                        }
                    }
                    TextFieldWithHeaderType {
                        id: twgS4Field
                        objectName: "twgS4Field"
                        Layout.fillWidth: true
                        headerText: qsTr("S4 - Transport packet junk size")
                        text: fields.model.serverTransportPacketJunkSize
                        textField.readOnly: root.isReadOnly
                        visible: fields.model.isTwg2
                        validator: IntValidator {
                            bottom: 0
                            top: 2147483647
                        }
                        onEditingFinished: {
                            if (twgS4Field.text !== fields.model.serverTransportPacketJunkSize)
                                fields.model.serverTransportPacketJunkSize = twgS4Field.text;
                        }
                    }
                    TextFieldWithHeaderType {
                        id: twgH1Field
                        objectName: "twgH1Field"
                        Layout.fillWidth: true
                        headerText: qsTr("H1 - Init packet magic header")
                        text: fields.model.serverInitPacketMagicHeader
                        textField.readOnly: root.isReadOnly
                        validator: RegularExpressionValidator {
                            regularExpression: /^[0-9]{1,10}$/
                        }
                        onEditingFinished: {
                            if (twgH1Field.text !== fields.model.serverInitPacketMagicHeader)
                                fields.model.serverInitPacketMagicHeader = twgH1Field.text;
                        }
                    }
                    TextFieldWithHeaderType {
                        id: twgH2Field
                        objectName: "twgH2Field"
                        Layout.fillWidth: true
                        headerText: qsTr("H2 - Response packet magic header")
                        text: fields.model.serverResponsePacketMagicHeader
                        textField.readOnly: root.isReadOnly
                        validator: RegularExpressionValidator {
                            regularExpression: /^[0-9]{1,10}$/
                        }
                        onEditingFinished: {
                            if (twgH2Field.text !== fields.model.serverResponsePacketMagicHeader)
                                fields.model.serverResponsePacketMagicHeader = twgH2Field.text;
                        }
                    }
                    TextFieldWithHeaderType {
                        id: twgH3Field
                        objectName: "twgH3Field"
                        Layout.fillWidth: true
                        headerText: qsTr("H3 - Underload packet magic header")
                        text: fields.model.serverUnderloadPacketMagicHeader
                        textField.readOnly: root.isReadOnly
                        validator: RegularExpressionValidator {
                            regularExpression: /^[0-9]{1,10}$/
                        }
                        onEditingFinished: {
                            if (twgH3Field.text !== fields.model.serverUnderloadPacketMagicHeader)
                                fields.model.serverUnderloadPacketMagicHeader = twgH3Field.text;
                        }
                    }
                    TextFieldWithHeaderType {
                        id: twgH4Field
                        objectName: "twgH4Field"
                        Layout.fillWidth: true
                        headerText: qsTr("H4 - Transport packet magic header")
                        text: fields.model.serverTransportPacketMagicHeader
                        textField.readOnly: root.isReadOnly
                        validator: RegularExpressionValidator {
                            regularExpression: /^[0-9]{1,10}$/
                        }
                        onEditingFinished: {
                            if (twgH4Field.text !== fields.model.serverTransportPacketMagicHeader)
                                fields.model.serverTransportPacketMagicHeader = twgH4Field.text;
                        }
                    }
                    TextFieldWithHeaderType {
                        id: twgI1Field
                        objectName: "twgI1Field"
                        Layout.fillWidth: true
                        headerText: qsTr("I1 - Special junk packet 1")
                        text: fields.model.serverSpecialJunk1
                        textField.readOnly: root.isReadOnly
                        onEditingFinished: {
                            if (twgI1Field.text !== fields.model.serverSpecialJunk1)
                                fields.model.serverSpecialJunk1 = twgI1Field.text;
                        }
                    }
                    TextFieldWithHeaderType {
                        id: twgI2Field
                        objectName: "twgI2Field"
                        Layout.fillWidth: true
                        headerText: qsTr("I2 - Special junk packet 2")
                        text: fields.model.serverSpecialJunk2
                        textField.readOnly: root.isReadOnly
                        onEditingFinished: {
                            if (twgI2Field.text !== fields.model.serverSpecialJunk2)
                                fields.model.serverSpecialJunk2 = twgI2Field.text;
                        }
                    }
                    TextFieldWithHeaderType {
                        id: twgI3Field
                        objectName: "twgI3Field"
                        Layout.fillWidth: true
                        headerText: qsTr("I3 - Special junk packet 3")
                        text: fields.model.serverSpecialJunk3
                        textField.readOnly: root.isReadOnly
                        onEditingFinished: {
                            if (twgI3Field.text !== fields.model.serverSpecialJunk3)
                                fields.model.serverSpecialJunk3 = twgI3Field.text;
                        }
                    }
                    TextFieldWithHeaderType {
                        id: twgI4Field
                        objectName: "twgI4Field"
                        Layout.fillWidth: true
                        headerText: qsTr("I4 - Special junk packet 4")
                        text: fields.model.serverSpecialJunk4
                        textField.readOnly: root.isReadOnly
                        onEditingFinished: {
                            if (twgI4Field.text !== fields.model.serverSpecialJunk4)
                                fields.model.serverSpecialJunk4 = twgI4Field.text;
                        }
                    }
                    TextFieldWithHeaderType {
                        id: twgI5Field
                        objectName: "twgI5Field"
                        Layout.fillWidth: true
                        headerText: qsTr("I5 - Special junk packet 5")
                        text: fields.model.serverSpecialJunk5
                        textField.readOnly: root.isReadOnly
                        onEditingFinished: {
                            if (twgI5Field.text !== fields.model.serverSpecialJunk5)
                                fields.model.serverSpecialJunk5 = twgI5Field.text;
                        }
                    }
                    CaptionTextType {
                        id: twgSaveError
                        objectName: "twgSaveError"
                        Layout.fillWidth: true
                        color: TessaroStyle.color.vibrantRed
                        visible: text !== ""
                    }
                    BasicButtonType {
                        objectName: "twgSaveButton"
                        Layout.fillWidth: true
                        Layout.topMargin: 8
                        enabled: true
                        text: qsTr("Save")
                        visible: !root.isReadOnly
                        onClicked: {
                            fields.save();
                        }
                    }
                }
            }
        }
    }
}
