// IKEv2 end to end: the driver with this platform's dialer (strongSwan) and
// the certificate-import tool run by the privileged-service stand-in as
// program 4, against a real strongSwan server in another network namespace
// (tests/support/strongswannetnskit.h).

#include "core/ipc/ipcclient.h"
#include "platform/ras/strongswandialer.h"
#include "tests/support/debianpackages.h"
#include "tests/support/servicestandin.h"
#include "tests/support/strongswannetnskit.h"
#include "tests/support/testenv.h"
#include "vpn/protocols/ikev2protocol.h"

#include <QDirIterator>
#include <QFile>
#include <QSignalSpy>
#include <QTest>

#include <memory>

using tessaro::platform::RemoteAccessDialer;
using tessaro::platform::StrongSwanDialer;
using tessaro::test::ServiceStandIn;
using tessaro::test::StrongSwanNetnsKit;
using tessaro::test::waitFor;
using States = QList<Vpn::ConnectionState>;
namespace ec = tessaro::error_code_ns;

// Qt Test stores data columns by metatype, so Bundle has to be registered before addColumn and
// QFETCH can carry it from the data functions to the tests.
Q_DECLARE_METATYPE(StrongSwanNetnsKit::Bundle)

namespace {

// Upper bound for one dial attempt to end, whichever way it ends. kWaitMs bounds the shorter waits
// after a tunnel was up: the server forgetting the client, or the client noticing a drop.
constexpr int kConnectMs = 60000;
constexpr int kWaitMs = 20000;
const QString kImportTool = QStringLiteral(TESSARO_BINARY_DIR "/platform/certimport/tessaro-cert-import");

// Returns the states in the order they were emitted, taken from the first argument of each
// recorded signal. Comparing this whole list makes an extra or repeated state fail a test just as
// a missing one does.
States states(const QSignalSpy &spy)
{
    States result;
    for (const QVariantList &arguments : spy)
        result << arguments.at(0).value<Vpn::ConnectionState>();
    return result;
}

} // namespace

class TestIkev2Tunnel : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void connectsPassesTrafficAndDisconnects_data();
    void connectsPassesTrafficAndDisconnects();
    void serverDropIsReported();
    void refusedLogins_data();
    void refusedLogins();
    void missingPluginsAreNamed_data();
    void missingPluginsAreNamed();

private:
    QJsonObject vpnConfiguration(StrongSwanNetnsKit::Bundle bundle) const;
    QString failureLog();

    // The dialer is built from the kit's client endpoint, so the kit is created first and released
    // last.
    std::unique_ptr<StrongSwanNetnsKit> m_kit;
    std::unique_ptr<StrongSwanDialer> m_dialer;
    std::unique_ptr<ServiceStandIn> m_standin;
    int m_run = 0;
};

// Builds the configuration the driver reads. The bundle is binary, so it travels as base64 text
// inside the JSON, next to the password that opens it.
QJsonObject TestIkev2Tunnel::vpnConfiguration(StrongSwanNetnsKit::Bundle bundle) const
{
    const QString host = StrongSwanNetnsKit::serverAddress();
    return QJsonObject{
        {QStringLiteral("protocol"), QStringLiteral("ikev2")},
        {QStringLiteral("ikev2_config_data"),
         QJsonObject{{QStringLiteral("cert"), QString::fromLatin1(m_kit->clientBundle(bundle).toBase64())},
                     {QStringLiteral("password"), StrongSwanNetnsKit::bundlePassword(bundle)},
                     {QStringLiteral("hostName"), host}}},
        {QStringLiteral("hostName"), host},
    };
}

QString TestIkev2Tunnel::failureLog()
{
    return QString::fromUtf8(m_kit->logs().right(6000) + "\n[service]\n" + m_standin->errorOutput());
}

void TestIkev2Tunnel::initTestCase()
{
    const QString reason = StrongSwanNetnsKit::unavailableReason();
    // A machine that cannot run the network kit fails here instead of skipping, and Qt Test then
    // runs none of the test functions.
    QVERIFY2(reason.isEmpty(), qPrintable(reason));
    m_kit = std::make_unique<StrongSwanNetnsKit>();
    QString error;
    QVERIFY2(m_kit->setUp(&error), qPrintable(error));
    // The import tool, run by the service, finds the store where the
    // dialer looks.
    qputenv("TESSARO_IKEV2_STORE", m_kit->clientEndpoint().storeDir.toUtf8());
    m_dialer = std::make_unique<StrongSwanDialer>(m_kit->clientEndpoint());
    // Only a raw pointer is registered; m_dialer keeps the ownership and has to outlive the
    // registration.
    RemoteAccessDialer::setInstance(m_dialer.get());
}

void TestIkev2Tunnel::cleanupTestCase()
{
    // The global pointer is cleared before the dialer is destroyed, so nothing can reach a deleted
    // object through it.
    RemoteAccessDialer::setInstance(nullptr);
    m_dialer.reset();
    m_kit.reset();
    qunsetenv("TESSARO_IKEV2_STORE");
}

void TestIkev2Tunnel::init()
{
    ++m_run;
    m_standin = std::make_unique<ServiceStandIn>(tessaro::test::scratchDir() + QStringLiteral("/standin%1").arg(m_run));
    m_standin->setProgram(4, kImportTool);
    // Each case dials with the certificate it imports itself.
    QDir(m_kit->clientEndpoint().storeDir).removeRecursively();
    QVERIFY2(m_standin->start(), m_standin->errorOutput().constData());
}

void TestIkev2Tunnel::cleanup()
{
    m_standin.reset();
    IpcClient::ReleaseInstance();
}

void TestIkev2Tunnel::connectsPassesTrafficAndDisconnects_data()
{
    QTest::addColumn<StrongSwanNetnsKit::Bundle>("bundle");
    QTest::newRow("bundle with a password") << StrongSwanNetnsKit::Bundle::ServerCa;
    QTest::newRow("configurator's bundle, no password") << StrongSwanNetnsKit::Bundle::ServerCaNss;
}

void TestIkev2Tunnel::connectsPassesTrafficAndDisconnects()
{
    QFETCH(StrongSwanNetnsKit::Bundle, bundle);
    QVERIFY(m_dialer->canDial());
    Ikev2Protocol driver(vpnConfiguration(bundle));
    // The spy is attached before start(), otherwise states emitted during that call would be lost.
    QSignalSpy stateSpy(&driver, &VpnProtocol::connectionStateChanged);
    QCOMPARE(driver.start(), ec::NoError);
    // Waiting for either end state lets a refused attempt fail at once with its logs, not after
    // the full minute.
    QVERIFY2(waitFor([&] { return driver.isConnected() || driver.isDisconnected(); }, kConnectMs),
             qPrintable(failureLog()));
    QVERIFY2(driver.isConnected(), qPrintable(failureLog()));
    QCOMPARE(states(stateSpy), (States{Vpn::Connecting, Vpn::Preparing, Vpn::Connected}));
    // The driver's own state is not enough: the server must list the connection too, and a ping
    // must get through the tunnel.
    QVERIFY(m_kit->serverHasConnection());
    QVERIFY2(m_kit->pingThroughTunnel(), qPrintable(failureLog()));

    // The store keeps the certificate and its key owner-only, and never the
    // bundle's password.
    const QString store = m_kit->clientEndpoint().storeDir;
    QVERIFY(QFile::exists(m_kit->clientEndpoint().certificateFile()));
    // The mask 0x0077 selects Qt's group bits (0x0070) and other bits (0x0007). A key file with
    // owner read and write only, 0x6600 in Qt's flags, leaves 0.
    QCOMPARE(QFile::permissions(m_kit->clientEndpoint().privateKeyFile()) & 0x0077, QFileDevice::Permissions());
    const QByteArray password = StrongSwanNetnsKit::bundlePassword(bundle).toUtf8();
    // Every byte array contains the empty one, so the search is skipped for a bundle that has no
    // password.
    for (QDirIterator it(store, QDir::Files, QDirIterator::Subdirectories); it.hasNext() && !password.isEmpty();) {
        QFile file(it.next());
        QVERIFY(file.open(QIODevice::ReadOnly));
        QVERIFY2(!file.readAll().contains(password), qPrintable(file.fileName()));
    }

    // Forgets the states of the connect, so the next comparison covers stop() alone.
    stateSpy.clear();
    driver.stop();
    // There is no wait here: stop() has to reach Disconnected before it returns.
    QCOMPARE(states(stateSpy), (States{Vpn::Disconnecting, Vpn::Disconnected}));
    QVERIFY(!m_kit->clientHasConnection());
    // The server learns of the end over the network, a moment after the client, so its side is
    // polled.
    QVERIFY(waitFor([&] { return !m_kit->serverHasConnection(); }, kWaitMs));
    // The same ping now has to fail, which shows that the earlier one really went through the
    // tunnel and not by some other route.
    QVERIFY(!m_kit->pingThroughTunnel());
}

void TestIkev2Tunnel::serverDropIsReported()
{
    Ikev2Protocol driver(vpnConfiguration(StrongSwanNetnsKit::Bundle::ServerCa));
    QCOMPARE(driver.start(), ec::NoError);
    QVERIFY2(waitFor([&] { return driver.isConnected(); }, kConnectMs), qPrintable(failureLog()));
    // Attached only after the tunnel is up, so the list holds nothing but the server's drop.
    // Disconnecting must not appear in it, since nobody called stop().
    QSignalSpy stateSpy(&driver, &VpnProtocol::connectionStateChanged);
    QString error;
    QVERIFY2(m_kit->dropFromServer(&error), qPrintable(error));
    QVERIFY2(waitFor([&] { return driver.isDisconnected(); }, kWaitMs), qPrintable(failureLog()));
    QCOMPARE(states(stateSpy), States{Vpn::Disconnected});
    QVERIFY(!m_kit->clientHasConnection());
}

void TestIkev2Tunnel::refusedLogins_data()
{
    QTest::addColumn<StrongSwanNetnsKit::Bundle>("bundle");
    QTest::addColumn<bool>("wrongPassword");
    // This bundle opens with its password, but the server does not accept its certificate.
    QTest::newRow("certificate of another CA") << StrongSwanNetnsKit::Bundle::OtherCa << false;
    // The bundle is not imported, so there is no certificate to dial with.
    QTest::newRow("wrong bundle password") << StrongSwanNetnsKit::Bundle::ServerCa << true;
}

void TestIkev2Tunnel::refusedLogins()
{
    QFETCH(StrongSwanNetnsKit::Bundle, bundle);
    QFETCH(bool, wrongPassword);
    QJsonObject configuration = vpnConfiguration(bundle);
    if (wrongPassword) {
        // QJsonObject hands out copies of nested objects, so the changed client part has to be
        // inserted back into the configuration.
        QJsonObject client = configuration.value(QStringLiteral("ikev2_config_data")).toObject();
        client.insert(QStringLiteral("password"), QStringLiteral("not the password"));
        configuration.insert(QStringLiteral("ikev2_config_data"), client);
    }
    Ikev2Protocol driver(configuration);
    QSignalSpy stateSpy(&driver, &VpnProtocol::connectionStateChanged);
    // start() reports NoError even for a login that is going to fail; the refusal shows only in
    // the later states.
    QCOMPARE(driver.start(), ec::NoError);
    // The dialer's notifications end the attempt; the driver sets no error
    // code of its own.
    QVERIFY2(waitFor([&] { return driver.isDisconnected() || driver.isConnected(); }, kConnectMs),
             qPrintable(failureLog()));
    QCOMPARE(states(stateSpy), (States{Vpn::Connecting, Vpn::Preparing, Vpn::Disconnected}));
    QCOMPARE(driver.lastError(), ec::NoError);
    QVERIFY(!m_kit->clientHasConnection());
    QVERIFY(!m_kit->serverHasConnection());
    // Reads as "a wrong password implies no key file". The row with the other CA may have imported
    // its key, so the check passes there in any case.
    QVERIFY(!QFile::exists(m_kit->clientEndpoint().privateKeyFile()) || !wrongPassword);
}

void TestIkev2Tunnel::missingPluginsAreNamed_data()
{
    // strongSwan's own lines, as charon and swanctl print them.
    QTest::addColumn<QByteArray>("output");
    // Fragments the message must contain. An empty list means that there must be no message at
    // all.
    QTest::addColumn<QStringList>("named");
    QTest::newRow("plugin files missing")
        << QByteArray("plugin 'openssl': failed to load - openssl_plugin_create not found and no plugin file available\n"
                      "plugin 'aesni': failed to load - aesni_plugin_create not found and no plugin file available\n"
                      "plugin 'kernel-libipsec': failed to load - kernel_libipsec_plugin_create not found and no "
                      "plugin file available\n"
                      "parsing X509 certificate failed\n")
        << QStringList{QStringLiteral("openssl, aesni, kernel-libipsec"),
                       QStringLiteral("libstrongswan-standard-plugins (openssl, aesni)"),
                       QStringLiteral("libcharon-extra-plugins (kernel-libipsec)")};
    QTest::newRow("a library of a plugin missing")
        << QByteArray("plugin 'curl' failed to load: libcurl.so.4: cannot open shared object file: No such file or "
                      "directory\n")
        << QStringList{QStringLiteral("curl (package libstrongswan-extra-plugins): libcurl.so.4")};
    // Here the plugin's code was found and returned NULL by itself, so no package is missing and
    // nothing is to be named.
    QTest::newRow("a plugin that declines to work here")
        << QByteArray("plugin 'tpm': failed to load - tpm_plugin_create returned NULL\n") << QStringList{};
    QTest::newRow("every plugin loaded")
        << QByteArray("loaded plugins: charon aes sha1 sha2 openssl x509 pem kernel-libipsec vici\n") << QStringList{};
}

void TestIkev2Tunnel::missingPluginsAreNamed()
{
    QFETCH(QByteArray, output);
    QFETCH(QStringList, named);
    const QString message = tessaro::test::strongSwanPluginsMessage(output);
    // Checked before the fragments, because the loop below would pass without a single comparison
    // when the list is empty.
    QCOMPARE(message.isEmpty(), named.isEmpty());
    for (const QString &text : named)
        QVERIFY2(message.contains(text), qPrintable(message));
}

QTEST_GUILESS_MAIN(TestIkev2Tunnel)
#include "tst_ikev2tunnel.moc"
