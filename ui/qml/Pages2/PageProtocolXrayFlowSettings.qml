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

// The XTLS flow of the Xray server; the current one is ticked.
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
                backButton.objectName: "protocolXrayFlowSettingsBackButton"
                headerText: qsTr("Flow")

                onBackClicked: PageController.closePage()
            }

            Repeater {
                model: XrayConfigModel
                delegate: ColumnLayout {
                    id: fields
                    required property var model
                    Layout.fillWidth: true
                    spacing: 12
                    Repeater {
                        model: XrayConfigModel.flowOptions()
                        delegate: LabelWithButtonType {
                            id: flowOption
                            required property int index
                            required property string modelData
                            objectName: "xrayFlowOption" + index
                            Layout.fillWidth: true
                            enabled: !root.isReadOnly
                            rightImageSource: fields.model.flow === flowOption.modelData ? "qrc:/images/controls/check.svg" : ""
                            text: flowOption.modelData === "" ? qsTr("None") : flowOption.modelData
                            onClicked: fields.model.flow = flowOption.modelData
                        }
                    }
                }
            }
        }
    }
}
