/*
 * Filters and sorts the top-level rows of a source model with lists of Filter and Sorter objects
 * filled from QML or C++. Each change to a list, and each changed signal from a member, leads to
 * refilter or resort; the base class then calls back into filterAcceptsRow and lessThan, which ask
 * the members in turn. Until componentComplete both do nothing, so a QML object being built is
 * filtered and sorted once, not for each property set.
 */
#include "ui/sortfilter/sortfilterproxymodel.h"

#include <QSignalBlocker>

namespace tessaro::sortfilter {

SortFilterProxyModel::SortFilterProxyModel(QObject *parent) : QSortFilterProxyModel(parent)
{
    setDynamicSortFilter(true);
    // The row count can change in any of these ways, so each is forwarded to keep bindings on the
    // count current.
    connect(this, &QAbstractItemModel::rowsInserted, this, &SortFilterProxyModel::countChanged);
    connect(this, &QAbstractItemModel::rowsRemoved, this, &SortFilterProxyModel::countChanged);
    connect(this, &QAbstractItemModel::modelReset, this, &SortFilterProxyModel::countChanged);
    connect(this, &QAbstractItemModel::layoutChanged, this, &SortFilterProxyModel::countChanged);
}

QQmlListProperty<Filter> SortFilterProxyModel::filters()
{
    // The callbacks go through addFilter and clearFilters, not straight to m_filters, so that
    // connections and the visible rows follow the list.
    return QQmlListProperty<Filter>(
        this, nullptr, [](QQmlListProperty<Filter> *list, Filter *filter) { static_cast<SortFilterProxyModel *>(list->object)->addFilter(filter); },
        [](QQmlListProperty<Filter> *list) { return static_cast<SortFilterProxyModel *>(list->object)->m_filters.size(); },
        [](QQmlListProperty<Filter> *list, qsizetype index) { return static_cast<SortFilterProxyModel *>(list->object)->m_filters.at(index); },
        [](QQmlListProperty<Filter> *list) { static_cast<SortFilterProxyModel *>(list->object)->clearFilters(); });
}

QQmlListProperty<Sorter> SortFilterProxyModel::sorters()
{
    return QQmlListProperty<Sorter>(
        this, nullptr, [](QQmlListProperty<Sorter> *list, Sorter *sorter) { static_cast<SortFilterProxyModel *>(list->object)->addSorter(sorter); },
        [](QQmlListProperty<Sorter> *list) { return static_cast<SortFilterProxyModel *>(list->object)->m_sorters.size(); },
        [](QQmlListProperty<Sorter> *list, qsizetype index) { return static_cast<SortFilterProxyModel *>(list->object)->m_sorters.at(index); },
        [](QQmlListProperty<Sorter> *list) { static_cast<SortFilterProxyModel *>(list->object)->clearSorters(); });
}

void SortFilterProxyModel::addFilter(Filter *filter)
{
    if (!filter)
        return;
    m_filters.append(filter);
    connect(filter, &Filter::changed, this, &SortFilterProxyModel::refilter);
    refilter();
}

void SortFilterProxyModel::addSorter(Sorter *sorter)
{
    if (!sorter)
        return;
    m_sorters.append(sorter);
    connect(sorter, &Sorter::changed, this, &SortFilterProxyModel::resort);
    resort();
}

void SortFilterProxyModel::clearFilters()
{
    // A binding that gives the list anew (filters shared by pages) clears it
    // first; the filters themselves belong to whoever made them.
    for (Filter *filter : std::as_const(m_filters))
        disconnect(filter, &Filter::changed, this, &SortFilterProxyModel::refilter);
    m_filters.clear();
    refilter();
}

void SortFilterProxyModel::clearSorters()
{
    // Disconnected before the list forgets them, or a removed sorter would go on triggering
    // resort.
    for (Sorter *sorter : std::as_const(m_sorters))
        disconnect(sorter, &Sorter::changed, this, &SortFilterProxyModel::resort);
    m_sorters.clear();
    resort();
}

// Works on plain row numbers for callers without model indexes; a proxy row out of range gives -1.
int SortFilterProxyModel::mapToSource(int proxyRow) const
{
    const QModelIndex source = QSortFilterProxyModel::mapToSource(index(proxyRow, 0));
    return source.isValid() ? source.row() : -1;
}

int SortFilterProxyModel::mapFromSource(int sourceRow) const
{
    if (!sourceModel())
        return -1;
    // A source row that is filtered out has no proxy index, so it gives -1 just like one out of
    // range.
    const QModelIndex proxy = QSortFilterProxyModel::mapFromSource(sourceModel()->index(sourceRow, 0));
    return proxy.isValid() ? proxy.row() : -1;
}

// Collects the row's values under their role names, so QML can read them as properties; a row out
// of range gives an empty map. The map is a copy and does not follow later changes.
QVariantMap SortFilterProxyModel::get(int proxyRow) const
{
    QVariantMap values;
    const QModelIndex row = index(proxyRow, 0);
    if (!row.isValid())
        return values;
    const QHash<int, QByteArray> roles = roleNames();
    for (auto it = roles.cbegin(); it != roles.cend(); ++it)
        values.insert(QString::fromUtf8(it.value()), data(row, it.key()));
    return values;
}

void SortFilterProxyModel::classBegin()
{
    m_completed = false;
}

void SortFilterProxyModel::componentComplete()
{
    m_completed = true;
    refilter();
    resort();
}

bool SortFilterProxyModel::filterAcceptsRow(int sourceRow, const QModelIndex &sourceParent) const
{
    // The filters are given only a row number, which they look up at the top level, so child rows
    // are let through unasked.
    if (sourceParent.isValid() || !sourceModel())
        return true;
    for (const Filter *filter : m_filters)
        if (!filter->accepts(*sourceModel(), sourceRow))
            return false;
    return true;
}

bool SortFilterProxyModel::lessThan(const QModelIndex &left, const QModelIndex &right) const
{
    for (const Sorter *sorter : m_sorters) {
        // The first sorter that sees a difference decides: with results 0 and then -3, the left
        // row goes first by the second sorter.
        const int order = sorter->compareRows(*sourceModel(), left.row(), right.row());
        if (order != 0)
            return order < 0;
    }
    // Equal for every sorter: keep the source order.
    return left.row() < right.row();
}

void SortFilterProxyModel::refilter()
{
    if (!m_completed)
        return;
    // A changed filter is told as a reset: the rows it adds and takes away,
    // told one by one among rows that stay and sorted ones, left list views
    // with rows that showed one row's name and acted on another's. The
    // mapping is made anew in silence; the reset has the views read it
    // whole.
    beginResetModel();
    {
        // The blocker's scope must close before endResetModel: if signals were still blocked
        // there, views would be told that a reset began but never that it ended.
        const QSignalBlocker quiet(this);
        invalidateFilter();
    }
    endResetModel();
    emit countChanged();
}

void SortFilterProxyModel::resort()
{
    if (!m_completed)
        return;
    // Disabled sorters call all rows equal, so a list made up only of them is treated like an
    // empty one.
    bool anySorter = false;
    for (const Sorter *sorter : std::as_const(m_sorters))
        anySorter = anySorter || sorter->enabled();
    if (anySorter) {
        // sort returns early when column and order are unchanged, so invalidate is what applies a
        // changed sorter to an already sorted model. The first time, sort(0) does the sorting. It
        // is ascending in every case, as each sorter applies its own direction; ties therefore
        // keep source order under descending sorters too.
        invalidate();
        sort(0);
    } else {
        // Column -1 puts the rows back in the source model's order.
        sort(-1);
    }
}

} // namespace tessaro::sortfilter
