import QtQuick

// The frame's keyboard mapping. Items forward their keys here
// (Keys.forwardTo): Tab, Down and Right move the focus forward, Backtab, Up
// and Left move it back, and every other key goes to the page controller.
Item {
    Keys.onPressed: event => {
        switch (event.key) {
        case Qt.Key_Tab:
        case Qt.Key_Down:
        case Qt.Key_Right:
            FocusController.nextKeyTabItem();
            break;
        case Qt.Key_Backtab:
        case Qt.Key_Up:
        case Qt.Key_Left:
            FocusController.previousKeyTabItem();
            break;
        default:
            PageController.keyPressEvent(event.key);
            break;
        }
        event.accepted = true;
    }
}
