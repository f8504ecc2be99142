// A page of focusable boxes: two on one row (declared right to left), two
// nested in plain items, a hidden and a disabled one, a list view with a
// header, two delegates and a footer, one at the bottom, and a drawer-like
// panel shown on top.
import QtQuick

Window {
    component FocusBox: Rectangle {
        property bool isFocusable: true

        width: 60
        height: 30
        activeFocusOnTab: true
    }

    width: 400
    height: 700
    visible: true

    Item {
        objectName: "defaultFocusItem"
        width: 1
        height: 1
    }

    FocusBox {
        objectName: "rowRight"
        x: 200
        y: 10
    }

    FocusBox {
        objectName: "rowLeft"
        x: 10
        y: 10
    }

    Item {
        y: 80
        width: 400
        height: 100

        FocusBox {
            objectName: "nestedA"
            x: 10
        }

        Item {
            y: 50
            width: 400
            height: 40

            FocusBox {
                objectName: "nestedB"
                x: 10
            }
        }
    }

    FocusBox {
        objectName: "hidden"
        y: 190
        visible: false
    }

    FocusBox {
        objectName: "disabled"
        x: 100
        y: 190
        enabled: false
    }

    ListView {
        property bool isFocusable: true

        objectName: "list"
        y: 250
        width: 400
        height: 300
        model: 2
        header: Item {
            width: 400
            height: 50

            FocusBox {
                objectName: "headerBox"
            }
        }
        delegate: Item {
            required property int index

            width: 400
            height: 50

            FocusBox {
                objectName: "delegate" + parent.index
            }
        }
        footer: Item {
            width: 400
            height: 50

            FocusBox {
                objectName: "footerBox"
            }
        }
    }

    FocusBox {
        objectName: "last"
        y: 600
    }

    Rectangle {
        objectName: "drawer"
        y: 300
        width: 400
        height: 200
        visible: false

        FocusBox {
            objectName: "drawerB"
            x: 200
            y: 20
        }

        FocusBox {
            objectName: "drawerA"
            x: 10
            y: 20
        }
    }
}
