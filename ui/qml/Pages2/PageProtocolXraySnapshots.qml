import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Style 1.0
import "../Config"
import "../Controls2"
import "../Controls2/TextTypes"

// Saved copies of the Xray server settings, kept on this device: a copy of
// the settings being edited, applied to them again later, written to a JSON
// file or read from one. Applying a copy changes the edited settings only;
// the save on the Xray settings page puts them on the server.
PageType {
    id: root

    readonly property bool isReadOnly: !ServersUiController.isProcessedServerHasWriteAccess()

    function exportSnapshot(index) {
        const fileName = SystemController.getFileName(qsTr("Save"), qsTr("JSON files (*.json)"), XrayConfigSnapshotsModel.exportFileSuggestion(index), true, "json");
        // The file saving says whether it went through.
        if (fileName !== "")
            XrayConfigSnapshotsModel.exportToFile(index, fileName);
    }

    function importSnapshot() {
        const fileName = SystemController.getFileName(qsTr("Open"), qsTr("JSON files (*.json)"));
        if (fileName === "")
            return;
        d.importError = "";
        if (XrayConfigSnapshotsModel.importFromFile(fileName)) {
            PageController.showNotificationMessage(qsTr("Configuration imported successfully"));
            return;
        }
        PageController.showErrorMessage(d.importError !== "" ? qsTr("Failed to import configuration") + "\n" + d.importError : qsTr("Failed to import configuration"));
    }

    Component.onCompleted: XrayConfigSnapshotsModel.reload()

    QtObject {
        id: d

        // The reason of the last refused import, as the model gave it.
        property string importError
    }
    Connections {
        function onImportFailed(errorMessage) {
            d.importError = errorMessage;
        }

        function onSaveFailed(errorMessage) {
            PageController.showErrorMessage(errorMessage);
        }

        target: XrayConfigSnapshotsModel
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
                Layout.fillWidth: true
                backButton.objectName: "xraySnapshotsBackButton"
                backButtonVisible: true
                descriptionText: qsTr("Copies of the settings kept on this device. Apply one, then save the settings to put it on the server.")
                headerText: qsTr("Saved settings")

                onBackClicked: PageController.closePage()
            }
            BasicButtonType {
                objectName: "xraySnapshotCreateButton"
                Layout.fillWidth: true
                text: qsTr("Save current settings")

                onClicked: {
                    if (XrayConfigSnapshotsModel.createFromCurrentModel())
                        PageController.showNotificationMessage(qsTr("Settings saved"));
                }
            }
            SecondaryButtonType {
                objectName: "xraySnapshotImportButton"
                Layout.fillWidth: true
                text: qsTr("Import from file")

                onClicked: root.importSnapshot()
            }
            ParagraphTextType {
                objectName: "xraySnapshotsEmptyText"
                Layout.fillWidth: true
                color: TessaroStyle.color.mutedGray
                text: qsTr("No saved settings yet")
                visible: snapshots.count === 0
            }
            Repeater {
                id: snapshots

                model: XrayConfigSnapshotsModel

                delegate: ColumnLayout {
                    id: snapshot

                    required property int index
                    required property string configName
                    required property string configDate

                    Layout.fillWidth: true
                    spacing: 4

                    LabelWithButtonType {
                        objectName: "xraySnapshotApplyButton" + snapshot.index
                        Layout.fillWidth: true
                        descriptionText: snapshot.configDate
                        enabled: !root.isReadOnly
                        text: snapshot.configName

                        onClicked: {
                            XrayConfigSnapshotsModel.applyConfigToCurrentModel(snapshot.index);
                            PageController.showNotificationMessage(qsTr("Settings applied. Tap Save on the XRay settings page to apply them on the server."));
                        }
                    }
                    RowLayout {
                        Layout.fillWidth: true
                        spacing: 8

                        SecondaryButtonType {
                            objectName: "xraySnapshotExportButton" + snapshot.index
                            Layout.fillWidth: true
                            text: qsTr("Export")

                            onClicked: root.exportSnapshot(snapshot.index)
                        }
                        SecondaryButtonType {
                            objectName: "xraySnapshotDeleteButton" + snapshot.index
                            Layout.fillWidth: true
                            text: qsTr("Delete")

                            onClicked: XrayConfigSnapshotsModel.removeConfig(snapshot.index)
                        }
                    }
                    DividerType {
                        Layout.fillWidth: true
                    }
                }
            }
        }
    }
}
