import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import "../Config"
import "../Controls2"
import "../Components"

// Site-based split tunnelling: the switch, whether the listed sites go
// through the VPN or around it, and the site list with its import and
// export. Read-only while connected, and when the default server's own
// config already routes only part of the traffic.
PageType {
    id: root

    readonly property bool isConnected: ConnectionController.isConnected
    readonly property bool serverSplitsItself: ServersUiController.isDefaultServerDefaultContainerHasSplitTunneling
    // Route modes of the site list.
    readonly property int onlyListedSitesMode: 1
    readonly property int allExceptListedSitesMode: 2

    function addSite() {
        siteField.errorText = IpSplitTunnelingController.siteError(siteField.text);
        if (siteField.errorText !== "")
            return;
        IpSplitTunnelingController.addSite(siteField.text.trim());
        siteField.clear();
    }

    function importSites() {
        const fileName = SystemController.getFileName(qsTr("Open sites file"), qsTr("Sites files (*.json)"));
        if (fileName === "")
            return;
        importDrawer.fileName = fileName;
        importDrawer.open();
    }

    function exportSites() {
        const fileName = SystemController.getFileName(qsTr("Save sites"), qsTr("Sites files (*.json)"), "sites.json", true, "json");
        if (fileName !== "")
            IpSplitTunnelingController.exportSites(fileName);
    }

    function askToRemoveSite(index, url) {
        removeDrawer.siteIndex = index;
        removeDrawer.site = url;
        removeDrawer.open();
    }

    defaultActiveFocusItem: header.backButton

    StackView.onActivated: {
        if (root.isConnected)
            PageController.showNotificationMessage(qsTr("Cannot change split tunneling settings during active connection"));
        else if (root.serverSplitsItself)
            PageController.showNotificationMessage(qsTr("Default server does not support split tunneling function"));
    }

    Connections {
        function onFinished(message) {
            PageController.showNotificationMessage(message);
        }

        function onErrorOccurred(errorMessage) {
            // The message may quote a file, site or address: shown as text.
            PageController.showErrorMessage(GC.escapeHtml(errorMessage));
        }

        target: IpSplitTunnelingController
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
                id: header

                Layout.fillWidth: true
                backButton.objectName: "splitTunnelingBackButton"
                backButtonVisible: true
                headerText: qsTr("Site-based split tunneling")

                onBackClicked: PageController.closePage()
            }
            ColumnLayout {
                objectName: "splitTunnelingContent"
                Layout.fillWidth: true
                enabled: !root.isConnected && !root.serverSplitsItself
                spacing: 8

                SwitcherType {
                    objectName: "splitTunnelingSwitch"
                    Layout.fillWidth: true
                    checked: IpSplitTunnelingController.isSplitTunnelingEnabled
                    text: qsTr("Split tunneling")

                    onToggled: IpSplitTunnelingController.toggleSplitTunneling(checked)
                }
                LabelWithButtonType {
                    objectName: "onlyListedSitesButton"
                    Layout.fillWidth: true
                    rightImageSource: IpSplitTunnelingController.routeMode === root.onlyListedSitesMode ? "qrc:/images/controls/check.svg" : ""
                    text: qsTr("Only the listed sites go through the VPN")

                    onClicked: IpSplitTunnelingController.routeMode = root.onlyListedSitesMode
                }
                LabelWithButtonType {
                    objectName: "allExceptListedSitesButton"
                    Layout.fillWidth: true
                    rightImageSource: IpSplitTunnelingController.routeMode === root.allExceptListedSitesMode ? "qrc:/images/controls/check.svg" : ""
                    text: qsTr("The listed sites go around the VPN")

                    onClicked: IpSplitTunnelingController.routeMode = root.allExceptListedSitesMode
                }
                DividerType {
                    Layout.fillWidth: true
                }
                TextFieldWithHeaderType {
                    id: siteField

                    objectName: "siteField"
                    Layout.fillWidth: true
                    headerText: qsTr("Site or IP")
                    placeholderText: "example.com"

                    onAccepted: root.addSite()
                    // An emptied field has nothing wrong in it.
                    onTextChanged: {
                        if (siteField.text === "")
                            siteField.errorText = "";
                    }
                }
                BasicButtonType {
                    objectName: "addSiteButton"
                    Layout.fillWidth: true
                    enabled: siteField.text !== ""
                    text: qsTr("Add")

                    onClicked: root.addSite()
                }
                ListView {
                    id: sitesList

                    objectName: "sitesList"
                    Layout.fillWidth: true
                    Layout.preferredHeight: contentHeight
                    interactive: false
                    model: IpSplitTunnelingModel

                    delegate: LabelWithButtonType {
                        required property int index
                        required property string url
                        required property string ip

                        descriptionText: ip
                        objectName: "siteItem" + index
                        rightImageSource: "qrc:/images/controls/trash.svg"
                        text: url
                        width: ListView.view.width

                        // One press asks; only the answer removes the site.
                        onClicked: root.askToRemoveSite(index, url)
                    }
                }
                DividerType {
                    Layout.fillWidth: true
                }
                LabelWithButtonType {
                    objectName: "importSitesButton"
                    Layout.fillWidth: true
                    leftImageSource: "qrc:/images/controls/file.svg"
                    text: qsTr("Import")

                    onClicked: root.importSites()
                }
                LabelWithButtonType {
                    objectName: "exportSitesButton"
                    Layout.fillWidth: true
                    leftImageSource: "qrc:/images/controls/share-2.svg"
                    text: qsTr("Save site list")

                    onClicked: root.exportSites()
                }
                LabelWithButtonType {
                    objectName: "clearSitesButton"
                    Layout.fillWidth: true
                    enabled: sitesList.count > 0
                    leftImageSource: "qrc:/images/controls/trash.svg"
                    text: qsTr("Clear site list")

                    onClicked: clearDrawer.open()
                }
            }
        }
    }
    QuestionDrawer {
        id: importDrawer

        property string fileName

        descriptionText: qsTr("The sites of the file can replace the list or be added to it.")
        headerText: qsTr("Import sites")
        noButtonFunction: function () {
            IpSplitTunnelingController.importSites(importDrawer.fileName, false);
        }
        noButtonText: qsTr("Add imported sites to existing ones")
        objectName: "importSitesDrawer"
        yesButtonFunction: function () {
            IpSplitTunnelingController.importSites(importDrawer.fileName, true);
        }
        yesButtonText: qsTr("Replace site list")
    }
    QuestionDrawer {
        id: removeDrawer

        property int siteIndex: -1
        property string site

        headerText: qsTr("Remove %1 from the site list?").arg(removeDrawer.site)
        noButtonText: qsTr("Cancel")
        objectName: "removeSiteDrawer"
        yesButtonFunction: function () {
            // The row asked about, wherever it stands now.
            const row = sitesList.itemAtIndex(removeDrawer.siteIndex);
            if (row && row.text === removeDrawer.site)
                IpSplitTunnelingController.removeSite(removeDrawer.siteIndex);
        }
        yesButtonText: qsTr("Remove")
    }
    QuestionDrawer {
        id: clearDrawer

        headerText: qsTr("Clear site list?")
        noButtonText: qsTr("Cancel")
        objectName: "clearSitesDrawer"
        yesButtonFunction: function () {
            IpSplitTunnelingController.removeSites();
        }
        yesButtonText: qsTr("Continue")
    }
}
