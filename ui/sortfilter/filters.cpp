/*
 * Decides, one source row at a time, whether a row passes. Callers use accepts, which applies the
 * enabled and inverted switches around the acceptsRow of the concrete filter; groups ask their
 * children in the same way, so they can be nested. Each setter that alters a filter emits changed,
 * and a group passes on its children's signal, so a change deep in a tree reaches whoever listens
 * at the top.
 */
#include "ui/sortfilter/filters.h"

#include <QAbstractItemModel>

namespace tessaro::sortfilter {

void Filter::setEnabled(bool enabled)
{
    // Emitting only on a real difference matters because SortFilterProxyModel answers changed with
    // a full model reset.
    if (m_enabled == enabled)
        return;
    m_enabled = enabled;
    emit changed();
}

void Filter::setInverted(bool inverted)
{
    if (m_inverted == inverted)
        return;
    m_inverted = inverted;
    emit changed();
}

bool Filter::accepts(const QAbstractItemModel &model, int sourceRow) const
{
    if (!m_enabled)
        return true;
    // For two bools, != is exclusive or: a row that matches (true) under an inverted filter (true)
    // gives false.
    return acceptsRow(model, sourceRow) != m_inverted;
}

QVariant Filter::roleValue(const QAbstractItemModel &model, int sourceRow, const QString &roleName)
{
    // roleNames maps numbers to names, so key searches it backwards; -1 stands for an unknown name
    // and leads to an invalid QVariant.
    const int role = model.roleNames().key(roleName.toUtf8(), -1);
    if (role < 0)
        return {};
    return model.data(model.index(sourceRow, 0), role);
}

void ValueFilter::setRoleName(const QString &roleName)
{
    if (m_roleName == roleName)
        return;
    m_roleName = roleName;
    emit changed();
}

void ValueFilter::setValue(const QVariant &value)
{
    if (m_value == value)
        return;
    m_value = value;
    emit changed();
}

bool ValueFilter::acceptsRow(const QAbstractItemModel &model, int sourceRow) const
{
    const QVariant actual = roleValue(model, sourceRow, m_roleName);
    if (actual == m_value)
        return true;
    // QML hands numbers over as doubles and enumerations as ints: compare
    // numbers by value.
    bool actualIsNumber = false;
    bool expectedIsNumber = false;
    const double a = actual.toDouble(&actualIsNumber);
    const double b = m_value.toDouble(&expectedIsNumber);
    return actualIsNumber && expectedIsNumber && actual.typeId() != QMetaType::QString
        && m_value.typeId() != QMetaType::QString && a == b;
}

void RegExpFilter::setRoleName(const QString &roleName)
{
    if (m_roleName == roleName)
        return;
    m_roleName = roleName;
    emit changed();
}

void RegExpFilter::setPattern(const QString &pattern)
{
    if (m_pattern == pattern)
        return;
    m_pattern = pattern;
    rebuild();
}

void RegExpFilter::setCaseSensitivity(Qt::CaseSensitivity caseSensitivity)
{
    if (m_caseSensitivity == caseSensitivity)
        return;
    m_caseSensitivity = caseSensitivity;
    rebuild();
}

// changed is sent only after the expression is up to date, since listeners may filter again at
// once.
void RegExpFilter::rebuild()
{
    m_expression.setPattern(m_pattern);
    m_expression.setPatternOptions(m_caseSensitivity == Qt::CaseInsensitive ? QRegularExpression::CaseInsensitiveOption
                                                                            : QRegularExpression::NoPatternOption);
    emit changed();
}

bool RegExpFilter::acceptsRow(const QAbstractItemModel &model, int sourceRow) const
{
    // An invalid pattern (typed by the user, half written) passes nothing.
    if (!m_expression.isValid())
        return false;
    return m_expression.match(roleValue(model, sourceRow, m_roleName).toString()).hasMatch();
}

QQmlListProperty<Filter> FilterGroup::filters()
{
    // The callbacks are captureless, so they reach the group through list->object. Their order is
    // fixed: append, count, at, clear.
    return QQmlListProperty<Filter>(
        this, nullptr, [](QQmlListProperty<Filter> *list, Filter *filter) { static_cast<FilterGroup *>(list->object)->addFilter(filter); },
        [](QQmlListProperty<Filter> *list) { return static_cast<FilterGroup *>(list->object)->m_filters.size(); },
        [](QQmlListProperty<Filter> *list, qsizetype index) { return static_cast<FilterGroup *>(list->object)->m_filters.at(index); },
        [](QQmlListProperty<Filter> *list) { static_cast<FilterGroup *>(list->object)->clearFilters(); });
}

void FilterGroup::addFilter(Filter *filter)
{
    if (!filter)
        return;
    m_filters.append(filter);
    connect(filter, &Filter::changed, this, &Filter::changed);
    emit changed();
}

void FilterGroup::clearFilters()
{
    // Without this, a filter taken out of the group would still trigger refiltering through its
    // old connection. The filters are not deleted.
    for (Filter *filter : std::as_const(m_filters))
        disconnect(filter, nullptr, this, nullptr);
    m_filters.clear();
    emit changed();
}

bool AllOf::acceptsRow(const QAbstractItemModel &model, int sourceRow) const
{
    // Asks accepts, not acceptsRow, so that each child's own switches count.
    for (const Filter *filter : m_filters)
        if (!filter->accepts(model, sourceRow))
            return false;
    return true;
}

bool AnyOf::acceptsRow(const QAbstractItemModel &model, int sourceRow) const
{
    // Without this case the loop would find no match and an empty group would hide every row.
    if (m_filters.isEmpty())
        return true;
    for (const Filter *filter : m_filters)
        if (filter->accepts(model, sourceRow))
            return true;
    return false;
}

} // namespace tessaro::sortfilter
