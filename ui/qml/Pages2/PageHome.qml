import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import SortFilterProxyModel 0.2
import PageEnum 1.0
import Style 1.0
import "../Config"
import "../Controls2"
import "../Controls2/TextTypes"

// The home page: the connect button, the state labels and the drawer with
// the default server, its protocol choice and the servers list. Choices that
// would change the tunnel are refused while it is up or coming up.
PageType {
    id: root

    readonly property bool isConnected: ConnectionController.isConnected
    readonly property bool isConnectionInProgress: ConnectionController.isConnectionInProgress
    readonly property string defaultServerId: ServersUiController.defaultServerId
    readonly property bool isGatewayServer: ServersUiController.isDefaultServerFromApi
    readonly property bool splitTunnelingEnabled: ServersUiController.isDefaultServerDefaultContainerHasSplitTunneling
    readonly property bool hasWriteAccess: ServersUiController.isServerHasWriteAccess(root.defaultServerId)
    readonly property string serverImage: ServersUiController.defaultServerImagePathCollapsed
    // The gateway protocols of the default server and the one in use; read
    // again whenever the default server changes or a change comes back.
    property var gatewayProtocols: []
    property string gatewayProtocol: ""
    // The protocol to put back when the gateway refuses a change.
    property string previousGatewayProtocol: ""
    property bool gatewayUpdatePending: false
    property bool accountInfoPending: false

    function refreshGatewayProtocols() {
        if (!root.isGatewayServer || root.defaultServerId === "") {
            root.gatewayProtocols = [];
            root.gatewayProtocol = "";
            return;
        }
        root.gatewayProtocols = SubscriptionUiController.availableProtocols(root.defaultServerId);
        root.gatewayProtocol = SubscriptionUiController.currentProtocol(root.defaultServerId);
    }

    function chooseServer(index) {
        if (index === ServersUiController.getServerIndexById(root.defaultServerId)) {
            serversDrawer.close();
            return;
        }
        if (root.isConnected) {
            PageController.showNotificationMessage(qsTr("Unable change server while there is an active connection"));
            return;
        }
        ServersUiController.setDefaultServerAtIndex(index);
        serversDrawer.close();
    }

    // A container not yet on the server (listed for a server the user may
    // change) is installed first; the home page comes back with this list.
    function chooseContainer(container, isInstalled) {
        if (container === ServersUiController.serverDefaultContainer(root.defaultServerId))
            return;
        if (!isInstalled) {
            serversDrawer.close();
            ServersUiController.processedServerId = root.defaultServerId;
            ServersUiController.processedContainerIndex = container;
            PageController.goToPage(PageEnum.PageSetupWizardProtocolSettings, true);
            return;
        }
        if (root.isConnected) {
            PageController.showNotificationMessage(qsTr("Unable change protocol while there is an active connection"));
            return;
        }
        ServersUiController.setDefaultContainer(root.defaultServerId, container);
    }

    function chooseGatewayProtocol(protocol) {
        if (protocol === root.gatewayProtocol)
            return;
        if (root.isConnectionInProgress) {
            PageController.showNotificationMessage(qsTr("Unable change protocol while trying to make an active connection"));
            return;
        }
        if (root.isConnected) {
            PageController.showNotificationMessage(qsTr("Cannot change protocol during active connection"));
            return;
        }
        root.previousGatewayProtocol = root.gatewayProtocol;
        SubscriptionUiController.setCurrentProtocol(root.defaultServerId, protocol);
        root.gatewayProtocol = protocol;
        PageController.showBusyIndicator(true);
        root.gatewayUpdatePending = SubscriptionUiController.updateServiceFromGateway(root.defaultServerId, "", "", true);
        if (!root.gatewayUpdatePending)
            root.restoreGatewayProtocol();
    }

    function restoreGatewayProtocol() {
        PageController.showBusyIndicator(false);
        SubscriptionUiController.setCurrentProtocol(root.defaultServerId, root.previousGatewayProtocol);
        root.gatewayProtocol = root.previousGatewayProtocol;
    }

    function openServerSettings() {
        const serverId = root.defaultServerId;
        if (serverId === "")
            return;
        ServersUiController.processedServerId = serverId;
        if (!ServersUiController.isServerFromApi(serverId)) {
            PageController.goToPage(PageEnum.PageSettingsServerInfo, true);
            return;
        }
        if (ServersUiController.isServerCountrySelectionAvailable(serverId)) {
            PageController.goToPage(PageEnum.PageSettingsApiAvailableCountries, true);
            return;
        }
        PageController.showBusyIndicator(true);
        root.accountInfoPending = SubscriptionUiController.getAccountInfo(serverId, false);
        if (!root.accountInfoPending)
            PageController.showBusyIndicator(false);
    }

    defaultActiveFocusItem: connectButton

    Component.onCompleted: root.refreshGatewayProtocols()
    onDefaultServerIdChanged: root.refreshGatewayProtocols()
    onIsGatewayServerChanged: root.refreshGatewayProtocols()

    Connections {
        function onRestorePageHomeState(isContainerInstalled) {
            if (isContainerInstalled)
                serversDrawer.open();
        }

        target: PageController
    }
    Connections {
        function onPreparingConfig() {
            PageController.showNotificationMessage(qsTr("Unable to disconnect during configuration preparation"));
        }

        target: ConnectionController
    }
    Connections {
        function onRequestFinished(request, success) {
            if (request === "updateServiceFromGateway" && root.gatewayUpdatePending) {
                root.gatewayUpdatePending = false;
                if (success) {
                    PageController.showBusyIndicator(false);
                    root.refreshGatewayProtocols();
                } else {
                    root.restoreGatewayProtocol();
                }
            } else if (request === "getAccountInfo" && root.accountInfoPending) {
                root.accountInfoPending = false;
                PageController.showBusyIndicator(false);
                if (success)
                    PageController.goToPage(PageEnum.PageSettingsApiServerInfo, true);
            }
        }

        target: SubscriptionUiController
    }
    SortFilterProxyModel {
        id: installedContainers

        sourceModel: DefaultServerContainersModel

        // A server the user may change lists what can be installed on it as
        // well.
        // qmllint disable
        filters: [
            ValueFilter {
                roleName: "isVpnContainer"
                value: true
            },
            AnyOf {
                ValueFilter {
                    roleName: "isInstalled"
                    value: true
                }
                AllOf {
                    ValueFilter {
                        roleName: "isInstallationAllowed"
                        value: true
                    }
                    ValueFilter {
                        roleName: "isSupported"
                        value: true
                    }
                }
            },
            ValueFilter {
                enabled: !root.hasWriteAccess
                roleName: "isInstalled"
                value: true
            }
        ]
        sorters: [
            RoleSorter {
                roleName: "installPageOrder"
            }
        ]
        // qmllint enable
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
            visible: SettingsController.isLoggingEnabled

            onClicked: PageController.goToPage(PageEnum.PageSettingsLogging, true)
        }
        LabelWithButtonType {
            objectName: "devGatewayEnabledLabel"
            Layout.fillWidth: true
            text: qsTr("Dev gateway enabled")
            textColor: TessaroStyle.color.goldenApricot
            visible: SettingsController.isDevModeEnabled && SettingsController.isDevGatewayEnv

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
            text: ConnectionController.connectionStateText

            onClicked: ConnectionController.connectButtonClicked()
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

        RowLayout {
            Layout.fillWidth: true
            spacing: 8

            Image {
                objectName: "defaultServerImage"
                source: root.serverImage
                sourceSize.height: 24
                sourceSize.width: 32
                visible: root.serverImage !== ""
            }
            LabelWithButtonType {
                objectName: "defaultServerButton"
                Layout.fillWidth: true
                descriptionText: ServersUiController.defaultServerDescriptionCollapsed
                rightImageSource: "qrc:/images/controls/chevron-down.svg"
                text: ServersUiController.defaultServerName

                onClicked: serversDrawer.open()
            }
        }
    }
    DrawerType2 {
        id: serversDrawer

        objectName: "serversDrawer"
        parent: root

        // Each opening shows the chosen protocol, wherever the list was left.
        onAboutToShow: protocolChoice.showSelected()

        ColumnLayout {
            anchors.fill: parent
            anchors.margins: GC.defaultMargin
            spacing: 8

            RowLayout {
                Layout.fillWidth: true

                Image {
                    objectName: "expandedServerImage"
                    Layout.alignment: Qt.AlignTop
                    source: root.serverImage
                    sourceSize.height: 36
                    sourceSize.width: 48
                    visible: root.serverImage !== ""
                }
                HeaderType {
                    Layout.fillWidth: true
                    descriptionText: ServersUiController.defaultServerDescriptionExpanded
                    headerText: ServersUiController.defaultServerName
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
            Header2TextType {
                Layout.fillWidth: true
                text: qsTr("Protocol")
                visible: protocolChoice.count > 0 || gatewayProtocolChoice.count > 0
            }
            ListViewWithRadioButtonType {
                id: protocolChoice

                objectName: "protocolChoice"
                Layout.fillWidth: true
                Layout.preferredHeight: Math.min(contentHeight, 3 * TessaroStyle.controlHeight)
                model: root.isGatewayServer ? null : installedContainers
                // Found by the container itself: display names are not
                // unique. The name property notifies a new default container.
                selectedIndex: {
                    ServersUiController.defaultServerDefaultContainerName;
                    const current = ServersUiController.serverDefaultContainer(root.defaultServerId);
                    for (let i = 0; i < installedContainers.count; ++i) {
                        if (installedContainers.get(i)["dockerContainer"] === current) // qmllint disable
                            return i;
                    }
                    return -1;
                }
                textRole: "name"
                visible: !root.isGatewayServer

                onSelected: index => {
                    const row = installedContainers.get(index); // qmllint disable
                    root.chooseContainer(row["dockerContainer"], row["isInstalled"]);
                }
            }
            ListViewWithRadioButtonType {
                id: gatewayProtocolChoice

                objectName: "gatewayProtocolChoice"
                Layout.fillWidth: true
                Layout.preferredHeight: Math.min(contentHeight, 3 * TessaroStyle.controlHeight)
                model: root.isGatewayServer ? root.gatewayProtocols : null
                selectedIndex: root.gatewayProtocols.indexOf(root.gatewayProtocol)
                textRole: "modelData"
                visible: root.isGatewayServer

                onSelected: index => root.chooseGatewayProtocol(root.gatewayProtocols[index])
            }
            DividerType {
                Layout.fillWidth: true
            }
            ListView {
                id: serversList

                // The keyboard focus walks the servers (each row is a control).
                property bool isFocusable: true

                objectName: "serversList"
                Layout.fillHeight: true
                Layout.fillWidth: true
                clip: true
                model: ServersModel

                delegate: LabelWithButtonType {
                    required property int index
                    required property string name
                    required property string serverDescription
                    required property bool isSubscriptionExpired
                    required property bool isSubscriptionExpiringSoon

                    objectName: "serverItem" + index
                    descriptionText: {
                        if (isSubscriptionExpired)
                            return qsTr("Subscription expired. Please renew");
                        if (isSubscriptionExpiringSoon)
                            return qsTr("Subscription expiring soon");
                        return serverDescription;
                    }
                    rightImageSource: index === ServersUiController.getServerIndexById(root.defaultServerId) ? "qrc:/images/controls/check.svg" : ""
                    text: name
                    width: ListView.view.width

                    onClicked: root.chooseServer(index)
                }
            }
        }
    }
}
