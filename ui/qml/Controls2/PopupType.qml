import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Style 1.0
import "TextTypes"

// A message at the bottom of the window: a notification that closes by
// itself after three seconds, or an error that stays until "Close" (or
// Escape) and holds the keyboard focus meanwhile, on its "Close" at first.
// A rich text shows the line breaks of its message. A notification has
// nothing to press: a click on it closes it and reaches nothing under it
// (see InputGate); the window shows it clear of the tab bar.
ModalPopupType {
    id: root

    property string text
    property bool closeButtonVisible: true
    property int textFormat: Text.PlainText
    readonly property alias closeTimer: closeTimer

    signal linkActivated(string link)

    // A notification: no close button, not modal, closed by the timer. A
    // second one while the first shows replaces it and starts the time anew.
    function showNotification(message) {
        root.text = message;
        root.closeButtonVisible = false;
        root.modal = false;
        root.open();
        closeTimer.restart();
    }

    // An error: modal, stays until the user closes it.
    function showError(message) {
        closeTimer.stop();
        root.text = message;
        root.closeButtonVisible = true;
        root.modal = true;
        root.open();
    }

    closePolicy: closeButtonVisible ? Popup.CloseOnEscape : Popup.NoAutoClose
    margins: 0
    padding: 16
    width: parent ? parent.width - 2 * 16 : 0
    x: parent ? (parent.width - width) / 2 : 0
    y: parent ? parent.height - height - 24 : 0

    contentItem: RowLayout {
        spacing: 12

        ParagraphTextType {
            objectName: root.objectName + "Text"
            Layout.fillWidth: true
            // In rich text a line feed is no line break; in a right-to-left
            // layout the message reads right to left even where it begins
            // with a Latin word (an error code's link).
            text: (root.mirrored ? "\u200F" : "") + (root.textFormat === Text.RichText ? root.text.replace(/\r?\n/g, "<br>") : root.text)
            textFormat: root.textFormat

            onLinkActivated: link => root.linkActivated(link)
        }
        BasicButtonType {
            id: closeButton

            objectName: root.objectName + "CloseButton"
            Layout.preferredHeight: TessaroStyle.smallControlHeight
            text: qsTr("Close")
            visible: root.closeButtonVisible

            onClicked: root.close()
        }
    }

    // An error opens with the focus on "Close": Return and Space close it
    // at once.
    onOpened: {
        if (root.modal && root.closeButtonVisible)
            closeButton.forceActiveFocus(Qt.PopupFocusReason);
    }

    Timer {
        id: closeTimer

        interval: 3000
        repeat: false

        onTriggered: root.close()
    }
}
