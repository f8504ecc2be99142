/*
 * Moves the focus through a list view by keeping three positions: the section, the delegate index
 * and the place in the section's focus chain. focusNextItem and focusPreviousItem rebuild the
 * chain and step by one entry, and skip sections that offer nothing. They do not leave a section
 * that has items: at its edge the caller, guided by the section checks, calls resetFocusChain and
 * then nextSection or previousSection before it focuses again. Running off either end sets
 * m_isReturnNeeded, which is not cleared again, so one object serves one pass through the list.
 */
#include "ui/controllers/listviewfocuscontroller.h"

#include "core/logging/logger.h"
#include "ui/controllers/focusscan.h"

#include <QQuickItem>

namespace {

Logger logger(QStringLiteral("ListViewFocusController"));

// positionViewAtIndex's mode that shows the item whole, moving the view only
// as far as needed (ListView.Contain).
constexpr int kContain = 6;

// A null object, a missing property or a value of another type gives null.
QQuickItem *itemProperty(QObject *object, const char *name)
{
    return object ? object->property(name).value<QQuickItem *>() : nullptr;
}

} // namespace

using Section = ListViewFocusController::Section;

// The header and footer are looked up once, here, so they must exist when this object is made.
// Held as QPointer, they turn null if the view deletes them.
ListViewFocusController::ListViewFocusController(QQuickItem *listView, QObject *parent)
    : QObject(parent), m_listView(listView),
      m_sectionNames{QStringLiteral("Default"), QStringLiteral("Header"), QStringLiteral("Delegate"),
                     QStringLiteral("Footer")},
      m_header(itemProperty(listView, "headerItem")), m_footer(itemProperty(listView, "footerItem"))
{
}

int ListViewFocusController::count() const
{
    return m_listView ? m_listView->property("count").toInt() : 0;
}

bool ListViewFocusController::hasHeaderItems() const
{
    // A header that is mere decoration counts as absent: without a focusable item the section is
    // not entered.
    return m_header && !tessaro::ui::focus::focusableItems(m_header).isEmpty();
}

bool ListViewFocusController::hasFooterItems() const
{
    return m_footer && !tessaro::ui::focus::focusableItems(m_footer).isEmpty();
}

QQuickItem *ListViewFocusController::currentSectionItem() const
{
    switch (m_currentSection) {
    case Section::Header:
        return m_header;
    case Section::Delegate: {
        QQuickItem *item = nullptr;
        // Called by name because Qt's ListView class is not public C++ API. The view creates
        // delegates only around its visible area and itemAtIndex gives null for the others, which
        // is why setSection scrolls to the delegate before its chain is loaded.
        if (m_listView)
            QMetaObject::invokeMethod(m_listView, "itemAtIndex", Q_RETURN_ARG(QQuickItem *, item),
                                      Q_ARG(int, m_delegateIndex));
        return item;
    }
    case Section::Footer:
        return m_footer;
    case Section::Default:
        break;
    }
    return nullptr;
}

void ListViewFocusController::reloadFocusChain()
{
    // Default is a position outside the sections. Emptying the chain makes the focus methods go on
    // to look for a section to enter.
    if (m_currentSection == Section::Default) {
        logger.warning() << "No elements...";
        m_focusChain.clear();
        return;
    }
    QQuickItem *section = currentSectionItem();
    // A delegate that is itself a control (a row button, a radio row) is its
    // own one entry; otherwise its focusable items are.
    if (section && tessaro::ui::focus::isFocusable(section) && section->isEnabled() && section->isVisible()) {
        m_focusChain = {section};
        return;
    }
    m_focusChain = tessaro::ui::focus::focusableItems(section);
    // The order set here decides which item the section checks take as first and last.
    tessaro::ui::focus::sortByPosition(m_focusChain, true);
}

void ListViewFocusController::resetFocusChain()
{
    m_focusChain.clear();
    m_focusedChild = nullptr;
    // -1 means that no item of the section has been focused yet: focusNextItem then starts at
    // entry 0, focusPreviousItem at the last one.
    m_focusedChildIndex = -1;
}

void ListViewFocusController::setSection(Section section)
{
    // For a move to Delegate, setDelegateIndex must come first, since positionView scrolls to
    // m_delegateIndex.
    m_currentSection = section;
    positionView();
}

void ListViewFocusController::setDelegateIndex(int index)
{
    m_delegateIndex = index;
    if (m_listView)
        m_listView->setProperty("currentIndex", index);
}

void ListViewFocusController::positionView()
{
    if (!m_listView)
        return;
    switch (m_currentSection) {
    case Section::Default:
    case Section::Header:
        QMetaObject::invokeMethod(m_listView, "positionViewAtBeginning");
        break;
    case Section::Delegate:
        QMetaObject::invokeMethod(m_listView, "positionViewAtIndex", Q_ARG(int, m_delegateIndex), Q_ARG(int, kContain));
        break;
    case Section::Footer:
        QMetaObject::invokeMethod(m_listView, "positionViewAtEnd");
        break;
    }
}

void ListViewFocusController::nextSection()
{
    // from runs ahead while empty sections are skipped; m_currentSection changes only in
    // setSection. With no header items and no delegates, from goes Default, Header, Delegate, and
    // the walk lands on the footer in one call.
    Section from = m_currentSection;
    for (;;) {
        switch (from) {
        case Section::Default:
            if (hasHeaderItems())
                return setSection(Section::Header);
            from = Section::Header;
            continue;
        case Section::Header:
            if (count() > 0) {
                setDelegateIndex(0);
                return setSection(Section::Delegate);
            }
            from = Section::Delegate;
            continue;
        case Section::Delegate:
            // With three delegates, indexes 0 and 1 step on to 1 and 2; index 2 is not below
            // count() - 1 and goes on to the footer, or out of the list if the footer has nothing
            // to focus.
            if (m_currentSection == Section::Delegate && m_delegateIndex < count() - 1) {
                setDelegateIndex(m_delegateIndex + 1);
                return setSection(Section::Delegate);
            }
            if (hasFooterItems())
                return setSection(Section::Footer);
            // The flag ends the loop in focusNextItem and tells the caller to take the focus
            // elsewhere. Going back to Default also scrolls the view to its beginning.
            m_isReturnNeeded = true;
            return setSection(Section::Default);
        case Section::Footer:
            m_isReturnNeeded = true;
            return setSection(Section::Default);
        }
        // Reached only with a value outside the enumeration, since each case returns or continues
        // the loop.
        logger.error() << "Current section is invalid!";
        return;
    }
}

void ListViewFocusController::previousSection()
{
    // Going backwards, Default stands after the footer, so the list is entered from its end:
    // footer, last delegate, header.
    Section from = m_currentSection;
    for (;;) {
        switch (from) {
        case Section::Default:
            if (hasFooterItems())
                return setSection(Section::Footer);
            from = Section::Footer;
            continue;
        case Section::Footer:
            if (count() > 0) {
                setDelegateIndex(count() - 1);
                return setSection(Section::Delegate);
            }
            from = Section::Delegate;
            continue;
        case Section::Delegate:
            // The test of m_currentSection tells a real position among the delegates from one
            // passed through. Without it, an index above 0 left from a list that has since become
            // empty would lead to a delegate that does not exist.
            if (m_currentSection == Section::Delegate && m_delegateIndex > 0) {
                setDelegateIndex(m_delegateIndex - 1);
                return setSection(Section::Delegate);
            }
            if (hasHeaderItems())
                return setSection(Section::Header);
            m_isReturnNeeded = true;
            return setSection(Section::Default);
        case Section::Header:
            m_isReturnNeeded = true;
            return setSection(Section::Default);
        }
        logger.error() << "Current section is invalid!";
        return;
    }
}

bool ListViewFocusController::isFirstFocusItemInSection() const
{
    // The chain holds plain pointers from the last load, so they are only compared here, not
    // followed. m_focusedChild is a QPointer, and its null test covers an item deleted since.
    return !m_focusChain.isEmpty() && m_focusedChild && m_focusChain.first() == m_focusedChild;
}

bool ListViewFocusController::isLastFocusItemInSection() const
{
    return !m_focusChain.isEmpty() && m_focusedChild && m_focusChain.last() == m_focusedChild;
}

bool ListViewFocusController::isLastFocusItemInListView() const
{
    // Delegates are counted, not searched: one without focusable items still makes the header's
    // last item not the last in the list. The walk then finds the end by itself and reports it
    // through isReturnNeeded.
    switch (m_currentSection) {
    case Section::Default:
        return !hasHeaderItems() && count() == 0 && !hasFooterItems();
    case Section::Header:
        return isLastFocusItemInSection() && count() == 0 && !hasFooterItems();
    case Section::Delegate:
        return isLastFocusItemInSection() && m_delegateIndex == count() - 1 && !hasFooterItems();
    case Section::Footer:
        return isLastFocusItemInSection();
    }
    logger.warning() << "Wrong section";
    return true;
}

bool ListViewFocusController::isFirstFocusItemInListView() const
{
    switch (m_currentSection) {
    case Section::Default:
        return true;
    case Section::Header:
        return isFirstFocusItemInSection();
    case Section::Delegate:
        return isFirstFocusItemInSection() && m_delegateIndex == 0 && !hasHeaderItems();
    case Section::Footer:
        return isFirstFocusItemInSection() && !hasHeaderItems() && count() == 0;
    }
    logger.warning() << "Wrong section";
    return true;
}

void ListViewFocusController::focusNextItem()
{
    while (!m_isReturnNeeded) {
        reloadFocusChain();
        if (!m_focusChain.isEmpty()) {
            // Clamped because the chain is rebuilt at each step and may have shrunk: from index 4
            // with three entries left, the result is 2. On the last entry the index stays and the
            // same item is focused again.
            m_focusedChildIndex = qBound(0, m_focusedChildIndex + 1, static_cast<int>(m_focusChain.size()) - 1);
            m_focusedChild = qobject_cast<QQuickItem *>(m_focusChain.at(m_focusedChildIndex));
            if (m_focusedChild)
                tessaro::ui::focus::focusByKey(m_focusedChild);
            return;
        }
        logger.warning() << "No elements found in the delegate. Going to next delegate...";
        // The position is cleared before moving on, so that the next section starts from its own
        // first entry.
        resetFocusChain();
        nextSection();
    }
}

void ListViewFocusController::focusPreviousItem()
{
    while (!m_isReturnNeeded) {
        if (m_focusChain.isEmpty()) {
            logger.info() << "Empty focusChain with current delegate: "
                          << (currentSectionItem() ? currentSectionItem()->objectName() : QString())
                          << "Scanning for elements...";
        }
        reloadFocusChain();
        if (!m_focusChain.isEmpty()) {
            const int last = static_cast<int>(m_focusChain.size()) - 1;
            // Without a position the section is entered from behind. With last = 2, index -1 gives
            // 2, 2 gives 1, and 0 stays 0.
            m_focusedChildIndex = m_focusedChildIndex < 0 ? last : qBound(0, m_focusedChildIndex - 1, last);
            m_focusedChild = qobject_cast<QQuickItem *>(m_focusChain.at(m_focusedChildIndex));
            if (m_focusedChild)
                tessaro::ui::focus::focusByKey(m_focusedChild);
            return;
        }
        logger.warning() << "No elements found in the delegate. Going to previous delegate...";
        resetFocusChain();
        previousSection();
    }
}
