#pragma once

// Moves the keyboard focus through the QML scene with Tab, Backtab and the
// arrow keys, in the visual order of the items on the screen, inside the
// topmost open drawer or pop-up when there is one (drawers and pop-ups push
// themselves as focus roots when they open and drop themselves when they
// close). Inside a list view the steps go to a ListViewFocusController.
// The chain is built anew on every key press. GUI thread only.
//
// A modal pop-up (an error, the captcha, the file dialog, the busy
// indicator) holds the keyboard for as long as it is open: whatever opens,
// closes or becomes current behind it, the focus stays inside the topmost
// one and no key reaches an item behind it. When the last one closes, the
// focus goes back to the control it came from when that control's page is
// still the current one, and otherwise to the current page's own item.

#include <QList>
#include <QObject>
#include <QPointer>

#include <memory>

class ListViewFocusController;
class QQmlApplicationEngine;
class QQuickWindow;
#include <QQuickItem>

class FocusController : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool modalOpen READ isModalOpen NOTIFY modalOpenChanged)

public:
    // The engine is not owned.
    explicit FocusController(QQmlApplicationEngine *engine, QObject *parent = nullptr);
    ~FocusController() override;

    Q_INVOKABLE void nextKeyTabItem();
    Q_INVOKABLE void previousKeyTabItem();
    Q_INVOKABLE void nextKeyUpItem();
    Q_INVOKABLE void nextKeyDownItem();
    Q_INVOKABLE void nextKeyLeftItem();
    Q_INVOKABLE void nextKeyRightItem();

    Q_INVOKABLE void setFocusItem(QQuickItem *item);
    Q_INVOKABLE void setFocusOnDefaultItem();
    Q_INVOKABLE void pushRootObject(QObject *object);
    Q_INVOKABLE void dropRootObject(QObject *object);
    // Empties the root stack but for the modal pop-ups that are still open.
    Q_INVOKABLE void resetRootObject();

    // A modal pop-up opens: it becomes the focus root on top and holds the
    // keyboard until dropModalRoot.
    Q_INVOKABLE void pushModalRoot(QObject *popup);
    // A modal pop-up closes, wherever it is on the stack (a busy indicator
    // under an error closes first).
    Q_INVOKABLE void dropModalRoot(QObject *popup);
    // A page became the current one: the drawers of earlier pages are no
    // focus roots any more, and the page's own item gets the focus unless a
    // modal pop-up holds it (then it gets it when the last one closes). The
    // page's QML function focusDefaultItem() gives it.
    Q_INVOKABLE void pageActivated(QQuickItem *page);

    bool isModalOpen() const;
    QQuickItem *focusedItem() const { return m_focusedItem; }
    QObject *rootObject() const;

signals:
    void focusedItemChanged();
    void modalOpenChanged();

protected:
    // Tab and Backtab pressed anywhere in the window step through the chain
    // here, before the focused control could move the focus itself in the
    // order its items were declared in.
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    enum class Direction { Forward, Backward };

    void onObjectCreated(QObject *object);
    void reload(Direction direction);
    void step(Direction direction, int depth = 0);
    void listViewStep(Direction direction, int depth);
    void dropListView();
    void followActiveFocus(QQuickWindow *window);
    void watchWindow(QQuickWindow *window);
    // The item that holds the topmost open modal pop-up's (or the drawer
    // opened over it) content, or null with none open.
    QQuickItem *modalArea() const;
    // Puts the focus back inside the modal area when it is elsewhere.
    void keepFocusInModal();
    void onActiveFocusItemChanged();
    void focusAfterLastModal();
    void pruneRoots();

    QPointer<QQmlApplicationEngine> m_engine;
    QList<QObject *> m_focusChain;
    QPointer<QQuickItem> m_focusedItem;
    QList<QPointer<QObject>> m_rootObjects;
    QPointer<QQuickItem> m_defaultFocusItem;
    std::unique_ptr<ListViewFocusController> m_listViewController;

    QPointer<QQuickWindow> m_window;
    QList<QPointer<QObject>> m_modalRoots;
    QPointer<QQuickItem> m_currentPage;
    // Where the focus was when the first modal pop-up opened, whether it came
    // there by keyboard, and the page that was current then.
    QPointer<QQuickItem> m_focusBeforeModal;
    bool m_focusBeforeModalByKey = false;
    QPointer<QQuickItem> m_pageBeforeModal;
    // The last control that had the focus inside the modal area.
    QPointer<QQuickItem> m_focusInModal;
    bool m_focusInModalByKey = false;
    bool m_restoringFocus = false;
};
