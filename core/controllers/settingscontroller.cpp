/*
 * Reads and changes the application's settings through the settings repository and adds the steps
 * that go beyond storing one value: settings that depend on each other, backup and restore, a full
 * reset and the limited life of logs. Most methods ask the repository on each call, so there is
 * little state to keep in step. Restore and reset touch the servers repository too, and both tell
 * the split tunneling listeners their new state by signals, since this class does not apply it
 * itself. In both, the stored data is changed before the signals go out.
 */
#include "core/controllers/settingscontroller.h"

#include "core/logging/logger.h"
#include "core/settings/secureappsettingsrepository.h"
#include "core/settings/secureserversrepository.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonValue>

#ifndef TESSARO_APP_VERSION
// Used when the build defines no version; the commit id below has the same kind of fallback.
#define TESSARO_APP_VERSION "0.0.0.0"
#endif
#ifndef TESSARO_COMMIT_ID
#define TESSARO_COMMIT_ID "0000000"
#endif

namespace {

const Logger logger(QStringLiteral("SettingsController"));

// Marks the platform a backup was made on. Restore compares it to decide whether the list of
// applications can be kept.
const QString kAppPlatformKey = QStringLiteral("AppPlatform");
const QString kAppPlatform = QStringLiteral("Windows");
// These names are the keys inside the backup's JSON, written by backupAppConfig() or read by the
// restore. Changing one makes the value in existing backups look missing, which reads as off or 0.
const QString kAutoStart = QStringLiteral("Conf/autoStart");
const QString kKillSwitchEnabled = QStringLiteral("Conf/killSwitchEnabled");
const QString kStrictKillSwitchEnabled = QStringLiteral("Conf/strictKillSwitchEnabled");
const QString kUseTessaroDns = QStringLiteral("Conf/useTessaroDns");
const QString kAppsRouteMode = QStringLiteral("Conf/appsRouteMode");
const QString kAppsSplitTunnelingEnabled = QStringLiteral("Conf/appsSplitTunnelingEnabled");
const QString kRouteMode = QStringLiteral("Conf/routeMode");
const QString kSitesSplitTunnelingEnabled = QStringLiteral("Conf/sitesSplitTunnelingEnabled");

// Counted from the moment logging was switched on: a log started on a Monday at noon ends at noon
// two Mondays later.
constexpr int kLoggingLifetimeDays = 14;

// Backups hold switches as JSON booleans or as the texts "true"/"false" (in
// any letter case); anything else, a missing key too, counts as off.
bool backupFlag(const QJsonObject &backup, const QString &key)
{
    // Going through QVariant gives one text for both forms: the boolean true and the text "TRUE"
    // both end as "true". The number 1 becomes "1" and counts as off, and a missing key becomes an
    // empty text.
    return backup.value(key).toVariant().toString().toLower() == QLatin1String("true");
}

// A number, or a text holding one; 0 otherwise.
int backupNumber(const QJsonObject &backup, const QString &key)
{
    // The number 2 and the text "2" both give 2. A missing key gives 0, which the restore passes
    // on as the route mode.
    return backup.value(key).toVariant().toInt();
}

} // namespace

SettingsController::SettingsController(SecureServersRepository *serversRepository,
                                       SecureAppSettingsRepository *appSettingsRepository, QObject *parent)
    : QObject(parent), m_serversRepository(serversRepository), m_appSettingsRepository(appSettingsRepository),
      m_appVersion(
          QStringLiteral("%1 (%2, %3)")
              .arg(QLatin1String(TESSARO_APP_VERSION), QLatin1String(__DATE__), QLatin1String(TESSARO_COMMIT_ID))),
      m_isDevModeEnabled(appSettingsRepository->isDevGatewayEnv(false))
{
}

void SettingsController::setupAutoStartOnFirstRun()
{
    // Later runs stop here, so whatever the user has chosen since then is kept.
    if (m_appSettingsRepository->isAutostartInitialized())
        return;
    m_appSettingsRepository->setAutoStart(true);
    m_appSettingsRepository->setStartMinimized(true);
    m_appSettingsRepository->setAutoConnect(true);
    // Set last, so a first run that is cut short before this point repeats the defaults next time.
    m_appSettingsRepository->setAutostartInitialized(true);
}

QByteArray SettingsController::backupAppConfig() const
{
    // Starts from the repository's own export and lays the values below over it, replacing keys of
    // the same name. They come from the getters, so the backup states them even if the export does
    // not. An export that does not parse gives an empty object, leaving just these five keys.
    QJsonObject backup = QJsonDocument::fromJson(m_appSettingsRepository->backupAppConfig()).object();
    backup.insert(kAppPlatformKey, kAppPlatform);
    backup.insert(kAutoStart, m_appSettingsRepository->isAutoStart());
    backup.insert(kKillSwitchEnabled, m_appSettingsRepository->isKillSwitchEnabled());
    backup.insert(kStrictKillSwitchEnabled, m_appSettingsRepository->isStrictKillSwitchEnabled());
    backup.insert(kUseTessaroDns, m_appSettingsRepository->useTessaroDns());
    return QJsonDocument(backup).toJson(QJsonDocument::Indented);
}

tessaro::ErrorCode SettingsController::restoreAppConfigFromData(const QByteArray &data)
{
    // The whole backup is checked before anything is written; a refused
    // backup leaves every setting and server as it was.
    switch (m_appSettingsRepository->restoreAppConfigChecked(data)) {
    case SecureQSettings::RestoreResult::Restored:
        break;
    case SecureQSettings::RestoreResult::Invalid:
        logger.warning() << "SettingsController::restoreAppConfigFromData(): the backup is not valid";
        return tessaro::ErrorCode::RestoreBackupInvalidError;
    // The backup passed the check here and the store failed, so the caller gets a different error
    // than for a bad backup.
    case SecureQSettings::RestoreResult::NotWritten:
        logger.error() << "SettingsController::restoreAppConfigFromData(): the settings store could not write the "
                          "backup (credential store unavailable or holding another key)";
        return tessaro::ErrorCode::InternalError;
    }
    // Comes before the signals, so that a slot that runs at once and asks for servers does not
    // work with the list from before the restore.
    m_serversRepository->reload();

    const QJsonObject backup = QJsonDocument::fromJson(data).object();

    // Applied through the setter as well as restored with the rest. A backup without the key
    // switches auto start off.
    const bool autoStart = backupFlag(backup, kAutoStart);
    m_appSettingsRepository->setAutoStart(autoStart);
    // The same rule as in toggleAutoStart(): start minimized does not stay on without auto start.
    if (!autoStart)
        m_appSettingsRepository->setStartMinimized(false);

    // Mode first, then the list, then the switch, so a directly connected listener knows how to
    // route before it is turned on. A backup without a platform key does not clear the list.
    emit appSplitTunnelingRouteModeChanged(
        static_cast<tessaro::apps_route_mode_ns::AppsRouteMode>(backupNumber(backup, kAppsRouteMode)));
    // Application paths of another platform mean nothing here.
    if (backup.contains(kAppPlatformKey) && backup.value(kAppPlatformKey).toVariant().toString() != kAppPlatform)
        emit appSplitTunnelingClearAppsList();
    emit appSplitTunnelingToggled(backupFlag(backup, kAppsSplitTunnelingEnabled));

    emit siteSplitTunnelingRouteModeChanged(
        static_cast<tessaro::route_mode_ns::RouteMode>(backupNumber(backup, kRouteMode)));
    emit siteSplitTunnelingToggled(backupFlag(backup, kSitesSplitTunnelingEnabled));

    return tessaro::ErrorCode::NoError;
}

void SettingsController::clearSettings()
{
    m_appSettingsRepository->clearSettings();
    m_serversRepository->clearServers();

    // The listeners receive the modes and the off state explicitly, because clearing the
    // repositories does not go through these signals.
    emit siteSplitTunnelingRouteModeChanged(tessaro::route_mode_ns::VpnOnlyForwardSites);
    emit siteSplitTunnelingToggled(false);
    emit appSplitTunnelingRouteModeChanged(tessaro::apps_route_mode_ns::VpnAllExceptApps);
    emit appSplitTunnelingToggled(false);

    // Written after the clearing, so auto start and start minimized are off by an explicit value
    // and do not rest on a default.
    m_appSettingsRepository->setAutoStart(false);
    m_appSettingsRepository->setStartMinimized(false);
}

void SettingsController::disableLoggingIfExpired()
{
    // Only a running log expires: with logging off the logs are the user's
    // to keep.
    if (!m_appSettingsRepository->isSaveLogs())
        return;

    // Without a stored date the log counts as expired.
    m_loggingDisableDate = m_appSettingsRepository->getLogEnableDate().addDays(kLoggingLifetimeDays);
    // Adding days to an invalid date gives another invalid date, so the validity test sends a
    // missing date on to the switch-off. The comparison is strict: a log exactly 14 days old has
    // expired.
    if (m_loggingDisableDate.isValid() && m_loggingDisableDate > QDateTime::currentDateTime())
        return;

    logger.info() << "SettingsController::disableLoggingIfExpired(): logging switched off after" << kLoggingLifetimeDays
                  << "days";
    // With the setting off, the next call returns at the top and does not clear the logs again.
    // Unlike toggleLogging(false), which leaves the existing logs in place, expiry also deletes
    // them.
    m_appSettingsRepository->setSaveLogs(false);
    Logger::deInit();
    Logger::setServiceLogsEnabledLater(this, false);
    Logger::clearLogs(false);
    Logger::clearServiceLogs();
}

void SettingsController::toggleLogging(bool enabled)
{
    m_appSettingsRepository->setSaveLogs(enabled);
    if (!enabled) {
        Logger::deInit();
        Logger::setServiceLogsEnabledLater(this, false);
        return;
    }
    // A failed start is only reported: the setting stays on, and the service logs and the date are
    // still set.
    if (!Logger::init(false))
        logger.warning() << "Initialization of debug subsystem failed";
    Logger::setServiceLogsEnabledLater(this, true);
    // Every call with true starts the 14 days anew, even if logging was already on.
    m_appSettingsRepository->setLogEnableDate(QDateTime::currentDateTime());
}

bool SettingsController::isLoggingEnabled() const
{
    return m_appSettingsRepository->isSaveLogs();
}

// Empties the client and service logs but leaves the logging setting and its start date alone.
void SettingsController::clearLogs()
{
    Logger::clearLogs(false);
    Logger::clearServiceLogs();
}

QString SettingsController::getGatewayEndpoint() const
{
    // The developer environment answers with a fixed label and not with an address, so the result
    // is for display and must not be used to connect.
    if (m_appSettingsRepository->isDevGatewayEnv(false))
        return QStringLiteral("Dev endpoint");
    return m_appSettingsRepository->getGatewayEndpoint(false);
}

bool SettingsController::setGatewayEndpoint(const QString &endpoint)
{
    return m_appSettingsRepository->setGatewayEndpoint(endpoint);
}

bool SettingsController::resetGatewayEndpoint()
{
    return m_appSettingsRepository->resetGatewayEndpoint();
}

bool SettingsController::isDevGatewayEnv() const
{
    return m_appSettingsRepository->isDevGatewayEnv(false);
}

void SettingsController::toggleDevGatewayEnv(bool enabled)
{
    // The flag is written first; then the endpoint is cleared on entering the developer
    // environment and reset on leaving it. No address set earlier is remembered here for the way
    // back.
    m_appSettingsRepository->setDevGatewayEnv(enabled);
    if (enabled)
        m_appSettingsRepository->clearGatewayEndpoint();
    else
        m_appSettingsRepository->resetGatewayEndpoint();
}

void SettingsController::toggleAutoStart(bool enabled)
{
    // Switching off also drops start minimized, and switching on does not bring it back: with both
    // on, turning auto start off and on again leaves start minimized off.
    m_appSettingsRepository->setAutoStart(enabled);
    if (!enabled)
        m_appSettingsRepository->setStartMinimized(false);
}

bool SettingsController::isAutoStartEnabled() const
{
    return m_appSettingsRepository->isAutoStart();
}

bool SettingsController::toggleStartMinimized(bool enabled)
{
    return m_appSettingsRepository->setStartMinimized(enabled);
}

bool SettingsController::isStartMinimizedEnabled() const
{
    // Start minimized counts only together with auto start. toggleStartMinimized(true) stores the
    // value even with auto start off, but this still answers false until auto start is on.
    return m_appSettingsRepository->isAutoStart() && m_appSettingsRepository->isStartMinimized();
}

bool SettingsController::isAutoConnectEnabled() const
{
    return m_appSettingsRepository->isAutoConnect();
}

bool SettingsController::toggleAutoConnect(bool enabled)
{
    return m_appSettingsRepository->setAutoConnect(enabled);
}

QString SettingsController::getInstallationUuid(bool create)
{
    return m_appSettingsRepository->getInstallationUuid(create);
}

QLocale SettingsController::getAppLanguage() const
{
    return m_appSettingsRepository->getAppLanguage();
}

bool SettingsController::setAppLanguage(const QLocale &locale)
{
    return m_appSettingsRepository->setAppLanguage(locale);
}

QString SettingsController::getPrimaryDns() const
{
    return m_appSettingsRepository->getPrimaryDns();
}

// The text is passed on unchecked; the result is the repository's answer, as with the other
// setters that return bool.
bool SettingsController::setPrimaryDns(const QString &dns)
{
    return m_appSettingsRepository->setPrimaryDns(dns);
}

QString SettingsController::getSecondaryDns() const
{
    return m_appSettingsRepository->getSecondaryDns();
}

bool SettingsController::setSecondaryDns(const QString &dns)
{
    return m_appSettingsRepository->setSecondaryDns(dns);
}

bool SettingsController::isTessaroDnsEnabled() const
{
    return m_appSettingsRepository->useTessaroDns();
}

bool SettingsController::toggleTessaroDns(bool enabled)
{
    return m_appSettingsRepository->setUseTessaroDns(enabled);
}

bool SettingsController::isKillSwitchEnabled() const
{
    return m_appSettingsRepository->isKillSwitchEnabled();
}

bool SettingsController::toggleKillSwitch(bool enabled)
{
    return m_appSettingsRepository->setKillSwitchEnabled(enabled);
}

bool SettingsController::isStrictKillSwitchEnabled() const
{
    return m_appSettingsRepository->isStrictKillSwitchEnabled();
}

// Independent of the plain kill switch here: changing one does not adjust the other, unlike auto
// start and start minimized.
bool SettingsController::toggleStrictKillSwitch(bool enabled)
{
    return m_appSettingsRepository->setStrictKillSwitchEnabled(enabled);
}

bool SettingsController::isNewsNotificationsEnabled() const
{
    return m_appSettingsRepository->isNewsNotificationsEnabled();
}

// This switch and the screenshots one below are not among the keys backupAppConfig() adds itself,
// so a backup holds them only if the repository's export does.
bool SettingsController::toggleNewsNotificationsEnabled(bool enabled)
{
    return m_appSettingsRepository->setNewsNotificationsEnabled(enabled);
}

bool SettingsController::isScreenshotsEnabled() const
{
    return m_appSettingsRepository->isScreenshotsEnabled();
}

bool SettingsController::toggleScreenshotsEnabled(bool enabled)
{
    return m_appSettingsRepository->setScreenshotsEnabled(enabled);
}

bool SettingsController::isHomeAdLabelVisible() const
{
    return m_appSettingsRepository->isHomeAdLabelVisible();
}

// Works in one direction: it takes no flag, unlike the toggles above.
bool SettingsController::disableHomeAdLabel()
{
    return m_appSettingsRepository->disableHomeAdLabel();
}
