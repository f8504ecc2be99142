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

// The limits of XHTTP's connection multiplexing (xmux): ranges of concurrent
// streams, connections and reuse, and the keep-alive period.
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
                backButton.objectName: "protocolXrayXmuxSettingsBackButton"
                headerText: qsTr("Multiplexing (xmux)")

                onBackClicked: PageController.closePage()
            }

            Repeater {
                model: XrayConfigModel
                delegate: ColumnLayout {
                    id: fields
                    required property var model
                    Layout.fillWidth: true
                    spacing: 12
                    SwitcherType {
                        objectName: "xmuxEnabledSwitch"
                        Layout.fillWidth: true
                        text: qsTr("Multiplexing")
                        checked: fields.model.xmuxEnabled
                        enabled: !(root.isReadOnly)
                        onToggled: fields.model.xmuxEnabled = checked
                    }
                    TextFieldWithHeaderType {
                        id: xmuxMaxConcurrencyMinField
                        objectName: "xmuxMaxConcurrencyMinField"
                        Layout.fillWidth: true
                        headerText: qsTr("maxConcurrency, minimum")
                        text: fields.model.xmuxMaxConcurrencyMin
                        textField.readOnly: root.isReadOnly
                        visible: fields.model.xmuxEnabled
                        validator: IntValidator {
                            bottom: 0
                            top: 2147483647
                        }
                        onEditingFinished: {
                            if (xmuxMaxConcurrencyMinField.text !== fields.model.xmuxMaxConcurrencyMin)
                                fields.model.xmuxMaxConcurrencyMin = xmuxMaxConcurrencyMinField.text;
                        }
                    }
                    TextFieldWithHeaderType {
                        id: xmuxMaxConcurrencyMaxField
                        objectName: "xmuxMaxConcurrencyMaxField"
                        Layout.fillWidth: true
                        headerText: qsTr("maxConcurrency, maximum")
                        text: fields.model.xmuxMaxConcurrencyMax
                        textField.readOnly: root.isReadOnly
                        visible: fields.model.xmuxEnabled
                        validator: IntValidator {
                            bottom: 0
                            top: 2147483647
                        }
                        onEditingFinished: {
                            if (xmuxMaxConcurrencyMaxField.text !== fields.model.xmuxMaxConcurrencyMax)
                                fields.model.xmuxMaxConcurrencyMax = xmuxMaxConcurrencyMaxField.text;
                        }
                    }
                    TextFieldWithHeaderType {
                        id: xmuxMaxConnectionsMinField
                        objectName: "xmuxMaxConnectionsMinField"
                        Layout.fillWidth: true
                        headerText: qsTr("maxConnections, minimum")
                        text: fields.model.xmuxMaxConnectionsMin
                        textField.readOnly: root.isReadOnly
                        visible: fields.model.xmuxEnabled
                        validator: IntValidator {
                            bottom: 0
                            top: 2147483647
                        }
                        onEditingFinished: {
                            if (xmuxMaxConnectionsMinField.text !== fields.model.xmuxMaxConnectionsMin)
                                fields.model.xmuxMaxConnectionsMin = xmuxMaxConnectionsMinField.text;
                        }
                    }
                    TextFieldWithHeaderType {
                        id: xmuxMaxConnectionsMaxField
                        objectName: "xmuxMaxConnectionsMaxField"
                        Layout.fillWidth: true
                        headerText: qsTr("maxConnections, maximum")
                        text: fields.model.xmuxMaxConnectionsMax
                        textField.readOnly: root.isReadOnly
                        visible: fields.model.xmuxEnabled
                        validator: IntValidator {
                            bottom: 0
                            top: 2147483647
                        }
                        onEditingFinished: {
                            if (xmuxMaxConnectionsMaxField.text !== fields.model.xmuxMaxConnectionsMax)
                                fields.model.xmuxMaxConnectionsMax = xmuxMaxConnectionsMaxField.text;
                        }
                    }
                    TextFieldWithHeaderType {
                        id: xmuxCMaxReuseTimesMinField
                        objectName: "xmuxCMaxReuseTimesMinField"
                        Layout.fillWidth: true
                        headerText: qsTr("cMaxReuseTimes, minimum")
                        text: fields.model.xmuxCMaxReuseTimesMin
                        textField.readOnly: root.isReadOnly
                        visible: fields.model.xmuxEnabled
                        validator: IntValidator {
                            bottom: 0
                            top: 2147483647
                        }
                        onEditingFinished: {
                            if (xmuxCMaxReuseTimesMinField.text !== fields.model.xmuxCMaxReuseTimesMin)
                                fields.model.xmuxCMaxReuseTimesMin = xmuxCMaxReuseTimesMinField.text;
                        }
                    }
                    TextFieldWithHeaderType {
                        id: xmuxCMaxReuseTimesMaxField
                        objectName: "xmuxCMaxReuseTimesMaxField"
                        Layout.fillWidth: true
                        headerText: qsTr("cMaxReuseTimes, maximum")
                        text: fields.model.xmuxCMaxReuseTimesMax
                        textField.readOnly: root.isReadOnly
                        visible: fields.model.xmuxEnabled
                        validator: IntValidator {
                            bottom: 0
                            top: 2147483647
                        }
                        onEditingFinished: {
                            if (xmuxCMaxReuseTimesMaxField.text !== fields.model.xmuxCMaxReuseTimesMax)
                                fields.model.xmuxCMaxReuseTimesMax = xmuxCMaxReuseTimesMaxField.text;
                        }
                    }
                    TextFieldWithHeaderType {
                        id: xmuxHMaxRequestTimesMinField
                        objectName: "xmuxHMaxRequestTimesMinField"
                        Layout.fillWidth: true
                        headerText: qsTr("hMaxRequestTimes, minimum")
                        text: fields.model.xmuxHMaxRequestTimesMin
                        textField.readOnly: root.isReadOnly
                        visible: fields.model.xmuxEnabled
                        validator: IntValidator {
                            bottom: 0
                            top: 2147483647
                        }
                        onEditingFinished: {
                            if (xmuxHMaxRequestTimesMinField.text !== fields.model.xmuxHMaxRequestTimesMin)
                                fields.model.xmuxHMaxRequestTimesMin = xmuxHMaxRequestTimesMinField.text;
                        }
                    }
                    TextFieldWithHeaderType {
                        id: xmuxHMaxRequestTimesMaxField
                        objectName: "xmuxHMaxRequestTimesMaxField"
                        Layout.fillWidth: true
                        headerText: qsTr("hMaxRequestTimes, maximum")
                        text: fields.model.xmuxHMaxRequestTimesMax
                        textField.readOnly: root.isReadOnly
                        visible: fields.model.xmuxEnabled
                        validator: IntValidator {
                            bottom: 0
                            top: 2147483647
                        }
                        onEditingFinished: {
                            if (xmuxHMaxRequestTimesMaxField.text !== fields.model.xmuxHMaxRequestTimesMax)
                                fields.model.xmuxHMaxRequestTimesMax = xmuxHMaxRequestTimesMaxField.text;
                        }
                    }
                    TextFieldWithHeaderType {
                        id: xmuxHMaxReusableSecsMinField
                        objectName: "xmuxHMaxReusableSecsMinField"
                        Layout.fillWidth: true
                        headerText: qsTr("hMaxReusableSecs, minimum")
                        text: fields.model.xmuxHMaxReusableSecsMin
                        textField.readOnly: root.isReadOnly
                        visible: fields.model.xmuxEnabled
                        validator: IntValidator {
                            bottom: 0
                            top: 2147483647
                        }
                        onEditingFinished: {
                            if (xmuxHMaxReusableSecsMinField.text !== fields.model.xmuxHMaxReusableSecsMin)
                                fields.model.xmuxHMaxReusableSecsMin = xmuxHMaxReusableSecsMinField.text;
                        }
                    }
                    TextFieldWithHeaderType {
                        id: xmuxHMaxReusableSecsMaxField
                        objectName: "xmuxHMaxReusableSecsMaxField"
                        Layout.fillWidth: true
                        headerText: qsTr("hMaxReusableSecs, maximum")
                        text: fields.model.xmuxHMaxReusableSecsMax
                        textField.readOnly: root.isReadOnly
                        visible: fields.model.xmuxEnabled
                        validator: IntValidator {
                            bottom: 0
                            top: 2147483647
                        }
                        onEditingFinished: {
                            if (xmuxHMaxReusableSecsMaxField.text !== fields.model.xmuxHMaxReusableSecsMax)
                                fields.model.xmuxHMaxReusableSecsMax = xmuxHMaxReusableSecsMaxField.text;
                        }
                    }
                    TextFieldWithHeaderType {
                        id: xmuxHKeepAlivePeriodField
                        objectName: "xmuxHKeepAlivePeriodField"
                        Layout.fillWidth: true
                        headerText: qsTr("hKeepAlivePeriod")
                        text: fields.model.xmuxHKeepAlivePeriod
                        textField.readOnly: root.isReadOnly
                        visible: fields.model.xmuxEnabled
                        validator: IntValidator {
                            bottom: 0
                            top: 2147483647
                        }
                        onEditingFinished: {
                            if (xmuxHKeepAlivePeriodField.text !== fields.model.xmuxHKeepAlivePeriod)
                                fields.model.xmuxHKeepAlivePeriod = xmuxHKeepAlivePeriodField.text;
                        }
                    }
                }
            }
        }
    }
}
