#pragma once

// The application object: brings the client up (single instance per user,
// command line, QML registrations, the VPN thread with its connection, the
// composition root, the main page) and takes it down in a fixed, bounded
// order. The user's close of the window only hides it (the program stays in
// the tray); the tray's Quit, an outside close request and SIGTERM/SIGINT end
// it. GUI thread only.

#include <QApplication>
#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QString>
#include <QThread>
#include <QUrl>

#include <memory>

namespace tessaro {
class ContainerProps;
class ProtocolProps;
} // namespace tessaro
class CoreController;
class MarketplaceUpdateController;
class QClipboard;
class QLocalServer;
class QNetworkAccessManager;
class QQmlApplicationEngine;
class SecureQSettings;
class VpnConnection;

class TessaroApplication : public QApplication
{
    Q_OBJECT

public:
    // The bounds of the shutdown steps.
    static constexpr int kVpnShutdownMs = 3000;
    static constexpr int kVpnThreadQuitMs = 3000;
    static constexpr int kVpnThreadTerminateMs = 500;
    static constexpr int kServerWorkDrainMs = 3000;
    // How long a starting instance looks for a running one, and how long it
    // lives after finding one.
    static constexpr int kInstanceProbeMs = 500;
    static constexpr int kSecondInstanceQuitMs = 1000;
    static constexpr int kCleanupQuitMs = 100;

    TessaroApplication(int &argc, char **argv);
    ~TessaroApplication() override;

    // The single-instance socket of this user: in the user's private runtime
    // folder, its name carrying the user id, so that each user of a machine
    // has an instance and no other user can raise or probe it.
    static QString instanceServerName();
    // True when an instance of this user answers within the probe time.
    static bool isAnotherInstanceRunning();

    void registerTypes();
    void loadFonts();
    void startLocalServer();
    // False after a "--cleanup" run (the logs are cleared; nothing is built).
    bool parseCommands();
    // Builds the interface.
    void init();

    // The program's one HTTP client and the system clipboard (GUI thread).
    static QNetworkAccessManager *networkManager();
    static QClipboard *getClipboard();

    // At the end: cancels the server operations and waits (bounded) for the
    // work that runs SSH on the pool threads; true when none is left (only
    // then may the SSH library be finalised).
    bool endServerWork();

    CoreController *coreController() const { return m_coreController.get(); }
    QQmlApplicationEngine *engine() const { return m_engine; }

    bool eventFilter(QObject *object, QEvent *event) override;

public slots:
    // An outside request to end the program: the close of the window then
    // quits instead of hiding it.
    void forceQuit();

private:
    // "qrc:/ui/qml/main2.qml"; the environment variable
    // TESSARO_MAIN_QML_URL may name another document of the resources.
    static QUrl mainPageUrl();
    void onObjectCreated(QObject *object, const QUrl &url);
    // Start minimised is on and there is a tray to bring the window back
    // from; without a tray the window always shows at start.
    bool startsInTray() const;
    void shutdownVpnThread();

    QQmlApplicationEngine *m_engine = nullptr;
    SecureQSettings *m_settings = nullptr;
    std::unique_ptr<CoreController> m_coreController;
    // Its start() does nothing on this platform.
    std::unique_ptr<MarketplaceUpdateController> m_marketplaceUpdateController;
    std::shared_ptr<tessaro::ContainerProps> m_containerProps;
    std::shared_ptr<tessaro::ProtocolProps> m_protocolProps;
    QCommandLineParser m_parser;
    QCommandLineOption m_autostartOption;
    QCommandLineOption m_cleanupOption;
    QCommandLineOption m_connectOption;
    QCommandLineOption m_importOption;
    std::shared_ptr<VpnConnection> m_vpnConnection;
    QThread m_vpnThread;
    QNetworkAccessManager *m_networkManager = nullptr;
    QLocalServer *m_localServer = nullptr;
};
