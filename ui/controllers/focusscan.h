#pragma once

// The scans and the order of the keyboard focus: which items of a QML
// scene take part (a true "isFocusable" property, enabled and visible) and
// in what order Tab visits them (by the scene position of their centres,
// top to bottom, then left to right).

#include <QList>
#include <QObject>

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

// Sorts items into the visiting order, or its reverse: top to bottom, then
// left to right, the items of a flickable in their order as if it were not
// scrolled, where the flickable stands.
void sortByPosition(QList<QObject *> &items, bool forward);

// Gives the item the keyboard focus as Tab does, so that it shows that the
// focus came from the keyboard. An item that holds the focus already (a list
// view gives its new current row the focus by itself, without a reason)
// lets it go first.
// It is scrolled into view.
void focusByKey(QQuickItem *item);

// Scrolls the flickables around the item just far enough to show it.
void scrollIntoView(QQuickItem *item);

} // namespace tessaro::ui::focus
