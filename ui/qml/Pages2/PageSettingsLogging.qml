import QtQuick
import QtQuick.Layouts
import "../Config"
import "../Controls2"
import "../Controls2/TextTypes"
import "../Components"

// Logging: the switch, the log folders, the export of the application's and
// the service's logs, and clearing them.
PageType {
    id: root

    defaultActiveFocusItem: header.backButton

    LogsExport {
        id: logsExport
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
            spacing: 4

            HeaderType {
                id: header

                Layout.bottomMargin: 12
                Layout.fillWidth: true
                backButton.objectName: "loggingBackButton"
                backButtonVisible: true
                descriptionText: qsTr("Logs help to find the cause of a problem. They are switched off automatically after 14 days, and the log files are deleted.")
                headerText: qsTr("Logging")

                onBackClicked: PageController.closePage()
            }
            SwitcherType {
                objectName: "enableLogsSwitch"
                Layout.fillWidth: true
                checked: SettingsController.isLoggingEnabled
                text: qsTr("Enable logs")

                onToggled: SettingsController.toggleLogging(checked)
            }
            DividerType {
                Layout.fillWidth: true
            }
            Header2TextType {
                Layout.fillWidth: true
                Layout.topMargin: 12
                text: qsTr("Client logs")
            }
            LabelWithButtonType {
                objectName: "openLogsFolderButton"
                Layout.fillWidth: true
                leftImageSource: "qrc:/images/controls/file.svg"
                text: qsTr("Open logs folder")

                onClicked: SettingsController.openLogsFolder()
            }
            LabelWithButtonType {
                objectName: "exportLogsButton"
                Layout.fillWidth: true
                leftImageSource: "qrc:/images/controls/share-2.svg"
                text: qsTr("Export logs")

                onClicked: logsExport.exportLogs(false)
            }
            Header2TextType {
                Layout.fillWidth: true
                Layout.topMargin: 12
                text: qsTr("Service logs")
            }
            LabelWithButtonType {
                objectName: "openServiceLogsFolderButton"
                Layout.fillWidth: true
                leftImageSource: "qrc:/images/controls/file.svg"
                text: qsTr("Open logs folder")
                visible: SettingsController.hasServiceLogsFolder

                onClicked: SettingsController.openServiceLogsFolder()
            }
            LabelWithButtonType {
                objectName: "exportServiceLogsButton"
                Layout.fillWidth: true
                leftImageSource: "qrc:/images/controls/share-2.svg"
                text: qsTr("Export logs")

                onClicked: logsExport.exportLogs(true)
            }
            DividerType {
                Layout.fillWidth: true
                Layout.topMargin: 12
            }
            LabelWithButtonType {
                objectName: "clearLogsButton"
                Layout.fillWidth: true
                leftImageSource: "qrc:/images/controls/trash.svg"
                text: qsTr("Clear logs")

                onClicked: clearLogsDrawer.open()
            }
        }
    }
    QuestionDrawer {
        id: clearLogsDrawer

        descriptionText: qsTr("The log files of the application and of the service will be deleted.")
        headerText: qsTr("Clear logs?")
        noButtonText: qsTr("Cancel")
        objectName: "clearLogsDrawer"
        yesButtonFunction: function () {
            PageController.showBusyIndicator(true);
            SettingsController.clearLogs();
            PageController.showBusyIndicator(false);
            PageController.showNotificationMessage(qsTr("Logs have been cleaned up"));
        }
        yesButtonText: qsTr("Continue")
    }
}
