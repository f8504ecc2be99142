#pragma once

// The application's signal wiring: every connection between controllers,
// models, UI controllers and repositories is made here, once, at start-up,
// on the GUI thread. So far it wires the settings controller to the
// split-tunnelling controllers: restore and clear of the settings reach the
// site and application lists only through these connections.

#include <QObject>

class AppSplitTunnelingController;
class IpSplitTunnelingController;
class SettingsController;

class CoreSignalHandlers : public QObject
{
    Q_OBJECT

public:
    // The objects are not owned and must outlive this one.
    CoreSignalHandlers(SettingsController *settingsController, IpSplitTunnelingController *ipSplitTunnelingController,
                       AppSplitTunnelingController *appSplitTunnelingController, QObject *parent = nullptr);

    // Makes every connection; called once.
    void initAllHandlers();
    // Settings restore and clear to the site and application lists.
    void initSplitTunnelingHandler();

private:
    SettingsController *m_settingsController;
    IpSplitTunnelingController *m_ipSplitTunnelingController;
    AppSplitTunnelingController *m_appSplitTunnelingController;
};
