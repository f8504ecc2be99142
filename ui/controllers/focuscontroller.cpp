#include "ui/controllers/focuscontroller.h"

#include "core/logging/logger.h"
#include "ui/controllers/focusscan.h"
#include "ui/controllers/inputgate.h"
#include "ui/controllers/listviewfocuscontroller.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QQmlApplicationEngine>
#include <QQuickItem>
#include <QQuickWindow>

#include <algorithm>

namespace focus = tessaro::ui::focus;

namespace {

Logger logger(QStringLiteral("FocusController"));

QString describe(const QObject *object)
{
    if (!object)
        return QStringLiteral("(none)");
    return QStringLiteral("%1(%2)").arg(QLatin1String(object->metaObject()->className()), object->objectName());
}

// The item that holds a root's content: the root itself when it is an item,
// otherwise (a pop-up or drawer) the item its content sits in.
QQuickItem *areaOf(QObject *root)
{
    if (auto *item = qobject_cast<QQuickItem *>(root))
        return item;
    auto *content = root ? root->property("contentItem").value<QQuickItem *>() : nullptr;
    return content ? content->parentItem() : nullptr;
}

bool contains(const QQuickItem *area, const QQuickItem *item)
{
    return area && item && (area == item || area->isAncestorOf(item));
}

// Whether the focus came to the item from the keyboard (its control shows a
// ring then).
bool focusedByKey(const QQuickItem *item)
{
    for (const QQuickItem *at = item; at; at = at->parentItem()) {
        if (!focus::isFocusable(at))
            continue;
        const int reason = at->property("focusReason").toInt();
        return at->property("visualFocus").toBool() || reason == Qt::TabFocusReason ||
               reason == Qt::BacktabFocusReason;
    }
    return false;
}

} // namespace

FocusController::FocusController(QQmlApplicationEngine *engine, QObject *parent)
    : QObject(parent), m_engine(engine), m_gate(new InputGate([this] { return topRoot(); }, this))
{
    connect(m_gate, &InputGate::settledChanged, this, &FocusController::inputSettledChanged);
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
        watchWindow(window);
    if (auto *item = object->findChild<QQuickItem *>(QStringLiteral("defaultFocusItem")))
        m_defaultFocusItem = item;
}

void FocusController::watchWindow(QQuickWindow *window)
{
    if (m_window)
        disconnect(m_window, nullptr, this, nullptr);
    m_window = window;
    m_gate->setWindow(window);
    window->installEventFilter(this);
    connect(window, &QQuickWindow::activeFocusItemChanged, this, &FocusController::onActiveFocusItemChanged);
}

bool FocusController::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::TouchBegin) {
        const auto *pointer = static_cast<const QPointerEvent *>(event);
        if (!pointer->points().isEmpty())
            m_lastPressPoint = pointer->points().constFirst().scenePosition();
    }
    if (m_gate->holdsBack(event))
        return true;
    if (event->type() == QEvent::MouseButtonPress) {
        notePress(event);
    } else if (event->type() == QEvent::MouseButtonRelease) {
        focusClickedControl(event);
    }
    const QEvent::Type type = event->type();
    // A key goes where the focus is: inside the topmost open pop-up or
    // drawer, never to an item behind it.
    if (type == QEvent::KeyPress || type == QEvent::KeyRelease || type == QEvent::ShortcutOverride)
        keepFocusInTop();
    if (type != QEvent::KeyPress)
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

QObject *FocusController::topRoot() const
{
    for (qsizetype i = m_rootObjects.size() - 1; i >= 0; --i) {
        if (m_rootObjects.at(i))
            return m_rootObjects.at(i);
    }
    return nullptr;
}

bool FocusController::isInputSettled() const
{
    return m_gate->isSettled();
}

void FocusController::notePress(const QEvent *event)
{
    m_pressedControl = nullptr;
    if (!m_window || static_cast<const QMouseEvent *>(event)->button() != Qt::LeftButton)
        return;
    QQuickItem *root = m_window->contentItem()->parentItem() ? m_window->contentItem()->parentItem()
                                                             : m_window->contentItem();
    QQuickItem *control = focus::controlAt(root, static_cast<const QMouseEvent *>(event)->scenePosition());
    // Behind an open drawer or pop-up nothing is clicked.
    QQuickItem *area = topArea();
    if (control && (!area || contains(area, control)))
        m_pressedControl = control;
}

void FocusController::focusClickedControl(const QEvent *event)
{
    QQuickItem *control = m_pressedControl;
    m_pressedControl = nullptr;
    if (!control || !m_window || !isUsable(control) || focus::isListView(control))
        return;
    const QPointF point = control->mapFromScene(static_cast<const QMouseEvent *>(event)->scenePosition());
    if (!control->contains(point) || contains(control, m_window->activeFocusItem()))
        return;
    // Before the click acts: a drawer it opens remembers this place.
    dropListView();
    m_focusedItem = control;
    control->forceActiveFocus(Qt::MouseFocusReason);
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
    // The focus is on no control (a drawer that has just opened holds it
    // itself): the step starts anew, not from a control it had before.
    dropListView();
    m_focusedItem = nullptr;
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
        // A pop-up or drawer lays its controls out inside itself: they count
        // also while it still slides in from beyond the window's edge.
        m_focusChain = root->inherits("QQuickPopup") ? focus::focusableItems(root) : focus::focusableItemsOnScene(root);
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
    // Coming into a root that names its first control (a question's answer
    // that changes nothing), the first step lands there.
    if (current < 0) {
        QObject *first = rootObject() ? rootObject()->property("firstFocusItem").value<QQuickItem *>() : nullptr;
        if (first && m_focusChain.contains(first))
            next = first;
    }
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
    // The window's default item lies behind an open modal pop-up: the focus
    // stays in the pop-up.
    if (isModalOpen()) {
        m_focusedItem = nullptr;
        keepFocusInTop();
        return;
    }
    setFocusItem(m_defaultFocusItem);
}

void FocusController::pushRootObject(QObject *object)
{
    if (object && !m_rootObjects.contains(object)) {
        m_gate->hold(object);
        rememberPlace(object);
        // Each opening starts anew: no control of an earlier opening of this
        // root (an answer given then) is where the next step goes on from.
        m_focusedItem = nullptr;
        m_focusInTop = nullptr;
        m_focusInTopByKey = false;
    }
    m_rootObjects.append(object);
    dropListView();
}

bool FocusController::isModalOpen() const
{
    return std::any_of(m_modalRoots.cbegin(), m_modalRoots.cend(), [](const QPointer<QObject> &root) {
        return !root.isNull();
    });
}

void FocusController::pruneRoots()
{
    m_rootObjects.removeIf([](const QPointer<QObject> &root) { return root.isNull(); });
    m_modalRoots.removeIf([](const QPointer<QObject> &root) { return root.isNull(); });
}

FocusController::Place FocusController::currentPlace() const
{
    QQuickItem *active = m_window ? m_window->activeFocusItem() : nullptr;
    QQuickItem *control = active;
    while (control && !focus::isFocusable(control))
        control = control->parentItem();
    Place place = placeOf(control ? control : active, focusedByKey(active));
    place.item = active;
    return place;
}

FocusController::Place FocusController::placeOf(QQuickItem *control, bool byKey) const
{
    Place place{control, byKey, m_currentPage, {}, -1, {}};
    if (!control)
        return place;
    // A row of a list view (a delegate in the view's content).
    QQuickItem *content = control->parentItem();
    QQuickItem *view = content ? content->parentItem() : nullptr;
    if (focus::isListView(view) && view->property("contentItem").value<QQuickItem *>() == content) {
        bool isRow = false;
        const int row = control->property("index").toInt(&isRow);
        if (isRow) {
            place.list = view;
            place.row = row;
        }
    }
    // The controls around it in the area it is in: the top root's, else
    // the page's.
    QQuickItem *area = topArea();
    if (!contains(area, control))
        area = contains(m_currentPage, control) ? m_currentPage.data() : nullptr;
    if (!area)
        return place;
    QList<QObject *> chain = focus::focusableItems(area);
    focus::sortByPosition(chain, true);
    QQuickItem *entry = control;
    while (entry && !chain.contains(entry))
        entry = entry->parentItem();
    const qsizetype at = entry ? chain.indexOf(entry) : -1;
    if (at < 0)
        return place;
    // The nearest few on each side, those after it first: a list's next
    // row moves up into the place of a removed one.
    constexpr qsizetype kAround = 3;
    for (qsizetype i = at + 1; i < chain.size() && i <= at + kAround; ++i)
        place.neighbours.append(qobject_cast<QQuickItem *>(chain.at(i)));
    for (qsizetype i = at - 1; i >= 0 && i >= at - kAround; --i)
        place.neighbours.append(qobject_cast<QQuickItem *>(chain.at(i)));
    // A control inside a list that is itself a stop of the chain: the list.
    if (entry != control)
        place.neighbours.prepend(entry);
    return place;
}

bool FocusController::focusStandIn(const Place &place)
{
    QList<QQuickItem *> candidates;
    // The row that took the place of a removed one, or the list's last row.
    if (place.list && place.list->isVisible()) {
        const int count = place.list->property("count").toInt();
        if (count > 0) {
            QQuickItem *row = nullptr;
            QMetaObject::invokeMethod(place.list, "itemAtIndex", Q_RETURN_ARG(QQuickItem *, row),
                                      Q_ARG(int, qMin(place.row, count - 1)));
            candidates.append(row);
        }
    }
    for (const QPointer<QQuickItem> &neighbour : place.neighbours)
        candidates.append(neighbour);
    for (QQuickItem *candidate : std::as_const(candidates)) {
        if (!candidate || !focus::isFocusable(candidate) || !isUsable(candidate))
            continue;
        if (place.byKey) {
            setFocusItem(candidate);
        } else {
            m_focusedItem = candidate;
            candidate->forceActiveFocus(Qt::OtherFocusReason);
        }
        return true;
    }
    return false;
}

bool FocusController::focusNeighbourOfLostControl(QQuickItem *page)
{
    if (!page || page != m_currentPage || topArea())
        return false;
    const Place last = m_pageControls.value(page);
    if (last.page != page || (last.item && isUsable(last.item)))
        return false;
    m_pageControls.remove(page);
    return focusStandIn(last);
}

void FocusController::rememberPlace(QObject *root)
{
    // A root that closed just before left a place to go back to: this one
    // gives it back in its stead.
    if (m_placePending) {
        m_placePending = false;
        m_places.insert(root, m_pendingPlace);
        m_pendingPlace = {};
        return;
    }
    m_places.insert(root, currentPlace());
}

bool FocusController::removeRoot(QObject *root, Place *place)
{
    const qsizetype at = m_rootObjects.indexOf(root);
    const bool wasTop = at >= 0 && at == m_rootObjects.size() - 1;
    *place = m_places.take(root);
    if (at >= 0) {
        m_rootObjects.removeAt(at);
        // The root above opened while this one was open: it goes back where
        // this one would have.
        if (!wasTop && m_rootObjects.at(at))
            m_places.insert(m_rootObjects.at(at).data(), *place);
    }
    return wasTop;
}

void FocusController::pushModalRoot(QObject *popup)
{
    if (!popup)
        return;
    pruneRoots();
    if (m_modalRoots.contains(popup))
        return;
    const bool first = !isModalOpen();
    m_focusInTop = nullptr;
    m_modalRoots.append(popup);
    pushRootObject(popup);
    if (first)
        emit modalOpenChanged();
}

void FocusController::dropModalRoot(QObject *popup)
{
    if (!popup || !m_modalRoots.contains(popup))
        return;
    m_modalRoots.removeAll(popup);
    m_gate->release(popup);
    Place place;
    const bool wasTop = removeRoot(popup, &place);
    pruneRoots();
    dropListView();
    if (!isModalOpen())
        emit modalOpenChanged();
    if (wasTop)
        focusAfterRoot(place);
    else
        keepFocusInTop();
}

void FocusController::pageActivated(QQuickItem *page)
{
    m_currentPage = page;
    resetRootObject();
    dropListView();
    m_pageFocusDeferred = isModalOpen();
    if (isModalOpen() || !page)
        return;
    QMetaObject::invokeMethod(page, "focusDefaultItem");
}

QQuickItem *FocusController::topArea() const
{
    for (qsizetype i = m_rootObjects.size() - 1; i >= 0; --i) {
        QObject *root = m_rootObjects.at(i);
        if (!root)
            continue;
        // A drawer counts while it is open (not while it slides away); a
        // modal pop-up from the moment it shows until it has closed.
        if (!m_modalRoots.contains(root)) {
            auto *item = qobject_cast<QQuickItem *>(root);
            if (item ? !item->isVisible() : !root->property("opened").toBool())
                continue;
        }
        if (QQuickItem *area = areaOf(root))
            return area;
    }
    return nullptr;
}

QQuickItem *FocusController::modalArea() const
{
    return isModalOpen() ? topArea() : nullptr;
}

void FocusController::keepFocusInTop()
{
    QQuickItem *area = topArea();
    if (!area || !m_window || m_restoringFocus)
        return;
    if (contains(area, m_window->activeFocusItem()))
        return;
    m_restoringFocus = true;
    QQuickItem *last = m_focusInTop;
    if (contains(area, last) && isUsable(last))
        last->forceActiveFocus(m_focusInTopByKey ? Qt::TabFocusReason : Qt::PopupFocusReason);
    else
        area->forceActiveFocus(Qt::PopupFocusReason);
    m_restoringFocus = false;
}

void FocusController::onActiveFocusItemChanged()
{
    if (m_restoringFocus || !m_window)
        return;
    QQuickItem *active = m_window->activeFocusItem();
    // The last control the user was on, on each page.
    if (m_currentPage && contains(m_currentPage, active)) {
        QQuickItem *control = active;
        while (control && !focus::isFocusable(control))
            control = control->parentItem();
        if (control && control != m_currentPage.data()) {
            m_pageControls.removeIf([](const QHash<const QQuickItem *, Place>::iterator it) { return !it->page; });
            m_pageControls.insert(m_currentPage, placeOf(control, focusedByKey(control)));
        } else if (!control && !topArea()) {
            // The focus fell from the control the user was on to no control
            // (a removed row leaves it to its list): once the list has
            // settled, the row that took its place or a neighbour has it.
            QPointer<QQuickItem> page = m_currentPage.data();
            QPointer<QQuickItem> fallen = active;
            QMetaObject::invokeMethod(
                this,
                [this, page, fallen] {
                    if (page && fallen && m_window && m_window->activeFocusItem() == fallen.data())
                        focusNeighbourOfLostControl(page);
                },
                Qt::QueuedConnection);
        }
    }
    QQuickItem *area = topArea();
    if (area && contains(area, active)) {
        m_focusInTop = active;
        m_focusInTopByKey = focusedByKey(active);
        return;
    }
    // Something behind a modal pop-up took the focus (a page that became
    // current, controls enabled again as a busy indicator closed): it goes
    // back.
    if (isModalOpen())
        keepFocusInTop();
}

bool FocusController::isUsable(const QQuickItem *item) const
{
    return item && item->window() && item->isVisible() && item->isEnabled();
}

void FocusController::focusAfterRoot(const Place &place)
{
    m_focusInTop = nullptr;
    if (QQuickItem *area = topArea()) {
        // Another root is still open: the focus goes back into it, to the
        // control the closed one was opened from when that is in it.
        QQuickItem *before = place.item;
        while (before && !focus::isFocusable(before))
            before = before->parentItem();
        if (contains(area, before) && isUsable(before)) {
            if (place.byKey)
                focus::focusByKey(before);
            else
                before->forceActiveFocus(Qt::PopupFocusReason);
            return;
        }
        keepFocusInTop();
        return;
    }
    restorePlace(place, true);
}

void FocusController::restorePlace(const Place &place, bool retry)
{
    if (topArea())
        return;
    QQuickItem *before = place.item;
    while (before && !focus::isFocusable(before))
        before = before->parentItem();
    const bool onPage = place.page == m_currentPage;
    const bool samePage = onPage && before && before->window();
    // A control that went away (a row removed while the root was open) is
    // stood in for by its neighbours, which may be enabled again only just
    // after the root closed too.
    const bool gone = !before || !before->window();
    if (onPage && retry && !isUsable(before) && (gone || before->isVisible())) {
        // Enabled again only after the root closed (the busy indicator's
        // controls): once that has happened, unless a root opens meanwhile.
        m_pendingPlace = place;
        m_placePending = true;
        QMetaObject::invokeMethod(
            this,
            [this] {
                if (!m_placePending)
                    return;
                m_placePending = false;
                const Place pending = m_pendingPlace;
                m_pendingPlace = {};
                restorePlace(pending, false);
            },
            Qt::QueuedConnection);
        return;
    }
    m_placePending = false;
    m_pendingPlace = {};
    // The control went away or stays disabled (a removed row, a button
    // with nothing left to act on): the row that took its place or a
    // neighbour.
    if (onPage && !isUsable(before) && focusStandIn(place)) {
        m_pageFocusDeferred = false;
        return;
    }
    if (samePage && isUsable(before)) {
        m_pageFocusDeferred = false;
        if (place.byKey) {
            // Shown with its ring again, even where the closing root has
            // already handed it the focus without a reason.
            setFocusItem(before);
        } else {
            m_focusedItem = before;
            before->forceActiveFocus(Qt::OtherFocusReason);
        }
        return;
    }
    focusCurrentPage();
}

void FocusController::focusCurrentPage()
{
    // The page became current behind a modal pop-up: the control it was left
    // on when it is still there, else its own item.
    const bool deferred = m_pageFocusDeferred;
    m_pageFocusDeferred = false;
    if (deferred && m_currentPage) {
        const Place last = m_pageControls.value(m_currentPage);
        if (last.page == m_currentPage && isUsable(last.item)) {
            if (last.byKey) {
                setFocusItem(last.item);
            } else {
                m_focusedItem = last.item;
                last.item->forceActiveFocus(Qt::OtherFocusReason);
            }
            return;
        }
    }
    if (m_currentPage) {
        QMetaObject::invokeMethod(m_currentPage, "focusDefaultItem");
        return;
    }
    setFocusOnDefaultItem();
}

void FocusController::dropRootObject(QObject *object)
{
    m_gate->release(object);
    if (m_rootObjects.isEmpty())
        return;
    if (m_rootObjects.constLast() != object) {
        if (!m_rootObjects.contains(object)) {
            logger.warning() << "TRY TO DROP WRONG ROOT OBJECT: " << describe(m_rootObjects.constLast())
                             << " SHOULD BE: " << describe(object);
            return;
        }
        // A drawer or pop-up that opened while this one was closing (a
        // question asked from a drawer) stays on top; this one leaves from
        // under it, and the one above goes back where this one would have:
        // to the control the chain of drawers was opened from.
        Place place;
        removeRoot(object, &place);
        dropListView();
        return;
    }
    Place place;
    removeRoot(object, &place);
    dropListView();
    focusAfterRoot(place);
}

void FocusController::resetRootObject()
{
    m_rootObjects.removeIf(
        [this](const QPointer<QObject> &root) { return root.isNull() || !m_modalRoots.contains(root.data()); });
    m_places.removeIf([this](const QHash<const QObject *, Place>::iterator it) {
        return !std::any_of(m_rootObjects.cbegin(), m_rootObjects.cend(),
                            [&it](const QPointer<QObject> &root) { return root.data() == it.key(); });
    });
    m_gate->keepOnly(m_rootObjects);
}
