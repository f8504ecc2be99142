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

// The security layer of the Xray server: none, TLS or Reality, with the
// ALPN, the TLS fingerprint and the server name (SNI) it presents.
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
                backButton.objectName: "protocolXraySecuritySettingsBackButton"
                headerText: qsTr("Security")

                onBackClicked: PageController.closePage()
            }

            Repeater {
                model: XrayConfigModel
                delegate: ColumnLayout {
                    id: fields
                    required property var model
                    Layout.fillWidth: true
                    spacing: 12
                    DropDownType {
                        objectName: "xraySecurityDropDown"
                        Layout.fillWidth: true
                        headerText: qsTr("Security")
                        model: [qsTr("None"), "TLS", "Reality"]
                        currentIndex: XrayConfigModel.securityOptions().indexOf(fields.model.security)
                        enabled: !(root.isReadOnly)
                        onActivated: index => fields.model.security = XrayConfigModel.securityOptions()[index]
                    }
                    DropDownType {
                        objectName: "xrayAlpnDropDown"
                        Layout.fillWidth: true
                        headerText: qsTr("ALPN")
                        model: XrayConfigModel.alpnOptions()
                        currentIndex: XrayConfigModel.alpnOptions().indexOf(fields.model.alpn)
                        enabled: !(root.isReadOnly)
                        visible: fields.model.security !== "none"
                        onActivated: (index, text) => fields.model.alpn = text
                    }
                    DropDownType {
                        objectName: "xrayFingerprintDropDown"
                        Layout.fillWidth: true
                        headerText: qsTr("Fingerprint")
                        model: XrayConfigModel.fingerprintOptions()
                        currentIndex: XrayConfigModel.fingerprintOptions().indexOf(fields.model.fingerprint)
                        enabled: !(root.isReadOnly)
                        visible: fields.model.security !== "none"
                        onActivated: (index, text) => fields.model.fingerprint = text
                    }
                    TextFieldWithHeaderType {
                        id: xraySniField
                        objectName: "xraySniField"
                        Layout.fillWidth: true
                        headerText: qsTr("Server Name (SNI)")
                        text: fields.model.sni
                        textField.readOnly: root.isReadOnly
                        visible: fields.model.security !== "none"
                        onEditingFinished: {
                            if (xraySniField.text !== fields.model.sni)
                                fields.model.sni = xraySniField.text;
                        }
                    }
                    CaptionTextType {
                        objectName: "xraySecurityValidationErrors"
                        Layout.fillWidth: true
                        color: TessaroStyle.color.vibrantRed
                        // Re-read whenever a checked setting changes; the rules are the model's.
                        text: [fields.model.port, fields.model.security, fields.model.sni, fields.model.transport, fields.model.xhttpHost, fields.model.xhttpPath].length > 0 ? XrayConfigModel.validationErrors().join("\n") : ""
                        visible: text !== ""
                    }
                }
            }
        }
    }
}
