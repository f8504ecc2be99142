#pragma once

// The QML front of the application settings (published as
// "SettingsController"): forwards every read and write to the settings
// controller and emits the change signals the pages bind to, saves backups
// and log files through the system controller's file writes, and restores
// backups. GUI thread only.

#include "core/errorcodes.h"

#include <QByteArray>
#include <QObject>
#include <QString>

class ServersController;
class SettingsController;

class SettingsUiController : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString primaryDns READ getPrimaryDns WRITE setPrimaryDns NOTIFY primaryDnsChanged)
    Q_PROPERTY(QString secondaryDns READ getSecondaryDns WRITE setSecondaryDns NOTIFY secondaryDnsChanged)
    Q_PROPERTY(bool isLoggingEnabled READ isLoggingEnabled WRITE toggleLogging NOTIFY loggingStateChanged)
    Q_PROPERTY(bool isNotificationPermissionGranted READ isNotificationPermissionGranted NOTIFY
                   onNotificationStateChanged)
    Q_PROPERTY(bool isKillSwitchEnabled READ isKillSwitchEnabled WRITE toggleKillSwitch NOTIFY killSwitchEnabledChanged)
    Q_PROPERTY(bool strictKillSwitchEnabled READ isStrictKillSwitchEnabled WRITE toggleStrictKillSwitch NOTIFY
                   strictKillSwitchEnabledChanged)
    Q_PROPERTY(bool isDevModeEnabled READ isDevModeEnabled NOTIFY devModeEnabled)
    Q_PROPERTY(QString gatewayEndpoint READ getGatewayEndpoint WRITE setGatewayEndpoint NOTIFY gatewayEndpointChanged)
    Q_PROPERTY(bool isDevGatewayEnv READ isDevGatewayEnv WRITE toggleDevGatewayEnv NOTIFY devGatewayEnvChanged)
    Q_PROPERTY(bool isHomeAdLabelVisible READ isHomeAdLabelVisible NOTIFY isHomeAdLabelVisibleChanged)
    Q_PROPERTY(bool autoStartEnabled READ isAutoStartEnabled NOTIFY autoStartChanged)
    Q_PROPERTY(bool startMinimized READ isStartMinimizedEnabled NOTIFY startMinimizedChanged)
    Q_PROPERTY(bool tessaroDnsEnabled READ isTessaroDnsEnabled NOTIFY tessaroDnsToggled)
    Q_PROPERTY(bool autoConnectEnabled READ isAutoConnectEnabled NOTIFY autoConnectChanged)
    Q_PROPERTY(bool newsNotificationsEnabled READ isNewsNotificationsEnabled NOTIFY newsNotificationsEnabledChanged)
    Q_PROPERTY(bool screenshotsEnabled READ isScreenshotsEnabled NOTIFY screenshotsEnabledChanged)
    // Whether this system has a folder where the service writes its log: the
    // button that opens it is offered only then.
    Q_PROPERTY(bool hasServiceLogsFolder READ hasServiceLogsFolder CONSTANT)

public:
    // Ends logging that has run out and keeps the development switches
    // visible when the development gateway is in use. Neither controller is
    // owned; both must outlive this one.
    SettingsUiController(SettingsController *settingsController, ServersController *serversController,
                         QObject *parent = nullptr);

public slots:
    bool isTessaroDnsEnabled() const;
    QString getPrimaryDns() const;
    QString getSecondaryDns() const;
    bool isLoggingEnabled() const;
    QString getAppVersion() const;
    // The version as the window shows it inside a translated sentence: its
    // Latin text isolated left to right and kept on one line, so that a
    // right-to-left sentence keeps its brackets and parts in order.
    QString getAppVersionText() const;
    bool isAutoConnectEnabled() const;
    bool isAutoStartEnabled() const;
    bool isStartMinimizedEnabled() const;
    bool isNewsNotificationsEnabled() const;
    bool isScreenshotsEnabled() const;
    bool hasServiceLogsFolder() const;
    bool isKillSwitchEnabled() const;
    bool isStrictKillSwitchEnabled() const;
    QString getInstallationUuid();
    bool isDevModeEnabled() const;
    QString getGatewayEndpoint() const;
    bool isDevGatewayEnv() const;
    bool isHomeAdLabelVisible() const;
    bool isCameraPresent() const;
    bool isOnTv() const;
    bool isNotificationPermissionGranted() const;
    void requestNotificationPermission();

    void toggleTessaroDns(bool enable);
    void setPrimaryDns(const QString &dns);
    void setSecondaryDns(const QString &dns);
    // Stores the DNS servers this build ships with as primary and secondary.
    void restoreDefaultDns();
    // Why the text cannot be stored as a DNS server (an IPv4 address), or an
    // empty text when it can. Only the primary server is required.
    QString dnsAddressError(const QString &text, bool isPrimary) const;
    void toggleLogging(bool enable);
    void toggleAutoConnect(bool enable);
    void toggleAutoStart(bool enable);
    void toggleStartMinimized(bool enable);
    void toggleNewsNotificationsEnabled(bool enable);
    void toggleScreenshotsEnabled(bool enable);
    void toggleKillSwitch(bool enable);
    void toggleStrictKillSwitch(bool enable);
    void enableDevMode();
    void setGatewayEndpoint(const QString &endpoint);
    void resetGatewayEndpoint();
    void toggleDevGatewayEnv(bool enabled);
    void disableHomeAdLabel();
    void clearSettings();

    void openLogsFolder();
    // Does nothing where there is no service log folder.
    void openServiceLogsFolder();
    // Whether the log has anything to export; when it has not, the window
    // is told so (changeSettingsFinished).
    bool checkLogsToExport(bool isServiceLog);
    // Saves the log into the file (the file saving says how it went); a log
    // with nothing in it is not saved: the window is told so instead.
    bool exportLogsFile(const QString &fileName);
    bool exportServiceLogsFile(const QString &fileName);
    void clearLogs();

    bool backupAppConfig(const QString &fileName);
    // Reads the backup on a worker thread (a regular file of a bounded size
    // only); the outcome comes later as restoreBackupFinished and the other
    // change signals, or errorOccurred.
    void restoreAppConfig(const QString &fileName);
    void restoreAppConfigFromData(const QByteArray &data);

signals:
    void primaryDnsChanged();
    void secondaryDnsChanged();
    void loggingStateChanged();
    void killSwitchEnabledChanged();
    void strictKillSwitchEnabledChanged(bool enabled);
    void restoreBackupFinished();
    void changeSettingsFinished(const QString &finishedMessage);
    void errorOccurred(tessaro::ErrorCode errorCode);
    void saveFile(const QString &fileName, const QString &data);
    void importBackupFromOutside(const QString &filePath);
    void tessaroDnsToggled(bool enable);
    void loggingDisableByWatcher();
    void appLanguageChanged();
    void resetLanguageToSystem();
    void onNotificationStateChanged();
    void devModeEnabled();
    void gatewayEndpointChanged(const QString &endpoint);
    void devGatewayEnvChanged(bool enabled);
    void activityPaused();
    void activityResumed();
    void isHomeAdLabelVisibleChanged(bool visible);
    void autoStartChanged();
    void startMinimizedChanged();
    void autoConnectChanged();
    void newsNotificationsEnabledChanged();
    void screenshotsEnabledChanged();

private:
    // Every switch read again, after the settings were replaced as a whole.
    void emitSwitchesChanged();

    SettingsController *m_settingsController;
    [[maybe_unused]] ServersController *m_serversController;
};
