// The real client binary, offscreen, in a private home with its own keyring:
// one instance per user (a second start raises the first and ends, another
// user's start does not see it), the command line ("--cleanup", "--import",
// "--connect"), a main document that does not load, and the end of the
// program while connected: SIGTERM as an outside request, and the user
// closing the window on a desktop without a tray.

#include "core/configs/apiutils.h"
#include "core/settings/secureappsettingsrepository.h"
#include "core/settings/secureqsettings.h"
#include "core/settings/secureserversrepository.h"
#include "tests/support/otheruser.h"
#include "tests/support/servicestandin.h"
#include "tests/support/testenv.h"
#include "tests/support/tunnelbackendstandin.h"
#include "tests/support/wireguardnetnskit.h"

#include <QDir>
#include <QFile>
#include <QJsonObject>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

#include <csignal>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const QString kStarted = QStringLiteral("Started Quenvar version");
const QString kShown = QStringLiteral("main window shown");
const QString kAlreadyRunning = QStringLiteral("TessaroVPN is already running");
// Generous bounds for a loaded machine; a healthy run takes a fraction.
constexpr int kStartMs = 60000;
constexpr int kExitMs = 20000;

QString wireGuardText(const QString &endpoint)
{
    return QStringLiteral("[Interface]\nPrivateKey = priv\nAddress = 10.0.0.2/32\n\n[Peer]\nPublicKey = pub\n"
                          "AllowedIPs = 0.0.0.0/0\nEndpoint = ") +
           endpoint + QStringLiteral("\n");
}

// One run of the client; its output (both channels) is collected as it comes.
class Client
{
public:
    explicit Client(const QStringList &arguments, const QProcessEnvironment &extra = {},
                    std::function<void()> childSetup = {}, const QString &program = QStringLiteral(QUENVAR_BINARY))
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        for (const QString &key : extra.keys())
            environment.insert(key, extra.value(key));
        m_process.setProcessEnvironment(environment);
        m_process.setProcessChannelMode(QProcess::MergedChannels);
        if (childSetup)
            m_process.setChildProcessModifier(childSetup);
        QObject::connect(&m_process, &QProcess::readyRead, [this] { m_output += m_process.readAll(); });
        m_process.start(program, arguments);
    }

    ~Client()
    {
        if (m_process.state() != QProcess::NotRunning) {
            m_process.kill();
            m_process.waitForFinished(kExitMs);
        }
    }

    bool started() { return m_process.waitForStarted(kExitMs); }
    QString output() const { return QString::fromUtf8(m_output); }
    bool has(const QString &text) const { return output().contains(text); }
    bool running() const { return m_process.state() == QProcess::Running; }
    void terminate() { ::kill(static_cast<pid_t>(m_process.processId()), SIGTERM); }
    QProcess &process() { return m_process; }

private:
    QProcess m_process;
    QByteArray m_output;
};

// A virtual X display (Xvfb) of the test's own, and the window manager's
// request to close a window, as the user's press of its close button sends it.
class VirtualDisplay
{
public:
    ~VirtualDisplay()
    {
        if (m_server.state() != QProcess::NotRunning) {
            m_server.terminate();
            if (!m_server.waitForFinished(kExitMs)) {
                m_server.kill();
                m_server.waitForFinished(kExitMs);
            }
        }
    }

    bool start()
    {
        // A display number no other X server of this machine holds.
        for (int number = 90 + int(::getpid() % 50); number < 200; ++number) {
            if (QFile::exists(QStringLiteral("/tmp/.X11-unix/X%1").arg(number))
                || QFile::exists(QStringLiteral("/tmp/.X%1-lock").arg(number)))
                continue;
            m_name = QStringLiteral(":%1").arg(number);
            m_server.setProcessChannelMode(QProcess::MergedChannels);
            m_server.start(QStringLiteral("Xvfb"), {m_name, QStringLiteral("-nolisten"), QStringLiteral("tcp"),
                                                     QStringLiteral("-screen"), QStringLiteral("0"),
                                                     QStringLiteral("1280x1024x24")});
            if (!m_server.waitForStarted(kExitMs)) {
                m_error = QStringLiteral("Xvfb did not start: ") + m_server.errorString();
                return false;
            }
            const QString socket = QStringLiteral("/tmp/.X11-unix/X%1").arg(number);
            if (tessaro::test::waitFor([&] { return QFile::exists(socket) || m_server.state() == QProcess::NotRunning; },
                                       kExitMs)
                && m_server.state() == QProcess::Running)
                return true;
            m_error = QStringLiteral("Xvfb did not open its display: ") + QString::fromUtf8(m_server.readAll());
            return false;
        }
        m_error = QStringLiteral("no free display number");
        return false;
    }

    QString name() const { return m_name; }
    QString errorText() const { return m_error; }

    bool closeWindow(const QString &title)
    {
        QProcess closer;
        closer.setProcessChannelMode(QProcess::MergedChannels);
        closer.start(tessaro::test::systemPython3(), {QStringLiteral(TESSARO_X11_CLOSE_WINDOW), m_name, title});
        if (!closer.waitForFinished(kExitMs) || closer.exitStatus() != QProcess::NormalExit || closer.exitCode() != 0) {
            m_error = QStringLiteral("no window \"%1\" was asked to close: ").arg(title)
                      + QString::fromUtf8(closer.readAll());
            return false;
        }
        return true;
    }

private:
    QProcess m_server;
    QString m_name;
    QString m_error;
};

// Qt's own warnings that a shutdown must never print: objects torn down on
// the wrong thread.
bool hasShutdownWarnings(const QString &output)
{
    static const QStringList kWarnings{QStringLiteral("Timers cannot be stopped from another thread"),
                                       QStringLiteral("Timers cannot be killed from another thread"),
                                       QStringLiteral("Cannot send events to objects owned by a different thread"),
                                       QStringLiteral("QThread: Destroyed while thread is still running"),
                                       QStringLiteral("QSocketNotifier: Socket notifiers cannot be enabled or "
                                                      "disabled from another thread")};
    for (const QString &warning : kWarnings) {
        if (output.contains(warning))
            return true;
    }
    return false;
}

// A desktop's system tray on the virtual display (see x11_tray_standin.py).
class TrayStandIn
{
public:
    ~TrayStandIn()
    {
        if (m_process.state() == QProcess::NotRunning)
            return;
        m_process.closeWriteChannel();
        if (!m_process.waitForFinished(kExitMs)) {
            m_process.kill();
            m_process.waitForFinished(kExitMs);
        }
    }

    bool start(const QString &displayName)
    {
        m_process.start(tessaro::test::systemPython3(), {QStringLiteral(TESSARO_X11_TRAY_STANDIN), displayName});
        if (!m_process.waitForStarted(kExitMs))
            return false;
        return tessaro::test::waitFor(
            [this] {
                m_output += m_process.readAllStandardOutput();
                return m_output.contains("ready") || m_process.state() == QProcess::NotRunning;
            },
            kExitMs) &&
               m_process.state() == QProcess::Running;
    }

    QString errorText() { return QString::fromUtf8(m_output + m_process.readAllStandardError()); }

private:
    QProcess m_process;
    QByteArray m_output;
};

// The stored servers of the client's own store ("Quenvar"/"Quenvar").
std::unique_ptr<SecureQSettings> clientStore()
{
    return std::make_unique<SecureQSettings>(QStringLiteral("Quenvar"), QStringLiteral("Quenvar"));
}

} // namespace

class TestApplication : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void secondInstanceRaisesFirst();
    void autostartWithoutTrayShowsTheWindow();
    void otherUserDoesNotSeeInstance();
    void cleanup_();
    void importAddsServer();
    void connectOption_data();
    void connectOption();
    void missingMainDocument();
    void sigtermEndsCleanly();
    void quitWhileConnected_data();
    void quitWhileConnected();

private:
    void prepareServers(int count);
};

void TestApplication::initTestCase()
{
    // The paths of the client's own files (logs, settings) in this home.
    QCoreApplication::setOrganizationName(QStringLiteral("Quenvar"));
    QCoreApplication::setApplicationName(QStringLiteral("Quenvar"));
}

void TestApplication::init()
{
    clientStore()->clearSettings();
}

void TestApplication::prepareServers(int count)
{
    auto settings = clientStore();
    SecureServersRepository servers(settings.get());
    for (int i = 0; i < count; ++i) {
        const QJsonObject server{{"description", QStringLiteral("Lab %1").arg(i)},
                                 {"hostName", QStringLiteral("192.0.2.%1").arg(10 + i)},
                                 {"userName", "root"},
                                 {"password", "not-a-real-password"},
                                 {"port", 22}};
        QVERIFY(!servers.addServer(QString(), server, ApiUtils::getConfigType(server)).isEmpty());
    }
}

void TestApplication::secondInstanceRaisesFirst()
{
    // Started by the session on a desktop with a tray, and minimised (the
    // first run turns start minimised on): the window stays hidden.
    VirtualDisplay screen;
    QVERIFY2(screen.start(), qPrintable(screen.errorText()));
    TrayStandIn tray;
    QVERIFY2(tray.start(screen.name()), qPrintable(tray.errorText()));
    QProcessEnvironment desktop;
    desktop.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    desktop.insert(QStringLiteral("DISPLAY"), screen.name());
    Client first({QStringLiteral("--autostart")}, desktop);
    QVERIFY(first.started());
    QTRY_VERIFY_WITH_TIMEOUT(first.has(kStarted), kStartMs);
    QVERIFY2(!first.has(kShown), qPrintable(first.output()));

    // Its options are not looked at: nothing is imported.
    Client second({QStringLiteral("--import"), wireGuardText(QStringLiteral("192.0.2.1:443"))});
    QVERIFY(second.started());
    QVERIFY(second.process().waitForFinished(kExitMs));
    QCOMPARE(second.process().exitStatus(), QProcess::NormalExit);
    QCOMPARE(second.process().exitCode(), 0);
    QVERIFY2(second.has(kAlreadyRunning), qPrintable(second.output()));
    QVERIFY(!second.has(kStarted));

    QTRY_VERIFY_WITH_TIMEOUT(first.has(kShown), kExitMs);
    first.terminate();
    QVERIFY(first.process().waitForFinished(kExitMs));
    QCOMPARE(first.process().exitCode(), 0);
    QCOMPARE(SecureServersRepository(clientStore().get()).serversCount(), 0);
}

// Started by the session on a desktop without a tray (here: offscreen), with
// start minimised on: there would be no way back to a hidden window, so it
// shows.
void TestApplication::autostartWithoutTrayShowsTheWindow()
{
    Client client({QStringLiteral("--autostart")});
    QVERIFY(client.started());
    QTRY_VERIFY_WITH_TIMEOUT(client.has(kStarted), kStartMs);
    // The first run's settings reach the file once the client's event loop
    // runs, which may be after its start line.
    QTRY_VERIFY_WITH_TIMEOUT(SecureAppSettingsRepository(clientStore().get()).isStartMinimized(), kExitMs);
    QTRY_VERIFY2_WITH_TIMEOUT(client.has(kShown), qPrintable(client.output()), kExitMs);
    client.terminate();
    QVERIFY(client.process().waitForFinished(kExitMs));
    QCOMPARE(client.process().exitCode(), 0);
}

void TestApplication::otherUserDoesNotSeeInstance()
{
    Client mine({});
    QVERIFY(mine.started());
    QTRY_VERIFY_WITH_TIMEOUT(mine.has(kStarted), kStartMs);

    // The same program started by another user, with a home of its own. It
    // runs a copy the user can reach, wherever the build folder lies.
    tessaro::test::OtherUserFolder folder;
    const QString program = folder.copyProgram(QStringLiteral(QUENVAR_BINARY));
    QVERIFY2(folder.error().isEmpty(), qPrintable(folder.error()));
    QProcessEnvironment environment = folder.environment();
    environment.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), QStringLiteral("unix:path=/nonexistent"));
    const tessaro::test::OtherUser who = tessaro::test::otherUser();
    const QByteArray home = QFile::encodeName(folder.home());
    const auto asOther = [who, home] {
        tessaro::test::becomeUser(who);
        if (::chdir(home.constData()) != 0)
            ::_exit(126);
    };
    Client other({}, environment, asOther, program);
    QVERIFY(other.started());
    QTRY_VERIFY_WITH_TIMEOUT(other.has(kStarted) || !other.running(), kStartMs);
    QVERIFY2(other.has(kStarted), qPrintable(other.output()));
    QVERIFY(!other.has(kAlreadyRunning));
    // Its own second start finds it: the check works for that user too.
    Client otherAgain({}, environment, asOther, program);
    QVERIFY(otherAgain.started());
    QVERIFY(otherAgain.process().waitForFinished(kStartMs));
    QVERIFY2(otherAgain.has(kAlreadyRunning), qPrintable(otherAgain.output()));
    other.terminate();
    QVERIFY(other.process().waitForFinished(kExitMs));

    // Nor did it raise this user's window a second time.
    QCOMPARE(mine.output().count(kShown), 1);
    mine.terminate();
    QVERIFY(mine.process().waitForFinished(kExitMs));
    QCOMPARE(mine.process().exitCode(), 0);
}

void TestApplication::cleanup_()
{
    const QString logFolder = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    QVERIFY(QDir().mkpath(logFolder + QStringLiteral("/log")));
    const QString oldLog = logFolder + QStringLiteral("/log/old.log");
    QFile file(oldLog);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("a line of an earlier run\n");
    file.close();

    for (const QString &option : {QStringLiteral("--cleanup"), QStringLiteral("-c")}) {
        Client client({option});
        QVERIFY(client.started());
        QVERIFY(client.process().waitForFinished(kExitMs));
        QCOMPARE(client.process().exitStatus(), QProcess::NormalExit);
        QCOMPARE(client.process().exitCode(), 0);
        QVERIFY2(!client.has(kShown) && !client.has(kStarted), qPrintable(client.output()));
        QVERIFY(!QFile::exists(oldLog));
    }
}

void TestApplication::importAddsServer()
{
    Client client({QStringLiteral("--import"), wireGuardText(QStringLiteral("192.0.2.1:443"))});
    QVERIFY(client.started());
    QTRY_VERIFY_WITH_TIMEOUT(client.has(kStarted), kStartMs);
    client.terminate();
    QVERIFY(client.process().waitForFinished(kExitMs));
    QCOMPARE(client.process().exitCode(), 0);
    QCOMPARE(SecureServersRepository(clientStore().get()).serversCount(), 1);
}

void TestApplication::connectOption_data()
{
    QTest::addColumn<QString>("value");
    QTest::addColumn<int>("defaultIndex");
    QTest::addColumn<QString>("logLine");
    QTest::newRow("not a number") << "abc" << 0 << "--connect needs a server index";
    QTest::newRow("beyond the list") << "2" << 0 << "no server at index 2";
    QTest::newRow("negative") << "-1" << 0 << "no server at index -1";
    QTest::newRow("second server") << "1" << 1 << "connecting to the server at index 1";
}

void TestApplication::connectOption()
{
    QFETCH(QString, value);
    QFETCH(int, defaultIndex);
    QFETCH(QString, logLine);
    prepareServers(2);
    QString expectedDefault;
    {
        auto settings = clientStore();
        SecureServersRepository servers(settings.get());
        QVERIFY(servers.setDefaultServer(servers.serverIdAt(0)));
        expectedDefault = servers.serverIdAt(defaultIndex);
    }

    Client client({QStringLiteral("--connect"), value});
    QVERIFY(client.started());
    QTRY_VERIFY_WITH_TIMEOUT(client.has(logLine), kStartMs);
    client.terminate();
    QVERIFY(client.process().waitForFinished(kExitMs));
    QCOMPARE(client.process().exitCode(), 0);
    QCOMPARE(SecureServersRepository(clientStore().get()).defaultServerId(), expectedDefault);
}

void TestApplication::missingMainDocument()
{
    QProcessEnvironment environment;
    environment.insert(QStringLiteral("TESSARO_MAIN_QML_URL"), QStringLiteral("qrc:/ui/qml/NoSuchDocument.qml"));
    Client client({}, environment);
    QVERIFY(client.started());
    QVERIFY(client.process().waitForFinished(kStartMs));
    QCOMPARE(client.process().exitStatus(), QProcess::NormalExit);
    // exit(-1) as the process's status byte.
    QCOMPARE(client.process().exitCode(), 255);
}

void TestApplication::sigtermEndsCleanly()
{
    Client client({});
    QVERIFY(client.started());
    QTRY_VERIFY_WITH_TIMEOUT(client.has(kShown), kStartMs);
    client.terminate();
    QVERIFY(client.process().waitForFinished(kExitMs));
    QCOMPARE(client.process().exitStatus(), QProcess::NormalExit);
    QCOMPARE(client.process().exitCode(), 0);
    QVERIFY2(!hasShutdownWarnings(client.output()), qPrintable(client.output()));
}

namespace {

// The kit's client side as a WireGuard file, as a user would import it.
QString kitConfigText(const tessaro::test::WireGuardNetnsKit &kit)
{
    const QJsonObject c = kit.clientConfig();
    const auto v = [&c](const char *key) { return c.value(QLatin1String(key)).toString(); };
    return QStringLiteral("[Interface]\nPrivateKey = %1\nAddress = 10.77.0.2/32\n\n[Peer]\nPublicKey = %2\n"
                          "PresharedKey = %3\nAllowedIPs = 10.77.0.0/24\nEndpoint = 192.168.77.2:51820\n"
                          "PersistentKeepalive = 1\n")
        .arg(v("client_priv_key"), v("server_pub_key"), v("psk_key"));
}

} // namespace

void TestApplication::quitWhileConnected_data()
{
    QTest::addColumn<bool>("closeWindow");
    // An outside request to end the program.
    QTest::newRow("SIGTERM") << false;
    // The user closes the window on a desktop without a tray (the window's
    // close button, as the window manager sends it): the program ends.
    QTest::newRow("window closed without a tray") << true;
}

void TestApplication::quitWhileConnected()
{
    QFETCH(bool, closeWindow);

    // A real tunnel: WireGuard server in a namespace, the privileged service
    // and the tunnel backend stand-ins, the client connected to it.
    const QString unavailable = tessaro::test::WireGuardNetnsKit::unavailableReason();
    QVERIFY2(unavailable.isEmpty(), qPrintable(unavailable));
    tessaro::test::WireGuardNetnsKit kit;
    QString error;
    QVERIFY2(kit.setUp(&error), qPrintable(error));
    tessaro::test::ServiceStandIn service(tessaro::test::scratchDir() + QStringLiteral("/quit-service"));
    QVERIFY2(service.start(), service.errorOutput().constData());
    tessaro::test::TunnelBackendStandIn backend(tessaro::test::scratchDir() + QStringLiteral("/quit-tunnel"));
    backend.setRealTunnel(kit.clientNamespace(), kit.clientInterface());
    QVERIFY2(backend.start(), backend.errorOutput().constData());

    {
        Client importer({QStringLiteral("--import"), kitConfigText(kit)});
        QVERIFY(importer.started());
        QTRY_VERIFY_WITH_TIMEOUT(importer.has(kStarted), kStartMs);
        importer.terminate();
        QVERIFY(importer.process().waitForFinished(kExitMs));
    }
    {
        auto settings = clientStore();
        QCOMPARE(SecureServersRepository(settings.get()).serversCount(), 1);
        // Auto-connect on as well: its press a second after start must not
        // toggle off the connection the command line opened.
        SecureAppSettingsRepository(settings.get()).setAutoConnect(true);
    }

    // A window closed by the user needs a display with a window system.
    std::unique_ptr<VirtualDisplay> screen;
    QProcessEnvironment environment;
    if (closeWindow) {
        screen = std::make_unique<VirtualDisplay>();
        QVERIFY2(screen->start(), qPrintable(screen->errorText()));
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        environment.insert(QStringLiteral("DISPLAY"), screen->name());
    }

    Client client({QStringLiteral("--connect"), QStringLiteral("0")}, environment);
    QVERIFY(client.started());
    QVERIFY2(tessaro::test::waitFor([&] { return kit.clientInterfaceExists() && kit.pingServer(); }, kStartMs),
             qPrintable(client.output()));
    // Past the auto-connect press, still up.
    QTRY_VERIFY_WITH_TIMEOUT(client.has(QStringLiteral("auto-connect: ")), kStartMs);
    QVERIFY2(kit.clientInterfaceExists() && kit.pingServer(), qPrintable(client.output()));

    if (closeWindow) {
        QVERIFY2(client.has(kShown), qPrintable(client.output()));
        QVERIFY2(screen->closeWindow(QStringLiteral("Quenvar")), qPrintable(screen->errorText()));
    } else {
        client.terminate();
    }
    QVERIFY2(client.process().waitForFinished(kExitMs), qPrintable(client.output()));
    QCOMPARE(client.process().exitStatus(), QProcess::NormalExit);
    QCOMPARE(client.process().exitCode(), 0);
    QVERIFY2(!hasShutdownWarnings(client.output()), qPrintable(client.output()));
    if (closeWindow) // ended by the close, not by anything else
        QVERIFY2(client.has(QStringLiteral("no tray to hide the window in: quitting")), qPrintable(client.output()));
    // The tunnel went with the client.
    QVERIFY2(tessaro::test::waitFor([&] { return !kit.clientInterfaceExists(); }, kExitMs),
             qPrintable(client.output()));
    QVERIFY(!kit.pingServer());
}

QTEST_GUILESS_MAIN(TestApplication)
#include "tst_application.moc"
