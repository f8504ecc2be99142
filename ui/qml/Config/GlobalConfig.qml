pragma Singleton
import QtQuick

// Window-wide figures and helpers shared by every document.
Item {
    id: root

    readonly property int screenWidth: 380
    readonly property int screenHeight: 680
    readonly property int defaultMargin: 20

    function isMobile() {
        return Qt.platform.os === "android" || Qt.platform.os === "ios";
    }

    function isDesktop() {
        return Qt.platform.os === "windows" || Qt.platform.os === "linux" || Qt.platform.os === "osx";
    }

    // Text from outside (a server's output, a gateway's reply, an imported
    // file) as plain text inside rich text: markup characters are escaped.
    function escapeHtml(text) {
        return String(text).replace(/&/g, "&amp;").replace(/</g, "&lt;").replace(/>/g, "&gt;").replace(/"/g, "&quot;").replace(/'/g, "&#39;");
    }

    // The clipboard is reached through a hidden editor: select all, copy,
    // clear the selection.
    function copyToClipBoard(text) {
        clipboardEditor.text = text;
        clipboardEditor.selectAll();
        clipboardEditor.copy();
        clipboardEditor.select(0, 0);
        clipboardEditor.text = "";
    }

    visible: false

    TextEdit {
        id: clipboardEditor

        visible: false
    }
}
