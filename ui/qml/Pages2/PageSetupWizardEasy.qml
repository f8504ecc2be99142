import QtQuick
import QtQuick.Layouts
import PageEnum 1.0
import SortFilterProxyModel 0.2
import "../Config"
import "../Controls2"

// The installation type for a new own server: one of the easy-setup
// containers, in their order, the first one chosen; or the manual list.
PageType {
    id: root

    property int selectedIndex: 0
    property bool manualSelected: false
    property int selectedContainer: -1
    property int selectedPort: 0
    property int selectedTransport: 0
    // Hidden when the page was opened from the connect button; reading the
    // flag clears it.
    property bool skipVisible: true

    function select(index) {
        root.manualSelected = false;
        root.selectedIndex = index;
        const container = easyContainers.get(index)["dockerContainer"]; // qmllint disable
        root.selectedContainer = container !== undefined ? container : -1;
        const protocol = ContainersModel.defaultProtocol(root.selectedContainer);
        root.selectedPort = InstallController.getPortForInstall(protocol);
        root.selectedTransport = InstallController.defaultTransportProto(protocol);
    }

    defaultActiveFocusItem: continueButton

    Component.onCompleted: {
        const fromConnectButton = PageController.isTriggeredByConnectButton();
        PageController.setTriggeredByConnectButton(false);
        root.skipVisible = !fromConnectButton;
        if (easyContainers.count > 0)
            root.select(0);
        else
            root.manualSelected = true;
    }

    SortFilterProxyModel {
        id: easyContainers

        sourceModel: ContainersModel

        // qmllint disable
        filters: [
            ValueFilter {
                roleName: "isEasySetupContainer"
                value: true
            }
        ]
        sorters: [
            RoleSorter {
                roleName: "easySetupOrder"
            }
        ]
        // qmllint enable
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
            spacing: 8

            HeaderType {
                Layout.fillWidth: true
                backButton.objectName: "easyBackButton"
                backButtonVisible: true
                headerText: qsTr("Choose Installation Type")

                onBackClicked: PageController.closePage()
            }
            Repeater {
                model: easyContainers

                delegate: LabelWithButtonType {
                    required property int index
                    required property string easySetupHeader
                    required property string easySetupDescription

                    objectName: "easySetupItem" + index
                    Layout.fillWidth: true
                    checked: !root.manualSelected && root.selectedIndex === index
                    descriptionText: easySetupDescription
                    rightImageSource: checked ? "qrc:/images/controls/check.svg" : ""
                    text: easySetupHeader

                    onClicked: root.select(index)
                }
            }
            LabelWithButtonType {
                objectName: "manualSetupItem"
                Layout.fillWidth: true
                checked: root.manualSelected
                descriptionText: qsTr("Choose a VPN protocol")
                rightImageSource: checked ? "qrc:/images/controls/check.svg" : ""
                text: qsTr("Manual")

                onClicked: root.manualSelected = true
            }
            BasicButtonType {
                id: continueButton

                objectName: "easyContinueButton"
                Layout.fillWidth: true
                Layout.topMargin: 16
                text: qsTr("Continue")

                onClicked: {
                    if (root.manualSelected) {
                        PageController.goToPage(PageEnum.PageSetupWizardProtocols, true);
                        return;
                    }
                    if (root.selectedContainer < 0)
                        return;
                    ContainersModel.setProcessedContainerIndex(root.selectedContainer);
                    ServersUiController.processedContainerIndex = root.selectedContainer;
                    PageController.goToPage(PageEnum.PageSetupWizardInstalling, true);
                    InstallController.install(root.selectedContainer, root.selectedPort, root.selectedTransport, ServersUiController.processedServerId);
                }
            }
            SecondaryButtonType {
                objectName: "skipSetupButton"
                Layout.fillWidth: true
                text: qsTr("Skip setup")
                visible: root.skipVisible

                onClicked: {
                    PageController.goToPage(PageEnum.PageSetupWizardInstalling, true);
                    InstallController.addEmptyServer();
                }
            }
        }
    }
}
