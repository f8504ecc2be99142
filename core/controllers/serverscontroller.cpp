/*
 * Turns a server id into a typed record and answers questions or makes changes through it. The
 * repository is asked for the kind first, since the kind decides which reader fits; readRecord()
 * then returns a local copy in a variant, and std::visit or serverWithContainers() picks the part
 * a method needs. A change alters that copy, turns it into JSON and hands it to editServer() with
 * the kind it was read as, so nothing is stored before that last call. No record is kept between
 * calls. A missing record travels as std::monostate and ends as an empty answer or false.
 */
#include "core/controllers/serverscontroller.h"

#include "core/settings/secureserversrepository.h"

#include <type_traits>
#include <variant>

using tessaro::ServerConfigType;

namespace {

// The record of a stored server, of the type its kind reads with; empty for
// an unknown id.
using ServerRecord = std::variant<std::monostate, tessaro::LegacyApiServerConfig, tessaro::ApiV2ServerConfig,
                                  tessaro::SelfHostedAdminServerConfig, tessaro::SelfHostedUserServerConfig,
                                  tessaro::NativeServerConfig>;

// Record is deduced from the reader's optional and must convert to one of the alternatives of
// ServerRecord, otherwise the return does not compile.
template <typename Record>
ServerRecord orEmpty(const std::optional<Record> &record)
{
    if (record)
        return *record;
    return std::monostate();
}

// The kind must be the one the repository reports for this id, because it alone selects the
// reader. Both legacy kinds give LegacyApiServerConfig and the three gateway kinds give
// ApiV2ServerConfig, so the kind cannot be recovered from the variant: a caller that writes the
// record back has to hold on to it.
ServerRecord readRecord(const SecureServersRepository &repository, const QString &serverId, ServerConfigType kind)
{
    // There is no default label, so a compiler that checks enum switches can report a kind added
    // later.
    switch (kind) {
    case ServerConfigType::LegacyApiA:
    case ServerConfigType::LegacyApiB:
        return orEmpty(repository.legacyApiServerConfig(serverId));
    case ServerConfigType::FreeApi:
    case ServerConfigType::PremiumApi:
    case ServerConfigType::ExternalPremiumApi:
        return orEmpty(repository.apiV2ServerConfig(serverId));
    case ServerConfigType::SelfHostedAdmin:
        return orEmpty(repository.selfHostedAdminServerConfig(serverId));
    case ServerConfigType::SelfHostedUser:
        return orEmpty(repository.selfHostedUserServerConfig(serverId));
    case ServerConfigType::Native:
        return orEmpty(repository.nativeServerConfig(serverId));
    case ServerConfigType::Invalid:
        break;
    }
    return std::monostate();
}

// The part of the record that holds containers; null for a legacy gateway
// config (it holds none) and for no record.
template <typename Variant>
auto serverWithContainers(Variant &record)
{
    using Base =
        std::conditional_t<std::is_const_v<Variant>, const tessaro::ServerConfigBase, tessaro::ServerConfigBase>;
    // The lambda names its return type because std::visit needs the same type from every
    // alternative, and a bare nullptr would have a type of its own. The pointer leads into record,
    // so it is valid only while that variant lives and holds the same alternative. A const variant
    // gives a const pointer, which keeps read-only callers from altering their copy.
    return std::visit(
        [](auto &alternative) -> Base * {
            if constexpr (std::is_base_of_v<tessaro::ServerConfigBase, std::decay_t<decltype(alternative)>>)
                return &alternative;
            else
                return nullptr;
        },
        record);
}

} // namespace

// Both repositories are plain pointers that are not owned here, so they must outlive the
// controller. The servers repository is used at once and cannot be null.
ServersController::ServersController(SecureServersRepository *serversRepository,
                                     SecureAppSettingsRepository *appSettingsRepository, QObject *parent)
    : QObject(parent), m_serversRepository(serversRepository), m_appSettingsRepository(appSettingsRepository)
{
    // The count is tested first so that position 0 exists when it is asked for. A negative index
    // means the default id is not in the list: with two servers and a default that is neither of
    // them, the first one takes over. With no servers the default stays untouched.
    if (m_serversRepository->serversCount() > 0 &&
        m_serversRepository->indexOfServer(m_serversRepository->defaultServerId()) < 0)
        m_serversRepository->setDefaultServer(m_serversRepository->serverIdAt(0));
}

int ServersController::getServersCount() const
{
    return m_serversRepository->serversCount();
}

QString ServersController::getServerId(int index) const
{
    return m_serversRepository->serverIdAt(index);
}

QString ServersController::getDefaultServerId() const
{
    return m_serversRepository->defaultServerId();
}

bool ServersController::setDefaultServer(const QString &serverId)
{
    return m_serversRepository->setDefaultServer(serverId);
}

QString ServersController::getServerName(const QString &serverId) const
{
    if (serverId.isEmpty())
        return QString();
    const QString name = m_serversRepository->serverName(serverId);
    if (!name.isEmpty())
        return name;
    const int index = m_serversRepository->indexOfServer(serverId);
    // The index counts from 0, so an unnamed server at index 2 is shown as "3". The number follows
    // the position and changes when servers before it are removed.
    return index >= 0 ? QString::number(index + 1) : serverId;
}

bool ServersController::editServerName(const QString &serverId, const QString &name)
{
    const ServerConfigType kind = m_serversRepository->serverKind(serverId);
    ServerRecord record = readRecord(*m_serversRepository, serverId, kind);
    return std::visit(
        [&](auto &server) -> bool {
            using Record = std::decay_t<decltype(server)>;
            // Tested ahead of the base class branch, so a gateway record is renamed through its
            // own name field even if it also derives from ServerConfigBase.
            if constexpr (std::is_same_v<Record, tessaro::ApiV2ServerConfig>) {
                server.name = name;
                // Goes into the same write as the name, so the two cannot be stored apart.
                server.nameOverriddenByUser = true;
                return m_serversRepository->editServer(serverId, server.toJson(), kind);
            } else if constexpr (std::is_base_of_v<tessaro::ServerConfigBase, Record>) {
                // The other records with containers take the new name in their description field.
                server.description = name;
                return m_serversRepository->editServer(serverId, server.toJson(), kind);
            } else {
                return false; // a legacy gateway config keeps its name; no record
            }
        },
        record);
}

bool ServersController::removeServer(const QString &serverId)
{
    return m_serversRepository->removeServer(serverId);
}

tessaro::DockerContainer ServersController::getDefaultContainer(const QString &serverId) const
{
    const ServerRecord record = readRecord(*m_serversRepository, serverId, m_serversRepository->serverKind(serverId));
    const tessaro::ServerConfigBase *server = serverWithContainers(record);
    return server ? server->defaultContainer : tessaro::ContainerEnumNS::None;
}

bool ServersController::setDefaultContainer(const QString &serverId, tessaro::DockerContainer container)
{
    const ServerConfigType kind = m_serversRepository->serverKind(serverId);
    ServerRecord record = readRecord(*m_serversRepository, serverId, kind);
    tessaro::ServerConfigBase *server = serverWithContainers(record);
    if (!server)
        return false;
    // This writes through the pointer into record, so the visit below serializes the changed
    // value.
    server->defaultContainer = container;
    // A second visit brings back the concrete type, whose own toJson() is to write the record. The
    // branch returning false is not reached at run time, as a null server has already returned,
    // but it must exist for the alternatives without that base.
    return std::visit(
        [&](const auto &changed) -> bool {
            if constexpr (std::is_base_of_v<tessaro::ServerConfigBase, std::decay_t<decltype(changed)>>)
                return m_serversRepository->editServer(serverId, changed.toJson(), kind);
            else
                return false;
        },
        record);
}

// Returns a copy, so changing the map stores nothing. An unknown id and a legacy gateway config
// both give an empty map.
tessaro::ContainersMap ServersController::getServerContainers(const QString &serverId) const
{
    const ServerRecord record = readRecord(*m_serversRepository, serverId, m_serversRepository->serverKind(serverId));
    const tessaro::ServerConfigBase *server = serverWithContainers(record);
    return server ? server->containers : tessaro::ContainersMap();
}

tessaro::ContainerConfig ServersController::getContainerConfig(const QString &serverId,
                                                               tessaro::DockerContainer container) const
{
    const ServerRecord record = readRecord(*m_serversRepository, serverId, m_serversRepository->serverKind(serverId));
    const tessaro::ServerConfigBase *server = serverWithContainers(record);
    return server ? server->getContainerConfig(container) : tessaro::ContainerConfig();
}

bool ServersController::hasInstalledVpnContainers(const QString &serverId) const
{
    return tessaro::hasInstalledVpnContainers(getServerContainers(serverId));
}

tessaro::ServerCredentials ServersController::getServerCredentials(const QString &serverId) const
{
    const auto server = m_serversRepository->selfHostedAdminServerConfig(serverId);
    // The absent record is tested first because the tests after it dereference it. One missing
    // part rejects the whole set: host, user and password with port 0 give the same default
    // credentials as an unknown id, so no partly filled set is returned.
    if (!server || server->hostName.isEmpty() || server->userName.isEmpty() || server->password.isEmpty() ||
        server->port <= 0)
        return tessaro::ServerCredentials();
    return server->credentials();
}

std::optional<tessaro::ApiV2ServerConfig> ServersController::getApiV2ServerConfig(const QString &serverId) const
{
    return m_serversRepository->apiV2ServerConfig(serverId);
}

std::optional<tessaro::SelfHostedAdminServerConfig>
ServersController::getSelfHostedAdminServerConfig(const QString &serverId) const
{
    return m_serversRepository->selfHostedAdminServerConfig(serverId);
}

bool ServersController::hasApiV2Server(const QString &userCountryCode, const QString &serviceType,
                                       const QString &serviceProtocol) const
{
    const QStringList ids = m_serversRepository->serverIds();
    // Each id goes to the gateway reader without a look at its kind; an id that yields no such
    // record is passed over. The texts are compared with case, so "de" does not match "DE". The
    // first match ends the scan.
    for (const QString &id : ids) {
        const auto server = m_serversRepository->apiV2ServerConfig(id);
        if (server && server->apiConfig.userCountryCode == userCountryCode &&
            server->apiConfig.serviceType == serviceType && server->apiConfig.serviceProtocol == serviceProtocol)
            return true;
    }
    return false;
}

QList<tessaro::ServerDescription> ServersController::buildServerDescriptions(bool familyDnsEnabled) const
{
    using tessaro::ServerDescription;

    QList<ServerDescription> descriptions;
    const QStringList ids = m_serversRepository->serverIds();
    for (const QString &id : ids) {
        const ServerRecord record = readRecord(*m_serversRepository, id, m_serversRepository->serverKind(id));
        // The branch is chosen at compile time for each alternative, and std::nullopt stands for
        // the empty record.
        std::optional<ServerDescription> description = std::visit(
            [familyDnsEnabled](const auto &server) -> std::optional<ServerDescription> {
                using Record = std::decay_t<decltype(server)>;
                if constexpr (std::is_same_v<Record, tessaro::ApiV2ServerConfig>)
                    return ServerDescription::fromApiV2ServerConfig(server, familyDnsEnabled);
                else if constexpr (std::is_same_v<Record, tessaro::LegacyApiServerConfig>)
                    return ServerDescription::fromLegacyApiServerConfig(server, familyDnsEnabled);
                else if constexpr (std::is_same_v<Record, tessaro::SelfHostedAdminServerConfig>)
                    return ServerDescription::fromSelfHostedAdminServerConfig(server, familyDnsEnabled);
                else if constexpr (std::is_same_v<Record, tessaro::SelfHostedUserServerConfig>)
                    return ServerDescription::fromSelfHostedUserServerConfig(server, familyDnsEnabled);
                else if constexpr (std::is_same_v<Record, tessaro::NativeServerConfig>)
                    return ServerDescription::fromNativeServerConfig(server, familyDnsEnabled);
                else
                    return std::nullopt;
            },
            record);
        // A skipped server shifts the rows after it: with three ids and no record for the second,
        // row 1 is the third server. Rows must therefore be matched by serverId and not by
        // position.
        if (!description)
            continue;
        // Filled in here because the builders above receive only the record and not its id.
        description->serverId = id;
        descriptions.append(*description);
    }
    return descriptions;
}
