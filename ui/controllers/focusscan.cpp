#include "ui/controllers/focusscan.h"

#include "core/logging/logger.h"

#include <QQuickItem>
#include <QQuickWindow>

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

void scan(const QObject *root, bool onScene, QList<QObject *> &found)
{
    const QObjectList children = root->children();
    for (QObject *child : children) {
        bool collect = false;
        if (isFocusable(child)) {
            auto *item = qobject_cast<QQuickItem *>(child);
            if (onScene)
                collect = (isOnScene(child) || isListView(child)) && item && item->isEnabled();
            else
                collect = item && item->isEnabled() && child->property("visible").toBool();
        }
        if (collect)
            found.append(child);
        else
            scan(child, onScene, found);
    }
}

QPointF centre(const QObject *object)
{
    const auto *item = qobject_cast<const QQuickItem *>(object);
    if (!item)
        return {};
    return item->mapToScene(QPointF(item->width() / 2, item->height() / 2));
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
    if (root)
        scan(root, false, found);
    return found;
}

QList<QObject *> focusableItemsOnScene(const QObject *root)
{
    QList<QObject *> found;
    if (root)
        scan(root, true, found);
    return found;
}

void focusByKey(QQuickItem *item)
{
    if (!item)
        return;
    if (item->hasActiveFocus())
        item->setFocus(false, Qt::TabFocusReason);
    item->forceActiveFocus(Qt::TabFocusReason);
}

void sortByPosition(QList<QObject *> &items, bool forward)
{
    std::stable_sort(items.begin(), items.end(), [](const QObject *a, const QObject *b) {
        const QPointF pa = centre(a);
        const QPointF pb = centre(b);
        if (pa.y() != pb.y())
            return pa.y() < pb.y();
        return pa.x() < pb.x();
    });
    if (!forward)
        std::reverse(items.begin(), items.end());
}

} // namespace tessaro::ui::focus
