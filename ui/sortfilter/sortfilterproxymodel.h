#pragma once

// SortFilterProxyModel for the QML pages: a QSortFilterProxyModel whose
// filters and sorters are declared in QML. It stands in for the platform's
// sort-and-filter kit under the same module name and version
// (import SortFilterProxyModel 0.2); a real kit can replace it there.
// A change of a filter resets the proxy (views read every row again); a
// change in the source is followed row by row, as QSortFilterProxyModel does.

#include <QList>
#include <QQmlListProperty>
#include <QQmlParserStatus>
#include <QSortFilterProxyModel>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

#include "ui/sortfilter/filters.h"
#include "ui/sortfilter/sorters.h"

namespace tessaro::sortfilter {

class SortFilterProxyModel : public QSortFilterProxyModel, public QQmlParserStatus {
    Q_OBJECT
    QML_ELEMENT
    Q_INTERFACES(QQmlParserStatus)
    Q_PROPERTY(int count READ count NOTIFY countChanged)
    Q_PROPERTY(QQmlListProperty<tessaro::sortfilter::Filter> filters READ filters)
    Q_PROPERTY(QQmlListProperty<tessaro::sortfilter::Sorter> sorters READ sorters)
public:
    explicit SortFilterProxyModel(QObject *parent = nullptr);

    int count() const { return rowCount(); }
    QQmlListProperty<Filter> filters();
    QQmlListProperty<Sorter> sorters();

    void addFilter(Filter *filter);
    void addSorter(Sorter *sorter);
    void clearFilters();
    void clearSorters();

    // Row numbers between the proxy and its source; -1 outside the model.
    Q_INVOKABLE int mapToSource(int proxyRow) const;
    Q_INVOKABLE int mapFromSource(int sourceRow) const;
    // Every role of a proxy row by name; empty outside the model.
    Q_INVOKABLE QVariantMap get(int proxyRow) const;

    void classBegin() override;
    void componentComplete() override;

    using QSortFilterProxyModel::mapFromSource;
    using QSortFilterProxyModel::mapToSource;

signals:
    void countChanged();

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex &sourceParent) const override;
    bool lessThan(const QModelIndex &left, const QModelIndex &right) const override;

private:
    void refilter();
    void resort();

    QList<Filter *> m_filters;
    QList<Sorter *> m_sorters;
    bool m_completed = true;
};

} // namespace tessaro::sortfilter
