import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import PageEnum 1.0
import Style 1.0
import "../Config"
import "../Controls2"
import "../Controls2/TextTypes"

// The services of the gateway; a choice opens the free or the premium
// service's page.
PageType {
    id: root

    property bool loading: false

    function openService(index) {
        ApiServicesModel.setServiceIndex(index);
        if (ApiServicesModel.getSelectedServiceData("isPremium") === true)
            PageController.goToPage(PageEnum.PageSetupWizardApiPremiumInfo, true);
        else
            PageController.goToPage(PageEnum.PageSetupWizardApiFreeInfo, true);
    }

    defaultActiveFocusItem: servicesList

    Component.onCompleted: root.loading = ServicesCatalogUiController.fillAvailableServices()

    Connections {
        function onFillAvailableServicesFinished(success) {
            root.loading = false;
        }

        target: ServicesCatalogUiController
    }
    ColumnLayout {
        anchors.fill: parent
        anchors.margins: GC.defaultMargin
        spacing: 12

        HeaderType {
            Layout.fillWidth: true
            backButton.objectName: "servicesListBackButton"
            backButtonVisible: true
            headerText: qsTr("VPN by Tessaro")

            onBackClicked: PageController.closePage()
        }
        BusyIndicator {
            objectName: "servicesLoadingIndicator"
            Layout.alignment: Qt.AlignHCenter
            running: root.loading
            visible: running
        }
        ParagraphTextType {
            objectName: "noServicesText"
            Layout.fillWidth: true
            color: TessaroStyle.color.mutedGray
            text: qsTr("No services are available right now. Try again later.")
            visible: !root.loading && servicesList.count === 0
        }
        ListView {
            id: servicesList

            objectName: "apiServicesList"
            Layout.fillHeight: true
            Layout.fillWidth: true
            clip: true
            model: ApiServicesModel
            spacing: 12

            delegate: CardType {
                required property int index
                required property string name
                required property string cardDescription
                required property bool isServiceAvailable

                objectName: "apiServiceCard" + index
                bodyText: cardDescription
                enabled: isServiceAvailable
                headerText: name
                width: ListView.view.width

                onClicked: root.openService(index)
            }
        }
    }
}
