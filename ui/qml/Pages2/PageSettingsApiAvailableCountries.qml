import QtQuick
import QtQuick.Layouts
import PageEnum 1.0
import "../Config"
import "../Controls2"

// The locations of a gateway server; choosing one moves the server's
// config there. Refused while a connection is being made or runs.
PageType {
    id: root

    readonly property string serverId: ServersUiController.processedServerId

    function chooseCountry(countryCode, countryName) {
        if (ConnectionController.isConnectionInProgress) {
            PageController.showNotificationMessage(qsTr("Unable change server location while trying to make an active connection"));
            return;
        }
        if (ConnectionController.isConnected) {
            PageController.showNotificationMessage(qsTr("Unable change server location while there is an active connection"));
            return;
        }
        d.waiting = true;
        PageController.showBusyIndicator(true);
        SubscriptionUiController.updateServiceFromGateway(root.serverId, countryCode, countryName);
    }

    defaultActiveFocusItem: header.backButton

    QtObject {
        id: d

        property bool waiting: false
        property bool waitingForAccount: false
    }
    Connections {
        function onRequestFinished(request, success) {
            if (d.waitingForAccount && request === "getAccountInfo") {
                d.waitingForAccount = false;
                PageController.showBusyIndicator(false);
                if (success)
                    PageController.goToPage(PageEnum.PageSettingsApiServerInfo, true);
                return;
            }
            if (!d.waiting || request !== "updateServiceFromGateway")
                return;
            d.waiting = false;
            PageController.showBusyIndicator(false);
        }

        target: SubscriptionUiController
    }
    ColumnLayout {
        anchors.fill: parent
        anchors.margins: GC.defaultMargin
        spacing: 8

        HeaderType {
            id: header

            Layout.fillWidth: true
            backButton.objectName: "countriesBackButton"
            backButtonVisible: true
            headerText: qsTr("Location for connection")

            onBackClicked: PageController.closePage()
        }
        LabelWithButtonType {
            objectName: "apiServerSettingsButton"
            Layout.fillWidth: true
            leftImageSource: "qrc:/images/controls/settings.svg"
            text: qsTr("Subscription settings")

            onClicked: {
                d.waitingForAccount = true;
                PageController.showBusyIndicator(true);
                SubscriptionUiController.getAccountInfo(root.serverId, false);
            }
        }
        ListView {
            id: countries

            objectName: "countriesList"
            Layout.fillHeight: true
            Layout.fillWidth: true
            clip: true
            currentIndex: ApiCountryModel.currentIndex
            model: ApiCountryModel

            delegate: LabelWithButtonType {
                required property int index
                required property string countryName
                required property string countryCode
                required property bool isWorkerExpired

                objectName: "country" + index
                descriptionText: isWorkerExpired ? qsTr("Subscription expired. Please renew") : ""
                rightImageSource: ListView.isCurrentItem ? "qrc:/images/controls/check.svg" : ""
                text: countryName
                width: countries.width

                onClicked: {
                    if (!ListView.isCurrentItem)
                        root.chooseCountry(countryCode, countryName);
                }
            }
        }
    }
}
