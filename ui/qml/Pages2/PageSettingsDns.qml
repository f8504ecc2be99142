import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import "../Config"
import "../Controls2"

// The DNS servers the connection uses when the server's own DNS is not in
// use. A gateway server brings its own DNS: the page is then read-only.
PageType {
    id: root

    readonly property bool isLocked: ServersUiController.isDefaultServerFromApi

    function save() {
        primaryField.errorText = SettingsController.dnsAddressError(primaryField.text, true);
        secondaryField.errorText = SettingsController.dnsAddressError(secondaryField.text, false);
        if (primaryField.errorText !== "" || secondaryField.errorText !== "")
            return;
        SettingsController.primaryDns = primaryField.text.trim();
        SettingsController.secondaryDns = secondaryField.text.trim();
        PageController.showNotificationMessage(qsTr("Settings saved"));
    }

    defaultActiveFocusItem: header.backButton

    StackView.onActivated: {
        if (root.isLocked)
            PageController.showNotificationMessage(qsTr("Default server does not support custom DNS"));
    }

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
                id: header

                Layout.fillWidth: true
                backButton.objectName: "dnsBackButton"
                backButtonVisible: true
                descriptionText: qsTr("If the server's DNS is off or not installed, the connection uses these DNS servers")
                headerText: qsTr("DNS servers")

                onBackClicked: PageController.closePage()
            }
            ColumnLayout {
                objectName: "dnsContent"
                Layout.fillWidth: true
                enabled: !root.isLocked
                spacing: 12

                TextFieldWithHeaderType {
                    id: primaryField

                    objectName: "primaryDnsField"
                    Layout.fillWidth: true
                    headerText: qsTr("Primary DNS")
                    text: SettingsController.primaryDns
                }
                TextFieldWithHeaderType {
                    id: secondaryField

                    objectName: "secondaryDnsField"
                    Layout.fillWidth: true
                    headerText: qsTr("Secondary DNS")
                    text: SettingsController.secondaryDns
                }
                SecondaryButtonType {
                    objectName: "dnsRestoreDefaultButton"
                    Layout.fillWidth: true
                    text: qsTr("Restore default")

                    onClicked: {
                        SettingsController.restoreDefaultDns();
                        primaryField.text = SettingsController.primaryDns;
                        secondaryField.text = SettingsController.secondaryDns;
                        primaryField.errorText = "";
                        secondaryField.errorText = "";
                        PageController.showNotificationMessage(qsTr("Settings have been reset"));
                    }
                }
                BasicButtonType {
                    objectName: "dnsSaveButton"
                    Layout.fillWidth: true
                    text: qsTr("Save")

                    onClicked: root.save()
                }
            }
        }
    }
}
