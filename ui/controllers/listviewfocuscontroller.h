#pragma once

// Walks the keyboard focus through one QML list view: its header's items,
// then each delegate's items in turn (the view's current index follows),
// then its footer's items. Made and deleted only by the focus controller,
// which hands the steps over to it while the list view holds the focus.

#include <QList>
#include <QObject>
#include <QPointer>
#include <QStringList>

#include <QQuickItem>

class ListViewFocusController : public QObject
{
    Q_OBJECT

public:
    enum class Section { Default = 0, Header, Delegate, Footer };

    ListViewFocusController(QQuickItem *listView, QObject *parent = nullptr);

    void nextSection();
    void previousSection();

    // Loads the focusable items of the current section.
    void reloadFocusChain();
    void resetFocusChain();

    bool isFirstFocusItemInListView() const;
    bool isLastFocusItemInListView() const;
    bool isFirstFocusItemInSection() const;
    bool isLastFocusItemInSection() const;
    // The walk went past the header or the footer: the focus leaves the list.
    bool isReturnNeeded() const { return m_isReturnNeeded; }

    void focusNextItem();
    void focusPreviousItem();

    Section currentSection() const { return m_currentSection; }
    int currentDelegateIndex() const { return m_delegateIndex; }
    QQuickItem *focusedChild() const { return m_focusedChild; }

private:
    int count() const;
    QQuickItem *currentSectionItem() const;
    bool hasHeaderItems() const;
    bool hasFooterItems() const;
    void setSection(Section section);
    void setDelegateIndex(int index);
    void positionView();

    QPointer<QQuickItem> m_listView;
    QList<QObject *> m_focusChain;
    Section m_currentSection = Section::Default;
    QStringList m_sectionNames;
    QPointer<QQuickItem> m_header;
    QPointer<QQuickItem> m_footer;
    QPointer<QQuickItem> m_focusedChild;
    int m_focusedChildIndex = -1;
    int m_delegateIndex = 0;
    bool m_isReturnNeeded = false;
};
