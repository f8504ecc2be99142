#pragma once

// What a user does with the main window of the composition kit, for the
// journey tests: clicks with the mouse on the middle of an item (scrolled to
// and waited for while pages slide and drawers open), keys typed into the
// field that takes the focus, answers to question drawers, and what pop-ups
// and lists show.

#include "tests/ui/support/compositionkit.h"

#include <QQuickItem>
#include <QQuickWindow>
#include <QRegularExpression>
#include <QtTest/QTest>

namespace tessaro::uitest::user {

inline QString page(const char *name)
{
    return CompositionKit::pagePath(QLatin1String(name));
}

inline bool isOpen(const CompositionKit &kit, const QString &name)
{
    QObject *popup = kit.find(name);
    return popup && popup->property("opened").toBool();
}

// The text of an open pop-up as the user reads it (without its markup).
inline QString popupText(const CompositionKit &kit, const char *name)
{
    QObject *popup = kit.find(QLatin1String(name));
    if (!popup || !popup->property("opened").toBool())
        return {};
    static const QRegularExpression markup(QStringLiteral("<[^>]*>"));
    return popup->property("text").toString().remove(markup);
}

// Scrolls the flickable an item sits in until the item's middle shows in
// it, as a user scrolls to reach a button.
inline void scrollIntoView(QQuickItem *item)
{
    for (QQuickItem *flickable = item->parentItem(); flickable; flickable = flickable->parentItem()) {
        if (!flickable->inherits("QQuickFlickable"))
            continue;
        const qreal middle = item->mapToItem(flickable, QPointF(0, item->height() / 2)).y();
        if (middle >= 0 && middle < flickable->height())
            return;
        const qreal contentY = flickable->property("contentY").toReal();
        const qreal highest = qMax(0.0, flickable->property("contentHeight").toReal() - flickable->height());
        flickable->setProperty("contentY", qBound(0.0, contentY + middle - flickable->height() / 2, highest));
        return;
    }
}

// A page stack of the window in a transition, or a pop-up or drawer
// opening or closing (its shade takes the clicks meanwhile).
inline bool isMoving(QQuickWindow *window)
{
    const QList<QQuickItem *> stacks = window->contentItem()->findChildren<QQuickItem *>();
    for (QQuickItem *candidate : stacks) {
        if (candidate->inherits("QQuickStackView") && candidate->property("busy").toBool())
            return true;
    }
    const QList<QObject *> objects = window->findChildren<QObject *>();
    for (QObject *candidate : objects) {
        if (candidate->inherits("QQuickPopup") && candidate->property("visible").toBool()
            && !candidate->property("opened").toBool())
            return true;
    }
    return false;
}

// A click of the left mouse button on the middle of the item.
inline bool clickItem(QQuickWindow *window, QQuickItem *item, const QString &objectName)
{
    if (!item || !window || !item->isVisible() || !item->isEnabled()) {
        qWarning().noquote() << "Cannot click" << objectName << (item ? "(hidden or disabled)" : "(not found)");
        return false;
    }
    // A page sliding in or a drawer opening is waited for, as a user waits:
    // the item stands still inside the window.
    const auto centreOf = [item] { return item->mapToScene(QPointF(item->width() / 2, item->height() / 2)); };
    const QRectF inside = QRectF(QPointF(0, 0), QSizeF(window->size())).adjusted(1, 1, -1, -1);
    QPointF last(-1, -1);
    int stillFor = 0;
    const bool settled = QTest::qWaitFor(
        [&] {
            if (isMoving(window))
                return false;
            scrollIntoView(item);
            const QPointF now = centreOf();
            stillFor = now == last ? stillFor + 1 : 0;
            last = now;
            return stillFor >= 2 && inside.contains(now);
        },
        5000);
    Q_UNUSED(settled)
    const QPointF centre = centreOf();
    if (!inside.contains(centre)) {
        qWarning().noquote() << "Cannot click" << objectName << "outside the window at" << centre;
        return false;
    }
    QTest::mouseClick(window, Qt::LeftButton, Qt::NoModifier, centre.toPoint());
    return true;
}

inline bool click(const CompositionKit &kit, const QString &objectName)
{
    return clickItem(kit.window(), kit.item(objectName), objectName);
}

// The answer of an open question drawer (each page has its own drawer, all
// with the same buttons).
inline bool answer(const CompositionKit &kit, const QString &drawerName, bool yes)
{
    QObject *drawer = kit.find(drawerName);
    if (!drawer || !QTest::qWaitFor([drawer] { return drawer->property("opened").toBool(); }, 5000)) {
        qWarning().noquote() << drawerName << "did not open";
        return false;
    }
    const QString button = yes ? QStringLiteral("questionDrawerYesButton") : QStringLiteral("questionDrawerNoButton");
    return clickItem(kit.window(), drawer->findChild<QQuickItem *>(button), button);
}

// Clicks into the text field and replaces its text with the keys typed.
inline bool type(const CompositionKit &kit, const QString &fieldName, const QString &text)
{
    const QString inputName = fieldName + QStringLiteral("Input");
    if (!click(kit, inputName))
        return false;
    QQuickItem *input = kit.item(inputName);
    if (!QTest::qWaitFor([input] { return input->hasActiveFocus(); }, 5000)) {
        qWarning().noquote() << inputName << "took no focus";
        return false;
    }
    QTest::keyClick(kit.window(), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(kit.window(), Qt::Key_Backspace);
    for (const QChar ch : text)
        QTest::keyClick(kit.window(), ch.toLatin1());
    return input->property("text").toString() == text;
}

// The name of the row of a list (its delegates named prefix0, prefix1, ...)
// that shows the text; empty when none does.
inline QString rowShowing(const CompositionKit &kit, const QString &prefix, const QString &text)
{
    for (int i = 0;; ++i) {
        QObject *row = kit.find(prefix + QString::number(i));
        if (!row)
            return {};
        if (row->property("text").toString() == text)
            return row->objectName();
    }
}

} // namespace tessaro::uitest::user
