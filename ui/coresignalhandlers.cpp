/*
 * Connects the signals of controllers, UI controllers, repositories and models to slots, or to
 * small handlers where a reaction needs a decision. After initAllHandlers has run, the code here
 * acts on signals, apart from the one-shot auto-connect timer. The longest path is the connect
 * road: a press leads to prepareConnection, which has one of two UI controllers validate the
 * config, and onConfigValidated then opens the connection or returns the state to Disconnected.
 * The class keeps only the core controller pointer, so the handlers look up the default or
 * processed server at the moment they run.
 */
#include "ui/coresignalhandlers.h"

#include "core/configs/apiutils.h"
#include "core/controllers/serverscontroller.h"
#include "core/controllers/settingscontroller.h"
#include "core/logging/logger.h"
#include "core/settings/secureappsettingsrepository.h"
#include "core/settings/secureserversrepository.h"
#include "gateway/models/apicountrymodel.h"
#include "gateway/models/newsmodel.h"
#include "server/install/installcontroller.h"
#include "server/users/userscontroller.h"
#include "transfer/export/exportcontroller.h"
#include "transfer/import/importcontroller.h"
#include "ui/controllers/alloweddnsuicontroller.h"
#include "ui/controllers/apinewsuicontroller.h"
#include "ui/controllers/appsplittunnelinguicontroller.h"
#include "ui/controllers/connectionuicontroller.h"
#include "ui/controllers/exportuicontroller.h"
#include "ui/controllers/installuicontroller.h"
#include "ui/controllers/ipsplittunnelinguicontroller.h"
#include "ui/controllers/languageuicontroller.h"
#include "ui/controllers/pagecontroller.h"
#include "ui/controllers/serversuicontroller.h"
#include "ui/controllers/settingsuicontroller.h"
#include "ui/controllers/subscriptionuicontroller.h"
#include "ui/controllers/updateuicontroller.h"
#include "ui/corecontroller.h"
#include "ui/models/clientmanagementmodel.h"
#include "ui/tray/notificationhandler.h"
#include "ui/tray/systemtraynotificationhandler.h"
#include "vpn/controllers/connectioncontroller.h"
#include "vpn/splittunneling/appsplittunnelingcontroller.h"
#include "vpn/splittunneling/ipsplittunnelingcontroller.h"

#include <QPointer>
#include <QTimer>

namespace {

Logger logger(QStringLiteral("CoreSignalHandlers"));

// Auto-connect waits this long after start-up, so the window is up first.
constexpr int kAutoConnectDelayMs = 1000;

} // namespace

// Only stores the pointer. The init methods use the objects behind it without null checks, so the
// core controller must have built them before the first of these methods is called.
CoreSignalHandlers::CoreSignalHandlers(CoreController *coreController, QObject *parent)
    : QObject(parent), m_coreController(coreController)
{
}

// Must run only once: nearly all connections here are plain ones, so a second call would deliver
// their signals twice. One configValidated(true), for example, would then call openConnection two
// times.
void CoreSignalHandlers::initAllHandlers()
{
    initErrorHandlers();
    initSplitTunnelingHandler();
    initInstallHandlers();
    initExportControllerHandler();
    initImportHandler();

    connect(m_coreController->serversUiController(), &ServersUiController::updateApiCountryModel, this,
            [this] { refreshApiCountryModel(); });

    // The default server is looked up when the signal fires, so a server chosen after start-up is
    // the one refreshed. With no default server the request is dropped.
    connect(m_coreController->subscriptionUiController(), &SubscriptionUiController::subscriptionRefreshNeeded, this,
            [this] {
                const QString serverId = m_coreController->serversController()->getDefaultServerId();
                if (!serverId.isEmpty())
                    m_coreController->subscriptionUiController()->getAccountInfo(serverId, false);
            });

    initClientRegistrationHandlers();

    // A round trip: the install UI controller asks, the page controller shows the drawer, and the
    // answer has two ways back, closed or cancelled. Both must stay connected, or one way of
    // leaving the drawer would never reach the install UI controller.
    connect(m_coreController->installUiController(), &InstallUiController::passphraseRequestStarted,
            m_coreController->pageController(), &PageController::showPassphraseRequestDrawer);
    connect(m_coreController->pageController(), &PageController::passphraseRequestDrawerClosed,
            m_coreController->installUiController(), &InstallUiController::setEncryptedPassphrase);
    connect(m_coreController->pageController(), &PageController::passphraseRequestCancelled,
            m_coreController->installUiController(), &InstallUiController::cancelPassphraseRequest);

    initLanguageHandlers();
    // This may come before the connect road is wired below: the timer it starts can fire only from
    // the event loop, after this method has returned.
    initAutoConnect();

    connect(m_coreController->appSettingsRepository(), &SecureAppSettingsRepository::useTessaroDnsChanged,
            m_coreController->serversUiController(),
            [this] { m_coreController->serversUiController()->updateModel(); });

    initServersRepositoryHandler();
    initClientManagementHandlers();
    initConnectRoad();

    connect(m_coreController->subscriptionUiController(), &SubscriptionUiController::unsupportedConnectDrawerRequested,
            m_coreController->pageController(), &PageController::unsupportedConnectDrawerRequested);
    connect(m_coreController->connectionUiController(), &ConnectionUiController::unsupportedConnectDrawerRequested,
            m_coreController->pageController(), &PageController::unsupportedConnectDrawerRequested);

    connect(m_coreController->settingsUiController(), &SettingsUiController::strictKillSwitchEnabledChanged,
            m_coreController->connectionController(), &ConnectionController::onKillSwitchModeChanged);

    initNotificationHandler();

    connect(m_coreController->updateUiController(), &UpdateUiController::updateFound, this,
            [this] { announceUpdate(); });
    connect(m_coreController->updateUiController(), &UpdateUiController::errorOccurred,
            m_coreController->pageController(), qOverload<tessaro::ErrorCode>(&PageController::showErrorMessage));
}

// Runs for each updateFound signal. The texts are read from the update controller at that moment,
// so they match the version the news id is built from.
void CoreSignalHandlers::announceUpdate()
{
    UpdateUiController *update = m_coreController->updateUiController();
    const QString version = update->version();
    // The id carries the version, so two different updates get different ids: version 2.1.0 gives
    // "update-2.1.0", while an unknown version gives plain "update".
    const QString newsId = version.isEmpty() ? QStringLiteral("update") : QStringLiteral("update-%1").arg(version);
    m_coreController->newsModel()->setUpdateNews(newsId, update->getHeaderText(), update->getChangelogText());
    // Emitted last, so that the news model already holds the header and changelog when the drawer
    // is asked for.
    emit m_coreController->pageController()->showChangelogDrawer();
}

void CoreSignalHandlers::initErrorHandlers()
{
    // A failed connection shows its error and always ends Disconnected. The
    // reset is queued: the error arrives while the connection's state change
    // is still being delivered, and every listener must see the error before
    // the reset, not after it.
    connect(m_coreController->connectionUiController(), &ConnectionUiController::connectionErrorOccurred, this,
            [this](tessaro::ErrorCode code) {
                emit m_coreController->pageController()->showErrorMessage(code);
                // The connection controller is also the context of the queued call: it runs in
                // that object's thread, and Qt drops it if the object is destroyed first. The
                // captured pointer is therefore not used after its object is gone.
                QMetaObject::invokeMethod(
                    m_coreController->connectionController(),
                    [connection = m_coreController->connectionController()] {
                        connection->setConnectionState(Vpn::Disconnected);
                    },
                    Qt::QueuedConnection);
            });
    // showErrorMessage exists for an error code and for a text, so each connection has to name the
    // overload; the bare member pointer would be ambiguous and not compile.
    connect(m_coreController->subscriptionUiController(), &SubscriptionUiController::errorOccurred,
            m_coreController->pageController(), qOverload<tessaro::ErrorCode>(&PageController::showErrorMessage));
    connect(m_coreController->settingsUiController(), &SettingsUiController::errorOccurred,
            m_coreController->pageController(), qOverload<tessaro::ErrorCode>(&PageController::showErrorMessage));
    // A failed export or revocation on the share pages.
    connect(m_coreController->exportUiController(), qOverload<tessaro::ErrorCode>(&ExportUiController::exportErrorOccurred),
            m_coreController->pageController(), qOverload<tessaro::ErrorCode>(&PageController::showErrorMessage));
    // A rename that did not take (a legacy gateway config keeps its name):
    // the reason, then the way out.
    connect(m_coreController->serversUiController(), &ServersUiController::errorOccurred,
            m_coreController->pageController(), qOverload<const QString &>(&PageController::showErrorMessage));
    connect(m_coreController->serversUiController(), &ServersUiController::finished, m_coreController->pageController(),
            &PageController::showNotificationMessage);
}

// Works in two directions. Commands from the settings controller go to the two split tunneling
// controllers, and changes of the stored values go to the page lists. The second half listens to
// the repository rather than to those controllers, so a change is shown whichever code stored it.
void CoreSignalHandlers::initSplitTunnelingHandler()
{
    connectSplitTunneling(m_coreController->settingsController(), m_coreController->ipSplitTunnelingController(),
                          m_coreController->appSplitTunnelingController(), this);

    // The pages' lists follow the stored lists (resolved addresses, restores,
    // clears, mode switches).
    SecureAppSettingsRepository *stored = m_coreController->appSettingsRepository();
    IpSplitTunnelingUiController *sitesUi = m_coreController->ipSplitTunnelingUiController();
    AppSplitTunnelingUiController *appsUi = m_coreController->appSplitTunnelingUiController();
    AllowedDnsUiController *dnsUi = m_coreController->allowedDnsUiController();
    // One lambda serves three signals, because a functor may take fewer arguments than the signal
    // carries. Each signal triggers its own update, so a change that emits all three refreshes the
    // list three times. The UI controller is the context, which ends the connection together with
    // the pointer captured here.
    const auto refreshSites = [sitesUi] { sitesUi->updateModel(); };
    connect(stored, &SecureAppSettingsRepository::sitesChanged, sitesUi, refreshSites);
    connect(stored, &SecureAppSettingsRepository::routeModeChanged, sitesUi, refreshSites);
    connect(stored, &SecureAppSettingsRepository::sitesSplitTunnelingEnabledChanged, sitesUi, refreshSites);
    const auto refreshApps = [appsUi] { appsUi->updateModel(); };
    connect(stored, &SecureAppSettingsRepository::appsChanged, appsUi, refreshApps);
    connect(stored, &SecureAppSettingsRepository::appsRouteModeChanged, appsUi, refreshApps);
    connect(stored, &SecureAppSettingsRepository::appsSplitTunnelingEnabledChanged, appsUi, refreshApps);
    connect(stored, &SecureAppSettingsRepository::allowedDnsServersChanged, dnsUi, [dnsUi] { dnsUi->updateModel(); });
}

// Uses no member, so it works without an instance of this class. The connections last until the
// settings or the context object is destroyed. The site and application controllers are captured
// as plain pointers and do not end a connection themselves, so they must live at least as long as
// one of those two.
void CoreSignalHandlers::connectSplitTunneling(SettingsController *settings, IpSplitTunnelingController *sites,
                                               AppSplitTunnelingController *apps, QObject *context)
{
    connect(settings, &SettingsController::siteSplitTunnelingRouteModeChanged, context,
            [sites](tessaro::route_mode_ns::RouteMode mode) { sites->setRouteMode(mode); });
    connect(settings, &SettingsController::siteSplitTunnelingToggled, context,
            [sites](bool enabled) { sites->toggleSplitTunneling(enabled); });
    connect(settings, &SettingsController::appSplitTunnelingRouteModeChanged, context,
            [apps](tessaro::apps_route_mode_ns::AppsRouteMode mode) { apps->setRouteMode(mode); });
    connect(settings, &SettingsController::appSplitTunnelingToggled, context,
            [apps](bool enabled) { apps->toggleSplitTunneling(enabled); });
    connect(settings, &SettingsController::appSplitTunnelingClearAppsList, context, [apps] { apps->clearAppsList(); });
}

void CoreSignalHandlers::initInstallHandlers()
{
    InstallController *install = m_coreController->installController();
    InstallUiController *installUi = m_coreController->installUiController();
    connect(install, &InstallController::serverIsBusy, installUi, &InstallUiController::serverIsBusy);
    // The install UI controller makes this connection itself as well (it is
    // built without the wiring in its own tests); a unique connection keeps
    // one cancel per press.
    connect(installUi, &InstallUiController::cancelInstallation, install, &InstallController::cancelInstallation,
            Qt::UniqueConnection);
    // Another server chosen: credentials typed for the previous one go.
    connect(m_coreController->serversUiController(), &ServersUiController::processedServerIdChanged, installUi,
            [installUi](const QString &serverId) {
                // An empty id means that no server is chosen, which is not a change to another
                // server, so the typed credentials are kept.
                if (!serverId.isEmpty())
                    installUi->clearProcessedServerCredentials();
            });
}

void CoreSignalHandlers::initClientRegistrationHandlers()
{
    InstallController *install = m_coreController->installController();
    UsersController *users = m_coreController->usersController();
    // Direct: the install controller emits these from its own tasks (and a
    // cleared profile from the GUI thread). The asynchronous forms take the
    // work to the server's queue; inside a task of that server they run at
    // once, as part of it. A revocation that fails leaves the old client
    // valid on the server: the user is told.
    const QPointer<PageController> pages = m_coreController->pageController();
    // A direct lambda runs on the thread that emits the signal, which may be a task's thread. It
    // must therefore only start the users controller's work and leave anything for the pages to
    // the continuation below.
    connect(
        install, &InstallController::clientRevocationRequested, this,
        [this, users, pages](const QString &serverId, const tessaro::ContainerConfig &containerConfig,
                             tessaro::DockerContainer container) {
            // Without a client id the config names no client that could be revoked, so no work is
            // started for it.
            if (containerConfig.getClientId().isEmpty())
                return;
            // The context given to then() brings the result back to this object's thread,
            // whichever thread made the request, so the page controller's signal is emitted there.
            // The page controller is held by a QPointer because it may be gone by the time the
            // server has answered.
            users->revokeClientAsync(serverId, containerConfig, container)
                .then(this, [pages](tessaro::ErrorCode errorCode) {
                    // Success stays silent. If the page controller no longer exists, the failure
                    // is neither logged nor shown.
                    if (errorCode == tessaro::ErrorCode::NoError || !pages)
                        return;
                    logger.warning() << "the client of a cleared profile could not be revoked on the server:"
                                     << errorCode;
                    emit pages->showErrorMessage(errorCode);
                })
                .onCanceled(this, [] {
                    // A cancelled future skips the continuation above, so this branch is what
                    // leaves a trace of it. The user gets no message in this case.
                    logger.warning() << "the revocation of a cleared profile's client was called off";
                });
        },
        Qt::DirectConnection);
    // Also direct, so that a registration requested inside a server task runs as part of that
    // task. A queued connection would move the call to the GUI thread and out of that task. Only
    // the users controller is captured, so nothing of the UI is touched from the emitting thread.
    connect(
        install, &InstallController::clientAppendRequested, this,
        [users](const QString &serverId, const QString &clientId, const QString &clientName,
                tessaro::DockerContainer container) {
            users->appendClientAsync(serverId, clientId, clientName, container);
        },
        Qt::DirectConnection);
    // The opposite direction: here the users controller reports a revocation and the install
    // controller drops its cached profile. The connection type is left automatic, so the slot runs
    // in the install controller's own thread.
    connect(users, &UsersController::adminConfigRevoked, install, &InstallController::clearCachedProfile);
}

void CoreSignalHandlers::initExportControllerHandler()
{
    ExportController *exporter = m_coreController->exportController();
    UsersController *users = m_coreController->usersController();
    // The users controller's operations run on the server's queue: the
    // asynchronous forms, since these slots run on the GUI thread (whose
    // blocking forms are refused).
    connect(exporter, &ExportController::appendClientRequested, this,
            [users](const QString &serverId, const QString &clientId, const QString &clientName,
                    tessaro::DockerContainer container) {
                users->appendClientAsync(serverId, clientId, clientName, container);
            });
    // The share page shows the busy indicator while these run.
    ExportUiController *exportUi = m_coreController->exportUiController();
    // The same signal also goes to ClientManagementModel::showClientsOf, connected in
    // initClientManagementHandlers. One receiver starts reading the table, the other notes which
    // server and container the list is to show; the list needs both.
    connect(exporter, &ExportController::updateClientsRequested, this,
            [users, exportUi](const QString &serverId, tessaro::DockerContainer container) {
                exportUi->trackUsersOperation(users->updateClientsAsync(serverId, container));
            });
    // The result reaches the export controller through
    // UsersController::revokeFinished.
    connect(exporter, &ExportController::revokeClientRequested, this,
            [users, exportUi](const QString &serverId, int row, tessaro::DockerContainer container) {
                // The client is named by its row in the table, unlike the revocation of a cleared
                // profile, which passes the container config to another overload. The row counts
                // in the table of this server and container, so the three values belong together.
                exportUi->trackUsersOperation(users->revokeClientAsync(serverId, row, container));
            });
    connect(exporter, &ExportController::renameClientRequested, this,
            [users, exportUi](const QString &serverId, int row, const QString &clientName,
                              tessaro::DockerContainer container) {
                exportUi->trackUsersOperation(users->renameClientAsync(serverId, row, clientName, container, false));
            });
    connect(users, &UsersController::revokeFinished, exporter, &ExportController::revokeFinished);
}

void CoreSignalHandlers::initImportHandler()
{
    connect(m_coreController->importController(), &ImportController::importFinished, this,
            [this] { selectImportedServer(); });
}

// Takes the last server in the list as the imported one, which holds only as long as new servers
// are added at the end: with three servers stored, index 2 is selected.
void CoreSignalHandlers::selectImportedServer()
{
    // During a connection neither the default nor the processed server is changed, so the
    // selection does not move away from the server in use.
    if (m_coreController->connectionController()->isConnected())
        return;
    ServersController *servers = m_coreController->serversController();
    const QString serverId = servers->getServerId(servers->getServersCount() - 1);
    if (!serverId.isEmpty())
        servers->setDefaultServer(serverId);
    // Set even when the id is empty. The default server, by contrast, is replaced only by an id
    // that exists.
    m_coreController->serversUiController()->setProcessedServerId(serverId);
}

// Follows the processed server, not the default one. Without a processed server, or when it has no
// API v2 config, it returns early and the model keeps its former countries.
void CoreSignalHandlers::refreshApiCountryModel()
{
    const QString serverId = m_coreController->serversUiController()->getProcessedServerId();
    if (serverId.isEmpty())
        return;
    const std::optional<tessaro::ApiV2ServerConfig> config =
        m_coreController->serversRepository()->apiV2ServerConfig(serverId);
    if (!config)
        return;
    // The list and the current country code come from the same config copy, so the code belongs to
    // the countries it is passed with.
    m_coreController->apiCountryModel()->updateModel(config->apiConfig.availableCountries,
                                                     config->apiConfig.serverCountryCode);
}

// A language change runs in a circle: the language controller asks for new translations, the core
// controller updates the translator, and its translationsUpdated signal reaches every listener,
// the language controller included. Listeners with translated texts should hang on that signal
// rather than on the request; the notification handler joins it in initNotificationHandler.
void CoreSignalHandlers::initLanguageHandlers()
{
    LanguageUiController *language = m_coreController->languageUiController();
    connect(language, &LanguageUiController::updateTranslations, m_coreController, &CoreController::updateTranslator);
    connect(m_coreController, &CoreController::translationsUpdated, language,
            &LanguageUiController::translationsUpdated);
    connect(m_coreController, &CoreController::translationsUpdated, m_coreController->connectionUiController(),
            &ConnectionUiController::onTranslationsUpdated);
    connect(m_coreController, &CoreController::translationsUpdated, m_coreController->updateUiController(),
            &UpdateUiController::onTranslationsUpdated);
    connect(m_coreController->appSettingsRepository(), &SecureAppSettingsRepository::appLanguageChanged, language,
            &LanguageUiController::onAppLanguageChanged);
    SettingsUiController *settingsUi = m_coreController->settingsUiController();
    // A reset is turned into the concrete system language first and then takes the same
    // changeLanguage call as a language given directly.
    connect(settingsUi, &SettingsUiController::resetLanguageToSystem, language,
            [language] { language->changeLanguage(language->getSystemLanguageEnum()); });
    // The lambda takes no argument from the signal and reads the language from the settings
    // controller, so the stored value is what counts.
    connect(settingsUi, &SettingsUiController::appLanguageChanged, language, [this, language] {
        language->onAppLanguageChanged(m_coreController->settingsController()->getAppLanguage());
    });
}

void CoreSignalHandlers::initAutoConnect()
{
    // Decided once, at start-up: a server chosen later does not arm it.
    if (!m_coreController->settingsUiController()->isAutoConnectEnabled())
        return;
    // Only tests that a default server exists. The id is not kept, because prepareConnection looks
    // it up again; a default server changed during the delay is therefore the one used.
    if (m_coreController->serversController()->getDefaultServerId().isEmpty())
        return;
    // The press only connects: a connection already opened meanwhile (the
    // command line's, or the user's) is left alone rather than toggled off.
    ConnectionUiController *connection = m_coreController->connectionUiController();
    // The connection UI controller is the timer's context, so the call is dropped if that object
    // is destroyed within the delay.
    QTimer::singleShot(kAutoConnectDelayMs, connection, [connection] {
        if (connection->isConnected() || connection->isConnectionInProgress()) {
            logger.info() << "auto-connect: a connection is already up or starting";
            return;
        }
        logger.info() << "auto-connect: connecting";
        connection->toggleConnection();
    });
}

// Any added, edited or removed server refreshes the whole list through updateModel, while a new
// default server has a slot of its own.
void CoreSignalHandlers::initServersRepositoryHandler()
{
    SecureServersRepository *repository = m_coreController->serversRepository();
    ServersUiController *serversUi = m_coreController->serversUiController();
    connect(repository, &SecureServersRepository::serverAdded, serversUi, [serversUi] { serversUi->updateModel(); });
    connect(repository, &SecureServersRepository::serverEdited, serversUi, [serversUi] { serversUi->updateModel(); });
    connect(repository, &SecureServersRepository::serverRemoved, serversUi, [serversUi] { serversUi->updateModel(); });
    connect(repository, &SecureServersRepository::defaultServerChanged, serversUi,
            &ServersUiController::onDefaultServerChanged);
    // A second connection to serverAdded. Qt calls receivers in the order they were connected, so
    // within one thread the list is refreshed before the news is requested. The returned optional
    // is tested only for having a value: servers without an API v2 config cause no request.
    connect(repository, &SecureServersRepository::serverAdded, this, [this](const QString &serverId) {
        if (m_coreController->serversRepository()->apiV2ServerConfig(serverId))
            m_coreController->apiNewsUiController()->fetchNews(false);
    });
    // The list is refreshed before it is asked for gateway servers, so the answer can take the
    // restored ones into account. However many of them there are, this handler requests the news
    // once.
    connect(m_coreController->settingsUiController(), &SettingsUiController::restoreBackupFinished, serversUi,
            [this, serversUi] {
                serversUi->updateModel();
                if (serversUi->hasServersFromGatewayApi())
                    m_coreController->apiNewsUiController()->fetchNews(false);
            });
}

void CoreSignalHandlers::initClientManagementHandlers()
{
    UsersController *users = m_coreController->usersController();
    ClientManagementModel *clients = m_coreController->clientManagementModel();
    // The list shows the server and container the share page asked for;
    // tables read for others (a cleared profile's revocation elsewhere, say)
    // pass it by.
    connect(m_coreController->exportController(), &ExportController::updateClientsRequested, clients,
            &ClientManagementModel::showClientsOf);
    // Left as automatic connections: if the users controller emits from a server task, Qt queues
    // the call to the model's thread. A direct connection would change the rows off the GUI thread
    // while a view may be reading them.
    connect(users, &UsersController::clientsUpdated, clients, &ClientManagementModel::updateModelOf);
    connect(users, &UsersController::clientRenamed, clients, &ClientManagementModel::updateClientNameOf);
}

// Both validators answer to the same handler, which is not told which config was checked. A
// configValidated(true) from either one opens the connection, so they should emit it only as the
// answer to a connect request.
void CoreSignalHandlers::initConnectRoad()
{
    connect(m_coreController->subscriptionUiController(), &SubscriptionUiController::configValidated, this,
            [this](bool isValid) { onConfigValidated(isValid); });
    connect(m_coreController->installUiController(), &InstallUiController::configValidated, this,
            [this](bool isValid) { onConfigValidated(isValid); });
    connect(m_coreController->connectionUiController(), &ConnectionUiController::prepareConfig, this,
            [this] { prepareConnection(); });
}

// Preparing is set before anything is checked, and each way out has to replace it: no default
// server and a failed validation set Disconnected, a valid config goes on to openConnection. A
// validator that ended without emitting configValidated would leave the state at Preparing.
void CoreSignalHandlers::prepareConnection()
{
    ConnectionController *connection = m_coreController->connectionController();
    connection->setConnectionState(Vpn::Preparing);
    const QString serverId = m_coreController->serversController()->getDefaultServerId();
    if (serverId.isEmpty()) {
        connection->setConnectionState(Vpn::Disconnected);
        return;
    }
    // Gateway servers get their config from the gateway, the others from the
    // server itself (or the stored client config).
    const tessaro::ServerConfigType kind = m_coreController->serversRepository()->serverKind(serverId);
    // Exactly one validator is started, and its answer comes through configValidated, not as a
    // return value. A new kind of gateway server must be matched here, or it would fall through to
    // the install side.
    if (ApiUtils::isApiV2ConfigType(kind) || ApiUtils::isLegacyApiConfigType(kind))
        m_coreController->subscriptionUiController()->validateConfig();
    else
        m_coreController->installUiController()->validateConfig();
}

// Second half of the connect road. It shows no message when the config is invalid, so the reason
// has to be reported by the validating controller.
void CoreSignalHandlers::onConfigValidated(bool isValid)
{
    if (!isValid) {
        m_coreController->connectionController()->setConnectionState(Vpn::Disconnected);
        return;
    }
    m_coreController->connectionUiController()->openConnection();
}

// Creates the handler through a factory and wires it in both directions: connection states go in,
// and requests from the user come out.
void CoreSignalHandlers::initNotificationHandler()
{
    CoreController *core = m_coreController;
    NotificationHandler *handler = NotificationHandler::create(core);
    core->setNotificationHandler(handler);
    connect(core->connectionController(), &ConnectionController::connectionStateChanged, handler,
            &NotificationHandler::setConnectionState);
    connect(handler, &NotificationHandler::raiseRequested, core->pageController(), &PageController::raiseMainWindow);
    // Connect and disconnect go to separate open and close slots rather than to toggleConnection,
    // so a request keeps its meaning even if the connection state has changed since the user saw
    // it.
    connect(handler, &NotificationHandler::connectRequested, core->connectionUiController(),
            &ConnectionUiController::openConnection);
    connect(handler, &NotificationHandler::disconnectRequested, core->connectionUiController(),
            &ConnectionUiController::closeConnection);
    connect(core, &CoreController::translationsUpdated, handler, &NotificationHandler::onTranslationsUpdated);
    // The factory returns the base type. If the handler is not a system tray one, the cast gives
    // null and changes of the website address are simply not connected.
    if (auto *tray = qobject_cast<SystemTrayNotificationHandler *>(handler))
        connect(core, &CoreController::websiteUrlChanged, tray, &SystemTrayNotificationHandler::updateWebsiteUrl);
}
