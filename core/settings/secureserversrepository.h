#pragma once

// The user's stored servers: the ordered list of server ids, the JSON object
// of every server and the default server (the one the connect button uses),
// kept in the encrypted settings store. Typed records are handed out by
// server kind, changes are announced by signals.
//
// Changes happen on the GUI thread only. Every query may also be made from
// other threads (the VPN thread reads the default server): the in-memory
// list, objects and default id sit behind a read-write lock, which is never
// held while the settings store is called or a signal is emitted.

#include "core/configs/apiv2serverconfig.h"
#include "core/configs/serverconfig.h"

#include <QHash>
#include <QJsonObject>
#include <QObject>
#include <QReadWriteLock>
#include <QString>
#include <QStringList>

#include <optional>

class SecureQSettings;

class SecureServersRepository : public QObject
{
    Q_OBJECT

public:
    // Loads the stored list and settles the default server.
    explicit SecureServersRepository(SecureQSettings *settings, QObject *parent = nullptr);

    QStringList serverIds() const;
    int serversCount() const;
    // Empty when the index is out of range.
    QString serverIdAt(int index) const;
    // -1 when absent (exact match).
    int indexOfServer(const QString &serverId) const;
    // Empty only when there is no server.
    QString defaultServerId() const;
    // 0 when the list is empty or the default is not in it.
    int defaultServerIndex() const;

    // Invalid when the id is unknown.
    tessaro::ServerConfigType serverKind(const QString &serverId) const;
    // Each is set only when the id is known and the stored object is of the
    // record's kind. Records are read anew on every call.
    std::optional<tessaro::ApiV2ServerConfig> apiV2ServerConfig(const QString &serverId) const;
    std::optional<tessaro::LegacyApiServerConfig> legacyApiServerConfig(const QString &serverId) const;
    std::optional<tessaro::SelfHostedAdminServerConfig> selfHostedAdminServerConfig(const QString &serverId) const;
    std::optional<tessaro::SelfHostedUserServerConfig> selfHostedUserServerConfig(const QString &serverId) const;
    std::optional<tessaro::NativeServerConfig> nativeServerConfig(const QString &serverId) const;
    // The display name of the server's record; empty for an unknown id.
    QString serverName(const QString &serverId) const;
    // "Server", "Server 2", "Server 3", ...: the first that no server is named.
    QString nextAvailableServerName() const;

    // Adds the server when its object is of the expected kind; returns the id
    // chosen (the trimmed preferred id when it is free, else a new one), also
    // when the server was refused for its kind. When the server could not be
    // stored the result is empty and nothing changed (nothing is emitted).
    QString addServer(const QString &preferredId, const QJsonObject &server, tessaro::ServerConfigType expectedKind);
    // Replaces the server's object, keeping its id and place, when the new
    // object is of the expected kind. Returns whether it was replaced and
    // stored.
    bool editServer(const QString &serverId, const QJsonObject &server, tessaro::ServerConfigType expectedKind);
    // Removes the server; a removed default passes to the server that takes
    // its place (the last one when it was last). False when nothing was
    // removed: an unknown id, or the change could not be stored.
    bool removeServer(const QString &serverId);
    // False when the id is unknown or the default could not be stored.
    bool setDefaultServer(const QString &serverId);
    // Empties everything and stores the empty list; emits nothing.
    bool clearServers();
    // Loads the list again from the store; saves and emits nothing.
    void reload();

signals:
    void serverAdded(const QString &serverId);
    void serverEdited(const QString &serverId);
    void serverRemoved(const QString &serverId, int removedIndex);
    void defaultServerChanged(const QString &defaultServerId);

private:
    struct State
    {
        QHash<QString, QJsonObject> cache; // each object carries "storageServerId"
        QStringList ids;
        QString defaultId;
        // The display name of every server, and how many servers bear each
        // non-empty name: kept with the objects so that a name is found
        // without reading every record.
        QHash<QString, QString> names;
        QHash<QString, int> nameUse;

        // Puts the object under the id, and its name into the index.
        void setObject(const QString &id, const QJsonObject &object);
        void removeObject(const QString &id);
    };

    void loadServers();
    // Reads the stored servers into a state; false when the stored list
    // exists but cannot be read now.
    bool readStoredServers(State &state, std::optional<QString> *storedDefaultId) const;
    // Every change is stored or undone: false when the store refused it.
    bool saveServers();
    bool saveDefaultServerId();
    bool isStoredDefault(const QString &defaultId) const;
    State snapshot() const;
    void rollBack(const State &before);
    // False (logged) while the stored list cannot be read.
    bool ensureListWritable(const char *operation);
    // A servers list that a restore may store: JSON text of an array of
    // non-empty objects.
    static bool isValidStoredList(const QVariant &value);
    void migrateDefaultServerIndex(State &state, const QString &storedDefaultId, int storedDefaultIndex) const;
    static QString makeUniqueServerId(const QString &preferredId, const QHash<QString, QJsonObject> &cache);
    static QJsonObject withoutStorageId(QJsonObject server);
    // The object stored for the id when the server is of the expected kind.
    static std::optional<QJsonObject> objectToStore(const QJsonObject &server, tessaro::ServerConfigType expectedKind,
                                                    const QString &id);
    // Keeps the default in the list (the first id, or empty without servers).
    static void settleDefault(State &state);
    void recoverUnreadableList();

    // The stored object without its id; none for an unknown id.
    std::optional<QJsonObject> storedObject(const QString &serverId) const;
    template <typename Record>
    std::optional<Record> record(const QString &serverId, bool (*kindMatches)(tessaro::ServerConfigType)) const;

    SecureQSettings *m_settings;
    mutable QReadWriteLock m_lock;
    State m_state;
    // What "Servers/defaultServerId" holds, so that it is written only when
    // it changes.
    // (none: the key is not stored).
    std::optional<QString> m_storedDefaultId;
    // The stored list existed but could not be read (credential store not
    // answering): it is taken in again before it could be overwritten.
    bool m_storedListUnreadable = false;
};
