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

// The onion address of the web site the server publishes through Tor,
// with its copy button.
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
                backButton.objectName: "serviceTorWebsiteSettingsBackButton"
                headerText: qsTr("Tor website settings")

                onBackClicked: PageController.closePage()
            }

            Repeater {
                model: TorConfigModel
                delegate: ColumnLayout {
                    id: fields
                    required property var model
                    Layout.fillWidth: true
                    spacing: 12
                    CopyFieldType {
                        objectName: "torWebsiteAddressField"
                        Layout.fillWidth: true
                        headerText: qsTr("Website address")
                        text: fields.model.site
                    }
                    ParagraphTextType {
                        Layout.fillWidth: true
                        color: TessaroStyle.color.mutedGray
                        text: qsTr("Use Tor Browser to open this address. The site's files live on your server; the address changes only when the service is installed again.")
                    }
                }
            }
        }
    }
}
