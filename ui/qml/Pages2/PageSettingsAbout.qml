import QtQuick
import QtQuick.Layouts
import "../Config"
import "../Controls2"

// About the application: its version, the updates and the privacy policy on
// the product's web site, and where to find help.
PageType {
    id: root

    function openSite(path) {
        SystemController.openExternalUrl(LanguageUiController.getCurrentSiteUrl(path));
    }

    defaultActiveFocusItem: header.backButton

    QtObject {
        id: d

        // Clicks on the version line; the twelfth turns on developer mode.
        property int versionClicks: 0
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
                backButton.objectName: "aboutBackButton"
                backButtonVisible: true
                descriptionText: qsTr("Quenvar sets up and runs a VPN on your own server, or connects you to a VPN service.")
                headerText: qsTr("About Quenvar")

                onBackClicked: PageController.closePage()
            }
            LabelWithButtonType {
                objectName: "websiteButton"
                Layout.fillWidth: true
                descriptionText: qsTr("Instructions, news and answers to frequent questions")
                leftImageSource: "qrc:/images/controls/globe.svg"
                text: qsTr("Website")

                onClicked: root.openSite("")
            }
            DividerType {
                Layout.fillWidth: true
            }
            LabelWithButtonType {
                objectName: "documentationButton"
                Layout.fillWidth: true
                descriptionText: qsTr("How to set up and use the application")
                leftImageSource: "qrc:/images/controls/info.svg"
                text: qsTr("Documentation")

                onClicked: SystemController.openExternalUrl(LanguageUiController.getCurrentDocsUrl())
            }
            DividerType {
                Layout.fillWidth: true
            }
            LabelWithButtonType {
                objectName: "versionButton"
                Layout.fillWidth: true
                text: qsTr("Software version: %1").arg(SettingsController.getAppVersionText())

                onClicked: {
                    if (SettingsController.isDevModeEnabled)
                        return;
                    d.versionClicks += 1;
                    if (d.versionClicks >= 12) {
                        SettingsController.enableDevMode();
                        PageController.showNotificationMessage(qsTr("Developer mode enabled"));
                    }
                }
            }
            DividerType {
                Layout.fillWidth: true
            }
            LabelWithButtonType {
                objectName: "checkForUpdatesButton"
                Layout.fillWidth: true
                // Why the last check for updates failed, when it did.
                descriptionText: UpdateController.checkFailureText
                rightImageSource: "qrc:/images/controls/chevron-right.svg"
                text: qsTr("Check for updates")

                onClicked: root.openSite("")
            }
            DividerType {
                Layout.fillWidth: true
            }
            LabelWithButtonType {
                objectName: "privacyPolicyButton"
                Layout.fillWidth: true
                rightImageSource: "qrc:/images/controls/chevron-right.svg"
                text: qsTr("Privacy Policy")

                onClicked: root.openSite("policy")
            }
        }
    }
}
