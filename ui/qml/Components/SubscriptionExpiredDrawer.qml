import QtQuick
import QtQuick.Layouts
import Style 1.0
import "../Controls2"
import "../Controls2/TextTypes"

// Tells that the default server's subscription has expired, with the way to
// renew it and the way to support.
DrawerType2 {
    id: root

    property string serverName
    property bool renewalAvailable: false

    signal renewRequested
    signal supportRequested

    expandedHeight: content.implicitHeight + 48

    ColumnLayout {
        id: content

        anchors.left: parent.left
        anchors.margins: 16
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.topMargin: 24
        spacing: 8

        Header2TextType {
            objectName: "subscriptionExpiredText"
            Layout.fillWidth: true
            text: root.serverName + qsTr(" subscription has expired")
        }
        BasicButtonType {
            objectName: "subscriptionRenewButton"
            Layout.fillWidth: true
            Layout.topMargin: 16
            text: qsTr("Renew")
            visible: root.renewalAvailable

            onClicked: root.renewRequested()
        }
        SecondaryButtonType {
            objectName: "subscriptionSupportButton"
            Layout.fillWidth: true
            text: qsTr("Support")

            onClicked: root.supportRequested()
        }
    }
}
