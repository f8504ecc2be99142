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

// XHTTP padding (xPadding): whether the padding is obfuscated, where it is
// placed and how it is made, and the range of padding bytes.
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
                backButton.objectName: "protocolXrayXPaddingSettingsBackButton"
                headerText: qsTr("Padding (xPadding)")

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
                        objectName: "xPaddingObfsModeSwitch"
                        Layout.fillWidth: true
                        text: qsTr("Padding obfuscation")
                        checked: fields.model.xPaddingObfsMode
                        enabled: !(root.isReadOnly)
                        onToggled: fields.model.xPaddingObfsMode = checked
                    }
                    TextFieldWithHeaderType {
                        id: xPaddingKeyField
                        objectName: "xPaddingKeyField"
                        Layout.fillWidth: true
                        headerText: qsTr("Key")
                        text: fields.model.xPaddingKey
                        textField.readOnly: root.isReadOnly
                        visible: fields.model.xPaddingObfsMode
                        onEditingFinished: {
                            if (xPaddingKeyField.text !== fields.model.xPaddingKey)
                                fields.model.xPaddingKey = xPaddingKeyField.text;
                        }
                    }
                    TextFieldWithHeaderType {
                        id: xPaddingHeaderField
                        objectName: "xPaddingHeaderField"
                        Layout.fillWidth: true
                        headerText: qsTr("Header")
                        text: fields.model.xPaddingHeader
                        textField.readOnly: root.isReadOnly
                        visible: fields.model.xPaddingObfsMode
                        onEditingFinished: {
                            if (xPaddingHeaderField.text !== fields.model.xPaddingHeader)
                                fields.model.xPaddingHeader = xPaddingHeaderField.text;
                        }
                    }
                    DropDownType {
                        objectName: "xPaddingPlacementDropDown"
                        Layout.fillWidth: true
                        headerText: qsTr("Placement")
                        model: XrayConfigModel.xPaddingPlacementOptions()
                        currentIndex: XrayConfigModel.xPaddingPlacementOptions().indexOf(fields.model.xPaddingPlacement)
                        enabled: !(root.isReadOnly)
                        visible: fields.model.xPaddingObfsMode
                        onActivated: (index, text) => fields.model.xPaddingPlacement = text
                    }
                    DropDownType {
                        objectName: "xPaddingMethodDropDown"
                        Layout.fillWidth: true
                        headerText: qsTr("Method")
                        model: XrayConfigModel.xPaddingMethodOptions()
                        currentIndex: XrayConfigModel.xPaddingMethodOptions().indexOf(fields.model.xPaddingMethod)
                        enabled: !(root.isReadOnly)
                        visible: fields.model.xPaddingObfsMode
                        onActivated: (index, text) => fields.model.xPaddingMethod = text
                    }
                    LabelWithButtonType {
                        objectName: "xPaddingBytesButton"
                        Layout.fillWidth: true
                        text: qsTr("Padding bytes")
                        descriptionText: (fields.model.xPaddingBytesMin !== "" || fields.model.xPaddingBytesMax !== "") ? fields.model.xPaddingBytesMin + "–" + fields.model.xPaddingBytesMax : qsTr("Default")
                        rightImageSource: "qrc:/images/controls/chevron-right.svg"
                        onClicked: PageController.goToPage(PageEnum.PageProtocolXrayXPaddingBytesSettings, true)
                    }
                }
            }
        }
    }
}
