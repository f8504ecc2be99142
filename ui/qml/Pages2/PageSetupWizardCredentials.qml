import QtQuick
import QtQuick.Layouts
import PageEnum 1.0
import Style 1.0
import "../Config"
import "../Controls2"
import "../Controls2/TextTypes"

// The address, login and secret of the user's own server. The secret stays
// in its field and goes to the install controller only; it is never shown
// in a notification or written anywhere from here.
PageType {
    id: root

    // Host or IPv4 address with an optional port, as the address field expects.
    readonly property var addressPattern: /^(([0-9]{1,3}\.){3}[0-9]{1,3}|[A-Za-z0-9]([A-Za-z0-9-]{0,61}[A-Za-z0-9])?(\.[A-Za-z0-9]([A-Za-z0-9-]{0,61}[A-Za-z0-9])?)*)(:[0-9]{1,5})?$/

    // Checks the fields and shows their errors; false when a field is empty.
    // An address in an unexpected format is shown but does not stop.
    function validate() {
        const address = addressField.text.trim();
        const login = loginField.text.trim();
        const secret = secretField.text.trim();
        addressField.errorText = address === "" ? qsTr("Ip address cannot be empty") : (root.addressPattern.test(address) ? "" : qsTr("Enter the address in the format 255.255.255.255:88"));
        loginField.errorText = login === "" ? qsTr("Login cannot be empty") : "";
        secretField.errorText = secret === "" ? qsTr("Password/private key cannot be empty") : "";
        return address !== "" && login !== "" && secret !== "";
    }

    property bool checking: false

    function proceed() {
        if (root.checking || !root.validate())
            return;
        InstallController.setProcessedServerCredentials(addressField.text.trim(), loginField.text.trim(), secretField.text.trim());
        ServersUiController.processedServerId = "";
        PageController.showBusyIndicator(true);
        root.checking = InstallController.checkSshConnection();
        if (!root.checking)
            PageController.showBusyIndicator(false);
    }

    defaultActiveFocusItem: addressField.textField

    Connections {
        // Errors of the check reach the frame through the install controller's
        // error signals; the page only moves on when the server answered.
        function onSshConnectionChecked(isConnected) {
            if (!root.checking)
                return;
            root.checking = false;
            PageController.showBusyIndicator(false);
            if (isConnected)
                PageController.goToPage(PageEnum.PageSetupWizardEasy, true);
        }

        target: InstallController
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
                Layout.fillWidth: true
                backButton.objectName: "credentialsBackButton"
                backButtonVisible: true
                headerText: qsTr("Configure your server")

                onBackClicked: PageController.closePage()
            }
            TextFieldWithHeaderType {
                id: addressField

                objectName: "serverAddressField"
                Layout.fillWidth: true
                headerText: qsTr("Server IP address [:port]")
                placeholderText: "255.255.255.255:22"

                onAccepted: loginField.forceFieldFocus()
            }
            TextFieldWithHeaderType {
                id: loginField

                objectName: "serverLoginField"
                Layout.fillWidth: true
                headerText: qsTr("SSH Username")

                onAccepted: secretField.forceFieldFocus()
            }
            TextFieldWithHeaderType {
                id: secretField

                objectName: "serverSecretField"
                Layout.fillWidth: true
                headerText: qsTr("Password or SSH private key")
                isSecret: true

                onAccepted: root.proceed()
            }
            CaptionTextType {
                Layout.fillWidth: true
                color: TessaroStyle.color.mutedGray
                text: qsTr("A private key is pasted whole, from its BEGIN line to its END line; a key protected by a passphrase asks for it when the connection is checked.")
            }
            BasicButtonType {
                objectName: "credentialsContinueButton"
                Layout.fillWidth: true
                Layout.topMargin: 8
                text: qsTr("Continue")

                onClicked: root.proceed()
            }
        }
    }
}
