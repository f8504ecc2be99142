import QtQuick

// The export of the application's or the service's log: the user picks the
// file, the log is saved there, and the window says whether it was.
QtObject {
    function exportLogs(isServiceLog) {
        const fileName = SystemController.getFileName(qsTr("Save"), qsTr("Logs files (*.log)"), isServiceLog ? "QuenvarService.log" : "Quenvar.log", true, "log");
        if (fileName === "")
            return;
        PageController.showBusyIndicator(true);
        const saved = isServiceLog ? SettingsController.exportServiceLogsFile(fileName) : SettingsController.exportLogsFile(fileName);
        PageController.showBusyIndicator(false);
        if (saved)
            PageController.showNotificationMessage(qsTr("Logs file saved"));
        else
            PageController.showErrorMessage(qsTr("The logs file could not be saved"));
    }
}
