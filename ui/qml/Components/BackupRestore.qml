import QtQuick

// The restore of the application's settings from a backup file the user
// picks; refused while connected. The settings controller reports the
// result.
QtObject {
    function restore() {
        if (ConnectionController.isConnected) {
            PageController.showNotificationMessage(qsTr("Cannot restore backup settings during active connection"));
            return;
        }
        const fileName = SystemController.getFileName(qsTr("Open backup file"), qsTr("Backup files (*.backup)"));
        if (fileName === "")
            return;
        PageController.showBusyIndicator(true);
        SettingsController.restoreAppConfig(fileName);
        PageController.showBusyIndicator(false);
    }
}
