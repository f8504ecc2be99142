/*
 * Keeps the servers in memory as one State value (ordered ids, JSON objects by id, display names,
 * default id) and mirrors it to the settings store. Except for clearServers(), a change first goes
 * through ensureListWritable(), which retries a list that could not be read earlier. It then takes
 * a snapshot, alters m_state under the write lock and saves; its signal follows only after a
 * successful save, and a failed save puts the snapshot back. Queries copy what they need under the
 * read lock, and the typed getters parse that copy after the lock is released.
 */
#include "core/settings/secureserversrepository.h"

#include "core/configs/apiutils.h"
#include "core/logging/logger.h"
#include "core/settings/secureqsettings.h"
#include "core/settings/serverslistencoding.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonParseError>
#include <QReadLocker>
#include <QUuid>
#include <QWriteLocker>

#include <algorithm>
#include <utility>

using tessaro::ServerConfigType;

namespace {

Logger logger(QStringLiteral("SecureServersRepository"));

// These strings are the stored format: changing one makes data already saved under it unreachable.
const QString kServersList = QStringLiteral("Servers/serversList");
// Holds an id rather than a row, so it still names the same server after rows above it are
// removed.
const QString kDefaultServerId = QStringLiteral("Servers/defaultServerId");
// Written by earlier versions; only read.
const QString kDefaultServerIndex = QStringLiteral("Servers/defaultServerIndex");
// The id of a server inside its stored object; never handed out.
const QString kStorageId = QStringLiteral("storageServerId");

// This predicate and the two below give own and native kinds the same function shape as the
// ApiUtils kind tests, so record() can take either as its kindMatches argument.
bool isAdminKind(ServerConfigType kind)
{
    return kind == ServerConfigType::SelfHostedAdmin;
}

bool isUserKind(ServerConfigType kind)
{
    return kind == ServerConfigType::SelfHostedUser;
}

bool isNativeKind(ServerConfigType kind)
{
    return kind == ServerConfigType::Native;
}

// The display name of the server's record (by its kind), from the few fields
// that make it: own and native servers share one rule, so the costly part of
// telling their kinds apart is not needed for it.
QString displayNameOf(const QJsonObject &server)
{
    const ServerConfigType apiKind = ApiUtils::getApiConfigType(server);
    if (ApiUtils::isLegacyApiConfigType(apiKind))
        return tessaro::LegacyApiServerConfig::displayNameOf(server);
    if (ApiUtils::isApiV2ConfigType(apiKind))
        return tessaro::ApiV2ServerConfig::displayNameOf(server);
    // Reached by every object that is neither API kind, so an unrecognised one is named by this
    // rule too.
    return tessaro::ServerConfigBase::ownServerDisplayName(server);
}

// indexOf() gives -1 for an id not in the list, and max() turns that into row 0. With ids [A, B],
// B gives 1 and an unknown id gives 0, so the result alone does not prove that the id is present.
int indexOfDefault(const QStringList &ids, const QString &defaultId)
{
    return std::max(0, int(ids.indexOf(defaultId)));
}

} // namespace

SecureServersRepository::SecureServersRepository(SecureQSettings *settings, QObject *parent)
    : QObject(parent), m_settings(settings)
{
    m_settings->setRestoreCheck(kServersList, &SecureServersRepository::isValidStoredList);
    m_settings->setRestoreCheck(kDefaultServerId,
                                [](const QVariant &value) { return value.typeId() == QMetaType::QString; });
    // Backups carry the list as JSON text, whatever form it is stored in.
    m_settings->setBackupForm(kServersList, [](const QVariant &value) -> QVariant {
        // Only byte arrays can be in the encoded form; a value of another type is passed on as it
        // is.
        if (value.typeId() != QMetaType::QByteArray)
            return value;
        // When the bytes cannot be turned into JSON text the result is an invalid QVariant, so the
        // undecodable bytes are not handed out as if they were text.
        const std::optional<QByteArray> text = tessaro::ServersListEncoding::toJsonText(value.toByteArray());
        return text ? QVariant(*text) : QVariant();
    });
    loadServers();
    // The settled default is stored only when it differs from the stored one;
    // while the stored list cannot be read, its default id is kept as well.
    if (!m_storedListUnreadable)
        saveDefaultServerId();
}

QStringList SecureServersRepository::serverIds() const
{
    QReadLocker locker(&m_lock);
    return m_state.ids;
}

int SecureServersRepository::serversCount() const
{
    QReadLocker locker(&m_lock);
    return int(m_state.ids.size());
}

QString SecureServersRepository::serverIdAt(int index) const
{
    QReadLocker locker(&m_lock);
    // value() gives an empty string for a negative or too large index, where at() would require a
    // valid one.
    return m_state.ids.value(index);
}

int SecureServersRepository::indexOfServer(const QString &serverId) const
{
    QReadLocker locker(&m_lock);
    return int(m_state.ids.indexOf(serverId));
}

QString SecureServersRepository::defaultServerId() const
{
    QReadLocker locker(&m_lock);
    return m_state.defaultId;
}

int SecureServersRepository::defaultServerIndex() const
{
    QReadLocker locker(&m_lock);
    // Ids and default are read under one lock, so the row belongs to the same state as the id.
    return indexOfDefault(m_state.ids, m_state.defaultId);
}

ServerConfigType SecureServersRepository::serverKind(const QString &serverId) const
{
    // storedObject() hands out a copy without the storage id, so the object is classified in the
    // same shape that objectToStore() checked before storing it.
    const std::optional<QJsonObject> server = storedObject(serverId);
    return server ? ApiUtils::getConfigType(*server) : ServerConfigType::Invalid;
}

std::optional<tessaro::ApiV2ServerConfig> SecureServersRepository::apiV2ServerConfig(const QString &serverId) const
{
    return record<tessaro::ApiV2ServerConfig>(serverId, &ApiUtils::isApiV2ConfigType);
}

std::optional<tessaro::LegacyApiServerConfig>
SecureServersRepository::legacyApiServerConfig(const QString &serverId) const
{
    return record<tessaro::LegacyApiServerConfig>(serverId, &ApiUtils::isLegacyApiConfigType);
}

std::optional<tessaro::SelfHostedAdminServerConfig>
SecureServersRepository::selfHostedAdminServerConfig(const QString &serverId) const
{
    return record<tessaro::SelfHostedAdminServerConfig>(serverId, &isAdminKind);
}

std::optional<tessaro::SelfHostedUserServerConfig>
SecureServersRepository::selfHostedUserServerConfig(const QString &serverId) const
{
    return record<tessaro::SelfHostedUserServerConfig>(serverId, &isUserKind);
}

std::optional<tessaro::NativeServerConfig> SecureServersRepository::nativeServerConfig(const QString &serverId) const
{
    return record<tessaro::NativeServerConfig>(serverId, &isNativeKind);
}

QString SecureServersRepository::serverName(const QString &serverId) const
{
    QReadLocker locker(&m_lock);
    // Read from the name index that setObject() fills, so no record is parsed here.
    return m_state.names.value(serverId);
}

QString SecureServersRepository::nextAvailableServerName() const
{
    const QString base = tr("Server");
    QReadLocker locker(&m_lock);
    QString candidate = base;
    // The first step goes straight from the bare name to number 2, because n is raised before it
    // is used. With "Server" and "Server 2" taken, the candidates are "Server", "Server 2",
    // "Server 3", and the last is returned. A gap is reused: with "Server" and "Server 3" taken
    // the result is "Server 2".
    for (int n = 1; m_state.nameUse.contains(candidate);)
        candidate = base + QLatin1Char(' ') + QString::number(++n);
    return candidate;
}

QString SecureServersRepository::addServer(const QString &preferredId, const QJsonObject &server,
                                           ServerConfigType expectedKind)
{
    // Must come before the id is chosen: recovery may replace m_state, and the id has to be unique
    // among the recovered servers as well. The result is acted on only after the kind check, so a
    // server of the wrong kind returns its id even while the list is not writable.
    const bool writable = ensureListWritable("addServer");

    QString id;
    {
        QReadLocker locker(&m_lock);
        id = makeUniqueServerId(preferredId, m_state.cache);
    }
    const std::optional<QJsonObject> object = objectToStore(server, expectedKind, id);
    if (!object) {
        logger.warning() << "SecureServersRepository::addServer(): refused a server of another kind than"
                         << int(expectedKind);
        return id;
    }
    if (!writable)
        return QString();

    // Taken after ensureListWritable(), so that a rollback keeps any servers it has just
    // recovered.
    const State before = snapshot();
    {
        QWriteLocker locker(&m_lock);
        m_state.setObject(id, *object);
        m_state.ids.append(id);
        // The first server in an empty list becomes the default; saveServers() then stores that id
        // together with the list.
        if (m_state.defaultId.isEmpty())
            m_state.defaultId = id;
    }
    if (!saveServers()) {
        rollBack(before);
        return QString();
    }
    // Emitted with no lock held: QReadWriteLock is not recursive by default, so a directly
    // connected slot that queries this repository would otherwise deadlock.
    emit serverAdded(id);
    return id;
}

bool SecureServersRepository::editServer(const QString &serverId, const QJsonObject &server,
                                         ServerConfigType expectedKind)
{
    if (!ensureListWritable("editServer"))
        return false;

    {
        // The lock is released between this check and the write below. The answer still holds
        // there because only the GUI thread changes the state.
        QReadLocker locker(&m_lock);
        if (!m_state.ids.contains(serverId) || !m_state.cache.contains(serverId))
            return false;
    }

    const std::optional<QJsonObject> object = objectToStore(server, expectedKind, serverId);
    if (!object) {
        logger.warning() << "SecureServersRepository::editServer(): refused a server of another kind than"
                         << int(expectedKind);
        return false;
    }

    const State before = snapshot();
    {
        QWriteLocker locker(&m_lock);
        // Only the object and its name entry change. The id keeps its row in ids, and the default
        // id is untouched.
        m_state.setObject(serverId, *object);
    }
    if (!saveServers()) {
        rollBack(before);
        return false;
    }
    emit serverEdited(serverId);
    return true;
}

bool SecureServersRepository::removeServer(const QString &serverId)
{
    if (!ensureListWritable("removeServer"))
        return false;

    const State before = snapshot();
    int removedIndex = -1;
    QString defaultId;
    bool announceDefault = false;
    {
        QWriteLocker locker(&m_lock);
        State &state = m_state;
        removedIndex = int(state.ids.indexOf(serverId));
        // Leaves before anything is altered, so no rollback is needed.
        if (removedIndex < 0 || !state.cache.contains(serverId))
            return false;

        // The old id and row are noted before the removal, since the comparison further down needs
        // both as they were.
        const QString oldDefaultId = state.defaultId;
        const int oldDefaultIndex = indexOfDefault(state.ids, oldDefaultId);

        state.removeObject(serverId);
        state.ids.removeAt(removedIndex);

        // The id is already gone from ids, so removedIndex now points at the follower. With [A, B,
        // C] and default B, removing B leaves [A, C] and row 1 gives C. With default C, removing C
        // leaves [A, B], row 2 is past the end, and last() gives B.
        if (state.ids.isEmpty())
            state.defaultId.clear();
        else if (serverId == oldDefaultId)
            state.defaultId = removedIndex < state.ids.size() ? state.ids.at(removedIndex) : state.ids.last();
        else if (!state.ids.contains(state.defaultId))
            state.defaultId = state.ids.first();

        // A removal above the default moves it up a row: announced as well.
        announceDefault =
            state.defaultId != oldDefaultId || indexOfDefault(state.ids, state.defaultId) != oldDefaultIndex;
        // Copied out because the signal is emitted after the lock is released.
        defaultId = state.defaultId;
    }

    if (!saveServers()) {
        rollBack(before);
        return false;
    }
    // Listeners hear of the new default before the removal, but both signals describe a state that
    // is already changed and stored.
    if (announceDefault)
        emit defaultServerChanged(defaultId);
    emit serverRemoved(serverId, removedIndex);
    return true;
}

bool SecureServersRepository::setDefaultServer(const QString &serverId)
{
    if (!ensureListWritable("setDefaultServer"))
        return false;
    const State before = snapshot();
    {
        QWriteLocker locker(&m_lock);
        if (m_state.ids.isEmpty() || !m_state.cache.contains(serverId) || !m_state.ids.contains(serverId))
            return false;
        // Choosing the current default again counts as success, with no write and no signal.
        if (m_state.defaultId == serverId)
            return true;
        m_state.defaultId = serverId;
    }
    // Only the default id is written; the servers list itself has not changed.
    if (!saveDefaultServerId()) {
        rollBack(before);
        return false;
    }
    emit defaultServerChanged(serverId);
    return true;
}

bool SecureServersRepository::clearServers()
{
    // ensureListWritable() is not called here, so clearing also works while the stored list cannot
    // be read. The snapshot lets a failed save bring the servers back.
    const State before = snapshot();
    {
        QWriteLocker locker(&m_lock);
        // A fresh State also drops the name index, so nextAvailableServerName() starts again from
        // the bare name.
        m_state = State();
    }
    // Emptied on purpose: whatever is stored goes.
    const bool wasUnreadable = m_storedListUnreadable;
    m_storedListUnreadable = false;
    if (!saveServers()) {
        // The stored list is still there after a failed write, so the flag must go back too;
        // otherwise later changes would no longer be held off.
        m_storedListUnreadable = wasUnreadable;
        rollBack(before);
        return false;
    }
    return true;
}

void SecureServersRepository::reload()
{
    loadServers();
}

void SecureServersRepository::State::setObject(const QString &id, const QJsonObject &object)
{
    // Removes the previous entry first, so that a renamed server gives up its old name. Without
    // this, nameUse would count the old name for good and nextAvailableServerName() would skip it.
    removeObject(id);
    cache.insert(id, object);
    const QString name = displayNameOf(object);
    names.insert(id, name);
    // Empty names are not counted, so removeObject() must cope with a name that has no count.
    if (!name.isEmpty())
        ++nameUse[name];
}

void SecureServersRepository::State::removeObject(const QString &id)
{
    cache.remove(id);
    const auto named = names.constFind(id);
    if (named == names.constEnd())
        return;
    const auto use = nameUse.find(*named);
    // The entry goes when its last bearer does. With two servers named "Server", the first removal
    // lowers the count from 2 to 1 and the name stays taken; the second reaches 0 and frees it,
    // because contains() looks at keys and not at counts.
    if (use != nameUse.end() && --*use <= 0)
        nameUse.erase(use);
    // Erased last, since the lookup in nameUse above still reads the name through this iterator.
    names.erase(named);
}

SecureServersRepository::State SecureServersRepository::snapshot() const
{
    QReadLocker locker(&m_lock);
    // The Qt containers are implicitly shared, so this copy is cheap; a container is duplicated
    // only when m_state next modifies it.
    return m_state;
}

// Restores memory only; the save functions deal with the store. Replacing the whole state loses
// nothing else, because changes come from one thread and none is made between snapshot and
// rollback.
void SecureServersRepository::rollBack(const State &before)
{
    QWriteLocker locker(&m_lock);
    m_state = before;
}

bool SecureServersRepository::ensureListWritable(const char *operation)
{
    // May replace m_state and emit signals, so callers run this before taking a snapshot or
    // looking up an id.
    recoverUnreadableList();
    if (!m_storedListUnreadable)
        return true;
    // Saving now would replace the stored servers with the ones in memory.
    logger.error() << "SecureServersRepository::" << operation
                   << "(): the stored servers list cannot be read; nothing is changed";
    return false;
}

bool SecureServersRepository::isValidStoredList(const QVariant &value)
{
    if (value.typeId() != QMetaType::QString && value.typeId() != QMetaType::QByteArray)
        return false;
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(value.toByteArray(), &error);
    if (error.error != QJsonParseError::NoError || !document.isArray())
        return false;
    const QJsonArray array = document.array();
    // all_of() is true for an empty array, so [] is accepted, while [{}] and [1] are refused.
    return std::all_of(array.begin(), array.end(),
                       [](const QJsonValue &element) { return element.isObject() && !element.toObject().isEmpty(); });
}

void SecureServersRepository::loadServers()
{
    // The state is built in a local variable and moved in under the lock, so readers see either
    // the old list or the new one and do not wait while the store is read.
    State state;
    const bool readable = readStoredServers(state, &m_storedDefaultId);
    {
        QWriteLocker locker(&m_lock);
        m_state = std::move(state);
    }
    // This flag and m_storedDefaultId are used without the lock; the queries open to other threads
    // read neither.
    m_storedListUnreadable = !readable;
}

bool SecureServersRepository::readStoredServers(State &state, std::optional<QString> *storedDefaultId) const
{
    // A stored list that cannot be decrypted now reads as invalid; a missing
    // one gives the empty default. Text that is not a JSON array (damaged
    // data) cannot be read either: it is not taken for an empty list.
    const QVariant stored = m_settings->value(kServersList, QByteArray());
    bool readable = stored.isValid();
    if (!readable)
        logger.error() << "SecureServersRepository::loadServers(): the stored servers list cannot be read";

    std::optional<QJsonArray> list = tessaro::ServersListEncoding::decode(stored.toByteArray());
    if (readable && !list) {
        logger.error() << "SecureServersRepository::loadServers(): the stored servers list is damaged";
        readable = false;
    }

    const QJsonArray array = list ? std::move(*list) : QJsonArray();
    for (const QJsonValue &element : array) {
        QJsonObject server = element.toObject();
        const QString storedId = server.value(kStorageId).toString();
        // The cache holds the servers read so far, so the first of two equal ids keeps it and the
        // second gets a new one. An empty id is replaced and one with outer spaces is trimmed. The
        // corrected id stays in memory until the next saveServers().
        const QString id = makeUniqueServerId(storedId, state.cache);
        if (id != storedId) // an object is copied only when its id changes
            server.insert(kStorageId, id);
        state.setObject(id, server);
        state.ids.append(id);
    }

    const QVariant storedDefault = m_settings->value(kDefaultServerId);
    const QString defaultId = storedDefault.toString();
    // Records what the store holds, not the default settled below, so that a later save can tell
    // whether the two differ.
    if (storedDefaultId)
        *storedDefaultId = storedDefault.isValid() ? std::optional<QString>(defaultId) : std::nullopt;
    migrateDefaultServerIndex(state, defaultId, m_settings->value(kDefaultServerIndex, 0).toInt());
    return readable;
}

void SecureServersRepository::migrateDefaultServerIndex(State &state, const QString &storedDefaultId,
                                                        int storedDefaultIndex) const
{
    // The stored id wins when it names a loaded server, then the old row number when it is in
    // range, then the first server. With ids [A, B], no usable id and row 1, the default is B; row
    // 5 gives A. Without servers, value(0) leaves the default empty.
    if (!storedDefaultId.isEmpty() && state.cache.contains(storedDefaultId))
        state.defaultId = storedDefaultId;
    else if (storedDefaultIndex >= 0 && storedDefaultIndex < state.ids.size())
        state.defaultId = state.ids.at(storedDefaultIndex);
    else
        state.defaultId = state.ids.value(0);
}

bool SecureServersRepository::saveServers()
{
    QByteArray text;
    QString defaultId;
    {
        // A write lock, because settleDefault() may change the state. Text and default id are
        // taken under the same lock, so they describe one state.
        QWriteLocker locker(&m_lock);
        settleDefault(m_state);
        QJsonArray array;
        // Goes through ids and not the hash, whose order is arbitrary; the array order is what
        // restores the rows on the next load.
        for (const QString &id : std::as_const(m_state.ids))
            array.append(m_state.cache.value(id));
        text = tessaro::ServersListEncoding::encode(array);
        defaultId = m_state.defaultId;
    }

    // A changed default id is set first, so that the one write of the list
    // takes it along.
    const bool defaultChanged = !isStoredDefault(defaultId);
    // If B is to replace a stored default A and the list write below fails, A is put back. Where
    // no default had been stored an empty id is written, which migrateDefaultServerIndex() treats
    // like a missing one.
    if (defaultChanged)
        m_settings->setValue(kDefaultServerId, defaultId);

    if (!m_settings->setValue(kServersList, text)) {
        // The stored default keeps naming a server of the stored list.
        if (defaultChanged)
            m_settings->setValue(kDefaultServerId, m_storedDefaultId.value_or(QString()));
        logger.error() << "SecureServersRepository::saveServers(): the servers list could not be stored";
        return false;
    }
    m_storedListUnreadable = false;
    m_storedDefaultId = defaultId;
    return true;
}

bool SecureServersRepository::isStoredDefault(const QString &defaultId) const
{
    // A missing key counts as an empty id, so a repository without servers does not write one.
    return m_storedDefaultId ? *m_storedDefaultId == defaultId : defaultId.isEmpty();
}

// Stores the default id when it differs from the stored one.
bool SecureServersRepository::saveDefaultServerId()
{
    QString defaultId;
    {
        QWriteLocker locker(&m_lock);
        settleDefault(m_state);
        defaultId = m_state.defaultId;
    }
    if (isStoredDefault(defaultId))
        return true;
    if (!m_settings->setValue(kDefaultServerId, defaultId))
        return false;
    // Updated only after a successful write, so after a failure the next save still sees the
    // difference and tries again.
    m_storedDefaultId = defaultId;
    return true;
}

void SecureServersRepository::settleDefault(State &state)
{
    if (state.ids.isEmpty())
        state.defaultId.clear();
    else if (!state.ids.contains(state.defaultId))
        state.defaultId = state.ids.first();
}

// The stored list could not be read when it was loaded (the credential store
// did not answer, or held another key), so this repository started without
// those servers and refuses changes. Before a change it is read again; when
// that works now, its servers are taken in, announced like added ones.
void SecureServersRepository::recoverUnreadableList()
{
    if (!m_storedListUnreadable)
        return;

    State stored;
    if (!readStoredServers(stored, &m_storedDefaultId))
        return;
    // Cleared before the signals below, so a slot that makes a change does not start another
    // recovery.
    m_storedListUnreadable = false;

    QString oldDefaultId;
    {
        QWriteLocker locker(&m_lock);
        oldDefaultId = m_state.defaultId;
        // Copied, not moved: stored is still needed for the signals, which are emitted without the
        // lock.
        m_state = stored;
    }
    if (stored.ids.isEmpty())
        return;

    logger.info() << "SecureServersRepository::recoverUnreadableList(): the stored servers list is readable again,"
                  << int(stored.ids.size()) << "servers taken back";
    for (const QString &id : std::as_const(stored.ids))
        emit serverAdded(id);
    if (stored.defaultId != oldDefaultId)
        emit defaultServerChanged(stored.defaultId);
}

QString SecureServersRepository::makeUniqueServerId(const QString &preferredId,
                                                    const QHash<QString, QJsonObject> &cache)
{
    const QString trimmed = preferredId.trimmed();
    // The trimmed form is what gets compared and returned, so " a " and "a" count as the same id.
    if (!trimmed.isEmpty() && !cache.contains(trimmed))
        return trimmed;
    QString id;
    do {
        id = QUuid::createUuid().toString(QUuid::WithoutBraces);
    } while (cache.contains(id));
    return id;
}

QJsonObject SecureServersRepository::withoutStorageId(QJsonObject server)
{
    // The argument is a copy of its own, so the object in the cache keeps its id.
    server.remove(kStorageId);
    return server;
}

std::optional<QJsonObject> SecureServersRepository::objectToStore(const QJsonObject &server,
                                                                  ServerConfigType expectedKind, const QString &id)
{
    // Invalid accepts nothing (the classifier never gives it).
    QJsonObject object = withoutStorageId(server);
    if (expectedKind == ServerConfigType::Invalid || ApiUtils::getConfigType(object) != expectedKind)
        return std::nullopt;
    object.insert(kStorageId, id);
    return object;
}

std::optional<QJsonObject> SecureServersRepository::storedObject(const QString &serverId) const
{
    QJsonObject server;
    {
        QReadLocker locker(&m_lock);
        const auto it = m_state.cache.constFind(serverId);
        if (it == m_state.cache.constEnd())
            return std::nullopt;
        // Copied under the lock, so later parsing works on data that a concurrent change cannot
        // touch.
        server = *it;
    }
    return withoutStorageId(std::move(server));
}

template <typename Record>
std::optional<Record> SecureServersRepository::record(const QString &serverId,
                                                      bool (*kindMatches)(ServerConfigType)) const
{
    // The kind is checked before fromJson(), so a record type is not built from an object of
    // another kind. An unknown id and a kind that does not match both give an empty result.
    const std::optional<QJsonObject> server = storedObject(serverId);
    if (!server || !kindMatches(ApiUtils::getConfigType(*server)))
        return std::nullopt;
    return Record::fromJson(*server);
}
