#include "ui/controllers/focusscan.h"

#include "core/logging/logger.h"

#include <QGuiApplication>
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

// An entry of the visiting order at one level: a control, or the flickable
// that holds further entries in its content (as if it were not scrolled).
// Its rectangle is in the coordinates of the level: the scene at the top,
// else the content of the flickable around.
struct OrderEntry
{
    QRectF rect;
    QObject *item = nullptr;
    const QQuickItem *flickable = nullptr;
    QList<OrderEntry> entries;
};

QRectF rectIn(const QQuickItem *item, const QQuickItem *flickable)
{
    const QRectF own(0, 0, item->width(), item->height());
    if (!flickable)
        return item->mapRectToScene(own);
    auto *content = flickable->property("contentItem").value<QQuickItem *>();
    return item->mapRectToItem(content ? content : flickable, own);
}

void place(QList<OrderEntry> &level, QObject *object)
{
    const auto *item = qobject_cast<const QQuickItem *>(object);
    if (!item) {
        level.append({QRectF(), object, nullptr, {}});
        return;
    }
    // The flickables around the item, the outermost first.
    QList<const QQuickItem *> flickables;
    for (const QQuickItem *at = scrollingFlickable(item); at; at = scrollingFlickable(at))
        flickables.prepend(at);
    QList<OrderEntry> *at = &level;
    const QQuickItem *around = nullptr;
    for (const QQuickItem *flickable : std::as_const(flickables)) {
        auto found = std::find_if(at->begin(), at->end(),
                                  [flickable](const OrderEntry &entry) { return entry.flickable == flickable; });
        if (found == at->end()) {
            // A flickable stands where its top edge is: its controls come
            // after those above it and before those below it.
            QRectF rect = rectIn(flickable, around);
            rect.setHeight(0);
            at->append({rect, nullptr, flickable, {}});
            found = at->end() - 1;
        }
        around = flickable;
        at = &found->entries;
    }
    at->append({rectIn(item, around), object, nullptr, {}});
}

// Rows as the eye reads them: entries whose vertical extents overlap are one
// row, read from the leading side (left, or right in a right-to-left
// layout); the rows from top to bottom.
void readInRows(QList<OrderEntry> &level, bool rightToLeft, QList<QObject *> &out)
{
    std::stable_sort(level.begin(), level.end(), [](const OrderEntry &a, const OrderEntry &b) {
        if (a.rect.top() != b.rect.top())
            return a.rect.top() < b.rect.top();
        return a.rect.bottom() < b.rect.bottom();
    });
    const auto leading = [rightToLeft](const OrderEntry &a, const OrderEntry &b) {
        const qreal ax = a.rect.center().x();
        const qreal bx = b.rect.center().x();
        if (ax != bx)
            return rightToLeft ? ax > bx : ax < bx;
        return a.rect.center().y() < b.rect.center().y();
    };
    for (qsizetype first = 0; first < level.size();) {
        qreal bottom = level.at(first).rect.bottom();
        qsizetype end = first + 1;
        while (end < level.size() && level.at(end).rect.top() < bottom) {
            bottom = qMax(bottom, level.at(end).rect.bottom());
            ++end;
        }
        std::stable_sort(level.begin() + first, level.begin() + end, leading);
        for (qsizetype i = first; i < end; ++i) {
            OrderEntry &entry = level[i];
            if (entry.item)
                out.append(entry.item);
            else
                readInRows(entry.entries, rightToLeft, out);
        }
        first = end;
    }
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
        // The margins around the content scroll with it.
        const qreal topMargin = flickable->property("topMargin").toReal();
        const qreal contentHeight = topMargin + flickable->property("contentHeight").toReal() +
                                    flickable->property("bottomMargin").toReal();
        if (contentHeight <= viewHeight)
            continue;
        // A control drawn in a frame larger than itself (a text field in its
        // box with the header above the text) shows the whole frame.
        QRectF rect = item->mapRectToItem(flickable, QRectF(0, 0, item->width(), item->height()));
        if (auto *frame = item->property("focusFrame").value<QQuickItem *>())
            rect |= frame->mapRectToItem(flickable, QRectF(0, 0, frame->width(), frame->height()));
        const qreal contentY = flickable->property("contentY").toReal();
        qreal wanted = contentY;
        if (rect.bottom() + kMargin > viewHeight)
            wanted = contentY + rect.bottom() + kMargin - viewHeight;
        if (rect.top() - kMargin < 0 || rect.height() + 2 * kMargin > viewHeight)
            wanted = contentY + rect.top() - kMargin;
        const qreal originY = flickable->property("originY").toReal() - topMargin;
        wanted = qBound(originY, wanted, originY + contentHeight - viewHeight);
        if (wanted != contentY)
            flickable->setProperty("contentY", wanted);
    }
}

void sortByPosition(QList<QObject *> &items, bool forward)
{
    QList<OrderEntry> top;
    for (QObject *object : std::as_const(items))
        place(top, object);
    QList<QObject *> sorted;
    sorted.reserve(items.size());
    readInRows(top, QGuiApplication::layoutDirection() == Qt::RightToLeft, sorted);
    items = sorted;
    if (!forward)
        std::reverse(items.begin(), items.end());
}

QQuickItem *itemAt(QQuickItem *item, const QPointF &scenePoint, bool (*test)(const QQuickItem *))
{
    if (!item->isVisible() || !item->isEnabled())
        return nullptr;
    const QPointF local = item->mapFromScene(scenePoint);
    if (item->clip() && !item->contains(local))
        return nullptr;
    QList<QQuickItem *> children = item->childItems();
    std::stable_sort(children.begin(), children.end(),
                     [](const QQuickItem *a, const QQuickItem *b) { return a->z() < b->z(); });
    for (auto it = children.crbegin(); it != children.crend(); ++it) {
        if (QQuickItem *found = itemAt(*it, scenePoint, test))
            return found;
    }
    return test(item) && item->contains(local) ? item : nullptr;
}

QQuickItem *controlAt(QQuickItem *item, const QPointF &scenePoint)
{
    return itemAt(item, scenePoint, [](const QQuickItem *candidate) { return isFocusable(candidate); });
}

} // namespace tessaro::ui::focus
