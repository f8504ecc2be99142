import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import PageEnum 1.0
import Style 1.0
import "../Config"
import "../Controls2"
import "../Controls2/TextTypes"

// The home page: the connect button, the state labels and the drawer with
// the default server, the servers list and the protocol choice.
PageType {
    id: root

    // Controllers that are not published yet leave the page usable: every
    // read falls back to a neutral value.
    readonly property bool hasConnection: typeof ConnectionController !== "undefined"
    readonly property bool isConnected: hasConnection && ConnectionController.isConnected === true
    readonly property bool isConnectionInProgress: hasConnection && ConnectionController.isConnectionInProgress === true
    readonly property string connectionStateText: hasConnection && typeof ConnectionController.connectionStateText === "string" ? ConnectionController.connectionStateText : qsTr("Connect")
    readonly property string defaultServerName: typeof ServersUiController.defaultServerName === "string" ? ServersUiController.defaultServerName : ServersUiController.serverName(ServersUiController.getDefaultServerId())
    readonly property string defaultServerDescription: typeof ServersUiController.defaultServerDescriptionCollapsed === "string" ? ServersUiController.defaultServerDescriptionCollapsed : ""
    readonly property bool splitTunnelingEnabled: ServersUiController.isDefaultServerDefaultContainerHasSplitTunneling === true

    function chooseServer(index) {
        if (root.isConnected) {
            PageController.showNotificationMessage(qsTr("Unable change server while there is an active connection"));
            return;
        }
        if (typeof ServersUiController.setDefaultServerAtIndex === "function")
            ServersUiController.setDefaultServerAtIndex(index);
        serversDrawer.close();
    }

    function openServerSettings() {
        const serverId = ServersUiController.getDefaultServerId();
        if (serverId === "")
            return;
        if (ServersUiController.processedServerId !== undefined)
            ServersUiController.processedServerId = serverId;
        if (typeof ServersUiController.isServerFromApi === "function" && ServersUiController.isServerFromApi(serverId)) {
            if (ServersUiController.isServerCountrySelectionAvailable(serverId)) {
                PageController.goToPage(PageEnum.PageSettingsApiAvailableCountries, true);
                return;
            }
            PageController.showBusyIndicator(true);
            const loaded = SubscriptionUiController.getAccountInfo(serverId, false);
            PageController.showBusyIndicator(false);
            if (loaded)
                PageController.goToPage(PageEnum.PageSettingsApiServerInfo, true);
            return;
        }
        PageController.goToPage(PageEnum.PageSettingsServerInfo, true);
    }

    defaultActiveFocusItem: connectButton

    Connections {
        function onPreparingConfig() {
            PageController.showNotificationMessage(qsTr("Unable to disconnect during configuration preparation"));
        }

        ignoreUnknownSignals: true
        target: root.hasConnection ? ConnectionController : null
    }
    ColumnLayout {
        anchors.left: parent.left
        anchors.margins: GC.defaultMargin
        anchors.right: parent.right
        anchors.top: parent.top
        spacing: 8

        LabelWithButtonType {
            objectName: "loggingEnabledLabel"
            Layout.fillWidth: true
            text: qsTr("Logging enabled")
            textColor: TessaroStyle.color.goldenApricot
            visible: SettingsController.isLoggingEnabled === true

            onClicked: PageController.goToPage(PageEnum.PageSettingsLogging, true)
        }
        LabelWithButtonType {
            objectName: "devGatewayEnabledLabel"
            Layout.fillWidth: true
            text: qsTr("Dev gateway enabled")
            textColor: TessaroStyle.color.goldenApricot
            visible: SettingsController.isDevModeEnabled === true && SettingsController.isDevGatewayEnv === true

            onClicked: PageController.goToPage(PageEnum.PageDevMenu, true)
        }
        CaptionTextType {
            objectName: "splitTunnelingLabel"
            Layout.fillWidth: true
            horizontalAlignment: Text.AlignHCenter
            text: root.splitTunnelingEnabled ? qsTr("Split tunneling enabled") : qsTr("Split tunneling disabled")
        }
    }
    ColumnLayout {
        anchors.centerIn: parent
        spacing: 16

        BasicButtonType {
            id: connectButton

            objectName: "connectButton"
            Layout.alignment: Qt.AlignHCenter
            Layout.preferredWidth: 220
            text: root.connectionStateText

            onClicked: {
                if (root.hasConnection && typeof ConnectionController.connectButtonClicked === "function")
                    ConnectionController.connectButtonClicked();
            }
        }
        BusyIndicator {
            objectName: "connectionBusyRing"
            Layout.alignment: Qt.AlignHCenter
            running: root.isConnectionInProgress
            visible: running
        }
    }
    ColumnLayout {
        anchors.bottom: parent.bottom
        anchors.left: parent.left
        anchors.margins: GC.defaultMargin
        anchors.right: parent.right
        spacing: 4

        LabelWithButtonType {
            objectName: "defaultServerButton"
            Layout.fillWidth: true
            descriptionText: root.defaultServerDescription
            rightImageSource: "qrc:/images/controls/chevron-down.svg"
            text: root.defaultServerName

            onClicked: serversDrawer.open()
        }
    }
    DrawerType2 {
        id: serversDrawer

        objectName: "serversDrawer"
        parent: root

        ColumnLayout {
            anchors.fill: parent
            anchors.margins: GC.defaultMargin
            spacing: 8

            RowLayout {
                Layout.fillWidth: true

                HeaderType {
                    Layout.fillWidth: true
                    descriptionText: root.defaultServerDescription
                    headerText: root.defaultServerName
                }
                ImageButtonType {
                    objectName: "serverSettingsButton"
                    image: "qrc:/images/controls/settings.svg"
                    Accessible.name: qsTr("Server settings")

                    onClicked: {
                        serversDrawer.close();
                        root.openServerSettings();
                    }
                }
            }
            ListView {
                id: serversList

                objectName: "serversList"
                Layout.fillHeight: true
                Layout.fillWidth: true
                clip: true
                model: ServersModel

                delegate: LabelWithButtonType {
                    required property int index
                    required property string name

                    objectName: "serverItem" + index
                    descriptionText: {
                        if (model.isSubscriptionExpired === true)
                            return qsTr("Subscription expired. Please renew");
                        if (model.isSubscriptionExpiringSoon === true)
                            return qsTr("Subscription expiring soon");
                        return "";
                    }
                    required property var model
                    text: name
                    width: ListView.view.width

                    onClicked: root.chooseServer(index)
                }
            }
        }
    }
}
