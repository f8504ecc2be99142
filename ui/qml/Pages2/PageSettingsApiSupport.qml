import QtQuick
import QtQuick.Layouts
import "../Config"
import "../Controls2"

// The ways to reach the gateway's support, and this installation's support
// tag to quote.
PageType {
    id: root

    // The gateway gives a bot name, mail addresses and a site; the browser
    // or the mail program gets a link.
    function linkFor(kind, value) {
        const text = String(value);
        if (text.startsWith("https://") || text.startsWith("http://"))
            return text;
        if (kind === "telegram")
            return "https://t.me/" + text.replace(/^@/, "");
        if (kind === "email")
            return "mailto:" + text;
        return "https://" + text;
    }

    defaultActiveFocusItem: header.backButton

    QtObject {
        id: d

        // Raised when the account information arrives or changes: the
        // contacts are read again.
        property int revision: 0
    }
    Connections {
        function onModelReset() {
            d.revision += 1;
        }

        target: ApiAccountInfoModel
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
            spacing: 0

            HeaderType {
                id: header

                Layout.bottomMargin: 16
                Layout.fillWidth: true
                backButton.objectName: "apiSupportBackButton"
                backButtonVisible: true
                descriptionText: qsTr("Our technical support specialists are ready to help you at any time")
                headerText: qsTr("Support")

                onBackClicked: PageController.closePage()
            }
            Repeater {
                model: {
                    d.revision;
                    return [{
                            "name": "telegramSupportButton",
                            "kind": "telegram",
                            "text": qsTr("Telegram"),
                            "link": ApiAccountInfoModel.getTelegramBotLink()
                        }, {
                            "name": "emailSupportButton",
                            "kind": "email",
                            "text": qsTr("Email"),
                            "link": ApiAccountInfoModel.getEmailLink()
                        }, {
                            "name": "billingSupportButton",
                            "kind": "email",
                            "text": qsTr("Email Billing & Orders"),
                            "link": ApiAccountInfoModel.getBillingEmailLink()
                        }, {
                            "name": "websiteSupportButton",
                            "kind": "website",
                            "text": qsTr("Website"),
                            "link": ApiAccountInfoModel.getFullSiteLink()
                        }];
                }

                delegate: LabelWithButtonType {
                    required property var modelData

                    objectName: modelData.name
                    Layout.fillWidth: true
                    descriptionText: modelData.link
                    text: modelData.text
                    visible: modelData.link !== ""

                    onClicked: SystemController.openExternalUrl(root.linkFor(modelData.kind, modelData.link))
                }
            }
            CopyFieldType {
                objectName: "supportTagField"
                Layout.fillWidth: true
                Layout.topMargin: 16
                headerText: qsTr("Support tag")
                text: SettingsController.getInstallationUuid()
            }
        }
    }
}
