import QtQuick
import QtQuick.Layouts
import PageEnum 1.0
import ProtocolEnum 1.0
import Style 1.0
import "../Config"
import "../Controls2"
import "../Controls2/TextTypes"

// The port and the network protocol of the chosen protocol before it is
// installed on the processed server. A kind the containers model does not
// allow to install says so and offers nothing to install.
PageType {
    id: root

    readonly property int container: ServersUiController.processedContainerIndex
    readonly property bool installationAllowed: ContainersModel.isInstallationAllowed(root.container)
    readonly property int protocol: ContainersModel.defaultProtocol(root.container)
    readonly property bool transportChangeable: InstallController.defaultTransportProtoChangeable(root.protocol)
    // A kind whose port cannot be chosen shows the ports it uses (none for
    // a kind that uses no port of the server).
    readonly property bool portChangeable: InstallController.defaultPortChangeable(root.protocol)
    readonly property var fixedPorts: InstallController.fixedPorts(root.container)
    property int transport: InstallController.defaultTransportProto(root.protocol)

    function install() {
        if (!root.installationAllowed)
            return;
        const port = root.portChangeable ? parseInt(portField.text, 10) : InstallController.defaultPort(root.protocol);
        if (root.portChangeable && (!(port >= 1 && port <= 65535) || String(port) !== portField.text.trim())) {
            portField.errorText = qsTr("The port must be in the range of 1 to 65535");
            return;
        }
        portField.errorText = "";
        PageController.goToPage(PageEnum.PageSetupWizardInstalling, true);
        InstallController.install(root.container, port, root.transport, ServersUiController.processedServerId);
    }

    defaultActiveFocusItem: (root.installationAllowed ? (root.portChangeable ? portField.textField : installButton) : header.backButton) as Item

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
                backButton.objectName: "protocolSettingsBackButton"
                backButtonVisible: true
                descriptionText: root.installationAllowed ? "" : qsTr("This protocol is no longer supported.")
                headerText: qsTr("Installing %1").arg(ContainersModel.getProcessedContainerName())

                onBackClicked: PageController.closePage()
            }
            Header2TextType {
                Layout.fillWidth: true
                text: qsTr("Network protocol")
                visible: root.installationAllowed && root.transportChangeable
            }
            RowLayout {
                Layout.fillWidth: true
                spacing: 8
                visible: root.installationAllowed && root.transportChangeable

                BasicButtonType {
                    objectName: "transportUdpButton"
                    Layout.fillWidth: true
                    defaultColor: root.transport === TransportProto.Udp ? TessaroStyle.color.paleGray : TessaroStyle.color.charcoalGray
                    text: "UDP"
                    textColor: root.transport === TransportProto.Udp ? TessaroStyle.color.midnightBlack : TessaroStyle.color.paleGray

                    onClicked: root.transport = TransportProto.Udp
                }
                BasicButtonType {
                    objectName: "transportTcpButton"
                    Layout.fillWidth: true
                    defaultColor: root.transport === TransportProto.Tcp ? TessaroStyle.color.paleGray : TessaroStyle.color.charcoalGray
                    text: "TCP"
                    textColor: root.transport === TransportProto.Tcp ? TessaroStyle.color.midnightBlack : TessaroStyle.color.paleGray

                    onClicked: root.transport = TransportProto.Tcp
                }
            }
            TextFieldWithHeaderType {
                id: portField

                objectName: "installPortField"
                Layout.fillWidth: true
                enabled: root.portChangeable
                headerText: root.fixedPorts.length > 1 ? qsTr("Ports") : qsTr("Port")
                text: root.portChangeable ? String(InstallController.getPortForInstall(root.protocol)) : root.fixedPorts.join(", ")
                visible: root.installationAllowed && (root.portChangeable || root.fixedPorts.length > 0)

                onAccepted: root.install()
            }
            BasicButtonType {
                id: installButton

                objectName: "installButton"
                Layout.fillWidth: true
                Layout.topMargin: 16
                text: qsTr("Install")
                visible: root.installationAllowed

                onClicked: root.install()
            }
        }
    }
}
