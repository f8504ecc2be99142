import QtQuick
import QtQuick.Controls

// The base of every page on the frame's stack. The stack gives each page its
// file path as objectName.
Item {
    id: root

    property Item stackView: StackView.view
    property Item defaultActiveFocusItem: null

    focus: true

    StackView.onActivated: {
        if (root.defaultActiveFocusItem)
            root.defaultActiveFocusItem.forceActiveFocus();
    }
}
