#pragma once

// Moves the keyboard focus through the QML scene with Tab, Backtab and the
// arrow keys, in the visual order of the items on the screen, inside the
// topmost open drawer or pop-up when there is one (drawers and pop-ups push
// themselves as focus roots when they open and drop themselves when they
// close). A root may name the control the first step into it lands on (its
// "firstFocusItem"). Inside a list view the steps go to a ListViewFocusController.
// The chain is built anew on every key press. GUI thread only.
//
// A modal pop-up (an error, the captcha, the file dialog, the busy
// indicator) holds the keyboard for as long as it is open: whatever opens,
// closes or becomes current behind it, the focus stays inside the topmost
// one and no key reaches an item behind it. An open drawer on top holds the
// keys the same way: a key pressed while the focus is elsewhere goes to the
// drawer's control that had the focus last.
//
// Each root remembers where the focus was when it opened. When the top one
// closes, the focus goes back there when that control is on the current page
// (with its ring when it came there by keyboard), also when the control is
// enabled again only just after the root closed (the busy indicator's
// controls); a root that closes under another one hands its place on to it.
// When the page changed behind a modal pop-up, the page's own last control
// has the focus again, or else the page's own item.
//
// A root answers only what the user did after seeing it, and typed text
// is never held back (see InputGate, which holds back the input the user
// gave before seeing what it lands on, notifications included).
//
// A click on a control moves the focus there, without a ring, also where
// the control takes no focus by itself (a row): the place the focus goes
// back to after a drawer or pop-up is where the user clicked, and the next
// Tab goes on from there.

#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QPointF>

#include <memory>

class InputGate;
class ListViewFocusController;
class QQmlApplicationEngine;
class QQuickWindow;
#include <QQuickItem>

class FocusController : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool modalOpen READ isModalOpen NOTIFY modalOpenChanged)
    // False while the top root has not yet been open and shown long enough
    // to take a click or an answering key.
    Q_PROPERTY(bool inputSettled READ isInputSettled NOTIFY inputSettledChanged)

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
    // modal pop-up holds it (then the page's last control, or its own item,
    // gets it when the last one closes). The page's QML function
    // focusDefaultItem() gives it.
    Q_INVOKABLE void pageActivated(QQuickItem *page);
    // The focus fell back to the page's own item: the control the user was
    // on went away (a removed row) or was disabled. The focus goes to the
    // row that took its place, else the neighbouring control, with its ring
    // when the user was on the keyboard; false when there is none.
    Q_INVOKABLE bool focusNeighbourOfLostControl(QQuickItem *page);

    // Where in the window the last press of the mouse or a finger went,
    // whatever it reached; (-1, -1) before the first one. A question lays
    // its answers out so that the one that acts is away from it.
    Q_INVOKABLE QPointF lastPressPoint() const { return m_lastPressPoint; }

    bool isModalOpen() const;
    bool isInputSettled() const;
    // The gate of the window's input (what a press reaches now).
    const InputGate *inputGate() const { return m_gate; }
    QQuickItem *focusedItem() const { return m_focusedItem; }
    QObject *rootObject() const;

signals:
    void focusedItemChanged();
    void modalOpenChanged();
    void inputSettledChanged();

protected:
    // Tab and Backtab pressed anywhere in the window step through the chain
    // here, before the focused control could move the focus itself in the
    // order its items were declared in.
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    enum class Direction { Forward, Backward };

    // The topmost root on the stack, or null.
    QObject *topRoot() const;
    // The control a press went to, and the focus it takes on its release.
    void notePress(const QEvent *event);
    void focusClickedControl(const QEvent *event);

    // Where the focus was: the item, whether it came there by keyboard, and
    // the page that was current.
    struct Place
    {
        QPointer<QQuickItem> item;
        bool byKey = false;
        QPointer<QQuickItem> page;
        // Where the focus goes when the control is gone or disabled by
        // then: the list that held it as a row and its row's index, and the
        // controls around it in the visiting order (the nearest first).
        QPointer<QQuickItem> list;
        int row = -1;
        QList<QPointer<QQuickItem>> neighbours;
    };

    void onObjectCreated(QObject *object);
    void reload(Direction direction);
    void step(Direction direction, int depth = 0);
    void listViewStep(Direction direction, int depth);
    void dropListView();
    void followActiveFocus(QQuickWindow *window);
    void watchWindow(QQuickWindow *window);
    // The item that holds the content of the topmost open root (a pop-up or
    // drawer), or null with none open.
    QQuickItem *topArea() const;
    // The same while a modal pop-up is open (the top may be a drawer opened
    // over it), else null.
    QQuickItem *modalArea() const;
    // Puts the focus back inside the top root's area when it is elsewhere.
    void keepFocusInTop();
    void onActiveFocusItemChanged();
    void pruneRoots();
    Place currentPlace() const;
    // The place of a control, with the neighbours it has now.
    Place placeOf(QQuickItem *control, bool byKey) const;
    // Gives the focus to what stands in for the place's control when that
    // is gone or unusable; false when nothing does.
    bool focusStandIn(const Place &place);
    // A root is pushed: it remembers where the focus was (or the place a
    // root that closed just before had to give back).
    void rememberPlace(QObject *root);
    // The root leaves the stack; the one above it takes over its place.
    // Returns the place it had when it was on top, and whether it was.
    bool removeRoot(QObject *root, Place *place);
    // After the top root closed: into the root now on top, or back to the
    // place when no root is left.
    void focusAfterRoot(const Place &place);
    void restorePlace(const Place &place, bool retry);
    void focusCurrentPage();
    bool isUsable(const QQuickItem *item) const;

    QPointer<QQmlApplicationEngine> m_engine;
    QList<QObject *> m_focusChain;
    QPointer<QQuickItem> m_focusedItem;
    QList<QPointer<QObject>> m_rootObjects;
    QPointer<QQuickItem> m_defaultFocusItem;
    std::unique_ptr<ListViewFocusController> m_listViewController;

    QPointer<QQuickWindow> m_window;
    QPointF m_lastPressPoint{-1, -1};
    QList<QPointer<QObject>> m_modalRoots;
    QPointer<QQuickItem> m_currentPage;
    // Where the focus was when each root on the stack opened.
    QHash<const QObject *, Place> m_places;
    // A place to go back to once its control is enabled again (just after
    // the root closed); a root that opens meanwhile takes it over.
    Place m_pendingPlace;
    bool m_placePending = false;
    // The current page became current while a modal pop-up was open.
    bool m_pageFocusDeferred = false;
    // The last control each page had the focus on.
    QHash<const QQuickItem *, Place> m_pageControls;
    // The last control that had the focus inside the top root's area.
    QPointer<QQuickItem> m_focusInTop;
    bool m_focusInTopByKey = false;
    bool m_restoringFocus = false;
    // The control under the last press that went through.
    QPointer<QQuickItem> m_pressedControl;
    // Holds back what the user did before seeing it.
    InputGate *m_gate = nullptr;
};
