#pragma once

// The one error type of the system. Values are grouped by hundreds: 0 none,
// 1xx general, 2xx server installation, 3xx SSH, 4xx SCP, 5xx-8xx VPN
// components and OpenSSL, 9xx import and backup, 1000 platform, 1100-1120
// gateway API, 1200-1205 local file I/O. The key names are part of the
// interface (the help-page anchors are built from them).

#include <QDebug>
#include <QObject>
#include <QString>

namespace tessaro {
namespace error_code_ns {
Q_NAMESPACE

enum ErrorCode : int {
    NoError = 0,
    UnknownError = 100,
    InternalError = 101,
    NotImplementedError = 102,
    TessaroServiceNotRunning = 103,
    NotSupportedOnThisPlatform = 104,
    ServerCheckFailed = 200,
    ServerPortAlreadyAllocatedError = 201,
    ServerContainerMissingError = 202,
    ServerDockerFailedError = 203,
    ServerCancelInstallation = 204,
    ServerUserNotInSudo = 205,
    ServerPacketManagerError = 206,
    ServerSudoPackageIsNotPreinstalled = 207,
    ServerUserDirectoryNotAccessible = 208,
    ServerUserNotAllowedInSudoers = 209,
    ServerUserPasswordRequired = 210,
    ServerDockerOnCgroupsV2 = 211,
    ServerCgroupMountpoint = 212,
    DockerPullRateLimit = 213,
    ServerLinuxKernelTooOld = 214,
    XrayServerConfigInvalid = 215,
    XrayServerNoVlessClients = 216,
    XrayRealityKeysReadFailed = 217,
    ServerContainerRuntimeNotSupported = 218,
    ContainerRuntimeServiceNotRunning = 219,
    OpenVpnServerFilesInvalid = 220,
    OpenVpnCertificateSigningFailed = 221,
    SshRequestDeniedError = 300,
    SshInterruptedError = 301,
    SshInternalError = 302,
    SshPrivateKeyError = 303,
    SshPrivateKeyFormatError = 304,
    SshTimeoutError = 305,
    SshConnectionLostError = 306,
    SshLoginPromptNotSupported = 307,
    SshScpFailureError = 400,
    OpenVpnConfigMissing = 500,
    OpenVpnManagementServerError = 501,
    OpenVpnExecutableMissing = 600,
    TessaroServiceConnectionFailed = 603,
    ExecutableMissing = 604,
    XrayExecutableMissing = 605,
    Tun2SockExecutableMissing = 606,
    OpenVpnAdaptersInUseError = 700,
    OpenVpnUnknownError = 701,
    OpenVpnTapAdapterError = 702,
    AddressPoolError = 703,
    OpenSslFailed = 800,
    XrayExecutableCrashed = 803,
    Tun2SockExecutableCrashed = 804,
    XrayConfigConflictError = 805,
    ImportInvalidConfigError = 900,
    ImportOpenConfigError = 901,
    NoInstalledContainersError = 902,
    ImportBackupFileUseRestoreInstead = 903,
    RestoreBackupInvalidError = 904,
    LegacyApiV1NotSupportedError = 905,
    LegacyContainerNotSupportedError = 906,
    ImportConfigTooLargeError = 907,
    AndroidError = 1000,
    ApiConfigDownloadError = 1100,
    ApiConfigAlreadyAdded = 1101,
    ApiConfigEmptyError = 1102,
    ApiConfigTimeoutError = 1103,
    ApiConfigSslError = 1104,
    ApiMissingTgwPublicKey = 1105,
    ApiConfigDecryptionError = 1106,
    ApiServicesMissingError = 1107,
    ApiConfigLimitError = 1108,
    ApiNotFoundError = 1109,
    ApiMigrationError = 1110,
    ApiUpdateRequestError = 1111,
    ApiSubscriptionExpiredError = 1112,
    ApiPurchaseError = 1113,
    ApiSubscriptionNotActiveError = 1114,
    ApiNoPurchasedSubscriptionsError = 1115,
    ApiTrialAlreadyUsedError = 1116,
    ApiCaptchaRequiredError = 1117,
    ApiCaptchaInvalidError = 1118,
    ApiCaptchaRefreshError = 1119,
    ApiRateLimitError = 1120,
    OpenError = 1200,
    ReadError = 1201,
    PermissionsError = 1202,
    UnspecifiedError = 1203,
    FatalError = 1204,
    AbortError = 1205,
};
Q_ENUM_NS(ErrorCode)

} // namespace error_code_ns

using ErrorCode = error_code_ns::ErrorCode;

// The translated message shown to users, always prefixed "ErrorCode: %1. ".
// Accepts any integer, not only declared values.
QString errorString(int code);
inline QString errorString(ErrorCode code) { return errorString(static_cast<int>(code)); }

// The translated message alone, without the prefix (a translation may end
// its prefix otherwise than with ". ").
QString errorMessage(int code);
inline QString errorMessage(ErrorCode code) { return errorMessage(static_cast<int>(code)); }

// The key name of a code ("NoError"), empty for values that are not declared.
QString errorKey(int code);

} // namespace tessaro

QDebug operator<<(QDebug debug, tessaro::ErrorCode code);
