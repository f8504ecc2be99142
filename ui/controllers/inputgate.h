#pragma once

// Holds back the window's input that the user gave before seeing what it
// lands on. The focus controller owns it and asks it about every event of
// the window before any item sees the event. GUI thread only.
//
// A drawer or pop-up on top (a focus root) answers only what the user did
// after seeing it. While it opens, and until it has been fully open for the
// time a click series lasts (seenAfterMs, the desktop's double-click
// interval), no press, double click, Return, Enter or Space reaches anything
// in the window, and the release of such a press is held back too. Clicks
// held back meanwhile do not lengthen that time: a deliberate click on a
// root the user has seen is taken at once. A series of clicks that goes on
// after it lands where the root shows by then; a question therefore never
// opens with an answer that acts under the press that asked (see
// QuestionDrawer). A Return, Enter or Space repeated by a key held since
// before the root opened never answers it.
//
// Typed text is never held back: a press into an editable text field of the
// root on top goes through at once (it answers nothing), and so do the keys
// typed into the focused field, Space included. Return and Enter in a field
// go through once the user has typed into it in this opening (they end what
// the user typed).
//
// A notification (a pop-up that is not modal) has nothing to press: a press
// on it closes it and reaches nothing under it. A drawer that cannot be
// dragged takes no press itself: a press on the dimmed window beside it
// closes it here when its close policy asks so, and reaches nothing under
// the shade either. Such a press starts a click series that reaches
// nothing: the clicks that follow it at that place, each within the
// double-click interval of the one before (by the window system's times),
// reach nothing either (what was pressed is gone from under them by then).
// The window lays notifications out clear of the tab bar.

#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QPointF>

#include <functional>

class QEvent;
class QKeyEvent;
class QQuickItem;
class QQuickWindow;
class QTimer;

class InputGate : public QObject
{
    Q_OBJECT

public:
    // The root on top of the focus controller's stack, or null.
    using TopRoot = std::function<QObject *()>;

    explicit InputGate(TopRoot topRoot, QObject *parent = nullptr);

    void setWindow(QQuickWindow *window);
    // A root starts an opening: it takes no input until it settles.
    void hold(QObject *root);
    // A root closed: it holds nothing any more.
    void release(QObject *root);
    // Only the roots still on the stack hold input.
    void keepOnly(const QList<QPointer<QObject>> &roots);
    // False while the top root has not yet been open and shown long enough
    // to take a click or an answering key, and while a click series that
    // began on a notification or on the shade beside a drawer goes on.
    bool isSettled() const;
    // Whether the window event is held back from every item.
    bool holdsBack(QEvent *event);
    // What a press at the point (scene coordinates) reaches now: the item of
    // a notification on top there (the press only closes it), null when the
    // press is held back, else the topmost visible, enabled item there that
    // takes the left button (null when none does).
    QQuickItem *itemTakingPress(const QPointF &point) const;

    // How long a root must have been fully open before it takes a click:
    // the time between two clicks of a series (the desktop's double-click
    // interval).
    static int seenAfterMs();

signals:
    void settledChanged();

private slots:
    // A root is fully open: it settles seenAfterMs() from now.
    void onRootOpened();

private:
    // Whether the top root has been open and shown long enough.
    bool isRootSettled() const;
    void settleLater(QObject *root);
    bool holdsPress(QEvent *event);
    bool holdsKey(const QKeyEvent *key);
    // Closes the notifications under the point; true when the press stops
    // there.
    bool pressedOnNotification(const QPointF &point);
    // The notifications on top at the point.
    QList<QObject *> notificationsAt(const QPointF &point) const;
    // A press beside the drawer on top that closes on a press outside but
    // takes no press itself (it cannot be dragged): closes it; true then.
    bool closesDrawerBeside(const QPointF &point);
    // A press that reached nothing starts a click series there, or goes on
    // with the one it follows.
    void continueSeries(const QPointF &point, quint64 timestamp);
    // Whether the press continues a click series that reaches nothing.
    bool followsSeries(const QPointF &point, quint64 timestamp) const;
    bool isBesideClosingDrawer(const QPointF &point) const;
    // Whether the point lies on an editable text field of the root on top.
    bool isOnTextField(const QPointF &point) const;

    TopRoot m_topRoot;
    QPointer<QQuickWindow> m_window;
    // The roots that have not settled since they began to open, with the
    // number of their current wait.
    QHash<const QObject *, quint64> m_unsettled;
    quint64 m_waits = 0;
    // A press held back: its double click, moves and release are too.
    bool m_pressHeld = false;
    // A click series that reaches nothing: where it began, and the window
    // system's time of its last press or release. The timer runs from that
    // press or release for the double-click interval (the window is not
    // settled meanwhile).
    QTimer *m_series = nullptr;
    QPointF m_seriesPoint;
    quint64 m_seriesTimestamp = 0;
    bool m_inSeries = false;
    // The press held back is a click of that series.
    bool m_pressInSeries = false;
    // The answering keys pressed since the top root settled (or typed into
    // its field), whose repeats and releases go through.
    QList<int> m_freshKeys;
    // The user typed into a field of the top root in this opening.
    bool m_typed = false;
};
