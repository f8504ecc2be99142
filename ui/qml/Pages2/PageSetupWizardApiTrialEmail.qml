import QtQuick
import QtQuick.Layouts
import Style 1.0
import "../Config"
import "../Controls2"
import "../Controls2/TextTypes"

// The e-mail address for a trial of the premium service; the gateway sends
// the account to it and the trial's config is added.
PageType {
    id: root

    readonly property var emailPattern: /^[^\s@]+@[^\s@]+\.[^\s@]+$/

    function requestTrial() {
        const email = emailField.text.trim();
        if (!root.emailPattern.test(email)) {
            emailField.errorText = qsTr("Enter a valid email address");
            return;
        }
        emailField.errorText = "";
        PageController.showBusyIndicator(true);
        if (!SubscriptionUiController.importTrialFromGateway(email))
            PageController.showBusyIndicator(false);
    }

    defaultActiveFocusItem: emailField.textField

    Connections {
        function onRequestFinished(request, success) {
            if (request === "importTrialFromGateway")
                PageController.showBusyIndicator(false);
        }

        function onTrialEmailError(message) {
            emailField.errorText = message;
        }

        target: SubscriptionUiController
    }
    ColumnLayout {
        anchors.left: parent.left
        anchors.margins: GC.defaultMargin
        anchors.right: parent.right
        anchors.top: parent.top
        spacing: 12

        HeaderType {
            Layout.fillWidth: true
            backButton.objectName: "trialEmailBackButton"
            backButtonVisible: true
            descriptionText: qsTr("The trial's details are sent to this address.")
            headerText: qsTr("Create an account")

            onBackClicked: PageController.closePage()
        }
        TextFieldWithHeaderType {
            id: emailField

            objectName: "trialEmailField"
            Layout.fillWidth: true
            headerText: qsTr("Email")
            maximumLength: 254
            placeholderText: "name@example.com"

            onAccepted: root.requestTrial()
        }
        BasicButtonType {
            objectName: "trialEmailContinueButton"
            Layout.fillWidth: true
            Layout.topMargin: 8
            text: qsTr("Continue")

            onClicked: root.requestTrial()
        }
    }
}
