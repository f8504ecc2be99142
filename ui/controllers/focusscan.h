#pragma once

// The scans and the order of the keyboard focus: which items of a QML
// scene take part (a true "isFocusable" property, enabled and visible) and
// in what order Tab visits them (in rows as the eye reads them: items whose
// vertical extents overlap are one row, read from the leading side).

#include <QList>
#include <QObject>
#include <QPointF>

class QQuickItem;

namespace tessaro::ui::focus {

bool isFocusable(const QObject *object);
bool isListView(const QObject *object);

// Children in QObject order (then the child items that have another QObject
// parent, as the delegates of a repeater), depth first: a focusable,
// enabled, visible item is collected and not looked into; any other child is
// looked into.
QList<QObject *> focusableItems(const QObject *root);
// The same, for the main chain: a focusable item counts while it lies
// inside its window or can be scrolled into it (it is in a flickable that is
// in the window); a list view counts wherever it lies.
QList<QObject *> focusableItemsOnScene(const QObject *root);

// Sorts items into the visiting order, or its reverse: rows from top to
// bottom, where items whose vertical extents overlap are one row (a field
// and the button inside or beside it), each row from left to right, or
// right to left in a right-to-left layout. The items of a flickable keep
// their order as if it were not scrolled, where the flickable's top edge
// stands.
void sortByPosition(QList<QObject *> &items, bool forward);

// Gives the item the keyboard focus as Tab does, so that it shows that the
// focus came from the keyboard. An item that holds the focus already (a list
// view gives its new current row the focus by itself, without a reason)
// lets it go first.
// It is scrolled into view.
void focusByKey(QQuickItem *item);

// The topmost visible, enabled item under the item at the point (scene
// coordinates) that passes the test, or null. Clipping items hide what lies
// beyond them; of overlapping children the one drawn last is on top.
QQuickItem *itemAt(QQuickItem *item, const QPointF &scenePoint, bool (*test)(const QQuickItem *));
// The topmost focusable control at the point under the item, or null.
QQuickItem *controlAt(QQuickItem *item, const QPointF &scenePoint);

// Scrolls the flickables around the item just far enough to show it, with
// its "focusFrame" (the box it is drawn in) when it names one.
void scrollIntoView(QQuickItem *item);

} // namespace tessaro::ui::focus
