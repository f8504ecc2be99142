#pragma once

// The composition root: the one place where the program's long-lived objects
// are made (the two repositories, the controllers of the core, server,
// transfer, VPN and gateway layers, the list and settings models and the UI
// controllers), in a fixed order, each model and UI controller published to
// QML at once under its context name. It then wires them (CoreSignalHandlers),
// runs the first actions after start-up and owns the UI translator. Made once
// by the application object before the main page loads; GUI thread only.
//
// Adding an object: declare its pointer below, make it in initCoreControllers,
// initModels or initControllers at its place in the order (publish() gives it
// its context name), add a getter for the signal wiring, and connect it in
// CoreSignalHandlers.

#include <QList>
#include <QLocale>
#include <QObject>
#include <QPointer>
#include <QString>

#include <memory>

class QQmlApplicationEngine;
class SecureQSettings;
class VpnConnection;
class UiTranslator;

class SecureServersRepository;
class SecureAppSettingsRepository;

class ServersController;
class AppSplitTunnelingController;
class UsersController;
class IpSplitTunnelingController;
class AllowedDnsController;
class ServicesCatalogController;
class SubscriptionController;
class NewsController;
class UpdateController;
class InstallController;
class ExportController;
class ImportController;
class ConnectionController;
class SettingsController;

class ContainersModel;
class ProtocolsModel;
class OpenVpnConfigModel;
class WireGuardConfigModel;
class TwgConfigModel;
class XrayConfigModel;
class XrayConfigSnapshotsModel;
class TorConfigModel;
class Ikev2ConfigModel;
class SftpConfigModel;
class Socks5ProxyConfigModel;
class MtProxyConfigModel;
class TelemtConfigModel;
class ClientManagementModel;
class InstallUiController;
class ServersModel;
class LanguageModel;
class ApiServicesModel;
class ApiCountryModel;
class ApiSubscriptionPlansModel;
class ApiBenefitsModel;
class ApiAccountInfoModel;
class ApiDevicesModel;
class NewsModel;

class IpSplitTunnelingModel;
class AllowedDnsModel;
class AppSplitTunnelingModel;

class ConnectionUiController;
class IpSplitTunnelingUiController;
class AllowedDnsUiController;
class AppSplitTunnelingUiController;
class FocusController;
class ImportUiController;
class ExportUiController;
class ServicesCatalogUiController;
class SubscriptionUiController;
class ApiNewsUiController;
class UpdateUiController;
class LanguageUiController;
class SettingsUiController;
class PageController;
class ServersUiController;
class SystemController;
class NetworkReachabilityController;

class CoreSignalHandlers;
class NotificationHandler;

class CoreController : public QObject
{
    Q_OBJECT

public:
    // The engine is not owned and may be null: then nothing is published and
    // no focus controller is made. The settings store is not owned and must
    // outlive this object.
    CoreController(std::shared_ptr<VpnConnection> vpnConnection, SecureQSettings *settings,
                   QQmlApplicationEngine *engine, QObject *parent = nullptr);
    ~CoreController() override;

    PageController *pageController() const { return m_pageController; }

    // Hands the engine's first root object (the main window) to the system
    // controller, for its file dialog.
    void setQmlRoot();
    // The command-line import: the text is handled as any pasted config.
    void importConfigFromData(const QString &data);
    // The command-line connect: makes the server at that list position the
    // default and toggles the connection; nothing for a position without a
    // server.
    void openConnectionByIndex(int index);
    // Loads and installs the interface translation of the locale.
    void updateTranslator(const QLocale &locale);

    // The context names published to QML, in the order they were published.
    QStringList publishedNames() const { return m_publishedNames; }

    // --- The objects, for the signal wiring and the tests --------------------
    QQmlApplicationEngine *engine() const { return m_engine; }
    SecureQSettings *settings() const { return m_settings; }
    std::shared_ptr<VpnConnection> vpnConnection() const { return m_vpnConnection; }
    UiTranslator *translator() const { return m_translator; }

    SecureServersRepository *serversRepository() const { return m_serversRepository; }
    SecureAppSettingsRepository *appSettingsRepository() const { return m_appSettingsRepository; }

    ServersController *serversController() const { return m_serversController; }
    AppSplitTunnelingController *appSplitTunnelingController() const { return m_appSplitTunnelingController.get(); }
    UsersController *usersController() const { return m_usersController; }
    IpSplitTunnelingController *ipSplitTunnelingController() const { return m_ipSplitTunnelingController; }
    AllowedDnsController *allowedDnsController() const { return m_allowedDnsController.get(); }
    ServicesCatalogController *servicesCatalogController() const { return m_servicesCatalogController.get(); }
    SubscriptionController *subscriptionController() const { return m_subscriptionController.get(); }
    NewsController *newsController() const { return m_newsController.get(); }
    UpdateController *updateController() const { return m_updateController; }
    InstallController *installController() const { return m_installController; }
    ExportController *exportController() const { return m_exportController; }
    ImportController *importController() const { return m_importController; }
    ConnectionController *connectionController() const { return m_connectionController; }
    SettingsController *settingsController() const { return m_settingsController; }

    ContainersModel *containersModel() const { return m_containersModel; }
    ContainersModel *defaultServerContainersModel() const { return m_defaultServerContainersModel; }
    ServersModel *serversModel() const { return m_serversModel; }
    LanguageModel *languageModel() const { return m_languageModel; }
    ApiServicesModel *apiServicesModel() const { return m_apiServicesModel; }
    ApiCountryModel *apiCountryModel() const { return m_apiCountryModel; }
    ApiSubscriptionPlansModel *apiSubscriptionPlansModel() const { return m_apiSubscriptionPlansModel; }
    ApiBenefitsModel *apiBenefitsModel() const { return m_apiBenefitsModel; }
    ApiAccountInfoModel *apiAccountInfoModel() const { return m_apiAccountInfoModel; }
    ApiDevicesModel *apiDevicesModel() const { return m_apiDevicesModel; }
    NewsModel *newsModel() const { return m_newsModel; }

    IpSplitTunnelingModel *ipSplitTunnelingModel() const { return m_ipSplitTunnelingModel; }
    AllowedDnsModel *allowedDnsModel() const { return m_allowedDnsModel; }
    AppSplitTunnelingModel *appSplitTunnelingModel() const { return m_appSplitTunnelingModel; }

    ConnectionUiController *connectionUiController() const { return m_connectionUiController; }
    IpSplitTunnelingUiController *ipSplitTunnelingUiController() const { return m_ipSplitTunnelingUiController; }
    AllowedDnsUiController *allowedDnsUiController() const { return m_allowedDnsUiController; }
    AppSplitTunnelingUiController *appSplitTunnelingUiController() const { return m_appSplitTunnelingUiController; }
    FocusController *focusController() const { return m_focusController; }
    LanguageUiController *languageUiController() const { return m_languageUiController; }
    SettingsUiController *settingsUiController() const { return m_settingsUiController; }
    ServersUiController *serversUiController() const { return m_serversUiController; }
    InstallUiController *installUiController() const { return m_installUiController; }
    ProtocolsModel *protocolsModel() const { return m_protocolsModel; }
    ClientManagementModel *clientManagementModel() const { return m_clientManagementModel; }
    SystemController *systemController() const { return m_systemController; }
    NetworkReachabilityController *networkReachabilityController() const { return m_networkReachabilityController; }
    ImportUiController *importUiController() const { return m_importUiController; }
    ExportUiController *exportUiController() const { return m_exportUiController; }
    ServicesCatalogUiController *servicesCatalogUiController() const { return m_servicesCatalogUiController; }
    SubscriptionUiController *subscriptionUiController() const { return m_subscriptionUiController; }
    ApiNewsUiController *apiNewsUiController() const { return m_apiNewsUiController; }
    UpdateUiController *updateUiController() const { return m_updateUiController; }

    CoreSignalHandlers *signalHandlers() const { return m_signalHandlers; }
    // The tray; the window stays reachable when it reports no tray host.
    NotificationHandler *notificationHandler() const { return m_notificationHandler; }
    void setNotificationHandler(NotificationHandler *handler) { m_notificationHandler = handler; }

signals:
    void translationsUpdated();
    void websiteUrlChanged(const QString &newUrl);

private:
    void initCoreControllers();
    void initModels();
    void initControllers();
    void runFirstActions();
    void initLogging();
    // Publishes the object to QML under the name (nothing without an engine).
    void publish(const QString &name, QObject *object);
    // Leaves the plain controllers, the repositories and the settings store
    // to the end of the process (see the destructor).
    void keepForRunningWork();
    // Ends the server operations of the install, users and export
    // controllers within one bound; those whose operations still run are
    // then left to the end of the process, cut off from every receiver.
    // True when none runs any more.
    bool endServerOperations();

    QQmlApplicationEngine *m_engine;
    SecureQSettings *m_settings;
    std::shared_ptr<VpnConnection> m_vpnConnection;
    UiTranslator *m_translator = nullptr;

    SecureServersRepository *m_serversRepository = nullptr;
    SecureAppSettingsRepository *m_appSettingsRepository = nullptr;

    // The tray's notification handler (made by the signal wiring).
    NotificationHandler *m_notificationHandler = nullptr;

    // Core controllers. The ones that are no QObjects are owned here and go
    // after every QObject child (see the destructor).
    ServersController *m_serversController = nullptr;
    std::unique_ptr<AppSplitTunnelingController> m_appSplitTunnelingController;
    UsersController *m_usersController = nullptr;
    IpSplitTunnelingController *m_ipSplitTunnelingController = nullptr;
    std::unique_ptr<AllowedDnsController> m_allowedDnsController;
    std::unique_ptr<ServicesCatalogController> m_servicesCatalogController;
    std::unique_ptr<SubscriptionController> m_subscriptionController;
    std::unique_ptr<NewsController> m_newsController;
    UpdateController *m_updateController = nullptr;
    InstallController *m_installController = nullptr;
    ExportController *m_exportController = nullptr;
    ImportController *m_importController = nullptr;
    ConnectionController *m_connectionController = nullptr;
    SettingsController *m_settingsController = nullptr;

    // Models.
    ContainersModel *m_containersModel = nullptr;
    ProtocolsModel *m_protocolsModel = nullptr;
    OpenVpnConfigModel *m_openVpnConfigModel = nullptr;
    WireGuardConfigModel *m_wireGuardConfigModel = nullptr;
    TwgConfigModel *m_twgConfigModel = nullptr;
    XrayConfigModel *m_xrayConfigModel = nullptr;
    XrayConfigSnapshotsModel *m_xrayConfigSnapshotsModel = nullptr;
    TorConfigModel *m_torConfigModel = nullptr;
    Ikev2ConfigModel *m_ikev2ConfigModel = nullptr;
    SftpConfigModel *m_sftpConfigModel = nullptr;
    Socks5ProxyConfigModel *m_socks5ProxyConfigModel = nullptr;
    MtProxyConfigModel *m_mtProxyConfigModel = nullptr;
    TelemtConfigModel *m_telemtConfigModel = nullptr;
    ClientManagementModel *m_clientManagementModel = nullptr;
    InstallUiController *m_installUiController = nullptr;
    ContainersModel *m_defaultServerContainersModel = nullptr;
    ServersModel *m_serversModel = nullptr;
    LanguageModel *m_languageModel = nullptr;
    IpSplitTunnelingModel *m_ipSplitTunnelingModel = nullptr;
    AllowedDnsModel *m_allowedDnsModel = nullptr;
    AppSplitTunnelingModel *m_appSplitTunnelingModel = nullptr;
    // The protocol-settings and client-management models go here.
    ApiServicesModel *m_apiServicesModel = nullptr;
    ApiCountryModel *m_apiCountryModel = nullptr;
    ApiSubscriptionPlansModel *m_apiSubscriptionPlansModel = nullptr;
    ApiBenefitsModel *m_apiBenefitsModel = nullptr;
    ApiAccountInfoModel *m_apiAccountInfoModel = nullptr;
    ApiDevicesModel *m_apiDevicesModel = nullptr;
    NewsModel *m_newsModel = nullptr;

    // UI controllers. The connection, install and split-tunnelling UI
    // controllers go here.
    ConnectionUiController *m_connectionUiController = nullptr;
    IpSplitTunnelingUiController *m_ipSplitTunnelingUiController = nullptr;
    AllowedDnsUiController *m_allowedDnsUiController = nullptr;
    AppSplitTunnelingUiController *m_appSplitTunnelingUiController = nullptr;
    FocusController *m_focusController = nullptr;
    ImportUiController *m_importUiController = nullptr;
    ExportUiController *m_exportUiController = nullptr;
    LanguageUiController *m_languageUiController = nullptr;
    SettingsUiController *m_settingsUiController = nullptr;
    PageController *m_pageController = nullptr;
    ServersUiController *m_serversUiController = nullptr;
    SystemController *m_systemController = nullptr;
    NetworkReachabilityController *m_networkReachabilityController = nullptr;
    ServicesCatalogUiController *m_servicesCatalogUiController = nullptr;
    SubscriptionUiController *m_subscriptionUiController = nullptr;
    ApiNewsUiController *m_apiNewsUiController = nullptr;
    UpdateUiController *m_updateUiController = nullptr;

    CoreSignalHandlers *m_signalHandlers = nullptr;
    QStringList m_publishedNames;
};
