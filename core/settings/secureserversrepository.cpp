#include "core/settings/secureserversrepository.h"

#include "core/configs/apiutils.h"
#include "core/logging/logger.h"
#include "core/settings/secureqsettings.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QReadLocker>
#include <QSet>
#include <QUuid>
#include <QWriteLocker>

#include <utility>

using tessaro::ServerConfigType;

namespace {

Logger logger(QStringLiteral("SecureServersRepository"));

const QString kServersList = QStringLiteral("Servers/serversList");
const QString kDefaultServerId = QStringLiteral("Servers/defaultServerId");
// Written by earlier versions; only read.
const QString kDefaultServerIndex = QStringLiteral("Servers/defaultServerIndex");
// The id of a server inside its stored object; never handed out.
const QString kStorageId = QStringLiteral("storageServerId");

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

int indexOfDefault(const QStringList &ids, const QString &defaultId)
{
    return std::max(0, int(ids.indexOf(defaultId)));
}

} // namespace

SecureServersRepository::SecureServersRepository(SecureQSettings *settings, QObject *parent)
    : QObject(parent), m_settings(settings)
{
    loadServers();
    // While the stored list cannot be read, its default id is kept as well.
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
    return indexOfDefault(m_state.ids, m_state.defaultId);
}

ServerConfigType SecureServersRepository::serverKind(const QString &serverId) const
{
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
    const std::optional<QJsonObject> server = storedObject(serverId);
    if (!server)
        return QString();
    switch (ApiUtils::getConfigType(*server)) {
    case ServerConfigType::LegacyApiA:
    case ServerConfigType::LegacyApiB:
        return tessaro::LegacyApiServerConfig::fromJson(*server).displayName;
    case ServerConfigType::FreeApi:
    case ServerConfigType::PremiumApi:
    case ServerConfigType::ExternalPremiumApi:
        return tessaro::ApiV2ServerConfig::fromJson(*server).displayName;
    case ServerConfigType::SelfHostedAdmin:
        return tessaro::SelfHostedAdminServerConfig::fromJson(*server).displayName;
    case ServerConfigType::SelfHostedUser:
        return tessaro::SelfHostedUserServerConfig::fromJson(*server).displayName;
    case ServerConfigType::Native:
        return tessaro::NativeServerConfig::fromJson(*server).displayName;
    case ServerConfigType::Invalid:
        break;
    }
    return QString();
}

QString SecureServersRepository::nextAvailableServerName() const
{
    QSet<QString> names;
    const QStringList ids = serverIds();
    for (const QString &id : ids) {
        const QString name = serverName(id);
        if (!name.isEmpty())
            names.insert(name);
    }

    const QString base = tr("Server");
    QString candidate = base;
    for (int n = 1; names.contains(candidate);)
        candidate = base + QLatin1Char(' ') + QString::number(++n);
    return candidate;
}

QString SecureServersRepository::addServer(const QString &preferredId, const QJsonObject &server,
                                           ServerConfigType expectedKind)
{
    recoverUnreadableList();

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

    {
        QWriteLocker locker(&m_lock);
        m_state.cache.insert(id, *object);
        m_state.ids.append(id);
        if (m_state.defaultId.isEmpty())
            m_state.defaultId = id;
        ++m_generation;
    }
    saveServers();
    emit serverAdded(id);
    return id;
}

bool SecureServersRepository::editServer(const QString &serverId, const QJsonObject &server,
                                         ServerConfigType expectedKind)
{
    recoverUnreadableList();

    {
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

    {
        QWriteLocker locker(&m_lock);
        m_state.cache.insert(serverId, *object);
        ++m_generation;
    }
    saveServers();
    emit serverEdited(serverId);
    return true;
}

void SecureServersRepository::removeServer(const QString &serverId)
{
    recoverUnreadableList();

    int removedIndex = -1;
    QString defaultId;
    bool announceDefault = false;
    {
        QWriteLocker locker(&m_lock);
        State &state = m_state;
        removedIndex = int(state.ids.indexOf(serverId));
        if (removedIndex < 0 || !state.cache.contains(serverId))
            return;

        const QString oldDefaultId = state.defaultId;
        const int oldDefaultIndex = indexOfDefault(state.ids, oldDefaultId);

        state.cache.remove(serverId);
        state.ids.removeAt(removedIndex);

        if (state.ids.isEmpty())
            state.defaultId.clear();
        else if (serverId == oldDefaultId)
            state.defaultId = removedIndex < state.ids.size() ? state.ids.at(removedIndex) : state.ids.last();
        else if (!state.ids.contains(state.defaultId))
            state.defaultId = state.ids.first();

        // A removal above the default moves it up a row: announced as well.
        announceDefault =
            state.defaultId != oldDefaultId || indexOfDefault(state.ids, state.defaultId) != oldDefaultIndex;
        defaultId = state.defaultId;
        ++m_generation;
    }

    if (announceDefault)
        emit defaultServerChanged(defaultId);
    saveServers();
    emit serverRemoved(serverId, removedIndex);
}

void SecureServersRepository::setDefaultServer(const QString &serverId)
{
    recoverUnreadableList();
    {
        QWriteLocker locker(&m_lock);
        if (m_state.ids.isEmpty() || !m_state.cache.contains(serverId) || !m_state.ids.contains(serverId) ||
            m_state.defaultId == serverId)
            return;
        m_state.defaultId = serverId;
    }
    saveDefaultServerId();
    emit defaultServerChanged(serverId);
}

void SecureServersRepository::clearServers()
{
    {
        QWriteLocker locker(&m_lock);
        m_state = State();
        ++m_generation;
    }
    // Emptied on purpose: whatever is stored goes.
    m_storedListUnreadable = false;
    saveServers();
}

void SecureServersRepository::reload()
{
    loadServers();
}

void SecureServersRepository::loadServers()
{
    State state;
    const bool readable = readStoredServers(state);
    {
        QWriteLocker locker(&m_lock);
        m_state = std::move(state);
        ++m_generation;
    }
    m_storedListUnreadable = !readable;
}

bool SecureServersRepository::readStoredServers(State &state) const
{
    // A stored list that cannot be decrypted now reads as invalid; a missing
    // one gives the empty default.
    const QVariant stored = m_settings->value(kServersList, QByteArray());
    const bool readable = stored.isValid();
    if (!readable)
        logger.error() << "SecureServersRepository::loadServers(): the stored servers list cannot be read";

    const QByteArray text = stored.toByteArray();
    const QJsonDocument document = QJsonDocument::fromJson(text);
    if (!text.isEmpty() && !document.isArray())
        logger.warning() << "SecureServersRepository::loadServers(): the stored servers list is not a JSON array";

    const QJsonArray array = document.array();
    for (const QJsonValue &element : array) {
        QJsonObject server = element.toObject();
        const QString id = makeUniqueServerId(server.value(kStorageId).toString(), state.cache);
        server.insert(kStorageId, id);
        state.cache.insert(id, server);
        state.ids.append(id);
    }

    migrateDefaultServerIndex(state, m_settings->value(kDefaultServerId, QString()).toString(),
                              m_settings->value(kDefaultServerIndex, 0).toInt());
    return readable;
}

void SecureServersRepository::migrateDefaultServerIndex(State &state, const QString &storedDefaultId,
                                                        int storedDefaultIndex) const
{
    if (!storedDefaultId.isEmpty() && state.cache.contains(storedDefaultId))
        state.defaultId = storedDefaultId;
    else if (storedDefaultIndex >= 0 && storedDefaultIndex < state.ids.size())
        state.defaultId = state.ids.at(storedDefaultIndex);
    else
        state.defaultId = state.ids.value(0);
}

void SecureServersRepository::saveServers()
{
    // Storing the list may wait for the credential store in a local event
    // loop, where another change can be made and saved: the state is then
    // written again, so that the last save holds the last state.
    for (;;) {
        quint64 generation = 0;
        QByteArray text;
        QString defaultId;
        {
            QWriteLocker locker(&m_lock);
            settleDefault(m_state);
            generation = m_generation;
            QJsonArray array;
            for (const QString &id : std::as_const(m_state.ids))
                array.append(m_state.cache.value(id));
            text = QJsonDocument(array).toJson(QJsonDocument::Indented);
            defaultId = m_state.defaultId;
        }

        if (m_settings->setValue(kServersList, text)) {
            m_storedListUnreadable = false;
            m_settings->setValue(kDefaultServerId, defaultId);
        } else {
            // The stored default keeps naming a server of the stored list.
            logger.error() << "SecureServersRepository::saveServers(): the servers list could not be stored";
        }

        QReadLocker locker(&m_lock);
        if (generation == m_generation)
            return;
    }
}

void SecureServersRepository::saveDefaultServerId()
{
    QString defaultId;
    {
        QWriteLocker locker(&m_lock);
        settleDefault(m_state);
        defaultId = m_state.defaultId;
    }
    m_settings->setValue(kDefaultServerId, defaultId);
}

void SecureServersRepository::settleDefault(State &state)
{
    if (state.ids.isEmpty())
        state.defaultId.clear();
    else if (!state.ids.contains(state.defaultId))
        state.defaultId = state.ids.first();
}

// The stored list could not be read when it was loaded (the credential store
// did not answer), so this repository started without those servers. Before a
// change is saved over it, it is read again; when that works now, its servers
// are taken back behind the ones added meanwhile, announced like added ones.
void SecureServersRepository::recoverUnreadableList()
{
    if (!m_storedListUnreadable)
        return;

    State stored;
    if (!readStoredServers(stored))
        return;
    m_storedListUnreadable = false;

    QStringList recovered;
    QString oldDefaultId;
    QString defaultId;
    {
        QWriteLocker locker(&m_lock);
        oldDefaultId = m_state.defaultId;
        for (const QString &storedId : std::as_const(stored.ids)) {
            const QString id = makeUniqueServerId(storedId, m_state.cache);
            QJsonObject server = stored.cache.value(storedId);
            server.insert(kStorageId, id);
            m_state.cache.insert(id, server);
            m_state.ids.append(id);
            recovered.append(id);
            if (m_state.defaultId.isEmpty() && storedId == stored.defaultId)
                m_state.defaultId = id;
        }
        defaultId = m_state.defaultId;
        ++m_generation;
    }
    if (recovered.isEmpty())
        return;

    logger.info() << "SecureServersRepository::recoverUnreadableList(): the stored servers list is readable again,"
                  << int(recovered.size()) << "servers taken back";
    saveServers();
    for (const QString &id : std::as_const(recovered))
        emit serverAdded(id);
    if (defaultId != oldDefaultId)
        emit defaultServerChanged(defaultId);
}

QString SecureServersRepository::makeUniqueServerId(const QString &preferredId,
                                                    const QHash<QString, QJsonObject> &cache)
{
    const QString trimmed = preferredId.trimmed();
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
        server = *it;
    }
    return withoutStorageId(std::move(server));
}

template <typename Record>
std::optional<Record> SecureServersRepository::record(const QString &serverId,
                                                      bool (*kindMatches)(ServerConfigType)) const
{
    const std::optional<QJsonObject> server = storedObject(serverId);
    if (!server || !kindMatches(ApiUtils::getConfigType(*server)))
        return std::nullopt;
    return Record::fromJson(*server);
}
