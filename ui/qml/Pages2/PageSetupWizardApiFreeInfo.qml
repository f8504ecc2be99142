import QtQuick
import QtQuick.Layouts
import Style 1.0
import "../Config"
import "../Controls2"
import "../Controls2/TextTypes"

// The free service of the gateway: what it offers and "Continue", which
// asks the gateway for its config. The frame reports the outcome (home on
// success, the error otherwise).
PageType {
    id: root

    defaultActiveFocusItem: continueButton

    Connections {
        function onRequestFinished(request, success) {
            if (request === "importFreeFromGateway")
                PageController.showBusyIndicator(false);
        }

        target: SubscriptionUiController
    }
    Flickable {
        anchors.bottom: continueButton.top
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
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
                backButton.objectName: "freeInfoBackButton"
                backButtonVisible: true
                descriptionText: ApiServicesModel.getSelectedServiceData("serviceDescription") ?? ""
                headerText: ApiServicesModel.getSelectedServiceName()

                onBackClicked: PageController.closePage()
            }
            Header2TextType {
                Layout.fillWidth: true
                text: qsTr("Free features")
            }
            Repeater {
                model: ApiBenefitsModel

                delegate: LabelWithButtonType {
                    required property int index
                    required property string title
                    required property string body

                    objectName: "freeBenefit" + index
                    Layout.fillWidth: true
                    descriptionText: body
                    enabled: false
                    text: title
                }
            }
        }
    }
    BasicButtonType {
        id: continueButton

        objectName: "freeInfoContinueButton"
        anchors.bottom: parent.bottom
        anchors.left: parent.left
        anchors.margins: GC.defaultMargin
        anchors.right: parent.right
        text: qsTr("Continue")

        onClicked: {
            PageController.showBusyIndicator(true);
            if (!SubscriptionUiController.importFreeFromGateway())
                PageController.showBusyIndicator(false);
        }
    }
}
