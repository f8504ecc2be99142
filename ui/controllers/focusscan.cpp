#include "ui/controllers/focusscan.h"

#include "core/logging/logger.h"

#include <QQuickItem>
#include <QQuickWindow>

#include <QSet>

#include <algorithm>

namespace tessaro::ui::focus {

namespace {

Logger logger(QStringLiteral("FocusController"));

// The item's children rectangle; an item without children stands for
// itself.
QRectF ownRect(const QQuickItem *item)
{
    const QRectF children = const_cast<QQuickItem *>(item)->childrenRect();
    return children.isEmpty() ? item->boundingRect() : children;
}

bool isOnScene(QObject *object)
{
    auto *item = qobject_cast<QQuickItem *>(object);
    if (!item) {
        logger.warning() << "Couldn't recognize object as item";
        return false;
    }
    if (!item->isVisible())
        return false;
    QQuickWindow *window = item->window();
    if (!window) {
        logger.warning() << "Couldn't get the window on the Scene check";
        return false;
    }
    QQuickItem *content = window->contentItem();
    if (!content) {
        logger.warning() << "Couldn't get the content item on the Scene check";
        return false;
    }
    const QRectF sceneRect = item->mapRectToScene(ownRect(item));
    const QRectF contentRect = content->mapRectToScene(content->childrenRect());
    return contentRect.contains(sceneRect);
}

bool isFlickable(const QQuickItem *item)
{
    return item && item->inherits("QQuickFlickable");
}

// The flickable that scrolls the item, or null.
QQuickItem *scrollingFlickable(const QQuickItem *item)
{
    for (QQuickItem *at = item ? item->parentItem() : nullptr; at; at = at->parentItem()) {
        if (isFlickable(at))
            return at;
    }
    return nullptr;
}

// An item out of sight in a flickable that is itself on the scene can be
// scrolled into view: it takes part as if it were in sight.
bool canScrollIntoView(QObject *object)
{
    auto *item = qobject_cast<QQuickItem *>(object);
    if (!item || !item->isVisible())
        return false;
    QQuickItem *flickable = scrollingFlickable(item);
    if (!flickable || !flickable->isVisible() || !flickable->window())
        return false;
    // The flickable's own view (its content reaches further) shows in the
    // window, or can itself be scrolled into it.
    const QRectF view = flickable->mapRectToScene(flickable->boundingRect());
    const QRectF window(0, 0, flickable->window()->width(), flickable->window()->height());
    return view.intersects(window) || canScrollIntoView(flickable);
}

// The children an object holds: its QObject children, and for an item also
// its child items (delegates of a repeater or a view have no QObject parent).
QObjectList childrenOf(const QObject *object)
{
    QObjectList children = object->children();
    if (const auto *item = qobject_cast<const QQuickItem *>(object)) {
        const QList<QQuickItem *> items = item->childItems();
        for (QQuickItem *child : items) {
            if (child->parent() != object)
                children.append(child);
        }
    }
    return children;
}

void scan(const QObject *root, bool onScene, QList<QObject *> &found, QSet<const QObject *> &seen)
{
    const QObjectList children = childrenOf(root);
    for (QObject *child : children) {
        if (seen.contains(child))
            continue;
        seen.insert(child);
        bool collect = false;
        if (isFocusable(child)) {
            auto *item = qobject_cast<QQuickItem *>(child);
            if (onScene)
                collect = (isOnScene(child) || isListView(child) || canScrollIntoView(child)) && item &&
                          item->isEnabled();
            else
                collect = item && item->isEnabled() && child->property("visible").toBool();
        }
        if (collect)
            found.append(child);
        else
            scan(child, onScene, found, seen);
    }
}

// Where an item stands in the visiting order: the scene position of the
// outermost flickable around it, then the position inside each flickable's
// content as if none were scrolled, down to the item's centre. Items of one
// flickable keep their order however far it is scrolled, and all of them
// come where the flickable stands.
QList<QPointF> orderKey(const QObject *object)
{
    const auto *item = qobject_cast<const QQuickItem *>(object);
    if (!item)
        return {};
    QList<QPointF> key;
    QPointF point(item->width() / 2, item->height() / 2);
    const QQuickItem *at = item;
    for (QQuickItem *flickable = scrollingFlickable(item); flickable; flickable = scrollingFlickable(flickable)) {
        auto *content = flickable->property("contentItem").value<QQuickItem *>();
        key.prepend(content ? at->mapToItem(content, point) : at->mapToItem(flickable, point));
        at = flickable;
        point = QPointF(0, 0);
    }
    key.prepend(at->mapToScene(point));
    return key;
}

bool comesBefore(const QList<QPointF> &a, const QList<QPointF> &b)
{
    for (qsizetype i = 0; i < qMin(a.size(), b.size()); ++i) {
        if (a.at(i).y() != b.at(i).y())
            return a.at(i).y() < b.at(i).y();
        if (a.at(i).x() != b.at(i).x())
            return a.at(i).x() < b.at(i).x();
    }
    return a.size() < b.size();
}

} // namespace

bool isFocusable(const QObject *object)
{
    return object && object->property("isFocusable").toBool();
}

bool isListView(const QObject *object)
{
    return object && object->inherits("QQuickListView");
}

QList<QObject *> focusableItems(const QObject *root)
{
    QList<QObject *> found;
    QSet<const QObject *> seen;
    if (root)
        scan(root, false, found, seen);
    return found;
}

QList<QObject *> focusableItemsOnScene(const QObject *root)
{
    QList<QObject *> found;
    QSet<const QObject *> seen;
    if (root)
        scan(root, true, found, seen);
    return found;
}

void focusByKey(QQuickItem *item)
{
    if (!item)
        return;
    if (item->hasActiveFocus())
        item->setFocus(false, Qt::TabFocusReason);
    item->forceActiveFocus(Qt::TabFocusReason);
    scrollIntoView(item);
}

void scrollIntoView(QQuickItem *item)
{
    // Each flickable around the item, the innermost first, moves as little as
    // it must to show the item whole (its top when it is taller than the
    // view), with a small margin.
    constexpr qreal kMargin = 8;
    for (QQuickItem *flickable = scrollingFlickable(item); flickable; flickable = scrollingFlickable(flickable)) {
        const qreal viewHeight = flickable->height();
        const qreal contentHeight = flickable->property("contentHeight").toReal();
        if (contentHeight <= viewHeight)
            continue;
        const QRectF rect = item->mapRectToItem(flickable, QRectF(0, 0, item->width(), item->height()));
        const qreal contentY = flickable->property("contentY").toReal();
        qreal wanted = contentY;
        if (rect.bottom() + kMargin > viewHeight)
            wanted = contentY + rect.bottom() + kMargin - viewHeight;
        if (rect.top() - kMargin < 0 || rect.height() + 2 * kMargin > viewHeight)
            wanted = contentY + rect.top() - kMargin;
        const qreal originY = flickable->property("originY").toReal();
        wanted = qBound(originY, wanted, originY + contentHeight - viewHeight);
        if (wanted != contentY)
            flickable->setProperty("contentY", wanted);
    }
}

void sortByPosition(QList<QObject *> &items, bool forward)
{
    std::stable_sort(items.begin(), items.end(), [](const QObject *a, const QObject *b) {
        return comesBefore(orderKey(a), orderKey(b));
    });
    if (!forward)
        std::reverse(items.begin(), items.end());
}

} // namespace tessaro::ui::focus
