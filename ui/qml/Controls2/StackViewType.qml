import QtQuick
import QtQuick.Controls

// The page stack. A page is pushed by its file path, which becomes its
// objectName: that is how the frame knows the current page. A new page
// slides in from the side a line of text ends on: from the right, or from
// the left in a right-to-left layout.
StackView {
    id: root

    function currentPagePath() {
        return root.currentItem ? root.currentItem.objectName : "";
    }

    function gotoPage(pagePath, slide, properties) {
        let props = properties ? properties : {};
        props.objectName = pagePath;
        root.push(pagePath, props, slide ? StackView.PushTransition : StackView.Immediate);
    }

    // A tab page replaces everything on the stack, without a transition.
    function replaceAll(pagePath, properties) {
        let props = properties ? properties : {};
        props.objectName = pagePath;
        root.clear(StackView.Immediate);
        root.push(pagePath, props, StackView.Immediate);
    }

    // With one page left there is nothing to go back to.
    function closePage() {
        if (root.depth <= 1) {
            PageController.hideWindow();
            return;
        }
        root.pop();
    }

    function gotoStartPage() {
        while (root.depth > 1)
            root.pop(StackView.Immediate);
    }

    popEnter: Transition {
        PropertyAnimation {
            duration: 200
            from: root.mirrored ? root.width : -root.width
            property: "x"
            to: 0
        }
    }
    popExit: Transition {
        PropertyAnimation {
            duration: 200
            from: 0
            property: "x"
            to: root.mirrored ? -root.width : root.width
        }
    }
    pushEnter: Transition {
        PropertyAnimation {
            duration: 200
            from: root.mirrored ? -root.width : root.width
            property: "x"
            to: 0
        }
    }
    pushExit: Transition {
        PropertyAnimation {
            duration: 200
            from: 0
            property: "x"
            to: root.mirrored ? root.width : -root.width
        }
    }
}
