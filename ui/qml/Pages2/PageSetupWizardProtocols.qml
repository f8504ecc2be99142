import QtQuick
import QtQuick.Layouts
import PageEnum 1.0
import SortFilterProxyModel 0.2
import "../Config"
import "../Controls2"

// The manual installation: every protocol that can be installed on the
// processed server, in the installation order; a choice opens its settings.
PageType {
    id: root

    defaultActiveFocusItem: protocolsList

    SortFilterProxyModel {
        id: installableContainers

        sourceModel: ContainersModel

        // qmllint disable
        filters: [
            ValueFilter {
                roleName: "isVpnContainer"
                value: true
            },
            ValueFilter {
                roleName: "isInstallationAllowed"
                value: true
            },
            ValueFilter {
                roleName: "isSupported"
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
        anchors.fill: parent
        anchors.margins: GC.defaultMargin
        spacing: 8

        HeaderType {
            Layout.fillWidth: true
            backButton.objectName: "protocolsBackButton"
            backButtonVisible: true
            descriptionText: qsTr("Choose the protocol to install on the server")
            headerText: qsTr("VPN protocol")

            onBackClicked: PageController.closePage()
        }
        ListView {
            id: protocolsList

            objectName: "setupProtocolsList"
            Layout.fillHeight: true
            Layout.fillWidth: true
            clip: true
            model: installableContainers

            delegate: LabelWithButtonType {
                required property int index
                required property string name
                required property string description
                required property int dockerContainer

                objectName: "setupProtocolItem" + index
                descriptionText: description
                rightImageSource: "qrc:/images/controls/chevron-right.svg"
                text: name
                width: ListView.view.width

                onClicked: {
                    ContainersModel.setProcessedContainerIndex(dockerContainer);
                    ServersUiController.processedContainerIndex = dockerContainer;
                    PageController.goToPage(PageEnum.PageSetupWizardProtocolSettings, true);
                }
            }
        }
    }
}
