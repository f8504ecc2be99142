import QtQuick
import QtQuick.Controls
import Style 1.0

// A pop-up over the window. While it is open and modal it holds the
// keyboard: the focus controller keeps the focus inside it, whatever opens,
// closes or becomes current behind it, so Tab and Backtab stay inside it and
// no key reaches the page behind; Escape and Back close it when its close
// policy allows. When the last modal pop-up closes, the control that had the
// focus before gets it back (or the current page's own item, when the page
// has changed meanwhile). A pop-up that is not modal (a notification) never
// takes the focus. Like a drawer, a modal pop-up takes no click and no
// answering key before it has been open for a moment, nor a key held since
// before it opened (see FocusController).
Popup {
    id: root

    property color backgroundColor: TessaroStyle.color.onyxBlack
    property color frameColor: TessaroStyle.color.slateGray
    property int backgroundRadius: TessaroStyle.defaultRadius

    QtObject {
        id: d

        property bool isFocusRoot: false

        function takeFocus() {
            if (d.isFocusRoot)
                return;
            d.isFocusRoot = true;
            FocusController.pushModalRoot(root);
        }

        function giveFocusBack() {
            if (!d.isFocusRoot)
                return;
            d.isFocusRoot = false;
            FocusController.dropModalRoot(root);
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

    // Each opening starts with the focus on no control of its own: a control
    // that had it in an earlier opening takes no key of this one.
    onAboutToShow: {
        if (root.contentItem)
            root.contentItem.focus = true;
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
