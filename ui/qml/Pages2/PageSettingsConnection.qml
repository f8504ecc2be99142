import QtQuick
import QtQuick.Layouts
import PageEnum 1.0
import "../Config"
import "../Controls2"

// Connection settings: the server's own DNS, custom DNS servers, split
// tunnelling by site and by application, and the kill switch.
PageType {
    id: root

    defaultActiveFocusItem: header.backButton

    Flickable {
        anchors.fill: parent
        clip: true
        contentHeight: content.implicitHeight + 2 * GC.defaultMargin

        ColumnLayout {
            id: content

            anchors.left: parent.left
            anchors.margins: GC.defaultMargin
            anchors.right: parent.right
            anchors.top: parent.top
            spacing: 4

            HeaderType {
                id: header

                Layout.bottomMargin: 12
                Layout.fillWidth: true
                backButton.objectName: "connectionBackButton"
                backButtonVisible: true
                headerText: qsTr("Connection")

                onBackClicked: PageController.closePage()
            }
            SwitcherType {
                id: serverDnsSwitch

                objectName: "serverDnsSwitch"
                Layout.fillWidth: true
                checked: SettingsController.tessaroDnsEnabled
                descriptionText: qsTr("When the DNS service is installed on the server, the connection resolves names through it")
                text: qsTr("Use the server's DNS")

                onToggled: SettingsController.toggleTessaroDns(checked)

                Connections {
                    function onTessaroDnsToggled(enable) {
                        serverDnsSwitch.checked = enable;
                    }

                    target: SettingsController
                }
            }
            DividerType {
                Layout.fillWidth: true
            }
            LabelWithButtonType {
                objectName: "connectionDnsButton"
                Layout.fillWidth: true
                descriptionText: qsTr("Used when the server's DNS is off or not installed")
                rightImageSource: "qrc:/images/controls/chevron-right.svg"
                text: qsTr("DNS servers")

                onClicked: PageController.goToPage(PageEnum.PageSettingsDns, true)
            }
            DividerType {
                Layout.fillWidth: true
            }
            LabelWithButtonType {
                objectName: "connectionSiteSplitTunnelingButton"
                Layout.fillWidth: true
                descriptionText: qsTr("Choose the sites that go through the VPN or around it")
                rightImageSource: "qrc:/images/controls/chevron-right.svg"
                text: qsTr("Site-based split tunneling")

                onClicked: PageController.goToPage(PageEnum.PageSettingsSplitTunneling, true)
            }
            DividerType {
                Layout.fillWidth: true
            }
            LabelWithButtonType {
                objectName: "connectionAppSplitTunnelingButton"
                Layout.fillWidth: true
                descriptionText: qsTr("Choose the applications that go through the VPN or around it")
                rightImageSource: "qrc:/images/controls/chevron-right.svg"
                text: qsTr("App-based split tunneling")

                onClicked: PageController.goToPage(PageEnum.PageSettingsAppSplitTunneling, true)
            }
            DividerType {
                Layout.fillWidth: true
            }
            LabelWithButtonType {
                objectName: "connectionKillSwitchButton"
                Layout.fillWidth: true
                descriptionText: qsTr("Blocks the internet when the VPN connection drops")
                rightImageSource: "qrc:/images/controls/chevron-right.svg"
                text: qsTr("KillSwitch")

                onClicked: PageController.goToPage(PageEnum.PageSettingsKillSwitch, true)
            }
        }
    }
}
