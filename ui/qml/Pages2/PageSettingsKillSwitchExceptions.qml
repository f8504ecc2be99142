import QtQuick
import QtQuick.Layouts
import "../Config"
import "../Controls2"
import "../Components"

// The DNS servers that stay reachable while the kill switch blocks traffic:
// add, delete, import and export.
PageType {
    id: root

    // The field keeps a refused address for the user to correct; it empties
    // once the address is in the list.
    function addDns() {
        d.adding = true;
        AllowedDnsController.addDns(dnsField.text.trim());
        d.adding = false;
    }

    function importAddresses() {
        const fileName = SystemController.getFileName(qsTr("Open address file"), qsTr("Address files (*.json)"));
        if (fileName === "")
            return;
        importDrawer.fileName = fileName;
        importDrawer.open();
    }

    function exportAddresses() {
        const fileName = SystemController.getFileName(qsTr("Save addresses"), qsTr("Address files (*.json)"), "dns_exceptions.json", true, "json");
        if (fileName !== "")
            AllowedDnsController.exportDns(fileName);
    }

    defaultActiveFocusItem: header.backButton

    QtObject {
        id: d

        property bool adding: false
    }
    Connections {
        function onFinished(message) {
            if (d.adding)
                dnsField.clear();
            PageController.showNotificationMessage(message);
        }

        function onErrorOccurred(errorMessage) {
            // The message may quote a file, site or address: shown as text.
            PageController.showErrorMessage(GC.escapeHtml(errorMessage));
        }

        target: AllowedDnsController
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
                backButton.objectName: "dnsExceptionsBackButton"
                backButtonVisible: true
                descriptionText: qsTr("DNS servers listed here will remain accessible when KillSwitch is active")
                headerText: qsTr("DNS Exceptions")

                onBackClicked: PageController.closePage()
            }
            TextFieldWithHeaderType {
                id: dnsField

                objectName: "dnsExceptionField"
                Layout.fillWidth: true
                headerText: qsTr("IPv4 address")
                placeholderText: "1.1.1.1"

                onAccepted: root.addDns()
            }
            BasicButtonType {
                objectName: "addDnsExceptionButton"
                Layout.fillWidth: true
                enabled: dnsField.text !== ""
                text: qsTr("Add")

                onClicked: root.addDns()
            }
            ListView {
                id: dnsList

                objectName: "dnsExceptionsList"
                Layout.fillWidth: true
                Layout.preferredHeight: contentHeight
                interactive: false
                model: AllowedDnsModel

                delegate: LabelWithButtonType {
                    required property int index
                    required property string ip

                    objectName: "dnsExceptionItem" + index
                    rightImageSource: "qrc:/images/controls/trash.svg"
                    text: ip
                    width: ListView.view.width

                    onClicked: AllowedDnsController.removeDns(index)
                }
            }
            DividerType {
                Layout.fillWidth: true
            }
            LabelWithButtonType {
                objectName: "importExportDnsButton"
                Layout.fillWidth: true
                leftImageSource: "qrc:/images/controls/file.svg"
                text: qsTr("Import / Export addresses")

                onClicked: importExportDrawer.open()
            }
        }
    }
    QuestionDrawer {
        id: importExportDrawer

        headerText: qsTr("Import / Export addresses")
        noButtonFunction: function () {
            root.exportAddresses();
        }
        noButtonText: qsTr("Save address list")
        objectName: "importExportDnsDrawer"
        yesButtonFunction: function () {
            root.importAddresses();
        }
        yesButtonText: qsTr("Import")
    }
    QuestionDrawer {
        id: importDrawer

        property string fileName

        descriptionText: qsTr("The addresses of the file can replace the list or be added to it.")
        headerText: qsTr("Import addresses")
        noButtonFunction: function () {
            AllowedDnsController.importDns(importDrawer.fileName, false);
        }
        noButtonText: qsTr("Add imported addresses to existing ones")
        objectName: "importDnsDrawer"
        yesButtonFunction: function () {
            AllowedDnsController.importDns(importDrawer.fileName, true);
        }
        yesButtonText: qsTr("Replace address list")
    }
}
