/*
 * Gives the application's settings typed getters and setters over one SecureQSettings, with a key
 * and a default for each value. The gateway endpoint is also held in a member, which is what
 * readers get; most other reads go to the store each time. Site lists are edited as read, change,
 * write under m_sitesMutex, and the lists of issued configs and own servers under m_issuedMutex.
 * Site signals go out after the mutex is released, so a slot may call back into this class.
 * Autostart is the exception: it is asked of and set in the platform.
 */
#include "core/settings/secureappsettingsrepository.h"

#include "core/settings/secureqsettings.h"
#include "platform/autostart.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QJsonArray>
#include <QJsonObject>
#include <QMutexLocker>
#include <QUuid>

namespace {

// These strings are the names under which values lie in users' stores. Changing one makes the
// stored value unreachable, and the getter then falls back to its default.
const QString kGatewayEndpoint = QStringLiteral("Conf/gatewayEndpoint");
const QString kDevGatewayEnv = QStringLiteral("Conf/devGatewayEnv");
const QString kInstallationUuid = QStringLiteral("Conf/installationUuid");
const QString kAppLanguage = QStringLiteral("Conf/appLanguage");
const QString kPrimaryDns = QStringLiteral("Conf/primaryDns");
const QString kSecondaryDns = QStringLiteral("Conf/secondaryDns");
const QString kUseTessaroDns = QStringLiteral("Conf/useTessaroDns");
const QString kKillSwitchEnabled = QStringLiteral("Conf/killSwitchEnabled");
const QString kStrictKillSwitchEnabled = QStringLiteral("Conf/strictKillSwitchEnabled");
const QString kAutoConnect = QStringLiteral("Conf/autoConnect");
const QString kStartMinimized = QStringLiteral("Conf/startMinimized");
const QString kAutostartInitialized = QStringLiteral("Conf/autostartInitialized");
const QString kSaveLogs = QStringLiteral("Conf/saveLogs");
const QString kLogEnableDate = QStringLiteral("Conf/logEnableDate");
const QString kScreenshotsEnabled = QStringLiteral("Conf/screenshotsEnabled");
const QString kNewsNotifications = QStringLiteral("Conf/newsNotifications");
const QString kHomeAdLabelVisible = QStringLiteral("Conf/homeAdLabelVisible");
const QString kRouteMode = QStringLiteral("Conf/routeMode");
const QString kSitesSplitTunnelingEnabled = QStringLiteral("Conf/sitesSplitTunnelingEnabled");
const QString kAppsRouteMode = QStringLiteral("Conf/appsRouteMode");
const QString kAppsSplitTunnelingEnabled = QStringLiteral("Conf/appsSplitTunnelingEnabled");
const QString kAllowedDnsServers = QStringLiteral("Conf/allowedDnsServers");
// Completed by a name: for "home" the key is "Conf/proxyUrls/home".
const QString kProxyUrlsPrefix = QStringLiteral("Conf/proxyUrls/");
const QString kReadNewsIds = QStringLiteral("News/readIds");
const QString kXraySavedConfigs = QStringLiteral("Xray/savedConfigs");
// Outside the backed-up groups: a settings file never brings it in.
const QString kIssuedConfigs = QStringLiteral("Issued/configDigests");
const QString kOwnServers = QStringLiteral("Issued/ownServerIds");
// Enough for every container of many servers, reissued many times.
constexpr qsizetype kMaxIssuedConfigs = 1024;

// Field names inside the stored app lists; setVpnApps writes them and getVpnApps reads them, so
// both sides must keep using the same ones.
const QString kAppName = QStringLiteral("appName");
const QString kPackageName = QStringLiteral("packageName");
const QString kAppPath = QStringLiteral("appPath");

// Empty for a mode that has no list.
QString sitesKey(tessaro::route_mode_ns::RouteMode mode)
{
    using namespace tessaro::route_mode_ns;
    switch (mode) {
    case VpnAllSites:
        return QStringLiteral("Conf/AllSites");
    case VpnOnlyForwardSites:
        return QStringLiteral("Conf/ForwardSites");
    case VpnAllExceptSites:
        return QStringLiteral("Conf/ExceptSites");
    }
    // Reached when a stored number was cast to a mode without a case above. Callers take the empty
    // key as "no list": reads give an empty map and writes return false.
    return {};
}

// The counterpart of sitesKey for app lists, with the same empty key for a mode that has no list.
QString appsKey(tessaro::apps_route_mode_ns::AppsRouteMode mode)
{
    using namespace tessaro::apps_route_mode_ns;
    switch (mode) {
    case VpnAllApps:
        return QStringLiteral("Conf/AllApps");
    case VpnOnlyForwardApps:
        return QStringLiteral("Conf/ForwardApps");
    case VpnAllExceptApps:
        return QStringLiteral("Conf/ExceptApps");
    }
    return {};
}

} // namespace

SecureAppSettingsRepository::SecureAppSettingsRepository(SecureQSettings *settings, QObject *parent)
    : QObject(parent), m_settings(settings)
{
    m_gatewayEndpoint = value(kGatewayEndpoint, builtInGatewayEndpoint()).toString();
    // An empty endpoint can be in the store, since clearGatewayEndpoint writes one. It is replaced
    // here, so a cleared endpoint lasts only until the next repository is built.
    if (m_gatewayEndpoint.isEmpty())
        m_gatewayEndpoint = builtInGatewayEndpoint();
}

QString SecureAppSettingsRepository::builtInGatewayEndpoint()
{
    // The macro must expand to a string literal, as QStringLiteral builds the string at compile
    // time.
    return QStringLiteral(TESSARO_GATEWAY_ENDPOINT);
}

QVariant SecureAppSettingsRepository::value(const QString &key, const QVariant &defaultValue) const
{
    return m_settings->value(key, defaultValue);
}

bool SecureAppSettingsRepository::store(const QString &key, const QVariant &value)
{
    return m_settings->setValue(key, value);
}

QString SecureAppSettingsRepository::getGatewayEndpoint(bool isTestPurchase) const
{
    // A test purchase gets an empty endpoint whatever is configured, and isDevGatewayEnv answers
    // true for it. The two methods have to agree on this flag.
    return isTestPurchase ? QString() : m_gatewayEndpoint;
}

bool SecureAppSettingsRepository::setGatewayEndpoint(const QString &endpoint)
{
    // The member changes first, so the new endpoint is in force for this run even when the store
    // reports a failure; the return value speaks only of the write.
    m_gatewayEndpoint = endpoint;
    return store(kGatewayEndpoint, endpoint);
}

bool SecureAppSettingsRepository::resetGatewayEndpoint()
{
    return setGatewayEndpoint(builtInGatewayEndpoint());
}

bool SecureAppSettingsRepository::clearGatewayEndpoint()
{
    return setGatewayEndpoint(QString());
}

bool SecureAppSettingsRepository::isDevGatewayEnv(bool isTestPurchase) const
{
    return isTestPurchase || value(kDevGatewayEnv, false).toBool();
}

bool SecureAppSettingsRepository::setDevGatewayEnv(bool enabled)
{
    return store(kDevGatewayEnv, enabled);
}

// With create false a missing id comes back empty and none is made. Even then the call may write,
// because an id in braces is stored again without them.
QString SecureAppSettingsRepository::getInstallationUuid(bool create)
{
    const QString id = value(kInstallationUuid, QString()).toString();
    if (create && id.isEmpty()) {
        const QString made = QUuid::createUuid().toString(QUuid::WithoutBraces);
        store(kInstallationUuid, made);
        return made;
    }
    if (id.contains(QLatin1Char('{')) && id.contains(QLatin1Char('}'))) {
        // Earlier versions stored the id in braces.
        const QString bare = id.mid(1, id.size() - 2);
        // The first and last characters are cut off: "{ab-cd}" has 7 characters, mid(1, 5) leaves
        // "ab-cd". The bare form is stored, so the next call returns it directly.
        store(kInstallationUuid, bare);
        return bare;
    }
    return id;
}

QLocale SecureAppSettingsRepository::getAppLanguage() const
{
    // The language is kept as a locale name such as "de_DE". Until one is stored, the system's
    // locale name is used, so the result follows the system.
    return QLocale(value(kAppLanguage, QLocale::system().name()).toString());
}

bool SecureAppSettingsRepository::setAppLanguage(const QLocale &locale)
{
    // The value is handed over twice: first in the form that is stored, then as the signal's
    // argument. Here these differ, a name and a QLocale; for the plain switches they are the same.
    return storeAndEmit(kAppLanguage, locale.name(), &SecureAppSettingsRepository::appLanguageChanged, locale);
}

QString SecureAppSettingsRepository::defaultPrimaryDns()
{
    return QStringLiteral("1.1.1.1");
}

QString SecureAppSettingsRepository::defaultSecondaryDns()
{
    return QStringLiteral("1.0.0.1");
}

QString SecureAppSettingsRepository::getPrimaryDns() const
{
    return value(kPrimaryDns, defaultPrimaryDns()).toString();
}

bool SecureAppSettingsRepository::setPrimaryDns(const QString &dns)
{
    return store(kPrimaryDns, dns);
}

QString SecureAppSettingsRepository::getSecondaryDns() const
{
    return value(kSecondaryDns, defaultSecondaryDns()).toString();
}

bool SecureAppSettingsRepository::setSecondaryDns(const QString &dns)
{
    return store(kSecondaryDns, dns);
}

bool SecureAppSettingsRepository::useTessaroDns() const
{
    // The default counts for every installation that has not stored this setting, so changing it
    // changes behaviour for existing users too. The same holds for the other switches below.
    return value(kUseTessaroDns, true).toBool();
}

bool SecureAppSettingsRepository::setUseTessaroDns(bool enabled)
{
    return storeAndEmit(kUseTessaroDns, enabled, &SecureAppSettingsRepository::useTessaroDnsChanged, enabled);
}

bool SecureAppSettingsRepository::isKillSwitchEnabled() const
{
    return value(kKillSwitchEnabled, true).toBool();
}

bool SecureAppSettingsRepository::setKillSwitchEnabled(bool enabled)
{
    return store(kKillSwitchEnabled, enabled);
}

bool SecureAppSettingsRepository::isStrictKillSwitchEnabled() const
{
    return value(kStrictKillSwitchEnabled, false).toBool();
}

bool SecureAppSettingsRepository::setStrictKillSwitchEnabled(bool enabled)
{
    return store(kStrictKillSwitchEnabled, enabled);
}

bool SecureAppSettingsRepository::isAutoConnect() const
{
    return value(kAutoConnect, true).toBool();
}

bool SecureAppSettingsRepository::setAutoConnect(bool enabled)
{
    return store(kAutoConnect, enabled);
}

bool SecureAppSettingsRepository::isStartMinimized() const
{
    return value(kStartMinimized, false).toBool();
}

bool SecureAppSettingsRepository::setStartMinimized(bool enabled)
{
    return store(kStartMinimized, enabled);
}

// Tells only whether the flag was stored; whether autostart is really on is answered by
// isAutoStart, which asks the platform.
bool SecureAppSettingsRepository::isAutostartInitialized() const
{
    return value(kAutostartInitialized, false).toBool();
}

bool SecureAppSettingsRepository::setAutostartInitialized(bool initialized)
{
    return store(kAutostartInitialized, initialized);
}

bool SecureAppSettingsRepository::isSaveLogs() const
{
    return value(kSaveLogs, false).toBool();
}

bool SecureAppSettingsRepository::setSaveLogs(bool enabled)
{
    return storeAndEmit(kSaveLogs, enabled, &SecureAppSettingsRepository::saveLogsChanged, enabled);
}

QDateTime SecureAppSettingsRepository::getLogEnableDate() const
{
    // An invalid QDateTime means that no date has been stored, so callers need to check isValid()
    // before computing with it.
    return value(kLogEnableDate, QDateTime()).toDateTime();
}

bool SecureAppSettingsRepository::setLogEnableDate(const QDateTime &date)
{
    return store(kLogEnableDate, date);
}

bool SecureAppSettingsRepository::isScreenshotsEnabled() const
{
    return value(kScreenshotsEnabled, true).toBool();
}

bool SecureAppSettingsRepository::setScreenshotsEnabled(bool enabled)
{
    return storeAndEmit(kScreenshotsEnabled, enabled, &SecureAppSettingsRepository::screenshotsEnabledChanged, enabled);
}

bool SecureAppSettingsRepository::isNewsNotificationsEnabled() const
{
    return value(kNewsNotifications, true).toBool();
}

bool SecureAppSettingsRepository::setNewsNotificationsEnabled(bool enabled)
{
    return store(kNewsNotifications, enabled);
}

bool SecureAppSettingsRepository::isHomeAdLabelVisible() const
{
    return value(kHomeAdLabelVisible, true).toBool();
}

// Works one way: no setter in this class stores true for this key again.
bool SecureAppSettingsRepository::disableHomeAdLabel()
{
    return store(kHomeAdLabelVisible, false);
}

SecureAppSettingsRepository::RouteMode SecureAppSettingsRepository::getRouteMode() const
{
    // The mode is stored as its integer value. Renumbering the enum would give stored settings
    // another meaning, and a number without a case in sitesKey leads to an empty site list.
    return static_cast<RouteMode>(value(kRouteMode, 0).toInt());
}

bool SecureAppSettingsRepository::setRouteMode(RouteMode mode)
{
    return storeAndEmit(kRouteMode, static_cast<int>(mode), &SecureAppSettingsRepository::routeModeChanged, mode);
}

bool SecureAppSettingsRepository::isSitesSplitTunnelingEnabled() const
{
    return value(kSitesSplitTunnelingEnabled, false).toBool();
}

bool SecureAppSettingsRepository::setSitesSplitTunnelingEnabled(bool enabled)
{
    return storeAndEmit(kSitesSplitTunnelingEnabled, enabled,
                        &SecureAppSettingsRepository::sitesSplitTunnelingEnabledChanged, enabled);
}

// Takes no lock, because the editing methods below call it while they hold m_sitesMutex; locking a
// plain QMutex again here would deadlock.
QVariantMap SecureAppSettingsRepository::getVpnSites(RouteMode mode) const
{
    const QString key = sitesKey(mode);
    return key.isEmpty() ? QVariantMap() : value(key).toMap();
}

// Callers hold m_sitesMutex, so that nobody else writes between their read and this store. Returns
// false for a mode without a list as well as for a failed write.
bool SecureAppSettingsRepository::storeSites(RouteMode mode, const QVariantMap &sites)
{
    const QString key = sitesKey(mode);
    return !key.isEmpty() && store(key, sites);
}

// Replaces the whole list but, unlike replaceVpnSites, emits no sitesChanged; a caller that needs
// views to follow has to see to that itself.
bool SecureAppSettingsRepository::setVpnSites(RouteMode mode, const QVariantMap &sites)
{
    QMutexLocker locker(&m_sitesMutex);
    return storeSites(mode, sites);
}

bool SecureAppSettingsRepository::addVpnSite(RouteMode mode, const QString &host, const QString &ip)
{
    {
        QMutexLocker locker(&m_sitesMutex);
        QVariantMap sites = getVpnSites(mode);
        if (sites.contains(host) && ip.isEmpty())
            return false;
        sites.insert(host, ip);
        if (!storeSites(mode, sites))
            return false;
    }
    // Emitted outside the block, after the locker has released the mutex. A directly connected
    // slot that adds or removes a site would otherwise wait for a lock its own thread holds.
    emit sitesChanged(mode);
    return true;
}

// Merges a batch with one write and one signal, where repeated addVpnSite calls would cost one of
// each per site. The signal goes out even if the batch changed nothing.
bool SecureAppSettingsRepository::addVpnSites(RouteMode mode, const QMap<QString, QString> &newSites)
{
    {
        QMutexLocker locker(&m_sitesMutex);
        QVariantMap sites = getVpnSites(mode);
        for (auto it = newSites.constBegin(); it != newSites.constEnd(); ++it) {
            // For an unknown host value() gives an invalid QVariant, which differs even from an
            // empty string, so a host without an address is still added. Unlike in addVpnSite, an
            // empty address here replaces a stored one.
            if (sites.value(it.key()) != QVariant(it.value()))
                sites.insert(it.key(), it.value());
        }
        if (!storeSites(mode, sites))
            return false;
    }
    emit sitesChanged(mode);
    return true;
}

bool SecureAppSettingsRepository::removeVpnSite(RouteMode mode, const QString &host)
{
    {
        QMutexLocker locker(&m_sitesMutex);
        QVariantMap sites = getVpnSites(mode);
        // An unknown host ends the call with false, with no write and no signal.
        if (!sites.contains(host))
            return false;
        sites.remove(host);
        if (!storeSites(mode, sites))
            return false;
    }
    emit sitesChanged(mode);
    return true;
}

bool SecureAppSettingsRepository::replaceVpnSites(RouteMode mode, const QMap<QString, QString> &newSites)
{
    QVariantMap sites;
    // The new map is built before locking, as it does not depend on the stored list; hosts missing
    // from newSites are dropped.
    for (auto it = newSites.constBegin(); it != newSites.constEnd(); ++it)
        sites.insert(it.key(), it.value());
    {
        QMutexLocker locker(&m_sitesMutex);
        if (!storeSites(mode, sites))
            return false;
    }
    emit sitesChanged(mode);
    return true;
}

bool SecureAppSettingsRepository::removeAllVpnSites(RouteMode mode)
{
    {
        QMutexLocker locker(&m_sitesMutex);
        // The key stays and holds an empty map.
        if (!storeSites(mode, QVariantMap()))
            return false;
    }
    emit sitesChanged(mode);
    return true;
}

SecureAppSettingsRepository::AppsRouteMode SecureAppSettingsRepository::getAppsRouteMode() const
{
    return static_cast<AppsRouteMode>(value(kAppsRouteMode, 0).toInt());
}

bool SecureAppSettingsRepository::setAppsRouteMode(AppsRouteMode mode)
{
    return storeAndEmit(kAppsRouteMode, static_cast<int>(mode), &SecureAppSettingsRepository::appsRouteModeChanged,
                        mode);
}

bool SecureAppSettingsRepository::isAppsSplitTunnelingEnabled() const
{
    return value(kAppsSplitTunnelingEnabled, false).toBool();
}

bool SecureAppSettingsRepository::setAppsSplitTunnelingEnabled(bool enabled)
{
    return storeAndEmit(kAppsSplitTunnelingEnabled, enabled,
                        &SecureAppSettingsRepository::appsSplitTunnelingEnabledChanged, enabled);
}

QList<tessaro::InstalledAppInfo> SecureAppSettingsRepository::getVpnApps(AppsRouteMode mode) const
{
    const QString key = appsKey(mode);
    // Leaves early for a mode without a list, so the store is never asked for an empty key.
    if (key.isEmpty())
        return {};

    // Stored as a JSON array; a restored backup brings it back as a list.
    const QVariant stored = value(key);
    const QJsonArray array =
        stored.typeId() == QMetaType::QJsonArray ? stored.toJsonArray() : QJsonArray::fromVariantList(stored.toList());
    QList<tessaro::InstalledAppInfo> apps;
    apps.reserve(array.size());
    for (const QJsonValue &element : array) {
        // An element that is not an object turns into an empty one and yields an entry with three
        // empty strings, so the result has as many entries as the array.
        const QJsonObject app = element.toObject();
        apps.append(
            {app.value(kAppName).toString(), app.value(kPackageName).toString(), app.value(kAppPath).toString()});
    }
    return apps;
}

bool SecureAppSettingsRepository::setVpnApps(AppsRouteMode mode, const QList<tessaro::InstalledAppInfo> &apps)
{
    const QString key = appsKey(mode);
    if (key.isEmpty())
        return false;

    QJsonArray array;
    for (const tessaro::InstalledAppInfo &app : apps)
        array.append(QJsonObject{{kAppName, app.appName}, {kPackageName, app.packageName}, {kAppPath, app.appPath}});
    // The signal carries only the mode, as sitesChanged does; receivers fetch the list with
    // getVpnApps.
    return storeAndEmit(key, array, &SecureAppSettingsRepository::appsChanged, mode);
}

QStringList SecureAppSettingsRepository::getAllowedDnsServers() const
{
    return value(kAllowedDnsServers).toStringList();
}

bool SecureAppSettingsRepository::setAllowedDnsServers(const QStringList &servers)
{
    return storeAndEmit(kAllowedDnsServers, servers, &SecureAppSettingsRepository::allowedDnsServersChanged, servers);
}

QByteArray SecureAppSettingsRepository::getProxyUrls(const QString &name) const
{
    // An empty name would address the bare prefix, which belongs to no entry; setProxyUrls refuses
    // it for the same reason.
    if (name.isEmpty())
        return {};
    return value(kProxyUrlsPrefix + name).toByteArray();
}

bool SecureAppSettingsRepository::setProxyUrls(const QString &name, const QByteArray &urls)
{
    if (name.isEmpty())
        return false;
    return store(kProxyUrlsPrefix + name, urls);
}

QStringList SecureAppSettingsRepository::getReadNewsIds() const
{
    return value(kReadNewsIds).toStringList();
}

// Replaces the stored list and merges nothing, so the caller passes the old ids along with the new
// ones.
bool SecureAppSettingsRepository::setReadNewsIds(const QStringList &ids)
{
    return store(kReadNewsIds, ids);
}

QByteArray SecureAppSettingsRepository::getXraySavedConfigs() const
{
    return value(kXraySavedConfigs).toByteArray();
}

bool SecureAppSettingsRepository::setXraySavedConfigs(const QByteArray &configs)
{
    // Written through: a list the file could not take is reported, not
    // shown as saved and lost at the end of the run.
    return m_settings->setValueNow(kXraySavedConfigs, configs);
}

// The platform's own autostart entry is the only record, found by application name. setAutoStart
// must use the same name, or this would look at a different entry.
bool SecureAppSettingsRepository::isAutoStart() const
{
    return tessaro::platform::isAutoStartEnabled(QCoreApplication::applicationName());
}

bool SecureAppSettingsRepository::setAutoStart(bool enabled)
{
    return tessaro::platform::setAutoStartEnabled(QCoreApplication::applicationName(),
                                                  QCoreApplication::applicationFilePath(), enabled);
}

namespace {

// Only this SHA-256 in hex, 64 characters, goes into the settings, so the list can recognise a
// config without containing its text.
QString issuedDigest(const QString &container, const QString &nativeConfig)
{
    QCryptographicHash hash(QCryptographicHash::Sha256);
    hash.addData(container.toUtf8());
    // The zero byte marks where the container ends. Without it "ab" with "c" and "a" with "bc"
    // would hash the same bytes and count as one config.
    hash.addData(QByteArrayView("\0", 1));
    hash.addData(nativeConfig.toUtf8());
    return QString::fromLatin1(hash.result().toHex());
}

} // namespace

bool SecureAppSettingsRepository::rememberIssuedConfig(const QString &container, const QString &nativeConfig)
{
    if (nativeConfig.isEmpty())
        return false;
    const QString digest = issuedDigest(container, nativeConfig);
    QMutexLocker locker(&m_issuedMutex);
    QStringList digests = value(kIssuedConfigs).toStringList();
    // Removing before appending keeps digests unique and ordered by last issue: with A, B, C
    // stored, issuing A again gives B, C, A, so A is now the last to be dropped.
    digests.removeAll(digest);
    digests.append(digest);
    // Keeps the newest entries: at 1025 digests, mid(1) drops the one at the front, the longest
    // not reissued.
    if (digests.size() > kMaxIssuedConfigs)
        digests = digests.mid(digests.size() - kMaxIssuedConfigs);
    return store(kIssuedConfigs, digests);
}

bool SecureAppSettingsRepository::isIssuedConfig(const QString &container, const QString &nativeConfig) const
{
    if (nativeConfig.isEmpty())
        return false;
    QMutexLocker locker(&m_issuedMutex);
    return value(kIssuedConfigs).toStringList().contains(issuedDigest(container, nativeConfig));
}

bool SecureAppSettingsRepository::rememberOwnServer(const QString &serverId)
{
    if (serverId.isEmpty())
        return false;
    QMutexLocker locker(&m_issuedMutex);
    QStringList ids = value(kOwnServers).toStringList();
    // A known id counts as success without a write and keeps its place. The limit below therefore
    // drops ids in the order they were first remembered, unlike issued configs, which move to the
    // end.
    if (ids.contains(serverId))
        return true;
    ids.append(serverId);
    if (ids.size() > kMaxIssuedConfigs)
        ids = ids.mid(ids.size() - kMaxIssuedConfigs);
    return store(kOwnServers, ids);
}

bool SecureAppSettingsRepository::isOwnServer(const QString &serverId) const
{
    if (serverId.isEmpty())
        return false;
    QMutexLocker locker(&m_issuedMutex);
    return value(kOwnServers).toStringList().contains(serverId);
}

QByteArray SecureAppSettingsRepository::backupAppConfig() const
{
    return m_settings->backupAppConfig();
}

bool SecureAppSettingsRepository::restoreAppConfig(const QByteArray &json)
{
    // Folds every outcome other than Restored into false; callers that must tell them apart use
    // restoreAppConfigChecked.
    return restoreAppConfigChecked(json) == SecureQSettings::RestoreResult::Restored;
}

SecureQSettings::RestoreResult SecureAppSettingsRepository::restoreAppConfigChecked(const QByteArray &json)
{
    const SecureQSettings::RestoreResult result = m_settings->restoreAppConfigChecked(json);
    // With any other result the list of own servers stays as it was. The issued config digests are
    // left alone in both cases.
    if (result == SecureQSettings::RestoreResult::Restored) {
        // The restored servers came from a file: none of them is one whose
        // credentials the user typed here, whatever ids they carry.
        QMutexLocker locker(&m_issuedMutex);
        store(kOwnServers, QStringList());
    }
    return result;
}

// Carries the installation id and the issued config digests over the clearing by reading them
// first and storing them again afterwards. The own server ids are not written back.
void SecureAppSettingsRepository::clearSettings()
{
    // Passing false avoids making an id just for the clearing. If there was none, an empty string
    // is stored below, and getInstallationUuid(true) still creates one later.
    const QString id = getInstallationUuid(false);
    QVariant issued;
    {
        QMutexLocker locker(&m_issuedMutex);
        issued = value(kIssuedConfigs);
    }
    m_settings->clearSettings();
    store(kInstallationUuid, id);
    // Invalid means there were no digests to keep, so the key is not written.
    if (issued.isValid()) {
        QMutexLocker locker(&m_issuedMutex);
        store(kIssuedConfigs, issued);
    }
    // Comes last, so that listeners already find the id and the digests back in place.
    emit settingsCleared();
}
