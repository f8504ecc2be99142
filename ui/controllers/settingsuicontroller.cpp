/*
 * Connects the settings pages to the settings controller and keeps no setting of its own: getters
 * ask the controller each time, and setters store the value first and then emit a signal, so that
 * a receiver reading back gets the new value. Operations that change many settings at once, such
 * as a reset or a restored backup, announce the switches together through emitSwitchesChanged.
 * Logs and backups go to and from files through SystemController, and failures come back as a
 * false result, a message or an error signal.
 */
#include "ui/controllers/settingsuicontroller.h"

#include "core/controllers/serverscontroller.h"
#include "core/controllers/settingscontroller.h"
#include "core/logging/logger.h"
#include "core/settings/secureappsettingsrepository.h"
#include "core/utils/networkutilities.h"
#include "ui/controllers/systemcontroller.h"

#include <QSslSocket>
#include <QSysInfo>

#ifndef TESSARO_VERSION_TEXT
// Fallback for a build that does not define the version, so that versionLine still compiles.
#define TESSARO_VERSION_TEXT "0.0.0"
#endif
#ifndef TESSARO_SOURCE_REVISION
// Same fallback for the source revision.
#define TESSARO_SOURCE_REVISION "0000000"
#endif

namespace {

Logger logger(QStringLiteral("SettingsUiController"));

// A backup holds settings and server records; anything far larger is no
// backup of this client and is not read into memory.
constexpr qint64 kMaxBackupFileSize = 64 * 1024 * 1024;

const QString kApplicationName = QStringLiteral("Quenvar");

// The format must hold %1, %2 and %3 for name, version and revision, and only Latin-1 characters.
// All three are filled in a single call, so a percent sign inside a value is not taken for a
// placeholder. With the fallback values, the line from clearLogs ends in "version 0.0.0 0000000".
QString versionLine(const char *format)
{
    return QString::fromLatin1(format).arg(kApplicationName, QStringLiteral(TESSARO_VERSION_TEXT),
                                           QStringLiteral(TESSARO_SOURCE_REVISION));
}

QString systemLine()
{
    return QStringLiteral("%1 (%2)").arg(QSysInfo::prettyProductName(), QSysInfo::currentCpuArchitecture());
}

} // namespace

// Uses the settings controller straight away, so it must not be null and must be ready for use
// before this object is created.
SettingsUiController::SettingsUiController(SettingsController *settingsController,
                                           ServersController *serversController, QObject *parent)
    : QObject(parent), m_settingsController(settingsController), m_serversController(serversController)
{
    // Done at construction, so that logging past its time limit is already off when a page first
    // asks isLoggingEnabled.
    m_settingsController->disableLoggingIfExpired();
    // A stored development gateway implies developer mode. This calls the settings controller
    // directly and not the slot of the same name, so devModeEnabled is not emitted.
    if (m_settingsController->isDevGatewayEnv())
        m_settingsController->enableDevMode();
}

bool SettingsUiController::isTessaroDnsEnabled() const
{
    return m_settingsController->isTessaroDnsEnabled();
}

QString SettingsUiController::getPrimaryDns() const
{
    return m_settingsController->getPrimaryDns();
}

QString SettingsUiController::getSecondaryDns() const
{
    return m_settingsController->getSecondaryDns();
}

bool SettingsUiController::isLoggingEnabled() const
{
    return m_settingsController->isLoggingEnabled();
}

QString SettingsUiController::getAppVersion() const
{
    return m_settingsController->getAppVersion();
}

// The result is for display inside translated sentences: the isolate marks stop right-to-left text
// around it from reordering the version. It contains invisible characters, so use getAppVersion
// for comparing or logging.
QString SettingsUiController::getAppVersionText() const
{
    // LEFT-TO-RIGHT ISOLATE ... POP DIRECTIONAL ISOLATE; no-break spaces
    // keep the version on one line when the sentence wraps.
    QString version = getAppVersion();
    version.replace(u' ', QChar(0x00A0));
    return QChar(0x2066) + version + QChar(0x2069);
}

bool SettingsUiController::isAutoConnectEnabled() const
{
    return m_settingsController->isAutoConnectEnabled();
}

bool SettingsUiController::isAutoStartEnabled() const
{
    return m_settingsController->isAutoStartEnabled();
}

bool SettingsUiController::isStartMinimizedEnabled() const
{
    return m_settingsController->isStartMinimizedEnabled();
}

bool SettingsUiController::isNewsNotificationsEnabled() const
{
    return m_settingsController->isNewsNotificationsEnabled();
}

bool SettingsUiController::isScreenshotsEnabled() const
{
    return m_settingsController->isScreenshotsEnabled();
}

bool SettingsUiController::isKillSwitchEnabled() const
{
    return m_settingsController->isKillSwitchEnabled();
}

bool SettingsUiController::isStrictKillSwitchEnabled() const
{
    return m_settingsController->isStrictKillSwitchEnabled();
}

QString SettingsUiController::getInstallationUuid()
{
    return m_settingsController->getInstallationUuid(true);
}

bool SettingsUiController::isDevModeEnabled() const
{
    return m_settingsController->isDevModeEnabled();
}

QString SettingsUiController::getGatewayEndpoint() const
{
    return m_settingsController->getGatewayEndpoint();
}

bool SettingsUiController::isDevGatewayEnv() const
{
    return m_settingsController->isDevGatewayEnv();
}

bool SettingsUiController::isHomeAdLabelVisible() const
{
    return m_settingsController->isHomeAdLabelVisible();
}

// A fixed answer, in line with the QR reader of this platform, which has no camera to read from.
bool SettingsUiController::isCameraPresent() const
{
    return false;
}

bool SettingsUiController::isOnTv() const
{
    return false;
}

// Always true here, so there is nothing to ask for and requestNotificationPermission has an empty
// body.
bool SettingsUiController::isNotificationPermissionGranted() const
{
    return true;
}

void SettingsUiController::requestNotificationPermission()
{
}

// The signal carries the new state, so receivers can act on it without asking again. Restoring a
// backup emits the same signal.
void SettingsUiController::toggleTessaroDns(bool enable)
{
    m_settingsController->toggleTessaroDns(enable);
    emit tessaroDnsToggled(enable);
}

// Stores the text as given, with no check or trimming; dnsAddressError is the separate check for
// typed text.
void SettingsUiController::setPrimaryDns(const QString &dns)
{
    m_settingsController->setPrimaryDns(dns);
    emit primaryDnsChanged();
}

void SettingsUiController::setSecondaryDns(const QString &dns)
{
    m_settingsController->setSecondaryDns(dns);
    emit secondaryDnsChanged();
}

// Goes through the two setters instead of the settings controller, so that both change signals are
// emitted.
void SettingsUiController::restoreDefaultDns()
{
    setPrimaryDns(SecureAppSettingsRepository::defaultPrimaryDns());
    setSecondaryDns(SecureAppSettingsRepository::defaultSecondaryDns());
}

// Returns the message to show, or an empty string when the text is acceptable. Blank text is an
// error for the primary address but allowed for the secondary, which is optional.
QString SettingsUiController::dnsAddressError(const QString &text, bool isPrimary) const
{
    // Spaces around the address are ignored for the check only. The caller's text is not changed,
    // so a caller that stores it has to trim it itself.
    const QString address = text.trimmed();
    if (address.isEmpty())
        return isPrimary ? tr("Primary DNS cannot be empty") : QString();
    return NetworkUtilities::checkIPv4Format(address) ? QString() : tr("Enter a valid IPv4 address");
}

void SettingsUiController::toggleLogging(bool enable)
{
    m_settingsController->toggleLogging(enable);
    // Written after logging is switched on, so that the new log starts with the version and the
    // system it came from. Switching off writes nothing.
    if (enable) {
        logger.info() << versionLine("Logging has enabled on %1 version %2 %3");
        logger.info() << systemLine();
    }
    emit loggingStateChanged();
}

void SettingsUiController::toggleAutoConnect(bool enable)
{
    m_settingsController->toggleAutoConnect(enable);
    emit autoConnectChanged();
}

// Also announces the start-minimized setting, so that its switch is read again whenever auto-start
// changes.
void SettingsUiController::toggleAutoStart(bool enable)
{
    m_settingsController->toggleAutoStart(enable);
    emit autoStartChanged();
    emit startMinimizedChanged();
}

void SettingsUiController::toggleStartMinimized(bool enable)
{
    m_settingsController->toggleStartMinimized(enable);
    emit startMinimizedChanged();
}

void SettingsUiController::toggleNewsNotificationsEnabled(bool enable)
{
    m_settingsController->toggleNewsNotificationsEnabled(enable);
    emit newsNotificationsEnabledChanged();
}

void SettingsUiController::toggleScreenshotsEnabled(bool enable)
{
    m_settingsController->toggleScreenshotsEnabled(enable);
    emit screenshotsEnabledChanged();
}

// Strict mode is reported as off whenever the kill switch goes off, whatever is stored for it.
// When the kill switch comes on, the strict value is read from the settings controller, so an
// earlier choice shows again.
void SettingsUiController::toggleKillSwitch(bool enable)
{
    m_settingsController->toggleKillSwitch(enable);
    emit killSwitchEnabledChanged();
    emit strictKillSwitchEnabledChanged(enable ? m_settingsController->isStrictKillSwitchEnabled() : false);
}

void SettingsUiController::toggleStrictKillSwitch(bool enable)
{
    m_settingsController->toggleStrictKillSwitch(enable);
    emit strictKillSwitchEnabledChanged(enable);
}

// Unlike the call in the constructor, this one announces the change to the pages.
void SettingsUiController::enableDevMode()
{
    m_settingsController->enableDevMode();
    emit devModeEnabled();
}

void SettingsUiController::setGatewayEndpoint(const QString &endpoint)
{
    m_settingsController->setGatewayEndpoint(endpoint);
    emit gatewayEndpointChanged(endpoint);
}

// The default endpoint is not known here, so it is read back after the reset and sent with the
// signal.
void SettingsUiController::resetGatewayEndpoint()
{
    m_settingsController->resetGatewayEndpoint();
    emit gatewayEndpointChanged(m_settingsController->getGatewayEndpoint());
}

// The endpoint in use can depend on the environment, so it is read after the switch and announced
// along with the new state.
void SettingsUiController::toggleDevGatewayEnv(bool enabled)
{
    m_settingsController->toggleDevGatewayEnv(enabled);
    emit gatewayEndpointChanged(m_settingsController->getGatewayEndpoint());
    emit devGatewayEnvChanged(enabled);
}

void SettingsUiController::disableHomeAdLabel()
{
    m_settingsController->disableHomeAdLabel();
    emit isHomeAdLabelVisibleChanged(false);
}

// The signals follow the reset, so that receivers read the default values. The language has its
// own signal, and the message for the user comes last.
void SettingsUiController::clearSettings()
{
    m_settingsController->clearSettings();
    emitSwitchesChanged();
    emit resetLanguageToSystem();
    emit changeSettingsFinished(tr("All settings have been reset to default values"));
}

void SettingsUiController::openLogsFolder()
{
    // A folder the desktop cannot open is reported to the window.
    SystemController::openFolder(Logger::logsFolder(false));
}

// Logger gives an empty path when there is no service log folder. The true argument selects the
// service's logs, false the client's own.
bool SettingsUiController::hasServiceLogsFolder() const
{
    return !Logger::logsFolder(true).isEmpty();
}

void SettingsUiController::openServiceLogsFolder()
{
    // Nothing to open, and no empty path to report.
    if (!hasServiceLogsFolder()) {
        logger.warning() << "SettingsUiController::openServiceLogsFolder: there is no service log folder here";
        return;
    }
    SystemController::openFolder(Logger::logsFolder(true));
}

// Returns true when the chosen log has text. Otherwise it tells the user through
// changeSettingsFinished and returns false. It takes no file name, so it can be called before one
// is chosen.
bool SettingsUiController::checkLogsToExport(bool isServiceLog)
{
    if (!(isServiceLog ? Logger::getServiceLogFile() : Logger::getLogFile()).isEmpty())
        return true;
    emit changeSettingsFinished(isServiceLog ? tr("The service has written no logs to export")
                                             : tr("There are no logs to export"));
    return false;
}

bool SettingsUiController::exportLogsFile(const QString &fileName)
{
    const QString log = Logger::getLogFile();
    if (log.isEmpty())
        return checkLogsToExport(false);
    // A cancelled dialog and a failed save look the same here, so the result is only logged and
    // returned as false, with no error shown to the user.
    if (!SystemController::saveFile(fileName, log)) {
        logger.info() << "SettingsUiController::exportLogsFile: save or share was cancelled or failed";
        return false;
    }
    return true;
}

// The same steps as exportLogsFile, but for the service's log and with its own message when that
// log is empty.
bool SettingsUiController::exportServiceLogsFile(const QString &fileName)
{
    const QString log = Logger::getServiceLogFile();
    if (log.isEmpty())
        return checkLogsToExport(true);
    if (!SystemController::saveFile(fileName, log)) {
        logger.info() << "SettingsUiController::exportServiceLogsFile: save or share was cancelled or failed";
        return false;
    }
    return true;
}

// The start lines are written again after clearing, so that a log exported later still tells the
// version, the system and the SSL library. Written before clearing, they would be lost with the
// rest.
void SettingsUiController::clearLogs()
{
    m_settingsController->clearLogs();
    logger.info() << versionLine("Started %1 version %2 %3");
    logger.info() << systemLine();
    logger.info() << QStringLiteral("SSL backend: %1").arg(QSslSocket::sslLibraryVersionString());
}

// The whole backup is built in memory and then handed to saveFile. False means cancelled or
// failed, as with the log exports, and no error signal is sent.
bool SettingsUiController::backupAppConfig(const QString &fileName)
{
    if (!SystemController::saveFile(fileName, m_settingsController->backupAppConfig())) {
        logger.info() << "SettingsUiController::backupAppConfig: save or share was cancelled or failed";
        return false;
    }
    return true;
}

// Returns before the file is read, so the outcome arrives only by signal: errorOccurred, or those
// sent by restoreAppConfigFromData. The size limit works out at 67,108,864 bytes.
void SettingsUiController::restoreAppConfig(const QString &fileName)
{
    // Read like every file from outside: a regular file only (never a pipe or
    // a device, which could block or never end), bounded, and off the GUI
    // thread. The result applies when it comes, unless this object is gone.
    SystemController::readFileAsync(fileName, kMaxBackupFileSize)
        .then(this, [this](const SystemController::ReadResult &read) {
            // Tested before isRead, so that an oversized file is reported as an invalid backup and
            // not as a file that could not be opened.
            if (read.isTooLarge) {
                logger.warning() << "SettingsUiController::restoreAppConfig: the file is too large for a backup";
                emit errorOccurred(tessaro::ErrorCode::RestoreBackupInvalidError);
                return;
            }
            if (!read.isRead) {
                emit errorOccurred(tessaro::ErrorCode::OpenError);
                return;
            }
            restoreAppConfigFromData(read.data);
        });
}

// Takes the backup's bytes directly, so it also serves callers that already have the data in
// memory. On an error only errorOccurred is emitted, and none of the change signals.
void SettingsUiController::restoreAppConfigFromData(const QByteArray &data)
{
    const tessaro::ErrorCode result = m_settingsController->restoreAppConfigFromData(data);
    if (result != tessaro::ErrorCode::NoError) {
        emit errorOccurred(result);
        return;
    }
    emit appLanguageChanged();
    // The backup may have changed the DNS switch, so the value is read back from the settings
    // controller after the restore.
    emit tessaroDnsToggled(m_settingsController->isTessaroDnsEnabled());
    emit restoreBackupFinished();
    emitSwitchesChanged();
}

// Called after a bulk change, when it is not known which values differ, so all of these signals
// are sent regardless. A new switch that a reset or a backup can change needs its signal added
// here, or its page keeps showing the old state.
void SettingsUiController::emitSwitchesChanged()
{
    emit autoStartChanged();
    emit startMinimizedChanged();
    emit autoConnectChanged();
    emit newsNotificationsEnabledChanged();
    emit screenshotsEnabledChanged();
}
