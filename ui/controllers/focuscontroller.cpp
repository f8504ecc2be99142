#include "ui/controllers/focuscontroller.h"

#include "core/logging/logger.h"
#include "ui/controllers/focusscan.h"
#include "ui/controllers/listviewfocuscontroller.h"

#include <QKeyEvent>
#include <QQmlApplicationEngine>
#include <QQuickItem>
#include <QQuickWindow>

namespace focus = tessaro::ui::focus;

namespace {

Logger logger(QStringLiteral("FocusController"));

QString describe(const QObject *object)
{
    if (!object)
        return QStringLiteral("(none)");
    return QStringLiteral("%1(%2)").arg(QLatin1String(object->metaObject()->className()), object->objectName());
}

} // namespace

FocusController::FocusController(QQmlApplicationEngine *engine, QObject *parent) : QObject(parent), m_engine(engine)
{
    if (m_engine)
        connect(m_engine, &QQmlApplicationEngine::objectCreated, this,
                [this](QObject *object, const QUrl &) { onObjectCreated(object); });
    connect(this, &FocusController::focusedItemChanged, this, [this] {
        focus::focusByKey(m_focusedItem);
    });
}

FocusController::~FocusController() = default;

void FocusController::onObjectCreated(QObject *object)
{
    if (!object)
        return;
    if (auto *window = qobject_cast<QQuickWindow *>(object))
        window->installEventFilter(this);
    if (auto *item = object->findChild<QQuickItem *>(QStringLiteral("defaultFocusItem")))
        m_defaultFocusItem = item;
}

bool FocusController::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::KeyPress)
        return QObject::eventFilter(watched, event);
    auto *key = static_cast<QKeyEvent *>(event);
    // Ctrl+Tab and Alt+Tab are shortcuts, not focus steps.
    if (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
        return QObject::eventFilter(watched, event);
    const bool backward =
        key->key() == Qt::Key_Backtab || (key->key() == Qt::Key_Tab && (key->modifiers() & Qt::ShiftModifier));
    if (!backward && key->key() != Qt::Key_Tab)
        return QObject::eventFilter(watched, event);

    followActiveFocus(qobject_cast<QQuickWindow *>(watched));
    if (backward)
        previousKeyTabItem();
    else
        nextKeyTabItem();
    return true;
}

void FocusController::followActiveFocus(QQuickWindow *window)
{
    // The user may have moved the focus with the mouse since the last step:
    // the step goes on from the control that holds the focus now. Inside a
    // list view the list's own controller knows the place.
    QQuickItem *active = window ? window->activeFocusItem() : nullptr;
    if (!active || (m_focusedItem && (active == m_focusedItem || m_focusedItem->isAncestorOf(active))))
        return;
    for (QQuickItem *item = active; item; item = item->parentItem()) {
        if (focus::isFocusable(item)) {
            dropListView();
            m_focusedItem = item;
            return;
        }
    }
}

QObject *FocusController::rootObject() const
{
    for (qsizetype i = m_rootObjects.size() - 1; i >= 0; --i) {
        // A root deleted while open (its drawer went away) no longer counts.
        if (m_rootObjects.at(i))
            return m_rootObjects.at(i);
    }
    if (m_engine && !m_engine->rootObjects().isEmpty())
        return m_engine->rootObjects().constFirst();
    return nullptr;
}

void FocusController::dropListView()
{
    m_listViewController.reset();
}

void FocusController::reload(Direction direction)
{
    m_focusChain.clear();
    QObject *root = rootObject();
    if (!root) {
        logger.error() << "No ROOT OBJECT found!";
    } else {
        m_focusChain = focus::focusableItemsOnScene(root);
        focus::sortByPosition(m_focusChain, direction == Direction::Forward);
        if (!m_focusChain.isEmpty())
            return;
        logger.warning() << "Focus chain is empty!";
    }
    resetRootObject();
    dropListView();
}

void FocusController::step(Direction direction, int depth)
{
    reload(direction);
    // Leaving a list that has nothing to focus goes on to the next entry; a
    // chain of nothing but such lists ends on the default item.
    if (depth > m_focusChain.size() + 1) {
        dropListView();
        setFocusOnDefaultItem();
        return;
    }

    if (m_listViewController && focus::isListView(m_focusedItem)) {
        listViewStep(direction, depth);
        return;
    }
    if (m_focusChain.isEmpty()) {
        logger.warning() << "There are no items to navigate";
        setFocusOnDefaultItem();
        return;
    }

    const qsizetype current = m_focusChain.indexOf(m_focusedItem.data());
    QObject *next = (current < 0 || current == m_focusChain.size() - 1) ? m_focusChain.constFirst()
                                                                        : m_focusChain.at(current + 1);
    auto *item = qobject_cast<QQuickItem *>(next);
    if (!item) {
        logger.warning() << "Failed to get item to focus on. Setting focus on default";
        setFocusOnDefaultItem();
        return;
    }
    if (focus::isListView(item)) {
        m_listViewController = std::make_unique<ListViewFocusController>(item);
        m_focusedItem = item;
        if (direction == Direction::Forward)
            m_listViewController->nextSection();
        else
            m_listViewController->previousSection();
        listViewStep(direction, depth);
        return;
    }
    m_focusedItem = item;
    emit focusedItemChanged();
}

void FocusController::listViewStep(Direction direction, int depth)
{
    ListViewFocusController *list = m_listViewController.get();
    list->reloadFocusChain();
    const bool forward = direction == Direction::Forward;
    const bool atEnd = forward ? list->isLastFocusItemInListView() : list->isFirstFocusItemInListView();
    if (atEnd || list->isReturnNeeded()) {
        // Leave the list: the step goes on from the list view itself.
        dropListView();
        step(direction, depth + 1);
        return;
    }
    if (forward) {
        if (list->isLastFocusItemInSection()) {
            list->resetFocusChain();
            list->nextSection();
        }
        list->focusNextItem();
    } else {
        if (list->isFirstFocusItemInSection()) {
            list->resetFocusChain();
            list->previousSection();
        }
        list->focusPreviousItem();
    }
    if (list->isReturnNeeded()) {
        dropListView();
        step(direction, depth + 1);
    }
}

void FocusController::nextKeyTabItem()
{
    step(Direction::Forward);
}

void FocusController::previousKeyTabItem()
{
    step(Direction::Backward);
}

void FocusController::nextKeyUpItem()
{
    step(Direction::Backward);
}

void FocusController::nextKeyDownItem()
{
    step(Direction::Forward);
}

void FocusController::nextKeyLeftItem()
{
    step(Direction::Backward);
}

void FocusController::nextKeyRightItem()
{
    step(Direction::Forward);
}

void FocusController::setFocusItem(QQuickItem *item)
{
    m_focusedItem = item;
    emit focusedItemChanged();
}

void FocusController::setFocusOnDefaultItem()
{
    setFocusItem(m_defaultFocusItem);
}

void FocusController::pushRootObject(QObject *object)
{
    m_rootObjects.append(object);
    dropListView();
}

void FocusController::dropRootObject(QObject *object)
{
    if (m_rootObjects.isEmpty())
        return;
    if (m_rootObjects.constLast() != object) {
        logger.warning() << "TRY TO DROP WRONG ROOT OBJECT: " << describe(m_rootObjects.constLast())
                         << " SHOULD BE: " << describe(object);
        return;
    }
    m_rootObjects.removeLast();
    dropListView();
    setFocusOnDefaultItem();
}

void FocusController::resetRootObject()
{
    m_rootObjects.clear();
}
