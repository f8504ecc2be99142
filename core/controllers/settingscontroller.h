#pragma once

// Application-level settings logic above the two repositories: the version
// text, the settings backup and its restore, start with the system on the
// first run, the logging switch and its expiry 14 days after it was switched
// on, the development switches of the gateway, clearing every setting, and
// the getters and setters of the settings pages.
//
// The split-tunnelling state is not changed here directly: restore and clear
// emit signals that the application's signal wiring hands to the site and
// application split-tunnelling controllers. GUI thread only.

#include "core/errorcodes.h"
#include "core/settings/splittunnelingtypes.h"

#include <QByteArray>
#include <QDateTime>
#include <QLocale>
#include <QObject>
#include <QString>

class SecureAppSettingsRepository;
class SecureServersRepository;

class SettingsController : public QObject
{
    Q_OBJECT

public:
    SettingsController(SecureServersRepository *serversRepository, SecureAppSettingsRepository *appSettingsRepository,
                       QObject *parent = nullptr);

    // On the very first run: start with the system, start minimised and
    // connect automatically. Later runs keep what the user chose.
    void setupAutoStartOnFirstRun();

    // The backup file: the stored settings and servers (servers in clear
    // text) as indented JSON, with the platform, start with the system and
    // the kill-switch and DNS switches always present as JSON booleans.
    QByteArray backupAppConfig() const;
    // RestoreBackupInvalidError, with nothing changed, when data holds no
    // non-empty JSON object.
    tessaro::ErrorCode restoreAppConfigFromData(const QByteArray &data);
    // Empties settings (but the installation id) and servers; the split-
    // tunnelling modes go back to "only listed sites" and "all but the
    // listed applications", start with the system is switched off.
    void clearSettings();

    // Switches logging off and empties both logs once 14 days have passed
    // since it was switched on; nothing while logging is off.
    void disableLoggingIfExpired();
    void toggleLogging(bool enabled);
    bool isLoggingEnabled() const;
    void clearLogs();

    // "<version> (<build date>, <commit>)".
    QString getAppVersion() const { return m_appVersion; }

    QString getGatewayEndpoint() const;
    bool setGatewayEndpoint(const QString &endpoint);
    bool resetGatewayEndpoint();
    bool isDevGatewayEnv() const;
    void toggleDevGatewayEnv(bool enabled);
    // In memory only: the development switches stay visible for this run.
    void enableDevMode() { m_isDevModeEnabled = true; }
    bool isDevModeEnabled() const { return m_isDevModeEnabled; }

    void toggleAutoStart(bool enabled);
    bool isAutoStartEnabled() const;
    bool toggleStartMinimized(bool enabled);
    // Only while start with the system is on.
    bool isStartMinimizedEnabled() const;
    bool isAutoConnectEnabled() const;
    bool toggleAutoConnect(bool enabled);

    QString getInstallationUuid(bool create);

    QLocale getAppLanguage() const;
    bool setAppLanguage(const QLocale &locale);

    QString getPrimaryDns() const;
    bool setPrimaryDns(const QString &dns);
    QString getSecondaryDns() const;
    bool setSecondaryDns(const QString &dns);
    bool isTessaroDnsEnabled() const;
    bool toggleTessaroDns(bool enabled);

    bool isKillSwitchEnabled() const;
    bool toggleKillSwitch(bool enabled);
    bool isStrictKillSwitchEnabled() const;
    bool toggleStrictKillSwitch(bool enabled);

    bool isNewsNotificationsEnabled() const;
    bool toggleNewsNotificationsEnabled(bool enabled);
    bool isScreenshotsEnabled() const;
    bool toggleScreenshotsEnabled(bool enabled);
    bool isHomeAdLabelVisible() const;
    bool disableHomeAdLabel();

signals:
    void siteSplitTunnelingRouteModeChanged(tessaro::route_mode_ns::RouteMode mode);
    void siteSplitTunnelingToggled(bool enabled);
    void appSplitTunnelingRouteModeChanged(tessaro::apps_route_mode_ns::AppsRouteMode mode);
    void appSplitTunnelingToggled(bool enabled);
    void appSplitTunnelingClearAppsList();

private:
    SecureServersRepository *m_serversRepository;
    SecureAppSettingsRepository *m_appSettingsRepository;
    QString m_appVersion;
    QDateTime m_loggingDisableDate;
    bool m_isDevModeEnabled = false;
};
