#include "ui/app/tessaroapplication.h"

#include "core/catalogue/containerprops.h"
#include "core/catalogue/protocolprops.h"
#include "core/configs/servercredentials.h"
#include "core/logging/logger.h"
#include "core/settings/secureqsettings.h"
#include "gateway/applicationservices.h"
#include "server/install/installcontroller.h"
#include "server/ops/serverqueue.h"
#include "ui/controllers/marketplaceupdatecontroller.h"
#include "ui/controllers/pagecontroller.h"
#include "ui/controllers/qrcodereader.h"
#include "ui/corecontroller.h"
#include "ui/models/installedappsmodel.h"
#include "ui/models/proxyinputrules.h"
#include "ui/qml/uiresources.h"
#include "ui/tray/notificationhandler.h"
#include "vpn/vpnconnection.h"
#include "vpn/vpnconnectionstate.h"

#include <QClipboard>
#include <QDir>
#include <QEvent>
#include <QFile>
#include <QLocalServer>
#include <QLocalSocket>
#include <QNetworkAccessManager>
#include <QQmlApplicationEngine>
#include <QQmlContext>
#include <QQuickStyle>
#include <QQuickWindow>
#include <QStandardPaths>
#include <QSysInfo>
#include <QThreadPool>
#include <QTimer>
#include <QUrl>
#include <QtQml>

#ifdef Q_OS_UNIX
#include <unistd.h>
#endif

namespace {

Logger logger(QStringLiteral("TessaroApplication"));

// Set once by forceQuit and never cleared: the next close of the window ends
// the program instead of hiding it.
bool g_forceQuit = false;

const QString kInstanceName = QStringLiteral("TessaroVPNInstance");
const QString kOnlyEnums = QStringLiteral("Error: only enums");
const char *const kContainersModelFiltersUrl = "qrc:/ui/qml/Filters/ContainersModelFilters.qml";
const char *const kContainersModelFiltersFile = ":/ui/qml/Filters/ContainersModelFilters.qml";

} // namespace

TessaroApplication::TessaroApplication(int &argc, char **argv)
    : QApplication(argc, argv),
      m_autostartOption({QStringLiteral("a"), QStringLiteral("autostart")}, QStringLiteral("System autostart")),
      m_cleanupOption({QStringLiteral("c"), QStringLiteral("cleanup")}, QStringLiteral("Cleanup logs")),
      m_connectOption(QStringLiteral("connect"), QStringLiteral("Connect to server by index on startup"),
                      QStringLiteral("index")),
      m_importOption(QStringLiteral("import"), QStringLiteral("Import configuration from data string"),
                     QStringLiteral("data"))
{
    // First, so that nothing can ask for another one.
    m_networkManager = new QNetworkAccessManager(this);
    ApplicationServices::setNetworkManager(m_networkManager);

    setDesktopFileName(QStringLiteral("Quenvar"));
    setQuitOnLastWindowClosed(false);
    m_settings = new SecureQSettings(QStringLiteral("Quenvar"), QStringLiteral("Quenvar"), this, true);
}

TessaroApplication::~TessaroApplication()
{
    shutdownVpnThread();
    delete m_engine;
    m_engine = nullptr;
}

void TessaroApplication::shutdownVpnThread()
{
    if (!m_vpnConnection || !m_vpnThread.isRunning())
        return;
    // Disconnects, ignoring whatever the driver still reports, and waits
    // (bounded) until the service has taken the tunnel down.
    if (!m_vpnConnection->shutdown(kVpnShutdownMs))
        logger.warning() << "the VPN connection did not confirm its teardown in time";
    m_vpnThread.requestInterruption();
    m_vpnThread.quit();
    if (!m_vpnThread.wait(kVpnThreadQuitMs)) {
        logger.warning() << "the VPN thread did not stop in time; terminating it";
        m_vpnThread.terminate();
        m_vpnThread.wait(kVpnThreadTerminateMs);
    }
}

QString TessaroApplication::instanceServerName()
{
    QString folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
#ifdef Q_OS_UNIX
    const QString name = QStringLiteral("%1-%2").arg(kInstanceName).arg(::getuid());
#else
    const QString name = kInstanceName;
#endif
    if (folder.isEmpty())
        return name;
    return QDir(folder).filePath(name);
}

bool TessaroApplication::isAnotherInstanceRunning()
{
    QLocalSocket socket;
    socket.connectToServer(instanceServerName(), QIODevice::ReadWrite);
    // Before the event loop and any window: this wait blocks nothing else.
    return socket.waitForConnected(kInstanceProbeMs);
}

void TessaroApplication::startLocalServer()
{
    const QString name = instanceServerName();
    QLocalServer::removeServer(name);
    m_localServer = new QLocalServer(this);
    m_localServer->setSocketOptions(QLocalServer::UserAccessOption);
    if (!m_localServer->listen(name))
        return;
    connect(m_localServer, &QLocalServer::newConnection, this, [this] {
        while (QLocalSocket *socket = m_localServer->nextPendingConnection())
            socket->deleteLater();
        logger.info() << "another start of the client: raising the window";
        if (m_coreController && m_coreController->pageController())
            emit m_coreController->pageController()->raiseMainWindow();
    });
}

void TessaroApplication::registerTypes()
{
    qRegisterMetaType<tessaro::ServerCredentials>("ServerCredentials");
    qRegisterMetaType<tessaro::DockerContainer>("DockerContainer");
    qRegisterMetaType<tessaro::ProtocolEnumNS::TransportProto>("TransportProto");
    qRegisterMetaType<tessaro::ProtocolEnumNS::Proto>("Proto");
    qRegisterMetaType<tessaro::ProtocolEnumNS::ServiceType>("ServiceType");

    qmlRegisterType<QRCodeReader>("QRCodeReader", 1, 0, "QRCodeReader");
    qmlRegisterType<InstalledAppsModel>("InstalledAppsModel", 1, 0, "InstalledAppsModel");
    // The public host field is on both MTProto proxy pages.
    qmlRegisterType<PublicHostInputValidator>("MtProxyConfig", 1, 0, "PublicHostInputValidator");
    qmlRegisterType<PublicHostInputValidator>("TelemtConfig", 1, 0, "PublicHostInputValidator");

    m_containerProps = std::make_shared<tessaro::ContainerProps>();
    qmlRegisterSingletonInstance("ContainerProps", 1, 0, "ContainerProps", m_containerProps.get());
    m_protocolProps = std::make_shared<tessaro::ProtocolProps>();
    qmlRegisterSingletonInstance("ProtocolProps", 1, 0, "ProtocolProps", m_protocolProps.get());

    // The filters document comes with the containers pages.
    if (QFile::exists(QString::fromLatin1(kContainersModelFiltersFile))) {
        qmlRegisterSingletonType(QUrl(QString::fromLatin1(kContainersModelFiltersUrl)), "ContainersModelFilters", 1, 0,
                                 "ContainersModelFilters");
    }

    qmlRegisterUncreatableMetaObject(tessaro::ProtocolEnumNS::staticMetaObject, "ProtocolEnum", 1, 0, "ProtocolEnum",
                                     kOnlyEnums);
    qmlRegisterUncreatableMetaObject(tessaro::ProtocolEnumNS::staticMetaObject, "ProtocolEnum", 1, 0, "TransportProto",
                                     kOnlyEnums);
    qmlRegisterUncreatableMetaObject(tessaro::ProtocolEnumNS::staticMetaObject, "ProtocolEnum", 1, 0, "ServiceType",
                                     kOnlyEnums);
    qmlRegisterUncreatableMetaObject(Vpn::staticMetaObject, "ConnectionState", 1, 0, "ConnectionState", kOnlyEnums);
    PageController::declareQmlPageEnum();
}

void TessaroApplication::loadFonts()
{
    QQuickStyle::setStyle(QStringLiteral("Basic"));
    tessaro::ui::loadInterfaceFonts();
}

bool TessaroApplication::parseCommands()
{
    m_parser.setApplicationDescription(QStringLiteral("Quenvar"));
    m_parser.addHelpOption();
    m_parser.addVersionOption();
    m_parser.addOption(m_autostartOption);
    m_parser.addOption(m_cleanupOption);
    m_parser.addOption(m_connectOption);
    m_parser.addOption(m_importOption);
    m_parser.process(arguments());

    if (m_parser.isSet(m_cleanupOption)) {
        Logger::cleanUp();
        QTimer::singleShot(kCleanupQuitMs, this, &QCoreApplication::quit);
        exec();
        return false;
    }
    return true;
}

void TessaroApplication::init()
{
    // The settings key and IV are read from the credential store now, while
    // no page exists: the store's bounded wait then holds up nothing.
    m_settings->getEncKey();

    m_engine = new QQmlApplicationEngine;
    const QUrl url = mainPageUrl();
    connect(
        m_engine, &QQmlApplicationEngine::objectCreated, this,
        [this, url](QObject *object, const QUrl &objectUrl) {
            if (!object && objectUrl == url) {
                logger.error() << "the main page could not be loaded";
                QCoreApplication::exit(-1);
                return;
            }
            onObjectCreated(object, objectUrl);
        },
        Qt::QueuedConnection);

    m_engine->rootContext()->setContextProperty(QStringLiteral("Debug"), &Logger::instance());
    m_engine->rootContext()->setContextProperty(QStringLiteral("IsMacOsNeBuild"), false);

    m_vpnConnection = std::make_shared<VpnConnection>();
    m_vpnConnection->moveToThread(&m_vpnThread);
    m_vpnThread.setObjectName(QStringLiteral("VpnThread"));
    m_vpnThread.start(QThread::InheritPriority);

    m_coreController = std::make_unique<CoreController>(m_vpnConnection, m_settings, m_engine);
    m_marketplaceUpdateController = std::make_unique<MarketplaceUpdateController>();

    tessaro::ui::addQmlImportPaths(*m_engine);

    const QString importData = m_parser.value(m_importOption);
    if (m_parser.isSet(m_importOption) && !importData.isEmpty())
        m_coreController->importConfigFromData(importData);

    m_engine->load(url);
    m_coreController->setQmlRoot();

    if (m_parser.isSet(m_autostartOption) && startsInTray())
        m_coreController->pageController()->showOnStartup();
    else
        emit m_coreController->pageController()->raiseMainWindow();

    if (m_parser.isSet(m_connectOption)) {
        bool isNumber = false;
        const int index = m_parser.value(m_connectOption).toInt(&isNumber, 10);
        if (isNumber) {
            QTimer::singleShot(0, this, [this, index] { m_coreController->openConnectionByIndex(index); });
        } else {
            logger.warning() << "--connect needs a server index; ignored";
        }
    }
}

QUrl TessaroApplication::mainPageUrl()
{
    // Another built-in document may stand in (for the tests of a page that
    // does not load); nothing from outside the resources.
    const QString replacement = qEnvironmentVariable("TESSARO_MAIN_QML_URL");
    if (replacement.startsWith(QLatin1String("qrc:/")))
        return QUrl(replacement);
    return QUrl(QString::fromLatin1(tessaro::ui::mainQmlUrl));
}

void TessaroApplication::onObjectCreated(QObject *object, const QUrl &)
{
    auto *window = qobject_cast<QQuickWindow *>(object);
    if (!window)
        return;
    window->installEventFilter(this);
    connect(window, &QWindow::visibleChanged, this,
            [](bool visible) { logger.info() << "main window" << (visible ? "shown" : "hidden"); });
    if (window->isVisible())
        logger.info() << "main window shown";
    auto firstFrame = std::make_shared<QMetaObject::Connection>();
    *firstFrame = connect(window, &QQuickWindow::frameSwapped, this, [firstFrame] {
        QObject::disconnect(*firstFrame);
        logger.info() << "first frame";
    });
    if (!startsInTray())
        window->show();
}

bool TessaroApplication::startsInTray() const
{
    if (!m_coreController || !m_coreController->pageController()->shouldStartMinimized())
        return false;
    const NotificationHandler *tray = m_coreController->notificationHandler();
    if (tray && tray->isTrayAvailable())
        return true;
    logger.info() << "start minimised is on, but there is no tray to come back from: the window is shown";
    return false;
}

bool TessaroApplication::eventFilter(QObject *object, QEvent *event)
{
    if (event->type() != QEvent::Close)
        return QApplication::eventFilter(object, event);
    if (g_forceQuit) {
        QCoreApplication::quit();
    } else if (m_coreController && m_coreController->pageController()) {
        // Without a tray a hidden window could not be brought back: the
        // close then ends the program.
        const NotificationHandler *tray = m_coreController->notificationHandler();
        if (tray && tray->isTrayAvailable()) {
            emit m_coreController->pageController()->hideMainWindow();
        } else {
            logger.info() << "no tray to hide the window in: quitting";
            QCoreApplication::quit();
        }
    }
    return true;
}

void TessaroApplication::forceQuit()
{
    g_forceQuit = true;
    QCoreApplication::quit();
}

QNetworkAccessManager *TessaroApplication::networkManager()
{
    return ApplicationServices::networkManager();
}

QClipboard *TessaroApplication::getClipboard()
{
    return ApplicationServices::getClipboard();
}

bool TessaroApplication::endServerWork()
{
    if (m_coreController)
        m_coreController->installController()->cancelInstallation();
    const bool queuesIdle = tessaro::ServerQueue::waitForIdle(kServerWorkDrainMs);
    const bool poolIdle = QThreadPool::globalInstance()->waitForDone(kServerWorkDrainMs);
    return queuesIdle && poolIdle;
}
