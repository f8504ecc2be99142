#pragma once

// The sorters of SortFilterProxyModel. Sorters apply in the order they are
// listed: a later one decides only between rows the earlier ones find equal.

#include <QObject>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

class QAbstractItemModel;

namespace tessaro::sortfilter {

class Sorter : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Sorter is the base of the sorters")
    Q_PROPERTY(bool enabled READ enabled WRITE setEnabled NOTIFY changed)
    Q_PROPERTY(Qt::SortOrder sortOrder READ sortOrder WRITE setSortOrder NOTIFY changed)
public:
    using QObject::QObject;

    bool enabled() const { return m_enabled; }
    void setEnabled(bool enabled);
    Qt::SortOrder sortOrder() const { return m_sortOrder; }
    void setSortOrder(Qt::SortOrder sortOrder);

    // Negative when the left source row goes first, positive when the right
    // one does, 0 when this sorter cannot tell them apart. Sort order applied.
    int compareRows(const QAbstractItemModel &model, int leftRow, int rightRow) const;

signals:
    void changed();

protected:
    // Ascending comparison of two source rows.
    virtual int compare(const QAbstractItemModel &model, int leftRow, int rightRow) const = 0;

private:
    bool m_enabled = true;
    Qt::SortOrder m_sortOrder = Qt::AscendingOrder;
};

// Orders rows by the value of one role: numbers as numbers, text in the
// locale's order.
class RoleSorter : public Sorter {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString roleName READ roleName WRITE setRoleName NOTIFY changed)
public:
    using Sorter::Sorter;
    QString roleName() const { return m_roleName; }
    void setRoleName(const QString &roleName);

protected:
    int compare(const QAbstractItemModel &model, int leftRow, int rightRow) const override;

private:
    QString m_roleName;
};

} // namespace tessaro::sortfilter
