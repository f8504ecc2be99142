import QtQuick
import QtQuick.Controls
import Style 1.0

// A pop-up over the window. While it is open and modal it holds the
// keyboard focus: it is the focus controller's root, so Tab and Backtab stay
// inside it, Escape and Back close it when its close policy allows, and the
// control that had the focus before gets it back when it closes. A pop-up
// that is not modal (a notification) never takes the focus.
Popup {
    id: root

    property color backgroundColor: TessaroStyle.color.onyxBlack
    property color frameColor: TessaroStyle.color.slateGray
    property int backgroundRadius: TessaroStyle.defaultRadius

    QtObject {
        id: d

        property var focusBefore: null
        property bool focusBeforeFromKeyboard: false
        property bool isFocusRoot: false

        function takeFocus() {
            if (d.isFocusRoot)
                return;
            const window = root.parent ? root.parent.Window.window : null;
            d.focusBefore = window ? window.activeFocusItem : null;
            const before = d.focusBefore;
            d.focusBeforeFromKeyboard = before !== null && (before.visualFocus === true || before.focusReason === Qt.TabFocusReason || before.focusReason === Qt.BacktabFocusReason);
            d.isFocusRoot = true;
            FocusController.pushRootObject(root);
        }

        function giveFocusBack() {
            if (!d.isFocusRoot)
                return;
            d.isFocusRoot = false;
            FocusController.dropRootObject(root);
            const before = d.focusBefore;
            d.focusBefore = null;
            if (before && before.visible && before.enabled)
                before.forceActiveFocus(d.focusBeforeFromKeyboard ? Qt.TabFocusReason : Qt.OtherFocusReason);
        }
    }

    focus: modal

    Overlay.modal: Rectangle {
        color: TessaroStyle.color.translucentMidnightBlack
    }
    // The framed card of the pop-up; it also takes Back, which closes the
    // pop-up as Escape does.
    background: Rectangle {
        border.color: root.frameColor
        border.width: 1
        color: root.backgroundColor
        radius: root.backgroundRadius

        Shortcut {
            enabled: d.isFocusRoot && root.opened && (root.closePolicy & Popup.CloseOnEscape)
            sequence: "Back"

            onActivated: root.close()
        }
    }

    onAboutToShow: {
        if (root.modal)
            d.takeFocus();
    }
    onClosed: d.giveFocusBack()
    onModalChanged: {
        if (!root.visible)
            return;
        if (root.modal) {
            d.takeFocus();
            root.forceActiveFocus();
        } else {
            d.giveFocusBack();
        }
    }
}
