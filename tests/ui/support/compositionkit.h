#pragma once

// The real main window through the real composition, in the test's own
// process: a settings store of its own (its key in memory), the core
// controller with every controller and model it builds (no VPN connection),
// the application's QML registrations, and "qrc:/ui/qml/main2.qml" loaded
// offscreen. A test using it runs under TESSARO_COMPOSITION_TEST_MAIN, which
// makes the application object the client makes.

#include <QObject>
#include <QPointF>
#include <QQmlApplicationEngine>
#include <QString>
#include <QtTest/QTest>

#include <memory>

#include "tests/support/memorycredentialstore.h"
#include "ui/app/tessaroapplication.h"
#include "vpn/vpnconnectionstate.h"

class CoreController;
class VpnConnection;
class QQuickItem;
class QQuickWindow;
class SecureQSettings;

namespace tessaro::uitest {

class CompositionKit
{
public:
    CompositionKit();
    // The same with a VPN connection for the core controller (the caller runs
    // it on its thread and stops that thread after this kit has gone).
    explicit CompositionKit(std::shared_ptr<VpnConnection> connection);
    // The same with the gateway at that endpoint from the start (the checks
    // the core controller starts at once reach it); otherwise no gateway is
    // reached.
    CompositionKit(std::shared_ptr<VpnConnection> connection, const QString &gatewayEndpoint);
    ~CompositionKit();
    CompositionKit(const CompositionKit &) = delete;
    CompositionKit &operator=(const CompositionKit &) = delete;

    // Loads the main window (the composition is made in the constructor, so
    // that a test can store servers or settings before); false when it did
    // not load.
    bool load();

    QQuickWindow *window() const;
    // The object of that objectName anywhere under the window, popups,
    // drawers and the delegates of repeaters and list views included.
    QObject *find(const QString &objectName) const;
    QQuickItem *item(const QString &objectName) const;
    // The file of the page on top of the page stack ("qrc:/ui/qml/Pages2/...").
    QString currentPage() const;
    // The file of a page by its name, as the page stack holds it.
    static QString pagePath(const QString &page);
    // Saves a picture of the window under the screenshot folder as
    // "<name>.png" for review; the path, or empty when it failed.
    QString saveScreenshot(const QString &name) const;
    int stackDepth() const;
    // Whether the drawer or pop-up on top (if any) has been shown long
    // enough to take the user's clicks and answering keys: a user reads a
    // question before answering it.
    bool takesInput() const;
    // What a press at the point (scene coordinates) reaches now, as the
    // window's input gate delivers it (see InputGate::itemTakingPress).
    QQuickItem *itemTakingPress(const QPointF &scenePoint) const;

    // Puts the connection UI controller (and everything else that follows the
    // connection controller's state signal through the wiring) into a state, as
    // a real connection would report it. Only the state signal: with no VPN
    // connection in the kit, ConnectionController::isConnected() stays false.
    void setConnectionState(Vpn::ConnectionState state);

    // Servers of every kind, stored through the real repository (call before
    // load() or after it: the models follow the repository). The own server
    // holds one container of every installable kind and is the default.
    struct FixtureServers
    {
        QString own;      // own server with SSH credentials, default, write access
        QString readOnly; // own server shared without credentials (read access)
        QString gateway;  // a premium gateway service
        QString free;     // a free gateway service
    };
    FixtureServers storeFixtureServers();

    CoreController *core() const { return m_core.get(); }
    QQmlApplicationEngine *engine() const { return m_engine.get(); }
    SecureQSettings *settings() const { return m_settings.get(); }

private:
    static QQuickItem *findVisual(QQuickItem *item, const QString &objectName);

    std::shared_ptr<tessaro::test::MemoryCredentialStore> m_keyring;
    std::unique_ptr<SecureQSettings> m_settings;
    std::unique_ptr<QQmlApplicationEngine> m_engine;
    std::unique_ptr<CoreController> m_core;
};

// The application object of the client with its QML registrations and
// fonts, made once for the whole test program; the desktop's opener is a
// stand-in that opens nothing (tests/support/desktop_standin on PATH).
void prepareCompositionApplication(TessaroApplication &app);

} // namespace tessaro::uitest

#define TESSARO_COMPOSITION_TEST_MAIN(TestObject)                                                                   \
    int main(int argc, char *argv[])                                                                                \
    {                                                                                                               \
        TessaroApplication app(argc, argv);                                                                         \
        tessaro::uitest::prepareCompositionApplication(app);                                                        \
        TestObject test;                                                                                            \
        QTEST_SET_MAIN_SOURCE_PATH                                                                                  \
        return QTest::qExec(&test, argc, argv);                                                                     \
    }
