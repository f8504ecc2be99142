import QtQuick
import QtQuick.Controls

// The base of every page on the frame's stack. The stack gives each page its
// file path as objectName. A page that becomes the current one starts the
// keyboard focus anew: no drawer of an earlier page is the focus root any
// more, and the focus is on the page's own default item, or on the window's
// when the page names none; while a modal pop-up is open it keeps the focus,
// and the page's item gets it when the last one closes. The page never keeps
// the focus itself (a closing drawer hands it back to the page): it passes it
// on the same way.
Item {
    id: root

    property Item stackView: StackView.view
    property Item defaultActiveFocusItem: null

    function focusDefaultItem() {
        if (FocusController.modalOpen)
            return;
        if (root.defaultActiveFocusItem)
            root.defaultActiveFocusItem.forceActiveFocus();
        else
            FocusController.setFocusOnDefaultItem();
    }

    focus: true

    StackView.onActivated: FocusController.pageActivated(root)
    // When the control the user was on went away (a removed row) or was
    // disabled, the focus goes to its neighbour rather than to the top of
    // the page.
    onActiveFocusChanged: {
        if (root.activeFocus && root.Window.activeFocusItem === root && root.StackView.status === StackView.Active && !FocusController.focusNeighbourOfLostControl(root))
            root.focusDefaultItem();
    }
}
