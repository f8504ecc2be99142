#pragma once

// The filters of SortFilterProxyModel: each decides for one source row. A
// filter that is not enabled lets every row through; an inverted one turns
// its answer round.

#include <QObject>
#include <QQmlListProperty>
#include <QRegularExpression>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

class QAbstractItemModel;

namespace tessaro::sortfilter {

class Filter : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Filter is the base of the filters")
    Q_PROPERTY(bool enabled READ enabled WRITE setEnabled NOTIFY changed)
    Q_PROPERTY(bool inverted READ inverted WRITE setInverted NOTIFY changed)
public:
    using QObject::QObject;

    bool enabled() const { return m_enabled; }
    void setEnabled(bool enabled);
    bool inverted() const { return m_inverted; }
    void setInverted(bool inverted);

    // Whether the source row passes, with enabled and inverted applied.
    bool accepts(const QAbstractItemModel &model, int sourceRow) const;

signals:
    void changed();

protected:
    virtual bool acceptsRow(const QAbstractItemModel &model, int sourceRow) const = 0;
    // The value of a role, found by its name, in the source row.
    static QVariant roleValue(const QAbstractItemModel &model, int sourceRow, const QString &roleName);

private:
    bool m_enabled = true;
    bool m_inverted = false;
};

// Passes rows whose role equals the value.
class ValueFilter : public Filter {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString roleName READ roleName WRITE setRoleName NOTIFY changed)
    Q_PROPERTY(QVariant value READ value WRITE setValue NOTIFY changed)
public:
    using Filter::Filter;
    QString roleName() const { return m_roleName; }
    void setRoleName(const QString &roleName);
    QVariant value() const { return m_value; }
    void setValue(const QVariant &value);

protected:
    bool acceptsRow(const QAbstractItemModel &model, int sourceRow) const override;

private:
    QString m_roleName;
    QVariant m_value;
};

// Passes rows whose role, as text, matches the pattern anywhere.
class RegExpFilter : public Filter {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString roleName READ roleName WRITE setRoleName NOTIFY changed)
    Q_PROPERTY(QString pattern READ pattern WRITE setPattern NOTIFY changed)
    Q_PROPERTY(Qt::CaseSensitivity caseSensitivity READ caseSensitivity WRITE setCaseSensitivity NOTIFY changed)
public:
    using Filter::Filter;
    QString roleName() const { return m_roleName; }
    void setRoleName(const QString &roleName);
    QString pattern() const { return m_pattern; }
    void setPattern(const QString &pattern);
    Qt::CaseSensitivity caseSensitivity() const { return m_caseSensitivity; }
    void setCaseSensitivity(Qt::CaseSensitivity caseSensitivity);

protected:
    bool acceptsRow(const QAbstractItemModel &model, int sourceRow) const override;

private:
    void rebuild();

    QString m_roleName;
    QString m_pattern;
    Qt::CaseSensitivity m_caseSensitivity = Qt::CaseSensitive;
    QRegularExpression m_expression;
};

// A group of filters: all of them must pass (AllOf) or any one (AnyOf). An
// empty group passes every row.
class FilterGroup : public Filter {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("FilterGroup is the base of AllOf and AnyOf")
    Q_PROPERTY(QQmlListProperty<tessaro::sortfilter::Filter> filters READ filters)
    Q_CLASSINFO("DefaultProperty", "filters")
public:
    using Filter::Filter;
    QQmlListProperty<Filter> filters();
    void addFilter(Filter *filter);
    void clearFilters();
    const QList<Filter *> &filterList() const { return m_filters; }

protected:
    QList<Filter *> m_filters;
};

class AllOf : public FilterGroup {
    Q_OBJECT
    QML_ELEMENT
public:
    using FilterGroup::FilterGroup;

protected:
    bool acceptsRow(const QAbstractItemModel &model, int sourceRow) const override;
};

class AnyOf : public FilterGroup {
    Q_OBJECT
    QML_ELEMENT
public:
    using FilterGroup::FilterGroup;

protected:
    bool acceptsRow(const QAbstractItemModel &model, int sourceRow) const override;
};

} // namespace tessaro::sortfilter
