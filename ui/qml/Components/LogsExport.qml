import QtQuick

// The export of the application's or the service's log: the user picks the
// file, the log is saved there, and the window says whether it was (the
// file saving tells it). A log with nothing in it is not saved: the window
// says so instead.
QtObject {
    function exportLogs(isServiceLog) {
        if (!SettingsController.checkLogsToExport(isServiceLog))
            return;
        const fileName = SystemController.getFileName(qsTr("Save"), qsTr("Logs files (*.log)"), isServiceLog ? "QuenvarService.log" : "Quenvar.log", true, "log");
        if (fileName === "")
            return;
        PageController.showBusyIndicator(true);
        if (isServiceLog)
            SettingsController.exportServiceLogsFile(fileName);
        else
            SettingsController.exportLogsFile(fileName);
        PageController.showBusyIndicator(false);
    }
}
