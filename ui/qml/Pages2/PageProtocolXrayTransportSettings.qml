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

// The Xray transport: RAW (TCP), XHTTP with its request shaping, or mKCP
// with its timing and buffers. Values go into the settings model as they are
// entered; the model's checks show under the fields and the save on the
// main Xray page applies them.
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
                backButton.objectName: "protocolXrayTransportSettingsBackButton"
                headerText: qsTr("Transport")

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
                        objectName: "xrayTransportDropDown"
                        Layout.fillWidth: true
                        headerText: qsTr("Transport")
                        model: ["RAW (TCP)", "XHTTP", "mKCP"]
                        currentIndex: XrayConfigModel.transportOptions().indexOf(fields.model.transport)
                        enabled: !(root.isReadOnly)
                        onActivated: index => fields.model.transport = XrayConfigModel.transportOptions()[index]
                    }
                    DropDownType {
                        objectName: "xhttpModeDropDown"
                        Layout.fillWidth: true
                        headerText: qsTr("Mode")
                        model: XrayConfigModel.xhttpModeOptions()
                        currentIndex: XrayConfigModel.xhttpModeOptions().indexOf(fields.model.xhttpMode)
                        enabled: !(root.isReadOnly)
                        visible: fields.model.transport === "xhttp"
                        onActivated: (index, text) => fields.model.xhttpMode = text
                    }
                    TextFieldWithHeaderType {
                        id: xhttpHostField
                        objectName: "xhttpHostField"
                        Layout.fillWidth: true
                        headerText: qsTr("Host")
                        text: fields.model.xhttpHost
                        textField.readOnly: root.isReadOnly
                        visible: fields.model.transport === "xhttp"
                        onEditingFinished: {
                            if (xhttpHostField.text !== fields.model.xhttpHost)
                                fields.model.xhttpHost = xhttpHostField.text;
                        }
                    }
                    TextFieldWithHeaderType {
                        id: xhttpPathField
                        objectName: "xhttpPathField"
                        Layout.fillWidth: true
                        headerText: qsTr("Path")
                        text: fields.model.xhttpPath
                        textField.readOnly: root.isReadOnly
                        placeholderText: "/"
                        visible: fields.model.transport === "xhttp"
                        onEditingFinished: {
                            if (xhttpPathField.text !== fields.model.xhttpPath)
                                fields.model.xhttpPath = xhttpPathField.text;
                        }
                    }
                    DropDownType {
                        objectName: "xhttpHeadersTemplateDropDown"
                        Layout.fillWidth: true
                        headerText: qsTr("Headers template")
                        model: XrayConfigModel.xhttpHeadersTemplateOptions()
                        currentIndex: XrayConfigModel.xhttpHeadersTemplateOptions().indexOf(fields.model.xhttpHeadersTemplate)
                        enabled: !(root.isReadOnly)
                        visible: fields.model.transport === "xhttp"
                        onActivated: (index, text) => fields.model.xhttpHeadersTemplate = text
                    }
                    DropDownType {
                        objectName: "xhttpUplinkMethodDropDown"
                        Layout.fillWidth: true
                        headerText: qsTr("Uplink HTTP method")
                        model: XrayConfigModel.xhttpUplinkMethodOptions()
                        currentIndex: XrayConfigModel.xhttpUplinkMethodOptions().indexOf(fields.model.xhttpUplinkMethod)
                        enabled: !(root.isReadOnly)
                        visible: fields.model.transport === "xhttp"
                        onActivated: (index, text) => fields.model.xhttpUplinkMethod = text
                    }
                    SwitcherType {
                        objectName: "xhttpDisableGrpcSwitch"
                        Layout.fillWidth: true
                        text: qsTr("Disable gRPC header")
                        checked: fields.model.xhttpDisableGrpc
                        enabled: !(root.isReadOnly)
                        visible: fields.model.transport === "xhttp"
                        onToggled: fields.model.xhttpDisableGrpc = checked
                    }
                    SwitcherType {
                        objectName: "xhttpDisableSseSwitch"
                        Layout.fillWidth: true
                        text: qsTr("Disable SSE header")
                        checked: fields.model.xhttpDisableSse
                        enabled: !(root.isReadOnly)
                        visible: fields.model.transport === "xhttp"
                        onToggled: fields.model.xhttpDisableSse = checked
                    }
                    DropDownType {
                        objectName: "xhttpSessionPlacementDropDown"
                        Layout.fillWidth: true
                        headerText: qsTr("Session placement")
                        model: XrayConfigModel.xhttpSessionPlacementOptions()
                        currentIndex: XrayConfigModel.xhttpSessionPlacementOptions().indexOf(fields.model.xhttpSessionPlacement)
                        enabled: !(root.isReadOnly)
                        visible: fields.model.transport === "xhttp"
                        onActivated: (index, text) => fields.model.xhttpSessionPlacement = text
                    }
                    DropDownType {
                        objectName: "xhttpSessionKeyDropDown"
                        Layout.fillWidth: true
                        headerText: qsTr("Session key")
                        model: XrayConfigModel.xhttpSessionKeyOptions()
                        currentIndex: XrayConfigModel.xhttpSessionKeyOptions().indexOf(fields.model.xhttpSessionKey)
                        enabled: !(root.isReadOnly)
                        visible: fields.model.transport === "xhttp"
                        onActivated: (index, text) => fields.model.xhttpSessionKey = text
                    }
                    DropDownType {
                        objectName: "xhttpSeqPlacementDropDown"
                        Layout.fillWidth: true
                        headerText: qsTr("Sequence placement")
                        model: XrayConfigModel.xhttpSeqPlacementOptions()
                        currentIndex: XrayConfigModel.xhttpSeqPlacementOptions().indexOf(fields.model.xhttpSeqPlacement)
                        enabled: !(root.isReadOnly)
                        visible: fields.model.transport === "xhttp"
                        onActivated: (index, text) => fields.model.xhttpSeqPlacement = text
                    }
                    TextFieldWithHeaderType {
                        id: xhttpSeqKeyField
                        objectName: "xhttpSeqKeyField"
                        Layout.fillWidth: true
                        headerText: qsTr("Sequence key")
                        text: fields.model.xhttpSeqKey
                        textField.readOnly: root.isReadOnly
                        visible: fields.model.transport === "xhttp"
                        onEditingFinished: {
                            if (xhttpSeqKeyField.text !== fields.model.xhttpSeqKey)
                                fields.model.xhttpSeqKey = xhttpSeqKeyField.text;
                        }
                    }
                    DropDownType {
                        objectName: "xhttpUplinkDataPlacementDropDown"
                        Layout.fillWidth: true
                        headerText: qsTr("Uplink data placement")
                        model: XrayConfigModel.xhttpUplinkDataPlacementOptions()
                        currentIndex: XrayConfigModel.xhttpUplinkDataPlacementOptions().indexOf(fields.model.xhttpUplinkDataPlacement)
                        enabled: !(root.isReadOnly)
                        visible: fields.model.transport === "xhttp"
                        onActivated: (index, text) => fields.model.xhttpUplinkDataPlacement = text
                    }
                    TextFieldWithHeaderType {
                        id: xhttpUplinkDataKeyField
                        objectName: "xhttpUplinkDataKeyField"
                        Layout.fillWidth: true
                        headerText: qsTr("Uplink data key")
                        text: fields.model.xhttpUplinkDataKey
                        textField.readOnly: root.isReadOnly
                        visible: fields.model.transport === "xhttp"
                        onEditingFinished: {
                            if (xhttpUplinkDataKeyField.text !== fields.model.xhttpUplinkDataKey)
                                fields.model.xhttpUplinkDataKey = xhttpUplinkDataKeyField.text;
                        }
                    }
                    TextFieldWithHeaderType {
                        id: xhttpUplinkChunkSizeField
                        objectName: "xhttpUplinkChunkSizeField"
                        Layout.fillWidth: true
                        headerText: qsTr("Uplink chunk size")
                        text: fields.model.xhttpUplinkChunkSize
                        textField.readOnly: root.isReadOnly
                        visible: fields.model.transport === "xhttp"
                        validator: IntValidator {
                            bottom: 0
                            top: 2147483647
                        }
                        onEditingFinished: {
                            if (xhttpUplinkChunkSizeField.text !== fields.model.xhttpUplinkChunkSize)
                                fields.model.xhttpUplinkChunkSize = xhttpUplinkChunkSizeField.text;
                        }
                    }
                    TextFieldWithHeaderType {
                        id: xhttpScMaxBufferedPostsField
                        objectName: "xhttpScMaxBufferedPostsField"
                        Layout.fillWidth: true
                        headerText: qsTr("scMaxBufferedPosts")
                        text: fields.model.xhttpScMaxBufferedPosts
                        textField.readOnly: root.isReadOnly
                        visible: fields.model.transport === "xhttp"
                        validator: IntValidator {
                            bottom: 0
                            top: 2147483647
                        }
                        onEditingFinished: {
                            if (xhttpScMaxBufferedPostsField.text !== fields.model.xhttpScMaxBufferedPosts)
                                fields.model.xhttpScMaxBufferedPosts = xhttpScMaxBufferedPostsField.text;
                        }
                    }
                    TextFieldWithHeaderType {
                        id: xhttpScMaxEachPostBytesMinField
                        objectName: "xhttpScMaxEachPostBytesMinField"
                        Layout.fillWidth: true
                        headerText: qsTr("scMaxEachPostBytes, minimum")
                        text: fields.model.xhttpScMaxEachPostBytesMin
                        textField.readOnly: root.isReadOnly
                        visible: fields.model.transport === "xhttp"
                        validator: IntValidator {
                            bottom: 0
                            top: 2147483647
                        }
                        onEditingFinished: {
                            if (xhttpScMaxEachPostBytesMinField.text !== fields.model.xhttpScMaxEachPostBytesMin)
                                fields.model.xhttpScMaxEachPostBytesMin = xhttpScMaxEachPostBytesMinField.text;
                        }
                    }
                    TextFieldWithHeaderType {
                        id: xhttpScMaxEachPostBytesMaxField
                        objectName: "xhttpScMaxEachPostBytesMaxField"
                        Layout.fillWidth: true
                        headerText: qsTr("scMaxEachPostBytes, maximum")
                        text: fields.model.xhttpScMaxEachPostBytesMax
                        textField.readOnly: root.isReadOnly
                        visible: fields.model.transport === "xhttp"
                        validator: IntValidator {
                            bottom: 0
                            top: 2147483647
                        }
                        onEditingFinished: {
                            if (xhttpScMaxEachPostBytesMaxField.text !== fields.model.xhttpScMaxEachPostBytesMax)
                                fields.model.xhttpScMaxEachPostBytesMax = xhttpScMaxEachPostBytesMaxField.text;
                        }
                    }
                    TextFieldWithHeaderType {
                        id: xhttpScMinPostsIntervalMsMinField
                        objectName: "xhttpScMinPostsIntervalMsMinField"
                        Layout.fillWidth: true
                        headerText: qsTr("scMinPostsIntervalMs, minimum")
                        text: fields.model.xhttpScMinPostsIntervalMsMin
                        textField.readOnly: root.isReadOnly
                        visible: fields.model.transport === "xhttp"
                        validator: IntValidator {
                            bottom: 0
                            top: 2147483647
                        }
                        onEditingFinished: {
                            if (xhttpScMinPostsIntervalMsMinField.text !== fields.model.xhttpScMinPostsIntervalMsMin)
                                fields.model.xhttpScMinPostsIntervalMsMin = xhttpScMinPostsIntervalMsMinField.text;
                        }
                    }
                    TextFieldWithHeaderType {
                        id: xhttpScMinPostsIntervalMsMaxField
                        objectName: "xhttpScMinPostsIntervalMsMaxField"
                        Layout.fillWidth: true
                        headerText: qsTr("scMinPostsIntervalMs, maximum")
                        text: fields.model.xhttpScMinPostsIntervalMsMax
                        textField.readOnly: root.isReadOnly
                        visible: fields.model.transport === "xhttp"
                        validator: IntValidator {
                            bottom: 0
                            top: 2147483647
                        }
                        onEditingFinished: {
                            if (xhttpScMinPostsIntervalMsMaxField.text !== fields.model.xhttpScMinPostsIntervalMsMax)
                                fields.model.xhttpScMinPostsIntervalMsMax = xhttpScMinPostsIntervalMsMaxField.text;
                        }
                    }
                    TextFieldWithHeaderType {
                        id: xhttpScStreamUpServerSecsMinField
                        objectName: "xhttpScStreamUpServerSecsMinField"
                        Layout.fillWidth: true
                        headerText: qsTr("scStreamUpServerSecs, minimum")
                        text: fields.model.xhttpScStreamUpServerSecsMin
                        textField.readOnly: root.isReadOnly
                        visible: fields.model.transport === "xhttp"
                        validator: IntValidator {
                            bottom: 0
                            top: 2147483647
                        }
                        onEditingFinished: {
                            if (xhttpScStreamUpServerSecsMinField.text !== fields.model.xhttpScStreamUpServerSecsMin)
                                fields.model.xhttpScStreamUpServerSecsMin = xhttpScStreamUpServerSecsMinField.text;
                        }
                    }
                    TextFieldWithHeaderType {
                        id: xhttpScStreamUpServerSecsMaxField
                        objectName: "xhttpScStreamUpServerSecsMaxField"
                        Layout.fillWidth: true
                        headerText: qsTr("scStreamUpServerSecs, maximum")
                        text: fields.model.xhttpScStreamUpServerSecsMax
                        textField.readOnly: root.isReadOnly
                        visible: fields.model.transport === "xhttp"
                        validator: IntValidator {
                            bottom: 0
                            top: 2147483647
                        }
                        onEditingFinished: {
                            if (xhttpScStreamUpServerSecsMaxField.text !== fields.model.xhttpScStreamUpServerSecsMax)
                                fields.model.xhttpScStreamUpServerSecsMax = xhttpScStreamUpServerSecsMaxField.text;
                        }
                    }
                    LabelWithButtonType {
                        objectName: "xhttpXmuxButton"
                        Layout.fillWidth: true
                        text: qsTr("Multiplexing (xmux)")
                        descriptionText: fields.model.xmuxEnabled ? qsTr("On") : qsTr("Off")
                        rightImageSource: "qrc:/images/controls/chevron-right.svg"
                        visible: fields.model.transport === "xhttp"
                        onClicked: PageController.goToPage(PageEnum.PageProtocolXrayXmuxSettings, true)
                    }
                    LabelWithButtonType {
                        objectName: "xhttpXPaddingButton"
                        Layout.fillWidth: true
                        text: qsTr("Padding (xPadding)")
                        descriptionText: fields.model.xPaddingObfsMode ? qsTr("Obfuscation on") : qsTr("Obfuscation off")
                        rightImageSource: "qrc:/images/controls/chevron-right.svg"
                        visible: fields.model.transport === "xhttp"
                        onClicked: PageController.goToPage(PageEnum.PageProtocolXrayXPaddingSettings, true)
                    }
                    TextFieldWithHeaderType {
                        id: mkcpTtiField
                        objectName: "mkcpTtiField"
                        Layout.fillWidth: true
                        headerText: qsTr("TTI")
                        text: fields.model.mkcpTti
                        textField.readOnly: root.isReadOnly
                        visible: fields.model.transport === "mkcp"
                        validator: IntValidator {
                            bottom: 10
                            top: 100
                        }
                        onEditingFinished: {
                            if (mkcpTtiField.text !== fields.model.mkcpTti)
                                fields.model.mkcpTti = mkcpTtiField.text;
                        }
                    }
                    CaptionTextType {
                        Layout.fillWidth: true
                        color: TessaroStyle.color.mutedGray
                        text: qsTr("Range 10–100, default %1 ms").arg(XrayConfigModel.mkcpDefaultTti())
                        visible: fields.model.transport === "mkcp"
                    }
                    TextFieldWithHeaderType {
                        id: mkcpUplinkCapacityField
                        objectName: "mkcpUplinkCapacityField"
                        Layout.fillWidth: true
                        headerText: qsTr("Uplink capacity")
                        text: fields.model.mkcpUplinkCapacity
                        textField.readOnly: root.isReadOnly
                        visible: fields.model.transport === "mkcp"
                        validator: IntValidator {
                            bottom: 0
                            top: 2147483647
                        }
                        onEditingFinished: {
                            if (mkcpUplinkCapacityField.text !== fields.model.mkcpUplinkCapacity)
                                fields.model.mkcpUplinkCapacity = mkcpUplinkCapacityField.text;
                        }
                    }
                    CaptionTextType {
                        Layout.fillWidth: true
                        color: TessaroStyle.color.mutedGray
                        text: qsTr("≥ 0, default %1 MB/s").arg(XrayConfigModel.mkcpDefaultUplinkCapacity())
                        visible: fields.model.transport === "mkcp"
                    }
                    TextFieldWithHeaderType {
                        id: mkcpDownlinkCapacityField
                        objectName: "mkcpDownlinkCapacityField"
                        Layout.fillWidth: true
                        headerText: qsTr("Downlink capacity")
                        text: fields.model.mkcpDownlinkCapacity
                        textField.readOnly: root.isReadOnly
                        visible: fields.model.transport === "mkcp"
                        validator: IntValidator {
                            bottom: 0
                            top: 2147483647
                        }
                        onEditingFinished: {
                            if (mkcpDownlinkCapacityField.text !== fields.model.mkcpDownlinkCapacity)
                                fields.model.mkcpDownlinkCapacity = mkcpDownlinkCapacityField.text;
                        }
                    }
                    CaptionTextType {
                        Layout.fillWidth: true
                        color: TessaroStyle.color.mutedGray
                        text: qsTr("≥ 0, default %1 MB/s").arg(XrayConfigModel.mkcpDefaultDownlinkCapacity())
                        visible: fields.model.transport === "mkcp"
                    }
                    TextFieldWithHeaderType {
                        id: mkcpReadBufferSizeField
                        objectName: "mkcpReadBufferSizeField"
                        Layout.fillWidth: true
                        headerText: qsTr("Read buffer size")
                        text: fields.model.mkcpReadBufferSize
                        textField.readOnly: root.isReadOnly
                        visible: fields.model.transport === "mkcp"
                        validator: IntValidator {
                            bottom: 1
                            top: 2147483647
                        }
                        onEditingFinished: {
                            if (mkcpReadBufferSizeField.text !== fields.model.mkcpReadBufferSize)
                                fields.model.mkcpReadBufferSize = mkcpReadBufferSizeField.text;
                        }
                    }
                    CaptionTextType {
                        Layout.fillWidth: true
                        color: TessaroStyle.color.mutedGray
                        text: qsTr("≥ 1, default %1 MB").arg(XrayConfigModel.mkcpDefaultReadBufferSize())
                        visible: fields.model.transport === "mkcp"
                    }
                    TextFieldWithHeaderType {
                        id: mkcpWriteBufferSizeField
                        objectName: "mkcpWriteBufferSizeField"
                        Layout.fillWidth: true
                        headerText: qsTr("Write buffer size")
                        text: fields.model.mkcpWriteBufferSize
                        textField.readOnly: root.isReadOnly
                        visible: fields.model.transport === "mkcp"
                        validator: IntValidator {
                            bottom: 1
                            top: 2147483647
                        }
                        onEditingFinished: {
                            if (mkcpWriteBufferSizeField.text !== fields.model.mkcpWriteBufferSize)
                                fields.model.mkcpWriteBufferSize = mkcpWriteBufferSizeField.text;
                        }
                    }
                    CaptionTextType {
                        Layout.fillWidth: true
                        color: TessaroStyle.color.mutedGray
                        text: qsTr("≥ 1, default %1 MB").arg(XrayConfigModel.mkcpDefaultWriteBufferSize())
                        visible: fields.model.transport === "mkcp"
                    }
                    SwitcherType {
                        objectName: "mkcpCongestionSwitch"
                        Layout.fillWidth: true
                        text: qsTr("Congestion control")
                        checked: fields.model.mkcpCongestion
                        enabled: !(root.isReadOnly)
                        visible: fields.model.transport === "mkcp"
                        onToggled: fields.model.mkcpCongestion = checked
                    }
                    CaptionTextType {
                        objectName: "xrayTransportValidationErrors"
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
