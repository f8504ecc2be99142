import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import PageEnum 1.0
import SortFilterProxyModel 0.2
import Style 1.0
import "../Components"
import "../Config"
import "../Controls2"
import "../Controls2/TextTypes"

// Sharing a server the user manages: on the "Connection" tab a connection
// for a new user in the chosen format, on the "Users" tab the users who
// have one, to rename or revoke.
PageType {
    id: root

    readonly property string serverId: ServersUiController.processedServerId
    readonly property string serverName: ServersUiController.serverName(serverId)
    property int container: -1
    property string containerName
    property int format: ShareFormat.ConnectionKey
    // The formats of the chosen container, read again with every choice.
    readonly property var formats: ExportController.shareFormats(root.container)
    property bool waitingForExport: false
    property int revokedRow: -1

    // The formats a connection is shared in (numbered as the export
    // controller's).
    enum ShareFormat {
        ConnectionKey,
        OpenVpn,
        WireGuard,
        Twg,
        Xray
    }

    function chooseServer(serverId) {
        ServersUiController.processedServerId = serverId;
        root.chooseContainer(-1, "");
        if (shareableContainers.count > 0) {
            const first = shareableContainers.get(0); // qmllint disable
            root.chooseContainer(first.dockerContainer, first.name);
        }
    }

    function chooseContainer(container, name) {
        root.container = container;
        root.containerName = name;
        root.format = PageShare.ShareFormat.ConnectionKey;
        if (container >= 0)
            InstallController.updateProtocols(root.serverId, container);
        if (tabs.currentIndex === 1)
            root.refreshUsers();
    }

    function refreshUsers() {
        if (root.serverId !== "" && root.container >= 0)
            ExportController.updateClientManagementModel(root.serverId, root.container);
    }

    function offers(format) {
        return root.formats.indexOf(format) >= 0;
    }

    function share() {
        const clientName = clientNameField.text.trim();
        if (clientName === "" || root.container < 0)
            return;
        root.waitingForExport = true;
        PageController.showBusyIndicator(true);
        if (!ExportController.share(root.format, root.serverId, root.container, clientName)) {
            root.waitingForExport = false;
            PageController.showBusyIndicator(false);
        }
    }

    function endWaitWithoutResult() {
        if (root.waitingForExport && !ExportController.busy && ExportController.config === "") {
            root.waitingForExport = false;
            PageController.showBusyIndicator(false);
        }
    }

    function showShareConnectionPage() {
        const captions = [qsTr("Save Quenvar config"), qsTr("Save OpenVPN config"), qsTr("Save WireGuard config"), qsTr("Save TessaroWG config"), qsTr("Save XRay config")];
        const extensions = [".vpn", ".ovpn", ".conf", ".conf", ".json"];
        const fileName = root.format === PageShare.ShareFormat.ConnectionKey ? "quenvar_for_" + clientNameField.text.trim() : clientNameField.text.trim();
        PageController.goToShareConnectionPage(qsTr("Connection to ") + root.serverName, qsTr("File with connection settings to ") + root.serverName, captions[root.format], extensions[root.format], fileName);
    }

    defaultActiveFocusItem: clientNameField.textField

    Component.onCompleted: {
        let serverId = root.serverId;
        if (serverId === "" || !ServersUiController.isServerHasWriteAccess(serverId) || ServersUiController.isServerFromApi(serverId)) {
            serverId = shareableServers.count > 0 ? shareableServers.get(0).serverId : ""; // qmllint disable
        }
        if (serverId !== "")
            root.chooseServer(serverId);
    }

    component ChoiceItem: LabelWithButtonType {
        required property bool isChosen

        checked: isChosen
        rightImageSource: isChosen ? "qrc:/images/controls/check.svg" : ""
    }

    SortFilterProxyModel {
        id: shareableServers

        sourceModel: ServersModel

        // qmllint disable
        filters: [
            ValueFilter {
                roleName: "hasWriteAccess"
                value: true
            },
            ValueFilter {
                roleName: "isServerFromGatewayApi"
                value: false
            }
        ]
        // qmllint enable
    }
    SortFilterProxyModel {
        id: shareableContainers

        sourceModel: ContainersModel

        // qmllint disable
        filters: [
            ValueFilter {
                roleName: "isInstalled"
                value: true
            },
            ValueFilter {
                roleName: "isShareable"
                value: true
            }
        ]
        // qmllint enable
    }
    SortFilterProxyModel {
        id: foundClients

        sourceModel: ClientManagementModel

        // qmllint disable
        filters: [
            RegExpFilter {
                caseSensitivity: Qt.CaseInsensitive
                pattern: ".*" + searchField.text.replace(/[.*+?^${}()|[\]\\]/g, "\\$&") + ".*"
                roleName: "clientName"
            }
        ]
        // qmllint enable
    }
    // The list of containers may fill after the page: the first one is
    // chosen then.
    Connections {
        function onCountChanged() {
            if (root.container < 0 && shareableContainers.count > 0) {
                const first = shareableContainers.get(0); // qmllint disable
                root.chooseContainer(first.dockerContainer, first.name);
            }
        }

        target: shareableContainers
    }
    Connections {
        function onExportConfigChanged() {
            if (!root.waitingForExport || ExportController.config === "")
                return;
            root.waitingForExport = false;
            PageController.showBusyIndicator(false);
            root.showShareConnectionPage();
        }

        function onBusyChanged() {
            // The result, if any, is taken just after the busy flag drops: a
            // generation that ended without one is known only then (its
            // error is shown by the frame).
            Qt.callLater(root.endWaitWithoutResult); // qmllint disable
        }

        function onRevokeConfigFinished() {
            PageController.showNotificationMessage(qsTr("Config revoked"));
            root.refreshUsers();
        }

        // The users' list read, a rename or a revocation on the server.
        function onUsersBusyChanged() {
            PageController.showBusyIndicator(ExportController.usersBusy);
        }

        target: ExportController
    }
    ColumnLayout {
        anchors.fill: parent
        anchors.margins: GC.defaultMargin
        spacing: 8

        HeaderType {
            Layout.fillWidth: true
            headerText: qsTr("Share")
        }
        TabBar {
            id: tabs

            objectName: "shareTabBar"
            Layout.fillWidth: true

            background: Item {
            }

            onCurrentIndexChanged: {
                if (currentIndex === 1)
                    root.refreshUsers();
            }

            TabButtonType {
                objectName: "shareConnectionTab"
                text: qsTr("Connection")
            }
            TabButtonType {
                objectName: "shareUsersTab"
                text: qsTr("Users")
            }
        }
        StackLayout {
            Layout.fillHeight: true
            Layout.fillWidth: true
            currentIndex: tabs.currentIndex

            // Inset by the focus ring's width, so that the ring of a control
            // at the view's edge is not cut off.
            Flickable {
                bottomMargin: TessaroStyle.focusRingOffset
                clip: true
                contentHeight: connectionContent.implicitHeight
                topMargin: TessaroStyle.focusRingOffset

                ColumnLayout {
                    id: connectionContent

                    anchors.left: parent.left
                    anchors.leftMargin: TessaroStyle.focusRingOffset
                    anchors.right: parent.right
                    anchors.rightMargin: TessaroStyle.focusRingOffset
                    anchors.top: parent.top
                    spacing: 8

                    TextFieldWithHeaderType {
                        id: clientNameField

                        objectName: "shareClientNameField"
                        Layout.fillWidth: true
                        errorText: text.trim() === "" ? qsTr("User name cannot be empty") : ""
                        headerText: qsTr("User name")
                        maximumLength: 20
                        text: qsTr("New client")
                    }
                    LabelTextType {
                        Layout.fillWidth: true
                        Layout.topMargin: 8
                        text: qsTr("Server")
                    }
                    Repeater {
                        model: shareableServers

                        delegate: ChoiceItem {
                            required property int index
                            required property string name
                            required property string serverId

                            objectName: "shareServer" + index
                            Layout.fillWidth: true
                            isChosen: serverId === root.serverId
                            text: name

                            onClicked: root.chooseServer(serverId)
                        }
                    }
                    LabelTextType {
                        Layout.fillWidth: true
                        Layout.topMargin: 8
                        text: qsTr("Protocol")
                    }
                    // Nothing to choose: the page says what is missing, as
                    // Share stays unavailable without it.
                    ParagraphTextType {
                        objectName: "shareMissingText"
                        Layout.fillWidth: true
                        text: shareableServers.count === 0 ? qsTr("No server can be shared. Add a server of your own to share connections to it.") : qsTr("No protocol on this server can be shared. Install a VPN protocol on the server to share connections to it.")
                        visible: root.container < 0 && shareableContainers.count === 0
                    }
                    Repeater {
                        model: shareableContainers

                        delegate: ChoiceItem {
                            required property string name
                            required property int dockerContainer

                            objectName: "shareContainer" + dockerContainer
                            Layout.fillWidth: true
                            isChosen: dockerContainer === root.container
                            text: name

                            onClicked: root.chooseContainer(dockerContainer, name)
                        }
                    }
                    LabelTextType {
                        Layout.fillWidth: true
                        Layout.topMargin: 8
                        text: qsTr("Connection format")
                        visible: root.container >= 0
                    }
                    ChoiceItem {
                        objectName: "shareFormatKey"
                        Layout.fillWidth: true
                        isChosen: root.format === PageShare.ShareFormat.ConnectionKey
                        text: qsTr("Quenvar connection key")
                        visible: root.container >= 0

                        onClicked: root.format = PageShare.ShareFormat.ConnectionKey
                    }
                    ChoiceItem {
                        objectName: "shareFormatOpenVpn"
                        Layout.fillWidth: true
                        isChosen: root.format === PageShare.ShareFormat.OpenVpn
                        text: qsTr("OpenVPN native format")
                        visible: root.offers(PageShare.ShareFormat.OpenVpn)

                        onClicked: root.format = PageShare.ShareFormat.OpenVpn
                    }
                    ChoiceItem {
                        objectName: "shareFormatWireGuard"
                        Layout.fillWidth: true
                        isChosen: root.format === PageShare.ShareFormat.WireGuard
                        text: qsTr("WireGuard native format")
                        visible: root.offers(PageShare.ShareFormat.WireGuard)

                        onClicked: root.format = PageShare.ShareFormat.WireGuard
                    }
                    ChoiceItem {
                        objectName: "shareFormatTwg"
                        Layout.fillWidth: true
                        isChosen: root.format === PageShare.ShareFormat.Twg
                        text: qsTr("TessaroWG native format")
                        visible: root.offers(PageShare.ShareFormat.Twg)

                        onClicked: root.format = PageShare.ShareFormat.Twg
                    }
                    ChoiceItem {
                        objectName: "shareFormatXray"
                        Layout.fillWidth: true
                        isChosen: root.format === PageShare.ShareFormat.Xray
                        text: qsTr("XRay native format")
                        visible: root.offers(PageShare.ShareFormat.Xray)

                        onClicked: root.format = PageShare.ShareFormat.Xray
                    }
                    BasicButtonType {
                        objectName: "shareButton"
                        Layout.fillWidth: true
                        Layout.topMargin: 16
                        enabled: root.container >= 0 && clientNameField.text.trim() !== ""
                        text: qsTr("Share")

                        onClicked: root.share()
                    }
                    LabelWithButtonType {
                        objectName: "shareFullAccessButton"
                        Layout.fillWidth: true
                        Layout.topMargin: 8
                        descriptionText: qsTr("Use for your own devices, or share with those you trust to manage the server.")
                        rightImageSource: "qrc:/images/controls/chevron-right.svg"
                        text: qsTr("Share full access to the server and VPN")

                        onClicked: PageController.goToPage(PageEnum.PageShareFullAccess, true)
                    }
                }
            }
            ColumnLayout {
                spacing: 8

                TextFieldWithHeaderType {
                    id: searchField

                    objectName: "shareSearchField"
                    Layout.fillWidth: true
                    headerText: qsTr("Search")
                }
                ListView {
                    id: clientsList

                    objectName: "shareClientsList"
                    Layout.fillHeight: true
                    Layout.fillWidth: true
                    clip: true
                    model: foundClients

                    delegate: LabelWithButtonType {
                        id: clientItem

                        required property int index
                        required property string clientName
                        required property string creationDate
                        required property string latestHandshake
                        required property string dataReceived
                        required property string dataSent
                        required property string allowedIps

                        objectName: "shareClient" + index
                        descriptionText: qsTr("Creation date: %1").arg(creationDate)
                        text: clientName
                        width: clientsList.width

                        onClicked: clientDrawer.show(foundClients.mapToSource(index), clientItem)
                    }
                }
            }
        }
    }
    ClientInfoDrawer {
        id: clientDrawer

        objectName: "clientInfoDrawer"

        onRenameRequested: (row, name) => ExportController.renameClient(row, name, root.serverId, root.container)
        onRevokeRequested: (row, name) => {
            questionDrawer.headerText = qsTr("Revoke the config for a user - %1?").arg(name);
            questionDrawer.descriptionText = qsTr("The user will no longer be able to connect to your server.");
            questionDrawer.yesButtonFunction = function () {
                ExportController.revokeConfig(row, root.serverId, root.container);
            };
            questionDrawer.open();
        }
    }
    QuestionDrawer {
        id: questionDrawer

        objectName: "shareQuestionDrawer"
        noButtonText: qsTr("Cancel")
        yesButtonText: qsTr("Continue")
    }
}
