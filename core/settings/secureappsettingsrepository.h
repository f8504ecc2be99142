#pragma once

// Typed front of every application setting kept in the settings store: one
// getter and one setter per key with the key's default, change signals for
// the settings that other components follow, the site and application lists
// of split tunnelling, and start with the system. Setters return false when
// the store refused the value.

#include "core/settings/secureqsettings.h"
#include "core/settings/splittunnelingtypes.h"

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QLocale>
#include <QMap>
#include <QMutex>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariantMap>

#include <type_traits>

class SecureQSettings;

class SecureAppSettingsRepository : public QObject
{
    Q_OBJECT

public:
    using RouteMode = tessaro::route_mode_ns::RouteMode;
    using AppsRouteMode = tessaro::apps_route_mode_ns::AppsRouteMode;

    explicit SecureAppSettingsRepository(SecureQSettings *settings, QObject *parent = nullptr);

    // The gateway endpoint this build ships with.
    static QString builtInGatewayEndpoint();

    QString getGatewayEndpoint(bool isTestPurchase = false) const;
    bool setGatewayEndpoint(const QString &endpoint);
    bool resetGatewayEndpoint();
    bool clearGatewayEndpoint();
    bool isDevGatewayEnv(bool isTestPurchase = false) const;
    bool setDevGatewayEnv(bool enabled);

    // The installation id without braces; made and stored when create is set
    // and none exists.
    QString getInstallationUuid(bool create);

    QLocale getAppLanguage() const;
    bool setAppLanguage(const QLocale &locale);

    // The DNS servers this build ships with.
    static QString defaultPrimaryDns();
    static QString defaultSecondaryDns();
    QString getPrimaryDns() const;
    bool setPrimaryDns(const QString &dns);
    QString getSecondaryDns() const;
    bool setSecondaryDns(const QString &dns);
    bool useTessaroDns() const;
    bool setUseTessaroDns(bool enabled);

    bool isKillSwitchEnabled() const;
    bool setKillSwitchEnabled(bool enabled);
    bool isStrictKillSwitchEnabled() const;
    bool setStrictKillSwitchEnabled(bool enabled);

    bool isAutoConnect() const;
    bool setAutoConnect(bool enabled);
    bool isStartMinimized() const;
    bool setStartMinimized(bool enabled);
    bool isAutostartInitialized() const;
    bool setAutostartInitialized(bool initialized);

    bool isSaveLogs() const;
    bool setSaveLogs(bool enabled);
    QDateTime getLogEnableDate() const;
    bool setLogEnableDate(const QDateTime &date);

    bool isScreenshotsEnabled() const;
    bool setScreenshotsEnabled(bool enabled);
    bool isNewsNotificationsEnabled() const;
    bool setNewsNotificationsEnabled(bool enabled);
    bool isHomeAdLabelVisible() const;
    bool disableHomeAdLabel();

    RouteMode getRouteMode() const;
    bool setRouteMode(RouteMode mode);
    bool isSitesSplitTunnelingEnabled() const;
    bool setSitesSplitTunnelingEnabled(bool enabled);

    QVariantMap getVpnSites(RouteMode mode) const;
    bool setVpnSites(RouteMode mode, const QVariantMap &sites);
    // False, with nothing changed, when the host is listed and ip is empty.
    bool addVpnSite(RouteMode mode, const QString &host, const QString &ip);
    bool addVpnSites(RouteMode mode, const QMap<QString, QString> &sites);
    bool removeVpnSite(RouteMode mode, const QString &host);
    bool removeAllVpnSites(RouteMode mode);
    // Stores the map as the whole list in one step (readers on other threads
    // see the old list or the new one, never an empty one in between) and
    // emits sitesChanged(mode).
    bool replaceVpnSites(RouteMode mode, const QMap<QString, QString> &sites);

    AppsRouteMode getAppsRouteMode() const;
    bool setAppsRouteMode(AppsRouteMode mode);
    bool isAppsSplitTunnelingEnabled() const;
    bool setAppsSplitTunnelingEnabled(bool enabled);
    QList<tessaro::InstalledAppInfo> getVpnApps(AppsRouteMode mode) const;
    bool setVpnApps(AppsRouteMode mode, const QList<tessaro::InstalledAppInfo> &apps);

    QStringList getAllowedDnsServers() const;
    bool setAllowedDnsServers(const QStringList &servers);

    QByteArray getProxyUrls(const QString &name) const;
    bool setProxyUrls(const QString &name, const QByteArray &urls);

    QStringList getReadNewsIds() const;
    bool setReadNewsIds(const QStringList &ids);

    QByteArray getXraySavedConfigs() const;
    bool setXraySavedConfigs(const QByteArray &configs);

    // Start with the user's session (the platform layer keeps the entry).
    bool isAutoStart() const;
    bool setAutoStart(bool enabled);

    // The client configs this client issued itself on a server the user
    // administers, kept as digests of the container and its native config
    // text. Only such a config runs as the user's own (scripts and all);
    // what an imported key holds never counts. The list is bounded, never
    // backed up or restored from a file, and outlives clearing the settings.
    bool rememberIssuedConfig(const QString &container, const QString &nativeConfig);
    bool isIssuedConfig(const QString &container, const QString &nativeConfig) const;

    // The servers whose credentials the user typed in this client (by server
    // id): only configs issued on them are the user's own. A server that came
    // in a key, a file or a backup is never on the list: nothing from outside
    // writes it, a restored backup empties it, and it is never backed up. It
    // goes with cleared settings (their servers go too). Bounded like the
    // digests.
    bool rememberOwnServer(const QString &serverId);
    bool isOwnServer(const QString &serverId) const;

    QByteArray backupAppConfig() const;
    bool restoreAppConfig(const QByteArray &json);
    SecureQSettings::RestoreResult restoreAppConfigChecked(const QByteArray &json);
    // Clears every setting but the installation id.
    void clearSettings();

signals:
    void appLanguageChanged(QLocale locale);
    void allowedDnsServersChanged(QStringList servers);
    void sitesChanged(tessaro::route_mode_ns::RouteMode mode);
    void appsChanged(tessaro::apps_route_mode_ns::AppsRouteMode mode);
    void routeModeChanged(tessaro::route_mode_ns::RouteMode mode);
    void appsRouteModeChanged(tessaro::apps_route_mode_ns::AppsRouteMode mode);
    void sitesSplitTunnelingEnabledChanged(bool enabled);
    void appsSplitTunnelingEnabledChanged(bool enabled);
    void useTessaroDnsChanged(bool enabled);
    void saveLogsChanged(bool enabled);
    void screenshotsEnabledChanged(bool enabled);
    void settingsCleared();

private:
    QVariant value(const QString &key, const QVariant &defaultValue = QVariant()) const;
    bool store(const QString &key, const QVariant &value);
    template <typename... Args>
    bool storeAndEmit(const QString &key, const QVariant &value, void (SecureAppSettingsRepository::*signal)(Args...),
                      std::type_identity_t<Args>... args)
    {
        if (!store(key, value)) {
            return false;
        }
        emit(this->*signal)(args...);
        return true;
    }
    bool storeSites(RouteMode mode, const QVariantMap &sites);

    SecureQSettings *m_settings;
    QString m_gatewayEndpoint;
    // Makes the read-change-write of a site list one step: the VPN thread
    // records resolved addresses while the user edits the lists.
    QMutex m_sitesMutex;
    // Makes the read-change-write of the issued list one step: configs are
    // issued on the worker threads of several servers at once.
    mutable QMutex m_issuedMutex;
};
