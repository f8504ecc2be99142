/*
 * Prepares connect requests on the GUI side and passes them to VpnConnection through queued
 * signals. openConnection() builds the configuration, then either emits the request at once or
 * starts a worker thread for the probes and emits when it finishes. Each probe run has a shared
 * cancel flag, and m_pendingCancel points to the one in progress; a newer open, a close or the
 * destructor sets it. validateConnection() is a separate check that openConnection() does not call
 * itself.
 */
#include "vpn/controllers/connectioncontroller.h"

#include "core/configs/apiv2serverconfig.h"
#include "core/settings/secureappsettingsrepository.h"
#include "core/settings/secureserversrepository.h"
#include "core/utils/utils.h"
#include "server/configurators/configuratorbase.h"
#include "vpn/probes/payloadsender.h"
#include "vpn/vpnconnection.h"

#include <QThread>

namespace {

namespace ec = tessaro::error_code_ns;
using tessaro::ServerConfigType;

bool isGatewayKind(ServerConfigType kind)
{
    return kind == ServerConfigType::FreeApi || kind == ServerConfigType::PremiumApi ||
           kind == ServerConfigType::ExternalPremiumApi;
}

// The protocol's configurator adapts the stored client config; a protocol
// without one keeps it as it is. No server is reached.
tessaro::ContainerConfig adaptWithConfigurator(tessaro::Proto protocol,
                                               const tessaro::LocalConnectionSettings &settings,
                                               tessaro::ContainerConfig config)
{
    const std::unique_ptr<ConfiguratorBase> configurator = ConfiguratorBase::createConfigurator(protocol, nullptr);
    if (!configurator)
        return config;
    return configurator->applyLocalSettings(settings, std::move(config));
}

} // namespace

ConnectionController::ConnectionController(SecureServersRepository *serversRepository,
                                           SecureAppSettingsRepository *appSettingsRepository,
                                           VpnConnection *vpnConnection, QObject *parent)
    : QObject(parent),
      m_serversRepository(serversRepository),
      m_appSettingsRepository(appSettingsRepository),
      m_vpnConnection(vpnConnection),
      m_adapter(&adaptWithConfigurator),
      m_serviceProcessName(QStringLiteral("Quenvar-service.exe"))
{
    // Queued signals copy their arguments through the meta-type system, so these types are
    // registered before the connections that carry them.
    qRegisterMetaType<Vpn::ConnectionState>();
    qRegisterMetaType<tessaro::DockerContainer>();
    qRegisterMetaType<QJsonObject>();
    // Without a connection object the controller still works as a front: isConnected() is false
    // and getLastConnectionError() gives InternalError.
    if (!vpnConnection)
        return;
    connect(vpnConnection, &VpnConnection::connectionStateChanged, this,
            &ConnectionController::connectionStateChanged);
    // Queued explicitly, so the slot runs later from the event loop of the thread VpnConnection
    // lives in, and the emitting call returns without waiting for it. Close and kill switch
    // requests take the same route.
    connect(this, &ConnectionController::openConnectionRequested, vpnConnection, &VpnConnection::connectToVpn,
            Qt::QueuedConnection);
    connect(this, &ConnectionController::closeConnectionRequested, vpnConnection,
            &VpnConnection::disconnectFromVpn, Qt::QueuedConnection);
    connect(this, &ConnectionController::killSwitchModeChangedRequested, vpnConnection,
            &VpnConnection::onKillSwitchModeChanged, Qt::QueuedConnection);
}

ConnectionController::~ConnectionController()
{
    // The worker is not waited for. It holds its own share of the flag, so it can read it after
    // this object is gone.
    cancelPendingOpen();
}

tessaro::ErrorCode ConnectionController::validateConnection(const QString &serverId) const
{
    if (serverId.isEmpty() || !m_serversRepository)
        return ec::InternalError;
    if (!Utils::processIsRunning(m_serviceProcessName))
        return ec::TessaroServiceNotRunning;

    const ServerConfigType kind = m_serversRepository->serverKind(serverId);
    if (kind == ServerConfigType::LegacyApiA || kind == ServerConfigType::LegacyApiB)
        return ec::LegacyApiV1NotSupportedError;

    // Empty means that no record was found, or that the kind has none to look up, and ends in
    // InternalError. A record whose container is None is a different case, decided further down.
    std::optional<tessaro::DockerContainer> container;
    switch (kind) {
    case ServerConfigType::FreeApi:
    case ServerConfigType::PremiumApi:
    case ServerConfigType::ExternalPremiumApi:
        if (const auto record = m_serversRepository->apiV2ServerConfig(serverId))
            container = record->defaultContainer;
        break;
    case ServerConfigType::SelfHostedAdmin:
        if (const auto record = m_serversRepository->selfHostedAdminServerConfig(serverId))
            container = record->defaultContainer;
        break;
    case ServerConfigType::SelfHostedUser:
        if (const auto record = m_serversRepository->selfHostedUserServerConfig(serverId))
            container = record->defaultContainer;
        break;
    case ServerConfigType::Native:
        if (const auto record = m_serversRepository->nativeServerConfig(serverId))
            container = record->defaultContainer;
        break;
    default:
        break;
    }
    if (!container)
        return ec::InternalError;
    if (tessaro::ContainerProps::isUnsupportedContainer(*container))
        return ec::LegacyContainerNotSupportedError;
    // A gateway server may have no container yet and passes. A self-hosted or native server with
    // None has nothing to connect to and gets NoInstalledContainersError.
    if (*container == tessaro::ContainerEnumNS::None && !isGatewayKind(kind))
        return ec::NoInstalledContainersError;
    return ec::NoError;
}

tessaro::ErrorCode ConnectionController::createConnectionConfiguration(const QString &serverId,
                                                                       QJsonObject &configuration,
                                                                       tessaro::DockerContainer &container) const
{
    // The builder is made anew for each call, so an adapter set with setLocalSettingsAdapter()
    // applies from the next open.
    const tessaro::vpn::VpnConfigurationBuilder builder(m_serversRepository, m_appSettingsRepository, m_adapter);
    return builder.createConnectionConfiguration(serverId, configuration, container);
}

tessaro::ErrorCode ConnectionController::openConnection(const QString &serverId)
{
    QJsonObject configuration;
    tessaro::DockerContainer container = tessaro::ContainerEnumNS::None;
    const tessaro::ErrorCode code = createConnectionConfiguration(serverId, configuration, container);
    // A failed build returns before cancelPendingOpen(), so an earlier request whose probes still
    // run is kept.
    if (code != ec::NoError)
        return code;

    cancelPendingOpen();
    QJsonArray probes;
    if (const auto gateway = m_serversRepository->apiV2ServerConfig(serverId))
        probes = gateway->sendPayload;
    // With no probes, or no gateway record to take them from, the request leaves at once and no
    // thread is started.
    if (probes.isEmpty()) {
        emit openConnectionRequested(serverId, container, configuration);
        return ec::NoError;
    }

    // The probes block on the network: they run on a thread of their own and
    // the request follows them, unless it was dropped meanwhile.
    auto cancel = std::make_shared<std::atomic<bool>>(false);
    // The flag is shared by this member, the worker and the finished handler, so resetting the
    // member does not take it away from the other two.
    m_pendingCancel = cancel;
    QThread *worker = QThread::create([probes, cancel] { PayloadSender::sendPayloads(probes, cancel.get()); });
    // With this object as context the handler runs on its thread, the same one that cancels. A
    // close that comes after the probes end but before the handler runs therefore still drops the
    // request.
    connect(worker, &QThread::finished, this, [this, cancel, serverId, container, configuration] {
        if (cancel->load())
            return;
        // Clears the member only if it still belongs to this run, so a newer run would keep its
        // flag.
        if (m_pendingCancel == cancel)
            m_pendingCancel.reset();
        emit openConnectionRequested(serverId, container, configuration);
    });
    // The thread object has no parent; it is deleted through its own finished signal, whether or
    // not the request was dropped.
    connect(worker, &QThread::finished, worker, &QObject::deleteLater);
    worker->start();
    return ec::NoError;
}

void ConnectionController::cancelPendingOpen()
{
    if (m_pendingCancel) {
        // The flag is set before the member lets go of it, since afterwards this object has no way
        // to reach that run.
        m_pendingCancel->store(true);
        m_pendingCancel.reset();
    }
}

void ConnectionController::closeConnection()
{
    if (!m_vpnConnection)
        return;
    // The waiting open is dropped before the close is sent; otherwise its probes could finish
    // later and connect again after the user had closed.
    cancelPendingOpen();
    emit closeConnectionRequested();
}

void ConnectionController::setConnectionState(Vpn::ConnectionState state)
{
    emit connectionStateChanged(state);
}

bool ConnectionController::isConnected() const
{
    return m_vpnConnection && m_vpnConnection->connectionState() == Vpn::Connected;
}

tessaro::ErrorCode ConnectionController::getLastConnectionError() const
{
    return m_vpnConnection ? m_vpnConnection->lastError() : ec::InternalError;
}

void ConnectionController::onKillSwitchModeChanged(bool enabled)
{
    if (!m_vpnConnection)
        return;
    emit killSwitchModeChangedRequested(enabled);
}
