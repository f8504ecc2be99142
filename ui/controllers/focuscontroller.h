#pragma once

// Moves the keyboard focus through the QML scene with Tab, Backtab and the
// arrow keys, in the visual order of the items on the screen, inside the
// topmost open drawer or pop-up when there is one (drawers and pop-ups push
// themselves as focus roots when they open and drop themselves when they
// close). Inside a list view the steps go to a ListViewFocusController.
// The chain is built anew on every key press. GUI thread only.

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
    Q_INVOKABLE void resetRootObject();

    QQuickItem *focusedItem() const { return m_focusedItem; }
    QObject *rootObject() const;

signals:
    void focusedItemChanged();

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

    QPointer<QQmlApplicationEngine> m_engine;
    QList<QObject *> m_focusChain;
    QPointer<QQuickItem> m_focusedItem;
    QList<QPointer<QObject>> m_rootObjects;
    QPointer<QQuickItem> m_defaultFocusItem;
    std::unique_ptr<ListViewFocusController> m_listViewController;
};
