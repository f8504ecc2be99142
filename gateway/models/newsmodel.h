/*
 * Presents news entries to item views as rows with named roles, and takes the gateway's list and
 * the local update entry through separate calls. The class holds these two sources apart from the
 * list of visible items, next to the set of read ids and the index of the processed entry. Both
 * properties have a notify signal, so bindings can follow them.
 */
#pragma once

// The gateway's news, newest first, with an optional local item about an
// available update on top. Read ids are kept in the settings store.

#include <QAbstractListModel>
#include <QDateTime>
#include <QJsonArray>
#include <QList>
#include <QSet>
#include <QString>

#include <optional>

class SecureAppSettingsRepository;

class NewsModel : public QAbstractListModel
{
    Q_OBJECT
    Q_PROPERTY(int processedIndex READ processedIndex WRITE setProcessedIndex NOTIFY processedIndexChanged)
    Q_PROPERTY(bool hasUnread READ hasUnread NOTIFY hasUnreadChanged)

public:
    enum Roles {
        // The numbering begins just past Qt::UserRole, which keeps these roles clear of the ones
        // Qt defines itself.
        IdRole = Qt::UserRole + 1,
        TitleRole,
        ContentRole,
        TimestampRole,
        ReadRole,
        IsProcessedRole,
        IsUpdateRole,
    };

    struct NewsItem
    {
        QString id;
        QString title;
        QString content;
        QDateTime timestamp;
        bool isUpdate = false;
    };

    explicit NewsModel(SecureAppSettingsRepository *settings, QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    void updateModel(const QJsonArray &news);
    void setUpdateNews(const QString &id, const QString &title, const QString &content);

    Q_INVOKABLE void markAsRead(int index);
    Q_INVOKABLE void markUpdateAsSkipped();

    int processedIndex() const { return m_processedIndex; }
    void setProcessedIndex(int index);
    bool hasUnread() const;

signals:
    void processedIndexChanged(int index);
    void hasUnreadChanged();

private:
    void rebuild();

    SecureAppSettingsRepository *m_settings;
    QList<NewsItem> m_allNews;
    QList<NewsItem> m_visible;
    // Without a value there is no local update item, so no placeholder item has to be told apart
    // from a real one.
    std::optional<NewsItem> m_updateItem;
    // Starts at -1, which is not a valid row.
    int m_processedIndex = -1;
    QSet<QString> m_readIds;
};
