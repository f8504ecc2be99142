import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import "../Config"
import "../Controls2"

// Application-based split tunnelling: the switch, whether the listed
// programs go through the VPN or around it, and the program list. Read-only
// while connected.
PageType {
    id: root

    readonly property bool isConnected: ConnectionController.isConnected
    // Route modes of the application list.
    readonly property int onlyListedAppsMode: 1
    readonly property int allExceptListedAppsMode: 2

    function addApp() {
        const fileName = SystemController.getFileName(qsTr("Open executable file"), qsTr("Executable files (*)"));
        if (fileName !== "")
            AppSplitTunnelingController.addApp(fileName);
    }

    defaultActiveFocusItem: header.backButton

    StackView.onActivated: {
        if (root.isConnected)
            PageController.showNotificationMessage(qsTr("Cannot change split tunneling settings during active connection"));
    }

    Connections {
        function onFinished(message) {
            PageController.showNotificationMessage(message);
        }

        function onErrorOccurred(errorMessage) {
            // The message may quote a file, site or address: shown as text.
            PageController.showErrorMessage(GC.escapeHtml(errorMessage));
        }

        target: AppSplitTunnelingController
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
                backButton.objectName: "appSplitTunnelingBackButton"
                backButtonVisible: true
                headerText: qsTr("App-based split tunneling")

                onBackClicked: PageController.closePage()
            }
            ColumnLayout {
                objectName: "appSplitTunnelingContent"
                Layout.fillWidth: true
                enabled: !root.isConnected
                spacing: 8

                SwitcherType {
                    objectName: "appSplitTunnelingSwitch"
                    Layout.fillWidth: true
                    checked: AppSplitTunnelingController.isSplitTunnelingEnabled
                    text: qsTr("Split tunneling")

                    onToggled: AppSplitTunnelingController.toggleSplitTunneling(checked)
                }
                LabelWithButtonType {
                    objectName: "onlyListedAppsButton"
                    Layout.fillWidth: true
                    rightImageSource: AppSplitTunnelingController.routeMode === root.onlyListedAppsMode ? "qrc:/images/controls/check.svg" : ""
                    text: qsTr("Only the listed applications go through the VPN")

                    onClicked: AppSplitTunnelingController.routeMode = root.onlyListedAppsMode
                }
                LabelWithButtonType {
                    objectName: "allExceptListedAppsButton"
                    Layout.fillWidth: true
                    rightImageSource: AppSplitTunnelingController.routeMode === root.allExceptListedAppsMode ? "qrc:/images/controls/check.svg" : ""
                    text: qsTr("The listed applications go around the VPN")

                    onClicked: AppSplitTunnelingController.routeMode = root.allExceptListedAppsMode
                }
                DividerType {
                    Layout.fillWidth: true
                }
                ListView {
                    id: appsList

                    objectName: "appsList"
                    Layout.fillWidth: true
                    Layout.preferredHeight: contentHeight
                    interactive: false
                    model: AppSplitTunnelingModel

                    delegate: LabelWithButtonType {
                        required property int index
                        required property string appPath

                        objectName: "appItem" + index
                        rightImageSource: "qrc:/images/controls/trash.svg"
                        text: appPath
                        width: ListView.view.width

                        onClicked: AppSplitTunnelingController.removeApp(index)
                    }
                }
                LabelWithButtonType {
                    objectName: "addAppButton"
                    Layout.fillWidth: true
                    leftImageSource: "qrc:/images/controls/plus.svg"
                    text: qsTr("Add application")

                    onClicked: root.addApp()
                }
                LabelWithButtonType {
                    objectName: "installedAppsButton"
                    Layout.fillWidth: true
                    leftImageSource: "qrc:/images/controls/plus.svg"
                    text: qsTr("Choose from installed applications")

                    onClicked: {
                        InstalledAppsModel.updateModel();
                        installedAppsDrawer.open();
                    }
                }
            }
        }
    }
    // The applications of the desktop's menu, read in the background when
    // the drawer opens; the ticked ones are added together.
    DrawerType2 {
        id: installedAppsDrawer

        objectName: "installedAppsDrawer"

        ColumnLayout {
            anchors.fill: parent
            anchors.margins: 16
            spacing: 8

            HeaderType {
                Layout.fillWidth: true
                headerText: qsTr("Installed applications")
            }
            ListView {
                id: installedAppsList

                objectName: "installedAppsList"
                Layout.fillHeight: true
                Layout.fillWidth: true
                clip: true
                model: InstalledAppsModel

                delegate: CheckBoxType {
                    required property int index
                    required property string appName
                    required property string packageName
                    required property bool isAppSelected

                    objectName: "installedAppItem" + index
                    checked: isAppSelected
                    descriptionText: packageName
                    text: appName
                    width: ListView.view.width

                    onToggled: InstalledAppsModel.selectedStateChanged(index, checked)
                }
            }
            BasicButtonType {
                objectName: "addSelectedAppsButton"
                Layout.fillWidth: true
                text: qsTr("Add selected")

                onClicked: {
                    installedAppsDrawer.close();
                    AppSplitTunnelingController.addApps(InstalledAppsModel.getSelectedAppsInfo());
                }
            }
        }
    }
}
