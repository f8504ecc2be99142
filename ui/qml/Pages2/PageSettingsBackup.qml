import QtQuick
import QtQuick.Layouts
import "../Config"
import "../Controls2"
import "../Controls2/TextTypes"
import "../Components"

// Saves the application's configuration to a backup file and restores it
// from one.
PageType {
    id: root

    function backUp() {
        const fileName = SystemController.getFileName(qsTr("Save backup file"), qsTr("Backup files (*.backup)"), "Quenvar.backup", true, "backup");
        if (fileName === "")
            return;
        // The file saving says whether it went through.
        PageController.showBusyIndicator(true);
        SettingsController.backupAppConfig(fileName);
        PageController.showBusyIndicator(false);
    }

    defaultActiveFocusItem: header.backButton

    BackupRestore {
        id: backupRestore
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
            spacing: 12

            HeaderType {
                id: header

                Layout.fillWidth: true
                backButton.objectName: "backupBackButton"
                backButtonVisible: true
                descriptionText: qsTr("The backup holds your servers, their keys and the application settings. Keep the file in a safe place.")
                headerText: qsTr("Backup")

                onBackClicked: PageController.closePage()
            }
            Header2TextType {
                Layout.fillWidth: true
                Layout.topMargin: 8
                text: qsTr("Back up your configuration")
            }
            ParagraphTextType {
                Layout.fillWidth: true
                text: qsTr("You can save your settings to a backup file to restore them the next time you install the application.")
            }
            BasicButtonType {
                objectName: "makeBackupButton"
                Layout.fillWidth: true
                text: qsTr("Make a backup")

                onClicked: root.backUp()
            }
            SecondaryButtonType {
                objectName: "restoreBackupButton"
                Layout.fillWidth: true
                text: qsTr("Restore from backup")

                onClicked: backupRestore.restore()
            }
        }
    }
}
