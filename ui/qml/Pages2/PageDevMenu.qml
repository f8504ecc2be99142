import QtQuick
import QtQuick.Layouts
import Style 1.0
import "../Config"
import "../Controls2"
import "../Controls2/TextTypes"

// Developer settings: the gateway endpoint and the development gateway.
PageType {
    id: root

    defaultActiveFocusItem: endpointField.textField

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
            spacing: 12

            HeaderType {
                Layout.fillWidth: true
                backButton.objectName: "devMenuBackButton"
                backButtonVisible: true
                headerText: qsTr("Dev menu")

                onBackClicked: PageController.closePage()
            }
            TextFieldWithHeaderType {
                id: endpointField

                objectName: "gatewayEndpointField"
                Layout.fillWidth: true
                headerText: qsTr("Gateway endpoint")
                text: SettingsController.gatewayEndpoint
            }
            RowLayout {
                Layout.fillWidth: true
                spacing: 8

                SecondaryButtonType {
                    objectName: "resetGatewayEndpointButton"
                    Layout.fillWidth: true
                    text: qsTr("Reset")

                    onClicked: {
                        SettingsController.resetGatewayEndpoint();
                        endpointField.text = SettingsController.gatewayEndpoint;
                        PageController.showNotificationMessage(qsTr("Settings saved"));
                    }
                }
                BasicButtonType {
                    objectName: "saveGatewayEndpointButton"
                    Layout.fillWidth: true
                    text: qsTr("Save")

                    onClicked: {
                        SettingsController.setGatewayEndpoint(endpointField.text.trim());
                        PageController.showNotificationMessage(qsTr("Settings saved"));
                    }
                }
            }
            SwitcherType {
                objectName: "devGatewayEnvSwitch"
                Layout.fillWidth: true
                checked: SettingsController.isDevGatewayEnv
                text: qsTr("Dev gateway environment")

                onToggled: SettingsController.toggleDevGatewayEnv(checked)
            }
        }
    }
}
