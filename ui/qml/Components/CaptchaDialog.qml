import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Style 1.0
import "../Controls2"
import "../Controls2/TextTypes"

// The gateway's captcha: an image with digits, a field for them, a refresh.
// Escape closes it as "Close" does.
ModalPopupType {
    id: root

    readonly property string defaultHint: qsTr("Enter the digits from the image to continue")
    property string captchaId
    property string captchaImageBase64
    property string hint: defaultHint
    property alias solutionField: solutionField

    signal solved(string captchaId, string solution)
    signal refreshRequested

    function fill(newCaptchaId, imageBase64, newHint) {
        root.captchaId = newCaptchaId;
        root.captchaImageBase64 = imageBase64;
        root.hint = newHint !== "" ? newHint : root.defaultHint;
        solutionField.clear();
    }

    anchors.centerIn: parent
    backgroundRadius: TessaroStyle.drawerRadius
    closePolicy: Popup.CloseOnEscape
    modal: true
    padding: 20
    width: parent ? parent.width - 32 : 0

    contentItem: ColumnLayout {
        spacing: 12

        ParagraphTextType {
            objectName: "captchaHintText"
            Layout.fillWidth: true
            text: root.hint
        }
        RowLayout {
            Layout.fillWidth: true
            spacing: 8

            Rectangle {
                Layout.fillWidth: true
                Layout.preferredHeight: 80
                color: TessaroStyle.color.pearlGray
                radius: TessaroStyle.defaultRadius

                Image {
                    objectName: "captchaImage"
                    anchors.fill: parent
                    anchors.margins: 4
                    asynchronous: true
                    fillMode: Image.PreserveAspectFit
                    source: root.captchaImageBase64 !== "" ? "data:image/png;base64," + root.captchaImageBase64 : ""
                }
            }
            ImageButtonType {
                objectName: "captchaRefreshButton"
                image: "qrc:/images/controls/refresh-cw.svg"
                Accessible.name: qsTr("New image")

                onClicked: root.refreshRequested()
            }
        }
        TextFieldWithHeaderType {
            id: solutionField

            objectName: "captchaSolutionField"
            Layout.fillWidth: true
            headerText: qsTr("Digits from the image")
            placeholderText: qsTr("_ _ _ _ _ _")

            onAccepted: continueButton.clicked()
        }
        BasicButtonType {
            id: continueButton

            objectName: "captchaContinueButton"
            Layout.fillWidth: true
            enabled: solutionField.text.trim() !== ""
            text: qsTr("Continue")

            onClicked: root.solved(root.captchaId, solutionField.text.trim())
        }
        SecondaryButtonType {
            objectName: "captchaCloseButton"
            Layout.fillWidth: true
            text: qsTr("Close")

            onClicked: root.close()
        }
    }
}
