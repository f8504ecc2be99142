import QtQuick
import QtQuick.Layouts
import PageEnum 1.0
import "../Config"
import "../Controls2"

// The kill switch: on or off, the strict mode, and the DNS servers that
// stay reachable while it blocks. Not changeable while connected.
PageType {
    id: root

    // False (with the reason shown) while a connection is up.
    function mayChange() {
        if (!ConnectionController.isConnected)
            return true;
        PageController.showNotificationMessage(qsTr("KillSwitch settings cannot be changed during an active connection"));
        return false;
    }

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
            spacing: 8

            HeaderType {
                id: header

                Layout.fillWidth: true
                backButton.objectName: "killSwitchBackButton"
                backButtonVisible: true
                descriptionText: qsTr("Blocks all internet traffic when the VPN connection drops, so that nothing leaves the device unprotected")
                headerText: qsTr("KillSwitch")

                onBackClicked: PageController.closePage()
            }
            SwitcherType {
                id: killSwitch

                objectName: "killSwitchSwitch"
                Layout.fillWidth: true
                checked: SettingsController.isKillSwitchEnabled
                text: qsTr("Enable KillSwitch")

                onToggled: {
                    if (root.mayChange())
                        SettingsController.isKillSwitchEnabled = checked;
                    else
                        checked = Qt.binding(() => SettingsController.isKillSwitchEnabled);
                }
            }
            SwitcherType {
                id: strictSwitch

                objectName: "strictKillSwitchSwitch"
                Layout.fillWidth: true
                checked: SettingsController.strictKillSwitchEnabled
                descriptionText: qsTr("Internet access stays blocked even while the VPN is switched off on purpose")
                enabled: SettingsController.isKillSwitchEnabled
                text: qsTr("Strict mode")

                onToggled: {
                    if (root.mayChange())
                        SettingsController.strictKillSwitchEnabled = checked;
                    else
                        checked = Qt.binding(() => SettingsController.strictKillSwitchEnabled);
                }
            }
            DividerType {
                Layout.fillWidth: true
            }
            LabelWithButtonType {
                objectName: "dnsExceptionsButton"
                Layout.fillWidth: true
                descriptionText: qsTr("DNS servers listed here will remain accessible when KillSwitch is active")
                rightImageSource: "qrc:/images/controls/chevron-right.svg"
                text: qsTr("DNS Exceptions")

                onClicked: PageController.goToPage(PageEnum.PageSettingsKillSwitchExceptions, true)
            }
        }
    }
}
