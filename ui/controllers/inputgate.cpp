#include "ui/controllers/inputgate.h"

#include "ui/controllers/focusscan.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QQuickItem>
#include <QQuickWindow>
#include <QStyleHints>
#include <QTimer>

#include <algorithm>

namespace focus = tessaro::ui::focus;

namespace {

// The keys that answer a question or press a button.
bool isAnsweringKey(int key)
{
    return key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space || key == Qt::Key_Select;
}

bool isEditableText(const QQuickItem *item)
{
    return item && (item->inherits("QQuickTextInput") || item->inherits("QQuickTextEdit")) && item->isEnabled() &&
           !item->property("readOnly").toBool();
}

// The item that holds a root's content (see FocusController).
QQuickItem *areaOf(QObject *root)
{
    if (auto *item = qobject_cast<QQuickItem *>(root))
        return item;
    auto *content = root ? root->property("contentItem").value<QQuickItem *>() : nullptr;
    return content ? content->parentItem() : nullptr;
}

// Whether nothing of the overlay (a pop-up or drawer opened later, or its
// shade) lies over the pop-up's item at the point.
bool isOnTop(QQuickItem *popupItem, const QPointF &point)
{
    QQuickItem *overlay = popupItem->parentItem();
    if (!overlay)
        return true;
    QList<QQuickItem *> layers = overlay->childItems();
    std::stable_sort(layers.begin(), layers.end(),
                     [](const QQuickItem *a, const QQuickItem *b) { return a->z() < b->z(); });
    for (auto it = layers.crbegin(); it != layers.crend(); ++it) {
        if ((*it)->isVisible() && (*it)->contains((*it)->mapFromScene(point)))
            return *it == popupItem;
    }
    return true;
}

quint64 timestampOf(const QEvent *event)
{
    return static_cast<const QInputEvent *>(event)->timestamp();
}

QPointF scenePointOf(const QEvent *event)
{
    const auto *pointer = static_cast<const QPointerEvent *>(event);
    return pointer->points().isEmpty() ? QPointF() : pointer->points().constFirst().scenePosition();
}

} // namespace

InputGate::InputGate(TopRoot topRoot, QObject *parent)
    : QObject(parent), m_topRoot(std::move(topRoot)), m_series(new QTimer(this))
{
    m_series->setSingleShot(true);
    connect(m_series, &QTimer::timeout, this, &InputGate::settledChanged);
}

int InputGate::seenAfterMs()
{
    return QGuiApplication::styleHints()->mouseDoubleClickInterval();
}

void InputGate::setWindow(QQuickWindow *window)
{
    m_window = window;
}

bool InputGate::isSettled() const
{
    return isRootSettled() && !m_series->isActive();
}

bool InputGate::isRootSettled() const
{
    QObject *top = m_topRoot();
    return !top || !m_unsettled.contains(top);
}

void InputGate::hold(QObject *root)
{
    m_unsettled.insert(root, ++m_waits);
    // A key held since before this opening is no answer to it, and nothing
    // has been typed into it yet.
    m_freshKeys.clear();
    m_typed = false;
    if (root->metaObject()->indexOfSignal("opened()") >= 0)
        connect(root, SIGNAL(opened()), this, SLOT(onRootOpened()), Qt::UniqueConnection);
    // A root that is already open (a pop-up made modal while shown) settles
    // from now; an item root has no opening to wait for.
    const bool hasOpening = root->metaObject()->indexOfProperty("opened") >= 0;
    if (!hasOpening || root->property("opened").toBool())
        QMetaObject::invokeMethod(this, [this, root = QPointer<QObject>(root)] {
            if (root)
                settleLater(root);
        }, Qt::QueuedConnection);
    emit settledChanged();
}

void InputGate::onRootOpened()
{
    if (QObject *root = sender())
        settleLater(root);
}

void InputGate::settleLater(QObject *root)
{
    const auto at = m_unsettled.constFind(root);
    if (at == m_unsettled.cend())
        return;
    const quint64 wait = at.value();
    QTimer::singleShot(seenAfterMs(), this, [this, root = QPointer<QObject>(root), wait] {
        // Closed meanwhile or opened anew: that wait settles by itself.
        if (!root || m_unsettled.value(root.data()) != wait)
            return;
        release(root);
    });
}

void InputGate::release(QObject *root)
{
    if (m_unsettled.remove(root) > 0)
        emit settledChanged();
}

void InputGate::keepOnly(const QList<QPointer<QObject>> &roots)
{
    m_unsettled.removeIf([&roots](const QHash<const QObject *, quint64>::iterator it) {
        return !std::any_of(roots.cbegin(), roots.cend(),
                            [&it](const QPointer<QObject> &root) { return root.data() == it.key(); });
    });
    emit settledChanged();
}

bool InputGate::holdsBack(QEvent *event)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::TouchBegin:
        return holdsPress(event);
    case QEvent::MouseMove:
    case QEvent::TouchUpdate:
        return m_pressHeld;
    case QEvent::MouseButtonRelease:
    case QEvent::TouchEnd:
    case QEvent::TouchCancel: {
        const bool held = m_pressHeld;
        const auto *mouse = dynamic_cast<const QMouseEvent *>(event);
        if (!mouse || mouse->buttons() == Qt::NoButton)
            m_pressHeld = false;
        // The click of a series that reaches nothing: the series goes on
        // from its release.
        if (held && m_pressInSeries) {
            m_pressInSeries = false;
            m_seriesTimestamp = std::max(m_seriesTimestamp, timestampOf(event));
            m_series->start(seenAfterMs());
        }
        return held;
    }
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
        return holdsKey(static_cast<const QKeyEvent *>(event));
    default:
        return false;
    }
}

QQuickItem *InputGate::itemTakingPress(const QPointF &point) const
{
    if (!m_window)
        return nullptr;
    const QList<QObject *> notifications = notificationsAt(point);
    if (!notifications.isEmpty())
        return areaOf(notifications.constFirst());
    // The rules of holdsPress, without their effects.
    // A series that reaches nothing goes on near where it was while its
    // time runs.
    const qreal near = QGuiApplication::styleHints()->mouseDoubleClickDistance();
    const bool inSeries = m_inSeries && m_series->isActive() && (point - m_seriesPoint).manhattanLength() <= 2 * near;
    if (inSeries || (isRootSettled() ? isBesideClosingDrawer(point) : !isOnTextField(point)))
        return nullptr;
    QQuickItem *content = m_window->contentItem();
    QQuickItem *root = content->parentItem() ? content->parentItem() : content;
    // The overlay lets presses through to the page; its pop-ups are its
    // children.
    return focus::itemAt(root, point, [](const QQuickItem *item) {
        return !item->inherits("QQuickOverlay") && (item->acceptedMouseButtons() & Qt::LeftButton) != 0;
    });
}

bool InputGate::holdsPress(QEvent *event)
{
    // The second press of a double click goes where its first one went.
    if (event->type() == QEvent::MouseButtonDblClick)
        return m_pressHeld;
    m_pressHeld = false;
    m_pressInSeries = false;
    const QPointF point = scenePointOf(event);
    const quint64 timestamp = timestampOf(event);
    // Right after a click that reached nothing, on a notification, or on
    // the shade beside a drawer: the click series reaches nothing.
    const bool follows = followsSeries(point, timestamp);
    const bool onNotification = pressedOnNotification(point);
    if (follows || onNotification || (isRootSettled() && closesDrawerBeside(point))) {
        continueSeries(point, timestamp);
        m_pressHeld = true;
        return true;
    }
    if (isRootSettled())
        return false;
    // Typing: a click into a field of the question answers nothing.
    if (isOnTextField(point))
        return false;
    m_pressHeld = true;
    return true;
}

void InputGate::continueSeries(const QPointF &point, quint64 timestamp)
{
    const bool began = !m_series->isActive();
    m_inSeries = true;
    m_pressInSeries = true;
    m_seriesPoint = point;
    m_seriesTimestamp = timestamp;
    m_series->start(seenAfterMs());
    if (began)
        emit settledChanged();
}

bool InputGate::holdsKey(const QKeyEvent *key)
{
    QObject *top = m_topRoot();
    QQuickItem *focused = m_window ? m_window->activeFocusItem() : nullptr;
    const bool typing = top && isEditableText(focused) && areaOf(top) && areaOf(top)->isAncestorOf(focused);
    if (!isAnsweringKey(key->key()) || !top) {
        if (typing && key->type() == QEvent::KeyPress && !key->text().isEmpty())
            m_typed = true;
        return false;
    }
    const bool fresh = m_freshKeys.contains(key->key());
    if (key->type() == QEvent::KeyRelease) {
        if (!key->isAutoRepeat())
            m_freshKeys.removeAll(key->key());
        return !fresh;
    }
    // Repeated by a key held down since before the root opened.
    if (key->isAutoRepeat())
        return !fresh;
    // A space typed into the field, or Return ending what the user typed.
    const bool typed = typing && (key->key() == Qt::Key_Space || m_typed);
    if (!isRootSettled() && !typed)
        return true;
    if (!fresh)
        m_freshKeys.append(key->key());
    if (typing && key->key() == Qt::Key_Space)
        m_typed = true;
    return false;
}

bool InputGate::pressedOnNotification(const QPointF &point)
{
    const QList<QObject *> notifications = notificationsAt(point);
    for (QObject *popup : notifications)
        QMetaObject::invokeMethod(popup, "close");
    return !notifications.isEmpty();
}

QList<QObject *> InputGate::notificationsAt(const QPointF &point) const
{
    QList<QObject *> under;
    if (!m_window)
        return under;
    const QList<QObject *> objects = m_window->findChildren<QObject *>();
    for (QObject *popup : objects) {
        if (!popup->inherits("QQuickPopup") || popup->property("modal").toBool() ||
            !popup->property("visible").toBool())
            continue;
        QQuickItem *popupItem = areaOf(popup);
        if (popupItem && popupItem->contains(popupItem->mapFromScene(point)) && isOnTop(popupItem, point))
            under.append(popup);
    }
    return under;
}

bool InputGate::closesDrawerBeside(const QPointF &point)
{
    if (!isBesideClosingDrawer(point))
        return false;
    QMetaObject::invokeMethod(m_topRoot(), "close");
    return true;
}

bool InputGate::isBesideClosingDrawer(const QPointF &point) const
{
    QObject *top = m_topRoot();
    if (!top || !top->inherits("QQuickDrawer") || top->property("interactive").toBool() ||
        !top->property("opened").toBool())
        return false;
    const QMetaObject *meta = top->metaObject();
    const int flags = meta->indexOfEnumerator("ClosePolicyFlag");
    const int outside = flags >= 0 ? meta->enumerator(flags).keyToValue("CloseOnPressOutside") : -1;
    if (outside <= 0 || !(top->property("closePolicy").toInt() & outside))
        return false;
    QQuickItem *area = areaOf(top);
    return area && !area->contains(area->mapFromScene(point));
}

bool InputGate::followsSeries(const QPointF &point, quint64 timestamp) const
{
    if (!m_inSeries || timestamp < m_seriesTimestamp ||
        timestamp - m_seriesTimestamp > quint64(std::max(seenAfterMs(), 0)))
        return false;
    const qreal near = QGuiApplication::styleHints()->mouseDoubleClickDistance();
    return (point - m_seriesPoint).manhattanLength() <= 2 * near;
}

bool InputGate::isOnTextField(const QPointF &point) const
{
    QQuickItem *area = areaOf(m_topRoot());
    return area && focus::itemAt(area, point, isEditableText) != nullptr;
}
