// The IKEv2 driver with the scripted remote-access dialer (platform/ras),
// whose notifications come from a thread of its own as the system's do, and
// the privileged-service stand-in running the certificate-tool stand-in
// (tests/support/certutil_standin) as privileged program 4.

#include "core/ipc/ipcclient.h"
#include "core/ipc/ipcinterfaces.h"
#include "platform/ras/remoteaccessdialer.h"
#include "platform/ras/strongswandialer.h"
#include "tests/support/servicestandin.h"
#include "tests/support/testenv.h"
#include "vpn/protocols/ikev2protocol.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QSignalSpy>
#include <QTest>

#include <memory>

using tessaro::platform::DialEntry;
using tessaro::platform::RemoteAccessDialer;
using tessaro::platform::ScriptedDialer;
using tessaro::platform::StrongSwanDialer;
using tessaro::test::ServiceStandIn;
using tessaro::test::waitFor;
using States = QList<Vpn::ConnectionState>;
using Steps = QList<ScriptedDialer::Step>;
namespace ec = tessaro::error_code_ns;
namespace ds = tessaro::platform::dial_state;

// Lets a script be stored in a QVariant, which the test data columns need. The macro specializes a
// template and so has to stand outside the unnamed namespace below.
Q_DECLARE_METATYPE(Steps)

namespace {

constexpr int kWaitMs = 15000;
const QString kCertUtil = QStringLiteral(TESSARO_SOURCE_DIR "/tests/support/certutil_standin/certutil");
const QByteArray kBundle = QByteArrayLiteral("\x30\x82\x01\x0a pkcs12 bundle bytes");

// The same host stands inside the IKEv2 data and at the top level, so the tests do not tell which
// of the two the driver reads. The bundle travels as base64 text, as JSON has no type for raw
// bytes.
QJsonObject vpnConfiguration(const QString &host = QStringLiteral("vpn.example.test"))
{
    return QJsonObject{
        {QStringLiteral("protocol"), QStringLiteral("ikev2")},
        {QStringLiteral("ikev2_config_data"),
         QJsonObject{{QStringLiteral("cert"), QString::fromLatin1(kBundle.toBase64())},
                     {QStringLiteral("password"), QStringLiteral("bundle-secret")},
                     {QStringLiteral("hostName"), host}}},
        {QStringLiteral("hostName"), host},
    };
}

// Turns the recorded signals into a list in the order they were emitted, so a comparison checks
// the order and also rules out additional states.
States states(const QSignalSpy &spy)
{
    States result;
    for (const QVariantList &arguments : spy)
        result << arguments.at(0).value<Vpn::ConnectionState>();
    return result;
}

// QDir sorts by name unless told otherwise, so two listings of an unchanged folder compare equal.
QStringList filesIn(const QString &dir)
{
    return QDir(dir).entryList(QDir::Files | QDir::NoDotAndDotDot);
}

} // namespace

class TestIkev2Protocol : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void importsCertificateAndDials();
    void dialerNotifications_data();
    void dialerNotifications();
    void certificateFileGoneAfterFailedImport_data();
    void certificateFileGoneAfterFailedImport();
    void serviceNotRunning();
    void hangUpFails();
    void notificationsAfterDeletion();
    void noCharonAnswering();
    void factoryMakesIkev2Driver();

private:
    bool startService();

    std::unique_ptr<ServiceStandIn> m_standin;
    // Owned here, while RemoteAccessDialer is given only the raw pointer; that pointer has to be
    // withdrawn before this object is deleted.
    std::unique_ptr<ScriptedDialer> m_dialer;
    QString m_tempDir;
    QString m_copy;
    QString m_passwordCopy;
    // Part of the file names made in init(), so that a copy left by an earlier row cannot satisfy
    // the checks of a later one.
    int m_run = 0;
};

void TestIkev2Protocol::initTestCase()
{
    // The platform's own dialer finds no charon here.
    qputenv("TESSARO_CHARON_VICI", "unix://" + tessaro::test::scratchDir().toUtf8() + "/no-charon.vici");
}

// Runs before each data row, not just once per test function. Nothing is started here: the service
// waits for startService(), the dialer for a driver.
void TestIkev2Protocol::init()
{
    ++m_run;
    m_standin = std::make_unique<ServiceStandIn>(tessaro::test::scratchDir() + QStringLiteral("/standin%1").arg(m_run));
    m_standin->setProgram(4, kCertUtil);
    m_dialer = std::make_unique<ScriptedDialer>();
    m_dialer->setHangUpSettleMs(0);
    // Has to be in place before a test starts its driver, which would otherwise dial through the
    // platform's own dialer.
    RemoteAccessDialer::setInstance(m_dialer.get());
    // The certificate goes to the temporary folder: watch a private one.
    m_tempDir = QDir::tempPath();
    m_copy = tessaro::test::scratchDir() + QStringLiteral("/imported%1.p12").arg(m_run);
    m_passwordCopy = tessaro::test::scratchDir() + QStringLiteral("/imported%1.password").arg(m_run);
    // A process inherits the environment as it is when it is started, so these are set before
    // startService(). A test that wants another exit code changes it before that call too.
    qputenv("CERTUTIL_STANDIN_COPY", m_copy.toUtf8());
    qputenv("CERTUTIL_STANDIN_PASSWORD_COPY", m_passwordCopy.toUtf8());
    qputenv("CERTUTIL_STANDIN_EXIT", "0");
}

// The order matters: the dialer's thread must finish its notifications first, then the global
// pointer is cleared, and only then is the dialer deleted. Deleting it earlier would leave that
// pointer dangling.
void TestIkev2Protocol::cleanup()
{
    m_dialer->waitForNotifications();
    RemoteAccessDialer::setInstance(nullptr);
    m_dialer.reset();
    m_standin.reset();
    IpcClient::ReleaseInstance();
}

bool TestIkev2Protocol::startService()
{
    return m_standin->start();
}

void TestIkev2Protocol::importsCertificateAndDials()
{
    QVERIFY2(startService(), m_standin->errorOutput().constData());
    // An entry of an earlier run with another server is replaced.
    DialEntry old;
    old.localPhoneNumber = QStringLiteral("old.example.test");
    m_dialer->addEntry(Ikev2Protocol::kEntryName, old);
    m_dialer->setScript({{ds::OpenPort, 0, 0}, {ds::Authenticate, 0, 0}, {ds::Connected, 0, 50}});
    // Listed before the driver exists, as start() leads to temporary files in this folder; the
    // same list must come back at the end.
    const QStringList filesBefore = filesIn(m_tempDir);

    Ikev2Protocol driver(vpnConfiguration());
    QSignalSpy stateSpy(&driver, &VpnProtocol::connectionStateChanged);
    // NoError only says that the attempt has begun. Import, dial and connection follow from the
    // event loop, hence the wait below.
    QCOMPARE(driver.start(), ec::NoError);
    QVERIFY(waitFor([&] { return driver.isConnected(); }, kWaitMs));
    // Three notifications lead to only two states after Connecting: OpenPort and Authenticate both
    // mean Preparing, and a state that does not change is not signalled again.
    QCOMPARE(states(stateSpy), (States{Vpn::Connecting, Vpn::Preparing, Vpn::Connected}));

    // The certificate tool got the bundle with its password.
    QVERIFY(m_standin->waitForCalls(QStringLiteral("start")));
    const QList<QJsonObject> programs = m_standin->calls(QStringLiteral("setProgram"));
    QCOMPARE(programs.size(), 1);
    QCOMPARE(programs.first().value(QLatin1String("args")).toArray(), QJsonArray{4});
    // The recorded "args" are the parameters of the call, and its first parameter is itself the
    // argument list. Hence the two nested arrays.
    const QJsonArray argv =
        m_standin->calls(QStringLiteral("setArguments")).first().value(QLatin1String("args")).toArray().at(0).toArray();
    // The expected order is -f, -importpfx, -p, the password file, the bundle file, NoExport. The
    // failed-import test also relies on the bundle file being at index 4.
    QCOMPARE(argv.size(), 6);
    QCOMPARE(argv.at(0).toString(), QStringLiteral("-f"));
    QCOMPARE(argv.at(1).toString(), QStringLiteral("-importpfx"));
    QCOMPARE(argv.at(2).toString(), QStringLiteral("-p"));
    // The password reaches the tool in an owner-only file, never on its
    // command line.
    for (const QJsonValue &argument : argv)
        QVERIFY(!argument.toString().contains(QLatin1String("bundle-secret")));
    const QString passwordFile = argv.at(3).toString();
    QCOMPARE(QFileInfo(passwordFile).absolutePath(), QFileInfo(m_tempDir).absoluteFilePath());
    const QString certificateFile = argv.at(4).toString();
    QCOMPARE(QFileInfo(certificateFile).absolutePath(), QFileInfo(m_tempDir).absoluteFilePath());
    QCOMPARE(argv.at(5).toString(), QStringLiteral("NoExport"));
    // The copy appears only once the tool has run, which may be later than the recorded start
    // call.
    QVERIFY(waitFor([&] { return QFile::exists(m_copy); }, kWaitMs));
    QFile copy(m_copy);
    QVERIFY(copy.open(QIODevice::ReadOnly));
    QCOMPARE(copy.readAll(), kBundle);
    QFile passwordCopy(m_passwordCopy);
    QVERIFY(passwordCopy.open(QIODevice::ReadOnly));
    QCOMPARE(passwordCopy.readAll(), QByteArrayLiteral("bundle-secret"));
    // ... and the temporary files are gone once the import has ended.
    QVERIFY(waitFor([&] { return !QFile::exists(certificateFile) && !QFile::exists(passwordFile); }, kWaitMs));
    QCOMPARE(filesIn(m_tempDir), filesBefore);

    // The entry: IKEv2 only, machine certificates, to the configured host.
    const DialEntry entry = m_dialer->entries().value(Ikev2Protocol::kEntryName);
    QCOMPARE(entry.localPhoneNumber, QStringLiteral("vpn.example.test"));
    QCOMPARE(entry.type, 2u);
    QCOMPARE(entry.redialCount, 1u);
    QCOMPARE(entry.redialPauseSeconds, 60u);
    QCOMPARE(entry.networkProtocols, 12u);
    QCOMPARE(entry.encryptionType, 2u);
    QCOMPARE(entry.deviceType, QStringLiteral("vpn"));
    QCOMPARE(entry.options, 0x1010u);
    // Only this one bit is required here, whereas options above must match as a whole.
    QVERIFY(entry.options2 & 0x400000u);
    QCOMPARE(entry.vpnStrategy, 7u);
    QCOMPARE(m_dialer->ipsecCommands(),
             QStringList{QStringLiteral(
                 "-command \"Set-VpnConnectionIPsecConfiguration\" -ConnectionName 'TessaroVPN IKEv2' "
                 "-AuthenticationTransformConstants GCMAES128 -CipherTransformConstants GCMAES128 -EncryptionMethod "
                 "AES256 -IntegrityCheckMethod SHA256 -PfsGroup PFS2048 -DHGroup Group14 -PassThru -Force\"")});
    QCOMPARE(m_dialer->dialledEntries(), QStringList{Ikev2Protocol::kEntryName});

    driver.stop();
    // Checked right after stop() without waiting, so the hang-up and the change to disconnected
    // have to be complete when stop() returns.
    QCOMPARE(m_dialer->hungUp().size(), 1);
    QVERIFY(driver.isDisconnected());
}

void TestIkev2Protocol::dialerNotifications_data()
{
    // A row's script is played as it stands and need not reach Connected; the expected list leaves
    // out the leading Connecting, which the test adds itself.
    QTest::addColumn<Steps>("steps");
    QTest::addColumn<States>("expected"); // after Connecting

    QTest::newRow("connected, then disconnected")
        << Steps{{ds::OpenPort, 0, 0}, {ds::Connected, 0, 0}, {ds::Disconnected, 0, 0}}
        << States{Vpn::Preparing, Vpn::Connected, Vpn::Disconnected};
    // The error number turns this notification into Disconnected, not Error; the next row sends
    // the same state with error 0 and expects no change at all.
    QTest::newRow("authentication error")
        << Steps{{ds::Authenticate, 0, 0}, {ds::AuthNotify, 691, 0}} << States{Vpn::Preparing, Vpn::Disconnected};
    QTest::newRow("auth notify without error changes nothing") << Steps{{ds::AuthNotify, 0, 0}} << States{};
    QTest::newRow("auth retry") << Steps{{ds::AuthRetry, 0, 0}} << States{Vpn::Preparing};
    // Expired passwords end in the Error state, although the test below still expects lastError()
    // to be NoError.
    QTest::newRow("password expired") << Steps{{ds::OpenPort, 0, 0}, {ds::PasswordExpired, 0, 0}}
                                      << States{Vpn::Preparing, Vpn::Error};
    // The plain numbers 13, 14 and 9999 have no named constant in this row; they must be ignored
    // just like the three named states before them.
    QTest::newRow("callback, interactive and unknown states change nothing") << Steps{{ds::AuthCallback, 0, 0},
                                                                                      {ds::SubEntryDisconnected, 0, 0},
                                                                                      {ds::Interactive, 0, 0},
                                                                                      {13, 0, 0},
                                                                                      {14, 0, 0},
                                                                                      {9999, 0, 0}}
                                                                             << States{};
}

void TestIkev2Protocol::dialerNotifications()
{
    QFETCH(Steps, steps);
    QFETCH(States, expected);
    QVERIFY2(startService(), m_standin->errorOutput().constData());
    // Set before start(), because the script is played when the driver dials.
    m_dialer->setScript(steps);

    Ikev2Protocol driver(vpnConfiguration());
    QSignalSpy stateSpy(&driver, &VpnProtocol::connectionStateChanged);
    QCOMPARE(driver.start(), ec::NoError);
    // The dial follows the certificate's import, from the event loop.
    QVERIFY(waitFor([&] { return !m_dialer->dialledEntries().isEmpty(); }, kWaitMs));
    // First waits until the dialer's thread has delivered everything, then hands the events queued
    // for the driver to it at once. The other way round, a late notification would be missing from
    // the recorded states.
    m_dialer->waitForNotifications();
    QCoreApplication::sendPostedEvents(&driver);
    // The whole list is compared, so in rows with an empty expectation any state after Connecting
    // is a failure.
    QCOMPARE(states(stateSpy), States{Vpn::Connecting} + expected);
    QCOMPARE(driver.lastError(), ec::NoError);
}

void TestIkev2Protocol::certificateFileGoneAfterFailedImport_data()
{
    QTest::addColumn<bool>("programKnown");
    // In this row the tool runs and exits with 1; in the next the service has no program to run.
    // Both must remove the temporary files.
    QTest::newRow("tool fails") << true;
    QTest::newRow("tool cannot start") << false;
}

void TestIkev2Protocol::certificateFileGoneAfterFailedImport()
{
    QFETCH(bool, programKnown);
    // Takes back the program that init() registered as number 4. This has to happen before the
    // service starts with its configuration.
    if (!programKnown)
        m_standin->config().remove(QStringLiteral("programs"));
    qputenv("CERTUTIL_STANDIN_EXIT", "1");
    QVERIFY2(startService(), m_standin->errorOutput().constData());
    m_dialer->setScript({{ds::Connected, 0, 0}});
    const QStringList filesBefore = filesIn(m_tempDir);

    Ikev2Protocol driver(vpnConfiguration());
    QCOMPARE(driver.start(), ec::NoError);
    QVERIFY(m_standin->waitForCalls(QStringLiteral("setArguments")));
    // Takes the bundle's path from index 4 of the recorded argument list, so that the wait below
    // can watch that very file.
    const QString certificateFile = m_standin->calls(QStringLiteral("setArguments"))
                                        .first()
                                        .value(QLatin1String("args"))
                                        .toArray()
                                        .at(0)
                                        .toArray()
                                        .at(4)
                                        .toString();
    QVERIFY(waitFor([&] { return !QFile::exists(certificateFile); }, kWaitMs));
    // The whole folder is compared, so a password file left behind is noticed as well as the
    // bundle.
    QCOMPARE(filesIn(m_tempDir), filesBefore);
}

// The service is deliberately not started. start() still returns NoError, since the failed
// connection shows up only later, through lastError() and the Error state.
void TestIkev2Protocol::serviceNotRunning()
{
    const QStringList filesBefore = filesIn(m_tempDir);
    m_dialer->setScript({{ds::Connected, 0, 0}});
    Ikev2Protocol driver(vpnConfiguration());
    QSignalSpy stateSpy(&driver, &VpnProtocol::connectionStateChanged);
    QCOMPARE(driver.start(), ec::NoError);
    QVERIFY(waitFor([&] { return driver.lastError() == ec::TessaroServiceConnectionFailed; }, kWaitMs));
    QCOMPARE(states(stateSpy), (States{Vpn::Connecting, Vpn::Error}));
    // The script would report Connected at the first dial, so an empty list shows that the driver
    // gave up before dialling.
    QVERIFY(m_dialer->dialledEntries().isEmpty());
    QCOMPARE(filesIn(m_tempDir), filesBefore);
}

void TestIkev2Protocol::hangUpFails()
{
    QVERIFY2(startService(), m_standin->errorOutput().constData());
    m_dialer->setScript({{ds::Connected, 0, 0}});
    Ikev2Protocol driver(vpnConfiguration());
    QCOMPARE(driver.start(), ec::NoError);
    QVERIFY(waitFor([&] { return driver.isConnected(); }, kWaitMs));
    m_dialer->setHangUpResult(6); // invalid handle
    // Created only after the connection is up, so the list holds just what stop() causes:
    // Disconnecting, then Error in place of Disconnected.
    QSignalSpy stateSpy(&driver, &VpnProtocol::connectionStateChanged);
    driver.stop();
    QCOMPARE(states(stateSpy), (States{Vpn::Disconnecting, Vpn::Error}));
    // Restored while the driver still exists, so that a hang-up during its destruction or in
    // cleanup() does not meet the failure again.
    m_dialer->setHangUpResult(0);
}

void TestIkev2Protocol::notificationsAfterDeletion()
{
    QVERIFY2(startService(), m_standin->errorOutput().constData());
    // A notification still under way when its driver is deleted is dropped.
    m_dialer->setScript({{ds::OpenPort, 0, 0}, {ds::Connected, 0, 300}});
    auto first = std::make_unique<Ikev2Protocol>(vpnConfiguration());
    QCOMPARE(first->start(), ec::NoError);
    first.reset();
    m_dialer->waitForNotifications();
    QCoreApplication::processEvents();

    // A driver deleted after a newer one was made leaves the newer one the
    // current driver.
    auto older = std::make_unique<Ikev2Protocol>(vpnConfiguration());
    // The order is the point: this one is made second and thereby becomes the current driver, and
    // deleting the older one must not clear that.
    Ikev2Protocol newer(vpnConfiguration());
    older.reset();
    // The callback is static and is given no driver, so it can reach one only through what the
    // class keeps as current. This driver was never started; the notification alone has to bring
    // it to Connected.
    Ikev2Protocol::rasDialCallback(tessaro::platform::kDialEventMessage, ds::Connected, 0);
    QVERIFY(waitFor([&] { return newer.isConnected(); }, kWaitMs));
}

void TestIkev2Protocol::noCharonAnswering()
{
    QVERIFY2(startService(), m_standin->errorOutput().constData());
    // This platform's dialer is strongSwan's; no charon answers at the
    // socket it was given.
    RemoteAccessDialer::setInstance(nullptr);
    // With no instance set, instance() falls back to the platform's dialer. The scripted one still
    // belongs to the fixture, and cleanup() deletes it as usual.
    QVERIFY(dynamic_cast<StrongSwanDialer *>(RemoteAccessDialer::instance()));
    QVERIFY(!RemoteAccessDialer::instance()->canDial());

    // The driver refuses at once, before it imports anything.
    const QStringList filesBefore = filesIn(m_tempDir);
    Ikev2Protocol driver(vpnConfiguration());
    QSignalSpy stateSpy(&driver, &VpnProtocol::connectionStateChanged);
    // Here the refusal is the return value itself, unlike a stopped service, where start()
    // succeeds and fails later. Connecting is never signalled, so Error is the single state.
    QCOMPARE(driver.start(), ec::NotSupportedOnThisPlatform);
    QCOMPARE(driver.lastError(), ec::NotSupportedOnThisPlatform);
    QCOMPARE(states(stateSpy), States{Vpn::Error});
    // Keeps the event loop running for a moment, so that an import begun by mistake would reach
    // the service before the checks. The service was started for the same reason: otherwise no
    // call could be recorded.
    QTest::qWait(200);
    QVERIFY(m_standin->calls(QStringLiteral("createPrivilegedProcess")).isEmpty());
    QCOMPARE(filesIn(m_tempDir), filesBefore);
}

void TestIkev2Protocol::factoryMakesIkev2Driver()
{
    // The factory returns a plain pointer that the caller owns, and the Ipsec container must give
    // the IKEv2 driver.
    std::unique_ptr<VpnProtocol> driver(VpnProtocol::factory(tessaro::ContainerEnumNS::Ipsec, vpnConfiguration()));
    QVERIFY(qobject_cast<Ikev2Protocol *>(driver.get()));
}

// Creates a QCoreApplication without any GUI; the queued notifications and the waits in these
// tests need its event loop.
QTEST_GUILESS_MAIN(TestIkev2Protocol)
#include "tst_ikev2protocol.moc"
