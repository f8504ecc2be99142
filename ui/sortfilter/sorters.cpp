/*
 * Compares two source rows for the proxy model's sorting. compareRows handles the enabled switch
 * and the direction, so a concrete sorter only writes an ascending compare; real property changes
 * emit changed so that the proxy can sort again.
 */
#include "ui/sortfilter/sorters.h"

#include <QAbstractItemModel>

namespace tessaro::sortfilter {

void Sorter::setEnabled(bool enabled)
{
    if (m_enabled == enabled)
        return;
    m_enabled = enabled;
    emit changed();
}

void Sorter::setSortOrder(Qt::SortOrder sortOrder)
{
    if (m_sortOrder == sortOrder)
        return;
    m_sortOrder = sortOrder;
    emit changed();
}

int Sorter::compareRows(const QAbstractItemModel &model, int leftRow, int rightRow) const
{
    if (!m_enabled)
        return 0;
    const int result = compare(model, leftRow, rightRow);
    // Negation swaps the rows' order but leaves 0 as a tie.
    return m_sortOrder == Qt::AscendingOrder ? result : -result;
}

void RoleSorter::setRoleName(const QString &roleName)
{
    if (m_roleName == roleName)
        return;
    m_roleName = roleName;
    emit changed();
}

int RoleSorter::compare(const QAbstractItemModel &model, int leftRow, int rightRow) const
{
    const int role = model.roleNames().key(m_roleName.toUtf8(), -1);
    if (role < 0)
        return 0;
    const QVariant left = model.data(model.index(leftRow, 0), role);
    const QVariant right = model.data(model.index(rightRow, 0), role);
    // One string is enough to compare both as text. Numbers skip this: 9 goes before 10, whereas
    // as text "10" would go first.
    if (left.typeId() == QMetaType::QString || right.typeId() == QMetaType::QString)
        return left.toString().localeAwareCompare(right.toString());
    // Values that have no order between them end as a tie, 0.
    const QPartialOrdering order = QVariant::compare(left, right);
    if (order == QPartialOrdering::Less)
        return -1;
    if (order == QPartialOrdering::Greater)
        return 1;
    return 0;
}

} // namespace tessaro::sortfilter
