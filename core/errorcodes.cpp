/*
 * Turns numeric error codes into what users and logs read. The text forms build on one another:
 * sourceText picks an English literal, errorMessage looks up its translation, errorString puts the
 * number in front, and the debug operator wraps that string. errorKey goes another way, through
 * the enum's Qt meta-object, so it knows declared codes for which the switch has no text. No state
 * is kept between calls, and a number that no enumerator declares gives a generic message or an
 * empty key rather than a failure.
 */
#include "core/errorcodes.h"

#include <QCoreApplication>
#include <QMetaEnum>

namespace tessaro {

namespace {

// Source text of a code before translation (context "QObject").
const char *sourceText(int code)
{
    // ErrorCode has int as its fixed underlying type, so the cast is defined for each int,
    // declared or not. QT_TRANSLATE_NOOP yields the bare literal and only marks it for Qt's
    // lupdate tool, so the texts must stay literals here; one built at run time would not be
    // collected for translation.
    switch (static_cast<ErrorCode>(code)) {
    // Success has a text too: errorString(0) gives "ErrorCode: 0. No error" and not an empty
    // string, so a caller that wants to show nothing on success has to test the code itself.
    case ErrorCode::NoError: return QT_TRANSLATE_NOOP("QObject", "No error");
    case ErrorCode::UnknownError: return QT_TRANSLATE_NOOP("QObject", "Unknown error");
    case ErrorCode::NotImplementedError: return QT_TRANSLATE_NOOP("QObject", "Function not implemented");
    case ErrorCode::TessaroServiceNotRunning: return QT_TRANSLATE_NOOP("QObject", "Background service is not running");
    case ErrorCode::NotSupportedOnThisPlatform: return QT_TRANSLATE_NOOP("QObject", "The selected protocol is not supported on the current platform");
    case ErrorCode::ServerCheckFailed: return QT_TRANSLATE_NOOP("QObject", "Server check failed");
    case ErrorCode::ServerPortAlreadyAllocatedError: return QT_TRANSLATE_NOOP("QObject", "Server port already used. Check for another software");
    case ErrorCode::ServerContainerMissingError: return QT_TRANSLATE_NOOP("QObject", "Server error: Docker container missing");
    case ErrorCode::ServerDockerFailedError: return QT_TRANSLATE_NOOP("QObject", "Server error: Docker failed");
    case ErrorCode::ServerCancelInstallation: return QT_TRANSLATE_NOOP("QObject", "Installation canceled by user");
    case ErrorCode::ServerUserNotInSudo: return QT_TRANSLATE_NOOP("QObject", "The user is not a member of the sudo group");
    case ErrorCode::ServerPacketManagerError: return QT_TRANSLATE_NOOP("QObject", "Server error: Package manager error");
    case ErrorCode::ServerSudoPackageIsNotPreinstalled: return QT_TRANSLATE_NOOP("QObject", "The sudo package is not pre-installed on the server");
    case ErrorCode::ServerUserDirectoryNotAccessible: return QT_TRANSLATE_NOOP("QObject", "The server user's home directory is not accessible");
    case ErrorCode::ServerUserNotAllowedInSudoers: return QT_TRANSLATE_NOOP("QObject", "Action not allowed in sudoers");
    case ErrorCode::ServerUserPasswordRequired: return QT_TRANSLATE_NOOP("QObject", "The user's password is required");
    case ErrorCode::ServerDockerOnCgroupsV2: return QT_TRANSLATE_NOOP("QObject", "Docker error: runc doesn't work on cgroups v2");
    case ErrorCode::ServerCgroupMountpoint: return QT_TRANSLATE_NOOP("QObject", "Server error: cgroup mountpoint does not exist");
    case ErrorCode::DockerPullRateLimit: return QT_TRANSLATE_NOOP("QObject", "Docker error: The pull rate limit has been reached");
    case ErrorCode::ServerLinuxKernelTooOld: return QT_TRANSLATE_NOOP("QObject", "Server error: Linux kernel is too old");
    case ErrorCode::XrayServerConfigInvalid: return QT_TRANSLATE_NOOP("QObject", "Server error: invalid or unreadable XRay server configuration");
    case ErrorCode::XrayServerNoVlessClients: return QT_TRANSLATE_NOOP("QObject", "Server error: XRay server has no VLESS clients");
    case ErrorCode::XrayRealityKeysReadFailed: return QT_TRANSLATE_NOOP("QObject", "Server error: failed to read XRay Reality keys from the server");
    // The line break and the space after it belong to the lookup key. Translations are found by
    // the exact source text, so after a change of even one character the English text appears
    // until the translation files are updated.
    case ErrorCode::ServerContainerRuntimeNotSupported: return QT_TRANSLATE_NOOP("QObject", "Server error: The default container runtime available for installation on this server is not supported.\n Install Docker Engine on the server manually and try again.");
    case ErrorCode::ContainerRuntimeServiceNotRunning: return QT_TRANSLATE_NOOP("QObject", "Container runtime error: The container runtime service is not running.\n Check the container runtime service on the server, or wait about a minute and try again.");
    case ErrorCode::OpenVpnServerFilesInvalid: return QT_TRANSLATE_NOOP("QObject", "Server error: the OpenVPN certificate or key files on the server hold something other than one certificate or key");
    case ErrorCode::OpenVpnCertificateSigningFailed: return QT_TRANSLATE_NOOP("QObject", "Server error: easy-rsa on the server could not sign the OpenVPN client certificate");
    case ErrorCode::SshRequestDeniedError: return QT_TRANSLATE_NOOP("QObject", "SSH request was denied");
    case ErrorCode::SshInterruptedError: return QT_TRANSLATE_NOOP("QObject", "SSH request was interrupted");
    case ErrorCode::SshInternalError: return QT_TRANSLATE_NOOP("QObject", "SSH internal error");
    case ErrorCode::SshPrivateKeyError: return QT_TRANSLATE_NOOP("QObject", "Invalid private key or invalid passphrase entered");
    case ErrorCode::SshPrivateKeyFormatError: return QT_TRANSLATE_NOOP("QObject", "The selected private key format is not supported, use openssh ED25519 key types or PEM key types");
    case ErrorCode::SshTimeoutError: return QT_TRANSLATE_NOOP("QObject", "Timeout connecting to server");
    case ErrorCode::SshConnectionLostError: return QT_TRANSLATE_NOOP("QObject", "The connection to the server was lost");
    case ErrorCode::SshLoginPromptNotSupported: return QT_TRANSLATE_NOOP("QObject", "The server asks for more than the password at login (for example a one-time code); log in with a key instead");
    case ErrorCode::SshScpFailureError: return QT_TRANSLATE_NOOP("QObject", "SCP error: Generic failure");
    case ErrorCode::OpenVpnConfigMissing: return QT_TRANSLATE_NOOP("QObject", "The OpenVPN configuration file is missing");
    case ErrorCode::OpenVpnManagementServerError: return QT_TRANSLATE_NOOP("QObject", "OpenVPN management server error");
    case ErrorCode::OpenVpnExecutableMissing: return QT_TRANSLATE_NOOP("QObject", "The OpenVPN executable is missing");
    case ErrorCode::TessaroServiceConnectionFailed: return QT_TRANSLATE_NOOP("QObject", "Halvorine helper service error");
    case ErrorCode::OpenVpnAdaptersInUseError: return QT_TRANSLATE_NOOP("QObject", "Cannot connect: another protected connection is active");
    case ErrorCode::OpenVpnTapAdapterError: return QT_TRANSLATE_NOOP("QObject", "Cannot set up the TAP network adapter");
    case ErrorCode::AddressPoolError: return QT_TRANSLATE_NOOP("QObject", "Address pool error: no free addresses left");
    case ErrorCode::OpenSslFailed: return QT_TRANSLATE_NOOP("QObject", "OpenSSL failed");
    case ErrorCode::XrayConfigConflictError: return QT_TRANSLATE_NOOP("QObject", "This Xray configuration cannot be used: parts of it that this client removes carry traffic of other parts, which would then go elsewhere than the configuration says");
    case ErrorCode::ImportInvalidConfigError: return QT_TRANSLATE_NOOP("QObject", "The config does not contain any containers and credentials for connecting to the server");
    case ErrorCode::ImportOpenConfigError: return QT_TRANSLATE_NOOP("QObject", "Unable to open config file");
    case ErrorCode::NoInstalledContainersError: return QT_TRANSLATE_NOOP("QObject", "No connection protocols are installed.\n Install a protocol container first");
    case ErrorCode::ImportBackupFileUseRestoreInstead: return QT_TRANSLATE_NOOP("QObject", "Backup files cannot be imported here. Use 'Restore from backup' instead.");
    case ErrorCode::RestoreBackupInvalidError: return QT_TRANSLATE_NOOP("QObject", "Backup file is corrupted or has invalid format");
    case ErrorCode::LegacyApiV1NotSupportedError: return QT_TRANSLATE_NOOP("QObject", "This legacy subscription format is no longer supported");
    // The size named is ImportController::kMaxConfigFileSize.
    case ErrorCode::ImportConfigTooLargeError: return QT_TRANSLATE_NOOP("QObject", "The config is too large to import: it may be at most 1 MB");
    case ErrorCode::LegacyContainerNotSupportedError: return QT_TRANSLATE_NOOP("QObject", "This protocol is no longer supported. Please select another protocol or remove this container from the server settings.");
    case ErrorCode::AndroidError: return QT_TRANSLATE_NOOP("QObject", "Protected connection error");
    case ErrorCode::ApiConfigDownloadError: return QT_TRANSLATE_NOOP("QObject", "Error when retrieving configuration from API");
    case ErrorCode::ApiConfigAlreadyAdded: return QT_TRANSLATE_NOOP("QObject", "This config has already been added to the application");
    case ErrorCode::ApiConfigEmptyError: return QT_TRANSLATE_NOOP("QObject", "In the response from the server, an empty config was received");
    case ErrorCode::ApiConfigTimeoutError: return QT_TRANSLATE_NOOP("QObject", "Server response timeout on api request");
    case ErrorCode::ApiConfigSslError: return QT_TRANSLATE_NOOP("QObject", "SSL error occurred");
    case ErrorCode::ApiMissingTgwPublicKey: return QT_TRANSLATE_NOOP("QObject", "Missing TGW public key");
    case ErrorCode::ApiConfigDecryptionError: return QT_TRANSLATE_NOOP("QObject", "Failed to decrypt response payload");
    case ErrorCode::ApiServicesMissingError: return QT_TRANSLATE_NOOP("QObject", "Missing list of available services");
    case ErrorCode::ApiConfigLimitError: return QT_TRANSLATE_NOOP("QObject", "The limit of allowed configurations per subscription has been exceeded");
    case ErrorCode::ApiMigrationError: return QT_TRANSLATE_NOOP("QObject", "A migration error has occurred. Please contact our technical support");
    case ErrorCode::ApiUpdateRequestError: return QT_TRANSLATE_NOOP("QObject", "Please update the application to use this feature");
    case ErrorCode::ApiSubscriptionExpiredError: return QT_TRANSLATE_NOOP("QObject", "Your Halvorine subscription has expired.\n Check your email: renewal instructions were sent there.\n If there is no email, contact support.");
    case ErrorCode::ApiPurchaseError: return QT_TRANSLATE_NOOP("QObject", "Unable to process purchase");
    case ErrorCode::ApiSubscriptionNotActiveError: return QT_TRANSLATE_NOOP("QObject", "No active subscription found");
    case ErrorCode::ApiNoPurchasedSubscriptionsError: return QT_TRANSLATE_NOOP("QObject", "No purchased subscriptions found. Please purchase a subscription first");
    case ErrorCode::ApiTrialAlreadyUsedError: return QT_TRANSLATE_NOOP("QObject", "This email address has already been used to activate a trial");
    case ErrorCode::ApiCaptchaRequiredError: return QT_TRANSLATE_NOOP("QObject", "CAPTCHA verification is required");
    case ErrorCode::ApiCaptchaInvalidError: return QT_TRANSLATE_NOOP("QObject", "CAPTCHA was incorrect. Please try again");
    case ErrorCode::ApiCaptchaRefreshError: return QT_TRANSLATE_NOOP("QObject", "CAPTCHA refreshed. Please try again");
    case ErrorCode::ApiRateLimitError: return QT_TRANSLATE_NOOP("QObject", "Too many requests. Please try again later");
    // From here to AbortError the names match QFileDevice::FileError but the numbers do not: Qt's
    // ReadError is 1, this one is 1201. A result of QFile::error() has to be mapped, not cast, as
    // errorMessage(1) would give "Internal error".
    case ErrorCode::OpenError: return QT_TRANSLATE_NOOP("QObject", "QFile error: The file could not be opened");
    case ErrorCode::ReadError: return QT_TRANSLATE_NOOP("QObject", "QFile error: An error occurred when reading from the file");
    case ErrorCode::PermissionsError: return QT_TRANSLATE_NOOP("QObject", "QFile error: The file could not be accessed");
    case ErrorCode::UnspecifiedError: return QT_TRANSLATE_NOOP("QObject", "QFile error: An unspecified error occurred");
    case ErrorCode::FatalError: return QT_TRANSLATE_NOOP("QObject", "QFile error: A fatal error occurred");
    case ErrorCode::AbortError: return QT_TRANSLATE_NOOP("QObject", "QFile error: The operation was aborted");
    case ErrorCode::ApiNotFoundError: return QT_TRANSLATE_NOOP("QObject", "Error when retrieving configuration from API");
    // Seven declared codes have no case and come here as well: 101, 604, 605, 606, 701, 803 and
    // 804. Because of the default branch the usual compiler warning for an unhandled enumerator
    // stays silent, so a new code without a case gets the generic text unnoticed.
    default: break;
    }
    // Keeps the result non-null for any input, so errorMessage can hand it to translate() without
    // a test.
    return QT_TRANSLATE_NOOP("QObject", "Internal error");
}

} // namespace

// The translators installed at the time of the call decide the result, so a string fetched before
// a language change keeps the old language. The context "QObject" has to equal the one in the
// marks above; with another, no entry would match and translate() would return the English source,
// as it does with no translator installed.
QString errorMessage(int code)
{
    return QCoreApplication::translate("QObject", sourceText(code));
}

// The number keeps codes apart that share a text: untranslated, 604 gives "ErrorCode: 604.
// Internal error" and 605 gives "ErrorCode: 605. Internal error".
QString errorString(int code)
{
    const QString text = errorMessage(code);
    // The prefix is a translatable text of its own, and a translation has to keep %1 or the number
    // is lost. arg() runs before the message is appended, so a %1 inside a message would stay as
    // it is. Width 0 means no padding, which leaves the fill character without effect: 904 becomes
    // "904".
    const QString prefix = QCoreApplication::translate("QObject", "ErrorCode: %1. ").arg(code, 0, 10, QLatin1Char(' '));
    return prefix + text;
}

// Key names come from the meta-object data that Q_ENUM_NS generates and are not translated: 904
// gives "RestoreBackupInvalidError" whatever the language. Renaming an enumerator changes this
// result.
QString errorKey(int code)
{
    const QMetaEnum meta = QMetaEnum::fromType<ErrorCode>();
    const char *key = meta.valueToKey(code);
    // valueToKey returns null for a number without an enumerator, such as 999. A code that the
    // switch above leaves out still has its key: 604 gives "ExecutableMissing".
    return key ? QString::fromLatin1(key) : QString();
}

} // namespace tessaro

// Applies to the enum type only; a code held as a plain int is logged as a bare number. The
// message part follows the installed translation, so the number is the part to search logs for.
QDebug operator<<(QDebug debug, tessaro::ErrorCode code)
{
    // Puts the caller's spacing and quoting settings back at the end; otherwise nospace() would
    // carry over to whatever is streamed next.
    const QDebugStateSaver saver(debug);
    // The cast to int prevents endless recursion, since streaming the enumerator would pick this
    // operator again. With default quoting, code 0 comes out as ErrorCode::0("ErrorCode: 0. No
    // error"), the quotes being QDebug's own for a QString.
    debug.nospace() << "ErrorCode::" << static_cast<int>(code) << "(" << tessaro::errorString(code) << ")";
    return debug;
}
