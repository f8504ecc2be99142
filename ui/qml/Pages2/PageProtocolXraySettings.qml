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

// The Xray server settings: the port, and the transport, security and flow
// chosen on their own pages. The model checks the settings; the save is
// refused while it reports a problem. Saved copies of the settings live on
// the snapshots page.
PageType {
    id: root
    readonly property bool isReadOnly: !ServersUiController.isProcessedServerHasWriteAccess()

    SettingsSaveFlow {
        id: saveFlow
        protocolIndex: ProtocolEnum.Xray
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
                backButton.objectName: "protocolXraySettingsBackButton"
                headerText: qsTr("XRay settings")

                onBackClicked: PageController.closePage()
            }

            Repeater {
                model: XrayConfigModel
                delegate: ColumnLayout {
                    id: fields
                    required property var model
                    Layout.fillWidth: true
                    spacing: 12
                    CaptionTextType {
                        objectName: "xrayReadOnlyNotice"
                        Layout.fillWidth: true
                        color: TessaroStyle.color.mutedGray
                        text: qsTr("You have read-only access to this server. XRay settings cannot be edited.")
                        visible: root.isReadOnly
                    }
                    TextFieldWithHeaderType {
                        id: xrayPortField
                        objectName: "xrayPortField"
                        Layout.fillWidth: true
                        headerText: qsTr("Port")
                        text: fields.model.port
                        textField.readOnly: root.isReadOnly
                        onEditingFinished: {
                            if (xrayPortField.text !== fields.model.port)
                                fields.model.port = xrayPortField.text;
                        }
                    }
                    CaptionTextType {
                        Layout.fillWidth: true
                        color: TessaroStyle.color.mutedGray
                        text: qsTr("1–65535")
                        visible: true
                    }
                    LabelWithButtonType {
                        objectName: "xrayTransportButton"
                        Layout.fillWidth: true
                        text: qsTr("Transport")
                        descriptionText: fields.model.transport === "xhttp" ? "XHTTP" : (fields.model.transport === "mkcp" ? "mKCP" : "RAW (TCP)")
                        rightImageSource: "qrc:/images/controls/chevron-right.svg"
                        onClicked: PageController.goToPage(PageEnum.PageProtocolXrayTransportSettings, true)
                    }
                    LabelWithButtonType {
                        objectName: "xraySecurityButton"
                        Layout.fillWidth: true
                        text: qsTr("Security")
                        descriptionText: fields.model.security === "tls" ? "TLS" : (fields.model.security === "reality" ? "Reality" : qsTr("None"))
                        rightImageSource: "qrc:/images/controls/chevron-right.svg"
                        onClicked: PageController.goToPage(PageEnum.PageProtocolXraySecuritySettings, true)
                    }
                    LabelWithButtonType {
                        objectName: "xrayFlowButton"
                        Layout.fillWidth: true
                        text: qsTr("Flow")
                        descriptionText: fields.model.flow === "" ? qsTr("None") : fields.model.flow
                        rightImageSource: "qrc:/images/controls/chevron-right.svg"
                        onClicked: PageController.goToPage(PageEnum.PageProtocolXrayFlowSettings, true)
                    }
                    LabelWithButtonType {
                        objectName: "xraySnapshotsButton"
                        Layout.fillWidth: true
                        text: qsTr("Saved settings")
                        descriptionText: qsTr("Keep these settings on this device and apply them again later")
                        rightImageSource: "qrc:/images/controls/chevron-right.svg"
                        visible: !root.isReadOnly
                        onClicked: PageController.goToPage(PageEnum.PageProtocolXraySnapshots, true)
                    }
                    CaptionTextType {
                        objectName: "xrayValidationErrors"
                        Layout.fillWidth: true
                        color: TessaroStyle.color.vibrantRed
                        // Re-read whenever a checked setting changes; the rules are the model's.
                        text: [fields.model.port, fields.model.security, fields.model.sni, fields.model.transport, fields.model.xhttpHost, fields.model.xhttpPath].length > 0 ? XrayConfigModel.validationErrors().join("\n") : ""
                        visible: text !== ""
                    }
                    BasicButtonType {
                        objectName: "xraySaveButton"
                        Layout.fillWidth: true
                        Layout.topMargin: 8
                        text: qsTr("Save")
                        visible: !root.isReadOnly
                        onClicked: {
                            if (xrayPortField.text !== fields.model.port)
                                fields.model.port = xrayPortField.text;
                            const errors = XrayConfigModel.validationErrors();
                            if (errors.length > 0) {
                                PageController.showErrorMessage(errors.join("\n"));
                                return;
                            }
                            saveFlow.saveServerSettings();
                        }
                    }
                    SecondaryButtonType {
                        objectName: "xrayResetButton"
                        Layout.fillWidth: true
                        text: qsTr("Reset settings")
                        visible: !root.isReadOnly
                        onClicked: {
                            XrayConfigModel.resetToDefaults();
                            PageController.showNotificationMessage(qsTr("Settings were reset to defaults. Tap Save to apply them on the server."));
                        }
                    }
                }
            }
        }
    }
}
