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

// The range of padding bytes XHTTP adds to its requests.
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
                backButton.objectName: "protocolXrayXPaddingBytesSettingsBackButton"
                headerText: qsTr("Padding bytes")

                onBackClicked: PageController.closePage()
            }

            Repeater {
                model: XrayConfigModel
                delegate: ColumnLayout {
                    id: fields
                    required property var model
                    Layout.fillWidth: true
                    spacing: 12
                    TextFieldWithHeaderType {
                        id: xPaddingBytesMinField
                        objectName: "xPaddingBytesMinField"
                        Layout.fillWidth: true
                        headerText: qsTr("Minimum padding bytes")
                        text: fields.model.xPaddingBytesMin
                        textField.readOnly: root.isReadOnly
                        validator: IntValidator {
                            bottom: 0
                            top: 2147483647
                        }
                        onEditingFinished: {
                            if (xPaddingBytesMinField.text !== fields.model.xPaddingBytesMin)
                                fields.model.xPaddingBytesMin = xPaddingBytesMinField.text;
                        }
                    }
                    TextFieldWithHeaderType {
                        id: xPaddingBytesMaxField
                        objectName: "xPaddingBytesMaxField"
                        Layout.fillWidth: true
                        headerText: qsTr("Maximum padding bytes")
                        text: fields.model.xPaddingBytesMax
                        textField.readOnly: root.isReadOnly
                        validator: IntValidator {
                            bottom: 0
                            top: 2147483647
                        }
                        onEditingFinished: {
                            if (xPaddingBytesMaxField.text !== fields.model.xPaddingBytesMax)
                                fields.model.xPaddingBytesMax = xPaddingBytesMaxField.text;
                        }
                    }
                }
            }
        }
    }
}
