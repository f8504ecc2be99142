/*
 * Turns the benefits array of a gateway service into list rows of icon, title, body and link flag.
 * updateModel rebuilds all rows inside a model reset and resolves each icon to an image URL on the
 * way, so data only hands out stored values.
 */
#include "gateway/models/apibenefitsmodel.h"

#include <QHash>
#include <QJsonObject>

ApiBenefitsModel::ApiBenefitsModel(QObject *parent) : QAbstractListModel(parent) {}

int ApiBenefitsModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_benefits.size());
}

QVariant ApiBenefitsModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() < 0 || index.row() >= m_benefits.size())
        return {};
    const BenefitItem &item = m_benefits.at(index.row());
    switch (role) {
    case IconRole:
        return item.icon;
    case TitleRole:
        return item.title;
    case BodyRole:
        return item.body;
    case LinkRole:
        return item.isLink;
    default:
        return {};
    }
}

QHash<int, QByteArray> ApiBenefitsModel::roleNames() const
{
    return {{IconRole, "icon"}, {TitleRole, "title"}, {BodyRole, "body"}, {LinkRole, "link"}};
}

void ApiBenefitsModel::updateModel(const QJsonArray &benefits)
{
    beginResetModel();
    m_benefits.clear();
    for (const QJsonValue &value : benefits) {
        // Elements that are no object give no row, so a row number can differ from the position in
        // the array.
        if (!value.isObject())
            continue;
        const QJsonObject benefit = value.toObject();
        BenefitItem item;
        item.title = benefit.value(QLatin1String("title")).toString();
        item.body = benefit.value(QLatin1String("body")).toString();
        item.isLink = benefit.value(QLatin1String("link")).toBool();
        // Trimming comes before the emptiness test: an untitled link with the body "  " is
        // dropped, while an untitled plain text with the same body stays.
        if (item.isLink)
            item.body = item.body.trimmed();
        if (item.title.isEmpty() && item.body.isEmpty())
            continue;
        item.icon = resolveIconSource(benefit.value(QLatin1String("icon")).toString());
        m_benefits.append(item);
    }
    endResetModel();
}

QString ApiBenefitsModel::resolveIconSource(const QString &icon)
{
    if (icon.startsWith(QLatin1String("qrc:")))
        return icon;
    // Built once, on the first call. The name is both the key and the file name, so "tag" gives
    // "qrc:/images/controls/tag.svg"; a new name needs an image of that name in the resources.
    static const QHash<QString, QString> icons = [] {
        QHash<QString, QString> table;
        for (const char *name : {"globe-2", "smartphone", "gauge", "infinity", "tag", "history", "info", "app",
                                 "download", "help-circle"}) {
            table.insert(QLatin1String(name),
                         QStringLiteral("qrc:/images/controls/") + QLatin1String(name) + QStringLiteral(".svg"));
        }
        return table;
    }();
    return icons.value(icon, QStringLiteral("qrc:/images/controls/info.svg"));
}
