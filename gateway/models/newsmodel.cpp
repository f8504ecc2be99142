/*
 * Shows the gateway's news, newest first, with an optional update notice on top, and remembers
 * which items were read. updateModel and setUpdateNews each replace their own source and call
 * rebuild, which derives the visible rows from both. Read state is kept apart from the items, as a
 * set of ids loaded from the settings at construction and written back by markAsRead, so it
 * survives a refresh of the news.
 */
#include "gateway/models/newsmodel.h"

#include "core/settings/secureappsettingsrepository.h"

#include <QJsonObject>

#include <algorithm>

// The settings are used here at once and again in markAsRead, so the pointer must not be null and
// must outlive the model.
NewsModel::NewsModel(SecureAppSettingsRepository *settings, QObject *parent)
    : QAbstractListModel(parent), m_settings(settings)
{
    const QStringList ids = m_settings->getReadNewsIds();
    m_readIds = QSet<QString>(ids.cbegin(), ids.cend());
}

int NewsModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_visible.size());
}

QVariant NewsModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() < 0 || index.row() >= m_visible.size())
        return {};
    const NewsItem &item = m_visible.at(index.row());
    switch (role) {
    case IdRole:
        return item.id;
    case TitleRole:
        return item.title;
    case ContentRole:
        return item.content;
    case TimestampRole:
        return item.timestamp.toLocalTime().toString(Qt::ISODate);
    case ReadRole:
        return m_readIds.contains(item.id);
    case IsProcessedRole:
        return index.row() == m_processedIndex;
    case IsUpdateRole:
        return item.isUpdate;
    default:
        return {};
    }
}

QHash<int, QByteArray> NewsModel::roleNames() const
{
    return {
        {IdRole, "id"},
        {TitleRole, "title"},
        {ContentRole, "content"},
        {TimestampRole, "timestamp"},
        {ReadRole, "read"},
        {IsProcessedRole, "isProcessed"},
        {IsUpdateRole, "isUpdate"},
    };
}

void NewsModel::updateModel(const QJsonArray &news)
{
    QList<NewsItem> items;
    for (const QJsonValue &value : news) {
        if (!value.isObject())
            continue;
        const QJsonObject object = value.toObject();
        NewsItem item;
        item.id = object.value(QLatin1String("id")).toString();
        // Read state is tracked by id, so an item without one is dropped.
        if (item.id.isEmpty())
            continue;
        item.title = object.value(QLatin1String("title")).toString();
        item.content = object.value(QLatin1String("content")).toString();
        item.timestamp = QDateTime::fromString(object.value(QLatin1String("timestamp")).toString(), Qt::ISODate);
        items.append(item);
    }
    // The update notice is stored separately and is not lost when the news are replaced.
    m_allNews = items;
    rebuild();
}

void NewsModel::setUpdateNews(const QString &id, const QString &title, const QString &content)
{
    if (id.isEmpty())
        return;
    // Replaces any earlier notice. Its place on top comes from rebuild, not from this time stamp.
    m_updateItem = NewsItem{id, title, content, QDateTime::currentDateTimeUtc(), true};
    rebuild();
}

void NewsModel::rebuild()
{
    beginResetModel();
    m_visible = m_allNews;
    // An invalid date-time sorts as older than every valid one.
    std::sort(m_visible.begin(), m_visible.end(), [](const NewsItem &a, const NewsItem &b) {
        // Validity is compared first, so 1 May, invalid, 3 May becomes 3 May, 1 May, invalid.
        // Items with equal times may end up in any order, as std::sort is not stable.
        if (a.timestamp.isValid() != b.timestamp.isValid())
            return a.timestamp.isValid();
        return a.timestamp > b.timestamp;
    });
    // Added after the sort, so the notice is in row 0 whatever the dates of the news are.
    if (m_updateItem)
        m_visible.prepend(*m_updateItem);
    endResetModel();
    // Sent after every rebuild, without checking whether the answer really changed.
    emit hasUnreadChanged();
}

void NewsModel::markAsRead(int index)
{
    if (index < 0 || index >= m_visible.size())
        return;
    const QString id = m_visible.at(index).id;
    // An item that is already read causes no settings write and no signals.
    if (id.isEmpty() || m_readIds.contains(id))
        return;
    m_readIds.insert(id);
    // The whole set is written each time, in no fixed order. It also keeps the ids of items that
    // are no longer listed.
    m_settings->setReadNewsIds(QStringList(m_readIds.cbegin(), m_readIds.cend()));
    // The parameter hides the model's index method, hence the explicit this.
    const QModelIndex changed = this->index(index);
    emit dataChanged(changed, changed, {ReadRole});
    emit hasUnreadChanged();
}

// Skipping only marks the notice as read; it stays in the list. markAsRead takes a row, so the
// notice is first looked up by its id.
void NewsModel::markUpdateAsSkipped()
{
    if (!m_updateItem || m_updateItem->id.isEmpty())
        return;
    for (int row = 0; row < m_visible.size(); ++row) {
        if (m_visible.at(row).id == m_updateItem->id) {
            markAsRead(row);
            return;
        }
    }
}

void NewsModel::setProcessedIndex(int index)
{
    // Setting the same row again is ignored, so a handler that writes the value back does not
    // cause a loop of signals.
    if (index < 0 || index >= m_visible.size() || index == m_processedIndex)
        return;
    m_processedIndex = index;
    emit processedIndexChanged(index);
}

// The update notice counts like any other item; an empty list has nothing unread.
bool NewsModel::hasUnread() const
{
    return std::any_of(m_visible.cbegin(), m_visible.cend(),
                       [this](const NewsItem &item) { return !m_readIds.contains(item.id); });
}
