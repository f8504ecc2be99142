#pragma once

// The application's signal wiring: every connection between controllers, UI
// controllers, models, repositories and the page controller is made here,
// once, right after the core controller has built them and before the first
// page exists, on the GUI thread. Controllers never call UI controllers:
// where a reaction needs more than a slot, a small handler here does it. The
// handlers reach every object through the core controller when they run.

#include <QObject>

class AppSplitTunnelingController;
class CoreController;
class IpSplitTunnelingController;
class SettingsController;

class CoreSignalHandlers : public QObject
{
    Q_OBJECT

public:
    // The core controller is not owned and must outlive this object (it is
    // its parent).
    explicit CoreSignalHandlers(CoreController *coreController, QObject *parent = nullptr);

    // Makes every connection; called once.
    void initAllHandlers();

    // Settings restore and clear to the site and application lists.
    void initSplitTunnelingHandler();
    // The connections of that group between the given objects, with the
    // context object given (for the settings tests, which build no core
    // controller).
    static void connectSplitTunneling(SettingsController *settings, IpSplitTunnelingController *sites,
                                      AppSplitTunnelingController *apps, QObject *context);
    // The export controller's client-table requests to the users controller.
    void initExportControllerHandler();
    // Changes of the stored servers to the servers list (and the news).
    void initServersRepositoryHandler();
    // The tray and its notifications.
    void initNotificationHandler();

private:
    void initErrorHandlers();
    void initInstallHandlers();
    // The install controller's requests to register and revoke the
    // administrator's own clients on the server.
    void initClientRegistrationHandlers();
    void initImportHandler();
    void initLanguageHandlers();
    void initAutoConnect();
    void initClientManagementHandlers();
    void initConnectRoad();

    // The selection of a freshly imported server (default and processed).
    void selectImportedServer();
    // The country list of the processed gateway server.
    void refreshApiCountryModel();
    // The connect road: the default server's config is checked by the
    // gateway's or the server's side before the connection opens.
    void prepareConnection();
    // The answer of a config validation on the connect road.
    void onConfigValidated(bool isValid);
    // A found update as the "update" news, with the changelog drawer.
    void announceUpdate();

    CoreController *m_coreController;
};
