// A small frame that reacts to the page controller's navigation signals as
// the main window's page stack does: every page is a plain page whose
// object name is its file path.
import QtQuick
import QtQuick.Controls
import PageEnum

ApplicationWindow {
    id: root

    property int closedDrawers: 0
    property int hiddenRequests: 0

    width: 380
    height: 640
    visible: true

    Component {
        id: fixturePage

        Item {
            property string path
            objectName: path
        }
    }

    function pushPage(page, slide) {
        const path = PageController.getPagePath(page)
        stack.push(fixturePage, { path: path },
                   slide ? StackView.PushTransition : StackView.Immediate)
    }

    function currentPath() {
        return stack.currentItem ? stack.currentItem.objectName : ""
    }

    function startPath() {
        return PageController.getPagePath(PageController.isStartPageVisible() ? PageEnum.PageSetupWizardStart
                                                                              : PageEnum.PageHome)
    }

    StackView {
        id: stack

        objectName: "tabBarStackView"
        anchors.fill: parent
        Component.onCompleted: stack.push(fixturePage, { path: root.startPath() }, StackView.Immediate)
    }

    Connections {
        target: PageController

        function onGoToPage(page, slide) {
            root.pushPage(page, slide)
        }
        function onGoToStartPage() {
            while (stack.depth > 1)
                stack.pop(StackView.Immediate)
        }
        function onGoToPageHome() {
            stack.clear(StackView.Immediate)
            stack.push(fixturePage, { path: root.startPath() }, StackView.Immediate)
        }
        function onClosePage() {
            if (stack.depth <= 1)
                PageController.hideWindow()
            else
                stack.pop(StackView.Immediate)
        }
        function onEscapePressed() {
            const path = root.currentPath()
            if (path === PageController.getPagePath(PageEnum.PageShare)
                    || path === PageController.getPagePath(PageEnum.PageSettings)
                    || path === PageController.getPagePath(PageEnum.PageSetupWizardConfigSource))
                PageController.goToPageHome()
            else
                PageController.closePage()
        }
        function onCloseTopDrawer() {
            root.closedDrawers += 1
        }
        function onHideMainWindow() {
            root.hiddenRequests += 1
        }
    }
}
