/*
 * Checks the numbers, names and user-visible texts behind errorString() and errorKey(), and how an
 * ErrorCode prints through QDebug. A table of rows feeds one data-driven test, which compares both
 * functions and Qt's meta-enum with the same three values. A second test counts the enumeration's
 * keys, so that an enumerator added without a row is noticed. The others cover numbers that have
 * no enumerator, the debug form and translation. The translation test changes state that outlives
 * a single call, the application's installed translators, and takes its translator out again
 * before its last check.
 */
#include "core/errorcodes.h"

#include <QMetaEnum>
#include <QTest>
#include <QTranslator>

using namespace tessaro;

class TestErrorCodes : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test pairs a slot with the one of the same name plus "_data": that one runs first and
    // fills the table, then the plain slot runs once for each row. Renaming one half alone leaves
    // the test without its rows.
    void textsAndKeys_data();
    void textsAndKeys();
    void enumerationIsComplete();
    void prefixForUndeclaredValues_data();
    void prefixForUndeclaredValues();
    void debugStreamForm();
    void translatedInQObjectContext();
};

void TestErrorCodes::textsAndKeys_data()
{
    // QFETCH looks a column up by name and expects exactly the type given here, so these
    // declarations and the fetches in textsAndKeys() have to change together.
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("text");

    // The expected values are spelled out instead of being taken from the enumeration, so a
    // changed number, name or wording fails the test. Texts may repeat: 101, 604, 605, 606, 701,
    // 803 and 804 all read "Internal error", and 1100 and 1109 share a text too. The key column
    // tells such rows apart. A new enumerator needs a row here and a higher count in
    // enumerationIsComplete().
    const struct {
        int code;
        const char *key;
        const char *text;
    } rows[] = {
        {0, "NoError", "No error"},
        {100, "UnknownError", "Unknown error"},
        {101, "InternalError", "Internal error"},
        {102, "NotImplementedError", "Function not implemented"},
        {103, "TessaroServiceNotRunning", "Background service is not running"},
        {104, "NotSupportedOnThisPlatform", "The selected protocol is not supported on the current platform"},
        {200, "ServerCheckFailed", "Server check failed"},
        {201, "ServerPortAlreadyAllocatedError", "Server port already used. Check for another software"},
        {202, "ServerContainerMissingError", "Server error: Docker container missing"},
        {203, "ServerDockerFailedError", "Server error: Docker failed"},
        {204, "ServerCancelInstallation", "Installation canceled by user"},
        {205, "ServerUserNotInSudo", "The user is not a member of the sudo group"},
        {206, "ServerPacketManagerError", "Server error: Package manager error"},
        {207, "ServerSudoPackageIsNotPreinstalled", "The sudo package is not pre-installed on the server"},
        {208, "ServerUserDirectoryNotAccessible", "The server user's home directory is not accessible"},
        {209, "ServerUserNotAllowedInSudoers", "Action not allowed in sudoers"},
        {210, "ServerUserPasswordRequired", "The user's password is required"},
        {211, "ServerDockerOnCgroupsV2", "Docker error: runc doesn't work on cgroups v2"},
        {212, "ServerCgroupMountpoint", "Server error: cgroup mountpoint does not exist"},
        {213, "DockerPullRateLimit", "Docker error: The pull rate limit has been reached"},
        {214, "ServerLinuxKernelTooOld", "Server error: Linux kernel is too old"},
        {215, "XrayServerConfigInvalid", "Server error: invalid or unreadable XRay server configuration"},
        {216, "XrayServerNoVlessClients", "Server error: XRay server has no VLESS clients"},
        {217, "XrayRealityKeysReadFailed", "Server error: failed to read XRay Reality keys from the server"},
        {218, "ServerContainerRuntimeNotSupported",
         "Server error: The default container runtime available for installation on this server is not "
         "supported.\n Install Docker Engine on the server manually and try again."},
        {219, "ContainerRuntimeServiceNotRunning",
         "Container runtime error: The container runtime service is not running.\n Check the container runtime "
         "service on the server, or wait about a minute and try again."},
        {220, "OpenVpnServerFilesInvalid",
         "Server error: the OpenVPN certificate or key files on the server hold something other than one "
         "certificate or key"},
        {221, "OpenVpnCertificateSigningFailed",
         "Server error: easy-rsa on the server could not sign the OpenVPN client certificate"},
        {300, "SshRequestDeniedError", "SSH request was denied"},
        {301, "SshInterruptedError", "SSH request was interrupted"},
        {302, "SshInternalError", "SSH internal error"},
        {303, "SshPrivateKeyError", "Invalid private key or invalid passphrase entered"},
        {304, "SshPrivateKeyFormatError",
         "The selected private key format is not supported, use openssh ED25519 key types or PEM key types"},
        {305, "SshTimeoutError", "Timeout connecting to server"},
        {306, "SshConnectionLostError", "The connection to the server was lost"},
        {307, "SshLoginPromptNotSupported",
         "The server asks for more than the password at login (for example a one-time code); log in with a key "
         "instead"},
        {400, "SshScpFailureError", "SCP error: Generic failure"},
        {500, "OpenVpnConfigMissing", "The OpenVPN configuration file is missing"},
        {501, "OpenVpnManagementServerError", "OpenVPN management server error"},
        {600, "OpenVpnExecutableMissing", "The OpenVPN executable is missing"},
        {603, "TessaroServiceConnectionFailed", "Halvorine helper service error"},
        {604, "ExecutableMissing", "Internal error"},
        {605, "XrayExecutableMissing", "Internal error"},
        {606, "Tun2SockExecutableMissing", "Internal error"},
        {700, "OpenVpnAdaptersInUseError", "Cannot connect: another protected connection is active"},
        {701, "OpenVpnUnknownError", "Internal error"},
        {702, "OpenVpnTapAdapterError", "Cannot set up the TAP network adapter"},
        {703, "AddressPoolError", "Address pool error: no free addresses left"},
        {800, "OpenSslFailed", "OpenSSL failed"},
        {803, "XrayExecutableCrashed", "Internal error"},
        {804, "Tun2SockExecutableCrashed", "Internal error"},
        {805, "XrayConfigConflictError",
         "This Xray configuration cannot be used: parts of it that this client removes carry traffic of other parts, "
         "which would then go elsewhere than the configuration says"},
        {900, "ImportInvalidConfigError",
         "The config does not contain any containers and credentials for connecting to the server"},
        {901, "ImportOpenConfigError", "Unable to open config file"},
        {902, "NoInstalledContainersError",
         "No connection protocols are installed.\n Install a protocol container first"},
        {903, "ImportBackupFileUseRestoreInstead",
         "Backup files cannot be imported here. Use 'Restore from backup' instead."},
        {904, "RestoreBackupInvalidError", "Backup file is corrupted or has invalid format"},
        {905, "LegacyApiV1NotSupportedError", "This legacy subscription format is no longer supported"},
        {906, "LegacyContainerNotSupportedError",
         "This protocol is no longer supported. Please select another protocol or remove this container from the "
         "server settings."},
        {907, "ImportConfigTooLargeError", "The config is too large to import: it may be at most 1 MB"},
        {1000, "AndroidError", "Protected connection error"},
        {1100, "ApiConfigDownloadError", "Error when retrieving configuration from API"},
        {1101, "ApiConfigAlreadyAdded", "This config has already been added to the application"},
        {1102, "ApiConfigEmptyError", "In the response from the server, an empty config was received"},
        {1103, "ApiConfigTimeoutError", "Server response timeout on api request"},
        {1104, "ApiConfigSslError", "SSL error occurred"},
        {1105, "ApiMissingTgwPublicKey", "Missing TGW public key"},
        {1106, "ApiConfigDecryptionError", "Failed to decrypt response payload"},
        {1107, "ApiServicesMissingError", "Missing list of available services"},
        {1108, "ApiConfigLimitError", "The limit of allowed configurations per subscription has been exceeded"},
        {1109, "ApiNotFoundError", "Error when retrieving configuration from API"},
        {1110, "ApiMigrationError", "A migration error has occurred. Please contact our technical support"},
        {1111, "ApiUpdateRequestError", "Please update the application to use this feature"},
        {1112, "ApiSubscriptionExpiredError",
         "Your Halvorine subscription has expired.\n Check your email: renewal instructions were sent there.\n If "
         "there is no email, contact support."},
        {1113, "ApiPurchaseError", "Unable to process purchase"},
        {1114, "ApiSubscriptionNotActiveError", "No active subscription found"},
        {1115, "ApiNoPurchasedSubscriptionsError", "No purchased subscriptions found. Please purchase a subscription first"},
        {1116, "ApiTrialAlreadyUsedError", "This email address has already been used to activate a trial"},
        {1117, "ApiCaptchaRequiredError", "CAPTCHA verification is required"},
        {1118, "ApiCaptchaInvalidError", "CAPTCHA was incorrect. Please try again"},
        {1119, "ApiCaptchaRefreshError", "CAPTCHA refreshed. Please try again"},
        {1120, "ApiRateLimitError", "Too many requests. Please try again later"},
        {1200, "OpenError", "QFile error: The file could not be opened"},
        {1201, "ReadError", "QFile error: An error occurred when reading from the file"},
        {1202, "PermissionsError", "QFile error: The file could not be accessed"},
        {1203, "UnspecifiedError", "QFile error: An unspecified error occurred"},
        {1204, "FatalError", "QFile error: A fatal error occurred"},
        {1205, "AbortError", "QFile error: The operation was aborted"},
    };
    // The code doubles as the row's name, so a failure for code 201 is reported under "201". Both
    // strings are copied into QString columns, so the table does not depend on the local array
    // once this function has returned.
    for (const auto &row : rows)
        QTest::addRow("%d", row.code) << row.code << QString::fromLatin1(row.key) << QString::fromUtf8(row.text);
}

void TestErrorCodes::textsAndKeys()
{
    QFETCH(int, code);
    QFETCH(QString, key);
    QFETCH(QString, text);
    // The text is appended after arg() has put in the number, so a percent sign in a text could
    // not be taken for a placeholder. The row for 305 expects "ErrorCode: 305. Timeout connecting
    // to server".
    QCOMPARE(errorString(code), QStringLiteral("ErrorCode: %1. ").arg(code) + text);
    QCOMPARE(errorKey(code), key);
    const QMetaEnum meta = QMetaEnum::fromType<ErrorCode>();
    bool ok = false;
    // Going back from the name to the number ties the key to a declared enumerator; comparing
    // errorKey() with the table alone would not show that the enumeration agrees. For an unknown
    // name keyToValue() returns -1 and sets ok to false.
    QCOMPARE(meta.keyToValue(key.toLatin1().constData(), &ok), code);
    QVERIFY(ok);
}

void TestErrorCodes::enumerationIsComplete()
{
    const QMetaEnum meta = QMetaEnum::fromType<ErrorCode>();
    // textsAndKeys() shows that each row's key exists in the enumeration. The table has 88 rows
    // with different keys, so a count of 88 here means that no enumerator lacks a row. keyCount()
    // counts names, not values, so a second name for an existing number raises it too.
    QCOMPARE(meta.keyCount(), 88);
    // These numbers are gaps inside the 600 and 800 ranges. valueToKey() returns null for a value
    // without an enumerator, so using one of them fails here even if another enumerator is dropped
    // and the total stays at 88.
    for (int missing : {601, 602, 801, 802})
        QVERIFY(!meta.valueToKey(missing));
}

void TestErrorCodes::prefixForUndeclaredValues_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("expected");
    // Zero is a declared code and serves as the ordinary case beside the three undeclared numbers
    // below.
    QTest::newRow("zero") << 0 << QStringLiteral("ErrorCode: 0. No error");
    // An undeclared number keeps its own value in the prefix and falls back to the text "Internal
    // error". As several declared codes have that text as well, the number is what still
    // identifies the value.
    QTest::newRow("negative") << -1 << QStringLiteral("ErrorCode: -1. Internal error");
    QTest::newRow("unknown") << 9999 << QStringLiteral("ErrorCode: 9999. Internal error");
    QTest::newRow("gap 601") << 601 << QStringLiteral("ErrorCode: 601. Internal error");
}

void TestErrorCodes::prefixForUndeclaredValues()
{
    QFETCH(int, code);
    QFETCH(QString, expected);
    QCOMPARE(errorString(code), expected);
}

void TestErrorCodes::debugStreamForm()
{
    QString quoted;
    // The temporary QDebug ends with the statement, so the string is complete when it is compared.
    // The enumerator prints as its number, followed by the errorString() text in parentheses.
    // Streaming a second item shows that the operator leaves automatic spacing and quoting
    // switched on for whatever follows; the last space is the one QDebug adds after an item.
    QDebug(&quoted) << ErrorCode::ServerPortAlreadyAllocatedError << QStringLiteral("after");
    QCOMPARE(quoted, QStringLiteral("ErrorCode::201(\"ErrorCode: 201. Server port already used. Check for another "
                                    "software\") \"after\" "));

    QString bare;
    // The quotes around the inner text follow the stream's own setting, so the same operator
    // leaves them out after noquote().
    QDebug(&bare).noquote() << ErrorCode::NoError;
    QCOMPARE(bare, QStringLiteral("ErrorCode::0(ErrorCode: 0. No error) "));
}

// A translator that answers only in the "QObject" context proves that both
// the prefix and the text are looked up there.
class FakeTranslator : public QTranslator
{
public:
    QString translate(const char *context, const char *sourceText, const char *, int) const override
    {
        // A null string tells Qt that this translator has no entry, and the source text is used in
        // the end. A lookup made under another context therefore stays English and fails the
        // comparisons below.
        if (qstrcmp(context, "QObject") != 0)
            return {};
        // The source text is the lookup key and has to match to the last character, including the
        // trailing space. The translation keeps %1, since the number is filled in after the
        // lookup.
        if (qstrcmp(sourceText, "ErrorCode: %1. ") == 0)
            return QStringLiteral("Fehlercode %1: ");
        if (qstrcmp(sourceText, "No error") == 0)
            return QStringLiteral("Kein Fehler");
        return {};
    }
    // A QTranslator that has loaded no file reports itself as empty, and installTranslator() then
    // returns false. The strings here live in code, so the class has to say that it has content.
    bool isEmpty() const override { return false; }
};

void TestErrorCodes::translatedInQObjectContext()
{
    FakeTranslator translator;
    QCoreApplication::installTranslator(&translator);
    QCOMPARE(errorString(0), QStringLiteral("Fehlercode 0: Kein Fehler"));
    // The prefix and the text are looked up separately: "Unknown error" has no entry, so it stays
    // in English behind the translated prefix.
    QCOMPARE(errorString(100), QStringLiteral("Fehlercode 100: Unknown error"));
    // Asking again after the removal shows that errorString() translates at the time of the call
    // and keeps no earlier result.
    QCoreApplication::removeTranslator(&translator);
    QCOMPARE(errorString(0), QStringLiteral("ErrorCode: 0. No error"));
}

// The guiless main creates a QCoreApplication, which installing a translator requires, without
// needing a display. The .moc include below belongs to it, because the Q_OBJECT class is declared
// in a source file.
QTEST_GUILESS_MAIN(TestErrorCodes)
#include "tst_errorcodes.moc"
