/*
 * Answers questions about servers from m_descriptions, a cached list that updateModel replaces as
 * a whole, so answers are as fresh as its last run. Lookups go through find, or through
 * description, which turns an unknown id into a default-constructed record instead of an error.
 * Edits go the other way: they are passed to the servers or settings controller, and most then
 * call updateModel to refill the cache, the models and the pages. The default server id is not
 * cached here but asked from the servers controller each time. Index-based slots translate a
 * position in the cached list to an id first.
 */
#include "ui/controllers/serversuicontroller.h"

#include "core/controllers/serverscontroller.h"
#include "core/controllers/settingscontroller.h"
#include "ui/models/containersmodel.h"
#include "ui/models/serversmodel.h"

#include <QRegularExpression>

#include <algorithm>

using tessaro::ContainerProps;
using tessaro::DockerContainer;
using tessaro::ServerDescription;
using namespace tessaro::ContainerEnumNS;

namespace {

// Takes the list as a parameter because updateModel has to ask the same question of the old list
// and of the new one.
bool anyFromGatewayApi(const QList<ServerDescription> &descriptions)
{
    return std::any_of(descriptions.cbegin(), descriptions.cend(),
                       [](const ServerDescription &server) { return server.isServerFromGatewayApi; });
}

// The short label of a service container on the server list.
QString serviceLabel(DockerContainer container)
{
    switch (container) {
    case TorWebSite:
        return QStringLiteral("TOR");
    case Dns:
        return QStringLiteral("DNS");
    case Sftp:
        return QStringLiteral("SFTP");
    case Socks5Proxy:
        return QStringLiteral("SOCKS5");
    case MtProxy:
        return QStringLiteral("MTProxy");
    case Telemt:
        return QStringLiteral("Telemt");
    // An empty label means that the container has no short name; getAllInstalledServicesName
    // leaves such containers out.
    default:
        return {};
    }
}

} // namespace

// Only stores the pointers. The cached list stays empty until the first updateModel, and until
// then getServersCount gives 0 and find gives null for any id.
ServersUiController::ServersUiController(ServersController *serversController, SettingsController *settingsController,
                                         ServersModel *serversModel, ContainersModel *containersModel,
                                         ContainersModel *defaultServerContainersModel, QObject *parent)
    : QObject(parent), m_serversController(serversController), m_settingsController(settingsController),
      m_serversModel(serversModel), m_containersModel(containersModel),
      m_defaultServerContainersModel(defaultServerContainersModel)
{
}

// The pointer leads into m_descriptions, so it is valid only until updateModel assigns a new list.
// Use it at once and never store it; description gives a copy for longer use.
const ServerDescription *ServersUiController::find(const QString &serverId) const
{
    for (const ServerDescription &server : m_descriptions) {
        if (server.serverId == serverId)
            return &server;
    }
    return nullptr;
}

// Callers can read a field without a null check: for an unknown or empty id they get the field's
// value in a default-constructed ServerDescription. Where "no server" must differ from a default
// value, as in serverDefaultContainer, find is used instead.
ServerDescription ServersUiController::description(const QString &serverId) const
{
    const ServerDescription *server = find(serverId);
    return server ? *server : ServerDescription();
}

// The order matters: the old list is examined before it is replaced, the processed id is checked
// against the new list, and the signals come last, so that their receivers see the new cache and
// filled models.
void ServersUiController::updateModel()
{
    // The DNS switch is an input to the descriptions, which is why toggleTessaroDns has to rebuild
    // the list as well.
    const QList<ServerDescription> descriptions =
        m_serversController->buildServerDescriptions(m_settingsController->isTessaroDnsEnabled());
    const QString defaultServerId = m_serversController->getDefaultServerId();

    // Must run before m_descriptions is overwritten, or the comparison at the end would find no
    // difference.
    const bool hadGatewayServers = anyFromGatewayApi(m_descriptions);
    const bool hasGatewayServers = anyFromGatewayApi(descriptions);
    m_descriptions = descriptions;

    // The processed server may have been removed. Clearing it through the setter also emits
    // processedServerIdChanged, so that pages bound to it stop showing the old server.
    if (!m_processedServerId.isEmpty() && !find(m_processedServerId))
        setProcessedServerId(QString());

    m_serversModel->updateModel(m_descriptions, defaultServerId);

    // The setter returns early when the id has not changed, so a processed server that is still
    // there needs this direct refresh to pick up its new data.
    if (const ServerDescription *processed = find(m_processedServerId))
        refreshProcessedServer(*processed);
    refreshDefaultContainers(defaultServerId);

    // Emitted only when the answer flips. Going from one gateway server to two is silent; going
    // from one to none is announced.
    if (hadGatewayServers != hasGatewayServers)
        emit hasServersFromGatewayApiChanged();
    // Emitted even if the id is the same: the default server's name, descriptions, flag and ad
    // properties all use this signal as their NOTIFY, and any of them may have changed.
    emit defaultServerIdChanged(defaultServerId);
}

// Three cases: an API v2 server asks for a country list refresh, and only if it offers a choice
// and has countries; another gateway server needs nothing; any other server gets its containers
// loaded into the model.
void ServersUiController::refreshProcessedServer(const ServerDescription &server)
{
    if (server.isApiV2Server) {
        if (server.isCountrySelectionAvailable && !server.availableCountries.isEmpty())
            emit updateApiCountryModel();
    } else if (!server.isServerFromGatewayApi) {
        m_containersModel->updateModel(m_serversController->getServerContainers(server.serverId));
    }
}

void ServersUiController::refreshDefaultContainers(const QString &defaultServerId)
{
    if (!defaultServerId.isEmpty())
        m_defaultServerContainersModel->updateModel(m_serversController->getServerContainers(defaultServerId));
}

QString ServersUiController::getDefaultServerId() const
{
    return m_serversController->getDefaultServerId();
}

QString ServersUiController::getDefaultServerName() const
{
    return description(getDefaultServerId()).serverName;
}

QString ServersUiController::getDefaultServerDescriptionCollapsed() const
{
    return description(getDefaultServerId()).collapsedDescription;
}

QString ServersUiController::getDefaultServerDescriptionExpanded() const
{
    return description(getDefaultServerId()).expandedDescription;
}

// Looks up with find, so that a missing default server gives an empty name instead of the name of
// whatever container a default-constructed description holds.
QString ServersUiController::getDefaultServerDefaultContainerName() const
{
    const ServerDescription *server = find(getDefaultServerId());
    if (!server)
        return {};
    return ContainerProps::containerHumanNames().value(server->defaultContainer);
}

// The flag file name is the upper-case code, so "de" gives a path ending in "DE.svg". A server
// that is not API v2, or a code such as "usa", gives an empty path, which means no flag.
QString ServersUiController::getDefaultServerImagePathCollapsed() const
{
    const ServerDescription server = description(getDefaultServerId());
    // The code comes from the gateway: only a two-letter code names a flag.
    static const QRegularExpression countryCode(QStringLiteral("^[A-Za-z]{2}$"));
    if (!server.isApiV2Server || !countryCode.match(server.serverCountryCode).hasMatch())
        return {};
    return QStringLiteral("qrc:/countriesFlags/images/flagKit/%1.svg").arg(server.serverCountryCode.toUpper());
}

// The IP list decides whenever it has entries; the text is read only when the list is empty. A
// list holding just one private subnet gives true, and a list that includes the IPv4 default route
// gives false, whatever else is in it.
bool ServersUiController::hasSplitTunneling(const QStringList &allowedIps, const QString &configText)
{
    if (!allowedIps.isEmpty())
        return !allowedIps.contains(QStringLiteral("0.0.0.0/0"));
    // With no AllowedIPs in the text there is nothing to judge by, and the answer is false.
    if (configText.isEmpty() || !configText.contains(QLatin1String("AllowedIPs")))
        return false;
    // This is a plain text match: both default routes must appear in exactly this order and
    // spacing for the config to count as a full tunnel.
    return !configText.contains(QLatin1String("AllowedIPs = 0.0.0.0/0, ::/0"));
}

// Reads the container and its config from the servers controller, not from the cached
// descriptions. The protocol pointers used below are obtained from the local config, so it has to
// stay in scope while they are in use.
bool ServersUiController::isDefaultServerDefaultContainerHasSplitTunneling() const
{
    const QString serverId = getDefaultServerId();
    const DockerContainer container = m_serversController->getDefaultContainer(serverId);
    const tessaro::ContainerConfig config = m_serversController->getContainerConfig(serverId, container);

    switch (container) {
    case Twg:
    case Twg2:
        // Both the protocol config and its client part may be absent; without either there are no
        // routes to examine, and the answer is false.
        if (const auto *twg = config.getTwgProtocolConfig(); twg && twg->clientConfig)
            return hasSplitTunneling(twg->clientConfig->allowedIps, twg->clientConfig->config);
        return false;
    case WireGuard:
        if (const auto *wireGuard = config.getWireGuardProtocolConfig(); wireGuard && wireGuard->clientConfig)
            return hasSplitTunneling(wireGuard->clientConfig->allowedIps, wireGuard->clientConfig->config);
        return false;
    // OpenVPN is judged the other way round: redirect-gateway is the directive that sends all
    // traffic through the tunnel, so a non-empty config without it counts as split.
    case OpenVpn: {
        if (!config.hasClientConfig())
            return false;
        const QString text = config.getNativeConfig();
        return !text.isEmpty() && !text.contains(QLatin1String("redirect-gateway"));
    }
    default:
        return false;
    }
}

bool ServersUiController::isDefaultServerFromApi() const
{
    return description(getDefaultServerId()).isServerFromGatewayApi;
}

bool ServersUiController::hasServerWithWriteAccess() const
{
    return std::any_of(m_descriptions.cbegin(), m_descriptions.cend(),
                       [](const ServerDescription &server) { return server.hasWriteAccess; });
}

bool ServersUiController::hasServersFromGatewayApi() const
{
    return anyFromGatewayApi(m_descriptions);
}

QString ServersUiController::serverName(const QString &serverId) const
{
    return description(serverId).serverName;
}

QString ServersUiController::serverHostName(const QString &serverId) const
{
    return description(serverId).hostName;
}

bool ServersUiController::isServerFromApi(const QString &serverId) const
{
    return description(serverId).isServerFromGatewayApi;
}

bool ServersUiController::isServerCountrySelectionAvailable(const QString &serverId) const
{
    return description(serverId).isCountrySelectionAvailable;
}

bool ServersUiController::isServerHasWriteAccess(const QString &serverId) const
{
    return description(serverId).hasWriteAccess;
}

bool ServersUiController::serverHasInstalledContainers(const QString &serverId) const
{
    return description(serverId).hasInstalledVpnContainers;
}

QString ServersUiController::serverAdEndpoint(const QString &serverId) const
{
    return description(serverId).adEndpoint;
}

bool ServersUiController::isServerRenewalAvailable(const QString &serverId) const
{
    return description(serverId).isRenewalAvailable;
}

bool ServersUiController::isServerSubscriptionExpired(const QString &serverId) const
{
    return description(serverId).isSubscriptionExpired;
}

bool ServersUiController::isServerSubscriptionExpiringSoon(const QString &serverId) const
{
    return description(serverId).isSubscriptionExpiringSoon;
}

// Returns -1 for an unknown server, because 0 and above are container numbers that
// setDefaultContainer accepts.
int ServersUiController::serverDefaultContainer(const QString &serverId) const
{
    const ServerDescription *server = find(serverId);
    return server ? static_cast<int>(server->defaultContainer) : -1;
}

bool ServersUiController::isAdVisible() const
{
    return description(getDefaultServerId()).isAdVisible;
}

QString ServersUiController::adHeader() const
{
    return description(getDefaultServerId()).adHeader;
}

QString ServersUiController::adDescription() const
{
    return description(getDefaultServerId()).adDescription;
}

QString ServersUiController::getProcessedServerId() const
{
    return m_processedServerId;
}

// An id that is not in the cached list is treated as empty, so the processed id is either empty or
// was known when it was set. Setting the same id again does nothing and emits nothing.
void ServersUiController::setProcessedServerId(const QString &serverId)
{
    const ServerDescription *server = serverId.isEmpty() ? nullptr : find(serverId);
    const QString id = server ? serverId : QString();
    if (id == m_processedServerId)
        return;
    m_processedServerId = id;
    // The containers model is refreshed before the signal, so that a page reacting to the new id
    // does not read the previous server's containers.
    if (server)
        refreshProcessedServer(*server);
    emit processedServerIdChanged(m_processedServerId);
}

int ServersUiController::getProcessedContainerIndex() const
{
    return m_processedContainerIndex;
}

// The index is stored and passed on without a range check; -1 is the initial value. The containers
// model is told before the signal goes out, so both agree when receivers run.
void ServersUiController::setProcessedContainerIndex(int index)
{
    if (index == m_processedContainerIndex)
        return;
    m_processedContainerIndex = index;
    m_containersModel->setProcessedContainerIndex(index);
    emit processedContainerIndexChanged(index);
}

bool ServersUiController::processedServerIsPremium() const
{
    return description(m_processedServerId).isPremium;
}

bool ServersUiController::isDefaultServerCurrentlyProcessed() const
{
    return getDefaultServerId() == m_processedServerId;
}

bool ServersUiController::isProcessedServerHasWriteAccess() const
{
    return description(m_processedServerId).hasWriteAccess;
}

// An index outside the list gives an empty id, and removeServer, editServerName, setDefaultServer
// and setDefaultContainer ignore an empty id. That is why the AtIndex slots need no range check of
// their own.
QString ServersUiController::getServerId(int index) const
{
    if (index < 0 || index >= m_descriptions.size())
        return {};
    return m_descriptions.at(index).serverId;
}

// The reverse of getServerId: -1 stands for an empty or unknown id. Positions follow
// m_descriptions and may shift after updateModel, so keep the id rather than the index.
int ServersUiController::getServerIndexById(const QString &serverId) const
{
    if (serverId.isEmpty())
        return -1;
    for (int i = 0; i < m_descriptions.size(); ++i) {
        if (m_descriptions.at(i).serverId == serverId)
            return i;
    }
    return -1;
}

int ServersUiController::getServersCount() const
{
    return static_cast<int>(m_descriptions.size());
}

QStringList ServersUiController::getAllInstalledServicesName(int serverIndex) const
{
    const QString serverId = getServerId(serverIndex);
    QStringList names;
    if (serverId.isEmpty())
        return names;
    const tessaro::ContainersMap containers = m_serversController->getServerContainers(serverId);
    for (auto it = containers.cbegin(); it != containers.cend(); ++it) {
        // Keeps only containers whose service type is Other, which drops the VPN containers. The
        // names come out in the key order of the containers map, not in order of installation.
        if (ContainerProps::containerService(it.key()) != tessaro::ProtocolEnumNS::Other)
            continue;
        const QString label = serviceLabel(it.key());
        if (!label.isEmpty())
            names.append(label);
    }
    return names;
}

// Rebuilds at once, so that the cache no longer lists the server and a processed id pointing to it
// is cleared before this returns.
void ServersUiController::removeServer(const QString &serverId)
{
    if (serverId.isEmpty())
        return;
    m_serversController->removeServer(serverId);
    updateModel();
}

void ServersUiController::removeServerAtIndex(int index)
{
    removeServer(getServerId(index));
}

// A false result from the servers controller has two meanings here, and the cached config version
// tells them apart: version 1 gets the advice to remove the server, any other version the save
// error.
void ServersUiController::editServerName(const QString &serverId, const QString &name)
{
    if (serverId.isEmpty())
        return;
    if (m_serversController->editServerName(serverId, name)) {
        updateModel();
        return;
    }
    // A legacy gateway config (config version 1) keeps its name by rule.
    if (description(serverId).configVersion != 1) {
        // Any other server keeps its name only when the store failed.
        emit errorOccurred(tr("The server name could not be saved"));
        return;
    }
    emit errorOccurred(tr("Legacy API v1 configs are no longer supported. Remove this server to continue."));
    emit finished(tr("Use the remove action to delete this legacy config."));
}

// Nothing is refreshed here, unlike in the other edits; onDefaultServerChanged holds the refresh
// for a new default server.
void ServersUiController::setDefaultServer(const QString &serverId)
{
    if (!serverId.isEmpty())
        m_serversController->setDefaultServer(serverId);
}

void ServersUiController::setDefaultServerAtIndex(int index)
{
    setDefaultServer(getServerId(index));
}

void ServersUiController::setDefaultContainer(const QString &serverId, int containerIndex)
{
    // The number comes from QML as a plain int, so it is checked before the cast: -1, which
    // serverDefaultContainer gives for "no server", is rejected, and so is anything from the
    // container count upwards.
    if (serverId.isEmpty() || containerIndex < 0 || containerIndex >= ContainerProps::allContainers().size())
        return;
    m_serversController->setDefaultContainer(serverId, static_cast<DockerContainer>(containerIndex));
    updateModel();
}

void ServersUiController::setDefaultContainerAtIndex(int index, int containerIndex)
{
    setDefaultContainer(getServerId(index), containerIndex);
}

// The setting is stored first, because updateModel reads it back when it builds the descriptions.
void ServersUiController::toggleTessaroDns(bool enabled)
{
    m_settingsController->toggleTessaroDns(enabled);
    updateModel();
}

// A lighter path than updateModel: the descriptions stay as they are, and only the list's default
// mark and the default server's containers change. The signal follows once both models are up to
// date.
void ServersUiController::onDefaultServerChanged(const QString &defaultServerId)
{
    m_serversModel->setDefaultServerId(defaultServerId);
    refreshDefaultContainers(defaultServerId);
    emit defaultServerIdChanged(defaultServerId);
}
