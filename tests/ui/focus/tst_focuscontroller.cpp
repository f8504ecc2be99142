// Keyboard focus over a QML page in an offscreen window, driven through the
// focus controller as the pages' key handlers drive it.

#include "ui/controllers/focuscontroller.h"

#include <QQmlApplicationEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QTest>

#include <memory>

namespace {

struct Page
{
    Page() : focus(&engine)
    {
        engine.load(QUrl(QStringLiteral("qrc:/tests/focus/fixturepage.qml")));
        window = qobject_cast<QQuickWindow *>(engine.rootObjects().value(0));
    }

    QQuickItem *item(const QString &name) const { return window->findChild<QQuickItem *>(name); }

    // The name of the item holding the keyboard focus after each step.
    QStringList walk(int steps, void (FocusController::*step)())
    {
        QStringList names;
        for (int i = 0; i < steps; ++i) {
            (focus.*step)();
            QQuickItem *active = window->activeFocusItem();
            names << (active ? active->objectName() : QStringLiteral("(none)"));
        }
        return names;
    }

    QQmlApplicationEngine engine;
    FocusController focus;
    QQuickWindow *window = nullptr;
};

} // namespace

class TestFocusController : public QObject
{
    Q_OBJECT

private slots:
    void tabOrder();
    void backtabOrder();
    void arrowKeys();
    void drawerAsFocusRoot();
    void setFocusItem();
};

void TestFocusController::tabOrder()
{
    Page page;
    QVERIFY(page.window);
    QVERIFY(QTest::qWaitForWindowExposed(page.window));
    page.window->requestActivate();
    QVERIFY(QTest::qWaitForWindowActive(page.window));
    // Same row left to right; nested items in place; the hidden and the
    // disabled box never; the list's header, delegates and footer; wrap.
    QCOMPARE(page.walk(11, &FocusController::nextKeyTabItem),
             (QStringList{"rowLeft", "rowRight", "nestedA", "nestedB", "headerBox", "delegate0", "delegate1",
                          "footerBox", "last", "rowLeft", "rowRight"}));
    QCOMPARE(page.item(QStringLiteral("list"))->property("currentIndex").toInt(), 1);
}

void TestFocusController::backtabOrder()
{
    Page page;
    QVERIFY(QTest::qWaitForWindowExposed(page.window));
    page.window->requestActivate();
    QVERIFY(QTest::qWaitForWindowActive(page.window));
    QCOMPARE(page.walk(11, &FocusController::previousKeyTabItem),
             (QStringList{"last", "footerBox", "delegate1", "delegate0", "headerBox", "nestedB", "nestedA",
                          "rowRight", "rowLeft", "last", "footerBox"}));
    QCOMPARE(page.item(QStringLiteral("list"))->property("currentIndex").toInt(), 0);
}

void TestFocusController::arrowKeys()
{
    Page page;
    QVERIFY(QTest::qWaitForWindowExposed(page.window));
    page.window->requestActivate();
    QVERIFY(QTest::qWaitForWindowActive(page.window));
    QCOMPARE(page.walk(2, &FocusController::nextKeyDownItem), (QStringList{"rowLeft", "rowRight"}));
    QCOMPARE(page.walk(1, &FocusController::nextKeyRightItem), QStringList{"nestedA"});
    QCOMPARE(page.walk(1, &FocusController::nextKeyUpItem), QStringList{"rowRight"});
    QCOMPARE(page.walk(1, &FocusController::nextKeyLeftItem), QStringList{"rowLeft"});
}

void TestFocusController::drawerAsFocusRoot()
{
    Page page;
    QVERIFY(QTest::qWaitForWindowExposed(page.window));
    page.window->requestActivate();
    QVERIFY(QTest::qWaitForWindowActive(page.window));
    QCOMPARE(page.walk(1, &FocusController::nextKeyTabItem), QStringList{"rowLeft"});

    QQuickItem *drawer = page.item(QStringLiteral("drawer"));
    drawer->setVisible(true);
    page.focus.pushRootObject(drawer);
    QCOMPARE(page.focus.rootObject(), drawer);
    QCOMPARE(page.walk(3, &FocusController::nextKeyTabItem), (QStringList{"drawerA", "drawerB", "drawerA"}));
    QCOMPARE(page.walk(1, &FocusController::previousKeyTabItem), QStringList{"drawerB"});

    // Dropping a root that is not on top changes nothing.
    QQuickItem *other = page.item(QStringLiteral("rowLeft"));
    QSignalSpy focused(&page.focus, &FocusController::focusedItemChanged);
    page.focus.dropRootObject(other);
    QCOMPARE(focused.size(), 0);
    QCOMPARE(page.focus.rootObject(), drawer);
    QCOMPARE(page.walk(1, &FocusController::nextKeyTabItem), QStringList{"drawerA"});

    // Dropping the drawer goes back to the page, to the control the drawer
    // was opened from.
    page.focus.dropRootObject(drawer);
    QCOMPARE(page.window->activeFocusItem(), other);
    drawer->setVisible(false);
    QCOMPARE(page.focus.rootObject(), page.window);
    QCOMPARE(page.walk(1, &FocusController::nextKeyTabItem), QStringList{"rowRight"});

    // That control has gone meanwhile: the focus is on the default item.
    drawer->setVisible(true);
    page.focus.pushRootObject(drawer);
    QCOMPARE(page.walk(1, &FocusController::nextKeyTabItem), QStringList{"drawerA"});
    QQuickItem *opener = page.item(QStringLiteral("rowRight"));
    opener->setVisible(false);
    focused.clear();
    page.focus.dropRootObject(drawer);
    QCOMPARE(focused.size(), 1);
    QCOMPARE(page.focus.focusedItem(), page.item(QStringLiteral("defaultFocusItem")));
    drawer->setVisible(false);
    opener->setVisible(true);
    QCOMPARE(page.walk(1, &FocusController::nextKeyTabItem), QStringList{"rowLeft"});

    // An empty stack ignores a drop; reset empties the stack.
    page.focus.dropRootObject(drawer);
    page.focus.pushRootObject(drawer);
    page.focus.resetRootObject();
    QCOMPARE(page.focus.rootObject(), page.window);
}

void TestFocusController::setFocusItem()
{
    Page page;
    QVERIFY(QTest::qWaitForWindowExposed(page.window));
    page.window->requestActivate();
    QVERIFY(QTest::qWaitForWindowActive(page.window));
    QSignalSpy focused(&page.focus, &FocusController::focusedItemChanged);
    QQuickItem *nested = page.item(QStringLiteral("nestedB"));
    page.focus.setFocusItem(nested);
    page.focus.setFocusItem(nested);
    QCOMPARE(focused.size(), 2);
    QCOMPARE(page.window->activeFocusItem(), nested);
    // Tab goes on from the item set.
    QCOMPARE(page.walk(1, &FocusController::nextKeyTabItem), QStringList{"headerBox"});
    page.focus.setFocusOnDefaultItem();
    QCOMPARE(page.focus.focusedItem(), page.item(QStringLiteral("defaultFocusItem")));
}

QTEST_MAIN(TestFocusController)
#include "tst_focuscontroller.moc"
