#include "ui/corecontroller.h"

#include "core/controllers/serverscontroller.h"
#include "core/controllers/settingscontroller.h"
#include "core/logging/logger.h"
#include "core/settings/secureappsettingsrepository.h"
#include "core/settings/secureqsettings.h"
#include "core/settings/secureserversrepository.h"
#include "gateway/models/apiaccountinfomodel.h"
#include "gateway/models/apibenefitsmodel.h"
#include "gateway/models/apicountrymodel.h"
#include "gateway/models/apidevicesmodel.h"
#include "gateway/models/apiservicesmodel.h"
#include "gateway/models/apisubscriptionplansmodel.h"
#include "gateway/models/newsmodel.h"
#include "gateway/newscontroller.h"
#include "gateway/servicescatalogcontroller.h"
#include "gateway/subscriptioncontroller.h"
#include "gateway/updatecontroller.h"
#include "server/install/installcontroller.h"
#include "server/users/userscontroller.h"
#include "transfer/export/exportcontroller.h"
#include "transfer/import/importcontroller.h"
#include "ui/controllers/alloweddnsuicontroller.h"
#include "ui/controllers/apinewsuicontroller.h"
#include "ui/controllers/appsplittunnelinguicontroller.h"
#include "ui/controllers/connectionuicontroller.h"
#include "ui/controllers/exportuicontroller.h"
#include "ui/controllers/focuscontroller.h"
#include "ui/controllers/importuicontroller.h"
#include "ui/controllers/installuicontroller.h"
#include "ui/controllers/ipsplittunnelinguicontroller.h"
#include "ui/controllers/languageuicontroller.h"
#include "ui/controllers/pagecontroller.h"
#include "ui/controllers/serversuicontroller.h"
#include "ui/controllers/servicescataloguicontroller.h"
#include "ui/controllers/settingsuicontroller.h"
#include "ui/controllers/subscriptionuicontroller.h"
#include "ui/controllers/systemcontroller.h"
#include "ui/controllers/uitranslator.h"
#include "ui/controllers/updateuicontroller.h"
#include "ui/coresignalhandlers.h"
#include "ui/models/alloweddnsmodel.h"
#include "ui/models/appsplittunnelingmodel.h"
#include "ui/models/clientmanagementmodel.h"
#include "ui/models/containersmodel.h"
#include "ui/models/ikev2configmodel.h"
#include "ui/models/installedappsmodel.h"
#include "ui/models/ipsplittunnelingmodel.h"
#include "ui/models/languagemodel.h"
#include "ui/models/mtprotoproxyconfigmodels.h"
#include "ui/models/openvpnconfigmodel.h"
#include "ui/models/protocolsmodel.h"
#include "ui/models/serversmodel.h"
#include "ui/models/serviceaccountconfigmodels.h"
#include "ui/models/torconfigmodel.h"
#include "ui/models/twgconfigmodel.h"
#include "ui/models/wireguardconfigmodel.h"
#include "ui/models/xrayconfigmodel.h"
#include "ui/models/xrayconfigsnapshotsmodel.h"
#include "vpn/controllers/connectioncontroller.h"
#include "vpn/controllers/networkreachabilitycontroller.h"
#include "vpn/splittunneling/alloweddnscontroller.h"
#include "vpn/splittunneling/appsplittunnelingcontroller.h"
#include "vpn/splittunneling/ipsplittunnelingcontroller.h"
#include "vpn/vpnconnection.h"

#include <QDeadlineTimer>
#include <QQmlApplicationEngine>
#include <QQmlContext>
#include <QThreadPool>

namespace {

Logger logger(QStringLiteral("CoreController"));

// How long the end waits for the cancelled server operations.
constexpr int kServerOperationsEndMs = 5000;

} // namespace

CoreController::CoreController(std::shared_ptr<VpnConnection> vpnConnection, SecureQSettings *settings,
                               QQmlApplicationEngine *engine, QObject *parent)
    : QObject(parent), m_engine(engine), m_settings(settings), m_vpnConnection(std::move(vpnConnection))
{
    m_serversRepository = new SecureServersRepository(m_settings, this);
    m_appSettingsRepository = new SecureAppSettingsRepository(m_settings, this);
    // The connection lives on its own thread but has no queued work yet, so
    // this one direct call is safe.
    if (m_vpnConnection)
        m_vpnConnection->setRepositories(m_serversRepository, m_appSettingsRepository);

    initCoreControllers();
    initModels();
    initControllers();

    m_signalHandlers = new CoreSignalHandlers(this, this);
    m_signalHandlers->initAllHandlers();

    runFirstActions();
    initLogging();

    m_translator = new UiTranslator(m_engine, this);
    connect(m_translator, &UiTranslator::translationsUpdated, this, &CoreController::translationsUpdated);
    updateTranslator(m_appSettingsRepository->getAppLanguage());
}

CoreController::~CoreController()
{
    // A server operation runs on a server queue's thread, outside the global
    // thread pool, and may outlast the bounded close of its controller's
    // tasks (a wait that no cancel reaches): its controller, the repositories
    // and the settings store are then kept like the plain controllers below.
    const bool serverWorkEnded = endServerOperations();
    // Work on the thread pool that outlived the drain at quit (a gateway
    // request of the subscription or catalogue pages, which takes up to its
    // own time-out) still holds the plain controllers, and they the
    // repositories and the settings store: those then live until the process
    // ends, as they would have anyway, so that the work never reaches a
    // deleted object.
    if (!serverWorkEnded || QThreadPool::globalInstance()->activeThreadCount() > 0)
        keepForRunningWork();
    // The QObject children go first, newest first (the UI controllers before
    // the models and controllers they use), and only then the plain
    // controllers they may still call while they go.
    while (!children().isEmpty())
        delete children().constLast();
}

void CoreController::keepForRunningWork()
{
    logger.warning() << "work on the thread pool is still running at the end: the controllers it uses are kept";
    // What is changed is in the settings file before the store is left to
    // the end of the process (its own end would have written it).
    if (m_settings && !m_settings->writeNow())
        logger.warning() << "the settings could not be written at the end";
    (void)m_appSplitTunnelingController.release();
    (void)m_allowedDnsController.release();
    (void)m_servicesCatalogController.release();
    (void)m_subscriptionController.release();
    (void)m_newsController.release();
    m_serversRepository->setParent(nullptr);
    m_appSettingsRepository->setParent(nullptr);
    if (m_settings)
        m_settings->setParent(nullptr);
}

bool CoreController::endServerOperations()
{
    // The drives go first: they hold nothing of the operations, and a kept
    // controller would never unmount them.
    m_installController->unmountSftpDrives();
    // All are cancelled first, so that they end side by side; a cancelled
    // operation ends within about a second.
    m_installController->cancelInstallation();
    m_usersController->cancelOperations();
    m_exportController->cancelExports();
    const QDeadlineTimer deadline(kServerOperationsEndMs);
    const auto ended = [&deadline](auto *controller) {
        if (controller->endOperations(int(deadline.remainingTime())))
            return true;
        // Whatever it still reports reaches nobody, and it is never deleted.
        logger.warning() << controller->metaObject()->className()
                         << "still has server operations running at the end: it is kept";
        controller->disconnect();
        controller->setParent(nullptr);
        return false;
    };
    const bool install = ended(m_installController);
    const bool users = ended(m_usersController);
    const bool exports = ended(m_exportController);
    return install && users && exports;
}

void CoreController::initCoreControllers()
{
    SecureServersRepository *s = m_serversRepository;
    SecureAppSettingsRepository *a = m_appSettingsRepository;

    m_serversController = new ServersController(s, a, this);
    m_appSplitTunnelingController = std::make_unique<AppSplitTunnelingController>(a);
    m_usersController = new UsersController(s, this);
    m_ipSplitTunnelingController = new IpSplitTunnelingController(a, this);
    m_allowedDnsController = std::make_unique<AllowedDnsController>(a);
    m_servicesCatalogController = std::make_unique<ServicesCatalogController>(a);
    m_subscriptionController = std::make_unique<SubscriptionController>(s, a);
    m_newsController = std::make_unique<NewsController>(a, s);
    m_updateController = new UpdateController(a, this);
    m_installController = new InstallController(s, a, this);
    m_exportController = new ExportController(s, a, this);
    m_importController = new ImportController(s, a, this);
    m_connectionController = new ConnectionController(s, a, m_vpnConnection.get(), this);
    m_settingsController = new SettingsController(s, a, this);
}

void CoreController::initModels()
{
    m_containersModel = new ContainersModel(this);
    publish(QStringLiteral("ContainersModel"), m_containersModel);
    m_defaultServerContainersModel = new ContainersModel(this);
    publish(QStringLiteral("DefaultServerContainersModel"), m_defaultServerContainersModel);
    m_serversModel = new ServersModel(this);
    publish(QStringLiteral("ServersModel"), m_serversModel);
    m_languageModel = new LanguageModel(this);
    publish(QStringLiteral("LanguageModel"), m_languageModel);

    m_ipSplitTunnelingModel = new IpSplitTunnelingModel(this);
    publish(QStringLiteral("IpSplitTunnelingModel"), m_ipSplitTunnelingModel);
    m_allowedDnsModel = new AllowedDnsModel(this);
    publish(QStringLiteral("AllowedDnsModel"), m_allowedDnsModel);
    m_appSplitTunnelingModel = new AppSplitTunnelingModel(this);
    publish(QStringLiteral("AppSplitTunnelingModel"), m_appSplitTunnelingModel);
    // The applications of the desktop's menu for the application list's
    // picker; read again each time the picker opens.
    publish(QStringLiteral("InstalledAppsModel"), new InstalledAppsModel(this));

    m_protocolsModel = new ProtocolsModel(this);
    publish(QStringLiteral("ProtocolsModel"), m_protocolsModel);
    m_openVpnConfigModel = new OpenVpnConfigModel(this);
    publish(QStringLiteral("OpenVpnConfigModel"), m_openVpnConfigModel);
    m_wireGuardConfigModel = new WireGuardConfigModel(this);
    publish(QStringLiteral("WireGuardConfigModel"), m_wireGuardConfigModel);
    m_twgConfigModel = new TwgConfigModel(this);
    publish(QStringLiteral("TwgConfigModel"), m_twgConfigModel);
    m_xrayConfigModel = new XrayConfigModel(this);
    publish(QStringLiteral("XrayConfigModel"), m_xrayConfigModel);
    m_xrayConfigSnapshotsModel = new XrayConfigSnapshotsModel(m_appSettingsRepository, m_xrayConfigModel, this);
    publish(QStringLiteral("XrayConfigSnapshotsModel"), m_xrayConfigSnapshotsModel);
    m_torConfigModel = new TorConfigModel(this);
    publish(QStringLiteral("TorConfigModel"), m_torConfigModel);
    m_ikev2ConfigModel = new Ikev2ConfigModel(this);
    publish(QStringLiteral("Ikev2ConfigModel"), m_ikev2ConfigModel);
    m_sftpConfigModel = new SftpConfigModel(this);
    publish(QStringLiteral("SftpConfigModel"), m_sftpConfigModel);
    m_socks5ProxyConfigModel = new Socks5ProxyConfigModel(this);
    publish(QStringLiteral("Socks5ProxyConfigModel"), m_socks5ProxyConfigModel);
    m_mtProxyConfigModel = new MtProxyConfigModel(this);
    publish(QStringLiteral("MtProxyConfigModel"), m_mtProxyConfigModel);
    m_telemtConfigModel = new TelemtConfigModel(this);
    publish(QStringLiteral("TelemtConfigModel"), m_telemtConfigModel);
    m_clientManagementModel = new ClientManagementModel(this);
    publish(QStringLiteral("ClientManagementModel"), m_clientManagementModel);

    m_apiServicesModel = new ApiServicesModel(this);
    publish(QStringLiteral("ApiServicesModel"), m_apiServicesModel);
    m_apiCountryModel = new ApiCountryModel(this);
    publish(QStringLiteral("ApiCountryModel"), m_apiCountryModel);
    m_apiSubscriptionPlansModel = new ApiSubscriptionPlansModel(this);
    publish(QStringLiteral("ApiSubscriptionPlansModel"), m_apiSubscriptionPlansModel);
    m_apiBenefitsModel = new ApiBenefitsModel(this);
    publish(QStringLiteral("ApiBenefitsModel"), m_apiBenefitsModel);
    m_apiAccountInfoModel = new ApiAccountInfoModel(this);
    publish(QStringLiteral("ApiAccountInfoModel"), m_apiAccountInfoModel);
    m_apiDevicesModel = new ApiDevicesModel(this);
    publish(QStringLiteral("ApiDevicesModel"), m_apiDevicesModel);
    m_newsModel = new NewsModel(m_appSettingsRepository, this);
    publish(QStringLiteral("NewsModel"), m_newsModel);
}

void CoreController::initControllers()
{
    m_connectionUiController = new ConnectionUiController(m_connectionController, m_serversController, this);
    publish(QStringLiteral("ConnectionController"), m_connectionUiController);

    if (m_engine) {
        m_focusController = new FocusController(m_engine, this);
        publish(QStringLiteral("FocusController"), m_focusController);
    }

    m_installUiController = new InstallUiController(
        m_installController, m_serversController, m_settingsController, m_protocolsModel, m_usersController,
        m_twgConfigModel, m_wireGuardConfigModel, m_openVpnConfigModel, m_xrayConfigModel, m_torConfigModel,
        m_ikev2ConfigModel, m_sftpConfigModel, m_socks5ProxyConfigModel, m_mtProxyConfigModel, m_telemtConfigModel,
        m_connectionController, this);
    publish(QStringLiteral("InstallController"), m_installUiController);

    m_importUiController = new ImportUiController(m_importController, this);
    publish(QStringLiteral("ImportController"), m_importUiController);
    m_exportUiController = new ExportUiController(m_exportController, this);
    publish(QStringLiteral("ExportController"), m_exportUiController);

    m_languageUiController = new LanguageUiController(m_settingsController, m_languageModel, this);
    publish(QStringLiteral("LanguageUiController"), m_languageUiController);
    m_settingsUiController = new SettingsUiController(m_settingsController, m_serversController, this);
    publish(QStringLiteral("SettingsController"), m_settingsUiController);
    m_pageController = new PageController(m_serversController, m_settingsController, this);
    publish(QStringLiteral("PageController"), m_pageController);
    m_serversUiController = new ServersUiController(m_serversController, m_settingsController, m_serversModel,
                                                    m_containersModel, m_defaultServerContainersModel, this);
    publish(QStringLiteral("ServersUiController"), m_serversUiController);

    m_ipSplitTunnelingUiController =
        new IpSplitTunnelingUiController(m_ipSplitTunnelingController, m_ipSplitTunnelingModel, this);
    publish(QStringLiteral("IpSplitTunnelingController"), m_ipSplitTunnelingUiController);
    m_allowedDnsUiController = new AllowedDnsUiController(m_allowedDnsController.get(), m_allowedDnsModel, this);
    publish(QStringLiteral("AllowedDnsController"), m_allowedDnsUiController);
    m_appSplitTunnelingUiController =
        new AppSplitTunnelingUiController(m_appSplitTunnelingController.get(), m_appSplitTunnelingModel, this);
    publish(QStringLiteral("AppSplitTunnelingController"), m_appSplitTunnelingUiController);

    m_systemController = new SystemController(this);
    publish(QStringLiteral("SystemController"), m_systemController);
    m_networkReachabilityController = new NetworkReachabilityController(this);
    publish(QStringLiteral("NetworkReachabilityController"), m_networkReachabilityController);
    publish(QStringLiteral("NetworkReachability"), m_networkReachabilityController);

    m_servicesCatalogUiController =
        new ServicesCatalogUiController(m_servicesCatalogController.get(), m_apiServicesModel, this);
    publish(QStringLiteral("ServicesCatalogUiController"), m_servicesCatalogUiController);
    m_subscriptionUiController = new SubscriptionUiController(
        m_serversController, m_apiServicesModel, m_servicesCatalogController.get(), m_subscriptionController.get(),
        m_apiSubscriptionPlansModel, m_apiBenefitsModel, m_apiAccountInfoModel, m_apiCountryModel, m_apiDevicesModel,
        m_settingsController, m_connectionController, this);
    publish(QStringLiteral("SubscriptionUiController"), m_subscriptionUiController);
    m_apiNewsUiController = new ApiNewsUiController(m_newsModel, m_newsController.get(), this);
    publish(QStringLiteral("ApiNewsController"), m_apiNewsUiController);
    m_updateUiController = new UpdateUiController(m_updateController, this);
    publish(QStringLiteral("UpdateController"), m_updateUiController);
}

void CoreController::runFirstActions()
{
    m_serversUiController->updateModel();
    if (m_serversUiController->hasServersFromGatewayApi())
        m_apiNewsUiController->fetchNews(false);
    // Nobody asked for this check: a failure leaves a line on the About page.
    m_updateUiController->checkForUpdatesQuietly();
    m_settingsController->setupAutoStartOnFirstRun();
}

void CoreController::initLogging()
{
    const bool saveLogs = m_appSettingsRepository->isSaveLogs();
    if (saveLogs && !Logger::init(false))
        logger.warning() << "Initialization of debug subsystem failed";
    // The service may be slow to answer or absent: the window does not wait
    // for it.
    Logger::setServiceLogsEnabledLater(this, saveLogs);
}

void CoreController::publish(const QString &name, QObject *object)
{
    if (!m_engine)
        return;
    m_engine->rootContext()->setContextProperty(name, object);
    m_publishedNames << name;
}

void CoreController::setQmlRoot()
{
    if (!m_engine || !m_systemController)
        return;
    const QList<QObject *> roots = m_engine->rootObjects();
    m_systemController->setQmlRoot(roots.isEmpty() ? nullptr : roots.constFirst());
}

void CoreController::importConfigFromData(const QString &data)
{
    // The same road as a pasted text, with the same limits and errors.
    if (!m_importUiController->extractConfigFromData(data)) {
        logger.warning() << "the command-line config could not be read";
        return;
    }
    // The window shows a config that would run commands or reach files with
    // its warning, for the user to decide; the command line has no one to
    // ask, so such a config is not imported there.
    if (!m_importUiController->getMaliciousWarningText().isEmpty()) {
        logger.warning() << "the command-line config carries directives that reach beyond the tunnel; not "
                            "imported (import it in the window to see them)";
        return;
    }
    m_importUiController->importConfig();
}

void CoreController::openConnectionByIndex(int index)
{
    const QString serverId = m_serversUiController ? m_serversUiController->getServerId(index) : QString();
    if (serverId.isEmpty()) {
        logger.warning() << "no server at index" << index << "to connect to";
        return;
    }
    logger.info() << "connecting to the server at index" << index;
    m_serversController->setDefaultServer(serverId);
    // The button's road: validation first, then the connection.
    m_connectionUiController->toggleConnection();
}

void CoreController::updateTranslator(const QLocale &locale)
{
    m_translator->updateTranslator(locale);
    if (m_languageUiController)
        emit websiteUrlChanged(m_languageUiController->getCurrentSiteUrl());
}
